#include "widgets/wxDownButton.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxDownButton, wxWindow)
    EVT_ENTER_WINDOW(wxDownButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxDownButton::mouseDown)
    EVT_LEFT_UP(wxDownButton::mouseReleased)
    EVT_RIGHT_DOWN(wxDownButton::rightClick)
    EVT_LEAVE_WINDOW(wxDownButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxDownButton::keyPressed)
    EVT_KEY_UP(wxDownButton::keyReleased)
    EVT_MOUSEWHEEL(wxDownButton::mouseWheelMoved)
    EVT_PAINT(wxDownButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxDownButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxDownButton::wxDownButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("color_black_down", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxDownButton::SetEnabled(bool enable)
{
    m_state.EnableRule3(*this, enable);
    Refresh();
}

void wxDownButton::SetPressed(bool pressed)
{
    m_state.PressRule4(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxDownButton::SetLabel(wxString label) { m_label = label; }

void wxDownButton::render(wxDC& dc)
{
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 0, 0);
}

void wxDownButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxDownButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxDownButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxDownButton::rightClick(wxMouseEvent&) {}

void wxDownButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxDownButton::keyPressed(wxKeyEvent&) {}

void wxDownButton::keyReleased(wxKeyEvent&) {}

void wxDownButton::mouseWheelMoved(wxMouseEvent&) {}

void wxDownButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxDownButton::eraseEvent(wxEraseEvent&) {}
