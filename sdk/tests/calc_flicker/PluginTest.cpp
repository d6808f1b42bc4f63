// The optional plug-in, end to end: a probe program and a copy of
// libMXSDK2Calc.so in a fresh folder, with plug-ins that pass or fail the
// location, type, owner and permission rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWithPlugin = "mode=1 rc=0 svm=0.200000000 lines=1639 fmax=1000";

// Gives each test its own folder. The probe runs as a new process each time and loads the library
// afresh, so a test can swap the plug-in between two runs.
class PluginSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/calc_plugin_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::copy_file(PROBE_PATH, dir / "probe");
        fs::copy_file(LIBRARY_PATH, dir / "libMXSDK2Calc.so");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path plugin() const { return dir / "MXSDK2User.so"; }
    void install(const char* source, mode_t mode, const fs::path& where)
    {
        fs::copy_file(source, where, fs::copy_options::overwrite_existing);
        // chmod sets the exact bits whatever the umask or the source file's mode, which the
        // permission tests depend on.
        ASSERT_EQ(chmod(where.c_str(), mode), 0);
    }
    void install(const char* source, mode_t mode) { install(source, mode, plugin()); }

    // The probe's report line, run from `cwd`.
    std::string run(bool load, const fs::path& cwd = "/")
    {
        // The probe's path is absolute, so `cwd` changes only the working directory. If cd fails,
        // the probe does not run and the status is nonzero.
        const std::string cmd = "cd '" + cwd.string() + "' && '" + (dir / "probe").string() + "' " + (load ? "1" : "0");
        FILE* p = popen(cmd.c_str(), "r");
        if (!p)
            return "popen failed";
        char line[256] = {};
        const bool got = std::fgets(line, sizeof line, p) != nullptr;
        const int status = pclose(p);
        if (!got || status != 0)
            return "probe failed: " + std::to_string(status);
        std::string s(line);
        if (!s.empty() && s.back() == '\n')
            s.pop_back();
        return s;
    }
    static std::string builtIn()
    {
        // The CIE 249:2022 threshold at the tone's line, all 16385 lines.
        const double f = 164 * 20000.0 / 32768;
        // f is 100.09765625 Hz, which gives a threshold near 0.2609 and an SVM near 0.383, well
        // apart from the plug-in's 0.2.
        const double tm = 2.8650000000000005e-05 * std::pow(f, 1.543) + 0.225 + 20.0 * std::exp(-f / 10.0);
        char buf[128];
        std::snprintf(buf, sizeof buf, "rc=0 svm=%.9f lines=16385 fmax=10000", 0.1 / tm);
        return buf;
    }

    fs::path dir;
};

TEST_F(PluginSandbox, TrustedPluginBesideTheLibraryIsUsed)
{
    install(PLUGIN_PATH, 0755);
    EXPECT_EQ(run(true), kWithPlugin);
    // Owner read and write is enough; no execute bit is needed.
    install(PLUGIN_PATH, 0600);
    EXPECT_EQ(run(true), kWithPlugin);
}

TEST_F(PluginSandbox, ObjectsWithoutPluginLoadingIgnoreIt)
{
    install(PLUGIN_PATH, 0755);
    EXPECT_EQ(run(false), "mode=0 " + builtIn());
}

TEST_F(PluginSandbox, NoPluginMeansTheBuiltInCurve) { EXPECT_EQ(run(true), "mode=0 " + builtIn()); }

TEST_F(PluginSandbox, PluginWithoutTheFunctionIsClosedAgain)
{
    install(PLUGIN_NOSYMBOL_PATH, 0755);
    EXPECT_EQ(run(true), "mode=0 " + builtIn());
}

TEST_F(PluginSandbox, WritableByOthersIsRefused)
{
    // Writable by the group, by others, and by both.
    for (mode_t mode : {0775, 0757, 0666}) {
        install(PLUGIN_PATH, mode);
        EXPECT_EQ(run(true), "mode=0 " + builtIn()) << std::oct << mode;
    }
}

TEST_F(PluginSandbox, LinksDirectoriesAndFifosAreRefused)
{
    fs::create_directory(dir / "elsewhere");
    install(PLUGIN_PATH, 0755, dir / "elsewhere" / "real.so");
    // The target is a regular file with an accepted mode, so the link itself is what gets refused.
    fs::create_symlink(dir / "elsewhere" / "real.so", plugin());
    EXPECT_EQ(run(true), "mode=0 " + builtIn());
    fs::remove(plugin());
    fs::create_directory(plugin());
    EXPECT_EQ(run(true), "mode=0 " + builtIn());
    fs::remove(plugin());
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang the probe here.
    ASSERT_EQ(mkfifo(plugin().c_str(), 0600), 0);
    EXPECT_EQ(run(true), "mode=0 " + builtIn());
}

TEST_F(PluginSandbox, AnotherOwnerIsRefused)
{
    install(PLUGIN_PATH, 0755);
    if (geteuid() != 0)
        GTEST_SKIP() << "changing the owner needs root";
    ASSERT_EQ(chown(plugin().c_str(), 12345, 12345), 0);
    EXPECT_EQ(run(true), "mode=0 " + builtIn());
    // The same file is accepted once root owns it again, so the owner alone decided the refusal.
    ASSERT_EQ(chown(plugin().c_str(), 0, 0), 0);
    EXPECT_EQ(run(true), kWithPlugin);
}

TEST_F(PluginSandbox, TheWorkingDirectoryIsNotSearched)
{
    fs::create_directory(dir / "cwd");
    install(PLUGIN_PATH, 0755, dir / "cwd" / "MXSDK2User.so");
    EXPECT_EQ(run(true, dir / "cwd"), "mode=0 " + builtIn());
    // Found through the library's own folder whatever the working directory.
    install(PLUGIN_PATH, 0755);
    EXPECT_EQ(run(true, dir / "cwd"), kWithPlugin);
}

}  // namespace

namespace {

// The library exports its facade class and nothing else.
TEST(Exports, OnlyTheFacade)
{
    FILE* p = popen(("nm -D --defined-only -C '" + std::string(LIBRARY_PATH) + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[1024];
    int facade = 0;
    std::string others;
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        // nm prints address, type letter and name. Demangled names can contain spaces, so
        // everything after the second space is kept. Without any space, npos + 1 wraps to 0 and
        // the search yields npos again.
        const size_t name = s.find(' ', s.find(' ') + 1);
        if (name == std::string::npos)
            continue;
        const std::string symbol = s.substr(name + 1);
        // rfind from position 0 matches only a prefix, so a symbol merely mentioning the class,
        // such as its vtable, lands in `others`.
        if (symbol.rfind("CalcFunctions::", 0) == 0) {
            ++facade;
        } else {
            others += symbol;
        }
    }
    if (pclose(p) != 0 && facade == 0)
        GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(others, "");
    EXPECT_GE(facade, 25);  // constructor, destructor and the operations
}

}  // namespace
