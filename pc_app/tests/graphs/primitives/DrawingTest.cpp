// Spectrum bars, labels, marker circles, selection and range rectangles, and
// a screenshot of all of them on one plot.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "GraphsTestSupport.h"
#include "RecordingDC.h"
#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "graphs/PaintSub.h"
#include "support/EnglishCatalog.h"

namespace {

using Chroma::RealRect;
using Chroma::Rect;
using GraphsTest::Near;
using GraphsTest::Pixels;
using GraphsTest::Recording;
using GraphsTest::RecordingDC;

// Draws graph primitives into small memory bitmaps and checks them in two ways. A RecordingDC
// wrapped around a memory context logs the lines and texts it is given, so exact whole-pixel
// positions can be compared, while Pixels reads colours back from the bitmap and allows for
// antialiased edges. Positions go in as fractions of the plot, with y 0 at the bottom edge, and
// the expected numbers are worked out from the plot's pixel corners. Where a test reads a bitmap
// back, the context that drew on it has released it first.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Made on use: a font sized in pixels needs the display.
wxFont LabelFont() { return Chroma::MakeGraphFont(12); }

// Neighbouring bars from one start pixel keep the longest each way; a bar
// of no length stays only alone; other starts and slanting bars stay.
TEST(SpectrumBar, MergingKeepsTheLongestBarOfEachStart)
{
    using Line = Chroma::GraphGeometry::PixelLine;
    // Two start points in columns two pixels apart. Pixel y grows downwards, so from y 100 a bar
    // to 40 is 60 long and beats those to 60 and 70, while one to 120 runs the other way and is
    // kept beside it.
    const wxPoint a(10, 100), b(12, 100);
    const struct {
        const char* what;
        std::vector<Line> bars, kept;
    } cases[] = {
        {"none", {}, {}},
        {"upwards", {{a, {10, 60}}, {a, {10, 40}}, {a, {10, 70}}}, {{a, {10, 40}}}},
        {"up and down",
         {{a, {10, 60}}, {a, {10, 120}}, {a, {10, 110}}, {a, {10, 50}}},
         {{a, {10, 50}}, {a, {10, 120}}}},
        {"a dot beside a bar", {{a, a}, {a, {10, 90}}}, {{a, {10, 90}}}},
        {"dots alone", {{a, a}, {a, a}}, {{a, a}}},
        {"two columns", {{a, {10, 60}}, {b, {12, 80}}, {b, {12, 30}}}, {{a, {10, 60}}, {b, {12, 30}}}},
        // Only neighbours merge: a column met again stays a bar of its own.
        {"a column again",
         {{a, {10, 60}}, {b, {12, 80}}, {a, {10, 50}}},
         {{a, {10, 60}}, {b, {12, 80}}, {a, {10, 50}}}},
        {"slanting", {{a, {20, 60}}, {a, {10, 60}}}, {{a, {20, 60}}, {a, {10, 60}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Line> kept = Chroma::GraphGeometry::MergeBars(c.bars);
        // The assertion leaves the test when the counts differ, so the loop below never indexes
        // past the end of the expected bars.
        ASSERT_EQ(kept.size(), c.kept.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].from, c.kept[i].from) << i;
            EXPECT_EQ(kept[i].to, c.kept[i].to) << i;
        }
    }
}

TEST(SpectrumBar, EvenColumnsClearOfTheFrame)
{
    // The plot is 101 pixels each way, so a half lands between pixels and rounds up: 10 + 0.5 x
    // 101 = 60.5 gives 61, and 121 - 0.5 x 101 = 70.5 gives 71. With drawn false, from and to are
    // not looked at.
    const struct {
        Rect rect;
        double x1, y1, x2, y2;
        bool drawn;
        wxPoint from, to;
    } cases[] = {
        // x = 61 becomes 60; the bottom and top rows of the frame stay free.
        {Rect(10, 20, 111, 121), 0.5, 0.0, 0.5, 1.0, true, {60, 120}, {60, 21}},
        {Rect(10, 20, 111, 121), 0.5, 0.2, 0.5, 0.8, true, {60, 101}, {60, 40}},
        {Rect(10, 20, 111, 121), 0.2, 0.0, 0.9, 1.0, true, {30, 120}, {100, 21}},
        // Left of the plot both ends go to the left edge, right of it to the right.
        {Rect(10, 20, 111, 121), -0.1, 0.0, -0.1, 0.5, true, {10, 120}, {10, 71}},
        {Rect(10, 20, 111, 121), 0.5, 0.0, 1.1, 0.5, true, {111, 120}, {111, 71}},
        // Towards zero: -3 becomes -2.
        {Rect(-20, 20, 81, 121), 17.0 / 101, 0.0, 17.0 / 101, 1.0, true, {-2, 120}, {-2, 21}},
        {Rect(10, 20, 111, 121), 0.5, 0.5, 0.5, 0.5, false, {}, {}},
        {Rect(10, 20, 111, 121), 0.5, 0.0, 0.5, kNaN, false, {}, {}},
    };
    Chroma::PaintSub sub;
    const wxPen pen(wxColour(0, 255, 0), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")");
        wxBitmap bitmap = GraphsTest::BlackBitmap(140, 140);
        wxMemoryDC target(bitmap);
        Recording r;
        {
            RecordingDC dc(target, r);
            // The case is const; the copy hands over a rectangle of its own and keeps the table as
            // written.
            Rect rect = c.rect;
            sub.LineTo_Spectrum(dc, pen, rect, c.x1, c.y1, c.x2, c.y2);
        }
        // A bar of no length and a bar with a NaN end must not reach the context at all.
        if (!c.drawn) {
            EXPECT_TRUE(r.lines.empty());
            continue;
        }
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].from, c.from);
        EXPECT_EQ(r.lines[0].to, c.to);
    }

    // The pixels of the first bar, drawn as the renderers draw it.
    wxBitmap bitmap = GraphsTest::BlackBitmap(140, 140);
    {
        // The context lives in its own block, because the bitmap has to be released from it before
        // Pixels reads the result.
        wxMemoryDC dc(bitmap);
        Rect rect(10, 20, 111, 121);
        sub.LineTo_Spectrum(dc, pen, rect, 0.5, 0.0, 0.5, 1.0);
    }
    const Pixels px(bitmap);
    // Only the rows between the two ends must have the full pen colour. The end rows 21 and 120
    // need only be lit, and rows 20 and 121 are left unchecked, which gives the line ends a pixel
    // of play.
    for (int y = 22; y <= 119; ++y)
        ASSERT_TRUE(Near(px.At(60, y), wxColour(0, 255, 0), 10)) << "row " << y;
    EXPECT_TRUE(px.Lit(60, 21));
    EXPECT_TRUE(px.Lit(60, 120));
    EXPECT_FALSE(px.Lit(60, 19));
    EXPECT_FALSE(px.Lit(60, 122));
    // Both neighbouring columns stay dark: a pen one pixel wide must fill column 60 alone and not
    // be smeared over two columns.
    EXPECT_FALSE(px.Lit(59, 70));
    EXPECT_FALSE(px.Lit(61, 70));
}

