// Writes the colour tables of libMXSDK2Calc (src/ColorTables.cpp: the
// isotemperature tables tableTcp_02 and tableTcp_10 and the spectrum loci
// Locus02 and Locus10) and the program's isotemperature tables
// (pc_app/src/core/ConstDataIsotemperature.inc: Chroma::ConstData::TC2_U,
// TC2_V, TC2_C, TC10_U, TC10_V, TC10_C) from the CIE colour-matching
// functions in ../data/. Both isotemperature tables are the same rows.
//
//   ColorTableGen DATA_DIR [--check] [--library FILE] [--program FILE]
//
// writes the files named, or with --check tells whether they hold what it
// makes (exit 0), their numbers compared within the tolerances stated in
// main().
//
// Isotemperature rows (JIS Z 8725): for each reciprocal temperature
// m = 0, 10, ..., 640 MK^-1 the Planckian radiator (Planck's law with
// c2 = 1.4388e-2 m K; m = 0 as its lambda^-4 limit) is weighted with the
// observer's colour-matching functions at 1 nm from 360 nm to 830 nm, giving
// u, v of CIE 1960 UCS; t = -(dv/dm)/(du/dm) from the analytic derivative of
// the radiator in m, i.e. du/dv of the line perpendicular to the locus. The
// program keeps the same slope as its C column.
//
// The instrument's tables are known by their rows at 0, 10, 100, 200, 320,
// 400, 620 and 640 MK^-1 (kReference below; the library's own are at 0, 10,
// 320 and 640, the program's at 0, 100, 200, 400, 620 and 640). They were
// made from other data: they lie up to 5.6e-5 in u, v and 1.3e-2 in t from
// the computed rows, most at the hot end, where the 2-degree ones match a
// sum at 5 nm over 380 nm to 780 nm to 2.4e-6 instead. So that those rows
// hold exactly and the table stays smooth, the differences (reference -
// computed) at the eight rows are interpolated by a natural cubic spline in
// m and added to every computed row, and the eight rows are written as the
// reference values. Between the reference rows the table therefore follows
// them, not the 1 nm locus: on the 2-degree locus the method gives Tcp up to
// 0.176 MK^-1 low near 22300 K (20046 K for a 20000 K radiator), of which
// 0.06 MK^-1 is the method's own interpolation between rows 10 MK^-1 apart
// and the rest the offset of the reference rows at 0 and 10 MK^-1 (5.3e-5
// to 5.6e-5 in v), which a smooth table through them carries that far. The
// 10-degree table stays within 0.065 MK^-1.
//
// Spectrum locus: x = xbar/(xbar+ybar+zbar), y = ybar/(xbar+ybar+zbar) at
// 360 nm .. 701 nm. The 2-degree point at 700 nm is the instrument's
// (0.7346900904285925, 0.2653099095714075), 7e-8 from the 1 nm data.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedSourceCheck.h"

namespace {

constexpr double kC2 = 1.4388e-2;  // m K
constexpr int kRows = 65;
constexpr int kFirstNm = 360;
constexpr int kLastNm = 830;
constexpr int kLocusPoints = 342;

struct Cmf {
    int nm;
    double x, y, z;
};

// Reference rows of the instrument's tables, both observers.
struct Reference {
    int mk;
    double u02, v02, t02, u10, v10, t10;
};
constexpr Reference kReference[] = {
    {0, 0.180046, 0.263577, -4.09562, 0.177107, 0.265867, -3.15533},
    {10, 0.180638, 0.265948, -3.9133, 0.177827, 0.268099, -3.03964},
    {100, 0.190312, 0.293293, -2.08544, 0.189114, 0.294169, -1.77276},
    {200, 0.211423, 0.323126, -0.981592, 0.212334, 0.32323, -0.898173},
    {320, 0.246345, 0.345901, -0.419941, 0.249088, 0.345857, -0.408008},
    {400, 0.272179, 0.354069, -0.229137, 0.275373, 0.354072, -0.23059},
    {620, 0.34353, 0.360531, 0.002674, 0.344483, 0.360769, -0.002267},
    {640, 0.349746, 0.360483, 0.012722, 0.350279, 0.360752, 0.008108},
};

struct Row {
    double u, v, t;
};

struct LocusOverride {
    int nm;
    double x, y;
};

bool LoadCmf(const std::string& path, std::vector<Cmf>& out)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot open " << path << "\n";
        return false;
    }
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        Cmf c{};
        if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &c.nm, &c.x, &c.y, &c.z) != 4) {
            std::cerr << path << ": bad line: " << line << "\n";
            return false;
        }
        if (!out.empty() && c.nm != out.back().nm + 1) {
            std::cerr << path << ": wavelengths not in 1 nm steps at " << c.nm << "\n";
            return false;
        }
        out.push_back(c);
    }
    if (out.empty() || out.front().nm != kFirstNm || out.back().nm != kLastNm) {
        std::cerr << path << ": expected " << kFirstNm << " nm to " << kLastNm << " nm\n";
        return false;
    }
    return true;
}

