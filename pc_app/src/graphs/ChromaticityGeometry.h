// The arithmetic of the chromaticity diagram, apart from any drawing
// context: the plot of a chart size, its fonts, the grid values, the
// wavelength ticks, where a wavelength label stands, the fill pass and the
// fill colour of a chart point. Chromaticity draws what these compute.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "graphs/CIEStandardObserver.h"
#include "graphs/ColorSystem.h"
#include "graphs/Rect.h"

namespace Chroma {

namespace ChromaticityGeometry {

// Plot area of a size x size chart.
Rect PlotRect(int size);
// Point sizes of the grid labels and the wavelength labels (at least 1).
int GridFontSize(int size);
int WavelengthFontSize(int size);

// 0, 0.1, 0.2, ... by repeated addition while below the range.
std::vector<double> GridValues(double range);

// Wavelengths that get a label (520, 540 and 560 nm not in the u'v' form).
bool IsLabelledWavelength(int nm, bool uv);

// One wavelength tick: from its end T, outwards of the locus, to the locus
// point P, in chart units.
struct WavelengthTick {
    int nm;
    double px, py;  // P
    double tx, ty;  // T
    bool labelled;
};
// The ticks from 420 nm to 680 nm in drawing order: 420 nm, every 5 nm from
// 450 to 630 nm (half length off the tens) and 680 nm.
std::vector<WavelengthTick> WavelengthTicks(CIEStandardObserver observer, bool uv, double range);

// Octant 0 ... 8 of the direction from (x2, y2) to (x1, y1), counter-
// clockwise from the +x axis in chart units.
int AnnotationOctant(double x1, double y1, double x2, double y2);
// Top-left corner of a label of the given size beside the tick end at the
// pixel at, by octant.
wxPoint AnnotationTopLeft(int octant, const wxPoint& at, const wxSize& text);

// The rows and columns of the fill pass (half-open), within the bitmap.
struct FillArea {
    int row0, row1, column0, column1;
};
FillArea FillPass(const Rect& plot, double range, double iPerX, double jPerY, int bitmapWidth, int bitmapHeight);

// A channel's smooth step to 0 ... 255.
int ChannelTo255(double v);
// The fill colour (R, G, B) of a chart point inside the locus or on its
// edge, coloured with the record.
void FillColour(const ColorSystem& record, double x, double y, bool inside, int rgb[3]);
// The same for n points (x[i], y) of one chart row, point i inside where
// inside[i] is not 0, its R, G, B at rgb[3 i] ... rgb[3 i + 2]: the
// arithmetic runs a stretch of points at a time, which is what lets a
// zoomed chart's million pixels be filled quickly.
void FillColours(const ColorSystem& record, const double* x, double y, const unsigned char* inside, int n,
                 unsigned char* rgb);

// The colours' bell about the white point, exp(-d^2 / w) with w its width
// inside or on the edge, is the product of a factor of the point's row and
// one of its column: a chart computes each once per row and column instead
// of once per pixel.
struct RowBell {
    double inside, edge;
};
struct ColumnBell {
    double inside, edge;
};
RowBell RowBellAt(const ColorSystem& record, double y);
ColumnBell ColumnBellAt(const ColorSystem& record, double x);
// FillColours with the factors given: columnBells[i] those of point i's
// column.
void FillColours(const ColorSystem& record, const double* x, const ColumnBell* columnBells, double y, RowBell rowBell,
                 const unsigned char* inside, int n, unsigned char* rgb);

}  // namespace ChromaticityGeometry

}  // namespace Chroma
