/*
 * Draws a stored polygon whenever the window is painted. Setting points or offsets only stores
 * them, so a caller that wants them shown at once follows with setColors, paintNow or Layout, each
 * of which requests a repaint. The offset is added while drawing and the points stay as given, so
 * the shape can be moved without setting its points again.
 */
#include "widgets/wxShapeDrawnPanel.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

wxShapeDrawnPanel::wxShapeDrawnPanel(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, long style,
                                     const wxString& name)
    : wxPanel(parent, id, position, size, style, name),
      m_background(CustomColor::Black),
      m_fill(CustomColor::CustomGray),
      m_outline(CustomColor::CustomGray),
      m_offsetX(0),
      m_offsetY(0),
      m_width(size.GetWidth()),
      m_height(size.GetHeight() + 1)
{
    SetSize(m_width, m_height);
}

void wxShapeDrawnPanel::setShapePoints(const wxPointList& points)
{
    m_points.clear();
    for (const wxPoint* p : points) {
        // The list holds pointers; a null entry is left out and the polygon joins its neighbours
        // directly.
        if (p != nullptr)
            m_points.push_back(*p);
    }
}

void wxShapeDrawnPanel::setColors(wxColour background, wxColour fill, wxColour outline)
{
    m_background = background;
    m_fill = fill;
    m_outline = outline;
    paintNow();
}

void wxShapeDrawnPanel::setOffsets(int x, int y)
{
    m_offsetX = x;
    m_offsetY = y;
}

bool wxShapeDrawnPanel::Layout()
{
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

void wxShapeDrawnPanel::paintNow() { Refresh(true); }

void wxShapeDrawnPanel::render(wxDC& dc)
{
    dc.SetPen(wxPen(m_outline, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_fill, wxBRUSHSTYLE_SOLID));
    dc.SetBackground(wxBrush(m_background, wxBRUSHSTYLE_SOLID));
    // An empty list, as before the first setShapePoints, draws nothing at all.
    if (m_points.empty())
        return;
    dc.DrawPolygon(static_cast<int>(m_points.size()), m_points.data(), m_offsetX, m_offsetY, wxODDEVEN_RULE);
}

void wxShapeDrawnPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxShapeDrawnPanel, wxPanel)
    EVT_PAINT(wxShapeDrawnPanel::paintEvent)
wxEND_EVENT_TABLE()
