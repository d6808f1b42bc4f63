// Emulated USB instruments, seen through libudev as the SDK sees hardware.
// Runs under umockdev-wrapper (label usb).
#include "mxsim/usb.h"
#include "client.h"

#include <gtest/gtest.h>

#include <libudev.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using mxsim_test::SerialClient;
using mxsim_test::Visible;

// Tests emulated USB instruments from two sides: what libudev reports about them and what their
// serial line answers. Enumerate turns the device tree into Found records, which the tests compare
// with the description they gave and use to open a SerialClient. Each instrument in a test body is
// declared after the simulator it is built on, so it is destroyed first. The launcher tests do
// without the fixture: RunShell starts the mxsim program, and a shell child does the looking and
// talking.
struct Found {
    std::string vendor, product, serial, busnum, devpath, ttyNode;
};

// Every USB device with the instrument's vendor id, with its tty child.
std::vector<Found> Enumerate()
{
    std::vector<Found> out;
    udev* u = udev_new();
    udev_enumerate* e = udev_enumerate_new(u);
    udev_enumerate_add_match_subsystem(e, "usb");
    // USB interfaces belong to the usb subsystem too but carry no idVendor of their own, so this
    // match leaves one entry for each device.
    udev_enumerate_add_match_sysattr(e, "idVendor", "4d2e");
    udev_enumerate_scan_devices(e);
    for (udev_list_entry* l = udev_enumerate_get_list_entry(e); l; l = udev_list_entry_get_next(l)) {
        udev_device* d = udev_device_new_from_syspath(u, udev_list_entry_get_name(l));
        if (d == nullptr)
            continue;
        // The value belongs to d, so it is copied before d is released; a missing attribute
        // becomes an empty string because std::string must not be built from null.
        auto attr = [&](const char* name) {
            const char* v = udev_device_get_sysattr_value(d, name);
            return std::string(v ? v : "");
        };
        Found f{attr("idVendor"), attr("idProduct"), attr("serial"), attr("busnum"), attr("devpath"), ""};
        udev_enumerate* te = udev_enumerate_new(u);
        udev_enumerate_add_match_subsystem(te, "tty");
        // Only ttys below d in the device tree match, so with two instruments each record gets its
        // own node. Without a tty the node stays empty.
        udev_enumerate_add_match_parent(te, d);
        udev_enumerate_scan_devices(te);
        for (udev_list_entry* t = udev_enumerate_get_list_entry(te); t; t = udev_list_entry_get_next(t)) {
            udev_device* td = udev_device_new_from_syspath(u, udev_list_entry_get_name(t));
            if (td && udev_device_get_devnode(td))
                f.ttyNode = udev_device_get_devnode(td);
            if (td)
                udev_device_unref(td);
        }
        udev_enumerate_unref(te);
        udev_device_unref(d);
        out.push_back(f);
    }
    udev_enumerate_unref(e);
    udev_unref(u);
    return out;
}

class UsbInstrumentTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test goes on against the
    // machine's real devices.
    void SetUp() override { ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper"; }
    mxsim::Simulator sim{mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")})};
};

TEST_F(UsbInstrumentTest, EnumerableThroughLibudevAndItsTtyTalks)
{
    mxsim::UsbDescription d;
    d.product = 0x6e32;
    d.busnum = 3;
    d.devnum = 7;
    d.portPath = "2.4";
    d.ttyIndex = 2;
    mxsim::UsbInstrument usb(sim, d);
    const auto found = Enumerate();
    // Fatal, because found[0] is read below.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].vendor, "4d2e");
    EXPECT_EQ(found[0].product, "6e32");
    EXPECT_EQ(found[0].serial, "12345678");  // the simulator's serial number
    EXPECT_EQ(found[0].busnum, "3");
    EXPECT_EQ(found[0].devpath, "2.4");
    EXPECT_EQ(found[0].ttyNode, "/dev/ttyACM2");
    EXPECT_EQ(usb.DevNode(), "/dev/ttyACM2");

    SerialClient c(found[0].ttyNode);
    ASSERT_TRUE(c.Ok());
    // Visible writes a carriage return as a backslash and an r, hence the doubled backslash in the
    // expected text.
    EXPECT_EQ(Visible(c.Ask("COM,1")), "OK00\\r");
    EXPECT_EQ(Visible(c.Ask("IDP")), "OK00,100,12345678\\r");
    EXPECT_EQ(sim.Log().Commands(), (std::vector<std::string>{"COM,1", "IDP"}));
}

TEST_F(UsbInstrumentTest, TwoInstrumentsSideBySide)
{
    mxsim::Simulator other(mxsim::Instrument::ProbeType(810, "87654321"));
    mxsim::UsbDescription d2;
    d2.portPath = "2";
    d2.devnum = 3;
    d2.ttyIndex = 1;
    mxsim::UsbInstrument a(sim), b(other, d2);
    const auto found = Enumerate();
    ASSERT_EQ(found.size(), 2u);
    // Nothing depends on the order of enumeration: each reply is compared with the serial number
    // in the same record, so ttys linked to the wrong device would fail.
    for (const Found& f : found) {
        SerialClient c(f.ttyNode);
        ASSERT_TRUE(c.Ok()) << f.ttyNode;
        EXPECT_EQ(Visible(c.Ask("RPR")), "OK00," + f.serial + "\\r");
    }
}

// Waits for a "remove" or "add" uevent of the tty subsystem.
std::string NextTtyEvent(udev_monitor* m, int timeoutMs)
{
    pollfd p = {udev_monitor_get_fd(m), POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        // Waits in slices of 100 ms so that the deadline is looked at again; a time-out or an
        // interrupted poll just goes round once more.
        if (poll(&p, 1, 100) <= 0)
            continue;
        udev_device* d = udev_monitor_receive_device(m);
        if (d == nullptr)
            continue;
        // Action and node belong to d and are copied before the unref. Only one event is taken per
        // call; later ones stay queued for the next.
        const std::string action = udev_device_get_action(d) ? udev_device_get_action(d) : "";
        const char* node = udev_device_get_devnode(d);
        const std::string text = action + " " + (node ? node : "");
        udev_device_unref(d);
        return text;
    }
    return "";
}

TEST_F(UsbInstrumentTest, UnplugAndReplugSendUevents)
{
    mxsim::UsbInstrument usb(sim);
    udev* u = udev_new();
    udev_monitor* m = udev_monitor_new_from_netlink(u, "udev");
    ASSERT_NE(m, nullptr);
    // Set before receiving starts, so that events of other subsystems from the same unplug do not
    // queue ahead of the tty's.
    udev_monitor_filter_add_match_subsystem_devtype(m, "tty", nullptr);
    ASSERT_EQ(udev_monitor_enable_receiving(m), 0);

    SerialClient c(usb.DevNode());
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(Visible(c.Ask("IDP")), "OK00,100,12345678\\r");
    usb.Unplug();
    EXPECT_FALSE(usb.Plugged());
    EXPECT_EQ(NextTtyEvent(m, 2000), "remove /dev/ttyACM0");
    EXPECT_TRUE(Enumerate().empty());
    EXPECT_TRUE(c.WaitHangup(2000));  // the open line is gone as with real hardware

    usb.Plug();
    EXPECT_EQ(NextTtyEvent(m, 2000), "add /dev/ttyACM0");
    ASSERT_EQ(Enumerate().size(), 1u);
    // The first client's descriptor stays hung up after the replug, so the node has to be opened
    // afresh.
    SerialClient again(usb.DevNode());
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(Visible(again.Ask("IDP")), "OK00,100,12345678\\r");
    udev_monitor_unref(m);
    udev_unref(u);
}

TEST_F(UsbInstrumentTest, UnplugFaultMidReply)
{
    mxsim::UsbInstrument usb(sim);
    SerialClient c(usb.DevNode());
    ASSERT_TRUE(c.Ok());
    // Five bytes of the reply "OK00,100,12345678\r" get through, which is just "OK00,".
    sim.InjectFor("IDP", mxsim::Fault::Unplug(5));
    ASSERT_TRUE(c.Write("IDP\r"));
    EXPECT_EQ(Visible(c.ReadFor(300)), "OK00,");
    // The unplug may finish after its last bytes were read, so it gets up to 100 x 20 ms = 2 s.
    for (int i = 0; i < 100 && usb.Plugged(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(usb.Plugged());
    EXPECT_TRUE(Enumerate().empty());
}

// The launcher: mxsim --usb ... -- command, with the command seeing the device.
std::string RunShell(const std::string& cmd, int* status)
{
    // When popen fails, status is left alone, so the caller's -1 remains and its check fails.
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    *status = pclose(p);
    return out;
}

TEST(UsbLauncher, ChildSeesAndTalksToTheDevice)
{
    // Descriptor 3 keeps the line open from stty to dd, so the settings hold. The 14 bytes are
    // "OK00," (5), the serial number (8) and the carriage return, which tr shows as a bar.
    const std::string child =
        "exec 3<>/dev/ttyACM0; stty -F /dev/ttyACM0 raw -echo cstopb 38400; "
        "printf 'RPR\\r' >&3; dd bs=1 count=14 <&3 2>/dev/null | tr '\\r' '|'";
    int status = -1;
    const std::string out =
        RunShell(std::string(MXSIM_EXE) + " --serial 55555555 --usb product=6e31 -- sh -c \"" + child + "\"", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("OK00,55555555|"), std::string::npos) << out;
}

TEST(UsbLauncher, SignalsUnplugAndReplug)
{
    // Goes in single quotes so that the inner shell expands $PPID, which is then the launcher; the
    // outer shell would put in its own parent. Exit codes 3, 4 and 5 tell which of the three looks
    // at the node failed.
    const std::string child =
        "test -e /dev/ttyACM0 || exit 3; kill -USR1 $PPID; sleep 0.5; test -e /dev/ttyACM0 && exit 4; "
        "kill -USR2 $PPID; sleep 0.5; test -e /dev/ttyACM0 || exit 5; exit 0";
    int status = -1;
    const std::string out = RunShell(std::string(MXSIM_EXE) + " --usb serial=1 -- sh -c '" + child + "'", &status);
    EXPECT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
}

}  // namespace
