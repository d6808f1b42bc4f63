/*
 * Draws a tab from its state picture and a centred label, and keeps two flags for it: the pressed
 * flag in m_state chooses the picture, and m_selected answers isSelected(). A press and selected()
 * write both flags, while SetPressed() leaves m_selected alone. Each change ends in Refresh(), so
 * the new look appears at the next paint.
 */
#include "widgets/wxDataTabButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxDataTabButton::wxDataTabButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size,
                  ButtonPainting::LoadStatePictures("currentdata_tab", false, false), kTab),
      m_selected(false)
{
}

void wxDataTabButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingHover(*this, enable);
    Refresh();
}

void wxDataTabButton::SetPressed(bool pressed)
{
    m_state.PressKeepingHover(*this, pressed);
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
    // Written after the focus call, so the flags end equal to value whatever a focus handler run
    // by that call did to the state.
    m_state.pressed = value;
    m_selected = value;
    Refresh();
}

void wxDataTabButton::render(wxDC& dc)
{
    // The selected look is the pressed flag; a disabled tab shows its
    // normal picture.
    const ButtonPainting::Look look = m_state.Look();
    dc.SetTextForeground(CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray2));
    dc.SetFont(Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxDataTabButton::OnPress()
{
    // A press on a disabled tab moves neither the focus nor the selection.
    if (!IsEnabled())
        return;
    SetFocus();
    m_state.pressed = true;
    m_selected = true;
    Refresh();
}
