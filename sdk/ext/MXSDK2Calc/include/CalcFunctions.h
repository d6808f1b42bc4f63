// libMXSDK2Calc: colour and flicker computations of the MX-7 / MX-9
// instruments behind one exported class, CalcFunctions.
//
// Result codes: 0 success unless stated otherwise; -2 when the object has no
// implementation (only during a failed construction or after destruction);
// other codes per operation. Every pointer passed in is borrowed for the
// call only; arrays are owned by the caller. Output pointers must be valid
// unless an operation says that null is allowed; outputs are left unchanged
// when an operation fails.
//
// Threads: an object holds settings and work buffers, so one object serves
// one thread at a time; different objects may compute at once.
//
// Missing results: 3.4028234663852886e38 (the largest single-precision
// value) for Tcp, duv, dominant wavelength and purity without a value; +inf
// for every colour output of black (X = Y = Z = 0) and for a rejected white
// point; -999.0 for L*u*v* below the L* threshold and for spectrum lines
// without a level.
#pragma once

#define MXSDK2CALC_API __attribute__((visibility("default")))

// Visibility threshold table of the SVM evaluation, as handed to the
// optional plug-in.
struct tagSVMTmInfo {
    double* pTm;  // one threshold per spectral line from 0 Hz (line k at k * step)
    double fMax;  // Hz, highest frequency evaluated
    double step;  // Hz, line spacing
};

// The optional plug-in "MXSDK2User.so" may export, under this plain C name,
//
//   extern "C" int CalcUserTm(tagSVMTmInfo* info, unsigned exponent, int svmType, double samplingFrequency);
//
// It is called with svmType 1 (the CIE 249:2022 curve selected) whenever the
// threshold table is rebuilt, with info->pTm holding 2^(exponent-1) + 1
// zeros (a single entry for an exponent below 1) and fMax = step = 0; it
// fills at most that many entries and sets fMax and step. Its result is not
// used. The plug-in is loaded only by objects created with
// loadUserPlugin = true, only from the folder that holds libMXSDK2Calc.so,
// and only when it is a regular file (not a link) owned by root or by the
// process's effective user and writable by nobody else.
typedef int (*CalcUserTmFunction)(tagSVMTmInfo* info, unsigned exponent, int svmType, double samplingFrequency);

class CalcFunctionsImpl;

class MXSDK2CALC_API CalcFunctions {
public:
    // Creates the calculators; with loadUserPlugin also loads the optional
    // plug-in (a missing or refused plug-in is not an error). Throws
    // std::bad_alloc when memory runs out. The flicker work buffers (about
    // 50 MB) are allocated at the first flicker evaluation that needs them.
    explicit CalcFunctions(bool loadUserPlugin);
    ~CalcFunctions();
    CalcFunctions(const CalcFunctions&) = delete;
    CalcFunctions& operator=(const CalcFunctions&) = delete;

    // ---- Colour (pure functions of the arguments; always 0) ----

    // Correlated colour temperature (K) and duv of (Y, x, y), JIS Z 8725
    // isotemperature lines, CIE 1931 2-degree observer; 3.4028234663852886e38
    // in both outside the method's range.
    int CalculateTcpDuv(double Y, double x, double y, double* Tcp, double* duv);

    // Dominant wavelength (nm; negative: complementary wavelength) and
    // excitation purity (%) of (x, y) against the white point (xw, yw).
    // With checkWhite a white coordinate outside 0.2..0.45 (1e-10 tolerated)
    // gives +inf in both outputs; without it a white coordinate of 0 counts
    // as 1/3. No wavelength: 3.4028234663852886e38 in both; the white point
    // itself: wavelength 3.4028234663852886e38, purity 0.
    int CalculateDwPe(double Y, double x, double y, double* wavelength, double* purity, double xw, double yw,
                      bool checkWhite);

    // From X, Y, Z: out1..3 = X, Y, Z / 683; out4, out5 = x, y; out6 = Lv
    // (= Y); out7 = Lv in fL; out8, out9 = u', v'; out10, out11 = Tcp, duv;
    // out12..15 unchanged; out16, out17 = signed dominant wavelength and
    // purity against (1/3, 1/3). X = Y = Z = 0: all seventeen +inf.
    int CalculateColor(double X, double Y, double Z, double* out1, double* out2, double* out3, double* out4,
                       double* out5, double* out6, double* out7, double* out8, double* out9, double* out10,
                       double* out11, double* out12, double* out13, double* out14, double* out15, double* out16,
                       double* out17);

    // CIE 1976 L*, u*, v* and the difference dE to (100, 0, 0) of (Y, u', v')
    // against the reference (Yn, xn, yn); -999.0 in all four when
    // Y/Yn <= 0.008856.
    int CalculateUpdateData(double Y, double uPrime, double vPrime, double Yn, double xn, double yn, double* L,
                            double* u, double* v, double* dE);

    // ---- Flicker ----

    // JEITA flicker value (dB), its frequency (Hz) and the weighted spectrum
    // (dB per line) of `count` samples (a power of two, 64..524288).
    // weightType 0 standard (VESA) curve, 1 user curve; circuit (low byte)
    // selects the circuit correction; dataType 0 samples as they are, 1 with
    // `offset` subtracted. extractStep > 0: lines samplingFrequency/count
    // apart from 0 Hz, resampled at extractStep Hz; otherwise lines
    // `resolution` apart from 6 * resolution. `reserved` is not used. Each
    // output may be null; `spectrum` receives *spectrumCount values.
    // 0 success, 1 failure (outputs untouched).
    int CalculateFlicker(int weightType, int circuit, double* samples, unsigned count, double offset, double reserved,
                         double* flicker, double* peakFrequency, double* spectrum, unsigned* spectrumCount,
                         double resolution, double extractStep, double samplingFrequency, int dataType);

