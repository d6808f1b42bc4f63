/*
 * Works out where the gamma window's plots and labels go, and turns measured or fitted numbers
 * into the 0..1 fractions those plots take. No function here keeps state, so calls may come in any
 * order. The data still has a chain: a channel's values and the tone levels for the same number of
 * measurements go together into FitCurve, which pairs them by index.
 */
#include "graphs/GammaGeometry.h"

#include <algorithm>
#include <cstddef>

#include "core/Calculation.h"

namespace Chroma {

namespace GammaGeometry {

Rect GammaRect(int width, int height)
{
    return Rect(width / 10, height * 15 / 100, width * 90 / 100, height * 92 / 100);
}

Rect DiffRect(int width, int height)
{
    Rect rect(width / 10, height / 20, width * 90 / 100, height * 82 / 100);
    // The setters keep the height: the mapping moves 10 pixels down, the
    // clamping edges widen.
    rect.setTop(rect.getTop() - 10);
    rect.setBottom(rect.getBottom() + 10);
    return rect;
}

int FontSize(int width, int scalePercent)
{
    // Each division truncates: width 420 at 100 % gives 12, while width 600 gives 18, which the
    // cap brings to 15.
    int size = (width * 3 / 100) * scalePercent / 100;
    size = std::min(size, 15);
    if (size < 8)
        size = 7;
    return size;
}

std::vector<double> Normalised(const std::vector<double>& values)
{
    std::vector<double> out(values.size(), 0.0);
    if (values.empty())
        return out;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double min = *lo, max = *hi;
    // Equal values would divide by zero below; {5, 5} gives {0, 0}.
    if (max == min)
        return out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = (values[i] - min) / (max - min);
    return out;
}

std::vector<int> ToneSteps(int measurements)
{
    if (measurements < 2)
        return {};
    return Calculation::ResulStep(measurements - 1);
}

bool FitCurve(const std::vector<int>& steps, const std::vector<double>& values, Fit& fit)
{
    // Cleared before the first return, so a failed fit cannot leave an earlier curve in the
    // caller's object.
    fit.xs.clear();
    fit.ys.clear();
    const std::size_t n = std::min(steps.size(), values.size());
    if (n < 2)
        return false;
    std::vector<double> x(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> y(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> outX, outY;
    if (!Calculation::Least(static_cast<int>(x[1] + 1), 4, x, y, outX, outY) || outX.empty())
        return false;
    // Each fitted value at its own tone.
    fit.xs.reserve(outX.size());
    for (double tone : outX)
        fit.xs.push_back(tone / 255.0);
    fit.ys = std::move(outY);
    return true;
}

// With range 0.5, a difference of 0.25 gives 0.75.
double DifferencePoint(double difference, double range) { return (difference / range + 1.0) * 0.5; }

}  // namespace GammaGeometry

}  // namespace Chroma
