// Connection start-up against the simulated instrument: the whole command
// sequence, the probes it builds, its refusals and failures, and what the
// status readout makes of the replies.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbesImpl.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Fault;
using mxsim::Instrument;
using mxsim::Probe;

// Takes the link as its parameter, so each test below runs once over the serial line and once over
// TCP and must give the same commands and the same probes on both.
class StartUpOnLink : public ::testing::TestWithParam<Link> {};

TEST_P(StartUpOnLink, Mx7BodyWithThreeProbes)
{
    InstrumentBench b(golden::Mx7Body(), GetParam());
    // The test makes no Configure call of its own: the connection is made in here, and all the
    // checks that follow read the state it leaves, so it has to stay first.
    golden::ExpectStartUp(b, golden::Mx7BodyStartUp());
    // Probes 1, 3 and 10 with their default IDs; all three are output probes.
    EXPECT_EQ(Peer::Probes(*b.mx).size(), 3u);
    MXSDK2ProbesImpl* probes = nullptr;
    ASSERT_EQ(b.mx->get_Probes(&probes), 0);
    // An item is asked for by its text ID, "P10" for probe 10, and must be the very object the
    // peer finds by number, not a second one with equal contents.
    for (int n : {1, 3, 10}) {
        MXSDK2ProbeImpl* p = nullptr;
        EXPECT_EQ(probes->get_Item(("P" + std::to_string(n)).c_str(), &p), 0) << n;
        EXPECT_EQ(p, Peer::Probe(*b.mx, n));
    }
    MXSDK2OutputProbesImpl* outputs = nullptr;
    ASSERT_EQ(b.mx->get_OutputProbes(&outputs), 0);
    int count = 0;
    EXPECT_EQ(outputs->get_Count(&count), 0);
    EXPECT_EQ(count, 3);
    char id[8];
    unsigned long size = sizeof id;
    EXPECT_EQ(b.mx->get_DisplayProbe(id, &size), 0);
    EXPECT_STREQ(id, "P1");
    // A body asks for the combined colour-and-flicker reply.
    EXPECT_EQ(Peer::MesSwitch(*b.mx), 1);
}

TEST_P(StartUpOnLink, Mx9)
{
    InstrumentBench b(golden::Mx9(), GetParam());
    golden::ExpectStartUp(b, golden::Mx9StartUp());
    EXPECT_TRUE(Peer::MX9(*b.mx));
    // The opposite of the body's 1 above: the start-up sets this switch by the kind of instrument.
    EXPECT_EQ(Peer::MesSwitch(*b.mx), 0);
    EXPECT_EQ(Peer::Property(*b.mx).asyncWaveformSetting, 1);
    EXPECT_EQ(Peer::Property(*b.mx).displayMode, 0);  // restored
}

// The lambda's text becomes the end of the test's name, which GoogleTest wants unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Links, StartUpOnLink, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Serial ? "Serial" : "Tcp"; });

// ---------------------------------------------------------------- probe lists

struct ListCase {
    const char* name;
    std::vector<int> connected;  // probes of the instrument
    const char* list;            // SetConfiguration's probe list
    // Put into the object before it connects; with 1 the list "0" builds a single probe instead of
    // all the connected ones.
    int autoConfig;
    int result;
    // Compared as a whole vector, so the order counts too; empty where the start-up is refused.
    std::vector<int> probes;  // probe objects built
};

// GoogleTest finds this by the argument's type and prints the name with a failed case; without it
// the parameter would show as raw bytes.
void PrintTo(const ListCase& k, std::ostream* os) { *os << k.name; }

class ProbeLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(ProbeLists, BuildTheProbesOfTheList)
{
    const ListCase& k = GetParam();
    std::vector<Probe> probes;
    // The remainder keeps each ID at eight characters: probe 3 gets "00000003" and probe 10 gets
    // "00000000", not the nine characters that its full number would give.
    for (int n : k.connected)
        probes.push_back(Probe::Make(n, 810, "0000000" + std::to_string(n % 10)));
    InstrumentBench b(Instrument::Body("12345678", probes));
    // Has to come before Configure, which decides there how many probes to build.
    Peer::AutoConfig(*b.mx) = k.autoConfig;
    EXPECT_EQ(b.Configure(k.list), k.result) << b.Dump();
    std::vector<int> built;
    for (auto& entry : Peer::Probes(*b.mx))
        built.push_back(entry.first);
    EXPECT_EQ(built, k.probes);
}

