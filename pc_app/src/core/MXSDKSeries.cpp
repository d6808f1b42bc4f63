// The wrapper's readouts of the last flicker measurement: spectrum lists and
// values, the JEITA, waveform and VRR sample series, and their statistics.
//
// Sample buffers are filled with +inf before the SDK copies into them, so
// the first +inf ends the valid samples whatever count the SDK reports.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Formatter.h"
#include "MXSDK.h"
#include "MXSDK2Mx.h"
#include "MXSDK2Probe.h"
#include "RunFlickerStandard.h"
#include "Settings.h"

namespace MX_SDK {

namespace {

// Marks an unread sample or spectrum entry. Its negative starts the peak searches, so that the
// first finite value beats it, and also marks frequencies that getSpectrum does not ask for.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Serves both as the buffer length and as the count handed to the probe, so the two must stay
// equal.
constexpr unsigned long kWaveformSamples = 262144;
constexpr unsigned long kVrrSamples = 300000;
constexpr double kHighestSpectrumFrequency = 1000.0;  // Hz
constexpr double kStandardWeightingEnd = 65.0;        // Hz
constexpr double kUserWeightingEndLimit = 200.0;      // Hz
// The cap counts the start frequency too, so at most 12 multiples of the step follow it.
constexpr size_t kFixedFrequencyOrders = 13;
constexpr int kUserProfile = 1;

using Buffer = std::vector<double>;

// The index of the first +inf in any of the buffers.
size_t ValidCount(const std::vector<const Buffer*>& buffers)
{
    // The limit begins at the first buffer's length and can only shrink, so the result is the
    // longest prefix valid in every buffer. With first +inf at 5 in one and at 3 in another, it
    // returns 3.
    size_t n = buffers.empty() ? 0 : buffers.front()->size();
    for (const Buffer* b : buffers) {
        const size_t end = std::min(n, b->size());
        n = static_cast<size_t>(std::find(b->begin(), b->begin() + end, kInf) - b->begin());
    }
    return n;
}

bool Vesa() { return RunFlickerStandard::IsVesa(); }

// Both records take the instrument's luminance unit.
int TakeUnit(MXSDK& sdk, WaveformData& raw, WaveformData& filtered)
{
    int unit = 1;
    const int rc = sdk.getBrightnessUnit(unit);
    if (rc == 0) {
        // Set only on success, so a failed unit query leaves both records as they were.
        raw.luminanceUnit = unit;
        filtered.luminanceUnit = unit;
    }
    return rc;
}

// Empties the records' series and the time list for a new readout.
void StartSeries(WaveformData& raw, WaveformData& filtered, int circuit, std::vector<double>& time)
{
    // Callers get here only after their sample reads succeeded, so a failed read keeps the series
    // of the previous readout.
    raw.data.clear();
    filtered.data.clear();
    raw.circuit = circuit;
    filtered.circuit = circuit;
    time.clear();
}

// Appends to the list, which StartSeries has emptied. Multiplying instead of adding up keeps
// rounding errors from growing over many samples. With n = 4 and step 0.5 the times are 0, 0.5, 1
// and 1.5.
void FillTimes(std::vector<double>& time, size_t n, double step)
{
    time.reserve(n);
    for (size_t k = 0; k < n; ++k)
        time.push_back(static_cast<double>(k) * step);
}

}  // namespace

int MXSDK::getValidJEITASpectrumFrequency(std::vector<double>& frequencies, int mode, bool spectrumParameters)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    int count = 0;
    double start = 0, end = 0, step = 0;
    const int rc = m_pProbe->GetFlickerDerivedParams(&count, &start, &end, &step);
    if (rc != 0)
        return rc;
    frequencies.clear();
    if (mode != 1) {
        for (int i = 0; i < count; ++i) {
            const double f = start + i * step;
            // The tolerance keeps a last point that rounding pushes just past the end: with start
            // 0, step 0.1 and end 0.3, the point for i = 3 comes out slightly above 0.3.
            if (f <= end + 0.001)
                frequencies.push_back(f);
        }
        return 0;
    }

