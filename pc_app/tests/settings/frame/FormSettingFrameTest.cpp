// The settings window's frame: what opens in each mode, the rules of the tab
// and sub-tab switches, ButtonStatus across disables and enables, the
// remote-mode check against a wrapper that answers late or hangs, the
// SDK error box, and the screenshots of both modes.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "support/ChoiceFit.h"
#include "support/EnglishCatalog.h"
#include "support/FakeWindowOrdering.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// The initializer runs while the program's static objects are built, so the environment is
// installed before the first fixture of these tests exists. The pointer itself is not used again.
auto* const kGui = TestSupport::InstallGuiEnvironment("settings_frame_test");

using Chroma::FormSetting;
using Record = MX_SDK::tagMXSDK2DeviceDataExpanded;

// A wrapper that counts the remote-mode queries and answers each after a
// delay, or holds it until released.
class LateRemoteSdk : public MX_SDK::MXSDK {
public:
    // Runs on the check's own thread. With hang set it sleeps until Release. Otherwise it sleeps
    // for delay, as the predicate stays false until Release sets m_cut; with a delay of 400 ms the
    // answer comes after 400 ms, or at once when Release cuts it short. The answer is remote as it
    // stands after the wait.
    int CheckRemoteMode() override
    {
        // Counted before the wait, so a query that hangs is already visible to the test.
        ++queries;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (hang)
            m_released.wait(lock, [this] { return !hang; });
        else
            m_released.wait_for(lock, delay, [this] { return !hang && m_cut; });
        return remote ? 1 : 0;
    }
    // Lets a sleeping query go, whether it hangs or is delayed. The flags change under the mutex
    // so that a query between its test and its sleep cannot miss them. Calling it again does no
    // harm, and TearDown does so after tests that have called it already.
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            hang = false;
            m_cut = true;
        }
        m_released.notify_all();
    }
    // Atomic because the check's thread raises it while the test reads and resets it.
    std::atomic<int> queries{0};
    std::chrono::milliseconds delay{0};
    bool hang = false;
    bool remote = true;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    // Stays set once Release has run, so later queries of the same wrapper answer without waiting,
    // whatever delay says. Each test has its own fixture and with it a fresh wrapper.
    bool m_cut = false;
};

// Builds a device record with only the fields these tests need. At most eight characters of the
// serial are taken, the length of those used here, and -1 as probe number stands for no probe.
Record Body(long long id, const char* serial, int type)
{
    Record r;
    r.deviceID = id;
    std::strncpy(r.serialNo, serial, 8);
    r.probeType = type;
    r.probeNo = -1;
    return r;
}

