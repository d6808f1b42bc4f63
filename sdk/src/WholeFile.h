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

// Creates or truncates `path` and writes every byte of `bytes`, with no
// newline translation.
WholeFileResult WriteWholeFile(const char* path, const std::string& bytes);

// Reads the whole of `path` into *bytes when it is a regular file of at most
// maxBytes: opened without blocking, so a FIFO or device at the path fails
// at once (kOpenFailed) instead of waiting for a writer.
WholeFileResult ReadWholeFile(const char* path, std::size_t maxBytes, std::string* bytes);

#endif
