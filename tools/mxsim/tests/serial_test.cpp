// The serial link on the simulator's own pseudo-terminal.
#include "client.h"
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using mxsim::Fault;
using mxsim::Simulator;
using mxsim::TranscriptEntry;
using mxsim_test::SerialClient;
using mxsim_test::Visible;

// Runs a simulator behind a pseudo-terminal and talks to it as a serial client, comparing the
// bytes that come back with the bytes expected. The fixture gives each test its own simulator and
// server; the test opens a SerialClient on the server's slave path and then sends commands, or
// first arms a fault that alters a coming reply. Most replies are compared through Visible, which
// turns a carriage return into a backslash and an r. The simulator's log is a second view of the
// same traffic.
class SerialLink : public ::testing::Test {
protected:
    // Probe numbers 1 and 3 leave a gap, so a command that names probe 3 must be resolved by its
    // number, not by its place in the list.
    SerialLink()
        : sim(mxsim::Instrument::Body(
              "12345678", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 811, "33333333")})),
          server(mxsim::SerialServer::OpenPty(sim))
    {
    }
    // Declared before the server, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the server ends before its simulator.
    Simulator sim;
    std::unique_ptr<mxsim::SerialServer> server;
};

TEST_F(SerialLink, ExchangesCommandsAndRecordsExactBytes)
{
    ASSERT_FALSE(server->SlavePath().empty());
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(Visible(c.Ask("COM,1")), "OK00\\r");
    EXPECT_EQ(Visible(c.Ask("IDP")), "OK00,100,12345678\\r");
    // Two commands in one write, one command over two writes.
    ASSERT_TRUE(c.Write("STR,10\rIDP,3\r"));
    // Each carriage return ends a command, so the single write gives two replies, in the order of
    // the commands.
    EXPECT_EQ(Visible(c.ReadLines(2, 2000)), "OK00,13\\rOK00,811,33333333\\r");
    // The first half has no carriage return and so stays unanswered; the second completes it as
    // RPR,3, which the log below holds as one command.
    ASSERT_TRUE(c.Write("RP"));
    ASSERT_TRUE(c.Write("R,3\r"));
    EXPECT_EQ(Visible(c.ReadLines(1, 2000)), "OK00,33333333\\r");
    // A lone CR is an empty command: refused, the first character an 'E'.
    EXPECT_EQ(Visible(c.Ask("")), "ER10\\r");

    const auto& log = sim.Log();
    // Commands are logged without their terminator, so the lone carriage return becomes an empty
    // string.
    EXPECT_EQ(log.Commands(), (std::vector<std::string>{"COM,1", "IDP", "STR,10", "IDP,3", "RPR,3", ""}));
    // The wire view keeps the terminators: of the last two carriage returns, one ends RPR,3 and
    // the other is the empty command.
    EXPECT_EQ(Visible(log.Wire(TranscriptEntry::Direction::In, mxsim::LinkKind::Serial)),
              "COM,1\\rIDP\\rSTR,10\\rIDP,3\\rRPR,3\\r\\r");
    EXPECT_EQ(Visible(log.Wire(TranscriptEntry::Direction::Out, mxsim::LinkKind::Serial)),
              "OK00\\rOK00,100,12345678\\rOK00,13\\rOK00,811,33333333\\rOK00,33333333\\rER10\\r");
}

TEST_F(SerialLink, AnswersOnlyAtItsLineSpeedAndStopBits)
{
    struct Case {
        int instrument;
        int client;
        int stopBits;
        bool answered;
    };
    const Case cases[] = {
        {38400, 38400, 2, true}, {38400, 9600, 2, false}, {38400, 38400, 1, false},
        {9600, 9600, 2, true},   {9600, 38400, 2, false}, {115200, 115200, 2, true},
    };
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    for (const Case& k : cases) {
        sim.Update([&](mxsim::Instrument& in) { in.line.speed = k.instrument; });
        ASSERT_TRUE(c.SetSpeed(k.client, k.stopBits)) << k.client << " " << k.stopBits;
        // Reading the line back proves that the client's settings reached the server's side, so
        // that silence below can be put down to the mismatch.
        mxsim::LineSettings seen;
        ASSERT_TRUE(server->CurrentLine(&seen));
        EXPECT_EQ(seen.speed, k.client);
        EXPECT_EQ(seen.stopBits, k.stopBits);
        // Silence can only be shown by waiting it out, so the unanswered cases get a short wait
        // and the answered ones a generous limit.
        const std::string reply = c.Ask("IDP", k.answered ? 2000 : 300);
        EXPECT_EQ(Visible(reply), k.answered ? "OK00,100,12345678\\r" : "")
            << "instrument " << k.instrument << ", client " << k.client << " " << k.stopBits;
    }
    // Stop bits need not match when the check is off.
    sim.Update([](mxsim::Instrument& in) {
        in.line.speed = 38400;
        in.checkStopBits = false;
    });
    ASSERT_TRUE(c.SetSpeed(38400, 1));
    EXPECT_EQ(Visible(c.Ask("IDP")), "OK00,100,12345678\\r");
    // The dropped commands are in the transcript with the reason.
    int noted = 0;
    for (const TranscriptEntry& e : sim.Log().Entries())
        if (e.direction == TranscriptEntry::Direction::In && !e.note.empty())
            ++noted;
    // Three rows of the table go unanswered: two with differing speeds and one with a single stop
    // bit.
    EXPECT_EQ(noted, 3);
}

