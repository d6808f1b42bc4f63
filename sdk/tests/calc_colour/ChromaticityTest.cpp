// Chromaticity, u'v', L*u*v*, differences and photometric units.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ColorCalc.h"

namespace {

// For illuminant A the sum is 245.435, so x = 109.85 / 245.435 = 0.44757 and y = 100 / 245.435 =
// 0.40744, one unit in the last place off the published value.
TEST(Yxy, PublishedChromaticities)
{
    struct Case {
        double X, Y, Z, x, y;
    };
    // Equal-energy white, illuminant A and D65 (2 degrees).
    const Case cases[] = {{100, 100, 100, 1.0 / 3, 1.0 / 3},
                          {109.85, 100, 35.585, 0.44757, 0.40745},
                          {95.047, 100, 108.883, 0.31271, 0.32902}};
    for (const Case& c : cases) {
        const double XYZ[3] = {c.X, c.Y, c.Z};
        double Yxy[3];
        ASSERT_EQ(CalculateYxy(XYZ, 0, Yxy), 1);
        EXPECT_EQ(Yxy[0], c.Y);
        // The published x, y and X Y Z are both rounded.
        EXPECT_NEAR(Yxy[1], c.x, 2e-5);
        EXPECT_NEAR(Yxy[2], c.y, 2e-5);
    }
}

// A zero sum leaves x and y undefined: a component of 0 then gives 0, any other gives kMaxF
// whatever its sign, and the Y result is 0 even where Y itself is 1 or -1.
TEST(Yxy, ZeroSumEdgeCases)
{
    struct Case {
        double X, Y, Z, Yout, x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},      {1, -1, 0, 0, kMaxF, kMaxF}, {0, 1, -1, 0, 0, kMaxF},
        {1, 0, -1, 0, kMaxF, 0}, {1e-17, 0, 0, 0, kMaxF, 0},  // below the zero threshold
    };
    for (const Case& c : cases) {
        const double XYZ[3] = {c.X, c.Y, c.Z};
        // Starts from -1, which no case expects, so that a result left unwritten shows up.
        double Yxy[3] = {-1, -1, -1};
        ASSERT_EQ(CalculateYxy(XYZ, 0, Yxy), 1);
        EXPECT_EQ(Yxy[0], c.Yout) << c.X << " " << c.Y << " " << c.Z;
        EXPECT_EQ(Yxy[1], c.x) << c.X << " " << c.Y << " " << c.Z;
        EXPECT_EQ(Yxy[2], c.y) << c.X << " " << c.Y << " " << c.Z;
    }
}

TEST(Yxy, NullPointersAndUnit)
{
    const double XYZ[3] = {50, 100, 100};
    double Yxy[3];
    EXPECT_EQ(CalculateYxy(nullptr, 0, Yxy), 0);
    EXPECT_EQ(CalculateYxy(XYZ, 0, nullptr), 0);
    // Unit 1 turns Y into foot-lamberts, 100 to 29.18635, while x stays 50 / 250 = 0.2.
    ASSERT_EQ(CalculateYxy(XYZ, 1, Yxy), 1);
    EXPECT_DOUBLE_EQ(Yxy[0], 29.18635);
    EXPECT_DOUBLE_EQ(Yxy[1], 0.2);
}

