// The measurement steps of the JEITA/VESA, waveform and VRR interval
// workers without a window (also under ThreadSanitizer), against the fake
// wrapper: what each stores, the shared sample stores it leaves, and that a
// failed read-out stores nothing and ends the run.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeMXSDK.h"
#include "MeasurementStatics.h"
#include "WorkerEvents.h"
#include "mainwindow/FormMain.h"

namespace {

using Chroma::FormMain;
using MeasurementTest::Recorder;

// Runs the session's worker functions on a thread of their own with a fake SDK and a recording
// event target, then inspects the session. Run() plays the starter: it sets the flags, hands the
// worker a copy of the conditions, joins the thread and returns the posted events. Tests shape the
// fake beforehand, by a failing call, a result code or a scale, and then read the lists, their
// companion stores and the last-result values. The fake numbers its measurements and feeds that
// number into the data, which lets a check tell which measurement a record came from.
auto* const kBase = ::testing::AddGlobalTestEnvironment(new MeasurementTest::ToolkitBase);

enum class Worker { JEITA, Waveform, VRR };

// The framework builds a new fixture for each test, so the fake's counter starts at zero there.
// Reset() doesn't touch the fake: within a test its counter runs on, and a failure or code set on
// it stays until the test changes it.
class FlickerSteps : public ::testing::Test {
protected:
    // The session the workers borrow and the conditions a run copies when
    // it starts; the test thread plays the GUI.
    Chroma::MeasurementSession session;
    // Tests change this before calling Run(), which overwrites serial, frequencies, sample count,
    // target frequency, count and seconds in its copy; setting those here has no effect.
    Chroma::MeasurementRun conditions;
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Also called between the cases of a loop. The sample series are emptied explicitly, so that a
    // check for an empty series can't meet those of the case before.
    void Reset()
    {
        MeasurementTest::ResetMeasurementSession(session);
        conditions = Chroma::MeasurementRun();
        session.WAVEFORMList.Update([](auto&, Chroma::WaveformSamples& wave) {
            wave.raw = MX_SDK::WaveformData();
            wave.weighted = MX_SDK::WaveformData();
        });
        session.jeitaSamples.Update([](Chroma::JeitaSamples& jeita) { jeita.series = MX_SDK::WaveformData(); });
    }

    // The waveform list's and the JEITA samples' locks taken by a thread of
    // its own within 5 s.
    bool LocksFreeForAnotherThread()
    {
        // The thread is detached because joining it would hang for as long as a lock is held,
        // whereas wait_for gives up and yields false. The promise is shared so that it outlives
        // this call if the thread is still waiting.
        auto taken = std::make_shared<std::promise<void>>();
        std::future<void> done = taken->get_future();
        std::thread([this, taken] {
            session.WAVEFORMList.Size();
            session.jeitaSamples.Copy();
            taken->set_value();
        }).detach();
        return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }

    // A run of count measurements without pause, as the starter begins it,
    // the thread joined here; the events it posted.
    std::vector<Recorder::Entry> Run(Worker worker, int count, std::vector<double> freqs = {})
    {
        // The state a worker expects to find. The thread count is raised before the thread exists,
        // and the worker has to lower it and set the finished flag, as the checks after the join
        // confirm.
        session.IntervalFlg = true;
        session._isMeasureThreadFinished = false;
        session._intervalCurrentSubCount = 0;
        ++session._runningThreadCount;
        Chroma::MeasurementRun run = conditions;
        run.serial = kSerial;
        run.frequencies = freqs;
        run.sampleCount = 64;
        run.targetFrequency = 60.0;
        run.count = count;
        run.seconds = 0;
        std::thread thread;
        using Session = Chroma::MeasurementSession;
        switch (worker) {
            case Worker::JEITA:
                // The run is copied into the thread, but session, fake and target are passed as
                // pointers and must outlive it; the join below ensures that.
                thread = std::thread(&Session::IntervalMeasureThread_JEITA, &session, &m_sdk, &m_target, run);
                break;
            case Worker::Waveform:
                thread = std::thread(&Session::IntervalMeasureThread_WAVEFORM, &session, &m_sdk, &m_target, run);
                break;
            case Worker::VRR:
                thread = std::thread(&Session::IntervalMeasureThread_VRR, &session, &m_sdk, &m_target, run);
                break;
        }
        // Nothing is read before this point: after the join the session's plain fields and the
        // recorded events can be used without a race.
        thread.join();
        // Cleared only after the join, so that nothing on this side cuts the run short.
        session.IntervalFlg = false;
        EXPECT_TRUE(session._isMeasureThreadFinished);
        EXPECT_EQ(session._runningThreadCount, 0);
        return m_target.Take();
    }
    // Keeps the posting order. Comparing the result with a whole vector therefore also shows that
    // no other event was posted.
    static std::vector<int> Ids(const std::vector<Recorder::Entry>& events)
    {
        std::vector<int> ids;
        for (const Recorder::Entry& e : events)
            ids.push_back(e.id);
        return ids;
    }

