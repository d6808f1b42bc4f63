// The wrapper's readouts after real JEITA, waveform and VRR measurements of
// the simulated instrument over TCP: frequency lists, spectrum values with
// their peaks and the VESA offset, and the sample series with their time
// axis, checked against the light the simulated probe looks at; series cut
// at the first invalid sample.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Wrap2Bench.h"
#include "core/Settings.h"

namespace {

using namespace wrapbench;
using namespace wrap2;
using MX_SDK::JEITA_MeasureData;
using MX_SDK::Waveform_MeasureData;
using MX_SDK::WaveformData;

// The level of a sine of relative amplitude a: 20 log10(a / sqrt 2) dB.
double SineLevel(double a) { return 20.0 * std::log10(a / std::sqrt(2.0)); }

// Sets the flicker standard for the life of the object.
class FlickerStandard {
public:
    explicit FlickerStandard(const char* standard) : saved_(Settings::FlickerStandards)
    {
        Settings::FlickerStandards = standard;
    }
    ~FlickerStandard() { Settings::FlickerStandards = saved_; }

private:
    wxString saved_;
};

// ---- JEITA on the flicker circuit: 1 Hz resolution, 1024 samples ----------------

class JeitaAdc : public ::testing::Test {
protected:
    static mxsim::Instrument Model()
    {
        mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
        in.probes[0].settings["jeitaCircuit"] = "1";
        in.probes[0].settings["jeitaAdcRes"] = "1.0";
        in.probes[0].settings["jeitaAdcCode"] = "10";
        in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
        return in;
    }
    void SetUp() override
    {
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        ASSERT_EQ(b.sdk->setDisplayMode(kJeitaAdc), 0) << b.Dump();
        long ms = 0;
        ASSERT_EQ(b.sdk->FlickerJEITA(measured, ms), 0) << b.Dump();
    }
    Bench b{Model(), Link::Tcp};
    JEITA_MeasureData measured;
};

// 10 Hz at 10 %, times the flicker circuit's curve at 10 Hz
// (1.00878937646818).
const double kJeitaOfTheSine = SineLevel(0.1) + 20.0 * std::log10(1.00878937646818);

TEST_F(JeitaAdc, FrequencyListFollowsTheSpectrumAxis)
{
    // The instrument's axis for 1 Hz and 1024 samples on the flicker
    // circuit: 6 to 65 Hz in steps of 1 Hz.
    std::vector<double> list{99};
    ASSERT_EQ(b.sdk->getValidJEITASpectrumFrequency(list, 0, false), 0);
    std::vector<double> expected;
    for (int f = 6; f <= 65; ++f)
        expected.push_back(f);
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_NEAR(list[i], expected[i], 1e-9);
}

TEST_F(JeitaAdc, SpectrumAtTheEdgesOfTheList)
{
    JEITA_MeasureData data;
    data.getSpectrum() = {1, 2, 3, 4, 5};
    ASSERT_EQ(b.sdk->getSpectrum(data, {-1.0, 10.0, 2000.0}), 0) << b.Dump();
    const std::vector<double>& s = data.getSpectrum();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], -kInf);  // no frequency
    EXPECT_NEAR(s[1], kJeitaOfTheSine, 0.005);
    EXPECT_NEAR(s[1], measured.getJEITA(), 1e-9);  // the peak is the JEITA value
    EXPECT_EQ(s[2], kInf);                         // above 1000 Hz: not read, and no earlier value kept
    EXPECT_DOUBLE_EQ(data.getDetectedFreq(), 10.0);
}

TEST_F(JeitaAdc, DetectedFrequencyOfTheHighestValidValue)
{
    JEITA_MeasureData data;
    ASSERT_EQ(b.sdk->getSpectrum(data, {6, 8, 10, 12, 30, 0}), 0);
    EXPECT_DOUBLE_EQ(data.getDetectedFreq(), 10.0);
    EXPECT_EQ(data.getSpectrum().back(), -kInf);
    for (size_t i : {0, 1, 3, 4})
        EXPECT_LT(data.getSpectrum()[i], data.getSpectrum()[2]) << i;
}

