// The settings window's sync-assist page on the simulated MX-7 body through
// the real wrapper (with a seam for the measurement results the simulator
// cannot give): the parameter table, a run and its hold, a run whose batch
// met a 401 or an error, an invalid frequency typed during a run.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include "../../mainwindow/zerocal/ZeroCalKit.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSetting.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxSubTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("settings_sync_assist_usb_test");

using Chroma::FormSetting;
using ZeroCalKit::RunInMainLoop;

// The real wrapper; measurement number failAt (from 0) answers failCode.
class MeasureSeam : public MX_SDK::MXSDK {
public:
    int Measure(MX_SDK::ColorMeasureData& data, long& ms) override
    {
        const int n = calls++;
        if (n == failAt)
            return failCode;
        return MX_SDK::MXSDK::Measure(data, ms);
    }
    std::atomic<int> calls{0};
    std::atomic<int> failAt{-1};
    std::atomic<int> failCode{0};
};

class SyncAssist : public ZeroCalKit::UsbWindowTest {
protected:
    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<MeasureSeam>(); }
    void TearDown() override
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
        m_window->selectedTab = Chroma::MainTabColor;
        ZeroCalKit::UsbWindowTest::TearDown();
    }
    MeasureSeam& Seam() { return static_cast<MeasureSeam&>(*m_wrapper); }
    FormSetting* Open()
    {
        m_settings = new FormSetting(m_wrapper.get(), m_window, Chroma::FormMain::DeviceDataList,
                                     Chroma::FormMain::ProbeDataList, m_deviceId, m_probeNo, m_probeSerial,
                                     Chroma::SettingsMode_Settings);
        m_settings->Move(wxPoint(200, 20));
        m_settings->Show();
        return m_settings;
    }
    void SetParameters(const wxString& frequency, const wxString& sampling)
    {
        m_settings->GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue(frequency);
        m_settings->GetSyncAssistSamplingText()->SetValue(sampling);
    }
    void Toggle()
    {
        RunInMainLoop([&] { m_settings->SyncAssistMeasure(); });
    }
    wxString ButtonLabel() const { return m_settings->GetSyncAssistMeasureButton()->GetLabel(); }

    FormSetting* m_settings = nullptr;
    long long m_deviceId = -1;
    int m_probeNo = 1;
    wxString m_probeSerial;
};

TEST_F(SyncAssist, TheParametersAreCheckedWithTheirRangesInTheMessages)
{
    Open();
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
        m_window->selectedTab = c.fmaFlicker ? Chroma::MainTabFMA : Chroma::MainTabColor;
        m_settings->flickerCircuitChosen = c.fmaFlicker;
        SetParameters(c.frequency, c.sampling);
        TestSupport::AnsweredBoxes boxes({4});
        bool valid = false;
        RunInMainLoop([&] { valid = m_settings->ValidateSyncAssistParams(); });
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
    for (const Case& c : {Case{Chroma::MainTabFMA, true, 130.0}, Case{Chroma::MainTabFMA, false, 240.0},
                          Case{Chroma::MainTabColor, true, 240.0}}) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.flicker ? ", flicker" : ""));
        m_window->selectedTab = c.tab;
        m_settings->flickerCircuitChosen = c.flicker;
        m_settings->UpdateSyncAssistFreqRange();
        wxCustomSpinCtrlDouble* spin = m_settings->GetSyncAssistFreqSpin();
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
    TestSupport::AnsweredBoxes boxes;
    ClearLog();
    Toggle();
    ASSERT_TRUE(FormSetting::_syncAssistFlg) << m_sim->Log().Dump();
    EXPECT_EQ(ButtonLabel(), wxGetTranslation("SETTINGS_SYNC_ASSIST_HOLD_LABEL"));
    EXPECT_FALSE(m_settings->GetOkButton()->IsEnabled()) << "the other controls stay usable during a run";
    EXPECT_FALSE(m_settings->AreControlsEnabled());
    EXPECT_TRUE(m_settings->GetSyncAssistFreqSpin()->IsEnabled());
    EXPECT_FALSE(m_settings->GetSyncAssistSamplingText()->IsEnabled());
    RunInMainLoop([&] {
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_settings->GetSyncAssistRun().MeasureCount() >= 3; },
                                           "three batches"));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_settings->GetSyncAssistValueText()->GetLabel() != "----"; },
                                           "the current value shown"));
    });
    Toggle();
    EXPECT_FALSE(FormSetting::_syncAssistFlg);
    EXPECT_TRUE(m_settings->GetSyncAssistRun().IsFinished());
    EXPECT_EQ(ButtonLabel(), wxGetTranslation("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"));
    EXPECT_TRUE(m_settings->AreControlsEnabled());
    EXPECT_TRUE(m_settings->GetCancelButton()->IsEnabled());
    const long batches = m_settings->GetSyncAssistRun().MeasureCount();
    const std::vector<double> history = m_settings->GetSyncAssistRun().History();
    ASSERT_EQ(history.size(), 100u);
    EXPECT_EQ(m_settings->GetSyncAssistRun().CurrentCount(), std::min<long>(batches, 100));
    for (size_t i = static_cast<size_t>(std::min<long>(batches, 100)); i < history.size(); ++i)
        EXPECT_EQ(history[i], 0.0) << "entry " << i << " not yet measured";
    // The last refresh shows the last batch.
    EXPECT_EQ(m_settings->GetSyncAssistValueText()->GetLabel(),
              Chroma::Formatter::GetSyncAssistDisplayDouble(m_settings->GetSyncAssistRun().Latest()));
    // Internal sync at the trial frequency went to the instrument.
    bool intSent = false;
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
        Seam().calls = 0;
        Seam().failAt = 3;
        Seam().failCode = c.code;
        TestSupport::AnsweredBoxes boxes({4});
        // Under load the run may have ended by the time the start returns.
        Toggle();
        RunInMainLoop([&] {
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return !FormSetting::_syncAssistFlg; }, "the run held"));
            if (c.message)
                EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the error shown"));
            TestSupport::ProcessPendingEvents();
        });
        EXPECT_EQ(ButtonLabel(), wxGetTranslation("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"));
        EXPECT_EQ(m_settings->GetSyncAssistRun().MeasureCount(), 1);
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
    ASSERT_TRUE(FormSetting::_syncAssistFlg);
    m_settings->GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue("300");
    bool valid = true;
    RunInMainLoop([&] { valid = m_settings->ValidateSyncAssistParamsOnMeasure(); });
    EXPECT_FALSE(valid);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NEAR(m_settings->GetSyncAssistFreqSpin()->GetValue(), 60.0, 1e-9);
    EXPECT_NEAR(m_settings->GetSyncAssistRun().Frequency(), 60.0, 1e-9);
    EXPECT_TRUE(m_settings->GetSyncAssistFreqSpin()->IsEnabled()) << "the spin left off after the message";
    m_settings->GetSyncAssistFreqSpin()->GetTextCtrl()->ChangeValue("59.94");
    RunInMainLoop([&] { valid = m_settings->ValidateSyncAssistParamsOnMeasure(); });
    EXPECT_TRUE(valid);
    EXPECT_NEAR(m_settings->GetSyncAssistRun().Frequency(), 59.94, 1e-9);
    Toggle();
    EXPECT_FALSE(FormSetting::_syncAssistFlg);
}

