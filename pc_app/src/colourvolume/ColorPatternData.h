// The test colours of a colour-volume run: every colour on the surface of an
// N x N x N RGB cube (at least one channel at the lowest or the highest
// level), N from the pattern table aMeasColorPattern, in the order in which
// they are shown, measured and compared with the reference.
#pragma once

#include <vector>

#include <wx/colour.h>

#include "colourvolume/RGBClr.h"
#include "core/ColorVolumePattern.h"

namespace ColorVolume {

// Row of aMeasColorPattern, named by its number of colours (N = 26 - row).
enum ColorPattern : int {
    PATTERN_3752 = 0,
    PATTERN_3458,
    PATTERN_3176,
    PATTERN_2906,
    PATTERN_2648,
    PATTERN_2402,
    PATTERN_2168,
    PATTERN_1946,
    PATTERN_1736,
    PATTERN_1538,
    PATTERN_1352,
    PATTERN_1178,
    PATTERN_1016,
    PATTERN_866,
    PATTERN_728,
    PATTERN_602,
    PATTERN_488,
    PATTERN_386,
    PATTERN_296,
    PATTERN_218,
    PATTERN_152,
    PATTERN_98,
    PATTERN_56,
    PATTERN_26,
    PATTERN_8,
};

class ColorPatternData {
public:
    // Pattern 24 (the eight corners) over 0..255, with an empty list.
    ColorPatternData() = default;
    // The colours of row p (0..24) over the levels min..max (min <= max).
    ColorPatternData(ColorPattern p, int min, int max);

    void Reset();

    bool IsEmpty() const { return mColorList.empty(); }
    int GetMinRGB() const { return mMinRGB; }
    int GetMaxRGB() const { return mMaxRGB; }
    int GetColorPatternN() const { return mN; }
    unsigned GetColorPatternSize() const { return static_cast<unsigned>(mColorList.size()); }
    // 6N^2 - 12N + 8, the number of surface colours of the cube.
    unsigned GetExpectedSize() const;
    // (max - min)/(N - 1); N of row 0 for a pattern outside the table.
    double GetPitch() const;
    // N of the pattern's row (row 0 outside the table).
    int GetEachPoint() const;
    // Colour i with the low byte of each level, opaque; white for an index
    // past the end (also for an empty list).
    wxColour GetColorOfIndex(unsigned i) const;

    // Rebuilds the list: the surface colours, sorted by CompareRange.
    void CalculateColorPatternData();
    // The surface colours face by face, each colour once.
    std::vector<RGBClr> GetOutputPattern() const;
    // Ascending r + g + b; within one sum ascending green, then ascending blue.
    static bool CompareRange(const RGBClr& a, const RGBClr& b);

    ColorPattern mPattern = PATTERN_8;
    int mN = 2;
    int mMinRGB = 0;
    int mMaxRGB = 255;
    double mPitch = 255.0;
    std::vector<RGBClr> mColorList;
};

}  // namespace ColorVolume
