// Sample series of waveform, JEITA and VRR readouts, and the acquisition
// parameters the windows hand to the SDK wrapper.
#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

namespace MX_SDK {

// Series key 1 holds the luminance series.
constexpr int kLuminanceSeries = 1;

// The sample series of one readout.
struct WaveformData {
    int luminanceUnit = 1;                    // tagLuminanceUnit: 1 cd/m2, 0 fL
    int conversionFlag = 1;                   // the luminance series is converted only when 1
    int circuit = 1;                          // 0: XYZ circuit (five series on the MX-9)
    std::map<int, std::vector<double>> data;  // series key 0..4 -> samples

    // Converts the luminance series to `unit` (1 cd/m2, else fL) when the
    // unit differs and conversion is allowed; the unit is recorded even when
    // there is no luminance series.
    void ConvertDataTo(int unit);
};

// Everything one VRR readout produces.
struct VRRData {
    std::vector<double> trend;  // VRR flicker trend values
    std::vector<double> time;   // time axis
    WaveformData raw;
    WaveformData filtered;

    // Empties the series; units and flags stay.
    void Clear();
};

// Acquisition parameters of a waveform measurement.
class WaveformParams {
public:
    // Circuit 1 samples every 1/30 ms, any other circuit every 1/3 ms.
    void SetCircuit(int circuit);
    int GetCircuit() const { return circuit; }
    double GetSamplingInterval() const { return samplingInterval; }
    void SetSamplingInterval(double ms) { samplingInterval = ms; }
    // Sampling interval, sampling number and repetition factor all non-zero.
    bool isParamsNotZero() const;

    int samplingNumber = 64;
    int repetitionFactor = 1;
    int syncSamplingIndex = 0;
    double syncFrequency = 59.94;    // Hz
    double frequencyResolution = 0;  // spectrum step of the last result
    int syncMode = 0;

private:
    int circuit = 1;
    // Note: the circuit-0 interval, although the circuit starts as 1.
    double samplingInterval = 1.0 / 3.0;  // ms
};

// Acquisition parameters of a VRR measurement.
class VRRParams {
public:
    // Circuit 1 samples at 4000 Hz, any other circuit at 3000 Hz.
    void SetCircuit(int circuit);
    int GetCircuit() const { return circuit; }

    int samplingNumber = 64;
    double samplingFrequency = 3000.0;  // Hz
    double trendInterval = 0.15;        // s
    double measureTime = 1.0;           // s

private:
    int circuit = 1;
};

// A flicker weighting (sensitivity factor) profile.
struct WeightingFactorData {
    int flag = 0;  // 0 standard weighting, 1 user defined
    double startFrequency = 0, endFrequency = 0, step = 0;
    unsigned pointCount = 0;
    std::vector<double> gain;
    std::vector<double> phase;  // degrees
    wxString filePath;

    bool IsWFUserDefined() const { return flag == 1; }
};

}  // namespace MX_SDK
