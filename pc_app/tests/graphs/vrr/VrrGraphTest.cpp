// The VRR graph at the VRR tab's size: ranges as values, the trend found by
// its pixels, pointer positions as axis values, and the overlay composited
// over its graph.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "GraphsTestSupport.h"
#include "core/Formatter.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGeometry.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::AxisScale;
using Chroma::Rect;
using Chroma::SelectionBox;
using Chroma::TrendGraph;
using GraphsTest::Pixels;
namespace WG = Chroma::WaveformGeometry;

const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kAccent(43, 144, 169);
// At this size the plot runs from 140 to 1206 and from 17 to 285, which leaves 17 rows above it
// where the overlay places its markers.
constexpr int kW = 1350, kH = 344;

// The times are in seconds and start at 0, so the last one is (count - 1) * step: 1001 samples of
// 0.001 end exactly at 1 s. The axis of the graph is in milliseconds.
std::vector<double> Times(int count, double step)
{
    std::vector<double> t;
    for (int i = 0; i < count; ++i)
        t.push_back(i * step);
    return t;
}

// Both ends are reached exactly, which the expected ranges rely on. The count must be at least 2,
// as the step divides by count - 1.
std::vector<double> Ramp(int count, double lo, double hi)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(lo + (hi - lo) * i / (count - 1));
    return v;
}

// The scale is both input and output: the flags and custom limits are read, and the range that was
// used is written to its auto fields. The tests read their expected positions from there after the
// call.
wxBitmap Vrr(Chroma::TrendGraph& renderer, std::vector<double>& lum, std::vector<double>& filt,
             std::vector<double>& trend, AxisScale& scale, const std::vector<double>& times, bool showL = true,
             bool showF = true, bool showT = true)
{
    return renderer.DrawVRRTrend(4000.0f, kW, kH, lum, filt, trend, Chroma::BackColor::Waveform, scale, showL, showF,
                                 showT, times, 1, 1, 1, false, 1.0);
}

TEST(VrrRange, AutomaticAndCustomRanges)
{
    Chroma::TrendGraph renderer;
    // The automatic range is the middle of the values plus and minus 0.7 of their span, with the
    // lower end held at 0. For 40 ... 60 that is 50 ± 14; for 0 ... 100 it is 50 ± 70, so -20
    // becomes 0 and the middle label moves to 60. A constant gets ± 1 in place of the empty span.
    // Custom limits are taken as they are, negative ones included.
    const struct {
        const char* what;
        std::vector<double> luminance;
        bool autoY1;
        double customMax, customMin;
        double upper, lower, middle;
    } cases[] = {
        {"40 ... 60", Ramp(100, 40, 60), true, 0, 0, 64, 36, 50},
        {"0 ... 100", Ramp(100, 0, 100), true, 0, 0, 120, 0, 60},
        {"a constant 5", std::vector<double>(100, 5.0), true, 0, 0, 6, 4, 5},
        {"a constant 0.5", std::vector<double>(100, 0.5), true, 0, 0, 1.5, 0, 0.75},
        {"custom (10, -10)", Ramp(100, 40, 60), false, 10, -10, 10, -10, 0},
    };
    for (const auto& c : cases) {
        std::vector<double> lum = c.luminance, filt = c.luminance, trend = Ramp(50, 1, 2);
        AxisScale scale;
        scale.isAutoY1 = c.autoY1;
        scale.customMaxY1 = c.customMax;
        scale.customMinY1 = c.customMin;
        const wxBitmap graph = Vrr(renderer, lum, filt, trend, scale, Times(100, 0.001));
        // The written range is compared in the custom case too: the auto fields then hold the
        // custom limits.
        EXPECT_NEAR(scale.autoMaxY1, c.upper, 1e-9) << c.what;
        EXPECT_NEAR(scale.autoMinY1, c.lower, 1e-9) << c.what;
        // The three left labels: top, middle, bottom.
        const wxFont font = renderer.ScaleFont;
        const int fontHeight = font.GetPixelSize().GetHeight();
        Rect r = renderer.PixelRect;
        // The order has to match the label index, which counts from the top: 0 is the upper value,
        // 1 the middle and 2 the lower.
        const double values[3] = {c.upper, c.middle, c.lower};
        for (size_t i = 0; i < 3; ++i) {
            const wxString text = Chroma::Formatter::FormatByMaxNumExponential(values[i], 6);
            const wxSize size = GraphsTest::TextExtent(text, font);
            const wxPoint at = Chroma::TrendGeometry::TwoSidedLabelTopLeft(r, false, i, size, fontHeight);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, text, font, at, kWhite, kBlack, 0.0, true))
                << c.what << " " << text;
        }
    }
    // The loop builds its expected texts with the formatter itself, so this line fixes the format
    // independently: six digits in all, two before the point and four after it.
    EXPECT_EQ(Chroma::Formatter::FormatByMaxNumExponential(64, 6), "64.0000");
}

