// Frequency-domain digital filter of flicker waveforms.
#include "DigitalFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Coefficient.h"
#include "FFT.h"
#include "FlickerTables.h"
#include "WorkBuffers.h"

namespace {

// Weights a flicker waveform in the frequency domain: the samples are transformed, the spectral
// lines are scaled and phase-rotated from tables, levels in dB relative to DC are written, and the
// spectrum is transformed back. The setters only store a condition and mark the tables stale; the
// next filtering call allocates the buffers if needed and rebuilds the tables. These hold one
// gain, sine and cosine per line, resampled from the curve of the chosen type. The buffers are
// members overwritten by filtering, so concurrent calls on one object would corrupt each other.
constexpr double kNoLevel = -999.0;
constexpr double kCircuitLimitHz = 65.0;  // the circuit corrections end here

// trunc(v + 0.5) limited to 0..limit (v may be huge for a fine spacing).
unsigned roundedLine(double v, unsigned limit)
{
    // With v = 2.5 and limit 128 this gives 3. The comparison with the limit comes before the cast
    // because converting a double beyond the unsigned range is undefined.
    const double r = std::trunc(v + 0.5);
    if (!(r >= 0))
        return 0;
    return r >= static_cast<double>(limit) ? limit : static_cast<unsigned>(r);
}

}  // namespace

// Allocates nothing; the defaults describe 2^8 = 256 samples at 1 Hz line spacing. The coefficient
// object is dereferenced by later calls without a null check, hence the exception here.
DigitalFilter::DigitalFilter(Coefficient* coefficient)
    : m_type(kFilterVESA),
      m_spacing(1.0),
      m_exponent(8),
      m_sampleCount(256),
      m_cutoff(65.0),
      m_lineCount(kMaxLines),
      m_pCoefficient(coefficient),
      m_tablesValid(false),
      m_userGeneration(0)
{
    if (!coefficient)
        throw std::invalid_argument("Invalid Coefficient parameter");
}

DigitalFilter::~DigitalFilter() = default;

bool DigitalFilter::allocate()
{
    // m_re stands for the whole set, so one successful allocation serves later calls. Sizes are
    // the maxima, which lets the sampling condition change without reallocating.
    if (m_re)
        return true;
    return AllocateAll({{&m_gain, kMaxLines},
                        {&m_sin, kMaxLines},
                        {&m_cos, kMaxLines},
                        {&m_circuitA, kMaxLines},
                        {&m_circuitB, kMaxLines},
                        {&m_im, kMaxSamples},
                        {&m_magnitude, kMaxSamples},
                        {&m_lineFrequency, kMaxSamples},
                        {&m_curveGrid, kWeightGridPoints},
                        {&m_re, kMaxSamples}});
}

int DigitalFilter::DigitalFilter_SetFilterType(eFilter type)
{
    // The unsigned cast also rejects negative values, which become very large.
    if (static_cast<unsigned>(type) > kFilterUser)
        return 0;
    if (type == m_type)
        return 1;
    // The user type needs an installed curve; without one the previous type and its tables stay in
    // force.
    if (type == kFilterUser && !m_pCoefficient->Coefficient_GetUserWeight())
        return -1;
    m_type = type;
    m_tablesValid = false;
    return 1;
}

int DigitalFilter::DigitalFilter_SetSamplingCondition(double spacing, unsigned exponent)
{
    if (exponent < 6 || exponent > 19)
        return 0;
    // Written as a negated comparison so that NaN is rejected too.
    if (!(spacing > 0) || !std::isfinite(spacing))
        return 0;
    if (spacing == m_spacing && exponent == m_exponent)
        return 1;
    m_spacing = spacing;
    m_exponent = exponent;
    m_sampleCount = 1u << exponent;
    m_tablesValid = false;
    return 1;
}

int DigitalFilter::DigitalFilter_SetCutoffFrequency(double hz)
{
    if (!(hz >= 1 && hz <= 1500))
        return 0;
    if (hz == m_cutoff)
        return 1;
    // The cutoff is kept in whole hertz, so 40.4 becomes 40 and 40.5 becomes 41.
    m_cutoff = std::trunc(hz + 0.5);
    // Only the low-pass tables depend on the cutoff; other types keep theirs, and a later switch
    // to low-pass rebuilds anyway.
    if (m_type == kFilterLowPass)
        m_tablesValid = false;
    return 1;
}

bool DigitalFilter::ensureTables()
{
    if (!allocate())
        return false;
    // A newly installed user curve does not pass through this object's setters, so the generation
    // counter is what reveals it.
    const bool userChanged = m_type == kFilterUser && m_userGeneration != m_pCoefficient->UserWeightGeneration();
    if (m_tablesValid && !userChanged)
        return true;
    return _updateFilterData(m_type) == 1;
}

