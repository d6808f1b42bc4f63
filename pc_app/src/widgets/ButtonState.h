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

    // Enable rules. 1: window enabled state, focus taken, flag, hover only
    // with pointer and focus; 2: as 1 without taking the focus; 3: window
    // state and flag, hover untouched; 4: the flag alone.
    void EnableRule1(wxWindow& button, bool enable);
    void EnableRule2(wxWindow& button, bool enable);
    void EnableRule3(wxWindow& button, bool enable);
    void EnableRule4(bool enable) { enabled = enable; }

    // Press rules. 1: focus when pressing, hover cleared both ways; 2: as 1,
    // but a release sets hover from pointer and focus; 3: as 2, a release
    // sets hover from the pointer alone; 4: focus when pressing, hover
    // untouched; 5: the flag alone.
    void PressRule1(wxWindow& button, bool press);
    void PressRule2(wxWindow& button, bool press);
    void PressRule3(wxWindow& button, bool press);
    void PressRule4(wxWindow& button, bool press);
    void PressRule5(bool press) { pressed = press; }

    ButtonPainting::Look Look() const { return ButtonPainting::ChooseLook(enabled, pressed, hover); }
};
