// The Ethernet search as the tests run it: in a network namespace of the
// process's own that holds only the loopback interface, where its broadcast
// arrives on loopback and has no other way out.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "DiscoveryTestSupport.h"
#include "LoopbackOnlyNetwork.h"
#include "UdpTestSupport.h"

namespace {

using discovery_test::MarkedRecord;
using discovery_test::NetworkInstrument;

std::string Text(in_addr a)
{
    char b[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &a, b, sizeof b);
    return b;
}

// A socket on the discovery port that notes, for each datagram, where it
// came from, where it was sent to and the interface it arrived on.
class Capture {
public:
    struct Datagram {
        std::string bytes, source, destination;
        unsigned interfaceIndex = 0;
    };

    Capture()
    {
        const int one = 1;
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
        setsockopt(m_fd, IPPROTO_IP, IP_PKTINFO, &one, sizeof one);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(mxsim::kInstrumentPort);
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        m_bound = bind(m_fd, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
    }
    ~Capture() { close(m_fd); }
    bool Bound() const { return m_bound; }

    // What has arrived, waiting up to `quietMs` for each next datagram.
    std::vector<Datagram> Collect(int quietMs) const
    {
        std::vector<Datagram> out;
        pollfd p = {m_fd, POLLIN, 0};
        while (poll(&p, 1, quietMs) > 0) {
            char buffer[256];
            char control[256];
            sockaddr_in from{};
            iovec data = {buffer, sizeof buffer};
            msghdr message{};
            message.msg_name = &from;
            message.msg_namelen = sizeof from;
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t n = recvmsg(m_fd, &message, 0);
            if (n < 0)
                break;
            Datagram d;
            d.bytes.assign(buffer, static_cast<std::size_t>(n));
            d.source = Text(from.sin_addr);
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO)
                    continue;
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                d.destination = Text(info.ipi_addr);
                d.interfaceIndex = static_cast<unsigned>(info.ipi_ifindex);
            }
            out.push_back(d);
        }
        return out;
    }

private:
    int m_fd = -1;
    bool m_bound = false;
};

// The network namespace of every thread of this process, by thread id.
std::vector<std::pair<std::string, unsigned long long>> ThreadNamespaces()
{
    std::vector<std::pair<std::string, unsigned long long>> out;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return out;
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.')
            continue;
        out.emplace_back(e->d_name,
                         mxtest::NetworkNamespaceOf(std::string("/proc/self/task/") + e->d_name + "/ns/net"));
    }
    closedir(tasks);
    return out;
}

TEST(LoopbackOnlyNetwork, SearchRequestArrivesOnLoopbackAndHasNoOtherWayOut)
{
    // A namespace other than the one this program was started in, holding lo
    // alone.
    const unsigned long long own = mxtest::NetworkNamespaceOf("/proc/self/ns/net");
    ASSERT_NE(own, 0u);
    EXPECT_NE(own, mxtest::NetworkNamespaceOf("/proc/" + std::to_string(getppid()) + "/ns/net"));
    ASSERT_EQ(mxtest::InterfaceNames(), std::vector<std::string>{"lo"});

    Capture capture;
    ASSERT_TRUE(capture.Bound()) << std::strerror(errno);
    NetworkInstrument body(mxsim::Instrument::Body("12345678"));
    MXSDK2DiscoveryImpl discovery;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    ASSERT_EQ(discovery.SearchIPDevice(list, device, DISCOVERY_REQUESTED, body.address, true, false, nullptr), 0);
    EXPECT_EQ(std::string(device.portName), body.address);

    // The one request, broadcast to the limited broadcast address, arrived on
    // lo from this machine and asks for the replies on this machine.
    const std::vector<Capture::Datagram> got = capture.Collect(300);
    ASSERT_EQ(got.size(), 1u);
    const Capture::Datagram& request = got[0];
    EXPECT_EQ(request.destination, "255.255.255.255");
    EXPECT_EQ(request.interfaceIndex, if_nametoindex("lo"));
    EXPECT_EQ(request.source, "127.0.0.1");
    std::uint16_t replyPort = 0;
    std::string replyHost;
    ASSERT_TRUE(mxsim::ParseDiscoveryRequest(request.bytes, &replyPort, &replyHost));
    EXPECT_EQ(replyHost, "127.0.0.1");
    EXPECT_GE(replyPort, 50000);
    EXPECT_LT(replyPort, 50100);

    // Every thread, the simulated instrument's included, is in the namespace:
    // none started before it was made.
    for (const auto& thread : ThreadNamespaces())
        EXPECT_EQ(thread.second, own) << "thread " << thread.first;

    // An address off the machine has no route (a UDP connect sends nothing).
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in away{};
    away.sin_family = AF_INET;
    away.sin_port = htons(9);
    inet_pton(AF_INET, "192.0.2.1", &away.sin_addr);  // documentation range
    const int connected = connect(probe, reinterpret_cast<sockaddr*>(&away), sizeof away);
    const int error = errno;
    close(probe);
    EXPECT_NE(connected, 0);
    EXPECT_EQ(error, ENETUNREACH) << std::strerror(error);
}

}  // namespace
