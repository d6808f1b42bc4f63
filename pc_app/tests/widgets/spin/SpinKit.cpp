#include "SpinKit.h"

namespace SpinKit {

bool SpinArrow(wxSpinButton* button, bool up)
{
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, button->GetId());
    event.SetEventObject(button);
    event.SetPosition(button->GetValue() + (up ? 1 : -1));
    return button->GetEventHandler()->ProcessEvent(event);
}

bool EnterPassedOn(wxTextCtrl* text)
{
    wxCommandEvent event(wxEVT_TEXT_ENTER, text->GetId());
    event.SetEventObject(text);
    event.SetString(text->GetValue());
    // A text-enter event that is passed on travels up to the frame, where
    // nothing handles it.
    return !text->GetEventHandler()->ProcessEvent(event);
}

}  // namespace SpinKit
