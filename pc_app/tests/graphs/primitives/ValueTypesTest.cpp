// The value types of the graphs, the pixel mapping, the axis fractions, the
// readable colours, the intersections and the renderers' statics.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "GraphsTestSupport.h"
#include "graphs/AxisScale.h"
#include "graphs/ColorMatch.h"
#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "graphs/PaintSub.h"
#include "graphs/RealRect.h"
#include "graphs/Rect.h"
#include "graphs/SelectionBox.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"

namespace {

using Chroma::AxisScale;
using Chroma::PaintSub;
using Chroma::Rect;
using Chroma::TrendGraph;

// NaN and infinity stand in the tables beside ordinary values because both can enter the double
// arithmetic, and the conversions must still give one definite answer for them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(GraphRect, ConstructorDerivesWidthAndHeightAndSettersMoveOneField)
{
    const Rect zero;
    // Or-ing the integers gives 0 only when every one of them is 0, so a single check covers all
    // six fields. Minus signs cannot cancel out as they could in a sum.
    EXPECT_EQ(zero.getLeft() | zero.getTop() | zero.getRight() | zero.getBottom() | zero.getWidth() | zero.getHeight(),
              0);

    Rect r(10, 20, 111, 121);
    EXPECT_EQ(r.getLeft(), 10);
    EXPECT_EQ(r.getTop(), 20);
    EXPECT_EQ(r.getRight(), 111);
    EXPECT_EQ(r.getBottom(), 121);
    // The width is right minus left, 111 - 10 = 101, with no extra pixel for an inclusive edge.
    // The height follows the same rule, 121 - 20 = 101.
    EXPECT_EQ(r.getWidth(), 101);
    EXPECT_EQ(r.getHeight(), 101);

    // Moving edges keeps width and height: the mapping keeps the old scale,
    // the clamping follows the new edges.
    PaintSub sub;
    r.setLeft(30);
    r.setBottom(100);
    EXPECT_EQ(r.getWidth(), 101);
    EXPECT_EQ(r.getHeight(), 101);
    // The scale comes from the stored width and height, the origin from the left and bottom edges:
    // x = 30 + 1.0 x 101 = 131 and y = 100 - 1.0 x 101 = -1. The x lies beyond the right edge at
    // 111, so code that moves an edge has to set the size as well if the mapping is to follow.
    EXPECT_EQ(sub.RealToPixel(r, 1.0, 1.0), wxPoint(131, -1));
    // The unclamped point would be (30, 100), which lies on the left and bottom edges. Passing
    // false pulls it one pixel inside, to (31, 99).
    EXPECT_EQ(sub.RealToPixel(r, 0.0, 0.0, false), wxPoint(31, 99));
    // The reverse holds too: a new width moves neither the left nor the right edge.
    r.setWidth(50);
    EXPECT_EQ(r.getLeft(), 30);
    EXPECT_EQ(r.getRight(), 111);
    // The getters hand out the fields themselves.
    r.getTop() = 5;
    EXPECT_EQ(r.getTop(), 5);
    // Writing through the reference returned by getTop() bypasses any recalculation, so the height
    // stays at 101 although bottom minus top is now 95.
    EXPECT_EQ(r.getHeight(), 101);
}

TEST(GraphRect, RealRectAndColourMatchRow)
{
    Chroma::RealRect range(0.25, 0.75, 0.5, 0.125);
    EXPECT_DOUBLE_EQ(range.getWidth(), 0.25);
    // The height is bottom minus top with its sign kept, 0.125 - 0.75 = -0.625. In real
    // coordinates, where y grows upwards, a top above the bottom therefore gives a negative
    // height.
    EXPECT_DOUBLE_EQ(range.getHeight(), -0.625);
    range.setRight(0.9);
    EXPECT_DOUBLE_EQ(range.getRight(), 0.9);
    // As with the integer rectangle, the width is fixed at construction and does not follow the
    // moved right edge.
    EXPECT_DOUBLE_EQ(range.getWidth(), 0.25);
    const Chroma::RealRect none;
    EXPECT_EQ(none.getRight(), 0.0);
    EXPECT_EQ(none.getHeight(), 0.0);

    Chroma::ColorMatch row(555, 0.5121, 1.0, 0.0057);
    EXPECT_EQ(row.getWaveLine(), 555);
    EXPECT_DOUBLE_EQ(row.getxBar(), 0.5121);
    EXPECT_DOUBLE_EQ(row.getyBar(), 1.0);
    EXPECT_DOUBLE_EQ(row.getzBar(), 0.0057);
    row.setyBar(0.99911);
    row.setWaveLine(556);
    EXPECT_DOUBLE_EQ(row.getyBar(), 0.99911);
    EXPECT_EQ(row.getWaveLine(), 556);
}

TEST(GraphRect, DefaultScaleIsAutomaticAndDefaultBoxIsHidden)
{
    const AxisScale scale;
    // Automatic scaling is on for all three axes by default, so code that fills in a custom pair
    // must also clear that axis's flag for the pair to count.
    EXPECT_TRUE(scale.isAutoX && scale.isAutoY1 && scale.isAutoY2);
    EXPECT_EQ(scale.autoMaxY2, 0.0);
    EXPECT_EQ(scale.customMinX, 0.0);
    const Chroma::SelectionBox box;
    EXPECT_FALSE(box.isShown);
    EXPECT_FALSE(box.isSelected);
}

// Each row holds both expected answers: unclamped for the default call and for true, clamped for
// false.
struct MappingCase {
    Rect rect;
    double x, y;
    wxPoint unclamped;
    wxPoint clamped;
};

TEST(GraphMapping, WorkedValues)
{
    PaintSub sub;
    // The clamped range runs from left + 1 to right - 1, and likewise vertically. In the narrow
    // rows 10 + 0.4 = 10.4 rounds to 10, the left edge, and becomes 11. That result equals the
    // right edge but is not corrected again, so the left and right tests must stay alternatives
    // and not run one after the other.
    const MappingCase cases[] = {
        // width 101: round(60.5) = 61; height 101: round(121 - 50.5) = 71
        {Rect(10, 20, 111, 121), 0.5, 0.5, {61, 71}, {61, 71}},
        {Rect(10, 20, 110, 120), 0.0, 0.0, {10, 120}, {11, 119}},
        {Rect(10, 20, 110, 120), 1.0, 1.0, {110, 20}, {109, 21}},
        {Rect(10, 20, 110, 120), -0.5, 1.5, {-40, -30}, {11, 21}},
        {Rect(10, 20, 110, 120), 2.0, -1.0, {210, 220}, {109, 119}},
        // Half away from zero below zero too: -0.5 -> -1.
        {Rect(-10, -10, 0, 0), 0.95, 0.05, {-1, -1}, {-1, -1}},
        // Narrower than two pixels: left + 1 on the left edge, right - 1
        // (that is left) on the right edge.
        {Rect(10, 20, 11, 120), 0.4, 0.5, {10, 70}, {11, 70}},
        {Rect(10, 20, 11, 120), 0.6, 0.5, {11, 70}, {10, 70}},
    };
    for (const MappingCase& c : cases) {
        Rect r = c.rect;
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") on " << r.getLeft() << "," << r.getTop()
                                        << "," << r.getRight() << "," << r.getBottom());
        EXPECT_EQ(sub.RealToPixel(r, c.x, c.y), c.unclamped);
        // The same expectation as the line above pins the default of the last argument to true,
        // which means no clamping.
        EXPECT_EQ(sub.RealToPixel(r, c.x, c.y, true), c.unclamped);
        EXPECT_EQ(sub.RealToPixel(r, c.x, c.y, false), c.clamped);
    }
}

