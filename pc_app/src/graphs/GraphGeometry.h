// The arithmetic of the graph drawing, apart from any drawing context: the
// mapping of normalised coordinates (0 at the left or bottom edge of a plot,
// 1 at the right or top edge) to pixels, the clipping and column merging of
// series, and the placement of bars, labels and marker circles. PaintSub
// draws what these compute.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "graphs/Rect.h"

namespace Chroma {

namespace GraphGeometry {

struct PixelLine {
    wxPoint from;
    wxPoint to;
};

// The lines of one series in drawing order, and the dot of a lone point.
struct Series {
    std::vector<PixelLine> lines;
    bool hasDot = false;
    wxPoint dot;  // centre
};

// Half away from zero (0.5 -> 1, -0.5 -> -1). Values beyond any bitmap
// saturate far outside it; NaN lands there too.
int RoundToPixel(double v);

// px = round(left + width x), py = round(bottom - height y).
wxPoint Map(const Rect& rect, double x, double y);

// Map, then, unless allowOutside, kept one pixel inside the four edges
// (left before right, bottom before top).
wxPoint MapClamped(const Rect& rect, double x, double y, bool allowOutside);

// A series at xs (when xs holds one value per y) or evenly spaced from 0 to
// 1. Points outside the unit square are clipped to its border; a point
// that is not finite leaves a gap (no line to or from it). Consecutive
// points that fall into one pixel column become one vertical line, so a
// series draws about two lines per column however many points it has.
void BuildSeries(const Rect& rect, const std::vector<double>& ys, const std::vector<double>& xs, bool allowOutside,
                 Series& out);

// One spectrum bar: false when there is nothing to draw (both ends on one
// pixel, or a coordinate that is not finite).
bool SpectrumBar(const Rect& rect, double x1, double y1, double x2, double y2, PixelLine& out);

// The bars of a whole spectrum, drawn in one pen, reduced to what shows: of
// neighbouring bars (in the order given) that start at one pixel, only the
// longest one upwards and the longest one downwards are kept (a bar of no
// length only when neither exists), since the others lie inside them. Bars
// that start at other pixels stand in other columns or rows and stay.
std::vector<PixelLine> MergeBars(const std::vector<PixelLine>& bars);

// Top-left corner of a text of the given width centred on x, its top at y.
wxPoint CentredTextTopLeft(const Rect& rect, double x, double y, int textWidth);

// Top-left corner of a Y-axis label: right-aligned at left + xOffset,
// centred on y; the label of y = 0 stands higher (three quarters of its
// height above the line) so that it clears the X axis.
wxPoint AxisLabelTopLeft(const Rect& rect, double xOffset, double y, int textWidth, int textHeight);

// Radius of the marker circles of a bitmap of the given width.
int CircleRadius(int bitmapWidth);

// Centres of the marker circles of values spread evenly over the plot; a
// single value stands at the left edge. Values that are not finite get no
// circle.
std::vector<wxPoint> CircleCentres(const Rect& rect, const std::vector<double>& values);

// Position of value between min and max as a fraction in 0..1. Equal limits
// put a value at or above them at 1 and one below at 0; NaN gives 1.
double AxisFraction(double max, double min, double value);

}  // namespace GraphGeometry

}  // namespace Chroma
