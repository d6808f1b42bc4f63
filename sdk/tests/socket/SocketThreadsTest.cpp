// libMXSDK2Socket with a second thread: cancelling a waiting read, replies
// arriving in pieces, and whole frames sent to a peer that reads slowly (run
// under ThreadSanitizer as well).
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackPeer.h"
#include "MXSDK2Socket.h"
#include "mxtest/ThreadState.h"

using socktest::Listener;
using socktest::MsSince;
using socktest::Peer;
using socktest::Reply;
using Clock = std::chrono::steady_clock;

namespace {

// Each test gets its own unconnected socket and peer, and calls Connect with a listener of its own
// before it uses either.
class SockThreads : public ::testing::Test {
protected:
    // One thread can open and then accept, because the kernel completes the handshake for a
    // listening socket before Accept is called.
    void Connect(Listener& listener)
    {
        ASSERT_TRUE(listener.ok());
        ASSERT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 0u);
        peer = listener.Accept();
        ASSERT_TRUE(peer.ok());
    }

    MXSDK2Socket sock;
    Peer peer;
    char buffer[1200] = {};
};

TEST_F(SockThreads, CancelFromAnotherThreadEndsAWaitingRead)
{
    Listener listener;
    Connect(listener);
    ASSERT_EQ(sock.SockWrite("MSR\r"), 0u);
    // The reader thread stores its id here while this thread watches it, hence the atomic; 0 means
    // the reader has not started yet.
    std::atomic<pid_t> readerId{0};
    // Plain int is enough: it is read only after join(), which orders the reader's write before
    // that read.
    unsigned int rc = 99;
    std::atomic<long long> returnedAt{-1};
    const auto start = Clock::now();
    std::thread reader([&] {
        readerId = mxtest::ThisThreadId();
        rc = sock.SockRead(buffer, sizeof buffer, 1, 15000);
        returnedAt = MsSince(start);
    });
    // Cancelling before the reader sleeps in poll would exercise a different case, so the cancel
    // waits for that state.
    EXPECT_TRUE(mxtest::WaitUntilBlocked("the read", readerId, mxtest::Sleep::InPoll, std::chrono::seconds(5)));
    const long long cancelledAt = MsSince(start);
    EXPECT_EQ(sock.SockCancelRead(), 0u);
    reader.join();
    EXPECT_EQ(rc, 10u);
    // cancelledAt is taken before the cancel call, so the difference covers the cancel itself and
    // the reader's wake-up.
    EXPECT_LT(returnedAt - cancelledAt, 500);
    EXPECT_TRUE(peer.SeesEnd());
}

TEST_F(SockThreads, ReplyArrivingInPiecesMakesOneRead)
{
    Listener listener;
    Connect(listener);
    ASSERT_EQ(sock.SockWrite("STR,18\r"), 0u);
    const std::string wire = Reply("OK00,1\rOK00,2\r");
    std::thread instrument([&] {
        // Split inside the header, at its end and inside the payload.
        size_t from = 0;
        // The numbers are end offsets, so the pieces are 1, 2, 1 and 5 bytes long, then the rest.
        for (size_t to : {1u, 3u, 4u, 9u, static_cast<unsigned>(wire.size())}) {
            peer.Send(wire.substr(from, to - from));
            from = to;
            // The pause keeps neighbouring pieces from reaching the reader merged into one.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    EXPECT_EQ(sock.SockRead(buffer, sizeof buffer, 2, 15000), 0u);
    instrument.join();
    EXPECT_STREQ(buffer, "OK00,1\rOK00,2\r");
}

// Many full-size frames to a peer with a small receive buffer that starts
// reading late: sends must wait for room and still deliver every frame whole.
TEST_F(SockThreads, EveryFrameArrivesWholeAtASlowPeer)
{
    Listener listener(8, 4096);
    Connect(listener);
    const int client = socktest::ClientEndOf(peer);
    ASSERT_GE(client, 0);
    const int small = 4096;
    // With little room at both ends, the 64 * 8200 = 524800 bytes cannot all wait in the kernel,
    // so some write has to block until the peer reads.
    ASSERT_EQ(setsockopt(client, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    constexpr int kFrames = 64;
    std::string stream;
    std::thread instrument([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const size_t want = kFrames * (8196 + 4);
        while (stream.size() < want) {
            std::string part = peer.Receive(2000, 2000);
            // Nothing received ends the loop, so missing bytes show up in the size check after
            // join() instead of keeping this thread running.
            if (part.empty())
                break;
            stream += part;
        }
    });
    long long longestWrite = 0;
    for (int i = 0; i < kFrames; ++i) {
        // Neighbouring frames carry different letters, so bytes that slip from one frame into the
        // next are noticed; frame 26 starts again at 'A'.
        const std::string text(8196, static_cast<char>('A' + i % 26));
        const auto start = Clock::now();
        ASSERT_EQ(sock.SockWrite(text.c_str()), 0u) << "frame " << i;
        longestWrite = std::max(longestWrite, MsSince(start));
    }
    instrument.join();
    EXPECT_GE(longestWrite, 100) << "no send had to wait for room: the case was not reached";
    ASSERT_EQ(stream.size(), static_cast<size_t>(kFrames) * (8196 + 4));
    for (int i = 0; i < kFrames; ++i) {
        const std::string frame = stream.substr(static_cast<size_t>(i) * 8200, 8200);
        // The last two header bytes are the payload length, low byte first: 0x2004 = 8196. The
        // explicit 4 is needed because the literal starts with zero bytes.
        ASSERT_EQ(frame.substr(0, 4), std::string("\x00\x00\x04\x20", 4)) << "frame " << i;
        ASSERT_EQ(frame.substr(4), std::string(8196, static_cast<char>('A' + i % 26))) << "frame " << i;
    }
}

}  // namespace
