// The five single-measurement workers. Each runs on a detached thread of
// its own, calls the SDK wrapper, appends its result to the tab's list
// in the session and posts exactly one event to its target.
// A worker touches no control: the target is any event handler (the main
// window, or a plain handler in tests), reached only through the toolkit's
// thread-safe queue.
#include <wx/event.h>

#include "core/MXSDK.h"
#include "core/RunFlickerStandard.h"
#include "measurement/MeasurementSession.h"
#include "measurement/WorkerParts.h"

namespace Chroma {

using namespace WorkerParts;
using MX_SDK::RunFlickerStandard;

void MeasurementSession::SingleMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    const long serial = run.serial;
    MX_SDK::ColorMeasureData record;
    CopyColorSettings(*sdk, record);
    long ms = 0;
    const int rc = sdk->Measure(record, ms);
    if (rc != 0) {
        live.PostLast(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    MeasList.Append(record);
    live.PostLast(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void MeasurementSession::SingleMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    RunFlickerStandard standard(run.flickerStandard);
    const long serial = run.serial;
    std::vector<double>& freqs = run.frequencies;
    MX_SDK::JEITA_MeasureData record = NewJeitaRecord(freqs, run.targetFrequency, run.jeitaMode, run.circuit);
    long ms = 0;
    int rc = sdk->FlickerJEITA(record, ms);
    if (rc == 0)
        rc = ReadJeitaFollowUp(*sdk, *this, record, freqs, run.sampleCount, run.jeitaMode, run.circuit);
    if (rc != 0) {
        live.PostLast(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    JEITAList.Update([&](std::vector<MX_SDK::JEITA_MeasureData>& list, std::vector<double>& frequencies) {
        list.push_back(record);
        frequencies = freqs;
    });
    live.PostLast(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void MeasurementSession::SingleMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    // The starter cleared it; it is set again however the worker ends.
    FinishedFlag finished(live);
    const long serial = run.serial;
    MX_SDK::FMA_MeasureData record;
    CopySettings(*sdk, record);
    record.setFMAMode(run.circuit);
    long ms = 0;
    const int rc = sdk->FlickerFMA(record, ms);
    if (rc != 0) {
        live.PostLast(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    FMAList.Append(record);
    live.PostLast(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void MeasurementSession::SingleMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    RunFlickerStandard standard(run.flickerStandard);
    const long serial = run.serial;
    MX_SDK::Waveform_MeasureData record = NewWaveformRecord(run);
    const int rc = MeasureWaveformAndReadOut(*sdk, *this, run, record);
    if (rc != 0) {
        live.PostLast(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    WAVEFORMList.Append(record);
    live.PostLast(target, ID_MSG_SINGLE_STOP, serial, 0);
}

void MeasurementSession::SingleMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    RunFlickerStandard standard(run.flickerStandard);
    const long serial = run.serial;
    MX_SDK::VRR_MeasureData record = NewVRRRecord(run);
    int code = 0;
    const int rc = sdk->MeasureVRR(record, code);
    if (rc != 0) {
        live.PostLast(target, ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    StoreVRRResult(*sdk, *this, run, record, code, nullptr);
    live.PostLast(target, ID_MSG_SINGLE_STOP, serial, 0);
}

}  // namespace Chroma
