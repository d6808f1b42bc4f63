// The waveform tab's graph, the JEITA tab's series and the zoom overlay:
// automatic and custom ranges as values, series and overlay by pixels, and
// the screenshots of an MX-9A XYZ waveform with and without a zoom box.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "GraphsTestSupport.h"
#include "graphs/GraphGeometry.h"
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
using Record = std::map<int, std::vector<double>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kZoom(43, 144, 169);

std::vector<double> Times(int count, double step)
{
    std::vector<double> t;
    for (int i = 0; i < count; ++i)
        t.push_back(i * step);
    return t;
}

// A ramp from lo to hi over count samples.
std::vector<double> Ramp(int count, double lo, double hi)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(lo + (hi - lo) * i / (count - 1));
    return v;
}

const std::vector<bool> kOnlyLuminance{false, true, false, false, false};
const std::vector<bool> kNone(5, false);
const std::vector<bool> kAll(5, true);

wxBitmap Trend(Record& o, Record& w, AxisScale& scale, const std::vector<double>& times,
               Chroma::WaveformGraphType type = Chroma::WaveformTrend, std::vector<bool> showO = kOnlyLuminance,
               std::vector<bool> showW = kNone, int circuit = 1, int sensor = 1)
{
    return TrendGraph::DrawWaveformTrend(0.0f, 750, 250, o, w, Chroma::BackColor::Waveform, scale, showO, showW, times,
                                         circuit, sensor, 1, false, 1.0, type);
}

