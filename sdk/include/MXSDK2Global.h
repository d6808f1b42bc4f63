/*
 * Global functions of libMXSDK2: the framework's version, a compatibility
 * check for clients, and the English texts of SDK result codes and of
 * per-measurement codes. Usable from C and C++; each function keeps no state
 * and may be called from any thread.
 */
#ifndef MXSDK2_GLOBAL_H
#define MXSDK2_GLOBAL_H

#include <stddef.h>
#include <wchar.h>

#include "MXSDK2Export.h"

MXSDK2_BEGIN_C

/*
 * Reads the framework's version (four numbers, e.g. 2.0.1.0) from the
 * "CFBundleVersion" entry of MXSDK2/Info.plist in the folder that holds the
 * loaded libMXSDK2.so (installed: <libdir>/MXSDK2/Info.plist). The file is
 * read on every call.
 * Returns 0; 410 when any pointer is null; 599 when the library's path, the
 * file, the entry or its four-number form is missing or wrong. On any failure
 * the outputs are left as they were.
 */
MXSDK2_API int MXSDK2_GetVersion(int* first, int* second, int* third, int* fourth);

/*
 * 0 when major and minor equal the first two numbers of the framework's
 * version, else 1 (also when the version cannot be read). The last two
 * arguments are not used.
 */
MXSDK2_API int MXSDK2_IsCompatibleDLL(int major, int minor, int third, int fourth);

/*
 * The English text of an SDK result code. language is accepted and not used.
 * buffer: the caller's wide-character buffer; *length: its capacity in wide
 * characters on entry. When the text and its terminating NUL fit, they are
 * written and 0 is returned (*length unchanged). Otherwise the buffer is left
 * untouched, *length receives the size needed (terminator included) and the
 * result is 430. A null buffer or length gives 410.
 */
MXSDK2_API int MXSDK2_GetLocalizedErrorMsgFromErrorCode(int language, int code, wchar_t* buffer, size_t* length);

/*
 * As MXSDK2_GetLocalizedErrorMsgFromErrorCode, for the per-measurement code
 * that a probe reports with its values (0 = normal completion).
 */
MXSDK2_API int MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode(int language, int code, wchar_t* buffer,
                                                                   size_t* length);

/*
 * Why the calling thread's last search or connection could not open a
 * serial port (MXSDK2Discovery_SearchAll... and MXSDK2Mx3_SetConfiguration
 * and MXSDK2Mx3_AutoConnect; each call starts afresh): *error receives the
 * system's error number of the last port that failed to open (EACCES: the
 * user may not open the device node, see the udev rule
 * 60-mxsdk2-instruments.rules), 0 when every port it tried opened or it
 * tried none; `path` receives that port's device path ("" with 0), as a
 * text output (MXSDK2Handles.h). The result codes of those calls do not
 * change; this only tells the cause. An addition of the Linux SDK.
 * Returns 0; 410 when a pointer is null; 430 when the path does not fit
 * (*length receives the size needed, nothing else is written).
 */
MXSDK2_API int MXSDK2_GetLastPortOpenError(int* error, char* path, unsigned long* length);

MXSDK2_END_C

#endif
