// The sync-assist run as a person makes it, every input a real click
// through XTest or a window manager's close request: the settings window
// opened with the main window's button, the sync-assist page chosen, the
// run started and held with its measure button; and the closes refused
// while it runs, which go through once it is held. Likewise the Mode page's
// emission-frequency scan started with its button on an MX-9A.
#include <algorithm>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "DisplayModel.h"
#include "DisplayRunKit.h"
#include "UserPathKit.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "settings/SyncAssistPage.h"
#include "settings/SyncAssistRun.h"
#include "support/GuiEnvironment.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSubTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("settings_sync_assist_user_path_usb_test");

using Chroma::FormSetting;
using Chroma::ModePage;
using Chroma::SyncAssistPage;
using SubWindowsKit::Tr;
using TestSupport::ModalScript;

// The sampling number the page starts with.
constexpr long kSampling = 10;

class SyncAssistUserPath : public SubWindowsKit::DisplayRunTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(OnAnMx9() ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), OnAnMx9());
        WatchDisplayAndBoxes();
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    }
    void TearDown() override
    {
        SyncAssistPage::_syncAssistFlg = false;
        DisplayRunTest::TearDown();
    }

    virtual bool OnAnMx9() const { return false; }
    FormSetting* Dialog() { return m_window->settingDialog; }
    const Chroma::SyncAssistRun& Run() { return Dialog()->GetSyncAssistPage().GetSyncAssistRun(); }

    // The sync-assist page opened, the run started with the measure button; the run's threads
    // sampled while its values come.
    void OpenAndStart(ModalScript& script)
    {
        OpenPage(script, FormSetting::kSyncAssistSubTabId, FormSetting::SubPageSyncAssist, "the sync-assist");
        script.Then([this] {
            m_measuredBefore = Measured();
            m_workers.Begin();
        });
        m_pointer.ClickOn(
            script, [this] { return Dialog()->GetSyncAssistPage().GetSyncAssistMeasureButton(); },
            "the measure button");
        for (long batches : {1, 2, 3})
            script
                .WaitFor([this, batches] { return SyncAssistPage::_syncAssistFlg && Run().MeasureCount() >= batches; },
                         "values of the run")
                .Then([this] { m_workers.Sample(); });
    }
    // The window opened with the main window's button, the page with its
    // tab.
    void OpenPage(ModalScript& script, int tabId, FormSetting::SubPage page, const std::string& what)
    {
        m_pointer.ClickOn(
            script, [this] { return m_window->settingsButton; }, "the settings button");
        script.WaitFor([this] { return Dialog() != nullptr && Dialog()->IsModal(); }, "the settings window");
        m_pointer.ClickOn(
            script, [this, tabId] { return Dialog()->GetSubTabButton(tabId); }, what + " tab");
        script.WaitFor([this, page] { return Dialog()->GetShownSubPage() == page; }, what + " page");
    }
    // The same button holds the run; the page is idle again.
    void Hold(ModalScript& script)
    {
        script.Then([this] { m_holdLabel = Dialog()->GetSyncAssistPage().GetSyncAssistMeasureButton()->GetLabel(); });
        m_pointer.ClickOn(
            script, [this] { return Dialog()->GetSyncAssistPage().GetSyncAssistMeasureButton(); }, "the hold button");
        script.WaitFor(
            [this] {
                return !SyncAssistPage::_syncAssistFlg && Run().IsFinished() && m_workers.Ended() &&
                       Dialog()->GetSyncAssistPage().GetSyncAssistMeasureButton()->GetLabel() ==
                           Tr("SETTINGS_SYNC_ASSIST_MEASURE_LABEL");
            },
            "the run held");
        script.Then([this] {
            m_batches = Run().MeasureCount();
            m_values = Run().CurrentCount();
            m_measured = Measured() - m_measuredBefore;
            m_controlsBack = Dialog()->AreControlsEnabled() && Dialog()->GetOkButton()->IsEnabled() &&
                             Dialog()->GetCancelButton()->IsEnabled() && Dialog()->IsCloseButtonEnabled();
        });
    }
    // Once the settings window's close is asked: it goes, then the main
    // window with its title bar's close. The main window's steps after its
    // settings window (a zero calibration among them) end first.
    void CloseBoth(ModalScript& script)
    {
        script.WaitFor(
            [this] {
                return Dialog() == nullptr && !m_window->isSubWindowOpen && !m_window->IsChildWindowOpen() &&
                       !wxTheApp->GetMainLoop()->IsYielding();
            },
            "the settings window closed");
        script.Then([this] { EXPECT_TRUE(UserPathKit::RequestClose(m_window)); });
        script.WaitFor([this] { return !m_watch; }, "the main window's end");
    }
    void ExpectOneHeldRun()
    {
        EXPECT_EQ(m_holdLabel, Tr("SETTINGS_SYNC_ASSIST_HOLD_LABEL"));
        EXPECT_EQ(m_workers.Samples(), 3);
        EXPECT_EQ(m_workers.Workers(), 1u) << "workers alive throughout the run";
        EXPECT_GE(m_batches, 3);
        EXPECT_EQ(m_values, std::min<long>(m_batches, 100)) << "values lost from the history";
        // A batch the hold cut short gives no value.
        EXPECT_GE(m_measured, static_cast<size_t>(m_batches * kSampling));
        EXPECT_LT(m_measured, static_cast<size_t>((m_batches + 1) * kSampling)) << "a second run measured";
        EXPECT_TRUE(m_controlsBack) << "the page's and the window's controls back";
        EXPECT_EQ(m_pointer.Failures(), 0);
    }
    size_t Measured() { return MeasurementTest::DisplayModel::MeasureTimes(*m_sim).size(); }

    UserPathKit::Pointer m_pointer;
    UserPathKit::WorkerWatch m_workers;
    size_t m_measuredBefore = 0;
    wxString m_holdLabel;
    long m_batches = -1;
    long m_values = -1;
    size_t m_measured = 0;
    bool m_controlsBack = false;
};

