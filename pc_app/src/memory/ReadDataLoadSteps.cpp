/*
 * Runs the reads in a single loop that switches from measurements to logs, and stops at the first
 * failed check or read. Each step is timed from the end of the previous one, so the remote mode
 * check counts too.
 */
#include "memory/ReadDataLoadSteps.h"

#include <deque>

namespace Chroma {

namespace {
constexpr int kSteps = 200;
constexpr int kMeasurementSteps = 100;
constexpr std::size_t kWindow = 10;
}  // namespace

bool RunReadDataLoadSteps(const ReadDataLoadSteps& steps, ReadDataLoadProgress progress)
{
    progress.percentage = 0;
    progress.isEstimating = true;
    std::deque<double> durations;
    double sum = 0.0;
    auto lastEnd = steps.now();
    int dataNo = 1, logNo = 1, k = 1, left = kSteps;
    bool measurements = true;
    for (;;) {
        if (!steps.remoteModeHeld())
            return false;
        if (!(measurements ? steps.readMeasurement(dataNo) : steps.readLog(logNo)))
            return false;
        const auto end = steps.now();
        const double ms = std::chrono::duration<double, std::milli>(end - lastEnd).count();
        lastEnd = end;
        if (durations.size() >= kWindow) {
            progress.isEstimating = false;
            // sum still holds the ten steps before this one. At step 11 left is 190, so steps of
            // 100 ms give 19 seconds.
            progress.remainingSeconds = static_cast<int>(left * (sum / kWindow) / 1000);
            sum -= durations.front();
            durations.pop_front();
        }
        durations.push_back(ms);
        progress.percentage = k * 100 / kSteps;
        if (measurements) {
            if (dataNo >= kMeasurementSteps)
                measurements = false;
            ++dataNo;
        } else {
            if (logNo >= kSteps - kMeasurementSteps)
                return true;
            ++logNo;
        }
        // Added only after the estimate, together with the counters, so they describe the steps
        // before the next one.
        sum += ms;
        ++k;
        --left;
    }
}

}  // namespace Chroma
