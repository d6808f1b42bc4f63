// libMXSDK2Socket end to end against the simulated instrument's TCP link:
// the exact frames on the wire both ways, and the instrument's framing
// faults.
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "MXSDK2Socket.h"
#include "SimWire.h"
#include "mxsim/mxsim.h"
#include "mxtest/ThreadState.h"

using Direction = mxsim::TranscriptEntry::Direction;
using Clock = std::chrono::steady_clock;

namespace {

// Plays commands through a real TCP connection to a simulated instrument and checks the result
// codes, the reply text and the bytes logged on the wire. The fixture scripts the simulator,
// starts a server on it and connects the socket; the tests then write a command and read its
// reply, for the most part through Transact. Faults are queued in the simulator before the command
// they are to spoil. Elapsed times are compared with bounds well under the read time-out, which
// shows that a failure was recognised and not just waited out.
long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The members are destroyed in reverse order: the socket first, then the server, and last the
// simulator the server was built on. Keep sim declared before server.
class SockSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // STR,18 is scripted for a one-line reply and STR,19 for two lines; a test has to ask for
        // the matching line count.
        sim.OnExact("STR,18", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Raw("OK00,0\r"); });
        sim.OnExact("STR,19", [](mxsim::Context&, const mxsim::Command&) {
            return mxsim::Reply::Lines({"OK00,P1,1", "OK00,P2,2"});
        });
        // Port 0 lets the system pick a free port, so the connection below has to ask the server
        // for the number.
        server = std::make_unique<mxsim::TcpServer>(sim, "127.0.0.1", 0);
        ASSERT_EQ(sock.SockOpen("127.0.0.1", server->Port()), 0u);
    }
    void TearDown() override
    {
        sock.SockClose();
        if (server)
            server->Stop();
    }

    // Returns the read's result, or 100 plus the write's result if the command did not go out: 105
    // is a write that failed with 5, which can't be taken for a read result.
    unsigned int Transact(const char* command, unsigned int lines = 1)
    {
        const unsigned int w = sock.SockWrite(command);
        if (w != 0)
            return 100 + w;
        // Text left from an earlier reply could otherwise satisfy a comparison.
        std::memset(buffer, 0, sizeof buffer);
        return sock.SockRead(buffer, sizeof buffer, lines, 15000);
    }

    mxsim::Simulator sim;
    std::unique_ptr<mxsim::TcpServer> server;
    MXSDK2Socket sock;
    char buffer[1200] = {};
};

TEST_F(SockSim, CommandFrameAndReplyFrameAreExact)
{
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
    // Two zero bytes, the length 7 with its low byte first, then the 7 characters including the
    // CR: 11 bytes. The size is given because the literal contains zero bytes.
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Tcp), std::string("\x00\x00\x07\x00STR,18\r", 11));
    EXPECT_EQ(simtest::SentWire(sim, mxsim::LinkKind::Tcp, 11), std::string("\x01\x00\x07\x00OK00,0\r", 11));
}

TEST_F(SockSim, ConnectionServesManyCommands)
{
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Transact("STR,18\r"), 0u) << i;
        EXPECT_STREQ(buffer, "OK00,0\r");
    }
    ASSERT_EQ(Transact("STR,19\r", 2), 0u);
    EXPECT_STREQ(buffer, "OK00,P1,1\rOK00,P2,2\r");
    // A silent reconnect between the commands would raise this count.
    EXPECT_EQ(server->ConnectionsAccepted(), 1);
}

TEST_F(SockSim, EmptyTextGoesOutAsAZeroLengthFrame)
{
    // No reply is read for the empty frame, so the read in Transact has to meet the reply to
    // STR,18. The log then holds 4 + 11 = 15 bytes.
    ASSERT_EQ(sock.SockWrite(""), 0u);
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Tcp),
              std::string("\x00\x00\x00\x00\x00\x00\x07\x00STR,18\r", 15));
}

TEST_F(SockSim, ReplyInPiecesIsReadWhole)
{
    sim.InjectNext(mxsim::Fault::Split({1, 3, 4, 7}, 20));
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
}

