// Scale labels, the widest label, the legend, axis titles, the scale steps,
// range widening and the busy overlay. Label positions are recorded on a
// recording context over a Gridline bitmap and compared with the layout's
// rules applied to the labels' measured sizes.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GraphsTestSupport.h"
#include "RecordingDC.h"
#include "graphs/GraphFont.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "support/EnglishCatalog.h"

namespace {

using Chroma::Rect;
using Chroma::TrendGraph;
using GraphsTest::Pixels;
using GraphsTest::Recording;
using GraphsTest::RecordingDC;
namespace Trend = Chroma::TrendGeometry;

const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kCyan(0, 255, 255);

// A Gridline graph whose labels are drawn on a recording context.
class ScaleTest : public ::testing::Test {
protected:
    Chroma::TrendGraph renderer;

    // PixelRect is copied after Gridline has run, so m_rect belongs to the graph just made. Tests
    // call this before using m_rect or Record, and the background is kept so that the label calls
    // can pass the same colour.
    void MakeGraph(int width, int height, int layout, const wxColour& background = kBlack)
    {
        m_background = background;
        m_graph = renderer.Gridline(width, height, 0, 4, layout, background);
        m_rect = renderer.PixelRect;
    }
    // Runs draw on a recording context over the graph.
    template <class F>
    Recording Record(F draw)
    {
        Recording r;
        wxMemoryDC target(m_graph);
        {
            // The inner scope ends the recording context before the memory context gives up its
            // bitmap. The wrapper draws through the target, so its drawing must be finished while
            // the bitmap is still selected.
            RecordingDC dc(target, r);
            draw(dc);
        }
        // Releasing the bitmap lets a test read m_graph through Pixels after the call.
        target.SelectObject(wxNullBitmap);
        return r;
    }
    // Measures on a separate context, so expected positions do not depend on the state in which
    // the drawing under test left its own context.
    wxSize Extent(const wxString& text) { return GraphsTest::TextExtent(text, renderer.ScaleFont); }
    int FontHeight() { return renderer.ScaleFont->GetPixelSize().GetHeight(); }

    wxBitmap m_graph;
    Rect m_rect;
    wxColour m_background;
};

// The first label belongs to the bottom edge and the last to the top edge, with the others spread
// evenly between them.
TEST_F(ScaleTest, EvenlySpacedLabelsAreCentredOnTheirLevels)
{
    MakeGraph(900, 250, 0);
    ASSERT_EQ(m_rect.getTop(), 37);
    ASSERT_EQ(m_rect.getBottom(), 200);
    const std::vector<wxString> labels = Trend::JeitaLabels();
    ASSERT_EQ(labels.front(), "-70");
    ASSERT_EQ(labels.back(), "0");
    const Recording r = Record([&](wxDC& dc) {
        renderer.DrawScale(dc, labels, m_background, -10);
        // The readable colour as text colour and brush, the scale font.
        EXPECT_EQ(dc.GetTextForeground(), kWhite);
        EXPECT_EQ(dc.GetBrush().GetColour(), kWhite);
        EXPECT_EQ(Chroma::GraphFontSize(dc.GetFont()), 13);
    });
    // Seven equal steps divide the 163 pixels between 37 and 200, about 23.29 each. The levels
    // match rounding up from the top: 37 + 5 * 163 / 7 = 153.4 gives 154, and 37 + 3 * 163 / 7 =
    // 106.9 gives 107.
    const int centres[] = {200, 177, 154, 131, 107, 84, 61, 37};
    ASSERT_EQ(r.texts.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(labels[i]);
        const wxSize s = Extent(labels[i]);
        EXPECT_EQ(r.texts[i].text, labels[i]);
        // The recorded position is the text's top, so half the height, in whole pixels, is added
        // to get back to the level.
        EXPECT_EQ(r.texts[i].at.y + s.GetHeight() / 2, centres[i]);
        // Right end 10 pixels left of the plot.
        EXPECT_EQ(r.texts[i].at.x + s.GetWidth(), 170);
    }

    // A single label stands at the bottom edge; an empty list draws nothing.
    const Recording one = Record([&](wxDC& dc) { renderer.DrawScale(dc, {"5.0"}, m_background, -10); });
    // One label leaves no interval to divide, so this case guards the spacing calculation as well
    // as the position.
    ASSERT_EQ(one.texts.size(), 1u);
    EXPECT_EQ(one.texts[0].at.y + Extent("5.0").GetHeight() / 2, 200);
    EXPECT_TRUE(Record([&](wxDC& dc) { renderer.DrawScale(dc, {}, m_background, -10); }).texts.empty());
}

// Here the list runs from top to bottom, the reverse of the evenly spaced form, and the background
// is white so that the readable text colour turns black.
TEST_F(ScaleTest, ThreeLabelsAndAFourthAbove)
{
    MakeGraph(400, 150, 3, kWhite);
    const std::vector<wxString> labels = {"200.0000", "100.0000", "0.0000", "x10"};
    const Recording r = Record([&](wxDC& dc) {
        renderer.DrawScale(dc, labels, m_background);
        EXPECT_EQ(dc.GetTextForeground(), kBlack);
    });
    ASSERT_EQ(r.texts.size(), 4u);
    const int top = m_rect.getTop(), bottom = m_rect.getBottom(), height = m_rect.getHeight();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i]);
        const wxSize s = Extent(labels[i]);
        EXPECT_EQ(r.texts[i].at.x, m_rect.getLeft() - s.GetWidth() - 10);
        const int h = s.GetHeight();
        // The first label is centred on the top edge, the second on the plot's middle, and the
        // third is raised from the bottom by three sevenths of the font height. The fourth sits
        // directly on the first: with h = 16 the first starts at top - 8, and the fourth reaches
        // from top - 24 to top - 8.
        const int y[] = {top - h / 2, top + (height - h) / 2,
                         static_cast<int>(static_cast<float>(bottom) - 0.42857143f * FontHeight()), top - 3 * h / 2};
        EXPECT_EQ(r.texts[i].at.y, y[i]);
    }
    // Three labels: no fourth.
    EXPECT_EQ(Record([&](wxDC& dc) { renderer.DrawScale(dc, {"1", "2", "3"}, m_background); }).texts.size(), 3u);
}