// Labels on a plot of 160 x 200 pixels whose left edge is at x = 120.
class LabelTest : public ::testing::Test {
protected:
    wxBitmap m_bitmap = GraphsTest::BlackBitmap(300, 300);
    // Left, top, right and bottom in pixels. The 120 columns to the left leave room for
    // right-aligned axis labels, the 60 rows below for text under the plot.
    Rect m_rect{120, 40, 280, 240};
    Chroma::PaintSub m_sub;
};

TEST_F(LabelTest, AxisLabelsStandRightAlignedAndTheZeroLabelHigher)
{
    // In pixels, unlike y, and negative to move the label away from the plot. The half tells
    // truncation from rounding: for a text 20 wide, 120 - 5.5 - 20 = 94.5 must become 94.
    const double xOffset = -5.5;
    for (double y : {0.0, 0.5, 1.0, 0.25}) {
        SCOPED_TRACE(testing::Message() << "y " << y);
        const wxString text = "0.50";
        m_bitmap = GraphsTest::BlackBitmap(300, 300);
        wxSize extent;
        wxPoint at;
        {
            // The label is drawn twice at the same place, here on a plain context, which also
            // measures the text, and below through the recording one, which gives the position.
            wxMemoryDC dc(m_bitmap);
            dc.SetFont(LabelFont());
            extent = dc.GetTextExtent(text);
            m_sub.DrawString_V(dc, text, m_rect, xOffset, y, wxColour(255, 255, 255));
            EXPECT_EQ(dc.GetTextForeground(), wxColour(255, 255, 255));
        }
        // With a text 15 high, y 0 gives row 240 and a top at 240 - 11 = 229, while y 0.25 gives
        // row 190 and a top at 190 - 7 = 183.
        const int py = Chroma::GraphGeometry::RoundToPixel(240 - 200 * y);
        at.x = static_cast<int>(std::trunc(120 + xOffset - extent.GetWidth()));
        // At 0 three quarters of the height above the axis, else centred.
        at.y = y == 0.0 ? py - static_cast<int>(std::lround(0.75 * extent.GetHeight())) : py - extent.GetHeight() / 2;

        wxMemoryDC target(m_bitmap);
        Recording r;
        {
            RecordingDC dc(target, r);
            dc.SetFont(LabelFont());
            m_sub.DrawString_V(dc, text, m_rect, xOffset, y, wxColour(255, 255, 255));
        }
        // This context is still alive when Pixels reads the bitmap, so the bitmap is taken out of
        // it by hand.
        target.SelectObject(wxNullBitmap);
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_EQ(r.texts[0].at, at);

        // The glyphs stand inside the measured box: right of them the gap to
        // the plot's left edge.
        const wxRect lit = Pixels(m_bitmap).LitBounds();
        ASSERT_FALSE(lit.IsEmpty());
        EXPECT_GE(lit.GetLeft(), at.x - 1);
        EXPECT_LE(lit.GetRight(), at.x + extent.GetWidth());
        // At least the four columns 116 to 119 stay dark between the glyphs and the plot.
        EXPECT_LT(lit.GetRight(), 120 - 4);
        EXPECT_GE(lit.GetTop(), at.y - 1);
        EXPECT_LE(lit.GetBottom(), at.y + extent.GetHeight());
    }
}

