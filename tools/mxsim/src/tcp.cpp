// The framed TCP link.
#include "link_io.h"
#include "mxsim/transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <list>

namespace mxsim {

namespace {

// Reads host frames 00 00 lenLo lenHi + payload off a byte stream.
struct HostFrameReader {
    std::string wire;  // bytes of the frame being read
    // Stays 4 until the length bytes are in, then becomes header plus payload: 00 00 05 00 gives 4
    // + 5 = 9, and ff ff gives 65539.
    std::size_t need = 4;

    // Feeds one byte; true when `wire` holds a whole frame.
    bool Feed(char c)
    {
        wire += c;
        if (wire.size() == 4) {
            need = 4 + (static_cast<unsigned char>(wire[2]) | (static_cast<unsigned char>(wire[3]) << 8));
        }
        // A zero-length frame leaves need at 4, so it is whole as soon as its header is.
        return wire.size() >= 4 && wire.size() == need;
    }
    bool HeaderBad() const { return (wire.size() >= 1 && wire[0] != '\0') || (wire.size() >= 2 && wire[1] != '\0'); }
    void Reset()
    {
        wire.clear();
        need = 4;
    }
};

}  // namespace

// conns is shared by the server thread, the sink and the public methods under connMutex. Where
// both locks are held, connMutex is taken before writeMutex; the sink lets go of connMutex before
// it writes, so a slow client does not hold up the list.
struct TcpServer::Impl {
    struct Conn {
        int fd = -1;
        HostFrameReader reader;
        // The sink and the server thread both write to fd; holding this for a whole frame or reply
        // keeps their bytes from mixing.
        std::mutex writeMutex;
    };
    int listenFd = -1;
    // Run polls the read end without reading it, so the byte Stop writes stays readable for the
    // waits and writes that are handed stopPipe[0].
    int stopPipe[2] = {-1, -1};
    int wakePipe[2] = {-1, -1};
    int sinkId = 0;
    std::atomic<bool> running{false};
    mutable std::mutex connMutex;
    std::list<std::shared_ptr<Conn>> conns;
    std::atomic<int> accepted{0};
    std::atomic<bool> dropAll{false};
};

TcpServer::TcpServer(Simulator& sim, const std::string& address, std::uint16_t port)
    : sim_(sim), address_(address), linkId_(sim.NextLinkId()), impl_(new Impl)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1)
        throw Error("not an IPv4 address: " + address);
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw Error(std::string("socket: ") + std::strerror(errno));
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 16) != 0) {
        // The error text is taken before close, which may change errno. The socket is closed by
        // hand because a constructor that throws runs no destructor.
        const std::string e = std::strerror(errno);
        close(fd);
        throw Error("cannot listen on " + address + ":" + std::to_string(port) + ": " + e);
    }
    // With port 0 the kernel picks a free port, so the real number is read back from the socket.
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    impl_->listenFd = fd;
    if (pipe2(impl_->stopPipe, O_CLOEXEC) != 0 || pipe2(impl_->wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(fd);
        throw Error("pipe failed");
    }
    // Set before the thread starts, because Run's loop ends at once when it finds this false.
    impl_->running = true;
    Impl* impl = impl_.get();
    impl_->sinkId = sim_.AddSink([this, impl](const std::string& bytes) {
        // The copied shared pointers keep each Conn alive if Run drops it from the list meanwhile.
        // With no connections the sink returns false.
        std::list<std::shared_ptr<Impl::Conn>> conns;
        {
            std::lock_guard<std::mutex> lock(impl->connMutex);
            conns = impl->conns;
        }
        bool any = false;
        for (auto& c : conns) {
            std::lock_guard<std::mutex> lock(c->writeMutex);
            const std::string frame = TcpReplyFrame(bytes);
            if (detail::WriteAll(c->fd, frame, impl->stopPipe[0]))
                any = true;
            sim_.Record(TranscriptEntry::Direction::Out, LinkKind::Tcp, linkId_, frame, bytes, "unprompted");
        }
        return any;
    });
    thread_ = std::thread(&TcpServer::Run, this);
}

TcpServer::~TcpServer()
{
    Stop();
    for (int* p : {impl_->stopPipe, impl_->wakePipe})
        for (int i = 0; i < 2; ++i)
            if (p[i] >= 0)
                close(p[i]);
}

