// One command transaction (write, then read the one-line reply) through each
// transport library, against an instrument thread that answers at once: the
// libraries' own cost per transaction, wire excluded.
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "../../sdk/tests/socket/LoopbackPeer.h"
#include "MXSDK2Comm.h"
#include "MXSDK2Socket.h"

namespace {

// Answers every CR-ended command on `fd` with `reply`, raw bytes or a frame.
void Answer(int fd, const std::string& reply, bool framed, std::atomic<bool>& stop)
{
    // Holds what has arrived but is not yet a whole command, since one read may end in the middle
    // of a line.
    std::string pending;
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        // The 5 ms limit brings the loop back to `stop`, so the join in the benchmarks does not
        // wait for another command.
        if (poll(&p, 1, 5) <= 0)
            continue;
        char buf[512];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return;
        pending.append(buf, static_cast<size_t>(n));
        const size_t need = framed ? 4 : 1;
        while (pending.size() >= need && pending.find('\r') != std::string::npos) {
            // Drops everything up to and including the CR, a frame's leading bytes too; two
            // commands in one read get two replies.
            pending.erase(0, pending.find('\r') + 1);
            const std::string out = framed ? socktest::Reply(reply) : reply;
            if (write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
                return;
        }
    }
}

void BM_SerialTransaction(benchmark::State& state)
{
    int master = -1, slave = -1;
    char name[128] = {};
    // CommOpen gets the slave's name that openpty has just filled in, so the order of the two
    // calls matters.
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0 || CommOpen(name, 38400, 7, 2, 2, 1) != 0) {
        state.SkipWithError("no pty");
        return;
    }
    std::atomic<bool> stop{false};
    // std::thread copies its arguments and an atomic cannot be copied, hence std::ref.
    std::thread instrument(Answer, master, std::string("OK00,P1,1,100.0,0.3127,0.3290\r"), false, std::ref(stop));
    char buffer[256];
    for (auto _ : state) {
        if (CommWrite(name, "MES,1\r", 6, 1) != 0 || CommRead(name, buffer, sizeof buffer, 1, 2000, 1) != 0) {
            state.SkipWithError("transaction failed");
            break;
        }
    }
    // The thread polls `master` until it is joined, so the descriptors are closed only after that.
    stop = true;
    instrument.join();
    CommClose(name);
    close(master);
    close(slave);
}
// By wall time, because the calling thread spends part of each transaction waiting for the
// answering thread.
BENCHMARK(BM_SerialTransaction)->UseRealTime();

void BM_TcpTransaction(benchmark::State& state)
{
    socktest::Listener listener;
    MXSDK2Socket sock;
    if (!listener.ok() || sock.SockOpen("127.0.0.1", listener.port()) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    // The connection was already completed by the listening socket's queue, so one thread can
    // connect first and accept afterwards.
    socktest::Peer peer = listener.Accept();
    std::atomic<bool> stop{false};
    std::thread instrument(Answer, peer.fd(), std::string("OK00,P1,1,100.0,0.3127,0.3290\r"), true, std::ref(stop));
    char buffer[256];
    for (auto _ : state) {
        if (sock.SockWrite("MES,1\r") != 0 || sock.SockRead(buffer, sizeof buffer, 1, 15000) != 0) {
            state.SkipWithError("transaction failed");
            break;
        }
    }
    // The thread uses `peer`'s descriptor and a reference to `stop`, so it must end while both are
    // in scope.
    stop = true;
    instrument.join();
    sock.SockClose();
}
BENCHMARK(BM_TcpTransaction)->UseRealTime();

}  // namespace