// Holds one settings window over a LateRemoteSdk. Open builds the window, replacing the one
// before, and the tests then press tabs or call its methods directly. The window is shown without
// a modal loop, so a test whose check needs events to flow runs it through InMainLoop. Settings'
// static flags are saved and put back around every test, as they are shared by the whole program.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three flags are saved before they are cleared, so that each test starts disconnected
        // and leaves to the next test what it found.
        m_connected = Settings::IsUIStatusConnected;
        m_boxWithoutProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected;
        m_box = Settings::IsBoxTypeDeviceConnected;
        Settings::IsUIStatusConnected = false;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        Settings::IsBoxTypeDeviceConnected = false;
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "Vistrel", wxPoint(2000, 50), wxSize(1000, 900));
        m_frame->Show();
    }
    void TearDown() override
    {
        // The order matters. Releasing the wrapper first lets a hanging query return, and the wait
        // then makes sure no check thread is left that could still use m_sdk, which goes away with
        // the fixture.
        m_sdk.Release();
        EXPECT_TRUE(TestSupport::WaitUntil([this] { return RunningCheckThreads() == 0; },
                                           "the remote-mode check threads ended"));
        // The window goes before the frame that is its parent.
        if (m_window)
            m_window->Destroy();
        m_frame->Destroy();
        // wxWidgets deletes top-level windows later, from the event loop, so the events are
        // processed here to finish both deletions within the test.
        TestSupport::ProcessPendingEvents();
        Settings::IsUIStatusConnected = m_connected;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = m_boxWithoutProbe;
        Settings::IsBoxTypeDeviceConnected = m_box;
    }
    // Runs body inside the application's main loop, through which the
    // window's waits let events in, and returns once it has returned.
    void InMainLoop(const std::function<void()>& body)
    {
        // The test's frame going must not end the loop under the body.
        wxTheApp->SetExitOnFrameDelete(false);
        // The body is only queued here and starts when OnRun below enters the loop. Capturing it
        // by reference works because OnRun does not return before the body has run and called
        // ExitMainLoop.
        wxTheApp->CallAfter([&body] {
            body();
            wxTheApp->ExitMainLoop();
        });
        wxTheApp->OnRun();
    }
    // Replaces the window, if there is one, by a new one in the given mode. Without devices it
    // opens on an empty list, as after a search that found nothing.
    FormSetting* Open(Chroma::SettingsMode mode, const std::vector<Record>& devices = {})
    {
        if (m_window)
            m_window->Destroy();
        m_window = new FormSetting(&m_sdk, m_frame, devices, {}, m_deviceId, m_probeNo, m_probeSerial, mode);
        // The state is shared, so it can be read after its window is gone. A thread started by an
        // earlier window is therefore still counted by RunningCheckThreads.
        m_checks.push_back(m_window->GetRemoteModeCheck().SharedState());
        m_window->Show();
        return m_window;
    }
    // The remote-mode check threads of every window the test opened that
    // have not ended yet.
    int RunningCheckThreads() const
    {
        int running = 0;
        for (const auto& check : m_checks)
            running += check->running;
        return running;
    }
    // The instrument in use as the window sees it: connected in the
    // program and in the wrapper.
    void Connect()
    {
        // Two separate facts, which the tab rules tell apart: with the program's flag off a tab
        // switches without a query, while with the flag on and the wrapper disconnected the press
        // is refused.
        Settings::IsUIStatusConnected = true;
        m_sdk.setDeviceConnected(true);
    }
    // A press on a tab as the pointer gives it.
    void Press(wxWindow* tab)
    {
        // The event carries the tab as its object and id, as a real one would. ProcessEvent runs
        // the handlers before it returns, so the tests can look at the pages right after the
        // press.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(tab);
        down.SetId(tab->GetId());
        tab->GetEventHandler()->ProcessEvent(down);
    }
    wxTopTabButton* Tab(int id) { return m_window->GetTabButton(id); }
    wxSubTabButton* SubTab(int id) { return m_window->GetSubTabButton(id); }

    const TestSupport::EnglishCatalog m_english;
    TestSupport::ScopedFakeWindowOrdering m_ordering;
    LateRemoteSdk m_sdk;
    wxCustomFrame* m_frame = nullptr;
    FormSetting* m_window = nullptr;
    std::vector<std::shared_ptr<const Chroma::RemoteModeCheck::State>> m_checks;
    long long m_deviceId = -1;
    int m_probeNo = -1;
    wxString m_probeSerial;
    bool m_connected = false;
    bool m_boxWithoutProbe = false;
    bool m_box = false;
};

