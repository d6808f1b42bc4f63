// The RGB-cube surface pattern: its levels, the number and order of its
// colours, and the colours handed to the colour window.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/ColorPatternData.h"

namespace {

using namespace ColorVolume;

using Rgb = std::tuple<unsigned, unsigned, unsigned>;

// Generates the surface pattern for various level counts and checks its two colour orders:
// GetOutputPattern gives the colours face by face, mColorList holds them sorted. Colours are
// turned into tuples so that whole lists and sets can be compared at once. The tests go from the
// levels on one edge through the count and order of every pattern row to the colour lookup by
// index and the state after a reset.
Rgb Of(const RGBClr& c) { return {c.r, c.g, c.b}; }

std::vector<Rgb> Colours(const std::vector<RGBClr>& list)
{
    std::vector<Rgb> out;
    for (const RGBClr& c : list)
        out.push_back(Of(c));
    return out;
}

TEST(ColorPatternTest, LevelsRoundTheInnerStepsAndKeepTheEnds)
{
    struct Row {
        ColorPattern pattern;
        std::vector<unsigned> levels;
    };
    // With 11 levels the step is 25.5, so the first inner level is 26 and the third, 76.5, becomes
    // 77: halves round up. With six levels the step is exactly 51. With three the middle, 127.5,
    // becomes 128.
    const Row rows[] = {
        {PATTERN_602, {0, 26, 51, 77, 102, 128, 153, 179, 204, 230, 255}},
        {PATTERN_152, {0, 51, 102, 153, 204, 255}},
        {PATTERN_26, {0, 128, 255}},
    };
    for (const Row& row : rows) {
        ColorPatternData p(row.pattern, 0, 255);
        // The levels of red, read from the colours with green and blue at 0.
        std::vector<unsigned> reds;
        // The cube edge with green and blue at 0 holds one colour per red level, so a repeated or
        // absent level would change the vector.
        for (const RGBClr& c : p.mColorList)
            if (c.g == 0 && c.b == 0)
                reds.push_back(c.r);
        std::sort(reds.begin(), reds.end());
        EXPECT_EQ(reds, row.levels) << "pattern " << row.pattern;
    }
}

TEST(ColorPatternTest, EveryRowGivesEachSurfaceColourOnceInSortedOrder)
{
    for (int row = 0; row < static_cast<int>(aMeasColorPattern.size()); ++row) {
        const ColorPatternData p(static_cast<ColorPattern>(row), 0, 255);
        const int n = 26 - row;
        // This is n^3 - (n - 2)^3, the full grid less its interior: n = 3 gives 27 - 1 = 26, and n
        // = 11 gives 1331 - 729 = 602.
        const unsigned expected = static_cast<unsigned>(6 * n * n - 12 * n + 8);
        ASSERT_EQ(p.GetColorPatternN(), n) << "row " << row;
        EXPECT_EQ(p.GetColorPatternSize(), expected) << "row " << row;
        EXPECT_EQ(p.GetExpectedSize(), expected) << "row " << row;
        EXPECT_EQ(static_cast<unsigned>(aMeasColorPattern[row].first), expected) << "row " << row;

        const std::vector<RGBClr> generated = p.GetOutputPattern();
        EXPECT_EQ(generated.size(), expected) << "row " << row;
        // The set drops repeats, so its size equals the expected one only if points shared by
        // several faces are generated once.
        std::set<Rgb> distinct;
        for (const RGBClr& c : generated) {
            distinct.insert(Of(c));
            const bool onSurface = c.r == 0 || c.g == 0 || c.b == 0 || c.r == 255 || c.g == 255 || c.b == 255;
            EXPECT_TRUE(onSurface && c.IsColorValid()) << "row " << row << ": " << c.r << "," << c.g << "," << c.b;
        }
        EXPECT_EQ(distinct.size(), expected) << "row " << row;
        const std::vector<Rgb> sorted = Colours(p.mColorList);
        // Sorting may change the order but must neither lose nor add a colour.
        EXPECT_EQ(std::set<Rgb>(sorted.begin(), sorted.end()), distinct) << "row " << row;

        // Darkest first; within one sum ascending green, then blue.
        for (size_t i = 1; i < p.mColorList.size(); ++i) {
            const RGBClr& a = p.mColorList[i - 1];
            const RGBClr& b = p.mColorList[i];
            const unsigned sa = a.r + a.g + a.b, sb = b.r + b.g + b.b;
            // Green and blue decide within one sum, and the sum then fixes red, so no two
            // different colours tie. The strict comparison also rules out neighbouring duplicates.
            ASSERT_TRUE(sa < sb || (sa == sb && std::tie(a.g, a.b) < std::tie(b.g, b.b)))
                << "row " << row << " entry " << i;
        }
    }
}

TEST(ColorPatternTest, CornersBlackFirstAndWhiteLast)
{
    const ColorPatternData p(PATTERN_8, 0, 255);
    const std::vector<Rgb> corners = {{0, 0, 0},     {255, 0, 0},   {0, 0, 255},   {0, 255, 0},
                                      {255, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 255, 255}};
    EXPECT_EQ(Colours(p.mColorList), corners);
    // The pitch is the range divided by the steps between levels: (255 - 0) / (2 - 1).
    EXPECT_DOUBLE_EQ(p.GetPitch(), 255.0);

    const ColorPatternData p602(PATTERN_602, 0, 255);
    ASSERT_EQ(p602.GetColorPatternSize(), 602u);
    EXPECT_EQ(Of(p602.mColorList[0]), Rgb(0, 0, 0));
    // These three share the sum 26. Red comes first with green and blue at 0, then blue, and green
    // last because green is compared before blue.
    EXPECT_EQ(Of(p602.mColorList[1]), Rgb(26, 0, 0));
    EXPECT_EQ(Of(p602.mColorList[2]), Rgb(0, 0, 26));
    EXPECT_EQ(Of(p602.mColorList[3]), Rgb(0, 26, 0));
    EXPECT_EQ(Of(p602.mColorList.back()), Rgb(255, 255, 255));
}

TEST(ColorPatternTest, GenerationOrderFaceByFace)
{
    const std::vector<Rgb> out = Colours(ColorPatternData(PATTERN_26, 0, 255).GetOutputPattern());
    ASSERT_EQ(out.size(), 26u);
    const std::vector<Rgb> first(out.begin(), out.begin() + 4);
    const std::vector<Rgb> last(out.end() - 3, out.end());
    // Blue runs fastest and green next while red stays at 0. The list ends with the centre of the
    // blue-255 face, since that face's edges and corners were already given by other faces.
    EXPECT_EQ(first, (std::vector<Rgb>{{0, 0, 0}, {0, 0, 128}, {0, 0, 255}, {0, 128, 0}}));
    EXPECT_EQ(last, (std::vector<Rgb>{{128, 255, 128}, {128, 255, 255}, {128, 128, 255}}));
}

TEST(ColorPatternTest, ColoursForTheColourWindow)
{
    const ColorPatternData p(PATTERN_26, 0, 255);
    EXPECT_EQ(p.GetColorOfIndex(1), wxColour(128, 0, 0, 255));
    EXPECT_EQ(p.GetColorOfIndex(0), wxColour(0, 0, 0, 255));
    // An index equal to the size is one past the end and yields white. The default-constructed
    // pattern below also yields white at index 0, where a filled one has black.
    EXPECT_EQ(p.GetColorOfIndex(p.GetColorPatternSize()), wxColour(255, 255, 255, 255));
    EXPECT_EQ(ColorPatternData().GetColorOfIndex(0), wxColour(255, 255, 255, 255));

    // Levels above 255 are shown by their low byte.
    const ColorPatternData wide(PATTERN_8, 0, 300);
    // 300 & 0xFF is 44: the high bits are dropped, and the level is not clamped to 255.
    EXPECT_EQ(wide.GetColorOfIndex(1), wxColour(300 & 0xFF, 0, 0, 255));
}

TEST(ColorPatternTest, ResetEmptiesTheList)
{
    ColorPatternData p(PATTERN_602, 0, 255);
    p.Reset();
    EXPECT_TRUE(p.IsEmpty());
    // Only the colour list becomes empty; the pattern, range and pitch return to those of the
    // eight corners.
    EXPECT_EQ(p.mPattern, PATTERN_8);
    EXPECT_EQ(p.GetMinRGB(), 0);
    EXPECT_EQ(p.GetMaxRGB(), 255);
    EXPECT_DOUBLE_EQ(p.GetPitch(), 255.0);
}

}  // namespace
