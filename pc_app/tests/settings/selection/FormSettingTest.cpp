// The device-selection window: the expected probe-list reply, the rows it
// lists, what OK writes through the references for a body and for a probe,
// Cancel, the close box and the forced close, greying, new lists, and the
// screenshot with two bodies.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "SelectionRecords.h"
#include "settings/FormSetting.h"
#include "support/FakeWindowOrdering.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomFrame.h"

namespace {

using Chroma::FormSetting;
using SelectionTest::Body;
using SelectionTest::Click;
using SelectionTest::Probe;
using SelectionTest::Record;

TEST(ExpectedProbeListTest, ProbeNumbersOfTheBodyInListOrder)
{
    const std::vector<Record> probes = {Probe("1234567A", "30000003", 3), Probe("22222222", "30000009", 5),
                                        Probe("1234567A", "30000001", 1), Probe("1234567a", "30000077", 4),
                                        Probe("1234567A", "30000010", 10)};
    struct Case {
        bool multi;
        const char* body;
        std::vector<Record> probes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {false, "1234567A", probes, "OK00,1"},   {false, "99999999", {}, "OK00,1"},
        {true, "1234567A", probes, "OK00,3110"}, {true, "22222222", probes, "OK00,5"},
        {true, "1234567a", probes, "OK00,4"},    {true, "99999999", probes, "OK00,"},
        {true, "1234567A", {}, "OK00,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormSetting::GetExpectedProbeList(c.multi, c.body, c.probes), c.expected) << c.multi << " " << c.body;
}

// Two bodies: one with probe ports and two probes (listed out of order),
// one second-series body without ports; a probe of a third body.
std::vector<Record> TwoBodies() { return {Body(0x00011234, "1234567A"), Body(0x100000000LL, "20000002", 1850)}; }
std::vector<Record> TheirProbes()
{
    return {Probe("1234567A", "30000002", 2), Probe("77777777", "30000009", 1), Probe("1234567A", "30000001", 1)};
}

class DeviceSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "Vistrel", wxPoint(2000, 100), wxSize(700, 560));
        m_frame->Show();
    }
    void TearDown() override
    {
        if (m_window)
            m_window->Destroy();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    FormSetting* Open(const std::vector<Record>& devices, const std::vector<Record>& probes)
    {
        if (m_window)
            m_window->Destroy();
        m_window = new FormSetting(nullptr, m_frame, devices, probes, m_deviceId, m_probeNo, m_probeSerial,
                                   Chroma::SettingsMode_DeviceSelection);
        return m_window;
    }
    int Run(const std::function<void(FormSetting*)>& step)
    {
        TestSupport::ModalScript script;
        script.WaitFor([this] { return m_window->IsModal() && m_window->IsShown(); }, "the selection window shown")
            .Then([this, step] { step(m_window); });
        script.Start();
        const int code = m_window->ShowModal();
        EXPECT_TRUE(script.Finished());
        return code;
    }
    wxWindow* Ok() { return m_window->FindWindow(FormSetting::kOkButtonId); }
    wxWindow* Cancel() { return m_window->FindWindow(FormSetting::kCancelButtonId); }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        wxListCtrl* list = m_window->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column).ToStdString());
        return texts;
    }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    wxCustomFrame* m_frame = nullptr;
    FormSetting* m_window = nullptr;
    long long m_deviceId = -1;
    int m_probeNo = -1;
    wxString m_probeSerial = "unchanged";
};

TEST_F(DeviceSelectionTest, ListsEachBodyFollowedByItsProbes)
{
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(Column(0), (std::vector<std::string>{"0x00011234", "", "", "0x0000000100000000"}));
    EXPECT_EQ(Column(1)[0], "MX-DP8");
    EXPECT_EQ(Column(1)[3], "MX-9A");
    EXPECT_EQ(Column(2), (std::vector<std::string>{"1234567A", "30000002", "30000001", "20000002"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"-", "02", "01", "-"}));
    // Nothing in use: the first row.
    EXPECT_EQ(m_window->GetSelectedRow(), 0);
    EXPECT_TRUE(m_window->IsOkEnabled());
    EXPECT_EQ(m_window->GetMode(), Chroma::SettingsMode_DeviceSelection);
    EXPECT_EQ(m_window->GetTitle(), "Settings");
}

TEST_F(DeviceSelectionTest, StartsOnTheInstrumentAndProbeInUse)
{
    m_deviceId = 0x00011234;
    m_probeNo = 1;
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(m_window->GetSelectedRow(), 2);
    m_deviceId = 0x100000000LL;
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(m_window->GetSelectedRow(), 3);
}

