// The launcher of the product: posix_spawn of the executable itself (no
// shell sees the path or the arguments); the finished child is reaped so
// that no zombie stays behind.
#pragma once

#include "widgets/ProgramLauncher.h"

namespace Chroma {

class PosixProgramLauncher : public ProgramLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace Chroma
