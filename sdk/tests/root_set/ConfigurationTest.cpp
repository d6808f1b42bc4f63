// SetConfiguration of the root object: the order of its checks, what a
// failure leaves behind (nothing), the device record of a connection, and
// AutoConnect with its single instrument.
#include "RootBench.h"
#include "platform/BluetoothRegistry.h"

namespace {

using namespace rootbench;

bool PortOpen(Bench& b, const Instrument& in)
{
    tagMXSDK2DeviceData record{};
    record.interfaceType = 0;
    std::snprintf(record.portName, sizeof record.portName, "%s", in.serial->SlavePath().c_str());
    bool connected = false;
    b.discovery->IsDeviceConnected(&record, &connected);
    return connected;
}

// One argument set and the code the checks give for it. `port` -1 and -2
// stand for the port values of the connected and of the free instrument.
struct Case {
    const char* name;
    int number;
    const char* probes;
    long long port;
    int baudRate;
    int configType;
    int expected;
};

const Case kCases[] = {
    // The number first, whatever else is wrong.
    {"NumberZero", 0, nullptr, 5, 0, 9, 407},
    {"NegativeNumber", -3, "0", -2, 38400, 0, 407},
    // Then the probe list's presence and the connection type.
    {"NullList", 2, nullptr, -2, 38400, 0, 402},
    {"EmptyList", 2, "", -2, 38400, 0, 402},
    {"BlanksOnly", 2, "   ", -2, 38400, 0, 402},
    {"TypeAboveBluetooth", 2, "0", -2, 38400, 4, 402},
    {"NegativeTypeBeforeTokens", 2, "x", -2, 38400, -1, 402},
    // Then the port values of Ethernet (0, 1) and Bluetooth (1).
    {"EthernetPortTwo", 2, "x", 2, 38400, 2, 408},
    {"BluetoothPortZero", 2, "x", 0, 38400, 3, 408},
    {"BluetoothPortTwo", 2, "x", 2, 38400, 3, 408},
    // Then the connection type of what is connected (USB here).
    {"EthernetWhileUsb", 2, "x", 1, 38400, 2, 434},
    {"Rs232cWhileUsb", 2, "0", -2, 14400, 1, 434},
    // Then every token: digits only, at most 10.
    {"TokenEleven", 2, "1 11", -2, 38400, 0, 421},
    {"TokenWithLetter", 2, "1a", -2, 38400, 0, 421},
    {"TokenWithMinus", 2, "-1", -2, 38400, 0, 421},
    {"TabIsNoSeparator", 2, "1\t2", -2, 38400, 0, 421},
    {"BadTokenBeforeSameNumber", 1, "12", -1, 38400, 0, 421},
    // Then the connected instruments: number, then port value.
    {"SameNumber", 1, "0", -2, 38400, 0, 403},
    {"SamePortValue", 2, "0", -1, 38400, 0, 403},
};

class CheckOrder : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        connected = &b.Add(Link::PtyUsb);
        free = &b.Add(Link::PtyUsb);
        ASSERT_EQ(b.Connect(0, 1), 0);
        records = MXSDK2Mx3ImplTestPeer::Records(*b.root);
        connected->Clear();
        free->Clear();
    }
    Bench b;
    Instrument* connected = nullptr;
    Instrument* free = nullptr;
    std::map<std::int64_t, tagMXSDK2DeviceData> records;
};

