// The probe's waveform side end to end against the simulated instrument:
// the condition commands, the waveform evaluation of a known modulation
// (peak level, depths, samples), the MX-9 colour series, the asynchronous
// measurement and the SVM evaluation, against hand computations.
#include "ProbeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using flickertest::ProbeBench;
using Peer = MXSDK2ProbeImplTestPeer;

constexpr double kPi = 3.14159265358979323846;
// Unwindowed spectrum, sine of relative amplitude m on a line: 20 log10(m/2 x sqrt 2).
const double kSineLevel = 20.0 * std::log10(0.1 / std::sqrt(2.0));
// 4 lines of 3000 Hz / 1024: the modulation sits on a line, 256 samples a period.
constexpr double kLineHz = 3000.0 / 1024 * 4;

// Sample i of the simulated light: mean 100, starting at the mean and rising. With kLineHz at 3000
// Hz a period takes 256 samples, so i = 64 is the crest at 110 and i = 192 the trough at 90.
double SampleLevel(double f, double fs, int i) { return 100.0 * (1.0 + 0.1 * std::sin(2 * kPi * f * i / fs)); }

void SetModulation(ProbeBench& b, mxsim::Modulation m)
{
    b.sim.Update([&](mxsim::Instrument& in) { in.probes[0].light.modulation = m; });
}

