// A measurement whose reply never comes ends with the port's time-out code
// once the measurement's read time-out (at least 15000 ms) has passed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"
#include "MXSDK2MemoryImpl.h"

namespace {

class SilentInstrument : public ::testing::TestWithParam<Link> {};

TEST_P(SilentInstrument, MeasurementTimesOut)
{
    InstrumentBench b(golden::Mx7Body(), GetParam());
    ASSERT_EQ(b.Configure(), 0);
    b.sim->InjectFor("MES", mxsim::Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.mx->Measure(), GetParam() == Link::Serial ? 215 : 307);
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(s.count(), 14);
    EXPECT_LE(s.count(), GetParam() == Link::Serial ? 25 : 45);
    // The instrument object is usable afterwards: a serial port first asks
    // the instrument with a lone CR (a late reply would come before its
    // answer); a TCP port, whose connection the time-out ended, connects
    // again.
    b.Clear();
    EXPECT_EQ(b.mx->Measure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), GetParam() == Link::Serial ? (std::vector<std::string>{"", "MES,2"})
                                                       : (std::vector<std::string>{"MES,2"}));
}

// An instrument that stays silent after a time-out gets no command until
// it has answered the lone CR: a command written before would take the
// owed reply, should it come, for its own. The command fails with the
// port's time-out, unsent; once the instrument answers, commands go again.
TEST(SilentInstrument, NoCommandGoesToASerialInstrumentThatHasNotCaughtUp)
{
    InstrumentBench b(golden::Mx7Body(), Link::Serial);
    ASSERT_EQ(b.Configure(), 0);
    b.sim->InjectFor("MES", mxsim::Fault::Silence());
    EXPECT_EQ(b.mx->Measure(), 215);
    b.Clear();
    b.sim->InjectFor("", mxsim::Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.mx->Measure(), 215) << b.Dump();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(14900));
    EXPECT_EQ(b.Commands(), std::vector<std::string>{""}) << b.Dump();
    b.Clear();
    EXPECT_EQ(b.mx->Measure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (std::vector<std::string>{"", "MES,2"})) << b.Dump();
}

// A silent "NOS,0" at start-up: its result is not looked at, on either
// link; the start-up goes on once the read has timed out, on a line in
// step again.
TEST_P(SilentInstrument, SilentWarningOutputModeIsNoStartUpFailure)
{
    InstrumentBench b(golden::Mx7Body(), GetParam());
    b.sim->InjectFor("NOS,0", mxsim::Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(s.count(), 14);
    EXPECT_LE(s.count(), GetParam() == Link::Serial ? 25 : 45);
    const std::vector<std::string> c = b.Commands();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[1], "NOS,0");
    EXPECT_EQ(c[GetParam() == Link::Serial ? 3 : 2], "IDP");
    EXPECT_EQ(b.mx->Measure(), 0);
}

// The status read of every memory channel switches the display mode and
// the output probes; a time-out in the middle still puts both back (a TCP
// port connects again for it).
TEST_P(SilentInstrument, AllChannelReadRestoresDisplayModeAndOutputProbesAfterATimeOut)
{
    mxsim::Instrument in = golden::Mx7Body();
    for (mxsim::Probe& p : in.probes)
        p.settings["display"] = "2";
    InstrumentBench b(in, GetParam());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    MXSDK2MemoryImpl* memory = nullptr;
    ASSERT_EQ(b.mx->get_Memory(&memory), 0);
    b.sim->InjectFor("TDR,5,1,0", mxsim::Fault::Silence());
    EXPECT_EQ(memory->GetMemoryStatusOfAllCHOfProbe(3), GetParam() == Link::Serial ? 215 : 307) << b.Dump();
    const std::vector<std::string> c = b.Commands();
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[c.size() - 2], "OPR,1310") << b.Dump();
    EXPECT_EQ(c.back(), "MDS,2") << b.Dump();
    EXPECT_EQ(b.sim->Snapshot().outputProbes, (std::vector<int>{1, 3, 10}));
}

// A TCP read waits at least 30 s, whatever shorter time-out is asked for.
TEST(SilentInstrument, DeviceStatusOverTcp)
{
    InstrumentBench b(golden::Mx7Body(), Link::Tcp);
    b.sim->InjectFor("STR,3,23", mxsim::Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.Configure(), 307);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
}

TEST(SilentInstrument, ReadHalfWithoutOutputProbesStillReadsOneLine)
{
    InstrumentBench b(golden::Mx7Body());
    // An explicit list leaves the choice of output probes to the caller.
    ASSERT_EQ(b.ConfigureAndSettle("1 3"), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.mx->ReceiveMSR(0, nullptr), 429);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
}

INSTANTIATE_TEST_SUITE_P(Links, SilentInstrument, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Serial ? "Serial" : "Tcp"; });

}  // namespace
