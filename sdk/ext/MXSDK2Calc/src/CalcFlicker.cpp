// JEITA flicker evaluation (JEITA AE-7012 / VESA flicker measurement: Hann
// window, visual weighting, level of the highest line relative to DC) and the
// evaluation of filtered waveforms.
#include "CalcFlicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "Coefficient.h"
#include "DigitalFilter.h"
#include "FFT.h"
#include "FlickerTables.h"
#include "WorkBuffers.h"

namespace {

// A level that stands for "no value" where a logarithm has no argument. The peak searches also
// start from it, so a line marked this way can never win the strict comparison.
constexpr double kNoLevel = -999.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt2 = 1.41421356237309504880;

// Counts the shifts until bit 0 is set, which for a power of two is its base-2 logarithm: 1024
// gives 10. The argument must not be 0, because the loop ends only at a set bit.
unsigned lowestSetBit(unsigned v)
{
    unsigned e = 0;
    while (!(v & 1u))
        v >>= 1, ++e;
    return e;
}

}  // namespace

// Slot 1 of the weight table stays null because the user curve lives in the Coefficient object, so
// CalcFlicker_GetWeightsData has data for type 0 only. The range fields are in 0.01 Hz units, 6500
// being 65 Hz.
CalcFlicker::CalcFlicker(Coefficient* coefficient, DigitalFilter* filter)
    : m_weightTable{WEIGHT_VESA_STARNDARD, nullptr},
      m_start{0, 0},
      m_end{6500, 6500},
      m_step{1, 1},
      m_circuit(1),
      m_pFilter(filter),
      m_pCoefficient(coefficient)
{
    if (!coefficient)
        throw std::invalid_argument("Invalid Coefficient parameter");
    if (!filter)
        throw std::invalid_argument("Invalid DigitalFlicker parameter");
}

CalcFlicker::~CalcFlicker() = default;

bool CalcFlicker::allocate()
{
    // The last buffer in the list stands for the whole set, so later calls return here and the
    // grid is filled only once.
    if (m_fullSpectrum)
        return true;
    if (!AllocateAll({{&m_windowed, kMaxSamples},
                      {&m_grid, kWeightGridPoints},
                      {&m_targets, kMaxSamples},
                      {&m_weights, kMaxSamples},
                      {&m_circuitFactors, kMaxSamples},
                      {&m_fullSpectrum, kMaxSamples}}))
        return false;
    // The 0.01 Hz grid of every weighting and circuit curve: the same for all
    // evaluations.
    for (unsigned k = 0; k < kWeightGridPoints; ++k)
        m_grid[k] = k / 100.0;
    return true;
}

// Multiplies the magnitudes in place by the interpolated weighting gain and, if one applies, the
// circuit factor. Returns 1 when done and 0 when rejected; each rejection comes before the
// spectrum is touched.
int CalcFlicker::correctByFlickerWeightingFactor(double* spectrum, unsigned circuit, bool series, eWeightType weight,
                                                 double spacing, unsigned n)
{
    if (!spectrum || static_cast<unsigned>(weight) > 1 || n < 64 || n > kMaxSamples)
        return 0;
    if (!(spacing > 0) || !std::isfinite(spacing))
        return 0;
    const tagUserWeight* user = m_pCoefficient->Coefficient_GetUserWeight();
    if (weight == kWeightUser && !user)
        return 0;
    if (!allocate())
        return 0;

    const double* gainCurve = weight == kWeightUser ? user->gain : WEIGHT_VESA_STARNDARD;
    const double* circuitCurve = nullptr;
    unsigned points = kWeightGridPoints;
    // With series set, any nonzero circuit shares one curve; otherwise 1 and 2 share one, and 3
    // upwards another. The chosen curve also sets how many grid points, and so what frequency
    // span, are weighted.
    if (series) {
        if (circuit != 0)
            circuitCurve = CIRCUIT_CORRECTION_FACTOR_MX9, points = kCircuitMX9Points;
    } else if (circuit == 1 || circuit == 2) {
        circuitCurve = CIRCUIT_CORRECTION_FACTOR_R12, points = kCircuitR12Points;
    } else if (circuit >= 3) {
        circuitCurve = CIRCUIT_CORRECTION_FACTOR_R34, points = kCircuitR34Points;
    }
    const double span = points / 100.0;

    double* w = m_weights.get();
    double* c = m_circuitFactors.get();
    // The factors of the last evaluation hold while its curves and lines do.
    const WeightKey key{gainCurve, circuitCurve, spacing, n,
                        weight == kWeightUser ? m_pCoefficient->UserWeightGeneration() : 0u};
    // The key holds the user curve's generation besides its address, so a new curve installed in
    // the same storage still forces a recalculation.
    if (!m_factorsValid || !(key == m_factorsKey)) {
        // Cleared before the buffers are overwritten: if an interpolation fails halfway, the next
        // call must not take the half-written factors for valid ones.
        m_factorsValid = false;
        const double* grid = m_grid.get();
        // The lines weighted: the running sum of the spacing stays below the
        // span, and there are at most n of them.
        double* targets = m_targets.get();
        unsigned lines = 0;
        // With 6501 points the span is 65.01 Hz, so a spacing of 1 Hz gives the 66 lines from 0 to
        // 65 Hz.
        for (double sum = 0; sum < span && lines < n; sum += spacing) {
            targets[lines] = lines * spacing;
            ++lines;
        }
        const int np = static_cast<int>(points), nl = static_cast<int>(lines);
        if (!interpolate_laglange(targets, w, nl, grid, gainCurve, np))
            return 0;
        if (circuitCurve && !interpolate_laglange(targets, c, nl, grid, circuitCurve, np))
            return 0;
        m_factorsKey = key;
        m_factorLines = lines;
        m_factorsValid = true;
    }
    const unsigned lines = m_factorLines;

    for (unsigned j = 0; j < lines; ++j) {
        // Interpolated gains below 0 count as 0. Only the standard curve is capped at 1; a user
        // curve may amplify.
        double g = w[j] < 0 ? 0 : w[j];
        if (weight == kWeightStandard && g > 1)
            g = 1;
        spectrum[j] *= circuitCurve ? g * c[j] : g;
    }
    // Lines beyond the curve become 0 here, which CalcFlicker_JEITA later turns into the missing
    // level.
    if (!circuitCurve)
        std::fill(spectrum + lines, spectrum + n, 0.0);
    return 1;
}