// One fault with the number of lines to ask for and the result expected from the read.
struct FaultCase {
    const char* name;
    mxsim::Fault fault;
    unsigned int lines;
    unsigned int result;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in place of the object's
// raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SockSimFaults : public SockSim, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SockSimFaults, FaultyReplyFailsAndDropsTheConnection)
{
    sim.InjectNext(GetParam().fault);
    const auto start = Clock::now();
    EXPECT_EQ(Transact(GetParam().lines == 2 ? "STR,19\r" : "STR,18\r", GetParam().lines), GetParam().result);
    // The read is given 15000 ms, so ending within 5000 means the fault itself ended it.
    EXPECT_LT(MsSince(start), 5000);
    EXPECT_EQ(sock.SockWrite("STR,18\r"), 5u) << "the socket was closed";
    EXPECT_TRUE(mxtest::WaitUntil("the server to see the connection end", std::chrono::seconds(3),
                                  [&] { return server->Connections() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Wire, SockSimFaults,
                         ::testing::Values(FaultCase{"wrongHeader", mxsim::Fault::WrongFrameHeader(), 1, 6},
                                           FaultCase{"zeroLength", mxsim::Fault::ZeroLengthFrame(), 1, 6},
                                           FaultCase{"oneLineTooMany", mxsim::Fault::FrameLines(1), 1, 6},
                                           FaultCase{"oneLineTooFew", mxsim::Fault::FrameLines(-1), 2, 6},
                                           FaultCase{"closedMidFrame", mxsim::Fault::CloseMidReply(6), 1, 4},
                                           FaultCase{"overLong", mxsim::Fault::OverLong(2000), 1, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// An error line where a reply of several lines was due (the instrument's
// "ER10" to a stored-data read) is its whole reply: 12 at once, the text in
// the buffer, and the same connection serves the next command.
TEST_F(SockSim, ErrorLineInsteadOfALongerReplyKeepsTheConnection)
{
    sim.InjectFor("LDG,1,2,1", mxsim::Fault::Er(10));
    const auto start = Clock::now();
    // Eleven lines are asked for and one arrives.
    EXPECT_EQ(Transact("LDG,1,2,1\r", 11), 12u);
    EXPECT_LT(MsSince(start), 5000);
    EXPECT_STREQ(buffer, "ER10\r");
    // A two-line reply read correctly here shows that nothing of the error reply was left in the
    // stream.
    ASSERT_EQ(Transact("STR,19\r", 2), 0u);
    EXPECT_STREQ(buffer, "OK00,P1,1\rOK00,P2,2\r");
    EXPECT_EQ(server->ConnectionsAccepted(), 1);
}

TEST_F(SockSim, CancelEndsTheWaitForASilentInstrument)
{
    sim.InjectNext(mxsim::Fault::Silence());
    ASSERT_EQ(sock.SockWrite("STR,18\r"), 0u);
    // 99 is none of the expected results. The plain variable is enough because it is read after
    // the join, while readerId is polled with the thread still running and has to be atomic.
    unsigned int rc = 99;
    std::atomic<pid_t> readerId{0};
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        rc = sock.SockRead(buffer, sizeof buffer, 1, 15000);
    });
    // A cancel that came before the read would end it as well.
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the read", readerId, mxtest::Sleep::InPoll, std::chrono::seconds(5)));
    // The wait above is an EXPECT so that the cancel and the join are reached even when it fails;
    // leaving with a joinable thread would terminate the program.
    sock.SockCancelRead();
    reader.join();
    EXPECT_EQ(rc, 10u);
}

// The instrument's own port on an address of this test alone.
TEST(SockSimPort, ConnectsToTheInstrumentPort)
{
    mxsim::Simulator sim;
    sim.OnExact("STR,18", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Raw("OK00,0\r"); });
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::TcpServer server(sim, address, mxsim::kInstrumentPort);
    MXSDK2Socket sock;
    // The literal has to agree with kInstrumentPort, on which the server listens.
    ASSERT_EQ(sock.SockOpen(address.c_str(), 49152), 0u);
    ASSERT_EQ(sock.SockWrite("STR,18\r"), 0u);
    char buffer[64];
    ASSERT_EQ(sock.SockRead(buffer, sizeof buffer, 1, 15000), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
    EXPECT_EQ(sock.SockClose(), 0u);
}

}  // namespace
