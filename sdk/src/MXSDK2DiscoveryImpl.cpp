// The discovery object: instance, list entry points, the connect-and-identify
// steps shared by the serial searches, predicates and the environment.
#include "MXSDK2DiscoveryImpl.h"
#include "MXSDK2ResultCodes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "ConnectionManager.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2Other.h"
#include "UserDataFolder.h"
#include "platform/BluetoothRegistry.h"
#include "platform/UsbDeviceRegistry.h"

namespace {

constexpr int kProbeLineSpeed = 38400;
constexpr int kUsbProbeTimeoutMs = 3000;
constexpr int kRsProbeTimeoutMs = 500;
constexpr int kRsProbeTries = 3;
// Longer replies are cut to this many bytes before they are split into tokens.
constexpr int kReplyBufferSize = 1200;
constexpr int kMaxTokens = 150;
constexpr int kBodyType = 100;
// The program's state file holds one short line.
constexpr std::size_t kStateFileReadLimit = 4096;

// Copies text into a fixed field, cut to leave room for the NUL.
void CopyField(char* field, std::size_t size, const std::string& text)
{
    // Clearing the whole field first leaves no remains of a longer earlier text and supplies the
    // terminating NUL. The size must be at least 1.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Picks the last field of a reply, such as the serial number: "OK00,806,12345678" gives
// "12345678". Without a comma the result is empty, which the callers treat as no value.
std::string AfterLastComma(const std::string& text)
{
    const std::size_t comma = text.rfind(',');
    return comma == std::string::npos ? std::string() : text.substr(comma + 1);
}

// The decimal number at the start of the text after the first comma.
int NumberAfterFirstComma(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return 0;
    // Parsing stops at the first character that is not a digit, so "OK00,806,12345678" gives 806.
    // A field without digits gives 0, which IsValidDeviceType refuses.
    return static_cast<int>(std::strtol(text.c_str() + comma + 1, nullptr, 10));
}

// Token `index` of an identity reply ("OK00,MX-7,0,MX-DP8,Ver.1.40.0000"),
// separators ",", ";", "[", "]" and "_" (blanks stay inside tokens); empty
// when the reply has no such token.
std::string IdentityToken(const std::string& reply, int index)
{
    // One byte more than the longest copy and zeroed, so the text is terminated even when the
    // reply fills all 1200 bytes.
    char buffer[kReplyBufferSize + 1] = {0};
    const int length = static_cast<int>(std::min<std::size_t>(reply.size(), kReplyBufferSize));
    std::memcpy(buffer, reply.data(), static_cast<std::size_t>(length));
    int tokens[kMaxTokens] = {0};
    int lineStarts[kMaxTokens] = {0};
    const int count = GetTokenUsingExcludedDelims(buffer, length, 1, tokens, kMaxTokens, lineStarts, " ");
    if (index >= count)
        return std::string();
    // The token runs from its offset to the next NUL in the buffer. In the sample reply above,
    // token 1 is "MX-7" and token 4 is "Ver.1.40.0000".
    return std::string(buffer + tokens[index]);
}

}  // namespace

std::mutex MXSDK2DiscoveryImpl::s_instanceMutex;
std::weak_ptr<MXSDK2DiscoveryImpl> MXSDK2DiscoveryImpl::s_wpInstance;
std::mutex MXSDK2DiscoveryImpl::g_initMutex;

// The lock covers both the look-up and the creation, so two threads arriving together share one
// object instead of building two. The class keeps only a weak reference, so the object lives as
// long as some caller holds the result.
std::shared_ptr<MXSDK2DiscoveryImpl> MXSDK2DiscoveryImpl::GetInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    std::shared_ptr<MXSDK2DiscoveryImpl> instance = s_wpInstance.lock();
    if (!instance) {
        instance = std::make_shared<MXSDK2DiscoveryImpl>();
        s_wpInstance = instance;
    }
    return instance;
}

MXSDK2DiscoveryImpl::MXSDK2DiscoveryImpl()
    : m_pConnectionManager(MXSDK2ConnectionManager::GetInstance()),
      m_pUsbRegistry(mxplatform::MakeUdevUsbDeviceRegistry()),
      m_pBtRegistry(mxplatform::MakeBlueZRegistry())
{
    CleanupIPDeviceSockets();
}

