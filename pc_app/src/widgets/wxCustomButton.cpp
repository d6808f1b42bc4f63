#include "widgets/wxCustomButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomButton, wxWindow)
    EVT_ENTER_WINDOW(wxCustomButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxCustomButton::mouseDown)
    EVT_LEFT_UP(wxCustomButton::mouseReleased)
    EVT_RIGHT_DOWN(wxCustomButton::rightClick)
    EVT_LEAVE_WINDOW(wxCustomButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxCustomButton::keyPressed)
    EVT_KEY_UP(wxCustomButton::keyReleased)
    EVT_MOUSEWHEEL(wxCustomButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxCustomButton::killFocus)
    EVT_PAINT(wxCustomButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxCustomButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomButton::wxCustomButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background,
                                   wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("bottan_100x44", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, name);
}

void wxCustomButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxCustomButton::SetPressed(bool pressed)
{
    m_state.PressRule3(*this, pressed);
    Refresh();
}

void wxCustomButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxCustomButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray));
    dc.SetFont(_Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxCustomButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxCustomButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxCustomButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxCustomButton::rightClick(wxMouseEvent&) {}

void wxCustomButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxCustomButton::keyPressed(wxKeyEvent&) {}

void wxCustomButton::keyReleased(wxKeyEvent&) {}

void wxCustomButton::mouseWheelMoved(wxMouseEvent&) {}

void wxCustomButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxCustomButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxCustomButton::eraseEvent(wxEraseEvent&) {}
