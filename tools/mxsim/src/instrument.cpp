/*
 * Models the simulated light and the instrument that looks at it. A Modulation turns a time in
 * seconds into a factor, which LightSource::At applies to X, Y and Z alike, so the colour stays
 * while the level moves; Mean averages the same factor over a span in closed form, without
 * sampling. The Instrument factories build a consistent set of family, type, serial and probes,
 * with the first probe as both display and output probe. Probe numbers travel as digit strings,
 * which the two list functions write and read.
 */
#include "mxsim/instrument.h"

#include <algorithm>
#include <cmath>

namespace mxsim {

namespace {
constexpr double kTwoPi = 6.283185307179586476925286766559;

// A rectangular light's duty, high level and low ratio; false when it has
// no usable period (it then reads as steady).
bool PwmLevels(const Modulation& m, double* duty, double* high, double* low)
{
    *duty = std::min(1.0, std::max(0.0, m.pwmDuty));
    *low = std::min(1.0, std::max(0.0, m.pwmLowRatio));
    // The mean of the wave if its high level were 1; dividing by it brings the mean to 1. A duty
    // of 0.25 with a low ratio of 0 gives a high level of 4.
    const double denom = *duty + *low * (1.0 - *duty);
    if (denom <= 0.0 || m.pwmFrequencyHz <= 0.0)
        return false;
    *high = 1.0 / denom;
    return true;
}
}  // namespace

const char* FamilyText(Family family) { return family == Family::MX9 ? "MX-9" : "MX-7"; }

const std::vector<ModelEntry>& ModelTable()
{
    static const std::vector<ModelEntry> table = {
        {"MX-MP70", 830}, {"MX-MP70H", 831}, {"MX-P73", 810},   {"MX-P73H", 811},  {"MX-P73C", 814},
        {"MX-P70", 890},  {"MX-P61B", 808},  {"MX-P62B", 809},  {"MX-P70H", 891},  {"MX-P70C", 894},
        {"MX-VP73", 840}, {"MX-VP60", 841},  {"MX-VP70", 850},  {"MX-VP70T", 851}, {"MX-VP70H", 820},
        {"MX-VP64", 860}, {"MX-VP73A", 800}, {"MX-VP70A", 801}, {"MX-DP8", 100},
    };
    return table;
}

int TypeFromModelName(const std::string& name)
{
    for (const ModelEntry& e : ModelTable())
        if (name == e.name)
            return e.type;
    return -1;
}

std::string ModelNameForType(int type)
{
    for (const ModelEntry& e : ModelTable())
        if (e.type == type)
            return e.name;
    return std::string();
}

Modulation Modulation::Steady() { return Modulation(); }

Modulation Modulation::Sine(double frequencyHz, double amplitude, double phaseRad)
{
    Modulation m;
    m.kind = Kind::Sines;
    m.sines.push_back({frequencyHz, amplitude, phaseRad});
    return m;
}

Modulation Modulation::SumOfSines(std::vector<Term> terms)
{
    Modulation m;
    m.kind = Kind::Sines;
    m.sines = std::move(terms);
    return m;
}

Modulation Modulation::Pwm(double frequencyHz, double duty, double lowRatio, double phaseRad)
{
    Modulation m;
    m.kind = Kind::Pwm;
    m.pwmFrequencyHz = frequencyHz;
    m.pwmDuty = duty;
    m.pwmLowRatio = lowRatio;
    m.pwmPhaseRad = phaseRad;
    return m;
}

double Modulation::Factor(double t) const
{
    switch (kind) {
        case Kind::Steady:
            return 1.0;
        case Kind::Sines: {
            double f = 1.0;
            // The terms swing about 1, so the factor can go below 0 when the amplitudes add up to
            // more than 1.
            for (const Term& s : sines)
                f += s.amplitude * std::sin(kTwoPi * s.frequencyHz * t + s.phaseRad);
            return f;
        }
        case Kind::Pwm: {
            double duty = 0.0, high = 1.0, low = 0.0;
            if (!PwmLevels(*this, &duty, &high, &low))
                return 1.0;
            // Position within the cycle, from 0 to below 1; a positive phase delays the wave, and
            // floor also brings negative positions into range. At 100 Hz, t = 0.0025 and a phase
            // of pi, 0.25 - 0.5 = -0.25 becomes 0.75.
            double cycle = pwmFrequencyHz * t - pwmPhaseRad / kTwoPi;
            cycle -= std::floor(cycle);
            return cycle < duty ? high : high * low;
        }
    }
    return 1.0;
}

double Modulation::Mean(double from, double to) const
{
    const double span = to - from;
    if (span <= 0.0)
        return Factor(from);
    switch (kind) {
        case Kind::Steady:
            return 1.0;
        case Kind::Sines: {
            double f = 1.0;
            for (const Term& s : sines) {
                const double w = kTwoPi * s.frequencyHz;
                // A term of 0 Hz is a constant, and the formula below would divide by zero.
                if (w == 0.0)
                    f += s.amplitude * std::sin(s.phaseRad);
                else
                    f += s.amplitude * (std::cos(w * from + s.phaseRad) - std::cos(w * to + s.phaseRad)) / (w * span);
            }
            return f;
        }
        case Kind::Pwm: {
            double duty = 0.0, high = 1.0, low = 0.0;
            if (!PwmLevels(*this, &duty, &high, &low))
                return 1.0;
            // The integral in cycles: each whole cycle adds 1 (the mean).
            auto integral = [&](double t) {
                const double cycle = pwmFrequencyHz * t - pwmPhaseRad / kTwoPi;
                const double whole = std::floor(cycle);
                const double part = cycle - whole;
                // The high part fills up first, then the low part. With duty 0.25, high 4 and low
                // 0, cycle 1.5 gives 1 + 4 * 0.25 = 2, the same as cycle 2, since the rest is
                // dark.
                return whole + high * std::min(part, duty) + high * low * std::max(0.0, part - duty);
            };
            return (integral(to) - integral(from)) / (pwmFrequencyHz * span);
        }
    }
    return 1.0;
}

void LightSource::At(double t, double* x, double* y, double* z) const
{
    const double f = modulation.Factor(t);
    if (x)
        *x = X * f;
    if (y)
        *y = Y * f;
    if (z)
        *z = Z * f;
}

Probe Probe::Make(int number, int type, std::string serial)
{
    Probe p;
    p.number = number;
    p.type = type;
    p.serial = std::move(serial);
    return p;
}

Instrument Instrument::Body(std::string serial, std::vector<Probe> probes)
{
    Instrument in;
    in.family = Family::MX7;
    in.body = true;
    in.type = 100;
    in.modelName = "MX-DP8";
    in.serial = std::move(serial);
    in.silentOnUnknownWhenLocal = true;
    // At least one probe must exist, because the display and output probes are taken from front()
    // below.
    if (probes.empty())
        probes.push_back(Probe::Make(1, 810, "00000001"));
    in.probes = std::move(probes);
    in.displayProbe = in.probes.front().number;
    in.outputProbes = {in.probes.front().number};
    return in;
}

// An instrument that is itself a single probe: both share type and serial, and the probe gets
// number 1. A type outside the table leaves the model name empty.
Instrument Instrument::ProbeType(int type, std::string serial)
{
    Instrument in;
    in.family = Family::MX7;
    in.body = false;
    in.type = type;
    in.modelName = ModelNameForType(type);
    in.serial = serial;
    in.silentOnUnknownWhenLocal = false;
    in.probes = {Probe::Make(1, type, serial)};
    in.displayProbe = 1;
    in.outputProbes = {1};
    return in;
}

Instrument Instrument::Mx9A(std::string serial)
{
    Instrument in = ProbeType(850, std::move(serial));
    in.family = Family::MX9;
    return in;
}

// Points into the probes vector, so the result does not outlast a change to that vector; null when
// no probe has the number.
Probe* Instrument::FindProbe(int number)
{
    for (Probe& p : probes)
        if (p.number == number)
            return &p;
    return nullptr;
}

const Probe* Instrument::FindProbe(int number) const
{
    for (const Probe& p : probes)
        if (p.number == number)
            return &p;
    return nullptr;
}

std::vector<int> Instrument::ProbeNumbers() const
{
    std::vector<int> n;
    for (const Probe& p : probes)
        n.push_back(p.number);
    std::sort(n.begin(), n.end());
    return n;
}

// Numbers follow each other without a separator: 1, 2 and 10 give "1210". ParseProbeList can split
// this again because a 0 occurs only in 10.
std::string ProbeListText(const std::vector<int>& numbers)
{
    if (numbers.empty())
        return "0";
    std::string s;
    for (int n : numbers)
        s += std::to_string(n);
    return s;
}

bool ParseProbeList(const std::string& text, std::vector<int>* numbers)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        // Tested before the single digits, or the 1 of a 10 would be taken as probe 1 and its 0
        // refused.
        if (c == '1' && i + 1 < text.size() && text[i + 1] == '0') {
            out.push_back(10);
            ++i;
        } else if (c >= '1' && c <= '9') {
            out.push_back(c - '0');
        } else if (c == '0' && out.empty() && text.find_first_not_of(" 0") == std::string::npos) {
            // "0": no probe
        } else {
            return false;
        }
    }
    *numbers = out;
    // Reached with an empty list for "0" or blank text; on a refused text *numbers keeps its old
    // value.
    return true;
}

}  // namespace mxsim
