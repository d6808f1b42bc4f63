/*
 * Draws the state picture and then an icon centred on it, both read from m_state in the same paint
 * so that they match. The setters only change that state and ask for a repaint.
 */
#include "widgets/wxMeasureButton.h"

#include "widgets/PictureStore.h"

wxMeasureButton::wxMeasureButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("bottan_112x42", true, true),
                  kPointerAndFocus),
      m_icon(Chroma::PictureStore::Load("mes_icon")),
      m_iconPressed(Chroma::PictureStore::Load("mes_icon_s")),
      m_iconDisabled(Chroma::PictureStore::Load("mes_icon_g"))
{
}

void wxMeasureButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxMeasureButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

// Nothing shows the label.
void wxMeasureButton::SetLabel(wxString label) { m_label = label; }

void wxMeasureButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    // Disabled wins over pressed, and hover has no icon of its own: it uses m_icon.
    const wxBitmap& icon = !m_state.enabled ? m_iconDisabled : (m_state.pressed ? m_iconPressed : m_icon);
    // An icon of 32 x 20 in a window of 112 x 42 is drawn at (40, 11).
    ButtonPainting::DrawPicture(dc, icon, (m_width - icon.GetWidth()) / 2, (m_height - icon.GetHeight()) / 2);
}