TEST_F(LabelTest, TheDefaultColourIsTheFontColourBrush)
{
    // The colour is set on the PaintSub and not on the context; the three calls below pass none
    // and must each leave the context with this one.
    m_sub.setFontColor(wxBrush(wxColour(1, 2, 3)));
    wxMemoryDC target(m_bitmap);
    Recording r;
    // The recording is declared before the context that writes into it, so it is destroyed after
    // it.
    RecordingDC dc(target, r);
    dc.SetFont(LabelFont());
    m_sub.DrawString_V(dc, "7", m_rect, -10, 0.5);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(1, 2, 3));
    m_sub.DrawString_H(dc, "8", m_rect, 0.5, 0.5, LabelFont());
    EXPECT_EQ(dc.GetTextForeground(), wxColour(1, 2, 3));
    m_sub.DrawString_Rotated(dc, "9", m_rect, 0.5, 0.5, 90);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(1, 2, 3));
    // Plain and rotated text end up in the same list, one entry a call.
    EXPECT_EQ(r.texts.size(), 3u);
}

TEST_F(LabelTest, CentredTextHangsFromItsPointAndRotatedTextStartsThere)
{
    const wxFont big = Chroma::MakeGraphFont(16);
    wxMemoryDC target(m_bitmap);
    Recording r;
    {
        RecordingDC dc(target, r);
        m_sub.DrawString_H(dc, "GRAPH_NUMBER_AXIS_LABEL", m_rect, 0.5, -0.1, wxColour(0, 255, 255), big);
        // The font handed in stays selected after the call, so the text width measured below is
        // the width in that same font.
        EXPECT_EQ(Chroma::GraphFontSize(dc.GetFont()), 16);
        EXPECT_EQ(dc.GetTextForeground(), wxColour(0, 255, 255));
        const int w = dc.GetTextExtent("GRAPH_NUMBER_AXIS_LABEL").GetWidth();
        ASSERT_EQ(r.texts.size(), 1u);
        // (200, 260): width 160 x 0.5 from 120, 240 + 200 x 0.1.
        EXPECT_EQ(r.texts[0].at, wxPoint(200 - w / 2, 260));

        const wxFont scale = Chroma::MakeGraphFont(9);
        // DrawString_Rotated is given no font here; it must take the scale font, which replaces
        // the 16 pixel font left on the context.
        m_sub.setScaleFont(scale);
        m_sub.DrawString_Rotated(dc, "Lv", m_rect, -0.25, 0.5, 90, wxColour(0, 255, 255));
        EXPECT_EQ(Chroma::GraphFontSize(dc.GetFont()), 9);
        ASSERT_EQ(r.texts.size(), 2u);
        // (80, 140) is 120 - 0.25 x 160 and 240 - 0.5 x 200. Unlike the centred text, it is not
        // moved by half its width.
        EXPECT_EQ(r.texts[1].at, wxPoint(80, 140));
        EXPECT_DOUBLE_EQ(r.texts[1].angle, 90);
    }
}

