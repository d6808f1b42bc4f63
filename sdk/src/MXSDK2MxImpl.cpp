// The instrument object itself: construction, destruction and reset, the
// command pattern of its methods, identity queries, remote mode, the small
// getters and the capability predicates.
#include "MXSDK2MxImpl.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "ConnectionManager.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MXSDK2ResultCodes.h"
#include "MxAliasID.h"

// Turns the raw text that Exchange has read into tokens. The split mode is a property of the Reply
// object, chosen when it is constructed, so a method whose fields may contain blanks has to ask
// for it before the exchange, not after.
void MXSDK2MxImpl::Reply::Cut(int lines)
{
    // Ends the text at its last byte whatever was read, so string functions working on it cannot
    // run on past the buffer.
    text[kMaxBytes] = '\0';
    const int length = static_cast<int>(capacity);
    switch (split) {
        case Split::Plain:
            count = GetToken(text, length, lines, tokens, tokenLimit, lineStarts);
            break;
        case Split::Special:
            count = GetTokenSpecial(text, length, lines, tokens, tokenLimit, lineStarts);
            break;
        case Split::KeepBlanksBrackets:
            count = GetTokenUsingExcludedDelims(text, length, lines, tokens, tokenLimit, lineStarts, " []");
            break;
    }
}

MXSDK2MxImpl::MXSDK2MxImpl(MXSDK2Mx3Impl* root) : m_pRoot(root)
{
    // A failed allocation leaves a null pointer and construction goes on; the methods that use the
    // alias table test it first.
    m_pProbeAliasID = new (std::nothrow) CProbeAliasID();
    // The nothrow form covers only the memory of the object itself. Its constructor can still
    // throw bad_alloc for something it allocates inside, and that is caught here so that both
    // failures end in a null m_pCalc.
    try {
        // The plug-in is looked for beside the calculation library only.
        m_pCalc = new (std::nothrow) CalcFunctions(true);
    } catch (const std::bad_alloc&) {
        m_pCalc = nullptr;
    }
    InitMxStatus(m_sMxStatus);
    // Both snapshots start out equal, so the getters have defined values before the first status
    // readout.
    m_sPrptyMxStatus = m_sMxStatus;
    // Has to follow the creation of m_pCalc: it returns without filling the profile when that
    // pointer is null.
    InitializeDefaultFlickerMap();
}

MXSDK2MxImpl::~MXSDK2MxImpl()
{
    // An unplug handler running on the port's listener thread ends first;
    // this runs without the locks that the handler takes.
    if (m_pUnplugLink) {
        std::lock_guard<std::mutex> hold(m_pUnplugLink->mutex);
        m_pUnplugLink->mx = nullptr;
    }
    // The worker threads use everything below: they go first.
    StopTriggerThreads();
    // Cleared only once the workers have been joined, so neither of them can be reading a callback
    // while it is replaced.
    m_cbLogSave = MXSDK2Callback();
    m_cbExeCalZero = MXSDK2Callback();
    m_cbTrgrMeasReceived = MXSDK2Callback();
    if (m_pConnectionMutex) {
        // Command methods hold this lock from write to parsed reply, so taking it here waits for a
        // command still running on another thread before the port is closed. The inner scope
        // releases it before the mutex itself is dropped below.
        Lock hold(*m_pConnectionMutex);
        m_bExtTrgrMeasMode = false;
        m_bExtTrgrReady = false;
        m_bListenerStop = true;
        if (m_pConnectionHandle) {
            // The port may outlive this object in the manager: its unplug
            // callback must not reach it any more.
            m_pConnectionHandle->SetDeviceDisconnectCallback(nullptr);
            m_pConnectionHandle->Close();
        }
    }
    // The port and the mutex are dropped before ResetMx on purpose of order: its remote-off step
    // needs both, so nothing is sent to the port that has just been closed.
    m_pCallbackMutex.reset();
    m_pConnectionSpec.reset();
    m_pConnectionHandle.reset();
    m_pConnectionMutex.reset();
    ResetMx();
    delete m_pCalc;
    m_pCalc = nullptr;
    delete m_pProbeAliasID;
    m_pProbeAliasID = nullptr;
}

