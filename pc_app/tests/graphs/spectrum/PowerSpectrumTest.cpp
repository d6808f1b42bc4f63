// The power spectrum: the fixed scale of the JEITA/VESA tab, line heights,
// the Y-range memory, the points kept for a zoomed X range and the tick
// labels.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "SpectrumTestSupport.h"
#include "core/Settings.h"
#include "graphs/GraphFont.h"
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

// Draws power spectra, finds their lines again by colour in the bitmap and compares columns and
// rows with the positions the geometry functions predict. Draw reads the requested ranges from an
// AxisScale and, on the zoomable scale, writes the ranges it used back into it. The last usable Y
// range also stays in the renderer as maxY1_pre and minY1_pre, so with the shared Renderer() one
// draw can affect the next; tests that depend on this memory reset or set it first. The fixed
// scale leaves both the AxisScale and the memory alone.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const wxColour kWhite(255, 255, 255);

// Holds the global model flag at a chosen value for one scope. Draw has no parameter for the
// model, so the object must exist before the draw and outlive it; the destructor restores what was
// set before.
class MX9A {
public:
    explicit MX9A(bool on) : m_saved(Settings::IsMX9ADevice) { Settings::IsMX9ADevice = on; }
    ~MX9A() { Settings::IsMX9ADevice = m_saved; }

private:
    bool m_saved;
};

// Drops the positions, so one comparison of vectors checks the text, the number and the order of
// the labels together.
std::vector<wxString> Texts(const std::vector<Geometry::Label>& labels)
{
    std::vector<wxString> texts;
    for (const Geometry::Label& l : labels)
        texts.push_back(l.text);
    return texts;
}

// The JEITA/VESA tab's call: fixed scale, full left margin, accent colour.
wxBitmap DrawFixed(std::vector<double> values, std::vector<double> frequencies, int circuit)
{
    // A throwaway object: the fixed scale takes its axes from circuit and model, so nothing needs
    // to be set here and nothing is read back.
    AxisScale scale;
    return Renderer().Draw(400, 300, values, frequencies, Chroma::BackColor::Spectrum, circuit, true, scale, 1.0, true,
                           true);
}

