// A mode-0 Ethernet search collects replies for its whole 30 s window.
#include "DiscoveryTestSupport.h"
#include "UdpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using discovery_test::Connected;
using discovery_test::NetworkInstrument;
using discovery_test::RawResponder;

TEST(EthernetCollection, ListsEveryInstrumentOnceSortedByAddress)
{
    NetworkInstrument body(mxsim::Instrument::Body("11111111"));
    NetworkInstrument probe(mxsim::Instrument::ProbeType(810, "22222222"));
    mxsim::Instrument unknownState = mxsim::Instrument::ProbeType(810, "33333333");
    unknownState.modelName = "MX-XYZ";
    NetworkInstrument unknown(unknownState);
    NetworkInstrument elsewhere(mxsim::Instrument::ProbeType(810, "44444444"));
    NetworkInstrument target(mxsim::Instrument::ProbeType(810, "55555555"), false);
    elsewhere.udp->SetAdvertisedAddress(target.address);
    // One instrument that answers twice.
    NetworkInstrument twice(mxsim::Instrument::ProbeType(831, "66666666"), false);
    const std::string reply = mxsim::DiscoveryReply("MX-MP70H", "66666666", twice.address);
    RawResponder repeat(twice.address, {{reply}, {reply, 200}});
    ASSERT_TRUE(repeat.Bound());

    MXSDK2DiscoveryImpl discovery;
    tagMXSDK2DeviceData* devices = nullptr;
    unsigned long count = 0;
    const auto start = std::chrono::steady_clock::now();
    const int result = discovery.SearchAllIPDevices(&devices, &count);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(result, 0) << "300: the request was not sent";
    EXPECT_GE(seconds, 30.0);
    EXPECT_LT(seconds, 45.0);

    std::vector<std::string> expected = {body.address, probe.address, twice.address};
    std::sort(expected.begin(), expected.end());  // byte-wise text order
    ASSERT_EQ(count, 3u);
    for (unsigned long i = 0; i < count; ++i) {
        EXPECT_EQ(std::string(devices[i].portName), expected[i]);
        EXPECT_EQ(+devices[i].deviceID, 49152);
    }
    const tagMXSDK2DeviceData* found = std::find_if(
        devices, devices + count, [&](const tagMXSDK2DeviceData& d) { return body.address == d.portName; });
    ASSERT_NE(found, devices + count);
    EXPECT_STREQ(found->serialNo, "11111111");
    EXPECT_EQ(+found->probeType, 100);
    EXPECT_EQ(+found->probeFlag, 0);
    MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices);

    // Each listed instrument was checked once over TCP and closed again.
    EXPECT_EQ(discovery_test::AcceptedAtLeast(body.tcp, 1), 1);
    EXPECT_EQ(discovery_test::AcceptedAtLeast(probe.tcp, 1), 1);
    EXPECT_EQ(discovery_test::AcceptedAtLeast(twice.tcp, 1), 1);
    EXPECT_EQ(unknown.tcp.ConnectionsAccepted(), 0);
    EXPECT_EQ(target.tcp.ConnectionsAccepted(), 0);
    EXPECT_EQ(elsewhere.tcp.ConnectionsAccepted(), 0);
    for (const std::string& a : expected)
        EXPECT_FALSE(Connected(discovery, a, 2)) << a;
}

// A host that answers the broadcast but whose TCP port takes no connection
// (its accept queue is full): every connection attempt waits the socket
// library's 30 s. It answers three times from its own address.
class HungHost {
public:
    HungHost() : address(mxsim::UniqueLoopbackAddress())
    {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(mxsim::kInstrumentPort);
        inet_pton(AF_INET, address.c_str(), &a.sin_addr);
        ok_ = bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(listen_, 0) == 0;
        // One connection fills the queue; the next ones are left waiting.
        filler_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        const std::string reply = mxsim::DiscoveryReply("MX-P73", "77777777", address);
        responder_ = std::make_unique<RawResponder>(
            address, std::vector<RawResponder::Datagram>{{reply}, {reply, 100}, {reply, 200}});
        ok_ = ok_ && responder_->Bound();
    }
    ~HungHost()
    {
        responder_.reset();
        close(filler_);
        close(listen_);
    }
    bool Ok() const { return ok_; }
    const std::string address;

private:
    int listen_ = -1, filler_ = -1;
    bool ok_ = false;
    std::unique_ptr<RawResponder> responder_;
};

TEST(EthernetCollection, EndsWithinItsStatedTotal)
{
    // Without the bound: 30 s of collection and 30 s for each of five
    // replies; with each address once and no check starting after 60 s,
    // the search ends after about 60 s.
    HungHost first, second, third;
    ASSERT_TRUE(first.Ok() && second.Ok() && third.Ok());
    MXSDK2DiscoveryImpl discovery;
    tagMXSDK2DeviceData* devices = nullptr;
    unsigned long count = 0;
    const auto start = std::chrono::steady_clock::now();
    const int result = discovery.SearchAllIPDevices(&devices, &count);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_NE(result, 300) << "the search found no route for its broadcast";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 0u);
    EXPECT_GE(seconds, 59.0);
    EXPECT_LT(seconds, 75.0);
    MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices);
}

}  // namespace
