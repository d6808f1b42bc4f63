// The task runner inside the application's main loop, without real input:
// a short task lets no handler run, a long one yields about every 70 ms
// (timer ticks served, thread events kept for the loop), results and
// exceptions come back unchanged, and before the main loop runs the call
// only waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "MainLoopKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/wxCustomFrame.h"

namespace {

// The timing tests raise m_inside around a call to Chroma::RunAsyncAndYieldWhileWaiting, and the
// frame's handlers store that flag with each timer tick and thread event they record. After the
// call the test reads the two vectors to see what was handled during the wait and what was left
// for later. The tests of results and exceptions use the same fixture but look only at what the
// call returns or throws. Most bodies run through RunnerKit::RunInMainLoop, because the runner
// behaves differently when no main loop exists, and the last test covers that case. The GUI
// environment is installed during static initialisation, ahead of the tests.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_runner_test");

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kThreadEventId = 6100;

// A frame off the screen with a repeating timer and a thread-event handler
// that note what they handled while the test was inside the runner.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "runner", wxPoint(2000, 80), wxSize(300, 200));
        m_frame->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            // The flag is read when the handler runs, not when the event was posted, so an event
            // queued during the call but handled after it is recorded with inside false.
            m_threadEvents.push_back({event.GetExtraLong(), m_inside});
        });
        // With an owner set, the timer sends wxEVT_TIMER to the frame, which is what the handler
        // below is bound to.
        m_timer.SetOwner(m_frame);
        m_frame->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // The main loop is null in the test that runs without one, so the pointer is checked
            // before IsYielding() and such a tick gets inYield false.
            wxEventLoopBase* mainLoop = wxTheApp->GetMainLoop();
            m_ticks.push_back({Clock::now(), m_inside, mainLoop != nullptr && mainLoop->IsYielding()});
        });
        m_frame->Show();
    }
    void TearDown() override
    {
        // The timer stops before its owner goes. Destroying a top-level window defers the
        // deletion, so pending events are then processed while the vectors the handlers write to
        // still exist.
        m_timer.Stop();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    // Ticks that came before or after the call do not count: records of inside, inside, outside
    // give 2.
    int TicksInside() const
    {
        int count = 0;
        for (const Tick& tick : m_ticks)
            count += tick.inside ? 1 : 0;
        return count;
    }

    struct ThreadEvent {
        // The third argument given to QueueEvent, read back through GetExtraLong().
        long number;
        bool inside;
    };
    struct Tick {
        Clock::time_point at;
        bool inside;
        // True when the main loop reported, at the moment of the tick, that it was inside a yield.
        bool inYield;
    };
    wxCustomFrame* m_frame = nullptr;
    wxTimer m_timer;
    // No task passed to the runner touches this flag, so it needs no atomic.
    bool m_inside = false;
    std::vector<ThreadEvent> m_threadEvents;
    std::vector<Tick> m_ticks;
};

TEST_F(RunnerTest, ATaskUnderOneSliceLetsNoHandlerRun)
{
    RunnerKit::RunInMainLoop([&] {
        // At 1 ms the timer falls due several times during the 10 ms task, so an early yield would
        // show up as a tick.
        m_timer.Start(1);
        // Queued before the call, so the event is already waiting when the runner starts.
        m_frame->QueueEvent(kThreadEventId, wxString(), 1, -1);
        m_inside = true;
        const int result = Chroma::RunAsyncAndYieldWhileWaiting([] {
            std::this_thread::sleep_for(milliseconds(10));
            return 5;
        });
        m_inside = false;
        EXPECT_EQ(result, 5);
        EXPECT_TRUE(m_ticks.empty()) << m_ticks.size() << " timer ticks during the call";
        EXPECT_TRUE(m_threadEvents.empty());
        // Kept, not lost.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_ticks.empty() && m_threadEvents.size() == 1; },
                                           "the tick and the thread event after the call"));
    });
}

TEST_F(RunnerTest, AOneSecondTaskYieldsAboutEverySliceAndKeepsThreadEventsForTheLoop)
{
    RunnerKit::RunInMainLoop([&] {
        // Due again 40 ms after each firing, so due at every yield (they
        // are at least 70 ms apart) and fired once by each: the ticks count
        // the yields.
        m_timer.Start(40);
        m_inside = true;
        const auto start = Clock::now();
        Chroma::RunAsyncAndYieldWhileWaiting([this] {
            std::this_thread::sleep_for(milliseconds(300));
            // Posted from the task at about 300 ms, which leaves some 700 ms, or up to ten slices
            // of 70 ms, in which a yield could wrongly handle it.
            m_frame->QueueEvent(kThreadEventId, wxString(), 7, -1);
            std::this_thread::sleep_for(milliseconds(700));
        });
        const auto elapsed = Clock::now() - start;
        m_inside = false;
        // Stopped before the waits below, because a tick served there would lie outside the yield
        // and fail the inYield check in the loop.
        m_timer.Stop();
        EXPECT_GE(elapsed, milliseconds(1000));

        // 1000 ms in slices of at least 70 ms: at most 14 yields, 13 or 14
        // on a quiet machine.
        const int ticks = TicksInside();
        // The lower bound leaves room for a loaded machine: 9 ticks in 1000 ms still means a yield
        // about every 111 ms.
        EXPECT_GE(ticks, 9);
        EXPECT_LE(ticks, 15);
        for (std::size_t i = 0; i < m_ticks.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(m_ticks[i].inYield) << "a tick outside the runner's yield";
            // The GUI thread sleeps between yields, it does not spin.
            if (i > 0) {
                // The limit is 10 ms below the slice because the time is taken in the handler: a
                // tick served late shortens the gap to the next one.
                EXPECT_GE(m_ticks[i].at - m_ticks[i - 1].at, milliseconds(60));
            }
        }
        EXPECT_TRUE(m_threadEvents.empty()) << "a thread event handled during the wait";
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_threadEvents.size() == 1; }, "the thread event"));
        // Handles whatever is still queued, so that a second delivery of the same event would make
        // the size 2 below.
        TestSupport::ProcessPendingEvents();
        ASSERT_EQ(m_threadEvents.size(), 1u);
        EXPECT_EQ(m_threadEvents[0].number, 7);
        EXPECT_FALSE(m_threadEvents[0].inside);
    });
}

