// The JEITA/VESA and FMA trend graphs. The series is what differs from the
// bare grid of the same graph (Gridline with the same count); labels and
// titles are found where the graphs' geometry puts them.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "GraphsTestSupport.h"
#include "core/FlickerMeasureData.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "support/EnglishCatalog.h"

namespace {

using Chroma::Rect;
using Chroma::TrendGraph;
using GraphsTest::Pixels;
namespace Geometry = Chroma::GraphGeometry;
namespace Trend = Chroma::TrendGeometry;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kCyan(0, 255, 255);

// NaN and infinities are handed to setJEITA unfiltered, and the order is kept, so a test can see
// how the graph itself treats such levels. An empty list gives an empty series.
std::vector<MX_SDK::JEITA_MeasureData> Jeita(const std::vector<double>& levels)
{
    std::vector<MX_SDK::JEITA_MeasureData> results;
    for (double v : levels) {
        MX_SDK::JEITA_MeasureData r(0);
        r.setJEITA(v);
        results.push_back(r);
    }
    return results;
}

// The FMA counterpart of Jeita, likewise without any filtering: negative, infinite and too large
// percentages reach the graph as they are.
std::vector<MX_SDK::FMA_MeasureData> Fma(const std::vector<double>& values)
{
    std::vector<MX_SDK::FMA_MeasureData> results;
    for (double v : values) {
        MX_SDK::FMA_MeasureData r;
        r.setFMA(v);
        results.push_back(r);
    }
    return results;
}

// The largest difference in any one channel, not a sum: white against (195, 230, 255) gives 60.
// Cyan against white gives 255, because red alone differs by that much.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

// A drawn graph and the pixels of its series.
struct Drawn {
    wxBitmap graph;
    // Copied out of the renderer, which no longer exists once DrawAndFindSeries has returned; the
    // same goes for scaleFont.
    Rect rect;
    wxFont scaleFont;             // the font of the graph's scale and titles
    std::vector<wxPoint> series;  // pixels that differ from the bare grid, right of the labels
};

// Draws the graph, then a bare grid of the same size, and keeps the pixels that differ. yDivisions
// has to match what the graph draws for its type of results, 7 for JEITA and 4 for FMA in these
// tests; otherwise grid lines would be counted as part of the series.
template <class Results>
Drawn DrawAndFindSeries(int width, int height, const Results& results, int yDivisions, const wxColour& background)
{
    Chroma::TrendGraph renderer;
    Drawn d;
    d.graph = renderer.Draw(width, height, results, background);
    // Rectangle and font are taken straight after Draw, before Gridline runs on the same renderer,
    // so they are the ones the graph was drawn with.
    d.rect = renderer.PixelRect;
    d.scaleFont = renderer.ScaleFont;
    const wxBitmap grid = renderer.Gridline(width, height, static_cast<int>(results.size()), yDivisions, 1, background);
    d.series =
        GraphsTest::DifferingPixels(d.graph, grid, wxRect(d.rect.getLeft(), 0, width - d.rect.getLeft(), height));
    return d;
}

// Columns of the plot (one pixel in from each edge) holding a series pixel.
int ColumnsWithSeries(const Drawn& d)
{
    // One entry more than getRight(), so that the right edge is a valid index. The series area
    // reaches to the edge of the bitmap, and the check on p.x keeps pixels beyond the plot from
    // indexing past the end.
    std::vector<bool> seen(d.rect.getRight() + 1, false);
    for (const wxPoint& p : d.series)
        if (p.x > d.rect.getLeft() && p.x < d.rect.getRight())
            seen[p.x] = true;
    return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

// The JEITA level of a constant series: a horizontal line at its row.
TEST(JeitaTrend, LevelsOnTheFixedScale)
{
    // On the scale y is (level + 70) / 70, so -17.5 gives 52.5 / 70 = 0.75. Levels below -70 and
    // values that are no measurement, such as 1000, NaN or an infinity, are expected on the bottom
    // line, not left out.
    const struct {
        double level;
        double y;  // normalised
    } cases[] = {
        {-70, 0.0},  {-35, 0.5},  {0, 1.0},     {-80, 0.0},  {-999, 0.0},   {-1200, 0.0},
        {1000, 0.0}, {kInf, 0.0}, {-kInf, 0.0}, {kNaN, 0.0}, {-17.5, 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " dB");
        EXPECT_DOUBLE_EQ(Trend::JeitaPoint(c.level), c.y);
        // Three equal levels make one horizontal line, so its row can be compared exactly. The 7
        // divisions are the steps between the 8 scale labels.
        const Drawn d = DrawAndFindSeries(800, 300, Jeita({c.level, c.level, c.level}), 7, kBlack);
        // Without a series pixel the bounds below would mean nothing, so the test stops here.
        ASSERT_FALSE(d.series.empty());
        const int row = Geometry::MapClamped(d.rect, 0.5, c.y, false).y;
        const wxRect b = GraphsTest::Bounds(d.series);
        // Pen 2: the row and the one above it (on the frame's own rows it
        // shows no difference).
        EXPECT_GE(b.GetTop(), row - 1);
        // GetBottom() of a wxRect is the last row inside it, so together with the check above only
        // row - 1 and row are allowed.
        EXPECT_LE(b.GetBottom(), row);
        // A dot or a short stroke at the right row would pass the checks above; nine tenths of the
        // width shows that the line spans the plot.
        EXPECT_GE(ColumnsWithSeries(d), d.rect.getWidth() * 9 / 10);
        // White, smoothed to grey only at the line's round ends.
        const Pixels px(d.graph);
        for (const wxPoint& p : d.series) {
            // This c is the pixel's colour and hides the case c inside the loop.
            const wxColour c = px.At(p.x, p.y);
            ASSERT_TRUE(c.Red() == c.Green() && c.Green() == c.Blue()) << p.x << ", " << p.y;
            if (p.x > d.rect.getLeft() + 2 && p.x < d.rect.getRight() - 2) {
                ASSERT_EQ(c, kWhite) << p.x << ", " << p.y;
            }
        }
    }
    // Not clipped above: the series clips it at the top edge.
    EXPECT_DOUBLE_EQ(Trend::JeitaPoint(5), 75.0 / 70);
}

TEST(JeitaTrend, LevelsAboveTheScaleAreClippedAtTheTop)
{
    // Only the middle point is off the scale, at y 75 / 70 = 1.071, so the line has to leave the
    // plot through the top edge and come back.
    const Drawn d = DrawAndFindSeries(800, 300, Jeita({-35, 5, -35}), 7, kBlack);
    const wxRect b = GraphsTest::Bounds(d.series);
    // Up to one pixel inside the top edge, nothing above the frame.
    EXPECT_EQ(b.GetTop(), d.rect.getTop() + 1);
    // The two outer points at -35 dB are the lowest of the series and stand at half height.
    EXPECT_EQ(b.GetBottom(), Geometry::Map(d.rect, 0, 0.5).y);
    // Where the line crosses the top edge: 0.4375 and 0.5625 of the width.
    for (double x : {0.4375, 0.5625}) {
        const int column = Geometry::Map(d.rect, x, 0).x;
        bool atTop = false;
        for (const wxPoint& p : d.series)
            atTop = atTop || (std::abs(p.x - column) <= 1 && p.y == d.rect.getTop() + 1);
        EXPECT_TRUE(atTop) << "x " << x;
    }
}

TEST(JeitaTrend, LabelsAndTitleWithAndWithoutResults)
{
    Chroma::TrendGraph renderer;
    const std::vector<wxString> labels = Trend::JeitaLabels();
    // No catalogue is loaded in this test, so the translation key itself is the text drawn as the
    // title.
    const wxString title = "GRAPH_DB_AXIS_LABEL";
    wxPoint titleAt[2];
    // The same renderer draws first without and then with results, so the second pass also shows
    // that an empty graph leaves nothing behind that disturbs the next one.
    for (int withResults = 0; withResults < 2; ++withResults) {
        SCOPED_TRACE(withResults ? "with results" : "without results");
        const wxBitmap graph = renderer.Draw(800, 300, withResults ? Jeita({-20, -40}) : Jeita({}), kBlack);
        const Rect r = renderer.PixelRect;
        const wxFont& font = renderer.ScaleFont;
        int widest = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const wxSize s = GraphsTest::TextExtent(labels[i], font);
            // The widest label is measured in both passes, even when no labels are drawn, because
            // the title's place depends on it.
            widest = std::max(widest, s.GetWidth());
            if (withResults) {
                EXPECT_TRUE(GraphsTest::TextDrawnAt(
                    graph, labels[i], font, Trend::EvenLabelTopLeft(r, i, labels.size(), s, -10), kWhite, kBlack));
            }
        }
        titleAt[withResults] = Trend::LeftTitleAnchor(r, GraphsTest::TextExtent(title, font), widest);
        EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, title, font, titleAt[withResults], kCyan, kBlack, 90));
        if (!withResults) {
            // No scale labels and no numbers.
            const Pixels px(graph);
            int white = 0;
            // Stops short of the frame's left edge, so only the margin is counted. The cyan title
            // does not count as white: its red channel is 0, far beyond the limit of 60.
            for (int y = 0; y < px.Height(); ++y)
                for (int x = 0; x < r.getLeft() - 1; ++x)
                    white += Distance(px.At(x, y), kWhite) <= 60 ? 1 : 0;
            EXPECT_EQ(white, 0);
        }
    }
    // The title must not jump sideways when the first results arrive.
    EXPECT_EQ(titleAt[0], titleAt[1]);
}

