/*
 * Turns a standard's primary chromaticities into a 3x3 matrix and takes the determinant of such a
 * matrix.
 */
#include "colourvolume/PrimaryMatrix.h"

#include "core/RectangularVectors.h"

namespace ColorVolume {

std::vector<std::vector<double>> PrimaryMatrix(const StandardData& d)
{
    auto m = Chroma::RectangularVectors::ReturnRectangularDoubleVector(3, 3);
    m[0] = {d.rx / d.ry, d.gx / d.gy, d.bx / d.by};
    m[1] = {1.0, 1.0, 1.0};
    m[2] = {(1 - d.rx - d.ry) / d.ry, (1 - d.gx - d.gy) / d.gy, (1 - d.bx - d.by) / d.by};
    return m;
}

double Determinant3x3(const std::vector<std::vector<double>>& m)
{
    double det = 0;
    // The wrapped column indices carry the cofactor signs, so no alternating minus is needed: i =
    // 1 pairs columns 2 and 0.
    for (int i = 0; i < 3; ++i)
        det += m[0][i] * (m[1][(i + 1) % 3] * m[2][(i + 2) % 3] - m[2][(i + 1) % 3] * m[1][(i + 2) % 3]);
    return det;
}

}  // namespace ColorVolume
