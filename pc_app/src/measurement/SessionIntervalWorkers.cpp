// The five interval workers. Each runs on a detached thread of its own and
// repeats one measurement step at the run's period until the count is done
// or the run flag clears: the step measures, appends the result to the
// tab's list in the session and raises the run's counters; the
// display-refresh timers on the GUI thread show what was stored. A worker
// posts events only for the end of its run, an SDK error and changes of the
// per-measurement code, each carrying its run's serial, and touches no
// control: the target is any event handler.
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/event.h>

#include "core/MXSDK.h"
#include "core/RunFlickerStandard.h"
#include "measurement/IntervalTiming.h"
#include "measurement/MeasurementSession.h"
#include "measurement/WorkerParts.h"

namespace Chroma {

namespace {

constexpr int kCannotExecuteNow = 401;

using WorkerParts::Post;

// How one measurement step ended.
struct StepResult {
    enum Kind {
        Stored,  // measured and stored (or, for a step still to be filled, done)
        Again,   // the instrument cannot execute now: measure again at once
        Failed,  // an SDK call failed with code
    };
    Kind kind = Stored;
    int code = 0;
};

// The per-measurement code events of one run: a code is reported once per
// change, and the end of the external-sync range error (code 20) brings the
// run's information box back (not on the JEITA tab).
class CodeReports {
public:
    CodeReports(wxEvtHandler* target, long serial, bool reportRecovery)
        : m_target(target), m_serial(serial), m_reportRecovery(reportRecovery)
    {
    }
    void After(const MX_SDK::MeasureData& record)
    {
        const bool failed = record.getErrType() == MX_SDK::MEAS_ERR_TYPE_ERROR;
        if (m_reportRecovery && m_lastCode == 20 && !failed) {
            Post(m_target, MeasurementSession::ID_MSG_MEASURE_INFO, m_serial, record.getErrCode());
            m_lastCode = record.getErrCode();
        }
        if (failed && record.getErrCode() != m_lastCode) {
            Post(m_target, MeasurementSession::ID_MSG_MEASURE_ERROR_CODE, m_serial, record.getErrCode());
            m_lastCode = record.getErrCode();
        }
    }

private:
    wxEvtHandler* m_target;
    long m_serial;
    bool m_reportRecovery;
    int m_lastCode = -1;
};

// The record joins the list (alsoUnderLock runs with its lock held, given
// its companion), then the counters rise: a reader that sees count k finds
// at least k entries.
template <class Record, class Companion, class Also>
void Store(MeasurementSession& session, ResultList<Record, Companion>& results, const Record& record, bool subCount,
           Also&& alsoUnderLock)
{
    results.Update([&](std::vector<Record>& list, auto&... companion) {
        list.push_back(record);
        alsoUnderLock(companion...);
    });
    ++session._intervalCurrentCount;
    if (subCount)
        ++session._intervalCurrentSubCount;
}

template <class Record, class Companion>
void Store(MeasurementSession& session, ResultList<Record, Companion>& results, const Record& record, bool subCount)
{
    Store(session, results, record, subCount, [](auto&...) {});
}

// The loop every interval worker runs around its step. The starter has
// cleared _isMeasureThreadFinished and raised _runningThreadCount; both are
// given back on every way out.
template <class Step>
void RunIntervalLoop(MeasurementSession& session, wxEvtHandler* target, const MeasurementRun& run, bool reportRecovery,
                     Step&& step)
{
    // Declared in this order, so that the count goes down last.
    WorkerParts::LiveWorker live(session);
    WorkerParts::FinishedFlag finished(live);
    const long serial = run.serial;
    const int count = run.count;
    const int seconds = run.seconds;
    CodeReports reports(target, serial, reportRecovery);
    const IntervalTiming::Clock::time_point origin = IntervalTiming::Clock::now();
    int done = 0;
    if (count > 0 && session.IntervalFlg) {
        do {
            const StepResult result = step(reports);
            if (result.kind == StepResult::Again)
                continue;
            if (result.kind == StepResult::Failed) {
                Post(target, MeasurementSession::ID_MSG_MEASURE_ERROR, serial, result.code);
                return;
            }
            ++done;
            if (done >= count)
                break;
            if (seconds > 0)
                IntervalTiming::WaitForNextStart(origin, seconds, session.IntervalFlg);
            // Lets the GUI loop take the new result without waiting for
            // other events (what wxWakeUpMainThread is elsewhere).
            wxWakeUpIdle();
        } while (done < count && session.IntervalFlg);
    }
    if (session.IntervalFlg && done >= count)
        Post(target, MeasurementSession::ID_MSG_INTERVAL_STOP, serial, 0);
}

// ---- Measurement steps of the flicker tabs --------------------------------
// Each is one measurement of its tab: the readings and the read-outs the
// single and continuous workers share, the code events (reports.After) and
// the append with the counters (Store). A failed call stores nothing.

StepResult JEITAStep(MX_SDK::MXSDK& sdk, MeasurementSession& session, CodeReports& reports, MeasurementRun& run)
{
    const int mode = run.jeitaMode;
    const int circuit = run.circuit;
    std::vector<double>& frequencies = run.frequencies;
    MX_SDK::JEITA_MeasureData record = WorkerParts::NewJeitaRecord(frequencies, run.targetFrequency, mode, circuit);
    long ms = 0;
    int rc = sdk.FlickerJEITA(record, ms);
    // The frequencies are the worker's own copy; the tab draws with the one
    // published beside the list.
    if (rc == 0)
        rc = WorkerParts::ReadJeitaFollowUp(sdk, session, record, frequencies, run.sampleCount, mode, circuit);
    if (rc != 0)
        return StepResult{StepResult::Failed, rc};
    reports.After(record);
    Store(session, session.JEITAList, record, true, [&](std::vector<double>& published) { published = frequencies; });
    return StepResult{};
}

StepResult WaveformStep(MX_SDK::MXSDK& sdk, MeasurementSession& session, CodeReports& reports, MeasurementRun& run)
{
    // The circuit and filter of the run were taken by its start.
    MX_SDK::Waveform_MeasureData record = WorkerParts::NewWaveformRecord(run);
    const int rc = WorkerParts::MeasureWaveformAndReadOut(sdk, session, run, record);
    if (rc != 0)
        return StepResult{StepResult::Failed, rc};
    reports.After(record);
    // The waveform tab's run count: no sub-count.
    Store(session, session.WAVEFORMList, record, false);
    return StepResult{};
}

StepResult VRRStep(MX_SDK::MXSDK& sdk, MeasurementSession& session, CodeReports& reports, const MeasurementRun& run)
{
    MX_SDK::VRR_MeasureData record = WorkerParts::NewVRRRecord(run);
    int code = 0;
    const int rc = sdk.MeasureVRR(record, code);
    if (rc != 0)
        return StepResult{StepResult::Failed, rc};
    // Stores the record with its series set, under the list's lock.
    WorkerParts::StoreVRRResult(sdk, session, run, record, code, [&] { reports.After(record.waveform); });
    ++session._intervalCurrentCount;
    ++session._intervalCurrentSubCount;
    return StepResult{};
}

}  // namespace

void MeasurementSession::IntervalMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    // One record for the whole run, stamped with the instrument's settings.
    MX_SDK::ColorMeasureData record;
    WorkerParts::CopyColorSettings(*sdk, record);
    RunIntervalLoop(*this, target, run, true, [&](CodeReports& reports) {
        long ms = 0;
        const int rc = sdk->Measure(record, ms);
        if (rc == kCannotExecuteNow) {
            // Silent and uncounted; a short pause keeps the retry from
            // spinning on the instrument.
            if (IntervalFlg)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return StepResult{StepResult::Again, rc};
        }
        if (rc != 0)
            return StepResult{StepResult::Failed, rc};
        reports.After(record);
        Store(*this, MeasList, record, true);
        return StepResult{};
    });
}