TEST_P(CheckOrder, FirstFailingCheckDecidesAndNothingChanges)
{
    const Case& c = GetParam();
    const long long port = c.port == -1 ? connected->port : c.port == -2 ? free->port : c.port;
    EXPECT_EQ(b.root->SetConfiguration(c.number, c.probes, port, c.baudRate, c.configType), c.expected);
    // Nothing reached either instrument, and the root is as it was.
    EXPECT_TRUE(connected->Commands().empty()) << connected->sim->Log().Dump();
    EXPECT_TRUE(free->Commands().empty()) << free->sim->Log().Dump();
    EXPECT_EQ(b.Numbers(), std::vector<int>{1});
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), 0);
    const auto now = MXSDK2Mx3ImplTestPeer::Records(*b.root);
    ASSERT_EQ(now.size(), records.size());
    EXPECT_EQ(std::memcmp(&now.at(1), &records.at(1), sizeof(tagMXSDK2DeviceData)), 0);
    EXPECT_EQ(b.Alias(1), "MX1");
    EXPECT_EQ(b.Alias(2), "");
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Retired(*b.root), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Configuration, UsbConnectionIsRecordedAndNamed)
{
    Bench b;
    Instrument& in = b.Add(Link::PtyUsb);
    ASSERT_EQ(b.Connect(0, 1), 0);
    MXSDK2MxsImpl* first = b.Set();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(b.Set(), first);
    EXPECT_EQ(b.Alias(1), "MX1");
    MXSDK2MxImpl* byId = nullptr;
    ASSERT_EQ(first->get_Item("MX1", &byId), 0);
    EXPECT_EQ(byId, b.Mx(1));
    const tagMXSDK2DeviceData record = MXSDK2Mx3ImplTestPeer::Records(*b.root).at(1);
    EXPECT_EQ(+record.interfaceType, 0);
    EXPECT_EQ(std::string(record.portName), in.serial->SlavePath());
    EXPECT_EQ(+record.deviceID, in.port);
    EXPECT_EQ(+record.probeType, 100);
    EXPECT_STREQ(record.version, "1.75.0000");
    EXPECT_STREQ(record.btAddress, "");
    EXPECT_EQ(+record.reserved, 1);
    EXPECT_STREQ(record.serialNo, "10000001");
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), 0);
}

// Repeated and empty tokens are no error; the instrument gets its probes
// once each.
TEST(Configuration, RepeatedAndEmptyTokensAreAccepted)
{
    Bench b;
    b.Add(Link::PtyRs232c, mxsim::Instrument::Body("20000002", {mxsim::Probe::Make(1, 810, "11111111"),
                                                                mxsim::Probe::Make(2, 810, "22222222")}));
    ASSERT_EQ(b.root->SetConfiguration(3, " 2  1 2", b.instruments[0]->port, 38400, 1), 0);
    MXSDK2ProbesImpl* probes = nullptr;
    ASSERT_EQ(b.Mx(3)->get_Probes(&probes), 0);
    int count = 0;
    probes->get_Count(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), 1);
}

TEST(Configuration, UnlistedBaudRateCreatesNothing)
{
    Bench b;
    Instrument& in = b.Add(Link::PtyRs232c);
    EXPECT_EQ(b.root->SetConfiguration(1, "0", in.port, 14400, 1), 409);
    EXPECT_TRUE(in.Commands().empty());
    MXSDK2MxsImpl* set = reinterpret_cast<MXSDK2MxsImpl*>(1);
    EXPECT_EQ(b.root->get_Mxs(&set), 401);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
    // The same instrument at a listed rate connects.
    EXPECT_EQ(b.root->SetConfiguration(1, "0", in.port, 38400, 1), 0);
}

TEST(Configuration, NoUsbInstrumentGives299)
{
    Bench b;
    EXPECT_EQ(b.root->SetConfiguration(1, "0", 0, 38400, 0), 299);
    EXPECT_EQ(b.root->SetConfiguration(1, "0", 0x01100000, 38400, 0), 299);
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
}

// Without a registered address the search is skipped and the instrument
// object gets port 1 and no address, which it cannot open.
TEST(Configuration, EthernetWithoutRegisteredAddressSkipsTheSearch)
{
    Bench b;
    const auto start = Clock::now();
    EXPECT_EQ(b.root->SetConfiguration(1, "0", 1, 38400, 2), 299);
    EXPECT_LT(MsSince(start), 1000);  // no network search ran
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
}

TEST(Configuration, FoundDeviceOfNoInstrumentTypeIsRefusedAndItsPortClosed)
{
    Bench b;
    mxsim::Instrument odd = mxsim::Instrument::ProbeType(810, "30000003");
    odd.type = 700;
    Instrument& in = b.Add(Link::PtyUsb, odd);
    EXPECT_EQ(b.root->SetConfiguration(1, "0", in.port, 38400, 0), 439);
    EXPECT_FALSE(PortOpen(b, in));
    EXPECT_EQ(in.Commands().back(), "COM,0");  // the search's remote mode released
    EXPECT_EQ(b.Set(), nullptr);
}

