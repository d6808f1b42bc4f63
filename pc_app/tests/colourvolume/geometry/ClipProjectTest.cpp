// Clipping one outline segment at the clip range and projecting it to pixels.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/CrossSectionGeometry.h"

namespace {

using Chroma::CrossSectionGeometry;

// Checks the steps that take an outline segment from drawing units to pixels: the outside test,
// the border point, the projection and the call that joins them. SetUp hands props to the geometry
// once, and later changes to props.colorSystem are expected to take effect without another
// SetCVProps. The clip range sits in the geometry's xMin to yMax, which start at 0..256 on both
// axes and which a test may replace through SetRange.
struct ClipFixture : ::testing::Test {
    ColorVolume::ColorVolumeProperty props;
    CrossSectionGeometry geometry;
    void SetUp() override
    {
        geometry.SetCVProps(props);
        SetRange(0, 256);
    }
    void SetRange(double low, double high)
    {
        geometry.xMin = geometry.yMin = low;
        geometry.xMax = geometry.yMax = high;
    }
};

TEST_F(ClipFixture, BorderBelongsToTheInside)
{
    struct Case {
        wxPoint p;
        bool outside;
    };
    // The outside test is strict on all four sides: 0 and 256 are still inside, -1 and 257 are
    // not. Clipping relies on this, since a border point must count as inside.
    const Case cases[] = {{{0, 0}, false},   {{256, 256}, false}, {{0, 256}, false}, {{128, 0}, false},
                          {{-1, 128}, true}, {{257, 128}, true},  {{128, -1}, true}, {{128, 257}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(geometry.isPointOutside(c.p), c.outside) << c.p.x << ", " << c.p.y;
}

TEST_F(ClipFixture, BorderPoints)
{
    struct Case {
        const char* name;
        wxPoint inside;
        wxPoint outside;
        wxPoint border;
    };
    // A border point is interpolated along the segment to the first limit it crosses. Towards
    // (300, 400) the segment meets y = 256 at 128/272 = 0.47 of its length and x = 256 only at
    // 128/172 = 0.74, so y is fixed and x = 208.9 becomes 208.
    const Case cases[] = {
        {"right only", {128, 128}, {384, 192}, {256, 160}},
        {"left only", {64, 100}, {-64, 0}, {0, 50}},
        {"top only", {100, 200}, {160, 312}, {130, 256}},
        {"bottom only", {100, 64}, {0, -64}, {50, 0}},
        {"not outside", {10, 10}, {20, 30}, {20, 30}},
        // Beyond a corner: the border that the segment reaches first.
        {"corner, horizontal first", {128, 128}, {300, 400}, {208, 256}},
        {"corner, vertical first", {128, 128}, {400, 300}, {256, 208}},
        {"corner below left", {10, 10}, {-10, -30}, {5, 0}},
        {"corner tie takes the vertical", {128, 128}, {384, 384}, {256, 256}},
    };
    for (const Case& c : cases) {
        const wxPoint b = geometry.getBorderPoint(c.inside, c.outside);
        EXPECT_EQ(b, c.border) << c.name << ": " << b.x << ", " << b.y;
        EXPECT_FALSE(geometry.isPointOutside(b)) << c.name;
    }
}

TEST_F(ClipFixture, BorderCoordinatesTruncateTowardZero)
{
    // A range around zero is needed to get negative border coordinates at all.
    SetRange(-150, 150);
    // Y = -50.5 becomes -50, not -51.
    EXPECT_EQ(geometry.getBorderPointX({0, 0}, {-300, -101}), wxPoint(-150, -50));
    EXPECT_EQ(geometry.getBorderPointY({0, 0}, {-101, -300}), wxPoint(-50, -150));
    EXPECT_EQ(geometry.getBorderPointX({0, 0}, {300, 101}), wxPoint(150, 50));
}

TEST_F(ClipFixture, Projection)
{
    struct Case {
        ColorVolume::ColorSystemType system;
        double x, y, scale;
        wxPoint origin;
        wxPoint pixel;
    };
    // LAB maps 150 units to `scale` pixels from an origin in the middle, the other systems 256
    // units from an origin at the lower left; pixel y grows downwards in both. For YUV, x = 45 +
    // 128 * 226 / 256 = 158 and y = 400 - 64 * 226 / 256 = 343.5, which ends as 343.
    const Case cases[] = {
        {ColorVolume::LAB, 75, -75, 100, {200, 150}, {250, 200}},
        {ColorVolume::LAB, -150, 150, 100, {200, 150}, {100, 50}},
        {ColorVolume::LAB, 0, 0, 100, {200, 150}, {200, 150}},
        {ColorVolume::LAB, 1.5, -1.5, 100, {200, 150}, {201, 151}},
        {ColorVolume::YXY, 0, 0, 226, {45, 400}, {45, 400}},
        {ColorVolume::YXY, 256, 256, 226, {45, 400}, {271, 174}},
        {ColorVolume::YUV, 128, 64, 226, {45, 400}, {158, 343}},
    };
    for (const Case& c : cases) {
        props.colorSystem.SetType(c.system);
        SetRange(c.system == ColorVolume::LAB ? -150 : 0, c.system == ColorVolume::LAB ? 150 : 256);
        const wxPoint p = geometry.getProjectedPoint(c.x, c.y, c.scale, c.origin);
        EXPECT_EQ(p, c.pixel) << c.system << " (" << c.x << ", " << c.y << "): " << p.x << ", " << p.y;
    }
}

TEST_F(ClipFixture, Segments)
{
    props.colorSystem.SetType(ColorVolume::YXY);
    // With scale 256 and this origin one unit is one pixel and y is only flipped: unit y 160
    // becomes pixel 256 - 160 = 96.
    const wxPoint origin(0, 256);
    wxPoint a, b;

    // Both ends outside, also across the range: nothing drawn.
    wxPoint to(300, 128);
    EXPECT_FALSE(geometry.ProjectSegment({-40, 128}, to, 256, origin, a, b));

    // Inside to outside: the outside end moves to the border.
    to = wxPoint(384, 192);
    // `to` is an in-out argument that receives the clipped end in drawing units, while a and b
    // receive pixels.
    ASSERT_TRUE(geometry.ProjectSegment({128, 128}, to, 256, origin, a, b));
    EXPECT_EQ(to, wxPoint(256, 160));
    EXPECT_EQ(a, wxPoint(128, 128));
    EXPECT_EQ(b, wxPoint(256, 96));

    // Outside to inside: the start is clipped and `to` stays.
    to = wxPoint(128, 128);
    ASSERT_TRUE(geometry.ProjectSegment({-128, 128}, to, 256, origin, a, b));
    EXPECT_EQ(to, wxPoint(128, 128));
    EXPECT_EQ(a, wxPoint(0, 128));
    EXPECT_EQ(b, wxPoint(128, 128));
}

TEST(TruncateTest, TowardZeroWithinIntRange)
{
    EXPECT_EQ(CrossSectionGeometry::TruncateToInt(2.9), 2);
    EXPECT_EQ(CrossSectionGeometry::TruncateToInt(-2.9), -2);
    // Converting NaN or a double beyond the int range to int is undefined in C++, so these inputs
    // need fixed results: the nearest limit, and 0 for NaN.
    EXPECT_EQ(CrossSectionGeometry::TruncateToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(CrossSectionGeometry::TruncateToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(CrossSectionGeometry::TruncateToInt(std::nan("")), 0);
}

}  // namespace
