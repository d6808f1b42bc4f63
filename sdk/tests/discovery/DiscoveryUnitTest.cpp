// Discovery rules that need no instrument: the UDP packets, the predicates,
// the state file of the calling process and the list contract.
#include "MXSDK2DiscoveryBluetooth.h"
#include "MXSDK2DiscoveryImpl.h"
#include "MXSDK2DiscoveryPackets.h"
#include "UserDataFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Feeds hand-made inputs to the discovery code and compares what comes back. Reply builds an
// instrument's datagram and Ipv4 the sender address beside it, in network byte order, and the
// packet tests hand both to ParseDiscoveryReply. The StateFile fixture points XDG_DATA_HOME at a
// temporary directory, where the tests place files for GetPCAppInformation to judge. The last
// tests cover result codes, the release of lists and the lifetime of the shared instance. Outputs
// are often preset to a value other than the expected one, to show whether a call wrote them.
std::uint32_t Ipv4(const char* text)
{
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

// A reply as an instrument sends it: name, serial and address fields at
// their offsets, the checksum over bytes 0..27.
std::vector<unsigned char> Reply(const std::string& model, std::vector<unsigned char> serial,
                                 std::vector<unsigned char> address)
{
    std::vector<unsigned char> r(32, 0);
    // Shorter names stay zero-padded and longer ones are cut, so the name never runs past byte 7.
    for (std::size_t i = 0; i < model.size() && i < 8; ++i)
        r[i] = static_cast<unsigned char>(model[i]);
    r[9] = 0x55;  // bytes the search does not read
    r[22] = 0xAA;
    // The serial number goes in low byte first: 78 56 34 12 is read back as "12345678". The caller
    // must pass at least four bytes.
    for (int i = 0; i < 4; ++i)
        r[12 + i] = serial[i];
    for (int i = 0; i < 4; ++i)
        r[16 + i] = address[i];
    std::uint32_t sum = 0;
    for (int i = 0; i < 28; ++i)
        sum += r[i];
    for (int i = 0; i < 4; ++i)
        r[28 + i] = static_cast<unsigned char>(sum >> (8 * i));
    return r;
}

TEST(DiscoveryPackets, RequestCarriesReceivePortInterfaceAndChecksum)
{
    unsigned char request[kDiscoveryRequestSize];
    BuildDiscoveryRequest(50000, Ipv4("192.168.0.5"), request);
    // Byte orders differ within the packet. Port 50000 is 0xC350 and goes low byte first as 50 C3,
    // the address keeps network order as C0 A8 00 05, and the sum 0x439 is again low byte first.
    const unsigned char expected[16] = {'M', 'X', 'S', 'D', 'K', '2', 0x50, 0xC3, 0xC0, 0xA8, 0x00, 0x05,
                                        // "MXSDK2" sums to 0x1B9; + 0x50 + 0xC3 + 0xC0 + 0xA8 + 0x05 = 0x439
                                        0x39, 0x04, 0x00, 0x00};
    EXPECT_EQ(std::vector<unsigned char>(request, request + 16), std::vector<unsigned char>(expected, expected + 16));
}

TEST(DiscoveryPackets, WellFormedReplyGivesSerialAddressAndType)
{
    const auto r = Reply("MX-DP8", {0x78, 0x56, 0x34, 0x12}, {0x0A, 0x00, 0xA8, 0xC0});
    DiscoveryReply out;
    ASSERT_TRUE(ParseDiscoveryReply(r.data(), r.size(), Ipv4("192.168.0.10"), &out));
    EXPECT_EQ(out.serialNo, "12345678");
    EXPECT_EQ(out.address, "192.168.0.10");
    EXPECT_EQ(out.probeType, 100);

    // A name of the full eight characters has no terminator.
    const auto p = Reply("MX-VP70A", {0x01, 0x00, 0x00, 0x20}, {0x05, 0x00, 0x00, 0x7F});
    // The serial bytes are printed as eight hex digits, so 01 00 00 20 becomes "20000001". The
    // same out is used again, so the values of the first reply must be overwritten.
    ASSERT_TRUE(ParseDiscoveryReply(p.data(), p.size(), Ipv4("127.0.0.5"), &out));
    EXPECT_EQ(out.probeType, 801);
    EXPECT_EQ(out.serialNo, "20000001");
    EXPECT_EQ(out.address, "127.0.0.5");
}

TEST(DiscoveryPackets, MalformedOrForeignRepliesAreIgnored)
{
    // Each case below departs from this reply in one respect, so that a refusal can be traced to
    // that one rule.
    const auto good = Reply("MX-P73", {0x78, 0x56, 0x34, 0x12}, {0x0A, 0x00, 0xA8, 0xC0});
    const std::uint32_t source = Ipv4("192.168.0.10");
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::uint32_t source;
    };
    auto badSum = good;
    // Only the stored sum changes here; bytes 0..27 stay as they were.
    badSum[28] ^= 1;
    auto changed = good;
    changed[13] ^= 0x10;  // serial changed, checksum not
    auto shorter = good;
    shorter.pop_back();
    auto longer = good;
    longer.push_back(0);
    const Case cases[] = {
        {"checksum", badSum, source},
        {"changed byte", changed, source},
        {"31 bytes", shorter, source},
        {"33 bytes", longer, source},
        {"unknown model", Reply("MX-9A", {0x78, 0x56, 0x34, 0x12}, {0x0A, 0x00, 0xA8, 0xC0}), source},
        {"other sender", good, Ipv4("192.168.0.66")},
        {"sender with swapped octets", good, Ipv4("10.0.168.192")},
    };
    for (const Case& c : cases) {
        DiscoveryReply out;
        // A refused reply must leave the caller's record alone, so a marker is set first.
        out.address = "untouched";
        EXPECT_FALSE(ParseDiscoveryReply(c.bytes.data(), c.bytes.size(), c.source, &out)) << c.what;
        EXPECT_EQ(out.address, "untouched") << c.what;
    }
}

