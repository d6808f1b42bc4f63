// Coefficient store, Lagrange / linear curve resampling and the contrast and
// JEITA weighting factors.
#include "Coefficient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "WorkBuffers.h"

namespace {

// Lagrange polynomial through `points` consecutive grid points from `a`,
// standard product form.
double lagrange(double t, const double* gx, const double* gy, int a, int points)
{
    // At a grid point all terms but its own vanish, so the curve passes through the data. Two
    // equal grid positions would divide by zero.
    double value = 0;
    for (int i = a; i < a + points; ++i) {
        double term = gy[i];
        for (int j = a; j < a + points; ++j)
            if (j != i)
                term *= (t - gx[j]) / (gx[i] - gx[j]);
        value += term;
    }
    return value;
}

// Fixed at four points and computed wholly in float. Replacing it with the double version would
// change the low digits of the contrast factors.
float lagrangeF(float t, const float* gx, const float* gy)
{
    float value = 0;
    for (int i = 0; i < 4; ++i) {
        float term = gy[i];
        for (int j = 0; j < 4; ++j)
            if (j != i)
                term *= (t - gx[j]) / (gx[i] - gx[j]);
        value += term;
    }
    return value;
}

}  // namespace

// Resamples a curve on a rising grid: a cubic through four points inside, a quadratic through
// three at each end, which also extrapolates. On a 0 return, the targets before the failing one
// are already in y, so callers should use a scratch buffer, as StretchWeight does.
int interpolate_laglange(const double* x, double* y, int count, const double* gx, const double* gy, int n)
{
    if (count <= 0)
        return 1;
    if (n < 3)
        return 0;
    // Targets usually rise: search from the last interval on (same result).
    int from = 0;
    double last = -HUGE_VAL;
    for (int j = 0; j < count; ++j) {
        const double t = x[j];
        // A falling target restarts the search from the first grid point, since the saved position
        // holds only for rising ones.
        if (!(t >= last))
            from = 0;
        last = t;
        if (t <= gx[1]) {
            y[j] = lagrange(t, gx, gy, 0, 3);
        } else if (t >= gx[n - 2]) {
            if (n <= 3)
                return 0;
            y[j] = lagrange(t, gx, gy, n - 3, 3);
        } else {
            // gx[m+1] <= t < gx[m+2]: m + 2 is the first point above t.
            const int above = static_cast<int>(std::upper_bound(gx + from, gx + n, t) - gx);
            // gx[above - 1] is not above t, so a later target at or beyond t cannot have its
            // interval any earlier. On the grid 0, 5, 10, 15, 20, t = 7 gives above = 2 and m = 0,
            // using the points 0 to 15.
            from = above - 1;
            const int m = above - 2;
            // A NaN target fails both end tests, finds no point above it and is rejected here.
            if (m < 0 || m > n - 4 || !(gx[m] < t))
                return 0;
            y[j] = lagrange(t, gx, gy, m, 4);
        }
    }
    return 1;
}

int interpolate_linear(const double* x, double* y, int count, const double* gx, const double* gy, int n)
{
    if (n != 2 && n != 3)
        return 0;
    for (int j = 0; j < count; ++j) {
        // With three points the middle one decides the segment. Targets outside the grid continue
        // the nearest segment.
        const int a = (n == 3 && x[j] > gx[1]) ? 1 : 0;
        y[j] = gy[a] + (gy[a + 1] - gy[a]) * (x[j] - gx[a]) / (gx[a + 1] - gx[a]);
    }
    return 1;
}

int StretchWeight(double* dst, unsigned dstCount, const double* src, unsigned start, unsigned end, unsigned step,
                  unsigned char kind)
{
    if (!dst || !src || dstCount == 0 || step == 0 || end < start)
        return 0;
    // Start 10, end 100 and step 5 make 19 source values, which src must hold. If step does not
    // divide the span, the last grid point lies before end and the rest is extrapolated.
    const unsigned n = (end - start) / step + 1;
    std::unique_ptr<double[]> grid, targets, out;
    if (!AllocateAll({{&grid, n}, {&targets, dstCount}, {&out, dstCount}}))
        return -1;
    for (unsigned k = 0; k < n; ++k)
        grid[k] = (start + static_cast<double>(k) * step) * kWeightGridStep;
    for (unsigned i = 0; i < dstCount; ++i)
        targets[i] = i * kWeightGridStep;
    const int ok = n > 3 ? interpolate_laglange(targets.get(), out.get(), static_cast<int>(dstCount), grid.get(), src,
                                                static_cast<int>(n))
                         : interpolate_linear(targets.get(), out.get(), static_cast<int>(dstCount), grid.get(), src,
                                              static_cast<int>(n));
    if (!ok)
        return -1;
    // Entry 0 stands for no change at DC: sine 0 for kind 1, gain or cosine 1 otherwise.
    out[0] = kind == 1 ? 0.0 : 1.0;
    // Overwrites the extrapolated values below start with the first source value.
    for (unsigned i = 1; i < std::min(start, dstCount); ++i)
        out[i] = src[0];
    // The second condition matters when end is the largest unsigned value: end + 1 wraps to 0, and
    // without it the whole curve would be zeroed.
    for (unsigned i = end + 1; i < dstCount && i > end; ++i)
        out[i] = 0.0;
    // dst is written only here, after every failure exit, so a failed call leaves it untouched.
    std::memcpy(dst, out.get(), dstCount * sizeof(double));
    return 1;
}

// m_userWeight points into this object's own arrays, so a memberwise copy would refer to the
// source's data. A null m_pUserWeight means that no user curve is installed.
Coefficient::Coefficient()
    : m_userGain(),
      m_userSin(),
      m_userCos(),
      m_userWeight{m_userGain, m_userSin, m_userCos, 0, 0, 0, 0},
      m_pUserWeight(nullptr),
      m_generation(0)
{
}

