// The settings window's sync-assist page on the simulated MX-7 body through
// the real wrapper (with a seam for the measurement results the simulator
// cannot give): the parameter table, a run and its hold, a run whose batch
// met a 401 or an error, an invalid frequency typed during a run, the
// questions of entering and leaving the page, the history dipping at the
// light's frequency; and the Mode page's emission-frequency scan on a
// simulated MX-9A.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include "../../mainwindow/zerocal/ZeroCalKit.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mxsim/engine.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "settings/SyncAssistPage.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormColorWnd.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Exercises the sync-assist page and the frequency scan through the real settings window and SDK
// wrapper, with a simulated instrument whose light can be modulated. One toggle starts a run on a
// worker and the next holds it; tests wait inside the main loop for batches or labels and read the
// run's history after the hold. Questions and messages are answered from a list prepared before
// the action, and the boxes shown are then compared with it. The sync-assist flag and the
// internal-sync frequency are static and shared by the windows, so tests that change the frequency
// save it first and put it back.
auto* const kGui = TestSupport::InstallGuiEnvironment("settings_sync_assist_usb_test");

using Chroma::FormSetting;
using Chroma::ModePage;
using Chroma::SyncAssistPage;
using ZeroCalKit::RunInMainLoop;

// The real wrapper; measurement number failAt (from 0) answers failCode.
class MeasureSeam : public MX_SDK::MXSDK {
public:
    int Measure(MX_SDK::ColorMeasureData& data, long& ms) override
    {
        // The counter rises for a failing call too, but that call returns before reaching the
        // instrument. With failAt 3, calls 0 to 2 are real measurements and the fourth returns
        // failCode.
        const int n = calls++;
        if (n == failAt)
            return failCode;
        return MX_SDK::MXSDK::Measure(data, ms);
    }
    // Atomic because the run's worker measures while the test thread sets and reads these fields.
    std::atomic<int> calls{0};
    // Call numbers start at 0, so -1 matches none and switches the failure off.
    std::atomic<int> failAt{-1};
    std::atomic<int> failCode{0};
};

class SyncAssist : public ZeroCalKit::UsbWindowTest {
protected:
    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<MeasureSeam>(); }
    // The settings window goes first, while the wrapper and main window it points to still exist.
    // The main tab is put back to colour because some tests switch it to FMA, and this must happen
    // while m_window is still valid.
    void TearDown() override
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
        m_window->selectedTab = Chroma::MainTabColor;
        ZeroCalKit::UsbWindowTest::TearDown();
    }
    // The cast is valid because MakeWrapper above creates a MeasureSeam; a derived fixture that
    // overrides MakeWrapper has to return one as well.
    MeasureSeam& Seam() { return static_cast<MeasureSeam&>(*m_wrapper); }
    // Opens and shows a window without loading settings from the instrument; tests that need
    // loaded values set the fields themselves or call OnLoadSetting. The caller closes it before
    // opening another, since just the latest is remembered for TearDown.
    FormSetting* Open()
    {
        m_settings = new FormSetting(m_wrapper.get(), m_window, m_window->DeviceDataList, m_window->ProbeDataList,
                                     m_deviceId, m_probeNo, m_probeSerial, Chroma::SettingsMode_Settings);
        m_settings->Move(wxPoint(200, 20));
        m_settings->Show();
        // Nothing waits for Apply, as after the load that precedes showing
        // the window.
        m_settings->GetApplyButton()->SetEnabled(false);
        return m_settings;
    }
    void SetParameters(const wxString& frequency, const wxString& sampling)
    {
        // Written into the text field rather than through the spin's value, so that text such as
        // an empty string or "0.49" arrives as typed. ChangeValue sends no text event; the page
        // takes the entry in when it validates.
        m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue(frequency);
        m_settings->GetSyncAssistPage().GetSyncAssistSamplingText()->SetValue(sampling);
    }
    // Starts a run when none is active and holds the active one otherwise, so calls come in pairs
    // unless the run ends by itself.
    void Toggle()
    {
        RunInMainLoop([&] { m_settings->GetSyncAssistPage().SyncAssistMeasure(); });
    }
    wxString ButtonLabel() const { return m_settings->GetSyncAssistPage().GetSyncAssistMeasureButton()->GetLabel(); }
    // Sends the mouse press that a user's click would begin with, from inside the main loop, so
    // that a question raised by the page change can be shown and answered before this returns.
    void SubTab(int id)
    {
        RunInMainLoop([&] { WindowKit::Send(m_settings->GetSubTabButton(id), wxEVT_LEFT_DOWN); });
    }
    void Tab(int id)
    {
        RunInMainLoop([&] { WindowKit::Send(m_settings->GetTabButton(id), wxEVT_LEFT_DOWN); });
    }
    // The display probe's light.
    void SetLight(const mxsim::Modulation& light)
    {
        // Changes the light in front of the first probe alone; a window that is already open
        // measures the new light from then on.
        m_sim->Update([&](mxsim::Instrument& in) { in.probes.front().light.modulation = light; });
    }
    // Closes the window between the cases of a loop. Pending events are processed here so that the
    // deletion does not run into the next case's window.
    void CloseSettings()
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
    }

    FormSetting* m_settings = nullptr;
    long long m_deviceId = -1;
    int m_probeNo = 1;
    wxString m_probeSerial;
};