TEST(GraphMapping, PixelToRealIsTheInverseOverWidthAndHeight)
{
    Rect r(10, 20, 110, 120);
    EXPECT_DOUBLE_EQ(PaintSub::PixelToRealX(r, 60), 0.5);
    EXPECT_DOUBLE_EQ(PaintSub::PixelToRealX(r, 10), 0.0);
    // Results are not limited to 0..1: pixel 135 lies beyond the right edge and gives (135 - 10) /
    // 100 = 1.25.
    EXPECT_DOUBLE_EQ(PaintSub::PixelToRealX(r, 135), 1.25);
    EXPECT_DOUBLE_EQ(PaintSub::PixelToRealY(r, 120), 0.0);
    // Pixel rows grow downwards, so the distance is taken from the bottom edge: (120 - 45) / 100 =
    // 0.75.
    EXPECT_DOUBLE_EQ(PaintSub::PixelToRealY(r, 45), 0.75);
    EXPECT_DOUBLE_EQ(PaintSub::PixelToRealY(r, 0), 1.2);
}

TEST(GraphMapping, ValuesBeyondAnyBitmapSaturate)
{
    using Chroma::GraphGeometry::RoundToPixel;
    EXPECT_EQ(RoundToPixel(2.5), 3);
    EXPECT_EQ(RoundToPixel(-2.5), -3);
    EXPECT_EQ(RoundToPixel(1e300), RoundToPixel(kInf));
    EXPECT_EQ(RoundToPixel(-1e300), RoundToPixel(-kInf));
    // NaN has no order, so it needs a defined landing place; it shares the lower limit with
    // negative infinity.
    EXPECT_EQ(RoundToPixel(kNaN), RoundToPixel(-kInf));
    // The exact limit is left open. It only has to exceed 1000000 and stay below 8388608.
    EXPECT_GT(RoundToPixel(kInf), 1000000);
    EXPECT_LT(RoundToPixel(kInf), 1 << 23);
}

