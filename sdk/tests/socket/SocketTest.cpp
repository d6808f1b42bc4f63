// libMXSDK2Socket against loopback TCP peers that the test plays.
#include <netinet/tcp.h>
#include <poll.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Descriptors.h"
#include "LoopbackPeer.h"
#include "MXSDK2Socket.h"
#include "mxtest/Wait.h"

using socktest::Listener;
using socktest::MsSince;
using socktest::Peer;
using socktest::Reply;
using Clock = std::chrono::steady_clock;

namespace {

// Tests the socket library from both ends in one process: the library object is the client, and
// the test holds the accepted connection and plays the instrument byte by byte. The fixture
// connects the two before each test. A typical test calls Command, which writes a command and
// clears it from the wire, sends a prepared reply from the peer, and then reads or discards it. A
// read needs a write before it, so the order matters even when the reply is already waiting.
// Result codes are checked together with what becomes of the connection: kept, or closed as the
// peer sees it.
class SockConnected : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.ok());
        // The system completes the handshake from the listener's queue, so this returns before
        // Accept is called and one thread can play both sides.
        ASSERT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 0u);
        peer = listener.Accept();
        ASSERT_TRUE(peer.ok());
    }

    // A command sent and taken off the wire, so that reading is armed.
    void Command(const char* text = "STR,18\r")
    {
        ASSERT_EQ(sock.SockWrite(text), 0u);
        // The frame is the text plus a 4-byte header, 7 + 4 = 11 for the default. It must be taken
        // off here: closing a peer with unread bytes sends a reset on Linux, and tests that close
        // the peer expect an orderly end.
        ASSERT_EQ(peer.Receive(30).size(), std::strlen(text) + 4);
    }

    unsigned int Read(unsigned int lineCount)
    {
        // Clears the last reply, so a read that stores nothing can't pass a text comparison.
        std::memset(buffer, 0, sizeof buffer);
        return sock.SockRead(buffer, sizeof buffer, lineCount, 15000);
    }

    Listener listener;
    MXSDK2Socket sock;
    Peer peer;
    char buffer[1200] = {};
};

// ---- frames to the instrument ------------------------------------------------

TEST_F(SockConnected, WriteSendsTheTextAsOneFrame)
{
    ASSERT_EQ(sock.SockWrite("STR,18\r"), 0u);
    EXPECT_EQ(peer.Receive(), std::string("\x00\x00\x07\x00STR,18\r", 11));
}

TEST_F(SockConnected, EmptyOrNullTextSendsAZeroLengthFrame)
{
    ASSERT_EQ(sock.SockWrite(""), 0u);
    ASSERT_EQ(sock.SockWrite(nullptr), 0u);
    // Two bare headers of four zero bytes; TCP keeps no boundary between them, so they are
    // compared as one run of 8.
    EXPECT_EQ(peer.Receive(), std::string(8, '\0'));
}

TEST_F(SockConnected, LongestTextFillsTheFrameAndALongerOneIsRefused)
{
    // 8196 is 0x2004, which the header carries low byte first as 04 20. One character more is
    // refused with 8.
    const std::string longest(8196, 'A');
    ASSERT_EQ(sock.SockWrite(longest.c_str()), 0u);
    EXPECT_EQ(peer.Receive(), std::string("\x00\x00\x04\x20", 4) + longest);

    const std::string tooLong(8197, 'B');
    EXPECT_EQ(sock.SockWrite(tooLong.c_str()), 8u);
    // Nothing of it went out and the connection goes on.
    ASSERT_EQ(sock.SockWrite("IDO\r"), 0u);
    EXPECT_EQ(peer.Receive(), std::string("\x00\x00\x04\x00IDO\r", 8));
}

