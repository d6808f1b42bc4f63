// Flicker weighting-factor profiles: selection, the user profile's
// attributes and data, and the weighting-factor files written, read back
// and refused when damaged.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CalcFunctions.h"
#include "FlickerFactorProfile.h"
#include "MXSDK2MxImpl.h"
#include "ResultCodes.h"
#include "TempDir.h"

namespace {

using Profile = tagMXSDK2FlickerSensitivityFactor;
namespace fp = flicker_profile;

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line ends and zero bytes as they are, which the byte-for-byte comparisons
    // below depend on. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The old content is cut off first, so a test can write one path repeatedly. The stream closes
    // on return, so the bytes are in the file before a load opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The profiles of one instrument object, whose default profile is the
// standard curve of its calculation object.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 0.00 to 65.00 Hz in steps of 0.01 gives 6500 steps and so 6501 points. A failure here
        // keeps the test body from running.
        ASSERT_EQ(6501u, standard.lDataCount);
        ASSERT_TRUE(temp.Made());
        dir = temp.Dir();
    }
    std::string Path(const std::string& name) { return temp.Path(name); }
    fp::SProfiles P()
    {
        // The bundle refers to the fixture's members, so changes made through it show in user and
        // current, and a bundle made earlier stays good after user is replaced. The callback
        // captures the fixture and records what would be sent to the probes.
        return fp::SProfiles{current, standard, user, fileText, &calc, [this](int profile) { probeProfile = profile; }};
    }
    // A user profile 0.01 .. 0.03 Hz with the given gains (format 0).
    void SmallProfile(std::vector<double> gains)
    {
        fp::SProfiles p = P();
        // The first point is at one step, so the last lies at the count times the step: three
        // gains end at 0.03 Hz. A failed ASSERT leaves only this helper, not the test that called
        // it.
        ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.01, 0.01 * gains.size(), 0.01, static_cast<unsigned>(gains.size())));
        ASSERT_EQ(0, fp::SetGains(p, 1, static_cast<unsigned>(gains.size()), gains.data()));
    }

    // Must be declared before standard, which refers to a profile inside it: members are
    // initialized in the order of their declaration.
    MXSDK2MxImpl mx{nullptr};
    const Profile& standard = mx.DefaultFlickerProfile();
    CalcFunctions calc{false};
    Profile user;
    int current = 0;
    // No profile has the number -1, so this value means that the callback has not run.
    int probeProfile = -1;
    std::vector<std::string> fileText;
    datatest::TempDir temp;
    // For paths that should not exist or are not files; unlike Path, joining a name to it
    // registers nothing for removal.
    std::string dir;
};

TEST_F(Profiles, NewObjectReportsTheStandardCurveAndAnEmptyUserProfile)
{
    fp::SProfiles p = P();
    int profile = -1;
    EXPECT_EQ(0, fp::GetCurrentProfile(p, &profile));
    EXPECT_EQ(0, profile);
    double start = -1, end = -1, step = -1;
    unsigned count = 0;
    EXPECT_EQ(0, fp::GetAttribs(p, 0, &start, &end, &step, &count));
    EXPECT_DOUBLE_EQ(0.0, start);
    EXPECT_DOUBLE_EQ(65.0, end);
    EXPECT_DOUBLE_EQ(0.01, step);
    EXPECT_EQ(6501u, count);
    // The variables still hold the standard curve's values from the call before, so zeros here
    // show that the outputs were really written.
    EXPECT_EQ(0, fp::GetAttribs(p, 1, &start, &end, &step, &count));
    EXPECT_EQ(0.0, start + end + step);
    EXPECT_EQ(0u, count);
    EXPECT_EQ(kMxErrNullPointer, fp::GetAttribs(p, 0, nullptr, &end, &step, &count));
    EXPECT_EQ(kMxErrInvalidArgument, fp::GetAttribs(p, 2, &start, &end, &step, &count));
    EXPECT_EQ(kMxErrNullPointer, fp::GetCurrentProfile(p, nullptr));
}

