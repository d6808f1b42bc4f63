// The probe's commands against the simulated instrument: the exact text on
// the wire, what the replies fill in, the firmware gates at their boundary
// versions, the status readout, every setting read back after it was set,
// package data, and ER replies.
#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "CommPort.h"
#include "Connection.h"
#include "EthernetPort.h"
#include "InLocale.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "ProbeTestPeer.h"
#include "mxsim/mxsim.h"

namespace {

using Peer = MXSDK2ProbeImplTestPeer;
using Dir = mxsim::TranscriptEntry::Direction;
// The package reader marks colour values it can't work out with this number.
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Link { Serial, Tcp };

// One simulated instrument on a serial line (a PTY) or TCP, a port of the
// SDK on it, and probe 1 wired as the instrument object wires it.
class Bench {
public:
    // timeoutMs: the port's default read time-out, which the probe's reads use.
    explicit Bench(mxsim::Instrument in, Link link = Link::Serial, int timeoutMs = 15000) : link_(link)
    {
        // Set before the move, because the simulator takes over the instrument object on the next
        // line.
        in.remoteMode = 1;
        sim = std::make_unique<mxsim::Simulator>(std::move(in));
        if (link == Link::Serial) {
            // The server works on the simulator by reference, so the simulator has to outlive it.
            serial_ = mxsim::SerialServer::OpenPty(*sim);
            auto port = std::make_shared<CCommPort>();
            SCommPortSpec spec(serial_->SlavePath(), 0);
            spec.timeoutMs = timeoutMs;
            // The result is kept for ASSERT_BENCH, because a fatal gtest assertion can't be used
            // in a constructor.
            opened = port->Open(&spec);
            handle = port;
        } else {
            // An address of its own keeps benches that exist at the same time apart.
            tcp_ = std::make_unique<mxsim::TcpServer>(*sim, mxsim::UniqueLoopbackAddress());
            auto port = std::make_shared<CEthernetPort>();
            SEthPortSpec spec(tcp_->Address());
            spec.timeoutMs = timeoutMs;
            opened = port->Open(&spec);
            handle = port;
        }
        mutex = std::make_shared<CConnectionMutex>();
        // Puts the instrument-level status into its start state before a probe is given a pointer
        // to it.
        InitMxStatus(instrument);
        instrument.configType = 0;
        memory.reset();
        // Wiring comes last, since it hands the handle, the mutex and the addresses of the status
        // objects to the probe.
        Wire(probe);
    }
    ~Bench()
    {
        // The probe is destroyed before the port closes, so no probe is left that could use the
        // closed handle. The handle is tested first because it is a pointer that may be empty.
        probe.reset();
        if (handle)
            handle->Close();
    }

    // Wires a probe (number 1) as the instrument's start-up does.
    void Wire(std::unique_ptr<MXSDK2ProbeImpl>& p)
    {
        // Replaces whatever probe the pointer held, so one bench can be wired again on the same
        // open port.
        p = std::make_unique<MXSDK2ProbeImpl>();
        p->SetNumber(1);
        p->SetID("P1");
        aliases.SetAliasID(1, "P1");
        p->m_pProbeAliasID = &aliases;
        p->m_pConnectionHandle = handle;
        p->m_pConnectionMutex = mutex;
        p->m_pCalc = &calc;
        p->SetpSMSCurrent(&memory);
        // The probe keeps its own status in m_sMxStatus and writes changed settings through this
        // pointer too. Tests therefore check both copies.
        p->m_pPrptyMxStatus = &instrument;
    }
    // What crossed to the instrument since the last Clear, CRs included; on
    // TCP the texts of the host's frames (00 00 lenLo lenHi + text), each
    // frame checked.
    std::string Sent() const
    {
        // The serial line carries the bare command text, so the log can be returned as it is.
        if (link_ == Link::Serial)
            return sim->Log().Wire(Dir::In, mxsim::LinkKind::Serial);
        const std::string wire = sim->Log().Wire(Dir::In, mxsim::LinkKind::Tcp);
        std::string text;
        std::size_t i = 0;
        // A frame has four header bytes followed by its text. "STR,1,15" with its CR is 9 bytes
        // long, so its header is 00 00 09 00 and the next frame starts 13 bytes further on.
        while (i + 4 <= wire.size()) {
            EXPECT_EQ(0, wire[i]);
            EXPECT_EQ(0, wire[i + 1]);
            // The length has its low byte first. The casts stop a byte above 127 from being
            // sign-extended into a wrong length.
            const std::size_t n =
                static_cast<unsigned char>(wire[i + 2]) | (static_cast<unsigned char>(wire[i + 3]) << 8);
            text += wire.substr(i + 4, n);
            i += 4 + n;
        }
        // The position matches the size only when the last frame is complete: a cut header leaves
        // it short of the end, and a cut text pushes it past.
        EXPECT_EQ(wire.size(), i) << "a partial frame";
        return text;
    }
    std::vector<std::string> Commands() const { return sim->Log().Commands(); }
    std::string Dump() const { return sim->Log().Dump(); }

    // Declared first and so destroyed last, after the servers that refer to it.
    std::unique_ptr<mxsim::Simulator> sim;
    std::shared_ptr<CConnectionHandle> handle;
    std::shared_ptr<CConnectionMutex> mutex;
    // Starts as a failure value, so only a successful Open can bring it to 0.
    unsigned int opened = 1;
    CProbeAliasID aliases;
    CalcFunctions calc{false};
    tagMXSDK2MemoryStatus memory{};
    SMxStatus instrument;
    std::unique_ptr<MXSDK2ProbeImpl> probe;

private:
    Link link_;
    std::unique_ptr<mxsim::SerialServer> serial_;
    std::unique_ptr<mxsim::TcpServer> tcp_;
};

// The default version meets the version limits that the gate test below checks for this family, so
// tests that aren't about firmware don't run into them.
mxsim::Instrument Mx7Probe(int type = 810, const char* version = "Ver.1.75.0000")
{
    mxsim::Instrument in = mxsim::Instrument::ProbeType(type, "12345678");
    in.version = version;
    return in;
}

// The default version lies above the MX-9 multi-channel limit of Ver.1.15.0001.
mxsim::Instrument Mx9(const char* version = "Ver.1.20.0000")
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A("23456789");
    in.version = version;
    return in;
}

mxsim::Instrument Body()
{
    mxsim::Instrument in = mxsim::Instrument::Body("34567890");
    in.version = "Ver.1.75.0000";
    return in;
}

// A copy of a field of a packed record (a reference to it may be misaligned).
template <class T>
T Val(T v)
{
    return v;
}

// The assertion returns from the function that uses it, so it belongs directly in the body of a
// test and not in a helper that returns a value.
#define ASSERT_BENCH(b) ASSERT_EQ(0u, (b).opened) << "the SDK's port did not open"

// ---------------------------------------------------------------- probe commands

