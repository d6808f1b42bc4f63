// The five single-measurement workers. Each runs on a detached thread of
// its own, calls the SDK wrapper, appends its result to the tab's static
// list under the list's mutex and posts exactly one event to its target.
// A worker touches no control: the target is any event handler (the main
// window, or a plain handler in tests), reached only through the toolkit's
// thread-safe queue.
#include <cmath>

#include <wx/event.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/WorkerSupport.h"

namespace Chroma {

namespace {

constexpr size_t kVRRStoreLimit = 100;

void Post(wxEvtHandler* target, int id, long serial, int code) { PostWorkerEvent(target, id, serial, code); }

// The last act of every worker: it no longer borrows the wrapper or the
// target, so the window may go.
struct LiveWorker {
    ~LiveWorker() { --FormMain::_runningThreadCount; }
};

// The FMA worker's finished flag, set on every way out.
struct FinishedFlag {
    ~FinishedFlag() { FormMain::_isMeasureThreadFinished = true; }
};

// The last time of a readout's time axis; an infinite one makes the result
// invalid.
void TakeLastTime(const std::vector<double>& time, std::atomic<double>& lastTime, std::atomic<bool>& valid)
{
    if (time.empty())
        return;
    const double last = time.back();
    if (std::isinf(last)) {
        lastTime = 0;
        valid = false;
    } else {
        lastTime = last;
        valid = true;
    }
}

const std::vector<double>* Series(const MX_SDK::WaveformData& data, int key)
{
    const auto found = data.data.find(key);
    return found == data.data.end() ? nullptr : &found->second;
}

}  // namespace

void FormMain::SingleMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial)
{
    LiveWorker live;
    MX_SDK::ColorMeasureData record;
    CopyColorSettings(*sdk, record);
    long ms = 0;
    const int rc = sdk->Measure(record, ms);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    {
        wxMutexLocker lock(_mutexColorList);
        _MeasList.push_back(record);
    }
    Post(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void FormMain::SingleMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial,
                                         std::vector<double> freqs, int sampleCount, double targetFrequency)
{
    LiveWorker live;
    const int mode = _JEITAModeSelected;
    const int circuit = _circuit;
    MX_SDK::JEITA_MeasureData record(static_cast<int>(freqs.size()));
    record.setFreqFromSync(targetFrequency);
    record.setListMode(mode);
    record.setCircuit(circuit);
    if (mode == 1)
        record.setSpectrumFreq(freqs);
    long ms = 0;
    int rc = sdk->FlickerJEITA(record, ms);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    int syncMode = 0;
    double syncValue = 0;
    sdk->getSyncMode(syncMode, syncValue);
    record.setSyncMode(syncMode);
    // The worker's own list: the tab draws with its copy meanwhile.
    if (mode == 1)
        sdk->getValidJEITASpectrumFrequency(freqs, 1, true);
    if (!freqs.empty()) {
        rc = sdk->getSpectrum(record, freqs);
        if (rc != 0) {
            Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
            return;
        }
    }
    {
        wxMutexLocker lock(_mutexWaveform);
        _waveformData.circuit = circuit;
        rc = sdk->getWaveformData(_waveformData, sampleCount, &_JEITAmeasureTime, mode);
        if (rc == 0 && mode == 1) {
            auto mean = [](const MX_SDK::WaveformData& data, int key, double& value) {
                const std::vector<double>* series = Series(data, key);
                double min = 0, max = 0;
                return series != nullptr && MX_SDK::MXSDK::getWaveformMetadata(*series, min, max, value) == 0;
            };
            double value = 0;
            if (circuit == 1) {
                if (mean(_waveformData, 1, value))
                    record.setY(value);
            } else {
                if (mean(_waveformData, 3, value))
                    record.setX(value);
                if (mean(_waveformData, 4, value))
                    record.setY(value);
                if (mean(_waveformData, 1, value))
                    record.setLv(value);
            }
        }
    }
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    {
        wxMutexLocker lock(_mutexJEITAList);
        record.setSpectrumFreq(freqs);
        _JEITAList.push_back(record);
        _JEITAListFrequencies = freqs;
    }
    Post(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void FormMain::SingleMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial)
{
    LiveWorker live;
    // The starter cleared it; it is set again however the worker ends.
    FinishedFlag finished;
    MX_SDK::FMA_MeasureData record;
    CopySettings(*sdk, record);
    record.setFMAMode(_circuit);
    long ms = 0;
    const int rc = sdk->FlickerFMA(record, ms);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    {
        wxMutexLocker lock(_mutexFMAList);
        _FMAList.push_back(record);
    }
    Post(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void FormMain::SingleMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial,
                                            std::vector<double> /*freqs*/, int /*sampleCount*/)
{
    LiveWorker live;
    const int filter = _WaveformFilterSelected;
    MX_SDK::Waveform_MeasureData record;
    record.circuit = _waveform_last_circuit;
    record.setSyncMode(_WaveformSyncMode);
    record.weightingFilter = filter;
    record.lowPassCutoff = _WaveformLowPassFilter;
    record.flickerStandard = Settings::FlickerStandards;
    int rc = sdk->MeasureWaveform(record);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    {
        wxMutexLocker lock(_mutexWAVEFORMList);
        rc = sdk->getWaveformSpectrum(record, _WAVEFORMSpectrumFreq);
        if (rc != 0) {
            Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
            return;
        }
        if (MX_SDK::MXSDK::IsWaveformSVM(filter)) {
            double svm = MX_SDK::kInvalidValue;
            rc = sdk->getSVMvalue(svm);
            if (rc != 0) {
                Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
                return;
            }
            record.svm.SVMvalue = svm;
        }
        _WAVEFORMCount.circuit = _waveform_last_circuit;
        _WAVEFORMFilterCount.circuit = _waveform_last_circuit;
        rc = sdk->getWVFMWaveformData(_WAVEFORMCount, _WAVEFORMFilterCount, _WAVEFORMTimeData, _currentWaveformParams);
        if (record.getErrCode() == 22) {
            // Measured, but nothing to show: stored as invalid.
            _waveform_last_measure_time = 0;
            _waveform_last_result_valid = false;
            _WAVEFORMCount.data.clear();
            _WAVEFORMFilterCount.data.clear();
        } else {
            if (rc != 0) {
                Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
                return;
            }
            if (filter == 0)
                _WAVEFORMFilterCount.data.clear();
            TakeLastTime(_WAVEFORMTimeData, _waveform_last_measure_time, _waveform_last_result_valid);
            const MX_SDK::WaveformData& source = filter != 0 ? _WAVEFORMFilterCount : _WAVEFORMCount;
            for (int key = 0; key < 5; ++key) {
                const std::vector<double>* series = Series(source, key);
                double min = 0, max = 0, mean = 0;
                if (series != nullptr && MX_SDK::MXSDK::getWaveformMetadata(*series, min, max, mean) == 0) {
                    record.minimum[static_cast<size_t>(key)] = min;
                    record.maximum[static_cast<size_t>(key)] = max;
                    record.average[static_cast<size_t>(key)] = mean;
                }
            }
        }
        // The spectrum step of this result, for the displays.
        _currentWaveformParams.frequencyResolution = record.spectrumStep;
    }
    {
        wxMutexLocker lock(_mutexWAVEFORMList);
        _WAVEFORMList.push_back(record);
    }
    Post(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void FormMain::SingleMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial, int /*sampleCount*/)
{
    LiveWorker live;
    MX_SDK::VRR_MeasureData record;
    record.waveform.circuit = _vrr_last_circuit;
    record.waveform.weightingFilter = _VRRFilterSelected;
    record.waveform.flickerStandard = Settings::FlickerStandards;
    record.measureTime = _VRRMeasureTime;
    int code = 0;
    const int rc = sdk->MeasureVRR(record, code);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    if (code >= 8)
        record.valid = false;
    {
        wxMutexLocker lock(_mutexVRRList);
        _VRRCount.emplace_back();
        int latest = static_cast<int>(_VRRCount.size()) - 1;
        if (_VRRCount.size() > kVRRStoreLimit) {
            _VRRCount.erase(_VRRCount.begin());
            // The graph history holds bitmaps: the GUI thread drops its
            // oldest entry.
            ++_VRRGraphHistoryDrops;
            latest = static_cast<int>(kVRRStoreLimit) - 1;
        }
        _latestVRRSelection = latest;
        _currentVRRSelection = latest;
        MX_SDK::VRRData& entry = _VRRCount[static_cast<size_t>(latest)];
        entry.Clear();
        entry.raw.conversionFlag = 1;
        entry.filtered.conversionFlag = 1;
        if (record.valid) {
            // Not looked at: the record is stored either way, so that the
            // trend store and the list keep one index per result.
            sdk->getVRRFlickerData(entry.raw, entry.filtered, entry.time, entry.trend, _currentVRRParams);
        } else {
            _VRR_last_measure_time = 0;
            _VRR_last_result_valid = false;
        }
        TakeLastTime(entry.time, _VRR_last_measure_time, _VRR_last_result_valid);
        record.samplingFreq = _VRRSamplingFrequency;
        record.measureTime = _VRRMeasureTime;
        record.trendInterval = _VRRTrendInterval;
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
        _currentWaveformParams.frequencyResolution = record.waveform.spectrumStep;
        if (_VRRList.size() >= kVRRStoreLimit)
            _VRRList.erase(_VRRList.begin());
        _VRRList.push_back(record);
    }
    Post(target, ID_MSG_SINGLE_STOP, serial, 0);
}

}  // namespace Chroma
