// A lost port reported on another thread (as the unplug listener does)
// while the client configures, disconnects and measures.
#include <atomic>

#include "RootBench.h"
#include "mxtest/ThreadState.h"
#include "mxtest/Wait.h"

namespace {

using namespace rootbench;

// Instruments 2 and 3 are connected and disconnected over and over while
// instrument 1's port is lost and other threads look at the tree.
TEST(Threads, LostPortWhileTheClientConfigures)
{
    Bench b;
    for (int i = 0; i < 3; ++i)
        b.Add(Link::PtyUsb);
    ASSERT_EQ(b.Connect(0, 1), 0);
    ASSERT_EQ(b.Connect(1, 2), 0);
    MXSDK2MxImpl* lost = b.Mx(1);
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::atomic<int> rounds{0};
    std::atomic<bool> lostReported{false};
    // The loss comes after the client's first round and before its last.
    std::thread client([&] {
        for (int round = 0; round < 4; ++round) {
            if (round == 3) {
                EXPECT_TRUE(mxtest::WaitUntil("the lost port's report", std::chrono::seconds(10),
                                              [&] { return lostReported.load(); }));
            }
            if (b.Connect(2, 3) != 0)
                ++failures;
            if (b.root->Disconnect(3) != 0)
                ++failures;
            b.root->ReleaseRetired();
            ++rounds;
        }
        if (b.root->Disconnect(2) != 0)
            ++failures;
        stop = true;
    });
    std::thread listener([&] {
        EXPECT_TRUE(mxtest::WaitUntil("the client's first round", std::chrono::seconds(10),
                                      [&] { return rounds.load() >= 1; }));
        lost->DisconnectDevice();
        lostReported = true;
        // Reports for numbers no connected instrument has (a second report
        // of the same loss, say) change nothing.
        while (!stop) {
            b.root->UpdateDisconnectedPort(1);
            b.root->UpdateDisconnectedPort(7);
        }
    });
    while (!stop) {
        MXSDK2MxsImpl* set = nullptr;
        b.root->get_Mxs(&set);
        MXSDK2MxImpl* single = nullptr;
        b.root->get_SingleMx(&single);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client.join();
    listener.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Parked(*b.root), 1u);
    EXPECT_EQ(b.Count(), 0);
    ASSERT_EQ(b.Connect(0, 1), 0);
    EXPECT_EQ(b.root->DisconnectAll(), 0);
    b.root->ReleaseRetired();
}

// The lost port is reported while a simultaneous receive holds the set:
// the report waits for its end, and the measurement is complete.
TEST(Threads, LostPortDuringASimultaneousReceive)
{
    Bench b;
    ASSERT_TRUE(b.ConnectBodies(2));
    MXSDK2MxImpl* lost = b.Mx(2);
    // Replies late enough that a loaded machine still sees both tasks wait:
    // the check of the threads below may come seconds after the commands
    // when a build shares the cores, and a fast machine waits for nothing
    // but the one reply that is not lost.
    b.instruments[0]->sim->InjectFor("MES", mxsim::Fault::Delay(8000));
    b.instruments[1]->sim->InjectFor("MES", mxsim::Fault::Delay(8000));
    std::atomic<bool> reported{false};
    b.instruments[0]->Clear();
    b.instruments[1]->Clear();
    const std::set<pid_t> before = mxtest::ThreadIds();
    // Both instruments have their command and both receive tasks wait for
    // their replies once the set is inside the simultaneous receive, which
    // holds it for the 8 s of the replies.
    std::thread listener([&] {
        const auto measuring = [](const Instrument& in) {
            for (const auto& command : in.sim->Log().Commands())
                if (command.rfind("MES", 0) == 0)
                    return true;
            return false;
        };
        EXPECT_TRUE(mxtest::WaitUntil("the command at both instruments", std::chrono::seconds(10),
                                      [&] { return measuring(*b.instruments[0]) && measuring(*b.instruments[1]); }));
        EXPECT_TRUE(mxtest::WaitUntil("both receive tasks waiting for their replies", std::chrono::seconds(10), [&] {
            int waiting = 0;
            for (pid_t id : mxtest::ThreadIds())
                if (before.count(id) == 0 && mxtest::IsSleeping(id, mxtest::Sleep::InPoll))
                    ++waiting;
            return waiting >= 2;
        }));
        lost->DisconnectDevice();
        reported = true;
    });
    const int rc = b.Set()->Measure();
    EXPECT_TRUE(rc == 0 || rc == 214 || rc == 212) << rc;
    listener.join();
    EXPECT_TRUE(reported);
    EXPECT_NEAR(ProbeX(b.Mx(1)), 95.047, 1e-3);
    EXPECT_EQ(b.Numbers(), std::vector<int>{1});
    EXPECT_EQ(b.Set()->Measure(), 0);
    EXPECT_EQ(b.root->DisconnectAll(), 0);
    b.root->ReleaseRetired();
}

}  // namespace