MXSDK2DiscoveryImpl::~MXSDK2DiscoveryImpl() { CleanupIPDeviceSockets(); }

std::shared_ptr<MXSDK2ConnectionManager> MXSDK2DiscoveryImpl::GetConnectionManager() { return m_pConnectionManager; }

void MXSDK2DiscoveryImpl::SetUsbDeviceRegistry(std::shared_ptr<mxplatform::UsbDeviceRegistry> registry)
{
    // Methods that use the registry copy the pointer under this same mutex, so replacing it does
    // not pull the old one away from a call in progress.
    std::lock_guard<std::mutex> lock(m_layersMutex);
    m_pUsbRegistry = std::move(registry);
}

void MXSDK2DiscoveryImpl::SetBluetoothRegistry(std::shared_ptr<mxplatform::BluetoothRegistry> registry)
{
    std::lock_guard<std::mutex> lock(m_layersMutex);
    m_pBtRegistry = std::move(registry);
}

// ---------------------------------------------------------------------------
// List entry points

int MXSDK2DiscoveryImpl::ListEntryPoint(int result, const std::vector<tagMXSDK2DeviceData>& list,
                                        tagMXSDK2DeviceData** devices, unsigned long* count)
{
    // Finding nothing is a normal outcome for a list and becomes an empty list with code 0. Other
    // failures return here with devices and count untouched.
    if (result != 0 && result != kDeviceNotFound)
        return result;
    const std::size_t n = list.size();
    // An empty list is a null pointer with count 0, so there is nothing for the caller to free.
    if (n == 0) {
        *devices = nullptr;
        *count = 0;
        return 0;
    }
    // Out of memory is reported by a code instead of an exception. In that case count still tells
    // how many devices were found, while the list pointer is null.
    tagMXSDK2DeviceData* array = new (std::nothrow) tagMXSDK2DeviceData[n];
    if (array == nullptr) {
        *devices = nullptr;
        *count = static_cast<unsigned long>(n);
        return kMxErrInternal;
    }
    // Records are copied byte by byte, so tagMXSDK2DeviceData must stay trivially copyable; a
    // std::string member would break this.
    std::memcpy(array, list.data(), n * sizeof(tagMXSDK2DeviceData));
    *devices = array;
    *count = static_cast<unsigned long>(n);
    return 0;
}

int MXSDK2DiscoveryImpl::SearchAllUSBDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    // Checked before the search because ListEntryPoint writes through both pointers without
    // looking at them again.
    if (devices == nullptr || count == nullptr)
        return kMxErrInvalidArgument;
    std::vector<tagMXSDK2DeviceData> list;
    // The search methods also hand back one chosen record. The list functions have no use for it,
    // so it ends in this throwaway.
    tagMXSDK2DeviceData scratch{};
    const int result = SearchUSBDevice(list, scratch, DISCOVERY_ALL, 0, true, false, nullptr, -1);
    return ListEntryPoint(result, list, devices, count);
}

int MXSDK2DiscoveryImpl::SearchAllRSDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    if (devices == nullptr || count == nullptr)
        return kMxErrInvalidArgument;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData scratch{};
    const int result = SearchRSDevice(list, scratch, DISCOVERY_ALL, 0, true, false, nullptr, kProbeLineSpeed, -1);
    return ListEntryPoint(result, list, devices, count);
}

int MXSDK2DiscoveryImpl::SearchAllIPDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    if (devices == nullptr || count == nullptr)
        return kMxErrInvalidArgument;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData scratch{};
    const int result = SearchIPDevice(list, scratch, DISCOVERY_ALL, std::string(), true, false, nullptr);
    return ListEntryPoint(result, list, devices, count);
}

int MXSDK2DiscoveryImpl::SearchAllBTDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    if (devices == nullptr || count == nullptr)
        return kMxErrInvalidArgument;
    std::vector<tagMXSDK2DeviceData> list;
    tagMXSDK2DeviceData scratch{};
    // Without an address or a name, the built-in adapter names decide which ports are tried.
    // Records with an invalid device type are dropped, and ports opened by the search are closed
    // again.
    const int result =
        SearchBTDevice(list, scratch, DISCOVERY_ALL, 0, std::string(), std::string(), true, false, nullptr);
    return ListEntryPoint(result, list, devices, count);
}

