// The Bluetooth search: the maker's wireless serial adapters, found among
// the Bluetooth serial ports by their name.
#include "MXSDK2DiscoveryBluetooth.h"
#include "MXSDK2ResultCodes.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "IPCMutex.h"
#include "MXSDK2DiscoveryImpl.h"
#include "platform/BluetoothRegistry.h"

namespace {

// The probeType of a body. Any other type gets probeFlag 1 in the search below, and Take asks only
// a body for child probes.
constexpr int kBodyType = 100;
// Every Bluetooth record gets this same number, so a requested deviceID can match only when it is
// 0 (no preference) or 1. Adapters are told apart by address instead.
constexpr int kBluetoothDeviceID = 1;
constexpr int kBluetoothLineSpeed = 38400;
// Adapter names looked for when the caller names none, in this order.
constexpr const char* kAdapterNames[] = {"ZV-Dongle", "TQ-X"};

std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The match is a case-sensitive substring search. A name given by the caller replaces the built-in
// names: with wanted "TQ-X", a port named for "ZV-Dongle" no longer qualifies.
bool Qualifies(const std::string& ttyName, const std::string& wanted)
{
    if (!wanted.empty())
        return ttyName.find(wanted) != std::string::npos;
    for (const char* name : kAdapterNames)
        if (ttyName.find(name) != std::string::npos)
            return true;
    return false;
}

}  // namespace

std::string FormatBluetoothAddress(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() != 6)
        return std::string();
    // Six two-digit numbers and five dashes make 17 characters, plus the NUL.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                  bytes[5]);
    return text;
}

// Walks the Bluetooth serial ports, opens and identifies those that qualify and collects their
// records in list. DISCOVERY_ALL takes each identified port, DISCOVERY_REQUESTED tries only the
// one with btAddress, and DISCOVERY_FIRST_AVAILABLE stops at the first that was not already open.
// The record for device is chosen at the end by FinishSerialSearch.
int MXSDK2DiscoveryImpl::SearchBTDevice(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device, int mode,
                                        std::int64_t deviceID, const std::string& btAddress, const std::string& btName,
                                        bool validTypesOnly, bool keepOpen, bool* wasOpen)
{
    IPCScopedMutex searchLock;
    searchLock.lock();  // without the lock the search still runs

    // The loop overwrites device with each identified record, so the caller's value is kept here
    // for FinishSerialSearch to put back when nothing was taken.
    const tagMXSDK2DeviceData saved = device;
    // An empty address never counts as listed, so a caller that names no address is not turned
    // away as a duplicate.
    auto listed = [&list](const std::string& address) -> const tagMXSDK2DeviceData* {
        if (address.empty())
            return nullptr;
        for (const tagMXSDK2DeviceData& r : list)
            if (address == r.btAddress)
                return &r;
        return nullptr;
    };
    if (mode == DISCOVERY_ALL) {
        list.clear();
    } else if (const tagMXSDK2DeviceData* r = listed(btAddress)) {
        // The adapter is already in the list: its record is handed back and no port is opened.
        device = *r;
        return kMxErrDuplicateId;
    }

    std::shared_ptr<mxplatform::BluetoothRegistry> registry;
    {
        // The pointer is copied under the lock, so SetBluetoothRegistry may swap the registry
        // meanwhile while this search goes on with its own reference.
        std::lock_guard<std::mutex> lock(m_layersMutex);
        registry = m_pBtRegistry;
    }
    std::vector<mxplatform::BluetoothSerialPort> ports;
    if (!registry || !registry->ListSerialPorts(&ports))
        return kMxPortUnavailable;

    const std::string wanted = WithoutBlanks(btName);
    std::vector<MXSDK2_DeviceDataExist> probeLog;
    bool taken = false;
    for (const mxplatform::BluetoothSerialPort& port : ports) {
        if (port.ttyName.empty() || !Qualifies(port.ttyName, wanted))
            continue;
        // FormatBluetoothAddress gives an empty text unless there are six bytes, and without an
        // address the record could not be matched later.
        if (port.calloutPath.empty() || port.address.size() != 6)
            continue;
        tagMXSDK2DeviceData record{};
        // The record starts zeroed and at most size - 1 characters are copied, so the text stays
        // NUL-terminated even when cut.
        std::strncpy(record.portName, port.calloutPath.c_str(), sizeof record.portName - 1);
        const std::string address = FormatBluetoothAddress(port.address);
        std::strncpy(record.btAddress, address.c_str(), sizeof record.btAddress - 1);
        record.interfaceType = MXSDK2_INTERFACE_BLUETOOTH;
        record.deviceID = kBluetoothDeviceID;

        bool probe;
        // The address is compared as text, so btAddress must have the exact form of
        // FormatBluetoothAddress, upper-case with dashes.
        if (mode == DISCOVERY_REQUESTED)
            probe = address == btAddress && (deviceID == 0 || deviceID == record.deviceID);
        else
            probe = listed(btAddress) == nullptr;
        if (!probe)
            continue;

        int handleId = -1;
        bool portWasOpen = false;
        char series[10];
        const bool identified =
            Identify(record, kBluetoothLineSpeed, false, validTypesOnly, &handleId, &portWasOpen, series, !keepOpen);
        if (identified) {
            record.probeFlag = record.probeType != kBodyType ? 1 : 0;
            record.reserved = -1;
            record.probeNo = 0;
            device = record;
            probeLog.push_back({record, portWasOpen});
            // A port that was already open is still logged in first-available mode, but it is not
            // taken and the search moves on to the next one.
            const bool takeIt = mode != DISCOVERY_FIRST_AVAILABLE || !portWasOpen;
            if (takeIt) {
                Take(list, probeLog, record, portWasOpen, handleId);
                taken = true;
            }
            // Closing comes after Take, which still sends commands over this handle for the child
            // probes. A connection that was open before the search is left alone.
            if (!portWasOpen && !keepOpen)
                CloseConnection(handleId);
        }
        // A request names one adapter, so the search ends after its port whether or not it was
        // identified.
        if (mode == DISCOVERY_REQUESTED)
            break;
        if (mode == DISCOVERY_FIRST_AVAILABLE && taken)
            break;
    }
    return FinishSerialSearch(list, device, saved, mode, deviceID, taken, probeLog, wasOpen, false, false);
}

int GetPairedDevices(std::vector<tagMXSDK2BTDeviceData>& devices)
{
    std::vector<mxplatform::PairedBluetoothDevice> paired;
    mxplatform::MakeBlueZRegistry()->ListPairedDevices(&paired);
    for (const mxplatform::PairedBluetoothDevice& d : paired) {
        std::string address = d.address;
        std::transform(address.begin(), address.end(), address.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // A device without a name shows its address as the registry spelled it, not the
        // upper-cased copy.
        std::string name = d.name.empty() ? d.address : d.name;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        devices.push_back({name, address});
    }
    return 0;
}

bool MXSDK2ObjCInterface::SetThreadPriority(double priority)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(priority >= 0.0 && priority <= 1.0))
        return false;
    // The range is spread over the 40 nice values: 0.5 gives 0, 0.75 gives -9.75 and so -10, 1.0
    // gives -19.5 and so -20. 0.0 gives 19.5, rounds to 20 and is clamped to 19.
    const int nice = std::clamp(static_cast<int>(std::lround((0.5 - priority) * 39.0)), -20, 19);
    // Linux keeps nice values per thread, so the kernel's thread id is needed; the process id
    // would address the main thread.
    const pid_t thread = static_cast<pid_t>(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) == 0;
}
