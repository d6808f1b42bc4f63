// The serial port against the simulated instrument on a pseudo-terminal:
// the exact text on the wire, every result code of the port, time-outs,
// cancellation from another thread, and the command pattern over it.
#include "CommPort.h"
#include "CommandPattern.h"

#include "mxsim/mxsim.h"
#include "mxtest/ThreadState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using mxtest::Clock;
using mxtest::MsSince;
using Direction = mxsim::TranscriptEntry::Direction;

// Each test gets a fresh simulator, pseudo-terminal and port. The port is left closed, so a test
// can change spec before it calls OpenPort.
class CommPortSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.Update([](mxsim::Instrument& in) { in.remoteMode = 1; });
        server = mxsim::SerialServer::OpenPty(sim);
        ASSERT_TRUE(server);
        spec = SCommPortSpec(server->SlavePath(), 0);
        port = std::make_shared<CCommPort>();
    }
    void TearDown() override
    {
        // The port goes first, while the other end of the line still exists. The server is checked
        // because TearDown also runs after a SetUp that failed.
        port.reset();
        if (server)
            server->Stop();
    }
    // The assertion leaves only this helper, so a test goes on after a failed opening and its
    // later checks fail as well.
    void OpenPort() { ASSERT_EQ(port->Open(&spec), 0u); }
    std::string WireIn() const { return sim.Log().Wire(Direction::In, mxsim::LinkKind::Serial); }

    // Declared before the server, which works on it, and so destroyed after it.
    mxsim::Simulator sim{mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")})};
    std::unique_ptr<mxsim::SerialServer> server;
    SCommPortSpec spec;
    std::shared_ptr<CCommPort> port;
    char buffer[1200] = {};
};

TEST_F(CommPortSim, CommandAndReplyCrossUnchangedAtTheSpecifiedLine)
{
    OpenPort();
    EXPECT_TRUE(port->IsActive());
    mxsim::LineSettings line;
    // Reads the settings from the terminal itself, so the checks cover what the port really
    // applied and not what spec says.
    ASSERT_TRUE(server->CurrentLine(&line));
    EXPECT_EQ(line.speed, 38400);
    EXPECT_EQ(line.stopBits, 2);
    EXPECT_TRUE(line.rtsCts);

    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    ASSERT_EQ(port->Read(buffer, sizeof buffer, 1, 100, 2000), 0u);
    // The carriage return that ends the reply stays in the buffer.
    EXPECT_STREQ(buffer, "OK00,100,12345678\r");
    EXPECT_EQ(WireIn(), "IDP\r");

    std::string id;
    // Given on purpose before the next call: the port's ID is still its path and not this number.
    port->SetSerialNo("12345678");
    port->GetPortID(&id);
    EXPECT_EQ(id, server->SlavePath());
    // A port without a USB device behind it runs no listener.
    EXPECT_FALSE(port->HasUnplugListener());
}

TEST_F(CommPortSim, OpenTwiceIs207AndTheFirstOpeningStays)
{
    OpenPort();
    SCommPortSpec other = spec;
    // A different speed, so that a second opening that touched the line would show in the settings
    // below.
    other.baudRate = 9600;
    EXPECT_EQ(port->Open(&other), 207u);
    EXPECT_TRUE(port->IsActive());
    mxsim::LineSettings line;
    ASSERT_TRUE(server->CurrentLine(&line));
    EXPECT_EQ(line.speed, 38400);
    // A complete exchange proves that the refused call left the first opening usable.
    ASSERT_EQ(port->Write("RPR\r", 0), 0u);
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 2000), 0u);
}

// One way to spoil a working specification, and the code Open must then return. The change is a
// plain function pointer, so the lambdas in the table capture nothing.
struct OpenFailure {
    const char* name;
    void (*change)(SCommPortSpec&);
    unsigned int code;
};

