// Fixed instrument rules: time-outs, flicker spectrum axes, display modes,
// firmware gates, luminance units, the initial snapshot and the alias tables.
// Expected values are worked out by hand from the rules' formulas.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "CProbeAliasID.h"
#include "MXSDK2Other.h"
#include "MxAliasID.h"
#include "SMxStatus.h"

namespace {

// --- time-outs --------------------------------------------------------------

struct ColorCase {
    // The averaging mode. With sync 0 it decides the time t: mode 1 and the unknown mode 7 both
    // give 33.37, and mode 0 gives 83.415 in the row that sets the halve flag.
    int mode;
    // Either a code or a time. The codes 0 to 4 stand for a time t, such as 4000 ms for code 4;
    // another value, such as 50.0, is itself t in milliseconds.
    double sync;
    int count;
    // Nonzero cuts t in half for sync 1 and 4, from 200 to 100 and from 4000 to 2000. Sync 3 and a
    // time given directly keep their value.
    int halve;
    int expected;
};

TEST(Timeouts, ColourMeasurement)
{
    // The rows follow r = count * 7 * (t + 10) + 1500 in milliseconds, with 15000 as the minimum.
    // For {0, 1.0, 20, 0}, t = 200 gives 20 * 7 * 210 + 1500 = 30900. A count of 0 leaves 1500, so
    // the minimum is returned.
    const ColorCase cases[] = {
        {1, 0.0, 1, 0, 15000},    // r = 1803.59, raised to the minimum
        {3, 4.0, 5, 0, 141850},   // (5 * (4.01 * 7) + 1.5) * 1000
        {3, 4.0, 5, 1, 71850},    // halved: t = 2000
        {3, 3.0, 5, 1, 71850},    // sync 3 is never halved
        {0, 1.0, 20, 0, 30900},   // t = 200
        {0, 1.0, 20, 1, 16900},   // t = 100
        {2, 50.0, 40, 1, 18300},  // another sync value is the time itself, never halved
        {7, 0.0, 100, 0, 31859},  // unknown averaging mode: first column, t = 33.37
        {2, 2.0, 1, 0, 29570},    // sync 2: 4000 whatever the column
        {0, 0.0, 10, 1, 15000},   // t = 83.415: r = 8039.05
        {1, 0.0, 0, 0, 15000},    // no averaging count
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ComputeColorMeasTimeoutMs(c.mode, c.sync, c.count, c.halve), c.expected)
            << c.mode << " " << c.sync << " " << c.count << " " << c.halve;
}

// Here r = (count * u + 1.5) * 1000. With first argument 0, u = 4 * (t + 10) / 1000; with 1, u = 7
// * (t + 10) / 1000 + 0.54. So t = 33.37 gives u = 0.30359 + 0.54 = 0.84359, and a count of 100
// gives 85859.
TEST(Timeouts, Fma)
{
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(1, 0.0, 10), 15000);    // r = 9935.9
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(1, 0.0, 100), 85859);   // u = 0.84359
    // Sync 1 stands for t = 40 here, not for the 200 of the colour rule: 4 * 50 / 1000 = 0.2. The
    // two rules need separate time tables.
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(0, 1.0, 100), 21500);   // u = 0.2
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(0, 4.0, 1), 17540);     // u = 16.04
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(1, 2.0, 1), 30110);     // u = 28.61
    // Sync 3 means t = 100 here, against 2000 for colour: 7 * 110 / 1000 + 0.54 = 1.31.
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(1, 3.0, 50), 67000);    // u = 1.31
    EXPECT_EQ(ComputeFMAMeasTimeoutMs(0, 10.0, 300), 25500);  // t = 10: u = 0.08
}

// The time grows as the resolution gets finer: r = 5000 / resolution + 2900 with first argument 1,
// and 4000 / resolution + 1540 with 0. For 0.25 the first form gives 20000 + 2900 = 22900.
TEST(Timeouts, Jeita)
{
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(1, 0.1), 52900);
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(0, 1.0), 15000);   // r = 5540
    // 4000 / 0.07 + 1540 is not a whole number; the result is rounded to the nearest millisecond,
    // not cut off.
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(0, 0.07), 58683);  // r = 58682.857
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(1, 0.25), 22900);
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(1, 0.5), 15000);   // r = 12900
    // The formula gives -5000 + 2900 = -2100, which the minimum replaces, so a setting that was
    // not read still yields a usable time-out.
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(1, -1.0), 15000);  // the "not read" resolution
}

