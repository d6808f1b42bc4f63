// The Bluetooth search against simulated instruments on pseudo-terminals,
// listed by a fake registry of Bluetooth serial ports.
#include "DiscoveryTestSupport.h"
#include "MXSDK2DiscoveryBluetooth.h"
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using discovery_test::Commands;
using discovery_test::Connected;
using discovery_test::FakeBluetoothRegistry;
using discovery_test::MarkedRecord;

// One adapter of the fake registry with an instrument behind it.
struct Adapter {
    // Opens the pseudo-terminal on the simulator, then describes it as a registry entry. Name and
    // address decide whether the search picks the port, and the slave path is what it opens.
    Adapter(mxsim::Instrument instrument, std::string name, std::vector<std::uint8_t> address)
        : sim(std::move(instrument)), server(mxsim::SerialServer::OpenPty(sim))
    {
        port.ttyName = std::move(name);
        port.calloutPath = server->SlavePath();
        port.address = std::move(address);
    }
    // Must stay declared before `server`: members are initialised in declaration order, and the
    // server is opened on this simulator.
    mxsim::Simulator sim;
    std::unique_ptr<mxsim::SerialServer> server;
    mxplatform::BluetoothSerialPort port;
};

class BluetoothSearch : public ::testing::Test {
protected:
    // The fixture and the discovery object share one registry, so ports added later by a test are
    // seen by its searches.
    BluetoothSearch() : registry(std::make_shared<FakeBluetoothRegistry>())
    {
        discovery.SetBluetoothRegistry(registry);
    }
    // The returned reference stays valid as more adapters are added, because the vector holds
    // pointers and the Adapter objects do not move when it grows.
    Adapter& Add(mxsim::Instrument instrument, std::string name, std::vector<std::uint8_t> address)
    {
        adapters.push_back(std::make_unique<Adapter>(std::move(instrument), std::move(name), std::move(address)));
        registry->ports.push_back(adapters.back()->port);
        return *adapters.back();
    }
    static mxsim::Instrument Mx7Body()
    {
        mxsim::Instrument body = mxsim::Instrument::Body(
            "10000001", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(2, 831, "22222222")});
        // Makes the second probe the display probe, so the first one shows the flag's other value.
        body.displayProbe = 2;
        return body;
    }
    static mxsim::Instrument Mx9Body()
    {
        mxsim::Instrument body = mxsim::Instrument::Body("90000009", {mxsim::Probe::Make(1, 850, "91111111")});
        body.family = mxsim::Family::MX9;
        return body;
    }

    std::shared_ptr<FakeBluetoothRegistry> registry;
    MXSDK2DiscoveryImpl discovery;
    std::vector<std::unique_ptr<Adapter>> adapters;
};

const std::vector<std::uint8_t> kAddressA = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
// The 00 and 0A bytes show that the address text is padded to two digits and written in upper
// case.
const std::vector<std::uint8_t> kAddressB = {0x00, 0x0A, 0xFF, 0x10, 0x20, 0x30};