// Opens the window in each mode and checks page, tabs and buttons. Apply and the Setting and
// Command tabs are on only in the settings mode, and OK is off only when device selection has
// nothing to list.
TEST_F(FrameTest, EachModeOpensOnItsPage)
{
    struct Case {
        const char* what;
        Chroma::SettingsMode mode;
        std::vector<Record> devices;
        int page;
        int selectedTab;
        bool settingAndCommandEnabled;
        bool applyEnabled;
        bool okEnabled;
    };
    const std::vector<Case> cases = {
        {"settings",
         Chroma::SettingsMode_Settings,
         {Body(0x11, "10000001", 100)},
         FormSetting::PageSetting,
         FormSetting::kSettingTabId,
         true,
         true,
         true},
        {"device selection",
         Chroma::SettingsMode_DeviceSelection,
         {Body(0x11, "10000001", 100)},
         FormSetting::PageInfo,
         FormSetting::kInfoTabId,
         false,
         false,
         true},
        {"device selection, nothing found",
         Chroma::SettingsMode_DeviceSelection,
         {},
         FormSetting::PageInfo,
         FormSetting::kInfoTabId,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.mode, c.devices);
        EXPECT_EQ(m_window->GetTitle(), "Settings");
        EXPECT_TRUE(m_window->HasFlag(wxFRAME_FLOAT_ON_PARENT)) << "float on parent, recorded";
        EXPECT_EQ(m_window->GetShownPage(), c.page);
        EXPECT_EQ(m_window->GetShownSubPage(), FormSetting::SubPageMode);
        EXPECT_EQ(m_window->GetIdSettingTab(), c.selectedTab);
        // Goes over all three tabs, so that a second tab left selected fails as well as the right
        // one missing.
        for (int id : {FormSetting::kSettingTabId, FormSetting::kInfoTabId, FormSetting::kCommandTabId})
            EXPECT_EQ(Tab(id)->isSelected(), id == c.selectedTab) << id;
        EXPECT_TRUE(SubTab(FormSetting::kModeSubTabId)->IsSelected());
        EXPECT_EQ(Tab(FormSetting::kSettingTabId)->IsEnabled(), c.settingAndCommandEnabled);
        EXPECT_EQ(Tab(FormSetting::kCommandTabId)->IsEnabled(), c.settingAndCommandEnabled);
        EXPECT_TRUE(Tab(FormSetting::kInfoTabId)->IsEnabled());
        EXPECT_EQ(m_window->GetApplyButton()->IsEnabled(), c.applyEnabled);
        EXPECT_EQ(m_window->GetOkButton()->IsEnabled(), c.okEnabled);
        EXPECT_EQ(m_window->FindWindow(FormSetting::kApplyButtonId), m_window->GetApplyButton());
        EXPECT_EQ(m_window->FindWindow(FormSetting::kOkButtonId), m_window->GetOkButton());
        EXPECT_EQ(m_window->FindWindow(FormSetting::kCancelButtonId), m_window->GetCancelButton());
        // Open destroys the last window and builds the next straight away, so from the second case
        // on this also shows that the pointer names the newest window.
        EXPECT_EQ(FormSetting::CBFormSettingPtr, m_window);
    }
    m_window->Destroy();
    // Cleared so that TearDown does not destroy the window a second time.
    m_window = nullptr;
    // The deletion comes later than Destroy, hence the wait for the pointer to become null.
    EXPECT_TRUE(TestSupport::WaitUntil([] { return FormSetting::CBFormSettingPtr == nullptr; },
                                       "the trigger replies' target cleared"));
}

