// Raising, focusing and stacking level of the program's top-level windows go
// through this one layer, so that tests can see what a window asked for
// (there is no window manager under Xvfb to ask).
//
// GUI thread only. The layer in use is the Linux one unless a test has put
// another in its place with Replace.
#pragma once

#include <memory>

class wxWindow;

namespace Chroma {

class WindowOrdering {
public:
    virtual ~WindowOrdering() = default;

    // Whether one of the program's windows has the desktop's focus.
    virtual bool IsApplicationActive() = 0;
    // Whether the window is shown.
    virtual bool IsShown(wxWindow* window) = 0;
    // Brings the window above the program's other windows.
    virtual void Raise(wxWindow* window) = 0;
    // Brings the window to the front and gives it the keyboard focus.
    virtual void RaiseAndFocus(wxWindow* window) = 0;
    // Back to the normal stacking level: the window no longer stays on top.
    virtual void SetNormalLevel(wxWindow* window) = 0;
    // Whether the window floats at the level of modal panels (a level of
    // the original desktop that no window of the program takes on Linux,
    // where its dialogs are frames).
    virtual bool IsAtModalPanelLevel(wxWindow*) { return false; }
    // Hands the desktop to the application now in front, with all its
    // windows, once the program has become inactive (nothing to do where
    // the window manager has done so already).
    virtual void ActivateFrontmostApplication() {}

    // The layer in use.
    static WindowOrdering& Get();
    // Puts ordering in place and returns the one it replaces; a null
    // argument brings back the Linux layer.
    static std::unique_ptr<WindowOrdering> Replace(std::unique_ptr<WindowOrdering> ordering);
};

}  // namespace Chroma
