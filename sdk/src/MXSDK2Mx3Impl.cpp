// The root object: connection configuration, disconnection, lost ports and
// the lifetime of the objects of the tree.
#include "MXSDK2Mx3Impl.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "Connection.h"
#include "ConnectionManager.h"
#include "MXSDK2DiscoveryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2MxsImpl.h"
#include "MXSDK2ResultCodes.h"
#include "MxAliasID.h"

namespace {

// Four decimal octets 0..255 joined by dots, written as inet_ntop writes
// them (no leading zeros, no blanks, no port).
bool IsDottedIPv4(const char* text)
{
    in_addr address{};
    char back[INET_ADDRSTRLEN];
    return inet_pton(AF_INET, text, &address) == 1 && inet_ntop(AF_INET, &address, back, sizeof back) != nullptr &&
           std::strcmp(back, text) == 0;
}

constexpr int kPortValueRefused = 408;  // a port value the connection type does not take
constexpr int kNotAnInstrument = 439;   // the device found is no instrument or probe

constexpr int kUsb = 0;
constexpr int kRs232c = 1;
constexpr int kEthernet = 2;
constexpr int kBluetooth = 3;

// The probe list: tokens separated by blanks, a token repeating an earlier
// one dropped, each of the digits 0-9 only with a value of at most 10 ("0"
// is every probe). Empty tokens (blanks in a row) are skipped.
int CheckProbeList(const char* list)
{
    const std::vector<std::string> tokens = mxrules::ProbeListItems(list);
    if (tokens.empty())
        return kMxErrInvalidArgument;  // only blanks: as empty
    for (const std::string& token : tokens) {
        int value = 0;
        for (const char c : token) {
            if (c < '0' || c > '9')
                return kMxErrProbeNumber;
            value = value * 10 + (c - '0');
            if (value > 10)
                return kMxErrProbeNumber;
        }
    }
    return kMxOk;
}

void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::snprintf(field, size, "%s", text.c_str());
}

}  // namespace

struct MXSDK2Mx3Impl::RootLink {
    std::mutex mutex;
    MXSDK2Mx3Impl* root = nullptr;
};

MXSDK2Mx3Impl::MXSDK2Mx3Impl()
    : m_pMxAliasID(new (std::nothrow) CMxAliasID()),
      m_pDiscovery(MXSDK2DiscoveryImpl::GetInstance()),
      m_pLink(new (std::nothrow) RootLink())
{
    if (m_pLink)
        m_pLink->root = this;
}

MXSDK2Mx3Impl::~MXSDK2Mx3Impl()
{
    // A port-lost handler that runs from now on finds no root; one that runs
    // right now is waited for.
    if (m_pLink) {
        std::lock_guard<std::mutex> hold(m_pLink->mutex);
        m_pLink->root = nullptr;
    }
    // The instruments close their ports as they go; the entries of those
    // ports in the process's table go after them, or the next search would
    // take each port for an instrument in use.
    const std::shared_ptr<MXSDK2ConnectionManager> manager = Manager();
    m_pDiscovery.reset();
    ReleaseRetired();
    for (auto& entry : m_mapParked)
        delete entry.second;
    m_mapParked.clear();
    delete m_pMxs;  // with the instruments still connected
    m_pMxs = nullptr;
    m_mapMx.clear();
    if (manager)
        for (const auto& entry : m_mapConnectionId)
            if (entry.second >= 0)
                manager->CloseAndRemoveConnection(entry.second, false);
    m_mapConnectionId.clear();
    delete m_pMxAliasID;
    m_pMxAliasID = nullptr;
}

std::shared_ptr<MXSDK2ConnectionManager> MXSDK2Mx3Impl::Manager()
{
    Lock lock(m_mutex);
    return m_pDiscovery ? m_pDiscovery->GetConnectionManager() : nullptr;
}

// ---------------------------------------------------------------- configuration

