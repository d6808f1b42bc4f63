// Body settings against the simulated instrument: the exact command text,
// the values read back, the guards that send nothing, the baud-rate change
// with the port opened again, the shutters and the Ethernet addresses.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "DataBench.h"
#include "ResultCodes.h"

namespace {

using datatest::Bench;
using datatest::Link;
namespace bs = body_settings;

// The fixture holds nothing of its own. It only carries the Link parameter, so that one test body
// runs once for each link and each run builds its own Bench.
class BodyOverLink : public ::testing::TestWithParam<Link> {};

TEST_P(BodyOverLink, EverySettingIsSentAndReadBack)
{
    Bench b(Bench::Body(), GetParam());
    // Stops here if the port did not open, since every result below would then only repeat that
    // failure.
    ASSERT_EQ(0u, b.opened);
    const SBodyLinks l = b.BodyLinks();
    EXPECT_EQ(0, bs::SetAutoZeroCal(l, 0));
    EXPECT_EQ(0, bs::SetLCDBrightness(l, 0, 5));
    EXPECT_EQ(0, bs::SetLanguage(l, 4));
    EXPECT_EQ(0, bs::SetBuzzerMode(l, 0));
    EXPECT_EQ(0, bs::SetAutoPowerSavingMode(l, 1, 2));
    EXPECT_EQ(0, bs::SetAutoStoreMeasData(l, 1));
    EXPECT_EQ(0, bs::SetBluetoothConnMode(l, 1));
    // The whole list is compared, so it proves both the text and the count: one command per
    // setter, in call order, with the arguments in the order given. SetLCDBrightness(l, 0, 5), for
    // example, goes out as "BLS,0,5".
    EXPECT_EQ((std::vector<std::string>{"AZS,0", "BLS,0,5", "LGS,4", "BZS,0", "APS,1,2", "SMS,1", "BTS,1"}),
              b.Commands());

    // Neither start value is one that the instrument reports below, so the first getter to use
    // each variable has to write it.
    int a = -1, c = -1;
    EXPECT_EQ(0, bs::GetAutoZeroCal(l, &a));
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, bs::GetLCDBrightness(l, &a, &c));
    EXPECT_EQ(0, a);
    EXPECT_EQ(5, c);
    EXPECT_EQ(0, bs::GetLanguage(l, &a));
    EXPECT_EQ(4, a);
    EXPECT_EQ(0, bs::GetBuzzerMode(l, &a));
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, bs::GetAutoPowerSavingMode(l, &a, &c));
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, c);
    EXPECT_EQ(0, bs::GetAutoStoreMeasData(l, &a));
    EXPECT_EQ(1, a);
    EXPECT_EQ(0, bs::GetBluetoothConnMode(l, &a));
    EXPECT_EQ(1, a);
    // No setter above touched the baud rate, so 38400 is the rate the simulated instrument starts
    // with.
    EXPECT_EQ(0, bs::GetBaudRate(l, &a));
    EXPECT_EQ(38400, a);
}

INSTANTIATE_TEST_SUITE_P(Links, BodyOverLink, ::testing::Values(Link::Serial, Link::Tcp));

