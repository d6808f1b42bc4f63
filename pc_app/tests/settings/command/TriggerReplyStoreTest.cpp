// The trigger-reply store between the SDK's listener thread and the
// console, without a display: the limit of 100 entries shown and pending
// together, the full mark and its notice once per run, and bursts from
// another thread while the GUI side takes, clears and appends.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "settings/TriggerReplyStore.h"

namespace {

using Chroma::TriggerReplyStore;
using Offered = TriggerReplyStore::Offered;

TEST(TriggerReplyStore, TakesRepliesUpToTheLimitBesideTheShownEntries)
{
    struct Case {
        size_t shown;
        size_t offers;
        size_t stored;
    };
    for (const Case& c : {Case{0, 150, 100}, Case{99, 3, 1}, Case{97, 3, 3}, Case{100, 2, 0}, Case{120, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.shown << " shown");
        TriggerReplyStore store;
        store.SetShown(c.shown);
        size_t stored = 0;
        for (size_t i = 0; i < c.offers; ++i)
            stored += store.Offer("R" + std::to_string(i)) != Offered::Dropped ? 1 : 0;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(store.IsFull(), c.shown + c.stored >= TriggerReplyStore::kLimit && c.stored > 0);
        const std::vector<std::string> taken = store.TakeFitting();
        ASSERT_EQ(taken.size(), c.stored);
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_EQ(taken[i], "R" + std::to_string(i)) << "in the order received";
        EXPECT_LE(store.Shown(), std::max(c.shown, TriggerReplyStore::kLimit));
    }
}

TEST(TriggerReplyStore, TheReplyThatReachesTheLimitMarksItFullAndTheNoticeComesOnce)
{
    TriggerReplyStore store;
    store.SetShown(99);
    EXPECT_EQ(store.Offer("last"), Offered::StoredAndFull);
    EXPECT_EQ(store.Offer("later"), Offered::Dropped);
    EXPECT_TRUE(store.TakeLimitNotice());
    EXPECT_FALSE(store.TakeLimitNotice());
    EXPECT_EQ(store.TakeFitting(), std::vector<std::string>{"last"});
    EXPECT_EQ(store.Shown(), 100u);
    // The console cleared: still nothing until a new run.
    store.SetShown(0);
    EXPECT_EQ(store.Offer("after the clear"), Offered::Dropped);
    store.ResetRun();
    EXPECT_FALSE(store.IsFull());
    EXPECT_EQ(store.Offer("new run"), Offered::Stored);
    EXPECT_FALSE(store.TakeLimitNotice());
}

TEST(TriggerReplyStore, PendingRepliesBeyondTheRoomAreDroppedWhenTaken)
{
    TriggerReplyStore store;
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(store.Offer("R" + std::to_string(i)), Offered::Stored);
    // Entries appended meanwhile by the console leave room for four.
    store.SetShown(96);
    const std::vector<std::string> taken = store.TakeFitting();
    EXPECT_EQ(taken, (std::vector<std::string>{"R0", "R1", "R2", "R3"}));
    EXPECT_EQ(store.Pending(), 0u);
    EXPECT_EQ(store.Shown(), 100u);
    store.DropPending();
    EXPECT_TRUE(store.TakeFitting().empty());
}

// A listener thread bursts while the GUI side takes and, at the limit,
// clears and starts a new run: the count never passes the limit, and below
// it nothing is lost.
TEST(TriggerReplyStore, BurstsFromAnotherThreadWhileTheGuiSideTakesAndClears)
{
    TriggerReplyStore store;
    constexpr int kOffers = 20000;
    std::atomic<int> stored{0};
    std::atomic<bool> done{false};
    std::thread listener([&] {
        for (int i = 0; i < kOffers; ++i)
            if (store.Offer(std::to_string(i)) != Offered::Dropped)
                ++stored;
        done = true;
    });

    size_t shown = 0;
    int received = 0;
    int lastValue = -1;
    bool ordered = true;
    auto take = [&] {
        for (const std::string& reply : store.TakeFitting()) {
            const int value = std::stoi(reply);
            ordered = ordered && value > lastValue;
            lastValue = value;
            ++received;
            ++shown;
        }
        EXPECT_LE(shown, TriggerReplyStore::kLimit);
        EXPECT_EQ(store.Shown(), shown);
    };
    while (!done) {
        take();
        if (store.IsFull()) {
            // As Clear and a new run do.
            ASSERT_TRUE(store.TakeLimitNotice());
            take();
            shown = 0;
            store.SetShown(0);
            store.ResetRun();
        }
    }
    listener.join();
    take();
    EXPECT_TRUE(ordered) << "replies arrived out of order";
    EXPECT_EQ(received, stored.load()) << "a stored reply was lost";
    EXPECT_GT(stored.load(), 0);
}

}  // namespace
