/*
 * Draws the picture of the current state over the cleared background. The state setters change
 * m_state and ask for a repaint; a press asks for one too but writes no flag of its own.
 */
#include "widgets/wxExpandButton.h"

wxExpandButton::wxExpandButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size,
                  ButtonPainting::LoadStatePictures("currentdata_icon_popup", false, false), kPress)
{
}

void wxExpandButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingHover(*this, enable);
    Refresh();
}

void wxExpandButton::SetPressed(bool pressed)
{
    m_state.PressKeepingHover(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxExpandButton::SetLabel(wxString label) { m_label = label; }

void wxExpandButton::render(wxDC& dc)
{
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 0, 0);
}

void wxExpandButton::OnPress()
{
    // A disabled button must not pull the focus away from the control that has it.
    if (!IsEnabled())
        return;
    SetFocus();
    Refresh();
}
