// The probe's VRR flicker evaluation and its results (index, trend and its
// statistics, weighted waveform), and the readers of the SVM results that
// the waveform evaluation leaves.
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "CalcFunctions.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImplInternal.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// 2 to the power -23, the float epsilon. It absorbs rounding in products of time and frequency
// before they are cut to whole indices.
constexpr double kEpsilon = 1.1920928955078125e-7;
// Limit for turning a double into a 64-bit index; a conversion beyond the range of the integer
// type is undefined in C++.
constexpr double kTwoTo64 = 18446744073709551616.0;

}  // namespace

// ---------------------------------------------------------------- evaluation

int MXSDK2ProbeImpl::CalcFlckrVRR(int circuit, bool binary)
{
    // Taken again inside GetFlckrDataVRR, so the mutex has to be one that its owning thread can
    // lock repeatedly.
    Lock lock(m_pConnectionMutex);
    const int fetched = CalcFlckrWVFM(circuit, binary, true);
    // 4 still means usable samples, so the evaluation goes on and its own result is returned
    // instead.
    if (fetched != 0 && fetched != 4)
        return fetched;
    // Has to happen between the two calls: the fetch may set the sampling frequency, and
    // GetFlckrDataVRR reads it as the rate of the samples.
    if (InstrumentConfigType() != 0)
        m_sMxStatus.flickerSamplingFrequency = circuit == 1 ? m_sMxStatus.vrrValue1 : m_sMxStatus.vrrValue0;
    return GetFlckrDataVRR(circuit, binary);
}

// Evaluates samples that are already in the second ADC or AFE record, without fetching any. The
// results go to the VRR record, and the weighted waveform is also written back into the source
// record.
int MXSDK2ProbeImpl::GetFlckrDataVRR(int circuit, bool binary)
{
    Lock lock(m_pConnectionMutex);
    if (circuit != 0 && circuit != 1)
        return 1;
    // The index runs opposite to the circuit number: circuit 1 (ADC) uses record 0, circuit 0
    // (AFE) uses record 1.
    tagMXSDK2ProbeVRRFlickerData& V = vrrData[circuit == 1 ? 0 : 1];
    // evaluatedTrendCount stays 0 until an evaluation yields trend values, so allocData may be
    // called more than once on a record and has to cope with that.
    if (V.evaluatedTrendCount == 0 && !V.allocData())
        return kMxErrInternal;
    const bool mx9 = IsMX9AType();
    FlickerArraySet source{};
    int n = 0;
    if (circuit == 1) {
        tagMXSDK2ProbeADCFlickerData& R = adcData[1];
        source = {R.wave2FL, R.wave2Cd, R.filtered2FL, R.filtered2Cd};
        n = std::min(R.sampleCount, R.capacity);
    } else {
        tagMXSDK2ProbeAFEFlickerData& R = afeData[1];
        // The binary stream of a probe outside the MX-9 family lands in the record's own arrays;
        // in the other cases the luminance is taken from the second series.
        source = binary && !mx9 ? FlickerArraySet{R.waveFL, R.waveCd, R.filteredFL, R.filteredCd} : R.series[1];
        n = std::min(R.sampleCount, R.capacity);
    }
    if (m_pCalc == nullptr || source.waveCd == nullptr)
        return 1;
    const double fs = m_sMxStatus.flickerSamplingFrequency;
    unsigned sourceCount = static_cast<unsigned>(std::max(0, n));
    unsigned trendCount = 0;
    unsigned weightedCount = 0;
    // trendCount and weightedCount are each passed in two places, so both outputs end up in the
    // same variable.
    const int rc =
        m_pCalc->CalculateVRR(fs, n, m_sMxStatus.vrrTrendInterval, source.waveCd, &sourceCount, &V.index, V.trend,
                              &trendCount, &V.trendMin, &V.trendMax, &V.trendAverage, &trendCount, V.weightedCd,
                              &weightedCount, &V.weightedMin, &V.weightedMax, &V.weightedAverage, &weightedCount);
    // Kept with the record because the range statistics later convert times and frequencies into
    // trend indices with it.
    V.samplingFrequency = fs;
    // Leaving here keeps the counts of the previous evaluation.
    if (rc != 0)
        return rc;
    V.trendCount = static_cast<int>(trendCount);
    V.weightedCount = static_cast<int>(weightedCount);
    // The filtered data of this series is replaced below, so its length has to follow.
    if (circuit == 0)
        afeData[1].seriesCount[1] = V.weightedCount;
    V.evaluatedTrendCount = V.trendCount;
    (circuit == 1 ? vrrValueAdc : vrrValueAfe) = V.index;
    // The evaluation works on cd/m2; the fL samples are derived again so that both arrays describe
    // the same waveform.
    for (int i = 0; i < n; ++i)
        source.waveFL[i] = convertLvFromCdm2ToFl(source.waveCd[i]);
    // The waveform getters serve the weighted waveform as the filtered data.
    for (int i = 0; i < V.weightedCount; ++i) {
        V.weightedFL[i] = convertLvFromCdm2ToFl(V.weightedCd[i]);
        source.filteredCd[i] = V.weightedCd[i];
        source.filteredFL[i] = V.weightedFL[i];
    }
    return 0;
}

