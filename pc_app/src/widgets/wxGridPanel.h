// The ground most dialogs lay their controls on: the dialog tile with a
// one-pixel outline. Its size handler also lays out its children.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxGridPanel : public wxPanel {
public:
    wxGridPanel(wxWindow* parent, int id, wxPoint position, wxSize size);

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);
    void sizeEvent(wxSizeEvent& event);

    wxBitmap m_background;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
