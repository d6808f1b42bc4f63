// Measurement calls of the wrapper against the simulated instrument over
// TCP: each record checked against the light the simulator shows and the
// codes it reports.
#include <cmath>
#include <limits>

#include "WrapperBench.h"
#include "core/Settings.h"

namespace {

using namespace wrapbench;
using MX_SDK::ColorMeasureData;
using MX_SDK::FMA_MeasureData;
using MX_SDK::JEITA_MeasureData;

// Stands for "no value" in these tests: a record that was never filled, or whose result was
// refused, holds infinity. It is compared with EXPECT_EQ, since infinity equals itself, while
// EXPECT_NEAR would subtract the two, get NaN and fail.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kFootLambert = 3.426259099632;  // cd/m2 per fL

// The light's tristimulus values, scaled.
void SetLight(Bench& b, double X, double Y, double Z)
{
    // Sets the light of each probe, so the caller need not know which one is selected. Modulation
    // and settings of the probes stay as they were.
    b.sim.Update([&](mxsim::Instrument& in) {
        for (mxsim::Probe& p : in.probes) {
            p.light.X = X;
            p.light.Y = Y;
            p.light.Z = Z;
        }
    });
}

// Googletest builds a new fixture for each test, so every test here starts with its own simulator
// and a newly opened wrapper. The assertion in SetUp is fatal: if opening fails, the test body is
// not run.
class MeasureColour : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(b.Open(), 0) << b.Dump(); }
    // The brightness unit is a static member and outlives the bench. Without this reset, the
    // foot-lambert test would leave unit 0 to whatever test runs next in the process.
    void TearDown() override { ColorMeasureData::mBrightnessUnit = 1; }
    Bench b{OneProbeBody(), Link::Tcp};
};

