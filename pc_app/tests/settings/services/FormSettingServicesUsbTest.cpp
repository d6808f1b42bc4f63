// The settings window's services against the simulated MX-7 body and
// MX-9A on emulated USB through the real wrapper: zero calibration
// succeeding, failing and ended meanwhile by a disconnection; the restore
// of the loaded sync, averaging, EXT voltage and integration settings on
// the wire; and the main window's close while the window's remote-mode
// check hangs.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "../../mainwindow/zerocal/ZeroCalKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "settings/FormSetting.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/wxModalWindowManager.h"

namespace {

// Runs the settings window's services on a real main window and SDK wrapper, with a simulated
// instrument answering on the wire. A case opens a settings window, prepares faults or loaded
// fields, clears the command log, runs the service inside the main loop and then compares the
// logged commands with the expected ones. The log is cleared after the preparation, so that
// traffic from connecting and opening is not counted. Fixtures derived from the first one swap the
// instrument or the wrapper by overriding a factory method and inherit the rest.
auto* const kGui = TestSupport::InstallGuiEnvironment("settings_services_usb_test");

using Chroma::FormSetting;
using ZeroCalKit::RunInMainLoop;

// Information windows that exist and are not being deleted.
int LiveInfoWindows()
{
    int n = 0;
    // Destroy() on a top-level window may only queue it in wxPendingDelete, so a closed window can
    // still stand in wxTopLevelWindows; the two extra checks keep such windows out of the count.
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<FormInfo*>(w) != nullptr && !w->IsBeingDeleted() && !wxPendingDelete.Member(w))
            ++n;
    return n;
}

class SettingsServices : public ZeroCalKit::UsbWindowTest {
protected:
    // The settings window holds the raw wrapper pointer and the main window, so it has to go
    // before the base class tears those down.
    void TearDown() override
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        ZeroCalKit::UsbWindowTest::TearDown();
    }
    // Remembers the window for TearDown. A test that destroys it itself must also null m_settings,
    // or TearDown would call Destroy() on a deleted window.
    FormSetting* OpenSettings()
    {
        m_settings = new FormSetting(m_wrapper.get(), m_window, m_window->DeviceDataList, m_window->ProbeDataList,
                                     m_deviceId, m_probeNo, m_probeSerial, Chroma::SettingsMode_Settings);
        return m_settings;
    }
    std::vector<std::string> CommandsStartingWith(const std::vector<std::string>& prefixes) const
    {
        std::vector<std::string> found;
        // rfind with position 0 can match at the start alone, which makes it a prefix test. Log
        // order is kept, and a command matching two prefixes would be listed twice.
        for (const std::string& c : Commands())
            for (const std::string& p : prefixes)
                if (c.rfind(p, 0) == 0)
                    found.push_back(c);
        return found;
    }

    FormSetting* m_settings = nullptr;
    long long m_deviceId = -1;
    int m_probeNo = 1;
    wxString m_probeSerial;
};

TEST_F(SettingsServices, ZeroCalibrationSucceedsFailsWithTheSdksTextAndGoesQuietWhenClosedMeanwhile)
{
    // The single fault is used up by the direct CalZero call below, which yields the error code
    // whose SDK text the window must show later. The first case therefore starts with no fault
    // pending.
    m_sim->InjectFor("ZRC", mxsim::Fault::Er(5), 1);
    const int failure = m_wrapper->CalZero(Settings::IsShutterClose);
    ASSERT_NE(failure, 0);
    wxString failureText;
    MX_SDK::MXSDK::GetSDKErrorMsg(failure, failureText);

    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool closeMeanwhile;
        bool result;
        std::vector<wxString> titles;  // of the boxes shown
    };
    const std::vector<Case> cases = {
        {"success", [] {}, false, true, {}},
        {"an error answer",
         [this] { m_sim->InjectFor("ZRC", mxsim::Fault::Er(5), 1); },
         false,
         false,
         {wxGetTranslation("MSG_TITLE_ZEROCAL")}},
        {"its window closed by a disconnection meanwhile",
         [this] {
             mxsim::Fault slowError = mxsim::Fault::Er(5);
             // The answer comes after 800 ms while the windows are closed after 300 ms, so the
             // error arrives about 500 ms after the close and must not raise a box.
             slowError.delayMs = 800;
             m_sim->InjectFor("ZRC", slowError, 1);
         },
         true,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSettings();
        c.prepare();
        ClearLog();
        TestSupport::AnsweredBoxes boxes({4});
        // Starts as the opposite of the expected result, so a call that did not run cannot pass.
        bool result = !c.result;
        RunInMainLoop([&] {
            // Declared outside the if so that the timer object lives until PerformZeroCal has
            // returned.
            std::unique_ptr<ZeroCalKit::After> closeAll;
            if (c.closeMeanwhile)
                closeAll = std::make_unique<ZeroCalKit::After>(300, [] { wxModalWindowManager::CloseAll(true); });
            result = m_settings->PerformZeroCal(true);
            // Idle processing carries out pending deletions, so the information window can be gone
            // before it is counted.
            wxTheApp->ProcessIdle();
        });
        EXPECT_EQ(result, c.result);
        // One command per case: an error answer must not lead to a second attempt.
        EXPECT_EQ(CommandsStartingWith({"ZRC"}).size(), 1u);
        std::vector<wxString> titles;
        for (const Chroma::Seams::ShownBox& box : boxes.shown)
            titles.push_back(box.title);
        EXPECT_EQ(titles, c.titles);
        if (!c.titles.empty()) {
            EXPECT_EQ(boxes.shown[0].message, failureText);
            EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
        }
        EXPECT_EQ(LiveInfoWindows(), 0) << "the information window stayed";
        EXPECT_FALSE(m_settings->IsChildWindowOpen());
        EXPECT_TRUE(m_settings->AreControlsEnabled());
        m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
    }
}