TEST(FmaTrend, TopOfTheScale)
{
    Chroma::TrendGraph renderer;
    // The top is the largest valid value rounded up to a multiple of 5, and at least 5: 12.3 gives
    // 15, 15.0 stays at 15 and 15.01 already needs 20. With no valid value above 0 it is 5.
    const struct {
        std::vector<double> values;
        float top;
        const char* half;
        const char* full;
    } cases[] = {
        {{1.0, 4.9, 2.0}, 5, "2.5", "5.0"},
        {{0.0, 0.0}, 5, "2.5", "5.0"},
        {{kInf, kNaN, -1.0, 1000.0}, 5, "2.5", "5.0"},
        {{3.0, 12.3, 7.0}, 15, "7.5", "15.0"},
        {{15.0, 2.0}, 15, "7.5", "15.0"},
        {{15.01}, 20, "10.0", "20.0"},
        {{999.99}, 1000, "500.0", "1000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top);
        // FmaTop gets values already cleaned here: anything not finite, negative or above 999.99
        // becomes 0. Draw below gets the raw values, so the labels found in the picture show that
        // the graph applies the same rule.
        std::vector<double> valid;
        for (double v : c.values)
            valid.push_back(std::isfinite(v) && v >= 0 && v <= 999.99 ? v : 0.0);
        EXPECT_EQ(Trend::FmaTop(valid), c.top);
        // The quarter lines have empty labels. They are skipped when looking for text, but still
        // count in labels.size(), which spaces the others evenly.
        const std::vector<wxString> labels = {"0.0", "", c.half, "", c.full};
        EXPECT_EQ(Trend::FmaLabels(c.top), labels);

        const wxBitmap graph = renderer.Draw(800, 300, Fma(c.values), kBlack);
        const Rect r = renderer.PixelRect;
        const wxFont& font = renderer.ScaleFont;
        int widest = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const wxSize s = GraphsTest::TextExtent(labels[i], font);
            widest = std::max(widest, s.GetWidth());
            if (!labels[i].empty()) {
                EXPECT_TRUE(GraphsTest::TextDrawnAt(
                    graph, labels[i], font, Trend::EvenLabelTopLeft(r, i, labels.size(), s, -10), kWhite, kBlack));
            }
        }
        EXPECT_TRUE(GraphsTest::TextDrawnAt(
            graph, "GRAPH_FMA_AXIS_LABEL", font,
            Trend::LeftTitleAnchor(r, GraphsTest::TextExtent("GRAPH_FMA_AXIS_LABEL", font), widest), kCyan, kBlack,
            90));
    }
}

