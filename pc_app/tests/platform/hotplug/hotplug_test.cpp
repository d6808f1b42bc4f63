// USB hot-plug of the instruments, with devices emulated by umockdev (run
// under umockdev-wrapper).
#include "platform/UsbHotplugWatch.h"
#include "platform/WxObjcIF.h"

#include <gtest/gtest.h>

#include <umockdev.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::UsbDeviceInfo;
using Platform::UsbHotplugWatch;

// What udev shows of one USB device.
struct Device {
    const char* name;  // sysfs name
    const char* vendor;
    const char* product;
    const char* serial;
    const char* busnum;
    // Port path below the bus: "1.3" is port 3 of a hub on port 1. Together with busnum it gives
    // the location id.
    const char* devpath;
};

// Only a process started by umockdev-wrapper sees the emulated devices.
bool UnderUmockdevWrapper()
{
    // The wrapper works by preloading its library, so the library's name in LD_PRELOAD is the sign
    // of it; an unset variable means a plain run.
    const char* preload = std::getenv("LD_PRELOAD");
    return preload != nullptr && std::strstr(preload, "umockdev-preload") != nullptr;
}

// Owns the umockdev testbed and with it the emulated devices. The path that Plug returns is the
// handle for what follows: PlugTty takes it as the parent, Announce and Unplug name the device by
// it.
class Testbed {
public:
    Testbed() : testbed_(umockdev_testbed_new()) {}
    ~Testbed() { g_object_unref(testbed_); }

    // Plugs a USB device in (umockdev announces it with an "add" uevent).
    std::string Plug(const Device& d)
    {
        // The variable arguments are two lists, each closed by a nullptr: first the sysfs
        // attributes, then the uevent properties. The nullptr after the name means that there is
        // no parent. For kMx7 the PRODUCT property becomes "4d2e/6e31/100".
        gchar* path = umockdev_testbed_add_device(
            testbed_, "usb", d.name, nullptr, "idVendor", d.vendor, "idProduct", d.product, "serial", d.serial,
            "manufacturer", "ZAVRIK", "product", "MX instrument", "busnum", d.busnum, "devpath", d.devpath, nullptr,
            "DEVTYPE", "usb_device", "PRODUCT", (std::string(d.vendor) + "/" + d.product + "/100").c_str(), nullptr);
        // The returned path belongs to the caller, so it is copied before g_free.
        std::string result = path;
        g_free(path);
        return result;
    }
    // A device of another subsystem below a USB device (its serial port).
    std::string PlugTty(const std::string& parent, const char* name)
    {
        gchar* path = umockdev_testbed_add_device(testbed_, "tty", name, parent.c_str(), "dev", "166:0", nullptr,
                                                  "DEVNAME", (std::string("/dev/") + name).c_str(), nullptr);
        std::string result = path;
        g_free(path);
        return result;
    }
    void Announce(const std::string& path, const char* action)
    {
        umockdev_testbed_uevent(testbed_, path.c_str(), action);
    }
    void Unplug(const std::string& path)
    {
        // The uevent goes out while the device still exists; once it is removed, the path names
        // nothing that could be announced.
        Announce(path, "remove");
        umockdev_testbed_remove_device(testbed_, path.c_str());
    }

private:
    UMockdevTestbed* testbed_;
};

const Device kMx7{"1-1", "4d2e", "6e31", "MX7SERIAL", "1", "1"};
const Device kMx9{"1-2", "4d2e", "6e32", "MX9SERIAL", "1", "2"};
const Device kMx7Present{"2-1.3", "4d2e", "6e31", "PRESENT7", "2", "1.3"};
// The two near misses: this one has the watched vendor with another product, the next a watched
// product under another vendor.
const Device kOtherProduct{"1-3", "4d2e", "6e33", "OTHERPROD", "1", "3"};
const Device kOtherVendor{"1-4", "1234", "6e31", "OTHERVEND", "1", "4"};

class Recorder : public UsbHotplugWatch::Listener {
public:
    void OnUsbDeviceArrived(const UsbDeviceInfo& device) override { arrived.push_back(device); }
    // Removals keep the serial only, arrivals the whole record; both lists are in the order of the
    // calls, which the tests compare.
    void OnUsbDeviceRemoved(const UsbDeviceInfo& device) override { removed.push_back(device.serial); }
    std::vector<std::string> ArrivedSerials() const
    {
        std::vector<std::string> serials;
        for (const auto& device : arrived)
            serials.push_back(device.serial);
        return serials;
    }
    std::vector<UsbDeviceInfo> arrived;
    std::vector<std::string> removed;
};

