// The expand icon of the current-data area (26 x 26). A press only takes
// the focus: its pressed picture shows only through SetPressed(true).
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxExpandButton : public wxWindow {
public:
    wxExpandButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);

    void render(wxDC& dc);

private:
    void mouseDown(wxMouseEvent& event);
    void paintEvent(wxPaintEvent& event);

    ButtonState m_state;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
