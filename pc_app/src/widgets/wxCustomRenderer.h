// The measuring and drawing steps that the check box and the radio buttons
// share: a picture at the left, the label 3 pixels to its right, and an
// optional raised second label right after the label.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

class wxCustomRenderer {
public:
    // Measures the label in the context's font: width = extra width + text
    // width + picture width + 3, height = the larger of text and picture
    // height + extra height. The size becomes the control's minimum and
    // maximum size, so that sizers give it exactly this size.
    static wxSize SetActualControlSize(wxWindow* control, wxDC& dc, wxBitmap bitmap, wxString label, int extraWidth,
                                       int extraHeight);
    // The same with a second label after the label: its width is added.
    static wxSize SetActualControlSize(wxWindow* control, wxDC& dc, wxBitmap bitmap, wxString label,
                                       wxString secondLabel, int extraWidth, int extraHeight);

    // Picture and label, and the second label (when not empty) raised right
    // after the label.
    static void renderBitmapWithLabel(wxDC& dc, wxBitmap bitmap, wxString label, wxString secondLabel, wxSize size,
                                      wxFont font, wxColour background, wxColour text);
    // Picture and label; without the indicator the label alone stands at
    // the left edge.
    static void renderBitmapWithLabel(wxDC& dc, wxBitmap bitmap, wxString label, wxSize size, wxFont font,
                                      wxColour background, wxColour text, bool indicatorShown);

    // How far the label lies below the picture's top: centred on a picture
    // taller than the text, else 0.
    static int GetPositionFromBitmap(wxDC& dc, wxFont font, wxString label, wxBitmap bitmap);
};
