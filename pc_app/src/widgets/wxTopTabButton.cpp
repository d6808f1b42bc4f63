#include "widgets/wxTopTabButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxTopTabButton, wxWindow)
    EVT_LEFT_DOWN(wxTopTabButton::mouseDown)
    EVT_RIGHT_DOWN(wxTopTabButton::rightClick)
    EVT_KEY_DOWN(wxTopTabButton::keyPressed)
    EVT_KEY_UP(wxTopTabButton::keyReleased)
    EVT_MOUSEWHEEL(wxTopTabButton::mouseWheelMoved)
    EVT_PAINT(wxTopTabButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxTopTabButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxTopTabButton::wxTopTabButton(wxWindow* parent, int id, wxString label, wxColour background,
                                   TopTabButtonStyle style)
    : m_selected(false),
      m_label(label),
      m_background(background),
      m_pictures(
          ButtonPainting::LoadStatePictures(style == STYLE_WIDE ? "toptab180x56" : "toptab130x56", false, false)),
      m_width(style == STYLE_WIDE ? 180 : 130),
      m_height(56)
{
    Create(parent, id, wxDefaultPosition, wxSize(m_width, m_height), wxBORDER_NONE, "panel");
}

void wxTopTabButton::SetEnabled(bool enable)
{
    m_state.EnableRule3(*this, enable);
    Refresh();
}

void wxTopTabButton::SetPressed(bool pressed)
{
    m_state.PressRule4(*this, pressed);
    Refresh();
}

void wxTopTabButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxTopTabButton::selected(bool value)
{
    if (value)
        SetFocus();
    m_state.pressed = value;
    m_selected = value;
    Refresh();
}

void wxTopTabButton::render(wxDC& dc)
{
    // The selected look is the pressed flag; a disabled tab shows its
    // normal picture.
    const ButtonPainting::Look look = m_state.Look();
    dc.SetTextForeground(_CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray2));
    dc.SetFont(_Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxTopTabButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxTopTabButton::rightClick(wxMouseEvent&) {}

void wxTopTabButton::keyPressed(wxKeyEvent&) {}

void wxTopTabButton::keyReleased(wxKeyEvent&) {}

void wxTopTabButton::mouseWheelMoved(wxMouseEvent&) {}

void wxTopTabButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxTopTabButton::eraseEvent(wxEraseEvent&) {}
