// A message box photographed over the main window while it runs modally:
// the whole window with the box on it, as the user sees them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include "MainLoopKit.h"
#include "mainwindow/FormMain.h"
#include "support/BoxKit.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WindowKit.h"
#include "widgets/wxCustomMessageBox.h"

namespace ListsKit {

inline wxCustomMessageBox* ShownModalBox()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* box = dynamic_cast<wxCustomMessageBox*>(window); box != nullptr && box->IsModal())
            return box;
    return nullptr;
}

// Runs open in the main loop; once the box it opens has painted, writes
// build/screens/<name>.png and ends the box with answer. True when written.
inline bool PhotographBoxOver(Chroma::FormMain* window, const std::string& name, int answer,
                              const std::function<void()>& open)
{
    window->Move(0, 0);
    window->Raise();
    bool written = false;
    RunnerKit::RunInMainLoop([&] {
        std::unique_ptr<WindowKit::PaintWatch> painted;
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script
            .WaitFor([&] { return ShownModalBox() != nullptr && ShownModalBox()->IsShownOnScreen(); },
                     "the box on the screen")
            .Then([&] {
                wxCustomMessageBox* box = ShownModalBox();
                painted = std::make_unique<WindowKit::PaintWatch>(
                    std::vector<wxWindow*>{BoxKit::Face(box), BoxKit::Button1(box)});
                box->Refresh();
            })
            .WaitFor([&] { return painted->Done(); }, "the box painted")
            .Then([&] {
                written = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(window->GetScreenRect()), name);
                painted.reset();
                ShownModalBox()->EndModal(answer);
            });
        script.Start();
        open();
        EXPECT_TRUE(script.Finished());
    });
    return written;
}

}  // namespace ListsKit