// Derives the expected figures from X, Y and Z instead of copying them from a run. The sum is
// 303.93, so x = 95.047 / 303.93 = 0.31273 and y = 0.32902; the u'v' denominator is 95.047 + 1500
// + 326.649 = 1921.696, so u' = 0.19784 and v' = 0.46834.
TEST_F(MeasureColour, RecordOfD65Light)
{
    ColorMeasureData data;
    // Starts negative so that the check for ms >= 0 below fails if the call never writes the
    // duration.
    long ms = -1;
    // Drops the commands logged while opening, so that the last check of this test sees what
    // Measure itself sent.
    b.Clear();
    ASSERT_EQ(b.sdk->Measure(data, ms), 0) << b.Dump();
    // The light is D65 at 100 cd/m2; CIE 15 chromaticities and CCT.
    const double X = 95.047, Y = 100.0, Z = 108.883;
    EXPECT_NEAR(data.getX(), X, 1e-4);
    EXPECT_NEAR(data.getY(), Y, 1e-4);
    EXPECT_NEAR(data.getZ(), Z, 1e-4);
    EXPECT_NEAR(data.getsX(), X / (X + Y + Z), 1e-5);
    EXPECT_NEAR(data.getsY(), Y / (X + Y + Z), 1e-5);
    EXPECT_NEAR(data.getud(), 4 * X / (X + 15 * Y + 3 * Z), 1e-5);
    EXPECT_NEAR(data.getvd(), 9 * Y / (X + 15 * Y + 3 * Z), 1e-5);
    EXPECT_NEAR(data.getT(), 6504.0, 2.0);
    EXPECT_NEAR(data.getduv(), 0.0032, 2e-4);
    EXPECT_NEAR(data.getLvCdm(), 100.0, 1e-4);
    // 100 / 3.426259 = 29.186 fL: the record offers both units whatever unit is selected.
    EXPECT_NEAR(data.getLvfL(), 100.0 / kFootLambert, 1e-4);
    EXPECT_NEAR(data.getdT(), 0.12, 1e-9);
    EXPECT_EQ(data.getErrCode(), 0);
    EXPECT_EQ(data.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
    EXPECT_TRUE(data.getStartMeasureTime().IsValid());
    // Written as "not earlier" because start and end may be equal when the simulated measurement
    // finishes within one tick of the clock.
    EXPECT_FALSE(data.getEndMeasureTime().IsEarlierThan(data.getStartMeasureTime()));
    // The date of a record is the moment the measurement started, not the moment it ended.
    EXPECT_TRUE(data.getDate().IsEqualTo(data.getStartMeasureTime()));
    EXPECT_GE(ms, 0);
    EXPECT_EQ(b.sdk->GetLastMeasureErrorCode(), 0);
    ASSERT_FALSE(b.Commands().empty());
}

// Selecting foot-lamberts tells the instrument (LUS,0) and switches the static unit of the
// records. With 10 fL of light, getLvCdm still gives 34.26 and getLvfL gives 10; getLv is the one
// that follows the unit.
TEST_F(MeasureColour, FootLambertsKeepTheRecordInCandelas)
{
    ASSERT_EQ(b.sdk->setBrightnessUnit(0), 0);
    EXPECT_TRUE(b.Sent("LUS,0"));
    EXPECT_EQ(ColorMeasureData::mBrightnessUnit, 0);
    // 10 fL of light.
    SetLight(b, 0.95047 * 10 * kFootLambert, 10 * kFootLambert, 1.08883 * 10 * kFootLambert);
    ColorMeasureData data;
    long ms = 0;
    ASSERT_EQ(b.sdk->Measure(data, ms), 0);
    EXPECT_NEAR(data.getLvCdm(), 34.26259099632, 1e-3);
    EXPECT_NEAR(data.getLvfL(), 10.0, 1e-4);
    EXPECT_DOUBLE_EQ(data.getLv(), data.getLvfL());
}

// Separates three places where a code can show up: the return value of Measure, the code and type
// in the record, and the last-error code. An error the probe reports still returns 0, so a caller
// has to look at the record as well.
TEST_F(MeasureColour, PerMeasurementCodes)
{
    struct Case {
        const char* key;  // the probe's reply line: ER code or OK code
        const char* value;
        int result;
        int errCode;
        MX_SDK::MeasErrorType errType;
        int lastError;
        bool values;
    };
    // The first two rows send the same number, 08, once as an error and once as an OK code: the
    // reply line, not the number, decides between ERROR and NORMAL. Only the error reply reaches
    // the last-error code; the OK codes, even the refused 88, leave it at 0.
    const Case cases[] = {
        {"measure.error", "08", 0, 8, MX_SDK::MEAS_ERR_TYPE_ERROR, 8, false},
        {"measure.okCode", "08", 0, 8, MX_SDK::MEAS_ERR_TYPE_NORMAL, 0, true},
        {"measure.okCode", "05", 0, 5, MX_SDK::MEAS_ERR_TYPE_WARNING, 0, true},
        {"measure.okCode", "64", 0, 64, MX_SDK::MEAS_ERR_TYPE_WARNING, 0, true},
        // A code the instrument cannot give is an error, not a result.
        {"measure.okCode", "88", 426, 88, MX_SDK::MEAS_ERR_TYPE_ERROR, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The rows share one instrument, so both keys go back to neutral before the row's own is
        // set. Otherwise the error of the first row would still be in force in the second.
        SetProbe(b, 1, "measure.error", "");
        SetProbe(b, 1, "measure.okCode", "0");
        SetProbe(b, 1, c.key, c.value);
        // A last-error code of 8 from the first row must not be taken for the result of a later
        // one.
        b.sdk->ResetLastMeasureErrorCode();
        ColorMeasureData data;
        long ms = 0;
        EXPECT_EQ(b.sdk->Measure(data, ms), c.result) << b.Dump();
        EXPECT_EQ(data.getErrCode(), c.errCode);
        EXPECT_EQ(data.getErrType(), c.errType);
        EXPECT_EQ(b.sdk->GetLastMeasureErrorCode(), c.lastError);
        // Three outcomes: a usable code comes with the real Y, a refused one (426) leaves Y at
        // infinity, and for the row with the error reply no Y is asserted.
        if (c.values) {
            EXPECT_NEAR(data.getY(), 100.0, 1e-4);
        } else if (c.result != 0) {
            EXPECT_EQ(data.getY(), kInf);
        }
    }
}

// Tries both ends of the range from 0.5 to 240 Hz, with a value on each limit and one 0.01 Hz
// beyond it. The limits themselves are valid. Outside them Measure still returns 0, and code 20 in
// the record and in the last-error code carries the refusal.
TEST(MeasureExternalSync, ColourValidUpTo240Hz)
{
    for (const char* value : {"240.00", "0.50", "240.01", "0.49"}) {
        SCOPED_TRACE(value);
        mxsim::Instrument in = OneProbeBody();
        in.probes[0].settings["syncMode"] = "2";
        in.probes[0].settings["extSync"] = value;
        Bench b(in, Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        const bool valid = std::strtod(value, nullptr) >= 0.5 && std::strtod(value, nullptr) <= 240.0;
        ColorMeasureData data;
        // The sync mode is set in the record as well as in the simulated probe; the call then
        // fills in the frequency that getSyncModeVal returns.
        data.setSyncMode(2);
        long ms = 0;
        ASSERT_EQ(b.sdk->Measure(data, ms), 0) << b.Dump();
        EXPECT_NEAR(data.getSyncModeVal(), std::strtod(value, nullptr), 1e-9);
        EXPECT_EQ(data.getErrCode(), valid ? 0 : 20);
        EXPECT_EQ(data.getErrType(), valid ? MX_SDK::MEAS_ERR_TYPE_NORMAL : MX_SDK::MEAS_ERR_TYPE_ERROR);
        EXPECT_EQ(b.sdk->GetLastMeasureErrorCode(), valid ? 0 : 20);
        // The colour values are valid or infinite together, so no half-filled record can pass.
        // getdT is left out of the loop because it stays at 0.12 in both cases.
        for (double v : {data.getX(), data.getY(), data.getZ(), data.getsX(), data.getsY(), data.getLvCdm(),
                         data.getLvfL(), data.getud(), data.getvd(), data.getT(), data.getduv()})
            EXPECT_EQ(std::isinf(v), !valid);
        EXPECT_NEAR(data.getdT(), 0.12, 1e-9);
        EXPECT_TRUE(data.getDate().IsEqualTo(data.getStartMeasureTime()));
    }
}

// 300 Hz lies above the 240 Hz limit for colour. The same light and instrument are measured twice
// and only the FMA mode in the record changes: mode 0 accepts the frequency, mode 1 answers with
// code 20 and an infinite FMA, while the call returns 0 both times.
TEST(MeasureExternalSync, FmaLimitDependsOnTheFmaMode)
{
    mxsim::Instrument in = OneProbeBody();
    in.probes[0].settings["syncMode"] = "2";
    in.probes[0].settings["extSync"] = "300.00";
    in.probes[0].light.modulation = mxsim::Modulation::Sine(30.0, 0.1);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    for (int fmaMode : {0, 1}) {
        FMA_MeasureData data;
        data.setSyncMode(2);
        data.setFMAMode(fmaMode);
        long ms = 0;
        ASSERT_EQ(b.sdk->FlickerFMA(data, ms), 0) << b.Dump();
        if (fmaMode == 0) {
            EXPECT_EQ(data.getErrCode(), 0);
            // A sine of 10 %: (max - min) / ((max + min) / 2) = 20 %.
            EXPECT_NEAR(data.getFMA(), 20.0, 0.01);
        } else {
            EXPECT_EQ(data.getErrCode(), 20);
            EXPECT_EQ(data.getErrType(), MX_SDK::MEAS_ERR_TYPE_ERROR);
            EXPECT_EQ(data.getFMA(), kInf);
        }
    }
}

// A sine of amplitude 0.25 swings between 1.25 and 0.75 of the mean, so FMA is (1.25 - 0.75) / 1 =
// 50 %, twice the amplitude.
TEST(MeasureFlicker, FmaOfASine)
{
    mxsim::Instrument in = OneProbeBody();
    in.probes[0].light.modulation = mxsim::Modulation::Sine(30.0, 0.25);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0);
    FMA_MeasureData data;
    long ms = -1;
    ASSERT_EQ(b.sdk->FlickerFMA(data, ms), 0) << b.Dump();
    EXPECT_NEAR(data.getFMA(), 50.0, 0.01);  // (max - min) / mean
    EXPECT_EQ(data.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
    EXPECT_GE(ms, 0);
}

// JEITA of a 10 Hz sine of 10 % on a spectral line: 20 log10(0.1 / sqrt 2)
// dB, times the MX-7 ADC circuit's curve at 10 Hz (1.00878937646818).
TEST(MeasureFlicker, JeitaOfASineAndItsVesaForm)
{
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    for (const auto& s : std::vector<std::pair<const char*, const char*>>{
             {"jeitaCircuit", "1"}, {"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}})
        in.probes[0].settings[s.first] = s.second;
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(8)), 0) << b.Dump();  // JEITA, ADC circuit
    // In numbers: -23.010 dB for the sine plus 0.076 dB for the circuit gives -22.934 dB.
    const double expected = 20.0 * std::log10(0.1 / std::sqrt(2.0)) + 20.0 * std::log10(1.00878937646818);
    const wxString saved = Settings::FlickerStandards;
    for (const char* standard : {"JEITA", "VESA"}) {
        // The standard may change between calls; display mode and light stay the same, so the two
        // results differ by the form of the figure alone.
        Settings::FlickerStandards = standard;
        JEITA_MeasureData data;
        long ms = 0;
        ASSERT_EQ(b.sdk->FlickerJEITA(data, ms), 0) << b.Dump();
        EXPECT_EQ(data.getErrCode(), 0);
        EXPECT_EQ(data.getWeightingProfileCode(), 2);
        // 3.0103 dB is 20 log10(sqrt 2). It cancels the division by sqrt 2 in the JEITA figure, so
        // the VESA form is 20 log10(0.1) + 0.076 = -19.924 dB.
        const double vesa = std::string(standard) == "VESA" ? 3.010299956639812 : 0.0;
        EXPECT_NEAR(data.getJEITA(), expected + vesa, 0.005) << standard;
    }
    Settings::FlickerStandards = saved;
}

TEST(MeasureFlicker, WaveformDepthsOfASine)
{
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    // Eight periods in the 1024 samples at 30 kHz.
    in.probes[0].light.modulation = mxsim::Modulation::Sine(30000.0 / 1024 * 8, 0.1);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(10)), 0) << b.Dump();  // waveform, ADC circuit
    // Fatal on purpose: the pointer is used in the next statement.
    ASSERT_NE(b.sdk->Instrument(), nullptr);
    ASSERT_EQ(b.sdk->Instrument()->SetWaveformFilterType(0), 0);  // no weighting: the raw samples
    MX_SDK::Waveform_MeasureData data;
    ASSERT_EQ(b.sdk->MeasureWaveform(data), 0) << b.Dump();
    EXPECT_EQ(data.getErrCode(), 0);
    EXPECT_EQ(data.depthResult, 0);
    // 110 and 90 at crest and trough: (110 - 90) / (110 + 90) and / 100.
    EXPECT_NEAR(data.modulationDepth, 10.0, 0.05);
    EXPECT_NEAR(data.waveformDepth, 20.0, 0.1);
    EXPECT_TRUE(data.getDate().IsEqualTo(data.getStartMeasureTime()));
}

// The bench exists but is never opened. Each measuring call has to answer 599 before it sends a
// command, stamps a time or appends to a list, which the checks at the end confirm.
TEST(MeasureNotOpen, EveryCallAnswers599AndLeavesTheRecord)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ColorMeasureData colour;
    JEITA_MeasureData jeita;
    FMA_MeasureData fma;
    MX_SDK::Waveform_MeasureData waveform;
    MX_SDK::VRR_MeasureData vrr;
    std::vector<ColorMeasureData> colours;
    std::vector<FMA_MeasureData> fmas;
    // Not 0 at the start, so the check after Measure shows that a refused call clears the
    // duration.
    long ms = 7;
    int code = 0;
    double x = 1, y = 1, Lv = 1, f = 1;
    // A weighting file remembered from before: only the JEITA record takes
    // its name without an instrument.
    b.sdk->SetCustomFSFFilenames(L"/profiles/office.csv");
    EXPECT_EQ(b.sdk->Measure(colour, ms), 599);
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(b.sdk->FlickerJEITA(jeita, ms), 599);
    EXPECT_EQ(jeita.getWeightingProfileCode(), 2);  // copied before the check
    // The record keeps the file name without its directory. The waveform and VRR records below
    // stay without a name, because there the open check comes first.
    EXPECT_EQ(Utf8(jeita.getWeightingFileName()), "office.csv");
    EXPECT_EQ(b.sdk->FlickerFMA(fma, ms), 599);
    EXPECT_EQ(b.sdk->MeasureWaveform(waveform), 599);
    EXPECT_TRUE(waveform.weightingFileName.empty());
    EXPECT_FALSE(waveform.getStartMeasureTime().IsValid());
    EXPECT_EQ(b.sdk->MeasureVRR(vrr, code), 599);
    EXPECT_TRUE(vrr.waveform.weightingFileName.empty());
    EXPECT_EQ(b.sdk->ColorPackageMeasure(colours, 3, ms), 599);
    EXPECT_EQ(b.sdk->FlickerFMAPackageMeasure(fmas, 3, ms), 599);
    EXPECT_EQ(b.sdk->Measure_Lvxy(x, y, Lv), 599);
    EXPECT_EQ(b.sdk->getDetectedEmissionFrequency(f, code), 599);
    EXPECT_EQ(b.sdk->GetExternalFreq(f), 599);
    EXPECT_EQ(b.sdk->getSVMvalue(f), 599);
    EXPECT_EQ(colour.getY(), kInf);
    EXPECT_FALSE(colour.getStartMeasureTime().IsValid());
    EXPECT_TRUE(colours.empty());
    EXPECT_TRUE(b.Commands().empty());
    // Answers without an instrument too, and gives 1.
    EXPECT_EQ(b.sdk->GetFlickerOutputSensor(), 1);
}

class Package : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(b.Open(), 0) << b.Dump(); }
    Bench b{OneProbeBody(), Link::Tcp};
};

