// The probe's JEITA side end to end against the simulated instrument: the
// parameter commands on the wire, the JEITA level of a known modulation
// against the hand computation, and the failures of the streams.
#include "ProbeBench.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

using flickertest::Level;
using flickertest::ProbeBench;
using Options = mxsim::FlickerTransferOptions;

// The level getter succeeds and gives infinity while no level has been evaluated, so the checks
// compare with this value; two infinities compare equal.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// A sine of relative amplitude m on a spectral line, Hann window: the line
// holds m/2 of the DC, so 20 log10(m / 2 x sqrt 2) = 20 log10(m / sqrt 2).
const double kSineLevel = 20.0 * std::log10(0.1 / std::sqrt(2.0));  // -23.0103 dB

// What the MX-9 family adds back for its sample-and-hold.
double SampleAndHold(double f, double fs)
{
    // Half the phase the modulation advances in one sampling interval. For 10 Hz at 512 Hz theta
    // is 0.0614 and sin(theta) / theta 0.99937, so about 0.0055 dB is added back; at 1024 Hz it is
    // about 0.0014 dB. f must not be 0, which would divide 0 by 0.
    const double theta = f * kPi / fs;
    return -20.0 * std::log10(std::sin(theta) / theta);
}

// The amplitude is fixed at 0.1 because kSineLevel is computed from it; the two must change
// together.
void SetModulation(ProbeBench& b, double hz)
{
    b.sim.Update([&](mxsim::Instrument& in) { in.probes[0].light.modulation = mxsim::Modulation::Sine(hz, 0.1); });
}

// The sensor (1 ADC, 0 AFE) decides the display mode, which sampling code is set on the instrument
// and which sample count MeasureFor fills, so it has to fit the setting and measure commands of
// the same row.
struct JeitaCase {
    const char* name;
    bool mx9;
    int sensor;
    double modHz;
    // The base 2 logarithm of the sample count. With the 1.0 Hz resolution used here the record
    // lasts 1 s, so the sampling frequency in Hz equals the count: code 9 gives 512, code 10 gives
    // 1024.
    int code;
    const char* setting;  // the command the setter sends
    const char* axis;     // its reply's axis
    const char* measure;
    bool binary;
    double expected;
    // In dB. The MX-9 ADC row has the wide one because its circuit curve is left out of the
    // expected level: 0.5 % is about 0.04 dB.
    double tolerance;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const JeitaCase& c, std::ostream* os) { *os << c.name; }

class JeitaLevel : public ::testing::TestWithParam<JeitaCase> {};