// Also runs from the destructor. The result of the remote-off command is not looked at, so an
// instrument that fails to answer delays the release by its time-out but does not stop it. Each
// pointer is set to null after its delete, which is what lets a second call pass through without
// effect.
void MXSDK2MxImpl::ResetMx()
{
    StopTriggerThreads();
    // Only the first reset after configuration sends anything: the tables it
    // deletes are gone after it.
    if (m_pConnectionHandle && m_pConnectionMutex && (m_pProbeAliasID != nullptr || m_pCalc != nullptr))
        put_RemoteMode(0);
    // From here on get_SingleProbe answers kMxErrNotNow instead of searching the probe map.
    m_nAutoConfig = 0;
    // The collections point at the probes: they go first.
    delete m_pMemory;
    m_pMemory = nullptr;
    delete m_pOutputProbes;
    m_pOutputProbes = nullptr;
    delete m_pProbes;
    m_pProbes = nullptr;
    // The map holds plain pointers and owns the probes. clear() frees only the map nodes, so each
    // object is deleted first; the same goes for the memory status records below.
    for (auto& entry : m_mapProbe)
        delete entry.second;
    m_mapProbe.clear();
    for (auto& entry : m_mapMemoryStatus)
        delete entry.second;
    m_mapMemoryStatus.clear();
    delete m_pCalc;
    m_pCalc = nullptr;
    delete m_pProbeAliasID;
    m_pProbeAliasID = nullptr;
    m_pParent = nullptr;
}

void MXSDK2MxImpl::SetConnectionManager(std::shared_ptr<MXSDK2ConnectionManager> manager)
{
    m_pConnectionManager = std::move(manager);
}

void MXSDK2MxImpl::SetRootDisconnectHandler(std::function<void(int)> handler)
{
    m_fnRootDisconnected = std::move(handler);
}

// The whole structure is copied, so values that setters stored in the property snapshot alone,
// such as the display probe text of put_DisplayProbe, are replaced by what the last readout found.
void MXSDK2MxImpl::SetMxStatus() { m_sPrptyMxStatus = m_sMxStatus; }

int MXSDK2MxImpl::GetAutoConfig(int* autoConfig) const
{
    if (autoConfig == nullptr)
        return kMxErrNullPointer;
    *autoConfig = m_nAutoConfig;
    return kMxOk;
}

// Takes the probe at position 1 of the collection and keeps its number, which get_SingleProbe
// later uses as the key into the probe map.
int MXSDK2MxImpl::SetSingleProbeNumber()
{
    if (m_pProbes == nullptr)
        return kMxErrProbeNotConnected;
    MXSDK2ProbeImpl* probe = nullptr;
    int rc = m_pProbes->get_Item(1, &probe);
    // An invalid index for position 1 means that the collection is empty, so the caller is told
    // that no probe is connected rather than that its index was wrong.
    if (rc == kMxErrInvalidIndex)
        return kMxErrProbeNotConnected;
    if (rc != kMxOk)
        return rc;
    int number = 0;
    rc = probe->get_Number(&number);
    if (rc != kMxOk)
        return rc;
    // Stored only after both lookups succeeded; a failure leaves the earlier number in place.
    m_nSingleProbeNumber = number;
    return kMxOk;
}

int MXSDK2MxImpl::GetSingleProbeNumber(int* number) const
{
    if (number == nullptr)
        return kMxErrNullPointer;
    *number = m_nSingleProbeNumber;
    return kMxOk;
}

// ---------------------------------------------------------------- command pattern

MXSDK2MxImpl::Lock MXSDK2MxImpl::TakeLock(bool* ok)
{
    // Without a mutex the returned lock owns nothing. Exchange then still answers kMxErrNotNow as
    // long as there is no port.
    if (!m_pConnectionMutex) {
        *ok = false;
        return Lock();
    }
    *ok = true;
    // The lock moves into the caller's variable and is held until that goes out of scope. It is
    // recursive, so a method holding it may call another one that takes it again, as get_SerialNO
    // does with GetSerialNO.
    return Lock(*m_pConnectionMutex);
}