// Starts with one empty record and asks for three, so the list must end with 1 + 3 = 4 and the old
// record must still be infinite at index 0. The new ones start at index 1 and carry the
// instrument's settings, which the caller never set.
TEST_F(Package, ColourRecordsAppendedWithTheSettings)
{
    std::vector<ColorMeasureData> out(1);  // what the list already holds stays
    long ms = -1;
    ASSERT_EQ(b.sdk->ColorPackageMeasure(out, 3, ms), 0) << b.Dump();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].getY(), kInf);
    for (size_t i = 1; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].getY(), 100.0, 0.5) << i;
        EXPECT_NEAR(out[i].getsX(), 0.3127, 1e-3) << i;
        EXPECT_EQ(out[i].getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
        EXPECT_EQ(out[i].getIntegrationTime(), 0);
        EXPECT_EQ(out[i].getSyncMode(), 1);  // the instrument's default sync (PAL)
        EXPECT_GE(out[i].getAveragingTimes(), 1);
    }
    EXPECT_GE(ms, 0);
    // The count goes to the instrument in one command; the package is not a loop of single
    // measurements.
    EXPECT_TRUE(b.Sent("DTM,3")) << b.Dump();
}

// Counts of 0 and 21 are refused with 402 and 20 is accepted. The refusal comes before the
// instrument is asked, so DTM,21 is never sent and both lists stay empty.
TEST_F(Package, LimitsOfTheCount)
{
    std::vector<ColorMeasureData> out;
    std::vector<FMA_MeasureData> fma;
    long ms = 0;
    for (int n : {0, 21}) {
        EXPECT_EQ(b.sdk->ColorPackageMeasure(out, n, ms), 402) << n;
        EXPECT_EQ(b.sdk->FlickerFMAPackageMeasure(fma, n, ms), 402) << n;
    }
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(fma.empty());
    EXPECT_FALSE(b.Sent("DTM,21"));
    ASSERT_EQ(b.sdk->ColorPackageMeasure(out, 20, ms), 0) << b.Dump();
    EXPECT_EQ(out.size(), 20u);
}

