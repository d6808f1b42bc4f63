// Counting this process's open descriptors by what they name, to show that
// a failed or closed port leaves nothing open.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fdtest {

// What descriptor `fd` names ("/dev/pts/3", "socket:[123]"); empty if none.
inline std::string Target(int fd)
{
    char link[64], target[256];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

template <typename Match>
int CountOpen(Match match)
{
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    while (dirent* e = readdir(dir))
        if (e->d_name[0] != '.' && match(Target(std::atoi(e->d_name))))
            ++count;
    closedir(dir);
    return count;
}

inline int OpenDescriptorsOf(const std::string& path)
{
    return CountOpen([&](const std::string& t) { return t == path; });
}

inline int OpenSockets()
{
    return CountOpen([](const std::string& t) { return t.compare(0, 7, "socket:") == 0; });
}

}  // namespace fdtest
