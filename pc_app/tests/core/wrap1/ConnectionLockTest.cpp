// The lock between the wrapper's calls and its disconnects: a disconnect
// waits for the calls in progress and holds new ones back; a thread that
// holds the lock passes through again.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "core/ConnectionLock.h"

using MX_SDK::ConnectionLock;
using namespace std::chrono_literals;

namespace {

TEST(ConnectionLock, SoleWaitsForSharedUsersAndHoldsNewOnesBack)
{
    ConnectionLock lock;
    std::promise<void> entered, release;
    std::thread user([&] {
        ConnectionLock::Shared use(lock);
        entered.set_value();
        release.get_future().wait();
    });
    entered.get_future().wait();

    std::atomic<bool> disconnected{false};
    std::thread closer([&] {
        ConnectionLock::Sole sole(lock);
        disconnected = true;
        std::this_thread::sleep_for(50ms);  // the disconnect takes a while
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(disconnected.load());  // the call in progress is awaited
    release.set_value();
    user.join();
    while (!disconnected.load())
        std::this_thread::yield();
    {
        ConnectionLock::Shared later(lock);  // waits for the disconnect
        EXPECT_TRUE(disconnected.load());
    }
    closer.join();
}

TEST(ConnectionLock, SharedUsersRunTogether)
{
    ConnectionLock lock;
    std::promise<void> firstIn;
    std::promise<void> secondDone;
    std::thread first([&] {
        ConnectionLock::Shared use(lock);
        firstIn.set_value();
        EXPECT_EQ(secondDone.get_future().wait_for(5s), std::future_status::ready);
    });
    firstIn.get_future().wait();
    std::thread second([&] {
        ConnectionLock::Shared use(lock);
        secondDone.set_value();
    });
    second.join();
    first.join();
}

TEST(ConnectionLock, HolderPassesThroughAgain)
{
    ConnectionLock lock;
    EXPECT_FALSE(lock.HeldByThisThread());
    {
        ConnectionLock::Sole sole(lock);
        ConnectionLock::Shared nested(lock);
        ConnectionLock::Sole again(lock);
        EXPECT_TRUE(lock.HeldByThisThread());
    }
    EXPECT_FALSE(lock.HeldByThisThread());

    // A nested shared use while a disconnect is waiting does not deadlock.
    std::promise<void> outerIn, closerWaiting;
    std::thread user([&] {
        ConnectionLock::Shared outer(lock);
        outerIn.set_value();
        closerWaiting.get_future().wait();
        std::this_thread::sleep_for(20ms);
        ConnectionLock::Shared inner(lock);
        EXPECT_TRUE(lock.HeldByThisThread());
    });
    outerIn.get_future().wait();
    std::thread closer([&] {
        closerWaiting.set_value();
        ConnectionLock::Sole sole(lock);
    });
    user.join();
    closer.join();
    EXPECT_FALSE(lock.HeldByThisThread());
}

}  // namespace
