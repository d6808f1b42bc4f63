// The list operations: L*a*b* with the black-point correction under both
// normalisations, Yxy and Yu'v', the reference list of a standard and the
// way back from L*a*b* to X, Y, Z.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../support/VolumeRecords.h"
#include "colourvolume/ColorVolumeCalculation.h"

namespace {

using namespace ColorVolume;
using List = ColorVolumeCalculation::List;
using volumetest::Record;

// A grey of luminance Y on the D65 white point.
MX_SDK::ColorVolumeMeasureData Grey(int level, double Y)
{
    return Record(level, level, level, Y * 0.3127 / 0.329, Y, Y * (1 - 0.3127 - 0.329) / 0.329);
}

ColorVolumeProperty D65Property()
{
    ColorVolumeProperty p;
    p.whitePoint.SetType(D65);
    return p;
}

TEST(CalculateLabTest, RelativeNormalisationPutsWhiteAt100AndBlackAt0)
{
    // A black of 0.5 % of the white, a grey at L* 50 before the correction.
    List list = {Grey(128, 18.4187 * 2), Grey(0, 1.0), Grey(255, 200)};
    list.push_back(Record(255, 0, 0, 82.5, 42.5, 3.9));
    ColorVolumeCalculation::CalculateLab(list, D65Property());

    EXPECT_NEAR(list[2].L, 100, 1e-9);
    EXPECT_NEAR(list[1].L, 0, 1e-9);
    // L* 50 moved by the correction: (50 - Lk) * 100 / (100 - Lk).
    const double Lk = 116 * 7.787 * 0.005;  // Y/Yn 0.005 lies on the linear branch
    EXPECT_NEAR(list[0].L, (50 - Lk) * 100 / (100 - Lk), 1e-3);
    // Greys on the white point have no chroma; a* and b* are not corrected.
    for (int i : {0, 1, 2}) {
        EXPECT_NEAR(list[i].a, 0, 1e-9) << i;
        EXPECT_NEAR(list[i].b, 0, 1e-9) << i;
    }
    const LabValue red =
        ColorVolumeCalculation::CalcLab(82.5, 42.5, 3.9, 200 * 0.3127 / 0.329, 200, 200 * (1 - 0.3127 - 0.329) / 0.329);
    EXPECT_NEAR(list[3].a, red.a, 1e-12);
    EXPECT_NEAR(list[3].b, red.b, 1e-12);
}

TEST(CalculateLabTest, UserNormalisationAtTwiceTheWhite)
{
    List list = {Grey(0, 0.2), Grey(255, 100)};
    ColorVolumeProperty p = D65Property();
    p.normType = 1;
    p.normValue = 200;
    ColorVolumeCalculation::CalculateLab(list, p);
    EXPECT_NEAR(list[1].L, 76.069, 1e-3);
    EXPECT_NEAR(list[0].L, 0, 1e-9);
}

TEST(CalculateLabTest, WithoutWhiteOrBlackTheDefaultsStandInWithoutACrash)
{
    const ColorVolumeProperty p = D65Property();
    // No white: its luminance is 1 and its L* that of an invalid record.
    List noWhite = {Grey(0, 0.0), Record(255, 0, 0, 41.2, 21.3, 1.9)};
    ColorVolumeCalculation::CalculateLab(noWhite, p);
    // No black: its L* is that of an invalid record.
    List noBlack = {Grey(255, 100), Record(255, 0, 0, 41.2, 21.3, 1.9)};
    ColorVolumeCalculation::CalculateLab(noBlack, p);
    for (const List* list : {&noWhite, &noBlack})
        for (const auto& d : *list)
            EXPECT_FALSE(std::isfinite(d.L));
    // a* and b* need no corner records.
    const LabValue red =
        ColorVolumeCalculation::CalcLab(41.2, 21.3, 1.9, 100 * 0.3127 / 0.329, 100, 100 * (1 - 0.3127 - 0.329) / 0.329);
    EXPECT_NEAR(noBlack[1].a, red.a, 1e-12);
    EXPECT_NEAR(noBlack[1].b, red.b, 1e-12);

    List empty;
    ColorVolumeCalculation::CalculateLab(empty, p);
    EXPECT_TRUE(empty.empty());
}

TEST(CalculateLabTest, ZeroNormalisationStoresNonFiniteValues)
{
    List list = {Grey(0, 0.2), Grey(128, 20), Grey(255, 100)};
    ColorVolumeProperty p = D65Property();
    p.normType = 1;
    p.normValue = 0;
    ColorVolumeCalculation::CalculateLab(list, p);
    for (const auto& d : list)
        EXPECT_FALSE(std::isfinite(d.L) && std::isfinite(d.a) && std::isfinite(d.b));
}

TEST(ChromaticityTest, YxyAndYudvdOfPublishedWhites)
{
    const int unit = MX_SDK::ColorMeasureData::mBrightnessUnit;
    MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
    // CIE 015 illuminants (2 degrees): XYZ with x, y and u', v'.
    struct Row {
        const char* name;
        double X, Y, Z, x, y, u, v;
    };
    const Row rows[] = {
        {"D65", 95.047, 100, 108.883, 0.31273, 0.32902, 0.19784, 0.46834},
        {"D50", 96.422, 100, 82.521, 0.34567, 0.35850, 0.20916, 0.48808},
        {"A", 109.850, 100, 35.585, 0.44757, 0.40745, 0.25597, 0.52429},
    };
    List list;
    for (const Row& r : rows)
        list.push_back(Record(0, 0, 0, r.X, r.Y, r.Z));
    List other = list;
    ColorVolumeCalculation::CalculateYxy(list);
    ColorVolumeCalculation::CalculateYudvd(other);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_NEAR(list[i].getsX(), rows[i].x, 2e-5) << rows[i].name;
        EXPECT_NEAR(list[i].getsY(), rows[i].y, 2e-5) << rows[i].name;
        EXPECT_NEAR(list[i].getLvCdm(), 100, 1e-12) << rows[i].name;
        EXPECT_NEAR(other[i].getud(), rows[i].u, 2e-5) << rows[i].name;
        EXPECT_NEAR(other[i].getvd(), rows[i].v, 2e-5) << rows[i].name;
        EXPECT_NEAR(other[i].getLvCdm(), 100, 1e-12) << rows[i].name;
    }

