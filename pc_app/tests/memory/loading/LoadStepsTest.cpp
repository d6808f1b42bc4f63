// The loading steps: what each step reads, when it stops, the percentage
// and the remaining-time estimate on a clock the test moves.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "memory/ReadDataLoadSteps.h"

namespace {

using Chroma::ReadDataLoadSteps;
using Clock = std::chrono::steady_clock;

// The callbacks made by Steps() hold this, and Progress() refers to the atomics, so the object has
// to stay in place while the steps run. The starting values of -1 tell a number that was not
// published from a 0 that was.
struct StepRun {
    std::atomic<int> percentage{-1};
    std::atomic<bool> estimating{false};
    std::atomic<int> remaining{-1};
    std::vector<int> measurements, logs;
    // Per step (after it) what the GUI thread would see.
    std::vector<int> percentages, estimates;
    std::vector<bool> estimatingAfter;
    Clock::time_point now{};
    int stepMs = 400;

    Chroma::ReadDataLoadProgress Progress() { return {percentage, estimating, remaining}; }

    ReadDataLoadSteps Steps()
    {
        ReadDataLoadSteps s;
        // The check runs before each step, which makes it the place to look at what the step
        // before it published. The first call records nothing, so 200 steps give 199 entries and
        // index k - 1 belongs to step k.
        s.remoteModeHeld = [this] {
            // The step before this one has been published.
            if (!measurements.empty() || !logs.empty()) {
                percentages.push_back(percentage);
                estimates.push_back(remaining);
                estimatingAfter.push_back(estimating);
            }
            return true;
        };
        s.readMeasurement = [this](int n) {
            measurements.push_back(n);
            // The fake clock moves only inside the two reads, so each step lasts exactly stepMs
            // and the estimates can be worked out by hand.
            now += std::chrono::milliseconds(stepMs);
            return true;
        };
        s.readLog = [this](int n) {
            logs.push_back(n);
            now += std::chrono::milliseconds(stepMs);
            return true;
        };
        s.now = [this] { return now; };
        return s;
    }
};

TEST(LoadSteps, ReadsDataNumbersThenLogsAndEstimatesFromTheLastTenSteps)
{
    StepRun run;
    ASSERT_TRUE(Chroma::RunReadDataLoadSteps(run.Steps(), run.Progress()));
    ASSERT_EQ(run.measurements.size(), 100u);
    ASSERT_EQ(run.logs.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(run.measurements[i], i + 1);
        EXPECT_EQ(run.logs[i], i + 1);
    }
    // Seen after steps 1..199 (the 200th ends the task).
    ASSERT_EQ(run.percentages.size(), 199u);
    // The percentage is step / 200 cut to a whole number: 0.5 gives 0, 1.0 gives 1, and 99.5 after
    // step 199 gives 99.
    EXPECT_EQ(run.percentages[0], 0) << "after step 1";
    EXPECT_EQ(run.percentages[1], 1) << "after step 2";
    EXPECT_EQ(run.percentages[198], 99);
    EXPECT_EQ(run.percentage, 100);
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(run.estimatingAfter[k - 1]) << "step " << k;
    // Ten finished steps are needed for an estimate, so step 11 is the first to publish one: 190 x
    // 0.4 s = 76 s.
    EXPECT_FALSE(run.estimatingAfter[10]);
    // (201 - k) x 400 ms at step k.
    EXPECT_EQ(run.estimates[10], 76) << "step 11";
    EXPECT_EQ(run.estimates[11], 75) << "step 12: 189 x 0.4 s, truncated";
    EXPECT_EQ(run.estimates[198], 0) << "step 199: 2 x 0.4 s";
}

TEST(LoadSteps, TheEstimateFollowsTheLastTenStepsOnly)
{
    StepRun run;
    ReadDataLoadSteps steps = run.Steps();
    int step = 0;
    steps.readMeasurement = [&](int) {
        ++step;
        // Ten slow steps of 2 s, then 100 ms ones.
        run.now += std::chrono::milliseconds(step <= 10 ? 2000 : 100);
        return step < 25;
    };
    std::vector<int> seen;
    steps.remoteModeHeld = [&] {
        // Nothing is skipped here, unlike in StepRun, so seen[0] comes from before the first step
        // and seen[k] is the value left by step k.
        seen.push_back(run.remaining);
        return true;
    };
    EXPECT_FALSE(Chroma::RunReadDataLoadSteps(steps, run.Progress()));
    // After step 11: 190 steps x 2 s; after step 21, only fast steps are in
    // the window: 180 x 0.1 s.
    EXPECT_EQ(seen[11], 380);
    EXPECT_EQ(seen[21], 18);
}

TEST(LoadSteps, StopsAtTheFirstFailure)
{
    struct Case {
        const char* name;
        int failingMeasurement;  // 0: none
        int failingLog;
        int remoteLostAtStep;  // 0: never
        int measurementsRead, logsRead;
    };
    // The counts include the read that failed: measurement 7 failing gives 7 read. Remote mode
    // lost before step 150 leaves 149 steps, which are 100 measurements and 49 logs.
    const Case cases[] = {
        {"a measurement read fails", 7, 0, 0, 7, 0},
        {"the last log fails", 0, 100, 0, 100, 100},
        {"remote mode lost before step 150", 0, 0, 150, 100, 49},
        {"remote mode lost at once", 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        ReadDataLoadSteps steps = run.Steps();
        int step = 0;
        // Call number remoteLostAtStep answers false. A 0 never matches, as step is already 1 at
        // the first call.
        steps.remoteModeHeld = [&] { return ++step != c.remoteLostAtStep; };
        steps.readMeasurement = [&](int n) {
            run.measurements.push_back(n);
            return n != c.failingMeasurement;
        };
        steps.readLog = [&](int n) {
            run.logs.push_back(n);
            return n != c.failingLog;
        };
        EXPECT_FALSE(Chroma::RunReadDataLoadSteps(steps, run.Progress()));
        EXPECT_EQ(static_cast<int>(run.measurements.size()), c.measurementsRead);
        EXPECT_EQ(static_cast<int>(run.logs.size()), c.logsRead);
    }
}

// The GUI thread polls the three values while the task runs on its own
// thread, as the readout window does.
TEST(LoadSteps, TheProgressIsReadWhileTheTaskRuns)
{
    std::atomic<int> percentage{0};
    std::atomic<bool> estimating{true};
    std::atomic<int> remaining{0};
    std::atomic<bool> done{false};
    ReadDataLoadSteps steps;
    steps.remoteModeHeld = [] { return true; };
    steps.readMeasurement = [](int) { return true; };
    steps.readLog = [](int) { return true; };
    // A plain bool is enough: the task writes it, and the test thread reads it after the join.
    bool result = false;
    std::thread task([&] {
        result = Chroma::RunReadDataLoadSteps(steps, {percentage, estimating, remaining});
        done = true;
    });
    int last = 0;
    bool monotone = true;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!done && Clock::now() < deadline) {
        const int p = percentage;
        // Once false it stays false, so a single backward move seen at any poll fails the check
        // after the loop.
        monotone = monotone && p >= last;
        last = p;
        (void)estimating.load();
        (void)remaining.load();
        std::this_thread::yield();
    }
    task.join();
    EXPECT_TRUE(done) << "the task did not end within 20 s";
    EXPECT_TRUE(result);
    EXPECT_TRUE(monotone);
    EXPECT_EQ(percentage, 100);
}

}  // namespace