TEST_F(SyncAssist, ThePageSetsItsModesOnTheWireAndLeavingPutsThemBack)
{
    const double known = FormSetting::_curSyncModeInt;
    FormSetting::_curSyncModeInt = 59.94;
    FormSetting* w = Open();
    // As a load leaves them: NTSC, averaging 5, display mode 1, colour and
    // flicker.
    w->loadedStateRead = true;
    w->loadedSyncMode = 0;
    w->loadedSyncValue = 0.0;
    w->loadedAveragingTimes = 5;
    w->displayMode = 1;
    w->colorFlickerMeas = 0;
    auto sent = [&] {
        std::vector<std::string> found;
        for (const std::string& c : Commands())
            if (c.rfind("Require", 0) != 0)
                found.push_back(c);
        return found;
    };
    ClearLog();
    RunInMainLoop([&] { WindowKit::Send(w->GetSubTabButton(FormSetting::kSyncAssistSubTabId), wxEVT_LEFT_DOWN); });
    ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
    EXPECT_NEAR(w->GetSyncAssistFreqSpin()->GetValue(), 59.94, 1e-9);
    const std::vector<std::string> entering = sent();
    ClearLog();
    RunInMainLoop([&] { WindowKit::Send(w->GetSubTabButton(FormSetting::kModeSubTabId), wxEVT_LEFT_DOWN); });
    ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageMode);
    const std::vector<std::string> leaving = sent();
    FormSetting::_curSyncModeInt = known;
    EXPECT_EQ(entering, (std::vector<std::string>{"SCS,0,4,59.94", "MTS,1,1", "MDS,0", "FMS,0", "MMS,1"}))
        << m_sim->Log().Dump();
    EXPECT_EQ(leaving, (std::vector<std::string>{"SCS,0,0,4.00", "MTS,5,5", "MDS,1", "FMS,0"})) << m_sim->Log().Dump();
}

TEST_F(SyncAssist, ScreenshotOfARun)
{
    const TestSupport::EnglishCatalog english;
    FormSetting* w = Open();
    RunInMainLoop([&] {
        WindowKit::Send(w->GetSubTabButton(FormSetting::kSyncAssistSubTabId), wxEVT_LEFT_DOWN);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
    });
    ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
    SetParameters("60", "3");
    TestSupport::AnsweredBoxes boxes;
    Toggle();
    RunInMainLoop([&] {
        EXPECT_TRUE(
            TestSupport::WaitUntil([&] { return w->GetSyncAssistRun().MeasureCount() >= 12; }, "twelve batches"));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return w->GetSyncAssistValueText()->GetLabel() != "----"; },
                                           "the current value"));
        w->Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_sync_assist_run"));
    });
    Toggle();
}

}  // namespace
