// Instruments on TCP links, found by the Ethernet search on loopback
// addresses of their own.
#include "RootBench.h"

namespace {

using namespace rootbench;

TEST(Tcp, RegisteredAddressesConnectMeasureAndDisconnect)
{
    Bench b;
    Instrument& first = b.Add(Link::Tcp);
    Instrument& second = b.Add(Link::Tcp);
    const int rc = b.Connect(0, 1);
    // The number of answered searches tells a search that never reached the instrument from a
    // connection that failed later.
    ASSERT_EQ(rc, 0) << "requests answered: " << first.udp->Answered();
    ASSERT_EQ(b.Connect(1, 2), 0);
    EXPECT_EQ(b.Numbers(), (std::vector<int>{1, 2}));
    const tagMXSDK2DeviceData record = MXSDK2Mx3ImplTestPeer::Records(*b.root).at(2);
    // The unary plus promotes a small integer field to int, so that a failure prints a number and
    // not a character.
    EXPECT_EQ(+record.interfaceType, 2);
    EXPECT_EQ(std::string(record.portName), second.address);
    EXPECT_EQ(+record.deviceID, 49152);
    EXPECT_EQ(+record.reserved, 2);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), 2);
    // The same address under another number, and another connection type,
    // are refused.
    EXPECT_EQ(b.root->SetEthernetSetting(3, first.address.c_str()), 0);
    // Registering an address already in use succeeds; the refusal, 403, comes only when it is to
    // be connected. Type 0 is refused with 434 because the root is already on type 2.
    EXPECT_EQ(b.root->SetConfiguration(3, "0", 1, 38400, 2), 403);
    EXPECT_EQ(b.root->SetConfiguration(3, "0", 0, 38400, 0), 434);

    first.sim->InjectFor("MES", mxsim::Fault::Delay(1000));
    second.sim->InjectFor("MES", mxsim::Fault::Delay(1000));
    const auto start = Clock::now();
    EXPECT_EQ(b.Set()->Measure(), 0);
    // Two replies of 1 s each take about 1 s in parallel and 2 s in sequence; 1700 ms lies between
    // the two.
    EXPECT_LT(MsSince(start), 1700);
    EXPECT_NEAR(ProbeX(b.Mx(1)), 95.047, 1e-3);
    EXPECT_NEAR(ProbeX(b.Mx(2)), 95.047, 1e-3);

    first.Clear();
    ASSERT_EQ(b.root->Disconnect(1), 0);
    EXPECT_EQ(first.Commands(), std::vector<std::string>{"COM,0"});
    // The server may notice the close a little later than Disconnect returns, so the test polls
    // for up to 3 s.
    EXPECT_TRUE(WaitUntil("the first connection to close", std::chrono::milliseconds(3000),
                          [&] { return first.tcp->Connections() == 0; }));
    EXPECT_EQ(second.tcp->Connections(), 1);
    ASSERT_EQ(b.root->DisconnectAll(), 0);
    EXPECT_TRUE(WaitUntil("the second connection to close", std::chrono::milliseconds(3000),
                          [&] { return second.tcp->Connections() == 0; }));
    EXPECT_EQ(b.Set(), nullptr);
}

// Port 0 searches the network: each call takes an instrument that the root
// does not use yet.
TEST(Tcp, NetworkSearchTakesTheInstrumentsOneByOne)
{
    Bench b;
    Instrument& first = b.Add(Link::Tcp);
    Instrument& second = b.Add(Link::Tcp);
    // Calls the root directly, because Bench::Connect would register an address and pass port 1,
    // and nothing would be searched.
    const int rc = b.root->SetConfiguration(1, "0", 0, 38400, 2);
    ASSERT_EQ(rc, 0) << "requests answered: " << first.udp->Answered() + second.udp->Answered();
    ASSERT_EQ(b.root->SetConfiguration(2, "0", 0, 38400, 2), 0);
    const auto records = MXSDK2Mx3ImplTestPeer::Records(*b.root);
    const std::string a = records.at(1).portName;
    const std::string c = records.at(2).portName;
    EXPECT_NE(a, c);
    // Either instrument may be taken first, so the test accepts both orders and insists only that
    // the two addresses differ.
    EXPECT_TRUE(a == first.address || a == second.address) << a;
    EXPECT_TRUE(c == first.address || c == second.address) << c;
    EXPECT_EQ(b.Set()->Measure(), 0);
    ASSERT_EQ(b.root->DisconnectAll(), 0);
}

}  // namespace
