// The instrument's display, sync, speed and unit settings against the
// simulated instrument: the exact text each setter sends and the values it
// refuses before sending anything, the getters that read the instrument,
// the settings read back by the status readout after they were set, and
// the analog ranges' display switch, which is undone on every path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CLocaleText.h"
#include "Golden.h"
#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Fault;
using mxsim::Instrument;
using Commands = std::vector<std::string>;

// The instruments differ in type and firmware, and with them in command forms and capabilities. A
// new kind needs its own branch in Make, or it ends up as the plain 810 probe type.
enum class Kind { Mx7, Mx7Old, Mx7CmpAuto, Mx9, Body };

Instrument Make(Kind kind)
{
    switch (kind) {
        case Kind::Mx7: {
            Instrument in = Instrument::ProbeType(810);
            // This version is above both limits named for the old kind, so the two-field VSN form
            // and the VSV command are available.
            in.version = "Ver.1.75.0000";
            return in;
        }
        case Kind::Mx7Old: {
            // Before the half-integration form (1.20.0002) and the external
            // signal voltage (1.25).
            Instrument in = Instrument::ProbeType(810);
            // One step below the version that brought the half-integration form, so the
            // integration setter falls back to VSN with a single field.
            in.version = "Ver.1.20.0001";
            return in;
        }
        // The kind on which averaging mode 4 goes out as FSC,4; on the 810 type the same call
        // sends FSC,3.
        case Kind::Mx7CmpAuto: {
            Instrument in = Instrument::ProbeType(800);
            in.version = "Ver.1.45.0000";
            return in;
        }
        case Kind::Mx9:
            return golden::Mx9();
        case Kind::Body:
            return golden::Mx7Body();
    }
    // Reached just for a value that is no enumerator, since each case above returns.
    return Instrument::ProbeType(810);
}

// One row of the tables below: the instrument to build, the call to make, and the return code and
// commands it must produce.
struct WireCase {
    const char* name;
    Kind kind;
    int displayMode;  // put before the call (-1: as configured)
    std::function<int(MXSDK2MxImpl&)> call;
    int result;
    Commands wire;  // what the call sends; empty: nothing
};

// GoogleTest finds this by argument lookup and prints the row's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class SettingWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(SettingWire, SendsExactlyThisOrNothing)
{
    const WireCase& c = GetParam();
    InstrumentBench b(Make(c.kind));
    // The instrument must be configured first. The command log has to be empty after this, because
    // rows without a display mode go straight on to the call and compare the whole log.
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    if (c.displayMode >= 0) {
        ASSERT_EQ(b.mx->put_DisplayMode(c.displayMode), 0) << b.Dump();
        // Drops what the display mode switch itself sent, so that the log holds the commands of
        // the tested call alone.
        b.Clear();
    }
    EXPECT_EQ(c.result, c.call(*b.mx)) << b.Dump();
    // Comparing the complete list also proves the refusals: an empty list in the row means that
    // nothing reached the instrument before the error came back.
    EXPECT_EQ(c.wire, b.Commands()) << b.Dump();
}

// Wraps a member call in a lambda without captures, so that a row can hold it and run it later on
// the bench's own object.
#define CALL(expr) [](MXSDK2MxImpl& mx) { return mx.expr; }

