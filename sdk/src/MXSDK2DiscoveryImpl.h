// The discovery object: finds the instruments attached by USB, RS-232C
// (USB serial adapters), Ethernet and Bluetooth, and describes each one, and
// each probe attached to an instrument body, in a device record.
//
// Every search takes the machine-wide search lock for its whole run and
// talks to the instruments only through the connection manager, where it
// leaves the connections that its caller is to keep. A search never closes a
// connection that existed before it, whatever the instrument answered.
//
// Single-device searches return 0, 299 (the device registry failed), 403
// (modes 1 and 2: the requested instrument is already in the caller's list),
// 437 (nothing found); the Ethernet search also 300 (network failure). The
// list entry points return 0 also when nothing was found.
#ifndef MXSDK2_DISCOVERYIMPL_H
#define MXSDK2_DISCOVERYIMPL_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MXSDK2DeviceData.h"

class MXSDK2ConnectionManager;
namespace mxplatform {
class UsbDeviceRegistry;
class BluetoothRegistry;
struct UsbSerialDevice;
}  // namespace mxplatform

// One record that a search built, and whether the connection to its port
// existed before the search.
struct MXSDK2_DeviceDataExist {
    tagMXSDK2DeviceData data;
    bool wasOpen;
};

// First line of the calling process's state file "pc_app_pid_<pid>.txt".
enum ContentFileType { CONTENT_REMOTE_MODE_ON = 0, CONTENT_REMOTE_MODE_OFF = 1, CONTENT_OTHER = 2 };

// Numbers of the kernel release; -1 where not known.
struct osxKernelVersion {
    std::int16_t major = -1;
    std::int16_t minor = -1;
    std::int16_t patch = -1;
};

// Whether the calling process has a state file in the per-user data folder,
// and what its first line says (CONTENT_OTHER when there is none).
void GetPCAppInformation(bool* exists, ContentFileType* content);

constexpr std::uint16_t kInstrumentUsbVendor = 0x4D2E;
constexpr std::uint16_t kMx7UsbProduct = 0x6E31;
constexpr std::uint16_t kMx9UsbProduct = 0x6E32;
// Result code of a search that found nothing.
constexpr int kDeviceNotFound = 437;

class MXSDK2DiscoveryImpl {
public:
    // The live instance, or a new one when nobody holds one.
    static std::shared_ptr<MXSDK2DiscoveryImpl> GetInstance();

    MXSDK2DiscoveryImpl();
    virtual ~MXSDK2DiscoveryImpl();
    MXSDK2DiscoveryImpl(const MXSDK2DiscoveryImpl&) = delete;
    MXSDK2DiscoveryImpl& operator=(const MXSDK2DiscoveryImpl&) = delete;

    std::shared_ptr<MXSDK2ConnectionManager> GetConnectionManager();

    // List entry points: every instrument of one link, in mode 0. *devices
    // receives a new array of *count records (null when none was found), which
    // the caller gives back with DestroyListOfDevices. 402 for a null pointer
    // (nothing written); 404 when the array cannot be allocated (*devices null,
    // *count the number found); another result of the search is passed on with
    // nothing written.
    int SearchAllUSBDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    int SearchAllRSDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    int SearchAllIPDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    int SearchAllBTDevices(tagMXSDK2DeviceData** devices, unsigned long* count);
    // Frees such an array and sets *devices to null; 402 for a null pointer.
    static int DestroyListOfDevices(tagMXSDK2DeviceData** devices);