TEST_F(Profiles, SelectionNeedsUserPointsAndReachesTheProbes)
{
    fp::SProfiles p = P();
    // Profile 1 is a valid number but has no points yet, hence a code of its own, apart from the
    // one for the unknown numbers 2 and -1.
    EXPECT_EQ(kMxErrDataMissing, fp::SetCurrentProfile(p, 1));
    EXPECT_EQ(kMxErrInvalidArgument, fp::SetCurrentProfile(p, 2));
    EXPECT_EQ(kMxErrInvalidArgument, fp::SetCurrentProfile(p, -1));
    EXPECT_EQ(-1, probeProfile) << "a refused selection reaches no probe";
    SmallProfile({1.0, 0.5, 0.25});
    EXPECT_EQ(0, fp::SetCurrentProfile(p, 1));
    EXPECT_EQ(1, current);
    EXPECT_EQ(1, probeProfile);
    // Going back to the standard curve needs no user data and is passed on to the probes as well.
    EXPECT_EQ(0, fp::SetCurrentProfile(p, 0));
    EXPECT_EQ(0, probeProfile);
}

// One call to SetAttribs with the code it must return.
struct AttribCase {
    double start, end, step;
    unsigned count;
    int rc;
};

TEST_F(Profiles, AttributesTruncateToHundredthsAndMustAgreeWithTheCount)
{
    const AttribCase cases[] = {
        // 0.29 x 100 is just below 29: the range holds 73 points, not 72.
        {0.29, 1.0, 0.01, 72, kMxErrInvalidArgument},
        {0.29, 1.0, 0.01, 73, 0},
        {0.0, 65.0, 0.01, 6501, 0},
        {0.0, 2000.0, 0.01, 200001, kMxErrInvalidArgument},  // count above 200000
        {1.0, 1.0, 0.01, 1, kMxErrInvalidArgument},          // count below 2
        {2.0, 1.0, 0.01, 2, kMxErrInvalidArgument},          // end before start
        {0.0, 20.0, 10.01, 2, kMxErrInvalidArgument},        // pitch above 10 Hz
        {0.0, 2000.01, 10.0, 201, kMxErrInvalidArgument},    // end above 2000 Hz
        {-0.01, 1.0, 0.01, 102, kMxErrInvalidArgument},      // start below 0
        {1999.99, 2000.0, 0.01, 2, 0},
        {0.0, 1.0, 0.0, 2, kMxErrInvalidArgument},   // no pitch
        {0.0, 1e12, 1.0, 2, kMxErrInvalidArgument},  // beyond any integer range
    };
    for (const AttribCase& c : cases) {
        fp::SProfiles p = P();
        // Values are cut to whole hundredths before the count is checked: 0.29 becomes 28 and 1.00
        // becomes 100, so the range holds (100 - 28) / 1 + 1 = 73 points.
        EXPECT_EQ(c.rc, fp::SetAttribs(p, 1, c.start, c.end, c.step, c.count))
            << c.start << " " << c.end << " " << c.step << " " << c.count;
    }
    fp::SProfiles p = P();
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.29, 1.0, 0.01, 73));
    double start = 0, end = 0, step = 0;
    unsigned count = 0;
    ASSERT_EQ(0, fp::GetAttribs(p, 1, &start, &end, &step, &count));
    // What is read back is the cut value that is kept, not the 0.29 that was passed in.
    EXPECT_DOUBLE_EQ(0.28, start);
    EXPECT_DOUBLE_EQ(1.0, end);
    EXPECT_EQ(73u, count);
    // A flat curve.
    std::vector<double> gain(73, -1.0);
    ASSERT_EQ(0, fp::GetGains(p, 1, 73, gain.data()));
    // New attributes set the gain to 1 at each point, so a profile is usable before gains are
    // given.
    for (double g : gain)
        EXPECT_EQ(1.0, g);
    EXPECT_EQ(kMxErrInvalidArgument, fp::SetAttribs(p, 0, 0.29, 1.0, 0.01, 73)) << "profile 0 is fixed";
}

