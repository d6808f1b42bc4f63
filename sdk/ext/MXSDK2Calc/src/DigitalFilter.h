// Frequency-domain digital filter of flicker waveforms (internal to
// libMXSDK2Calc): FFT, complex weighting of every line by a visual weighting
// curve or a brick-wall low-pass (times an optional circuit correction),
// levels in dB relative to DC, inverse FFT.
#pragma once

#include <memory>

class Coefficient;

enum eFilter {
    kFilterNone = 0,     // all lines pass unchanged
    kFilterIEC = 1,      // IEC/ICDM gain, zero phase
    kFilterVESA = 2,     // VESA gain, zero phase
    kFilterICDM = 3,     // IEC/ICDM gain with the ICDM phase
    kFilterLowPass = 4,  // brick wall at the cut-off
    kFilterUser = 5,     // the coefficient store's gain and phase
};

class DigitalFilter {
public:
    static constexpr unsigned kMaxLines = 262145;    // 2^18 + 1
    static constexpr unsigned kMaxSamples = 524288;  // 2^19

    // Throws std::invalid_argument("Invalid Coefficient parameter") for a
    // null store. The work arrays (about 29 MB) are allocated at the first
    // filtering, so that a process that never filters does not pay for them.
    explicit DigitalFilter(Coefficient* coefficient);
    ~DigitalFilter();
    DigitalFilter(const DigitalFilter&) = delete;
    DigitalFilter& operator=(const DigitalFilter&) = delete;

    // 0 for a type above 5 (nothing changes); 1 when the type equals the
    // current one; -1 for type 5 without a user curve (the type stays);
    // else the type is stored and the result is 1.
    int DigitalFilter_SetFilterType(eFilter type);

    // Line spacing (Hz) and sample-count exponent. 0 for an exponent outside
    // 6..19; else 1.
    int DigitalFilter_SetSamplingCondition(double spacing, unsigned exponent);

    // Low-pass cut-off, stored rounded to whole Hz. 0 outside 1..1500 Hz;
    // else 1.
    int DigitalFilter_SetCutoffFrequency(double hz);

    // Filters 2^exponent samples of `in` into `out` and writes the level of
    // every line 0..N/2 (dB relative to DC, +3.01 dB for a pure line, -999.0
    // for a line without magnitude) into `levels`. Circuit 1/2 and 3/4 apply
    // the R12 / R34 correction unless `series` (MX-9 series) is set. 0 for a
    // null pointer, circuit > 4 or when the work arrays cannot be allocated;
    // else 1.
    int DigitalFilter_FilteringWaveform(double* out, double* levels, const double* in, unsigned char circuit,
                                        bool series);

    eFilter FilterType() const { return m_type; }
    unsigned Exponent() const { return m_exponent; }
    unsigned SampleCount() const { return m_sampleCount; }
    double Cutoff() const { return m_cutoff; }

    // Per-line tables of the last update (valid after the first filtering;
    // for tests).
    unsigned LineCount() const { return m_lineCount; }
    const double* Gain() const { return m_gain.get(); }
    const double* Sin() const { return m_sin.get(); }

    static double _clipping(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
    static double _clipping_zero_only(double x) { return x < 0 ? 0 : x; }

private:
    bool allocate();
    bool ensureTables();
    int _updateFilterData(eFilter type);
    void _updateCircuitData(eFilter type);

    eFilter m_type;
    double m_spacing;
    unsigned m_exponent;
    unsigned m_sampleCount;
    double m_cutoff;
    std::unique_ptr<double[]> m_gain, m_sin, m_cos;    // kMaxLines each
    std::unique_ptr<double[]> m_circuitA, m_circuitB;  // kMaxLines each
    unsigned m_lineCount;
    std::unique_ptr<double[]> m_re, m_im, m_magnitude;  // kMaxSamples each
    std::unique_ptr<double[]> m_lineFrequency;          // kMaxSamples
    std::unique_ptr<double[]> m_curveGrid;              // 200,001
    Coefficient* m_pCoefficient;
    // The tables follow the settings: they are rebuilt at the next filtering
    // after a change (or after a new user curve while the type is 5).
    bool m_tablesValid;
    unsigned m_userGeneration;
};
