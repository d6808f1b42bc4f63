/*
 * Paints the save-range button from the pointer and focus state kept in m_state. The setters
 * change that state or the label and queue a repaint; render then turns the state into one Look.
 */
#include "widgets/wxCustomSaveRangeButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxCustomSaveRangeButton::wxCustomSaveRangeButton(wxWindow* parent, int id, wxString label, wxString name,
                                                 wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("button_170x40", true, false),
                  kPointerAndFocus, wxDefaultPosition, name)
{
}

void wxCustomSaveRangeButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxCustomSaveRangeButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointer(*this, pressed);
    Refresh();
}

void wxCustomSaveRangeButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxCustomSaveRangeButton::render(wxDC& dc)
{
    // Taken once per paint, so that the picture and the label colour come from the same state.
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    // Before the label, which would otherwise be covered by the picture.
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray2));
    dc.SetFont(Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}
