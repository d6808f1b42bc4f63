// The colour grid after a package of 20, on the screen.
#include <gtest/gtest.h>

#include "StartKit.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_package_screenshot_usb_test");

using Chroma::FormMain;

class PackageScreenshotUsb : public StartKit::StartTest {};

TEST_F(PackageScreenshotUsb, TheColourGridAfterAPackageOfTwenty)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 3);
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    m_window->measParamText1->SetValue("20");
    {
        // The prepared answer has to stay in place while the click is handled, so the scope closes
        // only after the run has ended.
        TestSupport::AnsweredBoxes boxes({4});
        StartKit::Click(m_window);
        // Both the package flag and the count of running threads must be down before the grid is
        // read.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] { return !m_window->session().PackageFlg && m_window->session()._runningThreadCount == 0; },
            "the end of the package", std::chrono::seconds(30)));
    }
    TestSupport::ProcessPendingEvents();
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 20);
    // The picture is taken from an area of the screen, so the window must be in front, and its
    // pending events handled, before the capture.
    m_window->Raise();
    TestSupport::ProcessPendingEvents();
    const wxImage shot = TestSupport::CaptureScreenArea(m_window->GetScreenRect());
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "measurement_package_colour"));
}

}  // namespace
