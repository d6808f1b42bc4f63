// Stroboscopic visibility measure and its visibility threshold curves.
#include "CalcSVM.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "FFT.h"
#include "WorkBuffers.h"

namespace {

// Computes the SVM in two steps that the caller links: CalcTm fills a threshold table, then
// CalcFlicker_SVM transforms the record and divides each line's amplitude by the table entry of
// the same index. Both steps need the same sampling frequency and exponent, since entries are
// matched by index and not by frequency. No state is kept between calls, and the caller owns the
// table and the result arrays. In the evaluation 1 still means a finished result, while 2 and 3
// mean there is none.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRecommendedFrequency = 20000.0;  // Hz
constexpr double kSvmExponent = 3.7;

}  // namespace

double CalcSVM::_calculateTm2016(double f)
{
    // The first term is a logistic that passes 0.5 at 306.6 Hz and levels off at 1. The
    // exponential dominates near 0 Hz, where the sum is about 20.17.
    return 1.0 / (1.0 + std::exp(-0.00518 * (f - 306.6))) + 20.0 * std::exp(-f / 10.0);
}

double CalcSVM::_calculateTm2022(double f)
{
    // Unlike the 2016 curve this one keeps rising with f. At 100 Hz it gives about 0.035 + 0.225 +
    // 0.001 = 0.261.
    return 2.8650000000000005e-05 * std::pow(f, 1.543) + 0.225 + 20.0 * std::exp(-f / 10.0);
}

int CalcSVM::CalcTm(tagSVMTmInfo* info, SVMType type, double samplingFrequency, unsigned exponent) const
{
    if (!info || exponent < kMinExponent || exponent > kMaxExponent)
        return 2;
    const double n = static_cast<double>(1u << exponent);
    // Written exactly as in _calcSVM, so equal inputs give the same rounded spacing in both. 20000
    // Hz with exponent 15 gives 20000 / 32768 = 0.6104 Hz.
    const double spacing = 1.0 / (n / samplingFrequency);
    const unsigned half = (1u << exponent) / 2;
    info->step = spacing;
    info->fMax = half * spacing;
    if (type != kSVM2016 && type != kSVM2022)
        return 2;
    // A null table still yields step and fMax, which are already stored, but fMax is then the full
    // half spectrum even for the 2016 type.
    if (!info->pTm)
        return 2;
    if (type == kSVM2022) {
        for (unsigned k = 0; k <= half; ++k)
            info->pTm[k] = _calculateTm2022(k * spacing);
        return 0;
    }
    unsigned entries = half + 1;
    if (half * spacing >= 2000.0) {
        info->fMax = std::trunc(2000.0 / spacing) * spacing;
        entries = static_cast<unsigned>(std::trunc(2000.0 / spacing + 1));
    }
    for (unsigned k = 0; k < entries; ++k)
        info->pTm[k] = _calculateTm2016(k * spacing);
    return 0;
}

int CalcSVM::CheckSVMMeasurementCondition(double samplingFrequency, unsigned exponent)
{
    if (exponent < kMinExponent || exponent > kMaxExponent)
        return 2;
    // At 20000 Hz exponent 15 lasts 1.64 s and passes, while exponent 14 lasts only 0.82 s and
    // returns 1.
    const double seconds = static_cast<double>(1u << exponent) / samplingFrequency;
    return (samplingFrequency < kRecommendedFrequency || seconds < 1.0) ? 1 : 0;
}

int CalcSVM::CalcFlicker_SVM(tagResultSVM* result, const double* samples, double samplingFrequency, unsigned exponent,
                             const tagSVMTmInfo& tm, unsigned tmCount, const tagSVMCalcCondition& condition) const
{
    if (exponent < kMinExponent || exponent > kMaxExponent)
        return 2;
    if (!result || !samples)
        return 2;
    if (!_calcSVM(result, samples, samplingFrequency, 1 << exponent, tm, tmCount, condition))
        return 3;
    return CheckSVMMeasurementCondition(samplingFrequency, exponent);
}

// Periodic form: it divides by n, not n - 1, so it is 0 at i = 0 and exactly 1 at n/2.
double CalcSVM::hann_window(int i, int n) { return (1.0 - std::cos(2.0 * kPi * i / n)) / 2.0; }

