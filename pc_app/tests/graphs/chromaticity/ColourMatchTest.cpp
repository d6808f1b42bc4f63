// The colour-matching tables of the chromaticity diagram: their shape, the
// published values they must hold, and the rows that Get_ColorMatch hands
// out. That the committed tables are what the generator makes from the CIE
// data is checked by graphs_colour_match_tables_current.
#include <gtest/gtest.h>

#include "graphs/Chromaticity.h"
#include "graphs/WaveLines.h"

namespace {

using Chroma::Chromaticity;
using Chroma::WaveLines;

TEST(ColourMatchTables, OneRowPerNanometreFrom360To830)
{
    for (const auto* table : {&WaveLines::ColorMatch1931, &WaveLines::ColorMatch1964}) {
        ASSERT_EQ(table->size(), 471u);
        for (std::size_t i = 0; i < table->size(); ++i) {
            ASSERT_EQ((*table)[i].getWaveLine(), 360 + static_cast<int>(i));
            ASSERT_GE((*table)[i].getxBar(), 0.0);
            ASSERT_GE((*table)[i].getyBar(), 0.0);
            ASSERT_GE((*table)[i].getzBar(), 0.0);
        }
    }
}

TEST(ColourMatchTables, PublishedValues)
{
    const struct {
        Chroma::CIEStandardObserver observer;
        int nm;
        double x, y, z;
    } rows[] = {
        {Chroma::CIE1931_2Degree, 555, 0.5120501, 1.0, 0.005749999},
        {Chroma::CIE1931_2Degree, 600, 1.0622, 0.631, 0.0008},
        {Chroma::CIE1931_2Degree, 360, 0.0001299, 3.917e-06, 0.0006061},
        {Chroma::CIE1931_2Degree, 830, 1.251141e-06, 4.5181e-07, 0.0},
        {Chroma::CIE1964_10Degree, 555, 0.616053, 0.99911, 0.001091},
        {Chroma::CIE1964_10Degree, 600, 1.12399, 0.658341, 0.0},
        {Chroma::CIE1964_10Degree, 830, 1.55314e-06, 6.297e-07, 0.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "observer " << r.observer << ", " << r.nm << " nm");
        const Chroma::ColorMatch row = Chromaticity::Get_ColorMatch(r.observer, r.nm);
        EXPECT_EQ(row.getWaveLine(), r.nm);
        // The published decimals, read as the compiler reads them.
        EXPECT_EQ(row.getxBar(), r.x);
        EXPECT_EQ(row.getyBar(), r.y);
        EXPECT_EQ(row.getzBar(), r.z);
    }
}

TEST(ColourMatchTables, RowsOutsideTheTablesAreZero)
{
    for (const auto& c : {std::make_pair(0, 359), std::make_pair(0, 831), std::make_pair(1, -5), std::make_pair(2, 555),
                          std::make_pair(-1, 555)}) {
        const Chroma::ColorMatch row =
            Chromaticity::Get_ColorMatch(static_cast<Chroma::CIEStandardObserver>(c.first), c.second);
        EXPECT_EQ(row.getxBar(), 0.0) << c.first << ", " << c.second;
        EXPECT_EQ(row.getyBar(), 0.0);
        EXPECT_EQ(row.getzBar(), 0.0);
    }
}

}  // namespace
