// The digital filter's types against their gains and phases, one spectral
// line at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "Coefficient.h"
#include "DigitalFilter.h"
#include "FlickerTables.h"
#include "SignalUtil.h"

namespace {

using testsig::line;
using testsig::tones;

constexpr unsigned kExp = 10, kN = 1u << kExp;  // 1024 samples, 1 Hz lines at 1024 Hz
// Must stay equal to kN times the 1.0 Hz line spacing set in SetUp, or the generated tones land on
// other lines than the filter assumes.
constexpr double kFs = 1024;

// Each test gets a new store and a filter set to 1024 samples at 1 Hz spacing. Tests choose a
// type, build tones with a known mean, amplitude and phase, pass them through run, and measure
// single lines of the output. The type is left unset on purpose, as some tests rely on the VESA
// default.
class Filter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(filter.DigitalFilter_SetSamplingCondition(1.0, kExp), 1); }

    std::vector<double> run(const std::vector<double>& in, unsigned char circuit = 0, bool series = false)
    {
        // A real signal of kN samples has kN / 2 + 1 lines, DC and the highest line included, so
        // levels needs 513 entries.
        std::vector<double> out(kN), levels(kN / 2 + 1);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions
        // returning void.
        EXPECT_EQ(filter.DigitalFilter_FilteringWaveform(out.data(), levels.data(), in.data(), circuit, series), 1);
        lastLevels = levels;
        return out;
    }

    // Must be declared before filter, which receives the raw pointer. Members are built in this
    // order and destroyed in reverse, so the store exists when the filter is constructed and
    // outlives it.
    std::unique_ptr<Coefficient> store{new Coefficient()};
    DigitalFilter filter{store.get()};
    std::vector<double> lastLevels;
};

TEST_F(Filter, NoneKeepsTheWaveformAndReportsTheRawSpectrum)
{
    ASSERT_EQ(filter.DigitalFilter_SetFilterType(kFilterNone), 1);
    const auto in = tones(kN, kFs, 1.0, {{10, 0.2}, {300, 0.05, 40}});
    const auto out = run(in);
    for (unsigned i = 0; i < kN; ++i)
        ASSERT_NEAR(out[i], in[i], 1e-12);
    EXPECT_NEAR(lastLevels[0], testsig::dB(std::sqrt(2.0)), 1e-12);
    // A tone of amplitude 0.2 counts with half of it, 0.1, times the square root of 2, while the
    // mean of 1.0 counts in full.
    EXPECT_NEAR(lastLevels[10], testsig::dB(0.1 * std::sqrt(2.0)), 1e-9);
    EXPECT_NEAR(lastLevels[300], testsig::dB(0.025 * std::sqrt(2.0)), 1e-9);
}

TEST_F(Filter, LowPassIsABrickWallAtTheCutoff)
{
    ASSERT_EQ(filter.DigitalFilter_SetFilterType(kFilterLowPass), 1);  // cut-off 65 Hz
    const auto out = run(tones(kN, kFs, 1.0, {{65, 0.3, 20}, {66, 0.3}, {200, 0.1}}));
    // The cut-off line itself is kept with its amplitude and phase, and the next line, 66 Hz, is
    // removed completely.
    EXPECT_NEAR(std::abs(line(out, 65)), 0.3, 1e-12);
    EXPECT_NEAR(std::arg(line(out, 65)) * 180 / testsig::kPi, 20, 1e-9);
    EXPECT_NEAR(std::abs(line(out, 66)), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(line(out, 200)), 0.0, 1e-12);
    EXPECT_NEAR(line(out, 0).real(), 1.0, 1e-12);
    // The input has 0.3 at 66 Hz, so a level this low shows that the levels describe the filtered
    // spectrum.
    EXPECT_LT(lastLevels[66], -200);

    // 100.4 Hz is kept as 100 Hz.
    ASSERT_EQ(filter.DigitalFilter_SetCutoffFrequency(100.4), 1);
    EXPECT_EQ(filter.Cutoff(), 100.0);
    const auto out2 = run(tones(kN, kFs, 1.0, {{100, 0.3}, {101, 0.3}}));
    EXPECT_NEAR(std::abs(line(out2, 100)), 0.3, 1e-12);
    EXPECT_NEAR(std::abs(line(out2, 101)), 0.0, 1e-12);
}

