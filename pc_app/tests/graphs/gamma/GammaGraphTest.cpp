// The gamma graph. Layout values against the worked sizes; curves by pixel
// probes of what differs from the bare grid; fits against a least-squares
// fit computed here.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GraphsTestSupport.h"
#include "core/Calculation.h"
#include "core/MeasureData.h"
#include "graphs/GammaGeometry.h"
#include "graphs/GammaGraph.h"
#include "graphs/GraphGeometry.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::GammaGraph;
using GraphsTest::Pixels;
namespace Gamma = Chroma::GammaGeometry;

constexpr double kInf = std::numeric_limits<double>::infinity();
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

// The length of x sets the number of tones. Wherever y or z has no entry, the value of x is used,
// so Tones({1, 2}) gives X = Y = Z for both tones; surplus entries in y or z are ignored.
std::vector<MX_SDK::ColorMeasureData> Tones(const std::vector<double>& x, const std::vector<double>& y = {},
                                            const std::vector<double>& z = {})
{
    std::vector<MX_SDK::ColorMeasureData> tones;
    for (std::size_t i = 0; i < x.size(); ++i) {
        MX_SDK::ColorMeasureData m;
        m.setX(x[i]);
        m.setY(i < y.size() ? y[i] : x[i]);
        m.setZ(i < z.size() ? z[i] : x[i]);
        tones.push_back(m);
    }
    return tones;
}

// A gamma-like response of n tones: (t / 255)^2.2 scaled.
std::vector<double> Response(int n, double scale)
{
    // The loop reads one step per tone, so n has to be a count for which ToneSteps gives at least
    // n steps. The last tone, at step 255, gets the full scale.
    std::vector<double> v;
    const std::vector<int> steps = Gamma::ToneSteps(n);
    for (int i = 0; i < n; ++i)
        v.push_back(scale * std::pow(steps[static_cast<std::size_t>(i)] / 255.0, 2.2));
    return v;
}

TEST(GammaGrids, RectanglesAndFontSizes)
{
    const Chroma::Rect r = Gamma::GammaRect(600, 400);
    // The plot runs from 10 % to 90 % of the width, 60 to 540, and its bottom line is at 92 % of
    // the height, 0.92 * 400 = 368.
    EXPECT_EQ(60, r.getLeft());
    EXPECT_EQ(60, r.getTop());
    EXPECT_EQ(540, r.getRight());
    EXPECT_EQ(368, r.getBottom());

    struct Case {
        int width, percent, size;
    };
    // The size shrinks with the width and with the percentage, but not in proportion: half of
    // either takes 15 down to 9. Widths 260 and 270 are on two sides of a step.
    for (const Case& c : {Case{600, 100, 15}, Case{600, 50, 9}, Case{600, 30, 7}, Case{300, 100, 9}, Case{260, 100, 7},
                          Case{270, 100, 8}})
        EXPECT_EQ(c.size, Gamma::FontSize(c.width, c.percent)) << c.width << " at " << c.percent << " %";

    GammaGraph g;
    // The size before any grid is drawn. Gridline then replaces it with the one for its own width
    // and percentage, 9 for 600 at 50 %.
    EXPECT_EQ(12, g.fontSize);
    const wxBitmap grid = g.Gridline(600, 400, kBlack, 50, false);
    EXPECT_EQ(9, g.fontSize);
    EXPECT_EQ(540, g.gammaRect.getRight());
    EXPECT_EQ(600, grid.GetWidth());

    g.Gridline_Difference(600, 400, kBlack, 10.0, 100, false, 0);
    EXPECT_EQ(10, g.diffRect.getTop());
    EXPECT_EQ(338, g.diffRect.getBottom());
    EXPECT_EQ(308, g.diffRect.getHeight());
    // Rows are counted from the bottom line by the height, 338 - 1.0 * 308 = 30, not from the
    // rectangle's top at 10. A full-range difference therefore stays 20 rows below the top edge.
    EXPECT_EQ(30, g.sub.RealToPixel(g.diffRect, 0.5, 1.0).y);
}

