// libMXSDK2Comm end to end against the simulated instrument on a PTY: the
// exact bytes on the wire both ways, and the instrument's misbehaviours.
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MXSDK2Comm.h"
#include "PtyPair.h"
#include "SimWire.h"
#include "mxsim/mxsim.h"
#include "mxtest/Wait.h"

using Clock = std::chrono::steady_clock;
using commtest::MsSince;
using Direction = mxsim::TranscriptEntry::Direction;

namespace {

// Drives the library's public calls against a simulated instrument that runs behind a
// pseudo-terminal. The fixture scripts two commands, opens the simulator's slave path through the
// library and sends each exchange through one write-then-read helper. The tests then look at both
// ends: the return code and the shared buffer on the caller's side, the simulator's transcript and
// line settings on the other. Misbehaviour is injected for the next reply before the command goes
// out, so the order must be inject, then transact.
class CommSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.OnExact("STR,18", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Raw("OK00,0\r"); });
        sim.OnExact("STR,19", [](mxsim::Context&, const mxsim::Command&) {
            return mxsim::Reply::Lines({"OK00,P1,1", "OK00,P2,2"});
        });
        // The handlers are registered before the server starts, so the first command already finds
        // them.
        server = mxsim::SerialServer::OpenPty(sim);
        ASSERT_TRUE(server);
        path = server->SlavePath();
        ASSERT_EQ(CommOpen(path.c_str(), 38400, 7, 2, 2, 1), 0u);
    }
    void TearDown() override
    {
        // The port is closed before the server stops. The server pointer can be null here, because
        // gtest runs TearDown even after a fatal failure in SetUp.
        CommClose(path.c_str());
        if (server)
            server->Stop();
    }

    unsigned int Transact(const char* command, unsigned long lines = 1, unsigned long timeoutMs = 2000)
    {
        // A failed write comes back as 100 plus its code, so that a write error 7 shows as 107 and
        // cannot be taken for a read result.
        const unsigned int w = CommWrite(path.c_str(), command, std::strlen(command), 1);
        if (w != 0)
            return 100 + w;
        return CommRead(path.c_str(), buffer, sizeof buffer, lines, timeoutMs, 1);
    }

    mxsim::Simulator sim;
    // Declared after the simulator and therefore destroyed before it, since the server was built
    // on it.
    std::unique_ptr<mxsim::SerialServer> server;
    std::string path;
    // Kept smaller than the 4000 of the over-long reply, so that this reply cannot fit.
    char buffer[1200] = {};
};

TEST_F(CommSim, CommandAndReplyCrossTheLineUnchanged)
{
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Serial), "STR,18\r");
    // 7 is the length of the reply with its CR.
    EXPECT_EQ(simtest::SentWire(sim, mxsim::LinkKind::Serial, 7), "OK00,0\r");
}

TEST_F(CommSim, LineSettingsReachTheInstrument)
{
    mxsim::LineSettings line;
    ASSERT_TRUE(server->CurrentLine(&line));
    EXPECT_EQ(line.speed, 38400);
    EXPECT_EQ(line.stopBits, 2);
    EXPECT_TRUE(line.rtsCts);
}

// The instrument answers only at its own speed: a port opened at another
// one gets no reply.
TEST_F(CommSim, InstrumentAtAnotherSpeedStaysSilent)
{
    ASSERT_EQ(CommClose(path.c_str()), 0u);
    ASSERT_EQ(CommOpen(path.c_str(), 9600, 7, 2, 2, 1), 0u);
    mxsim::LineSettings line;
    ASSERT_TRUE(server->CurrentLine(&line));
    EXPECT_EQ(line.speed, 9600);
    // The silence shows as time-out code 10 after 300 ms, not as an open or write error.
    EXPECT_EQ(Transact("STR,18\r", 1, 300), 10u);
    ASSERT_EQ(CommClose(path.c_str()), 0u);
    // Going back to 38400 proves that the speed alone caused the silence.
    ASSERT_EQ(CommOpen(path.c_str(), 38400, 7, 2, 2, 1), 0u);
    EXPECT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
}

TEST_F(CommSim, OneLinePerProbeIsReadAsOneReply)
{
    // The reply has one CR per probe, so two lines must be asked for; a count of 1 would stop
    // after P1.
    ASSERT_EQ(Transact("STR,19\r", 2), 0u);
    EXPECT_STREQ(buffer, "OK00,P1,1\rOK00,P2,2\r");
}

