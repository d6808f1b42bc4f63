/*
 * Paints two touching one-pixel vertical lines, at x = 0 and x = 1, over the height given at
 * construction; a later resize does not change their length.
 */
#include "widgets/wxScanBar.h"

#include <wx/dcclient.h>
#include <wx/pen.h>

#include "widgets/GuiStyle.h"

wxScanBar::wxScanBar(wxWindow* parent, int height)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(2, height), 0, "panel"), m_height(height)
{
    Bind(wxEVT_PAINT, &wxScanBar::paintEvent, this);
}

void wxScanBar::render(wxDC& dc)
{
    dc.SetPen(wxPen(Chroma::CustomColor::CustomGray6, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(0, 0, 0, m_height);
    dc.SetPen(wxPen(Chroma::CustomColor::CustomGray3, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(1, 0, 1, m_height);
}

void wxScanBar::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}