TEST(ProbeWire, TemperatureChangeAndZeroCalibrationStatus)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    // Changes the simulated probe's state directly, without a command, so the wire log below holds
    // only what the SDK sent.
    b.sim->Update([](mxsim::Instrument& in) {
        in.probes[0].settings["deltaTemp"] = "-0.35";
        in.probes[0].settings["zeroCal"] = "2";
    });
    double delta = 0;
    int status = 0;
    ASSERT_EQ(0, b.probe->get_CurrDeltaTemp(&delta));
    ASSERT_EQ(0, b.probe->get_ZeroCalStatus(&status));
    // Neither call asks for the model first: the two queries are the whole traffic.
    EXPECT_EQ("STR,1,15\rSTR,1,23\r", b.Sent());
    EXPECT_DOUBLE_EQ(-0.35, delta);
    EXPECT_EQ(2, status);
    EXPECT_EQ(2, b.probe->m_nZeroCalStatus);

    // An error reply keeps what was there.
    b.sim->InjectFor("STR,1,23", mxsim::Fault::Er(23));
    // An instrument error code is reported as 500 plus its number, so ER23 becomes 523. The same
    // rule gives the other 5xx results in these tests.
    EXPECT_EQ(523, b.probe->get_ZeroCalStatus(&status));
    EXPECT_EQ(2, status);
    EXPECT_EQ(2, b.probe->m_nZeroCalStatus);
    EXPECT_EQ(410, b.probe->get_CurrDeltaTemp(nullptr));
}

TEST(ProbeWire, SilenceGivesThePortsTimeOut)
{
    // The short time-out keeps the test fast, as the call has to wait it out in full.
    Bench b(Mx7Probe(), Link::Serial, 500);
    ASSERT_BENCH(b);
    b.sim->InjectFor("STR,1,15", mxsim::Fault::Silence());
    double delta = 3.0;
    const int rc = b.probe->get_CurrDeltaTemp(&delta);
    // Silence has its own code, distinct from the 5xx range of error replies, and the caller's
    // value survives.
    EXPECT_EQ(215, rc);
    EXPECT_EQ(3.0, delta);
}

#ifdef MX_TEST_LOCALE_DIR
// In a child process: the C library keeps what a locale load allocates.
// Only the SDK's thread takes the decimal-comma locale; the simulated
// instrument's threads stay in "C".
TEST(ProbeWire, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // The child returns its findings as one string, which the parent compares with an empty one.
    // Failures are therefore collected as text instead of through gtest macros.
    const std::string report = InLocale("C", [] {
        std::string report;
        const locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
        // A null locale means it isn't installed. The word is passed back because the skip has to
        // happen in the test body.
        if (comma == static_cast<locale_t>(nullptr))
            return std::string("SKIP");
        // uselocale affects just the calling thread, unlike setlocale, which changes the whole
        // process.
        uselocale(comma);
        // Makes sure the comma is really in use. Otherwise the checks below would pass without
        // testing anything.
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 1.5);
        if (std::string(text) != "1,50")
            report += "locale not in use; ";
        Bench b(Mx7Probe());
        b.sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["deltaTemp"] = "-0.35"; });
        b.probe->m_sMxStatus.displayMode = 0;
        double delta = 0;
        if (b.opened != 0)
            report += "port; ";
        // Covers the formatting direction: 59.94 must go out with a point in both the command and
        // the stored text.
        if (b.probe->put_SyncMode(4, 59.94) != 0)
            report += "put_SyncMode; ";
        if (b.probe->get_CurrDeltaTemp(&delta) != 0)
            report += "get_CurrDeltaTemp; ";
        if (b.Sent().find("SCS,1,4,59.94\r") == std::string::npos)
            report += "wire: " + b.Sent() + "; ";
        if (b.probe->m_sMxStatus.syncFrequencyText != "59.94")
            report += "text; ";
        // Covers the parsing direction: a comma-locale parser would stop at the point and give 0
        // instead of -0.35.
        if (delta != -0.35)
            report += "reply number; ";
        return report;
    });
    if (report == "SKIP")
        GTEST_SKIP() << "no de_DE locale";
    EXPECT_EQ("", report);
}
#endif

// ---------------------------------------------------------------- identity

TEST(ProbeWire, FamilyTypeAndNameOfAnMX9A)
{
    Bench b(Mx9());
    ASSERT_BENCH(b);
    int type = 0;
    ASSERT_EQ(0, b.probe->get_TypeNO(&type));
    // The family's type number is 1850, outside the 8xx range of the MX-7 probes.
    EXPECT_EQ(1850, type);
    char name[8];
    unsigned long size = sizeof name;
    ASSERT_EQ(0, b.probe->get_TypeName(name, &size));
    EXPECT_STREQ("MX-9A", name);
    // The model answer is kept after the first query, so these two tests add nothing to the
    // traffic.
    EXPECT_TRUE(b.probe->IsMX9AType());
    EXPECT_FALSE(b.probe->IsMXBodyType());
    // Each is asked once.
    EXPECT_EQ("IDP,1\rIDO,1\r", b.Sent());
}

// The serial number goes to the instrument on each call, even on the one that fails for lack of
// space. The version is sent for once and then answered from memory.
TEST(ProbeWire, SerialNumberIsAskedEveryTimeAndVersionOnce)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    b.sim->Update([](mxsim::Instrument& in) { in.probes[0].version = "Ver.1.41.0002"; });
    char text[16];
    unsigned long size = sizeof text;
    ASSERT_EQ(0, b.probe->get_SerialNO(text, &size));
    EXPECT_STREQ("12345678", text);
    // Eight digits plus the NUL need nine bytes, so a buffer of eight is one short and the call
    // reports 9.
    size = 8;
    EXPECT_EQ(430, b.probe->get_SerialNO(text, &size));
    EXPECT_EQ(9u, size);
    size = sizeof text;
    ASSERT_EQ(0, b.probe->get_MXVersion(text, &size));
    EXPECT_STREQ("Ver.1.41.0002", text);
    ASSERT_EQ(0, b.probe->get_MXVersion(text, &size));
    EXPECT_EQ("RPR,1\rRPR,1\rIDO,1,1\r", b.Sent());
}

TEST(ProbeWire, IdentityFailuresAreNotCached)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    // An injected fault answers one matching command unless a count is given, so the second IDO
    // gets a normal reply.
    b.sim->InjectFor("IDO,1", mxsim::Fault::Er(10));
    // A failed query also answers false, just like a real "no". ModelChecked is what tells them
    // apart: it turns true only after a reply that could be used.
    EXPECT_FALSE(b.probe->IsMX9AType());
    EXPECT_FALSE(Peer::ModelChecked(*b.probe));
    EXPECT_FALSE(b.probe->IsMX9AType());
    EXPECT_TRUE(Peer::ModelChecked(*b.probe));
    EXPECT_EQ("IDO,1\rIDO,1\r", b.Sent());
    int type = 0;
    b.sim->InjectFor("IDP,1", mxsim::Fault::Er(10));
    // The failed type query must not be remembered either, so the repeated call asks again and
    // gets 810.
    EXPECT_EQ(510, b.probe->get_TypeNO(&type));
    EXPECT_EQ(0, b.probe->get_TypeNO(&type));
    EXPECT_EQ(810, type);
}