TEST_F(Profiles, GainsAreKeptToFourDecimalsWithinZeroToTen)
{
    fp::SProfiles p = P();
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.01, 0.02, 0.01, 2));
    // The cut to four decimals comes before the range check: 10.00005 becomes 10.0000 and passes,
    // while 10.0001 keeps its last digit and is above 10. 0.123456 is cut to 0.1234.
    struct GainCase {
        double gain;
        int rc;
        double stored;
    } cases[] = {{10.0, 0, 10.0},       {10.0001, kMxErrInvalidArgument, 0},
                 {10.00005, 0, 10.0},   {-0.5, kMxErrInvalidArgument, 0},
                 {0.123456, 0, 0.1234}, {NAN, kMxErrInvalidArgument, 0}};
    for (const GainCase& c : cases) {
        // The changing gain is the second point, next to a valid one, so one bad value is enough
        // to refuse the whole array.
        const double gains[] = {0.5, c.gain};
        EXPECT_EQ(c.rc, fp::SetGains(p, 1, 2, gains)) << c.gain;
        if (c.rc != 0)
            continue;
        double back[2] = {0, 0};
        ASSERT_EQ(0, fp::GetGains(p, 1, 2, back));
        EXPECT_DOUBLE_EQ(c.stored, back[1]) << c.gain;
    }
    const double two[] = {1.0, 1.0};
    double out[3];
    EXPECT_EQ(kMxErrInvalidArgument, fp::SetGains(p, 1, 3, two)) << "count must be the point count";
    // A wrong count has one code when writing and another when reading, even though this array has
    // room for three.
    EXPECT_EQ(kMxErrBufferTooSmall, fp::GetGains(p, 1, 3, out));
    // The gains of the fixed profile cannot be read through this call; only its attributes are
    // open to the caller.
    EXPECT_EQ(kMxErrInvalidArgument, fp::GetGains(p, 0, 2, out));
    EXPECT_EQ(kMxErrNullPointer, fp::SetGains(p, 1, 2, nullptr));
}

TEST_F(Profiles, DataFormatsGainPhaseAndComplex)
{
    fp::SProfiles p = P();
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.01, 0.02, 0.01, 2));
    const double gain[] = {0.5, 2.0};
    const double phase[] = {12.345678, -90.0};
    // In format 1 the second array is the phase in degrees. It is cut to four decimals like the
    // gain, so 12.345678 comes back as 12.3456.
    ASSERT_EQ(0, fp::SetData(p, 1, 2, 1, gain, phase));
    int format = -1;
    double a[2], b[2];
    ASSERT_EQ(0, fp::GetData(p, 1, 2, &format, a, b));
    EXPECT_EQ(1, format);
    EXPECT_DOUBLE_EQ(12.3456, b[0]);
    EXPECT_DOUBLE_EQ(-90.0, b[1]);

    const double re[] = {0.5, 0.0};
    const double im[] = {0.25, 2.5};
    // In format 2 the arrays are the real and the imaginary part. Gain and phase are worked out
    // from them and kept beside them.
    ASSERT_EQ(0, fp::SetData(p, 1, 2, 2, re, im));
    ASSERT_EQ(0, fp::GetData(p, 1, 2, &format, a, b));
    EXPECT_EQ(2, format);
    EXPECT_DOUBLE_EQ(0.5, a[0]);
    EXPECT_DOUBLE_EQ(2.5, b[1]);
    double g[2];
    ASSERT_EQ(0, fp::GetGains(p, 1, 2, g));
    // The root of 0.5 squared plus 0.25 squared. The derived gain keeps full precision; only the
    // values passed in are cut to four decimals.
    EXPECT_NEAR(0.5590169943749475, g[0], 1e-15);
    EXPECT_DOUBLE_EQ(2.5, g[1]);
    // The arc tangent of 0.25 over 0.5, in degrees. The second point has a real part of 0, so its
    // phase must come out as 90 and not fail on a division.
    EXPECT_NEAR(26.56505117707799, user.vecPhase[0], 1e-12);
    EXPECT_NEAR(90.0, user.vecPhase[1], 1e-12);

    // After new attributes the complex read gives the flat curve, never the
    // earlier points.
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.01, 0.02, 0.01, 2));
    ASSERT_EQ(0, fp::GetData(p, 1, 2, &format, a, b));
    // The format outlives new attributes; only the points are reset, here to a real part of 1 and
    // an imaginary part of 0.
    EXPECT_EQ(2, format);
    EXPECT_EQ(1.0, a[0]);
    EXPECT_EQ(0.0, b[1]);

    EXPECT_EQ(kMxErrInvalidArgument, fp::SetData(p, 1, 2, 3, re, im));
    EXPECT_EQ(kMxErrNullPointer, fp::SetData(p, 1, 2, 1, re, nullptr));
    EXPECT_EQ(0, fp::SetData(p, 1, 2, 0, gain, nullptr)) << "format 0 needs no second array";
    EXPECT_EQ(kMxErrNullPointer, fp::GetData(p, 1, 2, nullptr, a, b));
    EXPECT_EQ(kMxErrBufferTooSmall, fp::GetData(p, 1, 3, &format, a, b));
    // The phase has limits too: a huge value is refused rather than wrapped into one turn.
    const double hugePhase[] = {1e9, 0.0};
    EXPECT_EQ(kMxErrInvalidArgument, fp::SetData(p, 1, 2, 1, gain, hugePhase));
}

