/*
 * Draws two texts in a column over a tiled ground and keeps the window wide enough for the longer
 * one. A new text goes through FitTexts(), which hands the needed width to FieldFit, and then a
 * repaint. Layout() copies the window's size into m_width and m_height, from which render() works
 * out its positions.
 */
#include "widgets/wxDeviceInfoPanel.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "widgets/ButtonPainting.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

namespace {

constexpr int kTextColumn = 90;
// From the double line to the texts, and after the longer text.
constexpr int kLineToText = 10;
constexpr int kTextToEdge = 8;

}  // namespace

wxDeviceInfoPanel::wxDeviceInfoPanel(wxWindow* parent, int id, wxPoint position, wxSize size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_background(Chroma::PictureStore::Load("toptab_bg")),
      m_deviceType("-"),
      m_serialNo("-"),
      m_width(250),
      m_height(56),
      m_initialWidth(size.GetWidth())
{
    FitTexts();
}

void wxDeviceInfoPanel::SetDeviceTypeLabel(wxString text)
{
    m_deviceType = text;
    FitTexts();
    paintNow();
}

void wxDeviceInfoPanel::SetDeviceSerialNoLabel(wxString text)
{
    m_serialNo = text;
    FitTexts();
    paintNow();
}

bool wxDeviceInfoPanel::Layout()
{
    // The base version is not called, so no sizer or child is laid out from here.
    GetSize(&m_width, &m_height);
    paintNow();
    return true;
}

int wxDeviceInfoPanel::TextColumnWidth() const
{
    const int longer = std::max(FieldFit::TextWidth(Fonts::font_status, m_deviceType),
                                FieldFit::TextWidth(Fonts::font_status, m_serialNo));
    // A longer text of 70 pixels gives max(90, 78) = 90; one of 120 gives 128.
    return std::max(kTextColumn, longer + kTextToEdge);
}

// With a column of 128 the texts need 138, so a field made 250 wide stays at 250.
int wxDeviceInfoPanel::NeededWidth() const { return std::max(m_initialWidth, TextColumnWidth() + kLineToText); }

void wxDeviceInfoPanel::FitTexts() { FieldFit::SetNeededWidth(this, NeededWidth()); }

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
    // At a width of 250 and a column of 90 the texts start at 160, and the double line stands at
    // 150 and 151.
    const int textX = TextX();
    dc.DrawText(m_deviceType, textX, 11);
    dc.DrawText(m_serialNo, textX, 31);

    const int lineX = textX - kLineToText;
    dc.SetPen(wxPen(CustomColor::Black, 1));
    dc.DrawLine(lineX, 1, lineX, m_height - 2);
    dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    dc.DrawLine(lineX + 1, 1, lineX + 1, m_height - 2);
}

void wxDeviceInfoPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// render() clears the whole area itself, so erasing it beforehand would only add flicker.
void wxDeviceInfoPanel::eraseEvent(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(wxDeviceInfoPanel, wxPanel)
    EVT_PAINT(wxDeviceInfoPanel::paintEvent)
    EVT_ERASE_BACKGROUND(wxDeviceInfoPanel::eraseEvent)
wxEND_EVENT_TABLE()
