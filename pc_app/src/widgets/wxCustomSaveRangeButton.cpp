#include "widgets/wxCustomSaveRangeButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomSaveRangeButton, wxWindow)
    EVT_ENTER_WINDOW(wxCustomSaveRangeButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxCustomSaveRangeButton::mouseDown)
    EVT_LEFT_UP(wxCustomSaveRangeButton::mouseReleased)
    EVT_RIGHT_DOWN(wxCustomSaveRangeButton::rightClick)
    EVT_LEAVE_WINDOW(wxCustomSaveRangeButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxCustomSaveRangeButton::keyPressed)
    EVT_KEY_UP(wxCustomSaveRangeButton::keyReleased)
    EVT_MOUSEWHEEL(wxCustomSaveRangeButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxCustomSaveRangeButton::killFocus)
    EVT_PAINT(wxCustomSaveRangeButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxCustomSaveRangeButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomSaveRangeButton::wxCustomSaveRangeButton(wxWindow* parent, int id, wxString label, wxString name,
                                                     wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("button_170x40", true, false)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, name);
}

void wxCustomSaveRangeButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxCustomSaveRangeButton::SetPressed(bool pressed)
{
    m_state.PressRule3(*this, pressed);
    Refresh();
}

void wxCustomSaveRangeButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxCustomSaveRangeButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, _CustomColor::CustomGray2));
    dc.SetFont(_Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxCustomSaveRangeButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxCustomSaveRangeButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxCustomSaveRangeButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxCustomSaveRangeButton::rightClick(wxMouseEvent&) {}

void wxCustomSaveRangeButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxCustomSaveRangeButton::keyPressed(wxKeyEvent&) {}

void wxCustomSaveRangeButton::keyReleased(wxKeyEvent&) {}

void wxCustomSaveRangeButton::mouseWheelMoved(wxMouseEvent&) {}

void wxCustomSaveRangeButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxCustomSaveRangeButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxCustomSaveRangeButton::eraseEvent(wxEraseEvent&) {}
