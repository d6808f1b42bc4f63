// Small helpers shared by the transports.
#pragma once

#include <string>

namespace mxsim {
namespace detail {

// Writes all bytes (retrying short writes, waiting while the fd is full);
// false on an error or when stopFd becomes readable meanwhile.
bool WriteAll(int fd, const std::string& bytes, int stopFd);

// Sleeps ms milliseconds; true when stopFd became readable (stop asked).
bool WaitStop(int stopFd, int ms);

}  // namespace detail
}  // namespace mxsim
