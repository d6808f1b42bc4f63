// The empty trend graph: plot rectangles, the scale font, the dotted grid
// and frame, the measurement numbers and the X title, on black, white and
// grey backgrounds, and the graphs of an empty size.
#include <iterator>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GraphsTestSupport.h"
#include "graphs/GraphFont.h"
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

// Grey is the hard background: its inverse, 255 - 128 = 127, is one step away from it, so lines in
// the inverse colour hardly show on it and need exact pixel checks.
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kCyan(0, 255, 255), kGrey(128, 128, 128);

// Takes the largest difference of the three channels, not their sum, so one differing channel is
// enough: cyan against white gives 255 from red alone. The limits used below (40 for a lit pixel,
// 60 for text) are in this 0 ... 255 unit.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

::testing::AssertionResult SameRect(const Rect& r, int left, int top, int right, int bottom)
{
    // Width and height are checked as plain differences of the edges. The pixels from left to
    // right, both included, are therefore one more than the width, which is why the loops below
    // over the whole plot run with <=.
    if (r.getLeft() == left && r.getTop() == top && r.getRight() == right && r.getBottom() == bottom &&
        r.getWidth() == right - left && r.getHeight() == bottom - top)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << r.getLeft() << ", " << r.getTop() << ", " << r.getRight()
                                         << ", " << r.getBottom() << ") size " << r.getWidth() << " x "
                                         << r.getHeight();
}

TEST(TrendPlotRect, EveryLayout)
{
    // The edges are fractions of the size with the rest cut off, not rounded. For 750 x 250 in
    // layout 0: 0.2 * 750 = 150, 0.15 * 250 = 37.5 gives 37, 0.85 * 750 = 637.5 gives 637, and 0.8
    // * 250 = 200. The other layouts move single edges, such as the right one to 0.75 in layout 3.
    // Layouts 7 and -1 stand for unknown values and expect the rectangle of layout 0.
    const struct {
        int width, height, layout;
        int left, top, right, bottom;
    } cases[] = {
        {750, 250, 0, 150, 37, 637, 200},  {750, 250, 1, 112, 37, 712, 200}, {750, 250, 2, 150, 25, 637, 212},
        {750, 250, 3, 150, 37, 562, 200},  {750, 250, 4, 120, 12, 712, 207}, {750, 250, 7, 150, 37, 637, 200},
        {750, 250, -1, 150, 37, 637, 200}, {900, 250, 0, 180, 37, 765, 200}, {900, 250, 3, 180, 37, 675, 200},
        {400, 150, 3, 80, 22, 300, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " layout " << c.layout);
        EXPECT_TRUE(
            SameRect(TrendGraph::GetGridlineRect(c.width, c.height, c.layout), c.left, c.top, c.right, c.bottom));
    }
}

TEST(TrendPlotRect, GridlineSetsTheStaticsAndTheScaleFont)
{
    Chroma::TrendGraph renderer;
    // The font size is 0.08 of the plot height, rounded and then held between 1 and 13. For 400 x
    // 150 the plot runs from 22 to 120, so 98 * 0.08 = 7.84 gives 8; for 2000 x 1000 it would be
    // 650 * 0.08 = 52 and stays at 13. At a height of 5 the plot is 4 pixels high and 0.32 is
    // lifted to 1.
    const struct {
        int width, height, layout;
        int plotHeight, fontSize;
    } cases[] = {
        {900, 250, 0, 163, 13},                            // 13.04
        {400, 150, 3, 98, 8},                              // 7.84 rounds up
        {800, 250, 1, 163, 13}, {2000, 1000, 1, 650, 13},  // at most 13
        {300, 100, 1, 65, 5},                              // 5.2
        {300, 5, 1, 4, 1},                                 // 0.32 would round to nothing
    };
    // One renderer serves all the cases in turn, so a rectangle or font left over from the case
    // before would show as a wrong value here.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " layout " << c.layout);
        const wxBitmap graph = renderer.Gridline(c.width, c.height, 3, 4, c.layout, kBlack);
        ASSERT_TRUE(graph.IsOk());
        EXPECT_EQ(graph.GetWidth(), c.width);
        EXPECT_EQ(graph.GetHeight(), c.height);
        EXPECT_EQ(graph.GetDepth(), 24);
        // The expected rectangle comes from GetGridlineRect, whose own values the test above pins
        // to literal numbers; the plot height below is a literal again, so the two checks don't
        // rest on each other alone.
        const Rect expected = TrendGraph::GetGridlineRect(c.width, c.height, c.layout);
        EXPECT_TRUE(SameRect(renderer.PixelRect, expected.getLeft(), expected.getTop(), expected.getRight(),
                             expected.getBottom()));
        EXPECT_EQ(renderer.PixelRect.getHeight(), c.plotHeight);
        const wxFont& font = renderer.ScaleFont;
        EXPECT_EQ(Chroma::GraphFontSize(font), c.fontSize);
        EXPECT_EQ(font.GetFaceName(), "Helvetica");
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_LIGHT);
        // The renderer's Sub has to report the same font size as the renderer itself after each
        // Gridline call.
        EXPECT_EQ(Chroma::GraphFontSize(renderer.Sub->getScaleFont()), c.fontSize);
    }
}

