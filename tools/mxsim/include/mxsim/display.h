// The display a simulated probe looks at: the primaries and white of a
// colour standard, a power-law tone curve, a black level and the white's
// luminance. The patch colour r, g, b (0..255) gives
//   XYZ = black * W + (peak - black) * sum over c of (level_c / 255)^gamma * P_c
// where W is the standard's white at Y = 1 and P_c its primaries, which sum
// to W (the normalised primary matrix of SMPTE RP 177): the white is at
// `peak` cd/m2, the black at `black` cd/m2, both of the white's chromaticity.
#pragma once

#include <array>
#include <string>

namespace mxsim {

enum class DisplayStandard { Bt709, Bt2020, P3 };

struct DisplayModel {
    DisplayStandard standard = DisplayStandard::Bt709;
    double gamma = 2.2;
    double black = 0.1;   // cd/m2
    double peak = 100.0;  // cd/m2

    // "[bt709|bt2020|p3][,gamma=G][,black=B][,peak=P]", every part optional
    // (an empty text is the default display). False, with the reason, for
    // an unknown part or a value outside 0 < gamma <= 10, 0 <= black < peak,
    // peak <= 99999.
    static bool Parse(const std::string& text, DisplayModel* out, std::string* error);

    // X, Y, Z in cd/m2 of the patch colour (levels 0..255, clamped).
    std::array<double, 3> Light(int red, int green, int blue) const;
};

// The x, y of a standard's red, green, blue and white (P3 is DCI-P3 with
// its own white).
struct Chromaticities {
    double rx, ry, gx, gy, bx, by, wx, wy;
};
Chromaticities ChromaticitiesOf(DisplayStandard standard);

// Whether the instrument takes in its light for a command of this
// mnemonic: the colour measurements, the calibration measurements and the
// white target that calibrates a channel at once.
bool TakesLight(const std::string& mnemonic);

}  // namespace mxsim
