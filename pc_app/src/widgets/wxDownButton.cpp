/*
 * Draws nothing but the picture that m_state picks, over the cleared background. Both state
 * setters pass the change to m_state together with the button itself and then ask for a repaint,
 * so the new picture appears at the next paint.
 */
#include "widgets/wxDownButton.h"

wxDownButton::wxDownButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size,
                  ButtonPainting::LoadStatePictures("color_black_down", true, true), kPointer)
{
}

void wxDownButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingHover(*this, enable);
    Refresh();
}

void wxDownButton::SetPressed(bool pressed)
{
    m_state.PressKeepingHover(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxDownButton::SetLabel(wxString label) { m_label = label; }

void wxDownButton::render(wxDC& dc)
{
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 0, 0);
}
