// The kinds of target a save meets, each made in a folder of the test's own
// around an old file whose bytes a failed save must leave as they were: an
// existing file, a symbolic link, a hard link, a folder, a FIFO, a full file
// system and a read-only folder. A test runs its save on each, then checks
// what the kind asks for (Saved or Refused).
//
// The full file system is a file-size limit (RLIMIT_FSIZE): the process
// cannot write past kWriteLimit bytes into any file, so a save that writes
// more fails half-way, with EFBIG. The read-only folder refuses new entries
// for root as well: its permission bits for a user, the immutable attribute
// for root (whom the bits do not stop).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mxtest {

enum class TargetKind { Existing, Symlink, HardLink, Folder, Fifo, FullDisk, ReadOnlyFolder };

struct TargetCase {
    const char* what;
    TargetKind kind;
    bool saves;  // the save puts its new file at the path
};

// The table every save runs.
inline const std::vector<TargetCase>& TargetCases()
{
    static const std::vector<TargetCase> cases = {
        {"an existing file", TargetKind::Existing, true},
        {"a symbolic link to a file", TargetKind::Symlink, true},
        {"a hard link of a file", TargetKind::HardLink, true},
        {"a folder", TargetKind::Folder, false},
        {"a FIFO", TargetKind::Fifo, false},
        {"a full file system", TargetKind::FullDisk, false},
        {"a read-only folder", TargetKind::ReadOnlyFolder, false},
    };
    return cases;
}

// What a save may write into any file while the full file system stands:
// a save must write more than this for the case to show anything.
constexpr rlim_t kWriteLimit = 512;

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The folder's immutable attribute on or off; false where the file system
// or the process cannot set it.
inline bool SetImmutable(const std::string& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// One target of a kind below `folder` (which must exist and be empty),
// named `name`.
class SaveTarget {
public:
    SaveTarget(const std::string& folder, TargetKind kind, const std::string& name = "target.csv") : m_kind(kind)
    {
        m_folder = kind == TargetKind::ReadOnlyFolder ? folder + "/locked" : folder;
        if (kind == TargetKind::ReadOnlyFolder)
            ::mkdir(m_folder.c_str(), 0755);
        m_path = m_folder + "/" + name;
        m_oldFile = m_path;
        switch (kind) {
            case TargetKind::Existing:
            case TargetKind::FullDisk:
            case TargetKind::ReadOnlyFolder:
                WriteBytes(m_path, OldBytes());
                ::chmod(m_path.c_str(), 0640);
                break;
            case TargetKind::Symlink:
                m_oldFile = m_folder + "/pointed.csv";
                WriteBytes(m_oldFile, OldBytes());
                m_ok = ::symlink("pointed.csv", m_path.c_str()) == 0;
                break;
            case TargetKind::HardLink:
                m_oldFile = m_folder + "/other.csv";
                WriteBytes(m_oldFile, OldBytes());
                m_ok = ::link(m_oldFile.c_str(), m_path.c_str()) == 0;
                break;
            case TargetKind::Folder:
                m_ok = ::mkdir(m_path.c_str(), 0755) == 0;
                m_oldFile = m_path + "/inside.csv";
                WriteBytes(m_oldFile, OldBytes());
                break;
            case TargetKind::Fifo:
                m_ok = ::mkfifo(m_path.c_str(), 0600) == 0;
                m_oldFile.clear();
                break;
        }
        m_entries = Entries();
    }
    ~SaveTarget() { EndSave(); }
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;

    // 30000 bytes that no save writes.
    static std::string OldBytes()
    {
        std::string bytes;
        for (int i = 0; bytes.size() < 30000; ++i)
            bytes += "old line " + std::to_string(i) + "\n";
        return bytes.substr(0, 30000);
    }

    const std::string& Path() const { return m_path; }
    const std::string& Folder() const { return m_folder; }
    TargetKind Kind() const { return m_kind; }
    bool IsOk() const { return m_ok; }

    // The limit of the kind, from just before the save to its end: the
    // write limit, or the folder made read-only. False (with the reason in
    // Skipped) where this process cannot make the kind.
    bool BeginSave()
    {
        if (m_kind == TargetKind::FullDisk) {
            m_handler = ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_savedLimit);
            rlimit lowered = m_savedLimit;
            lowered.rlim_cur = kWriteLimit;
            m_limited = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
            return m_limited;
        }
        if (m_kind == TargetKind::ReadOnlyFolder) {
            if (::geteuid() == 0)
                m_immutable = SetImmutable(m_folder, true);
            else
                m_readOnly = ::chmod(m_folder.c_str(), 0555) == 0;
            return m_immutable || m_readOnly;
        }
        return true;
    }
    void EndSave()
    {
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_savedLimit);
            ::signal(SIGXFSZ, m_handler);
            m_limited = false;
        }
        if (m_immutable)
            m_immutable = !SetImmutable(m_folder, false);
        if (m_readOnly)
            m_readOnly = ::chmod(m_folder.c_str(), 0755) != 0;
    }

    // The errno a refused save gives as its reason; 0 for a FIFO, whose
    // reason is the program's own text.
    int ExpectedError() const
    {
        switch (m_kind) {
            case TargetKind::Folder:
                return EISDIR;
            case TargetKind::FullDisk:
                return EFBIG;
            case TargetKind::ReadOnlyFolder:
                return ::geteuid() == 0 ? EPERM : EACCES;
            default:
                return 0;
        }
    }

    // After a save that succeeded: the path is a regular file of newBytes,
    // a link's file and a hard link's other name keep the old bytes, an old
    // file's permissions are kept, and no other entry came or went.
    void ExpectSaved(const std::string& newBytes) const
    {
        struct stat info {};
        ASSERT_EQ(::lstat(m_path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "the path is a file of its own";
        EXPECT_EQ(ReadBytes(m_path), newBytes);
        if (m_oldFile != m_path) {
            EXPECT_EQ(ReadBytes(m_oldFile), OldBytes()) << "written through to " << m_oldFile;
        }
        if (m_kind == TargetKind::Existing) {
            EXPECT_EQ(info.st_mode & 07777, 0640u) << "the old file's permissions";
        }
        if (m_kind == TargetKind::HardLink) {
            EXPECT_EQ(info.st_nlink, 1u) << "the path is no longer the other name's file";
        }
        EXPECT_EQ(Entries(), m_entries) << "an entry left or lost beside the target";
    }

    // After a refused or failed save: everything as it was, byte for byte,
    // and nothing new beside it.
    void ExpectUntouched() const
    {
        struct stat info {};
        ASSERT_EQ(::lstat(m_path.c_str(), &info), 0);
        if (m_kind == TargetKind::Fifo) {
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        }
        if (m_kind == TargetKind::Folder) {
            EXPECT_TRUE(S_ISDIR(info.st_mode));
        }
        if (!m_oldFile.empty()) {
            EXPECT_EQ(ReadBytes(m_oldFile), OldBytes()) << m_oldFile << " changed";
        }
        EXPECT_EQ(Entries(), m_entries) << "an entry left or lost beside the target";
    }

private:
    // The names in the target's folder.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder, ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

    TargetKind m_kind;
    std::string m_folder, m_path, m_oldFile;
    std::set<std::string> m_entries;
    bool m_ok = true;
    rlimit m_savedLimit{};
    sighandler_t m_handler = SIG_DFL;
    bool m_limited = false, m_immutable = false, m_readOnly = false;
};

}  // namespace mxtest