TEST(GammaGrids, GridLinesAndLabelsInTheInverseAndReadableColours)
{
    const TestSupport::EnglishCatalog english;
    GammaGraph g;
    const wxBitmap grid = g.Gridline(600, 400, kWhite, 100, false);
    Pixels px(grid);
    // Frame in black on white; the tone level "255" above the plot.
    EXPECT_TRUE(GraphsTest::Near(px.At(60, 200), kBlack, 60));
    EXPECT_TRUE(GraphsTest::Near(px.At(540, 200), kBlack, 60));
    EXPECT_TRUE(GraphsTest::Near(px.At(300, 368), kBlack, 60));
    const wxSize text = GraphsTest::TextExtent("255", g.labelFont);
    // The label stands above the plot by two font sizes: 15 is the size for this width at 100 %,
    // so y is 1.0 + 30 / 400 = 1.075.
    const wxPoint at = Chroma::GraphGeometry::CentredTextTopLeft(g.gammaRect, 1.0, 1.0 + 2.0 * 15 / 400, text.x);
    EXPECT_TRUE(GraphsTest::TextDrawnAt(grid, "255", g.labelFont, at, kBlack, kWhite));
    GraphsTest::WriteScreenshot(grid, "graphs_gamma_grid_white");
}

TEST(GammaCurves, NormalisingAndToneSteps)
{
    GammaGraph g;
    auto tones = Tones({10, 20, 30});
    g.XYZtoR(tones);
    // Each list is stretched from its own minimum to its own maximum: (20 - 10) / (30 - 10) = 0.5.
    EXPECT_EQ((std::vector<double>{0, 0.5, 1}), g.redValues);
    // The middle step is 255 / 2 = 127.5 cut down to 127.
    EXPECT_EQ((std::vector<int>{0, 127, 255}), g.toneSteps);

    auto equal = Tones({7, 7, 7});
    g.XYZtoG(equal);
    // Equal values leave a range of 0; the result has to be zeros, not a division by zero.
    EXPECT_EQ((std::vector<double>{0, 0, 0}), g.greenValues);

    // Invalid values count as 0.
    auto invalid = Tones({kInf, 10, 20}, {}, {std::nan(""), 5, 10});
    g.XYZtoR(invalid);
    // The infinity becomes 0 before the range is taken, so 0, 10, 20 is what gets normalised. Left
    // in, it would spoil the whole channel.
    EXPECT_EQ((std::vector<double>{0, 0.5, 1}), g.redValues);
    g.XYZtoB(invalid);
    EXPECT_EQ((std::vector<double>{0, 0.5, 1}), g.blueValues);

    std::vector<double> many(256);
    for (int i = 0; i < 256; ++i)
        many[static_cast<std::size_t>(i)] = i;
    auto full = Tones(many);
    g.XYZtoW(full);
    ASSERT_EQ(256u, g.toneSteps.size());
    EXPECT_EQ(0, g.toneSteps.front());
    EXPECT_EQ(255, g.toneSteps.back());

    auto one = Tones({5});
    g.XYZtoR(one);
    // A single tone has no range, so its value is 0, and there are no steps to place it by.
    EXPECT_EQ((std::vector<double>{0}), g.redValues);
    EXPECT_TRUE(g.toneSteps.empty());

    // The longest of the four lists sets the steps.
    std::vector<std::vector<MX_SDK::ColorMeasureData>> four{Tones({1, 2}), Tones({1, 2, 3}), Tones({}),
                                                            Tones({1, 2, 3, 4, 5})};
    // The lists go to red, green, blue and white in this order, so the empty third one leaves blue
    // empty, and the five white tones set the steps.
    g.XYZtoRGBW(four);
    EXPECT_EQ(5u, g.toneSteps.size());
    EXPECT_TRUE(g.blueValues.empty());
    g.targetCurve = {0, 1};
    g.ClearGammaCurveData();
    EXPECT_TRUE(g.redValues.empty() && g.whiteValues.empty() && g.toneSteps.empty());
    // Clearing drops the measured curves and their steps but keeps the target curve, which is set
    // separately.
    EXPECT_EQ(2u, g.targetCurve.size());
}

