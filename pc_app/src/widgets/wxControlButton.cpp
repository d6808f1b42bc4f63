/*
 * Draws a button that grows with its label. PictureWidth is the shared measure: FitLabel uses it
 * to size the window, and render uses it again to widen the picture and centre the text. Both work
 * from m_label, so a new label must be stored before either runs.
 */
#include "widgets/wxControlButton.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

namespace {

// Pixels kept free on each side of the label, so PictureWidth adds it twice.
constexpr int kLabelMargin = 8;

}  // namespace

wxControlButton::wxControlButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background,
                                 wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("bottan_95x52", true, true),
                  kPointerAndFocus, wxDefaultPosition, name),
      m_initialWidth(size.GetWidth())
{
    FitLabel();
}

int wxControlButton::PictureWidth() const
{
    return std::max(m_pictures.normal.GetWidth(), FieldFit::TextWidth(Fonts::font_default, m_label) + 2 * kLabelMargin);
}

void wxControlButton::FitLabel()
{
    // The initial width is the lower limit, so a shorter label can shrink the button again, but
    // not below it. With an initial width and a picture of 95, a label 100 wide gives 100 + 2 * 8
    // = 116, and one 60 wide gives 95.
    const int width = std::max(m_initialWidth, PictureWidth());
    if (width == m_width)
        return;
    m_width = width;
    FieldFit::SetNeededWidth(this, width);
}

void wxControlButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxControlButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

void wxControlButton::SetLabel(wxString label)
{
    m_label = label;
    FitLabel();
    Refresh();
}

void wxControlButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    const int width = PictureWidth();
    ButtonPainting::DrawPicture(dc, FieldFit::Widened(m_pictures.For(look), width), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray));
    dc.SetFont(Fonts::font_default);
    // Centred on the picture, not on the window.
    dc.DrawLabel(m_label, wxRect(0, 0, width, m_pictures.normal.GetHeight()), wxALIGN_CENTER);
}
