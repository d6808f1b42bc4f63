// Chromaticity coordinates (CIE 1931 Y x y), CIE 1976 u'v' and L*u*v*
// (CIE 015:2018, 8.1 and 8.2), differences and photometric units.
#include <cmath>

#include "ColorCalc.h"

namespace {

// 1 fL = 1/pi cd/ft^2 = 3.4262591 cd/m^2; 1 fc = 1 lm/ft^2 = 10.763911 lx.
constexpr double kFlPerCd = 0.2918635;
// Divides on the way from lx to fc, whereas kFlPerCd multiplies on the way from cd to fL.
constexpr double kLxPerFc = 10.763911;

// The unit selectors are rounded half up and compare with 1 (fL).
int RoundedUnit(const double* selector) { return selector && std::trunc(*selector + 0.5) == 1.0 ? 1 : 0; }

}  // namespace

int CalcYxy(short, short, const ColorDataDescriptor* data, const double* unitSelector, double* out)
{
    // Other kinds of data cannot be converted here, so all three outputs get the kMaxF marker and
    // the result is 0.
    if (data->kind != kColorKindXYZ) {
        out[0] = out[1] = out[2] = kMaxF;
        return 0;
    }
    return CalculateYxy(data->values, RoundedUnit(unitSelector), out);
}

int CalculateYxy(const double* XYZ, int unit, double* Yxy)
{
    if (!XYZ || !Yxy)
        return 0;
    const double X = XYZ[0], Y = XYZ[1], Z = XYZ[2];
    const double sum = X + Y + Z;
    // Avoids dividing by a vanishing sum. A component that is exactly 0 gets coordinate 0,
    // otherwise kMaxF marks it as undefined. Black therefore gives 0, 0, 0 and still returns 1.
    if (std::fabs(sum) < kColorEpsilon) {
        Yxy[0] = 0.0;
        Yxy[1] = X == 0.0 ? 0.0 : kMaxF;
        Yxy[2] = Y == 0.0 ? 0.0 : kMaxF;
    } else {
        Yxy[0] = Y;
        Yxy[1] = X / sum;
        Yxy[2] = Y / sum;
    }
    // Only the luminance carries a unit; x and y are ratios and stay as they are.
    if (unit == 1)
        ConvertCdToFl(&Yxy[0]);
    return 1;
}

int ConvertYxyToXYZ(const double* Yxy, double* XYZ)
{
    const double Y = Yxy[0], x = Yxy[1], y = Yxy[2];
    // y is the divisor below, so tiny and negative values are refused too.
    if (y < kColorEpsilon || x == 0.0) {
        XYZ[0] = XYZ[1] = XYZ[2] = kMaxF;
        return 0;
    }
    // Y = 100, x = 0.3 and y = 0.4 give X = 75 and Z = 75.
    XYZ[0] = x / y * Y;
    XYZ[1] = Y;
    XYZ[2] = (1.0 - x - y) / y * Y;
    return 1;
}

int CalculateUvPrime(const double* XYZ, double* uvPrime)
{
    const double d = XYZ[0] + 15.0 * XYZ[1] + 3.0 * XYZ[2];
    if (d == 0.0) {
        uvPrime[0] = uvPrime[1] = kMaxF;
        return 0;
    }
    uvPrime[0] = 4.0 * XYZ[0] / d;
    uvPrime[1] = 9.0 * XYZ[1] / d;
    return 1;
}

int CalculateLuvDifference(double Y, double uPrime, double vPrime, double Yn, double xn, double yn, double* out)
{
    const double t = Y / Yn;
    // Only the cube-root branch of L* is evaluated; darker ratios return -999 in all four outputs.
    // The negated test also catches a NaN ratio. A ratio of 0.5 gives L* = 76.07.
    if (!(t > 0.008856)) {
        out[0] = out[1] = out[2] = out[3] = -999.0;
        return 0;
    }
    const double L = 116.0 * std::cbrt(t) - 16.0;
    const double d = -2.0 * xn + 12.0 * yn + 3.0;
    const double un = 4.0 * xn / d;
    const double vn = 9.0 * yn / d;
    const double us = 13.0 * L * (uPrime - un);
    const double vs = 13.0 * L * (vPrime - vn);
    out[0] = L;
    out[1] = us;
    out[2] = vs;
    // The difference is taken from the reference white itself, where L* is 100 and u* and v* are
    // 0.
    out[3] = std::sqrt((L - 100.0) * (L - 100.0) + us * us + vs * vs);
    return 1;
}

int CalculateDelta(const double* reference, const double* sample, double* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = sample[i] - reference[i];
    return 1;
}

int CalculateDeltaLvxy(const double* reference, const double* sample, double* out, int count)
{
    // Must run first and with count no larger than 3, as elements 3 and 4 are written afterwards.
    // Against a reference of 200, a sample of 210 gives 5 percent and 105 percent.
    CalculateDelta(reference, sample, out, count);
    out[3] = (sample[0] - reference[0]) * 100.0 / reference[0];
    out[4] = 100.0 * sample[0] / reference[0];
    return 1;
}

// These converters change the value in place and also return it, so a second call scales it again.
double ConvertCdToFl(double* value) { return *value *= kFlPerCd; }
double ConvertFlToCd(double* value) { return *value /= kFlPerCd; }
double ConvertLxToFcd(double* value) { return *value /= kLxPerFc; }
double ConvertFcdToLx(double* value) { return *value *= kLxPerFc; }
