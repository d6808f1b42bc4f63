// SVM: threshold curves, table sizes and the evaluation of known waveforms.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "CalcSVM.h"
#include "SignalUtil.h"

namespace {

using testsig::tones;

TEST(SvmThreshold, PublishedValues)
{
    // exp and pow may differ in their last bit between machines; each value
    // is two or three of them summed, so 1e-14 relative (some 50 units in
    // the last place) is far above that and far below any change of the
    // formulas.
    const struct {
        double (*fn)(double);
        double f, value;
    } cases[] = {{CalcSVM::_calculateTm2016, 0, 20.169638985383905},
                 {CalcSVM::_calculateTm2016, 100, 0.2562753320102814},
                 {CalcSVM::_calculateTm2016, 306.6, 0.5000000000009673},
                 {CalcSVM::_calculateTm2016, 2000, 0.9998449816452589},
                 {CalcSVM::_calculateTm2022, 0, 20.225},
                 {CalcSVM::_calculateTm2022, 100, 0.26083205060444714},
                 {CalcSVM::_calculateTm2022, 2000, 3.7781530069542675}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.fn(c.f), c.value, 1e-14 * c.value) << c.f << " Hz";
}

struct Table {
    std::vector<double> values;
    tagSVMTmInfo info;
    explicit Table(unsigned exponent) : values((1u << (exponent - 1)) + 1, 0.0), info{values.data(), 0, 0} {}
};

TEST(SvmThreshold, TableSizes)
{
    const CalcSVM svm;
    Table a(15);
    ASSERT_EQ(svm.CalcTm(&a.info, kSVM2016, 20000, 15), 0);
    EXPECT_EQ(a.info.step, 0.6103515625);
    EXPECT_EQ(a.info.fMax, 1999.51171875);
    EXPECT_NE(a.values[3276], 0.0);
    EXPECT_EQ(a.values[3277], 0.0);  // 3277 entries up to 2000 Hz
    EXPECT_DOUBLE_EQ(a.values[164], CalcSVM::_calculateTm2016(164 * 0.6103515625));

    Table b(18);
    ASSERT_EQ(svm.CalcTm(&b.info, kSVM2016, 4000, 18), 0);
    EXPECT_EQ(b.info.step, 0.0152587890625);
    EXPECT_EQ(b.info.fMax, 2000.0);
    EXPECT_NE(b.values[131072], 0.0);

    Table c(15);
    ASSERT_EQ(svm.CalcTm(&c.info, kSVM2022, 20000, 15), 0);
    EXPECT_EQ(c.info.fMax, 10000.0);
    EXPECT_DOUBLE_EQ(c.values[16384], CalcSVM::_calculateTm2022(10000));

    Table d(15);
    EXPECT_EQ(svm.CalcTm(&d.info, kSVM2016, 20000, 5), 2);
    EXPECT_EQ(svm.CalcTm(&d.info, kSVM2016, 20000, 19), 2);
    EXPECT_EQ(d.info.step, 0.0);
    EXPECT_EQ(svm.CalcTm(&d.info, static_cast<SVMType>(2), 20000, 15), 2);
    EXPECT_EQ(d.info.step, 0.6103515625);  // written before the type is checked
    EXPECT_EQ(d.values[1], 0.0);
}

class SvmEvaluation : public ::testing::Test {
protected:
    static constexpr unsigned kExp = 15;
    static constexpr double kFs = 20000;
    static constexpr double kDelta = 0.6103515625;

    void SetUp() override { ASSERT_EQ(svm.CalcTm(&table.info, kSVM2016, kFs, kExp), 0); }

    int evaluate(const std::vector<double>& x, bool peakMode, unsigned exponent = kExp, double fs = kFs)
    {
        const unsigned size = (1u << (exponent - 1)) + 1;
        c.assign(size, -1), r.assign(size, -1), g.assign(size, -1);
        result = tagResultSVM{};
        result.amplitude = c.data(), result.ratio = r.data(), result.contribution = g.data();
        return svm.CalcFlicker_SVM(&result, x.data(), fs, exponent, table.info,
                                   static_cast<unsigned>(table.values.size()), tagSVMCalcCondition{peakMode});
    }
    static double tm(unsigned line) { return CalcSVM::_calculateTm2016(line * kDelta); }

