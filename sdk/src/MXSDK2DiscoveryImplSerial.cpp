// The USB and RS-232C searches: instruments plugged in by USB, and
// instruments behind USB serial adapters, found through the device registry.
#include <cstring>
#include "MXSDK2ResultCodes.h"

#include "ConnectionManager.h"
#include "IPCMutex.h"
#include "MXSDK2DiscoveryImpl.h"
#include "platform/UsbDeviceRegistry.h"

namespace {

constexpr int kBodyType = 100;
constexpr int kMx9TypeOffset = 1000;
constexpr int kUsbLineSpeed = 38400;

// The RS-232C scan's speeds, in the order tried: the instruments' usual
// speed first, then from the fastest down.
constexpr int kScanSpeeds[] = {38400, 921600, 460800, 230400, 115200, 57600, 19200, 9600, 4800, 2400, 1200, 600};

// The instrument products that productFilter names.
bool FilterNames(std::uint16_t product, int productFilter)
{
    switch (productFilter) {
        case -1:
            return product == kMx7UsbProduct || product == kMx9UsbProduct;
        case 0:
            return product == kMx7UsbProduct;
        case 1:
            return product == kMx9UsbProduct;
        default:
            return false;
    }
}

// Whether a search of this mode takes an identified instrument: mode 0
// every one, mode 1 the first that it may (one nobody else has open, or
// any for the program), mode 2 the requested one.
bool ModeTakes(int mode, bool taken, bool mayTake, bool requested)
{
    if (mode == DISCOVERY_ALL)
        return true;
    if (mode == DISCOVERY_FIRST_AVAILABLE)
        return !taken && mayTake;
    return requested;
}

bool ListHolds(const std::vector<tagMXSDK2DeviceData>& list, std::int64_t deviceID)
{
    for (const tagMXSDK2DeviceData& r : list)
        if (r.deviceID == deviceID)
            return true;
    return false;
}

// A candidate record for a port of the registry.
tagMXSDK2DeviceData Candidate(const mxplatform::UsbSerialDevice& d, int interfaceType)
{
    tagMXSDK2DeviceData record{};
    record.interfaceType = interfaceType;
    std::strncpy(record.portName, d.ttyPath.c_str(), sizeof record.portName - 1);
    record.deviceID = d.locationId;
    return record;
}

// The fields an identified instrument's record gets beside its identity.
void CompleteRecord(tagMXSDK2DeviceData& record, const char* series)
{
    if (std::strcmp(series, "MX-9") == 0)
        record.probeType += kMx9TypeOffset;
    record.probeFlag = record.probeType != kBodyType ? 1 : 0;
    record.reserved = -1;
    record.probeNo = 0;
    std::memset(record.btAddress, 0, sizeof record.btAddress);
    std::memset(record.parentSerialNo, 0, sizeof record.parentSerialNo);
    std::memset(record.reservedText, 0, sizeof record.reservedText);
}

}  // namespace

int MXSDK2DiscoveryImpl::ListUsbCandidates(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device,
                                           int mode, std::int64_t deviceID,
                                           std::vector<mxplatform::UsbSerialDevice>* ports)
{
    if (mode == DISCOVERY_ALL) {
        list.clear();
    } else {
        for (const tagMXSDK2DeviceData& r : list) {
            if (r.deviceID == deviceID) {
                device = r;
                return kMxErrDuplicateId;
            }
        }
    }
    std::shared_ptr<mxplatform::UsbDeviceRegistry> registry;
    {
        std::lock_guard<std::mutex> lock(m_layersMutex);
        registry = m_pUsbRegistry;
    }
    if (!registry || !registry->ListSerialDevices(ports))
        return kMxPortUnavailable;
    return 0;
}