// A bitmap width in pixels and the marker radius expected for it.
struct CircleCase {
    int width;
    int radius;
};

TEST(MarkerCircles, RadiusFollowsTheBitmapWidth)
{
    // The values fit one pixel of radius for each full 100 of width, up to 8: 799 gives 7, 899
    // gives 8, and 1920 stays at 8.
    const CircleCase cases[] = {{950, 8}, {350, 3}, {1920, 8}, {899, 8}, {799, 7}, {150, 1}};
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        EXPECT_EQ(Chroma::GraphGeometry::CircleRadius(c.width), c.radius);
        // The other widths check the radius only; a large and a small circle are enough to draw.
        if (c.width != 950 && c.width != 350)
            continue;
        // Two values: one circle on each side of the plot.
        wxBitmap bitmap = GraphsTest::BlackBitmap(c.width, 200);
        // A margin of a tenth of the width on each side leaves room for the outer half of the
        // circles, which are centred on the plot's edges.
        Rect rect(c.width / 10, 20, c.width - c.width / 10, 180);
        Chroma::PaintSub sub;
        sub.DrawCircle(bitmap, rect, {0.25, 0.75}, wxPen(wxColour(255, 0, 0), 1), wxBrush(wxColour(255, 0, 0)));
        const Pixels px(bitmap);
        const int r = c.radius;
        // The values 0.25 and 0.75 lie at 180 - 0.25 x 160 = 140 and 180 - 0.75 x 160 = 60, the
        // first on the left edge and the last on the right. The probes are lit just inside the
        // radius and dark two pixels beyond it; the pixels between them may be shaded either way.
        for (const wxPoint centre : {wxPoint(rect.getLeft(), 140), wxPoint(rect.getRight(), 60)}) {
            EXPECT_TRUE(Near(px.At(centre.x, centre.y), wxColour(255, 0, 0), 20));
            EXPECT_TRUE(px.Lit(centre.x - r + 1, centre.y));
            EXPECT_TRUE(px.Lit(centre.x + r - 2, centre.y));
            EXPECT_TRUE(px.Lit(centre.x, centre.y - r + 1));
            EXPECT_FALSE(px.Lit(centre.x - r - 2, centre.y));
            EXPECT_FALSE(px.Lit(centre.x + r + 2, centre.y));
            EXPECT_FALSE(px.Lit(centre.x, centre.y + r + 2));
        }
        EXPECT_EQ(px.LitInColumns(rect.getLeft() + r + 2, rect.getRight() - r - 2), 0);
    }
}