TEST(DecimalParser, TwoDecimalsInHundredths)
{
    // The result is a whole number of hundredths, and further digits are cut, not rounded: 12.345
    // gives 1234. A comma serves as the decimal mark too, a minus sign is taken, but a plus sign
    // or an exponent is not.
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    } cases[] = {{"12.345", true, 1234},
                 {"12.3", true, 1230},
                 {".5", true, 50},
                 {"7", true, 700},
                 {"1,25", true, 125},
                 {"7,", true, 700},
                 {"+1", false, 0},
                 {"1e2", false, 0},
                 {"-0.5", true, -50},
                 {"1.2.3", false, 0},
                 {"1a", false, 0},
                 {"0.01\xC2\xA0", false, 0},
                 {"99999999999999999999", false, 0}};
    for (const Case& c : cases) {
        // Compared only for accepted texts; what a refusal leaves in the output is not laid down
        // here.
        std::int64_t v = -7;
        EXPECT_EQ(c.ok, fp::GetIntDecimalFromString(c.text, 2, 7, 100, &v)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.text;
        }
    }
    // Digits past the limit after the mark are cut off.
    std::int64_t v = 0;
    // 1999.999 becomes 199999; rounding would have given 200000, the next point on a 0.01 Hz grid.
    EXPECT_TRUE(fp::GetIntDecimalFromString("1999.999", 2, 6, 100, &v));
    EXPECT_EQ(199999, v);
}

TEST(ComplexNumbers, SplitAtTheImaginarySign)
{
    // The split falls at a sign that neither starts the text nor belongs to an exponent:
    // 1.2E-3-4.5E+2 divides at the second minus. A plus is dropped from the imaginary part, a
    // minus stays with it. Without such a sign, as in 2.5 or 1E5, there is nothing to split.
    struct Case {
        const char* text;
        bool ok;
        const char* re;
        const char* im;
    } cases[] = {{"0.5+0.25", true, "0.5", "0.25"}, {"1.2E-3-4.5E+2", true, "1.2E-3", "-4.5E+2"},
                 {"-1-1", true, "-1", "-1"},        {"2.5", false, "", ""},
                 {"0+2.5", true, "0", "2.5"},       {"1e-3+2e-3", true, "1e-3", "2e-3"},
                 {"0.5+2E-3", true, "0.5", "2E-3"}, {"1E5", false, "", ""}};
    for (const Case& c : cases) {
        std::string re, im;
        EXPECT_EQ(c.ok, fp::SplitComplex(c.text, &re, &im)) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(c.re, re) << c.text;
        EXPECT_EQ(c.im, im) << c.text;
    }
    double v = 0;
    EXPECT_TRUE(fp::ParseDecimalNumber("1.2E-3", &v));
    EXPECT_DOUBLE_EQ(0.0012, v);
    EXPECT_TRUE(fp::ParseDecimalNumber("-4.5E+2", &v));
    EXPECT_DOUBLE_EQ(-450.0, v);
    // An exponent mark without digits is left over, and the 3 before it counts.
    EXPECT_TRUE(fp::ParseDecimalNumber("3e", &v)) << "the longest valid part counts";
    EXPECT_DOUBLE_EQ(3.0, v);
    // Words that a library conversion such as strtod would take as a number are refused, and so is
    // an exponent with no digits before it.
    EXPECT_FALSE(fp::ParseDecimalNumber("inf", &v));
    EXPECT_FALSE(fp::ParseDecimalNumber("E5", &v));
}

TEST_F(Profiles, WrittenFileHasTheDocumentedLayout)
{
    SmallProfile({1.0, 0.5, 0.25});
    const std::string path = Path("small.txt");
    ASSERT_EQ(0, fp::SaveToFile(P(), 1, path.c_str()));
    // The header gives start, end, pitch and count. Each line after it has the frequency, the gain
    // and the phase, and the phase column is written as zero even for a profile that holds gains
    // only.
    EXPECT_EQ(
        "0.01\t0.03\t0.01\t3\n"
        "0.01\t1.000000000000000\t0.000000000000000\n"
        "0.02\t0.500000000000000\t0.000000000000000\n"
        "0.03\t0.250000000000000\t0.000000000000000\n",
        ReadFile(path));
    EXPECT_EQ(kMxErrNullPointer, fp::SaveToFile(P(), 1, nullptr));
    EXPECT_EQ(kMxErrInvalidArgument, fp::SaveToFile(P(), 0, path.c_str()));
    // The folder does not exist, and the save does not create it.
    EXPECT_EQ(kMxErrInvalidArgument, fp::SaveToFile(P(), 1, (dir + "/missing/x.txt").c_str()));
}