TEST(WaveformRange, AutomaticRangesOfTheLuminanceAxis)
{
    Chroma::TrendGraph renderer;
    const struct {
        const char* what;
        std::vector<double> values;
        double upper, lower, middle;
    } cases[] = {
        {"0 ... 100", Ramp(101, 0, 100), 120, 0, 60},
        {"10 ... 20", Ramp(101, 10, 20), 22, 8, 15},
        {"a flat 50", std::vector<double>(101, 50.0), 51, 49, 50},
    };
    for (const auto& c : cases) {
        Record o{{1, c.values}}, w;
        AxisScale scale;
        Trend(o, w, scale, Times(101, 0.001), Chroma::WaveformTrend);
        EXPECT_NEAR(scale.autoMaxY1, c.upper, 1e-9) << c.what;
        EXPECT_NEAR(scale.autoMinY1, c.lower, 1e-9) << c.what;
        EXPECT_NEAR((scale.autoMaxY1 + scale.autoMinY1) / 2, c.middle, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(scale.autoMaxX, 100.0) << c.what;
        EXPECT_DOUBLE_EQ(scale.autoMinX, 0.0) << c.what;
        // Every key was added to both maps.
        EXPECT_EQ(o.size(), 5u);
        EXPECT_EQ(w.size(), 5u);
    }

    // 60 of 0 ... 100 lies on the middle line: the series' pixels about the
    // column of that sample (what differs from the bare frame) stand there.
    // The neighbouring columns are looked at too: the series is of the
    // dotted middle line's colour, so where it crosses one of the line's
    // dots it leaves that pixel as it was.
    const std::vector<double> times = Times(101, 0.001);
    Record o{{1, Ramp(101, 0, 100)}}, w;
    AxisScale scale;
    const wxBitmap graph = Trend(o, w, scale, times);
    Rect r = WG::PlotRect(750, 250, Chroma::WaveformTrend);
    AxisScale bareScale;
    const wxBitmap bare = renderer.Gridline_Waveform(750, 250, 101, 0.0f, 4, 4, Chroma::BackColor::Waveform, bareScale,
                                                     true, times, false, 1.0, Chroma::WaveformTrend);
    const int x = Chroma::GraphGeometry::Map(r, 0.6, 0).x;
    const std::vector<wxPoint> diff =
        GraphsTest::DifferingPixels(graph, bare, wxRect(x - 1, r.getTop() + 1, 3, r.getHeight() - 2));
    ASSERT_FALSE(diff.empty());
    const wxRect b = GraphsTest::Bounds(diff);
    const int middle = Chroma::GraphGeometry::Map(r, 0, 0.5).y;
    EXPECT_LE(b.GetTop(), middle + 1);
    EXPECT_GE(b.GetBottom(), middle - 1);
    EXPECT_LE(b.GetHeight(), 4);
}

TEST(WaveformRange, TimeAxisOfTheJeitaSeriesFromSinglePrecisionTimes)
{
    const TestSupport::EnglishCatalog english;
    std::vector<double> values(4096, 5.0);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 5.0 + std::sin(i * 0.05);
    AxisScale scale;
    const wxBitmap graph =
        TrendGraph::Draw(1.0f, 600, 250, values, Chroma::BackColor::Waveform, scale, 1, 1, Chroma::WaveformSeries);
    EXPECT_EQ(scale.autoMaxX, 999.755859375);
    EXPECT_EQ(scale.autoMinX, 0.0);
    EXPECT_NEAR(scale.autoMaxY1, 5.0 + 1.4, 1e-3);
    EXPECT_NEAR(scale.autoMinY1, 5.0 - 1.4, 1e-3);
    // The single series keeps the unmoved plot, width 2 in white.
    EXPECT_EQ(WG::PlotRect(600, 250, Chroma::WaveformSeries).getLeft(), 96);
    EXPECT_GT(Pixels(graph).LitInColumns(96, 96), 150);  // its frame stands there
    GraphsTest::WriteScreenshot(graph, "graphs_waveform_jeita");
    EXPECT_GT(Pixels(graph).LitInColumns(200, 400), 100);

    // One value: no range is computed or written.
    std::vector<double> one{3.0};
    AxisScale untouched;
    untouched.autoMaxY1 = 77;
    TrendGraph::Draw(1.0f, 600, 250, one, Chroma::BackColor::Waveform, untouched, 1, 1, Chroma::WaveformSeries);
    EXPECT_EQ(untouched.autoMaxY1, 77);
}

TEST(WaveformRange, CustomRangesAreUsedUnchanged)
{
    // Sampled every millisecond; 100.5 ... 200.5 ms is drawn from the 100 ms
    // sample to the 201 ms one, clipped at the plot's edges.
    const std::vector<double> times = Times(1000, 0.001);
    Record o{{1, Ramp(1000, 0, 999)}}, w;
    AxisScale scale;
    scale.isAutoX = false;
    scale.customMaxX = 200.5;
    scale.customMinX = 100.5;
    scale.isAutoY1 = false;
    scale.customMaxY1 = 300;
    scale.customMinY1 = -100;
    std::vector<double> cut, cutTimes;
    TrendGraph::GetScaledData(o[1], const_cast<std::vector<double>&>(times), cut, cutTimes, scale);
    ASSERT_FALSE(cut.empty());
    EXPECT_DOUBLE_EQ(cut.front(), 100.0);
    EXPECT_DOUBLE_EQ(cut.back(), 201.0);

    const wxBitmap graph = Trend(o, w, scale, times);
    EXPECT_EQ(scale.autoMaxY1, 300);
    EXPECT_EQ(scale.autoMinY1, -100);  // negative bottom kept
    EXPECT_DOUBLE_EQ(scale.autoMaxX, 200.5);
    EXPECT_DOUBLE_EQ(scale.autoMinX, 100.5);
    Rect r = WG::PlotRect(750, 250, Chroma::WaveformTrend);
    const Pixels px(graph);
    // The line runs from the left edge to the right edge of the plot,
    // clipped there: 100.5 at 100.5 ms and 200.5 at 200.5 ms, on -100 ... 300.
    auto whiteIn = [&](int x, double y) {
        const int py = Chroma::GraphGeometry::Map(r, 0, y).y;
        for (int dy = -2; dy <= 2; ++dy)
            if (px.At(x, py + dy).Red() > 120)  // the line is anti-aliased
                return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(r.getLeft() + 1, 200.5 / 400));
    EXPECT_TRUE(whiteIn(r.getRight() - 1, 300.5 / 400));
}

TEST(WaveformRange, RightAxisOfTheXyzGraphOverXLowAndYLowOnly)
{
    const std::vector<double> times = Times(100, 0.001);
    Record o{{0, Ramp(100, 0, 100)},
             {1, Ramp(100, 0, 100)},
             {2, Ramp(100, 0, 100)},
             {3, Ramp(100, 1000, 2000)},
             {4, Ramp(100, 1000, 1500)}};
    Record w = o;
    AxisScale scale;
    Trend(o, w, scale, times, Chroma::WaveformTrendXYZ, kAll, kAll, 0, 1);
    EXPECT_NEAR(scale.autoMaxY1, 120, 1e-9);
    EXPECT_NEAR(scale.autoMinY1, 0, 1e-9);
    // 1000 ... 2000: 800 ... 2200 (not raised to 0 either way).
    EXPECT_NEAR(scale.autoMaxY2, 2200, 1e-9);
    EXPECT_NEAR(scale.autoMinY2, 800, 1e-9);

    // Falling keys 3 and 4 reach below 0 on the right axis.
    Record o2{{1, Ramp(100, 0, 100)}, {3, Ramp(100, -10, 10)}};
    Record w2;
    Trend(o2, w2, scale, times, Chroma::WaveformTrendXYZ, kAll, kNone, 0, 1);
    EXPECT_NEAR(scale.autoMinY2, -14, 1e-9);

    // With the flicker graph the right axis keeps the custom pair.
    scale.customMaxY2 = 5;
    scale.customMinY2 = 1;
    Trend(o, w, scale, times, Chroma::WaveformTrendFlicker, kAll, kAll, 1, 1);
    EXPECT_EQ(scale.autoMaxY2, 5);
    EXPECT_EQ(scale.autoMinY2, 1);
}

TEST(WaveformRange, ChannelsTheInstrumentDoesNotDeliverLeaveTheRangeAlone)
{
    const std::vector<double> times = Times(100, 0.001);
    Record o{{0, std::vector<double>(100, kInf)}, {1, Ramp(100, 0, 100)}, {2, std::vector<double>(100, kInf)}};
    Record w = o;
    AxisScale scale;
    Trend(o, w, scale, times, Chroma::WaveformTrendXYZ, kAll, kAll, 0, 1);
    EXPECT_NEAR(scale.autoMaxY1, 120, 1e-9);
    EXPECT_NEAR(scale.autoMinY1, 0, 1e-9);
    // Nothing finite on the right axis: 1 ... -1.
    EXPECT_NEAR(scale.autoMaxY2, 1, 1e-9);
    EXPECT_NEAR(scale.autoMinY2, -1, 1e-9);
}

TEST(WaveformRange, SeriesShorterThanTheTimesAndSingleSamples)
{
    // A shown channel shorter than the luminance series is drawn over its
    // own length without reading past it.
    const std::vector<double> times = Times(100, 0.001);
    Record o{{1, Ramp(100, 0, 100)}, {0, Ramp(40, 0, 100)}}, w{{1, Ramp(30, 0, 50)}};
    AxisScale scale;
    Trend(o, w, scale, times, Chroma::WaveformTrendXYZ, kAll, kAll, 0, 1);
    EXPECT_NEAR(scale.autoMaxY1, 120, 1e-9);

    // One sample: no range written, no series, and no weighted series.
    Record one{{1, {5.0}}}, oneW{{1, {7.0}}};
    AxisScale untouched;
    untouched.autoMaxY1 = 42;
    const wxBitmap graph = Trend(one, oneW, untouched, {0.0}, Chroma::WaveformTrend, kAll, kAll);
    EXPECT_EQ(untouched.autoMaxY1, 42);
    const Pixels px(graph);
    const wxColour rose = Chroma::CustomGraphColor::DazzleRose;
    int roses = 0;
    for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x)
            roses += px.At(x, y) == rose;
    EXPECT_EQ(roses, 0);
}

