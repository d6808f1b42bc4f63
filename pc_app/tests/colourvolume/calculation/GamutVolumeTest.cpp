// Gamut volumes in CIELAB over the RGB-cube surface mesh, as the display
// metrology method (ICDM IDMS, IEC 62977-3-5) computes them: the enclosed
// volume sum(a . (b x c))/6 over the triangles (divergence theorem).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../support/GamutVolume.h"
#include "../support/VolumeRecords.h"
#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/ColorVolumeConnectionInfo.h"

namespace {

using namespace ColorVolume;
using List = ColorVolumeCalculation::List;

using volumetest::AdaptToD50;
using volumetest::LabVolume;
using volumetest::Mat;
using volumetest::Mul;
using volumetest::SrgbDecode;
using volumetest::Vec;

TEST(GamutVolumeTest, SrgbDisplayGivesThePublishedVolume)
{
    const Mat srgb = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
    const Vec white = Mul(srgb, {1, 1, 1});

    ColorVolumeProperty p;  // D50, relative normalisation
    p.colorPattern = ColorPatternData(PATTERN_602, 0, 255);
    List measured;
    for (const RGBClr& c : p.colorPattern.mColorList) {
        const Vec xyz = AdaptToD50(Mul(srgb, {SrgbDecode(c.r), SrgbDecode(c.g), SrgbDecode(c.b)}), white);
        measured.push_back(volumetest::Record(static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b),
                                              100 * xyz[0], 100 * xyz[1], 100 * xyz[2]));
    }
    ColorVolumeCalculation::CalculateLab(measured, p);
    // 830 732 for the method's 602-colour sRGB set; this display model
    // differs from the method by the white point's rounding and the L*
    // black-point correction (none here, the black is 0).
    EXPECT_NEAR(LabVolume(measured, 11), 830732, 830732 * 0.005);
}

TEST(GamutVolumeTest, ReferenceVolumesOfTheStandards)
{
    struct Row {
        StandardType standard;
        WhitePointType white;
        int n;
        double volume;
    };
    const Row rows[] = {
        {BT709, D65, 11, 819066},   {BT709, D50, 11, 896561},   {DCI_P3, D65, 11, 1153516},
        {BT2020, D65, 11, 1852434}, {BT2020, D50, 11, 2037494}, {BT709, D65, 2, 758379},
        {BT709, D65, 3, 797352},    {BT709, D65, 5, 815374},    {BT709, D65, 6, 817680},
    };
    for (const Row& row : rows) {
        ColorVolumeProperty p;
        p.standard.SetType(row.standard);
        p.whitePoint.SetType(row.white);
        p.colorPattern = ColorPatternData(static_cast<ColorPattern>(26 - row.n), 0, 255);
        List ref;
        // The peak does not matter under relative normalisation.
        ColorVolumeCalculation::GetAllStandard(ref, p, ColorVolumeCalculation::CalcStandardXYZ(p, 250));
        ColorVolumeCalculation::CalculateLab(ref, p);
        EXPECT_NEAR(LabVolume(ref, row.n), row.volume, row.volume * 1e-4)
            << "standard " << row.standard << " white " << row.white << " N " << row.n;
    }
}

}  // namespace