int MXSDK2DiscoveryImpl::DestroyListOfDevices(tagMXSDK2DeviceData** devices)
{
    // The pointer is set to null after freeing, so a second call with the same variable returns
    // kMxErrInvalidArgument instead of freeing twice. The null pointer of an empty list gets the
    // same answer.
    if (devices == nullptr || *devices == nullptr)
        return kMxErrInvalidArgument;
    delete[] * devices;
    *devices = nullptr;
    return 0;
}

// ---------------------------------------------------------------------------
// Predicates

bool MXSDK2DiscoveryImpl::IsValidSerialNo(const char* serialNo)
{
    // A serial number of eight zeros counts as none, just like an empty text.
    return serialNo != nullptr && serialNo[0] != '\0' && std::strcmp(serialNo, "00000000") != 0;
}

// Accepts the body type and 800 to 899. With allowFamilyOffset, 1001 to 1999 are first reduced by
// 1000, so 1806 passes as 806. The body test uses the unreduced number, so 1100 does not pass as
// 100.
bool MXSDK2DiscoveryImpl::IsValidDeviceType(int type, bool allowFamilyOffset)
{
    int t = type;
    if (allowFamilyOffset && type >= 1001 && type <= 1999)
        t = type - 1000;
    return type == kBodyType || (t >= 800 && t <= 899);
}

namespace {

// The port specification of a record: the instruments' serial line, or TCP
// on port 49152. Null for an unknown interface type.
std::unique_ptr<SConnectionSpec> SpecOf(const tagMXSDK2DeviceData& device, int baudRate)
{
    // strnlen bounds the read, since a caller's record may fill the whole field without a NUL.
    const std::string port(device.portName, strnlen(device.portName, sizeof device.portName));
    switch (device.interfaceType) {
        case MXSDK2_INTERFACE_USB:
        case MXSDK2_INTERFACE_RS232C:
        case MXSDK2_INTERFACE_BLUETOOTH: {
            const long long location = device.deviceID;  // a packed field binds to no reference
            auto spec = std::make_unique<SCommPortSpec>(port, location);
            spec->baudRate = baudRate;
            return spec;
        }
        case MXSDK2_INTERFACE_ETHERNET:
            return std::make_unique<SEthPortSpec>(port);
        default:
            return nullptr;
    }
}

}  // namespace

// Looks only at connections the connection manager already holds; no port is opened and nothing is
// sent.
int MXSDK2DiscoveryImpl::IsDeviceConnected(const tagMXSDK2DeviceData* device, bool* connected)
{
    if (device == nullptr || connected == nullptr)
        return kMxErrInvalidArgument;
    const std::unique_ptr<SConnectionSpec> spec = SpecOf(*device, kProbeLineSpeed);
    // An unknown interface type is answered with "not connected" and code 0, not with an error.
    if (!spec) {
        *connected = false;
        return 0;
    }
    int id = -1;
    *connected = m_pConnectionManager->FindConnection(*spec, &id) && m_pConnectionManager->IsConnectionActive(id);
    return 0;
}

// ---------------------------------------------------------------------------
// Connect and identify

int MXSDK2DiscoveryImpl::SendCommand(int handleId, const std::string& command, std::string& reply, int timeoutMs,
                                     int writeLength)
{
    return m_pConnectionManager->SendCommandViaHandle(handleId, command, reply, timeoutMs, writeLength);
}

