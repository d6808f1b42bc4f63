// The standard observer whose colour-matching functions a chromaticity
// diagram uses.
#pragma once

namespace Chroma {

enum CIEStandardObserver : int {
    CIE1931_2Degree = 0,
    CIE1964_10Degree = 1,
};

}  // namespace Chroma