// Presses one tab or sub-tab per case and compares page, sub-page and the number of remote-mode
// queries. The count tells two refusals apart: a wrapper without instrument is noticed with 0
// queries, an instrument that left remote mode only through 1 query.
TEST_F(FrameTest, TabRules)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int press;  // tab or sub-tab id
        int page;
        int subPage;
        int queries;  // remote-mode queries made
    };
    const std::vector<Case> cases = {
        {"the selected tab again: nothing, not even a query", [this] { Connect(); }, FormSetting::kSettingTabId,
         FormSetting::PageSetting, FormSetting::SubPageMode, 0},
        {"the Info tab", [this] { Connect(); }, FormSetting::kInfoTabId, FormSetting::PageInfo,
         FormSetting::SubPageMode, 1},
        {"the Command tab", [this] { Connect(); }, FormSetting::kCommandTabId, FormSetting::PageCommand,
         FormSetting::SubPageMode, 1},
        {"disconnected: no query, the switch is made", [] {}, FormSetting::kInfoTabId, FormSetting::PageInfo,
         FormSetting::SubPageMode, 0},
        {"the wrapper lost the instrument: nothing",
         [this] {
             Connect();
             m_sdk.setDeviceConnected(false);
         },
         FormSetting::kInfoTabId, FormSetting::PageSetting, FormSetting::SubPageMode, 0},
        {"the instrument left remote mode: nothing",
         [this] {
             Connect();
             m_sdk.remote = false;
         },
         FormSetting::kCommandTabId, FormSetting::PageSetting, FormSetting::SubPageMode, 1},
        {"the weighting-factor sub-tab", [this] { Connect(); }, FormSetting::kWfSubTabId, FormSetting::PageSetting,
         FormSetting::SubPageWf, 1},
        {"the sync-assist sub-tab", [this] { Connect(); }, FormSetting::kSyncAssistSubTabId, FormSetting::PageSetting,
         FormSetting::SubPageSyncAssist, 1},
        {"the sync-assist sub-tab of a box-type body without probe: Mode",
         [this] {
             Connect();
             Settings::IsBoxTypeDeviceWithoutProbeConnected = true;
         },
         FormSetting::kSyncAssistSubTabId, FormSetting::PageSetting, FormSetting::SubPageMode, 2},
        {"a sub-tab while the wrapper lost the instrument: nothing",
         [this] {
             Connect();
             m_sdk.setDeviceConnected(false);
         },
         FormSetting::kWfSubTabId, FormSetting::PageSetting, FormSetting::SubPageMode, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts disconnected and in remote mode with a new window, and prepare then
        // changes just what the case is about. It runs after Open so that the window is built in
        // the same state in every case.
        Settings::IsUIStatusConnected = false;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        m_sdk.setDeviceConnected(false);
        m_sdk.remote = true;
        Open(Chroma::SettingsMode_Settings);
        // Nothing waits for Apply, as after the load: entering the
        // sync-assist page would ask to apply first.
        m_window->GetApplyButton()->SetEnabled(false);
        c.prepare();
        // Reset last, so that only queries caused by the press are counted.
        m_sdk.queries = 0;
        // Works because the sub-tab ids lie above those of the main tabs, with the Mode sub-tab as
        // the lowest of them.
        const bool subTab = c.press >= FormSetting::kModeSubTabId;
        Press(subTab ? static_cast<wxWindow*>(SubTab(c.press)) : static_cast<wxWindow*>(Tab(c.press)));
        EXPECT_EQ(m_window->GetShownPage(), c.page);
        EXPECT_EQ(m_window->GetShownSubPage(), c.subPage);
        EXPECT_EQ(m_sdk.queries, c.queries);
        const int tabShown = c.page == FormSetting::PageSetting ? FormSetting::kSettingTabId
                             : c.page == FormSetting::PageInfo  ? FormSetting::kInfoTabId
                                                                : FormSetting::kCommandTabId;
        // A refused press must leave no trace. When Command is pressed after remote mode was left,
        // the Setting tab has to be the only one both selected and pressed.
        for (int id : {FormSetting::kSettingTabId, FormSetting::kInfoTabId, FormSetting::kCommandTabId}) {
            EXPECT_EQ(Tab(id)->isSelected(), id == tabShown) << id;
            EXPECT_EQ(Tab(id)->isPressed(), id == tabShown) << id;
        }
        // The sub-tab ids follow one another in the order of the sub-pages, starting with Mode, so
        // adding the sub-page number to the first id gives the sub-tab that belongs to it.
        const int subShown = FormSetting::kModeSubTabId + c.subPage;
        for (int id : {FormSetting::kModeSubTabId, FormSetting::kWfSubTabId, FormSetting::kSyncAssistSubTabId})
            EXPECT_EQ(SubTab(id)->IsSelected(), id == subShown) << id;
    }
}

