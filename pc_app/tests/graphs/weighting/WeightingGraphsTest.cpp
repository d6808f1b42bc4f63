// The gain, phase and sync-assist graphs: the axis rules as values, the
// curves as what differs from the bare grid of the same size.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "GraphsTestSupport.h"
#include "graphs/TrendGraph.h"
#include "graphs/WeightingFactorGraph.h"
#include "support/EnglishCatalog.h"

namespace {

using Chroma::Rect;
using Chroma::TrendGraph;
using GraphsTest::Pixels;
namespace WF = Chroma::WeightingFactorGeometry;

constexpr double kInf = std::numeric_limits<double>::infinity();
const wxColour kCyan(0, 255, 255), kWhite(255, 255, 255);

std::vector<wxString> Texts(std::initializer_list<const char*> list)
{
    std::vector<wxString> out;
    for (const char* s : list)
        out.emplace_back(s);
    return out;
}

// The tops are 1.1 times 2, 5 and 10. A gain equal to a limit keeps the smaller axis, so 2.0 gives
// 2.2 and 2.0001 gives 5.5. NaN gets the largest axis.
TEST(WeightingFactor, GainAxisMaximum)
{
    struct Case {
        double gain, top;
    };
    for (const Case& c : {Case{2.0, 2.2}, Case{2.0001, 5.5}, Case{5.0, 5.5}, Case{5.01, 11.0}, Case{0.1, 2.2},
                          Case{std::nan(""), 11.0}})
        EXPECT_DOUBLE_EQ(c.top, TrendGraph::GetWFAdjustedMax(c.gain)) << c.gain;
}

TEST(WeightingFactor, GainLabels)
{
    EXPECT_EQ(Texts({"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0", "2.2"}),
              WF::GainLabels(2.2));
    // A 5.5 axis has as many labels as a 2.2 axis, only with a step of 0.5 instead of 0.2. The 7.3
    // below gets the 11.0 axis, whose labels end at 10.0.
    EXPECT_EQ(12u, WF::GainLabels(5.5).size());
    EXPECT_EQ("5.5", WF::GainLabels(5.5).back());
    EXPECT_EQ(Texts({"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"}),
              WF::GainLabels(TrendGraph::GetWFAdjustedMax(7.3)));
}

TEST(WeightingFactor, FrequencyRangeAndPlot)
{
    struct Case {
        double end;
        int range;
    };
    // A frequency equal to a limit stays in that range, and 200.01 already moves on to 500. 2000
    // is the largest range, so 2500 gets it too.
    for (const Case& c : {Case{200, 200}, Case{200.01, 500}, Case{500, 500}, Case{1000, 1000}, Case{1000.01, 2000},
                          Case{2500, 2000}, Case{65, 200}})
        EXPECT_EQ(c.range, WF::FrequencyRange(c.end)) << c.end;
    EXPECT_EQ(Texts({"0", "20", "40", "60", "80", "100", "120", "140", "160", "180", "200"}), WF::FrequencyLabels(200));

    // This plot is 369 pixels wide and 168 high. The drawing tests below use the same 568 x 224
    // size and rely on these edges for their expected rows and columns.
    const Chroma::Rect plot = WF::PlotRect(568, 224);
    EXPECT_EQ(113, plot.getLeft());
    EXPECT_EQ(22, plot.getTop());
    EXPECT_EQ(482, plot.getRight());
    EXPECT_EQ(190, plot.getBottom());
    EXPECT_EQ(10, WF::ScaleFontSize(plot));

    // 65 Hz on a 200 Hz axis takes 65 / 200 of 369 pixels, 119.9, cut to 119. The right edge is
    // therefore 113 + 119 = 232.
    const WF::Curve c65 = WF::CurvePlacement(plot, 66, 0, 65, 1);
    EXPECT_EQ(66, c65.count);
    EXPECT_EQ(113, c65.rect.getLeft());
    EXPECT_EQ(232, c65.rect.getRight());
    EXPECT_EQ(119, c65.rect.getWidth());

    // The points are capped at what a 2000 Hz axis holds, and the curve then fills the plot up to
    // its right edge.
    const WF::Curve c2500 = WF::CurvePlacement(plot, 2500, 1, 2500, 1);
    EXPECT_EQ(2000, c2500.count);
    EXPECT_EQ(482, c2500.rect.getRight());

    // A profile without a positive step has no points to draw.
    EXPECT_EQ(0, WF::CurvePlacement(plot, 10, 0, 100, 0).count);
    EXPECT_EQ(0, WF::CurvePlacement(plot, 10, 0, 100, -5).count);
}

// Columns [first, last] of the plot's interior that the curve changed.
wxRect CurveBounds(Chroma::TrendGraph& renderer, const wxBitmap& drawn, const wxBitmap& grid)
{
    // PixelRect belongs to the renderer and is read after the drawing, so both bitmaps must have
    // the size drawn last. The inset of 2 pixels keeps the frame out of the comparison.
    const Chroma::Rect r = renderer.PixelRect;
    return GraphsTest::Bounds(GraphsTest::DifferingPixels(
        drawn, grid, wxRect(r.getLeft() + 2, r.getTop() + 2, r.getWidth() - 4, r.getHeight() - 4)));
}

TEST(WeightingFactor, GainCurveSpansItsFrequencies)
{
    Chroma::TrendGraph renderer;
    const TestSupport::EnglishCatalog english;
    std::vector<double> gains(66, 1.0);
    const wxBitmap drawn = renderer.Draw_Sensitivity(568, 224, gains, 0, 65, 1);
    const wxBitmap grid = renderer.Gridline_Sensitivity(568, 224);
    const wxRect curve = CurveBounds(renderer, drawn, grid);
    ASSERT_FALSE(curve.IsEmpty());
    EXPECT_LE(curve.GetLeft(), 116);
    EXPECT_GE(curve.GetRight(), 229);
    EXPECT_LE(curve.GetRight(), 233);
    // The gain 1.0 lies on the line 5 / 11 of a 2.2 axis.
    const int row = 190 - static_cast<int>(std::lround(168 * 5 / 11.0));
    // All gains are equal, so the middle of the bounds is the row of the line: 168 * 5 / 11 rounds
    // to 76, and 190 - 76 = 114.
    EXPECT_NEAR(row, curve.GetTop() + curve.GetHeight() / 2, 1);
    GraphsTest::WriteScreenshot(drawn, "graphs_weighting_gain");

    // 2500 Hz: the first 2000 points reach the right edge of a 2000 Hz axis.
    std::vector<double> wide(2500, 0.5);
    const wxRect w = CurveBounds(renderer, renderer.Draw_Sensitivity(568, 224, wide, 1, 2500, 1), grid);
    // The inset makes 479 the last column compared, so 478 allows one pixel of slack.
    EXPECT_GE(w.GetRight(), 478);
}

TEST(WeightingFactor, EmptyOrStepless)
{
    Chroma::TrendGraph renderer;
    const TestSupport::EnglishCatalog english;
    std::vector<double> none;
    const wxBitmap grid = renderer.Gridline_Sensitivity(568, 224);
    const wxBitmap empty = renderer.Draw_Sensitivity(568, 224, none, 0, 0, 0);
    EXPECT_TRUE(CurveBounds(renderer, empty, grid).IsEmpty());
    // Only the titles: nothing in the label column left of the plot but
    // the rotated title, nothing under the axis but the X title.
    const auto changed = GraphsTest::DifferingPixels(empty, grid, wxRect(0, 0, 568, 224));
    bool onlyCyanish = true;
    for (const wxPoint& p : changed) {
        const wxColour c = Pixels(empty).At(p.x, p.y);
        // Cyan has next to no red: pure cyan gives 0 against a limit of 147 and passes, while
        // white gives 255 and fails.
        if (c.Red() > c.Green() / 2 + 20)
            onlyCyanish = false;
    }
    EXPECT_TRUE(onlyCyanish);
    // Without this check the loop above would also pass if no title were drawn at all.
    EXPECT_FALSE(changed.empty());

    std::vector<double> gains(10, 1.0);
    // Ten gains with a step of 0 must leave the plot as bare as no gains do.
    EXPECT_TRUE(CurveBounds(renderer, renderer.Draw_Sensitivity(568, 224, gains, 0, 100, 0), grid).IsEmpty());
    GraphsTest::WriteScreenshot(empty, "graphs_weighting_gain_empty");
}

TEST(WeightingFactor, PhaseAxisSwitchesBelowMinus180)
{
    Chroma::TrendGraph renderer;
    const TestSupport::EnglishCatalog english;
    // -180 itself still fits the normal axis; only a phase below it switches. The second argument
    // is the number of phases looked at, which is why the -500 further down is ignored.
    EXPECT_FALSE(WF::PhaseAxisFor({-180, 0, 180}, 3).extended);
    EXPECT_TRUE(WF::PhaseAxisFor({0, -180.5, 10}, 3).extended);
    // Only the phases drawn count.
    EXPECT_FALSE(WF::PhaseAxisFor({0, 10, -500}, 2).extended);
    EXPECT_EQ(Texts({"-180", "-135", "-90", "-45", "0", "45", "90", "135", "180"}),
              WF::PhaseLabels(WF::PhaseAxisFor({0}, 1)));
    EXPECT_EQ(Texts({"-1080", "-900", "-720", "-540", "-360", "-180", "0", "180"}),
              WF::PhaseLabels(WF::PhaseAxisFor({-181}, 1)));

    // The grid drawn: 8 rows (9 dotted lines) or 7 rows.
    std::vector<double> within(100), beyond(100);
    // The first series runs from -180 to 176.4 and stays on the normal axis. The second runs from
    // -180.5 to -1071.5, just above the extended axis's lowest label of -1080.
    for (int i = 0; i < 100; ++i) {
        within[static_cast<std::size_t>(i)] = -180 + 3.6 * i;
        beyond[static_cast<std::size_t>(i)] = -180.5 - 9 * i;
    }
    const wxBitmap normal = renderer.Draw_Phase(568, 224, within, 0, 990, 10);
    const wxBitmap extended = renderer.Draw_Phase(568, 224, beyond, 0, 990, 10);
    EXPECT_TRUE(
        GraphsTest::DifferingPixels(renderer.Gridline_Phase(568, 224, true), extended, wxRect(114, 23, 367, 166))
            .size() > 0);
    const wxBitmap normalGrid = renderer.Gridline_Phase(568, 224, false);
    const wxBitmap extendedGrid = renderer.Gridline_Phase(568, 224, true);
    // A dotted row at 1/8 of the normal grid, at 1/7 of the extended one.
    const int row8 = 190 - static_cast<int>(std::lround(168 / 8.0));
    // 168 / 8 = 21 gives row 169 and 168 / 7 = 24 gives row 166. The rows differ, so each grid can
    // be tested for its own line and for the absence of the other's.
    const int row7 = 190 - static_cast<int>(std::lround(168 / 7.0));
    // Counts the lit pixels over 350 columns inside the plot. A dotted line lights only part of
    // them, hence the threshold of 50 rather than the full width.
    auto litInRow = [](const wxBitmap& b, int y) {
        Pixels p(b);
        int n = 0;
        for (int x = 120; x < 470; ++x)
            n += p.Lit(x, y);
        return n;
    };
    EXPECT_GT(litInRow(normalGrid, row8), 50);
    EXPECT_LT(litInRow(normalGrid, row7), 20);  // only where vertical lines cross
    EXPECT_GT(litInRow(extendedGrid, row7), 50);
    EXPECT_LT(litInRow(extendedGrid, row8), 20);
    GraphsTest::WriteScreenshot(normal, "graphs_weighting_phase");
    GraphsTest::WriteScreenshot(extended, "graphs_weighting_phase_extended");
}

TEST(SyncAssist, TopOfTheAxis)
{
    struct Case {
        std::vector<double> values;
        double top;
    };
    // The top is the largest finite value rounded up to a tenth, and at least 0.1: 1.234 gives
    // 1.3. Values already on a tenth, such as 0.3 and 1.1, must not move up a step. Infinity, NaN
    // and negative values leave the minimum of 0.1.
    const std::vector<Case> cases{{{0.03, 0.05}, 0.1}, {{0.2, 1.234, 0.5}, 1.3},    {{0.1, 0.3}, 0.3},
                                  {{0.0, 0.0}, 0.1},   {{kInf, std::nan("")}, 0.1}, {{1.1}, 1.1},
                                  {{-2.0}, 0.1}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.top, WF::SyncAssistTop(WF::SyncAssistValues(c.values)), 1e-12) << c.values.front();
    // Five labels stand at the quarters of the axis, and the odd ones are blank. For 1.234 the top
    // is 1.3 and the middle label 0.65.
    EXPECT_EQ(Texts({"0.00", "", "0.05", "", "0.10"}), WF::SyncAssistLabels(0.1));
    EXPECT_EQ(Texts({"0.00", "", "0.65", "", "1.30"}), WF::SyncAssistLabels(WF::SyncAssistTop({1.234})));
}

// Rows of the cyan curve in one column of the plot the graph was drawn on
// (the axis titles below it are cyan too).
int CurveThickness(Chroma::TrendGraph& renderer, const wxBitmap& graph, int x)
{
    Pixels p(graph);
    const Rect& plot = renderer.PixelRect;
    int n = 0;
    // The rows are clamped to the bitmap so that no pixel outside it is read. The colour tolerance
    // of 60 also counts slightly blended edge rows of the pen.
    for (int y = std::max(0, plot.getTop()); y <= std::min(p.Height() - 1, plot.getBottom()); ++y)
        n += GraphsTest::Near(p.At(x, y), kCyan, 60) ? 1 : 0;
    return n;
}

TEST(SyncAssist, PenWidthAndEdgeToEdge)
{
    Chroma::TrendGraph renderer;
    std::vector<double> flat(10, 0.05);
    // Cairo may shade one more row of a horizontal line.
    const int thin = CurveThickness(renderer, renderer.Draw_SyncAssist(600, 350, flat), 400);
    // One pixel more in height switches to the thicker pen. An extra shaded row would appear in
    // both counts, so their difference is expected to be exactly 2.
    const int thick = CurveThickness(renderer, renderer.Draw_SyncAssist(600, 351, flat), 400);
    EXPECT_NEAR(2, thin, 1);
    EXPECT_NEAR(4, thick, 1);
    EXPECT_EQ(2, thick - thin);

    std::vector<double> two{0.02, 0.08};
    const wxBitmap drawn = renderer.Draw_SyncAssist(1212, 400, two);
    const Chroma::Rect r = renderer.PixelRect;
    EXPECT_EQ(242, r.getLeft());
    EXPECT_EQ(40, r.getTop());
    EXPECT_EQ(1030, r.getRight());
    EXPECT_EQ(340, r.getBottom());
    // No measurement numbers with two values: the grid of count 0.
    const wxBitmap grid = renderer.Gridline(1212, 400, 0, 4, 2, wxColour(0, 0, 0));
    // The compared area starts at the plot's left edge, which leaves out the title and labels
    // beside it. It covers the full height, so a stroke that leaves the plot by more than 3 rows
    // is caught.
    const wxRect curve =
        GraphsTest::Bounds(GraphsTest::DifferingPixels(drawn, grid, wxRect(r.getLeft(), 0, 1212 - r.getLeft(), 400)));
    ASSERT_FALSE(curve.IsEmpty());
    EXPECT_LE(curve.GetLeft(), r.getLeft() + 2);
    EXPECT_GE(curve.GetRight(), r.getRight() - 2);
    EXPECT_GE(curve.GetTop(), r.getTop() - 3);
    EXPECT_LE(curve.GetBottom(), r.getBottom() + 3);
}

TEST(SyncAssist, EmptySeriesGivesGridAndTitle)
{
    Chroma::TrendGraph renderer;
    std::vector<double> none;
    const wxBitmap drawn = renderer.Draw_SyncAssist(1212, 400, none);
    const wxBitmap grid = renderer.Gridline(1212, 400, 0, 4, 2, wxColour(0, 0, 0));
    const Chroma::Rect r = renderer.PixelRect;
    const auto changed = GraphsTest::DifferingPixels(drawn, grid, wxRect(0, 0, 1212, 400));
    // Bounds of an empty set would say nothing about the title, so the test stops here if nothing
    // was drawn.
    ASSERT_FALSE(changed.empty());
    // Only the title, left of where the labels would stand.
    const wxRect b = GraphsTest::Bounds(changed);
    EXPECT_LT(b.GetRight(), r.getLeft());
}

TEST(SyncAssist, ScanOfHundredValues)
{
    Chroma::TrendGraph renderer;
    const TestSupport::EnglishCatalog english;
    std::vector<double> values;
    // The finite values stay between 0.1 and 0.7, and those next to index 50 are near 0.4. Cyan at
    // the bottom edge in that column can therefore only come from the infinite value.
    for (int i = 0; i < 100; ++i)
        values.push_back(0.4 + 0.3 * std::sin(i / 8.0) + (i == 50 ? kInf : 0.0));
    values[50] = kInf;
    const wxBitmap drawn = renderer.Draw_SyncAssist(1212, 400, values);
    GraphsTest::WriteScreenshot(drawn, "graphs_sync_assist_scan");
    // The invalid value drawn at the bottom edge.
    const Chroma::Rect r = renderer.PixelRect;
    // 100 values leave 99 gaps, so index 50 lies at 50 / 99 of the width, slightly right of the
    // middle.
    const int x50 = r.getLeft() + static_cast<int>(std::lround(r.getWidth() * 50 / 99.0));
    Pixels p(drawn);
    bool low = false;
    // Looks at the four rows just above the bottom edge; one cyan pixel among them is enough.
    for (int y = r.getBottom() - 4; y < r.getBottom(); ++y)
        low = low || GraphsTest::Near(p.At(x50, y), kCyan, 60);
    EXPECT_TRUE(low);
}

}  // namespace
