/*
 * Draws a picture button that widens with its label. The constructor and SetLabel() run
 * FitLabel(), which measures the text and resizes the window, and render() takes the state picture
 * widened to the same m_width.
 */
#include "widgets/wxOpenFileButton.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::Fonts;

wxOpenFileButton::wxOpenFileButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : DrawnButton(parent, id, label, background, size, ButtonPainting::LoadStatePictures("button_56x42", true, true),
                  kPointerAndFocus),
      m_initialWidth(size.GetWidth())
{
    FitLabel();
}

void wxOpenFileButton::FitLabel()
{
    // The width the button was made with is the lower limit, so a short label after a long one
    // brings it back to that width.
    const int width = std::max(m_initialWidth, FieldFit::TextWidth(Fonts::font_default, m_label) + 2 * kLabelMargin);
    if (width == m_width)
        return;
    m_width = width;
    // The minimum grows with the size, so that a sizer does not squeeze the label; the parent's
    // layout is not run from here.
    SetMinSize(wxSize(width, m_height));
    SetSize(wxSize(width, m_height));
    InvalidateBestSize();
}

void wxOpenFileButton::SetEnabled(bool enable)
{
    m_state.EnableKeepingFocus(*this, enable);
    Refresh();
}

void wxOpenFileButton::SetPressed(bool pressed)
{
    m_state.PressThenHoverFromPointerAndFocus(*this, pressed);
    Refresh();
}

void wxOpenFileButton::SetLabel(wxString label)
{
    m_label = label;
    FitLabel();
    Refresh();
}

void wxOpenFileButton::render(wxDC& dc)
{
    const ButtonPainting::Look look = m_state.Look();
    dc.SetBackground(m_background);
    dc.Clear();
    ButtonPainting::DrawPicture(dc, FieldFit::Widened(m_pictures.For(look), m_width), 0, 0);
    dc.SetTextForeground(ButtonPainting::LabelColour(look, CustomColor::CustomGray));
    dc.SetFont(Fonts::font_default);
    ButtonPainting::DrawCentredLabel(dc, m_label, wxSize(m_width, m_height));
}