TEST_F(SyncAssist, TheParametersAreCheckedWithTheirRangesInTheMessages)
{
    Open();
    // The expected messages carry the limits as text with two decimals, so a changed limit or
    // number format shows up as a different message.
    const wxString freqRange =
        Chroma::CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_FREQ_INVALID_RANGE", "0.50 - 240.00");
    const wxString flickerRange =
        Chroma::CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_FREQ_INVALID_RANGE", "0.50 - 130.00");
    const wxString samplingRange =
        Chroma::CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_SAMPLING_NO_INVALID_RANGE", "2 - 50");
    struct Case {
        const char* frequency;
        const char* sampling;
        bool fmaFlicker;
        wxString message;  // empty: accepted
    };
    // Both ends of a range are accepted: 0.5 and 240 Hz pass while 0.49 and 240.01 fail, and 2 and
    // 50 samples pass while 1 and 51 fail. The value 130.01 is refused with the flicker circuit on
    // the FMA tab but accepted without it. Text that is no number gets its own message instead of
    // the range.
    const std::vector<Case> cases = {
        {"0.5", "10", false, ""},
        {"240", "2", false, ""},
        {"240", "50", false, ""},
        {"0.49", "10", false, freqRange},
        {"240.01", "10", false, freqRange},
        {"130", "10", true, ""},
        {"130.01", "10", true, flickerRange},
        {"130.01", "10", false, ""},
        {"", "10", false, wxGetTranslation("MSG_ERR_SETTINGS_INT_FREQ_INVALID_NUMBER")},
        {"60", "1", false, samplingRange},
        {"60", "51", false, samplingRange},
        {"60", "ab", false, wxGetTranslation("MSG_ERR_SETTINGS_INT_SAMPLING_NO_INVALID_NUMBER")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.sampling << (c.fmaFlicker ? ", FMA" : ""));
        // Tab and circuit are switched together here; the mixed combinations are covered by the
        // spin test below.
        m_window->selectedTab = c.fmaFlicker ? Chroma::MainTabFMA : Chroma::MainTabColor;
        m_settings->flickerCircuitChosen = c.fmaFlicker;
        SetParameters(c.frequency, c.sampling);
        // The answer is prepared for accepted values as well, so an unexpected box is recorded and
        // fails the check instead of waiting for a user.
        TestSupport::AnsweredBoxes boxes({4});
        bool valid = false;
        RunInMainLoop([&] { valid = m_settings->GetSyncAssistPage().ValidateSyncAssistParams(); });
        EXPECT_EQ(valid, c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, c.message);
        }
        EXPECT_TRUE(m_settings->AreControlsEnabled()) << "controls left off after the message";
    }
}

TEST_F(SyncAssist, TheSpinsArrowsStopAt130OnlyOnTheFmaTabWithTheFlickerCircuit)
{
    Open();
    struct Case {
        Chroma::MainTab tab;
        bool flicker;
        double top;
    };
    // The lower limit needs both conditions: the FMA tab without the flicker circuit, and the
    // flicker circuit on another tab, both keep 240.
    for (const Case& c : {Case{Chroma::MainTabFMA, true, 130.0}, Case{Chroma::MainTabFMA, false, 240.0},
                          Case{Chroma::MainTabColor, true, 240.0}}) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.flicker ? ", flicker" : ""));
        m_window->selectedTab = c.tab;
        m_settings->flickerCircuitChosen = c.flicker;
        // The range is worked out when this is called, so it has to follow the change of tab and
        // circuit.
        m_settings->GetSyncAssistPage().UpdateSyncAssistFreqRange();
        wxCustomSpinCtrlDouble* spin = m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin();
        // Starts 0.01 below the limit, at 129.99 or 239.99, and presses up twice, so that a spin
        // without the limit would step past it.
        spin->SetValue(c.top - 0.01);
        spin->HandleSpinUpEvent();
        spin->HandleSpinUpEvent();
        EXPECT_NEAR(spin->GetValue(), c.top, 1e-9);
    }
}

