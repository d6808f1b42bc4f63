// Optional calculation plug-in: location and trust checks, loading.
#include "UserPlugin.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Any function of this library, to find its file.
void libraryAnchor() {}

}  // namespace

// The folder is found by asking the dynamic loader which file contains libraryAnchor, then
// resolving links with realpath. Each failure gives an empty string, which LoadUserPlugin refuses.
std::string CalcLibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&libraryAnchor), &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    std::string path(resolved);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // A slash at position 0 must be kept: "/a.so" gives "/", while "/opt/x/a.so" gives "/opt/x".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool PluginFileTrusted(const struct stat& st, uid_t euid)
{
    if (!S_ISREG(st.st_mode))
        return false;
    if (st.st_uid != 0 && st.st_uid != euid)
        return false;
    // Either write bit is enough to refuse the file: mode 0644 passes, 0664 and 0646 do not.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void* LoadUserPlugin(const std::string& folder, CalcUserTmFunction* function)
{
    // Cleared before any check, so every failing return leaves the caller with a null function.
    if (function)
        *function = nullptr;
    if (folder.empty() || folder[0] != '/' || !function)
        return nullptr;
    // The root folder is replaced by an empty string so that the path does not begin with two
    // slashes.
    const std::string path = (folder == "/" ? std::string() : folder) + "/" + kUserPluginName;
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from blocking.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    void* handle = nullptr;
    if (fstat(fd, &st) == 0 && PluginFileTrusted(st, geteuid())) {
        // Load the very file that was checked.
        const std::string byFd = "/proc/self/fd/" + std::to_string(fd);
        handle = dlopen(byFd.c_str(), RTLD_LAZY | RTLD_LOCAL);
    }
    // Closed on success too, since a library that has been loaded stays mapped without this
    // descriptor.
    close(fd);
    if (!handle)
        return nullptr;
    void* symbol = dlsym(handle, kUserTmSymbol);
    if (!symbol) {
        // Without the function the handle is of no use, and the caller gets null and could not
        // close it.
        dlclose(handle);
        return nullptr;
    }
    *function = reinterpret_cast<CalcUserTmFunction>(symbol);
    return handle;
}

void UnloadUserPlugin(void* handle)
{
    if (handle)
        dlclose(handle);
}
