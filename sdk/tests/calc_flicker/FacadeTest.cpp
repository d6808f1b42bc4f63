// The exported facade: result codes, settings, and the flicker and colour
// operations end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CalcFunctions.h"
#include "CalcFunctionsImpl.h"
#include "FlickerTables.h"
#include "SignalUtil.h"

namespace {

using testsig::dB;
using testsig::tones;

constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest finite float, held in a double. The colour functions report it when a value doesn't
// exist, while infinity marks black or a refused white point.
constexpr double kMaxF = 3.4028234663852886e38;
const double kSqrt2 = std::sqrt(2.0);

// ---- colour ----

TEST(FacadeColour, BlackIsInfiniteEverywhere)
{
    CalcFunctions calc(false);
    double o[17];
    // Prefilled with a finite value, so an output that was never written can't pass for infinity.
    for (double& v : o)
        v = 1;
    ASSERT_EQ(calc.CalculateColor(0, 0, 0, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                                  &o[11], &o[12], &o[13], &o[14], &o[15], &o[16]),
              0);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(o[i], kInf) << i;
}

// Pins the position of each output. Slots 0 to 2 are XYZ / 683, 3 and 4 are x and y, 5 is Y, 6 is
// Y times a constant, 7 and 8 are u' and v', 9 and 10 are the results of CalculateTcpDuv, and 15
// and 16 those of CalculateDwPe.
TEST(FacadeColour, SeventeenValuesOfATristimulus)
{
    CalcFunctions calc(false);
    double o[17];
    for (double& v : o)
        v = -5;
    const double X = 30, Y = 40, Z = 0;  // Z = 0 alone computes normally
    ASSERT_EQ(calc.CalculateColor(X, Y, Z, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                                  &o[11], &o[12], &o[13], &o[14], &o[15], &o[16]),
              0);
    EXPECT_DOUBLE_EQ(o[0], 30 / 683.0);
    EXPECT_DOUBLE_EQ(o[1], 40 / 683.0);
    EXPECT_EQ(o[2], 0.0);
    EXPECT_DOUBLE_EQ(o[3], 3 / 7.0);
    EXPECT_DOUBLE_EQ(o[4], 4 / 7.0);
    EXPECT_EQ(o[5], 40.0);
    EXPECT_DOUBLE_EQ(o[6], 40 * 0.2918635079604);
    // u' = 4X / (X + 15Y + 3Z) and v' = 9Y over the same sum: 30 + 600 + 0 = 630, so 120 / 630 and
    // 360 / 630.
    EXPECT_DOUBLE_EQ(o[7], 120 / 630.0);
    EXPECT_DOUBLE_EQ(o[8], 360 / 630.0);
    // Slots 11 to 14 keep the -5 they were filled with: the call doesn't write them for this
    // input.
    for (int i = 11; i <= 14; ++i)
        EXPECT_EQ(o[i], -5.0) << i;
    double tcp, duv, wl, pe;
    calc.CalculateTcpDuv(Y, 3 / 7.0, 4 / 7.0, &tcp, &duv);
    // The combined call has to agree bit for bit with the two separate ones, for a white of (1/3,
    // 1/3) with the white point check off.
    calc.CalculateDwPe(Y, 3 / 7.0, 4 / 7.0, &wl, &pe, 1 / 3.0, 1 / 3.0, false);
    EXPECT_EQ(o[9], tcp);
    EXPECT_EQ(o[10], duv);
    EXPECT_EQ(o[15], wl);
    EXPECT_EQ(o[16], pe);
    EXPECT_GT(wl, 540);
    EXPECT_LT(wl, 580);
}

TEST(FacadeColour, TcpOfD65)
{
    CalcFunctions calc(false);
    double tcp = 0, duv = 0;
    ASSERT_EQ(calc.CalculateTcpDuv(100, 0.3127, 0.3290, &tcp, &duv), 0);
    EXPECT_NEAR(tcp, 6506, 2);
    EXPECT_NEAR(duv, 0.0032, 0.0005);
    // The return code is still 0 here, so a caller must look at the values to learn that there is
    // no colour temperature.
    ASSERT_EQ(calc.CalculateTcpDuv(100, 0.1, 0.8, &tcp, &duv), 0);  // far off the locus
    EXPECT_EQ(tcp, kMaxF);
    EXPECT_EQ(duv, kMaxF);
}

TEST(FacadeColour, WhitePointCheck)
{
    CalcFunctions calc(false);
    double wl = 0, pe = 0, wl2 = 0, pe2 = 0;
    // The last argument turns on the range check of the white point. A white 5e-11 below 0.2
    // passes and gives exactly the results of 0.2, so rounding noise at the limit does no harm.
    ASSERT_EQ(calc.CalculateDwPe(20, 0.45, 0.45, &wl, &pe, 0.19999999995, 0.3, true), 0);
    ASSERT_EQ(calc.CalculateDwPe(20, 0.45, 0.45, &wl2, &pe2, 0.2, 0.3, true), 0);
    EXPECT_EQ(wl, wl2);
    EXPECT_EQ(pe, pe2);
    EXPECT_TRUE(std::isfinite(wl));
    // 0.19 is really outside. The refusal shows as infinity in both outputs, not in the return
    // code.
    ASSERT_EQ(calc.CalculateDwPe(20, 0.45, 0.45, &wl, &pe, 0.19, 0.3, true), 0);
    EXPECT_EQ(wl, kInf);
    EXPECT_EQ(pe, kInf);
    // The upper side has the same slack: 0.4500000001 is still accepted.
    ASSERT_EQ(calc.CalculateDwPe(20, 0.45, 0.45, &wl, &pe, 0.3, 0.4500000001, true), 0);
    EXPECT_TRUE(std::isfinite(wl));
    // Without the check a white of (0, 0) stands for (1/3, 1/3).
    calc.CalculateDwPe(20, 0.45, 0.45, &wl, &pe, 0, 0, false);
    calc.CalculateDwPe(20, 0.45, 0.45, &wl2, &pe2, 1 / 3.0, 1 / 3.0, false);
    EXPECT_EQ(wl, wl2);
    EXPECT_EQ(pe, pe2);
}

TEST(FacadeColour, ComplementaryIsNegativeAndWhiteHasNoWavelength)
{
    CalcFunctions calc(false);
    double wl = 0, pe = -1;
    // The line from white through this point leaves the diagram between the ends of the spectral
    // locus, where no wavelength lies. The result is the wavelength on the opposite side, with a
    // minus sign.
    calc.CalculateDwPe(20, 0.40, 0.20, &wl, &pe, 1 / 3.0, 1 / 3.0, false);  // purple
    EXPECT_LT(wl, -490);
    EXPECT_GT(wl, -570);
    // A colour equal to the white has no direction, hence no wavelength, and its purity is 0.
    // Starting pe at -1 shows that the 0 was written.
    calc.CalculateDwPe(20, 1 / 3.0, 1 / 3.0, &wl, &pe, 1 / 3.0, 1 / 3.0, false);
    EXPECT_EQ(wl, kMaxF);
    EXPECT_EQ(pe, 0.0);
}

TEST(FacadeColour, LuvAgainstAReference)
{
    CalcFunctions calc(false);
    double L, u, v, dE;
    // Y / Yn = 0.125: L* = 116 * 0.5 - 16 = 42.
    const double xn = 0.3127, yn = 0.3290;
    calc.CalculateUpdateData(12.5, 0.2, 0.5, 100, xn, yn, &L, &u, &v, &dE);
    // The white's u' and v' from its x and y: den is 6.3226, un about 0.1978 and vn about 0.4683.
    // That makes u about 1.2 and v about 17.3.
    const double den = -2 * xn + 12 * yn + 3, un = 4 * xn / den, vn = 9 * yn / den;
    EXPECT_NEAR(L, 42.0, 1e-12);
    EXPECT_NEAR(u, 13 * 42 * (0.2 - un), 1e-12);
    EXPECT_NEAR(v, 13 * 42 * (0.5 - vn), 1e-12);
    // The distance is taken to the white itself, at L* = 100 and u = v = 0, so the lightness part
    // is 100 - 42 = 58.
    EXPECT_NEAR(dE, std::sqrt(58.0 * 58 + u * u + v * v), 1e-12);
    // Y / Yn = 0.008 lies below the CIE limit of about 0.008856 where the cube root law ends. L
    // and dE become -999 instead of following the linear branch.
    calc.CalculateUpdateData(0.8, 0.2, 0.5, 100, xn, yn, &L, &u, &v, &dE);
    EXPECT_EQ(L, -999.0);
    EXPECT_EQ(dE, -999.0);
}

// ---- flicker ----

class Facade : public ::testing::Test {
protected:
    // Each test gets a fixture of its own, so series, filter type and curves set in one test don't
    // reach the next.
    CalcFunctions calc{false};
};

TEST_F(Facade, JeitaThroughTheFacade)
{
    auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    double flicker = 0, peak = 0;
    std::vector<double> spectrum(600, 7);
    unsigned count = 0;
    ASSERT_EQ(
        calc.CalculateFlicker(0, 0, x.data(), 1024, 0, 0, &flicker, &peak, spectrum.data(), &count, 1.0, -1, -1, 0), 0);
    EXPECT_NEAR(flicker, -23.0103, 5e-5);
    EXPECT_EQ(peak, 10.0);
    EXPECT_EQ(count, 195u);  // 6 Hz .. 200 Hz
    // The first value belongs to 6 Hz, so 10 Hz is at index 4. The 195 values fill indices 0 to
    // 194, and the 7 at index 195 must survive.
    EXPECT_NEAR(spectrum[4], flicker, 1e-12);
    EXPECT_EQ(spectrum[195], 7.0);
    // Data type 1 on the MX-7 series ends at 65 Hz; outputs may be null.
    ASSERT_EQ(calc.CalculateFlicker(0, 0, x.data(), 1024, 0, 0, nullptr, nullptr, nullptr, &count, 1.0, -1, -1, 1), 0);
    EXPECT_EQ(count, 60u);
}

TEST_F(Facade, JeitaWithExtraction)
{
    // 4096 samples at 1024 Hz (0.25 Hz lines) resampled at 1 Hz from 0.5 Hz.
    auto x = tones(4096, 1024, 1.0, {{10, 0.1}, {33.25, 0.1}});
    double flicker = 0, peak = 0;
    std::vector<double> spectrum(1000);
    unsigned count = 0;
    ASSERT_EQ(
        calc.CalculateFlicker(0, 0, x.data(), 4096, 0, 0, &flicker, &peak, spectrum.data(), &count, 99, 1.0, 1024, 0),
        0);
    EXPECT_EQ(count, 201u);  // 0.5, 1, 2, ..., 200 Hz
    EXPECT_EQ(peak, 10.0);
    EXPECT_NEAR(flicker, dB(0.1 / kSqrt2), 1e-9);
    EXPECT_NEAR(spectrum[10], flicker, 1e-12);
}

TEST_F(Facade, JeitaFailures)
{
    auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    double flicker = 5;
    unsigned count = 5;
    // In turn: a count that is no power of two, the user weighting without a curve, an unknown
    // weighting, an unknown data type and no samples. Each gives 1 and leaves the outputs at 5.
    EXPECT_EQ(calc.CalculateFlicker(0, 0, x.data(), 1000, 0, 0, &flicker, nullptr, nullptr, &count, 1, -1, -1, 0), 1);
    EXPECT_EQ(calc.CalculateFlicker(1, 0, x.data(), 1024, 0, 0, &flicker, nullptr, nullptr, &count, 1, -1, -1, 0), 1);
    EXPECT_EQ(calc.CalculateFlicker(2, 0, x.data(), 1024, 0, 0, &flicker, nullptr, nullptr, &count, 1, -1, -1, 0), 1);
    EXPECT_EQ(calc.CalculateFlicker(0, 0, x.data(), 1024, 0, 0, &flicker, nullptr, nullptr, &count, 1, -1, -1, 2), 1);
    EXPECT_EQ(calc.CalculateFlicker(0, 0, nullptr, 1024, 0, 0, &flicker, nullptr, nullptr, &count, 1, -1, -1, 0), 1);
    EXPECT_EQ(flicker, 5.0);
    EXPECT_EQ(count, 5u);
}

TEST_F(Facade, SeriesChangesTheJeitaRange)
{
    auto x = tones(1024, 1024, 1.0, {{10, 0.1}});
    unsigned count = 0;
    ASSERT_EQ(calc.SetMXSeries(1), 0);
    // With data type 1 the upper limit depends on the series: 6 to 200 Hz is 195 lines here, 6 to
    // 65 Hz is 60 on the MX-7 series. The sampling rate is passed because the MX-9 evaluation
    // needs it for its sample-and-hold correction.
    ASSERT_EQ(calc.CalculateFlicker(0, 0, x.data(), 1024, 0, 0, nullptr, nullptr, nullptr, &count, 1.0, -1, 1024, 1),
              0);
    EXPECT_EQ(count, 195u);
    // An unknown series still returns 0 but changes nothing, so the next count stays at 195.
    EXPECT_EQ(calc.SetMXSeries(2), 0);  // ignored
    ASSERT_EQ(calc.CalculateFlicker(0, 0, x.data(), 1024, 0, 0, nullptr, nullptr, nullptr, &count, 1.0, -1, 1024, 1),
              0);
    EXPECT_EQ(count, 195u);
    ASSERT_EQ(calc.SetMXSeries(0), 0);
    ASSERT_EQ(calc.CalculateFlicker(0, 0, x.data(), 1024, 0, 0, nullptr, nullptr, nullptr, &count, 1.0, -1, 1024, 1),
              0);
    EXPECT_EQ(count, 60u);
}

class FacadeWaveform : public Facade {
protected:
    void SetUp() override { ASSERT_EQ(calc.CalculateSetSamplingCondition(1.0, 10), 0); }
    // Rebuilds the input and clears the outputs on each call, so results of an earlier run can't
    // satisfy a check. The count can be varied alone; the buffers keep room for 1024 samples and
    // 1024 / 2 + 1 = 513 lines.
    int run(int circuit = 0, unsigned count = 1024)
    {
        samples = tones(1024, 1024, 1.0, {{20, 0.05}, {100, 0.3}});
        filtered.assign(1024, 0);
        spectrum.assign(513, 0);
        return calc.CalculateFilterWaveform(circuit, 1.0, count, samples.data(), filtered.data(), &peakLevel,
                                            &peakFrequency, spectrum.data(), &lines, &reserved, &end, &resolution);
    }
    std::vector<double> samples, filtered, spectrum;
    double peakLevel = 0, peakFrequency = 0, reserved = 9, end = 0, resolution = 0;
    unsigned lines = 0;
};

TEST_F(FacadeWaveform, FiltersAndFindsThePeak)
{
    ASSERT_EQ(calc.CalculateSetFilterType(0), 0);
    ASSERT_EQ(calc.CalculateSetCircuit(2), 0);
    ASSERT_EQ(run(), 0);
    for (unsigned i = 0; i < 1024; ++i)
        ASSERT_NEAR(filtered[i], samples[i], 1e-12);
    EXPECT_EQ(peakFrequency, 100.0);
    // The tone of amplitude 0.3 has 0.15 on its line, and 0.15 * sqrt(2) is its RMS value relative
    // to the DC of 1: about -13.5 dB.
    EXPECT_NEAR(peakLevel, dB(0.15 * kSqrt2), 1e-9);
    EXPECT_EQ(reserved, 0.0);
    EXPECT_EQ(end, 512.0);
    EXPECT_EQ(lines, 513u);
    EXPECT_EQ(resolution, 1.0);
    // Circuit 1 limits the range to 65 Hz on the MX-7 series.
    ASSERT_EQ(calc.CalculateSetCircuit(0x10001), 0);  // low 16 bits
    // run() still passes circuit 0. The range follows the circuit stored by CalculateSetCircuit,
    // and 100 Hz now lies outside it, which leaves the weaker 20 Hz tone as the peak.
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(end, 65.0);
    EXPECT_EQ(peakFrequency, 20.0);
}

TEST_F(FacadeWaveform, Rejections)
{
    // Without a spectrum buffer the code is -1; further down, a spectrum buffer without samples
    // gives 1.
    EXPECT_EQ(calc.CalculateFilterWaveform(0, 1.0, 1024, samples.data(), filtered.data(), nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr),
              -1);
    EXPECT_EQ(run(5), 1);
    EXPECT_EQ(run(0x105), 1);   // the low byte counts
    EXPECT_EQ(run(0, 512), 1);  // not the sample count of the condition
    std::vector<double> s(513);
    EXPECT_EQ(calc.CalculateFilterWaveform(0, 1.0, 1024, nullptr, filtered.data(), nullptr, nullptr, s.data(), nullptr,
                                           nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(calc.CalculateSetSamplingCondition(1.0, 20), 1);
    EXPECT_EQ(calc.CalculateSetSamplingCondition(1.0, 5), 1);
    // The two refused conditions must leave the earlier one in force, so a run with 1024 samples
    // still works.
    EXPECT_EQ(run(), 0);
}

TEST_F(FacadeWaveform, CutoffIsKeptUnroundedForTheRange)
{
    EXPECT_EQ(calc.CalculateSetCutoffFrequency(0.5), 1);
    EXPECT_EQ(calc.CalculateSetCutoffFrequency(1500.01), 1);
    ASSERT_EQ(calc.CalculateSetCutoffFrequency(100.4), 0);
    ASSERT_EQ(calc.CalculateSetFilterType(4), 0);
    ASSERT_EQ(calc.SetMXSeries(1), 0);
    samples = tones(1024, 1024, 1.0, {{100, 0.2}, {101, 0.2}});
    filtered.assign(1024, 0);
    spectrum.assign(513, 0);
    ASSERT_EQ(calc.CalculateFilterWaveform(0, 1.0, 1024, samples.data(), filtered.data(), &peakLevel, &peakFrequency,
                                           spectrum.data(), &lines, nullptr, &end, nullptr),
              0);
    EXPECT_EQ(end, 100.4);  // the evaluation range: the value given
    EXPECT_EQ(lines, 102u);
    EXPECT_EQ(peakFrequency, 100.0);  // the filter: whole hertz
    EXPECT_EQ(spectrum[101], -999.0);
}

TEST_F(Facade, FilterTypesAndTheThresholdTable)
{
    // Works on the implementation class directly to read the rebuild counter and the table's
    // limits. A rebuild is expected only when the SVM type or its sampling condition really
    // changes.
    CalcFunctionsImpl impl(false);
    EXPECT_EQ(impl.CalculateSetFilterType(8), 1);
    EXPECT_EQ(impl.CalculateSetFilterType(-1), 1);
    EXPECT_EQ(impl.CalculateSetFilterType(5), -1);  // no user curve
    for (int t = 0; t <= 4; ++t)
        EXPECT_EQ(impl.CalculateSetFilterType(t), 0) << t;
    EXPECT_EQ(impl.CalculateSetSVMSamplingCondition(20000, 15), 0);
    EXPECT_EQ(impl.TmRebuilds(), 0u);  // only stored while no SVM type is set
    EXPECT_EQ(impl.CalculateSetFilterType(7), 0);
    EXPECT_EQ(impl.TmRebuilds(), 1u);
    EXPECT_EQ(impl.TmInfo().fMax, 10000.0);  // 2022 curve up to Nyquist
    // Half of 2^15 samples plus the DC line: 16384 + 1.
    EXPECT_EQ(impl.TmCount(), 16385u);
    EXPECT_EQ(impl.CalculateSetFilterType(7), 0);
    EXPECT_EQ(impl.TmRebuilds(), 1u);
    EXPECT_EQ(impl.CalculateSetFilterType(6), 0);
    EXPECT_EQ(impl.TmRebuilds(), 2u);
    EXPECT_EQ(impl.TmInfo().fMax, 1999.51171875);
    EXPECT_EQ(impl.CalculateSetSVMSamplingCondition(20000, 15), 0);
    EXPECT_EQ(impl.TmRebuilds(), 2u);
    EXPECT_EQ(impl.CalculateSetSVMSamplingCondition(4000, 18), 0);
    EXPECT_EQ(impl.TmRebuilds(), 3u);
    EXPECT_EQ(impl.TmInfo().fMax, 2000.0);
    // Before any sampling condition: a single zero entry.
    CalcFunctionsImpl fresh(false);
    EXPECT_EQ(fresh.CalculateSetFilterType(6), 0);
    EXPECT_EQ(fresh.TmCount(), 1u);
    EXPECT_EQ(fresh.TmInfo().fMax, 0.0);
}

TEST_F(Facade, SvmThroughTheFacade)
{
    ASSERT_EQ(calc.CalculateSetSVMSamplingCondition(20000, 15), 0);
    ASSERT_EQ(calc.CalculateSetFilterType(6), 0);
    auto x = tones(1u << 15, 20000, 1.0, {{164 * 0.6103515625, 0.1}});
    std::vector<double> c(16385, -1), r(16385, -1), g(16385, -1);
    double svm = 0, reserved = 9, fMax = 0, resolution = 0;
    unsigned lines = 0;
    bool peakMode = false;
    ASSERT_EQ(calc.GetSVMFindPeakMode(&peakMode), 0);
    EXPECT_TRUE(peakMode);
    ASSERT_EQ(calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &reserved, &fMax, &lines, &resolution, 0, x.data(),
                                20000, 15),
              0);
    EXPECT_NEAR(svm, 0.3901, 5e-5);
    EXPECT_EQ(lines, 3277u);
    EXPECT_EQ(fMax, 1999.51171875);
    EXPECT_EQ(resolution, 0.6103515625);
    EXPECT_EQ(reserved, 0.0);
    EXPECT_NEAR(c[164], 0.1, 1e-12);
    EXPECT_EQ(c[16384], 0.0);  // beyond the evaluated lines
    ASSERT_EQ(calc.SetSVMFindPeakMode(false), 0);
    ASSERT_EQ(calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &reserved, &fMax, &lines, &resolution, 0, x.data(),
                                20000, 15),
              0);
    // Without the peak search the two neighbouring lines count too. At half the amplitude and with
    // the exponent 3.7 of the SVM sum they raise it by (1 + 2 * 0.5^3.7)^(1 / 3.7), about 1.039:
    // 0.3901 becomes 0.4055.
    EXPECT_NEAR(svm, 0.4055, 5e-5);
    // Codes: below the recommended condition, exponent out of range, no samples.
    auto short14 = tones(1u << 14, 20000, 1.0, {{100, 0.1}});
    EXPECT_EQ(calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &reserved, &fMax, &lines, &resolution, 0,
                                short14.data(), 20000, 14),
              1);
    // Set only after the call with code 1, because the test makes no claim about svm there. Codes
    // 2 and -1 must leave it alone. Exponent 19 would need far more samples than x holds, so it
    // has to be refused before the data is read.
    svm = 123;
    EXPECT_EQ(calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &reserved, &fMax, &lines, &resolution, 0, x.data(),
                                20000, 19),
              2);
    EXPECT_EQ(calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &reserved, &fMax, &lines, &resolution, 0, nullptr,
                                20000, 15),
              -1);
    EXPECT_EQ(svm, 123.0);
}

