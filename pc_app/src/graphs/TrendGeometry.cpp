/*
 * Turns bitmap sizes, measured texts and series values into the rectangles, positions and axis
 * limits of a trend graph. The plot rectangle comes first, since the font size and the placing of
 * labels, legend and titles are derived from it. For a scale, the greatest and least values go
 * through one of the limit functions, and the same limits then feed both the label texts and the
 * normalised points, which keeps curve and labels in agreement. The functions share no changing
 * state, so apart from this flow of results they can be called in any order.
 */
#include "graphs/TrendGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/CLocalePrintf.h"
#include "core/Formatter.h"
#include "graphs/GraphGeometry.h"

namespace Chroma {

namespace TrendGeometry {

namespace {

// Towards zero, as the positions computed with a fraction are.
int Truncate(double v) { return static_cast<int>(std::trunc(v)); }
int Truncate(float v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// Each product is formed before its division, because 15 / 100 alone would be 0 in integers; a
// width of 333 at 15 % gives 49.
Rect PlotRect(int width, int height, int layout)
{
    switch (layout) {
        case 1:
            return Rect(width * 15 / 100, height * 15 / 100, width * 95 / 100, height * 80 / 100);
        case 2:
            return Rect(width / 5, height / 10, width * 85 / 100, height * 85 / 100);
        case 3:
            return Rect(width / 5, height * 15 / 100, width * 75 / 100, height * 80 / 100);
        case 4:
            return Rect(width * 16 / 100, height / 20, width * 95 / 100, height * 83 / 100);
        default:
            return Rect(width / 5, height * 15 / 100, width * 85 / 100, height * 80 / 100);
    }
}

int ScaleFontSize(const Rect& plot)
{
    // Dividing by 100.0 keeps the fraction for the rounding: a plot 100 pixels high gives 8, one
    // of 200 gives 16 and is cut to 13.
    const int size = GraphGeometry::RoundToPixel(plot.getHeight() * 8 / 100.0);
    return std::clamp(size, 1, 13);
}

// 5 measurements give 4 divisions and 19 give 18, but 20 fall back to 4. A single one is handled
// apart because count - 1 would be 0.
int XDivisions(int count)
{
    if (count <= 0 || count > 19)
        return 4;
    if (count == 1)
        return 1;
    return count - 1;
}

// Both ends are added first, so the list is not in order of x. For 5 measurements the numbers
// between are 2 at 0.25, 3 at 0.5 and 4 at 0.75; from 11 on only the ends remain.
std::vector<NumberLabel> MeasurementNumbers(int count)
{
    std::vector<NumberLabel> numbers;
    if (count <= 0)
        return numbers;
    numbers.push_back({0.0, 1});
    numbers.push_back({1.0, count == 1 ? 2 : count});
    if (count >= 3 && count <= 10)
        for (int i = 2; i <= count - 1; ++i)
            numbers.push_back({static_cast<double>(i - 1) / (count - 1), i});
    return numbers;
}

// The label's right end stays 10 pixels left of the plot. With a font height of 10 and the bottom
// edge at 200, the last label starts at 195.71, cut to 195.
wxPoint ThreeLabelTopLeft(const Rect& plot, std::size_t index, const wxSize& text, int fontHeight)
{
    const int w = text.GetWidth(), h = text.GetHeight();
    const int x = plot.getLeft() - w - 10;
    switch (index) {
        case 0:
            return wxPoint(x, plot.getTop() - h / 2);
        case 1:
            return wxPoint(x, plot.getTop() + (plot.getHeight() - h) / 2);
        case 2:
            // Three sevenths of a line above the bottom edge.
            return wxPoint(
                x, Truncate(static_cast<float>(plot.getBottom()) + -0.42857143f * static_cast<float>(fontHeight)));
        default:
            return wxPoint(x, plot.getTop() - 3 * h / 2);
    }
}

// Labels 0 to 2 start two thirds of a line above their level: with a font height of 12 and the
// plot top at 30, the first starts at y 22.
wxPoint TwoSidedLabelTopLeft(const Rect& plot, bool rightSide, std::size_t index, const wxSize& text, int fontHeight)
{
    const int w = text.GetWidth(), h = text.GetHeight();
    const float p = static_cast<float>(fontHeight) * 2.0f / 3.0f;
    int x = rightSide ? plot.getRight() + 10 : plot.getLeft() - w - 10;
    int y = 0;
    switch (index) {
        case 0:
            y = Truncate(static_cast<float>(plot.getTop()) - p);
            break;
        case 1:
            y = Truncate(static_cast<float>(plot.getTop()) + std::ceil(plot.getHeight() / 2.0f) - p);
            break;
        case 2:
            y = Truncate(static_cast<float>(plot.getBottom()) - p);
            break;
        default:
            y = plot.getTop() - 3 * h / 2;
            // A fourth left label that does not fit starts at the bitmap's edge.
            if (!rightSide && plot.getLeft() - w < 10)
                x = 0;
            break;
    }
    return wxPoint(x, y);
}

// The height is multiplied by the index before dividing, so rounding does not add up from label to
// label: on a plot 200 high, label 1 of 5 lies 50 pixels above the bottom. The count check avoids
// a division by zero.
wxPoint EvenLabelTopLeft(const Rect& plot, std::size_t index, std::size_t count, const wxSize& text, double xOffset)
{
    const int w = text.GetWidth(), h = text.GetHeight();
    const int x = Truncate(plot.getLeft() - w + xOffset);
    int level = 0;
    if (count > 1)
        level = static_cast<int>(static_cast<long long>(plot.getHeight()) * static_cast<long long>(index) /
                                 static_cast<long long>(count - 1));
    return wxPoint(x, plot.getBottom() - h / 2 - level);
}

// Rows are counted from the top of the bitmap, not of the plot. With a font height of 10, entry 0
// has its text at y 10 and its line at y 16, beside the middle of the text.
LegendEntry Legend(const Rect& plot, std::size_t index, int fontHeight)
{
    const int width = plot.getWidth();
    const int x0 = plot.getRight() + width / 4 + 25;
    const int x1 = x0 + std::min(width * 7 / 100, 25);
    const int i = static_cast<int>(index);
    const int lineY = Truncate(1.6 * fontHeight + i * fontHeight);
    return {wxPoint(x0, lineY), wxPoint(x1, lineY), wxPoint(x1 + width * 3 / 100 + 5, (i + 1) * fontHeight)};
}

// Text turned by 90 degrees runs upwards from its anchor, so half its length is added to the
// plot's middle. With top 30, height 200 and a title 80 long, y is 170 and the text ends at 90,
// centred on 130.
wxPoint LeftTitleAnchor(const Rect& plot, const wxSize& title, int widestLabel)
{
    return wxPoint(plot.getLeft() - (title.GetHeight() + widestLabel) - 20,
                   plot.getTop() + title.GetWidth() / 2 + plot.getHeight() / 2);
}

wxPoint RightTitleAnchor(const Rect& plot, const wxSize& title, int widestLabel)
{
    return wxPoint(Truncate(plot.getRight() + widestLabel + 17.5),
                   plot.getTop() + title.GetWidth() / 2 + plot.getHeight() / 2);
}

// The first row whose bound lies above the value wins, so the rows must stay in ascending order. A
// bound itself belongs to the next row: 3.7 gives 1, but 4 gives 2. Negative values get the
// smallest step.
double Magnification(double value)
{
    static const struct {
        double below, step;
    } steps[] = {{0.004, 0.001}, {0.008, 0.002}, {0.04, 0.01}, {0.08, 0.02}, {0.4, 0.1}, {0.8, 0.2},   {4, 1},
                 {8, 2},         {40, 10},       {80, 20},     {400, 100},   {800, 200}, {4000, 1000}, {8000, 2000}};
    for (const auto& s : steps)
        if (value < s.below)
            return s.step;
    return 10000;
}

// The smallest step here is 1, also for zero and negative values, so callers can divide by the
// result.
int Magnification(int value)
{
    static const struct {
        int below, step;
    } steps[] = {{4, 1}, {8, 2}, {40, 10}, {80, 20}, {400, 100}, {800, 200}, {4000, 1000}, {8000, 2000}};
    for (const auto& s : steps)
        if (value < s.below)
            return s.step;
    return 10000;
}

// -35 dB gives 0.5 and 7 dB gives 1.1. A NaN fails the comparison and gives 0.
double JeitaPoint(double dB)
{
    if (dB + 70 >= 0 && !Formatter::isInvalid_JEITA(dB))
        return (dB + 70) / 70;
    return 0.0;
}

std::vector<wxString> JeitaLabels() { return {"-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"}; }

// Starting at 1 makes the lowest possible top 5, so the scale never has zero height; a greatest
// value of 12.3 gives 15.
float FmaTop(const std::vector<double>& values)
{
    float greatest = 1.0f;
    for (double v : values)
        if (v > greatest)
            greatest = static_cast<float>(v);
    return std::ceil(greatest / 5.0f) * 5.0f;
}

// The empty texts hold the places of the unlabelled levels, so that even spacing puts the middle
// text at half height. A top of 15 gives 0.0, 7.5 and 15.0.
std::vector<wxString> FmaLabels(float top)
{
    return {"0.0", "", CLocalePrintf("%0.1F", static_cast<double>(top * 0.5f)), "",
            CLocalePrintf("%0.1F", static_cast<double>(top))};
}

std::vector<wxString> FmaPlaceholderLabels() { return {"-80", " ", " ", " ", " "}; }

// Starting from the first value instead of 0 gives the right result for all-negative input: -3 and
// -1 give -1.
double Greatest(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    double greatest = values.front();
    for (double v : values)
        if (v > greatest)
            greatest = v;
    return greatest;
}

double Least(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    double least = values.front();
    for (double v : values)
        if (v < least)
            least = v;
    return least;
}

AxisLimits MagnifiedCeiling(double greatest)
{
    const double step = Magnification(greatest);
    // 37 has step 10 and gives 40.
    double max = std::ceil(greatest / step) * step;
    // All values below zero would round to a maximum under the minimum.
    if (!(max > 0.0))
        max = 0.1;
    return {max, 0.0};
}

AxisLimits TenthCeiling(double greatest)
{
    double max = std::ceil(10 * greatest) / 10;
    if (!(max > 0.0))
        max = 0.1;
    return {max, 0.0};
}

AxisLimits TcpCeiling(double greatest) { return {std::ceil(greatest / 500) * 500, 0.0}; }

// Beyond the fixed band an end jumps to the next tenth: 0.013 stays at 0.02, while 0.03 gives 0.1.
// The two ends are chosen independently.
AxisLimits DuvBand(double greatest, double least)
{
    return {greatest < 0.02 ? 0.02 : std::ceil(10 * greatest) / 10,
            least > -0.02 ? -0.02 : std::floor(10 * least) / 10};
}

// The greatest value's step serves both ends: 465 and 611 use step 200 and give 400 to 800.
AxisLimits WavelengthRange(double greatest, double least)
{
    const int step = Magnification(static_cast<int>(greatest));
    return {std::ceil(greatest / step) * step, std::floor(least / step) * step};
}

AxisLimits PurityCeiling(double greatest)
{
    const int step = Magnification(static_cast<int>(greatest));
    return {std::ceil(greatest / step) * step, 0.0};
}

// The order top, middle, bottom matches the label indexes 0 to 2 of the placing functions.
std::vector<wxString> AxisLabels(const char* format, const AxisLimits& limits)
{
    return {CLocalePrintf(format, limits.max), CLocalePrintf(format, (limits.max + limits.min) * 0.5),
            CLocalePrintf(format, limits.min)};
}

// The limits must differ, as their distance is the divisor. On 0 to 40, a value of 30 becomes
// 0.75.
std::vector<double> Normalised(const std::vector<double>& values, const AxisLimits& limits)
{
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values)
        out.push_back((v - limits.min) / (limits.max - limits.min));
    return out;
}

}  // namespace TrendGeometry

}  // namespace Chroma
