// Renderer of the spectrum graphs. This file holds the class statics that
// every spectrum drawing shares: the plot rectangle, the scale font (null
// until the spectrum grid assigns one) and the drawing object, a default
// PaintSub made on first use (after the toolkit has started). GUI thread
// only; the statics are not locked.
#pragma once

#include <wx/font.h>

#include "graphs/FirstUse.h"
#include "graphs/PaintSub.h"
#include "graphs/Rect.h"

namespace Chroma {

class SpectrumGraph {
public:
    static _Rect _PixelRect;
    static FirstUse<wxFont> _ScaleFont;
    static FirstUse<PaintSub> _Sub;
};

}  // namespace Chroma
