// Horizontal and vertical lines in a one-pixel dotted pen, as the charts'
// grids draw them. Cairo dashes such a line into hundreds of round-capped
// dots, a stroke each; on a memory context that draws with cairo straight
// onto an image, the same pixels are written here without it.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

namespace Chroma {

// The line from `from` to `to` in the pen, which stays set in the context.
// True where the dots were written into the context's image, pixel for
// pixel what cairo draws: a one-pixel opaque wxPENSTYLE_DOT pen with round
// caps, a horizontal or vertical line inside the image, a cairo context on
// an RGB image with no transform, clip or scale, wxCOPY and the default
// antialiasing. Otherwise the context draws the line and the result is
// false.
bool DrawDottedLine(wxDC& dc, const wxPen& pen, const wxPoint& from, const wxPoint& to);

}  // namespace Chroma