    // Goes into each run and is expected back in its error event, which ties the event to the run
    // that posted it.
    static constexpr long kSerial = 77;
    MainWindowTest::FakeMXSDK m_sdk;
    Recorder m_target;
};

TEST_F(FlickerSteps, JeitaFixedFrequencyFillsTheOrderListAndTakesTheMeansOfItsCircuit)
{
    struct Case {
        int circuit;
        double x, y, Lv;  // from series 3, 4 and 1 (means 5, 8 and 2)
    };
    const double none = MX_SDK::kInvalidValue;
    // With circuit 1 only Y is filled, from series 1 (mean 2), while X and Lv stay invalid. With
    // circuit 0, X, Y and Lv take the means 5, 8 and 2.
    for (const Case& c : {Case{1, none, 2.0, none}, Case{0, 5.0, 8.0, 2.0}}) {
        SCOPED_TRACE(c.circuit);
        Reset();
        conditions.jeitaMode = 1;
        conditions.circuit = c.circuit;
        const std::vector<double> freqs{10.0, 20.0, 40.0};
        // The counter survives Reset(): the first case starts at 0 and its spectra hold 1, 2 and
        // 3, the second starts at 3 and holds 4, 5 and 6.
        const int before = m_sdk.measureCount;
        EXPECT_EQ(Ids(Run(Worker::JEITA, 3, freqs)), std::vector<int>{FormMain::ID_MSG_INTERVAL_STOP});
        ASSERT_EQ(session.JEITAList.Size(), 3u);
        EXPECT_EQ(session._intervalCurrentCount, 3);
        EXPECT_EQ(session._intervalCurrentSubCount, 3);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const MX_SDK::JEITA_MeasureData r = session.JEITAList.Copy()[i];
            const std::vector<double>& orders = r.getFixedSpectrumFreq();
            // The order list has a fixed length of 13: the three frequencies fill its front and
            // the rest stays zero.
            ASSERT_EQ(orders.size(), 13u);
            EXPECT_EQ(std::vector<double>(orders.begin(), orders.begin() + 3), freqs);
            EXPECT_EQ(orders[3], 0.0);
            EXPECT_EQ(r.getSpectrumFreq(), freqs);
            EXPECT_EQ(r.getSpectrum(), std::vector<double>(3, static_cast<double>(before + i + 1)));
            EXPECT_EQ(r.getCircuit(), c.circuit);
            EXPECT_EQ(r.getListMode(), 1);
            EXPECT_DOUBLE_EQ(r.getFreqFromSync(), 60.0);
            EXPECT_EQ(r.getX(), c.x);
            EXPECT_EQ(r.getY(), c.y);
            EXPECT_EQ(r.getLv(), c.Lv);
        }
        // The list the run measured at, published for the GUI thread.
        EXPECT_EQ(session.JEITAList.CopyCompanion(), freqs);
    }
    // Outside the fixed-frequency mode nothing of the samples reaches the
    // record and the order list stays empty.
    Reset();
    // Reset() has put the default mode back, so the same worker now runs without the
    // fixed-frequency steps.
    Run(Worker::JEITA, 1, {10.0});
    ASSERT_EQ(session.JEITAList.Size(), 1u);
    EXPECT_EQ(session.JEITAList.Copy()[0].getFixedSpectrumFreq(), std::vector<double>(13, 0.0));
    EXPECT_EQ(session.JEITAList.Copy()[0].getY(), MX_SDK::kInvalidValue);
}

// Five measurements are asked for, but the first failure ends the run: the count stays 0 and the
// error is the only event, with no stop event after it.
TEST_F(FlickerSteps, AFailedReadOutStoresNothingAndEndsTheRunWithItsCode)
{
    struct Case {
        Worker worker;
        const char* failing;
    };
    for (const Case& c :
         {Case{Worker::JEITA, "getSpectrum"}, Case{Worker::JEITA, "getWaveformData"},
          Case{Worker::Waveform, "getWaveformSpectrum"}, Case{Worker::Waveform, "getWVFMWaveformData"}}) {
        SCOPED_TRACE(c.failing);
        Reset();
        // The assignment replaces the previous set, so each case fails just its own call.
        m_sdk.failing = {c.failing};
        const std::vector<Recorder::Entry> events = Run(c.worker, 5, {10.0, 20.0});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
        EXPECT_EQ(events[0].code, 10);
        EXPECT_EQ(events[0].serial, kSerial);
        EXPECT_TRUE(session.JEITAList.Empty());
        EXPECT_TRUE(session.WAVEFORMList.Empty());
        EXPECT_EQ(session._intervalCurrentCount, 0);
        // The list's and the samples' locks are free again: another thread
        // takes both.
        EXPECT_TRUE(LocksFreeForAnotherThread());
    }
}

