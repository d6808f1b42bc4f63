// The scale of a graph's three axes: X, the left axis Y1 and the right axis
// Y2. Each axis has a user (custom) pair and an automatic pair, maximum
// first; the flag of the axis picks the automatic pair when true.
//
// The renderers write the automatic pairs while drawing; the axis-scale
// dialog edits the flags and the custom pairs in place. A default record is
// fully automatic with every limit 0.
#pragma once

#include <cmath>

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

    // TRUE WHEN THE SCALES DIFFER, despite the name: in any of the three
    // flags or the six custom limits (a limit that is not a number always
    // differs). The automatic pairs are not compared. The VRR graph reuses
    // its cached picture only when this is false.
    bool SameCustomScale(const AxisScale& other) const
    {
        auto differ = [](double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; };
        return isAutoX != other.isAutoX || isAutoY1 != other.isAutoY1 || isAutoY2 != other.isAutoY2 ||
               differ(customMaxX, other.customMaxX) || differ(customMinX, other.customMinX) ||
               differ(customMaxY1, other.customMaxY1) || differ(customMinY1, other.customMinY1) ||
               differ(customMaxY2, other.customMaxY2) || differ(customMinY2, other.customMinY2);
    }
    // The three flags, then the custom pair of each axis that is not
    // automatic now; the automatic pairs and the custom pairs of automatic
    // axes stay as they were.
    void CopyCustomScaleFrom(const AxisScale& other)
    {
        isAutoX = other.isAutoX;
        isAutoY1 = other.isAutoY1;
        isAutoY2 = other.isAutoY2;
        if (!isAutoX) {
            customMaxX = other.customMaxX;
            customMinX = other.customMinX;
        }
        if (!isAutoY1) {
            customMaxY1 = other.customMaxY1;
            customMinY1 = other.customMinY1;
        }
        if (!isAutoY2) {
            customMaxY2 = other.customMaxY2;
            customMinY2 = other.customMinY2;
        }
    }
};

}  // namespace Chroma