TEST_F(Profiles, EmptyProfileWritesOnlyTheHeader)
{
    // The user profile is untouched in this test, so it has a count of 0; saving it is allowed and
    // is not an error.
    const std::string path = Path("empty.txt");
    ASSERT_EQ(0, fp::SaveToFile(P(), 1, path.c_str()));
    EXPECT_EQ("0.00\t0.00\t0.00\t0\n", ReadFile(path));
}

TEST_F(Profiles, AShortWriteIsAnError)
{
    SmallProfile({1.0, 0.5, 0.25});
    // On Linux a write to this device fails as if the disk were full, so the save must not return
    // 0 for it.
    EXPECT_EQ(kMxErrInvalidArgument, fp::SaveToFile(P(), 1, "/dev/full"));
}

TEST_F(Profiles, WrittenProfilesReadBackEqual)
{
    // Gain and phase, 2001 points with a pitch that sums inexactly.
    fp::SProfiles p = P();
    const unsigned n = 2001;
    // From 0.07 to 200.07 Hz in steps of 0.1 there are 2000 steps and 2001 points. Adding 0.1
    // repeatedly as a double would drift, so the frequencies have to be counted in hundredths to
    // match on reading.
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.07, 200.07, 0.1, n));
    std::vector<double> gain(n), phase(n);
    for (unsigned i = 0; i < n; ++i) {
        // The remainder keeps gains below 10 and phases between -180 and 180, inside the limits,
        // while the values still differ along the curve.
        gain[i] = std::fmod(i * 0.0137, 10.0);
        phase[i] = -180.0 + std::fmod(i * 1.7, 360.0);
    }
    // A single zero gain is allowed; a file in which all gains are zero is refused, as a later
    // test shows.
    gain[0] = 0.0;
    ASSERT_EQ(0, fp::SetData(p, 1, n, 1, gain.data(), phase.data()));
    // A copy of what was really kept, after the cut to four decimals; comparing with the arrays
    // passed in would fail.
    const Profile written = user;
    const std::string path = Path("gainphase.txt");
    ASSERT_EQ(0, fp::SaveToFile(p, 1, path.c_str()));
    // Emptied so that the values compared below can come only from the file. The bundle p still
    // refers to this member.
    user = Profile();
    current = 0;
    ASSERT_EQ(0, fp::LoadFromFile(p, 1, path.c_str()));
    EXPECT_EQ(1, current) << "a file read selects the user profile";
    EXPECT_EQ(1, probeProfile);
    // The frequencies are kept as whole hundredths, so they are compared exactly and need no
    // tolerance.
    EXPECT_EQ(written.lStartFreq100, user.lStartFreq100);
    EXPECT_EQ(written.lEndFreq100, user.lEndFreq100);
    EXPECT_EQ(written.lFreqPitch100, user.lFreqPitch100);
    EXPECT_EQ(written.lDataCount, user.lDataCount);
    EXPECT_EQ(1, user.nDataFormat);
    ASSERT_EQ(written.vecGain.size(), user.vecGain.size());
    for (unsigned i = 0; i < n; ++i) {
        EXPECT_NEAR(written.vecGain[i], user.vecGain[i], 1e-15) << i;
        // The file holds 15 decimals for both columns, but a double near 180 is coarser than one
        // below 10, so the phase needs the wider tolerance.
        EXPECT_NEAR(written.vecPhase[i], user.vecPhase[i], 1e-13) << i;
    }
}

