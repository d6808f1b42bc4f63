// The five continuous workers without a window (also under ThreadSanitizer):
// the newest results kept in order while the counters run on, a hold during
// a measurement that still stores it, the end-of-run handshake, the 401
// rules, the per-measurement code reports and the bounded stores of the
// waveform and VRR tabs. The test thread plays the display refresh: it reads
// the counters and the lists under their mutexes while the worker runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include "FakeMXSDK.h"
#include "MeasurementStatics.h"
#include "WorkerEvents.h"
#include "mainwindow/FormMain.h"
#include "mxtest/Wait.h"

namespace {

using Chroma::FormMain;
using Chroma::MeasurementRun;
using Chroma::MeasurementSession;

// The session the workers borrow; the test thread plays the GUI.
MeasurementSession session;

using MeasurementTest::Recorder;
auto* const kBase = ::testing::AddGlobalTestEnvironment(new MeasurementTest::ToolkitBase);

enum class Worker { Color, JEITA, FMA, Waveform, VRR };

const char* Name(Worker worker)
{
    switch (worker) {
        case Worker::Color:
            return "colour";
        case Worker::JEITA:
            return "JEITA";
        case Worker::FMA:
            return "FMA";
        case Worker::Waveform:
            return "waveform";
        case Worker::VRR:
            return "VRR";
    }
    return "?";
}

// What the starter does (flags and counters, the finished flag cleared and
// the live count raised before the thread starts); the thread is returned
// rather than detached, so that the test knows its end.
std::thread Start(Worker worker, MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial, bool run = true)
{
    session.ContinueFlg = run;
    session._continueCurrentCount = 0;
    session._continueMeasureCount = 0;
    session._continueColorCurrentCount = 0;
    session._isMeasureThreadFinished = false;
    ++session._runningThreadCount;
    MeasurementRun conditions;
    conditions.serial = serial;
    conditions.frequencies = {10.0, 20.0, 30.0};
    conditions.sampleCount = 64;
    conditions.targetFrequency = 60.0;
    switch (worker) {
        case Worker::Color:
            return std::thread(&MeasurementSession::ContinuousMeasureThread_Color, &session, sdk, target, conditions);
        case Worker::JEITA:
            return std::thread(&MeasurementSession::ContinuousMeasureThread_JEITA, &session, sdk, target, conditions);
        case Worker::FMA:
            return std::thread(&MeasurementSession::ContinuousMeasureThread_FMA, &session, sdk, target, conditions);
        case Worker::Waveform:
            return std::thread(&MeasurementSession::ContinuousMeasureThread_WAVEFORM, &session, sdk, target,
                               conditions);
        case Worker::VRR:
            return std::thread(&MeasurementSession::ContinuousMeasureThread_VRR, &session, sdk, target, conditions);
    }
    return std::thread();
}

// The number of the measurement each stored result carries.
std::vector<int> StoredNumbers(Worker worker)
{
    std::vector<int> numbers;
    switch (worker) {
        case Worker::Color: {
            session.MeasList.Read([&](auto& colours) {
                for (const auto& r : colours)
                    numbers.push_back(static_cast<int>(r.getX()));
            });
            break;
        }
        case Worker::JEITA: {
            session.JEITAList.Read([&](auto& jeitas, auto&) {
                for (const auto& r : jeitas)
                    numbers.push_back(static_cast<int>(-r.getJEITA()));
            });
            break;
        }
        case Worker::FMA: {
            session.FMAList.Read([&](auto& fmas) {
                for (const auto& r : fmas)
                    numbers.push_back(static_cast<int>(r.getFMA()));
            });
            break;
        }
        case Worker::Waveform: {
            session.WAVEFORMList.Read([&](auto& waveforms, auto&) {
                for (const auto& r : waveforms)
                    numbers.push_back(static_cast<int>(r.average[1]));
            });
            break;
        }
        case Worker::VRR: {
            session.VRRList.Read([&](auto& vrrs, auto&) {
                for (const auto& r : vrrs)
                    numbers.push_back(static_cast<int>(r.vrrMax));
            });
            break;
        }
    }
    return numbers;
}

constexpr Worker kAll[] = {Worker::Color, Worker::JEITA, Worker::FMA, Worker::Waveform, Worker::VRR};

class ContinuousWorkers : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        MeasurementTest::ResetMeasurementSession(session);
        session._continueCurrentCount = 0;
        session._continueMeasureCount = 0;
    }
    // Clears the run flag during measurement number n (the hold pressed
    // while the instrument measures).
    void HoldDuring(int n)
    {
        m_sdk.onMeasure = [this, n] {
            if (++m_calls == n)
                session.ContinueFlg = false;
        };
    }

    MainWindowTest::FakeMXSDK m_sdk;
    Recorder m_target;
    std::atomic<int> m_calls{0};
};

