// The two package workers. Each runs on a detached thread of its own: one
// package command measures count times on the instrument, the wrapper reads
// the records back, and the results join the tab's list one by one; then
// exactly one event carrying the run's serial. A worker touches no control.
#include <vector>

#include <wx/event.h>

#include "core/MXSDK.h"
#include "measurement/MeasurementSession.h"
#include "measurement/WorkerParts.h"

namespace Chroma {

using namespace WorkerParts;

namespace {

// The package, then its results into list (each under the list's lock on its
// own, so that the GUI thread never waits for the whole package), then the
// event. A failure stores nothing.
template <class Record, class Measure>
void RunPackage(MeasurementSession& session, wxEvtHandler* target, const MeasurementRun& run, Measure&& measure,
                ResultList<Record>& list)
{
    LiveWorker live(session);
    // The starter cleared it; set again however the worker ends.
    FinishedFlag finished(live);
    const long serial = run.serial;
    session._pkgLatestMeasDuration = 0;
    std::vector<Record> results;
    const int rc = measure(results, run.count, session._pkgLatestMeasDuration);
    if (rc != 0) {
        live.PostLast(target, MeasurementSession::ID_MSG_MEASURE_ERROR, serial, rc);
        return;
    }
    for (const Record& result : results)
        list.Append(result);
    live.PostLast(target, MeasurementSession::ID_MSG_PACKAGE_STOP, serial, 0);
}

}  // namespace

void MeasurementSession::PackageMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    RunPackage(
        *this, target, run,
        [sdk](std::vector<MX_SDK::ColorMeasureData>& out, int n, long& ms) {
            return sdk->ColorPackageMeasure(out, n, ms);
        },
        MeasList);
}

void MeasurementSession::PackageMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run)
{
    RunPackage(
        *this, target, run,
        [sdk](std::vector<MX_SDK::FMA_MeasureData>& out, int n, long& ms) {
            return sdk->FlickerFMAPackageMeasure(out, n, ms);
        },
        FMAList);
}

}  // namespace Chroma
