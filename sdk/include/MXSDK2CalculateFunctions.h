/*
 * MXSDK2CalculateFunctions: the SDK's colour and flicker computations for a
 * client's own data. All functions act on one process-wide calculation
 * object (made when the library is loaded, without the user plug-in): its
 * flicker weights, filter and sampling settings persist between calls.
 * That object has no lock: call these functions from one thread at a time.
 *
 * Arrays are the caller's, borrowed for the call; outputs are left
 * unchanged when a function fails. Results are those of the calculation
 * library: 0 success; 1 rejected arguments; -1 as named; 410 when the
 * calculation object could not be made.
 *
 * Missing values: 3.4028234663852886e38 for a Tcp, duv, dominant
 * wavelength or purity that the colour does not have; +infinity for every
 * output of black (X = Y = Z = 0) and for a rejected white point.
 */
#ifndef MXSDK2_CALCULATEFUNCTIONS_H
#define MXSDK2_CALCULATEFUNCTIONS_H

#include "MXSDK2Handles.h"

#ifdef __cplusplus
/* The C++ form: static members, each the C function of the same name
 * (overloads as named there). */
class MXSDK2_API MXSDK2CalculateFunctions {
public:
    MXSDK2CalculateFunctions() = delete;

    static int SetFlickerWeights(int weightType, double* gains, unsigned int start, unsigned int end,
                                 unsigned int step);
    static int SetFlickerWeights(int weightType, double* gains, double* phases, unsigned int start, unsigned int end,
                                 unsigned int step);
    static int SetFilterType(int type);
    static int SetSamplingCondition(double resolution, unsigned int exponent);
    static int SetCutoffFrequency(double hz);
    static int SetCircuit(int circuit);
    static int FilterWaveform(int circuit, double resolution, unsigned int count, double* samples, double* filtered,
                              double* peakLevel, double* peakFrequency, double* spectrum, unsigned int* spectrumCount,
                              double* reserved, double* endFrequency, double* outResolution);
    static int CalculateFlicker(int weightType, int circuit, double* samples, unsigned int count, double offset,
                                double reserved, double* flicker, double* peakFrequency, double* spectrum,
                                unsigned int* spectrumCount);
    static int CalculateFlicker(int weightType, int circuit, double* samples, unsigned int count, double offset,
                                double reserved, double* flicker, double* peakFrequency, double* spectrum,
                                unsigned int* spectrumCount, double resolution, double extractStep);
    static int CalculateColor(double X, double Y, double Z, double* out1, double* out2, double* out3, double* out4,
                              double* out5, double* out6, double* out7, double* out8, double* out9, double* out10,
                              double* out11, double* out12, double* out13, double* out14, double* out15, double* out16,
                              double* out17);
    static int CalculateDwPe(double Y, double x, double y, double whiteX, double whiteY, double* wavelength,
                             double* purity);
};
#endif

MXSDK2_BEGIN_C

/* Installs the user weighting curve (type 1): gains (and phases in degrees;
 * the first form: all 0) at start, start + step, ..., end, in 0.01 Hz
 * units, (end - start) / step + 1 values each. -1 for type 0; 1 rejected
 * (start >= end, end > 200000, step 0 or above end - start, null gains). */
MXSDK2_API int MXSDK2CalculateFunctions_SetFlickerWeights(int weightType, double* gains, unsigned int start,
                                                          unsigned int end, unsigned int step);
MXSDK2_API int MXSDK2CalculateFunctions_SetFlickerWeights_Overload(int weightType, double* gains, double* phases,
                                                                   unsigned int start, unsigned int end,
                                                                   unsigned int step);
/* Waveform filter: 0 none, 1 IEC, 2 VESA, 3 ICDM, 4 low-pass, 5 the user
 * curve (-1 without one), 6 and 7 SVM evaluation; 1 for other types. */
MXSDK2_API int MXSDK2CalculateFunctions_SetFilterType(int type);
/* Line spacing (Hz) and sample-count exponent 6..19 of the filter (1
 * otherwise, or for a spacing that is not positive). */
