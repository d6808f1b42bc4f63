// The arithmetic of the two frequency graphs, apart from any drawing
// context: the plot rectangle and font of a spectrum grid, its divisions,
// the tick labels, the heights of the power-spectrum lines, the automatic
// amplitude range of the SVM spectrum and the zoom box as plot fractions.
// SpectrumGraph draws what these compute.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/string.h>

#include "graphs/AxisScale.h"
#include "graphs/RealRect.h"
#include "graphs/Rect.h"
#include "graphs/SelectionBox.h"

namespace Chroma {

namespace SpectrumGeometry {

// A tick label: its position along the axis (0..1) and its text.
struct Label {
    double position;
    wxString text;
};

// The plot of a graph of width x height pixels: 16 % of the width on the
// left, 5 % on the right, 5 % of the height on top and 17 % below. Moved
// left by 35 % of the left margin when shiftLeft, keeping the width and
// height it was built with.
Rect PlotRect(int width, int height, bool shiftLeft);

// Point size of the titles and ticks: 7 % of the plot height, rounded, at
// least 1 and at most 13.
int FontSize(int plotHeight);

// Vertical divisions of the power spectrum: 7 for the flicker circuit
// (1), unless the fixed scale is shown for an MX-9A; 10 otherwise.
int PowerXDivisions(int circuit, bool fixedScale, bool isMX9A);

// Grid positions 0, 1/n, 2/n ... accumulated while they stay at or below 1;
// the rounding of the sums keeps the line at the far edge.
std::vector<double> GridPositions(int divisions);

// Hz from the left to the right edge of the fixed scale: the span of the
// labels drawn (0 to 70 with 7 divisions, 0 to 200 with 10).
double FixedSpan(int divisions);

// Tick labels of the power spectrum along X: with the fixed scale the
// default texts (0 to 60, the right edge unlabelled, or 0 to 200); else
// "%.6g" of the range's values at the same positions.
std::vector<Label> PowerXLabels(int divisions, bool fixedScale, double xMin, double xMax);

// Tick labels of the power spectrum along Y, 8 of them: -70 to 0 dB with
// the fixed scale, else whole dB values of the range (towards zero).
std::vector<Label> PowerYLabels(bool fixedScale, double yMin, double yMax);

// Height (0..1) of the line of a power value in dB on the range yMin..yMax,
// worked in single precision: invalid values lie at 0, values above 0 dB at
// the top; without the fixed scale the value is first limited to the range.
float PowerLineHeight(double value, double yMin, double yMax, bool fixedScale);

// Automatic amplitude range of the SVM spectrum from the first n finite
// amplitudes: their span with a fifth of it as margin above and below (1
// either side of a single level), never below 0.
void SvmAutoYRange(const std::vector<double>& amplitudes, std::size_t n, double& yMax, double& yMin);

// Upper end of the automatic SVM frequency axis: the last frequency, at
// most 100000 Hz.
double SvmAutoXMax(double lastFrequency);

// The SVM spectrum's 8 Y and 11 X tick labels, "%.6g".
std::vector<Label> SvmYLabels(double yMin, double yMax);
std::vector<Label> SvmXLabels(double xMin, double xMax);

// The zoom box as plot fractions (left, top, right, bottom as the selection
// rectangle takes them) on the active X and Y1 pairs of the scale. A box of
// the full height reaches from just below the plot to just below its top.
RealRect ZoomRange(const AxisScale& scale, const SelectionBox& box);

}  // namespace SpectrumGeometry

}  // namespace Chroma