    // Single-device searches. `list`: the records the caller already uses
    // (mode 0 empties it); the search appends what it takes. `device`: out, the
    // record taken (or the input when none). `deviceID`: the requested port
    // identity in mode 2 (0: none). `keepOpen`: leave the taken instrument's
    // connection open. `wasOpen` (may be null): whether that connection existed
    // before. productFilter: -1 both families, 0 MX-7, 1 MX-9.
    int SearchUSBDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                        std::int64_t deviceID, bool validTypesOnly, bool keepOpen, bool* wasOpen, int productFilter);
    // baudRate: the line speed of modes 1 and 2 (mode 0 scans the speeds).
    int SearchRSDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                       std::int64_t deviceID, bool validTypesOnly, bool keepOpen, bool* wasOpen, int baudRate,
                       int productFilter);
    // btAddress: the requested adapter ("12-34-56-78-9A-BC"); btName: adapter
    // name to look for in place of "ZV-Dongle" / "TQ-X" (blanks are ignored).
    int SearchBTDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                       std::int64_t deviceID, const std::string& btAddress, const std::string& btName,
                       bool validTypesOnly, bool keepOpen, bool* wasOpen);
    // ipAddress: the requested instrument in mode 2 (dotted form).
    int SearchIPDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                       const std::string& ipAddress, bool validTypesOnly, bool keepOpen, bool* wasOpen);

    // Whether the connection manager holds an active connection to the
    // record's port; 402 for a null argument.
    int IsDeviceConnected(const tagMXSDK2DeviceData* device, bool* connected);
    static bool IsValidSerialNo(const char* serialNo);
    static bool IsValidDeviceType(int type, bool allowFamilyOffset);

    // Connect-and-identify steps of the searches.
    bool InitializeConnection(tagMXSDK2DeviceData device, int* handleId, bool* wasOpen, int baudRate, bool quietProbe);
    // serialNo: 9 bytes, version and series: 10 bytes each; each may be null.
    bool GetDataFromDevice(tagMXSDK2DeviceData device, char* serialNo, int* type, char* version, int handleId,
                           char* series);
    bool AppendChildProbesToList(std::vector<tagMXSDK2DeviceData>& list, const tagMXSDK2DeviceData& body, int* appended,
                                 int handleId);
    // Remote mode off (serial) and the connection removed.
    bool CloseConnection(int handleId);
    int SendCommand(int handleId, const std::string& command, std::string& reply, int timeoutMs, int writeLength);

    void GetKernelVersion(osxKernelVersion* version);
    // True: serial device paths are found the way of current systems (on
    // Linux always).
    bool NeedsCompatibilityFix();
    // The tty of the first USB serial device whose serial number contains
    // usbSerialNo (an empty text matches the first device).
    bool GetBSDPathMonterey(std::string usbSerialNo, std::string* path);
    // 0 with the tty of the USB device with that location id; 1 when none.
    int GetUSBDevicePathForLocationID(std::int64_t locationID, std::string* path);

    // Sockets of the Ethernet search (process-wide, guarded by g_initMutex).
    int InitializeSearchIPDeviceObjects();
    int SetupIPDeviceSockets();
    int CleanupIPDeviceSockets();

    // The platform layers; tests put fakes in place before searching.
    void SetUsbDeviceRegistry(std::shared_ptr<mxplatform::UsbDeviceRegistry> registry);
    void SetBluetoothRegistry(std::shared_ptr<mxplatform::BluetoothRegistry> registry);

private:
    // InitializeConnection, GetDataFromDevice and the type test; on failure
    // the connection is closed (when closeFailed) unless it existed before.
    // Fills the record's serialNo, probeType (as reported) and version, and
    // series (10 bytes).
    bool Identify(tagMXSDK2DeviceData& record, int baudRate, bool quietProbe, bool validTypesOnly, int* handleId,
                  bool* wasOpen, char* series, bool closeFailed = true);
    // Appends the record, and for a body (type 100) its attached probes, to
    // list, with probe-log entries.
    void Take(std::vector<tagMXSDK2DeviceData>& list, std::vector<MXSDK2_DeviceDataExist>& probeLog,
              const tagMXSDK2DeviceData& record, bool wasOpen, int handleId);
    // The start of the USB and RS-232C searches: mode 0 empties the list;
    // modes 1 and 2 give 403 with the listed record of the requested
    // deviceID. Then the registry's ports, or 299 when it fails.
    int ListUsbCandidates(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                          std::int64_t deviceID, std::vector<mxplatform::UsbSerialDevice>* ports);
    // Steps after the enumeration shared by the serial searches.
    int FinishSerialSearch(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device,
                           const tagMXSDK2DeviceData& saved, int mode, std::int64_t deviceID, bool taken,
                           const std::vector<MXSDK2_DeviceDataExist>& probeLog, bool* wasOpen, bool setSearchDone,
                           bool stateFileExists);
    int ListEntryPoint(int result, const std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData** devices,
                       unsigned long* count);

    std::shared_ptr<MXSDK2ConnectionManager> m_pConnectionManager;
    std::atomic<bool> m_bIPSocketsReady{false};
    std::atomic<bool> m_bSearchDone{false};
    std::mutex m_layersMutex;
    std::shared_ptr<mxplatform::UsbDeviceRegistry> m_pUsbRegistry;
    std::shared_ptr<mxplatform::BluetoothRegistry> m_pBtRegistry;

    static std::mutex s_instanceMutex;
    static std::weak_ptr<MXSDK2DiscoveryImpl> s_wpInstance;

public:
    // Guards the Ethernet search's sockets; held for its whole UDP and TCP work.
    static std::mutex g_initMutex;
};

#endif
