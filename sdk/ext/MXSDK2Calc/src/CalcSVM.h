// Stroboscopic visibility measure (internal to libMXSDK2Calc), after
// CIE TN 006:2016 and CIE 249:2022: SVM = (sum (Cm/Tm)^3.7)^(1/3.7) over the
// Fourier components Cm of the relative waveform, Tm the visibility threshold.
#pragma once

#include "CalcFunctions.h"  // tagSVMTmInfo

enum SVMType {
    kSVM2016 = 0,  // CIE TN 006:2016 threshold curve
    kSVM2022 = 1,  // CIE 249:2022 threshold curve
};

struct tagSVMCalcCondition {
    bool peakMode;  // only spectral peaks contribute
};

struct tagResultSVM {
    double svm;
    double* amplitude;     // Cm per line (caller's array, at least `count` entries)
    double* ratio;         // Cm / Tm
    double* contribution;  // (Cm / Tm)^3.7
    double reserved;       // always 0
    double fMax;           // Hz
    int count;             // lines
    double spacing;        // Hz
};

class CalcSVM {
public:
    static constexpr unsigned kMinExponent = 6;
    static constexpr unsigned kMaxExponent = 18;

    // Tm table for 2^exponent samples at `samplingFrequency`: the spacing,
    // fMax and up to 2^(exponent-1) + 1 values. 2 for an exponent outside
    // 6..18 (nothing written) or a type other than 0 and 1 (spacing and fMax
    // written); else 0.
    int CalcTm(tagSVMTmInfo* info, SVMType type, double samplingFrequency, unsigned exponent) const;

    static double _calculateTm2016(double f);
    static double _calculateTm2022(double f);

    // SVM of 2^exponent samples with the Tm table (`tmCount` entries) and
    // peak mode. 2 for an exponent outside 6..18 (nothing computed); 3 when
    // working memory is unavailable; 1 when the sampling frequency is below
    // 20000 Hz or the record shorter than 1 s; else 0.
    int CalcFlicker_SVM(tagResultSVM* result, const double* samples, double samplingFrequency, unsigned exponent,
                        const tagSVMTmInfo& tm, unsigned tmCount, const tagSVMCalcCondition& condition) const;

    // The same test without evaluation.
    static int CheckSVMMeasurementCondition(double samplingFrequency, unsigned exponent);

    static double hann_window(int i, int n);
    // The forward transform for count = 2^exponent, all count magnitudes.
    static bool calcFFT(double* magnitude, double* re, double* im, unsigned count, unsigned exponent);
    static bool _checkPeak(const double* c) { return c[1] > c[0] && c[1] > c[2]; }
    static unsigned bit_reverse(double x, unsigned bits);

private:
    bool _calcSVM(tagResultSVM* result, const double* samples, double samplingFrequency, int count,
                  const tagSVMTmInfo& tm, unsigned tmCount, const tagSVMCalcCondition& condition) const;
};
