/*
 * Draws a state picture on a tiled ground. The constructor passes no pictures and leaves m_tile
 * empty, so a derived constructor has to fill both before there is anything to show.
 */
#include "widgets/wxIconButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

wxIconButton::wxIconButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size, {}, kIcon)
{
}

void wxIconButton::SetEnabled(bool enable)
{
    m_state.EnableLookOnly(enable);
    Refresh();
}

void wxIconButton::SetPressed(bool pressed)
{
    m_state.PressKeepingHover(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxIconButton::SetLabel(wxString label) { m_label = label; }

void wxIconButton::render(wxDC& dc)
{
    dc.SetTextForeground(CustomColor::White);
    dc.SetBrush(ButtonPainting::TileBrush(m_tile));
    // Without a pen the rectangle is tile up to its edge; a visible pen would outline it.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBackground(m_background);
    dc.Clear();
    dc.DrawRectangle(0, 0, m_width, m_height);
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 14, 14);
}
