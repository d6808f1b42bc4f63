// The wrapper's flicker conditions against the simulated instrument over
// TCP: the JEITA, waveform, cut-off and VRR settings as the instrument
// receives them, the weighting filter as the SDK keeps it, and weighting
// profiles loaded from files or written as tables, read back and reset.
#include <string>
#include <vector>

#include "Wrap2Bench.h"
#include "core/Settings.h"

namespace {

using namespace wrapbench;
using namespace wrap2;
using MX_SDK::WeightingFactorData;

// A smooth weighting from 1 to 300 Hz.
GainPhaseProfile Profile300()
{
    // The arguments are start, end and step in Hz, followed by a function that gives gain and
    // phase in degrees. Gain falls from about 0.98 at 1 Hz to 1/7 at 300 Hz; at 50 Hz the pair is
    // 0.5 and -15. Each of the 300 points differs from its neighbours, so a shifted table would be
    // noticed.
    return MakeProfile(1.0, 300.0, 1.0, [](double f) { return std::make_pair(1.0 / (1.0 + f / 50.0), -0.3 * f); });
}

// Each test gets its own bench and connection, so filters, profiles and remembered file names set
// through one wrapper do not reach the next test.
class Mx7 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(b.Open(), 0) << b.Dump(); }

    // Writes the profile and loads it as the user profile.
    std::string Load(const std::string& name, const GainPhaseProfile& p)
    {
        const std::string path = b.home.Path(name);
        // A function that returns a value cannot use ASSERT, so a failed write or load is reported
        // here and the test goes on.
        EXPECT_TRUE(WriteText(path, ProfileText(p)));
        EXPECT_EQ(b.sdk->SetCustomFSF(wxString::FromUTF8(path.c_str())), 0) << path;
        return path;
    }

    // The weighting the next JEITA record carries: profile code and file name.
    std::pair<int, std::string> RecordWeighting()
    {
        MX_SDK::JEITA_MeasureData record;
        long ms = 0;
        // The return code is not looked at, as just the weighting fields of the record matter. The
        // call is a real measurement request, so tests that check for silence on the connection do
        // that before asking for the record.
        b.sdk->FlickerJEITA(record, ms);
        return {record.getWeightingProfileCode(), Utf8(record.getWeightingFileName())};
    }

    Bench b{ProbeInstrument("Ver.1.75.0000"), Link::Tcp};
};

class Mx9 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(b.Open(), 0) << b.Dump(); }
    Bench b{mxsim::Instrument::Mx9A("90000009"), Link::Tcp};
};

// ---- Weighting filter ---------------------------------------------------------

TEST_F(Mx7, FilterNumbersReachTheSdkAsItsTypes)
{
    // The SDK takes its user type (3) only once a user profile exists.
    Load("profile.txt", Profile300());
    // The program's numbers differ from the SDK's: filter 1 is SDK type 4 and reads back as 1.
    // Numbers outside the table, here 9 and -1, end up as the user type 3 and read back as 5, so
    // the original number is lost.
    const struct {
        int filter, sdkType, readBack;
    } cases[] = {{0, 0, 0}, {1, 4, 1}, {2, 1, 2}, {3, 5, 3}, {4, 2, 4},
                 {5, 3, 5}, {6, 6, 6}, {7, 7, 7}, {9, 3, 5}, {-1, 3, 5}};
    // The SDK object under the wrapper is asked directly. If only the wrapper's own getter were
    // used, the same mistake in both directions of the mapping would cancel out.
    MXSDK2Mx* mx = b.sdk->Instrument();
    ASSERT_NE(mx, nullptr);
    b.Clear();
    for (const auto& c : cases) {
        // Each round starts from the low pass at 40, so the cut-off has a known value. Only case 4
        // may then move it to 150; the others pass 150 as well but have to leave 40 in place.
        ASSERT_EQ(b.sdk->SetWaveformFilter(4, 40), 0);
        ASSERT_EQ(b.sdk->SetWaveformFilter(c.filter, 150), 0) << c.filter;
        int type = -1, cutoff = -1;
        ASSERT_EQ(mx->GetWaveformFilterType(&type), 0);
        ASSERT_EQ(mx->GetLPFCutoffFrequency(&cutoff), 0);
        EXPECT_EQ(type, c.sdkType) << c.filter;
        // Only the low pass takes the cut-off.
        EXPECT_EQ(cutoff, c.filter == 4 ? 150 : 40) << c.filter;
        int filter = -1;
        cutoff = -1;
        ASSERT_EQ(b.sdk->GetWaveformFilter(filter, cutoff), 0);
        EXPECT_EQ(filter, c.readBack) << c.filter;
        EXPECT_EQ(cutoff, c.filter == 4 ? 150 : 40) << c.filter;
    }
    // The SDK keeps the filter; the instrument is not told.
    EXPECT_TRUE(CommandsBesidesModel(b).empty()) << b.Dump();
}