// One row names an instrument, its firmware version and the gate to ask.
struct GateCase {
    const char* name;
    // A plain function that takes the version, so each row can build an instrument of its own.
    mxsim::Instrument (*instrument)(const char* version);
    const char* version;
    bool (MXSDK2ProbeImpl::*gate)();
    bool expected;
};

// Function pointers don't carry default arguments, so these small wrappers give the builders the
// one signature the table needs.
mxsim::Instrument P810(const char* v) { return Mx7Probe(810, v); }
mxsim::Instrument P800(const char* v) { return Mx7Probe(800, v); }
mxsim::Instrument Mx9V(const char* v) { return Mx9(v); }
mxsim::Instrument BodyV(const char* v)
{
    mxsim::Instrument in = Body();
    in.version = v;
    return in;
}

// Most gates have a pair of rows just below and exactly at their limit, such as Ver.1.03.9999 and
// Ver.1.04.0000, so a wrong comparison operator shows. The limits depend on the family:
// multi-channel needs 1.75.0000 on the MX-7 and 1.15.0001 on the MX-9. The body fails its rows
// whatever its version.
TEST(ProbeWire, FirmwareGatesAtTheirBoundaryVersions)
{
    using P = MXSDK2ProbeImpl;
    const GateCase cases[] = {
        {"waveform below", P810, "Ver.1.03.9999", &P::IsWaveformSupported, false},
        {"waveform at", P810, "Ver.1.04.0000", &P::IsWaveformSupported, true},
        {"waveform body", BodyV, "Ver.1.75.0000", &P::IsWaveformSupported, false},
        {"waveform MX-9", Mx9V, "Ver.1.00.0000", &P::IsWaveformSupported, true},
        {"expanded below", P810, "Ver.1.31.9999", &P::IsExpandedSamplingNumberSupported, false},
        {"expanded at", P810, "Ver.1.32.0000", &P::IsExpandedSamplingNumberSupported, true},
        {"expanded MX-9", Mx9V, "Ver.1.00.0000", &P::IsExpandedSamplingNumberSupported, true},
        {"CMP auto below", P800, "Ver.1.44.9999", &P::isCMPAutoSupported, false},
        {"CMP auto at", P800, "Ver.1.45.0000", &P::isCMPAutoSupported, true},
        {"CMP auto other type", P810, "Ver.1.75.0000", &P::isCMPAutoSupported, false},
        {"CMP auto body", BodyV, "Ver.1.75.0000", &P::isCMPAutoSupported, false},
        {"new sync below", P810, "Ver.1.20.0003", &P::IsNewSyncAPISupported, false},
        {"new sync at", P810, "Ver.1.20.0004", &P::IsNewSyncAPISupported, true},
        {"new sync body", BodyV, "Ver.1.75.0000", &P::IsNewSyncAPISupported, false},
        {"signal voltage below", P810, "Ver.1.24.9999", &P::IsExtSignalVoltageSupported, false},
        {"signal voltage at", P810, "Ver.1.25.0000", &P::IsExtSignalVoltageSupported, true},
        {"signal voltage body", BodyV, "Ver.1.75.0000", &P::IsExtSignalVoltageSupported, false},
        {"multi-channel below", P810, "Ver.1.74.9999", &P::IsMultiCHSupported, false},
        {"multi-channel at", P810, "Ver.1.75.0000", &P::IsMultiCHSupported, true},
        {"multi-channel MX-9 below", Mx9V, "Ver.1.15.0000", &P::IsMultiCHSupported, false},
        {"multi-channel MX-9 at", Mx9V, "Ver.1.15.0001", &P::IsMultiCHSupported, true},
        {"multi-channel body", BodyV, "Ver.1.99.0000", &P::IsMultiCHSupported, false},
        // A version text that cannot be read gates the feature off.
        {"waveform unreadable", P810, "Ver.1.O4.0000", &P::IsWaveformSupported, false},
        {"new sync too long", P810, "Ver.1.75.00000", &P::IsNewSyncAPISupported, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench per row is needed because a probe remembers its model and version.
        Bench b(c.instrument(c.version));
        ASSERT_BENCH(b);
        EXPECT_EQ(c.expected, ((*b.probe).*c.gate)());
        EXPECT_EQ(c.expected, ((*b.probe).*c.gate)()) << "second answer, from the cache";
    }
}

// ---------------------------------------------------------------- status readout

class ProbeStatus : public ::testing::TestWithParam<Link> {};

TEST_P(ProbeStatus, ReadoutSendsEveryQueryInOrderAndFillsTheSnapshot)
{
    // The test runs once per link type, and the expected text is the same because Sent strips the
    // TCP framing.
    Bench b(Mx7Probe(), GetParam());
    ASSERT_BENCH(b);
    // The seeded settings are recognisable, so the values checked below can be traced back to the
    // instrument's replies.
    b.sim->Update([](mxsim::Instrument& in) {
        auto& s = in.probes[0].settings;
        s["channel"] = "5";
        s["channelId"] = "LINE A";
        s["syncMode"] = "4";
        s["syncFreqText"] = "59.94";
        s["unit"] = "0";
        s["jeitaAdcRes"] = "2.0";
        s["jeitaAdcCode"] = "9";
    });
    SMxStatus s;
    // Fields that no reply fills keep their start value, mostly seen here as -1, so the readout
    // tests can tell "not read" from "read".
    InitMxStatus(s);
    ASSERT_EQ(0, b.probe->GetMxStatus(s)) << b.Dump();
    // The calibration standard sits in the middle: channel 00 is selected, item 9 is read, then
    // channel 5 is selected again. The number is padded to two characters with a blank, hence
    // "MCH,1, 5". The channel has to be read earlier, or there would be nothing to restore.
    EXPECT_EQ(
        "IDO,1\rFCR\rSTR,1,20\rSTR,1,0\rSTR,1,1\rSTR,1,28\rSTR,1,10\rSTR,1,11\rMSR\rSTR,1,4\rSTR,1,5\r"
        "STR,1,6\rSTR,1,7\rSTR,1,8\rMCH,1,00\rSTR,1,9\rMCH,1, 5\rSTR,1,12\rSTR,1,17\rSTR,1,19\rSTR,1,21\r"
        "STR,1,22\rSTR,1,29\rSTR,1,30\rWCR,1,0\rWCR,1,1\rSTR,1,24\rSTR,1,25\rSTR,1,26\rSTR,1,27\r"
        "STR,31\rSTR,32\r",
        b.Sent());
    EXPECT_EQ(0, s.displayMode);
    EXPECT_EQ(4, s.syncMode);
    EXPECT_EQ("59.94", s.syncFrequencyText);
    EXPECT_EQ(5, s.memoryChannel);
    EXPECT_EQ("LINE A", s.channelIdText);
    EXPECT_EQ("1.0", s.analogRangeText);
    EXPECT_EQ("0.5", s.analogRangeText2);
    EXPECT_EQ(0, s.brightnessUnit);
    // This flag follows from the unit: 0 means foot-lamberts.
    EXPECT_TRUE(s.luminanceInFL);
    EXPECT_EQ(0, s.calStandard);
    EXPECT_EQ("1", s.connectedProbesText);
    EXPECT_EQ("1", s.outputProbesText);
    EXPECT_DOUBLE_EQ(2.0, s.jeitaAdcValue);
    EXPECT_EQ(9, s.jeitaAdcCount);
    EXPECT_EQ(10, s.waveformAdcSampleExponent);
    EXPECT_EQ("A", s.str24Text);
    EXPECT_EQ(1, s.colorFlickerMeas);
    EXPECT_EQ(1, s.fmaCircuit);
    EXPECT_EQ(0, s.integrationMode);  // item 31 answers 2: integration off
    EXPECT_EQ(200, s.lpfCutoffFrequency);
    // The time-outs must not fall below the port's default of 15000 ms, whatever the settings
    // would give.
    EXPECT_GE(s.colorMeasTimeoutMs, 15000);
    EXPECT_GE(s.jeitaAdcMeasTimeoutMs, 15000);
    // The instrument stays on its channel.
    EXPECT_EQ("5", b.sim->Snapshot().probes[0].settings.at("channel"));
}

INSTANTIATE_TEST_SUITE_P(Links, ProbeStatus, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& i) {
                             // The names become part of the test names, so a failure shows which
                             // link it belongs to.
                             return std::string(i.param == Link::Serial ? "Serial" : "Tcp");
                         });