// One tone and what the filter should make of it. The phase is not checked when gain is 0, since a
// vanished line has none.
struct WeightingCase {
    eFilter type;
    unsigned hz;
    double gain;   // expected amplitude ratio
    double phase;  // expected phase shift, degrees
};

std::string weightingName(const ::testing::TestParamInfo<WeightingCase>& info)
{
    // Indexed by the value of eFilter, so the order must follow the enum. GoogleTest needs unique
    // names of letters, digits and underscores, so no type and frequency pair may occur twice in
    // the list.
    static const char* const names[] = {"None", "IEC", "VESA", "ICDM", "LowPass", "User"};
    return std::string(names[info.param.type]) + "_" + std::to_string(info.param.hz) + "Hz";
}

class FilterWeighting : public Filter, public ::testing::WithParamInterface<WeightingCase> {};

TEST_P(FilterWeighting, ScalesAndShiftsOneLine)
{
    const WeightingCase c = GetParam();
    ASSERT_GE(filter.DigitalFilter_SetFilterType(c.type), 1);
    const auto out = run(tones(kN, kFs, 1.0, {{static_cast<double>(c.hz), 0.2, 10}}));
    const std::complex<double> y = line(out, c.hz);
    EXPECT_NEAR(std::abs(y), 0.2 * c.gain, 1e-12 + 1e-11 * c.gain) << c.hz;
    if (c.gain > 0) {
        // The tone starts at 10 degrees, which is taken off together with the expected shift. The
        // remainder treats a difference of a full turn as 0, because arg only returns angles
        // within half a turn of zero.
        EXPECT_NEAR(std::remainder(std::arg(y) * 180 / testsig::kPi - 10 - c.phase, 360.0), 0, 1e-6);
    }
    EXPECT_NEAR(line(out, 0).real(), 1.0, 1e-12);  // DC passes
}

INSTANTIATE_TEST_SUITE_P(
    Types, FilterWeighting,
    ::testing::Values(WeightingCase{kFilterVESA, 25, 0.891250938133745, 0}, WeightingCase{kFilterVESA, 10, 1.0, 0},
                      WeightingCase{kFilterVESA, 64, 0.002, 0}, WeightingCase{kFilterVESA, 65, 0.0, 0},
                      WeightingCase{kFilterVESA, 100, 0.0, 0}, WeightingCase{kFilterIEC, 1, 0.37998405094045, 0},
                      WeightingCase{kFilterIEC, 20, 0.739736406802417, 0},
                      WeightingCase{kFilterIEC, 100, 6.48097617652257e-05, 0},
                      WeightingCase{kFilterICDM, 1, 0.37998405094045, 40.263291},
                      WeightingCase{kFilterICDM, 10, WEIGHT_IEC_ICDM_STARNDARD[1000], -126.319578},
                      WeightingCase{kFilterICDM, 50, 0.0273039144670262, 120.024044}),
    weightingName);