TEST(VrrRange, CustomXAndWriteBackWhateverTheFlags)
{
    Chroma::TrendGraph renderer;
    std::vector<double> lum = Ramp(1000, 0, 10), filt = lum, trend = Ramp(500, 3, 5);
    AxisScale scale;
    // The custom ranges differ from the data on purpose: the times reach 999 ms and the trend lies
    // in 3 ... 5, so the values written back can only come from the custom limits.
    scale.isAutoX = false;
    scale.customMaxX = 400;
    scale.customMinX = 100;
    scale.isAutoY2 = false;
    scale.customMaxY2 = 9;
    scale.customMinY2 = -9;
    Vrr(renderer, lum, filt, trend, scale, Times(1000, 0.001));
    EXPECT_DOUBLE_EQ(scale.autoMaxX, 400);
    EXPECT_DOUBLE_EQ(scale.autoMinX, 100);
    EXPECT_EQ(scale.autoMaxY2, 9);
    EXPECT_EQ(scale.autoMinY2, -9);
    // With a trend the cut keeps every sample from the first one up to the
    // first after 400 ms (index 401): automatic Y1 over 0 ... 4.014.
    const double top = 10.0 * 401 / 999;
    // The same rule as for the full series, on the part that is kept: top is about 4.014, so the
    // upper end is 1.2 * top, about 4.817. The lower end would be -0.2 * top and is held at 0.
    EXPECT_NEAR(scale.autoMaxY1, top / 2 + 0.7 * top, 1e-9);
    EXPECT_EQ(scale.autoMinY1, 0.0);
}

