#include "graphs/GraphFont.h"

#include <algorithm>

namespace Chroma {

wxFont MakeGraphFont(int size, wxFontWeight weight)
{
    wxFont font(wxFontInfo(wxSize(0, std::max(size, 1))).Family(wxFONTFAMILY_DEFAULT).FaceName("Helvetica"));
    font.SetWeight(weight);
    return font;
}

int GraphFontSize(const wxFont& font) { return font.GetPixelSize().GetHeight(); }

}  // namespace Chroma
