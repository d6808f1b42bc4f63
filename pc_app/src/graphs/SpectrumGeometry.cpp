/*
 * Turns graph sizes, axis ranges and measured values into pixel rectangles, label texts and plot
 * fractions, keeping no state between calls. The division count ties several functions together:
 * PowerXDivisions picks it, and GridPositions, PowerXLabels and FixedSpan must get the same
 * number, or grid lines, texts and bars no longer agree. PowerLineHeight, SvmAutoYRange and the
 * SVM label functions do the vertical and SVM side. ZoomRange reads back the axis pairs that the
 * drawing code has stored in an AxisScale.
 */
#include "graphs/SpectrumGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/CLocalePrintf.h"
#include "core/Formatter.h"
#include "graphs/GraphGeometry.h"

namespace Chroma {

namespace SpectrumGeometry {

namespace {

wxString SixDigits(double v) { return CLocalePrintf("%.6g", Formatter::RoundToNthDecPlace(v, 6)); }

// (int) of a label value, towards zero; values no int can hold saturate.
int WholeTowardsZero(double v)
{
    // NaN fails both comparisons below, and casting it or an out-of-range double to int is
    // undefined, so these tests must come before the cast. A value of -55.7 gives -55.
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

// Limited to 0..1; NaN (an axis without extent) counts as 0.
double Limit01(double v)
{
    // std::clamp would hand NaN back unchanged. It arises as 0 / 0 when the axis has no extent and
    // the box starts exactly on it.
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

Rect PlotRect(int width, int height, bool shiftLeft)
{
    Rect rect(width * 16 / 100, height / 20, width * 95 / 100, height * 83 / 100);
    if (shiftLeft) {
        const int left = rect.getLeft();
        // The setters leave the stored width alone, so both edges must move by the same amount. At
        // 1000 x 400 the plot is built from 160 to 950, 790 wide; shifted it runs from 104 to 894,
        // still 790.
        rect.setLeft(static_cast<int>(left * 0.65));
        rect.setRight(static_cast<int>(rect.getRight() - 0.35 * left));
    }
    return rect;
}

int FontSize(int plotHeight)
{
    // A plot 100 pixels high gives 7 points; one of 312 gives 21.84, which the limit brings down
    // to 13.
    const int size = GraphGeometry::RoundToPixel(7.0 * plotHeight / 100.0);
    return std::clamp(size, 1, 13);
}

int PowerXDivisions(int circuit, bool fixedScale, bool isMX9A)
{
    return circuit == 1 && (!fixedScale || !isMX9A) ? 7 : 10;
}

std::vector<double> GridPositions(int divisions)
{
    std::vector<double> positions;
    // The step is summed, not multiplied: ten additions of 0.1 end just under 1, so the eleventh
    // position passes the test. The count must be positive, since a negative step would never end
    // the loop.
    const double step = 1.0 / divisions;
    for (double x = 0.0; x <= 1.0; x += step)
        positions.push_back(x);
    return positions;
}

double FixedSpan(int divisions) { return divisions == 7 ? 70.0 : 200.0; }

std::vector<Label> PowerXLabels(int divisions, bool fixedScale, double xMin, double xMax)
{
    static const char* const kSeven[] = {"0", "10", "20", "30", "40", "50", "60"};
    static const char* const kTen[] = {"0", "20", "40", "60", "80", "100", "120", "140", "160", "180", "200"};
    const bool seven = divisions == 7;
    const std::size_t count = seven ? std::size(kSeven) : std::size(kTen);

    std::vector<Label> labels;
    const std::vector<double> positions = GridPositions(divisions);
    // The text count also limits computed labels: with 7 divisions there are eight positions but
    // seven texts, so a range of 10 to 80 is labelled 10 to 70.
    for (std::size_t k = 0; k < positions.size() && k < count; ++k) {
        wxString text = seven ? kSeven[k] : kTen[k];
        if (!fixedScale)
            text = SixDigits(xMin + static_cast<double>(k) * (xMax - xMin) / divisions);
        labels.push_back({positions[k], text});
    }
    return labels;
}

std::vector<Label> PowerYLabels(bool fixedScale, double yMin, double yMax)
{
    static const char* const kDefault[] = {"-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"};
    std::vector<Label> labels;
    const std::vector<double> positions = GridPositions(7);
    for (std::size_t k = 0; k < positions.size() && k < std::size(kDefault); ++k) {
        wxString text = kDefault[k];
        if (!fixedScale)
            text = wxString::Format("%d", WholeTowardsZero(yMin + static_cast<double>(k) * (yMax - yMin) / 7));
        // A little below the grid line, so that the text's middle meets it.
        labels.push_back({positions[k] - 0.007, text});
    }
    return labels;
}

float PowerLineHeight(double value, double yMin, double yMax, bool fixedScale)
{
    // k lifts the bottom of the range to 0 and d is the span above it. For -60 to -10 dB, k is 60
    // and d is 50, so -35 dB lies at 25 / 50 = 0.5.
    const float k = static_cast<float>(std::min(-yMin, 70.0));
    const float d = static_cast<float>(yMax) + k;
    const bool valid = !Formatter::isInvalid_JEITASpectrum(value);
    // Validity is tested on the raw value first; limiting an invalid reading beforehand could turn
    // it into an ordinary one.
    if (valid && !fixedScale)
        value = std::min(std::max(value, yMin), yMax);
    const float v = static_cast<float>(value);
    if (valid && v > 0.0f)
        return 1.0f;
    if (!valid || v + k < 0.0f)
        return 0.0f;
    return (v + k) / d;
}

void SvmAutoYRange(const std::vector<double>& amplitudes, std::size_t n, double& yMax, double& yMin)
{
    double hi = -2147483648.0;
    double lo = 2147483647.0;
    for (std::size_t i = 0; i < n && i < amplitudes.size(); ++i) {
        // Channels the instrument does not deliver hold +infinity.
        if (!std::isfinite(amplitudes[i]))
            continue;
        hi = std::max(hi, amplitudes[i]);
        lo = std::min(lo, amplitudes[i]);
    }
    // hi still holds its seed when no finite amplitude was found; the range then becomes 0 to 1.
    if (n == 0 || hi == -2147483648.0)
        hi = lo = 0.0;
    const double m = std::max(0.0, lo);
    const double mid = (hi + m) * 0.5;
    const double d = (hi - m) / 10;
    // Seven tenths of the span either side of the middle: amplitudes from 20 to 30 give mid 25 and
    // d 1, so the axis runs from 18 to 32. A single level of 0.4 gives 0 to 1.4 after the limit at
    // 0.
    if (d != 0.0) {
        yMax = mid + 7 * d;
        yMin = mid - 7 * d;
    } else {
        yMax = mid + 1;
        yMin = mid - 1;
    }
    yMin = std::max(0.0, yMin);
}

double SvmAutoXMax(double lastFrequency) { return std::min(lastFrequency, 100000.0); }

std::vector<Label> SvmYLabels(double yMin, double yMax)
{
    std::vector<Label> labels;
    for (int k = 0; k <= 7; ++k) {
        const double y = k < 7 ? k / 7.0 - 0.007 : 1.0;
        labels.push_back({y, SixDigits(yMin + k * (yMax - yMin) / 7)});
    }
    return labels;
}

std::vector<Label> SvmXLabels(double xMin, double xMax)
{
    std::vector<Label> labels;
    for (int k = 0; k <= 10; ++k) {
        // The last label takes xMax itself, so no rounding of the sum can show at the right edge.
        const double v = k < 10 ? xMin + k * (xMax - xMin) / 10 : xMax;
        labels.push_back({k / 10.0, SixDigits(v)});
    }
    return labels;
}

RealRect ZoomRange(const AxisScale& scale, const SelectionBox& box)
{
    double x1 = 0.0, x2 = 0.0;
    if (box.kindX == 0) {
        const double max = scale.isAutoX ? scale.autoMaxX : scale.customMaxX;
        const double min = scale.isAutoX ? scale.autoMinX : scale.customMinX;
        // On an axis from 0 to 200 a box from 50 to 100 becomes 0.25 to 0.5. Parts outside the
        // axis are cut at its ends.
        x1 = Limit01((box.startX - min) / (max - min));
        x2 = Limit01((box.endX - min) / (max - min));
    } else if (box.kindX == 1) {
        x2 = 1.0;
    }

    // Lowered a little, so that the box's edges clear the frame's lines.
    double y1 = -0.01, y2 = -0.01;
    if (box.kindY == 0) {
        const double max = scale.isAutoY1 ? scale.autoMaxY1 : scale.customMaxY1;
        const double min = scale.isAutoY1 ? scale.autoMinY1 : scale.customMinY1;
        y1 = Limit01((box.startY - min) / (max - min)) - 0.01;
        y2 = Limit01((box.endY - min) / (max - min)) - 0.01;
    } else if (box.kindY == 2) {
        y2 = 0.99;
    }
    // The start value goes into the top field, so the height is positive when endY lies above
    // startY. Kinds not handled above leave both Y values at -0.01, a range without height.
    return RealRect(x1, y1, x2, y2);
}

}  // namespace SpectrumGeometry

}  // namespace Chroma
