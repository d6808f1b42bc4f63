// The probe-selection window's static list (what it collects for which
// body, the finders on empty and filled lists) and its modal runs: OK with
// a row, OK without one, Cancel and the close box, and the screenshot with
// three probes.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "SelectionRecords.h"
#include "core/Formatter.h"
#include "settings/FormSelectProbeStandIn.h"
#include "support/FakeWindowOrdering.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomFrame.h"

namespace {

using SelectionTest::Body;
using SelectionTest::Click;
using SelectionTest::Probe;
using SelectionTest::Record;

std::string Serial(const Record& r) { return Chroma::Formatter::getProbeSerialNumber(r).ToStdString(); }

std::vector<std::string> ListedSerials()
{
    std::vector<std::string> serials;
    for (const Record& r : FormSelectProbe::SelectProbeDataList)
        serials.push_back(Serial(r));
    return serials;
}

// Probes of two bodies, out of number order, and one whose parent serial
// differs from the first body's only in letter case.
std::vector<Record> MixedProbes()
{
    return {Probe("1234567A", "30000003", 3), Probe("22222222", "30000009", 1), Probe("1234567A", "30000001", 1),
            Probe("1234567a", "30000077", 4), Probe("1234567A", "30000002", 2)};
}

class SelectProbeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    const std::vector<Case> cases = {
        {"body with ports: its probes in list order, exact serial",
         Body(0x11, "1234567A"),
         3,
         {"30000003", "30000001", "30000002"},
         "1234567A"},
        {"the other body", Body(0x22, "22222222"), 1, {"30000009"}, "22222222"},
        {"body with ports and no probe", Body(0x33, "99999999"), 0, {}, "99999999"},
        // A body of another type empties the list and keeps the parent.
        {"body without ports", Body(0x44, "1234567A", 1850), 0, {}, "99999999"},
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
    EXPECT_EQ(FormSelectProbe::GetSelectProbeDataListCount(), 0);
    EXPECT_EQ(FormSelectProbe::GetFirstProbeNumber(), 0);
    EXPECT_EQ(FormSelectProbe::FindProbeNumberBySerial("30000001"), -1);
    EXPECT_EQ(FormSelectProbe::FindProbeNumberBySerial(""), -1);
    EXPECT_EQ(FormSelectProbe::GetSelectProbeNumberSerial(1), "");
    EXPECT_EQ(FormSelectProbe::GetSelectedProbeParent(), "");

    std::vector<Record> all = MixedProbes();
    // Two entries with probe number 2: the serial of the last one is given.
    all.push_back(Probe("1234567A", "30000022", 2));
    ASSERT_EQ(FormSelectProbe::UpdateSelectProbeDataList(Body(0x11, "1234567A"), all), 4);
    EXPECT_EQ(FormSelectProbe::GetFirstProbeNumber(), 3);
    struct Find {
        const char* serial;
        int probeNo;
    };
    for (const Find& f : {Find{"30000003", 3}, Find{"30000001", 1}, Find{"30000002", 2}, Find{"30000022", 2},
                          Find{"30000009", -1}, Find{"3000000", -1}, Find{"", -1}})
        EXPECT_EQ(FormSelectProbe::FindProbeNumberBySerial(f.serial), f.probeNo) << f.serial;
    struct BySerial {
        int probeNo;
        const char* serial;
    };
    for (const BySerial& b :
         {BySerial{3, "30000003"}, BySerial{1, "30000001"}, BySerial{2, "30000022"}, BySerial{4, ""}, BySerial{-1, ""}})
        EXPECT_EQ(FormSelectProbe::GetSelectProbeNumberSerial(b.probeNo), b.serial) << b.probeNo;
}

// The window over a frame, with three probes of one body in the list.
class SelectProbeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<Record> all = {Probe("1234567A", "30000001", 1), Probe("1234567A", "30000002", 2, 840),
                                   Probe("1234567A", "30000003", 3, 1850)};
        all[2].secondSeries = true;
        ASSERT_EQ(FormSelectProbe::UpdateSelectProbeDataList(Body(0x11, "1234567A"), all), 3);
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "Vistrel", m_framePosition, wxSize(600, 560));
        m_frame->Show();
        m_body = Body(0x11, "1234567A");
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
        script.Start();
        const int code = m_window->ShowModal();
        EXPECT_TRUE(script.Finished());
        return code;
    }
    wxWindow* Button(int id) { return m_window->FindWindow(id); }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    wxPoint m_framePosition{2000, 100};
    wxCustomFrame* m_frame = nullptr;
    FormSelectProbe* m_window = nullptr;
    Record m_body;
};

