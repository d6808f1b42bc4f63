// A reply that does not match its command never leaves a later measurement
// wrong: after a stray CR, an extra line, a stray "OK00", an over-long
// reply, a reply cut off by the time-out or one that comes after it, the
// measurement that met it gives a clear error or the right values, and
// every later one the right values of the right probe, with the same
// commands on the wire as before the fault. Measurement replies, flicker
// sample lines ("FDR"), the binary sample stream after "MWI" and package
// data ("DTR").
//
// Built four times: the fast triggers over a serial line and TCP, the same
// over emulated USB, and the triggers that wait for the time-out (slow) on
// those links and over USB.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Fault;
using mxsim::Instrument;
using mxsim::Probe;
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- what is measured

struct Scenario {
    const char* name;
    std::function<Instrument()> instrument;
    int configType;                                    // -1: the link's own
    const char* match;                                 // the reply the fault hits
    bool moreAfterMatch = false;                       // the measurement goes on with other commands after it
    std::function<void(InstrumentBench&, int)> light;  // the light of measurement j
    std::function<int(InstrumentBench&)> run;
    // The values after measurement j: all right, or (afterError) each one
    // right, not there or still the one of measurement j - 1, never another.
    std::function<bool(InstrumentBench&, int, bool afterError, std::string*)> check;
};

// `want` of measurement j, and of j - 1 for the values a failed measurement
// may have left alone.
bool Near(double got, const std::function<double(int)>& want, int j, double tolerance, bool afterError,
          const std::string& what, std::string* why)
{
    if (std::fabs(got - want(j)) <= tolerance)
        return true;
    if (afterError && (got == kInf || std::fabs(got - want(j - 1)) <= tolerance))
        return true;
    *why += what + ": " + std::to_string(got) + " where " + std::to_string(want(j)) + " was due; ";
    return false;
}

double Get(int (MXSDK2ProbeImpl::*getter)(double*), MXSDK2ProbeImpl* p)
{
    double v = -12345.0;
    (p->*getter)(&v);
    return v;
}

// Colour of two probes of a body, their lights apart and changing.
double ColourLight(int probe, int j) { return (probe == 1 ? 100.0 : 50.0) + 10.0 * j; }

Scenario Colour()
{
    Scenario s;
    s.name = "Colour";
    s.instrument = [] {
        return Instrument::Body("12345678", {Probe::Make(1, 810, "11111111"), Probe::Make(2, 811, "22222222")});
    };
    s.configType = -1;
    s.match = "MES";
    s.light = [](InstrumentBench& b, int j) {
        for (int n : {1, 2})
            b.OnProbe(n, [&](Probe& p) { p.light.X = p.light.Y = p.light.Z = ColourLight(n, j); });
    };
    s.run = [](InstrumentBench& b) { return b.mx->Measure(); };
    s.check = [](InstrumentBench& b, int j, bool afterError, std::string* why) {
        bool ok = true;
        for (int n : {1, 2}) {
            MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, n);
            const std::string probe = "probe " + std::to_string(n);
            const auto want = [n](int k) { return ColourLight(n, k); };
            ok &= Near(Get(&MXSDK2ProbeImpl::get_X, p), want, j, 1e-9, afterError, probe + " X", why);
            ok &= Near(Get(&MXSDK2ProbeImpl::get_Y, p), want, j, 1e-9, afterError, probe + " Y", why);
        }
        return ok;
    };
    return s;
}

// A 10 Hz sine on the JEITA ADC line of one probe, its depth changing.
double Depth(int j) { return 0.05 * (j + 1); }

