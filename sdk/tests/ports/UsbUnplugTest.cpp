// The serial port of a USB instrument, emulated by umockdev and served by
// the simulated instrument (run under umockdev-wrapper): the unplug
// listener's life, and an unplug during a read and while idle.
#include "CommPort.h"
#include "ConnectionManager.h"
#include "UsbLocation.h"
#include "platform/UsbRemovalListener.h"

#include "mxsim/mxsim.h"
#include "mxtest/ThreadState.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "../UmockdevTsanSuppressions.h"

namespace {

using mxtest::Clock;
using mxtest::MsSince;
using mxtest::WaitUntil;
using namespace std::chrono_literals;

int Listeners() { return static_cast<int>(mxtest::ThreadsNamed(mxplatform::kUsbRemovalThreadName).size()); }

bool TaskAlive(long tid) { return access(("/proc/self/task/" + std::to_string(tid)).c_str(), F_OK) == 0; }

// What the disconnect callback saw.
struct Disconnects {
    std::atomic<int> calls{0};
    std::atomic<bool> errorState{false};
    std::atomic<long> tid{0};
    std::thread::id thread;
    std::mutex mutex;
};

class UsbPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
        sim.Update([](mxsim::Instrument& in) { in.remoteMode = 1; });
        mxsim::UsbDescription d;
        d.busnum = 2;
        d.portPath = "1.3";
        d.ttyIndex = 0;
        usb = std::make_unique<mxsim::UsbInstrument>(sim, d);
        location = mxplatform::UsbLocationId(2, "1.3");
    }
    void TearDown() override
    {
        manager.reset();
        usb.reset();
    }

    // Opens the instrument through the manager; the callback records the
    // unplug and, when `remove` is set, closes and removes the connection
    // with force as the instrument object does.
    int OpenWithCallback(bool remove)
    {
        int id = -1;
        EXPECT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(usb->DevNode(), location), &id));
        std::shared_ptr<CConnectionHandle> port;
        manager->GetHandle(id, port);
        std::weak_ptr<CConnectionHandle> weak = port;
        std::weak_ptr<MXSDK2ConnectionManager> owner = manager;
        port->SetDeviceDisconnectCallback([this, weak, owner, id, remove] {
            {
                std::lock_guard<std::mutex> lock(seen.mutex);
                seen.thread = std::this_thread::get_id();
            }
            seen.tid = static_cast<long>(syscall(SYS_gettid));
            if (auto p = weak.lock())
                seen.errorState = p->IsError();
            ++seen.calls;
            if (remove)
                if (auto m = owner.lock())
                    m->CloseAndRemoveConnection(id, true);
        });
        return id;
    }

    mxsim::Simulator sim{mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")})};
    std::unique_ptr<mxsim::UsbInstrument> usb;
    long long location = 0;
    std::shared_ptr<MXSDK2ConnectionManager> manager = std::make_shared<MXSDK2ConnectionManager>();
    Disconnects seen;
    std::string reply;

    // Unplugs the device once a listener of the test's own watches it, and
    // waits until that listener has heard the removal: every other listener
    // has had the same notice by then.
    void UnplugSeenByAWitness()
    {
        std::atomic<bool> heard{false};
        auto witness = mxplatform::UsbRemovalListener::Start(location, [&heard] { heard = true; });
        ASSERT_NE(witness, nullptr);
        usb->Unplug();
        EXPECT_TRUE(WaitUntil("the removal at a listener of the test's own", 3s, [&] { return heard.load(); }));
    }
};

TEST_F(UsbPort, ListenerRunsWhileOpenAndIsJoinedByClose)
{
    auto port = std::make_shared<CCommPort>();
    const SCommPortSpec spec(usb->DevNode(), location);
    ASSERT_EQ(port->Open(&spec), 0u);
    EXPECT_TRUE(port->HasUnplugListener());
    EXPECT_EQ(Listeners(), 1);
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    char buffer[1200];
    ASSERT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 2000), 0u);
    EXPECT_STREQ(buffer, "OK00,100,12345678\r");
    EXPECT_EQ(port->Close(), 0u);
    EXPECT_FALSE(port->HasUnplugListener());
    EXPECT_EQ(Listeners(), 0);
    // Reopened, it listens again.
    ASSERT_EQ(port->Open(&spec), 0u);
    EXPECT_TRUE(port->HasUnplugListener());
    EXPECT_EQ(Listeners(), 1);
    port.reset();  // the destructor closes and joins
    EXPECT_EQ(Listeners(), 0);
}

// A location id that names no USB device (a Bluetooth or plain serial
// port): no listener, and closing waits for none.
TEST_F(UsbPort, LocationIdOfNoDeviceStartsNoListener)
{
    auto port = std::make_shared<CCommPort>();
    const SCommPortSpec spec(usb->DevNode(), mxplatform::UsbLocationId(2, "1.4"));
    ASSERT_EQ(port->Open(&spec), 0u);
    EXPECT_FALSE(port->HasUnplugListener());
    EXPECT_EQ(Listeners(), 0);
    UnplugSeenByAWitness();
    EXPECT_TRUE(port->IsActive());
    const auto start = Clock::now();
    port->Close();
    EXPECT_LT(MsSince(start), 1000);
}

