#include "widgets/wxControlButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxControlButton::wxControlButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background,
                                 wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("bottan_95x52", true, true),
                  kPointerAndFocus, wxDefaultPosition, name)
{
}

void wxControlButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxControlButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

void wxControlButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxControlButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray));
    dc.SetFont(Fonts::font_default);
    // Centred on the picture, not on the window.
    dc.DrawLabel(m_label, wxRect(0, 0, m_pictures.normal.GetWidth(), m_pictures.normal.GetHeight()), wxALIGN_CENTER);
}
