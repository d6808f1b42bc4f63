/*
 * Loads the two colour-matching tables from CSV and derives spectral chromaticities and Planckian
 * points from them. Every lookup goes through Cmf, whose first call reads both files and keeps
 * them for the life of the process. A file that cannot be opened gives an empty table, not an
 * error, and the results computed from it are then NaN.
 */
#include "CmfData.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::vector<CmfRow> Load(const char* name)
{
    std::vector<CmfRow> rows;
    std::ifstream in(std::string(MX_CMF_DIR) + "/" + name);
    std::string line;
    // The first line is dropped unparsed, so a file without a header would lose a row.
    std::getline(in, line);
    while (std::getline(in, line)) {
        CmfRow r{};
        if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &r.nm, &r.x, &r.y, &r.z) == 4)
            rows.push_back(r);
    }
    return rows;
}

std::array<double, 2> PlanckianUv(bool tenDegree, double mk)
{
    double X = 0, Y = 0, Z = 0;
    const double m = mk * 1e-6;
    for (const CmfRow& r : Cmf(tenDegree)) {
        const double l = r.nm * 1e-9;
        const double x = 1.4388e-2 * m / l;
        // At mk = 0 the quotient would be 0/0; its limit is 1, which leaves lambda^-4 alone.
        const double s = std::pow(l, -4) * (x == 0 ? 1.0 : x / std::expm1(x));
        X += s * r.x;
        Y += s * r.y;
        Z += s * r.z;
    }
    const double d = X + 15 * Y + 3 * Z;
    return {4 * X / d, 6 * Y / d};
}

}  // namespace

const std::vector<CmfRow>& Cmf(bool tenDegree)
{
    static const std::vector<CmfRow> two = Load("cie1931-2deg-cmf-1nm.csv");
    static const std::vector<CmfRow> ten = Load("cie1964-10deg-cmf-1nm.csv");
    return tenDegree ? ten : two;
}

std::array<double, 2> SpectralXy(bool tenDegree, int nm)
{
    for (const CmfRow& r : Cmf(tenDegree))
        if (r.nm == nm) {
            const double s = r.x + r.y + r.z;
            return {r.x / s, r.y / s};
        }
    return {NAN, NAN};
}

std::array<double, 3> PlanckianUvt(bool tenDegree, double mk)
{
    const auto p = PlanckianUv(tenDegree, mk);
    const double h = 0.01;  // MK^-1
    const auto a = PlanckianUv(tenDegree, mk + h);
    const auto b = mk >= h ? PlanckianUv(tenDegree, mk - h) : p;
    // Below 0.01 the backward point would need a negative mk, so b is p and the step is h.
    const double step = mk >= h ? 2 * h : h;
    const double du = (a[0] - b[0]) / step, dv = (a[1] - b[1]) / step;
    return {p[0], p[1], -dv / du};
}
