// What the wrapper's flicker readouts and weighting calls do without an
// instrument: the waveform time and sampling number of a condition, series
// statistics, the filter numbering both ways, complex weights as gain and
// phase, and every call's answer while nothing is open.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MXSDK.h"

namespace {

using MX_SDK::MXSDK;
using MX_SDK::WaveformParams;

constexpr double kInf = std::numeric_limits<double>::infinity();

// One condition and the record length it should give. The interval is in milliseconds and the
// result in seconds; the resolution matters in the synchronised modes 1 and 2, where the time is
// its reciprocal.
struct TimeCase {
    int syncMode;
    double intervalMs;
    int samplingNumber;
    int repetitionFactor;
    double resolution;
    double seconds;
};

TEST(WaveformTime, TotalTimeOfTheConditions)
{
    // In mode 0 the time is interval times samples times repetitions: 1/3 ms * 64 * 4 gives about
    // 0.0853 s. In modes 1 and 2 it is 1 / resolution, so 0.5 gives 2 s and 4 gives 0.25 s. A zero
    // in a factor that counts gives one second instead of zero or a division by zero.
    const TimeCase cases[] = {
        {0, 1.0 / 30, 1024, 1, 0, 1024.0 / 30000},  // flicker circuit, 1024 samples
        {0, 1.0 / 3, 64, 4, 0, 64.0 * 4 / 3000},
        {0, 0, 1024, 1, 0, 1},  // a zero in the condition: one second
        {0, 1.0 / 30, 0, 1, 0, 1},
        {0, 1.0 / 30, 1024, 0, 0, 1},
        {1, 1.0 / 30, 1024, 1, 0.5, 2},  // synchronised: one period of the resolution
        {1, 1.0 / 30, 1024, 1, 0, 1},
        {2, 1.0 / 30, 1024, 1, 4, 0.25},
    };
    for (const TimeCase& c : cases) {
        WaveformParams p;
        p.syncMode = c.syncMode;
        p.SetSamplingInterval(c.intervalMs);
        p.samplingNumber = c.samplingNumber;
        p.repetitionFactor = c.repetitionFactor;
        p.frequencyResolution = c.resolution;
        EXPECT_DOUBLE_EQ(MXSDK::GetWaveformTotalTime(p), c.seconds)
            << c.syncMode << " " << c.intervalMs << " " << c.samplingNumber << " " << c.repetitionFactor;
    }
}

TEST(WaveformTime, ExpectedSamplingNumber)
{
    // The index picks a number in mode 1 alone, and the table does not rise steadily: index 2 and
    // 4 both give 2048, index 3 gives 1024. An index outside it, or another mode, falls back to
    // the condition's own number.
    const struct {
        int syncMode, index;
        double expected;
    } cases[] = {{1, 0, 256}, {1, 1, 512},  {1, 2, 2048}, {1, 3, 1024}, {1, 4, 2048},
                 {1, 5, 300}, {1, -1, 300}, {0, 2, 300},  {2, 2, 300}};
    for (const auto& c : cases) {
        WaveformParams p;
        // 300 does not occur in the index table, so this result shows that the fallback was taken.
        p.samplingNumber = 300;
        p.syncMode = c.syncMode;
        p.syncSamplingIndex = c.index;
        EXPECT_EQ(MXSDK::GetWaveformExpectedSamplingNumber(p), c.expected) << c.syncMode << " " << c.index;
    }
}

TEST(WaveformStatistics, MinimumMaximumAndMean)
{
    // All three start at 7, which is neither the minimum, the maximum nor the mean of the series:
    // (3 - 1 + 4 + 1.5) / 4 = 1.875.
    double min = 7, max = 7, mean = 7;
    ASSERT_EQ(MXSDK::getWaveformMetadata({3, -1, 4, 1.5}, min, max, mean), 0);
    EXPECT_EQ(min, -1);
    EXPECT_EQ(max, 4);
    EXPECT_DOUBLE_EQ(mean, 1.875);
    ASSERT_EQ(MXSDK::getWaveformMetadata({2.5}, min, max, mean), 0);
    EXPECT_EQ(min, 2.5);
    EXPECT_EQ(mean, 2.5);
    // Sets the marks again, because the calls above overwrote them. An empty series has no
    // statistics: the call answers 599 and leaves the outputs as they were.
    min = max = mean = 7;
    EXPECT_EQ(MXSDK::getWaveformMetadata({}, min, max, mean), 599);
    EXPECT_EQ(min, 7);
    EXPECT_EQ(max, 7);
    EXPECT_EQ(mean, 7);
}

// Program filter (0 none, 1 IEC, 2 JEITA/VESA, 3 ICDM, 4 low pass, 5 user,
// 6 CIE TN 006, 7 CIE 249) and the SDK's filter type.
TEST(FilterNumbers, BothTables)
{
    // Numbers outside 0 to 7 are not refused but become type 3, the user filter. A wrong number
    // therefore gives no error here.
    const int toSdk[][2] = {{0, 0}, {1, 4}, {2, 1}, {3, 5}, {4, 2}, {5, 3}, {6, 6}, {7, 7}, {8, 3}, {9, 3}, {-1, 3}};
    for (const auto& c : toSdk)
        EXPECT_EQ(MXSDK::ConvertPCAppWFFilterToSDKWFFilter(c[0]), c[1]) << "program filter " << c[0];
    // The reverse table, where unknown types become 5, the program's number for the user filter.
    // Both directions thus share the same fallback.
    const int toProgram[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 1}, {5, 3},
                                {6, 6}, {7, 7}, {8, 5}, {9, 5}, {-1, 5}};
    for (const auto& c : toProgram)
        EXPECT_EQ(MXSDK::ConvertSDKWFFilterToPCAppWFFilter(c[0]), c[1]) << "SDK type " << c[0];
    // Converts there and back, so the two tables must be inverse to each other over the valid
    // range: program filter 1 becomes type 4 and then 1 again.
    for (int filter = 0; filter <= 7; ++filter)
        EXPECT_EQ(MXSDK::ConvertSDKWFFilterToPCAppWFFilter(MXSDK::ConvertPCAppWFFilterToSDKWFFilter(filter)), filter);
}

