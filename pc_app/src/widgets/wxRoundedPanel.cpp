/*
 * Fills a band whose corner shape depends on a mode fixed at construction. Changes of colour or
 * size are stored and followed by a refresh request; the paint event then draws through render.
 * Drawing uses the stored size, so a resized window gets a band of the new size only once Layout
 * has run.
 */
#include "widgets/wxRoundedPanel.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

wxRoundedPanel::wxRoundedPanel(wxWindow* parent, int mode, wxSize size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_mode(mode),
      m_colour(CustomColor::CustomGray),
      m_width(size.GetWidth()),
      m_height(size.GetHeight() + 1)
{
    SetSize(m_width, m_height);
}

void wxRoundedPanel::setBackgroundColor(wxColour colour)
{
    m_colour = colour;
    paintNow();
}

bool wxRoundedPanel::Layout()
{
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

void wxRoundedPanel::paintNow() { Refresh(true); }

void wxRoundedPanel::render(wxDC& dc)
{
    dc.SetPen(wxPen(m_colour, 1));
    dc.SetBrush(wxBrush(m_colour));
    dc.SetBackground(wxBrush(CustomColor::Black));
    dc.Clear();
    const int half = m_width / 2;
    switch (m_mode) {
        case 0:
            dc.DrawRoundedRectangle(0, 0, m_width, m_height, 3.0);
            break;
        case 1:
            dc.DrawRoundedRectangle(0, 0, m_width, m_height, 3.0);
            // Squares the right corners by painting over them. At a width of 100, half is 50 and
            // the rectangle starts at 47; being 100 wide it runs past the right edge, where it is
            // clipped.
            dc.DrawRectangle(half - 3, 0, m_width, m_height);
            break;
        case 2:
            dc.DrawRoundedRectangle(0, 0, m_width, m_height, 3.0);
            dc.DrawRectangle(0, 0, half + 3, m_height);
            break;
        default:
            break;
    }
}

void wxRoundedPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxRoundedPanel, wxPanel)
    EVT_PAINT(wxRoundedPanel::paintEvent)
wxEND_EVENT_TABLE()
