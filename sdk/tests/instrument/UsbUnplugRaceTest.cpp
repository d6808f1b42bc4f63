// An unplug handled on the port's listener thread while the instrument
// object is destroyed on another (run under umockdev-wrapper; also under
// ThreadSanitizer): the destruction waits for the handler that is running,
// and the handler never reaches a freed object (AddressSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "InstrumentBench.h"
#include "UsbLocation.h"

#include "../UmockdevTsanSuppressions.h"

namespace {

using Clock = std::chrono::steady_clock;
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
};

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class UsbUnplugRace : public ::testing::TestWithParam<HeldAt> {};

TEST_P(UsbUnplugRace, DestructionWaitsForTheRunningHandler) {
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
  if (GetParam() == HeldAt::ConnectionLock) held = std::unique_lock<CConnectionMutex>(*lock);
  b.Usb()->Unplug();
  if (GetParam() == HeldAt::RootHandler) {
    ASSERT_TRUE(WaitFor([&] { std::lock_guard<std::mutex> g(root->mutex); return root->entered; }, 5000ms));
  } else {
    // The handler has marked the port lost and now waits for the lock.
    ASSERT_TRUE(WaitFor([&] { return port->IsError(); }, 5000ms));
    std::this_thread::sleep_for(100ms);
  }

  std::atomic<bool> destroyed{false};
  std::thread destroyer([&] {
    b.mx.reset();
    destroyed = true;
  });
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(destroyed) << "the object went while its unplug handler was running";
  if (held) held.unlock();
  {
    std::lock_guard<std::mutex> g(root->mutex);
    root->released = true;
  }
  root->changed.notify_all();
  destroyer.join();

  EXPECT_TRUE(destroyed);
  std::lock_guard<std::mutex> g(root->mutex);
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