// Disables and enables the controls with Apply on and then off before. Enabling must bring Apply
// back as it was, not simply switch it on, while OK, Cancel, the tabs and the device list come
// back in both cases.
TEST_F(FrameTest, ButtonStatusKeepsApplysStateAndTheLostDevicesTabsOff)
{
    Open(Chroma::SettingsMode_Settings, {Body(0x11, "10000001", 100)});
    for (bool applyBefore : {true, false}) {
        SCOPED_TRACE(applyBefore);
        m_window->GetApplyButton()->SetEnabled(applyBefore);
        m_window->ButtonStatus(false, 0);
        EXPECT_FALSE(m_window->GetApplyButton()->IsEnabled());
        EXPECT_FALSE(m_window->GetOkButton()->IsEnabled());
        EXPECT_FALSE(m_window->GetCancelButton()->IsEnabled());
        EXPECT_FALSE(Tab(FormSetting::kInfoTabId)->IsEnabled());
        EXPECT_FALSE(m_window->GetInfoPage().GetDeviceChoice()->IsEnabled());
        EXPECT_FALSE(m_window->AreControlsEnabled());
        // A second disable finds Apply off and keeps the first state.
        m_window->ButtonStatus(false, 0);
        // A single enable undoes both disables, so the calls are not counted against each other.
        m_window->ButtonStatus(true, 0);
        EXPECT_EQ(m_window->GetApplyButton()->IsEnabled(), applyBefore);
        EXPECT_TRUE(m_window->GetOkButton()->IsEnabled());
        EXPECT_TRUE(m_window->GetCancelButton()->IsEnabled());
        EXPECT_TRUE(m_window->GetInfoPage().GetDeviceChoice()->IsEnabled());
        for (int id : {FormSetting::kSettingTabId, FormSetting::kInfoTabId, FormSetting::kCommandTabId})
            EXPECT_TRUE(Tab(id)->IsEnabled()) << id;
    }

    // With this flag set, the next disable and enable leave off the Command tab and the two
    // sub-tabs beside Mode. The Setting and Info tabs, the Mode sub-tab and OK must still come
    // back.
    m_window->deviceChangeFailed = true;
    m_window->ButtonStatus(false, 0);
    m_window->ButtonStatus(true, 0);
    EXPECT_FALSE(Tab(FormSetting::kCommandTabId)->IsEnabled());
    EXPECT_FALSE(SubTab(FormSetting::kWfSubTabId)->IsEnabled());
    EXPECT_FALSE(SubTab(FormSetting::kSyncAssistSubTabId)->IsEnabled());
    EXPECT_TRUE(Tab(FormSetting::kSettingTabId)->IsEnabled());
    EXPECT_TRUE(Tab(FormSetting::kInfoTabId)->IsEnabled());
    EXPECT_TRUE(SubTab(FormSetting::kModeSubTabId)->IsEnabled());
    EXPECT_TRUE(m_window->GetOkButton()->IsEnabled());
}

// Measures one check per delay. An answer after 100 ms comes without greying, one after 400 ms
// finds the controls greyed meanwhile, so the limit lies between the two. At 2.5 s the check has
// given up and answers false, although the wrapper would say true in the end.
TEST_F(FrameTest, TheRemoteModeCheckGreysOnlyASlowAnswerAndGivesUpAfterTwoSeconds)
{
    Open(Chroma::SettingsMode_Settings, {Body(0x11, "10000001", 100)});
    Connect();
    struct Case {
        const char* what;
        int delayMs;
        bool answer;
        bool greyed;
    };
    for (const Case& c :
         {Case{"100 ms", 100, true, false}, Case{"400 ms", 400, true, true}, Case{"2.5 s", 2500, false, true}}) {
        SCOPED_TRACE(c.what);
        m_sdk.delay = std::chrono::milliseconds(c.delayMs);
        // What the controls show while the check waits: a timer's events
        // are the only ones the check lets through.
        bool greyed = false;
        // Looks at OK every 20 ms, which gives about five looks even during the 100 ms case. The
        // tick count goes into the failure text, as no greying seen means little if the timer
        // never ran.
        wxTimer watch;
        int ticks = 0;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ++ticks;
            if (!m_window->GetOkButton()->IsEnabled())
                greyed = true;
        });
        watch.Start(20);
        long ms = 0;
        // The timer needs a running event loop to fire. The time is taken around the call alone,
        // without the start and end of the loop.
        InMainLoop([&] {
            wxStopWatch took;
            EXPECT_EQ(m_window->CheckRemoteModeWithDisable(), c.answer);
            ms = took.Time();
            watch.Stop();
        });
        EXPECT_EQ(greyed, c.greyed) << ticks << " ticks";
        EXPECT_TRUE(m_window->AreControlsEnabled()) << "enabled again after the check";
        EXPECT_TRUE(m_window->GetOkButton()->IsEnabled());
        // The upper bounds are 1600 ms for the 100 ms case and 1900 ms for the 400 ms case. The
        // slow case gets 2900 ms, which is the two-second limit and some room for a busy machine.
        EXPECT_LT(ms, c.delayMs < 2000 ? c.delayMs + 1500 : 2900);
        // In the slow case the query is still asleep when the check has returned. Its thread has
        // to end before delay is changed again or another check starts, since a check made while
        // one is running answers false.
        ASSERT_TRUE(TestSupport::WaitUntil([this] { return RunningCheckThreads() == 0; }, "the check's thread ended"));
    }
}

