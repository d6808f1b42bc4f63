// libMXSDK2Socket where the system fails it: this executable puts its own
// socket and setsockopt in front of the C library's and fails them on demand.
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "Descriptors.h"
#include "LoopbackPeer.h"
#include "MXSDK2Socket.h"

namespace {

std::atomic<bool> failSocket{false};
std::atomic<int> failOption{-1};  // TCP option name whose setting fails once

}  // namespace

// Visible, so that the library's calls bind to these.
#define INTERPOSE __attribute__((visibility("default")))

extern "C" {

INTERPOSE int socket(int domain, int type, int protocol) noexcept
{
    static auto real = reinterpret_cast<int (*)(int, int, int)>(dlsym(RTLD_NEXT, "socket"));
    if (failSocket.exchange(false)) {
        errno = EMFILE;
        return -1;
    }
    return real(domain, type, protocol);
}

INTERPOSE int setsockopt(int fd, int level, int name, const void* value, socklen_t size) noexcept
{
    static auto real = reinterpret_cast<int (*)(int, int, int, const void*, socklen_t)>(dlsym(RTLD_NEXT, "setsockopt"));
    if (level == IPPROTO_TCP) {
        int expected = name;
        if (failOption.compare_exchange_strong(expected, -1)) {
            errno = ENOPROTOOPT;
            return -1;
        }
    }
    return real(fd, level, name, value, size);
}

}  // extern "C"

namespace {

TEST(SockFaults, NoSocketGives1)
{
    socktest::Listener listener;
    ASSERT_TRUE(listener.ok());
    MXSDK2Socket sock;
    failSocket = true;
    EXPECT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 1u);
    EXPECT_FALSE(listener.Accept(100).ok());
    EXPECT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 0u);
}

class SockKeepAliveFault : public ::testing::TestWithParam<int> {};

TEST_P(SockKeepAliveFault, OptionThatCannotBeSetGives9AndLeavesNoSocket)
{
    socktest::Listener listener;
    ASSERT_TRUE(listener.ok());
    const int before = fdtest::OpenSockets();
    MXSDK2Socket sock;
    failOption = GetParam();
    EXPECT_EQ(sock.SockOpen("127.0.0.1", listener.port()), 9u);
    EXPECT_EQ(fdtest::OpenSockets(), before);
    EXPECT_FALSE(listener.Accept(100).ok()) << "no connection was started";
}

INSTANTIATE_TEST_SUITE_P(Options, SockKeepAliveFault, ::testing::Values(TCP_KEEPIDLE, TCP_KEEPCNT, TCP_KEEPINTVL));

}  // namespace
