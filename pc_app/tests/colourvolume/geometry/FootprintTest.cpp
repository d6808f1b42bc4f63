// One volume's outlines over the reference lists of the standards: the
// footprints against the chromaticity triangles of the published primaries
// (ITU-R BT.709, SMPTE RP 431-2 / DCI-P3, ITU-R BT.2020), and the cut that
// both volumes share.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/CrossSectionGeometry.h"

namespace {

using namespace ColorVolume;
using Chroma::CrossSectionGeometry;
using Chroma::Vector2;
using List = ColorVolumeCalculation::List;
using Outline = std::vector<Vector2>;

// Runs reference colour lists through ComputeOutlines and checks the resulting footprint and
// cross-section by area, containment and level. Reference fills a list for one standard and peak;
// ComputeOutlines then writes the drawing points, the footprint of the whole volume and the
// cross-section at a percentage of its height. Outlines are closed counter-clockwise rings, which
// Area and Within depend on. The level travels between calls: a test opens it for an independent
// cut, or passes it on so that a second volume is cut at the same height.
const int kPercentages[] = {10, 50, 90};

// Shoelace sum over a closed ring, positive when it runs counter-clockwise; the unit square gives
// 2 / 2 = 1. The ring must repeat its first point at the end, otherwise the closing edge is
// missing from the sum.
double Area(const Outline& ring)
{
    double sum = 0;
    // Writing i + 1 < size() instead of i < size() - 1 keeps an empty ring from wrapping the
    // unsigned size; its area is 0.
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    return sum / 2;
}

// Whether p lies inside the closed counter-clockwise ring, within tol.
bool Within(const Outline& ring, const Vector2& p, double tol)
{
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const double len = std::hypot(ring[i + 1].x - ring[i].x, ring[i + 1].y - ring[i].y);
        // The cross product is the edge length times the signed distance of p from the edge, so
        // scaling by len makes tol a distance in drawing units. Negative values lie to the right
        // of the edge, which is outside for a counter-clockwise ring.
        if (CrossSectionGeometry::crossProduct(ring[i], ring[i + 1], p) < -tol * len)
            return false;
    }
    return true;
}

struct FootprintFixture : ::testing::Test {
    ColorVolumeProperty props;
    CrossSectionGeometry geometry;
    std::vector<Chroma::Vector3<float>> points;
    Outline footprint, crossSection;

    void SetUp() override
    {
        props.colorPattern = ColorPatternData(PATTERN_602, 0, 255);
        geometry.SetCVProps(props);
    }
    // Changes the standard and white point in the shared props, but not the colour system, which
    // the caller sets. Both must be in place before CalcStandardXYZ derives the reference from
    // them. The coordinates of all three systems are then filled in, so one list serves whichever
    // system is selected.
    List Reference(StandardType standard, double peak = 250)
    {
        props.standard.SetType(standard);
        props.whitePoint.SetType(D65);
        List list;
        ColorVolumeCalculation::GetAllStandard(list, props, ColorVolumeCalculation::CalcStandardXYZ(props, peak));
        ColorVolumeCalculation::CalculateYxy(list);
        ColorVolumeCalculation::CalculateYudvd(list);
        ColorVolumeCalculation::CalculateLab(list, props);
        return list;
    }
};

TEST_F(FootprintFixture, FootprintsAreThePrimaryTriangles)
{
    struct Row {
        StandardType standard;
        ColorSystemType system;
        double area;
    };
    // Areas are in plain x, y or u', v' units. For BT.709 the corners (0.64, 0.33), (0.30, 0.60)
    // and (0.15, 0.06) give (0.0918 + 0.1323) / 2 = 0.11205.
    const Row rows[] = {
        {BT709, YXY, 0.112050}, {DCI_P3, YXY, 0.152000}, {BT2020, YXY, 0.211866},
        {BT709, YUV, 0.064892}, {DCI_P3, YUV, 0.081480}, {BT2020, YUV, 0.111823},
    };
    for (const Row& row : rows) {
        props.colorSystem.SetType(row.system);
        const List list = Reference(row.standard);
        double level = CrossSectionGeometry::kLevelNotFixed;
        // At 0 % the call succeeds with a footprint but no cross-section.
        ASSERT_TRUE(geometry.ComputeOutlines(list, 0, level, points, footprint, crossSection));
        EXPECT_TRUE(crossSection.empty());
        // Single-precision points along the triangle's edges add vertices
        // that change the area by far less than the tolerance.
        ASSERT_GE(footprint.size(), 4u) << "standard " << row.standard << " system " << row.system;
        EXPECT_EQ(footprint.front(), footprint.back());
        // Drawing units are 256 times the chromaticity on both axes, so the area has to be divided
        // by 256 squared.
        EXPECT_NEAR(Area(footprint) / (256.0 * 256.0), row.area, row.area * 1e-4)
            << "standard " << row.standard << " system " << row.system;
    }
}

TEST_F(FootprintFixture, CoverageOfBt2020)
{
    struct Row {
        ColorSystemType system;
        double bt709, p3;
    };
    for (const Row& row : {Row{YXY, 0.5289, 0.7174}, Row{YUV, 0.5803, 0.7287}}) {
        props.colorSystem.SetType(row.system);
        double area[3] = {};
        const StandardType standards[] = {BT709, DCI_P3, BT2020};
        for (int i = 0; i < 3; ++i) {
            double level = CrossSectionGeometry::kLevelNotFixed;
            geometry.ComputeOutlines(Reference(standards[i]), 0, level, points, footprint, crossSection);
            area[i] = Area(footprint);
        }
        // Dividing by the BT.2020 area cancels the drawing scale: in x, y this is 0.112050 /
        // 0.211866 = 0.5289.
        EXPECT_NEAR(area[0] / area[2], row.bt709, 5e-5) << row.system;
        EXPECT_NEAR(area[1] / area[2], row.p3, 5e-5) << row.system;
    }
}

