/*
 * Builds per-user data paths in layers: UserDataHome finds the base, MakerDataFolder and
 * UserDataFolder each append a folder name, and PidFilePath adds a file name. An empty string
 * means that no base was found, and each layer passes it on instead of forming a path from the
 * root. Only strings are made here; no folder is created.
 */
#include "UserDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace mxplatform {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    // No usable $HOME (daemons, stripped environments): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still returns 0, with found left null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        IsAbsolute(found->pw_dir)) {
        return found->pw_dir;
    }
    return std::string();
}

std::string WithoutTrailingSeparators(std::string path)
{
    // The size test keeps "/" itself whole.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string UserDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (IsAbsolute(xdg))
        return WithoutTrailingSeparators(xdg);
    std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    home = WithoutTrailingSeparators(home);
    // Emptied so that the result starts with one slash, "/.local/share".
    if (home == "/")
        home.clear();
    return home + "/.local/share";
}

std::string MakerDataFolder()
{
    std::string home = UserDataHome();
    if (home.empty())
        return std::string();
    if (home == "/")
        home.clear();
    return home + "/" + kMakerFolderName;
}

std::string UserDataFolder()
{
    std::string maker = MakerDataFolder();
    if (maker.empty())
        return std::string();
    return maker + "/" + kProgramFolderName;
}

std::string PidFileName(long pid) { return "pc_app_pid_" + std::to_string(pid) + ".txt"; }

std::string PidFilePath(long pid)
{
    std::string folder = UserDataFolder();
    if (folder.empty())
        return std::string();
    return folder + "/" + PidFileName(pid);
}

}  // namespace mxplatform
