// Dominant and complementary wavelength with excitation purity, and back.
#include <gtest/gtest.h>

#include <cmath>

#include "CmfData.h"
#include "ColorCalc.h"

namespace {

constexpr double kThird = 1.0 / 3.0;

struct Dwl {
    int rc;
    double wavelength, purity, sign;
};

// The outputs start at -1, which is neither a wavelength nor a purity, so a value the library
// leaves unwritten does not pass for a result. The luminances 10 and 100 stay fixed because the
// tests here vary chromaticity only.
Dwl Dominant(double x, double y, double xw = kThird, double yw = kThird, short observer = 0)
{
    const double s[3] = {10, x, y}, w[3] = {100, xw, yw};
    double out[3] = {-1, -1, -1};
    const int rc = CalculateDominantWavelengthFromYxy(s, w, out, observer);
    return {rc, out[0], out[1], out[2]};
}

TEST(DominantWavelength, WorkedExamples)
{
    const Dwl orange = Dominant(0.6, 0.35);
    ASSERT_EQ(orange.rc, 1);
    EXPECT_NEAR(orange.wavelength, 604.6, 0.05);
    EXPECT_NEAR(orange.purity, 85.1, 0.05);
    EXPECT_EQ(orange.sign, 1.0);

    // Magenta lies in the purple gap: complementary, against the purple line.
    const Dwl magenta = Dominant(0.35, 0.2);
    ASSERT_EQ(magenta.rc, 1);
    EXPECT_NEAR(magenta.wavelength, 547.9, 0.05);
    EXPECT_NEAR(magenta.purity, 55.4, 0.05);
    EXPECT_EQ(magenta.sign, -1.0);
}

// A point between a white and the spectral colour of wavelength L at the
// fraction p has dominant wavelength L and purity 100 p. The spectral
// colours come from the colour-matching functions, not from the library.
TEST(DominantWavelength, MixturesOfSpectralColourAndWhite)
{
    struct White {
        double x, y;
    };
    const White whites[] = {{kThird, kThird}, {0.31271, 0.32902}, {0.44757, 0.40745}};
    for (bool ten : {false, true}) {
        for (const White& w : whites) {
            // Whole nanometres fall on points of the 1 nm locus table, so no interpolation error
            // enters and 1e-9 has to cover rounding only. 700 nm would not do for 2 degrees, where
            // the table itself is 7e-8 away from the colour-matching functions.
            for (int nm : {400, 450, 480, 500, 520, 550, 580, 600, 650}) {
                for (double p : {0.1, 0.5, 1.0}) {
                    SCOPED_TRACE(::testing::Message()
                                 << (ten ? "10" : "2") << "deg " << nm << " nm p " << p << " white " << w.x);
                    const auto s = SpectralXy(ten, nm);
                    const Dwl r = Dominant(w.x + p * (s[0] - w.x), w.y + p * (s[1] - w.y), w.x, w.y,
                                           ten ? kObserver10 : kObserver2);
                    ASSERT_EQ(r.rc, 1);
                    EXPECT_NEAR(r.wavelength, nm, 1e-9);
                    EXPECT_NEAR(r.purity, 100 * p, 1e-9);
                    EXPECT_EQ(r.sign, 1.0);
                }
            }
        }
    }
}

TEST(DominantWavelength, PurpleLineGivesFullPurityComplementary)
{
    // Midway along the purple line from 360 nm to 701 nm, seen from 1/3, 1/3.
    const auto a = SpectralXy(false, 360), b = SpectralXy(false, 701);
    // The midpoint of the two ends lies on the purple line itself, so its distance from the white
    // is the whole distance and the purity is 100. The wavelength is where the line from the
    // sample through the white meets the other side of the locus, among the greens, and is checked
    // as a range only.
    const Dwl r = Dominant((a[0] + b[0]) / 2, (a[1] + b[1]) / 2);
    ASSERT_EQ(r.rc, 1);
    EXPECT_EQ(r.sign, -1.0);
    EXPECT_NEAR(r.purity, 100.0, 1e-9);
    EXPECT_GT(r.wavelength, 490);
    EXPECT_LT(r.wavelength, 570);
}

TEST(DominantWavelength, SampleEqualToWhite)
{
    // With no distance between sample and white there is no direction and hence no wavelength. The
    // return code is 0 as for a failure, but purity 0 and sign 1 are still written; a caller tells
    // the two apart by the purity, which is kMaxF in the failures below.
    const Dwl r = Dominant(0.31271, 0.32902, 0.31271, 0.32902);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.wavelength, kMaxF);
    EXPECT_EQ(r.purity, 0.0);
    EXPECT_EQ(r.sign, 1.0);
}

