// The probe-selection window's static list (what it collects for which
// body, the finders on empty and filled lists) and its modal runs on the
// ten rows of probe numbers: the rows and the current probe, OK with a row,
// a click that takes the choice back, an empty row, Cancel, the close box
// and an end from outside, and the screenshots with and without a choice.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SelectionRecords.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "settings/FormSelectProbe.h"
#include "support/FakeWindowOrdering.h"
#include "support/GridClick.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomGrid.h"

namespace {

using SelectionTest::Body;
using SelectionTest::Click;
using SelectionTest::Probe;
using SelectionTest::Record;

// Expected in the first column of the current probe's row. It is decoded as UTF-8 explicitly, so
// the comparison does not depend on the locale the tests run in.
const wxString kArrow = wxString::FromUTF8("\u25b6");

std::string Serial(const Record& r) { return Chroma::Formatter::getProbeSerialNumber(r).ToStdString(); }

// Keeps the order of the list, so comparing the result checks the order of the probes as well as
// which ones were collected.
std::vector<std::string> ListedSerials()
{
    std::vector<std::string> serials;
    for (const Record& r : FormSelectProbe::SelectProbeDataList)
        serials.push_back(Serial(r));
    return serials;
}

// Probes of two bodies, out of number order, one whose parent serial
// differs from the first body's only in letter case, and one whose full
// parent field (no terminator) begins with the first body's serial.
std::vector<Record> MixedProbes()
{
    // The arguments are the parent's serial, the probe's own serial and the probe number. Four of
    // the six belong to "1234567A": numbers 3, 1, 2 and, after the change below, still 5.
    std::vector<Record> probes = {Probe("1234567A", "30000003", 3), Probe("22222222", "30000009", 1),
                                  Probe("1234567A", "30000001", 1), Probe("1234567a", "30000077", 4),
                                  Probe("1234567A", "30000002", 2), Probe("1234567A", "30000005", 5)};
    // The copy fills the field to its last byte, with the Z where a terminator would stand. The
    // probe must still count as the first body's, since 8 characters are compared, and reading on
    // to a terminator would run past the field.
    std::memcpy(probes.back().parentSerialNo, "1234567AZ", sizeof probes.back().parentSerialNo);
    return probes;
}

class SelectProbeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // List and parent are static members and outlive a test, so whatever ran before in the
        // same process would otherwise still be in them.
        FormSelectProbe::SelectProbeDataList.clear();
        FormSelectProbe::_pSelectedProbeParent.clear();
    }
};

TEST_F(SelectProbeListTest, CollectsTheProbesOfABodyWithProbePortsOnly)
{
    struct Case {
        const char* what;
        Record body;
        int count;
        std::vector<std::string> serials;
        std::string parent;
    };
    // The rows share the static list and parent, so they depend on their order. A body with ports
    // replaces both, even when it has no probe. A record of another type empties the list and
    // leaves the parent: rows four and five still show "99999999" from row three, and the last one
    // shows "1234567A" from the row before it.
    const std::vector<Case> cases = {
        {"body with ports: its probes in list order, exact serial on the field's 8 characters",
         Body(0x11, "1234567A"),
         4,
         {"30000003", "30000001", "30000002", "30000005"},
         "1234567A"},
        {"the other body", Body(0x22, "22222222"), 1, {"30000009"}, "22222222"},
        {"body with ports and no probe", Body(0x33, "99999999"), 0, {}, "99999999"},
        // A body of another type empties the list and keeps the parent.
        {"body without ports", Body(0x44, "1234567A", 1850), 0, {}, "99999999"},
        {"a probe's own record", Body(0x55, "1234567A", 830), 0, {}, "99999999"},
        {"the body again", Body(0x11, "1234567A"), 4, {"30000003", "30000001", "30000002", "30000005"}, "1234567A"},
        {"then a probe's record", Body(0x55, "22222222", 830), 0, {}, "1234567A"},
    };
    std::vector<Record> all = MixedProbes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormSelectProbe::UpdateSelectProbeDataList(c.body, all), c.count);
        EXPECT_EQ(FormSelectProbe::GetSelectProbeDataListCount(), c.count);
        EXPECT_EQ(ListedSerials(), c.serials);
        EXPECT_EQ(FormSelectProbe::GetSelectedProbeParent().ToStdString(), c.parent);
    }
}