TEST(Timeouts, ResolutionWithoutAValueStillGivesATimeout)
{
    // Division by zero makes r infinite. Converting such a double, or a NaN, to int is undefined
    // in C++, so the limits have to be applied before the conversion: infinity ends at INT_MAX,
    // NaN at the minimum.
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(1, 0.0), INT_MAX);
    EXPECT_EQ(ComputeJEITAMeasTimeoutMs(0, std::numeric_limits<double>::quiet_NaN()), 15000);
    EXPECT_EQ(ComputeVRRMeasTimeoutMs(0, INT_MAX, INT_MAX, 1e300, true), INT_MAX);
}

// Here r = 4 * T + 1540 with first argument 0 and 4 * T + 1810 with 1. When the fourth argument is
// false, T is 4000 whatever the sample count and interval. When it is true, T is samples *
// interval, divided by 3 for first argument 0 and by 30 for 1; the last argument, if also true,
// drops that division.
TEST(Timeouts, Waveform)
{
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(0, 1024, 1, false, false), 17540);  // T = 4000
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(1, 1024, 9, false, true), 17810);   // T = 4000, ADC
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(1, 65536, 1, true, false), 15000);  // r = 10548.13
    // T = 262144 * 2 / 30 = 17476.27, so r = 69905.07 + 1810 = 71715.07, rounded to the nearest
    // millisecond.
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(1, 262144, 2, true, false), 71715);
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(0, 16384, 1, true, false), 23385);  // T = 16384 / 3
    // No division here: T = 4096 * 2 = 8192, and 4 * 8192 + 1540 = 34308.
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(0, 4096, 2, true, true), 34308);    // unit interval
    // The minimum's boundary: r = 14998 and 15002.
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(1, 3297, 1, true, true), 15000);
    // One more sample adds 4 ms, which carries r from just below the minimum to just above it: 4 *
    // 3298 + 1810 = 15002. From here on the formula's own value is returned.
    EXPECT_EQ(ComputeWaveformMeasTimeoutMs(1, 3298, 1, true, true), 15002);
}

// T ends in the same formula as for the waveform. It is one step less than the second argument,
// times the fourth, plus a part set by the third: 2999 * 2.0 + 10000 = 15998, then 4 * 15998 +
// 1540 = 65532.
TEST(Timeouts, Vrr)
{
    EXPECT_EQ(ComputeVRRMeasTimeoutMs(1, 3000, 1, 0.15, true), 15000);   // T = 549.85
    EXPECT_EQ(ComputeVRRMeasTimeoutMs(0, 3000, 10, 2.0, true), 65532);   // T = 15998
    // With the last argument false the other settings do not count: T is the fixed 4000, and 4 *
    // 4000 + 1810 = 17810.
    EXPECT_EQ(ComputeVRRMeasTimeoutMs(1, 100, 5, 0.0, false), 17810);    // T = 4000
    EXPECT_EQ(ComputeVRRMeasTimeoutMs(1, 30000, 3, 1.0, true), 133806);  // T = 32999
}

// --- flicker spectrum axes --------------------------------------------------

struct Axis {
    // 0 when an axis was derived. The refusals tested below are 400 for the sample exponent, 402
    // for the circuit, step or resolution, and 410 for a null output.
    int result;
    int count;
    // Half a step on the fixed-frequency axis, six steps on the half-band axis, unless the limit
    // lies below six steps.
    double first;
    double last;
    double step;
};

// Outputs start as markers, so that "nothing written" shows.
Axis Derive(int circuit, double step, int exponent, bool sensor1, bool mx9a)
{
    Axis a{-1, -7, -7.0, -7.0, -7.0};
    a.result = DeriveFlickerParams(circuit, step, exponent, &a.count, &a.first, &a.last, &a.step, 1, sensor1, mx9a);
    return a;
}

// The JEITA form first checks the resolution against its permitted bands, then applies the same
// axis and exponent rules with the resolution as the step.
Axis DeriveJeita(int circuit, double resolution, int exponent, bool sensor1, bool mx9a)
{
    Axis a{-1, -7, -7.0, -7.0, -7.0};
    a.result =
        DeriveJEITAFlickerParams(circuit, resolution, exponent, &a.count, &a.first, &a.last, &a.step, sensor1, mx9a);
    return a;
}

