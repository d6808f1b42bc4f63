// Test-side gamut volumes, as the display metrology method computes them:
// sRGB decoding (IEC 61966-2-1), the Bradford adaptation to D50 (ICC.1)
// and the enclosed CIELAB volume of the RGB-cube surface mesh,
// sum(a . (b x c))/6 over its triangles (divergence theorem).
#pragma once

#include <cmath>
#include <vector>

#include "colourvolume/ColorVolumeConnectionInfo.h"
#include "core/MeasureData.h"

namespace volumetest {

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

using Vec = std::vector<double>;
using Mat = std::vector<Vec>;

inline Vec Mul(const Mat& m, const Vec& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// IEC 61966-2-1: the decoding of an 8-bit sRGB level.
inline double SrgbDecode(int level)
{
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The sRGB white (D65) to the ICC profile connection space's D50 by the
// Bradford transform (ICC.1 / ISO 15076-1, annex E).
inline Vec AdaptToD50(const Vec& xyz, const Vec& sourceWhite)
{
    const Mat bradford = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    const Mat inverse = {
        {0.9869929, -0.1470543, 0.1599627}, {0.4323053, 0.5183603, 0.0492912}, {-0.0085287, 0.0400428, 0.9684867}};
    const Vec d50 = {0.9642, 1.0, 0.8249};
    const Vec cone = Mul(bradford, xyz), src = Mul(bradford, sourceWhite), dst = Mul(bradford, d50);
    return Mul(inverse, {cone[0] * dst[0] / src[0], cone[1] * dst[1] / src[1], cone[2] * dst[2] / src[2]});
}

}  // namespace volumetest
