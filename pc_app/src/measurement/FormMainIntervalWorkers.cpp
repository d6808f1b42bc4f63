// The five interval workers. Each runs on a detached thread of its own and
// repeats one measurement step at the run's period until the count is done
// or the run flag clears: the step measures, appends the result to the
// tab's static list under its mutex and raises the run's counters; the
// display-refresh timers on the GUI thread show what was stored. A worker
// posts events only for the end of its run, an SDK error and changes of the
// per-measurement code, each carrying its run's serial, and touches no
// control: the target is any event handler.
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/event.h>

#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "measurement/IntervalTiming.h"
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
            Post(m_target, FormMain::ID_MSG_MEASURE_INFO, m_serial, record.getErrCode());
            m_lastCode = record.getErrCode();
        }
        if (failed && record.getErrCode() != m_lastCode) {
            Post(m_target, FormMain::ID_MSG_MEASURE_ERROR_CODE, m_serial, record.getErrCode());
            m_lastCode = record.getErrCode();
        }
    }

private:
    wxEvtHandler* m_target;
    long m_serial;
    bool m_reportRecovery;
    int m_lastCode = -1;
};

// The record joins the list, then the counters rise: a reader that sees
// count k finds at least k entries.
template <class Record>
void Store(wxMutex& mutex, std::vector<Record>& list, const Record& record, bool subCount)
{
    {
        wxMutexLocker lock(mutex);
        list.push_back(record);
    }
    ++FormMain::_intervalCurrentCount;
    if (subCount)
        ++FormMain::_intervalCurrentSubCount;
}

// The loop every interval worker runs around its step. The starter has
// cleared _isMeasureThreadFinished and raised _runningThreadCount; both are
// given back on every way out.
template <class Step>
void RunIntervalLoop(wxEvtHandler* target, long serial, int count, int seconds, bool reportRecovery, Step&& step)
{
    struct Exit {
        ~Exit()
        {
            FormMain::_isMeasureThreadFinished = true;
            --FormMain::_runningThreadCount;
        }
    } exit;
    CodeReports reports(target, serial, reportRecovery);
    const IntervalTiming::Clock::time_point origin = IntervalTiming::Clock::now();
    int done = 0;
    if (count > 0 && FormMain::_IntervalFlg) {
        do {
            const StepResult result = step(reports);
            if (result.kind == StepResult::Again)
                continue;
            if (result.kind == StepResult::Failed) {
                Post(target, FormMain::ID_MSG_MEASURE_ERROR, serial, result.code);
                return;
            }
            ++done;
            if (done >= count)
                break;
            if (seconds > 0)
                IntervalTiming::WaitForNextStart(origin, seconds, FormMain::_IntervalFlg);
            // Lets the GUI loop take the new result without waiting for
            // other events (what wxWakeUpMainThread is elsewhere).
            wxWakeUpIdle();
        } while (done < count && FormMain::_IntervalFlg);
    }
    if (FormMain::_IntervalFlg && done >= count)
        Post(target, FormMain::ID_MSG_INTERVAL_STOP, serial, 0);
}

// ---- Measurement steps of the flicker tabs --------------------------------
// Each is one measurement of its tab: the readings, the record completed
// with its series, spectrum and statistics, the shared sample stores, the
// code events (reports.After) and the append with the counters (Store).
// Until they are filled they measure and store nothing, so a run of these
// tabs passes its count on the time grid without results.

StepResult JEITAStep(MX_SDK::MXSDK& /*sdk*/, CodeReports& /*reports*/, std::vector<double>& /*frequencies*/,
                     int /*sampleCount*/, double /*targetFrequency*/)
{
    return StepResult{};
}

StepResult WaveformStep(MX_SDK::MXSDK& /*sdk*/, CodeReports& /*reports*/, std::vector<double>& /*frequencies*/)
{
    return StepResult{};
}

StepResult VRRStep(MX_SDK::MXSDK& /*sdk*/, CodeReports& /*reports*/) { return StepResult{}; }

}  // namespace

void FormMain::IntervalMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial, int count,
                                           int seconds)
{
    // One record for the whole run, stamped with the instrument's settings.
    MX_SDK::ColorMeasureData record;
    WorkerParts::CopyColorSettings(*sdk, record);
    RunIntervalLoop(target, serial, count, seconds, true, [&](CodeReports& reports) {
        long ms = 0;
        const int rc = sdk->Measure(record, ms);
        if (rc == kCannotExecuteNow) {
            // Silent and uncounted; a short pause keeps the retry from
            // spinning on the instrument.
            if (_IntervalFlg)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return StepResult{StepResult::Again, rc};
        }
        if (rc != 0)
            return StepResult{StepResult::Failed, rc};
        reports.After(record);
        Store(_mutexColorList, _MeasList, record, true);
        return StepResult{};
    });
}

void FormMain::IntervalMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial, int count,
                                         int seconds)
{
    MX_SDK::FMA_MeasureData record;
    WorkerParts::CopySettings(*sdk, record);
    record.setFMAMode(_circuit);
    RunIntervalLoop(target, serial, count, seconds, true, [&](CodeReports& reports) {
        long ms = 0;
        const int rc = sdk->FlickerFMA(record, ms);
        if (rc != 0)
            return StepResult{StepResult::Failed, rc};
        reports.After(record);
        Store(_mutexFMAList, _FMAList, record, true);
        return StepResult{};
    });
}

void FormMain::IntervalMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial,
                                           std::vector<double> frequencies, int sampleCount, int count, int seconds,
                                           double targetFrequency)
{
    RunIntervalLoop(target, serial, count, seconds, false, [&](CodeReports& reports) {
        return JEITAStep(*sdk, reports, frequencies, sampleCount, targetFrequency);
    });
}

void FormMain::IntervalMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial,
                                              std::vector<double> frequencies, int /*sampleCount*/, int count,
                                              int seconds)
{
    RunIntervalLoop(target, serial, count, seconds, true,
                    [&](CodeReports& reports) { return WaveformStep(*sdk, reports, frequencies); });
}

void FormMain::IntervalMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial, int /*sampleCount*/,
                                         int count, int seconds)
{
    RunIntervalLoop(target, serial, count, seconds, true, [&](CodeReports& reports) { return VRRStep(*sdk, reports); });
}

}  // namespace Chroma
