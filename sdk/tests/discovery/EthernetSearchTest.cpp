// The Ethernet search against simulated instruments on loopback addresses
// 127.x.y.z: the UDP broadcast, the replies, the TCP check.
#include "DiscoveryTestSupport.h"
#include "UdpTestSupport.h"

#include <gtest/gtest.h>

namespace {

using discovery_test::Connected;
using discovery_test::MarkedRecord;
using discovery_test::NetworkInstrument;
using discovery_test::RawResponder;

// Runs SearchIPDevice and compares the record it fills with what the simulated TCP servers saw.
// One test asks for a given address and keeps the connection, which then stays in the discovery's
// connection manager until it is closed by id. The other takes the first available instrument
// while another host sends misleading replies. The servers' connection counts show which replies
// the search acted on.
TEST(EthernetSearch, RequestedInstrumentIsCheckedOverTcpAndKeptOpen)
{
    NetworkInstrument body(mxsim::Instrument::Body("12345678"));
    MXSDK2DiscoveryImpl discovery;
    std::vector<tagMXSDK2DeviceData> list;
    // The marks in this record (type 7, serial "INPUT") differ from the values expected below, so
    // a field left unwritten shows up.
    tagMXSDK2DeviceData device = MarkedRecord();
    bool wasOpen = true;
    const int result = discovery.SearchIPDevice(list, device, DISCOVERY_REQUESTED, body.address, true, true, &wasOpen);
    ASSERT_EQ(result, 0) << "300: the request was not sent";
    EXPECT_FALSE(wasOpen);
    EXPECT_EQ(+device.interfaceType, 2);
    EXPECT_EQ(std::string(device.portName), body.address);
    EXPECT_EQ(+device.deviceID, 49152);
    EXPECT_STREQ(device.serialNo, "12345678");
    EXPECT_EQ(+device.probeType, 100);
    EXPECT_EQ(+device.probeFlag, 0);
    EXPECT_EQ(+device.reserved, -1);
    EXPECT_STREQ(device.version, "");
    ASSERT_EQ(list.size(), 1u);
    // One TCP connection, left open for the caller, and no command on it.
    EXPECT_EQ(discovery_test::AcceptedAtLeast(body.tcp, 1), 1);
    EXPECT_TRUE(Connected(discovery, body.address, 2));
    EXPECT_TRUE(body.sim.Log().Commands(mxsim::LinkKind::Tcp).empty());

    // The same search again, with the first connection still open and the instrument already in
    // the list, gives 403. The record is filled all the same: "INPUT" has given way to the serial
    // number.
    tagMXSDK2DeviceData again = MarkedRecord();
    EXPECT_EQ(discovery.SearchIPDevice(list, again, DISCOVERY_REQUESTED, body.address, true, true, nullptr), 403);
    EXPECT_STREQ(again.serialNo, "12345678");
    int id = -1;
    auto manager = discovery.GetConnectionManager();
    // With keepOpen the connection is left to the caller, so the test finds its id by address and
    // closes it.
    if (manager->FindConnection(SEthPortSpec(body.address), &id))
        manager->CloseAndRemoveConnection(id, false);
}

TEST(EthernetSearch, OnlyAWellFormedReplyFromTheInstrumentItselfCounts)
{
    // Hosts with TCP servers but no responder: a reply that names them must
    // not bring the search to them.
    NetworkInstrument claimed(mxsim::Instrument::ProbeType(810, "22222222"), false);
    NetworkInstrument rogue(mxsim::Instrument::ProbeType(810, "33333333"), false);
    // This reply is valid but is never sent as it stands; it is the base for the altered ones, so
    // each of those has one defect.
    const std::string own = mxsim::DiscoveryReply("MX-P73", "33333333", rogue.address);
    std::string unknownModel = mxsim::DiscoveryReply("MX-9A", "33333333", rogue.address);
    // The first datagram is well formed, but it names claimed while rogue sends it, so only the
    // comparison with the sender can reject it. The others fail on checksum, on length (one byte
    // too many, then 31 bytes) and on the model name.
    RawResponder forger(rogue.address, {{mxsim::DiscoveryReply("MX-P73", "22222222", claimed.address)},
                                        {discovery_test::WithBadChecksum(own)},
                                        {own + std::string(1, '\0')},
                                        {own.substr(0, 31)},
                                        {unknownModel}});
    ASSERT_TRUE(forger.Bound());
    // The instrument's own reply comes last.
    NetworkInstrument real(mxsim::Instrument::ProbeType(811, "44444444"), false);
    // Being last, this reply is found only if the search keeps listening after the bad ones
    // instead of giving up.
    RawResponder late(real.address, {{mxsim::DiscoveryReply("MX-P73H", "44444444", real.address), 300}});
    ASSERT_TRUE(late.Bound());

    MXSDK2DiscoveryImpl discovery;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    const int result = discovery.SearchIPDevice(list, device, DISCOVERY_FIRST_AVAILABLE, "", true, false, nullptr);
    ASSERT_EQ(result, 0) << "300: the request was not sent";
    EXPECT_EQ(std::string(device.portName), real.address);
    EXPECT_STREQ(device.serialNo, "44444444");
    EXPECT_EQ(+device.probeType, 811);
    EXPECT_EQ(discovery_test::AcceptedAtLeast(real.tcp, 1), 1);
    // No connection at either host means that the bad replies were dropped before the TCP check,
    // not because of it.
    EXPECT_EQ(claimed.tcp.ConnectionsAccepted(), 0);
    EXPECT_EQ(rogue.tcp.ConnectionsAccepted(), 0);
    EXPECT_FALSE(Connected(discovery, real.address, 2));  // keepOpen false
}

}  // namespace
