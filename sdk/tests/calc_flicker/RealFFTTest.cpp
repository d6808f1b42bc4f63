// The real-input transform against the complex transform of the same
// samples: random signals at every size the flicker evaluations use and
// the signals of the JEITA and waveform cases.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "FFT.h"
#include "SignalUtil.h"

namespace {

// Both transforms round in about log2 N steps of size eps |X|; the tolerance
// is relative to the signal's RMS spectrum line, sqrt(sum x^2), with a margin.
double tolerance(const std::vector<double>& x, unsigned exponent)
{
    double energy = 0;
    for (double v : x)
        energy += v * v;
    return 8 * 2.220446049250313e-16 * exponent * std::sqrt(energy) + 1e-300;
}

// X[k] of the real transform, for k = 0..N-1, from the packed halves.
struct Line {
    double re, im;
};
Line lineOf(const std::vector<double>& re, const std::vector<double>& im, size_t k)
{
    const size_t h = re.size(), n = 2 * h;
    if (k == 0)
        return {re[0], 0};
    if (k == h)
        return {im[0], 0};
    if (k < h)
        return {re[k], im[k]};
    return {re[n - k], -im[n - k]};
}

void expectSameAsComplex(const std::vector<double>& x, const std::string& what)
{
    const size_t n = x.size(), h = n / 2;
    unsigned e = 0;
    while ((size_t(1) << e) < n)
        ++e;
    std::vector<double> cre = x, cim(n, 0.0);
    ASSERT_TRUE(FFTForward(cre.data(), cim.data(), e)) << what;
    std::vector<double> re(h), im(h);
    for (size_t m = 0; m < h; ++m)
        re[m] = x[2 * m], im[m] = x[2 * m + 1];
    ASSERT_TRUE(FFTRealForward(re.data(), im.data(), e)) << what;
    const double tol = tolerance(x, e);
    for (size_t k = 0; k < n; ++k) {
        const Line l = lineOf(re, im, k);
        ASSERT_NEAR(l.re, cre[k], tol) << what << ", line " << k;
        ASSERT_NEAR(l.im, cim[k], tol) << what << ", line " << k;
    }
}

std::vector<double> hann(std::vector<double> x)
{
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i)
        x[i] *= (1.0 - std::cos(2.0 * testsig::kPi * i / n)) / 2.0;
    return x;
}

TEST(RealFFT, MatchesTheComplexTransformAtEverySize)
{
    for (unsigned e = 4; e <= 20; ++e) {
        std::mt19937 gen(e);
        std::uniform_real_distribution<double> u(-1, 1);
        std::vector<double> x(size_t(1) << e);
        // An offset as light has, so that DC dominates as in a measurement.
        for (double& v : x)
            v = 3 + u(gen);
        expectSameAsComplex(x, "2^" + std::to_string(e));
    }
}

TEST(RealFFT, MatchesTheComplexTransformOnTheFlickerCases)
{
    using testsig::Tone;
    using testsig::tones;
    struct Case {
        std::string name;
        std::vector<double> samples;
    };
    const std::vector<Case> cases = {
        // JEITA evaluations (Hann-windowed, 1024 samples at 1024 Hz).
        {"JEITA 10 Hz", hann(tones(1024, 1024, 1.0, {{10, 0.1}}))},
        {"JEITA 58 Hz", hann(tones(1024, 1024, 2.0, {{58, 1.8}}))},
        {"JEITA PWM", hann(testsig::pwm(1024, 64, 16, 3.0))},
        {"JEITA 3 + 20 Hz", hann(tones(1024, 1024, 1.0, {{3, 0.5}, {20, 0.01}}))},
        // Waveform evaluations (raw samples).
        {"waveform 20 + 100 Hz", tones(1024, 1024, 1.0, {{20, 0.05}, {100, 0.3}})},
        {"waveform 65 Hz", tones(1024, 1024, 1.0, {{65, 0.3, 20}, {66, 0.3}, {200, 0.3}})},
    };
    for (const Case& c : cases)
        expectSameAsComplex(c.samples, c.name);
}

TEST(RealFFT, SmallestSizesAndKnownLines)
{
    // N = 2 and 4 by hand.
    std::vector<double> re{3}, im{5};
    ASSERT_TRUE(FFTRealForward(re.data(), im.data(), 1));
    EXPECT_EQ(re[0], 8.0);
    EXPECT_EQ(im[0], -2.0);
    std::vector<double> re4{1, 4}, im4{2, 8};  // x = 1, 2, 4, 8
    ASSERT_TRUE(FFTRealForward(re4.data(), im4.data(), 2));
    EXPECT_EQ(re4[0], 15.0);
    EXPECT_EQ(im4[0], -5.0);  // 1 - 2 + 4 - 8
    EXPECT_EQ(re4[1], -3.0);  // 1 - 4
    EXPECT_EQ(im4[1], 6.0);   // -(2 - 8)
    // A cosine on line 37 and a sine on line 5 of 4096 samples.
    const unsigned e = 12;
    const size_t n = size_t(1) << e, h = n / 2;
    std::vector<double> r(h), i(h);
    for (size_t m = 0; m < n; ++m) {
        const double v = 0.5 * std::cos(2 * M_PI * 37 * m / n) + std::sin(2 * M_PI * 5 * m / n);
        (m % 2 ? i : r)[m / 2] = v;
    }
    ASSERT_TRUE(FFTRealForward(r.data(), i.data(), e));
    EXPECT_NEAR(r[37], 0.25 * n, 1e-9);
    EXPECT_NEAR(i[37], 0.0, 1e-9);
    EXPECT_NEAR(r[5], 0.0, 1e-9);
    EXPECT_NEAR(i[5], -0.5 * n, 1e-9);
    EXPECT_NEAR(std::hypot(r[6], i[6]), 0.0, 1e-9);
    EXPECT_NEAR(r[0], 0.0, 1e-9);
    EXPECT_NEAR(i[0], 0.0, 1e-9);
}

TEST(RealFFT, RejectsExponentsOutOfRangeAndLeavesTheData)
{
    for (unsigned e : {0u, 21u}) {
        std::vector<double> re(8, 2.0), im(8, 3.0);
        EXPECT_FALSE(FFTRealForward(re.data(), im.data(), e)) << e;
        EXPECT_EQ(re, std::vector<double>(8, 2.0));
        EXPECT_EQ(im, std::vector<double>(8, 3.0));
    }
}

}  // namespace
