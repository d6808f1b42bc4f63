/*
 * Paints a separator from m_width and m_height, which the constructor sets and Layout refreshes,
 * so a new window size shows in the drawing only after Layout has run.
 */
#include "widgets/wxBarSeparatorPanel.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomBrush;
using Chroma::CustomColor;

wxBarSeparatorPanel::wxBarSeparatorPanel(wxWindow* parent, wxSize size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
}

bool wxBarSeparatorPanel::Layout()
{
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

void wxBarSeparatorPanel::paintNow() { Refresh(true); }

void wxBarSeparatorPanel::render(wxDC& dc)
{
    // Without a pen the rectangle has no outline, so the gray brush covers the cleared black right
    // up to the edges.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(CustomBrush::CustomGray);
    dc.SetBackground(wxBrush(CustomColor::Black));
    dc.Clear();
    dc.DrawRectangle(0, 0, m_width, m_height);
    // Integer division: a width of 9 gives 4, which puts the black line at x = 4 and the lighter
    // one beside it at x = 5.
    const int middle = m_width / 2;
    dc.SetPen(wxPen(CustomColor::Black, 1));
    dc.DrawLine(middle, 10, middle, m_height - 10);
    dc.SetPen(wxPen(CustomColor::CustomGray2, 1));
    dc.DrawLine(middle + 1, 10, middle + 1, m_height - 10);
}

void wxBarSeparatorPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxBarSeparatorPanel, wxPanel)
    EVT_PAINT(wxBarSeparatorPanel::paintEvent)
wxEND_EVENT_TABLE()
