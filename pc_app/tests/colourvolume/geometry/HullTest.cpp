// The convex outline by the monotone chain.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/CrossSectionGeometry.h"

namespace {

using Chroma::CrossSectionGeometry;
using Chroma::Vector2;
using Outline = std::vector<Vector2>;

// Feeds point sets to convex_hull2d and compares the rings exactly, which works because a hull
// consists of unchanged input points. The expected ring starts at the smallest point by x, then y,
// runs counter-clockwise and repeats its start. crossProduct and the ordering of Vector2, the two
// rules such a chain is built on, are tested on their own; Text only makes a failing ring
// readable.
std::string Text(const Outline& o)
{
    std::string s;
    for (const Vector2& p : o)
        s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

TEST(HullTest, Outlines)
{
    const double inf = std::numeric_limits<double>::infinity();
    const Vector2 a(0, 0), b(1, 1), d(2, 2);
    struct Case {
        const char* name;
        Outline in;
        Outline out;
    };
    // Two or more distinct points give a closed ring, even when it is just a line there and back;
    // a single point is not repeated. Points on an edge are dropped: (0, 0), (1, 0), (2, 0) have
    // cross product 1 * 0 - 0 * 2 = 0, which is no left turn.
    const Case cases[] = {
        {"collinear", {b, d, a}, {a, d, a}},
        {"two points", {{3, 1}, {1, 2}}, {{1, 2}, {3, 1}, {1, 2}}},
        {"one point", {{4, 5}}, {{4, 5}}},
        {"none", {}, {}},
        {"square with centre", {{1, 1}, {0.5, 0.5}, {0, 1}, {0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"repeats and an edge point",
         {{0, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 2}, {0, 0}},
         {{0, 0}, {2, 0}, {1, 2}, {0, 0}}},
        {"equal x sorted by y", {{0, 2}, {0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {0, 2}, {0, 0}}},
        {"non-finite points left out",
         {{inf, 0}, {0, 0}, {1, std::nan("")}, {2, 0}, {-inf, -inf}, {1, 2}},
         {{0, 0}, {2, 0}, {1, 2}, {0, 0}}},
        {"only non-finite", {{inf, inf}, {std::nan(""), 1}}, {}},
    };
    for (const Case& c : cases) {
        const Outline hull = CrossSectionGeometry::convex_hull2d(c.in);
        EXPECT_EQ(hull, c.out) << c.name << ": " << Text(hull);
    }
}

TEST(HullTest, CrossProductAndOrder)
{
    const Vector2 o(1, 1);
    // Relative to o the points are (2, 0) and (2, 3), so the result is 2 * 3 - 0 * 2 = 6.
    EXPECT_DOUBLE_EQ(CrossSectionGeometry::crossProduct(o, {3, 1}, {3, 4}), 6);   // left turn
    EXPECT_DOUBLE_EQ(CrossSectionGeometry::crossProduct(o, {3, 4}, {3, 1}), -6);  // right turn
    EXPECT_DOUBLE_EQ(CrossSectionGeometry::crossProduct(o, {2, 2}, {5, 5}), 0);
    EXPECT_TRUE(Vector2(1, 5) < Vector2(2, 0));
    EXPECT_TRUE(Vector2(1, 0) < Vector2(1, 5));
    // Equal points must not compare as less, because standard sorting requires a strict order.
    EXPECT_FALSE(Vector2(1, 5) < Vector2(1, 5));
}

}  // namespace
