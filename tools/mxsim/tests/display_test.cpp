// The display model a probe looks at, and the user calibration a channel
// applies: the maths against published values, then through the
// calibration and measurement commands.
#include "mxsim/display.h"
#include "mxsim/engine.h"
#include "mxsim/user_calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using mxsim::CalibrationMatrix;
using mxsim::DisplayModel;
using mxsim::DisplayStandard;
using mxsim::Tristimulus;

// X and Y give the chromaticity, each component's share of X + Y + Z. The sum must not be zero, so
// callers pass only colours that have some light.
double X(const std::array<double, 3>& v) { return v[0] / (v[0] + v[1] + v[2]); }
double Y(const std::array<double, 3>& v) { return v[1] / (v[0] + v[1] + v[2]); }
double X(const Tristimulus& v) { return v.X / (v.X + v.Y + v.Z); }
double Y(const Tristimulus& v) { return v.Y / (v.X + v.Y + v.Z); }

TEST(DisplayModel, DescriptionsAndTheirRefusals)
{
    // Rows that must be refused give only the text and `ok`; their other members are zero and are
    // not compared, because the loop moves on once it has seen an error message.
    struct Case {
        const char* text;
        bool ok;
        DisplayStandard standard;
        double gamma, black, peak;
    };
    const Case cases[] = {
        {"", true, DisplayStandard::Bt709, 2.2, 0.1, 100.0},
        {"bt2020", true, DisplayStandard::Bt2020, 2.2, 0.1, 100.0},
        {"p3,peak=250", true, DisplayStandard::P3, 2.2, 0.1, 250.0},
        {"gamma=2.4,black=0.5", true, DisplayStandard::Bt709, 2.4, 0.5, 100.0},
        {"bt709,black=0", true, DisplayStandard::Bt709, 2.2, 0.0, 100.0},
        {"srgb", false},
        {"gamma=2.4,bt2020", false},  // the standard comes first
        {"gamma=", false},
        {"gamma=2,2", false},
        {"gamma=0", false},
        {"black=-1", false},
        {"black=100", false},  // not below the peak
        {"peak=100000", false},
        {"white=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DisplayModel d;
        std::string error;
        ASSERT_EQ(DisplayModel::Parse(c.text, &d, &error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(d.standard, c.standard);
        EXPECT_DOUBLE_EQ(d.gamma, c.gamma);
        EXPECT_DOUBLE_EQ(d.black, c.black);
        EXPECT_DOUBLE_EQ(d.peak, c.peak);
    }
}

// BT.709 at 100 cd/m2 without black is sRGB's matrix (IEC 61966-2-1).
TEST(DisplayModel, Bt709PrimariesAreThePublishedMatrix)
{
    // A black level would add light to each primary, and the published matrix has none. The
    // default peak of 100 fits the table's scale: the Y values 21.26 + 71.52 + 7.22 make 100.
    DisplayModel d;
    d.black = 0.0;
    // The first index is the primary and the second the component, so each row here is a column of
    // the matrix as it is usually printed.
    const double published[3][3] = {
        {41.24, 21.26, 1.93}, {35.76, 71.52, 11.92}, {18.05, 7.22, 95.05}};  // X, Y, Z of red, green, blue
    const std::array<double, 3> light[3] = {d.Light(255, 0, 0), d.Light(0, 255, 0), d.Light(0, 0, 255)};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(light[p][static_cast<std::size_t>(k)], published[p][k], 0.01) << "primary " << p << ", " << k;
}

TEST(DisplayModel, EveryStandardsPrimariesWhiteBlackAndToneCurve)
{
    struct Case {
        DisplayStandard standard;
        double r[2], g[2], b[2], w[2];
    };
    const Case cases[] = {
        {DisplayStandard::Bt709, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, {0.3127, 0.3290}},
        {DisplayStandard::Bt2020, {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, {0.3127, 0.3290}},
        {DisplayStandard::P3, {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, {0.314, 0.351}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.standard));
        // Gamma, black and peak all differ from the defaults, so a model that ignored one of them
        // would fail here.
        DisplayModel d;
        d.standard = c.standard;
        d.gamma = 2.4;
        d.black = 0.5;
        d.peak = 200.0;
        const std::array<double, 3> white = d.Light(255, 255, 255);
        EXPECT_NEAR(white[1], 200.0, 1e-9);
        EXPECT_NEAR(X(white), c.w[0], 1e-9);
        EXPECT_NEAR(Y(white), c.w[1], 1e-9);
        // Black has the chromaticity of the white, not just its own luminance; the subtraction for
        // the primaries below relies on that light being present in every colour.
        const std::array<double, 3> black = d.Light(0, 0, 0);
        EXPECT_NEAR(black[1], 0.5, 1e-12);
        EXPECT_NEAR(X(black), c.w[0], 1e-9);
        // Above the black, each primary's light has its chromaticity.
        const double* primaries[3] = {c.r, c.g, c.b};
        for (int p = 0; p < 3; ++p) {
            const std::array<double, 3> lit = d.Light(p == 0 ? 255 : 0, p == 1 ? 255 : 0, p == 2 ? 255 : 0);
            // The black is part of every patch and would pull a primary's chromaticity towards the
            // white, so it is taken off before comparing.
            const std::array<double, 3> above{lit[0] - black[0], lit[1] - black[1], lit[2] - black[2]};
            EXPECT_NEAR(X(above), primaries[p][0], 1e-9) << "primary " << p;
            EXPECT_NEAR(Y(above), primaries[p][1], 1e-9) << "primary " << p;
        }
        for (int level : {1, 64, 128, 254}) {
            // The curve runs from black to peak, so the power scales 200 - 0.5 = 199.5 and the
            // black is added back: level 128 gives about 0.5 + 199.5 * 0.1913 = 38.65.
            const double expected = 0.5 + 199.5 * std::pow(level / 255.0, 2.4);
            EXPECT_NEAR(d.Light(level, level, level)[1], expected, 1e-9) << "level " << level;
        }
        // Levels outside 0..255 are the ends.
        EXPECT_EQ(d.Light(300, -5, 255), d.Light(255, 0, 255));
    }
}

TEST(DisplayModel, TheCommandsAtWhichTheInstrumentTakesInItsLight)
{
    for (const char* m : {"XYZ", "MES", "MSD", "MRD", "MGR", "MBL", "MWT", "UWT"})
        EXPECT_TRUE(mxsim::TakesLight(m)) << m;
    // The lower-case "xyz" and the empty string show that a name must match exactly, case
    // included.
    for (const char* m : {"STR", "MCH", "URD", "ETR", "ZRC", "MLS", "xyz", ""})
        EXPECT_FALSE(mxsim::TakesLight(m)) << m;
}

// ---- The calibration maths ----------------------------------------------

Tristimulus Of(const std::array<double, 3>& v) { return {v[0], v[1], v[2]}; }

// The order red, green, blue, white is fixed by FourColourMatrix, which takes the first three as
// primaries and the fourth as the white.
std::array<Tristimulus, 4> Measured(const DisplayModel& d)
{
    return {Of(d.Light(255, 0, 0)), Of(d.Light(0, 255, 0)), Of(d.Light(0, 0, 255)), Of(d.Light(255, 255, 255))};
}

TEST(UserCalibrationMaths, TheFourColourMatrixTakesTheWhiteToItsTargetAndThePrimariesToTheirChromaticities)
{
    DisplayModel d;
    d.black = 0.0;
    const std::array<Tristimulus, 4> measured = Measured(d);
    // The targets' luminances are inconsistent on purpose of the check: 30 + 60 + 9 = 99, but the
    // white wants 120. Without black the measured primaries add up to the measured white, and a
    // matrix keeps sums, so the mapped primaries must total 120. That is why only their
    // chromaticities are compared below, while the white is compared in full.
    const std::array<Tristimulus, 4> targets = {
        mxsim::FromChromaticity(0.68, 0.31, 30.0), mxsim::FromChromaticity(0.28, 0.65, 60.0),
        mxsim::FromChromaticity(0.14, 0.07, 9.0), mxsim::FromChromaticity(0.3227, 0.3290, 120.0)};
    CalibrationMatrix m;
    ASSERT_TRUE(mxsim::FourColourMatrix(measured, targets, &m));
    const Tristimulus white = m.Apply(measured[3]);
    EXPECT_NEAR(white.X, targets[3].X, 1e-9);
    EXPECT_NEAR(white.Y, 120.0, 1e-9);
    EXPECT_NEAR(white.Z, targets[3].Z, 1e-9);
    for (int p = 0; p < 3; ++p) {
        const Tristimulus v = m.Apply(measured[static_cast<std::size_t>(p)]);
        EXPECT_NEAR(X(v), X(targets[static_cast<std::size_t>(p)]), 1e-9) << "primary " << p;
        EXPECT_NEAR(Y(v), Y(targets[static_cast<std::size_t>(p)]), 1e-9) << "primary " << p;
    }
    // Targets equal to what was measured leave every colour as it is.
    ASSERT_TRUE(mxsim::FourColourMatrix(measured, measured, &m));
    // With equal inputs the target and measured primaries cancel to the identity matrix. A mixed
    // colour tests this better than the four inputs, which the matrix was built from.
    const Tristimulus grey = m.Apply(Of(d.Light(90, 140, 30)));
    EXPECT_NEAR(grey.Y, d.Light(90, 140, 30)[1], 1e-9);
}

TEST(UserCalibrationMaths, MeasurementsThatSpanNoColourSpaceGiveNoMatrix)
{
    // Three equal primaries make three equal columns, a matrix that has no inverse.
    const Tristimulus same{95.047, 100.0, 108.883};
    CalibrationMatrix m;
    EXPECT_FALSE(mxsim::FourColourMatrix({same, same, same, same}, {same, same, same, same}, &m));
    DisplayModel d;
    std::array<Tristimulus, 4> measured = Measured(d);
    // A white outside the primaries' cone.
    measured[3] = {10.0, 1.0, 0.0};
    // Each primary of this display has some Z, so a white with Z = 0 could be mixed only with a
    // negative amount of at least one of them.
    EXPECT_FALSE(mxsim::FourColourMatrix(measured, Measured(d), &m));
    // Dark primaries.
    EXPECT_FALSE(mxsim::FourColourMatrix({Tristimulus{}, Tristimulus{}, Tristimulus{}, same}, Measured(d), &m));
}

TEST(UserCalibrationMaths, SinglePointFactorsAndTheStoredText)
{
    CalibrationMatrix m;
    // Each factor is target over measured: for Y 150 / 100 = 1.5, and for X 0.3227 / 0.3290 * 150
    // = 147.13, over 90, about 1.635.
    const Tristimulus measured{90.0, 100.0, 110.0};
    const Tristimulus target = mxsim::FromChromaticity(0.3227, 0.3290, 150.0);
    ASSERT_TRUE(mxsim::SinglePointFactors(measured, target, &m));
    const Tristimulus v = m.Apply(measured);
    EXPECT_NEAR(v.X, target.X, 1e-12);
    EXPECT_NEAR(v.Y, 150.0, 1e-12);
    EXPECT_NEAR(v.Z, target.Z, 1e-12);
    // A zero X would be a divisor. The refusal comes before the output is written, so m still
    // holds the earlier factors for the text round trip below.
    EXPECT_FALSE(mxsim::SinglePointFactors({0.0, 100.0, 110.0}, target, &m));

    CalibrationMatrix back;
    ASSERT_TRUE(CalibrationMatrix::Parse(m.Text(), &back));
    // Exact equality is intended: 17 significant digits are enough to restore any finite double
    // bit for bit, so a calibration doesn't drift by being stored.
    EXPECT_EQ(back.m, m.m) << m.Text();
    // In turn: no number, eight numbers, a comma after the ninth, a letter in place of a number,
    // and a value that isn't finite.
    for (const char* bad : {"", "1,0,0,0,1,0,0,0", "1,0,0,0,1,0,0,0,1,", "1,0,0,0,x,0,0,0,1", "1,0,0,0,1,0,0,0,nan"})
        EXPECT_FALSE(CalibrationMatrix::Parse(bad, &back)) << bad;
    // A y of zero would divide by zero in the conversion; the result is a default Tristimulus
    // instead.
    EXPECT_EQ(mxsim::FromChromaticity(0.3, 0.0, 10.0).Y, 0.0);
}

// ---- Through the instrument's commands ----------------------------------

std::string Field(double v)
{
    // Cuts to nine characters and doesn't round: 0.3227 becomes "0.3227000", 21.26 becomes
    // "21.260000" and 100 becomes "100.00000". Larger numbers thus keep fewer decimals.
    char b[32];
    std::snprintf(b, sizeof b, "%9.7f", v);
    return std::string(b).substr(0, 9);
}

std::string TargetArgs(double x, double y, double lv) { return "1," + Field(x) + "," + Field(y) + "," + Field(lv); }

const char kDate[] = "2026,01,02,03,04,05";

// Ties a display model to a simulated instrument with one probe: Show puts a patch's light in
// front of the probe, Ask evaluates a command directly, without a serial line or socket, and
// Measure reads the result back. GoogleTest builds a new fixture for each test, so calibrations
// don't carry over between tests, but they do between the passes of a loop inside one.
class ChannelCalibration : public ::testing::Test {
protected:
    void Show(int r, int g, int b)
    {
        const std::array<double, 3> xyz = m_display.Light(r, g, b);
        m_sim.Update([&](mxsim::Instrument& in) {
            in.probes[0].light.X = xyz[0];
            in.probes[0].light.Y = xyz[1];
            in.probes[0].light.Z = xyz[2];
        });
    }
    std::string Ask(const std::string& command) { return m_sim.Evaluate(command).text; }
    // The X, Y, Z that "XYZ,1" reports.
    Tristimulus Measure()
    {
        Tristimulus v;
        double dT = 0;
        // The count is 4 only if the prefix and all four numbers matched, so an error reply fails
        // here. EXPECT is needed because ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(std::sscanf(Ask("XYZ,1").c_str(), "OK00,P1,%lf,%lf,%lf,%lf", &v.X, &v.Y, &v.Z, &dT), 4);
        return v;
    }
    void MeasureColours()
    {
        // Commands and patches are paired by index, so each colour's command is sent while that
        // colour is shown. A failed ASSERT in here leaves only this helper; the calling test goes
        // on.
        const char* commands[] = {"MRD,2", "MGR,2", "MBL,2", "MWT,2"};
        const int patches[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        for (int c = 0; c < 4; ++c) {
            Show(patches[c][0], patches[c][1], patches[c][2]);
            ASSERT_EQ(Ask(commands[c]).rfind("OK00,P1,", 0), 0u) << commands[c];
        }
    }

    DisplayModel m_display;
    mxsim::Simulator m_sim{mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")})};
};

TEST_F(ChannelCalibration, AMatrixCalibrationOfChannelFiveMeasuresItsWhiteAtTheTargetOnThatChannelOnly)
{
    Show(255, 255, 255);
    // Taken before any calibration exists, as the reference for the target and for the channels
    // that must stay unaffected.
    const Tristimulus raw = Measure();
    ASSERT_EQ(Ask("MCH,05"), "OK00\r");
    ASSERT_EQ(Ask("UCS,1"), "OK00\r");
    MeasureColours();
    // The target is moved by 0.01 in x only, so a calibration that did nothing would miss the 2e-5
    // tolerance below by far.
    const double wx = X(raw) + 0.01, wy = Y(raw);
    ASSERT_EQ(Ask("URD," + TargetArgs(0.64, 0.33, 21.26)), "OK00\r");
    ASSERT_EQ(Ask("UGR," + TargetArgs(0.30, 0.60, 71.52)), "OK00\r");
    ASSERT_EQ(Ask("UBL," + TargetArgs(0.15, 0.06, 7.22)), "OK00\r");
    ASSERT_EQ(Ask("UWT,5," + TargetArgs(wx, wy, 100.0) + "," + kDate), "OK00\r");
    // In user mode the entry ends with ETR, which names the same channel as UWT; the white below
    // is then measured at its target.
    ASSERT_EQ(Ask(std::string("ETR,5,") + kDate), "OK00\r");

    Show(255, 255, 255);
    const Tristimulus white = Measure();
    // Compared with the number as it was sent: Field cuts digits, so the instrument never saw wx
    // itself.
    EXPECT_NEAR(X(white), std::stod(Field(wx)), 2e-5);
    EXPECT_NEAR(Y(white), std::stod(Field(wy)), 2e-5);
    EXPECT_NEAR(white.Y, 100.0, 1e-3);
    // Every later measurement on the channel goes through the matrix: the
    // red stays at its target's chromaticity.
    Show(255, 0, 0);
    const Tristimulus red = Measure();
    EXPECT_NEAR(X(red), 0.64, 2e-4);
    // The calibration measurements themselves see the light as it is.
    ASSERT_EQ(Ask("UCS,1"), "OK00\r");
    Show(255, 255, 255);
    double dT = 0;
    Tristimulus seen;
    // The zeros in the format are literal text: if one of those fields held something else,
    // matching would stop there and the count would fall short of 4.
    ASSERT_EQ(std::sscanf(Ask("MWT,2").c_str(), "OK00,P1,0,0,0,0,%lf,0,%lf,%lf,%lf", &dT, &seen.X, &seen.Y, &seen.Z),
              4);
    EXPECT_NEAR(X(seen), X(raw), 1e-5);
    ASSERT_EQ(Ask("UCS,0"), "OK00\r");
    // The maker's channel and an uncalibrated one measure as before.
    for (const char* channel : {"MCH,00", "MCH,06"}) {
        ASSERT_EQ(Ask(channel), "OK00\r");
        const Tristimulus v = Measure();
        EXPECT_NEAR(v.X, raw.X, 1e-9) << channel;
        EXPECT_NEAR(v.Z, raw.Z, 1e-9) << channel;
    }
    // Clearing the channel's calibration ends it.
    ASSERT_EQ(Ask("MCH,05"), "OK00\r");
    ASSERT_EQ(Ask("MDD,1,5"), "OK00\r");
    EXPECT_NEAR(Measure().X, raw.X, 1e-9);
}

TEST_F(ChannelCalibration, SinglePointCalibrationsScaleXYZToTheWhitesTarget)
{
    struct Case {
        const char* name;
        bool userMode;  // measured with MWT in user mode; else UWT measures at once
    };
    for (const Case& c : {Case{"user mode", true}, Case{"at once", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Ask("MCH,07"), "OK00\r");
        // Both passes use the same simulator and channel. Without clearing channel 7 first, the
        // second case could pass on the matrix left by the first.
        ASSERT_EQ(Ask("MDD,1,7"), "OK00\r");
        Show(255, 255, 255);
        if (c.userMode) {
            ASSERT_EQ(Ask("UCS,1"), "OK00\r");
            ASSERT_EQ(Ask("MWT,2").rfind("OK00,", 0), 0u);
        }
        // The target xy of 0.30, 0.34 at 150 stands for X = 0.30 / 0.34 * 150 = 132.35 and Z =
        // 0.36 / 0.34 * 150 = 158.82.
        ASSERT_EQ(Ask("UWT,7," + TargetArgs(0.3000, 0.3400, 150.0) + "," + kDate), "OK00\r");
        if (c.userMode)
            ASSERT_EQ(Ask(std::string("ETR,7,") + kDate), "OK00\r");
        const Tristimulus white = Measure();
        EXPECT_NEAR(X(white), 0.3, 2e-5);
        EXPECT_NEAR(Y(white), 0.34, 2e-5);
        EXPECT_NEAR(white.Y, 150.0, 1e-3);
        // A grey is scaled by the same factors.
        Show(128, 128, 128);
        // The display's black has the white's chromaticity, so a grey is the white times one
        // common factor. Scaling X, Y and Z separately therefore brings it to the same x of 0.3.
        const Tristimulus grey = Measure();
        EXPECT_NEAR(X(grey), 0.3, 2e-5);
    }
}

TEST_F(ChannelCalibration, AMatrixEntryWithoutItsMeasurementsOrFromIdenticalOnesCalibratesNothing)
{
    Show(255, 255, 255);
    const Tristimulus raw = Measure();
    struct Case {
        const char* name;
        bool measure;
    };
    // The second case measures the one white patch with all four commands, so the primaries are
    // equal and FourColourMatrix finds no inverse.
    for (const Case& c : {Case{"nothing measured", false}, Case{"one light for all four", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Ask("MCH,05"), "OK00\r");
        ASSERT_EQ(Ask("UCS,1"), "OK00\r");
        if (c.measure)
            for (const char* m : {"MRD,2", "MGR,2", "MBL,2", "MWT,2"})
                ASSERT_EQ(Ask(m).rfind("OK00,", 0), 0u);
        ASSERT_EQ(Ask("URD," + TargetArgs(0.64, 0.33, 21.26)), "OK00\r");
        ASSERT_EQ(Ask("UGR," + TargetArgs(0.30, 0.60, 71.52)), "OK00\r");
        ASSERT_EQ(Ask("UBL," + TargetArgs(0.15, 0.06, 7.22)), "OK00\r");
        ASSERT_EQ(Ask("UWT,5," + TargetArgs(0.3227, 0.329, 100.0) + "," + kDate), "OK00\r");
        // The entry is acknowledged with OK00 even though no matrix results, so only the
        // measurement after it can tell that nothing was calibrated.
        ASSERT_EQ(Ask(std::string("ETR,5,") + kDate), "OK00\r");
        EXPECT_NEAR(Measure().X, raw.X, 1e-9);
    }
}

}  // namespace
