// The wrapper's connection lifecycle: the root handle, opening and closing
// (also in the background), probe selection, device lists, the remote-mode
// check, the zero-calibration query and the capability gates.
#include <cstring>
#include <new>
#include <system_error>

#include <wx/event.h>

#include "MXSDK.h"
#include "MXSDK2Discovery.h"
#include "MXSDK2Mx.h"
#include "MXSDK2Mx3.h"
#include "MXSDK2Mxs.h"
#include "MXSDK2OutputProbes.h"
#include "MXSDK2Probe.h"
#include "MXSDK2Probes.h"
#include "Settings.h"

namespace MX_SDK {

std::atomic<wxEvtHandler*> MXSDK::_pFrame{nullptr};

// With nothrow, a failed allocation leaves m_pMx3 null instead of throwing; Open then answers 599
// and Close skips the disconnect.
MXSDK::MXSDK()
{
    // The program owns the root's storage; the SDK owns all the root makes.
    m_pMx3 = new (std::nothrow) MXSDK2Mx3();
}

// The order matters: Close disconnects, the join waits for a background disconnect that may still
// use the root, and the root is deleted last. Close joins by itself just when it has something to
// disconnect, hence the explicit join.
MXSDK::~MXSDK()
{
    Close(false, false, false);
    JoinDisconnectThreads();
    delete m_pMx3;
    m_pMx3 = nullptr;
}

// A deviceId of -1 connects automatically and takes the single instrument and probe; another id
// connects by the stored configuration. After a failed step some pointers may already be filled
// while m_bIsOpen has not been set here; a forced Close clears them.
int MXSDK::Open(long long deviceId, int probeNo)
{
    // Joined before the lock is taken: a background disconnect needs the same lock alone, so
    // joining while holding it would wait for ever.
    JoinDisconnectThreads();
    ConnectionLock::Sole sole(m_connectionLock);
    if (m_pMx3 == nullptr)
        return 599;
    int rc = 0;
    if (deviceId == -1) {
        // Flagged first, so that a forced Close after a failure here still
        // releases the automatic connection the way it was made.
        m_bAutoConnected = true;
        rc = m_pMx3->AutoConnect();
        RememberPortOpenError();
        if (rc != 0)
            return rc;
        if ((rc = m_pMx3->get_SingleMx(&m_pMx)) != 0)
            return rc;
        if ((rc = m_pMx->get_SingleProbe(&m_pProbe)) != 0)
            return rc;
    } else {
        m_bAutoConnected = false;
        rc = m_pMx3->SetConfiguration(m_nConfigMxNumber, m_sConfigProbeList.c_str(), deviceId, m_nConfigBaudRate,
                                      m_nConfigConnectionType);
        RememberPortOpenError();
        if (rc != 0)
            return rc;
        if ((rc = m_pMx3->get_Mxs(&m_pMxs)) != 0)
            return rc;
        if ((rc = m_pMxs->get_ItemOfNumber(m_nConfigMxNumber, &m_pMx)) != 0)
            return rc;
        if ((rc = m_pMx->get_OutputProbes(&m_pOutputProbes)) != 0)
            return rc;
        if ((rc = m_pMx->get_Probes(&m_pProbes)) != 0)
            return rc;
        // An instrument whose probe list is empty or cannot be counted still opens. No probe is
        // selected then, which is why later calls test m_pProbe separately from m_bIsOpen.
        int count = 0;
        if (m_pProbes != nullptr && m_pProbes->get_Count(&count) == 0 && count > 0) {
            int number = probeNo;
            // -1 asks for the first listed probe. If that one reports 3, probe 3 is selected; if
            // get_Item fails, number stays -1, falls outside 1 to 10 and becomes 1. A number given
            // by the caller skips this range check.
            if (probeNo == -1) {
                MXSDK2Probe* first = nullptr;
                number = -1;
                if (m_pProbes->get_Item(1, &first) == 0 && first != nullptr)
                    first->get_Number(&number);
                if (number < 1 || number > 10)
                    number = 1;
            }
            // SelectBodyProbe takes the sole lock again on this thread, so ConnectionLock has to
            // allow nesting.
            if ((rc = SelectBodyProbe(static_cast<unsigned>(number))) != 0)
                return rc;
        }
    }
    if ((rc = m_pMx->get_Memory(&m_pMemory)) != 0)
        return rc;

    // Set after the instrument and memory handles were fetched, so that the checks of m_bIsOpen do
    // not let calls in on a half-built connection.
    m_bIsOpen = true;
    m_bDeviceConnected = true;
    m_pMx->put_DisplayMode(0);
    if (m_pProbe != nullptr) {
        m_pProbe->SetSVMFindPeakMode(Settings::IsSVMFindPeakModeEnabled);
        bool userTm = Settings::IsSVMUserTmModeEnabled;
        if (m_pProbe->GetUserTmMode(&userTm) == 0)
            Settings::IsSVMUserTmModeEnabled = userTm;
    }
    if (IsDPDevice())
        m_pMx->SetTrgrMeasReceivedCallback(nullptr, nullptr);
    return 0;
}

// Disconnects with the call that matches how the connection was made, then resets the channel-ID
// cache and weighting code unless keepChannelIds is set. In the background it may return before
// the handles are cleared.
void MXSDK::Close(bool inBackground, bool force, bool keepChannelIds)
{
    if ((m_bIsOpen || force) && m_pMx3 != nullptr) {
        JoinDisconnectThreads();
        const bool autoConnected = m_bAutoConnected;
        void (*body)(MXSDK*, MXSDK2Mx3*) = autoConnected ? AutoDisconnectInstance : DisconnectAllInstances;
        bool started = false;
        if (inBackground) {
            std::lock_guard<std::mutex> hold(m_threadMutex);
            std::unique_ptr<std::thread>& slot = autoConnected ? m_pAutoDisconnectThread : m_pDisconnectAllThread;
            try {
                // The join above empties the slots first; destroying a std::thread that is still
                // joinable would terminate the program.
                slot.reset(new std::thread(body, this, m_pMx3));
                started = true;
            } catch (const std::system_error&) {
                // No thread to be had: disconnect here rather than not at all.
            } catch (const std::bad_alloc&) {
            }
        }
        if (!started)
            body(this, m_pMx3);
    }
    if (!keepChannelIds)
        CloseCleanup();
}

// Moves both threads out under the mutex but joins them after releasing it, so the mutex is not
// held for the length of a disconnect. The caller must not hold the connection lock.
void MXSDK::JoinDisconnectThreads()
{
    std::unique_ptr<std::thread> autoDisconnect, disconnectAll;
    {
        std::lock_guard<std::mutex> hold(m_threadMutex);
        autoDisconnect = std::move(m_pAutoDisconnectThread);
        disconnectAll = std::move(m_pDisconnectAllThread);
    }
    for (std::unique_ptr<std::thread>* thread : {&autoDisconnect, &disconnectAll}) {
        if (*thread && (*thread)->joinable())
            (*thread)->join();
    }
}

// The sole lock waits until running calls have released their shared hold. The pointers are
// cleared under the same lock, so the next caller finds m_bIsOpen false.
void MXSDK::AutoDisconnectInstance(MXSDK* wrapper, MXSDK2Mx3* root)
{
    ConnectionLock::Sole sole(wrapper->m_connectionLock);
    root->AutoDisconnect();
    wrapper->ForgetConnection();
}

void MXSDK::DisconnectAllInstances(MXSDK* wrapper, MXSDK2Mx3* root)
{
    ConnectionLock::Sole sole(wrapper->m_connectionLock);
    root->DisconnectAll();
    wrapper->ForgetConnection();
}

// Takes no lock: the caller must hold the connection lock alone. The root stays, since Open
// connects through it again.
void MXSDK::ForgetConnection()
{
    m_bIsOpen = false;
    m_pMx = nullptr;
    m_pMxs = nullptr;
    m_pMemory = nullptr;
    m_pProbe = nullptr;
    m_pProbes = nullptr;
    // Its handle ends with the instrument's; nothing may reach it after.
    m_pOutputProbes = nullptr;
}

void MXSDK::CloseCleanup()
{
    clearMemoryChannelIDs();
    m_nWeightingProfileCode = WaveformFilter_Standard;
}

// true sets the flag without fetching handles; false drops the handles without an SDK disconnect,
// and a later Close without force then leaves the SDK alone.
void MXSDK::setIsOpen(bool open)
{
    ConnectionLock::Sole sole(m_connectionLock);
    if (open)
        m_bIsOpen = true;
    else
        ForgetConnection();
}

int MXSDK::SelectBodyProbe(unsigned probeNo)
{
    // Changes the current probe that measurement calls read: alone.
    ConnectionLock::Sole sole(m_connectionLock);
    if (m_pMx == nullptr || m_pProbes == nullptr || m_pOutputProbes == nullptr)
        return 599;
    if (m_pMx->SetDisplayProbe(static_cast<int>(probeNo)) != 0)
        return 1;
    int rc = m_pProbes->get_ItemOfNumber(static_cast<int>(probeNo), &m_pProbe);
    if (rc != 0)
        return rc;
    char id[10] = {};
    unsigned long length = sizeof id;
    if ((rc = m_pProbe->get_ID(id, &length)) != 0)
        return rc;
    if ((rc = m_pOutputProbes->RemoveAll()) != 0)
        return rc;
    return m_pOutputProbes->Add(id);
}

// -1 stands for a missing list or a failed count, which keeps both apart from a true count of 0.
int MXSDK::getProbesCount()
{
    ConnectionLock::Shared use(m_connectionLock);
    int count = -1;
    if (m_pProbes == nullptr || m_pProbes->get_Count(&count) != 0)
        return -1;
    return count;
}

int MXSDK::DisableTriggerCallback()
{
    return WithInstrument([](MXSDK2Mx& mx) { return mx.SetTrgrMeasReceivedCallback(nullptr, nullptr); });
}

// Sorts one USB search into two lists: a record without a parent serial number is a body, the
// others are probes. The outputs are reset first, so a failed search leaves them empty.
int MXSDK::GetAllDevices(std::vector<tagMXSDK2DeviceDataExpanded>& bodies,
                         std::vector<tagMXSDK2DeviceDataExpanded>& probes, size_t& bodyCount)
{
    bodies.clear();
    probes.clear();
    bodyCount = 0;
    tagMXSDK2DeviceData* list = nullptr;
    unsigned long n = 0;
    const int rc = MXSDK2Discovery::SearchAllUSBDevices(&list, &n);
    RememberPortOpenError();
    if (rc != 0) {
        if (list != nullptr)
            MXSDK2Discovery::DestroyListOfDevices(&list);
        return rc;
    }
    if (list == nullptr || n == 0)
        return 0;
    for (unsigned long i = 0; i < n; ++i) {
        const tagMXSDK2DeviceData& record = list[i];
        if (record.parentSerialNo[0] == '\0') {
            bodies.push_back(ConvertToDeviceDataExpanded(record, record.probeType >= 1001));
            ++bodyCount;
        } else {
            probes.push_back(ConvertToDeviceDataExpanded(record, false));
        }
    }
    MXSDK2Discovery::DestroyListOfDevices(&list);
    return 0;
}

// Returns 0 just when the remote mode reads as 0 and the event was queued; a closed connection, a
// failed read, another mode or a missing frame gives 1.
int MXSDK::CheckRemoteMode()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr)
        return 1;
    int mode = 1;
    if (m_pMx->get_RemoteMode(&mode) != 0 || mode != 0)
        return 1;
    wxEvtHandler* frame = _pFrame.load();
    if (frame == nullptr)
        return 1;
    auto* event = new wxThreadEvent(wxEVT_THREAD, ID_MSG_DEVICE_DISCONNECTED);
    event->SetString(wxString());
    event->SetExtraLong(437);  // the instrument left remote mode
    event->SetInt(-1);
    // QueueEvent takes ownership of the heap event and may be called from another thread, so
    // nothing is deleted here.
    frame->QueueEvent(event);
    return 0;
}

