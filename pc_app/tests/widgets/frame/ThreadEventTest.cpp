// QueueEvent from worker threads: the event arrives on the GUI thread with
// its id, text, long and int, the text surviving the caller's string.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomFrame.h"

namespace {

// Posts events to a frame from worker threads and checks on the GUI thread what arrives. The
// handlers write to plain vectors without a lock, because they run on the same thread that reads
// the vectors after the wait. The workers are joined first, so everything is queued by the time
// the wait begins. The handlers refer to locals of the test, so each test destroys its frame and
// handles the pending events before it returns.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_frame_test");

struct Received {
    int id;
    wxString text;
    long extraLong;
    int intValue;
    // Filled in inside the handler, the only place where the delivering thread can be asked for.
    bool onGuiThread;
};

TEST(ThreadEventTest, QueuedEventArrivesOnTheGuiThreadAsSent)
{
    auto* frame = new wxCustomFrame(nullptr, wxID_ANY, "thread events");
    std::vector<Received> received;
    frame->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
        received.push_back({event.GetId(), event.GetString(), event.GetExtraLong(), event.GetInt(), wxIsMainThread()});
    });
    const struct {
        int id;
        const char* text;
        long extraLong;
        int intValue;
    } cases[] = {
        {6108, "", 437, -1},
        {6093, "probe 3 lost", -1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        received.clear();
        // The text is a temporary of the worker, gone before the event is
        // handled.
        std::thread worker([&] { frame->QueueEvent(c.id, wxString::FromUTF8(c.text), c.extraLong, c.intValue); });
        worker.join();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !received.empty(); }, "the thread event"));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].id, c.id);
        EXPECT_EQ(received[0].text, wxString::FromUTF8(c.text));
        EXPECT_EQ(received[0].extraLong, c.extraLong);
        EXPECT_EQ(received[0].intValue, c.intValue);
        EXPECT_TRUE(received[0].onGuiThread);
    }
    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

TEST(ThreadEventTest, EventsOfManyThreadsAllArrive)
{
    auto* frame = new wxCustomFrame(nullptr, wxID_ANY, "thread events");
    std::vector<long> longs;
    frame->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) { longs.push_back(event.GetExtraLong()); });
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([frame, t] {
            // Every event gets a number of its own: thread 0 sends 0 to 49, and thread 3 sends 150
            // to 199.
            for (int i = 0; i < kEach; ++i)
                frame->QueueEvent(6100, wxString::Format("%d", i), t * kEach + i, -1);
        });
    for (std::thread& worker : workers)
        worker.join();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return longs.size() == kThreads * kEach; }, "every thread event"));
    // Events of different threads may arrive in any order. Once sorted, the 200 numbers must equal
    // their positions, so a lost or doubled event shows up as a mismatch.
    std::sort(longs.begin(), longs.end());
    for (int i = 0; i < kThreads * kEach; ++i)
        EXPECT_EQ(longs[i], i);
    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

}  // namespace
