// The tab bars' filler: the tab bar's tile over the drawing rectangle,
// 100 x 35 until the first Layout().
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxTabPanelGrid : public wxPanel {
public:
    wxTabPanelGrid(wxWindow* parent, int id, wxPoint position, wxSize size);

    // Takes the window's size as the drawing size and repaints.
    bool Layout() override;

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    wxBitmap m_background;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
