/*
 * Turns sizes, times and measured values into positions, texts and ranges for the time graphs,
 * without drawing. On the time axis the data passes from Ticks, which picks a round step and lists
 * the ticks in seconds, to TimeLabels, which picks the unit and formats the major ticks; that unit
 * then selects the title in TimeTitleKey. Vertical ranges gather their extremes in AutoRange
 * before asking it for a result. ExportLegend returns lines and texts placed to the right of the
 * given width.
 */
#include "graphs/WaveformGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/Formatter.h"
#include "graphs/TrendGeometry.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace WaveformGeometry {

namespace {

int RoundHalfAway(double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

std::vector<wxString> ThreeDecimalLabels(const std::vector<double>& values)
{
    std::vector<wxString> labels;
    labels.reserve(values.size());
    for (double v : values)
        labels.push_back(Formatter::RoundedDoubleFormat("%.3f", v));
    return labels;
}

bool NeighboursEqual(const std::vector<wxString>& labels)
{
    // The last label is never compared: it repeats the last tick when the
    // maximum lies on the step grid.
    if (labels.size() < 3)
        return false;
    for (std::size_t i = 1; i + 1 < labels.size(); ++i)
        if (labels[i] == labels[i - 1])
            return true;
    return false;
}

}  // namespace

Rect PlotRect(int width, int height, WaveformGraphType type)
{
    Rect rect = TrendGeometry::PlotRect(width, height, 4);
    if (type != WaveformSeries) {
        // Read before the edge moves, since both edges shift by 35 % of the unmoved margin: left
        // 100 and right 500 become 65 and 465.
        const int left = rect.getLeft();
        rect.setLeft(static_cast<int>(left * 0.65));
        rect.setRight(static_cast<int>(rect.getRight() - 0.35 * left));
    }
    return rect;
}

int ScaleFontSize(const Rect& plot, WaveformGraphType type, double imageScale)
{
    int s = RoundHalfAway(plot.getHeight() * 7 / 100.0);
    if (type != WaveformTrend) {
        // Cut, not rounded: a plot 150 high gives 11, which at scale 0.6 is 6.6 and so 6.
        // WaveformTrend skips this and can go below 6.
        s = static_cast<int>(s * imageScale);
        if (s < 7)
            s = 6;
    }
    return std::max(1, std::min(s, 13));
}

TimeTicks Ticks(double minSeconds, double maxSeconds)
{
    TimeTicks ticks;
    const double span = maxSeconds - minSeconds;
    if (!std::isfinite(minSeconds) || !std::isfinite(maxSeconds) || !(span > 0.0))
        return ticks;

    // m is the power of ten that brings span / m to at least 1 and below 10; the step is then 2, 1
    // or 0.5 times m. A span of 250 gives m = 100, r = 2.5 and a step of 100; a span of 8 gives a
    // step of 2.
    double m = 1.0;
    if (span >= 10.0) {
        while (span / m >= 10.0)
            m *= 10.0;
    } else if (span < 1.0) {
        while (span / m < 1.0)
            m /= 10.0;
    }
    const double r = span / m;
    const double step = r > 5.0 ? 2.0 * m : (r > 2.0 ? m : m / 2.0);
    ticks.step = step;

    ticks.major.push_back(minSeconds);
    // First multiple of the step above the minimum, so the grid is anchored at zero and not at the
    // minimum. The span holds at least two steps, so this tick lies inside the range and the loop
    // may add it unchecked.
    double t = (std::floor(minSeconds / step) + 1.0) * step;
    do {
        if (t != ticks.major.back())
            ticks.major.push_back(t);
        const double next = t + step;
        if (!(next > t))  // a tick that does not grow would never reach the end
            break;
        t = next;
    } while (t <= maxSeconds);
    // The maximum is added even when the last grid tick already equals it: 0 to 30 gives 0, 10,
    // 20, 30, 30. TimeLabels and the minor ticks below count on this extra end entry.
    ticks.major.push_back(maxSeconds);

    const double minor = step / 5.0;
    std::vector<double> below;
    // Walks down from the first grid tick and is reversed afterwards to be ascending: 7 to 37 has
    // a step of 10 and one tick here, at 8. The size limit ends the walk if subtracting no longer
    // changes v.
    for (double v = ticks.major[1] - minor; v > ticks.major[0] && below.size() < 5; v -= minor)
        below.push_back(v);
    ticks.minor.assign(below.rbegin(), below.rend());
    for (std::size_t i = 1; i + 1 < ticks.major.size(); ++i)
        for (int k = 1; k <= 4; ++k)
            ticks.minor.push_back(ticks.major[i] + k * minor);
    return ticks;
}

TimeAxis TimeLabels(const std::vector<double>& majorSeconds, bool scaleTimeUnit, WaveformGraphType type)
{
    TimeAxis axis;
    const std::size_t n = majorSeconds.size();
    if (n < 3)
        return axis;
    std::vector<double> ticks = majorSeconds;
    auto scaleBy = [&ticks](double f) {
        for (double& t : ticks)
            t *= f;
    };
    if (scaleTimeUnit) {
        const double last = ticks.back();
        if (last > 0.009) {
            axis.unit = TimeUnit::Seconds;
        } else if (last > 0.000009) {
            axis.unit = TimeUnit::Milliseconds;
            scaleBy(1000.0);
        } else {
            axis.unit = TimeUnit::Microseconds;
            scaleBy(1000000.0);
        }
    }
    std::vector<wxString> texts = ThreeDecimalLabels(ticks);
    // The ticks 1.0010 and 1.0014 both read 1.001 in seconds but 1001.000 and 1001.400 in
    // milliseconds. Each pass scales the already scaled ticks by another 1000.
    while (scaleTimeUnit && axis.unit != TimeUnit::Microseconds && NeighboursEqual(texts)) {
        axis.unit = axis.unit == TimeUnit::Seconds ? TimeUnit::Milliseconds : TimeUnit::Microseconds;
        scaleBy(1000.0);
        texts = ThreeDecimalLabels(ticks);
    }

    // The gap between the second and third ticks stands for the step. In 7, 10, 20, 30, 37 the end
    // gaps 3 and 7 differ from it, so neither end is drawn; in 0, 10, 20, 30, 30 the last gap is 0
    // and the equal tick before it carries the label.
    const double d = ticks[2] - ticks[1];
    const double span = ticks[n - 1] - ticks[0];
    for (std::size_t i = 0; i < n; ++i) {
        TimeLabel label;
        label.text = texts[i];
        label.x = (ticks[i] - ticks[0]) / span;
        label.drawn = true;
        if (i == 0)
            label.drawn = std::fabs(d - (ticks[1] - ticks[0])) < 1e-10;
        else if (i == n - 1)
            label.drawn = std::fabs(d - (ticks[n - 1] - ticks[n - 2])) < 1e-10;
        if (type == WaveformSeries && label.text.length() >= 8 && label.x > 0.95 && label.x <= 1.0)
            label.x -= 0.02;
        axis.labels.push_back(label);
    }
    return axis;
}

const char* TimeTitleKey(TimeUnit unit)
{
    switch (unit) {
        case TimeUnit::Milliseconds:
            return "GRAPH_MSEC_AXIS_LABEL";
        case TimeUnit::Microseconds:
            return "GRAPH_USEC_AXIS_LABEL";
        case TimeUnit::Seconds:
        default:
            return "GRAPH_SEC_AXIS_LABEL";
    }
}

const char* LeftTitleKey(int circuit, int sensor, int luminanceUnit, WaveformGraphType type)
{
    if (circuit != 0)
        return "GRAPH_LUMINANCE_AXIS_LABEL";
    if (type == WaveformTrendXYZ)
        return "GRAPH_WVFM_XYLVZ_L_LABEL";
    if (sensor == 0)
        return "COLOR_DATA_XYZ_TAB_X_LABEL";
    if (sensor == 2)
        return "COLOR_DATA_XYZ_TAB_Z_LABEL";
    return luminanceUnit == 1 ? "GRAPH_WVFM_Y_CDM_LABEL" : "GRAPH_WVFM_Y_FL_LABEL";
}

void AutoRange::TakeIn(const std::vector<double>& values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        // Two separate tests, because the first value has to set both ends.
        if (v > m_max)
            m_max = v;
        if (v < m_min)
            m_min = v;
    }
}

