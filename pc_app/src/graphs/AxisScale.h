// The scale of a graph's three axes: X, the left axis Y1 and the right axis
// Y2. Each axis has a user (custom) pair and an automatic pair, maximum
// first; the flag of the axis picks the automatic pair when true.
//
// The renderers write the automatic pairs while drawing; the axis-scale
// dialog edits the flags and the custom pairs in place. A default record is
// fully automatic with every limit 0.
#pragma once

namespace Chroma {

struct AxisScale {
    bool isAutoX = true;
    bool isAutoY1 = true;
    bool isAutoY2 = true;
    double customMaxX = 0.0, customMinX = 0.0;
    double autoMaxX = 0.0, autoMinX = 0.0;
    double customMaxY1 = 0.0, customMinY1 = 0.0;
    double autoMaxY1 = 0.0, autoMinY1 = 0.0;
    double customMaxY2 = 0.0, customMinY2 = 0.0;
    double autoMaxY2 = 0.0, autoMinY2 = 0.0;
};

}  // namespace Chroma
