#include "WholeFile.h"

#include "ReplaceFile.h"

#include <cerrno>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WholeFileResult WriteWholeFile(const char* path, const std::string& bytes) {
  if (path == nullptr) return WholeFileResult::kOpenFailed;
  return mxplatform::ReplaceFileWith(path, bytes.data(), bytes.size()) ? WholeFileResult::kOk
                                                                      : WholeFileResult::kWriteFailed;
}

WholeFileResult ReadWholeFile(const char* path, std::size_t maxBytes, std::string* bytes) {
  if (path == nullptr || bytes == nullptr) return WholeFileResult::kOpenFailed;
  // Never blocks on a FIFO or takes a terminal; only a regular file is read.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return WholeFileResult::kOpenFailed;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return WholeFileResult::kOpenFailed;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    close(fd);
    return WholeFileResult::kTooLong;
  }
  std::string text;
  WholeFileResult rc = WholeFileResult::kOk;
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = WholeFileResult::kOpenFailed;
      break;
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      rc = WholeFileResult::kTooLong;
      break;
    }
    try {
      text.append(chunk, static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
      rc = WholeFileResult::kTooLong;
      break;
    }
  }
  close(fd);
  if (rc == WholeFileResult::kOk) bytes->swap(text);
  return rc;
}
