#include "widgets/wxDataTabButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxDataTabButton, wxWindow)
    EVT_LEFT_DOWN(wxDataTabButton::mouseDown)
    EVT_RIGHT_DOWN(wxDataTabButton::rightClick)
    EVT_KEY_DOWN(wxDataTabButton::keyPressed)
    EVT_KEY_UP(wxDataTabButton::keyReleased)
    EVT_MOUSEWHEEL(wxDataTabButton::mouseWheelMoved)
    EVT_PAINT(wxDataTabButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxDataTabButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxDataTabButton::wxDataTabButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_selected(false),
      m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("currentdata_tab", false, false)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxDataTabButton::SetEnabled(bool enable)
{
    m_state.EnableRule3(*this, enable);
    Refresh();
}

void wxDataTabButton::SetPressed(bool pressed)
{
    m_state.PressRule4(*this, pressed);
    Refresh();
}

void wxDataTabButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxDataTabButton::selected(bool value)
{
    if (value)
        SetFocus();
    m_state.pressed = value;
    m_selected = value;
    Refresh();
}

void wxDataTabButton::render(wxDC& dc)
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

void wxDataTabButton::mouseDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    SetFocus();
    m_state.pressed = true;
    m_selected = true;
    Refresh();
}

void wxDataTabButton::rightClick(wxMouseEvent&) {}

void wxDataTabButton::keyPressed(wxKeyEvent&) {}

void wxDataTabButton::keyReleased(wxKeyEvent&) {}

void wxDataTabButton::mouseWheelMoved(wxMouseEvent&) {}

void wxDataTabButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxDataTabButton::eraseEvent(wxEraseEvent&) {}
