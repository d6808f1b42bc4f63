// Measurement against the simulated instrument: values end to end, the
// command each display mode and kind of instrument chooses, the reply
// time-outs, error lines, zero calibration, detection and package
// measurement.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Fault;
using mxsim::Instrument;
using mxsim::Modulation;
using mxsim::Probe;
constexpr double kInf = std::numeric_limits<double>::infinity();

Instrument Mx7Probe(const char* version = "Ver.1.75.0000")
{
    Instrument in = Instrument::ProbeType(810);
    in.version = version;
    return in;
}

double Value(int (MXSDK2ProbeImpl::*getter)(double*), MXSDK2ProbeImpl* p)
{
    double v = -12345.0;
    EXPECT_EQ((p->*getter)(&v), 0);
    return v;
}

int Status(MXSDK2ProbeImpl* p)
{
    int code = -12345;
    EXPECT_EQ(p->get_RD(&code), 0);
    return code;
}

// ---------------------------------------------------------------- colour end to end

struct ColourCase {
    const char* name;
    bool body;         // a body asks for the combined reply ("MES,2"), a probe-type MX-7 for "XYZ,1"
    const char* unit;  // luminance unit: "0" fL, "1" cd/m2
    const char* command;
    double lv;  // expected Lv in the unit
};

void PrintTo(const ColourCase& k, std::ostream* os) { *os << k.name; }

class ColourMeasurement : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourMeasurement, HandComputedValues)
{
    const ColourCase& k = GetParam();
    Instrument in = k.body ? golden::Mx7Body() : Mx7Probe();
    in.probes[0].light.X = 50.0;
    in.probes[0].light.Y = 40.0;
    in.probes[0].light.Z = 30.0;
    in.probes[0].settings["unit"] = k.unit;
    in.probes[0].settings["deltaTemp"] = "-0.25";
    InstrumentBench b(in);
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), std::vector<std::string>{k.command});
    MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Status(p), 0);
    EXPECT_DOUBLE_EQ(Value(&MXSDK2ProbeImpl::get_X, p), 50.0);
    EXPECT_DOUBLE_EQ(Value(&MXSDK2ProbeImpl::get_Y, p), 40.0);
    EXPECT_DOUBLE_EQ(Value(&MXSDK2ProbeImpl::get_Z, p), 30.0);
    // x = X / (X + Y + Z), y = Y / (X + Y + Z).
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_sx, p), 50.0 / 120.0, 1e-12);
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_sy, p), 40.0 / 120.0, 1e-12);
    // u' = 4X / (X + 15Y + 3Z) = 200 / 740, v' = 9Y / (X + 15Y + 3Z) = 360 / 740.
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_ud, p), 200.0 / 740.0, 1e-12);
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_vd, p), 360.0 / 740.0, 1e-12);
    // 40 cd/m2 = 40 x 0.2918635079604 fL.
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_LvfL, p), 11.674540318416, 1e-9);
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_Lv, p), k.lv, 1e-9);
    double dT = 0.0;
    EXPECT_EQ(p->get_LastMeasDeltaTemp(&dT), 0);
    EXPECT_DOUBLE_EQ(dT, -0.25);
    EXPECT_FALSE(Peer::MeasureSent(*b.mx));
}

