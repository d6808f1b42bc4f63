// The segments of the 3-D view's axes and grids: their counts and a few
// tabulated strokes of each.
#include <cmath>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/SceneViewNodes.h"

namespace {

using Chroma::SceneSegment;
using V3 = Chroma::Vector3<float>;

// Coordinates here reach past 256, where neighbouring floats are about 3e-5 apart; a tolerance of
// 1e-5 would turn a single rounding step into a failure.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Same(const V3& a, const V3& b)
{
    if (std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance && std::abs(a.z - b.z) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

struct Expected {
    std::size_t index;
    V3 from, to, fromColour, toColour;
};

// The size assertion leaves only this helper, not the calling test, but it does so before any
// segment is looked up. The expected entries are a sample, so each carries its own index.
void ExpectSegments(const std::vector<SceneSegment>& segments, std::size_t count, const std::vector<Expected>& some)
{
    ASSERT_EQ(segments.size(), count);
    for (const Expected& e : some) {
        SCOPED_TRACE(::testing::Message() << "segment " << e.index);
        const SceneSegment& s = segments.at(e.index);
        EXPECT_TRUE(Same(s.from, e.from));
        EXPECT_TRUE(Same(s.to, e.to));
        EXPECT_TRUE(Same(s.fromColour, e.fromColour));
        EXPECT_TRUE(Same(s.toColour, e.toColour));
    }
}

// Colours run from 0 to 255. In the tables below kBlack also serves as a position, the origin,
// where an axis starts.
const V3 kBlack(0, 0, 0), kWhite(255, 255, 255), kGlyph(64, 64, 64);

TEST(SceneViewNodes, LabAxesAreThirtyFiveSegmentsShadingFromBlackAtTheOrigin)
{
    // Strokes beside an axis are placed from its end, so a new axis length moves them too: with
    // the x axis ending at 166.4, segment 17 runs from 172.4 to 176.4, which is 6 to 10 beyond it.
    ExpectSegments(Chroma::LabAxesSegments(), 35,
                   {{0, kBlack, V3(0, 0, 120), kBlack, kWhite},
                    {1, V3(3, 0, 125), V3(-3, 0, 125), kGlyph, kGlyph},
                    {4, V3(3.33f, 0, 134.2f), V3(6.66f, 0, 131.8f), kGlyph, kGlyph},
                    {6, kBlack, V3(166.4f, 0, 0), kBlack, V3(255, 0, 255)},
                    {17, V3(172.4f, 0.5f, 0), V3(176.4f, 0.5f, 0), kGlyph, kGlyph},
                    {20, V3(178.73f, 3.8f, 0), V3(182.06f, 6.2f, 0), kGlyph, kGlyph},
                    {21, kBlack, V3(-166.4f, 0, 0), kBlack, V3(0, 255, 255)},
                    {22, kBlack, V3(0, 166.4f, 0), kBlack, V3(255, 255, 0)},
                    {23, V3(-3, 181.4f, 0), V3(-3, 171.4f, 0), kGlyph, kGlyph},
                    {33, V3(3.33f, 178.2f, 0), V3(6.66f, 180.6f, 0), kGlyph, kGlyph},
                    {34, kBlack, V3(0, -166.4f, 0), kBlack, V3(0, 0, 255)}});
}

TEST(SceneViewNodes, ChromaticityAxesShareTheirFirstSixSegments)
{
    const std::vector<Expected> shared = {{0, kBlack, V3(0, 0, 100), kWhite, kWhite},
                                          {2, V3(-3, 0, 115), V3(0, 0, 110), kGlyph, kGlyph},
                                          {4, kBlack, V3(256, 0, 0), kWhite, kWhite},
                                          {5, kBlack, V3(0, 256, 0), kWhite, kWhite}};
    // Each list starts as its own copy of the shared strokes, so both functions are held to the
    // same ones before their own begin at index 6. Indices 10 and 16 are the last of 11 and 17
    // segments.
    std::vector<Expected> xy = shared, uv = shared;
    xy.push_back({6, V3(262, 3, 0), V3(266, -3, 0), kGlyph, kGlyph});
    xy.push_back({10, V3(0.3f, 263.5f, 0), V3(-1.5f, 261, 0), kGlyph, kGlyph});
    uv.push_back({12, V3(266, 3, 0), V3(266, -3, 0), kGlyph, kGlyph});
    uv.push_back({13, V3(267, 6, 0), V3(267, 4, 0), kGlyph, kGlyph});
    uv.push_back({16, V3(4, 270, 0), V3(4, 268, 0), kGlyph, kGlyph});
    ExpectSegments(Chroma::XyAxesSegments(), 11, xy);
    ExpectSegments(Chroma::UvAxesSegments(), 17, uv);
}

TEST(SceneViewNodes, GridsInTheirTabulatedOrder)
{
    const float e = 166.4f;
    // The total fits 16 multiples of 10 on either side of zero, up to 160, in two directions, plus
    // four border lines: 2 * 32 + 4 = 68.
    ExpectSegments(Chroma::LabGridSegments(), 68,
                   {{0, V3(-e, -10, 0), V3(e, -10, 0), kGlyph, kGlyph},
                    {31, V3(-e, 160, 0), V3(e, 160, 0), kGlyph, kGlyph},
                    {32, V3(-10, -e, 0), V3(-10, e, 0), kGlyph, kGlyph},
                    {63, V3(160, -e, 0), V3(160, e, 0), kGlyph, kGlyph},
                    {64, V3(-e, -e, 0), V3(e, -e, 0), kGlyph, kGlyph},
                    {67, V3(e, -e, 0), V3(e, e, 0), kGlyph, kGlyph}});
    // The floor takes 25 lines each way, indices 0 to 49. On the first wall x and z lines
    // alternate from 10 to 90, indices 50 to 67; z ends at 100, so x goes on alone from 100 to
    // 250, indices 68 to 83. The second wall needs 34 more and the edges six: 50 + 34 + 34 + 6 =
    // 124.
    ExpectSegments(Chroma::ChromaticityGridSegments(), 124,
                   {{0, V3(10, 0, 0), V3(10, 256, 0), kGlyph, kGlyph},
                    {49, V3(0, 250, 0), V3(256, 250, 0), kGlyph, kGlyph},
                    {50, V3(10, 0, 0), V3(10, 0, 100), kGlyph, kGlyph},
                    {51, V3(0, 0, 10), V3(256, 0, 10), kGlyph, kGlyph},
                    {67, V3(0, 0, 90), V3(256, 0, 90), kGlyph, kGlyph},
                    {68, V3(100, 0, 0), V3(100, 0, 100), kGlyph, kGlyph},
                    {83, V3(250, 0, 0), V3(250, 0, 100), kGlyph, kGlyph},
                    {84, V3(0, 10, 0), V3(0, 10, 100), kGlyph, kGlyph},
                    {85, V3(0, 0, 10), V3(0, 256, 10), kGlyph, kGlyph},
                    {118, V3(256, 0, 0), V3(256, 256, 0), kGlyph, kGlyph},
                    {123, V3(0, 0, 100), V3(256, 0, 100), kGlyph, kGlyph}});
}

TEST(SceneViewNodes, ALineNodeHoldsTwoVerticesPerSegmentIndexedInOrder)
{
    Chroma::SceneNode node;
    // Leftover vertices and an index past their end show that filling replaces the contents:
    // appending would give 25 vertices, not 22.
    node.vertices.assign(3, V3(9, 9, 9));
    node.indices = {7};
    Chroma::FillLineNode(node, Chroma::XyAxesSegments());
    EXPECT_EQ(node.topology, Chroma::LINE_LIST);
    ASSERT_EQ(node.vertices.size(), 22u);
    ASSERT_EQ(node.colors.size(), 22u);
    ASSERT_EQ(node.indices.size(), 22u);
    for (std::size_t i = 0; i < node.indices.size(); ++i)
        EXPECT_EQ(node.indices[i], i);
    // Segment n owns vertices 2n and 2n + 1, so vertex 9 is the far end of segment 4, colour 8
    // belongs to its start and colour 12 to the start of segment 6. The colours arrive still on
    // the 0 to 255 scale.
    EXPECT_TRUE(Same(node.vertices[9], V3(256, 0, 0)));
    EXPECT_TRUE(Same(node.colors[8], kWhite));
    EXPECT_TRUE(Same(node.colors[12], kGlyph));
}

}  // namespace
