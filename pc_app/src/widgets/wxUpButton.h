// The tone-up button of the colour-window control panel (54 x 54): the
// state picture alone. Its owner drives the repeat from its own handlers
// bound on the button, so it has no IsPressedDown; it keeps its hover look
// when it loses the focus.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxUpButton : public wxWindow {
public:
    wxUpButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);

    void render(wxDC& dc);

private:
    void mouseEnterWindow(wxMouseEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void rightClick(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void keyPressed(wxKeyEvent& event);
    void keyReleased(wxKeyEvent& event);
    void mouseWheelMoved(wxMouseEvent& event);
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);

    ButtonState m_state;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