TEST_F(CommSim, ReplySplitAcrossWritesIsReadWhole)
{
    sim.InjectNext(mxsim::Fault::Split({1, 4, 5}, 30));
    // The read has to go on collecting until the CR and may not return with the first piece.
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
}

TEST_F(CommSim, EmptyCommandGetsAnErrorLine)
{
    ASSERT_EQ(Transact("\r"), 0u);
    // Just the first letter is compared, which leaves the error number open.
    EXPECT_EQ(buffer[0], 'E');
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Serial), "\r");
}

TEST_F(CommSim, ErrorReplyIsReadLikeAnyLine)
{
    sim.InjectNext(mxsim::Fault::Er(10));
    // The library hands on an error line with code 0; judging its content is left to the caller.
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "ER10\r");
}

TEST_F(CommSim, ExtraCrStaysOnTheLineForTheNextRead)
{
    sim.InjectNext(mxsim::Fault::ExtraCr());
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
    unsigned long waiting = 0;
    // The extra CR may arrive after the read has returned, so the queue is polled instead of being
    // looked at once.
    EXPECT_TRUE(mxtest::WaitUntil("the extra CR on the line", std::chrono::milliseconds(2000),
                                  [&] { return CommReadSize(path.c_str(), &waiting) == 0u && waiting != 0; }));
    EXPECT_EQ(waiting, 1u);
}

TEST_F(CommSim, SilentInstrumentTimesOut)
{
    sim.InjectNext(mxsim::Fault::Silence());
    const auto start = Clock::now();
    EXPECT_EQ(Transact("STR,18\r", 1, 300), 10u);
    EXPECT_GE(MsSince(start), 300);
}

TEST_F(CommSim, DelayedReplyWithinTheTimeOutArrives)
{
    sim.InjectNext(mxsim::Fault::Delay(300));
    EXPECT_EQ(Transact("STR,18\r", 1, 2000), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
}

TEST_F(CommSim, OverLongReplyIsStoppedAtTheBuffer)
{
    sim.InjectNext(mxsim::Fault::OverLong(4000));
    EXPECT_EQ(Transact("STR,18\r"), 12u);
    // 1199 characters and the NUL fill the 1200 bytes exactly.
    EXPECT_EQ(std::strlen(buffer), sizeof buffer - 1);
    EXPECT_EQ(std::string(buffer, 5), "OK00,");
    // The rest of the long line was read off: the next reply is in step.
    ASSERT_EQ(Transact("STR,18\r"), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
}

TEST_F(CommSim, ChatteringInstrumentStillTimesOut)
{
    sim.InjectNext(mxsim::Fault::Chatter());
    const auto start = Clock::now();
    // With 1 MiB of room the read cannot end with code 12 for a full buffer, so the time-out is
    // what gets tested.
    std::vector<char> big(1 << 20);
    ASSERT_EQ(CommWrite(path.c_str(), "STR,18\r", 7, 1), 0u);
    EXPECT_EQ(CommRead(path.c_str(), big.data(), big.size(), 1, 300, 1), 10u);
    EXPECT_LT(MsSince(start), 2000);
    sim.StopChatter();
}

TEST_F(CommSim, LineClosedMidReplyFailsTheRead)
{
    sim.InjectNext(mxsim::Fault::CloseMidReply(3));
    const auto start = Clock::now();
    // The time-out is 5000 ms, so ending within 2000 ms with 8 instead of 10 shows that the
    // hang-up itself stopped the read.
    EXPECT_EQ(Transact("STR,18\r", 1, 5000), 8u);
    EXPECT_LT(MsSince(start), 2000);
    // A hang-up may discard what was still queued: at most the bytes sent.
    EXPECT_EQ(std::string("OK0").compare(0, std::strlen(buffer), buffer), 0) << buffer;
}

TEST_F(CommSim, BinaryBlockIsReadByCount)
{
    // The block holds a NUL and a CR, at which a string copy or a line read would stop. The
    // explicit length 8 keeps the bytes after the NUL.
    const std::string block("\x10\x00\xFF\x0D\x7F\x80\x00\x01", 8);
    sim.OnExact("GETBIN", [block](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Raw(block); });
    ASSERT_EQ(CommWrite(path.c_str(), "GETBIN\r", 7, 1), 0u);
    unsigned long got = 0;
    ASSERT_EQ(CommReadBytes(path.c_str(), buffer, sizeof buffer, 8, 2000, &got, 1), 0u);
    EXPECT_EQ(got, 8u);
    EXPECT_EQ(std::string(buffer, 8), block);
}

}  // namespace