INSTANTIATE_TEST_SUITE_P(Forms, ColourMeasurement,
                         ::testing::Values(ColourCase{"CombinedReplyOfABody", true, "1", "MES,2", 40.0},
                                           ColourCase{"ColourReplyOfAProbe", false, "1", "XYZ,1", 40.0},
                                           ColourCase{"LuminanceInFootLambert", false, "0", "XYZ,1", 11.674540318416}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- flicker end to end

// A sine of 10 % on a spectral line, Hann window: 20 log10(0.1 / sqrt 2) dB.
const double kSineLevel = 20.0 * std::log10(0.1 / std::sqrt(2.0));

struct JeitaCase {
    const char* name;
    Instrument instrument;
    int configType;
    const char* command;
    double expected;  // dB
    double tolerance;
};

void PrintTo(const JeitaCase& k, std::ostream* os) { *os << k.name; }

class JeitaMeasurement : public ::testing::TestWithParam<JeitaCase> {};

TEST_P(JeitaMeasurement, LevelOfAKnownSine)
{
    const JeitaCase& k = GetParam();
    Instrument in = k.instrument;
    Probe& p = in.probes[0];
    for (const auto& s : std::vector<std::pair<const char*, const char*>>{
             {"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}})
        p.settings[s.first] = s.second;
    p.light.modulation = Modulation::Sine(10.0, 0.1);
    InstrumentBench b(in);
    ASSERT_EQ(b.ConfigureAndSettle("0", k.configType), 0) << b.Dump();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands().front(), k.command);
    MXSDK2ProbeImpl* probe = Peer::Probe(*b.mx, 1);
    int status = -1;
    EXPECT_EQ(probe->get_RJEITA(&status), 0);
    EXPECT_EQ(status, 0);
    double level = 0.0;
    ASSERT_EQ(probe->get_FlckrJEITA(&level), 0);
    EXPECT_NEAR(level, k.expected, k.tolerance);
    double peak = 0.0;
    ASSERT_EQ(probe->get_PeakFreqJEITA(&peak), 0);
    EXPECT_DOUBLE_EQ(peak, 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, JeitaMeasurement,
    ::testing::Values(
        // The MX-7 ADC circuit curve is 1.00878937646818 at 10 Hz; the
        // samples come line by line after the reply.
        JeitaCase{"Mx7LineByLine", Mx7Probe(), 1, "MES,2", kSineLevel + 20.0 * std::log10(1.00878937646818), 0.005},
        // The MX-9 family on USB: the samples follow the reply as a binary
        // stream; 1024 samples in one second, the sample-and-hold added back.
        JeitaCase{"Mx9BinaryStream", Instrument::Mx9A(), 0, "MWI",
                  kSineLevel - 20.0 * std::log10(std::sin(10.0 * M_PI / 1024.0) / (10.0 * M_PI / 1024.0)), 0.04}),
    [](const auto& info) { return info.param.name; });

// The ICDM temporal sensitivity |H(f)| (xi = 1.487, tau = 2.67 ms, kappa =
// 1.834, zeta = 0.882, n1 = 15, n2 = 16), the weighting of VRR flicker.
double IcdmGain(double f)
{
    const std::complex<double> jw(0.0, 2.0 * M_PI * f);
    const double tau = 0.00267;
    return std::abs(1.487 * (std::pow(1.0 + jw * tau, -15.0) - 0.882 * std::pow(1.0 + jw * (1.834 * tau), -16.0)));
}

// Off USB the VRR samples come line by line and carry no rate: the probe
// evaluates them at the rate the instrument reported for its condition
// ("VCR,0" at start-up), with the trend window of 0.15 s, without any VRR
// setting sent first.
TEST(VrrMeasurement, OffUsbAtTheRateTheInstrumentReported)
{
    Instrument in = Instrument::Mx9A();
    Probe& p = in.probes[0];
    for (const auto& s : std::vector<std::pair<const char*, const char*>>{{"display", "6"},
                                                                          {"kind", "4"},
                                                                          {"vrrCircuit", "0"},
                                                                          {"waveformCircuit", "0"},
                                                                          {"vrr0", "2000.000000,4000"}})
        p.settings[s.first] = s.second;
    p.light.modulation = Modulation::Sine(10.0, 0.1);
    InstrumentBench b(in, Link::Tcp);
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    // 4000 samples: 62 blocks of 64 and one of 32, the luminance only.
    std::vector<std::string> expected{"MSD,1", "WDR,0"};
    for (int block = 1; block <= 63; ++block)
        expected.push_back("WDR," + std::to_string(block) + ",1,1");
    EXPECT_EQ(b.Commands(), expected);
    MXSDK2ProbeImpl* probe = Peer::Probe(*b.mx, 1);
    int status = -1;
    ASSERT_EQ(probe->get_RWaveform(&status), 0);
    EXPECT_EQ(status, 0);
    // 2 s at 2000 Hz: 600 weights, 3400 weighted values (17 whole periods),
    // windows of 300 values. A 10 % sine keeps 2 x 0.1 x |H(10 Hz)| of
    // contrast; at any other rate the filter would see another frequency.
    double index = 0.0;
    ASSERT_EQ(probe->Get_VRRFlickerValue(&index), 0);
    EXPECT_NEAR(index, 2.0 * 0.1 * IcdmGain(10.0) * 100.0, 0.2);
    unsigned long trend = 0;
    ASSERT_EQ(probe->get_VRRFTrendDataNumber(&trend), 0);
    EXPECT_EQ(trend, 3400u - 300u + 1u);
    double max = 0.0, min = 0.0, mean = 0.0;
    ASSERT_EQ(probe->GetVRRFlickerWeightedDataStatistics(&max, &min, &mean), 0);
    EXPECT_NEAR(mean, 100.0, 0.2);

    // An error line next: the code read for the VRR measurement is that
    // line's, not the good one of the measurement before, and no index stays.
    b.OnProbe(1, [](Probe& q) { q.settings["measure.error"] = "12"; });
    b.Clear();
    EXPECT_EQ(b.mx->Measure(), 426) << b.Dump();
    EXPECT_EQ(b.Commands(), std::vector<std::string>{"MSD,1"});
    ASSERT_EQ(probe->get_RWaveform(&status), 0);
    EXPECT_EQ(status, 12);
    ASSERT_EQ(probe->Get_VRRFlickerValue(&index), 0);
    EXPECT_EQ(index, kInf);
}

// ---------------------------------------------------------------- command choice

struct CommandCase {
    const char* name;
    Instrument instrument;
    std::vector<std::pair<const char*, const char*>> settings;  // probe 1's settings on the instrument
    int configType;                                             // 0 USB, 1 RS-232C, 2 Ethernet
    int sampleCount;                                            // > 0: an asynchronous measurement of that many samples
    int result;
    const char* command;  // written, or nullptr for none
};

void PrintTo(const CommandCase& k, std::ostream* os) { *os << k.name; }

class CommandChoice : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandChoice, OfTheDisplayModeAndInstrument)
{
    const CommandCase& k = GetParam();
    Instrument in = k.instrument;
    for (const auto& s : k.settings)
        in.probes[0].settings[s.first] = s.second;
    InstrumentBench b(in, k.configType == 2 ? Link::Tcp : Link::Serial);
    ASSERT_EQ(b.ConfigureAndSettle("0", k.configType), 0) << b.Dump();
    EXPECT_EQ(b.mx->SendMSR(0, -1, -1, k.sampleCount, k.sampleCount > 0), k.result);
    if (k.command == nullptr) {
        EXPECT_TRUE(b.Commands().empty()) << b.Dump();
    } else {
        ASSERT_TRUE(b.sim->Log().WaitForCommands(1, std::chrono::milliseconds(3000)));
        EXPECT_EQ(b.Commands(), std::vector<std::string>{k.command});
    }
}

using S = std::vector<std::pair<const char*, const char*>>;
const S kFma = {{"display", "6"}, {"kind", "0"}, {"fmaCircuit", "1"}};
const S kJeitaAdc = {{"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "1"}};
const S kJeitaAfe = {{"display", "6"}, {"kind", "1"}, {"jeitaCircuit", "0"}};
const S kWaveformAfe = {{"display", "6"}, {"kind", "2"}, {"waveformCircuit", "0"}};
const S kWaveformAdc = {{"display", "6"}, {"kind", "2"}, {"waveformCircuit", "1"}};
const S kVrrAfe = {{"display", "6"}, {"kind", "4"}, {"waveformCircuit", "0"}};
const S kVrrAdc = {{"display", "6"}, {"kind", "4"}, {"waveformCircuit", "1"}};

S With(S s, std::pair<const char*, const char*> more)
{
    s.push_back(more);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandChoice,
    ::testing::Values(CommandCase{"BodyColour", golden::Mx7Body(), {}, 1, 0, 0, "MES,2"},
                      CommandCase{"ProbeColour", Mx7Probe(), {}, 1, 0, 0, "XYZ,1"},
                      CommandCase{"ProbeAnalog", Mx7Probe(), {{"display", "2"}}, 1, 0, 0, "MES,1"},
                      CommandCase{"FmaFlickerOnly", Mx7Probe(), With(kFma, {"colorFlicker", "2"}), 1, 0, 0, "MES,1"},
                      // Colour only in a flicker mode is switched to colour and flicker: the combined reply.
                      CommandCase{"FmaWithColour", Mx7Probe(), kFma, 1, 0, 0, "MES,2"},
                      CommandCase{"Mx9JeitaAdcOnUsb", Instrument::Mx9A(), kJeitaAdc, 0, 0, 0, "MWI"},
                      CommandCase{"Mx9JeitaAdcOnRs232c", Instrument::Mx9A(), kJeitaAdc, 1, 0, 0, "MSD,1"},
                      CommandCase{"Mx9WaveformAfeOnUsb", Instrument::Mx9A(), kWaveformAfe, 0, 0, 0, "MWF,1,0"},
                      CommandCase{"Mx9WaveformAdcOnUsb", Instrument::Mx9A(), kWaveformAdc, 0, 0, 0, "MWI"},
                      CommandCase{"Mx9JeitaAfeOnRs232c", Instrument::Mx9A(), kJeitaAfe, 1, 0, 0, "MSD,1"},
                      CommandCase{"Mx9WaveformAfeOnRs232c", Instrument::Mx9A(), kWaveformAfe, 1, 0, 0, "MSD,1"},
                      CommandCase{"Mx9VrrAfeOnUsb", Instrument::Mx9A(), kVrrAfe, 0, 0, 0, "MWF,1,2"},
                      CommandCase{"Mx9VrrAdcOnUsb", Instrument::Mx9A(), kVrrAdc, 0, 0, 0, "MWI"},
                      CommandCase{"Mx9VrrOnEthernet", Instrument::Mx9A(), kVrrAfe, 2, 0, 0, "MSD,1"},
                      CommandCase{"Mx7JeitaAfeOnUsb", Mx7Probe(), kJeitaAfe, 0, 0, 0, "MWF"},
                      // MX-7 VRR on USB: the sample count is the VRR count + 900.
                      CommandCase{"Mx7VrrAfeOnUsb", Mx7Probe(), kVrrAfe, 0, 0, 0, "MWF,3900"},
                      CommandCase{"Mx7VrrAdcOnUsb", Mx7Probe(), kVrrAdc, 0, 0, 446, nullptr},
                      CommandCase{"AsyncMx7", Mx7Probe(), {}, 0, 100, 0, "MWF,100"},
                      CommandCase{"AsyncMx9", Instrument::Mx9A(), {}, 0, 100, 0, "MWF,1,0,3000.000000,100"},
                      CommandCase{"AsyncCountTooHigh", Mx7Probe(), {}, 0, 100000, 402, nullptr},
                      CommandCase{"AsyncOnEthernet", Mx7Probe(), {}, 2, 100, 434, nullptr},
                      CommandCase{"AsyncOnRs232c", Mx7Probe(), {}, 1, 100, 434, nullptr},
                      CommandCase{"AsyncOnABody", golden::Mx7Body(), {}, 0, 100, 440, nullptr},
                      CommandCase{"AsyncWithOldFirmware", Mx7Probe("Ver.1.32.0000"), {}, 0, 100, 444, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST(Measure, NoOutputProbes)
{
    InstrumentBench b(golden::Mx7Body());
    // An explicit list leaves the choice of output probes to the caller.
    ASSERT_EQ(b.ConfigureAndSettle("1 3"), 0) << b.Dump();
    EXPECT_EQ(b.mx->Measure(), 429);
    EXPECT_TRUE(b.Commands().empty());
}

TEST(Measure, AsyncCountBelowOne)
{
    InstrumentBench b(Mx7Probe());
    ASSERT_EQ(b.Configure("0", 1, 0), 0);
    EXPECT_EQ(b.mx->Measure(0), 402);
    EXPECT_EQ(b.mx->Measure(100000), 402);
}

TEST(Measure, ExternalTriggerOnRefusesAtOnce)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    b.Clear();
    Peer::ExtTrigger(*b.mx) = true;
    EXPECT_EQ(b.mx->Measure(), 436);
    EXPECT_EQ(b.mx->SendMSR(0, -1, -1, -1, false), 436);
    EXPECT_EQ(b.mx->DetectEmissionFrequency(), 436);
    Peer::ExtTrigger(*b.mx) = false;
    EXPECT_TRUE(b.Commands().empty());
}

// ---------------------------------------------------------------- time-outs

TEST(MeasureTimeouts, FromEachProbesDisplayMode)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    SMxStatus& p1 = Peer::Probe(*b.mx, 1)->m_sMxStatus;
    SMxStatus& p3 = Peer::Probe(*b.mx, 3)->m_sMxStatus;
    SMxStatus& p10 = Peer::Probe(*b.mx, 10)->m_sMxStatus;
    for (SMxStatus* s : {&p1, &p3, &p10}) {
        s->displayMode = 0;
        s->colorMeasTimeoutMs = 500;
    }
    // Nothing waits less than the port's 15000 ms.
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 15000);
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 1, false), 15000);
    // A JEITA probe's own time-out; the listener waits twice as long.
    p3.displayMode = 8;
    p3.jeitaAdcMeasTimeoutMs = 20000;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 20000);
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 1, false), 40000);
    // With the combined reply an ADC mode waits the longer of its own and the
    // colour time-out, an AFE mode the colour time-out only.
    p3.colorMeasTimeoutMs = 26000;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, true), 26000);
    p3.displayMode = 12;
    p3.jeitaAfeMeasTimeoutMs = 90000;
    p3.colorMeasTimeoutMs = 17000;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, true), 17000);
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 90000);
    // Settings not read yet (-1) do not shorten the wait.
    p3.jeitaAfeMeasTimeoutMs = -1;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 15000);
    // A waveform probe on the AFE circuit, and the FMA modes of both circuits.
    p10.displayMode = 13;
    p10.waveformAfeMeasTimeoutMs = 61000;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 61000);
    p10.displayMode = 11;
    p10.fmaAfeMeasTimeoutMs = 33000;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 33000);
}

