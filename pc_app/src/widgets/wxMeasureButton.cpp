#include "widgets/wxMeasureButton.h"

#include <wx/dcclient.h>

#include "widgets/PictureStore.h"

// clang-format off
wxBEGIN_EVENT_TABLE(wxMeasureButton, wxWindow)
    EVT_ENTER_WINDOW(wxMeasureButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxMeasureButton::mouseDown)
    EVT_LEFT_UP(wxMeasureButton::mouseReleased)
    EVT_RIGHT_DOWN(wxMeasureButton::rightClick)
    EVT_LEAVE_WINDOW(wxMeasureButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxMeasureButton::keyPressed)
    EVT_KEY_UP(wxMeasureButton::keyReleased)
    EVT_MOUSEWHEEL(wxMeasureButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxMeasureButton::killFocus)
    EVT_PAINT(wxMeasureButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxMeasureButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxMeasureButton::wxMeasureButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("bottan_112x42", true, true)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight()),
      m_icon(Chroma::PictureStore::Load("mes_icon")),
      m_iconPressed(Chroma::PictureStore::Load("mes_icon_s")),
      m_iconDisabled(Chroma::PictureStore::Load("mes_icon_g"))
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxMeasureButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxMeasureButton::SetPressed(bool pressed)
{
    m_state.PressRule2(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxMeasureButton::SetLabel(wxString label) { m_label = label; }

void wxMeasureButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    const wxBitmap& icon = !m_state.enabled ? m_iconDisabled : (m_state.pressed ? m_iconPressed : m_icon);
    ButtonPainting::DrawPicture(dc, icon, (m_width - icon.GetWidth()) / 2, (m_height - icon.GetHeight()) / 2);
}

void wxMeasureButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxMeasureButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxMeasureButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxMeasureButton::rightClick(wxMouseEvent&) {}

void wxMeasureButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxMeasureButton::keyPressed(wxKeyEvent&) {}

void wxMeasureButton::keyReleased(wxKeyEvent&) {}

void wxMeasureButton::mouseWheelMoved(wxMouseEvent&) {}

void wxMeasureButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxMeasureButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxMeasureButton::eraseEvent(wxEraseEvent&) {}
