// JEITA evaluation, spectrum extraction, waveform evaluation and contrast
// against levels worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CalcFlicker.h"
#include "Coefficient.h"
#include "DigitalFilter.h"
#include "FlickerTables.h"
#include "SignalUtil.h"

namespace {

using testsig::dB;
using testsig::tones;

// Turns an amplitude into an RMS value, the form in which the expected levels are stated.
const double kSqrt2 = std::sqrt(2.0);

class Jeita : public ::testing::Test {
protected:
    // 1024 samples at 1024 Hz: 1 Hz lines.
    int evaluate(const std::vector<double>& x, double start = 6, double end = 65, eWeightType weight = kWeightStandard,
                 unsigned char circuit = 0, bool series = false, double spacing = 1.0, double fs = 1024,
                 eDataType type = kDataRaw, double offset = 0)
    {
        // Passes the arguments on in the order CalcFlicker_JEITA takes them, so that a test names
        // only what it changes. It returns 1 on success, 0 for refused arguments and -2 when no DC
        // is left.
        return flicker.CalcFlicker_JEITA(&r, weight, circuit, type, series, x.data(), static_cast<unsigned>(x.size()),
                                         offset, spacing, start, end, fs);
    }
    double levelAt(unsigned line) const { return r.spectrum[line - static_cast<unsigned>(r.start / r.spacing)]; }