void ExpectAxis(const Axis& a, int count, double first, double last, double step)
{
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.count, count);
    EXPECT_DOUBLE_EQ(a.first, first);
    EXPECT_DOUBLE_EQ(a.last, last);
    EXPECT_DOUBLE_EQ(a.step, step);
}

// A refusal must leave all four outputs alone, so that a caller's earlier values survive. No axis
// has a count or frequency of -7, so a marker still in place proves that nothing was written.
void ExpectUntouched(const Axis& a, int result)
{
    EXPECT_EQ(a.result, result);
    EXPECT_EQ(a.count, -7);
    EXPECT_EQ(a.first, -7.0);
    EXPECT_EQ(a.last, -7.0);
    EXPECT_EQ(a.step, -7.0);
}

// The count is 200 / step rounded down, plus 1. The axis starts at half a step, and its last point
// is (count - 1) * step: for a step of 3.0 that is 66 + 1 = 67 points, ending at 198 instead of
// 200.
TEST(FlickerAxis, FixedFrequencyAxisUpTo200Hz)
{
    ExpectAxis(Derive(0, 1.0, 10, true, false), 201, 0.5, 200.0, 1.0);
    // A step above 200 leaves one point, yet first and last still differ: half the step and the
    // step itself. Code that reads this axis cannot take first == last for granted when the count
    // is 1.
    ExpectAxis(Derive(1, 240.0, 10, true, false), 1, 120.0, 240.0, 240.0);
    ExpectAxis(Derive(0, 0.5, 10, true, false), 401, 0.25, 200.0, 0.5);
    ExpectAxis(Derive(0, 3.0, 10, true, false), 67, 1.5, 198.0, 3.0);
    // Exactly 200 is not above 200: a second point.
    ExpectAxis(Derive(0, 200.0, 10, true, false), 2, 100.0, 200.0, 200.0);
}

TEST(FlickerAxis, HalfBandLimitedBySensor)
{
    // Worked example: the flicker circuit, 2^10 samples, a 0.5 Hz step. Half
    // the band is H = 1024 * 0.5 / 2 = 256 Hz; the circuit's limit G = 65 Hz
    // lies below H, so the axis ends at 65 Hz. It starts at six steps (3 Hz):
    // (65 - 3) / 0.5 + 1 = 125 points.
    ExpectAxis(Derive(1, 0.5, 10, false, false), 125, 3.0, 65.0, 0.5);
    // AFE circuit: limit 200 below H = 512.
    ExpectAxis(Derive(0, 1.0, 10, false, false), 195, 6.0, 200.0, 1.0);
    // MX-9A flicker circuit: limit 200 above H = 128.
    ExpectAxis(Derive(1, 1.0, 8, false, true), 123, 6.0, 128.0, 1.0);
    // H = 32 below the limit 65.
    ExpectAxis(Derive(1, 1.0, 6, false, false), 27, 6.0, 32.0, 1.0);
    // A limit below six steps: the axis is its last point alone.
    ExpectAxis(Derive(1, 20.0, 10, false, false), 1, 60.0, 60.0, 20.0);
}

// The permitted exponents depend on circuit and device. Circuit 0 outside MX-9A takes 6 and 18 but
// neither 5 nor 19. Exponent 14 on circuit 1 needs MX-9A, while 17 on circuit 0 is refused there.
TEST(FlickerAxis, SampleExponentGates)
{
    ExpectUntouched(Derive(1, 1.0, 14, false, false), 400);  // flicker circuit outside MX-9A
    // Half the band is 16384 * 1.0 / 2 = 8192 Hz, far above the limit of 200, so the axis has 200
    // - 6 + 1 = 195 points.
    ExpectAxis(Derive(1, 1.0, 14, false, true), 195, 6.0, 200.0, 1.0);
    EXPECT_EQ(Derive(0, 1.0, 14, false, false).result, 0);
    ExpectUntouched(Derive(0, 1.0, 17, false, true), 400);  // not on MX-9A
    EXPECT_EQ(Derive(1, 1.0, 17, false, false).result, 0);
    EXPECT_EQ(Derive(0, 1.0, 18, false, false).result, 0);
    EXPECT_EQ(Derive(0, 1.0, 6, false, false).result, 0);
    ExpectUntouched(Derive(0, 1.0, 5, false, false), 400);
    ExpectUntouched(Derive(0, 1.0, 19, false, false), 400);
    ExpectUntouched(Derive(2, 1.0, 10, false, false), 402);
    ExpectUntouched(Derive(-1, 1.0, 10, false, false), 402);
}

