/*
 * Draws a text tab from two flags of its own, selected and enabled. A press sets the selected flag
 * and nothing here clears it but SetSelected(false), so the owner has to deselect the tab that was
 * active before.
 */
#include "widgets/wxSubTabButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxSubTabButton::wxSubTabButton(wxWindow* parent, int id, wxString label, wxColour background,
                               wxColour disabledBackground)
    : DrawnButton(parent, id, label, background, wxSize(133, 50), {}, kTab),
      m_selected(false),
      m_enabled(true),
      m_disabledBackground(disabledBackground),
      m_underline(Chroma::PictureStore::Load("2tab_sline125x5"))
{
}

void wxSubTabButton::SetEnabled(bool enable)
{
    // Enable changes the window itself, which OnPress tests; m_enabled chooses the look in render.
    // Both have to change together.
    Enable(enable);
    m_enabled = enable;
    Refresh();
}

void wxSubTabButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxSubTabButton::SetSelected(bool value)
{
    if (value)
        SetFocus();
    m_selected = value;
    Refresh();
}

void wxSubTabButton::render(wxDC& dc)
{
    dc.SetBackground(m_enabled ? m_background : m_disabledBackground);
    dc.SetTextForeground(CustomColor::White);
    dc.SetFont(Fonts::font_default);
    dc.Clear();
    // Disabled wins over selected: the underline and the blue text go, but m_selected is kept, so
    // they return when the tab is enabled again.
    if (!m_enabled) {
        dc.SetTextForeground(CustomColor::CustomGray2);
    } else if (m_selected) {
        dc.SetTextForeground(CustomColor::DeepSkyBlue);
        // Sits on the bottom edge: a picture 5 pixels high in a height of 50 starts at y = 45.
        ButtonPainting::DrawPicture(dc, m_underline, 4, m_height - m_underline.GetHeight());
    }
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
    dc.SetPen(wxPen(CustomColor::CustomGray, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(m_width - 1, 5, m_width - 1, m_height - 5);
}

void wxSubTabButton::OnPress()
{
    if (!IsEnabled())
        return;
    SetFocus();
    m_selected = true;
    Refresh();
}
