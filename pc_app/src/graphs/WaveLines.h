// The CIE 1931 2-degree and CIE 1964 10-degree colour-matching functions,
// one row per nanometre from 360 nm to 830 nm in ascending order (471 rows
// each), built when the program loads. Generated from the CIE's published
// tables (pc_app/gen/ColorMatchTableGen.cpp); read only.
#pragma once

#include <vector>

#include "graphs/ColorMatch.h"

namespace Chroma {

class WaveLines {
public:
    static constexpr int FirstWaveLine = 360;
    static constexpr int LastWaveLine = 830;

    static const std::vector<ColorMatch> ColorMatch1931;
    static const std::vector<ColorMatch> ColorMatch1964;
};

}  // namespace Chroma
