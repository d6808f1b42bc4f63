// Built-in weighting, circuit and impulse tables against the instrument
// maker's published values and against the models they follow.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "FlickerTables.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tables have 100 entries per hertz, so 20.01 Hz is entry 2001. Rounding matters: a product
// such as 64.99 * 100 may land just below the integer, and a plain cast would then pick the entry
// before.
unsigned grid(double hz) { return static_cast<unsigned>(std::lround(hz * 100)); }

// An expected value at a point of a table. The first member is not always a frequency: the
// contrast test keeps a position in it and the impulse test a time in seconds.
struct Telling {
    double hz;
    double value;
};

// The published values that the tables are made to hold to the last digit.
void expectExact(const double* table, const std::vector<Telling>& points, const char* name)
{
    for (const Telling& t : points)
        EXPECT_EQ(table[grid(t.hz)], t.value) << name << " at " << t.hz << " Hz";
}

// The temporal sensitivity model behind the IEC/ICDM tables.
std::complex<double> icdm(double f)
{
    // Both terms are low-pass stages, the second with a time constant 1.834 times longer. At f = 0
    // both bases are 1, which leaves 1.487 * (1 - 0.882) = 0.175466.
    const std::complex<double> a(1, 2 * kPi * f * 0.00267), b(1, 2 * kPi * f * 0.00267 * 1.834);
    return 1.487 * (std::pow(a, -15) - 0.882 * std::pow(b, -16));
}

TEST(VesaWeighting, AnchorsAndLinearInterpolation)
{
    // Published values; the exact interpolation between the dB anchors
    // agrees with them to 14 significant digits (the published 41 Hz value
    // carries a rounding of its own in the last digit).
    const Telling published[] = {{0, 1.0},
                                 {20.00, 1.0},
                                 {20.01, 0.999782501876267},
                                 {25, 0.891250938133745},
                                 {41, 0.480571221012521},
                                 {60, 0.01},
                                 {64, 0.002},
                                 {64.99, 0.00002}};
    // The tolerance is relative, with a floor of 1e-18 so that the smallest value, 0.00002, is not
    // held to less than the rounding of its own decimals.
    for (const Telling& t : published)
        EXPECT_NEAR(WEIGHT_VESA_STARNDARD[grid(t.hz)], t.value, 1e-14 * t.value + 1e-18) << t.hz << " Hz";
    // The definition itself: 10^(dB/20) at the anchors, linear between. The
    // table was made with another machine's pow, which may differ from this
    // one's in the last bit: 4e-16 is two units in the last place of 1.
    EXPECT_NEAR(WEIGHT_VESA_STARNDARD[grid(50)], std::pow(10.0, -12 / 20.0), 4e-16);
    // 52.5 Hz lies midway between the anchors at 50 Hz (-12 dB) and 55 Hz (-20 dB), so linear
    // interpolation gives the plain average of the two gains: (0.2512 + 0.1) / 2 = 0.1756.
    EXPECT_NEAR(WEIGHT_VESA_STARNDARD[grid(52.5)], (std::pow(10.0, -12 / 20.0) + std::pow(10.0, -1.0)) / 2, 4e-16);
    // The gain is already zero at 65 Hz itself, not only above it.
    for (unsigned i = grid(65); i < kWeightGridPoints; ++i)
        ASSERT_EQ(WEIGHT_VESA_STARNDARD[i], 0.0) << i;
    for (unsigned i = 0; i < kWeightGridPoints; ++i) {
        ASSERT_EQ(SIN_VESA_STARNDARD[i], 0.0);
        // The cosine still holds 1 at 65 Hz, one entry further than the gain. With a sine of 0 and
        // a cosine of 1 the weighting shifts no phase.
        ASSERT_EQ(COS_VESA_STARNDARD[i], i <= grid(65) ? 1.0 : 0.0) << i;
        if (i > 0) {
            // Equal neighbours are allowed, as the curve is flat up to 20 Hz and again from 65 Hz
            // on.
            ASSERT_LE(WEIGHT_VESA_STARNDARD[i], WEIGHT_VESA_STARNDARD[i - 1]) << i;
        }
    }
}

