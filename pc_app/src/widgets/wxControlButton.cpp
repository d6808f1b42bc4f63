#include "widgets/wxControlButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxControlButton, wxWindow)
    EVT_ENTER_WINDOW(wxControlButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxControlButton::mouseDown)
    EVT_LEFT_UP(wxControlButton::mouseReleased)
    EVT_RIGHT_DOWN(wxControlButton::rightClick)
    EVT_LEAVE_WINDOW(wxControlButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxControlButton::keyPressed)
    EVT_KEY_UP(wxControlButton::keyReleased)
    EVT_MOUSEWHEEL(wxControlButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxControlButton::killFocus)
    EVT_PAINT(wxControlButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxControlButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxControlButton::wxControlButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background,
                                     wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("bottan_95x52", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, name);
}

void wxControlButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxControlButton::SetPressed(bool pressed)
{
    m_state.PressRule2(*this, pressed);
    Refresh();
}

void wxControlButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxControlButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray));
    dc.SetFont(_Fonts::font_default);
    // Centred on the picture, not on the window.
    dc.DrawLabel(m_label, wxRect(0, 0, m_pictures.normal.GetWidth(), m_pictures.normal.GetHeight()), wxALIGN_CENTER);
}

void wxControlButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxControlButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxControlButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxControlButton::rightClick(wxMouseEvent&) {}

void wxControlButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxControlButton::keyPressed(wxKeyEvent&) {}

void wxControlButton::keyReleased(wxKeyEvent&) {}

void wxControlButton::mouseWheelMoved(wxMouseEvent&) {}

void wxControlButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxControlButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxControlButton::eraseEvent(wxEraseEvent&) {}