// The maximum comes before the minimum in each row.
struct FractionCase {
    double max, min, value, expected;
};

TEST(GraphAxis, FractionsOfTheActivePair)
{
    // The fraction is (value - min) / (max - min), held within 0..1: for max 0 and min -70, -35
    // gives 35 / 70 = 0.5. An empty span cannot be divided, so a value at or above it gives 1 and
    // one below it gives 0. NaN in the value or the maximum gives 1. The inverted pair gives (2.5
    // - 10) / (0 - 10) = 0.75.
    const FractionCase cases[] = {
        {10, 0, 5, 0.5},    {10, 0, 2.5, 0.25}, {10, 0, -1, 0.0},   {10, 0, 11, 1.0},   {0, -70, -35, 0.5},
        {10, 0, kInf, 1.0}, {10, 0, -kInf, 0},  {10, 0, kNaN, 1.0}, {3, 3, 3, 1.0},     {3, 3, 4, 1.0},
        {3, 3, 2.99, 0.0},  {3, 3, kNaN, 1.0},  {kNaN, 0, 1, 1.0},  {0, 10, 2.5, 0.75},  // an inverted pair runs
                                                                                         // downwards
    };
    for (const FractionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " min " << c.min << " value " << c.value);
        // The active pair is the automatic one when the flag is set; the
        // other pair holds values that would give another answer.
        AxisScale automatic;
        automatic.autoMaxX = automatic.autoMaxY1 = automatic.autoMaxY2 = c.max;
        automatic.autoMinX = automatic.autoMinY1 = automatic.autoMinY2 = c.min;
        // Reading the wrong pair would show: a value of 5 lies far below 999 and would give 0
        // where 0.5 is expected.
        automatic.customMaxX = automatic.customMaxY1 = automatic.customMaxY2 = 1000;
        automatic.customMinX = automatic.customMinY1 = automatic.customMinY2 = 999;
        // Despite its name the function returns a fraction of the axis, not a pixel; RealToPixel
        // is what turns fractions into pixels.
        EXPECT_DOUBLE_EQ(TrendGraph::XValueToPixel(automatic, c.value), c.expected);
        EXPECT_DOUBLE_EQ(TrendGraph::Y1ValueToPixel(automatic, c.value), c.expected);
        EXPECT_DOUBLE_EQ(TrendGraph::Y2ValueToPixel(automatic, c.value), c.expected);

        AxisScale custom;
        custom.isAutoX = custom.isAutoY1 = custom.isAutoY2 = false;
        custom.customMaxX = custom.customMaxY1 = custom.customMaxY2 = c.max;
        custom.customMinX = custom.customMinY1 = custom.customMinY2 = c.min;
        custom.autoMaxX = custom.autoMaxY1 = custom.autoMaxY2 = 1000;
        custom.autoMinX = custom.autoMinY1 = custom.autoMinY2 = 999;
        EXPECT_DOUBLE_EQ(TrendGraph::XValueToPixel(custom, c.value), c.expected);
        EXPECT_DOUBLE_EQ(TrendGraph::Y1ValueToPixel(custom, c.value), c.expected);
        EXPECT_DOUBLE_EQ(TrendGraph::Y2ValueToPixel(custom, c.value), c.expected);
    }
}

