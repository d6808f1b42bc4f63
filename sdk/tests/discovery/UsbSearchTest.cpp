// The USB search (and the RS-232C search of a USB serial adapter) against
// emulated USB devices served by the simulated instrument. Runs under
// umockdev-wrapper (label usb).
#include "DiscoveryTestSupport.h"
#include "UserDataFolder.h"
#include "mxsim/usb.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

using discovery_test::Commands;
using discovery_test::Connected;
using discovery_test::MarkedRecord;

using Wire = std::vector<std::string>;

// An instrument on the emulated bus.
struct Usb {
    // The USB device reports the serial number that the simulated instrument itself gives, so both
    // sources agree. The bus is fixed at 1, so the port path alone sets the location id, and the
    // tty index sets the node name: index 1 becomes /dev/ttyACM1.
    Usb(mxsim::Instrument instrument, std::uint16_t vendor, std::uint16_t product, const std::string& port, int tty)
        : sim(std::move(instrument))
    {
        mxsim::UsbDescription d;
        d.vendor = vendor;
        d.product = product;
        d.serial = sim.Snapshot().serial;
        d.busnum = 1;
        d.portPath = port;
        d.ttyIndex = tty;
        device = std::make_unique<mxsim::UsbInstrument>(sim, d);
    }
    std::string Node() const { return device->DevNode(); }
    mxsim::Simulator sim;
    // Built on sim, so it must stay declared after it and is destroyed before it.
    std::unique_ptr<mxsim::UsbInstrument> device;
};

// Gives each test an empty data directory of its own, so that only the state file a test writes
// can steer the search. The discovery object is created after XDG_DATA_HOME points there.
class UsbSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves home_ empty and the two pointers null; the test body does not run.
        if (!mxsim::UsbTestbed::InMockEnvironment())
            GTEST_SKIP() << "needs umockdev-wrapper";
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/discovery-usb-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        // mkdir creates one level at a time, so the outer directory comes first.
        mkdir((home_ + "/ZAVRIK").c_str(), 0700);
        mkdir((home_ + "/ZAVRIK/Vistrel").c_str(), 0700);
        discovery = std::make_unique<MXSDK2DiscoveryImpl>();
        manager = discovery->GetConnectionManager();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when there is no directory to
        // remove.
        if (home_.empty())
            return;
        // rmdir removes only empty directories, so the file goes first and the directories follow
        // from the innermost outwards.
        StateFile(nullptr);
        rmdir((home_ + "/ZAVRIK/Vistrel").c_str());
        rmdir((home_ + "/ZAVRIK").c_str());
        rmdir(home_.c_str());
    }
    // Writes the process's state file; null removes it.
    void StateFile(const char* firstLine)
    {
        // The name is derived from this process's id, so the file speaks for the test process
        // itself, which is also the one searching.
        const std::string path = mxplatform::PidFilePath(static_cast<long>(getpid()));
        if (firstLine == nullptr)
            unlink(path.c_str());
        else
            std::ofstream(path, std::ios::trunc) << firstLine << "\n";
    }
    // Opens a connection as an instrument object would, before the search.
    int OpenBefore(const Usb& usb, std::int64_t location)
    {
        int id = -1;
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(usb.Node(), location), &id));
        return id;
    }
    // Does nothing when no connection is found, so a test can call it whether or not the search
    // kept the port open.
    void CloseIfOpen(const Usb& usb)
    {
        int id = -1;
        if (manager->FindConnection(SCommPortSpec(usb.Node(), 0), &id))
            manager->CloseAndRemoveConnection(id, false);
    }

    // An MX-7 body with three probes. Their numbers, 1, 3 and 10, have gaps, so a mix-up of probe
    // number and list position would show. The display probe is the last one, not the first, and
    // the version has a "Ver." prefix that the records must not carry.
    static mxsim::Instrument Mx7Body()
    {
        mxsim::Instrument body = mxsim::Instrument::Body(
            "10000001", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 831, "33333333"),
                         mxsim::Probe::Make(10, 850, "10101010")});
        body.displayProbe = 10;
        body.version = "Ver.1.40.0000";
        return body;
    }
    // An MX-9 body that does have a probe, so that its being listed without one is a result of the
    // search and not of the setup.
    static mxsim::Instrument Mx9Body()
    {
        mxsim::Instrument body = mxsim::Instrument::Body("90000009", {mxsim::Probe::Make(1, 850, "91111111")});
        body.family = mxsim::Family::MX9;
        return body;
    }

    std::string home_;
    std::unique_ptr<MXSDK2DiscoveryImpl> discovery;
    std::shared_ptr<MXSDK2ConnectionManager> manager;
};

