// libMXSDK2Comm where the system fails it: this executable puts its own
// tcgetattr, tcsetattr, fcntl, close and ioctl in front of the C library's,
// failing or faking one call on demand and passing every other through.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Descriptors.h"
#include "MXSDK2Comm.h"
#include "PtyPair.h"

namespace {

// Lets a test make one system call of the library fail and then checks the returned code, the open
// descriptors and whether the port can be opened again. The flags arm the replacement calls below,
// which otherwise hand over to the C library. Changes of the modem lines are also recorded on
// their way through. The fixture opens a pty pair, notes how many descriptors refer to it
// beforehand, and disarms everything before it closes the port.
std::atomic<bool> failTcgetattr{false};
std::atomic<bool> failTcsetattr{false};
std::atomic<bool> failSetBlocking{false};
std::atomic<bool> fakeModemLines{false};
std::atomic<bool> failCloseOfPath{false};
// The string has no protection of its own: a thread that sees the flag set also sees the path
// stored before it.
std::string closePath;  // set before failCloseOfPath

std::mutex modemMutex;
std::vector<std::pair<unsigned long, int>> modemChanges;  // TIOCMBIS/TIOCMBIC/TIOCMSET and their bits

// RTLD_NEXT looks for the name after this executable in the search order. An ordinary lookup would
// find the replacement itself, which would then call itself without end.
template <typename F>
F Real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Visible, so that the library's calls bind to these.
#define INTERPOSE __attribute__((visibility("default")))

extern "C" {

INTERPOSE int tcgetattr(int fd, struct termios* t) noexcept
{
    static auto real = Real<int (*)(int, struct termios*)>("tcgetattr");
    // The exchange disarms the flag as it reads it, so exactly one call fails and the next open in
    // the same test works.
    if (failTcgetattr.exchange(false)) {
        errno = EIO;
        return -1;
    }
    return real(fd, t);
}

INTERPOSE int tcsetattr(int fd, int action, const struct termios* t) noexcept
{
    static auto real = Real<int (*)(int, int, const struct termios*)>("tcsetattr");
    if (failTcsetattr.exchange(false)) {
        errno = EINVAL;
        return -1;
    }
    return real(fd, action, t);
}

INTERPOSE int fcntl(int fd, int cmd, ...)
{
    static auto real = Real<int (*)(int, int, ...)>("fcntl");
    va_list ap;
    va_start(ap, cmd);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    // Only setting the file status flags can fail; other commands, such as reading them, pass
    // through even while the flag is armed.
    if (cmd == F_SETFL && failSetBlocking.exchange(false)) {
        errno = EINVAL;
        return -1;
    }
    return real(fd, cmd, arg);
}

// Linux releases the descriptor even when close reports an error.
INTERPOSE int close(int fd)
{
    static auto real = Real<int (*)(int)>("close");
    // The path must be looked up before the real close, because afterwards the descriptor no
    // longer leads to it. Closes of other files pass through and leave the flag armed.
    if (failCloseOfPath.load() && fdtest::Target(fd) == closePath) {
        failCloseOfPath = false;
        real(fd);
        errno = EIO;
        return -1;
    }
    return real(fd);
}

INTERPOSE int ioctl(int fd, unsigned long request, ...) noexcept
{
    static auto real = Real<int (*)(int, unsigned long, ...)>("ioctl");
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    // Answers in place of the device, with DTR, RTS and CTS set.
    if (request == TIOCMGET && fakeModemLines.load()) {
        *static_cast<int*>(arg) = TIOCM_DTR | TIOCM_RTS | TIOCM_CTS;
        return 0;
    }
    // Recorded before the call is passed on, so an attempt counts even if the pty refuses it.
    if (request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET) {
        std::lock_guard<std::mutex> hold(modemMutex);
        modemChanges.emplace_back(request, *static_cast<int*>(arg));
    }
    return real(fd, request, arg);
}

}  // extern "C"

namespace {

using commtest::PtyPair;
using fdtest::OpenDescriptorsOf;

class CommFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        // The pty pair may hold descriptors of its own, so the tests compare with this count and
        // not with zero.
        baseline = OpenDescriptorsOf(pty.path());
        std::lock_guard<std::mutex> hold(modemMutex);
        modemChanges.clear();
    }
    void TearDown() override
    {
        // Disarmed first, so that the close below cannot meet a fault left over from the test.
        failTcgetattr = failTcsetattr = failSetBlocking = fakeModemLines = failCloseOfPath = false;
        CommClose(pty.path());
    }
    unsigned int Open() { return CommOpen(pty.path(), 38400, 7, 2, 2, 1); }
    // Returns a copy made under the lock, so the caller can examine it while other calls still add
    // to the list.
    std::vector<std::pair<unsigned long, int>> ModemChanges()
    {
        std::lock_guard<std::mutex> hold(modemMutex);
        return modemChanges;
    }

