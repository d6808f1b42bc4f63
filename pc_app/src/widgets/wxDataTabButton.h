// A tab of the current-data area (84 x 36). A press leaves it pressed and
// selected at once; it binds no release and no hover.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxDataTabButton : public wxWindow {
public:
    wxDataTabButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);
    // Takes the focus when value is true; pressed and selected = value.
    void selected(bool value);
    bool isSelected() const { return m_selected; }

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