TEST_F(Mx7, FilterFailuresComeBackUnchanged)
{
    // Without a user profile the SDK refuses its user type.
    EXPECT_EQ(b.sdk->SetWaveformFilter(5, 0), 443);
    // A refused cut-off after an accepted type.
    EXPECT_EQ(b.sdk->SetWaveformFilter(4, 1501), 402);
    // Type and cut-off are set in two steps and nothing is rolled back: filter 4 has already
    // become SDK type 2 when 1501 is refused. After such a failure the caller has the new filter
    // with the former cut-off.
    int type = -1;
    ASSERT_EQ(b.sdk->Instrument()->GetWaveformFilterType(&type), 0);
    EXPECT_EQ(type, 2);
}

// ---- Sampling numbers and conditions ------------------------------------------

TEST_F(Mx7, SamplingNumbersTravelAsExponents)
{
    ASSERT_EQ(b.sdk->setDisplayMode(kWaveformAdc), 0) << b.Dump();
    const struct {
        // Counts go out as powers of two, rounded down: 100 lies between 64 and 128 and is sent as
        // 6, 1000 becomes 9. The getter computes the count from the exponent, so the program reads
        // back 64 and 512 rather than what it asked for.
        int samplingNumber, exponent;
    } cases[] = {{64, 6}, {100, 6}, {1000, 9}, {1024, 10}, {4096, 12}};
    for (const auto& c : cases) {
        b.Clear();
        ASSERT_EQ(b.sdk->SetWaveformParams(c.samplingNumber, 1, 1), 0) << b.Dump();
        EXPECT_EQ(CommandsOf(b, "WCS"), std::vector<std::string>{"WCS,1,0," + std::to_string(c.exponent) + ",1,1"});
        int n = 0, interval = 0, option = 0;
        ASSERT_EQ(b.sdk->GetWaveformParams(n, interval, option), 0);
        EXPECT_EQ(n, 1 << c.exponent) << c.samplingNumber;
        EXPECT_EQ(interval, 1);
        EXPECT_EQ(option, 1);
    }
    // One sample or none halves to exponent 0, which the SDK refuses unsent.
    for (const int n : {1, 0}) {
        b.Clear();
        EXPECT_EQ(b.sdk->SetWaveformParams(n, 1, 1), 402);
        EXPECT_TRUE(CommandsOf(b, "WCS").empty()) << b.Dump();
    }
    // The condition switch sends the stored condition again.
    b.Clear();
    ASSERT_EQ(b.sdk->SetWaveformConditionSwitch(1), 0);
    // The 12,1,1 is left from the last case of the table, 4096 samples. The two refused calls in
    // between did not overwrite the stored condition.
    EXPECT_EQ(CommandsOf(b, "WCS"), std::vector<std::string>{"WCS,1,1,12,1,1"});
    int conditionSwitch = -1;
    ASSERT_EQ(b.sdk->GetWaveformConditionSwitch(conditionSwitch), 0);
    EXPECT_EQ(conditionSwitch, 1);
}

TEST_F(Mx9, FullWaveformConditionWithExponentOrCount)
{
    ASSERT_EQ(b.sdk->setDisplayMode(kWaveformAfe), 0) << b.Dump();
    const struct {
        // The mode decides how the count travels. In mode 0 it is an exponent, so 1000 is sent as
        // 9 and reads back as 512; in mode 1 it is sent as it stands, so 5000 survives unchanged.
        int mode, samplingNumber;
        double frequency;
        int conditionSwitch;
        const char* wire;
        int readBack;
    } cases[] = {{0, 1000, 3000.0, 0, "WCS,1,1,0,0,3000.0,0,9", 512},
                 {1, 5000, 2500.0, 1, "WCS,1,1,0,1,2500.0,1,5000", 5000}};
    for (const auto& c : cases) {
        b.Clear();
        ASSERT_EQ(b.sdk->SetWaveformParams(c.mode, c.samplingNumber, c.frequency, 0, c.conditionSwitch), 0) << b.Dump();
        EXPECT_EQ(CommandsOf(b, "WCS"), std::vector<std::string>{c.wire});
        int n = 0, option = -1, conditionSwitch = -1;
        double frequency = 0;
        ASSERT_EQ(b.sdk->GetWaveformParams(n, frequency, option, conditionSwitch), 0);
        EXPECT_EQ(n, c.readBack) << c.wire;
        EXPECT_DOUBLE_EQ(frequency, c.frequency);
        EXPECT_EQ(conditionSwitch, c.conditionSwitch);
    }
}

