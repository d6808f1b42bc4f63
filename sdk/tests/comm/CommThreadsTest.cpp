// libMXSDK2Comm with several threads: cancelling and closing a port that
// another thread reads, late replies, a chattering device, and a path used
// from many threads at once (run under ThreadSanitizer as well).
#include <atomic>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MXSDK2Comm.h"
#include "PtyPair.h"
#include "mxtest/ThreadState.h"

using commtest::MsSince;
using commtest::PtyPair;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Puts one thread into a library call and acts on the same port from another. The fixture opens
// the port and writes a command that gets no reply, so reading is armed and a read has to wait.
// Before acting, a test usually watches the other thread until the kernel shows it asleep in poll
// or on a lock, which replaces guessed delays. Read time-outs of 20 s make a prompt return
// attributable to the cancel or close. The last test drops this order and lets several threads
// collide on one path.
class CommThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_EQ(CommOpen(pty.path(), 38400, 7, 2, 2, 1), 0u);
        ASSERT_EQ(CommWrite(pty.path(), "MSR\r", 4, 1), 0u);
        // The command is taken off the line here; no reply is sent, so the reads in the tests find
        // an empty queue.
        ASSERT_EQ(pty.Receive(20), "MSR\r");
    }
    void TearDown() override { CommClose(pty.path()); }

    PtyPair pty;
};

TEST_F(CommThreads, CancelFromAnotherThreadEndsAWaitingLineRead)
{
    // Atomic because the main thread looks at it while the reader starts; 0 stands for not started
    // yet.
    std::atomic<pid_t> readerId{0};
    std::atomic<long long> returnedAt{-1};
    // A plain variable is enough: it is looked at after the join, which orders the reader's write
    // before it.
    unsigned int rc = 99;
    const auto start = Clock::now();
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        char buffer[64];
        rc = CommRead(pty.path(), buffer, sizeof buffer, 1, 20000, 1);
        returnedAt = MsSince(start);
    });
    // Cancelling earlier could hit before the read had begun, and then a waiting read would not be
    // tested.
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the line read", readerId, mxtest::Sleep::InPoll, 5s));
    // Taken before the cancel, so the 500 ms cover the cancel call as well as the reader's way
    // out.
    const long long cancelledAt = MsSince(start);
    EXPECT_EQ(CommCancelRead(pty.path()), 0u);
    reader.join();
    EXPECT_EQ(rc, 11u);
    EXPECT_LT(returnedAt - cancelledAt, 500);
}

TEST_F(CommThreads, CancelFromAnotherThreadEndsAWaitingByteRead)
{
    std::atomic<pid_t> readerId{0};
    unsigned int rc = 99;
    unsigned long got = 99;
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        char buffer[64];
        rc = CommReadBytes(pty.path(), buffer, sizeof buffer, 16, 20000, &got, 1);
    });
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the byte read", readerId, mxtest::Sleep::InPoll, 5s));
    const auto cancelled = Clock::now();
    EXPECT_EQ(CommCancelRead(pty.path()), 0u);
    reader.join();
    EXPECT_EQ(rc, 11u);
    // The count of 99 must be replaced even though the read was cut short with nothing received.
    EXPECT_EQ(got, 0u);
    EXPECT_LT(MsSince(cancelled), 500);
}

TEST_F(CommThreads, CloseDuringAReadStopsTheReadAndCloses)
{
    std::atomic<pid_t> readerId{0};
    unsigned int rc = 99;
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        char buffer[64];
        rc = CommRead(pty.path(), buffer, sizeof buffer, 1, 20000, 1);
    });
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the line read", readerId, mxtest::Sleep::InPoll, 5s));
    const auto closing = Clock::now();
    // The close has to get the reader out first. It may neither fail because the port is busy nor
    // wait out the 20 s.
    EXPECT_EQ(CommClose(pty.path()), 0u);
    EXPECT_LT(MsSince(closing), 1000);
    reader.join();
    EXPECT_EQ(rc, 11u);
    // After the close the path is unknown to the library again, whatever the reader was doing.
    EXPECT_EQ(CommWrite(pty.path(), "X\r", 2, 1), 4u);
}

// A thread queued behind a read for the port's lock while the port is
// closed must neither use the freed port nor succeed.
TEST_F(CommThreads, ThreadWaitingForTheLockOfAClosedPortFails)
{
    std::atomic<pid_t> readerId{0}, waiterId{0};
    unsigned int first = 99, second = 99;
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        char buffer[64];
        first = CommRead(pty.path(), buffer, sizeof buffer, 1, 20000, 1);
    });
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the line read", readerId, mxtest::Sleep::InPoll, 5s));
    std::thread waiter([&] {
        waiterId = mxtest::ThisThreadId();
        char buffer[64];
        second = CommReadBytes(pty.path(), buffer, sizeof buffer, 4, 20000, 1);
    });
    // Sleeping on a futex instead of in poll means that this thread is still queued for the lock
    // and has not begun its own read.
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the second read", waiterId, mxtest::Sleep::InFutex, 5s));
    EXPECT_EQ(CommClose(pty.path()), 0u);
    reader.join();
    waiter.join();
    EXPECT_EQ(first, 11u);
    // Both codes are right: 4 for a path that is no longer open, 11 for reading that was stopped.
    EXPECT_TRUE(second == 4u || second == 11u) << second;
}