TEST(MeasureTimeouts, ComputedFromTheProbesOwnSettings)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    SMxStatus& p = Peer::Probe(*b.mx, 3)->m_sMxStatus;
    p.jeitaAdcValue = 0.1;  // (5 / 0.1 + 0.4 + 1.0 + 1.5) s
    p.averagingMode = 2;    // the middle integration time: 200 ms at sync 1
    p.syncMode = 1;
    p.colorAveragingMeasMode = 20;
    p.colorFlickerMeas = 1;
    b.mx->UpdateTimeouts();
    EXPECT_EQ(p.jeitaAdcMeasTimeoutMs, 52900);
    EXPECT_EQ(p.colorMeasTimeoutMs, 30900);  // (20 x (0.2 + 0.01) x 7 + 1.5) s
    p.displayMode = 8;
    EXPECT_EQ(Peer::ReadTimeoutMs(*b.mx, 0, false), 52900);
}

// ---------------------------------------------------------------- error lines

struct ErrorCase {
    const char* name;
    int failing;  // probe number whose line is ER
    int code;
    int mode;  // 0 foreground, 1 listener
    int result;
    std::vector<int> statuses;  // colour status of probes 1, 3, 10
};

void PrintTo(const ErrorCase& k, std::ostream* os) { *os << k.name; }

