// What every drawn button of the program shares: its window (no border),
// its state flags, label, background, state pictures and size, the handlers
// of the pointer, keys, focus and paint, and a paint that calls render. A
// button class gives its pictures and drawing and says which events its
// handlers take (Handles); an event it does not take goes on as if the
// button had no handler for it.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class DrawnButton : public wxWindow {
public:
    // Draws the button in its present state (also from tests, on a memory
    // context).
    virtual void render(wxDC& dc) = 0;

protected:
    // The events a button's handlers take, as bits.
    enum Handles : unsigned {
        kPress = 1u << 0,           // left down: takes the focus and presses (OnPress)
        kRelease = 1u << 1,         // left up: releases
        kHover = 1u << 2,           // enter and leave: hover on; hover and pressed off
        kFocusEndsHover = 1u << 3,  // kill focus: hover off
        kSwallowOthers = 1u << 4,   // right down, keys and wheel: nothing happens
        kNoErase = 1u << 5,         // erase background: nothing (the paint clears)

        kTab = kPress | kSwallowOthers | kNoErase,
        kIcon = kTab | kRelease,
        kPointer = kIcon | kHover,
        kPointerAndFocus = kPointer | kFocusEndsHover,
    };

    DrawnButton(wxWindow* parent, int id, const wxString& label, const wxBrush& background, const wxSize& size,
                ButtonPainting::StatePictures pictures, unsigned handles, const wxPoint& position = wxDefaultPosition,
                const wxString& name = "panel");

    // The left-down handler: takes the focus and presses while the window is
    // enabled.
    virtual void OnPress();

    ButtonState m_state;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;

private:
    void mouseEnterWindow(wxMouseEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void killFocus(wxFocusEvent& event);
    void swallowMouse(wxMouseEvent& event);
    void swallowKey(wxKeyEvent& event);
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);

    bool Takes(unsigned handles) const { return (m_handles & handles) != 0; }
    // Lets an event that the button does not take go on (as if it had no
    // handler); true then.
    bool PassOn(wxEvent& event, unsigned handles);

    unsigned m_handles;

    wxDECLARE_EVENT_TABLE();
};