TEST_F(SockConnected, SendToAResetPeerFailsWith5AndDropsTheSocket)
{
    peer.Reset();
    unsigned int rc = 0;
    // A write can still succeed until the reset has reached this end, so it is repeated for up to
    // about half a second.
    for (int i = 0; i < 50 && rc == 0; ++i) {
        rc = sock.SockWrite("STR,18\r");
        if (rc == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(rc, 5u);
    // After the failed write the object behaves as if never connected: read gives 6, write 5 and
    // close 2.
    EXPECT_EQ(sock.SockRead(buffer, sizeof buffer, 1, 15000), 6u) << "no socket any more";
    EXPECT_EQ(sock.SockWrite("STR,18\r"), 5u);
    EXPECT_EQ(sock.SockClose(), 2u);
}

// The code for a missing connection depends on the call, and cancelling without one still counts
// as success.
TEST(Sock, IoWithoutAConnectionFails)
{
    MXSDK2Socket sock;
    char buffer[16];
    EXPECT_EQ(sock.SockWrite("STR,18\r"), 5u);
    EXPECT_EQ(sock.SockRead(buffer, sizeof buffer, 1, 15000), 6u);
    EXPECT_EQ(sock.SockCancelRead(), 0u);
    EXPECT_EQ(sock.SockDiscard(0, 0), 6u);
    EXPECT_EQ(sock.SockClose(), 2u);
}

// ---- reply frames ------------------------------------------------------------

struct FrameCase {
    const char* name;
    // Kept as std::string because the frame header contains zero bytes, which would end a C
    // string.
    std::string wire;
    unsigned int lineCount;
    unsigned int result;
    std::string text;  // what the buffer holds after 0 and 12
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SockFrames : public SockConnected, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SockFrames, ReadJudgesTheFrame)
{
    const FrameCase& c = GetParam();
    Command();
    ASSERT_TRUE(peer.Send(c.wire));
    // The filler is not zero, so the terminator checked below must have been written by the read.
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(sock.SockRead(buffer, sizeof buffer, c.lineCount, 15000), c.result);
    if (c.result == 0 || c.result == 12) {
        // One character more than the text is compared, to take in the terminator.
        EXPECT_EQ(std::string(buffer, c.text.size() + 1), c.text + '\0');
        Command();  // the connection goes on
    } else {
        EXPECT_TRUE(peer.SeesEnd()) << "a failed read closes the connection";
        EXPECT_EQ(sock.SockWrite("STR,18\r"), 5u);
    }
}

// The CRs are counted over the announced length and the payload has to end on one. "OK00\rP1" with
// two lines asked for has one CR but ends inside a line, so it gives 6; "ER10\r" also has one but
// ends on it, so it gives 12. "OK\rXYZ\r" has two CRs where one was asked for, again 6. Failing
// cases leave the text empty because it is not compared.
const FrameCase kFrames[] = {
    {"oneLine", std::string("\x01\x00\x05\x00OK00\r", 9), 1, 0, "OK00\r"},
    {"twoLines", Reply("OK00\rOK00,1\r"), 2, 0, "OK00\rOK00,1\r"},
    {"lfAfterTheLastCr", Reply("OK00,1\r\n"), 1, 6, ""},
    // The instrument's whole reply, one line where two were asked for.
    {"frameEndsBeforeSecondLine", Reply("ER10\r"), 2, 12, "ER10\r"},
    {"frameEndsBeforeTenthLine", Reply("OK00\rP1,2\r"), 11, 12, "OK00\rP1,2\r"},
    {"frameEndsShortInALine", Reply("OK00\rP1"), 2, 6, ""},
    {"lineEndsBeforeFrame", std::string("\x01\x00\x07\x00OK\rXYZ\r", 11), 1, 6, ""},
    {"wrongFirstByte", socktest::Frame(0x00, "OK00\r"), 1, 6, ""},
    {"wrongSecondByte", std::string("\x01\x01\x05\x00OK00\r", 9), 1, 6, ""},
    {"lengthZero", std::string("\x01\x00\x00\x00", 4), 1, 6, ""},
    {"lineCountZero", Reply("OK00\r"), 0, 6, ""},
    {"noCrAtAll", Reply("OK00"), 1, 6, ""},
    {"longPayload", Reply(std::string(1000, 'v') + "\r"), 1, 0, std::string(1000, 'v') + "\r"},
};
// The names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Wire, SockFrames, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SockConnected, OnlyTheReplyFrameIsTakenFromTheStream)
{
    Command();
    // Both replies are in the stream before the first read, so reading past the first frame would
    // lose the start of the second.
    ASSERT_TRUE(peer.Send(Reply("OK00\r") + Reply("OK00,2\r")));
    EXPECT_EQ(Read(1), 0u);
    EXPECT_STREQ(buffer, "OK00\r");
    // Arms the second read; its reply has been waiting since the first.
    Command();
    EXPECT_EQ(Read(1), 0u);
    EXPECT_STREQ(buffer, "OK00,2\r");
}

TEST_F(SockConnected, PeerClosingMidFrameGives4AtOnce)
{
    Command();
    // The header announces 10 bytes and 3 follow, so the read is in the middle of the payload when
    // the stream ends.
    ASSERT_TRUE(peer.Send(std::string("\x01\x00\x0A\x00OK0", 7)));
    peer.Close();
    const auto start = Clock::now();
    EXPECT_EQ(Read(1), 4u);
    EXPECT_LT(MsSince(start), 2000);
    EXPECT_EQ(sock.SockWrite("X"), 5u) << "the socket is closed";
}

TEST_F(SockConnected, PeerClosingBeforeTheReplyGives4)
{
    Command();
    peer.Close();
    EXPECT_EQ(Read(1), 4u);
}

TEST_F(SockConnected, ReadWithoutAWriteGives10AndCloses)
{
    const auto start = Clock::now();
    // Being connected does not arm reading; without a write the call fails at once instead of
    // waiting for its time-out.
    EXPECT_EQ(Read(1), 10u);
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_TRUE(peer.SeesEnd());
}

TEST_F(SockConnected, CancelledReadingGives10)
{
    Command();
    EXPECT_EQ(sock.SockCancelRead(), 0u);
    // The reply is complete and waiting, yet the earlier cancel still decides the result.
    ASSERT_TRUE(peer.Send(Reply("OK00\r")));
    EXPECT_EQ(Read(1), 10u);
    EXPECT_TRUE(peer.SeesEnd());
}

// ---- dropping late replies -----------------------------------------------------

TEST_F(SockConnected, DiscardDropsWaitingFramesWholeAndKeepsTheConnection)
{
    Command();
    // A late reply, and an extra one arriving in two pieces.
    ASSERT_TRUE(peer.Send(Reply("OK00,P1,1,2,3,0\r") + Reply("OK00\r").substr(0, 3)));
    // The first 3 bytes of the second frame, not even a whole header, went out above; the other 6
    // follow after 60 ms, while the discard is running.
    std::thread rest([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        peer.Send(Reply("OK00\r").substr(3));
    });
    const auto start = Clock::now();
    EXPECT_EQ(sock.SockDiscard(150, 2000), 0u);
    const long long took = MsSince(start);
    // Joined before the first ASSERT that could leave the test with the thread still joinable.
    rest.join();
    // The last piece comes at about 60 ms and 150 ms of quiet follow, about 210 in all. The bound
    // leaves 20 ms because the thread starts before the clock is read. Ending 150 ms after the
    // first frame would fail here.
    EXPECT_GE(took, 190);
    EXPECT_LT(took, 1500);
    Command();
    ASSERT_TRUE(peer.Send(Reply("OK00,7\r")));
    EXPECT_EQ(Read(1), 0u);
    EXPECT_STREQ(buffer, "OK00,7\r");
}

TEST_F(SockConnected, DiscardWithNothingWaitingReturnsAtOnce)
{
    Command();
    const auto start = Clock::now();
    EXPECT_EQ(sock.SockDiscard(0, 0), 0u);
    EXPECT_LT(MsSince(start), 500);
    // No new command is written: the discard has left reading armed by the one above.
    ASSERT_TRUE(peer.Send(Reply("OK00\r")));
    EXPECT_EQ(Read(1), 0u);
}

struct DiscardCase {
    const char* name;
    std::string wire;
    unsigned int result;
};

void PrintTo(const DiscardCase& c, std::ostream* os) { *os << c.name; }

class SockDiscardBroken : public SockConnected, public ::testing::WithParamInterface<DiscardCase> {};

// A stream that cannot be followed to a frame's end is given up.
TEST_P(SockDiscardBroken, ClosesTheConnection)
{
    const DiscardCase& c = GetParam();
    Command();
    ASSERT_TRUE(peer.Send(c.wire));
    // Either a bad header ends this, or the 300 ms limit passes with the frame still incomplete.
    EXPECT_EQ(sock.SockDiscard(50, 300), c.result);
    EXPECT_EQ(sock.SockWrite("STR,18\r"), 5u);
}

// The last case announces 0x20 = 32 bytes and sends 4, so its end can't be found however long the
// quiet lasts.
const DiscardCase kBrokenStreams[] = {
    {"wrongHeader", socktest::Frame(0x02, "OK00\r"), 6},
    {"lengthZero", std::string("\x01\x00\x00\x00", 4), 6},
    {"frameNeverCompleted", std::string("\x01\x00\x20\x00OK00", 8), 6},
};
INSTANTIATE_TEST_SUITE_P(Wire, SockDiscardBroken, ::testing::ValuesIn(kBrokenStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SockConnected, DiscardSeesThePeerClose)
{
    Command();
    peer.Close();
    EXPECT_EQ(sock.SockDiscard(50, 1000), 4u);
}

// ---- the caller's buffer bounds the reply -------------------------------------

TEST_F(SockConnected, ReplyLargerThanTheBufferGives11AndWritesNothingPastIt)
{
    Command();
    ASSERT_TRUE(peer.Send(Reply("OK00,123456789012345\r")));
    // The read is told of 8 bytes; the upper 8 are a guard that shows a write past the capacity.
    // The payload is 21 bytes.
    char guarded[16];
    std::memset(guarded, '#', sizeof guarded);
    EXPECT_EQ(sock.SockRead(guarded, 8, 1, 15000), 11u);
    // Even the refused reply leaves a terminated, empty string.
    EXPECT_EQ(guarded[0], '\0');
    EXPECT_EQ(std::string(guarded + 8, 8), "########");
    EXPECT_TRUE(peer.SeesEnd());
}

TEST_F(SockConnected, ReplyOfCapacityMinusOneFits)
{
    Command();
    ASSERT_TRUE(peer.Send(Reply("OK00,1\r")));
    // Seven characters and the terminator fill the stated capacity of 8, and the ninth byte must
    // keep its '#'.
    char exact[9];
    std::memset(exact, '#', sizeof exact);
    EXPECT_EQ(sock.SockRead(exact, 8, 1, 15000), 0u);
    EXPECT_EQ(std::string(exact, 9), std::string("OK00,1\r\0#", 9));
}

TEST_F(SockConnected, MissingBufferIsRefusedAndTheConnectionStays)
{
    Command();
    // Both refusals come before the stream is touched and leave reading armed, so the reply sent
    // afterwards is read without another command.
    EXPECT_EQ(sock.SockRead(nullptr, 100, 1, 15000), 11u);
    EXPECT_EQ(sock.SockRead(buffer, 0, 1, 15000), 11u);
    ASSERT_TRUE(peer.Send(Reply("OK00\r")));
    EXPECT_EQ(Read(1), 0u);
}

// ---- connecting and closing ---------------------------------------------------

TEST_F(SockConnected, ConnectionHasKeepAlive)
{
    // The options belong to the library's end of the connection. It can be looked up because the
    // library runs in this process; the accepted peer's descriptor would not show them.
    const int fd = socktest::ClientEndOf(peer);
    ASSERT_GE(fd, 0);
    int value = 0;
    socklen_t size = sizeof value;
    ASSERT_EQ(getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &value, &size), 0);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &value, &size), 0);
    // Probing starts after 15 s of silence and goes on with 20 probes 6 s apart, so a dead peer is
    // noticed after about 15 + 20 * 6 = 135 s.
    EXPECT_EQ(value, 15);
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &value, &size), 0);
    EXPECT_EQ(value, 20);
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &value, &size), 0);
    EXPECT_EQ(value, 6);
}

