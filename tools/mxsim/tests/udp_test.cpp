// The UDP discovery responder. These tests bind port 49152 on the wildcard
// address and broadcast to it, in a network namespace of their own that
// holds only the loopback interface (LOOPBACK_ONLY).
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <set>

namespace {

using namespace std::string_literals;

// A host socket on the reply port, as the SDK's search holds one.
class Host {
public:
    // Takes the first port from 50000 upwards that can be bound, so a port already in use does not
    // stop the test. The socket listens on all addresses because replies come back to the port
    // named in the request.
    Host()
    {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        // Without this option the system refuses a send to the broadcast address.
        setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        for (port_ = 50000; port_ < 50100; ++port_) {
            a.sin_port = htons(port_);
            if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                break;
        }
    }
    ~Host() { close(fd_); }
    std::uint16_t Port() const { return port_; }

    // The 16-byte request, bytes written out: "MXSDK2", port LE, IPv4, sum LE.
    std::string Request(const std::string& hostAddress) const
    {
        std::string r = "MXSDK2"s + std::string(10, '\0');
        // Port 50000 is 0xc350, so byte 6 becomes 0x50 and byte 7 becomes 0xc3.
        r[6] = static_cast<char>(port_ & 0xff);
        r[7] = static_cast<char>(port_ >> 8);
        in_addr a{};
        inet_pton(AF_INET, hostAddress.c_str(), &a);
        // The address is already in network order, so its first octet lands in byte 8.
        std::memcpy(&r[8], &a.s_addr, 4);
        // Adds up the 12 bytes before the sum field. The cast to unsigned keeps bytes above 127
        // from counting as negative.
        std::uint32_t sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += static_cast<unsigned char>(r[i]);
        for (int i = 0; i < 4; ++i)
            r[12 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
        return r;
    }

    // Returns 0 when the whole datagram was sent and otherwise errno, which lets a test print the
    // reason.
    int SendTo(const std::string& address, const std::string& bytes) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(mxsim::kInstrumentPort);
        inet_pton(AF_INET, address.c_str(), &to.sin_addr);
        const ssize_t n = sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        return n == static_cast<ssize_t>(bytes.size()) ? 0 : errno;
    }

