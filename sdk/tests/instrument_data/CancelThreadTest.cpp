// An interval export cancelled from another thread while it reads the log.
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "DataBench.h"
#include "ResultCodes.h"
#include "TempDir.h"

namespace {

// The export runs on a second thread while this one waits for the first progress report, cancels
// and joins. The mutex and condition variable carry the reading flag between the two.
TEST(IntervalExportThreads, CancelFromAnotherThreadLeavesNoFile)
{
    datatest::Bench b;
    mxsim::IntervalLog log;
    log.measurements = {datatest::TwoProbes(), datatest::TwoProbes(), datatest::TwoProbes()};
    b.sim->Update([&](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, {log}); });
    // Slow measurements: the cancel comes while the block is still read.
    b.sim->InjectFor("LDG", mxsim::Fault::Delay(200), -1);
    CStoredDataReader reader;
    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false;
    SStoredDataLinks l = b.StoredLinks();
    l.logSave = [&](int) {
        std::lock_guard<std::mutex> hold(mutex);
        reading = true;
        changed.notify_all();
    };
    datatest::TempDir temp;
    const std::string path = temp.Path("cancelled.csv");
    int result = -1;
    // The exporter writes result without the mutex, so it may be read only after join(), which
    // orders that write before the check.
    std::thread exporter([&] { result = reader.SaveIntervalDataToCsv(l, 1, path.c_str(), 0); });
    {
        std::unique_lock<std::mutex> hold(mutex);
        // The predicate covers a report that comes before the wait and spurious wake-ups. A failed
        // wait must not leave the test here: destroying a joinable std::thread ends the process.
        EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return reading; }));
    }
    EXPECT_EQ(0, reader.CancelSaveIntervalDataToCsv());
    exporter.join();
    EXPECT_EQ(kMxErrCancelled, result);
    EXPECT_NE(0, access(path.c_str(), F_OK)) << "no file for a cancelled export";
}

}  // namespace
