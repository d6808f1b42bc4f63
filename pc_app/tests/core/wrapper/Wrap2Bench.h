// Helpers of the flicker tests of the wrapper: weighting-factor files in
// the layouts the SDK reads, the light the simulated probe shows, and the
// wire text the simulator received.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "WrapperBench.h"

namespace wrap2 {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kVesaOffset = 3.010299956639812;  // 10 log10(2) dB

// Display modes: JEITA on the flicker (ADC) and XYZ (AFE) circuit, waveform
// on each.
constexpr tagDisplayModes kJeitaAdc = static_cast<tagDisplayModes>(8);
constexpr tagDisplayModes kJeitaAfe = static_cast<tagDisplayModes>(12);
constexpr tagDisplayModes kWaveformAdc = static_cast<tagDisplayModes>(10);
constexpr tagDisplayModes kWaveformAfe = static_cast<tagDisplayModes>(13);

// One row of a weighting-factor file: frequency and the text after it.
using ProfileRow = std::pair<double, std::string>;

// A weighting-factor file: the header "start end step count" and one row
// per point, tab-separated, frequencies with two decimals.
inline std::string ProfileText(double start, double end, double step, const std::vector<ProfileRow>& rows)
{
    char line[128];
    std::snprintf(line, sizeof line, "%.2f\t%.2f\t%.2f\t%zu\n", start, end, step, rows.size());
    std::string text = line;
    for (const ProfileRow& r : rows) {
        std::snprintf(line, sizeof line, "%.2f\t", r.first);
        text += line + r.second + "\n";
    }
    return text;
}

inline bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && whole;
}

// Gain and phase (degrees) of each frequency, written with 15 decimals.
struct GainPhaseProfile {
    std::vector<double> frequency, gain, phase;
};

// A gain-and-phase profile from start to end Hz in steps of step Hz.
inline GainPhaseProfile MakeProfile(double start, double end, double step,
                                    const std::function<std::pair<double, double>(double)>& curve)
{
    GainPhaseProfile p;
    const int n = static_cast<int>(std::lround((end - start) / step)) + 1;
    for (int i = 0; i < n; ++i) {
        const double f = start + i * step;
        char text[64];
        const std::pair<double, double> gp = curve(f);
        // What the file holds is what the SDK reads back.
        std::snprintf(text, sizeof text, "%.15f", gp.first);
        p.gain.push_back(std::strtod(text, nullptr));
        std::snprintf(text, sizeof text, "%.15f", gp.second);
        p.phase.push_back(std::strtod(text, nullptr));
        p.frequency.push_back(f);
    }
    return p;
}

inline std::string ProfileText(const GainPhaseProfile& p)
{
    std::vector<ProfileRow> rows;
    for (size_t i = 0; i < p.frequency.size(); ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "%.15f\t%.15f", p.gain[i], p.phase[i]);
        rows.emplace_back(p.frequency[i], text);
    }
    return ProfileText(p.frequency.front(), p.frequency.back(),
                       p.frequency.size() > 1 ? p.frequency[1] - p.frequency[0] : 0.01, rows);
}

// Commands the simulator received with this mnemonic.
inline std::vector<std::string> CommandsOf(const wrapbench::Bench& b, const std::string& mnemonic)
{
    std::vector<std::string> out;
    for (const std::string& c : b.Commands()) {
        if (c.compare(0, mnemonic.size() + 1, mnemonic + ",") == 0 || c == mnemonic)
            out.push_back(c);
    }
    return out;
}

// The commands other than the model question ("IDO,1"), which the wrapper
// asks on many calls.
inline std::vector<std::string> CommandsBesidesModel(const wrapbench::Bench& b)
{
    std::vector<std::string> out;
    for (const std::string& c : b.Commands()) {
        if (c != "IDO,1")
            out.push_back(c);
    }
    return out;
}

// The luminance of the probe's light at t seconds.
inline double LightY(const mxsim::LightSource& light, double t) { return light.Y * light.modulation.Factor(t); }

// A line-by-line transfer block "OK00,<block>,..." of n samples of value,
// with the sample at index bad written as a number too large for a double.
inline std::string BlockWithOverflow(int block, int n, double value, int bad)
{
    std::string text = "OK00," + std::to_string(block);
    char number[32];
    std::snprintf(number, sizeof number, "%.6f", value);
    for (int i = 0; i < n; ++i)
        text += i == bad ? std::string(",1e999") : "," + std::string(number);
    return text + "\r";
}

// The series keys a readout holds.
inline std::vector<int> Keys(const MX_SDK::WaveformData& d)
{
    std::vector<int> keys;
    for (const auto& entry : d.data)
        keys.push_back(entry.first);
    return keys;
}

inline mxsim::Fault Replacement(const std::string& text)
{
    mxsim::Fault f;
    f.replace = true;
    f.replacement = text;
    return f;
}

}  // namespace wrap2
