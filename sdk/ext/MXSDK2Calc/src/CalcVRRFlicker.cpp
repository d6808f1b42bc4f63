// VRR flicker evaluation: the waveform weighted with the ICDM impulse
// response (IEC TR 63158 / ICDM IDMS temporal visual weighting), its flicker
// index and its sliding-window trend.
#include "CalcVRRFlicker.h"

#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "FFT.h"
#include "FlickerTables.h"

// Turns a luminance waveform into a weighted record, a flicker index and a sliding trend, in steps
// the caller runs in order. This method comes first: it stores the sampling frequency, duration
// and time pitch that the window check, the weights and the scaling read later.
// CalcVRRWeightFactor then builds the reversed impulse response, CalcVRRWeightedData slides it
// over the samples, and the static index and trend functions work on that output. The caller owns
// all the arrays and sizes them from the counts returned here and by CalcVRRWindowCount.
bool CalcVRRFlicker::CalcVRRDataCount(int* dataCount, int* weightCount, double samplingFrequency, int samples)
{
    if (!dataCount || !weightCount)
        return false;
    // The negated range also rejects a NaN frequency, for which both comparisons are false.
    if (!(samplingFrequency >= 2000 && samplingFrequency <= 200000) || samples <= 0)
        return false;
    // 3000 Hz gives 900 weights, so 3000 samples need a data count of 3900.
    const int m = static_cast<int>(std::trunc(kWeightSeconds * samplingFrequency));
    // Keeps samples + m within int. It stands before the assignments below so that a refused call
    // leaves the earlier state intact.
    if (samples > 2147483647 - m)
        return false;
    vrrFrequency = samplingFrequency;
    MeasureTime = samples / samplingFrequency;
    vrrTimePitch = 1.0 / samplingFrequency;
    *weightCount = m;
    *dataCount = samples + m;
    return true;
}

// Converts a window width in seconds to samples at the stored frequency, so CalcVRRDataCount must
// have succeeded first or the 3000 Hz and 1 s defaults apply. A width of 0.15 s at 3000 Hz gives
// 450. Width 0 is accepted and yields a count of 0, which the trend handles in its own branch.
bool CalcVRRFlicker::CalcVRRWindowCount(int* windowCount, double width)
{
    if (!windowCount || !(width >= 0))
        return false;
    const double w = std::trunc(vrrFrequency * width);
    // Duration times frequency may land just beside the original sample count. Adding 0.5 before
    // truncating recovers the integer, so a window as long as the record is not refused through
    // rounding.
    if (w > std::trunc(MeasureTime * vrrFrequency + 0.5))
        return false;
    vrrWindowWidth = width;
    *windowCount = static_cast<int>(w);
    return true;
}

bool CalcVRRFlicker::CalcVRRWeightFactor(double* weights, int m) const
{
    if (!weights)
        return false;
    // Cleared first because the loop below can stop early, and slots it does not reach must weigh
    // nothing.
    for (int k = 0; k < m; ++k)
        weights[k] = 0.0;
    const double dt = vrrTimePitch;
    for (int i = 0; i < m; ++i) {
        const double t = i * dt;
        if (t > kWeightSeconds)
            break;
        const double p = std::trunc(t / kVRRImpulseStep);
        double h;
        // From the last table point on, its value is held. This also keeps q + 1 inside the table
        // in the other branch.
        if (p > kVRRImpulsePoints - 2) {
            h = DefaultFactor[kVRRImpulsePoints - 1];
        } else {
            const unsigned q = static_cast<unsigned>(p);
            // Linear interpolation between neighbouring table points; the fraction is the distance
            // from point q divided by the table step.
            h = DefaultFactor[q] +
                (DefaultFactor[q + 1] - DefaultFactor[q]) * (t - q * kVRRImpulseStep) / kVRRImpulseStep;
        }
        // Stored backwards so that a plain forward product sum acts as a convolution: with m = 900
        // the response at t = 0 lands in weights[899] and meets the newest sample of each window.
        weights[m - 1 - i] = h;
    }
    return true;
}