    struct Datagram {
        std::string bytes;
        std::string source;
    };
    // The wait starts afresh after each datagram, so this returns only after the given time with
    // nothing arriving. A result of exactly one datagram therefore also shows that no second one
    // followed within that time.
    std::vector<Datagram> Collect(int ms) const
    {
        std::vector<Datagram> out;
        for (;;) {
            pollfd p = {fd_, POLLIN, 0};
            if (poll(&p, 1, ms) <= 0)
                return out;
            char buf[256];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0)
                return out;
            char src[INET_ADDRSTRLEN];
            inet_ntop(AF_INET, &from.sin_addr, src, sizeof src);
            out.push_back({std::string(buf, static_cast<std::size_t>(n)), src});
        }
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// Reads four bytes, lowest first. The cast to unsigned char prevents sign extension from filling
// the upper bits.
std::uint32_t U32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

TEST(UdpDiscovery, UnicastRequestGetsAWellFormedReplyFromTheOwnAddress)
{
    mxsim::Simulator sim(mxsim::Instrument::Body("12345678"));
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::UdpResponder responder(sim, address, /*broadcast=*/false);
    Host host;
    ASSERT_EQ(host.SendTo(address, host.Request("127.0.0.1")), 0);
    const auto got = host.Collect(2000);
    ASSERT_EQ(got.size(), 1u);
    const std::string& r = got[0].bytes;
    ASSERT_EQ(r.size(), 32u);
    EXPECT_EQ(got[0].source, address);  // the SDK accepts only this
    // The name is padded with zero bytes to fill 8, and the s suffix keeps those zeros in the
    // expected string.
    EXPECT_EQ(std::string(r.data(), 8), "MX-DP8\0\0"s);
    // The serial 12345678 becomes the number 0x12345678, stored as the bytes 78 56 34 12.
    EXPECT_EQ(U32(r, 12), 0x12345678u);  // the serial's digits as hex digits
    in_addr a{};
    inet_pton(AF_INET, address.c_str(), &a);
    // These octets are in network order, while the reply holds them reversed, so o[3] is compared
    // with byte 16 and the leading 127 with byte 19.
    const unsigned char* o = reinterpret_cast<const unsigned char*>(&a.s_addr);
    EXPECT_EQ(static_cast<unsigned char>(r[19]), 127);  // first octet most significant
    EXPECT_EQ(static_cast<unsigned char>(r[18]), o[1]);
    EXPECT_EQ(static_cast<unsigned char>(r[17]), o[2]);
    EXPECT_EQ(static_cast<unsigned char>(r[16]), o[3]);
    std::uint32_t sum = 0;
    // The sum covers the 28 bytes before it and fills the last four of the 32.
    for (int i = 0; i < 28; ++i)
        sum += static_cast<unsigned char>(r[i]);
    EXPECT_EQ(U32(r, 28), sum);
    EXPECT_EQ(responder.Answered(), 1);
}

TEST(UdpDiscovery, MalformedRequestsAreIgnored)
{
    mxsim::Simulator sim(mxsim::Instrument::Body("12345678"));
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::UdpResponder responder(sim, address, false);
    Host host;
    std::string badSum = host.Request("127.0.0.1");
    // Changes only the stored sum, leaving the bytes it covers intact.
    badSum[12] = static_cast<char>(badSum[12] + 1);
    std::string badName = host.Request("127.0.0.1");
    badName[0] = 'X';
    // The last two are one byte longer and one byte shorter than the 16 bytes of a request.
    const std::string cases[] = {badSum, badName, host.Request("127.0.0.1") + "x",
                                 host.Request("127.0.0.1").substr(0, 15)};
    for (const std::string& c : cases)
        ASSERT_EQ(host.SendTo(address, c), 0);
    // The wait comes after all four sends, so one quiet period covers them all.
    EXPECT_TRUE(host.Collect(500).empty());
    EXPECT_EQ(responder.Answered(), 0);
    int noted = 0;
    for (const auto& e : sim.Log().Entries())
        noted += !e.note.empty();
    // Each ignored request still leaves a log entry with a note.
    EXPECT_EQ(noted, 4);
}

TEST(UdpDiscovery, EveryInstanceAnswersABroadcastFromItsOwnAddress)
{
    mxsim::Simulator one(mxsim::Instrument::ProbeType(810, "10000001"));
    mxsim::Simulator two(mxsim::Instrument::Mx9A("20000002"));
    const std::string a1 = mxsim::UniqueLoopbackAddress(), a2 = mxsim::UniqueLoopbackAddress();
    // Leaves out the broadcast argument that the other tests set to false, as these two must hear
    // a request sent to everyone.
    mxsim::UdpResponder r1(one, a1), r2(two, a2);
    Host host;
    const int err = host.SendTo("255.255.255.255", host.Request("127.0.0.1"));
    ASSERT_EQ(err, 0) << std::strerror(err);
    std::set<std::string> seen;
    for (const auto& d : host.Collect(1500)) {
        ASSERT_EQ(d.bytes.size(), 32u);
        if (d.source == a1) {
            // The name tells the instrument types apart: six characters with two zero bytes here,
            // seven with one for the other.
            EXPECT_EQ(std::string(d.bytes.data(), 8), "MX-P73\0\0"s);
            EXPECT_EQ(U32(d.bytes, 12), 0x10000001u);
        } else if (d.source == a2) {
            EXPECT_EQ(std::string(d.bytes.data(), 8), "MX-VP70\0"s);
            EXPECT_EQ(U32(d.bytes, 12), 0x20000002u);
        }
        seen.insert(d.source);
    }
    // The loop checks only what arrived and would pass with no replies at all, so both sources are
    // required here.
    EXPECT_EQ(seen.count(a1), 1u);
    EXPECT_EQ(seen.count(a2), 1u);
    // A request sent to one of them is answered by that one only.
    ASSERT_EQ(host.SendTo(a2, host.Request("127.0.0.1")), 0);
    const auto only = host.Collect(800);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].source, a2);
}

TEST(UdpDiscovery, AdvertisedAddressMayDifferFromTheSource)
{
    mxsim::Simulator sim(mxsim::Instrument::Body("12345678"));
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::UdpResponder responder(sim, address, false);
    // Changes the address written inside the reply, not the one it is sent from.
    responder.SetAdvertisedAddress("127.0.0.1");  // for the SDK's source check
    Host host;
    ASSERT_EQ(host.SendTo(address, host.Request("0.0.0.0")), 0);  // reply goes to the sender
    const auto got = host.Collect(2000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].source, address);
    EXPECT_EQ(U32(got[0].bytes, 16), 0x7f000001u);
}

}  // namespace
