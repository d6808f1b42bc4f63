// Dominant (or complementary) wavelength and excitation purity by the
// hue-angle method (CIE 015:2018, 9.1), and the inverse conversion.
//
// The hue angle of each spectrum-locus point is taken around the white
// point; the sample's hue is located between two locus points (or, for a
// hue in the purple gap, its opposite) and the purity is the ratio of the
// sample's distance from the white point to that of the boundary, the locus
// segment or the purple line, along the same ray.
#include <cmath>

#include "ColorCalc.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kThird = 1.0 / 3.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int k550nm = 550 - kLocusFirstNm;  // the table is monotone on both sides
constexpr int kLast = kLocusPoints - 1;      // 701 nm; with index 0 the purple line

struct Observer {
    const ChromaticityData* locus;
    int lastRed;  // last index used for the red end
};

Observer ObserverData(short observer)
{
    if (observer == kObserver10)
        return {Locus10, kLast};  // 701 nm
    return {Locus02, kLast - 2};  // 699 nm
}

struct HueTable {
    double angle[kLocusPoints];
    int ok;
};

HueTable BuildHueTable(const ChromaticityData* locus, double xw, double yw)
{
    HueTable t{};
    const double white[2] = {xw, yw};
    t.ok = calculate_batei_degree(locus, white, t.angle);
    return t;
}

// The tables seen from the equal-energy white (1/3, 1/3), which the facade
// and the inverse conversion use: built once, read-only afterwards.
const HueTable& NeutralHueTable(short observer)
{
    static const HueTable t02 = BuildHueTable(Locus02, kThird, kThird);
    static const HueTable t10 = BuildHueTable(Locus10, kThird, kThird);
    return observer == kObserver10 ? t10 : t02;
}

double HueAngle(double dx, double dy)
{
    const ChromaticityData d{dx, dy};
    double a;
    calculate_batei_H(&d, &a);
    return a;
}

}  // namespace

int calculate_batei_H(const ChromaticityData* d, double* angle)
{
    if (d->x == 0.0 && d->y == 0.0) {
        *angle = kMaxF;
        return 0;
    }
    double a = std::atan2(d->y, d->x) * kDegPerRad;
    if (a < 0.0)
        a += 360.0;
    *angle = a;
    return 1;
}

int calculate_batei_degree(const ChromaticityData* locus, const double* white, double* angles)
{
    for (int i = 0; i < kLocusPoints; ++i) {
        const ChromaticityData d{locus[i].x - white[0], locus[i].y - white[1]};
        if (!calculate_batei_H(&d, &angles[i]))
            return 0;
        if (angles[i] > angles[0])
            angles[i] -= 360.0;
    }
    // The locus folds back slightly at both ends; make the angles
    // non-increasing with the wavelength on both sides of 550 nm.
    for (int i = k550nm + 1; i < kLocusPoints; ++i)
        if (angles[i] > angles[i - 1])
            angles[i] = angles[i - 1];
    for (int i = k550nm - 1; i >= 0; --i)
        if (angles[i] < angles[i + 1])
            angles[i] = angles[i + 1];
    return 1;
}

