/*
 * Paints the panel from scratch on each paint event: paintEvent opens the paint context and hands
 * it to render, and paintNow merely queues such an event.
 */
#include "widgets/wxCustomRoundedPanel.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

wxCustomRoundedPanel::wxCustomRoundedPanel(wxWindow* parent, int id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
}

void wxCustomRoundedPanel::paintNow() { Refresh(true); }

void wxCustomRoundedPanel::render(wxDC& dc)
{
    const wxPoint origin = GetClientAreaOrigin();
    const wxSize size = GetClientSize();
    // The clear comes first, because the rounded rectangle leaves the four corners uncovered and
    // they must show black.
    dc.SetBackground(wxBrush(CustomColor::Black));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRoundedRectangle(origin.x, origin.y, size.GetWidth(), size.GetHeight(), 3.0);
}

void wxCustomRoundedPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomRoundedPanel, wxPanel)
    EVT_PAINT(wxCustomRoundedPanel::paintEvent)
wxEND_EVENT_TABLE()
