// The main window on the screen: a real click made while the remote-mode
// check waits with timers only is handled after the check, once; and the
// screenshots of the zero-calibration information window and of the
// code-20 box over the connected main window. The X server's one pointer
// is shared: these tests take the pointer lock.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/app.h>
#include <wx/scrolwin.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "ZeroCalKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_zerocal_input_test");

using Chroma::FormMain;
using ZeroCalKit::RunInMainLoop;

class OnScreen : public ZeroCalKit::UsbWindowTest {
protected:
    void SetUp() override
    {
        // The program's English texts, as a person sees them.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        UsbWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    }
    void TearDown() override
    {
        UsbWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }
};

TEST_F(OnScreen, AClickDuringTheTimerOnlyWaitIsHandledAfterTheCheckOnce)
{
    struct Handled {
        bool duringCheck;
    };
    std::vector<Handled> clicks;
    m_window->measureButton->Bind(wxEVT_LEFT_UP, [&clicks, this](wxMouseEvent& event) {
        clicks.push_back({m_window->remoteModeCheck.Ongoing()});
        event.Skip();
    });
    // An answer after the 300 ms greying: the click made meanwhile reaches
    // the button enabled again once the wait is over.
    m_sim->InjectFor("Require ER10", mxsim::Fault::Delay(800));
    // The button stands at the right end of the main panel, which may be
    // wider than the frame: scrolled into view first.
    wxScrolledWindow* scrolled = m_window->mainScrolledWindow;
    scrolled->Scroll(scrolled->GetScrollRange(wxHORIZONTAL), scrolled->GetScrollRange(wxVERTICAL));
    TestSupport::ProcessPendingEvents();
    const wxPoint point = m_window->measureButton->GetScreenRect().GetPosition() + wxPoint(20, 20);
    bool answer = false;
    bool clickerDone = false;
    bool greyed = false;
    RunInMainLoop([&] {
        ZeroCalKit::EnabledSampler sampler(m_window->measureButton);
        // The clicker has its own display connection; its click reaches
        // the program while the check waits.
        RunnerKit::Clicker clicker({point});
        answer = m_window->CheckRemoteModeWithDisable();
        clickerDone = clicker.Done();
        greyed = sampler.EverDisabled();
        EXPECT_TRUE(clicks.empty()) << "handled inside the timer-only wait";
        clicker.Join();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !clicks.empty(); }, "the deferred click"));
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(clickerDone) << "the click was not made during the wait";
    EXPECT_TRUE(greyed) << "the controls were not greyed during the wait";
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(clicks[0].duringCheck);
}

TEST_F(OnScreen, ScreenshotOfTheZeroCalibrationInformationWindow)
{
    m_sim->InjectFor("ZRC", mxsim::Fault::Delay(2000));
    TestSupport::AnsweredBoxes none;
    bool shot = false;
    bool result = false;
    RunInMainLoop([&] {
        ZeroCalKit::After capture(900, [&] {
            ASSERT_NE(m_window->zeroCalInfo, nullptr);
            EXPECT_TRUE(m_window->zeroCalInfo->IsShownOnScreen());
            // What the shot shows: the English notice over the window.
            const std::vector<wxString> texts = TestSupport::ShownStaticTexts(m_window->zeroCalInfo);
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Zero calibration in progress..."), texts.end());
            shot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                "mainwindow_zero_cal_info");
        });
        result = m_window->PerformZeroCal(false);
    });
    EXPECT_TRUE(shot);
    EXPECT_TRUE(result);
}

TEST_F(OnScreen, ScreenshotOfTheCode20BoxOverTheMainWindow)
{
    Settings::IsEXTVoltageSupported = true;
    m_window->probeSetting.extVoltage = 1;
    m_window->selectedTab = Chroma::MainTabFMA;
    m_window->conditions()._circuit = 1;
    wxCustomMessageBox* box = nullptr;
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                box = ZeroCalKit::ModalBox();
                return box != nullptr && box->IsShownOnScreen();
            },
            "the code-20 box")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "mainwindow_code20_error_box_over_main"));
            box->EndModal(4);
        });
    script.Start();
    m_window->DisplaySdkMeasureError(20);
    EXPECT_TRUE(script.Finished());
    Settings::IsEXTVoltageSupported = false;
}

}  // namespace
