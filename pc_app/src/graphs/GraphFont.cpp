#include "graphs/GraphFont.h"

#include <algorithm>
#include <cmath>

#include <wx/gdicmn.h>

namespace Chroma {

namespace {

// Pixels per point of the screen the toolkit draws text for.
double PixelsPerPoint()
{
    const int ppi = wxGetDisplayPPI().GetHeight();
    return (ppi > 0 ? ppi : 96) / 72.0;
}

}  // namespace

wxFont MakeGraphFont(int size, wxFontWeight weight)
{
    // The point size that the toolkit draws `size` pixels high. (The
    // toolkit's own pixel sizes fit the whole line height, not the size.)
    const double points = std::max(size, 1) / PixelsPerPoint();
    wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_DEFAULT).FaceName("Helvetica"));
    font.SetWeight(weight);
    return font;
}

int GraphFontSize(const wxFont& font)
{
    return static_cast<int>(std::lround(font.GetFractionalPointSize() * PixelsPerPoint()));
}

}  // namespace Chroma
