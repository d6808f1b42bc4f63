// A stretch of the tab bar: its tile, and optionally a double line (black,
// then grey) at the left edge, 10 pixels short of either end.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxStatusBarSeparatorPanel : public wxPanel {
public:
    wxStatusBarSeparatorPanel(wxWindow* parent, wxSize size, bool showLines);

    // Takes the window's size as the drawing size and repaints.
    bool Layout() override;

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    wxBitmap m_background;
    bool m_showLines;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
