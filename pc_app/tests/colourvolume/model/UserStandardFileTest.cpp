// The user standard file: five TAB-separated lines read into the standard,
// every malformed file refused with the standard left as it was. The same
// table runs in the C locale and in a decimal-comma locale, where the
// locale's mark is taken besides ".".
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "colourvolume/ColorVolumeProperty.h"

namespace {

using ColorVolume::Standard;
using ColorVolume::StandardData;

// Writes small text files to a folder of the test's own and loads them into a Standard. A table
// pairs each text with whether it loads and, if so, the gamma and chromaticities expected. Every
// load starts from the same user standard, whose values differ from those in the table, so a
// refused file that changed even one value shows. The expectation for a decimal comma depends on
// the locale the process runs in.
constexpr double kTol = 1e-12;

// Asks the C library for the mark in force at the time of the call, so the same binary adapts to
// the locale it runs in.
bool CommaLocale() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

const char kGood[] =
    "<Gamma>\t2.4\n<W_xy>\t0.3127\t0.329\n<R_xy>\t0.64\t0.33\n<G_xy>\t0.30\t0.60\n<B_xy>\t0.15\t0.06\n";
const StandardData kGoodData = {0.3127, 0.329, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};

// Loads: -1 never, 1 always, 0 only where the locale's mark is ",".
struct FileCase {
    const char* name;
    std::string text;
    int loads;
    // The defaults let a row that keeps the good values stop after loads. Refused rows never use
    // gamma or data.
    double gamma = 2.4;
    StandardData data = kGoodData;
};

// kGood with one line replaced (line 0..4).
std::string GoodWith(int line, const std::string& replacement)
{
    std::string lines[5] = {"<Gamma>\t2.4", "<W_xy>\t0.3127\t0.329", "<R_xy>\t0.64\t0.33", "<G_xy>\t0.30\t0.60",
                            "<B_xy>\t0.15\t0.06"};
    // Only this entry changes, and every line, the last included, gets a newline below, so a case
    // differs from the good file in one respect.
    lines[line] = replacement;
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

std::vector<FileCase> Cases()
{
    // The expected data when only the white point differs; 0.5 + 0.5 = 1 is the largest sum a
    // valid pair may have.
    StandardData halfWhite = kGoodData;
    halfWhite.wx = 0.5;
    halfWhite.wy = 0.5;
    // sizeof kGood counts the closing NUL, so sizeof - 2 drops that and the last newline. The
    // collinear primaries share y = 0.25, so their triangle has no area. Gamma 9.99 loads while 0
    // and 10 do not. The value 1,000.5 is refused in both locales, whereas 2,4 is read as 2.4
    // where the comma is the decimal mark.
    return {
        {"good", kGood, 1},
        {"trailing TABs",
         "<Gamma>\t2.4\t\n<W_xy>\t0.3127\t0.329\t\n<R_xy>\t0.64\t0.33\t\n<G_xy>\t0.30\t0.60\t\n<B_xy>\t0.15\t0.06\t\n",
         1},
        {"double TABs",
         "<Gamma>\t\t2.4\n<W_xy>\t\t0.3127\t\t0.329\n<R_xy>\t\t0.64\t\t0.33\n<G_xy>\t\t0.30\t\t0.60\n"
         "<B_xy>\t\t0.15\t\t0.06\n",
         1},
        {"CR LF line ends",
         "<Gamma>\t2.4\r\n<W_xy>\t0.3127\t0.329\r\n<R_xy>\t0.64\t0.33\r\n<G_xy>\t0.30\t0.60\r\n<B_xy>\t0.15\t0.06\r\n",
         1},
        {"CR line ends",
         "<Gamma>\t2.4\r<W_xy>\t0.3127\t0.329\r<R_xy>\t0.64\t0.33\r<G_xy>\t0.30\t0.60\r<B_xy>\t0.15\t0.06", 1},
        {"no line end after the last line", std::string(kGood, sizeof kGood - 2), 1},
        {"UTF-8 byte-order mark", std::string("\xEF\xBB\xBF") + kGood, 1},
        {"lower-case tag", GoodWith(0, "<gamma>\t2.4"), -1},
        {"space instead of TAB", GoodWith(0, "<Gamma> 2.4"), -1},
        {"blank line before line 5",
         "<Gamma>\t2.4\n<W_xy>\t0.3127\t0.329\n<R_xy>\t0.64\t0.33\n<G_xy>\t0.30\t0.60\n\n<B_xy>\t0.15\t0.06\n", -1},
        {"extra lines after line 5", std::string(kGood) + "\n<Gamma>\tnone\nmore text\n", 1},
        {"wrong order",
         "<Gamma>\t2.4\n<R_xy>\t0.64\t0.33\n<W_xy>\t0.3127\t0.329\n<G_xy>\t0.30\t0.60\n<B_xy>\t0.15\t0.06\n", -1},
        {"too few fields", GoodWith(2, "<R_xy>\t0.64"), -1},
        {"too many fields", GoodWith(2, "<R_xy>\t0.64\t0.33\t0.1"), -1},
        {"trailing space in a value", GoodWith(0, "<Gamma>\t2.4 "), -1},
        {"a value that is no number", GoodWith(3, "<G_xy>\tgreen\t0.60"), -1},
        {"thousands separator", GoodWith(0, "<Gamma>\t1,000.5"), -1},
        {"gamma 0", GoodWith(0, "<Gamma>\t0"), -1},
        {"gamma 10", GoodWith(0, "<Gamma>\t10"), -1},
        {"gamma 9.99", GoodWith(0, "<Gamma>\t9.99"), 1, 9.99},
        {"x = 0", GoodWith(2, "<R_xy>\t0\t0.33"), -1},
        {"x + y = 1.2", GoodWith(3, "<G_xy>\t0.6\t0.6"), -1},
        {"(0.5, 0.5)", GoodWith(1, "<W_xy>\t0.5\t0.5"), 1, 2.4, halfWhite},
        {"four good lines only", "<Gamma>\t2.4\n<W_xy>\t0.3127\t0.329\n<R_xy>\t0.64\t0.33\n<G_xy>\t0.30\t0.60\n", -1},
        // Clockwise primaries: the reference would have no inverse.
        {"BT.709 with red and blue exchanged",
         "<Gamma>\t2.2\n<W_xy>\t0.3127\t0.329\n<R_xy>\t0.15\t0.06\n<G_xy>\t0.30\t0.60\n<B_xy>\t0.64\t0.33\n", -1},
        {"three collinear primaries",
         "<Gamma>\t2.2\n<W_xy>\t0.3127\t0.329\n<R_xy>\t0.625\t0.25\n<G_xy>\t0.375\t0.25\n<B_xy>\t0.125\t0.25\n", -1},
        {"empty file", "", -1},
        {"decimal comma", GoodWith(0, "<Gamma>\t2,4"), 0},
    };
}

// Each test gets a fresh folder and at most one file in it; file stays empty until Write is
// called, which TearDown uses to decide what to remove.
class UserStandardFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so the template must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/cv-user-standard-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        if (!file.empty())
            unlink(file.c_str());
        // rmdir removes only an empty folder, so the file has to be unlinked first.
        rmdir(dir.c_str());
    }

