/*
 * Paints a range button from three pictures loaded at construction. The setters store a flag or
 * the label, or pass the change to m_state, and request a repaint; render then draws from the two
 * selection flags and the label. The pressed and enabled states do not alter what render draws.
 */
#include "widgets/wxCustomRangeButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxCustomRangeButton::wxCustomRangeButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background,
                                         wxSize size)
    : DrawnButton(parent, id, label, background, size, {}, kPointerAndFocus, wxDefaultPosition, name),
      m_selected(false),
      m_hasSelection(false),
      m_black(Chroma::PictureStore::Load("range_button_black")),
      m_grey(Chroma::PictureStore::Load("range_button_grey")),
      m_blue(Chroma::PictureStore::Load("range_button_blue"))
{
}

void wxCustomRangeButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxCustomRangeButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointer(*this, pressed);
    Refresh();
}

void wxCustomRangeButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxCustomRangeButton::SetSelected(bool selected)
{
    m_selected = selected;
    Refresh();
}

void wxCustomRangeButton::SetHasSelection(bool hasSelection)
{
    // Independent of m_selected: a button with both flags is blue and turns black once it is
    // deselected.
    m_hasSelection = hasSelection;
    Refresh();
}

void wxCustomRangeButton::render(wxDC& dc)
{
    dc.SetTextForeground(CustomColor::White);
    // Background, picture and label go in this order, as each covers what lies below it.
    dc.SetBackground(m_background);
    dc.Clear();
    const wxBitmap& picture = m_selected ? m_blue : (m_hasSelection ? m_black : m_grey);
    ButtonPainting::DrawPicture(dc, picture, 0, 0);
    dc.SetFont(Fonts::font_labels2);
    // Centred in the button's size, not the picture's.
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}