// Windows and transforms the samples, weights the magnitudes and turns them into dB relative to
// DC. Returns 1 on success, 0 when rejected, and -2 when DC is 0, in which case the result is
// still filled in. The result's spectrum points into a work buffer of this object, so the next
// evaluation overwrites it.
int CalcFlicker::CalcFlicker_JEITA(tagResultJEITA* result, eWeightType weight, unsigned char circuit,
                                   eDataType dataType, bool series, const void* samples, unsigned count, double offset,
                                   double spacing, double start, double end, double samplingFrequency)
{
    if (!result || !samples || !(spacing > 0) || !std::isfinite(spacing) || !(start >= 0))
        return 0;
    if (static_cast<unsigned>(dataType) > 1 || static_cast<unsigned>(weight) > 1)
        return 0;
    if (count < 1 || count > kMaxSamples || (count & (count - 1)) != 0)
        return 0;
    // The sample-and-hold correction needs the sampling frequency.
    if (series && !(samplingFrequency > 0))
        return 0;
    if (!allocate())
        return 0;

    // Whole number of lines, then no further than the Nyquist line.
    const double whole = std::trunc(end / spacing + 1.1920928955078125e-7);
    // The small addend above keeps a line that division would lose: 0.3 / 0.1 comes out just below
    // 3 and would otherwise truncate to 2. The upper bound keeps the line count within 32 bits.
    const double wholeLines = whole < 0 ? 0 : std::min(whole, 4294967295.0);
    end = std::min(wholeLines * spacing, count * spacing * 0.5);
    const double scaled = std::trunc(end / spacing * 100);
    const std::uint64_t g = scaled > 0 ? static_cast<std::uint64_t>(scaled) : 0;
    unsigned lines = static_cast<unsigned>(g / 100 + 1 + (g % 100 >= 50 ? 1 : 0));
    lines = std::min(lines, count / 2 + 1);
    const unsigned exponent = lowestSetBit(count);

    // The transform takes 64 samples at least.
    if (exponent < kFFTMinExponent)
        return 0;
    const double* x = static_cast<const double*>(samples);
    const unsigned half = count / 2;
    // The windowed samples go straight into the real transform's layout:
    // even ones in the first half, odd ones in the second.
    double* re = m_windowed.get();
    double* im = re + half;
    double* full = m_fullSpectrum.get();
    const double sub = dataType == kDataOffset ? offset : 0.0;
    for (unsigned i = 0; i < count; ++i) {
        // The Hann window divides by count rather than count - 1, so it is periodic: 0 at the
        // first sample and 1 at sample count / 2.
        const double w = (1.0 - std::cos(2.0 * kPi * i / count)) / 2.0;
        const double v = (dataType == kDataOffset ? x[i] - sub : x[i]) * w;
        if (i & 1u)
            im[i / 2] = v;
        else
            re[i / 2] = v;
    }
    if (!FFTRealForward(re, im, exponent))
        return 0;
    // Magnitudes of every line; those above the Nyquist line mirror the ones
    // below, as the spectrum of real samples does.
    full[0] = std::fabs(re[0]);
    // The Nyquist line of real samples has no imaginary part, so the transform's layout keeps it
    // in im[0], beside DC in re[0].
    full[half] = std::fabs(im[0]);
    for (unsigned k = 1; k < half; ++k) {
        const double m = std::sqrt(re[k] * re[k] + im[k] * im[k]);
        full[k] = m;
        full[count - k] = m;
    }
    if (!correctByFlickerWeightingFactor(full, circuit, series, weight, spacing, count))
        return 0;

    const unsigned first = start == 0 ? 0 : 6;
    double peak = kNoLevel, peakFrequency = 0;
    int rc = 1;
    // Read after the weighting, so the curve's gain at 0 Hz is part of the reference.
    const double dc = full[0];
    if (dc == 0) {
        std::fill(full, full + kMaxSamples, kNoLevel);
        rc = -2;
    } else {
        for (unsigned i = first; i < lines; ++i) {
            const double m = full[i];
            double level = kNoLevel;
            if (m > 0) {
                // A line at a tenth of DC gives 20 * log10(0.1414), about -17 dB.
                level = 20.0 * std::log10(m / dc * kSqrt2);
                if (series) {
                    // The sample-and-hold loss sin(theta)/theta is added back.
                    const double theta = i * spacing * kPi / samplingFrequency;
                    if (theta != 0) {
                        // At half the sampling frequency theta is pi / 2 and the ratio 0.637,
                        // which adds about 3.9 dB. A ratio of 0 or less has no logarithm, so that
                        // line gets no level.
                        const double sinc = std::sin(theta) / theta;
                        level = sinc > 0 ? level - 20.0 * std::log10(sinc) : kNoLevel;
                    }
                }
                if (level > peak) {
                    peak = level;
                    peakFrequency = i * spacing;
                }
            }
            full[i] = level;
        }
    }
    result->peakLevel = peak;
    result->peakFrequency = peakFrequency;
    result->start = start;
    result->end = end;
    result->spectrum = full + first;
    result->count = lines > first ? lines - first : 0;
    result->spacing = spacing;
    return rc;
}

