// The calculation functions through the C interface: colour values against
// published values, and the fixed arguments that the flicker and filter
// forms add, against the calculation library called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CalcFunctions.h"
#include "MXSDK2.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Colour {
    double out[17];
    int Compute(double X, double Y, double Z)
    {
        for (double& v : out)
            v = -7.0;
        return MXSDK2CalculateFunctions_CalculateColor(X, Y, Z, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5],
                                                       &out[6], &out[7], &out[8], &out[9], &out[10], &out[11], &out[12],
                                                       &out[13], &out[14], &out[15], &out[16]);
    }
};

// CIE illuminants D65 and A (Y = 100): chromaticity x, y, u', v' and the
// correlated colour temperature as CIE 15:2004 gives them.
TEST(CalculateColor, IlluminantsD65AndA)
{
    Colour c;
    ASSERT_EQ(c.Compute(95.047, 100.0, 108.883), 0);
    EXPECT_NEAR(c.out[0], 95.047 / 683.0, 1e-12);
    EXPECT_NEAR(c.out[3], 0.31271, 5e-5);
    EXPECT_NEAR(c.out[4], 0.32902, 5e-5);
    EXPECT_DOUBLE_EQ(c.out[5], 100.0);
    EXPECT_NEAR(c.out[6], 100.0 / 3.426259099632, 1e-9);  // fL
    EXPECT_NEAR(c.out[7], 0.19784, 5e-5);
    EXPECT_NEAR(c.out[8], 0.46834, 5e-5);
    EXPECT_NEAR(c.out[9], 6504.0, 1.5);
    EXPECT_NEAR(c.out[10], 0.0032, 1e-4);
    for (int i = 11; i < 15; ++i)
        EXPECT_EQ(c.out[i], -7.0) << "out" << i + 1 << " is left alone";

    ASSERT_EQ(c.Compute(109.850, 100.0, 35.585), 0);
    EXPECT_NEAR(c.out[3], 0.44757, 5e-5);
    EXPECT_NEAR(c.out[4], 0.40745, 5e-5);
    EXPECT_NEAR(c.out[9], 2856.0, 1.5);
    EXPECT_NEAR(c.out[10], 0.0, 1e-4);
}

TEST(CalculateColor, BlackGivesInfinityEverywhere)
{
    Colour c;
    ASSERT_EQ(c.Compute(0.0, 0.0, 0.0), 0);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16})
        EXPECT_EQ(c.out[i], kInf) << "out" << i + 1;
}

// Points of the CIE 1931 spectral locus are their own dominant wavelength
// at full purity; a purple has a complementary (negative) wavelength.
TEST(CalculateDwPe, SpectralLocusPointsAndPurples)
{
    struct Case {
        double x, y, wavelength, purity;
    };
    for (const Case& k : {Case{0.0743, 0.8338, 520.0, 100.0}, Case{0.6270, 0.3725, 600.0, 100.0}}) {
        double wavelength = 0.0, purity = 0.0;
        ASSERT_EQ(MXSDK2CalculateFunctions_CalculateDwPe(50.0, k.x, k.y, 0.3127, 0.3290, &wavelength, &purity), 0);
        EXPECT_NEAR(wavelength, k.wavelength, 0.05) << k.x << ", " << k.y;
        EXPECT_NEAR(purity, k.purity, 0.05) << k.x << ", " << k.y;
    }
    double wavelength = 0.0, purity = 0.0;
    ASSERT_EQ(MXSDK2CalculateFunctions_CalculateDwPe(50.0, 0.35, 0.15, 0.3127, 0.3290, &wavelength, &purity), 0);
    EXPECT_LT(wavelength, -490.0);
    EXPECT_GT(wavelength, -570.0);
}

// The white point is always checked: a coordinate outside 0.2..0.45.
TEST(CalculateDwPe, WhitePointOutsideItsRangeGivesInfinity)
{
    for (const double white : {0.19, 0.46}) {
        double wavelength = 0.0, purity = 0.0;
        ASSERT_EQ(MXSDK2CalculateFunctions_CalculateDwPe(50.0, 0.6270, 0.3725, white, 0.3290, &wavelength, &purity), 0);
        EXPECT_EQ(wavelength, kInf);
        EXPECT_EQ(purity, kInf);
        ASSERT_EQ(MXSDK2CalculateFunctions_CalculateDwPe(50.0, 0.6270, 0.3725, 0.3127, white, &wavelength, &purity), 0);
        EXPECT_EQ(wavelength, kInf);
    }
}

TEST(CalculationSettings, RangesOfTheSetters)
{
    EXPECT_EQ(MXSDK2CalculateFunctions_SetSamplingCondition(1.0, 5), 1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetSamplingCondition(0.0, 10), 1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetSamplingCondition(1.0, 10), 0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetCutoffFrequency(0.5), 1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetCutoffFrequency(1500.5), 1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetCutoffFrequency(200.0), 0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFilterType(8), 1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFilterType(2), 0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetCircuit(1), 0);
}