Range AutoRange::Result(bool raiseToZero) const
{
    double max = m_max, min = m_min;
    if (max == -2147483648.0)
        max = min = 0.0;
    const double mid = (max + min) / 2.0;
    const double d = (max - min) / 10.0;
    Range range;
    // Values from 10 to 20 give mid = 15, d = 1 and the range 22 ... 8.
    if (d != 0.0) {
        range.upper = mid + 7.0 * d;
        range.lower = mid - 7.0 * d;
    } else {
        range.upper = mid + 1.0;
        range.lower = mid - 1.0;
    }
    if (raiseToZero && range.lower < 0.0)
        range.lower = 0.0;
    return range;
}

double TrendOffset(const std::vector<double>& times, std::size_t filteredCount, std::size_t trendCount)
{
    if (times.empty())
        return 0.0;
    // Signed, because with equal counts the index is -1, which unsigned sizes would wrap to a huge
    // number. 100 filtered and 90 trend values give index 9.
    const long long index = static_cast<long long>(filteredCount) - static_cast<long long>(trendCount) - 1;
    if (index < 0 || index >= static_cast<long long>(times.size()))
        return 0.0;
    return times[static_cast<std::size_t>(index)];
}

Range VrrAutoRange(const std::vector<const std::vector<double>*>& series)
{
    AutoRange range;
    bool any = false;
    for (const std::vector<double>* values : series) {
        range.TakeIn(*values);
        for (double v : *values)
            any = any || std::isfinite(v);
    }
    // Decided here because Result(true) would raise the empty range's -1 to 0.
    if (!any)
        return Range{1.0, -1.0};
    return range.Result(true);
}