TEST(VrrTrend, OffsetOfTheTrendAndEmptyTrends)
{
    Chroma::TrendGraph renderer;
    const std::vector<double> times = Times(4000, 0.00025);
    // The trend is aligned to the end of the filtered series and starts at the time of the sample
    // before its first one: index 4000 - 2000 - 1 = 1999, and 1999 * 0.00025 = 0.49975 s. An index
    // below 0 or past the end of the times gives 0.
    EXPECT_NEAR(WG::TrendOffset(times, 4000, 2000), 0.49975, 1e-12);
    EXPECT_EQ(WG::TrendOffset(times, 4000, 4000), 0.0);  // the sample before the first one
    EXPECT_EQ(WG::TrendOffset(times, 4000, 5000), 0.0);
    EXPECT_EQ(WG::TrendOffset({}, 4000, 2000), 0.0);
    EXPECT_EQ(WG::TrendOffset(Times(10, 0.001), 4000, 2000), 0.0);  // past the times

    // Only the trend shown: its first point stands at 499.75 ms.
    std::vector<double> lum(4000, 10.0), filt(4000, 10.0), trend = Ramp(2000, 1, 2);
    AxisScale scale;
    const wxBitmap graph = Vrr(renderer, lum, filt, trend, scale, times, false, false, true);
    Rect r = renderer.PixelRect;
    const Pixels px(graph);
    const wxColour malachite = Chroma::CustomGraphColor::Malachite;
    // The columns are searched from left to right and the search ends at the first one with a
    // pixel near the trend's colour; -1 means none was found. The margin of 40 accepts the
    // smoothed edge of the line.
    int first = -1;
    for (int x = r.getLeft(); x <= r.getRight() && first < 0; ++x)
        for (int y = r.getTop(); y <= r.getBottom(); ++y)
            if (GraphsTest::Near(px.At(x, y), malachite, 40)) {
                first = x;
                break;
            }
    ASSERT_GE(first, 0) << "no trend drawn";
    // The offset is divided by the upper end alone, which gives the right fraction only because
    // this axis starts at 0. One pixel either way is allowed for the width and smoothing of the
    // line.
    const int expected = Chroma::GraphGeometry::Map(r, 499.75 / scale.autoMaxX, 0).x;
    EXPECT_LE(std::abs(first - expected), 1) << first << " vs " << expected;

    // A trend as long as the filtered series starts at the left edge.
    std::vector<double> full = Ramp(4000, 1, 2);
    // The rectangle r is still the one of the first drawing; it stays valid because the size and
    // layout of the graph are the same.
    const Pixels fullPx(Vrr(renderer, lum, filt, full, scale, times, false, false, true));
    int fullFirst = -1;
    for (int x = r.getLeft(); x <= r.getRight() && fullFirst < 0; ++x)
        for (int y = r.getTop(); y <= r.getBottom(); ++y)
            if (GraphsTest::Near(fullPx.At(x, y), malachite, 40)) {
                fullFirst = x;
                break;
            }
    EXPECT_LE(fullFirst, r.getLeft() + 1);

    // An empty trend draws nothing and gives 1 ... -1.
    std::vector<double> none;
    // All three series are switched on here, so the trend is absent because it is empty and not
    // because its flag is off.
    const Pixels emptyPx(Vrr(renderer, lum, filt, none, scale, times));
    EXPECT_EQ(scale.autoMaxY2, 1.0);
    EXPECT_EQ(scale.autoMinY2, -1.0);
    int trendPixels = 0;
    for (int y = r.getTop(); y <= r.getBottom(); ++y)
        for (int x = r.getLeft(); x <= r.getRight(); ++x)
            trendPixels += emptyPx.At(x, y) == malachite;
    EXPECT_EQ(trendPixels, 0);
}

// X 0 ... 800 ms and Y1 0 ... 12, both custom.
AxisScale CustomScale()
{
    AxisScale scale;
    scale.isAutoX = false;
    scale.customMaxX = 800;
    scale.customMinX = 0;
    scale.isAutoY1 = false;
    scale.customMaxY1 = 12;
    scale.customMinY1 = 0;
    return scale;
}

