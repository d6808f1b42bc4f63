// Generator of the flicker tables of libMXSDK2Calc.
//
// Writes FlickerWeightTables.cpp, CircuitCorrectionTables.cpp and
// VRRImpulseTable.cpp into the folder given as its argument (the library's
// src folder), or with --check tells whether they are what it makes. The
// generated files are checked in; building the library never runs this.
// `cmake --build <dir> --target calc_flicker_tables` regenerates them.
//
// Models (each table is the model, made to hold the instrument maker's
// published values exactly where a closed form alone does not):
//
// * VESA (JEITA) weighting: anchor levels in dB at 5 Hz steps, the gain
//   10^(dB/20) interpolated linearly in amplitude on the 0.01 Hz grid.
// * IEC/ICDM visual weighting and ICDM phase: the temporal sensitivity model
//     H(f) = xi * [ (1 + i 2 pi f tau)^-n1 - zeta (1 + i 2 pi f kappa tau)^-n2 ]
//   with xi = 1.487, tau = 2.67 ms, kappa = 1.834, zeta = 0.882, n1 = 15,
//   n2 = 16 (the IEC TR 63158 / ICDM IDMS flicker filter). Gain = |H|,
//   sine and cosine = Im H / |H|, Re H / |H|. The gain is 1 at exactly 0 Hz
//   and everything is 0 above 511 Hz. The published gains differ from |H| by
//   at most about 1e-11 relative (rounding of the maker's own computation);
//   |H| is multiplied by a smooth correction through them (below).
// * Circuit corrections R12, R34: the inverse of a Butterworth-type low-pass
//   of about 5th order near 65 Hz with a first-order term,
//   sqrt(1 + (f/fa)^2 + (f/fc)^2n), fa set by the 10 Hz value, fc and n by
//   least squares over the published values; MX9: the inverse of a low-pass
//   of about 1st order, sqrt(1 + (f/fc)^2n), fc and n by least squares.
// * Contrast blocks A and B: a 5th-order Butterworth low-pass,
//   1/sqrt(1 + (f/fc)^10), fc by least squares.
//   Those curves are measured responses of the instruments' circuits; each
//   is the fitted model times a smooth correction through the published
//   values, and is checked to stay monotone.
// * VRR impulse response: h(t) = 0.01 (g0 + 2 sum_i G(i) cos(2 pi 0.01 i t
//   + phi(i))) over the ICDM gain and phase tables above, g0 = xi (1 - zeta),
//   summed in extended precision with exact phase reduction. It meets the
//   published values to about 1e-12 absolute; a smooth additive correction
//   (PCHIP of the differences over t) makes them hold exactly.
//
// Smooth correction: r = published / model at the published points, and
// ln r interpolated over frequency by a monotone piecewise cubic (Fritsch-
// Carlson PCHIP), so the curve passes through every published value, keeps
// the model's shape between them and adds no overshoot. The published points
// themselves are then set to the published values to the last bit.
//
// The least-squares fits compare costs that differ only in their last bits
// near the optimum, so a last-bit difference of the C library's log or pow
// would steer them elsewhere (by about 1e-9 in the fitted parameters and
// 1e-8 in the circuit tables). The models are therefore evaluated with a log
// and an exp made of basic arithmetic alone, which IEEE 754 rounds alike on
// every machine: the fits come out the same everywhere, and the tables
// differ between machines only by the last bits of the other functions
// (--check accepts that, see the tolerances in main).
#include <cmath>
#include <complex>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedSourceCheck.h"

