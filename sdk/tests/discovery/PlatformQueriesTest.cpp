// The discovery object's device-path queries for callers that know a USB
// device's serial number or location id, and the calling thread's
// priority of the Bluetooth area.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MXSDK2DiscoveryBluetooth.h"
#include "MXSDK2DiscoveryImpl.h"
#include "platform/UsbDeviceRegistry.h"

namespace {

// Checks how the discovery object turns a serial number or a location id into a device path, and
// how it sets a thread's priority. The path tests put a fake registry behind the object. The
// fixture and the object share that registry, so a test can make it fail after setup and the next
// query meets the failure. The priority test uses no fake: it reads the nice value back from the
// kernel after each call.
class FakeUsbRegistry : public mxplatform::UsbDeviceRegistry {
public:
    bool ListSerialDevices(std::vector<mxplatform::UsbSerialDevice>* out) override
    {
        *out = fail ? std::vector<mxplatform::UsbSerialDevice>() : devices;
        return !fail;
    }
    std::vector<mxplatform::UsbSerialDevice> devices;
    bool fail = false;
};

mxplatform::UsbSerialDevice UsbPort(std::int64_t location, const std::string& tty, const std::string& serial)
{
    mxplatform::UsbSerialDevice d;
    d.vendorId = kInstrumentUsbVendor;
    d.productId = kMx7UsbProduct;
    d.locationId = location;
    d.ttyPath = tty;
    d.serialNumber = serial;
    return d;
}

class DevicePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The numbers differ in digit order, so "5678" occurs only in the first, while the empty
        // text occurs in both and yields the first.
        registry->devices = {UsbPort(0x01100000, "/dev/ttyACM0", "12345678"),
                             UsbPort(0x01200000, "/dev/ttyACM1", "87654321")};
        discovery.SetUsbDeviceRegistry(registry);
    }
    std::shared_ptr<FakeUsbRegistry> registry = std::make_shared<FakeUsbRegistry>();
    MXSDK2DiscoveryImpl discovery;
};

TEST_F(DevicePaths, BySerialNumberTheFirstDeviceWhoseNumberHoldsTheText)
{
    const struct {
        const char* serial;
        bool found;
        const char* tty;
    } cases[] = {{"87654321", true, "/dev/ttyACM1"},
                 {"5678", true, "/dev/ttyACM0"},
                 {"", true, "/dev/ttyACM0"},
                 {"99999999", false, "unchanged"}};
    // The path is preset so that a miss, 99999999, can be seen to leave it alone.
    for (const auto& c : cases) {
        std::string path = "unchanged";
        EXPECT_EQ(discovery.GetBSDPathMonterey(c.serial, &path), c.found) << c.serial;
        EXPECT_EQ(path, c.tty) << c.serial;
    }
    // The empty text matched a device above, so only the null output can cause this refusal.
    EXPECT_FALSE(discovery.GetBSDPathMonterey("", nullptr));
    registry->fail = true;
    std::string path;
    EXPECT_FALSE(discovery.GetBSDPathMonterey("", &path));
}

TEST_F(DevicePaths, ByLocationIdTheDeviceAtThatPort)
{
    std::string path;
    // This query reports success as 0 and failure as 1, unlike the serial number query, which
    // returns a bool.
    EXPECT_EQ(discovery.GetUSBDevicePathForLocationID(0x01200000, &path), 0);
    EXPECT_EQ(path, "/dev/ttyACM1");
    path = "unchanged";
    EXPECT_EQ(discovery.GetUSBDevicePathForLocationID(0x01300000, &path), 1);
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(discovery.GetUSBDevicePathForLocationID(0x01100000, nullptr), 1);
    registry->fail = true;
    EXPECT_EQ(discovery.GetUSBDevicePathForLocationID(0x01100000, &path), 1);
}

// Linux keeps a nice value for each thread, so the kernel's thread id is passed where PRIO_PROCESS
// would take a process id.
int OwnNiceValue()
{
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// On a thread of its own: lowering a thread's priority cannot be undone
// without privilege, and it must not slow the other tests.
TEST(ThreadPriority, LowestIsNiceNineteenAndOutOfRangeIsRefused)
{
    std::thread([] {
        const int before = OwnNiceValue();
        // NaN fails every ordered comparison, so a check for "below 0 or above 1" alone would let
        // it through.
        for (double refused : {-0.1, 1.1, std::numeric_limits<double>::quiet_NaN()}) {
            EXPECT_FALSE(MXSDK2ObjCInterface::SetThreadPriority(refused)) << refused;
            EXPECT_EQ(OwnNiceValue(), before);
        }
        // A run under nice above 10 could not go back up to it.
        if (before <= 10) {
            EXPECT_TRUE(MXSDK2ObjCInterface::SetThreadPriority(0.25));
            EXPECT_EQ(OwnNiceValue(), 10);  // (0.5 - 0.25) x 39, rounded
        }
        // (0.5 - 0.0) x 39 is 19.5, and 19 is the highest nice value there is. Going from 10 to 19
        // only lowers the priority, so it needs no privilege.
        EXPECT_TRUE(MXSDK2ObjCInterface::SetThreadPriority(0.0));
        EXPECT_EQ(OwnNiceValue(), 19);
    }).join();
}

}  // namespace
