// A waveform that the SDK wrapper reads from the simulated MX-9A over TCP,
// drawn as the waveform tab draws it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../../core/wrapper/Wrap2Bench.h"
#include "GraphsTestSupport.h"
#include "core/Settings.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGeometry.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::Rect;
using Chroma::TrendGraph;
using GraphsTest::Pixels;

// The expected extremes come from the simulator's own light model, evaluated at the sample times
// the wrapper returned, so the drawn range and the drawn pixels are both checked against a source
// the drawing code never touches.
TEST(SimulatedWaveform, CurveExtremesStandWhereTheRangePutsTheLightsMinimumAndMaximum)
{
    const TestSupport::EnglishCatalog english;
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    in.probes[0].light.modulation = mxsim::Modulation::Sine(60.0, 0.2);
    wrapbench::Bench b(in, wrapbench::Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    Settings::IsMX9ADevice = true;
    // Display mode and filter are set before the measurement, and the samples are fetched after
    // it. ASSERT stops the test at the first nonzero result, so later steps never work on missing
    // data.
    ASSERT_EQ(b.sdk->setDisplayMode(wrap2::kWaveformAfe), 0) << b.Dump();
    ASSERT_EQ(b.sdk->SetWaveformFilter(0, 0), 0) << b.Dump();
    MX_SDK::Waveform_MeasureData measured;
    measured.circuit = 0;
    ASSERT_EQ(b.sdk->MeasureWaveform(measured), 0) << b.Dump();
    MX_SDK::WaveformData raw, filtered;
    raw.circuit = 0;
    std::vector<double> time;
    MX_SDK::WaveformParams params;
    params.SetCircuit(0);
    ASSERT_EQ(b.sdk->getWVFMWaveformData(raw, filtered, time, params), 0) << b.Dump();
    ASSERT_GT(time.size(), 100u);

    // The light's extremes over the samples taken.
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    // Start values far outside the data, so the first sample replaces both. Taking the extremes at
    // the sample times, not from the sine's ideal peaks, matches what a curve through these
    // samples can reach.
    double lo = 1e300, hi = -1e300;
    for (double t : time) {
        lo = std::min(lo, light.Y * light.modulation.Factor(t));
        hi = std::max(hi, light.Y * light.modulation.Factor(t));
    }

    Chroma::AxisScale scale;
    // Index 1 selects the Y curve, the same index that picks its colour below.
    const std::vector<bool> onlyY{false, true, false, false, false}, none(5, false);
    const wxBitmap graph =
        TrendGraph::DrawWaveformTrend(0.0f, 900, 300, raw.data, filtered.data, Chroma::BackColor::Waveform, scale,
                                      onlyY, none, time, 0, 1, raw.luminanceUnit, false, 1.0, Chroma::WaveformTrendXYZ);
    const std::vector<bool> all(5, true);
    GraphsTest::WriteScreenshot(
        TrendGraph::DrawWaveformTrend(0.0f, 900, 300, raw.data, filtered.data, Chroma::BackColor::Waveform, scale, all,
                                      all, time, 0, 1, raw.luminanceUnit, false, 1.0, Chroma::WaveformTrendXYZ),
        "graphs_waveform_sim");
    // Redraw the luminance alone (the screenshot wrote the same ranges).
    const wxBitmap alone =
        TrendGraph::DrawWaveformTrend(0.0f, 900, 300, raw.data, filtered.data, Chroma::BackColor::Waveform, scale,
                                      onlyY, none, time, 0, 1, raw.luminanceUnit, false, 1.0, Chroma::WaveformTrendXYZ);
    Rect r = Chroma::WaveformGeometry::PlotRect(900, 300, Chroma::WaveformTrendXYZ);
    // The range is 1.4 times the spread, centred on it. With lo 80 and hi 120 the axis runs from
    // 72 to 128.
    EXPECT_NEAR(scale.autoMaxY1, (hi + lo) / 2 + 0.7 * (hi - lo), 1e-3 * hi);
    EXPECT_NEAR(scale.autoMinY1, (hi + lo) / 2 - 0.7 * (hi - lo), 1e-3 * hi);

    // The Y curve's highest and lowest pixels.
    const wxColour emerald = Chroma::ConstData::waveformDataGraphColor[1];
    const Pixels px(alone);
    int top = -1, bottom = -1;
    // Rows are scanned downwards, so the first match fixes top and the last one leaves bottom. The
    // colour must match exactly, which leaves out blended edge pixels.
    for (int y = r.getTop(); y <= r.getBottom(); ++y)
        for (int x = r.getLeft(); x <= r.getRight(); ++x)
            if (px.At(x, y) == emerald) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0) << "no curve drawn";
    const double span = scale.autoMaxY1 - scale.autoMinY1;
    // The value becomes a fraction of the axis: in the 72 to 128 example, 120 lies at 48 / 56,
    // about 0.857. One pixel is allowed for rounding.
    EXPECT_LE(std::abs(top - Chroma::GraphGeometry::Map(r, 0, (hi - scale.autoMinY1) / span).y), 1);
    EXPECT_LE(std::abs(bottom - Chroma::GraphGeometry::Map(r, 0, (lo - scale.autoMinY1) / span).y), 1);
    (void)graph;
}

}  // namespace