TEST_F(Profiles, SaveRightAfterAReadReproducesTheFile)
{
    // CRLF line ends, a signature and a complex layout: kept byte for byte.
    const std::string text =
        "\xEF\xBB\xBF"
        "1.00\t1.02\t0.01\t3\r\n1.00\t0.5+0.25i\r\n1.01\t0+2.5j\r\n1.02\t1.2E-3-4.5E-1i\r\n";
    const std::string in = Path("complex.txt");
    WriteFile(in, text);
    fp::SProfiles p = P();
    ASSERT_EQ(0, fp::LoadFromFile(p, 1, in.c_str()));
    EXPECT_EQ(2, user.nDataFormat);
    EXPECT_EQ(100u, user.lStartFreq100);
    EXPECT_NEAR(0.5590169943749475, user.vecGain[0], 1e-15);
    EXPECT_NEAR(2.5, user.vecGain[1], 1e-15);
    EXPECT_NEAR(90.0, user.vecPhase[1], 1e-12);
    // The third entry, 1.2E-3-4.5E-1i, splits at its second minus, and that minus stays with the
    // imaginary part: -0.45.
    EXPECT_DOUBLE_EQ(-0.45, user.vecImag[2]);
    const std::string out = Path("complex_out.txt");
    ASSERT_EQ(0, fp::SaveToFile(p, 1, out.c_str()));
    // The numbers alone could not restore the i and j or the line ends, so the text of the file
    // has to be kept when it is read.
    EXPECT_EQ(text, ReadFile(out));
    // Any change makes the save write the generated layout.
    const double gains[] = {1.0, 1.0, 1.0};
    // The same three points and the same range remain, yet the kept text no longer matches the
    // data and must be dropped.
    ASSERT_EQ(0, fp::SetGains(p, 1, 3, gains));
    ASSERT_EQ(0, fp::SaveToFile(p, 1, out.c_str()));
    // Found at position 0, the generated header is the very start of the file: the byte order mark
    // is gone and lines end in LF only.
    EXPECT_EQ(0u, ReadFile(out).find("1.00\t1.02\t0.01\t3\n1.00\t1.000000000000000\t0.000000000000000\n"));
}

TEST_F(Profiles, FrequenciesCountToTwoDecimals)
{
    // 0.025 is 0.02 once cut to two decimals: on the grid.
    const std::string path = Path("cut.txt");
    // The last entry is cut in the same way: 0.039 counts as 0.03, the end of the range, although
    // rounding would put it at 0.04.
    WriteFile(path, "0.01\t0.03\t0.01\t3\n0.01\t1\n0.025\t0.5\n0.039\t0.25\n");
    fp::SProfiles p = P();
    EXPECT_EQ(0, fp::LoadFromFile(p, 1, path.c_str()));
}

TEST_F(Profiles, LayoutComesFromTheFirstDataLine)
{
    // One value after the frequency means gain only, two mean gain and phase, and a complex number
    // means real and imaginary parts. Spaces separate fields as well as tabs do. The expected
    // values are those of the second entry.
    struct Case {
        const char* body;
        int format;
        double gain1;
        double phase1;
    } cases[] = {{"0.01 0.5\n0.02 2\n", 0, 2.0, 0.0},
                 {"0.01\t0.5\t10\n0.02\t2\t-20.5\n", 1, 2.0, -20.5},
                 {"0.01\t1+0i\n0.02\t0+1i\n", 2, 1.0, 90.0},
                 // Tokens, not lines, carry the entries after the first line.
                 {"0.01\t0.5\t10\n0.02\n2\n-20.5\n", 1, 2.0, -20.5}};
    for (const Case& c : cases) {
        const std::string path = Path("layout.txt");
        // The same path is written again for each case, which replaces the content of the one
        // before.
        WriteFile(path, std::string("0.01\t0.02\t0.01\t2\n") + c.body);
        fp::SProfiles p = P();
        ASSERT_EQ(0, fp::LoadFromFile(p, 1, path.c_str())) << c.body;
        EXPECT_EQ(c.format, user.nDataFormat) << c.body;
        EXPECT_NEAR(c.gain1, user.vecGain[1], 1e-15) << c.body;
        EXPECT_NEAR(c.phase1, user.vecPhase[1], 1e-12) << c.body;
    }
}

