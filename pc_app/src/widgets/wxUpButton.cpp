#include "widgets/wxUpButton.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxUpButton, wxWindow)
    EVT_ENTER_WINDOW(wxUpButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxUpButton::mouseDown)
    EVT_LEFT_UP(wxUpButton::mouseReleased)
    EVT_RIGHT_DOWN(wxUpButton::rightClick)
    EVT_LEAVE_WINDOW(wxUpButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxUpButton::keyPressed)
    EVT_KEY_UP(wxUpButton::keyReleased)
    EVT_MOUSEWHEEL(wxUpButton::mouseWheelMoved)
    EVT_PAINT(wxUpButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxUpButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxUpButton::wxUpButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("color_white_up", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxUpButton::SetEnabled(bool enable)
{
    m_state.EnableRule3(*this, enable);
    Refresh();
}

void wxUpButton::SetPressed(bool pressed)
{
    m_state.PressRule4(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxUpButton::SetLabel(wxString label) { m_label = label; }

void wxUpButton::render(wxDC& dc)
{
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 0, 0);
}

void wxUpButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxUpButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxUpButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxUpButton::rightClick(wxMouseEvent&) {}

void wxUpButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxUpButton::keyPressed(wxKeyEvent&) {}

void wxUpButton::keyReleased(wxKeyEvent&) {}

void wxUpButton::mouseWheelMoved(wxMouseEvent&) {}

void wxUpButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxUpButton::eraseEvent(wxEraseEvent&) {}