TEST(Yxy, DescriptorKindAndRoundedUnit)
{
    const double XYZ[3] = {50, 100, 80};
    ColorDataDescriptor data{kColorKindXYZ, 4, 65, 1, XYZ};
    double out[3];
    ASSERT_EQ(CalcYxy(0, 0, &data, nullptr, out), 1);
    EXPECT_EQ(out[0], 100.0);
    // The unit arrives as a double and is rounded: 0.7 acts as 1 and converts, where cutting it
    // off would give 0.
    const double fl = 0.7;
    ASSERT_EQ(CalcYxy(0, 0, &data, &fl, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 29.18635);
    // 1.6 rounds to 2, which does not convert; cut off to 1 it would.
    const double cd = 1.6;
    ASSERT_EQ(CalcYxy(0, 0, &data, &cd, out), 1);
    EXPECT_EQ(out[0], 100.0);

    // The same numbers under another kind are refused, and kMaxF replaces the results of the call
    // before.
    data.kind = kColorKindYxy;
    EXPECT_EQ(CalcYxy(0, 0, &data, nullptr, out), 0);
    EXPECT_EQ(out[0], kMaxF);
    EXPECT_EQ(out[1], kMaxF);
    EXPECT_EQ(out[2], kMaxF);
}

// X = x / y * Y = 0.31271 / 0.32902 * 100, about 95.043, and Z = (1 - x - y) / y * Y = 0.35827 /
// 0.32902 * 100, about 108.890.
TEST(YxyToXYZ, InverseAndFailures)
{
    const double Yxy[3] = {100, 0.31271, 0.32902};
    double XYZ[3];
    ASSERT_EQ(ConvertYxyToXYZ(Yxy, XYZ), 1);
    EXPECT_NEAR(XYZ[0], 95.0428, 1e-4);
    EXPECT_EQ(XYZ[1], 100.0);
    EXPECT_NEAR(XYZ[2], 108.8900, 1e-4);

    // x = 0 is representable but refused; y at or below the threshold too.
    const double cases[][3] = {{100, 0.0, 0.5}, {100, 0.3, 0.0}, {100, 0.3, 1e-17}, {100, 0.3, -0.1}};
    // XYZ still holds the good results from above when the loop starts, so kMaxF proves that a
    // refused call overwrites them.
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertYxyToXYZ(c, XYZ), 0) << c[1] << ", " << c[2];
        EXPECT_EQ(XYZ[0], kMaxF);
        EXPECT_EQ(XYZ[1], kMaxF);
        EXPECT_EQ(XYZ[2], kMaxF);
    }
}

TEST(YxyToXYZ, RoundTrip)
{
    // The tolerance is relative to each component, 2e-12 for a value of 20, and leaves room for
    // the rounding of the division and the multiplication back.
    for (const auto& XYZ : {std::array<double, 3>{12.5, 20, 3}, {95.047, 100, 108.883}, {0.5, 0.25, 2}}) {
        double Yxy[3], back[3];
        ASSERT_EQ(CalculateYxy(XYZ.data(), 0, Yxy), 1);
        ASSERT_EQ(ConvertYxyToXYZ(Yxy, back), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], XYZ[i], 1e-13 * XYZ[i]);
    }
}

// u' = 4X / (X + 15Y + 3Z) and v' = 9Y over the same divisor: for 100, 100, 100 that is 400 / 1900
// = 4/19 and 900 / 1900 = 9/19. The other two points are known to four decimals only, hence their
// wider tolerance.
TEST(UvPrime, KnownPoints)
{
    struct Case {
        double X, Y, Z, u, v, tol;
    };
    const Case cases[] = {
        {100, 100, 100, 4.0 / 19, 9.0 / 19, 1e-15},    // equal-energy white
        {95.047, 100, 108.883, 0.1978, 0.4683, 6e-5},  // D65
        {109.85, 100, 35.585, 0.2560, 0.5243, 6e-5},   // A
    };
    for (const Case& c : cases) {
        const double XYZ[3] = {c.X, c.Y, c.Z};
        double uv[2];
        ASSERT_EQ(CalculateUvPrime(XYZ, uv), 1);
        EXPECT_NEAR(uv[0], c.u, c.tol);
        EXPECT_NEAR(uv[1], c.v, c.tol);
    }
    // The divisor is 3 + 15 * 0 + 3 * -1 = 0, although X and Z are not.
    const double zero[3] = {3, 0, -1};
    double uv[2];
    EXPECT_EQ(CalculateUvPrime(zero, uv), 0);
    EXPECT_EQ(uv[0], kMaxF);
    EXPECT_EQ(uv[1], kMaxF);
}