// The caller holds the connection lock around this call, so that no other thread can write between
// the command and its reply. A negative time-out stands for the port's default.
int MXSDK2MxImpl::Exchange(Reply& reply, int lines, int timeoutMs, const char* format, ...)
{
    // Reset before any early return, so a Reply used again never shows the token count or status
    // of an earlier command.
    reply.count = 0;
    reply.status = SCmndStatus{1, 99};
    if (!m_pConnectionHandle)
        return kMxErrNotNow;
    char command[kCommandBufferSize];
    va_list args;
    va_start(args, format);
    const bool formatted = VFormatCommand(command, sizeof command, format, args);
    va_end(args);
    // Checked before anything is written: a command cut off by the buffer must not reach the
    // instrument.
    if (!formatted)
        return kMxErrInvalidArgument;
    std::memset(reply.text, 0, sizeof reply.text);
    const int rc = ExchangeCommand(*m_pConnectionHandle, command, reply.text, reply.capacity, lines, timeoutMs);
    if (rc != kMxOk)
        return rc;
    // Tokens are cut before the status is judged, so they can be read after an error reply as
    // well. A reply of "ER10" is cut and then returned as 500 + 10 = 510.
    reply.Cut(lines);
    return ReplyResult(reply.text, &reply.status);
}

int MXSDK2MxImpl::WriteOnly(const char* format, ...)
{
    if (!m_pConnectionHandle)
        return kMxErrNotNow;
    char command[kCommandBufferSize];
    va_list args;
    va_start(args, format);
    const bool formatted = VFormatCommand(command, sizeof command, format, args);
    va_end(args);
    if (!formatted)
        return kMxErrInvalidArgument;
    // Passes the port's own code on, 0 for success. Nothing is read here, so a caller whose
    // command gets an answer has to fetch it before the next exchange.
    return static_cast<int>(m_pConnectionHandle->Write(command, 0));
}

bool MXSDK2MxImpl::ReadVersion(std::string* version)
{
    // Exactly fits a version such as "Ver.1.20.0004": 13 characters and the terminating NUL. A
    // longer text makes get_MXVersion fail, and this method then returns false.
    char buffer[14];
    unsigned long size = sizeof buffer;
    if (get_MXVersion(buffer, &size) != kMxOk)
        return false;
    *version = buffer;
    return true;
}

// ---------------------------------------------------------------- collections

int MXSDK2MxImpl::get_Probes(MXSDK2ProbesImpl** probes) const
{
    if (probes == nullptr)
        return kMxErrNullPointer;
    // The pointer handed out stays owned by this object and is deleted by ResetMx, so a caller
    // must not keep it across a reset. The same holds for the next two getters.
    if (m_pProbes == nullptr)
        return kMxErrNoSuchObject;
    *probes = m_pProbes;
    return kMxOk;
}

int MXSDK2MxImpl::get_OutputProbes(MXSDK2OutputProbesImpl** probes) const
{
    if (probes == nullptr)
        return kMxErrNullPointer;
    if (m_pOutputProbes == nullptr)
        return kMxErrNoSuchObject;
    *probes = m_pOutputProbes;
    return kMxOk;
}

int MXSDK2MxImpl::get_Memory(MXSDK2MemoryImpl** memory) const
{
    if (memory == nullptr)
        return kMxErrNullPointer;
    if (m_pMemory == nullptr)
        return kMxErrNoSuchObject;
    *memory = m_pMemory;
    return kMxOk;
}

int MXSDK2MxImpl::get_SingleProbe(MXSDK2ProbeImpl** probe) const
{
    if (probe == nullptr)
        return kMxErrNullPointer;
    if (m_nAutoConfig == 0)
        return kMxErrNotNow;
    // Looked up with find, which adds no entry for an unknown number. An entry without an object
    // counts as missing.
    auto it = m_mapProbe.find(m_nSingleProbeNumber);
    if (it == m_mapProbe.end() || it->second == nullptr)
        return kMxErrNoSuchObject;
    *probe = it->second;
    return kMxOk;
}

int MXSDK2MxImpl::GetOutputProbeNumber(int index, int* number)
{
    if (number == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_pOutputProbes == nullptr)
        return kMxErrInternal;
    MXSDK2ProbeImpl* probe = nullptr;
    const int rc = m_pOutputProbes->get_Item(index, &probe);
    if (rc != kMxOk)
        return rc;
    return probe->get_Number(number);
}

// ---------------------------------------------------------------- display probe

