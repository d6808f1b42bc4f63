/*
 * Measures and paints controls made of a picture at the left and one or two labels to its right.
 * Both renderBitmapWithLabel overloads clear the surface and share DrawIndicatorAndLabel; the
 * one-label SetActualControlSize passes on to the two-label one. Nothing is kept between calls,
 * but font, pen, brush and text colour stay changed in the context. Measuring uses the font
 * already selected there, so a caller must set it first.
 */
#include "widgets/wxCustomRenderer.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/window.h>

namespace {

// Gap between the picture and the label.
constexpr int kLabelGap = 3;

wxSize TextExtent(wxDC& dc, const wxString& text)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    return wxSize(w, h);
}

void PrepareBackground(wxDC& dc, const wxColour& background)
{
    // The whole surface is painted in the background first: the picture's
    // transparent corners and everything right of the label show it.
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // Pen and brush stay selected for the rectangle that DrawIndicatorAndLabel draws.
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
}

// Draws picture and label (the common part of both drawings) and returns
// the label's top and its extent.
void DrawIndicatorAndLabel(wxDC& dc, const wxBitmap& bitmap, const wxString& label, const wxSize& size,
                           const wxFont& font, const wxColour& text, bool indicatorShown, int* top, wxSize* extent)
{
    // The font must be set before the extent is taken, or the label would be measured in another
    // one.
    dc.SetFont(font);
    *extent = TextExtent(dc, label);
    // Centres the picture in the control and the label on the picture: with a control 30 high, a
    // picture 20 and a text 14, y0 is 5, dy is 3 and the label starts at 8.
    const int y0 = (size.GetHeight() - bitmap.GetHeight()) / 2;
    const int dy = wxCustomRenderer::GetPositionFromBitmap(dc, font, label, bitmap);
    *top = y0;
    dc.SetTextForeground(text);
    if (!indicatorShown) {
        // The label keeps the height it has beside the picture, so hiding the picture moves it
        // sideways only.
        dc.DrawText(label, 0, y0 + dy);
        return;
    }
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, y0, true);
    dc.DrawText(label, bitmap.GetWidth() + kLabelGap, y0 + dy);
}

}  // namespace

wxSize wxCustomRenderer::SetActualControlSize(wxWindow* control, wxDC& dc, wxBitmap bitmap, wxString label,
                                              int extraWidth, int extraHeight)
{
    return SetActualControlSize(control, dc, bitmap, label, wxString(), extraWidth, extraHeight);
}

wxSize wxCustomRenderer::SetActualControlSize(wxWindow* control, wxDC& dc, wxBitmap bitmap, wxString label,
                                              wxString secondLabel, int extraWidth, int extraHeight)
{
    const wxSize text = TextExtent(dc, label);
    // A picture of 16 x 16 and a label of 40 x 14 without extras give 59 x 16.
    int width = extraWidth + text.GetWidth() + bitmap.GetWidth() + kLabelGap;
    const int height = std::max(text.GetHeight(), bitmap.GetHeight()) + extraHeight;
    if (!secondLabel.empty())
        width += TextExtent(dc, secondLabel).GetWidth();
    const wxSize size(width, height);
    // Equal minimum and maximum keep a sizer from stretching or shrinking the control.
    control->SetMinSize(size);
    control->SetMaxSize(size);
    return size;
}

void wxCustomRenderer::renderBitmapWithLabel(wxDC& dc, wxBitmap bitmap, wxString label, wxString secondLabel,
                                             wxSize size, wxFont font, wxColour background, wxColour text)
{
    PrepareBackground(dc, background);
    int y0 = 0;
    wxSize extent;
    DrawIndicatorAndLabel(dc, bitmap, label, size, font, text, true, &y0, &extent);
    // Starts where the first label ends, in the same font. It is raised because it counts from the
    // picture's top without dy and goes up by an eighth of the label's height: 2 pixels for a
    // label 16 high.
    if (!secondLabel.empty())
        dc.DrawText(secondLabel, bitmap.GetWidth() + kLabelGap + extent.GetWidth(), y0 - extent.GetHeight() / 8);
}

void wxCustomRenderer::renderBitmapWithLabel(wxDC& dc, wxBitmap bitmap, wxString label, wxSize size, wxFont font,
                                             wxColour background, wxColour text, bool indicatorShown)
{
    PrepareBackground(dc, background);
    // The shared function fills in top and extent, which a single label does not need.
    int y0 = 0;
    wxSize extent;
    DrawIndicatorAndLabel(dc, bitmap, label, size, font, text, indicatorShown, &y0, &extent);
}

int wxCustomRenderer::GetPositionFromBitmap(wxDC& dc, wxFont font, wxString label, wxBitmap bitmap)
{
    dc.SetFont(font);
    const int textHeight = TextExtent(dc, label).GetHeight();
    // A text as tall as the picture or taller starts at the picture's top, never above it.
    return bitmap.GetHeight() > textHeight ? (bitmap.GetHeight() - textHeight) / 2 : 0;
}