TEST_F(Profiles, DamagedOrForeignFilesAreRefusedAndChangeNothing)
{
    // A valid, selected profile is in place first, so a refused load has something it could spoil.
    SmallProfile({1.0, 0.5, 0.25});
    fp::SProfiles p = P();
    ASSERT_EQ(0, fp::SetCurrentProfile(p, 1));
    // The undamaged form; most of the cases below differ from it in one point, so the refusal can
    // be put down to that point.
    const std::string good = "0.01\t0.03\t0.01\t3\n0.01\t1\n0.02\t0.5\n0.03\t0.25\n";
    std::string utf16 = "\xFF\xFE";
    // Each character is followed by a zero byte, which gives little-endian UTF-16 after its
    // two-byte mark.
    for (char ch : good)
        utf16 += std::string(1, ch) + '\0';
    // A line the format would take but for its length.
    const std::string longLine = "0.01\t0.03\t0.01\t3\n0.01\t1." + std::string(2000, '0') + "\n0.02\t0.5\n0.03\t0.25\n";
    // The text is a std::string because some cases contain zero bytes, which would end a plain C
    // string early; the binary case gives its length for the same reason.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated after two entries", good.substr(0, good.find("0.03\t0.25"))},
        {"truncated in the header", "0.01\t0.03"},
        {"empty", ""},
        {"header only", "0.01\t0.03\t0.01\t3\n"},
        {"commas between fields", "0.01,0.03,0.01,3\n0.01,1\n0.02,0.5\n0.03,0.25\n"},
        {"semicolons between fields", "0.01;0.03;0.01;3\n0.01;1\n0.02;0.5\n0.03;0.25\n"},
        {"UTF-16", utf16},
        {"Latin-1 in a number",
         "0.01\t0.03\t0.01\t3\n0.01\t1\n0.02\t0\xB7"
         "5\n0.03\t0.25\n"},
        {"an over-long line", longLine},
        {"a frequency off the grid", "0.01\t0.03\t0.01\t3\n0.01\t1\n0.04\t0.5\n0.03\t0.25\n"},
        {"more entries than the count", good + "0.04\t0.1\n"},
        {"fewer entries than the count", "0.01\t0.03\t0.01\t3\n0.01\t1\n0.02\t0.5\n"},
        {"only zero gains", "0.01\t0.03\t0.01\t3\n0.01\t0\n0.02\t0\n0.03\t0\n"},
        {"a gain above 10", "0.01\t0.03\t0.01\t3\n0.01\t10.5\n0.02\t0.5\n0.03\t0.25\n"},
        {"a letter in a gain", "0.01\t0.03\t0.01\t3\n0.01\t1x\n0.02\t0.5\n0.03\t0.25\n"},
        {"a start of 0.00 Hz", "0.00\t0.02\t0.01\t3\n0.00\t1\n0.01\t0.5\n0.02\t0.25\n"},
        {"a count that does not fit the range", "0.01\t0.03\t0.01\t4\n0.01\t1\n0.02\t0.5\n0.03\t0.25\n0.04\t1\n"},
        {"a purely imaginary entry", "0.01\t0.02\t0.01\t2\n0.01\t1+0i\n0.02\t2.5i\n"},
        {"a second field that is no number", "0.01\t0.02\t0.01\t2\n0.01\tabc\n0.02\t1\n"},
        {"binary", std::string("\x7F"
                               "ELF\x02\x01\x01\0\0\0",
                               10)},
    };
    for (const Case& c : cases) {
        const std::string path = Path("damaged.txt");
        WriteFile(path, c.text);
        // Set back for each case, so a callback made during a refused load would show.
        probeProfile = -1;
        EXPECT_EQ(kMxErrInvalidArgument, fp::LoadFromFile(p, 1, path.c_str())) << c.what;
        // From here on the old state must be whole. An error may turn up only in the last line, so
        // a load has to check the entire file before it changes the profile, the kept text or the
        // selection.
        EXPECT_EQ(3u, user.lDataCount) << c.what;
        ASSERT_EQ(3u, user.vecGain.size()) << c.what;
        EXPECT_EQ(0.5, user.vecGain[1]) << c.what;
        // The profile was made by the setters, so no file text is held, and a refused file must
        // not leave its own behind.
        EXPECT_TRUE(fileText.empty()) << c.what;
        EXPECT_EQ(1, current) << c.what;
        EXPECT_EQ(-1, probeProfile) << c.what;
    }
    EXPECT_EQ(kMxErrInvalidArgument, fp::LoadFromFile(p, 1, (dir + "/none.txt").c_str()));
    EXPECT_EQ(kMxErrInvalidArgument, fp::LoadFromFile(p, 0, (dir + "/none.txt").c_str()));
    EXPECT_EQ(kMxErrNullPointer, fp::LoadFromFile(p, 1, nullptr));
}

// Runs `work` on a thread; false when it has not returned within 20 s (a
// call blocked on the FIFO at `fifo`, whose other end is then opened so that
// the call can end).
bool ReturnsInTime(const std::string& fifo, int openFlags, std::function<void()> work)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([done, work] {
        work();
        done->set_value();
    });
    // The limit is far above what a refusal takes, so a slow machine does not fail the test.
    const bool inTime = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!inTime) {
        // Non-blocking, so that opening the other end cannot itself hang when nobody is waiting at
        // the FIFO any more.
        const int other = ::open(fifo.c_str(), openFlags | O_NONBLOCK);
        finished.wait();
        if (other >= 0)
            ::close(other);
    }
    // A thread that is still joinable when destroyed ends the process. Joining also means the
    // caller's variables, which the work uses by reference, are no longer in use after the return.
    worker.join();
    return inTime;
}

