// The remote-mode query thread without a window (also under
// ThreadSanitizer): the check's flags and the session's count, the thread's
// answer, its end, and the wait for running threads that the close makes.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "FakeMXSDK.h"
#include "measurement/MeasurementSession.h"
#include "widgets/RemoteModeCheck.h"

namespace {

// The session whose count the thread is in.
Chroma::MeasurementSession session;

// The query started as the main window starts it: on a thread counted in
// its session.
void StartQuery(Chroma::RemoteModeCheck& check, MX_SDK::MXSDK* sdk)
{
    ASSERT_TRUE(check.StartQuery(sdk, [](std::function<void()> body) {
        return session.StartThread([body] {
            body();
            --session._runningThreadCount;
        });
    }));
}

bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(RemoteModeQueryThread, WritesItsAnswerThenItsEndAndLowersTheCount)
{
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        MainWindowTest::FakeMXSDK sdk;
        sdk.remoteAnswer = answer;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> asked{false};
        sdk.onCheckRemoteMode = [&] {
            asked = true;
            released.wait();
        };
        Chroma::RemoteModeCheck check;
        check.Begin();
        StartQuery(check, &sdk);
        ASSERT_TRUE(WaitFor([&] { return asked.load(); })) << "the thread did not ask";
        // While it waits for the instrument: no answer yet, counted.
        EXPECT_FALSE(check.Finished());
        EXPECT_TRUE(check.Busy());
        EXPECT_EQ(check.RunningThreads(), 1);
        EXPECT_EQ(session._runningThreadCount, 1);
        release.set_value();
        ASSERT_TRUE(WaitFor([&] { return check.Finished(); })) << "no end";
        EXPECT_EQ(check.End(), answer == 1);
        EXPECT_FALSE(check.Busy());
        // Lowered as the thread's last act; the close's wait ends with it.
        session.WaitForRunningThreads();
        EXPECT_EQ(session._runningThreadCount, 0);
    }
}

TEST(RemoteModeQueryThread, TheCloseWaitsForAThreadThatOutlivedItsCheck)
{
    MainWindowTest::FakeMXSDK sdk;
    std::atomic<bool> ended{false};
    sdk.onCheckRemoteMode = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ended = true;
    };
    std::shared_ptr<const Chroma::RemoteModeCheck::State> state;
    {
        // Its owner goes while the query runs; the thread keeps what it
        // writes to alive.
        Chroma::RemoteModeCheck check;
        state = check.SharedState();
        StartQuery(check, &sdk);
    }
    session.WaitForRunningThreads();
    EXPECT_TRUE(ended) << "the wait ended before the thread";
    EXPECT_EQ(session._runningThreadCount, 0);
    EXPECT_TRUE(state->finished);
    EXPECT_EQ(state->running, 0);
}

}  // namespace
