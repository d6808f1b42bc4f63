// Streams that stop: the waits that end them are the port's 15 s.
#include "ProbeBench.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using flickertest::ProbeBench;
using Clock = std::chrono::steady_clock;

// Ends flicker streams early or never starts them, and checks which result code the probe's
// calculation gives. Each test prepares the bench with mode, settings and fault before it
// measures, because the simulator has to know them when the command arrives; the calculation then
// waits for the missing bytes. An ADC stream that fails this way gives 426, an AFE stream 215.
double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(SlowStreams, AdcStreamWithoutItsEndWordFailsAfterTheReadTimeOut)
{
    ProbeBench b(true);
    b.Mode(8, 1, 1);
    b.Settings({{"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}});
    b.Options([](mxsim::FlickerTransferOptions& o) { o.omitEnd = true; });
    b.MeasureFor("MWI", true);
    const auto start = Clock::now();
    EXPECT_EQ(b.probe.CalcFlckrJEITA(1, false), 426);
    // The lower bound sits half a second under the 15 s wait, so giving up early fails. The upper
    // one is twice the wait, so waiting it out twice fails too.
    EXPECT_GE(SecondsSince(start), 14.5);
    EXPECT_LT(SecondsSince(start), 30.0);
}

TEST(SlowStreams, AdcStreamThatNeverStarts)
{
    ProbeBench b(true);
    b.Mode(8, 1, 1);
    b.sim.InjectFor("MWI", mxsim::Fault::Garbage("OK00,1024.000000,1024\r"));
    b.MeasureFor("MWI", true);
    EXPECT_EQ(b.probe.CalcFlckrJEITA(1, false), 426);
}

TEST(SlowStreams, AfeStreamWithoutItsTerminatorGivesThePortTimeOut)
{
    for (bool mx9 : {true, false}) {
        ProbeBench b(mx9);
        b.Mode(12, 1, 0);
        b.Settings({{"jeitaAfeRes", "1.0"}, {"jeitaAfeCode", "9"}});
        b.Options([](mxsim::FlickerTransferOptions& o) { o.omitEnd = true; });
        b.MeasureFor(mx9 ? "MWF,1,0" : "MWF", false);
        const auto start = Clock::now();
        EXPECT_EQ(b.probe.CalcFlckrJEITA(0, true), 215) << mx9;
        EXPECT_GE(SecondsSince(start), 14.5);
        EXPECT_TRUE(b.Quiet());
    }
}

TEST(SlowStreams, AfeStreamThatNeverStarts)
{
    ProbeBench b(false);
    b.Mode(13, 2, 0);
    b.S().asyncMeasurement = true;
    b.sim.InjectFor("MWF", mxsim::Fault::Garbage("OK00,100\r"));
    b.MeasureFor("MWF,100", false);
    EXPECT_EQ(b.probe.CalcAsyncWVFM(), 215);
}

}  // namespace
