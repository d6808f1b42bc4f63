// The matrix of a standard's primaries (RP 177 method): its columns are the
// XYZ of each primary at luminance 1. A usable standard has a determinant
// above 0, which holds when red, green and blue run counter-clockwise in the
// xy diagram; clockwise or collinear primaries give no reference volume.
#pragma once

#include <vector>

#include "colourvolume/ColorVolumeProperty.h"

namespace ColorVolume {

// Rows [rx/ry, gx/gy, bx/by], [1, 1, 1],
// [(1 - rx - ry)/ry, (1 - gx - gy)/gy, (1 - bx - by)/by].
std::vector<std::vector<double>> PrimaryMatrix(const StandardData& d);

// Expansion along the first row; m must be 3x3.
double Determinant3x3(const std::vector<std::vector<double>>& m);

}  // namespace ColorVolume