TEST(TrendPlotRect, AnEmptySizeGivesOnePixelOfBackground)
{
    Chroma::TrendGraph renderer;
    // Each side is tried at zero alone, then both negative and both zero, since one side without
    // pixels is enough to make the graph empty.
    const struct {
        int width, height;
    } cases[] = {{0, 250}, {900, 0}, {-5, -5}, {0, 0}};
    // The font size depends on the plot height only. A height of 0 gives a plot of 0 and the lower
    // limit 1, while a width of 0 keeps the 163 pixels between 37 and 200 and with them size 13.
    EXPECT_EQ(Trend::ScaleFontSize(TrendGraph::GetGridlineRect(900, 0, 1)), 1);
    EXPECT_EQ(Trend::ScaleFontSize(TrendGraph::GetGridlineRect(0, 250, 1)), 13);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // An arbitrary rectangle is put in first, so that the check after the call fails if
        // Gridline returns early for an empty size without setting PixelRect.
        renderer.PixelRect = Rect(1, 2, 3, 4);
        // The background is a colour that is neither black, white nor grey, so the single pixel
        // can only match if it was filled from the argument.
        const wxBitmap graph = renderer.Gridline(c.width, c.height, 5, 4, 1, wxColour(10, 200, 30));
        ASSERT_TRUE(graph.IsOk());
        EXPECT_EQ(graph.GetWidth(), 1);
        EXPECT_EQ(graph.GetHeight(), 1);
        EXPECT_EQ(Pixels(graph).At(0, 0), wxColour(10, 200, 30));
        // The statics still belong to this call.
        const Rect expected = TrendGraph::GetGridlineRect(c.width, c.height, 1);
        EXPECT_TRUE(SameRect(renderer.PixelRect, expected.getLeft(), expected.getTop(), expected.getRight(),
                             expected.getBottom()));
        EXPECT_EQ(Chroma::GraphFontSize(renderer.ScaleFont.get()), Trend::ScaleFontSize(expected));
    }
}

// Where the dotted grid and the solid frame of an empty graph stand.
class GridTest : public ::testing::Test {
protected:
    Chroma::TrendGraph renderer;

    // Share of the pixels of column x (or row y) between the frame's edges,
    // rows (columns) of the other direction's lines left out, that differ
    // from the background.
    static double ColumnCover(const Pixels& px, const Rect& r, int x, const std::set<int>& rows,
                              const wxColour& background)
    {
        // The caller must pass a plot with at least one row that is not in the skipped set,
        // because the share is divided by the number of rows looked at. The top and bottom edges
        // are left out by the loop bounds, as the solid frame there would count as lit in every
        // column.
        int lit = 0, all = 0;
        for (int y = r.getTop() + 1; y < r.getBottom(); ++y) {
            if (rows.count(y))
                continue;
            ++all;
            // A pixel counts as lit from a distance above 40, so partly blended dots still count.
            // A line only one step from its background, as on grey, would not be seen at all.
            lit += Distance(px.At(x, y), background) > 40 ? 1 : 0;
        }
        return static_cast<double>(lit) / all;
    }
    static double RowCover(const Pixels& px, const Rect& r, int y, const std::set<int>& columns,
                           const wxColour& background)
    {
        int lit = 0, all = 0;
        for (int x = r.getLeft() + 1; x < r.getRight(); ++x) {
            if (columns.count(x))
                continue;
            ++all;
            lit += Distance(px.At(x, y), background) > 40 ? 1 : 0;
        }
        return static_cast<double>(lit) / all;
    }

