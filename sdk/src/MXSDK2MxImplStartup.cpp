// Connection start-up of an instrument: opening the port, the start-up
// command sequence, building the probes and the collections over them, the
// readouts of the instrument's and the probes' settings, settings reset,
// and the start-up tail (date, device status, shutters).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "Connection.h"
#include "ConnectionManager.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MXSDK2ResultCodes.h"
#include "StatusItems.h"

namespace {

// Whether probe n appears in a connected-probe text: its decimal text
// occurs, and for probe 1 not only as the start of "10".
bool IsInProbeText(const std::string& text, int n)
{
    // The number is compared as text, so 3 is looked for as "3" without splitting the list first.
    const std::string item = std::to_string(n);
    const std::size_t at = text.find(item);
    if (at == std::string::npos)
        return false;
    // For probe 1 the first "1" must not be where the first "10" starts: "10" alone gives false,
    // while "1 10" finds them at 0 and 2 and gives true. Without a "10", find returns npos, which
    // cannot equal at here.
    return !(n == 1 && at == text.find("10"));
}

}  // namespace

// ---------------------------------------------------------------- configuration

int MXSDK2MxImpl::OpenPort(long long portNo, int baudRate, int configType, const char* portName)
{
    // A null port name counts as an empty one; a serial port then gets its name from the number.
    const std::string name = portName != nullptr ? portName : "";
    SEthPortSpec ethernet(name);
    SCommPortSpec serial;
    // spec points at one of the two local specs, which are declared outside the branches so that
    // they still exist when the handle is opened below.
    const SConnectionSpec* spec = nullptr;
    bool opened = false;
    if (configType == kEthernet) {
        ethernet.port = portNo;
        ethernet.timeoutMs = kDefaultPortTimeoutMs;
        spec = &ethernet;
        opened = m_pConnectionManager->CreateAndOpenEthernetPortConnection(ethernet, &m_nConnectionId);
    } else {
        // An unlisted baud rate is an error only for RS-232C. The other non-Ethernet types carry
        // on with 38400.
        if (!mxrules::IsListedBaudRate(baudRate)) {
            if (configType == kRs232c) {
                m_nAutoConfig = 0;
                return kMxErrBaudRate;
            }
            baudRate = 38400;
        }
        // A given name wins over the number; with an empty name, port 3 becomes "COM3".
        serial = SCommPortSpec(name.empty() ? FormatCString("COM%lld", portNo) : name, portNo);
        serial.baudRate = baudRate;
        serial.dataBits = 7;
        serial.parity = 2;
        serial.stopBits = 2;
        serial.flowControl = 1;
        serial.timeoutMs = kDefaultPortTimeoutMs;
        serial.handshake = true;
        spec = &serial;
        opened = m_pConnectionManager->CreateAndOpenCommPortConnection(serial, &m_nConnectionId);
        if (opened)
            m_sMxStatus.configType = configType;
    }
    // The handle, mutex and spec are fetched only while no handle is held, so a later call keeps
    // the shared objects that the probes and collections already use.
    if (opened && !m_pConnectionHandle) {
        m_pConnectionManager->GetHandle(m_nConnectionId, m_pConnectionHandle);
        m_pConnectionManager->GetMutex(m_nConnectionId, m_pConnectionMutex);
        m_pConnectionManager->GetSpec(m_nConnectionId, m_pConnectionSpec);
        // A connection found closed in the manager is opened again here.
        if (m_pConnectionHandle)
            m_pConnectionHandle->Open(spec);
    }
    // Success needs all three: an opened port, its handle and its mutex. SetConfiguration
    // dereferences the mutex and handle without a further test.
    if (!opened || !m_pConnectionHandle || !m_pConnectionMutex)
        return kMxPortUnavailable;
    // The callback mutex is made once and then kept, so whoever already locks it goes on sharing
    // the same one.
    if (!m_pCallbackMutex)
        m_pCallbackMutex = std::make_shared<std::mutex>();
    // Set only on success; GetMxStatus later tests it for USB before it looks at the firmware
    // version.
    m_nConfigType = configType;
    return kMxOk;
}

