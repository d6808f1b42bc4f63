// The empty time graph: its plot rectangle and fonts, the sample times and
// their labels, the ticks and units of the time axis, the series cut to a
// time range and the export legend.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <wx/intl.h>

#include "GraphsTestSupport.h"
#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGeometry.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::AxisScale;
using Chroma::Rect;
using Chroma::TrendGraph;
using Chroma::WaveformGraphType;
using GraphsTest::Pixels;
namespace WG = Chroma::WaveformGeometry;

// Checks the empty time graph in two ways: as values, by calling the tick, label, time and cut
// functions directly, and as pixels, by drawing a frame and probing the bitmap. The pixel tests
// draw first and then read the plot rectangle and the fonts back from the renderer, since these
// describe the latest drawing. From them they work out where a label, title or legend entry must
// stand and look for it there. Sample times are in seconds, while the custom limits in AxisScale
// are in milliseconds.
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kCyan(0, 255, 255);

// Draws a frame of 4 by 4 divisions whose sample count is taken from times, so the two cannot
// disagree. Besides the returned bitmap, the renderer is left with the PixelRect, ScaleFont and
// Sub of this drawing, which the tests read before they draw again.
wxBitmap Frame(Chroma::TrendGraph& renderer, int width, int height, AxisScale& scale, const std::vector<double>& times,
               WaveformGraphType type = Chroma::WaveformTrend, bool forExport = false, double imageScale = 1.0,
               const wxColour& background = kBlack)
{
    return renderer.Gridline_Waveform(width, height, static_cast<int>(times.size()), 0.0f, 4, 4, background, scale,
                                      true, times, forExport, imageScale, type);
}

// Starts at 0 and ends at (count - 1) * step, so 401 samples of 0.001 are needed to reach 0.4.
// Multiplying, in place of adding up the step, keeps rounding errors from growing along the ramp.
std::vector<double> Ramp(int count, double step)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(i * step);
    return v;
}

// Leaves out ticks that exist but carry no visible label, such as the ends of an axis from 12.5 to
// 87.5 ms.
std::vector<wxString> DrawnTexts(const WG::TimeAxis& axis)
{
    std::vector<wxString> texts;
    for (const WG::TimeLabel& l : axis.labels)
        if (l.drawn)
            texts.push_back(l.text);
    return texts;
}

// The single series stands 42 pixels further right than the others, at both edges: 120 - 78 and
// 712 - 670. Width, top and bottom are therefore the same for each type, and only the position
// depends on it.
TEST(WaveformFrame, PlotMovesLeftForEveryGraphButTheSingleSeries)
{
    Chroma::TrendGraph renderer;
    const struct {
        WaveformGraphType type;
        int left, right;
    } cases[] = {
        {Chroma::WaveformTrend, 78, 670},        {Chroma::WaveformTrendXYZ, 78, 670}, {Chroma::VRRTrend, 78, 670},
        {Chroma::WaveformTrendFlicker, 78, 670}, {Chroma::WaveformSeries, 120, 712},
    };
    for (const auto& c : cases) {
        AxisScale scale;
        Frame(renderer, 750, 250, scale, Ramp(10, 0.01), c.type);
        // A copy, taken after the draw, because the next case draws with the same renderer.
        const Rect r = renderer.PixelRect;
        EXPECT_EQ(r.getLeft(), c.left) << c.type;
        EXPECT_EQ(r.getRight(), c.right) << c.type;
        EXPECT_EQ(r.getTop(), 12) << c.type;
        EXPECT_EQ(r.getBottom(), 207) << c.type;
        EXPECT_EQ(r.getWidth(), 592) << c.type;  // as built
        EXPECT_EQ(r.getHeight(), 195) << c.type;
    }
}