int MXSDK2Mx3Impl::SetConfiguration(int number, const char* probeList, long long port, int baudRate, int configType)
{
    if (number < 1)
        return kMxErrInstrumentNumber;
    if (probeList == nullptr || *probeList == '\0' || configType < kUsb || configType > kBluetooth)
        return kMxErrInvalidArgument;
    if (configType == kEthernet && port != 0 && port != 1)
        return kPortValueRefused;
    if (configType == kBluetooth && port != 1)
        return kPortValueRefused;

    std::string address;
    std::pair<std::string, std::string> bluetooth;
    bool hasAddress = false;
    bool hasBluetooth = false;
    std::vector<tagMXSDK2DeviceData> records;
    MXSDK2MxImpl* mx = nullptr;
    {
        Lock lock(m_mutex);
        if (m_nConfigType != -1 && m_nConfigType != configType)
            return kMxErrConnectionType;
        const int listCheck = CheckProbeList(probeList);
        if (listCheck != kMxOk)
            return listCheck;
        const auto ethernet = m_mapEthernet.find(number);
        if (ethernet != m_mapEthernet.end()) {
            hasAddress = true;
            address = ethernet->second;
        }
        const auto adapter = m_mapBluetooth.find(number);
        if (adapter != m_mapBluetooth.end()) {
            hasBluetooth = true;
            bluetooth = adapter->second;
        }
        for (const auto& entry : m_mapDeviceData) {
            const tagMXSDK2DeviceData& record = entry.second;
            if (record.reserved == number)
                return kMxErrDuplicateId;
            if ((configType == kUsb || configType == kRs232c) && record.deviceID == port)
                return kMxErrDuplicateId;
            if (configType == kEthernet && hasAddress && address == record.portName)
                return kMxErrDuplicateId;
            if (configType == kBluetooth && hasBluetooth && bluetooth.first == record.btAddress)
                return kMxErrDuplicateId;
        }

        if (m_pMxAliasID == nullptr || !m_pLink)
            return kMxErrInternal;
        mx = new (std::nothrow) MXSDK2MxImpl(this);
        if (mx == nullptr)
            return kMxErrInternal;
        mx->SetAutoConfig(m_nAutoConnectPending);
        m_nAutoConnectPending = 0;
        if (!m_pDiscovery)
            m_pDiscovery = MXSDK2DiscoveryImpl::GetInstance();
        if (!m_pDiscovery) {
            lock.unlock();
            delete mx;
            return kMxErrInternal;
        }
        for (const auto& entry : m_mapDeviceData)
            records.push_back(entry.second);
    }
    // The instrument reports a lost port through the link, never to a root
    // that has gone.
    mx->SetRootDisconnectHandler([link = m_pLink](int lost) {
        std::lock_guard<std::mutex> hold(link->mutex);
        if (link->root != nullptr)
            link->root->UpdateDisconnectedPort(lost);
    });

    Attempt attempt;
    if (configType == kRs232c && !mxrules::IsListedBaudRate(baudRate)) {
        Undo(mx, configType, attempt, true, false);
        return kMxErrBaudRate;
    }
    const int search = Search(port, baudRate, configType, hasAddress ? &address : nullptr,
                              hasBluetooth ? &bluetooth : nullptr, records, &attempt);
    // Only a port that the search opened for this call is closed again after
    // a failure before the instrument object has used it.
    const bool openedBySearch = attempt.searchResult == kMxOk && !attempt.wasOpen;
    if (search != kMxOk) {
        // The device is no instrument: the port the search opened goes, and
        // with it the remote mode the search set.
        delete mx;
        const int id = openedBySearch ? ConnectionIdOf(configType, attempt) : -1;
        if (id >= 0)
            m_pDiscovery->CloseConnection(id);
        return search;
    }
    mx->SetConnectionManager(Manager());
    if (attempt.searchResult == kDeviceNotFound || (attempt.searchResult == kMxOk && attempt.wasOpen)) {
        Undo(mx, configType, attempt, true, false);
        return kMxPortUnavailable;
    }
    const bool existed = !openedBySearch && ConnectionIdOf(configType, attempt) >= 0;
    int rc = mx->SetConfiguration(number, probeList, attempt.portValue, baudRate, configType, attempt.portName.c_str());
    if (rc != kMxOk) {
        Undo(mx, configType, attempt, existed, false);
        return rc;
    }
    rc = Enter(number, configType, mx, attempt, ConnectionIdOf(configType, attempt),
               hasBluetooth ? bluetooth.first : std::string());
    if (rc != kMxOk)
        Undo(mx, configType, attempt, existed, true);
    return rc;
}