TEST_F(SockConnected, SecondOpenGives1AndKeepsTheConnection)
{
    EXPECT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 1u);
    EXPECT_FALSE(listener.Accept(200).ok()) << "no second connection was made";
    Command();
    ASSERT_TRUE(peer.Send(Reply("OK00\r")));
    EXPECT_EQ(Read(1), 0u);
}

TEST_F(SockConnected, CloseEndsTheConnectionAndAllowsAReopen)
{
    EXPECT_EQ(sock.SockClose(), 0u);
    EXPECT_TRUE(peer.SeesEnd());
    EXPECT_EQ(sock.SockClose(), 2u);
    // Goes through name resolution this time; the listener is bound to the IPv4 loopback address
    // alone.
    ASSERT_EQ(sock.SockOpen("localhost", listener.port()), 0u);
    peer = listener.Accept();
    ASSERT_TRUE(peer.ok());
    Command();
    ASSERT_TRUE(peer.Send(Reply("OK00\r")));
    EXPECT_EQ(Read(1), 0u);
}

// A shutdown that fails (the peer has reset the connection) still releases
// the socket.
TEST(Sock, FailedShutdownGives2AndStillReleasesTheSocket)
{
    Listener listener;
    ASSERT_TRUE(listener.ok());
    // Counted with the listener already open, so the later comparison covers the two ends of the
    // connection.
    const int before = fdtest::OpenSockets();
    {
        MXSDK2Socket sock;
        ASSERT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 0u);
        Peer peer = listener.Accept();
        ASSERT_TRUE(peer.ok());
        // Must come before the reset, because the lookup asks the peer's descriptor for its remote
        // address.
        const int client = socktest::ClientEndOf(peer);
        ASSERT_GE(client, 0);
        peer.Reset();
        // poll shows the reset without taking the socket's error away.
        ASSERT_TRUE(mxtest::WaitUntil("the reset at the client end", std::chrono::seconds(3), [&] {
            // Polls without waiting; POLLERR and POLLHUP are reported whether asked for or not.
            pollfd p{client, POLLIN, 0};
            return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
        }));
        EXPECT_EQ(sock.SockClose(), 2u);
        EXPECT_EQ(fdtest::OpenSockets(), before);
    }
}