TEST_F(Facade, UserWeightingCurve)
{
    std::vector<double> gain(100, 0.5), phase(100, 90.0);
    // The curve is given in steps of 0.01 Hz: 100 to 10000 by 100 is 1 Hz to 100 Hz in 100
    // entries. The failing calls cover the standard type, a zero step, an empty range and a
    // missing gain, and none of them may leave a curve behind.
    EXPECT_EQ(calc.CalculateSetFlickerWeights(0, gain.data(), nullptr, 100, 10000, 100), -1);
    EXPECT_EQ(calc.GetFSFUserEndFrequency(), 0.0);
    EXPECT_EQ(calc.CalculateSetFlickerWeights(1, gain.data(), nullptr, 100, 10000, 0), 1);
    EXPECT_EQ(calc.CalculateSetFlickerWeights(1, gain.data(), nullptr, 100, 100, 1), 1);
    EXPECT_EQ(calc.CalculateSetFlickerWeights(1, nullptr, nullptr, 100, 10000, 100), 1);
    EXPECT_EQ(calc.CalculateSetFilterType(5), -1);
    ASSERT_EQ(calc.CalculateSetFlickerWeights(1, gain.data(), phase.data(), 100, 10000, 100), 0);
    EXPECT_EQ(calc.GetFSFUserEndFrequency(), 100.0);
    // The filter applies gain and phase.
    ASSERT_EQ(calc.CalculateSetSamplingCondition(1.0, 10), 0);
    ASSERT_EQ(calc.CalculateSetFilterType(5), 0);
    auto x = tones(1024, 1024, 1.0, {{30, 0.2}});
    std::vector<double> out(1024), spectrum(513);
    ASSERT_EQ(calc.CalculateFilterWaveform(0, 1.0, 1024, x.data(), out.data(), nullptr, nullptr, spectrum.data(),
                                           nullptr, nullptr, nullptr, nullptr),
              0);
    // The tone's complex amplitude after the filter: 0.2 * 0.5 = 0.1, turned by the 90 degrees of
    // the curve.
    const auto y = testsig::line(out, 30);
    EXPECT_NEAR(std::abs(y), 0.1, 1e-12);
    EXPECT_NEAR(std::arg(y) * 180 / testsig::kPi, 90, 1e-9);
    // JEITA with the user curve.
    double flicker = 0;
    ASSERT_EQ(calc.CalculateFlicker(1, 0, x.data(), 1024, 0, 0, &flicker, nullptr, nullptr, nullptr, 1.0, -1, -1, 0),
              0);
    EXPECT_NEAR(flicker, dB(0.2 * 0.5 / kSqrt2), 1e-9);
}