TEST(GammaCurves, ChannelColoursAndTargetCurveByPixels)
{
    GammaGraph g;
    auto tones = Tones({0, 50, 100, 150, 200});
    // These calls are needed for the tone steps of five tones, which place the points; the values
    // they compute are replaced below.
    g.XYZtoR(tones);
    g.XYZtoG(tones);
    g.XYZtoB(tones);
    g.XYZtoW(tones);
    // Flat at different heights so that the points do not overlap.
    g.redValues = {0.2, 0.2, 0.2, 0.2, 0.2};
    g.greenValues = {0.4, 0.4, 0.4, 0.4, 0.4};
    g.blueValues = {0.6, 0.6, 0.6, 0.6, 0.6};
    g.whiteValues = {0.8, 0.8, 0.8, 0.8, 0.8};
    wxBitmap graph = g.Gridline(600, 400, kBlack, 100, false);
    for (MX_SDK::ICIr c : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
        g.DrawDotDisplay(graph, c, kBlack);
    // Two equal values give a flat target line at 0.1, below the lowest channel at 0.2.
    g.targetCurve = {0.1, 0.1};
    g.DrawSingleLine(graph, 0);
    // Built after the last drawing call, so that the probes see the points as well as the target
    // line.
    Pixels px(graph);
    const Chroma::Rect r = g.gammaRect;
    // Colour of the graph at a normalised position in the plot, (0, 0) being its lower left
    // corner.
    auto at = [&](double x, double y) {
        return px.At(g.sub.RealToPixel(const_cast<Chroma::Rect&>(r), x, y).x,
                     g.sub.RealToPixel(const_cast<Chroma::Rect&>(r), x, y).y);
    };
    // Centres of the second point of each channel.
    EXPECT_TRUE(GraphsTest::Near(at(0.25, 0.2), wxColour(255, 0, 0), 10));
    EXPECT_TRUE(GraphsTest::Near(at(0.25, 0.4), wxColour(0, 255, 0), 10));
    EXPECT_TRUE(GraphsTest::Near(at(0.25, 0.6), wxColour(0, 0, 255), 10));
    EXPECT_TRUE(GraphsTest::Near(at(0.25, 0.8), kWhite, 10));
    // Between the tones at 0.5 and 0.75, on the target line alone.
    EXPECT_TRUE(GraphsTest::Near(at(0.6, 0.1), wxColour(192, 192, 192), 10));
}

TEST(GammaCurves, OneMeasuredToneDrawsOnePointAndNoFit)
{
    GammaGraph g;
    auto one = Tones({42});
    g.XYZtoR(one);
    const wxBitmap grid = g.Gridline(600, 400, kBlack, 100, false);
    // This overload draws its own grid first and returns a new bitmap, so it can be compared with
    // the grid above.
    const wxBitmap drawn = g.DrawSingleLine(600, 400, MX_SDK::ICIr_Red, kBlack);
    const wxRect changed = GraphsTest::Bounds(GraphsTest::DifferingPixels(drawn, grid, wxRect(0, 0, 600, 400)));
    ASSERT_FALSE(changed.IsEmpty());
    const int r = Chroma::GraphGeometry::CircleRadius(600);
    // One circle at the left edge of the bottom line, nothing else.
    EXPECT_LE(changed.GetWidth(), 2 * r + 2);
    EXPECT_LE(changed.GetHeight(), 2 * r + 2);
    // The single value is normalised to 0 and belongs to the first tone, which puts the circle's
    // centre in the lower left corner of the plot.
    EXPECT_NEAR(g.gammaRect.getLeft(), changed.GetLeft() + changed.GetWidth() / 2, 2);
    EXPECT_NEAR(g.gammaRect.getBottom(), changed.GetTop() + changed.GetHeight() / 2, 2);

    Gamma::Fit fit;
    // On failure FitCurve returns false and fit holds no points, so there is nothing a caller
    // could draw by mistake.
    EXPECT_FALSE(Gamma::FitCurve({0}, {0.5}, fit));
    EXPECT_TRUE(fit.xs.empty());
}

// The degree-4 least-squares polynomial through the points, by normal
// equations solved here in long double.
std::vector<long double> Polyfit(const std::vector<double>& x, const std::vector<double>& y)
{
    const int m = 5;
    // Row i holds the sums of x^(i + j), and in the last column the sum of x^i * y. With tones up
    // to 255 the powers reach 255^8, about 1.8e19, hence long double.
    long double a[m][m + 1] = {};
    for (std::size_t k = 0; k < x.size(); ++k)
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j)
                a[i][j] += std::pow(static_cast<long double>(x[k]), i + j);
            a[i][m] += std::pow(static_cast<long double>(x[k]), i) * y[k];
        }
    // Gauss-Jordan elimination without exchanging rows: column c is cleared in all other rows,
    // leaving a diagonal. It divides by a[c][c], so x needs at least five different values.
    for (int c = 0; c < m; ++c)
        for (int r = 0; r < m; ++r)
            if (r != c) {
                const long double f = a[r][c] / a[c][c];
                // Starts at c because the pivot row already holds zeros to the left of it.
                for (int j = c; j <= m; ++j)
                    a[r][j] -= f * a[c][j];
            }
    std::vector<long double> coeffs(m);
    for (int i = 0; i < m; ++i)
        coeffs[static_cast<std::size_t>(i)] = a[i][m] / a[i][i];
    // The constant term comes first, the factor of x^4 last.
    return coeffs;
}