TEST_F(JeitaAdc, VesaValuesLieTheOffsetAbove)
{
    const std::vector<double> list{6, 10, 20, 30};
    JEITA_MeasureData jeita, vesa;
    {
        FlickerStandard standard("JEITA");
        ASSERT_EQ(b.sdk->getSpectrum(jeita, list), 0);
    }
    {
        FlickerStandard standard("VESA");
        ASSERT_EQ(b.sdk->getSpectrum(vesa, list), 0);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::isfinite(jeita.getSpectrum()[i]))
            EXPECT_DOUBLE_EQ(vesa.getSpectrum()[i], jeita.getSpectrum()[i] + kVesaOffset) << list[i];
        else
            EXPECT_EQ(vesa.getSpectrum()[i], jeita.getSpectrum()[i]) << list[i];
    }
    EXPECT_NEAR(vesa.getSpectrum()[1], kJeitaOfTheSine + kVesaOffset, 0.005);
    EXPECT_DOUBLE_EQ(vesa.getDetectedFreq(), 10.0);
}

TEST_F(JeitaAdc, SpectrumReadsThatFail)
{
    JEITA_MeasureData data;
    data.getSpectrum() = {1, 2};
    EXPECT_EQ(b.sdk->getSpectrum(data, {}), 599);
    EXPECT_TRUE(data.getSpectrum().empty());
    // Nothing read: no frequency above 0.
    EXPECT_EQ(b.sdk->getSpectrum(data, {0.0, -2.0}), 599);
    EXPECT_EQ(data.getSpectrum(), (std::vector<double>{-kInf, -kInf}));
    EXPECT_EQ(data.getDetectedFreq(), 0.0);
    // Above the spectrum axis (65 Hz): the SDK's code at once.
    EXPECT_EQ(b.sdk->getSpectrum(data, {10.0, 500.0}), 424);
    EXPECT_EQ(data.getDetectedFreq(), 0.0);
    EXPECT_NEAR(data.getSpectrum()[0], kJeitaOfTheSine, 0.005);
    EXPECT_EQ(data.getSpectrum()[1], kInf);
}

TEST_F(JeitaAdc, SamplesAreTheLight)
{
    WaveformData data;
    double measureTime = -5;
    ASSERT_EQ(b.sdk->getWaveformData(data, 0, &measureTime, 0), 0) << b.Dump();
    EXPECT_EQ(Keys(data), std::vector<int>{1});
    const std::vector<double>& y = data.data[1];
    ASSERT_EQ(y.size(), 1024u);
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    // 1024 samples in the second of a 1 Hz resolution.
    for (size_t i = 0; i < y.size(); i += 17)
        EXPECT_NEAR(y[i], LightY(light, i / 1024.0), 1e-3) << i;
    EXPECT_EQ(data.luminanceUnit, 1);
    EXPECT_EQ(measureTime, -5);  // only the MX-9 reports it
}

// ---- JEITA on the XYZ circuit of the MX-7, with samples made invalid -------------

TEST(JeitaSeries, CutAtTheFirstInvalidSample)
{
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    in.probes[0].settings["jeitaCircuit"] = "0";
    in.probes[0].light.modulation = mxsim::Modulation::Steady();
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(kJeitaAfe), 0);
    ASSERT_EQ(b.sdk->SetJEITAFlickerParam(1.0), 0) << b.Dump();  // 1024 samples in 16 blocks

    // Before any measurement there are no samples.
    WaveformData data;
    double measureTime = -5;
    ASSERT_EQ(b.sdk->getWaveformData(data, 0, &measureTime, 0), 0);
    EXPECT_TRUE(data.data.empty());
    EXPECT_EQ(measureTime, 0);

    for (const int bad : {5, 63, 0}) {
        b.sim.InjectFor("WDR,1,1", Replacement(BlockWithOverflow(1, 64, 100.0, bad)));
        JEITA_MeasureData record;
        long ms = 0;
        b.sdk->FlickerJEITA(record, ms);  // its evaluation of an infinite sample does not matter here
        measureTime = -5;
        ASSERT_EQ(b.sdk->getWaveformData(data, 0, &measureTime, 0), 0) << bad;
        if (bad == 0) {
            EXPECT_TRUE(data.data.empty());
            EXPECT_EQ(measureTime, 0);
        } else {
            ASSERT_EQ(data.data[1].size(), static_cast<size_t>(bad));
            for (const double v : data.data[1])
                EXPECT_NEAR(v, 100.0, 1e-6);
            EXPECT_EQ(measureTime, -5);
        }
    }
}

