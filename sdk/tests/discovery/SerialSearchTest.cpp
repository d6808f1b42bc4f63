// The RS-232C search and the frame shared by the serial searches, against
// simulated instruments on pseudo-terminals listed by a fake USB registry.
#include "DiscoveryTestSupport.h"
#include "IPCMutex.h"
#include "mxsim/transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace {

using discovery_test::Commands;
using discovery_test::Connected;
using discovery_test::FakeUsbRegistry;
using discovery_test::MarkedRecord;
using discovery_test::UsbPort;

// Runs the serial searches against simulated instruments and judges them by result code, returned
// record and the commands each instrument logged. A test adds ports, which puts each
// pseudo-terminal into the fake registry, then searches through the fixture's discovery object. An
// empty log shows that a port was never spoken to, and a closing "COM,0" that it was released. The
// record goes in marked "INPUT", so a failed search can be seen to leave it alone. The discovery
// object carries state from one search to the next, so the order of searches within a test
// matters.
constexpr std::uint16_t kAdapterVendor = 0x0403;  // a USB serial adapter
constexpr std::uint16_t kAdapterProduct = 0x6001;

// The server is opened on the simulator, so sim has to stay declared before server: members are
// built in that order and destroyed in reverse.
struct Port {
    Port(mxsim::Instrument instrument) : sim(std::move(instrument)), server(mxsim::SerialServer::OpenPty(sim)) {}
    mxsim::Simulator sim;
    std::unique_ptr<mxsim::SerialServer> server;
};

class SerialSearch : public ::testing::Test {
protected:
    SerialSearch() : registry(std::make_shared<FakeUsbRegistry>()) { discovery.SetUsbDeviceRegistry(registry); }
    // Starts an instrument and lists its terminal under the given USB identity and location. The
    // ports are held by pointer, so the returned reference stays valid when a later call makes the
    // vector grow.
    Port& Add(mxsim::Instrument instrument, std::uint16_t vendor, std::uint16_t product, std::int64_t location)
    {
        ports.push_back(std::make_unique<Port>(std::move(instrument)));
        registry->devices.push_back(UsbPort(vendor, product, location, ports.back()->server->SlavePath()));
        return *ports.back();
    }
    std::shared_ptr<FakeUsbRegistry> registry;
    MXSDK2DiscoveryImpl discovery;
    std::vector<std::unique_ptr<Port>> ports;
};

TEST_F(SerialSearch, FirstAvailableAdapterIsTakenAndTheInstrumentsOwnPortLeftAlone)
{
    // The instrument's own port is listed first and has the lower location, so taking the adapter
    // shows that the choice rests on the USB identity and not on order.
    Port& own = Add(mxsim::Instrument::Body("70000007"), kInstrumentUsbVendor, kMx7UsbProduct, 0x01100000);
    Port& adapter = Add(mxsim::Instrument::ProbeType(810, "81000008"), kAdapterVendor, kAdapterProduct, 0x01200000);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    // Preset to true, so that the false below must have been written by the search.
    bool wasOpen = true;
    ASSERT_EQ(discovery.SearchRSDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, true, &wasOpen, 38400, -1), 0);
    EXPECT_FALSE(wasOpen);
    EXPECT_EQ(+device.interfaceType, 1);
    EXPECT_EQ(std::string(device.portName), adapter.server->SlavePath());
    EXPECT_EQ(+device.deviceID, 0x01200000);
    EXPECT_STREQ(device.serialNo, "81000008");
    EXPECT_EQ(+device.probeType, 810);
    EXPECT_EQ(+device.probeFlag, 1);
    EXPECT_EQ(+device.reserved, -1);
    EXPECT_STREQ(device.version, "1.75.0000");
    ASSERT_EQ(list.size(), 1u);
    // The caller's record and the list's entry must agree in every byte, not just in the fields
    // checked above.
    EXPECT_EQ(std::memcmp(&list[0], &device, sizeof device), 0);
    // Kept open in remote mode for the caller; the instrument's own USB port
    // belongs to the USB search.
    EXPECT_EQ(Commands(adapter.sim), (std::vector<std::string>{"COM,1", "IDP", "IDO,1"}));
    EXPECT_TRUE(Connected(discovery, adapter.server->SlavePath(), 1));
    EXPECT_TRUE(Commands(own.sim).empty());

    // Asked for again while in the list: 403 with the list's record.
    tagMXSDK2DeviceData again = MarkedRecord();
    EXPECT_EQ(discovery.SearchRSDevice(list, again, DISCOVERY_REQUESTED, 0x01200000, true, true, nullptr, 38400, -1),
              403);
    EXPECT_STREQ(again.serialNo, "81000008");
}

