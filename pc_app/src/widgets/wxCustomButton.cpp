/*
 * Draws a push button whose picture and label colour both follow the look that m_state reports.
 * The setters change the state or the label and then call Refresh, so the drawing happens later,
 * in render, from the values current at that time.
 */
#include "widgets/wxCustomButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxCustomButton::wxCustomButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background,
                               wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("bottan_100x44", true, true),
                  kPointerAndFocus, wxDefaultPosition, name)
{
}

void wxCustomButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxCustomButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointer(*this, pressed);
    Refresh();
}

void wxCustomButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxCustomButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray));
    dc.SetFont(Fonts::font_default);
    // Centred in the button's size, while the picture starts at the top left corner, so the two
    // line up when that size equals the picture's.
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}
