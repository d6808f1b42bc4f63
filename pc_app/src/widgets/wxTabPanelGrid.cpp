/*
 * Paints the whole window grey and lays a repeated tile over the stored drawing rectangle. Layout
 * copies the window's size into that rectangle and requests a repaint; if the window grows without
 * it, grey shows beyond the tile.
 */
#include "widgets/wxTabPanelGrid.h"

#include <wx/dcclient.h>

#include "widgets/ButtonPainting.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;

wxTabPanelGrid::wxTabPanelGrid(wxWindow* parent, int id, wxPoint position, wxSize size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_background(Chroma::PictureStore::Load("toptab_bg")),
      m_width(100),
      m_height(35)
{
}

bool wxTabPanelGrid::Layout()
{
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

void wxTabPanelGrid::paintNow() { Refresh(true); }

void wxTabPanelGrid::render(wxDC& dc)
{
    dc.SetBackground(wxBrush(CustomColor::CustomGray));
    dc.Clear();
    // DrawRectangle outlines with the current pen, so without a transparent one the tile would get
    // a border.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(ButtonPainting::TileBrush(m_background));
    dc.DrawRectangle(0, 0, m_width, m_height);
}

void wxTabPanelGrid::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxTabPanelGrid, wxPanel)
    EVT_PAINT(wxTabPanelGrid::paintEvent)
wxEND_EVENT_TABLE()