// An error in this item ends the readout at once: the values read before it stay in the snapshot
// and the later ones keep their start value.
TEST(ProbeWire, ReadoutStopsAtAnErrorOfTheJeitaResolution)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    b.sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["trgDelay"] = "250"; });
    b.sim->InjectFor("STR,1,21", mxsim::Fault::Er(10));
    SMxStatus s;
    InitMxStatus(s);
    EXPECT_EQ(510, b.probe->GetMxStatus(s));
    // The failing query is also the last one sent.
    EXPECT_EQ("STR,1,21", b.Commands().back());
    EXPECT_EQ(250, s.extTriggerDelay);  // read before the error
    EXPECT_EQ(-1.0, s.jeitaAdcValue);
    EXPECT_EQ(-1, s.colorFlickerMeas);
}

// Item 7 is optional: its error is swallowed, the averaging mode stays at -1 and the readout goes
// on with a result of 0.
TEST(ProbeWire, ReadoutSkipsErrorsOfOptionalItems)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    b.sim->InjectFor("STR,1,7", mxsim::Fault::Er(10));
    SMxStatus s;
    InitMxStatus(s);
    EXPECT_EQ(0, b.probe->GetMxStatus(s));
    EXPECT_EQ(-1, s.averagingMode);
    EXPECT_EQ(4, s.displayDigits);  // the next item was read
}

// The calibration standard is read on channel 00; the current channel is
// selected again even when that read fails, and a failed restore is an
// error, not a silent stay on channel 00.
TEST(ProbeWire, ChannelIsRestoredAfterTheCalibrationStandardAndTheRestoreIsChecked)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    b.sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["channel"] = "12"; });
    // The fault hits only the command that restores channel 12. Two digits need no padding blank.
    b.sim->InjectFor("MCH,1,12", mxsim::Fault::Er(31));
    SMxStatus s;
    InitMxStatus(s);
    // The restore error becomes the result of the whole readout, even though the value itself had
    // been read.
    EXPECT_EQ(531, b.probe->GetMxStatus(s));
    // After the failed restore no further item is queried.
    EXPECT_EQ("MCH,1,12", b.Commands().back());
}

TEST(ProbeWire, RestoreAfterAFailedChannelReadIsStillSent)
{
    Bench b(Mx7Probe(), Link::Serial, 500);
    ASSERT_BENCH(b);
    b.sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["channel"] = "7"; });
    // The fault strikes while the probe is on channel 00, the one moment when giving up would
    // leave it on the wrong channel.
    b.sim->InjectFor("STR,1,9", mxsim::Fault::Silence());
    SMxStatus s;
    InitMxStatus(s);
    // The successful restore must not hide the earlier failure, so the time-out is still what the
    // caller gets.
    EXPECT_EQ(215, b.probe->GetMxStatus(s));
    const auto cmds = b.Commands();
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ("MCH,1, 7", cmds.back());
    EXPECT_EQ("7", b.sim->Snapshot().probes[0].settings.at("channel"));
}

// InitSettings resets the instrument, reads its status again and then copies the result into the
// shared status. Fields that the instrument doesn't report, such as the configuration type, must
// come through that copy.
TEST(ProbeWire, ResetOfTheSettingsKeepsWhatTheReadoutDoesNotGive)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    b.sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["display"] = "5"; });
    // The switch reads "both" after the reset, which a colour mode does not allow.
    b.sim->InjectFor("STR,1,26", mxsim::Fault::Garbage("OK00,0\r"));
    // The first two values must survive the reset. The waveform setting below must go back to 0.
    b.instrument.configType = 3;
    b.instrument.vrrParam0 = 1234;
    b.instrument.asyncWaveformSetting = 1;
    ASSERT_EQ(0, b.probe->InitSettings()) << b.Dump();
    const auto cmds = b.Commands();
    ASSERT_GE(cmds.size(), 3u);
    // The model is asked first because the reset commands differ by family: this one takes the
    // probe number, the MX-9 family doesn't.
    EXPECT_EQ("IDO,1", cmds[0]);
    EXPECT_EQ("RST,1,2", cmds[1]);
    EXPECT_EQ("RST,1,3", cmds[2]);
    // The reset brings display mode 0 (colour), so colour-only measurement is switched on.
    EXPECT_EQ("MMS,1,1", cmds.back());
    EXPECT_EQ(0, b.probe->m_sMxStatus.displayMode);
    EXPECT_EQ(1, b.probe->m_sMxStatus.colorFlickerMeas);
    // The shared status follows the reset as well, not just the probe's own copy.
    EXPECT_EQ(0, b.instrument.displayMode);
    EXPECT_EQ(3, b.instrument.configType);
    EXPECT_EQ(1234, b.instrument.vrrParam0);
    EXPECT_EQ(0, b.instrument.asyncWaveformSetting);
    EXPECT_EQ("1", b.sim->Snapshot().probes[0].settings.at("colorFlicker"));
}

// ---------------------------------------------------------------- settings round trips

