// The main window after the instrument in use was pulled out, with the
// no-device box over it, on the screen
// (build/screens/mainwindow_disconnected_no_device.png).
#include "../../widgets/runner/MainLoopKit.h"
#include "HotPlugBench.h"
#include "mainwindow/FormMain.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"

#include <wx/toplevel.h>

namespace {

using HotPlugBench::HotPlugTest;

// Returns the first top-level message box that is running modally, or null while there is none, so
// a wait can poll it before the box exists.
wxCustomMessageBox* ModalBox()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* b = dynamic_cast<wxCustomMessageBox*>(w); b != nullptr && b->IsModal())
            return b;
    return nullptr;
}

TEST_F(HotPlugTest, ScreenshotOfTheDisconnectedWindowWithTheNoDeviceBox)
{
    StartUp();
    ASSERT_TRUE(ShowOnScreen());
    bool shot = false;
    RunnerKit::RunInMainLoop([&] {
        // No BoxRecord is made here, so the real box opens and blocks its caller in a modal loop.
        // The script's steps run inside that loop and must end the box themselves.
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script.Then([&] { Plugged(0).usb->Unplug(); })
            .WaitFor(
                [&] {
                    wxCustomMessageBox* box = ModalBox();
                    // The box alone is not enough: the picture must also show the disconnected
                    // status, so both are awaited.
                    return box != nullptr && box->IsShownOnScreen() && IsDisconnected();
                },
                "the no-device box")
            .WaitFor(
                [] {
                    for (wxWindow* w : wxTopLevelWindows)
                        if (dynamic_cast<FormInfo*>(w) != nullptr && w->IsShown())
                            return false;
                    return true;
                },
                "the search's information window gone")
            .Then([&] {
                // What the search's window covered is drawn again.
                m_window->Refresh();
                // Refresh only marks the area as needing a repaint; Update paints it at once,
                // before the picture is taken.
                m_window->Update();
                TestSupport::ProcessPendingEvents();
            })
            .Then([&] {
                // Looked up anew, since the pointer found while waiting was local to that step.
                // The box is still modal here because only the EndModal below closes it.
                wxCustomMessageBox* box = ModalBox();
                shot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                    "mainwindow_disconnected_no_device");
                box->EndModal(4);
            });
        script.Start();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script", std::chrono::seconds(30)));
    });
    EXPECT_TRUE(shot);
}

}  // namespace