// Makes one probe and one memory record for each item and hands them to the probe and memory
// collections, which must exist already. It stops at the first failure and leaves the earlier
// probes in the map, where the caller's ResetMx finds them.
int MXSDK2MxImpl::BuildProbes(const std::vector<std::string>& items)
{
    const std::string& connected = m_sMxStatus.connectedProbesText;
    // Entered in the map at once, so that a reset frees what was built.
    for (const std::string& item : items) {
        const int n = CTextToInt(item.c_str());
        // An item must occur in the connected-probe text. For probe 1, a "1" that only begins "10"
        // does not count, as in IsInProbeText.
        if (connected.find(item) == std::string::npos || (n == 1 && connected.find('1') == connected.find("10")))
            return kMxErrProbeNotConnected;
        // A number listed twice is built once; the second item is skipped, so the first probe is
        // neither replaced nor leaked.
        if (m_mapProbe.count(n) != 0)
            continue;
        MXSDK2ProbeImpl* probe = new (std::nothrow) MXSDK2ProbeImpl();
        tagMXSDK2MemoryStatus* record = new (std::nothrow) tagMXSDK2MemoryStatus;
        // Either allocation may have failed alone. Deleting a null pointer does nothing, so both
        // are freed without asking which one it was.
        if (probe == nullptr || record == nullptr) {
            delete probe;
            delete record;
            return kMxErrInternal;
        }
        m_mapProbe[n] = probe;
        probe->SetID("P" + item);
        probe->SetNumber(n);
        probe->m_pProbeAliasID = m_pProbeAliasID;
        probe->m_pConnectionHandle = m_pConnectionHandle;
        probe->m_pConnectionMutex = m_pConnectionMutex;
        probe->m_pCalc = m_pCalc;
        record->reset();
        // A record left from an earlier build is freed before it is replaced. For a new number the
        // map yields null, and the delete has no effect.
        delete m_mapMemoryStatus[n];
        m_mapMemoryStatus[n] = record;
        // The probe and the memory object receive the same record, so what one writes there the
        // other sees. The map entry is what keeps it for deletion.
        probe->SetpSMSCurrent(record);
        m_pProbeAliasID->SetAliasID(n, "P" + std::to_string(n));
        m_pProbes->Add(probe);
        m_pMemory->SetapSMSCurrent(n, record);
    }
    return kMxOk;
}