// ---- JEITA of the MX-9: three series and the measuring time ----------------------

TEST(JeitaSeries, Mx9ThreeSeriesAndMeasuringTime)
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(kJeitaAfe), 0);
    ASSERT_EQ(b.sdk->SetJEITAFlickerParamMX9A(0, 1.0), 0) << b.Dump();
    JEITA_MeasureData record;
    long ms = 0;
    ASSERT_EQ(b.sdk->FlickerJEITA(record, ms), 0) << b.Dump();
    const mxsim::Probe probe = b.sim.Snapshot().probes[0];
    const size_t n = static_cast<size_t>(probe.flickerCapture[mxsim::kSensorAfe].count);
    ASSERT_GT(n, 0u);

    for (const int listMode : {1, 0}) {
        WaveformData data;
        data.circuit = 0;
        double measureTime = -5;
        ASSERT_EQ(b.sdk->getWaveformData(data, 0, &measureTime, listMode), 0) << listMode;
        EXPECT_EQ(Keys(data), listMode == 1 ? (std::vector<int>{1, 3, 4}) : std::vector<int>{1});
        for (const auto& entry : data.data)
            EXPECT_EQ(entry.second.size(), n) << entry.first;
        // One second of samples at 1 Hz resolution.
        for (size_t i = 0; i < n; i += 7)
            EXPECT_NEAR(data.data[1][i], LightY(probe.light, static_cast<double>(i) / n), 1e-5) << i;
        EXPECT_DOUBLE_EQ(measureTime, 1.0);
    }
}

// ---- Fixed-frequency list of the MX-9 ----------------------------------------------

class FixedFrequencyList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        ASSERT_EQ(b.sdk->setDisplayMode(kJeitaAfe), 0);
    }
    std::vector<double> List(double frequency, bool spectrumParameters)
    {
        EXPECT_EQ(b.sdk->SetJEITAFlickerParamMX9A(1, frequency), 0) << b.Dump();
        std::vector<double> list;
        EXPECT_EQ(b.sdk->getValidJEITASpectrumFrequency(list, 1, spectrumParameters), 0);
        return list;
    }
    void LoadUserProfileTo(double end)
    {
        const std::string path = b.home.Path("user.txt");
        ASSERT_TRUE(
            WriteText(path, ProfileText(MakeProfile(1.0, end, 1.0, [](double) { return std::make_pair(1.0, 0.0); }))));
        ASSERT_EQ(b.sdk->SetCustomFSF(wxString::FromUTF8(path.c_str())), 0);
    }
    Bench b{mxsim::Instrument::Mx9A("90000009"), Link::Tcp};
};

TEST_F(FixedFrequencyList, EndsWhereTheWeightingEnds)
{
    // Half the frequency, then its multiples up to the end.
    EXPECT_EQ(List(50.0, false), (std::vector<double>{25, 50}));  // standard weighting: 65 Hz
    LoadUserProfileTo(300.0);
    EXPECT_EQ(List(50.0, false), (std::vector<double>{25, 50, 100, 150, 200}));  // cut at 200 Hz
    LoadUserProfileTo(120.0);
    EXPECT_EQ(List(50.0, false), (std::vector<double>{25, 50, 100}));
    ASSERT_EQ(b.sdk->SetOriginalFSF(), 0);
    EXPECT_EQ(List(50.0, false), (std::vector<double>{25, 50}));
}

TEST_F(FixedFrequencyList, OrdersOfTheSpectrumAxis)
{
    // The axis of 50 Hz: 25 to 200 Hz in steps of 50; multiples below its end.
    EXPECT_EQ(List(50.0, true), (std::vector<double>{25, 50, 100, 150}));
    // At most 13 orders.
    std::vector<double> expected{5};
    for (int k = 1; k <= 12; ++k)
        expected.push_back(10.0 * k);
    EXPECT_EQ(List(10.0, true), expected);
}

TEST_F(FixedFrequencyList, AxisWithoutAStepEndsTheList)
{
    // An axis step of 0 from the instrument: the multiples would never pass
    // the end.
    b.sim.InjectFor("ACS", Replacement("OK00,25.000000,200.000000,0.000000\r"));
    EXPECT_EQ(List(50.0, false), std::vector<double>{25});
}