    // Filters `count` samples (count must equal the 2^exponent of the
    // sampling condition) with the current filter into `filtered` and
    // writes one level (dB) per line from 0 Hz to the Nyquist line into
    // `spectrum` (count/2 + 1 values). The others may be null: peak level
    // (dB) and frequency (Hz) of the evaluated range, 0 into `reserved`, the
    // range's end (Hz), its line count and the resolution. -1 for a null
    // spectrum; 1 when the call is rejected (null samples or filtered,
    // circuit low byte above 4, count not matching); 0 on success.
    int CalculateFilterWaveform(int circuit, double resolution, unsigned count, double* samples, double* filtered,
                                double* peakLevel, double* peakFrequency, double* spectrum, unsigned* spectrumCount,
                                double* reserved, double* endFrequency, double* outResolution);

    // 0 none, 1 IEC, 2 VESA, 3 ICDM, 4 low-pass, 5 user curve; 6 and 7 SVM
    // evaluation with the CIE TN 006:2016 / CIE 249:2022 threshold (no
    // filtering). -1 for 5 without a user curve, 1 for other types, 0 on
    // success.
    int CalculateSetFilterType(int type);

    // Line spacing (Hz) and sample-count exponent of the filter. 1 for an
    // exponent outside 6..19 (or a spacing that is not positive), else 0.
    int CalculateSetSamplingCondition(double resolution, unsigned exponent);

    // Sampling frequency (Hz) and exponent the SVM threshold table is built
    // for. Always 0.
    int CalculateSetSVMSamplingCondition(double samplingFrequency, unsigned exponent);

    // Low-pass cut-off (the filter uses it rounded to whole Hz). 1 outside
    // 1..1500 Hz (the previous value stays), else 0.
    int CalculateSetCutoffFrequency(double hz);

    // Circuit (low 16 bits) that limits the waveform evaluation range.
    // Always 0.
    int CalculateSetCircuit(int circuit);

    // Installs the user weighting curve: `gain` (and `phase` in degrees, or
    // null for 0) at start, start + step, ..., end in 0.01 Hz units,
    // (end - start)/step + 1 values each. -1 for weightType 0; 1 when
    // rejected (start >= end, end > 200000, step 0 or above end - start, a
    // null gain); 0 on success.
    int CalculateSetFlickerWeights(int weightType, double* gain, double* phase, unsigned start, unsigned end,
                                   unsigned step);

    // Range of a weighting curve in 0.01 Hz units: 0, 6500, 1 for types 0
    // and 1; 1 (outputs unchanged) for other types; else 0.
    int CalculateGetFlickerWeightsAttribs(int weightType, unsigned* start, unsigned* end, unsigned* step);

    // Type 0: the standard curve, 6501 values from 0 to 65 Hz, into `gain`;
    // 0. Other types have no table: 1, nothing written.
    int CalculateGetFlickerWeightsData(int weightType, double* gain);

    // VRR flicker evaluation of `totalSamples` samples at samplingFrequency
    // (2000..200000 Hz), trend window windowWidth (0.1..0.5 s). *sourceCount
    // must equal totalSamples. Outputs: the flicker index; the trend values
    // (trendCount of them) with their minimum, maximum and mean; the
    // weighted waveform (weightedCount values, totalSamples - 0.3 s of
    // samples) with its minimum, maximum and mean. The reserved outputs are
    // not written and may be null. -1 for invalid arguments or a failed
    // step; 50 when the index cannot be formed or lies outside +-9.9995;
    // 0 on success (nothing is written unless 0).
    int CalculateVRR(double samplingFrequency, int totalSamples, double windowWidth, double* samples,
                     unsigned* sourceCount, double* index, double* trend, unsigned* reserved1, double* trendMin,
                     double* trendMax, double* trendAverage, unsigned* trendCount, double* weighted,
                     unsigned* reserved2, double* weightedMin, double* weightedMax, double* weightedAverage,
                     unsigned* weightedCount);

    // Stroboscopic visibility measure of 2^exponent samples with the current
    // threshold table and peak mode; the three arrays receive
    // 2^(exponent-1) + 1 values each (entries from *lineCount on are 0).
    // 0 success; 1 success below the recommended condition (20 kHz, 1 s);
    // 2 exponent outside 6..18; 3 working memory unavailable; -1 for null
    // samples. `spare` is not read; `reserved` receives 0.
    int CalculateSVM(double* svm, double* amplitude, double* ratio, double* contribution, double* reserved,
                     double* fMax, unsigned* lineCount, double* resolution, unsigned spare, double* samples,
                     double samplingFrequency, unsigned exponent);

    // 0 MX-7 series, 1 MX-9 series; other values are ignored. Always 0.
    int SetMXSeries(int series);
    int SetSVMFindPeakMode(bool on);   // always 0
    int GetSVMFindPeakMode(bool* on);  // always 0
    int GetUserTmMode(bool* on);       // whether the plug-in's function is in use; always 0
    double GetFSFUserEndFrequency();   // Hz; 0 before a user curve is installed

private:
    CalcFunctionsImpl* m_pImpl;
};
