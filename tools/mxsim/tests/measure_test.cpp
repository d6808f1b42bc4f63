// Measurement, zero calibration, detection and start-up commands of the
// simulated instrument, without a transport: the exact reply texts.
#include "mxsim/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using mxsim::Instrument;
using mxsim::Modulation;
using mxsim::Probe;
using mxsim::Simulator;

// Sends command strings straight to Simulator::Evaluate and compares the reply texts, mostly
// character by character. BodyWithProbes builds the instrument under test, and Simulator::Update
// changes its settings, lights or errors between commands. The simulator keeps that state, so
// within a test the order of commands and updates decides what later replies contain. MeasuredY
// and Spread turn a series of colour replies into one percentage, which the internal sync test
// compares with bounds instead of exact text.
Instrument BodyWithProbes(std::vector<int> outputs)
{
    Instrument in = Instrument::Body("12345678", {Probe::Make(1, 810, "11111111"), Probe::Make(3, 811, "33333333"),
                                                  Probe::Make(10, 894, "10101010")});
    in.probes[1].light.X = 20.5;
    in.probes[1].light.Y = 30.25;
    in.probes[1].light.Z = 40.125;
    in.outputProbes = std::move(outputs);
    return in;
}

std::string Text(Simulator& sim, const std::string& command) { return sim.Evaluate(command).text; }

TEST(SimMeasure, ColourLinesOnePerOutputProbeInOutputOrder)
{
    Simulator sim(BodyWithProbes({1, 3, 10}));
    EXPECT_EQ(Text(sim, "XYZ,1"),
              "OK00,P1,95.0470,100.0000,108.8830,0.12\r"
              "OK00,P3,20.5000,30.2500,40.1250,0.12\r"
              "OK00,P10,95.0470,100.0000,108.8830,0.12\r");
    // The long form: four unused fields, dT, FMA (steady light: 0), X, Y, Z.
    EXPECT_EQ(Text(sim, "MES,2"),
              "OK00,P1,0,0,0,0,0.12,0.00,95.0470,100.0000,108.8830\r"
              "OK00,P3,0,0,0,0,0.12,0.00,20.5000,30.2500,40.1250\r"
              "OK00,P10,0,0,0,0,0.12,0.00,95.0470,100.0000,108.8830\r");
    // Both sides are full measurements, and C++ leaves open which one runs first. They can match
    // only because the light is steady and no light step is set.
    EXPECT_EQ(Text(sim, "MSD,1"), Text(sim, "MES,1"));
    // The count or form field is required and has its own range for each command: 2 is good for
    // MES but not for XYZ or MSD.
    for (const char* bad : {"XYZ", "XYZ,2", "MES,3", "MSD,2", "MES"})
        EXPECT_EQ(Text(sim, bad), "ER10\r") << bad;
}

TEST(SimMeasure, ErrorsStopTheLaterProbesOnlyForTheStoppingCodes)
{
    struct Case {
        int failing;  // index into the output order
        int code;
        // True when the lines after the failing probe repeat its code instead of showing a
        // measurement.
        bool carried;
    };
    // For {1, 10, true} the expected lines are OK00, ER10, ER10; for {0, 12, false} they are ER12,
    // OK00, OK00. The last case fails on the final probe, so it shows that earlier lines stay
    // good.
    for (const Case& k : {Case{0, 15, true}, Case{1, 10, true}, Case{1, 20, true}, Case{0, 51, true},
                          Case{0, 12, false}, Case{2, 15, true}}) {
        // A new simulator for each case keeps the error set on one probe from reaching the next
        // case.
        Simulator sim(BodyWithProbes({1, 3, 10}));
        // Turns a position in the output order into the probe number FindProbe expects: position 2
        // is probe 10.
        const int numbers[] = {1, 3, 10};
        sim.Update([&](Instrument& in) {
            in.FindProbe(numbers[k.failing])->settings["measure.error"] = std::to_string(k.code);
        });
        const mxsim::Reply r = sim.Evaluate("XYZ,1");
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Cuts the reply at each CR. Text after the last CR would not be collected, so the count
        // below covers finished lines only.
        for (std::size_t i = 0; i < r.text.size(); ++i)
            if (r.text[i] == '\r') {
                lines.push_back(r.text.substr(start, i - start));
                start = i + 1;
            }
        // Has to stop the test on failure, because the loop below indexes three lines without
        // checking.
        ASSERT_EQ(lines.size(), 3u) << r.text;
        const std::string er = "ER" + std::to_string(k.code);
        for (int i = 0; i < 3; ++i) {
            if (i < k.failing)
                EXPECT_EQ(lines[i].substr(0, 4), "OK00") << "line " << i << " code " << k.code;
            else if (i == k.failing || k.carried)
                EXPECT_EQ(lines[i], er) << "line " << i << " code " << k.code;
            else
                EXPECT_EQ(lines[i].substr(0, 4), "OK00") << "line " << i << " code " << k.code;
        }
    }
    // With the stop turned off the later probes are measured.
    Simulator sim(BodyWithProbes({1, 3}));
    // The carry switch belongs to the instrument while the error belongs to one probe, so they go
    // into different settings maps.
    sim.Update([](Instrument& in) {
        in.settings["measure.carry"] = "0";
        in.FindProbe(1)->settings["measure.error"] = "15";
    });
    EXPECT_EQ(Text(sim, "XYZ,1"), "ER15\rOK00,P3,20.5000,30.2500,40.1250,0.12\r");
}

