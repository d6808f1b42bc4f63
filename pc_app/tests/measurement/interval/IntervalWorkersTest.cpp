// The interval workers without a window (also under ThreadSanitizer),
// against the fake wrapper: what they store, the events they post to a
// plain handler, the stop rule and the finished flag on every way out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include "FakeMXSDK.h"
#include "MeasurementStatics.h"
#include "WorkerEvents.h"
#include "mainwindow/FormMain.h"
#include "mxtest/ThreadState.h"

namespace {

using Chroma::FormMain;

using MeasurementTest::Recorder;
// Registered during static initialisation, before the tests run. googletest takes ownership of the
// environment, so kBase only gives the call a place to run and must not be deleted.
auto* const kBase = ::testing::AddGlobalTestEnvironment(new MeasurementTest::ToolkitBase);

// Chooses the thread function that Start launches, and with it the list the results go to:
// MeasList for Color, FMAList for FMA.
enum class Worker { Color, FMA };

// Runs one worker at a time on m_thread. A test sets the fake's answers first, then calls Start,
// and reads the lists and events after the join. What it touches while the worker runs has to be
// an atomic, a flag made for that, or guarded by a lock.
class IntervalWorkers : public ::testing::Test {
protected:
    // The session the workers borrow; the test thread plays the GUI.
    Chroma::MeasurementSession session;
    void SetUp() override { MeasurementTest::ResetMeasurementSession(session); }
    void TearDown() override
    {
        // Still joinable when a failed ASSERT left the test before its join. Destroying a joinable
        // std::thread ends the whole process, so the run is stopped and joined here, with the flag
        // lowered first so that the worker does not go through its remaining measurements.
        if (m_thread.joinable()) {
            session.IntervalFlg = false;
            m_thread.join();
        }
        MeasurementTest::ResetMeasurementSession(session);
    }

    // What the starter does, with the thread joined here rather than
    // detached.
    void Start(Worker worker, int count, int seconds)
    {
        // All of this is set before the thread exists, so the worker cannot see the state of an
        // earlier run. The finished flag goes down and the thread count up here, which is why Join
        // can tell that the worker itself put both back.
        session.IntervalFlg = true;
        session._isMeasureThreadFinished = false;
        session._intervalCurrentSubCount = 0;
        ++session._runningThreadCount;
        Chroma::MeasurementRun run;
        run.serial = kSerial;
        run.count = count;
        run.seconds = seconds;
        // The thread gets its own copy of run, which may therefore be a local. The session, the
        // fake and the target go in as pointers and must outlive the thread.
        if (worker == Worker::Color)
            m_thread =
                std::thread(&Chroma::MeasurementSession::IntervalMeasureThread_Color, &session, &m_sdk, &m_target, run);
        else
            m_thread =
                std::thread(&Chroma::MeasurementSession::IntervalMeasureThread_FMA, &session, &m_sdk, &m_target, run);
    }
    void Join()
    {
        // The join comes first: it orders the worker's writes before the reads below and in the
        // test.
        m_thread.join();
        EXPECT_TRUE(session._isMeasureThreadFinished);
        EXPECT_EQ(session._runningThreadCount, 0);
    }
    // Answers of the fake, measurement by measurement (1, 2, ...): the SDK
    // result, and the per-measurement code with error type 2 when not 0.
    struct Answer {
        int result;
        int failedCode;
    };
    // Call this only while no worker runs, since the answers are replaced without a lock. It does
    // not rewind m_calls, so a test that scripts twice sets that to 0 itself. Measurements past
    // the end of the list succeed.
    void Script(std::vector<Answer> answers)
    {
        m_answers = std::move(answers);
        m_sdk.onMeasure = [this] {
            // The old value is the index: the third measurement gets call 2 and so the third
            // answer.
            const size_t call = m_calls++;
            const Answer a = call < m_answers.size() ? m_answers[call] : Answer{0, 0};
            m_sdk.measureResult = a.result;
            m_sdk.measureCode = a.failedCode;
        };
    }

