#include "FileUtils.h"

#include "CatalogFormat.h"
#include "Debugger.h"
#include "UserDataFolder.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace Chroma {

wxString FileUtils::appDataDirectory;

bool WriteAll(int fd, const char* data, std::size_t size) { return mxplatform::WriteAllBytes(fd, data, size); }

wxString SaveFailure::Reason() const
{
    if (error == mxplatform::kNotRegularTarget)
        return CatalogFormat::Translate("SAVE_REASON_NOT_A_FILE");
    return error == 0 ? wxString() : wxSysErrorMsgStr(static_cast<unsigned long>(error));
}

wxString SaveFailure::Message() const
{
    if (error == 0)
        return CatalogFormat::FormatText("MSG_ERR_SAVE_FILE_NOT_WRITTEN", path);
    return CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", path, Reason());
}

bool ReplaceFile(const std::string& target, const char* data, std::size_t size, SaveFailure* failure)
{
    int error = 0;
    if (mxplatform::ReplaceFileWith(target, data, size, &error))
        return true;
    if (failure != nullptr)
        *failure = SaveFailure{wxString::FromUTF8(target), error};
    return false;
}

ReplacingFile::ReplacingFile(const wxString& target) : m_target(target.utf8_string())
{
    m_failure.path = target;
    const int fd = mxplatform::CreateReplacement(m_target, m_temporary, &m_failure.error);
    if (fd >= 0)
        m_file.Attach(fd);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Discard()
{
    if (!m_file.IsOpened())
        return;
    ::close(m_file.Detach());
    ::unlink(m_temporary.c_str());
}

void ReplacingFile::NoteWriteFailure()
{
    if (m_file.GetLastError() != 0)
        m_failure.error = m_file.GetLastError();
}

bool ReplacingFile::Commit() { return Finish(false); }

bool ReplacingFile::CommitIfAbsent() { return Finish(true); }

bool ReplacingFile::Finish(bool onlyWhenAbsent)
{
    if (!m_file.IsOpened())
        return false;
    const int fd = m_file.Detach();
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // A failed close can mean data that never reached the file.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        m_failure.error = error;
        ::unlink(m_temporary.c_str());
        return false;
    }
    return onlyWhenAbsent ? mxplatform::PlaceReplacementIfAbsent(m_temporary, m_target, &m_failure.error)
                          : mxplatform::RenameReplacement(m_temporary, m_target, &m_failure.error);
}

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the missing levels of the data home itself (a new account may not
// have one yet), private to the user as for any XDG base folder.
void MakeDataHome(const std::string& home)
{
    if (home.empty() || IsDirectory(home))
        return;
    size_t slash = home.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        MakeDataHome(home.substr(0, slash));
    ::mkdir(home.c_str(), 0700);
}

// Removes the entry `name` of the open folder `parent`, with everything
// below it when it is a folder. Links are removed like files; nothing is
// reached through one.
bool RemoveEntry(int parent, const char* name)
{
    struct stat info;
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> children;
    while (dirent* entry = ::readdir(dir)) {
        std::string child = entry->d_name;
        if (child != "." && child != "..")
            children.push_back(child);
    }
    bool removed = true;
    for (const std::string& child : children)
        removed = RemoveEntry(::dirfd(dir), child.c_str()) && removed;
    ::closedir(dir);
    if (::unlinkat(parent, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
        removed = false;
    return removed;
}

}  // namespace

wxString FileUtils::GetAppDataDirectory()
{
    if (!appDataDirectory.empty())
        return appDataDirectory;
    const std::string home = mxplatform::UserDataHome();
    if (home.empty())
        return appDataDirectory;
    MakeDataHome(home);
    const std::string maker = mxplatform::MakerDataFolder();
    if (!IsDirectory(maker) && ::mkdir(maker.c_str(), 0777) != 0) {
        Debugger::Out("Failed to create directory " + wxString::FromUTF8(maker.c_str()));
    }
    const std::string folder = mxplatform::UserDataFolder();
    if (IsDirectory(folder) || ::mkdir(folder.c_str(), 0777) == 0) {
        appDataDirectory = wxString::FromUTF8(folder.c_str());
    }
    return appDataDirectory;
}

void FileUtils::DeleteDataDirectory()
{
    const wxString folder = GetAppDataDirectory();
    if (folder.empty())
        return;
    // Only the program's own folder below the maker folder is ever touched.
    const std::string path(folder.utf8_str().data());
    const std::string suffix = std::string("/") + mxplatform::kMakerFolderName + "/" + mxplatform::kProgramFolderName;
    if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    std::string home = path.substr(0, path.size() - suffix.size());
    if (home.empty())
        home = "/";

    bool removed = false;
    int homeFd = ::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (homeFd >= 0) {
        int makerFd = ::openat(homeFd, mxplatform::kMakerFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (makerFd >= 0) {
            removed = RemoveEntry(makerFd, mxplatform::kProgramFolderName);
            ::close(makerFd);
            // Other programs' folders keep the maker folder; then this fails.
            if (removed)
                ::unlinkat(homeFd, mxplatform::kMakerFolderName, AT_REMOVEDIR);
        }
        ::close(homeFd);
    }
    if (removed) {
        appDataDirectory.clear();
    } else {
        Debugger::Out("Failed to delete app data directory.");
    }
}

bool FileUtils::LockFile(int fd)
{
    if (fd < 0)
        return false;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void FileUtils::FormatWildcard(wxString& wildcard)
{
    static const char kAllFiles[] = "All files (*.*)|*.*";
    if (wildcard.Freq('|') == 1 && !wildcard.Contains(kAllFiles))
        wildcard << '|' << kAllFiles;
}

void FileUtils::FormatExt(wxString& path, wxString ext)
{
    if (path.empty() || ext.empty())
        return;
    wxFileName name(path);
    if (!name.IsOk() || name.GetName().empty() || name.HasExt())
        return;
    path << '.' << ext;
}

bool FileUtils::CanSaveToFile(wxString& path, bool tryOpen, SaveFailure* failure)
{
    auto refuse = [&](int error) {
        if (failure != nullptr)
            *failure = SaveFailure{path, error};
        return false;
    };
    if (wxFileName::FileExists(path) && !wxFileName::IsFileWritable(path))
        return refuse(EACCES);
    wxString folder = wxFileName(path).GetPath();
    if (folder.empty())
        folder = ".";
    if (!wxFileName::DirExists(folder))
        return refuse(ENOENT);
    if (!tryOpen)
        return true;
    // A FIFO or device would block the save or swallow the file.
    struct stat info {};
    if (::stat(path.fn_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return refuse(S_ISDIR(info.st_mode) ? EISDIR : mxplatform::kNotRegularTarget);
    // The save writes a new file beside the target: one is made and removed
    // again, and the file itself is never opened.
    std::string temporary;
    int error = 0;
    const int fd = mxplatform::CreateReplacement(path.utf8_string(), temporary, &error);
    if (fd < 0)
        return refuse(error);
    ::close(fd);
    ::unlink(temporary.c_str());
    return true;
}

bool FileUtils::IsFileExist(wxString path) { return ::access(path.fn_str(), R_OK | W_OK) == 0; }

bool FileUtils::TryDeleteFile(wxString path)
{
    ::unlink(path.fn_str());
    return !IsFileExist(path);
}

ExportLock::ExportLock(const wxString& exportPath) : lockPath_(LockFilePath(exportPath))
{
    const wxScopedCharBuffer path = lockPath_.fn_str();
    // A few rounds at most: each one means a holder removed the file between
    // our open and our lock.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Non-blocking open, so that a FIFO planted at the path cannot hold the
        // export; it is refused below as not a regular file.
        int fd = ::open(path.data(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0)
            error_ = errno;
        else if (!S_ISREG(opened.st_mode))
            error_ = mxplatform::kNotRegularTarget;
        if (error_ != 0) {
            ::close(fd);
            return;
        }
        if (!FileUtils::LockFile(fd)) {
            // Another save holds it: no error of this one.
            error_ = errno == EWOULDBLOCK ? 0 : errno;
            ::close(fd);
            return;
        }
        struct stat named;
        if (::lstat(path.data(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            fd_ = fd;
            held_ = true;
            return;
        }
        ::close(fd);
    }
}

ExportLock::~ExportLock() { Release(); }

void ExportLock::Release()
{
    if (fd_ < 0)
        return;
    if (held_)
        ::unlink(lockPath_.fn_str());
    ::close(fd_);
    fd_ = -1;
    held_ = false;
}

}  // namespace Chroma
