// Correlated colour temperature by the isotemperature lines of the TC2
// table: published values, and the same points through libMXSDK2Calc.
#include <cmath>

#include <gtest/gtest.h>

#include "core/ColorConvert.h"

#ifdef CORE3_WITH_SDK_COLOUR
#include "ColorCalc.h"
#endif

using Chroma::ColorConvert;

namespace {

bool FromxyY(double x, double y, double Y, double& T, double& duv)
{
    return ColorConvert::CalcColor(x * Y / y, Y, (1 - x - y) * Y / y, T, duv);
}

struct Published {
    const char* name;
    double x, y;
    double T, duv;
};

// CIE 015:2018 chromaticities with their published CCT and duv. The table's
// rows hold the reference values of the instrument's table, which fix the
// locus to about 2e-5 in u, v: agreement is expected within 0.1 MK^-1
// (5 K at 7500 K).
const Published kIlluminants[] = {
    {"A", 0.44757, 0.40745, 2856, 0.0000},
    {"D50", 0.34567, 0.35850, 5003, 0.0033},
    {"D65", 0.31271, 0.32902, 6504, 0.0032},
    {"D75", 0.29902, 0.31485, 7504, 0.0030},
};

TEST(ColorConvertTest, PublishedIlluminants)
{
    for (const Published& p : kIlluminants) {
        double T = 0, duv = 0;
        ASSERT_TRUE(FromxyY(p.x, p.y, 100, T, duv)) << p.name;
        EXPECT_NEAR(1e6 / T, 1e6 / p.T, 0.1) << p.name << " " << T << " K";
        EXPECT_NEAR(duv, p.duv, 2e-4) << p.name;
    }
}

TEST(ColorConvertTest, SignOfDuvAboveAndBelowTheLocus)
{
    double T = 0, duv = 0;
    // u, v of the 5000 K Planckian point (CIE 1960), moved along v.
    ASSERT_TRUE(ColorConvert::CalcCCT(0.211423, 0.323126, T, duv));
    EXPECT_NEAR(T, 5000, 1);
    EXPECT_NEAR(duv, 0, 1e-6);
    ASSERT_TRUE(ColorConvert::CalcCCT(0.211423, 0.323126 + 0.005, T, duv));
    EXPECT_GT(duv, 0.003);
    ASSERT_TRUE(ColorConvert::CalcCCT(0.211423, 0.323126 - 0.005, T, duv));
    EXPECT_LT(duv, -0.003);
}

TEST(ColorConvertTest, OutsideTheMethodsRange)
{
    double T = 1, duv = 1;
    EXPECT_FALSE(ColorConvert::CalcCCT(0.2, 0.41, T, duv));
    EXPECT_EQ(T, 0);
    EXPECT_EQ(duv, 0);
    EXPECT_FALSE(ColorConvert::CalcCCT(0.069, 0.3, T, duv));
    EXPECT_FALSE(ColorConvert::CalcCCT(0.61, 0.3, T, duv));
    EXPECT_FALSE(ColorConvert::CalcCCT(0.2, 0.19, T, duv));
    EXPECT_FALSE(ColorConvert::CalcColor(0, 0, 0, T, duv));
    EXPECT_EQ(T, 0);

    // Far from the locus (|duv| > 0.02): no temperature.
    EXPECT_FALSE(ColorConvert::CalcCCT(0.211423, 0.323126 + 0.03, T, duv));
    // Between the first two rows: hotter than 100000 K.
    EXPECT_FALSE(ColorConvert::CalcCCT(0.180342, 0.264763, T, duv));
    // Redder than the table's last row.
    EXPECT_FALSE(ColorConvert::CalcCCT(0.36, 0.36, T, duv));
    EXPECT_EQ(T, 0);
}

#ifdef CORE3_WITH_SDK_COLOUR
TEST(ColorConvertTest, AgreesWithTheCalculationLibrary)
{
    for (double T : {1700.0, 2000.0, 2856.0, 3500.0, 4500.0, 5500.0, 6504.0, 8000.0, 12000.0, 20000.0, 40000.0}) {
        for (double duv : {-0.015, -0.005, 0.0, 0.003, 0.012}) {
            const double TcpDuv[2] = {T, duv};
            double xy[2];
            ASSERT_EQ(ConvertTduvToxy(TcpDuv, xy, kObserver2), 1) << T << " " << duv;
            const double Yxy[3] = {100, xy[0], xy[1]};
            double sdk[3];
            ASSERT_EQ(calculate_TduvJIS(kObserver2, Yxy, sdk), 1) << T << " " << duv;
            double mineT = 0, mineDuv = 0;
            ASSERT_TRUE(FromxyY(xy[0], xy[1], 100, mineT, mineDuv)) << T << " " << duv;
            // Both work in 10 MK^-1 rows: compare in reciprocal temperature.
            EXPECT_NEAR(1e6 / mineT, 1e6 / sdk[0], 0.02) << T << " " << duv;
            EXPECT_NEAR(mineDuv, sdk[1], 2e-5) << T << " " << duv;
        }
    }
}
#endif

}  // namespace
