// The gamma fit on hand-worked cases and on synthetic displays, the target
// curve and the chromaticity differences.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/Calculation.h"
#include "gamma/FormGamma.h"

namespace {

using Chroma::FormGamma;
using MX_SDK::ColorMeasureData;

ColorMeasureData Record(int tone, double X, double Y, double Z, double x = 0.3, double y = 0.3)
{
    ColorMeasureData r;
    r.mTone = tone;
    r.setX(X);
    r.setY(Y);
    r.setZ(Z);
    r.setsX(x);
    r.setsY(y);
    return r;
}

TEST(GammaFit, AHandWorkedCase)
{
    const std::vector<ColorMeasureData> list = {Record(0, 10, 0, 0), Record(85, 20, 0, 0), Record(170, 50, 0, 0),
                                                Record(255, 110, 0, 0)};
    double gamma = 0;
    // Less the black of 10 the values are 0, 10, 40 and 100, so the middle levels give 0.1 at 1/3
    // and 0.4 at 2/3. Taken alone they mean gammas of 2.096 and 2.260. The expected 2.208285
    // agrees with a log-log fit through full scale that weights each level by its squared value.
    FormGamma::Calc_GammaValue(list, MX_SDK::ICIr_Red, gamma);
    EXPECT_NEAR(gamma, 2.208285, 5e-7);
    EXPECT_EQ(wxString::Format("%.2F", gamma), "2.21");
}

TEST(GammaFit, ASyntheticDisplayGivesItsGamma)
{
    const std::vector<int> levels = Chroma::Calculation::ResulStep(16);
    ASSERT_EQ(levels.size(), 17u);
    for (double black : {0.0, 0.3, 2.0}) {
        for (double k : {1.0, 250.0}) {
            std::vector<ColorMeasureData> list;
            for (int level : levels)
                list.push_back(Record(level, 0, black + k * std::pow(level / 255.0, 2.2), 0));
            double gamma = 0;
            FormGamma::Calc_GammaValue(list, MX_SDK::ICIr_Green, gamma);
            EXPECT_NEAR(gamma, 2.2, 0.005) << "black " << black << ", k " << k;
            EXPECT_EQ(wxString::Format("%.2F", gamma), "2.20");
            // Tried on one display after its normal fit; the result moves by about 0.006, more
            // than the 0.005 allowed above.
            if (black == 0.3 && k == 250.0) {
                // One invalid level counts as 0.
                list[8].setY(std::numeric_limits<double>::infinity());
                ASSERT_EQ(list[8].mTone, 127);
                FormGamma::Calc_GammaValue(list, MX_SDK::ICIr_Green, gamma);
                EXPECT_NEAR(gamma, 2.19398, 5e-6);
            }
        }
    }
}

TEST(GammaFit, TwoPointsGiveNoValue)
{
    const std::vector<ColorMeasureData> list = {Record(0, 0, 0, 1), Record(255, 0, 0, 100)};
    double gamma = 0;
    // Black and full scale alone fix no slope, so NaN must overwrite the 0 set before.
    FormGamma::Calc_GammaValue(list, MX_SDK::ICIr_Blue, gamma);
    EXPECT_TRUE(std::isnan(gamma));
    EXPECT_EQ(wxString::Format("%.2F", gamma), "NAN");
}

TEST(GammaFit, TheTargetCurve)
{
    // The old content must be replaced, not appended to.
    std::vector<double> curve = {9, 9};
    FormGamma::Calc_GammaCurve(2.2, 256, curve);
    ASSERT_EQ(curve.size(), 256u);
    EXPECT_DOUBLE_EQ(curve[0], 0.0);
    EXPECT_DOUBLE_EQ(curve[255], 1.0);
    EXPECT_NEAR(curve[128], 0.2195197, 5e-7);
    FormGamma::Calc_GammaCurve(2.2, 16, curve);
    EXPECT_EQ(curve.size(), 17u);
    EXPECT_NEAR(curve[1], std::pow(15 / 255.0, 2.2), 1e-12);
}

TEST(GammaFit, DifferencesAgainstTheLastLevel)
{
    std::vector<ColorMeasureData> steady;
    for (int level : {0, 127, 255})
        steady.push_back(Record(level, 1, 1, 1, 0.64, 0.33));
    MX_SDK::DifferenceData d;
    FormGamma::Calc_Difference(steady, d);
    ASSERT_EQ(d.diffX.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(d.diffX[i], 0, 1e-15);
        EXPECT_NEAR(d.diffY[i], 0, 1e-15);
        EXPECT_NEAR(d.diffZ[i], 0, 1e-15);
    }
    EXPECT_EQ(d.maxAbsDifference, 0.0);

    std::vector<ColorMeasureData> list = {Record(0, 1, 1, 1, std::numeric_limits<double>::infinity(), 0.30),
                                          Record(255, 1, 1, 1, 0.31, 0.32)};
    // z is 1 - x - y, here 0.70 against 0.37 at the last level, so z gives the largest difference,
    // 0.33. Reusing d also shows that the earlier results are dropped.
    FormGamma::Calc_Difference(list, d);
    EXPECT_NEAR(d.diffX[0], -0.31, 1e-12) << "an invalid x counts as 0";
    EXPECT_NEAR(d.diffY[0], -0.02, 1e-12);
    EXPECT_NEAR(d.diffZ[0], 0.33, 1e-12);
    EXPECT_NEAR(d.maxAbsDifference, 0.33, 1e-12);
}

}  // namespace