// Puts one line in the middle of the axis, 35 of 70 Hz or 100 of 200 Hz, so its column shows which
// axis was really drawn. At -10 dB on the axis from -70 to 0 it reaches (-10 + 70) / 70 = 60/70 of
// the height.
TEST(FixedScale, LabelsAndTheMiddleLineOfEachCircuit)
{
    const std::vector<wxString> zeroToSixty{"0", "10", "20", "30", "40", "50", "60"};
    const std::vector<wxString> zeroToTwoHundred{"0", "20", "40", "60", "80", "100", "120", "140", "160", "180", "200"};
    const struct {
        const char* what;
        int circuit;
        bool mx9a;
        // A reference to one of the two vectors above, which therefore have to be declared before
        // the table and outlive it.
        const std::vector<wxString>& labels;
        double middle;  // Hz
    } cases[] = {
        {"flicker circuit", 1, false, zeroToSixty, 35.0},
        {"XYZ circuit", 0, false, zeroToTwoHundred, 100.0},
        // The lines follow the axis drawn: 100 Hz in the middle of 0 ... 200.
        {"flicker circuit of an MX-9A", 1, true, zeroToTwoHundred, 100.0},
        {"XYZ circuit of an MX-9A", 0, true, zeroToTwoHundred, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MX9A model(c.mx9a);
        const wxBitmap graph = DrawFixed({-10.0}, {c.middle}, c.circuit);
        const Rect r = Renderer().PixelRect;
        const Pixels px(graph);

        const int column = SpectrumTest::BarColumn(r, 0.5);
        // Comparing the whole list also proves that the line is one pixel wide and that no other
        // column holds its colour.
        EXPECT_EQ(SpectrumTest::ColumnsWith(px, kRose), std::vector<int>{column});
        EXPECT_EQ(SpectrumTest::TopmostRow(px, column, kRose), SpectrumTest::Row(r, 60.0 / 70.0));
        // The line ends one row above the frame's bottom edge, which keeps its own colour.
        EXPECT_EQ(SpectrumTest::LowestRow(px, column, kRose), r.getBottom() - 1);

        // Seven divisions give seven labels because the right edge has none; ten divisions give
        // eleven labels, with the right edge included.
        const int divisions = static_cast<int>(c.labels.size()) == 7 ? 7 : 10;
        // The range of 0 to 0 is ignored on the fixed scale: the labels still run to 60 or 200.
        const std::vector<Geometry::Label> labels = Geometry::PowerXLabels(divisions, true, 0.0, 0.0);
        EXPECT_EQ(Texts(labels), c.labels);
        for (const Geometry::Label& l : labels) {
            EXPECT_GT(SpectrumTest::LitIn(px, SpectrumTest::CentredTextBox(r, l.text, l.position, -0.04)), 5)
                << "label " << l.text;
        }
        if (divisions == 7) {
            // The right edge stays unlabelled.
            EXPECT_EQ(SpectrumTest::LitIn(px, SpectrumTest::CentredTextBox(r, "70", 1.0, -0.04)), 0);
        } else {
            // The last label stands at the summed grid position, which may lie a rounding error
            // below 1, and so lines up with the last grid line.
            EXPECT_DOUBLE_EQ(labels.back().position, Geometry::GridPositions(10).back());
        }
        // -70 ... 0 dB on the left.
        EXPECT_EQ(Texts(Geometry::PowerYLabels(true, 0.0, 0.0)),
                  (std::vector<wxString>{"-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"}));
    }
}

// Frequencies beyond the fixed axis are moved to its right edge, not left out: 90 Hz on the 70 Hz
// axis and 250 Hz on the 200 Hz axis both land there. The line at 20 Hz is a control that has to
// keep its own column.
TEST(FixedScale, FrequenciesPastTheAxisEndStandAtTheRightEdge)
{
    const struct {
        int circuit;
        double frequency;
    } cases[] = {{1, 90.0}, {0, 250.0}, {1, 1000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "circuit " << c.circuit << ", " << c.frequency << " Hz");
        const MX9A model(false);
        const wxBitmap graph = DrawFixed({-20.0, -35.0}, {20.0, c.frequency}, c.circuit);
        const Rect r = Renderer().PixelRect;
        const Pixels px(graph);
        const std::vector<int> columns = SpectrumTest::ColumnsWith(px, kRose);
        ASSERT_EQ(columns.size(), 2u);
        // ColumnsWith lists columns from left to right, so the second entry is the line that was
        // moved.
        EXPECT_EQ(columns[1], r.getRight());
        // -35 dB is half of the 70 dB axis; moving a line sideways must not change its height.
        EXPECT_EQ(SpectrumTest::TopmostRow(px, r.getRight(), kRose), SpectrumTest::Row(r, 0.5));
    }
}

// Runs the same seven values on the fixed and on the automatic scale. Both have a Y axis from -70
// to 0 dB, so the heights agree and the columns alone differ.
TEST(PowerSpectrum, LineHeightsOnTheSeventyDecibelAxis)
{
    // Between the grid lines (multiples of 10 Hz) of the flicker circuit.
    const std::vector<double> frequencies{5, 15, 25, 35, 45, 55, 65};
    // In order: half height, exactly the bottom, below it, above the top, then three invalid
    // values. Positive infinity counts as invalid and gives height 0, whereas +3 dB is limited to
    // the full height.
    const std::vector<double> values{-35.0, -70.0, -80.0, 3.0, kInf, kNaN, -999.0};
    const MX9A model(false);
    for (bool fixedScale : {true, false}) {
        SCOPED_TRACE(fixedScale ? "fixed scale" : "automatic Y");
        std::vector<double> v = values, f = frequencies;
        AxisScale scale;
        // Clears the Y range that an earlier draw may have left in the shared renderer.
        Renderer().setDefaultYAxisValue();
        const wxBitmap graph =
            Renderer().Draw(400, 300, v, f, Chroma::BackColor::Spectrum, 1, true, scale, 1.0, fixedScale, true);
        const Rect r = Renderer().PixelRect;
        const Pixels px(graph);
        // Fixed: 0 ... 70 Hz; automatic: 0 ... the last frequency.
        const double span = fixedScale ? 70.0 : 65.0;
        auto column = [&](double hz) { return SpectrumTest::BarColumn(r, hz / span); };

        // -35 dB at half height, +3 dB at the top; from the row above the
        // frame's bottom to the row below its top.
        EXPECT_EQ(SpectrumTest::TopmostRow(px, column(5), kRose), SpectrumTest::Row(r, 0.5));
        EXPECT_EQ(SpectrumTest::LowestRow(px, column(5), kRose), r.getBottom() - 1);
        // The height is limited to 1, yet the line stops one row short of the frame's top edge so
        // as not to paint over it.
        EXPECT_EQ(SpectrumTest::TopmostRow(px, column(35), kRose), r.getTop() + 1);
        // -70 dB, below it, and invalid values: height 0, nothing drawn.
        for (double hz : {15.0, 25.0, 45.0, 55.0, 65.0})
            EXPECT_EQ(SpectrumTest::TopmostRow(px, column(hz), kRose), -1) << hz << " Hz";
        // The exact list rules out stray pixels in the columns of the five values that must not be
        // drawn.
        EXPECT_EQ(SpectrumTest::ColumnsWith(px, kRose), (std::vector<int>{column(5), column(35)}));
    }
    // The heights themselves.
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-35.0, -70.0, 0.0, true), 0.5f);
    // The arguments are value, bottom and top. -71 dB would give (-71 + 70) / 70, slightly below
    // zero, and is limited to 0, so no line can point downwards out of the plot.
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-70.0, -70.0, 0.0, true), 0.0f);
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-71.0, -70.0, 0.0, true), 0.0f);
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(3.0, -70.0, 0.0, true), 1.0f);
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-1000.0, -70.0, 0.0, true), 0.0f);
    // A manual range -40 ... -20: linear from its bottom to its top.
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-30.0, -40.0, -20.0, false), 0.5f);
    // Values outside a manual range are limited as well: -10 dB would be 30/20 = 1.5 and becomes
    // 1, and -60 dB would be -1 and becomes 0.
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-10.0, -40.0, -20.0, false), 1.0f);
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-60.0, -40.0, -20.0, false), 0.0f);
}