namespace {

const long double kPi = 3.141592653589793238462643383279502884L;
constexpr int kGrid = 200001;    // 0 .. 2000 Hz at 0.01 Hz
constexpr int kIecLast = 51100;  // 511 Hz
constexpr int kVesaLast = 6500;  // 65 Hz

struct Point {
    double f;  // Hz
    double v;  // published value
};

// Natural logarithm and exponential from +, -, *, / and the exact frexp and
// ldexp only (about 1e-15 relative).
double portableLog(double x)
{
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, 0.5 <= m < 1
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const double z = (m - 1) / (m + 1), z2 = z * z;  // |z| < 0.172
    double term = z, sum = 0;
    for (int k = 1; k < 40; k += 2) {
        sum += term / k;
        term *= z2;
    }
    return 2 * sum + e * 0.69314718055994531;
}

double portableExp(double x)
{
    const double k = std::nearbyint(x * 1.4426950408889634);
    const double r = (x - k * 0.693145751953125) - k * 1.4286068203094173e-06;  // ln 2 in two parts
    double term = 1, sum = 1;
    for (int n = 1; n < 24; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

// base^y for base >= 0.
double portablePow(double base, double y) { return base == 0 ? 0.0 : portableExp(y * portableLog(base)); }

// Monotone piecewise cubic Hermite interpolation (Fritsch-Carlson, with the
// three-point end slopes used by SciPy's PchipInterpolator).
class Pchip {
public:
    Pchip(std::vector<double> x, std::vector<double> y) : x_(std::move(x)), y_(std::move(y)), d_(x_.size(), 0.0)
    {
        const size_t n = x_.size();
        if (n < 2)
            return;
        std::vector<double> h(n - 1), del(n - 1);
        for (size_t k = 0; k + 1 < n; ++k) {
            h[k] = x_[k + 1] - x_[k];
            del[k] = (y_[k + 1] - y_[k]) / h[k];
        }
        if (n == 2) {
            d_[0] = d_[1] = del[0];
            return;
        }
        for (size_t k = 1; k + 1 < n; ++k) {
            if (del[k - 1] * del[k] <= 0) {
                d_[k] = 0;
            } else {
                const double w1 = 2 * h[k] + h[k - 1], w2 = h[k] + 2 * h[k - 1];
                d_[k] = (w1 + w2) / (w1 / del[k - 1] + w2 / del[k]);
            }
        }
        d_[0] = endSlope(h[0], h[1], del[0], del[1]);
        d_[n - 1] = endSlope(h[n - 2], h[n - 3], del[n - 2], del[n - 3]);
    }
    // Constant beyond the end points.
    double operator()(double t) const
    {
        const size_t n = x_.size();
        if (t <= x_[0])
            return y_[0];
        if (t >= x_[n - 1])
            return y_[n - 1];
        size_t k = 0;
        while (t > x_[k + 1])
            ++k;
        const double h = x_[k + 1] - x_[k], s = (t - x_[k]) / h;
        const double h00 = (1 + 2 * s) * (1 - s) * (1 - s), h10 = s * (1 - s) * (1 - s);
        const double h01 = s * s * (3 - 2 * s), h11 = s * s * (s - 1);
        return h00 * y_[k] + h10 * h * d_[k] + h01 * y_[k + 1] + h11 * h * d_[k + 1];
    }

private:
    static double sign(double v) { return (v > 0) - (v < 0); }
    static double endSlope(double h0, double h1, double m0, double m1)
    {
        double d = ((2 * h0 + h1) * m0 - h0 * m1) / (h0 + h1);
        if (sign(d) != sign(m0)) {
            d = 0;
        } else if (sign(m0) != sign(m1) && std::fabs(d) > 3 * std::fabs(m0)) {
            d = 3 * m0;
        }
        return d;
    }
    std::vector<double> x_, y_, d_;
};

// Multiplies curve[i] (at i * step Hz) by the smooth correction through the
// published points, then sets those points exactly. Returns max |ln r|.
double correctThrough(std::vector<double>& curve, double step, const std::vector<Point>& pts, size_t first, size_t last)
{
    std::vector<double> x, y;
    double worst = 0;
    for (const Point& p : pts) {
        const size_t i = static_cast<size_t>(std::lround(p.f / step));
        const double r = std::log(p.v / curve[i]);
        worst = std::fmax(worst, std::fabs(r));
        x.push_back(p.f);
        y.push_back(r);
    }
    const Pchip corr(x, y);
    for (size_t i = first; i <= last; ++i)
        curve[i] *= std::exp(corr(static_cast<double>(i) * step));
    for (const Point& p : pts)
        curve[static_cast<size_t>(std::lround(p.f / step))] = p.v;
    return worst;
}

double golden(const std::function<double(double)>& cost, double lo, double hi)
{
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = lo, b = hi;
    for (int it = 0; it < 200; ++it) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (cost(c) < cost(d))
            b = d;
        else
            a = c;
    }
    return (a + b) / 2;
}

double logError(const std::vector<Point>& pts, const std::function<double(double)>& model)
{
    double s = 0;
    for (const Point& p : pts)
        if (p.f > 0) {
            const double e = portableLog(p.v / model(p.f));
            s += e * e;
        }
    return s;
}

// Magnitude-squared models (all-pole responses): low-pass A(f)^-1/2, inverse
// (correction) A(f)^1/2, with A = 1 + (f/fa)^2 + (f/fc)^(2n).
struct Model {
    double fa;  // first-order term; infinite when unused
    double fc;
    double n;
    bool inverse;
    double operator()(double f) const
    {
        const double a = 1 + (std::isinf(fa) ? 0.0 : (f / fa) * (f / fa)) + portablePow(f / fc, 2 * n);
        return inverse ? std::sqrt(a) : 1 / std::sqrt(a);
    }
};

// 5th-order Butterworth, fc by least squares.
Model fitButterworth(const std::vector<Point>& pts, bool inverse)
{
    Model m{INFINITY, 0, 5, inverse};
    m.fc = golden(
        [&](double fc) {
            Model t = m;
            t.fc = fc;
            return logError(pts, t);
        },
        40, 100);
    return m;
}

// Inverse Butterworth-type low-pass of real order n with a first-order term
// that makes it pass through the point `low` exactly; (fc, n) by least
// squares over the other points.
Model fitButterworthFirstOrder(const std::vector<Point>& pts, const Point& low)
{
    auto make = [&](double fc, double n) {
        const double q = low.v * low.v - 1 - portablePow(low.f / fc, 2 * n);
        return Model{q > 0 ? low.f / std::sqrt(q) : INFINITY, fc, n, true};
    };
    auto bestFc = [&](double n) { return golden([&](double fc) { return logError(pts, make(fc, n)); }, 40, 100); };
    const double n = golden([&](double n) { return logError(pts, make(bestFc(n), n)); }, 2, 10);
    return make(bestFc(n), n);
}

// Inverse low-pass of real order n near 1, (fc, n) by least squares.
Model fitLowOrder(const std::vector<Point>& pts)
{
    auto best = [&](double n) {
        Model m{INFINITY, 0, n, true};
        m.fc = golden(
            [&](double fc) {
                Model t = m;
                t.fc = fc;
                return logError(pts, t);
            },
            100, 20000);
        return m;
    };
    return best(golden([&](double n) { return logError(pts, best(n)); }, 0.5, 3));
}

std::vector<double> sample(const Model& m, size_t n, double step)
{
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = m(static_cast<double>(i) * step);
    return v;
}

bool monotone(const std::vector<double>& v, size_t first, size_t last, bool rising)
{
    for (size_t i = first; i < last; ++i)
        if (rising ? v[i + 1] < v[i] : v[i + 1] > v[i])
            return false;
    return true;
}

std::complex<long double> icdmModel(long double f)
{
    const long double xi = 1.487L, tau = 0.00267L, kappa = 1.834L, zeta = 0.882L;
    const long double w1 = 2 * kPi * f * tau, w2 = w1 * kappa;
    const std::complex<long double> a = std::polar(std::pow(1 + w1 * w1, -7.5L), -15 * std::atan(w1));
    const std::complex<long double> b = std::polar(std::pow(1 + w2 * w2, -8.0L), -16 * std::atan(w2));
    return xi * (a - zeta * b);
}

// ---- output ----

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Trailing zeros are left to the aggregate initialiser.
std::string array(const char* decl, const std::vector<double>& v, const char* indent = "")
{
    size_t n = v.size();
    while (n > 0 && v[n - 1] == 0.0 && !std::signbit(v[n - 1]))
        --n;
    std::string out = format("%s%s{", indent, decl);
    for (size_t i = 0; i < n; ++i) {
        if (i % 4 == 0)
            out += format("\n   %s", indent);
        out += format(" %.17g,", v[i]);
    }
    return out + format("\n%s}", indent);
}

const char* kBanner =
    "// Generated by gen/GenFlickerTables.cpp; do not edit. The models and the\n"
    "// sources of every table are stated at the top of the generator.\n";

}  // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <src folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[argc - 1];

