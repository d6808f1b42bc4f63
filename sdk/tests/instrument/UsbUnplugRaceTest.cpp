// An unplug handled on the port's listener thread while the instrument
// object is destroyed on another (run under umockdev-wrapper; also under
// ThreadSanitizer): the destruction waits for the handler that is running,
// and the handler never reaches a freed object (AddressSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "InstrumentBench.h"
#include "UsbLocation.h"
#include "mxtest/ThreadState.h"
#include "platform/UsbRemovalListener.h"

#include "../UmockdevTsanSuppressions.h"

namespace {

using namespace std::chrono_literals;

// Where the running handler is held: in the root's part of it (the root
// busy elsewhere), or before it, waiting for the connection lock that
// another thread holds.
enum class HeldAt { RootHandler, ConnectionLock };

// The root's part of the handler: it reports the lost number and, when
// asked to, waits until the test lets it go.
struct RootSide {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    bool entered = false;
    bool released = false;
    bool left = false;
    int calls = 0;
    int lost = -1;
    // Set once the instrument object has gone, and what the handler saw of
    // that as it left.
    std::atomic<bool> destroyed{false};
    bool destroyedWhenLeft = false;
};

// Whether the unplug listener thread sleeps on a lock (here: the connection
// lock that the test holds).
bool ListenerWaitsOnALock()
{
    for (pid_t id : mxtest::ThreadsNamed(mxplatform::kUsbRemovalThreadName))
        if (mxtest::IsSleeping(id, mxtest::Sleep::InFutex))
            return true;
    return false;
}

class UsbUnplugRace : public ::testing::TestWithParam<HeldAt> {};

TEST_P(UsbUnplugRace, DestructionWaitsForTheRunningHandler)
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    InstrumentBench b(mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")}), Link::Usb);
    // Set before the port opens, as the root does.
    auto root = std::make_shared<RootSide>();
    root->hold = GetParam() == HeldAt::RootHandler;
    b.mx->SetRootDisconnectHandler([root](int number) {
        std::unique_lock<std::mutex> guard(root->mutex);
        ++root->calls;
        root->lost = number;
        root->entered = true;
        root->changed.notify_all();
        root->changed.wait(guard, [&] { return !root->hold || root->released; });
        root->destroyedWhenLeft = root->destroyed.load();
        root->left = true;
    });

    // By the device's location id, which the unplug listener watches.
    const mxsim::UsbDescription& usb = b.Usb()->Description();
    ASSERT_EQ(b.mx->SetConfiguration(3, "0", mxplatform::UsbLocationId(usb.busnum, usb.portPath), 38400, 0,
                                     b.portName.c_str()),
              0)
        << b.Dump();
    const int id = MXSDK2MxImplTestPeer::ConnectionId(*b.mx);
    std::shared_ptr<CConnectionHandle> port;
    std::shared_ptr<CConnectionMutex> lock;
    ASSERT_TRUE(b.manager->GetHandle(id, port) && port);
    ASSERT_TRUE(b.manager->GetMutex(id, lock) && lock);

    std::unique_lock<CConnectionMutex> held;
    if (GetParam() == HeldAt::ConnectionLock)
        held = std::unique_lock<CConnectionMutex>(*lock);
    b.Usb()->Unplug();
    if (GetParam() == HeldAt::RootHandler) {
        EXPECT_TRUE(mxtest::WaitUntil("the handler in the root's part", 5s, [&] {
            std::lock_guard<std::mutex> g(root->mutex);
            return root->entered;
        }));
    } else {
        // The handler has marked the port lost and now waits for the lock.
        EXPECT_TRUE(mxtest::WaitUntil("the handler at the connection lock", 5s,
                                      [&] { return port->IsError() && ListenerWaitsOnALock(); }));
    }

    // The destruction begins while the handler runs and waits for it.
    std::atomic<pid_t> destroyerId{0};
    std::thread destroyer([&] {
        destroyerId = mxtest::ThisThreadId();
        b.mx.reset();
        root->destroyed = true;
    });
    EXPECT_TRUE(mxtest::WaitUntil("the destruction to wait or end", 5s, [&] {
        const pid_t id = destroyerId.load();
        return root->destroyed || (id != 0 && mxtest::IsSleeping(id, mxtest::Sleep::InFutex));
    }));
    EXPECT_FALSE(root->destroyed) << "the object went while its unplug handler was running";
    if (held)
        held.unlock();
    {
        std::lock_guard<std::mutex> g(root->mutex);
        root->released = true;
    }
    root->changed.notify_all();
    destroyer.join();

    EXPECT_TRUE(root->destroyed);
    std::lock_guard<std::mutex> g(root->mutex);
    EXPECT_FALSE(root->destroyedWhenLeft) << "the handler ran on after its object had gone";
    EXPECT_EQ(root->calls, 1);
    EXPECT_EQ(root->lost, 3);
    EXPECT_TRUE(root->left);
    EXPECT_FALSE(b.manager->IsValidHandleID(id)) << "the lost port left the table";
    EXPECT_TRUE(port->IsClosed());
}

INSTANTIATE_TEST_SUITE_P(Held, UsbUnplugRace, ::testing::Values(HeldAt::RootHandler, HeldAt::ConnectionLock),
                         [](const auto& info) {
                             return info.param == HeldAt::RootHandler ? "InTheRootHandler" : "AtTheConnectionLock";
                         });

}  // namespace
