// A VRR readout that the SDK wrapper takes from the simulated MX-9 over TCP,
// drawn as the VRR tab draws it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../../core/wrapper/Wrap2Bench.h"
#include "GraphsTestSupport.h"
#include "core/Settings.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGraph.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::Rect;
using Chroma::TrendGraph;

// Sends a 10 Hz sine from the simulated probe over TCP and through the SDK wrapper to the pixels
// of the VRR graph, and reads its period back from the picture. The steps keep their order, open,
// display mode, flicker parameters, measurement, data, and each is asserted because the next one
// builds on it. The luminance is then drawn alone and compared with a bare frame of the same size.
// The distance between its upward crossings of the mean, scaled by the axis range, gives the
// period in milliseconds.
TEST(SimulatedVrr, PeriodOfTheDrawnLuminanceIsTheLightsModulation)
{
    Chroma::TrendGraph renderer;
    const TestSupport::EnglishCatalog english;
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    wrapbench::Bench b(in, wrapbench::Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    Settings::IsMX9ADevice = true;
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(15)), 0) << b.Dump();  // VRR, XYZ circuit
    ASSERT_EQ(b.sdk->SetVRRFlickerParams(0, 3000.0, 3000), 0) << b.Dump();
    MX_SDK::VRR_MeasureData record;
    int code = -1;
    ASSERT_EQ(b.sdk->MeasureVRR(record, code), 0) << b.Dump();
    ASSERT_EQ(code, 0);
    MX_SDK::WaveformData raw, filtered;
    std::vector<double> time, trend;
    MX_SDK::VRRParams params;
    params.SetCircuit(0);
    params.measureTime = 0.7;
    ASSERT_EQ(b.sdk->getVRRFlickerData(raw, filtered, time, trend, params), 0) << b.Dump();
    std::vector<double>& luminance = raw.data[MX_SDK::kLuminanceSeries];
    std::vector<double>& weighted = filtered.data[MX_SDK::kLuminanceSeries];
    ASSERT_GT(luminance.size(), 1000u);

    Chroma::AxisScale scale;
    GraphsTest::WriteScreenshot(
        renderer.DrawVRRTrend(3000.0f, 1350, 344, luminance, weighted, trend, Chroma::BackColor::Waveform, scale, true,
                              true, true, time, 0, 1, raw.luminanceUnit, false, 1.0),
        "graphs_vrr_sim");
    // The luminance alone, against the bare frame of the same axis.
    const wxBitmap graph =
        renderer.DrawVRRTrend(3000.0f, 1350, 344, luminance, weighted, trend, Chroma::BackColor::Waveform, scale, true,
                              false, false, time, 0, 1, raw.luminanceUnit, false, 1.0);
    Rect r = renderer.PixelRect;
    Chroma::AxisScale bareScale;
    const wxBitmap bare =
        renderer.Gridline_Waveform(1350, 344, static_cast<int>(luminance.size()), 0.0f, 4, 4,
                                   Chroma::BackColor::Waveform, bareScale, true, time, false, 1.0, Chroma::VRRTrend);

    // Per column the middle of the curve's pixels; its upward crossings of
    // the plot's middle mark the periods.
    const std::vector<wxPoint> curve = GraphsTest::DifferingPixels(
        graph, bare, wxRect(r.getLeft() + 2, r.getTop() + 1, r.getRight() - r.getLeft() - 4, r.getHeight() - 2));
    // One slot per bitmap column. p.x is used as an index without a check, so 1350 has to follow
    // the width passed to the draws above.
    std::vector<double> sum(1350, 0.0), count(1350, 0.0);
    for (const wxPoint& p : curve) {
        sum[p.x] += p.y;
        count[p.x] += 1;
    }
    // Averages the middles of the columns and not the single pixels, so a steep column with many
    // pixels weighs no more than a flat one.
    const double mean = [&] {
        double s = 0, n = 0;
        for (int x = 0; x < 1350; ++x)
            if (count[x] > 0) {
                s += sum[x] / count[x];
                n += 1;
            }
        return s / n;
    }();
    std::vector<double> crossings;
    double previous = -1;
    for (int x = r.getLeft() + 2; x < r.getRight() - 2; ++x) {
        // A column where the curve leaves no difference from the bare frame has no middle to
        // compute. It is skipped, and previous keeps the row of the last column that had one.
        if (count[x] == 0)
            continue;
        const double row = sum[x] / count[x];
        // Rows grow downwards: the luminance rises through the mean.
        if (previous >= 0 && previous > mean && row <= mean)
            crossings.push_back(x);
        previous = row;
    }
    ASSERT_GE(crossings.size(), 3u) << "curve not found";
    // n crossings enclose n - 1 periods: crossings at 100, 250 and 400 would give 300 / 2 = 150
    // pixels.
    const double pixelsPerPeriod = (crossings.back() - crossings.front()) / (crossings.size() - 1);
    const double msPerPixel = (scale.autoMaxX - scale.autoMinX) / r.getWidth();
    // 10 Hz: 100 ms, within two pixels of a period.
    EXPECT_NEAR(pixelsPerPeriod * msPerPixel, 100.0, 2 * msPerPixel / (crossings.size() - 1) + 0.5);
}

}  // namespace
