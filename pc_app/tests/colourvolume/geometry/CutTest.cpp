// Points into drawing units and the cut of a triangulated volume at a height.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/CrossSectionGeometry.h"

namespace {

using namespace Chroma;
using Points = std::vector<CutPoint>;
using Triangles = std::vector<CutTriangle>;

// Covers the two steps between raw points and a cross-section. TransformPointsForDrawing rewrites
// a point list in place, scales its heights to a common span and sets the clip range in the
// geometry; getIntersectionPoints replaces a point list by the points where its triangles meet a
// level. The level is an in-out argument: an open one is derived from the percentage and written
// back, so a later call for another volume can cut at the same height. Non-finite points and lists
// without height must not spoil either step.
const double kInf = std::numeric_limits<double>::infinity();
// Marks a level that is still to be derived; below 100 % any other value takes precedence over the
// percentage.
const double kNotFixed = CrossSectionGeometry::kLevelNotFixed;

// No properties are set here: the cut works on points, triangles and level alone, whatever the
// colour system.
struct CutFixture : ::testing::Test {
    CrossSectionGeometry geometry;
};

TEST_F(CutFixture, PercentAndLevelRules)
{
    // One triangle rising from 0 to 10.
    const Points start = {{0, 0, 0}, {10, 0, 10}, {0, 10, 10}};
    struct Case {
        double percent;
        double level;
        size_t points;
        double levelAfter;
    };
    // From 100 % upwards the list is emptied and the level left alone, even a fixed one. At 0.5 %
    // an open level also gives no cut, but a level already fixed at 5 is still used. Otherwise the
    // level is the percentage of the height span: 30 % of 0..10 is 3.
    const Case cases[] = {
        {100, kNotFixed, 0, kNotFixed}, {150, 4, 0, 4},        {0.5, kNotFixed, 0, kNotFixed}, {0.5, 5, 2, 5},
        {50, kNotFixed, 2, 5},          {30, kNotFixed, 2, 3},
    };
    for (const Case& c : cases) {
        // The call overwrites its list with the cut points, so every case needs a fresh copy.
        Points points = start;
        double level = c.level;
        geometry.getIntersectionPoints(points, {{0, 1, 2}}, c.percent, level);
        EXPECT_EQ(points.size(), c.points) << "percent " << c.percent << " level " << c.level;
        EXPECT_DOUBLE_EQ(level, c.levelAfter) << "percent " << c.percent << " level " << c.level;
    }
}

TEST_F(CutFixture, CrossingPointsInEdgeOrder)
{
    Points points = {{0, 0, 0}, {10, 0, 10}, {0, 10, 10}};
    double level = kNotFixed;
    // 40 % of 0..10 puts the level at 4, which is 0.4 of the way along both rising edges, hence
    // (4, 0) and (0, 4).
    geometry.getIntersectionPoints(points, {{0, 1, 2}}, 40, level);
    ASSERT_EQ(points.size(), 2u);
    // Edges (0, 1) then (0, 2); (1, 2) lies above the level.
    EXPECT_DOUBLE_EQ(points[0][0], 4);
    EXPECT_DOUBLE_EQ(points[0][1], 0);
    EXPECT_DOUBLE_EQ(points[1][0], 0);
    EXPECT_DOUBLE_EQ(points[1][1], 4);
    EXPECT_DOUBLE_EQ(points[0][2], 4);
    EXPECT_DOUBLE_EQ(points[1][2], 4);
}

TEST_F(CutFixture, SecondCutUsesTheLevelOfTheFirst)
{
    Points first = {{0, 0, 0}, {1, 0, 100}, {0, 1, 100}};
    Points second = {{0, 0, 0}, {1, 0, 200}, {0, 1, 200}};
    double level = kNotFixed;
    geometry.getIntersectionPoints(first, {{0, 1, 2}}, 50, level);
    EXPECT_DOUBLE_EQ(level, 50);
    // On its own, 80 % of 0..200 would give a level of 160. The level of 50 passed in wins, and
    // 50/200 = 0.25 is the position on each edge.
    geometry.getIntersectionPoints(second, {{0, 1, 2}}, 80, level);
    EXPECT_DOUBLE_EQ(level, 50);
    ASSERT_EQ(second.size(), 2u);
    // Cut at 50, a quarter of the way up, not at 80 % of its own span.
    EXPECT_DOUBLE_EQ(second[0][0], 0.25);
    EXPECT_DOUBLE_EQ(second[1][1], 0.25);
}

TEST_F(CutFixture, TrianglesAboveBelowAndThroughAVertex)
{
    // Heights 0..10 over the list; level fixed at 5.
    Points points = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2},   // wholly below
                     {5, 5, 6}, {6, 5, 9}, {5, 6, 10},  // wholly above
                     {7, 7, 5}, {8, 7, 8}, {7, 8, 9}};  // one vertex at the level
    double level = 5;
    geometry.getIntersectionPoints(points, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}, 50, level);
    // The third triangle touches the level only with its vertex (7, 7). Both edges that share this
    // vertex report it, so the same point appears twice; repeats are not removed by the cut.
    ASSERT_EQ(points.size(), 2u);
    for (const CutPoint& p : points) {
        EXPECT_DOUBLE_EQ(p[0], 7);
        EXPECT_DOUBLE_EQ(p[1], 7);
    }
}

