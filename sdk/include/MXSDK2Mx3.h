/*
 * MXSDK2Mx3: the root, where every use of the SDK begins. It connects
 * instruments, owns them and their set, and disconnects them.
 *
 * The client owns the root's storage (sizeof(MXSDK2Mx3); in C a struct it
 * may place on the stack or allocate), runs MXSDK2Mx3_Constructor on it
 * before any other call and MXSDK2Mx3_Destructor after the last, then frees
 * the storage itself. In C++ a declared MXSDK2Mx3 object is already
 * constructed and ends with its scope (or delete): MXSDK2Mx3_Constructor is
 * only for raw storage. The destructor disconnects every instrument and ends
 * every handle the root gave out (MXSDK2Handles.h); calls on the root after
 * it give 410 and do nothing.
 *
 * Structural calls (SetConfiguration, AutoConnect, Disconnect,
 * AutoDisconnect, DisconnectAll) refresh the handles on success: handles of
 * removed instruments end with the call. A failed call changes nothing,
 * also none of the handles a client holds. They must not run at the same
 * time as each other, nor as calls through handles they may remove.
 *
 * Connection types: 0 USB, 1 RS-232C, 2 Ethernet, 3 Bluetooth; all
 * instruments of one root share one type.
 *
 * Results: 0 success; 410 null root, a root after its destructor, or a
 * null out pointer; 401 nothing to give or undo; 402 invalid argument; 403
 * already connected; 404 no memory; 407 instrument number below 1; 408 bad
 * port value; 409 bad RS-232C baud rate; 421 bad probe list; 434 another
 * connection type in use; 439 no known instrument type; 299 no instrument
 * found (or its port is open in this process already); and the codes of
 * the instrument's start-up (500 + nn, 2xx/3xx port failures).
 */
#ifndef MXSDK2_MX3_H
#define MXSDK2_MX3_H

#include "MXSDK2Handles.h"

#ifdef __cplusplus
class MXSDK2Mx3Impl;
template <class SetHandle>
class MXSDK2Mx3DataOf;

/* The C++ form of the functions below, with the root as `this`. */
class MXSDK2_API MXSDK2Mx3 {
public:
    /* MXSDK2Mx3_Constructor / MXSDK2Mx3_Destructor. */
    MXSDK2Mx3();
    ~MXSDK2Mx3();
    MXSDK2Mx3(const MXSDK2Mx3&) = delete;
    MXSDK2Mx3& operator=(const MXSDK2Mx3&) = delete;

    int AutoConnect();
    int SetConfiguration(int number, const char* probeList, long long port, int baudRate, int configType);
    int get_Mxs(MXSDK2Mxs** mxs);
    int get_SingleMx(MXSDK2Mx** mx);
    int AutoDisconnect();
    int Disconnect(int number);
    int DisconnectAll();
    int SetEthernetSetting(int number, const char* address);
    int SetBluetoothSetting(int number, const char* address);
    int SetBluetoothSetting(int number, const char* address, const char* nameFilter);

    /* Destroys the mirror, then the root object, leaving both pointers null
     * (the destructor's work, without ending the storage's lifetime). */
    MXSDK2_INTERNAL void Release();

private:
    MXSDK2Mx3Impl* m_pImpl;              /* owned */
    MXSDK2Mx3DataOf<MXSDK2Mxs>* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* Makes a root in the client's storage (both pointers; null when memory
 * ran out, and the root then answers 410). */
MXSDK2_API void MXSDK2Mx3_Constructor(MXSDK2Mx3* root);
/* Disconnects everything and ends every handle of the root; the storage
 * stays the client's. A null root is ignored; a second call does nothing. */
MXSDK2_API void MXSDK2Mx3_Destructor(MXSDK2Mx3* root);

/* Connects instrument 1 on the first USB instrument found, with all its
 * probes and its first probe as the single probe (MXSDK2Mx3_get_SingleMx,
 * MXSDK2Mx_get_SingleProbe). 403 while anything is connected. */
MXSDK2_API int MXSDK2Mx3_AutoConnect(MXSDK2Mx3* root);
/* Connects instrument `number` (1..): probeList "0" for every probe or the
 * probe numbers separated by blanks; port: USB the location id (deviceID
 * of a device record, 0 the first instrument found), RS-232C a device
 * record's deviceID, Ethernet 0 (search the network) or 1 (the address of
 * MXSDK2Mx3_SetEthernetSetting), Bluetooth 1 (the adapter of MXSDK2Mx3_
 * SetBluetoothSetting); baudRate for RS-232C; configType the connection
 * type. */
MXSDK2_API int MXSDK2Mx3_SetConfiguration(MXSDK2Mx3* root, int number, const char* probeList, long long port,
                                          int baudRate, int configType);
/* The instrument set: the same handle for the root's whole life; 401 (and
 * null) while nothing is connected. */
MXSDK2_API int MXSDK2Mx3_get_Mxs(MXSDK2Mx3* root, MXSDK2Mxs** mxs);
/* The instrument that AutoConnect connected; 401 (and null) when none. */
MXSDK2_API int MXSDK2Mx3_get_SingleMx(MXSDK2Mx3* root, MXSDK2Mx** mx);
/* Disconnects the instrument of AutoConnect; 401 when there is none. */
MXSDK2_API int MXSDK2Mx3_AutoDisconnect(MXSDK2Mx3* root);
/* Disconnects instrument `number`; 401 when not connected (or connected
 * by AutoConnect). */
MXSDK2_API int MXSDK2Mx3_Disconnect(MXSDK2Mx3* root, int number);
/* Disconnects every instrument, from the highest number down. */
MXSDK2_API int MXSDK2Mx3_DisconnectAll(MXSDK2Mx3* root);
/* The IPv4 address (dotted, as "192.168.0.5") of Ethernet instrument
 * `number`; 402 for any other text. Nothing is sent by this call;
 * SetConfiguration with port 1 then broadcasts a discovery request and
 * connects to the instrument that answers from this address. */
MXSDK2_API int MXSDK2Mx3_SetEthernetSetting(MXSDK2Mx3* root, int number, const char* address);
/* The Bluetooth adapter address ("12-34-56-78-9A-BC") of instrument
 * `number`, with the standard adapter names (the first form) or a name
 * filter of the caller's; nothing is sent. */
MXSDK2_API int MXSDK2Mx3_SetBluetoothSetting(MXSDK2Mx3* root, int number, const char* address);
MXSDK2_API int MXSDK2Mx3_SetBluetoothSetting_Overload(MXSDK2Mx3* root, int number, const char* address,
                                                      const char* nameFilter);

MXSDK2_END_C

#ifdef __cplusplus
static_assert(sizeof(MXSDK2Mx3) == 2 * sizeof(void*), "the root is the two pointers a C client allocates");
#endif

#endif