// Two checks in a row against a wrapper that does not answer. The first gives up but leaves its
// thread behind; the second must see that and return false within 100 ms without sending another
// query. Once the thread has ended, checks work again.
TEST_F(FrameTest, ASecondCheckWhileTheFirstHangsAnswersFalseAtOnce)
{
    Open(Chroma::SettingsMode_Settings, {Body(0x11, "10000001", 100)});
    Connect();
    // Set while no check is running, so no other thread reads the flag at this moment.
    m_sdk.hang = true;
    InMainLoop([this] {
        EXPECT_FALSE(m_window->CheckRemoteModeWithDisable()) << "no answer within the wait";
        EXPECT_EQ(RunningCheckThreads(), 1) << "the first check's thread still waits for the instrument";
        wxStopWatch took;
        EXPECT_FALSE(m_window->CheckRemoteModeWithDisable());
        EXPECT_LT(took.Time(), 100);
        EXPECT_EQ(m_sdk.queries, 1) << "no second query";
    });
    // Ends the sleeping query. The wait that follows is needed because the thread still has to
    // finish after it wakes, and a check made before that would again answer false.
    m_sdk.Release();
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return RunningCheckThreads() == 0; }, "the hanging check ended"));
    m_sdk.delay = std::chrono::milliseconds(0);
    EXPECT_TRUE(m_window->CheckRemoteModeWithDisable()) << "a new check once the thread has ended";
}

// Shows two error codes, with the box answered by the test instead of a user. Code 215, the read
// time-out, must open no box, and code 402 exactly one.
TEST_F(FrameTest, SdkErrorsShowTheirTextExceptAReadTimeOut)
{
    Open(Chroma::SettingsMode_Settings, {Body(0x11, "10000001", 100)});
    TestSupport::AnsweredBoxes boxes({4});
    m_window->ShowSdkError(215);
    EXPECT_TRUE(boxes.shown.empty());
    m_window->ShowSdkError(402);
    ASSERT_EQ(boxes.shown.size(), 1u);
    wxString text;
    // The expected text comes from the same look-up by code that the program offers, so the test
    // does not break when the wording changes.
    MX_SDK::MXSDK::GetSDKErrorMsg(402, text);
    EXPECT_EQ(boxes.shown[0].message, text);
    EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_SETTINGS"));
    EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")});
    EXPECT_TRUE(m_window->AreControlsEnabled()) << "enabled again after the box";
}

// The choices' texts come from the catalog when the window is built: the
// settings page in each language.
TEST_F(FrameTest, EveryShownChoiceShowsItsWholeTextsInEachLanguage)
{
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        // Has to exist before Open, as the window takes its texts while it is built. It lasts for
        // one pass of the loop, so each language gets its own catalog and its own window.
        const TestSupport::ProgramCatalog catalog(language);
        FormSetting* w = Open(Chroma::SettingsMode_Settings, {Body(0x11, "10000001", 100)});
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::ChoicesShowWholeTexts(w));
    }
}

TEST_F(FrameTest, Screenshots)
{
    struct Case {
        const char* name;
        Chroma::SettingsMode mode;
        int page;
    };
    for (const Case& c : {Case{"settings_frame_mode0", Chroma::SettingsMode_Settings, FormSetting::PageSetting},
                          Case{"settings_frame_mode1", Chroma::SettingsMode_DeviceSelection, FormSetting::PageInfo}}) {
        SCOPED_TRACE(c.name);
        // SetUp puts the frame at x 2000; it goes to the screen's origin before its child window
        // is opened and captured.
        m_frame->Move(wxPoint(0, 0));
        Open(c.mode, {Body(0x11, "10000001", 100), Body(0x22, "20000002", 1850)});
        ASSERT_TRUE(TestSupport::WaitUntil([this] { return m_window->IsShownOnScreen(); }, "the window on the screen"));
        // Paints pending areas at once, so that the capture does not show a half-drawn window.
        m_window->Update();
        EXPECT_EQ(m_window->GetShownPage(), c.page);
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), c.name));
    }
}

}  // namespace