    PtyPair pty;
    int baseline = 0;
};

TEST_F(CommFaults, UnreadableSettingsGive5AndCloseTheDevice)
{
    failTcgetattr = true;
    EXPECT_EQ(Open(), 5u);
    // Back to the count from before the open: the failed open has not left its descriptor behind.
    EXPECT_EQ(OpenDescriptorsOf(pty.path()), baseline);
    EXPECT_EQ(Open(), 0u) << "nothing was registered";
}

TEST_F(CommFaults, SettingsThatCannotBeAppliedGive6AndCloseTheDevice)
{
    failTcsetattr = true;
    EXPECT_EQ(Open(), 6u);
    EXPECT_EQ(OpenDescriptorsOf(pty.path()), baseline);
    EXPECT_EQ(Open(), 0u);
}

TEST_F(CommFaults, BlockingModeThatCannotBeSetGives1AndClosesTheDevice)
{
    failSetBlocking = true;
    EXPECT_EQ(Open(), 1u);
    EXPECT_EQ(OpenDescriptorsOf(pty.path()), baseline);
    EXPECT_EQ(Open(), 0u);
}

// A close that reports an error has still released the descriptor: the
// port must not stay registered with a number that may be reused.
TEST_F(CommFaults, FailedCloseGives2AndStillReleasesThePort)
{
    ASSERT_EQ(Open(), 0u);
    ASSERT_EQ(OpenDescriptorsOf(pty.path()), baseline + 1);
    closePath = pty.path();
    failCloseOfPath = true;
    EXPECT_EQ(CommClose(pty.path()), 2u);
    EXPECT_EQ(OpenDescriptorsOf(pty.path()), baseline);
    // 4 shows that the port is no longer known, although the close reported an error.
    EXPECT_EQ(CommWrite(pty.path(), "X\r", 2, 1), 4u);
    EXPECT_EQ(Open(), 0u);
}

TEST_F(CommFaults, OpenRaisesThenDropsDtr)
{
    ASSERT_EQ(Open(), 0u);
    const auto changes = ModemChanges();
    // Exactly two changes: DTR is first set, then cleared, and no other line is touched.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(static_cast<unsigned long>(TIOCMBIS), TIOCM_DTR));
    EXPECT_EQ(changes[1], std::make_pair(static_cast<unsigned long>(TIOCMBIC), TIOCM_DTR));
}

// With readable modem lines the query answers 9; neither it nor a write or
// read, with or without handshake, touches a line.
TEST_F(CommFaults, HandshakeLeavesTheModemLinesAlone)
{
    ASSERT_EQ(Open(), 0u);
    fakeModemLines = true;
    {
        // Drops the two DTR changes made by the open. The inner block releases the lock before the
        // next library call, whose ioctl would otherwise wait for it forever.
        std::lock_guard<std::mutex> hold(modemMutex);
        modemChanges.clear();
    }
    EXPECT_EQ(CommFlowCtrl(pty.path(), 1), 9u);
    EXPECT_EQ(CommFlowCtrl(pty.path(), 0), 9u);
    char buffer[32];
    // A full round of write, line read and byte read for each setting, so both paths run before
    // the record is checked.
    for (int handshake : {0, 1}) {
        ASSERT_EQ(CommWrite(pty.path(), "STR,18\r", 7, handshake), 0u);
        ASSERT_EQ(pty.Receive(20), "STR,18\r");
        ASSERT_TRUE(pty.Send("OK00\r"));
        EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, handshake), 0u);
        ASSERT_TRUE(pty.Send("AB"));
        EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 2, 1000, handshake), 0u);
    }
    EXPECT_TRUE(ModemChanges().empty());
}

}  // namespace