TEST_F(CutFixture, EdgeInTheCutPlaneAddsItsEnds)
{
    // The last point belongs to no triangle and only stretches the heights of the list to 0..10.
    // Interpolating along edge (0, 1) would divide 0 by 0, as both ends have height 5, so that
    // edge adds its ends instead.
    Points points = {{0, 0, 5}, {4, 0, 5}, {0, 4, 10}, {9, 9, 0}};
    double level = 5;
    geometry.getIntersectionPoints(points, {{0, 1, 2}}, 50, level);
    // (0, 1) in the plane gives both ends; (1, 2) and (0, 2) meet it at a vertex.
    ASSERT_EQ(points.size(), 4u);
    for (const CutPoint& p : points) {
        EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
        EXPECT_DOUBLE_EQ(p[2], 5);
    }
    EXPECT_DOUBLE_EQ(points[1][0], 4);
}

TEST_F(CutFixture, NonFiniteVerticesAndFlatLists)
{
    // The invalid point is left out of the extents (the level is 50 % of
    // 0..10) and its triangle is left out of the cut.
    Points points = {{0, 0, 0}, {10, 0, 10}, {0, 10, 10}, {kInf, 0, kInf}};
    double level = kNotFixed;
    geometry.getIntersectionPoints(points, {{0, 1, 3}, {0, 1, 2}}, 50, level);
    EXPECT_DOUBLE_EQ(level, 5);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0][0], 5);

    // All heights equal: no cross-section, and the level stays open.
    Points flat = {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}};
    level = kNotFixed;
    geometry.getIntersectionPoints(flat, {{0, 1, 2}}, 50, level);
    EXPECT_TRUE(flat.empty());
    EXPECT_DOUBLE_EQ(level, kNotFixed);

    // Nothing finite at all.
    Points invalid = {{kInf, kInf, kInf}, {0, 0, std::nan("")}, {1, 1, kInf}};
    geometry.getIntersectionPoints(invalid, {{0, 1, 2}}, 50, level);
    EXPECT_TRUE(invalid.empty());
}

TEST_F(CutFixture, FreeFunctions)
{
    // The first two arguments are bounds in either order, and both bounds count as inside, so an
    // edge may rise or fall and may end exactly at the level.
    EXPECT_TRUE(isValueInside(3, 1, 1));
    EXPECT_TRUE(isValueInside(1, 3, 3));
    EXPECT_TRUE(isValueInside(3, 1, 2));
    EXPECT_FALSE(isValueInside(3, 1, 3.0001));
    EXPECT_FALSE(isValueInside(1, 3, 0.9999));
    CutPoint out{};
    // Height 15 lies (15 - 10) / (30 - 10) = 0.25 of the way, so x = 2 + 0.25 * 4 = 3 and y = 4 -
    // 0.25 * 4 = 3.
    getNewValue({2, 4, 10}, {6, 0, 30}, out, 15);
    EXPECT_DOUBLE_EQ(out[0], 3);
    EXPECT_DOUBLE_EQ(out[1], 3);
    EXPECT_DOUBLE_EQ(out[2], 15);
}

// Tests switch the system or normalisation in props after SetUp, and the geometry is expected to
// follow. ExpectClipRange reads limits that only a preceding TransformPointsForDrawing has set.
struct TransformFixture : ::testing::Test {
    ColorVolume::ColorVolumeProperty props;
    CrossSectionGeometry geometry;
    void SetUp() override { geometry.SetCVProps(props); }
    void ExpectClipRange(double low, double high) const
    {
        EXPECT_DOUBLE_EQ(geometry.xMin, low);
        EXPECT_DOUBLE_EQ(geometry.xMax, high);
        EXPECT_DOUBLE_EQ(geometry.yMin, low);
        EXPECT_DOUBLE_EQ(geometry.yMax, high);
    }
};

TEST_F(TransformFixture, LabScalesHeightsOnly)
{
    // Heights 20..70 are mapped to 0..100, so 45 becomes (45 - 20) / 50 * 100 = 50. No system is
    // set, so the test relies on default properties meaning LAB.
    std::vector<Vector3<float>> points = {{-120, 40, 20}, {30, -150, 70}, {5, 5, 45}};
    geometry.TransformPointsForDrawing(points);
    EXPECT_FLOAT_EQ(points[0].x, -120);
    EXPECT_FLOAT_EQ(points[1].y, -150);
    EXPECT_FLOAT_EQ(points[0].z, 0);
    EXPECT_FLOAT_EQ(points[1].z, 100);
    EXPECT_FLOAT_EQ(points[2].z, 50);
    ExpectClipRange(-150, 150);
}