TEST_F(FlickerSteps, WaveformStatisticsComeFromTheSeriesOfTheWeighting)
{
    // The fake's weighted series are three times the raw ones.
    m_sdk.weightedScale = 3.0;
    // Filter 0 takes the statistics from the raw series and filter 1 from the weighted one.
    for (int filter : {0, 1}) {
        SCOPED_TRACE(filter);
        Reset();
        conditions.waveformFilter = filter;
        EXPECT_EQ(Ids(Run(Worker::Waveform, 2, {10.0})), std::vector<int>{FormMain::ID_MSG_INTERVAL_STOP});
        ASSERT_EQ(session.WAVEFORMList.Size(), 2u);
        // Waveform results count without the sub-count.
        EXPECT_EQ(session._intervalCurrentCount, 2);
        EXPECT_EQ(session._intervalCurrentSubCount, 0);
        const MX_SDK::Waveform_MeasureData r = session.WAVEFORMList.Copy().back();
        // The fake's series are constant, so average, maximum and minimum agree. After the first
        // pass the counter is 2 and n is 2; after the second it is 4 and n is 4 * 3 = 12.
        const double n = m_sdk.measureCount * (filter == 0 ? 1.0 : 3.0);
        for (size_t key = 0; key < 5; ++key) {
            EXPECT_DOUBLE_EQ(r.average[key], n);
            EXPECT_DOUBLE_EQ(r.maximum[key], n);
            EXPECT_DOUBLE_EQ(r.minimum[key], n);
        }
        // The weighted series is kept only when the filter asks for it, the raw one in both cases.
        EXPECT_EQ(session.WAVEFORMList.CopyCompanion().weighted.data.empty(), filter == 0);
        EXPECT_FALSE(session.WAVEFORMList.CopyCompanion().raw.data.empty());
        EXPECT_FALSE(r.svmError);
        EXPECT_EQ(r.jeita.getSpectrum().size(), 1u);
        EXPECT_DOUBLE_EQ(session._waveform_last_measure_time, 1.0);
        EXPECT_TRUE(session._waveform_last_result_valid);
    }
}

// A result code differs from a failed call: the record is kept, marked by svmError and invalid
// values, and the run reaches its count.
TEST_F(FlickerSteps, WaveformCode22IsStoredInvalidWithEmptySeriesAndTheRunGoesOn)
{
    conditions.waveformFilter = 1;
    m_sdk.measureCode = 22;
    // What the read-out returns is not looked at.
    m_sdk.failing = {"getWVFMWaveformData"};
    const std::vector<Recorder::Entry> events = Run(Worker::Waveform, 3);
    // Three results carry the code, yet it is reported once, ahead of the stop event.
    EXPECT_EQ(Ids(events), (std::vector<int>{FormMain::ID_MSG_MEASURE_ERROR_CODE, FormMain::ID_MSG_INTERVAL_STOP}));
    EXPECT_EQ(events[0].code, 22);
    ASSERT_EQ(session.WAVEFORMList.Size(), 3u);
    for (const MX_SDK::Waveform_MeasureData& r : session.WAVEFORMList.Copy()) {
        EXPECT_TRUE(r.svmError);
        EXPECT_EQ(r.average[1], MX_SDK::kInvalidValue);
    }
    // Both series are emptied, so that no older curve stands beside an invalid result.
    EXPECT_TRUE(session.WAVEFORMList.CopyCompanion().raw.data.empty());
    EXPECT_TRUE(session.WAVEFORMList.CopyCompanion().weighted.data.empty());
    EXPECT_FALSE(session._waveform_last_result_valid);
    EXPECT_DOUBLE_EQ(session._waveform_last_measure_time, 0.0);
}

