// The instrument's flicker measurement parameters against the simulated
// instrument: the JEITA, waveform and VRR settings on the wire with the
// values each refuses before sending, what they store in the property
// snapshot and the probes, and the settings read back by the status
// readout.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"
#include "MXSDK2Other.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Instrument;
using Commands = std::vector<std::string>;

Instrument Mx7(const char* version = "Ver.1.75.0000")
{
    Instrument in = Instrument::ProbeType(810);
    in.version = version;
    return in;
}

// What a case needs before its call, applied in this order: the simulated instrument, the
// connection type passed to the configuration, and then edits to the property snapshot.
struct Bed {
    Instrument instrument;
    int configType = -1;                       // -1: the link's (RS-232C for the PTY); 0 USB
    std::function<void(SMxStatus&)> property;  // changes before the call
};

// Leaves the snapshot as the configuration settled it, which for this instrument means the ADC
// circuit.
Bed Mx7Adc(const char* version = "Ver.1.75.0000") { return {Mx7(version), -1, nullptr}; }
Bed Mx7Afe(const char* version = "Ver.1.75.0000")
{
    // A jeitaCircuit of 0 selects the AFE circuit, for which current firmware is sent "ACS"
    // instead of "JCS".
    return {Mx7(version), -1, [](SMxStatus& s) { s.jeitaCircuit = 0; }};
}
// USB matters for VRR: the MX-7 refuses those settings with 446 on RS-232C.
Bed Mx7Usb(const char* version = "Ver.1.75.0000") { return {Mx7(version), 0, nullptr}; }
Bed Mx9() { return {golden::Mx9(), -1, nullptr}; }
Bed Mx9Afe()
{
    // Both circuits are switched, while Mx9Adc() below sets just the waveform one, which is all
    // the asynchronous cases depend on.
    return {golden::Mx9(), -1, [](SMxStatus& s) {
                s.waveformCircuit = 0;
                s.jeitaCircuit = 0;
            }};
}
Bed Mx9Adc()
{
    return {golden::Mx9(), -1, [](SMxStatus& s) { s.waveformCircuit = 1; }};
}
// Configured as USB, so that a refusal of the body cannot be put down to the RS-232C connection.
Bed Body() { return {golden::Mx7Body(), 0, nullptr}; }

// One row of the tables. setup and call are functions, so nothing is built or called while the
// tables are registered; an empty wire means that the call must send nothing.
struct ParamCase {
    const char* name;
    std::function<Bed()> setup;
    std::function<int(MXSDK2MxImpl&)> call;
    int result;
    Commands wire;
};

// Prints the case by name, as the std::function members have no readable form.
void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }

class FlickerParamWire : public ::testing::TestWithParam<ParamCase> {};

TEST_P(FlickerParamWire, SendsExactlyThisOrNothing)
{
    const ParamCase& c = GetParam();
    Bed s = c.setup();
    InstrumentBench b(s.instrument);
    ASSERT_EQ(b.ConfigureAndSettle("0", s.configType), 0) << b.Dump();
    // Runs after the configuration, since the snapshot belongs to the configured object. The test
    // is needed because calling an empty std::function throws. The edit writes memory directly and
    // so adds nothing to the command log.
    if (s.property)
        s.property(Peer::Property(*b.mx));
    EXPECT_EQ(c.result, c.call(*b.mx)) << b.Dump();
    // Compares the whole log, order included, so an additional query fails a case just as a wrong
    // value does.
    EXPECT_EQ(c.wire, b.Commands()) << b.Dump();
}

// Commas in the argument list are protected by the call's own parentheses, so expr arrives as one
// macro argument. The lambda captures nothing, which leaves overload choice to the literal types
// written in each row.
#define CALL(expr) [](MXSDK2MxImpl& mx) { return mx.expr; }
// Delays expr until the test runs, giving each case a Bed of its own.
#define SETUP(expr) [] { return expr; }