    // The columns of the vertical lines at k / divisions.
    static std::set<int> LineColumns(const Rect& r, int divisions)
    {
        // The set holds both frame edges too, k = 0 and k = divisions. With 4 divisions on a plot
        // from 180 to 765, k = 1 stands at 180 + 585 / 4 = 326.25, which is column 326. The
        // position comes from the same Map that places the texts.
        std::set<int> columns;
        for (int k = 0; k <= divisions; ++k)
            columns.insert(Geometry::Map(r, static_cast<double>(k) / divisions, 0).x);
        return columns;
    }
    static std::set<int> LineRows(const Rect& r, int divisions)
    {
        // The fraction runs upwards from the bottom edge, so k = 0 gives the bottom row and k =
        // divisions the top one.
        std::set<int> rows;
        for (int k = 0; k <= divisions; ++k)
            rows.insert(Geometry::Map(r, 0, static_cast<double>(k) / divisions).y);
        return rows;
    }

    // Lines stand exactly at the expected columns and rows: dotted inside,
    // solid on the frame.
    static void ExpectGrid(const wxBitmap& graph, const Rect& r, int xDivisions, int yDivisions,
                           const wxColour& background)
    {
        const Pixels px(graph);
        const std::set<int> columns = LineColumns(r, xDivisions), rows = LineRows(r, yDivisions);
        // A set drops duplicates, so the full count of divisions + 1 shows that no two lines fall
        // on the same pixel. Otherwise a missing line could hide behind its neighbour.
        EXPECT_EQ(columns.size(), static_cast<std::size_t>(xDivisions + 1));
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(yDivisions + 1));
        // Every column of the plot is classified, not just the expected ones, so an extra or
        // shifted line fails as well as a missing one. The rows of the horizontal lines are left
        // out of the share, since each of them crosses every column and would keep the empty ones
        // from reaching exactly 0.
        for (int x = r.getLeft(); x <= r.getRight(); ++x) {
            const double cover = ColumnCover(px, r, x, rows, background);
            if (x == r.getLeft() || x == r.getRight())
                EXPECT_DOUBLE_EQ(cover, 1.0) << "frame column " << x;
            else if (columns.count(x))
                EXPECT_TRUE(cover > 0.2 && cover < 0.8) << "dotted column " << x << " covers " << cover;
            else
                EXPECT_EQ(cover, 0.0) << "column " << x;
        }
        for (int y = r.getTop(); y <= r.getBottom(); ++y) {
            const double cover = RowCover(px, r, y, columns, background);
            if (y == r.getTop() || y == r.getBottom())
                EXPECT_DOUBLE_EQ(cover, 1.0) << "frame row " << y;
            else if (rows.count(y))
                EXPECT_TRUE(cover > 0.2 && cover < 0.8) << "dotted row " << y << " covers " << cover;
            else
                EXPECT_EQ(cover, 0.0) << "row " << y;
        }
    }

    // Every pixel below the frame in the text colour lies in the box of one
    // of the expected numbers, and each number is drawn there.
    void ExpectNumbers(const wxBitmap& graph, const Rect& r, const std::vector<Trend::NumberLabel>& numbers,
                       const wxColour& textColour, const wxColour& background)
    {
        // The font is read from the renderer, so the graph passed in must be the last one that
        // this renderer drew; a later Gridline call of another size would measure the texts in the
        // wrong font.
        const wxFont& font = renderer.ScaleFont;
        std::vector<wxRect> boxes;
        for (const Trend::NumberLabel& n : numbers) {
            const wxString text = wxString::Format("%d", n.number);
            const wxSize size = GraphsTest::TextExtent(text, font);
            // The height -0.02 puts the top of the text 2 % of the plot height below the frame,
            // and the measured width centres it on its division. The same point and size then form
            // the box in which pixels of the text colour are allowed.
            const wxPoint at = Geometry::CentredTextTopLeft(r, n.x, -0.02, size.GetWidth());
            EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, text, font, at, textColour, background));
            boxes.emplace_back(at, size);
        }
        const Pixels px(graph);
        int stray = 0;
        // The scan starts one row below the frame, because the frame can have the colour of the
        // numbers. The title lies in the scanned area but is cyan, which is 255 away from both
        // black and white, so it is not counted. With an empty list of numbers, every pixel near
        // the text colour is a stray one.
        for (int y = r.getBottom() + 1; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) {
                if (Distance(px.At(x, y), textColour) > 60)
                    continue;
                bool inBox = false;
                for (const wxRect& b : boxes)
                    inBox = inBox || b.Contains(x, y);
                stray += inBox ? 0 : 1;
            }
        EXPECT_EQ(stray, 0) << "pixels in the numbers' colour outside their boxes";
    }

    void ExpectTitle(const wxBitmap& graph, const Rect& r, const wxColour& background)
    {
        const wxFont& font = renderer.ScaleFont;
        const wxString title = "GRAPH_NUMBER_AXIS_LABEL";  // no catalog in the tests
        const wxSize size = GraphsTest::TextExtent(title, font);
        // For the 163 pixels of a 250 pixel high graph, a tenth is 16.3, so the title's top row is
        // 200 + 16 = 216. The title is cyan on every background, unlike the numbers.
        const wxPoint at = Geometry::CentredTextTopLeft(r, 0.5, -0.1, size.GetWidth());
        // A tenth of the plot height below it.
        EXPECT_EQ(at.y, r.getBottom() + Geometry::RoundToPixel(0.1 * r.getHeight()));
        EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, title, font, at, kCyan, background));
    }
};