int MXSDK2Mx3Impl::Search(long long port, int baudRate, int configType, const std::string* address,
                          const std::pair<std::string, std::string>* bluetooth,
                          std::vector<tagMXSDK2DeviceData> records, Attempt* attempt)
{
    std::shared_ptr<MXSDK2DiscoveryImpl> discovery;
    {
        Lock lock(m_mutex);
        discovery = m_pDiscovery;
    }
    tagMXSDK2DeviceData& found = attempt->found;
    std::memset(&found, 0, sizeof found);
    found.probeType = 100;
    attempt->portName.clear();
    attempt->portValue = port;
    const std::size_t before = records.size();
    bool wasOpen = false;
    int result = kMxErrInternal;  // a search that is skipped
    // The two option flags: every device type, and the connection kept open
    // for the instrument object.
    switch (configType) {
        case kUsb:
            result = port == 0 ? discovery->SearchUSBDevice(records, found, DISCOVERY_FIRST_AVAILABLE, 0, false, true,
                                                            &wasOpen, -1)
                               : discovery->SearchUSBDevice(records, found, DISCOVERY_REQUESTED, port, false, true,
                                                            &wasOpen, -1);
            break;
        case kRs232c:
            result = discovery->SearchRSDevice(records, found, DISCOVERY_REQUESTED, port, false, true, &wasOpen,
                                               baudRate, -1);
            break;
        case kEthernet:
            if (port == 0) {
                result =
                    discovery->SearchIPDevice(records, found, DISCOVERY_FIRST_AVAILABLE, "", false, true, &wasOpen);
            } else if (address != nullptr) {
                attempt->portName = *address;
                attempt->portValue = kInstrumentTcpPort;
                result =
                    discovery->SearchIPDevice(records, found, DISCOVERY_REQUESTED, *address, false, true, &wasOpen);
            }
            break;
        default:  // Bluetooth
            if (bluetooth != nullptr) {
                attempt->portName = bluetooth->first;
                result = discovery->SearchBTDevice(records, found, DISCOVERY_REQUESTED, 1, bluetooth->first,
                                                   bluetooth->second, false, true, &wasOpen);
            }
            break;
    }
    attempt->searchResult = result;
    attempt->wasOpen = wasOpen;
    // A search that failed is not final (the connection decides) and leaves
    // the port chosen above.
    if (result == kMxOk) {
        attempt->portValue = found.deviceID;
        attempt->portName.assign(found.portName, strnlen(found.portName, sizeof found.portName));
    }
    if (records.size() > before && !MXSDK2DiscoveryImpl::IsValidDeviceType(found.probeType, true))
        return kNotAnInstrument;
    return kMxOk;
}

int MXSDK2Mx3Impl::ConnectionIdOf(int configType, const Attempt& attempt)
{
    const std::shared_ptr<MXSDK2ConnectionManager> manager = Manager();
    if (!manager)
        return -1;
    int id = -1;
    bool known = false;
    if (configType == kEthernet) {
        if (attempt.portName.empty())
            return -1;
        known = manager->FindConnection(SEthPortSpec(attempt.portName), &id);
    } else {
        // The instrument object names a serial port without a name after its
        // port value.
        const std::string path =
            attempt.portName.empty() ? "COM" + std::to_string(attempt.portValue) : attempt.portName;
        known = manager->FindConnection(SCommPortSpec(path, attempt.portValue), &id);
    }
    return known ? id : -1;
}

void MXSDK2Mx3Impl::Undo(MXSDK2MxImpl* mx, int configType, const Attempt& attempt, bool connectionExisted,
                         bool configured)
{
    if (configured)
        mx->UnlockRemote();
    delete mx;
    if (connectionExisted)
        return;
    // A port this attempt opened (the search's, or the instrument object's)
    // does not stay open in the manager, where the next search would take it
    // for an instrument already in use.
    const int id = ConnectionIdOf(configType, attempt);
    const std::shared_ptr<MXSDK2ConnectionManager> manager = Manager();
    if (id >= 0 && manager)
        manager->CloseAndRemoveConnection(id, false);
}