// Both sides share the same three levels. The recording order is part of what is checked: entries
// 0 to 3 are the right labels and 4 to 7 the left ones.
TEST_F(ScaleTest, TwoSidedLabelsRightFirstAndTheFourthLeftNeverLeftOfTheEdge)
{
    MakeGraph(400, 150, 3);
    const int top = m_rect.getTop(), bottom = m_rect.getBottom(), height = m_rect.getHeight();
    // Every numeric label is raised by two thirds of the font height, whatever its own extent; a
    // font height of 15 would give 10 pixels.
    const float p = FontHeight() * 2.0f / 3.0f;
    // The casts truncate after the subtraction, and the middle level rounds half the plot height
    // up first. With a height of 101 the middle lies 51 below the top before p is taken off.
    const int levels[] = {static_cast<int>(top - p), static_cast<int>(top + std::ceil(height / 2.0f) - p),
                          static_cast<int>(bottom - p)};

    // A fourth left label wider than the room left of the plot starts at 0;
    // one that fits stands right-aligned like the others.
    for (const wxString& fourth : {wxString("x100000000000"), wxString("x10")}) {
        SCOPED_TRACE(fourth);
        const std::vector<wxString> left = {"0.40", "0.20", "0.00", fourth};
        const std::vector<wxString> right = {"7000.0", "3500.0", "0.0", "K"};
        const Recording r = Record([&](wxDC& dc) { renderer.DrawScale(dc, left, right, m_background); });
        ASSERT_EQ(r.texts.size(), 8u);
        for (std::size_t i = 0; i < 4; ++i) {
            const wxSize s = Extent(right[i]);
            EXPECT_EQ(r.texts[i].text, right[i]);
            // Right labels are left-aligned, so their widths do not enter into x; the left ones
            // below are right-aligned and need theirs.
            EXPECT_EQ(r.texts[i].at.x, m_rect.getRight() + 10);
            EXPECT_EQ(r.texts[i].at.y, i < 3 ? levels[i] : top - 3 * s.GetHeight() / 2);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const wxSize s = Extent(left[i]);
            const GraphsTest::RecordedText& t = r.texts[4 + i];
            EXPECT_EQ(t.text, left[i]);
            EXPECT_EQ(t.at.y, i < 3 ? levels[i] : top - 3 * s.GetHeight() / 2);
            // The usual position is the plot's left edge less the width less 10, so the label fits
            // exactly when that is not negative. With the edge at 60, a width of 50 gives 0 and
            // still fits, while 55 would give -5 and is moved to 0.
            const bool fits = m_rect.getLeft() - s.GetWidth() >= 10;
            // The limit at 0 is expected of the fourth label alone; the three numeric ones keep
            // the plain right-aligned position.
            EXPECT_EQ(t.at.x, i == 3 && !fits ? 0 : m_rect.getLeft() - s.GetWidth() - 10);
            if (i == 3) {
                // Checked apart from the exact position, so the rule in the test's name holds even
                // if the formula above is changed.
                EXPECT_GE(t.at.x, 0);
            }
        }
    }
}