TEST_F(SerialLink, FaultsShowOnTheWire)
{
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    struct Case {
        const char* name;
        Fault fault;
        std::string expect;
    };
    const Case cases[] = {
        {"er", Fault::Er(51), "ER51\\r"},
        {"extra cr", Fault::ExtraCr(), "OK00,13\\r\\r"},
        {"extra lf", Fault::ExtraLf(), "OK00,13\\r\\n"},
        {"garbage", Fault::Garbage("\x01\x02zz"), "\\x01\\x02zz"},
        {"over-long", Fault::OverLong(3000), "OK00," + std::string(3000, 'A') + "\\r"},
        {"silence", Fault::Silence(), ""},
    };
    for (const Case& k : cases) {
        // Arms the fault for one reply only; the plain command after the loop shows that nothing
        // lingers.
        sim.InjectNext(k.fault);
        ASSERT_TRUE(c.Write("STR,10\r"));
        // Reads for a fixed time and not up to a line end, because silence and garbage have no
        // line end and an extra CR or LF comes after it.
        EXPECT_EQ(Visible(c.ReadFor(300)), k.expect) << k.name;
    }
    EXPECT_EQ(Visible(c.Ask("STR,10")), "OK00,13\\r");  // back to normal
}

TEST_F(SerialLink, DelayAndSplitKeepTheirTiming)
{
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    sim.InjectFor("IDP", Fault::Delay(400));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Visible(c.Ask("IDP")), "OK00,100,12345678\\r");
    // The bound is 20 ms below the delay to allow for timer slack. There is no upper bound, so a
    // slow machine does not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(380));

    // The reply is cut after 4 bytes with a 500 ms pause, so a 250 ms read ends inside the pause
    // and sees "OK00" alone.
    sim.InjectFor("IDP", Fault::Split({4}, 500));
    ASSERT_TRUE(c.Write("IDP\r"));
    EXPECT_EQ(Visible(c.ReadFor(250)), "OK00");  // the first write alone
    EXPECT_EQ(Visible(c.ReadLines(1, 2000)), ",100,12345678\\r");
}

TEST_F(SerialLink, ChatterRunsUntilStopped)
{
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    sim.InjectNext(Fault::Chatter());
    ASSERT_TRUE(c.Write("IDP\r"));
    const std::string first = c.ReadFor(300);
    EXPECT_GT(first.size(), 500u);
    // Without a carriage return the client never gets a complete line, however much arrives.
    EXPECT_EQ(first.find('\r'), std::string::npos);
    sim.StopChatter();
    // Bytes sent before the stop may still be in the terminal's buffer, so they are drained before
    // silence is required.
    c.ReadFor(100);                 // what was under way
    EXPECT_EQ(c.ReadFor(200), "");  // then quiet
    EXPECT_EQ(Visible(c.Ask("IDP")), "OK00,100,12345678\\r");

    sim.InjectNext(Fault::Chatter(1000));  // bounded on its own
    ASSERT_TRUE(c.Write("IDP\r"));
    EXPECT_EQ(c.ReadFor(800).size(), 1000u);
}

TEST_F(SerialLink, CloseMidReplyHangsUpTheLine)
{
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    sim.InjectNext(Fault::CloseMidReply(6));
    ASSERT_TRUE(c.Write("IDP\r"));
    // The first 6 bytes of "OK00,100,12345678" are "OK00,1".
    EXPECT_EQ(Visible(c.ReadFor(200)), "OK00,1");
    EXPECT_TRUE(c.WaitHangup(2000));
    EXPECT_FALSE(server->Running());
}

TEST_F(SerialLink, UnpromptedLinesReachTheClient)
{
    SerialClient c(server->SlavePath());
    ASSERT_TRUE(c.Ok());
    // The result counts the links that took the line; here the serial server is the only one.
    EXPECT_EQ(sim.SendUnprompted("OK00,P1,1,2,3,4\r"), 1);
    EXPECT_EQ(Visible(c.ReadLines(1, 2000)), "OK00,P1,1,2,3,4\\r");
}

}  // namespace
