// JEITA flicker evaluation and waveform evaluation (internal to
// libMXSDK2Calc): Hann window, FFT, visual weighting with circuit correction,
// levels in dB relative to DC and the search for the highest line; the
// resampling of a JEITA spectrum, the evaluation of a filtered waveform and
// the contrast (flicker modulation amplitude).
#pragma once

#include <memory>

class Coefficient;
class DigitalFilter;

enum eWeightType {
    kWeightStandard = 0,  // VESA (JEITA) weighting
    kWeightUser = 1,      // the coefficient store's curve
};

enum eDataType {
    kDataRaw = 0,     // samples used unchanged
    kDataOffset = 1,  // offset subtracted before windowing
};

struct tagResultJEITA {
    double peakLevel;        // dB
    double peakFrequency;    // Hz
    double start;            // Hz
    double end;              // Hz
    const double* spectrum;  // levels (dB) from `start`; the calculator's buffer, valid until its next evaluation
    unsigned count;          // lines in `spectrum`
    double spacing;          // Hz
};

struct tagResultWVFM {
    double peakLevel;      // dB
    double peakFrequency;  // Hz
    double reserved;       // always 0
    double end;            // Hz, end of the evaluated range
    double* spectrum;      // the caller's array: one level per line from 0 Hz to the Nyquist line
    unsigned count;        // evaluated lines
    double spacing;        // Hz
};

class CalcFlicker {
public:
    static constexpr unsigned kMaxSamples = 524288;

    // Throws std::invalid_argument with "Invalid Coefficient parameter" for a
    // null store and "Invalid DigitalFlicker parameter" for a null filter.
    // The work buffers (about 23 MB) are allocated at the first JEITA
    // evaluation.
    CalcFlicker(Coefficient* coefficient, DigitalFilter* filter);
    ~CalcFlicker();
    CalcFlicker(const CalcFlicker&) = delete;
    CalcFlicker& operator=(const CalcFlicker&) = delete;

    // JEITA evaluation of `count` (a power of two, 64..524288) samples.
    // 1 success; -2 when the DC component is 0 (every level -999.0, the peak
    // -999 at 0 Hz); 0 for invalid arguments, a failed weighting correction
    // or unavailable working memory (record untouched).
    int CalcFlicker_JEITA(tagResultJEITA* result, eWeightType weight, unsigned char circuit, eDataType dataType,
                          bool series, const void* samples, unsigned count, double offset, double spacing, double start,
                          double end, double samplingFrequency);

    // Multiplies the magnitudes of lines 0..n-1 by the weighting and circuit
    // factors. 1 on success; 0 for a null spectrum, weight type above 1, n
    // outside 64..524288, a spacing that is not positive, or the user
    // weighting without an installed curve.
    int correctByFlickerWeightingFactor(double* spectrum, unsigned circuit, bool series, eWeightType weight,
                                        double spacing, unsigned n);

    // Resamples a JEITA result at `step` Hz: values at step/2, step, 2 step,
    // ... up to the record's end. 1 with an updated record; 0 (untouched)
    // for a null record, a step that is not positive, an empty record, an
    // end below step/2 or a first line above step/2.
    int CalcFlicker_ExtructJEITASpectrum(tagResultJEITA* result, double step);

    // Filters 2^exponent samples through the digital filter into `filtered`
    // and the record's spectrum, then finds the highest line of the evaluated
    // range. 1 on success; 0 when the filter rejects the call.
    int CalcFlicker_Waveform(tagResultWVFM* result, const double* samples, double* filtered, double spacing,
                             unsigned exponent, unsigned short circuit, bool series, int filterType, double cutoff,
                             double userEnd);

    // Contrast in percent, (max - min) / ((min + max)/2 - offset) * 100 /
    // circuit factor (`frequency` in 0.01 Hz). 1 when the rounded value lies
    // in 0..999, -1 otherwise; 0 for rejected arguments.
    int CalcFlicker_Contrast(double* out, unsigned char circuit, double min, double max, double offset,
                             unsigned frequency);

    static int roundVal(double x);

    // Passes a user curve to the coefficient store; 1 when accepted, else 0.
    int CalcFlicker_SetUserWeight(const double* gain, const double* sin, const double* cos, unsigned start,
                                  unsigned end, unsigned step);
    // Range (0.01 Hz units) of a weighting type; 1, or 0 for a type above 1.
    int CalcFlicker_GetWeightsAttribs(eWeightType weight, unsigned* start, unsigned* end, unsigned* step) const;
    // The type's table from start to end in steps of step; 1, or 0 for a
    // type without a table.
    int CalcFlicker_GetWeightsData(eWeightType weight, double* out) const;
    int CalcFlicker_SetCircuit(unsigned short circuit);
    unsigned short Circuit() const { return m_circuit; }

    // The full-spectrum buffer (null before the first JEITA evaluation).
    const double* CalcFlicker_GetFullSpectral() const { return m_fullSpectrum.get(); }

    static double _clipping(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
    static double _clipping_zero_only(double x) { return x < 0 ? 0 : x; }

private:
    bool allocate();

    std::unique_ptr<double[]> m_fullSpectrum;  // kMaxSamples: magnitudes, levels
    std::unique_ptr<double[]> m_windowed;      // kMaxSamples: windowed samples and their transform; extracted spectrum
    std::unique_ptr<double[]> m_grid;          // 200,001 weighting-grid frequencies
    std::unique_ptr<double[]> m_targets;       // kMaxSamples line frequencies
    std::unique_ptr<double[]> m_weights;       // kMaxSamples
    std::unique_ptr<double[]> m_circuitFactors;  // kMaxSamples
    // What m_weights and m_circuitFactors were interpolated for.
    struct WeightKey {
        const double* gain;
        const double* circuit;
        double spacing;
        unsigned n;
        unsigned userGeneration;
        bool operator==(const WeightKey& o) const
        {
            return gain == o.gain && circuit == o.circuit && spacing == o.spacing && n == o.n &&
                   userGeneration == o.userGeneration;
        }
    };
    WeightKey m_factorsKey{};
    unsigned m_factorLines = 0;
    bool m_factorsValid = false;
    const double* m_weightTable[2];
    unsigned m_start[2];
    unsigned m_end[2];
    unsigned m_step[2];
    unsigned short m_circuit;
    DigitalFilter* m_pFilter;
    Coefficient* m_pCoefficient;
};