// A start-up that fails half-way leaves no port open: the next attempt's
// search does not find the instrument "already in use".
TEST(Configuration, FailedStartUpLeavesNothingOpenAndARetryConnects)
{
    Bench b;
    Instrument& in = b.Add(Link::PtyUsb);
    in.sim->InjectFor("RPR", mxsim::Fault::Er(10), 1);
    const int rc = b.Connect(0, 1);
    EXPECT_NE(rc, 0);
    EXPECT_FALSE(PortOpen(b, in));
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
    EXPECT_EQ(b.Alias(1), "");
    EXPECT_EQ(b.Connect(0, 1), 0);
    EXPECT_TRUE(PortOpen(b, in));
}

TEST(Configuration, DisconnectReleasesRemoteModeAndThePort)
{
    Bench b;
    Instrument& in = b.Add(Link::PtyUsb);
    ASSERT_EQ(b.Connect(0, 1), 0);
    EXPECT_EQ(b.root->Disconnect(0), 402);
    EXPECT_EQ(b.root->Disconnect(2), 401);
    in.Clear();
    EXPECT_EQ(b.root->Disconnect(1), 0);
    EXPECT_EQ(in.Commands(), std::vector<std::string>{"COM,0"});
    EXPECT_FALSE(PortOpen(b, in));
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(b.Alias(1), "");
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), -1);
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::Records(*b.root).size(), 0u);
    // Free again for any connection type.
    Instrument& rs = b.Add(Link::PtyRs232c);
    EXPECT_EQ(b.root->SetConfiguration(1, "0", rs.port, 38400, 1), 0);
}

class FakeBluetoothRegistry : public mxplatform::BluetoothRegistry {
public:
    bool ListSerialPorts(std::vector<mxplatform::BluetoothSerialPort>* out) override
    {
        *out = ports;
        return true;
    }
    void ListPairedDevices(std::vector<mxplatform::PairedBluetoothDevice>*) override {}
    std::vector<mxplatform::BluetoothSerialPort> ports;
};

// A Bluetooth instrument is found at its registered adapter, which then
// belongs to it; a number without a registered adapter is not searched.
TEST(Configuration, BluetoothAdapterIsRegisteredAndRecorded)
{
    Bench b;
    mxsim::Simulator sim(Body(0));
    auto server = mxsim::SerialServer::OpenPty(sim);
    auto registry = std::make_shared<FakeBluetoothRegistry>();
    mxplatform::BluetoothSerialPort adapter;
    adapter.ttyName = "ZV-Dongle";
    adapter.calloutPath = server->SlavePath();
    adapter.address = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    registry->ports.push_back(adapter);
    b.discovery->SetBluetoothRegistry(registry);

    EXPECT_EQ(b.root->SetBluetoothSetting(2, "12-34-56-78-9A-BC", nullptr), 0);
    ASSERT_EQ(b.root->SetConfiguration(2, "0", 1, 38400, 3), 0);
    const tagMXSDK2DeviceData record = MXSDK2Mx3ImplTestPeer::Records(*b.root).at(2);
    EXPECT_EQ(+record.interfaceType, 3);
    EXPECT_EQ(std::string(record.portName), server->SlavePath());
    EXPECT_EQ(+record.deviceID, 1);
    EXPECT_STREQ(record.btAddress, "12-34-56-78-9A-BC");
    EXPECT_EQ(MXSDK2Mx3ImplTestPeer::ConfigType(*b.root), 3);
    // The adapter is taken; another number without an adapter is not searched
    // and cannot be opened.
    EXPECT_EQ(b.root->SetBluetoothSetting(3, "12-34-56-78-9A-BC", "ZV"), 0);
    EXPECT_EQ(b.root->SetConfiguration(3, "0", 1, 38400, 3), 403);
    sim.Log().Clear();
    EXPECT_EQ(b.root->SetConfiguration(4, "0", 1, 38400, 3), 299);
    EXPECT_TRUE(sim.Log().Commands().empty());
    ASSERT_EQ(b.root->DisconnectAll(), 0);
    b.root.reset();
}