TEST(GammaCurves, FittedCurveStandsAtItsOwnTones)
{
    const std::vector<int> steps = Chroma::Calculation::ResulStep(16);  // 0, 15, 31, ... 255
    ASSERT_EQ(17u, steps.size());
    std::vector<double> values;
    // The small sine makes the values uneven, so the curve has to be a real fit and cannot simply
    // repeat the points.
    for (int s : steps)
        values.push_back(std::pow(s / 255.0, 2.2) + 0.01 * std::sin(s));
    Gamma::Fit fit;
    ASSERT_TRUE(Gamma::FitCurve(steps, values, fit));
    // The curve has one point for each tone from 0 to 254, so the index in xs and ys is the tone
    // itself.
    ASSERT_EQ(255u, fit.xs.size());
    const std::vector<double> x(steps.begin(), steps.end());
    const std::vector<long double> c = Polyfit(x, values);
    for (std::size_t i = 0; i < fit.xs.size(); i += 17) {
        const double tone = static_cast<double>(i);
        EXPECT_NEAR(tone / 255.0, fit.xs[i], 1e-12);
        // Horner's scheme from the highest power down. The polynomial is in tones of 0 to 255, not
        // in the normalised x of fit.xs.
        long double expected = 0;
        for (int k = 4; k >= 0; --k)
            expected = expected * tone + c[static_cast<std::size_t>(k)];
        EXPECT_NEAR(static_cast<double>(expected), fit.ys[i], 1e-6) << "tone " << i;
    }

    // The drawn curve passes through the fitted values at their tones.
    GammaGraph g;
    // Set directly, because XYZtoR would normalise the values again and the drawn curve would no
    // longer match fit.
    g.toneSteps = steps;
    g.redValues = values;
    const wxBitmap drawn = g.DrawSingleLine(600, 400, MX_SDK::ICIr_Red, kBlack);
    Pixels px(drawn);
    for (std::size_t i : {40u, 120u, 200u}) {
        const wxPoint p = g.sub.RealToPixel(g.gammaRect, fit.xs[i], fit.ys[i]);
        bool found = false;
        // One row up or down is allowed for rounding to pixels.
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = GraphsTest::Near(px.At(p.x, p.y + dy), Chroma::CustomColor::OrangeRed, 40);
        EXPECT_TRUE(found) << "tone " << i;
    }
}

TEST(GammaCurves, FewStepsOrFailedFitDrawNoCurve)
{
    Gamma::Fit fit;
    // Steps and values of different lengths: the common length is fitted.
    EXPECT_TRUE(Gamma::FitCurve(Chroma::Calculation::ResulStep(16), {0, 0.1, 0.2, 0.4, 0.6, 0.8}, fit));
    EXPECT_FALSE(fit.xs.empty());
    // Six values use only the first six steps, so the curve must end by the sixth, 79. The limit
    // is 5 * 16 = 80, which shows that it is not drawn on to 255.
    EXPECT_LE(fit.xs.back(), 5 * 16 / 255.0 + 1e-9);
    // Two points cannot carry a degree-4 fit: no curve, not a flat one.
    EXPECT_FALSE(Gamma::FitCurve({0, 255}, {0, 1}, fit));
    EXPECT_TRUE(fit.ys.empty());

    GammaGraph g;
    g.toneSteps = {0, 255};
    std::vector<double> differences{-1, 1};
    const wxBitmap grid = g.Gridline_Difference(600, 400, kBlack, 2.0, 100, false, 0);
    wxBitmap drawn = grid;
    // A copied wxBitmap shares its pixels with the original. Drawing a grid of its own keeps the
    // difference line out of grid, which would otherwise hide any change.
    drawn = g.Gridline_Difference(600, 400, kBlack, 2.0, 100, false, 0);
    g.DrawDifferenceLine(drawn, differences, 2.0, 0, kBlack, false);
    EXPECT_TRUE(GraphsTest::DifferingPixels(drawn, grid, wxRect(0, 0, 600, 400)).empty());
}