// ---- Waveform of the MX-7 on the flicker circuit -----------------------------------

// Two spectral lines (of 30000 / 1024 Hz) per period: 58.59375 Hz.
constexpr double kLine = 30000.0 / 1024;

class WaveformAdc : public ::testing::Test {
protected:
    static mxsim::Instrument Model()
    {
        mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
        in.probes[0].light.modulation = mxsim::Modulation::Sine(2 * kLine, 0.1);
        return in;
    }
    void SetUp() override
    {
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        ASSERT_EQ(b.sdk->setDisplayMode(kWaveformAdc), 0) << b.Dump();
        ASSERT_EQ(b.sdk->SetWaveformFilter(0, 0), 0);  // no weighting
        ASSERT_EQ(b.sdk->MeasureWaveform(measured), 0) << b.Dump();
    }
    Bench b{Model(), Link::Tcp};
    Waveform_MeasureData measured;
};

TEST_F(WaveformAdc, SamplesRawAndFilteredWithTheirTimes)
{
    WaveformData raw, filtered;
    raw.data[7] = {1};
    std::vector<double> time{9};
    MX_SDK::WaveformParams params;
    params.SetCircuit(1);
    ASSERT_EQ(b.sdk->getWVFMWaveformData(raw, filtered, time, params), 0) << b.Dump();
    // 1024 samples at 30 kHz (the instrument's default condition).
    ASSERT_EQ(time.size(), 1024u);
    EXPECT_EQ(Keys(raw), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Keys(filtered), (std::vector<int>{0, 1, 2, 3, 4}));
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    for (size_t k = 0; k < time.size(); k += 13) {
        EXPECT_NEAR(time[k], k / 30000.0, 1e-12) << k;
        EXPECT_NEAR(raw.data[1][k], LightY(light, k / 30000.0), 1e-3) << k;
        EXPECT_NEAR(filtered.data[1][k], raw.data[1][k], 1e-6) << k;  // no weighting
    }
    // The flicker circuit gives the luminance only.
    for (const int key : {0, 2, 3, 4}) {
        ASSERT_EQ(raw.data[key].size(), 1024u);
        ASSERT_EQ(filtered.data[key].size(), 1024u);
        EXPECT_TRUE(std::all_of(raw.data[key].begin(), raw.data[key].end(), [](double v) { return v == kInf; }));
        EXPECT_TRUE(
            std::all_of(filtered.data[key].begin(), filtered.data[key].end(), [](double v) { return v == kInf; }));
    }
    EXPECT_EQ(raw.circuit, 1);
    EXPECT_EQ(filtered.circuit, 1);
    EXPECT_EQ(raw.luminanceUnit, 1);
}

TEST_F(WaveformAdc, SpectrumListAndPeak)
{
    int count = 0;
    double start = 0, end = 0, step = 0;
    ASSERT_EQ(b.sdk->GetWaveformDerivedParams(count, start, end, step), 0);
    EXPECT_DOUBLE_EQ(step, kLine);

    Waveform_MeasureData data;
    std::vector<double> list{1, 2, 3};
    ASSERT_EQ(b.sdk->getWaveformSpectrum(data, list), 0) << b.Dump();
    // The flicker circuit's list ends at 65 Hz on the MX-7.
    EXPECT_EQ(data.spectrumEnd, 65.0);
    EXPECT_DOUBLE_EQ(data.spectrumStep, kLine);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0], kLine);
    EXPECT_DOUBLE_EQ(list[1], 2 * kLine);
    EXPECT_EQ(data.jeita.getSpectrum().size(), 2u);
    EXPECT_TRUE(data.svm.spectrum1.empty());
    EXPECT_NEAR(data.flickerValue, SineLevel(0.1), 0.01);
    EXPECT_DOUBLE_EQ(data.detectedFreq, 2 * kLine);

    Waveform_MeasureData vesa;
    {
        FlickerStandard standard("VESA");
        ASSERT_EQ(b.sdk->getWaveformSpectrum(vesa, list), 0);
    }
    EXPECT_DOUBLE_EQ(vesa.flickerValue, data.flickerValue + kVesaOffset);
    EXPECT_DOUBLE_EQ(vesa.jeita.getSpectrum()[1], data.jeita.getSpectrum()[1] + kVesaOffset);

    // Another circuit ends at 200 Hz; the list still has the axis' points.
    Waveform_MeasureData xyz;
    xyz.circuit = 0;
    ASSERT_EQ(b.sdk->getWaveformSpectrum(xyz, list), 0) << b.Dump();
    EXPECT_EQ(xyz.spectrumEnd, 200.0);
    EXPECT_EQ(list.size(), static_cast<size_t>(count - 1));  // all but 0 Hz
    EXPECT_DOUBLE_EQ(xyz.detectedFreq, 2 * kLine);
}

