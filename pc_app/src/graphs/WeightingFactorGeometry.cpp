/*
 * Computes the layout of the gain and phase graphs and the axis of the sync assist values, without
 * drawing. FrequencyRange picks the horizontal scale that both CurvePlacement and the frequency
 * labels rely on. AdjustedMax and PhaseAxisFor pick the vertical scale, and GainLabels and
 * PhaseLabels must be given that result so that texts and curve agree.
 */
#include <algorithm>
#include <cmath>

#include "core/Formatter.h"
#include "graphs/WeightingFactorGraph.h"

namespace Chroma {

namespace WeightingFactorGeometry {

Rect PlotRect(int width, int height) { return Rect(width / 5, height / 10, width * 85 / 100, height * 85 / 100); }

int ScaleFontSize(const Rect& plot)
{
    const int size = static_cast<int>(std::lround(plot.getHeight() * 6 / 100.0));
    return std::clamp(size, 1, 14);
}

int FrequencyRange(double end)
{
    if (end <= 200)
        return 200;
    if (end <= 500)
        return 500;
    if (end <= 1000)
        return 1000;
    return 2000;
}

Curve CurvePlacement(const Rect& plot, std::size_t values, double start, double end, double step)
{
    Curve c;
    const int range = FrequencyRange(end);
    // A profile without a positive step has no frequency points.
    if (!(step > 0) || values == 0)
        return c;
    double n = static_cast<double>(values);
    // Beyond 2000 the curve ends at the right edge and loses its later points: start 0, step 10
    // and end 3000 leave at most 201. A start far enough above 2000 makes n negative, hence the
    // test below.
    if (end > 2000) {
        end = 2000;
        n = std::min(n, std::trunc((2000 - start) / step + 1));
    }
    c.count = n > 0 ? static_cast<int>(n) : 0;
    const int left = plot.getLeft() + static_cast<int>(start * plot.getWidth() / range);
    const int right = plot.getLeft() + static_cast<int>(end * plot.getWidth() / range);
    c.rect = Rect(left, plot.getTop(), right, plot.getBottom());
    return c;
}

std::vector<wxString> FrequencyLabels(int range)
{
    std::vector<wxString> labels;
    for (int k = 0; k <= 10; ++k)
        labels.push_back(wxString::Format("%d", k * (range / 10)));
    return labels;
}

double AdjustedMax(double maxGain)
{
    if (maxGain <= 2)
        return 2.2;
    if (maxGain <= 5)
        return 5.5;
    return 11.0;
}

std::vector<wxString> GainLabels(double adjustedMax)
{
    const double step = std::min(1.0, std::floor(adjustedMax) / 10);
    // 2.2 gives steps of 0.2 and 5.5 steps of 0.5, both with 12 labels up to the top; 11 gives
    // steps of 1 and 11 labels that end at 10.0.
    const int count = step < 1 ? 12 : 11;
    std::vector<wxString> labels{"0.0"};
    double value = 0;
    for (int k = 1; k < count; ++k) {
        value += step;
        labels.push_back(wxString::Format("%0.1F", value));
    }
    return labels;
}

PhaseAxis PhaseAxisFor(const std::vector<double>& phases, int count)
{
    const int n = std::min(count, static_cast<int>(phases.size()));
    // Points past count are not drawn, so they may not widen the axis.
    for (int i = 0; i < n; ++i)
        if (phases[static_cast<std::size_t>(i)] < -180)
            return {true, -1080, 1.0 / 7};
    return {false, -180, 0.125};
}

std::vector<wxString> PhaseLabels(const PhaseAxis& axis)
{
    // Both axes end at 180: -1080 + 7 x 180 and -180 + 8 x 45.
    const int count = axis.extended ? 8 : 9;
    const double step = axis.extended ? 180 : 45;
    std::vector<wxString> labels;
    for (int k = 0; k < count; ++k)
        labels.push_back(wxString::Format("%d", static_cast<int>(axis.min + k * step)));
    return labels;
}

std::vector<double> SyncAssistValues(const std::vector<double>& values)
{
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values)
        out.push_back(Formatter::isInvalidDouble(v) ? 0.0 : v);
    return out;
}

double SyncAssistTop(const std::vector<double>& values)
{
    // 0.25 gives 2.5, rounded up to 3 and so a top of 0.3; 0.1 is the least.
    double m = 0;
    for (double v : values)
        m = std::max(m, v);
    // In single precision 0.3 / 0.1 is 3, not a hair above it.
    const float quotient = static_cast<float>(std::max(0.1, m) / 0.1);
    return std::ceil(quotient) * 0.1;
}

std::vector<wxString> SyncAssistLabels(double top)
{
    return {"0.00", "", wxString::Format("%0.2F", top / 2), "", wxString::Format("%0.2F", top)};
}

int SyncAssistPenWidth(int height) { return height >= 351 ? 4 : 2; }

}  // namespace WeightingFactorGeometry

}  // namespace Chroma