// The steps build on each other: port, remote mode, identity and settings readout, collections,
// probes, output probes, memory readout, then the start-up tail and the unplug callback. Once the
// type number is being read, failures mostly go through fail, which resets the object before the
// code is returned.
int MXSDK2MxImpl::SetConfiguration(int number, const char* probeList, long long portNo, int baudRate, int configType,
                                   const char* portName)
{
    if (!m_pConnectionManager)
        return kMxErrNoCode;
    int rc = OpenPort(portNo, baudRate, configType, portName);
    // Only the baud rate error keeps its own code; any other failure to open is reported as an
    // unavailable port.
    if (rc == kMxErrBaudRate)
        return rc;
    if (rc != kMxOk)
        return kMxPortUnavailable;

    // Held until the method returns, so no other thread that takes this mutex can put a command
    // between the start-up commands.
    Lock hold(*m_pConnectionMutex);
    if (number < 1) {
        m_nAutoConfig = 0;
        return kMxErrInstrumentNumber;
    }
    // Number 1 gives the default ID "MX1", which is why numbers below 1 are turned down first.
    m_sDefaultID = "MX" + std::to_string(number);
    // Remote mode comes before the queries that follow. Nothing has been built yet, so this
    // failure returns without a reset.
    if (put_RemoteMode(2) != kMxOk) {
        m_nAutoConfig = 0;
        return kMxErrNoCode;
    }
    put_NegativeWarningOutputMode(0);
    // Undoes a half-finished start-up and passes the code through, so that a call site can reset
    // and return in one statement.
    auto fail = [this](int code) {
        ResetMx();
        return code;
    };
    int type = 0;
    if (get_TypeNO(&type) != kMxOk)
        return fail(kMxErrNoCode);
    {
        // Only the result code counts here and the local text is dropped; the handle gets
        // m_sSerialNo further down.
        char serial[9];
        unsigned long size = sizeof serial;
        if (get_SerialNO(serial, &size) != kMxOk)
            return fail(kMxErrNoCode);
    }
    // Both outputs are null because only the success of the query matters at this point.
    if (GetExternalTriggerStatus(nullptr, nullptr) != kMxOk)
        return fail(kMxErrNoCode);
    if (EnableExtlTrgrMeas(false, true) != kMxOk)
        return fail(kMxErrNoCode);
    // The second reset is sent only when the first succeeded, since || stops at the first true
    // condition.
    if (ResetAnalyzerCalMode() != kMxOk || ResetLvxyCalMode() != kMxOk)
        return fail(kMxErrNoCode);
    // An identity reply without family, unit name or version says what it
    // is (438); any other failure of the readout is the start-up's 599.
    rc = GetMxStatus();
    if (rc == kMxErrNoData)
        return fail(rc);
    if (rc != kMxOk)
        return fail(kMxErrNoCode);
    m_pConnectionHandle->SetSerialNo(m_sSerialNo);

    // The probes to use, in order, and their numbers as a blank-separated text.
    const std::string list = probeList != nullptr ? probeList : "0";
    // A list of "0", or a null one, stands for every connected probe. Any other list is split into
    // its items, so probes 1 and 2 give the text "1 2 " with a closing blank.
    std::vector<std::string> items;
    std::string probeText;
    if (list != "0") {
        items = mxrules::ProbeListItems(list);
        for (const std::string& item : items)
            probeText += item + " ";
    } else {
        // The connected-probe text was filled by GetMxStatus, so this branch depends on that
        // readout having run.
        if (m_sMxStatus.connectedProbesText.empty())
            return fail(kMxErrInternal);
        for (int n : mxrules::ProbeNumbersOfText(m_sMxStatus.connectedProbesText)) {
            items.push_back(std::to_string(n));
            probeText += std::to_string(n) + " ";
        }
        // Automatic configuration keeps one probe, the first in text order. From "1", "2" and "3"
        // only "1" remains, and the text is rebuilt to match the shortened list.
        if (m_nAutoConfig == 1 && !items.empty()) {
            std::sort(items.begin(), items.end());
            items.resize(1);
            probeText = items.front();
        }
    }

    // Both objects are passed on to the collections and probes below, so they must exist before
    // anything is built.
    if (m_pProbeAliasID == nullptr || m_pCalc == nullptr)
        return fail(kMxErrInternal);
    m_pMemory = new (std::nothrow) MXSDK2MemoryImpl(m_pConnectionHandle, m_pConnectionMutex);
    m_pProbes = new (std::nothrow) MXSDK2ProbesImpl(m_pProbeAliasID, m_pConnectionMutex);
    m_pOutputProbes =
        new (std::nothrow) MXSDK2OutputProbesImpl(m_pProbeAliasID, m_pConnectionHandle, m_pConnectionMutex);
    // The allocations return null instead of throwing, so one test after all three is enough; fail
    // then resets the object.
    if (m_pMemory == nullptr || m_pProbes == nullptr || m_pOutputProbes == nullptr)
        return fail(kMxErrInternal);
    m_pOutputProbes->set_MX9A(m_bMX9Series);
    // The family is known from the readout: the memory object's reads of
    // the current channel below already need its command forms.
    m_pMemory->SetMX9(m_bMX9Series);

    // BuildProbes adds to m_pProbes and m_pMemory as it goes, so it has to follow their creation.
    rc = BuildProbes(items);
    if (rc != kMxOk)
        return fail(rc);
    // The first probe of the map becomes the display probe. The resulting text is copied back into
    // m_sMxStatus, from which the display probe ID and number are taken below.
    if (!m_mapProbe.empty()) {
        SetDisplayProbe(m_mapProbe.begin()->first);
        m_sMxStatus.displayProbeText = m_sPrptyMxStatus.displayProbeText;
    }
    char model[Reply::kPlainBytes];
    unsigned long size = sizeof model;
    rc = get_MXType(model, &size);
    if (rc != kMxOk)
        return fail(rc);
    // This rewrites m_sPrptyMxStatus, so it comes after the display probe text has been copied out
    // of it.
    SetMxStatus();
    m_nNumber = number;
    // The output and memory collections get pointers to the same probe objects that the map holds,
    // under the same numbers.
    for (auto& entry : m_mapProbe) {
        m_pOutputProbes->SetArrayOfCProbe(entry.first, entry.second);
        m_pMemory->SetArrayOfCProbe(entry.first, entry.second);
    }
    // The order matters: the rule may change colorFlickerMeas, and GetProbeStatus then copies that
    // value into each probe.
    ApplyColorFlickerRule();
    GetProbeStatus();
    UpdateTimeouts();
    rc = m_pOutputProbes->SetOutputProbes(probeText);
    if (rc != kMxOk)
        return fail(rc);
    // The memory object is linked to the output probes after their selection has been set and
    // before its own readouts start.
    m_pMemory->SetCOutputProbes(m_pOutputProbes);
    // A display probe text of "1" gives the ID "P1" here and the number 1 for the memory object.
    m_sDisplayProbeID = "P" + m_sMxStatus.displayProbeText;
    m_pMemory->SetDisplayProbeNo(CTextToInt(m_sMxStatus.displayProbeText.c_str()));
    rc = m_pMemory->GetMemoryChIDNames(m_sMxStatus.memoryChannel, NeedsEthernetWorkaround());
    if (rc != kMxOk)
        return fail(rc);
    rc = m_pMemory->GetMemoryStatus(true, 0, -1);
    if (rc != kMxOk)
        return fail(rc);
    // The selection was needed for the readouts above. Automatic configuration now narrows it to
    // the display probe, an explicit list empties it, and "0" leaves it as it was set.
    if (m_nAutoConfig == 1) {
        m_pOutputProbes->RemoveAll();
        m_pOutputProbes->Add(m_sDisplayProbeID.c_str());
    } else if (list != "0") {
        m_pOutputProbes->RemoveAll();
    }
    // The size is passed by address, so it is set to the full buffer again before the second call.
    size = sizeof model;
    rc = get_MXType(model, &size);
    if (rc != kMxOk)
        return fail(rc);
    m_pMemory->SetMX9(m_bMX9Series);
    rc = m_pCalc->SetMXSeries(m_bMX9Series ? 1 : 0);
    if (rc != 0)
        return rc;
    // The model as the identity reply names the unit ("MX-DP8" for the body);
    // "MX-5" may also come as the family.
    const std::string unit = model;
    // Either the unit or the family name is enough for "MX-5". This branch leaves m_nMesSwitch
    // alone; the other two set it to 1 or 0.
    if (unit == "MX-5" || m_sModelName == "MX-5") {
        m_bMX5 = true;
        m_pMemory->SetMX5(true);
    } else if (unit == "MX-DP8") {
        m_nMesSwitch = 1;
    } else {
        m_nMesSwitch = 0;
    }
    rc = RunImproveInitializationSequence();
    if (rc != kMxOk)
        return fail(rc);
    // The link is created once and reused by later configurations, so callbacks already handed out
    // keep pointing at the same one.
    if (!m_pUnplugLink) {
        m_pUnplugLink.reset(new (std::nothrow) UnplugLink);
        if (!m_pUnplugLink)
            return fail(kMxErrInternal);
        m_pUnplugLink->mx = this;
    }
    // The callback holds a shared copy of the link rather than this object. The link therefore
    // outlives the object if the connection still has the callback, and a null mx then means there
    // is nothing to disconnect.
    m_fnDisconnect = [link = m_pUnplugLink]() {
        // The mutex is held across DisconnectDevice, so code that clears mx under the same mutex
        // waits until a running disconnect is over.
        std::lock_guard<std::mutex> hold(link->mutex);
        if (link->mx != nullptr)
            link->mx->DisconnectDevice();
    };
    m_pConnectionHandle->SetDeviceDisconnectCallback(m_fnDisconnect);
    // For the MX-9 family all probes become output probes, whatever the narrowing above left
    // selected.
    if (m_bMX9Series) {
        m_pOutputProbes->AddAll();
        // Waveform parameters are sent only while this setting is still -1. Display mode 13 is
        // entered just for that, and the whole step is skipped when the present mode cannot be
        // read, since it could not be put back.
        if (m_sPrptyMxStatus.asyncWaveformSetting == -1) {
            int previous = 0;
            if (get_DisplayMode(&previous) == kMxOk) {
                // A copy, taken before the mode changes, so that RestoreDisplayMode has the
                // earlier values if the instrument does not go back.
                const SMxStatus saved = m_sPrptyMxStatus;
                put_DisplayMode(13);
                SetWaveformParams(1, m_sMxStatus.waveformAfeSampleCount, m_sMxStatus.waveformAfeSamplingFrequency,
                                  m_sMxStatus.waveformAfeOption, m_sMxStatus.waveformAfeConditionSwitch);
                // Put back what the instrument showed, also when a step failed.
                if (put_DisplayMode(previous) != kMxOk)
                    RestoreDisplayMode(saved);
            }
        }
    }
    return kMxOk;
}