TEST_F(ScaleTest, WidestLabelGrowsTheSizeOnly)
{
    MakeGraph(900, 250, 0);
    // The recording itself is discarded; the call is used for its context, on which the labels are
    // measured.
    Record([&](wxDC& dc) {
        wxSize size(0, 0);
        renderer.GetExtentsOfWidestString(dc, {"1", "100.0", "", "50"}, size);
        EXPECT_EQ(size, Extent("100.0"));
        EXPECT_EQ(Chroma::GraphFontSize(dc.GetFont()), 13);
        // Empty labels take no room; an empty list leaves the size.
        wxSize none(0, 0);
        // The size passed in is both the starting value and the result, so callers can carry one
        // size through several lists.
        renderer.GetExtentsOfWidestString(dc, {"", ""}, none);
        EXPECT_EQ(none, wxSize(0, 0));
        wxSize kept(3, 4);
        renderer.GetExtentsOfWidestString(dc, {}, kept);
        EXPECT_EQ(kept, wxSize(3, 4));
        // The width decides alone: 1000 is wider than the label, so the height stays 1 although
        // the label is taller.
        wxSize wide(1000, 1);
        renderer.GetExtentsOfWidestString(dc, {"100.0"}, wide);
        EXPECT_EQ(wide, wxSize(1000, 1));
    });
}

TEST_F(ScaleTest, LegendRightOfAColourGraph)
{
    MakeGraph(900, 250, 3);
    // Pins the layout that the fixed x positions 823, 848 and 867 below rely on.
    ASSERT_EQ(m_rect.getWidth(), 495);
    const std::vector<wxString> labels = {"Lv", "x", "y"};
    std::vector<wxPen> pens = {wxPen(kWhite, 4), wxPen(wxColour(255, 68, 230), 2), wxPen(wxColour(44, 248, 84), 2)};
    const Recording r = Record([&](wxDC& dc) {
        // Labels and pens are paired by index, so the last pen, the green one, is still selected
        // when the call returns.
        renderer.DrawLegend(dc, labels, pens, m_background);
        EXPECT_EQ(dc.GetPen().GetColour(), wxColour(44, 248, 84));
    });
    const int p = FontHeight();
    ASSERT_EQ(r.lines.size(), 3u);
    ASSERT_EQ(r.texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The line lies 0.6 of the font height below its text's top, and rows are one font height
        // apart. With p = 15 the lines fall at 24, 39 and 54 and the texts start at 15, 30 and 45.
        const int y = static_cast<int>(1.6 * p + i * p);
        EXPECT_EQ(r.lines[i].from, wxPoint(823, y));
        EXPECT_EQ(r.lines[i].to, wxPoint(848, y));
        EXPECT_EQ(r.texts[i].at, wxPoint(867, (i + 1) * p));
    }
    // Each line in its own pen.
    const Pixels px(m_graph);
    // Column 835 lies well inside the line from 823 to 848, clear of the ends and of the text, so
    // the pixel shows the pen's plain colour.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(GraphsTest::Near(px.At(835, static_cast<int>(1.6 * p + i * p)), pens[i].GetColour(), 10)) << i;

    EXPECT_TRUE(Record([&](wxDC& dc) { renderer.DrawLegend(dc, {}, pens, m_background); }).lines.empty());
}

