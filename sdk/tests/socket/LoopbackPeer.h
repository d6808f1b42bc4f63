// The instrument's side of a loopback TCP connection, for socket tests: a
// listener on 127.0.0.1 with an ephemeral port, and the accepted peer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace socktest {

class Peer {
public:
    explicit Peer(int fd = -1) : fd_(fd) {}
    ~Peer() { Close(); }
    Peer(Peer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Peer& operator=(Peer&& other) noexcept
    {
        if (this != &other) {
            Close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    bool Send(const std::string& bytes) const
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Everything that arrives until `quietMs` pass without a byte.
    std::string Receive(int quietMs = 100, int maxMs = 5000) const
    {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, quietMs) <= 0)
                break;
            char buf[8192];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

    // True when the other side has closed (end of stream within `ms`).
    bool SeesEnd(int ms = 2000) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            char c;
            const ssize_t n = ::recv(fd_, &c, 1, 0);
            if (n <= 0)
                return true;
        }
        return false;
    }

    // Closes with a reset instead of an orderly end.
    void Reset()
    {
        linger l{1, 0};
        setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        Close();
    }

    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class Listener {
public:
    // receiveBuffer > 0 sets the accepted sockets' receive buffer (small
    // values make a sender wait for room).
    explicit Listener(int backlog = 8, int receiveBuffer = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t size = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, backlog) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        port_ = ntohs(a.sin_port);
    }
    ~Listener()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool ok() const { return fd_ >= 0; }
    int port() const { return port_; }

    // The next connection, or an empty peer after `ms`.
    Peer Accept(int ms = 2000) const
    {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return Peer();
        return Peer(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The descriptor of this process whose local address is the peer's remote
// one: the library's end of the connection.
inline int ClientEndOf(const Peer& peer)
{
    sockaddr_in remote{};
    socklen_t size = sizeof remote;
    if (getpeername(peer.fd(), reinterpret_cast<sockaddr*>(&remote), &size) != 0)
        return -1;
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_in local{};
        size = sizeof local;
        if (fd == peer.fd() || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0)
            continue;
        if (local.sin_family == AF_INET && local.sin_port == remote.sin_port &&
            local.sin_addr.s_addr == remote.sin_addr.s_addr)
            return fd;
    }
    return -1;
}

inline std::string Frame(unsigned char first, const std::string& payload)
{
    std::string f;
    f += static_cast<char>(first);
    f += '\0';
    f += static_cast<char>(payload.size() & 0xFF);
    f += static_cast<char>((payload.size() >> 8) & 0xFF);
    return f + payload;
}
// A reply frame as the instrument sends it: 01 00 lenLo lenHi payload.
inline std::string Reply(const std::string& payload) { return Frame(0x01, payload); }

inline long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace socktest