TEST_F(SelectProbeWindowTest, ListsTheStaticListAndMarksTheCurrentProbe)
{
    Open(2);
    wxListCtrl* list = m_window->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    const char* numbers[] = {"01", "02", "03"};
    const char* serials[] = {"30000001", "30000002", "30000003"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->GetItemText(row, 1), numbers[row]);
        EXPECT_EQ(list->GetItemText(row, 3), serials[row]);
        EXPECT_EQ(list->GetItemText(row, 0), row == 1 ? wxString::FromUTF8("\u25b6") : wxString()) << row;
    }
    EXPECT_EQ(list->GetItemText(2, 2), "MX-9A");
    EXPECT_EQ(m_window->GetSelectedRow(), 1);
    EXPECT_EQ(m_window->GetTitle(), "Select Probe");
}

TEST_F(SelectProbeWindowTest, OkCopiesTheChosenProbesRecord)
{
    Open(2);
    EXPECT_EQ(Run([this](FormSelectProbe* w) {
                  w->SelectRow(2);
                  Click(Button(FormSelectProbe::kOkButtonId));
              }),
              4);
    EXPECT_EQ(m_body.probeNo, 3);
    EXPECT_EQ(Serial(m_body), "30000003");
    EXPECT_STREQ(m_body.parentSerialNo, "1234567A");
    EXPECT_EQ(m_body.probeType, 1850);
}

TEST_F(SelectProbeWindowTest, OkAtOnceGivesTheCurrentProbe)
{
    Open(2);
    EXPECT_EQ(Run([this](FormSelectProbe*) { Click(Button(FormSelectProbe::kOkButtonId)); }), 4);
    EXPECT_EQ(m_body.probeNo, 2);
    EXPECT_EQ(Serial(m_body), "30000002");
}

TEST_F(SelectProbeWindowTest, OkWithoutASelectedRowGivesProbeMinusOneAndKeepsTheRest)
{
    // No current probe (-1): no row is selected to begin with.
    Open(-1);
    EXPECT_EQ(m_window->GetSelectedRow(), -1);
    EXPECT_EQ(Run([this](FormSelectProbe*) { Click(Button(FormSelectProbe::kOkButtonId)); }), 4);
    EXPECT_EQ(m_body.probeNo, -1);
    EXPECT_EQ(Serial(m_body), "1234567A");
    EXPECT_EQ(m_body.deviceID, 0x11);

    // A selection cleared by the user counts the same.
    Open(1);
    EXPECT_EQ(Run([this](FormSelectProbe* w) {
                  w->SelectRow(-1);
                  Click(Button(FormSelectProbe::kOkButtonId));
              }),
              4);
    EXPECT_EQ(m_body.probeNo, -1);
}

TEST_F(SelectProbeWindowTest, CancelAndTheCloseBoxLeaveTheRecordAlone)
{
    struct Case {
        const char* what;
        std::function<void(FormSelectProbe*)> end;
        int code;
    };
    const std::vector<Case> cases = {
        {"Cancel", [this](FormSelectProbe*) { Click(Button(FormSelectProbe::kCancelButtonId)); }, 16},
        {"close box", [](FormSelectProbe* w) { w->Close(); }, 5101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1);
        EXPECT_EQ(Run([&c](FormSelectProbe* w) {
                      w->SelectRow(2);
                      c.end(w);
                  }),
                  c.code);
        EXPECT_EQ(m_body.probeNo, 1);
        EXPECT_EQ(Serial(m_body), "1234567A");
    }
}

TEST_F(SelectProbeWindowTest, ScreenshotWithThreeProbes)
{
    m_frame->Move(wxPoint(600, 100));
    Open(2);
    EXPECT_EQ(Run([](FormSelectProbe* w) {
                  ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
                  w->Update();
                  // What the shot shows: three probes, the second marked and
                  // chosen, in English.
                  EXPECT_EQ(w->GetTitle(), "Select Probe");
                  ASSERT_EQ(w->GetList()->GetItemCount(), 3);
                  for (int row = 0; row < 3; ++row)
                      EXPECT_EQ(w->GetList()->GetItemText(row, 0),
                                row == 1 ? wxString::FromUTF8("\u25b6") : wxString());
                  EXPECT_EQ(w->GetSelectedRow(), 1);
                  EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_select_probe"));
                  w->EndModal(16);
              }),
              16);
}

}  // namespace