TEST(DominantWavelength, FailuresWriteMaxF)
{
    struct Case {
        double x, y, xw, yw;
    };
    // The first four leave the range -0.2 to 1.2 by 0.01 in one coordinate. NaN has its own rows
    // because it compares false with every bound, so a plain "too small or too large" test would
    // let it through. For (0.9, 0.3) the coordinates are in range, but the ray from 1/3, 1/3
    // crosses the locus, where x + y is about 1, after 0.625 of its length, which makes the purity
    // about 160.
    const Case cases[] = {
        {1.21, 0.3, kThird, kThird},
        {-0.21, 0.3, kThird, kThird},
        {0.3, 1.21, kThird, kThird},
        {0.3, -0.21, kThird, kThird},
        {NAN, 0.3, kThird, kThird},
        {0.9, 0.3, kThird, kThird},                  // purity > 120
        {0.3, 0.3, Locus02[200].x, Locus02[200].y},  // white on the locus
        {0.3, 0.3, NAN, kThird},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " / " << c.xw << ", " << c.yw);
        const Dwl r = Dominant(c.x, c.y, c.xw, c.yw);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.wavelength, kMaxF);
        EXPECT_EQ(r.purity, kMaxF);
        EXPECT_EQ(r.sign, kMaxF);
    }
}

TEST(HueAngle, Quadrants)
{
    struct Case {
        double dx, dy, angle;
    };
    // The input is the offset from the white, not a chromaticity, and the angle is in degrees from
    // 0 up to 360. atan2 alone would give -90 for (0, -1), where 270 is wanted.
    const Case cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, -1, 315}, {-1, -1, 225}};
    for (const Case& c : cases) {
        const ChromaticityData d{c.dx, c.dy};
        double a;
        EXPECT_EQ(calculate_batei_H(&d, &a), 1);
        EXPECT_NEAR(a, c.angle, 1e-12) << c.dx << ", " << c.dy;
    }
    const ChromaticityData zero{0, 0};
    // 0 is a valid angle, so starting from it shows that the failure really writes kMaxF.
    double a = 0;
    EXPECT_EQ(calculate_batei_H(&zero, &a), 0);
    EXPECT_EQ(a, kMaxF);
}

TEST(HueAngle, TableNonIncreasingAroundGreen)
{
    for (const ChromaticityData* locus : {Locus02, Locus10}) {
        double angles[kLocusPoints];
        const double white[2] = {0.31271, 0.32902};
        ASSERT_EQ(calculate_batei_degree(locus, white, angles), 1);
        // Seen from this white the 360 nm point lies near 247 degrees and the red end near 351,
        // which is also -9. The order holds only if the angles run on past 0 instead of jumping by
        // 360; the whole fall is then about 256 degrees, and what is left of the circle is the
        // purple gap.
        for (int i = 1; i < kLocusPoints; ++i)
            EXPECT_LE(angles[i], angles[i - 1]) << i;
        EXPECT_GT(angles[0] - angles[kLocusPoints - 1], 180);
        EXPECT_LT(angles[0] - angles[kLocusPoints - 1], 360);
    }
    double angles[kLocusPoints];
    const double onLocus[2] = {Locus02[100].x, Locus02[100].y};
    // A white equal to a locus point has a zero offset there, so that point has no angle and the
    // whole table is refused.
    EXPECT_EQ(calculate_batei_degree(Locus02, onLocus, angles), 0);
}

