// A range chip of the list and range views (60 x 30): its picture follows
// the selection alone (selected blue, else has-selection black, else grey);
// the label is always white.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxCustomRangeButton : public wxWindow {
public:
    wxCustomRangeButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc);
    void SetSelected(bool selected);
    void SetHasSelection(bool hasSelection);

private:
    void mouseEnterWindow(wxMouseEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void rightClick(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void keyPressed(wxKeyEvent& event);
    void keyReleased(wxKeyEvent& event);
    void mouseWheelMoved(wxMouseEvent& event);
    void killFocus(wxFocusEvent& event);
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);

    ButtonState m_state;
    bool m_selected;
    bool m_hasSelection;
    wxString m_label;
    wxBrush m_background;
    wxBitmap m_black;
    wxBitmap m_grey;
    wxBitmap m_blue;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