    // Fixed-frequency method: the list ends where the weighting ends.
    end = kStandardWeightingEnd;
    bool custom = false;
    if (IsFSFCustom(&custom) == 0 && custom) {
        double userStart = 0, userEnd = 0, userStep = 0;
        unsigned points = 0;
        // A user end of 120 gives 120, one of 250 gives 200. If the custom flag or the attributes
        // cannot be read, the end stays at 65.
        if (m_pMx->GetFlickerSensitivityFactorAttribs(kUserProfile, &userStart, &userEnd, &userStep, &points) == 0)
            end = std::min(kUserWeightingEndLimit, userEnd);
    }
    if (spectrumParameters) {
        m_pProbe->GetSpectrumParameters(&start, &end, &step);
        if (start <= end)
            frequencies.push_back(start);
        // The size limit also ends the loop when the step is zero or negative. With start 0.5, end
        // 65 and step 1 the list is 0.5, 1, 2 and so on to 12, which makes 13 entries; with step
        // 30 it is 0.5, 30, 60.
        for (int k = 1; frequencies.size() < kFixedFrequencyOrders; ++k) {
            const double f = k * step;
            if (!(f < end))
                break;
            frequencies.push_back(f);
        }
        return 0;
    }
    // Separate variables take the probe's range, so only the step is adopted and the list still
    // runs from the derived start to the weighting end.
    double spectrumStart = start, spectrumEnd = end;
    m_pProbe->GetSpectrumParameters(&spectrumStart, &spectrumEnd, &step);
    // With start 0 and step 1 the list opens at 0.5 rather than 0, a frequency getSpectrum would
    // mark as -inf. The multiples 1, 2 and so on follow, up to and including the end.
    const double first = std::max(step / 2, start);
    if (first <= end)
        frequencies.push_back(first);
    // Without a positive step the multiples never pass the end.
    if (!(step > 0))
        return 0;
    for (int i = 1;; ++i) {
        const double f = i * step;
        if (f > end)
            break;
        frequencies.push_back(f);
    }
    return 0;
}

int MXSDK::getSpectrum(JEITA_MeasureData& data, const std::vector<double>& frequencies)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    data.setDetectedFreq(0.0);
    // Every entry starts invalid: one the loop does not reach must not keep
    // a value of an earlier readout.
    std::vector<double>& spectrum = data.getSpectrum();
    spectrum.assign(frequencies.size(), kInf);
    if (frequencies.empty())
        return 599;
    // Read once before the loop, so that all values of one readout are in the same unit.
    const bool vesa = Vesa();
    double peak = -kInf;
    double peakFrequency = 0;
    // Stays 599 until one frequency has been read, so a list with nothing in (0, 1000] Hz is
    // reported as a failure.
    int result = 599;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        const double f = frequencies[i];
        if (f <= 0) {
            spectrum[i] = -kInf;
            continue;
        }
        // Leaves the loop instead of skipping, so the list must be in ascending order; the entries
        // from here on keep their +inf.
        if (f > kHighestSpectrumFrequency || i >= spectrum.size())
            break;
        double v = kInf;
        const int rc = m_pProbe->GetSpectrum(f, &v);
        // The values read so far stay in the spectrum, the rest stay +inf and the detected
        // frequency stays 0.
        if (rc != 0)
            return rc;
        // Converting before the value is stored and compared keeps the spectrum and its peak in
        // the same unit.
        if (vesa)
            ConvertJEITAToVESA(v);
        spectrum[i] = v;
        result = 0;
        // The strict comparison keeps the first of equal peaks: values 3, 7, 7 at 10, 20 and 30 Hz
        // give 20 Hz. If no value is valid, the detected frequency is 0.
        if (!Chroma::Formatter::isInvalid_JEITA(v) && v > peak) {
            peak = v;
            peakFrequency = f;
        }
    }
    if (result != 0)
        return result;
    data.setDetectedFreq(peakFrequency);
    return 0;
}