TEST(DiscoveryPredicates, DeviceTypesAndSerialNumbers)
{
    struct Case {
        int type;
        bool offset;
        bool valid;
    };
    // The flag chooses the numbering: 1850 passes only with it. The rows test the edges 1800, 1899
    // and 1900 with the flag, and 899 without it. Type 100 passes without the flag, but 1100 fails
    // with it, so that type has no offset form.
    const Case types[] = {{1850, true, true}, {1850, false, false}, {1100, true, false}, {100, false, true},
                          {900, true, false}, {800, false, true},   {899, false, true},  {799, true, false},
                          {1800, true, true}, {1899, true, true},   {1900, true, false}, {0, false, false}};
    for (const Case& c : types)
        EXPECT_EQ(MXSDK2DiscoveryImpl::IsValidDeviceType(c.type, c.offset), c.valid) << c.type << " " << c.offset;

    EXPECT_FALSE(MXSDK2DiscoveryImpl::IsValidSerialNo(nullptr));
    EXPECT_FALSE(MXSDK2DiscoveryImpl::IsValidSerialNo(""));
    // Eight zeros are refused but seven are accepted, so the rule looks at the exact text and not
    // at a numeric value of zero.
    EXPECT_FALSE(MXSDK2DiscoveryImpl::IsValidSerialNo("00000000"));
    EXPECT_TRUE(MXSDK2DiscoveryImpl::IsValidSerialNo("0000000"));
    EXPECT_TRUE(MXSDK2DiscoveryImpl::IsValidSerialNo("12345678"));
}

