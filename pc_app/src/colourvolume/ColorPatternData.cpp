/*
 * Generates the colours on the surface of an RGB cube whose edges run from mMinRGB to mMaxRGB in
 * mN levels. The constructor takes the level count from the pattern table, derives the pitch, then
 * builds and sorts the list, which needs both values. GetColorOfIndex reads the sorted list and
 * gives white past its end.
 */
#include "colourvolume/ColorPatternData.h"

#include <algorithm>
#include <cmath>

namespace ColorVolume {

namespace {

// A row outside the table falls back to row 0, which must therefore exist.
int RowN(int row)
{
    const int rows = static_cast<int>(aMeasColorPattern.size());
    return aMeasColorPattern[row >= 0 && row < rows ? row : 0].second;
}

}  // namespace

ColorPatternData::ColorPatternData(ColorPattern p, int min, int max) : mPattern(p), mMinRGB(min), mMaxRGB(max)
{
    mN = GetEachPoint();
    mPitch = GetPitch();
    CalculateColorPatternData();
}

void ColorPatternData::Reset() { *this = ColorPatternData(); }

// The n^3 points of the cube less its (n - 2)^3 inner ones: 27 - 1 = 26 for n = 3.
unsigned ColorPatternData::GetExpectedSize() const { return static_cast<unsigned>(6 * mN * mN - 12 * mN + 8); }

double ColorPatternData::GetPitch() const { return static_cast<double>(mMaxRGB - mMinRGB) / (GetEachPoint() - 1); }

int ColorPatternData::GetEachPoint() const { return RowN(mPattern); }

wxColour ColorPatternData::GetColorOfIndex(unsigned i) const
{
    if (i >= mColorList.size())
        return wxColour(255, 255, 255, 255);
    const RGBClr& c = mColorList[i];
    return wxColour(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF, 255);
}

void ColorPatternData::CalculateColorPatternData()
{
    mColorList = GetOutputPattern();
    std::sort(mColorList.begin(), mColorList.end(), CompareRange);
}

std::vector<RGBClr> ColorPatternData::GetOutputPattern() const
{
    const int n = mN;
    std::vector<RGBClr> out;
    if (n < 2)
        return out;
    // The inner levels are rounded from the pitch; the ends are exact.
    std::vector<std::uint32_t> v(n);
    v[0] = static_cast<std::uint32_t>(mMinRGB);
    for (int i = 1; i <= n - 2; ++i)
        v[i] = static_cast<std::uint32_t>(mMinRGB + static_cast<int>(std::floor(i * mPitch + 0.5)));
    v[n - 1] = static_cast<std::uint32_t>(mMaxRGB);

    const std::uint32_t lo = v[0];
    const std::uint32_t hi = v[n - 1];
    out.reserve(6 * n * n - 12 * n + 8);
    // The starts and ends of the loops skip edges already emitted, so no grid point comes twice.
    // For n = 3 the six faces add 9, 6, 4, 4, 2 and 1, together 26.
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k)
            out.emplace_back(lo, v[j], v[k]);
    for (int j = 1; j < n; ++j)
        for (int k = 0; k < n; ++k)
            out.emplace_back(v[j], lo, v[k]);
    for (int j = 1; j < n; ++j)
        for (int k = 1; k < n; ++k)
            out.emplace_back(v[j], v[k], lo);
    for (int j = 1; j < n; ++j)
        for (int k = 1; k < n; ++k)
            out.emplace_back(hi, v[j], v[k]);
    for (int j = 1; j <= n - 2; ++j)
        for (int k = 1; k < n; ++k)
            out.emplace_back(v[j], hi, v[k]);
    for (int j = 1; j <= n - 2; ++j)
        for (int k = 1; k <= n - 2; ++k)
            out.emplace_back(v[j], v[k], hi);
    return out;
}

// Darkest sum first; ties go to the larger r + b, then the larger r + g. Full red, blue and green
// have equal sums and sort in that order.
bool ColorPatternData::CompareRange(const RGBClr& a, const RGBClr& b)
{
    const std::uint32_t sa = a.r + a.g + a.b, sb = b.r + b.g + b.b;
    if (sa != sb)
        return sa < sb;
    const std::uint32_t rba = a.r + a.b, rbb = b.r + b.b;
    if (rba != rbb)
        return rba > rbb;
    const std::uint32_t rga = a.r + a.g, rgb = b.r + b.g;
    if (rga != rgb)
        return rga > rgb;
    return a.g + a.b > b.g + b.b;
}

}  // namespace ColorVolume
