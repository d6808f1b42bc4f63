/*
 * Keeps one failed-open record per thread: clearing empties it, each recorded failure overwrites
 * the one before, and the exported function copies it out. A client must ask on the thread that
 * made the failing call, since other threads have their own record.
 */
#include "PortOpenError.h"
#include "MXSDK2ResultCodes.h"

#include "MXSDK2Exchange.h"
#include "MXSDK2Global.h"

namespace mxport {
namespace {

// Per thread: the calls that open ports run on their caller's thread.
struct OpenError {
    int error = 0;
    std::string path;
};
thread_local OpenError t_lastOpenError;

}  // namespace

void ClearOpenError()
{
    t_lastOpenError.error = 0;
    t_lastOpenError.path.clear();
}

void RecordOpenError(const std::string& path, int error)
{
    // Zero is no failure, so it must not wipe an earlier record.
    if (error == 0)
        return;
    t_lastOpenError.error = error;
    t_lastOpenError.path = path;
}

int LastOpenError(std::string* path)
{
    if (path != nullptr)
        *path = t_lastOpenError.path;
    return t_lastOpenError.error;
}

}  // namespace mxport

extern "C" {

MXSDK2_API int MXSDK2_GetLastPortOpenError(int* error, char* path, unsigned long* length)
{
    if (error == nullptr || path == nullptr || length == nullptr)
        return kMxErrNullPointer;
    std::string failed;
    const int number = mxport::LastOpenError(&failed);
    const int rc = CopyTextResult(failed, path, length);
    // The number is stored only once the path was copied; on any other result the caller's value
    // stays as it was.
    if (rc == 0)
        *error = number;
    return rc;
}

}  // extern "C"