void JeitaSettings(Probe& p)
{
    for (const auto& s : std::vector<std::pair<const char*, const char*>>{
             {"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}})
        p.settings[s.first] = s.second;
}

// The level of a sine of depth d on a spectral line (Hann window), times
// the instrument's weighting at 10 Hz.
Scenario Jeita(const char* name, Instrument in, int configType, const char* match, double weightDb, double tolerance)
{
    Scenario s;
    s.name = name;
    JeitaSettings(in.probes[0]);
    s.instrument = [in] { return in; };
    s.configType = configType;
    s.match = match;
    s.light = [](InstrumentBench& b, int j) {
        b.OnProbe(1, [&](Probe& p) {
            p.light.Y = 80.0 + 10.0 * j;
            p.light.modulation = mxsim::Modulation::Sine(10.0, Depth(j));
        });
    };
    s.run = [](InstrumentBench& b) { return b.mx->Measure(); };
    s.check = [weightDb, tolerance](InstrumentBench& b, int j, bool afterError, std::string* why) {
        MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, 1);
        const auto want = [weightDb](int k) { return 20.0 * std::log10(Depth(k) / std::sqrt(2.0)) + weightDb; };
        return Near(Get(&MXSDK2ProbeImpl::get_FlckrJEITA, p), want, j, tolerance, afterError, "JEITA level", why);
    };
    return s;
}

// Line by line: the MX-7 series' ADC samples in 16 "FDR" blocks; the
// third block meets the fault.
Scenario FlickerLines()
{
    Instrument in = Instrument::ProbeType(810);
    in.version = "Ver.1.75.0000";
    return Jeita("FlickerLines", in, -1, "FDR,1,3", 20.0 * std::log10(1.00878937646818), 0.005);
}

// The MX-9 family's binary ADC stream right after the "MWI" reply line
// (the USB form, here on the link of the test).
Scenario SampleStream()
{
    const double hold = std::sin(10.0 * M_PI / 1024.0) / (10.0 * M_PI / 1024.0);
    return Jeita("SampleStream", Instrument::Mx9A(), 0, "MWI", -20.0 * std::log10(hold), 0.04);
}

// A package of one measurement of each probe of a body, read back per probe.
Scenario Package()
{
    Scenario s = Colour();
    s.name = "Package";
    s.match = "DTR,1";
    s.moreAfterMatch = true;
    // The Y of each probe's record, +inf when it could not be read.
    auto read = std::make_shared<std::map<int, double>>();
    s.run = [read](InstrumentBench& b) {
        int rc = b.mx->PackageMeasure(1);
        if (rc != 0)
            return rc;
        for (int n : {1, 2}) {
            tagMXSDK2PackageData record[1];
            unsigned long count = 1;
            const int got = Peer::Probe(*b.mx, n)->GetPackageData(record, &count);
            if (rc == 0)
                rc = got;
            (*read)[n] = got == 0 ? static_cast<double>(record[0].Y) : kInf;
        }
        return rc;
    };
    s.check = [read](InstrumentBench&, int j, bool afterError, std::string* why) {
        bool ok = true;
        for (int n : {1, 2}) {
            const auto want = [n](int k) { return ColourLight(n, k); };
            ok &= Near((*read)[n], want, j, 1e-3, afterError, "package Y of probe " + std::to_string(n), why);
        }
        return ok;
    };
    return s;
}

// ---------------------------------------------------------------- the faults

const std::string kStrayLine = "OK00,P1,0,0,0,0,0.12,0.00,1.0000,1.0000,1.0000\r";

Fault Prefix(std::string bytes)
{
    Fault f;
    f.prefix = std::move(bytes);
    return f;
}

Fault Suffix(std::string bytes)
{
    Fault f;
    f.suffix = std::move(bytes);
    return f;
}

// A reply that still trickles in, byte by byte, after the read's time-out
// (serial 15 s; TCP reads wait 30 s).
Fault CutByTimeOut(Link link)
{
    Fault f = Prefix(std::string(400, 'A'));
    const int pauseMs = link == Link::Tcp ? 80 : 40;
    for (std::size_t i = 1; i <= 400; ++i)
        f.splitAt.push_back(i);
    f.splitPauseMs = pauseMs;
    return f;
}

// The reply comes a second after the read gave up.
Fault Late(Link link) { return Fault::Delay(link == Link::Tcp ? 31000 : 16000); }
// The reply comes long after the read gave up: after the next command has
// been written, and later than any short wait for it would last.
Fault VeryLate(Link link) { return Fault::Delay(link == Link::Tcp ? 36000 : 20000); }

struct Trigger {
    const char* name;
    std::function<Fault(Link)> fault;
    // Nothing came before the time-out: a serial port asks with a lone CR
    // before its next command, and drops all that comes before the
    // instrument's error line for it, the next command going out only after
    // that line. A TCP port has given its connection up.
    bool silentUntilTimeOut;
};

const std::vector<Trigger>& FastTriggers()
{
    static const std::vector<Trigger> t = {
        {"StrayCrBefore", [](Link) { return Prefix("\r"); }, false},
        {"StrayCrAfter", [](Link) { return Fault::ExtraCr(); }, false},
        {"ExtraLine", [](Link) { return Suffix(kStrayLine); }, false},
        {"StrayOk00", [](Link) { return Prefix("OK00\r"); }, false},
        {"OverLong", [](Link) { return Prefix("OK00," + std::string(3000, 'A') + "\r"); }, false},
    };
    return t;
}

const std::vector<Trigger>& SlowTriggers()
{
    static const std::vector<Trigger> t = {
        {"CutByTimeOut", CutByTimeOut, false},
        {"LateReply", Late, true},
        {"VeryLateReply", VeryLate, true},
    };
    return t;
}

// The codes a measurement that met a fault may give.
bool IsClearError(int rc)
{
    for (int code : {426, 214, 215, 306, 307})  // out of form; read failed, too long or timed out
        if (rc == code)
            return true;
    return false;
}

// ---------------------------------------------------------------- the test

void MeetFaultThenMeasure(const Scenario& s, Link link, const Trigger& t)
{
    InstrumentBench b(s.instrument(), link);
    ASSERT_EQ(b.ConfigureAndSettle("0", s.configType), 0) << b.Dump();
    // A clean measurement first: the commands every later one must send.
    s.light(b, 0);
    ASSERT_EQ(s.run(b), 0) << b.Dump();
    std::string why;
    ASSERT_TRUE(s.check(b, 0, false, &why)) << why << b.Dump();
    const std::vector<std::string> wire = b.Commands();

    s.light(b, 1);
    b.Clear();
    b.sim->InjectFor(s.match, t.fault(link), 1);
    const int first = s.run(b);
    if (first == 0) {
        EXPECT_TRUE(s.check(b, 1, false, &why)) << why << b.Dump();
    } else {
        EXPECT_TRUE(IsClearError(first)) << first << b.Dump();
        EXPECT_TRUE(s.check(b, 1, true, &why)) << why << b.Dump();
    }

    for (int j = 2; j <= 4; ++j) {
        s.light(b, j);
        b.Clear();
        ASSERT_EQ(s.run(b), 0) << "measurement " << j << b.Dump();
        EXPECT_TRUE(s.check(b, j, false, &why)) << "measurement " << j << ": " << why << b.Dump();
        std::vector<std::string> expected = wire;
        if (j == 2 && t.silentUntilTimeOut && link != Link::Tcp && !s.moreAfterMatch)
            expected.insert(expected.begin(), "");
        EXPECT_EQ(b.Commands(), expected) << "measurement " << j << b.Dump();
    }
}

#if defined(RESYNC_SLOW) && !defined(RESYNC_USB)
// A reply cut after probe 1's line whose rest comes long after the read
// gave up (past the line's settle time): the measurement that meets that
// rest fails, never storing probe 2's old line for probe 1, and the next
// one has the light in front of each probe.
TEST(ResyncLabels, RestOfAReplyArrivingLateIsNoOtherProbesValue)
{
    const Scenario s = Colour();
    InstrumentBench b(s.instrument(), Link::Serial);
    ASSERT_EQ(b.ConfigureAndSettle("0", s.configType), 0) << b.Dump();
    s.light(b, 0);
    ASSERT_EQ(s.run(b), 0) << b.Dump();
    const std::string command = b.Commands().back();
    s.light(b, 1);
    const std::string reply = b.sim->Evaluate(command).text;
    ASSERT_NE(reply.find('\r'), std::string::npos) << reply;
    b.sim->InjectFor(command, Fault::Split({reply.find('\r') + 1}, 19000), 1);
    EXPECT_EQ(s.run(b), 215) << b.Dump();
    std::string why;
    s.light(b, 2);
    const int second = s.run(b);
    if (second == 0)
        EXPECT_TRUE(s.check(b, 2, false, &why)) << why << b.Dump();
    else
        EXPECT_EQ(second, 426) << b.Dump();
    s.light(b, 3);
    ASSERT_EQ(s.run(b), 0) << b.Dump();
    EXPECT_TRUE(s.check(b, 3, false, &why)) << why << b.Dump();
}
#endif

struct Case {
    Scenario scenario;
    Link link;
    Trigger trigger;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scenario.name << "/" << c.trigger.name; }

std::string LinkName(Link link) { return link == Link::Tcp ? "Tcp" : link == Link::Usb ? "Usb" : "Serial"; }

std::vector<Case> Cases(const std::vector<Link>& links, const std::vector<Trigger>& triggers)
{
    std::vector<Case> cases;
    for (Link link : links)
        for (const Scenario& s : {Colour(), FlickerLines(), SampleStream(), Package()}) {
            // The binary stream is a serial port's (USB); TCP has none.
            if (std::string(s.name) == "SampleStream" && link == Link::Tcp)
                continue;
            for (const Trigger& t : triggers)
                cases.push_back({s, link, t});
        }
    return cases;
}

class Resync : public ::testing::TestWithParam<Case> {};

TEST_P(Resync, LaterMeasurementsAreRight)
{
    const Case& c = GetParam();
    if (c.link == Link::Usb)
        ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    MeetFaultThenMeasure(c.scenario, c.link, c.trigger);
}

#if defined(RESYNC_SLOW) && defined(RESYNC_USB)
const std::vector<Case> kCases = Cases({Link::Usb}, SlowTriggers());
#elif defined(RESYNC_SLOW)
const std::vector<Case> kCases = Cases({Link::Serial, Link::Tcp}, SlowTriggers());
#elif defined(RESYNC_USB)
const std::vector<Case> kCases = Cases({Link::Usb}, FastTriggers());
#else
const std::vector<Case> kCases = Cases({Link::Serial, Link::Tcp}, FastTriggers());
#endif

INSTANTIATE_TEST_SUITE_P(Faults, Resync, ::testing::ValuesIn(kCases), [](const auto& info) {
    return LinkName(info.param.link) + "_" + info.param.scenario.name + "_" + info.param.trigger.name;
});

}  // namespace
