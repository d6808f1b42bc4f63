/*
 * Fills a stretch of the bar with a repeated tile and, if asked for at construction, puts a
 * two-tone line on its left edge. The paint event draws through render with the size stored by the
 * constructor or the last Layout, not the live window size.
 */
#include "widgets/wxStatusBarSeparatorPanel.h"

#include <wx/dcclient.h>

#include "widgets/ButtonPainting.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;

wxStatusBarSeparatorPanel::wxStatusBarSeparatorPanel(wxWindow* parent, wxSize size, bool showLines)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_background(Chroma::PictureStore::Load("toptab_bg")),
      m_showLines(showLines),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
}

bool wxStatusBarSeparatorPanel::Layout()
{
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

void wxStatusBarSeparatorPanel::paintNow() { Refresh(true); }

void wxStatusBarSeparatorPanel::render(wxDC& dc)
{
    dc.SetBrush(ButtonPainting::TileBrush(m_background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    dc.Clear();
    dc.DrawRectangle(0, 0, m_width, m_height);
    // The lines come after the tile because the tile would cover them.
    if (!m_showLines)
        return;
    dc.SetPen(wxPen(CustomColor::Black, 1));
    // At a height of 56 the line starts at y = 10 and stops at 46.
    dc.DrawLine(0, 10, 0, m_height - 10);
    dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    dc.DrawLine(1, 10, 1, m_height - 10);
}

void wxStatusBarSeparatorPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxStatusBarSeparatorPanel, wxPanel)
    EVT_PAINT(wxStatusBarSeparatorPanel::paintEvent)
wxEND_EVENT_TABLE()
