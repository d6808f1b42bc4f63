/*
 * What the external-trigger callbacks of an instrument receive as their
 * first argument (the second is the user pointer given at registration).
 * The records live only during the call; the SDK owns them.
 *
 * Trigger measurement received (SetTrgrMeasReceivedCallback), called on the
 * SDK's trigger-results thread once the triggered measurement has ended:
 * result 0 measured (the probes hold the values), -1 no trigger came within
 * the time-out, -2 any other failure.
 *
 * Trigger reply (SetTrgrMeasReplyCallback), called on the SDK's reply
 * listener thread for each reply the instrument sends in the trigger mode
 * that a raw "TMS,1" command switched on: the reply text (lines ending in
 * CR, NUL-terminated, at most 2999 characters) and its length.
 *
 * Both are called while the SDK holds the instrument's connection lock: a
 * callback may call the instrument's methods on the same thread, and must
 * not wait for another thread that does.
 */
#ifndef MXSDK2_TRIGGERRECORDS_H
#define MXSDK2_TRIGGERRECORDS_H

#include <stdint.h>

#include "MXSDK2Handles.h"

typedef struct tagMXSDK2TrgrMeasResult {
    MXSDK2Mx* instrument; /* the instrument that measured */
    int32_t result;       /* 0 measured, -1 no trigger in time, -2 failed */
} tagMXSDK2TrgrMeasResult;

typedef struct tagMXSDK2TrgrMeasReply {
    MXSDK2Mx* instrument; /* the instrument that sent the reply */
    char* text;           /* NUL-terminated copy of the reply */
    int32_t length;       /* characters of text before its NUL */
} tagMXSDK2TrgrMeasReply;

#endif