TEST(SimMeasure, TheLightStepsAfterEveryMeasurementKeepingItsChromaticity)
{
    Simulator sim(BodyWithProbes({1, 3}));
    sim.Update([](Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
    // The step comes after the measurement, so the first reply still shows the starting light.
    EXPECT_EQ(Text(sim, "XYZ,1"),
              "OK00,P1,95.0470,100.0000,108.8830,0.12\r"
              "OK00,P3,20.5000,30.2500,40.1250,0.12\r");
    // Y + 0.5, X and Z by the same factor.
    EXPECT_EQ(Text(sim, "XYZ,1"),
              "OK00,P1,95.5222,100.5000,109.4274,0.12\r"
              "OK00,P3,20.8388,30.7500,40.7882,0.12\r");
    // MES continues from the light XYZ left behind: this is the third measurement, so Y has risen
    // twice, to 101.
    EXPECT_EQ(Text(sim, "MES,2"),
              "OK00,P1,0,0,0,0,0.12,0.00,95.9975,101.0000,109.9718\r"
              "OK00,P3,0,0,0,0,0.12,0.00,21.1777,31.2500,41.4514\r");
    // A refused command measures nothing and steps nothing.
    EXPECT_EQ(Text(sim, "XYZ,2"), "ER10\r");
    // Y is 101.5, three steps up, which proves the refused command added none. The 31 characters
    // end after two decimals of Z.
    EXPECT_EQ(Text(sim, "XYZ,1").substr(0, 31), "OK00,P1,96.4727,101.5000,110.51");
}

TEST(SimMeasure, OkCodeBitsOfALine)
{
    Simulator sim(BodyWithProbes({1}));
    // The setting is text and supplies the two digits after OK; the measured values stay the same.
    sim.Update([](Instrument& in) { in.FindProbe(1)->settings["measure.okCode"] = "02"; });
    EXPECT_EQ(Text(sim, "XYZ,1"), "OK02,P1,95.0470,100.0000,108.8830,0.12\r");
}

TEST(SimMeasure, ZeroCalibrationWithAndWithoutTheDate)
{
    Simulator sim(BodyWithProbes({1}));
    EXPECT_EQ(Text(sim, "ZRC,1,2026,12,19,04,05,06"), "OK00\r");
    EXPECT_EQ(Text(sim, "ZRC,0,2026,01,02,23,59,59"), "OK00\r");
    EXPECT_EQ(Text(sim, "ZRC,1"), "OK00\r");
    EXPECT_EQ(Text(sim, "ZRC,0"), "OK00\r");
    // The bad forms are an unknown mode, no mode, month 13, a two-digit year and a date cut short.
    for (const char* bad : {"ZRC,2", "ZRC", "ZRC,1,2026,13,01,00,00,00", "ZRC,1,26,12,01,00,00,00", "ZRC,1,2026,12"})
        EXPECT_EQ(Text(sim, bad), "ER10\r") << bad;
    // From here on the same simulator refuses the dated form that it accepted above, while the
    // short form still works.
    sim.Update([](Instrument& in) { in.settings["zrc.noDate"] = "1"; });
    EXPECT_EQ(Text(sim, "ZRC,1,2026,12,19,04,05,06"), "ER10\r");
    EXPECT_EQ(Text(sim, "ZRC,1"), "OK00\r");
}

TEST(SimMeasure, FrequencyDetectionFromTheDisplayProbesLight)
{
    Simulator sim(BodyWithProbes({1}));
    EXPECT_EQ(Text(sim, "MLS"), "OK08,0.00\r");  // steady light: no frequency
    EXPECT_EQ(Text(sim, "MVS,60.00"), "OK08,60.00\r");
    sim.Update([](Instrument& in) { in.FindProbe(1)->light.modulation = Modulation::Sine(59.94, 0.1); });
    EXPECT_EQ(Text(sim, "MLS"), "OK00,59.94\r");
    EXPECT_EQ(Text(sim, "MVS,60.00"), "OK00,59.94\r");
    // The check fails when the given frequency is far from the light's: 60.00 passes for 59.94,
    // 120.00 does not. The error reply still reports the frequency found.
    EXPECT_EQ(Text(sim, "MVS,120.00"), "ER20,0,59.94\r");
    EXPECT_EQ(Text(sim, "MVS,9.99"), "ER10\r");
    EXPECT_EQ(Text(sim, "MVS,240.50"), "ER10\r");
    // A found frequency can carry the instrument's doubt in its code.
    sim.Update([](Instrument& in) { in.FindProbe(1)->settings["detect.okCode"] = "9"; });
    // The one-digit setting comes out as two digits, OK09.
    EXPECT_EQ(Text(sim, "MLS"), "OK09,59.94\r");
    sim.Update([](Instrument& in) { in.FindProbe(1)->light.modulation = Modulation::Pwm(300.0, 0.5); });
    // detect.okCode is still set here, but a light at 300 Hz is answered with the error code.
    EXPECT_EQ(Text(sim, "MLS"), "ER20,0,300.00\r");
    EXPECT_EQ(Text(sim, "EXF"), "ER10\r");  // MX-9 family only
    Simulator mx9(Instrument::Mx9A());
    EXPECT_EQ(Text(mx9, "EXF"), "OK00, 59.94\r");
}

// The Y of count colour measurements of probe 1.
std::vector<double> MeasuredY(Simulator& sim, int count)
{
    std::vector<double> ys;
    for (int i = 0; i < count; ++i) {
        const std::string line = Text(sim, "XYZ,1");
        // "OK00,P1,X,Y,Z,dT"
        std::size_t at = 0;
        // Each pass moves just behind the next comma, so after three passes at stands on the first
        // digit of Y, and stod stops at the comma after it. An error reply has no comma: npos + 1
        // wraps to 0 and stod throws on the leading "ER".
        for (int comma = 0; comma < 3; ++comma)
            at = line.find(',', at) + 1;
        ys.push_back(std::stod(line.substr(at)));
    }
    return ys;
}

// Twice the standard deviation over the mean, in %.
double Spread(const std::vector<double>& values)
{
    double mean = 0.0;
    for (double v : values)
        mean += v;
    mean /= static_cast<double>(values.size());
    double squares = 0.0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    // Divides by n - 1, so it needs at least two values, and a mean other than zero. For 99 and
    // 101 the mean is 100 and the squares sum to 2, giving 200 * 1.414 / 100 = 2.83 %.
    return 200.0 * std::sqrt(squares / static_cast<double>(values.size() - 1)) / mean;
}

TEST(SimMeasure, InternalSyncSpreadsLvByTheDistanceToTheLightsFrequency)
{
    struct Case {
        const char* what;
        Modulation light;
        const char* sync;  // "SCS" command
        double atMost;     // spread in %
        double atLeast;
    };
    // A sync of 30 Hz spans two whole periods of a 60 Hz light, so the modulation averages out as
    // in the matched case. At 59 or 50 Hz a part of a period is left over and the readings
    // scatter. Where both bounds are 0.0, all ten readings must be identical.
    const std::vector<Case> cases = {
        {"sine, matched", Modulation::Sine(60.0, 0.2), "SCS,4,60.00", 0.01, 0.0},
        {"sine, two periods", Modulation::Sine(60.0, 0.2), "SCS,4,30.00", 0.01, 0.0},
        {"sine, 1 Hz off", Modulation::Sine(60.0, 0.2), "SCS,4,59.00", 1.0, 0.1},
        {"sine, 10 Hz off", Modulation::Sine(60.0, 0.2), "SCS,4,50.00", 100.0, 2.0},
        {"pwm, matched", Modulation::Pwm(120.0, 0.3), "SCS,4,120.00", 0.01, 0.0},
        {"pwm, 10 Hz off", Modulation::Pwm(120.0, 0.3), "SCS,4,110.00", 100.0, 5.0},
        {"steady light", Modulation::Steady(), "SCS,4,55.00", 0.0, 0.0},
        {"sine, not internal sync", Modulation::Sine(60.0, 0.2), "SCS,0", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim(BodyWithProbes({1}));
        sim.Update([&](Instrument& in) { in.FindProbe(1)->light.modulation = c.light; });
        // The sync mode must be accepted first, or the spread would belong to another mode.
        ASSERT_EQ(Text(sim, c.sync), "OK00\r");
        const std::vector<double> ys = MeasuredY(sim, 10);
        const double spread = Spread(ys);
        EXPECT_LE(spread, c.atMost);
        EXPECT_GE(spread, c.atLeast);
        // The light's mean stays the mean: within the spread of one period.
        double mean = 0.0;
        for (double y : ys)
            mean += y / 10.0;
        EXPECT_NEAR(mean, 100.0, 25.0);
    }
    // Nearer the light's frequency, smaller spread.
    Simulator sim(BodyWithProbes({1}));
    sim.Update([](Instrument& in) { in.FindProbe(1)->light.modulation = Modulation::Sine(59.94, 0.1); });
    // Starts below any possible spread, so the matched case passes the strict comparison even at
    // exactly 0.
    double previous = -1.0;
    // The distances from 59.94 Hz are 0, 0.5, 2 and 5 Hz, and each command replaces the sync
    // frequency of the one before.
    for (const char* sync : {"SCS,4,59.94", "SCS,4,59.44", "SCS,4,57.94", "SCS,4,54.94"}) {
        ASSERT_EQ(Text(sim, sync), "OK00\r");
        const double spread = Spread(MeasuredY(sim, 20));
        EXPECT_GT(spread, previous) << sync;
        previous = spread;
    }
}

TEST(SimMeasure, StartUpCommands)
{
    Simulator sim(BodyWithProbes({1}));
    // Probe 3 is not among the output probes, yet the status and DMT commands below still reach it
    // by number.
    sim.Update([](Instrument& in) { in.FindProbe(3)->settings["zeroCal"] = "2"; });
    EXPECT_EQ(Text(sim, "CDS,2026,12,19"), "OK00\r");
    EXPECT_EQ(Text(sim, "CDS,2026,13,19"), "ER10\r");
    EXPECT_EQ(Text(sim, "STR,3,23"), "OK00,2\r");
    EXPECT_EQ(Text(sim, "DMT,3,1"), "OK00\r");
    // The same query gave 2 before DMT; the accepted command changed probe 3's state to 1.
    EXPECT_EQ(Text(sim, "STR,3,23"), "OK00,1\r");
    EXPECT_EQ(Text(sim, "DMT,4,1"), "ER10\r");
    EXPECT_EQ(Text(sim, "STR,18"), "OK00,0\r");
    EXPECT_EQ(Text(sim, "TMR"), "OK00,0\r");
    EXPECT_EQ(Text(sim, "TMS,1"), "OK00\r");
    // STR,18 and TMR report the same switch, which TMS sets, so both are read before and after the
    // change.
    EXPECT_EQ(Text(sim, "STR,18"), "OK00,1\r");
    EXPECT_EQ(Text(sim, "TMR"), "OK00,1\r");
    EXPECT_EQ(Text(sim, "TMS,0"), "OK00\r");
    EXPECT_EQ(Text(sim, "TMR"), "OK00,0\r");
    EXPECT_EQ(Text(sim, "CAL,0"), "OK00\r");
    EXPECT_EQ(Text(sim, "UCS,0"), "OK00\r");
    EXPECT_EQ(Text(sim, "UCS,3"), "ER10\r");
    EXPECT_EQ(Text(sim, "VCR,0"), "ER10\r");  // MX-9 family only
    Simulator mx9(Instrument::Mx9A());
    EXPECT_EQ(Text(mx9, "VCR,0"), "OK00,3000.000000,3000\r");
    EXPECT_EQ(Text(mx9, "JCR,1"), "OK00,0\r");
    EXPECT_EQ(Text(mx9, "WCR,1,0,0"), "OK00,0,10,1,0\r");
    EXPECT_EQ(Text(mx9, "WCR,1,0,1"), "OK00,0,3000.0,1024\r");
    EXPECT_EQ(Text(mx9, "STR,34"), "OK00,0\r");
    EXPECT_EQ(Text(mx9, "STR,35"), "OK00,0,0\r");
    EXPECT_EQ(Text(sim, "WCR,1,0,0"), "ER10\r");
}

}  // namespace