// Two of five ports qualify, and they give five records: a body with two probes and a body with
// one.
TEST_F(BluetoothSearch, ListsTheNamedAdaptersWithTheProbesOfEachBody)
{
    Adapter& a = Add(Mx7Body(), "ZV-Dongle-0042", kAddressA);
    Adapter& b = Add(Mx9Body(), "TQ-X 7", kAddressB);
    // This port has an address of the right length but the wrong name. The next two have a
    // matching name but addresses of 5 and 7 bytes instead of 6.
    Adapter& usb = Add(mxsim::Instrument::Body("55555555"), "ttyACM0", {1, 2, 3, 4, 5, 6});
    Adapter& shortAddress = Add(mxsim::Instrument::Body("66666666"), "ZV-Dongle-5", {1, 2, 3, 4, 5});
    Adapter& longAddress = Add(mxsim::Instrument::Body("77777777"), "ZV-Dongle-7", {1, 2, 3, 4, 5, 6, 7});

    // The search allocates the array, and DestroyListOfDevices releases it. The pointers that
    // `find` returns point into it, so they must not be used after that call.
    tagMXSDK2DeviceData* devices = nullptr;
    unsigned long count = 0;
    ASSERT_EQ(discovery.SearchAllBTDevices(&devices, &count), 0);
    ASSERT_EQ(count, 5u);
    // All Bluetooth records share deviceID 1, so they keep no order among
    // themselves after the sort: find each by serial number.
    auto find = [&](const char* serial) -> const tagMXSDK2DeviceData* {
        for (unsigned long i = 0; i < count; ++i)
            if (std::string(devices[i].serialNo) == serial)
                return &devices[i];
        return nullptr;
    };
    const tagMXSDK2DeviceData* bodyA = find("10000001");
    const tagMXSDK2DeviceData* probe2 = find("22222222");
    const tagMXSDK2DeviceData* bodyB = find("90000009");
    const tagMXSDK2DeviceData* probeB = find("91111111");
    // Stops the test before a missing record is dereferenced, including the one for the first
    // probe that is looked up again below.
    ASSERT_TRUE(bodyA && probe2 && bodyB && probeB && find("11111111"));
    // The unary plus makes a promoted copy of the field, so a char-sized one would be printed as a
    // number.
    EXPECT_EQ(+bodyA->interfaceType, 3);
    EXPECT_EQ(std::string(bodyA->portName), a.server->SlavePath());
    EXPECT_EQ(+bodyA->deviceID, 1);
    EXPECT_STREQ(bodyA->btAddress, "12-34-56-78-9A-BC");
    EXPECT_EQ(+bodyA->probeType, 100);
    EXPECT_EQ(+bodyA->probeFlag, 0);
    EXPECT_EQ(+bodyA->reserved, -1);
    EXPECT_EQ(+bodyA->probeNo, 0);
    EXPECT_STREQ(bodyA->version, "1.75.0000");
    EXPECT_STREQ(bodyA->parentSerialNo, "");
    // A probe's record carries its body's serial number and address, which ties it to its body
    // although the list has no fixed order.
    EXPECT_STREQ(probe2->parentSerialNo, "10000001");
    EXPECT_STREQ(probe2->btAddress, "12-34-56-78-9A-BC");
    EXPECT_EQ(+probe2->probeType, 831);
    EXPECT_EQ(+probe2->probeNo, 2);
    EXPECT_EQ(+probe2->probeFlag, 1);  // the display probe
    EXPECT_EQ(find("11111111")->probeFlag, 0);
    // An MX-9 body over Bluetooth gets no family offset, so its probes are listed.
    EXPECT_STREQ(bodyB->btAddress, "00-0A-FF-10-20-30");
    EXPECT_EQ(+bodyB->probeType, 100);
    EXPECT_STREQ(probeB->parentSerialNo, "90000009");
    EXPECT_EQ(+probeB->probeType, 850);
    EXPECT_EQ(MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices), 0);

    // The body is identified first, then each probe by number, all between one "COM,1" and one
    // "COM,0". The comparison is exact, so an added, missing or reordered command fails here.
    const std::vector<std::string> wire = {"COM,1", "IDP",     "IDO,1", "STR,10",  "STR,11",
                                           "IDP,1", "IDO,1,1", "IDP,2", "IDO,2,1", "COM,0"};
    EXPECT_EQ(Commands(a.sim), wire);
    EXPECT_EQ(Commands(b.sim).front(), "COM,1");
    EXPECT_EQ(Commands(b.sim).back(), "COM,0");
    // Ports that do not qualify are never touched.
    EXPECT_TRUE(Commands(usb.sim).empty());
    EXPECT_TRUE(Commands(shortAddress.sim).empty());
    EXPECT_TRUE(Commands(longAddress.sim).empty());
    EXPECT_FALSE(Connected(discovery, a.server->SlavePath(), 3));
}

// "My Dongle X" is searched for as "MyDongleX" and matches inside a longer port name. A given name
// also replaces the built-in ones: the second adapter, which a search without a name would take,
// is not contacted.
TEST_F(BluetoothSearch, GivenNameIsLookedForWithoutItsBlanks)
{
    Adapter& mine = Add(mxsim::Instrument::ProbeType(810, "31000003"), "xx-MyDongleX-yy", kAddressA);
    Adapter& builtIn = Add(mxsim::Instrument::ProbeType(810, "32000003"), "ZV-Dongle-1", kAddressB);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    ASSERT_EQ(discovery.SearchBTDevice(list, device, DISCOVERY_ALL, 0, "", "My Dongle X", true, false, nullptr), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].serialNo, "31000003");
    EXPECT_EQ(+list[0].probeType, 810);
    EXPECT_EQ(+list[0].probeFlag, 1);
    EXPECT_FALSE(Commands(mine.sim).empty());
    EXPECT_TRUE(Commands(builtIn.sim).empty());
}

