// The radix-2 transform against a direct DFT and its own inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "FFT.h"

namespace {

// The L suffix keeps the angles of the reference in long double; a double literal would carry its
// own rounding error into each term.
constexpr long double kPiL = 3.141592653589793238462643383279502884L;

struct Signal {
    std::vector<double> re, im;
};

// Fills 2^exponent complex samples with values from -1 to 1; the fixed seed makes a failure
// repeatable. Exponent 6 gives 64 samples.
Signal randomSignal(unsigned exponent, unsigned seed)
{
    const size_t n = size_t(1) << exponent;
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    Signal s{std::vector<double>(n), std::vector<double>(n)};
    for (size_t i = 0; i < n; ++i)
        s.re[i] = u(gen), s.im[i] = u(gen);
    return s;
}

// Sums the definition of the transform term by term, unscaled and with a negative exponent, so it
// shares no code with CalcFFT. The cost grows with n squared: about 4.2 million terms at exponent
// 11.
std::vector<std::complex<long double>> directDft(const Signal& s)
{
    const size_t n = s.re.size();
    std::vector<std::complex<long double>> out(n);
    for (size_t k = 0; k < n; ++k) {
        std::complex<long double> sum = 0;
        for (size_t j = 0; j < n; ++j) {
            // The exponential repeats after n steps, so reducing j * k first keeps the angle
            // within one turn and the sine and cosine accurate. With n = 64, j = 10 and k = 20,
            // 200 % 64 = 8 and the angle is -pi / 4.
            const long double a = -2 * kPiL * static_cast<long double>((j * k) % n) / n;
            sum += std::complex<long double>(s.re[j], s.im[j]) * std::complex<long double>(std::cos(a), std::sin(a));
        }
        out[k] = sum;
    }
    return out;
}

class FFTSize : public ::testing::TestWithParam<unsigned> {};

TEST_P(FFTSize, MatchesDirectDft)
{
    const unsigned e = GetParam();
    Signal s = randomSignal(e, e);
    // The reference has to be taken first, because CalcFFT overwrites re and im with the spectrum.
    const auto expected = directDft(s);
    std::vector<double> mag(s.re.size());
    ASSERT_EQ(CalcFFT(mag.data(), s.re.data(), s.im.data(), e), 1);
    // The allowance grows with sqrt(N) log2(N), as rounding errors pile up over the stages:
    // 1.92e-13 at exponent 6, about 2e-12 at 11.
    const double tolerance = 1e-15 * std::sqrt(static_cast<double>(s.re.size())) * e * 4;
    for (size_t k = 0; k < s.re.size(); ++k) {
        ASSERT_NEAR(s.re[k], static_cast<double>(expected[k].real()), tolerance) << k;
        ASSERT_NEAR(s.im[k], static_cast<double>(expected[k].imag()), tolerance) << k;
        ASSERT_NEAR(mag[k], static_cast<double>(std::abs(expected[k])), tolerance) << k;
    }
}

TEST_P(FFTSize, InverseRestoresTheSignal)
{
    // A round trip needs no quadratic reference, so it can afford exponents 10 to 15.
    const unsigned e = GetParam() + 4;
    Signal s = randomSignal(e, 100 + e);
    const Signal original = s;
    ASSERT_EQ(CalcFFT(nullptr, s.re.data(), s.im.data(), e), 1);
    ASSERT_EQ(CalcIFFT(nullptr, s.re.data(), s.im.data(), static_cast<int>(e)), 1);
    for (size_t i = 0; i < s.re.size(); ++i) {
        ASSERT_NEAR(s.re[i], original.re[i], 1e-13) << i;
        // The inverse leaves the imaginary part negated.
        ASSERT_NEAR(s.im[i], -original.im[i], 1e-13) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Exponents, FFTSize, ::testing::Values(6u, 7u, 8u, 9u, 10u, 11u));

TEST(FFT, KnownSignals)
{
    const unsigned e = 12;
    const size_t n = size_t(1) << e;
    // A constant 1 gives N at 0 and nothing elsewhere.
    std::vector<double> re(n, 1.0), im(n, 0.0), mag(n);
    ASSERT_EQ(CalcFFT(mag.data(), re.data(), im.data(), e), 1);
    EXPECT_NEAR(re[0], static_cast<double>(n), 1e-9);
    for (size_t k = 1; k < n; ++k)
        ASSERT_NEAR(mag[k], 0.0, 1e-10) << k;
    // A cosine of amplitude a on line 37 gives a N / 2 at lines 37 and N - 37,
    // a sine the same magnitudes with imaginary parts -+ a N / 2.
    for (size_t i = 0; i < n; ++i) {
        re[i] = 0.5 * std::cos(2 * M_PI * 37 * i / n);
        // The previous transform left its spectrum in im; without the reset it would be added to
        // the input.
        im[i] = 0;
    }
    ASSERT_EQ(CalcFFT(mag.data(), re.data(), im.data(), e), 1);
    EXPECT_NEAR(re[37], 0.25 * n, 1e-9);
    EXPECT_NEAR(re[n - 37], 0.25 * n, 1e-9);
    for (size_t i = 0; i < n; ++i)
        re[i] = std::sin(2 * M_PI * 5 * i / n), im[i] = 0;
    ASSERT_EQ(CalcFFT(mag.data(), re.data(), im.data(), e), 1);
    EXPECT_NEAR(im[5], -0.5 * n, 1e-9);
    EXPECT_NEAR(im[n - 5], 0.5 * n, 1e-9);
    EXPECT_NEAR(mag[6], 0.0, 1e-9);
    // A unit impulse at 1 gives e^(-2 pi i k / N).
    std::fill(re.begin(), re.end(), 0.0);
    std::fill(im.begin(), im.end(), 0.0);
    re[1] = 1;
    ASSERT_EQ(CalcFFT(nullptr, re.data(), im.data(), e), 1);
    // The odd step of 97 samples 43 of the 4096 lines, even and odd ones alike.
    for (size_t k = 0; k < n; k += 97) {
        EXPECT_NEAR(re[k], std::cos(2 * M_PI * k / n), 1e-15);
        EXPECT_NEAR(im[k], -std::sin(2 * M_PI * k / n), 1e-15);
    }
}

TEST(FFT, LargestSizesMatchParseval)
{
    for (unsigned e : {19u, 20u}) {
        Signal s = randomSignal(e, e);
        double energy = 0;
        for (size_t i = 0; i < s.re.size(); ++i)
            energy += s.re[i] * s.re[i] + s.im[i] * s.im[i];
        // Parseval: the squared magnitudes sum to N times the energy of the signal. The energy is
        // summed beforehand since this call replaces the signal, and the shared array also checks
        // that magnitudes may overwrite the imaginary input.
        ASSERT_EQ(CalcFFT(s.im.data(), s.re.data(), s.im.data(), e), 1);  // magnitudes into im
        double spectral = 0;
        for (double m : s.im)
            spectral += m * m;
        EXPECT_NEAR(spectral / s.re.size(), energy, 1e-9 * energy) << e;
    }
}

TEST(FFT, RejectsExponentsOutOfRangeAndLeavesTheData)
{
    // 5 and 21 lie just outside the accepted 6 to 20. The arrays hold 64 values, so exponent 21
    // has to be refused before any element is touched.
    for (unsigned e : {0u, 5u, 21u}) {
        std::vector<double> re(64, 2.0), im(64, 3.0), mag(64, 7.0);
        EXPECT_EQ(CalcFFT(mag.data(), re.data(), im.data(), e), 0) << e;
        EXPECT_EQ(CalcIFFT(mag.data(), re.data(), im.data(), static_cast<int>(e)), 0) << e;
        EXPECT_EQ(re, std::vector<double>(64, 2.0));
        EXPECT_EQ(im, std::vector<double>(64, 3.0));
        EXPECT_EQ(mag, std::vector<double>(64, 7.0));
    }
    std::vector<double> re(64, 1.0), im(64, 0.0);
    EXPECT_EQ(CalcIFFT(nullptr, re.data(), im.data(), -1), 0);
}

TEST(FFT, InverseScalesMagnitudes)
{
    const unsigned e = 8;
    const size_t n = size_t(1) << e;
    std::vector<double> re(n, 0.0), im(n, 0.0), mag(n);
    re[0] = static_cast<double>(n);  // the spectrum of a constant 1
    ASSERT_EQ(CalcIFFT(mag.data(), re.data(), im.data(), static_cast<int>(e)), 1);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_NEAR(re[i], 1.0, 1e-15);
        ASSERT_NEAR(mag[i], 1.0, 1e-15);
    }
}

}  // namespace