    static constexpr long kSerial = 42;
    MainWindowTest::FakeMXSDK m_sdk;
    Recorder m_target;
    std::thread m_thread;
    std::vector<Answer> m_answers;
    // Counts only while a hook that increments it is installed; without one it stays at 0.
    std::atomic<size_t> m_calls{0};
};

TEST_F(IntervalWorkers, CountsMeasuresInOrderThenPostsTheCompletion)
{
    Start(Worker::Color, 5, 0);
    Join();
    ASSERT_EQ(session.MeasList.Size(), 5u);
    // The values rise 1, 2, ... 5, so a lost, doubled or swapped result shows up here.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(session.MeasList.Copy()[i].getY(), static_cast<double>(i + 1));
    EXPECT_EQ(session._intervalCurrentCount, 5);
    EXPECT_EQ(session._intervalCurrentSubCount, 5);
    const std::vector<Recorder::Entry> events = m_target.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, FormMain::ID_MSG_INTERVAL_STOP);
    EXPECT_EQ(events[0].serial, kSerial);
}

TEST_F(IntervalWorkers, CannotExecuteNowIsRetriedSilently)
{
    // Three calls for one stored result: the two refusals do not use up the count of 1.
    Script({{401, 0}, {401, 0}, {0, 0}});
    Start(Worker::Color, 1, 0);
    Join();
    EXPECT_EQ(m_calls, 3u);
    EXPECT_EQ(session.MeasList.Size(), 1u);
    EXPECT_EQ(session._intervalCurrentCount, 1);
    // No error and no code: only the completion.
    EXPECT_EQ(m_target.Ids(), std::vector<int>{FormMain::ID_MSG_INTERVAL_STOP});
}

TEST_F(IntervalWorkers, CannotExecuteNowOnFMAEndsTheRun)
{
    // One answer is enough: had the worker tried again, the unscripted call would have succeeded
    // and left a result in FMAList.
    Script({{401, 0}});
    Start(Worker::FMA, 3, 0);
    Join();
    EXPECT_TRUE(session.FMAList.Empty());
    const std::vector<Recorder::Entry> events = m_target.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
    EXPECT_EQ(events[0].code, 401);
}

TEST_F(IntervalWorkers, AnErrorOnTheThirdOfTenKeepsTwoAndEndsTheRun)
{
    for (Worker worker : {Worker::Color, Worker::FMA}) {
        SCOPED_TRACE(worker == Worker::Color ? "colour" : "FMA");
        MeasurementTest::ResetMeasurementSession(session);
        m_calls = 0;
        Script({{0, 0}, {0, 0}, {410, 0}});
        Start(worker, 10, 0);
        Join();
        // Seven measurements were still due, so exactly three calls show that the error ended the
        // run instead of being skipped.
        EXPECT_EQ(m_calls, 3u);
        EXPECT_EQ(worker == Worker::Color ? session.MeasList.Size() : session.FMAList.Size(), 2u);
        EXPECT_EQ(session._intervalCurrentCount, 2);
        const std::vector<Recorder::Entry> events = m_target.Take();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
        EXPECT_EQ(events[0].code, 410);
        EXPECT_EQ(events[0].serial, kSerial);
    }
}