TEST(MarkerCircles, OneValueStandsAtTheLeftEdgeAndValuesAreNotClipped)
{
    const int w = 400;  // radius 4
    Chroma::PaintSub sub;
    Rect rect(40, 20, 360, 180);
    const wxPen pen(wxColour(255, 255, 255), 1);
    const wxBrush brush(wxColour(255, 255, 255));

    wxBitmap one = GraphsTest::BlackBitmap(w, 200);
    sub.DrawCircle(one, rect, {0.5}, pen, brush);
    const wxRect lit = Pixels(one).LitBounds();
    ASSERT_FALSE(lit.IsEmpty());
    EXPECT_NEAR(lit.GetLeft(), 40 - 4, 1);
    EXPECT_NEAR(lit.GetRight(), 40 + 4, 1);
    EXPECT_NEAR(lit.GetTop(), 100 - 4, 1);
    EXPECT_NEAR(lit.GetBottom(), 100 + 4, 1);

    // Above the plot, and a value that is not finite gets no circle.
    wxBitmap three = GraphsTest::BlackBitmap(w, 200);
    // The NaN keeps its place in the row: the third value still stands at the right edge and does
    // not move to the middle.
    sub.DrawCircle(three, rect, {0.25, kNaN, 1.1}, pen, brush);
    const Pixels px(three);
    EXPECT_TRUE(px.Lit(40, 140));
    EXPECT_TRUE(px.Lit(360, 4));  // 180 - 1.1 x 160
    // The middle value would stand at x = 200, so dark columns here show that the NaN left no
    // mark.
    EXPECT_EQ(px.LitInColumns(60, 340), 0);
}

// A plot of 160 x 120 pixels; the range covers its middle half both ways:
// corners (60, 110) and (140, 50).
class RangeTest : public ::testing::Test {
protected:
    // The plot leaves 20 pixels free on every side, so a pixel such as (100, 130) can show whether
    // the fill leaks out of the range.
    wxBitmap m_bitmap = GraphsTest::BlackBitmap(200, 160);
    Rect m_rect{20, 20, 180, 140};
    RealRect m_range{0.25, 0.25, 0.75, 0.75};
    const wxColour m_blue{43, 144, 169};
    Chroma::PaintSub m_sub;
};

TEST_F(RangeTest, SelectionFillsWithItsAlphaAndStrokesTheChosenEdges)
{
    // 43 x 128 / 255 = 21.6, 144 x 128 / 255 = 72.3 and 169 x 128 / 255 = 84.8, each rounded.
    const wxColour fill(22, 72, 85);  // (43, 144, 169) at alpha 128 over black
    // All four combinations run: horizontal stands for the top and bottom edges, vertical for the
    // left and right ones.
    for (bool horizontal : {false, true}) {
        for (bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << "horizontal " << horizontal << " vertical " << vertical);
            m_bitmap = GraphsTest::BlackBitmap(200, 160);
            m_sub.DrawSelectionRectangle(m_bitmap, m_rect, m_range, wxPen(m_blue, 4),
                                         wxBrush(wxColour(43, 144, 169, 128)), horizontal, vertical);
            const Pixels px(m_bitmap);
            EXPECT_TRUE(Near(px.At(100, 80), fill, 3));
            EXPECT_FALSE(px.Lit(30, 30));
            EXPECT_FALSE(px.Lit(100, 130));
            // One pixel inside each edge: the pen where it is stroked, else the fill.
            for (const wxPoint p : {wxPoint(100, 51), wxPoint(100, 109)})
                EXPECT_TRUE(Near(px.At(p.x, p.y), horizontal ? m_blue : fill, 6)) << p.x << "," << p.y;
            // The sides are at x 60 and 140, and a pen 4 wide centred there reaches two pixels
            // inwards, so columns 61 and 139 carry its colour. Sampling at mid-height keeps clear
            // of the other two edges.
            for (const wxPoint p : {wxPoint(61, 80), wxPoint(139, 80)})
                EXPECT_TRUE(Near(px.At(p.x, p.y), vertical ? m_blue : fill, 6)) << p.x << "," << p.y;
        }
    }
}

