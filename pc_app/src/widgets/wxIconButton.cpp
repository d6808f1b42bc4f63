#include "widgets/wxIconButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::_CustomColor;

// clang-format off
wxBEGIN_EVENT_TABLE(wxIconButton, wxWindow)
    EVT_LEFT_DOWN(wxIconButton::mouseDown)
    EVT_LEFT_UP(wxIconButton::mouseReleased)
    EVT_RIGHT_DOWN(wxIconButton::rightClick)
    EVT_KEY_DOWN(wxIconButton::keyPressed)
    EVT_KEY_UP(wxIconButton::keyReleased)
    EVT_MOUSEWHEEL(wxIconButton::mouseWheelMoved)
    EVT_PAINT(wxIconButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxIconButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxIconButton::wxIconButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label), m_background(background), m_width(size.GetWidth()), m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxIconButton::SetEnabled(bool enable)
{
    m_state.EnableRule4(enable);
    Refresh();
}

void wxIconButton::SetPressed(bool pressed)
{
    m_state.PressRule4(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxIconButton::SetLabel(wxString label) { m_label = label; }

void wxIconButton::render(wxDC& dc)
{
    dc.SetTextForeground(_CustomColor::White);
    dc.SetBrush(ButtonPainting::TileBrush(m_tile));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBackground(m_background);
    dc.Clear();
    dc.DrawRectangle(0, 0, m_width, m_height);
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 14, 14);
}

void wxIconButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxIconButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxIconButton::rightClick(wxMouseEvent&) {}

void wxIconButton::keyPressed(wxKeyEvent&) {}

void wxIconButton::keyReleased(wxKeyEvent&) {}

void wxIconButton::mouseWheelMoved(wxMouseEvent&) {}

void wxIconButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxIconButton::eraseEvent(wxEraseEvent&) {}