int DigitalFilter::_updateFilterData(eFilter type)
{
    // Lines run from DC to half the sampling rate inclusive: 256 samples give 129.
    const unsigned lines = m_sampleCount / 2 + 1;
    double* freq = m_lineFrequency.get();
    double* gain = m_gain.get();
    double* sin = m_sin.get();
    double* cos = m_cos.get();
    unsigned low = 0;
    for (unsigned j = 0; j < lines; ++j) {
        freq[j] = j * m_spacing;
        if (freq[j] <= m_cutoff)
            ++low;
    }

    if (type == kFilterNone) {
        std::fill(gain, gain + lines, 1.0);
        std::fill(sin, sin + lines, 0.0);
        std::fill(cos, cos + lines, 1.0);
    } else if (type == kFilterLowPass) {
        for (unsigned j = 0; j < lines; ++j) {
            gain[j] = cos[j] = j < low ? 1.0 : 0.0;
            sin[j] = 0.0;
        }
    } else {
        const double* srcGain;
        const double* srcSin;
        const double* srcCos;
        unsigned start = 0, end = kWeightGridPoints, points = kWeightGridPoints;
        switch (type) {
            case kFilterIEC:
                srcGain = WEIGHT_IEC_ICDM_STARNDARD, srcSin = SIN_IEC_STARNDARD, srcCos = COS_IEC_STARNDARD;
                break;
            case kFilterVESA:
                srcGain = WEIGHT_VESA_STARNDARD, srcSin = SIN_VESA_STARNDARD, srcCos = COS_VESA_STARNDARD;
                break;
            case kFilterICDM:
                srcGain = WEIGHT_IEC_ICDM_STARNDARD, srcSin = SIN_ICDM_STARNDARD, srcCos = COS_ICDM_STARNDARD;
                break;
            default: {
                const tagUserWeight* user = m_pCoefficient->Coefficient_GetUserWeight();
                if (!user)
                    return 0;
                start = user->start;
                end = user->end;
                points = static_cast<unsigned>(user->count);
                // The installed arrays cover the whole grid from 0 Hz, so the offset aligns their
                // first used value with grid[0].
                srcGain = user->gain + start, srcSin = user->sin + start, srcCos = user->cos + start;
                break;
            }
        }
        double* grid = m_curveGrid.get();
        for (unsigned k = 0; k < points; ++k)
            grid[k] = (start + static_cast<double>(k)) * kWeightGridStep;
        const int n = static_cast<int>(points), count = static_cast<int>(lines);
        if (!interpolate_laglange(freq, gain, count, grid, srcGain, n) ||
            !interpolate_laglange(freq, sin, count, grid, srcSin, n) ||
            !interpolate_laglange(freq, cos, count, grid, srcCos, n)) {
            // The line tables may be partly overwritten by now, so they must not be used until a
            // rebuild succeeds.
            m_tablesValid = false;
            return 0;
        }
        gain[0] = 1.0, sin[0] = 0.0, cos[0] = 1.0;
        const double linesPerGrid = 1.0 / (m_spacing * 100.0);
        const unsigned k0 = roundedLine(start * linesPerGrid, lines);
        // Lines below the curve's start take its first value in place of the extrapolated one.
        for (unsigned j = 1; j < k0; ++j)
            gain[j] = srcGain[0], sin[j] = srcSin[0], cos[j] = srcCos[0];
        const unsigned kEnd = roundedLine(end * linesPerGrid, lines - 1);
        for (unsigned j = k0; j <= kEnd; ++j)
            gain[j] = type == kFilterVESA ? _clipping(gain[j]) : _clipping_zero_only(gain[j]);
        // Past the curve's end extrapolation has no meaning, so these lines are removed entirely.
        for (unsigned j = kEnd + 1; j < lines; ++j)
            gain[j] = sin[j] = cos[j] = 0.0;
    }
    // Must be set before the circuit update, which takes its line count from this member.
    m_lineCount = lines;
    _updateCircuitData(type);
    m_tablesValid = true;
    m_userGeneration = m_pCoefficient->UserWeightGeneration();
    return 1;
}