int Coefficient::Coefficient_SetUserWeight(const double* gain, const double* sin, const double* cos, unsigned start,
                                           unsigned end, unsigned step)
{
    // Checking start < end first keeps end - start from wrapping, and step <= end - start
    // guarantees at least two source points.
    if (!(start < end && end <= kMaxUserEnd && step > 0 && step <= end - start))
        return 0;
    if (!gain || !sin || !cos)
        return 0;
    // Resample all three first, so that a failure keeps the installed curve.
    std::unique_ptr<double[]> g, s, c;
    if (!AllocateAll({{&g, kWeightGridPoints}, {&s, kWeightGridPoints}, {&c, kWeightGridPoints}}))
        return 0;
    if (StretchWeight(g.get(), kWeightGridPoints, gain, start, end, step, 0) != 1 ||
        StretchWeight(s.get(), kWeightGridPoints, sin, start, end, step, 1) != 1 ||
        StretchWeight(c.get(), kWeightGridPoints, cos, start, end, step, 0) != 1)
        return 0;
    std::memcpy(m_userGain, g.get(), sizeof m_userGain);
    std::memcpy(m_userSin, s.get(), sizeof m_userSin);
    std::memcpy(m_userCos, c.get(), sizeof m_userCos);
    // Counts unit positions from start to end, not source values: 10 to 100 gives 91 whatever the
    // step.
    m_userWeight.count = static_cast<int>(end - start + 1);
    m_userWeight.start = start;
    m_userWeight.end = end;
    m_userWeight.step = step;
    // The pointer is set and the generation raised only after all data is in place, so a change of
    // generation marks a completely installed curve.
    m_pUserWeight = &m_userWeight;
    ++m_generation;
    return 1;
}

int Coefficient::Coefficient_ConvPhaseToSinCos(double* sinOut, double* cosOut, unsigned count, const double* degrees)
{
    if (count == 0 || !sinOut || !cosOut || !degrees)
        return 0;
    for (unsigned i = 0; i < count; ++i) {
        const double rad = degrees[i] * (3.14159265358979323846 / 180.0);
        sinOut[i] = std::sin(rad);
        cosOut[i] = std::cos(rad);
    }
    return 1;
}

// Whole positions return the table value directly; others use a cubic through four neighbours.
// Positions outside the table, and NaN, return 0.
float Coefficient::_calc_circuit_correction_factor(double position, int table)
{
    if (table != 0 && table != 1)
        return 0.0f;
    if (!(position >= 0 && position <= kContrastLastPosition))
        return 0.0f;
    const double* block = CIRCUIT_CORRECTION_FACTOR[table];
    const double whole = std::floor(position);
    if (whole == position)
        return static_cast<float>(block[static_cast<unsigned>(whole)]);
    // Picks four nodes with the position in the middle interval: 5.3 gives up = 6 and nodes 4 to
    // 7. Near either end the group is shifted inward to stay in the table.
    const int up = static_cast<int>(std::ceil(position));
    int first;
    if (up == 1) {
        first = 0;
    } else if (up >= static_cast<int>(kContrastLastPosition)) {
        first = static_cast<int>(kContrastLastPosition) - 3;
    } else {
        first = up - 2;
    }
    float gx[4], gy[4];
    for (int i = 0; i < 4; ++i) {
        gx[i] = static_cast<float>(first + i);
        gy[i] = static_cast<float>(block[first + i]);
    }
    return lagrangeF(static_cast<float>(position), gx, gy);
}

float Coefficient::Coefficient_CalcWeightingFactor_Contrast(double hz, int table)
{
    if (table != 0 && table != 1)
        return 0.0f;
    // Rounds to hundredths of a hertz, which limits the range to 0.25 to 130 Hz. The table
    // position is half the frequency, so 10 Hz becomes 1000 and position 5.
    const double scaled = std::trunc(hz * 100 + 0.5);
    if (!(scaled >= 25 && scaled <= 13000))
        return 0.0f;
    const unsigned b = static_cast<unsigned>(scaled);
    if (b % 2 == 0)
        return _calc_circuit_correction_factor(b / 200.0, table);
    // An odd hundredth falls between two positions and takes their average: 10.01 Hz uses 5.00 and
    // 5.01.
    const float lo = _calc_circuit_correction_factor((b / 2) / 100.0, table);
    const float hi = _calc_circuit_correction_factor((b / 2 + 1) / 100.0, table);
    return (lo + hi) / 2.0f;
}

unsigned Coefficient::Coefficient_CalcWeightingFactor_JEITA(double* factors, unsigned count, double step)
{
    if (!factors || count == 0 || step == 0)
        return 0;
    factors[0] = 1.0;
    for (unsigned k = 1; k < count; ++k) {
        const double f = k * step;
        const double whole = std::trunc(f);
        float value = 0.0f;
        // Both neighbours must lie in the table; beyond it the factor stays 0.
        if (whole >= 0 && whole + 1 < kWeightGridPoints) {
            const unsigned i = static_cast<unsigned>(whole);
            const float a = static_cast<float>(WEIGHT_VESA_STARNDARD[i]);
            const float b = static_cast<float>(WEIGHT_VESA_STARNDARD[i + 1]);
            value = a + (b - a) * static_cast<float>(f - whole);
        }
        factors[k] = value / 100000.0f;
        // Stops at the first line at or above 65. That factor is written but not counted: a step
        // of 0.5 returns 130 with entries 0 to 130 filled, and later entries are left as they
        // were.
        if (f >= 65)
            return k;
    }
    return count;
}
