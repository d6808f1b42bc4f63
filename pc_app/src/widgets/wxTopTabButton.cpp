/*
 * Draws a picture tab whose look comes from the button state, while m_selected is kept beside it
 * for the owner to query. selected() sets both, but SetPressed leaves m_selected alone, so a tab
 * can look selected without being so.
 */
#include "widgets/wxTopTabButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

// The style chooses both the size and the picture set, and the two must match: STYLE_WIDE gives
// 180 pixels, any other value 130.
wxTopTabButton::wxTopTabButton(wxWindow* parent, int id, wxString label, wxColour background, TopTabButtonStyle style)
    : DrawnButton(
          parent, id, label, background, wxSize(style == STYLE_WIDE ? 180 : 130, 56),
          ButtonPainting::LoadStatePictures(style == STYLE_WIDE ? "toptab180x56" : "toptab130x56", false, false), kTab),
      m_selected(false)
{
}

void wxTopTabButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingHover(*this, enable);
    Refresh();
}

void wxTopTabButton::SetPressed(bool pressed)
{
    m_state.PressKeepingHover(*this, pressed);
    Refresh();
}

void wxTopTabButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxTopTabButton::selected(bool value)
{
    if (value)
        SetFocus();
    // render does not read m_selected, so without this line selecting would not change the
    // picture, and a tab left pressed would keep its look when deselected.
    m_state.pressed = value;
    m_selected = value;
    Refresh();
}

void wxTopTabButton::render(wxDC& dc)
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
