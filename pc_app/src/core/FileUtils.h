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

// Why a file could not be saved: which file, and the system's reason.
struct SaveFailure {
    wxString path;
    // An errno value, mxplatform::kNotRegularTarget, or 0 when no reason is
    // known (a writer that stopped without a file error).
    int error = 0;

    // The reason in words: the system's text, or "SAVE_REASON_NOT_A_FILE".
    wxString Reason() const;
    // "MSG_ERR_SAVE_FILE_FAILED" with the file and the reason, or
    // "MSG_ERR_SAVE_FILE_NOT_WRITTEN" with the file when no reason is known.
    wxString Message() const;
};

// Reading and replacing the program's own files whole, as the SDK does its
// own (OwnFiles.h): a read takes only a regular file within a bound, opened
// without blocking; a replacement is written beside the target and renamed
// over it when complete, refusing a FIFO, device, socket or folder there. A
// link at the target is replaced itself; the file it names stays as it was.
using ReadFileResult = mxplatform::ReadResult;
using mxplatform::ReadRegularFile;
// False, the target untouched, when any step fails; failure (when given)
// then says why.
bool ReplaceFile(const std::string& target, const char* data, std::size_t size, SaveFailure* failure = nullptr);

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
    // As Commit, but only when nothing is at the target by then; else the
    // new file is removed and the entry there is left as it was.
    bool CommitIfAbsent();
    // Removes the new file now; the target is untouched.
    void Discard();
    // Why the new file could not be made or committed, or why the writer's
    // last write to File() failed (NoteWriteFailure).
    const SaveFailure& Failure() const { return m_failure; }
    // Takes the error of the last failed write to File() as the failure.
    void NoteWriteFailure();

private:
    bool Finish(bool onlyWhenAbsent);

    std::string m_target;
    std::string m_temporary;
    wxFile m_file;
    SaveFailure m_failure;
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
    // missing; with tryOpen also when something other than a regular file
    // is at the path (a folder, a FIFO, a device) or no new file can be made
    // beside it (made and removed again). Neither changes the file; failure
    // (when given) says why.
    static bool CanSaveToFile(wxString& path, bool tryOpen, SaveFailure* failure = nullptr);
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
    // opened; the export then writes nothing.
    bool IsHeld() const { return held_; }
    // Why the lock file could not be opened or locked (an errno value, or
    // mxplatform::kNotRegularTarget); 0 when held, or held by another save,
    // which the export reports as "MSG_ERR_PARALLEL_SAVING_ERROR".
    int Error() const { return error_; }
    // Removes the lock file and releases the lock now (also done on
    // destruction).
    void Release();

    static wxString LockFilePath(const wxString& exportPath) { return exportPath + "_LCK"; }

private:
    wxString lockPath_;
    int fd_ = -1;
    bool held_ = false;
    int error_ = 0;
};

}  // namespace Chroma