// Brings colorFlickerMeas into line with the display mode. In a flicker mode a value of 1 becomes
// 0; in the other modes anything but 1 becomes 1. A value that already fits causes no call.
void MXSDK2MxImpl::ApplyColorFlickerRule()
{
    const bool flicker = IsDisplayModeFlickerType(m_sMxStatus.displayMode);
    if (flicker && m_sMxStatus.colorFlickerMeas == 1)
        SetColorFlickerMeas(0);
    else if (!flicker && m_sMxStatus.colorFlickerMeas != 1)
        SetColorFlickerMeas(1);
    // The setter's outcome is read back from m_sPrptyMxStatus, so both status copies agree even if
    // the value was not changed.
    m_sMxStatus.colorFlickerMeas = m_sPrptyMxStatus.colorFlickerMeas;
}

// ---------------------------------------------------------------- instrument readout

int MXSDK2MxImpl::GetMxStatus()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    {
        char model[Reply::kPlainBytes];
        unsigned long size = sizeof model;
        // The model comes first because the family and feature tests below depend on it. A failure
        // here also resets the object, unlike a failure of the status table.
        const int rc = get_MXType(model, &size);
        if (rc != kMxOk) {
            ResetMx();
            return rc;
        }
    }
    if (m_sModelName == "MX-9")
        m_bMX9Series = true;
    // The version is asked for only when family, unit and USB connection already fit. If it cannot
    // be read, m_bVRRSupported is left as it was.
    if (m_sModelName == "MX-7" && !IsBodyType() && m_nConfigType == kUsb) {
        std::string version;
        if (ReadVersion(&version) && IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.40.0000"))
            m_bVRRSupported = true;
    }
    // These four answers decide which rows apply, so they are worked out after the family flag is
    // set and before the table is walked.
    const bool waveform = IsWaveformSupported();
    const bool colourOnly = !m_bMX9Series && MXSDK2ProbeImpl::IsColorOnlyProbe(m_nTypeNo);
    const bool newSync = IsNewSyncAPISupported();
    const bool extVoltage = IsExtSignalVoltageSupported();
    const int rc = ReadStatusTable(colourOnly, waveform, newSync, extVoltage);
    if (rc != kMxOk)
        return rc;
    // The timeouts are derived from the averaging, sync and waveform values just read, so they
    // must follow the table.
    ComputeReadTimeouts(m_sMxStatus);
    // These three get fixed values on every readout, and GetProbeStatus passes them on to the
    // probes.
    m_sMxStatus.waveformFilterType = 0;
    m_sMxStatus.lpfCutoffFrequency = 200;
    m_sMxStatus.svmMode = false;
    return kMxOk;
}