bool MXSDK::isProbeZeroCalibrated()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return false;
    // A status that cannot be read counts as not zero-calibrated, so that
    // the user is asked rather than the calibration skipped.
    if (m_pMx->GetDeviceStatus() != 0)
        return false;
    int status = -1;
    if (m_pProbe->get_ZeroCalStatus(&status) != 0)
        return false;
    m_nZeroCalStatus = status;
    return status != 0;
}

bool MXSDK::IsDPDevice()
{
    wxString type;
    return getMxType(type) == 0 && type.Contains("MX-DP8");
}

bool MXSDK::IsMX9ADevice()
{
    wxString reply;
    if (IMx_Command("IDO,1", reply) != 0)
        return false;
    // Comma-separated fields; a backslash makes the comma after it part of
    // the field.
    const std::string text(reply.utf8_str());
    // Starts with one empty field so that back() is valid from the first character on. The reply
    // a\,b,c splits into the fields "a,b" and "c".
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
            fields.back() += ',';
            ++i;
        } else if (text[i] == ',') {
            fields.emplace_back();
        } else {
            fields.back() += text[i];
        }
    }
    return fields.size() > 2 && fields[1] == "MX-9";
}

// Needs a non-null m_pMx, which the capability gates check under the lock. The last byte is forced
// to NUL, so at most 13 characters reach FirmwareNumber.
bool MXSDK::ReadFirmwareNumber(long long& number)
{
    char version[14] = {};
    unsigned long length = sizeof version;
    if (m_pMx->get_MXVersion(version, &length) != 0)
        return false;
    version[sizeof version - 1] = '\0';
    return FirmwareNumber(version, number);
}

