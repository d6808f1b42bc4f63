// The five continuous-measurement workers. Each measures back to back on
// its detached thread while ContinueFlg is set, keeps the newest results in
// its tab's list in the session and raises the run's counters; the 10 ms display
// refresh shows them. A worker posts only SDK errors and changes of the
// per-measurement code, touches no control, and sets
// _isMeasureThreadFinished on every way out, since the stop waits for it.
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/event.h>

#include "core/MXSDK.h"
#include "core/RunFlickerStandard.h"
#include "measurement/MeasurementSession.h"
#include "measurement/WorkerParts.h"

namespace Chroma {

using namespace WorkerParts;
using MX_SDK::RunFlickerStandard;

namespace {

// The SDK cannot execute the command now.
constexpr int kBusy = 401;
constexpr int kSyncOutOfRange = 20;
// Between two tries while the instrument answers 401, so that the retry
// does not spin; the run flag is tested before each try.
constexpr auto kBusyPause = std::chrono::milliseconds(10);

// Reports the per-measurement code of a result when it differs from the one
// reported last; withInfo: a result without error after code 20 puts the
// plain information box back.
void ReportCode(wxEvtHandler* target, long serial, const MX_SDK::MeasureData& record, int& last, bool withInfo)
{
    const bool error = record.getErrType() == MX_SDK::MEAS_ERR_TYPE_ERROR;
    if (withInfo && last == kSyncOutOfRange && !error) {
        Post(target, MeasurementSession::ID_MSG_MEASURE_INFO, serial, record.getErrCode());
        last = record.getErrCode();
    }
    if (error && record.getErrCode() != last) {
        Post(target, MeasurementSession::ID_MSG_MEASURE_ERROR_CODE, serial, record.getErrCode());
        last = record.getErrCode();
    }
}

// Appends a result while the run has fewer than 100 in the list, else
// replaces the oldest; the count goes up after the list holds the result.
// alsoUnderLock runs with the list's lock held, given its companion. True
// when the list grew.
template <class Record, class Companion, class Also>
bool KeepNewest(MeasurementSession& session, ResultList<Record, Companion>& results, const Record& record,
                Also&& alsoUnderLock)
{
    const bool grew = results.Update([&](std::vector<Record>& list, auto&... companion) {
        bool longer = false;
        if (session._continueCurrentCount < MeasurementSession::kContinueKeep) {
            longer = true;
        } else if (!list.empty()) {
            list.erase(list.begin());
        }
        list.push_back(record);
        alsoUnderLock(companion...);
        return longer;
    });
    if (grew)
        ++session._continueCurrentCount;
    return grew;
}

// One more result of the run; the GUI thread's timers are served promptly.
void Produced(MeasurementSession& session)
{
    ++session._continueMeasureCount;
    wxWakeUpIdle();
}

// The colour and FMA loop: one record for the run, 401 retried silently
// after a pause; afterGrowth runs when the list grew.
template <class Record, class Measure, class AfterGrowth>
void MeasureRetryingBusy(MeasurementSession& session, wxEvtHandler* target, long serial, Record& record,
                         Measure measure, ResultList<Record>& list, AfterGrowth afterGrowth)
{
    int last = -1;
    while (session.ContinueFlg) {
        long ms = 0;
        const int rc = measure(record, ms);
        if (rc == kBusy) {
            std::this_thread::sleep_for(kBusyPause);
            continue;
        }
        if (rc != 0) {
            Post(target, MeasurementSession::ID_MSG_MEASURE_ERROR, serial, rc);
            return;
        }
        ReportCode(target, serial, record, last, true);
        if (KeepNewest(session, list, record, [] {}))
            afterGrowth();
        Produced(session);
    }
}

}  // namespace

void MeasurementSession::ContinuousMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    FinishedFlag finished(live);
    // One record for the whole run; the settings are taken once.
    MX_SDK::ColorMeasureData record;
    CopyColorSettings(*sdk, record);
    MeasureRetryingBusy(
        *this, target, run.serial, record, [sdk](MX_SDK::ColorMeasureData& r, long& ms) { return sdk->Measure(r, ms); },
        MeasList, [this] { _continueColorCurrentCount = _continueCurrentCount.load(); });
}

void MeasurementSession::ContinuousMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    FinishedFlag finished(live);
    RunFlickerStandard standard(run.flickerStandard);
    std::vector<double>& freqs = run.frequencies;
    int last = -1;
    while (ContinueFlg) {
        MX_SDK::JEITA_MeasureData record = NewJeitaRecord(freqs, run.targetFrequency, run.jeitaMode, run.circuit);
        long ms = 0;
        int rc = sdk->FlickerJEITA(record, ms);
        if (rc == 0)
            rc = ReadJeitaFollowUp(*sdk, *this, record, freqs, run.sampleCount, run.jeitaMode, run.circuit);
        // 401 included: the run ends through the error routine.
        if (rc != 0) {
            Post(target, ID_MSG_MEASURE_ERROR, run.serial, rc);
            return;
        }
        ReportCode(target, run.serial, record, last, false);
        // The newest list beside the results, for the GUI thread's copy.
        KeepNewest(*this, JEITAList, record, [&freqs](std::vector<double>& frequencies) { frequencies = freqs; });
        Produced(*this);
    }
}

void MeasurementSession::ContinuousMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    FinishedFlag finished(live);
    MX_SDK::FMA_MeasureData record;
    CopySettings(*sdk, record);
    record.setFMAMode(run.circuit);
    MeasureRetryingBusy(
        *this, target, run.serial, record,
        [sdk](MX_SDK::FMA_MeasureData& r, long& ms) { return sdk->FlickerFMA(r, ms); }, FMAList, [] {});
}

void MeasurementSession::ContinuousMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    FinishedFlag finished(live);
    RunFlickerStandard standard(run.flickerStandard);
    int last = -1;
    while (ContinueFlg) {
        MX_SDK::Waveform_MeasureData record = NewWaveformRecord(run);
        const int rc = MeasureWaveformAndReadOut(*sdk, *this, run, record);
        if (rc != 0) {
            Post(target, ID_MSG_MEASURE_ERROR, run.serial, rc);
            return;
        }
        ReportCode(target, run.serial, record, last, true);
        WAVEFORMList.Update([&](std::vector<MX_SDK::Waveform_MeasureData>& list, WaveformSamples&) {
            if (!list.empty())
                list.pop_back();
            list.push_back(record);
        });
        _continueCurrentCount = 1;
        Produced(*this);
    }
}

void MeasurementSession::ContinuousMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    LiveWorker live(*this);
    FinishedFlag finished(live);
    RunFlickerStandard standard(run.flickerStandard);
    int last = -1;
    while (ContinueFlg) {
        MX_SDK::VRR_MeasureData record = NewVRRRecord(run);
        int code = 0;
        const int rc = sdk->MeasureVRR(record, code);
        if (rc != 0) {
            Post(target, ID_MSG_MEASURE_ERROR, run.serial, rc);
            return;
        }
        StoreVRRResult(*sdk, *this, run, record, code,
                       [&] { ReportCode(target, run.serial, record.waveform, last, true); });
        _continueCurrentCount = 1;
        Produced(*this);
    }
}

}  // namespace Chroma
