/*
 * Both raising methods ask IsApplicationActive first, so a request made while the program is
 * inactive is dropped, not kept for later. A null window is ignored throughout.
 */
#include "widgets/LinuxWindowOrdering.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace Chroma {

// Before the application object exists, wxTheApp is null, which counts as inactive.
bool LinuxWindowOrdering::IsApplicationActive() { return wxTheApp != nullptr && wxTheApp->IsActive(); }

bool LinuxWindowOrdering::IsShown(wxWindow* window) { return window != nullptr && window->IsShown(); }

void LinuxWindowOrdering::Raise(wxWindow* window)
{
    if (window != nullptr && IsApplicationActive())
        window->Raise();
}

void LinuxWindowOrdering::RaiseAndFocus(wxWindow* window)
{
    if (window == nullptr || !IsApplicationActive())
        return;
    window->Raise();
    window->SetFocus();
}

// Masks out one bit and keeps the window's other styles; a window without the bit is left
// untouched.
void LinuxWindowOrdering::SetNormalLevel(wxWindow* window)
{
    // wxGTK turns a change of this style bit into the keep-above hint.
    if (window != nullptr && window->HasFlag(wxSTAY_ON_TOP))
        window->SetWindowStyleFlag(window->GetWindowStyleFlag() & ~wxSTAY_ON_TOP);
}

bool LinuxWindowOrdering::IsAtModalPanelLevel(wxWindow*) { return false; }

void LinuxWindowOrdering::ActivateFrontmostApplication() {}

}  // namespace Chroma
