// The graphs' text font. The layouts of the graphs give text sizes in
// points as the original platform draws them, where a point is one pixel;
// GTK draws a point at the screen's resolution (4/3 of a pixel at 96 dpi),
// which would push titles and long labels past the margins the layouts
// leave. A graph font is therefore made that many pixels high.
#pragma once

#include <wx/font.h>

namespace Chroma {

// "Helvetica" (fontconfig's substitute serves),
// normal style, no underline, `size` pixels high (at least 1).
wxFont MakeGraphFont(int size, wxFontWeight weight = wxFONTWEIGHT_LIGHT);

// The size a graph font was made with (its pixel height).
int GraphFontSize(const wxFont& font);

}  // namespace Chroma