TEST(FlickerAxis, NullOutputComesFirst)
{
    int count = 0;
    double first = 0, last = 0, step = 0;
    // Circuit 2 alone would give 402 and exponent 99 alone 400; the 410 shows that the pointers
    // are checked before both.
    EXPECT_EQ(DeriveFlickerParams(2, 1.0, 99, nullptr, &first, &last, &step, 1, false, false), 410);
    EXPECT_EQ(DeriveFlickerParams(0, 1.0, 10, &count, &first, &last, nullptr, 1, false, false), 410);
    EXPECT_EQ(DeriveJEITAFlickerParams(0, 1.0, 10, &count, nullptr, &last, &step, false, false), 410);
    // Except for the resolution check of the JEITA form, which comes before.
    EXPECT_EQ(DeriveJEITAFlickerParams(0, 0.95, 10, nullptr, nullptr, nullptr, nullptr, false, false), 402);
}

TEST(FlickerAxis, StepWithoutAnAxisIsRefused)
{
    ExpectUntouched(Derive(0, 0.0, 10, true, false), 402);
    ExpectUntouched(Derive(0, -1.0, 10, false, false), 402);
    // NaN compares false with every number, so a test such as step <= 0 would let it through. It
    // needs a check of its own or one written the other way round.
    ExpectUntouched(Derive(0, std::numeric_limits<double>::quiet_NaN(), 10, true, false), 402);
    ExpectUntouched(Derive(0, std::numeric_limits<double>::infinity(), 10, true, false), 402);
    ExpectUntouched(Derive(0, 1e-300, 10, true, false), 402);  // more points than an int holds
}

// Without the flag, the accepted values lie in three bands, 0.07 to 0.09, 0.1 to 0.9 and 1.0 to
// 10.0, and the gaps between them (0.095, 0.95) are refused. With the flag they lie in a single
// band, 0.5 to 240.
TEST(FlickerAxis, JeitaResolutionBands)
{
    struct {
        double resolution;
        bool sensor1;
        bool allowed;
    } cases[] = {
        {0.95, false, false},  {240.5, true, false},  {0.07, false, true},   {0.09, false, true},
        {0.069, false, false}, {0.095, false, false}, {0.1, false, true},    {0.9, false, true},
        {1.0, false, true},    {10.0, false, true},   {10.01, false, false}, {0.5, true, true},
        {240.0, true, true},   {0.49, true, false},   {50.0, false, false},  {0.07, true, false},
    };
    for (const auto& c : cases) {
        const Axis a = DeriveJeita(0, c.resolution, 10, c.sensor1, false);
        if (c.allowed) {
            EXPECT_EQ(a.result, 0) << c.resolution;
            EXPECT_DOUBLE_EQ(a.step, c.resolution);
        } else {
            ExpectUntouched(a, 402);
        }
    }
    // With the flag set the fixed-frequency axis is used.
    ExpectAxis(DeriveJeita(1, 1.0, 10, true, false), 201, 0.5, 200.0, 1.0);
    // The exponent gates still apply after the resolution check.
    ExpectUntouched(DeriveJeita(1, 1.0, 14, false, false), 400);
}

// The step may run from 0.003662109375 to 46.875, both ends included; 0.0036 and 46.9 lie just
// outside and give 402.
TEST(FlickerAxis, WaveformStepRange)
{
    int count = 0;
    double first = 0, last = 0, step = 0;
    EXPECT_EQ(DeriveWaveformFlickerParams(1, 0.5, 10, &count, &first, &last, &step, false), 0);
    EXPECT_EQ(count, 125);  // the half-band axis, never the fixed-frequency one
    EXPECT_DOUBLE_EQ(last, 65.0);
    EXPECT_EQ(DeriveWaveformFlickerParams(0, 46.875, 10, &count, &first, &last, &step, false), 0);
    EXPECT_EQ(DeriveWaveformFlickerParams(0, 0.003662109375, 18, &count, &first, &last, &step, false), 0);
    // The successful calls above have overwritten count, so the marker is set again before the two
    // refusals that must not touch it.
    count = -7;
    EXPECT_EQ(DeriveWaveformFlickerParams(0, 46.9, 10, &count, &first, &last, &step, false), 402);
    EXPECT_EQ(DeriveWaveformFlickerParams(0, 0.0036, 10, &count, &first, &last, &step, false), 402);
    EXPECT_EQ(count, -7);
}

