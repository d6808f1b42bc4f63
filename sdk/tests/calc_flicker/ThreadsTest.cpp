// Two calculation objects compute at once, as two instruments do.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "CalcFunctions.h"
#include "SignalUtil.h"

namespace {

using testsig::tones;

// Runs the JEITA, filter, SVM and VRR calculations on one object and gathers their outputs for
// comparison. Two sets of settings are first computed one after the other as references, then
// again in two threads at once. Each thread has its own object and its own result, so a difference
// from the reference points to state shared between objects.
struct Results {
    double jeita = 0, wavePeak = 0, svm = 0, vrrIndex = 0;
    unsigned jeitaCount = 0, waveLines = 0, trendCount = 0;
    std::vector<double> filtered, trend;
    // Exact comparison without a tolerance: the same input and settings must give the same bits,
    // however the threads interleave.
    bool operator==(const Results& o) const
    {
        return jeita == o.jeita && wavePeak == o.wavePeak && svm == o.svm && vrrIndex == o.vrrIndex &&
               jeitaCount == o.jeitaCount && waveLines == o.waveLines && trendCount == o.trendCount &&
               filtered == o.filtered && trend == o.trend;
    }
};

// A full round of flicker work with settings of its own (sampling
// frequency, window, filter type), so that shared state would show.
Results work(double depth, double vrrFs)
{
    CalcFunctions calc(false);
    Results r;
    auto x = tones(4096, 1024, 1.0, {{10, depth}, {23, depth / 3}});
    calc.CalculateFlicker(0, 0, x.data(), 4096, 0, 0, &r.jeita, nullptr, nullptr, &r.jeitaCount, 0.25, -1, -1, 0);
    calc.CalculateSetSamplingCondition(0.25, 12);
    calc.CalculateSetFilterType(depth > 0.1 ? 3 : 1);
    r.filtered.resize(4096);
    // 2049 is 4096 / 2 + 1, the lines of a spectrum from zero to half the sampling rate; the 16385
    // below follows from 2^15 samples in the same way.
    std::vector<double> spectrum(2049);
    calc.CalculateFilterWaveform(2, 0.25, 4096, x.data(), r.filtered.data(), &r.wavePeak, nullptr, spectrum.data(),
                                 &r.waveLines, nullptr, nullptr, nullptr);
    calc.CalculateSetSVMSamplingCondition(20000, 15);
    calc.CalculateSetFilterType(depth > 0.1 ? 7 : 6);
    auto s = tones(1u << 15, 20000, 1.0, {{100, depth}});
    std::vector<double> c(16385), ra(16385), g(16385);
    double d;
    unsigned u;
    calc.CalculateSVM(&r.svm, c.data(), ra.data(), g.data(), &d, &d, &u, &d, 0, s.data(), 20000, 15);
    // 1.3 s of signal: the VRR weighting uses up 0.3 s and leaves one second of output.
    auto v = tones(static_cast<unsigned>(vrrFs * 1.3), vrrFs, 5.0, {{8, 5 * depth}});
    unsigned source = static_cast<unsigned>(v.size()), wc = 0;
    r.trend.resize(v.size());
    std::vector<double> weighted(v.size());
    calc.CalculateVRR(vrrFs, static_cast<int>(v.size()), 0.15, v.data(), &source, &r.vrrIndex, r.trend.data(), nullptr,
                      &d, &d, &d, &r.trendCount, weighted.data(), nullptr, &d, &d, &d, &wc);
    // Cut to the values actually produced, so that the comparison leaves out the unused tail.
    r.trend.resize(r.trendCount);
    return r;
}

TEST(Threads, TwoObjectsComputeAtOnce)
{
    const Results a = work(0.05, 3000), b = work(0.2, 5000);
    // If both settings gave the same index, results mixed up between the threads could go
    // unnoticed.
    ASSERT_NE(a.vrrIndex, b.vrrIndex);
    for (int round = 0; round < 2; ++round) {
        Results ra, rb;
        std::thread t1([&] { ra = work(0.05, 3000); });
        std::thread t2([&] { rb = work(0.2, 5000); });
        t1.join();
        t2.join();
        EXPECT_TRUE(ra == a);
        EXPECT_TRUE(rb == b);
    }
}

}  // namespace
