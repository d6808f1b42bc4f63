/*
 * libMXSDK2, the SDK of the MX-7 and MX-9 light-measuring instruments: the
 * whole public interface, usable from C and C++. MXSDK2Handles.h tells how
 * the handles are owned and what the results mean; each header documents
 * its functions.
 *
 * The usual walk (C):
 *   MXSDK2Mx3 root;  MXSDK2Mx3_Constructor(&root);
 *   MXSDK2Mx3_AutoConnect(&root);                 the first USB instrument
 *   MXSDK2Mx3_get_SingleMx(&root, &mx);
 *   MXSDK2Mx_get_OutputProbes(mx, &outputs);  MXSDK2OutputProbes_AddAll(outputs);
 *   MXSDK2Mx_Measure(mx);
 *   MXSDK2OutputProbes_get_Item_ByNumber(outputs, 1, &probe);
 *   MXSDK2Probe_get_Lv(probe, &Lv);  MXSDK2Probe_get_RD(probe, &code);
 *   MXSDK2Mx3_AutoDisconnect(&root);  MXSDK2Mx3_Destructor(&root);
 */
#ifndef MXSDK2_H
#define MXSDK2_H

#include "MXSDK2CalculateFunctions.h"
#include "MXSDK2DeviceData.h"
#include "MXSDK2Discovery.h"
#include "MXSDK2Global.h"
#include "MXSDK2Handles.h"
#include "MXSDK2Memory.h"
#include "MXSDK2MemoryStatus.h"
#include "MXSDK2Mx.h"
#include "MXSDK2Mx3.h"
#include "MXSDK2Mxs.h"
#include "MXSDK2OutputProbes.h"
#include "MXSDK2PackageData.h"
#include "MXSDK2Probe.h"
#include "MXSDK2ProbeType.h"
#include "MXSDK2Probes.h"
#include "MXSDK2ResultCodes.h"
#include "MXSDK2StoredData.h"
#include "MXSDK2TriggerRecords.h"

#endif
