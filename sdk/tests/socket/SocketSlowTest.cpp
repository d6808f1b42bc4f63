// The socket library's fixed waits: a read allows at least 30 s, a longer
// time-out passes through, and a connection that does not complete is given
// up after 30 s.
#include <sys/socket.h>

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "LoopbackPeer.h"
#include "MXSDK2Socket.h"

using socktest::Listener;
using socktest::MsSince;
using socktest::Peer;
using socktest::Reply;
using Clock = std::chrono::steady_clock;

namespace {

// A connection to a listener of the test, with a command sent.
struct Connection {
    Listener listener;
    MXSDK2Socket sock;
    Peer peer;
    void Open(const char* command)
    {
        ASSERT_TRUE(listener.ok());
        ASSERT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 0u);
        peer = listener.Accept();
        ASSERT_TRUE(peer.ok());
        ASSERT_EQ(sock.SockWrite(command), 0u);
    }
};

struct WaitCase {
    int timeoutMs;
    long long atLeastMs;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.timeoutMs << " ms"; }

class SockReadLimit : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SockReadLimit, SilentPeerTimesOutWith7)
{
    Connection c;
    ASSERT_NO_FATAL_FAILURE(c.Open("MSR\r"));
    ASSERT_TRUE(c.peer.Send(std::string("\x01\x00\x05\x00OK", 6)));  // a reply that never completes
    char buffer[64];
    const auto start = Clock::now();
    EXPECT_EQ(c.sock.SockRead(buffer, sizeof buffer, 1, GetParam().timeoutMs), 7u);
    const long long took = MsSince(start);
    EXPECT_GE(took, GetParam().atLeastMs);
    EXPECT_LT(took, GetParam().atLeastMs + 1500);
    EXPECT_TRUE(c.peer.SeesEnd());
}

INSTANTIATE_TEST_SUITE_P(Limits, SockReadLimit, ::testing::Values(WaitCase{15000, 30000}, WaitCase{30500, 30500}),
                         [](const auto& info) { return "timeout" + std::to_string(info.param.timeoutMs); });

// With all bits of the line count set the read collects whole frames until
// the time limit and then succeeds with all of them.
TEST(SockSlow, AllBitsLineCountCollectsFramesUntilTheLimit)
{
    Connection c;
    ASSERT_NO_FATAL_FAILURE(c.Open("DTR\r"));
    ASSERT_TRUE(c.peer.Send(Reply("OK00,1\r") + Reply("DATA,2\rDATA,3\r")));
    char buffer[256];
    const auto start = Clock::now();
    EXPECT_EQ(c.sock.SockRead(buffer, sizeof buffer, UINT_MAX, 15000), 0u);
    EXPECT_GE(MsSince(start), 30000);
    EXPECT_STREQ(buffer, "OK00,1\rDATA,2\rDATA,3\r");
    ASSERT_EQ(c.sock.SockWrite("STR,18\r"), 0u) << "the connection goes on";
}

// A listener whose queue is full never answers the handshake.
TEST(SockSlow, ConnectionThatDoesNotCompleteIsGivenUpAfter30Seconds)
{
    Listener listener(0);
    ASSERT_TRUE(listener.ok());
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(listener.port()));
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    MXSDK2Socket sock;
    const auto start = Clock::now();
    EXPECT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 1u);
    const long long took = MsSince(start);
    EXPECT_GE(took, 30000);
    EXPECT_LT(took, 31500);
    ::close(filler);
}

}  // namespace