int MXSDK2MxImpl::get_DisplayProbe(char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // A reference into the snapshot, not a copy, so the lock has to stay held while it is used.
    const std::string& number = m_sPrptyMxStatus.displayProbeText;
    // The ID is looked up from the number on each call, so a probe renamed since the last call is
    // reported under its new ID. Without a number or an alias table the ID stored last is
    // returned.
    if (!number.empty() && m_pProbeAliasID != nullptr) {
        std::string alias;
        m_pProbeAliasID->GetAliasFromID(CTextToInt(number.c_str()), &alias);
        m_sDisplayProbeID = alias;
    }
    return CopyTextResult(m_sDisplayProbeID, buffer, size);
}

int MXSDK2MxImpl::put_DisplayProbe(const char* probe)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (probe == nullptr)
        return kMxErrProbeId;
    // Skips the leading digits to decide how the text is meant. "12" ends right after them and is
    // taken as probe number 12; "1A" stops at 'A' and the whole text is looked up as an ID.
    std::size_t i = 0;
    while (probe[i] >= '0' && probe[i] <= '9')
        ++i;
    // As unsigned values, bytes from 128 up lie above 126 and are refused. Only this one character
    // is checked, not those after it.
    const unsigned char first = static_cast<unsigned char>(probe[i]);
    if (first != '\0' && (first < 32 || first > 126))
        return kMxErrProbeId;
    if (m_pProbes == nullptr)
        return kMxErrNoSuchObject;
    MXSDK2ProbeImpl* object = nullptr;
    int rc =
        first == '\0' ? m_pProbes->get_ItemOfNumber(CTextToInt(probe), &object) : m_pProbes->get_Item(probe, &object);
    if (rc != kMxOk)
        return rc;
    int number = 0;
    rc = object->get_Number(&number);
    if (rc != kMxOk)
        return rc;
    // The instrument is always addressed by number, even when the caller gave an ID.
    Reply reply;
    rc = Exchange(reply, 1, -1, "DPR,%d", number);
    if (rc != kMxOk)
        return rc;
    // Changed only after the OK reply. The number text, the cached ID and the memory object are
    // updated together so that their answers about the display probe agree.
    m_sPrptyMxStatus.displayProbeText = std::to_string(number);
    if (m_pProbeAliasID != nullptr)
        m_pProbeAliasID->GetAliasFromID(number, &m_sDisplayProbeID);
    if (m_pMemory != nullptr)
        m_pMemory->SetDisplayProbeNo(number);
    return kMxOk;
}

// ---------------------------------------------------------------- sync mode

