/*
 * Sets up a trend renderer and converts axis values into positions along the axis that the scale
 * currently uses.
 */
#include "graphs/TrendGraph.h"

#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"

namespace Chroma {

namespace {

wxFont MakeScaleFont() { return MakeGraphFont(10); }

PaintSub MakeSub() { return PaintSub(); }

}  // namespace

// Only the maker functions are passed on here, so constructing a renderer creates no font yet.
TrendGraph::TrendGraph() : ScaleFont(&MakeScaleFont), Sub(&MakeSub) {}

// The result is a fraction of the axis, not a pixel; AxisFraction takes the maximum before the
// minimum.
double TrendGraph::XValueToPixel(AxisScale& scale, double value)
{
    return scale.isAutoX ? GraphGeometry::AxisFraction(scale.autoMaxX, scale.autoMinX, value)
                         : GraphGeometry::AxisFraction(scale.customMaxX, scale.customMinX, value);
}

double TrendGraph::Y1ValueToPixel(AxisScale& scale, double value)
{
    return scale.isAutoY1 ? GraphGeometry::AxisFraction(scale.autoMaxY1, scale.autoMinY1, value)
                          : GraphGeometry::AxisFraction(scale.customMaxY1, scale.customMinY1, value);
}

double TrendGraph::Y2ValueToPixel(AxisScale& scale, double value)
{
    return scale.isAutoY2 ? GraphGeometry::AxisFraction(scale.autoMaxY2, scale.autoMinY2, value)
                          : GraphGeometry::AxisFraction(scale.customMaxY2, scale.customMinY2, value);
}

}  // namespace Chroma