namespace {

// Blocks of outputs summed side by side in vector registers: each output
// still adds its products one by one in the order of j, with a multiply and
// an add (no fused multiply-add), so the sums are the ones of a plain loop.
typedef double Lanes __attribute__((vector_size(32), aligned(8), may_alias));
// 32 bytes hold four doubles, so a block is 32 outputs. The eight accumulators a0 to a7 are
// written out by hand in the body and must match the 8 in kBlock.
constexpr int kLanes = 4;
constexpr int kBlock = 8 * kLanes;

// Sums of kBlock outputs from i to k - kBlock (the largest whole-block
// multiple), returned as the first output not summed.
#define MX_VRR_BLOCK_ARGS double *__restrict sums, const double *__restrict x, const double *__restrict w, int m, int k

// The kernel reads only ranges checked as a whole beforehand (below) and
// indexes nothing but them, so the sanitizers' checks on each load and
// index are left out of its loop.
#define MX_VRR_UNCHECKED __attribute__((no_sanitize("address", "undefined")))

// Each pass keeps 32 running sums in registers and walks all m weights once, so neighbouring
// outputs share the load of each weight. The result array must not overlap the inputs, as the
// restrict qualifiers promise. The last block reads up to x[k + m - 2] at most. For k = 100 it
// fills 96 sums and returns 96; for k below 32 it returns 0 and touches nothing.
#define MX_VRR_BLOCK_BODY                                                                 \
    {                                                                                     \
        int i = 0;                                                                        \
        for (; i + kBlock <= k; i += kBlock) {                                            \
            Lanes a0 = {}, a1 = {}, a2 = {}, a3 = {}, a4 = {}, a5 = {}, a6 = {}, a7 = {}; \
            const double* xi = x + i;                                                     \
            for (int j = 0; j < m; ++j) {                                                 \
                const double wv = w[j];                                                   \
                const Lanes wj = {wv, wv, wv, wv};                                        \
                const Lanes* p = reinterpret_cast<const Lanes*>(xi + j);                  \
                a0 += p[0] * wj;                                                          \
                a1 += p[1] * wj;                                                          \
                a2 += p[2] * wj;                                                          \
                a3 += p[3] * wj;                                                          \
                a4 += p[4] * wj;                                                          \
                a5 += p[5] * wj;                                                          \
                a6 += p[6] * wj;                                                          \
                a7 += p[7] * wj;                                                          \
            }                                                                             \
            Lanes* q = reinterpret_cast<Lanes*>(sums + i);                                \
            q[0] = a0;                                                                    \
            q[1] = a1;                                                                    \
            q[2] = a2;                                                                    \
            q[3] = a3;                                                                    \
            q[4] = a4;                                                                    \
            q[5] = a5;                                                                    \
            q[6] = a6;                                                                    \
            q[7] = a7;                                                                    \
        }                                                                                 \
        return i;                                                                         \
    }

// One body is compiled twice because the instruction set is chosen per function. The AVX2 version
// may run only after haveAvx2() has agreed, since a processor without it would stop on an illegal
// instruction.
MX_VRR_UNCHECKED __attribute__((target("avx2"))) int blockSumsAvx2(MX_VRR_BLOCK_ARGS) MX_VRR_BLOCK_BODY MX_VRR_UNCHECKED
    int blockSumsBaseline(MX_VRR_BLOCK_ARGS) MX_VRR_BLOCK_BODY
#undef MX_VRR_BLOCK_BODY
#undef MX_VRR_BLOCK_ARGS
#undef MX_VRR_UNCHECKED

    // Whether every byte of the range may be read; under AddressSanitizer a
    // range that may not leaves the sums to the checked plain loop, which then
    // reports the access.
    bool readable(const void* p, size_t bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    return __asan_region_is_poisoned(const_cast<void*>(p), bytes) == nullptr;
#else
    (void)p;
    (void)bytes;
    return true;
#endif
}

}  // namespace

