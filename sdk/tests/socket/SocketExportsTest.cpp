// libMXSDK2Socket exports the class MXSDK2Socket and nothing else.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ElfExports.h"

// Reads the library's exported names, reduces them to a sorted set and compares it with a fixed
// list, so a missing export fails as well as an additional one.
TEST(SockExports, OnlyTheClassMXSDK2Socket)
{
    std::vector<std::string> names = elftest::ExportedNames(MXSDK2SOCKET_FILE);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());  // constructors and destructors come twice
    // The list must be in byte order like the sorted names; '~' follows the letters, so the
    // destructor is last.
    const std::vector<std::string> expected = {
        "MXSDK2Socket::MXSDK2Socket", "MXSDK2Socket::SockCancelRead", "MXSDK2Socket::SockClose",
        "MXSDK2Socket::SockDiscard",  "MXSDK2Socket::SockOpen",       "MXSDK2Socket::SockRead",
        "MXSDK2Socket::SockWrite",    "MXSDK2Socket::~MXSDK2Socket",
    };
    EXPECT_EQ(names, expected);
}