// Failed opens: the port is closed again and shows the placeholder.
TEST_F(CommPortSim, OpenFailuresMapToTheirCodes)
{
    const OpenFailure cases[] = {
        {"no such device", [](SCommPortSpec& s) { s.path = "/dev/pts/no-such-pty"; }, 207},
        {"not a terminal", [](SCommPortSpec& s) { s.path = "/dev/null"; }, 207},
        {"DTR/DSR flow control", [](SCommPortSpec& s) { s.flowControl = 2; }, 208},
        {"speed outside the table", [](SCommPortSpec& s) { s.baudRate = 12345; }, 208},
        {"negative time-out", [](SCommPortSpec& s) { s.timeoutMs = -5; }, 201},
    };
    for (const OpenFailure& c : cases) {
        // Each case changes its own copy, so a failure is due to that one field and spec stays
        // good for the last opening.
        SCommPortSpec wanted = spec;
        c.change(wanted);
        EXPECT_EQ(port->Open(&wanted), c.code) << c.name;
        EXPECT_TRUE(port->IsClosed()) << c.name;
        std::string id;
        port->GetPortID(&id);
        EXPECT_EQ(id, "COM") << c.name;
    }
    // Nothing was left open: the real specification still opens.
    OpenPort();
}

TEST_F(CommPortSim, PathOpenInAnotherPortOfThisProcessIs209)
{
    OpenPort();
    auto second = std::make_shared<CCommPort>();
    // The path is already held by the first port, which gives 209 and not the 207 of a device that
    // cannot be opened. The first port stays active.
    EXPECT_EQ(second->Open(&spec), 209u);
    EXPECT_TRUE(second->IsClosed());
    EXPECT_TRUE(port->IsActive());
}

TEST_F(CommPortSim, CloseAndReopen)
{
    OpenPort();
    EXPECT_EQ(port->Close(), 0u);
    EXPECT_TRUE(port->IsClosed());
    // Closing a closed port is an error and not a silent success; writing to it gives the same
    // 212.
    EXPECT_EQ(port->Close(), 212u);
    EXPECT_EQ(port->Write("RPR\r", 0), 212u);
    OpenPort();
    ASSERT_EQ(port->Write("RPR\r", 0), 0u);
    ASSERT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 2000), 0u);
    EXPECT_STREQ(buffer, "OK00,12345678\r");
    // Only the command after reopening reached the instrument, so the refused write was not kept
    // and sent later.
    EXPECT_EQ(WireIn(), "RPR\r");
}

TEST_F(CommPortSim, ReadTimeOutIs215AfterTheGivenTime)
{
    spec.timeoutMs = 400;
    OpenPort();
    // Silent for two commands, one for each of the reads below.
    sim.InjectFor("IDP", mxsim::Fault::Silence(), 2);
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    auto start = Clock::now();
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 200), 215u);
    // The lower limit allows 10 ms for rounding of the clock; the upper one is wide, so that a
    // busy machine does not fail the test.
    EXPECT_GE(MsSince(start), 190);
    EXPECT_LT(MsSince(start), 1500);
    // -1: the specification's time-out.
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    start = Clock::now();
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, -1), 215u);
    // At least 390 ms shows that the 400 ms of the specification were used, not the 200 ms of the
    // read before.
    EXPECT_GE(MsSince(start), 390);
    EXPECT_LT(MsSince(start), 2000);
}

TEST_F(CommPortSim, ReplyLongerThanTheBufferIs214AndStaysTerminated)
{
    OpenPort();
    sim.InjectFor("IDP", mxsim::Fault::OverLong(200));
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    char small[64];
    // Without a NUL in the buffer beforehand, one found after the call must have been written by
    // Read.
    std::memset(small, 'X', sizeof small);
    EXPECT_EQ(port->Read(small, sizeof small, 1, 0, 2000), 214u);
    EXPECT_NE(std::memchr(small, '\0', sizeof small), nullptr);
    // The start of the long reply is delivered in spite of the error code.
    EXPECT_EQ(std::string(small).rfind("OK00,AAAA", 0), 0u);
}