// The limit itself does not pass: with 1249999, number 1250000 is the first accepted. An
// unreadable version counts as too old.
bool MXSDK::FirmwareGate(long long above)
{
    long long number = 0;
    return ReadFirmwareNumber(number) && number > above;
}

bool MXSDK::IsWaveformSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    return m_bIsOpen && m_pMx != nullptr && m_pMx->IsWaveformSupported() == 0;
}

bool MXSDK::IsExpandedSamplingNumberSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    return m_bIsOpen && m_pMx != nullptr && m_pMx->IsExpandedSamplingNumberSupported() == 0;
}

bool MXSDK::IsVRRSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr)
        return false;
    if (IsMX9ADevice())
        return true;
    return !IsDPDevice() && FirmwareGate(1399999);
}

bool MXSDK::IsEXTVoltageSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || IsDPDevice())
        return false;
    if (IsMX9ADevice())
        return true;
    if (!FirmwareGate(1249999))
        return false;
    // Support is tested by reading the present voltage and writing the same value back, so the
    // test itself asks for no change of the setting.
    int voltage = 0;
    return m_pMx->get_ExternalSignalVoltage(&voltage) == 0 && m_pMx->put_ExternalSignalVoltage(voltage) == 0;
}

bool MXSDK::IsSyncAssistScanSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || IsDPDevice())
        return false;
    return IsMX9ADevice() || FirmwareGate(1249999);
}

bool MXSDK::IsIntegrationTimeSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || IsDPDevice())
        return false;
    return IsMX9ADevice() || FirmwareGate(1199999);
}

bool MXSDK::IsVersionFirmwareMultiCHSupported()
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || IsDPDevice())
        return false;
    long long number = 0;
    // Read before the model test, so an unreadable version refuses an MX-9 too, unlike in the
    // gates above. An MX-9 passes from 1150000, other instruments from 1750000.
    if (!ReadFirmwareNumber(number))
        return false;
    return number > (IsMX9ADevice() ? 1149999 : 1749999);
}

// The shared lock is held for the whole call, so a disconnect, which needs it alone, cannot take
// the instrument away meanwhile. On a closed connection the callback is not run.
int MXSDK::WithInstrument(const std::function<int(MXSDK2Mx&)>& call)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr)
        return 599;
    return call(*m_pMx);
}

int MXSDK::WithProbe(const std::function<int(MXSDK2Probe&)>& call)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    return call(*m_pProbe);
}

}  // namespace MX_SDK