TEST(WaveformTitle, KeysByCircuitAndSensor)
{
    const struct {
        int circuit, sensor, unit;
        Chroma::WaveformGraphType type;
        const char* key;
    } cases[] = {
        {1, 1, 1, Chroma::WaveformTrend, "GRAPH_LUMINANCE_AXIS_LABEL"},
        {1, 0, 0, Chroma::WaveformTrendXYZ, "GRAPH_LUMINANCE_AXIS_LABEL"},
        {0, 0, 1, Chroma::WaveformTrend, "COLOR_DATA_XYZ_TAB_X_LABEL"},
        {0, 2, 1, Chroma::WaveformTrend, "COLOR_DATA_XYZ_TAB_Z_LABEL"},
        {0, 2, 1, Chroma::WaveformTrendXYZ, "GRAPH_WVFM_XYLVZ_L_LABEL"},
        {0, 1, 1, Chroma::WaveformTrend, "GRAPH_WVFM_Y_CDM_LABEL"},
        {0, 1, 0, Chroma::WaveformTrendFlicker, "GRAPH_WVFM_Y_FL_LABEL"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(WG::LeftTitleKey(c.circuit, c.sensor, c.unit, c.type), c.key) << c.circuit << c.sensor << c.type;

    // The title is drawn in cyan left of the plot, the right one of the XYZ
    // graph right of it.
    Record o{{1, Ramp(100, 0, 100)}, {3, Ramp(100, 0, 10)}}, w;
    AxisScale scale;
    const wxBitmap graph = Trend(o, w, scale, Times(100, 0.001), Chroma::WaveformTrendXYZ, kAll, kNone, 0, 1);
    Rect r = WG::PlotRect(750, 250, Chroma::WaveformTrendXYZ);
    const Pixels px(graph);
    int left = 0, right = 0;
    for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x)
            if (px.At(x, y) == wxColour(0, 255, 255)) {
                left += x < r.getLeft();
                right += x > r.getRight();
            }
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
}

wxBitmap Composite(const wxBitmap& graph, const wxBitmap& overlay)
{
    wxBitmap out = graph.GetSubBitmap(wxRect(0, 0, graph.GetWidth(), graph.GetHeight()));
    wxMemoryDC dc(out);
    dc.DrawBitmap(overlay, 0, 0, true);
    dc.SelectObject(wxNullBitmap);
    return out;
}

// A zoom band from 200 to 600 ms over the full height.
SelectionBox Band()
{
    SelectionBox box;
    box.kindX = 0;
    box.kindY = 2;
    box.startX = 200;
    box.endX = 600;
    box.isShown = true;
    return box;
}

TEST(WaveformZoom, BandOverTheFullHeightWithOnlyItsSideEdges)
{
    const std::vector<double> times = Times(1001, 0.001);
    Record o{{1, Ramp(1001, 0, 100)}}, w;
    AxisScale scale;
    const wxBitmap graph = Trend(o, w, scale, times);
    ASSERT_DOUBLE_EQ(scale.autoMaxX, 1000.0);
    SelectionBox box = Band();
    const wxBitmap overlay = TrendGraph::DrawWaveformTrendZoomSelection(750, 250, o, w, scale, times, box);
    const wxBitmap shown = Composite(graph, overlay);
    Rect r = WG::PlotRect(750, 250, Chroma::WaveformTrend);
    const Pixels before(graph), after(shown);
    auto at = [&](double x, double y) { return Chroma::GraphGeometry::Map(r, x, y); };

    // Inside: the accent at half opacity over the black background.
    const wxPoint inside = at(0.4, 0.3);
    EXPECT_TRUE(GraphsTest::Near(after.At(inside.x, inside.y), wxColour(21, 72, 84), 6));
    // Outside the band, the graph unchanged.
    for (double x : {0.1, 0.7})
        EXPECT_EQ(after.At(at(x, 0.3).x, at(x, 0.3).y), before.At(at(x, 0.3).x, at(x, 0.3).y)) << x;
    // The side edges are stroked in the full accent somewhere along them.
    for (double x : {0.2, 0.6}) {
        const int column = at(x, 0).x;
        int full = 0;
        for (int y = r.getTop() + 5; y < r.getBottom() - 5; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                full += GraphsTest::Near(after.At(column + dx, y), kZoom, 12);
        EXPECT_GT(full, 20) << x;
    }
    // The top edge is not: along y = 0.99 inside the band, never the full
    // accent.
    const int topRow = at(0, 0.99).y;
    int topFull = 0;
    for (int x = at(0.3, 0).x; x < at(0.5, 0).x; ++x)
        topFull += GraphsTest::Near(after.At(x, topRow), kZoom, 12);
    EXPECT_EQ(topFull, 0);

    box.isShown = false;
    const wxImage hidden =
        TrendGraph::DrawWaveformTrendZoomSelection(750, 250, o, w, scale, times, box).ConvertToImage();
    ASSERT_TRUE(hidden.HasAlpha());
    const unsigned char* alpha = hidden.GetAlpha();
    EXPECT_TRUE(std::all_of(alpha, alpha + 750 * 250, [](unsigned char a) { return a == 0; }));

    // Without a luminance series the overlay stays empty too.
    Record empty, emptyW;
    box.isShown = true;
    const wxImage none =
        TrendGraph::DrawWaveformTrendZoomSelection(750, 250, empty, emptyW, scale, times, box).ConvertToImage();
    EXPECT_TRUE(std::all_of(none.GetAlpha(), none.GetAlpha() + 750 * 250, [](unsigned char a) { return a == 0; }));
}

TEST(WaveformZoom, TheBoxStandsOnItsOwnGraphWhateverWasDrawnSince)
{
    // The JEITA tab redraws its series, of another size and with the plot
    // not moved left, while the waveform tab's box is dragged.
    const std::vector<double> times = Times(1001, 0.001);
    Record o{{1, Ramp(1001, 0, 100)}}, w;
    AxisScale scale;
    Trend(o, w, scale, times);
    SelectionBox box = Band();
    const wxBitmap alone = TrendGraph::DrawWaveformTrendZoomSelection(750, 250, o, w, scale, times, box);
    std::vector<double> jeita(4096, 5.0);
    AxisScale jeitaScale;
    TrendGraph::Draw(1.0f, 600, 300, jeita, Chroma::BackColor::Waveform, jeitaScale, 1, 1, Chroma::WaveformSeries);
    const wxBitmap afterOther = TrendGraph::DrawWaveformTrendZoomSelection(750, 250, o, w, scale, times, box);
    const wxImage a = alone.ConvertToImage(), b = afterOther.ConvertToImage();
    ASSERT_TRUE(a.HasAlpha() && b.HasAlpha());
    EXPECT_TRUE(std::equal(a.GetAlpha(), a.GetAlpha() + 750 * 250, b.GetAlpha()));
    EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + 750 * 250 * 3, b.GetData()));
}