void DigitalFilter::_updateCircuitData(eFilter type)
{
    const unsigned lines = m_lineCount;
    double* a = m_circuitA.get();
    double* b = m_circuitB.get();
    if (type == kFilterNone) {
        std::fill(a, a + lines, 1.0);
        std::fill(b, b + lines, 1.0);
        return;
    }
    // The correction tables start at 0.01 Hz here.
    double* grid = m_curveGrid.get();
    // Reuses the grid buffer of the weighting curve, so this has to run after the curve has been
    // interpolated.
    for (unsigned k = 0; k < kCircuitR12Points; ++k)
        grid[k] = (k + 1) * kWeightGridStep;
    const double* freq = m_lineFrequency.get();
    unsigned inRange = 0;
    while (inRange < lines && freq[inRange] <= kCircuitLimitHz)
        ++inRange;
    interpolate_laglange(freq, a, static_cast<int>(inRange), grid, CIRCUIT_CORRECTION_FACTOR_R12,
                         static_cast<int>(kCircuitR12Points));
    interpolate_laglange(freq, b, static_cast<int>(inRange), grid, CIRCUIT_CORRECTION_FACTOR_R34,
                         static_cast<int>(kCircuitR34Points));
    // DC lies below the first table point; its extrapolated value is replaced so that the mean
    // level is not altered by the correction.
    a[0] = b[0] = 1.0;
    std::fill(a + inRange, a + lines, 0.0);
    std::fill(b + inRange, b + lines, 0.0);
}

// Reads m_sampleCount values from `in` and writes as many to `out`, plus half that number and one
// to `levels`. The input is consumed before any output is written. Circuit 0 or `series` leaves
// out the circuit correction.
int DigitalFilter::DigitalFilter_FilteringWaveform(double* out, double* levels, const double* in, unsigned char circuit,
                                                   bool series)
{
    if (!out || !levels || !in || circuit > 4)
        return 0;
    if (!ensureTables())
        return 0;
    const unsigned n = m_sampleCount, lines = m_lineCount;
    double* re = m_re.get();
    double* im = m_im.get();
    double* mag = m_magnitude.get();
    if (m_exponent < kFFTMinExponent || m_exponent > kFFTMaxExponent)
        return 0;
    // The real samples through the real transform (the magnitude array holds
    // its work), then both halves of the spectrum for the filter and the
    // inverse: X[n-k] = conj X[k].
    const unsigned half = n / 2;
    // Even samples go to the first half and odd ones to the second, the layout the real transform
    // is given.
    for (unsigned m = 0; m < half; ++m) {
        mag[m] = in[2 * m];
        mag[half + m] = in[2 * m + 1];
    }
    if (!FFTRealForward(mag, mag + half, m_exponent))
        return 0;
    re[0] = mag[0];
    im[0] = 0.0;
    re[half] = mag[half];
    im[half] = 0.0;
    for (unsigned k = 1; k < half; ++k) {
        re[k] = re[n - k] = mag[k];
        im[k] = mag[half + k];
        im[n - k] = -mag[half + k];
    }
    for (unsigned k = 0; k < n; ++k)
        mag[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);

    const double* c = nullptr;
    if (!series && (circuit == 1 || circuit == 2))
        c = m_circuitA.get();
    if (!series && (circuit == 3 || circuit == 4))
        c = m_circuitB.get();
    // With the filter type set to none the circuit choice has no effect either, since both factors
    // are applied in this block.
    if (m_type != kFilterNone) {
        const double* gain = m_gain.get();
        const double* s = m_sin.get();
        const double* co = m_cos.get();
        // X *= f (cos + i sin); the mirrored line takes the conjugate.
        auto scale = [&](unsigned k, double f, double cs, double sn) {
            // Both parts are copied first because re[k] is overwritten before im[k] is computed
            // from it.
            const double xr = re[k], xi = im[k];
            re[k] = f * (xr * cs - xi * sn);
            im[k] = f * (xr * sn + xi * cs);
            mag[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);
        };
        for (unsigned j = 0; j < lines; ++j) {
            const double f = gain[j] * (c ? c[j] : 1.0);
            scale(j, f, co[j], s[j]);
            if (j > 0 && j < lines - 1)
                scale(n - j, f, co[j], -s[j]);
        }
    }
    const double dc = mag[0];
    // Any common scale of the transform cancels in the ratio. A sine whose amplitude equals the
    // mean has mag/dc = 0.5, giving 20 log10(0.7071) = -3.01 dB. A line of zero magnitude gets the
    // marker, as its logarithm does not exist.
    for (unsigned j = 0; j <= n / 2; ++j)
        levels[j] = mag[j] > 0 ? 20.0 * std::log10(mag[j] / dc * std::sqrt(2.0)) : kNoLevel;
    CalcIFFT(nullptr, re, im, static_cast<int>(m_exponent));
    std::copy(re, re + n, out);
    return 1;
}
