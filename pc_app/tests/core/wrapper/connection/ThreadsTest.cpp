// A background close racing the calls of worker threads: remote-mode
// checks, measurements and flag reads see either the open instrument or a
// closed wrapper, never a half-removed one (run again under
// ThreadSanitizer).
#include <atomic>
#include <cmath>
#include <thread>

#include "WrapperBench.h"
#include "mxtest/Wait.h"

namespace {

using namespace wrapbench;
using MX_SDK::ColorMeasureData;
using namespace std::chrono_literals;

TEST(BackgroundClose, RacingRemoteModeChecksAndMeasurements)
{
    // A probe-type instrument answers the remote-mode query from its state.
    Bench b(ProbeInstrument("Ver.1.75.0000"), Link::Tcp);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        std::atomic<bool> stop{false};
        std::atomic<int> unexpected{0};
        std::atomic<int> checks{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < 3; ++t) {
            workers.emplace_back([&] {
                while (!stop) {
                    if (b.sdk->CheckRemoteMode() != 1)
                        ++unexpected;  // the instrument never leaves remote mode here
                    b.sdk->getIsOpen();
                    ++checks;
                }
            });
        }
        workers.emplace_back([&] {
            while (!stop) {
                ColorMeasureData data;
                long ms = 0;
                const int rc = b.sdk->Measure(data, ms);
                if (rc != 0 && rc != 599)
                    ++unexpected;
                if (rc == 0 && std::fabs(data.getY() - 100.0) > 1e-3)
                    ++unexpected;
            }
        });
        EXPECT_TRUE(mxtest::WaitUntil("20 checks of the open instrument", 10s, [&] { return checks >= 20; }));
        b.sdk->Close(true, false, false);
        // The close runs on its own thread; the caller goes on at once.
        EXPECT_TRUE(mxtest::WaitUntil("the background close", 10s, [&] { return !b.sdk->getIsOpen(); }));
        // The workers go on against the closed wrapper for a while.
        const int atClose = checks;
        EXPECT_TRUE(mxtest::WaitUntil("20 checks of the closed wrapper", 10s, [&] { return checks >= atClose + 20; }));
        stop = true;
        for (std::thread& w : workers)
            w.join();
        EXPECT_EQ(unexpected, 0);
        EXPECT_EQ(b.sdk->CheckRemoteMode(), 1);
        ColorMeasureData data;
        long ms = 0;
        EXPECT_EQ(b.sdk->Measure(data, ms), 599);
    }
}

TEST(BackgroundClose, NextOpenJoinsTheDisconnect)
{
    Bench b(ProbeInstrument("Ver.1.75.0000"), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    std::atomic<bool> stop{false};
    std::thread checker([&] {
        while (!stop)
            b.sdk->CheckRemoteMode();
    });
    for (int round = 0; round < 3; ++round) {
        b.sdk->Close(true, true, false);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        EXPECT_TRUE(b.sdk->getIsOpen());
    }
    stop = true;
    checker.join();
    b.sdk->Close(false, false, false);
    EXPECT_FALSE(b.sdk->getIsOpen());
}

}  // namespace