// 1024 samples of a 100 cd/m2 light with a 10 % sine at `hz` (1 s).
std::vector<double> Sine(double hz)
{
    std::vector<double> samples(1024);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 100.0 + 10.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / 1024.0);
    return samples;
}

// The twelve-argument form passes the line spacing and the step and adds
// the sampling frequency they give and data type 0; the ten-argument form
// adds neither spacing nor step, so the evaluation refuses the data.
TEST(CalculateFlicker, FixedArgumentsOfBothForms)
{
    std::vector<double> samples = Sine(30.0);
    CalcFunctions direct(false);
    double flicker = 0.0, peak = 0.0, expectedFlicker = 0.0, expectedPeak = 0.0;
    std::vector<double> spectrum(1024), expectedSpectrum(1024);
    unsigned count = 0, expectedCount = 0;
    ASSERT_EQ(direct.CalculateFlicker(0, 1, samples.data(), 1024, 0.0, 0.0, &expectedFlicker, &expectedPeak,
                                      expectedSpectrum.data(), &expectedCount, 1.0, -1.0, -1.0, 0),
              0);
    ASSERT_EQ(MXSDK2CalculateFunctions_CalculateFlicker_Overload(0, 1, samples.data(), 1024, 0.0, 0.0, &flicker, &peak,
                                                                 spectrum.data(), &count, 1.0, -1.0),
              0);
    EXPECT_EQ(flicker, expectedFlicker);
    EXPECT_DOUBLE_EQ(peak, 30.0);
    ASSERT_EQ(count, expectedCount);
    ASSERT_GT(count, 0u);
    for (unsigned i = 0; i < count; ++i)
        EXPECT_EQ(spectrum[i], expectedSpectrum[i]) << i;

    flicker = peak = -5.0;
    count = 77;
    EXPECT_EQ(MXSDK2CalculateFunctions_CalculateFlicker(0, 1, samples.data(), 1024, 0.0, 0.0, &flicker, &peak,
                                                        spectrum.data(), &count),
              1);
    EXPECT_EQ(flicker, -5.0);
    EXPECT_EQ(peak, -5.0);
    EXPECT_EQ(count, 77u);
}

// The worked extraction example: 0.25 Hz lines resampled at 0.5 Hz give
// values at 0.25, 0.5, 1.0, ... Hz. Here 1024 samples taken at 256 Hz, so
// the evaluated range ends at the Nyquist line, 128 Hz: 257 values, those of
// the lines at 0.25 Hz and at every whole multiple of 0.5 Hz.
TEST(CalculateFlicker, TheTwelveArgumentFormExtractsAtTheCallersLineSpacing)
{
    std::vector<double> samples(1024);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 100.0 + 10.0 * std::sin(2.0 * M_PI * 10.0 * static_cast<double>(i) / 256.0);
    double flicker = 0.0, peak = 0.0;
    std::vector<double> spectrum(1024);
    unsigned count = 0;
    ASSERT_EQ(MXSDK2CalculateFunctions_CalculateFlicker_Overload(0, 0, samples.data(), 1024, 0.0, 0.0, &flicker, &peak,
                                                                 spectrum.data(), &count, 0.25, 0.5),
              0);
    ASSERT_EQ(count, 257u);

    // The lines of the evaluation, 0.25 Hz apart from 0 Hz.
    CalcFunctions direct(false);
    double lineFlicker = 0.0, linePeak = 0.0;
    std::vector<double> lines(1024);
    unsigned lineCount = 0;
    ASSERT_EQ(direct.CalculateFlicker(0, 0, samples.data(), 1024, 0.0, 0.0, &lineFlicker, &linePeak, lines.data(),
                                      &lineCount, 0.25, -1.0, -1.0, 0),
              0);
    // Without extraction the first six lines are left out: line i stands at
    // (i + 6) x 0.25 Hz, so the comparison starts at 1.5 Hz.
    ASSERT_EQ(lineCount, 513u - 6u);
    auto lineAt = [&](unsigned k) { return lines[2 * k - 6]; };  // the line at k x 0.5 Hz
    for (unsigned k = 3; k < count; ++k)
        ASSERT_NEAR(spectrum[k], lineAt(k), 1e-9) << 0.5 * k << " Hz";
    // The 10 % sine at 10 Hz: 20 log10(0.1 / sqrt 2) dB at 10 Hz, the 21st value.
    EXPECT_NEAR(spectrum[20], 20.0 * std::log10(0.1 / std::sqrt(2.0)), 1e-6);
    // The first value, at 0.25 Hz, is the window's leakage of the DC line.
    EXPECT_NEAR(spectrum[0], 20.0 * std::log10(0.5 * std::sqrt(2.0)), 1e-9);
    EXPECT_EQ(peak, 0.25);
    EXPECT_EQ(flicker, spectrum[0]);
}

