// Starting another program (the new-window item starts another copy of this
// one). The launcher in use is the POSIX one unless a test has put another
// in its place with Replace.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Chroma {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;

    // Starts the executable at program with the given arguments after it
    // (argv[0] is program itself) and this process's environment, without a
    // shell, and does not wait for it. False when it could not be started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // The launcher in use.
    static ProgramLauncher& Get();
    // Puts launcher in place and returns the one it replaces; a null
    // argument brings back the POSIX launcher.
    static std::unique_ptr<ProgramLauncher> Replace(std::unique_ptr<ProgramLauncher> launcher);
};

}  // namespace Chroma
