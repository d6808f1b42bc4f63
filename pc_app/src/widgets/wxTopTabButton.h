// A top tab (130 x 56, or 180 x 56 in the wide style). A press leaves it
// pressed, not selected, until the owner calls selected() on it and its
// sibling tabs; it binds no release and no hover.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxTopTabButton : public wxWindow {
public:
    enum TopTabButtonStyle { STYLE_NORMAL = 0, STYLE_WIDE = 1 };

    wxTopTabButton(wxWindow* parent, int id, wxString label, wxColour background, TopTabButtonStyle style);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);
    // Takes the focus when value is true; pressed and selected = value.
    void selected(bool value);
    bool isSelected() const { return m_selected; }
    bool isPressed() const { return m_state.pressed; }

    void render(wxDC& dc);

private:
    void mouseDown(wxMouseEvent& event);
    void rightClick(wxMouseEvent& event);
    void keyPressed(wxKeyEvent& event);
    void keyReleased(wxKeyEvent& event);
    void mouseWheelMoved(wxMouseEvent& event);
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);

    // A tab has no hover flag: no handler sets the state's hover.
    ButtonState m_state;
    bool m_selected;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
