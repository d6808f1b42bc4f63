// What the single and continuous measuring workers share: posting an event
// with the run's serial, the guards a worker leaves on every way out, and
// the read-outs that follow a flicker, waveform or VRR measurement. All of
// it runs on a worker's thread and touches no control.
#pragma once

#include <functional>
#include <vector>

#include <wx/event.h>

#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"
#include "core/WaveformData.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {
class MeasurementSession;
struct MeasurementRun;
struct WaveformSamples;
}  // namespace Chroma

namespace Chroma::WorkerParts {

void Post(wxEvtHandler* target, int id, long serial, int code);

// The last act of every worker: it no longer borrows the wrapper or the
// target, so the window may go.
struct LiveWorker {
    explicit LiveWorker(MeasurementSession& session) : session(session) {}
    ~LiveWorker();
    // The worker calls the instrument no more: the session's claim
    // (_workerActive) goes, once, so that the next worker may start.
    void Release();
    // Release, then the worker's last event: the GUI thread may start the
    // next run as soon as it has handled it.
    void PostLast(wxEvtHandler* target, int id, long serial, int code);
    MeasurementSession& session;
    bool released = false;
};

// _isMeasureThreadFinished, set however the worker ends (its starter
// cleared it before the thread started), after the worker's claim went.
struct FinishedFlag {
    explicit FinishedFlag(LiveWorker& live) : live(live) {}
    ~FinishedFlag();
    LiveWorker& live;
};

// The instrument's sync mode, sync value and averaging times into a record.
void CopySettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record);
// The same, with the averaging mode and the integration mode of a colour
// measurement.
void CopyColorSettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record);

// A fresh JEITA record sized to freqs, for the target frequency, the JEITA
// mode and the circuit; in mode 1 its order list begins with freqs (1 to
// 13 of them).
MX_SDK::JEITA_MeasureData NewJeitaRecord(const std::vector<double>& freqs, double targetFrequency, int mode,
                                         int circuit);
// A fresh waveform record of the run: its circuit, sync mode, filter,
// low-pass cutoff and flicker standard, its JEITA part sized to the
// frequency list.
MX_SDK::Waveform_MeasureData NewWaveformRecord(const MeasurementRun& run);

// A fresh VRR record of the run: its circuit, sync mode 0, its VRR filter,
// flicker standard and measure time.
MX_SDK::VRR_MeasureData NewVRRRecord(const MeasurementRun& run);

// After a JEITA measurement: the sync mode, the frequency list rebuilt in
// mode 1, the spectrum, the list into the record, and the sample series into
// the session's jeitaSamples (with the series means in mode 1). The first
// failed read-out's result, else 0.
int ReadJeitaFollowUp(MX_SDK::MXSDK& sdk, MeasurementSession& session, MX_SDK::JEITA_MeasureData& record,
                      std::vector<double>& freqs, int sampleCount, int mode, int circuit);

// After a waveform measurement, with the waveform list's lock held: the
// spectrum, the SVM value of the SVM filters, the series into series (the
// list's companion) and the record's statistics. The first failed
// read-out's result, else 0; a result with code 22 is stored as invalid.
// run is the worker's own copy: the spectrum step goes into its parameters.
int ReadWaveformFollowUp(MX_SDK::MXSDK& sdk, MeasurementSession& session, MeasurementRun& run,
                         MX_SDK::Waveform_MeasureData& record, WaveformSamples& series);
// The waveform measurement and then its follow-up under the list's lock;
// the first failed call's result, else 0.
int MeasureWaveformAndReadOut(MX_SDK::MXSDK& sdk, MeasurementSession& session, MeasurementRun& run,
                              MX_SDK::Waveform_MeasureData& record);

// After a VRR measurement that gave code: under the VRR list's lock the
// trend entry, the read-out and the statistics, then report, then the record
// into VRRList (the newest 100 of each store kept; the graph history's
// oldest entries are the GUI thread's to drop).
void StoreVRRResult(MX_SDK::MXSDK& sdk, MeasurementSession& session, const MeasurementRun& run,
                    MX_SDK::VRR_MeasureData& record, int code, const std::function<void()>& report);

}  // namespace Chroma::WorkerParts
