// Per-user data folder, its deletion, the export lock, the small file name
// helpers of the file dialogs, and whole-file reading and replacement.
#pragma once

#include <cstddef>
#include <string>

#include <wx/file.h>
#include <wx/string.h>

#include "OwnFiles.h"

namespace Chroma {

// Writes all `size` bytes to fd, again after an interrupted write; false
// when a write fails or writes nothing.
bool WriteAll(int fd, const char* data, std::size_t size);

// Reading and replacing the program's own files whole, as the SDK does its
// own (OwnFiles.h): a read takes only a regular file within a bound, opened
// without blocking; a replacement is written beside the target and renamed
// over it when complete, refusing a FIFO, device, socket or folder there.
using ReadFileResult = mxplatform::ReadResult;
using mxplatform::ReadRegularFile;
inline bool ReplaceFile(const std::string& target, const char* data, std::size_t size)
{
    return mxplatform::ReplaceFileWith(target, data, size);
}

// The stream form of ReplaceFile for writers that take an open file: File()
// is a new file beside the target, which Commit renames over the target. A
// file not committed is removed on destruction and the target is untouched.
class ReplacingFile {
public:
    explicit ReplacingFile(const wxString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the target is refused or no new file could be made.
    bool IsOpened() const { return m_file.IsOpened(); }
    wxFile* File() { return &m_file; }
    // Flushes and closes the new file and renames it over the target; false
    // (target untouched) when any step fails or the file is not open.
    bool Commit();

private:
    std::string m_target;
    std::string m_temporary;
    wxFile m_file;
};

class FileUtils {
public:
    // Cache of GetAppDataDirectory, empty until its first success.
    static wxString appDataDirectory;

    // The per-user data folder <data home>/ZAVRIK/Vistrel without a trailing
    // separator, created when missing; empty when it cannot be created.
    static wxString GetAppDataDirectory();

    // The "/d" option: deletes the program's folder ZAVRIK/Vistrel with all it
    // holds, and ZAVRIK when that leaves it empty. Symbolic links are removed,
    // never followed; a maker folder that is itself a link is left alone.
    static void DeleteDataDirectory();

    // False for a negative descriptor; else whether an exclusive advisory lock
    // was taken without waiting.
    static bool LockFile(int fd);

    // Appends "|All files (*.*)|*.*" to a wildcard of one description and one
    // pattern that lacks it.
    static void FormatWildcard(wxString& wildcard);
    // Gives a valid file name without extension the extension ext; an
    // existing extension is never replaced.
    static void FormatExt(wxString& path, wxString ext);
    // False when the file exists but is not writable or its folder is
    // missing; with tryOpen the file is opened for writing (created or
    // emptied) and the result is whether that worked. Something other than a
    // regular file at the path (a FIFO, a device) gives false unopened.
    static bool CanSaveToFile(wxString& path, bool tryOpen);
    // The file is readable and writable by the user.
    static bool IsFileExist(wxString path);
    // Deletes the file; true when it is no longer readable and writable.
    static bool TryDeleteFile(wxString path);
};

// The lock that guards a CSV export to a path P: an exclusive advisory lock
// on the empty file "P_LCK". The file is opened without truncation and
// without following a link; once locked, the path must still name the
// locked file (else a holder has just removed it, and the lock is taken
// anew). The holder removes the lock file while it still holds the lock,
// then closes it. A refused lock leaves the file in place.
class ExportLock {
public:
    explicit ExportLock(const wxString& exportPath);
    ~ExportLock();
    ExportLock(const ExportLock&) = delete;
    ExportLock& operator=(const ExportLock&) = delete;

    // False when another process holds the lock or the lock file cannot be
    // opened: the export then reports "MSG_ERR_PARALLEL_SAVING_ERROR" and
    // writes nothing.
    bool IsHeld() const { return held_; }
    // Removes the lock file and releases the lock now (also done on
    // destruction).
    void Release();

    static wxString LockFilePath(const wxString& exportPath) { return exportPath + "_LCK"; }

private:
    wxString lockPath_;
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace Chroma
