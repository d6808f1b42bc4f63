/*
 * Paints a tiled, outlined rectangle over the panel and arranges the children when the size
 * changes. sizeEvent() stores the new size and asks for a repaint; render() draws with the stored
 * size and does not ask the window.
 */
#include "widgets/wxGridPanel.h"

#include <wx/dcclient.h>

#include "widgets/ButtonPainting.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;

wxGridPanel::wxGridPanel(wxWindow* parent, int id, wxPoint position, wxSize size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_background(Chroma::PictureStore::Load("mesbottan_bg")),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
}

void wxGridPanel::paintNow() { Refresh(true); }

void wxGridPanel::render(wxDC& dc)
{
    dc.SetBackground(wxBrush(CustomColor::CustomGray));
    dc.Clear();
    dc.SetPen(wxPen(CustomColor::CustomGray2, 1));
    dc.SetBrush(ButtonPainting::TileBrush(m_background));
    dc.DrawRectangle(0, 0, m_width, m_height);
}

void wxGridPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxGridPanel::sizeEvent(wxSizeEvent&)
{
    GetSize(&m_width, &m_height);
    paintNow();
    // The event is not skipped, so no handler further down the chain sees it, and the layout has
    // to be started here.
    wxPanel::Layout();
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxGridPanel, wxPanel)
    EVT_PAINT(wxGridPanel::paintEvent)
    EVT_SIZE(wxGridPanel::sizeEvent)
wxEND_EVENT_TABLE()