TEST(DiscoveryPredicates, BluetoothAddressText)
{
    EXPECT_EQ(FormatBluetoothAddress({0x00, 0x0A, 0xFF, 0x10, 0x20, 0x30}), "00-0A-FF-10-20-30");
    EXPECT_EQ(FormatBluetoothAddress({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), "12-34-56-78-9A-BC");
    // Anything but six bytes gives an empty text, not a shortened or cut address.
    EXPECT_EQ(FormatBluetoothAddress({1, 2, 3, 4, 5}), "");
    EXPECT_EQ(FormatBluetoothAddress({1, 2, 3, 4, 5, 6, 7}), "");
}

TEST(DiscoveryEnvironment, SerialPathsAreFoundTheCurrentWay)
{
    MXSDK2DiscoveryImpl discovery;
    EXPECT_TRUE(discovery.NeedsCompatibilityFix());
    osxKernelVersion version;
    discovery.GetKernelVersion(&version);
    EXPECT_GE(version.major, 2);  // read from the running kernel
}

// The state file of this process in a data home of the test's own.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/discovery-state-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        // This has to come before PidFilePath, whose result is expected under this directory.
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        ASSERT_EQ(mkdir((home_ + "/ZAVRIK").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((home_ + "/ZAVRIK/Vistrel").c_str(), 0700), 0);
        path_ = mxplatform::PidFilePath(static_cast<long>(getpid()));
        // Stops the test before it writes or unlinks anything if the path lies outside the
        // temporary directory.
        ASSERT_EQ(path_, home_ + "/ZAVRIK/Vistrel/pc_app_pid_" + std::to_string(getpid()) + ".txt");
    }
    void TearDown() override
    {
        // The order is from the inside out because rmdir removes only empty directories. A test
        // that creates further files must unlink them itself, or the directories stay behind.
        unlink(path_.c_str());
        rmdir((home_ + "/ZAVRIK/Vistrel").c_str());
        rmdir((home_ + "/ZAVRIK").c_str());
        rmdir(home_.c_str());
    }
    // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the file is complete before the next call reads it.
    void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
    std::string home_, path_;
};

TEST_F(StateFile, FirstLineTellsTheContent)
{
    struct Case {
        const char* bytes;
        ContentFileType content;
    };
    // Only a line feed or the end of the file ends the first line. A carriage return or trailing
    // space therefore counts as part of it and makes the text unknown, while an empty file still
    // exists.
    const Case cases[] = {
        {"REMOTE_MODE_ON", CONTENT_REMOTE_MODE_ON},     {"REMOTE_MODE_ON\nanything else", CONTENT_REMOTE_MODE_ON},
        {"REMOTE_MODE_OFF\n", CONTENT_REMOTE_MODE_OFF}, {"REMOTE_MODE_ON\r\n", CONTENT_OTHER},
        {"REMOTE_MODE_ON \n", CONTENT_OTHER},           {"remote_mode_on\n", CONTENT_OTHER},
        {"\nREMOTE_MODE_ON\n", CONTENT_OTHER},          {"", CONTENT_OTHER},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        bool exists = false;
        ContentFileType content = CONTENT_REMOTE_MODE_OFF;
        GetPCAppInformation(&exists, &content);
        EXPECT_TRUE(exists) << c.bytes;
        EXPECT_EQ(content, c.content) << c.bytes;
    }
}

TEST_F(StateFile, AnotherProcesssFileIsNotOurs)
{
    // The content is a valid one, so only the process id in the name can keep it from being
    // accepted.
    std::ofstream(home_ + "/ZAVRIK/Vistrel/pc_app_pid_" + std::to_string(getpid() + 1) + ".txt") << "REMOTE_MODE_ON\n";
    bool exists = true;
    ContentFileType content = CONTENT_REMOTE_MODE_ON;
    GetPCAppInformation(&exists, &content);
    EXPECT_FALSE(exists);
    EXPECT_EQ(content, CONTENT_OTHER);
    unlink((home_ + "/ZAVRIK/Vistrel/pc_app_pid_" + std::to_string(getpid() + 1) + ".txt").c_str());
}

