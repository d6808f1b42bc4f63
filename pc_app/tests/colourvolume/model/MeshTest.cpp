// The mesh over the RGB-cube surface: where each point lies, and that the
// triangles close the cube with one consistent winding. The volume
// sum(a . (b x c))/6 over the grid points is the cube's, 255^3, when every
// normal points outward (computed in integers, so exactly).
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/VolumeRecords.h"
#include "colourvolume/ColorPatternData.h"
#include "colourvolume/ColorVolumeConnectionInfo.h"

namespace {

using namespace ColorVolume;
using volumetest::Record;
using volumetest::Records;

// Builds the surface mesh from generated colour lists and compares it with positions and geometry
// worked out by hand. Each test turns a pattern into records, hands ColorVolumeConnectionInfo a
// pointer to that list, and then asks for point places, vertices or triangle indices. The list has
// to stay alive and unmoved while the info is used, because vertices are matched with its elements
// by address. RowOf turns n levels per cube edge into a pattern row as 26 - n, so 11 gives row 15.
ColorPattern RowOf(int n) { return static_cast<ColorPattern>(26 - n); }

TEST(ColorVolumeMeshTest, PointsLieOnTheirFacesAtTheirGridPlaces)
{
    struct Place {
        RGBPlaneType face;
        int row, col;
    };
    struct Row {
        MX_SDK::ColorVolumeMeasureData point;
        std::vector<Place> places;
    };
    // With n = 3 the levels 0, 128 and 255 are grid steps 0, 1 and 2. A corner lies on three
    // faces, an edge point on two and a face centre on one. On B_MAX the corner (255, 0, 255) has
    // row 2 from red and column 0 from green.
    const Row rows[] = {
        {Record(255, 0, 255), {{G_MIN, 2, 2}, {R_MAX, 0, 2}, {B_MAX, 2, 0}}},
        {Record(0, 0, 128), {{R_MIN, 0, 1}, {G_MIN, 0, 1}}},
        {Record(128, 128, 255), {{B_MAX, 1, 1}}},
    };
    const std::vector<MX_SDK::ColorVolumeMeasureData> list = Records(ColorPatternData(RowOf(3), 0, 255).mColorList);
    ColorVolumeConnectionInfo info(3, &list);
    std::vector<RGBPointLocation> out;
    for (const Row& r : rows) {
        // The same vector serves every row, so going from three places to two also shows that the
        // call replaces earlier results. The places are compared in order, not as a set.
        info.getPointMembership(r.point, out);
        ASSERT_EQ(out.size(), r.places.size()) << r.point.red << "," << r.point.green << "," << r.point.blue;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].plane, info.planes[r.places[i].face].get()) << "place " << i;
            EXPECT_EQ(out[i].row, r.places[i].row) << "place " << i;
            EXPECT_EQ(out[i].col, r.places[i].col) << "place " << i;
        }
    }
}

TEST(ColorVolumeMeshTest, EveryGridVertexHoldsItsRecord)
{
    const std::vector<MX_SDK::ColorVolumeMeasureData> list = Records(ColorPatternData(RowOf(11), 0, 255).mColorList);
    ColorVolumeConnectionInfo info(11, &list);
    for (int t = 0; t < 6; ++t) {
        for (const RGBPlaneVertex& v : info.planes[t]->points) {
            ASSERT_NE(v.pData, nullptr) << "face " << t;
            ASSERT_LT(v.index, list.size());
            // The address is compared, not the values: a vertex has to refer to the caller's own
            // record.
            EXPECT_EQ(v.pData, &list[v.index]);
        }
    }
}

TEST(ColorVolumeMeshTest, TrianglesCloseTheCubeWithOutwardNormals)
{
    for (int n : {2, 3, 11}) {
        // The generation order, not the sorted one: indices are into the
        // list as given.
        const std::vector<MX_SDK::ColorVolumeMeasureData> list =
            Records(ColorPatternData(RowOf(n), 0, 255).GetOutputPattern());
        ColorVolumeConnectionInfo info(n, &list);
        for (int reversed : {0, 1}) {
            std::vector<size_t> idx;
            info.getTriangleIndices(reversed, idx);
            // Six faces of (n - 1)^2 cells, two triangles per cell and three indices per triangle
            // make 36 (n - 1)^2: 36 for n = 2 and 3600 for n = 11.
            ASSERT_EQ(idx.size(), 36u * (n - 1) * (n - 1)) << "N " << n;

            // A closed surface with one winding: each directed edge once,
            // and its reverse once, so every edge joins exactly two triangles.
            std::map<std::pair<size_t, size_t>, int> directed;
            long long sixVolume = 0;
            for (size_t t = 0; t < idx.size(); t += 3) {
                for (int e = 0; e < 3; ++e) {
                    ASSERT_LT(idx[t + e], list.size());
                    // The modulo leads the third corner back to the first, so the triangle's
                    // closing edge is counted too.
                    ++directed[{idx[t + e], idx[t + (e + 1) % 3]}];
                }
                const auto& a = list[idx[t]];
                const auto& b = list[idx[t + 1]];
                const auto& c = list[idx[t + 2]];
                // cx, cy and cz form the cross product b x c; the factor 1LL widens the integer
                // products before they are subtracted, as a component may be negative.
                const long long cx = 1LL * b.green * c.blue - 1LL * b.blue * c.green;
                const long long cy = 1LL * b.blue * c.red - 1LL * b.red * c.blue;
                const long long cz = 1LL * b.red * c.green - 1LL * b.green * c.red;
                sixVolume += a.red * cx + a.green * cy + a.blue * cz;
            }
            for (const auto& [edge, count] : directed) {
                EXPECT_EQ(count, 1) << "N " << n << " edge " << edge.first << "-" << edge.second;
                const auto back = directed.find({edge.second, edge.first});
                EXPECT_TRUE(back != directed.end() && back->second == 1)
                    << "N " << n << " edge " << edge.first << "-" << edge.second << " has no partner";
            }
            const long long cube = 255LL * 255 * 255;
            // A triangle on one of the three faces through black adds 0, so this sum cannot show
            // its winding; the edge map above covers those faces. Exchanging two corners of every
            // triangle negates the sum.
            EXPECT_EQ(sixVolume, (reversed ? -6 : 6) * cube) << "N " << n << " reversed " << reversed;
        }
    }
}

TEST(ColorVolumeMeshTest, ReversedExchangesTheSecondAndThirdIndex)
{
    const std::vector<MX_SDK::ColorVolumeMeasureData> list = Records(ColorPatternData(RowOf(11), 0, 255).mColorList);
    ColorVolumeConnectionInfo info(11, &list);
    std::vector<size_t> forward, backward;
    info.getTriangleIndices(0, forward);
    info.getTriangleIndices(1, backward);
    // 36 * 10 * 10 indices for n = 11, a multiple of three, so the loop below can step by whole
    // triangles.
    ASSERT_EQ(forward.size(), 3600u);
    ASSERT_EQ(backward.size(), forward.size());
    for (size_t t = 0; t < forward.size(); t += 3) {
        EXPECT_EQ(backward[t], forward[t]) << "triangle " << t / 3;
        EXPECT_EQ(backward[t + 1], forward[t + 2]) << "triangle " << t / 3;
        EXPECT_EQ(backward[t + 2], forward[t + 1]) << "triangle " << t / 3;
    }
}

}  // namespace
