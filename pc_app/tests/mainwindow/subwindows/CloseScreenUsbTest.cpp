// The measurement-in-progress box over the main window on the screen, while
// a single measurement runs.
#include "SubWindowsKit.h"
#include "support/BoxKit.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_close_screen_usb_test");

using Chroma::FormMain;
using SubWindowsKit::RunInMainLoop;

class CloseScreen : public SubWindowsKit::SubWindowTest {};

// The close is called with the box's steps already queued: Close(false) runs the box's modal loop,
// the script's steps fire inside that loop, and the call comes back when the measurement ends and
// takes the box down.
TEST_F(CloseScreen, TheMeasurementInProgressBoxOverTheWindow)
{
    OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    // Long enough for the picture; the run's end then closes the box.
    m_sim->InjectFor("MES", mxsim::Fault::Delay(4000));
    MeasurementTest::StartSingle(m_window);
    bool written = false;
    // Starts true so that the check for a refused close fails if Close is not reached.
    bool closed = true;
    RunInMainLoop([&] {
        // Declared outside the steps because three of them share it; it can be filled only once
        // the box and its button exist.
        std::unique_ptr<WindowKit::PaintWatch> painted;
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script
            .WaitFor(
                [&] {
                    wxCustomMessageBox* box = m_window->closeWarningBox;
                    return box != nullptr && box->IsModal() && box->IsShownOnScreen();
                },
                "the box on the screen")
            .Then([&] {
                wxCustomMessageBox* box = m_window->closeWarningBox;
                painted = std::make_unique<WindowKit::PaintWatch>(
                    std::vector<wxWindow*>{BoxKit::Face(box), BoxKit::Button1(box)});
                // The box may have painted before the watch began, so a fresh paint is asked for.
                box->Refresh();
            })
            .WaitFor([&] { return painted->Done(); }, "the box painted")
            .Then([&] {
                written = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                       "mainwindow_measuring_close_box");
                // The watch was given the box's own windows, so it is dropped while the box is
                // still up.
                painted.reset();
            });
        script.Start();
        closed = m_window->Close(false);
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_TRUE(written);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(m_window->session().SingleFlg);
    EXPECT_EQ(m_window->closeWarningBox, nullptr);
}

}  // namespace