// The waveform tab's zoomable power spectrum, 400 x 300.
class YRangeMemory : public ::testing::Test {
protected:
    // The renderer is shared and outlives the single test, so without this reset the range of an
    // earlier test would still be remembered.
    void SetUp() override { Renderer().setDefaultYAxisValue(); }
    wxBitmap Draw()
    {
        // Draw works on copies, so the fixture's data is the same for each call. m_scale is passed
        // itself, since its changes from one draw to the next are what these tests follow.
        std::vector<double> v = m_values, f = m_frequencies;
        return Renderer().Draw(400, 300, v, f, Chroma::BackColor::Spectrum, 1, true, m_scale, 1.0, false, false);
    }
    // Takes the maximum first, the reverse of PowerLineHeight and PowerYLabels. It switches the
    // automatic axis off and leaves the auto pair, so ExpectDrawn sees what Draw puts there.
    void Manual(double max, double min)
    {
        m_scale.isAutoY1 = false;
        m_scale.customMaxY1 = max;
        m_scale.customMinY1 = min;
    }
    // The auto pair reports the range that was really drawn, also when the user's manual range was
    // in force or had to be replaced.
    void ExpectDrawn(double max, double min)
    {
        EXPECT_EQ(m_scale.autoMaxY1, max);
        EXPECT_EQ(m_scale.autoMinY1, min);
    }
    // Reads the renderer's memory, which is separate from the AxisScale: it survives a new scale
    // object and is cleared by setDefaultYAxisValue().
    void ExpectRemembered(double max, double min)
    {
        EXPECT_EQ(Renderer().maxY1_pre, max);
        EXPECT_EQ(Renderer().minY1_pre, min);
    }
    // On the full axis -35 dB gives half height and -10 dB gives 6/7. With an automatic X axis the
    // last frequency, 20 Hz, is the right edge, so 10 Hz stands in the middle.
    std::vector<double> m_values{-35.0, -10.0};
    std::vector<double> m_frequencies{10.0, 20.0};
    AxisScale m_scale;
};