// The one-value setter takes a mode number or a frequency in the same argument: 3.7 is cut to mode
// 3, 20.0 is neither and gives 402, and 59.94 means internal sync, mode 4, at that frequency. Mode
// 5 given this way goes out with 4.0. The two-value setter takes both, but for mode 1 it drops the
// caller's 99.0 and on Mx7 sends 4.00, or 7.70 in display mode 6. Below a range the result is 423,
// above it 424.
INSTANTIATE_TEST_SUITE_P(
    Sync, SettingWire,
    ::testing::Values(WireCase{"InternalMx7", Kind::Mx7, -1, CALL(put_SyncMode(59.94)), 0, {"SCS,0,4,59.94"}},
                      WireCase{"InternalMx9", Kind::Mx9, -1, CALL(put_SyncMode(59.94)), 0, {"SCS,4,59.940000"}},
                      WireCase{"BetweenModesAndFrequencies", Kind::Mx7, -1, CALL(put_SyncMode(20.0)), 402, {}},
                      WireCase{"Negative", Kind::Mx7, -1, CALL(put_SyncMode(-0.5)), 423, {}},
                      WireCase{"AboveInternalRange", Kind::Mx7, -1, CALL(put_SyncMode(240.5)), 424, {}},
                      WireCase{"ManualMx7", Kind::Mx7, -1, CALL(put_SyncMode(5.0)), 0, {"SCS,5,4.0"}},
                      WireCase{"ManualMx9", Kind::Mx9, -1, CALL(put_SyncMode(5.0)), 0, {"SCS,5,4.000000"}},
                      WireCase{"ModeTruncated", Kind::Mx7, -1, CALL(put_SyncMode(3.7)), 0, {"SCS,0,3,4.00"}},
                      WireCase{"ModeTruncatedMx9", Kind::Mx9, -1, CALL(put_SyncMode(3.7)), 0, {"SCS,3"}},
                      WireCase{"External", Kind::Mx7, -1, CALL(put_SyncMode(2.0)), 0, {"SCS,2"}},
                      WireCase{"InternalAsModeNumber", Kind::Mx7, -1, CALL(put_SyncMode(4.0)), 0, {"SCS,0,4,4.00"}},
                      // More decimals than the form keeps: refused, not cut.
                      WireCase{"InternalTooFine", Kind::Mx7, -1, CALL(put_SyncMode(59.945)), 402, {}},
                      WireCase{"TwoValueInternalInFMA", Kind::Mx7, 6, CALL(put_SyncMode(4, 130.5)), 424, {}},
                      WireCase{"TwoValueInternalBelow", Kind::Mx7, -1, CALL(put_SyncMode(4, 0.4)), 423, {}},
                      WireCase{"TwoValueManualInFMA", Kind::Mx7, 6, CALL(put_SyncMode(5, 7.0)), 423, {}},
                      WireCase{"TwoValueManual", Kind::Mx7, -1, CALL(put_SyncMode(5, 7.0)), 0, {"SCS,0,5,7.0"}},
                      WireCase{"TwoValueManualMx9", Kind::Mx9, -1, CALL(put_SyncMode(5, 7.0)), 0, {"SCS,5,7.000000"}},
                      WireCase{"TwoValueManualAbove", Kind::Mx7, -1, CALL(put_SyncMode(5, 4000.5)), 424, {}},
                      WireCase{"TwoValueManualTooFine", Kind::Mx7, -1, CALL(put_SyncMode(5, 59.94)), 402, {}},
                      WireCase{"TwoValueMode1", Kind::Mx7, -1, CALL(put_SyncMode(1, 99.0)), 0, {"SCS,0,1,4.00"}},
                      WireCase{"TwoValueMode1InFMA", Kind::Mx7, 6, CALL(put_SyncMode(1, 99.0)), 0, {"SCS,0,1,7.70"}},
                      WireCase{"TwoValueMode1Mx9", Kind::Mx9, -1, CALL(put_SyncMode(1, 99.0)), 0, {"SCS,1"}},
                      WireCase{"TwoValueExternal", Kind::Mx7, -1, CALL(put_SyncMode(2, 0.0)), 0, {"SCS,2"}},
                      WireCase{"TwoValueModeAbove", Kind::Mx7, -1, CALL(put_SyncMode(6, 0.0)), 402, {}},
                      WireCase{"TwoValueModeBelow", Kind::Mx7, -1, CALL(put_SyncMode(-1, 0.0)), 423, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A bad argument is refused with 402, 423 or 424, a model without the capability with 440 or 446,
// and in these cases nothing is sent. The old firmware's VSV is different: the command goes out,
// and the ER10 reply comes back as 500 + 10 = 510. Integration mode 0 is sent as 2, so
// put_IntegrationMode(0, 1) becomes VSN,2,1, and the old form drops the half-integration value
// altogether.
INSTANTIATE_TEST_SUITE_P(
    Simple, SettingWire,
    ::testing::Values(
        WireCase{"Digits", Kind::Mx7, -1, CALL(put_DisplayDigits(1)), 0, {"SNF,1"}},
        WireCase{"DigitsAbove", Kind::Mx7, -1, CALL(put_DisplayDigits(2)), 424, {}},
        WireCase{"DigitsBelow", Kind::Mx7, -1, CALL(put_DisplayDigits(-1)), 423, {}},
        WireCase{"Averaging", Kind::Mx7, -1, CALL(put_AveragingMode(2)), 0, {"FSC,2"}},
        // Automatic without the automatic CMP probe: the highest fixed mode.
        WireCase{"AveragingAutoWithoutCmp", Kind::Mx7, -1, CALL(put_AveragingMode(4)), 0, {"FSC,3"}},
        WireCase{"AveragingAutoWithCmp", Kind::Mx7CmpAuto, -1, CALL(put_AveragingMode(4)), 0, {"FSC,4"}},
        WireCase{"AveragingAutoOnBody", Kind::Body, -1, CALL(put_AveragingMode(4)), 402, {}},
        WireCase{"AveragingAbove", Kind::Mx7, -1, CALL(put_AveragingMode(5)), 424, {}},
        WireCase{"AveragingBelow", Kind::Mx7, -1, CALL(put_AveragingMode(-1)), 423, {}},
        WireCase{"Unit", Kind::Mx7, -1, CALL(put_BrightnessUnit(0)), 0, {"LUS,0"}},
        WireCase{"UnitAbove", Kind::Mx7, -1, CALL(put_BrightnessUnit(2)), 424, {}},
        WireCase{"CalStandardRefused", Kind::Mx7, -1, CALL(put_CalStandard(3)), 402, {}},
        WireCase{"PowerOnSettings", Kind::Mx7, -1, CALL(SetPWROnStatus()), 0, {"INI"}},
        WireCase{"Integration", Kind::Mx7, -1, CALL(put_IntegrationMode(1)), 0, {"VSN,1,0"}},
        WireCase{"IntegrationOffHalf", Kind::Mx7, -1, CALL(put_IntegrationMode(0, 1)), 0, {"VSN,2,1"}},
        WireCase{"IntegrationOldForm", Kind::Mx7Old, -1, CALL(put_IntegrationMode(1, 1)), 0, {"VSN,1"}},
        WireCase{"IntegrationRefused", Kind::Mx7, -1, CALL(put_IntegrationMode(2, 0)), 402, {}},
        WireCase{"IntegrationHalfRefused", Kind::Mx7, -1, CALL(put_IntegrationMode(0, -1)), 402, {}},
        WireCase{"IntegrationOnBody", Kind::Body, -1, CALL(put_IntegrationMode(1)), 440, {}},
        WireCase{"SignalVoltage", Kind::Mx7, -1, CALL(put_ExternalSignalVoltage(1)), 0, {"VSV,1"}},
        WireCase{"SignalVoltageRefused", Kind::Mx7, -1, CALL(put_ExternalSignalVoltage(2)), 402, {}},
        WireCase{"SignalVoltageOnBody", Kind::Body, -1, CALL(put_ExternalSignalVoltage(1)), 440, {}},
        // Firmware without the command answers ER10, and has no capability to report.
        WireCase{"SignalVoltageOldFirmware", Kind::Mx7Old, -1, CALL(put_ExternalSignalVoltage(1)), 510, {"VSV,1"}},
        WireCase{"LHMode", Kind::Mx9, -1, CALL(SetLHMode(1)), 0, {"LHS,1"}},
        WireCase{"LHModeRefused", Kind::Mx9, -1, CALL(SetLHMode(2)), 402, {}},
        WireCase{"LHModeMx7", Kind::Mx7, -1, CALL(SetLHMode(1)), 446, {}},
        WireCase{"AveragingCounts", Kind::Mx7, -1, CALL(SetAveragingMeasMode(3, 20)), 0, {"MTS,3,20"}},
        WireCase{"AveragingCountsLow", Kind::Mx7, -1, CALL(SetAveragingMeasMode(0, 1)), 402, {}},
        WireCase{"AveragingCountsHigh", Kind::Mx7, -1, CALL(SetAveragingMeasMode(1, 21)), 402, {}},
        WireCase{"LedDisplay", Kind::Mx7, -1, CALL(SetLEDDspMode(1)), 0, {"LDS,1"}},
        WireCase{"LedDisplayRefused", Kind::Mx7, -1, CALL(SetLEDDspMode(2)), 402, {}},
        WireCase{"Cutoff", Kind::Mx9, -1, CALL(SetCutoffFrequencyMode(1, 20)), 0, {"CMS,1,20"}},
        WireCase{"CutoffOff", Kind::Mx9, -1, CALL(SetCutoffFrequencyMode(0, 5)), 0, {"CMS,0"}},
        // The frequency is checked although it is not sent.
        WireCase{"CutoffOffBadFrequency", Kind::Mx9, -1, CALL(SetCutoffFrequencyMode(0, 3)), 402, {}},
        WireCase{"CutoffBadSwitch", Kind::Mx9, -1, CALL(SetCutoffFrequencyMode(2, 1)), 402, {}},
        WireCase{"CutoffMx7", Kind::Mx7, -1, CALL(SetCutoffFrequencyMode(1, 1)), 446, {}},
        WireCase{"MesSwitchRefused", Kind::Mx7, -1, CALL(SetMesSwitch(-1)), 402, {}},
        WireCase{"NegativeValueRefused", Kind::Mx7, -1, CALL(put_NegativeValue(2)), 402, {}},
        WireCase{"TriggerDelay", Kind::Mx7, -1, CALL(put_ExtlTrgrMeasDelay(250)), 0, {"TDS,250"}},
        WireCase{"TriggerDelayAbove", Kind::Mx7, -1, CALL(put_ExtlTrgrMeasDelay(1001)), 402, {}},
        WireCase{"TriggerDelayBelow", Kind::Mx7, -1, CALL(put_ExtlTrgrMeasDelay(-1)), 402, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values are checked before the first command, so a refused range does not even ask for the
// display mode. After that STR,0 reads the mode. The two-value range is set in display mode 0 and
// the FMA range in mode 6; if the instrument is in the wrong one, MDS switches over and a second
// MDS goes back after ARS. With the right mode already on, both switches are left out.
INSTANTIATE_TEST_SUITE_P(
    AnalogRange, SettingWire,
    ::testing::Values(
        WireCase{"WholeAndDecimal", Kind::Mx7, -1, CALL(SetAnalogRange(12.0, 0.5)), 0, {"STR,0", "ARS,12,0.5"}},
        WireCase{"TwoDecimals", Kind::Mx7, -1, CALL(SetAnalogRange(2.3, 1.0)), 0, {"STR,0", "ARS,2.3,1.0"}},
        WireCase{"SecondDecimalRefused", Kind::Mx7, -1, CALL(SetAnalogRange(2.5, 0.35)), 402, {}},
        // A whole-number field cannot carry 12.7.
        WireCase{"DecimalInWholeField", Kind::Mx7, -1, CALL(SetAnalogRange(12.7, 1.0)), 402, {}},
        WireCase{"Low", Kind::Mx7, -1, CALL(SetAnalogRange(0.05, 1.0)), 423, {}},
        WireCase{"HighPlus", Kind::Mx7, -1, CALL(SetAnalogRange(99.5, 1.0)), 424, {}},
        WireCase{"HighMinus", Kind::Mx7, -1, CALL(SetAnalogRange(1.0, 100.0)), 424, {}},
        WireCase{"FromTheFlickerDisplay",
                 Kind::Mx7,
                 6,
                 CALL(SetAnalogRange(12.0, 0.5)),
                 0,
                 {"STR,0", "MDS,0", "ARS,12,0.5", "MDS,6"}},
        WireCase{
            "FMAFromColour", Kind::Mx7, -1, CALL(SetFMAAnalogRange(0.3)), 0, {"STR,0", "MDS,6", "ARS,0.3", "MDS,0"}},
        WireCase{"FMAInTheFlickerDisplay", Kind::Mx7, 6, CALL(SetFMAAnalogRange(10.0)), 0, {"STR,0", "ARS,10"}},
        WireCase{"FMAWouldBePadded", Kind::Mx7, -1, CALL(SetFMAAnalogRange(9.96)), 402, {}},
        WireCase{"FMABelowItsDouble", Kind::Mx7, -1, CALL(SetFMAAnalogRange(0.35)), 402, {}},
        WireCase{"FMALow", Kind::Mx7, -1, CALL(SetFMAAnalogRange(0.05)), 423, {}},
        WireCase{"FMAHigh", Kind::Mx7, -1, CALL(SetFMAAnalogRange(99.5)), 424, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- read back

// Every setting that the status readout reads comes back as it was set.
TEST(SettingsReadBack, StatusReadoutAgreesWithTheSetters)
{
    // The old kind would not do here: the half-integration form and the signal voltage set below
    // both need the newer firmware.
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    MXSDK2MxImpl& mx = *b.mx;
    ASSERT_EQ(mx.put_DisplayDigits(1), 0);
    ASSERT_EQ(mx.put_AveragingMode(2), 0);
    ASSERT_EQ(mx.put_BrightnessUnit(0), 0);
    // Two different counts, so that colour and FMA swapped on the way out or back would show.
    ASSERT_EQ(mx.SetAveragingMeasMode(7, 13), 0);
    ASSERT_EQ(mx.put_ExtlTrgrMeasDelay(340), 0);
    ASSERT_EQ(mx.put_IntegrationMode(1, 1), 0);
    ASSERT_EQ(mx.put_ExternalSignalVoltage(1), 0);
    ASSERT_EQ(mx.SetAnalogRange(12.0, 0.5), 0);
    // The manual form on Mx7 keeps one decimal, so 59.9 is accepted where 59.94 would be refused
    // with 402.
    ASSERT_EQ(mx.put_SyncMode(5, 59.9), 0);
    // Property shows what the setters stored on the SDK side; Read, used further down, shows what
    // the status readout got from the instrument. The test holds the two against each other.
    const SMxStatus& set = Peer::Property(mx);
    EXPECT_EQ(set.syncMode, 5);
    EXPECT_DOUBLE_EQ(set.syncFrequency, 59.9);
    // Follows from brightness unit 0, set above.
    EXPECT_TRUE(set.luminanceInFL);

    ASSERT_EQ(mx.GetMxStatus(), 0) << b.Dump();
    const SMxStatus& read = Peer::Read(mx);
    EXPECT_EQ(read.displayDigits, 1);
    EXPECT_EQ(read.averagingMode, 2);
    EXPECT_EQ(read.brightnessUnit, 0);
    EXPECT_EQ(read.colorAveragingMeasMode, 7);
    EXPECT_EQ(read.fmaAveragingMeasMode, 13);
    EXPECT_EQ(read.extTriggerDelay, 340);
    EXPECT_EQ(read.integrationMode, 1);
    EXPECT_EQ(read.externalSignalVoltage, 1);
    // The range texts are compared with the stored ones, so the instrument must give back the same
    // characters and not just the same number.
    EXPECT_EQ(read.analogRangeText, set.analogRangeText);
    EXPECT_EQ(read.analogRangeText2, set.analogRangeText2);
    EXPECT_EQ(read.syncMode, 5);
    EXPECT_DOUBLE_EQ(read.syncFrequency, 59.9);

    // The one-value setter changes from manual to internal sync, which keeps two decimals, so
    // 59.94 fits now.
    ASSERT_EQ(mx.put_SyncMode(59.94), 0);
    ASSERT_EQ(mx.GetMxStatus(), 0) << b.Dump();
    EXPECT_EQ(Peer::Read(mx).syncMode, 4);
    EXPECT_EQ(Peer::Read(mx).syncFrequencyText, "59.94");
    EXPECT_EQ(Peer::Property(mx).syncFrequencyText, "59.94");
    double sync = 0.0;
    // In internal sync the one-value getter gives the frequency and not the mode number 4,
    // matching what the one-value setter took.
    EXPECT_EQ(mx.get_SyncMode(&sync), 0);
    EXPECT_DOUBLE_EQ(sync, 59.94);
}

TEST(SettingsReadBack, Mx9LHAndCutoffModes)
{
    // Both modes exist on Mx9; on Mx7 their setters return 446.
    InstrumentBench b(Make(Kind::Mx9));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetLHMode(1), 0);
    ASSERT_EQ(b.mx->SetCutoffFrequencyMode(1, 5), 0);
    ASSERT_EQ(b.mx->put_SyncMode(4, 59.94), 0);
    ASSERT_EQ(b.mx->GetMxStatus(), 0) << b.Dump();
    EXPECT_EQ(Peer::Read(*b.mx).lhMode, 1);
    EXPECT_EQ(Peer::Read(*b.mx).cutoffFrequencyMode, 1);
    EXPECT_EQ(Peer::Read(*b.mx).cutoffFrequencyMode2, 5);
    // The Mx9 form writes six decimals, 59.940000, so the value is compared as a number and not as
    // text.
    EXPECT_DOUBLE_EQ(CTextToDouble(Peer::Read(*b.mx).syncFrequencyText.c_str()), 59.94);
    // Starting at -1, which is no valid setting, makes an output that was not written show up.
    int on = -1;
    int f = -1;
    EXPECT_EQ(b.mx->GetCutoffFrequencyMode(&on, &f), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(f, 5);
}

TEST(SettingsReadBack, GettersThatAskTheInstrument)
{
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    MXSDK2MxImpl& mx = *b.mx;
    int m = -1;
    int half = -1;
    ASSERT_EQ(mx.put_IntegrationMode(1, 1), 0);
    EXPECT_EQ(mx.get_IntegrationMode(&m, &half), 0);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(half, 1);
    // The instrument's 2 (off) reads as 0.
    ASSERT_EQ(mx.put_IntegrationMode(0, 0), 0);
    EXPECT_EQ(mx.get_IntegrationMode(&m), 0);
    EXPECT_EQ(m, 0);
    // A null second pointer is an error of its own, although the overload without it, just above,
    // is allowed.
    EXPECT_EQ(mx.get_IntegrationMode(&m, nullptr), 410);

    int v = -1;
    ASSERT_EQ(mx.put_ExternalSignalVoltage(1), 0);
    EXPECT_EQ(mx.get_ExternalSignalVoltage(&v), 0);
    EXPECT_EQ(v, 1);
    ASSERT_EQ(mx.SetLEDDspMode(1), 0);
    EXPECT_EQ(mx.GetLEDDspMode(&v), 0);
    EXPECT_EQ(v, 1);

    b.Clear();
    ASSERT_EQ(mx.SetAnalogRange(12.0, 0.5), 0);
    double plus = 0.0;
    double minus = 0.0;
    EXPECT_EQ(mx.GetAnalogRange(&plus, &minus), 0);
    EXPECT_DOUBLE_EQ(plus, 12.0);
    EXPECT_DOUBLE_EQ(minus, 0.5);
    ASSERT_EQ(mx.SetFMAAnalogRange(2.5), 0);
    double range = 0.0;
    // Clears the log after the setter, which does its own display switching, so that the
    // comparison below covers the getter alone.
    b.Clear();
    EXPECT_EQ(mx.GetFMAAnalogRange(&range), 0);
    EXPECT_DOUBLE_EQ(range, 2.5);
    // The getter follows the same pattern as the setter: ask for the display mode, switch to 6,
    // read, switch back. STR,5 is also what the two-value getter sends, so the display mode
    // decides which range is answered.
    EXPECT_EQ(b.Commands(), (Commands{"STR,0", "MDS,6", "STR,5", "MDS,0"}));

    // Cached values.
    int a = 0;
    int c = 0;
    ASSERT_EQ(mx.SetAveragingMeasMode(4, 5), 0);
    EXPECT_EQ(mx.GetAveragingMeasMode(&a, &c), 0);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(c, 5);
    // Missing output pointers give 410 for the cached values as well.
    EXPECT_EQ(mx.get_DisplayDigits(nullptr), 410);
    EXPECT_EQ(mx.GetAveragingMeasMode(&a, nullptr), 410);
    ASSERT_EQ(mx.SetMesSwitch(0), 0);
    EXPECT_EQ(mx.GetMesSwitch(&v), 0);
    EXPECT_EQ(v, 0);
    ASSERT_EQ(mx.put_NegativeValue(0), 0);
    // The setting has to reach the probe object and not just the instrument's own state; the same
    // holds for the luminance unit below.
    EXPECT_EQ(Peer::Probe(mx, 1)->m_nNegativeValue, 0);
    ASSERT_EQ(mx.put_BrightnessUnit(0), 0);
    EXPECT_TRUE(Peer::Probe(mx, 1)->m_bLvInFL);
}

// Setting the standard that is already in force succeeds without any traffic.
TEST(SettingsReadBack, CalibrationStandardSentOnlyWhenItChanges)
{
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    const int current = Peer::Property(*b.mx).calStandard;
    EXPECT_EQ(b.mx->put_CalStandard(current), 0);
    EXPECT_TRUE(b.Commands().empty()) << b.Dump();
    // Picks 1 or 2, whichever is not in force, so that a change is certain. A standard of 3 would
    // be refused with 402.
    const int other = current == 1 ? 2 : 1;
    EXPECT_EQ(b.mx->put_CalStandard(other), 0) << b.Dump();
    ASSERT_FALSE(b.Commands().empty());
    // Just the first command is checked, which leaves room for others to follow the change.
    EXPECT_EQ(b.Commands().front(), "MSS," + std::to_string(other));
    int s = 0;
    EXPECT_EQ(b.mx->get_CalStandard(&s), 0);
    EXPECT_EQ(s, other);
}

TEST(SettingsReadBack, ErrorReplyStoresNothing)
{
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    const int before = Peer::Property(*b.mx).displayDigits;
    b.sim->InjectFor("SNF", Fault::Er(12));
    // The new value is chosen to differ from the stored one; otherwise a wrongly stored value
    // would go unnoticed below. ER12 comes back as 500 + 12.
    EXPECT_EQ(b.mx->put_DisplayDigits(before == 1 ? 0 : 1), 512);
    EXPECT_EQ(Peer::Property(*b.mx).displayDigits, before);
    // An ER10 where the firmware has the command: the capability is missing.
    b.sim->InjectFor("VSV", Fault::Er(10));
    // The same ER10 gives 510 on the old firmware. The version decides: this one should know the
    // command, so the reply is taken as a missing capability.
    EXPECT_EQ(b.mx->put_ExternalSignalVoltage(1), 444);
}

// ---------------------------------------------------------------- the analog ranges' display switch

TEST(AnalogRangeSwitch, RestoredWhenTheRangeIsRefused)
{
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    const std::string before = Peer::Property(*b.mx).analogRangeText;
    // The fault hits the range command itself, after the display has been switched to 6 and before
    // it is put back.
    b.sim->InjectFor("ARS", Fault::Er(11));
    EXPECT_EQ(b.mx->SetFMAAnalogRange(2.5), 511);
    // MDS,0 must follow the refused ARS; without it the instrument would stay in the flicker
    // display after an error.
    EXPECT_EQ(b.Commands(), (Commands{"STR,0", "MDS,6", "ARS,2.5", "MDS,0"}));
    EXPECT_EQ(Peer::Property(*b.mx).analogRangeText, before);
    // Asks the simulator directly, so the display mode is confirmed by the instrument's state and
    // not by what the SDK believes.
    EXPECT_EQ(b.sim->Evaluate("STR,0").text, "OK00,0\r");
}

TEST(AnalogRangeSwitch, FailedRestoreIsReported)
{
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    // Mode 6 has to be set before the fault is injected, because this call sends MDS,6 itself and
    // would run into it.
    ASSERT_EQ(b.mx->put_DisplayMode(6), 0);
    b.Clear();
    b.sim->InjectFor("MDS,6", Fault::Er(13));
    // The range was accepted, so 513 can come from the restoring MDS,6 alone. A caller seeing an
    // error here must not conclude that the range is unchanged.
    EXPECT_EQ(b.mx->SetAnalogRange(1.0, 2.0), 513);
    EXPECT_EQ(b.Commands(), (Commands{"STR,0", "MDS,0", "ARS,1.0,2.0", "MDS,6"}));
    // The range itself was taken.
    EXPECT_EQ(Peer::Property(*b.mx).analogRangeText, "1.0");
    EXPECT_EQ(Peer::Property(*b.mx).analogRangeText2, "2.0");
}

TEST(AnalogRangeSwitch, GetterTakesAnErrorReplyAsNothingRead)
{
    InstrumentBench b(Make(Kind::Mx7));
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->put_DisplayMode(6), 0);
    b.Clear();
    // An ER reply to the range read is "nothing read", not a failure.
    b.sim->InjectFor("STR,5", Fault::Er(20));
    // Markers: a getter that read nothing must leave the caller's values as they were, and the
    // return value 0 alone does not tell the two outcomes apart.
    double plus = -1.0;
    double minus = -1.0;
    EXPECT_EQ(b.mx->GetAnalogRange(&plus, &minus), 0);
    EXPECT_EQ(plus, -1.0);
    // The switch back to mode 6 is sent even though the read in between brought nothing.
    EXPECT_EQ(b.Commands(), (Commands{"STR,0", "MDS,0", "STR,5", "MDS,6"}));
    EXPECT_EQ(b.mx->GetAnalogRange(nullptr, &minus), 410);
}

}  // namespace