int MXSDK::getWaveformSpectrum(Waveform_MeasureData& data, std::vector<double>& frequencies)
{
    // Cleared ahead of the connection check, so that a failed call leaves no spectrum of an
    // earlier measurement.
    data.svm.spectrum1.clear();
    data.svm.spectrum2.clear();
    data.jeita.getSpectrum().clear();
    frequencies.clear();
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    int rc = m_pProbe->GetFlickerDerivedParams(&data.spectrumPoints, &data.spectrumStart, &data.spectrumEnd,
                                               &data.spectrumStep);
    if (rc != 0)
        return rc;
    // Other instruments get a fixed end in place of the derived one: 65 Hz for circuit 1, 200 Hz
    // for the rest.
    if (!IsMX9ADevice())
        data.spectrumEnd = data.circuit == 1 ? 65.0 : 200.0;
    // With start 0, step 1, 201 points and an end of 65, the list is 1 to 65: zero is skipped and
    // the first frequency past the end stops the loop.
    for (int i = 0; i < data.spectrumPoints; ++i) {
        const double f = i * data.spectrumStep + data.spectrumStart;
        if (f <= 0)
            continue;
        if (f > data.spectrumEnd)
            break;
        frequencies.push_back(f);
    }

    // Only one of the two branches below updates its results; the other's keep these start values,
    // a peak of -inf at 0 Hz or at the spectrum start.
    double detected = 0;
    double flicker = -kInf;
    double max1 = -kInf, max2 = -kInf;
    double frequency1 = data.spectrumStart, frequency2 = data.spectrumStart;
    if (!IsWaveformSVM(data.weightingFilter)) {
        const bool vesa = Vesa();
        std::vector<double>& spectrum = data.jeita.getSpectrum();
        for (const double f : frequencies) {
            double v = kInf;
            rc = m_pProbe->GetSpectrum(f, &v);
            if (rc != 0)
                return rc;
            if (vesa)
                ConvertJEITAToVESA(v);
            // One value is added per frequency, so the spectrum and the frequency list share their
            // indices. After a failed read the spectrum is the shorter one.
            spectrum.push_back(v);
            if (!Chroma::Formatter::isInvalid_JEITA(v) && v > flicker) {
                flicker = v;
                detected = f;
            }
        }
    } else {
        // One probe call yields both values. Their maxima are tracked separately, since they can
        // lie at different frequencies.
        for (const double f : frequencies) {
            double amplitude = kInf, weighted = kInf;
            rc = m_pProbe->GetSpectrum(f, &amplitude, &weighted);
            if (rc != 0)
                return rc;
            data.svm.spectrum1.push_back(amplitude);
            data.svm.spectrum2.push_back(weighted);
            if (f >= data.spectrumStart) {
                if (amplitude > max1) {
                    max1 = amplitude;
                    frequency1 = f;
                }
                if (weighted > max2) {
                    max2 = weighted;
                    frequency2 = f;
                }
            }
        }
    }
    // Reached only when every read succeeded; after an error the result fields still hold what
    // they held before the call.
    data.detectedFreq = detected;
    data.flickerValue = flicker;
    data.svmAmplitudeMax1 = max1;
    data.svmAmplitudeFreq1 = frequency1;
    data.svmAmplitudeMax2 = max2;
    data.svmAmplitudeFreq2 = frequency2;
    return 0;
}

int MXSDK::GetWaveformDerivedParams(int& count, double& start, double& end, double& step)
{
    return WithProbe([&](MXSDK2Probe& probe) { return probe.GetFlickerDerivedParams(&count, &start, &end, &step); });
}

int MXSDK::getValidWaveformSpectrumFrequency(std::vector<double>& /*frequencies*/) { return 0; }