bool CalcVRRFlicker::CalcVRRWeightedData(DATA* out, const DATA* in, int last, const double* weights, int m,
                                         int /*first*/) const
{
    if (!out || !out->value || !in || !in->value || !weights || m <= 0 || last < m - 1)
        return false;
    const double f = vrrFrequency;
    // The weights pass only 0.175466 of a constant level, so the missing share of the mean is
    // added back. A steady 100 gives about 17.55 + 82.45 = 100. in->mean must therefore be filled
    // before the call, as PreProcessRawData does.
    const double restore = in->mean * kMeanRestore;
    const double* x = in->value;
    double* sums = out->value;
    // Output i covers samples i to i + m - 1, and the final one ends at x[last - 1]. With last =
    // 3900 and m = 900 there are 3001 outputs.
    const int k = last - m + 1;
    int i = 0;
    // The three ranges are exactly what the block kernel may touch. If one is not readable, i
    // stays 0 and the plain loop computes every output.
    if (readable(x, static_cast<size_t>(last) * sizeof(double)) &&
        readable(weights, static_cast<size_t>(m) * sizeof(double)) &&
        readable(sums, static_cast<size_t>(k) * sizeof(double)))
        i = haveAvx2() ? blockSumsAvx2(sums, x, weights, m, k) : blockSumsBaseline(sums, x, weights, m, k);
    // Finishes the outputs after the last whole block, adding in the same order of j so that a
    // value does not depend on which loop produced it.
    for (; i < k; ++i) {
        double acc = 0;
        const double* xi = x + i;
        for (int j = 0; j < m; ++j)
            acc += xi[j] * weights[j];
        sums[i] = acc;
    }
    double lo = 3.4028234663852886e38, hi = 1.1754943508222875e-38, sum = 0;
    for (i = 0; i < k; ++i) {
        // Dividing by the frequency multiplies the sum by the sample interval, which makes it an
        // integral over time and keeps the level independent of the sampling rate.
        const double y = sums[i] / f + restore;
        sums[i] = y;
        if (y < lo)
            lo = y;
        if (y > hi)
            hi = y;
        sum += y;
    }
    out->count = k;
    out->min = lo;
    out->max = hi;
    out->mean = sum / k;
    return true;
}

bool CalcVRRFlicker::CalCVRRFlickerIndex(double* index, const DATA* weighted, int /*count*/)
{
    // Works from the statistics that CalcVRRWeightedData stored, not from the samples. A mean that
    // is zero, negative or NaN is refused before the division. A maximum of 110, minimum of 90 and
    // mean of 100 give 0.2.
    if (!index || !weighted || !(weighted->mean > 0))
        return false;
    *index = (weighted->max - weighted->min) / weighted->mean;
    return true;
}

