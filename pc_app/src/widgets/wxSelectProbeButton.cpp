#include "widgets/wxSelectProbeButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxSelectProbeButton::wxSelectProbeButton(wxWindow* parent, int id, wxColour background, wxSize size)
    : DrawnButton(parent, id, wxString(), background, size,
                  ButtonPainting::LoadStatePictures("probebutton_148x56", true, false), kPointerAndFocus),
      m_icon(Chroma::PictureStore::Load("icon_probe_20x20")),
      m_iconPressed(Chroma::PictureStore::Load("icon_probe_20x20_s")),
      m_iconDisabled(Chroma::PictureStore::Load("icon_probe_20x20_g")),
      m_probeNo("-"),
      m_probeType("-"),
      m_serialNo("-"),
      m_probeNoAt(40, 5),
      m_probeTypeAt(65, 6),
      m_serialNoAt(65, 28),
      m_iconAt(10, 5)
{
    m_state.enabled = false;
}

void wxSelectProbeButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxSelectProbeButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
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
    dc.SetTextForeground(CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    const wxBitmap* icon = &m_icon;
    if (look == ButtonPainting::Look::Pressed) {
        dc.SetTextForeground(CustomColor::DeepSkyBlue);
        icon = &m_iconPressed;
    }
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    ButtonPainting::DrawPicture(dc, *icon, m_iconAt.x, m_iconAt.y);
    dc.SetFont(Fonts::font_status);
    dc.DrawText(m_probeNo, m_probeNoAt);
    dc.DrawText(m_probeType, m_probeTypeAt);
    dc.DrawText(m_serialNo, m_serialNoAt);
}