TEST(FilterNumbers, OnlyTheTwoCieFiltersAreSvm)
{
    // Goes one step below the valid numbers and two above. 6 and 7 mean the same filters in both
    // numberings, so the result does not depend on which one the caller holds.
    for (int filter = -1; filter <= 9; ++filter)
        EXPECT_EQ(MXSDK::IsWaveformSVM(filter), filter == 6 || filter == 7) << filter;
}

TEST(GainPhase, ComplexWeightsAsModulusAndDegrees)
{
    // The phase must respect the signs of both parts: for (-1, -1) the quotient is 1, and a plain
    // arctangent would give 45 degrees instead of -135. A zero weight has phase 0.
    const struct {
        double re, im, gain, phase;
    } cases[] = {{0.5, 0.25, 0.5590169943749475, 26.56505117707799},
                 {-1, -1, 1.4142135623730951, -135},
                 {0, 2.5, 2.5, 90},
                 {-2, 0, 2, 180},
                 {0, 0, 0, 0}};
    for (const auto& c : cases) {
        double gain = -1, phase = -1;
        MXSDK::GetGainPhaseFromComplex(c.re, c.im, &gain, &phase);
        EXPECT_NEAR(gain, c.gain, 1e-15) << c.re << "+" << c.im << "i";
        EXPECT_NEAR(phase, c.phase, 1e-12) << c.re << "+" << c.im << "i";
    }
    double gain = -1, phase = -1;
    // If either pointer is null nothing is written, not even the output that was given, so both
    // marks stay at -1.
    MXSDK::GetGainPhaseFromComplex(3, 4, &gain, nullptr);
    MXSDK::GetGainPhaseFromComplex(3, 4, nullptr, &phase);
    EXPECT_EQ(gain, -1);
    EXPECT_EQ(phase, -1);
}

