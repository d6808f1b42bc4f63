// The interval start's confirmation over the colour tab, on the screen: the
// real box, as a press of the measure button in interval mode shows it,
// photographed and then cancelled, which gives the controls back.
#include <gtest/gtest.h>

#include "StartKit.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomMessageBox.h"

namespace {

// Starts an interval run with the real message box on the screen, where no prepared answer stands
// in for the person. The script is started before the press, so that its steps can wait for the
// box, photograph the window area, read the text and cancel while the press is still being
// handled. Afterwards no interval run may be going and the controls must be usable.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_interval_screen_usb_test");

using Chroma::FormMain;

class IntervalScreen : public StartKit::StartTest {};

TEST_F(IntervalScreen, TheConfirmationBoxOverTheColourTab)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 2);
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    m_window->measParamText1->SetValue("100");
    m_window->measParamText2->SetValue("5");

    wxCustomMessageBox* box = nullptr;
    wxString shownText;
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                box = ZeroCalKit::ModalBox();
                return box != nullptr && box->IsShownOnScreen();
            },
            "the confirmation box")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "measurement_interval_confirmation"));
            if (auto* message = box->FindWindow(wxCustomMessageBoxBase::kMessageId))
                shownText = message->GetLabel();
            box->EndModal(16);
        });
    // The script has to run before the press: Click returns after EndModal has closed the box.
    script.Start();
    StartKit::Click(m_window);
    EXPECT_TRUE(script.Finished());
    // Line breaks become spaces, so the comparison does not depend on where the label breaks.
    shownText.Replace("\n", " ");
    EXPECT_EQ(shownText, "Start the interval measurement? Measurements: 100 Interval: 5 s");
    EXPECT_FALSE(m_window->session().IntervalFlg);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
    EXPECT_TRUE(m_window->settingsButton->IsEnabled());
}

}  // namespace
