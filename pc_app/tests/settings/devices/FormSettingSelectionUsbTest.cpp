// The device-selection window at start-up over simulated instruments: OK
// connects the chosen instrument and probe and writes them through the
// references, a greyed OK does nothing, new lists from a search are shown
// and OK then connects from them, every close searches once with an empty
// pid file; the screenshot just before OK.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include "../../widgets/runner/MainLoopKit.h"
#include "DevicesKit.h"
#include "core/Settings.h"
#include "settings/CommandPage.h"
#include "settings/InfoPage.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SettingsInfoPage.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"

namespace {

using Chroma::CommandPage;
using Chroma::FormSetting;
using Chroma::InfoPage;
using DevicesKit::Record;
using SelectionBench::BodyWith;

// Drives the device-selection window from a state in which nothing is connected. A test calls
// OpenSelection, then hands Run a step that acts inside the modal loop, and afterwards compares
// the return code, the members m_deviceId, m_probeNo and m_probeSerial that the window was given,
// and the opens and searches recorded by m_rec. OpenSelection has to come first, as Run shows
// whatever window m_settings holds.
class StartupSelection : public DevicesKit::SettingsDevices {
protected:
    // A body with probes 1 to 3 (serials 11111111 to 33333333) and an MX-9A
    // without probe ports; nothing open, as at start-up.
    void SetUp() override
    {
        DevicesKit::SettingsDevices::SetUp();
        Plug(BodyWith("10000001", {1, 2, 3}));
        Plug(mxsim::Instrument::Mx9A("20000002"));
        // Searches only after both instruments are plugged, so that the lists handed to the window
        // hold the two of them.
        Search();
    }
    // Resets the three values the window writes to marks before building it. "unchanged" matters
    // most: for an instrument without ports the expected probe number is -1, the same as the mark,
    // so only the serial turning into "" shows that OK wrote the probe at all.
    FormSetting* OpenSelection()
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        // A connection left by the previous case would let ExpectConnected find the wrapper open
        // without this window having done it.
        if (m_rec->getIsOpen())
            m_rec->Close(false, true, false);
        m_deviceId = -1;
        m_probeNo = -1;
        m_probeSerial = "unchanged";
        m_settings = new FormSetting(m_rec.get(), m_window, m_devices, m_probes, m_deviceId, m_probeNo, m_probeSerial,
                                     Chroma::SettingsMode_DeviceSelection);
        return m_settings;
    }
    // Shows the window modally and runs step once it is modal and shown. ShowModal blocks until
    // the window ends, so step has to end it, by a click on OK or Cancel or by EndModal. Returns
    // the code the window ended with.
    int Run(const std::function<void(FormSetting*)>& step)
    {
        // No step here ends the window with -1, so a run that never got through ShowModal cannot
        // pass for an OK, which is expected to give 4.
        int code = -1;
        RunnerKit::RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(30));
            script.WaitFor([this] { return m_settings->IsModal() && m_settings->IsShown(); }, "the selection window")
                .Then([this, step] { step(m_settings); });
            script.Start();
            code = m_settings->ShowModal();
            EXPECT_TRUE(script.Finished());
        });
        return code;
    }
    // Sends the press and the release as a pair, as a real click gives them, to the child window
    // found by its id.
    void Click(int id)
    {
        WindowKit::Send(m_settings->FindWindow(id), wxEVT_LEFT_DOWN);
        WindowKit::Send(m_settings->FindWindow(id), wxEVT_LEFT_UP);
    }
    // The connection is open on that instrument and probe, through the
    // window's last open.
    void ExpectConnected(long long deviceId, int probeNo)
    {
        EXPECT_TRUE(m_rec->getIsOpen());
        const std::vector<SelectionBench::RecordingSdk::OpenCall> opens = m_rec->Opens();
        // Stops before back(), which is undefined on an empty vector. The assertion leaves only
        // this helper; the calling test goes on.
        ASSERT_FALSE(opens.empty());
        EXPECT_EQ(opens.back().deviceId, deviceId);
        EXPECT_EQ(opens.back().probeNo, probeNo);
        EXPECT_EQ(opens.back().result, 0);
        // The window's own idea of the connection has to agree with what the wrapper was asked to
        // open.
        EXPECT_EQ(m_settings->GetInfoPage().GetConnectedDeviceId(), deviceId);
        EXPECT_EQ(m_settings->GetInfoPage().GetConnectedProbeNo(), probeNo);
    }
};

