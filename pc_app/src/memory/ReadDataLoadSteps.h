// The readout's loading steps without a window: data numbers 1 to 100,
// then logs 1 to 100, one read a step, with the percentage and the
// remaining-time estimate (the mean of the last ten step durations times the
// steps left, counting the step just finished) published for the GUI thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace Chroma {

struct ReadDataLoadProgress {
    std::atomic<int>& percentage;
    std::atomic<bool>& isEstimating;
    std::atomic<int>& remainingSeconds;
};

struct ReadDataLoadSteps {
    std::function<bool()> remoteModeHeld;
    std::function<bool(int dataNo)> readMeasurement;
    std::function<bool(int logNo)> readLog;
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

// False as soon as the instrument left remote mode or a read failed; true
// after the 200th step.
bool RunReadDataLoadSteps(const ReadDataLoadSteps& steps, ReadDataLoadProgress progress);

}  // namespace Chroma