// Refused rows must send nothing; accepted rows must send exactly one command and store the same
// condition in the probe's snapshot and in the instrument's.
TEST(WaveformSettings, SynchronousForms)
{
    struct Case {
        const char* name;
        bool mx9;
        const char* version;
        int sensor, exponent, interval, option, conditionSwitch;
        int result;
        // In the accepted rows the command ends with exponent, interval and option, in the order
        // of the arguments.
        const char* command;  // nullptr: nothing sent
    };
    const Case cases[] = {
        {"ADC takes option 1 only", false, "", 1, 6, 1, 2, 0, 402, nullptr},
        {"exponent 14 without expanded sampling", false, "Ver.1.30.0000", 0, 14, 1, 0, 0, 402, nullptr},
        {"exponent 14 with expanded sampling", false, "", 0, 14, 1, 0, 0, 0, "WCS,1,0,0,14,1,0"},
        {"exponent 12 on the ADC needs expanded sampling", false, "Ver.1.30.0000", 1, 12, 1, 1, 0, 402, nullptr},
        {"exponent 5", false, "", 0, 5, 1, 0, 0, 402, nullptr},
        {"interval 101", false, "", 0, 10, 101, 0, 0, 402, nullptr},
        {"option 3 outside the MX-9 family", false, "", 0, 10, 1, 3, 0, 402, nullptr},
        {"MX-9 form", true, "", 0, 11, 2, 3, 1, 0, "WCS,0,1,11,2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeBench b(c.mx9, c.version);
        b.Mode(13, 2, 0);
        EXPECT_EQ(b.probe.SetWaveformParams(c.sensor, c.exponent, c.interval, c.option, c.conditionSwitch), c.result);
        // A null command stands for an empty list, so a refused row fails if any flicker command
        // went out.
        EXPECT_EQ(b.FlickerCommands(), c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{});
        // The rest compares stored values, which a refused setting does not have. The accepted
        // rows all use sensor 0, hence the AFE fields.
        if (c.result != 0)
            continue;
        const SMxStatus& s = b.S();
        EXPECT_EQ(s.waveformAfeSampleExponent, c.exponent);
        // The exponent is the base 2 logarithm of the sample count: 14 gives 16384 samples, 11
        // gives 2048.
        EXPECT_EQ(s.waveformAfeSampleCount, 1 << c.exponent);
        EXPECT_EQ(s.waveformAfeOption, c.option);
        // 0 marks the synchronous form; the asynchronous setter stores 1 here.
        EXPECT_EQ(s.asyncWaveformSetting, 0);
        EXPECT_EQ(b.instrument.waveformAfeSampleExponent, c.exponent);
        EXPECT_EQ(s.waveformAfeMeasTimeoutMs,
                  ComputeWaveformMeasTimeoutMs(0, 1 << c.exponent, c.interval, c.conditionSwitch == 0, false));
    }
}

TEST(WaveformSettings, AsynchronousFormOfTheMx9Family)
{
    ProbeBench b(true);
    b.Mode(13, 2, 0);
    // The double as third argument selects the asynchronous overload; an integer there would call
    // the synchronous one, whose first argument is the sensor. Here the first argument is the
    // mode: with 0 the second is an exponent, with 1 a plain sample count.
    EXPECT_EQ(b.probe.SetWaveformParams(0, 19, 2500.0, 0, 0), 402);
    EXPECT_EQ(b.probe.SetWaveformParams(1, 100, 3000.5, 0, 0), 402);
    EXPECT_TRUE(b.FlickerCommands().empty());
    ASSERT_EQ(b.probe.SetWaveformParams(1, 100, 2500.0, 0, 0), 0);
    EXPECT_EQ(b.FlickerCommands(), std::vector<std::string>{"WCS,1,1,0,0,2500.0,1,100"});
    // In mode 1 the exponent field holds the sample count itself, 100, and not its logarithm.
    EXPECT_EQ(b.S().waveformAfeSampleExponent, 100);
    EXPECT_EQ(b.S().waveformAfeSampleCount, 100);
    EXPECT_EQ(b.S().asyncWaveformSetting, 1);
    EXPECT_EQ(b.instrument.waveformAfeSamplingFrequency, 2500.0);
    int e = 0, i = 0, o = 0;
    ASSERT_EQ(b.probe.GetWaveformParams(&e, &i, &o), 0);
    // The three-value getter has no place for a free count, so it reports the exponent of the
    // largest power of two that fits: 64 <= 100 < 128 gives 6.
    EXPECT_EQ(e, 6);  // floor(log2 100)
    int mode = 0, number = 0, sw = -1;
    double f = 0;
    ASSERT_EQ(b.probe.GetWaveformParams(&mode, &number, &f, &o, &sw), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(number, 100);
    EXPECT_EQ(f, 2500.0);
    // The switch again: the same asynchronous setting with the new switch.
    ASSERT_EQ(b.probe.SetWaveformConditionSwitch(1), 0);
    // Changing the switch sends the complete setting again, so frequency, mode and count must come
    // back unchanged from what was stored.
    EXPECT_EQ(b.FlickerCommands().back(), "WCS,1,1,0,1,2500.0,1,100");
    ASSERT_EQ(b.probe.GetWaveformConditionSwitch(&sw), 0);
    EXPECT_EQ(sw, 1);

    ASSERT_EQ(b.probe.SetWaveformParams(1, 4096, 2500.0, 0, 0), 0);
    ASSERT_EQ(b.probe.GetWaveformParams(&e, &i, &o), 0);
    // 4096 is 2 to the power of 12, so here the exponent is exact.
    EXPECT_EQ(e, 12);
    ProbeBench mx7(false);
    EXPECT_EQ(mx7.probe.SetWaveformParams(1, 100, 2500.0, 0, 0), 446);
}

// The exponent is written even when the answer is false: it is the logarithm rounded down, and -1
// for 0. A null pointer gives false although 8 is a power of two.
TEST(WaveformSettings, PowerOfTwo)
{
    int e = 0;
    EXPECT_TRUE(MXSDK2ProbeImpl::isPowerOf2(64, &e));
    EXPECT_EQ(e, 6);
    EXPECT_FALSE(MXSDK2ProbeImpl::isPowerOf2(100, &e));
    EXPECT_EQ(e, 6);
    EXPECT_FALSE(MXSDK2ProbeImpl::isPowerOf2(0, &e));
    EXPECT_EQ(e, -1);
    EXPECT_FALSE(MXSDK2ProbeImpl::isPowerOf2(8, nullptr));
}

TEST(WaveformEvaluation, Mx7AdcPeakDepthsAndSamples)
{
    ProbeBench b(false);
    // kLineHz is 11.71875 Hz, four steps of 2.9296875 Hz. On a line the unwindowed spectrum does
    // not leak into its neighbours, which the hand computed level relies on.
    SetModulation(b, mxsim::Modulation::Sine(kLineHz, 0.1));
    b.Mode(10, 2, 1);
    ASSERT_EQ(b.probe.SetWaveformParams(1, 10, 10, 1, 0), 0);  // 3000 Hz, 1024 samples
    b.calc.CalculateSetFilterType(0);                          // no weighting: the raw spectrum
    b.MeasureFor("MES,1", true);
    ASSERT_EQ(b.probe.CalcFlckrWVFM(1, false, false), 0);
    // The evaluation fetches the ADC samples itself after the measurement: FDR block 0 first, then
    // blocks 1 to 16 in order.
    std::vector<std::string> want = {"WCS,1,1,0,10,10,1", "MES,1", "FDR,1,0"};
    for (int i = 1; i <= 16; ++i)
        want.push_back("FDR,1," + std::to_string(i));
    EXPECT_EQ(b.FlickerCommands(), want);

    double level = 0, peak = 0, depth = 0;
    // The JEITA getter also serves the peak level of a waveform evaluation.
    ASSERT_EQ(b.probe.get_FlckrJEITA(&level), 0);
    EXPECT_NEAR(level, kSineLevel, 1e-3);
    ASSERT_EQ(b.probe.get_PeakFreqWaveform(&peak), 0);
    EXPECT_DOUBLE_EQ(peak, kLineHz);
    ASSERT_EQ(b.probe.get_PeakFrequency(&peak), 0);
    EXPECT_DOUBLE_EQ(peak, kLineHz);
    // 110 and 90 at the crest and the trough: (110 - 90) / 200 and / 100.
    ASSERT_EQ(b.probe.GetModulationDepth(&depth), 0);
    EXPECT_NEAR(depth, 10.0, 1e-3);
    ASSERT_EQ(b.probe.GetWaveformDepth(&depth), 0);
    EXPECT_NEAR(depth, 20.0, 2e-3);

    unsigned long n = 0;
    ASSERT_EQ(b.probe.get_WaveformDataNumber(&n), 0);
    EXPECT_EQ(n, 1024u);
    std::vector<double> wave(1024), filtered(1024);
    double seconds = 0;
    // Too small on purpose: the call answers 430 and sets n to the needed 1024, with which the
    // next call succeeds.
    n = 100;
    EXPECT_EQ(b.probe.GetWaveformData(wave.data(), filtered.data(), &n, &seconds), 430);
    EXPECT_EQ(n, 1024u);
    ASSERT_EQ(b.probe.GetWaveformData(wave.data(), filtered.data(), &n, &seconds), 0);
    EXPECT_DOUBLE_EQ(seconds, 1024 / 3000.0);
    // Start, crest, trough and last sample of the record.
    for (int i : {0, 64, 192, 1023}) {
        EXPECT_NEAR(wave[i], SampleLevel(kLineHz, 3000.0, i), 1e-3) << i;
        // The filtered samples equal the raw ones because filter type 0 was set before the
        // evaluation.
        EXPECT_NEAR(filtered[i], wave[i], 1e-9) << i;
    }
    double start = 0, end = 0, step = 0;
    int count = 0;
    ASSERT_EQ(b.probe.GetWaveformDerivedParams(&count, &start, &end, &step), 0);
    EXPECT_DOUBLE_EQ(step, 3000.0 / 1024);
    // A waveform measurement of the other family has no series form.
    EXPECT_EQ(b.probe.GetWaveformData(1, wave.data(), filtered.data(), &n, &seconds), 446);
}

TEST(WaveformEvaluation, Mx9AfeSeriesFromTheStream)
{
    ProbeBench b(true);
    SetModulation(b, mxsim::Modulation::Sine(kLineHz, 0.1));
    b.Mode(13, 2, 0);
    ASSERT_EQ(b.probe.SetWaveformParams(0, 10, 1, 1, 0), 0);
    b.calc.CalculateSetFilterType(0);
    b.MeasureFor("MWF,1,0", false);
    ASSERT_EQ(b.probe.CalcFlckrWVFM(0, true, false), 0);
    double level = 0;
    ASSERT_EQ(b.probe.get_FlckrJEITA(&level), 0);
    // No sample-and-hold share is added here, unlike in the JEITA evaluation: at 11.7 Hz and 3000
    // Hz it would be about 0.0002 dB, far more than this tolerance.
    EXPECT_NEAR(level, kSineLevel, 1e-6);

    // Five series with a raw and a filtered array each. The checks below find X at 0, Y at 2 and
    // 3, Z at 4 and 5, x at 7 and y at 9.
    std::vector<std::vector<double>> a(10, std::vector<double>(1024));
    unsigned long n = 1023;
    double seconds = 0;
    // Captures n by reference: the first call raises it from 1023 to 1024, so the same call
    // succeeds the second time.
    auto ten = [&] {
        return b.probe.GetWaveformData(a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(), a[5].data(),
                                       a[6].data(), a[7].data(), a[8].data(), a[9].data(), &n, &seconds);
    };
    EXPECT_EQ(ten(), 430);
    EXPECT_EQ(n, 1024u);
    ASSERT_EQ(ten(), 0);
    const double sum = 95.047 + 100.0 + 108.883;
    for (int i : {0, 64, 1000}) {
        // The level relative to the mean, 1.1 at sample 64, which scales X, Y and Z alike. In x
        // and y it cancels, so those two stay constant.
        const double l = SampleLevel(kLineHz, 3000.0, i) / 100.0;
        EXPECT_NEAR(a[0][i], 95.047 * l, 1e-9);
        EXPECT_NEAR(a[3][i], 100.0 * l, 1e-6);
        EXPECT_NEAR(a[5][i], 108.883 * l, 1e-6);
        EXPECT_NEAR(a[7][i], 95.047 / sum, 1e-9);
        EXPECT_NEAR(a[9][i], 100.0 / sum, 1e-9);
    }
    // Option 1 selects Y for the two-array form.
    std::vector<double> wave(1024), filtered(1024);
    ASSERT_EQ(b.probe.GetWaveformData(wave.data(), filtered.data(), &n, &seconds), 0);
    EXPECT_EQ(wave[64], a[2][64]);
    // The leading number names the series whatever the option is: 2 is Z. The five series end at
    // 4, so 5 is refused with 402.
    ASSERT_EQ(b.probe.GetWaveformData(2, wave.data(), filtered.data(), &n, &seconds), 0);
    EXPECT_EQ(wave[64], a[4][64]);
    EXPECT_EQ(b.probe.GetWaveformData(5, wave.data(), filtered.data(), &n, &seconds), 402);
}

TEST(WaveformEvaluation, AsynchronousMx7Measurement)
{
    ProbeBench b(false);
    // 512 samples at 3000 Hz: 5.859375 Hz a line, the modulation on line 2.
    SetModulation(b, mxsim::Modulation::Sine(kLineHz, 0.1));
    b.Mode(13, 2, 0);
    b.S().waveformAfeOption = 1;
    // The asynchronous state is put into the snapshot by hand, since no setting command is sent in
    // this test.
    b.S().asyncMeasurement = true;
    b.calc.CalculateSetFilterType(0);
    // The MX-7 reply line gives MeasureFor the sample count only; the sampling frequency behind
    // the checks below does not come from there.
    b.MeasureFor("MWF,512", false);
    ASSERT_EQ(b.probe.CalcAsyncWVFM(), 0);
    double level = 0, peak = 0, depth = 0;
    ASSERT_EQ(b.probe.get_FlckrJEITA(&level), 0);
    EXPECT_NEAR(level, kSineLevel, 1e-6);
    ASSERT_EQ(b.probe.get_PeakFrequency(&peak), 0);
    EXPECT_DOUBLE_EQ(peak, kLineHz);
    ASSERT_EQ(b.probe.GetModulationDepth(&depth), 0);
    EXPECT_NEAR(depth, 10.0, 1e-9);
    double start = 0, end = 0, step = 0;
    ASSERT_EQ(b.probe.GetSpectrumParameters(&start, &end, &step), 0);
    EXPECT_DOUBLE_EQ(step, 3000.0 / 512);
    std::vector<double> wave(512), filtered(512);
    unsigned long n = 512;
    double seconds = 0;
    ASSERT_EQ(b.probe.GetWaveformData(wave.data(), filtered.data(), &n, &seconds), 0);
    EXPECT_DOUBLE_EQ(seconds, 512 / 3000.0);
    // Sample 64 is a quarter of the 256-sample period, hence the crest.
    EXPECT_NEAR(wave[64], 110.0, 1e-9);
    // The depth needs the luminance as the evaluated signal.
    b.S().waveformAfeOption = 2;
    // Measured and evaluated again, so that the result belongs to the new option; the depth is
    // then refused with 438.
    b.MeasureFor("MWF,512", false);
    ASSERT_EQ(b.probe.CalcAsyncWVFM(), 0);
    EXPECT_EQ(b.probe.GetModulationDepth(&depth), 438);
}

TEST(WaveformEvaluation, AsynchronousCountAboveTheRecordFailsCleanly)
{
    ProbeBench b(false);
    b.Mode(13, 2, 0);
    b.S().asyncMeasurement = true;
    b.MeasureFor("MWF,100000", false);  // the record holds 99999
    EXPECT_EQ(b.probe.CalcAsyncWVFM(), 426);
    EXPECT_TRUE(b.Quiet());
}

TEST(WaveformEvaluation, DepthsOfConstantAndCancellingWaveforms)
{
    ProbeBench b(false);
    SetModulation(b, mxsim::Modulation::Steady());
    b.Mode(10, 2, 1);
    ASSERT_EQ(b.probe.SetWaveformParams(1, 10, 10, 1, 0), 0);
    b.MeasureFor("MES,1", true);
    ASSERT_EQ(b.probe.CalcFlckrWVFM(1, false, false), 0);
    double depth = -1;
    ASSERT_EQ(b.probe.GetModulationDepth(&depth), 0);
    EXPECT_NEAR(depth, 0.0, 1e-9);
    // A waveform whose minimum is the negative of its maximum: max + min = 0.
    tagMXSDK2ProbeADCFlickerData& R = Peer::adc(b.probe, 1);
    // Writes straight into the result record the depth getter reads, since a simulated light
    // around a positive mean cannot give such a waveform.
    R.sampleCount = 2;
    R.filteredCd[0] = 1.0;
    R.filteredCd[1] = -1.0;
    depth = -1;
    // The depth divides by max + min, which is 1 + (-1) = 0 here: an error code, with the output
    // left alone.
    EXPECT_EQ(b.probe.GetModulationDepth(&depth), 550);
    EXPECT_EQ(depth, -1);
    // A count of 0 means no data, whatever values the array still holds.
    R.sampleCount = 0;
    EXPECT_EQ(b.probe.GetModulationDepth(&depth), 438);
}

// Visibility threshold of CIE TN 006:2016.
double Tm2016(double f) { return 1.0 / (1.0 + std::exp(-0.00518 * (f - 306.6))) + 20.0 * std::exp(-f / 10.0); }

TEST(WaveformEvaluation, SvmOfASineOnALine)
{
    ProbeBench b(true);
    // 2^15 samples at 20 kHz: 0.6103515625 Hz a line; 100.09765625 Hz is line 164.
    const double f = 164 * 20000.0 / 32768;
    SetModulation(b, mxsim::Modulation::Sine(f, 0.1));
    b.Mode(10, 2, 1);
    // Mode 0 takes the exponent: 15 for 32768 samples.
    ASSERT_EQ(b.probe.SetWaveformParams(0, 15, 20000.0, 1, 0), 0);
    EXPECT_EQ(b.FlickerCommands(), std::vector<std::string>{"WCS,1,1,1,0,20000.0,0,15"});
    // Has to state the same frequency and exponent as the setting above, since the SVM evaluation
    // works on this condition.
    b.calc.CalculateSetSVMSamplingCondition(20000.0, 15);
    b.calc.CalculateSetFilterType(6);
    // The mode is kept in two places, the instrument's snapshot and the probe's, and both are set
    // before the evaluation.
    b.instrument.svmMode = b.S().svmMode = true;
    b.MeasureFor("MWI", true);
    ASSERT_EQ(b.probe.CalcFlckrWVFM(1, false, false), 0);

    // Peak mode: only the centre line counts, SVM = Cm / Tm.
    double svm = 0;
    ASSERT_EQ(b.probe.GetSVMValue(&svm), 0);
    // Tm is 0.2564 at 100.1 Hz, so the expected SVM is 0.1 / 0.2564 = 0.390.
    EXPECT_NEAR(svm, 0.1 / Tm2016(f), 1e-3);
    double amplitude = 0, contribution = 0;
    ASSERT_EQ(b.probe.GetSpectrum(f, &amplitude, &contribution), 0);
    EXPECT_NEAR(amplitude, 0.1, 1e-4);
    // A line contributes its ratio to the threshold raised to the power 3.7: 0.390 gives about
    // 0.031.
    EXPECT_NEAR(contribution, std::pow(amplitude / Tm2016(f), 3.7), 1e-4);
    int status = -1;
    b.probe.SetFlckrWVFMStatus(1, 0);
    ASSERT_EQ(b.probe.get_RWaveform(&status), 0);
    EXPECT_EQ(status, 0);  // evaluated at the recommended condition: no +80
    bool peakMode = false;
    ASSERT_EQ(b.probe.GetSVMFindPeakMode(&peakMode), 0);
    EXPECT_TRUE(peakMode);
}

TEST(WaveformEvaluation, SvmSpectrumAtTheAxisEnd)
{
    ProbeBench b(true);
    b.Mode(10, 2, 1);
    b.S().svmMode = true;
    // 0 to 100 Hz in steps of 0.5 makes 201 lines, so the axis end is index 200.
    Peer::waveformAdcAxis(b.probe) = SpectrumAxis{0.0, 100.0, 0.5};
    double amplitude = -1, contribution = -1;
    ASSERT_EQ(b.probe.GetSpectrum(100.0004, &amplitude, &contribution), 0);
    EXPECT_EQ(amplitude, 0.0);  // allocated on first use, empty
    Peer::svm(b.probe, 0).lineCount = 201;
    Peer::svm(b.probe, 0).amplitude[200] = 0.25;
    ASSERT_EQ(b.probe.GetSpectrum(100.0004, &amplitude, &contribution), 0);
    EXPECT_EQ(amplitude, 0.25);
    // In SVM mode the limits are compared after rounding to 0.001 Hz: 100.0004 becomes 100.000 and
    // reads the last line, 100.0006 becomes 100.001 and lies above the axis. Below the start,
    // -0.0006 becomes -0.001.
    EXPECT_EQ(b.probe.GetSpectrum(100.0006, &amplitude, &contribution), 424);
    EXPECT_EQ(b.probe.GetSpectrum(-0.0006, &amplitude, &contribution), 423);
    b.S().svmMode = false;
    // Amplitude, contribution and the SVM value exist in SVM mode only; outside it both getters
    // answer 401 even though the data are still there.
    EXPECT_EQ(b.probe.GetSpectrum(50.0, &amplitude, &contribution), 401);
    EXPECT_EQ(b.probe.GetSVMValue(&amplitude), 401);
}

}  // namespace
