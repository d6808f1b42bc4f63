// The arithmetic of the trend graphs, apart from any drawing context: the
// plot rectangle of each layout, the scale font's size, the X divisions and
// measurement numbers, where scale labels, legend entries and axis titles
// stand (from the measured sizes of their texts), the rounding steps of
// automatic scales and the values the flicker graphs plot. TrendGraph draws
// what these compute.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "graphs/Rect.h"

namespace Chroma {

namespace TrendGeometry {

// Plot rectangle of a bitmap of the given size: layout 1 flicker trends,
// 2 the sync-assist graph, 3 the colour trend, 4 time graphs; any other
// value is layout 0.
Rect PlotRect(int width, int height, int layout);

// Point size of the scale font: 8 % of the plot height, rounded, at most 13
// and at least 1 (a plot lower than 7 pixels would round to nothing).
int ScaleFontSize(const Rect& plot);

// X divisions for count measurements: one between neighbours, 1 for a
// single measurement, 4 for none or for more than 19.
int XDivisions(int count);

struct NumberLabel {
    double x;  // normalised
    int number;
};
// Numbers written under the X axis: 1 at the left, the count (2 for a single
// measurement) at the right, and every number between for 3 to 10.
std::vector<NumberLabel> MeasurementNumbers(int count);

// Top-left corners of scale labels of the given measured size; fontHeight
// is the pixel height of the scale font.
//
// Three labels left of the plot (top, middle, bottom; a fourth one and a
// half label heights above the top).
wxPoint ThreeLabelTopLeft(const Rect& plot, std::size_t index, const wxSize& text, int fontHeight);
// Three labels on either side (a fourth above the top; on the left never
// left of x 0 when it does not fit).
wxPoint TwoSidedLabelTopLeft(const Rect& plot, bool rightSide, std::size_t index, const wxSize& text, int fontHeight);
// Label index of count, centred on count evenly spaced levels from the
// bottom edge (index 0) to the top edge; a single label stands at the bottom.
// Its right end is xOffset pixels right of the plot's left edge.
wxPoint EvenLabelTopLeft(const Rect& plot, std::size_t index, std::size_t count, const wxSize& text, double xOffset);

// One legend entry right of the plot: a short line and its label.
struct LegendEntry {
    wxPoint lineFrom;
    wxPoint lineTo;
    wxPoint textTopLeft;
};
LegendEntry Legend(const Rect& plot, std::size_t index, int fontHeight);

// Anchor of an axis title drawn rotated by 90 degrees (reading upwards):
// centred on the plot's vertical middle, outside the widest label of its
// side.
wxPoint LeftTitleAnchor(const Rect& plot, const wxSize& title, int widestLabel);
wxPoint RightTitleAnchor(const Rect& plot, const wxSize& title, int widestLabel);

// Step to which an automatic maximum is rounded up.
double Magnification(double value);
int Magnification(int value);

// A JEITA/VESA level in dB as a fraction of the -70 ... 0 dB scale; a level
// below -70 dB or an invalid one is 0. Not clipped above.
double JeitaPoint(double dB);
// The eight JEITA/VESA labels, bottom to top.
std::vector<wxString> JeitaLabels();

// Top of the FMA scale over values already made valid (invalid ones 0): the
// greatest value, at least 1, rounded up to a multiple of 5 in single
// precision.
float FmaTop(const std::vector<double>& values);
// "0.0", "", half the top, "", the top.
std::vector<wxString> FmaLabels(float top);
// The labels of an FMA graph without results: they only place its title.
std::vector<wxString> FmaPlaceholderLabels();

// Limits of one axis of a colour trend graph.
struct AxisLimits {
    double max;
    double min;
};
// The greatest and the least value, searched from the first on; 0 for none.
double Greatest(const std::vector<double>& values);
double Least(const std::vector<double>& values);
// Automatic limits of the colour graphs' axes, from the values after their
// invalid rules:
// 0 ... the greatest value rounded up to its magnification step (0.1 when
// that is not above 0, so that the axis is never upside down);
AxisLimits MagnifiedCeiling(double greatest);
// 0 ... the greatest value rounded up to a tenth (0.1 when not above 0);
AxisLimits TenthCeiling(double greatest);
// 0 ... the greatest temperature rounded up to 500 K;
AxisLimits TcpCeiling(double greatest);
// a band that always holds -0.02 ... 0.02, wider in tenths;
AxisLimits DuvBand(double greatest, double least);
// the wavelengths rounded out to the whole-number step of the greatest;
AxisLimits WavelengthRange(double greatest, double least);
// 0 ... the greatest purity rounded up to its whole-number step.
AxisLimits PurityCeiling(double greatest);
// Maximum, middle and minimum in the format.
std::vector<wxString> AxisLabels(const char* format, const AxisLimits& limits);
// Each value as a fraction of the limits (not clipped).
std::vector<double> Normalised(const std::vector<double>& values, const AxisLimits& limits);

}  // namespace TrendGeometry

}  // namespace Chroma