class ErrorLines : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorLines, FailTheirProbeAndCarryAsTheCodeSays)
{
    const ErrorCase& k = GetParam();
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    // The simulated instrument measures every probe, so that only the SDK can
    // make a code reach the later probes.
    b.sim->Update([&](Instrument& in) {
        in.settings["measure.carry"] = "0";
        in.FindProbe(k.failing)->settings["measure.error"] = std::to_string(k.code);
    });
    ASSERT_EQ(b.mx->SendMSR(0, -1, -1, -1, false), 0);
    EXPECT_EQ(b.mx->ReceiveMSR(k.mode, nullptr), k.result);
    const int numbers[] = {1, 3, 10};
    for (int i = 0; i < 3; ++i) {
        MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, numbers[i]);
        EXPECT_EQ(Status(p), k.statuses[i]) << "probe " << numbers[i];
        int fma = -1;
        EXPECT_EQ(p->get_RFMA(&fma), 0);
        EXPECT_EQ(fma, k.statuses[i]) << "probe " << numbers[i];  // the combined reply's FMA too
        const double x = Value(&MXSDK2ProbeImpl::get_X, p);
        if (k.statuses[i] == 0)
            EXPECT_DOUBLE_EQ(x, 95.047);
        else
            EXPECT_EQ(x, kInf) << "probe " << numbers[i];
    }
    EXPECT_EQ(Peer::MeasureSent(*b.mx), k.mode == 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorLines,
                         ::testing::Values(ErrorCase{"FirstStopsAll", 1, 15, 0, 426, {15, 15, 15}},
                                           ErrorCase{"MiddleWithoutStop", 3, 12, 0, 426, {0, 12, 0}},
                                           ErrorCase{"MiddleStops", 3, 51, 0, 426, {0, 51, 51}},
                                           ErrorCase{"LastFails", 10, 20, 0, 426, {0, 0, 20}},
                                           ErrorCase{"Er10InForeground", 1, 10, 0, 426, {10, 10, 10}},
                                           // The listener takes ER10 for a read that got nothing.
                                           ErrorCase{"Er10ForTheListener", 3, 10, 1, 215, {0, 10, 10}}),
                         [](const auto& info) { return info.param.name; });