    wxString Write(const std::string& text)
    {
        file = dir + "/standard.txt";
        // Binary mode leaves the CR and LF bytes as the case gives them, and trunc removes the
        // text of the previous case, since all cases share one path.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the text to disk before the caller passes the path to the loader.
        out.close();
        return wxString::FromUTF8(file);
    }

    // A user standard already in force, which a refused file must keep.
    static Standard Previous()
    {
        Standard s;
        // The type comes first because setting USER clears the chromaticities; in the other order
        // SetData's values would be lost.
        s.SetType(ColorVolume::USER);
        s.gamma = 1.8;
        s.SetData({0.31, 0.32, 0.70, 0.29, 0.21, 0.71, 0.14, 0.05});
        return s;
    }

    static void ExpectSame(const Standard& s, double gamma, const StandardData& d, const std::string& name)
    {
        // The type is checked as well: both a load and a refusal must leave it at USER.
        EXPECT_EQ(s.GetType(), ColorVolume::USER) << name;
        EXPECT_NEAR(s.gamma, gamma, kTol) << name;
        StandardData got;
        s.GetData(got);
        const double g[8] = {got.wx, got.wy, got.rx, got.ry, got.gx, got.gy, got.bx, got.by};
        const double e[8] = {d.wx, d.wy, d.rx, d.ry, d.gx, d.gy, d.bx, d.by};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(g[i], e[i], kTol) << name << " value " << i;
    }

    std::string dir;
    std::string file;
};

TEST_F(UserStandardFileTest, EveryFileLoadsOrIsRefusedWithNothingChanged)
{
    const bool comma = CommaLocale();
    for (const FileCase& c : Cases()) {
        // A new standard for each case, so values loaded from one file cannot pass for kept ones
        // in the next.
        Standard s = Previous();
        const bool expected = c.loads == 1 || (c.loads == 0 && comma);
        EXPECT_EQ(s.LoadUserDefinedFile(Write(c.text)), expected) << c.name << (comma ? " (decimal comma)" : " (C)");
        if (expected) {
            ExpectSame(s, c.gamma, c.data, c.name);
        } else {
            StandardData before;
            Previous().GetData(before);
            ExpectSame(s, 1.8, before, c.name);
        }
    }
}

TEST_F(UserStandardFileTest, NoPathAndNoFileAreRefused)
{
    Standard s = Previous();
    EXPECT_FALSE(s.LoadUserDefinedFile(wxString()));
    EXPECT_FALSE(s.LoadUserDefinedFile(wxString::FromUTF8(dir + "/missing.txt")));
    // A folder opens but cannot be read.
    EXPECT_FALSE(s.LoadUserDefinedFile(wxString::FromUTF8(dir)));
    StandardData before;
    Previous().GetData(before);
    ExpectSame(s, 1.8, before, "no file");
}

TEST_F(UserStandardFileTest, BuiltInTypeStaysWhileAFileLoads)
{
    Standard s;
    s.SetType(ColorVolume::BT709);
    ASSERT_TRUE(s.LoadUserDefinedFile(Write(GoodWith(0, "<Gamma>\t2.6"))));
    // Loading replaces gamma and the chromaticities but does not switch the type to USER. A caller
    // that wants USER sets it before loading, since setting it afterwards clears the
    // chromaticities.
    EXPECT_EQ(s.GetType(), ColorVolume::BT709);
    EXPECT_NEAR(s.gamma, 2.6, kTol);
}

}  // namespace