int MXSDK2MxImpl::get_SyncMode(double* value)
{
    if (value == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int mode = m_sPrptyMxStatus.syncMode;
    // Mode 4 is reported through its frequency: a stored 60 Hz gives 60.0, while 30 Hz gives 4.0.
    // The other modes are returned as their number, so mode 5 reads as 5.0 and its frequency is
    // available from the two-value form only.
    if (mode == 4) {
        const double f = CTextToDouble(m_sPrptyMxStatus.syncFrequencyText.c_str());
        // Below 40 Hz the one-value form cannot carry a frequency: it reads as mode 4.
        *value = (f >= 0.5 && f < 40.0) ? 4.0 : f;
    } else {
        *value = mode;
    }
    return kMxOk;
}

int MXSDK2MxImpl::get_SyncMode(int* mode, double* frequency)
{
    if (mode == nullptr || frequency == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    *mode = m_sPrptyMxStatus.syncMode;
    // The frequency has a different source for each mode: a stored number for 5, a stored text for
    // 4, and a query to the instrument for 2. Only mode 2 can therefore fail here, and *mode is
    // already set when it does.
    switch (*mode) {
        case 5:
            *frequency = m_sPrptyMxStatus.syncFrequency;
            return kMxOk;
        case 4:
            *frequency = CTextToDouble(m_sPrptyMxStatus.syncFrequencyText.c_str());
            return kMxOk;
        case 2:
            return GetEXTSyncModeMeasFreq(frequency);
        default:
            *frequency = 0.0;
            return kMxOk;
    }
}

int MXSDK2MxImpl::GetEXTSyncModeMeasFreq(double* frequency)
{
    if (frequency == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    // On failure the caller's frequency is left untouched.
    const int rc = Exchange(reply, 1, -1, "STR,16");
    if (rc != kMxOk)
        return rc;
    *frequency = CTextToDouble(reply.Token(1));
    return kMxOk;
}

// ---------------------------------------------------------------- identity

int MXSDK2MxImpl::GetSerialNO()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "RPR");
    if (rc != kMxOk)
        return rc;
    m_sSerialNo = reply.Token(1);
    return kMxOk;
}

int MXSDK2MxImpl::get_SerialNO(char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Asks the instrument on every call. The lock taken above covers both the query and the copy,
    // so another thread cannot change m_sSerialNo between them.
    const int rc = GetSerialNO();
    if (rc != kMxOk)
        return rc;
    return CopyTextResult(m_sSerialNo, buffer, size);
}

bool MXSDK2MxImpl::IsIDEqualTo(const char* id)
{
    if (id == nullptr || m_pMxAliasID == nullptr)
        return false;
    std::string alias;
    m_pMxAliasID->GetAliasFromID(m_nNumber, &alias);
    return alias == id;
}

// The limit itself counts as equal: 59.94 and 60 differ by 0.06 and match with a tolerance of 0.1.
bool MXSDK2MxImpl::IsDoubleEqual(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The family, unit name and version fields (1, 3 and 4) of an "IDO,1"
// reply hold more than blanks.
static bool HasIdentityFields(const char* family, const char* unit, const char* version)
{
    // A field of blanks alone trims to an empty text and counts as missing.
    for (const char* field : {family, unit, version})
        if (trim(field, " ").empty())
            return false;
    return true;
}

int MXSDK2MxImpl::get_MXType(char* buffer, unsigned long* size)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    // Blanks and brackets do not separate tokens in this mode. A unit name such as "A [B]" stays
    // one token, and the fields after it keep their positions.
    Reply reply(Reply::Split::KeepBlanksBrackets);
    const int rc = Exchange(reply, 1, -1, "IDO,1");
    if (rc != kMxOk)
        return rc;
    // The family, the unit's name and the version are what the instrument
    // is known by: a reply without them identifies nothing.
    if (!HasIdentityFields(reply.Token(1), reply.Token(3), reply.Token(4)))
        return kMxErrNoData;
    // The family is kept as received, while the caller gets the trimmed unit name. It is stored
    // before the copy, so it is updated even when the caller's buffer is too small.
    m_sModelName = reply.Token(1);
    return CopyTextResult(trim(reply.Token(3), " "), buffer, size);
}

int MXSDK2MxImpl::get_MXVersion(char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Once read, the version is answered from memory. That keeps the capability predicates, which
    // ask for it through ReadVersion, from sending a command each time.
    if (m_sVersion.empty()) {
        Reply reply(Reply::Split::KeepBlanksBrackets);
        const int rc = Exchange(reply, 1, -1, "IDO,1");
        if (rc != kMxOk)
            return rc;
        if (!HasIdentityFields(reply.Token(1), reply.Token(3), reply.Token(4)))
            return kMxErrNoData;
        // Stored only from a reply that passed the field check, so after a bad reply the next call
        // asks again.
        m_sVersion = reply.Token(4);
    }
    return CopyTextResult(m_sVersion, buffer, size);
}

int MXSDK2MxImpl::get_TypeNO(int* type)
{
    if (type == nullptr)
        return kMxErrNullPointer;
    // -1 means not read yet. A known type is returned without lock or command.
    if (m_nTypeNo != -1) {
        *type = m_nTypeNo;
        return kMxOk;
    }
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "IDP");
    if (rc != kMxOk)
        return rc;
    long value = CTextToLong(reply.Token(1));
    // Sets the types of the MX-9 family apart: a reply of 100 becomes 1100 there and is not
    // mistaken for the body type 100. As the result is cached, m_bMX9Series has to be settled
    // before the first call.
    if (m_bMX9Series)
        value += 1000;
    m_nTypeNo = static_cast<int>(value);
    *type = m_nTypeNo;
    return kMxOk;
}

int MXSDK2MxImpl::get_Number(int* number) const
{
    if (number == nullptr)
        return kMxErrNullPointer;
    *number = m_nNumber;
    return kMxOk;
}