TEST_F(RangeTest, SelectionOnATransparentOverlayComposesOverItsGraph)
{
    wxImage clear(200, 160);
    clear.InitAlpha();
    // InitAlpha makes the image opaque, so the alpha has to be cleared afterwards to get a fully
    // transparent overlay.
    std::fill(clear.GetAlpha(), clear.GetAlpha() + 200 * 160, 0);
    wxBitmap overlay(clear, 32);
    m_sub.DrawSelectionRectangle(overlay, m_rect, m_range, wxPen(m_blue, 4), wxBrush(wxColour(43, 144, 169, 128)), true,
                                 true);

    wxBitmap graph(200, 160, 24);
    {
        wxMemoryDC dc(graph);
        // White shows what black would hide: a transparent pixel that turned opaque black would
        // stand out at (30, 30). Half of the fill over white is (255 + 43) / 2 = 149 in red.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawBitmap(overlay, 0, 0, true);
    }
    const Pixels px(graph);
    EXPECT_TRUE(Near(px.At(100, 80), wxColour(149, 200, 212), 4));  // half over white
    EXPECT_TRUE(Near(px.At(100, 51), m_blue, 6));
    EXPECT_TRUE(Near(px.At(30, 30), wxColour(255, 255, 255), 0));
}

TEST_F(RangeTest, RangeStrokesItsSidesAndNumbersItsMarkers)
{
    RealRect fullHeight(0.25, 1.0, 0.75, 0.0);  // corners (60, 20) and (140, 140)
    m_sub.DrawRangeRectangle(m_bitmap, m_rect, fullHeight, wxPen(wxColour(255, 255, 255), 4),
                             wxBrush(wxColour(255, 255, 255, 10)), wxBrush(wxColour(255, 255, 255)), 2);
    const Pixels px(m_bitmap);
    const wxColour white(255, 255, 255), faint(10, 10, 10);
    // White at alpha 10 over black gives 255 x 10 / 255 = 10 in each channel.
    EXPECT_TRUE(Near(px.At(100, 80), faint, 3));
    EXPECT_TRUE(Near(px.At(61, 80), white, 6));
    EXPECT_TRUE(Near(px.At(139, 80), white, 6));
    EXPECT_TRUE(Near(px.At(100, 21), faint, 3));  // no top or bottom edge
    EXPECT_TRUE(Near(px.At(100, 139), faint, 3));

    // 12 x 12 markers at the top of the bitmap centred on each side; the
    // number in black from three pixels left of the side.
    wxSize digit;
    {
        // Measures the digit in a bold Swiss font at the point size of the 10 pixel graph font;
        // the width limits the columns searched for it below.
        wxMemoryDC dc(m_bitmap);
        dc.SetFont(
            wxFont(wxFontInfo(Chroma::MakeGraphFont(10).GetFractionalPointSize()).Family(wxFONTFAMILY_SWISS).Bold()));
        digit = dc.GetTextExtent("2");
    }
    for (int side : {60, 140}) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        for (int y : {0, 5, 11})
            for (int x = side - 6; x < side - 3; ++x)
                EXPECT_TRUE(Near(px.At(x, y), white, 6)) << x << "," << y;
        EXPECT_FALSE(px.Lit(side - 7, 5));
        EXPECT_FALSE(px.Lit(side + 7, 5));
        EXPECT_FALSE(px.Lit(side - 6, 13));
        int dark = 0;
        // The search stops at the marker's right side, side + 6, however wide the digit is. Beyond
        // it the black bitmap itself would count as dark.
        for (int x = side - 3; x < std::min(side + 6, side - 3 + digit.GetWidth()); ++x)
            for (int y = 1; y < 12; ++y)
                dark += px.At(x, y).Red() < 100 ? 1 : 0;
        EXPECT_GT(dark, 3) << "no digit on the marker";
    }
}