// Can be called again: the zeroed sink id, the joinable test and the -1 descriptor leave a second
// call nothing to do. It must not run on the server thread, which cannot join itself.
void TcpServer::Stop()
{
    if (impl_->sinkId != 0) {
        sim_.RemoveSink(impl_->sinkId);
        impl_->sinkId = 0;
    }
    if (thread_.joinable()) {
        const char c = 'q';
        (void)!write(impl_->stopPipe[1], &c, 1);
        thread_.join();
    }
    impl_->running = false;
    // Taken only after the join, since Run needs connMutex in its loop and could not finish while
    // it was held here.
    std::lock_guard<std::mutex> lock(impl_->connMutex);
    for (auto& c : impl_->conns)
        if (c->fd >= 0)
            close(c->fd);
    impl_->conns.clear();
    if (impl_->listenFd >= 0) {
        close(impl_->listenFd);
        impl_->listenFd = -1;
    }
}

int TcpServer::Connections() const
{
    std::lock_guard<std::mutex> lock(impl_->connMutex);
    return static_cast<int>(impl_->conns.size());
}

int TcpServer::ConnectionsAccepted() const { return impl_->accepted.load(); }

void TcpServer::DropConnections()
{
    // The flag goes up before the wake byte, so the pass that the byte triggers finds it. Run
    // clears it once the connections are closed; the wait below gives up after 500 rounds of 2 ms,
    // about a second.
    impl_->dropAll = true;
    const char c = 'w';
    (void)!write(impl_->wakePipe[1], &c, 1);
    // Wait until the server thread has closed them.
    for (int i = 0; i < 500 && impl_->dropAll; ++i)
        detail::WaitStop(-1, 2);
}

