// Measurement patterns of the colour-volume window: for N levels per channel
// the points on the surface of the N x N x N RGB cube,
// N^3 - (N - 2)^3 = 6N^2 - 12N + 8 of them, for N = 26 down to 2.
#pragma once

#include <utility>
#include <vector>

namespace ColorVolume {

namespace detail {
inline std::vector<std::pair<int, int>> MakeMeasColorPattern()
{
    std::vector<std::pair<int, int>> rows;
    for (int n = 26; n >= 2; --n)
        rows.emplace_back(6 * n * n - 12 * n + 8, n);
    return rows;
}
}  // namespace detail

// Row i: {point count, N = 26 - i}; 25 rows.
inline const std::vector<std::pair<int, int>> aMeasColorPattern = detail::MakeMeasColorPattern();

}  // namespace ColorVolume