TEST(ProbeWire, DisplayModesSetAndReadBack)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    // The rows depend on their order, because the switch command MMS is sent only when its value
    // has to change. Mode 8 sends none since mode 11 has just set 2, and mode 7 sends none since
    // mode 9 has just set 1. Moving a row changes the expected text of the one after it.
    const struct {
        int mode;
        const char* wire;
    } cases[] = {
        {6, "MDS,1,6\rFCS,1,0,1\rMMS,1,0\r"},
        {11, "MDS,1,6\rFCS,1,0,0\rMMS,1,2\r"},
        {8, "MDS,1,6\rFCS,1,1,1\r"},  // the switch is already "flicker only"
        {12, "MDS,1,6\rFCS,1,1,0\rMMS,1,2\r"},
        {10, "MDS,1,6\rFCS,1,2,1\rMMS,1,2\r"},
        {13, "MDS,1,6\rFCS,1,2,0\rMMS,1,2\r"},
        {9, "MDS,1,8\rFCS,1,0,1\rMMS,1,1\r"},
        {7, "MDS,1,7\rFCS,1,0,1\r"},
        {0, "MDS,1,0\rFCS,1,0,1\r"},
        // The MX-7 VRR mode is set with the display mode alone.
        {15, "MDS,1,6\rMMS,1,2\r"},
    };
    // This call and the next fill the model, version and type caches, so the table doesn't have to
    // include their queries.
    ASSERT_TRUE(b.probe->IsWaveformSupported());
    b.probe->GetTypeNameAndNO();
    // Starts the switch at 1, so the first row, mode 6, has a change to send.
    b.probe->m_sMxStatus.colorFlickerMeas = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        b.sim->Log().Clear();
        ASSERT_EQ(0, b.probe->put_DisplayMode(c.mode)) << b.Dump();
        EXPECT_EQ(c.wire, b.Sent());
        EXPECT_EQ(c.mode, b.instrument.displayMode);
        int mode = -1;
        // Several modes share "MDS,1,6" and differ just in the FCS fields, so the mode must be
        // told apart again when it is reported.
        ASSERT_EQ(0, b.probe->get_DisplayMode(&mode));
        EXPECT_EQ(c.mode, mode);
    }
}

// The codes separate the reasons: 423 is below the range, 424 above it, 446 not available here,
// 444 firmware too old and 401 not allowed in the present state.
TEST(ProbeWire, DisplayModeRefusalsSendNothing)
{
    Bench b(Mx7Probe(810, "Ver.1.39.9999"));
    ASSERT_BENCH(b);
    // The caches are filled and the log cleared, so the empty log at the end proves that the
    // refusals were decided without the instrument.
    b.probe->IsMX9AType();
    b.probe->GetTypeNameAndNO();
    b.sim->Log().Clear();
    EXPECT_EQ(423, b.probe->put_DisplayMode(-1));
    EXPECT_EQ(424, b.probe->put_DisplayMode(16));
    EXPECT_EQ(446, b.probe->put_DisplayMode(14));
    EXPECT_EQ(444, b.probe->put_DisplayMode(15));  // firmware below Ver.1.40.0000
    // The firmware is still too old at this point, so getting 446 instead of 444 shows that the
    // link type is checked first.
    b.instrument.configType = 2;
    EXPECT_EQ(446, b.probe->put_DisplayMode(15));  // not over Ethernet
    // Mode 0 is otherwise valid. The calibration state alone refuses it.
    b.probe->m_nAnalyzerCalMode = 1;
    EXPECT_EQ(401, b.probe->put_DisplayMode(0));
    EXPECT_EQ("", b.Sent());

    // Outside the MX-9 family and without the MX-7 probe flag: no VRR modes.
    Bench body(Body());
    ASSERT_BENCH(body);
    EXPECT_EQ(424, body.probe->put_DisplayMode(14));
}

// The eight flicker modes pair up on four selections: 6 and 11 use the FMA circuit, 8 and 12
// JEITA, 10 and 13 the waveform, 14 and 15 VRR. Neighbouring selections are given different
// values, so a mix-up between them shows.
TEST(ProbeWire, SensorOfEachFlickerType)
{
    Bench b(Mx9());
    ASSERT_BENCH(b);
    b.probe->m_sMxStatus.fmaCircuit = 0;
    b.probe->m_sMxStatus.jeitaCircuit = 1;
    b.probe->m_sMxStatus.waveformCircuit = 0;
    b.probe->m_sMxStatus.vrrCircuit = 1;
    const int expected[][2] = {{6, 0}, {11, 0}, {8, 1}, {12, 1}, {10, 0}, {13, 0}, {14, 1}, {15, 1}};
    for (const auto& e : expected) {
        int sensor = -1;
        ASSERT_EQ(0, b.probe->GetSensorOfFlickerType(e[0], &sensor)) << e[0];
        EXPECT_EQ(e[1], sensor) << e[0];
    }
    int sensor = 0;
    // Mode 0 is a valid display mode but measures no flicker, so it gets 402 and not a range
    // error.
    EXPECT_EQ(402, b.probe->GetSensorOfFlickerType(0, &sensor));
    EXPECT_EQ(423, b.probe->GetSensorOfFlickerType(-1, &sensor));
    EXPECT_EQ(424, b.probe->GetSensorOfFlickerType(16, &sensor));
    EXPECT_EQ(410, b.probe->GetSensorOfFlickerType(6, nullptr));
}

// Two kinds of refusal are kept apart: 402 for a value the family doesn't know, and 442 for a
// known value that contradicts the display mode, such as colour-only in a flicker mode.
TEST(ProbeWire, ColourFlickerSwitchFollowsTheDisplayMode)
{
    Bench b(Mx9());
    ASSERT_BENCH(b);
    b.probe->m_sMxStatus.displayMode = 8;
    EXPECT_EQ(402, b.probe->SetColorFlickerMeas(0));  // not in the MX-9 family
    EXPECT_EQ(402, b.probe->SetColorFlickerMeas(3));
    EXPECT_EQ(442, b.probe->SetColorFlickerMeas(1));
    b.probe->m_sMxStatus.displayMode = 0;
    EXPECT_EQ(442, b.probe->SetColorFlickerMeas(2));
    // Drops whatever the refused calls may have sent, so just the accepted command is compared.
    b.sim->Log().Clear();
    ASSERT_EQ(0, b.probe->SetColorFlickerMeas(1));
    EXPECT_EQ("MMS,1,1\r", b.Sent());
    EXPECT_EQ(1, b.instrument.colorFlickerMeas);
    b.probe->m_sMxStatus.displayMode = 6;
    ASSERT_EQ(0, b.probe->SetColorFlickerMeas(2));
    // A fresh snapshot is filled from the instrument, so the 2 can't come from the probe's own
    // copy.
    SMxStatus s;
    InitMxStatus(s);
    ASSERT_EQ(0, b.probe->GetMxStatus(s));
    EXPECT_EQ(2, s.colorFlickerMeas);
}

