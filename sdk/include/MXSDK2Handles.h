/*
 * The handle types of libMXSDK2 and the rules every handle follows.
 *
 * A client reaches the instruments through seven handle types, each usable
 * as a C++ class and through plain C functions named <type>_<method>; the C
 * function takes the handle as its first argument and otherwise the same
 * arguments, and behaves exactly like the method:
 *
 *   MXSDK2Mx3           the root: connects and disconnects instruments
 *   MXSDK2Mxs           the set of connected instruments
 *   MXSDK2Mx            one instrument
 *   MXSDK2Probes        all probes of an instrument
 *   MXSDK2OutputProbes  the probes whose values a measurement returns
 *   MXSDK2Probe         one probe: its measured values and settings
 *   MXSDK2Memory        the memory channels of an instrument
 *
 * and two groups of functions without handle: MXSDK2Discovery (instrument
 * searches) and MXSDK2CalculateFunctions (colour and flicker computations).
 *
 * Ownership:
 * - The client owns the storage of its root handle (sizeof(MXSDK2Mx3)),
 *   runs MXSDK2Mx3_Constructor on it before use and MXSDK2Mx3_Destructor
 *   after, and then frees the storage itself.
 * - Every other handle belongs to the SDK; the client never frees it (its
 *   constructor and destructor are the SDK's own, out of a client's reach). A
 *   handle stays valid until the next successful structural call that
 *   removes its object: MXSDK2Mx3 SetConfiguration, AutoConnect,
 *   Disconnect, AutoDisconnect, DisconnectAll (instrument handles and all
 *   handles below them), MXSDK2OutputProbes Add, AddAll, RemoveAll (the
 *   output-probe handles of probes that left), and the root's destructor
 *   (everything). The set handle keeps its address for the root's life; an
 *   instrument's memory, probe-collection and output-probe handles keep
 *   theirs for the life of the instrument handle.
 * - Exceptions: a clone from MXSDK2OutputProbes_Clone is the caller's until
 *   MXSDK2OutputProbes_DestroyClone; a device list from a search is the
 *   caller's until MXSDK2Discovery_DestroyListOfDevices.
 * - Every buffer, array and record a function fills belongs to the caller
 *   and is borrowed for the call only. Texts passed in are NUL-terminated
 *   8-bit texts (file paths in UTF-8) borrowed for the call.
 *
 * Text outputs: a char buffer and the address of its length. On entry the
 * length is the buffer's capacity in bytes; when the text and its NUL fit,
 * they are written and the result is 0; otherwise the result is 430, the
 * buffer holds no result, and the length receives the size needed
 * (terminator included). Array outputs with an in/out count work alike
 * (capacity in elements in, elements written or needed out).
 *
 * Results: every function returns an int, 0 for success. A null handle, or
 * a handle whose object is gone (a root after its destructor), gives 410
 * ("--Null pointer.\n--Check program.") or, where the function says so, 1;
 * a null out pointer of a handle getter gives 410. Every other code comes
 * from the instrument operation unchanged: MXSDK2ResultCodes.h names each
 * code, and MXSDK2_GetLocalizedErrorMsgFromErrorCode gives its text.
 *
 * Threads: calls on different instruments may run on different threads at
 * once; calls on one instrument are serialised by the SDK. Structural calls
 * must not run at the same time as each other, nor as calls through handles
 * they may remove. The calculation functions share one object and must be
 * called from one thread at a time.
 */
#ifndef MXSDK2_HANDLES_H
#define MXSDK2_HANDLES_H

#include "MXSDK2Export.h"

#ifndef __cplusplus
#include <stdbool.h>
#endif

/* Members of the handle classes that only the SDK itself calls. */
#if defined(__GNUC__) || defined(__clang__)
#define MXSDK2_INTERNAL __attribute__((visibility("hidden")))
#else
#define MXSDK2_INTERNAL
#endif

#ifdef __cplusplus
class MXSDK2Mx3;
class MXSDK2Mxs;
class MXSDK2Mx;
class MXSDK2Probes;
class MXSDK2OutputProbes;
class MXSDK2Probe;
class MXSDK2Memory;
#else
/* The root: room for the SDK's two pointers, owned by the client. */
typedef struct MXSDK2Mx3 {
    void* reserved[2];
} MXSDK2Mx3;
/* The other handles are opaque to C: only pointers to them are used. */
typedef struct MXSDK2Mxs MXSDK2Mxs;
typedef struct MXSDK2Mx MXSDK2Mx;
typedef struct MXSDK2Probes MXSDK2Probes;
typedef struct MXSDK2OutputProbes MXSDK2OutputProbes;
typedef struct MXSDK2Probe MXSDK2Probe;
typedef struct MXSDK2Memory MXSDK2Memory;
#endif

#endif
