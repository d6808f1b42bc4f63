// The JEITA/VESA tab's spectrum of a JEITA measurement that the SDK wrapper
// reads from the simulated instrument over TCP.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../../core/wrapper/Wrap2Bench.h"
#include "SpectrumTestSupport.h"
#include "core/Settings.h"
#include "graphs/SpectrumGeometry.h"
#include "graphs/SpectrumGraph.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::Rect;
using Chroma::SpectrumGraph;
using GraphsTest::Pixels;
using SpectrumTest::kRose;
using SpectrumTest::Renderer;

TEST(SimulatedSpectrum, TallestLineOfATenHertzFlickerStandsAtTenHertz)
{
    const TestSupport::EnglishCatalog english;
    // A probe on the flicker circuit, 1 Hz resolution, under light with a
    // 10 Hz sine of 10 %.
    mxsim::Instrument in = wrapbench::ProbeInstrument("Ver.1.75.0000");
    in.probes[0].settings["jeitaCircuit"] = "1";
    in.probes[0].settings["jeitaAdcRes"] = "1.0";
    in.probes[0].settings["jeitaAdcCode"] = "10";
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    wrapbench::Bench b(in, wrapbench::Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    Settings::IsMX9ADevice = false;
    ASSERT_EQ(b.sdk->setDisplayMode(wrap2::kJeitaAdc), 0) << b.Dump();

    std::vector<double> frequencies;
    ASSERT_EQ(b.sdk->getValidJEITASpectrumFrequency(frequencies, 0, false), 0) << b.Dump();
    ASSERT_FALSE(frequencies.empty());
    MX_SDK::JEITA_MeasureData data;
    long ms = 0;
    ASSERT_EQ(b.sdk->FlickerJEITA(data, ms), 0) << b.Dump();
    ASSERT_EQ(b.sdk->getSpectrum(data, frequencies), 0) << b.Dump();
    std::vector<double> spectrum = data.getSpectrum();
    ASSERT_EQ(spectrum.size(), frequencies.size());

    // As the JEITA/VESA tab draws it: fixed scale, full left margin, the
    // accent colour, the flicker circuit.
    Chroma::AxisScale scale;
    const wxBitmap graph =
        Renderer().Draw(500, 320, spectrum, frequencies, Chroma::BackColor::Spectrum, 1, true, scale, 1.0, true, true);
    GraphsTest::WriteScreenshot(graph, "graphs_spectrum_sim");
    const Rect r = Renderer().PixelRect;
    const Pixels px(graph);

    int tallestColumn = -1, tallestTop = r.getBottom();
    for (int column : SpectrumTest::ColumnsWith(px, kRose)) {
        const int top = SpectrumTest::BarTop(px, r, column, kRose);
        if (top >= 0 && top < tallestTop) {
            tallestTop = top;
            tallestColumn = column;
        }
    }
    ASSERT_GE(tallestColumn, 0) << "no line drawn";
    // 10 Hz on the 0 ... 70 Hz axis; its neighbours at 9 and 11 Hz lie in
    // other columns.
    const int tenHertz = SpectrumTest::BarColumn(r, 10.0 / 70.0);
    EXPECT_NE(SpectrumTest::BarColumn(r, 9.0 / 70.0), tenHertz);
    EXPECT_NE(SpectrumTest::BarColumn(r, 11.0 / 70.0), tenHertz);
    EXPECT_EQ(tallestColumn, tenHertz);

    // The line stands at the measured JEITA level of the sine.
    const auto at10 =
        std::find_if(frequencies.begin(), frequencies.end(), [](double f) { return std::fabs(f - 10.0) < 1e-9; });
    ASSERT_NE(at10, frequencies.end());
    const double level = spectrum[static_cast<size_t>(at10 - frequencies.begin())];
    EXPECT_NEAR(level, data.getJEITA(), 1e-9);
    EXPECT_EQ(tallestTop, SpectrumTest::Row(r, Chroma::SpectrumGeometry::PowerLineHeight(level, -70.0, 0.0, true)));
}

}  // namespace
