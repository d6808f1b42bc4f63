#include "widgets/wxExpandButton.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxExpandButton, wxWindow)
    EVT_LEFT_DOWN(wxExpandButton::mouseDown)
    EVT_PAINT(wxExpandButton::paintEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxExpandButton::wxExpandButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : m_label(label),
      m_background(background),
      m_pictures(ButtonPainting::LoadStatePictures("currentdata_icon_popup", false, false)),
      m_width(size.GetWidth()),
      m_height(size.GetHeight())
{
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
}

void wxExpandButton::SetEnabled(bool enable)
{
    m_state.EnableRule3(*this, enable);
    Refresh();
}

void wxExpandButton::SetPressed(bool pressed)
{
    m_state.PressRule4(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxExpandButton::SetLabel(wxString label) { m_label = label; }

void wxExpandButton::render(wxDC& dc)
{
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 0, 0);
}

void wxExpandButton::mouseDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    SetFocus();
    Refresh();
}

void wxExpandButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}
