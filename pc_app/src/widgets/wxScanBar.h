// The two-tone vertical divider of the settings dialog's scan row, 2 pixels
// wide. It binds its paint handler itself (no event table of its own).
#pragma once

#include <wx/window.h>

class wxScanBar : public wxWindow {
public:
    wxScanBar(wxWindow* parent, int height);

    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    int m_height;
};