TEST(NotOpen, EveryCallAnswers599)
{
    // This object has not been opened at any time. Most calls answer 599, and the checks in
    // between record which outputs keep the caller's value and which are cleared.
    MXSDK sdk;
    double d = 0;
    int i = 0, j = 0, k = 0;
    EXPECT_EQ(sdk.SetJEITAFlickerParam(1.0), 599);
    EXPECT_EQ(sdk.SetJEITAFlickerParam(1.0, 10), 599);
    EXPECT_EQ(sdk.SetJEITAFlickerParamMX9A(1, 50.0), 599);
    EXPECT_EQ(sdk.GetJEITAFlickerParamMX9A(i, d), 599);
    EXPECT_EQ(sdk.GetJEITAFrequency(d), 599);
    EXPECT_EQ(sdk.SetFMAFlickerParams(1), 599);
    EXPECT_EQ(sdk.GetFMAFlickerParams(i), 599);
    EXPECT_EQ(sdk.SetJEITANumOfCulls(1), 599);
    EXPECT_EQ(sdk.GetJEITANumOfCulls(i), 599);
    // A mark to show that the failed readout leaves its output alone.
    i = -7;
    EXPECT_EQ(sdk.GetWaveformParams(i, j, k), 599);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(sdk.SetWaveformParams(1024, 1, 1), 599);
    EXPECT_EQ(sdk.GetWaveformParams(i, d, j, k), 599);
    EXPECT_EQ(sdk.SetWaveformParams(0, 1024, 3000.0, 0, 0), 599);
    EXPECT_EQ(sdk.SetWaveformConditionSwitch(1), 599);
    EXPECT_EQ(sdk.GetWaveformConditionSwitch(i), 599);
    EXPECT_EQ(sdk.SetCutoffFrequencyMode(1, 5), 599);
    EXPECT_EQ(sdk.SetWaveformFilter(4, 150), 599);
    EXPECT_EQ(sdk.GetWaveformFilter(i, j), 599);
    EXPECT_EQ(sdk.GetVRRFlickerParams(0, &d, &i), 599);
    EXPECT_EQ(sdk.SetVRRFlickerParams(0, 3000.0, 100), 599);
    EXPECT_EQ(sdk.SetVRRFlickerTrendInterval(0.2), 599);
    EXPECT_EQ(sdk.GetVRRFlickerTrendInterval(&d), 599);
    bool custom = true;
    EXPECT_EQ(sdk.IsFSFCustom(&custom), 599);
    EXPECT_TRUE(custom);  // untouched
    // Returns a plain bool, so it has no way to report the missing connection and answers false.
    EXPECT_FALSE(sdk.IsWeightingFactorCustom());
    unsigned n = 0;
    EXPECT_EQ(sdk.GetFSFCustomAttribs(&d, &d, &d, &n), 599);
    std::vector<double> gain{1}, phase{2};
    EXPECT_EQ(sdk.GetFSFCustomData(3, gain, phase), 599);
    EXPECT_EQ(gain, std::vector<double>{1});
    MX_SDK::WeightingFactorData w;
    EXPECT_EQ(sdk.GetWeightingFactorData(w), 599);
    EXPECT_EQ(sdk.SetWeightingFactorData(w), 599);
    EXPECT_EQ(sdk.SetOriginalFSF(), 599);
    // The file does not exist, yet the answer is 599, so a missing connection is reported in
    // preference to a missing file.
    EXPECT_EQ(sdk.SetCustomFSF(wxString("/nonexistent/profile.txt")), 599);
    EXPECT_EQ(sdk.SetCustomFSF(1, 3, 1, 3, {1, 1, 1}, {0, 0, 0}), 599);
    int count = 0;
    double start = 0, end = 0, step = 0;
    EXPECT_EQ(sdk.GetWaveformDerivedParams(count, start, end, step), 599);

    std::vector<double> list{1, 2};
    EXPECT_EQ(sdk.getValidJEITASpectrumFrequency(list, 0, false), 599);
    EXPECT_EQ(list.size(), 2u);
    // The exception in this test: it works on the list alone and succeeds without a connection,
    // while the JEITA form above needs one and leaves the list as it was.
    EXPECT_EQ(sdk.getValidWaveformSpectrumFrequency(list), 0);
    MX_SDK::JEITA_MeasureData jeita;
    EXPECT_EQ(sdk.getSpectrum(jeita, {10.0}), 599);
    MX_SDK::Waveform_MeasureData waveform;
    // Filled beforehand, so that the checks below can tell a cleared spectrum from one that was
    // empty from the start.
    waveform.svm.spectrum1 = {1};
    waveform.jeita.getSpectrum() = {1};
    EXPECT_EQ(sdk.getWaveformSpectrum(waveform, list), 599);
    EXPECT_TRUE(list.empty());  // emptied before the check
    EXPECT_TRUE(waveform.svm.spectrum1.empty());
    EXPECT_TRUE(waveform.jeita.getSpectrum().empty());
    MX_SDK::WaveformData data;
    // Key 1 belongs to the five series the call resets, key 7 does not. Afterwards there are six
    // entries: five empty series and the untouched foreign one.
    data.data[1] = {5};
    data.data[7] = {6};
    double measureTime = -5;
    EXPECT_EQ(sdk.getWaveformData(data, 0, &measureTime, 0), 599);
    EXPECT_EQ(data.data.size(), 6u);  // the five series, empty; another key kept
    EXPECT_TRUE(data.data[1].empty());
    EXPECT_EQ(data.data[7], std::vector<double>{6});
    EXPECT_EQ(measureTime, -5);
    MX_SDK::WaveformData raw, filtered;
    std::vector<double> time{1}, trend{1};
    EXPECT_EQ(sdk.getWVFMWaveformData(raw, filtered, time, MX_SDK::WaveformParams()), 599);
    EXPECT_EQ(sdk.getVRRFlickerData(raw, filtered, time, trend, MX_SDK::VRRParams()), 599);
}

