// When the measurements of an interval run start. The run's stopwatch
// starts at its first measurement; every later measurement starts at the
// first multiple of the period after the previous one ended, so starts stay
// on the grid 0, H, 2H, ... . Grid points that passed during a long
// measurement are skipped: no catch-up burst, no shortened interval.
#pragma once

#include <atomic>
#include <chrono>

namespace Chroma {
namespace IntervalTiming {

using Clock = std::chrono::steady_clock;

// The wait after a measurement that ended elapsedMs after the origin, for a
// period of seconds: H - (e mod H) with H = seconds x 1000, so a
// measurement that ends exactly on a grid point waits a full period. 0 for
// a period of 0 or less (back to back).
long long DelayMs(long long elapsedMs, long long seconds);

// The next start from the origin: elapsedMs + DelayMs.
long long NextStartMs(long long elapsedMs, long long seconds);

// Whole milliseconds since the origin (microseconds divided by 1000).
long long ElapsedMs(Clock::time_point origin, Clock::time_point now);

// Waits for the next start on the steady clock, in 10 ms sleeps, while
// running stays set. True when the start was reached, false when running
// cleared first (within about 10 ms of the clearing).
bool WaitForNextStart(Clock::time_point origin, long long seconds, const std::atomic<bool>& running);

}  // namespace IntervalTiming
}  // namespace Chroma