// --- display modes ----------------------------------------------------------

TEST(DisplayModes, Classes)
{
    // The rows depend on each other. Color, analog and flicker divide modes 0 to 15 without
    // overlap, and adc and afe divide the flicker modes. Fma, jeita, vrr and wvfm each pair one
    // ADC mode with one AFE mode, such as 6 and 11 for fma. AsyncAfe holds the AFE modes of jeita
    // and wvfm. A new mode therefore has to be entered in several rows.
    const struct {
        const char* name;
        bool (*predicate)(int);
        std::set<int> modes;
    } classes[] = {
        {"color", IsDisplayModeColorType, {0, 1, 5, 7, 9}},
        {"analog", IsDisplayModeAnalogType, {2, 3, 4}},
        {"flicker", IsDisplayModeFlickerType, {6, 8, 10, 11, 12, 13, 14, 15}},
        {"adc", IsDisplayModeADCMeasType, {6, 8, 10, 14}},
        {"afe", IsDisplayModeAFEMeasType, {11, 12, 13, 15}},
        {"fma", IsDisplayModeFMA, {6, 11}},
        {"jeita", IsDisplayModeJEITA, {8, 12}},
        {"vrr", IsDisplayModeVRR, {14, 15}},
        {"wvfm", IsDisplayModeWVFM, {10, 13}},
        {"asyncAfe", IsDisplayModeAsyncAFE, {12, 13}},
    };
    // Values next to 0 and 15 and both ends of int are included because a mode outside the known
    // range must belong to no class.
    for (const auto& c : classes)
        for (int mode : {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100, INT_MAX})
            EXPECT_EQ(c.predicate(mode), c.modes.count(mode) == 1) << c.name << " " << mode;
}

// --- firmware versions ------------------------------------------------------

TEST(FirmwareVersions, ComponentsAndWeight)
{
    // The two-digit middle part comes back as separate digits, so "20" gives tens 2 and units 0;
    // the four-digit build loses its leading zeros.
    int major = -1, tens = -1, units = -1, build = -1;
    EXPECT_EQ(GetVersionComponents("Ver.1.20.0004", &major, &tens, &units, &build), 0);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(tens, 2);
    EXPECT_EQ(units, 0);
    EXPECT_EQ(build, 4);
    // One million two hundred thousand and four sits between its neighbours.
    EXPECT_TRUE(IsFWVersionWithinMinAndMax("Ver.1.20.0004", "Ver.1.20.0004", "Ver.1.20.0004"));
    // Versions compare by one number: major * 1000000 + tens * 100000 + units * 10000 + build,
    // here 1200004 against 1200003.
    EXPECT_TRUE(IsFWVersionGreaterThan("Ver.1.20.0004", "Ver.1.20.0003"));
    EXPECT_TRUE(IsFWVersionGreaterThan("Ver.1.20.0005", "Ver.1.20.0004"));
}