// The top byte of a location id is the bus and the next hex digit the port: bus 1, port 2 gives
// 0x01200000.
constexpr std::int64_t kPort1 = 0x01100000;  // bus 1, port 1
constexpr std::int64_t kPort2 = 0x01200000;  // bus 1, port 2

TEST_F(UsbSearch, ListsEveryBodyWithItsProbesSortedByLocation)
{
    // Created first and given the lower tty index, but plugged into the higher port. Only sorting
    // by location puts the MX-9 ahead of it.
    Usb mx7(Mx7Body(), kInstrumentUsbVendor, kMx7UsbProduct, "2", 0);
    Usb mx9(Mx9Body(), kInstrumentUsbVendor, kMx9UsbProduct, "1", 1);

    tagMXSDK2DeviceData* devices = nullptr;
    unsigned long count = 0;
    ASSERT_EQ(discovery->SearchAllUSBDevices(&devices, &count), 0);
    // One record for the MX-9, one for the MX-7 body and three for the body's probes.
    ASSERT_EQ(count, 5u);
    const tagMXSDK2DeviceData& nine = devices[0];
    EXPECT_EQ(+nine.interfaceType, 0);
    EXPECT_EQ(std::string(nine.portName), "/dev/ttyACM1");
    EXPECT_EQ(+nine.deviceID, kPort1);
    EXPECT_STREQ(nine.serialNo, "90000009");
    EXPECT_EQ(+nine.probeType, 1100);  // an MX-9 body: listed alone
    EXPECT_EQ(+nine.probeFlag, 1);
    const tagMXSDK2DeviceData& body = devices[1];
    EXPECT_EQ(std::string(body.portName), "/dev/ttyACM0");
    EXPECT_EQ(+body.deviceID, kPort2);
    EXPECT_EQ(+body.probeType, 100);
    EXPECT_EQ(+body.probeFlag, 0);
    EXPECT_EQ(+body.reserved, -1);
    EXPECT_STREQ(body.version, "1.40.0000");
    EXPECT_STREQ(body.btAddress, "");
    const char* serials[] = {"11111111", "33333333", "10101010"};
    const int numbers[] = {1, 3, 10}, types[] = {810, 831, 850}, flags[] = {0, 0, 1};
    // The probes follow their body directly, in the order of their numbers, and take its port,
    // location and version.
    for (int i = 0; i < 3; ++i) {
        const tagMXSDK2DeviceData& p = devices[2 + i];
        EXPECT_STREQ(p.serialNo, serials[i]);
        EXPECT_STREQ(p.parentSerialNo, "10000001");
        EXPECT_EQ(+p.probeNo, numbers[i]);
        EXPECT_EQ(+p.probeType, types[i]);
        EXPECT_EQ(+p.probeFlag, flags[i]) << "display probe is 10, not 1";
        EXPECT_EQ(+p.deviceID, kPort2);
        EXPECT_EQ(std::string(p.portName), "/dev/ttyACM0");
        EXPECT_STREQ(p.version, "1.40.0000");
        EXPECT_EQ(+p.reserved, -1);
    }
    // Frees the block and sets the caller's pointer to null.
    EXPECT_EQ(MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices), 0);
    EXPECT_EQ(devices, nullptr);

    // The whole exchange in order: "COM,1" on opening, IDP and "IDO,1" to identify the body, two
    // STR queries, then one IDP and IDO pair for each probe number, and "COM,0" on closing. The
    // MX-9 gets neither the STR queries nor the probe pairs.
    EXPECT_EQ(Commands(mx7.sim), (Wire{"COM,1", "IDP", "IDO,1", "STR,10", "STR,11", "IDP,1", "IDO,1,1", "IDP,3",
                                       "IDO,3,1", "IDP,10", "IDO,10,1", "COM,0"}));
    EXPECT_EQ(Commands(mx9.sim), (Wire{"COM,1", "IDP", "IDO,1", "COM,0"}));
    EXPECT_FALSE(Connected(*discovery, mx7.Node(), 0));

    // Only the MX-9 family's product with productFilter 1.
    mx7.sim.Log().Clear();
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device{};
    ASSERT_EQ(discovery->SearchUSBDevice(list, device, DISCOVERY_ALL, 0, true, false, nullptr, 1), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].serialNo, "90000009");
    // The filter works on the USB product id, so the MX-7 is passed over without a single command.
    EXPECT_TRUE(Commands(mx7.sim).empty());
}