// The expected sizes follow 7 percent of the plot height: 195 * 0.07 = 13.65 and 140 * 0.07 = 9.8.
// Rounding comes before the image scale and the limits of 13 and 6 after it, so a change of order
// shows up here.
TEST(WaveformFrame, ScaleFonts)
{
    Chroma::TrendGraph renderer;
    AxisScale scale;
    // Plot height 195: 13.65 rounds to 14, at most 13.
    Frame(renderer, 750, 250, scale, Ramp(10, 0.01));
    EXPECT_EQ(Chroma::GraphFontSize(renderer.Sub->getScaleFont()), 13);
    EXPECT_EQ(Chroma::GraphFontSize(renderer.ScaleFont), 13);

    // Exported at 0.5, plot height 140: 9.8 -> 10 -> 5, below 7 so 6; the
    // scale font then at 0.8 of that, the drawing object's unscaled.
    Frame(renderer, 600, 180, scale, Ramp(10, 0.01), Chroma::WaveformTrendXYZ, true, 0.5);
    EXPECT_EQ(renderer.PixelRect.getHeight(), 140);
    const wxFont sub = renderer.Sub->getScaleFont();
    EXPECT_EQ(Chroma::GraphFontSize(sub), 6);
    // 0.8 of 6 is 4.8, which is below the minimum of 6 and not a whole number. The minimum thus
    // applies before the factor, and the fractional size has to be compared.
    EXPECT_NEAR(renderer.ScaleFont->GetFractionalPointSize(), 0.8 * sub.GetFractionalPointSize(), 0.01);

    // WaveformTrend ignores the image scale.
    Frame(renderer, 750, 250, scale, Ramp(10, 0.01), Chroma::WaveformTrend, true, 0.5);
    EXPECT_EQ(Chroma::GraphFontSize(renderer.Sub->getScaleFont()), 13);
}

// The step is 1 / (count * second argument): 1 / (4 * 2) = 0.125. New times go behind what the
// vector already holds, so the 7.0 stays in front, and a count of 0 adds nothing.
TEST(WaveformTimes, SampleTimesAreAppendedInSinglePrecision)
{
    std::vector<double> t{7.0};
    TrendGraph::GetWaveformTimeArray(4, 2.0f, t);
    EXPECT_EQ(t, (std::vector<double>{7.0, 0.0, 0.125, 0.25, 0.375}));
    TrendGraph::GetWaveformTimeArray(0, 2.0f, t);
    EXPECT_EQ(t.size(), 5u);

    std::vector<double> k;
    TrendGraph::GetWaveformTimeArray(4096, 1.0f, k);
    // The last sample is 4095 / 4096, not 1. The fraction is a sum of powers of two that single
    // precision holds exactly, which is why EXPECT_EQ is enough.
    EXPECT_EQ(k.back(), 0.999755859375);

    // Unlike the times, labels replace the old content. Their number comes from the times and not
    // from the first argument, which is 99 here for three times. The flag chooses between three
    // decimals and six.
    std::vector<wxString> labels{"old"};
    TrendGraph::GetWaveformTimeLabels(99, {0.0, 0.0125, 1.5}, labels, true);
    EXPECT_EQ(labels, (std::vector<wxString>{"0.000", "0.013", "1.500"}));
    TrendGraph::GetWaveformTimeLabels(0, {0.0125}, labels, false);
    EXPECT_EQ(labels, (std::vector<wxString>{"0.012500"}));
}

// A pair counts only if another label follows it. In 1, 2, 2, 3 the equal pair is followed by 3
// and is found; in 1, 2, 2 it is the last pair and is passed over, and two labels have no pair
// that qualifies.
TEST(WaveformTimes, NeighbouringLabels)
{
    const struct {
        std::vector<wxString> labels;
        bool same;
    } cases[] = {
        {{"1", "1"}, false},       // fewer than three
        {{"1", "2", "2"}, false},  // the last pair is not compared
        {{"1", "1", "2"}, true},  {{"1", "2", "3", "3"}, false}, {{"1", "2", "2", "3"}, true},
    };
    for (auto c : cases)
        EXPECT_EQ(TrendGraph::HasSameLabel(c.labels), c.same) << c.labels.size();
    EXPECT_TRUE(TrendGraph::IsEqual(1.0, 1.0 + 1e-12, 1e-10));
    // In double precision 1.1 - 1.0 is 0.10000000000000009, slightly more than the tolerance, so
    // this result does not depend on whether the limit itself counts as equal.
    EXPECT_FALSE(TrendGraph::IsEqual(1.0, 1.1, 0.1));
}

