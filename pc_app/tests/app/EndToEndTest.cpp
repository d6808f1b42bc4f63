// The real executable: started under the simulated instrument's USB launcher
// with a data home of its own, its main window found on the X server, its
// title and picture read, and closed with the window manager's close
// message, with nothing of the toolkit's or debug output on its terminal;
// and "/d", which deletes only the program's folder. Labels gui and
// usb: run under xvfb-run and umockdev-wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "xwinshot/xwinshot.h"

namespace {

using apptest::Child;
using apptest::Ending;
using apptest::TempDir;

// The environment of the program: English, its data home, and for the
// sanitizer builds the suppressions of the tree plus the one-time
// allocations of the font and message-bus libraries that GTK starts.
Child::Environment ProgramEnvironment(const TempDir& home)
{
    const std::string suppressions = home / "lsan.supp";
    apptest::WriteFile(suppressions,
                       apptest::ReadFile(LSAN_SUPPRESSIONS) + "\nleak:libfontconfig.so\nleak:libdbus-1.so\n");
    return {{"XDG_DATA_HOME", home / "data"},
            {"LANG", "en_US.UTF-8"},
            {"LC_ALL", std::nullopt},
            {"LC_MESSAGES", std::nullopt},
            {"LANGUAGE", std::nullopt},
            {"NO_AT_BRIDGE", "1"},
            {"LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0"}};
}

std::string EnglishText(const std::string& key)
{
    const auto catalog = apptest::ReadCatalogSource(std::string(CATALOG_SOURCE_DIR) + "/en.po");
    const auto it = catalog.find(key);
    return it == catalog.end() ? "(no text)" : it->second;
}

// The lines of the program's output that a user should never see on the
// terminal: the toolkit's complaints about a drawing or a layout, and debug
// or trace records.
std::vector<std::string> NoiseLines(const std::string& output)
{
    std::vector<std::string> noise;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"Gtk-CRITICAL", "Gtk-WARNING", "pixman", "Trace:", "Debug:"})
            if (line.find(mark) != std::string::npos) {
                noise.push_back(line);
                break;
            }
    return noise;
}

TEST(EndToEnd, TheMainWindowShowsTheInstrumentAndClosesCleanly)
{
    TempDir home("vistrel-e2e");
    const std::string folder = home / "data/ZAVRIK/Vistrel";
    xwinshot::Screen screen;
    ASSERT_TRUE(screen.Ok()) << "no X display (run under xvfb-run)";

    Child program({MXSIM_PROGRAM, "--family", "mx7", "--serial", "12345678", "--probe", "1:810:11111111", "--usb",
                   "serial=12345678,product=6e31", "--", VISTREL_PROGRAM},
                  ProgramEnvironment(home), home / "output.txt");
    ASSERT_TRUE(program.Started());

    xwinshot::Image picture;
    const unsigned long window =
        xwinshot::WaitForSettledWindow(screen, program.Pid(), std::chrono::seconds(150), &picture);
    ASSERT_NE(window, 0u) << "no window of the program showed\n" << program.Wait(std::chrono::seconds(1)).output;
    EXPECT_EQ(screen.Title(window), EnglishText("OVERALL_TITLE"));
    EXPECT_GE(picture.width, 400);
    EXPECT_GE(picture.height, 300);
    std::filesystem::create_directories(SCREENS_DIR);
    EXPECT_TRUE(xwinshot::WritePng(std::string(SCREENS_DIR) + "/startup_main_window.png", picture));

    // While it runs, its pid file is there (the program is a child of the
    // launcher).
    const long pid = screen.Pid(window);
    ASSERT_GT(pid, 0);
    EXPECT_NE(pid, program.Pid());
    EXPECT_TRUE(apptest::Exists(folder + "/pc_app_pid_" + std::to_string(pid) + ".txt"));

    ASSERT_TRUE(screen.RequestClose(window));
    const Ending ending = program.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << "the program did not end after the close request\n" << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;
    // The probe's load read its sync mode, which once left a trace line.
    EXPECT_EQ(NoiseLines(ending.output), std::vector<std::string>{}) << ending.output;
    EXPECT_EQ(apptest::ListTree(folder), (std::vector<std::string>{"vistrel.xml"}));
    EXPECT_NE(apptest::ReadFile(folder + "/vistrel.xml").find("<settings>"), std::string::npos);
}

struct DeleteCase {
    const char* name;
    bool otherProgram;  // the maker folder also holds another program's folder
    std::vector<std::string> left;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class DeleteOption : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteOption, DeletesOnlyTheProgramsFolderWithoutAWindow)
{
    const DeleteCase& c = GetParam();
    TempDir home("vistrel-delete");
    const std::string data = home / "data";
    const std::string program = data + "/ZAVRIK/Vistrel";
    ASSERT_TRUE(apptest::WriteFile(program + "/vistrel.xml", "<settings/>\n"));
    ASSERT_TRUE(apptest::WriteFile(program + "/pc_app_pid_1.txt", "REMOTE_MODE_ON"));
    ASSERT_TRUE(apptest::WriteFile(program + "/exports/list.csv", "No.\n"));
    ASSERT_TRUE(apptest::WriteFile(data + "/outside/keep.txt", "kept"));
    // A link inside the folder is removed, never followed.
    std::filesystem::create_directory_symlink(data + "/outside", program + "/linked");
    if (c.otherProgram) {
        ASSERT_TRUE(apptest::WriteFile(data + "/ZAVRIK/OtherTool/data.txt", "theirs"));
    }

    xwinshot::Screen screen;
    ASSERT_TRUE(screen.Ok()) << "no X display (run under xvfb-run)";
    screen.WatchMaps();
    Child vistrel({VISTREL_PROGRAM, "/d"}, ProgramEnvironment(home), home / "output.txt");
    ASSERT_TRUE(vistrel.Started());
    const pid_t pid = vistrel.Pid();
    const Ending ending = vistrel.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.finished) << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    EXPECT_EQ(ending.status, 0) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;
    EXPECT_TRUE(screen.MappedWindowsOf(pid).empty()) << "a window was shown";
    EXPECT_EQ(apptest::ListTree(data), c.left);
    EXPECT_EQ(apptest::ReadFile(data + "/outside/keep.txt"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Folders, DeleteOption,
                         ::testing::Values(DeleteCase{"BesideAnotherProgram",
                                                      true,
                                                      {"ZAVRIK", "ZAVRIK/OtherTool", "ZAVRIK/OtherTool/data.txt",
                                                       "outside", "outside/keep.txt"}},
                                           DeleteCase{"Alone", false, {"outside", "outside/keep.txt"}}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace
