// VRR evaluation: sizes and rejections, the weighting of known waveforms and
// the sliding-window trend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CalcFunctions.h"
#include "CalcVRRFlicker.h"
#include "FlickerTables.h"
#include "SignalUtil.h"

namespace {

using testsig::tones;

// Drives the VRR evaluation as a whole through CalcFunctions and step by step through
// CalcVRRFlicker. A run fills its outputs with -7 or 7 beforehand, so a test can tell a written
// value from an untouched one after a rejection or past the reported count. The whole runs use
// steady light, pure tones and a sudden onset, whose results follow from the ICDM gain. The step
// tests check sizes, weights, sums and trend against plain calculations; there the data count must
// be set first, as the weights and the window depend on it.
struct VrrRun {
    unsigned source = 0;
    double index = -7, trendMin = -7, trendMax = -7, trendAverage = -7, weightedMin = -7, weightedMax = -7,
           weightedAverage = -7;
    unsigned trendCount = 7, weightedCount = 7;
    std::vector<double> trend, weighted;

    // Both buffers get the length of the record, more than the outputs need, so the entries past
    // the counts can be checked too. The averages and extremes keep their markers from
    // construction, so each test uses a fresh object.
    int run(CalcFunctions& calc, double fs, std::vector<double>& x, double width)
    {
        source = static_cast<unsigned>(x.size());
        trend.assign(x.size(), -7);
        weighted.assign(x.size(), -7);
        return calc.CalculateVRR(fs, static_cast<int>(x.size()), width, x.data(), &source, &index, trend.data(),
                                 nullptr, &trendMin, &trendMax, &trendAverage, &trendCount, weighted.data(), nullptr,
                                 &weightedMin, &weightedMax, &weightedAverage, &weightedCount);
    }
    // Looks at the index, both counts and the first entry of each buffer. The buffers must not be
    // empty, so it may be called only after a run with samples.
    bool untouched() const
    {
        return index == -7 && trendCount == 7 && weightedCount == 7 && trend[0] == -7 && weighted[0] == -7;
    }
};

TEST(Vrr, SizesOfAPublishedCase)
{
    CalcFunctions calc(false);
    auto x = tones(5200, 4000, 100.0, {{10, 5}});
    VrrRun v;
    ASSERT_EQ(v.run(calc, 4000, x, 0.15), 0);
    EXPECT_EQ(v.weightedCount, 4000u);  // 5200 - 1200 weights
    // Each window start gives one trend value: 0.15 s at 4000 Hz is 600 outputs, and 4000 - 600 +
    // 1 = 3401.
    EXPECT_EQ(v.trendCount, 3401u);     // windows of 600
    // The first entry past each count must still hold its marker.
    EXPECT_EQ(v.trend[3401], -7.0);
    EXPECT_EQ(v.weighted[4000], -7.0);
}

TEST(Vrr, Rejections)
{
    CalcFunctions calc(false);
    struct Case {
        double fs;
        int n;
        double width;
        int rc;
    };
    // In order: a rate just under 2000 Hz, one just over 200000 Hz, a record of exactly 1200
    // samples that leaves no output after the weights, 1500 outputs for a window of 2000, a window
    // too short, a window too long, and a rate of zero.
    for (Case c :
         {Case{1999, 5200, 0.15, -1}, Case{200001, 70000, 0.15, -1}, Case{4000, 1200, 0.15, -1},
          Case{4000, 2700, 0.5, -1}, Case{4000, 5200, 0.05, -1}, Case{4000, 5200, 0.51, -1}, Case{0, 5200, 0.15, -1}}) {
        std::vector<double> x(c.n, 1.0);
        VrrRun v;
        EXPECT_EQ(v.run(calc, c.fs, x, c.width), c.rc) << c.fs << " " << c.n << " " << c.width;
        EXPECT_TRUE(v.untouched());
    }
    // The source count must be the record's.
    std::vector<double> x(5200, 1.0), trend(5200), weighted(5200);
    // One less than the 5200 samples passed as the length.
    unsigned source = 5199, tc = 0, wc = 0;
    double d = 0;
    EXPECT_EQ(calc.CalculateVRR(4000, 5200, 0.15, x.data(), &source, &d, trend.data(), nullptr, &d, &d, &d, &tc,
                                weighted.data(), nullptr, &d, &d, &d, &wc),
              -1);
    // The count now agrees, so the missing index pointer is the only reason left for the
    // rejection.
    source = 5200;
    EXPECT_EQ(calc.CalculateVRR(4000, 5200, 0.15, x.data(), &source, nullptr, trend.data(), nullptr, &d, &d, &d, &tc,
                                weighted.data(), nullptr, &d, &d, &d, &wc),
              -1);
    // No light: the index has no mean to refer to.
    std::vector<double> dark(5200, 0.0);
    VrrRun v;
    // Dark input has its own code, 50, apart from the -1 for bad arguments, and it too leaves the
    // outputs alone.
    EXPECT_EQ(v.run(calc, 4000, dark, 0.15), 50);
    EXPECT_TRUE(v.untouched());
}

TEST(Vrr, SteadyLightKeepsItsLevel)
{
    CalcFunctions calc(false);
    auto x = std::vector<double>(5200, 42.0);
    VrrRun v;
    ASSERT_EQ(v.run(calc, 4000, x, 0.15), 0);
    // The weights alone pass only about 0.1755 of a steady level; the mean term restores the rest.
    // The tolerance of 0.021 covers the error of summing the sampled response.
    EXPECT_NEAR(v.weightedAverage, 42.0, 42.0 * 5e-4);
    EXPECT_NEAR(v.weightedMin, v.weightedMax, 1e-9);
    EXPECT_NEAR(v.index, 0.0, 1e-9);
    EXPECT_NEAR(v.trendMax, 0.0, 1e-9);
    EXPECT_NEAR(v.trendAverage, 0.0, 1e-9);
}

class VrrTone : public ::testing::TestWithParam<double> {};

TEST_P(VrrTone, IndexIsTwiceTheWeightedDepth)
{
    // c (1 + m cos 2 pi f t) weighted by the ICDM response: c (1 + m |H(f)|
    // cos(...)), so the index (max - min) / mean is 2 m |H(f)|.
    const double f = GetParam(), m = 0.1, fs = 20000;
    CalcFunctions calc(false);
    // 0.3 s for the weights and 1 s of output. The 0.2 s window then holds at least one full
    // period of each tone, exactly one at 5 Hz, so each window sees a crest and a trough.
    auto x = tones(static_cast<unsigned>(fs * 0.3 + fs), fs, 50.0, {{f, 50.0 * m}});
    VrrRun v;
    ASSERT_EQ(v.run(calc, fs, x, 0.2), 0);
    const double gain = WEIGHT_IEC_ICDM_STARNDARD[static_cast<unsigned>(std::lround(f * 100))];
    // At 8.8 Hz the gain is 1.7301, so a depth of 0.1 gives an index of about 0.346.
    EXPECT_NEAR(v.index, 2 * m * gain, 2 * m * gain * 2e-3) << f;
    EXPECT_NEAR(v.weightedAverage, 50.0, 0.05);
    // Looser than the index, because each window divides by its own mean, and at 8.8 Hz a window
    // holds 1.76 periods, whose mean is not quite 50.
    EXPECT_NEAR(v.trendAverage, 2 * m * gain, 2 * m * gain * 5e-3);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, VrrTone, ::testing::Values(5.0, 8.8, 20.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // Test names cannot hold a decimal point, so 8.8 Hz is written as
                             // 88dHz.
                             return std::to_string(static_cast<int>(info.param * 10)) + "dHz";
                         });

TEST(Vrr, TrendFollowsTheOnsetOfFlicker)
{
    // Steady for the first 1.3 s, then 10 Hz flicker of depth 0.1.
    const double fs = 4000;
    std::vector<double> x(static_cast<size_t>(fs * 2.3));
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = i / fs;
        // At 1.3 s the cosine has made 13 full turns and stands at its crest, so the light jumps
        // by 10 % at the onset.
        x[i] = t < 1.3 ? 10.0 : 10.0 * (1 + 0.1 * std::cos(2 * testsig::kPi * 10 * t));
    }
    CalcFunctions calc(false);
    VrrRun v;
    ASSERT_EQ(v.run(calc, fs, x, 0.2), 0);
    const unsigned t = v.trendCount;
    // 9200 samples less 1200 weights leave 8000 outputs, and the window is 800 of them.
    ASSERT_EQ(t, 8000u - 800 + 1);
    const double flicker = 2 * 0.1 * WEIGHT_IEC_ICDM_STARNDARD[1000];
    EXPECT_NEAR(v.trend[0], 0.0, 1e-9);
    EXPECT_NEAR(v.trendMin, 0.0, 1e-9);
    // The last window reads samples from 7200 on, well past the onset at sample 5200, and spans
    // two full periods, so it shows the settled flicker.
    EXPECT_NEAR(v.trend[t - 1], flicker, flicker * 0.01);
    // Wider than for the last value, since windows across the onset also take in the response to
    // the jump.
    EXPECT_NEAR(v.trendMax, flicker, flicker * 0.03);
    // Window 1800 reads samples up to 3798, all steady; window 5400 starts after the onset.
    EXPECT_LT(v.trend[t / 4], v.trend[3 * t / 4]);
}

// The weighting sums outputs in blocks; each output must still be the plain
// sum in the order of the weights, bit for bit, whole blocks or not.
TEST(VrrSteps, WeightedDataIsThePlainSumInOrder)
{
    CalcVRRFlicker vrr;
    int data = 0, m = 0;
    ASSERT_TRUE(vrr.CalcVRRDataCount(&data, &m, 2000, 100));
    ASSERT_EQ(m, 600);
    std::vector<double> w(static_cast<size_t>(m));
    ASSERT_TRUE(vrr.CalcVRRWeightFactor(w.data(), m));
    // Output counts on both sides of 32 and of its multiples, and a single output, to reach full
    // blocks as well as remainders.
    for (const int k : {1, 3, 31, 32, 33, 64, 95, 130}) {
        SCOPED_TRACE("outputs " + std::to_string(k));
        // The sums read samples 0 to last - 1.
        const int last = k + m - 1;
        std::vector<double> x(static_cast<size_t>(last));
        // Uneven values, so that adding the products in another order would change the last bits
        // of a sum.
        for (size_t n = 0; n < x.size(); ++n)
            x[n] = 1.0 + 0.5 * std::sin(0.37 * static_cast<double>(n)) + 1e-3 * static_cast<double>(n % 7);
        std::vector<double> y(static_cast<size_t>(k), -7);
        // The members are time, value, count, maximum, minimum and mean. The mean of 1.25 is set
        // by hand and is not that of the samples, so the result shows that the function takes it
        // from here.
        DATA in{nullptr, x.data(), last, 0, 0, 1.25};
        DATA out{nullptr, y.data(), 0, 0, 0, 0};
        ASSERT_TRUE(vrr.CalcVRRWeightedData(&out, &in, last, w.data(), m, 0));
        ASSERT_EQ(out.count, k);
        double lo = std::numeric_limits<double>::max(), hi = -lo, sum = 0;
        for (int i = 0; i < k; ++i) {
            double acc = 0;
            for (int j = 0; j < m; ++j)
                acc += x[static_cast<size_t>(i + j)] * w[static_cast<size_t>(j)];
            // The same order of operations as the code under test: sum first, then divide by the
            // rate, then add the mean term. Another order could round differently and fail the
            // exact comparison.
            const double expected = acc / 2000 + 1.25 * CalcVRRFlicker::kMeanRestore;
            ASSERT_EQ(y[static_cast<size_t>(i)], expected) << "output " << i;
            lo = std::min(lo, expected);
            hi = std::max(hi, expected);
            sum += expected;
        }
        EXPECT_EQ(out.min, lo);
        EXPECT_EQ(out.max, hi);
        // The mean must come from the outputs added in order, since this too is an exact
        // comparison.
        EXPECT_EQ(out.mean, sum / k);
    }
}

