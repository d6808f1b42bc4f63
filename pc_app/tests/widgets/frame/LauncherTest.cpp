// The real launcher: it starts the executable it is given with exactly the
// arguments given, no shell in between, and reports a program that cannot
// start.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "support/WaitUntil.h"
#include "widgets/PosixProgramLauncher.h"

namespace {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/launcher_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }
    bool Exists(const std::string& name) const { return ::access((m_dir + "/" + name).c_str(), F_OK) == 0; }

    std::string m_dir;
};

TEST_F(LauncherTest, StartsTheNamedExecutableWithItsArgumentsAsTheyStand)
{
    // A shell would run the substitution, split at the blanks and the
    // semicolon, and make the files "marker", "injected" and "x".
    const std::string name = "marker $(touch injected) ; touch x";
    Chroma::PosixProgramLauncher launcher;
    // The child starts in this folder (the relative names land there).
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir));
    const bool started = launcher.Start("/usr/bin/touch", {name});
    ASSERT_TRUE(wxSetWorkingDirectory(before));
    ASSERT_TRUE(started);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return Exists(name); }, "the file the program makes"));
    EXPECT_FALSE(Exists("injected"));
    EXPECT_FALSE(Exists("x"));
    EXPECT_FALSE(Exists("marker"));
}

TEST_F(LauncherTest, AProgramThatCannotStartIsReported)
{
    Chroma::PosixProgramLauncher launcher;
    EXPECT_FALSE(launcher.Start(m_dir + "/no such program", {}));
    // A text that only a shell could run is no program either.
    EXPECT_FALSE(launcher.Start("touch " + m_dir + "/made", {}));
    EXPECT_FALSE(Exists("made"));
}

}  // namespace
