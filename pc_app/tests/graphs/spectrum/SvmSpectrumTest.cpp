// The SVM amplitude spectrum: automatic ranges, lines at their amplitude,
// the "%.6g" tick labels, and the bare grid without a measurement.
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "SpectrumTestSupport.h"
#include "graphs/GraphGeometry.h"
#include "graphs/SpectrumGeometry.h"
#include "graphs/SpectrumGraph.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::AxisScale;
using Chroma::Rect;
using Chroma::SpectrumGraph;
using GraphsTest::Pixels;
using SpectrumTest::kRose;
using SpectrumTest::Renderer;
namespace Geometry = Chroma::SpectrumGeometry;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<wxString> Texts(const std::vector<Geometry::Label>& labels)
{
    std::vector<wxString> texts;
    for (const Geometry::Label& l : labels)
        texts.push_back(l.text);
    return texts;
}

std::vector<double> Every100Hz(size_t n)
{
    std::vector<double> f;
    for (size_t i = 0; i < n; ++i)
        f.push_back(100.0 * static_cast<double>(i + 1));
    return f;
}

// Draws 400 x 300 with the shared renderer. The scale is input and output: its flags and custom
// pairs choose the range, and the drawing writes the range it used into the automatic pairs, which
// the tests then read.
wxBitmap DrawSvm(std::vector<double> amplitudes, std::vector<double> frequencies, AxisScale& scale)
{
    return Renderer().DrawSVM(400, 300, amplitudes, frequencies, Chroma::BackColor::Spectrum, 0, scale, 1.0);
}