// The major ticks are the minimum, the multiples of the step above it, and the maximum. The
// maximum is added even where the last multiple has already reached it, hence 0.4 and 50.0 twice,
// yet such a value is labelled once. An end that is no multiple of the step, such as 6.4 ms with a
// step of 2 ms, gets a tick but no label.
TEST(WaveformTimeAxis, TicksLabelsAndUnits)
{
    const struct {
        const char* what;
        double min, max;
        double step;
        std::vector<double> major;
        WG::TimeUnit unit;
        std::vector<wxString> drawn;
    } cases[] = {
        {"0 ... 0.4 s",
         0.0,
         0.4,
         0.1,
         {0.0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.4},
         WG::TimeUnit::Seconds,
         {"0.000", "0.100", "0.200", "0.300", "0.400"}},
        {"0 ... 6.4 ms",
         0.0,
         0.0064,
         0.002,
         {0.0, 0.002, 0.004, 0.006, 0.0064},
         WG::TimeUnit::Milliseconds,
         {"0.000", "2.000", "4.000", "6.000"}},
        {"12.5 ... 87.5 ms",
         0.0125,
         0.0875,
         0.02,
         {0.0125, 0.02, 0.04, 0.06, 0.08, 0.0875},
         WG::TimeUnit::Seconds,
         {"0.020", "0.040", "0.060", "0.080"}},
        {"0 ... 50 s",
         0.0,
         50.0,
         10.0,
         {0.0, 10.0, 20.0, 30.0, 40.0, 50.0, 50.0},
         WG::TimeUnit::Seconds,
         {"0.000", "10.000", "20.000", "30.000", "40.000", "50.000"}},
    };
    for (const auto& c : cases) {
        const WG::TimeTicks ticks = WG::Ticks(c.min, c.max);
        EXPECT_NEAR(ticks.step, c.step, 1e-15) << c.what;
        // Has to stop the test on a mismatch, because the loop below indexes ticks.major by the
        // expected size and the minor ticks are measured from ticks.major[1].
        ASSERT_EQ(ticks.major.size(), c.major.size()) << c.what;
        for (size_t i = 0; i < c.major.size(); ++i)
            EXPECT_NEAR(ticks.major[i], c.major[i], 1e-12) << c.what << " tick " << i;
        // Minor ticks at a fifth of the step, inside the axis.
        for (double m : ticks.minor) {
            // Measured from the second major tick, since the first is the axis minimum and need
            // not be a multiple of the step. For 12.5 ms with a step of 20 ms, a minor tick at 16
            // ms gives (16 - 20) / 4 = -1, but from 12.5 it would give 0.875.
            const double k = (m - ticks.major[1]) / (c.step / 5);
            EXPECT_NEAR(k, std::round(k), 1e-6) << c.what;
            EXPECT_GT(m, c.min) << c.what;
        }
        const WG::TimeAxis axis = WG::TimeLabels(ticks.major, true, Chroma::WaveformTrend);
        EXPECT_EQ(axis.unit, c.unit) << c.what;
        EXPECT_EQ(DrawnTexts(axis), c.drawn) << c.what;
    }
}

