/*
 * Type numbers of instruments and probes: 100 is an instrument body (a
 * display probe unit that is itself the instrument), 800..899 are probe
 * models. For the MX-9 family the SDK reports the instrument's type number
 * plus 1000 (the MX-9A answers 850 and is reported as 1850).
 */
#ifndef MXSDK2_PROBETYPE_H
#define MXSDK2_PROBETYPE_H

typedef int tagProbeType;

#define MXSDK2_PROBE_TYPE_BODY 100
#define MXSDK2_PROBE_TYPE_MX9_OFFSET 1000

#endif
