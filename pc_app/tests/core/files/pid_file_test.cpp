// The pid file that tells the SDK's USB search of this process what to do,
// and the removal of the pid files of copies that no longer run.
#include "UserDataFolder.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "platform/ProcessList.h"
#include "platform/WxObjcIF.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using core1::ReadFile;
using core1::ScopedEnv;
using core1::TempDir;
using core1::WriteFile;

namespace {

// Each test runs against its own temporary home directory. The pid file's path is kept in static
// fields of Settings, so it outlives a test unless it is cleared.
class PidFileTest : public ::testing::Test {
protected:
    // Clears the path fixed by an earlier write. Without this, the next test in the same process
    // would go on using the folder of the previous test's home.
    void SetUp() override
    {
        Settings::PCAppConfigFilePath.clear();
        Settings::PCAppConfigFilePathFolder.clear();
    }
    // The same clearing runs at the end, so that no path into the deleted temporary home stays
    // behind for other tests.
    void TearDown() override { SetUp(); }
    // Only builds the path. Tests that need the folder create it themselves, which lets the
    // missing-folder case use the same fixture.
    fs::path Folder() const { return home_.path() / ".local/share/ZAVRIK/Vistrel"; }
    // Built from home_ and not from the environment, so it keeps naming the first home even when a
    // test changes HOME.
    fs::path OwnFile() const { return Folder() / ("pc_app_pid_" + std::to_string(::getpid()) + ".txt"); }
    bool Exists(const char* name) const { return fs::exists(Folder() / name); }