TEST(FmaTrend, ValuesOnTheScaleAndInvalidOnesAtTheBottom)
{
    // A valid value stands at value / 5, so 3.0 gives 0.6. In each case the largest valid value is
    // at most 5, which keeps the top at 5; 1000.0 is invalid and therefore drawn as 0 instead of
    // stretching the scale.
    const struct {
        double value;
        double y;  // with the top at 5
    } cases[] = {{3.0, 0.6}, {0.0, 0.0}, {-2.0, 0.0}, {kNaN, 0.0}, {1000.0, 0.0}, {5.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " %");
        const Drawn d = DrawAndFindSeries(800, 300, Fma({c.value, c.value, c.value}), 4, kBlack);
        const int row = Geometry::MapClamped(d.rect, 0.5, c.y, false).y;
        const wxRect b = GraphsTest::Bounds(d.series);
        // At a height of 300 the pen is 2 wide, so the line may cover this row and the one above
        // it.
        EXPECT_GE(b.GetTop(), row - 1);
        EXPECT_LE(b.GetBottom(), row);
        EXPECT_GE(ColumnsWithSeries(d), d.rect.getWidth() * 9 / 10);
    }
}

TEST(FmaTrend, PenIsHeavierFrom351PixelsUp)
{
    // Pairs of graph height and expected pen width; 350 and 351 are the two sides of the switch.
    for (const auto& c : {std::pair<int, int>{350, 2}, {351, 4}, {200, 2}, {600, 4}}) {
        SCOPED_TRACE(testing::Message() << "height " << c.first);
        const Drawn d = DrawAndFindSeries(600, c.first, Fma({3.0, 3.0, 3.0}), 4, kBlack);
        // A column between the vertical grid lines at 0, 0.5 and 1.
        const int column = Geometry::Map(d.rect, 0.3, 0).x;
        // In a single column of a horizontal line the number of series pixels is the pen's width.
        // The value 3.0 stands at 0.6, between the grid's lines at 0.5 and 0.75, so no grid line
        // runs under it.
        int rows = 0;
        for (const wxPoint& p : d.series)
            rows += p.x == column ? 1 : 0;
        EXPECT_EQ(rows, c.second);
    }
}