const char* VrrLeftTitleKey(int circuit, int sensor, int unit)
{
    if (circuit != 0)
        return "GRAPH_LUMINANCE_AXIS_LABEL";
    if (sensor == 0)
        return "COLOR_DATA_XYZ_TAB_X_LABEL";
    if (sensor == 2)
        return "COLOR_DATA_XYZ_TAB_Z_LABEL";
    return unit == 1 ? "GRAPH_WVFM_Y_CDM_LABEL" : "GRAPH_WVFM_Y_FL_LABEL";
}

double PixelToValue(double max, double min, double fraction)
{
    double v = (max - min) * fraction + min;
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    return v;
}

double RangeFraction(double max, double min, double value)
{
    const double f = (value - min) / (max - min);
    if (f < 0.0)
        return 0.0;
    // Written as a negated test so that 0 / 0, from a pair with equal ends, also gives 1.
    if (!(f < 1.0))
        return 1.0;
    return f;
}

double SnapToSample(double value, const std::vector<double>& times)
{
    if (times.size() < 2)
        return value;
    // Takes the times as evenly spaced from 0, so value / step is the sample number: times 0,
    // 0.002 and 0.004 give a step of 2 ms, and 4.9 ms goes to sample 2 at 4 ms.
    const double step = (times[1] - times[0]) * 1000.0;
    if (!(step > 0.0) || !std::isfinite(value / step))
        return value;
    const double k = std::round(value / step);  // half away from zero
    // Tested as a double, since casting an out-of-range value to an unsigned integer is undefined.
    if (k < 0.0 || k >= static_cast<double>(times.size()))
        return value;
    return times[static_cast<std::size_t>(k)] * 1000.0;
}