// The instrument's rows of the status table (StatusItems.h), with its own
// two steps: the display-probe check and the brightness unit.
int MXSDK2MxImpl::ReadStatusTable(bool colourOnly, bool waveform, bool newSync, bool extVoltage)
{
    SMxStatus& s = m_sMxStatus;
    mxstatus::Context context;
    context.reader = mxstatus::Reader::Instrument;
    context.waveform = waveform;
    context.colourOnly = colourOnly;
    context.mx9 = m_bMX9Series;
    context.newSync = newSync;
    context.extVoltage = extVoltage;
    // One reply object for each way of splitting; the exchange picks the one the table row asks
    // for.
    Reply plain;
    Reply special(Reply::Split::Special);
    auto exchange = [&](const std::string& command, mxstatus::Split split, mxstatus::Fields* fields) {
        Reply& reply = split == mxstatus::Split::Special ? special : plain;
        const int rc = Exchange(reply, 1, -1, "%s", command.c_str());
        *fields = mxstatus::Fields{reply.text, reply.tokens, reply.count};
        return rc;
    };
    // Steps other than the two handled here count as done and do not stop the walk.
    auto own = [&](mxstatus::Own step) -> int {
        if (step == mxstatus::Own::DisplayProbe)
            return CheckDisplayProbe(s);
        if (step != mxstatus::Own::BrightnessUnit)
            return kMxOk;
        // UpdateFLValue leaves the unit in m_sPrptyMxStatus, from where it is copied. Unit 0 means
        // fL, so 0 sets luminanceInFL to true and any other value to false.
        const int rc = UpdateFLValue();
        if (rc != kMxOk)
            return rc;
        s.brightnessUnit = m_sPrptyMxStatus.brightnessUnit;
        s.luminanceInFL = s.brightnessUnit == 0;
        return kMxOk;
    };
    // Multi-channel support is passed as a function, so it is evaluated when the walk asks and not
    // beforehand.
    return mxstatus::Walk(s, context, exchange, own, [this] { return IsMultiCHSupported(); });
}

// "STR,11": the display probe, when it is a connected one; otherwise the
// first connected probe is made the display probe. An ER reply leaves it.
int MXSDK2MxImpl::CheckDisplayProbe(SMxStatus& s)
{
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "%s", "STR,11");
    if (IsEr(rc))
        return kMxOk;
    if (rc != kMxOk)
        return rc;
    const int n = CTextToInt(reply.Token(1));
    const std::string& connected = s.connectedProbesText;
    // A display probe of 0 is accepted only when the connected text is exactly "0"; other numbers
    // must appear in that text.
    const bool accepted = n == 0 ? connected == "0" : IsInProbeText(connected, n);
    if (accepted) {
        s.displayProbeText = reply.Token(1);
        return kMxOk;
    }
    const std::vector<int> probes = mxrules::ProbeNumbersOfText(connected);
    // With no probe to switch to, the display probe text stays as it is and the readout goes on.
    if (probes.empty())
        return kMxOk;
    // The instrument shows a probe that is not connected: show the first one.
    const int first = probes.front();
    Reply dpr;
    // With probes 2 and 3 connected and a reply of 1, "DPR,2" is sent and the text becomes "2". An
    // ER reply does not stop this; other failures return before the text changes.
    const int shown = Exchange(dpr, 1, -1, "DPR,%d", first);
    if (shown != kMxOk && !IsEr(shown))
        return shown;
    s.displayProbeText = std::to_string(first);
    return kMxOk;
}

// Derives all measurement timeouts from one status, so it must run again after any of the values
// used here change. In the calls that take a circuit, 1 stands for ADC and 0 for AFE.
void MXSDK2MxImpl::ComputeTimeouts(SMxStatus& s, bool mx9OnRs232c)
{
    // Only sync mode 5 uses the separate frequency; for the others the mode number itself is
    // passed on.
    const double sync = s.syncMode == 5 ? s.syncFrequency : static_cast<double>(s.syncMode);
    // The integration mode counts only while colorFlickerMeas is not 1; otherwise 0 is passed in
    // its place.
    s.colorMeasTimeoutMs = ComputeColorMeasTimeoutMs(s.averagingMode, sync, s.colorAveragingMeasMode,
                                                     s.colorFlickerMeas != 1 ? s.integrationMode : 0);
    s.fmaAdcMeasTimeoutMs = ComputeFMAMeasTimeoutMs(1, sync, s.fmaAveragingMeasMode);
    s.fmaAfeMeasTimeoutMs = ComputeFMAMeasTimeoutMs(0, sync, s.fmaAveragingMeasMode);
    s.jeitaAdcMeasTimeoutMs = ComputeJEITAMeasTimeoutMs(1, s.jeitaAdcValue);
    s.jeitaAfeMeasTimeoutMs = ComputeJEITAMeasTimeoutMs(0, s.jeitaAfeValue);
    // Turns a sample exponent into a count: 12 gives 4096. Exponents outside 0 to 30 give 0,
    // because shifting an int that far would overflow or be undefined.
    auto pow2 = [](int e) { return e >= 0 && e < 31 ? 1 << e : 0; };
    s.waveformAdcMeasTimeoutMs = ComputeWaveformMeasTimeoutMs(
        1, pow2(s.waveformAdcSampleExponent), s.waveformAdcInterval, s.waveformAdcConditionSwitch == 0, mx9OnRs232c);
    s.waveformAfeMeasTimeoutMs = ComputeWaveformMeasTimeoutMs(
        0, pow2(s.waveformAfeSampleExponent), s.waveformAfeInterval, s.waveformAfeConditionSwitch == 0, false);
}