// ---------------------------------------------------------------- VRR results

tagMXSDK2ProbeVRRFlickerData& MXSDK2ProbeImpl::VrrRecord(int sensor) { return vrrData[sensor == 1 ? 0 : 1]; }

// The index is stored as a fraction and handed out times 100, so 0.052 reads as 5.2. The trend
// getters scale the same way.
int MXSDK2ProbeImpl::Get_VRRFlickerValue(double* value)
{
    Lock lock(m_pConnectionMutex);
    if (value == nullptr)
        return kMxErrNullPointer;
    *value = (m_sMxStatus.vrrCircuit == 1 ? vrrValueAdc : vrrValueAfe) * 100.0;
    return 0;
}

int MXSDK2ProbeImpl::get_VRRFTrendDataNumber(unsigned long* count)
{
    Lock lock(m_pConnectionMutex);
    if (count == nullptr)
        return kMxErrNullPointer;
    *count = static_cast<unsigned long>(std::max(0, VrrRecord(m_sMxStatus.vrrCircuit).trendCount));
    return 0;
}

// count carries the size of the trend buffer in and is changed only when that is too small: with
// 500 values and a buffer of 100 it returns 500 and nothing is copied. get_VRRFTrendDataNumber
// gives the number of values beforehand.
int MXSDK2ProbeImpl::GetVRRFlickerTrend(double* trend, unsigned long* count)
{
    Lock lock(m_pConnectionMutex);
    if (trend == nullptr || count == nullptr)
        return kMxErrNullPointer;
    tagMXSDK2ProbeVRRFlickerData& V = VrrRecord(m_sMxStatus.vrrCircuit);
    if (V.evaluatedTrendCount == 0 && !V.allocData())
        return kMxErrInternal;
    const int n = V.trendCount;
    if (*count < static_cast<unsigned long>(std::max(0, n))) {
        *count = static_cast<unsigned long>(n);
        return kMxErrBufferTooSmall;
    }
    for (int i = 0; i < n; ++i)
        trend[i] = V.trend[i] * 100.0;
    return 0;
}

int MXSDK2ProbeImpl::VrrFamilyGate()
{
    if (IsMX9AType() || m_bMX7Probe)
        return 0;
    return kMxErrMx9Only;
}

// MX-9 passes at once; other probes need configuration type 0 and a firmware of at least the
// version below.
int MXSDK2ProbeImpl::VrrMx7Gate()
{
    if (IsMX9AType())
        return 0;
    if (InstrumentConfigType() != 0)
        return kMxErrMx9Only;
    if (!IsFWVersionGreaterOrEqualTo(m_sVersion.c_str(), "Ver.1.40.0000"))
        return kMxErrNoCapability;
    return 0;
}

// Both ends are included: first 2 and last 4 average three values. The caller guarantees first <=
// last and that both lie inside data, since data[first] is read before the loop.
int MXSDK2ProbeImpl::CalculateStatistics(double* data, unsigned long first, unsigned long last, double& max,
                                         double& min, double& average)
{
    max = min = data[first];
    double sum = 0.0;
    for (unsigned long i = first; i <= last; ++i) {
        if (data[i] > max)
            max = data[i];
        if (data[i] < min)
            min = data[i];
        sum += data[i];
    }
    average = sum / static_cast<double>(last - first + 1);
    return 0;
}

// The order decides which error is seen: the wrong family first, then null pointers, then
// configuration and firmware.
int MXSDK2ProbeImpl::VrrStatisticsGate(const double* max, const double* min, const double* average)
{
    if (const int rc = VrrFamilyGate())
        return rc;
    if (max == nullptr || min == nullptr || average == nullptr)
        return kMxErrNullPointer;
    return VrrMx7Gate();
}

int MXSDK2ProbeImpl::GetVRRFlickerTrendStatistics(double* max, double* min, double* average)
{
    Lock lock(m_pConnectionMutex);
    if (const int rc = VrrStatisticsGate(max, min, average))
        return rc;
    const tagMXSDK2ProbeVRRFlickerData& V = VrrRecord(m_sMxStatus.waveformCircuit);
    if (V.trendCount == 0)
        return kMxErrNoData;
    *max = V.trendMax * 100.0;
    *min = V.trendMin * 100.0;
    *average = V.trendAverage * 100.0;
    return 0;
}

