/*
 * Reads bounded regular files, and replaces files through a temporary sibling in the target's
 * folder. ReplaceFileWith runs the whole chain: CreateReplacement opens the sibling, WriteAllBytes
 * fills it, fsync and close settle it, and RenameReplacement puts it in place. The two placing
 * functions remove the sibling when they fail; between its creation and that call, whoever drives
 * the steps has to unlink it.
 */
#include "OwnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <new>

namespace mxplatform {

namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d", so the result is never empty
// for a file directly under the root.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

void SetError(int* error, int value)
{
    if (error != nullptr)
        *error = value;
}

// A target that can be replaced: nothing there, a regular file or a link
// (the link itself is replaced). `mode` gets a regular file's permissions,
// else 0.
bool Replaceable(const std::string& target, mode_t& mode, int* error)
{
    mode = 0;
    struct stat info {};
    // lstat looks at the link itself, so a dangling link counts as something present and is not
    // taken for a missing target.
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        SetError(error, errno);
        return false;
    }
    // The mask keeps the set-id and sticky bits along with the ordinary permissions.
    if (S_ISREG(info.st_mode))
        mode = info.st_mode & 07777;
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return true;
    SetError(error, S_ISDIR(info.st_mode) ? EISDIR : kNotRegularTarget);
    return false;
}

// Flushing the file covers its content only; the new directory entry needs a flush of the folder.
void SyncFolderOf(const std::string& target)
{
    // Best effort: the new file is in place by now either way.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    // Never blocks on a FIFO or takes a terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kFailed;
    // Type and size come from the open descriptor, so they describe the very file being read even
    // if the path is renamed meanwhile.
    struct stat info {};
    ReadResult result = ReadResult::kOk;
    if (::fstat(fd, &info) != 0)
        result = ReadResult::kFailed;
    else if (!S_ISREG(info.st_mode))
        result = ReadResult::kNotRegular;
    else if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        result = ReadResult::kTooLarge;
    std::string text;
    char chunk[65536];
    while (result == ReadResult::kOk) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = ReadResult::kFailed;
        } else if (n == 0) {
            // The size test above only saves work; this one catches a file that grows. With
            // maxBytes 100 and 80 bytes held, a chunk of 30 would make 110 and is refused.
            break;
        } else if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            result = ReadResult::kTooLarge;
        } else {
            // Running out of memory becomes a result, because an exception leaving here would skip
            // the close below.
            try {
                text.append(chunk, static_cast<std::size_t>(n));
            } catch (const std::bad_alloc&) {
                result = ReadResult::kTooLarge;
            }
        }
    }
    ::close(fd);
    if (result == ReadResult::kOk)
        bytes.swap(text);
    return result;
}

bool WriteAllBytes(int fd, const char* data, std::size_t size)
{
    // A write may take only part of the data: if 4 of 10 bytes go first, the next call offers 6
    // from offset 4. Size 0 succeeds without a call.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int CreateReplacement(const std::string& target, std::string& tempPath, int* error)
{
    mode_t oldMode = 0;
    if (target.empty()) {
        SetError(error, ENOENT);
        return -1;
    }
    if (!Replaceable(target, oldMode, error))
        return -1;
    // The counter separates calls within one process, the process number separates processes, and
    // the clock value makes a clash with a leftover file unlikely.
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long stamp =
            static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffUL);
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%lx", static_cast<long>(::getpid()), counter++, stamp);
        tempPath = folder + "/." + name + suffix;
        // Exclusive and without following a link: never someone else's file.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            // The mode given to open is cut by the umask, so an old file's permissions have to be
            // set explicitly. A target that did not exist keeps the umask's result.
            if (oldMode != 0 && ::fchmod(fd, oldMode) != 0) {
                SetError(error, errno);
                ::close(fd);
                ::unlink(tempPath.c_str());
                return -1;
            }
            return fd;
        }
        // Only a name clash is worth another attempt with a new suffix; other errors end the loop
        // at once.
        if (errno != EEXIST) {
            SetError(error, errno);
            return -1;
        }
    }
    SetError(error, EEXIST);
    return -1;
}

bool RenameReplacement(const std::string& tempPath, const std::string& target, int* error)
{
    // The target may have turned into something else while the file was
    // written.
    mode_t mode = 0;
    if (!Replaceable(target, mode, error)) {
        ::unlink(tempPath.c_str());
        return false;
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        SetError(error, errno);
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

bool PlaceReplacementIfAbsent(const std::string& tempPath, const std::string& target, int* error)
{
    // The kernel tests for an existing entry and renames in one step, so nothing can appear at the
    // target between test and rename.
    bool placed = ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    // Saved at once, because the unlink below may change errno.
    int failure = errno;
    bool spareName = false;
    if (!placed && failure == EINVAL) {
        // A file system without the flag: a second name fails just as well
        // where something is there.
        placed = ::link(tempPath.c_str(), target.c_str()) == 0;
        failure = errno;
        spareName = placed;
    }
    // After a successful link the file has two names, so the temporary one goes even on success;
    // after a rename it is already gone.
    if (!placed || spareName)
        ::unlink(tempPath.c_str());
    if (!placed) {
        SetError(error, failure);
        return false;
    }
    SyncFolderOf(target);
    return true;
}

bool ReplaceFileWith(const std::string& target, const char* data, std::size_t size, int* error)
{
    std::string tempPath;
    const int fd = CreateReplacement(target, tempPath, error);
    if (fd < 0)
        return false;
    // A write that returns 0 sets no errno; clearing it first lets EIO stand in instead of a stale
    // value.
    errno = 0;
    bool ok = WriteAllBytes(fd, data, size);
    if (!ok)
        SetError(error, errno != 0 ? errno : EIO);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        SetError(error, errno);
        ok = false;
    }
    // A failed close can mean data that never reached the file.
    if (::close(fd) != 0 && ok) {
        // Reached only when the earlier steps succeeded, so their error is not overwritten; the
        // close itself runs either way.
        SetError(error, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return RenameReplacement(tempPath, target, error);
}

}  // namespace mxplatform