void MXSDK2MxImpl::ComputeReadTimeouts(SMxStatus& s) const { ComputeTimeouts(s, IsMX9OnRs232c()); }

// ---------------------------------------------------------------- probe readout

int MXSDK2MxImpl::SendProbeJeitaConditions(MXSDK2ProbeImpl* probe, int number, bool afe)
{
    // The values are the probe's own copies, so GetProbeStatus must have filled them before this
    // is called.
    SMxStatus& p = probe->m_sMxStatus;
    const char* mnemonic = afe ? "ACS" : "JCS";
    const double v = afe ? p.jeitaAfeValue : p.jeitaAdcValue;
    const int c = afe ? p.jeitaAfeCount : p.jeitaAdcCount;
    Reply reply;
    int rc;
    // The MX-9 family takes a different field order and no count. In both forms a value below 0.1
    // is sent with two decimals: 0.05 goes out as "0.05", which one decimal could not express,
    // while 0.5 goes out as "0.5".
    if (m_bMX9Series)
        rc = v >= 0.1 ? Exchange(reply, 1, -1, "%s,%d,%d,0,%.1f", mnemonic, 2, number, v)
                      : Exchange(reply, 1, -1, "%s,%d,%d,0,%.2f", mnemonic, 2, number, v);
    else
        rc = v >= 0.1 ? Exchange(reply, 1, -1, "%s,%d,%.1f,%d", mnemonic, number, v, c)
                      : Exchange(reply, 1, -1, "%s,%d,%.2f,%d", mnemonic, number, v, c);
    // The three returned numbers go to the probe's axis for this circuit, 0 for AFE and 1 for ADC.
    // An ER reply leaves the axis alone and still counts as success.
    if (rc == kMxOk)
        probe->SetJEITAAxis(afe ? 0 : 1, CTextToDouble(reply.Token(1)), CTextToDouble(reply.Token(2)),
                            CTextToDouble(reply.Token(3)));
    return IsEr(rc) ? kMxOk : rc;
}