TEST(VrrPointer, PixelsToAxisValues)
{
    Chroma::TrendGraph renderer;
    std::vector<double> lum{1, 2}, none;
    AxisScale scale = CustomScale();
    // The conversions below use the plot rectangle of the renderer, so something has to be drawn
    // before the first of them. Drawing the overlay alone is enough, without the graph under it.
    renderer.DrawVRRTrendRangeSelection(4000.0f, kW, kH, lum, none, none, kBlack, scale, {}, 1, 1, 1, SelectionBox(),
                                        nullptr, 0, 0, 1.0);
    Rect r = renderer.PixelRect;
    EXPECT_EQ(r.getLeft(), 140);
    EXPECT_EQ(r.getRight(), 1206);
    EXPECT_EQ(r.getTop(), 17);
    EXPECT_EQ(r.getBottom(), 285);
    EXPECT_EQ(r.getWidth(), 1066);
    EXPECT_EQ(r.getHeight(), 268);

    // The position within the plot is scaled to the axis: 673 is (673 - 140) / 1066 = 0.5 of 0 ...
    // 800, so 400. Pixel 460 gives 320 / 1066 * 800 = 240.15. Positions left or right of the plot,
    // such as 100 and 1300, give the ends of the axis.
    const struct {
        int px;
        double x;
    } xs[] = {{140, 0}, {673, 400}, {1206, 800}, {100, 0}, {1300, 800}, {460, 240.1500938086304}};
    for (const auto& c : xs)
        EXPECT_NEAR(renderer.VRRPixelToXValue(scale, {}, c.px, false), c.x, 1e-9) << c.px;

    const std::vector<double> times = Times(4000, 0.00025);
    // With snapping the value goes to the nearest sample time. The step is 0.25 ms, 240.15 / 0.25
    // = 960.6 is rounded to 961, and 961 * 0.25 = 240.25.
    EXPECT_NEAR(renderer.VRRPixelToXValue(scale, times, 460, true), 240.25, 1e-9);
    // Two equal first times: no step, no snapping.
    std::vector<double> flat = times;
    // The step is taken from the first two times, so equal ones would mean a division by zero; the
    // unsnapped value is returned instead.
    flat[1] = flat[0];
    EXPECT_NEAR(renderer.VRRPixelToXValue(scale, flat, 460, true), 240.1500938086304, 1e-9);
    // A sample beyond the times is not snapped to.
    EXPECT_NEAR(renderer.VRRPixelToXValue(scale, Times(10, 0.00025), 460, true), 240.1500938086304, 1e-9);

    // Pixel rows count downwards and the axis upwards: row 151 is (285 - 151) / 268 = 0.5 of 0 ...
    // 12, so 6. Rows above or below the plot give the ends of the axis.
    const struct {
        int py;
        double y;
    } ys[] = {{285, 0}, {17, 12}, {151, 6}, {300, 0}, {0, 12}};
    for (const auto& c : ys)
        EXPECT_NEAR(renderer.VRRPixelToY1Value(scale, c.py), c.y, 1e-9) << c.py;
    // No trend was drawn, so the automatic range of the right axis is filled in by hand; with the
    // flag set, the conversion has to read these fields and not the custom ones.
    scale.isAutoY2 = true;
    scale.autoMaxY2 = 2;
    scale.autoMinY2 = -2;
    EXPECT_NEAR(renderer.VRRPixelToY2Value(scale, 151), 0.0, 1e-9);
    EXPECT_NEAR(renderer.VRRPixelToY2Value(scale, 17), 2.0, 1e-9);
}

TEST(VrrPointer, ConversionsStayWithTheirGraphWhileOtherGraphsAreDrawn)
{
    // A drag on the VRR graph is converted while other views redraw their
    // trends, each on its renderer.
    Chroma::TrendGraph vrr, other;
    std::vector<double> lum{1, 2}, none;
    AxisScale scale = CustomScale();
    vrr.DrawVRRTrendRangeSelection(4000.0f, kW, kH, lum, none, none, kBlack, scale, {}, 1, 1, 1, SelectionBox(),
                                   nullptr, 0, 0, 1.0);
    std::vector<double> spreads{1.0, 2.0, 3.0};
    // These draws use other sizes on a second renderer, and one goes through the static Draw, so a
    // plot rectangle shared between renderers would be overwritten here.
    other.Draw_SyncAssist(600, 350, spreads);
    other.Gridline(400, 200, 10, 4, 0, kBlack);
    std::vector<double> samples(4096, 5.0);
    AxisScale jeitaScale;
    TrendGraph::Draw(1.0f, 600, 250, samples, kBlack, jeitaScale, 1, 1, Chroma::WaveformSeries);
    // The two left edges have to differ, or the checks below would pass even with a shared
    // rectangle.
    ASSERT_NE(other.PixelRect.getLeft(), vrr.PixelRect.getLeft());

    EXPECT_EQ(vrr.PixelRect.getLeft(), 140);
    EXPECT_EQ(vrr.PixelRect.getBottom(), 285);
    EXPECT_NEAR(vrr.VRRPixelToXValue(scale, {}, 673, false), 400, 1e-9);
    EXPECT_NEAR(vrr.VRRPixelToXValue(scale, {}, 1206, false), 800, 1e-9);
    EXPECT_NEAR(vrr.VRRPixelToY1Value(scale, 151), 6, 1e-9);
}

