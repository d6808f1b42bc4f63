// The evaluation settings: what each setter brings with it, what an unknown
// value keeps, and the names written into the colour-volume file headers
// (the keys themselves, as no catalog is loaded).
#include <gtest/gtest.h>

#include "colourvolume/ColorVolumeProperty.h"

namespace {

using namespace ColorVolume;

// Sets types on ColorSystem, WhitePoint, Standard and ColorVolumeProperty and reads back the
// values that come with them. The setters are stateful, so the tests choose the starting state
// with care: a value is first made different from the expected one, or a known type is set before
// an unknown one, to tell a kept value from a rewritten one. The last tests read the defaults and
// the header names of a whole property object.
constexpr double kTol = 1e-12;

TEST(ColorSystemTest, EachSystemBringsItsRangesAndAnUnknownOneKeepsThem)
{
    struct Row {
        ColorSystemType type;
        double ranges[6];
    };
    // The ranges are minimum and maximum for the X, Y and Z axes in turn. The first pair is 0 to
    // 100 in every system, so only the other two tell the systems apart.
    const Row rows[] = {
        {YUV, {0, 100, 0, 0.7, 0, 0.7}},
        {YXY, {0, 100, 0, 0.9, 0, 0.9}},
        {LAB, {0, 100, -100, 100, -100, 100}},
    };
    // One object goes through all the rows, so each SetType has to overwrite the ranges left by
    // the row before.
    ColorSystem cs;
    for (const Row& r : rows) {
        cs.SetType(r.type);
        const double got[6] = {cs.GetMinXAxis(), cs.GetMaxXAxis(), cs.GetMinYAxis(),
                               cs.GetMaxYAxis(), cs.GetMinZAxis(), cs.GetMaxZAxis()};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], r.ranges[i], kTol) << "type " << r.type << " range " << i;
    }

    // YUV comes first because its 0.7 differs from the 0.9 of YXY and the 100 of LAB, so a
    // fall-back to either would show.
    cs.SetType(YUV);
    cs.SetType(static_cast<ColorSystemType>(7));
    // The unknown type itself is stored; only the ranges stay as they were.
    EXPECT_EQ(cs.GetType(), 7);
    EXPECT_NEAR(cs.GetMaxYAxis(), 0.7, kTol);
    EXPECT_NEAR(cs.GetMaxZAxis(), 0.7, kTol);
    EXPECT_NEAR(cs.GetMaxXAxis(), 100, kTol);
}

TEST(WhitePointTest, D50AndD65BringTheirChromaticityAndAnUnknownOneKeepsIt)
{
    WhitePoint wp;
    // A new white point already has type D50 with its chromaticity, before any SetType.
    EXPECT_EQ(wp.GetType(), D50);
    EXPECT_NEAR(wp.get_sx(), 0.345703, kTol);
    EXPECT_NEAR(wp.get_sy(), 0.358539, kTol);
    wp.SetType(D65);
    EXPECT_NEAR(wp.get_sx(), 0.3127, kTol);
    EXPECT_NEAR(wp.get_sy(), 0.329, kTol);
    // The unknown type follows D65, not the default D50, so falling back to the default would give
    // 0.345703 and fail.
    wp.SetType(static_cast<WhitePointType>(4));
    EXPECT_EQ(wp.GetType(), 4);
    EXPECT_NEAR(wp.get_sx(), 0.3127, kTol);
    EXPECT_NEAR(wp.get_sy(), 0.329, kTol);
}

TEST(StandardTest, BuiltInStandardsBringTheirPrimariesAndGamma22)
{
    struct Row {
        StandardType type;
        double w[2], r[2], g[2], b[2];
    };
    const Row rows[] = {
        {BT2020, {0.3127, 0.329}, {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}},
        {BT709, {0.3127, 0.329}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}},
        {DCI_P3, {0.314, 0.351}, {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}},
    };
    for (const Row& row : rows) {
        Standard s;
        // A gamma other than 2.2 is set first, to show that SetType writes it and does not merely
        // leave a default.
        s.gamma = 2.6;
        s.SetType(row.type);
        StandardData d;
        s.GetData(d);
        EXPECT_NEAR(s.gamma, 2.2, kTol) << row.type;
        const double got[8] = {d.wx, d.wy, d.rx, d.ry, d.gx, d.gy, d.bx, d.by};
        const double want[8] = {row.w[0], row.w[1], row.r[0], row.r[1], row.g[0], row.g[1], row.b[0], row.b[1]};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(got[i], want[i], kTol) << row.type << " value " << i;
    }
}