// In the last case probe 1 is connected and 4 is not: one missing probe refuses the whole list
// with 412, and no object is left for probe 1 either.
INSTANTIATE_TEST_SUITE_P(Cases, ProbeLists,
                         ::testing::Values(ListCase{"AllConnected", {1, 3, 10}, "0", 0, 0, {1, 3, 10}},
                                           // "10" sorts before "2" as text: the single probe is 10.
                                           ListCase{"SingleProbeSortsAsText", {2, 10}, "0", 1, 0, {10}},
                                           ListCase{"DuplicatesDropped", {2, 3}, "2 2 3", 0, 0, {2, 3}},
                                           // The "1" of "10" is not probe 1.
                                           ListCase{"OneIsNotTen", {10}, "1", 0, 412, {}},
                                           ListCase{"NotConnected", {1, 3}, "1 4", 0, 412, {}}),
                         [](const auto& info) { return info.param.name; });

// With probes 2 and 10 connected, the text order makes 10 the single probe. The output list, the
// display probe and get_SingleProbe must then agree on it, the last one by returning the same
// object as the probe map.
TEST(StartUp, SingleProbeConfigurationKeepsOnlyTheDisplayProbeAsOutput)
{
    InstrumentBench b(
        Instrument::Body("12345678", {Probe::Make(2, 810, "22222222"), Probe::Make(10, 810, "10101010")}));
    Peer::AutoConfig(*b.mx) = 1;
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    MXSDK2OutputProbesImpl* outputs = nullptr;
    ASSERT_EQ(b.mx->get_OutputProbes(&outputs), 0);
    int count = 0;
    EXPECT_EQ(outputs->get_Count(&count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Peer::DisplayProbeID(*b.mx), "P10");
    EXPECT_EQ(b.mx->SetSingleProbeNumber(), 0);
    MXSDK2ProbeImpl* single = nullptr;
    EXPECT_EQ(b.mx->get_SingleProbe(&single), 0);
    EXPECT_EQ(single, Peer::Probe(*b.mx, 10));
}

// ---------------------------------------------------------------- refusals and failures

TEST(StartUp, BaudRatesOutsideTheListAreRefusedOnRs232cOnly)
{
    {
        // The third argument is the port type, 1 for RS-232C and 0 for USB, and the fourth the
        // baud rate. The empty command list shows that the rate is refused before anything reaches
        // the instrument.
        InstrumentBench b(golden::Mx7Body());
        EXPECT_EQ(b.Configure("0", 1, 1, 12345), 409);
        EXPECT_TRUE(b.Commands().empty());
    }
    {
        // On USB the port opens at 38400, the line the instrument answers at.
        InstrumentBench b(golden::Mx7Body());
        EXPECT_EQ(b.Configure("0", 1, 0, 12345), 0) << b.Dump();
    }
}

TEST(StartUp, InstrumentNumberBelowOneSendsNothing)
{
    InstrumentBench b(golden::Mx7Body());
    EXPECT_EQ(b.Configure("0", 0), 407);
    EXPECT_TRUE(b.Commands().empty());
}

TEST(StartUp, WithoutConnectionManager)
{
    // Built directly and not through the bench, to hand the constructor a null manager; the call
    // must come back with 599 instead of using the pointer.
    MXSDK2MxImpl mx(nullptr);
    EXPECT_EQ(mx.SetConfiguration(1, "0", 0, 38400, 1, "/dev/null"), 599);
}

TEST(StartUp, PortThatCannotBeOpened)
{
    InstrumentBench b(golden::Mx7Body());
    // Goes past the bench's Configure so that the path can be one that does not exist; the open
    // failure has its own code, 299, apart from the general 599.
    EXPECT_EQ(b.mx->SetConfiguration(1, "0", 0, 38400, 1, "/nonexistent/tty"), 299);
}

TEST(StartUp, DateCommandUnknownToTheInstrumentIsNoError)
{
    InstrumentBench b(golden::Mx7Body());
    // An instrument error n comes out as 500 + n, so ER11 below gives 511. Only ER10 is passed
    // over for this command; any wider tolerance would let the second half connect.
    b.sim->InjectFor("CDS", Fault::Er(10));
    EXPECT_EQ(b.Configure(), 0) << b.Dump();
    InstrumentBench c(golden::Mx7Body());
    c.sim->InjectFor("CDS", Fault::Er(11));
    EXPECT_EQ(c.Configure(), 511);
    // A failed start-up releases what it built.
    MXSDK2ProbesImpl* probes = nullptr;
    EXPECT_EQ(c.mx->get_Probes(&probes), 425);
}

TEST(StartUp, RemoteLockRefused)
{
    InstrumentBench b(golden::Mx7Body());
    // The same ER10 that the date command may give is fatal here. COM,2 is the first command of
    // the start-up, and after its refusal nothing more is sent, not even the COM,0 that ends other
    // failed start-ups.
    b.sim->InjectFor("COM,2", Fault::Er(10));
    EXPECT_EQ(b.Configure(), 599);
    EXPECT_EQ(b.Commands(), std::vector<std::string>{"COM,2"});
}

TEST(StartUp, SerialNumberLongerThanEightCharacters)
{
    InstrumentBench b(golden::Mx7Body());
    b.sim->Update([](Instrument& in) { in.serial = "123456789"; });
    EXPECT_EQ(b.Configure(), 599);
}

// An identity reply without the family, the unit's name or the version
// identifies nothing: the start-up ends there with 438 ("data not found"),
// on every link.
TEST(StartUp, IdentityReplyWithoutItsFieldsEndsTheStartUp)
{
    // Each reply begins with a good "OK00", so only the check of the fields can stop it: all
    // fields empty, no fields at all, an empty version, a blank family and a blank name. Fields of
    // spaces count as missing.
    const char* replies[] = {"OK00,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r",
                             "OK00\r", "OK00,MX-7,0,MX-DP8,\r", "OK00,  ,0,MX-DP8,Ver.1.40.0000\r",
                             "OK00,MX-7,0,   ,Ver.1.40.0000\r"};
    for (Link link : {Link::Serial, Link::Tcp}) {
        for (const char* reply : replies) {
            InstrumentBench b(golden::Mx7Body(), link);
            b.sim->InjectFor("IDO,1", Fault::Garbage(reply), -1);
            EXPECT_EQ(b.Configure(), 438) << reply << b.Dump();
            // Nothing but the reset's "COM,0" (remote mode off) after it.
            const std::vector<std::string> c = b.Commands();
            const auto ido = std::find(c.begin(), c.end(), "IDO,1");
            // Keeps ido + 1 below from stepping past the end when the command was never sent. The
            // comparison that follows also rules out a second "IDO,1".
            ASSERT_NE(ido, c.end()) << reply;
            EXPECT_EQ(std::vector<std::string>(ido + 1, c.end()), std::vector<std::string>{"COM,0"}) << reply;
        }
    }
}

TEST(StartUp, DeviceStatusTimeOutEndsTheStartUp)
{
    InstrumentBench b(golden::Mx7Body());
    b.sim->InjectFor("STR,3,23", Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.Configure(), 215);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The device status waits 2000 ms, not the port's 15000 ms.
    EXPECT_GE(ms.count(), 1900);
    // Leaves seven seconds for the rest of the start-up but stays well under 15000, so a read that
    // fell back to the port's own time-out would fail here.
    EXPECT_LT(ms.count(), 9000);
}

TEST(StartUp, ClosedShutterIsOpened)
{
    InstrumentBench b(golden::Mx7Body());
    b.OnProbe(3, [](Probe& p) { p.settings["zeroCal"] = "2"; });
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    const std::vector<std::string> c = b.Commands();
    ASSERT_GE(c.size(), 2u);
    // Probe 10 is the last of the three, so its status query just before DMT shows that the
    // shutter of probe 3 is opened only after every probe has been read.
    EXPECT_EQ(c[c.size() - 2], "STR,10,23");
    EXPECT_EQ(c.back(), "DMT,3,1");
}

// ---------------------------------------------------------------- status readout

TEST(StatusReadout, FlickerDisplayModeFromMethodAndCircuit)
{
    struct Case {
        const char* display;  // instrument's display number
        const char* kind;     // flicker method
        const char* key;      // its circuit setting
        const char* circuit;
        int mode;  // SDK display mode
    };
    // Display 6 does not settle the mode alone: the method picks which circuit setting counts, and
    // that setting can change the result, as 13 and 10 show for method 2. The last two rows differ
    // only in the display number: 8 becomes 9, while 5 stays 5.
    for (const Case& k : {Case{"6", "2", "waveformCircuit", "0", 13}, Case{"6", "2", "waveformCircuit", "1", 10},
                          Case{"6", "1", "jeitaCircuit", "0", 12}, Case{"6", "0", "fmaCircuit", "0", 11},
                          Case{"8", "0", "fmaCircuit", "1", 9}, Case{"5", "0", "fmaCircuit", "1", 5}}) {
        Instrument in = Instrument::ProbeType(810);
        in.probes[0].settings["display"] = k.display;
        in.probes[0].settings["kind"] = k.kind;
        in.probes[0].settings[k.key] = k.circuit;
        InstrumentBench b(in);
        ASSERT_EQ(b.Configure(), 0) << b.Dump();
        EXPECT_EQ(Peer::Read(*b.mx).displayMode, k.mode) << k.display << " " << k.kind << " " << k.circuit;
    }
}

TEST(StatusReadout, DisplayProbeNotConnectedIsReplacedByTheFirstConnected)
{
    Instrument in = Instrument::Body("12345678", {Probe::Make(10, 810, "10101010")});
    in.displayProbe = 1;  // shown, but not connected
    InstrumentBench b(in);
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    const std::vector<std::string> c = b.Commands();
    const auto at = std::find(c.begin(), c.end(), "STR,11");
    ASSERT_NE(at, c.end());
    // The replacement is written to the instrument at once, before the next status query, and the
    // readout then holds the new probe and not the 1 it was told.
    EXPECT_EQ(*(at + 1), "DPR,10");
    EXPECT_EQ(Peer::Read(*b.mx).displayProbeText, "10");
}

TEST(StatusReadout, Mx9SampleCountGivesItsExponent)
{
    Instrument in = Instrument::Mx9A();
    // The last field is the sample count. 1000 is no power of two: 2^9 = 512 is too few and 2^10 =
    // 1024 covers it, so the exponent is 10 while the count itself stays 1000. Cutting the
    // logarithm off would give 9.
    in.probes[0].settings["wcrAsync0"] = "0,3000.0,1000";
    InstrumentBench b(in);
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    EXPECT_EQ(Peer::Read(*b.mx).waveformAfeSampleCount, 1000);
    EXPECT_EQ(Peer::Read(*b.mx).waveformAfeSampleExponent, 10);
}

TEST(StatusReadout, StopRowErrorEndsTheReadout)
{
    InstrumentBench b(golden::Mx7Body());
    // Both halves inject the same error, ER12, and differ only in the row it hits: row 21 ends the
    // readout and with it the start-up, row 7 is passed over.
    b.sim->InjectFor("STR,21", Fault::Er(12));
    EXPECT_EQ(b.Configure(), 599);  // the readout's 512 fails the start-up
    b.sim->ClearFaults();
    InstrumentBench c(golden::Mx7Body());
    c.sim->InjectFor("STR,7", Fault::Er(12));  // a "skip" row
    EXPECT_EQ(c.Configure(), 0);
}

// ---------------------------------------------------------------- remote mode

TEST(RemoteMode, SilenceToRemoteOffCountsAsDone)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    b.sim->InjectFor("COM,0", Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.mx->put_RemoteMode(0), 0);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The lower bound shows that the call does wait for a reply, about half a second, and the
    // upper one that it does not sit out the port's 15000 ms.
    EXPECT_GE(ms.count(), 450);
    EXPECT_LT(ms.count(), 3000);
    // Values below and above the range have separate codes; 2, the value the start-up itself sends
    // as "COM,2", is still inside it.
    EXPECT_EQ(b.mx->put_RemoteMode(-1), 423);
    EXPECT_EQ(b.mx->put_RemoteMode(3), 424);
}

}  // namespace