// ---- Waveform of the MX-9 on the XYZ circuit: five series ---------------------------

constexpr double kAfeLine = 3000.0 / 1024;

class WaveformMx9 : public ::testing::Test {
protected:
    static mxsim::Instrument Model()
    {
        mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
        in.probes[0].light.modulation = mxsim::Modulation::Sine(20 * kAfeLine, 0.1);
        return in;
    }
    void SetUp() override
    {
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        ASSERT_EQ(b.sdk->setDisplayMode(kWaveformAfe), 0) << b.Dump();
    }
    Bench b{Model(), Link::Tcp};
};

TEST_F(WaveformMx9, FiveSeriesOfTheXyzCircuit)
{
    ASSERT_EQ(b.sdk->SetWaveformFilter(0, 0), 0);
    Waveform_MeasureData measured;
    measured.circuit = 0;
    ASSERT_EQ(b.sdk->MeasureWaveform(measured), 0) << b.Dump();
    WaveformData raw, filtered;
    raw.circuit = 0;
    std::vector<double> time;
    MX_SDK::WaveformParams params;
    params.SetCircuit(0);
    ASSERT_EQ(b.sdk->getWVFMWaveformData(raw, filtered, time, params), 0) << b.Dump();
    ASSERT_EQ(time.size(), 1024u);
    for (int key = 0; key <= 4; ++key) {
        EXPECT_EQ(raw.data[key].size(), 1024u) << key;
        EXPECT_EQ(filtered.data[key].size(), 1024u) << key;
    }
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    // Keys 0 to 2 in the readout order: X, Y and Z at 3 kHz.
    for (size_t k = 0; k < time.size(); k += 11) {
        const double t = k / 3000.0;
        const double factor = light.modulation.Factor(t);
        EXPECT_NEAR(time[k], t, 1e-12) << k;
        EXPECT_NEAR(raw.data[0][k], light.X * factor, 1e-5) << k;
        EXPECT_NEAR(raw.data[1][k], light.Y * factor, 1e-5) << k;
        EXPECT_NEAR(raw.data[2][k], light.Z * factor, 1e-5) << k;
    }
    EXPECT_EQ(raw.circuit, 0);

    // The MX-9 keeps its own spectrum end.
    int count = 0;
    double start = 0, end = 0, step = 0;
    ASSERT_EQ(b.sdk->GetWaveformDerivedParams(count, start, end, step), 0);
    Waveform_MeasureData spectrum;
    spectrum.circuit = 1;
    std::vector<double> list;
    ASSERT_EQ(b.sdk->getWaveformSpectrum(spectrum, list), 0) << b.Dump();
    EXPECT_EQ(spectrum.spectrumEnd, end);
    EXPECT_GT(list.back(), 200.0);
    EXPECT_DOUBLE_EQ(spectrum.detectedFreq, 20 * kAfeLine);
}

TEST_F(WaveformMx9, SvmSpectraAndTheirPeaks)
{
    ASSERT_EQ(b.sdk->SetWaveformFilter(6, 0), 0);  // CIE TN 006
    Waveform_MeasureData data;
    data.circuit = 0;
    data.weightingFilter = 6;
    ASSERT_EQ(b.sdk->MeasureWaveform(data), 0) << b.Dump();
    std::vector<double> list;
    ASSERT_EQ(b.sdk->getWaveformSpectrum(data, list), 0) << b.Dump();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(data.svm.spectrum1.size(), list.size());
    EXPECT_EQ(data.svm.spectrum2.size(), list.size());
    EXPECT_TRUE(data.jeita.getSpectrum().empty());
    const auto peak1 = std::max_element(data.svm.spectrum1.begin(), data.svm.spectrum1.end());
    const auto peak2 = std::max_element(data.svm.spectrum2.begin(), data.svm.spectrum2.end());
    EXPECT_EQ(data.svmAmplitudeMax1, *peak1);
    EXPECT_EQ(data.svmAmplitudeFreq1, list[peak1 - data.svm.spectrum1.begin()]);
    EXPECT_EQ(data.svmAmplitudeMax2, *peak2);
    // The weighted amplitudes peak at the light's frequency.
    EXPECT_DOUBLE_EQ(data.svmAmplitudeFreq2, 20 * kAfeLine);
}

