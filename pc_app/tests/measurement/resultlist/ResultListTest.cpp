// The result list: the oldest records go at its capacity, copies and ranges
// are whole and in order, edits reach only records that exist, and readers
// beside an appending thread always see a gapless run of whole records.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "measurement/ResultList.h"

namespace {

using Chroma::LockedValue;
using Chroma::ResultList;

// Both ends are included: Numbers(2, 4) gives 2, 3, 4. A last below first gives an empty vector.
std::vector<int> Numbers(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// droppedByLast is the return value of the final Append alone, not the total over all appends.
struct CapacityCase {
    const char* name;
    size_t capacity;
    int appended;
    std::vector<int> kept;
    size_t droppedByLast;
};

TEST(ResultList, KeepsTheNewestRecordsUpToItsCapacity)
{
    // In "far past", ten appends to a list of 3 leave 8, 9 and 10. Seven records went in all, but
    // the last append pushed out just one, hence 1. A capacity of 0 still holds the newest record.
    const CapacityCase cases[] = {
        {"under", 5, 3, Numbers(1, 3), 0},      {"exactly full", 5, 5, Numbers(1, 5), 0},
        {"one past", 5, 6, Numbers(2, 6), 1},   {"far past", 3, 10, Numbers(8, 10), 1},
        {"capacity 0 keeps one", 0, 4, {4}, 1},
    };
    for (const CapacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResultList<int> list(c.capacity);
        size_t dropped = 0;
        for (int i = 1; i <= c.appended; ++i)
            dropped = list.Append(i);
        EXPECT_EQ(list.Copy(), c.kept);
        EXPECT_EQ(list.Size(), c.kept.size());
        EXPECT_EQ(dropped, c.droppedByLast);
    }
}

TEST(ResultList, RangeStopsAtTheEnd)
{
    ResultList<int> list(100);
    for (int i = 0; i < 6; ++i)
        list.Append(i);
    struct Case {
        size_t first, count;
        std::vector<int> expected;
    };
    // The second number is a count, not an end index: {4, 10} asks for ten records from index 4
    // and gets the two that are there. A start at the size (6) or past it (9) gives an empty
    // range, and so does a count of 0.
    const Case cases[] = {
        {0, 6, Numbers(0, 5)}, {2, 3, Numbers(2, 4)}, {4, 10, Numbers(4, 5)}, {6, 1, {}}, {9, 2, {}}, {3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.count));
        EXPECT_EQ(list.Range(c.first, c.count), c.expected);
    }
}

TEST(ResultList, EditsReachOnlyRecordsThatExist)
{
    ResultList<int> list(10);
    for (int i = 0; i < 4; ++i)
        list.Append(i);
    // The order matters for the indices. Modify turns 0, 1, 2, 3 into 0, 10, 2, 3, and index 4
    // equals the size, so it is refused. After Erase(0) three records are left, so index 3, valid
    // a moment before, is refused too.
    EXPECT_TRUE(list.Modify(1, [](int& r) { r = 10; }));
    EXPECT_FALSE(list.Modify(4, [](int& r) { r = 99; }));
    EXPECT_TRUE(list.Erase(0));
    EXPECT_FALSE(list.Erase(3));
    EXPECT_EQ(list.Copy(), (std::vector<int>{10, 2, 3}));
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Copy().empty());
}

// A record that a torn read would show: both halves carry the same number.
struct Pair {
    // The writers store the negated number in b, so a whole record has a == -b. The default of two
    // zeros meets this as well, so a value read before the first write does not count as torn.
    long a = 0;
    long b = 0;
};

TEST(ResultList, ReadersBesideAWriterSeeGaplessWholeRecords)
{
    // With far more appends than capacity, the list is full for nearly all of the run, so the
    // readers meet appends that also drop the oldest record.
    constexpr long kAppends = 20000;
    constexpr size_t kCapacity = 500;
    ResultList<Pair> list(kCapacity);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (long i = 1; i <= kAppends; ++i)
            list.Append(Pair{i, -i});
        done = true;
    });
    std::string fault;
    long copies = 0;
    // The check on copies makes sure at least one copy is examined even if the writer finishes
    // before the loop begins.
    while (fault.empty() && (!done || copies == 0)) {
        const std::vector<Pair> copy = list.Copy();
        ++copies;
        if (copy.size() > kCapacity)
            fault = "a copy past the capacity: " + std::to_string(copy.size());
        for (size_t i = 0; i < copy.size() && fault.empty(); ++i) {
            if (copy[i].a != -copy[i].b)
                fault = "a torn record at " + std::to_string(i);
            else if (i > 0 && copy[i].a != copy[i - 1].a + 1)
                fault = "a gap after " + std::to_string(copy[i - 1].a);
        }
        // This is a separate call, so the list may have moved on since the copy above. The two
        // records are therefore compared only with each other.
        const std::vector<Pair> head = list.Range(0, 2);
        if (head.size() == 2 && head[1].a != head[0].a + 1)
            fault = "a range with a gap after " + std::to_string(head[0].a);
    }
    // The join comes before the assertions, since an ASSERT that returned early would destroy a
    // joinable thread and end the program.
    writer.join();
    EXPECT_EQ(fault, "");
    const std::vector<Pair> last = list.Copy();
    ASSERT_EQ(last.size(), kCapacity);
    // The oldest record kept is 20000 - 500 + 1 = 19501.
    EXPECT_EQ(last.front().a, kAppends - static_cast<long>(kCapacity) + 1);
    EXPECT_EQ(last.back().a, kAppends);
}