// Works on a copy made by GetVRRFlickerTrend, so the results are already scaled by 100. The
// callers have to make sure that first <= last < trendCount.
int MXSDK2ProbeImpl::TrendStatistics(unsigned long first, unsigned long last, unsigned long trendCount, double* max,
                                     double* min, double* average)
{
    // The nothrow form turns a failed allocation into a result code instead of an exception.
    std::unique_ptr<double[]> buffer(new (std::nothrow) double[trendCount]);
    if (!buffer)
        return kMxErrInternal;
    unsigned long n = trendCount;
    const int rc = GetVRRFlickerTrend(buffer.get(), &n);
    if (rc != 0)
        return rc;
    return CalculateStatistics(buffer.get(), first, last, *max, *min, *average);
}

// Turns seconds into waveform samples and those into trend indices. With 1000 Hz, 5000 waveform
// samples and 4000 trend values the trend starts at sample 1000, so 1.5 s to 2.0 s are samples
// 1500 to 2000 and trend values 500 to 1000.
int MXSDK2ProbeImpl::GetVRRFTrendTimeRangeStatistics(double start, double end, double* max, double* min,
                                                     double* average)
{
    Lock lock(m_pConnectionMutex);
    int rc = VrrFamilyGate();
    if (rc != 0)
        return rc;
    if (max == nullptr || min == nullptr || average == nullptr)
        return kMxErrNullPointer;
    if (start < 0.0 || end < 0.0)
        return kMxErrInvalidArgument;
    if ((rc = VrrMx7Gate()) != 0)
        return rc;
    unsigned long W = 0;
    if ((rc = get_WaveformDataNumber(&W)) != 0)
        return rc;
    const unsigned long T = static_cast<unsigned long>(std::max(0, VrrRecord(m_sMxStatus.vrrCircuit).trendCount));
    const double fs = VrrRecord(m_sMxStatus.waveformCircuit).samplingFrequency;
    // Also protects W - 1 and T - 1 below, which would wrap around at 0 in unsigned arithmetic.
    if (fs == 0.0 || T == 0 || W == 0)
        return kMxErrNoData;
    if (start * fs > kTwoTo64)
        return kMxErrInvalidArgument;
    // The start is rounded up and the end down, so only samples inside the range count. The
    // epsilon makes a product such as 300.00000001 give 300 rather than 301.
    const unsigned long long i0 = static_cast<unsigned long long>(std::max(0.0, std::ceil(start * fs - kEpsilon)));
    const unsigned long long i1 =
        end * fs > kTwoTo64 ? W - 1 : static_cast<unsigned long long>(std::floor(end * fs + kEpsilon));
    const unsigned long long offset = W > T ? W - T : 0;  // weighted sample of the first trend value
    // Needs at least two samples, a start inside the waveform and an end that reaches the first
    // trend value.
    if (!(i1 > i0 && i0 <= W - 1 && i1 >= offset))
        return kMxErrInvalidArgument;
    // A start before the first trend value is moved to it: in the example above 0.5 s is sample
    // 500, below the offset of 1000, and gives 0.
    const unsigned long long first = i0 < offset ? 0 : i0 - offset;
    // An end past the waveform is cut to the last trend value.
    const unsigned long long last = i1 > W - 1 ? T - 1 : std::min<unsigned long long>(i1 - offset, T - 1);
    if (first > last)
        return kMxErrInvalidArgument;
    return TrendStatistics(first, last, T, max, min, average);
}

int MXSDK2ProbeImpl::GetVRRFTrendSpecifiedFrequencyStatistics(double frequency, double* max, double* min,
                                                              double* average)
{
    // Written as a negated comparison so that NaN is refused too.
    if (frequency > 30.0 || !(frequency > 0.0))
        return kMxErrInvalidArgument;
    Lock lock(m_pConnectionMutex);
    int rc = VrrStatisticsGate(max, min, average);
    if (rc != 0)
        return rc;
    unsigned long W = 0;
    if ((rc = get_WaveformDataNumber(&W)) != 0)
        return rc;
    const unsigned long T = static_cast<unsigned long>(std::max(0, VrrRecord(m_sMxStatus.vrrCircuit).trendCount));
    const double fs = VrrRecord(m_sMxStatus.waveformCircuit).samplingFrequency;
    if (fs == 0.0 || T == 0)
        return kMxErrNoData;
    // Number of whole periods that fit in the trend: 2500 values at 1000 Hz and a frequency of 1
    // Hz give 2.499, so 2 periods and the trend values 0 to 2000. A partial period would shift the
    // average.
    const double periods = std::floor(static_cast<double>(T - 1) * frequency / fs + kEpsilon);
    if (periods < 1.0)
        return kMxErrInvalidArgument;
    // The whole periods, never past the last trend value.
    const double lastIndex = std::floor(fs * periods / frequency + kEpsilon);
    const unsigned long last = static_cast<unsigned long>(std::min(lastIndex, static_cast<double>(T - 1)));
    return TrendStatistics(0, last, T, max, min, average);
}