// Literal types pick the overload: (10.0, 6) is frequency and index, (1, 59.94) is mode and
// frequency, a lone 2.0 lets the library choose the index. The sampling interval is 1000 /
// (frequency x 2^index) ms: (10.0, 6) gives 1000 / 640 = 1.56 ms and passes, and the index 9
// chosen for 2.0 gives 0.977 ms, just at the ADC limit. Values out of range yield 402, a pair
// sampling too fast 432. (0.1, 13) would be slow enough at 1.22 ms, so there it is the index that
// is refused. The MX-9 form sends no index.
INSTANTIATE_TEST_SUITE_P(
    JEITA, FlickerParamWire,
    ::testing::Values(
        ParamCase{"Adc", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(10.0, 6)), 0, {"JCS,10.0,6"}},
        ParamCase{"AdcTwoDecimals", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(0.07, 12)), 0, {"JCS,0.07,12"}},
        ParamCase{"Mx9Form", SETUP(Mx9()), CALL(SetJEITAFlickerParams(10.0, 6)), 0, {"JCS,2,1,0,10.0"}},
        ParamCase{"Mx9TwoDecimals", SETUP(Mx9()), CALL(SetJEITAFlickerParams(0.07, 12)), 0, {"JCS,2,1,0,0.07"}},
        ParamCase{"Mx9Fixed", SETUP(Mx9()), CALL(SetJEITAFlickerParams(1, 59.94)), 0, {"JCS,2,1,1,59.940000"}},
        ParamCase{"Mx9FixedBelow", SETUP(Mx9()), CALL(SetJEITAFlickerParams(1, 0.4)), 402, {}},
        ParamCase{"Mx9ModeRefused", SETUP(Mx9()), CALL(SetJEITAFlickerParams(2, 1.0)), 402, {}},
        ParamCase{"FixedOutsideMx9", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(1, 59.94)), 446, {}},
        // 1000 / (10 x 4096) = 0.0244 ms, shorter than the ADC circuit's 0.977 ms.
        ParamCase{"AdcIntervalTooShort", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(10.0, 12)), 432, {}},
        ParamCase{"AdcIndexOfAfeOnly", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(0.1, 13)), 402, {}},
        ParamCase{"IndexBelow", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(10.0, 5)), 402, {}},
        ParamCase{"NotAResolution", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(0.35, 12)), 402, {}},
        ParamCase{"ChosenNone", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(0.25)), 402, {}},
        ParamCase{"ChosenAdc", SETUP(Mx7Adc()), CALL(SetJEITAFlickerParams(2.0)), 0, {"JCS,2.0,9"}},
        ParamCase{"ChosenAfe", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(2.0)), 0, {"ACS,2.0,9"}},
        ParamCase{"ChosenAfeExpanded", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(0.2)), 0, {"ACS,0.2,13"}},
        ParamCase{"ChosenAfeNotExpanded",
                  SETUP(Mx7Afe("Ver.1.30.0000")),
                  CALL(SetJEITAFlickerParams(0.2)),
                  0,
                  {"ACS,0.2,13"}},
        // Expanded sampling numbers refuse the pair; without them the interval (0.39 ms) is too short.
        ParamCase{"AfeRefusedPair", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(10.0, 8)), 432, {}},
        ParamCase{"AfeTooShort", SETUP(Mx7Afe("Ver.1.30.0000")), CALL(SetJEITAFlickerParams(10.0, 8)), 432, {}},
        ParamCase{"Afe", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(6.0, 8)), 0, {"ACS,6.0,8"}},
        ParamCase{
            "AfeNotExpanded", SETUP(Mx7Afe("Ver.1.30.0000")), CALL(SetJEITAFlickerParams(6.0, 8)), 0, {"ACS,6.0,8"}},
        ParamCase{
            "AfeWithinTolerance", SETUP(Mx7Afe()), CALL(SetJEITAFlickerParams(0.30000000005, 12)), 0, {"ACS,0.3,12"}},
        // Firmware without waveform support sets the AFE circuit with "JCS".
        ParamCase{
            "AfeOldFirmware", SETUP(Mx7Afe("Ver.1.03.0000")), CALL(SetJEITAFlickerParams(6.0, 8)), 0, {"JCS,6.0,8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An integer third argument selects the synchronous form, a double the asynchronous one.
// Synchronous arguments are circuit, exponent, interval, option, switch, but the switch moves to
// second place on the wire: (0, 15, 2, 0, 1) becomes "WCS,0,1,15,2,0". The three-value form gets
// its circuit and switch from elsewhere, here 1 and 0. In the asynchronous form the first argument
// says what the second is, 1 for a sample count and 0 for an exponent, and both go last on the
// wire. Filter type and cutoff are accepted without sending anything.
INSTANTIATE_TEST_SUITE_P(
    Waveform, FlickerParamWire,
    ::testing::Values(
        ParamCase{"Sync", SETUP(Mx7Adc()), CALL(SetWaveformParams(1, 6, 1, 1, 0)), 0, {"WCS,1,0,6,1,1"}},
        ParamCase{"SyncAfeExpanded", SETUP(Mx7Adc()), CALL(SetWaveformParams(0, 15, 2, 0, 1)), 0, {"WCS,0,1,15,2,0"}},
        ParamCase{"SyncAdcExpanded", SETUP(Mx7Adc()), CALL(SetWaveformParams(1, 12, 1, 1, 0)), 0, {"WCS,1,0,12,1,1"}},
        ParamCase{
            "SyncAdcNotExpanded", SETUP(Mx7Adc("Ver.1.30.0000")), CALL(SetWaveformParams(1, 12, 1, 1, 0)), 402, {}},
        ParamCase{"SyncAdcExponentAbove", SETUP(Mx7Adc()), CALL(SetWaveformParams(1, 14, 1, 1, 0)), 402, {}},
        ParamCase{"SyncExponentBelow", SETUP(Mx7Adc()), CALL(SetWaveformParams(0, 5, 1, 0, 0)), 402, {}},
        ParamCase{"SyncAdcNeedsOption1", SETUP(Mx7Adc()), CALL(SetWaveformParams(1, 6, 1, 2, 0)), 402, {}},
        ParamCase{"SyncIntervalAbove", SETUP(Mx7Adc()), CALL(SetWaveformParams(0, 6, 101, 0, 0)), 402, {}},
        ParamCase{"SyncSwitchRefused", SETUP(Mx7Adc()), CALL(SetWaveformParams(0, 6, 1, 0, 2)), 402, {}},
        ParamCase{"SyncOptionAbove", SETUP(Mx7Adc()), CALL(SetWaveformParams(0, 6, 1, 3, 0)), 402, {}},
        ParamCase{"ThreeValues", SETUP(Mx7Adc()), CALL(SetWaveformParams(8, 2, 1)), 0, {"WCS,1,0,8,2,1"}},
        ParamCase{
            "ThreeValuesWithoutWaveform", SETUP(Mx7Adc("Ver.1.03.0000")), CALL(SetWaveformParams(8, 2, 1)), 401, {}},
        ParamCase{
            "Async", SETUP(Mx9Afe()), CALL(SetWaveformParams(1, 100, 2500.0, 0, 0)), 0, {"WCS,1,1,0,0,2500.0,1,100"}},
        ParamCase{"AsyncExponentAbove", SETUP(Mx9Afe()), CALL(SetWaveformParams(0, 19, 2500.0, 0, 0)), 402, {}},
        ParamCase{"AsyncTooFine", SETUP(Mx9Afe()), CALL(SetWaveformParams(1, 100, 2500.05, 0, 0)), 402, {}},
        ParamCase{"AsyncAdcNeedsOption1", SETUP(Mx9Adc()), CALL(SetWaveformParams(1, 100, 30000.0, 0, 0)), 402, {}},
        ParamCase{"AsyncAdc",
                  SETUP(Mx9Adc()),
                  CALL(SetWaveformParams(0, 12, 30000.0, 1, 0)),
                  0,
                  {"WCS,1,1,1,0,30000.0,0,12"}},
        ParamCase{"AsyncOutsideMx9", SETUP(Mx7Adc()), CALL(SetWaveformParams(1, 100, 2500.0, 0, 0)), 446, {}},
        ParamCase{"Filter", SETUP(Mx7Adc()), CALL(SetWaveformFilterType(4)), 0, {}},
        ParamCase{"FilterAbove", SETUP(Mx7Adc()), CALL(SetWaveformFilterType(8)), 402, {}},
        ParamCase{"FilterWithoutWaveform", SETUP(Mx7Adc("Ver.1.03.0000")), CALL(SetWaveformFilterType(1)), 401, {}},
        ParamCase{"Cutoff", SETUP(Mx7Adc()), CALL(SetLPFCutoffFrequency(1500)), 0, {}},
        ParamCase{"CutoffAbove", SETUP(Mx7Adc()), CALL(SetLPFCutoffFrequency(1501)), 402, {}},
        ParamCase{"CutoffBelow", SETUP(Mx7Adc()), CALL(SetLPFCutoffFrequency(0)), 402, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first argument is the sensor, 1 for ADC and 0 for AFE, and it becomes the second value of
// "VCS". Neighbouring rows pin the limits from both sides: on the MX-9 the ADC takes 2747.6 but
// not 2747.5, and a count of 300000 but not 300001. The MX-7 takes only the AFE at 3000.0 with up
// to 99000 samples, and sends nothing. Codes tell the reasons apart: 402 for a value, 444 for the
// firmware, 446 for a model or connection without VRR.
INSTANTIATE_TEST_SUITE_P(
    VRR, FlickerParamWire,
    ::testing::Values(
        ParamCase{"Mx9Adc", SETUP(Mx9()), CALL(SetVRRFlickerParams(1, 2747.6, 10)), 0, {"VCS,1,1,2747.6,10"}},
        ParamCase{"Mx9Afe", SETUP(Mx9()), CALL(SetVRRFlickerParams(0, 3000.0, 300000)), 0, {"VCS,1,0,3000.0,300000"}},
        ParamCase{"Mx9AdcBelow", SETUP(Mx9()), CALL(SetVRRFlickerParams(1, 2747.5, 10)), 402, {}},
        ParamCase{"Mx9AfeAbove", SETUP(Mx9()), CALL(SetVRRFlickerParams(0, 3000.5, 10)), 402, {}},
        ParamCase{"Mx9Sensor", SETUP(Mx9()), CALL(SetVRRFlickerParams(2, 3000.0, 10)), 402, {}},
        ParamCase{"Mx9CountAbove", SETUP(Mx9()), CALL(SetVRRFlickerParams(0, 3000.0, 300001)), 402, {}},
        ParamCase{"Mx9CountBelow", SETUP(Mx9()), CALL(SetVRRFlickerParams(0, 3000.0, 0)), 402, {}},
        // One decimal is written: 2500.05 would go out as 2500.1.
        ParamCase{"Mx9TooFine", SETUP(Mx9()), CALL(SetVRRFlickerParams(0, 2500.05, 10)), 402, {}},
        ParamCase{"Mx7Usb", SETUP(Mx7Usb()), CALL(SetVRRFlickerParams(0, 3000.0, 99000)), 0, {}},
        ParamCase{"Mx7Frequency", SETUP(Mx7Usb()), CALL(SetVRRFlickerParams(0, 2999.9, 10)), 402, {}},
        ParamCase{"Mx7CountAbove", SETUP(Mx7Usb()), CALL(SetVRRFlickerParams(0, 3000.0, 99001)), 402, {}},
        ParamCase{"Mx7AdcSensor", SETUP(Mx7Usb()), CALL(SetVRRFlickerParams(1, 3000.0, 10)), 402, {}},
        ParamCase{"Mx7OnRs232c", SETUP(Mx7Adc()), CALL(SetVRRFlickerParams(0, 3000.0, 10)), 446, {}},
        ParamCase{"Mx7OldFirmware", SETUP(Mx7Usb("Ver.1.30.0000")), CALL(SetVRRFlickerParams(0, 3000.0, 10)), 444, {}},
        ParamCase{"Body", SETUP(Body()), CALL(SetVRRFlickerParams(0, 3000.0, 10)), 446, {}},
        ParamCase{"TrendInterval", SETUP(Mx9()), CALL(SetVRRFlickerTrendInterval(0.5)), 0, {}},
        ParamCase{"TrendIntervalBelow", SETUP(Mx9()), CALL(SetVRRFlickerTrendInterval(0.05)), 402, {}},
        ParamCase{"TrendIntervalMx7OnRs232c", SETUP(Mx7Adc()), CALL(SetVRRFlickerTrendInterval(0.3)), 446, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what the setters store

TEST(FlickerParamsStored, JEITASettingGoesToTheSnapshotAndEveryProbe)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // A reference to the live snapshot, so the expectations below see what the setter changes.
    SMxStatus& s = Peer::Property(*b.mx);
    s.jeitaCircuit = 1;
    ASSERT_EQ(b.mx->SetJEITAFlickerParams(1.0, 10), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (Commands{"JCS,1.0,10"}));
    EXPECT_DOUBLE_EQ(s.jeitaAdcValue, 1.0);
    EXPECT_EQ(s.jeitaAdcCount, 10);
    EXPECT_EQ(s.jeitaMeasurementMode, 0);
    // Both circuits' time-outs are recomputed from the new frequency, although the command set the
    // ADC circuit alone.
    EXPECT_EQ(s.jeitaAdcMeasTimeoutMs, ComputeJEITAMeasTimeoutMs(1, 1.0));
    EXPECT_EQ(s.jeitaAfeMeasTimeoutMs, ComputeJEITAMeasTimeoutMs(0, 1.0));
    // Probes carry their own copy of the status, so a setter that updated just the main snapshot
    // would leave them with old values.
    for (int n : {1, 3, 10}) {
        const SMxStatus& p = Peer::Probe(*b.mx, n)->m_sMxStatus;
        EXPECT_DOUBLE_EQ(p.jeitaAdcValue, 1.0) << n;
        EXPECT_EQ(p.jeitaAdcCount, 10) << n;
        EXPECT_EQ(p.jeitaAdcMeasTimeoutMs, s.jeitaAdcMeasTimeoutMs) << n;
    }
    // The starting values differ from the expected ones, so a getter that returned 0 without
    // writing would be noticed.
    double f = 0.0;
    int index = 0;
    EXPECT_EQ(b.mx->GetJEITAFlickerParams(&f, &index), 0);
    EXPECT_DOUBLE_EQ(f, 1.0);
    EXPECT_EQ(index, 10);
    int mode = -1;
    EXPECT_EQ(b.mx->GetJEITAFlickerParams(&mode, &f), 446);  // MX-9 family only
}

TEST(FlickerParamsStored, Mx9FixedFrequencyReadBack)
{
    InstrumentBench b(golden::Mx9());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetJEITAFlickerParams(1, 59.94), 0) << b.Dump();
    int mode = -1;
    double f = 0.0;
    EXPECT_EQ(b.mx->GetJEITAFlickerParams(&mode, &f), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_DOUBLE_EQ(f, 59.94);
    // Property holds what the setters stored and Read what the instrument reported. Reading the
    // status back therefore proves that the mode reached the instrument.
    ASSERT_EQ(b.mx->GetMxStatus(), 0) << b.Dump();
    EXPECT_EQ(Peer::Read(*b.mx).jeitaMeasurementMode, 1);
}

TEST(FlickerParamsStored, WaveformSettingsAndTheirConditionSwitch)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    SMxStatus& s = Peer::Property(*b.mx);
    // The rest of the test looks at the ADC fields, which would not be the ones written if the AFE
    // circuit were selected.
    ASSERT_EQ(s.waveformCircuit, 1);
    ASSERT_EQ(b.mx->SetWaveformParams(1, 8, 2, 1, 0), 0) << b.Dump();
    EXPECT_EQ(s.waveformAdcSampleExponent, 8);
    // The count is derived from the exponent: 2^8 = 256.
    EXPECT_EQ(s.waveformAdcSampleCount, 256);
    EXPECT_EQ(s.waveformAdcInterval, 2);
    EXPECT_EQ(s.waveformAdcOption, 1);
    EXPECT_EQ(s.waveformAdcConditionSwitch, 0);
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->m_sMxStatus.waveformAdcSampleCount, 256);
    // The five-integer form marks the setting as synchronous in the probe too.
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->m_sMxStatus.asyncWaveformSetting, 0);
    b.Clear();
    // Only the switch is given; exponent 8, interval 2 and option 1 are taken from the stored
    // setting, and the complete command is sent again.
    ASSERT_EQ(b.mx->SetWaveformConditionSwitch(1), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (Commands{"WCS,1,1,8,2,1"}));
    int sw = -1;
    EXPECT_EQ(b.mx->GetWaveformConditionSwitch(&sw), 0);
    EXPECT_EQ(sw, 1);
    int e = 0;
    int i = 0;
    int o = 0;
    EXPECT_EQ(b.mx->GetWaveformParams(&e, &i, &o), 0);
    EXPECT_EQ(e, 8);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(o, 1);
    // One null pointer among valid ones is enough for 410.
    EXPECT_EQ(b.mx->GetWaveformParams(&e, &i, nullptr), 410);
    // The instrument keeps it: its read-out agrees.
    EXPECT_EQ(b.sim->Evaluate("WCR,1,1").text, "OK00,1,8,2,1\r");
}

TEST(FlickerParamsStored, Mx9AsynchronousSettingAndItsConditionSwitch)
{
    InstrumentBench b(golden::Mx9());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    SMxStatus& s = Peer::Property(*b.mx);
    // Selects the AFE circuit by hand, so the setting lands in the waveformAfe fields and not in
    // the ADC ones.
    s.waveformCircuit = 0;
    ASSERT_EQ(b.mx->SetWaveformParams(1, 100, 2500.0, 0, 0), 0) << b.Dump();
    // The exponent is rounded down for a count that is no power of two: 2^6 = 64 fits into 100 and
    // 2^7 = 128 does not. The count itself stays 100.
    EXPECT_EQ(s.waveformAfeSampleExponent, 6);
    EXPECT_EQ(s.waveformAfeSampleCount, 100);
    EXPECT_DOUBLE_EQ(s.waveformAfeSamplingFrequency, 2500.0);
    // None of these starting values is one the getter should return, so each output has to be
    // written for the checks to pass.
    int mode = -1;
    int number = 0;
    double f = 0.0;
    int option = -1;
    int sw = -1;
    EXPECT_EQ(b.mx->GetWaveformParams(&mode, &number, &f, &option, &sw), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(number, 100);
    EXPECT_DOUBLE_EQ(f, 2500.0);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(sw, 0);
    b.Clear();
    ASSERT_EQ(b.mx->SetWaveformConditionSwitch(1), 0) << b.Dump();
    // Compared with the command of the first setting, "WCS,1,1,0,0,2500.0,1,100", the fourth value
    // alone differs: that is the switch.
    EXPECT_EQ(b.Commands(), (Commands{"WCS,1,1,0,1,2500.0,1,100"}));
}

TEST(FlickerParamsStored, FilterAndCutoff)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetWaveformFilterType(6), 0);
    int type = -1;
    EXPECT_EQ(b.mx->GetWaveformFilterType(&type), 0);
    EXPECT_EQ(type, 6);
    // The filter type also drives svmMode: 6 turns it on, and 4 below turns it off again, in the
    // snapshot as in the probe.
    EXPECT_TRUE(Peer::Property(*b.mx).svmMode);
    EXPECT_TRUE(Peer::Probe(*b.mx, 1)->m_sMxStatus.svmMode);
    ASSERT_EQ(b.mx->SetWaveformFilterType(4), 0);
    EXPECT_FALSE(Peer::Property(*b.mx).svmMode);
    ASSERT_EQ(b.mx->SetLPFCutoffFrequency(120), 0);
    int hz = 0;
    EXPECT_EQ(b.mx->GetLPFCutoffFrequency(&hz), 0);
    EXPECT_EQ(hz, 120);
    // No command carries the cutoff, so the copy in the probe has to be set by the setter itself.
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->m_sMxStatus.lpfCutoffFrequency, 120);
    EXPECT_EQ(b.mx->GetLPFCutoffFrequency(nullptr), 410);
}

TEST(FlickerParamsStored, VRRSettingsReadBackAndTimeouts)
{
    InstrumentBench b(golden::Mx9());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // The two sensors are set one after the other with different values, so that the second call
    // would be caught if it overwrote the first one's setting.
    ASSERT_EQ(b.mx->SetVRRFlickerParams(1, 100000.0, 200000), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetVRRFlickerParams(0, 2000.0, 300000), 0) << b.Dump();
    double f = 0.0;
    int count = 0;
    EXPECT_EQ(b.mx->GetVRRFlickerParams(1, &f, &count), 0);
    EXPECT_DOUBLE_EQ(f, 100000.0);
    EXPECT_EQ(count, 200000);
    EXPECT_EQ(b.mx->GetVRRFlickerParams(0, &f, &count), 0);
    EXPECT_DOUBLE_EQ(f, 2000.0);
    EXPECT_EQ(count, 300000);
    // A VRR setting also leaves the waveform option at 1 for its circuit in the probe.
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->m_sMxStatus.waveformAdcOption, 1);
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->m_sMxStatus.waveformAfeOption, 1);
    // 300000 samples at 2000 Hz take 150 s: the measurement waits at least that long.
    EXPECT_GE(Peer::Property(*b.mx).vrrAfeMeasTimeoutMs, 150000);
    ASSERT_EQ(b.mx->GetMxStatus(), 0) << b.Dump();
    // The digit at the end of these names is the sensor: 1 for the ADC pair, 0 for the AFE pair.
    EXPECT_DOUBLE_EQ(Peer::Read(*b.mx).vrrValue1, 100000.0);
    EXPECT_EQ(Peer::Read(*b.mx).vrrParam1, 200000);
    EXPECT_DOUBLE_EQ(Peer::Read(*b.mx).vrrValue0, 2000.0);
    EXPECT_EQ(Peer::Read(*b.mx).vrrParam0, 300000);

    ASSERT_EQ(b.mx->SetVRRFlickerTrendInterval(0.2), 0);
    double t = 0.0;
    EXPECT_EQ(b.mx->GetVRRFlickerTrendInterval(&t), 0);
    EXPECT_DOUBLE_EQ(t, 0.2);
    EXPECT_EQ(b.mx->GetVRRFlickerParams(0, nullptr, &count), 410);
}