TEST_F(UsbSearch, StateFileDecidesWhichConnectionsStayInRemoteMode)
{
    // Two instruments that differ in one point: inUse has a connection before the search begins,
    // fresh has none.
    Usb fresh(mxsim::Instrument::ProbeType(810, "20000002"), kInstrumentUsbVendor, kMx7UsbProduct, "1", 0);
    Usb inUse(mxsim::Instrument::ProbeType(811, "30000003"), kInstrumentUsbVendor, kMx7UsbProduct, "2", 1);
    const int inUseId = OpenBefore(inUse, kPort2);
    struct Case {
        const char* firstLine;  // null: no state file
        bool freshStaysOpen;
    };
    // Only REMOTE_MODE_ON keeps a connection that the search opened. An unknown word counts the
    // same as OFF or no file.
    const Case cases[] = {{nullptr, false}, {"REMOTE_MODE_ON", true}, {"REMOTE_MODE_OFF", false}, {"SOMETHING", false}};
    for (const Case& c : cases) {
        const std::string what = c.firstLine ? c.firstLine : "no file";
        StateFile(c.firstLine);
        fresh.sim.Log().Clear();
        inUse.sim.Log().Clear();
        tagMXSDK2DeviceData* devices = nullptr;
        unsigned long count = 0;
        ASSERT_EQ(discovery->SearchAllUSBDevices(&devices, &count), 0) << what;
        EXPECT_EQ(count, 2u) << what;
        MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices);
        EXPECT_EQ(Connected(*discovery, fresh.Node(), 0), c.freshStaysOpen) << what;
        // When the port stays open, no closing command follows, so the last one logged is the end
        // of the identification.
        EXPECT_EQ(Commands(fresh.sim).back(), c.freshStaysOpen ? "IDO,1" : "COM,0") << what;
        // Somebody else's connection keeps its remote mode, whatever the file says.
        EXPECT_EQ(Commands(inUse.sim), (Wire{"IDP", "IDO,1"})) << what;
        EXPECT_TRUE(manager->IsConnectionActive(inUseId)) << what;
        // Left open, fresh would enter the next case as a connection already in use, and its
        // "COM,1" and "COM,0" would not be sent.
        CloseIfOpen(fresh);
    }
    manager->CloseAndRemoveConnection(inUseId, false);
}

TEST_F(UsbSearch, InvalidSerialNumberIsNotListed)
{
    Usb zero(mxsim::Instrument::ProbeType(810, "00000000"), kInstrumentUsbVendor, kMx7UsbProduct, "1", 0);
    tagMXSDK2DeviceData marked = MarkedRecord();
    // Preset to a real record and a count of 9, so that null and 0 afterwards must come from the
    // search.
    tagMXSDK2DeviceData* devices = &marked;
    unsigned long count = 9;
    // Finding nothing to list is a success here, while the search for a single device below
    // reports 437 for the same instrument.
    ASSERT_EQ(discovery->SearchAllUSBDevices(&devices, &count), 0);
    EXPECT_EQ(devices, nullptr);
    EXPECT_EQ(count, 0u);
    // The serial number comes with the IDP reply and is refused at once: no "IDO,1" follows, and
    // the port is closed.
    EXPECT_EQ(Commands(zero.sim), (Wire{"COM,1", "IDP", "COM,0"}));
    EXPECT_FALSE(Connected(*discovery, zero.Node(), 0));

    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    EXPECT_EQ(discovery->SearchUSBDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, true, nullptr, -1), 437);
    EXPECT_STREQ(device.serialNo, "INPUT");
    EXPECT_TRUE(list.empty());
}

