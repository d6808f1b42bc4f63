// A raw discovery responder for the Ethernet search tests: it answers a
// broadcast request with datagrams that a test makes up (malformed ones,
// replies that claim another host), from a loopback address of its own.
#pragma once

#include "mxsim/transport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace discovery_test {

class RawResponder {
public:
    struct Datagram {
        std::string bytes;
        int delayMs = 0;  // after the request
    };

    RawResponder(std::string ownAddress, std::vector<Datagram> datagrams)
        : address_(std::move(ownAddress)), datagrams_(std::move(datagrams))
    {
        const int one = 1;
        listen_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        setsockopt(listen_, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(mxsim::kInstrumentPort);
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        bound_ = bind(listen_, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
        send_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        inet_pton(AF_INET, address_.c_str(), &own.sin_addr);
        bound_ = bound_ && bind(send_, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0;
        thread_ = std::thread([this] { Run(); });
    }
    ~RawResponder()
    {
        stop_ = true;
        thread_.join();
        close(listen_);
        close(send_);
    }
    bool Bound() const { return bound_; }

private:
    void Run()
    {
        while (!stop_) {
            pollfd p = {listen_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            char buffer[64];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(listen_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            std::uint16_t replyPort = 0;
            std::string host;
            if (n <= 0 ||
                !mxsim::ParseDiscoveryRequest(std::string(buffer, static_cast<std::size_t>(n)), &replyPort, &host))
                continue;
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(replyPort);
            if (host == "0.0.0.0")
                to.sin_addr = from.sin_addr;
            else
                inet_pton(AF_INET, host.c_str(), &to.sin_addr);
            const auto start = std::chrono::steady_clock::now();
            for (const Datagram& d : datagrams_) {
                std::this_thread::sleep_until(start + std::chrono::milliseconds(d.delayMs));
                sendto(send_, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            }
        }
    }

    std::string address_;
    std::vector<Datagram> datagrams_;
    int listen_ = -1, send_ = -1;
    bool bound_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A simulated instrument on a loopback address of its own: TCP on port
// 49152 and, unless told otherwise, the discovery responder.
struct NetworkInstrument {
    NetworkInstrument(mxsim::Instrument state, bool answerUdp = true)
        : sim(std::move(state)), address(mxsim::UniqueLoopbackAddress()), tcp(sim, address)
    {
        if (answerUdp)
            udp = std::make_unique<mxsim::UdpResponder>(sim, address);
    }
    mxsim::Simulator sim;
    std::string address;
    mxsim::TcpServer tcp;
    std::unique_ptr<mxsim::UdpResponder> udp;
};

// The TCP server's count of accepted connections once it reaches `n` (or
// after two seconds): a search may connect and close again before the
// server's thread has accepted.
inline int AcceptedAtLeast(const mxsim::TcpServer& server, int n)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (server.ConnectionsAccepted() < n && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return server.ConnectionsAccepted();
}

// A well-formed reply with one byte changed after its checksum was made.
inline std::string WithBadChecksum(std::string reply)
{
    reply[28] = static_cast<char>(reply[28] ^ 0x01);
    return reply;
}

}  // namespace discovery_test