// Finds or opens the connection for a record and checks that an instrument answers on it. When the
// port opens but the probe fails, the result is false while handleId names the new connection, so
// the caller has to close it; Identify does this when closeFailed is set.
bool MXSDK2DiscoveryImpl::InitializeConnection(tagMXSDK2DeviceData device, int* handleId, bool* wasOpen, int baudRate,
                                               bool quietProbe)
{
    if (handleId == nullptr || wasOpen == nullptr)
        return false;
    const std::unique_ptr<SConnectionSpec> spec = SpecOf(device, baudRate);
    if (!spec)
        return false;
    // An existing connection is reused without a probe. The wasOpen flag then tells the callers
    // that it is not theirs to close.
    if (m_pConnectionManager->FindConnection(*spec, handleId)) {
        *wasOpen = true;
        return true;
    }
    *wasOpen = false;
    const bool opened =
        device.interfaceType == MXSDK2_INTERFACE_ETHERNET
            ? m_pConnectionManager->CreateAndOpenEthernetPortConnection(static_cast<SEthPortSpec&>(*spec), handleId)
            : m_pConnectionManager->CreateAndOpenCommPortConnection(static_cast<SCommPortSpec&>(*spec), handleId);
    if (!opened)
        return false;

    std::string reply;
    // A probe passes when the command went through and the reply starts with one of the two
    // letters, so "OK00" passes for 'O'. The rest of the reply is not examined.
    auto probe = [&](const char* command, int timeoutMs, char first, char second) {
        reply.clear();
        return SendCommand(*handleId, command, reply, timeoutMs, 0) == 0 && !reply.empty() &&
               (reply[0] == first || reply[0] == second);
    };
    switch (device.interfaceType) {
        case MXSDK2_INTERFACE_USB:
            return probe("COM,1", kUsbProbeTimeoutMs, 'O', 'K');
        case MXSDK2_INTERFACE_BLUETOOTH:
            return probe("COM,1", -1, 'O', 'K');
        case MXSDK2_INTERFACE_ETHERNET:
            // Ethernet needs no COM,1, and CloseConnection accordingly sends no COM,0 there.
            return true;
        default: {
            // At 38400 the instrument is asked for remote mode; at other speeds an
            // empty line, which it refuses with an error reply, tells that the
            // speed is right without switching anything.
            const bool quiet = quietProbe && baudRate != kProbeLineSpeed;
            // The first accepted reply ends the loop. A silent line costs up to 3 tries of 500 ms,
            // about 1.5 s, for each speed tried.
            for (int attempt = 0; attempt < kRsProbeTries; ++attempt) {
                if (quiet ? probe("", kRsProbeTimeoutMs, 'E', 'R') : probe("COM,1", kRsProbeTimeoutMs, 'O', 'K'))
                    return true;
            }
            return false;
        }
    }
}

// Reads type and serial number with IDP, then version and series with IDO,1. A failed IDP does not
// end the method: the caller's type and serial number then stay as they were and IDO,1 decides the
// result. An IDP that succeeds without a valid serial number does end it. The buffers must hold 9
// bytes for serialNo and 10 each for version and series.
bool MXSDK2DiscoveryImpl::GetDataFromDevice(tagMXSDK2DeviceData /*device*/, char* serialNo, int* type, char* version,
                                            int handleId, char* series)
{
    if (!m_pConnectionManager)
        return false;
    std::string reply;
    if (SendCommand(handleId, "IDP", reply, -1, 0) == 0) {
        if (type != nullptr)
            *type = NumberAfterFirstComma(reply);
        std::string serial = AfterLastComma(reply);
        if (serialNo != nullptr) {
            serial = serial.substr(0, 8);
            CopyField(serialNo, 9, serial);
        }
        std::shared_ptr<CConnectionHandle> port;
        m_pConnectionManager->GetHandle(handleId, port);
        // The serial number is stored on the connection before it is checked, so an invalid one is
        // recorded there as well.
        if (port)
            port->SetSerialNo(serial);
        if (!IsValidSerialNo(serial.c_str()))
            return false;
    }
    reply.clear();
    if (SendCommand(handleId, "IDO,1", reply, -1, 0) != 0)
        return false;
    // Without a version buffer the reply serves only to show that the device answers.
    if (version == nullptr)
        return true;
    std::memset(version, 0, 10);
    // Version and series are filled in only when the caller also asked for the type; otherwise the
    // version stays empty.
    if (type == nullptr)
        return true;
    // The first four characters, "Ver.", are dropped: "Ver.1.40.0000" becomes "1.40.0000", whose
    // nine characters and NUL just fill the ten-byte field. A token of four characters or fewer
    // leaves the version empty.
    const std::string versionToken = IdentityToken(reply, 4);
    if (versionToken.size() > 4)
        CopyField(version, 10, versionToken.substr(4));
    if (series != nullptr)
        CopyField(series, 10, IdentityToken(reply, 1));
    return true;
}