// Polls until `done` holds or a few seconds have gone by; the uevents of
// umockdev reach the monitor socket at once, but not synchronously.
template <class Done>
bool PollUntil(UsbHotplugWatch& watch, Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        watch.Poll();
        // The pause keeps the loop from spinning while nothing is pending; the second look at done
        // skips it once the event has come.
        if (!done())
            g_usleep(10000);
    }
    return true;
}

// Polls for a short while so that late events would show.
void Settle(UsbHotplugWatch& watch)
{
    for (int i = 0; i < 20; ++i) {
        watch.Poll();
        g_usleep(10000);
    }
}

class HotplugTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UnderUmockdevWrapper()) << "run under umockdev-wrapper"; }
    // The order of the members matters: the watch is destroyed first, while its listener and the
    // emulated devices still exist.
    Testbed bed_;
    Recorder recorder_;
    UsbHotplugWatch watch_{0x4D2E, {0x6E31, 0x6E32}, nullptr};
};

TEST_F(HotplugTest, PresentAtStartIsWatchedButNotReported)
{
    const std::string present = bed_.Plug(kMx7Present);
    ASSERT_TRUE(watch_.Start(&recorder_));
    Settle(watch_);
    EXPECT_TRUE(recorder_.arrived.empty());
    ASSERT_EQ(watch_.Watched().size(), 1u);
    EXPECT_EQ(watch_.Watched()[0].serial, "PRESENT7");
    // Bus 2 fills the top byte, and the ports 1 and 3 take one nibble each after it.
    EXPECT_EQ(watch_.Watched()[0].locationId, 0x02130000u);

    bed_.Unplug(present);
    ASSERT_TRUE(PollUntil(watch_, [&] { return !recorder_.removed.empty(); }));
    Settle(watch_);
    EXPECT_EQ(recorder_.removed, std::vector<std::string>{"PRESENT7"});
    EXPECT_TRUE(watch_.Watched().empty());
}

TEST_F(HotplugTest, ArrivalAndRemovalOfMx7AndMx9AreReportedOnceEach)
{
    ASSERT_TRUE(watch_.Start(&recorder_));
    const std::string mx7 = bed_.Plug(kMx7);
    // The port is of the tty subsystem; its event must not count as another arrival of the
    // instrument.
    bed_.PlugTty(mx7, "ttyACM0");
    bed_.Announce(mx7, "add");  // a repeated announcement changes nothing
    const std::string mx9 = bed_.Plug(kMx9);
    // Waits for two or more, so that a surplus arrival shows in the comparison after Settle.
    ASSERT_TRUE(PollUntil(watch_, [&] { return recorder_.arrived.size() >= 2; }));
    Settle(watch_);
    EXPECT_EQ(recorder_.ArrivedSerials(), (std::vector<std::string>{"MX7SERIAL", "MX9SERIAL"}));
    EXPECT_EQ(recorder_.arrived[0].productId, 0x6E31);
    EXPECT_EQ(recorder_.arrived[1].productId, 0x6E32);
    EXPECT_EQ(recorder_.arrived[1].vendorName, "ZAVRIK");
    EXPECT_TRUE(recorder_.removed.empty());

    // Unplugged in the reverse order of arrival, so the expected list tells the order of removal
    // from that of arrival.
    bed_.Unplug(mx9);
    bed_.Unplug(mx7);
    ASSERT_TRUE(PollUntil(watch_, [&] { return recorder_.removed.size() >= 2; }));
    Settle(watch_);
    EXPECT_EQ(recorder_.removed, (std::vector<std::string>{"MX9SERIAL", "MX7SERIAL"}));
    EXPECT_EQ(recorder_.arrived.size(), 2u);
}

TEST_F(HotplugTest, OtherProductsAndVendorsAreIgnored)
{
    const std::string before = bed_.Plug(kOtherProduct);
    ASSERT_TRUE(watch_.Start(&recorder_));
    const std::string vendor = bed_.Plug(kOtherVendor);
    const std::string product = bed_.Plug(Device{"1-5", "4d2e", "6e30", "NEAR", "1", "5"});
    const std::string mx9 = bed_.Plug(kMx9);  // a marker that the events got through
    ASSERT_TRUE(PollUntil(watch_, [&] { return !recorder_.arrived.empty(); }));
    bed_.Unplug(before);
    bed_.Unplug(vendor);
    bed_.Unplug(product);
    // Last again, so that its removal shows that the three before it have gone through too.
    bed_.Unplug(mx9);
    ASSERT_TRUE(PollUntil(watch_, [&] { return !recorder_.removed.empty(); }));
    Settle(watch_);
    EXPECT_EQ(recorder_.ArrivedSerials(), std::vector<std::string>{"MX9SERIAL"});
    EXPECT_EQ(recorder_.removed, std::vector<std::string>{"MX9SERIAL"});
}