TEST_F(GridTest, EmptyGraphOnBlack)
{
    // With no results there is nothing to divide the axis by, and it falls back to four divisions.
    const wxBitmap graph = renderer.Gridline(900, 250, 0, 5, 0, kBlack);
    const Rect r = renderer.PixelRect;
    ASSERT_TRUE(SameRect(r, 180, 37, 765, 200));
    EXPECT_EQ(Chroma::GraphFontSize(renderer.ScaleFont.get()), 13);
    // Four divisions across, five down: five and six dotted lines.
    ExpectGrid(graph, r, 4, 5, kBlack);
    ExpectNumbers(graph, r, {}, kWhite, kBlack);
    ExpectTitle(graph, r, kBlack);

    // Grid and frame in the inverse of the background.
    const Pixels px(graph);
    EXPECT_EQ(px.At(r.getLeft(), 100), kWhite);
    EXPECT_EQ(px.At(500, r.getBottom()), kWhite);
    // The middle column is a dotted line because four divisions put one at 0.5. Its brightest
    // pixel has to come close to white, so the dots are not just a faint grey, and the loop after
    // it rules out coloured edges from smoothing.
    int brightest = 0;
    for (int y = r.getTop() + 1; y < r.getBottom(); ++y)
        brightest = std::max(brightest, static_cast<int>(px.At(Geometry::Map(r, 0.5, 0).x, y).Red()));
    EXPECT_GE(brightest, 200);
    for (int y = r.getTop() + 1; y < r.getBottom(); ++y) {
        const wxColour c = px.At(Geometry::Map(r, 0.5, 0).x, y);
        ASSERT_TRUE(c.Red() == c.Green() && c.Green() == c.Blue()) << "grid pixel " << y << " is not grey";
    }
}

