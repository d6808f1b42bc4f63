#include "widgets/wxDeviceInfoPanel.h"

#include <wx/dcclient.h>

#include "widgets/ButtonPainting.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxDeviceInfoPanel::wxDeviceInfoPanel(wxWindow* parent, int id, wxPoint position, wxSize size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_background(Chroma::PictureStore::Load("toptab_bg")),
      m_deviceType("-"),
      m_serialNo("-"),
      m_width(250),
      m_height(56)
{
}

void wxDeviceInfoPanel::SetDeviceTypeLabel(wxString text)
{
    m_deviceType = text;
    paintNow();
}

void wxDeviceInfoPanel::SetDeviceSerialNoLabel(wxString text)
{
    m_serialNo = text;
    paintNow();
}

bool wxDeviceInfoPanel::Layout()
{
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

void wxDeviceInfoPanel::paintNow() { Refresh(true); }

void wxDeviceInfoPanel::render(wxDC& dc)
{
    dc.SetBackground(wxBrush(CustomColor::CustomGray));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(ButtonPainting::TileBrush(m_background));
    dc.DrawRectangle(0, 0, m_width, m_height);

    dc.SetTextForeground(CustomColor::White);
    dc.SetFont(Fonts::font_status);
    dc.DrawText(m_deviceType, m_width - 90, 11);
    dc.DrawText(m_serialNo, m_width - 90, 31);

    dc.SetPen(wxPen(CustomColor::Black, 1));
    dc.DrawLine(m_width - 100, 1, m_width - 100, m_height - 2);
    dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    dc.DrawLine(m_width - 99, 1, m_width - 99, m_height - 2);
}

void wxDeviceInfoPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxDeviceInfoPanel::eraseEvent(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(wxDeviceInfoPanel, wxPanel)
    EVT_PAINT(wxDeviceInfoPanel::paintEvent)
    EVT_ERASE_BACKGROUND(wxDeviceInfoPanel::eraseEvent)
wxEND_EVENT_TABLE()
