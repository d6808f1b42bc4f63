/*
 * Fills the two public tables at load time by copying rows of plain numbers from the included
 * table file into ColorMatch vectors.
 */
#include "graphs/WaveLines.h"

namespace Chroma {

namespace {

struct ColorMatchRow {
    int nm;
    double xBar, yBar, zBar;
};

// 830 - 360 + 1 = 471, since both end wavelengths have a row.
constexpr int kColorMatchRows = WaveLines::LastWaveLine - WaveLines::FirstWaveLine + 1;

#include "graphs/WaveLinesTables.inc"

std::vector<ColorMatch> Rows(const ColorMatchRow (&rows)[kColorMatchRows])
{
    std::vector<ColorMatch> table;
    table.reserve(kColorMatchRows);
    for (const ColorMatchRow& r : rows)
        table.emplace_back(r.nm, r.xBar, r.yBar, r.zBar);
    return table;
}

}  // namespace

const std::vector<ColorMatch> WaveLines::ColorMatch1931 = Rows(kColorMatch1931Rows);
const std::vector<ColorMatch> WaveLines::ColorMatch1964 = Rows(kColorMatch1964Rows);

}  // namespace Chroma