    // VESA: linear in amplitude between the dB anchors at 5 Hz steps.
    const double anchorsDb[] = {0, 0, 0, 0, 0, -1, -3, -4, -6, -8, -12, -20, -40};
    double anchor[14];
    for (int a = 0; a < 13; ++a)
        anchor[a] = std::pow(10.0, anchorsDb[a] / 20.0);
    anchor[13] = 0;  // 65 Hz
    std::vector<double> vesa(kGrid, 0.0), vesaSin(kGrid, 0.0), vesaCos(kGrid, 0.0);
    for (int i = 0; i <= kVesaLast; ++i) {
        const int a = i / 500, r = i % 500;
        vesa[i] = r == 0 ? anchor[a] : anchor[a] + (anchor[a + 1] - anchor[a]) * (r / 500.0);
        vesaCos[i] = 1;
    }

    // IEC/ICDM.
    std::vector<double> iec(kGrid, 0.0), iecSin(kGrid, 0.0), iecCos(kGrid, 0.0), icdmSin(kGrid, 0.0),
        icdmCos(kGrid, 0.0);
    for (int i = 0; i <= kIecLast; ++i) {
        iecCos[i] = 1;
        if (i == 0) {
            iec[i] = 1;
            icdmCos[i] = 1;
            continue;
        }
        const std::complex<long double> h = icdmModel(i / 100.0L);
        const long double m = std::abs(h);
        iec[i] = static_cast<double>(m);
        icdmSin[i] = static_cast<double>(h.imag() / m);
        icdmCos[i] = static_cast<double>(h.real() / m);
    }
    const std::vector<Point> iecPts = {
        {0.01, 0.17549885655289},    {1, 0.37998405094045},       {3, 0.968651139359431},
        {8.8, 1.73012290687807},     {20, 0.739736406802417},     {50, 0.0273039144670262},
        {100, 6.48097617652257e-05}, {200, 1.02165714047533e-08}, {511, 1.35397013973098e-14}};
    const double iecWorst = correctThrough(iec, 0.01, iecPts, 1, kIecLast);

