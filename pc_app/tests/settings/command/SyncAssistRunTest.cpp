// The sync-assist worker without a display: its batches and history, a
// stop during a batch and between batches, a worker that ends by itself
// after a 401 or an error, and a frequency taken over before the next batch.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Calculation.h"
#include "settings/SyncAssistRun.h"

namespace {

using Chroma::SyncAssistRun;

constexpr auto kDeadline = std::chrono::seconds(20);

// Batch k (from 1) measures 100, 100 + k, 100, 100 + k, ...; a measurement
// may be held until released, and one may fail with a code.
class FakeInstrument : public Chroma::SyncAssistInstrument {
public:
    int SetInternalSync(double hz) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        syncs.push_back(hz);
        return 0;
    }
    int MeasureLv(double, double& lv) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        const int n = calls++;
        if (n == holdAt) {
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        if (n == failAt)
            return failCode;
        const int batch = n / samplingNo + 1;
        lv = n % 2 == 0 ? 100.0 : 100.0 + batch;
        return 0;
    }
    // Waits until what() holds, with the deadline.
    template <class Condition>
    bool WaitFor(Condition what)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kDeadline, what);
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    void Woken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++wakes;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<double> syncs;
    int samplingNo = 2;
    int calls = 0;
    int holdAt = -1;
    bool held = false;
    bool released = false;
    int failAt = -1;
    int failCode = 0;
    int wakes = 0;
};

double Spread(int batch)
{
    double spread = 0.0;
    Chroma::Calculation::StdDeviationLv({100.0, 100.0 + batch}, spread);
    return spread;
}

// Polls the run's end (it has no signal of its own) up to the deadline.
bool FinishesInTime(const SyncAssistRun& run)
{
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while (!run.IsFinished()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(SyncAssistRun, EveryBatchAddsItsSpreadOnceInOrderAndTheOldestGoesAfter100)
{
    FakeInstrument fake;
    SyncAssistRun run;
    std::vector<int> errors;
    ASSERT_TRUE(run.Start(
        fake, 2, 60.0, [&](int code) { errors.push_back(code); }, [&] { fake.Woken(); }));
    ASSERT_TRUE(fake.WaitFor([&] { return fake.wakes >= 105; })) << "105 batches in time";
    run.Stop();
    EXPECT_TRUE(run.IsFinished());
    const long batches = run.MeasureCount();
    ASSERT_GE(batches, 105);
    EXPECT_EQ(run.CurrentCount(), 100);
    const std::vector<double> history = run.History();
    ASSERT_EQ(history.size(), SyncAssistRun::kHistory);
    // The last 100 batches, oldest first.
    for (size_t i = 0; i < history.size(); ++i)
        EXPECT_NEAR(history[i], Spread(static_cast<int>(batches - 99 + static_cast<long>(i))), 1e-9) << i;
    EXPECT_NEAR(run.Latest(), Spread(static_cast<int>(batches)), 1e-9);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(fake.syncs, std::vector<double>{60.0}) << "internal sync set once for an unchanged frequency";
}

TEST(SyncAssistRun, TheHistoryStartsAsAHundredZerosFilledFromTheFront)
{
    FakeInstrument fake;
    fake.holdAt = 6;  // in batch 4
    SyncAssistRun run;
    ASSERT_TRUE(run.Start(fake, 2, 50.0, nullptr, [&] { fake.Woken(); }));
    ASSERT_TRUE(fake.WaitFor([&] { return fake.held; }));
    std::vector<double> expected(SyncAssistRun::kHistory, 0.0);
    for (int b = 1; b <= 3; ++b)
        expected[static_cast<size_t>(b - 1)] = Spread(b);
    const std::vector<double> history = run.History();
    ASSERT_EQ(history.size(), expected.size());
    for (size_t i = 0; i < history.size(); ++i)
        EXPECT_NEAR(history[i], expected[i], 1e-9) << i;
    EXPECT_EQ(run.CurrentCount(), 3);
    // A stop during the batch: the batch adds nothing.
    run.SetFrequency(70.0);
    run.RequestStop();
    fake.Release();
    run.Stop();
    EXPECT_EQ(run.MeasureCount(), 3);
    EXPECT_TRUE(run.IsFinished());
    EXPECT_FALSE(run.IsActive());
}

TEST(SyncAssistRun, AStopBetweenBatchesEndsTheWorkerAfterTheLastWholeBatch)
{
    FakeInstrument fake;
    SyncAssistRun run;
    ASSERT_TRUE(run.Start(fake, 3, 50.0, nullptr, [&] { fake.Woken(); }));
    ASSERT_TRUE(fake.WaitFor([&] { return fake.wakes >= 2; }));
    run.Stop();
    EXPECT_TRUE(run.IsFinished());
    const long batches = run.MeasureCount();
    EXPECT_GE(batches, 2);
    // Every call belongs to a whole batch, or to the one the stop cut short.
    EXPECT_LE(fake.calls, (batches + 1) * 3);
    EXPECT_EQ(fake.wakes, batches) << "a value without its wake, or a wake twice";
}

TEST(SyncAssistRun, AWorkerThatEndsByItselfLeavesTheRunActive)
{
    struct Case {
        const char* what;
        int code;
        std::vector<int> reported;
    };
    for (const Case& c : {Case{"a 401", 401, {}}, Case{"an error", 510, {510}}}) {
        SCOPED_TRACE(c.what);
        FakeInstrument fake;
        fake.failAt = 5;  // in batch 3
        fake.failCode = c.code;
        std::vector<int> errors;
        std::mutex errorMutex;
        SyncAssistRun run;
        ASSERT_TRUE(run.Start(
            fake, 2, 50.0,
            [&](int code) {
                std::lock_guard<std::mutex> lock(errorMutex);
                errors.push_back(code);
            },
            [&] { fake.Woken(); }));
        // The worker ends on its own; the owner sees it finished while the
        // run is still on.
        ASSERT_TRUE(FinishesInTime(run)) << "the worker went on";
        EXPECT_TRUE(run.IsActive());
        run.Stop();
        EXPECT_EQ(run.MeasureCount(), 2);
        EXPECT_EQ(fake.calls, 6) << "measured on after a short batch";
        std::lock_guard<std::mutex> lock(errorMutex);
        EXPECT_EQ(errors, c.reported);
    }
}

TEST(SyncAssistRun, AChangedFrequencyIsSetBeforeTheNextBatch)
{
    FakeInstrument fake;
    fake.holdAt = 2;  // the first measurement of batch 2
    SyncAssistRun run;
    ASSERT_TRUE(run.Start(fake, 2, 50.0, nullptr, [&] { fake.Woken(); }));
    ASSERT_TRUE(fake.WaitFor([&] { return fake.held; }));
    run.SetFrequency(59.94);
    fake.Release();
    ASSERT_TRUE(fake.WaitFor([&] { return fake.syncs.size() >= 2; })) << "the new frequency never set";
    run.Stop();
    EXPECT_EQ(fake.syncs, (std::vector<double>{50.0, 59.94}));
}

}  // namespace