// Five channels of an MX-9A XYZ waveform, unfiltered and weighted.
void XyzRecord(Record& o, Record& w, std::vector<double>& times, int count)
{
    times = Times(count, 1.0 / 3000.0);
    for (int k = 0; k < 5; ++k) {
        const double level = k < 3 ? 40.0 + 10 * k : 1500.0 + 200 * k;
        const double depth = k < 3 ? 0.2 : 0.1;
        o[k].resize(count);
        w[k].resize(count);
        for (int i = 0; i < count; ++i) {
            const double phase = 2 * M_PI * 60.0 * times[i];
            o[k][i] = level * (1 + depth * std::sin(phase) + 0.03 * std::sin(phase * 17));
            w[k][i] = level * (1 + depth * 0.8 * std::sin(phase - 0.3));
        }
    }
}

TEST(WaveformScreens, Mx9aXyzWaveformWithAndWithoutAZoomBox)
{
    const TestSupport::EnglishCatalog english;
    Record o, w;
    std::vector<double> times;
    XyzRecord(o, w, times, 1024);
    AxisScale scale;
    const wxBitmap graph = TrendGraph::DrawWaveformTrend(0.0f, 900, 300, o, w, Chroma::BackColor::Waveform, scale, kAll,
                                                         kAll, times, 0, 1, 1, false, 1.0, Chroma::WaveformTrendXYZ);
    GraphsTest::WriteScreenshot(graph, "graphs_waveform_xyz");
    // Every channel's colours are drawn.
    const Pixels px(graph);
    for (int k = 0; k < 5; ++k) {
        int unfiltered = 0, weighted = 0;
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) {
                unfiltered += px.At(x, y) == Chroma::ConstData::waveformDataGraphColor[k];
                weighted += px.At(x, y) == Chroma::ConstData::waveformFilterDataGraphColor[k];
            }
        EXPECT_GT(unfiltered, 50) << k;
        EXPECT_GT(weighted, 50) << k;
    }

    SelectionBox box;
    box.kindX = 0;
    box.kindY = 0;
    box.startX = scale.autoMaxX * 0.3;
    box.endX = scale.autoMaxX * 0.55;
    box.startY = scale.autoMinY1 + (scale.autoMaxY1 - scale.autoMinY1) * 0.2;
    box.endY = scale.autoMinY1 + (scale.autoMaxY1 - scale.autoMinY1) * 0.8;
    box.isShown = true;
    const wxBitmap overlay = TrendGraph::DrawWaveformTrendZoomSelection(900, 300, o, w, scale, times, box);
    GraphsTest::WriteScreenshot(Composite(graph, overlay), "graphs_waveform_xyz_zoom");

    // A full record of 262,144 samples, drawn as the waveform tab draws it.
    Record big, bigW;
    std::vector<double> bigTimes;
    XyzRecord(big, bigW, bigTimes, 262144);
    const auto start = std::chrono::steady_clock::now();
    TrendGraph::DrawWaveformTrend(0.0f, 900, 300, big, bigW, Chroma::BackColor::Waveform, scale, kAll, kAll, bigTimes,
                                  0, 1, 1, false, 1.0, Chroma::WaveformTrendXYZ);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("full draw of 262144 samples x 10 series: %.1f ms\n", ms);
    RecordProperty("full_draw_ms", static_cast<int>(ms));
}

}  // namespace