TEST(ResultList, NewestAndAtCopyOnlyRecordsThatExist)
{
    ResultList<int> list;
    int copy = -1;
    EXPECT_FALSE(list.Newest(copy));
    EXPECT_FALSE(list.At(0, copy));
    EXPECT_EQ(copy, -1);
    for (int i = 10; i < 13; ++i)
        list.Append(i);
    const struct {
        size_t index;
        bool found;
        int value;
    } cases[] = {{0, true, 10}, {2, true, 12}, {3, false, -1}, {99, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Set back before each lookup, so that a refused index shows it left the output untouched.
        copy = -1;
        EXPECT_EQ(list.At(c.index, copy), c.found);
        EXPECT_EQ(copy, c.value);
    }
    ASSERT_TRUE(list.Newest(copy));
    EXPECT_EQ(copy, 12);
}

// A list whose companion keeps one store per record and counts the records
// it dropped, as the VRR results do.
struct Stores {
    std::vector<long> perRecord;
    long dropped = 0;
};

TEST(ResultList, ReadersSeeTheCompanionPairedWithItsRecords)
{
    constexpr long kAppends = 20000;
    constexpr size_t kKeep = 100;
    ResultList<long, Stores> list;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (long i = 1; i <= kAppends; ++i) {
            // Both vectors and the drop count change inside one Update call. Split over several
            // calls, a reader could come in between and find a record without its store.
            list.Update([i](std::vector<long>& records, Stores& stores) {
                records.push_back(i);
                stores.perRecord.push_back(-i);
                if (records.size() > kKeep) {
                    records.erase(records.begin());
                    stores.perRecord.erase(stores.perRecord.begin());
                    ++stores.dropped;
                }
            });
        }
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string fault;
    long reads = 0;
    while (fault.empty() && (!done || reads == 0)) {
        if (std::chrono::steady_clock::now() > deadline) {
            fault = "the writer did not finish within 30 s";
            break;
        }
        ++reads;
        fault = list.Read([](const std::vector<long>& records, const Stores& stores) -> std::string {
            if (records.size() != stores.perRecord.size())
                return "a store count apart from the records: " + std::to_string(records.size()) + " and " +
                       std::to_string(stores.perRecord.size());
            for (size_t i = 0; i < records.size(); ++i)
                if (stores.perRecord[i] != -records[i])
                    return "a store beside another record at " + std::to_string(i);
            // Records are numbered from 1 without gaps, so dropped plus held equals the newest
            // number. After 150 appends that is 50 + 100 = 150.
            if (!records.empty() && stores.dropped + static_cast<long>(records.size()) != records.back())
                return "drops that do not add up at " + std::to_string(records.back());
            return std::string();
        });
    }
    writer.join();
    EXPECT_EQ(fault, "");
    const Stores last = list.CopyCompanion();
    // All but the last 100 records were dropped: 20000 - 100 = 19900.
    EXPECT_EQ(last.dropped, kAppends - static_cast<long>(kKeep));
    ASSERT_EQ(last.perRecord.size(), kKeep);
    EXPECT_EQ(last.perRecord.back(), -kAppends);
}

TEST(ResultList, ACallBackIntoTheListIsReportedNotAWait)
{
    // Static, because a handler passed as a plain function pointer cannot capture a local. It
    // outlives the test body, so it is cleared for a repeated run.
    static std::vector<std::string> reports;
    reports.clear();
    wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString& message) {
            reports.push_back(message.ToStdString());
        });
    ResultList<int> list;
    list.Append(1);
    // The append goes on under the reader's hold.
    list.Read([&](const std::vector<int>&) { list.Append(2); });
    wxSetAssertHandler(previous);
    EXPECT_EQ(reports, std::vector<std::string>{"a result list's lock is taken twice on one path"});
    // The list is free again: another thread takes it.
    auto taken = std::make_shared<std::promise<std::vector<int>>>();
    // Waiting on a future with a limit makes a lock that is still held fail the test after 5 s,
    // where a join would block.
    std::future<std::vector<int>> copy = taken->get_future();
    std::thread([&list, taken] { taken->set_value(list.Copy()); }).detach();
    ASSERT_EQ(copy.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the lock is still held";
    EXPECT_EQ(copy.get(), (std::vector<int>{1, 2}));
}

TEST(LockedValue, ReadersBesideAWriterSeeWholeValues)
{
    constexpr long kWrites = 20000;
    LockedValue<Pair> value;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (long i = 1; i <= kWrites; ++i)
            value.Update([i](Pair& p) { p = Pair{i, -i}; });
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string fault;
    long last = 0;
    while (fault.empty() && !done) {
        if (std::chrono::steady_clock::now() > deadline)
            fault = "the writer did not finish within 30 s";
        const Pair p = value.Copy();
        // The writer's numbers only rise. A reader may skip some or see one twice, but must not
        // see a smaller one than before.
        if (p.a != -p.b)
            fault = "a torn value at " + std::to_string(p.a);
        else if (p.a < last)
            fault = "an older value after " + std::to_string(last);
        last = p.a;
    }
    writer.join();
    EXPECT_EQ(fault, "");
    // The loop may end before it sees the final write, so the last value is checked after the
    // join.
    EXPECT_EQ(value.Read([](const Pair& p) { return p.a; }), kWrites);
}

}  // namespace