TEST_F(StartupSelection, OkWritesTheChosenInstrumentAndProbeThroughTheReferences)
{
    // The ids are looked up because the search assigns them. They must differ from -1, the value
    // OpenSelection puts into m_deviceId, or a missing instrument would compare equal to an
    // untouched reference.
    const long long body = DeviceIdIn("10000001");
    const long long mx9a = DeviceIdIn("20000002");
    ASSERT_NE(body, -1);
    ASSERT_NE(mx9a, -1);
    struct Case {
        const char* what;
        const char* serial;
        int pickProbe;  // 0: none picked
        long long deviceId;
        int probeNo;
        const char* probeSerial;
    };
    // A pickProbe of 0 skips PickProbe, so the second case shows the default: body 10000001 ends
    // on probe 1 with serial 11111111. A pickProbe of -1 does call PickProbe and takes the row
    // that has no probe, which connects the same body with probe number -1 and an empty serial.
    const std::vector<Case> cases = {
        {"a probe picked", "10000001", 3, body, 3, "33333333"},
        {"a body with probes: its first probe", "10000001", 0, body, 1, "11111111"},
        {"a row without a probe picked", "10000001", -1, body, -1, ""},
        {"a body without ports", "20000002", 0, mx9a, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSelection();
        EXPECT_EQ(Run([&](FormSetting* w) {
                      TestSupport::ChooseDevice(w, TestSupport::DeviceItemOf(w, c.serial));
                      if (c.pickProbe != 0) {
                          EXPECT_TRUE(TestSupport::PickProbe(w, c.pickProbe));
                      }
                      Click(FormSetting::kOkButtonId);
                  }),
                  4);
        EXPECT_EQ(m_deviceId, c.deviceId);
        EXPECT_EQ(m_probeNo, c.probeNo);
        EXPECT_EQ(m_probeSerial, c.probeSerial);
        EXPECT_FALSE(m_settings->IsForceClosed());
        ExpectConnected(c.deviceId, c.probeNo);
    }
}

TEST_F(StartupSelection, SetEnabledGreysOkAndTheList)
{
    OpenSelection();
    size_t opensWhileGreyed = 0;
    EXPECT_EQ(Run([&](FormSetting* w) {
                  w->SetEnabled(false);
                  EXPECT_FALSE(w->IsOkEnabled());
                  EXPECT_FALSE(w->GetInfoPage().GetDeviceChoice()->IsEnabled());
                  EXPECT_TRUE(w->FindWindow(FormSetting::kCancelButtonId)->IsEnabled());
                  // A press on the greyed OK connects nothing and ends nothing.
                  const size_t before = m_rec->Opens().size();
                  Click(FormSetting::kOkButtonId);
                  // Counted as a difference, since the recorder goes on counting over the whole
                  // test. It is copied out here because the second click below adds an open of its
                  // own.
                  opensWhileGreyed = m_rec->Opens().size() - before;
                  EXPECT_TRUE(w->IsModal());
                  w->SetEnabled(true);
                  EXPECT_TRUE(w->IsOkEnabled());
                  EXPECT_TRUE(w->GetInfoPage().GetDeviceChoice()->IsEnabled());
                  Click(FormSetting::kOkButtonId);
              }),
              4);
    EXPECT_EQ(opensWhileGreyed, 0u);
    // No probe was picked, so the body's first one is expected.
    EXPECT_EQ(m_probeNo, 1);
    ExpectConnected(DeviceIdIn("10000001"), 1);
}

TEST_F(StartupSelection, UpdateDeviceListShowsTheNewLists)
{
    // The window opens on the MX-9A alone; a later search finds both.
    std::vector<Record> mx9aOnly;
    // Picks the record by its serial and not by its position, so the test does not depend on the
    // order in which the search lists the instruments.
    for (const Record& d : m_devices)
        if (MX_SDK::SerialBytes(d.serialNo) == "20000002")
            mx9aOnly.push_back(d);
    ASSERT_EQ(mx9aOnly.size(), 1u);
    const std::vector<Record> devices = m_devices, probes = m_probes;
    m_devices = mx9aOnly;
    OpenSelection();
    // The full list is back in the fixture before the window runs, for the look-ups by serial
    // further down. The window still has to show the single entry it was opened with.
    m_devices = devices;
    EXPECT_EQ(Run([&](FormSetting* w) {
                  EXPECT_EQ(w->GetInfoPage().GetDeviceListStrings().size(), 1u);
                  // Nothing open: the first instrument.
                  w->UpdateDeviceList(devices, probes, false, "");
                  EXPECT_EQ(w->GetInfoPage().GetDeviceListStrings().size(), 2u);
                  EXPECT_EQ(w->GetInfoPage().GetDeviceChoice()->GetSelection(), 0);
                  EXPECT_EQ(w->GetInfoPage().GetInfoText(InfoPage::kInstrumentSerialId), "10000001");
                  // With a kept serial that body is selected, with no probe.
                  w->UpdateDeviceList(devices, probes, true, "20000002");
                  EXPECT_EQ(w->GetInfoPage().GetDeviceChoice()->GetSelection(),
                            TestSupport::DeviceItemOf(w, "20000002"));
                  EXPECT_EQ(w->GetInfoPage().GetInfoText(InfoPage::kProbeSerialId), "-");
                  // Nothing found: an empty list, OK greyed, the window open.
                  w->UpdateDeviceList({}, {}, false, "");
                  EXPECT_TRUE(w->GetInfoPage().GetDeviceChoice()->IsEmpty());
                  EXPECT_FALSE(w->IsOkEnabled());
                  EXPECT_EQ(w->GetInfoPage().GetInfoText(InfoPage::kInstrumentSerialId), "-");
                  // Fills the window again from the empty state. This body has ports, so its first
                  // probe, 11111111, comes with it, unlike the kept MX-9A above, and OK has to
                  // work again after having been greyed.
                  w->UpdateDeviceList(devices, probes, true, "10000001");
                  EXPECT_EQ(w->GetInfoPage().GetInfoText(InfoPage::kProbeSerialId), "11111111");
                  Click(FormSetting::kOkButtonId);
              }),
              4);
    EXPECT_EQ(m_deviceId, DeviceIdIn("10000001"));
    EXPECT_EQ(m_probeNo, 1);
    EXPECT_EQ(m_probeSerial, "11111111");
    ExpectConnected(DeviceIdIn("10000001"), 1);
}

TEST_F(StartupSelection, EveryCloseWritesAnEmptyPidFileAndSearchesOnce)
{
    struct Case {
        const char* what;
        bool vetoed;
    };
    for (const Case& k : {Case{"Cancel", false}, Case{"a close vetoed by a command run", true}}) {
        SCOPED_TRACE(k.what);
        OpenSelection();
        // What the main window's own search left in the pid file.
        Settings::WriteToConfigFile("some ports");
        std::vector<SelectionBench::RecordingSdk::Search> during;
        bool openAfter = false;
        Run([&](FormSetting* w) {
            // Taken just before the close, so that the searches made by SetUp and by the earlier
            // case are left out.
            const size_t before = m_rec->Searches().size();
            if (k.vetoed) {
                // The flag is static and outlives the window, so it is put back right after the
                // close; left on, it would veto later closes too. Close(false) is the form that
                // allows a veto.
                CommandPage::_commandFlag = true;
                w->Close(false);
                CommandPage::_commandFlag = false;
            } else {
                Click(FormSetting::kCancelButtonId);
            }
            const std::vector<SelectionBench::RecordingSdk::Search> all = m_rec->Searches();
            during.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
            // Cancel has ended the modal state by now, while the vetoed close has left it. In that
            // case the step ends the window itself, since Run would not return otherwise.
            openAfter = w->IsModal();
            if (openAfter)
                w->EndModal(16);
        });
        // Exactly one search is required before its pid text is read. That text must be empty
        // although "some ports" was written after the window opened, so it was the close that
        // cleared it.
        ASSERT_EQ(during.size(), 1u);
        EXPECT_EQ(during[0].pidText, "");
        EXPECT_EQ(openAfter, k.vetoed);
        EXPECT_FALSE(m_rec->getIsOpen()) << "nothing connected";
    }
}

TEST_F(StartupSelection, ScreenshotJustBeforeOkConnectsTheChosenOne)
{
    OpenSelection();
    m_settings->Move(wxPoint(400, 60));
    EXPECT_EQ(Run([&](FormSetting* w) {
                  ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
                  TestSupport::ChooseDevice(w, TestSupport::DeviceItemOf(w, "10000001"));
                  ASSERT_TRUE(TestSupport::PickProbe(w, 2));
                  // What the shot shows: both instruments listed, the body
                  // chosen with probe 2, nothing connected yet.
                  EXPECT_EQ(TestSupport::ListedSerials(w),
                            (std::vector<std::string>{"10000001", "11111111", "22222222", "33333333", "20000002"}));
                  EXPECT_EQ(w->GetInfoPage().GetInfoText(InfoPage::kProbeSerialId), "22222222");
                  EXPECT_TRUE(w->IsOkEnabled());
                  EXPECT_FALSE(m_rec->getIsOpen());
                  // Paints what is still pending at once, so the capture shows the probe just
                  // picked.
                  w->Update();
                  EXPECT_TRUE(
                      TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_device_selection_startup"));
                  // Clicked only after the capture, as OK connects and ends the window.
                  Click(FormSetting::kOkButtonId);
              }),
              4);
    ExpectConnected(DeviceIdIn("10000001"), 2);
}

}  // namespace