TEST(CalcDominantWavelength, WhiteSelection)
{
    const double Yxy[3] = {10, 0.6, 0.35};
    const ColorDataDescriptor data{kColorKindYxy, 4, 65, 1, Yxy};

    // Numbered white: D65 of the 2-degree observer.
    double out[5] = {0, 0, 0, 0, 0};
    ASSERT_EQ(CalcDominantWavelength(1, 4, &data, nullptr, out), 1);
    // The white made from the table's X, Y, Z may differ from these quotients
    // in the last bit, which atan2 and the interpolation carry on: 1e-9 nm
    // and 1e-9 % are far above that and far below a wrong white.
    const Dwl d65 = Dominant(0.6, 0.35, 95.047 / 303.93, 100 / 303.93, 1);
    // 303.93 is X + Y + Z of the 2-degree D65, 95.047 + 100 + 108.883, so the quotients are its x
    // and y, about 0.3127 and 0.3290.
    EXPECT_NEAR(out[0], d65.wavelength, 1e-9);
    EXPECT_NEAR(out[1], d65.purity, 1e-9);

    // No such white (observer 0 knows no illuminant): 1/3, 1/3.
    const Dwl neutral = Dominant(0.6, 0.35);
    ASSERT_EQ(CalcDominantWavelength(0, 4, &data, nullptr, out), 1);
    // Exact equality is right here, unlike for D65: both sides use the same 1/3 and no sum of
    // table values can round differently.
    EXPECT_EQ(out[0], neutral.wavelength);
    EXPECT_EQ(out[1], neutral.purity);

    // Number 0: the white given in out[3], out[4]; 0 stands for 1/3.
    double given[5] = {0, 0, 0, 0.31271, 0.32902};
    // With number 0 the output array is also input, so elements 3 and 4 must hold a white or zeros
    // before the call.
    ASSERT_EQ(CalcDominantWavelength(0, 0, &data, nullptr, given), 1);
    EXPECT_EQ(given[0], Dominant(0.6, 0.35, 0.31271, 0.32902).wavelength);
    EXPECT_EQ(given[3], 0.31271);
    double zeros[5] = {0, 0, 0, 0, 0};
    ASSERT_EQ(CalcDominantWavelength(0, 0, &data, nullptr, zeros), 1);
    EXPECT_EQ(zeros[0], neutral.wavelength);
    EXPECT_EQ(zeros[1], neutral.purity);
    EXPECT_EQ(zeros[2], 1.0);
}

TEST(CalcDominantWavelength, RequiresYxy)
{
    const double XYZ[3] = {50, 40, 10};
    const ColorDataDescriptor data{kColorKindXYZ, 4, 65, 1, XYZ};
    double out[5] = {0, 0, 0, 0, 0};
    // A colour given as XYZ is refused rather than converted, even though x and y could be
    // computed from it.
    EXPECT_EQ(CalcDominantWavelength(1, 0, &data, nullptr, out), 0);
    EXPECT_EQ(out[0], kMaxF);
    EXPECT_EQ(out[1], kMaxF);
    EXPECT_EQ(out[2], kMaxF);
}

struct Light {
    int rc;
    double x, y;
};

// The conversion takes no white: it works against 1/3, 1/3, so only results of Dominant with its
// default white can be compared with it. Failure is -1 here, where the opposite direction returns
// 0.
Light ToXy(double wavelength, double purity, double sign, short observer = 0)
{
    const double in[3] = {wavelength, purity, sign};
    double xy[2] = {-1, -1};
    const int rc = ConvertDwlToxy_Light(in, xy, observer);
    return {rc, xy[0], xy[1]};
}

TEST(DwlToxy, SpectralColoursAtFullPurity)
{
    for (bool ten : {false, true}) {
        for (int nm : {380, 470, 510, 555, 610, 690}) {
            const auto s = SpectralXy(ten, nm);
            const Light l = ToXy(nm, 100, 1, ten ? kObserver10 : kObserver2);
            ASSERT_EQ(l.rc, 1);
            EXPECT_NEAR(l.x, s[0], 1e-12) << nm;
            EXPECT_NEAR(l.y, s[1], 1e-12) << nm;
        }
    }
}