// One sequence in which each step builds on the memory left by the one before, so the steps can't
// be reordered. A range is usable when maximum minus minimum is at least 1 dB.
TEST_F(YRangeMemory, RemembersUsableRangesAndReplacesNarrowOnes)
{
    // After a reset both values are 0, a range of no width, which marks that nothing usable is
    // remembered.
    ExpectRemembered(0.0, 0.0);
    // A first automatic draw: -70 ... 0 dB, remembered.
    Draw();
    ExpectRemembered(0.0, -70.0);
    ExpectDrawn(0.0, -70.0);
    EXPECT_EQ(m_scale.autoMaxX, 20.0);
    EXPECT_EQ(m_scale.autoMinX, 0.0);

    // -40 ... -39.5 is narrower than 1 dB: the remembered range is drawn
    // and now stands in the custom pair.
    Manual(-39.5, -40.0);
    Draw();
    ExpectDrawn(0.0, -70.0);
    // The refused input is overwritten in the custom pair too, so a second draw with the same
    // scale starts from a usable range.
    EXPECT_EQ(m_scale.customMaxY1, 0.0);
    EXPECT_EQ(m_scale.customMinY1, -70.0);
    ExpectRemembered(0.0, -70.0);

    // A usable manual range is drawn and remembered; a narrow one (also
    // one upside down) then gives way to it.
    Manual(-20.0, -50.0);
    Draw();
    ExpectDrawn(-20.0, -50.0);
    ExpectRemembered(-20.0, -50.0);
    // The width is taken with its sign: -30 minus -30 is 0, and a maximum of -60 with a minimum of
    // -10 gives -50. Both are below 1 dB, so both fall back to the range from -50 to -20.
    for (const auto& narrow : {std::pair<double, double>(-30.0, -30.0), std::pair<double, double>(-60.0, -10.0)}) {
        Manual(narrow.first, narrow.second);
        Draw();
        ExpectDrawn(-20.0, -50.0);
        EXPECT_EQ(m_scale.customMaxY1, -20.0);
        EXPECT_EQ(m_scale.customMinY1, -50.0);
    }
    // Exactly 1 dB is usable.
    Manual(-40.0, -41.0);
    Draw();
    ExpectDrawn(-40.0, -41.0);
    ExpectRemembered(-40.0, -41.0);
}

// With neither a usable manual range nor a remembered one, the axis from -70 to 0 dB is the last
// resort. A range of no width would otherwise reach the height calculation as a division by zero.
TEST_F(YRangeMemory, NarrowRangeRightAfterAResetGivesTheFullAxis)
{
    // Measurement started: nothing usable remembered yet.
    Manual(-39.5, -40.0);
    const wxBitmap graph = Draw();
    ExpectDrawn(0.0, -70.0);
    // The substitute range is remembered as well, so the next narrow input finds something usable.
    ExpectRemembered(0.0, -70.0);
    EXPECT_EQ(m_scale.customMaxY1, 0.0);
    EXPECT_EQ(m_scale.customMinY1, -70.0);
    // Finite heights: -35 dB at half height, -10 dB at 6/7.
    EXPECT_FLOAT_EQ(Geometry::PowerLineHeight(-35.0, -70.0, 0.0, false), 0.5f);
    const Rect r = Renderer().PixelRect;
    const Pixels px(graph);
    EXPECT_EQ(SpectrumTest::TopmostRow(px, SpectrumTest::BarColumn(r, 0.5), kRose), SpectrumTest::Row(r, 0.5));
    // 20 Hz is the last frequency and lies on the right edge; its line is drawn there over the
    // frame's column.
    EXPECT_EQ(SpectrumTest::TopmostRow(px, SpectrumTest::BarColumn(r, 1.0), kRose), SpectrumTest::Row(r, 60.0 / 70));
    EXPECT_EQ(Texts(Geometry::PowerYLabels(false, -70.0, 0.0)),
              (std::vector<wxString>{"-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"}));
}

// Sets up everything that the zoomable scale would change: a remembered range, a manual Y range
// that is too narrow, and a manual X range. After a draw on the fixed scale these have to be as
// they were.
TEST_F(YRangeMemory, FixedScaleNeitherWritesTheScaleNorTheMemory)
{
    Renderer().minY1_pre = -50.0;
    Renderer().maxY1_pre = -20.0;
    Manual(-39.5, -40.0);
    m_scale.isAutoX = false;
    m_scale.customMaxX = 30.0;
    m_scale.customMinX = 10.0;
    // A full copy, because the scale is handed to Draw itself and could be changed in place.
    const AxisScale before = m_scale;
    std::vector<double> v = m_values, f = m_frequencies;
    Renderer().Draw(400, 300, v, f, Chroma::BackColor::Spectrum, 1, true, m_scale, 1.0, true, true);
    ExpectRemembered(-20.0, -50.0);
    EXPECT_EQ(m_scale.customMaxY1, before.customMaxY1);
    EXPECT_EQ(m_scale.customMinY1, before.customMinY1);
    EXPECT_EQ(m_scale.autoMaxY1, before.autoMaxY1);
    EXPECT_EQ(m_scale.autoMaxX, before.autoMaxX);
}

