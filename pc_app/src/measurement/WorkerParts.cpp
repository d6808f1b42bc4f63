/*
 * Carries the steps a measuring worker runs around its SDK call: building the record from the
 * run's parameters, reading spectra and sample series back afterwards, reducing series to minimum,
 * maximum and mean, and reporting the end. A record is built first, then measured, then completed
 * by the matching follow-up, whose non-zero result makes the worker post an error instead of
 * appending the record. Bulk series are read inside the session stores' Update calls, while single
 * last-result values go to atomics in the session. The session's claim must be given up before the
 * last event is queued, and the running count drops only when the guard is destroyed.
 */
#include "measurement/WorkerParts.h"

#include <algorithm>
#include <cmath>

#include "core/MXSDK.h"
#include "measurement/MeasurementSession.h"

namespace Chroma::WorkerParts {

namespace {

// Shared by the VRR trend store and the VRR list, so that both drop their oldest entry at the same
// result and their indexes stay matched.
constexpr size_t kVRRStoreLimit = 100;
constexpr int kInvalidResultCode = 22;

// Gives a pointer into the map itself, not a copy, so it must not be used after data.data is
// cleared or the entry erased. A missing key gives null and, unlike operator[], adds no empty
// series.
const std::vector<double>* Series(const MX_SDK::WaveformData& data, int key)
{
    const auto found = data.data.find(key);
    return found == data.data.end() ? nullptr : &found->second;
}

// The last time of a readout's time axis; none, or an infinite one, makes
// the result invalid with time 0. True when the result is valid.
bool TakeLastTime(const std::vector<double>& time, std::atomic<double>& lastTime, std::atomic<bool>& valid)
{
    // The empty test must come first, as back() on an empty vector is undefined. A time axis of 0,
    // 0.5, 1.0 stores 1.0 and gives true; an empty one stores 0 and gives false.
    const bool finite = !time.empty() && !std::isinf(time.back());
    lastTime = finite ? time.back() : 0.0;
    valid = finite;
    return finite;
}

}  // namespace

void Post(wxEvtHandler* target, int id, long serial, int code)
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, id);
    event->SetExtraLong(serial);
    event->SetInt(code);
    // The queue takes ownership of the event, so it is allocated with new, not deleted here, and
    // not touched after this call.
    wxQueueEvent(target, event);
}

// The workers declare this guard before their other locals, so it is destroyed after them and the
// session still counts the worker while they clean up.
LiveWorker::~LiveWorker()
{
    Release();
    --session._runningThreadCount;
}

void LiveWorker::Release()
{
    // Once: a late second release would take the claim of the next worker.
    if (!released)
        session._workerActive = false;
    released = true;
}

void LiveWorker::PostLast(wxEvtHandler* target, int id, long serial, int code)
{
    // The target may handle the event before this thread gets any further, so the claim has to be
    // gone by then. The destructor's later Release then changes nothing, because released is
    // already set.
    Release();
    Post(target, id, serial, code);
}

// Needs a LiveWorker declared earlier in the same scope, since it holds a reference to it. After
// PostLast the Release here does nothing; it matters on a way out that posted no event.
FinishedFlag::~FinishedFlag()
{
    live.Release();
    live.session._isMeasureThreadFinished = true;
}

// The getters' results are not looked at: when one writes nothing, the record receives the 0 its
// local started with.
void CopySettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record)
{
    int syncMode = 0;
    double syncValue = 0;
    sdk.getSyncMode(syncMode, syncValue);
    record.setSyncMode(syncMode);
    record.setSyncModeVal(syncValue);
    int averagingTimes = 0;
    sdk.getAveragingTimes(averagingTimes);
    record.setAveragingTimes(averagingTimes);
}

void CopyColorSettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record)
{
    CopySettings(sdk, record);
    int averagingMode = 0;
    sdk.getAveragingMode(averagingMode);
    record.setAveragingMode(averagingMode);
    int integrationMode = 0;
    sdk.getIntegrationMode(integrationMode);
    record.setIntegrationTime(integrationMode);
}

MX_SDK::VRR_MeasureData NewVRRRecord(const MeasurementRun& run)
{
    MX_SDK::VRR_MeasureData record;
    record.waveform.circuit = run.vrrCircuit;
    record.waveform.setSyncMode(0);
    record.waveform.weightingFilter = run.vrrFilter;
    record.waveform.flickerStandard = run.flickerStandard;
    record.measureTime = run.vrrMeasureTime;
    return record;
}

MX_SDK::JEITA_MeasureData NewJeitaRecord(const std::vector<double>& freqs, double targetFrequency, int mode,
                                         int circuit)
{
    MX_SDK::JEITA_MeasureData record(static_cast<int>(freqs.size()));
    record.setFreqFromSync(targetFrequency);
    record.setListMode(mode);
    record.setCircuit(circuit);
    // The fixed-frequency mode's order list holds at most 13 frequencies.
    std::vector<double>& orders = record.getFixedSpectrumFreq();
    // The copy goes through a reference into the record, and the size test keeps it inside that
    // list. Three frequencies fill entries 0 to 2 and leave the rest as built; a list longer than
    // the order list is not cut short but skipped whole.
    if (mode == 1 && !freqs.empty() && freqs.size() <= orders.size())
        std::copy(freqs.begin(), freqs.end(), orders.begin());
    return record;
}

