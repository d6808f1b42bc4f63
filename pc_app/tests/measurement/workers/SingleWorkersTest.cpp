// The five single-measurement workers without a window (also under
// ThreadSanitizer): each posts exactly one event carrying its run's serial
// to a plain handler, stores its result only when it measured, lowers the
// count of live workers as its last act; the FMA worker's finished flag,
// the JEITA worker's own frequency list and the VRR stores' limit.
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

namespace {

using Chroma::FormMain;
using Chroma::MeasurementRun;
using Chroma::MeasurementSession;

// The session the workers borrow; the test thread plays the GUI.
MeasurementSession session;
// The conditions a run copies when it starts.
MeasurementRun conditions;

using MeasurementTest::Recorder;
// Registered during static initialisation, so it is in place before the first test. Googletest
// takes ownership of the pointer and deletes it.
auto* const kBase = ::testing::AddGlobalTestEnvironment(new MeasurementTest::ToolkitBase);

enum class Worker { Color, JEITA, FMA, Waveform, VRR };

// What the starter does: the count raised before the thread starts; the
// thread joined here rather than detached, so that the test knows its end.
void RunWorker(Worker worker, MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial,
               std::vector<double> freqs = std::vector<double>())
{
    // std::thread copies run when it is made, so a later change to conditions cannot reach a
    // worker already started. The SDK and the target go as bare pointers and must stay alive until
    // the join.
    MeasurementRun run = conditions;
    run.serial = serial;
    run.frequencies = freqs;
    run.sampleCount = 64;
    run.targetFrequency = 60.0;
    // The worker lowers this count itself; raised after the start, it could drop to -1 for a
    // moment when the worker is fast.
    ++session._runningThreadCount;
    std::thread thread;
    switch (worker) {
        case Worker::Color:
            thread = std::thread(&MeasurementSession::SingleMeasureThread_Color, &session, sdk, target, run);
            break;
        case Worker::JEITA:
            thread = std::thread(&MeasurementSession::SingleMeasureThread_JEITA, &session, sdk, target, run);
            break;
        case Worker::FMA:
            // Cleared before the start, so that a true value after the join was set by this worker
            // and is not left over from an earlier run.
            session._isMeasureThreadFinished = false;
            thread = std::thread(&MeasurementSession::SingleMeasureThread_FMA, &session, sdk, target, run);
            break;
        case Worker::Waveform:
            thread = std::thread(&MeasurementSession::SingleMeasureThread_WAVEFORM, &session, sdk, target, run);
            break;
        case Worker::VRR:
            thread = std::thread(&MeasurementSession::SingleMeasureThread_VRR, &session, sdk, target, run);
            break;
    }
    // A Worker value without a case above would leave thread empty, and joining that throws
    // std::system_error.
    thread.join();
}

// Number of records in the list that the given worker appends to. It is compared before and after
// a run, because the lists keep growing within a test.
size_t Stored(Worker worker)
{
    switch (worker) {
        case Worker::Color:
            return session.MeasList.Size();
        case Worker::JEITA:
            return session.JEITAList.Size();
        case Worker::FMA:
            return session.FMAList.Size();
        case Worker::Waveform:
            return session.WAVEFORMList.Size();
        case Worker::VRR:
            return session.VRRList.Size();
    }
    return 0;
}

// session and conditions outlive a test, so they are reset on both sides of it. The fake SDK and
// the recorder are members and start new each time, as googletest builds one fixture object per
// test.
class SingleWorkers : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        MeasurementTest::ResetMeasurementSession(session);
        conditions = MeasurementRun();
    }
    MainWindowTest::FakeMXSDK m_sdk;
    Recorder m_target;
};

TEST_F(SingleWorkers, EachPostsExactlyOneEventWithItsSerialAndStoresOnlyWhatItMeasured)
{
    const Worker workers[] = {Worker::Color, Worker::JEITA, Worker::FMA, Worker::Waveform, Worker::VRR};
    // Incremented before use: the fifteen runs (five workers, three results) carry 41 to 55, so an
    // event left from an earlier run cannot pass for the current one.
    long serial = 40;
    for (Worker worker : workers) {
        // 0 is a measurement that worked; 410 and 553 are failures that must come back unchanged
        // as the event's code.
        for (int result : {0, 410, 553}) {
            SCOPED_TRACE(::testing::Message() << "worker " << static_cast<int>(worker) << " result " << result);
            m_sdk.measureResult = result;
            const size_t before = Stored(worker);
            RunWorker(worker, &m_sdk, &m_target, ++serial);
            const std::vector<Recorder::Entry> events = m_target.Take();
            // Ends the test on failure, because events[0] below would be out of range on an empty
            // list.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].serial, serial);
            if (result == 0) {
                EXPECT_EQ(events[0].id, FormMain::ID_MSG_SINGLE_STOP);
                EXPECT_EQ(Stored(worker), before + 1);
            } else {
                EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
                EXPECT_EQ(events[0].code, result);
                EXPECT_EQ(Stored(worker), before);
            }
            EXPECT_EQ(session._runningThreadCount, 0);
            if (worker == Worker::FMA)
                EXPECT_TRUE(session._isMeasureThreadFinished);
        }
    }
}

