// A continuous run driven through the measurement session alone, without a
// window (also under ThreadSanitizer). The test thread plays the GUI: while
// the worker measures it changes what the window's controls set (circuit,
// JEITA method, waveform filter, low-pass cutoff, flicker standard), as the
// user would. Every result of the run must still carry the conditions the
// run started with, and the worker must never read the changed values (a
// read of them races with the writes below). Also the session's one
// worker at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FakeMXSDK.h"
#include "MeasurementStatics.h"
#include "WorkerEvents.h"
#include "core/FlickerMeasureData.h"
#include "core/RunFlickerStandard.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"

namespace {

using Chroma::FormMain;
using Chroma::MeasurementRun;
using Chroma::MeasurementSession;
using MeasurementTest::Recorder;

auto* const kBase = ::testing::AddGlobalTestEnvironment(new MeasurementTest::ToolkitBase);

// Waits for condition, failing with what after the deadline.
template <class Condition>
::testing::AssertionResult WaitFor(Condition condition, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure() << "no " << what << " within 10 s";
        std::this_thread::yield();
    }
    return ::testing::AssertionSuccess();
}

// The conditions of the window's controls, which the GUI thread writes.
void SetControls(Chroma::MeasurementConditions& conditions, int circuit, int jeitaMode, int filter, int lowPass,
                 const char* standard)
{
    conditions._circuit = circuit;
    conditions.JEITAModeSelected = jeitaMode;
    conditions.WaveformFilterSelected = filter;
    conditions.WaveformLowPassFilter = lowPass;
    conditions._waveform_last_circuit = circuit;
    conditions.VRRFilterSelected = filter;
    Settings::FlickerStandards = standard;
}

class SessionRun : public ::testing::Test {
protected:
    void SetUp() override { SetControls(session.conditions(), 0, 0, 0, 1, "JEITA"); }
    void TearDown() override
    {
        session.StopRuns();
        session.WaitForRunningThreads();
        SetControls(session.conditions(), 1, 0, 0, 1, "JEITA");
    }

    // What the window's start does: the run state, a serial, and the
    // conditions copied from the controls on this thread.
    MeasurementRun StartContinuous(FormMain::Worker worker)
    {
        session.ContinueFlg = true;
        session._continueCurrentCount = 0;
        session._continueMeasureCount = 0;
        session._isMeasureThreadFinished = false;
        MeasurementRun run;
        run.serial = session.BeginRunSerial();
        run.circuit = session.conditions()._circuit;
        run.jeitaMode = session.conditions().JEITAModeSelected;
        run.waveformFilter = session.conditions().WaveformFilterSelected;
        run.waveformLowPass = session.conditions().WaveformLowPassFilter;
        run.waveformCircuit = session.conditions()._waveform_last_circuit;
        run.vrrFilter = session.conditions().VRRFilterSelected;
        run.flickerStandard = Settings::FlickerStandards;
        run.frequencies = {10.0, 20.0, 30.0};
        run.sampleCount = 64;
        session.SetRun(run);
        MeasurementSession* measuring = &session;
        MX_SDK::MXSDK* sdk = &m_sdk;
        wxEvtHandler* target = &m_target;
        EXPECT_EQ(session.StartThread([=] { (measuring->*worker)(sdk, target, run); }), 0);
        return run;
    }

    // The user changes every control while the run goes on, between
    // results of the run; then the hold, and the wait for the worker's end.
    void ChangeControlsDuringTheRun()
    {
        ASSERT_TRUE(WaitFor([this] { return session._continueMeasureCount >= 3; }, "first results"));
        for (int round = 0; round < 20; ++round) {
            const long before = session._continueMeasureCount;
            SetControls(session.conditions(), 1, 1, 3, 5, "VESA");
            ASSERT_TRUE(WaitFor([&] { return session._continueMeasureCount > before; }, "result after a change"));
            SetControls(session.conditions(), 0, 0, 0, 1, "JEITA");
        }
        SetControls(session.conditions(), 1, 1, 3, 5, "VESA");
        const long before = session._continueMeasureCount;
        ASSERT_TRUE(WaitFor([&] { return session._continueMeasureCount > before + 2; }, "results after the change"));
        session.ContinueFlg = false;
        ASSERT_TRUE(WaitFor([this] { return session._isMeasureThreadFinished.load(); }, "end of the worker"));
        session.WaitForRunningThreads();
        EXPECT_EQ(session._runningThreadCount, 0);
    }