int MXSDK::getWaveformData(WaveformData& data, int /*sampleCount*/, double* measureTime, int listMode)
{
    for (int key = 0; key <= 4; ++key)
        data.data[key].clear();
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    int unit = 1;
    int rc = getBrightnessUnit(unit);
    if (rc != 0)
        return rc;
    data.luminanceUnit = unit;

    const bool threeSeries = listMode == 1 && data.circuit == 0;
    // The two other series' buffers only when the instrument fills them.
    const size_t sideSamples = threeSeries ? kWaveformSamples : 0;
    Buffer first(sideSamples, kInf), second(sideSamples, kInf), third(kWaveformSamples, kInf);
    unsigned long count = kWaveformSamples;
    // The first two buffers become series 3 and 4, the third the luminance series. The count that
    // comes back is not used, as ValidCount finds the end.
    rc = threeSeries ? m_pProbe->GetJEITAFlickerData9AAFE(first.data(), second.data(), third.data(), &count)
                     : m_pProbe->GetJEITAFlickerData(third.data(), &count);
    if (rc != 0)
        return rc;
    // One common length for the three series, so that an index means the same sample in each.
    const size_t n = threeSeries ? ValidCount({&first, &second, &third}) : ValidCount({&third});

    data.data.clear();
    if (n > 0) {
        data.data[kLuminanceSeries].assign(third.begin(), third.begin() + n);
        if (threeSeries) {
            data.data[3].assign(first.begin(), first.begin() + n);
            data.data[4].assign(second.begin(), second.begin() + n);
        }
    }
    // A readout without samples counts as success, with a measuring time of 0 and no series
    // stored.
    if (n == 0) {
        if (measureTime != nullptr)
            *measureTime = 0;
        return 0;
    }
    // The samples are already stored here, so an error code from this call concerns the time only.
    // For other instruments measureTime is left untouched.
    if (measureTime != nullptr && IsMX9ADevice())
        return m_pProbe->GetJEITAMeasureTime(measureTime);
    return 0;
}

int MXSDK::getWVFMWaveformData(WaveformData& raw, WaveformData& filtered, std::vector<double>& time,
                               WaveformParams params)
{
    return WithProbe([&](MXSDK2Probe& probe) {
        int rc = TakeUnit(*this, raw, filtered);
        if (rc != 0)
            return rc;
        // Raw and filtered buffers per series key; only those the instrument
        // fills are allocated.
        const bool allSeries = IsMX9ADevice() && raw.circuit == 0;
        // Buffers left empty here are recognised further down as series the instrument does not
        // give.
        std::vector<Buffer> rawBuffers(5), filteredBuffers(5);
        for (int key = 0; key <= 4; ++key) {
            if (allSeries || key == kLuminanceSeries) {
                rawBuffers[key].assign(kWaveformSamples, kInf);
                filteredBuffers[key].assign(kWaveformSamples, kInf);
            }
        }
        double total = 0;
        unsigned long count = kWaveformSamples;
        std::vector<const Buffer*> read;
        if (allSeries) {
            // The arguments go in pairs, raw then filtered, in the order of the series keys 0 to
            // 4.
            rc = probe.GetWaveformData(rawBuffers[0].data(), filteredBuffers[0].data(), rawBuffers[1].data(),
                                       filteredBuffers[1].data(), rawBuffers[2].data(), filteredBuffers[2].data(),
                                       rawBuffers[3].data(), filteredBuffers[3].data(), rawBuffers[4].data(),
                                       filteredBuffers[4].data(), &count, &total);
            for (int key = 0; key <= 4; ++key) {
                read.push_back(&rawBuffers[key]);
                read.push_back(&filteredBuffers[key]);
            }
        } else {
            rc = probe.GetWaveformData(rawBuffers[kLuminanceSeries].data(), filteredBuffers[kLuminanceSeries].data(),
                                       &count, &total);
            read = {&rawBuffers[kLuminanceSeries], &filteredBuffers[kLuminanceSeries]};
        }
        if (rc != 0)
            return rc;
        const size_t n = ValidCount(read);
        StartSeries(raw, filtered, params.GetCircuit(), time);
        if (n == 0)
            return 0;
        // The negated test also catches NaN. The time is then worked out from the measurement
        // settings, in seconds.
        if (!(total > 0))
            total = GetWaveformTotalTime(params);
        // Series the instrument does not give are +inf throughout.
        for (int key = 0; key <= 4; ++key) {
            if (rawBuffers[key].empty()) {
                raw.data[key].assign(n, kInf);
                filtered.data[key].assign(n, kInf);
            } else {
                raw.data[key].assign(rawBuffers[key].begin(), rawBuffers[key].begin() + n);
                filtered.data[key].assign(filteredBuffers[key].begin(), filteredBuffers[key].begin() + n);
            }
        }
        // A total of 2 s over 4 samples gives steps of 0.5 s, so the last time is 1.5, one step
        // short of the total.
        FillTimes(time, n, total / static_cast<double>(n));
        return 0;
    });
}