// The unit gets smaller when two neighbouring ticks would read the same at three decimals. 0.1 and
// 0.1001 s both give 0.100, but 100.000 and 100.100 in milliseconds.
TEST(WaveformTimeAxis, EqualNeighboursMoveTheUnitDown)
{
    // 0.100, 0.100, 0.200 s read apart in milliseconds.
    WG::TimeAxis axis = WG::TimeLabels({0.1, 0.1001, 0.2}, true, Chroma::WaveformTrend);
    EXPECT_EQ(axis.unit, WG::TimeUnit::Milliseconds);
    EXPECT_EQ(axis.labels[0].text, "100.000");
    EXPECT_EQ(axis.labels[1].text, "100.100");
    // Equal neighbours in microseconds stay.
    axis = WG::TimeLabels({1e-6, 1.0000001e-6, 2e-6}, true, Chroma::WaveformTrend);
    EXPECT_EQ(axis.unit, WG::TimeUnit::Microseconds);
    // 1 and 1.0000001 microseconds both read 1.000. The labels stay equal, as there is no further
    // change of unit after microseconds.
    EXPECT_EQ(axis.labels[0].text, axis.labels[1].text);
    // Without unit scaling the ticks stay in seconds.
    axis = WG::TimeLabels({0.0, 0.002, 0.004}, false, Chroma::WaveformTrend);
    EXPECT_EQ(axis.unit, WG::TimeUnit::Seconds);
    // The flag alone makes the difference: with unit scaling on, an axis from 0 to 6.4 ms with the
    // same 2 ms step is labelled in milliseconds.
    EXPECT_EQ(axis.labels[1].text, "0.002");
}

// Computes each label's place from the same tick and geometry functions and then looks for its
// text in the bitmap, so a drawing that strays from them fails even if the label values are right.
TEST(WaveformTimeAxis, LabelsAndTitleStandWhereTheAxisPutsThem)
{
    Chroma::TrendGraph renderer;
    const TestSupport::EnglishCatalog english;
    const struct {
        const char* what;
        std::vector<double> times;
        bool autoX;
        double customMax, customMin;
        const char* title;
    } cases[] = {
        {"auto 0 ... 0.4 s", Ramp(401, 0.001), true, 0, 0, "GRAPH_SEC_AXIS_LABEL"},
        {"auto 0 ... 6.4 ms", Ramp(65, 0.0001), true, 0, 0, "GRAPH_MSEC_AXIS_LABEL"},
        {"custom 12.5 ... 87.5 ms", Ramp(101, 0.001), false, 87.5, 12.5, "GRAPH_SEC_AXIS_LABEL"},
    };
    for (const auto& c : cases) {
        AxisScale scale;
        scale.isAutoX = c.autoX;
        scale.customMaxX = c.customMax;
        scale.customMinX = c.customMin;
        const wxBitmap graph = Frame(renderer, 750, 250, scale, c.times);
        const wxFont font = renderer.ScaleFont;
        Rect r = renderer.PixelRect;
        // Custom limits are given in milliseconds and the ticks are computed in seconds, so 12.5
        // becomes 0.0125. With automatic X the axis runs from the first sample to the last.
        const double min = c.autoX ? c.times.front() : c.customMin / 1000;
        const double max = c.autoX ? c.times.back() : c.customMax / 1000;
        const WG::TimeAxis axis = WG::TimeLabels(WG::Ticks(min, max).major, true, Chroma::WaveformTrend);
        for (const WG::TimeLabel& l : axis.labels) {
            if (!l.drawn)
                continue;
            const wxSize size = GraphsTest::TextExtent(l.text, font);
            // Positions are fractions of the plot with y counted upwards from its bottom edge, so
            // -0.02 puts the labels just below the plot and -0.12 puts the title under them.
            const wxPoint at = Chroma::GraphGeometry::CentredTextTopLeft(r, l.x, -0.02, size.GetWidth());
            EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, l.text, font, at, kWhite, kBlack, 0.0, true))
                << c.what << " " << l.text;
        }
        const wxString title = wxGetTranslation(c.title);
        const wxPoint at =
            Chroma::GraphGeometry::CentredTextTopLeft(r, 0.5, -0.12, GraphsTest::TextExtent(title, font).GetWidth());
        EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, title, font, at, kCyan, kBlack)) << c.what;
    }
    AxisScale scale;
    GraphsTest::WriteScreenshot(Frame(renderer, 750, 250, scale, Ramp(65, 0.0001)), "graphs_waveform_frame");
}