// Asks a body for its probes and appends one record for each that answers. STR,10 supplies the
// probe numbers and STR,11 the one to flag; each number is then queried with IDP and IDO over the
// body's own connection.
bool MXSDK2DiscoveryImpl::AppendChildProbesToList(std::vector<tagMXSDK2DeviceData>& list,
                                                  const tagMXSDK2DeviceData& body, int* appended, int handleId)
{
    std::string reply;
    if (SendCommand(handleId, "STR,10", reply, -1, 0) != 0)
        return false;
    const std::vector<int> numbers = mxrules::ProbeNumbersOfText(AfterLastComma(reply));

    reply.clear();
    const bool displayRead = SendCommand(handleId, "STR,11", reply, -1, 0) == 0;
    // If this query fails the text stays empty. It then equals no probe number, so no probe is
    // flagged.
    const std::string displayProbe = displayRead ? AfterLastComma(reply) : std::string();

    int count = 0;
    bool lastIdoFailed = false;
    for (const int number : numbers) {
        const std::string p = std::to_string(number);
        tagMXSDK2DeviceData probe{};
        reply.clear();
        const bool idpRead = SendCommand(handleId, "IDP," + p, reply, -1, 0) == 0;
        if (idpRead) {
            const std::string serial = AfterLastComma(reply);
            // A position without a usable serial number is skipped before its IDO query, so it
            // also leaves lastIdoFailed as it was.
            if (serial.empty() || serial == "00000000")
                continue;
            // The child is reached through the body's port, so it takes over all of the body's
            // connection fields.
            probe.interfaceType = body.interfaceType;
            std::memcpy(probe.portName, body.portName, sizeof probe.portName);
            probe.deviceID = body.deviceID;
            std::memcpy(probe.btAddress, body.btAddress, sizeof probe.btAddress);
            probe.reserved = body.reserved;
            std::memcpy(probe.reservedText, body.reservedText, sizeof probe.reservedText);
            CopyField(probe.serialNo, sizeof probe.serialNo, serial.substr(0, 8));
            // This copy ties the child to its body; the last byte is then forced to NUL because
            // the source is copied as raw bytes.
            std::memcpy(probe.parentSerialNo, body.serialNo, sizeof probe.parentSerialNo);
            probe.parentSerialNo[sizeof probe.parentSerialNo - 1] = '\0';
            probe.probeType = NumberAfterFirstComma(reply);
            probe.probeFlag = p == displayProbe ? 1 : 0;
            probe.probeNo = number;
        }
        reply.clear();
        lastIdoFailed = SendCommand(handleId, "IDO," + p + ",1", reply, -1, 0) != 0;
        // A probe whose version cannot be read is left out of the list, even though its serial
        // number was read.
        if (lastIdoFailed)
            continue;
        std::memset(probe.version, 0, sizeof probe.version);
        const std::string versionToken = IdentityToken(reply, 4);
        if (versionToken.size() > 4)
            CopyField(probe.version, sizeof probe.version, versionToken.substr(4));
        // Without an IDP reply the record has no serial number or port, so it is not listed even
        // when IDO succeeded.
        if (idpRead) {
            list.push_back(probe);
            ++count;
        }
    }
    if (appended != nullptr)
        *appended = count;
    // False when there were no numbers and STR,11 failed too, or when the last IDO sent failed.
    // With probes 1 and 2, a failure at 1 followed by success at 2 still returns true, with only
    // probe 2 listed.
    return !((numbers.empty() && !displayRead) || lastIdoFailed);
}

// Sends COM,0 while the connection is still active, then removes it in any case. True needs both
// steps to succeed, so an inactive connection is removed but gives false.
bool MXSDK2DiscoveryImpl::CloseConnection(int handleId)
{
    bool outcome = false;
    if (m_pConnectionManager->IsConnectionActive(handleId)) {
        if (m_pConnectionManager->GetConnectionType(handleId) != kConnectionEthernet) {
            std::string reply;
            outcome = SendCommand(handleId, "COM,0", reply, -1, 0) == 0;
        } else {
            outcome = true;
        }
    }
    const bool removed = m_pConnectionManager->CloseAndRemoveConnection(handleId, false);
    return removed && outcome;
}

