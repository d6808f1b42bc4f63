// The lock between the wrapper's calls and its disconnects: a disconnect
// waits for the calls in progress and holds new ones back; a thread that
// holds the lock passes through again.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "core/ConnectionLock.h"
#include "mxtest/ThreadState.h"

using MX_SDK::ConnectionLock;
using namespace std::chrono_literals;

namespace {

TEST(ConnectionLock, SoleWaitsForSharedUsersAndHoldsNewOnesBack)
{
    ConnectionLock lock;
    std::atomic<bool> userInside{false};
    std::promise<void> entered, release;
    std::thread user([&] {
        ConnectionLock::Shared use(lock);
        userInside = true;
        entered.set_value();
        release.get_future().wait();
        userInside = false;  // the last thing before the shared use ends
    });
    entered.get_future().wait();

    // The closer asks while the user is inside, and the moment it is let in
    // and the end of its exclusive section are recorded from inside.
    std::atomic<pid_t> closerId{0};
    std::atomic<pid_t> laterId{0};
    std::atomic<bool> insideWhenAsked{false};
    std::atomic<bool> insideWhenLetIn{true};
    std::atomic<bool> soleTaken{false};
    std::atomic<bool> soleDone{false};
    ::testing::AssertionResult laterWaited = ::testing::AssertionFailure();
    std::thread closer([&] {
        closerId = mxtest::ThisThreadId();
        insideWhenAsked = userInside.load();
        ConnectionLock::Sole sole(lock);
        insideWhenLetIn = userInside.load();
        soleTaken = true;
        // A shared user that comes now waits until the disconnect is over.
        laterWaited = mxtest::WaitUntilBlocked("the later shared user", laterId, mxtest::Sleep::InFutex, 5s);
        soleDone = true;  // the last thing inside the exclusive section
    });
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the closer", closerId, mxtest::Sleep::InFutex, 5s));
    EXPECT_FALSE(soleTaken.load()) << "the disconnect began while a call was in progress";
    release.set_value();
    user.join();
    ASSERT_TRUE(mxtest::WaitUntil("the closer to take the lock", 5s, [&] { return soleTaken.load(); }));

    bool doneWhenLetIn = false;
    std::thread later([&] {
        laterId = mxtest::ThisThreadId();
        ConnectionLock::Shared use(lock);
        doneWhenLetIn = soleDone.load();
    });
    later.join();
    closer.join();
    EXPECT_TRUE(insideWhenAsked.load()) << "the user was not inside when the closer began";
    EXPECT_FALSE(insideWhenLetIn.load()) << "the closer was let in while the user was inside";
    EXPECT_TRUE(laterWaited) << "a new shared user was not held back";
    EXPECT_TRUE(doneWhenLetIn) << "a new shared user was let in before the disconnect ended";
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
    std::promise<void> outerIn;
    std::atomic<pid_t> closerId{0};
    std::atomic<bool> closerLetIn{false};
    ::testing::AssertionResult closerWasWaiting = ::testing::AssertionFailure();
    bool closerInDuringInner = true;
    std::thread user([&] {
        ConnectionLock::Shared outer(lock);
        outerIn.set_value();
        closerWasWaiting = mxtest::WaitUntilBlocked("the closer", closerId, mxtest::Sleep::InFutex, 5s);
        ConnectionLock::Shared inner(lock);
        EXPECT_TRUE(lock.HeldByThisThread());
        closerInDuringInner = closerLetIn.load();
    });
    outerIn.get_future().wait();
    std::thread closer([&] {
        closerId = mxtest::ThisThreadId();
        ConnectionLock::Sole sole(lock);
        closerLetIn = true;
    });
    user.join();
    closer.join();
    EXPECT_TRUE(closerWasWaiting);
    EXPECT_FALSE(closerInDuringInner);
    EXPECT_TRUE(closerLetIn.load());
    EXPECT_FALSE(lock.HeldByThisThread());
}

}  // namespace