TEST_F(CommThreads, BytesArrivingInTwoPartsMakeOneRead)
{
    // The second part comes once the read has taken the first and waits.
    const pid_t reader = mxtest::ThisThreadId();
    std::thread instrument([&] {
        pty.Send("abc");
        // EXPECT and not ASSERT: after a failure the second part is still sent, so the read need
        // not run into its time-out.
        EXPECT_TRUE(mxtest::WaitUntilBlocked("the read", reader, mxtest::Sleep::InPoll, 5s));
        pty.Send("defgh");
    });
    char buffer[16];
    std::memset(buffer, 'z', sizeof buffer);
    unsigned long got = 0;
    // The 3 bytes of the first part must be kept while the read waits for the other 5.
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 8, 3000, &got, 1), 0u);
    instrument.join();
    EXPECT_EQ(got, 8u);
    EXPECT_EQ(std::string(buffer, 9), std::string("abcdefgh\0", 9));
}

TEST_F(CommThreads, TimeOut0StillWaitsForALateReply)
{
    // The reply comes 300 ms after the read has begun to wait.
    const pid_t reader = mxtest::ThisThreadId();
    std::thread instrument([&] {
        EXPECT_TRUE(mxtest::WaitUntilBlocked("the read", reader, mxtest::Sleep::InPoll, 5s));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pty.Send("OK00\r");
    });
    char buffer[64];
    const auto start = Clock::now();
    // For a line read 0 does not mean return at once, as it does for a byte read; the late reply
    // still arrives with code 0.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 0, 1), 0u);
    instrument.join();
    // 50 ms less than the instrument's delay, as slack for the clocks.
    EXPECT_GE(MsSince(start), 250);
    EXPECT_STREQ(buffer, "OK00\r");
}

// Bytes without a CR, one every millisecond: the read still ends at its
// time-out rather than whenever the device pauses.
TEST_F(CommThreads, ChatteringDeviceStillTimesOut)
{
    std::atomic<bool> stop{false};
    std::thread instrument([&] {
        // The limit of 5 s ends the sender even if the read does not return as expected.
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (!stop && Clock::now() < end) {
            pty.Send("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // At about one byte a millisecond some 200 bytes arrive before the time-out, far fewer than
    // the 64 KiB, so a full buffer cannot end the read.
    std::vector<char> buffer(1 << 16);
    const auto start = Clock::now();
    const unsigned int rc = CommRead(pty.path(), buffer.data(), buffer.size(), 1, 200, 1);
    const long long took = MsSince(start);
    stop = true;
    instrument.join();
    EXPECT_EQ(rc, 10u);
    EXPECT_GE(took, 200);
    EXPECT_LT(took, 1500);
    // What arrived before the time-out is still handed over as terminated text.
    EXPECT_GT(std::strlen(buffer.data()), 0u);
}

// Opens, closes, writes, reads, queries and cancels of one path from many
// threads at once: every call returns one of its own codes, nothing crashes.
TEST(CommThreadsStress, OnePathFromManyThreads)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::atomic<bool> stop{false};
    // Takes the commands off the master side all the while, so that the writers do not fill the
    // line and block.
    std::thread drain([&] {
        while (!stop)
            pty.Receive(5, 50);
    });
    std::set<unsigned int> unexpected;
    std::mutex unexpectedMutex;
    // Several threads report here, hence the lock, which is taken for unexpected codes alone. The
    // set keeps each such code once.
    auto check = [&](unsigned int rc, std::initializer_list<unsigned int> allowed) {
        for (unsigned int a : allowed)
            if (rc == a)
                return;
        std::lock_guard<std::mutex> hold(unexpectedMutex);
        unexpected.insert(rc);
    };

    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        while (Clock::now() < end) {
            // This is the one thread that opens the path; the others find it open or closed
            // depending on the moment, so 4 is allowed for them throughout.
            check(CommOpen(pty.path(), 38400, 7, 2, 2, 1), {0, 3});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            check(CommClose(pty.path()), {0, 4});
        }
    });
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&] {
            char buffer[32];
            while (Clock::now() < end) {
                check(CommWrite(pty.path(), "STR,18\r", 7, 1), {0, 4});
                // No reply is ever sent, so 0 is not allowed: a read ends with a closed path, a
                // time-out or a cancel.
                check(CommRead(pty.path(), buffer, sizeof buffer, 1, 5, 1), {4, 10, 11});
                check(CommReadBytes(pty.path(), buffer, sizeof buffer, 4, 2, 1), {4, 10, 11});
            }
        });
    }
    threads.emplace_back([&] {
        unsigned long size = 0;
        while (Clock::now() < end) {
            // 9 is allowed as well, since the path may have been open before and be closed now.
            check(CommReadSize(pty.path(), &size), {0, 4, 9});
            check(CommCancelRead(pty.path()), {0, 4});
            check(CommFlowCtrl(pty.path(), 1), {0, 4});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (auto& t : threads)
        t.join();
    // The drain stops after the workers have been joined, because they may write until their last
    // round.
    stop = true;
    drain.join();
    CommClose(pty.path());
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(unexpected.empty()) << "unexpected result " << *unexpected.begin();
}

}  // namespace
