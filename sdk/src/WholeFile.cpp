/*
 * Passes whole-file reads and writes on to the platform file helpers after refusing null
 * arguments, and turns their outcome into a WholeFileResult.
 */
#include "WholeFile.h"

#include "OwnFiles.h"

WholeFileResult WriteWholeFile(const char* path, const std::string& bytes)
{
    if (path == nullptr)
        return WholeFileResult::kOpenFailed;
    return mxplatform::ReplaceFileWith(path, bytes.data(), bytes.size()) ? WholeFileResult::kOk
                                                                         : WholeFileResult::kWriteFailed;
}

WholeFileResult ReadWholeFile(const char* path, std::size_t maxBytes, std::string* bytes)
{
    if (path == nullptr || bytes == nullptr)
        return WholeFileResult::kOpenFailed;
    switch (mxplatform::ReadRegularFile(path, maxBytes, *bytes)) {
        case mxplatform::ReadResult::kOk:
            return WholeFileResult::kOk;
        case mxplatform::ReadResult::kTooLarge:
            return WholeFileResult::kTooLong;
        // Outcomes other than success and too large all end here, so the caller learns that the
        // read failed but not why.
        default:
            return WholeFileResult::kOpenFailed;
    }
}