// Only a regular file at the path counts, never what a link or a FIFO
// there leads to, and only its first kilobytes are read.
TEST_F(StateFile, OnlyARegularFileIsReadAndOnlyItsHead)
{
    // Following the link to this file would give CONTENT_REMOTE_MODE_ON, which the checks below
    // would notice.
    const std::string other = home_ + "/elsewhere.txt";
    std::ofstream(other) << "REMOTE_MODE_ON\n";
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    // A blocking open of a FIFO with no writer waits, and /dev/zero has neither an end nor a line
    // feed; hence the time limit below. A failed ASSERT in these lambdas leaves only the lambda,
    // not the test.
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0); }},
        {"link to a device", [&] { ASSERT_EQ(symlink("/dev/zero", path_.c_str()), 0); }},
        {"link to a file", [&] { ASSERT_EQ(symlink(other.c_str(), path_.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        c.plant();
        bool exists = true;
        ContentFileType content = CONTENT_REMOTE_MODE_ON;
        const auto start = std::chrono::steady_clock::now();
        GetPCAppInformation(&exists, &content);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_FALSE(exists) << c.name;
        EXPECT_EQ(content, CONTENT_OTHER) << c.name;
        // mkfifo and symlink fail if the name exists, so each case must clear it. Write further
        // down would otherwise go through the last link.
        unlink(path_.c_str());
    }
    unlink(other.c_str());

    // A first line longer than what is read is not a known one; a large file
    // whose first line is known still is.
    Write(std::string(5000, 'R') + "\n");
    bool exists = false;
    ContentFileType content = CONTENT_REMOTE_MODE_ON;
    GetPCAppInformation(&exists, &content);
    EXPECT_TRUE(exists);
    EXPECT_EQ(content, CONTENT_OTHER);
    // content still holds CONTENT_OTHER from the call before, so the expected value must come from
    // this one.
    Write("REMOTE_MODE_OFF\n" + std::string(1 << 20, 'x'));
    GetPCAppInformation(&exists, &content);
    EXPECT_EQ(content, CONTENT_REMOTE_MODE_OFF);
}

TEST(DiscoveryLists, NullArgumentsAndDestroyContract)
{
    MXSDK2DiscoveryImpl discovery;
    // Its address serves as a marker: after the refused calls, devices must still point here.
    tagMXSDK2DeviceData sentinel{};
    tagMXSDK2DeviceData* devices = &sentinel;
    unsigned long count = 77;
    EXPECT_EQ(discovery.SearchAllUSBDevices(&devices, nullptr), 402);
    EXPECT_EQ(discovery.SearchAllRSDevices(&devices, nullptr), 402);
    EXPECT_EQ(discovery.SearchAllIPDevices(&devices, nullptr), 402);
    EXPECT_EQ(discovery.SearchAllBTDevices(&devices, nullptr), 402);
    EXPECT_EQ(discovery.SearchAllUSBDevices(nullptr, &count), 402);
    EXPECT_EQ(devices, &sentinel);
    EXPECT_EQ(count, 77u);

    EXPECT_EQ(MXSDK2DiscoveryImpl::DestroyListOfDevices(nullptr), 402);
    tagMXSDK2DeviceData* none = nullptr;
    EXPECT_EQ(MXSDK2DiscoveryImpl::DestroyListOfDevices(&none), 402);
    // The call takes over this new[] array and clears the caller's pointer, which then counts as
    // null, the case that gave 402 above.
    tagMXSDK2DeviceData* array = new tagMXSDK2DeviceData[3];
    EXPECT_EQ(MXSDK2DiscoveryImpl::DestroyListOfDevices(&array), 0);
    EXPECT_EQ(array, nullptr);

    bool connected = true;
    EXPECT_EQ(discovery.IsDeviceConnected(nullptr, &connected), 402);
    EXPECT_EQ(discovery.IsDeviceConnected(&sentinel, nullptr), 402);
    tagMXSDK2DeviceData other{};
    // An interface type without connections is not an error: the result is 0 and the answer is
    // false.
    other.interfaceType = 9;
    EXPECT_EQ(discovery.IsDeviceConnected(&other, &connected), 0);
    EXPECT_FALSE(connected);
}

TEST(DiscoveryInstance, OneLiveInstanceAFreshOneAfterwards)
{
    auto first = MXSDK2DiscoveryImpl::GetInstance();
    auto second = MXSDK2DiscoveryImpl::GetInstance();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GetConnectionManager().get(), second->GetConnectionManager().get());
    // A weak_ptr watches the instance without keeping it alive. That it expires after both resets
    // shows that GetInstance holds no owning reference of its own.
    std::weak_ptr<MXSDK2DiscoveryImpl> gone = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_NE(MXSDK2DiscoveryImpl::GetInstance(), nullptr);
}

}  // namespace
