// An instrument whose serial device the user may not open: the search and
// the connection give the codes they always give, and
// MXSDK2_GetLastPortOpenError tells why and which port.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "ExportedBench.h"
#include "MXSDK2.h"

namespace {

// The calling thread without the right to open files whatever their modes
// (a test run as root has it), for its lifetime.
class WithoutFilePermissionOverride {
public:
    WithoutFilePermissionOverride()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2];
        std::memcpy(dropped, m_saved, sizeof dropped);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        ok = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~WithoutFilePermissionOverride()
    {
        if (ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFilePermissionOverride(const WithoutFilePermissionOverride&) = delete;
    WithoutFilePermissionOverride& operator=(const WithoutFilePermissionOverride&) = delete;
    bool ok = false;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
};

struct OpenError {
    int result = -1;
    int error = -1;
    std::string path;
};

OpenError LastOpenError()
{
    OpenError e;
    char path[64] = "unchanged";
    unsigned long length = sizeof path;
    e.result = MXSDK2_GetLastPortOpenError(&e.error, path, &length);
    e.path = path;
    return e;
}

class PortAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        tty = bench.Add(exported::Link::UsbPort).serial->SlavePath();
        port = bench.instruments.back()->port;
    }
    exported::Bench bench;
    std::string tty;
    long long port = 0;
};

TEST_F(PortAccess, APortTheUserMayNotOpenIsToldWithItsCauseAndTheCodesStay)
{
    ASSERT_EQ(chmod(tty.c_str(), 0), 0);
    int search = -1, connect = -1;
    unsigned long count = 99;
    OpenError afterSearch, afterConnect;
    {
        WithoutFilePermissionOverride user;
        ASSERT_TRUE(user.ok);
        tagMXSDK2DeviceData* list = nullptr;
        search = MXSDK2Discovery_SearchAllUSBDevices(&list, &count);
        afterSearch = LastOpenError();
        MXSDK2Mx3 root;
        connect = root.SetConfiguration(1, "0", port, 38400, MXSDK2_INTERFACE_USB);
        afterConnect = LastOpenError();
    }
    ASSERT_EQ(chmod(tty.c_str(), 0620), 0);
    // The codes are those of any port that cannot be opened: the search
    // finds nothing, the connection gives 299.
    EXPECT_EQ(search, 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(connect, 299);
    for (const OpenError* e : {&afterSearch, &afterConnect}) {
        EXPECT_EQ(e->result, 0);
        EXPECT_EQ(e->error, EACCES) << std::strerror(e->error);
        EXPECT_EQ(e->path, tty);
    }

    // Each call starts afresh: with the permission the same port connects
    // and nothing is told.
    MXSDK2Mx3 root;
    ASSERT_EQ(root.SetConfiguration(1, "0", port, 38400, MXSDK2_INTERFACE_USB), 0);
    const OpenError fine = LastOpenError();
    EXPECT_EQ(fine.result, 0);
    EXPECT_EQ(fine.error, 0);
    EXPECT_EQ(fine.path, "");
    EXPECT_EQ(root.DisconnectAll(), 0);
}

TEST_F(PortAccess, TheCauseFollowsTheTextOutputRules)
{
    ASSERT_EQ(chmod(tty.c_str(), 0), 0);
    {
        WithoutFilePermissionOverride user;
        ASSERT_TRUE(user.ok);
        tagMXSDK2DeviceData* list = nullptr;
        unsigned long count = 0;
        ASSERT_EQ(MXSDK2Discovery_SearchAllUSBDevices(&list, &count), 0);
    }
    ASSERT_EQ(chmod(tty.c_str(), 0620), 0);
    int error = -1;
    char path[64] = "unchanged";
    unsigned long length = 3;
    EXPECT_EQ(MXSDK2_GetLastPortOpenError(&error, path, &length), 430);
    EXPECT_EQ(length, tty.size() + 1);
    EXPECT_EQ(error, -1);
    EXPECT_STREQ(path, "unchanged");
    EXPECT_EQ(MXSDK2_GetLastPortOpenError(nullptr, path, &length), 410);
    EXPECT_EQ(MXSDK2_GetLastPortOpenError(&error, nullptr, &length), 410);
    EXPECT_EQ(MXSDK2_GetLastPortOpenError(&error, path, nullptr), 410);
    // Per thread: another thread's last call opened nothing.
    std::thread([] {
        const OpenError other = LastOpenError();
        EXPECT_EQ(other.error, 0);
        EXPECT_EQ(other.path, "");
    }).join();
}

}  // namespace
