// The TCP port against the simulated instrument on a loopback address of
// this test's own: the frames on the wire and every result code.
#include "EthernetPort.h"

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

std::string Frame(const std::string& text)
{
    std::string f("\x00\x00", 2);
    f += static_cast<char>(text.size() & 0xFF);
    f += static_cast<char>(text.size() >> 8);
    return f + text;
}

class EthernetPortSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        address = mxsim::UniqueLoopbackAddress();
        server = std::make_unique<mxsim::TcpServer>(sim, address);
        spec = SEthPortSpec(address);
        port = std::make_shared<CEthernetPort>();
    }
    void TearDown() override
    {
        port.reset();
        if (server)
            server->Stop();
    }
    void OpenPort() { ASSERT_EQ(port->Open(&spec), 0u); }
    unsigned int Ask(const char* command, char* into, std::size_t capacity, int timeoutMs = 2000)
    {
        const unsigned int w = port->Write(command, 0);
        if (w != 0)
            return w;
        return port->Read(into, capacity, 1, 0, timeoutMs);
    }

    mxsim::Simulator sim{mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")})};
    std::string address;
    std::unique_ptr<mxsim::TcpServer> server;
    SEthPortSpec spec;
    std::shared_ptr<CEthernetPort> port;
    char buffer[1200] = {};
};

TEST_F(EthernetPortSim, CommandGoesAsOneFrameAndTheReplyComesBack)
{
    OpenPort();
    EXPECT_TRUE(port->IsActive());
    ASSERT_EQ(Ask("IDP\r", buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "OK00,100,12345678\r");
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Tcp), Frame("IDP\r"));

    tagConnectionType type = kConnectionSerial;
    long long number = 0;
    std::string id;
    port->GetType(&type);
    port->GetPortNo(&number);
    port->GetPortID(&id);
    EXPECT_EQ(type, kConnectionEthernet);
    EXPECT_EQ(number, 49152);
    EXPECT_EQ(id, address);
}

TEST_F(EthernetPortSim, EmptyTextIsAZeroLengthFrame)
{
    OpenPort();
    EXPECT_EQ(port->Write("", 0), 0u);
    ASSERT_TRUE(mxtest::WaitUntil("an empty frame at the instrument", std::chrono::milliseconds(2000), [&] {
        return sim.Log().Wire(Direction::In, mxsim::LinkKind::Tcp) == std::string(4, '\0');
    }));
}

TEST_F(EthernetPortSim, OpenTwiceIs207)
{
    OpenPort();
    EXPECT_EQ(port->Open(&spec), 207u);
    EXPECT_TRUE(port->IsActive());
    // The server accepts in the order of connecting: once a later port's
    // connection is accepted, one made by the refused open would show.
    CEthernetPort witness;
    ASSERT_EQ(witness.Open(&spec), 0u);
    ASSERT_TRUE(mxtest::WaitUntil("the later port's connection", std::chrono::milliseconds(2000),
                                  [&] { return server->ConnectionsAccepted() >= 2; }));
    EXPECT_EQ(server->ConnectionsAccepted(), 2);
}

TEST_F(EthernetPortSim, AddressThatRefusesIs301)
{
    const SEthPortSpec nobody(mxsim::UniqueLoopbackAddress());
    EXPECT_EQ(port->Open(&nobody), 301u);
    EXPECT_TRUE(port->IsClosed());
    std::string id = "x";
    port->GetPortID(&id);
    EXPECT_EQ(id, "");
    OpenPort();  // the kept socket object serves the next attempt
}

struct ReadFault {
    const char* name;
    mxsim::Fault fault;
    unsigned int code;
};

