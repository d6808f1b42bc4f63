/*
 * Get and Replace share one owning pointer, in which null means that the next Get creates the
 * POSIX launcher.
 */
#include "widgets/ProgramLauncher.h"

#include "widgets/PosixProgramLauncher.h"

namespace Chroma {

namespace {

std::unique_ptr<ProgramLauncher>& Current()
{
    static std::unique_ptr<ProgramLauncher> launcher;
    return launcher;
}

}  // namespace

ProgramLauncher& ProgramLauncher::Get()
{
    std::unique_ptr<ProgramLauncher>& current = Current();
    if (!current)
        current.reset(new PosixProgramLauncher);
    return *current;
}

// The caller owns the result, null if none was created yet; dropping it invalidates references Get
// gave out earlier.
std::unique_ptr<ProgramLauncher> ProgramLauncher::Replace(std::unique_ptr<ProgramLauncher> launcher)
{
    std::unique_ptr<ProgramLauncher>& current = Current();
    std::unique_ptr<ProgramLauncher> previous = std::move(current);
    current = std::move(launcher);
    return previous;
}

}  // namespace Chroma