TEST_F(CommPortSim, StopReadFromAnotherThreadCancelsTheRead)
{
    OpenPort();
    sim.InjectFor("IDP", mxsim::Fault::Silence());
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    // Atomic because the reader thread sets it while this thread is already waiting on it.
    std::atomic<pid_t> readerId{0};
    unsigned int code = 0;
    long took = 0;
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        const auto start = Clock::now();
        // The long time-out leaves the cancellation as the only way for the read to end within the
        // limit checked below.
        code = port->Read(buffer, sizeof buffer, 1, 0, 10000);
        took = MsSince(start);
    });
    // Waits until the reader is blocked in its poll. A StopRead before that moment would not test
    // the interruption of a waiting read.
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the read", readerId, mxtest::Sleep::InPoll, std::chrono::seconds(5)));
    EXPECT_EQ(port->StopRead(), 0u);
    // After the join, code and took can be read without a lock, as the thread that wrote them has
    // ended.
    reader.join();
    EXPECT_EQ(code, 216u);
    EXPECT_LT(took, 2000);
    // The next write arms reading again.
    ASSERT_EQ(port->Write("RPR\r", 0), 0u);
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 2000), 0u);
    EXPECT_STREQ(buffer, "OK00,12345678\r");
}

// A read waits only after a write: without one it is cancelled at once.
TEST_F(CommPortSim, ReadWithoutAWriteIsCancelled)
{
    OpenPort();
    const auto start = Clock::now();
    // The result is the code of a cancelled read, 216, and comes long before the 5000 ms are over.
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 5000), 216u);
    EXPECT_LT(MsSince(start), 500);
}

// After the device was closed under the port (as an unplug does), the
// library no longer knows the path.
TEST_F(CommPortSim, DeviceClosedUnderThePortGives212)
{
    OpenPort();
    int calls = 0;
    port->SetDeviceDisconnectCallback([&] { ++calls; });
    port->ForceClosePort();
    // The callback has run once by the time ForceClosePort returns.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(port->IsActive());  // no state change of its own
    char bytes[16];
    // Not 0, so the 0 checked below proves that the failing call wrote the count.
    int received = -1;
    unsigned long size = 0;
    // The port still counts itself as active, so these codes come from the closed device below it
    // and not from the port's own state.
    EXPECT_EQ(port->Write("IDP\r", 0), 212u);
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 200), 212u);
    EXPECT_EQ(port->ReadBytes(bytes, sizeof bytes, 4, &received, 200), 212u);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(port->ReadSize(&size), 215u);  // the library's "query failed" of a closed port
}

// The instrument's end of the line goes away: writes and reads fail.
TEST_F(CommPortSim, LineHungUpGivesWriteAndReadErrors)
{
    OpenPort();
    // One good exchange first, so the errors after the stop are due to the line alone.
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    ASSERT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 2000), 0u);
    server->Stop();
    ASSERT_EQ(port->Write("", 0), 0u);  // arms reading without touching the line
    // A line that hung up gives the read error 214 at this point, not the time-out 215; the write
    // that follows gives 211.
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 2000), 214u);
    EXPECT_EQ(port->Write("IDP\r", 0), 211u);
}

TEST_F(CommPortSim, ByteReadsAndInputSize)
{
    spec.timeoutMs = 300;
    OpenPort();
    // The reply has no carriage return, so it is read by number of bytes and not by line.
    sim.OnExact("BIN", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Raw("ABCDEFGH"); });
    ASSERT_EQ(port->Write("BIN\r", 0), 0u);
    unsigned long size = 0;
    // The bytes arrive from another thread at their own pace, so the size is asked again until all
    // 8 are there.
    ASSERT_TRUE(mxtest::WaitUntil("8 bytes in the input queue", std::chrono::milliseconds(2000), [&] {
        return port->ReadSize(&size) == 0 && size == 8;
    })) << size;
    char bytes[16];
    int received = -1;
    EXPECT_EQ(port->ReadBytes(bytes, sizeof bytes, 8, &received, 1000), 0u);
    EXPECT_EQ(received, 8);
    // The comparison as text works because ReadBytes puts a NUL after the 8 bytes.
    EXPECT_STREQ(bytes, "ABCDEFGH");

    // Fewer bytes than asked for: 215 with what came; 0 means the
    // specification's time-out, not an immediate return.
    ASSERT_EQ(port->Write("BIN\r", 0), 0u);
    const auto start = Clock::now();
    // Asks for 12 bytes of which 8 come, so the call waits out the 300 ms set in the specification
    // at the top.
    EXPECT_EQ(port->ReadBytes(bytes, sizeof bytes, 12, &received, 0), 215u);
    EXPECT_GE(MsSince(start), 290);
    EXPECT_EQ(received, 8);
    // No room for the bytes and the NUL: refused before anything is read.
    EXPECT_EQ(port->ReadBytes(bytes, 8, 8, &received, 100), 214u);
}