// Each failed read leaves the socket closed by the library: the port stays
// active and its next command goes out on a fresh connection, in step with
// the instrument again.
TEST_F(EthernetPortSim, ReadFailuresMapToTheirCodes)
{
    const ReadFault cases[] = {
        {"connection closed mid-reply", mxsim::Fault::CloseMidReply(3), 304},
        {"wrong frame header", mxsim::Fault::WrongFrameHeader(), 306},
        {"a line too many", mxsim::Fault::FrameLines(1), 306},
        {"reply longer than the buffer", mxsim::Fault::OverLong(200), 306},
    };
    int accepted = 0;
    for (const ReadFault& c : cases) {
        OpenPort();
        ++accepted;
        sim.InjectFor("IDP", c.fault);
        char small[64];
        EXPECT_EQ(Ask("IDP\r", small, sizeof small), c.code) << c.name;
        EXPECT_NE(std::memchr(small, '\0', sizeof small), nullptr) << c.name;
        EXPECT_TRUE(port->IsActive()) << c.name;
        ASSERT_EQ(Ask("RPR\r", buffer, sizeof buffer), 0u) << c.name;
        EXPECT_STREQ(buffer, "OK00,12345678\r") << c.name;
        EXPECT_EQ(server->ConnectionsAccepted(), ++accepted) << c.name;
        EXPECT_EQ(port->Close(), 0u) << c.name;
    }
    OpenPort();
    ASSERT_EQ(Ask("RPR\r", buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "OK00,12345678\r");
}

// An error line where more lines were due is the instrument's whole reply:
// 307 at once with the line in the buffer, as a serial port's time-out
// after it, and the same connection goes on.
TEST_F(EthernetPortSim, ErrorLineWhereMoreLinesWereDueIs307AndKeepsTheConnection)
{
    OpenPort();
    sim.InjectFor("LDG,1,2,1", mxsim::Fault::Er(10));
    ASSERT_EQ(port->Write("LDG,1,2,1\r", 0), 0u);
    const auto start = Clock::now();
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 11, 0, 0), 307u);
    EXPECT_LT(MsSince(start), 5000);
    EXPECT_STREQ(buffer, "ER10\r");
    ASSERT_EQ(Ask("RPR\r", buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "OK00,12345678\r");
    EXPECT_EQ(server->ConnectionsAccepted(), 1);
}

TEST_F(EthernetPortSim, StopReadFromAnotherThreadIs308)
{
    OpenPort();
    sim.InjectFor("IDP", mxsim::Fault::Silence());
    ASSERT_EQ(port->Write("IDP\r", 0), 0u);
    std::atomic<pid_t> readerId{0};
    unsigned int code = 0;
    long took = 0;
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        const auto start = Clock::now();
        code = port->Read(buffer, sizeof buffer, 1, 0, -1);
        took = MsSince(start);
    });
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the read", readerId, mxtest::Sleep::InPoll, std::chrono::seconds(5)));
    EXPECT_EQ(port->StopRead(), 0u);
    reader.join();
    EXPECT_EQ(code, 308u);
    EXPECT_LT(took, 5000);
}

TEST_F(EthernetPortSim, TextLongerThanAFrameIsRefused)
{
    OpenPort();
    const std::string huge(9000, 'A');
    EXPECT_EQ(port->Write(huge.c_str(), 0), 305u);
    EXPECT_TRUE(sim.Log().Commands().empty());
}

TEST_F(EthernetPortSim, CloseAndReopen)
{
    OpenPort();
    EXPECT_EQ(port->Close(), 0u);
    EXPECT_TRUE(port->IsClosed());
    EXPECT_EQ(port->Close(), 212u);
    EXPECT_EQ(port->Write("RPR\r", 0), 304u);
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 100), 304u);
    ASSERT_TRUE(mxtest::WaitUntil("the connection to close", std::chrono::milliseconds(2000),
                                  [&] { return server->Connections() == 0; }));
    OpenPort();
    ASSERT_EQ(Ask("RPR\r", buffer, sizeof buffer), 0u);
    ASSERT_TRUE(mxtest::WaitUntil("the second connection", std::chrono::milliseconds(2000),
                                  [&] { return server->ConnectionsAccepted() >= 2; }));
    EXPECT_EQ(server->ConnectionsAccepted(), 2);
}

// A close after the instrument has gone still succeeds and frees the
// connection.
TEST_F(EthernetPortSim, CloseAfterTheInstrumentDroppedTheConnection)
{
    OpenPort();
    server->DropConnections();
    EXPECT_EQ(port->Close(), 0u);
    EXPECT_TRUE(port->IsClosed());
}

}  // namespace