TEST(VrrSteps, WeightsAreTheImpulseResponseReversed)
{
    CalcVRRFlicker vrr;
    int data = 0, weights = 0;
    // The last argument is the number of outputs wanted. 0.3 s at 20000 Hz makes 6000 weights, and
    // the data count is their sum, 7000.
    ASSERT_TRUE(vrr.CalcVRRDataCount(&data, &weights, 20000, 1000));
    EXPECT_EQ(weights, 6000);
    EXPECT_EQ(data, 7000);
    std::vector<double> w(6000);
    ASSERT_TRUE(vrr.CalcVRRWeightFactor(w.data(), 6000));
    // 50 us steps: the table itself, last entry first.
    for (int k = 0; k < 6000; k += 37)
        ASSERT_NEAR(w[5999 - k], DefaultFactor[k], 1e-12) << k;
    // The newest sample meets the start of the response, which is zero.
    EXPECT_EQ(w[5999], 0.0);
    // At 4 kHz between table entries: linear interpolation.
    CalcVRRFlicker slow;
    ASSERT_TRUE(slow.CalcVRRDataCount(&data, &weights, 3000, 100));
    std::vector<double> w2(weights);
    ASSERT_TRUE(slow.CalcVRRWeightFactor(w2.data(), weights));
    // Five samples at 3000 Hz are 1.667 ms or 33.33 table steps, so the weight is entry 33 plus a
    // third of the way to entry 34.
    const double t = 5 / 3000.0, p = std::trunc(t / 0.00005);
    const unsigned q = static_cast<unsigned>(p);
    EXPECT_NEAR(w2[weights - 1 - 5], DefaultFactor[q] + (DefaultFactor[q + 1] - DefaultFactor[q]) * (t / 0.00005 - p),
                1e-12);
    // Each calculator keeps its own sampling state.
    EXPECT_EQ(vrr.TimePitch(), 1 / 20000.0);
    // Setting up the second calculator must not have changed the rate of the first.
    EXPECT_EQ(slow.TimePitch(), 1 / 3000.0);
}