// The limits depend on the display mode: in sync mode 4, 130.5 is too high for display mode 6 but
// fine for mode 0, which refuses 240.01. In sync mode 5, 7.0 is too low for display mode 6 and
// fine for 11. Modes 1 and 3 ignore the caller's frequency and send their own text, so 99.0 goes
// out as 4.00. NaN gets 402, because no range comparison would catch it.
TEST(ProbeWire, SyncModesOfTheMX7Family)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    // Fills the model cache, so the refused rows can expect an empty log.
    b.probe->IsMX9AType();
    const struct {
        int display;
        int mode;
        double f;
        int result;
        const char* wire;
    } cases[] = {
        {6, 4, 130.5, 424, ""},
        {0, 4, 130.5, 0, "SCS,1,4,130.50\r"},
        {0, 4, 240.01, 424, ""},
        {0, 4, 0.49, 423, ""},
        {6, 5, 7.0, 423, ""},
        {11, 5, 7.0, 0, "SCS,1,5,7.0\r"},
        {0, 5, 4000.1, 424, ""},
        {0, 2, 50.0, 402, ""},
        {0, 6, 50.0, 402, ""},
        {0, -1, 50.0, 423, ""},
        {0, 1, 99.0, 0, "SCS,1,1,4.00\r"},
        {6, 3, 0.0, 0, "SCS,1,3,7.70\r"},
        {0, 4, std::nan(""), 402, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.display) + " " + std::to_string(c.mode) + " " + std::to_string(c.f));
        // Set directly in the probe's status, which is where the limits are looked up, so no
        // display command is needed.
        b.probe->m_sMxStatus.displayMode = c.display;
        b.sim->Log().Clear();
        EXPECT_EQ(c.result, b.probe->put_SyncMode(c.mode, c.f));
        EXPECT_EQ(c.wire, b.Sent());
    }
    // Read back from the instrument.
    b.probe->m_sMxStatus.displayMode = 0;
    ASSERT_EQ(0, b.probe->put_SyncMode(4, 59.94));
    // The text is stored next to the number and keeps the digits that were sent.
    EXPECT_EQ("59.94", b.instrument.syncFrequencyText);
    SMxStatus s;
    InitMxStatus(s);
    ASSERT_EQ(0, b.probe->GetMxStatus(s));
    EXPECT_EQ(4, s.syncMode);
    EXPECT_EQ("59.94", s.syncFrequencyText);
    int mode = 0;
    double f = 0;
    ASSERT_EQ(0, b.probe->get_SyncMode(&mode, &f));
    EXPECT_EQ(4, mode);
    EXPECT_DOUBLE_EQ(59.94, f);
}

// This family uses a different command form: no probe number, six decimals, and no frequency at
// all for mode 3.
TEST(ProbeWire, SyncModesOfTheMX9FamilyAndTheExternalFrequency)
{
    Bench b(Mx9());
    ASSERT_BENCH(b);
    ASSERT_EQ(0, b.probe->put_SyncMode(4, 59.94));
    ASSERT_EQ(0, b.probe->put_SyncMode(5, 123.4567));
    ASSERT_EQ(0, b.probe->put_SyncMode(3, 0.0));
    EXPECT_EQ("IDO,1\rSCS,4,59.940000\rSCS,5,123.456700\rSCS,3\r", b.Sent());
    b.sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["extSync"] = "47.5"; });
    // In mode 2 the frequency comes from outside, so the getter asks the instrument for the
    // measured one instead of returning a stored value.
    b.probe->m_sMxStatus.syncMode = 2;
    int mode = 0;
    double f = 0;
    ASSERT_EQ(0, b.probe->get_SyncMode(&mode, &f));
    EXPECT_EQ(2, mode);
    EXPECT_DOUBLE_EQ(47.5, f);
    EXPECT_EQ("STR,1,16", b.Commands().back());
}

// The stored frequency is printed with three decimals and the last digit is cut off: 59.9404 is
// printed 59.940 and gives 59.94.
TEST(ProbeWire, ManualSyncFrequencyIsReportedToTheKeptDigits)
{
    Bench b(Mx7Probe());
    ASSERT_BENCH(b);
    b.probe->IsMX9AType();
    b.probe->m_sMxStatus.syncMode = 5;
    b.probe->m_sMxStatus.syncFrequency = 59.9996;  // printed 60.000, cut to 60.00
    int mode = 0;
    double f = 0;
    ASSERT_EQ(0, b.probe->get_SyncMode(&mode, &f));
    EXPECT_DOUBLE_EQ(60.0, f);
    b.probe->m_sMxStatus.syncFrequency = 59.9404;
    b.probe->get_SyncMode(&mode, &f);
    EXPECT_DOUBLE_EQ(59.94, f);
    // Mode 1 has no manual frequency, so 0 is reported even though 59.9404 is still stored.
    b.probe->m_sMxStatus.syncMode = 1;
    b.probe->get_SyncMode(&mode, &f);
    EXPECT_EQ(0.0, f);
}

TEST(ProbeWire, AutomaticAveragingNeedsCmpAuto)
{
    {
        // Type 810 lacks CMP auto, so a request for mode 4 quietly becomes 3 and still returns 0.
        // The caller has to read the mode back to learn what is in force.
        Bench b(Mx7Probe(810));
        ASSERT_BENCH(b);
        ASSERT_EQ(0, b.probe->put_AveragingMode(4));
        EXPECT_EQ("FSC,1,3", b.Commands().back());
        EXPECT_EQ(3, b.instrument.averagingMode);
        SMxStatus s;
        InitMxStatus(s);
        ASSERT_EQ(0, b.probe->GetMxStatus(s));
        EXPECT_EQ(3, s.averagingMode);
        EXPECT_EQ(424, b.probe->put_AveragingMode(5));
        EXPECT_EQ(423, b.probe->put_AveragingMode(-1));
    }
    {
        // Type 800 at the exact firmware limit has CMP auto, so here the 4 is sent unchanged.
        Bench b(Mx7Probe(800, "Ver.1.45.0000"));
        ASSERT_BENCH(b);
        ASSERT_EQ(0, b.probe->put_AveragingMode(4));
        EXPECT_EQ("FSC,1,4", b.Commands().back());
    }
    {
        Bench b(Body());
        ASSERT_BENCH(b);
        // The body neither accepts mode 4 nor falls back to 3.
        EXPECT_EQ(402, b.probe->put_AveragingMode(4));
        // Identity queries may have been sent, so the log isn't compared as a whole. What matters
        // is that no averaging command is in it.
        for (const std::string& c : b.Commands())
            EXPECT_NE("FSC", c.substr(0, 3));
    }
}