// Each line's probe label must name the output probe it is stored for: a
// line of another probe (lines out of order, the rest of an earlier reply)
// fails the measurement, and no line of that reply is stored, not even one
// before it that named its own probe.
struct LabelCase {
    const char* name;
    std::vector<std::string> labels;  // of the lines for output probes 1, 3, 10
    int result;
    std::vector<bool> stored;  // probes 1, 3, 10 got their own values
};

void PrintTo(const LabelCase& k, std::ostream* os) { *os << k.name; }

class ProbeLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ProbeLabels, NameTheProbeTheLineIsStoredFor)
{
    const LabelCase& k = GetParam();
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    // A line labelled "Pn" carries X = Y = Z = 10 n.
    b.sim->OnExact("MES,2", [&k](mxsim::Context&, const mxsim::Command&) {
        std::vector<std::string> lines;
        for (const std::string& label : k.labels) {
            const std::string v = std::to_string(10 * std::atoi(label.c_str() + 1)) + ".0";
            lines.push_back("OK00," + label + ",0,0,0,0,0.12,0.00," + v + "," + v + "," + v);
        }
        return mxsim::Reply::Lines(lines);
    });
    EXPECT_EQ(b.mx->Measure(), k.result) << b.Dump();
    const int numbers[] = {1, 3, 10};
    for (int i = 0; i < 3; ++i) {
        const double x = Value(&MXSDK2ProbeImpl::get_X, Peer::Probe(*b.mx, numbers[i]));
        if (k.stored[i])
            EXPECT_DOUBLE_EQ(x, 10.0 * numbers[i]) << "probe " << numbers[i];
        else
            EXPECT_EQ(x, kInf) << "probe " << numbers[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProbeLabels,
                         ::testing::Values(LabelCase{"InOrder", {"P1", "P3", "P10"}, 0, {true, true, true}},
                                           LabelCase{"Swapped", {"P3", "P1", "P10"}, 426, {false, false, false}},
                                           LabelCase{
                                               "AnotherProbeLast", {"P1", "P3", "P2"}, 426, {false, false, false}},
                                           LabelCase{"TenForOne", {"P10", "P3", "P1"}, 426, {false, false, false}},
                                           LabelCase{"OneForTen", {"P1", "P3", "P1"}, 426, {false, false, false}},
                                           LabelCase{"LeadingZero", {"P1", "P03", "P10"}, 426, {false, false, false}}),
                         [](const auto& info) { return info.param.name; });

// A well-formed line naming probe 1 (the instrument's answer to something
// earlier, with Lv 2) comes just before the reply of a measurement of a true
// 100: the reply is refused, every probe's value of it is marked failed, and
// the next measurement is right. With one probe the stray line looks like
// the reply itself: the reply line that follows it is what gives it away, as
// it does in a TCP frame.
struct StrayCase {
    const char* name;
    std::function<Instrument()> instrument;
    Link link;
    int result;
};

void PrintTo(const StrayCase& k, std::ostream* os) { *os << k.name; }

class StrayLineBeforeTheReply : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StrayLineBeforeTheReply, MarksNoValueOfTheMeasurementGood)
{
    const StrayCase& k = GetParam();
    InstrumentBench b(k.instrument(), k.link);
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    std::vector<int> numbers;
    b.sim->Update([&](Instrument& in) {
        for (const Probe& p : in.probes)
            numbers.push_back(p.number);
    });
    const auto light = [&](double y) {
        for (int n : numbers)
            b.OnProbe(n, [&](Probe& p) { p.light.X = p.light.Y = p.light.Z = n == 1 ? y : 50.0; });
    };
    light(90.0);
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    const std::vector<std::string> commands = b.Commands();
    ASSERT_EQ(commands.size(), 1u) << b.Dump();
    const std::string command = commands[0];