TEST_F(SyncAssist, ARunShowsOneValuePerBatchAndTheHoldWaitsForTheWorker)
{
    Open();
    SetParameters("60", "3");
    // No answers are prepared, since a run without errors must not show a box; this is checked at
    // the end.
    TestSupport::AnsweredBoxes boxes;
    ClearLog();
    Toggle();
    ASSERT_TRUE(SyncAssistPage::_syncAssistFlg) << m_sim->Log().Dump();
    EXPECT_EQ(ButtonLabel(), wxGetTranslation("SETTINGS_SYNC_ASSIST_HOLD_LABEL"));
    EXPECT_FALSE(m_settings->GetOkButton()->IsEnabled()) << "the other controls stay usable during a run";
    EXPECT_FALSE(m_settings->AreControlsEnabled());
    EXPECT_TRUE(m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin()->IsEnabled());
    EXPECT_FALSE(m_settings->GetSyncAssistPage().GetSyncAssistSamplingText()->IsEnabled());
    // The batch count and the label are waited for separately, because a batch counted by the
    // worker need not have reached the screen yet.
    RunInMainLoop([&] {
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return m_settings->GetSyncAssistPage().GetSyncAssistRun().MeasureCount() >= 3; }, "three batches"));
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return m_settings->GetSyncAssistPage().GetSyncAssistValueText()->GetLabel() != "----"; },
            "the current value shown"));
    });
    // The hold returns after the worker has finished, so the count, history and label read below
    // no longer change.
    Toggle();
    EXPECT_FALSE(SyncAssistPage::_syncAssistFlg);
    EXPECT_TRUE(m_settings->GetSyncAssistPage().GetSyncAssistRun().IsFinished());
    EXPECT_EQ(ButtonLabel(), wxGetTranslation("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"));
    EXPECT_TRUE(m_settings->AreControlsEnabled());
    EXPECT_TRUE(m_settings->GetCancelButton()->IsEnabled());
    const long batches = m_settings->GetSyncAssistPage().GetSyncAssistRun().MeasureCount();
    const std::vector<double> history = m_settings->GetSyncAssistPage().GetSyncAssistRun().History();
    ASSERT_EQ(history.size(), 100u);
    // The history has a fixed size of 100 and the current count stops there: 3 batches give 3, 250
    // would give 100. After 3 batches, entries 3 to 99 must still be 0.
    EXPECT_EQ(m_settings->GetSyncAssistPage().GetSyncAssistRun().CurrentCount(), std::min<long>(batches, 100));
    for (size_t i = static_cast<size_t>(std::min<long>(batches, 100)); i < history.size(); ++i)
        EXPECT_EQ(history[i], 0.0) << "entry " << i << " not yet measured";
    // The last refresh shows the last batch.
    EXPECT_EQ(
        m_settings->GetSyncAssistPage().GetSyncAssistValueText()->GetLabel(),
        Chroma::Formatter::GetSyncAssistDisplayDouble(m_settings->GetSyncAssistPage().GetSyncAssistRun().Latest()));
    // Internal sync at the trial frequency went to the instrument.
    bool intSent = false;
    // Looks for one sync command anywhere in the log, since the measuring commands around it
    // depend on how many batches ran.
    for (const std::string& c : Commands())
        intSent = intSent || c.rfind("SCS", 0) == 0;
    EXPECT_TRUE(intSent) << m_sim->Log().Dump();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SyncAssist, ABatchCutShortEndsTheRunAndAnErrorIsShown)
{
    struct Case {
        const char* what;
        int code;
        bool message;
    };
    for (const Case& c : {Case{"a 401", 401, false}, Case{"another error", 510, true}}) {
        SCOPED_TRACE(c.what);
        Open();
        SetParameters("60", "2");
        // Both cases share one wrapper, so its call counter starts again for each; this must be
        // done before the run starts its worker.
        Seam().calls = 0;
        // With 2 samples per batch, calls 0 and 1 fill the first batch, call 2 succeeds and call 3
        // fails inside the second. That leaves 1 complete batch and 4 calls, the figures expected
        // below.
        Seam().failAt = 3;
        Seam().failCode = c.code;
        TestSupport::AnsweredBoxes boxes({4});
        // Under load the run may have ended by the time the start returns.
        Toggle();
        RunInMainLoop([&] {
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return !SyncAssistPage::_syncAssistFlg; }, "the run held"));
            if (c.message) {
                // The run's flag can drop before the box has appeared, so the message is waited
                // for on its own.
                EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the error shown"));
            }
            // Gives a box that was queued but not wanted, as in the 401 case, the chance to appear
            // before the boxes are counted.
            TestSupport::ProcessPendingEvents();
        });
        EXPECT_EQ(ButtonLabel(), wxGetTranslation("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"));
        EXPECT_EQ(m_settings->GetSyncAssistPage().GetSyncAssistRun().MeasureCount(), 1);
        EXPECT_EQ(Seam().calls, 4) << "measured on after the short batch";
        EXPECT_TRUE(m_settings->AreControlsEnabled());
        EXPECT_TRUE(m_settings->GetCancelButton()->IsEnabled());
        if (c.message) {
            wxString text;
            MX_SDK::MXSDK::GetSDKErrorMsg(c.code, text);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, text);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        // Switched off before the window closes, so that the next case begins with a wrapper that
        // measures normally.
        Seam().failAt = -1;
        m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
    }
}