// One thread accepts, reads, runs commands and sends replies for all connections, so the pauses in
// one client's reply hold up the others too.
void TcpServer::Run()
{
    Impl& m = *impl_;
    auto closeConn = [&](const std::shared_ptr<Impl::Conn>& c) {
        // Waiting for writeMutex lets a sink write in progress finish, so the descriptor is not
        // closed, and its number reused, under it.
        std::lock_guard<std::mutex> lock(m.connMutex);
        std::lock_guard<std::mutex> w(c->writeMutex);
        if (c->fd >= 0)
            close(c->fd);
        c->fd = -1;
        m.conns.remove(c);
    };
    auto record = [&](TranscriptEntry::Direction d, const std::string& wire, const std::string& text,
                      const std::string& note) { sim_.Record(d, LinkKind::Tcp, linkId_, wire, text, note); };

    while (m.running) {
        std::vector<std::shared_ptr<Impl::Conn>> conns;
        {
            // The pass works on a snapshot, so that entry 3 + i of the poll array belongs to
            // conns[i]. A connection accepted further down is polled from the next pass on.
            std::lock_guard<std::mutex> lock(m.connMutex);
            conns.assign(m.conns.begin(), m.conns.end());
        }
        if (m.dropAll) {
            for (auto& c : conns)
                closeConn(c);
            conns.clear();
            m.dropAll = false;
        }
        std::vector<pollfd> p;
        p.push_back({m.stopPipe[0], POLLIN, 0});
        p.push_back({m.wakePipe[0], POLLIN, 0});
        p.push_back({m.listenFd, POLLIN, 0});
        for (auto& c : conns)
            p.push_back({c->fd, POLLIN, 0});
        const int r = poll(p.data(), p.size(), 200);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (p[0].revents)
            break;
        if (p[1].revents) {
            char b[64];
            // The pipe is non-blocking, so this ends when it is empty, and several wake-ups merge
            // into one. The drop itself happens at the top of the next pass.
            while (read(m.wakePipe[0], b, sizeof b) > 0) {
            }
        }
        if (p[2].revents & POLLIN) {
            const int fd = accept4(m.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0) {
                const int one = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                auto c = std::make_shared<Impl::Conn>();
                c->fd = fd;
                std::lock_guard<std::mutex> lock(m.connMutex);
                m.conns.push_back(c);
                ++m.accepted;
            }
        }
        for (std::size_t i = 0; i < conns.size(); ++i) {
            auto& c = conns[i];
            if (!(p[3 + i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            const ssize_t n = recv(c->fd, buf, sizeof buf, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (n <= 0) {
                if (!c->reader.wire.empty())
                    record(TranscriptEntry::Direction::In, c->reader.wire, "", "incomplete frame at close");
                closeConn(c);
                continue;
            }
            bool closed = false;
            // One recv may bring part of a frame or several frames, so bytes are fed singly and
            // the reader keeps its place between calls.
            for (ssize_t k = 0; k < n && !closed; ++k) {
                const bool whole = c->reader.Feed(buf[k]);
                if (c->reader.HeaderBad()) {
                    record(TranscriptEntry::Direction::In, c->reader.wire, "", "bad frame header: connection closed");
                    closeConn(c);
                    closed = true;
                    break;
                }
                if (!whole)
                    continue;
                const std::string wire = c->reader.wire;
                const std::string payload = wire.substr(4);
                c->reader.Reset();
                if (payload.empty()) {
                    record(TranscriptEntry::Direction::In, wire, "", "zero-length frame: ignored");
                    continue;
                }
                // One command per CR; the frame's end ends the last one.
                std::vector<std::string> commands;
                std::size_t from = 0;
                while (from < payload.size()) {
                    // "A\rB" gives A and B, "A\r" gives only A because from then equals the size,
                    // and "A\r\rB" gives an empty command in the middle.
                    const std::size_t cr = payload.find('\r', from);
                    if (cr == std::string::npos) {
                        commands.push_back(payload.substr(from));
                        break;
                    }
                    commands.push_back(payload.substr(from, cr - from));
                    from = cr + 1;
                }
                for (std::size_t ci = 0; ci < commands.size() && !closed; ++ci) {
                    // Only the first command carries the frame's bytes, so the transcript shows
                    // them once.
                    record(TranscriptEntry::Direction::In, ci == 0 ? wire : std::string(), commands[ci], "");
                    const Emission e = sim_.Handle(commands[ci], LinkKind::Tcp, linkId_);
                    std::string sent;
                    sim_.Log().BeginSend();
                    {
                        // Held across the pauses as well, so that an unprompted frame cannot land
                        // between two pieces of one reply.
                        std::lock_guard<std::mutex> w(c->writeMutex);
                        for (const Emission::Piece& piece : e.pieces) {
                            if (piece.pauseMs > 0 && detail::WaitStop(m.stopPipe[0], piece.pauseMs))
                                break;
                            if (!detail::WriteAll(c->fd, piece.bytes, m.stopPipe[0]))
                                break;
                            // Only pieces whose write succeeded are added. A stop or failed write
                            // leaves the loop by break, so EndSend below still runs.
                            sent += piece.bytes;
                        }
                    }
                    if (!sent.empty() || !e.text.empty())
                        record(TranscriptEntry::Direction::Out, sent, e.text, "");
                    sim_.Log().EndSend();
                    if (e.chatter) {
                        // A frame that announces the most bytes and never ends its line.
                        std::lock_guard<std::mutex> w(c->writeMutex);
                        if (detail::WriteAll(c->fd, std::string("\x01\x00\xff\xff", 4), m.stopPipe[0])) {
                            std::size_t total = 0;
                            // The header announced ff ff, 65535 bytes, so no more than that may
                            // follow. At the full limit this takes 1023 chunks of 64 and a last
                            // one of 63.
                            const std::size_t limit = std::min<std::size_t>(e.chatterLimit, 0xffff);
                            while (total < limit && !sim_.ChatterStopped()) {
                                const std::size_t k = std::min<std::size_t>(64, limit - total);
                                if (!detail::WriteAll(c->fd, std::string(k, 'x'), m.stopPipe[0]))
                                    break;
                                total += k;
                                if (detail::WaitStop(m.stopPipe[0], 2))
                                    break;
                            }
                        }
                    }
                    // On this link both flags just close the one connection. Setting closed also
                    // discards the frame's remaining commands and the unread rest of buf.
                    if (e.closeAfter || e.unplugAfter) {
                        closeConn(c);
                        closed = true;
                    }
                }
            }
        }
    }
    m.running = false;
}

}  // namespace mxsim