// The rows are computed in extended precision and rounded once at the end.
// The slope is ill-conditioned (du/dm and dv/dm are small differences of
// large sums, and e^x - 1 - x e^x cancels at long wavelengths): in double a
// last-bit difference of exp moves t by up to 500 units in its last place,
// in long double by less than one unit of the double written.
using Real = long double;

struct ExactRow {
    Real u, v, t;
};

// x / (e^x - 1), the radiator's shape relative to its lambda^-4 limit, and
// its derivative.
Real Shape(Real x) { return x == 0 ? 1.0L : x / std::expm1(x); }
Real ShapeDerivative(Real x)
{
    if (x < 1e-6L)
        return -0.5L + x / 6;
    const Real e = std::expm1(x);
    return (e - x * (e + 1)) / (e * e);
}

ExactRow PlanckRow(const std::vector<Cmf>& cmf, Real m /* 1/K */)
{
    Real X = 0, Y = 0, Z = 0, dX = 0, dY = 0, dZ = 0;
    for (const Cmf& c : cmf) {
        const Real lambda = c.nm * 1e-9L;
        const Real x = kC2 * m / lambda;
        const Real l4 = 1 / (lambda * lambda * lambda * lambda);
        const Real s = l4 * Shape(x);
        const Real ds = l4 * ShapeDerivative(x) * kC2 / lambda;
        X += s * c.x;
        Y += s * c.y;
        Z += s * c.z;
        dX += ds * c.x;
        dY += ds * c.y;
        dZ += ds * c.z;
    }
    const Real D = X + 15 * Y + 3 * Z;
    const Real dD = dX + 15 * dY + 3 * dZ;
    const Real du = 4 * (dX * D - X * dD) / (D * D);
    const Real dv = 6 * (dY * D - Y * dD) / (D * D);
    return {4 * X / D, 6 * Y / D, -dv / du};
}

// Natural cubic spline through (xs[i], ys[i]), xs ascending.
class NaturalSpline {
public:
    NaturalSpline(std::vector<Real> xs, std::vector<Real> ys)
        : m_x(std::move(xs)), m_y(std::move(ys)), m_m(m_x.size(), 0.0L)
    {
        const size_t n = m_x.size();
        std::vector<Real> diag(n, 1.0L), upper(n, 0.0L), rhs(n, 0.0L);
        for (size_t i = 1; i + 1 < n; ++i) {
            const Real h0 = m_x[i] - m_x[i - 1], h1 = m_x[i + 1] - m_x[i];
            const Real lower = h0;
            diag[i] = 2 * (h0 + h1);
            upper[i] = h1;
            rhs[i] = 6 * ((m_y[i + 1] - m_y[i]) / h1 - (m_y[i] - m_y[i - 1]) / h0);
            // Eliminate the lower diagonal (row 0 is the natural end: m = 0).
            const Real w = lower / diag[i - 1];
            diag[i] -= w * upper[i - 1];
            rhs[i] -= w * rhs[i - 1];
        }
        for (size_t i = n - 2; i >= 1; --i)
            m_m[i] = (rhs[i] - upper[i] * m_m[i + 1]) / diag[i];
    }
    Real operator()(Real x) const
    {
        size_t k = 0;
        while (k + 2 < m_x.size() && x > m_x[k + 1])
            ++k;
        const Real h = m_x[k + 1] - m_x[k], a = m_x[k + 1] - x, b = x - m_x[k];
        return (m_m[k] * a * a * a + m_m[k + 1] * b * b * b) / (6 * h) + (m_y[k] / h - m_m[k] * h / 6) * a +
               (m_y[k + 1] / h - m_m[k + 1] * h / 6) * b;
    }

private:
    std::vector<Real> m_x, m_y, m_m;  // knots, values, second derivatives
};