// Resamples the record of a preceding CalcFlicker_JEITA call by taking the nearest line for each
// new frequency. The values go into the buffer of windowed samples, which is no longer needed by
// then. The record itself changes only on success.
int CalcFlicker::CalcFlicker_ExtructJEITASpectrum(tagResultJEITA* result, double step)
{
    if (!result || !(step > 0) || !std::isfinite(step) || result->count == 0 || result->end < step / 2)
        return 0;
    if (!result->spectrum || !(result->spacing > 0) || !m_windowed)
        return 0;
    double* out = m_windowed.get();
    unsigned values = 0;
    double maxLevel = kNoLevel, maxFrequency = step, last = 0;
    for (unsigned k = 0; values < kMaxSamples; ++k) {
        // The first value is taken at half a step instead of 0 Hz, so a step of 1 gives 0.5, 1, 2,
        // 3 and so on.
        const double f = k == 0 ? step / 2 : k * step;
        if (f > result->end)
            break;
        const double p = (f - result->start) / result->spacing;
        const double lo = std::floor(p), hi = std::ceil(p);
        const double index = (p - lo < hi - p) ? lo : hi;
        if (index < 0) {
            if (k == 0)
                return 0;
            break;
        }
        // Only lines of the record.
        if (index >= result->count)
            break;
        const double v = result->spectrum[static_cast<unsigned>(index)];
        out[values++] = v;
        if (v > maxLevel) {
            maxLevel = v;
            maxFrequency = f;
        }
        last = f;
    }
    if (values == 0)
        return 0;
    // Only value 0 lies at start; value i above it lies at i * step, not at start + i * spacing.
    result->start = step / 2;
    result->end = last;
    result->spectrum = out;
    result->count = values;
    result->spacing = step;
    result->peakLevel = maxLevel;
    result->peakFrequency = maxFrequency;
    return 1;
}