TEST_F(SyncAssistUserPath, StartedAndHeldWithItsMeasureButton)
{
    ModalScript script(std::chrono::seconds(45));
    OpenAndStart(script);
    Hold(script);
    script.Then([this] { Dialog()->EndModal(16); });
    script.WaitFor([this] { return Dialog() == nullptr; }, "the settings window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(45));
    ExpectOneHeldRun();
    for (const auto& b : m_boxes)
        ADD_FAILURE() << "a run started and held asks nothing, but: " << b.message;
}

TEST_F(SyncAssistUserPath, ClosesDuringTheRunAreRefusedAndGoThroughOnceItIsHeld)
{
    UserPathKit::CloseRequests settingsCloses;
    UserPathKit::CloseRequests mainCloses;
    mainCloses.Watch(m_window);
    long batchesAtRefusal = 0;
    bool closeButtonOff = false;
    bool stillRunning = false;
    bool holdUsable = false;
    ModalScript script(std::chrono::seconds(55));
    OpenAndStart(script);
    script.Then([&] {
        settingsCloses.Watch(Dialog());
        closeButtonOff = !Dialog()->IsCloseButtonEnabled();
        EXPECT_TRUE(UserPathKit::RequestClose(Dialog()));
        // Under its sub-window the main window is disabled: the toolkit
        // does not pass a window manager's request on.
        EXPECT_TRUE(UserPathKit::RequestClose(m_window));
    });
    script.WaitFor([&] { return settingsCloses.Count() == 1; }, "the settings window's close request");
    // The pointer's events come after both requests.
    m_pointer.ClickOn(
        script, [this] { return Dialog()->GetSyncAssistPage().GetSyncAssistValueText(); }, "the page's current value");
    script.Then([&] {
        EXPECT_EQ(mainCloses.Count(), 0) << "the main window took a close request under its sub-window";
        batchesAtRefusal = Run().MeasureCount();
        // The program's own close (its Quit command) asks the sub-window,
        // which refuses.
        m_window->Close(false);
    });
    script.WaitFor([&] { return Run().MeasureCount() > batchesAtRefusal + 1; }, "more values after the refusals");
    script.Then([&] {
        stillRunning = m_watch && Dialog() != nullptr && Dialog()->IsModal() && SyncAssistPage::_syncAssistFlg;
        holdUsable = Dialog()->GetSyncAssistPage().GetSyncAssistMeasureButton()->IsEnabled();
        EXPECT_EQ(settingsCloses.Count(), 2);
        EXPECT_TRUE(m_boxes.empty()) << "a refusal asked something";
    });
    Hold(script);
    // The window has no close button of its own: its title bar's.
    script.Then([&] { EXPECT_TRUE(UserPathKit::RequestClose(Dialog())); });
    CloseBoth(script);
    UserPathKit::RunScript(script, std::chrono::seconds(55));
    EXPECT_TRUE(closeButtonOff) << "the close button stayed on during the run";
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(holdUsable) << "a refused close left the hold button off";
    ExpectOneHeldRun();
    std::vector<wxString> shown;
    for (const auto& b : m_boxes)
        shown.push_back(b.message);
    // The settings window's close asks nothing, nor does the main window's
    // with its lists empty.
    EXPECT_EQ(shown, std::vector<wxString>{});
    EXPECT_TRUE(WindowGone());
}

// The Mode page's emission-frequency scan on an MX-9A (the SDK detects
// frequencies only with a probe-type instrument), started with a click on
// its button. The scan is one-shot: nothing lets the user stop it, so the
// test waits for its end.
class ScanUserPath : public SyncAssistUserPath {
protected:
    bool OnAnMx9() const override { return true; }
    void SetUp() override
    {
        SyncAssistUserPath::SetUp();
        if (HasFatalFailure())
            return;
        // Internal sync at 59.94 Hz, a 60 Hz light, a zero calibration due;
        // the detection slow enough for close requests to come during it.
        ASSERT_EQ(m_wrapper->setSyncMode(4, 59.94), 0) << m_sim->Log().Dump();
        m_sim->Update([](mxsim::Instrument& in) {
            in.probes.front().light.modulation = mxsim::Modulation::Sine(60.0, 0.1);
            in.probes.front().settings["detect.okCode"] = "0";
            in.probes.front().settings["zeroCal"] = "0";
        });
        m_sim->InjectFor("MLS", mxsim::Fault::Delay(2500), 1);
        ClearLog();
    }
};

TEST_F(ScanUserPath, StartedWithItsButtonRefusesClosesUntilItHasEnded)
{
    UserPathKit::CloseRequests settingsCloses;
    UserPathKit::CloseRequests mainCloses;
    mainCloses.Watch(m_window);
    wxString fieldBefore;
    std::vector<bool> scanningAtRequests;
    bool offDuringScan = false;
    bool stillOpen = false;
    wxString fieldAfter;
    bool controlsBack = false;
    bool unitWhite = false;
    ModalScript script(std::chrono::seconds(45));
    OpenPage(script, FormSetting::kModeSubTabId, FormSetting::SubPageMode, "the Mode");
    script.Then([&] {
        settingsCloses.Watch(Dialog());
        // Bound last, so called before the window's own handler: whether the
        // scan ran at each request; the threads at the title bar's, which
        // comes while the detection waits for the instrument.
        Dialog()->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
            scanningAtRequests.push_back(Dialog()->GetModePage().IsScanRunning());
            if (scanningAtRequests.size() == 2)
                m_workers.Sample();
            event.Skip();
        });
        fieldBefore = Dialog()->GetModePage().GetModeControls().syncInt->GetValue();
        m_workers.Begin();
    });
    m_pointer.ClickOn(
        script, [this] { return Dialog()->GetModePage().GetModeControls().scan; }, "the scan button");
    script.WaitFor([this] { return Dialog()->GetModePage().IsScanRunning(); }, "the detection under way");
    script.Then([&] {
        m_workers.Sample();
        offDuringScan = !Dialog()->IsCloseButtonEnabled() && !Dialog()->AreControlsEnabled() &&
                        !Dialog()->GetOkButton()->IsEnabled() && !Dialog()->GetCancelButton()->IsEnabled();
        EXPECT_TRUE(UserPathKit::RequestClose(m_window));
        EXPECT_TRUE(UserPathKit::RequestClose(Dialog()));
        // The program's own close (its Quit command) asks the sub-window,
        // which refuses; the main window's request from the title bar is
        // not passed on under its sub-window.
        m_window->Close(false);
        stillOpen = Dialog() != nullptr && Dialog()->IsModal();
    });
    script.WaitFor([&] { return settingsCloses.Count() == 2; }, "the settings window's close request");
    script.Then([&] { stillOpen = stillOpen && Dialog() != nullptr && Dialog()->IsModal(); });
    script.WaitFor(
        [this] {
            return !Dialog()->GetModePage().IsScanRunning() && m_workers.Ended() && Dialog()->AreControlsEnabled() &&
                   !wxTheApp->GetMainLoop()->IsYielding();
        },
        "the scan's end");
    script.Then([&] {
        const ModePage::ModeControls mode = Dialog()->GetModePage().GetModeControls();
        fieldAfter = mode.syncInt->GetValue();
        controlsBack = Dialog()->GetOkButton()->IsEnabled() && Dialog()->GetCancelButton()->IsEnabled() &&
                       Dialog()->IsCloseButtonEnabled() && mode.scan->IsEnabled();
        unitWhite = mode.syncIntUnit->GetForegroundColour() == Chroma::CustomColor::White;
        EXPECT_TRUE(UserPathKit::RequestClose(Dialog()));
    });
    CloseBoth(script);
    UserPathKit::RunScript(script, std::chrono::seconds(45));
    EXPECT_EQ(fieldBefore, "59.94");
    EXPECT_TRUE(offDuringScan) << "the window's controls or its close button on during the scan";
    // The program's own close, the title bar's during the scan; the title
    // bar's after it.
    ASSERT_GE(scanningAtRequests.size(), 3u);
    EXPECT_TRUE(scanningAtRequests[0] && scanningAtRequests[1]);
    EXPECT_FALSE(scanningAtRequests.back());
    EXPECT_TRUE(stillOpen) << "a close request during the scan went through";
    EXPECT_EQ(mainCloses.Count(), 2) << "the main window took a close request under its sub-window";
    EXPECT_EQ(CommandsStarting("MLS").size(), 1u) << m_sim->Log().Dump();
    EXPECT_EQ(CommandsStarting("ZRC").size(), 1u) << "the zero calibration due";
    EXPECT_EQ(m_workers.Samples(), 2);
    EXPECT_EQ(m_workers.Workers(), 1u) << "the detection's thread";
    EXPECT_EQ(fieldAfter, "60.00") << "the found frequency";
    EXPECT_TRUE(controlsBack) << "the window's controls back after the scan";
    EXPECT_TRUE(unitWhite);
    EXPECT_EQ(m_pointer.Failures(), 0);
    std::vector<wxString> shown;
    for (const auto& b : m_boxes)
        shown.push_back(b.message);
    EXPECT_EQ(shown, std::vector<wxString>{Tr("MSG_SETTINGS_START_SCAN")});
    EXPECT_TRUE(WindowGone());
}

}  // namespace