TEST_F(BluetoothSearch, RequestedAdapterIsTakenAndKeptOpen)
{
    Adapter& other = Add(mxsim::Instrument::ProbeType(810, "41000004"), "ZV-Dongle-1", kAddressA);
    Adapter& wanted = Add(mxsim::Instrument::ProbeType(811, "42000004"), "ZV-Dongle-2", kAddressB);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    // Starts as true so that the false expected below proves the search has set it.
    bool wasOpen = true;
    ASSERT_EQ(
        discovery.SearchBTDevice(list, device, DISCOVERY_REQUESTED, 1, "00-0A-FF-10-20-30", "", true, true, &wasOpen),
        0);
    EXPECT_STREQ(device.serialNo, "42000004");
    EXPECT_STREQ(device.btAddress, "00-0A-FF-10-20-30");
    EXPECT_FALSE(wasOpen);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(Commands(other.sim).empty());
    // Left in remote mode for the caller: no "COM,0".
    EXPECT_EQ(Commands(wanted.sim).back(), "IDO,1");
    EXPECT_TRUE(Connected(discovery, wanted.server->SlavePath(), 3));

    // Asked again with the record in the list: 403 at once, nothing sent.
    wanted.sim.Log().Clear();
    // A fresh record, so the serial number checked below must have been filled in from the list.
    tagMXSDK2DeviceData again = MarkedRecord();
    EXPECT_EQ(
        discovery.SearchBTDevice(list, again, DISCOVERY_REQUESTED, 1, "00-0A-FF-10-20-30", "", true, true, nullptr),
        403);
    EXPECT_STREQ(again.serialNo, "42000004");
    EXPECT_TRUE(Commands(wanted.sim).empty());
}

TEST_F(BluetoothSearch, RequestsThatMatchNothingGiveTheInputBack)
{
    Adapter& a = Add(mxsim::Instrument::ProbeType(810, "51000005"), "ZV-Dongle-1", kAddressA);
    struct Case {
        const char* what;
        std::int64_t deviceID;
        const char* address;
    };
    // Each case has one mismatch: an address that no adapter has, then the right address with a
    // device ID other than the 1 that Bluetooth records carry.
    const Case cases[] = {{"unknown address", 1, "AA-BB-CC-DD-EE-FF"}, {"device id 2", 2, "12-34-56-78-9A-BC"}};
    for (const Case& c : cases) {
        std::vector<tagMXSDK2DeviceData> list;
        tagMXSDK2DeviceData device = MarkedRecord();
        EXPECT_EQ(discovery.SearchBTDevice(list, device, DISCOVERY_REQUESTED, c.deviceID, c.address, "", true, false,
                                           nullptr),
                  437)
            << c.what;
        EXPECT_STREQ(device.serialNo, "INPUT") << c.what;
        EXPECT_TRUE(list.empty()) << c.what;
    }
    EXPECT_TRUE(Commands(a.sim).empty());
    // A registry that cannot be read gives its own code, 299, not the 437 for finding nothing, and
    // the caller's record is again left as it was.
    registry->fail = true;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    EXPECT_EQ(discovery.SearchBTDevice(list, device, DISCOVERY_ALL, 0, "", "", true, false, nullptr), 299);
    EXPECT_STREQ(device.serialNo, "INPUT");
}

TEST_F(BluetoothSearch, FirstAvailablePassesOverAnAdapterInUse)
{
    Adapter& inUse = Add(mxsim::Instrument::ProbeType(810, "61000006"), "ZV-Dongle-1", kAddressA);
    Adapter& free = Add(mxsim::Instrument::ProbeType(810, "62000006"), "ZV-Dongle-2", kAddressB);
    auto manager = discovery.GetConnectionManager();
    int id = -1;
    // Opened through the same manager that the search uses, which is how the search can tell that
    // the adapter is in use.
    ASSERT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(inUse.server->SlavePath(), 1), &id));

    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    bool wasOpen = true;
    ASSERT_EQ(discovery.SearchBTDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, "", "", true, false, &wasOpen), 0);
    EXPECT_STREQ(device.serialNo, "62000006");
    EXPECT_FALSE(wasOpen);
    // The adapter in use is passed over without leaving a record in the list.
    ASSERT_EQ(list.size(), 1u);
    // The adapter in use was identified over its own connection, which stays
    // open and in remote mode; the one taken was closed (keepOpen false).
    EXPECT_EQ(Commands(inUse.sim), (std::vector<std::string>{"IDP", "IDO,1"}));
    EXPECT_TRUE(manager->IsConnectionActive(id));
    EXPECT_EQ(Commands(free.sim).back(), "COM,0");
    EXPECT_FALSE(Connected(discovery, free.server->SlavePath(), 3));
    // The test opened this connection and the search left it open, so the test has to close it.
    manager->CloseAndRemoveConnection(id, false);
}

TEST(PairedDevices, ListingWorksWithoutABluetoothStack)
{
    // Just the return code is checked, since the devices found depend on the machine that runs the
    // test.
    std::vector<tagMXSDK2BTDeviceData> devices;
    EXPECT_EQ(GetPairedDevices(devices), 0);
}

}  // namespace