TEST_F(Mx9, CutoffModeAndVrrConditions)
{
    b.Clear();
    ASSERT_EQ(b.sdk->SetCutoffFrequencyMode(1, 5), 0);
    ASSERT_EQ(b.sdk->SetCutoffFrequencyMode(0, 0), 0);
    // Mode 1 carries its second argument along, while mode 0 is sent without one and the 0 passed
    // in does not appear.
    EXPECT_EQ(CommandsOf(b, "CMS"), (std::vector<std::string>{"CMS,1,5", "CMS,0"}));

    b.Clear();
    ASSERT_EQ(b.sdk->SetVRRFlickerParams(0, 3000.0, 5000), 0);
    EXPECT_EQ(CommandsOf(b, "VCS"), std::vector<std::string>{"VCS,1,0,3000.0,5000"});
    double frequency = 0;
    int count = 0;
    ASSERT_EQ(b.sdk->GetVRRFlickerParams(0, &frequency, &count), 0);
    EXPECT_DOUBLE_EQ(frequency, 3000.0);
    EXPECT_EQ(count, 5000);
    // A missing output pointer is answered with 410 instead of being written through.
    EXPECT_EQ(b.sdk->GetVRRFlickerParams(0, nullptr, &count), 410);

    b.Clear();
    ASSERT_EQ(b.sdk->SetVRRFlickerTrendInterval(0.25), 0);
    // 0.6 is refused and must leave the accepted 0.25 in force, as the getter below confirms. The
    // interval stays within the SDK, so neither call sends anything.
    EXPECT_EQ(b.sdk->SetVRRFlickerTrendInterval(0.6), 402);
    EXPECT_TRUE(CommandsBesidesModel(b).empty()) << b.Dump();
    double seconds = 0;
    ASSERT_EQ(b.sdk->GetVRRFlickerTrendInterval(&seconds), 0);
    EXPECT_DOUBLE_EQ(seconds, 0.25);
}

TEST_F(Mx7, CutoffModeIsTheMx9s)
{
    b.Clear();
    // The refusal comes before any CMS command goes out.
    EXPECT_EQ(b.sdk->SetCutoffFrequencyMode(1, 5), 446);
    EXPECT_TRUE(CommandsOf(b, "CMS").empty());
}

// ---- JEITA parameters ----------------------------------------------------------

TEST_F(Mx7, JeitaResolutionAndSamplingCode)
{
    ASSERT_EQ(b.sdk->setDisplayMode(kJeitaAdc), 0) << b.Dump();
    const struct {
        double resolution;
        // A negative code selects the call with one argument, where the SDK finds the sampling
        // code itself: resolution 1.0 gives 10.
        int code;  // -1: chosen by the SDK
        const char* wire;
        int readBack;
    } cases[] = {{1.0, -1, "JCS,1.0,10", 10}, {0.5, 11, "JCS,0.5,11", 11}, {0.08, 12, "JCS,0.08,12", 12}};
    for (const auto& c : cases) {
        b.Clear();
        ASSERT_EQ(
            c.code < 0 ? b.sdk->SetJEITAFlickerParam(c.resolution) : b.sdk->SetJEITAFlickerParam(c.resolution, c.code),
            0)
            << b.Dump();
        // The resolution is written with as many decimals as it needs, but at least one: 1.0, 0.5
        // and 0.08.
        EXPECT_EQ(CommandsOf(b, "JCS"), std::vector<std::string>{c.wire});
        double resolution = 0;
        int code = 0;
        ASSERT_EQ(b.sdk->GetJEITAFlickerParam(resolution, code), 0);
        EXPECT_DOUBLE_EQ(resolution, c.resolution);
        EXPECT_EQ(code, c.readBack);
    }
}