TEST(GraphAxis, EachAxisReadsItsOwnPair)
{
    // X and Y2 keep their default automatic flag while Y1 is custom, so a flag or pair taken from
    // a neighbouring axis changes a result. The value 4 gives 4 / 10 on X but 4 / 100 on Y1.
    AxisScale scale;
    scale.autoMaxX = 10;
    scale.autoMinX = 0;
    scale.isAutoY1 = false;
    scale.customMaxY1 = 100;
    scale.customMinY1 = 0;
    scale.autoMaxY2 = 2;
    scale.autoMinY2 = 1;
    EXPECT_DOUBLE_EQ(TrendGraph::XValueToPixel(scale, 4), 0.4);
    EXPECT_DOUBLE_EQ(TrendGraph::Y1ValueToPixel(scale, 4), 0.04);
    EXPECT_DOUBLE_EQ(TrendGraph::Y2ValueToPixel(scale, 1.25), 0.25);
}

struct ColourCase {
    bool invert;
    wxColour background;
    wxColour expected;
};

TEST(GraphColours, ReadableAndInvertedForeground)
{
    PaintSub sub;
    // Without inversion the answer is black or white, chosen by weighted brightness, with the
    // switch between grey 127 and 128. With inversion each channel is subtracted from 255, so 10,
    // 20, 30 becomes 245, 235, 225.
    const ColourCase cases[] = {
        {false, wxColour(128, 128, 128), wxColour(0, 0, 0)},
        {false, wxColour(127, 127, 127), wxColour(255, 255, 255)},
        {false, wxColour(255, 255, 255), wxColour(0, 0, 0)},
        {false, wxColour(0, 0, 0), wxColour(255, 255, 255)},
        // Green weighs most: 0.587 x 255 = 149.7 is light, blue alone dark.
        {false, wxColour(0, 255, 0), wxColour(0, 0, 0)},
        {false, wxColour(0, 0, 255), wxColour(255, 255, 255)},
        {true, wxColour(10, 20, 30), wxColour(245, 235, 225)},
        {true, wxColour(0, 0, 0), wxColour(255, 255, 255)},
    };
    for (const ColourCase& c : cases) {
        const wxColour got = sub.Get_ForeColor(c.invert, c.background);
        EXPECT_EQ(got, c.expected) << c.background.GetAsString(wxC2S_CSS_SYNTAX) << " invert " << c.invert;
        EXPECT_EQ(got.Alpha(), 255);
    }
    // The inverse is opaque even on a translucent background.
    EXPECT_EQ(sub.Get_ForeColor(true, wxColour(10, 20, 30, 40)).Alpha(), 255);
}

TEST(GraphIntersections, BothWaysAndTheUnchangedOutput)
{
    PaintSub sub;
    // The result is an output argument, and -7 is a marker no case computes, so finding it
    // afterwards proves that the call wrote nothing.
    double y = -7;
    sub.GetIntersectionPointY(0, 0, 2, 4, 1.5, y);
    EXPECT_DOUBLE_EQ(y, 3.0);
    // The line is extended beyond its two points: x = 10 lies well outside 1..3 and still gives 5.
    sub.GetIntersectionPointY(1, 5, 3, 5, 10, y);  // horizontal line
    EXPECT_DOUBLE_EQ(y, 5.0);
    y = -7;
    sub.GetIntersectionPointY(1, 0, 1, 4, 2, y);  // vertical line
    EXPECT_DOUBLE_EQ(y, -7);
    // The line does have a value here, 0, yet the output is left alone. Callers need a meaningful
    // y in place before the call.
    sub.GetIntersectionPointY(1, 0, 3, 4, 1, y);  // at x1 itself
    EXPECT_DOUBLE_EQ(y, -7);

    double x = -7;
    // This is the first line again, solved for the other coordinate: y = 3 on slope 2 gives x =
    // 1.5.
    sub.GetIntersectionPointX(0, 0, 2, 4, 3, x);
    EXPECT_DOUBLE_EQ(x, 1.5);
    sub.GetIntersectionPointX(1, 0, 1, 4, 3, x);  // vertical line
    EXPECT_DOUBLE_EQ(x, 1.0);
    x = -7;
    sub.GetIntersectionPointX(0, 2, 5, 2, 3, x);  // horizontal line
    EXPECT_DOUBLE_EQ(x, -7);
}

