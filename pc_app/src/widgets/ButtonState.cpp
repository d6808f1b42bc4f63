/*
 * Keeps a button's three flags in step with its window. The variants differ in whether they take
 * the focus and how they settle hover, and Look() later reads the flags for painting. Where hover
 * depends on the focus, the focus is moved first.
 */
#include "widgets/ButtonState.h"

#include <wx/window.h>

#include "widgets/wxButtonUtility.h"

namespace {

bool PointerAndFocus(wxWindow& button) { return wxButtonUtility::IsMouseOver(&button) && button.HasFocus(); }

}  // namespace

bool ButtonState::Press(wxWindow& button)
{
    // Asks the window, not the enabled flag, so a button that only looks disabled still takes the
    // press.
    if (!button.IsEnabled())
        return false;
    button.SetFocus();
    pressed = true;
    return true;
}

void ButtonState::EnableTakingFocus(wxWindow& button, bool enable)
{
    button.Enable(enable);
    // Must come before hover is worked out, since PointerAndFocus tests the focus.
    button.SetFocus();
    enabled = enable;
    hover = enable && PointerAndFocus(button);
}

void ButtonState::EnableKeepingFocus(wxWindow& button, bool enable)
{
    button.Enable(enable);
    enabled = enable;
    hover = enable && PointerAndFocus(button);
}

void ButtonState::EnableKeepingHover(wxWindow& button, bool enable)
{
    button.Enable(enable);
    // A hover kept here is hidden while disabled and shows again on enabling.
    enabled = enable;
}

void ButtonState::PressClearingHover(wxWindow& button, bool press)
{
    if (press)
        button.SetFocus();
    pressed = press;
    hover = false;
}

void ButtonState::PressThenHoverFromPointerAndFocus(wxWindow& button, bool press)
{
    if (press) {
        button.SetFocus();
        pressed = true;
        hover = false;
    } else {
        pressed = false;
        hover = PointerAndFocus(button);
    }
}

void ButtonState::PressThenHoverFromPointer(wxWindow& button, bool press)
{
    if (press) {
        button.SetFocus();
        pressed = true;
        hover = false;
    } else {
        pressed = false;
        hover = wxButtonUtility::IsMouseOver(&button);
    }
}

void ButtonState::PressKeepingHover(wxWindow& button, bool press)
{
    if (press)
        button.SetFocus();
    pressed = press;
}
