// A measurement whose reply never comes ends with the port's time-out code
// once the measurement's read time-out (at least 15000 ms) has passed.
#include <gtest/gtest.h>

#include <chrono>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

class SilentInstrument : public ::testing::TestWithParam<Link> {};

TEST_P(SilentInstrument, MeasurementTimesOut) {
  InstrumentBench b(golden::Mx7Body(), GetParam());
  ASSERT_EQ(b.Configure(), 0);
  b.sim->InjectFor("MES", mxsim::Fault::Silence());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(b.mx->Measure(), GetParam() == Link::Serial ? 215 : 307);
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(s.count(), 14);
  EXPECT_LE(s.count(), GetParam() == Link::Serial ? 25 : 45);
  // On a serial line the instrument object is usable afterwards (a TCP
  // port gives up its connection after a time-out).
  if (GetParam() == Link::Serial) {
    EXPECT_EQ(b.mx->Measure(), 0);
  }
}

// A TCP read waits at least 30 s, whatever shorter time-out is asked for.
TEST(SilentInstrument, DeviceStatusOverTcp) {
  InstrumentBench b(golden::Mx7Body(), Link::Tcp);
  b.sim->InjectFor("STR,3,23", mxsim::Fault::Silence());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(b.Configure(), 307);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
}

TEST(SilentInstrument, ReadHalfWithoutOutputProbesStillReadsOneLine) {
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