TEST_F(FootprintFixture, CrossSectionsLieInsideTheFootprintAtTheSharedLevel)
{
    for (ColorSystemType system : {LAB, YXY, YUV}) {
        props.colorSystem.SetType(system);
        const List list = Reference(BT709);
        for (int percent : kPercentages) {
            // Reopened for each percentage; otherwise the level of the 10 % cut would also be used
            // for 50 and 90.
            double level = CrossSectionGeometry::kLevelNotFixed;
            ASSERT_TRUE(geometry.ComputeOutlines(list, percent, level, points, footprint, crossSection));
            ASSERT_GE(crossSection.size(), 4u) << system << " at " << percent;
            // A positive area shows that the ring runs counter-clockwise and has not collapsed to
            // a line.
            EXPECT_GT(Area(crossSection), 0) << system << " at " << percent;
            for (const Vector2& p : crossSection)
                EXPECT_TRUE(Within(footprint, p, 1e-3)) << system << " at " << percent;
            // Heights 0..100 after the transform.
            if (system == LAB) {
                // In LAB the lowest height maps to 0 and the highest to 100, so level and
                // percentage agree. The chromaticity systems keep a positive minimum: heights
                // 20..60 become 50..150 there, and 50 % would be level 100.
                EXPECT_NEAR(level, percent, 1e-3);
            }
        }
    }
}

TEST_F(FootprintFixture, BrighterVolumeIsCutAtTheSameScaledHeight)
{
    // The same display at twice the luminance: the heights are scaled to
    // one span, so the two cross-sections agree.
    props.colorSystem.SetType(YXY);
    const List dim = Reference(BT2020, 100);
    const List bright = Reference(BT2020, 200);
    double level = CrossSectionGeometry::kLevelNotFixed;
    Outline dimFootprint, dimSection;
    geometry.ComputeOutlines(dim, 40, level, points, dimFootprint, dimSection);
    const double fixed = level;
    // The level is passed on from the first cut, so the 40 is not applied again to the bright
    // volume.
    geometry.ComputeOutlines(bright, 40, level, points, footprint, crossSection);
    EXPECT_DOUBLE_EQ(level, fixed);
    // Both rings are indexed together below, so differing sizes must end the test here.
    ASSERT_EQ(crossSection.size(), dimSection.size());
    for (size_t i = 0; i < dimSection.size(); ++i) {
        EXPECT_NEAR(crossSection[i].x, dimSection[i].x, 1e-3);
        EXPECT_NEAR(crossSection[i].y, dimSection[i].y, 1e-3);
    }
}

TEST_F(FootprintFixture, FullHeightKeepsTheOutlines)
{
    props.colorSystem.SetType(YXY);
    const List list = Reference(BT709);
    double level = CrossSectionGeometry::kLevelNotFixed;
    geometry.ComputeOutlines(list, 50, level, points, footprint, crossSection);
    const Outline keptFootprint = footprint, keptSection = crossSection;
    // At 100 % the result is false and only the points are cleared. The outlines of the previous
    // call remain, so the return value is what tells a caller that they are not new.
    EXPECT_FALSE(geometry.ComputeOutlines(list, 100, level, points, footprint, crossSection));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(footprint, keptFootprint);
    EXPECT_EQ(crossSection, keptSection);
}

TEST_F(FootprintFixture, InvalidAndFlatLists)
{
    props.colorSystem.SetType(YXY);
    List list = Reference(BT709);
    // Invalid measurements (infinite) and a colour whose x, y are 0/0.
    const double inf = std::numeric_limits<double>::infinity();
    // Starting at 5 in steps of 37 leaves entry 7 alone, which gets NaN chromaticities below but
    // keeps its finite luminance.
    for (size_t i = 5; i < list.size(); i += 37) {
        list[i].setsX(inf);
        list[i].setsY(inf);
        list[i].setY(inf);
    }
    list[7].setsX(std::nan(""));
    list[7].setsY(std::nan(""));
    double level = CrossSectionGeometry::kLevelNotFixed;
    ASSERT_TRUE(geometry.ComputeOutlines(list, 50, level, points, footprint, crossSection));
    for (const Outline* o : {&footprint, &crossSection}) {
        ASSERT_GE(o->size(), 4u);
        for (const Vector2& p : *o)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    EXPECT_TRUE(std::isfinite(level));

    // Every colour at one luminance: a flat footprint and no cross-section.
    for (auto& r : list)
        r.setY(40);
    level = CrossSectionGeometry::kLevelNotFixed;
    // The footprint depends on x and y only and survives equal luminances, so the call still
    // returns true. The cut has no height span to work with and leaves the level open for a later
    // volume.
    ASSERT_TRUE(geometry.ComputeOutlines(list, 50, level, points, footprint, crossSection));
    EXPECT_GE(footprint.size(), 4u);
    EXPECT_TRUE(crossSection.empty());
    EXPECT_EQ(level, CrossSectionGeometry::kLevelNotFixed);
}

}  // namespace