TEST_F(UsbPort, UnplugDuringAReadFailsTheReadAndReportsOnce)
{
    const int id = OpenWithCallback(true);
    std::shared_ptr<CConnectionHandle> port;
    manager->GetHandle(id, port);
    sim.InjectFor("IDP", mxsim::Fault::Silence());
    std::atomic<pid_t> readerId{0};
    int code = 0;
    long took = 0;
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        const auto start = Clock::now();
        code = manager->SendCommandViaHandle(id, "IDP", reply, 10000, 0);
        took = MsSince(start);
    });
    EXPECT_TRUE(sim.Log().WaitForCommands(1, std::chrono::milliseconds(3000)));
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the reply read", readerId, mxtest::Sleep::InPoll, 5s));
    usb->Unplug();
    reader.join();
    EXPECT_TRUE(code == 216 || code == 214 || code == 212) << code;
    EXPECT_LT(took, 3000);
    ASSERT_TRUE(WaitUntil("the lost port to leave the table", 3s, [&] { return !manager->IsValidHandleID(id); }));
    EXPECT_EQ(seen.calls.load(), 1);
    EXPECT_TRUE(seen.errorState.load());
    {
        std::lock_guard<std::mutex> lock(seen.mutex);
        EXPECT_NE(seen.thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(port->IsClosed());
    // The listener thread has ended; the port, still held here, reclaims it.
    EXPECT_TRUE(WaitUntil("the listener thread to end", 3s, [&] { return !TaskAlive(seen.tid); }));
    port.reset();
    EXPECT_EQ(Listeners(), 0);
    // Only the listener thread calls back, and it has ended.
    EXPECT_EQ(seen.calls.load(), 1);
}

// The instrument's reply breaks off as the device goes.
TEST_F(UsbPort, UnplugMidReply)
{
    const int id = OpenWithCallback(true);
    std::weak_ptr<CConnectionHandle> weak;
    {
        std::shared_ptr<CConnectionHandle> port;
        manager->GetHandle(id, port);
        weak = port;
    }
    sim.InjectFor("IDP", mxsim::Fault::Unplug(5));
    const int code = manager->SendCommandViaHandle(id, "IDP", reply, 5000, 0);
    EXPECT_NE(code, 0);
    ASSERT_TRUE(WaitUntil("the report and the port leaving the table", 3s,
                          [&] { return seen.calls.load() == 1 && !manager->IsValidHandleID(id); }));
    // The manager held the last reference: the port went on the listener
    // thread, which then ended by itself.
    EXPECT_TRUE(WaitUntil("the port to go", 3s, [&] { return weak.expired(); }));
    EXPECT_TRUE(WaitUntil("the listener thread to end", 3s, [&] { return !TaskAlive(seen.tid); }));
    EXPECT_EQ(Listeners(), 0);
    EXPECT_EQ(seen.calls.load(), 1);
}

// Nobody removes the lost port: it stays in the error state until the
// manager's sweep, which the next opening runs. After a replug the same
// path opens as a new connection.
TEST_F(UsbPort, LostPortIsSweptAndTheReplugOpensAnew)
{
    const int id = OpenWithCallback(false);
    std::shared_ptr<CConnectionHandle> port;
    manager->GetHandle(id, port);
    usb->Unplug();
    ASSERT_TRUE(WaitUntil("the unplug report", 3s, [&] { return seen.calls.load() == 1; }));
    EXPECT_TRUE(port->IsError());
    EXPECT_TRUE(manager->IsValidHandleID(id));

    usb->Plug();
    int again = -1;
    ASSERT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(usb->DevNode(), location), &again));
    EXPECT_NE(again, id);
    EXPECT_FALSE(manager->IsValidHandleID(id));
    EXPECT_TRUE(port->IsClosed());
    EXPECT_EQ(manager->SendCommandViaHandle(again, "RPR", reply, 2000, 0), 0);
    EXPECT_EQ(reply, "OK00,12345678");
    EXPECT_EQ(seen.calls.load(), 1);
    EXPECT_TRUE(WaitUntil("the listener thread to end", 3s, [&] { return !TaskAlive(seen.tid); }));
}

// A port closed by its owner before the device goes reports nothing.
TEST_F(UsbPort, ClosedPortHearsNoUnplug)
{
    const int id = OpenWithCallback(true);
    std::shared_ptr<CConnectionHandle> port;
    manager->GetHandle(id, port);
    ASSERT_EQ(port->Close(), 0u);
    UnplugSeenByAWitness();
    EXPECT_EQ(seen.calls.load(), 0);
    EXPECT_TRUE(manager->IsValidHandleID(id));
}

}  // namespace
