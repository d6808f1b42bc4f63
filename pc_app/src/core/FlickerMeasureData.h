// Flicker records: JEITA, FMA, waveform (temporal light), SVM and VRR.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "MeasureData.h"

namespace MX_SDK {

// One JEITA flicker measurement.
class JEITA_MeasureData : public MeasureData {
public:
    // n spectrum points, each invalid; a negative n gives none.
    explicit JEITA_MeasureData(int n = 66);

    const double& getJEITA() const { return JEITA; }
    void setJEITA(const double& v) { JEITA = v; }
    const double& getDetectedFreq() const { return detectedFreq; }
    void setDetectedFreq(const double& v) { detectedFreq = v; }
    const double& getFreqFromSync() const { return freqFromSync; }
    void setFreqFromSync(const double& v) { freqFromSync = v; }
    // The sync mode in force when the value was read (hides the base's).
    const int& getSyncMode() const { return jeitaSyncMode; }
    void setSyncMode(const int& v) { jeitaSyncMode = v; }
    const double& getX() const { return x; }
    void setX(const double& v) { x = v; }
    const double& getY() const { return y; }
    void setY(const double& v) { y = v; }
    const double& getLv() const { return Lv; }
    void setLv(const double& v) { Lv = v; }

    const std::vector<double>& getSpectrum() const { return spectrum; }
    std::vector<double>& getSpectrum() { return spectrum; }
    void setSpectrum(const std::vector<double>& v) { spectrum = v; }
    const std::vector<double>& getSpectrumFreq() const { return spectrumFreq; }
    std::vector<double>& getSpectrumFreq() { return spectrumFreq; }
    void setSpectrumFreq(const std::vector<double>& v) { spectrumFreq = v; }
    const std::vector<double>& getFixedSpectrumFreq() const { return fixedSpectrumFreq; }
    std::vector<double>& getFixedSpectrumFreq() { return fixedSpectrumFreq; }
    const int& getWeightingProfileCode() const { return weightingProfileCode; }
    void setWeightingProfileCode(const int& v) { weightingProfileCode = v; }
    const wxString& getWeightingFileName() const { return weightingFileName; }
    void setWeightingFileName(const wxString& v) { weightingFileName = v; }
    const int& getListMode() const { return listMode; }
    void setListMode(const int& v) { listMode = v; }
    const int& getCircuit() const { return circuit; }
    void setCircuit(const int& v) { circuit = v; }

private:
    double JEITA = kInvalidValue;  // dB, VESA offset already applied
    double detectedFreq = kInvalidValue;
    double freqFromSync = kInvalidValue;
    int jeitaSyncMode = 0;
    double x = kInvalidValue, y = kInvalidValue, Lv = kInvalidValue;
    std::vector<double> spectrum;                                          // dB at spectrumFreq
    std::vector<double> spectrumFreq;                                      // Hz
    std::vector<double> fixedSpectrumFreq = std::vector<double>(13, 0.0);  // short list mode
    int weightingProfileCode = 2;                                          // 2 standard weighting, 5 user file
    wxString weightingFileName;
    int listMode = 0;  // 1: short frequency list
    int circuit = 1;   // 1 flicker circuit, 0 XYZ circuit
};

// One FMA flicker measurement.
class FMA_MeasureData : public MeasureData {
public:
    double getFMA() const { return FMA; }
    void setFMA(double v) { FMA = v; }
    int getFMAMode() const { return FMAMode; }
    void setFMAMode(int v) { FMAMode = v; }

    void invalidateData() { FMA = kInvalidValue; }
    // (valid, frequency): with external sync (mode 2) valid when the sync
    // frequency lies within 0.5..400 Hz (FMA mode 0) or 0.5..130 Hz (mode 1);
    // any other sync mode or FMA mode: (true, 0).
    std::pair<bool, double> isEXTSyncModeFreqValid() const;

private:
    double FMA = kInvalidValue;  // %
    int FMAMode = 1;
};

// Stroboscopic visibility part of a waveform result.
struct SVM_MeasureData {
    int error = 0;
    double SVMvalue = kInvalidValue;
    std::vector<double> spectrum1;  // normalised FFT amplitudes
    std::vector<double> spectrum2;  // weighted amplitudes
    std::vector<double> spectrum3;
    std::array<double, 4> values{};
};

// One waveform (temporal light) measurement. Series index = series key
// (0 X, 1 Y = luminance, 2 Z, 3 X low, 4 Y low).
struct Waveform_MeasureData : public MeasureData {
    Waveform_MeasureData();

    std::vector<double> maximum = std::vector<double>(5, kInvalidValue);
    std::vector<double> minimum = std::vector<double>(5, kInvalidValue);
    std::vector<double> average = std::vector<double>(5, kInvalidValue);
    double detectedFreq = kInvalidValue;  // of the highest valid spectrum value
    double flickerValue = kInvalidValue;  // that value, dB
    double svmAmplitudeMax1 = kInvalidValue, svmAmplitudeFreq1 = kInvalidValue;
    double svmAmplitudeMax2 = kInvalidValue, svmAmplitudeFreq2 = kInvalidValue;
    double spectrumStep = 0, spectrumStart = 0, spectrumEnd = 0;  // Hz
    int spectrumPoints = 0;
    double modulationDepth = 0;  // (max - min) / (max + min) x 100 %
    double waveformDepth = 0;    // (max - min) / mean x 100 %
    int depthResult = 0;
    int lowPassCutoff = 1;
    int weightingFilter = 0;  // WaveformFilter
    wxString weightingFileName;
    wxString flickerStandard;  // "JEITA" or "VESA", from the settings at construction
    int circuit = 1;
    JEITA_MeasureData jeita{66};
    SVM_MeasureData svm;
    bool svmError = false;  // no usable samples or time axis: SVM value not shown
};

// One VRR flicker measurement.
struct VRR_MeasureData {
    double vrrMax = kInvalidValue, vrrMin = kInvalidValue, vrrAve = kInvalidValue;
    double samplingFreq = kInvalidValue;   // Hz
    double measureTime = kInvalidValue;    // s
    double trendInterval = kInvalidValue;  // VRRF window, s
    bool valid = true;
    Waveform_MeasureData waveform;  // entry 1 of its statistics: the luminance series
    wxString text;
};

}  // namespace MX_SDK
