/*
 * Paints a button with a framed colour swatch and a label. The setters change m_state, m_label or
 * m_swatchColour and ask for a repaint; render then draws everything from those values. One look,
 * taken from m_state, picks both the picture and the label colour, so the two agree.
 */
#include "widgets/wxColorWinButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

// The swatch starts 2 pixels inside the frame, 12 + 2 = 14, and is 32 - 2 * 2 = 28 wide. The
// frame's line takes the first of those pixels, so a 1-pixel ring of the frame brush stays visible
// around the swatch.
wxColorWinButton::wxColorWinButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("button_130x54", true, true),
                  kPointerAndFocus),
      m_framePen(CustomColor::White, 1, wxPENSTYLE_SOLID),
      m_frameBrush(Chroma::CustomBrush::Black),
      m_frameRect(12, 12, 32, 32),
      m_swatchColour(CustomColor::White),
      m_swatchRect(14, 14, 28, 28),
      m_labelShift(4)
{
}

void wxColorWinButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxColorWinButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

void wxColorWinButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxColorWinButton::SetPanelBackgroundColor(wxColour colour)
{
    m_swatchColour = colour;
    Refresh();
}

void wxColorWinButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, m_pictures.For(look), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray));

    dc.SetPen(m_framePen);
    dc.SetBrush(m_frameBrush);
    dc.DrawRectangle(m_frameRect);
    dc.SetPen(wxPen(m_swatchColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_swatchColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(m_swatchRect);

    // Centred in the part right of the frame, shifted left.
    dc.SetFont(Fonts::font_default);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(m_label, &w, &h);
    // The frame ends at 12 + 32 = 44. In a button 130 wide, a label 40 wide starts at 44 + (130 -
    // 44 - 40) / 2 - 4 = 63.
    const int frameRight = m_frameRect.GetLeft() + m_frameRect.GetWidth();
    dc.DrawText(m_label, frameRight + (m_width - frameRight - w) / 2 - m_labelShift, (m_height - h) / 2);
}
