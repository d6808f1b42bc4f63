// Implementation behind the exported facade CalcFunctions (internal to
// libMXSDK2Calc): owns the calculators and the flicker settings.
#pragma once

#include <memory>

#include "CalcFunctions.h"
#include "CalcSVM.h"

// Declares one object that owns five calculators and keeps the settings which its setters and
// evaluations share. Because that state lives between calls, the sampling, weighting and peak-mode
// setters belong before the evaluations that depend on them. The SVM threshold table is kept
// beside the sampling values and a count of rebuilds, apart from the calculator that reads it.
// CalcSVM holds no data of its own and receives the table with each call.
class Coefficient;
class DigitalFilter;
class CalcFlicker;
class CalcVRRFlicker;
struct DATA;

class CalcFunctionsImpl {
public:
    // Throws std::bad_alloc when a calculator cannot be allocated.
    explicit CalcFunctionsImpl(bool loadUserPlugin);
    // Defined out of line because four of the unique_ptr members point to types that are only
    // forward-declared here. Deleting them needs the complete types, so an inline or defaulted
    // destructor in this header would not compile for its users.
    ~CalcFunctionsImpl();
    // A copy would share the raw plugin handle and the table pointer with its source. Deleting the
    // copy operations also suppresses the implicit moves, so an instance stays at one address.
    CalcFunctionsImpl(const CalcFunctionsImpl&) = delete;
    CalcFunctionsImpl& operator=(const CalcFunctionsImpl&) = delete;

    int CalculateTcpDuv(double Y, double x, double y, double* Tcp, double* duv);
    int CalculateDwPe(double Y, double x, double y, double* wavelength, double* purity, double xw, double yw,
                      bool checkWhite);
    // As a parameter, out is a pointer to pointers: the caller passes 17 separate double
    // addresses, not an array of 17 doubles, and the compiler does not check the 17.
    int CalculateColor(double X, double Y, double Z, double* out[17]);
    int CalculateUpdateData(double Y, double uPrime, double vPrime, double Yn, double xn, double yn, double* L,
                            double* u, double* v, double* dE);

    int CalculateFlicker(int weightType, int circuit, double* samples, unsigned count, double offset, double reserved,
                         double* flicker, double* peakFrequency, double* spectrum, unsigned* spectrumCount,
                         double resolution, double extractStep, double samplingFrequency, int dataType);
    int CalculateFilterWaveform(int circuit, double resolution, unsigned count, double* samples, double* filtered,
                                double* peakLevel, double* peakFrequency, double* spectrum, unsigned* spectrumCount,
                                double* reserved, double* endFrequency, double* outResolution);
    int CalculateSetFilterType(int type);
    int CalculateSetSamplingCondition(double resolution, unsigned exponent);
    int CalculateSetSVMSamplingCondition(double samplingFrequency, unsigned exponent);
    int CalculateSetCutoffFrequency(double hz);
    int CalculateSetCircuit(int circuit);
    int CalculateSetFlickerWeights(int weightType, double* gain, double* phase, unsigned start, unsigned end,
                                   unsigned step);
    int CalculateGetFlickerWeightsAttribs(int weightType, unsigned* start, unsigned* end, unsigned* step);
    int CalculateGetFlickerWeightsData(int weightType, double* gain);
    int CalculateVRR(double samplingFrequency, int totalSamples, double windowWidth, double* samples,
                     unsigned* sourceCount, double* index, double* trend, double* trendMin, double* trendMax,
                     double* trendAverage, unsigned* trendCount, double* weighted, double* weightedMin,
                     double* weightedMax, double* weightedAverage, unsigned* weightedCount);
    int CalculateSVM(double* svm, double* amplitude, double* ratio, double* contribution, double* reserved,
                     double* fMax, unsigned* lineCount, double* resolution, double* samples, double samplingFrequency,
                     unsigned exponent);
    int SetMXSeries(int series);
    int SetSVMFindPeakMode(bool on);
    int GetSVMFindPeakMode(bool* on);
    int GetUserTmMode(bool* on);
    double GetFSFUserEndFrequency() const { return m_userEndFrequency; }

    static bool PreProcessVRRRawData(DATA* out, const DATA* in, int count, int index);

    // The threshold table in use (for tests).
    const tagSVMTmInfo& TmInfo() const { return m_tmInfo; }
    unsigned TmCount() const { return m_tmCount; }
    unsigned TmRebuilds() const { return m_tmRebuilds; }

private:
    void LoadSVMUserTm();
    void CalculateTmInfo(SVMType type, double samplingFrequency, int exponent);

    std::unique_ptr<Coefficient> m_pCoefficient;
    std::unique_ptr<DigitalFilter> m_pFilter;
    std::unique_ptr<CalcFlicker> m_pFlicker;
    std::unique_ptr<CalcVRRFlicker> m_pVRR;
    std::unique_ptr<CalcSVM> m_pSVM;
    bool m_svmPeakMode = true;
    bool m_userTmMode = false;
    CalcUserTmFunction m_userTm = nullptr;
    void* m_pluginHandle = nullptr;
    double m_svmSamplingFrequency = 0;
    double m_svmExponent = 0;
    // Starts without a table. CalcSVM takes a null pTm as zero lines, which yields an SVM of 0
    // instead of a read through the pointer.
    tagSVMTmInfo m_tmInfo{nullptr, 0, 0};
    // CalcSVM takes the entry count as an argument separate from tagSVMTmInfo and limits its lines
    // to it, so pointer and count must change together.
    unsigned m_tmCount = 0;
    unsigned m_tmRebuilds = 0;
    int m_series = 0;
    double m_userEndFrequency = 0;
    int m_filterType = 0;
    double m_cutoff = 0;
};