TEST(FirmwareVersions, GatesAtTheirBoundaries)
{
    // Below and above are the direct neighbours of each gate in that number, such as 1039999 and
    // 1040001 around 1040000. This separates "greater" from "greater or equal", which differ at
    // the gate alone.
    const struct {
        const char* gate;
        const char* below;
        const char* above;
    } gates[] = {{"Ver.1.04.0000", "Ver.1.03.9999", "Ver.1.04.0001"},
                 {"Ver.1.32.0000", "Ver.1.31.9999", "Ver.1.32.0001"},
                 {"Ver.1.40.0000", "Ver.1.39.9999", "Ver.1.40.0001"}};
    for (const auto& g : gates) {
        EXPECT_TRUE(IsFWVersionGreaterOrEqualTo(g.gate, g.gate)) << g.gate;
        EXPECT_FALSE(IsFWVersionGreaterThan(g.gate, g.gate)) << g.gate;
        EXPECT_FALSE(IsFWVersionGreaterOrEqualTo(g.below, g.gate)) << g.below;
        EXPECT_TRUE(IsFWVersionGreaterOrEqualTo(g.above, g.gate)) << g.above;
        EXPECT_TRUE(IsFWVersionGreaterThan(g.above, g.gate)) << g.above;
        EXPECT_FALSE(IsFWVersionGreaterThan(g.gate, g.above)) << g.gate;
    }
    // The carry from one part to the next must hold: 1100000 against 1099999 here, and 2000000
    // against 1999999 in the next line.
    EXPECT_TRUE(IsFWVersionGreaterThan("Ver.1.10.0000", "Ver.1.09.9999"));
    EXPECT_TRUE(IsFWVersionGreaterThan("Ver.2.00.0000", "Ver.1.99.9999"));
}

// Both bounds belong to the range: 1020000 and 1029999 pass, while 1019999 and 1030000 fail.
TEST(FirmwareVersions, WithinBothBounds)
{
    EXPECT_TRUE(IsFWVersionWithinMinAndMax("Ver.1.02.0000", "Ver.1.02.0000", "Ver.1.02.9999"));
    EXPECT_TRUE(IsFWVersionWithinMinAndMax("Ver.1.02.9999", "Ver.1.02.0000", "Ver.1.02.9999"));
    EXPECT_FALSE(IsFWVersionWithinMinAndMax("Ver.1.01.9999", "Ver.1.02.0000", "Ver.1.02.9999"));
    EXPECT_FALSE(IsFWVersionWithinMinAndMax("Ver.1.03.0000", "Ver.1.02.0000", "Ver.1.02.9999"));
}

TEST(FirmwareVersions, FormOfTheText)
{
    // Positions 6 and 9 may hold anything, and only 13 characters count.
    EXPECT_TRUE(IsFWVersionWithinMinAndMax("Ver.1x40y0000", "Ver.1.40.0000", "Ver.1.40.0000"));
    EXPECT_TRUE(IsFWVersionWithinMinAndMax("Ver.1.40.0000 (B)", "Ver.1.40.0000", "Ver.1.40.0000"));
    // Texts that fail the form make every comparison false, either way round.
    for (const char* bad : {"Ver.1.4", "", "ver.1.40.0000", "Ver 1.40.0000", "Ver.1.4a.0000", "Ver.A.40.0000",
                            "Ver.1.40.00x0", "Ver.1.40. 000"}) {
        // The gate is the lowest version there is. A malformed text read as 0 would pass it, so
        // false shows that the text was refused and not merely ranked low.
        EXPECT_FALSE(IsFWVersionGreaterOrEqualTo(bad, "Ver.0.00.0000")) << bad;
        // The other way round, a malformed gate read as 0 would let any version through.
        EXPECT_FALSE(IsFWVersionGreaterOrEqualTo("Ver.9.99.9999", bad)) << bad;
        EXPECT_FALSE(IsFWVersionGreaterThan(bad, "Ver.0.00.0000")) << bad;
        EXPECT_FALSE(IsFWVersionWithinMinAndMax(bad, "Ver.0.00.0000", "Ver.9.99.9999")) << bad;
        // Four sevens add up to 28; the sum is checked after the call to show that a refused text
        // leaves all four outputs as they were.
        int major = 7, tens = 7, units = 7, build = 7;
        EXPECT_EQ(GetVersionComponents(bad, &major, &tens, &units, &build), 1) << bad;
        EXPECT_EQ(major + tens + units + build, 28) << "written for " << bad;
    }
    // A null text counts as one that fails the form, both as the version and as a bound.
    EXPECT_FALSE(IsFWVersionGreaterOrEqualTo(nullptr, "Ver.0.00.0000"));
    EXPECT_FALSE(IsFWVersionWithinMinAndMax("Ver.1.00.0000", nullptr, "Ver.9.99.9999"));
}

// --- luminance units --------------------------------------------------------