void MeasurementSession::IntervalMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    MX_SDK::FMA_MeasureData record;
    WorkerParts::CopySettings(*sdk, record);
    record.setFMAMode(run.circuit);
    RunIntervalLoop(*this, target, run, true, [&](CodeReports& reports) {
        long ms = 0;
        const int rc = sdk->FlickerFMA(record, ms);
        if (rc != 0)
            return StepResult{StepResult::Failed, rc};
        reports.After(record);
        Store(*this, FMAList, record, true);
        return StepResult{};
    });
}

void MeasurementSession::IntervalMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    MX_SDK::RunFlickerStandard standard(run.flickerStandard);
    RunIntervalLoop(*this, target, run, false,
                    [&](CodeReports& reports) { return JEITAStep(*sdk, *this, reports, run); });
}

void MeasurementSession::IntervalMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    MX_SDK::RunFlickerStandard standard(run.flickerStandard);
    RunIntervalLoop(*this, target, run, true,
                    [&](CodeReports& reports) { return WaveformStep(*sdk, *this, reports, run); });
}

void MeasurementSession::IntervalMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    MX_SDK::RunFlickerStandard standard(run.flickerStandard);
    RunIntervalLoop(*this, target, run, true, [&](CodeReports& reports) { return VRRStep(*sdk, *this, reports, run); });
}

}  // namespace Chroma
