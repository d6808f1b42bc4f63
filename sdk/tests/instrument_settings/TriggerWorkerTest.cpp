// The worker thread that runs the trigger-results wait and the reply
// listener: a stop ends a run that waits in a port read, or that waits for
// a connection lock its stopper holds; a run may stop and restart its own
// worker from a callback; every run is joined.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "CommPort.h"
#include "Connection.h"
#include "TriggerWorker.h"
#include "mxsim/mxsim.h"
#include "mxtest/ThreadState.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

// A simulated instrument that never answers, on a PTY, with the SDK's port.
struct SilentLine {
    SilentLine()
    {
        sim = std::make_unique<mxsim::Simulator>(mxsim::Instrument::ProbeType());
        server = mxsim::SerialServer::OpenPty(*sim);
        port = std::make_shared<CCommPort>();
        SCommPortSpec spec(server->SlavePath(), 0);
        opened = port->Open(&spec);
    }
    ~SilentLine() { port->Close(); }
    std::unique_ptr<mxsim::Simulator> sim;
    std::unique_ptr<mxsim::SerialServer> server;
    std::shared_ptr<CCommPort> port;
    CConnectionMutex mutex;
    unsigned opened = 1;
};

TEST(TriggerWorker, StopCancelsTheReadARunWaitsIn)
{
    SilentLine line;
    ASSERT_EQ(0u, line.opened);
    CTriggerWorker worker([&] { line.port->StopRead(); });
    std::atomic<unsigned> result{0};
    std::atomic<pid_t> reader{0};
    ASSERT_TRUE(worker.Start([&](const CTriggerWorker::Run& run) {
        auto hold = run.TakeLock(line.mutex);
        ASSERT_TRUE(hold.owns_lock());
        ASSERT_EQ(0u, line.port->Write("", 0));  // arms the read
        char buffer[64];
        run.BeginRead();
        reader = mxtest::ThisThreadId();
        result = line.port->Read(buffer, sizeof buffer, 1, 0, 15000);
        run.EndRead();
    }));
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the run's read", reader, mxtest::Sleep::InPoll, 5s));
    const auto start = Clock::now();
    worker.Stop();
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    EXPECT_EQ(216u, result.load());  // cancelled, not timed out
    EXPECT_FALSE(worker.Running());
}

TEST(TriggerWorker, StopperHoldingTheConnectionLockDoesNotDeadlock)
{
    CConnectionMutex mutex;
    CTriggerWorker worker;
    std::atomic<pid_t> taker{0};
    std::atomic<bool> gotLock{false};
    std::unique_lock<CConnectionMutex> held(mutex);
    ASSERT_TRUE(worker.Start([&](const CTriggerWorker::Run& run) {
        taker = mxtest::ThisThreadId();
        auto hold = run.TakeLock(mutex);
        gotLock = hold.owns_lock();
    }));
    // Between its tries for the lock the run pauses.
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the run's wait for the lock", taker, mxtest::Sleep::InFutex, 5s));
    worker.Stop();  // with the lock held by this thread
    EXPECT_FALSE(gotLock.load());
    EXPECT_FALSE(worker.Running());
}

TEST(TriggerWorker, PauseEndsAtTheStopRequest)
{
    CTriggerWorker worker;
    std::atomic<int> cycles{0};
    std::atomic<pid_t> pausing{0};
    ASSERT_TRUE(worker.Start([&](const CTriggerWorker::Run& run) {
        pausing = mxtest::ThisThreadId();
        while (run.Pause(milliseconds(10000)))
            ++cycles;
    }));
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the run's pause", pausing, mxtest::Sleep::InFutex, 5s));
    const auto start = Clock::now();
    worker.Stop();
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
    EXPECT_EQ(0, cycles.load());
}

// A callback of a run stops and restarts its own worker (as a raw command
// sent from a trigger-reply callback does): every earlier run is told to
// stop and ends on its own (a slow one may still be finishing when its
// successor's successor starts), and all are joined at the end.
TEST(TriggerWorker, RestartFromItsOwnRun)
{
    CTriggerWorker worker;
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
    std::atomic<int> runs{0};
    std::function<void(const CTriggerWorker::Run&)> body = [&](const CTriggerWorker::Run& run) {
        const int now = ++active;
        if (now > maxActive)
            maxActive = now;
        const int mine = ++runs;
        if (mine < 3) {
            worker.Stop();  // own thread: only marks this run
            EXPECT_TRUE(run.StopRequested());
            EXPECT_TRUE(worker.Start(body));
        }
        while (run.Pause(milliseconds(5))) {
        }
        --active;
    };
    ASSERT_TRUE(worker.Start(body));
    EXPECT_TRUE(mxtest::WaitUntil("three runs", 3s, [&] { return runs >= 3; }));
    EXPECT_EQ(3, runs.load());
    worker.Stop();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(0, active.load());
    EXPECT_LE(maxActive.load(), 3);  // never more runs at once than were started
}

TEST(TriggerWorker, StartStopsTheEarlierRun)
{
    CTriggerWorker worker;
    std::atomic<int> active{0};
    auto body = [&](const CTriggerWorker::Run& run) {
        EXPECT_EQ(1, ++active);
        while (run.Pause(milliseconds(5))) {
        }
        --active;
    };
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(worker.Start(body));
    worker.Stop();
    EXPECT_EQ(0, active.load());
}

TEST(TriggerWorker, DestructorJoinsARunningRun)
{
    std::atomic<bool> ended{false};
    {
        CTriggerWorker worker;
        ASSERT_TRUE(worker.Start([&](const CTriggerWorker::Run& run) {
            while (run.Pause(milliseconds(5))) {
            }
            ended = true;
        }));
    }
    EXPECT_TRUE(ended.load());
}

}  // namespace