TEST(Luminance, Conversions)
{
    EXPECT_DOUBLE_EQ(convertLvFromFlToCdm2(1.0), 3.426259099632);
    EXPECT_DOUBLE_EQ(convertLvFromCdm2ToFl(100.0), 29.18635079604);
    double cd = 0, fl = 0;
    // The first argument tells the unit of the value: true for fL, false for cd/m2. That unit is
    // stored unchanged, hence the exact comparison, and the other one is converted.
    convertLvFromUnitAndStore(true, 1.0, &cd, &fl);
    EXPECT_EQ(fl, 1.0);
    EXPECT_DOUBLE_EQ(cd, 3.426259099632);
    convertLvFromUnitAndStore(false, 3.426259099632, &cd, &fl);
    EXPECT_EQ(cd, 3.426259099632);
    // The way back multiplies by 0.2918635079604, a rounded reciprocal of the other factor, so the
    // result is close to 1.0 but need not equal it exactly.
    EXPECT_NEAR(fl, 1.0, 1e-12);
    // A null output is skipped, and the other one is still filled.
    convertLvFromUnitAndStore(false, 5.0, nullptr, &fl);
    EXPECT_DOUBLE_EQ(fl, 5.0 * 0.2918635079604);
}

// --- initial snapshot -------------------------------------------------------

TEST(Snapshot, InitGivesTheNotReadState)
{
    SMxStatus s;
    // 42 is not a starting value of any field, so a field that InitMxStatus should reset but
    // misses would show in the checks below.
    s.displayMode = s.syncMode = s.memoryChannel = s.brightnessUnit = 42;
    s.syncFrequencyText = s.channelIdText = s.outputProbesText = s.str25Text = "x";
    s.analyzerCalMode = 42;
    // One entry in the middle is changed, so a reset that reaches just the start of the array
    // would be noticed.
    s.analyzerCalColorDone[3] = 42;
    s.luminanceInFL = s.asyncMeasurement = s.svmMode = true;
    s.colorAveragingMeasMode = s.fmaAveragingMeasMode = s.integrationMode = 42;
    s.waveformAdcSampleCount = s.waveformAfeSampleCount = 42;
    s.cutoffFrequencyMode = s.cutoffFrequencyMode2 = 42;
    InitMxStatus(s);

    // -1 marks a setting that has not been read yet. Zero could not serve, since 0 is a real value
    // for some of them: display mode 0 is a colour mode.
    for (int v : {s.displayMode,
                  s.syncMode,
                  s.memoryChannel,
                  s.brightnessUnit,
                  s.averagingMode,
                  s.displayDigits,
                  s.calStandard,
                  s.extTriggerDelay,
                  s.flickerMeasurementKind,
                  s.colorMeasTimeoutMs,
                  s.fmaAdcMeasTimeoutMs,
                  s.jeitaAdcMeasTimeoutMs,
                  s.waveformAdcMeasTimeoutMs,
                  s.fmaAfeMeasTimeoutMs,
                  s.jeitaAfeMeasTimeoutMs,
                  s.jeitaMeasurementMode,
                  s.waveformAfeMeasTimeoutMs,
                  s.vrrAdcMeasTimeoutMs,
                  s.vrrAfeMeasTimeoutMs,
                  s.colorFlickerMeas,
                  s.jeitaCircuit,
                  s.jeitaAdcCount,
                  s.jeitaAfeCount,
                  s.fmaCircuit,
                  s.vrrCircuit,
                  s.vrrParam1,
                  s.vrrConditionSwitch,
                  s.waveformCircuit,
                  s.waveformAdcSampleExponent,
                  s.waveformAdcInterval,
                  s.waveformAdcConditionSwitch,
                  s.waveformAdcOption,
                  s.waveformAfeSampleExponent,
                  s.waveformAfeInterval,
                  s.waveformAfeConditionSwitch,
                  s.waveformAfeOption,
                  s.asyncWaveformSetting,
                  s.asyncSampleCount,
                  s.adcSampleCount,
                  s.lhMode,
                  s.configType})
        EXPECT_EQ(v, -1);
    // As a resolution, -1.0 makes ComputeJEITAMeasTimeoutMs return its minimum, so time-outs can
    // be computed before the instrument has been read.
    for (double v : {s.jeitaAdcValue, s.jeitaAfeValue, s.vrrValue1, s.waveformAdcSamplingFrequency,
                     s.waveformAfeSamplingFrequency, s.flickerSamplingFrequency})
        EXPECT_EQ(v, -1.0);
    for (const std::string* t :
         {&s.syncFrequencyText, &s.channelIdText, &s.analogRangeText, &s.analogRangeText2, &s.connectedProbesText,
          &s.displayProbeText, &s.outputProbesText, &s.str24Text, &s.str25Text})
        EXPECT_TRUE(t->empty());
    // From here on the fields start with usable values instead of the marker. 3000 and 0.15 are
    // also the inputs of the first VRR time-out case.
    EXPECT_EQ(s.syncFrequency, 4.0);
    EXPECT_EQ(s.vrrParam0, 3000);
    EXPECT_EQ(s.vrrValue0, 3000.0);
    EXPECT_EQ(s.vrrTrendInterval, 0.15);
    EXPECT_EQ(s.waveformFilterType, 0);
    EXPECT_EQ(s.lpfCutoffFrequency, 200);
    EXPECT_EQ(s.integrationMode, 0);
    EXPECT_EQ(s.externalSignalVoltage, 0);
    EXPECT_EQ(s.analyzerCalMode, 0);
    for (int done : s.analyzerCalColorDone)
        EXPECT_EQ(done, 0);
    EXPECT_EQ(s.colorAveragingMeasMode, 0);
    EXPECT_EQ(s.fmaAveragingMeasMode, 0);
    EXPECT_FALSE(s.luminanceInFL);
    EXPECT_FALSE(s.asyncMeasurement);
    EXPECT_FALSE(s.svmMode);
    // Left as they were.
    EXPECT_EQ(s.waveformAdcSampleCount, 42);
    EXPECT_EQ(s.waveformAfeSampleCount, 42);
    EXPECT_EQ(s.cutoffFrequencyMode, 42);
    EXPECT_EQ(s.cutoffFrequencyMode2, 42);
}