wxBitmap Composite(const wxBitmap& graph, const wxBitmap& overlay)
{
    // Taking the full area as a sub-bitmap gives a new bitmap to draw on, so the graph itself
    // stays without the overlay and can serve as the "before" picture. The overlay is drawn with
    // its transparency, and the bitmap is released from the device context before it is returned.
    wxBitmap out = graph.GetSubBitmap(wxRect(0, 0, graph.GetWidth(), graph.GetHeight()));
    wxMemoryDC dc(out);
    dc.DrawBitmap(overlay, 0, 0, true);
    dc.SelectObject(wxNullBitmap);
    return out;
}

// A measurement of one second, drawn once on construction. That drawing fills the scale and the
// renderer's plot rectangle, which Overlay and the tests then use, so a Sample is ready as soon as
// it exists. The times are declared with their values because the constructor's loop runs over
// them.
struct Sample {
    Chroma::TrendGraph renderer;
    std::vector<double> times = Times(1001, 0.001);
    std::vector<double> lum, filt, trend;
    AxisScale scale;
    wxBitmap graph;
    Sample()
    {
        for (double t : times) {
            lum.push_back(50 + 10 * std::sin(2 * M_PI * 12 * t));
            filt.push_back(50 + 6 * std::sin(2 * M_PI * 12 * t - 0.4));
        }
        // With 600 points against 1001 samples the trend starts later than the other two series:
        // index 1001 - 600 - 1 = 400, so at 400 ms. Its values stay within 0.15 ... 0.25.
        for (int i = 0; i < 600; ++i)
            trend.push_back(0.2 + 0.05 * std::sin(i * 0.02));
        graph = renderer.DrawVRRTrend(4000.0f, kW, kH, lum, filt, trend, Chroma::BackColor::Waveform, scale, true, true,
                                      true, times, 1, 1, 1, false, 1.0);
    }
    wxBitmap Overlay(const SelectionBox& current, std::vector<SelectionBox>& ranges)
    {
        return renderer.DrawVRRTrendRangeSelection(4000.0f, kW, kH, lum, filt, trend, Chroma::BackColor::Waveform,
                                                   scale, times, 1, 1, 1, current, ranges.data(),
                                                   static_cast<int>(ranges.size()), 0, 1.0);
    }
};

// The limits are in milliseconds on the X axis. Only these four fields are set; the Y limits and
// kinds keep their defaults.
SelectionBox Stored(double from, double to, bool selected = false)
{
    SelectionBox b;
    b.startX = from;
    b.endX = to;
    b.isShown = true;
    b.isSelected = selected;
    return b;
}

// Whether the overlay added light (its faint fill) at the pixel.
bool Brightened(const Pixels& before, const Pixels& after, const wxPoint& p)
{
    const wxColour a = before.At(p.x, p.y), b = after.At(p.x, p.y);
    // The two white pixels count as brightened because added light can't show on white. Only red
    // and green are compared, and one rising channel is enough.
    return b.Red() > a.Red() || b.Green() > a.Green() || (a == kWhite && b == kWhite);
}

