// The window-ordering layer on wxGTK: the application's active state as the
// toolkit tracks it from focus changes, presenting a window to the window
// manager, and the keep-above hint for the stacking level.
//
// While the program is inactive it raises nothing: the person has gone to
// another application, whose windows a raise would cover.
#pragma once

#include "widgets/WindowOrdering.h"

namespace Chroma {

class LinuxWindowOrdering : public WindowOrdering {
public:
    bool IsApplicationActive() override;
    bool IsShown(wxWindow* window) override;
    void Raise(wxWindow* window) override;
    void RaiseAndFocus(wxWindow* window) override;
    void SetNormalLevel(wxWindow* window) override;
    bool IsAtModalPanelLevel(wxWindow* window) override;
    void ActivateFrontmostApplication() override;
};

}  // namespace Chroma
