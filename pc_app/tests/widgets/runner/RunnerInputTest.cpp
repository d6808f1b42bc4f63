// The runner and the three yield forms with real input (clicks of the
// pointer, made from a thread of their own), timer ticks, paints and thread
// events that other threads post through wxCustomFrame::QueueEvent:
// - a click and ticks are handled during a 1 s task, a thread event after it;
// - under load (4 x 10 000 thread events, 50 clicks, a 2 s task) every click
//   is handled once during the wait, every thread event once after it, each
//   thread's in posting order; a click may start a nested call;
// - each yield form serves what it names and defers the rest, which the
//   loop handles later, once and in order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "MainLoopKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomFrame.h"

namespace {

static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_runner_input_test");

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kThreadEventId = 6100;
// Consecutive clicks land on different spots, so that none becomes a
// double click; the spot tells which click it was.
constexpr int kSpots = 6;
constexpr int kSpotStep = 60;
constexpr int kSpotX = 20;
constexpr int kSpotY = 60;

class RunnerInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "runner input", wxPoint(1240, 80), wxSize(420, 240));
        m_control = new wxPanel(m_frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_control, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_control->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            m_clicks.push_back({(event.GetX() - kSpotX + kSpotStep / 2) / kSpotStep, m_inside});
            ++m_clicksHandled;
            if (m_onClick)
                m_onClick(int(m_clicks.size()) - 1);
            event.Skip();
        });
        m_control->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(m_control);
            m_paints.push_back(m_inside);
        });
        m_frame->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            m_threadEvents.push_back({event.GetInt(), event.GetExtraLong(), m_inside});
        });
        m_timer.SetOwner(m_frame);
        m_frame->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_ticks.push_back(m_inside); });
        m_frame->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
        m_frame->Layout();
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        m_timer.Stop();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    wxPoint Spot(int click) const
    {
        return m_control->GetScreenPosition() + wxPoint(kSpotX + (click % kSpots) * kSpotStep, kSpotY);
    }
    std::vector<wxPoint> Spots(int count) const
    {
        std::vector<wxPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back(Spot(i));
        return points;
    }
    static int Count(const std::vector<bool>& marks, bool inside)
    {
        int count = 0;
        for (bool mark : marks)
            count += mark == inside ? 1 : 0;
        return count;
    }
    // Clicks were handled once each and in order.
    void ExpectClicksInOrder(int count)
    {
        ASSERT_EQ(int(m_clicks.size()), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(m_clicks[i].spot, i % kSpots) << "click " << i;
    }
    // Every thread's events arrived once each, in posting order.
    void ExpectThreadEventsInOrder(int threads, int each)
    {
        ASSERT_EQ(int(m_threadEvents.size()), threads * each);
        std::vector<long> next(threads, 0);
        int outOfOrder = 0;
        for (const ThreadEvent& event : m_threadEvents) {
            ASSERT_GE(event.thread, 0);
            ASSERT_LT(event.thread, threads);
            if (event.number != next[event.thread])
                ++outOfOrder;
            next[event.thread] = event.number + 1;
        }
        EXPECT_EQ(outOfOrder, 0);
        for (int t = 0; t < threads; ++t)
            EXPECT_EQ(next[t], each) << "thread " << t;
    }
    int ThreadEventsInside() const
    {
        int count = 0;
        for (const ThreadEvent& event : m_threadEvents)
            count += event.inside ? 1 : 0;
        return count;
    }

    struct Click {
        int spot;
        bool inside;
    };
    struct ThreadEvent {
        int thread;
        long number;
        bool inside;
    };
    wxCustomFrame* m_frame = nullptr;
    wxPanel* m_control = nullptr;
    wxTimer m_timer;
    bool m_inside = false;
    std::function<void(int click)> m_onClick;
    std::atomic<int> m_clicksHandled{0};
    std::vector<Click> m_clicks;
    std::vector<ThreadEvent> m_threadEvents;
    std::vector<bool> m_ticks;
    std::vector<bool> m_paints;
};

// Waits in the task's thread until the GUI thread has handled count clicks.
::testing::AssertionResult AwaitClicks(const std::atomic<int>& handled, int count)
{
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (handled < count) {
        if (Clock::now() > deadline)
            return ::testing::AssertionFailure() << handled << " of " << count << " clicks handled during the task";
        std::this_thread::sleep_for(milliseconds(5));
    }
    return ::testing::AssertionSuccess();
}

TEST_F(RunnerInput, AClickAndTicksAreHandledDuringAOneSecondTaskAndAThreadEventAfterIt)
{
    RunnerKit::RunInMainLoop([&] {
        m_timer.Start(20);
        m_inside = true;
        RunnerKit::Clicker clicker({Spot(0)});
        ::testing::AssertionResult clicked = ::testing::AssertionSuccess();
        Chroma::RunAsyncAndYieldWhileWaiting([&] {
            const auto start = Clock::now();
            m_frame->QueueEvent(kThreadEventId, wxString(), 0, 0);
            clicked = AwaitClicks(m_clicksHandled, 1);
            std::this_thread::sleep_until(start + milliseconds(1000));
        });
        m_inside = false;
        m_timer.Stop();
        clicker.Join();
        EXPECT_TRUE(clicked);
        ASSERT_EQ(m_clicks.size(), 1u);
        EXPECT_TRUE(m_clicks[0].inside);
        EXPECT_GE(Count(m_ticks, true), 5);
        EXPECT_TRUE(m_threadEvents.empty()) << "the thread event was handled during the wait";
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_threadEvents.empty(); }, "the thread event"));
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(m_threadEvents.size(), 1u);
    });
}

