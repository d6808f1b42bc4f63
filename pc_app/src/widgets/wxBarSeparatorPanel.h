// A vertical double line (black, then CustomGray2) down the middle of a
// CustomGray panel, 10 pixels short of either end.
#pragma once

#include <wx/panel.h>

class wxBarSeparatorPanel : public wxPanel {
public:
    wxBarSeparatorPanel(wxWindow* parent, wxSize size);

    // Takes the window's size as the drawing size and repaints.
    bool Layout() override;

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
