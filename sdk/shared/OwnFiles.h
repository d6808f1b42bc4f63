// Reading and replacing whole files, shared by the SDK and the program for
// every file they read or write.
//
// Reading: only a regular file within a bound, opened without blocking, so a
// FIFO or device at the path fails at once instead of waiting for a writer
// or never ending.
//
// Replacing: the new content goes to a new file in the target's folder,
// which is renamed over the target only when complete, so a failed or
// interrupted write (a full disk) leaves the old file as it was. A link at
// the target is replaced, never written through; a FIFO, device, socket or
// folder at the target is refused, so nothing blocks on a pipe without a
// reader or pours into a device. An old regular file's permissions are kept.
// Where a step fails, `error` (when given) gets its errno value, EISDIR for
// a folder at the target, or kNotRegularTarget for a FIFO, device or socket.
#ifndef MXSHARED_OWNFILES_H
#define MXSHARED_OWNFILES_H

#include <cstddef>
#include <string>

namespace mxplatform {

enum class ReadResult {
    kOk,
    kMissing,     // nothing at the path
    kNotRegular,  // a FIFO, device, socket or folder (also behind a link)
    kTooLarge,    // more than the reader takes
    kFailed,      // no permission, or a read error
};

// Reads the whole regular file at `path` when it holds at most maxBytes; the
// bound holds even when the file grows meanwhile. `bytes` is set only on
// kOk.
ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Writes all `size` bytes to fd, again after an interrupted write; false
// when a write fails or writes nothing.
bool WriteAllBytes(int fd, const char* data, std::size_t size);

// The reason given for a FIFO, device or socket at the target.
constexpr int kNotRegularTarget = -1;

// The new file beside `target`, open for writing, its path in tempPath; -1
// when the target is refused or no new file can be made.
int CreateReplacement(const std::string& target, std::string& tempPath, int* error = nullptr);

// Renames the complete, closed new file over the target (checked again) and
// makes the rename durable; the new file is removed when this fails.
bool RenameReplacement(const std::string& tempPath, const std::string& target, int* error = nullptr);

// As RenameReplacement, but only where nothing is at the target: an entry
// there (EEXIST) is left as it is and the new file is removed.
bool PlaceReplacementIfAbsent(const std::string& tempPath, const std::string& target, int* error = nullptr);

// The whole replacement with `data`: new file, every byte, flushed to disk,
// renamed. False, the target untouched, when any step fails.
bool ReplaceFileWith(const std::string& target, const char* data, std::size_t size, int* error = nullptr);

}  // namespace mxplatform

#endif