TEST_F(ScaleTest, AxisTitlesStandOutsideTheWidestLabel)
{
    // A colour graph's layout leaves room for the right title.
    MakeGraph(900, 250, 3);
    const std::vector<wxString> left = Trend::JeitaLabels();
    const std::vector<wxString> right = {"0.020", "", "-0.020"};
    const wxString leftTitle = "GRAPH_DB_AXIS_LABEL", rightTitle = "GRAPH_DUV_AXIS_LABEL";
    const Recording r = Record([&](wxDC& dc) {
        renderer.DrawLeftAxisTitle(dc, leftTitle, left);
        EXPECT_EQ(dc.GetTextForeground(), kCyan);
        renderer.DrawRightAxisTitle(dc, rightTitle, right);
    });
    ASSERT_EQ(r.texts.size(), 2u);
    const wxSize lt = Extent(leftTitle), rt = Extent(rightTitle);
    // The widest label of each list decides how far out its title stands; the empty middle label
    // on the right adds nothing.
    const int wl = Extent("-70").GetWidth(), wr = Extent("-0.020").GetWidth();
    const int middle = m_rect.getTop() + m_rect.getHeight() / 2;
    // Text at 90 degrees runs upwards from its anchor, so starting half its length below the
    // middle centres it on the plot. Its height becomes its horizontal room: with the plot at 180,
    // a title 15 high and labels 20 wide, x is 180 - 35 - 20 = 125.
    const wxPoint leftAt(m_rect.getLeft() - (lt.GetHeight() + wl) - 20, middle + lt.GetWidth() / 2);
    // The half pixel is cut off after the sum: a right edge at 675 and labels 36 wide give 728.5,
    // so 728. The title's own height is not needed, as it extends to the right of its anchor.
    const wxPoint rightAt(static_cast<int>(m_rect.getRight() + wr + 17.5), middle + rt.GetWidth() / 2);
    EXPECT_EQ(r.texts[0].at, leftAt);
    EXPECT_DOUBLE_EQ(r.texts[0].angle, 90);
    EXPECT_EQ(r.texts[1].at, rightAt);
    EXPECT_DOUBLE_EQ(r.texts[1].angle, 90);

    // Drawn there, reading upwards, in cyan.
    MakeGraph(900, 250, 3);
    {
        wxMemoryDC dc(m_graph);
        renderer.DrawLeftAxisTitle(dc, leftTitle, left);
        renderer.DrawRightAxisTitle(dc, rightTitle, right);
        // TextDrawnAt converts the bitmap to an image, which needs it released from the context.
        dc.SelectObject(wxNullBitmap);
    }
    const wxFont& font = renderer.ScaleFont;
    EXPECT_TRUE(GraphsTest::TextDrawnAt(m_graph, leftTitle, font, leftAt, kCyan, kBlack, 90));
    EXPECT_TRUE(GraphsTest::TextDrawnAt(m_graph, rightTitle, font, rightAt, kCyan, kBlack, 90));
}

// In each decade the step is 1, 2 or 10 times a power of ten, changing at 4 and at 8: 399 gives
// 100, 400 gives 200 and 800 gives 1000. A value on a boundary takes the larger step. The double
// form stays within 0.001 and 10000, also for zero, negative and huge values.
TEST(TrendScaleSteps, MagnificationInBothForms)
{
    const struct {
        double value, step;
    } doubles[] = {
        {0.0039, 0.001}, {0.004, 0.002}, {0.0079, 0.002}, {0.008, 0.01}, {0.039, 0.01}, {0.04, 0.02},  {0.079, 0.02},
        {0.08, 0.1},     {0.399, 0.1},   {0.4, 0.2},      {0.8, 1},      {3.999, 1},    {4.0, 2},      {7.99, 2},
        {8, 10},         {39.9, 10},     {40, 20},        {80, 100},     {108.9, 100},  {400, 200},    {800, 1000},
        {4000, 2000},    {7999.0, 2000}, {8000.0, 10000}, {1e9, 10000},  {0.0, 0.001},  {-5.0, 0.001}, {-1e9, 0.001},
    };
    for (const auto& c : doubles)
        EXPECT_DOUBLE_EQ(TrendGraph::GetMagnification(c.value), c.step) << c.value;
    // The int members select the integer overload, whose smallest step is 1; zero and negative
    // values end there too.
    const struct {
        int value, step;
    } ints[] = {
        {3, 1},       {4, 2},        {7, 2},     {8, 10},    {39, 10},    {40, 20},     {79, 20},
        {80, 100},    {399, 100},    {400, 200}, {610, 200}, {800, 1000}, {3999, 1000}, {4000, 2000},
        {7999, 2000}, {8000, 10000}, {45, 20},   {0, 1},     {-5, 1},     {-600, 1},
    };
    for (const auto& c : ints)
        EXPECT_EQ(TrendGraph::GetMagnification(c.value), c.step) << c.value;
}

