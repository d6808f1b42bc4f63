// CIELAB as ISO/CIE 11664-4:2019 (CIE 015) defines it, computed here with
// its exact constants; the calculation uses the rounded ones, which differ
// by at most 4e-5 in L* and 2e-4 in a*, b* over 0 <= Y/Yn <= 1.2.
#include <cmath>

#include <gtest/gtest.h>

#include "colourvolume/ColorVolumeCalculation.h"

namespace {

using ColorVolume::ColorVolumeCalculation;
using ColorVolume::LabValue;

double ExactF(double t)
{
    const double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

LabValue ExactLab(double X, double Y, double Z, double Xn, double Yn, double Zn)
{
    const double fx = ExactF(X / Xn), fy = ExactF(Y / Yn), fz = ExactF(Z / Zn);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// D65 (CIE 015, 2 degrees), as the colour-volume window's white point
// gives it.
constexpr double kXn = 95.047, kYn = 100.0, kZn = 108.883;

TEST(CalcLabTest, AgreesWithTheExactFormulaUpTo120PercentOfTheWhite)
{
    for (int i = 0; i <= 60; ++i) {
        for (int j = 0; j <= 60; ++j) {
            for (int k = 0; k <= 60; ++k) {
                const double X = kXn * 0.02 * i, Y = kYn * 0.02 * j, Z = kZn * 0.02 * k;
                const LabValue got = ColorVolumeCalculation::CalcLab(X, Y, Z, kXn, kYn, kZn);
                const LabValue want = ExactLab(X, Y, Z, kXn, kYn, kZn);
                ASSERT_NEAR(got.L, want.L, 0.001) << X << " " << Y << " " << Z;
                ASSERT_NEAR(got.a, want.a, 0.001) << X << " " << Y << " " << Z;
                ASSERT_NEAR(got.b, want.b, 0.001) << X << " " << Y << " " << Z;
            }
        }
    }
}

TEST(CalcLabTest, PublishedValuesAndTheNegativeWhite)
{
    // Y/Yn = 0.5: L* = 116 * 0.5^(1/3) - 16.
    const LabValue half = ColorVolumeCalculation::CalcLab(50, 50, 50, 100, 100, 100);
    EXPECT_NEAR(half.L, 76.0693, 1e-4);
    EXPECT_NEAR(half.a, 0, 1e-12);
    EXPECT_NEAR(half.b, 0, 1e-12);
    // L* 50 is Y/Yn = 0.184187 (CIE 015 worked value).
    EXPECT_NEAR(ColorVolumeCalculation::CalcLab(0, 18.4187, 0, kXn, kYn, kZn).L, 50.0, 1e-3);

    const double whites[][3] = {{-1, 100, 100}, {100, -1, 100}, {100, 100, -1}};
    for (const auto& w : whites) {
        const LabValue v = ColorVolumeCalculation::CalcLab(50, 50, 50, w[0], w[1], w[2]);
        EXPECT_EQ(v.L, -999) << w[0] << " " << w[1] << " " << w[2];
        EXPECT_EQ(v.a, -999);
        EXPECT_EQ(v.b, -999);
    }
}

TEST(CalcLabTest, BranchesSwitchAtTheRoundedConstants)
{
    // At t = 0.008856 the linear branch: 116 * 7.787 * t (the cube root
    // would give 3.8e-5 more).
    const double t = 0.008856;
    const LabValue at = ColorVolumeCalculation::CalcLab(t, t, t, 1, 1, 1);
    EXPECT_NEAR(at.L, 116 * 7.787 * t, 1e-12);
    EXPECT_GT(std::fabs(at.L - (116 * std::cbrt(t) - 16)), 1e-5);

    // The inverse at f = 0.2068927 takes its linear branch too:
    // (f - 16/116)/7.787 (the cube would give 4.2e-8 less).
    const double f = 0.2068927;
    double X = 0, Y = 0, Z = 0;
    ColorVolumeCalculation::CalcXYZ(116 * f - 16, 0, 0, 1, 1, 1, &X, &Y, &Z);
    ASSERT_EQ((116 * f - 16 + 16) / 116, f);
    EXPECT_NEAR(Y, (f - 16.0 / 116) / 7.787, 1e-15);
    EXPECT_GT(std::fabs(Y - f * f * f), 1e-8);
}

TEST(CalcXYZTest, InvertsCalcLab)
{
    for (int i = 0; i <= 24; ++i) {
        for (int j = 0; j <= 24; ++j) {
            for (int k = 0; k <= 24; ++k) {
                const double X = kXn * 0.05 * i, Y = kYn * 0.05 * j, Z = kZn * 0.05 * k;
                const LabValue lab = ColorVolumeCalculation::CalcLab(X, Y, Z, kXn, kYn, kZn);
                double x = 0, y = 0, z = 0;
                ColorVolumeCalculation::CalcXYZ(lab.L, lab.a, lab.b, kXn, kYn, kZn, &x, &y, &z);
                ASSERT_NEAR(x, X, 1e-9) << X << " " << Y << " " << Z;
                ASSERT_NEAR(y, Y, 1e-9) << X << " " << Y << " " << Z;
                ASSERT_NEAR(z, Z, 1e-9) << X << " " << Y << " " << Z;
            }
        }
    }
}

}  // namespace