TEST(GraphScreenshot, PrimitivesOnOnePlot)
{
    const TestSupport::EnglishCatalog english;
    wxBitmap bitmap = GraphsTest::BlackBitmap(640, 400);
    Rect plot(80, 30, 610, 330);
    Chroma::PaintSub sub;
    const wxColour frame(255, 255, 255);
    {
        wxMemoryDC dc(bitmap);
        const wxPen framePen(frame, 1);
        // The four lines run round the plot: bottom, right, top, left.
        sub.LineTo(dc, framePen, plot, 0, 0, 1, 0);
        sub.LineTo(dc, framePen, plot, 1, 0, 1, 1);
        sub.LineTo(dc, framePen, plot, 1, 1, 0, 1);
        sub.LineTo(dc, framePen, plot, 0, 1, 0, 0);

        // Spectrum bars under everything.
        for (int i = 1; i < 40; ++i)
            sub.LineTo_Spectrum(dc, wxPen(wxColour(70, 70, 150), 2), plot, i / 40.0, 0.0, i / 40.0,
                                0.2 + 0.15 * std::sin(i * 0.7) + 0.1);
        // A dense series clipped at both edges, and a sparse one with a gap.
        std::vector<double> dense(20000);
        for (std::size_t i = 0; i < dense.size(); ++i)
            dense[i] = 0.5 + 0.7 * std::sin(2 * M_PI * 3 * i / (dense.size() - 1.0)) * std::exp(-1.0 * i / 20000);
        // With about 38 points a pixel column the series is dense. Its first peak reaches about
        // 1.14 and its first trough about -0.05, so it is cut at the top and at the bottom.
        sub.LineTo(dc, wxPen(wxColour(247, 180, 198), 1), plot, dense, false);
        // The NaN at x 0.4 breaks the line between 0.2 and 0.6. The first and last points lie
        // beside the plot and the value 1.3 above it, so the segments to them are cut at the
        // border.
        sub.LineTo(dc, wxPen(wxColour(81, 216, 140), 2), plot, {0.1, 0.3, kNaN, 0.6, 1.3, 0.8},
                   {-0.1, 0.2, 0.4, 0.6, 0.8, 1.05}, false);

        // DrawString_V takes no font and draws in the one selected here, while DrawString_H is
        // handed its own.
        dc.SetFont(LabelFont());
        for (double y : {0.0, 0.5, 1.0})
            sub.DrawString_V(dc, wxString::Format("%.1f", y * 100), plot, -6, y, frame);
        for (double x : {0.0, 0.5, 1.0})
            sub.DrawString_H(dc, wxString::Format("%g", x * 10), plot, x, -0.02, frame, LabelFont());
        sub.DrawString_H(dc, "GRAPH_NUMBER_AXIS_LABEL", plot, 0.5, -0.08, wxColour(0, 255, 255), LabelFont());
        sub.DrawString_Rotated(dc, "GRAPH_LUMINANCE_AXIS_LABEL", plot, -0.12, 0.1, 90, wxColour(0, 255, 255));
    }
    // This and the two rectangles take the bitmap itself, not a context, so the block above must
    // have ended and released it.
    sub.DrawCircle(bitmap, plot, {0.15, 0.35, 0.55, 0.7, 0.85}, wxPen(wxColour(255, 0, 0), 1),
                   wxBrush(wxColour(100, 27, 0)));
    RealRect selection(0.55, 0.3, 0.8, 0.9);
    sub.DrawSelectionRectangle(bitmap, plot, selection, wxPen(wxColour(43, 144, 169), 2, wxPENSTYLE_SHORT_DASH),
                               wxBrush(wxColour(43, 144, 169, 128)), true, true);
    RealRect range(0.1, 1.0, 0.3, 0.0);
    sub.DrawRangeRectangle(bitmap, plot, range, wxPen(wxColour(255, 255, 255), 2, wxPENSTYLE_SHORT_DASH),
                           wxBrush(wxColour(255, 255, 255, 10)), wxBrush(wxColour(255, 255, 255)), 1);

    const std::string path = GraphsTest::WriteScreenshot(bitmap, "graphs_primitives");
    wxImage back;
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(back.GetSize(), wxSize(640, 400));
    // The clipped series keeps inside the frame: nothing of its colour
    // above the top edge.
    const Pixels px(bitmap);
    for (int x = 200; x < 600; x += 7)
        EXPECT_FALSE(Near(px.At(x, 28), wxColour(247, 180, 198), 30)) << x;
}

}  // namespace