TEST(GraphStatics, TrendStateIsMadeOnFirstUseWithItsStartValues)
{
    Chroma::TrendGraph renderer;
    // Nothing before the first use: no toolkit object when it is made.
    EXPECT_FALSE(renderer.ScaleFont.IsMade());
    EXPECT_FALSE(renderer.Sub.IsMade());
    const Rect& r = renderer.PixelRect;
    EXPECT_EQ(r.getLeft() | r.getRight() | r.getTop() | r.getBottom() | r.getWidth() | r.getHeight(), 0);

    // Binding to a wxFont reference is the first use and makes the font.
    const wxFont& font = renderer.ScaleFont;
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "Helvetica");
    EXPECT_EQ(Chroma::GraphFontSize(font), 10);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_LIGHT);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());

    // The default drawing object: light Helvetica 12 pt in white.
    const wxFont subFont = renderer.Sub->getScaleFont();
    ASSERT_TRUE(subFont.IsOk());
    EXPECT_EQ(subFont.GetFaceName(), "Helvetica");
    EXPECT_EQ(Chroma::GraphFontSize(subFont), 12);
    EXPECT_EQ(subFont.GetWeight(), wxFONTWEIGHT_LIGHT);
    EXPECT_FALSE(subFont.GetUnderlined());
    const wxBrush colour = renderer.Sub->getFontColor();
    EXPECT_EQ(colour.GetColour(), wxColour(255, 255, 255));
    EXPECT_EQ(colour.GetStyle(), wxBRUSHSTYLE_SOLID);
    const Rect scaleRect = renderer.Sub->get_ScaleRect();
    EXPECT_EQ(scaleRect.getWidth() | scaleRect.getLeft() | scaleRect.getBottom(), 0);

    // Drawings replace them; the renderer keeps what it was given.
    renderer.ScaleFont = Chroma::MakeGraphFont(7);
    renderer.Sub->setScaleFont(renderer.ScaleFont);
    renderer.Sub->set_ScaleRect(Rect(1, 2, 3, 4));
    EXPECT_EQ(Chroma::GraphFontSize(renderer.ScaleFont.get()), 7);
    EXPECT_EQ(Chroma::GraphFontSize(renderer.Sub->getScaleFont()), 7);
    // The height is derived from the edges handed over, 4 - 2 = 2.
    EXPECT_EQ(renderer.Sub->get_ScaleRect().getHeight(), 2);
}

TEST(GraphStatics, SpectrumRendererStartsWithANullFont)
{
    Chroma::SpectrumGraph renderer;
    EXPECT_FALSE(renderer.Sub.IsMade());
    // Unlike in the trend renderer, reading this font yields an invalid one, so a font has to be
    // assigned before it is usable. The drawing object behind Sub still starts with its own 12 pt
    // font.
    EXPECT_FALSE(renderer.ScaleFont.get().IsOk());
    EXPECT_EQ(renderer.PixelRect.getWidth(), 0);
    EXPECT_EQ(renderer.minY1_pre, 0.0);
    EXPECT_EQ(renderer.maxY1_pre, 0.0);
    EXPECT_EQ(Chroma::GraphFontSize(renderer.Sub->getScaleFont()), 12);
    EXPECT_EQ(renderer.Sub->getFontColor().GetColour(), wxColour(255, 255, 255));
}

}  // namespace
