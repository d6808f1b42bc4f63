// The arithmetic of the weighting-factor graphs (gain and phase over
// frequency) and of the sync-assist graph, apart from any drawing context.
// TrendGraph::Draw_Sensitivity, Draw_Phase and Draw_SyncAssist draw what
// these compute.
#pragma once

#include <vector>

#include <wx/string.h>

#include "graphs/Rect.h"

namespace Chroma {

namespace WeightingFactorGeometry {

// Plot of the gain and phase graphs.
Rect PlotRect(int width, int height);
// 6 % of the plot height, rounded, at most 14 (at least 1).
int ScaleFontSize(const Rect& plot);
// The smallest of 200, 500, 1000 and 2000 Hz not below end (2000 above).
int FrequencyRange(double end);

// The part of a series that is drawn and where it stands.
struct Curve {
    int count = 0;  // values drawn, from the first
    Rect rect;      // from the start to the end frequency on the axis
};
// The values up to 2000 Hz; none when the step is not positive.
Curve CurvePlacement(const Rect& plot, std::size_t values, double start, double end, double step);
// "0", R / 10, ... R.
std::vector<wxString> FrequencyLabels(int range);

// 2.2, 5.5 or 11.0 for the largest gain drawn.
double AdjustedMax(double maxGain);
// "0.0", then k times the step min(1, floor(A) / 10) up to A (up to 10.0
// when the step is 1).
std::vector<wxString> GainLabels(double adjustedMax);

// The phase axis: -180 ... 180 in rows of 45, or -1080 ... 180 in rows of
// 180 when any phase drawn lies below -180.
struct PhaseAxis {
    bool extended;
    double min;
    double row;  // height of a row, as a fraction of the plot
};
PhaseAxis PhaseAxisFor(const std::vector<double>& phases, int count);
std::vector<wxString> PhaseLabels(const PhaseAxis& axis);

// Top of the sync-assist axis over values already made valid: the largest
// value, at least 0.1, rounded up to a multiple of 0.1 (the quotient in
// single precision).
double SyncAssistTop(const std::vector<double>& values);
// Invalid values as 0.
std::vector<double> SyncAssistValues(const std::vector<double>& values);
// Bottom to top: "0.00", "", the half, "", the top.
std::vector<wxString> SyncAssistLabels(double top);
// 2 pixels, or 4 on a graph at least 351 pixels high.
int SyncAssistPenWidth(int height);

}  // namespace WeightingFactorGeometry

}  // namespace Chroma
