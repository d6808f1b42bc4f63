// Correlated colour temperature Tcp and duv by the isotemperature-line
// method of JIS Z 8725 (CIE 1960 UCS, reciprocal temperature in 10 MK^-1
// steps, quadratic interpolation of the Planckian point), and its inverse.
#include <cmath>

#include "ColorCalc.h"

namespace {

// The validity range of the method. 1563 K keeps the bracketing rows inside
// the table: 10^6/1563 MK^-1 lies just inside the last interval.
constexpr double kTcpMin = 1563.0;
constexpr double kTcpMax = 100000.0;
constexpr double kDuvMax = 0.1;

const tagTcpList* TcpTable(short observer) { return observer == kObserver10 ? tableTcp_10 : tableTcp_02; }

double AbsDistance(const double* uv, const tagTcpList* row)
{
    double d;
    calculate_Tdis(uv, row, &d);
    return std::fabs(d);
}

// Three-point quadratic through rows h-1, h, h+1 at the fraction r of the
// interval (h, h+1).
void PlanckianPoint(const tagTcpList* table, int h, double r, double* P)
{
    const tagTcpList &a = table[h - 1], &b = table[h], &c = table[h + 1];
    P[0] = r * r * ((c.u + a.u) / 2.0 - b.u) + r * (c.u - a.u) / 2.0 + b.u;
    P[1] = r * r * ((c.v + a.v) / 2.0 - b.v) + r * (c.v - a.v) / 2.0 + b.v;
}

bool InRange(double tcp) { return tcp >= kTcpMin && tcp < kTcpMax; }  // false for NaN

}  // namespace

double calculate_uc(const double* uv, const tagTcpList* row)
{
    const double t = row->t;
    const double t2 = t * t;
    return t / (1.0 + t2) * (uv[1] - row->v) + (t2 * uv[0] + row->u) / (1.0 + t2);
}

int calculate_Tdis(const double* uv, const tagTcpList* row, double* dist)
{
    const double t = row->t;
    *dist = ((uv[0] - row->u) - (uv[1] - row->v) * t) / std::sqrt(t * t + 1.0);
    return 1;
}

int calculate_TduvJIS(short observer, const double* Yxy, double* out)
{
    out[2] = Yxy[0];
    const double x = Yxy[1], y = Yxy[2];
    auto fail = [out] {
        out[0] = out[1] = kMaxF;
        return 0;
    };
    if (!(x > 0.0 && y > 0.0))
        return fail();

    const double d = 6.0 * y - x + 1.5;
    const double uv[2] = {2.0 * x / d, 3.0 * y / d};
    const tagTcpList* table = TcpTable(observer);

    // Nearest isotemperature line from 10 MK^-1 on; ties keep the earlier row.
    int h = 1;
    double D = AbsDistance(uv, &table[1]);
    for (int i = 2; table[i].no != -1; ++i) {
        const double di = AbsDistance(uv, &table[i]);
        if (di < D) {
            D = di;
            h = i;
        }
    }
    // Bracket the point between rows h and h + 1.
    if (uv[0] < calculate_uc(uv, &table[h])) {
        --h;
        D = AbsDistance(uv, &table[h]);
    }
    // Beyond the first or the last row the temperature lies outside the
    // method's range.
    if (h == 0 || table[h + 1].no == -1)
        return fail();

    const double D2 = AbsDistance(uv, &table[h + 1]);
    const double r = D / (D2 + D);
    const double m = 10.0 * (table[h].no - 1 + r);
    const double tcp = 1e6 / m;
    if (!InRange(tcp))
        return fail();

    double P[2];
    PlanckianPoint(table, h, r, P);
    double duv = std::sqrt((uv[0] - P[0]) * (uv[0] - P[0]) + (uv[1] - P[1]) * (uv[1] - P[1]));
    if (uv[1] < P[1])
        duv = -duv;
    if (!(std::fabs(duv) <= kDuvMax))
        return fail();
    out[0] = tcp;
    out[1] = duv;
    return 1;
}

int CalculateTduvJISFromYxy(short observer, const double* Yxy, double* out)
{
    const double x = Yxy[1], y = Yxy[2];
    if (x >= -5.0 && x <= 5.0 && y >= -5.0 && y <= 5.0)
        return calculate_TduvJIS(observer, Yxy, out);
    out[0] = out[1] = out[2] = kMaxF;
    return 0;
}

int CalcTduv_JIS(short observer, short, const ColorDataDescriptor* data, const double* unitSelector, double* out)
{
    if (data->kind != kColorKindYxy) {
        out[0] = out[1] = kMaxF;
        return 0;
    }
    const int result = CalculateTduvJISFromYxy(observer, data->values, out);
    // Lv in fL; the failure marker stays as it is.
    if (unitSelector && std::trunc(*unitSelector + 0.5) == 1.0 && out[2] != kMaxF)
        ConvertCdToFl(&out[2]);
    return result;
}

int ConvertTduvToxy(const double* TcpDuv, double* xy, short observer)
{
    const double tcp = TcpDuv[0], duv = TcpDuv[1];
    auto fail = [xy] {
        xy[0] = xy[1] = kMaxF;
        return 0;
    };
    if (!(tcp >= kTcpMin && tcp <= kTcpMax && std::fabs(duv) <= kDuvMax))
        return fail();

    const tagTcpList* table = TcpTable(observer);
    const double m = 1e6 / tcp;
    const int e = static_cast<int>(m / 10.0);  // 1..63 within the range
    const double f = m / 10.0 - e;
    const tagTcpList &lo = table[e], &hi = table[e + 1];
    const double t = lo.t + (hi.t - lo.t) * (m - lo.mk) / (hi.mk - lo.mk);
    if (t == 0.0)
        return fail();

    double P[2];
    PlanckianPoint(table, e, f, P);
    double u = P[0], v = P[1];
    if (!(std::fabs(duv) < kColorEpsilon)) {
        // Move |duv| along the isotemperature line (du/dv = t) to the side
        // of the sign of duv.
        const double D = 1.0 + 1.0 / (t * t);
        if (std::fabs(duv * duv * D) < kColorEpsilon)
            u = P[0];
        else if ((t < 0 && duv > 0) || (t > 0 && duv < 0))
            u = P[0] - std::fabs(duv) / std::sqrt(D);
        else
            u = P[0] + std::fabs(duv) / std::sqrt(D);
        v = P[1] + (u - P[0]) / t;
    }
    const double d = u - 4.0 * v + 2.0;
    xy[0] = 1.5 * u / d;
    xy[1] = v / d;
    return 1;
}
