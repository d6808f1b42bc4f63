#include "widgets/wxButtonUtility.h"

#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/window.h>

bool wxButtonUtility::IsMouseOver(wxWindow* window)
{
    // A window that is not on the screen has no screen rectangle.
    if (window == nullptr || !window->IsShownOnScreen())
        return false;
    const wxRect screenRect(window->GetScreenPosition(), window->GetSize());
    return screenRect.Contains(wxGetMousePosition());
}