// Something other than a regular file at the path is refused at once: a
// FIFO without a writer would hold the load for ever, /dev/zero never ends.
TEST_F(Profiles, AFifoDeviceOrFolderIsRefusedAtOnce)
{
    SmallProfile({1.0, 0.5, 0.25});
    fp::SProfiles p = P();
    // Path only builds the name and notes it for removal; mkfifo creates the entry.
    const std::string fifo = Path("pipe.txt");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string zero = Path("zero.txt");
    // A symbolic link, so the load has to judge what the path leads to and not only the entry
    // itself.
    ASSERT_EQ(0, ::symlink("/dev/zero", zero.c_str()));
    for (const std::string& path : {fifo, zero, dir}) {
        int result = 0;
        // The worker thread writes the result, and it is read only after ReturnsInTime has joined
        // that thread, so no lock is needed.
        EXPECT_TRUE(ReturnsInTime(fifo, O_WRONLY, [&] { result = fp::LoadFromFile(p, 1, path.c_str()); }))
            << path << ": the load did not return within 20 s";
        EXPECT_EQ(kMxErrInvalidArgument, result) << path;
        EXPECT_EQ(3u, user.lDataCount) << path;
        EXPECT_TRUE(fileText.empty()) << path;
    }
    // Nor does a save wait for a reader of a FIFO, or replace it.
    int saved = 0;
    EXPECT_TRUE(ReturnsInTime(fifo, O_RDONLY, [&] { saved = fp::SaveToFile(p, 1, fifo.c_str()); }))
        << "the save waited for a reader of the FIFO";
    EXPECT_EQ(kMxErrInvalidArgument, saved);
    struct stat info {};
    // lstat looks at the entry itself. A save that moved a finished file over the path would have
    // left a regular file here.
    ASSERT_EQ(0, ::lstat(fifo.c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A save that stops half way (a full disk) leaves the old file whole.
TEST_F(Profiles, ASaveCutShortLeavesTheOldFileWhole)
{
    fp::SProfiles p = P();
    // 2000 points at about 41 bytes a line make some 80 KB, far more than the 1000 bytes allowed
    // below, so the save is sure to be stopped.
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.01, 20.0, 0.01, 2000));
    const std::string path = Path("kept.txt");
    // Content that no save would produce, so a file that was partly overwritten or cut off cannot
    // pass for the old one.
    const std::string old(5000, 'o');
    WriteFile(path, old);
    struct rlimit saved {};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the save can report.
    ASSERT_EQ(0, ::sigaction(SIGXFSZ, &ignore, &previous));
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 1000;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    // The limit holds for the whole process, test output to a file included. The code is therefore
    // only stored here and checked after the limit and the signal handling are restored.
    const int result = fp::SaveToFile(p, 1, path.c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(kMxErrInvalidArgument, result);
    // The old file must stay in place until the new content has been written in full; opening it
    // for overwriting would already have emptied it.
    EXPECT_EQ(old, ReadFile(path));
    // Room again: the save goes through.
    EXPECT_EQ(0, fp::SaveToFile(p, 1, path.c_str()));
    EXPECT_NE(old, ReadFile(path));
}

TEST_F(Profiles, AFileOfTheLargestSizeIsRead)
{
    fp::SProfiles p = P();
    // 0.01 to 2000.00 Hz in steps of 0.01 is exactly 200000 points, the highest count allowed and
    // also the highest end frequency.
    ASSERT_EQ(0, fp::SetAttribs(p, 1, 0.01, 2000.0, 0.01, 200000));
    const std::string path = Path("large.txt");
    // At 41 bytes or more a line the file is over 8 MB, so a limit on the size of files that are
    // read has to lie above that.
    ASSERT_EQ(0, fp::SaveToFile(p, 1, path.c_str()));
    user = Profile();
    ASSERT_EQ(0, fp::LoadFromFile(p, 1, path.c_str()));
    EXPECT_EQ(200000u, user.lDataCount);
    // The count comes from the header, the size of the vector from the entries read; both must
    // reach the full number.
    EXPECT_EQ(200000u, user.vecGain.size());
}

}  // namespace
