// Least squares, Gauss-Jordan, Lagrange, mean, spreads and grey levels.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/Calculation.h"
#include "core/RectangularVectors.h"

using Chroma::Calculation;

namespace {

// Both ends are included, so Range(0, 8) gives nine nodes.
std::vector<double> Range(int first, int last)
{
    std::vector<double> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

TEST(LeastSquares, QuadraticNodesSampledAtTwoPointsPerInterval)
{
    const std::vector<double> x = Range(0, 8);
    std::vector<double> y;
    for (double v : x)
        y.push_back(v * v);
    // The 42s show that old contents are replaced and not appended to.
    std::vector<double> outX{42}, outY{42};
    ASSERT_TRUE(Calculation::Least(2, 4, x, y, outX, outY));
    // M = 16 exceeds the last node 8: 8 points, h = (1 - 0 + 1) / 2 = 1.
    ASSERT_EQ(outX.size(), 8u);
    ASSERT_EQ(outY.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(outX[i], i);
        EXPECT_NEAR(outY[i], i * i, 1e-8);
    }
}

TEST(LeastSquares, OnePointPerIntervalStepsByTwo)
{
    const std::vector<double> x = Range(0, 8);
    std::vector<double> y;
    for (double v : x)
        y.push_back(v * v);
    std::vector<double> outX, outY;
    // The step is (1 - 0 + 1) / 1 = 2, so the eight points run to x = 14, past the last node at 8;
    // the points from 10 on are extrapolated, and the tolerance is wider than above.
    ASSERT_TRUE(Calculation::Least(1, 4, x, y, outX, outY));
    ASSERT_EQ(outX.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(outX[i], 2.0 * i);
        EXPECT_NEAR(outY[i], 4.0 * i * i, 1e-6);
    }
}

TEST(LeastSquares, GammaLevelsGiveOneSamplePerGreyLevel)
{
    // The 17 levels of a 16-step gamma run; a quartic through them is
    // recovered, and a = 16 samples every grey level 0..254.
    std::vector<double> x, y;
    for (int level : Calculation::ResulStep(16)) {
        const double t = level / 255.0;
        x.push_back(level);
        y.push_back(100 * (0.1 * t + 0.4 * t * t + 0.2 * t * t * t + 0.3 * t * t * t * t));
    }
    std::vector<double> outX, outY;
    // 17 nodes at 16 per interval give 16 x 16 = 256, above the last node 255, so 255 points come
    // out; the first two nodes are 0 and 15, and the step is (15 - 0 + 1) / 16 = 1.
    ASSERT_TRUE(Calculation::Least(16, 4, x, y, outX, outY));
    ASSERT_EQ(outX.size(), 255u);
    for (int i = 0; i < 255; ++i) {
        const double t = i / 255.0;
        EXPECT_DOUBLE_EQ(outX[i], i);
        EXPECT_NEAR(outY[i], 100 * (0.1 * t + 0.4 * t * t + 0.2 * t * t * t + 0.3 * t * t * t * t), 1e-6) << i;
    }
}

TEST(LeastSquares, EqualNodesMakeASingularSystem)
{
    // Five equal x values can't fix the five coefficients of a quartic, so the fit has no unique
    // solution.
    const std::vector<double> x(5, 1.0), y = {1, 2, 3, 4, 5};
    std::vector<double> outX, outY;
    EXPECT_FALSE(Calculation::Least(2, 4, x, y, outX, outY));
    // M = 8 exceeds the last node 1: one output point, left at zero.
    EXPECT_EQ(outX, std::vector<double>(1, 0.0));
    EXPECT_EQ(outY, std::vector<double>(1, 0.0));

    std::vector<double> coeffs = {7, 7, 7, 7, 7};
    EXPECT_FALSE(Calculation::LeastSub(4, 5, x, y, coeffs));
    EXPECT_EQ(coeffs, std::vector<double>(5, 7.0));  // left as it was
}

TEST(LeastSquares, UnusableArgumentsFailWithoutOutput)
{
    std::vector<double> outX{1}, outY{1};
    // Each call breaks one rule: a single node, no samples per interval, then degree 0. The
    // outputs start with a value, so the first check shows that failure empties them.
    EXPECT_FALSE(Calculation::Least(1, 4, {1}, {1}, outX, outY));
    EXPECT_TRUE(outX.empty() && outY.empty());
    EXPECT_FALSE(Calculation::Least(0, 4, {0, 1, 2}, {0, 1, 2}, outX, outY));
    EXPECT_FALSE(Calculation::Least(1, 0, {0, 1, 2}, {0, 1, 2}, outX, outY));
    std::vector<double> coeffs;
    EXPECT_FALSE(Calculation::LeastSub(2, 5, {0, 1, 2}, {0, 1, 2}, coeffs));  // fewer nodes than n
}

TEST(LeastSquares, LinearFitCoefficientsHighestPowerFirst)
{
    std::vector<double> coeffs;
    // The points lie on y = 2x + 1, so the result is {2, 1}: slope first, constant last.
    ASSERT_TRUE(Calculation::LeastSub(1, 4, {0, 1, 2, 3}, {1, 3, 5, 7}, coeffs));
    ASSERT_EQ(coeffs.size(), 2u);
    EXPECT_NEAR(coeffs[0], 2, 1e-12);
    EXPECT_NEAR(coeffs[1], 1, 1e-12);
}

TEST(GaussJordan, SolvesWithPartialPivotingAndSeveralRightHandSides)
{
    // 2x + y = 5, x + 3y = 10 (and = 3, = 4) in the order that needs a swap.
    Calculation::Matrix A = {{1, 3, 10, 4}, {2, 1, 5, 3}};
    // In column 0 the 2 of the second row is the larger pivot, so the rows swap. Both right-hand
    // sides are solved in one call: x = 1, y = 3 for the first, x = 1, y = 1 for the second.
    ASSERT_EQ(Calculation::Gauss(A, 2, 2, 1e-12), 0);
    EXPECT_NEAR(A[0][2], 1, 1e-12);
    EXPECT_NEAR(A[1][2], 3, 1e-12);
    EXPECT_NEAR(A[0][3], 1, 1e-12);
    EXPECT_NEAR(A[1][3], 1, 1e-12);
    // Only the solution columns are meaningful: the pivot stays unscaled.
    EXPECT_EQ(A[0][0], 2);
}

TEST(GaussJordan, PivotThresholdIsInclusive)
{
    const double eps = 1e-20;
    Calculation::Matrix atEps = {{eps, 3 * eps}};
    EXPECT_EQ(Calculation::Gauss(atEps, 1, 1, eps), 0);
    EXPECT_NEAR(atEps[0][1], 3, 1e-12);

    const Calculation::Matrix below = {{std::nextafter(eps, 0.0), 1.0}};
    Calculation::Matrix A = below;
    EXPECT_EQ(Calculation::Gauss(A, 1, 1, eps), 1);
    EXPECT_EQ(A, below);  // unchanged

    // A singular system found after a first elimination leaves A untouched too.
    const Calculation::Matrix singular = {{1, 2, 3}, {2, 4, 6}};
    A = singular;
    // With 2 as the first pivot, the other row becomes 1 - 2/2 = 0 and 2 - 4/2 = 0, so the
    // singularity shows only in the second column.
    EXPECT_EQ(Calculation::Gauss(A, 2, 1, 1e-12), 1);
    EXPECT_EQ(A, singular);

    Calculation::Matrix none = {{5}};
    EXPECT_EQ(Calculation::Gauss(none, 0, 1, eps), 0);
    EXPECT_EQ(none, Calculation::Matrix{{5}});
    Calculation::Matrix narrow = {{1, 2}};
    EXPECT_EQ(Calculation::Gauss(narrow, 1, 2, eps), 1);  // fewer columns than n + r
}

TEST(LagrangeInterpolation, PiecewiseQuarticReproducesACubic)
{
    const std::vector<double> x = Range(0, 6);
    std::vector<double> y;
    for (double v : x)
        y.push_back(v * v * v - 2 * v);
    std::vector<double> outX, outY;
    // Seven nodes at a = 2 give 14 slots but only 2 x 6 + 1 = 13 points; the last slot keeps its
    // zero.
    Calculation::Lagrange(2, x, y, outX, outY);
    ASSERT_EQ(outX.size(), 14u);     // a x n
    for (int j = 0; j <= 12; ++j) {  // a(n - 1) + 1 meaningful points
        const double t = 0.5 * j;
        EXPECT_NEAR(outX[j], t, 1e-12) << j;
        EXPECT_NEAR(outY[j], t * t * t - 2 * t, 1e-9) << j;
    }
    EXPECT_EQ(outX[13], 0);
    EXPECT_EQ(outY[13], 0);

    std::vector<double> xs, ys;
    // Eight intervals over 0 to 4 make nine points 0.5 apart; index 3 is x = 1.5, where x^2 + 1 is
    // 3.25.
    Calculation::LagrangeSub({0, 1, 2, 3, 4}, {1, 2, 5, 10, 17}, 8, xs, ys);
    ASSERT_EQ(xs.size(), 9u);
    EXPECT_NEAR(xs[3], 1.5, 1e-12);
    EXPECT_NEAR(ys[3], 1.5 * 1.5 + 1, 1e-12);
    EXPECT_NEAR(ys[8], 17, 1e-12);

    Calculation::Lagrange(2, {0, 1, 2, 3}, {0, 1, 2, 3}, outX, outY);  // fewer than 5 nodes
    EXPECT_TRUE(outX.empty());
}

TEST(Statistics, MeanAndSpreads)
{
    EXPECT_EQ(Calculation::Mean({}), 0);
    EXPECT_EQ(Calculation::Mean({1, 2, 3}), 2);
    EXPECT_EQ(Calculation::StdDeviation({}), 0);
    // Divides by n - 1: the squares 1 + 0 + 1 over 2 give 1. A single value makes that 0 / 0,
    // hence the NaN check.
    EXPECT_DOUBLE_EQ(Calculation::StdDeviation({1, 2, 3}), 1);
    EXPECT_TRUE(std::isnan(Calculation::StdDeviation({5})));

    // Preset to -1 so that the first call is seen to write it. Empty input and a mean of zero or
    // below give 0, while a single value still gives NaN.
    double out = -1;
    Calculation::StdDeviationLv({1, 2, 3}, out);
    EXPECT_DOUBLE_EQ(out, 100);
    Calculation::StdDeviationLv({}, out);
    EXPECT_EQ(out, 0);
    Calculation::StdDeviationLv({-1, -2}, out);
    EXPECT_EQ(out, 0);
    Calculation::StdDeviationLv({0, 0}, out);
    EXPECT_EQ(out, 0);
    Calculation::StdDeviationLv({5}, out);
    EXPECT_TRUE(std::isnan(out));
}

TEST(GreyLevels, ListsOfAGammaRun)
{
    std::vector<int> all;
    for (int i = 0; i <= 255; ++i)
        all.push_back(i);
    EXPECT_EQ(Calculation::ResulStep(255), all);
    EXPECT_EQ(Calculation::ResulStep(256), all);
    // The levels follow i x (256 / n) - 1 in integer division, with 0 in front: 256 / 16 = 16
    // gives 15, 31, 47 up to 255. For n = 10 the quotient is cut to 25, so the list ends at 249
    // and doesn't reach 255.
    const std::vector<int> sixteen = Calculation::ResulStep(16);
    ASSERT_EQ(sixteen.size(), 17u);
    EXPECT_EQ(sixteen[0], 0);
    EXPECT_EQ(sixteen[1], 15);
    EXPECT_EQ(sixteen[2], 31);
    EXPECT_EQ(sixteen[3], 47);
    EXPECT_EQ(sixteen[16], 255);
    const std::vector<int> ten = Calculation::ResulStep(10);
    ASSERT_EQ(ten.size(), 11u);
    EXPECT_EQ(ten[1], 24);
    EXPECT_EQ(ten[2], 49);
    EXPECT_EQ(ten[10], 249);
    EXPECT_EQ(Calculation::ResulStep(3), (std::vector<int>{0, 84, 169, 254}));
    EXPECT_EQ(Calculation::ResulStep(1), (std::vector<int>{0, 255}));
    EXPECT_TRUE(Calculation::ResulStep(0).empty());
    EXPECT_TRUE(Calculation::ResulStep(257).empty());
}

TEST(RectangularVectorsTest, ZeroFilledMatrices)
{
    const auto m = Chroma::RectangularVectors::ReturnRectangularDoubleVector(3, 4);
    ASSERT_EQ(m.size(), 3u);
    for (const auto& row : m)
        EXPECT_EQ(row, std::vector<double>(4, 0.0));
    // Zero or negative row counts give an empty matrix; zero columns still give the rows, each
    // empty.
    EXPECT_TRUE(Chroma::RectangularVectors::ReturnRectangularDoubleVector(0, 5).empty());
    EXPECT_TRUE(Chroma::RectangularVectors::ReturnRectangularDoubleVector(-1, 5).empty());
    const auto noColumns = Chroma::RectangularVectors::ReturnRectangularDoubleVector(2, 0);
    ASSERT_EQ(noColumns.size(), 2u);
    EXPECT_TRUE(noColumns[0].empty());
}

}  // namespace