// Opens the port, reads the identity into record and checks the type. A connection that this call
// opened is closed on failure if closeFailed is set; otherwise it stays open under handleId for
// the caller.
bool MXSDK2DiscoveryImpl::Identify(tagMXSDK2DeviceData& record, int baudRate, bool quietProbe, bool validTypesOnly,
                                   int* handleId, bool* wasOpen, char* series, bool closeFailed)
{
    *handleId = -1;
    *wasOpen = false;
    // Cleared before anything can fail, so series holds a terminated text in each outcome. The
    // caller's buffer must have at least 10 bytes.
    std::memset(series, 0, 10);
    const bool initialized = InitializeConnection(record, handleId, wasOpen, baudRate, quietProbe);
    // Starts from the record's own type because a failed IDP leaves the variable unchanged. The
    // record receives the type only on success, while its serial number and version may be written
    // before a failure.
    int type = record.probeType;
    bool ok = initialized && GetDataFromDevice(record, record.serialNo, &type, record.version, *handleId, series);
    if (ok)
        record.probeType = type;
    // The family offset is not allowed here, so a device reporting 1806 is refused although 806 is
    // accepted.
    if (ok && validTypesOnly && !IsValidDeviceType(record.probeType, false))
        ok = false;
    // A connection that was open before belongs to another user and is left open.
    if (!ok && closeFailed && *handleId >= 0 && !*wasOpen)
        CloseConnection(*handleId);
    return ok;
}

// Adds an identified device to the list and, for a body, its child probes. The connection must
// still be open, since the probes are read over it. The caller logs the device itself; only the
// children are logged here.
void MXSDK2DiscoveryImpl::Take(std::vector<tagMXSDK2DeviceData>& list, std::vector<MXSDK2_DeviceDataExist>& probeLog,
                               const tagMXSDK2DeviceData& record, bool wasOpen, int handleId)
{
    list.push_back(record);
    if (record.probeType != kBodyType)
        return;
    // Taken after the device was pushed, so it is the index of the first child: with the body at
    // index 2, children start at 3.
    const std::size_t first = list.size();
    int appended = 0;
    // The result is not used: a body stays listed with whatever children could be read.
    AppendChildProbesToList(list, record, &appended, handleId);
    // The children share the body's connection and so inherit its wasOpen state.
    for (std::size_t i = first; i < list.size(); ++i)
        probeLog.push_back({list[i], wasOpen});
}

