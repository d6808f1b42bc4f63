// VRR flicker evaluation: the waveform weighted with the ICDM impulse
// response (IEC TR 63158 / ICDM IDMS temporal visual weighting), its flicker
// index and its sliding-window trend.
#include "CalcVRRFlicker.h"

#include <cmath>
#include <vector>

#include "FlickerTables.h"

bool CalcVRRFlicker::CalcVRRDataCount(int* dataCount, int* weightCount, double samplingFrequency, int samples)
{
    if (!dataCount || !weightCount)
        return false;
    if (!(samplingFrequency >= 2000 && samplingFrequency <= 200000) || samples <= 0)
        return false;
    const int m = static_cast<int>(std::trunc(kWeightSeconds * samplingFrequency));
    if (samples > 2147483647 - m)
        return false;
    vrrFrequency = samplingFrequency;
    MeasureTime = samples / samplingFrequency;
    vrrTimePitch = 1.0 / samplingFrequency;
    *weightCount = m;
    *dataCount = samples + m;
    return true;
}

bool CalcVRRFlicker::CalcVRRWindowCount(int* windowCount, double width)
{
    if (!windowCount || !(width >= 0))
        return false;
    const double w = std::trunc(vrrFrequency * width);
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
    for (int k = 0; k < m; ++k)
        weights[k] = 0.0;
    const double dt = vrrTimePitch;
    for (int i = 0; i < m; ++i) {
        const double t = i * dt;
        if (t > kWeightSeconds)
            break;
        const double p = std::trunc(t / kVRRImpulseStep);
        double h;
        if (p > kVRRImpulsePoints - 2) {
            h = DefaultFactor[kVRRImpulsePoints - 1];
        } else {
            const unsigned q = static_cast<unsigned>(p);
            h = DefaultFactor[q] +
                (DefaultFactor[q + 1] - DefaultFactor[q]) * (t - q * kVRRImpulseStep) / kVRRImpulseStep;
        }
        weights[m - 1 - i] = h;
    }
    return true;
}

bool CalcVRRFlicker::CalcVRRWeightedData(DATA* out, const DATA* in, int last, const double* weights, int m,
                                         int /*first*/) const
{
    if (!out || !out->value || !in || !in->value || !weights || m <= 0 || last < m - 1)
        return false;
    const double f = vrrFrequency;
    const double restore = in->mean * kMeanRestore;
    const double* x = in->value;
    double lo = 3.4028234663852886e38, hi = 1.1754943508222875e-38, sum = 0;
    const int k = last - m + 1;
    // Four outputs a pass share each weight and three of their four samples;
    // each output still sums its products in the order of j.
    const auto emit = [&](int i, double acc) {
        const double y = acc / f + restore;
        out->value[i] = y;
        if (y < lo)
            lo = y;
        if (y > hi)
            hi = y;
        sum += y;
    };
    int i = 0;
    for (; i + 4 <= k; i += 4) {
        double a0 = 0, a1 = 0, a2 = 0, a3 = 0;
        const double* xi = x + i;
        double x0 = xi[0], x1 = xi[1], x2 = xi[2];
        for (int j = 0; j < m; ++j) {
            const double w = weights[j];
            const double x3 = xi[j + 3];
            a0 += x0 * w;
            a1 += x1 * w;
            a2 += x2 * w;
            a3 += x3 * w;
            x0 = x1;
            x1 = x2;
            x2 = x3;
        }
        emit(i, a0);
        emit(i + 1, a1);
        emit(i + 2, a2);
        emit(i + 3, a3);
    }
    for (; i < k; ++i) {
        double acc = 0;
        const double* xi = x + i;
        for (int j = 0; j < m; ++j)
            acc += xi[j] * weights[j];
        emit(i, acc);
    }
    out->count = k;
    out->min = lo;
    out->max = hi;
    out->mean = sum / k;
    return true;
}

bool CalcVRRFlicker::CalCVRRFlickerIndex(double* index, const DATA* weighted, int /*count*/)
{
    if (!index || !weighted || !(weighted->mean > 0))
        return false;
    *index = (weighted->max - weighted->min) / weighted->mean;
    return true;
}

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
        std::vector<int> maxq(minq.size());
        size_t minHead = 0, minTail = 0, maxHead = 0, maxTail = 0;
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
                sum = sum - v[i - 1] + v[e];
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
    if (!out || !in || !in->value || !in->time || !out->value || !out->time || count < 2 || index < 1)
        return false;
    const double t0 = in->time[index - 1];
    double sum = 0;
    for (int i = 0; i < count - 1; ++i) {
        out->time[i] = in->time[i] - t0;
        out->value[i] = in->value[i];
        sum += in->value[i];
    }
    out->count = count - 1;
    out->max = out->min = 0;
    out->mean = sum / (count - 1);
    return true;
}

double CalcVRRFlicker::_max(const DATA* d, int count)
{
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
    double s = 0;
    for (int i = 0; i < count; ++i)
        s += d->value[i];
    return s / count;
}
