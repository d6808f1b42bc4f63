// Coefficient store, curve resampling and the contrast / JEITA factors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Coefficient.h"

namespace {

// Checks how weighting curves are resampled and looked up, mostly against values that can be
// worked out by hand. The two interpolators come first, on small polynomials, and then
// StretchWeight, which spreads a coarse curve over a grid of 0.01 Hz steps. The Store tests
// install such curves through a Coefficient object and read them back on that grid. The last tests
// call the static factor functions, which need no object. The cubic here is the reference for the
// inner intervals of the first test.
double cubic(double x) { return 2 - 3 * x + 0.5 * x * x - 0.25 * x * x * x; }

TEST(InterpolateLagrange, ReproducesCubicsAndQuadraticsAtTheEnds)
{
    // Uneven grid: a cubic is reproduced exactly inside, a quadratic at the
    // ends (quadratic pieces there).
    const std::vector<double> gx = {0, 0.7, 1.5, 2.0, 3.1, 4.0, 5.5};
    std::vector<double> gc, gq;
    // The comma joins both calls into one statement, so each pass adds to both curves although the
    // loop has no braces.
    for (double x : gx)
        gc.push_back(cubic(x)), gq.push_back(1 + x - 0.3 * x * x);
    // These targets lie between gx[1] = 0.7 and gx[5] = 4.0, where each interval has a further
    // grid point on both sides for the cubic. 4.0 - 1e-9 probes the very end of that region.
    const std::vector<double> inner = {0.8, 1.0, 1.5, 2.7, 3.99, 4.0 - 1e-9};
    std::vector<double> y(inner.size());
    ASSERT_EQ(interpolate_laglange(inner.data(), y.data(), 6, gx.data(), gc.data(), 7), 1);
    for (size_t j = 0; j < inner.size(); ++j)
        EXPECT_NEAR(y[j], cubic(inner[j]), 1e-12) << inner[j];
    // -1.0 and 6.0 lie outside the grid, so the end pieces must extrapolate too. A quadratic
    // through three points of gq is exact there as well.
    const std::vector<double> ends = {-1.0, 0.0, 0.5, 0.7, 4.0, 5.0, 6.0};
    y.resize(ends.size());
    ASSERT_EQ(interpolate_laglange(ends.data(), y.data(), 7, gx.data(), gq.data(), 7), 1);
    for (size_t j = 0; j < ends.size(); ++j)
        EXPECT_NEAR(y[j], 1 + ends[j] - 0.3 * ends[j] * ends[j], 1e-12);
}

TEST(InterpolateLagrange, SmallGridsAndEmptyTargets)
{
    const double gx[4] = {0, 1, 2, 3}, gy[4] = {1, 2, 5, 10};  // 1 + x^2
    double y[2];
    const double below[2] = {0.5, 1.0}, above[2] = {0.5, 1.5};
    // n = 3: fine up to gx[1], 0 as soon as one target lies above.
    EXPECT_EQ(interpolate_laglange(below, y, 2, gx, gy, 3), 1);
    EXPECT_DOUBLE_EQ(y[0], 1.25);
    // below ends exactly on gx[1] = 1 and passes, while 1.5 in above makes the whole call return
    // 0, although 0.5 alone could be interpolated.
    EXPECT_EQ(interpolate_laglange(above, y, 2, gx, gy, 3), 0);
    // n = 4 interpolates everything.
    EXPECT_EQ(interpolate_laglange(above, y, 2, gx, gy, 4), 1);
    EXPECT_DOUBLE_EQ(y[1], 3.25);
    // Two points are too few for this method, but with no targets there is nothing to compute and
    // the same grid gives 1.
    EXPECT_EQ(interpolate_laglange(below, y, 2, gx, gy, 2), 0);
    EXPECT_EQ(interpolate_laglange(below, y, 0, gx, gy, 2), 1);
    // A grid that repeats a point leaves no interval.
    const double dup[7] = {0, 1, 2, 2, 2, 3, 4}, dupY[7] = {0, 1, 2, 2, 2, 3, 4};
    // 2.0 stands at indexes 2, 3 and 4 of the grid, so the target falls on intervals of zero
    // width, where the Lagrange weights would divide by zero.
    const double t[1] = {2.0};
    EXPECT_EQ(interpolate_laglange(t, y, 1, dup, dupY, 7), 0);
}

TEST(InterpolateLinear, TwoPointsAndTwoSegments)
{
    const double gx[3] = {0, 1, 3}, gy[3] = {2, 4, 0};
    const double x[4] = {-1, 0.5, 2, 4};
    double y[4];
    ASSERT_EQ(interpolate_linear(x, y, 4, gx, gy, 2), 1);
    // Targets outside the grid continue the nearest segment. The line through (0, 2) and (1, 4)
    // has slope 2, giving 0 at -1 and 10 at 4.
    EXPECT_DOUBLE_EQ(y[0], 0);
    EXPECT_DOUBLE_EQ(y[3], 10);
    ASSERT_EQ(interpolate_linear(x, y, 4, gx, gy, 3), 1);
    EXPECT_DOUBLE_EQ(y[1], 3);
    EXPECT_DOUBLE_EQ(y[2], 2);
    // Beyond x = 3 the second segment with slope -2 goes on: 4 - 2 * (4 - 1) = -2. The result is
    // not clamped to the last value.
    EXPECT_DOUBLE_EQ(y[3], -2);
    // The arrays hold three entries, so a count of 4 must be refused before a fourth is read.
    EXPECT_EQ(interpolate_linear(x, y, 4, gx, gy, 4), 0);
}

TEST(StretchWeight, FillsTheGridAroundTheCurve)
{
    // 65 points at 1 Hz steps from 1 Hz to 65 Hz.
    std::vector<double> src;
    for (unsigned k = 0; k < 65; ++k)
        src.push_back(0.9 - 0.01 * k);
    // -5.0 cannot come from the curve, so an entry left unwritten shows up in the checks below.
    std::vector<double> dst(kWeightGridPoints, -5.0);
    ASSERT_EQ(StretchWeight(dst.data(), kWeightGridPoints, src.data(), 100, 6500, 100, 0), 1);
    EXPECT_EQ(dst[0], 1.0);
    // Below the start the first value is held: indexes 1 to 99, which are 0.01 Hz to 0.99 Hz,
    // repeat 0.9. Index 0 is DC and is set apart from the curve.
    for (unsigned i = 1; i < 100; ++i)
        ASSERT_EQ(dst[i], 0.9) << i;
    EXPECT_NEAR(dst[150], 0.895, 1e-12);  // a straight line stays straight
    EXPECT_NEAR(dst[6500], 0.26, 1e-12);
    // Above the end the curve is not held but drops to 0 at once, from 0.26 at index 6500.
    for (unsigned i = 6501; i < kWeightGridPoints; ++i)
        ASSERT_EQ(dst[i], 0.0) << i;
    // The last argument chooses the DC entry: 0 stores 1.0 and 1 stores 0.0, the value a sine
    // needs for no phase shift at DC.
    ASSERT_EQ(StretchWeight(dst.data(), kWeightGridPoints, src.data(), 100, 6500, 100, 1), 1);
    EXPECT_EQ(dst[0], 0.0);
}

TEST(StretchWeight, FewPointsAreLinearAndBadArgumentsRejected)
{
    const double two[2] = {1.0, 0.0}, three[3] = {0.0, 1.0, 0.0};
    std::vector<double> dst(400, -1.0);
    ASSERT_EQ(StretchWeight(dst.data(), 400, two, 0, 100, 100, 0), 1);
    EXPECT_DOUBLE_EQ(dst[25], 0.75);
    ASSERT_EQ(StretchWeight(dst.data(), 400, three, 0, 200, 100, 0), 1);
    // A parabola through 0, 1, 0 would give 0.75 here, so 0.5 shows that three points are joined
    // by straight segments.
    EXPECT_DOUBLE_EQ(dst[50], 0.5);
    EXPECT_DOUBLE_EQ(dst[150], 0.5);
    EXPECT_EQ(dst[300], 0.0);
    EXPECT_EQ(StretchWeight(nullptr, 400, two, 0, 100, 100, 0), 0);
    EXPECT_EQ(StretchWeight(dst.data(), 400, nullptr, 0, 100, 100, 0), 0);
    EXPECT_EQ(StretchWeight(dst.data(), 0, two, 0, 100, 100, 0), 0);
    EXPECT_EQ(StretchWeight(dst.data(), 400, two, 0, 100, 0, 0), 0);
    // One point cannot be interpolated; dst stays as it was.
    const std::vector<double> before = dst;
    // Start equal to end describes a single point. The result is -1, distinct from the 0 for bad
    // arguments, and dst must not be partly written.
    EXPECT_EQ(StretchWeight(dst.data(), 400, two, 50, 50, 10, 0), -1);
    EXPECT_EQ(dst, before);
}

// GoogleTest builds a new fixture for each test, so every test starts with a store that holds no
// curve.
class Store : public ::testing::Test {
protected:
    std::unique_ptr<Coefficient> store{new Coefficient()};
    std::vector<double> flat(size_t n, double v) { return std::vector<double>(n, v); }
};

TEST_F(Store, InstallsACurveAndRecordsItsRange)
{
    EXPECT_EQ(store->Coefficient_GetUserWeight(), nullptr);
    const auto g = flat(65, 0.5), s = flat(65, 0.0), c = flat(65, 1.0);
    ASSERT_EQ(store->Coefficient_SetUserWeight(g.data(), s.data(), c.data(), 100, 6500, 100), 1);
    const tagUserWeight* w = store->Coefficient_GetUserWeight();
    ASSERT_NE(w, nullptr);
    // The count is in grid steps including both ends, 6500 - 100 + 1, and not the 65 points passed
    // in.
    EXPECT_EQ(w->count, 6401);
    EXPECT_EQ(w->start, 100u);
    EXPECT_EQ(w->end, 6500u);
    EXPECT_EQ(w->step, 100u);
    EXPECT_EQ(w->gain[0], 1.0);
    EXPECT_EQ(w->gain[42], 0.5);
    EXPECT_NEAR(w->gain[3333], 0.5, 1e-12);
    EXPECT_EQ(w->gain[6501], 0.0);
    EXPECT_EQ(w->sin[0], 0.0);
    EXPECT_EQ(w->cos[0], 1.0);
    EXPECT_NEAR(w->cos[2000], 1.0, 1e-12);
}

TEST_F(Store, RejectsBadRangesAndKeepsTheCurve)
{
    const auto g = flat(3, 0.5), s = flat(3, 0.0), c = flat(3, 1.0);
    // The curve with gain 0.5 goes in first. The attempts below offer 0.25, so gain[100] tells
    // whether a refused call has changed anything.
    ASSERT_EQ(store->Coefficient_SetUserWeight(g.data(), s.data(), c.data(), 0, 200, 100), 1);
    const auto g2 = flat(3, 0.25);
    struct Range {
        unsigned start, end, step;
    };
    // In order: end beyond the grid, start equal to end, start above end, zero step, and a step of
    // 201 wider than the span of 200.
    for (Range r :
         {Range{0, 200001, 100000}, Range{100, 100, 1}, Range{200, 100, 1}, Range{0, 200, 0}, Range{0, 200, 201}}) {
        EXPECT_EQ(store->Coefficient_SetUserWeight(g2.data(), s.data(), c.data(), r.start, r.end, r.step), 0)
            << r.start << " " << r.end << " " << r.step;
    }
    EXPECT_EQ(store->Coefficient_SetUserWeight(g2.data(), nullptr, c.data(), 0, 200, 100), 0);
    EXPECT_EQ(store->Coefficient_GetUserWeight()->gain[100], 0.5);
    EXPECT_EQ(store->Coefficient_GetUserWeight()->end, 200u);
    // The top of the grid is accepted.
    EXPECT_EQ(store->Coefficient_SetUserWeight(g2.data(), s.data(), c.data(), 0, 200000, 100000), 1);
}

TEST(CoefficientFactors, PhaseToSinCos)
{
    const double deg[3] = {0, 90, -30};
    double s[3], c[3];
    ASSERT_EQ(Coefficient::Coefficient_ConvPhaseToSinCos(s, c, 3, deg), 1);
    EXPECT_NEAR(s[1], 1.0, 1e-15);
    // 90 degrees has no exact value in radians, so the cosine comes out as a tiny number and not
    // exactly 0.
    EXPECT_NEAR(c[1], 0.0, 1e-15);
    EXPECT_NEAR(s[2], -0.5, 1e-15);
    EXPECT_EQ(Coefficient::Coefficient_ConvPhaseToSinCos(s, c, 0, deg), 0);
    EXPECT_EQ(Coefficient::Coefficient_ConvPhaseToSinCos(nullptr, c, 3, deg), 0);
}

TEST(CoefficientFactors, ContrastFactorReadsTheBlocksAtHalfTheFrequency)
{
    // Frequency hz reads position hz / 2 of the block.
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_Contrast(100, 0), 0.964716799f);
    // 130 Hz reads position 65 of the second table. This is the highest position the contrast
    // function can reach, because it takes no frequency above 130 Hz.
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_Contrast(130, 1), 0.706828455f);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_Contrast(4, 0), 0.999998728f);
    // Between whole positions: cubic through the neighbours; an odd count of
    // 0.01 Hz the mean of the two neighbours.
    const float mid = Coefficient::Coefficient_CalcWeightingFactor_Contrast(101, 0);
    EXPECT_LT(mid, 0.964716799f);
    EXPECT_GT(mid, Coefficient::Coefficient_CalcWeightingFactor_Contrast(102, 0));
    // Half of 100.01 is 50.005, midway between the 0.01 steps 50.00 and 50.01.
    const float odd = Coefficient::Coefficient_CalcWeightingFactor_Contrast(100.01, 0);
    EXPECT_FLOAT_EQ(odd, (Coefficient::_calc_circuit_correction_factor(50.0, 0) +
                          Coefficient::_calc_circuit_correction_factor(50.01, 0)) /
                             2);
    // Outside 0.25 .. 130 Hz, or another table: 0.
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_Contrast(0.24, 0), 0.0f);
    EXPECT_NE(Coefficient::Coefficient_CalcWeightingFactor_Contrast(0.25, 0), 0.0f);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_Contrast(130.01, 0), 0.0f);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_Contrast(50, 2), 0.0f);
    EXPECT_EQ(Coefficient::_calc_circuit_correction_factor(-0.5, 0), 0.0f);
    EXPECT_EQ(Coefficient::_calc_circuit_correction_factor(131, 0), 0.0f);
    // Near both ends the cubic uses the first / last four positions.
    EXPECT_NEAR(Coefficient::_calc_circuit_correction_factor(0.5, 0), 1.0, 1e-5);
    // The direct call takes positions beyond 65, so it can test the last interval of the table,
    // which the contrast function never reads.
    EXPECT_NEAR(Coefficient::_calc_circuit_correction_factor(129.5, 1), 0.0319, 0.001);
}

TEST(CoefficientFactors, JeitaFactors)
{
    double f[100];
    // Index k * step into the VESA table, divided by 100000.
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_JEITA(f, 100, 2500), 1u);
    EXPECT_EQ(f[0], 1.0);
    EXPECT_NEAR(f[1], 0.891250938133745 / 100000, 1e-12);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_JEITA(f, 3, 1.0), 3u);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_JEITA(f, 100, 10), 7u);  // 7 * 10 >= 65
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_JEITA(nullptr, 3, 1.0), 0u);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_JEITA(f, 0, 1.0), 0u);
    EXPECT_EQ(Coefficient::Coefficient_CalcWeightingFactor_JEITA(f, 3, 0.0), 0u);
}

}  // namespace