// The 65 rows of one observer: computed, corrected through the reference
// rows, the reference rows exact.
std::vector<Row> IsotemperatureRows(const std::vector<Cmf>& cmf, bool tenDegree)
{
    std::vector<ExactRow> computed;
    for (int i = 0; i < kRows; ++i)
        computed.push_back(PlanckRow(cmf, i * 10 * 1e-6L));
    std::vector<Real> mk, du, dv, dt;
    for (const Reference& r : kReference) {
        const Row want = tenDegree ? Row{r.u10, r.v10, r.t10} : Row{r.u02, r.v02, r.t02};
        const ExactRow& got = computed[r.mk / 10];
        mk.push_back(r.mk);
        du.push_back(want.u - got.u);
        dv.push_back(want.v - got.v);
        dt.push_back(want.t - got.t);
    }
    const NaturalSpline su(mk, du), sv(mk, dv), st(mk, dt);
    std::vector<Row> rows;
    for (int i = 0; i < kRows; ++i) {
        const ExactRow& c = computed[i];
        rows.push_back({static_cast<double>(c.u + su(i * 10.0L)), static_cast<double>(c.v + sv(i * 10.0L)),
                        static_cast<double>(c.t + st(i * 10.0L))});
    }
    for (const Reference& r : kReference)
        rows[r.mk / 10] = tenDegree ? Row{r.u10, r.v10, r.t10} : Row{r.u02, r.v02, r.t02};
    return rows;
}