int MXSDK2Mx3Impl::Enter(int number, int configType, MXSDK2MxImpl* mx, const Attempt& attempt, int connectionId,
                         const std::string& bluetoothAddress)
{
    // The device record, from what the instrument object already knows.
    tagMXSDK2DeviceData record;
    if (attempt.searchResult == kMxOk) {
        record = attempt.found;
    } else {
        std::memset(&record, 0, sizeof record);
        record.probeType = 100;
    }
    record.interfaceType = configType;
    CopyText(record.portName, sizeof record.portName, attempt.portName);
    record.deviceID = attempt.portValue;
    int type = 0;
    if (mx->get_TypeNO(&type) == kMxOk)
        record.probeType = type;
    char version[14] = {};
    unsigned long size = sizeof version;
    const std::string versionText = mx->get_MXVersion(version, &size) == kMxOk && std::strlen(version) > 4
                                        ? std::string(version + 4)
                                        : std::string();
    CopyText(record.version, sizeof record.version, versionText);
    CopyText(record.btAddress, sizeof record.btAddress, bluetoothAddress);
    record.reserved = number;

    Lock lock(m_mutex);
    if (m_pMxs == nullptr) {
        m_pMxs = new (std::nothrow) MXSDK2MxsImpl();
        if (m_pMxs == nullptr)
            return kMxErrInternal;
        m_pMxs->SetMxAliasID(m_pMxAliasID);
    }
    m_mapMx[number] = mx;
    mx->SetMxAliasID(m_pMxAliasID);
    m_pMxAliasID->SetAliasID(number, "MX" + std::to_string(number));
    m_pMxs->Add(mx);
    m_pMxs->SetapCMx(number, mx);
    m_nConfigType = mx->GetConfigType();
    m_mapDeviceData[number] = record;
    m_mapConnectionId[number] = connectionId;
    return kMxOk;
}

int MXSDK2Mx3Impl::AutoConnect()
{
    {
        Lock lock(m_mutex);
        if (m_pMxs != nullptr)
            return kMxErrDuplicateId;
        m_nAutoConnectPending = 1;
    }
    int rc = SetConfiguration(1, "0", 0, 38400, kUsb);
    if (rc != kMxOk) {
        Lock lock(m_mutex);
        m_nAutoConnectPending = 0;
        return rc;
    }
    MXSDK2MxsImpl* set = nullptr;
    {
        Lock lock(m_mutex);
        set = m_pMxs;
    }
    MXSDK2MxImpl* mx = nullptr;
    rc = set != nullptr ? set->get_Item(1, &mx) : kMxErrNotNow;
    if (rc != kMxOk)
        return rc;
    return mx->SetSingleProbeNumber();
}

// ---------------------------------------------------------------- access

int MXSDK2Mx3Impl::get_Mxs(MXSDK2MxsImpl** mxs)
{
    if (mxs == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_mutex);
    *mxs = m_pMxs;
    return m_pMxs != nullptr ? kMxOk : kMxErrNotNow;
}

int MXSDK2Mx3Impl::get_SingleMx(MXSDK2MxImpl** mx)
{
    if (mx == nullptr)
        return kMxErrNullPointer;
    *mx = nullptr;
    Lock lock(m_mutex);
    const auto it = m_mapMx.find(1);
    int autoConfig = 0;
    if (it == m_mapMx.end() || it->second->GetAutoConfig(&autoConfig) != kMxOk || autoConfig == 0)
        return kMxErrNotNow;
    *mx = it->second;
    return kMxOk;
}

int MXSDK2Mx3Impl::SetEthernetSetting(int number, const char* address)
{
    if (number < 1)
        return kMxErrInstrumentNumber;
    // The search compares this text with the address a reply carries: only
    // the plain dotted form can ever be found.
    if (address == nullptr || !IsDottedIPv4(address))
        return kMxErrInvalidArgument;
    Lock lock(m_mutex);
    m_mapEthernet[number] = address;
    return kMxOk;
}

int MXSDK2Mx3Impl::SetBluetoothSetting(int number, const char* address, const char* nameFilter)
{
    if (number < 1)
        return kMxErrInstrumentNumber;
    if (address == nullptr)
        return kMxErrInvalidArgument;
    Lock lock(m_mutex);
    m_mapBluetooth[number] = std::make_pair(std::string(address), std::string(nameFilter != nullptr ? nameFilter : ""));
    return kMxOk;
}

// ---------------------------------------------------------------- disconnection

int MXSDK2Mx3Impl::AutoDisconnect()
{
    MXSDK2MxImpl* mx = nullptr;
    {
        Lock lock(m_mutex);
        const auto it = m_mapMx.find(1);
        int autoConfig = 0;
        if (m_pMxs == nullptr || it == m_mapMx.end() || it->second->GetAutoConfig(&autoConfig) != kMxOk ||
            autoConfig == 0)
            return kMxErrNotNow;
        mx = it->second;
    }
    mx->SetAutoConfig(0);
    return Disconnect(1);
}

