#include "platform/WxObjcIF.h"

#include <wx/window.h>

wxString WxObjcIF::GetSystemLanguage() { return wxString::FromUTF8(WxObjcImpl::GetSystemLanguage().c_str()); }

unsigned int WxObjcIF::CountRunningInstances() { return WxObjcImpl::CountRunningInstances(); }

wxString WxObjcIF::GetDecimalSeparator() { return wxString::FromUTF8(WxObjcImpl::GetDecimalSeparator().c_str()); }

bool WxObjcIF::BringToFront(wxWindow* window)
{
    if (window == nullptr || !window->IsShown())
        return false;
    // For a top-level window this also activates it (the toolkit presents it).
    window->Raise();
    return true;
}