TEST(IecIcdmWeighting, PublishedGainsExactly)
{
    // Entry 0 is 1.0 although the next one is about 0.175: the steady component keeps its full
    // level and does not follow the curve.
    expectExact(WEIGHT_IEC_ICDM_STARNDARD,
                {{0, 1.0},
                 {0.01, 0.17549885655289},
                 {1, 0.37998405094045},
                 {3, 0.968651139359431},
                 {8.8, 1.73012290687807},
                 {20, 0.739736406802417},
                 {50, 0.0273039144670262},
                 {100, 6.48097617652257e-05},
                 {200, 1.02165714047533e-08},
                 {511, 1.35397013973098e-14}},
                "IEC/ICDM gain");
    // 511 Hz is the last entry with a gain; everything after it must be exactly zero.
    for (unsigned i = grid(511) + 1; i < kWeightGridPoints; ++i)
        ASSERT_EQ(WEIGHT_IEC_ICDM_STARNDARD[i], 0.0);
}

TEST(IecIcdmWeighting, FollowsTheModelBetweenPublishedPoints)
{
    // Low-frequency limit xi (1 - zeta), peak near 8.8 Hz, and |H| elsewhere
    // to the model's own precision.
    EXPECT_NEAR(WEIGHT_IEC_ICDM_STARNDARD[1], 0.175466, 1e-4);
    unsigned peak = 1;
    // Starts at entry 1, because entry 0 holds 1.0 where the model gives 0.175.
    for (unsigned i = 1; i <= grid(511); ++i) {
        const double model = std::abs(icdm(i / 100.0));
        // The gain runs from about 1.73 down to 1.4e-14, so only a tolerance relative to the model
        // says anything at the upper end.
        ASSERT_NEAR(WEIGHT_IEC_ICDM_STARNDARD[i], model, 2e-11 * model) << i;
        if (WEIGHT_IEC_ICDM_STARNDARD[i] > WEIGHT_IEC_ICDM_STARNDARD[peak])
            peak = i;
    }
    EXPECT_NEAR(peak / 100.0, 8.8, 0.5);
}

TEST(IecIcdmWeighting, PhaseTablesGiveThePublishedAngles)
{
    // Degrees as atan2 returns them, between -180 and 180. The fall from 40 to -103 degrees and
    // the later jump to 76 are one falling phase that wraps round.
    const Telling degrees[] = {{0, 0},         {0.01, 0.886}, {1, 40.263},   {5, -26.778},   {8.8, -103.297},
                               {10, -126.320}, {20, 76.037},  {50, 120.024}, {100, -168.029}};
    for (const Telling& t : degrees) {
        const unsigned i = grid(t.hz);
        const double angle = std::atan2(SIN_ICDM_STARNDARD[i], COS_ICDM_STARNDARD[i]) * 180 / kPi;
        // The expected angles have three decimals, so the computed one is rounded the same way and
        // then compared exactly.
        EXPECT_EQ(std::round(angle * 1000) / 1000, t.value) << t.hz << " Hz: " << angle;
    }
    for (unsigned i = 0; i < kWeightGridPoints; ++i) {
        const double s = SIN_ICDM_STARNDARD[i], c = COS_ICDM_STARNDARD[i];
        if (i <= grid(511)) {
            // Sine and cosine must come from one angle. If their squares did not add up to 1, the
            // phase tables would also change the amplitude.
            ASSERT_NEAR(s * s + c * c, 1.0, 1e-15) << i;
        } else {
            ASSERT_EQ(s, 0.0);
            ASSERT_EQ(c, 0.0);
        }
        // The IEC pair has no phase shift: sine 0, and cosine 1 up to and including 511 Hz.
        ASSERT_EQ(SIN_IEC_STARNDARD[i], 0.0);
        ASSERT_EQ(COS_IEC_STARNDARD[i], i <= grid(511) ? 1.0 : 0.0);
    }
}

// One circuit table with its length and listed values. The table pointer refers to a built-in
// array and is not owned.
struct CircuitCase {
    const char* name;
    const double* table;
    unsigned points;
    std::vector<Telling> published;
};

class CircuitCorrection : public ::testing::TestWithParam<CircuitCase> {};