TEST(FlickerParamsStored, VRRResultsWithoutAProbe)
{
    InstrumentBench b(golden::Mx9());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    double v = 0.0;
    unsigned long n = 0;
    std::map<int, MXSDK2ProbeImpl*> kept;
    // Swapping with an empty map takes the probes away without destroying them, which gives the
    // state in which the getters return 599.
    kept.swap(Peer::Probes(*b.mx));
    EXPECT_EQ(b.mx->GetVRRFlickerValue(&v), 599);
    EXPECT_EQ(b.mx->get_VRRFTrendDataNumber(&n), 599);
    // 410 and not 599: the null pointer is noticed before the missing probe.
    EXPECT_EQ(b.mx->GetVRRFlickerValue(nullptr), 410);
    // Puts the probes back before the bench is torn down. The checks in between are EXPECT and not
    // ASSERT, since a failed ASSERT would return from the test and skip this line.
    kept.swap(Peer::Probes(*b.mx));
}

TEST(FlickerParamsStored, GatesOfTheBodyAndTheMx7)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    double v = 0.0;
    // On RS-232C the MX-7 has no VRR: the family test passes, the connection test not.
    EXPECT_EQ(b.mx->GetVRRFlickerValue(nullptr), 410);
    EXPECT_EQ(b.mx->GetVRRFlickerValue(&v), 446);
    InstrumentBench body(golden::Mx7Body());
    ASSERT_EQ(body.ConfigureAndSettle("0", 0), 0) << body.Dump();
    // The same null pointer yields 446 on a body, so the family test comes before the pointer
    // test. USB is used here to rule the connection out as the cause.
    EXPECT_EQ(body.mx->GetVRRFlickerValue(nullptr), 446);
}

TEST(FlickerParamsStored, ExpandedSamplingOfABodyIsItsDisplayProbes)
{
    // The two versions lie on either side of the step: 1.31.9999 is still without expanded
    // sampling numbers and 1.32.0000 has them.
    for (const char* version : {"Ver.1.31.9999", "Ver.1.32.0000"}) {
        Instrument in = golden::Mx7Body();
        in.version = version;
        InstrumentBench b(in);
        ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
        const bool expanded = std::string(version) == "Ver.1.32.0000";
        EXPECT_EQ(expanded, b.mx->IsExpandedSamplingNumberSupported()) << version;
        // AFE pairs that only expanded sampling numbers refuse.
        EXPECT_EQ(!expanded, b.mx->IsValidFreqSampleCombinationAFE(0.3, 13)) << version;
    }
}

}  // namespace