TEST_F(SyncAssist, AnInvalidFrequencyDuringARunIsPutBack)
{
    Open();
    SetParameters("60", "2");
    TestSupport::AnsweredBoxes boxes({4});
    Toggle();
    ASSERT_TRUE(SyncAssistPage::_syncAssistFlg);
    // Above the upper limit of 240, so the check during the run must refuse it. The last accepted
    // value, 60, has to return both to the spin and to the run that is still measuring.
    m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue("300");
    bool valid = true;
    RunInMainLoop([&] { valid = m_settings->GetSyncAssistPage().ValidateSyncAssistParamsOnMeasure(); });
    EXPECT_FALSE(valid);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NEAR(m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetValue(), 60.0, 1e-9);
    EXPECT_NEAR(m_settings->GetSyncAssistPage().GetSyncAssistRun().Frequency(), 60.0, 1e-9);
    EXPECT_TRUE(m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin()->IsEnabled())
        << "the spin left off after the message";
    // A valid value on the same path is passed on to the running worker without a restart, which
    // shows that the refusal above did not block later changes.
    m_settings->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue("59.94");
    RunInMainLoop([&] { valid = m_settings->GetSyncAssistPage().ValidateSyncAssistParamsOnMeasure(); });
    EXPECT_TRUE(valid);
    EXPECT_NEAR(m_settings->GetSyncAssistPage().GetSyncAssistRun().Frequency(), 59.94, 1e-9);
    Toggle();
    EXPECT_FALSE(SyncAssistPage::_syncAssistFlg);
}

TEST_F(SyncAssist, ThePageSetsItsModesOnTheWireAndLeavingPutsThemBack)
{
    // The frequency is static and would carry over into other tests, so it is saved here and
    // written back before the results are compared.
    const double known = ModePage::_curSyncModeInt;
    // Set before the page is entered, because entering fills the spin from it and sends it: 59.94
    // must appear in both the spin and the first command.
    ModePage::_curSyncModeInt = 59.94;
    FormSetting* w = Open();
    // As a load leaves them: NTSC, averaging 5, display mode 1, colour and
    // flicker.
    w->loadedStateRead = true;
    w->loadedSyncMode = 0;
    w->loadedSyncValue = 0.0;
    w->loadedAveragingTimes = 5;
    w->GetSyncAssistPage().displayMode = 1;
    w->GetSyncAssistPage().colorFlickerMeas = 0;
    auto sent = [&] {
        std::vector<std::string> found;
        // Log entries beginning with "Require" are left out; the rest keep their order, so the
        // sequences can be compared exactly.
        for (const std::string& c : Commands())
            if (c.rfind("Require", 0) != 0)
                found.push_back(c);
        return found;
    };
    ClearLog();
    RunInMainLoop([&] { WindowKit::Send(w->GetSubTabButton(FormSetting::kSyncAssistSubTabId), wxEVT_LEFT_DOWN); });
    ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
    EXPECT_NEAR(w->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetValue(), 59.94, 1e-9);
    // Copied before the log is cleared, since leaving the page is recorded in the same log.
    const std::vector<std::string> entering = sent();
    ClearLog();
    RunInMainLoop([&] { WindowKit::Send(w->GetSubTabButton(FormSetting::kModeSubTabId), wxEVT_LEFT_DOWN); });
    ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageMode);
    const std::vector<std::string> leaving = sent();
    ModePage::_curSyncModeInt = known;
    // Entering sets internal sync at the trial frequency and averaging 1, followed by the page's
    // display and measuring modes. Leaving sends back what was loaded: averaging 5 becomes
    // "MTS,5,5" and display mode 1 becomes "MDS,1".
    EXPECT_EQ(entering, (std::vector<std::string>{"SCS,0,4,59.94", "MTS,1,1", "MDS,0", "FMS,0", "MMS,1"}))
        << m_sim->Log().Dump();
    EXPECT_EQ(leaving, (std::vector<std::string>{"SCS,0,0,4.00", "MTS,5,5", "MDS,1", "FMS,0"})) << m_sim->Log().Dump();
}