int MXSDK2ProbeImpl::GetVRRFlickerWeightedDataStatistics(double* max, double* min, double* average)
{
    Lock lock(m_pConnectionMutex);
    if (const int rc = VrrStatisticsGate(max, min, average))
        return rc;
    const tagMXSDK2ProbeVRRFlickerData& V = VrrRecord(m_sMxStatus.waveformCircuit);
    const int n = V.weightedCount;
    // Recalculated from the array in the current unit, because the extremes in the record come
    // from the cd/m2 evaluation.
    const double* data = m_bLvInFL ? V.weightedFL : V.weightedCd;
    if (n <= 0 || data == nullptr)
        return kMxErrNoData;
    double hi = DBL_MIN, lo = DBL_MAX, sum = 0.0;
    for (int i = 0; i < n; ++i) {
        if (data[i] > hi)
            hi = data[i];
        if (data[i] < lo)
            lo = data[i];
        sum += data[i];
    }
    *max = hi;
    *min = lo;
    *average = sum / n;
    return 0;
}

// ---------------------------------------------------------------- SVM results

int MXSDK2ProbeImpl::GetSVMValue(double* svm)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported() || !m_sMxStatus.svmMode)
        return kMxErrNotNow;
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (svm == nullptr)
        return kMxErrNullPointer;
    // The SVM records are also ordered opposite to the circuit number; for a circuit other than 0
    // or 1 the caller's value stays untouched.
    const int c = m_sMxStatus.waveformCircuit;
    if (c == 1)
        *svm = svmData[0].svm;
    else if (c == 0)
        *svm = svmData[1].svm;
    return 0;
}

int MXSDK2ProbeImpl::GetSpectrum(double frequency, double* amplitude, double* contribution)
{
    Lock lock(m_pConnectionMutex);
    if (amplitude == nullptr || contribution == nullptr)
        return kMxErrNullPointer;
    if (!IsWaveformSupported() || !m_sMxStatus.svmMode)
        return kMxErrNotNow;
    const bool adc = m_sMxStatus.waveformCircuit == 1;
    tagMXSDK2ProbeSVMData& S = svmData[adc ? 0 : 1];
    const SpectrumAxis& axis = adc ? waveformAdcAxis : waveformAfeAxis;
    if (S.lineCount == 0 && !S.allocData())
        return kMxErrInternal;
    // Both limits are compared in whole thousandths, so 0.9996 against a start of 1.0 rounds to
    // 1000 on both sides and is accepted.
    if (std::llround(frequency * 1000.0) < std::llround(axis.start * 1000.0))
        return kMxErrValueTooLow;
    if (std::llround(frequency * 1000.0) > std::llround(axis.end * 1000.0))
        return kMxErrValueTooHigh;
    long long i = -1;
    if (axis.step > 0.0 && !(axis.start <= -1.0 || frequency - axis.start <= -1e-10))
        i = std::llround((frequency - axis.start) / axis.step);
    // A frequency without a line in the table is answered with infinity and result 0, so callers
    // have to look at the values as well as the code.
    if (i < 0 || i >= kFlickerCapacitySVM) {
        *amplitude = *contribution = kInf;
        return 0;
    }
    *amplitude = S.amplitude[i];
    *contribution = S.contribution[i];
    return 0;
}

// Common entry check of the SVM mode functions; once it returns 0, m_pCalc is not null and they
// use it without another test.
int MXSDK2ProbeImpl::SvmModeGate()
{
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (m_pCalc == nullptr)
        return kMxErrInternal;
    return 0;
}

int MXSDK2ProbeImpl::SetSVMFindPeakMode(bool on)
{
    const int rc = SvmModeGate();
    return rc != 0 ? rc : m_pCalc->SetSVMFindPeakMode(on);
}

int MXSDK2ProbeImpl::GetSVMFindPeakMode(bool* on)
{
    int rc = SvmModeGate();
    if (rc != 0)
        return rc;
    // Tested after the gate, so an unsupported probe is reported even when the pointer is null as
    // well.
    if (on == nullptr)
        return kMxErrNullPointer;
    return m_pCalc->GetSVMFindPeakMode(on);
}

// Follows the same order of checks as GetSVMFindPeakMode, with the mode again read from m_pCalc
// rather than from the probe's status.
int MXSDK2ProbeImpl::GetUserTmMode(bool* on)
{
    int rc = SvmModeGate();
    if (rc != 0)
        return rc;
    if (on == nullptr)
        return kMxErrNullPointer;
    return m_pCalc->GetUserTmMode(on);
}