// Each tab keeps its renderer: what one draws or forgets moves neither the
// plot, the scale font nor the remembered Y range of another.
TEST(Renderers, KeepTheirOwnPlotFontAndYRange)
{
    // Two renderers of their own in place of the shared one, since the test is about what separate
    // objects might share.
    SpectrumGraph waveform, jeita;
    std::vector<double> v{-35.0, -10.0}, f{10.0, 20.0};
    AxisScale waveformScale;
    waveformScale.isAutoY1 = false;
    waveformScale.customMaxY1 = -20.0;
    waveformScale.customMinY1 = -50.0;
    waveform.Draw(400, 300, v, f, Chroma::BackColor::Spectrum, 1, true, waveformScale, 1.0, false, false);
    // A copy of the rectangle; a reference would follow the member and the comparisons below could
    // not fail.
    const Rect plot = waveform.PixelRect;
    const int fontSize = Chroma::GraphFontSize(waveform.ScaleFont.get());

    AxisScale jeitaScale;
    jeitaScale.isAutoY1 = false;
    jeitaScale.customMaxY1 = -30.0;
    jeitaScale.customMinY1 = -60.0;
    jeita.Draw(200, 120, v, f, Chroma::BackColor::Spectrum, 1, true, jeitaScale, 1.0, false, false);
    // These two ASSERTs make sure the second graph really has another plot height and font size.
    // If they were equal, the checks that follow would pass even with shared state.
    ASSERT_NE(jeita.PixelRect.getHeight(), plot.getHeight());
    ASSERT_NE(Chroma::GraphFontSize(jeita.ScaleFont.get()), fontSize);
    EXPECT_EQ(jeita.maxY1_pre, -30.0);
    EXPECT_EQ(jeita.minY1_pre, -60.0);

    EXPECT_EQ(waveform.PixelRect.getLeft(), plot.getLeft());
    EXPECT_EQ(waveform.PixelRect.getTop(), plot.getTop());
    EXPECT_EQ(waveform.PixelRect.getWidth(), plot.getWidth());
    EXPECT_EQ(waveform.PixelRect.getHeight(), plot.getHeight());
    EXPECT_EQ(Chroma::GraphFontSize(waveform.ScaleFont.get()), fontSize);
    EXPECT_EQ(Chroma::GraphFontSize(waveform.Sub->getScaleFont()), fontSize);
    // Resetting one renderer's memory must leave the other's range of -50 to -20 in place.
    jeita.setDefaultYAxisValue();
    EXPECT_EQ(waveform.maxY1_pre, -20.0);
    EXPECT_EQ(waveform.minY1_pre, -50.0);

    // A narrow range on the waveform spectrum falls back to its own memory
    // and draws in its own plot: -35 dB at half height of -50 ... -20.
    waveformScale.customMaxY1 = -40.0;
    waveformScale.customMinY1 = -40.0;
    const Pixels px(
        waveform.Draw(400, 300, v, f, Chroma::BackColor::Spectrum, 1, true, waveformScale, 1.0, false, false));
    EXPECT_EQ(waveformScale.autoMaxY1, -20.0);
    EXPECT_EQ(waveformScale.autoMinY1, -50.0);
    // Uses the rectangle saved before the second renderer drew: (-35 + 50) / 30 = 0.5 of that
    // plot's height.
    EXPECT_EQ(SpectrumTest::TopmostRow(px, SpectrumTest::BarColumn(plot, 0.5), kRose), SpectrumTest::Row(plot, 0.5));
}