TEST(JeitaParameters, ZeroResolutionOfTheInstrumentReadsAsOne)
{
    // The Mx7 fixture opens its connection before a test body runs, so this test builds its own
    // bench to have the zeros in the instrument beforehand.
    mxsim::Instrument in = ProbeInstrument("Ver.1.75.0000");
    // Both JEITA resolutions are zeroed, so the outcome does not depend on which of the two is
    // read.
    in.probes[0].settings["jeitaAdcRes"] = "0.0";
    in.probes[0].settings["jeitaAfeRes"] = "0.0";
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    double resolution = -1;
    int code = 0;
    ASSERT_EQ(b.sdk->GetJEITAFlickerParam(resolution, code), 0);
    EXPECT_EQ(resolution, 1.0);
    EXPECT_EQ(code, 6);
}

TEST_F(Mx9, JeitaMethodAndValue)
{
    ASSERT_EQ(b.sdk->setDisplayMode(kJeitaAfe), 0) << b.Dump();
    const struct {
        int method;
        double value;
        // The value is formatted by method: method 1 sends six decimals, method 0 a single one.
        const char* wire;
    } cases[] = {{1, 50.0, "ACS,2,1,1,50.000000"}, {0, 1.0, "ACS,2,1,0,1.0"}};
    for (const auto& c : cases) {
        b.Clear();
        ASSERT_EQ(b.sdk->SetJEITAFlickerParamMX9A(c.method, c.value), 0) << b.Dump();
        EXPECT_EQ(CommandsOf(b, "ACS"), std::vector<std::string>{c.wire});
        int method = -1;
        double value = 0;
        ASSERT_EQ(b.sdk->GetJEITAFlickerParamMX9A(method, value), 0);
        EXPECT_EQ(method, c.method);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST_F(Mx7, CallsTheInstrumentDoesNotOfferAnswer599)
{
    b.Clear();
    double d = 3;
    int i = 3;
    EXPECT_EQ(b.sdk->GetJEITAFrequency(d), 599);
    EXPECT_EQ(b.sdk->SetFMAFlickerParams(1), 599);
    EXPECT_EQ(b.sdk->GetFMAFlickerParams(i), 599);
    EXPECT_EQ(b.sdk->SetJEITANumOfCulls(2), 599);
    EXPECT_EQ(b.sdk->GetJEITANumOfCulls(i), 599);
    // The outputs keep the caller's 3. Unlike many getters on a closed wrapper, these write no
    // preset, so a caller must look at the 599 before using them.
    EXPECT_EQ(d, 3);
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(b.Commands().empty());
}

// ---- Weighting profiles ------------------------------------------------------------

TEST_F(Mx7, ProfileFromAFileReadsBackAsGainAndPhase)
{
    const GainPhaseProfile p = Profile300();
    b.Clear();
    const std::string path = Load("profile.txt", p);
    // The SDK reads the file itself; the instrument is not told.
    EXPECT_TRUE(CommandsBesidesModel(b).empty()) << b.Dump();
    EXPECT_TRUE(b.sdk->IsWeightingFactorCustom());
    // The wrapper returns the full path, while the measurement record carries just the file name.
    EXPECT_EQ(Utf8(b.sdk->GetLoadedWFFilename()), path);
    EXPECT_EQ(RecordWeighting(), std::make_pair(5, std::string("profile.txt")));

    WeightingFactorData data;
    // The path is not part of what the call fills in; the last check on data shows the marker
    // untouched.
    data.filePath = "kept";
    ASSERT_EQ(b.sdk->GetWeightingFactorData(data), 0);
    EXPECT_EQ(data.flag, 1);
    EXPECT_DOUBLE_EQ(data.startFrequency, 1.0);
    EXPECT_DOUBLE_EQ(data.endFrequency, 300.0);
    EXPECT_DOUBLE_EQ(data.step, 1.0);
    // These are ASSERTs because the loop below indexes both lists up to 299.
    ASSERT_EQ(data.pointCount, 300u);
    ASSERT_EQ(data.gain.size(), 300u);
    ASSERT_EQ(data.phase.size(), 300u);
    // Steps of 37 sample nine points, from index 0 to 296, across the whole profile.
    for (size_t i = 0; i < 300; i += 37) {
        EXPECT_NEAR(data.gain[i], p.gain[i], 1e-15) << p.frequency[i];
        EXPECT_NEAR(data.phase[i], p.phase[i], 1e-12) << p.frequency[i];
    }
    EXPECT_EQ(Utf8(data.filePath), "kept");

    // Back to the standard profile: the file is still remembered.
    ASSERT_EQ(b.sdk->SetOriginalFSF(), 0);
    EXPECT_FALSE(b.sdk->IsWeightingFactorCustom());
    EXPECT_TRUE(b.sdk->GetLoadedWFFilename().empty());
    // The record still names the file although the standard profile is in use. Which profile
    // applied can be told only by the code, 5 for the user profile and 2 for the standard one.
    EXPECT_EQ(RecordWeighting(), std::make_pair(2, std::string("profile.txt")));
    WeightingFactorData standard;
    // Marker values show which members the call writes. With the standard profile that is the flag
    // alone, so a caller has to check it before using the range or the lists, which may be left
    // from an earlier read.
    standard.startFrequency = -7;
    standard.gain = {9};
    standard.flag = 1;
    ASSERT_EQ(b.sdk->GetWeightingFactorData(standard), 0);
    EXPECT_EQ(standard.flag, 0);
    EXPECT_EQ(standard.startFrequency, -7);  // nothing else touched
    EXPECT_EQ(standard.gain, std::vector<double>{9});
}

TEST_F(Mx7, ComplexProfileReadsBackAsGainAndPhase)
{
    const std::string path = b.home.Path("complex.txt");
    // Complex values are accepted with i or j as the unit. They read back as modulus and angle in
    // degrees: 0.5+0.25i gives the root of 0.3125, about 0.559, at 26.57 degrees; -1-1j gives the
    // root of 2 at -135.
    ASSERT_TRUE(WriteText(path, ProfileText(0.01, 0.02, 0.01, {{0.01, "0.5+0.25i"}, {0.02, "-1-1j"}})));
    ASSERT_EQ(b.sdk->SetCustomFSF(wxString::FromUTF8(path.c_str())), 0);
    // One list starts too long and the other empty, so both have to be resized to the two points
    // of the profile.
    std::vector<double> gain{7, 7, 7}, phase;
    ASSERT_EQ(b.sdk->GetFSFCustomData(2, gain, phase), 0);
    ASSERT_EQ(gain.size(), 2u);
    ASSERT_EQ(phase.size(), 2u);
    EXPECT_NEAR(gain[0], 0.5590169943749475, 1e-15);
    EXPECT_NEAR(phase[0], 26.56505117707799, 1e-12);
    EXPECT_NEAR(gain[1], 1.4142135623730951, 1e-15);
    EXPECT_NEAR(phase[1], -135.0, 1e-12);
    // A count other than the profile's, or one the SDK never takes: the
    // SDK's code, the lists kept.
    const struct {
        unsigned count;
        int code;
    } refused[] = {{3, 430}, {1, 402}, {0, 402}};
    for (const auto& c : refused) {
        EXPECT_EQ(b.sdk->GetFSFCustomData(c.count, gain, phase), c.code) << c.count;
        EXPECT_EQ(gain.size(), 2u) << c.count;
    }
}

TEST_F(Mx7, FailedLoadKeepsTheProfileAndTheFile)
{
    const std::string good = Load("good.txt", Profile300());
    const std::string bad = b.home.Path("bad.txt");
    // The header announces three points, the file holds two.
    ASSERT_TRUE(WriteText(bad, "1.00\t3.00\t1.00\t3\n1.00\t1.0\t0.0\n2.00\t1.0\t0.0\n"));
    // A malformed file and a missing one give the same code, so the code does not tell which it
    // was.
    for (const std::string& path : {bad, b.home.Path("missing.txt")}) {
        EXPECT_EQ(b.sdk->SetCustomFSF(wxString::FromUTF8(path.c_str())), 402) << path;
        EXPECT_EQ(Utf8(b.sdk->GetLoadedWFFilename()), good);
        EXPECT_EQ(RecordWeighting(), std::make_pair(5, std::string("good.txt")));
        double start = 0, end = 0, step = 0;
        unsigned count = 0;
        // The SDK itself still holds the 300 points of the good file, so name and data keep
        // matching after a failed load.
        ASSERT_EQ(b.sdk->GetFSFCustomAttribs(&start, &end, &step, &count), 0);
        EXPECT_EQ(count, 300u);
    }
    // With the standard profile in use a failed load leaves it in use.
    ASSERT_EQ(b.sdk->SetOriginalFSF(), 0);
    EXPECT_EQ(b.sdk->SetCustomFSF(wxString::FromUTF8(bad.c_str())), 402);
    // The good profile is still held as the user profile, but a failed load must not switch to it.
    EXPECT_FALSE(b.sdk->IsWeightingFactorCustom());
    EXPECT_EQ(RecordWeighting(), std::make_pair(2, std::string("good.txt")));
}

TEST_F(Mx7, TableWrittenAsTheUserProfile)
{
    const std::string file = Load("file.txt", Profile300());
    // Starting from the standard profile makes it visible if a refused table switched the
    // weighting to the user profile.
    ASSERT_EQ(b.sdk->SetOriginalFSF(), 0);
    // Refused before anything reaches the SDK: no gains, or a list shorter
    // than the count.
    EXPECT_EQ(b.sdk->SetCustomFSF(1, 3, 1, 3, {}, {0, -10, -20}), 599);
    EXPECT_EQ(b.sdk->SetCustomFSF(1, 3, 1, 3, {1, 0.5, 0.25}, {0, -10}), 402);
    EXPECT_EQ(b.sdk->SetCustomFSF(1, 3, 1, 3, {1, 0.5}, {0, -10, -20}), 402);
    EXPECT_FALSE(b.sdk->IsWeightingFactorCustom());
    EXPECT_EQ(RecordWeighting().first, 2);
    double start = 0, end = 0, step = 0;
    unsigned count = 0;
    ASSERT_EQ(b.sdk->GetFSFCustomAttribs(&start, &end, &step, &count), 0);
    EXPECT_EQ(count, 300u);  // the file's profile is still the SDK's user profile

    ASSERT_EQ(b.sdk->SetCustomFSF(1, 3, 1, 3, {1, 0.5, 0.25}, {0, -10, -20}), 0);
    EXPECT_TRUE(b.sdk->IsWeightingFactorCustom());
    // Code 5; the remembered file stays.
    EXPECT_EQ(RecordWeighting(), std::make_pair(5, std::string("file.txt")));
    WeightingFactorData data;
    ASSERT_EQ(b.sdk->GetWeightingFactorData(data), 0);
    EXPECT_EQ(data.flag, 1);
    EXPECT_DOUBLE_EQ(data.startFrequency, 1.0);
    EXPECT_DOUBLE_EQ(data.endFrequency, 3.0);
    EXPECT_EQ(data.pointCount, 3u);
    EXPECT_EQ(data.gain, (std::vector<double>{1, 0.5, 0.25}));
    EXPECT_EQ(data.phase, (std::vector<double>{0, -10, -20}));

    // A table the SDK refuses (a gain above 10) leaves that profile in use.
    EXPECT_EQ(b.sdk->SetCustomFSF(1, 3, 1, 3, {1, 11, 1}, {0, 0, 0}), 402);
    EXPECT_TRUE(b.sdk->IsWeightingFactorCustom());
}

TEST_F(Mx7, WeightingRecordSelectsTheProfile)
{
    const std::string path = b.home.Path("record.txt");
    ASSERT_TRUE(WriteText(path, ProfileText(Profile300())));
    WeightingFactorData data;
    // The flag selects the action: 1 loads the file named in the record, 0 returns to the standard
    // profile. Another value such as 2 gives 599 and leaves the selection as it was.
    data.flag = 1;
    data.filePath = wxString::FromUTF8(path.c_str());
    ASSERT_EQ(b.sdk->SetWeightingFactorData(data), 0);
    EXPECT_EQ(Utf8(b.sdk->GetLoadedWFFilename()), path);
    data.flag = 2;
    EXPECT_EQ(b.sdk->SetWeightingFactorData(data), 599);
    EXPECT_TRUE(b.sdk->IsWeightingFactorCustom());
    data.flag = 0;
    ASSERT_EQ(b.sdk->SetWeightingFactorData(data), 0);
    EXPECT_FALSE(b.sdk->IsWeightingFactorCustom());
    EXPECT_TRUE(b.sdk->GetLoadedWFFilename().empty());
}

TEST_F(Mx7, RememberedFileNamesWithoutLoading)
{
    // This stores the name alone; no file has to exist at the path and the standard profile stays
    // in use. The loaded name is therefore still empty, while the record already shows the file
    // name without its folder.
    b.sdk->SetCustomFSFFilenames(L"/data/weights/sensitivity.txt");
    EXPECT_TRUE(b.sdk->GetLoadedWFFilename().empty());
    EXPECT_EQ(RecordWeighting(), std::make_pair(2, std::string("sensitivity.txt")));
    // Writing a table puts a user profile in use, and from then on the remembered path is reported
    // as the loaded file, though nothing was read from it.
    ASSERT_EQ(b.sdk->SetCustomFSF(1, 2, 1, 2, {1, 1}, {0, 0}), 0);
    EXPECT_EQ(Utf8(b.sdk->GetLoadedWFFilename()), "/data/weights/sensitivity.txt");
}

}  // namespace
