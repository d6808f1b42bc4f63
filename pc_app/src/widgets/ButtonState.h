// The pressed, hover and enabled flags of a drawn button and the rules by
// which its handlers and setters change them. The window passed in is the
// button itself: the rules read and change its own enabled state and focus.
// The caller repaints afterwards.
#pragma once

#include "widgets/ButtonPainting.h"

class wxWindow;

struct ButtonState {
    bool pressed = false;
    bool hover = false;
    // Decides the look only; the window's own enabled state decides whether
    // a press is taken.
    bool enabled = true;

    // Event handlers.
    void Enter() { hover = true; }
    // Only while the window is enabled: takes the focus and sets the
    // pressed flag. False when the window is disabled (nothing changed).
    bool Press(wxWindow& button);
    void Release() { pressed = false; }
    void Leave()
    {
        hover = false;
        pressed = false;
    }
    void LoseFocus() { hover = false; }

    // Enabling and disabling: each sets the window's enabled state (but
    // EnableLookOnly) and the flag.
    // Takes the focus; hover only with the pointer over it and the focus.
    void EnableTakingFocus(wxWindow& button, bool enable);
    // The same without taking the focus.
    void EnableKeepingFocus(wxWindow& button, bool enable);
    // Hover untouched.
    void EnableKeepingHover(wxWindow& button, bool enable);
    // The flag alone: the window stays enabled and takes presses.
    void EnableLookOnly(bool enable) { enabled = enable; }

    // Pressing and releasing from the owner: each sets the pressed flag, and
    // all but PressLookOnly take the focus when pressing.
    // Hover cleared both ways.
    void PressClearingHover(wxWindow& button, bool press);
    // Hover cleared by a press; a release sets it from pointer and focus.
    void PressThenHoverFromPointerAndFocus(wxWindow& button, bool press);
    // Hover cleared by a press; a release sets it from the pointer alone.
    void PressThenHoverFromPointer(wxWindow& button, bool press);
    // Hover untouched.
    void PressKeepingHover(wxWindow& button, bool press);
    // The flag alone.
    void PressLookOnly(bool press) { pressed = press; }

    ButtonPainting::Look Look() const { return ButtonPainting::ChooseLook(enabled, pressed, hover); }
};