TEST_F(SelectProbeListTest, FindersOnAnEmptyAndAFilledList)
{
    // The record that the finders must give when they find nothing, compared field by field below.
    const Record none = MX_SDK::DeviceData::GetDefaultDeviceData();
    EXPECT_EQ(FormSelectProbe::GetSelectProbeDataListCount(), 0);
    // On an empty list the first number is 0, while a search by serial gives -1. A caller can't
    // use one test for both.
    EXPECT_EQ(FormSelectProbe::GetFirstProbeNumber(), 0);
    EXPECT_EQ(FormSelectProbe::FindProbeNumberBySerial("30000001"), -1);
    EXPECT_EQ(FormSelectProbe::FindProbeNumberBySerial(""), -1);
    EXPECT_EQ(FormSelectProbe::GetSelectProbeNumberSerial(1), "");
    EXPECT_EQ(FormSelectProbe::GetSelectedProbeParent(), "");
    for (const Record& r : {FormSelectProbe::GetFirstProbe(), FormSelectProbe::GetProbeByNo(1)}) {
        EXPECT_EQ(r.deviceID, none.deviceID);
        EXPECT_EQ(r.interfaceType, none.interfaceType);
        EXPECT_EQ(r.probeType, none.probeType);
        EXPECT_EQ(r.probeNo, none.probeNo);
        EXPECT_EQ(Serial(r), "");
    }

    std::vector<Record> all = MixedProbes();
    // Two entries with probe number 2: the serial of the last one is given,
    // the record of the first one is found.
    all.push_back(Probe("1234567A", "30000022", 2, 840));
    // Entry 4 is probe 30000002, the first of the two with number 2. The text marks it, so the
    // check at the end can tell which record was copied.
    std::strcpy(all[4].reservedText, "the first probe 2");
    // The four probes of this body from MixedProbes and the one added above.
    ASSERT_EQ(FormSelectProbe::UpdateSelectProbeDataList(Body(0x11, "1234567A"), all), 5);
    // First means first in list order, not the lowest number: probe 3 was plugged into the list
    // before probe 1.
    EXPECT_EQ(FormSelectProbe::GetFirstProbeNumber(), 3);
    EXPECT_EQ(Serial(FormSelectProbe::GetFirstProbe()), "30000003");
    struct Find {
        const char* serial;
        int probeNo;
    };
    // The whole serial has to match. A text one character short or one too long gives -1, and so
    // does 30000009, which exists but belongs to the other body.
    for (const Find& f : {Find{"30000003", 3}, Find{"30000001", 1}, Find{"30000002", 2}, Find{"30000022", 2},
                          Find{"30000009", -1}, Find{"3000000", -1}, Find{"300000011", -1}, Find{"", -1}})
        EXPECT_EQ(FormSelectProbe::FindProbeNumberBySerial(f.serial), f.probeNo) << f.serial;
    struct ByNumber {
        int probeNo;
        const char* serial;  // of GetSelectProbeNumberSerial
        const char* record;  // serial of GetProbeByNo's record
    };
    // Number 2 is the row that shows the difference: the serial comes from the last entry with
    // that number, the record from the first.
    for (const ByNumber& b : {ByNumber{3, "30000003", "30000003"}, ByNumber{1, "30000001", "30000001"},
                              ByNumber{2, "30000022", "30000002"}, ByNumber{4, "", ""}, ByNumber{-1, "", ""}}) {
        SCOPED_TRACE(b.probeNo);
        EXPECT_EQ(FormSelectProbe::GetSelectProbeNumberSerial(b.probeNo), b.serial);
        EXPECT_EQ(Serial(FormSelectProbe::GetProbeByNo(b.probeNo)), b.record);
    }
    // The record found is copied whole.
    const Record second = FormSelectProbe::GetProbeByNo(2);
    EXPECT_STREQ(second.reservedText, "the first probe 2");
    EXPECT_STREQ(second.version, "2.10");
    // The type of the first probe 2; the one added later has 840.
    EXPECT_EQ(second.probeType, 830);
}