    // The stray line: the instrument's own first reply line for probe 1 at Lv 2.
    light(2.0);
    const std::string reply2 = b.sim->Evaluate(command).text;
    const std::string stray = reply2.substr(0, reply2.find('\r') + 1);
    ASSERT_NE(stray.find("P1,"), std::string::npos) << stray;
    light(100.0);
    const std::string reply = b.sim->Evaluate(command).text;
    b.Clear();
    Fault fault;
    fault.prefix = stray;
    b.sim->InjectFor(command, fault, 1);
    EXPECT_EQ(b.mx->Measure(), k.result) << b.Dump();
    if (k.link == Link::Serial) {
        EXPECT_EQ(b.sim->Log().Wire(mxsim::TranscriptEntry::Direction::In, mxsim::LinkKind::Serial), command + "\r");
        EXPECT_EQ(b.sim->Log().Wire(mxsim::TranscriptEntry::Direction::Out, mxsim::LinkKind::Serial), stray + reply);
    }
    for (int n : numbers) {
        MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, n);
        const double y = Value(&MXSDK2ProbeImpl::get_Y, p);
        if (k.link == Link::Serial) {
            EXPECT_EQ(Status(p), 99) << "probe " << n;
            EXPECT_EQ(y, kInf) << "probe " << n;
        } else {
            // A failed read touches no probe: each keeps the last good value.
            EXPECT_NEAR(y, n == 1 ? 90.0 : 50.0, 1e-9) << "probe " << n;
        }
    }

