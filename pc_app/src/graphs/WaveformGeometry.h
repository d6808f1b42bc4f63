// The arithmetic of the time graphs (waveform, JEITA waveform and VRR),
// apart from any drawing context: their plot rectangle and scale font, the
// ticks and labels of the time axis, the automatic vertical ranges and the
// export legend. TrendGraph draws what these compute.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "graphs/Rect.h"
#include "graphs/WaveformGraphType.h"

namespace Chroma {

namespace WaveformGeometry {

// Layout 4 of the trend frame; every graph but the JEITA tab's single
// series moves its plot left by 35 % of the left margin (width and height
// stay those of the unmoved plot).
Rect PlotRect(int width, int height, WaveformGraphType type);

// Pixel size of the scale font: 7 % of the plot height, rounded; all but
// WaveformTrend follow the image scale (6 when that gives less than 7); at
// most 13, at least 1.
int ScaleFontSize(const Rect& plot, WaveformGraphType type, double imageScale);

// Ticks of a time axis, in seconds.
struct TimeTicks {
    std::vector<double> major;  // from the minimum to the maximum
    std::vector<double> minor;  // at a fifth of the step
    double step = 0.0;
    bool Empty() const { return major.empty(); }
};
// Only for a positive, finite span: anything else gives no ticks (the axis
// keeps its four equal divisions without time labels).
TimeTicks Ticks(double minSeconds, double maxSeconds);

enum class TimeUnit { Seconds, Milliseconds, Microseconds };

// The labels of the major ticks.
struct TimeLabel {
    wxString text;
    double x;    // normalised
    bool drawn;  // the range ends only when they lie on the step grid
};
struct TimeAxis {
    TimeUnit unit = TimeUnit::Seconds;
    std::vector<TimeLabel> labels;
};
// The unit follows the last tick and moves smaller while two neighbouring
// labels read the same (not past microseconds). The JEITA tab's series
// moves long labels at its right end a little inwards.
TimeAxis TimeLabels(const std::vector<double>& majorSeconds, bool scaleTimeUnit, WaveformGraphType type);
// Translation key of the time axis' title.
const char* TimeTitleKey(TimeUnit unit);

// Translation key of the waveform tab's left axis title.
const char* LeftTitleKey(int circuit, int sensor, int luminanceUnit, WaveformGraphType type);

// A vertical range, upper first.
struct Range {
    double upper = 0.0;
    double lower = 0.0;
    double Middle() const { return (upper + lower) / 2.0; }
};
// Takes in the finite values of a series (values the instrument did not
// deliver are +inf).
class AutoRange {
public:
    void TakeIn(const std::vector<double>& values);
    // 1.4 times the span about its centre (centre +- 1 for a flat series,
    // 1 ... -1 when nothing was taken in); with raiseToZero a negative lower
    // end becomes 0.
    Range Result(bool raiseToZero) const;

private:
    double m_max = -2147483648.0;
    double m_min = 2147483647.0;
};

// The VRR graph's trend starts at the time of sample F - T - 1 (F filtered
// values, T trend values); 0 when that sample is not in the times.
double TrendOffset(const std::vector<double>& times, std::size_t filteredCount, std::size_t trendCount);
// The VRR graph's automatic range over its series: as AutoRange with the
// lower end raised to 0; nothing to take in gives 1 ... -1.
Range VrrAutoRange(const std::vector<const std::vector<double>*>& series);
// Translation key of the VRR graph's left axis title.
const char* VrrLeftTitleKey(int circuit, int sensor, int unit);
// A pointer position as a value of the active pair (max, min), within it.
double PixelToValue(double max, double min, double fraction);
// The stored range's X extent on the active pair: below 0 raised to 0,
// from 1 up (or not a number) set to 1.
double RangeFraction(double max, double min, double value);
// X value snapped to the sample nearest to it (milliseconds); unchanged
// with fewer than two times, a step that is not positive, or no such sample.
double SnapToSample(double value, const std::vector<double>& times);

// Legend of an exported graph, right of the plot in the widened bitmap.
struct LegendLine {
    wxPoint from, to;
    wxColour colour;
    int width;
};
struct LegendText {
    wxString key;  // translation key
    wxPoint topLeft;
};
struct Legend {
    std::vector<LegendLine> lines;
    std::vector<LegendText> texts;
    // Drawing order: true for the next text, false for the next line (each
    // row's line first, then its text; a long text may reach the next
    // column, whose line is drawn over it).
    std::vector<bool> order;
    void Add(const LegendLine& line)
    {
        lines.push_back(line);
        order.push_back(false);
    }
    void Add(const LegendText& text)
    {
        texts.push_back(text);
        order.push_back(true);
    }
};
// width: the graph's width before widening; textHeight: the greater height
// of the original and weighted check texts.
Legend ExportLegend(int width, double imageScale, int textHeight, WaveformGraphType type, bool whiteBackground);
// How much an exported graph grows for its legend.
int LegendWidth(int width, double imageScale);

}  // namespace WaveformGeometry

}  // namespace Chroma
