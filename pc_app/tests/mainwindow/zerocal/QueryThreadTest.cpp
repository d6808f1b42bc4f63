// The remote-mode query thread without a window (also under
// ThreadSanitizer): the starter's flags and count, the thread's answer, its
// end, and the wait for running threads that the close makes.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "FakeMXSDK.h"
#include "mainwindow/FormMain.h"

namespace {

using Chroma::FormMain;

// The session whose count the thread is in.
Chroma::MeasurementSession session;

// What CheckRemoteModeWithDisable does before it starts the thread.
void StartQuery(MX_SDK::MXSDK* sdk)
{
    FormMain::isRemoteMode = false;
    FormMain::isRemoteCheckThreadFinished = false;
    ++session._runningThreadCount;
    std::thread(&FormMain::CheckRemoteModeThread, sdk, &session).detach();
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
        StartQuery(&sdk);
        ASSERT_TRUE(WaitFor([&] { return asked.load(); })) << "the thread did not ask";
        // While it waits for the instrument: no answer yet, counted.
        EXPECT_FALSE(FormMain::isRemoteCheckThreadFinished);
        EXPECT_FALSE(FormMain::isRemoteMode);
        EXPECT_EQ(session._runningThreadCount, 1);
        release.set_value();
        ASSERT_TRUE(WaitFor([] { return FormMain::isRemoteCheckThreadFinished.load(); })) << "no end";
        EXPECT_EQ(FormMain::isRemoteMode.load(), answer == 1);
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
    StartQuery(&sdk);
    session.WaitForRunningThreads();
    EXPECT_TRUE(ended) << "the wait ended before the thread";
    EXPECT_EQ(session._runningThreadCount, 0);
    EXPECT_TRUE(FormMain::isRemoteCheckThreadFinished);
}

}  // namespace
