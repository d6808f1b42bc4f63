/*
 * Draws a switch whose normal picture depends on its place in the row, and keeps its selection. A
 * press and selected() write the pressed flag and m_selected together. SetPressed() leaves
 * m_selected as it was, so the two can differ afterwards, and render() follows m_state alone.
 */
#include "widgets/wxListDataButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

namespace {
ButtonPainting::StatePictures ListDataPictures(int position)
{
    // Any other position draws the middle picture.
    const char* normal =
        position == 0 ? "listdata_tab_left_t" : (position == 2 ? "listdata_tab_right_t" : "listdata_tab_middle_t");
    ButtonPainting::StatePictures pictures;
    pictures.normal = Chroma::PictureStore::Load(normal);
    pictures.pressed = Chroma::PictureStore::Load("listdata_tab_s");
    // Hover and disabled reuse the normal picture, so those looks have something to draw; the
    // pressed picture is the same for all positions.
    pictures.hover = pictures.normal;
    pictures.disabled = pictures.normal;
    return pictures;
}

}  // namespace

wxListDataButton::wxListDataButton(wxWindow* parent, int id, wxString label, int position, wxColour background,
                                   wxSize size)
    : DrawnButton(parent, id, label, background, size, ListDataPictures(position), kTab), m_selected(false)
{
}

void wxListDataButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingHover(*this, enable);
    Refresh();
}

void wxListDataButton::SetPressed(bool pressed)
{
    m_state.PressLookOnly(pressed);
    Refresh();
}

void wxListDataButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxListDataButton::selected(bool value)
{
    if (value)
        SetFocus();
    // Both flags are written after the focus call, so a focus handler run by it cannot leave them
    // different from value.
    m_state.pressed = value;
    m_selected = value;
    Refresh();
}

void wxListDataButton::render(wxDC& dc)
{
    // The selected look is the pressed flag; a disabled tab shows its
    // normal picture.
    const ButtonPainting::Look look = m_state.Look();
    dc.SetTextForeground(CustomColor::White);
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray2));
    dc.SetFont(Fonts::font_labels);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}

void wxListDataButton::OnPress()
{
    // A disabled switch keeps its selection and does not take the focus.
    if (!IsEnabled())
        return;
    SetFocus();
    m_state.pressed = true;
    m_selected = true;
    Refresh();
}