TEST_P(CircuitCorrection, HoldsThePublishedValuesAndRisesSmoothly)
{
    const CircuitCase& c = GetParam();
    expectExact(c.table, c.published, c.name);
    for (unsigned i = 1; i < c.points; ++i)
        ASSERT_GE(c.table[i], c.table[i - 1]) << c.name << " at " << i;
    // Smooth: no kink larger than the curve's own bending.
    for (unsigned i = 1; i + 1 < c.points; ++i) {
        // The second difference is zero on a straight line, so a single mistyped entry stands out
        // even when the table still rises.
        const double second = c.table[i + 1] - 2 * c.table[i] + c.table[i - 1];
        // Scaled by the entry itself, since the R12 factor grows from 1 to about 37.5 and a fixed
        // bound would not suit both ends.
        ASSERT_LT(std::fabs(second), 1e-4 * c.table[i]) << c.name << " at " << i;
    }
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, CircuitCorrection,
    ::testing::Values(CircuitCase{"R12",
                                  CIRCUIT_CORRECTION_FACTOR_R12,
                                  kCircuitR12Points,
                                  {{0, 1.0},
                                   {10, 1.00878937646818},
                                   {65, 1.5807484407692},
                                   {100, 9.98173667400707},
                                   {129.99, 37.5251168138373}}},
                      CircuitCase{"R34",
                                  CIRCUIT_CORRECTION_FACTOR_R34,
                                  kCircuitR34Points,
                                  {{0, 1.0},
                                   {10, 1.00378765636542},
                                   {65, 1.4910140268929},
                                   {100, 9.39274006789856},
                                   {129.99, 35.573058852042}}},
                      CircuitCase{
                          "MX9",
                          CIRCUIT_CORRECTION_FACTOR_MX9,
                          kCircuitMX9Points,
                          {{0, 1.0}, {100, 1.00424817617178}, {200, 1.01708669989863}, {201.99, 1.01743100604429}}}),
    [](const ::testing::TestParamInfo<CircuitCase>& info) { return std::string(info.param.name); });

TEST(ContrastBlocks, HoldThePublishedValuesAndFallMonotonically)
{
    // Here the first number is a whole position used directly as the index, not a frequency to be
    // passed through the grid.
    const std::vector<Telling> a = {{0, 1.0},          {1, 1.0},           {2, 0.999998728},  {50, 0.964716799},
                                    {65, 0.706680113}, {100, 0.115022231}, {130, 0.031078378}};
    const std::vector<Telling> b = {{0, 1.0},          {1, 1.0},           {2, 0.999998877},  {50, 0.964836613},
                                    {65, 0.706828455}, {100, 0.115079375}, {130, 0.031104467}};
    for (int block = 0; block < 2; ++block) {
        const double* t = CIRCUIT_CORRECTION_FACTOR[block];
        for (const Telling& p : block == 0 ? a : b)
            EXPECT_EQ(t[static_cast<int>(p.hz)], p.value) << block << " " << p.hz;
        for (unsigned k = 1; k <= kContrastLastPosition; ++k)
            ASSERT_LE(t[k], t[k - 1]) << block << " " << k;
        // The block is longer than its used part, and the rest must be zero.
        for (unsigned k = kContrastLastPosition + 1; k < kContrastBlockPoints; ++k)
            ASSERT_EQ(t[k], 0.0);
        // A fifth-order Butterworth low-pass at 65 Hz to within about 0.5 %.
        for (unsigned k = 0; k <= kContrastLastPosition; ++k) {
            // At k = 65 the model gives 0.7071 against 0.7067 in the table. At k = 130 it gives
            // 0.03124 against 0.03108, about 0.5 % apart and near the allowed 0.6 %.
            const double model = 1 / std::sqrt(1 + std::pow(k / 65.0, 10));
            ASSERT_NEAR(t[k], model, 0.006 * model) << block << " " << k;
        }
    }
}

TEST(VrrImpulse, PublishedValuesAndUnitDcGainShare)
{
    const Telling h[] = {{0, 0.0},
                         {0.01, 0.016129857986329},
                         {0.025, 21.7737664947046},
                         {0.03685, 57.3920334214464},
                         {0.1, -12.4050914116483},
                         {0.29995, -3.28055027587482e-10}};
    for (const Telling& t : h) {
        // The time divided by the step gives the index: 0.03685 s in steps of 50 us is entry 737.
        const unsigned k = static_cast<unsigned>(std::lround(t.hz / kVRRImpulseStep));
        EXPECT_EQ(DefaultFactor[k], t.value) << t.hz << " s";
    }
    unsigned peak = 0;
    double sum = 0;
    for (unsigned k = 0; k < kVRRImpulsePoints; ++k) {
        sum += DefaultFactor[k];
        if (DefaultFactor[k] > DefaultFactor[peak])
            peak = k;
    }
    EXPECT_EQ(peak, 737u);  // 36.85 ms
    // The sum times the step approximates the integral of the response, which is its gain for
    // steady light. It equals the low-frequency limit 1.487 * (1 - 0.882) of the ICDM model.
    EXPECT_NEAR(sum * kVRRImpulseStep, 0.175466, 1e-6);
}

}  // namespace