TEST_F(UsbSearch, FirstAvailablePassesOverAnOpenInstrumentUnlessTheProgramAsks)
{
    Usb first(mxsim::Instrument::ProbeType(810, "40000004"), kInstrumentUsbVendor, kMx7UsbProduct, "1", 0);
    Usb second(mxsim::Instrument::ProbeType(810, "50000005"), kInstrumentUsbVendor, kMx7UsbProduct, "2", 1);
    // Opened on the lower port, so this instrument would be the first available if its connection
    // did not count against it.
    const int id = OpenBefore(first, kPort1);
    struct Case {
        const char* firstLine;
        const char* taken;
    };
    // Without a state file the open instrument is passed over and the second is taken. With
    // REMOTE_MODE_OFF the open one is taken.
    const Case cases[] = {{nullptr, "50000005"}, {"REMOTE_MODE_OFF", "40000004"}};
    for (const Case& c : cases) {
        StateFile(c.firstLine);
        // A new object for each case, because the first search of an object differs from later
        // ones. It still notices the connection opened through the fixture's manager.
        MXSDK2DiscoveryImpl search;
        std::vector<tagMXSDK2DeviceData> list;
        tagMXSDK2DeviceData device = MarkedRecord();
        bool wasOpen = true;
        ASSERT_EQ(search.SearchUSBDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, true, &wasOpen, -1), 0);
        EXPECT_STREQ(device.serialNo, c.taken);
        // False in the second case too, where the instrument taken already had a connection.
        EXPECT_FALSE(wasOpen);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_STREQ(list[0].serialNo, c.taken);
        // The earlier connection survives both outcomes, whether its instrument was passed over or
        // taken.
        EXPECT_TRUE(manager->IsConnectionActive(id));
        // Closes what the first case opened, so that the second instrument is free again for the
        // next one.
        CloseIfOpen(second);
    }
    manager->CloseAndRemoveConnection(id, false);
}

TEST_F(UsbSearch, RequestedInstrumentIsTakenByLocation)
{
    Usb a(mxsim::Instrument::ProbeType(810, "60000006"), kInstrumentUsbVendor, kMx7UsbProduct, "1", 0);
    Usb b(mxsim::Instrument::Mx9A("70000007"), kInstrumentUsbVendor, kMx9UsbProduct, "2", 1);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    bool wasOpen = true;
    ASSERT_EQ(discovery->SearchUSBDevice(list, device, DISCOVERY_REQUESTED, kPort2, true, true, &wasOpen, -1), 0);
    EXPECT_STREQ(device.serialNo, "70000007");
    EXPECT_EQ(+device.probeType, 1850);
    EXPECT_FALSE(wasOpen);
    EXPECT_TRUE(Connected(*discovery, b.Node(), 0));
    EXPECT_FALSE(Connected(*discovery, a.Node(), 0));  // probed, not taken, closed

    // Already in the caller's list: 403 at once.
    a.sim.Log().Clear();
    // With both logs emptied, their staying empty shows that the 403 and its record come from the
    // caller's list without asking an instrument.
    b.sim.Log().Clear();
    tagMXSDK2DeviceData again = MarkedRecord();
    EXPECT_EQ(discovery->SearchUSBDevice(list, again, DISCOVERY_REQUESTED, kPort2, true, true, nullptr, -1), 403);
    EXPECT_STREQ(again.serialNo, "70000007");
    EXPECT_TRUE(Commands(a.sim).empty());
    EXPECT_TRUE(Commands(b.sim).empty());
    CloseIfOpen(b);
}

TEST_F(UsbSearch, SerialAdapterIsFoundByTheRs232cSearchOnly)
{
    Usb own(mxsim::Instrument::ProbeType(810, "80000008"), kInstrumentUsbVendor, kMx7UsbProduct, "1", 0);
    // The same kind of instrument, but reached through a device with an adapter's vendor and
    // product ids. Those ids alone decide which of the two searches takes it.
    mxsim::Instrument behind = mxsim::Instrument::ProbeType(811, "81000008");
    Usb adapter(behind, 0x0403, 0x6001, "3", 2);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device{};
    ASSERT_EQ(discovery->SearchRSDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, false, nullptr, 38400, -1),
              0);
    EXPECT_STREQ(device.serialNo, "81000008");
    EXPECT_EQ(+device.interfaceType, 1);
    EXPECT_EQ(+device.deviceID, 0x01300000);
    EXPECT_EQ(std::string(device.portName), "/dev/ttyACM2");
    // The instrument's own port is on the lower location and would answer, yet the RS-232C search
    // sends it nothing.
    EXPECT_TRUE(Commands(own.sim).empty());

    // And the USB search does not touch the adapter.
    adapter.sim.Log().Clear();
    tagMXSDK2DeviceData* devices = nullptr;
    unsigned long count = 0;
    ASSERT_EQ(discovery->SearchAllUSBDevices(&devices, &count), 0);
    // Two devices are on the bus, and only the one with the instrument's own USB identity is
    // counted.
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(devices[0].serialNo, "80000008");
    MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices);
    EXPECT_TRUE(Commands(adapter.sim).empty());
}

}  // namespace
