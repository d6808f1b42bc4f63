// The README's run without a display (scripts/run-headless): the real
// executable under an Xvfb of the script's own against the simulated MX-7
// body on emulated USB; the script types Ctrl+M into the main window,
// photographs it after the first result, at the size where it shows whole,
// and closes it. The picture is the main window's at that size, and the
// instrument was asked for exactly one measurement.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "AppTestSupport.h"

namespace {

using apptest::Child;
using apptest::Ending;
using apptest::TempDir;

// Width and height from a PNG file's header; false when it is none.
bool PngSize(const std::string& path, unsigned& width, unsigned& height)
{
    const std::string bytes = apptest::ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return true;
}

TEST(RunHeadless, TheScriptPhotographsTheMainWindowAfterOneMeasurement)
{
    TempDir home("vistrel-run");
    const std::string suppressions = home / "lsan.supp";
    apptest::WriteFile(suppressions,
                       apptest::ReadFile(LSAN_SUPPRESSIONS) + "\nleak:libfontconfig.so\nleak:libdbus-1.so\n");
    const std::string shot = std::string(SCREENS_DIR) + "/run_first_measurement.png";
    const std::string transcript = home / "transcript.txt";
    std::filesystem::create_directories(SCREENS_DIR);

    Child script({RUN_HEADLESS_SCRIPT, PROGRAM_BIN_DIR, shot, transcript},
                 {{"XDG_DATA_HOME", home / "data"},
                  {"LANG", "en_US.UTF-8"},
                  {"LC_ALL", std::nullopt},
                  {"LC_MESSAGES", std::nullopt},
                  {"LANGUAGE", std::nullopt},
                  {"NO_AT_BRIDGE", "1"},
                  // The script starts an X server of its own.
                  {"DISPLAY", std::nullopt},
                  {"LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0"}},
                 home / "output.txt");
    ASSERT_TRUE(script.Started());
    const Ending ending = script.Wait(std::chrono::seconds(360));
    ASSERT_TRUE(ending.finished) << "the script did not end\n" << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    ASSERT_EQ(ending.status, 0) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;

    // The path is the last line the script prints.
    std::string output = ending.output;
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    EXPECT_EQ(output.substr(output.rfind('\n') + 1), shot) << ending.output;

    unsigned width = 0, height = 0;
    ASSERT_TRUE(PngSize(shot, width, height)) << shot;
    // The window whole, at the size the script gives it.
    EXPECT_EQ(width, 2640u);
    EXPECT_EQ(height, 800u);

    // One measurement command reached the instrument, in its wire form.
    const std::string wire = apptest::ReadFile(transcript);
    const std::regex measure(R"(<- (XYZ,1|MES,1|MES,2|MSD,1)\\r)");
    const auto found = std::distance(std::sregex_iterator(wire.begin(), wire.end(), measure), std::sregex_iterator());
    EXPECT_EQ(found, 1) << wire;
}

}  // namespace
