// A panel drawn as a rounded rectangle of its own background colour on
// black, over the whole client area as it is at each paint.
#pragma once

#include <wx/panel.h>

class wxCustomRoundedPanel : public wxPanel {
public:
    wxCustomRoundedPanel(wxWindow* parent, int id, const wxPoint& position, const wxSize& size);

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    wxDECLARE_EVENT_TABLE();
};
