// The window-ordering layer on wxGTK: the application's active state as the
// toolkit tracks it from focus changes, presenting a window to the window
// manager, and the keep-above hint for the stacking level.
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
};

}  // namespace Chroma