// Runs the order a caller has to keep: parameters, measurement, evaluation, then the getters. The
// axis is already readable after the parameters, the level and the samples come from the
// evaluation.
TEST_P(JeitaLevel, OfAKnownSineAgainstTheHandComputation)
{
    const JeitaCase& c = GetParam();
    ProbeBench b(c.mx9);
    ASSERT_EQ(b.opened, 0u);
    SetModulation(b, c.modHz);
    // SetJEITAFlickerParams takes no sensor argument; whether it sends JCS or ACS follows from the
    // mode set here, so this has to come first.
    b.Mode(c.sensor == 1 ? 8 : 12, 1, c.sensor);
    // The two-field form carries no sampling code: the instrument keeps its own.
    b.Settings({{c.sensor == 1 ? "jeitaAdcCode" : "jeitaAfeCode", std::to_string(c.code)}});

    ASSERT_EQ(b.probe.SetJEITAFlickerParams(1.0, c.code), 0);
    double start = 0, end = 0, step = 0;
    ASSERT_EQ(b.probe.GetSpectrumParameters(&start, &end, &step), 0);
    char axis[64];
    std::snprintf(axis, sizeof axis, "%.6f,%.6f,%.6f", start, end, step);
    EXPECT_EQ(std::string(axis), c.axis);

    // For the MWI and MWF rows this also stores the sampling frequency and sample count from the
    // reply line, which the evaluation of a stream depends on; for MES it stores nothing.
    b.MeasureFor(c.measure, c.sensor == 1);
    ASSERT_EQ(b.probe.CalcFlckrJEITA(c.sensor, c.binary), 0);

    double level = 0.0, peak = 0.0;
    ASSERT_EQ(b.probe.get_FlckrJEITA(&level), 0);
    EXPECT_NEAR(level, c.expected, c.tolerance);
    ASSERT_EQ(b.probe.get_PeakFreqJEITA(&peak), 0);
    // Equality can be asked for because the modulation sits exactly on a line of the 1 Hz axis.
    EXPECT_DOUBLE_EQ(peak, c.modHz);
    double at = 0.0, below = 0.0;
    ASSERT_EQ(b.probe.GetSpectrum(c.modHz, &at), 0);
    // The level is the value of the highest line, so reading the spectrum at the peak frequency
    // must give the same number.
    EXPECT_DOUBLE_EQ(at, level);
    // The Hann window's neighbour line holds half the amplitude (where the
    // weighting is flat).
    ASSERT_EQ(b.probe.GetSpectrum(c.modHz - 1.0, &below), 0);
    // Half the amplitude is 20 log10(2) = 6.0206 dB less. The 30 Hz row is left out: there the
    // weighting differs between 29 and 30 Hz.
    if (c.modHz <= 20.0) {
        EXPECT_NEAR(below, level - 6.0206, 0.05);
    }
    // 423 means below the axis, 424 above it. The offset is 0.01 Hz because the limits are
    // compared after rounding to that step; a smaller one could round back onto the edge.
    EXPECT_EQ(b.probe.GetSpectrum(start - 0.01, &at), 423);
    EXPECT_EQ(b.probe.GetSpectrum(end + 0.01, &at), 424);

    double seconds = 0.0;
    ASSERT_EQ(b.probe.GetJEITAMeasureTime(&seconds), 0);
    EXPECT_EQ(seconds, 1.0);
    const unsigned long n = 1UL << c.code;
    std::vector<double> data(n);
    // One element too few on purpose: the call must refuse with 430 and write the needed size into
    // count, which then makes the second call succeed.
    unsigned long count = n - 1;
    EXPECT_EQ(b.probe.GetJEITAFlickerData(data.data(), &count), 430);
    EXPECT_EQ(count, n);
    ASSERT_EQ(b.probe.GetJEITAFlickerData(data.data(), &count), 0);
    // The first, an inner and the last sample. The record lasts 1 s, so sample i lies at i / n
    // seconds.
    for (unsigned long i : {0UL, 7UL, n - 1})
        EXPECT_NEAR(data[i], 100.0 * (1 + 0.1 * std::sin(2 * kPi * c.modHz * i / n)), 1e-3);

    std::vector<std::string> wire = b.FlickerCommands();
    // At least two, not exactly two: FlickerCommands also keeps the FDR reads, which may follow
    // the measurement. The assertion guards the two index accesses below.
    ASSERT_GE(wire.size(), 2u);
    EXPECT_EQ(wire[0], c.setting);
    EXPECT_EQ(wire[1], c.measure);
}

INSTANTIATE_TEST_SUITE_P(
    Families, JeitaLevel,
    ::testing::Values(
        // MX-7 ADC: the R1/R2 circuit curve is 1.00878937646818 at 10 Hz.
        JeitaCase{"Mx7Adc", false, 1, 10.0, 10, "JCS,1.0,10", "6.000000,65.000000,1.000000", "MES,1", false,
                  kSineLevel + 20.0 * std::log10(1.00878937646818), 0.005},
        // MX-7 AFE: no circuit curve; the VESA weighting is -3 dB at 30 Hz.
        JeitaCase{"Mx7Afe", false, 0, 30.0, 10, "ACS,1.0,10", "6.000000,200.000000,1.000000", "MES,1", false,
                  kSineLevel - 3.0, 0.005},
        // MX-9 AFE from the binary stream: no circuit curve, the sample-and-hold added back.
        JeitaCase{"Mx9AfeStream", true, 0, 10.0, 9, "ACS,2,1,0,1.0", "6.000000,200.000000,1.000000", "MWF,1,0", true,
                  kSineLevel + SampleAndHold(10.0, 512.0), 0.005},
        // MX-9 ADC from the binary stream: its circuit curve is within 0.5 % of 1 below 100 Hz.
        JeitaCase{"Mx9AdcStream", true, 1, 10.0, 10, "JCS,2,1,0,1.0", "6.000000,200.000000,1.000000", "MWI", false,
                  kSineLevel + SampleAndHold(10.0, 1024.0), 0.04}),
    [](const ::testing::TestParamInfo<JeitaCase>& info) { return std::string(info.param.name); });

