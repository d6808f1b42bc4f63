// Where the SDK library was loaded from.
#ifndef MXSDK2_PLATFORM_LIBRARYPATH_H
#define MXSDK2_PLATFORM_LIBRARYPATH_H

#include <string>

// The path of the loaded file that holds libMXSDK2's code (the shared library,
// or the program when the SDK is linked into it); empty when the dynamic
// loader cannot tell.
std::string LoadedLibraryPath();

#endif
