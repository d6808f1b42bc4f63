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

using MeasurementTest::Recorder;
auto* const kBase = ::testing::AddGlobalTestEnvironment(new MeasurementTest::ToolkitBase);

enum class Worker { Color, JEITA, FMA, Waveform, VRR };

// What the starter does: the count raised before the thread starts; the
// thread joined here rather than detached, so that the test knows its end.
void RunWorker(Worker worker, MX_SDK::MXSDK* sdk, wxEvtHandler* target, long serial,
         std::vector<double> freqs = std::vector<double>())
{
    ++FormMain::_runningThreadCount;
    std::thread thread;
    switch (worker) {
        case Worker::Color:
            thread = std::thread(&FormMain::SingleMeasureThread_Color, sdk, target, serial);
            break;
        case Worker::JEITA:
            thread = std::thread(&FormMain::SingleMeasureThread_JEITA, sdk, target, serial, freqs, 64, 60.0);
            break;
        case Worker::FMA:
            FormMain::_isMeasureThreadFinished = false;
            thread = std::thread(&FormMain::SingleMeasureThread_FMA, sdk, target, serial);
            break;
        case Worker::Waveform:
            thread = std::thread(&FormMain::SingleMeasureThread_WAVEFORM, sdk, target, serial, freqs, 64);
            break;
        case Worker::VRR:
            thread = std::thread(&FormMain::SingleMeasureThread_VRR, sdk, target, serial, 64);
            break;
    }
    thread.join();
}

size_t Stored(Worker worker)
{
    switch (worker) {
        case Worker::Color:
            return FormMain::_MeasList.size();
        case Worker::JEITA:
            return FormMain::_JEITAList.size();
        case Worker::FMA:
            return FormMain::_FMAList.size();
        case Worker::Waveform:
            return FormMain::_WAVEFORMList.size();
        case Worker::VRR:
            return FormMain::_VRRList.size();
    }
    return 0;
}

class SingleWorkers : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        MeasurementTest::ResetMeasurementStatics();
        FormMain::_WaveformFilterSelected = 0;
    }
    MainWindowTest::FakeMXSDK m_sdk;
    Recorder m_target;
};

TEST_F(SingleWorkers, EachPostsExactlyOneEventWithItsSerialAndStoresOnlyWhatItMeasured)
{
    const Worker workers[] = {Worker::Color, Worker::JEITA, Worker::FMA, Worker::Waveform, Worker::VRR};
    long serial = 40;
    for (Worker worker : workers) {
        for (int result : {0, 410, 553}) {
            SCOPED_TRACE(::testing::Message() << "worker " << static_cast<int>(worker) << " result " << result);
            m_sdk.measureResult = result;
            const size_t before = Stored(worker);
            RunWorker(worker, &m_sdk, &m_target, ++serial);
            const std::vector<Recorder::Entry> events = m_target.Take();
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
            EXPECT_EQ(FormMain::_runningThreadCount, 0);
            if (worker == Worker::FMA)
                EXPECT_TRUE(FormMain::_isMeasureThreadFinished);
        }
    }
}

TEST_F(SingleWorkers, TheWaveformStatisticsComeFromTheWeightedSeriesWhenAFilterIsSelected)
{
    for (int filter : {0, 1}) {
        SCOPED_TRACE(filter);
        FormMain::_WaveformFilterSelected = filter;
        RunWorker(Worker::Waveform, &m_sdk, &m_target, 7);
        ASSERT_EQ(m_target.Take().size(), 1u);
        const MX_SDK::Waveform_MeasureData& record = FormMain::_WAVEFORMList.back();
        const double n = m_sdk.measureCount;
        for (size_t key = 0; key < 5; ++key)
            EXPECT_DOUBLE_EQ(record.average[key], n);
        // Without a filter the weighted series are emptied.
        EXPECT_EQ(FormMain::_WAVEFORMFilterCount.data.empty(), filter == 0);
        EXPECT_DOUBLE_EQ(FormMain::_waveform_last_measure_time, 1.0);
        EXPECT_TRUE(FormMain::_waveform_last_result_valid);
    }
    // Code 22: stored as invalid, the series emptied.
    m_sdk.measureCode = 22;
    RunWorker(Worker::Waveform, &m_sdk, &m_target, 8);
    ASSERT_EQ(m_target.Take().at(0).id, FormMain::ID_MSG_SINGLE_STOP);
    EXPECT_EQ(FormMain::_WAVEFORMList.size(), 3u);
    EXPECT_TRUE(FormMain::_WAVEFORMCount.data.empty());
    EXPECT_FALSE(FormMain::_waveform_last_result_valid);
    EXPECT_DOUBLE_EQ(FormMain::_waveform_last_measure_time, 0.0);
}

