// The framed TCP link on a loopback address of this test alone.
#include "client.h"
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <set>
#include <thread>

namespace {

using namespace std::string_literals;
using mxsim::Fault;
using mxsim::Simulator;
using mxsim::TranscriptEntry;
using mxsim_test::TcpClient;
using mxsim_test::Visible;

// Talks to the simulator over TCP, where each command and reply travels in a frame: a four-byte
// header with the length in its last two bytes, low byte first, then the text. The fixture starts
// a server on a loopback address of its own, so servers can share the one instrument port without
// clashing. Tests send whole or hand-made frames, arm faults that spoil the framing or the text,
// and compare raw bytes. The last tests use several instruments, threads and processes, where
// addresses must stay distinct and the simulator is used concurrently.
class TcpLink : public ::testing::Test {
protected:
    TcpLink()
        : sim(mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")})),
          address(mxsim::UniqueLoopbackAddress()),
          server(sim, address)
    {
    }
    // The order matters: the server is built from both the simulator and the address, and is
    // destroyed before them.
    Simulator sim;
    std::string address;
    mxsim::TcpServer server;
};

TEST_F(TcpLink, ExchangesFramesOnOneConnection)
{
    EXPECT_EQ(server.Port(), mxsim::kInstrumentPort);
    TcpClient c(address, server.Port());
    ASSERT_TRUE(c.Ok());
    // "STR,99\r" as the eleven bytes 00 00 07 00 + text (the reply is ER: no such item).
    ASSERT_TRUE(c.SendRaw("\x00\x00\x07\x00"s + "STR,99\r"));
    // A reply header starts with 01 where a request has 00. The s suffix is needed on such
    // literals, as without it the string would end at its first zero byte.
    EXPECT_EQ(Visible(c.ReadFrame(2000)), Visible("\x01\x00\x05\x00"s + "ER10\r"));
    ASSERT_TRUE(c.SendFrame("IDP\r"));
    // The length 0x12 is 18: 17 characters of text and the carriage return.
    EXPECT_EQ(Visible(c.ReadFrame(2000)), Visible("\x01\x00\x12\x00"s + "OK00,100,12345678\r"));
    EXPECT_EQ(Visible(c.Ask("IDO,1")), "OK00,MX-7,0,MX-DP8,Ver.1.75.0000\\r");
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
    EXPECT_EQ(server.Connections(), 1);

    EXPECT_EQ(sim.Log().Commands(mxsim::LinkKind::Tcp), (std::vector<std::string>{"STR,99", "IDP", "IDO,1"}));
    // The wire record includes the headers, while Commands above gives only the text.
    EXPECT_EQ(Visible(sim.Log().Wire(TranscriptEntry::Direction::In, mxsim::LinkKind::Tcp)),
              Visible("\x00\x00\x07\x00STR,99\r"s + "\x00\x00\x04\x00IDP\r"s + "\x00\x00\x06\x00IDO,1\r"s));
}

TEST_F(TcpLink, ZeroLengthFramesAreIgnored)
{
    TcpClient c(address, server.Port());
    ASSERT_TRUE(c.SendRaw("\x00\x00\x00\x00"s));
    EXPECT_EQ(c.ReadFor(300), "");
    // The reply on the same connection shows that the empty frame did not close it.
    EXPECT_EQ(Visible(c.Ask("RPR")), "OK00,12345678\\r");
    const auto entries = sim.Log().Entries();
    ASSERT_FALSE(entries.empty());
    // Even an ignored frame is logged, as its bare header and with a note.
    EXPECT_EQ(entries.front().wire, "\x00\x00\x00\x00"s);
    EXPECT_FALSE(entries.front().note.empty());
}

TEST_F(TcpLink, BadHostHeaderClosesTheConnection)
{
    TcpClient c(address, server.Port());
    // The frame is well formed except for its first byte, which is the one replies use.
    ASSERT_TRUE(c.SendRaw("\x01\x00\x04\x00IDP\r"s));
    EXPECT_TRUE(c.WaitClosed(2000));
    // Only that connection is lost; the server goes on accepting new ones.
    TcpClient again(address, server.Port());
    EXPECT_EQ(Visible(again.Ask("IDP")), "OK00,100,12345678\\r");
}

TEST_F(TcpLink, FrameFaultsAsConfigured)
{
    TcpClient c(address, server.Port());
    struct Case {
        const char* name;
        Fault fault;
        std::string expect;  // all bytes that arrive
    };
    // The length field follows the altered text: two lines of "OK00" make 10 bytes, 0x0a, and one
    // line too few leaves 4 bytes without the carriage return. The ER20 literal is in two parts
    // because E is a hex digit and would be taken into the escape before it.
    const Case cases[] = {
        {"wrong header", Fault::WrongFrameHeader(), "\x02\x00\x05\x00OK00\r"s},
        {"zero length first", Fault::ZeroLengthFrame(), "\x01\x00\x00\x00\x01\x00\x05\x00OK00\r"s},
        {"a line too many", Fault::FrameLines(1), "\x01\x00\x0a\x00OK00\rOK00\r"s},
        {"a line too few", Fault::FrameLines(-1), "\x01\x00\x04\x00OK00"s},
        {"er code", Fault::Er(20),
         "\x01\x00\x05\x00"
         "ER20\r"s},
        {"silence", Fault::Silence(), ""},
        {"split frame", Fault::Split({2, 6}, 50), "\x01\x00\x05\x00OK00\r"s},
    };
    for (const Case& k : cases) {
        sim.InjectNext(k.fault);
        ASSERT_TRUE(c.SendFrame("COM,1\r"));
        EXPECT_EQ(Visible(c.ReadFor(400)), Visible(k.expect)) << k.name;
    }
}

TEST_F(TcpLink, CloseMidReply)
{
    TcpClient c(address, server.Port());
    sim.InjectNext(Fault::CloseMidReply(7));
    ASSERT_TRUE(c.SendFrame("IDP\r"));
    // The 7 bytes count from the start of the frame, so they are the 4 header bytes and "OK0",
    // while the header still promises 18. Asking for 100 bytes would show anything sent beyond
    // them.
    EXPECT_EQ(Visible(c.ReadBytes(100, 2000)), Visible("\x01\x00\x12\x00OK0"s));
    EXPECT_TRUE(c.WaitClosed(1000));
}

TEST_F(TcpLink, ChatterIsAFrameThatNeverEndsItsLine)
{
    TcpClient c(address, server.Port());
    sim.InjectNext(Fault::Chatter(2000));
    ASSERT_TRUE(c.SendFrame("IDP\r"));
    const std::string got = c.ReadFor(600);
    ASSERT_GE(got.size(), 4u);
    // The header announces 65535 bytes but only 2000 follow, so the total is 2004 and the frame is
    // never complete.
    EXPECT_EQ(got.substr(0, 4), "\x01\x00\xff\xff"s);
    EXPECT_EQ(got.size(), 2004u);
    EXPECT_EQ(got.find('\r'), std::string::npos);
}

TEST_F(TcpLink, UnpromptedOutputIsOneFrameToEveryClient)
{
    TcpClient a(address, server.Port()), b(address, server.Port());
    // A reply on each connection proves that the server has accepted both. Without this the
    // unprompted line could go out before one of them is served.
    ASSERT_EQ(Visible(a.Ask("COM,1")), "OK00\\r");
    ASSERT_EQ(Visible(b.Ask("COM,1")), "OK00\\r");
    EXPECT_EQ(sim.SendUnprompted("OK00,P1,1,2,3\r"), 1);  // one link, both connections
    // The length 0x0e is 14, the 13 characters and the carriage return.
    EXPECT_EQ(Visible(a.ReadFrame(2000)), Visible("\x01\x00\x0e\x00OK00,P1,1,2,3\r"s));
    EXPECT_EQ(Visible(b.ReadFrame(2000)), Visible("\x01\x00\x0e\x00OK00,P1,1,2,3\r"s));
    server.DropConnections();
    EXPECT_TRUE(a.WaitClosed(1000));
    EXPECT_EQ(server.Connections(), 0);
}

TEST(TcpInstances, TwoInstrumentsOnTwoLoopbackAddresses)
{
    Simulator one(mxsim::Instrument::ProbeType(810, "10000001"));
    Simulator two(mxsim::Instrument::ProbeType(811, "20000002"));
    const std::string a1 = mxsim::UniqueLoopbackAddress(), a2 = mxsim::UniqueLoopbackAddress();
    ASSERT_NE(a1, a2);
    // Both servers use the same port, which works because their addresses differ.
    mxsim::TcpServer s1(one, a1), s2(two, a2);
    TcpClient c1(a1, mxsim::kInstrumentPort), c2(a2, mxsim::kInstrumentPort);
    EXPECT_EQ(Visible(c1.Ask("IDP")), "OK00,810,10000001\\r");
    EXPECT_EQ(Visible(c2.Ask("IDP")), "OK00,811,20000002\\r");
}

TEST(TcpInstances, ConcurrentClientsAndUnpromptedOutput)
{
    Simulator sim(mxsim::Instrument::ProbeType(810, "10000001"));
    const std::string address = mxsim::UniqueLoopbackAddress();
    mxsim::TcpServer server(sim, address);
    // Atomic because four client threads add to it at once.
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            TcpClient c(address, mxsim::kInstrumentPort);
            for (int i = 0; i < 25; ++i)
                if (c.Ask("RPR") == "OK00,10000001\r")
                    ++good;
        });
    // Changes the instrument's settings while the clients are being answered, so that updates and
    // commands overlap in the simulator.
    std::thread pusher([&] {
        for (int i = 0; i < 50; ++i) {
            sim.Update([](mxsim::Instrument& in) {
                in.settings["n"] += "x";
                return 0;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (auto& t : threads)
        t.join();
    pusher.join();
    // Four clients with 25 requests each; a lost or garbled reply would lower the count, and a
    // lost log entry the one below.
    EXPECT_EQ(good.load(), 100);
    EXPECT_EQ(sim.Log().Commands().size(), 100u);
}

}  // namespace

namespace {

TEST(LoopbackAddress, DistinctWithinAndAcrossProcesses)
{
    // Children hold their addresses until the parent has them all.
    constexpr int kChildren = 6, kEach = 20;
    // The first pipe carries the addresses to the parent. The second carries no data: the children
    // block on it until its write end is closed.
    int out[2], hold[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(hold), 0);
    std::vector<pid_t> kids;
    for (int k = 0; k < kChildren; ++k) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(out[0]);
            // Needed for the release: a read sees end of file only when every copy of the write
            // end is closed, including the one inherited here.
            close(hold[1]);
            std::string all;
            for (int i = 0; i < kEach; ++i)
                all += mxsim::UniqueLoopbackAddress() + "\n";
            (void)!write(out[1], all.data(), all.size());
            char c;
            (void)!read(hold[0], &c, 1);  // until the parent closes it
            // Leaves at once, so the child does not go on to run the parent's remaining tests or
            // its exit handlers.
            _exit(0);
        }
        kids.push_back(pid);
    }
    // With its own write end closed, the parent's read ends if the children exit early, instead of
    // blocking for ever.
    close(out[1]);
    close(hold[0]);
    std::string text;
    char buf[4096];
    // One read may return part of a child's output or that of several, so the loop counts newlines
    // up to 6 times 20, 120. It must stop there by itself, since the waiting children keep the
    // pipe open.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
        if (std::count(text.begin(), text.end(), '\n') == kChildren * kEach)
            break;
    }
    // The parent takes its own addresses while the children still hold theirs, so these must
    // differ as well.
    for (int i = 0; i < kEach; ++i)
        text += mxsim::UniqueLoopbackAddress() + "\n";
    // Releases the children; waiting for them before this close would deadlock.
    close(hold[1]);
    close(out[0]);
    for (pid_t p : kids)
        waitpid(p, nullptr, 0);
    std::set<std::string> seen;
    std::size_t lines = 0;
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1, ++lines) {
        const std::string a = text.substr(at, nl - at);
        EXPECT_EQ(a.rfind("127.", 0), 0u) << a;
        seen.insert(a);
    }
    // Six children and the parent with 20 each make 140 lines. The set drops duplicates, so equal
    // sizes mean that all addresses differ.
    EXPECT_EQ(lines, static_cast<std::size_t>((kChildren + 1) * kEach));
    EXPECT_EQ(seen.size(), lines);
}

}  // namespace