bool CalcSVM::calcFFT(double* magnitude, double* re, double* im, unsigned count, unsigned exponent)
{
    // The transform works in place, so re and im hold the spectrum afterwards and the input is
    // gone. The magnitudes are not scaled by count.
    if (!FFTForward(re, im, exponent))
        return false;
    for (unsigned k = 0; k < count; ++k)
        magnitude[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);
    return true;
}

unsigned CalcSVM::bit_reverse(double x, unsigned bits)
{
    // Bits above the given width are dropped: x = 6 with 3 bits turns 110 into 011, which is 3. x
    // must not be negative.
    unsigned v = static_cast<unsigned>(std::trunc(x)), r = 0;
    for (unsigned b = 0; b < bits; ++b) {
        r = (r << 1) | (v & 1u);
        v >>= 1;
    }
    return r;
}

bool CalcSVM::_calcSVM(tagResultSVM* result, const double* samples, double samplingFrequency, int count,
                       const tagSVMTmInfo& tm, unsigned tmCount, const tagSVMCalcCondition& condition) const
{
    const unsigned n = static_cast<unsigned>(count);
    const double spacing = 1.0 / (n / samplingFrequency);
    result->spacing = spacing;
    result->reserved = 0;
    result->fMax = tm.fMax;
    // Lines up to fMax, but only those of the spectrum and of the Tm table.
    const double wanted = std::trunc(tm.fMax / spacing + 1);
    const unsigned limit = std::min(n / 2 + 1, tm.pTm ? tmCount : 0u);
    const unsigned lines = wanted > 0 ? static_cast<unsigned>(std::min(wanted, static_cast<double>(limit))) : 0;
    result->count = static_cast<int>(lines);

    // The windowed samples are real: the real transform takes the even ones
    // in re and the odd ones in im, and gives the lines up to n/2, all that
    // is read below.
    const unsigned half = n / 2;
    std::unique_ptr<double[]> re, im, a;
    if (!AllocateAll({{&re, half}, {&im, half}, {&a, half + 1}}))
        return false;
    for (unsigned m = 0; m < half; ++m) {
        re[m] = samples[2 * m] * hann_window(static_cast<int>(2 * m), count);
        im[m] = samples[2 * m + 1] * hann_window(static_cast<int>(2 * m + 1), count);
    }
    // count is a power of two, so this recovers the exponent exactly.
    unsigned exponent = 0;
    while ((1u << exponent) < n)
        ++exponent;
    if (!FFTRealForward(re.get(), im.get(), exponent))
        return false;
    // The lines at 0 and n/2 are purely real for real input, so the transform packs both into
    // element 0. They must be taken apart before the general loop, which therefore starts at 1.
    a[0] = std::fabs(re[0]);
    a[half] = std::fabs(im[0]);
    for (unsigned k = 1; k < half; ++k)
        a[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);

    double* c = result->amplitude;
    double* r = result->ratio;
    double* g = result->contribution;
    // Without a DC component (no light) there is no relative modulation.
    const double dc = a[0];
    for (unsigned k = 0; k < lines; ++k) {
        // A real tone splits evenly between its positive and negative line, hence the 2. The
        // window scales the tone and DC alike, so its gain cancels: a[k] = 50 with dc = 200 gives
        // a modulation of 0.5.
        c[k] = k == 0 ? 1.0 : (dc != 0 ? 2.0 * a[k] / dc : 0.0);
        const double t = tm.pTm[k];
        r[k] = t != 0 ? c[k] / t : 0.0;
        g[k] = t != 0 ? std::pow(r[k], kSvmExponent) : 0.0;
    }
    // The neighbour after the last line is taken as 0.
    auto amp = [&](unsigned k) { return k < lines ? c[k] : 0.0; };
    double sum = 0;
    for (unsigned k = 1; k < lines; ++k) {
        if (!condition.peakMode) {
            sum += g[k];
        } else if (k >= 2 && amp(k - 1) < amp(k) && amp(k + 1) < amp(k)) {
            sum += g[k];
        }
    }
    // The exponent is 1 / 3.7 and must change with kSvmExponent. A single line with ratio 2 then
    // gives back an SVM of 2.
    result->svm = sum == 0 ? 0.0 : std::pow(sum, 0.27027027027027023);
    return true;
}
