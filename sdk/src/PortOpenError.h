// Why a serial port could not be opened: the calling thread's record of
// the last port that failed to open during the current search or
// connection, so that a client can tell a user who may not open the device
// node (EACCES) from a missing instrument (MXSDK2_GetLastPortOpenError).
// The result codes of the calls stay as they are. Internal to libMXSDK2.
#ifndef MXSDK2_PORTOPENERROR_H
#define MXSDK2_PORTOPENERROR_H

#include <string>

namespace mxport {

// At the start of each public call that may open ports.
void ClearOpenError();
// A port whose open failed with the system's error number `error`.
void RecordOpenError(const std::string& path, int error);
// The error number of the last failed open since the clear (0: none) and
// its port's path.
int LastOpenError(std::string* path);

}  // namespace mxport

#endif