TEST(JeitaSettings, RefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        int sensor;
        double value;
        int code;  // -1: the one-argument form
        int result;
    };
    const Case cases[] = {
        {"no band for 2.5 Hz", 1, 2.5, -1, 402},
        {"0.25 Hz is no resolution", 1, 0.25, 11, 402},
        {"code 13 on the ADC sensor", 1, 1.0, 13, 402},
        // 1000 / (10 x 128) = 0.78125 ms, below the ADC's 0.9765625 ms.
        {"ADC interval too short", 1, 10.0, 7, 432},
        // With expanded sampling, 2.0 Hz with code 10 is excluded on the AFE sensor.
        {"excluded AFE combination", 0, 2.0, 10, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each row, so the command log checked below holds this row's commands
        // alone.
        ProbeBench b(false);
        b.Mode(c.sensor == 1 ? 8 : 12, 1, c.sensor);
        // The one-argument form picks the sampling code itself from the band the resolution falls
        // in, so it fails where no band fits.
        EXPECT_EQ(c.code < 0 ? b.probe.SetJEITAFlickerParams(c.value) : b.probe.SetJEITAFlickerParams(c.value, c.code),
                  c.result);
        EXPECT_TRUE(b.FlickerCommands().empty());
    }
}

TEST(JeitaSettings, CommandFormsAndWhatIsStored)
{
    struct Case {
        const char* name;
        bool mx9;
        const char* version;
        int sensor;
        // Captureless lambdas convert to this pointer, which lets each row call a different
        // overload of the setter.
        int (*call)(MXSDK2ProbeImpl&);
        const char* command;
        double value;
        int code;
        int mode;
    };
    const Case cases[] = {
        {"band 9 to 10 Hz", false, "", 1, [](MXSDK2ProbeImpl& p) { return p.SetJEITAFlickerParams(10.0); },
         "JCS,10.0,6", 10.0, 6, 0},
        {"0.07 Hz, expanded", false, "", 1, [](MXSDK2ProbeImpl& p) { return p.SetJEITAFlickerParams(0.07); },
         "JCS,0.07,12", 0.07, 12, 0},
        {"0.07 Hz, not expanded", false, "Ver.1.30.0000", 1,
         [](MXSDK2ProbeImpl& p) { return p.SetJEITAFlickerParams(0.07); }, "JCS,0.07,11", 0.07, 11, 0},
        {"AFE 0.1 Hz expanded", false, "", 0, [](MXSDK2ProbeImpl& p) { return p.SetJEITAFlickerParams(0.1); },
         "ACS,0.1,14", 0.1, 14, 0},
        {"forced two-field form", false, "", 1,
         [](MXSDK2ProbeImpl& p) { return p.SetJEITAFlickerParams(0.08, 12, 0, true); }, "JCS,2,1,0,0.08", 0.08, 12, 0},
        {"MX-9 fixed frequency 240 Hz", true, "", 1,
         [](MXSDK2ProbeImpl& p) { return p.SetJEITAFlickerParams(1, 240.0); }, "JCS,2,1,1,240.000000", 240.0, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeBench b(c.mx9, c.version);
        b.Mode(c.sensor == 1 ? 8 : 12, 1, c.sensor);
        ASSERT_EQ(c.call(b.probe), 0);
        // Compares the whole list: one setting command and no other flicker command.
        EXPECT_EQ(b.FlickerCommands(), std::vector<std::string>{c.command});
        double value = 0;
        int code = 0;
        // The order of the pointer types picks the overload: double then int reads resolution and
        // code, int then double reads mode and frequency.
        ASSERT_EQ(b.probe.GetJEITAFlickerParams(&value, &code), 0);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(b.instrument.jeitaMeasurementMode, c.mode);
        // Despite their names these fields hold the sampling code, for example 6, and not the
        // number of samples.
        EXPECT_EQ(c.sensor == 1 ? b.instrument.jeitaAdcCount : b.instrument.jeitaAfeCount, c.code);
        // Checked for the AFE row as well: the ADC timeout follows the new value whichever sensor
        // is set.
        EXPECT_EQ(b.S().jeitaAdcMeasTimeoutMs, ComputeJEITAMeasTimeoutMs(1, c.value));
    }
    // MX-9 only: the mode form elsewhere.
    ProbeBench mx7(false);
    int mode = 0;
    double value = 0;
    // The argument types select the form: (1, 60.0) is mode and frequency, (1.0, 10) is resolution
    // and code.
    EXPECT_EQ(mx7.probe.SetJEITAFlickerParams(1, 60.0), 446);
    EXPECT_EQ(mx7.probe.GetJEITAFlickerParams(&mode, &value), 446);
    ProbeBench mx9(true);
    EXPECT_EQ(mx9.probe.SetJEITAFlickerParams(2, 60.0), 402);
    EXPECT_EQ(mx9.probe.SetJEITAFlickerParams(1, 0.4), 402);
}

TEST(JeitaSettings, AnErrorReplyChangesNothing)
{
    ProbeBench b(false);
    b.Mode(8, 1, 1);
    // The instrument answers the setting with error 10, which the probe reports as 510.
    b.sim.InjectFor("JCS", mxsim::Fault::Er(10));
    EXPECT_EQ(b.probe.SetJEITAFlickerParams(1.0, 10), 510);
    double value = -5;
    int code = -5;
    ASSERT_EQ(b.probe.GetJEITAFlickerParams(&value, &code), 0);
    EXPECT_NE(value, 1.0);
    double start = 0, end = 0, step = 0;
    ASSERT_EQ(b.probe.GetSpectrumParameters(&start, &end, &step), 0);
    // A start of -1 marks an axis that has not been formed; the refused setting must leave it so.
    EXPECT_EQ(start, -1.0);
}

TEST(JeitaResults, BeforeAnyDataAndAtTheAxisEdges)
{
    ProbeBench b(false);
    b.Mode(8, 1, 1);
    double seconds = -1;
    EXPECT_EQ(b.probe.GetJEITAMeasureTime(&seconds), 402);
    // The output keeps its preset value when the getter fails.
    EXPECT_EQ(seconds, -1);
    double v = 0;
    ASSERT_EQ(b.probe.get_FlckrJEITA(&v), 0);
    EXPECT_EQ(v, kInf);
    EXPECT_EQ(b.probe.get_FlckrJEITA(nullptr), 410);
    b.probe.SetOutputProbe(false);
    EXPECT_EQ(b.probe.get_FlckrJEITA(&v), 429);
    // Switched back on because the getters below would otherwise keep answering 429.
    b.probe.SetOutputProbe(true);

    ASSERT_EQ(b.probe.SetJEITAFlickerParams(1.0, 10), 0);
    b.MeasureFor("MES,1", true);
    ASSERT_EQ(b.probe.CalcFlckrJEITA(1, false), 0);
    double first = 0;
    EXPECT_EQ(b.probe.GetSpectrum(6.0, &first), 0);
    // 0.004 Hz below the start rounds to it at 0.01 Hz, but lies below it: no value.
    ASSERT_EQ(b.probe.GetSpectrum(5.996, &v), 0);
    EXPECT_EQ(v, kInf);
    // 5.994 rounds to 5.99, below the start of 6, so this one is an error, whereas 5.996 rounds to
    // 6.00 and passes the range check.
    EXPECT_EQ(b.probe.GetSpectrum(5.994, &v), 423);
    EXPECT_EQ(b.probe.CalcFlckrJEITA(2, false), 1);
}

TEST(JeitaStreams, FailuresGiveTheirCodesAndLeaveNoData)
{
    struct Case {
        const char* name;
        bool mx9;
        int sensor;
        void (*set)(Options&);
        int adcCountOverride;  // > 0: the count the reply parser took
        int result;
    };
    const Case cases[] = {
        {"ADC status over range", true, 1, [](Options& o) { o.status = 1.0; }, 0, 22},
        {"ADC one sample short", true, 1, [](Options& o) { o.sampleDelta = -1; }, 0, 426},
        {"ADC check value 0", true, 1, [](Options& o) { o.zeroCheck = true; }, 0, 426},
        {"ADC count above the record", true, 1, [](Options&) {}, 600000, 426},
        {"AFE no samples", true, 0, [](Options& o) { o.noSamples = true; }, 0, 22},
        {"AFE wrong terminator", true, 0, [](Options& o) { o.terminator = 1.0; }, 0, 426},
        {"MX-7 AFE status 0.5", false, 0, [](Options& o) { o.status = 0.5; }, 0, 426},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeBench b(c.mx9);
        b.Mode(c.sensor == 1 ? 8 : 12, 1, c.sensor);
        // Sets the instrument directly, without SetJEITAFlickerParams, so the evaluation has to
        // rely on the stream and on what MeasureFor stored.
        b.Settings({{"jeitaAdcRes", "1.0"}, {"jeitaAdcCode", "10"}, {"jeitaAfeRes", "1.0"}, {"jeitaAfeCode", "9"}});
        b.Options(c.set);
        b.MeasureFor(c.sensor == 1 ? "MWI" : (c.mx9 ? "MWF,1,0" : "MWF"), c.sensor == 1);
        // Must follow MeasureFor, which writes adcSampleCount from the reply line and would
        // overwrite an earlier value.
        if (c.adcCountOverride > 0)
            b.S().adcSampleCount = c.adcCountOverride;
        EXPECT_EQ(b.probe.CalcFlckrJEITA(c.sensor, true), c.result);
        double v = 0;
        ASSERT_EQ(b.probe.get_FlckrJEITA(&v), 0);
        EXPECT_EQ(v, kInf);
        // Room for 8 samples only: a record that had been kept would be larger and give 430, so
        // the 0 below proves that it is empty.
        std::vector<double> data(8);
        unsigned long count = data.size();
        ASSERT_EQ(b.probe.GetJEITAFlickerData(data.data(), &count), 0);  // no samples kept
        if (c.sensor == 1) {
            // The count is used up by the evaluation even when it fails, so a stale one cannot
            // serve the next stream.
            EXPECT_EQ(b.S().adcSampleCount, -1);
        }
        EXPECT_TRUE(b.Quiet());
    }
}

TEST(JeitaStreams, Mx7OutsideTheRangeIsAWarningWithTheData)
{
    // Status -1 gives warning 4 and status 0 gives success; the level is evaluated in both cases.
    for (double status : {-1.0, 0.0}) {
        ProbeBench b(false);
        SetModulation(b, 10.0);
        b.Mode(12, 1, 0);
        b.Settings({{"jeitaAfeRes", "1.0"}, {"jeitaAfeCode", "9"}});
        b.Options([&](Options& o) { o.status = status; });
        // Preset so that the check below can tell a frequency left alone from one written out of
        // the trailer.
        b.S().flickerSamplingFrequency = -1.0;
        b.MeasureFor("MWF", false);
        EXPECT_EQ(b.probe.CalcFlckrJEITA(0, true), status == -1.0 ? 4 : 0);
        double v = 0;
        ASSERT_EQ(b.probe.get_FlckrJEITA(&v), 0);
        EXPECT_NEAR(v, kSineLevel, 0.005);
        // dt = 1/512 s in the trailer: the sampling frequency, when the data are in range.
        EXPECT_DOUBLE_EQ(b.S().flickerSamplingFrequency, status == -1.0 ? -1.0 : 512.0);
        EXPECT_EQ(b.S().asyncSampleCount, -1);
    }
}

TEST(JeitaStreams, Mx9AfeStreamFillsTheChromaticitySeries)
{
    ProbeBench b(true);
    b.Mode(12, 1, 0);
    b.Settings({{"jeitaAfeRes", "1.0"}, {"jeitaAfeCode", "9"}});
    b.MeasureFor("MWF,1,0", false);
    ASSERT_EQ(b.probe.CalcFlckrJEITA(0, true), 0);
    std::vector<double> x(512), y(512), lum(512);
    unsigned long count = 511;
    EXPECT_EQ(b.probe.GetJEITAFlickerData9AAFE(x.data(), y.data(), lum.data(), &count), 430);
    EXPECT_EQ(count, 512u);
    ASSERT_EQ(b.probe.GetJEITAFlickerData9AAFE(x.data(), y.data(), lum.data(), &count), 0);
    const double sum = 95.047 + 100.0 + 108.883;
    // x = 95.047 / 303.93 = 0.3127 and y = 100 / 303.93 = 0.3290. The modulation cancels in these
    // ratios; it shows in the luminance alone.
    EXPECT_NEAR(x[100], 95.047 / sum, 1e-12);
    EXPECT_NEAR(y[100], 100.0 / sum, 1e-12);
    EXPECT_NEAR(lum[100], 100.0 * Level(100 / 512.0), 1e-9);
    // The getter goes by the circuit in the probe's snapshot: with the ADC selected it refuses
    // with 400, although the AFE series is still stored.
    b.S().jeitaCircuit = 1;
    EXPECT_EQ(b.probe.GetJEITAFlickerData9AAFE(x.data(), y.data(), lum.data(), &count), 400);
    ProbeBench mx7(false);
    EXPECT_EQ(mx7.probe.GetJEITAFlickerData9AAFE(x.data(), y.data(), lum.data(), &count), 446);
}

}  // namespace