    // The order of these members matters: the filter takes the store, and the calculator takes
    // both. Members are built from top to bottom and destroyed in reverse, so the pointers stay
    // valid throughout.
    std::unique_ptr<Coefficient> store{new Coefficient()};
    DigitalFilter filter{store.get()};
    CalcFlicker flicker{store.get(), &filter};
    tagResultJEITA r{};
};

TEST_F(Jeita, PublishedTenHertzExample)
{
    ASSERT_EQ(evaluate(tones(1024, 1024, 1.0, {{10, 0.1}})), 1);
    EXPECT_NEAR(r.peakLevel, -23.0103, 5e-5);
    EXPECT_NEAR(r.peakLevel, dB(0.1 / kSqrt2), 1e-9);
    EXPECT_EQ(r.peakFrequency, 10.0);
    EXPECT_EQ(r.start, 6.0);
    EXPECT_EQ(r.end, 65.0);
    EXPECT_EQ(r.count, 60u);  // lines 6..65
    EXPECT_EQ(r.spacing, 1.0);
    // The Hann window's neighbours carry half the amplitude.
    EXPECT_NEAR(levelAt(9), r.peakLevel - dB(2), 1e-9);
    EXPECT_NEAR(levelAt(11), r.peakLevel - dB(2), 1e-9);
}

// The depth is the tone's amplitude relative to the DC level.
struct ToneCase {
    double hz;
    double depth;
};

// Joins the fixture with the parameter interface, so the tone tests can use evaluate() and r as
// well as GetParam().
class JeitaTone : public Jeita, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(JeitaTone, LevelIsDepthTimesVesaWeightOverRootTwo)
{
    const ToneCase c = GetParam();
    // The DC is 2 and the amplitude is scaled with it, so the test fails if levels are not taken
    // relative to DC.
    ASSERT_EQ(evaluate(tones(1024, 1024, 2.0, {{c.hz, 2.0 * c.depth}})), 1);
    // The table has one entry per 0.01 Hz: 12 Hz is entry 1200.
    const double vesa = WEIGHT_VESA_STARNDARD[static_cast<unsigned>(c.hz * 100)];
    EXPECT_NEAR(r.peakLevel, dB(c.depth * vesa / kSqrt2), 1e-9) << c.hz;
    EXPECT_EQ(r.peakFrequency, c.hz);
}

INSTANTIATE_TEST_SUITE_P(Tones, JeitaTone,
                         ::testing::Values(ToneCase{12, 0.05}, ToneCase{30, 0.2}, ToneCase{41, 0.1}, ToneCase{55, 0.5},
                                           ToneCase{58, 0.9}),
                         [](const ::testing::TestParamInfo<ToneCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // hertz are cut to whole numbers, as in 12Hz. Two cases with the same
                             // whole hertz would clash.
                             return std::to_string(static_cast<int>(info.param.hz)) + "Hz";
                         });

TEST_F(Jeita, PulseWidthModulation)
{
    // 25 % duty at 16 Hz (64-sample period at 1024 Hz): the fundamental's
    // relative amplitude is the Dirichlet kernel, the harmonics are weaker
    // after the VESA weighting.
    ASSERT_EQ(evaluate(testsig::pwm(1024, 64, 16, 3.0)), 1);
    EXPECT_EQ(r.peakFrequency, 16.0);
    EXPECT_NEAR(r.peakLevel, dB(testsig::pwmHarmonic(1, 64, 16) / kSqrt2), 1e-9);
    EXPECT_NEAR(levelAt(32), dB(testsig::pwmHarmonic(2, 64, 16) * WEIGHT_VESA_STARNDARD[3200] / kSqrt2), 1e-9);
    EXPECT_NEAR(levelAt(48), dB(testsig::pwmHarmonic(3, 64, 16) * WEIGHT_VESA_STARNDARD[4800] / kSqrt2), 1e-9);
}

TEST_F(Jeita, FirstSixLinesAreSkippedUnlessStartIsZero)
{
    // The 3 Hz tone is fifty times stronger than the one at 20 Hz, so it would win if the range
    // from 6 Hz let it in.
    const auto x = tones(1024, 1024, 1.0, {{3, 0.5}, {20, 0.01}});
    ASSERT_EQ(evaluate(x), 1);
    EXPECT_EQ(r.peakFrequency, 20.0);
    ASSERT_EQ(evaluate(x, 0), 1);
    EXPECT_EQ(r.count, 66u);
    EXPECT_NEAR(r.spectrum[3], dB(0.5 / kSqrt2), 1e-9);
    EXPECT_NEAR(r.spectrum[0], dB(kSqrt2), 1e-12);  // DC itself
    EXPECT_EQ(r.peakFrequency, 0.0);
}

TEST_F(Jeita, EndIsWholeLinesAndAtMostNyquist)
{
    const auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    ASSERT_EQ(evaluate(x, 6, 64.99), 1);
    EXPECT_EQ(r.end, 64.0);
    EXPECT_EQ(r.count, 65u - 6);
    ASSERT_EQ(evaluate(x, 6, 1000), 1);
    EXPECT_EQ(r.end, 512.0);
    EXPECT_EQ(r.count, 513u - 6);
}

TEST_F(Jeita, RejectsInvalidArgumentsAndLeavesTheRecord)
{
    const auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    // A marker in the record: a refused evaluation must return before it writes anything. The
    // cases are too few samples, a count that is no power of two, a weighting or data type that
    // isn't available, a negative start, zero spacing and null pointers.
    r.peakLevel = 123;
    EXPECT_EQ(evaluate(tones(32, 32, 1.0, {{4, 0.1}})), 0);
    EXPECT_EQ(evaluate(tones(1000, 1000, 1.0, {{4, 0.1}})), 0);
    EXPECT_EQ(evaluate(x, 6, 65, kWeightUser), 0);  // no user curve yet
    EXPECT_EQ(evaluate(x, 6, 65, static_cast<eWeightType>(2)), 0);
    EXPECT_EQ(evaluate(x, -1), 0);
    EXPECT_EQ(evaluate(x, 6, 65, kWeightStandard, 0, false, 0.0), 0);
    EXPECT_EQ(evaluate(x, 6, 65, kWeightStandard, 0, false, 1.0, 1024, static_cast<eDataType>(2)), 0);
    EXPECT_EQ(
        flicker.CalcFlicker_JEITA(nullptr, kWeightStandard, 0, kDataRaw, false, x.data(), 1024, 0, 1, 6, 65, 1024), 0);
    EXPECT_EQ(flicker.CalcFlicker_JEITA(&r, kWeightStandard, 0, kDataRaw, false, nullptr, 1024, 0, 1, 6, 65, 1024), 0);
    EXPECT_EQ(r.peakLevel, 123);
}

TEST_F(Jeita, OffsetEqualToTheLightLeavesNoDc)
{
    const std::vector<double> x(2048, 3.5);
    // With the offset equal to the mean, the DC is 0 and there is nothing to relate the lines to.
    // The result is -2 and a record filled with -999 instead of a division by zero.
    ASSERT_EQ(evaluate(x, 6, 65, kWeightStandard, 0, false, 0.5, 1024, kDataOffset, 3.5), -2);
    EXPECT_EQ(r.peakLevel, -999.0);
    EXPECT_EQ(r.peakFrequency, 0.0);
    const double* full = flicker.CalcFlicker_GetFullSpectral();
    // Checks the whole buffer, not just the 1025 lines of this signal, so no values of an earlier,
    // longer evaluation can remain.
    for (unsigned i = 0; i < CalcFlicker::kMaxSamples; ++i)
        ASSERT_EQ(full[i], -999.0) << i;
    // Data type 1 with another offset: the DC is the mean less the offset.
    ASSERT_EQ(
        evaluate(tones(1024, 1024, 3.0, {{10, 0.2}}), 6, 65, kWeightStandard, 0, false, 1.0, 1024, kDataOffset, 1.0),
        1);
    EXPECT_NEAR(r.peakLevel, dB(0.1 / kSqrt2), 1e-9);
}

TEST_F(Jeita, CircuitCorrectionsAndSampleAndHold)
{
    const auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    const double base = dB(0.1 / kSqrt2);
    ASSERT_EQ(evaluate(x, 6, 65, kWeightStandard, 1), 1);
    // The correction is a factor on the amplitude, so in dB it is added: about 0.076 dB for
    // circuit 1 at 10 Hz.
    EXPECT_NEAR(r.peakLevel, base + dB(1.00878937646818), 1e-9);
    ASSERT_EQ(evaluate(x, 6, 65, kWeightStandard, 3), 1);
    EXPECT_NEAR(r.peakLevel, base + dB(1.00378765636542), 1e-9);
    // MX-9 series: its own correction, and the loss of the sample-and-hold
    // sin(theta)/theta, theta = pi f / fs, added back.
    const double theta = 10 * testsig::kPi / 1024;
    ASSERT_EQ(evaluate(x, 6, 65, kWeightStandard, 1, true), 1);
    // At 10 Hz theta is about 0.0307 and the loss about 0.0014 dB. Small as it is, it is far above
    // the tolerance of 1e-9, so a missing correction would show.
    EXPECT_NEAR(r.peakLevel, base + dB(CIRCUIT_CORRECTION_FACTOR_MX9[1000]) - dB(std::sin(theta) / theta), 1e-9);
    ASSERT_EQ(evaluate(x, 6, 65, kWeightStandard, 0, true), 1);
    EXPECT_NEAR(r.peakLevel, base - dB(std::sin(theta) / theta), 1e-9);
    // At 0 Hz theta is 0 and sin(theta) / theta would be 0 / 0, so that line has to be left out of
    // the correction.
    ASSERT_EQ(evaluate(x, 0, 65, kWeightStandard, 0, true), 1);
    EXPECT_NEAR(r.spectrum[0], dB(kSqrt2), 1e-12);  // no correction at 0 Hz
    // theta can't be formed without a sampling rate, so the MX-9 evaluation refuses 0.
    EXPECT_EQ(evaluate(x, 6, 65, kWeightStandard, 0, true, 1.0, 0.0), 0);
}

TEST_F(Jeita, UserWeightingIsNotClipped)
{
    // Gain 2 from 1 Hz to 100 Hz.
    std::vector<double> g(100, 2.0), s(100, 0.0), c(100, 1.0);
    // The range is in 0.01 Hz units: 100 to 10000 by 100, one entry per hertz. A gain above 1 must
    // reach the result in full, as +6.02 dB. The 150 Hz tone is stronger but lies past the last
    // entry and gets no weight.
    ASSERT_EQ(flicker.CalcFlicker_SetUserWeight(g.data(), s.data(), c.data(), 100, 10000, 100), 1);
    ASSERT_EQ(evaluate(tones(1024, 1024, 1.0, {{10, 0.1}, {150, 0.4}}), 6, 200, kWeightUser), 1);
    EXPECT_NEAR(r.peakLevel, dB(0.1 / kSqrt2) + dB(2), 1e-9);
    EXPECT_EQ(r.peakFrequency, 10.0);
    EXPECT_EQ(levelAt(150), -999.0);  // beyond the curve
}

// One calculator, evaluations in a row: the weighting follows every change
// of the curve, the circuit and the line spacing.
TEST_F(Jeita, WeightingFollowsEachChangeBetweenEvaluations)
{
    const auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    const double base = dB(0.1 / kSqrt2);
    std::vector<double> g(100, 2.0), s(100, 0.0), c(100, 1.0);
    ASSERT_EQ(flicker.CalcFlicker_SetUserWeight(g.data(), s.data(), c.data(), 100, 10000, 100), 1);
    ASSERT_EQ(evaluate(x, 6, 65, kWeightUser), 1);
    EXPECT_NEAR(r.peakLevel, base + dB(2), 1e-9);
    // Same array, range and step, only other values: a weighting kept from before and matched on
    // the range alone would still give +6 dB instead of -6 dB.
    std::fill(g.begin(), g.end(), 0.5);
    ASSERT_EQ(flicker.CalcFlicker_SetUserWeight(g.data(), s.data(), c.data(), 100, 10000, 100), 1);
    ASSERT_EQ(evaluate(x, 6, 65, kWeightUser), 1);
    EXPECT_NEAR(r.peakLevel, base + dB(0.5), 1e-9);
    ASSERT_EQ(evaluate(x), 1);
    EXPECT_NEAR(r.peakLevel, base, 1e-9);
    ASSERT_EQ(evaluate(x, 6, 65, kWeightStandard, 1), 1);
    EXPECT_NEAR(r.peakLevel, base + dB(1.00878937646818), 1e-9);
    // The same count at half the spacing: 10 Hz is line 20.
    ASSERT_EQ(evaluate(tones(1024, 512, 1.0, {{10, 0.1}}), 6, 65, kWeightStandard, 1, false, 0.5, 512), 1);
    EXPECT_NEAR(r.peakLevel, base + dB(1.00878937646818), 1e-9);
    EXPECT_EQ(r.peakFrequency, 10.0);
}

TEST_F(Jeita, ExtractionResamplesTheSpectrum)
{
    // 0.25 Hz lines, resampled at 0.5 Hz: 0.25, 0.5, 1.0, ..., 65 Hz.
    ASSERT_EQ(evaluate(tones(1024, 256, 1.0, {{10, 0.1}, {20.25, 0.15}}), 0, 65, kWeightStandard, 0, false, 0.25, 256),
              1);
    // Copied before the extraction, which replaces the record's own spectrum.
    const std::vector<double> lines(r.spectrum, r.spectrum + r.count);
    ASSERT_EQ(flicker.CalcFlicker_ExtructJEITASpectrum(&r, 0.5), 1);
    // One value at half a step, 0.25 Hz, then 0.5 to 65 Hz in steps of 0.5: 1 + 130.
    EXPECT_EQ(r.count, 131u);
    EXPECT_EQ(r.start, 0.25);
    EXPECT_EQ(r.spacing, 0.5);
    EXPECT_EQ(r.end, 65.0);
    EXPECT_EQ(r.spectrum[0], lines[1]);
    for (unsigned k = 1; k < r.count; ++k)
        ASSERT_EQ(r.spectrum[k], lines[2 * k]) << k;
    // The first value, at 0.25 Hz, is the window's leakage of the DC line
    // (-3 dB); 20.25 Hz is not taken.
    EXPECT_EQ(r.peakFrequency, 0.25);
    EXPECT_NEAR(r.peakLevel, dB(0.5 * kSqrt2), 1e-9);
    EXPECT_NEAR(r.spectrum[20], dB(0.1 / kSqrt2), 1e-9);  // 10 Hz
}

TEST_F(Jeita, ExtractionTiesRoundUpAndStopsAtTheRecord)
{
    ASSERT_EQ(evaluate(tones(1024, 1024, 1.0, {{10, 0.1}}), 0, 20), 1);
    const std::vector<double> lines(r.spectrum, r.spectrum + r.count);
    tagResultJEITA copy = r;
    ASSERT_EQ(flicker.CalcFlicker_ExtructJEITASpectrum(&copy, 1.0), 1);
    EXPECT_EQ(copy.spectrum[0], lines[1]);  // 0.5 Hz lies halfway: the upper line
    // The value at 0.5 Hz and those at 1 to 20 Hz: 21, with the last one on the record's end.
    EXPECT_EQ(copy.count, 21u);
    EXPECT_EQ(copy.end, 20.0);
    copy = r;
    EXPECT_EQ(flicker.CalcFlicker_ExtructJEITASpectrum(&copy, 0.0), 0);
    // The first value would lie at 20.5 Hz, past the record's end at 20 Hz, so there is nothing to
    // take.
    EXPECT_EQ(flicker.CalcFlicker_ExtructJEITASpectrum(&copy, 41.0), 0);  // end below step / 2
    EXPECT_EQ(flicker.CalcFlicker_ExtructJEITASpectrum(nullptr, 1.0), 0);
    copy.count = 0;
    EXPECT_EQ(flicker.CalcFlicker_ExtructJEITASpectrum(&copy, 1.0), 0);
}

class Waveform : public Jeita {
protected:
    // Sets 1 Hz lines and 2^10 samples, the same spacing and exponent that run() passes to the
    // evaluation.
    void SetUp() override { ASSERT_EQ(filter.DigitalFilter_SetSamplingCondition(1.0, 10), 1); }
    int run(bool series, int type, double cutoff = 0, double userEnd = 0)
    {
        samples = tones(1024, 1024, 1.0, {{20, 0.05}, {100, 0.3}});
        filtered.assign(1024, 0);
        spectrum.assign(513, 0);
        w = tagResultWVFM{};
        // The record only points to the spectrum, and the caller owns the buffer. Resetting w
        // clears the pointer, so it has to be set again before each call.
        w.spectrum = spectrum.data();
        return flicker.CalcFlicker_Waveform(&w, samples.data(), filtered.data(), 1.0, 10, 0, series, type, cutoff,
                                            userEnd);
    }
    std::vector<double> samples, filtered, spectrum;
    tagResultWVFM w{};
};

TEST_F(Waveform, RangeFollowsTheCircuitOnTheMx7Series)
{
    ASSERT_EQ(filter.DigitalFilter_SetFilterType(kFilterNone), 1);
    flicker.CalcFlicker_SetCircuit(1);
    ASSERT_EQ(run(false, 0), 1);
    EXPECT_EQ(w.end, 65.0);
    EXPECT_EQ(w.count, 66u);
    EXPECT_EQ(w.peakFrequency, 20.0);  // 100 Hz lies outside
    // Half of the amplitude 0.05 is on the line, and 0.025 * sqrt(2) is its RMS value: about -29
    // dB.
    EXPECT_NEAR(w.peakLevel, dB(0.025 * kSqrt2), 1e-9);
    EXPECT_EQ(w.reserved, 0.0);
    flicker.CalcFlicker_SetCircuit(2);
    ASSERT_EQ(run(false, 0), 1);
    EXPECT_EQ(w.end, 512.0);
    EXPECT_EQ(w.count, 513u);
    EXPECT_EQ(w.peakFrequency, 100.0);
}

TEST_F(Waveform, RangeFollowsTheFilterTypeOnTheMx9Series)
{
    struct Case {
        int type;
        double end;
    };
    // Types 1 and 3 end at 200 Hz and type 2 at 65 Hz. Type 4 ends at the cutoff passed in, type 5
    // at the end of the user curve, and 0 and 6 run to Nyquist. The type given here moves only the
    // range; the filter itself isn't switched in this test.
    for (Case c : {Case{1, 200}, Case{3, 200}, Case{2, 65}, Case{4, 150}, Case{5, 80}, Case{0, 512}, Case{6, 512}}) {
        ASSERT_EQ(run(true, c.type, 150, 80), 1) << c.type;
        EXPECT_EQ(w.end, c.end) << c.type;
        EXPECT_EQ(w.count, static_cast<unsigned>(c.end) + 1) << c.type;
    }
    // Never beyond the lines the filter wrote.
    ASSERT_EQ(run(true, 4, 1500), 1);
    EXPECT_EQ(w.end, 512.0);
    EXPECT_EQ(w.count, 513u);
}

TEST_F(Waveform, FilterRejection)
{
    samples.assign(1024, 1.0);
    spectrum.assign(513, 0.0);
    w.spectrum = spectrum.data();
    EXPECT_EQ(flicker.CalcFlicker_Waveform(&w, samples.data(), nullptr, 1.0, 10, 0, false, 0, 0, 0), 0);
    filtered.assign(1024, 0.0);
    // The other way to fail: circuit 5 doesn't exist.
    EXPECT_EQ(flicker.CalcFlicker_Waveform(&w, samples.data(), filtered.data(), 1.0, 10, 5, false, 0, 0, 0), 0);
}

TEST(Contrast, ModulationDepthAndCircuitFactor)
{
    std::unique_ptr<Coefficient> store(new Coefficient());
    DigitalFilter filter(store.get());
    CalcFlicker flicker(store.get(), &filter);
    double out = 0;
    // A sinusoid of depth m: (max - min) / mean = 2 m.
    ASSERT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 0.9, 1.1, 0, 0), 1);
    EXPECT_NEAR(out, 20.0, 1e-12);
    // The offset comes off the mean only, since it cancels in the difference: 0.2 / (2.0 - 1.0) is
    // again 20 %.
    ASSERT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 1.9, 2.1, 1.0, 0), 1);
    EXPECT_NEAR(out, 20.0, 1e-12);
    // PWM between dark and full light: 200 %; between 1 and 3: 100 %.
    ASSERT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 0, 5, 0, 0), 1);
    EXPECT_NEAR(out, 200.0, 1e-12);
    ASSERT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 1, 3, 0, 0), 1);
    EXPECT_NEAR(out, 100.0, 1e-12);
    // Circuit 1 reads block A, circuits 2 to 4 block B, at half the frequency.
    ASSERT_EQ(flicker.CalcFlicker_Contrast(&out, 1, 0.9, 1.1, 0, 10000), 1);
    // The measured depth is divided by the circuit's factor: 20 / 0.9647 is about 20.73 %. The
    // factor is written as a float because its rounding to single precision is far larger than the
    // tolerance of 1e-12.
    EXPECT_NEAR(out, 20.0 / static_cast<double>(0.964716799f), 1e-12);
    ASSERT_EQ(flicker.CalcFlicker_Contrast(&out, 4, 0.9, 1.1, 0, 13000), 1);
    EXPECT_NEAR(out, 20.0 / static_cast<double>(0.706828455f), 1e-12);
    // Rejections.
    EXPECT_EQ(flicker.CalcFlicker_Contrast(nullptr, 0, 0.9, 1.1, 0, 0), 0);
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 5, 0.9, 1.1, 0, 0), 0);
    // The mean of 5e-18 counts as no light at all, and the ratio would mean nothing.
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 0, 1e-17, 0, 0), 0);
    // One step above 13000, the highest frequency accepted above, in units of 0.01 Hz.
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 1, 0.9, 1.1, 0, 13001), 0);
    out = 5;
    // Unlike the other refusals checked here, this one is seen to write the output: the 5 becomes
    // 0.
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 2, 0.9, 1.1, 0, 10), 0);  // no factor below 0.25 Hz
    EXPECT_EQ(out, 0.0);
    // Out of range: 999.5 % and above, or negative.
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 1, 3, 1.999, 0), -1);
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 1, 3, 3, 0), -1);
    // A very small contrast of about 0.0001 % is a valid result, not an error.
    EXPECT_EQ(flicker.CalcFlicker_Contrast(&out, 0, 1, 1.000001, 0, 0), 1);
}

