// A rounded band or one end of a band: mode 0 rounded on all corners,
// mode 1 the left end (right corners square), mode 2 the right end (left
// corners square), any other mode plain black. The window is one pixel
// taller than the size given.
#pragma once

#include <wx/colour.h>
#include <wx/panel.h>

class wxRoundedPanel : public wxPanel {
public:
    wxRoundedPanel(wxWindow* parent, int mode, wxSize size);

    void setBackgroundColor(wxColour colour);

    // Takes the window's size as the drawing size and repaints.
    bool Layout() override;

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    int m_mode;
    wxColour m_colour;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