    // A black has no chromaticity: stored as it comes, no crash.
    List black = {Record(0, 0, 0, 0, 0, 0)};
    ColorVolumeCalculation::CalculateYxy(black);
    ColorVolumeCalculation::CalculateYudvd(black);
    EXPECT_TRUE(std::isnan(black[0].getsX()) && std::isnan(black[0].getud()));
    MX_SDK::ColorMeasureData::mBrightnessUnit = unit;
}

TEST(GetAllStandardTest, CornersOfTheDefaultPattern)
{
    ColorVolumeProperty p;  // BT.2020, gamma 2.2, the eight corners
    const StdWRGB s = ColorVolumeCalculation::CalcStandardXYZ(p, 100);
    List out = {Grey(1, 1)};
    ColorVolumeCalculation::GetAllStandard(out, p, s);
    ASSERT_EQ(out.size(), 8u);
    for (size_t i = 0; i < out.size(); ++i) {
        const wxColour c = p.colorPattern.GetColorOfIndex(static_cast<unsigned>(i));
        EXPECT_EQ(out[i].red, c.Red());
        EXPECT_EQ(out[i].green, c.Green());
        EXPECT_EQ(out[i].blue, c.Blue());
    }
    const auto& white = out.back();
    EXPECT_NEAR(white.getX(), s.WX, 1e-9);
    EXPECT_NEAR(white.getY(), s.WY, 1e-9);
    EXPECT_NEAR(white.getZ(), s.WZ, 1e-9);
    const auto& black = out.front();
    const double k = std::pow(1.0 / 256, 2.2);
    EXPECT_NEAR(black.getX(), s.WX * k, 1e-12);
    EXPECT_NEAR(black.getY(), s.WY * k, 1e-12);
    EXPECT_NEAR(black.getZ(), s.WZ * k, 1e-12);

    ColorVolumeProperty none;
    none.colorPattern.Reset();
    ColorVolumeCalculation::GetAllStandard(out, none, s);
    EXPECT_TRUE(out.empty());
}

TEST(GetAllStandardTest, BT709ReferenceAtD65HasTheCielabPrimaries)
{
    ColorVolumeProperty p = D65Property();
    p.standard.SetType(BT709);
    List ref;
    ColorVolumeCalculation::GetAllStandard(ref, p, ColorVolumeCalculation::CalcStandardXYZ(p, 100));
    ColorVolumeCalculation::CalculateLab(ref, p);
    // ISO/CIE 11664-4 values of the BT.709 primaries against their white.
    struct Row {
        int r, g, b;
        double L, a, bb;
    };
    const Row rows[] = {
        {255, 0, 0, 53.24, 80.09, 67.20}, {0, 255, 0, 87.74, -86.18, 83.19}, {0, 0, 255, 32.30, 79.20, -107.86}};
    for (const Row& row : rows) {
        bool found = false;
        for (const auto& d : ref) {
            if (d.red != row.r || d.green != row.g || d.blue != row.b)
                continue;
            found = true;
            EXPECT_NEAR(d.L, row.L, 0.02) << row.r << "," << row.g << "," << row.b;
            EXPECT_NEAR(d.a, row.a, 0.02) << row.r << "," << row.g << "," << row.b;
            EXPECT_NEAR(d.b, row.bb, 0.02) << row.r << "," << row.g << "," << row.b;
        }
        EXPECT_TRUE(found);
    }
}

TEST(CalculateXYZTest, StoredLabBackToXYZ)
{
    ColorVolumeProperty p = D65Property();
    List list(3);
    list[0].red = list[0].green = list[0].blue = 0;
    list[1].red = list[1].green = list[1].blue = 128;
    list[1].L = 50;
    list[2].red = list[2].green = list[2].blue = 255;
    list[2].L = 100;
    ColorVolumeCalculation::CalculateXYZ(list, p);
    // L* 50 is Y 18.4187 of a white of 100; a grey has the white's x, y.
    EXPECT_NEAR(list[1].getY(), 18.4187, 1e-3);
    EXPECT_NEAR(list[1].getX() / list[1].getY(), 0.3127 / 0.329, 1e-9);
    EXPECT_NEAR(list[2].getY(), 100, 1e-9);
    EXPECT_NEAR(list[2].getZ(), 100 * (1 - 0.3127 - 0.329) / 0.329, 1e-9);
    EXPECT_NEAR(list[0].getY(), 0, 1e-9);
}

}  // namespace