TEST_F(DeviceSelectionTest, OkWritesTheChosenRowThroughTheReferences)
{
    struct Case {
        const char* what;
        int row;
        long long deviceId;
        int probeNo;
        const char* probeSerial;
    };
    const std::vector<Case> cases = {
        {"a probe row", 2, 0x00011234, 1, "30000001"},
        {"a body with probes: its first probe", 0, 0x00011234, 2, "30000002"},
        {"a body without ports", 3, 0x100000000LL, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_deviceId = -1;
        m_probeNo = -1;
        m_probeSerial = "unchanged";
        Open(TwoBodies(), TheirProbes());
        EXPECT_EQ(Run([&](FormSetting* w) {
                      w->SelectRow(c.row);
                      Click(Ok());
                  }),
                  4);
        EXPECT_EQ(m_deviceId, c.deviceId);
        EXPECT_EQ(m_probeNo, c.probeNo);
        EXPECT_EQ(m_probeSerial, c.probeSerial);
        EXPECT_FALSE(m_window->IsForceClosed());
    }
}

TEST_F(DeviceSelectionTest, CancelCloseAndForcedCloseEndWith16AndWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(FormSetting*)> end;
        bool forced;
    };
    const std::vector<Case> cases = {
        {"Cancel", [this](FormSetting*) { Click(Cancel()); }, false},
        {"close box", [](FormSetting* w) { w->Close(); }, false},
        {"forced close", [](FormSetting* w) { w->ForceCloseWindow(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_deviceId = 0x00011234;
        m_probeNo = 2;
        m_probeSerial = "30000002";
        Open(TwoBodies(), TheirProbes());
        EXPECT_EQ(Run([&](FormSetting* w) {
                      w->SelectRow(3);
                      c.end(w);
                  }),
                  16);
        EXPECT_EQ(m_deviceId, 0x00011234);
        EXPECT_EQ(m_probeNo, 2);
        EXPECT_EQ(m_probeSerial, "30000002");
        EXPECT_EQ(m_window->IsForceClosed(), c.forced);
        EXPECT_FALSE(m_window->IsShown());
    }
}

TEST_F(DeviceSelectionTest, SetEnabledGreysOkAndTheList)
{
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(Run([this](FormSetting* w) {
                  w->SetEnabled(false);
                  EXPECT_FALSE(w->IsOkEnabled());
                  EXPECT_FALSE(w->GetList()->IsEnabled());
                  EXPECT_TRUE(Cancel()->IsEnabled());
                  // A press on the greyed OK does nothing.
                  w->SelectRow(2);
                  Click(Ok());
                  EXPECT_TRUE(w->IsModal());
                  w->SetEnabled(true);
                  EXPECT_TRUE(w->IsOkEnabled());
                  EXPECT_TRUE(w->GetList()->IsEnabled());
                  Click(Ok());
              }),
              4);
    EXPECT_EQ(m_probeNo, 1);
}

TEST_F(DeviceSelectionTest, OkIsGreyedWhileNoRowIsSelected)
{
    Open({}, {});
    EXPECT_EQ(m_window->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(m_window->IsOkEnabled());
    Open(TwoBodies(), TheirProbes());
    m_window->SelectRow(-1);
    EXPECT_FALSE(m_window->IsOkEnabled());
    // Still greyed while the window is disabled and a row is chosen.
    m_window->SetEnabled(false);
    m_window->SelectRow(1);
    EXPECT_FALSE(m_window->IsOkEnabled());
}

TEST_F(DeviceSelectionTest, UpdateDeviceListShowsTheNewLists)
{
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(Run([this](FormSetting* w) {
                  // The second body stays selected by its serial, now in row 0.
                  w->SelectRow(3);
                  std::vector<Record> devices = {Body(0x00022222, "20000002", 1850), Body(0x00033333, "33333333")};
                  std::vector<Record> probes = {Probe("33333333", "40000005", 5)};
                  w->UpdateDeviceList(devices, probes, false, "");
                  EXPECT_EQ(Column(2), (std::vector<std::string>{"20000002", "33333333", "40000005"}));
                  EXPECT_EQ(Column(3), (std::vector<std::string>{"-", "-", "05"}));
                  EXPECT_EQ(w->GetSelectedRow(), 0);
                  // With a kept serial that body is selected.
                  w->UpdateDeviceList(devices, probes, true, "33333333");
                  EXPECT_EQ(w->GetSelectedRow(), 1);
                  // Nothing found: an empty list, OK greyed, the window open.
                  w->UpdateDeviceList({}, {}, false, "");
                  EXPECT_EQ(w->GetList()->GetItemCount(), 0);
                  EXPECT_FALSE(w->IsOkEnabled());
                  w->UpdateDeviceList(devices, probes, true, "33333333");
                  w->SelectRow(2);
                  Click(Ok());
              }),
              4);
    EXPECT_EQ(m_deviceId, 0x00033333);
    EXPECT_EQ(m_probeNo, 5);
    EXPECT_EQ(m_probeSerial, "40000005");
}

TEST_F(DeviceSelectionTest, ScreenshotListingTwoBodies)
{
    m_frame->Move(wxPoint(500, 100));
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(Run([this](FormSetting* w) {
                  ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
                  w->Update();
                  // What the shot shows: both bodies with their probes, the
                  // first row chosen, in English.
                  EXPECT_EQ(w->GetTitle(), "Settings");
                  EXPECT_EQ(Column(2), (std::vector<std::string>{"1234567A", "30000002", "30000001", "20000002"}));
                  EXPECT_EQ(w->GetSelectedRow(), 0);
                  EXPECT_TRUE(w->IsOkEnabled());
                  EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_device_selection"));
                  w->EndModal(16);
              }),
              16);
}

}  // namespace