// Fills the list to its limit of 100 without a drop, then adds one result to see the oldest go.
TEST_F(FlickerSteps, VrrKeepsTheNewestHundredWithOneIndexPerResult)
{
    EXPECT_EQ(Ids(Run(Worker::VRR, 100)), std::vector<int>{FormMain::ID_MSG_INTERVAL_STOP});
    // Zero-based, so 99 is the newest of 100; it stays 99 after the next result, because one
    // record leaves as one arrives.
    EXPECT_EQ(session._latestVRRSelection, 99);
    EXPECT_EQ(session.VRRList.CopyCompanion().graphHistoryDrops, 0);
    // Result 101: the oldest record, its series set and (on the GUI
    // thread) its graph entry go.
    Run(Worker::VRR, 1);
    // The second run went on in the same session, as Run() doesn't clear results. Update hands
    // over the records and their companion store together, so both are compared in the same state.
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        ASSERT_EQ(vrrs.size(), 100u);
        ASSERT_EQ(vrrStores.trends.size(), 100u);
        // The worker only counts the dropped entry; no GUI thread takes it off here, so the count
        // stays at 1.
        EXPECT_EQ(vrrStores.graphHistoryDrops, 1);
        EXPECT_EQ(session._latestVRRSelection, 99);
        EXPECT_EQ(session._currentVRRSelection, 99);
        for (size_t i = 0; i < 100; ++i) {
            SCOPED_TRACE(i);
            // Record i is measurement i + 2, beside its own series set.
            EXPECT_DOUBLE_EQ(vrrs[i].vrrAve, static_cast<double>(i + 2));
            EXPECT_EQ(vrrStores.trends[i].trend, std::vector<double>{static_cast<double>(i + 2)});
        }
        const MX_SDK::VRR_MeasureData& newest = vrrs.back();
        EXPECT_TRUE(newest.valid);
        // Measurement 101 gives 101 as vrrAve and 101.5 as the waveform average, so a mix-up of
        // the two sources would show.
        EXPECT_DOUBLE_EQ(newest.waveform.average[1], 101.5);
        EXPECT_DOUBLE_EQ(newest.measureTime, conditions.vrrMeasureTime);
        EXPECT_TRUE(session.VRR_last_result_valid);
        EXPECT_DOUBLE_EQ(session.VRR_last_measure_time, 1.0);
    });
}

// Codes 8 and 9 give an invalid record and skip the series. An empty trend time is found only
// after the read-out, so that record keeps its valid flag and its series, but the session's last
// result still counts as invalid.
TEST_F(FlickerSteps, InvalidVrrResultsAreStoredWithoutSeries)
{
    struct Case {
        const char* name;
        int code;
        bool timeEmpty;
        bool valid;    // the record's flag
        bool readOut;  // the series were read
    };
    for (const Case& c : {Case{"code 8", 8, false, false, false}, Case{"code 9", 9, false, false, false},
                          Case{"empty trend time", 0, true, true, true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        // A valid result first, so that the last-result values are set.
        Run(Worker::VRR, 1);
        ASSERT_TRUE(session.VRR_last_result_valid);
        // Set only after the valid first run and put back after the second, since the next case
        // again begins with a valid result.
        m_sdk.measureCode = c.code;
        m_sdk.vrrTimeEmpty = c.timeEmpty;
        const std::vector<Recorder::Entry> events = Run(Worker::VRR, 2);
        m_sdk.measureCode = 0;
        m_sdk.vrrTimeEmpty = false;
        // The run is not ended by either.
        EXPECT_EQ(Ids(events).back(), FormMain::ID_MSG_INTERVAL_STOP);
        session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
            // One valid result and two of the case under test: records and trends stay paired even
            // when a trend is empty.
            ASSERT_EQ(vrrs.size(), 3u);
            ASSERT_EQ(vrrStores.trends.size(), 3u);
            const MX_SDK::VRR_MeasureData& r = vrrs.back();
            EXPECT_EQ(r.valid, c.valid);
            EXPECT_EQ(vrrStores.trends.back().trend.empty(), !c.readOut);
            if (!c.valid) {
                EXPECT_EQ(r.vrrAve, MX_SDK::kInvalidValue);
                EXPECT_EQ(r.waveform.average[1], MX_SDK::kInvalidValue);
            }
            EXPECT_FALSE(session.VRR_last_result_valid);
            EXPECT_DOUBLE_EQ(session.VRR_last_measure_time, 0.0);
            // The selection moves on to an invalid record as well.
            EXPECT_EQ(session._currentVRRSelection, 2);
        });
    }
}

// Here the measuring call itself fails through measureResult, unlike measureCode, which marks a
// measurement that completed. The run ends at once, leaving neither a record nor a trend.
TEST_F(FlickerSteps, AFailedVrrMeasurementStoresNothing)
{
    m_sdk.measureResult = 410;
    const std::vector<Recorder::Entry> events = Run(Worker::VRR, 4);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, FormMain::ID_MSG_MEASURE_ERROR);
    EXPECT_EQ(events[0].code, 410);
    EXPECT_TRUE(session.VRRList.Empty());
    EXPECT_TRUE(session.VRRList.CopyCompanion().trends.empty());
    EXPECT_EQ(session._intervalCurrentCount, 0);
}

}  // namespace
