// Test signals and their analysis.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace testsig {

constexpr double kPi = 3.14159265358979323846;

// offset + sum of a_k cos(2 pi f_k t + phase_k) sampled n times at fs.
struct Tone {
    double hz;
    double amplitude;
    double phaseDeg = 0;
};

inline std::vector<double> tones(unsigned n, double fs, double offset, const std::vector<Tone>& parts)
{
    std::vector<double> x(n, offset);
    for (unsigned i = 0; i < n; ++i)
        for (const Tone& t : parts)
            x[i] += t.amplitude * std::cos(2 * kPi * t.hz * i / fs + t.phaseDeg * kPi / 180);
    return x;
}

// Complex amplitude of line k of x: a e^(i phase) for a cos(2 pi k i / n + phase).
inline std::complex<double> line(const std::vector<double>& x, unsigned k)
{
    std::complex<long double> s = 0;
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i) {
        const long double a = -2 * 3.141592653589793238462643383279502884L * static_cast<long double>((k * i) % n) / n;
        s += std::complex<long double>(x[i] * std::cos(a), x[i] * std::sin(a));
    }
    const double scale = (k == 0 || 2 * k == n) ? 1.0 / n : 2.0 / n;
    return {static_cast<double>(s.real()) * scale, static_cast<double>(s.imag()) * scale};
}

inline double dB(double ratio) { return 20 * std::log10(ratio); }

}  // namespace testsig

namespace testsig {

// Pulse-width modulated light: `high` for the first `on` of every `period`
// samples, `low` for the rest.
inline std::vector<double> pwm(unsigned n, unsigned period, unsigned on, double high, double low = 0.0)
{
    std::vector<double> x(n);
    for (unsigned i = 0; i < n; ++i)
        x[i] = (i % period) < on ? high : low;
    return x;
}

// Relative amplitude 2 |X[h N/P]| / X[0] of harmonic h of that sampled PWM
// (low = 0): 2 |sin(pi h on / P)| / (on sin(pi h / P)), the Dirichlet kernel.
inline double pwmHarmonic(unsigned h, unsigned period, unsigned on)
{
    return 2 * std::fabs(std::sin(kPi * h * on / period)) / (on * std::sin(kPi * h / period));
}

}  // namespace testsig
