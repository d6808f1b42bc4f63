// The fixed waits of the ports, each tested once: the serial default
// time-out of 15 s (also for a time-out of 0, which never waits without
// end) and the TCP minimum wait of 30 s.
#include "CommPort.h"
#include "ConnectionManager.h"
#include "EthernetPort.h"

#include "mxsim/mxsim.h"
#include "mxtest/Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using mxtest::Clock;
using mxtest::MsSince;

mxsim::Instrument Silent()
{
    mxsim::Instrument in = mxsim::Instrument::Body();
    in.remoteMode = 1;
    return in;
}

class SlowSerial : public ::testing::TestWithParam<int> {};

TEST_P(SlowSerial, SilentInstrumentTimesOutAfterTheDefault15s)
{
    mxsim::Simulator sim(Silent());
    sim.InjectFor("IDP", mxsim::Fault::Silence());
    auto server = mxsim::SerialServer::OpenPty(sim);
    auto port = std::make_shared<CCommPort>();
    const SCommPortSpec spec(server->SlavePath(), 0);
    ASSERT_EQ(port->Open(&spec), 0u);
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    char buffer[1200];
    const auto start = Clock::now();
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, GetParam()), 215u);
    const long took = MsSince(start);
    EXPECT_GE(took, 14900);
    EXPECT_LT(took, 20000);
}

// -1: the specification's 15000 ms; 0: bounded by the same default.
INSTANTIATE_TEST_SUITE_P(Timeouts, SlowSerial, ::testing::Values(-1, 0));

TEST(SlowTcp, SilentInstrumentTimesOutAfter30s)
{
    mxsim::Simulator sim(Silent());
    sim.InjectFor("IDP", mxsim::Fault::Silence());
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::TcpServer server(sim, address);
    auto port = std::make_shared<CEthernetPort>();
    const SEthPortSpec spec(address);
    ASSERT_EQ(port->Open(&spec), 0u);
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    char buffer[1200];
    const auto start = Clock::now();
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, -1), 307u);
    const long took = MsSince(start);
    EXPECT_GE(took, 29900);
    EXPECT_LT(took, 36000);
}

// "COM,0" to a silent TCP instrument: accepted, after the socket's 30 s.
TEST(SlowTcp, LocalModeToASilentInstrumentIsOkAfter30s)
{
    mxsim::Simulator sim(Silent());
    sim.InjectFor("COM,0", mxsim::Fault::Silence());
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::TcpServer server(sim, address);
    MXSDK2ConnectionManager manager;
    std::string reply;
    int id = -1;
    const auto start = Clock::now();
    EXPECT_EQ(manager.SendCommandViaEthIPAddress(address, "COM,0", reply, &id), 0);
    const long took = MsSince(start);
    EXPECT_EQ(reply, "OK00");
    EXPECT_GE(took, 29900);
    EXPECT_LT(took, 36000);
}

}  // namespace