// For a single FMA measurement the caller sets the mode in the record. The package call creates
// the records itself, so it has to fill in the mode from the display mode.
TEST_F(Package, FmaRecordsTakeTheFmaModeOfTheDisplay)
{
    std::vector<FMA_MeasureData> out;
    long ms = 0;
    ASSERT_EQ(b.sdk->FlickerFMAPackageMeasure(out, 2, ms), 0) << b.Dump();
    ASSERT_EQ(out.size(), 2u);
    for (const FMA_MeasureData& r : out) {
        EXPECT_EQ(r.getFMAMode(), 1);  // display mode 0
        EXPECT_EQ(r.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
    }
}

TEST(SingleReadings, LvxyFrequencyAndSensor)
{
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    in.probes[0].light.modulation = mxsim::Modulation::Pwm(120.0, 0.5, 0.2);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    double x = 0, y = 0, Lv = 0;
    ASSERT_EQ(b.sdk->Measure_Lvxy(x, y, Lv), 0) << b.Dump();
    EXPECT_TRUE(b.Sent("UCS,0"));
    // x = 95.047 / 303.93 and y = 100 / 303.93. The light is pulsed here, yet Lv is 100:
    // modulation varies the light about its mean and does not change the mean.
    EXPECT_NEAR(x, 0.312727, 1e-4);
    EXPECT_NEAR(y, 0.329023, 1e-4);
    EXPECT_NEAR(Lv, 100.0, 1e-3);

    double f = 0;
    int code = -1;
    ASSERT_EQ(b.sdk->getDetectedEmissionFrequency(f, code), 0) << b.Dump();
    EXPECT_TRUE(b.Sent("MLS"));
    EXPECT_DOUBLE_EQ(f, 120.0);
    EXPECT_EQ(code, 0);
    // A steady light has no frequency: the probe's code says so.
    b.sim.Update([](mxsim::Instrument& in) { in.probes[0].light.modulation = mxsim::Modulation::Steady(); });
    // Only the code is checked after this call, so its return value is not used; code 8 marks the
    // missing frequency.
    f = -1;
    b.sdk->getDetectedEmissionFrequency(f, code);
    EXPECT_EQ(code, 8);

    EXPECT_EQ(b.sdk->GetFlickerOutputSensor(), 1);
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(11)), 0) << b.Dump();
    // The sensor depends on the display mode: 1 after opening, 0 in mode 11.
    EXPECT_EQ(b.sdk->GetFlickerOutputSensor(), 0);
}

// 60.125 is exact in binary, so it is a true tie: halves away from zero give 60.13, where rounding
// to even would give 60.12. 59.944 is below the half and shows that the value is rounded, not
// always raised.
TEST(SingleReadings, ExternalFrequencyToTwoDecimalsHalvesAway)
{
    for (const auto& c : std::vector<std::pair<const char*, double>>{{"60.125", 60.13}, {"59.944", 59.94}}) {
        mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
        in.probes[0].settings["syncMode"] = "2";
        in.probes[0].settings["extSync"] = c.first;
        Bench b(in, Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        double f = 0;
        ASSERT_EQ(b.sdk->GetExternalFreq(f), 0) << b.Dump();
        EXPECT_DOUBLE_EQ(f, c.second) << c.first;
    }
}

}  // namespace