    // Circuit corrections.
    const std::vector<Point> r12Pts = {
        {0, 1.0}, {10, 1.00878937646818}, {65, 1.5807484407692}, {100, 9.98173667400707}, {129.99, 37.5251168138373}};
    const std::vector<Point> r34Pts = {
        {0, 1.0}, {10, 1.00378765636542}, {65, 1.4910140268929}, {100, 9.39274006789856}, {129.99, 35.573058852042}};
    const std::vector<Point> mx9Pts = {
        {0, 1.0}, {100, 1.00424817617178}, {200, 1.01708669989863}, {201.99, 1.01743100604429}};
    const Model mR12 = fitButterworthFirstOrder({r12Pts.begin() + 2, r12Pts.end()}, r12Pts[1]);
    const Model mR34 = fitButterworthFirstOrder({r34Pts.begin() + 2, r34Pts.end()}, r34Pts[1]);
    const Model mMx9 = fitLowOrder(mx9Pts);
    std::vector<double> r12 = sample(mR12, 13000, 0.01);
    std::vector<double> r34 = sample(mR34, 13000, 0.01);
    std::vector<double> mx9 = sample(mMx9, 20200, 0.01);
    const double r12Worst = correctThrough(r12, 0.01, r12Pts, 0, 12999);
    const double r34Worst = correctThrough(r34, 0.01, r34Pts, 0, 12999);
    const double mx9Worst = correctThrough(mx9, 0.01, mx9Pts, 0, 20199);

    // Contrast blocks: positions 0..130 (whole Hz) of 13,000.
    const std::vector<Point> aPts = {{0, 1.0},          {1, 1.0},           {2, 0.999998728},  {50, 0.964716799},
                                     {65, 0.706680113}, {100, 0.115022231}, {130, 0.031078378}};
    const std::vector<Point> bPts = {{0, 1.0},          {1, 1.0},           {2, 0.999998877},  {50, 0.964836613},
                                     {65, 0.706828455}, {100, 0.115079375}, {130, 0.031104467}};
    const Model mA = fitButterworth(aPts, false);
    const Model mB = fitButterworth(bPts, false);
    std::vector<double> blockA = sample(mA, 131, 1.0);
    std::vector<double> blockB = sample(mB, 131, 1.0);
    const double aWorst = correctThrough(blockA, 1.0, aPts, 0, 130);
    const double bWorst = correctThrough(blockB, 1.0, bPts, 0, 130);

    bool ok = monotone(vesa, 0, kGrid - 1, false) && monotone(r12, 0, 12999, true) && monotone(r34, 0, 12999, true) &&
              monotone(mx9, 0, 20199, true) && monotone(blockA, 0, 130, false) && monotone(blockB, 0, 130, false);
    if (!ok) {
        std::fprintf(stderr, "a corrected curve is not monotone\n");
        return 1;
    }