TEST(FlickerTrend, OnWhiteTheSeriesIsBlackAndTheTitleCyan)
{
    Chroma::TrendGraph renderer;
    const std::vector<double> levels = {-40, -12, -55, -30, -20};
    const Drawn jeita = DrawAndFindSeries(800, 300, Jeita(levels), 7, kWhite);
    // One pixel higher than the limit for the thin pen, so the check covers a thin JEITA line and
    // a heavy FMA line.
    const Drawn fma = DrawAndFindSeries(800, 351, Fma({2.0, 12.3, 7.5, 4.0, 9.0}), 4, kWhite);
    for (const Drawn* d : {&jeita, &fma}) {
        ASSERT_GT(d->series.size(), 100u);
        const Pixels px(d->graph);
        // Black, or grey where the edge of a slanted line is smoothed; the
        // core of the line is black in every column it crosses.
        std::vector<int> darkest(d->rect.getRight() + 1, 255);
        for (const wxPoint& p : d->series) {
            const wxColour c = px.At(p.x, p.y);
            ASSERT_TRUE(c.Red() == c.Green() && c.Green() == c.Blue()) << p.x << ", " << p.y;
            if (p.x <= d->rect.getRight())
                darkest[p.x] = std::min(darkest[p.x], static_cast<int>(c.Red()));
        }
        // A column the series never touches keeps its starting value of 255 and fails here, so
        // this also proves that the line has no gaps.
        for (int x = d->rect.getLeft() + 2; x < d->rect.getRight() - 1; ++x)
            ASSERT_LE(darkest[x], 40) << "column " << x;
    }
    // The readable labels black, the titles cyan.
    const wxBitmap graph = renderer.Draw(800, 300, Jeita(levels), kWhite);
    const Rect r = renderer.PixelRect;
    const wxFont& font = renderer.ScaleFont;
    const wxSize zero = GraphsTest::TextExtent("0", font);
    // Index 7 of 8 is the uppermost label: 0 dB is the top of the JEITA scale.
    EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, "0", font, Trend::EvenLabelTopLeft(r, 7, 8, zero, -10), kBlack, kWhite));
    EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, "GRAPH_DB_AXIS_LABEL", font,
                                        Trend::LeftTitleAnchor(r, GraphsTest::TextExtent("GRAPH_DB_AXIS_LABEL", font),
                                                               GraphsTest::TextExtent("-70", font).GetWidth()),
                                        kCyan, kWhite, 90));
}