    // The next measurement sends the same command and has the light in front
    // of each probe.
    b.Clear();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), commands) << b.Dump();
    for (int n : numbers) {
        MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, n);
        EXPECT_EQ(Status(p), 0) << "probe " << n;
        EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_Y, p), n == 1 ? 100.0 : 50.0, 1e-9) << "probe " << n;
    }
}

Instrument TwoProbeBody()
{
    return Instrument::Body("12345678", {Probe::Make(1, 810, "11111111"), Probe::Make(2, 811, "22222222")});
}
Instrument OneProbeBody() { return Instrument::Body("12345678", {Probe::Make(1, 810, "11111111")}); }

INSTANTIATE_TEST_SUITE_P(Cases, StrayLineBeforeTheReply,
                         ::testing::Values(StrayCase{"SerialTwoProbes", TwoProbeBody, Link::Serial, 426},
                                           StrayCase{"SerialOneProbe", OneProbeBody, Link::Serial, 426},
                                           // The frame holds a line more than asked for.
                                           StrayCase{"TcpTwoProbes", TwoProbeBody, Link::Tcp, 306},
                                           StrayCase{"TcpOneProbe", OneProbeBody, Link::Tcp, 306}),
                         [](const auto& info) { return info.param.name; });

TEST(Measure, ZeroCalibrationDueCallsTheCallbackOncePerLine)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    b.aliases.SetAliasID(1, "MX1");
    static int calls = 0;
    calls = 0;
    b.mx->SetExeCalZeroCallback(
        [](void* instrument, void* user) {
            ++calls;
            EXPECT_NE(instrument, nullptr);
            EXPECT_EQ(user, reinterpret_cast<void*>(0x1234));
        },
        reinterpret_cast<void*>(0x1234));
    b.OnProbe(3, [](Probe& p) { p.settings["measure.okCode"] = "02"; });
    b.OnProbe(10, [](Probe& p) { p.settings["measure.okCode"] = "02"; });
    EXPECT_EQ(b.mx->Measure(), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Peer::Probe(*b.mx, 3)->m_nZeroCalStatus, 1);
    EXPECT_DOUBLE_EQ(Value(&MXSDK2ProbeImpl::get_X, Peer::Probe(*b.mx, 3)), 95.047);
}

TEST(Measure, NotMeasuredFieldKeepsThePreviousValues)
{
    InstrumentBench b(Mx7Probe());
    ASSERT_EQ(b.Configure(), 0);
    ASSERT_EQ(b.mx->Measure(), 0);
    b.sim->OnExact("XYZ,1", [](mxsim::Context&, const mxsim::Command&) {
        return mxsim::Reply::Lines({"OK00,P1,-99999999.0,-99999999.0,-99999999.0,0.12"});
    });
    EXPECT_EQ(b.mx->Measure(), 0);
    EXPECT_DOUBLE_EQ(Value(&MXSDK2ProbeImpl::get_Y, Peer::Probe(*b.mx, 1)), 100.0);
}

// ---------------------------------------------------------------- zero calibration

TEST(ZeroCalibration, DatedFormAndItsFallback)
{
    const std::regex dated(R"(ZRC,([01]),\d{4},\d{2},\d{2},\d{2},\d{2},\d{2})");
    for (bool noDate : {false, true}) {
        for (bool flag : {false, true}) {
            InstrumentBench b(golden::Mx7Body());
            ASSERT_EQ(b.Configure(), 0);
            if (noDate)
                b.sim->Update([](Instrument& in) { in.settings["zrc.noDate"] = "1"; });
            b.Clear();
            EXPECT_EQ(flag ? b.mx->CalZero(true) : b.mx->CalZero(), 0) << b.Dump();
            const std::vector<std::string> c = b.Commands();
            ASSERT_EQ(c.size(), noDate ? 2u : 1u) << b.Dump();
            std::smatch m;
            ASSERT_TRUE(std::regex_match(c[0], m, dated)) << c[0];
            // CalZero() sends 1; CalZero(true) sends 0.
            EXPECT_EQ(m[1].str(), flag ? "0" : "1");
            if (noDate) {
                EXPECT_EQ(c[1], flag ? "ZRC,0" : "ZRC,1");
            }
        }
    }
}

