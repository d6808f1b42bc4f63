/*
 * Runs a program as a child process for a test and gathers what it left behind, next to small file
 * helpers and a reader of catalog sources. The Child constructor spawns the program with its
 * output going to a file; Wait polls through Running until the end or the deadline, then reads
 * that file back. Running, Wait and the destructor share the reaped flag, which keeps a collected
 * process id from being signalled or waited for again.
 */
#include "AppTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace apptest {

TempDir::TempDir(const std::string& prefix)
{
    // mkdtemp replaces the six X in place, so the string itself becomes the folder's name; on
    // failure the path stays empty and the destructor removes nothing.
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TempDir::~TempDir()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open or write leaves the stream in error, so this one result covers them, and a
    // folder that could not be created too.
    return static_cast<bool>(out.flush());
}

bool Exists(const std::string& path)
{
    std::error_code ignored;
    // The link itself is looked at, so a link whose target is gone still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::vector<std::string> ListTree(const std::string& root)
{
    std::vector<std::string> entries;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        entries.push_back(std::filesystem::relative(it->path(), root).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

long UnusedProcessId()
{
    // Searches from high ids downwards, as Linux hands them out upwards; the answer holds only for
    // the moment of the look.
    for (long pid = 4000000; pid > 1000; --pid) {
        if (!Exists("/proc/" + std::to_string(pid)))
            return pid;
    }
    return -1;
}

Child::Child(const std::vector<std::string>& argv, const Environment& changes, const std::string& outputFile)
    : m_outputFile(outputFile)
{
    std::map<std::string, std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Only the first equals sign splits: "A=b=c" gives the name A and the value "b=c".
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& change : changes) {
        if (change.second)
            environment[change.first] = *change.second;
        else
            environment.erase(change.first);
    }
    std::vector<std::string> envText;
    for (const auto& entry : environment)
        envText.push_back(entry.first + "=" + entry.second);
    // These pointers lead into envText and argCopy, so both must be complete before the pointers
    // are taken and stay unchanged until the spawn.
    std::vector<char*> envp, args;
    for (std::string& text : envText)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (std::string& arg : argCopy)
        args.push_back(arg.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Stderr duplicates the descriptor just opened, so both streams share one file position and do
    // not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

Child::~Child()
{
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_rawStatus, 0);
    }
}

bool Child::Running()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    const pid_t done = ::waitpid(m_pid, &m_rawStatus, WNOHANG);
    if (done == m_pid || (done < 0 && errno == ECHILD))
        m_reaped = true;
    return !m_reaped;
}

Ending Child::Wait(std::chrono::milliseconds deadline)
{
    Ending ending;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (Running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asks once more, so a child that ended during the last sleep still counts as finished.
    if (Running()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_rawStatus, 0);
        m_reaped = true;
    } else {
        ending.finished = m_pid > 0;
    }
    if (ending.finished) {
        ending.exited = WIFEXITED(m_rawStatus);
        // An exit with 3 gives status 3 and signal 0; an end by SIGKILL gives status -1 and signal
        // 9.
        ending.status = ending.exited ? WEXITSTATUS(m_rawStatus) : -1;
        ending.signal = WIFSIGNALED(m_rawStatus) ? WTERMSIG(m_rawStatus) : 0;
    }
    ending.output = ReadFile(m_outputFile);
    return ending;
}

std::map<std::string, std::string> ReadCatalogSource(const std::string& path)
{
    std::map<std::string, std::string> entries;
    std::ifstream in(path);
    std::string line, id, text, *target = nullptr;
    auto unquote = [](const std::string& s) {
        std::string out;
        // The outermost quotes bound the text, so escaped quotes inside it survive.
        const size_t a = s.find('"'), b = s.rfind('"');
        for (size_t i = a + 1; a != std::string::npos && i < b; ++i) {
            if (s[i] == '\\' && i + 1 < b) {
                const char e = s[++i];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    bool inEntry = false;
    auto flush = [&]() {
        // A long msgid may start with an empty string and go on in the next lines, so emptiness is
        // judged only here, when the entry is complete.
        if (inEntry && !id.empty())
            entries[id] = text;
        id.clear();
        text.clear();
        inEntry = false;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            inEntry = true;
            id = unquote(line);
            target = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            text = unquote(line);
            target = &text;
        } else if (!line.empty() && line[0] == '"' && target != nullptr) {
            *target += unquote(line);
        }
    }
    // No further msgid follows the last entry, so it is stored here.
    flush();
    return entries;
}

bool HasSanitizerReport(const std::string& output)
{
    return output.find("LeakSanitizer") != std::string::npos || output.find("AddressSanitizer") != std::string::npos ||
           output.find("runtime error:") != std::string::npos;
}

}  // namespace apptest