double UserCurveFlicker(double gain)
{
    std::vector<double> gains(6501, gain), phases(6501, 0.0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFlickerWeights_Overload(1, gains.data(), phases.data(), 0, 6500, 1), 0);
    std::vector<double> samples = Sine(30.0), spectrum(1024);
    double flicker = 0.0, peak = 0.0;
    unsigned count = 0;
    EXPECT_EQ(MXSDK2CalculateFunctions_CalculateFlicker_Overload(1, 1, samples.data(), 1024, 0.0, 0.0, &flicker, &peak,
                                                                 spectrum.data(), &count, 1.0, -1.0),
              0);
    return flicker;
}

// A user weighting curve installed through the C interface stays in the
// process-wide object: the filter type that needs it is then accepted, and
// a flicker evaluation with weight type 1 uses it. Halving every weight
// lowers the value by 20 log10(2) dB; the standard curve differs from unit
// weights by its own weight at the sine's 30 Hz.
TEST(SetFlickerWeights, UserCurveServesLaterCalls)
{
    std::vector<double> gains(6501, 1.0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFlickerWeights(0, gains.data(), 0, 6500, 1), -1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFlickerWeights(1, gains.data(), 0, 6500, 0), 1);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFlickerWeights(1, nullptr, 0, 6500, 1), 1);
    ASSERT_EQ(MXSDK2CalculateFunctions_SetFlickerWeights(1, gains.data(), 0, 6500, 1), 0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFilterType(5), 0);
    EXPECT_EQ(MXSDK2CalculateFunctions_SetFilterType(0), 0);

    const double unit = UserCurveFlicker(1.0);
    const double half = UserCurveFlicker(0.5);
    EXPECT_NEAR(half - unit, -20.0 * std::log10(2.0), 1e-6);

    CalcFunctions direct(false);
    std::vector<double> standard(6501);
    ASSERT_EQ(direct.CalculateGetFlickerWeightsData(0, standard.data()), 0);
    std::vector<double> samples = Sine(30.0), spectrum(1024);
    double flicker = 0.0, peak = 0.0;
    unsigned count = 0;
    ASSERT_EQ(MXSDK2CalculateFunctions_CalculateFlicker_Overload(0, 1, samples.data(), 1024, 0.0, 0.0, &flicker, &peak,
                                                                 spectrum.data(), &count, 1.0, -1.0),
              0);
    EXPECT_NEAR(flicker - unit, 20.0 * std::log10(standard[3000]), 1e-6);
}

// Filtering: a null spectrum is refused with -1, and every output matches
// the library's own for the same settings.
TEST(FilterWaveform, ForwardsEveryArgument)
{
    CalcFunctions direct(false);
    for (int filter : {0, 2}) {
        ASSERT_EQ(MXSDK2CalculateFunctions_SetSamplingCondition(1.0, 10), 0);
        ASSERT_EQ(MXSDK2CalculateFunctions_SetFilterType(filter), 0);
        ASSERT_EQ(direct.CalculateSetSamplingCondition(1.0, 10), 0);
        ASSERT_EQ(direct.CalculateSetFilterType(filter), 0);
        std::vector<double> samples = Sine(30.0), filtered(1024), spectrum(513), directFiltered(1024),
                            directSpectrum(513);
        unsigned count = 0, directCount = 0;
        EXPECT_EQ(MXSDK2CalculateFunctions_FilterWaveform(0, 1.0, 1024, samples.data(), filtered.data(), nullptr,
                                                          nullptr, nullptr, &count, nullptr, nullptr, nullptr),
                  -1);
        double level = 0, frequency = 0, reserved = -1, end = 0, resolution = 0;
        double directLevel = 0, directFrequency = 0, directReserved = -1, directEnd = 0, directResolution = 0;
        ASSERT_EQ(
            MXSDK2CalculateFunctions_FilterWaveform(0, 1.0, 1024, samples.data(), filtered.data(), &level, &frequency,
                                                    spectrum.data(), &count, &reserved, &end, &resolution),
            0);
        ASSERT_EQ(direct.CalculateFilterWaveform(0, 1.0, 1024, samples.data(), directFiltered.data(), &directLevel,
                                                 &directFrequency, directSpectrum.data(), &directCount, &directReserved,
                                                 &directEnd, &directResolution),
                  0);
        EXPECT_DOUBLE_EQ(frequency, 30.0) << filter;
        EXPECT_EQ(level, directLevel);
        EXPECT_EQ(reserved, directReserved);
        EXPECT_EQ(end, directEnd);
        EXPECT_EQ(resolution, directResolution);
        ASSERT_EQ(count, directCount);
        EXPECT_EQ(spectrum, directSpectrum);
        EXPECT_EQ(filtered, directFiltered);
    }
    ASSERT_EQ(MXSDK2CalculateFunctions_SetFilterType(0), 0);
}

}  // namespace