// The window over a frame, with probes 3, 1 and 2 of one body listed in
// that order, a probe whose number no row shows, and a probe of number 2
// again after them.
class SelectProbeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<Record> all = {Probe("1234567A", "30000003", 3, 1850), Probe("1234567A", "30000001", 1),
                                   Probe("1234567A", "30000002", 2, 840), Probe("1234567A", "30000011", 11)};
        all[0].secondSeries = true;
        // A port that differs from the body's, so the tests can tell whether the record that comes
        // back is the probe's or the body's.
        std::strcpy(all[2].portName, "/dev/ttyACM7");
        ASSERT_EQ(FormSelectProbe::UpdateSelectProbeDataList(Body(0x11, "1234567A"), all), 4);
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "Vistrel", m_framePosition, wxSize(600, 560));
        m_frame->Show();
        m_body = Body(0x11, "1234567A");
        std::strcpy(m_body.portName, "/dev/ttyACM0");
    }
    void TearDown() override
    {
        if (m_window)
            m_window->Destroy();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    FormSelectProbe* Open(int currentProbe)
    {
        if (m_window)
            m_window->Destroy();
        // Just the current probe number is set again. After an OK with a row chosen m_body is the
        // probe's record, and the next window starts from that; its rows come from the static list
        // and don't change.
        m_body.probeNo = currentProbe;
        m_window = new FormSelectProbe(m_frame, m_body);
        return m_window;
    }
    // Runs the window modally with the script's steps once it is shown.
    int Run(const std::function<void(FormSelectProbe*)>& step)
    {
        TestSupport::ModalScript script;
        script.WaitFor([this] { return m_window->IsModal() && m_window->IsShown(); }, "the probe window shown")
            .Then([this, step] { step(m_window); });
        // Started before ShowModal, which does not return until the window ends. The steps run
        // from the event loop inside it, so a step has to end the window itself, or ShowModal
        // keeps running.
        script.Start();
        const int code = m_window->ShowModal();
        // Shows that the steps really ran; a window that closed by itself could give the right
        // code without them.
        EXPECT_TRUE(script.Finished());
        return code;
    }
    wxWindow* Button(int id) { return m_window->FindWindow(id); }
    wxCustomGrid* Grid() { return m_window->GetProbeGrid(); }
    std::vector<int> SelectedRows()
    {
        const wxArrayInt rows = Grid()->GetSelectedRows();
        return std::vector<int>(rows.begin(), rows.end());
    }
    void ClickRow(int row) { TestSupport::ClickGridCell(Grid(), row, FormSelectProbe::ColumnModel); }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    wxPoint m_framePosition{2000, 100};
    wxCustomFrame* m_frame = nullptr;
    FormSelectProbe* m_window = nullptr;
    Record m_body;
};

TEST_F(SelectProbeWindowTest, OneRowPerProbeNumberAndTheCurrentProbeMarked)
{
    // A row is the probe number less one, so probe 2 is marked in row 1.
    Open(2);
    wxCustomGrid* grid = Grid();
    ASSERT_EQ(grid->GetNumberRows(), 10);
    ASSERT_EQ(grid->GetNumberCols(), 4);
    struct Row {
        const char* model;
        const char* serial;
    };
    // The rows go by probe number, not by list order: the list has 3, 1, 2 and 11, and the first
    // three land in rows 2, 0 and 1. Numbers without a probe get a dash for model and serial.
    const Row rows[10] = {{"MX-7", "30000001"},
                          {"MX-7", "30000002"},
                          {"MX-9A", "30000003"},
                          {"-", "-"},
                          {"-", "-"},
                          {"-", "-"},
                          {"-", "-"},
                          {"-", "-"},
                          {"-", "-"},
                          {"-", "-"}};
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid->GetCellValue(row, 1), wxString::Format("%02d", row + 1));
        EXPECT_EQ(grid->GetCellValue(row, 3), rows[row].serial);
        if (std::string(rows[row].model) == "-")
            EXPECT_EQ(grid->GetCellValue(row, 2), "-");
        else
            EXPECT_NE(grid->GetCellValue(row, 2), "-");
        EXPECT_EQ(grid->GetCellValue(row, 0), row == 1 ? kArrow : wxString());
        // The colour covers all four columns of the current row and no cell of another row.
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->GetCellTextColour(row, col) == Chroma::CustomColor::DeepSkyBlue, row == 1) << col;
    }
    EXPECT_EQ(grid->GetCellValue(2, 2), "MX-9A");
    // Probe 11 has no row.
    for (int row = 0; row < 10; ++row)
        EXPECT_NE(grid->GetCellValue(row, 3), "30000011");
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(m_window->GetSelectedRow(), 1);
    EXPECT_EQ(m_window->GetTitle(), "Select Probe");
    EXPECT_TRUE(m_window->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
}

