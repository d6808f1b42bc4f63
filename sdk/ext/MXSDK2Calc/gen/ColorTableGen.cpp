// Writes src/ColorTables.cpp: the isotemperature tables tableTcp_02 and
// tableTcp_10 and the spectrum loci Locus02 and Locus10, from the CIE
// colour-matching functions in ../data/.
//
//   ColorTableGen DATA_DIR              print the tables on stdout
//   ColorTableGen DATA_DIR -o FILE      write them to FILE
//   ColorTableGen DATA_DIR --check FILE exit 0 when FILE holds exactly them
//
// Isotemperature rows (JIS Z 8725): for each reciprocal temperature
// m = 0, 10, ..., 640 MK^-1 the Planckian radiator (Planck's law with
// c2 = 1.4388e-2 m K; m = 0 as its lambda^-4 limit) is weighted with the
// observer's colour-matching functions from 380 nm to 780 nm at 5 nm (every
// fifth row of the 1 nm data, which is the CIE 5 nm table), giving u, v of
// CIE 1960 UCS; t = -(dv/dm)/(du/dm) from the analytic derivative of the
// radiator in m, i.e. du/dv of the line perpendicular to the locus.
// The reference rows 1, 2, 33 and 65 (0, 10, 320, 640 MK^-1) of the
// instrument's tables were made from slightly different data: they differ
// from these by up to 2.7e-5 in u, v and 0.7 % in t (mostly in row 65).
// This range and step come closest to them; 360 nm to 830 nm at 1 nm
// misses the first rows of the 2-degree table by 0.3 % in t, and the
// correction below would then bend t by up to 9 % between 320 and 640 MK^-1.
// So that those rows hold exactly and the table stays smooth, the
// differences (reference - computed) at the four rows are interpolated by a
// cubic in m and added to every computed row; the four rows themselves are
// written as the reference values.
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
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kC2 = 1.4388e-2;  // m K
constexpr int kRows = 65;
constexpr int kFirstNm = 360;
constexpr int kLastNm = 830;
constexpr int kLocusPoints = 342;
// Wavelengths weighted for the Planckian rows.
constexpr int kPlanckFirstNm = 380;
constexpr int kPlanckLastNm = 780;
constexpr int kPlanckStepNm = 5;

struct Cmf {
    int nm;
    double x, y, z;
};

struct Reference {
    int mk;
    double u, v, t;
};

// Rows 1, 2, 33, 65 of the instrument's tables.
constexpr Reference kReference02[4] = {{0, 0.180046, 0.263577, -4.09562},
                                       {10, 0.180638, 0.265948, -3.9133},
                                       {320, 0.246345, 0.345901, -0.419941},
                                       {640, 0.349746, 0.360483, 0.012722}};
constexpr Reference kReference10[4] = {{0, 0.177107, 0.265867, -3.15533},
                                       {10, 0.177827, 0.268099, -3.03964},
                                       {320, 0.249088, 0.345857, -0.408008},
                                       {640, 0.350279, 0.360752, 0.008108}};

struct LocusOverride {
    int nm;
    double x, y;
};

bool LoadCmf(const std::string& path, std::vector<Cmf>& out) {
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

// x / (e^x - 1), the radiator's shape relative to its lambda^-4 limit, and
// its derivative.
double Shape(double x) { return x == 0.0 ? 1.0 : x / std::expm1(x); }
double ShapeDerivative(double x) {
    if (x < 1e-4)
        return -0.5 + x / 6.0;
    const double e = std::expm1(x);
    return (e - x * std::exp(x)) / (e * e);
}

struct Row {
    double u, v, t;
};

Row PlanckRow(const std::vector<Cmf>& cmf, double m /* 1/K */) {
    double X = 0, Y = 0, Z = 0, dX = 0, dY = 0, dZ = 0;
    for (const Cmf& c : cmf) {
        if (c.nm < kPlanckFirstNm || c.nm > kPlanckLastNm || (c.nm - kPlanckFirstNm) % kPlanckStepNm != 0)
            continue;
        const double lambda = c.nm * 1e-9;
        const double x = kC2 * m / lambda;
        const double l4 = 1.0 / (lambda * lambda * lambda * lambda);
        const double s = l4 * Shape(x);
        const double ds = l4 * ShapeDerivative(x) * kC2 / lambda;
        X += s * c.x;
        Y += s * c.y;
        Z += s * c.z;
        dX += ds * c.x;
        dY += ds * c.y;
        dZ += ds * c.z;
    }
    const double D = X + 15 * Y + 3 * Z;
    const double dD = dX + 15 * dY + 3 * dZ;
    const double du = 4 * (dX * D - X * dD) / (D * D);
    const double dv = 6 * (dY * D - Y * dD) / (D * D);
    return {4 * X / D, 6 * Y / D, -dv / du};
}

// Cubic through the four points (xs[i], ys[i]), at x.
double Cubic(const double xs[4], const double ys[4], double x) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        double p = ys[i];
        for (int j = 0; j < 4; ++j)
            if (j != i)
                p *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += p;
    }
    return sum;
}