int MXSDK2MxImpl::get_PortID(char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    // The three named connections give a fixed text even without an open port. Everything else,
    // RS-232C included, asks the port for its name and so needs one.
    switch (m_nConfigType) {
        case kUsb:
            return CopyTextResult("USB", buffer, size);
        case kEthernet:
            return CopyTextResult("ETHERNET", buffer, size);
        case kBluetooth:
            return CopyTextResult("BLUETOOTH", buffer, size);
        default: {
            if (!m_pConnectionHandle)
                return kMxErrNotNow;
            std::string id;
            m_pConnectionHandle->GetPortID(&id);
            return CopyTextResult(id, buffer, size);
        }
    }
}

int MXSDK2MxImpl::get_ID(char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    // Without an alias table the alias stays empty, and an empty text is what gets copied.
    std::string alias;
    if (m_pMxAliasID != nullptr)
        m_pMxAliasID->GetAliasFromID(m_nNumber, &alias);
    return CopyTextResult(alias, buffer, size);
}

int MXSDK2MxImpl::put_ID(const char* id)
{
    if (id == nullptr || id[0] == '\0')
        return kMxErrEmptyId;
    // "MX" + a number not starting with 0 is the default ID form of some
    // instrument: refused.
    if (id[0] == 'M' && id[1] == 'X' && id[2] != '\0' && id[2] != '0') {
        // Stays true only when nothing but digits follows "MX". "MX12" is refused; "MX012", "MX1A"
        // and plain "MX" pass this test.
        bool reserved = true;
        for (const char* c = id + 2; *c != '\0'; ++c) {
            if (static_cast<signed char>(*c) < 0) {
                reserved = false;
                break;
            }
            if (*c < '0' || *c > '9') {
                reserved = false;
                break;
            }
        }
        if (reserved)
            return kMxErrDuplicateId;
    }
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_pMxAliasID == nullptr)
        return kMxErrNotNow;
    // The number found is not compared with m_nNumber, so an alias that this instrument already
    // holds is refused as well.
    if (m_pMxAliasID->GetIDFromAlias(id) != -1)
        return kMxErrDuplicateId;
    m_pMxAliasID->SetAliasID(m_nNumber, id);
    return kMxOk;
}

// ---------------------------------------------------------------- remote mode

int MXSDK2MxImpl::put_RemoteMode(int mode)
{
    if (mode < 0)
        return kMxErrValueTooLow;
    if (mode > 2)
        return kMxErrValueTooHigh;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    // Modes 1 and 2 wait the port's default time-out: a silent instrument
    // ends the wait, it does not hang it.
    const int rc = Exchange(reply, 1, mode == 0 ? 500 : -1, "COM,%d", mode);
    // An instrument that is not in remote mode keeps quiet, so silence after "COM,0" means that
    // the wanted state is reached. For modes 1 and 2 the same time-out is returned as an error.
    if (mode == 0 && IsPortTimeout(rc)) {
        m_nRemoteMode = 0;
        return kMxOk;
    }
    if (rc != kMxOk)
        return rc;
    // Reached only after an OK reply; on failure the last known mode is kept.
    m_nRemoteMode = mode;
    return kMxOk;
}

int MXSDK2MxImpl::get_RemoteMode(int* mode)
{
    if (mode == nullptr)
        return kMxErrNullPointer;
    // While an external-trigger measurement is armed the answer comes from the two atomic flags
    // alone, without lock or command.
    if (m_bExtTrgrMeasMode && m_bExtTrgrReady) {
        *mode = 1;
        return kMxOk;
    }
    // For a known type other than the body the mode last set is trusted, and 2 is reported as 1. A
    // body, or an instrument whose type has not been read, is asked below.
    if (m_nTypeNo != -1 && m_nTypeNo != 100) {
        *mode = m_nRemoteMode != 0 ? 1 : 0;
        return kMxOk;
    }
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_pConnectionHandle)
        return kMxErrNotNow;
    // A text the instrument refuses: in remote mode it answers, else it keeps quiet.
    const unsigned int written = m_pConnectionHandle->Write("Require ER10\r", 0);
    if (written != 0)
        return static_cast<int>(written);
    char buffer[Reply::kPlainBytes];
    std::memset(buffer, 0, sizeof buffer);
    const int rc = static_cast<int>(m_pConnectionHandle->Read(buffer, sizeof buffer, 1, 0, 1000));
    // No answer within the 1000 ms means remote mode is off. Any line that does arrive means it is
    // on; its content is not examined.
    if (IsPortTimeout(rc)) {
        *mode = 0;
        return kMxOk;
    }
    if (rc != kMxOk)
        return rc;
    *mode = 1;
    return kMxOk;
}

