// The remote-mode check of the main window against the simulated body on
// emulated USB: the query runs on a thread of its own, the window waits
// for it with timers only, greys the controls after 300 ms and restores
// them; a check during a run asks nothing; a lost remote mode queues 6108
// with 437, handled after the check.
#include <gtest/gtest.h>

#include "ZeroCalKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

namespace {

// Runs during static initialisation, so the GUI environment is installed before gtest starts a
// test. The pointer itself is not used again here.
auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_zerocal_test");

using Chroma::FormMain;
using ZeroCalKit::EnabledSampler;
using ZeroCalKit::RunInMainLoop;

// The body answers the remote-mode query only in remote mode; the SDK
// sends it as a text the instrument refuses.
const std::string kQuery = "Require ER10";

// Adds nothing to UsbWindowTest except a suite name, so each test gets its own simulator, wrapper
// and window. Only FormMain is taken out of Chroma above: a using-directive for the whole
// namespace would make this name ambiguous with Chroma::RemoteModeCheck.
class RemoteModeCheck : public ZeroCalKit::UsbWindowTest {};

TEST_F(RemoteModeCheck, AnAnswerWithin300MsGreysNothing)
{
    // 100 ms is long enough to show that the check waits, and leaves 200 ms before the greying is
    // due.
    m_sim->InjectFor(kQuery, mxsim::Fault::Delay(100));
    ASSERT_TRUE(m_window->zeroCalButton->IsEnabled());
    bool answer = false;
    long elapsed = 0;
    std::vector<EnabledSampler::Sample> samples;
    // The sampler's timer needs a running event loop, so it lives inside the body. The results are
    // copied to outer variables and judged once the loop is done.
    RunInMainLoop([&] {
        EnabledSampler sampler(m_window->zeroCalButton);
        wxStopWatch watch;
        answer = m_window->CheckRemoteModeWithDisable();
        elapsed = watch.Time();
        samples = sampler.Samples();
    });
    EXPECT_TRUE(answer);
    EXPECT_GE(elapsed, 90);
    EXPECT_LT(elapsed, 300);
    // Without this the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(samples.empty()) << "timers were not served during the wait";
    for (const EnabledSampler::Sample& s : samples)
        EXPECT_TRUE(s.enabled) << "greyed at " << s.ms << " ms";
    EXPECT_FALSE(m_window->uiDisabledByRemoteCheck);
    // The timer has been created even though nothing was greyed, and it must be stopped: left
    // running, it could still fire after the check had ended.
    ASSERT_NE(m_window->disableUITimer, nullptr);
    EXPECT_FALSE(m_window->disableUITimer->IsRunning());
    EXPECT_EQ(Count(kQuery), 1) << m_sim->Log().Dump();
    EXPECT_TRUE(m_window->remoteModeCheck.Finished());
    EXPECT_FALSE(m_window->remoteModeCheck.Ongoing());
}

TEST_F(RemoteModeCheck, ASlowAnswerGreysTheControlsAt300MsAndEnablesThemAgain)
{
    // 600 ms lies past the 300 ms greying and well inside the check's wait of about 2 s, so the
    // controls grey and the answer is still true.
    m_sim->InjectFor(kQuery, mxsim::Fault::Delay(600));
    bool answer = false;
    long elapsed = 0;
    long firstDisabled = -1;
    std::vector<EnabledSampler::Sample> samples;
    bool enabledAfter = false;
    RunInMainLoop([&] {
        EnabledSampler sampler(m_window->zeroCalButton);
        wxStopWatch watch;
        answer = m_window->CheckRemoteModeWithDisable();
        elapsed = watch.Time();
        samples = sampler.Samples();
        firstDisabled = sampler.FirstDisabledMs();
        // Read directly after the check returns, so the controls must be enabled by the check
        // itself and not by some later event.
        enabledAfter = m_window->zeroCalButton->IsEnabled() && m_window->settingsButton->IsEnabled();
    });
    EXPECT_TRUE(answer);
    EXPECT_GE(elapsed, 590);
    EXPECT_LT(elapsed, 1500);
    // The lower bound also catches controls that never greyed, because FirstDisabledMs() then
    // gives -1.
    EXPECT_GE(firstDisabled, 290) << "greyed too early";
    EXPECT_LT(firstDisabled, 560) << "not greyed while the answer was awaited";
    for (const EnabledSampler::Sample& s : samples)
        if (s.ms < 280)
            EXPECT_TRUE(s.enabled) << "greyed at " << s.ms << " ms";
    EXPECT_TRUE(enabledAfter);
    EXPECT_FALSE(m_window->uiDisabledByRemoteCheck);
}

TEST_F(RemoteModeCheck, ACheckDuringARunAsksNothing)
{
    struct Flag {
        const char* name;
        std::atomic<bool>* flag;
    };
    const Flag flags[] = {{"single", &m_window->session().SingleFlg},
                          {"continuous", &m_window->session().ContinueFlg},
                          {"interval", &m_window->session().IntervalFlg},
                          {"package", &m_window->session().PackageFlg}};
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        m_sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });  // would be false if asked
        // Clears the log in each round, so the count of 0 below speaks for this flag alone.
        ClearLog();
        *f.flag = true;
        bool answer = false;
        RunInMainLoop([&] { answer = m_window->CheckRemoteModeWithDisable(); });
        *f.flag = false;
        EXPECT_TRUE(answer);
        EXPECT_EQ(Count(kQuery), 0) << m_sim->Log().Dump();
        EXPECT_FALSE(m_window->remoteModeCheck.Ongoing());
    }
}

TEST_F(RemoteModeCheck, WithoutAConnectedInterfaceOrMainLoopNothingIsAsked)
{
    Settings::IsUIStatusConnected = false;
    EXPECT_TRUE(m_window->CheckRemoteModeWithDisable());
    // Connected again, so that the missing main loop is the only reason left for the next call to
    // ask nothing.
    Settings::IsUIStatusConnected = true;
    // Before the application's main loop runs.
    EXPECT_TRUE(m_window->CheckRemoteModeWithDisable());
    EXPECT_EQ(Count(kQuery), 0) << m_sim->Log().Dump();
}

TEST_F(RemoteModeCheck, ALostRemoteModeQueues6108With437HandledAfterTheCheck)
{
    ZeroCalKit::ThreadEventLog events;
    events.BindTo(m_window);
    m_sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
    // Starts as the opposite of the expected result, so the false below can only come from the
    // check.
    bool answer = true;
    RunInMainLoop([&] {
        answer = m_window->CheckRemoteModeWithDisable();
        // The loss is queued, not handled on the spot: the check's wait serves timers but must
        // leave thread events for later. A handler running inside the wait could change the window
        // under the check.
        EXPECT_TRUE(events.entries.empty()) << "a thread event ran inside the check";
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !events.entries.empty(); }, "the queued loss"));
    });
    EXPECT_FALSE(answer);
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(events.entries[0].id, 6108);
    EXPECT_EQ(events.entries[0].value, 437);
    EXPECT_FALSE(events.entries[0].duringCheck);
    EXPECT_EQ(Count(kQuery), 1);
}

}  // namespace
