// The probe's VRR evaluation end to end against the simulated instrument:
// the counts of the weighted waveform and the trend, a steady light that
// shows no flicker, the statistics over ranges and periods, the waveform
// getters in the VRR kind, and the gates.
#include "ProbeBench.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

namespace {

using flickertest::ProbeBench;

// 4000 Hz and 5200 samples: 0.3 s = 1200 weights, 4000 weighted values, a
// window of 0.15 s = 600 values and 3401 trend values.
constexpr int kSamples = 5200;
constexpr int kWeighted = 4000;
constexpr int kTrend = 3401;

struct VrrCase {
    const char* name;
    int sensor;
    const char* measure;
    bool binary;  // a stream on USB, else line by line over RS-232C
};

void PrintTo(const VrrCase& c, std::ostream* os) { *os << c.name; }

class VrrRun : public ::testing::TestWithParam<VrrCase> {
protected:
    void Run(mxsim::Modulation m)
    {
        const VrrCase& c = GetParam();
        b = std::make_unique<ProbeBench>(true);
        b->sim.Update([&](mxsim::Instrument& in) { in.probes[0].light.modulation = m; });
        b->Mode(c.sensor == 1 ? 14 : 15, 4, c.sensor);
        b->Settings({{c.sensor == 1 ? "vrr1" : "vrr0", "4000.0," + std::to_string(kSamples)}});
        b->MeasureFor(c.measure, c.sensor == 1);
        if (!c.binary) {
            // Off USB the VRR rate is the one the instrument reported for the setting.
            b->instrument.configType = 1;
            (c.sensor == 1 ? b->S().vrrValue1 : b->S().vrrValue0) = 4000.0;
        }
        ASSERT_EQ(b->probe.CalcFlckrVRR(c.sensor, c.binary), 0);
    }
    std::unique_ptr<ProbeBench> b;
};

TEST_P(VrrRun, SteadyLightHasNoFlicker)
{
    Run(mxsim::Modulation::Steady());
    unsigned long n = 0;
    ASSERT_EQ(b->probe.get_VRRFTrendDataNumber(&n), 0);
    EXPECT_EQ(n, static_cast<unsigned long>(kTrend));
    ASSERT_EQ(b->probe.get_WaveformDataNumber(&n), 0);
    EXPECT_EQ(n, static_cast<unsigned long>(kWeighted));
    double index = -1;
    ASSERT_EQ(b->probe.Get_VRRFlickerValue(&index), 0);
    EXPECT_NEAR(index, 0.0, 0.01);
    double max = 0, min = 0, mean = 0;
    ASSERT_EQ(b->probe.GetVRRFlickerWeightedDataStatistics(&max, &min, &mean), 0);
    EXPECT_NEAR(mean, 100.0, 0.5);
    ASSERT_EQ(b->probe.GetVRRFlickerTrendStatistics(&max, &min, &mean), 0);
    EXPECT_NEAR(max, 0.0, 0.01);
}

TEST_P(VrrRun, ModulatedLightStatisticsAgree)
{
    Run(mxsim::Modulation::Sine(10.0, 0.1));
    double index = -1;
    ASSERT_EQ(b->probe.Get_VRRFlickerValue(&index), 0);
    // The index is the contrast of the weighted waveform, in %.
    EXPECT_GT(index, 0.5);
    double wmax = 0, wmin = 0, wmean = 0;
    ASSERT_EQ(b->probe.GetVRRFlickerWeightedDataStatistics(&wmax, &wmin, &wmean), 0);
    EXPECT_NEAR(index, (wmax - wmin) / wmean * 100.0, 1e-9);

    std::vector<double> trend(kTrend);
    unsigned long n = kTrend - 1;
    EXPECT_EQ(b->probe.GetVRRFlickerTrend(trend.data(), &n), 430);
    EXPECT_EQ(n, static_cast<unsigned long>(kTrend));
    ASSERT_EQ(b->probe.GetVRRFlickerTrend(trend.data(), &n), 0);

    double max = 0, min = 0, mean = 0;
    ASSERT_EQ(b->probe.GetVRRFlickerTrendStatistics(&max, &min, &mean), 0);
    double rmax = 0, rmin = 0, rmean = 0;
    // Start 0 and an end past the record: the whole trend.
    ASSERT_EQ(b->probe.GetVRRFTrendTimeRangeStatistics(0.0, 100.0, &rmax, &rmin, &rmean), 0);
    EXPECT_DOUBLE_EQ(rmax, max);
    EXPECT_DOUBLE_EQ(rmin, min);
    EXPECT_NEAR(rmean, mean, 1e-9);
    // Whole periods of 10 Hz: k = floor(3400 x 10 / 4000) = 8, the trend up to 4000 x 8 / 10 = 3200.
    double e[3];
    ASSERT_EQ(MXSDK2ProbeImpl::CalculateStatistics(trend.data(), 0, 3200, e[0], e[1], e[2]), 0);
    ASSERT_EQ(b->probe.GetVRRFTrendSpecifiedFrequencyStatistics(10.0, &rmax, &rmin, &rmean), 0);
    EXPECT_EQ(rmax, e[0]);
    EXPECT_EQ(rmin, e[1]);
    EXPECT_EQ(rmean, e[2]);

    // The waveform getters serve the weighted waveform, 0.3 s shorter.
    std::vector<double> wave(kSamples), filtered(kSamples);
    double seconds = 0;
    n = 100;
    EXPECT_EQ(b->probe.GetWaveformData(wave.data(), filtered.data(), &n, &seconds), 430);
    EXPECT_EQ(n, static_cast<unsigned long>(kSamples));
    ASSERT_EQ(b->probe.GetWaveformData(wave.data(), filtered.data(), &n, &seconds), 0);
    EXPECT_NEAR(seconds, 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(*std::max_element(filtered.begin(), filtered.begin() + kWeighted), wmax);
}

TEST_P(VrrRun, RangesThatCannotBeFormed)
{
    Run(mxsim::Modulation::Sine(10.0, 0.1));
    double max = 0, min = 0, mean = 0;
    EXPECT_EQ(b->probe.GetVRRFTrendSpecifiedFrequencyStatistics(30.5, &max, &min, &mean), 402);
    EXPECT_EQ(b->probe.GetVRRFTrendSpecifiedFrequencyStatistics(0.0, &max, &min, &mean), 402);
    // Not one whole period of 1 Hz in 0.85 s of trend.
    EXPECT_EQ(b->probe.GetVRRFTrendSpecifiedFrequencyStatistics(1.0, &max, &min, &mean), 402);
    // Before the first trend value (weighted sample 599).
    EXPECT_EQ(b->probe.GetVRRFTrendTimeRangeStatistics(0.0, 0.1, &max, &min, &mean), 402);
    EXPECT_EQ(b->probe.GetVRRFTrendTimeRangeStatistics(-1.0, 0.5, &max, &min, &mean), 402);
    EXPECT_EQ(b->probe.GetVRRFTrendTimeRangeStatistics(0.5, 0.4, &max, &min, &mean), 402);
    EXPECT_EQ(b->probe.GetVRRFlickerTrendStatistics(nullptr, &min, &mean), 410);
}

INSTANTIATE_TEST_SUITE_P(Sensors, VrrRun,
                         ::testing::Values(VrrCase{"AdcStream", 1, "MWI", true},
                                           VrrCase{"AfeStream", 0, "MWF,1,2", true},
                                           VrrCase{"AdcLines", 1, "MSD,1", false},
                                           VrrCase{"AfeLines", 0, "MSD,1", false}),
                         [](const ::testing::TestParamInfo<VrrCase>& info) { return std::string(info.param.name); });

TEST(VrrResults, BeforeAnyEvaluationAndTheGates)
{
    ProbeBench b(true);
    b.Mode(14, 4, 1);
    double v = 0;
    ASSERT_EQ(b.probe.Get_VRRFlickerValue(&v), 0);
    EXPECT_EQ(v, std::numeric_limits<double>::infinity());
    double max = 0, min = 0, mean = 0;
    EXPECT_EQ(b.probe.GetVRRFlickerTrendStatistics(&max, &min, &mean), 438);
    EXPECT_EQ(b.probe.GetVRRFlickerWeightedDataStatistics(&max, &min, &mean), 438);
    EXPECT_EQ(b.probe.CalcFlckrVRR(2, true), 1);

    struct Gate {
        const char* version;
        int configType;
        int result;
    };
    for (const Gate g : {Gate{"Ver.1.40.0000", 1, 446}, Gate{"Ver.1.39.0000", 0, 444}, Gate{"Ver.1.40.0000", 0, 438}}) {
        ProbeBench mx7(false, g.version);
        mx7.instrument.configType = g.configType;
        mx7.Mode(15, 4, 0);
        EXPECT_EQ(mx7.probe.GetVRRFlickerTrendStatistics(&max, &min, &mean), g.result) << g.version;
        EXPECT_EQ(mx7.probe.GetVRRFlickerWeightedDataStatistics(&max, &min, &mean), g.result) << g.version;
    }
}

TEST(VrrResults, AllNegativeWeightedDataReportTheSmallestNormalAsMaximum)
{
    ProbeBench b(true);
    b.Mode(14, 4, 1);
    tagMXSDK2ProbeVRRFlickerData& V = MXSDK2ProbeImplTestPeer::vrr(b.probe, 0);
    ASSERT_TRUE(V.allocData());
    V.weightedCount = 3;
    V.weightedCd[0] = -1.0;
    V.weightedCd[1] = -2.0;
    V.weightedCd[2] = -3.0;
    double max = 0, min = 0, mean = 0;
    ASSERT_EQ(b.probe.GetVRRFlickerWeightedDataStatistics(&max, &min, &mean), 0);
    EXPECT_EQ(max, 2.2250738585072014e-308);
    EXPECT_EQ(min, -3.0);
    EXPECT_EQ(mean, -2.0);
}

}  // namespace