TEST_F(SerialSearch, AfterAFirstSuccessARequestedSilentPortEndsTheSearch)
{
    Port& good = Add(mxsim::Instrument::ProbeType(811, "82000008"), kAdapterVendor, kAdapterProduct, 0x01200000);
    Port& silent = Add(mxsim::Instrument::ProbeType(810, "83000008"), kAdapterVendor, kAdapterProduct, 0x01300000);
    Port& after = Add(mxsim::Instrument::ProbeType(810, "84000008"), kAdapterVendor, kAdapterProduct, 0x01400000);
    // The fault outlasts the first search: "COM" goes unanswered there and again in the second
    // search below.
    silent.sim.InjectFor("COM", mxsim::Fault::Silence(), -1);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    ASSERT_EQ(discovery.SearchRSDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, false, nullptr, 38400, -1), 0);
    EXPECT_STREQ(device.serialNo, "82000008");
    EXPECT_EQ(Commands(good.sim).back(), "COM,0");  // keepOpen false: closed again
    // The first search of a discovery object probes every port.
    EXPECT_EQ(Commands(silent.sim).size(), 4u);
    EXPECT_EQ(Commands(after.sim).back(), "COM,0");

    // With the logs emptied, what they hold afterwards comes from the second search alone.
    for (Port* p : {&good, &silent, &after})
        p->sim.Log().Clear();
    list.clear();
    device = MarkedRecord();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(discovery.SearchRSDevice(list, device, DISCOVERY_REQUESTED, 0x01300000, true, false, nullptr, 38400, -1),
              437);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_STREQ(device.serialNo, "INPUT");
    // Three tries of 500 ms, then "COM,0" on closing (500 ms of silence).
    EXPECT_EQ(Commands(silent.sim), (std::vector<std::string>{"COM,1", "COM,1", "COM,1", "COM,0"}));
    // Four waits of 500 ms make 2.0 s. The lower bound leaves a little room for timing, the upper
    // one for a slow machine.
    EXPECT_GE(seconds, 1.9);
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(Commands(good.sim).empty());
    EXPECT_TRUE(Commands(after.sim).empty());
    EXPECT_FALSE(Connected(discovery, silent.server->SlavePath(), 1));
}

TEST_F(SerialSearch, OtherFamilyIsRefusedAndItsPortClosed)
{
    Port& mx7 = Add(mxsim::Instrument::ProbeType(810, "85000008"), kAdapterVendor, kAdapterProduct, 0x01200000);
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    // The last argument, 1, admits only the MX-9 family, while -1 in the other tests admits both.
    // Type 810 is an MX-7 probe, so it is identified first and then refused, and the port is
    // closed although keepOpen is true.
    EXPECT_EQ(discovery.SearchRSDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, true, nullptr, 38400, 1), 437);
    EXPECT_STREQ(device.serialNo, "INPUT");
    EXPECT_EQ(Commands(mx7.sim), (std::vector<std::string>{"COM,1", "IDP", "IDO,1", "COM,0"}));
    EXPECT_FALSE(Connected(discovery, mx7.server->SlavePath(), 1));
}

TEST_F(SerialSearch, FailedIdentificationLeavesAConnectionInUseOpen)
{
    Port& inUse = Add(mxsim::Instrument::ProbeType(810, "86000008"), kAdapterVendor, kAdapterProduct, 0x01200000);
    // The connection is opened through the discovery object's own manager, which is how the search
    // comes to find it in use.
    auto manager = discovery.GetConnectionManager();
    int id = -1;
    ASSERT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(inUse.server->SlavePath(), 0x01200000), &id));
    // The error hits a single IDP: the search's own gets it, and the same command at the end of
    // the test succeeds.
    inUse.sim.InjectFor("IDP", mxsim::Fault::Er(10));
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    EXPECT_EQ(discovery.SearchRSDevice(list, device, DISCOVERY_ALL, 0, true, false, nullptr, 38400, -1), 437);
    // Identified over the owner's connection (no probe), refused, and left as
    // it was: no "COM,0", the port still open.
    EXPECT_EQ(Commands(inUse.sim), (std::vector<std::string>{"IDP", "IDO,1"}));
    EXPECT_TRUE(manager->IsConnectionActive(id));
    std::string reply;
    // A command over the owner's connection still gets its normal reply, so the failed search did
    // it no harm.
    EXPECT_EQ(manager->SendCommandViaHandle(id, "IDP", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,810,86000008");
    manager->CloseAndRemoveConnection(id, false);
}

TEST_F(SerialSearch, RegistryFailureGivesTheInputBack)
{
    registry->fail = true;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData device = MarkedRecord();
    // 299 reports that the ports could not be listed, as distinct from 437, where they were listed
    // but no instrument was accepted.
    EXPECT_EQ(discovery.SearchRSDevice(list, device, DISCOVERY_ALL, 0, true, false, nullptr, 38400, -1), 299);
    EXPECT_STREQ(device.serialNo, "INPUT");
    EXPECT_EQ(discovery.SearchUSBDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, false, nullptr, -1), 299);
    EXPECT_STREQ(device.serialNo, "INPUT");
    // Both outputs are preset to values that an empty result would overwrite with null and 0, so a
    // failed listing can be told from one that found nothing.
    tagMXSDK2DeviceData* devices = &device;
    unsigned long count = 5;
    EXPECT_EQ(discovery.SearchAllUSBDevices(&devices, &count), 299);
    EXPECT_EQ(devices, &device);
    EXPECT_EQ(count, 5u);
}

TEST_F(SerialSearch, ASecondSearchWaitsForTheSearchLock)
{
    Port& adapter = Add(mxsim::Instrument::ProbeType(810, "87000008"), kAdapterVendor, kAdapterProduct, 0x01200000);
    IPCScopedMutex held;
    ASSERT_TRUE(held.lock());
    // The search needs a thread of its own because it blocks until this one gives up the lock.
    auto search = std::async(std::launch::async, [&] {
        std::vector<tagMXSDK2DeviceData> list;
        tagMXSDK2DeviceData device{};
        return discovery.SearchRSDevice(list, device, DISCOVERY_FIRST_AVAILABLE, 0, true, false, nullptr, 38400, -1);
    });
    // Half a second without a result, and no command at the instrument, shows that the lock is
    // taken before any port is spoken to.
    EXPECT_EQ(search.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    EXPECT_TRUE(Commands(adapter.sim).empty());
    ASSERT_TRUE(held.unlock());
    // Waits for the search to finish. Only then does the log hold its commands.
    EXPECT_EQ(search.get(), 0);
    EXPECT_EQ(Commands(adapter.sim).front(), "COM,1");
}

}  // namespace
