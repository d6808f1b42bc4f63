// 3x3 matrices, row-major, for the colour maths of the display model and
// the user calibration.
#pragma once

#include <array>
#include <cmath>

namespace mxsim {
namespace detail {

using Mat3 = std::array<double, 9>;
using Vec3 = std::array<double, 3>;

inline double Det3(const Mat3& a)
{
    return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
}

// False for a matrix too near to singular to invert (relative to its size).
inline bool Invert3(const Mat3& a, Mat3* out)
{
    double size = 0.0;
    for (double v : a)
        size = std::fmax(size, std::fabs(v));
    const double det = Det3(a);
    if (!(size > 0.0) || !std::isfinite(det) || std::fabs(det) <= 1e-9 * size * size * size)
        return false;
    const Mat3 adj = {a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
                      a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
                      a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]};
    for (std::size_t i = 0; i < 9; ++i)
        (*out)[i] = adj[i] / det;
    return true;
}

inline Vec3 Mul3(const Mat3& a, const Vec3& v)
{
    return {a[0] * v[0] + a[1] * v[1] + a[2] * v[2], a[3] * v[0] + a[4] * v[1] + a[5] * v[2],
            a[6] * v[0] + a[7] * v[1] + a[8] * v[2]};
}

inline Mat3 Mul3(const Mat3& a, const Mat3& b)
{
    Mat3 c{};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t j = 0; j < 3; ++j)
                c[r * 3 + k] += a[r * 3 + j] * b[j * 3 + k];
    return c;
}

// The matrix whose columns are the chromaticity directions (x/y, 1, z/y
// times y, i.e. x, y, z) of three colours, each scaled so that the columns
// sum to `white`; false when they do not span, or a scale is not above 0.
inline bool ScaledPrimaries(const Vec3 xyz[3], const Vec3& white, Mat3* out)
{
    Mat3 m{};
    for (std::size_t p = 0; p < 3; ++p) {
        const double sum = xyz[p][0] + xyz[p][1] + xyz[p][2];
        if (!(sum > 0.0))
            return false;
        for (std::size_t k = 0; k < 3; ++k)
            m[k * 3 + p] = xyz[p][k] / sum;
    }
    Mat3 inverse{};
    if (!Invert3(m, &inverse))
        return false;
    const Vec3 scale = Mul3(inverse, white);
    for (std::size_t p = 0; p < 3; ++p) {
        if (!(scale[p] > 0.0))
            return false;
        for (std::size_t k = 0; k < 3; ++k)
            m[k * 3 + p] *= scale[p];
    }
    *out = m;
    return true;
}

}  // namespace detail
}  // namespace mxsim