int CalculateDominantWavelengthFromYxy(const double* sampleYxy, const double* whiteYxy, double* out, short observer)
{
    auto fail = [out] {
        out[0] = out[1] = out[2] = kMaxF;
        return 0;
    };
    const double x = sampleYxy[1], y = sampleYxy[2];
    const double xw = whiteYxy[1], yw = whiteYxy[2];
    if (!(x >= -0.2 && x <= 1.2 && y >= -0.2 && y <= 1.2))
        return fail();
    // A white point that is not a number would give angles without order.
    if (!std::isfinite(xw) || !std::isfinite(yw))
        return fail();

    const Observer obs = ObserverData(observer);
    HueTable own;
    const HueTable* table;
    if (xw == kThird && yw == kThird) {
        table = &NeutralHueTable(observer);
    } else {
        own = BuildHueTable(obs.locus, xw, yw);
        table = &own;
    }
    if (!table->ok)
        return fail();
    const double* angle = table->angle;
    const int K = obs.lastRed;

    const double dx = x - xw, dy = y - yw;
    if (dx == 0.0 && dy == 0.0) {
        out[0] = kMaxF;
        out[1] = 0.0;
        out[2] = 1.0;
        return 0;
    }

    double phi = HueAngle(dx, dy);
    double sign = 1.0;
    if (phi > angle[0])
        phi -= 360.0;
    if (angle[K] > phi) {  // purple gap: the complementary hue
        phi += 180.0;
        sign = -1.0;
    }

    int a, b;
    bool upwards;
    if (phi < angle[k550nm]) {
        int i = k550nm + 1;
        while (i < K && !(phi >= angle[i]))
            ++i;
        a = i - 1;
        b = i;
        upwards = true;
    } else {
        int j = k550nm;
        while (j >= 1 && !(angle[j] >= phi))
            --j;
        a = j;
        b = j + 1;
        upwards = false;
    }
    double wavelength;
    if (angle[b] == angle[a])
        wavelength = kLocusFirstNm + (upwards ? a : b);
    else
        wavelength = kLocusFirstNm + a + (phi - angle[a]) / (angle[b] - angle[a]);

    const ChromaticityData& O = sign > 0 ? obs.locus[a] : obs.locus[0];
    const ChromaticityData& R = sign > 0 ? obs.locus[b] : obs.locus[kLast];
    const double d0 = (R.x - xw) * (O.y - R.y) - (O.x - R.x) * (R.y - yw);
    const double d1 = dx * (O.y - R.y) - (O.x - R.x) * dy;
    double purity;
    if (std::fabs(d0 - d1) < kColorEpsilon) {
        purity = 100.0;
    } else {
        if (d0 == 0.0)
            return fail();
        purity = 100.0 * d1 / d0;
        if (!(purity >= 0.0 && purity <= 120.0))
            return fail();
    }
    out[0] = wavelength;
    out[1] = purity;
    out[2] = sign;
    return 1;
}

int CalcDominantWavelength(short observer, short whiteNumber, const ColorDataDescriptor* data, const void*, double* out)
{
    if (data->kind != kColorKindYxy) {
        out[0] = out[1] = out[2] = kMaxF;
        return 0;
    }
    double white[3] = {0.0, kThird, kThird};
    if (whiteNumber != 0) {
        if (const double* XYZ = GetWhitePoint(observer, whiteNumber))
            CalculateYxy(XYZ, 0, white);
    } else {
        white[1] = out[3] == 0.0 ? kThird : out[3];
        white[2] = out[4] == 0.0 ? kThird : out[4];
    }
    return CalculateDominantWavelengthFromYxy(data->values, white, out, observer);
}

int ConvertDwlToxy_Light(const double* dwl, double* xy, short observer)
{
    const double wavelength = dwl[0], purity = dwl[1], sign = dwl[2];
    const Observer obs = ObserverData(observer);
    const int K = obs.lastRed;
    auto fail = [xy](int result) {
        xy[0] = xy[1] = kMaxF;
        return result;
    };
    if (!(wavelength >= kLocusFirstNm && wavelength <= kLocusFirstNm + K && purity >= 0.0 && purity <= 120.0))
        return fail(-1);
    if (purity == 0.0) {
        xy[0] = xy[1] = kThird;
        return 1;
    }
    const HueTable& table = NeutralHueTable(observer);
    if (!table.ok)
        return fail(0);
    const double* angle = table.angle;

    // The last point (701 nm, 10-degree) is the end of the segment before it.
    int k = static_cast<int>(wavelength);
    if (k - kLocusFirstNm + 1 > kLast)
        k = kLocusFirstNm + kLast - 1;
    const int i = k - kLocusFirstNm;
    const ChromaticityData& O = sign >= 0 ? obs.locus[i] : obs.locus[0];
    const ChromaticityData& R = sign >= 0 ? obs.locus[i + 1] : obs.locus[kLast];

    const double alpha = angle[i] + (angle[i + 1] - angle[i]) * (wavelength - k);
    const double tau = std::tan(alpha * kPi / 180.0);
    const double p = purity / 100.0;
    const double den = (O.y - R.y) - (O.x - R.x) * tau;
    double ddx, ddy;
    if (den == 0.0) {
        ddx = (O.x - kThird) * p;
        ddy = (O.y - kThird) * p;
    } else {
        ddx = p * ((R.x - kThird) * (O.y - R.y) - (R.y - kThird) * (O.x - R.x)) / den;
        ddy = tau * ddx;
    }
    if (sign < 0) {
        // A complementary wavelength must point into the purple sector.
        if (ddx == 0.0 && ddy == 0.0)
            return fail(-1);
        const double psi = HueAngle(ddx, ddy);
        if (angle[0] >= psi || !(psi - 360.0 < angle[K]))
            return fail(-1);
    }
    xy[0] = kThird + ddx;
    xy[1] = kThird + ddy;
    return 1;
}