TEST_F(Facade, WeightingCurveQueries)
{
    for (int t : {0, 1}) {
        unsigned start = 9, end = 9, step = 9;
        ASSERT_EQ(calc.CalculateGetFlickerWeightsAttribs(t, &start, &end, &step), 0);
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 6500u);
        EXPECT_EQ(step, 1u);
    }
    unsigned start = 9;
    EXPECT_EQ(calc.CalculateGetFlickerWeightsAttribs(2, &start, nullptr, nullptr), 1);
    EXPECT_EQ(start, 9u);
    // The curve has 6501 entries, 0 to 65 Hz in 0.01 Hz steps, so index 2500 is 25 Hz. The extra
    // element catches a write past the end.
    std::vector<double> data(6502, -1);
    ASSERT_EQ(calc.CalculateGetFlickerWeightsData(0, data.data()), 0);
    EXPECT_EQ(data[2500], WEIGHT_VESA_STARNDARD[2500]);
    EXPECT_EQ(data[6500], 0.0);
    EXPECT_EQ(data[6501], -1.0);
    // The attributes are answered for type 1 as well, but there is no data to go with them.
    EXPECT_EQ(calc.CalculateGetFlickerWeightsData(1, data.data()), 1);
}

TEST_F(Facade, ModesWithoutPlugin)
{
    bool on = true;
    ASSERT_EQ(calc.GetUserTmMode(&on), 0);
    EXPECT_FALSE(on);
    // Asking for the plugin where none can be found must not fail; the mode just reads false.
    // Setting on to true first shows that the call writes it.
    CalcFunctions withPlugin(true);  // nothing beside this program
    on = true;
    ASSERT_EQ(withPlugin.GetUserTmMode(&on), 0);
    EXPECT_FALSE(on);
    EXPECT_EQ(calc.GetSVMFindPeakMode(nullptr), 0);
}

}  // namespace
