// Readouts that need the instrument on USB (run under umockdev-wrapper):
// the VRR samples, times and flicker trend of an MX-7 (which measures VRR
// only over USB), and the chromaticity series of an MX-9 JEITA measurement
// (which only its binary stream carries).
#include <algorithm>
#include <vector>

#include "Wrap2Bench.h"

#include "../../../../../sdk/tests/UmockdevTsanSuppressions.h"

namespace {

using namespace wrapbench;
using namespace wrap2;
using MX_SDK::WaveformData;

class UsbSeries : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper"; }
};

TEST_F(UsbSeries, VrrSamplesTimesAndTrend)
{
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    Bench b(in, Link::Usb);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(15)), 0) << b.Dump();  // VRR, XYZ circuit
    // 2 s at 3 kHz; the instrument takes 0.3 s more for the weighting.
    ASSERT_EQ(b.sdk->SetVRRFlickerParams(0, 3000.0, 6000), 0);
    MX_SDK::VRR_MeasureData record;
    int code = -1;
    ASSERT_EQ(b.sdk->MeasureVRR(record, code), 0) << b.Dump();
    ASSERT_EQ(code, 0);

    WaveformData raw, filtered;
    raw.data[3] = {1};
    std::vector<double> time{1}, trend{1};
    MX_SDK::VRRParams params;
    params.SetCircuit(0);
    params.measureTime = 2.0;
    ASSERT_EQ(b.sdk->getVRRFlickerData(raw, filtered, time, trend, params), 0) << b.Dump();
    ASSERT_EQ(time.size(), 6000u);
    EXPECT_EQ(Keys(raw), std::vector<int>{1});
    EXPECT_EQ(filtered.data[1].size(), 6000u);
    EXPECT_EQ(raw.circuit, 0);
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    for (size_t k = 0; k < time.size(); k += 97) {
        EXPECT_NEAR(time[k], k * 2.0 / 6000, 1e-12) << k;
        // The samples after the weighting's first 0.3 s.
        EXPECT_NEAR(raw.data[1][k], LightY(light, (k + 900) / 3000.0), 1e-5) << k;
    }

    // The trend as the instrument object holds it.
    unsigned long n = 0;
    ASSERT_EQ(b.sdk->Instrument()->get_VRRFTrendDataNumber(&n), 0);
    ASSERT_GT(n, 0u);
    ASSERT_LE(n, time.size());
    std::vector<double> expected(n);
    ASSERT_EQ(b.sdk->Instrument()->GetVRRFlickerTrend(expected.data(), &n), 0);
    EXPECT_EQ(trend, expected);
    // A 10 % sine: the trend is a flicker index of the weighted light, above 0.
    EXPECT_GT(*std::min_element(trend.begin(), trend.end()), 0.0);
}

TEST_F(UsbSeries, Mx9JeitaChromaticitySeries)
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    Bench b(in, Link::Usb);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(12)), 0);
    ASSERT_EQ(b.sdk->SetJEITAFlickerParamMX9A(0, 1.0), 0) << b.Dump();
    MX_SDK::JEITA_MeasureData record;
    long ms = 0;
    ASSERT_EQ(b.sdk->FlickerJEITA(record, ms), 0) << b.Dump();
    WaveformData data;
    data.circuit = 0;
    double measureTime = 0;
    ASSERT_EQ(b.sdk->getWaveformData(data, 0, &measureTime, 1), 0);
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    const double sum = light.X + light.Y + light.Z;
    ASSERT_FALSE(data.data[1].empty());
    for (const int key : {3, 4})
        ASSERT_EQ(data.data[key].size(), data.data[1].size()) << key;
    for (size_t i = 0; i < data.data[1].size(); i += 9) {
        EXPECT_NEAR(data.data[3][i], light.X / sum, 1e-6) << i;  // x
        EXPECT_NEAR(data.data[4][i], light.Y / sum, 1e-6) << i;  // y
    }
    EXPECT_DOUBLE_EQ(measureTime, 1.0);
}

}  // namespace
