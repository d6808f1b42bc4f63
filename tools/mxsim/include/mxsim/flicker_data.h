// Flicker samples that the simulated instrument keeps after a flicker
// measurement, and the knobs of the transfers that hand them over (plain
// data; kept per probe in Probe, see instrument.h).
//
// The flicker settings themselves (method, sensors, JEITA resolution and
// sampling code, waveform and VRR conditions) live in Probe::settings under
// the keys the settings commands use; flicker.h lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace mxsim {

// Flicker sensors as the instrument numbers them.
constexpr int kSensorAfe = 0;
constexpr int kSensorAdc = 1;

// What a flicker measurement sampled. t_i = i / samplingFrequency.
struct FlickerCapture {
    enum Kind { kNone = 0, kJeita = 1, kWaveform = 2, kVrr = 4, kAsync = 5 };

    int kind = kNone;  // kNone: no samples held
    int sensor = kSensorAdc;
    int count = 0;                   // samples (per channel)
    int exponent = -1;               // 2^exponent == count when the setting gave an exponent, else -1
    double samplingFrequency = 0.0;  // Hz
    double resolution = 0.0;         // Hz per spectral line: samplingFrequency / count
    bool fl = false;                 // luminance values in fL (else cd/m2)
    double lv = 0.0;                 // luminance of the measurement, in that unit
    double deltaT = 0.0;             // temperature change since zero calibration

    // ADC sensor: raw counts = darkOffset + gain * (relative level of the light).
    double darkOffset = 0.0;
    double gain = 0.0;
    std::vector<std::uint32_t> raw;

    // AFE sensor: X, Y, Z at each instant, in the luminance unit (Y only for a
    // VRR measurement of the MX-9 family, but all three are kept).
    std::vector<double> x, y, z;
};

// How the transfers present the samples: the sensor's constants and the
// deliberate faults a test asks for. Faults stay until changed.
struct FlickerTransferOptions {
    // ADC sensor.
    double darkOffset = 2048.0;  // counts
    double adcGain = 1.0e6;      // counts at the mean level
    int circuitCode = 1;         // token 7 of the "FDR" header
    // Factors of the binary ADC header: k1 and k2 as given, k3 so that
    // (raw - dark) * k1 * k2 * k3 is the luminance.
    double k1 = 2.0;
    double k2 = 0.5;

    // Line-by-line headers ("FDR,p,0", "WDR,0", "WDR,p,0").
    int headerBlocks = -1;           // >= 0: announce this block count
    long long headerCount = -1;      // >= 0: this as token 4 (exponent or count)
    double headerResolution = -1.0;  // >= 0: this resolution

    // Binary streams.
    int sampleDelta = 0;     // > 0: that many samples (AFE: per channel) more, < 0: fewer
    double status = 0.0;     // trailer status (0.0 ok, -1.0 outside range, 1.0 over range)
    bool zeroCheck = false;  // the (first) trailer check value is 0
    bool noSamples = false;  // nothing between the sentinels (AFE) / after the header (ADC)
    bool omitEnd = false;    // no end word (ADC) / no terminator (AFE)
    double terminator = std::numeric_limits<double>::infinity();  // AFE: sent in the terminator's place
    std::size_t blockSplitAfter = 0;  // ADC: after this many samples a block split marker and the header again
    bool doubleMarkerSwitch = false;  // ADC: 0x7FFFFFFF 0x7FFFFFFF in place of the 0xFFFF0000 switch
    std::vector<double> preamble;     // AFE: doubles before the start sentinel (stale data the reader drops)
    // The stream goes out in pieces of these sizes (cycled; none = one piece),
    // chunkPauseMs apart. Pauses of 1 s or more would end the reader's stream.
    std::vector<std::size_t> chunks;
    int chunkPauseMs = 10;
};

}  // namespace mxsim