TEST(Contrast, RoundVal)
{
    EXPECT_EQ(CalcFlicker::roundVal(2.49), 2);
    EXPECT_EQ(CalcFlicker::roundVal(2.5), 3);
    EXPECT_EQ(CalcFlicker::roundVal(2.499), 2);
    EXPECT_EQ(CalcFlicker::roundVal(0.995), 1);
    // The values fit adding one half and cutting toward zero: 2.49 gives 2.99 and so 2, while -2.7
    // gives -2.2 and so -2, not -3.
    EXPECT_EQ(CalcFlicker::roundVal(-2.7), -2);
}

TEST(WeightTables, StandardCurveAttributesAndData)
{
    std::unique_ptr<Coefficient> store(new Coefficient());
    DigitalFilter filter(store.get());
    CalcFlicker flicker(store.get(), &filter);
    // Both types report the same range, 0 to 65 Hz in 0.01 Hz steps, even though no user curve has
    // been set.
    for (eWeightType t : {kWeightStandard, kWeightUser}) {
        unsigned start = 9, end = 9, step = 9;
        ASSERT_EQ(flicker.CalcFlicker_GetWeightsAttribs(t, &start, &end, &step), 1);
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 6500u);
        EXPECT_EQ(step, 1u);
    }
    // One entry for each step from 0 to 6500, both ends included.
    std::vector<double> data(6501);
    ASSERT_EQ(flicker.CalcFlicker_GetWeightsData(kWeightStandard, data.data()), 1);
    for (unsigned i = 0; i <= 6500; ++i)
        ASSERT_EQ(data[i], WEIGHT_VESA_STARNDARD[i]);
    EXPECT_EQ(flicker.CalcFlicker_GetWeightsData(kWeightUser, data.data()), 0);
    // Both pointers are needed, so a missing one is refused at construction and no calculator
    // exists without its store or filter.
    EXPECT_THROW(CalcFlicker(nullptr, &filter), std::invalid_argument);
    EXPECT_THROW(CalcFlicker(store.get(), nullptr), std::invalid_argument);
}

}  // namespace