TEST_F(RunnerTest, ResultsComeBackWithTheTasksOwnType)
{
    RunnerKit::RunInMainLoop([&] {
        int written = 0;
        auto writes = [&written] { written = 437; };
        // The call inside decltype is not evaluated, so the task first runs on the next line.
        static_assert(std::is_void_v<decltype(Chroma::RunAsyncAndYieldWhileWaiting(writes))>);
        Chroma::RunAsyncAndYieldWhileWaiting(writes);
        EXPECT_EQ(written, 437);

        for (const bool value : {true, false}) {
            auto answers = [value] {
                // Longer than one 70 ms slice, so this result comes back through a wait that has
                // yielded, unlike the immediate tasks around it.
                std::this_thread::sleep_for(milliseconds(100));
                return value;
            };
            static_assert(std::is_same_v<decltype(Chroma::RunAsyncAndYieldWhileWaiting(answers)), bool>);
            EXPECT_EQ(Chroma::RunAsyncAndYieldWhileWaiting(answers), value);
        }

        // Zero and a negative value are included to show that the runner gives no result a special
        // meaning.
        for (const int code : {0, -1, 437}) {
            auto returnsCode = [code] { return code; };
            static_assert(std::is_same_v<decltype(Chroma::RunAsyncAndYieldWhileWaiting(returnsCode)), int>);
            EXPECT_EQ(Chroma::RunAsyncAndYieldWhileWaiting(returnsCode), code);
        }

        // Arguments are passed on to the callable.
        EXPECT_EQ(Chroma::RunAsyncAndYieldWhileWaiting([](int a, const std::string& b) { return a + int(b.size()); },
                                                       40, std::string("ab")),
                  42);
    });
}

// Not derived from std::exception, so a catch by this type succeeds only if the thrown object
// itself is carried over to the caller.
struct TaskFailure {
    int code;
};

TEST_F(RunnerTest, TheTasksExceptionArrivesInTheCallerAfterTheTaskHasEnded)
{
    RunnerKit::RunInMainLoop([&] {
        std::atomic<bool> finishing{false};
        // Stays -1 when the call throws, since the assignment is then never carried out.
        int result = -1;
        const auto start = Clock::now();
        try {
            result = Chroma::RunAsyncAndYieldWhileWaiting([&finishing]() -> int {
                std::this_thread::sleep_for(milliseconds(200));
                // Set just before the throw, so seeing it true in the handler shows that the
                // caller did not get the exception ahead of the task's end.
                finishing = true;
                throw TaskFailure{409};
            });
            ADD_FAILURE() << "no exception";
        } catch (const TaskFailure& failure) {
            EXPECT_EQ(failure.code, 409);
            EXPECT_TRUE(finishing);
            EXPECT_GE(Clock::now() - start, milliseconds(200));
        }
        EXPECT_EQ(result, -1) << "a result came back";

        // A standard exception keeps its text.
        try {
            Chroma::RunAsyncAndYieldWhileWaiting([] { throw std::runtime_error("port closed"); });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "port closed");
        }
    });
}

TEST_F(RunnerTest, WithoutAMainLoopTheCallOnlyWaits)
{
    // The body runs directly here, not through RunInMainLoop, and this precondition makes sure
    // that no loop is left over from elsewhere.
    ASSERT_EQ(wxTheApp->GetMainLoop(), nullptr);
    m_timer.Start(5);
    m_frame->QueueEvent(kThreadEventId, wxString(), 3, -1);
    m_inside = true;
    const auto start = Clock::now();
    const int result = Chroma::RunAsyncAndYieldWhileWaiting([] {
        // Over four slices of 70 ms, so a runner that yielded here would have had time to serve
        // the 5 ms timer.
        std::this_thread::sleep_for(milliseconds(300));
        return 3;
    });
    m_inside = false;
    EXPECT_GE(Clock::now() - start, milliseconds(300));
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(m_ticks.empty()) << m_ticks.size() << " timer ticks during the call";
    EXPECT_TRUE(m_threadEvents.empty());
    // Shows that the tick and the event were only held back by the call and are still delivered
    // once events are processed.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_ticks.empty() && m_threadEvents.size() == 1; },
                                       "the tick and the thread event after the call"));
}

}  // namespace