MXSDK2_API int MXSDK2CalculateFunctions_SetSamplingCondition(double resolution, unsigned int exponent);
/* Low-pass cut-off, 1..1500 Hz (1 otherwise; the previous value stays). */
MXSDK2_API int MXSDK2CalculateFunctions_SetCutoffFrequency(double hz);
/* Circuit (low 16 bits) that limits the waveform evaluation range. */
MXSDK2_API int MXSDK2CalculateFunctions_SetCircuit(int circuit);
/* Filters `count` samples (2^exponent of the sampling condition) into
 * `filtered` (count doubles) and writes one level (dB) per line from 0 Hz
 * to the Nyquist line into `spectrum` (count/2 + 1 doubles), with the line
 * count in *spectrumCount. peakLevel (dB), peakFrequency (Hz), reserved
 * (receives 0), endFrequency (Hz) and outResolution (Hz) are single doubles
 * and may be null. -1 null spectrum; 1 rejected (null samples or filtered,
 * circuit low byte above 4, count not matching). */
MXSDK2_API int MXSDK2CalculateFunctions_FilterWaveform(int circuit, double resolution, unsigned int count,
                                                       double* samples, double* filtered, double* peakLevel,
                                                       double* peakFrequency, double* spectrum,
                                                       unsigned int* spectrumCount, double* reserved,
                                                       double* endFrequency, double* outResolution);
/* JEITA flicker value (dB) and its frequency (Hz) of `count` samples (a
 * power of two, 64..524288), with the weighted spectrum (dB per line,
 * *spectrumCount values) in `spectrum`. weightType 0 standard (VESA) curve,
 * 1 the user curve; circuit (low byte) the circuit correction; `offset`
 * and `reserved` are not used. Each output may be null; 1 on failure.
 * This form gives the evaluation neither a line spacing nor a resampling
 * step, which it refuses (1, outputs untouched): use the _Overload form. */
MXSDK2_API int MXSDK2CalculateFunctions_CalculateFlicker(int weightType, int circuit, double* samples,
                                                         unsigned int count, double offset, double reserved,
                                                         double* flicker, double* peakFrequency, double* spectrum,
                                                         unsigned int* spectrumCount);
/* As above, with the spectral line spacing `resolution` (Hz; the samples
 * were taken at resolution x count Hz). extractStep <= 0: the lines from
 * 6 x resolution on. extractStep > 0: the lines from 0 Hz resampled at
 * extractStep Hz, values at extractStep / 2, extractStep, 2 x extractStep,
 * ... up to the end of the evaluated range (0.25 Hz lines at 0.5 Hz:
 * 0.25, 0.5, 1.0, ... Hz). */
MXSDK2_API int MXSDK2CalculateFunctions_CalculateFlicker_Overload(int weightType, int circuit, double* samples,
                                                                  unsigned int count, double offset, double reserved,
                                                                  double* flicker, double* peakFrequency,
                                                                  double* spectrum, unsigned int* spectrumCount,
                                                                  double resolution, double extractStep);
/* From X, Y, Z: out1..3 = X, Y, Z / 683; out4, out5 = x, y; out6 = Lv (= Y);
 * out7 = Lv in fL; out8, out9 = u', v'; out10, out11 = Tcp (K), duv;
 * out12..15 unchanged; out16, out17 = dominant wavelength (nm, negative:
 * complementary) and purity (%) against (1/3, 1/3). Always 0. */
MXSDK2_API int MXSDK2CalculateFunctions_CalculateColor(double X, double Y, double Z, double* out1, double* out2,
                                                       double* out3, double* out4, double* out5, double* out6,
                                                       double* out7, double* out8, double* out9, double* out10,
                                                       double* out11, double* out12, double* out13, double* out14,
                                                       double* out15, double* out16, double* out17);
/* Dominant wavelength (nm; negative: complementary) and excitation purity
 * (%) of (x, y) against the white point (whiteX, whiteY); a white
 * coordinate outside 0.2..0.45 gives +infinity in both. Y is not used.
 * Always 0. */
MXSDK2_API int MXSDK2CalculateFunctions_CalculateDwPe(double Y, double x, double y, double whiteX, double whiteY,
                                                      double* wavelength, double* purity);

MXSDK2_END_C

#endif