std::string Num(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

void WriteTcpTable(std::ostream& os, const char* name, const std::vector<Cmf>& cmf, const Reference (&ref)[4]) {
    std::vector<Row> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(PlanckRow(cmf, i * 10 * 1e-6));
    double xs[4], du[4], dv[4], dt[4];
    for (int k = 0; k < 4; ++k) {
        const Row& r = rows[ref[k].mk / 10];
        xs[k] = ref[k].mk;
        du[k] = ref[k].u - r.u;
        dv[k] = ref[k].v - r.v;
        dt[k] = ref[k].t - r.t;
    }
    os << "const tagTcpList " << name << "[kTcpRows + 1] = {\n";
    for (int i = 0; i < kRows; ++i) {
        const int mk = i * 10;
        Row r = rows[i];
        r.u += Cubic(xs, du, mk);
        r.v += Cubic(xs, dv, mk);
        r.t += Cubic(xs, dt, mk);
        for (const Reference& f : ref)
            if (f.mk == mk)
                r = {f.u, f.v, f.t};
        os << "    {" << (i + 1) << ", " << mk << ", " << Num(r.u) << ", " << Num(r.v) << ", " << Num(r.t)
           << "},\n";
    }
    os << "    {-1, 0, 0.0, 0.0, 0.0},\n};\n\n";
}

void WriteLocus(std::ostream& os, const char* name, const std::vector<Cmf>& cmf, const LocusOverride* fixed) {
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

std::string Generate(const std::vector<Cmf>& cmf02, const std::vector<Cmf>& cmf10) {
    static const LocusOverride fixed02[] = {{700, 0.7346900904285925, 0.2653099095714075}, {0, 0, 0}};
    std::ostringstream os;
    os << "// Generated by sdk/ext/MXSDK2Calc/gen/ColorTableGen.cpp from the CIE 1931 2-degree\n"
          "// and CIE 1964 10-degree colour-matching functions at 1 nm\n"
          "// (sdk/ext/MXSDK2Calc/data/cie1931-2deg-cmf-1nm.csv, cie1964-10deg-cmf-1nm.csv).\n"
          "// Do not edit; rebuild with the target calc_colour_tables. How the rows are made\n"
          "// is described at the top of the generator.\n"
          "#include \"ColorCalc.h\"\n\n"
          "// Isotemperature tables (JIS Z 8725): row, MK^-1, u, v (CIE 1960 UCS), t = du/dv.\n";
    WriteTcpTable(os, "tableTcp_02", cmf02, kReference02);
    WriteTcpTable(os, "tableTcp_10", cmf10, kReference10);
    os << "// Spectrum locus x, y, 360 nm + index.\n";
    WriteLocus(os, "Locus02", cmf02, fixed02);
    WriteLocus(os, "Locus10", cmf10, nullptr);
    return os.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: " << argv[0] << " DATA_DIR [-o FILE | --check FILE]\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<Cmf> cmf02, cmf10;
    if (!LoadCmf(dir + "/cie1931-2deg-cmf-1nm.csv", cmf02) || !LoadCmf(dir + "/cie1964-10deg-cmf-1nm.csv", cmf10))
        return 2;
    const std::string text = Generate(cmf02, cmf10);
    if (argc == 2) {
        std::cout << text;
        return 0;
    }
    const std::string mode = argv[2], path = argv[3];
    if (mode == "-o") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 2;
        }
        return 0;
    }
    if (mode == "--check") {
        std::ifstream in(path, std::ios::binary);
        std::stringstream held;
        held << in.rdbuf();
        if (!in.is_open() || held.str() != text) {
            std::cerr << path << " differs from the tables generated from " << dir << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "unknown option " << mode << "\n";
    return 2;
}