    MeasurementSession session;
    MainWindowTest::FakeMXSDK m_sdk;
    Recorder m_target;
};

TEST_F(SessionRun, AContinuousJeitaRunKeepsTheCircuitAndMethodItStartedWith)
{
    const MeasurementRun run = StartContinuous(&MeasurementSession::ContinuousMeasureThread_JEITA);
    ChangeControlsDuringTheRun();
    session.JEITAList.Read([&](auto& jeitas, auto&) {
        ASSERT_FALSE(jeitas.empty());
        for (const MX_SDK::JEITA_MeasureData& record : jeitas) {
            EXPECT_EQ(record.getCircuit(), run.circuit);
            EXPECT_EQ(record.getListMode(), run.jeitaMode);
        }
        // No error: the run ended by the hold alone.
        for (const Recorder::Entry& e : m_target.Take())
            EXPECT_NE(e.id, FormMain::ID_MSG_MEASURE_ERROR) << "code " << e.code;
    });
}

TEST_F(SessionRun, AContinuousWaveformRunKeepsItsFilterCutoffCircuitAndStandard)
{
    const MeasurementRun run = StartContinuous(&MeasurementSession::ContinuousMeasureThread_WAVEFORM);
    ChangeControlsDuringTheRun();
    session.WAVEFORMList.Update([&](auto& waveforms, auto&) {
        ASSERT_EQ(waveforms.size(), 1u);
        const MX_SDK::Waveform_MeasureData& newest = waveforms.back();
        EXPECT_EQ(newest.weightingFilter, run.waveformFilter);
        EXPECT_EQ(newest.lowPassCutoff, run.waveformLowPass);
        EXPECT_EQ(newest.circuit, run.waveformCircuit);
        EXPECT_EQ(newest.flickerStandard, run.flickerStandard);
    });
}

TEST_F(SessionRun, AWorkerReadsTheStandardOfItsRunWhileTheSettingsChange)
{
    // What the SDK wrapper and the records read of the flicker standard on
    // a worker's thread: the run's, however the settings change meanwhile.
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread worker([&] {
        MX_SDK::RunFlickerStandard standard("VESA");
        for (int i = 0; i < 2000; ++i) {
            if (!MX_SDK::RunFlickerStandard::IsVesa() || MX_SDK::Waveform_MeasureData().flickerStandard != "VESA")
                ++wrong;
        }
        done = true;
    });
    while (!done) {
        Settings::FlickerStandards = "JEITA";
        Settings::FlickerStandards = "VESA";
    }
    worker.join();
    EXPECT_EQ(wrong, 0);
    // Without a run the settings are in force.
    Settings::FlickerStandards = "JEITA";
    EXPECT_FALSE(MX_SDK::RunFlickerStandard::IsVesa());
    EXPECT_EQ(MX_SDK::Waveform_MeasureData().flickerStandard, "JEITA");
}

// ---- One instrument, one worker ----------------------------------------------
// The session refuses a start while a worker of its own still measures,
// whoever asks, and a worker gives its claim up before it tells the GUI
// thread that it has ended, so that the start a user makes right after
// that end is never refused.

// Notes, on the worker's thread as each event is posted, whether the
// worker still held its claim then.
class ClaimAtPost : public wxEvtHandler {
public:
    explicit ClaimAtPost(MeasurementSession& session) : m_session(session) {}
    void QueueEvent(wxEvent* event) override
    {
        heldAtPost = heldAtPost || m_session.IsWorkerActive();
        ++posted;
        delete event;
    }
    std::atomic<bool> heldAtPost{false};
    std::atomic<int> posted{0};

private:
    MeasurementSession& m_session;
};

