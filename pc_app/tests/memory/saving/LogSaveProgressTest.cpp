// The log-save progress: the window of step times, the estimate from it and
// from a pending record, and its use from the saving thread.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "memory/LogSaveProgress.h"

namespace {

using Chroma::LogSaveProgress;

TEST(LogSaveProgress, WindowLengths)
{
    // The window is 50 for 1000 records and stays at 1 for 10 records and even for none, so an
    // empty log still has a usable length.
    EXPECT_EQ(LogSaveProgress::WindowForOneLog(1000), 50);
    EXPECT_EQ(LogSaveProgress::WindowForOneLog(10), 1);
    EXPECT_EQ(LogSaveProgress::WindowForOneLog(0), 1);
    const struct {
        // The neighbours 6104 and 6105 pin the jump from 15 to 152, and 100000 records give 152
        // again.
        int total, window;
    } several[] = {{6104, 15}, {6105, 152}, {19, 1}, {100000, 152}, {0, 1}};
    for (const auto& c : several)
        EXPECT_EQ(LogSaveProgress::WindowForSeveralLogs(c.total), c.window) << c.total;
}

TEST(LogSaveProgress, TheEstimateFromTheLatestSteps)
{
    LogSaveProgress p;
    p.BeginSave(2000, 50);
    p.BeginLog(7, 2000);
    // Steps of 50 ms count as 100 ms: 1000 records left give 100 s.
    for (int i = 1; i <= 1000; ++i)
        p.OnRecord(i, 50);
    LogSaveProgress::Shown s = p.Snapshot();
    EXPECT_EQ(s.minutes, 1);
    EXPECT_EQ(s.seconds, 40);
    EXPECT_EQ(s.percentage, 50);
    EXPECT_EQ(s.logNo, 7);
    EXPECT_EQ(s.logDone, 1000);
    EXPECT_EQ(s.done, 1000);

    // Only the window counts: 50 slow steps replace the fast ones.
    for (int i = 1001; i <= 1050; ++i)
        p.OnRecord(i, 1000);
    s = p.Snapshot();
    // 2000 - 1050 leaves 950 records at 1000 ms each, so 950 s; a 100 ms step still in the average
    // would pull it lower.
    EXPECT_EQ(s.minutes * 60 + s.seconds, 950);
}

TEST(LogSaveProgress, NeverZeroSecondsBeforeTheEnd)
{
    LogSaveProgress p;
    p.BeginSave(5, 5);
    p.BeginLog(1, 5);
    for (int i = 1; i <= 4; ++i)
        p.OnRecord(i, 400);
    LogSaveProgress::Shown s = p.Snapshot();
    EXPECT_EQ(s.minutes, 0);
    // One record at 400 ms is rounded up to a full second, so that zero is kept for the end.
    EXPECT_EQ(s.seconds, 1) << "0.4 s left";
    p.OnRecord(5, 400);
    s = p.Snapshot();
    EXPECT_EQ(s.percentage, 100);
    EXPECT_EQ(s.seconds, 0);
    EXPECT_TRUE(p.AllDone());
}

TEST(LogSaveProgress, ATickCountsAPendingRecordAsThirtySeconds)
{
    LogSaveProgress p;
    p.BeginSave(1010, 10);
    p.BeginLog(1, 1010);
    for (int i = 1; i <= 10; ++i)
        p.OnRecord(i, 100);
    // The limit is exclusive: 1000 ms returns false, 1001 ms makes the waiting record count.
    EXPECT_FALSE(p.Tick(1000)) << "a second without a record changes nothing";
    EXPECT_TRUE(p.Tick(1001));
    LogSaveProgress::Shown s = p.Snapshot();
    // (30000 + 100 x 10) / 11 / 1000 s for each of 1000 records.
    EXPECT_EQ(s.minutes, 46);
    // 31000 / 11 is about 2818 ms a record, so 1000 records take 2818 s, which is 46 min and 58 s.
    EXPECT_EQ(s.seconds, 58);
    EXPECT_FALSE(p.Tick(1500)) << "the same estimate again";
}

TEST(LogSaveProgress, CountsBeyondTheTotalStayWithin100PerCent)
{
    LogSaveProgress p;
    p.BeginSave(3, 1);
    p.BeginLog(1, 3);
    for (int i = 1; i <= 5; ++i)
        p.OnRecord(i, 100);
    EXPECT_EQ(p.Snapshot().percentage, 100);
    // Five records have already passed the total of 3 and the skip adds ten more, yet the
    // percentage is held at 100.
    p.SkipLog(10);
    EXPECT_EQ(p.Snapshot().percentage, 100);

    LogSaveProgress empty;
    empty.BeginSave(0, 1);
    EXPECT_EQ(empty.Snapshot().percentage, 100) << "nothing to divide by";
}

// The saving thread records while the GUI thread shows and ticks.
TEST(LogSaveProgress, RecordsFromTheSavingThread)
{
    LogSaveProgress p;
    p.BeginSave(20000, LogSaveProgress::WindowForOneLog(20000));
    p.BeginLog(3, 20000);
    p.RestartClock();
    std::atomic<bool> done{false};
    std::thread saving([&] {
        for (int i = 1; i <= 20000; ++i)
            p.RecordNow(i);
        done = true;
    });
    int last = 0;
    bool monotone = true;
    while (!done) {
        const LogSaveProgress::Shown s = p.Snapshot();
        // Gathers the verdict of every turn for one check after the join: a count that fell back
        // or a percentage above 100 turns it false for good.
        monotone = monotone && s.done >= last && s.percentage <= 100;
        last = s.done;
        p.TickNow();
    }
    saving.join();
    EXPECT_TRUE(monotone);
    EXPECT_EQ(p.Snapshot().done, 20000);
    EXPECT_EQ(p.Snapshot().percentage, 100);
}

}  // namespace