TEST_F(TransformFixture, ChromaticityPlaneUnitsAndSpans)
{
    struct Case {
        int normType;
        double normValue;
        double span;
    };
    // The user span, raised to 1; relative normalisation spans 100.
    const Case cases[] = {{0, 50, 100}, {1, 50, 50}, {1, 0.25, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        props.colorSystem.SetType(ColorVolume::YXY);
        props.normType = c.normType;
        props.normValue = c.normValue;
        std::vector<Vector3<float>> points = {{0.25f, 0.5f, 20}, {0.75f, 0.125f, 60}};
        // x and y are multiplied by 256, and heights by span / (zmax - zmin). With a span of 100,
        // height 20 becomes 20 * 100 / 40 = 50 and 60 becomes 150, so scaled heights can exceed
        // the span.
        geometry.TransformPointsForDrawing(points);
        EXPECT_FLOAT_EQ(points[0].x, 64);
        EXPECT_FLOAT_EQ(points[0].y, 128);
        EXPECT_FLOAT_EQ(points[1].x, 192);
        // No zmin subtracted in the chromaticity systems.
        EXPECT_NEAR(points[0].z, 20 * c.span / 40, 1e-4) << c.normType << " " << c.normValue;
        EXPECT_NEAR(points[1].z, 60 * c.span / 40, 1e-4) << c.normType << " " << c.normValue;
        ExpectClipRange(0, 256);
    }
}

TEST_F(TransformFixture, NegativeCoordinatesShiftPointsAndClipRange)
{
    props.colorSystem.SetType(ColorVolume::YUV);
    std::vector<Vector3<float>> points = {{-0.25f, 0.5f, -10}, {0.5f, -0.125f, 30}};
    // A negative minimum is subtracted on each axis, height included: x = (0.5 + 0.25) * 256 =
    // 192, y = (0.5 + 0.125) * 256 = 160 and z = (30 + 10) * 100 / 40 = 100. The clip range moves
    // down by the mean shift, 0.1875 * 256 = 48.
    geometry.TransformPointsForDrawing(points);
    EXPECT_FLOAT_EQ(points[0].x, 0);
    EXPECT_FLOAT_EQ(points[1].x, 192);
    EXPECT_FLOAT_EQ(points[1].y, 0);
    EXPECT_FLOAT_EQ(points[0].y, 160);
    EXPECT_FLOAT_EQ(points[0].z, 0);
    EXPECT_FLOAT_EQ(points[1].z, 100);
    // c = (0.25 + 0.125) / 2 shifts the range on both axes.
    ExpectClipRange(-48, 208);
}

TEST_F(TransformFixture, InvalidPointsAndFlatLists)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Vector3<float>> points = {{10, 10, 10}, {inf, inf, inf}, {-20, 0, 30}, {0, 0, inf}};
    geometry.TransformPointsForDrawing(points);
    // Extents of the finite points only.
    EXPECT_FLOAT_EQ(points[0].z, 0);
    EXPECT_FLOAT_EQ(points[2].z, 100);
    EXPECT_FALSE(std::isfinite(points[1].x) || std::isfinite(points[1].z));
    // A point with only an infinite height becomes non-finite in all three coordinates. It keeps
    // its place in the list, so the indices of the other points stay valid.
    EXPECT_FALSE(std::isfinite(points[3].x) || std::isfinite(points[3].y) || std::isfinite(points[3].z));

    // A height span of zero would mean a division by zero, so each height becomes 0 in both kinds
    // of system.
    for (ColorVolume::ColorSystemType system : {ColorVolume::LAB, ColorVolume::YXY}) {
        props.colorSystem.SetType(system);
        std::vector<Vector3<float>> flat = {{0.25f, 0.25f, 40}, {0.5f, 0.25f, 40}};
        geometry.TransformPointsForDrawing(flat);
        EXPECT_FLOAT_EQ(flat[0].z, 0) << system;
        EXPECT_FLOAT_EQ(flat[1].z, 0) << system;
    }
}

TEST(ScaleTest, NominalRanges)
{
    CrossSectionGeometry geometry;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Called before any properties are set, getScale still answers, with the LAB range.
    geometry.getScale(x0, x1, y0, y1);
    EXPECT_EQ(std::vector<double>({x0, x1, y0, y1}), std::vector<double>({-150, 150, -150, 150}));
    ColorVolume::ColorVolumeProperty props;
    geometry.SetCVProps(props);
    for (ColorVolume::ColorSystemType system : {ColorVolume::YXY, ColorVolume::YUV}) {
        props.colorSystem.SetType(system);
        // These are the nominal x, y ranges of 0..1, not the 0..256 drawing units of the clip
        // range.
        geometry.getScale(x0, x1, y0, y1);
        EXPECT_EQ(std::vector<double>({x0, x1, y0, y1}), std::vector<double>({0, 1, 0, 1})) << system;
    }
}

}  // namespace