TEST(ZeroCalibration, OtherErrorsAreNotRetried)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0);
    b.Clear();
    b.sim->InjectFor("ZRC", Fault::Er(5));
    EXPECT_EQ(b.mx->CalZero(), 505);
    EXPECT_EQ(b.Commands().size(), 1u);
    // The fallback's own error is the result.
    b.sim->Update([](Instrument& in) { in.settings["zrc.noDate"] = "1"; });
    b.sim->InjectFor("ZRC,1", Fault::Er(7));
    EXPECT_EQ(b.mx->CalZero(), 507);
}

// ---------------------------------------------------------------- detection

TEST(Detection, GuardsAndReplies)
{
    {
        InstrumentBench b(Mx7Probe());
        ASSERT_EQ(b.Configure(), 0);
        b.Clear();
        EXPECT_EQ(b.mx->DetectVSync(9.99), 423);
        EXPECT_EQ(b.mx->DetectVSync(240.5), 424);
        EXPECT_TRUE(b.Commands().empty());
        EXPECT_EQ(b.mx->DetectVSync(59.94), 0);
        EXPECT_EQ(b.Commands().back(), "MVS,59.94");
        b.OnProbe(1, [](Probe& p) { p.light.modulation = Modulation::Pwm(300.0, 0.5); });
        EXPECT_EQ(b.mx->DetectEmissionFrequency(), 445);
        EXPECT_EQ(Status(Peer::Probe(*b.mx, 1)), 20);
        b.OnProbe(1, [](Probe& p) { p.light.modulation = Modulation::Sine(120.0, 0.2); });
        EXPECT_EQ(b.mx->DetectEmissionFrequency(), 0);
        EXPECT_EQ(Status(Peer::Probe(*b.mx, 1)), 0);
        b.sim->InjectFor("MLS", Fault::Er(13));
        EXPECT_EQ(b.mx->DetectEmissionFrequency(), 513);
        double f = 0.0;
        EXPECT_EQ(b.mx->GetExtSyncFrequency(&f), 446);  // MX-9 family only
    }
    {
        InstrumentBench b(golden::Mx7Body());
        ASSERT_EQ(b.Configure(), 0);
        EXPECT_EQ(b.mx->DetectEmissionFrequency(), 440);
        EXPECT_EQ(b.mx->DetectVSync(60.0), 440);
    }
}

TEST(Detection, ExternalSyncFrequencyOfTheMx9)
{
    Instrument in = Instrument::Mx9A();
    in.probes[0].settings["extSync"] = "47.5";
    InstrumentBench b(in);
    ASSERT_EQ(b.Configure(), 0);
    double f = 0.0;
    EXPECT_EQ(b.mx->GetExtSyncFrequency(&f), 402);  // not in external sync
    EXPECT_EQ(b.mx->GetExtSyncFrequency(nullptr), 410);
    Peer::Property(*b.mx).syncMode = 2;
    EXPECT_EQ(b.mx->GetExtSyncFrequency(&f), 0);
    EXPECT_DOUBLE_EQ(f, 47.5);
    b.sim->OnExact("EXF", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Ok("--"); });
    f = 1.0;
    EXPECT_EQ(b.mx->GetExtSyncFrequency(&f), 443);
    EXPECT_DOUBLE_EQ(f, 1.0);
}

// ---------------------------------------------------------------- package measurement

TEST(PackageMeasure, OfABody)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    EXPECT_EQ(b.mx->PackageMeasure(3), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (std::vector<std::string>{"STR,10", "STR,1,20", "STR,3,20", "STR,10,20", "DTM,3"}));
    for (int n : {1, 3, 10})
        EXPECT_EQ(Peer::Probe(*b.mx, n)->m_nPackageCount, 3);
    tagMXSDK2PackageData records[20];
    unsigned long count = 20;
    EXPECT_EQ(Peer::Probe(*b.mx, 3)->GetPackageData(records, &count), 0);
    for (int i = 0; i < 3; ++i) {
        const int probeNo = records[i].probeNo;  // a packed record
        EXPECT_EQ(probeNo, 3);
    }
    EXPECT_EQ(b.mx->PackageMeasure(0), 402);
    EXPECT_EQ(b.mx->PackageMeasure(21), 402);
    // JEITA and waveform measurements are not kept in a package.
    b.OnProbe(3, [](Probe& p) { p.settings["kind"] = "1"; });
    b.Clear();
    EXPECT_EQ(b.mx->PackageMeasure(2), 426);
    EXPECT_EQ(b.Commands().back(), "STR,3,20");
    InstrumentBench probe(Mx7Probe());
    ASSERT_EQ(probe.Configure(), 0);
    EXPECT_EQ(probe.mx->PackageMeasure(1), 433);
}

}  // namespace