TEST_F(SyncAssist, LeavingThePageOffersTheFrequencyUnlessTheIntFieldHoldsIt)
{
    const wxString question = wxGetTranslation("MSG_SETTINGS_SYNC_ASSIST_CONF_APPLY");
    struct Case {
        const char* what;
        bool intChosen;     // else NTSC
        const char* field;  // the Mode page's internal-sync field
        double spin;        // set on the page; 0: left as entered
        bool run;           // a run started and held on the page
        int leaveTo;
        // One entry for each box expected; 4 accepts the question and 16 declines it. An empty
        // list means that leaving must not ask.
        std::vector<int> answers;
        bool taken;
    };
    const double known = ModePage::_curSyncModeInt;
    // The last two cases both run at the frequency in the field, 60.00. With INT chosen there is
    // nothing to offer, but under NTSC the field is not in use, so the question comes although the
    // numbers agree.
    const std::vector<Case> cases = {
        {"nothing changed", false, "59.94", 0.0, false, FormSetting::kModeSubTabId, {}, false},
        {"a new frequency, declined", false, "59.94", 61.5, false, FormSetting::kModeSubTabId, {16}, false},
        {"a new frequency, taken", false, "59.94", 61.5, false, FormSetting::kModeSubTabId, {4}, true},
        {"a new frequency, to the Info tab", false, "59.94", 61.5, false, FormSetting::kInfoTabId, {4}, true},
        {"a run at the INT field's frequency", true, "60.00", 0.0, true, FormSetting::kWfSubTabId, {}, false},
        {"a run under NTSC", false, "60.00", 0.0, true, FormSetting::kModeSubTabId, {16}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormSetting* w = Open();
        ModePage::ModeControls mode = w->GetModePage().GetModeControls();
        (c.intChosen ? mode.intSync : mode.ntsc)->SetValue(true);
        mode.syncInt->ChangeValue(c.field);
        // Choosing a sync mode may have switched Apply on, and entering the page with settings
        // waiting would raise a different question.
        w->GetApplyButton()->SetEnabled(false);
        SubTab(FormSetting::kSyncAssistSubTabId);
        ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
        EXPECT_NEAR(w->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetValue(), std::stod(c.field), 1e-9)
            << "the field taken over";
        if (c.spin > 0.0)
            w->GetSyncAssistPage().GetSyncAssistFreqSpin()->SetValue(c.spin);
        // A run started and held at once is enough for leaving to consider its frequency, even
        // though the spin still holds the field's value.
        if (c.run) {
            SetParameters(c.field, "2");
            Toggle();
            ASSERT_TRUE(SyncAssistPage::_syncAssistFlg);
            Toggle();
            ASSERT_FALSE(SyncAssistPage::_syncAssistFlg);
        }
        // Created after the page was entered and the run held, so the boxes counted are those
        // raised by leaving.
        TestSupport::AnsweredBoxes boxes(c.answers);
        // The Info page belongs to the top tabs while the other targets are sub tabs, so the click
        // goes to a different set of buttons.
        if (c.leaveTo == FormSetting::kInfoTabId)
            Tab(c.leaveTo);
        else
            SubTab(c.leaveTo);
        // Either a new sub page or a new top page counts as leaving. Both are looked at because
        // the sync-assist sub page stays selected underneath while the Info tab is shown.
        EXPECT_NE(
            w->GetShownSubPage() == FormSetting::SubPageSyncAssist && w->GetShownPage() == FormSetting::PageSetting,
            true)
            << "the page left";
        ASSERT_EQ(boxes.shown.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(boxes.shown[0].message, question);
        }
        // The field receives two decimals, so 61.5 is expected as "61.50".
        const wxString taken = Chroma::CLocalePrintf("%0.2f", c.spin);
        // Taking the frequency also switches from NTSC to INT and enables Apply, because the
        // instrument has not been sent the choice yet. Declining leaves the mode, the field and
        // Apply as they were.
        if (c.taken) {
            EXPECT_TRUE(mode.intSync->GetValue());
            EXPECT_FALSE(mode.ntsc->GetValue());
            EXPECT_EQ(mode.syncInt->GetValue(), taken);
            EXPECT_NEAR(ModePage::_curSyncModeInt, c.spin, 1e-9);
            EXPECT_TRUE(w->GetApplyButton()->IsEnabled()) << "the next apply sends it";
        } else {
            EXPECT_EQ(mode.intSync->GetValue(), c.intChosen);
            EXPECT_EQ(mode.syncInt->GetValue(), c.field);
            EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
        }
        EXPECT_TRUE(w->AreControlsEnabled());
        CloseSettings();
    }
    // Written back after the last case, since the accepted cases leave 61.5 in the static value.
    ModePage::_curSyncModeInt = known;
}

TEST_F(SyncAssist, EnteringThePageWithSettingsWaitingForApplyAsksFirst)
{
    const wxString question = wxGetTranslation("MSG_SETTINGS_CURRENT_SETTING_CHANGED");
    FormSetting* w = Open();
    w->GetModePage().GetModeControls().syncInt->ChangeValue("59.94");
    {
        // Declined: the Mode page stays, nothing is applied.
        w->GetApplyButton()->SetEnabled(true);
        TestSupport::AnsweredBoxes boxes({16});
        SubTab(FormSetting::kSyncAssistSubTabId);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, question);
        EXPECT_EQ(w->GetShownSubPage(), FormSetting::SubPageMode);
        EXPECT_TRUE(w->GetApplyButton()->IsEnabled());
    }
    {
        // Nothing waiting: no question.
        w->GetApplyButton()->SetEnabled(false);
        TestSupport::AnsweredBoxes none;
        SubTab(FormSetting::kSyncAssistSubTabId);
        EXPECT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
    }
    {
        // To the Info tab and back with a setting changed meanwhile:
        // declining keeps the Info tab.
        TestSupport::AnsweredBoxes boxes({16});
        // Leaving for the Info tab asks nothing because the spin still has the field's frequency,
        // so the single answer is left for the way back.
        Tab(FormSetting::kInfoTabId);
        ASSERT_EQ(w->GetShownPage(), FormSetting::PageInfo);
        // Switched on while the Info page is shown; the return leads to the sync-assist page, so
        // it has to ask just as entering from the Mode page does.
        w->GetApplyButton()->SetEnabled(true);
        Tab(FormSetting::kSettingTabId);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, question);
        EXPECT_EQ(w->GetShownPage(), FormSetting::PageInfo);
        // The tab buttons must agree with the page that stayed, although the Setting tab was the
        // one pressed.
        EXPECT_TRUE(w->GetTabButton(FormSetting::kInfoTabId)->isSelected());
    }
    {
        TestSupport::AnsweredBoxes none;
        // With nothing waiting, the same click goes through without a box and shows the sub page
        // that was open before.
        w->GetApplyButton()->SetEnabled(false);
        Tab(FormSetting::kSettingTabId);
        EXPECT_EQ(w->GetShownPage(), FormSetting::PageSetting);
        EXPECT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
    }
}
TEST_F(SyncAssist, TheHistoryDipsAtTheLightsFrequency)
{
    // Kept alive for the whole test, so that the screenshot below shows English texts.
    const TestSupport::EnglishCatalog english;
    SetLight(mxsim::Modulation::Sine(60.0, 0.1));
    FormSetting* w = Open();
    RunInMainLoop([&] {
        WindowKit::Send(w->GetSubTabButton(FormSetting::kSyncAssistSubTabId), wxEVT_LEFT_DOWN);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
    });
    ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
    // Starts 4 Hz below the light's 60 Hz; the last stretch, at 64 Hz, lies as far above it, so
    // the dip is compared with both sides.
    SetParameters("56", "4");
    TestSupport::AnsweredBoxes boxes;
    Toggle();
    ASSERT_TRUE(SyncAssistPage::_syncAssistFlg);
    // Batches at 56 Hz, at the light's 60 Hz, at 64 Hz; each change is
    // taken before the next batch.
    std::vector<long> changedAt;
    for (const char* hz : {"60", "64"}) {
        RunInMainLoop([&] {
            // The target is relative to the batches already counted, so each stretch gets at least
            // eight more however fast the instrument answers.
            const long until = w->GetSyncAssistPage().GetSyncAssistRun().MeasureCount() + 8;
            EXPECT_TRUE(TestSupport::WaitUntil(
                [&] { return w->GetSyncAssistPage().GetSyncAssistRun().MeasureCount() >= until; }, "eight batches"));
            w->GetSyncAssistPage().GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue(hz);
            EXPECT_TRUE(w->GetSyncAssistPage().ValidateSyncAssistParamsOnMeasure());
            // The count at this moment is the index of the first batch that can contain the new
            // frequency, which makes it the border between two stretches in the history.
            changedAt.push_back(w->GetSyncAssistPage().GetSyncAssistRun().MeasureCount());
        });
    }
    RunInMainLoop([&] {
        const long until = w->GetSyncAssistPage().GetSyncAssistRun().MeasureCount() + 8;
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return w->GetSyncAssistPage().GetSyncAssistRun().MeasureCount() >= until; }, "eight batches"));
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return w->GetSyncAssistPage().GetSyncAssistValueText()->GetLabel() != "----"; },
            "the current value"));
        // Update() repaints outstanding areas at once, so the captured picture matches the state
        // just waited for.
        w->Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_sync_assist_run"));
    });
    Toggle();
    ASSERT_FALSE(SyncAssistPage::_syncAssistFlg);
    const std::vector<double> history = w->GetSyncAssistPage().GetSyncAssistRun().History();
    const long filled = w->GetSyncAssistPage().GetSyncAssistRun().CurrentCount();
    // While both counts agree, no batch has been dropped from the 100 entries, so entry i is batch
    // i and the recorded borders fit the history.
    ASSERT_EQ(filled, w->GetSyncAssistPage().GetSyncAssistRun().MeasureCount()) << "fewer than 100 batches";
    // Averages of the batches well inside each stretch (the batch under way
    // at a change may hold both frequencies).
    auto mean = [&](long from, long to) {
        // Averages the entries from the first index up to but not including the second, which must
        // be larger because the sum is divided by the difference. Stretches of eight or more
        // batches leave at least six after two are skipped.
        double sum = 0.0;
        for (long i = from; i < to; ++i)
            sum += history[static_cast<size_t>(i)];
        return sum / static_cast<double>(to - from);
    };
    const double before = mean(0, changedAt[0]);
    // Two batches are skipped after each change. With changes at 8 and 17 and 26 batches in all,
    // the averages cover 0 to 7, 10 to 16 and 19 to 25.
    const double at = mean(changedAt[0] + 2, changedAt[1]);
    const double after = mean(changedAt[1] + 2, filled);
    EXPECT_GT(before, 0.2) << "56 Hz against a 60 Hz light";
    EXPECT_GT(after, 0.2) << "64 Hz against a 60 Hz light";
    // The limit follows the weaker side: with averages of 0.3 and 0.5 beside it, the value at 60
    // Hz has to stay below 0.03.
    EXPECT_LT(at, 0.1 * std::min(before, after)) << "the dip at 60 Hz";
}

