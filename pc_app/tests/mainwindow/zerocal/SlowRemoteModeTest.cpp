// The remote-mode check when the answer takes longer than the wait: the
// query waits for the instrument's connection, which another call holds
// for a set time. Without a display-probe body the check gives up after
// about 2 s and later checks stay false until the thread has ended; with
// one it waits up to about 2.7 s.
#include <gtest/gtest.h>

#include <thread>

#include "ZeroCalKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_zerocal_slow_test");

using Chroma::FormMain;
using ZeroCalKit::RunInMainLoop;

const std::string kQuery = "Require ER10";

class SlowRemoteModeCheck : public ZeroCalKit::UsbWindowTest {
protected:
    // Holds the instrument's connection for ms: a command whose reply the
    // instrument delays, on a thread of its own.
    void HoldConnection(int ms)
    {
        m_sim->InjectFor("IDO,1", mxsim::Fault::Delay(ms));
        m_holder = std::thread([this] {
            wxString reply;
            m_wrapper->IMx_Command("IDO,1", reply);
        });
        ASSERT_TRUE(m_sim->Log().WaitForCommands(1, std::chrono::seconds(5))) << "the holding command did not go";
    }
    void TearDown() override
    {
        if (m_holder.joinable())
            m_holder.join();
        UsbWindowTest::TearDown();
    }
    std::thread m_holder;
};

TEST_F(SlowRemoteModeCheck, AnAnswerAfter3500MsComesTooLateAndLaterChecksStayFalseUntilTheThreadEnds)
{
    // Held well past the 2000 ms wait, so that a check that waited for the
    // answer cannot pass for one that gave up, also on a loaded machine.
    HoldConnection(3500);
    bool first = true, second = true, third = false;
    long firstMs = 0, secondMs = 0;
    bool greyedDuring = false;
    RunInMainLoop([&] {
        ZeroCalKit::EnabledSampler sampler(m_window->zeroCalButton);
        wxStopWatch watch;
        first = m_window->CheckRemoteModeWithDisable();
        firstMs = watch.Time();
        greyedDuring = sampler.EverDisabled();
        watch.Start();
        second = m_window->CheckRemoteModeWithDisable();
        secondMs = watch.Time();
        EXPECT_TRUE(TestSupport::WaitUntil([this] { return m_window->remoteModeCheck.Finished(); },
                                           "the query thread's end", std::chrono::seconds(10)));
        third = m_window->CheckRemoteModeWithDisable();
    });
    EXPECT_FALSE(first);
    EXPECT_GE(firstMs, 1950);
    EXPECT_LT(firstMs, 3000);
    EXPECT_TRUE(greyedDuring);
    EXPECT_TRUE(m_window->zeroCalButton->IsEnabled());
    EXPECT_FALSE(second) << "a check while the previous query thread runs";
    EXPECT_LT(secondMs, 1000);
    EXPECT_TRUE(third);
    // The first query and the third; the second started no thread.
    EXPECT_EQ(Count(kQuery), 2) << m_sim->Log().Dump();
}

TEST_F(SlowRemoteModeCheck, ADisplayProbeBodyWaitsUpTo2700Ms)
{
    Settings::IsBoxTypeDeviceConnected = true;
    HoldConnection(2400);
    bool answer = false;
    long elapsed = 0;
    RunInMainLoop([&] {
        wxStopWatch watch;
        answer = m_window->CheckRemoteModeWithDisable();
        elapsed = watch.Time();
    });
    EXPECT_TRUE(answer) << "the answer came within the longer wait";
    EXPECT_GE(elapsed, 2350);
    EXPECT_LT(elapsed, 3700);
    EXPECT_TRUE(m_window->zeroCalButton->IsEnabled());
}

}  // namespace