std::string Num(double v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

void WriteTcpTable(std::ostream& os, const char* name, const std::vector<Row>& rows)
{
    os << "const tagTcpList " << name << "[kTcpRows + 1] = {\n";
    for (int i = 0; i < kRows; ++i)
        os << "    {" << (i + 1) << ", " << i * 10 << ", " << Num(rows[i].u) << ", " << Num(rows[i].v) << ", "
           << Num(rows[i].t) << "},\n";
    os << "    {-1, 0, 0.0, 0.0, 0.0},\n};\n\n";
}

void WriteLocus(std::ostream& os, const char* name, const std::vector<Cmf>& cmf, const LocusOverride* fixed)
{
    os << "const ChromaticityData " << name << "[kLocusPoints] = {\n";
    for (int i = 0; i < kLocusPoints; ++i) {
        const Cmf& c = cmf[i];
        const double s = c.x + c.y + c.z;
        double x = c.x / s, y = c.y / s;
        for (const LocusOverride* f = fixed; f && f->nm; ++f)
            if (f->nm == c.nm) {
                x = f->x;
                y = f->y;
            }
        os << "    {" << Num(x) << ", " << Num(y) << "},  // " << c.nm << " nm\n";
    }
    os << "};\n\n";
}

const LocusOverride kFixed02[] = {{700, 0.7346900904285925, 0.2653099095714075}, {0, 0, 0}};

std::string LibraryText(const std::vector<Row>& t02, const std::vector<Row>& t10, const std::vector<Cmf>& cmf02,
                        const std::vector<Cmf>& cmf10)
{
    std::ostringstream os;
    os << "// Generated by sdk/ext/MXSDK2Calc/gen/ColorTableGen.cpp from the CIE 1931 2-degree\n"
          "// and CIE 1964 10-degree colour-matching functions at 1 nm\n"
          "// (sdk/ext/MXSDK2Calc/data/cie1931-2deg-cmf-1nm.csv, cie1964-10deg-cmf-1nm.csv).\n"
          "// Do not edit; rebuild with the target calc_colour_tables. How the rows are made\n"
          "// is described at the top of the generator.\n"
          "#include \"ColorCalc.h\"\n\n"
          "// Isotemperature tables (JIS Z 8725): row, MK^-1, u, v (CIE 1960 UCS), t = du/dv.\n";
    WriteTcpTable(os, "tableTcp_02", t02);
    WriteTcpTable(os, "tableTcp_10", t10);
    os << "// Spectrum locus x, y, 360 nm + index.\n";
    WriteLocus(os, "Locus02", cmf02, kFixed02);
    WriteLocus(os, "Locus10", cmf10, nullptr);
    return os.str();
}

std::string ProgramText(const std::vector<Row>& t02, const std::vector<Row>& t10)
{
    std::ostringstream os;
    os << "// Generated by sdk/ext/MXSDK2Calc/gen/ColorTableGen.cpp; do not edit. The rows of\n"
          "// libMXSDK2Calc's tableTcp_02 and tableTcp_10: row i at 10 i mired, CIE 1960 u, v of\n"
          "// the Planckian radiator and C, the negative of the locus slope dv/du.\n";
    const struct {
        const char* name;
        const std::vector<Row>& rows;
        double Row::*column;
    } vectors[] = {{"TC2_U", t02, &Row::u},  {"TC2_V", t02, &Row::v},  {"TC2_C", t02, &Row::t},
                   {"TC10_U", t10, &Row::u}, {"TC10_V", t10, &Row::v}, {"TC10_C", t10, &Row::t}};
    for (const auto& v : vectors) {
        os << "const std::vector<double> " << v.name << " = {\n";
        for (int i = 0; i < kRows; i += 3) {
            os << "   ";
            for (int j = i; j < i + 3 && j < kRows; ++j)
                os << " " << Num(v.rows[j].*v.column) << ",";
            os << "\n";
        }
        os << "};\n";
    }
    return os.str();
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(out);
}

int Usage()
{
    std::cerr << "usage: ColorTableGen DATA_DIR [--check] [--library FILE] [--program FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dir, library, program;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--library" && i + 1 < argc)
            library = argv[++i];
        else if (a == "--program" && i + 1 < argc)
            program = argv[++i];
        else if (dir.empty() && a.rfind("--", 0) != 0)
            dir = a;
        else
            return Usage();
    }
    if (dir.empty() || (library.empty() && program.empty()))
        return Usage();
    std::vector<Cmf> cmf02, cmf10;
    if (!LoadCmf(dir + "/cie1931-2deg-cmf-1nm.csv", cmf02) || !LoadCmf(dir + "/cie1964-10deg-cmf-1nm.csv", cmf10))
        return 2;
    const std::vector<Row> t02 = IsotemperatureRows(cmf02, false), t10 = IsotemperatureRows(cmf10, true);
    const std::string libraryText = LibraryText(t02, t10, cmf02, cmf10), programText = ProgramText(t02, t10);

    if (!check) {
        bool ok = true;
        if (!library.empty())
            ok = WriteFile(library, libraryText) && ok;
        if (!program.empty())
            ok = WriteFile(program, programText) && ok;
        return ok ? 0 : 2;
    }

    // Tolerances of --check, four units in the last place of each table's
    // largest magnitude. Moving every result of expm1l at random by one unit
    // in its last place, or by 64 units, moves no value by more than one unit
    // of the table's largest magnitude (rows are rounded to double once, at
    // the end), so four allow for any C library and still catch a real
    // change of a row, which moves it by 1e-9 at the least. The reference
    // rows must match exactly. The loci are sums and quotients of the data
    // alone, which IEEE 754 rounds alike everywhere: exact as well.
    constexpr double kUlps = 4;
    auto within = [&](const std::vector<Row>& rows, std::initializer_list<double Row::*> columns) {
        double largest = 0;
        for (const Row& r : rows)
            for (double Row::*c : columns)
                largest = std::fmax(largest, std::fabs(r.*c));
        return kUlps * (std::nextafter(largest, INFINITY) - largest);
    };
    std::vector<double> exact02, exact10;
    for (const Reference& r : kReference) {
        exact02.insert(exact02.end(), {r.u02, r.v02, r.t02});
        exact10.insert(exact10.end(), {r.u10, r.v10, r.t10});
    }
    const std::vector<gen::TableTolerance> libraryTolerances = {
        {"tableTcp_02", within(t02, {&Row::u, &Row::v, &Row::t}), exact02},
        {"tableTcp_10", within(t10, {&Row::u, &Row::v, &Row::t}), exact10},
        {"Locus02", 0.0, {}},
        {"Locus10", 0.0, {}},
    };
    const std::vector<gen::TableTolerance> programTolerances = {
        {"TC2_U", within(t02, {&Row::u}), exact02},  {"TC2_V", within(t02, {&Row::v}), exact02},
        {"TC2_C", within(t02, {&Row::t}), exact02},  {"TC10_U", within(t10, {&Row::u}), exact10},
        {"TC10_V", within(t10, {&Row::v}), exact10}, {"TC10_C", within(t10, {&Row::t}), exact10},
    };
    bool ok = true;
    if (!library.empty())
        ok = gen::CheckGeneratedFile(library, libraryText, libraryTolerances) && ok;
    if (!program.empty())
        ok = gen::CheckGeneratedFile(program, programText, programTolerances) && ok;
    return ok ? 0 : 1;
}