TEST(Luv, AgainstReferenceWhite)
{
    // D65 reference; its u'v' from its X Y Z.
    const double xn = 0.31271, yn = 0.32902;
    // X Y Z of the white scaled to Y = 100, so that uvn belongs to the same white as the xn, yn
    // passed below.
    const double XYZn[3] = {xn / yn * 100, 100, (1 - xn - yn) / yn * 100};
    double uvn[2], out[4];
    ASSERT_EQ(CalculateUvPrime(XYZn, uvn), 1);
    // The reference itself: L* = 100, no colour difference.
    ASSERT_EQ(CalculateLuvDifference(100, uvn[0], uvn[1], 100, xn, yn, out), 1);
    EXPECT_NEAR(out[0], 100, 1e-12);
    EXPECT_NEAR(out[1], 0, 1e-12);
    EXPECT_NEAR(out[2], 0, 1e-12);
    EXPECT_NEAR(out[3], 0, 1e-12);

    // 18 % grey: L* = 116 * 0.18^(1/3) - 16 = 49.4961.
    ASSERT_EQ(CalculateLuvDifference(18, 0.25, 0.5, 100, xn, yn, out), 1);
    EXPECT_NEAR(out[0], 49.4961, 1e-4);
    // The same u'v' written in x and y: with z = 1 - x - y the divisor x + 15y + 3z becomes -2x +
    // 12y + 3.
    const double un = 4 * xn / (-2 * xn + 12 * yn + 3), vn = 9 * yn / (-2 * xn + 12 * yn + 3);
    EXPECT_NEAR(out[1], 13 * out[0] * (0.25 - un), 1e-12);
    EXPECT_NEAR(out[2], 13 * out[0] * (0.5 - vn), 1e-12);
    // The fourth result is the distance to the reference, which lies at L* = 100, u* = v* = 0.
    EXPECT_NEAR(out[3], std::sqrt(std::pow(out[0] - 100, 2) + out[1] * out[1] + out[2] * out[2]), 1e-12);
}

// Yn is 1, so Y is the ratio itself. The limit belongs to the refused side: 0.008856 gives no
// value, 0.0088561 does. No value is -999 in all four results here, not kMaxF.
TEST(Luv, BelowThresholdIsNoValue)
{
    double out[4];
    for (double Y : {0.008856, 0.005, 0.0, -1.0}) {  // Y/Yn <= 0.008856
        EXPECT_EQ(CalculateLuvDifference(Y, 0.2, 0.45, 1, 0.3127, 0.329, out), 0) << Y;
        for (double v : out)
            EXPECT_EQ(v, -999.0);
    }
    EXPECT_EQ(CalculateLuvDifference(0.0088561, 0.2, 0.45, 1, 0.3127, 0.329, out), 1);
}

// Differences are sample minus reference, so y gives 0.319 - 0.329 = -0.01. From 200 to 250 the
// change is 50 / 200 = 25 percent, and the ratio 250 / 200 = 125 percent.
TEST(Delta, DifferencesAndLuminanceRatio)
{
    const double ref[3] = {200, 0.3127, 0.329}, sample[3] = {250, 0.3227, 0.319};
    double out[5];
    EXPECT_EQ(CalculateDelta(ref, sample, out, 3), 1);
    EXPECT_DOUBLE_EQ(out[0], 50);
    EXPECT_NEAR(out[1], 0.01, 1e-15);
    EXPECT_NEAR(out[2], -0.01, 1e-15);
    EXPECT_EQ(CalculateDeltaLvxy(ref, sample, out, 3), 1);
    EXPECT_DOUBLE_EQ(out[0], 50);
    EXPECT_DOUBLE_EQ(out[3], 25);   // percent change
    EXPECT_DOUBLE_EQ(out[4], 125);  // percent of the reference
}

// Each conversion changes v in place and returns the new value, so v carries over from one line to
// the next: 100 becomes 29.18635 and then 100 again.
TEST(Units, ExactConstants)
{
    double v = 100;
    EXPECT_DOUBLE_EQ(ConvertCdToFl(&v), 29.18635);
    EXPECT_DOUBLE_EQ(v, 29.18635);
    EXPECT_DOUBLE_EQ(ConvertFlToCd(&v), 100);
    v = 0.2918635;
    EXPECT_DOUBLE_EQ(ConvertFlToCd(&v), 1);
    v = 10.763911;
    EXPECT_DOUBLE_EQ(ConvertLxToFcd(&v), 1);
    EXPECT_DOUBLE_EQ(ConvertFcdToLx(&v), 10.763911);
    v = 1000;
    // 1000 / 10.763911 = 92.903.
    EXPECT_NEAR(ConvertLxToFcd(&v), 92.903, 5e-4);  // 1000 lx in fc
}

}  // namespace
