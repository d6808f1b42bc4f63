// Runs the tests of this executable with the whole process in the German
// locale, whose decimal mark is ",": every number text must still use ".".
// The locale is compiled once into the build tree with localedef (Debian
// package "locales" provides its sources) and found through LOCPATH.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

extern char** environ;

namespace {

const char kLocale[] = "de_DE.UTF-8";

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// localedef may warn (exit code 1) and still write a usable locale.
void Compile(const std::string& dir)
{
    const std::string tmp = dir + ".tmp." + std::to_string(getpid());
    mkdir(tmp.c_str(), 0755);
    const std::string out = tmp + "/" + kLocale;
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    mkdir(dir.c_str(), 0755);
    // Tests run in parallel: the first rename wins, the others find it there.
    if (Exists(out + "/LC_NUMERIC"))
        std::rename(out.c_str(), (dir + "/" + kLocale).c_str());
    std::error_code ignored;
    std::filesystem::remove_all(tmp, ignored);
}

class CommaLocaleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string dir = COMMA_LOCALE_DIR;
        if (!Exists(dir + "/" + kLocale + "/LC_NUMERIC"))
            Compile(dir);
        setenv("LOCPATH", dir.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, kLocale), nullptr) << "cannot load " << kLocale << " from " << dir;
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5") << "the C library does not format in the test locale";
    }
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CommaLocaleEnvironment);

}  // namespace