// ---- Waveform series cut at the first invalid sample -------------------------------

TEST(WaveformSeries, CutAtTheFirstInvalidSample)
{
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    in.probes[0].light.modulation = mxsim::Modulation::Steady();
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(kWaveformAfe), 0);
    ASSERT_EQ(b.sdk->SetWaveformFilter(0, 0), 0);

    for (const int bad : {5, 0}) {
        b.sim.InjectFor("WDR,1,1", Replacement(BlockWithOverflow(1, 64, 100.0, bad)));
        Waveform_MeasureData record;
        record.circuit = 0;
        b.sdk->MeasureWaveform(record);  // its evaluation of an infinite sample does not matter here
        WaveformData raw, filtered;
        std::vector<double> time{1, 2};
        MX_SDK::WaveformParams params;
        params.SetCircuit(0);
        ASSERT_EQ(b.sdk->getWVFMWaveformData(raw, filtered, time, params), 0) << bad;
        EXPECT_EQ(time.size(), static_cast<size_t>(bad));
        if (bad == 0) {
            // A readout whose first sample is invalid is empty.
            EXPECT_TRUE(raw.data.empty());
            EXPECT_TRUE(filtered.data.empty());
            continue;
        }
        for (int key = 0; key <= 4; ++key) {
            EXPECT_EQ(raw.data[key].size(), static_cast<size_t>(bad)) << key;
            EXPECT_EQ(filtered.data[key].size(), static_cast<size_t>(bad)) << key;
        }
        for (const double v : raw.data[1])
            EXPECT_NEAR(v, 100.0, 1e-6);
    }
}

// ---- VRR of the MX-9 ---------------------------------------------------------------

TEST(VrrSeries, Mx9SamplesTimesAndTrend)
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(15)), 0) << b.Dump();  // VRR, XYZ circuit
    // 3000 samples at 3 kHz, of which the weighting keeps the last 0.7 s.
    ASSERT_EQ(b.sdk->SetVRRFlickerParams(0, 3000.0, 3000), 0) << b.Dump();
    MX_SDK::VRR_MeasureData record;
    int code = -1;
    ASSERT_EQ(b.sdk->MeasureVRR(record, code), 0) << b.Dump();
    ASSERT_EQ(code, 0);

    WaveformData raw, filtered;
    std::vector<double> time, trend{5};
    MX_SDK::VRRParams params;
    params.SetCircuit(0);
    params.measureTime = 0.7;
    ASSERT_EQ(b.sdk->getVRRFlickerData(raw, filtered, time, trend, params), 0) << b.Dump();
    ASSERT_EQ(time.size(), 2100u);
    EXPECT_EQ(Keys(raw), std::vector<int>{1});
    EXPECT_EQ(Keys(filtered), std::vector<int>{1});
    EXPECT_EQ(filtered.data[1].size(), 2100u);
    EXPECT_EQ(filtered.circuit, 0);
    const mxsim::LightSource light = b.sim.Snapshot().probes[0].light;
    for (size_t k = 0; k < time.size(); k += 23) {
        EXPECT_NEAR(time[k], k / 3000.0, 1e-12) << k;
        EXPECT_NEAR(raw.data[1][k], LightY(light, (k + 900) / 3000.0), 1e-5) << k;
    }
    // The trend of 0.15 s windows over the weighted samples.
    unsigned long n = 0;
    ASSERT_EQ(b.sdk->Instrument()->get_VRRFTrendDataNumber(&n), 0);
    EXPECT_EQ(n, 2100u - 450u + 1u);
    std::vector<double> expected(n);
    ASSERT_EQ(b.sdk->Instrument()->GetVRRFlickerTrend(expected.data(), &n), 0);
    EXPECT_EQ(trend, expected);
}

}  // namespace
