// Files that the SDK writes and reads in one piece: the stored-data CSV
// files and the flicker weighting-factor files. Internal to libMXSDK2.
#ifndef MXSDK2_WHOLEFILE_H
#define MXSDK2_WHOLEFILE_H

#include <cstddef>
#include <string>

enum class WholeFileResult {
    kOk,
    kOpenFailed,   // the file cannot be created, opened or read
    kWriteFailed,  // a short write or a failed close: the file is not complete
    kTooLong,      // the file is longer than the reader takes
};

// Replaces `path` by a file of exactly `bytes`, with no newline translation:
// written beside it and renamed over it when complete (OwnFiles.h), so a
// failed write leaves an old file whole; a FIFO, device or folder at the
// path is refused (kWriteFailed).
WholeFileResult WriteWholeFile(const char* path, const std::string& bytes);

// Reads the whole of `path` into *bytes when it is a regular file of at most
// maxBytes: opened without blocking, so a FIFO or device at the path fails
// at once (kOpenFailed) instead of waiting for a writer.
WholeFileResult ReadWholeFile(const char* path, std::size_t maxBytes, std::string* bytes);

#endif