// Passes the instrument's settings on to each probe and asks for what is kept per probe. It reads
// m_sMxStatus, so that must be up to date first. ER replies leave the field concerned unchanged;
// any other failure ends the loop, and later probes are not updated.
int MXSDK2MxImpl::GetProbeStatus()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const SMxStatus& r = m_sMxStatus;
    for (auto& entry : m_mapProbe) {
        const int n = entry.first;
        MXSDK2ProbeImpl* probe = entry.second;
        if (probe == nullptr)
            continue;
        SMxStatus& p = probe->m_sMxStatus;
        probe->m_bLvInFL = r.luminanceInFL;
        probe->m_nAnalyzerCalMode = r.analyzerCalMode;
        probe->m_nLvxyCalMode = r.analyzerCalMode;
        probe->m_nNegativeValue = m_nNegativeValue;
        // A pointer, not a copy: the probe sees later changes of these settings without another
        // call of this method.
        probe->m_pPrptyMxStatus = &m_sPrptyMxStatus;
        p.displayMode = r.displayMode;
        p.syncMode = r.syncMode;
        p.syncFrequencyText = r.syncFrequencyText;

        Reply reply;
        // With multi-channel support the channel is asked for without a probe number; otherwise
        // each probe is asked for its own.
        int rc = IsMultiCHSupported() ? Exchange(reply, 1, -1, "MSR") : Exchange(reply, 1, -1, "STR,%d,3", n);
        if (rc != kMxOk && !IsEr(rc))
            return rc;
        if (rc == kMxOk)
            p.memoryChannel = CTextToInt(reply.Token(1));
        rc = Exchange(reply, 1, -1, "STR,%d,4", n);
        if (rc != kMxOk && !IsEr(rc))
            return rc;
        // The ID text is taken only when the reply has at least two fields; a shorter reply keeps
        // the earlier text.
        if (rc == kMxOk && reply.count >= 2)
            p.channelIdText = mxstatus::Fields{reply.text, reply.tokens, reply.count}.Rejoined();

        p.analogRangeText = r.analogRangeText;
        // In a flicker mode the second range is not copied, and the probe keeps the one it had.
        if (!IsDisplayModeFlickerType(r.displayMode))
            p.analogRangeText2 = r.analogRangeText2;
        p.luminanceInFL = r.luminanceInFL;
        p.colorMeasTimeoutMs = r.colorMeasTimeoutMs;
        p.brightnessUnit = r.brightnessUnit;
        p.averagingMode = r.averagingMode;
        p.displayDigits = r.displayDigits;
        p.calStandard = r.calStandard;
        p.connectedProbesText = r.connectedProbesText;
        p.displayProbeText = r.displayProbeText;
        p.outputProbesText = r.outputProbesText;
        p.analyzerCalMode = r.analyzerCalMode;
        for (int i = 0; i < 4; ++i)
            p.analyzerCalColorDone[i] = r.analyzerCalColorDone[i];
        p.syncFrequency = r.syncFrequency;
        p.extTriggerDelay = r.extTriggerDelay;
        p.flickerMeasurementKind = r.flickerMeasurementKind;
        p.jeitaCircuit = r.jeitaCircuit;
        p.jeitaAdcValue = r.jeitaAdcValue;
        p.jeitaAdcCount = r.jeitaAdcCount;
        p.jeitaAfeValue = r.jeitaAfeValue;
        p.jeitaAfeCount = r.jeitaAfeCount;
        p.fmaCircuit = r.fmaCircuit;
        p.waveformCircuit = r.waveformCircuit;
        p.waveformAdcSampleExponent = r.waveformAdcSampleExponent;
        p.waveformAdcSampleCount = r.waveformAdcSampleCount;
        p.waveformAdcInterval = r.waveformAdcInterval;
        p.waveformAdcOption = r.waveformAdcOption;
        p.waveformAdcConditionSwitch = r.waveformAdcConditionSwitch;
        p.waveformAdcSamplingFrequency = r.waveformAdcSamplingFrequency;
        p.waveformAfeSampleExponent = r.waveformAfeSampleExponent;
        p.waveformAfeSampleCount = r.waveformAfeSampleCount;
        p.waveformAfeInterval = r.waveformAfeInterval;
        p.waveformAfeOption = r.waveformAfeOption;
        p.waveformAfeConditionSwitch = r.waveformAfeConditionSwitch;
        p.waveformAfeSamplingFrequency = r.waveformAfeSamplingFrequency;
        p.waveformFilterType = r.waveformFilterType;
        p.lpfCutoffFrequency = r.lpfCutoffFrequency;
        p.svmMode = r.svmMode;
        p.integrationMode = r.integrationMode;
        // Taken from m_sPrptyMxStatus, unlike the values above, which come from the readout in
        // m_sMxStatus.
        p.asyncWaveformSetting = m_sPrptyMxStatus.asyncWaveformSetting;
        // Off USB the probe evaluates VRR samples at its own copy of the rate:
        // the conditions the instrument reported (or was last given) and the
        // trend window, not the zeros of a new probe.
        const SMxStatus& q = m_sPrptyMxStatus;
        p.vrrParam0 = q.vrrParam0;
        p.vrrParam1 = q.vrrParam1;
        p.vrrValue0 = q.vrrValue0;
        p.vrrValue1 = q.vrrValue1;
        p.vrrTrendInterval = q.vrrTrendInterval;

        rc = Exchange(reply, 1, -1, "STR,%d,24", n);
        if (rc != kMxOk && !IsEr(rc))
            return rc;
        // Only the first character is kept; an empty token gives an empty text.
        if (rc == kMxOk)
            p.str24Text = std::string(reply.Token(1)).substr(0, 1);
        rc = Exchange(reply, 1, -1, "STR,%d,25", n);
        if (rc != kMxOk && !IsEr(rc))
            return rc;
        if (rc == kMxOk)
            p.str25Text = std::string(reply.Token(1)).substr(0, 1);

        p.colorFlickerMeas = r.colorFlickerMeas;
        p.colorAveragingMeasMode = r.colorAveragingMeasMode;
        p.fmaAveragingMeasMode = r.fmaAveragingMeasMode;

        // These calls use the JEITA values copied above, so they stay behind the copying: first
        // AFE, then ADC.
        rc = SendProbeJeitaConditions(probe, n, true);
        if (rc != kMxOk)
            return rc;
        rc = SendProbeJeitaConditions(probe, n, false);
        if (rc != kMxOk)
            return rc;
    }
    return kMxOk;
}

// ---------------------------------------------------------------- settings reset

