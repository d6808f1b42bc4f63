#include "widgets/wxMainMeasureButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxButtonUtility.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxMainMeasureButton, wxWindow)
    EVT_ENTER_WINDOW(wxMainMeasureButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxMainMeasureButton::mouseDown)
    EVT_LEFT_UP(wxMainMeasureButton::mouseReleased)
    EVT_RIGHT_DOWN(wxMainMeasureButton::rightClick)
    EVT_LEAVE_WINDOW(wxMainMeasureButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxMainMeasureButton::keyPressed)
    EVT_KEY_UP(wxMainMeasureButton::keyReleased)
    EVT_MOUSEWHEEL(wxMainMeasureButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxMainMeasureButton::killFocus)
    EVT_PAINT(wxMainMeasureButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxMainMeasureButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxMainMeasureButton::wxMainMeasureButton(wxWindow* parent, int id, wxString label, wxSize size, wxString name)
    : m_label(label),
      m_pictures(ButtonPainting::LoadStatePictures("mesbottan", true, true)),
      m_tile(Chroma::PictureStore::Load("mesbottan_bg")),
      m_width(size.GetWidth() + 20),
      m_height(size.GetHeight() + 10)
{
    Create(parent, id, wxDefaultPosition, wxSize(m_width, m_height), wxBORDER_NONE, name);
}

void wxMainMeasureButton::SetEnabled(bool enable)
{
    m_state.EnableRule1(*this, enable);
    Refresh();
}

void wxMainMeasureButton::SetPressed(bool pressed)
{
    m_state.PressRule1(*this, pressed);
    Refresh();
}

void wxMainMeasureButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxMainMeasureButton::RefreshHoverState()
{
    m_state.hover = IsEnabled() && wxButtonUtility::IsMouseOver(this) && HasFocus();
    m_state.pressed = false;
    Refresh();
}

void wxMainMeasureButton::render(wxDC& dc)
{
    dc.SetTextForeground(_CustomColor::CustomGray);
    const wxBrush tiled = ButtonPainting::TileBrush(m_tile);
    dc.SetBrush(tiled);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBackground(tiled);
    dc.Clear();
    dc.DrawRectangle(0, 0, m_width, m_height);

    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 10, 5);

    dc.SetFont(_Fonts::font_default);
    const int charWidth = dc.GetCharWidth();
    dc.SetFont(_Fonts::font_measure_bold);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(m_label, &w, &h);
    dc.DrawText(m_label, charWidth + 48, (m_height - h) / 2);
}

void wxMainMeasureButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxMainMeasureButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxMainMeasureButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxMainMeasureButton::rightClick(wxMouseEvent&) {}

void wxMainMeasureButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxMainMeasureButton::keyPressed(wxKeyEvent&) {}

void wxMainMeasureButton::keyReleased(wxKeyEvent&) {}

void wxMainMeasureButton::mouseWheelMoved(wxMouseEvent&) {}

void wxMainMeasureButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxMainMeasureButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxMainMeasureButton::eraseEvent(wxEraseEvent&) {}
