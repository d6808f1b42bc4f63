#include "LibraryPath.h"

#include <dlfcn.h>

namespace {
// Hidden, so that its address always lies in this copy of the library, even
// when another copy is loaded in the same process.
void Anchor() {}
}  // namespace

std::string LoadedLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || !info.dli_fname)
        return std::string();
    return info.dli_fname;
}