    // Must stay declared before env_, whose initializer reads home_.str(). Members are built in
    // this order and destroyed in reverse, so the environment object goes before the directory
    // does.
    TempDir home_;
    ScopedEnv env_{{"HOME", home_.str().c_str()}, {"XDG_DATA_HOME", nullptr}};
};

// The three writes go from text to longer text to nothing. The bytes must match with no newline or
// terminating zero, and the last write must leave none of the previous content.
TEST_F(PidFileTest, ContentsAreExactlyTheRequestBytes)
{
    fs::create_directories(Folder());
    Settings::WriteToConfigFile("REMOTE_MODE_ON");
    EXPECT_EQ(Settings::PCAppConfigFilePath, OwnFile().string());
    EXPECT_EQ(Settings::PCAppConfigFilePathFolder, Folder().string() + "/");
    EXPECT_EQ(ReadFile(OwnFile()), std::string("REMOTE_MODE_ON", 14));
    EXPECT_EQ(fs::file_size(OwnFile()), 14u);

    Settings::WriteToConfigFile("REMOTE_MODE_OFF");
    EXPECT_EQ(ReadFile(OwnFile()), std::string("REMOTE_MODE_OFF", 15));

    // An empty request empties the file but does not delete it: file_size would throw if the file
    // were gone.
    Settings::WriteToConfigFile("");
    EXPECT_EQ(fs::file_size(OwnFile()), 0u);

    // The path the SDK computes for this process is the same file.
    EXPECT_EQ(mxplatform::PidFilePath(::getpid()), OwnFile().string());
}

// A link planted at the pid file's path is replaced, and its target (any
// file of the user's) keeps what it held.
TEST_F(PidFileTest, PlantedLinkIsReplacedNotFollowed)
{
    fs::create_directories(Folder());
    const fs::path target = home_.path() / "precious.txt";
    WriteFile(target, "keep me");
    fs::create_symlink(target, OwnFile());
    Settings::WriteToConfigFile("REMOTE_MODE_ON");
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_FALSE(fs::is_symlink(OwnFile()));
    EXPECT_EQ(ReadFile(OwnFile()), "REMOTE_MODE_ON");
    // Nothing is left beside it.
    std::vector<std::string> names;
    // A helper file left over from the replacement would show up here as a second name.
    for (const auto& entry : fs::directory_iterator(Folder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{OwnFile().filename().string()});
}

// The second write happens under another HOME, yet must land in the first folder, because the
// stored path is reused once it is set.
TEST_F(PidFileTest, PathIsFixedByTheFirstWrite)
{
    fs::create_directories(Folder());
    Settings::WriteToConfigFile("REMOTE_MODE_ON");
    TempDir otherHome;
    ScopedEnv moved{{"HOME", otherHome.str().c_str()}};
    Settings::WriteToConfigFile("REMOTE_MODE_OFF");
    EXPECT_EQ(ReadFile(OwnFile()), "REMOTE_MODE_OFF");
}

// The path is still worked out and stored although the folder is absent. The write itself then has
// no effect and raises no error.
TEST_F(PidFileTest, MissingFolderIsNotCreatedAndNothingIsWritten)
{
    Settings::WriteToConfigFile("REMOTE_MODE_ON");
    EXPECT_EQ(Settings::PCAppConfigFilePath, OwnFile().string());
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(PidFileTest, RemoveConfigFileDeletesOnlyOwnFile)
{
    fs::create_directories(Folder());
    Settings::RemoveConfigFile();  // path not known yet: nothing to do
    Settings::WriteToConfigFile("REMOTE_MODE_ON");
    WriteFile(Folder() / "vistrel.xml", "<settings/>");
    Settings::RemoveConfigFile();
    EXPECT_FALSE(fs::exists(OwnFile()));
    EXPECT_TRUE(Exists("vistrel.xml"));
}

// Only 112 and 7 count as running. The results fit a search for "_<id>.txt" anywhere in the name:
// "pc_app_pid_112.txt.bak" contains "_112.txt" and stays, while "pc_app_pid_0112.txt" does not and
// goes.
TEST_F(PidFileTest, StaleFilesGoWhileRunningCopiesKeepTheirs)
{
    fs::create_directories(Folder());
    Settings::WriteToConfigFile("REMOTE_MODE_ON");
    for (const char* name :
         {"pc_app_pid_12.txt", "pc_app_pid_112.txt", "old_pc_app_pid_99.txt", "pc_app_pid_", "pc_app_pid_0112.txt",
          "pc_app_pid_112.txt.bak", "pc_app_pid_7.txt", "pc_app_pi", "vistrel.xml"}) {
        WriteFile(Folder() / name, "");
    }

    Settings::RemoveOldConfigFiles({112, 7});

    EXPECT_FALSE(Exists("pc_app_pid_12.txt"));  // "_12.txt" does not occur in "_112.txt"
    EXPECT_TRUE(Exists("pc_app_pid_112.txt"));
    // The pid file prefix need not stand at the start of the name for a file to be a candidate.
    EXPECT_FALSE(Exists("old_pc_app_pid_99.txt"));
    // A candidate without any number matches no running process, so it is removed.
    EXPECT_FALSE(Exists("pc_app_pid_"));
    EXPECT_FALSE(Exists("pc_app_pid_0112.txt"));  // no process id has a leading zero
    EXPECT_TRUE(Exists("pc_app_pid_112.txt.bak"));
    EXPECT_TRUE(Exists("pc_app_pid_7.txt"));
    EXPECT_TRUE(Exists("pc_app_pi"));  // too short to be a candidate
    EXPECT_TRUE(Exists("vistrel.xml"));
    EXPECT_TRUE(fs::exists(OwnFile()));  // this process runs, whatever the list says
}

// An empty list is taken as no information, not as proof that nothing runs; otherwise every copy's
// file would be deleted.
TEST_F(PidFileTest, EmptyProcessListRemovesNothing)
{
    fs::create_directories(Folder());
    // Makes the path known. Without it the test would pass for the reason covered by
    // NothingHappensBeforeThePathIsKnown.
    Settings::WriteToConfigFile("");
    WriteFile(Folder() / "pc_app_pid_12.txt", "");
    Settings::RemoveOldConfigFiles(std::vector<long>{});
    EXPECT_TRUE(Exists("pc_app_pid_12.txt"));
}

TEST_F(PidFileTest, NothingHappensBeforeThePathIsKnown)
{
    fs::create_directories(Folder());
    WriteFile(Folder() / "pc_app_pid_12.txt", "");
    Settings::RemoveOldConfigFiles({1});
    EXPECT_TRUE(Exists("pc_app_pid_12.txt"));
}

TEST_F(PidFileTest, RealProcessListKeepsLiveCopiesAndDropsEndedOnes)
{
    fs::create_directories(Folder());
    Settings::WriteToConfigFile("REMOTE_MODE_ON");

    // This child sleeps until the SIGKILL at the end, so its id stays in the process list during
    // the cleanup.
    pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    // This child exits at once and is waited for. Until it is reaped, an ended process keeps its
    // id and its entry under /proc, and could still look alive.
    pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);

    const std::string runningName = mxplatform::PidFileName(running);
    const std::string endedName = mxplatform::PidFileName(ended);
    // The parent writes both files with equal content, so only the state of the processes can
    // decide which one goes.
    WriteFile(Folder() / runningName, "REMOTE_MODE_ON");
    WriteFile(Folder() / endedName, "REMOTE_MODE_ON");

    // Called without a list, so the processes really running on the system decide.
    Settings::RemoveOldConfigFiles();

    EXPECT_TRUE(fs::exists(Folder() / runningName));
    EXPECT_FALSE(fs::exists(Folder() / endedName));
    EXPECT_TRUE(fs::exists(OwnFile()));
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

// A made-up proc directory holds 3000 numbered folders plus entries that must be skipped: names
// that are not numbers, one with a leading zero, one with a trailing letter, and a regular file.
TEST(ProcessListTest, ReadsEveryProcessWithoutACap)
{
    TempDir proc;
    for (long pid = 1; pid <= 3000; ++pid)
        fs::create_directory(proc.path() / std::to_string(pid));
    for (const char* other : {"self", "sys", "0123", "12a"})
        fs::create_directory(proc.path() / other);
    WriteFile(proc.path() / "4000", "a file, not a process");

    std::vector<long> ids = Platform::RunningProcessIds(proc.str());
    // Directory order is unspecified, so the ids are sorted before the first and last are checked.
    std::sort(ids.begin(), ids.end());
    // An assertion and not an expectation, because front() and back() on an empty vector are
    // undefined. Accepting "0123" would make the count 3001.
    ASSERT_EQ(ids.size(), 3000u);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 3000);
}

TEST(ProcessListTest, RealListHoldsThisProcessAndItsExecutable)
{
    std::vector<long> ids = Platform::RunningProcessIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<long>(::getpid())), ids.end());
    EXPECT_EQ(Platform::ProcessExecutable(::getpid()), fs::read_symlink("/proc/self/exe").string());
}

TEST(ProcessListTest, RunningInstancesCountCopiesOfThisExecutable)
{
    // Other copies of this test program may come and go while it runs, so
    // only the lower bounds are certain.
    EXPECT_GE(WxObjcIF::CountRunningInstances(), 1u);
    // A forked child runs the same executable, so it counts as a further copy as soon as fork
    // returns: this process plus the child gives at least 2.
    pid_t copy = ::fork();
    if (copy == 0) {
        ::pause();
        ::_exit(0);
    }
    EXPECT_GE(WxObjcIF::CountRunningInstances(), 2u);
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
}

}  // namespace