TEST_F(ContinuousWorkers, TheNewestResultsStayInOrderWhileTheCountersRunOn)
{
    struct Case {
        Worker worker;
        int runs;
        size_t kept;
        long current;
    };
    const Case cases[] = {{Worker::Color, 250, 100, 100},
                          {Worker::JEITA, 130, 100, 100},
                          {Worker::FMA, 250, 100, 100},
                          {Worker::Waveform, 40, 1, 1},
                          {Worker::VRR, 130, 100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.worker));
        Clear();
        m_calls = 0;
        m_sdk.measureCount = 0;
        HoldDuring(c.runs);
        std::thread worker = Start(c.worker, &m_sdk, &m_target, 5);
        // The refresh's view while the worker runs: the list always holds
        // at least as many results as the count says, and never more than
        // the run keeps.
        long lastMeasured = 0;
        while (!session._isMeasureThreadFinished) {
            const long measured = session._continueMeasureCount;
            const long current = session._continueCurrentCount;
            EXPECT_GE(measured, lastMeasured);
            lastMeasured = measured;
            const size_t stored = StoredNumbers(c.worker).size();
            if (c.worker != Worker::VRR && c.worker != Worker::Waveform) {
                EXPECT_GE(stored, static_cast<size_t>(current));
            }
            EXPECT_LE(stored, c.kept);
            std::this_thread::yield();
        }
        // After the handshake the lists are read as the stop reads them.
        EXPECT_EQ(session._continueMeasureCount, c.runs);
        EXPECT_EQ(session._continueCurrentCount, c.current);
        const std::vector<int> numbers = StoredNumbers(c.worker);
        ASSERT_EQ(numbers.size(), c.kept);
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], c.runs - static_cast<int>(c.kept) + 1 + static_cast<int>(i));
        // The hold came during the last measurement: it was stored, and no
        // further one was made.
        EXPECT_EQ(m_calls, c.runs);
        EXPECT_TRUE(m_target.Take().empty());
        worker.join();
        EXPECT_EQ(session._runningThreadCount, 0);
        if (c.worker == Worker::Color) {
            EXPECT_EQ(session._continueColorCurrentCount, 100);
        }
        if (c.worker == Worker::VRR) {
            EXPECT_EQ(session.VRRList.CopyCompanion().trends.size(), 100u);
            EXPECT_EQ(session.VRRList.CopyCompanion().graphHistoryDrops, c.runs - 100);
            EXPECT_EQ(session._currentVRRSelection, 99);
        }
        if (c.worker == Worker::JEITA) {
            EXPECT_EQ(session.JEITAList.CopyCompanion().size(), 3u);
        }
    }
}

TEST_F(ContinuousWorkers, TheFinishedFlagStaysClearUntilTheWorkerHasEnded)
{
    for (Worker w : kAll) {
        SCOPED_TRACE(Name(w));
        Clear();
        // The worker is held inside its first measurement while the stop
        // clears the run flag.
        std::atomic<bool> inside{false}, release{false};
        m_sdk.onMeasure = [&] {
            inside = true;
            EXPECT_TRUE(
                mxtest::WaitUntil("the test's release", std::chrono::seconds(10), [&] { return release.load(); }));
        };
        std::thread worker = Start(w, &m_sdk, &m_target, 6);
        // Before the new thread has measured, the previous run's end does
        // not show.
        EXPECT_FALSE(session._isMeasureThreadFinished);
        EXPECT_TRUE(mxtest::WaitUntil("the worker's first measurement", std::chrono::seconds(10),
                                      [&] { return inside.load(); }));
        session.ContinueFlg = false;
        EXPECT_FALSE(session._isMeasureThreadFinished);
        EXPECT_EQ(session._runningThreadCount, 1);
        release = true;
        worker.join();
        EXPECT_TRUE(session._isMeasureThreadFinished);
        EXPECT_EQ(session._runningThreadCount, 0);
        // That measurement was stored.
        EXPECT_EQ(session._continueMeasureCount, 1);
        EXPECT_EQ(StoredNumbers(w).size(), 1u);
        m_sdk.onMeasure = nullptr;
    }
    // A run whose flag is clear before the worker starts measures nothing.
    for (Worker w : kAll) {
        SCOPED_TRACE(Name(w));
        Clear();
        const int before = m_sdk.measureCount;
        std::thread worker = Start(w, &m_sdk, &m_target, 7, false);
        worker.join();
        EXPECT_TRUE(session._isMeasureThreadFinished);
        EXPECT_EQ(session._runningThreadCount, 0);
        EXPECT_EQ(m_sdk.measureCount, before);
        EXPECT_TRUE(m_target.Take().empty());
    }
}

