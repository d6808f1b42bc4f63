// One colour system of the chromaticity diagram: its primaries and white
// point, the XYZ-to-RGB matrix and the transfer curve of its channels.
#pragma once

namespace Chroma {

struct ColorSystem {
    double xRed, yRed, xGreen, yGreen, xBlue, yBlue;
    double xWhite, yWhite;
    // Column by column: the R, G, B factors of X, then of Y, then of Z, so
    // R = m[0] X + m[3] Y + m[6] Z, G = m[1] X + m[4] Y + m[7] Z,
    // B = m[2] X + m[5] Y + m[8] Z.
    double xyzToRgb[9];
    // Above linearThreshold a channel v becomes gammaScale v^gamma -
    // gammaOffset, at or below it v linearSlope.
    double gamma;
    double linearSlope;
    double gammaScale;
    double gammaOffset;
    double linearThreshold;
};

}  // namespace Chroma