TEST_F(GridTest, NumbersAndDivisionsFollowTheCount)
{
    // Up to 10 results every number is written, and a single result still gets a second number at
    // the right edge. From 11 on only the first and last are written, while the divisions still
    // follow the count: 11 gives 10 and 19 gives 18. At 20 the axis returns to four divisions.
    const struct {
        int count, divisions;
        std::vector<int> numbers;  // left to right
    } cases[] = {
        {1, 1, {1, 2}},    {2, 1, {1, 2}},    {5, 4, {1, 2, 3, 4, 5}}, {10, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {11, 10, {1, 11}}, {19, 18, {1, 19}}, {20, 4, {1, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        EXPECT_EQ(Trend::XDivisions(c.count), c.divisions);
        const std::vector<Trend::NumberLabel> numbers = Trend::MeasurementNumbers(c.count);
        // The labels are sorted by position before the comparison, so the test does not depend on
        // the order in which MeasurementNumbers returns them.
        std::vector<std::pair<double, int>> sorted;
        for (const auto& n : numbers)
            sorted.emplace_back(n.x, n.number);
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted.size(), c.numbers.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            EXPECT_EQ(sorted[i].second, c.numbers[i]);
            // The first at the left edge, the last at the right, the rest
            // one division apart.
            const double x = i + 1 == sorted.size() ? 1.0 : static_cast<double>(c.numbers[i] - 1) / c.divisions;
            EXPECT_DOUBLE_EQ(sorted[i].first, x);
        }

        const wxBitmap graph = renderer.Gridline(900, 250, c.count, 5, 0, kBlack);
        const Rect r = renderer.PixelRect;
        ExpectGrid(graph, r, c.divisions, 5, kBlack);
        ExpectNumbers(graph, r, numbers, kWhite, kBlack);
    }
    // Zero and negative counts give an empty list of numbers, and the divisions for zero are those
    // of the empty graph.
    EXPECT_EQ(Trend::XDivisions(0), 4);
    EXPECT_TRUE(Trend::MeasurementNumbers(0).empty());
    EXPECT_TRUE(Trend::MeasurementNumbers(-3).empty());
}

TEST_F(GridTest, ColoursOnWhiteAndOnGrey)
{
    {
        const wxBitmap graph = renderer.Gridline(900, 250, 5, 5, 0, kWhite);
        const Rect r = renderer.PixelRect;
        ExpectGrid(graph, r, 4, 5, kWhite);
        ExpectNumbers(graph, r, Trend::MeasurementNumbers(5), kBlack, kWhite);
        ExpectTitle(graph, r, kWhite);
        const Pixels px(graph);
        EXPECT_EQ(px.At(r.getLeft(), 100), kBlack);
        EXPECT_EQ(px.At(r.getRight(), 100), kBlack);
        EXPECT_EQ(px.At(500, r.getTop()), kBlack);
        EXPECT_EQ(px.At(5, 5), kWhite);
    }
    {
        // Black numbers; grid and frame one step darker than the background.
        const wxBitmap graph = renderer.Gridline(900, 250, 5, 5, 0, kGrey);
        const Rect r = renderer.PixelRect;
        ExpectNumbers(graph, r, Trend::MeasurementNumbers(5), kBlack, kGrey);
        const Pixels px(graph);
        EXPECT_EQ(px.At(r.getLeft(), 100), wxColour(127, 127, 127));
        EXPECT_EQ(px.At(500, r.getBottom()), wxColour(127, 127, 127));
        EXPECT_EQ(px.At(r.getLeft() + 3, 100), kGrey);
        EXPECT_EQ(px.At(5, 5), kGrey);
    }
}

// Gridline keeps the grids it drew for the next graphs: each graph of a
// sequence that changes one argument at a time, comes back to earlier ones
// and passes more of them than are kept is the graph that a first drawing
// of its arguments gives.
struct GridCall {
    int width, height, count, yDivisions, layout;
    wxColour background;
};

wxBitmap DrawGridline(Chroma::TrendGraph& renderer, const GridCall& c)
{
    return renderer.Gridline(c.width, c.height, c.count, c.yDivisions, c.layout, c.background);
}

TEST(TrendGridKept, EachGraphIsTheOneOfItsOwnArguments)
{
    Chroma::TrendGraph renderer;
    // Calls 0 and 1 come back later as calls 7 and 12, after others have been drawn in between,
    // which catches a grid that was replaced but is still found under its old arguments.
    const GridCall calls[] = {
        {900, 250, 5, 5, 0, kBlack},  {900, 250, 6, 5, 0, kBlack},  // one more division
        {900, 250, 6, 7, 0, kBlack},  {900, 250, 6, 7, 1, kBlack},  {900, 250, 6, 7, 1, kWhite},
        {901, 250, 6, 7, 1, kWhite},  {901, 251, 6, 7, 1, kWhite},  {900, 250, 5, 5, 0, kBlack},
        {900, 250, 30, 5, 0, kBlack}, {900, 250, 40, 5, 0, kBlack},  // both four divisions
        {900, 250, 6, 7, 1, kGrey},   {900, 250, 20, 5, 0, kBlack}, {900, 250, 6, 5, 0, kBlack},
    };
    auto draw = [&](const GridCall& c) { return DrawGridline(renderer, c); };
    std::vector<wxBitmap> first;
    for (const auto& c : calls) {
        // Forgetting before each call makes every reference a first drawing, free of any grid kept
        // from the call before.
        renderer.ForgetGrids();
        first.push_back(draw(c));
    }
    // From here on nothing is forgotten, so the second pass runs through kept grids. The
    // comparison allows no difference at all, not even in smoothed pixels.
    renderer.ForgetGrids();
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        const auto& c = calls[i];
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.count << " results, "
                                        << c.yDivisions << " rows, layout " << c.layout << ", "
                                        << c.background.GetAsString());
        EXPECT_TRUE(GraphsTest::DifferingPixels(draw(c), first[i], wxRect(0, 0, c.width, c.height), 0).empty());
    }
}