TEST(VrrSteps, CountsAndWindow)
{
    CalcVRRFlicker vrr;
    int data = -1, weights = -1, window = -1;
    // A failed call must leave the outputs as they were, which the -1 markers show.
    EXPECT_FALSE(vrr.CalcVRRDataCount(&data, &weights, 1999.9, 100));
    EXPECT_FALSE(vrr.CalcVRRDataCount(&data, &weights, 4000, 0));
    EXPECT_EQ(data, -1);
    ASSERT_TRUE(vrr.CalcVRRDataCount(&data, &weights, 4000, 1500));
    EXPECT_FALSE(vrr.CalcVRRWindowCount(&window, 0.5));  // 2000 > 1500
    EXPECT_EQ(window, -1);
    // 0.375 s at 4000 Hz is exactly the 1500 outputs set before: a window as long as the output is
    // still allowed.
    ASSERT_TRUE(vrr.CalcVRRWindowCount(&window, 0.375));
    EXPECT_EQ(window, 1500);
}

TEST(VrrSteps, TrendOnAHandExample)
{
    // Five values and a window of two give four results. The first window holds 1 and 2, so its
    // value is (2 - 1) / 1.5.
    std::vector<double> v = {1, 2, 3, 2, 1}, out(4);
    DATA weighted{nullptr, v.data(), 5, 3, 1, 1.8};
    DATA trend{nullptr, out.data(), 0, 0, 0, 0};
    STAT stat{};
    ASSERT_TRUE(CalcVRRFlicker::CalCVRRFlickerTrend(&trend, 4, &stat, &weighted, 2));
    EXPECT_DOUBLE_EQ(out[0], 1 / 1.5);
    EXPECT_DOUBLE_EQ(out[1], 1 / 2.5);
    EXPECT_DOUBLE_EQ(out[2], 1 / 2.5);
    EXPECT_DOUBLE_EQ(out[3], 1 / 1.5);
    EXPECT_DOUBLE_EQ(stat.max, 1 / 1.5);
    EXPECT_DOUBLE_EQ(stat.min, 1 / 2.5);
    EXPECT_DOUBLE_EQ(stat.mean, (2 / 1.5 + 2 / 2.5) / 4);
    double index = 0;
    // Uses the extremes and the mean stored with the data: (3 - 1) / 1.8.
    ASSERT_TRUE(CalcVRRFlicker::CalCVRRFlickerIndex(&index, &weighted, 5));
    EXPECT_DOUBLE_EQ(index, 2 / 1.8);
    // A mean of zero cannot be divided by, so the call must report failure.
    weighted.mean = 0;
    EXPECT_FALSE(CalcVRRFlicker::CalCVRRFlickerIndex(&index, &weighted, 5));
    EXPECT_FALSE(CalcVRRFlicker::CalCVRRFlickerTrend(&trend, 4, &stat, nullptr, 2));
}

TEST(VrrSteps, PreProcessCopiesAllButTheLastSample)
{
    std::vector<double> time = {0.5, 0.6, 0.7, 0.8}, value = {1, 2, 3, 100}, t2(4), v2(4);
    // The extremes start at 9 so that the reset to zero can be seen.
    DATA in{time.data(), value.data(), 4, 0, 0, 0}, out{t2.data(), v2.data(), 0, 9, 9, 0};
    ASSERT_TRUE(CalcVRRFlicker::PreProcessRawData(&out, &in, 4, 1));
    EXPECT_EQ(out.count, 3);
    // (1 + 2 + 3) / 3; the last value, 100, would have raised it to 26.5.
    EXPECT_DOUBLE_EQ(out.mean, 2.0);
    EXPECT_EQ(out.max, 0.0);
    // Times are counted from the first sample: 0.7 - 0.5.
    EXPECT_DOUBLE_EQ(t2[2], 0.2);
    EXPECT_EQ(v2[2], 3.0);
    EXPECT_FALSE(CalcVRRFlicker::PreProcessRawData(&out, nullptr, 4, 1));
}

// Extremes and mean of the first `count` values only, from value 0 on.
TEST(VrrSteps, ExtremesAndMeanOfTheFirstValues)
{
    std::vector<double> value = {2, -1, 7, 4, 100, -50};
    const DATA d{nullptr, value.data(), 6, 0, 0, 0};
    const struct {
        // The count, not the 6 stored in the data, sets the range. With 4 the values 100 and -50
        // stay out and the mean is (2 - 1 + 7 + 4) / 4 = 3.
        int count;
        double max, min, mean;
    } cases[] = {{1, 2, 2, 2}, {3, 7, -1, 8.0 / 3}, {4, 7, -1, 3}, {6, 100, -50, 62.0 / 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(CalcVRRFlicker::_max(&d, c.count), c.max) << c.count;
        EXPECT_EQ(CalcVRRFlicker::_min(&d, c.count), c.min) << c.count;
        EXPECT_DOUBLE_EQ(CalcVRRFlicker::_ave(&d, c.count), c.mean) << c.count;
    }
}

}  // namespace
