#include "widgets/wxSelectProbeButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::_CustomColor;
using Chroma::_Fonts;

// clang-format off
wxBEGIN_EVENT_TABLE(wxSelectProbeButton, wxWindow)
    EVT_ENTER_WINDOW(wxSelectProbeButton::mouseEnterWindow)
    EVT_LEFT_DOWN(wxSelectProbeButton::mouseDown)
    EVT_LEFT_UP(wxSelectProbeButton::mouseReleased)
    EVT_RIGHT_DOWN(wxSelectProbeButton::rightClick)
    EVT_LEAVE_WINDOW(wxSelectProbeButton::mouseLeftWindow)
    EVT_KEY_DOWN(wxSelectProbeButton::keyPressed)
    EVT_KEY_UP(wxSelectProbeButton::keyReleased)
    EVT_MOUSEWHEEL(wxSelectProbeButton::mouseWheelMoved)
    EVT_KILL_FOCUS(wxSelectProbeButton::killFocus)
    EVT_PAINT(wxSelectProbeButton::paintEvent)
    EVT_ERASE_BACKGROUND(wxSelectProbeButton::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxSelectProbeButton::wxSelectProbeButton(wxWindow* parent, int id, wxColour background, wxSize size)
    : m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("probebutton_148x56", true, false)),
      m_icon(Chroma::PictureStore::Load("icon_probe_20x20")),
      m_iconPressed(Chroma::PictureStore::Load("icon_probe_20x20_s")),
      m_iconDisabled(Chroma::PictureStore::Load("icon_probe_20x20_g")),
      m_width(size.GetWidth()),
      m_height(size.GetHeight()),
      m_probeNo("-"),
      m_probeType("-"),
      m_serialNo("-"),
      m_probeNoAt(40, 5),
      m_probeTypeAt(65, 6),
      m_serialNoAt(65, 28),
      m_iconAt(10, 5)
{
    m_state.enabled = false;
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxSelectProbeButton::SetEnabled(bool enable)
{
    m_state.EnableRule2(*this, enable);
    Refresh();
}

void wxSelectProbeButton::SetPressed(bool pressed)
{
    m_state.PressRule2(*this, pressed);
    Refresh();
}

void wxSelectProbeButton::SetProbeNoLabel(wxString text)
{
    m_probeNo = text;
    Refresh();
}

void wxSelectProbeButton::SetProbeTypeLabel(wxString text)
{
    m_probeType = text;
    Refresh();
}

void wxSelectProbeButton::SetProbeSerialNoLabel(wxString text)
{
    m_serialNo = text;
    Refresh();
}

void wxSelectProbeButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetTextForeground(_CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    const wxBitmap* icon = &m_icon;
    if (look == ButtonPainting::Look::Pressed) {
        dc.SetTextForeground(_CustomColor::DeepSkyBlue);
        icon = &m_iconPressed;
    }
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    ButtonPainting::DrawPicture(dc, *icon, m_iconAt.x, m_iconAt.y);
    dc.SetFont(_Fonts::font_status);
    dc.DrawText(m_probeNo, m_probeNoAt);
    dc.DrawText(m_probeType, m_probeTypeAt);
    dc.DrawText(m_serialNo, m_serialNoAt);
}

void wxSelectProbeButton::mouseEnterWindow(wxMouseEvent&)
{
    m_state.Enter();
    Refresh();
}

void wxSelectProbeButton::mouseDown(wxMouseEvent&)
{
    if (m_state.Press(*this))
        Refresh();
}

void wxSelectProbeButton::mouseReleased(wxMouseEvent&)
{
    m_state.Release();
    Refresh();
}

void wxSelectProbeButton::rightClick(wxMouseEvent&) {}

void wxSelectProbeButton::mouseLeftWindow(wxMouseEvent&)
{
    m_state.Leave();
    Refresh();
}

void wxSelectProbeButton::keyPressed(wxKeyEvent&) {}

void wxSelectProbeButton::keyReleased(wxKeyEvent&) {}

void wxSelectProbeButton::mouseWheelMoved(wxMouseEvent&) {}

void wxSelectProbeButton::killFocus(wxFocusEvent&)
{
    m_state.LoseFocus();
    Refresh();
}

void wxSelectProbeButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxSelectProbeButton::eraseEvent(wxEraseEvent&) {}