TEST_F(ContinuousWorkers, BusyStretchesAreRetriedSilentlyOnTheColourAndFMATabsOnly)
{
    for (Worker w : kAll) {
        SCOPED_TRACE(Name(w));
        Clear();
        m_calls = 0;
        // Calls 3 to 40 are answered 401; the run is held at the sixth
        // result.
        m_sdk.onMeasure = [this] {
            const int call = ++m_calls;
            m_sdk.measureResult = call >= 3 && call <= 40 ? 401 : 0;
            if (call == 44)
                session.ContinueFlg = false;
        };
        std::thread worker = Start(w, &m_sdk, &m_target, 8);
        worker.join();
        m_sdk.measureResult = 0;
        const std::vector<Recorder::Entry> events = m_target.Take();
        EXPECT_TRUE(session._isMeasureThreadFinished);
        if (w == Worker::Color || w == Worker::FMA) {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(session._continueMeasureCount, 6);
            EXPECT_EQ(StoredNumbers(w).size(), 6u);
            EXPECT_FALSE(session.ContinueFlg);
        } else {
            // The first 401 ends the run, the flag left set for the error
            // routine.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
            EXPECT_EQ(events[0].code, 401);
            EXPECT_EQ(events[0].serial, 8);
            EXPECT_EQ(session._continueMeasureCount, 2);
            EXPECT_EQ(m_calls, 3);
            EXPECT_TRUE(session.ContinueFlg);
        }
        m_sdk.onMeasure = nullptr;
    }
}

TEST_F(ContinuousWorkers, PerMeasurementCodesAreReportedOnChange)
{
    // Codes 20, 20, 20, ok, 20.
    const int codes[] = {20, 20, 20, 0, 20};
    for (Worker w : kAll) {
        SCOPED_TRACE(Name(w));
        Clear();
        m_calls = 0;
        m_sdk.onMeasure = [&] {
            const int call = ++m_calls;
            m_sdk.measureCode = codes[call - 1];
            if (call == 5)
                session.ContinueFlg = false;
        };
        std::thread worker = Start(w, &m_sdk, &m_target, 9);
        worker.join();
        m_sdk.measureCode = 0;
        const std::vector<Recorder::Entry> events = m_target.Take();
        std::vector<int> ids;
        for (const Recorder::Entry& e : events) {
            ids.push_back(e.id);
            EXPECT_EQ(e.serial, 9);
        }
        if (w == Worker::JEITA) {
            EXPECT_EQ(ids, std::vector<int>{FormMain::ID_MSG_MEASURE_ERROR_CODE});
        } else {
            const std::vector<int> expected = {FormMain::ID_MSG_MEASURE_ERROR_CODE, FormMain::ID_MSG_MEASURE_INFO,
                                               FormMain::ID_MSG_MEASURE_ERROR_CODE};
            EXPECT_EQ(ids, expected);
        }
        // Every result is stored and counted, flagged or not.
        EXPECT_EQ(session._continueMeasureCount, 5);
        m_sdk.onMeasure = nullptr;
    }
}

TEST_F(ContinuousWorkers, AFailedCallEndsTheRunWithItsCodeAndKeepsWhatWasStored)
{
    for (Worker w : kAll) {
        SCOPED_TRACE(Name(w));
        Clear();
        m_calls = 0;
        m_sdk.onMeasure = [this] { m_sdk.measureResult = ++m_calls == 4 ? 553 : 0; };
        std::thread worker = Start(w, &m_sdk, &m_target, 10);
        worker.join();
        m_sdk.measureResult = 0;
        const std::vector<Recorder::Entry> events = m_target.Take();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
        EXPECT_EQ(events[0].code, 553);
        EXPECT_EQ(session._continueMeasureCount, 3);
        EXPECT_TRUE(session._isMeasureThreadFinished);
        EXPECT_EQ(session._runningThreadCount, 0);
        m_sdk.onMeasure = nullptr;
    }
}

}  // namespace