int MXSDK2Mx3Impl::Disconnect(int number)
{
    if (number < 1)
        return kMxErrInvalidArgument;
    MXSDK2MxImpl* mx = nullptr;
    int connectionId = -1;
    {
        Lock lock(m_mutex);
        const auto it = m_mapMx.find(number);
        if (it == m_mapMx.end())
            return kMxErrNotNow;
        int autoConfig = 0;
        it->second->GetAutoConfig(&autoConfig);
        if (autoConfig != 0)
            return kMxErrNotNow;  // AutoDisconnect's
        mx = it->second;
        m_mapDeviceData.erase(number);
        // Out of the map at once: a port lost from now on does not park it too.
        m_mapMx.erase(it);
        const auto id = m_mapConnectionId.find(number);
        if (id != m_mapConnectionId.end()) {
            connectionId = id->second;
            m_mapConnectionId.erase(id);
        }
    }
    mx->UnlockRemote();
    {
        Lock lock(m_mutex);
        if (m_pMxs != nullptr) {
            m_pMxs->SetapCMx(number, nullptr);
            m_pMxs->Remove(mx);
        }
    }
    m_pMxAliasID->SetAliasID(number, "");
    const std::shared_ptr<MXSDK2ConnectionManager> manager = Manager();
    if (connectionId >= 0 && manager)
        manager->CloseAndRemoveConnection(connectionId, false);

    Lock lock(m_mutex);
    m_vRetiredMx.push_back(mx);
    if (m_pMxs != nullptr && m_pMxs->getCount() == 0) {
        m_vRetiredMxs.push_back(m_pMxs);
        m_pMxs = nullptr;
    }
    if (m_mapMx.empty())
        m_nConfigType = -1;
    return kMxOk;
}

int MXSDK2Mx3Impl::DisconnectAll()
{
    std::vector<std::int64_t> numbers;
    {
        Lock lock(m_mutex);
        for (auto it = m_mapMx.rbegin(); it != m_mapMx.rend(); ++it)
            numbers.push_back(it->first);
    }
    for (const std::int64_t number : numbers) {
        const int rc = Disconnect(static_cast<int>(number));
        if (rc != kMxOk)
            return rc;
    }
    Lock lock(m_mutex);
    for (auto& entry : m_mapParked)
        m_vRetiredMx.push_back(entry.second);
    m_mapParked.clear();
    // The set a lost port left empty goes too: the root is empty again, and
    // AutoConnect may run.
    if (m_pMxs != nullptr && m_pMxs->getCount() == 0) {
        m_vRetiredMxs.push_back(m_pMxs);
        m_pMxs = nullptr;
    }
    m_nConfigType = -1;
    return kMxOk;
}

void MXSDK2Mx3Impl::UpdateDisconnectedPort(int number)
{
    Lock lock(m_mutex);
    const auto it = m_mapMx.find(number);
    if (it == m_mapMx.end())
        return;
    MXSDK2MxImpl* mx = it->second;
    m_pMxAliasID->SetAliasID(number, "");
    if (m_pMxs != nullptr) {
        m_pMxs->SetapCMx(number, nullptr);
        m_pMxs->Remove(mx);
    }
    int autoConfig = 0;
    mx->GetAutoConfig(&autoConfig);
    m_mapParked[m_nParked++] = mx;
    m_mapMx.erase(it);
    m_mapDeviceData.erase(number);
    m_mapConnectionId.erase(number);
    // The public set wrapper may still point at the set: it goes at the
    // mirror's next refresh.
    if (m_mapDeviceData.empty() && autoConfig != 0 && m_pMxs != nullptr) {
        m_vRetiredMxs.push_back(m_pMxs);
        m_pMxs = nullptr;
    }
}

// ---------------------------------------------------------------- for the mirror

void MXSDK2Mx3Impl::DetachRemovedInstruments()
{
    Lock lock(m_mutex);
    for (auto& entry : m_mapParked)
        entry.second->SetParent(nullptr);
    for (MXSDK2MxImpl* mx : m_vRetiredMx)
        mx->SetParent(nullptr);
}

void MXSDK2Mx3Impl::ReleaseRetired()
{
    std::vector<MXSDK2MxImpl*> instruments;
    std::vector<MXSDK2MxsImpl*> sets;
    {
        Lock lock(m_mutex);
        instruments.swap(m_vRetiredMx);
        sets.swap(m_vRetiredMxs);
    }
    for (MXSDK2MxImpl* mx : instruments)
        delete mx;
    for (MXSDK2MxsImpl* set : sets)
        delete set;
}
