/*
 * Turns the time since a run's origin into a wait and sleeps it in slices, watching the run flag.
 */
#include "measurement/IntervalTiming.h"

#include <thread>

namespace Chroma {
namespace IntervalTiming {

namespace {
constexpr std::chrono::milliseconds kPoll{10};
}

long long DelayMs(long long elapsedMs, long long seconds)
{
    if (seconds <= 0)
        return 0;
    const long long period = seconds * 1000;
    const long long e = elapsedMs < 0 ? 0 : elapsedMs;
    // Period 5 s, ended at 12300 ms: 5000 - 2300 = 2700, so the next start is at 15000.
    return period - e % period;
}

long long NextStartMs(long long elapsedMs, long long seconds) { return elapsedMs + DelayMs(elapsedMs, seconds); }

long long ElapsedMs(Clock::time_point origin, Clock::time_point now)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(now - origin).count() / 1000;
}

bool WaitForNextStart(Clock::time_point origin, long long seconds, const std::atomic<bool>& running)
{
    const Clock::time_point now = Clock::now();
    // Fixed once, so late wake-ups do not add up.
    const Clock::time_point until = now + std::chrono::milliseconds(DelayMs(ElapsedMs(origin, now), seconds));
    while (Clock::now() < until) {
        if (!running)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    // Also catches a flag cleared during the last sleep.
    return running;
}

}  // namespace IntervalTiming
}  // namespace Chroma