TEST_F(SettingsServices, TheRestoreSendsTheLoadedSettings)
{
    struct Case {
        const char* what;
        std::function<void(FormSetting*)> prepare;
        // The whole log is compared with this list, so order matters and an extra command fails
        // the case. For example, mode 4 with 60.0 gives "SCS,0,4,60.00" and averaging 5 gives
        // "MTS,5,5".
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"INT at 60 Hz, averaging 5",
         [](FormSetting* w) {
             w->loadedStateRead = true;
             w->loadedSyncMode = 4;
             w->loadedSyncValue = 60.0;
             w->loadedAveragingTimes = 5;
         },
         {"SCS,0,4,60.00", "MTS,5,5"}},
        {"nothing read yet: nothing sent", [](FormSetting*) {}, {}},
        {"a refused sync: no averaging",
         [this](FormSetting* w) {
             w->loadedStateRead = true;
             w->loadedSyncMode = 4;
             w->loadedSyncValue = 60.0;
             w->loadedAveragingTimes = 5;
             // The refusal hits the first command of the restore; averaging 5 is loaded too, yet
             // "MTS,5,5" must not follow.
             m_sim->InjectFor("SCS", mxsim::Fault::Er(5), 1);
         },
         {"SCS,0,4,60.00"}},
        {"a box-type body without probe: nothing sent",
         [](FormSetting* w) {
             w->loadedStateRead = true;
             Settings::IsBoxTypeDeviceWithoutProbeConnected = true;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This flag is global and outlives the window, so it is reset before each case and again
        // after it, for the tests that follow.
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        FormSetting* w = OpenSettings();
        c.prepare(w);
        ClearLog();
        RunInMainLoop([&] { w->UpdateTemporarySetting(true); });
        EXPECT_EQ(Commands(), c.sent);
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
    }
}

class SettingsServicesOnMx9A : public SettingsServices {
protected:
    mxsim::Instrument MakeInstrument() override { return mxsim::Instrument::Mx9A("90000009"); }
};

TEST_F(SettingsServicesOnMx9A, TheRestoreSendsTheLoadedSettingsInTheMx9Forms)
{
    FormSetting* w = OpenSettings();
    w->loadedStateRead = true;
    w->loadedSyncMode = 2;
    // The value does not show up on the wire: EXT sync goes out as plain "SCS,2", without the
    // further fields that the MX-7 form carries.
    w->loadedSyncValue = 0.0;
    w->loadedAveragingTimes = 3;
    w->loadedExtVoltage = 1;
    w->loadedIntegrationMode = 1;
    // The expected voltage and integration commands make sense just for an instrument reported as
    // supporting both, so the test stops here otherwise.
    ASSERT_TRUE(Settings::IsEXTVoltageSupported);
    ASSERT_TRUE(Settings::IsIntegrationTimeSupported);
    ClearLog();
    RunInMainLoop([&] { w->UpdateTemporarySetting(true); });
    // EXT sync, its signal voltage, the averaging and the integration time.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"SCS,2", "MTS,3,3", "VSV,1", "VSN,1,0"}));
}

// A wrapper whose remote-mode query takes 3 s: longer than the check waits.
class SlowRemoteSdk : public MX_SDK::MXSDK {
public:
    int CheckRemoteMode() override
    {
        // The delay comes before the real query, so the wrapper is still in use after the caller
        // has given up waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        return MX_SDK::MXSDK::CheckRemoteMode();
    }
};

class SettingsCheckAtClose : public SettingsServices {
protected:
    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<SlowRemoteSdk>(); }
};

TEST_F(SettingsCheckAtClose, TheMainWindowsCloseWaitsForTheSettingsWindowsHangingCheck)
{
    // Shares ownership of the session, so that its thread count can still be read once the main
    // window has been deleted.
    const std::shared_ptr<const Chroma::MeasurementSession> session = m_window->sessionOwner();
    wxWeakRef<Chroma::FormMain> mainWindow(m_window);
    bool closed = false;
    int countedDuringCheck = -1;
    RunInMainLoop([&] {
        FormSetting* w = OpenSettings();
        // Taken before the window is destroyed, so that the state of the check can be read after
        // the close.
        const auto check = w->GetRemoteModeCheck().SharedState();
        EXPECT_FALSE(w->CheckRemoteModeWithDisable()) << "no answer within 2 s";
        // Read right after the 2 s wait has run out, when the 3 s query still has about a second
        // to go; hence the expected count of 1.
        countedDuringCheck = session->_runningThreadCount;
        w->Destroy();
        m_settings = nullptr;
        closed = m_window->Close(true);
        // The check's thread, which borrows the wrapper, has ended.
        EXPECT_EQ(check->running, 0);
    });
    EXPECT_TRUE(closed);
    TestSupport::ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(mainWindow) << "the main window is gone";
    // The weak reference turned null because the window was deleted; the fixture's pointer is
    // cleared to match, so that the teardown does not touch it.
    if (!mainWindow)
        m_window = nullptr;
    EXPECT_EQ(countedDuringCheck, 1) << "the check's thread is counted in the main window's session";
    EXPECT_EQ(session->_runningThreadCount, 0);
}

}  // namespace