TEST_F(SingleWorkers, TheJeitaWorkerMeasuresAtItsOwnCopyAndPublishesIt)
{
    RunWorker(Worker::JEITA, &m_sdk, &m_target, 3, std::vector<double>{10.0, 20.0, 30.0});
    ASSERT_EQ(m_target.Take().size(), 1u);
    wxMutexLocker lock(FormMain::_mutexJEITAList);
    EXPECT_EQ(FormMain::_JEITAListFrequencies, (std::vector<double>{10.0, 20.0, 30.0}));
    ASSERT_EQ(FormMain::_JEITAList.size(), 1u);
    EXPECT_EQ(FormMain::_JEITAList.back().getSpectrumFreq(), FormMain::_JEITAListFrequencies);
    EXPECT_EQ(FormMain::_JEITAList.back().getSpectrum().size(), 3u);
}

TEST_F(SingleWorkers, VrrStoresStayAtAHundredAndCountTheDroppedGraphEntries)
{
    for (int i = 0; i < 103; ++i)
        RunWorker(Worker::VRR, &m_sdk, &m_target, i + 1);
    EXPECT_EQ(m_target.Take().size(), 103u);
    {
        wxMutexLocker lock(FormMain::_mutexVRRList);
        EXPECT_EQ(FormMain::_VRRList.size(), 100u);
        EXPECT_EQ(FormMain::_VRRCount.size(), 100u);
        EXPECT_EQ(FormMain::_VRRGraphHistoryDrops, 3);
        EXPECT_EQ(FormMain::_VRRCount.front().trend, std::vector<double>{4.0});
        EXPECT_DOUBLE_EQ(FormMain::_VRRList.front().vrrAve, 4.0);
        EXPECT_EQ(FormMain::_latestVRRSelection, 99);
    }
    // A code of 8 or more: the record is invalid, read out nothing, and
    // still takes its place.
    m_sdk.measureCode = 8;
    RunWorker(Worker::VRR, &m_sdk, &m_target, 200);
    EXPECT_EQ(m_target.Take().at(0).id, FormMain::ID_MSG_SINGLE_STOP);
    wxMutexLocker lock(FormMain::_mutexVRRList);
    EXPECT_EQ(FormMain::_VRRList.size(), 100u);
    EXPECT_EQ(FormMain::_VRRCount.size(), 100u);
    EXPECT_FALSE(FormMain::_VRRList.back().valid);
    EXPECT_TRUE(FormMain::_VRRCount.back().trend.empty());
    EXPECT_FALSE(FormMain::_VRR_last_result_valid);
    EXPECT_EQ(FormMain::_VRRGraphHistoryDrops, 4);
}

TEST_F(SingleWorkers, AppendsUnderTheMutexesWhileTheGuiThreadReads)
{
    std::atomic<bool> stop{false};
    std::atomic<size_t> seen{0};
    std::thread reader([&] {
        while (!stop) {
            {
                wxMutexLocker lock(FormMain::_mutexColorList);
                seen = FormMain::_MeasList.size();
            }
            {
                wxMutexLocker lock(FormMain::_mutexVRRList);
                if (!FormMain::_VRRList.empty())
                    seen += FormMain::_VRRList.back().valid ? 0 : 1;
            }
            (void)FormMain::_currentVRRSelection.load();
            (void)FormMain::_VRR_last_measure_time.load();
            (void)FormMain::_runningThreadCount.load();
        }
    });
    for (int i = 0; i < 100; ++i) {
        RunWorker(i % 2 == 0 ? Worker::Color : Worker::VRR, &m_sdk, &m_target, i + 1);
        ASSERT_EQ(m_target.Take().size(), 1u);
    }
    stop = true;
    reader.join();
    EXPECT_EQ(FormMain::_MeasList.size(), 50u);
    EXPECT_EQ(FormMain::_VRRList.size(), 50u);
    EXPECT_EQ(FormMain::_runningThreadCount, 0);
}

}  // namespace
