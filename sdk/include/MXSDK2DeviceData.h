/*
 * The device record of an instrument search: one instrument body, a probe
 * attached to a body, or a probe-type instrument found on its own port.
 *
 * The searches hand records out by value and as contiguous arrays, which the
 * program copies as whole 1173-byte blocks. Packed, no gaps; integers in the
 * machine's (little-endian) byte order. Every text field is NUL-terminated
 * 8-bit text; readers stop at the terminator.
 *
 * An array returned by a list search (MXSDK2Discovery...SearchAll...Devices)
 * belongs to the caller, who gives it back with DestroyListOfDevices.
 */
#ifndef MXSDK2_DEVICEDATA_H
#define MXSDK2_DEVICEDATA_H

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#endif

/* Values of interfaceType: the link to the instrument. */
#define MXSDK2_INTERFACE_USB 0
#define MXSDK2_INTERFACE_RS232C 1 /* through a USB serial adapter */
#define MXSDK2_INTERFACE_ETHERNET 2
#define MXSDK2_INTERFACE_BLUETOOTH 3

#pragma pack(push, 1)
typedef struct tagMXSDK2DeviceData {
    int32_t interfaceType;   /* MXSDK2_INTERFACE_... */
    char portName[64];       /* serial device path; Ethernet: dotted IPv4 address */
    int64_t deviceID;        /* USB, RS-232C: USB location id; Ethernet: 49152; Bluetooth: 1 */
    char btAddress[32];      /* Bluetooth: "12-34-56-78-9A-BC"; empty otherwise */
    char serialNo[9];        /* 8 characters */
    char parentSerialNo[9];  /* attached probe: its body's serialNo; empty otherwise */
    int32_t probeType;       /* tagProbeType: 100 body, 800..899 probe; +1000 for the MX-9 family */
    uint8_t probeFlag;       /* own port: 1 unless a body; attached probe: 1 = display probe */
    int32_t reserved;        /* -1 */
    int32_t probeNo;         /* attached probe: 1..10; 0 for a device on its own port */
    char version[10];        /* firmware version without "Ver.", e.g. "1.40.0000" */
    char reservedText[1024]; /* all zero */
} tagMXSDK2DeviceData;
#pragma pack(pop)

#ifdef __cplusplus
/* The search modes: what a single-device search looks for. */
enum tagDiscoveryMode {
    DISCOVERY_ALL = 0,             /* every instrument, with the probes of each body */
    DISCOVERY_FIRST_AVAILABLE = 1, /* the first instrument the caller does not use yet */
    DISCOVERY_REQUESTED = 2        /* the instrument with the requested identity */
};

#include <cstddef>
static_assert(sizeof(tagMXSDK2DeviceData) == 1173, "device record is 1173 bytes");
static_assert(offsetof(tagMXSDK2DeviceData, interfaceType) == 0, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, portName) == 4, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, deviceID) == 68, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, btAddress) == 76, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, serialNo) == 108, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, parentSerialNo) == 117, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, probeType) == 126, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, probeFlag) == 130, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, reserved) == 131, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, probeNo) == 135, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, version) == 139, "device record layout");
static_assert(offsetof(tagMXSDK2DeviceData, reservedText) == 149, "device record layout");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(tagMXSDK2DeviceData) == 1173, "device record is 1173 bytes");
#endif

#endif