// Ticks needs a finite span above zero. Infinity does lie above the minimum, and every ordering
// comparison with NaN is false, so a plain test for max <= min would let both through. The frame
// must still be drawn for such spans, with equal divisions in place of time ticks.
TEST(WaveformTimeAxis, SpansThatAreNotPositiveGiveAnAxisWithoutTimeLabels)
{
    Chroma::TrendGraph renderer;
    EXPECT_TRUE(WG::Ticks(0.5, 0.5).Empty());
    EXPECT_TRUE(WG::Ticks(0.2, 0.1).Empty());
    EXPECT_TRUE(WG::Ticks(0.0, std::numeric_limits<double>::infinity()).Empty());
    EXPECT_TRUE(WG::Ticks(std::nan(""), 1.0).Empty());

    const struct {
        const char* what;
        std::vector<double> times;
        bool autoX;
        double customMax, customMin;
    } cases[] = {
        {"one sample", {0.5}, true, 0, 0},
        {"custom maximum below the minimum", Ramp(100, 0.001), false, 10.0, 50.0},
        {"no samples", {}, true, 0, 0},
    };
    for (const auto& c : cases) {
        AxisScale scale;
        scale.isAutoX = c.autoX;
        scale.customMaxX = c.customMax;
        scale.customMinX = c.customMin;
        const wxBitmap graph = Frame(renderer, 750, 250, scale, c.times);
        Rect r = renderer.PixelRect;
        const Pixels px(graph);
        // Four equal divisions: the dotted line at a quarter, none between.
        const int quarter = Chroma::GraphGeometry::Map(r, 0.25, 0).x;
        const int between = Chroma::GraphGeometry::Map(r, 0.125, 0).x;
        int atQuarter = 0, atBetween = 0;
        // Stays two rows clear of the plot's top and bottom, so that the frame is not counted as
        // part of a vertical line.
        for (int y = r.getTop() + 2; y < r.getBottom() - 2; ++y) {
            atQuarter += px.Lit(quarter, y);
            atBetween += px.Lit(between, y);
        }
        // The line is dotted and lights only some of the rows, so a lower bound is asked for and
        // not the full height.
        EXPECT_GT(atQuarter, 10) << c.what;
        EXPECT_EQ(atBetween, 0) << c.what;
        // No time label under the axis; the seconds title below them.
        int labels = 0;
        // The strip between plot and title, where labels would stand. With the bottom at 207 and a
        // height of 195 it runs from 210 to about 229, and a label at -0.02 would begin near 211.
        const int labelTop = r.getBottom() + 3;
        const int labelBottom = Chroma::GraphGeometry::Map(r, 0, -0.12).y - 1;
        for (int y = labelTop; y < labelBottom; ++y)
            for (int x = 0; x < graph.GetWidth(); ++x)
                labels += px.Lit(x, y);
        EXPECT_EQ(labels, 0) << c.what;
        // No catalogue is created in this test. wxGetTranslation returns the key itself when it
        // finds no translation, so the text looked for may be the bare key.
        const wxString title = wxGetTranslation("GRAPH_SEC_AXIS_LABEL");
        const wxFont font = renderer.ScaleFont;
        const wxPoint at =
            Chroma::GraphGeometry::CentredTextTopLeft(r, 0.5, -0.12, GraphsTest::TextExtent(title, font).GetWidth());
        EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, title, font, at, kCyan, kBlack)) << c.what;
    }
}