// Common end of the serial searches: sorts the list and picks the record to hand back. The
// probeLog is not sorted, so the choice follows the order in which devices were found, not the
// order of the list.
int MXSDK2DiscoveryImpl::FinishSerialSearch(std::vector<tagMXSDK2DeviceData>& list, tagMXSDK2DeviceData& device,
                                            const tagMXSDK2DeviceData& saved, int mode, std::int64_t deviceID,
                                            bool taken, const std::vector<MXSDK2_DeviceDataExist>& probeLog,
                                            bool* wasOpen, bool setSearchDone, bool stateFileExists)
{
    if (mode == DISCOVERY_ALL)
        m_pConnectionManager->CloseAndRemoveInvalidConnections();
    // The loop may have left an untaken record in device, so the caller's own value is put back.
    // The list keeps its order in this case.
    if (!taken) {
        device = saved;
        return kDeviceNotFound;
    }
    // The sort must be stable: a body and its children share one deviceID, and only their original
    // order keeps the body first. Bluetooth records all have deviceID 1 and so stay in the order
    // found.
    std::stable_sort(list.begin(), list.end(), [](const tagMXSDK2DeviceData& a, const tagMXSDK2DeviceData& b) {
        return a.deviceID < b.deviceID;
    });
    if (setSearchDone)
        m_bSearchDone = true;

    // The record handed back: the requested one, or without a request the
    // first that nobody else had open.
    device = saved;
    // With deviceID 0 and a log of one open and one free device, the second is chosen. If no entry
    // fits, device keeps the saved value and wasOpen is not written, yet the result is 0 because
    // the list has entries.
    for (const MXSDK2_DeviceDataExist& entry : probeLog) {
        // When the state file exists, each entry counts as not open, so the first one can be
        // chosen without a request.
        const bool entryWasOpen = entry.wasOpen && !stateFileExists;
        const bool stop = deviceID != 0 ? entry.data.deviceID == deviceID : !entryWasOpen;
        if (stop) {
            device = entry.data;
            if (wasOpen != nullptr)
                *wasOpen = deviceID != 0 ? entryWasOpen : false;
            break;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Environment

void GetPCAppInformation(bool* exists, ContentFileType* content)
{
    if (exists == nullptr || content == nullptr)
        return;
    *exists = false;
    *content = CONTENT_OTHER;
    const std::string path = mxplatform::PidFilePath(static_cast<long>(getpid()));
    if (path.empty())
        return;
    // Only a regular file counts, opened without following a link and
    // without waiting (a FIFO there would hold the search), and only its
    // first few kilobytes are read (a link to a device would not end).
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    // The check is made on the open descriptor, not the path, so the file examined is the very one
    // that is read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    char text[kStateFileReadLimit];
    std::size_t size = 0;
    // A read may return less than asked for, so reading goes on until the end of the file, an
    // error or a full buffer. An interrupted read is repeated; after another error, what was read
    // so far is used.
    while (size < sizeof text) {
        const ssize_t n = read(fd, text + size, sizeof text - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    close(fd);
    *exists = true;
    const std::string head(text, size);
    // Only the first line counts; without a line break it is the whole text. The comparison below
    // is exact, so a trailing blank or carriage return leaves the content at CONTENT_OTHER while
    // exists is still true.
    const std::string line = head.substr(0, head.find('\n'));
    if (line == "REMOTE_MODE_ON")
        *content = CONTENT_REMOTE_MODE_ON;
    else if (line == "REMOTE_MODE_OFF")
        *content = CONTENT_REMOTE_MODE_OFF;
}

void MXSDK2DiscoveryImpl::GetKernelVersion(osxKernelVersion* version)
{
    if (version == nullptr)
        return;
    *version = osxKernelVersion();
    std::string release;
    if (!mxplatform::ReadKernelRelease(&release))
        return;
    // Parsing stops at the first part that does not fit: "5.15.0-91-generic" gives 5, 15 and 0.
    // Parts that are not there, such as the patch in "6.8", keep the default set above.
    std::sscanf(release.c_str(), "%hd.%hd.%hd", &version->major, &version->minor, &version->patch);
}

bool MXSDK2DiscoveryImpl::NeedsCompatibilityFix() { return mxplatform::kCurrentSerialPathRule; }

// Returns the path of the first serial device whose serial number contains the given text, so
// "1234" also finds "00123456". An empty text takes the first device in the registry's order.
bool MXSDK2DiscoveryImpl::GetBSDPathMonterey(std::string usbSerialNo, std::string* path)
{
    std::shared_ptr<mxplatform::UsbDeviceRegistry> registry;
    {
        std::lock_guard<std::mutex> lock(m_layersMutex);
        registry = m_pUsbRegistry;
    }
    std::vector<mxplatform::UsbSerialDevice> devices;
    if (path == nullptr || !registry || !registry->ListSerialDevices(&devices))
        return false;
    for (const mxplatform::UsbSerialDevice& d : devices) {
        if (usbSerialNo.empty() || d.serialNumber.find(usbSerialNo) != std::string::npos) {
            *path = d.ttyPath;
            return true;
        }
    }
    return false;
}

// Returns 0 when found and 1 otherwise, the reverse sense of the bool above. On failure path is
// not written.
int MXSDK2DiscoveryImpl::GetUSBDevicePathForLocationID(std::int64_t locationID, std::string* path)
{
    std::shared_ptr<mxplatform::UsbDeviceRegistry> registry;
    {
        std::lock_guard<std::mutex> lock(m_layersMutex);
        registry = m_pUsbRegistry;
    }
    std::vector<mxplatform::UsbSerialDevice> devices;
    if (path == nullptr || !registry || !registry->ListSerialDevices(&devices))
        return 1;
    for (const mxplatform::UsbSerialDevice& d : devices) {
        // The location must match exactly, and the path handed back is cut to 63 characters,
        // whereas GetBSDPathMonterey returns it whole.
        if (d.locationId == locationID) {
            *path = d.ttyPath.substr(0, 63);
            return 0;
        }
    }
    return 1;
}