TEST(NotOpen, JeitaResolutionNeverComesBackZeroOrBelow)
{
    MXSDK sdk;
    // Takes zero, a negative and a positive value. The first two come back as 1.0 and 2.5 stays,
    // so a caller that ignores the error code still gets a resolution it can divide by.
    for (const double preset : {0.0, -3.0, 2.5}) {
        double resolution = preset;
        int code = 0;
        EXPECT_EQ(sdk.GetJEITAFlickerParam(resolution, code), 599);
        EXPECT_EQ(resolution, preset > 0 ? preset : 1.0) << preset;
    }
}

TEST(NotOpen, FileNamesAreRememberedButNotReportedWithoutAUserProfile)
{
    MXSDK sdk;
    // Stores the file name without loading the file, so no user profile is active and the query
    // below returns an empty name.
    sdk.SetCustomFSFFilenames(L"/tmp/weights/user.txt");
    EXPECT_TRUE(sdk.GetLoadedWFFilename().empty());  // the standard profile is in use
    MX_SDK::JEITA_MeasureData record;
    long ms = 0;
    // The measurement fails, but the record is already labelled with the remembered file name, cut
    // to its last part without the folder, and with the profile code.
    EXPECT_EQ(sdk.FlickerJEITA(record, ms), 599);
    EXPECT_EQ(std::string(record.getWeightingFileName().utf8_str()), "user.txt");
    EXPECT_EQ(record.getWeightingProfileCode(), 2);
}

}  // namespace
