// Version of the framework, read from the property list beside the library.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include "MXSDK2ResultCodes.h"

#include "MXSDK2Global.h"
#include "platform/LibraryPath.h"

namespace {

constexpr int kSystemError = 599;
// Beside the library, in a folder of the SDK's own: a bare "Resources"
// folder in the library folder would be shared with every other package.
constexpr const char* kVersionFile = "MXSDK2/Info.plist";

// The word after the first word that contains "CFBundleVersion".
bool ReadVersionEntry(const std::string& path, std::string* value)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string word;
    while (file >> word) {
        if (word.find("CFBundleVersion") != std::string::npos)
            return static_cast<bool>(file >> *value);
    }
    return false;
}

// "2.0.1.0", possibly wrapped in markup: exactly four decimal parts.
bool ParseVersion(std::string value, int parts[4])
{
    const std::size_t firstDigit = value.find_first_of("0123456789");
    if (firstDigit == std::string::npos)
        return false;
    value = value.substr(firstDigit, value.find_last_of("0123456789") - firstDigit + 1);
    int found = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = value.find('.', start);
        const std::string part = value.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (found == 4)
            return false;
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(part.c_str(), &end, 10);
        if (end == part.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX)
            return false;
        parts[found++] = static_cast<int>(number);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return found == 4;
}

}  // namespace

extern "C" {

MXSDK2_API int MXSDK2_GetVersion(int* first, int* second, int* third, int* fourth)
{
    if (!first || !second || !third || !fourth)
        return kMxErrNullPointer;
    const std::string library = LoadedLibraryPath();
    const std::size_t slash = library.rfind('/');
    // Without a folder there is nothing to look beside.
    if (library.empty() || slash == std::string::npos)
        return kSystemError;
    std::string value;
    if (!ReadVersionEntry(library.substr(0, slash + 1) + kVersionFile, &value))
        return kSystemError;
    int parts[4];
    if (!ParseVersion(value, parts))
        return kSystemError;
    *first = parts[0];
    *second = parts[1];
    *third = parts[2];
    *fourth = parts[3];
    return 0;
}

MXSDK2_API int MXSDK2_IsCompatibleDLL(int major, int minor, int /*third*/, int /*fourth*/)
{
    int version[4] = {-1, -1, -1, -1};
    // A framework whose version cannot be read is compatible with nothing.
    if (MXSDK2_GetVersion(&version[0], &version[1], &version[2], &version[3]) != 0)
        return 1;
    return major == version[0] && minor == version[1] ? 0 : 1;
}

}  // extern "C"
