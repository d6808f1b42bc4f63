// Support of the start-up tests: a data home of the test's own, programs
// started as child processes with their output in files and a deadline on
// their end, and the catalog sources read as the program's texts.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// A temporary folder, removed with everything in it afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "vistrel-app");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& text);
bool Exists(const std::string& path);
// Every file and folder below root, as paths relative to it, sorted.
std::vector<std::string> ListTree(const std::string& root);

// A process id that no process has now.
long UnusedProcessId();

// The end of a child process.
struct Ending {
    bool finished = false;  // false: the deadline passed (the child was killed)
    bool exited = false;    // ended by exit, with status
    int status = -1;
    int signal = 0;
    std::string output;  // stdout and stderr
};

// A program started with the environment of the test and the changes
// given (a value of nothing removes the variable); stdout and stderr go to
// one file. A child still running when the object goes is killed.
class Child {
public:
    using Environment = std::map<std::string, std::optional<std::string>>;
    Child(const std::vector<std::string>& argv, const Environment& changes, const std::string& outputFile);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running();
    // Waits for the end until the deadline; past it the child is killed.
    Ending Wait(std::chrono::milliseconds deadline);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_rawStatus = 0;
    std::string m_outputFile;
};

// The msgid/msgstr pairs of a catalog source (escapes \" \\ \n \t),
// without the header entry.
std::map<std::string, std::string> ReadCatalogSource(const std::string& path);

// Whether a leak or memory error report of the sanitizers is in the text.
bool HasSanitizerReport(const std::string& output);

}  // namespace apptest
