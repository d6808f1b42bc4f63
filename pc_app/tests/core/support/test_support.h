// Small helpers of the program-core tests: environment variables that are
// put back, temporary folders, and file contents.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace core1 {

// Sets (or, with nullptr, unsets) variables for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& value : values) {
            const char* old = std::getenv(value.first);
            saved_.emplace_back(value.first, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            if (value.second != nullptr) {
                ::setenv(value.first, value.second, 1);
            } else {
                ::unsetenv(value.first);
            }
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "core1-XXXXXX").string();
        if (::mkdtemp(&pattern[0]) != nullptr)
            path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Compiles a locale whose decimal separator is "," (and thousands
// separator ".") under `name` into `folder`, from a source of its own so
// that no installed locale data is needed. Use it with LOCPATH=folder.
inline bool MakeDecimalCommaLocale(const std::filesystem::path& folder, const std::string& name)
{
    std::string charmap =
        "<code_set_name> ASCII-MINI\n<comment_char> %\n<escape_char> /\n<mb_cur_min> 1\n"
        "<mb_cur_max> 1\nCHARMAP\n";
    for (int code = 0; code < 128; ++code) {
        char line[32];
        std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", code, code);
        charmap += line;
    }
    charmap += "END CHARMAP\n";
    WriteFile(folder / "ascii-mini.cm", charmap);
    WriteFile(folder / "comma.src",
              "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
    std::string command = "localedef -c -f '" + (folder / "ascii-mini.cm").string() + "' -i '" +
                          (folder / "comma.src").string() + "' '" + (folder / name).string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    (void)status;  // localedef -c reports the categories it did not get; the result is checked below
    return std::filesystem::exists(folder / name / "LC_NUMERIC");
}

// Runs `work` in a forked copy of this process and returns its text. The
// copy ends with _exit, so the C library's own allocations for a locale
// loaded through LOCPATH (which it never frees) are not counted as leaks.
template <class Work>
std::string InChild(Work work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "(no pipe)";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string text = work();
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(pipeFds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

// The bytes of a GNU message catalog (.mo) holding the given translations
// and the UTF-8 header entry, with `headerExtra` (such as a Plural-Forms
// line) after the header's Content-Type line.
inline std::string CatalogBytes(std::vector<std::pair<std::string, std::string>> entries,
                                const std::string& headerExtra = std::string())
{
    entries.emplace_back("", "Content-Type: text/plain; charset=UTF-8\n" + headerExtra);
    std::sort(entries.begin(), entries.end());
    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = originals + 8 * count;
    std::uint32_t offset = translations + 8 * count;
    std::vector<std::uint32_t> words = {0x950412de, 0, count, originals, translations, 0, offset};
    std::string strings;
    std::vector<std::uint32_t> originalTable, translationTable;
    for (const auto& entry : entries) {
        originalTable.push_back(static_cast<std::uint32_t>(entry.first.size()));
        originalTable.push_back(offset + static_cast<std::uint32_t>(strings.size()));
        strings += entry.first + '\0';
    }
    for (const auto& entry : entries) {
        translationTable.push_back(static_cast<std::uint32_t>(entry.second.size()));
        translationTable.push_back(offset + static_cast<std::uint32_t>(strings.size()));
        strings += entry.second + '\0';
    }
    words.insert(words.end(), originalTable.begin(), originalTable.end());
    words.insert(words.end(), translationTable.begin(), translationTable.end());
    std::string bytes(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    return bytes + strings;
}

// Writes such a catalog.
inline void WriteCatalog(const std::filesystem::path& path, std::vector<std::pair<std::string, std::string>> entries)
{
    WriteFile(path, CatalogBytes(std::move(entries)));
}

}  // namespace core1