// A view repainted without new results asks for the same empty graph again
// and again: what the caller drew on the one it was given (the curve, over
// the plot and the texts) is not on the next, and a changed argument still
// gives its own graph.
TEST(TrendGridKept, DrawingOnAGraphLeavesTheNextOneEmpty)
{
    Chroma::TrendGraph renderer;
    // The runs of equal calls matter: a kept graph can only be handed out again when the arguments
    // repeat. Each run is followed by a change of one or more arguments, after which the new graph
    // must not show the old one.
    const GridCall calls[] = {
        {900, 250, 5, 5, 0, kBlack},  {900, 250, 5, 5, 0, kBlack},  {900, 250, 5, 5, 0, kBlack},
        {900, 250, 5, 5, 0, kBlack},  {900, 250, 6, 5, 0, kBlack},  {900, 250, 6, 5, 0, kBlack},
        {900, 250, 6, 5, 0, kBlack},  {900, 250, 6, 5, 0, kWhite},  {900, 250, 6, 5, 2, kWhite},
        {900, 250, 6, 5, 2, kWhite},  {900, 250, 6, 5, 2, kWhite},  {900, 250, 6, 7, 2, kWhite},
        {900, 250, 40, 5, 0, kBlack}, {900, 250, 41, 5, 0, kBlack}, {900, 250, 41, 5, 0, kBlack},
        {900, 250, 41, 5, 0, kBlack}, {901, 250, 41, 5, 0, kBlack}, {901, 250, 41, 5, 0, kBlack},
    };
    std::vector<wxBitmap> first;
    for (const auto& c : calls) {
        // A new renderer for each call has nothing kept, so these references can't be affected by
        // what is drawn on the graphs below.
        Chroma::TrendGraph fresh;
        first.push_back(DrawGridline(fresh, c));
    }
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        const auto& c = calls[i];
        SCOPED_TRACE(testing::Message() << "call " << i << ": " << c.width << " x " << c.height << ", " << c.count
                                        << " results, " << c.yDivisions << " rows, layout " << c.layout << ", "
                                        << c.background.GetAsString());
        wxBitmap graph = DrawGridline(renderer, c);
        EXPECT_TRUE(GraphsTest::DifferingPixels(graph, first[i], wxRect(0, 0, c.width, c.height), 0).empty());
        // The rectangle covers the whole bitmap in colours that the graph does not use, so any
        // pixel carried over to the next call differs from its reference. The bitmap is released
        // from the device context at the end of each round.
        wxMemoryDC dc(graph);
        dc.SetPen(wxPen(wxColour(250, 20, 30), 3));
        dc.SetBrush(wxBrush(wxColour(20, 250, 30)));
        dc.DrawRectangle(0, 0, c.width, c.height);
        dc.SelectObject(wxNullBitmap);
    }
}

// As a user sees them: the English axis title under the frame, and the
// numbers of the measurements in the text colour of the background.
TEST(TrendScreenshot, EmptyGraphs)
{
    Chroma::TrendGraph renderer;
    // The catalog has to be loaded before the title is looked up, since a lookup without a
    // translation gives the key back. The assertion below stops the test in that case, as the
    // screenshots would show the key.
    const TestSupport::EnglishCatalog english;
    const wxString title = wxGetTranslation("GRAPH_NUMBER_AXIS_LABEL");
    ASSERT_NE(title, "GRAPH_NUMBER_AXIS_LABEL");
    const struct {
        int width, count, divisions, decimals;
        wxColour background, text;
        const char* name;
    } shots[] = {
        {900, 0, 5, 0, kBlack, kWhite, "graphs_trend_empty_black"},
        {800, 10, 4, 1, kWhite, kBlack, "graphs_trend_ten_white"},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        // The field decimals goes in the place of the layout argument, so the black graph is drawn
        // in layout 0 and the white one in layout 1.
        const wxBitmap graph = renderer.Gridline(s.width, 250, s.count, s.divisions, s.decimals, s.background);
        const auto r = renderer.PixelRect;
        const wxFont& font = renderer.ScaleFont;
        const wxSize size = GraphsTest::TextExtent(title, font);
        EXPECT_TRUE(GraphsTest::TextDrawnAt(
            graph, title, font, Geometry::CentredTextTopLeft(r, 0.5, -0.1, size.GetWidth()), kCyan, s.background));
        // For the graph without results the list is empty and only the title is checked; for 10
        // results all ten numbers are.
        for (const Trend::NumberLabel& n : Trend::MeasurementNumbers(s.count)) {
            const wxString text = wxString::Format("%d", n.number);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(
                graph, text, font,
                Geometry::CentredTextTopLeft(r, n.x, -0.02, GraphsTest::TextExtent(text, font).GetWidth()), s.text,
                s.background));
        }
        GraphsTest::WriteScreenshot(graph, s.name);
    }
}

}  // namespace