// A width of 0 or a negative height must still give a valid bitmap, one pixel in the background
// colour.
TEST(FlickerTrend, AnEmptySizeGivesOnePixel)
{
    Chroma::TrendGraph renderer;
    const wxBitmap jeita = renderer.Draw(0, 250, Jeita({-20, -30}), kBlack);
    EXPECT_EQ(jeita.GetWidth(), 1);
    EXPECT_EQ(jeita.GetHeight(), 1);
    EXPECT_EQ(Pixels(jeita).At(0, 0), kBlack);
    const wxBitmap fma = renderer.Draw(800, -1, Fma({2.0}), kWhite);
    EXPECT_EQ(fma.GetWidth(), 1);
    EXPECT_EQ(Pixels(fma).At(0, 0), kWhite);
}

// As a user sees them: the series across the plot and the English axis
// title beside the scale labels.
TEST(FlickerTrendScreenshot, TrendsOnBlackAndWhite)
{
    // Has to live until the end of the test: the graphs in shots are drawn with its titles, and
    // the keys are translated again in the loop.
    const TestSupport::EnglishCatalog english;
    std::vector<double> levels, values, valid;
    // Point 5 is lifted to about -21 dB, and point 9 drops to about -88 dB, below the scale, so
    // the picture shows a peak and a level held at the bottom line.
    for (int i = 0; i < 12; ++i)
        levels.push_back(-48 + 9 * std::sin(i * 0.7) + (i == 5 ? 30 : 0) + (i == 9 ? -40 : 0));
    // Value 17 is infinite, and its place in valid is taken by 0. FmaTop needs the cleaned list,
    // while the graph gets the raw one.
    for (int i = 0; i < 25; ++i) {
        values.push_back(i == 17 ? kInf : 6.5 + 4 * std::sin(i * 0.45) + 0.15 * i);
        valid.push_back(std::isfinite(values.back()) ? values.back() : 0.0);
    }
    const std::vector<wxString> jeitaLabels = Trend::JeitaLabels();
    const std::vector<wxString> fmaLabels = Trend::FmaLabels(Trend::FmaTop(valid));
    const struct {
        Drawn drawn;
        const char* titleKey;
        // Refers to the label lists declared above, which therefore have to outlive shots.
        const std::vector<wxString>& labels;
        wxColour background;
        const char* name;
    } shots[] = {
        {DrawAndFindSeries(800, 250, Jeita(levels), 7, kBlack), "GRAPH_DB_AXIS_LABEL", jeitaLabels, kBlack,
         "graphs_flicker_trend_black"},
        {DrawAndFindSeries(800, 250, Fma(values), 4, kBlack), "GRAPH_FMA_AXIS_LABEL", fmaLabels, kBlack,
         "graphs_fma_trend_black"},
        {DrawAndFindSeries(800, 250, Fma(values), 4, kWhite), "GRAPH_FMA_AXIS_LABEL", fmaLabels, kWhite,
         "graphs_fma_trend_white"},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        const wxFont& font = s.drawn.scaleFont;
        const wxString title = wxGetTranslation(s.titleKey);
        // A key without a translation comes back unchanged; the test would then be looking for the
        // raw key, not the English title.
        EXPECT_NE(title, s.titleKey);
        int widest = 0;
        for (const wxString& label : s.labels)
            widest = std::max(widest, GraphsTest::TextExtent(label, font).GetWidth());
        EXPECT_TRUE(
            GraphsTest::TextDrawnAt(s.drawn.graph, title, font,
                                    Trend::LeftTitleAnchor(s.drawn.rect, GraphsTest::TextExtent(title, font), widest),
                                    kCyan, s.background, 90));
        EXPECT_GT(ColumnsWithSeries(s.drawn), (s.drawn.rect.getRight() - s.drawn.rect.getLeft()) * 9 / 10);
        GraphsTest::WriteScreenshot(s.drawn.graph, s.name);
    }
}

}  // namespace