TEST_F(Filter, CircuitCorrectionOnlyOnTheMx7Series)
{
    ASSERT_EQ(filter.DigitalFilter_SetFilterType(kFilterIEC), 1);
    const auto in = tones(kN, kFs, 1.0, {{10, 0.2}, {80, 0.2}});
    // Circuit 1: R12, whose entry k stands at (k + 1) * 0.01 Hz here; nothing
    // above 65 Hz.
    const auto c1 = run(in, 1);
    // The correction multiplies the weighting. Entry 999 belongs to (999 + 1) * 0.01 = 10 Hz, one
    // index lower than in the weight table, whose entry 0 is DC.
    EXPECT_NEAR(std::abs(line(c1, 10)), 0.2 * WEIGHT_IEC_ICDM_STARNDARD[1000] * CIRCUIT_CORRECTION_FACTOR_R12[999],
                1e-12);
    EXPECT_NEAR(std::abs(line(c1, 80)), 0.0, 1e-12);
    // Circuit 4 takes its factor from the R34 table instead of R12.
    const auto c3 = run(in, 4);
    EXPECT_NEAR(std::abs(line(c3, 10)), 0.2 * WEIGHT_IEC_ICDM_STARNDARD[1000] * CIRCUIT_CORRECTION_FACTOR_R34[999],
                1e-12);
    // MX-9 series: the circuit is ignored.
    const auto s1 = run(in, 1, true);
    const auto c0 = run(in, 0);
    for (unsigned i = 0; i < kN; ++i)
        ASSERT_NEAR(s1[i], c0[i], 1e-13);
    // Without a correction the IEC weight at 80 Hz remains, so the zero seen with circuit 1 comes
    // from the correction alone.
    EXPECT_NEAR(std::abs(line(c0, 80)), 0.2 * WEIGHT_IEC_ICDM_STARNDARD[8000], 1e-12);
}

TEST_F(Filter, UserCurveFollowsTheInstalledCurve)
{
    // Without an installed curve the type is refused with -1, and the previous type, here the
    // default, stays in force.
    EXPECT_EQ(filter.DigitalFilter_SetFilterType(kFilterUser), -1);
    EXPECT_EQ(filter.FilterType(), kFilterVESA);
    // Gain 0.5 and phase 90 degrees from 1 Hz to 100 Hz.
    std::vector<double> g(100, 0.5), s(100, 1.0), c(100, 0.0);
    ASSERT_EQ(store->Coefficient_SetUserWeight(g.data(), s.data(), c.data(), 100, 10000, 100), 1);
    ASSERT_EQ(filter.DigitalFilter_SetFilterType(kFilterUser), 1);
    const auto in = tones(kN, kFs, 1.0, {{30, 0.2}, {150, 0.2}});
    auto out = run(in);
    EXPECT_NEAR(std::abs(line(out, 30)), 0.1, 1e-12);
    EXPECT_NEAR(std::arg(line(out, 30)) * 180 / testsig::kPi, 90, 1e-9);
    // The curve ends at 100 Hz and counts as 0 above it, so 150 Hz disappears.
    EXPECT_NEAR(std::abs(line(out, 150)), 0.0, 1e-12);
    EXPECT_NEAR(line(out, 0).real(), 1.0, 1e-12);
    // A new curve is used from the next filtering on.
    std::fill(g.begin(), g.end(), 0.25);
    std::fill(s.begin(), s.end(), 0.0);
    std::fill(c.begin(), c.end(), 1.0);
    ASSERT_EQ(store->Coefficient_SetUserWeight(g.data(), s.data(), c.data(), 100, 10000, 100), 1);
    // The type is not set again after the new curve, so filtering itself must pick up the change:
    // 0.2 * 0.25 = 0.05.
    out = run(in);
    EXPECT_NEAR(std::abs(line(out, 30)), 0.05, 1e-12);
}

TEST_F(Filter, NoDcGivesInfiniteLevels)
{
    ASSERT_EQ(filter.DigitalFilter_SetFilterType(kFilterNone), 1);
    std::vector<double> in(kN);
    // Alternating signs have a mean of 0 and put the whole signal into the highest line, 512 Hz.
    // With no DC to compare against, that line is reported as infinite, and the empty DC line as
    // -999.
    for (unsigned i = 0; i < kN; ++i)
        in[i] = (i % 2) ? -1.0 : 1.0;
    run(in);
    EXPECT_EQ(lastLevels[kN / 2], HUGE_VAL);
    EXPECT_EQ(lastLevels[0], -999.0);
}

