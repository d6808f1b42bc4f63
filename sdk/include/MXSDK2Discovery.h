/*
 * MXSDK2Discovery: searches for instruments on USB, RS-232C (USB serial
 * adapters), Ethernet and Bluetooth. Each search describes every
 * instrument it finds, and every probe attached to an instrument body, in
 * a device record (MXSDK2DeviceData.h). The functions may be called from
 * any thread; searches are serialised across all processes of the machine.
 *
 * A search returns a new array of *count records in *devices (null when
 * nothing was found, with the result 0). The array belongs to the caller,
 * who gives it back with MXSDK2Discovery_DestroyListOfDevices.
 *
 * Results: 0 success (also when nothing was found); 402 a null pointer
 * (nothing written); 404 the array could not be allocated (*devices null,
 * *count the number found); 410 no discovery object; 299 the USB device
 * registry failed; 300 a network failure.
 */
#ifndef MXSDK2_DISCOVERY_H
#define MXSDK2_DISCOVERY_H

#include "MXSDK2DeviceData.h"
#include "MXSDK2Handles.h"

#ifdef __cplusplus
/* The C++ form: static members, each the C function of the same name. */
class MXSDK2_API MXSDK2Discovery {
public:
    MXSDK2Discovery() = delete;

    static int SearchAllUSBDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    static int SearchAllRSDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    static int SearchAllIPDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    static int SearchAllBTDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    static int DestroyListOfDevices(tagMXSDK2DeviceData** devices);
    static int IsDeviceConnected(const tagMXSDK2DeviceData* device, bool* connected);
};
#endif

MXSDK2_BEGIN_C

/* Instruments on USB (vendor 4D2E). */
MXSDK2_API int MXSDK2Discovery_SearchAllUSBDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
/* Instruments behind USB serial adapters, trying each line speed. */
MXSDK2_API int MXSDK2Discovery_SearchAllRSDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
/* Instruments on the local network (UDP broadcast on port 49152, then a TCP
 * identification of each answer); takes at least 30 s. */
MXSDK2_API int MXSDK2Discovery_SearchAllIPDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
/* Instruments behind Bluetooth serial adapters. */
MXSDK2_API int MXSDK2Discovery_SearchAllBTDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
/* Frees a list returned by a search and sets *devices to null; 402 for a
 * null address or a null list. */
MXSDK2_API int MXSDK2Discovery_DestroyListOfDevices(tagMXSDK2DeviceData** devices);
/* *connected: whether this process has the port that the record describes
 * open (an instrument connected through any root). */
MXSDK2_API int MXSDK2Discovery_IsDeviceConnected(const tagMXSDK2DeviceData* device, bool* connected);

MXSDK2_END_C

#endif