int MXSDK2MxImpl::InitSettings()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    // Two resets follow each other, 2 and then 3; outside the MX-9 family the command has an extra
    // 0 in front.
    int rc = Exchange(reply, 1, -1, m_bMX9Series ? "RST,2" : "RST,0,2");
    if (rc != kMxOk)
        return rc;
    rc = Exchange(reply, 1, -1, m_bMX9Series ? "RST,3" : "RST,0,3");
    if (rc != kMxOk)
        return rc;
    // The selections are saved before the readout, so that the user's channel, display probe and
    // output probes can be sent back after the reset.
    const int channel = m_sPrptyMxStatus.memoryChannel;
    const std::string channelId = m_sPrptyMxStatus.channelIdText;
    const std::string displayProbe = m_sPrptyMxStatus.displayProbeText;
    const std::string outputProbes = m_sPrptyMxStatus.outputProbesText;
    // Cleared before the copy named before is taken, so the 0 survives when that copy is written
    // back below.
    m_sPrptyMxStatus.asyncWaveformSetting = 0;
    GetMxStatus();
    // The readout has just filled these with the instrument's values after the reset; the saved
    // ones replace them before they are sent.
    m_sMxStatus.displayProbeText = displayProbe;
    m_sMxStatus.memoryChannel = channel;
    m_sMxStatus.channelIdText = channelId;
    rc = Exchange(reply, 1, -1, "DPR,%s", displayProbe.c_str());
    if (rc != kMxOk)
        return rc;
    // The channel is padded to two places: channel 5 is sent as "MCH, 5".
    rc = Exchange(reply, 1, -1, "MCH,%2d", channel);
    if (rc != kMxOk)
        return rc;
    m_sMxStatus.outputProbesText = outputProbes;
    rc = Exchange(reply, 1, -1, "OPR,%s", outputProbes.c_str());
    if (rc != kMxOk)
        return rc;
    // The reset keeps the connection facts and the flicker conditions that the
    // readout does not read again.
    const SMxStatus before = m_sPrptyMxStatus;
    // This overwrites m_sPrptyMxStatus, so the fields to keep are put back from the copy
    // afterwards, not before.
    SetMxStatus();
    SMxStatus& s = m_sPrptyMxStatus;
    s.configType = before.configType;
    if (!m_bMX9Series) {  // the MX-9 family's VRR conditions were read again
        s.vrrParam0 = before.vrrParam0;
        s.vrrParam1 = before.vrrParam1;
        s.vrrValue0 = before.vrrValue0;
        s.vrrValue1 = before.vrrValue1;
    }
    s.vrrTrendInterval = before.vrrTrendInterval;
    s.vrrConditionSwitch = before.vrrConditionSwitch;
    s.vrrAdcMeasTimeoutMs = before.vrrAdcMeasTimeoutMs;
    s.vrrAfeMeasTimeoutMs = before.vrrAfeMeasTimeoutMs;
    s.asyncWaveformSetting = before.asyncWaveformSetting;
    // Runs on the new display mode, and before GetProbeStatus so that the probes receive the
    // corrected value.
    ApplyColorFlickerRule();
    // The calibration modes and the marks of finished calibration steps start again from zero.
    m_sPrptyMxStatus.analyzerCalMode = 0;
    for (int& done : m_sPrptyMxStatus.analyzerCalColorDone)
        done = 0;
    m_nLvxyCalMode = 0;
    for (int& done : m_aLvxyCalDone)
        done = 0;
    for (int& done : m_aNDMeasured)
        done = 0;
    // Comes last so that the probes take over the settings as they stand after the reset.
    GetProbeStatus();
    return kMxOk;
}

// ---------------------------------------------------------------- start-up tail

int MXSDK2MxImpl::RunImproveInitializationSequence()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Without probes no date is sent, but the device status is still asked for.
    if (!m_mapProbe.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // localtime_r writes into the caller's own structure, so another thread converting a time
        // cannot change it.
        localtime_r(&now, &local);
        Reply reply;
        // tm_year counts from 1900 and tm_mon from 0, hence the additions: January, stored as 0,
        // is sent as 1.
        const int rc = Exchange(reply, 1, -1, "CDS,%d,%d,%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        // Instruments that do not know the date command answer ER10.
        if (rc != kMxOk && rc != kMxInstrumentErrorBase + 10)
            return rc;
    }
    // This fills m_nZeroCalStatus of each probe, which the loop below tests, so it must come
    // first.
    int rc = GetDeviceStatus();
    if (rc != kMxOk)
        return rc;
    for (auto& entry : m_mapProbe) {
        if (entry.second == nullptr || entry.second->m_nZeroCalStatus != 2)
            continue;
        // Status 2: the probe's shutter is closed.
        Reply reply;
        // Sent only to probes with status 2. Here an ER reply is a failure too and ends the
        // start-up.
        rc = Exchange(reply, 1, -1, "DMT,%d,1", entry.first);
        if (rc != kMxOk)
            return rc;
    }
    return kMxOk;
}

// Asks each probe for its status and notes whether it answered. The first failure ends the loop,
// so an OK result means that each probe in the map answered.
int MXSDK2MxImpl::GetDeviceStatus()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Without the probe collection no configuration has been built, so there is nothing to ask.
    if (m_pProbes == nullptr)
        return kMxErrInternal;
    for (auto& entry : m_mapProbe) {
        MXSDK2ProbeImpl* probe = entry.second;
        if (probe == nullptr)
            continue;
        // Both values are cleared before the question, so a probe that fails to answer stays
        // marked as not connected, with status -1.
        probe->m_bConnected = false;
        probe->m_nZeroCalStatus = -1;
        Reply reply;
        const int rc = Exchange(reply, 1, 2000, "STR,%d,23", entry.first);
        if (rc == kMxOk) {
            probe->m_bConnected = true;
            probe->m_nZeroCalStatus = CTextToInt(reply.Token(1));
            continue;
        }
        // Any failure is reported: a probe whose status cannot be read is not
        // taken for a zero-calibrated one.
        return rc;
    }
    return kMxOk;
}