    // VRR impulse response from the ICDM tables as stored, exact phase
    // reduction: 0.01 i t = i k / 2e6 cycles for t = k * 50 us.
    constexpr long long kCycle = 2000000;
    std::vector<long double> cosT(kCycle), sinT(kCycle);
    for (long long m = 0; m < kCycle; ++m) {
        const long double th = 2 * kPi * static_cast<long double>(m) / kCycle;
        cosT[m] = std::cos(th);
        sinT[m] = std::sin(th);
    }
    const long double g0 = 1.487L * (1 - 0.882L);
    std::vector<double> impulse(6000);
    for (long long k = 0; k < 6000; ++k) {
        long double s = 0;
        for (long long i = 1; i <= kIecLast; ++i) {
            const long long m = (i * k) % kCycle;
            s += static_cast<long double>(iec[i]) *
                 (cosT[m] * static_cast<long double>(icdmCos[i]) - sinT[m] * static_cast<long double>(icdmSin[i]));
        }
        impulse[k] = static_cast<double>(0.01L * (g0 + 2 * s));
    }
    const std::vector<Point> impulsePts = {{0, 0.0},
                                           {0.01, 0.016129857986329},
                                           {0.025, 21.7737664947046},
                                           {0.03685, 57.3920334214464},
                                           {0.1, -12.4050914116483},
                                           {0.29995, -3.28055027587482e-10}};
    double impulseWorst = 0;
    {
        std::vector<double> x, y;
        for (const Point& p : impulsePts) {
            const double d = p.v - impulse[static_cast<size_t>(std::lround(p.f / 0.00005))];
            impulseWorst = std::fmax(impulseWorst, std::fabs(d));
            x.push_back(p.f);
            y.push_back(d);
        }
        const Pchip corr(x, y);
        for (size_t k = 0; k < impulse.size(); ++k)
            impulse[k] += corr(static_cast<double>(k) * 0.00005);
        for (const Point& p : impulsePts)
            impulse[static_cast<size_t>(std::lround(p.f / 0.00005))] = p.v;
    }

    std::vector<std::pair<std::string, std::string>> files;
    {
        std::string t = kBanner;
        t += format(
            "// VESA (JEITA) weighting from its dB anchors; IEC/ICDM gain and ICDM phase from\n"
            "// the temporal sensitivity model (largest correction of |H| to the published\n"
            "// gains: %.2e relative).\n#include \"FlickerTables.h\"\n\n",
            std::expm1(iecWorst));
        const std::pair<const char*, const std::vector<double>*> weight[] = {
            {"WEIGHT_VESA_STARNDARD", &vesa},    {"SIN_VESA_STARNDARD", &vesaSin}, {"COS_VESA_STARNDARD", &vesaCos},
            {"WEIGHT_IEC_ICDM_STARNDARD", &iec}, {"SIN_IEC_STARNDARD", &iecSin},   {"COS_IEC_STARNDARD", &iecCos},
            {"SIN_ICDM_STARNDARD", &icdmSin},    {"COS_ICDM_STARNDARD", &icdmCos}};
        for (const auto& w : weight)
            t += array(format("const double %s[kWeightGridPoints] = ", w.first).c_str(), *w.second) + ";\n\n";
        files.emplace_back("FlickerWeightTables.cpp", t);
    }
    {
        std::string t = kBanner;
        t += format(
            "// Fitted models (A = magnitude^-2 of the low-pass) and the largest\n"
            "// correction |ln(published / model)| at a published point:\n"
            "//   R12: sqrt(A), A = 1 + (f/%.4f)^2 + (f/%.4f)^%.4f, %.4f\n"
            "//   R34: sqrt(A), A = 1 + (f/%.4f)^2 + (f/%.4f)^%.4f, %.4f\n"
            "//   MX9: sqrt(A), A = 1 + (f/%.3f)^%.5f, %.2e\n"
            "//   contrast A: 1/sqrt(A), A = 1 + (f/%.4f)^10, %.5f\n"
            "//   contrast B: 1/sqrt(A), A = 1 + (f/%.4f)^10, %.5f\n"
            "#include \"FlickerTables.h\"\n\n",
            mR12.fa, mR12.fc, 2 * mR12.n, r12Worst, mR34.fa, mR34.fc, 2 * mR34.n, r34Worst, mMx9.fc, 2 * mMx9.n,
            mx9Worst, mA.fc, aWorst, mB.fc, bWorst);
        t += array("const double CIRCUIT_CORRECTION_FACTOR_R12[kCircuitR12Points] = ", r12) + ";\n\n";
        t += array("const double CIRCUIT_CORRECTION_FACTOR_R34[kCircuitR34Points] = ", r34) + ";\n\n";
        t += array("const double CIRCUIT_CORRECTION_FACTOR_MX9[kCircuitMX9Points] = ", mx9) + ";\n\n";
        t += "const double CIRCUIT_CORRECTION_FACTOR[2][kContrastBlockPoints] = {\n";
        t += array("", blockA, "    ") + ",\n" + array("", blockB, "    ") + ",\n};\n";
        files.emplace_back("CircuitCorrectionTables.cpp", t);
    }
    {
        std::string t = kBanner;
        t += format(
            "// Impulse response of the ICDM weighting at 50 us steps, summed over the\n"
            "// 0.01 Hz grid of its gain and phase tables (largest correction to the\n"
            "// published values: %.2e absolute).\n#include \"FlickerTables.h\"\n\n",
            impulseWorst);
        t += array("const double DefaultFactor[kVRRImpulsePoints] = ", impulse) + ";\n";
        files.emplace_back("VRRImpulseTable.cpp", t);
    }

