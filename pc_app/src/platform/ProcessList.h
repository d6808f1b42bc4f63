// Running processes, read from the proc file system.
#pragma once

#include <string>
#include <vector>

namespace Platform {

// Ids of every process listed below procRoot, however many there are.
// Empty when procRoot cannot be read.
std::vector<long> RunningProcessIds(const std::string& procRoot = "/proc");

// The executable of a process (the target of <procRoot>/<pid>/exe); empty
// when it cannot be read, for example for another user's process.
std::string ProcessExecutable(long pid, const std::string& procRoot = "/proc");

}  // namespace Platform