TEST_F(SingleWorkers, TheWaveformStatisticsComeFromTheWeightedSeriesWhenAFilterIsSelected)
{
    for (int filter : {0, 1}) {
        SCOPED_TRACE(filter);
        conditions.waveformFilter = filter;
        RunWorker(Worker::Waveform, &m_sdk, &m_target, 7);
        ASSERT_EQ(m_target.Take().size(), 1u);
        const MX_SDK::Waveform_MeasureData record = session.WAVEFORMList.Copy().back();
        const double n = m_sdk.measureCount;
        for (size_t key = 0; key < 5; ++key)
            EXPECT_DOUBLE_EQ(record.average[key], n);
        // Without a filter the weighted series are emptied.
        EXPECT_EQ(session.WAVEFORMList.CopyCompanion().weighted.data.empty(), filter == 0);
        EXPECT_DOUBLE_EQ(session._waveform_last_measure_time, 1.0);
        EXPECT_TRUE(session._waveform_last_result_valid);
    }
    // Code 22: stored as invalid, the series emptied.
    m_sdk.measureCode = 22;
    RunWorker(Worker::Waveform, &m_sdk, &m_target, 8);
    // The code is separate from measureResult: a run with code 22 still ends with the normal stop
    // event, not with ID_MSG_MEASURE_ERROR.
    ASSERT_EQ(m_target.Take().at(0).id, FormMain::ID_MSG_SINGLE_STOP);
    // Two records from the loop and this one: an invalid measurement is appended too.
    EXPECT_EQ(session.WAVEFORMList.Size(), 3u);
    EXPECT_TRUE(session.WAVEFORMList.CopyCompanion().raw.data.empty());
    EXPECT_FALSE(session._waveform_last_result_valid);
    EXPECT_DOUBLE_EQ(session._waveform_last_measure_time, 0.0);
}

TEST_F(SingleWorkers, TheJeitaWorkerMeasuresAtItsOwnCopyAndPublishesIt)
{
    RunWorker(Worker::JEITA, &m_sdk, &m_target, 3, std::vector<double>{10.0, 20.0, 30.0});
    ASSERT_EQ(m_target.Take().size(), 1u);
    // Update hands over the records and their frequency list in one call. A failing ASSERT_EQ
    // inside leaves the lambda, not the test.
    session.JEITAList.Update([&](auto& jeitas, auto& jeitaFrequencies) {
        EXPECT_EQ(jeitaFrequencies, (std::vector<double>{10.0, 20.0, 30.0}));
        ASSERT_EQ(jeitas.size(), 1u);
        EXPECT_EQ(jeitas.back().getSpectrumFreq(), jeitaFrequencies);
        EXPECT_EQ(jeitas.back().getSpectrum().size(), 3u);
    });
}

TEST_F(SingleWorkers, VrrStoresStayAtAHundredAndCountTheDroppedGraphEntries)
{
    for (int i = 0; i < 103; ++i)
        RunWorker(Worker::VRR, &m_sdk, &m_target, i + 1);
    // The limit of a hundred applies to the stores, not to the events.
    EXPECT_EQ(m_target.Take().size(), 103u);
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        EXPECT_EQ(vrrs.size(), 100u);
        EXPECT_EQ(vrrStores.trends.size(), 100u);
        EXPECT_EQ(vrrStores.graphHistoryDrops, 3);
        EXPECT_EQ(vrrStores.trends.front().trend, std::vector<double>{4.0});
        EXPECT_DOUBLE_EQ(vrrs.front().vrrAve, 4.0);
        // The selection is an index into the capped list, so after 103 runs it points at the last
        // place, 99, and not at 102.
        EXPECT_EQ(session._latestVRRSelection, 99);
    });
    // A code of 8 or more: the record is invalid, read out nothing, and
    // still takes its place.
    m_sdk.measureCode = 8;
    RunWorker(Worker::VRR, &m_sdk, &m_target, 200);
    EXPECT_EQ(m_target.Take().at(0).id, FormMain::ID_MSG_SINGLE_STOP);
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        EXPECT_EQ(vrrs.size(), 100u);
        EXPECT_EQ(vrrStores.trends.size(), 100u);
        EXPECT_FALSE(vrrs.back().valid);
        EXPECT_TRUE(vrrStores.trends.back().trend.empty());
        EXPECT_FALSE(session.VRR_last_result_valid);
        // One more run on a full list pushes out one more entry, valid or not: 104 runs less 100
        // places.
        EXPECT_EQ(vrrStores.graphHistoryDrops, 4);
    });
}

TEST_F(SingleWorkers, AppendsUnderTheMutexesWhileTheGuiThreadReads)
{
    std::atomic<bool> stop{false};
    std::atomic<size_t> seen{0};
    std::thread reader([&] {
        while (!stop) {
            seen = session.MeasList.Size();
            session.VRRList.Read([&](auto& vrrs, auto&) {
                // The reader can get here before the first VRR run has stored anything, when there
                // is no last record to look at.
                if (!vrrs.empty())
                    seen += vrrs.back().valid ? 0 : 1;
            });
            (void)session._currentVRRSelection.load();
            (void)session.VRR_last_measure_time.load();
            (void)session._runningThreadCount.load();
        }
    });
    for (int i = 0; i < 100; ++i) {
        // Even turns run Color and odd turns VRR, which gives the 50 records in each list checked
        // at the end.
        RunWorker(i % 2 == 0 ? Worker::Color : Worker::VRR, &m_sdk, &m_target, i + 1);
        ASSERT_EQ(m_target.Take().size(), 1u);
    }
    // Set before the join, as the reader loops until it sees the flag; the other way round join()
    // would not return.
    stop = true;
    reader.join();
    EXPECT_EQ(session.MeasList.Size(), 50u);
    EXPECT_EQ(session.VRRList.Size(), 50u);
    EXPECT_EQ(session._runningThreadCount, 0);
}

}  // namespace
