// The UDP discovery responder and the loopback addresses tests listen on.
#include "link_io.h"
#include "mxsim/transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace mxsim {

namespace {

// As parsed below: 6 bytes of tag, 2 of reply port, 4 of host address and 4 of checksum.
constexpr std::size_t kRequestSize = 16;
// Name at 0, serial at 12, address at 16, checksum at 28; the bytes between the fields stay zero.
constexpr std::size_t kReplySize = 32;

// The cast to unsigned char matters where char is signed: a byte ff must add 255, not subtract 1.
std::uint32_t ByteSum(const std::string& s, std::size_t n)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n && i < s.size(); ++i)
        sum += static_cast<unsigned char>(s[i]);
    return sum;
}

// Overwrites four bytes in place and does not grow the string, so at + 4 must not exceed its size.
// 0x01020304 is stored as 04 03 02 01.
void PutU32Le(std::string* s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        (*s)[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

std::uint32_t GetU32Le(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

bool Ipv4(const std::string& text, in_addr* out) { return inet_pton(AF_INET, text.c_str(), out) == 1; }

std::string Ipv4Text(in_addr a)
{
    char b[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &a, b, sizeof b);
    return b;
}

// Returns a descriptor the caller must close, or -1 with *error filled in. The socket is
// non-blocking because Run reads it until nothing is left.
int UdpSocket(const std::string& address, std::uint16_t port, bool share, std::string* error)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (share)
        setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (!Ipv4(address, &a.sin_addr) || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        *error = "cannot bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string DiscoveryReply(const std::string& modelName, const std::string& serial, const std::string& address)
{
    // Starting from zeros pads a short model name; one longer than eight characters is cut, with
    // no terminator.
    std::string r(kReplySize, '\0');
    for (std::size_t i = 0; i < 8 && i < modelName.size(); ++i)
        r[i] = modelName[i];
    // The serial's eight digits are the hex digits of the number.
    std::uint32_t sn = 0;
    // At most eight digits are taken, which fills the 32 bits exactly. "12345678" becomes
    // 0x12345678 and goes out as 78 56 34 12; a character that is not a hex digit counts as 0.
    for (char c : serial.substr(0, 8)) {
        const int d = (c >= '0' && c <= '9')   ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : 0;
        sn = (sn << 4) | static_cast<std::uint32_t>(d);
    }
    PutU32Le(&r, 12, sn);
    in_addr a{};
    Ipv4(address, &a);
    PutU32Le(&r, 16, ntohl(a.s_addr));  // first octet most significant
    // Must come last, since the sum covers the 28 bytes before it.
    PutU32Le(&r, 28, ByteSum(r, 28));
    return r;
}

// The outputs are written only when the request is accepted. The port is little-endian: bytes 39
// 30 mean 0x3039, port 12345.
bool ParseDiscoveryRequest(const std::string& d, std::uint16_t* replyPort, std::string* hostAddress)
{
    // The exact size check comes first because the fixed offsets below rely on it.
    if (d.size() != kRequestSize || d.compare(0, 6, "MXSDK2") != 0)
        return false;
    if (GetU32Le(d, 12) != ByteSum(d, 12))
        return false;
    *replyPort = static_cast<std::uint16_t>(static_cast<unsigned char>(d[6]) | (static_cast<unsigned char>(d[7]) << 8));
    in_addr a;
    std::memcpy(&a.s_addr, d.data() + 8, 4);  // network order
    *hostAddress = Ipv4Text(a);
    return true;
}

UdpResponder::UdpResponder(Simulator& sim, const std::string& ownAddress, bool broadcast, std::uint16_t port)
    : sim_(sim), address_(ownAddress), port_(port), linkId_(sim.NextLinkId())
{
    std::string error;
    // Shared with the broadcast socket of this and other responders.
    ownSocket_ = UdpSocket(ownAddress, port, true, &error);
    if (ownSocket_ < 0)
        throw Error(error);
    if (broadcast) {
        broadcastSocket_ = UdpSocket("0.0.0.0", port, true, &error);
        if (broadcastSocket_ < 0) {
            close(ownSocket_);
            throw Error(error);
        }
        const int one = 1;
        // Makes the kernel attach the destination address to each datagram; without it Run could
        // not tell whose datagram it is and would skip everything on this socket.
        setsockopt(broadcastSocket_, IPPROTO_IP, IP_PKTINFO, &one, sizeof one);
    }
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
        close(ownSocket_);
        if (broadcastSocket_ >= 0)
            close(broadcastSocket_);
        throw Error("pipe failed");
    }
    // Started last, because Run uses the sockets and the pipe without a lock.
    thread_ = std::thread(&UdpResponder::Run, this);
}

UdpResponder::~UdpResponder()
{
    Stop();
    for (int i = 0; i < 2; ++i)
        if (stopPipe_[i] >= 0)
            close(stopPipe_[i]);
}

// The sockets are closed only after the join, as the thread polls them until then. A second call
// finds nothing to join and both sockets at -1.
void UdpResponder::Stop()
{
    if (thread_.joinable()) {
        const char c = 'q';
        (void)!write(stopPipe_[1], &c, 1);
        thread_.join();
    }
    if (ownSocket_ >= 0)
        close(ownSocket_);
    if (broadcastSocket_ >= 0)
        close(broadcastSocket_);
    ownSocket_ = broadcastSocket_ = -1;
}

void UdpResponder::SetAdvertisedAddress(const std::string& address)
{
    // Run copies the value under the same lock for each request, so a change holds from the next
    // reply on. An empty address brings back the responder's own.
    std::lock_guard<std::mutex> lock(mutex_);
    advertised_ = address;
}

void UdpResponder::Run()
{
    in_addr own{};
    Ipv4(address_, &own);
    while (true) {
        // Built anew each pass with revents at zero, so after a timeout or EINTR the checks below
        // find nothing to do. Without a broadcast socket only the first two entries are polled.
        pollfd p[3] = {{stopPipe_[0], POLLIN, 0}, {ownSocket_, POLLIN, 0}, {broadcastSocket_, POLLIN, 0}};
        const int r = poll(p, broadcastSocket_ >= 0 ? 3 : 2, 200);
        if (r < 0 && errno != EINTR)
            break;
        if (p[0].revents)
            break;
        for (int k = 1; k < 3; ++k) {
            if (k == 2 && broadcastSocket_ < 0)
                break;
            if (!(p[k].revents & POLLIN))
                continue;
            const int fd = p[k].fd;
            // Takes all waiting datagrams; the non-blocking recvmsg fails once the queue is empty
            // and ends the loop.
            for (;;) {
                // A datagram longer than this is cut to 2048 bytes, which still fails the 16-byte
                // size check.
                char buf[2048];
                sockaddr_in from{};
                char ctrl[256];
                iovec iov = {buf, sizeof buf};
                // Set up afresh for each call, because recvmsg overwrites the name and control
                // lengths with what it received.
                msghdr msg{};
                msg.msg_name = &from;
                msg.msg_namelen = sizeof from;
                msg.msg_iov = &iov;
                msg.msg_iovlen = 1;
                msg.msg_control = ctrl;
                msg.msg_controllen = sizeof ctrl;
                const ssize_t n = recvmsg(fd, &msg, 0);
                if (n < 0)
                    break;
                const std::string d(buf, static_cast<std::size_t>(n));
                // Which address was the datagram sent to? On the shared socket, only
                // broadcasts and our own address are ours to answer.
                bool mine = (fd == ownSocket_);
                if (!mine) {
                    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
                        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                            in_pktinfo info;
                            std::memcpy(&info, CMSG_DATA(c), sizeof info);
                            const std::uint32_t dst = ntohl(info.ipi_addr.s_addr);
                            mine = info.ipi_addr.s_addr == own.s_addr || dst == 0xffffffffu ||
                                   (info.ipi_addr.s_addr != info.ipi_spec_dst.s_addr);  // a subnet broadcast
                        }
                    }
                    // Leaves no transcript entry, unlike a malformed datagram that was meant for
                    // this responder.
                    if (!mine)
                        continue;
                }
                std::uint16_t replyPort = 0;
                std::string host;
                if (!ParseDiscoveryRequest(d, &replyPort, &host)) {
                    sim_.Record(TranscriptEntry::Direction::In, LinkKind::Udp, linkId_, d, "",
                                "not a discovery request: ignored");
                    continue;
                }
                sim_.Record(TranscriptEntry::Direction::In, LinkKind::Udp, linkId_, d, "discovery request");
                const Instrument st = sim_.Snapshot();
                std::string adv;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    adv = advertised_.empty() ? address_ : advertised_;
                }
                const std::string reply = DiscoveryReply(st.modelName, st.serial, adv);
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(replyPort);
                if (!Ipv4(host, &to.sin_addr) || to.sin_addr.s_addr == 0)
                    to.sin_addr = from.sin_addr;
                // Sent from ownSocket_ even when the request came in on the broadcast socket, so
                // the reply's source is the responder's own address.
                const ssize_t s =
                    sendto(ownSocket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
                sim_.Record(
                    TranscriptEntry::Direction::Out, LinkKind::Udp, linkId_, reply,
                    "discovery reply to " + Ipv4Text(to.sin_addr) + ":" + std::to_string(replyPort),
                    s == static_cast<ssize_t>(reply.size()) ? "" : std::string("send failed: ") + std::strerror(errno));
                if (s == static_cast<ssize_t>(reply.size()))
                    ++answered_;
            }
        }
    }
}

// ---------------------------------------------------------------- loopback

namespace {

bool PortFree(const std::string& address)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(kInstrumentPort);
    if (!Ipv4(address, &a.sin_addr))
        return false;
    // The port must bind for both TCP and UDP. Each socket is closed again at once, so this
    // reserves nothing; the caller's abstract name does that.
    for (int type : {SOCK_STREAM, SOCK_DGRAM}) {
        const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const int one = 1;
        // The same options the servers use, so that a lingering TIME_WAIT of an
        // earlier test does not count as taken.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

std::string UniqueLoopbackAddress()
{
    static std::mutex mutex;
    // Kept between calls, so a later call goes on to new candidates instead of starting again from
    // the seed.
    static unsigned counter = 0;
    std::lock_guard<std::mutex> lock(mutex);
    // Start where this pid points so that parallel processes rarely meet; an
    // abstract socket name per address settles it when they do (the kernel
    // frees it when the process ends, and no file is left behind).
    const std::uint32_t seed = static_cast<std::uint32_t>(getpid()) * 2654435761u;
    for (unsigned attempt = 0; attempt < 4096; ++attempt) {
        const std::uint32_t v = (seed + (counter++) * 40503u) % (250u * 254u * 254u);
        const unsigned a = 2 + v / (254u * 254u);  // 2..251: leaves 127.0.x.x and 127.1.x.x alone
        const unsigned b = (v / 254u) % 254u + 1;  // 1..254
        const unsigned c = v % 254u + 1;           // 1..254
        const std::string address = "127." + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
        const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            throw Error(std::string("socket: ") + std::strerror(errno));
        sockaddr_un un{};
        un.sun_family = AF_UNIX;
        const std::string name = "mxsim-loopback-" + address;
        std::memcpy(un.sun_path + 1, name.data(), name.size());  // sun_path[0] = 0: abstract
        // An abstract name is exactly as long as this length says, zeros included, so only the
        // bytes copied are counted.
        const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        // The name is claimed before the port is tested, so two processes using this function
        // cannot both settle on one address. If either step fails, closing fd gives the name back.
        if (bind(fd, reinterpret_cast<sockaddr*>(&un), len) != 0 || !PortFree(address)) {
            close(fd);
            continue;
        }
        // The name stays taken (the descriptor open) until the process ends.
        return address;
    }
    throw Error("no free loopback address found");
}

}  // namespace mxsim
