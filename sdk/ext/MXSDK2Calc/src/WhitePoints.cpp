// White points of the standard illuminants for the CIE 1931 2-degree and
// CIE 1964 10-degree observers, X Y Z normalised to Y = 100 (CIE 15 tables,
// to the digits the instrument uses).
#include "ColorCalc.h"

// Each array holds X, Y, Z in that order. Chromaticity follows by dividing by the sum: for
// WhitePoint_02D65 the sum is 303.93, so x = 95.047 / 303.93 = 0.3127 and y = 100 / 303.93 =
// 0.3290.
const double WhitePoint_02A[3] = {109.85, 100.0, 35.585};
const double WhitePoint_02C[3] = {98.074, 100.0, 118.232};
const double WhitePoint_02D50[3] = {96.422, 100.0, 82.521};
const double WhitePoint_02D65[3] = {95.047, 100.0, 108.883};
const double WhitePoint_02F2[3] = {99.186, 100.0, 67.393};
const double WhitePoint_02F6[3] = {97.343, 100.0, 60.262};
const double WhitePoint_02F7[3] = {95.041, 100.0, 108.747};
const double WhitePoint_02F8[3] = {96.428, 100.0, 82.42};
const double WhitePoint_02F10[3] = {96.385, 100.0, 82.354};
const double WhitePoint_02F11[3] = {100.962, 100.0, 64.35};
const double WhitePoint_02F12[3] = {104.337, 100.0, 38.2};
// D55 and D75 come after the F series, not beside D50 and D65. The lookup tables follow the same
// order, which makes D55 number 12 and D75 number 13.
const double WhitePoint_02D55[3] = {95.682, 100.0, 92.149};
const double WhitePoint_02D75[3] = {94.972, 100.0, 122.638};
const double WhitePoint_02U50[3] = {94.629, 100.0, 77.449};
const double WhitePoint_02ID50[3] = {95.282, 100.0, 82.337};
const double WhitePoint_02ID65[3] = {93.95, 100.0, 108.474};

// The same sixteen illuminants in the same order as the 02 set, with different X and Z values for
// the other observer.
const double WhitePoint_10A[3] = {111.144, 100.0, 35.2};
const double WhitePoint_10C[3] = {97.285, 100.0, 116.145};
const double WhitePoint_10D50[3] = {96.72, 100.0, 81.427};
const double WhitePoint_10D65[3] = {94.811, 100.0, 107.304};
const double WhitePoint_10F2[3] = {103.279, 100.0, 69.027};
const double WhitePoint_10F6[3] = {102.18, 100.0, 62.109};
const double WhitePoint_10F7[3] = {95.792, 100.0, 107.686};
const double WhitePoint_10F8[3] = {97.118, 100.0, 81.186};
const double WhitePoint_10F10[3] = {98.956, 100.0, 83.286};
const double WhitePoint_10F11[3] = {103.863, 100.0, 65.607};
const double WhitePoint_10F12[3] = {107.824, 100.0, 39.015};
const double WhitePoint_10D55[3] = {95.799, 100.0, 90.926};
const double WhitePoint_10D75[3] = {94.416, 100.0, 120.641};
const double WhitePoint_10U50[3] = {97.71, 100.0, 78.656};
const double WhitePoint_10ID50[3] = {95.679, 100.0, 81.154};
const double WhitePoint_10ID65[3] = {93.811, 100.0, 106.796};

namespace {

// In the numbering of GetWhitePoint, 1..16.
const double* const kWhitePoints02[16] = {WhitePoint_02A,   WhitePoint_02C,   WhitePoint_02D50,  WhitePoint_02D65,
                                          WhitePoint_02F2,  WhitePoint_02F6,  WhitePoint_02F7,   WhitePoint_02F8,
                                          WhitePoint_02F10, WhitePoint_02F11, WhitePoint_02F12,  WhitePoint_02D55,
                                          WhitePoint_02D75, WhitePoint_02U50, WhitePoint_02ID50, WhitePoint_02ID65};
// Must stay in step with kWhitePoints02, because GetWhitePoint uses one number for both: 4 selects
// D65 in either table. Reordering a single table would silently return another illuminant.
const double* const kWhitePoints10[16] = {WhitePoint_10A,   WhitePoint_10C,   WhitePoint_10D50,  WhitePoint_10D65,
                                          WhitePoint_10F2,  WhitePoint_10F6,  WhitePoint_10F7,   WhitePoint_10F8,
                                          WhitePoint_10F10, WhitePoint_10F11, WhitePoint_10F12,  WhitePoint_10D55,
                                          WhitePoint_10D75, WhitePoint_10U50, WhitePoint_10ID50, WhitePoint_10ID65};

}  // namespace

// Returns a pointer to three constant doubles with static lifetime, so the caller neither frees
// nor changes them, but has to check for null.
const double* GetWhitePoint(short observer, short number)
{
    // Checked before the subtraction is used as an index: 1 maps to entry 0 and 16 to entry 15,
    // while 0 or 17 would fall outside the table.
    if (number < 1 || number > 16)
        return nullptr;
    if (observer == kObserver2)
        return kWhitePoints02[number - 1];
    if (observer == kObserver10)
        return kWhitePoints10[number - 1];
    // Reached when the number is valid but the observer is neither of the two known values; no
    // default observer is assumed.
    return nullptr;
}