TEST(ProbeWire, MeasurementRangesSetAndReadBack)
{
    {
        Bench b(Mx7Probe());
        ASSERT_BENCH(b);
        // The arguments are the measurement item, the range mode and the range. With mode 1 the
        // range is part of the command, with mode 0 it is left out.
        ASSERT_EQ(0, b.probe->SetMeasurementRange(0, 1, 5));
        ASSERT_EQ(0, b.probe->SetMeasurementRange(1, 0, 4));  // range checked, not sent
        int first = 0, second = 0;
        ASSERT_EQ(0, b.probe->GetMeasurementRange(0, &first, &second));
        EXPECT_EQ(1, first);
        EXPECT_EQ(5, second);
        // Counted from the end, because identity queries may come before the first range command.
        const auto cmds = b.Commands();
        EXPECT_EQ("RGS,1,0,1,5", cmds[cmds.size() - 3]);
        EXPECT_EQ("RGS,1,1,0", cmds[cmds.size() - 2]);
        EXPECT_EQ("RGR,1,0", cmds.back());
        b.sim->Log().Clear();
        // Range 0 lies below the lowest one and is refused even in mode 0, where the range would
        // not be sent.
        EXPECT_EQ(402, b.probe->SetMeasurementRange(0, 0, 0));
        EXPECT_EQ(402, b.probe->SetMeasurementRange(0, 1, 7));  // 7 needs CMP auto
        EXPECT_EQ(402, b.probe->SetMeasurementRange(0, 2, 1));  // mode 2: MX-9 family only
        EXPECT_EQ(402, b.probe->SetMeasurementRange(2, 1, 4));
        EXPECT_EQ(402, b.probe->SetMeasurementRange(3, 0, 1));
        EXPECT_EQ(402, b.probe->GetMeasurementRange(3, &first, &second));
        EXPECT_EQ(410, b.probe->GetMeasurementRange(0, nullptr, &second));
        EXPECT_EQ("", b.Sent());
    }
    {
        Bench b(Mx9());
        ASSERT_BENCH(b);
        // Item 2 belongs to the MX-9 family. The same call was refused on the MX-7 probe above.
        ASSERT_EQ(0, b.probe->SetMeasurementRange(2, 1, 4));
        // Mode 2 sends no range either, as the short "RGS,0,2" below shows.
        ASSERT_EQ(0, b.probe->SetMeasurementRange(0, 2, 6));
        int first = 0, second = 0;
        ASSERT_EQ(0, b.probe->GetMeasurementRange(2, &first, &second));
        EXPECT_EQ(1, first);
        EXPECT_EQ(4, second);
        EXPECT_EQ("IDO,1\rRGS,2,1,4\rRGS,0,2\rRGR,2\r", b.Sent());
    }
    {
        Bench b(Body());
        ASSERT_BENCH(b);
        // For the body the refusal is 401, because the command as such isn't available to it, not
        // 402 for a bad value.
        EXPECT_EQ(401, b.probe->SetMeasurementRange(2, 1, 1));
    }
}

// Just the MX-9 family knows this command. Other instruments get 446 after the model query,
// without the command being sent.
TEST(ProbeWire, PredictedColourRangeOfTheMX9Family)
{
    Bench b(Mx9());
    ASSERT_BENCH(b);
    int range = 0;
    ASSERT_EQ(0, b.probe->GetPredictedColorRange(&range));
    EXPECT_EQ(3, range);
    EXPECT_EQ("CRP", b.Commands().back());
    Bench other(Mx7Probe());
    ASSERT_BENCH(other);
    EXPECT_EQ(446, other.probe->GetPredictedColorRange(&range));
    EXPECT_EQ("IDO,1\r", other.Sent());
}

// ---------------------------------------------------------------- package data

TEST(ProbePackage, RecordsOfSeveralLinesWithEmptyFields)
{
    Bench b(Body());
    ASSERT_BENCH(b);
    // The reply is scripted to control the field layout: status, record number, probe, four empty
    // fields, temperature change, FMA, then X, Y and Z. A splitter that skipped empty fields would
    // shift all numbers after the probe name.
    b.sim->OnExact("DTR,1", [](mxsim::Context&, const mxsim::Command&) {
        return mxsim::Reply::Lines({"OK00,1,P1,,,,,0.05,1.5,95.047,100.0,108.883", "OK00,2,P1,,,,,0.06,2.5,0,0,0",
                                    "ER22,3,P3,,,,,0.07,3.5,43.34499,99.49501,0.8749999"});
    });
    // The reader refuses to run without a package count, and the count also decides how many
    // records are needed.
    b.probe->m_nPackageCount = 3;
    tagMXSDK2PackageData records[3];
    unsigned long count = 3;
    ASSERT_EQ(0, b.probe->GetPackageData(records, &count)) << b.Dump();
    EXPECT_EQ("DTR,1", b.Commands().back());

    EXPECT_STREQ("OK00", records[0].status);
    EXPECT_EQ(1, Val(records[0].number));
    // The number is taken from the text "P1".
    EXPECT_EQ(1, Val(records[0].probeNo));
    // The reply has no chromaticity, so x, y and the other colour values are worked out from X, Y
    // and Z on the host.
    EXPECT_NEAR(0.3127266, records[0].x, 1e-7);
    EXPECT_NEAR(0.3290231, records[0].y, 1e-7);
    EXPECT_DOUBLE_EQ(100.0, Val(records[0].Lv));
    EXPECT_NEAR(29.18635079604, records[0].LvfL, 1e-9);
    EXPECT_NEAR(0.1978398, records[0].ud, 1e-7);
    EXPECT_NEAR(0.4683363, records[0].vd, 1e-7);
    EXPECT_NEAR(6504.0, records[0].T, 3.0);
    EXPECT_DOUBLE_EQ(95.047, Val(records[0].X));
    EXPECT_DOUBLE_EQ(108.883, Val(records[0].Z));
    EXPECT_DOUBLE_EQ(0.05, Val(records[0].dT));
    EXPECT_DOUBLE_EQ(1.5, Val(records[0].FMA));

    // All zero: no colour, while temperature change and FMA stay.
    for (double v :
         {records[1].X, records[1].Y, records[1].Z, records[1].x, records[1].y, records[1].Lv, records[1].LvfL,
          records[1].ud, records[1].vd, records[1].T, records[1].duv, records[1].ld, records[1].Pe})
        EXPECT_EQ(kInf, v);
    // The fields that don't depend on colour must not be wiped along with the rest.
    EXPECT_DOUBLE_EQ(0.06, Val(records[1].dT));
    EXPECT_DOUBLE_EQ(2.5, Val(records[1].FMA));

    // A line reporting an error is filled all the same; its status tells.
    EXPECT_STREQ("ER22", records[2].status);
    // The error line in the middle of a package neither stops the reading nor changes the result
    // of the call, so callers must look at the status of each record.
    EXPECT_EQ(3, Val(records[2].number));
    EXPECT_NEAR(550.0, records[2].ld, 0.2);
    EXPECT_NEAR(100.0, records[2].Pe, 0.2);
    EXPECT_DOUBLE_EQ(3.5, Val(records[2].FMA));
}

