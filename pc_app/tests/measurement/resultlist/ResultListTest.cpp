// The result list: the oldest records go at its capacity, copies and ranges
// are whole and in order, edits reach only records that exist, and readers
// beside an appending thread always see a gapless run of whole records.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "measurement/ResultList.h"

namespace {

using Chroma::ResultList;

std::vector<int> Numbers(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

struct CapacityCase {
    const char* name;
    size_t capacity;
    int appended;
    std::vector<int> kept;
    size_t droppedByLast;
};

TEST(ResultList, KeepsTheNewestRecordsUpToItsCapacity)
{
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
    long a = 0;
    long b = 0;
};

TEST(ResultList, ReadersBesideAWriterSeeGaplessWholeRecords)
{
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
        const std::vector<Pair> head = list.Range(0, 2);
        if (head.size() == 2 && head[1].a != head[0].a + 1)
            fault = "a range with a gap after " + std::to_string(head[0].a);
    }
    writer.join();
    EXPECT_EQ(fault, "");
    const std::vector<Pair> last = list.Copy();
    ASSERT_EQ(last.size(), kCapacity);
    EXPECT_EQ(last.front().a, kAppends - static_cast<long>(kCapacity) + 1);
    EXPECT_EQ(last.back().a, kAppends);
}

}  // namespace