bool MXSDK2MxImpl::LockRemote() { return put_RemoteMode(2) != kMxOk; }
bool MXSDK2MxImpl::UnlockRemote() { return put_RemoteMode(0) != kMxOk; }

// ---------------------------------------------------------------- connection

void MXSDK2MxImpl::DisconnectDevice()
{
    if (m_pConnectionManager)
        m_pConnectionManager->CloseAndRemoveConnection(m_nConnectionId, true);
    if (m_fnRootDisconnected)
        m_fnRootDisconnected(m_nNumber);
}

// ---------------------------------------------------------------- predicates

bool MXSDK2MxImpl::IsBodyType()
{
    int type = -1;
    // A type that cannot be read counts as no body. The result is also stored in m_bBodyType,
    // which IsSVMSupported reads without asking, so that predicate depends on an earlier call
    // having set it.
    m_bBodyType = get_TypeNO(&type) == kMxOk && type == 100;
    return m_bBodyType;
}

bool MXSDK2MxImpl::IsNewSyncAPISupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // The cached answer has three states: -1 not known, 0 no, 1 yes. A failed version read returns
    // false but leaves -1, so the next call tries again. The other cached predicates below work
    // alike.
    if (m_nNewSyncAPISupported != -1)
        return m_nNewSyncAPISupported == 1;
    std::string version;
    if (!ReadVersion(&version))
        return false;
    // The minimum itself is enough here: "Ver.1.20.0004" is supported, "Ver.1.20.0003" is not.
    m_nNewSyncAPISupported = !IsBodyType() && IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.20.0004") ? 1 : 0;
    return m_nNewSyncAPISupported == 1;
}

bool MXSDK2MxImpl::IsAsyncMeasSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_nAsyncMeasSupported != -1)
        return m_nAsyncMeasSupported == 1;
    std::string version;
    if (!ReadVersion(&version))
        return false;
    // Here the limit itself is not enough: "Ver.1.32.0000" fails and "Ver.1.32.0001" passes. The
    // MX-9 family skips the comparison, though its version must still have been readable above.
    m_nAsyncMeasSupported =
        !IsBodyType() && (m_bMX9Series || IsFWVersionGreaterThan(version.c_str(), "Ver.1.32.0000")) ? 1 : 0;
    return m_nAsyncMeasSupported == 1;
}

bool MXSDK2MxImpl::IsAsyncMeasSupportedAndAFEAndUSB()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int mode = m_sPrptyMxStatus.displayMode;
    return !IsBodyType() && IsAsyncMeasSupported() && m_nConfigType == kUsb && (mode == 12 || mode == 13);
}

bool MXSDK2MxImpl::NeedsEthernetWorkaround()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Tested first so that other connection types never cause a version query.
    if (m_nConfigType != kEthernet)
        return false;
    std::string version;
    if (!ReadVersion(&version))
        return false;
    return IsFWVersionWithinMinAndMax(version.c_str(), "Ver.1.02.0000", "Ver.1.02.9999");
}

// For an instrument that is not a body, only display mode 10 outside the MX-9 family is ruled out;
// the MX-9 family passes in every mode.
bool MXSDK2MxImpl::IsSVMSupported() { return !m_bBodyType && !(!m_bMX9Series && m_sPrptyMxStatus.displayMode == 10); }

bool MXSDK2MxImpl::IsSVMAsyncSupported() const
{
    // Only the switch of the selected circuit counts: the ADC one for circuit 1, the AFE one
    // otherwise. A switch value of 1 rules asynchronous use out.
    const int sw = m_sPrptyMxStatus.waveformCircuit == 1 ? m_sPrptyMxStatus.waveformAdcConditionSwitch
                                                         : m_sPrptyMxStatus.waveformAfeConditionSwitch;
    return sw != 1;
}

bool MXSDK2MxImpl::IsWaveformDSPMode() const
{
    return m_sPrptyMxStatus.displayMode == 10 || m_sPrptyMxStatus.displayMode == 13;
}

bool MXSDK2MxImpl::IsVRRSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int mode = m_sPrptyMxStatus.displayMode;
    return (m_bMX9Series || m_bVRRSupported) && (mode == 14 || mode == 15);
}

