// The colour computations keep no shared working state: many threads at
// once, each with its own white point, get what one thread alone gets.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ColorCalc.h"

namespace {

struct Sample {
    double x, y, xw, yw;
};

struct Outcome {
    double tcp, duv, wavelength, purity, sign, x, y;
    bool operator==(const Outcome& o) const
    {
        return tcp == o.tcp && duv == o.duv && wavelength == o.wavelength && purity == o.purity && sign == o.sign &&
               x == o.x && y == o.y;
    }
};

Outcome Compute(const Sample& s)
{
    const double Yxy[3] = {10, s.x, s.y}, white[3] = {100, s.xw, s.yw};
    double t[3], d[3], xy[2];
    calculate_TduvJIS(0, Yxy, t);
    CalculateDominantWavelengthFromYxy(Yxy, white, d, 0);
    const double back[3] = {d[0], d[1] == kMaxF ? 0 : d[1], d[2]};
    ConvertDwlToxy_Light(back, xy, 0);
    return {t[0], t[1], d[0], d[1], d[2], xy[0], xy[1]};
}

TEST(ColourConcurrency, ThreadsWithDifferentWhitesAgreeWithOneThread)
{
    // Each thread has its own white; dominant wavelengths depend on it. The
    // threads start before anything was computed, so that the tables built
    // on first use are built while they race.
    const double whites[][2] = {{1.0 / 3, 1.0 / 3}, {0.31271, 0.32902}, {0.44757, 0.40745}, {0.34567, 0.3585}};
    constexpr int kThreads = 8, kRounds = 20;
    std::vector<std::vector<Sample>> work(kThreads);
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < 200; ++i)
            work[t].push_back(
                {0.2 + 0.002 * i, 0.15 + 0.0015 * ((i * 7 + t) % 200), whites[t % 4][0], whites[t % 4][1]});

    std::vector<std::vector<Outcome>> got(kThreads);
    std::atomic<int> unstable{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (const Sample& s : work[t])
                got[t].push_back(Compute(s));
            for (int round = 1; round < kRounds; ++round)
                for (size_t i = 0; i < work[t].size(); ++i)
                    if (!(Compute(work[t][i]) == got[t][i]))
                        ++unstable;
        });
    go = true;
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(unstable.load(), 0);

    int differ = 0;
    for (int t = 0; t < kThreads; ++t)
        for (size_t i = 0; i < work[t].size(); ++i)
            if (!(Compute(work[t][i]) == got[t][i]))
                ++differ;
    EXPECT_EQ(differ, 0);
}

}  // namespace