int MXSDK::getVRRFlickerData(WaveformData& raw, WaveformData& filtered, std::vector<double>& time,
                             std::vector<double>& trend, VRRParams params)
{
    return WithProbe([&](MXSDK2Probe& probe) {
        int rc = TakeUnit(*this, raw, filtered);
        if (rc != 0)
            return rc;
        Buffer rawBuffer(kVrrSamples, kInf), filteredBuffer(kVrrSamples, kInf), trendBuffer(kVrrSamples, kInf);
        unsigned long count = kVrrSamples;
        double total = 0;
        rc = probe.GetWaveformData(rawBuffer.data(), filteredBuffer.data(), &count, &total);
        if (rc != 0)
            return rc;
        unsigned long trendCount = kVrrSamples;
        // The trend comes from m_pMx, not from the probe, and is read before anything is cleared,
        // so a failure here keeps the earlier series.
        rc = m_pMx->GetVRRFlickerTrend(trendBuffer.data(), &trendCount);
        if (rc != 0)
            return rc;
        const size_t n = ValidCount({&rawBuffer, &filteredBuffer});
        // Counted apart from the samples, so that a short trend does not cut the raw and filtered
        // series.
        const size_t trendValid = ValidCount({&trendBuffer});
        StartSeries(raw, filtered, params.GetCircuit(), time);
        trend.clear();
        if (n == 0)
            return 0;
        raw.data[kLuminanceSeries].assign(rawBuffer.begin(), rawBuffer.begin() + n);
        filtered.data[kLuminanceSeries].assign(filteredBuffer.begin(), filteredBuffer.begin() + n);
        // The time axis spans the measuring time from the parameters, not the total reported with
        // the samples.
        FillTimes(time, n, params.measureTime / static_cast<double>(n));
        // Trend values past the samples are not taken.
        trend.assign(trendBuffer.begin(), trendBuffer.begin() + std::min(n, trendValid));
        return 0;
    });
}

int MXSDK::getWaveformMetadata(const std::vector<double>& values, double& min, double& max, double& mean)
{
    // The iterators dereferenced below and the division by the size both need at least one value.
    // The outputs are untouched in this case.
    if (values.empty())
        return 599;
    const auto range = std::minmax_element(values.begin(), values.end());
    double sum = 0;
    for (const double v : values)
        sum += v;
    // The values 1, 2 and 6 give 1, 6 and 3. A series filled with +inf gives +inf for all three.
    min = *range.first;
    max = *range.second;
    mean = sum / static_cast<double>(values.size());
    return 0;
}

double MXSDK::GetWaveformTotalTime(const WaveformParams& params)
{
    // Any sync mode other than 0 lasts one period of the frequency resolution: 0.5 Hz gives 2 s.
    // Without a positive resolution 1 s is assumed.
    if (params.syncMode != 0)
        return params.frequencyResolution > 0 ? 1.0 / params.frequencyResolution : 1.0;
    const double interval = params.GetSamplingInterval();  // ms
    // A zero factor would make the total 0 and put every sample at time 0, so 1 s is used instead.
    if (interval == 0 || params.samplingNumber == 0 || params.repetitionFactor == 0)
        return 1.0;
    // An interval of 0.5 ms with 2000 samples and a repetition factor of 2 gives 2 s. The product
    // starts with a double, so the counts cannot overflow as integers.
    return interval * params.samplingNumber * params.repetitionFactor / 1000.0;
}

double MXSDK::GetWaveformExpectedSamplingNumber(const WaveformParams& params)
{
    // Indexed by syncSamplingIndex and not in ascending order: index 3 gives 1024, while 2 and 4
    // both give 2048.
    static const int kSyncSamplingNumbers[] = {256, 512, 2048, 1024, 2048};
    // The range check guards the table access. Only sync mode 1 uses the table, whereas
    // GetWaveformTotalTime treats every nonzero mode alike.
    if (params.syncMode == 1 && params.syncSamplingIndex >= 0 && params.syncSamplingIndex <= 4)
        return kSyncSamplingNumbers[params.syncSamplingIndex];
    return params.samplingNumber;
}

}  // namespace MX_SDK