TEST(GammaDifference, RangeTopMiddleAndBottom)
{
    // The point is (difference + range) / (2 * range): -5 gives 0, 0 gives 5 / 10 = 0.5 and 5
    // gives 1.
    EXPECT_DOUBLE_EQ(1.0, Gamma::DifferencePoint(5.0, 5.0));
    EXPECT_DOUBLE_EQ(0.5, Gamma::DifferencePoint(0.0, 5.0));
    EXPECT_DOUBLE_EQ(0.0, Gamma::DifferencePoint(-5.0, 5.0));

    GammaGraph g;
    g.toneSteps = Chroma::Calculation::ResulStep(16);
    struct Case {
        double difference;
        int row;  // pixel row of the flat curve
    };
    const wxBitmap grid = g.Gridline_Difference(600, 400, kBlack, 5.0, 100, false, 0);
    // The rows follow from 338 - y * 308: 30 for the top, 338 - 154 = 184 for the middle, and 337,
    // within the tolerance, for the bottom line.
    for (const Case& c : {Case{5.0, 30}, Case{0.0, 184}, Case{-5.0, 337}}) {
        wxBitmap drawn = g.Gridline_Difference(600, 400, kBlack, 5.0, 100, false, 0);
        // One value for each of the 17 tone steps.
        std::vector<double> d(17, c.difference);
        g.DrawDifferenceLine(drawn, d, 5.0, 1, kBlack, false);
        // Columns 61 to 538 only, inside the frame lines at 60 and 540.
        const wxRect changed = GraphsTest::Bounds(GraphsTest::DifferingPixels(drawn, grid, wxRect(61, 0, 478, 400)));
        ASSERT_FALSE(changed.IsEmpty()) << c.difference;
        EXPECT_NEAR(c.row, changed.GetTop() + changed.GetHeight() / 2, 2) << c.difference;
        bool green = false;
        for (int dy = -2; dy <= 2 && !green; ++dy)
            green = GraphsTest::Near(Pixels(drawn).At(300, c.row + dy), wxColour(0, 255, 0), 40);
        EXPECT_TRUE(green) << c.difference;
    }
}

TEST(GammaScreens, FourChannelsTargetAndDifference)
{
    const TestSupport::EnglishCatalog english;
    GammaGraph g;
    std::vector<std::vector<MX_SDK::ColorMeasureData>> four;
    // One scale per channel. Normalising removes the scale itself, but it also feeds the sine
    // below, so the four curves wobble differently.
    for (double scale : {80.0, 120.0, 60.0, 200.0}) {
        std::vector<double> v = Response(17, scale);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] *= 1.0 + 0.05 * std::sin(static_cast<double>(i) * scale);
        four.push_back(Tones(v));
    }
    wxBitmap graph = g.DrawSmoothLine(600, 400, four, kBlack);
    // Replaces green after its smooth curve has been drawn, so the green points and the green
    // difference below come from the even response.
    g.greenValues = Gamma::Normalised(std::vector<double>(Response(17, 120)));
    for (MX_SDK::ICIr c : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
        g.DrawDotDisplay(graph, c, kBlack);
    for (int t = 0; t < 256; ++t)
        g.targetCurve.push_back(std::pow(t / 255.0, 2.2));
    g.DrawSingleLine(graph, 0);
    {
        wxMemoryDC dc(graph);
        dc.SetTextForeground(kWhite);
        std::vector<wxPen> pens{wxPen(wxColour(255, 0, 0), 2), wxPen(wxColour(0, 255, 0), 2),
                                wxPen(wxColour(0, 0, 255), 2), wxPen(kWhite, 2)};
        g.DrawLegend(dc, {L"R", L"G", L"B", L"W"}, "", pens, kBlack, 600, 100);
        // The bitmap has to be released from the DC before it is written out; the block also ends
        // the DC's life before that.
        dc.SelectObject(wxNullBitmap);
    }
    GraphsTest::WriteScreenshot(graph, "graphs_gamma_four_channels");

    wxBitmap diff = g.Gridline_Difference(600, 400, kBlack, 5.0, 100, false, 0);
    // In the order of the curve index given to DrawDifferenceLine, where 1 is green.
    const std::vector<double>* curves[] = {&g.redValues, &g.greenValues, &g.blueValues, &g.whiteValues};
    for (int c = 0; c < 4; ++c) {
        std::vector<double> d;
        // The difference from the 2.2 curve in percent: 0.53 against 0.50 gives 3, within the
        // range of 5 that the grid was drawn for. toneSteps must be at least as long as each
        // curve.
        for (std::size_t i = 0; i < curves[c]->size(); ++i)
            d.push_back(((*curves[c])[i] - std::pow(g.toneSteps[i] / 255.0, 2.2)) * 100.0);
        g.DrawDifferenceLine(diff, d, 5.0, c, kBlack, true);
    }
    GraphsTest::WriteScreenshot(diff, "graphs_gamma_difference");
    EXPECT_GT(Pixels(diff).LitCount(), 0);
}

}  // namespace