int MXSDK2DiscoveryImpl::SearchUSBDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                                         std::int64_t deviceID, bool validTypesOnly, bool keepOpen, bool* wasOpen,
                                         int productFilter)
{
    osxKernelVersion kernel;
    GetKernelVersion(&kernel);
    IPCScopedMutex searchLock;
    searchLock.lock();  // without the lock the search still runs
    bool exists = false;
    ContentFileType content = CONTENT_OTHER;
    GetPCAppInformation(&exists, &content);

    const tagMXSDK2DeviceData saved = device;
    std::vector<mxplatform::UsbSerialDevice> ports;
    if (const int refused = ListUsbCandidates(list, device, mode, deviceID, &ports))
        return refused;

    const bool searchDone = m_bSearchDone;
    std::vector<MXSDK2_DeviceDataExist> probeLog;
    bool taken = false;
    for (const mxplatform::UsbSerialDevice& port : ports) {
        if (port.vendorId != kInstrumentUsbVendor || !FilterNames(port.productId, productFilter))
            continue;
        tagMXSDK2DeviceData record = Candidate(port, MXSDK2_INTERFACE_USB);

        const bool requested = record.deviceID == deviceID;
        const bool probe =
            mode == DISCOVERY_REQUESTED ? !(searchDone && !requested && !exists) : !ListHolds(list, record.deviceID);
        if (!probe)
            continue;

        int handleId = -1;
        bool portWasOpen = false;
        char series[10];
        if (!Identify(record, kUsbLineSpeed, false, validTypesOnly, &handleId, &portWasOpen, series)) {
            if (mode == DISCOVERY_REQUESTED && searchDone && !exists)
                break;
            continue;
        }
        CompleteRecord(record, series);
        device = record;
        probeLog.push_back({record, portWasOpen});

        const bool takeIt = ModeTakes(mode, taken, exists || !portWasOpen, requested);
        if (takeIt) {
            Take(list, probeLog, record, portWasOpen, handleId);
            taken = true;
        }

        // Remote mode is left on for the caller, for a process whose state file
        // asks for it, and on connections that somebody else opened.
        bool leaveOpen = portWasOpen;
        if (mode == DISCOVERY_ALL)
            leaveOpen = leaveOpen || (exists && content == CONTENT_REMOTE_MODE_ON);
        else
            leaveOpen = leaveOpen || (takeIt && keepOpen);
        if (!leaveOpen)
            CloseConnection(handleId);

        if (mode == DISCOVERY_FIRST_AVAILABLE && searchDone && taken)
            break;
        if (mode == DISCOVERY_REQUESTED && searchDone && requested && !exists)
            break;
    }
    return FinishSerialSearch(list, device, saved, mode, deviceID, taken, probeLog, wasOpen, true, exists);
}

int MXSDK2DiscoveryImpl::SearchRSDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                                        std::int64_t deviceID, bool validTypesOnly, bool keepOpen, bool* wasOpen,
                                        int baudRate, int productFilter)
{
    osxKernelVersion kernel;
    GetKernelVersion(&kernel);
    IPCScopedMutex searchLock;
    searchLock.lock();  // without the lock the search still runs

    const tagMXSDK2DeviceData saved = device;
    std::vector<mxplatform::UsbSerialDevice> ports;
    if (const int refused = ListUsbCandidates(list, device, mode, deviceID, &ports))
        return refused;

    const char* family = productFilter == 0 ? "MX-7" : productFilter == 1 ? "MX-9" : nullptr;
    const bool searchDone = m_bSearchDone;
    std::vector<MXSDK2_DeviceDataExist> probeLog;
    bool taken = false;
    for (const mxplatform::UsbSerialDevice& port : ports) {
        // The instrument's own USB port is the USB search's.
        if (port.vendorId == kInstrumentUsbVendor && FilterNames(port.productId, productFilter))
            continue;
        const tagMXSDK2DeviceData candidate = Candidate(port, MXSDK2_INTERFACE_RS232C);

        const bool requested = candidate.deviceID == deviceID;
        const bool probe =
            mode == DISCOVERY_REQUESTED ? !(searchDone && !requested) : !ListHolds(list, candidate.deviceID);
        if (!probe)
            continue;

        // Mode 0 scans the speeds; modes 1 and 2 try the caller's.
        tagMXSDK2DeviceData record{};
        int handleId = -1;
        bool portWasOpen = false;
        bool identified = false;
        const int single[] = {baudRate};
        const int* speeds = mode == DISCOVERY_ALL ? kScanSpeeds : single;
        const std::size_t speedCount = mode == DISCOVERY_ALL ? sizeof kScanSpeeds / sizeof kScanSpeeds[0] : 1;
        for (std::size_t s = 0; s < speedCount && !identified; ++s) {
            record = candidate;
            char series[10];
            if (!Identify(record, speeds[s], mode == DISCOVERY_ALL, validTypesOnly, &handleId, &portWasOpen, series)) {
                // A connection that was already open keeps its own speed: another
                // speed would ask the same again.
                if (portWasOpen)
                    break;
                continue;
            }
            if (family != nullptr && std::strcmp(series, family) != 0) {
                // An instrument of the other family answers at this speed: no other
                // speed will make it one of ours.
                if (!portWasOpen)
                    CloseConnection(handleId);
                break;
            }
            CompleteRecord(record, series);
            identified = true;
        }
        if (!identified) {
            if (mode == DISCOVERY_REQUESTED && searchDone)
                break;
            continue;
        }
        device = record;
        probeLog.push_back({record, portWasOpen});

        const bool takeIt = ModeTakes(mode, taken, !portWasOpen, requested);
        if (takeIt) {
            Take(list, probeLog, record, portWasOpen, handleId);
            taken = true;
        }
        const bool leaveOpen = portWasOpen || (mode != DISCOVERY_ALL && takeIt && keepOpen);
        if (!leaveOpen)
            CloseConnection(handleId);

        if (mode == DISCOVERY_FIRST_AVAILABLE && searchDone && taken)
            break;
        if (mode == DISCOVERY_REQUESTED && searchDone && requested)
            break;
    }
    return FinishSerialSearch(list, device, saved, mode, deviceID, taken, probeLog, wasOpen, true, false);
}
