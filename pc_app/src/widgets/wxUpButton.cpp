/*
 * Shows the picture that belongs to the current button state; the enabled and pressed setters
 * change that state and request a repaint, and render picks the picture anew each time.
 */
#include "widgets/wxUpButton.h"

wxUpButton::wxUpButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("color_white_up", true, true),
                  kPointer)
{
}

void wxUpButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingHover(*this, enable);
    Refresh();
}

void wxUpButton::SetPressed(bool pressed)
{
    m_state.PressKeepingHover(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxUpButton::SetLabel(wxString label) { m_label = label; }

void wxUpButton::render(wxDC& dc)
{
    // Cleared first, so the background colour shows wherever the picture leaves the button
    // uncovered.
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 0, 0);
}