TEST_F(SelectProbeWindowTest, NoRowMarkedForACurrentProbeWithoutARow)
{
    // By the same rule these would be rows -2, -1 and 10, all outside 0 to 9. Nothing may be
    // marked or selected.
    for (int current : {-1, 0, 11}) {
        SCOPED_TRACE(current);
        Open(current);
        EXPECT_TRUE(SelectedRows().empty());
        EXPECT_EQ(m_window->GetSelectedRow(), -1);
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(Grid()->GetCellValue(row, 0), wxString()) << row;
        EXPECT_EQ(Run([this](FormSelectProbe*) { Click(Button(FormSelectProbe::kOkButtonId)); }), 4);
        // OK without a selected row writes -1, so a number such as 0 or 11 does not survive, while
        // the serial stays the body's.
        EXPECT_EQ(m_body.probeNo, -1);
        EXPECT_EQ(Serial(m_body), "1234567A");
    }
}

TEST_F(SelectProbeWindowTest, OkGivesTheWholeRecordOfTheChosenProbe)
{
    struct Case {
        const char* what;
        int click;  // row clicked first, -1 none
        int probeNo;
        const char* serial;
        int type;
        const char* port;
    };
    // In the first case the row marked at opening already counts as the choice, so OK alone gives
    // probe 2. In the second a click on row 2 replaces it and gives probe 3, whose port is empty.
    for (const Case& c : {Case{"at once: the current probe", -1, 2, "30000002", 840, "/dev/ttyACM7"},
                          Case{"another row clicked", 2, 3, "30000003", 1850, ""}}) {
        SCOPED_TRACE(c.what);
        Open(2);
        EXPECT_EQ(Run([this, &c](FormSelectProbe*) {
                      if (c.click >= 0) {
                          ClickRow(c.click);
                          EXPECT_EQ(SelectedRows(), std::vector<int>{c.click});
                      }
                      Click(Button(FormSelectProbe::kOkButtonId));
                  }),
                  4);
        EXPECT_EQ(m_body.probeNo, c.probeNo);
        EXPECT_EQ(Serial(m_body), c.serial);
        EXPECT_STREQ(m_body.parentSerialNo, "1234567A");
        EXPECT_EQ(m_body.probeType, c.type);
        EXPECT_STREQ(m_body.portName, c.port);
        // The ID 0x11 of the body is gone, because the probe's record replaces it as a whole and
        // is not merged into it.
        EXPECT_EQ(m_body.deviceID, 0);
    }
}