// lambda, Pe -> x, y -> lambda, Pe against 1/3, 1/3, dominant and
// complementary.
TEST(DwlToxy, RoundTripOverGrid)
{
    for (short observer : {kObserver2, kObserver10}) {
        // Steps of 7.5 from 400.25 never land on a whole nanometre, so each wavelength lies
        // between two locus points. The 1e-9 agreement therefore requires both directions to
        // interpolate in the same way.
        for (double nm = 400.25; nm < 690; nm += 7.5) {
            for (double purity : {5.0, 40.0, 80.0, 100.0}) {
                SCOPED_TRACE(::testing::Message() << observer << " " << nm << " nm " << purity << " %");
                const Light l = ToXy(nm, purity, 1, observer);
                ASSERT_EQ(l.rc, 1);
                const Dwl d = Dominant(l.x, l.y, kThird, kThird, observer);
                ASSERT_EQ(d.rc, 1);
                EXPECT_NEAR(d.wavelength, nm, 1e-9);
                EXPECT_NEAR(d.purity, purity, 1e-9);
                EXPECT_EQ(d.sign, 1.0);
            }
        }
        // Greens have complements in the purple gap.
        for (double nm = 500.5; nm < 560; nm += 5) {
            for (double purity : {10.0, 60.0, 100.0}) {
                SCOPED_TRACE(::testing::Message() << observer << " -" << nm << " nm " << purity << " %");
                // Sign -1 puts the colour on the far side of the white, so purity 100 reaches the
                // purple line instead of the spectral locus.
                const Light l = ToXy(nm, purity, -1, observer);
                ASSERT_EQ(l.rc, 1);
                const Dwl d = Dominant(l.x, l.y, kThird, kThird, observer);
                ASSERT_EQ(d.rc, 1);
                EXPECT_NEAR(d.wavelength, nm, 1e-9);
                EXPECT_NEAR(d.purity, purity, 1e-9);
                EXPECT_EQ(d.sign, -1.0);
            }
        }
    }
}

TEST(DwlToxy, ZeroPurityIsTheWhite)
{
    // At purity 0 the wavelength has no influence and the white comes back exactly. This step
    // cannot be reversed, since Dominant returns 0 for a sample equal to the white.
    const Light l = ToXy(555, 0, 1);
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.x, kThird);
    EXPECT_EQ(l.y, kThird);
}

TEST(DwlToxy, RejectedInput)
{
    struct Case {
        double nm, purity, sign;
        short observer;
    };
    // Both directions share the purity limit of 120. The line from 600 nm through 1/3, 1/3 comes
    // out on the spectral locus in the blue-green, not on the purple line, so there is no colour
    // for sign -1.
    const Case cases[] = {
        {359.9, 50, 1, 0},  {699.1, 50, 1, 0}, {701.1, 50, 1, 2}, {500, -0.1, 1, 0},
        {500, 120.1, 1, 0}, {NAN, 50, 1, 0},   {600, 50, -1, 0},  // 600 nm has no complement
    };
    for (const Case& c : cases) {
        const Light l = ToXy(c.nm, c.purity, c.sign, c.observer);
        EXPECT_EQ(l.rc, -1) << c.nm << " nm " << c.purity << " %";
        EXPECT_EQ(l.x, kMaxF);
        EXPECT_EQ(l.y, kMaxF);
    }
}

TEST(DwlToxy, RedEndOfEachObserver)
{
    // 699 nm is the last wavelength for 2 degrees, 701 nm for 10 degrees,
    // which is the last locus point itself.
    const Light two = ToXy(699, 100, 1, kObserver2);
    ASSERT_EQ(two.rc, 1);
    // The index is the wavelength less 360: 699 gives 339 and 701 gives 341. As 341 is the last
    // point, interpolation at 701 nm must not need a point beyond it.
    EXPECT_NEAR(two.x, Locus02[339].x, 1e-12);
    const Light ten = ToXy(701, 100, 1, kObserver10);
    ASSERT_EQ(ten.rc, 1);
    EXPECT_NEAR(ten.x, Locus10[341].x, 1e-12);
    EXPECT_NEAR(ten.y, Locus10[341].y, 1e-12);
    EXPECT_EQ(ToXy(700, 100, 1, kObserver2).rc, -1);
}

}  // namespace
