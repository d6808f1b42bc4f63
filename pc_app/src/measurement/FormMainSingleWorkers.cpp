// The five single-measurement workers. Each runs on a detached thread of
// its own, calls the SDK wrapper, appends its result to the tab's static
// list under the list's mutex and posts exactly one event to its target.
// A worker touches no control: the target is any event handler (the main
// window, or a plain handler in tests), reached only through the toolkit's
// thread-safe queue.
#include <wx/event.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/WorkerParts.h"

namespace Chroma {

using namespace WorkerParts;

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
    MX_SDK::JEITA_MeasureData record = NewJeitaRecord(freqs, targetFrequency, mode, circuit);
    long ms = 0;
    int rc = sdk->FlickerJEITA(record, ms);
    if (rc == 0)
        rc = ReadJeitaFollowUp(*sdk, record, freqs, sampleCount, mode, circuit);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    {
        wxMutexLocker lock(_mutexJEITAList);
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
    MX_SDK::Waveform_MeasureData record = NewWaveformRecord(filter);
    const int rc = MeasureWaveformAndReadOut(*sdk, record, filter);
    if (rc != 0) {
        Post(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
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
    StoreVRRResult(*sdk, record, code, nullptr);
    Post(target, ID_MSG_SINGLE_STOP, serial, 0);
}

}  // namespace Chroma