// Filters the samples, then finds the peak within the evaluated range. The caller must set
// result->spectrum beforehand, as the filter writes its levels there.
int CalcFlicker::CalcFlicker_Waveform(tagResultWVFM* result, const double* samples, double* filtered, double spacing,
                                      unsigned exponent, unsigned short circuit, bool series, int filterType,
                                      double cutoff, double userEnd)
{
    if (!result || !(spacing > 0) || !std::isfinite(spacing) || exponent > 19)
        return 0;
    if (!m_pFilter->DigitalFilter_FilteringWaveform(filtered, result->spectrum, samples,
                                                    static_cast<unsigned char>(circuit & 0xFF), series))
        return 0;
    const double nyquist = static_cast<double>(1u << exponent) * spacing / 2;
    double e;
    if (!series) {
        // The limit follows the circuit stored by CalcFlicker_SetCircuit, whereas the circuit
        // argument goes only to the filter.
        const double limit = m_circuit == 1 ? 65.0 : 1500.0;
        // Rounds the limit down to a whole line: 65 Hz at a spacing of 2 Hz becomes 64 Hz.
        e = nyquist <= limit ? nyquist : std::floor(limit / spacing) * spacing;
    } else {
        switch (filterType) {
            case kFilterIEC:
            case kFilterICDM:
                e = 200.0;
                break;
            case kFilterVESA:
                e = 65.0;
                break;
            case kFilterLowPass:
                e = cutoff;
                break;
            case kFilterUser:
                e = userEnd;
                break;
            default:
                e = nyquist;
                break;
        }
        // Only lines that the filter wrote this time.
        e = std::min(e, nyquist);
    }
    const double up = std::ceil(e / spacing);
    const unsigned maxLines = std::min(1u << exponent, m_pFilter->SampleCount()) / 2 + 1;
    const unsigned lines = up < 0 ? 1 : static_cast<unsigned>(std::min(up + 1, static_cast<double>(maxLines)));
    double peak = kNoLevel;
    unsigned peakLine = 0;
    for (unsigned i = 1; i < lines; ++i) {
        if (result->spectrum[i] > peak) {
            peak = result->spectrum[i];
            peakLine = i;
        }
    }
    result->peakLevel = peak;
    result->peakFrequency = peakLine * spacing;
    result->reserved = 0;
    result->end = e;
    result->count = lines;
    result->spacing = spacing;
    return 1;
}

// Modulation in percent around the offset-corrected mean, divided by the weighting factor unless
// circuit is 0. For 90 and 110 with offset 0 and factor 1 it gives 20. The frequency is in 0.01 Hz
// units, so 13000 is 130 Hz.
int CalcFlicker::CalcFlicker_Contrast(double* out, unsigned char circuit, double min, double max, double offset,
                                      unsigned frequency)
{
    if (!out || circuit > 4 || min + max <= 2.220446049250313e-16)
        return 0;
    if (circuit != 0 && frequency > 13000)
        return 0;
    double factor = 1.0;
    if (circuit != 0) {
        factor = Coefficient::Coefficient_CalcWeightingFactor_Contrast(frequency / 100.0, circuit == 1 ? 0 : 1);
        if (factor == 0) {
            *out = 0;
            return 0;
        }
    }
    *out = (max - min) / ((min + max) / 2 - offset) * 100 / factor;
    // trunc(out + 0.5) as an unsigned 32-bit value below 1000.
    const double r = std::trunc(*out + 0.5);
    // With -1 the value has still been written to out; it only falls outside 0 to 999 after
    // rounding.
    return (r >= 0 && r < 1000) ? 1 : -1;
}

// Decides by the first two decimals: 2.5 gives 3, while 2.499 gives 2. Non-finite or huge values
// give 0, which keeps the conversion within the range of int.
int CalcFlicker::roundVal(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9)
        return 0;
    const double t = std::trunc(x);
    const long long hundredths = static_cast<long long>(std::trunc(x * 100));
    return static_cast<int>(t) + (hundredths % 100 >= 50 ? 1 : 0);
}

// Passes the curve on and reduces every result other than 1 to 0. The ranges reported by
// CalcFlicker_GetWeightsAttribs are not changed here.
int CalcFlicker::CalcFlicker_SetUserWeight(const double* gain, const double* sin, const double* cos, unsigned start,
                                           unsigned end, unsigned step)
{
    return m_pCoefficient->Coefficient_SetUserWeight(gain, sin, cos, start, end, step) == 1 ? 1 : 0;
}

int CalcFlicker::CalcFlicker_GetWeightsAttribs(eWeightType weight, unsigned* start, unsigned* end, unsigned* step) const
{
    const unsigned t = static_cast<unsigned>(weight);
    if (t > 1)
        return 0;
    if (start)
        *start = m_start[t];
    if (end)
        *end = m_end[t];
    if (step)
        *step = m_step[t];
    return 1;
}

// The output needs room for (end - start) / step + 1 values, which is 6501 for the standard curve.
int CalcFlicker::CalcFlicker_GetWeightsData(eWeightType weight, double* out) const
{
    const unsigned t = static_cast<unsigned>(weight);
    if (t > 1 || !m_weightTable[t] || !out)
        return 0;
    if (m_start[t] > m_end[t] || m_step[t] == 0)
        return 1;
    unsigned k = 0;
    for (unsigned i = m_start[t]; i <= m_end[t] && i < kWeightGridPoints; i += m_step[t])
        out[k++] = m_weightTable[t][i];
    return 1;
}

// Affects only the range of CalcFlicker_Waveform when series is false; CalcFlicker_JEITA takes its
// circuit as an argument.
int CalcFlicker::CalcFlicker_SetCircuit(unsigned short circuit)
{
    m_circuit = circuit;
    return 1;
}
