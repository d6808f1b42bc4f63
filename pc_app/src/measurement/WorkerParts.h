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

namespace Chroma::WorkerParts {

void Post(wxEvtHandler* target, int id, long serial, int code);

// The last act of every worker: it no longer borrows the wrapper or the
// target, so the window may go.
struct LiveWorker {
    ~LiveWorker();
};

// _isMeasureThreadFinished, set however the worker ends (its starter
// cleared it before the thread started).
struct FinishedFlag {
    ~FinishedFlag();
};

// The instrument's sync mode, sync value and averaging times into a record.
void CopySettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record);
// The same, with the averaging mode and the integration mode of a colour
// measurement.
void CopyColorSettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record);

// A fresh JEITA record sized to freqs, for the target frequency, the JEITA
// mode and the circuit; in mode 1 it carries freqs.
MX_SDK::JEITA_MeasureData NewJeitaRecord(const std::vector<double>& freqs, double targetFrequency, int mode,
                                         int circuit);
// A fresh waveform record: the circuit the run took, the tab's sync mode,
// the filter, the low-pass cutoff and the flicker standard.
MX_SDK::Waveform_MeasureData NewWaveformRecord(int filter);

// After a JEITA measurement: the sync mode, the frequency list rebuilt in
// mode 1, the spectrum, the list into the record, and the sample series into
// _waveformData (with the series means in mode 1). The first failed
// read-out's result, else 0.
int ReadJeitaFollowUp(MX_SDK::MXSDK& sdk, MX_SDK::JEITA_MeasureData& record, std::vector<double>& freqs,
                      int sampleCount, int mode, int circuit);

// After a waveform measurement, with _mutexWAVEFORMList held: the spectrum,
// the SVM value of the SVM filters, the series into _WAVEFORMCount and
// _WAVEFORMFilterCount and the record's statistics. The first failed
// read-out's result, else 0; a result with code 22 is stored as invalid.
int ReadWaveformFollowUp(MX_SDK::MXSDK& sdk, MX_SDK::Waveform_MeasureData& record, int filter);
// The waveform measurement and then its follow-up under _mutexWAVEFORMList;
// the first failed call's result, else 0.
int MeasureWaveformAndReadOut(MX_SDK::MXSDK& sdk, MX_SDK::Waveform_MeasureData& record, int filter);

// After a VRR measurement that gave code: under _mutexVRRList the trend
// entry, the read-out and the statistics, then report, then the record into
// _VRRList (the newest 100 of each store kept; the graph history's oldest
// entries are the GUI thread's to drop).
void StoreVRRResult(MX_SDK::MXSDK& sdk, MX_SDK::VRR_MeasureData& record, int code,
                    const std::function<void()>& report);

}  // namespace Chroma::WorkerParts