TEST(ProbePackage, StoredMeasurementsOfTheInstrument)
{
    Bench b(Body());
    ASSERT_BENCH(b);
    // Runs the command inside the simulator, so four measurements are stored before the SDK asks
    // for them.
    b.sim->Evaluate("DTM,4");
    b.probe->m_nPackageCount = 4;
    // One element more than needed, to show that a larger buffer is accepted.
    tagMXSDK2PackageData records[5];
    unsigned long count = 5;
    ASSERT_EQ(0, b.probe->GetPackageData(records, &count));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ("OK00", records[i].status);
        // The stored readings grow by 0.1 % per record: record 3 has X = 95.047 * 1.003 = 95.332.
        EXPECT_NEAR(95.047 * (1.0 + 0.001 * i), records[i].X, 1e-4);
        EXPECT_NEAR(0.3127266, records[i].x, 1e-6);  // the same colour, brighter
    }
}

// The checks run in a fixed order: a missing package gives 401, then null pointers 410, then a
// buffer that is too small 430. The data command is sent only after these.
TEST(ProbePackage, GuardsComeBeforeTheCommand)
{
    Bench b(Body());
    ASSERT_BENCH(b);
    tagMXSDK2PackageData records[3];
    unsigned long count = 3;
    EXPECT_EQ(401, b.probe->GetPackageData(records, &count));
    b.probe->m_nPackageCount = 3;
    EXPECT_EQ(410, b.probe->GetPackageData(nullptr, &count));
    EXPECT_EQ(410, b.probe->GetPackageData(records, nullptr));
    count = 2;
    EXPECT_EQ(430, b.probe->GetPackageData(records, &count));
    // The count comes back as the number of records needed, so the caller can size its buffer and
    // try again.
    EXPECT_EQ(3u, count);
    EXPECT_EQ("IDO,1\r", b.Sent());

    b.sim->Evaluate("DTM,1");
    b.probe->m_nPackageCount = 1;
    // Here the command itself is answered with an error, so the call fails with 522. An error
    // status inside a package record did not do that.
    b.sim->InjectFor("DTR,1", mxsim::Fault::Er(22));
    count = 3;
    EXPECT_EQ(522, b.probe->GetPackageData(records, &count));

    // A probe of a probe-type instrument is not the body, whatever its count.
    Bench p(Mx7Probe());
    ASSERT_BENCH(p);
    p.probe->m_nPackageCount = 3;
    // The device is judged before the package count, which is valid here.
    EXPECT_EQ(433, p.probe->GetPackageData(records, &count));
}

// ---------------------------------------------------------------- error replies

struct ErCase {
    // One row: a name, the instrument to build, the command that is to fail and the call that
    // sends it.
    const char* name;
    mxsim::Instrument (*instrument)();
    const char* match;
    // A std::function so that a row can prepare its own outputs and status before the call.
    std::function<int(MXSDK2ProbeImpl&)> call;
};

// The table needs functions without parameters, and a pointer to Mx7Probe or Mx9 would lose their
// default arguments.
mxsim::Instrument DefaultMx7() { return Mx7Probe(); }
mxsim::Instrument DefaultMx9() { return Mx9(); }

// The rows check one rule for many commands: whatever error the instrument reports comes back as
// 500 plus its number, here 542, and isn't replaced by a code of the SDK.
TEST(ProbeWire, ErrorRepliesGiveTheirCodeAndChangeNothing)
{
    const ErCase cases[] = {
        {"RPR", DefaultMx7, "RPR,1",
         [](MXSDK2ProbeImpl& p) {
             char t[16];
             unsigned long n = sizeof t;
             return p.get_SerialNO(t, &n);
         }},
        {"IDP", DefaultMx7, "IDP,1",
         [](MXSDK2ProbeImpl& p) {
             int t = 0;
             return p.get_TypeNO(&t);
         }},
        {"IDO,p,1", DefaultMx7, "IDO,1,1",
         [](MXSDK2ProbeImpl& p) {
             char t[16];
             unsigned long n = sizeof t;
             return p.get_MXVersion(t, &n);
         }},
        {"MDS", DefaultMx7, "MDS", [](MXSDK2ProbeImpl& p) { return p.put_DisplayMode(0); }},
        {"FCS", DefaultMx7, "FCS", [](MXSDK2ProbeImpl& p) { return p.SetFlickerMeasurementMethod(8, true); }},
        {"MMS", DefaultMx7, "MMS",
         [](MXSDK2ProbeImpl& p) {
             // Switch value 2 is refused with 442 in a colour mode, so the row needs a flicker
             // mode for its command to go out at all.
             p.m_sMxStatus.displayMode = 6;
             return p.SetColorFlickerMeas(2);
         }},
        {"SCS", DefaultMx7, "SCS", [](MXSDK2ProbeImpl& p) { return p.put_SyncMode(4, 50.0); }},
        {"STR,p,16", DefaultMx7, "STR,1,16",
         [](MXSDK2ProbeImpl& p) {
             double f = 0;
             return p.GetEXTSyncModeMeasFreq(&f);
         }},
        {"FSC", DefaultMx7, "FSC", [](MXSDK2ProbeImpl& p) { return p.put_AveragingMode(1); }},
        {"RGS", DefaultMx7, "RGS", [](MXSDK2ProbeImpl& p) { return p.SetMeasurementRange(0, 1, 2); }},
        {"RGR", DefaultMx7, "RGR",
         [](MXSDK2ProbeImpl& p) {
             int a = 0, b = 0;
             return p.GetMeasurementRange(0, &a, &b);
         }},
        {"CRP", DefaultMx9, "CRP",
         [](MXSDK2ProbeImpl& p) {
             int r = 0;
             return p.GetPredictedColorRange(&r);
         }},
        {"RST,p,2", DefaultMx7, "RST,1,2", [](MXSDK2ProbeImpl& p) { return p.InitSettings(); }},
        {"RST,3", DefaultMx9, "RST,3", [](MXSDK2ProbeImpl& p) { return p.InitSettings(); }},
        {"STR,p,22", DefaultMx7, "STR,1,22",
         [](MXSDK2ProbeImpl& p) {
             SMxStatus s;
             InitMxStatus(s);
             return p.GetMxStatus(s);
         }},
    };
    for (const ErCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b(c.instrument());
        ASSERT_BENCH(b);
        // Known start values, so the checks after the call can tell whether a failed command was
        // still recorded as done.
        b.probe->m_sMxStatus.syncMode = 1;
        b.probe->m_sMxStatus.averagingMode = 0;
        b.probe->m_sMxStatus.displayMode = 0;
        // The count -1 keeps the fault in place for the whole row, so a repeated command would
        // fail as well.
        b.sim->InjectFor(c.match, mxsim::Fault::Er(42), -1);
        EXPECT_EQ(542, c.call(*b.probe)) << b.Dump();
        EXPECT_EQ(1, b.probe->m_sMxStatus.syncMode);
        EXPECT_EQ(0, b.probe->m_sMxStatus.averagingMode);
    }
}

}  // namespace