// The maximum and minimum passed in are the starting range and can move outwards only. An empty
// list, or values already inside, leave them as they were.
TEST(TrendScaleSteps, RangeWideningTakesInEveryValue)
{
    const struct {
        std::vector<double> values;
        double max0, min0, max, min;
    } cases[] = {
        {{3, -2, 7}, 0, 0, 7, -2},
        {{}, 1, -1, 1, -1},
        {{0.5, 0.25}, 1, -1, 1, -1},
        {{5}, -1e300, 1e300, 5, 5},
    };
    // The last case starts with the range inside out, at -1e300 and 1e300, so that a single value
    // of 5 sets both ends.
    for (const auto& c : cases) {
        std::vector<double> values = c.values;
        // Fresh copies of the starting range are needed for each case, as the function writes its
        // result through the pointers.
        double max = c.max0, min = c.min0;
        TrendGraph::AdjustMinMaxRange(values, &max, &min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(min, c.min);
    }
}

TEST(TrendPlaceholder, CentredBoxWithTheText)
{
    const TestSupport::EnglishCatalog english;
    const wxColour background(20, 40, 160);
    wxBitmap graph = GraphsTest::FilledBitmap(600, 300, background);
    const wxString text = "Updating";
    const wxBitmap shown = TrendGraph::Placeholder(graph, text);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetWidth(), 600);
    const Pixels px(shown);
    const wxColour grey(127, 127, 127);
    // The grey box of 152 x 52 from (209, 124), the black one of 150 x 50
    // from (210, 125): centred in the left 570 pixels.
    EXPECT_EQ(px.At(208, 124), background);
    // Probes just outside and just inside each corner fix the box to the pixel; a shift by one or
    // a wrong size fails at least one of them.
    EXPECT_EQ(px.At(209, 123), background);
    EXPECT_EQ(px.At(209, 124), grey);
    EXPECT_EQ(px.At(360, 175), grey);
    EXPECT_EQ(px.At(361, 175), background);
    EXPECT_EQ(px.At(360, 176), background);
    // Points along the left and top sides, away from the corners, show that the frame is
    // continuous there.
    EXPECT_EQ(px.At(209, 150), grey);
    EXPECT_EQ(px.At(300, 124), grey);
    EXPECT_EQ(px.At(210, 125), kBlack);
    EXPECT_EQ(px.At(359, 174), kBlack);
    EXPECT_EQ(px.At(215, 130), kBlack);
    // The text in white, centred in the same rectangle.
    const wxSize s = GraphsTest::TextExtent(text, Chroma::MakeGraphFont(12));
    // The offsets use whole-number division, as the boxes do, so an odd remainder moves the text
    // half a pixel to the left or up.
    const wxPoint at((570 - s.GetWidth()) / 2, (300 - s.GetHeight()) / 2);
    // The comparison background is black, not the graph's blue, because the text's box lies within
    // the black box and no pixel outside it is compared.
    EXPECT_TRUE(GraphsTest::TextDrawnAt(shown, text, Chroma::MakeGraphFont(12), at, kWhite, kBlack));
    // Drawn on the caller's graph itself.
    EXPECT_EQ(Pixels(graph).At(210, 125), kBlack);
    GraphsTest::WriteScreenshot(shown, "graphs_trend_placeholder");

    // Nothing to draw on: the same bitmap back.
    wxBitmap none;
    // IsSameAs compares the underlying shared data, not pixels, so this asks for the very bitmap
    // passed in and not a new one.
    const wxBitmap back = TrendGraph::Placeholder(none, text);
    EXPECT_FALSE(back.IsOk());
    EXPECT_TRUE(back.IsSameAs(none));
}

}  // namespace