    CalcSVM svm;
    Table table{kExp};
    tagResultSVM result{};
    std::vector<double> c, r, g;
};

TEST_F(SvmEvaluation, PublishedSinusoidAtOneHundredHertz)
{
    // 1 + 0.1 cos at line 164 (100.09765625 Hz): the window spreads the tone
    // over the centre line (0.1) and its neighbours (0.05 each), and the DC
    // over line 1 (1.0).
    const auto x = tones(1u << kExp, kFs, 1.0, {{164 * kDelta, 0.1}});
    ASSERT_EQ(evaluate(x, true), 0);
    EXPECT_NEAR(result.svm, 0.3901, 5e-5);
    EXPECT_NEAR(result.svm, 0.1 / tm(164), 1e-9);
    EXPECT_EQ(result.count, 3277);
    EXPECT_EQ(result.fMax, 1999.51171875);
    EXPECT_EQ(result.spacing, kDelta);
    EXPECT_EQ(result.reserved, 0.0);
    EXPECT_EQ(c[0], 1.0);
    EXPECT_NEAR(c[1], 1.0, 1e-12);
    EXPECT_NEAR(c[164], 0.1, 1e-12);
    EXPECT_NEAR(c[163], 0.05, 1e-12);
    EXPECT_NEAR(r[164], 0.1 / tm(164), 1e-12);
    EXPECT_NEAR(g[164], std::pow(0.1 / tm(164), 3.7), 1e-12);
    EXPECT_EQ(c[3277], -1.0);  // beyond the evaluated lines nothing is written

    ASSERT_EQ(evaluate(x, false), 0);
    const double sum = std::pow(0.1 / tm(164), 3.7) + std::pow(0.05 / tm(163), 3.7) + std::pow(0.05 / tm(165), 3.7) +
                       std::pow(1.0 / tm(1), 3.7);
    EXPECT_NEAR(result.svm, 0.4055, 5e-5);
    EXPECT_NEAR(result.svm, std::pow(sum, 1 / 3.7), 1e-9);
}

TEST_F(SvmEvaluation, PulseWidthModulation)
{
    // 25 % duty at 156.25 Hz (128-sample period): every harmonic up to fMax
    // is a peak of its own, of the Dirichlet-kernel amplitude.
    const unsigned period = 128, on = 32, lineOf = (1u << kExp) / period;  // 256 lines apart
    ASSERT_EQ(evaluate(testsig::pwm(1u << kExp, period, on, 7.0), true), 0);
    double sum = 0;
    for (unsigned h = 1; h * lineOf * kDelta <= result.fMax; ++h)
        sum += std::pow(testsig::pwmHarmonic(h, period, on) / tm(h * lineOf), 3.7);
    EXPECT_NEAR(result.svm, std::pow(sum, 1 / 3.7), 1e-9);
    EXPECT_NEAR(c[lineOf], testsig::pwmHarmonic(1, period, on), 1e-12);
    EXPECT_NEAR(c[4 * lineOf], 0.0, 1e-12);  // the fourth harmonic vanishes at 25 % duty
}

TEST_F(SvmEvaluation, ConstantLightAndDarkness)
{
    const std::vector<double> steady(1u << kExp, 2.5);
    ASSERT_EQ(evaluate(steady, true), 0);
    EXPECT_NEAR(result.svm, 0.0, 1e-9);
    ASSERT_EQ(evaluate(steady, false), 0);
    EXPECT_NEAR(result.svm, 1 / tm(1), 1e-9);
    EXPECT_NEAR(result.svm, 0.0527, 5e-5);
    const std::vector<double> dark(1u << kExp, 0.0);
    // No light: no relative modulation, and no division by a zero DC.
    ASSERT_EQ(evaluate(dark, false), 0);
    EXPECT_EQ(result.svm, 0.0);
    EXPECT_EQ(c[1], 0.0);
}

TEST_F(SvmEvaluation, ResultCodesForTheSamplingCondition)
{
    // 10 kHz and 2^14 samples give the same 0.61 Hz lines.
    const auto x = tones(1u << 14, 10000, 1.0, {{164 * kDelta, 0.1}});
    EXPECT_EQ(evaluate(x, true, 19), 2);
    EXPECT_EQ(evaluate(x, true, 5), 2);
    ASSERT_EQ(svm.CalcTm(&table.info, kSVM2016, 10000, 14), 0);
    EXPECT_EQ(evaluate(x, true, 14, 10000), 1);  // 10 kHz and 1.6 s: below the recommendation
    EXPECT_NEAR(result.svm, 0.1 / tm(164), 1e-9);
    EXPECT_EQ(CalcSVM::CheckSVMMeasurementCondition(20000, 15), 0);
    EXPECT_EQ(CalcSVM::CheckSVMMeasurementCondition(20000, 14), 1);  // 0.82 s
    EXPECT_EQ(CalcSVM::CheckSVMMeasurementCondition(19999, 18), 1);
    EXPECT_EQ(CalcSVM::CheckSVMMeasurementCondition(20000, 19), 2);
}

TEST_F(SvmEvaluation, LastLineSeesNothingAfterIt)
{
    // The tone sits just beyond fMax: the last evaluated line holds its left
    // neighbour (half the depth) and counts as a peak.
    table.info.fMax = 164 * kDelta;
    const auto x = tones(1u << kExp, kFs, 1.0, {{165 * kDelta, 0.2}});
    ASSERT_EQ(evaluate(x, true), 0);
    EXPECT_EQ(result.count, 165);
    EXPECT_NEAR(result.svm, 0.1 / tm(164), 1e-9);
}

TEST_F(SvmEvaluation, LinesAreLimitedByTheTable)
{
    // A table built for fewer lines than the evaluation: only its lines count.
    Table small(10);
    ASSERT_EQ(svm.CalcTm(&small.info, kSVM2022, kFs, 10), 0);
    small.info.fMax = 5000;
    const auto x = tones(1u << kExp, kFs, 1.0, {{164 * kDelta, 0.1}});
    c.assign(16385, 0), r.assign(16385, 0), g.assign(16385, 0);
    result.amplitude = c.data(), result.ratio = r.data(), result.contribution = g.data();
    ASSERT_EQ(svm.CalcFlicker_SVM(&result, x.data(), kFs, kExp, small.info, static_cast<unsigned>(small.values.size()),
                                  tagSVMCalcCondition{true}),
              0);
    EXPECT_EQ(result.count, 513);
}

TEST(SvmSpectrum, EveryLineMatchesTheComplexTransformOfTheWindowedSamples)
{
    // Light with noise and a tone on the Nyquist line, at the smallest and
    // largest sizes, every line up to n/2 evaluated. The reference is the
    // complex transform of the windowed samples; both round in about log2 n
    // steps, far below the stated 1e-12 on a relative amplitude.
    const CalcSVM svm;
    for (unsigned e : {CalcSVM::kMinExponent, 12u, CalcSVM::kMaxExponent}) {
        const unsigned n = 1u << e, half = n / 2;
        const double fs = 20000;
        Table t(e);
        ASSERT_EQ(svm.CalcTm(&t.info, kSVM2022, fs, e), 0) << e;
        t.info.fMax = fs / 2;
        std::mt19937 gen(e);
        std::uniform_real_distribution<double> u(-1, 1);
        std::vector<double> x(n);
        for (unsigned i = 0; i < n; ++i)
            x[i] = 3 + 0.05 * u(gen) + 0.3 * (i % 2 ? -1 : 1);
        std::vector<double> c(half + 1, -1), r(half + 1), g(half + 1);
        tagResultSVM result{};
        result.amplitude = c.data(), result.ratio = r.data(), result.contribution = g.data();
        ASSERT_GE(svm.CalcFlicker_SVM(&result, x.data(), fs, e, t.info, static_cast<unsigned>(t.values.size()),
                                      tagSVMCalcCondition{false}),
                  0)
            << e;
        ASSERT_EQ(result.count, static_cast<int>(half + 1)) << e;

        std::vector<double> re(n), im(n, 0.0), mag(n);
        for (unsigned i = 0; i < n; ++i)
            re[i] = x[i] * CalcSVM::hann_window(static_cast<int>(i), static_cast<int>(n));
        ASSERT_TRUE(CalcSVM::calcFFT(mag.data(), re.data(), im.data(), n, e)) << e;
        EXPECT_EQ(c[0], 1.0) << e;
        for (unsigned k = 1; k <= half; ++k)
            ASSERT_NEAR(c[k], 2 * mag[k] / mag[0], 1e-12) << "2^" << e << ", line " << k;
        // The tone on the Nyquist line is not split in two: 2 * 0.3 / 3.
        EXPECT_NEAR(c[half], 0.2, 0.01) << e;
    }
}

TEST(SvmHelpers, WindowAndBitReversal)
{
    EXPECT_EQ(CalcSVM::hann_window(0, 8), 0.0);
    EXPECT_DOUBLE_EQ(CalcSVM::hann_window(4, 8), 1.0);
    EXPECT_DOUBLE_EQ(CalcSVM::hann_window(2, 8), 0.5);
    EXPECT_EQ(CalcSVM::bit_reverse(1, 3), 4u);
    EXPECT_EQ(CalcSVM::bit_reverse(6.7, 3), 3u);
    const double peak[3] = {1, 2, 1}, flat[3] = {1, 2, 2};
    EXPECT_TRUE(CalcSVM::_checkPeak(peak));
    EXPECT_FALSE(CalcSVM::_checkPeak(flat));
}

}  // namespace
