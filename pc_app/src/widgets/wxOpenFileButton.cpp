#include "widgets/wxOpenFileButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxOpenFileButton, wxWindow)
    EVT_ENTER_WINDOW(wxOpenFileButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxOpenFileButton::mouseDown)
    EVT_LEFT_UP(wxOpenFileButton::mouseReleased)
    EVT_RIGHT_DOWN(wxOpenFileButton::rightClick)
    EVT_LEAVE_WINDOW(wxOpenFileButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxOpenFileButton::keyPressed)
    EVT_KEY_UP(wxOpenFileButton::keyReleased)
    EVT_MOUSEWHEEL(wxOpenFileButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxOpenFileButton::killFocus)
    EVT_PAINT(wxOpenFileButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxOpenFileButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxOpenFileButton::wxOpenFileButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("button_56x42", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxOpenFileButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxOpenFileButton::SetPressed(bool pressed)
{
    m_state.PressRule2(*this, pressed);
    Refresh();
}

void wxOpenFileButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxOpenFileButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray));
    dc.SetFont(_Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxOpenFileButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxOpenFileButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxOpenFileButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxOpenFileButton::rightClick(wxMouseEvent&) {}

void wxOpenFileButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxOpenFileButton::keyPressed(wxKeyEvent&) {}

void wxOpenFileButton::keyReleased(wxKeyEvent&) {}

void wxOpenFileButton::mouseWheelMoved(wxMouseEvent&) {}

void wxOpenFileButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxOpenFileButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxOpenFileButton::eraseEvent(wxEraseEvent&) {}