TEST(BodySettings, RefusedArgumentsSendNothing)
{
    // One bench serves every case, because none of them may change the instrument or send
    // anything. The single check at the end covers them all.
    Bench b;
    const SBodyLinks l = b.BodyLinks();
    // The calls run while the array is built, in the order listed, and the loop below only
    // compares their results. The cases sit just outside the accepted ranges: language 5 is
    // refused where 4 is taken elsewhere, power saving time 3 where 2 is, and brightness levels 0
    // and 6 stand on either side of 5.
    struct Case {
        const char* what;
        int rc;
    } cases[] = {
        {"brightness mode 2", bs::SetLCDBrightness(l, 2, 3)},
        {"brightness level 0", bs::SetLCDBrightness(l, 1, 0)},
        {"brightness level 6", bs::SetLCDBrightness(l, 0, 6)},
        {"auto zero 2", bs::SetAutoZeroCal(l, 2)},
        {"auto zero -1", bs::SetAutoZeroCal(l, -1)},
        {"language 5", bs::SetLanguage(l, 5)},
        {"buzzer 2", bs::SetBuzzerMode(l, 2)},
        {"power saving on, time 3", bs::SetAutoPowerSavingMode(l, 1, 3)},
        {"power saving 2", bs::SetAutoPowerSavingMode(l, 2, 0)},
        {"date format 3", bs::SetBodyDate(l, 3)},
        {"store 2", bs::SetAutoStoreMeasData(l, 2)},
        {"bluetooth 2", bs::SetBluetoothConnMode(l, 2)},
        {"shutter 11", bs::OpenShutterForProbes(l, 11)},
        {"shutter -1", bs::CloseShutterForProbes(l, -1)},
        {"ethernet mode 2", bs::SetEthConnParams(l, 2, "1.1.1.1", "1.1.1.1", "1.1.1.1")},
        {"address 256", bs::SetEthConnParams(l, 0, "256.1.1.1", "255.255.255.0", "1.1.1.1")},
        {"three octets", bs::SetEthConnParams(l, 0, "1.1.1.1", "255.255.255", "1.1.1.1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kMxErrInvalidArgument, c.rc) << c.what;
    // One null pointer among several is enough for the refusal: GetBodyDate gets six good ones and
    // a null for the seconds.
    int v = 0;
    EXPECT_EQ(kMxErrNullPointer, bs::GetAutoZeroCal(l, nullptr));
    EXPECT_EQ(kMxErrNullPointer, bs::GetLCDBrightness(l, &v, nullptr));
    EXPECT_EQ(kMxErrNullPointer, bs::GetBodyDate(l, &v, &v, &v, &v, &v, nullptr, &v));
    EXPECT_EQ(kMxErrNullPointer, bs::GetBaudRate(l, nullptr));
    EXPECT_EQ(kMxErrNullPointer, bs::GetPowerSupplyStatus(l, nullptr));
    // A missing address text has its own code, apart from the invalid-argument code that a
    // malformed address gets above.
    EXPECT_EQ(kMxErrNullPointer, bs::SetEthConnParams(l, 0, "1.1.1.1", nullptr, "1.1.1.1"));
    EXPECT_TRUE(b.Commands().empty()) << b.Dump();
}

TEST(BodySettings, AnInstrumentThatIsNoBodyIsRefusedBeforeAnything)
{
    Bench b(mxsim::Instrument::ProbeType());
    const SBodyLinks l = b.BodyLinks();
    int v = 0;
    char text[16];
    // The kind of instrument is checked before the arguments. A null pointer here and the
    // out-of-range 5 on the next line both give the body-only code, not their own.
    EXPECT_EQ(kMxErrBodyOnly, bs::GetAutoZeroCal(l, nullptr)) << "433 comes before 410";
    EXPECT_EQ(kMxErrBodyOnly, bs::SetAutoZeroCal(l, 5));
    EXPECT_EQ(kMxErrBodyOnly, bs::SetBodyDate(l, 0));
    EXPECT_EQ(kMxErrBodyOnly, bs::GetBatteryStatus(l, &v));
    EXPECT_EQ(kMxErrBodyOnly, bs::GetPowerSupplyStatus(l, &v));
    EXPECT_EQ(kMxErrBodyOnly, bs::GetEthConnParams(l, &v, text, text, text));
    EXPECT_EQ(kMxErrBodyOnly, bs::SetBluetoothConnMode(l, 0));
    EXPECT_TRUE(b.Commands().empty());
    // The baud rate and the shutters serve every instrument.
    EXPECT_EQ(0, bs::GetBaudRate(l, &v));
    // Without a body, probe number 0 goes out as it stands in a single "DMT,0,1". A body turns 0
    // into one command for each of its probes.
    EXPECT_EQ(0, bs::OpenShutterForProbes(l, 0));
    EXPECT_EQ((std::vector<std::string>{"BPR", "DMT,0,1"}), b.Commands());
}

TEST(BodySettings, ClockIsSetToTheLocalTimeAndReadBack)
{
    Bench b;
    const SBodyLinks l = b.BodyLinks();
    // SetBodyDate takes the time itself, so the test can only bracket it between two readings of
    // the clock.
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(0, bs::SetBodyDate(l, 2));
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(1u, b.Commands().size());
    const std::string sent = b.Commands()[0];
    // "BDS,YYYY,MM,DD,hh,mm,ss,2" with the local time of the call.
    bool matches = false;
    // Tries each second of the bracket. If the call began at 12:00:59 and ended at 12:01:00,
    // either text is accepted.
    for (std::time_t t = before; t <= after && !matches; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char expected[64];
        // The closing 2 is the date format passed to SetBodyDate; the other fields are
        // zero-padded, as strftime writes them.
        std::strftime(expected, sizeof expected, "BDS,%Y,%m,%d,%H,%M,%S,2", &local);
        matches = sent == expected;
    }
    EXPECT_TRUE(matches) << sent;
    int y, mo, d, h, mi, s, f;
    ASSERT_EQ(0, bs::GetBodyDate(l, &y, &mo, &d, &h, &mi, &s, &f));
    // Only the year and the format are compared, since the finer fields may have moved on by the
    // time of the read. tm_year counts from 1900, hence the addition.
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(local.tm_year + 1900, y);
    EXPECT_EQ(2, f);
}

TEST(BodySettings, PowerSupplyFromTheBatteryStatus)
{
    Bench b;
    const SBodyLinks l = b.BodyLinks();
    int external = -1;
    EXPECT_EQ(0, bs::GetPowerSupplyStatus(l, &external));
    EXPECT_EQ(0, external);
    // Battery status 4 is the one that counts as external supply: the result turns from 0 to 1,
    // while GetBatteryStatus gives the 4 itself.
    b.sim->Update([](mxsim::Instrument& in) { in.settings["body.battery"] = "4"; });
    EXPECT_EQ(0, bs::GetPowerSupplyStatus(l, &external));
    EXPECT_EQ(1, external);
    int status = 0;
    EXPECT_EQ(0, bs::GetBatteryStatus(l, &status));
    EXPECT_EQ(4, status);
    // An error reply with number n comes back as 500 + n, so 12 becomes 512, also through a getter
    // that derives its value from another command.
    b.sim->InjectFor("BSR", mxsim::Fault::Er(12));
    EXPECT_EQ(512, bs::GetPowerSupplyStatus(l, &external));
}

TEST(BodySettings, BaudRatesByFamilyAndKind)
{
    // Which rates are refused depends on the instrument: 600 and 1200 on the MX-9A, 460800 and
    // 921600 on a body. A later test has 921600 accepted where the instrument is no body.
    struct Case {
        mxsim::Instrument in;
        int rate;
        int rc;
    } cases[] = {{mxsim::Instrument::Mx9A(), 1200, kMxErrBaudRate},
                 {mxsim::Instrument::Mx9A(), 600, kMxErrBaudRate},
                 {Bench::Body(), 921600, kMxErrBaudRate},
                 {Bench::Body(), 460800, kMxErrBaudRate},
                 {Bench::Body(), 1000, kMxErrBaudRate},
                 {Bench::Body(), -9600, kMxErrBaudRate}};
    for (Case& c : cases) {
        Bench b(c.in);
        // The flag has to match the instrument before BodyLinks() is called, because the rate
        // check goes by the kind of instrument.
        b.body = c.in.body;
        EXPECT_EQ(c.rc, bs::SetBaudRate(b.BodyLinks(), c.rate)) << c.rate;
        EXPECT_TRUE(b.Commands().empty());
    }
}

TEST(BodySettings, BaudRateChangeOpensTheSerialPortAgainAtTheNewRate)
{
    Bench b;
    // The links are made before the rate change and used again after it, so they have to keep
    // working once the port has been reopened.
    const SBodyLinks l = b.BodyLinks();
    ASSERT_EQ(0, bs::SetBaudRate(l, 115200));
    // The stored port spec has to follow the change as well, since it holds the rate the port is
    // opened with.
    EXPECT_EQ(115200, static_cast<SCommPortSpec*>(b.spec.get())->baudRate);
    // The instrument answers only at its new speed.
    int rate = 0;
    ASSERT_EQ(0, bs::GetBaudRate(l, &rate)) << b.Dump();
    EXPECT_EQ(115200, rate);
    EXPECT_EQ((std::vector<std::string>{"BPS,115200", "BPR"}), b.Commands());
}

TEST(BodySettings, Mx9FamilyReadsTheStatusAfterARateChange)
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A();
    Bench b(in, Link::Tcp);
    b.body = false;
    ASSERT_EQ(0, bs::SetBaudRate(b.BodyLinks(), 921600)) << "not a body: the fast rates are taken";
    // After the rate change the MX-9 family gets a status read, "STR,1". The body in the test
    // above gets none.
    EXPECT_EQ((std::vector<std::string>{"BPS,921600", "STR,1"}), b.Commands());
}

TEST(BodySettings, ShuttersOfEveryProbeOfABody)
{
    Bench b;
    const SBodyLinks l = b.BodyLinks();
    // 0 addresses every probe, and this body has them at numbers 1 and 3; any other number
    // addresses that probe alone. The last field of the command is 1 to open and 0 to close.
    ASSERT_EQ(0, bs::OpenShutterForProbes(l, 0));
    ASSERT_EQ(0, bs::CloseShutterForProbes(l, 3));
    EXPECT_EQ((std::vector<std::string>{"DMT,1,1", "DMT,3,1", "DMT,3,0"}), b.Commands());
    // A refusal of one probe no longer passes for success; the other probe
    // still gets its command.
    b.Clear();
    // Only the close command of probe 1 is refused. The call still goes on to probe 3 and then
    // returns the refusal, 500 + 10.
    b.sim->InjectFor("DMT,1,0", mxsim::Fault::Er(10));
    EXPECT_EQ(510, bs::CloseShutterForProbes(l, 0));
    EXPECT_EQ((std::vector<std::string>{"DMT,1,0", "DMT,3,0"}), b.Commands());
    b.probeNumbers.clear();
    SBodyLinks broken = b.BodyLinks();
    // When the probes cannot be listed, the call ends with an error instead of treating the body
    // as one without probes.
    broken.probeNumbers = [](std::vector<int>*) { return 599; };
    EXPECT_EQ(kMxErrNoCode, bs::OpenShutterForProbes(broken, 0));
}

TEST(BodySettings, EthernetAddressesTravelWithThreeDigitOctets)
{
    Bench b;
    const SBodyLinks l = b.BodyLinks();
    ASSERT_EQ(0, bs::SetEthConnParams(l, 0, "192.168.0.5", "255.255.255.0", "192.168.000.1"));
    ASSERT_EQ(0, bs::SetEthConnParams(l, 1, "", "", ""));
    EXPECT_EQ((std::vector<std::string>{"ENS,0,192168000005,255255255000,192168000001", "ENS,1"}), b.Commands());
    int mode = -1;
    // Sixteen characters hold exactly four octets of three digits, three dots and the terminating
    // null.
    char address[16], mask[16], gateway[16];
    ASSERT_EQ(0, bs::GetEthConnParams(l, &mode, address, mask, gateway));
    // The mode is now 1, but the addresses sent with mode 0 are still stored and read back.
    EXPECT_EQ(1, mode);
    EXPECT_STREQ("192.168.000.005", address);
    EXPECT_STREQ("255.255.255.000", mask);
    EXPECT_STREQ("192.168.000.001", gateway);
    // An over-long address token is cut to twelve digits: its dotted form fits.
    b.sim->OnExact(
        "ENR", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Ok("0,123456789012345678,1,22"); });
    // Filled with x so that the comparison only holds if the call writes its own terminating null.
    std::memset(address, 'x', sizeof address);
    ASSERT_EQ(0, bs::GetEthConnParams(l, &mode, address, mask, gateway));
    EXPECT_STREQ("123.456.789.012", address);
    // A token too short for a full address comes back as it is, without dots.
    EXPECT_STREQ("1", mask);
}

TEST(BodySettings, ConnectionAddressFollowsTheTextRule)
{
    Bench b(Bench::Body(), Link::Tcp);
    const SBodyLinks l = b.BodyLinks();
    std::string id;
    ASSERT_EQ(0u, b.handle->GetPortID(&id));
    char text[64];
    // Too small on purpose: the call fails but sets size to the length needed, including the
    // terminating null. A second call with exactly that size succeeds.
    unsigned long size = 5;
    EXPECT_EQ(kMxErrBufferTooSmall, bs::GetConnectionAddress(l, text, &size));
    EXPECT_EQ(id.size() + 1, size);
    size = id.size() + 1;
    EXPECT_EQ(0, bs::GetConnectionAddress(l, text, &size));
    EXPECT_EQ(id, text);
    EXPECT_EQ(kMxErrNullPointer, bs::GetConnectionAddress(l, nullptr, &size));
    SBodyLinks none = l;
    // With no port there is nothing to ask for an address. The address comes from the port object,
    // so no command is sent in any of these calls.
    none.port = nullptr;
    EXPECT_EQ(kMxErrNoSuchObject, bs::GetConnectionAddress(none, text, &size));
    EXPECT_TRUE(b.Commands().empty());
}

TEST(BodySettings, ErrorRepliesGiveTheirCodes)
{
    Bench b;
    const SBodyLinks l = b.BodyLinks();
    b.sim->InjectFor("AZS", mxsim::Fault::Er(17));
    EXPECT_EQ(517, bs::SetAutoZeroCal(l, 1));
    // The refusal must come before the port is reopened; otherwise the port would run at 9600
    // while the instrument stayed at 38400.
    b.sim->OnExact("BPS,9600", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Error(10); });
    EXPECT_EQ(510, bs::SetBaudRate(l, 9600));
    EXPECT_EQ(38400, static_cast<SCommPortSpec*>(b.spec.get())->baudRate) << "the port keeps its rate";
    b.sim->InjectFor("ENR", mxsim::Fault::Er(10));
    int mode = 7;
    // The same buffer is passed for all three addresses, so one comparison shows that a failed
    // read wrote none of them.
    char address[16] = "unchanged";
    EXPECT_EQ(510, bs::GetEthConnParams(l, &mode, address, address, address));
    EXPECT_EQ(7, mode);
    EXPECT_STREQ("unchanged", address);
}

}  // namespace