TEST_F(HotplugTest, PollReturnsAtOnceWhenNothingIsPending)
{
    ASSERT_TRUE(watch_.Start(&recorder_));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
        watch_.Poll();
    // 100 polls in 500 ms allow 5 ms each; a poll that waited only 10 ms would need a whole second
    // in all.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(LocationIdTest, BusAndPortsInNibblesBelowTwoToThe31)
{
    EXPECT_EQ(UsbHotplugWatch::LocationId(1, "1"), 0x01100000u);
    EXPECT_EQ(UsbHotplugWatch::LocationId(1, "1.4.2"), 0x01142000u);
    EXPECT_EQ(UsbHotplugWatch::LocationId(3, ""), 0x03000000u);
    // The largest bus and six ports of 15 would fill all 32 bits, but the id must still leave the
    // top bit clear.
    EXPECT_LT(UsbHotplugWatch::LocationId(255, "15.15.15.15.15.15"), 0x80000000u);
}

// A stand-in for the main window: the bridge calls these two by name.
class FakeFrame : public wxEvtHandler {
public:
    void OnDeviceArrived(wxString serial) { arrived.push_back(serial); }
    void OnDeviceRemoved(wxString serial) { removed.push_back(serial); }
    std::vector<wxString> arrived, removed;
};

// The bridge watch, driven by an event loop as on the GUI thread. The watch
// is started once per process, so this is the one test that uses it.
TEST(UsbBridgeTest, FrameHearsOfArrivalAndRemovalThroughTheEventLoop)
{
    ASSERT_TRUE(UnderUmockdevWrapper()) << "run under umockdev-wrapper";
    std::vector<std::string> log;
    WxObjcImpl::SetLogObserver([&](const std::string& line) { log.push_back(line); });
    // Resets the observer on every way out of the test, a failed ASSERT included. Declared after
    // log, it runs before log is destroyed, so no line is written into a dead vector.
    struct ObserverReset {
        ~ObserverReset() { WxObjcImpl::SetLogObserver(nullptr); }
    } observerReset;
    Testbed bed;
    const std::string present = bed.Plug(kMx7Present);

    WxObjcIF::SetupUSBNotifications(static_cast<FakeFrame*>(nullptr));
    ASSERT_EQ(log, std::vector<std::string>{"Abort SetupUSBNotifications. Handler cannot be NULL."});
    // The refused call must not have started a watch, since the next call has to start the only
    // one of this process.
    EXPECT_EQ(WxObjcImpl::Watch(), nullptr);

    auto frame = std::make_unique<FakeFrame>();
    WxObjcIF::SetupUSBNotifications(frame.get());
    ASSERT_NE(WxObjcImpl::Watch(), nullptr);
    // log[0] is the abort line from above; the size is asserted before log[1] and log[2] are read.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], "Watching for devices matching vendorID=4d2e and productID=6e31");
    EXPECT_EQ(log[2], "Watching for devices matching vendorID=4d2e and productID=6e32");

    std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    wxEventLoopActivator active(loop.get());
    // Dispatches in slices of at most 50 ms until done holds or the budget is spent, then for five
    // short slices more. done is asked again at the end, so the result is the state after the late
    // events.
    auto runUntil = [&](auto done, std::chrono::milliseconds budget = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + budget;
        while (!done() && std::chrono::steady_clock::now() < end)
            loop->DispatchTimeout(50);
        for (int i = 0; i < 5; ++i)
            loop->DispatchTimeout(20);  // late events would show
        return done();
    };

    const std::string mx9 = bed.Plug(kMx9);
    ASSERT_TRUE(runUntil([&] { return !frame->arrived.empty(); }));
    EXPECT_EQ(frame->arrived, std::vector<wxString>{"MX9SERIAL"});
    // This device was there at the start and had no arrival, but its removal is still reported.
    bed.Unplug(present);
    bed.Unplug(mx9);
    ASSERT_TRUE(runUntil([&] { return frame->removed.size() >= 2; }));
    EXPECT_EQ(frame->removed, (std::vector<wxString>{"PRESENT7", "MX9SERIAL"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "DeviceArrived:"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "serialNo: MX9SERIAL"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "DeviceRemoved:"), log.end());

    // Once the frame is gone, events reach nobody.
    frame.reset();
    const std::string mx7 = bed.Plug(kMx7);
    // A condition that never holds makes the loop run through the whole 300 ms.
    runUntil([] { return false; }, std::chrono::milliseconds(300));
    // The log line shows that the watch did handle the arrival, so the event was not simply lost.
    EXPECT_NE(std::find(log.begin(), log.end(), "serialNo: MX7SERIAL"), log.end());
}

}  // namespace
