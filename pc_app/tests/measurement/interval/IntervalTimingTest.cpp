// When the measurements of an interval run start: the rule as a function of
// the elapsed time and the period, driven through runs of given measurement
// durations; and the wait on the steady clock, which a stop ends at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "measurement/IntervalTiming.h"
#include "mxtest/ThreadState.h"

namespace {

namespace IT = Chroma::IntervalTiming;

// The start times (ms from the origin) of a run whose measurements take the
// given durations: the first at 0, each next one by the rule after the
// previous one ended.
std::vector<long long> Starts(long long seconds, const std::vector<long long>& durations)
{
    std::vector<long long> starts;
    long long start = 0;
    for (size_t i = 0; i < durations.size(); ++i) {
        starts.push_back(start);
        start = IT::NextStartMs(start + durations[i], seconds);
    }
    return starts;
}

struct Case {
    const char* name;
    long long seconds;
    std::vector<long long> durations;
    std::vector<long long> starts;
};

TEST(IntervalTiming, StartTimesOfRuns)
{
    const std::vector<Case> cases = {
        // Longer than the period: the passed grid points are skipped.
        {"2 s, 3.5 s measurements", 2, {3500, 3500, 3500, 3500}, {0, 4000, 8000, 12000}},
        {"5 s, 1.2 s measurements", 5, {1200, 1200, 1200}, {0, 5000, 10000}},
        // Ending exactly on a grid point waits a full period.
        {"5 s, the second ends at exactly 10.000 s", 5, {1200, 5000, 1200}, {0, 5000, 15000}},
        {"5 s, the first ends at 5.000 s", 5, {5000, 1200}, {0, 10000}},
        {"0 s, back to back", 0, {1200, 300, 700}, {0, 1200, 1500}},
        {"negative period, back to back", -3, {10, 20}, {0, 10}},
        {"1 s, one just past a grid point", 1, {1001, 10}, {0, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Starts(c.seconds, c.durations), c.starts);
    }
}

TEST(IntervalTiming, DelayAndElapsed)
{
    EXPECT_EQ(IT::DelayMs(0, 2), 2000);
    EXPECT_EQ(IT::DelayMs(3500, 2), 500);
    EXPECT_EQ(IT::DelayMs(4000, 2), 2000);
    EXPECT_EQ(IT::DelayMs(7259000 - 1, 7259), 1);
    EXPECT_EQ(IT::DelayMs(12345, 0), 0);
    const IT::Clock::time_point origin = IT::Clock::now();
    // Whole milliseconds: 2.999 ms counts as 2.
    EXPECT_EQ(IT::ElapsedMs(origin, origin + std::chrono::microseconds(2999)), 2);
    EXPECT_EQ(IT::ElapsedMs(origin, origin + std::chrono::seconds(3)), 3000);
}

TEST(IntervalTiming, AWaitReachesTheNextGridPoint)
{
    std::atomic<bool> running{true};
    const IT::Clock::time_point origin = IT::Clock::now();
    EXPECT_TRUE(IT::WaitForNextStart(origin, 1, running));
    const long long elapsed = IT::ElapsedMs(origin, IT::Clock::now());
    EXPECT_GE(elapsed, 1000);
    EXPECT_LT(elapsed, 1500);
}

TEST(IntervalTiming, AStopEndsASixtySecondWaitAtOnce)
{
    std::atomic<bool> running{true};
    std::atomic<long long> stoppedAfterMs{-1};
    IT::Clock::time_point stoppedAt;
    std::atomic<pid_t> waiterId{0};
    std::thread waiter([&] {
        waiterId = mxtest::ThisThreadId();
        const bool reached = IT::WaitForNextStart(IT::Clock::now(), 60, running);
        stoppedAfterMs = std::chrono::duration_cast<std::chrono::milliseconds>(IT::Clock::now() - stoppedAt).count();
        EXPECT_FALSE(reached);
    });
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the wait", waiterId, mxtest::Sleep::InTimedSleep, std::chrono::seconds(5)));
    stoppedAt = IT::Clock::now();
    running = false;
    waiter.join();
    // One 10 ms sleep, with room for a loaded machine.
    EXPECT_GE(stoppedAfterMs, 0);
    EXPECT_LT(stoppedAfterMs, 200);
}

}  // namespace