TEST_F(SelectProbeWindowTest, WithoutAChosenProbeOkGivesMinusOneAndKeepsTheRest)
{
    struct Case {
        const char* what;
        std::function<void(FormSelectProbe*)> clicks;
    };
    // Four ways to end with no probe chosen. A click on the selected row takes the choice back,
    // and a double click counts as two clicks, so it selects its row and clears it again. An empty
    // row gives no probe either.
    const std::vector<Case> cases = {
        {"the marked row clicked off",
         [this](FormSelectProbe* w) {
             ClickRow(1);
             EXPECT_TRUE(SelectedRows().empty());
             EXPECT_EQ(w->GetSelectedRow(), -1);
         }},
        {"an empty row", [this](FormSelectProbe*) { ClickRow(5); }},
        {"a double click on another row",
         [this](FormSelectProbe* w) {
             TestSupport::DoubleClickGridCell(Grid(), 2, FormSelectProbe::ColumnSerial);
             EXPECT_TRUE(SelectedRows().empty());
             EXPECT_EQ(w->GetSelectedRow(), -1);
         }},
        {"a click on another row, then on it again",
         [this](FormSelectProbe*) {
             ClickRow(0);
             EXPECT_EQ(SelectedRows(), std::vector<int>{0});
             ClickRow(0);
             EXPECT_TRUE(SelectedRows().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with probe 2 current and its row selected, so there is a choice to
        // lose.
        Open(2);
        EXPECT_EQ(Run([this, &c](FormSelectProbe* w) {
                      c.clicks(w);
                      Click(Button(FormSelectProbe::kOkButtonId));
                  }),
                  4);
        // The number alone changes. ID, port and type are still those of the body, unlike after an
        // OK with a probe.
        EXPECT_EQ(m_body.probeNo, -1);
        EXPECT_EQ(Serial(m_body), "1234567A");
        EXPECT_EQ(m_body.deviceID, 0x11);
        EXPECT_STREQ(m_body.portName, "/dev/ttyACM0");
        EXPECT_EQ(m_body.probeType, 100);
    }
}

TEST_F(SelectProbeWindowTest, CancelTheCloseBoxAndAnEndFromOutsideLeaveTheRecordAlone)
{
    struct Case {
        const char* what;
        std::function<void(FormSelectProbe*)> end;
        int code;
    };
    // The close box gives 5101 and the Cancel button 16, so the opener can tell them apart by the
    // code; the record is left alone in both.
    const std::vector<Case> cases = {
        {"Cancel", [this](FormSelectProbe*) { Click(Button(FormSelectProbe::kCancelButtonId)); }, 16},
        {"close box", [](FormSelectProbe* w) { w->Close(); }, 5101},
        {"ended by its opener", [](FormSelectProbe* w) { w->EndModal(16); }, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1);
        EXPECT_EQ(Run([this, &c](FormSelectProbe* w) {
                      // Another row is chosen first, so a window that wrote its choice before OK
                      // would show probe 3 here instead of 1.
                      ClickRow(2);
                      c.end(w);
                  }),
                  c.code);
        EXPECT_EQ(m_body.probeNo, 1);
        EXPECT_EQ(Serial(m_body), "1234567A");
        EXPECT_EQ(m_body.probeType, 100);
    }
}

// An MX-7 body with probes 1, 2 and 4, probe 2 current: the window as it
// opens, and once the marked row was clicked off.
TEST_F(SelectProbeWindowTest, Screenshots)
{
    std::vector<Record> all = {Probe("20000007", "40000001", 1, 830), Probe("20000007", "40000002", 2, 840),
                               Probe("20000007", "40000004", 4, 810)};
    // Replaces the list that SetUp made. The window shows this list although m_body still carries
    // the serial 1234567A.
    ASSERT_EQ(FormSelectProbe::UpdateSelectProbeDataList(Body(0x21, "20000007"), all), 3);
    m_frame->Move(wxPoint(600, 100));
    Open(2);
    EXPECT_EQ(
        Run([this](FormSelectProbe* w) {
            ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
            // Draws what is still waiting, since the capture takes the pixels as they are.
            w->Update();
            // What the shots show: the rows of probes 1, 2 and 4, the
            // second marked and chosen, in English.
            EXPECT_EQ(w->GetTitle(), "Select Probe");
            EXPECT_EQ(Grid()->GetCellValue(1, 0), kArrow);
            EXPECT_EQ(Grid()->GetCellValue(3, 3), "40000004");
            EXPECT_EQ(Grid()->GetCellValue(2, 3), "-");
            EXPECT_EQ(SelectedRows(), std::vector<int>{1});
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_select_probe"));
            // The second picture shows the same window after the marked row has been clicked off,
            // so nothing is selected.
            ClickRow(1);
            ASSERT_TRUE(SelectedRows().empty());
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_select_probe_none"));
            // No button is needed for the pictures; the script ends the window itself, and the
            // code given here is what Run returns.
            w->EndModal(16);
        }),
        16);
}

}  // namespace
