// The calibration target file: which lines and fields are read, which
// texts are numbers, and that a file that fails gives no targets at all.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "calibration/CalibTargetFile.h"

namespace {

using Chroma::CalibTargetFile::Read;
using Chroma::CalibTargetFile::Result;
using Chroma::CalibTargetFile::Targets;

// Marks a field that holds no number. It cannot be mistaken for a value from a file, because the
// cases below expect both "inf" and "1e999" to be rejected.
constexpr double kNone = HUGE_VAL;

// A file holding bytes, removed with the test.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        // mkstemp writes the final name over the six X, so this must be a writable array, and path
        // is copied only after the call.
        char name[] = "/tmp/vistrel-targetsXXXXXX";
        const int fd = mkstemp(name);
        path = name;
        // Without a file nothing is written, and the failure shows up later, when Read does not
        // give the expected result.
        if (fd >= 0) {
            (void)!write(fd, bytes.data(), bytes.size());
            close(fd);
        }
    }
    ~TempFile() { std::remove(path.c_str()); }
    // The destructor removes whatever this names, so a copy of the object would delete the file
    // while the other still needs it.
    std::string path;
};

const std::string kFourLines = "0.3127\t0.3290\t100\r\n0.64\t0.33\t20\r\n0.3\t0.6\t70\r\n0.15\t0.06\t10\r\n";

struct Case {
    const char* name;
    std::string bytes;
    bool singlePoint;
    Result result;
    // Left empty for a failing case, which is compared with the targets as they were before the
    // call.
    Targets expected;  // when read
};

// Fields not given stay kNone: Rows({{0.31}}) sets one x and leaves the other eleven fields
// infinite. Indexing is unchecked, so pass at most four rows of three values.
Targets Rows(std::vector<std::vector<double>> rows)
{
    Targets t;
    for (auto& row : t)
        row.fill(kNone);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            t[r][c] = rows[r][c];
    return t;
}

TEST(CalibTargetFile, LinesAndFieldsAsTheUserWroteThem)
{
    // The UTF-8 signature is a literal of its own because a hex escape takes in every hex digit
    // after it, and would swallow the 0 of "0.31".
    const std::vector<Case> cases = {
        {"four CR LF lines", kFourLines, false, Result::Read,
         Rows({{0.3127, 0.3290, 100}, {0.64, 0.33, 20}, {0.3, 0.6, 70}, {0.15, 0.06, 10}})},
        {"single point reads the white line only", kFourLines, true, Result::Read, Rows({{0.3127, 0.3290, 100}})},
        {"two lines", "0.3127\t0.329\t100\n0.64\t0.33\t20\n", false, Result::Read,
         Rows({{0.3127, 0.329, 100}, {0.64, 0.33, 20}})},
        {"an empty y field", "0.31\t\t100\n", false, Result::Read, Rows({{0.31, kNone, 100}})},
        {"no TAB is all x", "0.31\n", false, Result::Read, Rows({{0.31}})},
        {"a fourth field is ignored", "0.31\t0.32\t100\tnotes\n", false, Result::Read, Rows({{0.31, 0.32, 100}})},
        {"a fifth line is never read", kFourLines + "letters\n", false, Result::Read,
         Rows({{0.3127, 0.3290, 100}, {0.64, 0.33, 20}, {0.3, 0.6, 70}, {0.15, 0.06, 10}})},
        {"a leading blank is accepted", " 0.31\t +0.32\t-5\n", false, Result::Read, Rows({{0.31, 0.32, -5}})},
        {"an exponent", "3.1e-1\t0.32\t1E2\n", false, Result::Read, Rows({{0.31, 0.32, 100}})},
        {"a last line without a line feed", "0.31\t0.32\t100", false, Result::Read, Rows({{0.31, 0.32, 100}})},
        {"a letter after a number", "0.31a\t0.32\t100\n", false, Result::Invalid, {}},
        {"letters for y", "0.31\tabc\t100\n", false, Result::Invalid, {}},
        {"letters for Lv on the blue line",
         "0.3\t0.3\t1\n0.3\t0.3\t1\n0.3\t0.3\t1\n0.3\t0.3\tLv\n",
         false,
         Result::Invalid,
         {}},
        {"1e999 is out of range", "0.31\t0.32\t1e999\n", false, Result::Invalid, {}},
        {"a trailing blank", "0.31 \t0.32\t100\n", false, Result::Invalid, {}},
        {"the UTF-8 signature",
         "\xEF\xBB\xBF"
         "0.31\t0.32\t100\n",
         false,
         Result::Invalid,
         {}},
        {"inf is no decimal number", "inf\t0.32\t100\n", false, Result::Invalid, {}},
        {"a hexadecimal number", "0x1p-2\t0.32\t100\n", false, Result::Invalid, {}},
        {"a line over 4096 bytes", std::string(4097, '1') + "\n", false, Result::Invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.bytes);
        // No case expects a 7, so a leftover one shows a field that Read did not set. After a
        // failure all twelve must still be 7, even when three good lines came before the bad one.
        Targets targets = Rows({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
        const Targets before = targets;
        EXPECT_EQ(Read(file.path, c.singlePoint, targets), c.result);
        const Targets& want = c.result == Result::Read ? c.expected : before;
        for (size_t r = 0; r < 4; ++r)
            for (size_t f = 0; f < 3; ++f) {
                // Infinity minus infinity is NaN, which no tolerance can judge, so absent fields
                // are tested by kind.
                if (std::isinf(want[r][f]))
                    EXPECT_TRUE(std::isinf(targets[r][f])) << r << "," << f;
                else
                    EXPECT_NEAR(targets[r][f], want[r][f], 1e-12) << r << "," << f;
            }
    }
}

TEST(CalibTargetFile, AFileThatCannotBeOpenedGivesNothing)
{
    Targets targets = Rows({{7, 7, 7}});
    EXPECT_EQ(Read("/nonexistent/vistrel/targets.txt", false, targets), Result::Unreadable);
    EXPECT_EQ(targets[0][0], 7);
    // A folder opens but cannot be read.
    EXPECT_NE(Read("/tmp", false, targets), Result::Read);
    // Either failing result will do for a folder, but the 7 must have outlived both calls.
    EXPECT_EQ(targets[0][0], 7);
}

TEST(CalibTargetFile, NumbersAreReadWithAPointWhateverTheLocale)
{
    TempFile file("0.5\t0.25\t12.5\n");
    Targets targets;
    // Stops here on failure, since the values below mean something only after a successful read.
    ASSERT_EQ(Read(file.path, true, targets), Result::Read);
    EXPECT_DOUBLE_EQ(targets[0][0], 0.5);
    EXPECT_DOUBLE_EQ(targets[0][2], 12.5);
    // A reader that followed a comma locale would take this as 0.5; with a point, the number ends
    // at 0 and the rest makes the field invalid.
    TempFile comma("0,5\t0.25\t12.5\n");
    EXPECT_EQ(Read(comma.path, true, targets), Result::Invalid);
}

}  // namespace
