/*
 * Draws a picture button inside a tiled margin, with its label beside the picture's symbol. The
 * constructor enlarges the window and render() shifts the picture by half of the added size, which
 * makes the margin even.
 */
#include "widgets/wxMainMeasureButton.h"

#include <wx/dcclient.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxButtonUtility.h"

using Chroma::CustomColor;
using Chroma::Fonts;

// A size of 200 x 50 makes a window of 220 x 60.
wxMainMeasureButton::wxMainMeasureButton(wxWindow* parent, int id, wxString label, wxSize size, wxString name)
    : DrawnButton(parent, id, label, wxBrush(), wxSize(size.GetWidth() + 20, size.GetHeight() + 10),
                  ButtonPainting::LoadStatePictures("mesbottan", true, true), kPointerAndFocus, wxDefaultPosition,
                  name),
      m_tile(Chroma::PictureStore::Load("mesbottan_bg"))
{
}

void wxMainMeasureButton::SetEnabled(bool enable)
{
    m_state.EnableTakingFocus(*this, enable);
    Refresh();
}

void wxMainMeasureButton::SetPressed(bool pressed)
{
    m_state.PressClearingHover(*this, pressed);
    Refresh();
}

void wxMainMeasureButton::SetLabel(wxString label)
{
    m_label = label;
    Refresh();
}

void wxMainMeasureButton::RefreshHoverState()
{
    // All three must hold: with the pointer over the button but the focus elsewhere, hover is off.
    m_state.hover = IsEnabled() && wxButtonUtility::IsMouseOver(this) && HasFocus();
    m_state.pressed = false;
    Refresh();
}

void wxMainMeasureButton::render(wxDC& dc)
{
    dc.SetTextForeground(CustomColor::CustomGray);
    // The base was given an empty brush, so the tile serves as the background brush too.
    const wxBrush tiled = ButtonPainting::TileBrush(m_tile);
    dc.SetBrush(tiled);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBackground(tiled);
    dc.Clear();
    dc.DrawRectangle(0, 0, m_width, m_height);

    ButtonPainting::DrawPicture(dc, m_pictures.For(m_state.Look()), 10, 5);

    dc.SetFont(Fonts::font_default);
    // Measured in the default font before the bold one is set, so the label's left edge does not
    // depend on the bold font: a width of 7 puts it at 55.
    const int charWidth = dc.GetCharWidth();
    dc.SetFont(Fonts::font_measure_bold);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(m_label, &w, &h);
    dc.DrawText(m_label, charWidth + 48, (m_height - h) / 2);
}