// The margin is a fifth of the span on either side. 4 ... 6 has a span of 2, so 0.4 is added and
// taken off, giving 3.6 ... 6.4. For 0 ... 10 the lower end would be -2 and is held at 0. Equal
// levels have no span to take a fifth of and get 1 either side.
TEST(SvmSpectrum, AutomaticAmplitudeRangeWithAFifthOfTheSpanAsMargin)
{
    const struct {
        const char* what;
        std::vector<double> amplitudes;
        double max, min;
    } cases[] = {
        {"one level: 1 either side", {2.0, 2.0, 2.0}, 3.0, 1.0},
        {"0 ... 10: never below 0", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12.0, 0.0},
        {"4 ... 6", {6.0, 4.0}, 6.4, 3.6},
        // Undelivered values (+infinity) and NaN take no part.
        {"not finite values left out", {kInf, 0.0, kNaN, 10.0, kInf}, 12.0, 0.0},
        {"nothing finite", {kInf, kInf}, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AxisScale scale;
        DrawSvm(c.amplitudes, Every100Hz(c.amplitudes.size()), scale);
        EXPECT_NEAR(scale.autoMaxY1, c.max, 1e-12);
        EXPECT_NEAR(scale.autoMinY1, c.min, 1e-12);
        // The frequency axis counts every point, also those whose amplitude is not finite: five
        // values with two infinities at the end still reach 500 Hz.
        EXPECT_EQ(scale.autoMaxX, 100.0 * static_cast<double>(c.amplitudes.size()));
        EXPECT_EQ(scale.autoMinX, 0.0);
    }
    // Only the first n amplitudes count.
    double max = 0, min = 0;
    // The 50 lies behind the count of 2. Were it included, the span of 48 would give a maximum of
    // 59.6 instead of 3.
    Geometry::SvmAutoYRange({2.0, 2.0, 50.0}, 2, max, min);
    EXPECT_EQ(max, 3.0);
    EXPECT_EQ(min, 1.0);
}

TEST(SvmSpectrum, AutomaticFrequencyAxisEndsAtTheLastFrequencyAtMost100kHz)
{
    const struct {
        double last, max;
    } cases[] = {{250000.0, 100000.0}, {100000.0, 100000.0}, {5000.0, 5000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        AxisScale scale;
        // With a last frequency of 250000 Hz even the first point, at 125000 Hz, lies past the
        // limit, and the axis still ends at 100000 Hz.
        DrawSvm({1.0, 2.0}, {c.last / 2, c.last}, scale);
        EXPECT_EQ(scale.autoMaxX, c.max);
        EXPECT_EQ(scale.autoMinX, 0.0);
    }
    EXPECT_EQ(Texts(Geometry::SvmXLabels(0.0, 100000.0)),
              (std::vector<wxString>{"0", "10000", "20000", "30000", "40000", "50000", "60000", "70000", "80000",
                                     "90000", "100000"}));
}

// On 0 ... 1000 Hz and 0 ... 12, three of the six points get a line: 250 Hz at a quarter of the
// width and half the height (6 of 12), 500 Hz at full height, and 1000 Hz on the right edge, its
// 20 cut to 12.
TEST(SvmSpectrum, ManualRangesAreDrawnAndWrittenIntoTheAutomaticPairs)
{
    AxisScale scale;
    scale.isAutoX = false;
    scale.customMinX = 0;
    scale.customMaxX = 1000;
    scale.isAutoY1 = false;
    scale.customMinY1 = 0;
    scale.customMaxY1 = 12;
    // 50 Hz lies left of the range; the walk ends at 1200 Hz.
    const wxBitmap graph = DrawSvm({5, 6, 12, 20, 3, 9}, {-50, 250, 500, 1000, 1200, 1300}, scale);
    // After the drawing the automatic pairs hold the range in use, even when it was set by hand,
    // so the ends of the drawn axis can be read from one place.
    EXPECT_EQ(scale.autoMaxX, 1000.0);
    EXPECT_EQ(scale.autoMinX, 0.0);
    EXPECT_EQ(scale.autoMaxY1, 12.0);
    EXPECT_EQ(scale.autoMinY1, 0.0);

    const Rect r = Renderer().PixelRect;
    const Pixels px(graph);
    auto column = [&](double x) { return Chroma::GraphGeometry::Map(r, x, 0.0).x; };
    // The lines rise from the plot's bottom edge to their amplitude, limited
    // to the axis.
    EXPECT_EQ(SpectrumTest::ColumnsWith(px, kRose), (std::vector<int>{column(0.25), column(0.5), column(1.0)}));
    EXPECT_EQ(SpectrumTest::TopmostRow(px, column(0.25), kRose), SpectrumTest::Row(r, 0.5));
    // These lines reach the bottom row itself, unlike the bars that BarTop looks for, which start
    // one row higher.
    EXPECT_EQ(SpectrumTest::LowestRow(px, column(0.25), kRose), r.getBottom());
    EXPECT_EQ(SpectrumTest::TopmostRow(px, column(0.5), kRose), r.getTop());
    EXPECT_EQ(SpectrumTest::TopmostRow(px, column(1.0), kRose), r.getTop());
}

// The Y axis has eight labels in seven steps, the X axis eleven in ten. On 0 ... 12 a step is 12 /
// 7 = 1.714285..., shown as 1.71429. The first seven Y labels sit 0.007 below their tick value,
// the last exactly at 1.
TEST(SvmSpectrum, TickLabelsInSixSignificantDigits)
{
    const std::vector<Geometry::Label> y = Geometry::SvmYLabels(0.0, 12.0);
    EXPECT_EQ(Texts(y),
              (std::vector<wxString>{"0", "1.71429", "3.42857", "5.14286", "6.85714", "8.57143", "10.2857", "12"}));
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(y[k].position, k / 7.0 - 0.007, 1e-15) << k;
    EXPECT_EQ(y[7].position, 1.0);
    EXPECT_EQ(Texts(Geometry::SvmYLabels(1.0, 3.0)),
              (std::vector<wxString>{"1", "1.28571", "1.57143", "1.85714", "2.14286", "2.42857", "2.71429", "3"}));
    // Rounded to six decimals first: smaller amplitudes show as 0.
    EXPECT_EQ(Texts(Geometry::SvmYLabels(0.0, 0.000007))[1], "1e-06");
    // A seventh of 0.0000007 is 0.0000001, which six decimals turn into 0; the tenfold range above
    // gives 0.000001, which just survives.
    EXPECT_EQ(Texts(Geometry::SvmYLabels(0.0, 0.0000007))[1], "0");

    // A tenth of 1/3 shows the order of the two roundings: six decimals first give 0.033333,
    // whereas six significant digits alone would give 0.0333333.
    const std::vector<Geometry::Label> x = Geometry::SvmXLabels(0.0, 1.0 / 3.0);
    EXPECT_EQ(Texts(x), (std::vector<wxString>{"0", "0.033333", "0.066667", "0.1", "0.133333", "0.166667", "0.2",
                                               "0.233333", "0.266667", "0.3", "0.333333"}));
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(x[k].position, k / 10.0) << k;

    // Drawn under and left of the plot.
    AxisScale scale;
    const wxBitmap graph = DrawSvm({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Every100Hz(11), scale);
    const Rect r = Renderer().PixelRect;
    const Pixels px(graph);
    // The expected labels are computed from the range the drawing wrote into the scale, here 0 ...
    // 12, and looked for in the box their text would fill. More than five lit pixels count as
    // text, so the exact glyph shapes do not matter.
    for (const Geometry::Label& l : Geometry::SvmYLabels(scale.autoMinY1, scale.autoMaxY1))
        EXPECT_GT(SpectrumTest::LitIn(px, SpectrumTest::AxisLabelBox(r, l.text, -5.0, l.position)), 5) << l.text;
    for (const Geometry::Label& l : Geometry::SvmXLabels(scale.autoMinX, scale.autoMaxX))
        EXPECT_GT(SpectrumTest::LitIn(px, SpectrumTest::CentredTextBox(r, l.text, l.position, -0.02)), 5) << l.text;
}

TEST(SvmSpectrum, WithoutAMeasurementTheBareGridAndTheScaleUntouched)
{
    const wxImage bare = Renderer().GridlineSVM(400, 300, Chroma::BackColor::Spectrum).ConvertToImage();
    const struct {
        const char* what;
        std::vector<double> amplitudes, frequencies;
    } cases[] = {
        {"nothing", {}, {}},
        {"no frequencies", {1.0, 2.0}, {}},
        {"no amplitudes", {}, {100.0, 200.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AxisScale scale;
        // Marker values that no drawing of these inputs would produce; finding them again proves
        // that the scale was not written.
        scale.autoMaxX = 7;
        scale.autoMaxY1 = 8;
        const wxImage drawn = DrawSvm(c.amplitudes, c.frequencies, scale).ConvertToImage();
        ASSERT_EQ(drawn.GetSize(), bare.GetSize());
        // The size check before this keeps the comparison of the 400 x 300 pixels, three bytes
        // each, within both buffers.
        EXPECT_EQ(0, std::memcmp(drawn.GetData(), bare.GetData(), static_cast<size_t>(400 * 300 * 3)));
        EXPECT_EQ(scale.autoMaxX, 7.0);
        EXPECT_EQ(scale.autoMinX, 0.0);
        EXPECT_EQ(scale.autoMaxY1, 8.0);
    }

    // A zoom beside every point still shows its axis.
    AxisScale zoom;
    zoom.isAutoX = false;
    zoom.customMinX = 500;
    zoom.customMaxX = 600;
    const wxBitmap graph = DrawSvm({1.0, 2.0}, {100.0, 200.0}, zoom);
    EXPECT_EQ(zoom.autoMinX, 500.0);
    EXPECT_EQ(zoom.autoMaxX, 600.0);
    // Amplitudes 1 and 2 would give 0.8 ... 2.2, but both points lie left of 500 Hz. With no point
    // in the range the axis falls back to 0 ... 1.
    EXPECT_EQ(zoom.autoMaxY1, 1.0);
    EXPECT_EQ(zoom.autoMinY1, 0.0);
    const Pixels px(graph);
    EXPECT_TRUE(SpectrumTest::ColumnsWith(px, kRose).empty());
    // 550 is the middle X label: 500 plus five steps of 10, at half the width.
    EXPECT_GT(SpectrumTest::LitIn(px, SpectrumTest::CentredTextBox(Renderer().PixelRect, "550", 0.5, -0.02)), 5);
}

}  // namespace
