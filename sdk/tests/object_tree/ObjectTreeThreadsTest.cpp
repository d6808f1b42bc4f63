// Calls of the memory object and the output-probe collection from two
// threads on one connection: each transaction keeps its reply, because both
// hold the connection lock for their whole run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TreeBench.h"

namespace {

TEST(ObjectTreeThreads, MemoryAndOutputProbeCallsNeverInterleave)
{
    TreeBench b(BodyWith({1, 2}));
    ASSERT_BENCH(b);
    b.SelectOutputs("1 2");
    constexpr int kRounds = 15;
    std::atomic<int> failures{0};
    std::thread reader([&] {
        for (int i = 0; i < kRounds; ++i)
            if (b.memory->GetMemoryStatusOfCurrentCHOfAllProbes() != 0)
                ++failures;
    });
    std::thread selector([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (b.outputs->SetOutputProbes(i % 2 == 1 ? "2" : "1 2") != 0)
                ++failures;
            int count = 0;
            if (b.outputs->get_Count(&count) != 0 || count < 1)
                ++failures;
        }
    });
    reader.join();
    selector.join();
    EXPECT_EQ(0, failures.load()) << b.Dump();
    // Every status read restored the list that was current when it ran.
    const std::vector<std::string> sent = b.Commands();
    int tdr = 0;
    for (const std::string& c : sent)
        tdr += c.rfind("TDR,", 0) == 0 ? 1 : 0;
    EXPECT_EQ(2 * kRounds, tdr);
    EXPECT_EQ((std::vector<int>{1, 2}), b.Sim([](mxsim::Instrument& in) { return in.outputProbes; }));
}

}  // namespace