int LegendWidth(int width, double imageScale)
{
    return std::min(static_cast<int>(260 * imageScale), static_cast<int>(width * 0.25));
}

Legend ExportLegend(int width, double imageScale, int textHeight, WaveformGraphType type, bool whiteBackground)
{
    Legend legend;
    const double s = std::min(1.5, imageScale);
    const int m = static_cast<int>(15 * s);
    const int h = textHeight;
    const int p = static_cast<int>(1.2 * h);
    const int w = width;
    // Height of the line beside text row i: s = 1 and h = 10 give m = 15, p = 12 and row(1) = 30 +
    // 12 + 6 = 48.
    auto row = [&](int i) { return static_cast<int>(2 * m + i * p + 0.6 * h); };

    if (type == WaveformTrendXYZ || type == WaveformTrendFlicker) {
        const int k = static_cast<int>(24 * s);
        const int l = static_cast<int>(10 * s);
        const int c2 = s >= 1.0 ? w + m + 5 * k : static_cast<int>(w + m + k + 6 * k * s);
        legend.Add(LegendText{"WAVEFORM_CHECKBOX_LABEL", wxPoint(w + m, 2 * m)});
        legend.Add(LegendText{"WAVEFORM_ORIGINAL_DATA_CHECK", wxPoint(w + m, 2 * m + p)});
        legend.Add(LegendText{"WAVEFORM_WEIGHTED_DATA_CHECK", wxPoint(c2, 2 * m + p)});
        static const char* const names[5] = {"WAVEFORM_CURRENT_DATA_X_LABEL", "WAVEFORM_CURRENT_DATA_Y_LABEL",
                                             "WAVEFORM_CURRENT_DATA_Z_LABEL", "WAVEFORM_CURRENT_DATA_X_LOW_LABEL",
                                             "WAVEFORM_CURRENT_DATA_Y_LOW_LABEL"};
        // One index picks the name and both colours, so the three lists must keep the same order;
        // rows start at 2 because the headings take two.
        for (int i = 0; i < 5; ++i) {
            const int y = 2 * m + (2 + i) * p;
            const int line = static_cast<int>(y + 0.6 * h);
            legend.Add(
                LegendLine{wxPoint(w + m, line), wxPoint(w + m + l, line), ConstData::waveformDataGraphColor[i], 1});
            legend.Add(LegendText{names[i], wxPoint(w + m + k, y)});
            legend.Add(
                LegendLine{wxPoint(c2, line), wxPoint(c2 + l, line), ConstData::waveformFilterDataGraphColor[i], 1});
            legend.Add(LegendText{names[i], wxPoint(c2 + k, y)});
        }
        return legend;
    }

    const int l = static_cast<int>(20 * s);
    const wxColour original = whiteBackground ? CustomGraphColor::Black : CustomGraphColor::White;
    legend.Add(LegendLine{wxPoint(w + m, row(0)), wxPoint(w + m + l, row(0)), original, 2});
    legend.Add(LegendText{"WAVEFORM_ORIGINAL_DATA_CHECK", wxPoint(w + 2 * m + l, 2 * m)});
    legend.Add(LegendLine{wxPoint(w + m, row(1)), wxPoint(w + m + l, row(1)), CustomGraphColor::DazzleRose, 2});
    legend.Add(LegendText{"WAVEFORM_WEIGHTED_DATA_CHECK", wxPoint(w + 2 * m + l, 2 * m + p)});
    if (type == VRRTrend) {
        legend.Add(LegendLine{wxPoint(w + m, row(2)), wxPoint(w + m + l, row(2)), CustomGraphColor::Malachite, 2});
        legend.Add(LegendText{"VRR_TREND_CHECK", wxPoint(w + 2 * m + l, 2 * m + 2 * p)});
    }
    return legend;
}

}  // namespace WaveformGeometry

}  // namespace Chroma