    // Tolerances of --check, four units in the last place of each table's
    // largest magnitude. Moving every libm result of these tables (pow, exp,
    // log, and the long double atan, pow, sin, cos, abs of the ICDM model and
    // the impulse sums) at random by one unit in its last place moves no
    // table value by more than two such units: the curves are smooth
    // functions of those results, the fits above do not depend on them, and
    // the impulse sums mix errors of both signs. Machines differ by one unit
    // in a few results only, so four leave a margin and still catch any real
    // change of a table (a change of a model or a published value moves
    // values by 1e-12 at the least). Published values must match exactly.
    constexpr double kUlps = 4;
    auto rule = [&](const char* name, std::vector<const std::vector<double>*> tables,
                    std::vector<std::vector<Point>> published) {
        double largest = 0;
        for (const std::vector<double>* t : tables)
            for (double v : *t)
                largest = std::fmax(largest, std::fabs(v));
        gen::TableTolerance r{name, kUlps * (std::nextafter(largest, INFINITY) - largest), {}};
        for (const std::vector<Point>& pts : published)
            for (const Point& p : pts)
                r.exact.push_back(p.v);
        return r;
    };
    const std::vector<gen::TableTolerance> tolerances[] = {
        {rule("WEIGHT_VESA_STARNDARD", {&vesa}, {}), rule("SIN_VESA_STARNDARD", {&vesaSin}, {}),
         rule("COS_VESA_STARNDARD", {&vesaCos}, {}), rule("WEIGHT_IEC_ICDM_STARNDARD", {&iec}, {iecPts}),
         rule("SIN_IEC_STARNDARD", {&iecSin}, {}), rule("COS_IEC_STARNDARD", {&iecCos}, {}),
         rule("SIN_ICDM_STARNDARD", {&icdmSin}, {}), rule("COS_ICDM_STARNDARD", {&icdmCos}, {})},
        {rule("CIRCUIT_CORRECTION_FACTOR_R12", {&r12}, {r12Pts}),
         rule("CIRCUIT_CORRECTION_FACTOR_R34", {&r34}, {r34Pts}),
         rule("CIRCUIT_CORRECTION_FACTOR_MX9", {&mx9}, {mx9Pts}),
         rule("CIRCUIT_CORRECTION_FACTOR", {&blockA, &blockB}, {aPts, bPts})},
        {rule("DefaultFactor", {&impulse}, {impulsePts})},
    };

    int status = 0;
    for (size_t k = 0; k < files.size(); ++k) {
        const auto& f = files[k];
        const std::string path = dir + "/" + f.first;
        if (check) {
            if (!gen::CheckGeneratedFile(path, f.second, tolerances[k]))
                status = 1;
        } else {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << f.second;
            out.close();
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    if (check)
        return status;

    std::printf(
        "IEC gain correction %.3e; R12 %.4f/%.4f (%.4f) R34 %.4f/%.4f (%.4f) MX9 %.2f n %.4f (%.2e) A %.4f (%.5f) B "
        "%.4f (%.5f)\n",
        std::expm1(iecWorst), mR12.fa, mR12.fc, r12Worst, mR34.fa, mR34.fc, r34Worst, mMx9.fc, mMx9.n, mx9Worst, mA.fc,
        aWorst, mB.fc, bWorst);
    for (int k : {0, 200, 500, 737, 2000, 5999})
        std::printf("h[%d] = %.15g\n", k, impulse[k]);
    double hmax = -1e300;
    int kmax = 0;
    long double sum = 0;
    for (int k = 0; k < 6000; ++k) {
        sum += impulse[k];
        if (impulse[k] > hmax) {
            hmax = impulse[k];
            kmax = k;
        }
    }
    std::printf("max h[%d] = %.15g, integral %.12Lg\n", kmax, hmax, sum * 0.00005L);
    return 0;
}
