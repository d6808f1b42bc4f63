// The yield and the runner inside a nested event loop, as a modal window or
// a message box runs one over the main loop: the forms still hold thread
// events for a loop and still serve timers, and the held events are handled
// afterwards by the loop that runs, once each and in posting order.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "MainLoopKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomFrame.h"

namespace {

static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_runner_modal_test");

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kThreadEventId = 6100;
constexpr int kThreads = 3;
constexpr int kEach = 300;

class RunnerModal : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "modal", wxPoint(2000, 80), wxSize(300, 200));
        m_frame->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            if (m_inside)
                ++m_threadEventsInside;
            m_threadEvents.push_back({event.GetInt(), event.GetExtraLong()});
        });
        m_timer.SetOwner(m_frame);
        m_frame->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_inside)
                ++m_ticksInside;
        });
        m_frame->Show();
    }
    void TearDown() override
    {
        m_timer.Stop();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    // Runs body inside a nested loop that runs inside the main loop; the
    // nested loop ends when body has returned and the held thread events
    // have reached the frame (or the deadline passed).
    void RunInNestedLoop(const std::function<void()>& body)
    {
        RunnerKit::RunInMainLoop([&] {
            wxEventLoop nested;
            wxTheApp->CallAfter([&] {
                ASSERT_EQ(wxEventLoopBase::GetActive(), &nested);
                ASSERT_NE(wxTheApp->GetMainLoop(), &nested);
                body();
                EXPECT_TRUE(TestSupport::WaitUntil([&] { return int(m_threadEvents.size()) >= kThreads * kEach; },
                                                   "the held thread events"));
                nested.Exit();
            });
            nested.Run();
        });
    }

    void ExpectEveryThreadEventOnceInOrder()
    {
        std::vector<long> next(kThreads, 0);
        ASSERT_EQ(int(m_threadEvents.size()), kThreads * kEach);
        for (const Posted& posted : m_threadEvents) {
            ASSERT_GE(posted.thread, 0);
            ASSERT_LT(posted.thread, kThreads);
            ASSERT_EQ(posted.number, next[posted.thread]) << "thread " << posted.thread;
            ++next[posted.thread];
        }
    }

    struct Posted {
        int thread;
        long number;
    };
    wxCustomFrame* m_frame = nullptr;
    wxTimer m_timer;
    bool m_inside = false;
    int m_ticksInside = 0;
    int m_threadEventsInside = 0;
    std::vector<Posted> m_threadEvents;
};

TEST_F(RunnerModal, EachFormHoldsThreadEventsAndServesTimersInsideANestedLoop)
{
    for (Chroma::YieldForm form :
         {Chroma::YieldForm::AllButThread, Chroma::YieldForm::Safe, Chroma::YieldForm::TimerOnly}) {
        SCOPED_TRACE(int(form));
        m_ticksInside = 0;
        m_threadEventsInside = 0;
        m_threadEvents.clear();
        RunInNestedLoop([&] {
            RunnerKit::Posters(m_frame, kThreadEventId, kThreads, kEach).Join();
            m_timer.Start(10);
            m_inside = true;
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (m_ticksInside < 3 && Clock::now() < deadline) {
                Chroma::YieldEvents(form);
                std::this_thread::sleep_for(milliseconds(5));
            }
            m_inside = false;
            m_timer.Stop();
            EXPECT_GE(m_ticksInside, 3) << "the timer was not served";
            EXPECT_EQ(m_threadEventsInside, 0) << "thread events handled inside the yield";
        });
        ExpectEveryThreadEventOnceInOrder();
    }
}

TEST_F(RunnerModal, TheRunnerInsideANestedLoopKeepsThreadEventsForTheLoop)
{
    RunInNestedLoop([&] {
        m_timer.Start(20);
        m_inside = true;
        const int result = Chroma::RunAsyncAndYieldWhileWaiting([this] {
            RunnerKit::Posters(m_frame, kThreadEventId, kThreads, kEach).Join();
            std::this_thread::sleep_for(milliseconds(400));
            return 3;
        });
        m_inside = false;
        m_timer.Stop();
        EXPECT_EQ(result, 3);
        EXPECT_GE(m_ticksInside, 2) << "the timer was not served during the wait";
        EXPECT_EQ(m_threadEventsInside, 0) << "thread events handled during the wait";
    });
    ExpectEveryThreadEventOnceInOrder();
}

}  // namespace