bool MXSDK2MxImpl::IsMWISupported() const
{
    const int mode = m_sPrptyMxStatus.displayMode;
    return m_bMX9Series && m_nConfigType == kUsb && (mode == 8 || mode == 10);
}

// The setting reads the other way round from its name: 0 is the value that makes this true.
bool MXSDK2MxImpl::IsColorFlickerMeas() const { return m_sPrptyMxStatus.colorFlickerMeas == 0; }

bool MXSDK2MxImpl::IsDPColorFlickerMeas() const
{
    if (m_mapProbe.empty())
        return false;
    // The instrument counts as one more participant beside its probes. Its mode comes from the
    // property snapshot, the probes' modes from their read snapshots.
    const int f = IsDisplayModeFlickerType(m_sPrptyMxStatus.displayMode) ? 1 : 0;
    int flicker = 0;
    int colour = 0;
    for (const auto& entry : m_mapProbe) {
        if (entry.second == nullptr)
            continue;
        if (IsDisplayModeFlickerType(entry.second->m_sMxStatus.displayMode))
            ++flicker;
        else
            ++colour;
    }
    // Flicker and non-flicker measurements are mixed across the instrument
    // and its probes.
    return (f + flicker) * ((1 - f) + colour) > 0;
}

bool MXSDK2MxImpl::IsWaveformSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_nWaveformSupported != -1)
        return m_nWaveformSupported == 1;
    // Decided by the family alone, without reading the version.
    if (m_bMX9Series) {
        m_nWaveformSupported = 1;
        return true;
    }
    std::string version;
    if (!ReadVersion(&version))
        return false;
    m_nWaveformSupported = !IsBodyType() && IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.04.0000") ? 1 : 0;
    return m_nWaveformSupported == 1;
}

bool MXSDK2MxImpl::IsExtSignalVoltageSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_nExtSignalVoltageSupported != -1)
        return m_nExtSignalVoltageSupported == 1;
    std::string version;
    if (!ReadVersion(&version))
        return false;
    m_nExtSignalVoltageSupported =
        !IsBodyType() && IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.25.0000") ? 1 : 0;
    return m_nExtSignalVoltageSupported == 1;
}

bool MXSDK2MxImpl::IsMultiCHSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_nMultiCHSupported != -1)
        return m_nMultiCHSupported == 1;
    // Returns without filling the cache. That stays cheap, because get_TypeNO keeps the type once
    // it has been read.
    if (IsBodyType())
        return false;
    std::string version;
    if (!ReadVersion(&version))
        return false;
    // The two families number their firmware separately: "Ver.1.20.0000" is enough in the MX-9
    // family but too old elsewhere.
    const char* minimum = m_bMX9Series ? "Ver.1.15.0001" : "Ver.1.75.0000";
    m_nMultiCHSupported = IsFWVersionGreaterOrEqualTo(version.c_str(), minimum) ? 1 : 0;
    return m_nMultiCHSupported == 1;
}

// ---------------------------------------------------------------- flicker profiles

void MXSDK2MxImpl::InitializeDefaultFlickerMap()
{
    tagMXSDK2FlickerSensitivityFactor& p = m_sDefaultFlickerProfile;
    if (m_pCalc == nullptr)
        return;
    unsigned start = 0;
    unsigned end = 0;
    unsigned pitch = 0;
    // A pitch of 0 would divide by zero below, and an end under the start would wrap round in the
    // unsigned subtraction. In either case the profile stays as it was.
    if (m_pCalc->CalculateGetFlickerWeightsAttribs(0, &start, &end, &pitch) != 0 || pitch == 0 || end < start)
        return;
    p.lStartFreq100 = start;
    p.lEndFreq100 = end;
    p.lFreqPitch100 = pitch;
    // Counts both ends of the range: start 100, end 1000 and pitch 50 give (900 + 50) / 50 = 19
    // points.
    p.lDataCount = (end - start + pitch) / pitch;
    // Sizes the vector before its data pointer is handed out below, because that call fills
    // existing elements and cannot grow it. Gain 1 and phase 0 are the starting values.
    p.vecGain.assign(p.lDataCount, 1.0);
    p.vecPhase.assign(p.lDataCount, 0.0);
    p.nDataFormat = 0;
    // The standard curve has one gain per point of its own range.
    m_pCalc->CalculateGetFlickerWeightsData(0, p.vecGain.data());
}
