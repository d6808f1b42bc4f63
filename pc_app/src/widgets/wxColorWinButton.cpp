#include "widgets/wxColorWinButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxColorWinButton, wxWindow)
    EVT_ENTER_WINDOW(wxColorWinButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxColorWinButton::mouseDown)
    EVT_LEFT_UP(wxColorWinButton::mouseReleased)
    EVT_RIGHT_DOWN(wxColorWinButton::rightClick)
    EVT_LEAVE_WINDOW(wxColorWinButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxColorWinButton::keyPressed)
    EVT_KEY_UP(wxColorWinButton::keyReleased)
    EVT_MOUSEWHEEL(wxColorWinButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxColorWinButton::killFocus)
    EVT_PAINT(wxColorWinButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxColorWinButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxColorWinButton::wxColorWinButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("button_130x54", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight()),
      m_framePen(_CustomColor::White, 1, wxPENSTYLE_SOLID),
      m_frameBrush(Chroma::_CustomBrush::Black),
      m_frameRect(12, 12, 32, 32),
      m_swatchColour(_CustomColor::White),
      m_swatchRect(14, 14, 28, 28),
      m_labelShift(4)
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxColorWinButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxColorWinButton::SetPressed(bool pressed)
{
    m_state.PressRule2(*this, pressed);
    Refresh();
}

void wxColorWinButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxColorWinButton::SetPanelBackgroundColor(wxColour colour)
{
    m_swatchColour = colour;
    Refresh();
}

void wxColorWinButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray));

    dc.SetPen(m_framePen);
    dc.SetBrush(m_frameBrush);
    dc.DrawRectangle(m_frameRect);
    dc.SetPen(wxPen(m_swatchColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_swatchColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(m_swatchRect);

    // Centred in the part right of the frame, shifted left.
    dc.SetFont(_Fonts::font_default);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(m_label, &w, &h);
    const int frameRight = m_frameRect.GetLeft() + m_frameRect.GetWidth();
    dc.DrawText(m_label, frameRight + (m_width - frameRight - w) / 2 - m_labelShift, (m_height - h) / 2);
}

void wxColorWinButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxColorWinButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxColorWinButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxColorWinButton::rightClick(wxMouseEvent&) {}

void wxColorWinButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxColorWinButton::keyPressed(wxKeyEvent&) {}

void wxColorWinButton::keyReleased(wxKeyEvent&) {}

void wxColorWinButton::mouseWheelMoved(wxMouseEvent&) {}

void wxColorWinButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxColorWinButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxColorWinButton::eraseEvent(wxEraseEvent&) {}