TEST(Sock, DestroyingAConnectedObjectClosesTheConnection)
{
    Listener listener;
    ASSERT_TRUE(listener.ok());
    auto sock = std::make_unique<MXSDK2Socket>();
    ASSERT_EQ(sock->SockOpen("127.0.0.1", listener.port()), 0u);
    Peer peer = listener.Accept();
    ASSERT_TRUE(peer.ok());
    // Runs the destructor without a SockClose before it.
    sock.reset();
    EXPECT_TRUE(peer.SeesEnd());
}

TEST(Sock, RefusedConnectionGives1)
{
    // Bound but not listening: the connection is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one and getsockname tells which. The descriptor is
    // kept open during the attempt so that no other program can take the port and listen there.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size), 0);
    // Taken after the test's own socket was opened, so a difference can come from the failed open
    // alone.
    const int before = fdtest::OpenSockets();
    MXSDK2Socket sock;
    EXPECT_EQ(sock.SockOpen("127.0.0.1", ntohs(a.sin_port)), 1u);
    EXPECT_EQ(fdtest::OpenSockets(), before);
    ::close(fd);
}

TEST(Sock, UnresolvableAddressOrPortGives3)
{
    MXSDK2Socket sock;
    EXPECT_EQ(sock.SockOpen(nullptr, 49152), 3u);
    // The top-level name "invalid" is reserved and does not resolve.
    EXPECT_EQ(sock.SockOpen("no-such-host.invalid", 49152), 3u);
    // -1 and 65536 lie just outside the 16-bit port range on either side.
    EXPECT_EQ(sock.SockOpen("127.0.0.1", -1), 3u);
    EXPECT_EQ(sock.SockOpen("127.0.0.1", 65536), 3u);
}

}  // namespace
