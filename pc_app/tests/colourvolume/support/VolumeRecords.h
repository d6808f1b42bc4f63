// Colour-volume records for the tests: a test colour's levels with its
// X, Y, Z (invalid unless given), one record per colour of a pattern, and
// the gamut volume in CIELAB that a list of a pattern encloses.
#pragma once

#include <vector>

#include "colourvolume/ColorVolumeConnectionInfo.h"
#include "colourvolume/RGBClr.h"
#include "core/MeasureData.h"

namespace volumetest {

inline MX_SDK::ColorVolumeMeasureData Record(int r, int g, int b, double X = MX_SDK::kInvalidValue,
                                             double Y = MX_SDK::kInvalidValue, double Z = MX_SDK::kInvalidValue)
{
    MX_SDK::ColorVolumeMeasureData d;
    d.red = r;
    d.green = g;
    d.blue = b;
    d.setX(X);
    d.setY(Y);
    d.setZ(Z);
    return d;
}

inline std::vector<MX_SDK::ColorVolumeMeasureData> Records(const std::vector<ColorVolume::RGBClr>& colours)
{
    std::vector<MX_SDK::ColorVolumeMeasureData> out;
    for (const ColorVolume::RGBClr& c : colours)
        out.push_back(Record(static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)));
    return out;
}

// The volume the RGB-cube surface mesh of a list of N levels a channel
// encloses in L*a*b*: sum(a . (b x c))/6 over its triangles (divergence
// theorem), as the display metrology method (ICDM IDMS, IEC 62977-3-5)
// computes it.
inline double LabVolume(const std::vector<MX_SDK::ColorVolumeMeasureData>& list, unsigned n)
{
    ColorVolume::ColorVolumeConnectionInfo mesh(n, &list);
    std::vector<size_t> idx;
    mesh.getTriangleIndices(0, idx);
    double sum = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const auto& a = list[idx[t]];
        const auto& b = list[idx[t + 1]];
        const auto& c = list[idx[t + 2]];
        sum += a.L * (b.a * c.b - b.b * c.a) + a.a * (b.b * c.L - b.L * c.b) + a.b * (b.L * c.a - b.a * c.L);
    }
    return sum / 6;
}

}  // namespace volumetest