MX_SDK::Waveform_MeasureData NewWaveformRecord(const MeasurementRun& run)
{
    MX_SDK::Waveform_MeasureData record;
    record.jeita = MX_SDK::JEITA_MeasureData(static_cast<int>(run.frequencies.size()));
    record.circuit = run.waveformCircuit;
    record.setSyncMode(run.waveformSyncMode);
    record.weightingFilter = run.waveformFilter;
    record.lowPassCutoff = run.waveformLowPass;
    record.flickerStandard = run.flickerStandard;
    return record;
}

int ReadJeitaFollowUp(MX_SDK::MXSDK& sdk, MeasurementSession& session, MX_SDK::JEITA_MeasureData& record,
                      std::vector<double>& freqs, int sampleCount, int mode, int circuit)
{
    int syncMode = 0;
    double syncValue = 0;
    sdk.getSyncMode(syncMode, syncValue);
    record.setSyncMode(syncMode);
    // The worker's own list: the tab draws with its copy meanwhile.
    if (mode == 1)
        sdk.getValidJEITASpectrumFrequency(freqs, 1, true);
    // Tested after the mode 1 rebuild, which may have changed the list. An empty list is no error:
    // the spectrum is skipped and the record gets an empty frequency list. The caller later stores
    // this same freqs beside the record.
    if (!freqs.empty()) {
        const int rc = sdk.getSpectrum(record, freqs);
        if (rc != 0)
            return rc;
    }
    record.setSpectrumFreq(freqs);
    // The samples are read straight into the session's store, and the means are taken in the same
    // Update, so they belong to the series just read. The lambda's result becomes the function's.
    return session.jeitaSamples.Update([&](JeitaSamples& stored) {
        MX_SDK::WaveformData& samples = stored.series;
        samples.circuit = circuit;
        const int rc = sdk.getWaveformData(samples, sampleCount, &stored.measureTime, mode);
        if (rc == 0 && record.getListMode() == 1) {
            // False for a missing series or failed statistics. The setters below run only on true,
            // so the record keeps its former value for such a key.
            auto mean = [&samples](int key, double& value) {
                const std::vector<double>* series = Series(samples, key);
                double min = 0, max = 0;
                return series != nullptr && MX_SDK::MXSDK::getWaveformMetadata(*series, min, max, value) == 0;
            };
            double value = 0;
            // The key's destination depends on the circuit: key 1 goes to Y for circuit 1 but to
            // Lv for the others, whose Y comes from key 4.
            if (record.getCircuit() == 1) {
                if (mean(1, value))
                    record.setY(value);
            } else {
                if (mean(3, value))
                    record.setX(value);
                if (mean(4, value))
                    record.setY(value);
                if (mean(1, value))
                    record.setLv(value);
            }
        }
        return rc;
    });
}

int ReadWaveformFollowUp(MX_SDK::MXSDK& sdk, MeasurementSession& session, MeasurementRun& run,
                         MX_SDK::Waveform_MeasureData& record, WaveformSamples& series)
{
    const int filter = run.waveformFilter;
    int rc = sdk.getWaveformSpectrum(record, series.spectrumFrequencies);
    if (rc != 0)
        return rc;
    if (MX_SDK::MXSDK::IsWaveformSVM(filter)) {
        // Starts as the invalid marker, so a successful call that writes nothing does not leave a
        // plausible number in the record.
        double svm = MX_SDK::kInvalidValue;
        rc = sdk.getSVMvalue(svm);
        if (rc != 0)
            return rc;
        record.svm.SVMvalue = svm;
    }
    // The spectrum step of this result, for the series' read-out.
    run.waveformParams.frequencyResolution = record.spectrumStep;
    MX_SDK::WaveformData& raw = series.raw;
    MX_SDK::WaveformData& weighted = series.weighted;
    raw.circuit = run.waveformCircuit;
    weighted.circuit = run.waveformCircuit;
    rc = sdk.getWVFMWaveformData(raw, weighted, series.time, run.waveformParams);
    // Must be tested before rc: with this code the function returns 0 even when the read-out
    // reported a failure, so the worker appends the record and posts no error.
    if (record.getErrCode() == kInvalidResultCode) {
        // Measured, but nothing to show: stored as invalid.
        record.svmError = true;
        session._waveform_last_measure_time = 0;
        session._waveform_last_result_valid = false;
        // The series store outlives a single result, so the samples are emptied here to keep them
        // from being taken for a usable measurement.
        raw.data.clear();
        weighted.data.clear();
        return 0;
    }
    if (rc != 0)
        return rc;
    if (filter == 0)
        weighted.data.clear();
    // Statistics follow the filter: filter 0 uses the raw series, any other the weighted one.
    const MX_SDK::WaveformData& source = filter != 0 ? weighted : raw;
    // The key is also the index into the record's statistics arrays, so 0 to 4 must be valid in
    // both. A key without a series leaves its three entries as they were.
    for (int key = 0; key < 5; ++key) {
        const std::vector<double>* samples = Series(source, key);
        double min = 0, max = 0, mean = 0;
        if (samples != nullptr && MX_SDK::MXSDK::getWaveformMetadata(*samples, min, max, mean) == 0) {
            record.minimum[static_cast<size_t>(key)] = min;
            record.maximum[static_cast<size_t>(key)] = max;
            record.average[static_cast<size_t>(key)] = mean;
        }
    }
    // Valid only with a time axis whose last value is finite.
    record.svmError =
        !TakeLastTime(series.time, session._waveform_last_measure_time, session._waveform_last_result_valid);
    return 0;
}