TEST_F(IntervalWorkers, PerMeasurementCodesAreReportedOncePerChange)
{
    struct Row {
        const char* name;
        std::vector<Answer> answers;
        std::vector<std::pair<int, int>> events;  // id, code; the completion last
    };
    const int code = FormMain::ID_MSG_MEASURE_ERROR_CODE;
    const int info = FormMain::ID_MSG_MEASURE_INFO;
    const int stop = FormMain::ID_MSG_INTERVAL_STOP;
    // In the first row the good measurement posts nothing and does not make the later 5 count as a
    // change. After a 20, a good measurement does post, as an info event with code 0. In the third
    // row each code differs from the one before, so all three are posted.
    const std::vector<Row> rows = {
        {"5, 5, ok, 5", {{0, 5}, {0, 5}, {0, 0}, {0, 5}}, {{code, 5}, {stop, 0}}},
        {"20 then ok", {{0, 20}, {0, 0}}, {{code, 20}, {info, 0}, {stop, 0}}},
        {"20, 5, 20", {{0, 20}, {0, 5}, {0, 20}}, {{code, 20}, {code, 5}, {code, 20}, {stop, 0}}},
    };
    for (const Row& row : rows) {
        for (Worker worker : {Worker::Color, Worker::FMA}) {
            SCOPED_TRACE(std::string(row.name) + (worker == Worker::Color ? " colour" : " FMA"));
            MeasurementTest::ResetMeasurementSession(session);
            m_calls = 0;
            Script(row.answers);
            Start(worker, static_cast<int>(row.answers.size()), 0);
            Join();
            std::vector<std::pair<int, int>> got;
            for (const Recorder::Entry& e : m_target.Take())
                got.emplace_back(e.id, e.code);
            EXPECT_EQ(got, row.events);
            // Failed measurements are stored like any other.
            EXPECT_EQ(session._intervalCurrentCount, static_cast<long>(row.answers.size()));
        }
    }
}

TEST_F(IntervalWorkers, ACountOfZeroMeasuresNothingAndCompletesAtOnce)
{
    Start(Worker::Color, 0, 5);
    Join();
    // Read from the fake's own counter, because m_calls would be 0 here in any case.
    EXPECT_EQ(m_sdk.measureCount, 0);
    EXPECT_TRUE(session.MeasList.Empty());
    EXPECT_EQ(m_target.Ids(), std::vector<int>{FormMain::ID_MSG_INTERVAL_STOP});
}

TEST_F(IntervalWorkers, AStopDuringASixtySecondWaitEndsAtOnceWithoutCompletion)
{
    // Taken before Start, so that the worker can be told apart as the new thread.
    const std::set<pid_t> before = mxtest::ThreadIds();
    Start(Worker::Color, 3, 60);
    ASSERT_TRUE(mxtest::WaitUntil("the first result", std::chrono::seconds(10),
                                  [this] { return session._intervalCurrentCount >= 1; }));
    EXPECT_EQ(session._intervalCurrentCount, 1);
    // The stored result alone does not show that the worker has reached its wait. Stopping only
    // once it sleeps makes sure that the wait is what gets interrupted.
    ASSERT_TRUE(
        mxtest::WaitUntilANewThreadBlocks("the worker", before, mxtest::Sleep::InTimedSleep, std::chrono::seconds(5)));
    const auto stopped = std::chrono::steady_clock::now();
    session.IntervalFlg = false;
    m_thread.join();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stopped);
    // One 10 ms sleep, with room for a loaded machine.
    EXPECT_LT(took.count(), 200);
    EXPECT_TRUE(session._isMeasureThreadFinished);
    EXPECT_EQ(session.MeasList.Size(), 1u);
    EXPECT_TRUE(m_target.Take().empty());
}

TEST_F(IntervalWorkers, AStopDuringAMeasurementKeepsItsResult)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false, released = false;
    m_sdk.onMeasure = [&] {
        // Lets the first measurement through and holds the second, for which the old value is 1.
        if (m_calls++ != 1)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        inside = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    };
    Start(Worker::Color, 5, 0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The time limit turns a worker that never gets to its second measurement into a failure
        // instead of a hang.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return inside; }));
        // Lowered before the release, so the worker finds the run stopped when its measurement
        // returns. The other way round it could begin a third.
        session.IntervalFlg = false;
        released = true;
        changed.notify_all();
    }
    Join();
    // The first result and the held one, out of five asked for.
    EXPECT_EQ(session.MeasList.Size(), 2u);
    EXPECT_EQ(session._intervalCurrentCount, 2);
    EXPECT_EQ(session._intervalCurrentSubCount, 2);
    EXPECT_TRUE(m_target.Take().empty());
}

}  // namespace
