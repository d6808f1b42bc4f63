#include "ColorConvert.h"

#include <algorithm>
#include <cmath>

#include "ConstData.h"

namespace Chroma {

bool ColorConvert::CalcColor(double X, double Y, double Z, double& T, double& duv)
{
    const double d = X + 15 * Y + 3 * Z;
    if (!std::isfinite(d) || d == 0) {
        T = 0;
        duv = 0;
        return false;
    }
    // CIE 1960 UCS, the space of the isotemperature table.
    return CalcCCT(4 * X / d, 6 * Y / d, T, duv);
}

bool ColorConvert::CalcCCT(double u, double v, double& T, double& duv)
{
    T = 0;
    duv = 0;
    if (!(v <= 0.4 && u >= 0.07 && u <= 0.6 && v >= 0.2))
        return false;
    double duv1000 = 0;
    if (!Sub_CCT(u, v, ConstData::TC2_U, ConstData::TC2_V, ConstData::TC2_C, T, duv1000)) {
        T = 0;
        duv = 0;
        return false;
    }
    duv = duv1000 / 1000;
    return !(std::fabs(duv1000) > 20 || T > 100000);
}

bool ColorConvert::Sub_CCT(double u, double v, const std::vector<double>& tu, const std::vector<double>& tv,
                           const std::vector<double>& tc, double& T, double& duv1000)
{
    const size_t rows = std::min(tu.size(), std::min(tv.size(), tc.size()));
    double previous = 0;  // d of row i - 1
    for (size_t i = 0; i < rows; ++i) {
        // The isotemperature line of row i runs through (u_i, v_i) with
        // du/dv = c_i; its normal points towards lower temperatures, so
        // that rows of higher temperature than the point give d < 0.
        const double c = tc[i];
        const double d = (c * (v - tv[i]) - (u - tu[i])) / std::sqrt(1 + c * c);
        if (i < 2 || d < 0) {
            previous = d;
            continue;
        }
        const double span = d - previous;
        if (span == 0)
            return false;
        const double p = -previous / span;
        const double m = static_cast<double>(i - 1) + p;
        if (!(m > 0))
            return false;
        T = 100000 / m;
        // Locus point: quadratic through rows i - 2, i - 1, i at p.
        auto at = [&](const std::vector<double>& c) {
            return (((c[i] + c[i - 2]) / 2 - c[i - 1]) * p + (c[i] - c[i - 2]) / 2) * p + c[i - 1];
        };
        const double lu = at(tu), lv = at(tv);
        const double distance = std::hypot(u - lu, v - lv) * 1000;
        duv1000 = v < lv ? -distance : distance;
        return true;
    }
    return false;
}

}  // namespace Chroma