TEST_F(CommPortSim, LineCountMinusOneCollectsUntilTheTimeOut)
{
    OpenPort();
    sim.OnExact("STR,19", [](mxsim::Context&, const mxsim::Command&) {
        return mxsim::Reply::Lines({"OK00,P1,1", "OK00,P2,2"});
    });
    ASSERT_EQ(port->Write("STR,19\r", 0), 0u);
    const auto start = Clock::now();
    // With a line count of -1 the time-out is the normal end and gives 0, not 215.
    EXPECT_EQ(port->Read(buffer, sizeof buffer, -1, 0, 300), 0u);
    // The read lasts the full time even if both lines are there early, because it cannot know that
    // no more will follow.
    EXPECT_GE(MsSince(start), 290);
    EXPECT_STREQ(buffer, "OK00,P1,1\rOK00,P2,2\r");
}

// ------------------------------------------------------ command pattern

TEST_F(CommPortSim, CommandPatternTokensOfAReply)
{
    OpenPort();
    char command[kCommandBufferSize];
    // FormatCommand adds the carriage return: "IDP" goes in and "IDP\r" is on the wire at the end.
    ASSERT_TRUE(FormatCommand(command, sizeof command, "IDP"));
    CommandReply<> reply;
    ASSERT_EQ(RunCommand(*port, command, reply, 1, -1), 0);
    ASSERT_EQ(reply.tokenCount, 3);
    EXPECT_STREQ(reply.Token(0), "OK00");
    EXPECT_STREQ(reply.Token(1), "100");
    EXPECT_STREQ(reply.Token(2), "12345678");
    // An index behind the last token gives an empty text, so callers may ask for a field that a
    // short reply does not have.
    EXPECT_STREQ(reply.Token(3), "");
    EXPECT_EQ(reply.status.status, 0);
    EXPECT_EQ(WireIn(), "IDP\r");
}

TEST_F(CommPortSim, CommandPatternLinesAndErrors)
{
    OpenPort();
    sim.OnExact("STR,19", [](mxsim::Context&, const mxsim::Command&) {
        return mxsim::Reply::Lines({"OK00,P1,1", "OK00,P2,2"});
    });
    CommandReply<3000, 300> lines;
    ASSERT_EQ(RunCommand(*port, "STR,19\r", lines, 2, 2000), 0);
    // Tokens are counted on across the lines, three for each. The second line therefore starts at
    // token 3, and its "P2" is token 4.
    ASSERT_EQ(lines.tokenCount, 6);
    EXPECT_EQ(lines.lineStarts[0], 0);
    EXPECT_EQ(lines.lineStarts[1], 3);
    EXPECT_STREQ(lines.Token(4), "P2");

    CommandReply<> reply;
    sim.InjectFor("RPR", mxsim::Fault::Er(10));
    // The instrument's error 10 is returned as 500 + 10, while the reply's status keeps the bare
    // number.
    EXPECT_EQ(RunCommand(*port, "RPR\r", reply, 1, 2000), 510);
    EXPECT_EQ(reply.status.code, 10);
    sim.InjectFor("RPR", mxsim::Fault::Garbage("ER\r"));
    // An "ER" without a number cannot be added to 500 and gives 599.
    EXPECT_EQ(RunCommand(*port, "RPR\r", reply, 1, 2000), 599);
    sim.InjectFor("RPR", mxsim::Fault::Silence());
    // Codes of the port are returned unchanged, here its time-out, and no tokens of earlier
    // replies remain.
    EXPECT_EQ(RunCommand(*port, "RPR\r", reply, 1, 200), 215);
    EXPECT_EQ(reply.tokenCount, 0);
    server->Stop();
    // With the line gone the command already fails in writing, so the result is the write error
    // 211 and not a time-out.
    EXPECT_EQ(RunCommand(*port, "RPR\r", reply, 1, 200), 211);
}

}  // namespace