// A zoom keeps the points inside the range plus the nearest one on either side. For 22 to 28 Hz no
// point lies inside, yet 20 and 30 remain. The two ends differ: a range before the first point
// keeps that point, while a range past the last one keeps nothing.
TEST(ScaledData, PointsOfAZoomKeepTheNeighboursOfTheRange)
{
    std::vector<double> frequencies{0, 10, 20, 30, 40, 50, 60};
    // Each value is its frequency minus 60, so the loop below can tell from the value alone
    // whether it stayed with its frequency.
    std::vector<double> values{-60, -50, -40, -30, -20, -10, 0};
    const struct {
        const char* what;
        double min, max;
        std::vector<double> kept;
    } cases[] = {
        {"20 ... 40 Hz", 20, 40, {10, 20, 30, 40, 50}},
        {"between two points", 22, 28, {20, 30}},
        {"from the first point", 0, 15, {0, 10, 20}},
        {"up to the last point", 45, 60, {40, 50, 60}},
        {"past the last point", 70, 90, {}},
        {"before the first point", -20, -10, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AxisScale scale;
        scale.isAutoX = false;
        scale.customMinX = c.min;
        scale.customMaxX = c.max;
        // Filled beforehand to show that the output vectors are replaced, not appended to; the
        // case with no points has to leave them empty.
        std::vector<double> outValues{99}, outFrequencies{99};
        Renderer().GetScaledData(values, frequencies, outValues, outFrequencies, scale, false);
        EXPECT_EQ(outFrequencies, c.kept);
        // Ends the test on a wrong length, as the loop would otherwise read past the end of
        // outValues.
        ASSERT_EQ(outValues.size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(outValues[i], -60 + c.kept[i]) << c.kept[i];
    }

    // Everything is copied with the fixed scale, the automatic X axis, or
    // vectors that do not pair up.
    AxisScale zoom;
    zoom.isAutoX = false;
    zoom.customMinX = 20;
    zoom.customMaxX = 40;
    // Keeps the custom limits of the zoom, so the flag alone decides that they are ignored.
    AxisScale automatic = zoom;
    automatic.isAutoX = true;
    std::vector<double> shorter{0, 10};
    std::vector<double> none;
    const struct {
        const char* what;
        // The inputs and scales are references, so the vectors and both scales have to stay alive
        // until the loop is done.
        std::vector<double>& values;
        std::vector<double>& frequencies;
        const AxisScale& scale;
        bool fixedScale;
    } copies[] = {
        {"fixed scale", values, frequencies, zoom, true},
        {"automatic X", values, frequencies, automatic, false},
        {"unequal lengths", values, shorter, zoom, false},
        {"no values", none, frequencies, zoom, false},
    };
    for (const auto& c : copies) {
        SCOPED_TRACE(c.what);
        // Three old entries that have to disappear, also in the case with no values, where the
        // copy is empty.
        std::vector<double> outValues{1, 2, 3}, outFrequencies;
        Renderer().GetScaledData(c.values, c.frequencies, outValues, outFrequencies, c.scale, c.fixedScale);
        EXPECT_EQ(outValues, c.values);
        EXPECT_EQ(outFrequencies, c.frequencies);
    }
}

// GetScaledData keeps 10 and 50 Hz for this range, but they would stand at -0.5 and 1.5 of the
// width. On the zoomable scale such points are left out, unlike on the fixed scale, where a
// frequency past the end moves to the edge.
TEST(ScaledData, ZoomedDrawingPlacesTheLinesInsideTheRangeOnly)
{
    std::vector<double> frequencies{0, 10, 20, 30, 40, 50, 60};
    std::vector<double> values(frequencies.size(), -10.0);
    AxisScale scale;
    scale.isAutoX = false;
    scale.customMinX = 20;
    scale.customMaxX = 40;
    Renderer().setDefaultYAxisValue();
    const wxBitmap graph =
        Renderer().Draw(400, 300, values, frequencies, Chroma::BackColor::Spectrum, 0, true, scale, 1.0, false, false);
    const Rect r = Renderer().PixelRect;
    const Pixels px(graph);
    // 20, 30 and 40 Hz at x 0, 0.5 and 1; 10 Hz skipped, the walk ends at 50.
    EXPECT_EQ(SpectrumTest::ColumnsWith(px, kRose),
              (std::vector<int>{SpectrumTest::BarColumn(r, 0.0), SpectrumTest::BarColumn(r, 0.5),
                                SpectrumTest::BarColumn(r, 1.0)}));
    // The auto pair for X reports the range drawn, here the manual one.
    EXPECT_EQ(scale.autoMinX, 20.0);
    EXPECT_EQ(scale.autoMaxX, 40.0);

    // The ticks follow the range: 10 divisions of 2 Hz, all labelled.
    const std::vector<Geometry::Label> labels = Geometry::PowerXLabels(10, false, 20.0, 40.0);
    EXPECT_EQ(Texts(labels), (std::vector<wxString>{"20", "22", "24", "26", "28", "30", "32", "34", "36", "38", "40"}));
    for (const Geometry::Label& l : labels)
        EXPECT_GT(SpectrumTest::LitIn(px, SpectrumTest::CentredTextBox(r, l.text, l.position, -0.04)), 5) << l.text;
}

TEST(PowerSpectrum, TickLabelsOfTheZoomableScale)
{
    // Seven divisions on the flicker circuit: seven labels, the right edge
    // unlabelled as on the fixed scale.
    EXPECT_EQ(Texts(Geometry::PowerXLabels(7, false, 0.0, 70.0)),
              (std::vector<wxString>{"0", "10", "20", "30", "40", "50", "60"}));
    // Fractions are written with six significant digits: 1/7 becomes 0.142857. Large numbers
    // change to exponent form under the same rule, as in the next check.
    EXPECT_EQ(Texts(Geometry::PowerXLabels(7, false, 0.0, 1.0)),
              (std::vector<wxString>{"0", "0.142857", "0.285714", "0.428571", "0.571429", "0.714286", "0.857143"}));
    EXPECT_EQ(Texts(Geometry::PowerXLabels(10, false, 0.0, 1234567.0)).back(), "1.23457e+06");
    // Whole dB, towards zero.
    EXPECT_EQ(Texts(Geometry::PowerYLabels(false, -40.0, -20.0)),
              (std::vector<wxString>{"-40", "-37", "-34", "-31", "-28", "-25", "-22", "-20"}));
    // The steps are 10/7 = 1.43, so 2.86 is cut to 2 and 5.71 to 5. The last label must read 10,
    // so a sum that ends just below 10 must not be cut to 9.
    EXPECT_EQ(Texts(Geometry::PowerYLabels(false, 0.0, 10.0)),
              (std::vector<wxString>{"0", "1", "2", "4", "5", "7", "8", "10"}));
    // Labels stand 0.007 of the plot's height below their grid line. Adding this back has to give
    // a multiple of 1/7, which the rounding finds; 1e-12 allows for the error of the sums.
    for (const Geometry::Label& l : Geometry::PowerYLabels(false, -40.0, -20.0))
        EXPECT_NEAR(l.position + 0.007, std::round((l.position + 0.007) * 7) / 7, 1e-12);
}

// With an empty value vector Draw returns the grid alone and leaves both the scale and the
// remembered range untouched, although two frequencies are given.
TEST(PowerSpectrum, NoValuesGiveTheBareGrid)
{
    std::vector<double> none, frequencies{10, 20};
    AxisScale scale;
    // This 5 and the -50 below are marks no automatic draw would leave, so finding them afterwards
    // proves that nothing was written.
    scale.autoMaxY1 = 5;
    Renderer().minY1_pre = -50.0;
    const wxBitmap graph =
        Renderer().Draw(400, 300, none, frequencies, Chroma::BackColor::Spectrum, 1, true, scale, 1.0, false, false);
    // Needs the same size, circuit and flags as the draw above, or the two grids would differ by
    // themselves.
    const wxBitmap grid = Renderer().Gridline(400, 300, Chroma::BackColor::Spectrum, 1, false, false);
    const wxImage a = graph.ConvertToImage(), b = grid.ConvertToImage();
    // The comparison below takes its length from the first image alone, so equal sizes have to be
    // certain before it reads the second. A wxImage holds three bytes per pixel.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3));
    EXPECT_EQ(scale.autoMaxY1, 5.0);
    EXPECT_EQ(Renderer().minY1_pre, -50.0);
}

// Weighted lines keep the accent colour on either background; unweighted ones take the colour that
// contrasts with it.
TEST(PowerSpectrum, LineColoursAndSizeFactor)
{
    const struct {
        const char* what;
        bool weighted;
        wxColour background, line;
    } cases[] = {
        {"weighted", true, Chroma::BackColor::Spectrum, kRose},
        {"weighted on white", true, Chroma::BackColor::Rev_Spectrum, kRose},
        {"unweighted on black", false, Chroma::BackColor::Spectrum, kWhite},
        {"unweighted on white", false, Chroma::BackColor::Rev_Spectrum, wxColour(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> v{-35.0}, f{35.0};
        AxisScale scale;
        // Image export at 1.5 times the window's size.
        const wxBitmap graph = Renderer().Draw(400, 300, v, f, c.background, 1, c.weighted, scale, 1.5, true, true);
        EXPECT_EQ(graph.GetSize(), wxSize(600, 450));
        const Rect r = Renderer().PixelRect;
        // The plot follows the enlarged bitmap: 5 % and 83 % of 450 are 22.5 and 373.5, cut to 22
        // and 373, which leaves a height of 351.
        EXPECT_EQ(r.getHeight(), 351);
        const Pixels px(graph);
        const int column = SpectrumTest::BarColumn(r, 0.5);
        // An unweighted line has the same colour as the frame, so the plot rectangle is passed
        // along with the column.
        EXPECT_EQ(SpectrumTest::BarTop(px, r, column, c.line), SpectrumTest::Row(r, 0.5));
    }
}

// 2^15 lines on a plot some 700 pixels wide: the lines that lie inside a
// longer one of their column are left out, against every line drawn one by
// one. Inside the plot the pictures agree exactly but at the two end pixels
// of a column's line, whose antialiased caps (covered to seven eighths) the
// one-by-one drawing went over again: there the difference is at most an
// eighth of the line's contrast with the background (and the rounding of
// each pass).
TEST(PowerSpectrum, ManyLinesDrawAsTheyDoOneByOne)
{
    constexpr int kLines = 1 << 15;
    std::vector<double> values(kLines), frequencies(kLines);
    for (int i = 0; i < kLines; ++i) {
        // Runs from 1000/32768 up to exactly 1000, so dividing by the last frequency gives
        // positions above 0 and up to 1.
        frequencies[static_cast<size_t>(i)] = 1000.0 * (i + 1) / kLines;
        // Every 1966th line is 45 dB higher, which makes 17 tall lines among the low ones. They
        // show whether a tall line survives when its column also holds many short ones.
        const double peak = i % 1966 == 7 ? 45.0 : 0.0;
        // The product wraps as an unsigned number, which is well defined, and its remainder
        // spreads 0 to 96 over the lines. The base therefore varies from -66 to about -60 dB in
        // the same way on each run.
        values[static_cast<size_t>(i)] = -66.0 + peak + 6.0 * ((i * 2654435761u) % 97) / 97.0;
    }
    // An invalid value inside a crowded column: it must not spoil the longest line there. Its
    // neighbour, above the axis, becomes a line of full height.
    values[100] = kNaN;
    values[101] = 3.0;  // above the axis
    const wxColour background = Chroma::BackColor::Spectrum;
    AxisScale scale;
    const wxBitmap merged =
        Renderer().Draw(900, 420, values, frequencies, background, 1, false, scale, 1.0, false, false);
    Rect r = Renderer().PixelRect;

    // Automatic axes: 0 to the last frequency, -70 to 0 dB. And the top of
    // the longest line of each column.
    wxBitmap oneByOne = Renderer().Gridline(900, 420, background, 1, false, false);
    std::map<int, int> tops;
    {
        wxMemoryDC dc(oneByOne);
        const wxPen pen(kWhite, 1, wxPENSTYLE_SOLID);
        for (int i = 0; i < kLines; ++i) {
            const double x = frequencies[static_cast<size_t>(i)] / frequencies.back();
            const double h = Geometry::PowerLineHeight(values[static_cast<size_t>(i)], -70.0, 0.0, false);
            Renderer().Sub->LineTo_Spectrum(dc, pen, r, x, 0.0, x, h);
            Chroma::GraphGeometry::PixelLine bar;
            // Given the same arguments as the drawing call, this tells which pixels the line
            // covers. It returns false when there is nothing to draw, so such lines leave no entry
            // in the map.
            if (Chroma::GraphGeometry::SpectrumBar(r, x, 0.0, x, h, bar)) {
                // emplace keeps an entry that is already there and returns it, so the minimum
                // below works for new and known columns alike. Rows count downwards: the smallest
                // one is the top of the longest line.
                auto top = tops.emplace(bar.from.x, bar.to.y).first;
                top->second = std::min(top->second, bar.to.y);
            }
        }
        // Releases the bitmap from the DC before its pixels are read below.
        dc.SelectObject(wxNullBitmap);
    }

    const Pixels a(oneByOne), b(merged);
    // The largest distance of any colour channel between the white line and the background, and so
    // the scale for the allowed difference.
    const int contrast = std::max({255 - background.Red(), 255 - background.Green(), 255 - background.Blue()});
    int differing = 0;
    for (int x = r.getLeft(); x <= r.getRight(); ++x)
        for (int y = r.getTop(); y <= r.getBottom(); ++y) {
            const wxColour p = a.At(x, y), q = b.At(x, y);
            const int d =
                std::max({std::abs(p.Red() - q.Red()), std::abs(p.Green() - q.Green()), std::abs(p.Blue() - q.Blue())});
            if (d == 0)
                continue;
            ++differing;
            const auto top = tops.find(x);
            // Differences are accepted at the top of the column's longest line and in the row
            // above the frame's bottom edge; elsewhere, or in a column without a line, they fail.
            EXPECT_TRUE(top != tops.end() && (y == top->second || y == r.getBottom() - 1))
                << "at (" << x << ", " << y << ")";
            // At a full contrast of 255 this allows 255 / 8 + 2 = 33 steps, the 2 being room for
            // rounding.
            EXPECT_LE(d, contrast / 8 + 2) << "at (" << x << ", " << y << ")";
        }
    // Guards against an empty comparison: the plot is 711 pixels wide, so more than 345 columns
    // must hold a line.
    EXPECT_GT(tops.size(), static_cast<size_t>(r.getWidth() / 2 - 10)) << "a line in every even column";
    EXPECT_LE(differing, static_cast<int>(2 * tops.size()));
    // Two identical pictures would mean that the end pixels were painted over equally often, so
    // lines had not been left out at all.
    EXPECT_GT(differing, 0) << "the one-by-one drawing went over the line ends again";
}

}  // namespace
