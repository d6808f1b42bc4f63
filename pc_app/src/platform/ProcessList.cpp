/*
 * Finds processes by the numeric directory names below a proc root, and a process by its exe link.
 * Both functions report failure as an empty result.
 */
#include "platform/ProcessList.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Platform {
namespace {

// A decimal process id as the proc file system names it (no sign, no
// leading zero); -1 for any other name.
long ParseProcessId(const char* name)
{
    if (name[0] < '1' || name[0] > '9')
        return -1;
    long value = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        // Tests before multiplying, so the value never overflows. With a 64-bit long,
        // 922337203685477580 may still take the digit 7, giving LONG_MAX, but 8 lowers the limit
        // to 922337203685477579 and gives -1.
        if (value > (LONG_MAX - (*p - '0')) / 10)
            return -1;
        value = value * 10 + (*p - '0');
    }
    return value;
}

}  // namespace

std::vector<long> RunningProcessIds(const std::string& procRoot)
{
    std::vector<long> ids;
    DIR* dir = opendir(procRoot.c_str());
    if (dir == nullptr)
        return ids;
    while (dirent* entry = readdir(dir)) {
        // A file system may leave the type unknown; the name alone then decides.
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        long pid = ParseProcessId(entry->d_name);
        if (pid > 0)
            ids.push_back(pid);
    }
    closedir(dir);
    return ids;
}

std::string ProcessExecutable(long pid, const std::string& procRoot)
{
    std::string link = procRoot + "/" + std::to_string(pid) + "/exe";
    std::string target(PATH_MAX, '\0');
    ssize_t n = readlink(link.c_str(), &target[0], target.size());
    // readlink adds no terminator, and a completely filled buffer may hold a cut-off path.
    if (n <= 0 || static_cast<size_t>(n) >= target.size())
        return std::string();
    target.resize(static_cast<size_t>(n));
    return target;
}

}  // namespace Platform