// The settings window of an MX-9A: the SDK detects frequencies only with a
// probe-type instrument.
class Scan : public SyncAssist {
protected:
    mxsim::Instrument MakeInstrument() override { return mxsim::Instrument::Mx9A("20000002"); }
    // A window whose Mode page chose internal sync at 59.94 Hz, as a load
    // leaves it.
    FormSetting* OpenLoaded()
    {
        // The mode is set on the instrument first and the window then loads it, so the controls
        // are filled by the real load. EXPECT is used because the ASSERT macros cannot be used in
        // a function that returns a value.
        EXPECT_EQ(m_wrapper->setSyncMode(4, 59.94), 0) << m_sim->Log().Dump();
        FormSetting* w = Open();
        bool loaded = false;
        RunInMainLoop([&] { loaded = w->OnLoadSetting(); });
        EXPECT_TRUE(loaded) << m_sim->Log().Dump();
        return w;
    }
    // The scan's question and messages appear while this runs, so the answers must be prepared
    // before the call.
    void ClickScan(FormSetting* w)
    {
        RunInMainLoop([&] { WindowKit::Click(w->GetModePage().GetModeControls().scan); });
    }
};

TEST_F(Scan, TheFoundFrequencyGoesIntoTheIntField)
{
    ASSERT_TRUE(Settings::IsSyncAssistScanSupported);
    const wxString noPeriodicity = wxGetTranslation("MSG_SETTINGS_SCAN_ERR_NO_PERIODICITY");
    struct Case {
        const char* what;
        mxsim::Modulation light;
        const char* okCode;  // of the detection
        bool zeroCalDue;
        bool zeroCalFails;
        // The first answer is for the start question; a second 4 closes the message that follows a
        // failed scan or calibration. The number of answers is also the number of boxes expected.
        std::vector<int> answers;  // the question first
        bool detected;             // "MLS" sent
        wxString message;          // after the question; empty: none or the zero calibration's
        const char* field;
        bool applyOn;
    };
    // A usable result goes into the field: 60 Hz replaces 59.94 and enables Apply, while 59.94
    // found again changes nothing. Light without periodicity gives 20.00 together with a message,
    // and 300 Hz is out of range and keeps the old value. When the calibration fails, or the
    // question is declined, no detection is sent.
    const std::vector<Case> cases = {
        {"declined", mxsim::Modulation::Sine(60.0, 0.1), "0", false, false, {16}, false, "", "59.94", false},
        {"zero calibration fails",
         mxsim::Modulation::Sine(60.0, 0.1),
         "0",
         true,
         true,
         {4, 4},
         false,
         "",
         "59.94",
         false},
        {"zero calibration first", mxsim::Modulation::Sine(60.0, 0.1), "0", true, false, {4}, true, "", "60.00", true},
        {"out of range (445)",
         mxsim::Modulation::Pwm(300.0, 0.5),
         "0",
         false,
         false,
         {4, 4},
         true,
         wxGetTranslation("MSG_SETTINGS_SCAN_FAIL"),
         "59.94",
         false},
        {"code 8", mxsim::Modulation::Steady(), "0", false, false, {4, 4}, true, noPeriodicity, "20.00", true},
        {"code 9", mxsim::Modulation::Sine(60.0, 0.1), "9", false, false, {4, 4}, true, noPeriodicity, "20.00", true},
        {"the same frequency", mxsim::Modulation::Sine(59.94, 0.1), "0", false, false, {4}, true, "", "59.94", false},
        {"another frequency", mxsim::Modulation::Sine(60.0, 0.1), "0", false, false, {4}, true, "", "60.00", true},
    };
    const double known = ModePage::_curSyncModeInt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLight(c.light);
        m_sim->Update([&](mxsim::Instrument& in) {
            in.probes.front().settings["detect.okCode"] = c.okCode;
            // The simulator's flag is the reverse of the case's: "0" makes a zero calibration due
            // and "1" marks it as done.
            in.probes.front().settings["zeroCal"] = c.zeroCalDue ? "0" : "1";
        });
        if (c.zeroCalFails) {
            mxsim::Fault refused;
            refused.errorCode = 10;
            // The count of -1 keeps the fault in force until ClearFaults at the end of the case,
            // unlike the single faults with a count of 1.
            m_sim->InjectFor("ZRC", refused, -1);
        }
        FormSetting* w = OpenLoaded();
        const ModePage::ModeControls mode = w->GetModePage().GetModeControls();
        ASSERT_EQ(mode.syncInt->GetValue(), "59.94");
        ASSERT_TRUE(mode.scan->IsEnabled());
        // Apply must be off after the load, otherwise its state after the scan would not tell
        // whether the scan changed the field.
        ASSERT_FALSE(w->GetApplyButton()->IsEnabled());
        // Setting the sync mode and loading the window have written to the log, so it is emptied
        // before the scan's commands are counted.
        ClearLog();
        TestSupport::AnsweredBoxes boxes(c.answers);
        ClickScan(w);
        // Stops the test on a mismatch, because the boxes are indexed below; a case with a message
        // has two answers, so the second box then exists.
        ASSERT_EQ(boxes.shown.size(), c.answers.size());
        EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_SETTINGS_START_SCAN"));
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_SETTINGS_START_SCAN_TITLE"));
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.shown[1].message, c.message);
        }
        EXPECT_EQ(Count("MLS"), c.detected ? 1 : 0) << m_sim->Log().Dump();
        bool zeroCalSent = false;
        for (const std::string& command : Commands())
            zeroCalSent = zeroCalSent || command.rfind("ZRC", 0) == 0;
        EXPECT_EQ(zeroCalSent, c.zeroCalDue);
        EXPECT_EQ(mode.syncInt->GetValue(), c.field);
        EXPECT_EQ(w->GetApplyButton()->IsEnabled(), c.applyOn);
        // After a detection the static frequency must agree with the field, including the 20.00
        // set when no periodicity was found. The out-of-range case is left out, as it yields no
        // new frequency.
        if (c.detected && c.message != wxGetTranslation("MSG_SETTINGS_SCAN_FAIL")) {
            EXPECT_NEAR(ModePage::_curSyncModeInt, std::stod(c.field), 1e-9);
        }
        // Whatever the end: the window usable and closable again.
        EXPECT_TRUE(w->AreControlsEnabled());
        EXPECT_TRUE(w->IsCloseButtonEnabled());
        EXPECT_FALSE(w->GetModePage().IsScanRunning());
        EXPECT_EQ(mode.syncIntUnit->GetForegroundColour(), Chroma::CustomColor::White);
        // The scan shows its colour patch through the sync-assist page's panel, so the state of
        // that window is read there even though the button is on the Mode page.
        Chroma::FormColorWnd* patch = w->GetSyncAssistPage().GetColorWindowPanel()->GetColorWindow();
        if (c.zeroCalFails) {
            // The patch stays for another try, and can be closed.
            ASSERT_NE(patch, nullptr);
            EXPECT_TRUE(patch->IsShown());
            EXPECT_TRUE(patch->IsCloseButtonEnabled());
        } else {
            EXPECT_FALSE(w->GetSyncAssistPage().GetColorWindowPanel()->isColorWindowOpen());
        }
        CloseSettings();
        // Removes the lasting calibration fault; the next case has a calibration due as well and
        // expects it to succeed.
        m_sim->ClearFaults();
    }
    ModePage::_curSyncModeInt = known;
}

TEST_F(Scan, ScreenshotOfTheModePageAfterAScan)
{
    const TestSupport::EnglishCatalog english;
    const double known = ModePage::_curSyncModeInt;
    // Differs clearly from the loaded 59.94, so the "120.00" in the field proves that the picture
    // shows the scan's result.
    SetLight(mxsim::Modulation::Sine(120.0, 0.1));
    FormSetting* w = OpenLoaded();
    // The window has to be on the screen before it can be captured; waiting inside the main loop
    // lets its show and paint events run.
    RunInMainLoop(
        [&] { ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen")); });
    TestSupport::AnsweredBoxes boxes({4});
    ClickScan(w);
    ASSERT_EQ(w->GetModePage().GetModeControls().syncInt->GetValue(), "120.00");
    RunInMainLoop([&] {
        w->Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_sync_scan_result"));
    });
    ModePage::_curSyncModeInt = known;
}

}  // namespace