// Value i is (max - min) / mean over samples i to i + window - 1, so the weighted record must hold
// at least trendCount + window - 1 values; the caller has to ensure that.
bool CalcVRRFlicker::CalCVRRFlickerTrend(DATA* out, int trendCount, STAT* stat, const DATA* weighted, int window)
{
    if (!out || !out->value || !stat || !weighted || !weighted->value)
        return false;
    const double* v = weighted->value;
    const int w = window;
    if (w > 0 && trendCount > 0) {
        // The window's extremes from two monotonic queues of sample indices
        // (front: the window's minimum, maximum): every sample enters and
        // leaves each queue once, so a long window over a periodic signal
        // costs no rescans. The sum runs as before.
        std::vector<int> minq(static_cast<size_t>(trendCount) + static_cast<size_t>(w));
        // Tails only advance when a sample enters, and trendCount + w - 1 samples enter in all, so
        // neither queue can outgrow its array.
        std::vector<int> maxq(minq.size());
        size_t minHead = 0, minTail = 0, maxHead = 0, maxTail = 0;
        // A new sample removes those at the back that it equals or beats, because they leave the
        // window earlier and can no longer be its extreme. For 5, 3, 4 the minimum queue ends as
        // indices 1, 2 and the maximum queue as 0, 2.
        const auto enter = [&](int j) {
            while (minTail > minHead && v[minq[minTail - 1]] >= v[j])
                --minTail;
            minq[minTail++] = j;
            while (maxTail > maxHead && v[maxq[maxTail - 1]] <= v[j])
                --maxTail;
            maxq[maxTail++] = j;
        };
        double sum = 0;
        for (int j = 0; j < w; ++j) {
            enter(j);
            sum += v[j];
        }
        for (int i = 0; i < trendCount; ++i) {
            if (i > 0) {
                const int e = i + w - 1;
                enter(e);
                // One sample leaves and one enters, so the cost does not grow with the window. The
                // order of the two operations fixes the rounding, which carries on from window to
                // window.
                sum = sum - v[i - 1] + v[e];
                // Drops front entries that have slid out of the window. The loop cannot run past
                // the tail, since sample e was entered just before and its index is at least i.
                while (minq[minHead] < i)
                    ++minHead;
                while (maxq[maxHead] < i)
                    ++maxHead;
            }
            out->value[i] = (v[maxq[maxHead]] - v[minq[minHead]]) / (sum / w);
        }
    } else {
        // A window of no samples: the trend as it always was for it.
        double lo = v[0], hi = v[0], sum = 0;
        for (int i = 0; i < trendCount; ++i) {
            if (i > 0) {
                const double leaving = v[i - 1], entering = v[i + w - 1];
                if (leaving == lo)
                    lo = v[i];
                if (leaving == hi)
                    hi = v[i];
                if (entering < lo)
                    lo = entering;
                if (entering > hi)
                    hi = entering;
                sum = sum - leaving + entering;
            }
            out->value[i] = (hi - lo) / (sum / w);
        }
    }
    // Only the count is set in out; the extremes and mean of the trend go to stat.
    out->count = trendCount;
    if (trendCount < 1) {
        stat->max = stat->min = out->value[0];
        stat->mean = 0.0 / trendCount;
        return true;
    }
    double tmax = out->value[0], tmin = out->value[0], tsum = 0;
    for (int i = 0; i < trendCount; ++i) {
        if (out->value[i] > tmax)
            tmax = out->value[i];
        if (out->value[i] < tmin)
            tmin = out->value[i];
        tsum += out->value[i];
    }
    stat->max = tmax;
    stat->min = tmin;
    stat->mean = tsum / trendCount;
    return true;
}

bool CalcVRRFlicker::PreProcessRawData(DATA* out, const DATA* in, int count, int index)
{
    // At least two samples are needed because only count - 1 are copied and averaged. index counts
    // from 1, as the line below reads time[index - 1], and the caller must keep it within the
    // record.
    if (!out || !in || !in->value || !in->time || !out->value || !out->time || count < 2 || index < 1)
        return false;
    // Read before the loop so that the origin survives even if out and in share their arrays.
    // Index 1 puts the first sample at time 0, while index 3 gives the first two negative times.
    const double t0 = in->time[index - 1];
    double sum = 0;
    for (int i = 0; i < count - 1; ++i) {
        out->time[i] = in->time[i] - t0;
        out->value[i] = in->value[i];
        sum += in->value[i];
    }
    out->count = count - 1;
    // The extremes are not searched here; _max and _min find them on request.
    out->max = out->min = 0;
    out->mean = sum / (count - 1);
    return true;
}

double CalcVRRFlicker::_max(const DATA* d, int count)
{
    // Element 0 is read before count is looked at, so the array must hold at least one value.
    double m = d->value[0];
    for (int i = 1; i < count; ++i)
        if (d->value[i] > m)
            m = d->value[i];
    return m;
}

double CalcVRRFlicker::_min(const DATA* d, int count)
{
    double m = d->value[0];
    for (int i = 1; i < count; ++i)
        if (d->value[i] < m)
            m = d->value[i];
    return m;
}

double CalcVRRFlicker::_ave(const DATA* d, int count)
{
    // A count of 0 gives 0.0 / 0, which is NaN.
    double s = 0;
    for (int i = 0; i < count; ++i)
        s += d->value[i];
    return s / count;
}