// Four threads post 10 000 thread events each while a 2 s task runs and 50
// clicks arrive; with nestAt set, that click's handler makes a nested call.
class RunnerLoad : public RunnerInput {
protected:
    static constexpr int kThreads = 4;
    static constexpr int kEach = 10000;
    static constexpr int kClicks = 50;

    void RunUnderLoad(int nestAt)
    {
        std::vector<const char*> returns;
        int innerResult = 0;
        m_onClick = [&](int click) {
            if (click != nestAt)
                return;
            innerResult = Chroma::RunAsyncAndYieldWhileWaiting([] {
                std::this_thread::sleep_for(milliseconds(300));
                return 7;
            });
            returns.push_back("inner");
        };
        RunnerKit::RunInMainLoop([&] {
            m_inside = true;
            RunnerKit::Clicker clicker(Spots(kClicks));
            RunnerKit::Posters posters(m_frame, kThreadEventId, kThreads, kEach);
            ::testing::AssertionResult clicked = ::testing::AssertionSuccess();
            const int outerResult = Chroma::RunAsyncAndYieldWhileWaiting([&] {
                const auto start = Clock::now();
                clicked = AwaitClicks(m_clicksHandled, kClicks);
                std::this_thread::sleep_until(start + milliseconds(2000));
                return 42;
            });
            returns.push_back("outer");
            m_inside = false;
            posters.Join();
            clicker.Join();
            EXPECT_TRUE(clicked);
            EXPECT_EQ(outerResult, 42);

            ExpectClicksInOrder(kClicks);
            for (const Click& click : m_clicks)
                EXPECT_TRUE(click.inside);
            EXPECT_EQ(ThreadEventsInside(), 0) << "thread events handled during the wait";
            EXPECT_TRUE(m_threadEvents.empty());

            ASSERT_TRUE(TestSupport::WaitUntil([&] { return int(m_threadEvents.size()) >= kThreads * kEach; },
                                               "every thread event", std::chrono::seconds(60)));
            TestSupport::ProcessPendingEvents();
            ExpectThreadEventsInOrder(kThreads, kEach);
            EXPECT_EQ(int(m_clicks.size()), kClicks);
        });
        if (nestAt >= 0) {
            EXPECT_EQ(returns, (std::vector<const char*>{"inner", "outer"}));
            EXPECT_EQ(innerResult, 7);
        }
    }
};

TEST_F(RunnerLoad, EveryClickDuringTheWaitAndEveryThreadEventAfterItOnceInOrder) { RunUnderLoad(-1); }

TEST_F(RunnerLoad, AClickMayStartANestedCallThatReturnsFirst) { RunUnderLoad(10); }

// The three forms of the yield (wxGTK 3.2): what each serves at once and
// what it leaves to the loop.
TEST_F(RunnerInput, EachYieldFormServesItsCategoriesAndDefersTheRest)
{
    const struct {
        Chroma::YieldForm form;
        bool servesInput;
        bool servesPaint;
    } cases[] = {
        {Chroma::YieldForm::AllButThread, true, true},
        {Chroma::YieldForm::Safe, false, true},
        // Paint is not asked of the timer-only form either way.
        {Chroma::YieldForm::TimerOnly, false, false},
    };
    constexpr int kThreads = 2;
    constexpr int kEach = 500;
    constexpr int kClicks = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.form));
        m_clicks.clear();
        m_clicksHandled = 0;
        m_threadEvents.clear();
        m_ticks.clear();
        m_paints.clear();
        RunnerKit::RunInMainLoop([&] {
            RunnerKit::Posters(m_frame, kThreadEventId, kThreads, kEach).Join();
            m_timer.Start(20);
            m_control->Refresh();
            m_inside = true;
            RunnerKit::Clicker clicker(Spots(kClicks));
            // Yield with the form alone until the clicks are made and, for
            // a form that serves input, handled; a form that defers input
            // keeps yielding a while after the last click.
            const auto deadline = Clock::now() + std::chrono::seconds(30);
            Clock::time_point clicksMade{};
            for (;;) {
                Chroma::YieldEvents(c.form);
                if (clicker.Done() && clicksMade == Clock::time_point{})
                    clicksMade = Clock::now();
                const bool settled =
                    c.servesInput ? m_clicksHandled >= kClicks
                                  : clicksMade != Clock::time_point{} && Clock::now() - clicksMade > milliseconds(300);
                if (settled && !m_ticks.empty() && (!c.servesPaint || !m_paints.empty()))
                    break;
                if (Clock::now() > deadline) {
                    ADD_FAILURE() << "the yields did not settle: " << m_clicksHandled << " clicks, " << m_ticks.size()
                                  << " ticks, " << m_paints.size() << " paints";
                    break;
                }
                std::this_thread::sleep_for(milliseconds(5));
            }
            m_inside = false;
            m_timer.Stop();
            clicker.Join();

            EXPECT_EQ(Count(m_ticks, true), int(m_ticks.size()));
            EXPECT_GE(m_ticks.size(), 1u);
            if (c.servesPaint) {
                EXPECT_GE(Count(m_paints, true), 1);
            }
            EXPECT_EQ(ThreadEventsInside(), 0);
            EXPECT_EQ(int(m_clicks.size()), c.servesInput ? kClicks : 0);

            // The loop handles the rest later, once each and in order.
            ASSERT_TRUE(TestSupport::WaitUntil(
                [&] { return int(m_clicks.size()) >= kClicks && int(m_threadEvents.size()) >= kThreads * kEach; },
                "the deferred clicks and thread events"));
            TestSupport::ProcessPendingEvents();
            ExpectClicksInOrder(kClicks);
            ExpectThreadEventsInOrder(kThreads, kEach);
        });
    }
}

}  // namespace