TEST(VrrOverlay, StoredRangeOverTheFullHeightWithMarkersAndNumber)
{
    Sample s;
    // The tests below pass fractions of the plot and ranges in milliseconds side by side; an axis
    // of exactly 1000 ms makes 100 ms the fraction 0.1.
    ASSERT_DOUBLE_EQ(s.scale.autoMaxX, 1000.0);
    // The default boxes between the stored ones are not shown and must be passed over without
    // ending the walk through the list. The last stored range reaches past the end of the axis on
    // purpose.
    std::vector<SelectionBox> ranges{Stored(100, 300), SelectionBox(), SelectionBox(), Stored(900, 1500),
                                     SelectionBox()};
    const wxBitmap shown = Composite(s.graph, s.Overlay(SelectionBox(), ranges));
    Rect r = s.renderer.PixelRect;
    const Pixels before(s.graph), after(shown);
    auto at = [&](double x, double y) { return Chroma::GraphGeometry::Map(r, x, y); };

    // The faint fill over 0.1 ... 0.3 from the bottom to the top of the
    // plot, none outside it. A black background pixel shows it best.
    auto blackIn = [&](double x0, double x1, double y) {
        for (int x = at(x0, 0).x + 3; x < at(x1, 0).x - 3; ++x)
            if (before.At(x, at(0, y).y) == kBlack)
                return wxPoint(x, at(0, y).y);
        return wxPoint(-1, -1);
    };
    for (double y : {0.03, 0.5, 0.97}) {
        const wxPoint in = blackIn(0.1, 0.3, y);
        ASSERT_GE(in.x, 0);
        EXPECT_TRUE(Brightened(before, after, in)) << y;
        // The stretch 0.35 ... 0.6 lies between the two stored ranges, 0.1 ... 0.3 and 0.9 ... 1,
        // so its pixels have to stay exactly black.
        const wxPoint out = blackIn(0.35, 0.6, y);
        ASSERT_GE(out.x, 0);
        EXPECT_EQ(after.At(out.x, out.y), kBlack) << y;
    }
    // Markers on top of both sides, white, with the number in black.
    for (double x : {0.1, 0.3}) {
        const int column = at(x, 0).x;
        // Row 2 is above the plot, which begins at row 17, and five pixels to the left of the edge
        // is inside the marker but beside its number. The number is then found by counting dark
        // pixels in the 7 x 10 pixels around the centre.
        EXPECT_TRUE(GraphsTest::Near(after.At(column - 5, 2), kWhite, 20)) << x;
        int dark = 0;
        for (int y = 1; y < 11; ++y)
            for (int dx = -3; dx < 4; ++dx)
                dark += after.At(column + dx, y).Red() < 100;
        EXPECT_GT(dark, 3) << x;
    }
    // The range past 1000 ms ends at the right edge.
    const int right = at(1.0, 0).x;
    EXPECT_TRUE(GraphsTest::Near(after.At(right - 5, 2), kWhite, 20));
    EXPECT_TRUE(GraphsTest::Near(after.At(right + 5, 2), kWhite, 20));
    EXPECT_TRUE(GraphsTest::Near(after.At(at(0.9, 0).x - 5, 2), kWhite, 20));
}

