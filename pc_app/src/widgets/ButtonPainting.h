// What the drawn buttons share: the choice of the state picture, the
// loading of a stem's state pictures, the label colours and the centred
// label. Plain functions, so that the rules are reached without a window.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace ButtonPainting {

enum class Look { Normal, Pressed, Hover, Disabled };

// Disabled wins over pressed, pressed over hover, hover over normal.
Look ChooseLook(bool enabled, bool pressed, bool hover);

// One picture per state.
struct StatePictures {
    wxBitmap normal, pressed, hover, disabled;
    const wxBitmap& For(Look look) const;
};

// stem + "_t", "_s", "_mo" and "_g"; a stem without a hover or disabled
// picture uses its "_t" picture in that state. Throws Chroma::PictureError.
StatePictures LoadStatePictures(const wxString& stem, bool withHover, bool withDisabled);

// White for normal and hover, DeepSkyBlue for pressed, the member's own
// colour for disabled.
wxColour LabelColour(Look look, const wxColour& disabledColour);

// Where text of that extent starts when centred in area; the divisions
// truncate toward zero, so a text larger than the area starts before it.
wxPoint CentredOrigin(const wxSize& area, const wxSize& extent);

// Measures the label in the context's font and draws it centred in
// (0, 0, drawing size); nothing is clipped.
void DrawCentredLabel(wxDC& dc, const wxString& label, const wxSize& drawing);

// Draws the picture with its transparency; an empty picture draws nothing.
void DrawPicture(wxDC& dc, const wxBitmap& picture, int x, int y);

// A CustomGray2 brush that tiles the picture (the tiled backgrounds).
wxBrush TileBrush(const wxBitmap& tile);

}  // namespace ButtonPainting
