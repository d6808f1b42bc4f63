// Coefficient store of the flicker calculations (internal to libMXSDK2Calc):
// the user's weighting curve on the 0.01 Hz grid, the contrast and JEITA
// weighting factors, and the curve resampling functions.
#pragma once

#include "FlickerTables.h"

// The user weighting curve as installed. Frequencies in 0.01 Hz units.
struct tagUserWeight {
    const double* gain;
    const double* sin;
    const double* cos;
    int count;  // end - start + 1
    unsigned start;
    unsigned end;
    unsigned step;
};

class Coefficient {
public:
    // Highest accepted end of a user curve (2000 Hz).
    static constexpr unsigned kMaxUserEnd = kWeightGridPoints - 1;

    Coefficient();
    Coefficient(const Coefficient&) = delete;
    Coefficient& operator=(const Coefficient&) = delete;

    // Installs the user curve: gain, sine and cosine sampled at start,
    // start + step, ..., end (0.01 Hz units), stretched onto the whole grid
    // with the DC values 1, 0 and 1. Accepts start < end <= 200000 and
    // 0 < step <= end - start. 1 when installed; 0 when rejected or when the
    // resampling fails, the curve installed before then staying intact.
    int Coefficient_SetUserWeight(const double* gain, const double* sin, const double* cos, unsigned start,
                                  unsigned end, unsigned step);

    // The installed user curve, or null before the first one.
    const tagUserWeight* Coefficient_GetUserWeight() const { return m_pUserWeight; }

    // Counts successful installations, so that users of the curve can tell
    // that it changed.
    unsigned UserWeightGeneration() const { return m_generation; }

    // sinOut[i], cosOut[i] of degrees[i]. 0 when count is 0 or a pointer is
    // null, else 1.
    static int Coefficient_ConvPhaseToSinCos(double* sinOut, double* cosOut, unsigned count, const double* degrees);

    // Contrast weighting factor (single precision) of contrast block `table`
    // (0 = A, 1 = B) for `hz`; 0 for another table or hz*100 rounded outside
    // 25..13000.
    static float Coefficient_CalcWeightingFactor_Contrast(double hz, int table);

    // Value of a contrast block at a real position (cubic Lagrange between
    // whole positions, single precision); 0 for another table or a position
    // outside 0..130.
    static float _calc_circuit_correction_factor(double position, int table);

    // JEITA factors for lines 0, 1, ... at `step`: factor 0 is 1, factor k
    // the VESA gain interpolated at k*step (single precision) / 100000.
    // Stops after `count` factors (result count) or after the first line k
    // with k*step >= 65 (result k). 0 for null factors, count 0 or step 0.
    static unsigned Coefficient_CalcWeightingFactor_JEITA(double* factors, unsigned count, double step);

private:
    double m_userGain[kWeightGridPoints];
    double m_userSin[kWeightGridPoints];
    double m_userCos[kWeightGridPoints];
    tagUserWeight m_userWeight;
    const tagUserWeight* m_pUserWeight;
    unsigned m_generation;
};

// For each of the `count` targets x[j], y[j] from the grid (gx increasing,
// n points) by Lagrange interpolation: quadratic through points 0..2 for
// targets <= gx[1], through n-3..n-1 for targets >= gx[n-2], else cubic
// through m..m+3 with gx[m+1] <= x < gx[m+2]. 0 when n < 3, when a target
// lies at or above gx[n-2] with n <= 3, or when no interval is found; else 1
// (also for count <= 0).
int interpolate_laglange(const double* x, double* y, int count, const double* gx, const double* gy, int n);

// Straight-line interpolation on 2 points, or on two segments of 3 points;
// 0 for another n, else 1.
int interpolate_linear(const double* x, double* y, int count, const double* gx, const double* gy, int n);

// Resamples a curve given at start, start + step, ..., end (0.01 Hz units;
// n = (end - start)/step + 1 points) onto dstCount points i * 0.01 Hz:
// Lagrange for n > 3, linear otherwise. Then dst[0] = 0 for kind 1, else 1;
// dst[1 .. start-1] = src[0]; dst[end+1 ..] = 0. 1 on success; 0 for a null
// pointer, dstCount 0, step 0 or end < start; -1 when working memory is
// unavailable or the interpolation fails (dst unchanged).
int StretchWeight(double* dst, unsigned dstCount, const double* src, unsigned start, unsigned end, unsigned step,
                  unsigned char kind);