TEST(VrrOverlay, DragBoxAndSelectedRanges)
{
    Sample s;
    SelectionBox drag;
    drag.kindX = 0;
    drag.kindY = 2;
    drag.startX = 450;
    drag.endX = 650;
    drag.isShown = true;
    // Two selected: only the later one, in the accent, drawn last.
    std::vector<SelectionBox> ranges{Stored(100, 200, true), Stored(150, 350), Stored(300, 400, true)};
    const wxBitmap shown = Composite(s.graph, s.Overlay(drag, ranges));
    Rect r = s.renderer.PixelRect;
    const Pixels before(s.graph), after(shown);
    auto at = [&](double x, double y) { return Chroma::GraphGeometry::Map(r, x, y); };

    // The drag box: half the accent over black inside, dashed accent edges.
    wxPoint inside(-1, -1);
    for (int x = at(0.5, 0).x; x < at(0.6, 0).x && inside.x < 0; ++x)
        if (before.At(x, at(0, 0.5).y) == kBlack)
            inside = wxPoint(x, at(0, 0.5).y);
    ASSERT_GE(inside.x, 0);
    // Half of the accent (43, 144, 169) over black is about (21, 72, 84); the margin of 8 leaves
    // room for rounding in the blending.
    EXPECT_TRUE(GraphsTest::Near(after.At(inside.x, inside.y), wxColour(21, 72, 84), 8));
    const int edge = at(0.45, 0).x;
    int full = 0, gaps = 0;
    // The dashes are counted row by row along the left edge of the box, and a row counts as drawn
    // if the accent is in the expected column or one beside it. Both counts must pass 20: a solid
    // edge would leave no gaps and a missing one no dashes. The five rows at each end are left
    // out.
    for (int y = r.getTop() + 5; y < r.getBottom() - 5; ++y) {
        const bool on = GraphsTest::Near(after.At(edge, y), kAccent, 15) ||
                        GraphsTest::Near(after.At(edge + 1, y), kAccent, 15) ||
                        GraphsTest::Near(after.At(edge - 1, y), kAccent, 15);
        full += on;
        gaps += !on;
    }
    EXPECT_GT(full, 20);
    EXPECT_GT(gaps, 20);  // dashed

    // The first selected range is not drawn: no marker at 100 ms; the
    // plain one white, the later selected one in the accent.
    EXPECT_EQ(after.At(at(0.1, 0).x - 5, 2), before.At(at(0.1, 0).x - 5, 2));
    EXPECT_TRUE(GraphsTest::Near(after.At(at(0.15, 0).x - 5, 2), kWhite, 20));
    EXPECT_TRUE(GraphsTest::Near(after.At(at(0.35, 0).x - 5, 2), kWhite, 20));
    EXPECT_TRUE(GraphsTest::Near(after.At(at(0.3, 0).x - 5, 2), kAccent, 20));
    // Drawn last: its marker at 400 ms in the accent.
    EXPECT_TRUE(GraphsTest::Near(after.At(at(0.4, 0).x + 5, 2), kAccent, 20));

    // No measurement: a fully transparent overlay.
    std::vector<double> none;
    // The drag box and the ranges are still passed and shown; the empty luminance alone has to be
    // enough for an overlay without a visible pixel.
    const wxImage empty = s.renderer
                              .DrawVRRTrendRangeSelection(4000.0f, kW, kH, none, none, none, kBlack, s.scale, s.times,
                                                          1, 1, 1, drag, ranges.data(), 3, 0, 1.0)
                              .ConvertToImage();
    // The alpha data only exists if the image has an alpha channel, so this has to stop the test
    // before the pointer is read. It holds one byte per pixel, kW * kH in all.
    ASSERT_TRUE(empty.HasAlpha());
    EXPECT_TRUE(std::all_of(empty.GetAlpha(), empty.GetAlpha() + kW * kH, [](unsigned char a) { return a == 0; }));
}

TEST(VrrScreens, GraphWithTwoStoredRangesAndADragBox)
{
    const TestSupport::EnglishCatalog english;
    Sample s;
    SelectionBox drag;
    drag.kindX = 0;
    drag.kindY = 2;
    drag.startX = 600;
    drag.endX = 760;
    drag.isShown = true;
    // One plain and one selected range next to the drag box put the three looks of a selection
    // into one picture.
    std::vector<SelectionBox> ranges{Stored(80, 260), Stored(330, 520, true), SelectionBox(), SelectionBox(),
                                     SelectionBox()};
    const wxBitmap shown = Composite(s.graph, s.Overlay(drag, ranges));
    GraphsTest::WriteScreenshot(shown, "graphs_vrr");
    // The counts are taken from the graph without the overlay, because its fill and white markers
    // would change the colours of the series. The loops leave out the frame, so that its solid
    // lines add nothing to the counts.
    const Pixels px(s.graph);
    int white = 0, rose = 0, green = 0;
    Rect r = s.renderer.PixelRect;
    for (int y = r.getTop() + 1; y < r.getBottom(); ++y)
        for (int x = r.getLeft() + 1; x < r.getRight(); ++x) {
            // The series are anti-aliased: their colours within a margin.
            white += GraphsTest::Near(px.At(x, y), kWhite, 40);
            rose += GraphsTest::Near(px.At(x, y), Chroma::CustomGraphColor::DazzleRose, 40);
            green += GraphsTest::Near(px.At(x, y), Chroma::CustomGraphColor::Malachite, 40);
        }
    EXPECT_GT(white, 300);  // the dotted grid adds some
    EXPECT_GT(rose, 300);
    EXPECT_GT(green, 300);
}

}  // namespace