TEST_F(Filter, SettingsAndRejections)
{
    // The enum runs from 0 to 5, so 6 is the first value past its end.
    EXPECT_EQ(filter.DigitalFilter_SetFilterType(static_cast<eFilter>(6)), 0);
    EXPECT_EQ(filter.DigitalFilter_SetFilterType(kFilterVESA), 1);  // already
    EXPECT_EQ(filter.DigitalFilter_SetSamplingCondition(1.0, 20), 0);
    EXPECT_EQ(filter.DigitalFilter_SetSamplingCondition(1.0, 5), 0);
    EXPECT_EQ(filter.DigitalFilter_SetSamplingCondition(0.0, 10), 0);
    // The refused conditions above must leave the exponent from SetUp untouched.
    EXPECT_EQ(filter.Exponent(), kExp);
    EXPECT_EQ(filter.DigitalFilter_SetSamplingCondition(2.0, 19), 1);
    EXPECT_EQ(filter.SampleCount(), 524288u);
    EXPECT_EQ(filter.DigitalFilter_SetCutoffFrequency(0.5), 0);
    // Refused although it is only half a hertz above the accepted 1500, and the cut-off keeps its
    // default of 65.
    EXPECT_EQ(filter.DigitalFilter_SetCutoffFrequency(1500.5), 0);
    EXPECT_EQ(filter.Cutoff(), 65.0);
    EXPECT_EQ(filter.DigitalFilter_SetCutoffFrequency(1500), 1);
    // Sized for the exponent 19 set above: 2^19 samples and half as many plus one levels. The
    // filter gets bare pointers, so the buffers have to match the current condition.
    std::vector<double> buf(524288), levels(262145);
    EXPECT_EQ(filter.DigitalFilter_FilteringWaveform(nullptr, levels.data(), buf.data(), 0, false), 0);
    EXPECT_EQ(filter.DigitalFilter_FilteringWaveform(buf.data(), nullptr, buf.data(), 0, false), 0);
    EXPECT_EQ(filter.DigitalFilter_FilteringWaveform(buf.data(), levels.data(), nullptr, 0, false), 0);
    // Circuit 5 is out of range, while 4 is used successfully in the circuit test.
    EXPECT_EQ(filter.DigitalFilter_FilteringWaveform(buf.data(), levels.data(), buf.data(), 5, false), 0);
    EXPECT_THROW(DigitalFilter(nullptr), std::invalid_argument);
}

TEST_F(Filter, VesaTablesClipAndEnd)
{
    ASSERT_EQ(filter.DigitalFilter_SetSamplingCondition(0.5, 12), 1);  // 0.5 Hz lines up to 1024 Hz
    std::vector<double> out(4096), levels(2049), in(4096, 1.0);
    // The gain and sine tables read below are examined only after this call has filtered with the
    // new condition. No type was chosen, so they hold the default VESA curve.
    ASSERT_EQ(filter.DigitalFilter_FilteringWaveform(out.data(), levels.data(), in.data(), 0, false), 1);
    ASSERT_EQ(filter.LineCount(), 2049u);
    EXPECT_EQ(filter.Gain()[0], 1.0);
    EXPECT_NEAR(filter.Gain()[50], 0.891250938133745, 1e-12);  // 25 Hz
    for (unsigned j = 0; j < filter.LineCount(); ++j) {
        ASSERT_GE(filter.Gain()[j], 0.0);
        ASSERT_LE(filter.Gain()[j], 1.0);
        // Line j stands at j * 0.5 Hz, so 130 is 65 Hz, where the VESA weighting ends.
        if (j >= 130) {
            ASSERT_NEAR(filter.Gain()[j], 0.0, 1e-12) << j;
        }
        // VESA changes amplitudes only, so its sine is exactly 0 on every line.
        ASSERT_EQ(filter.Sin()[j], 0.0);
    }
}

}  // namespace