TEST(StandardTest, UserTypeClearsTheChromaticitiesAndKeepsGamma)
{
    for (double gamma : {2.2, 2.6}) {
        Standard s;
        s.SetType(BT709);
        // Gamma is set after SetType(BT709), which would put it back to 2.2. The run with 2.6
        // tells a kept gamma from a reset one.
        s.gamma = gamma;
        s.SetType(USER);
        EXPECT_EQ(s.GetType(), USER);
        EXPECT_NEAR(s.gamma, gamma, kTol);
        StandardData d;
        s.GetData(d);
        // The cleared values are compared exactly, as they must be 0 and not merely small.
        for (double v : {d.wx, d.wy, d.rx, d.ry, d.gx, d.gy, d.bx, d.by})
            EXPECT_EQ(v, 0.0) << "gamma " << gamma;
    }
}

TEST(StandardTest, ValidChromaticityPairs)
{
    struct Row {
        double x, y;
        bool valid;
    };
    // The rows fit the rule x > 0, y > 0 and x + y <= 1: (0.5, 0.5) lies on the limit and is
    // valid, (0.6, 0.6) sums to 1.2 and is not, and a zero on either axis is refused.
    const Row rows[] = {
        {0.3127, 0.329, true}, {0.5, 0.5, true},  {0.0, 0.33, false}, {0.64, 0.0, false},
        {0.6, 0.6, false},     {1.0, 0.0, false}, {-0.1, 0.5, false}, {0.2, 1.0, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Standard::IsValidXY(r.x, r.y), r.valid) << r.x << ", " << r.y;
}

TEST(ColorVolumePropertyTest, DefaultsAreBT2020LabD50OverTheEightCorners)
{
    ColorVolumeProperty p;
    EXPECT_EQ(p.standard.GetType(), BT2020);
    EXPECT_NEAR(p.standard.gamma, 2.2, kTol);
    EXPECT_EQ(p.colorSystem.GetType(), LAB);
    EXPECT_EQ(p.whitePoint.GetType(), D50);
    EXPECT_EQ(p.colorPattern.GetColorPatternN(), 2);
    EXPECT_EQ(p.colorPattern.GetColorPatternSize(), 8u);
    EXPECT_EQ(p.normType, 0);
    EXPECT_NEAR(p.normValue, 1.0, kTol);
    EXPECT_EQ(p.delay, 1);

    // A copy owns its own colour list.
    ColorVolumeProperty copy = p;
    // The original gets 602 colours after the copy was made; the copy must still have its eight.
    p.colorPattern = ColorPatternData(PATTERN_602, 0, 255);
    EXPECT_EQ(copy.colorPattern.GetColorPatternSize(), 8u);
}

TEST(ColorVolumePropertyTest, NamesForTheFileHeader)
{
    ColorVolumeProperty p;
    p.normType = 1;
    p.normValue = 120;
    // Type 1 gives the value as text with four decimals. Type 0 gives a name instead, although
    // normValue is still 120.
    EXPECT_EQ(p.GetNormTextValue(), "120.0000");
    p.normType = 0;
    EXPECT_EQ(p.GetNormTextValue(), "COLORVOLUME_NORMALIZATION_RELATIVE");

    // The last entry, 5, is an unknown type and takes the user-defined name, the same as type 3.
    const std::pair<int, const char*> standards[] = {{0, "COLORVOLUME_REFERENCE_BT2020"},
                                                     {1, "COLORVOLUME_REFERENCE_BT709"},
                                                     {2, "COLORVOLUME_REFERENCE_DCIP3"},
                                                     {3, "COLORVOLUME_REFERENCE_USER_DEFINED"},
                                                     {5, "COLORVOLUME_REFERENCE_USER_DEFINED"}};
    for (const auto& [type, name] : standards) {
        p.standard.SetType(static_cast<StandardType>(type));
        EXPECT_EQ(p.GetStandardName(), name) << type;
    }

    // The unknown type 9 follows YUV, so the LAB name it gets is a fall-back and not the name of
    // the type set before.
    const std::pair<int, const char*> systems[] = {{0, "COLORVOLUME_COLOR_SYSTEM_LAB"},
                                                   {1, "COLORVOLUME_COLOR_SYSTEM_YXY"},
                                                   {2, "COLORVOLUME_COLOR_SYSTEM_YUV"},
                                                   {9, "COLORVOLUME_COLOR_SYSTEM_LAB"}};
    for (const auto& [type, name] : systems) {
        p.colorSystem.SetType(static_cast<ColorSystemType>(type));
        EXPECT_EQ(p.GetColorSystemName(), name) << type;
    }

    p.whitePoint.SetType(D65);
    EXPECT_EQ(p.GetWhitePointName(), "COLORVOLUME_WHITE_POINT_D65");
    p.whitePoint.SetType(D50);
    EXPECT_EQ(p.GetWhitePointName(), "COLORVOLUME_WHITE_POINT_D50");
}

}  // namespace