class SessionWorker : public ::testing::Test {
protected:
    void TearDown() override
    {
        session.StopRuns();
        session.WaitForRunningThreads();
    }

    int Start(FormMain::Worker worker, long serial, wxEvtHandler* target)
    {
        MeasurementRun run;
        run.serial = serial;
        run.tab = static_cast<Chroma::MainTab>(serial % 5);
        MeasurementSession* measuring = &session;
        MX_SDK::MXSDK* sdk = &m_sdk;
        return session.StartWorker(run, [=] { (measuring->*worker)(sdk, target, run); });
    }

    MeasurementSession session;
    MainWindowTest::FakeMXSDK m_sdk;
    MeasurementTest::Recorder m_target;
};

TEST_F(SessionWorker, ASecondStartDuringAContinuousRunIsRefusedAndTheNextAfterItsEndIsNot)
{
    session.ContinueFlg = true;
    session._isMeasureThreadFinished = false;
    ASSERT_EQ(Start(&MeasurementSession::ContinuousMeasureThread_Color, 1, &m_target), 0);
    ASSERT_TRUE(WaitFor([&] { return session._continueMeasureCount >= 3; }, "results of the run"));

    // Whatever starts it, of any kind.
    EXPECT_EQ(Start(&MeasurementSession::ContinuousMeasureThread_Color, 2, &m_target),
              MeasurementSession::kWorkerActive);
    EXPECT_EQ(Start(&MeasurementSession::SingleMeasureThread_FMA, 3, &m_target), MeasurementSession::kWorkerActive);
    EXPECT_EQ(session._runningThreadCount, 1);
    EXPECT_EQ(session.run().serial, 1) << "a refused start took the run";

    // The stop: once the finished flag is up, a start goes through at once.
    session.ContinueFlg = false;
    ASSERT_TRUE(WaitFor([&] { return session._isMeasureThreadFinished.load(); }, "end of the worker"));
    EXPECT_FALSE(session.IsWorkerActive()) << "the claim outlived the finished flag";
    session.SingleFlg = true;
    EXPECT_EQ(Start(&MeasurementSession::SingleMeasureThread_Color, 4, &m_target), 0);
    EXPECT_EQ(session.run().serial, 4);
    session.WaitForRunningThreads();
    EXPECT_FALSE(session.IsWorkerActive());
}

// Single workers end with an event the GUI thread answers by giving the
// controls back; their claim is gone by then, on every way out. (The
// package workers, which end the same way, need the instrument: the window
// tests run them.)
struct EndCase {
    const char* name;
    FormMain::Worker worker;
    int result;  // of the fake's measurements
};

class WorkerEnd : public SessionWorker, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WorkerEnd, TheClaimIsGoneBeforeTheLastEvent)
{
    const EndCase& c = GetParam();
    m_sdk.measureResult = c.result;
    ClaimAtPost target(session);
    session._isMeasureThreadFinished = false;
    ASSERT_EQ(Start(c.worker, 7, &target), 0);
    ASSERT_TRUE(WaitFor([&] { return target.posted > 0; }, "last event"));
    session.WaitForRunningThreads();
    EXPECT_EQ(target.posted, 1);
    EXPECT_FALSE(target.heldAtPost);
    EXPECT_FALSE(session.IsWorkerActive());
}

INSTANTIATE_TEST_SUITE_P(Workers, WorkerEnd,
                         ::testing::Values(EndCase{"ColourResult", &MeasurementSession::SingleMeasureThread_Color, 0},
                                           EndCase{"ColourError", &MeasurementSession::SingleMeasureThread_Color, 10},
                                           EndCase{"FmaResult", &MeasurementSession::SingleMeasureThread_FMA, 0},
                                           EndCase{"FmaError", &MeasurementSession::SingleMeasureThread_FMA, 10},
                                           EndCase{"WaveformResult", &MeasurementSession::SingleMeasureThread_WAVEFORM,
                                                   0}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
