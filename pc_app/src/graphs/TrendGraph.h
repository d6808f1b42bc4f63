// Renderer of the trend graphs. This file holds the class statics that
// every trend drawing shares (the plot rectangle, the scale font and the
// drawing object) and the mapping of axis values to plot fractions.
//
// The font and the drawing object are made on first use (after the toolkit
// has started): the scale font is light Helvetica 10 pt, the drawing object
// a default PaintSub. GUI thread only; the statics are not locked.
#pragma once

#include <wx/font.h>

#include "graphs/AxisScale.h"
#include "graphs/FirstUse.h"
#include "graphs/PaintSub.h"
#include "graphs/Rect.h"

namespace Chroma {

class TrendGraph {
public:
    // Texts of the times of count samples that span 1 / frequencyResolution s.
    static void GetWaveformXLabels(int count, float frequencyResolution, std::vector<wxString>& labels,
                                   bool threeDecimals);
    // Plot rectangle of the graph being drawn.
    static _Rect _PixelRect;
    // Font of the scale labels, numbers, legends and titles.
    static FirstUse<wxFont> _ScaleFont;
    static FirstUse<PaintSub> _Sub;

    // The value's position on the axis' active pair (automatic when the
    // axis' flag is set, custom otherwise) as a fraction in 0..1.
    static double XValueToPixel(AxisScale& scale, double value);
    static double Y1ValueToPixel(AxisScale& scale, double value);
    static double Y2ValueToPixel(AxisScale& scale, double value);
};

}  // namespace Chroma