// The cut keeps one sample beyond each limit, so a line can run up to both plot edges. For 2 to 4
// ms at one sample per millisecond that is samples 1 to 5. The limits are in milliseconds, the
// times in seconds.
TEST(WaveformCut, SeriesCutToTheCustomRange)
{
    std::vector<double> times = Ramp(10, 0.001), s1 = Ramp(10, 1.0), s2 = Ramp(10, 10.0), none;
    std::vector<double> trend{100, 101, 102, 103, 104, 105, 106, 107};
    AxisScale scale;
    scale.isAutoX = false;
    scale.customMaxX = 4.0;
    scale.customMinX = 2.0;

    std::vector<double> o1, o2, o3, ot;
    TrendGraph::GetScaledData(s1, s2, none, times, o1, o2, o3, ot, scale);
    EXPECT_EQ(o1, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(o2, (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_TRUE(o3.empty());
    ASSERT_EQ(ot.size(), 5u);
    EXPECT_DOUBLE_EQ(ot.front(), 0.001);
    EXPECT_DOUBLE_EQ(ot.back(), 0.005);

    // With a trend every sample from the first one on, the first one twice.
    o1.clear(), o2.clear(), o3.clear(), ot.clear();
    TrendGraph::GetScaledData(s1, s2, trend, times, o1, o2, o3, ot, scale);
    EXPECT_EQ(o1, (std::vector<double>{0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(o3, (std::vector<double>{100, 100, 101, 102, 103, 104, 105}));
    // The times get the doubled first entry as well, so they stay as long as the series they
    // belong to.
    EXPECT_EQ(ot.size(), 7u);

    // A weighted series of another length is not cut.
    std::vector<double> shorter(9, 1.0);
    o1.clear(), o2.clear(), o3.clear(), ot.clear();
    TrendGraph::GetScaledData(s1, shorter, none, times, o1, o2, o3, ot, scale);
    EXPECT_EQ(o1.size(), 5u);
    // The series of 9 values does not match the 10 times and is left out altogether, while the
    // matching one is still cut.
    EXPECT_TRUE(o2.empty());

    // A trend longer than the cut keeps no more than it holds.
    std::vector<double> shortTrend{100, 101};
    o1.clear(), o2.clear(), o3.clear(), ot.clear();
    TrendGraph::GetScaledData(s1, s2, shortTrend, times, o1, o2, o3, ot, scale);
    // The full cut would go on with 101 after the doubled 100, but it ends at the two entries that
    // the trend has.
    EXPECT_EQ(o3, (std::vector<double>{100, 100}));

    // Automatic X, or times that do not match, copy the series whole.
    for (bool autoX : {true, false}) {
        // Works on a copy, because the one-series call further down still needs the custom range
        // in scale.
        AxisScale s = scale;
        s.isAutoX = autoX;
        // With the custom range the times are one short of the 10 samples, which is the mismatch
        // that leads to whole copies.
        std::vector<double> t = autoX ? times : Ramp(9, 0.001);
        o1.clear(), o2.clear(), o3.clear(), ot.clear();
        TrendGraph::GetScaledData(s1, s2, none, t, o1, o2, o3, ot, s);
        EXPECT_EQ(o1, s1);
        EXPECT_EQ(o2, s2);
        EXPECT_EQ(ot, t);
    }

    // The one-series form.
    std::vector<double> v, vt;
    TrendGraph::GetScaledData(s1, times, v, vt, scale);
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3, 4, 5}));
}

// Draws each graph type for export, computes the legend a second time with ExportLegend and checks
// that its lines and texts are found in the bitmap at the computed places.
TEST(WaveformLegend, RowsOfEachGraphType)
{
    Chroma::TrendGraph renderer;
    const wxColour rose = Chroma::CustomGraphColor::DazzleRose, malachite = Chroma::CustomGraphColor::Malachite;
    const struct {
        WaveformGraphType type;
        size_t lines, texts;
    } cases[] = {
        {Chroma::WaveformTrend, 2, 2},      {Chroma::WaveformSeries, 2, 2},         {Chroma::VRRTrend, 3, 3},
        {Chroma::WaveformTrendXYZ, 10, 13}, {Chroma::WaveformTrendFlicker, 10, 13},
    };
    for (const auto& c : cases) {
        AxisScale scale;
        const wxBitmap graph = Frame(renderer, 750, 250, scale, Ramp(10, 0.01), c.type, true, 1.0);
        // Widened by min(260, 750 / 4).
        EXPECT_EQ(graph.GetWidth(), 750 + 187) << c.type;
        const wxFont font = renderer.ScaleFont;
        // Measured in the font the export has just used, so that the recomputed legend lies where
        // the drawn one does. The taller of the two texts counts.
        const int h = std::max(GraphsTest::TextExtent(wxGetTranslation("WAVEFORM_ORIGINAL_DATA_CHECK"), font).y,
                               GraphsTest::TextExtent(wxGetTranslation("WAVEFORM_WEIGHTED_DATA_CHECK"), font).y);
        const WG::Legend legend = WG::ExportLegend(750, 1.0, h, c.type, false);
        ASSERT_EQ(legend.lines.size(), c.lines) << c.type;
        ASSERT_EQ(legend.texts.size(), c.texts) << c.type;
        const Pixels px(graph);
        for (const WG::LegendLine& line : legend.lines) {
            const wxPoint mid((line.from.x + line.to.x) / 2, line.from.y);
            EXPECT_TRUE(GraphsTest::Near(px.At(mid.x, mid.y), line.colour, 10))
                << c.type << " line at " << mid.x << "," << mid.y;
        }
        // Texts are probed where no other entry reaches into their box (the
        // untranslated keys of the table run into its second column).
        std::vector<wxRect> boxes;
        for (const WG::LegendText& text : legend.texts)
            boxes.emplace_back(text.topLeft, GraphsTest::TextExtent(wxGetTranslation(text.key), font));
        // Line boxes go behind the text boxes, so boxes[t] still belongs to legend.texts[t] in the
        // loop below. Two pixels are added above and below, as a level line has hardly any height
        // of its own.
        for (const WG::LegendLine& line : legend.lines)
            boxes.emplace_back(line.from - wxPoint(0, 2), line.to + wxPoint(0, 2));
        for (size_t t = 0; t < legend.texts.size(); ++t) {
            const WG::LegendText& text = legend.texts[t];
            // A text that runs past the right edge of the bitmap is cut off there and could not be
            // matched in full.
            bool alone = boxes[t].GetRight() < graph.GetWidth();
            for (size_t o = 0; o < boxes.size(); ++o)
                alone = alone && (o == t || !boxes[t].Intersects(boxes[o]));
            if (!alone)
                continue;
            EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, wxGetTranslation(text.key), font, text.topLeft, kWhite, kBlack,
                                                0.0, true))
                << c.type << " " << text.key;
        }
        if (c.type == Chroma::WaveformTrend || c.type == Chroma::VRRTrend) {
            EXPECT_EQ(legend.lines[0].colour, kWhite);
            EXPECT_EQ(legend.lines[1].colour, rose);
        }
        if (c.type == Chroma::VRRTrend)
            EXPECT_EQ(legend.lines[2].colour, malachite);
        if (c.type == Chroma::WaveformTrendXYZ)
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(legend.lines[2 * i].colour, Chroma::ConstData::waveformDataGraphColor[i]);
                EXPECT_EQ(legend.lines[2 * i + 1].colour, Chroma::ConstData::waveformFilterDataGraphColor[i]);
            }
    }
    // The original line is black on the white background.
    EXPECT_EQ(WG::ExportLegend(750, 1.0, 12, Chroma::WaveformTrend, true).lines[0].colour, kBlack);
    // Second column of the table at a smaller scale.
    const WG::Legend small = WG::ExportLegend(400, 0.5, 8, Chroma::WaveformTrendXYZ, false);
    // S 0.5: m 7, k 12, c2 = (int)(400 + 7 + 12 + 72 * 0.5) = 455.
    EXPECT_EQ(small.texts[2].topLeft, wxPoint(455, 14 + 9));
    EXPECT_EQ(small.lines[1].from.x, 455);
}

}  // namespace