// --- alias tables -----------------------------------------------------------

template <class Table>
class AliasTableTest : public ::testing::Test {
};

using AliasTables = ::testing::Types<CMxAliasID, CProbeAliasID>;
// The test below runs once for each class in AliasTables, so both tables have to keep the same
// behaviour. A class added there must be default constructible and offer the same three methods.
TYPED_TEST_SUITE(AliasTableTest, AliasTables);

TYPED_TEST(AliasTableTest, SetGetAndFind)
{
    TypeParam table;
    // The old text shows that an unknown number overwrites the output with an empty alias instead
    // of leaving it alone.
    std::string alias = "stale";
    table.GetAliasFromID(1, &alias);
    EXPECT_EQ(alias, "");
    EXPECT_EQ(table.GetIDFromAlias(""), -1);  // empty table
    EXPECT_EQ(table.GetIDFromAlias("MX1"), -1);

    // 10 is entered before 1 on purpose: a search by prefix in order of entry would return 10 for
    // "MX1".
    table.SetAliasID(10, "MX10");
    table.SetAliasID(1, "MX1");
    table.SetAliasID(3, "Left");
    table.GetAliasFromID(3, &alias);
    EXPECT_EQ(alias, "Left");
    EXPECT_EQ(table.GetIDFromAlias("MX1"), 1);  // not MX10: same length and bytes
    EXPECT_EQ(table.GetIDFromAlias("MX10"), 10);
    // The comparison covers every byte: a trailing space or a different case makes another alias.
    EXPECT_EQ(table.GetIDFromAlias("MX1 "), -1);
    EXPECT_EQ(table.GetIDFromAlias("left"), -1);

    table.SetAliasID(3, "Right");  // replaces
    EXPECT_EQ(table.GetIDFromAlias("Left"), -1);
    EXPECT_EQ(table.GetIDFromAlias("Right"), 3);

    // The smallest number wins; a disconnected number keeps an empty alias.
    table.SetAliasID(7, "Right");
    EXPECT_EQ(table.GetIDFromAlias("Right"), 3);
    table.SetAliasID(10, "");
    table.SetAliasID(4, "");
    // Now 4 and 10 both hold an empty alias, so the empty text finds the smaller of them, where
    // the empty table gave -1.
    EXPECT_EQ(table.GetIDFromAlias(""), 4);
    table.GetAliasFromID(4, nullptr);  // nowhere to store: nothing happens
}

}  // namespace