TEST(Configuration, SettingsRegistrationChecksArguments)
{
    Bench b;
    EXPECT_EQ(b.root->SetEthernetSetting(0, "127.0.0.1"), 407);
    EXPECT_EQ(b.root->SetEthernetSetting(1, nullptr), 402);
    EXPECT_EQ(b.root->SetEthernetSetting(1, "127.0.0.1"), 0);
    // Only a plain dotted IPv4 address: the search could find no other text.
    for (const char* refused : {"not-an-address", "127.0.0.5:49153", "", "256.1.1.1", "1.2.3", "1.2.3.4.5", " 1.2.3.4",
                                "1.2.3.4 ", "01.2.3.4", "1.2.3.-4", "0x7f.0.0.1"})
        EXPECT_EQ(b.root->SetEthernetSetting(1, refused), 402) << '"' << refused << '"';
    EXPECT_EQ(b.root->SetEthernetSetting(2, "192.168.0.5"), 0);
    EXPECT_EQ(b.root->SetBluetoothSetting(0, "12-34-56-78-9A-BC", nullptr), 407);
    EXPECT_EQ(b.root->SetBluetoothSetting(1, nullptr, "TQ-X"), 402);
    EXPECT_EQ(b.root->SetBluetoothSetting(1, "12-34-56-78-9A-BC", nullptr), 0);
}

TEST(AutoConnect, SingleInstrumentLifecycle)
{
    Bench b;
    b.Add(Link::PtyUsb, mxsim::Instrument::Body("40000004", {mxsim::Probe::Make(2, 810, "22222222"),
                                                             mxsim::Probe::Make(5, 810, "55555555")}));
    MXSDK2MxImpl* single = nullptr;
    EXPECT_EQ(b.root->get_SingleMx(&single), 401);
    EXPECT_EQ(b.root->get_SingleMx(nullptr), 410);
    ASSERT_EQ(b.root->AutoConnect(), 0);
    ASSERT_EQ(b.root->get_SingleMx(&single), 0);
    EXPECT_EQ(single, b.Mx(1));
    int probe = 0;
    single->GetSingleProbeNumber(&probe);
    EXPECT_EQ(probe, 2);
    EXPECT_EQ(b.root->AutoConnect(), 403);
    // Only AutoDisconnect ends it; DisconnectAll stops at it.
    EXPECT_EQ(b.root->Disconnect(1), 401);
    EXPECT_EQ(b.root->DisconnectAll(), 401);
    EXPECT_EQ(b.Count(), 1);
    EXPECT_EQ(b.root->AutoDisconnect(), 0);
    EXPECT_EQ(b.Set(), nullptr);
    EXPECT_EQ(b.root->AutoDisconnect(), 401);
    EXPECT_EQ(b.root->get_SingleMx(&single), 401);
    EXPECT_EQ(single, nullptr);
    // An explicitly configured instrument 1 is no single instrument.
    ASSERT_EQ(b.Connect(0, 1), 0);
    EXPECT_EQ(b.root->get_SingleMx(&single), 401);
    EXPECT_EQ(b.root->AutoDisconnect(), 401);
    EXPECT_EQ(b.root->AutoConnect(), 403);
}

TEST(AutoConnect, TakesTheFirstFreeInstrumentAndFailsCleanly)
{
    Bench b;
    EXPECT_EQ(b.root->AutoConnect(), 299);
    // The failure left no pending flag: a later explicit instrument 1 is no
    // single instrument.
    b.Add(Link::PtyUsb);
    b.Add(Link::PtyUsb);
    ASSERT_EQ(b.Connect(1, 1), 0);
    MXSDK2MxImpl* single = nullptr;
    EXPECT_EQ(b.root->get_SingleMx(&single), 401);
    ASSERT_EQ(b.root->DisconnectAll(), 0);
    ASSERT_EQ(b.root->AutoConnect(), 0);
    EXPECT_EQ(+MXSDK2Mx3ImplTestPeer::Records(*b.root).at(1).deviceID, b.instruments[0]->port);
}

}  // namespace