int MeasureWaveformAndReadOut(MX_SDK::MXSDK& sdk, MeasurementSession& session, MeasurementRun& run,
                              MX_SDK::Waveform_MeasureData& record)
{
    // Measured before the list's Update is entered, so the lock is held for the read-out only, and
    // a failed measurement leaves the stored series untouched. The record itself is appended later
    // by the caller.
    const int rc = sdk.MeasureWaveform(record);
    if (rc != 0)
        return rc;
    return session.WAVEFORMList.Update([&](std::vector<MX_SDK::Waveform_MeasureData>&, WaveformSamples& series) {
        return ReadWaveformFollowUp(sdk, session, run, record, series);
    });
}

void StoreVRRResult(MX_SDK::MXSDK& sdk, MeasurementSession& session, const MeasurementRun& run,
                    MX_SDK::VRR_MeasureData& record, int code, const std::function<void()>& report)
{
    // Code 7 leaves the flag alone, 8 and above clear it. An invalid record skips the read-out and
    // statistics but is still stored.
    if (code >= 8)
        record.valid = false;
    session.VRRList.Update([&](std::vector<MX_SDK::VRR_MeasureData>& list, VrrStores& stores) {
        std::vector<MX_SDK::VRRData>& trends = stores.trends;
        trends.emplace_back();
        // With 5 entries before, the new one is the sixth and latest is 5. With 100 before, there
        // are 101, the oldest goes and latest becomes 99.
        int latest = static_cast<int>(trends.size()) - 1;
        if (trends.size() > kVRRStoreLimit) {
            trends.erase(trends.begin());
            // The graph history holds bitmaps: the GUI thread drops its oldest
            // entry.
            ++stores.graphHistoryDrops;
            latest = static_cast<int>(kVRRStoreLimit) - 1;
        }
        session._latestVRRSelection = latest;
        session._currentVRRSelection = latest;
        // Taken only after the possible erase, which shifts the elements and would leave an
        // earlier reference on the wrong entry or past the end.
        MX_SDK::VRRData& entry = trends[static_cast<size_t>(latest)];
        entry.Clear();
        entry.raw.conversionFlag = 1;
        entry.filtered.conversionFlag = 1;
        if (record.valid) {
            // Not looked at: the record is stored either way, so that the trend
            // store and the list keep one index per result.
            sdk.getVRRFlickerData(entry.raw, entry.filtered, entry.time, entry.trend, run.vrrParams);
        }
        // No trend time (an invalid record reads none): not a valid last result.
        // The embedded result's own flag follows only a time that was read.
        const bool valid = TakeLastTime(entry.time, session.VRR_last_measure_time, session.VRR_last_result_valid);
        // An empty time axis gives false here although the result is not valid; an axis ending in
        // infinity gives true, and one with a usable last time gives false.
        record.waveform.svmError = !valid && !entry.time.empty();
        record.samplingFreq = run.vrrSamplingFrequency;
        record.measureTime = run.vrrMeasureTime;
        record.trendInterval = run.vrrTrendInterval;
        if (record.valid) {
            double min = 0, max = 0, mean = 0;
            const std::vector<double>* series = Series(entry.filtered, 1);
            if (series != nullptr && MX_SDK::MXSDK::getWaveformMetadata(*series, min, max, mean) == 0) {
                record.waveform.minimum[1] = min;
                record.waveform.maximum[1] = max;
                record.waveform.average[1] = mean;
            }
            if (MX_SDK::MXSDK::getWaveformMetadata(entry.trend, min, max, mean) == 0) {
                record.vrrMin = min;
                record.vrrMax = max;
                record.vrrAve = mean;
            }
        }
        // Runs inside the Update, when the trend entry is complete but the record is not yet in
        // the list. The single worker passes nullptr, which makes an empty function and skips the
        // call.
        if (report)
            report();
        // Trimmed before the append, hence >= here where the trend store, trimmed after its
        // append, uses >. Both end at 100: here 100 becomes 99, then 100 again.
        if (list.size() >= kVRRStoreLimit)
            list.erase(list.begin());
        list.push_back(record);
    });
}

}  // namespace Chroma::WorkerParts
