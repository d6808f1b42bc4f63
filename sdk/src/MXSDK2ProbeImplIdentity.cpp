// The probe's identity (alias ID, serial number, type, family, firmware
// version) and the capability gates that the family, the
// probe type and the firmware version decide.
#include <cstring>
#include "MXSDK2ResultCodes.h"

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbeImplInternal.h"
#include "MXSDK2ProbeModels.h"

namespace {

// "P" followed by the number of a probe (P1 .. P10): the default names.
bool IsReservedID(const char* id)
{
    // A lone "P" and a number with a leading zero are not default names, so "P01" passes as an
    // ordinary alias while "P1" is reserved.
    if (id[0] != 'P' || id[1] == '\0' || id[1] == '0')
        return false;
    int value = 0;
    for (const char* p = id + 1; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        // The value stops growing once it reaches 11, so a long run of digits cannot overflow the
        // int: "P12345" goes 1, 12 and stays at 12, which is not reserved, while "P10" ends at 10
        // and is. The loop still runs on to reject a later character that is not a digit.
        if (value < 11)
            value = value * 10 + (*p - '0');
    }
    return value < 11;
}

// Room for 13 characters and the terminating NUL, the length of a version text such as
// "Ver.1.04.0000".
constexpr int kVersionBuffer = 14;

}  // namespace

// ---------------------------------------------------------------- static tables

int MXSDK2ProbeImpl::GetTypeNoFromName(const std::string& name, tagProbeType& type)
{
    return ProbeTypeFromModelName(name, type);
}

int MXSDK2ProbeImpl::GetTypeNameFromNo(tagProbeType type, std::string& name, bool mx9)
{
    return ProbeModelNameFromType(type, name, mx9);
}

bool MXSDK2ProbeImpl::IsCMPAutoProbe(tagProbeType type)
{
    return type == 800 || type == 801 || type == 808 || type == 809 || type == 820;
}

// Both ends of the range 840 to 889 count. The numbers are the plain ones, without the MX-9 offset
// that GetTypeNameAndNO adds; IsColorOnly rules out the MX-9 family before it asks here.
bool MXSDK2ProbeImpl::IsColorOnlyProbe(tagProbeType type)
{
    return IsCMPAutoProbe(type) || (type >= 840 && type <= 889);
}

// ---------------------------------------------------------------- ID

int MXSDK2ProbeImpl::get_ID(char* text, unsigned long* size)
{
    if (text == nullptr || size == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    std::string alias;
    // Without an alias table the caller gets an empty text, not an error.
    if (m_pProbeAliasID != nullptr)
        m_pProbeAliasID->GetAliasFromID(m_nNumber, &alias);
    return CopyTextResult(alias, text, size);
}

// Gives the probe a new alias. The name goes into the alias table alone and no command is sent, so
// the checks below are the whole protection against an empty, reserved or doubled name.
int MXSDK2ProbeImpl::put_ID(const char* id)
{
    Lock lock(m_pConnectionMutex);
    if (id == nullptr || id[0] == '\0')
        return kMxErrProbeId;
    if (IsReservedID(id))
        return kMxErrDuplicateId;
    if (m_pProbeAliasID == nullptr)
        return kMxErrInternal;
    // The lookup is not compared with this probe's own number, so a name that the table already
    // knows is refused even if it is the probe's current alias.
    if (m_pProbeAliasID->GetIDFromAlias(id) != -1)
        return kMxErrDuplicateId;
    if (m_bClone)
        return kMxErrNotNow;
    m_pProbeAliasID->SetAliasID(m_nNumber, id);
    return 0;
}

bool MXSDK2ProbeImpl::IsIDEqualTo(const char* id)
{
    if (id == nullptr || m_pProbeAliasID == nullptr)
        return false;
    std::string alias;
    m_pProbeAliasID->GetAliasFromID(m_nNumber, &alias);
    return alias == id;
}

// ---------------------------------------------------------------- serial number and type

int MXSDK2ProbeImpl::get_SerialNO(char* text, unsigned long* size)
{
    Lock lock(m_pConnectionMutex);
    if (text == nullptr || size == nullptr)
        return kMxErrNullPointer;
    const int rc = GetSerialNO();
    if (rc != 0)
        return rc;
    return CopyTextResult(m_sSerialNo, text, size);
}

// Asks the instrument on each call. After a failed exchange m_sSerialNo keeps its earlier value,
// and get_SerialNO returns the error before it copies anything.
int MXSDK2ProbeImpl::GetSerialNO()
{
    Lock lock(m_pConnectionMutex);
    Reply reply;
    const int rc = ExchangeF(reply, Split::Plain, "RPR,%d", m_nNumber);
    if (rc != 0)
        return rc;
    m_sSerialNo = reply.Token(1);
    return 0;
}

int MXSDK2ProbeImpl::get_TypeName(char* text, unsigned long* size)
{
    if (text == nullptr || size == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    const int rc = GetTypeNameAndNO();
    if (rc != 0)
        return rc;
    return CopyTextResult(m_sTypeName, text, size);
}

int MXSDK2ProbeImpl::get_TypeNO(int* type)
{
    if (type == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    const int rc = GetTypeNameAndNO();
    if (rc == 0)
        *type = m_nTypeNo;
    return rc;
}

// Number and name are read once and then served from the members; both must be present for the
// shortcut. A failed exchange leaves them as they were, so the next call asks again.
int MXSDK2ProbeImpl::GetTypeNameAndNO()
{
    Lock lock(m_pConnectionMutex);
    if (m_nTypeNo != -1 && !m_sTypeName.empty())
        return 0;
    Reply reply;
    const int rc = ExchangeF(reply, Split::Plain, "IDP,%d", m_nNumber);
    if (rc != 0)
        return rc;
    m_nTypeNo = CTextToInt(reply.Token(1));
    const bool mx9 = IsMX9AType();
    GetTypeNameFromNo(m_nTypeNo, m_sTypeName, mx9);  // an unnamed number gives "------"
    // The offset is added after the name lookup because the lookup takes the plain number together
    // with the family flag. From here on m_nTypeNo of an MX-9 is no longer the number in the
    // reply.
    if (mx9)
        m_nTypeNo += MXSDK2_PROBE_TYPE_MX9_OFFSET;
    return 0;
}

// ---------------------------------------------------------------- family and version

int MXSDK2ProbeImpl::get_MXVersion(char* text, unsigned long* size)
{
    Lock lock(m_pConnectionMutex);
    if (text == nullptr || size == nullptr)
        return kMxErrNullPointer;
    // The version may already be here from IsMX9AType, which stores the same field of its own IDO
    // reply. An empty field leaves the cache empty, so the next call asks again.
    if (m_sVersion.empty()) {
        Reply reply;
        const int rc = ExchangeF(reply, Split::KeepBlanksBrackets, "IDO,%d,1", m_nNumber);
        if (rc != 0)
            return rc;
        m_sVersion = reply.Token(4);
    }
    return CopyTextResult(m_sVersion, text, size);
}

// One successful reply settles the family, version, model name, type number and the MX-7 probe
// flag together. Methods that use m_bMX7Probe or m_sVersion directly therefore call this one
// first. A failed exchange answers false without setting m_bModelChecked, so the question is
// repeated on the next call.
bool MXSDK2ProbeImpl::IsMX9AType()
{
    Lock lock(m_pConnectionMutex);
    if (m_bModelChecked)
        return m_bMX9Series;
    Reply reply;
    if (Exchange("IDO,1\r", reply, Split::KeepBlanksBrackets) != 0)
        return false;
    const std::string model = trim(reply.Token(1), " ");
    m_sVersion = reply.Token(4);
    m_bMX9Series = model == "MX-9";
    const bool mx7 = model == "MX-7";
    m_sModelName = trim(reply.Token(3), " ");
    GetTypeNoFromName(m_sModelName, m_nIdoTypeNo);  // an unknown name keeps the old number
    // An MX-7 whose unit is a probe, not the body.
    m_bMX7Probe = mx7 && m_nIdoTypeNo != MXSDK2_PROBE_TYPE_BODY;
    m_bModelChecked = true;
    return m_bMX9Series;
}

// Uses the type number that IsMX9AType may have stored and asks only while it is still -1. A model
// name that is not known leaves it at -1, so the answer is false and the next call asks again.
bool MXSDK2ProbeImpl::IsMXBodyType()
{
    Lock lock(m_pConnectionMutex);
    if (m_nIdoTypeNo != -1)
        return m_nIdoTypeNo == MXSDK2_PROBE_TYPE_BODY;
    Reply reply;
    if (Exchange("IDO,1\r", reply, Split::KeepBlanksBrackets) != 0)
        return false;
    m_sModelName = trim(reply.Token(3), " ");
    GetTypeNoFromName(m_sModelName, m_nIdoTypeNo);
    return m_nIdoTypeNo == MXSDK2_PROBE_TYPE_BODY;
}

// Gives the version as a string and turns any error, from the exchange or from the copy into the
// fixed buffer, into false. The output is untouched then.
bool MXSDK2ProbeImpl::ReadVersion(std::string* version)
{
    char text[kVersionBuffer];
    unsigned long size = sizeof text;
    if (get_MXVersion(text, &size) != 0)
        return false;
    *version = text;
    return true;
}

// ---------------------------------------------------------------- capability gates

bool MXSDK2ProbeImpl::VersionGate(int& cache, const char* minimum, bool bodyTest)
{
    // The cache is the caller's own member: negative means undecided, 0 no and 1 yes. The callers
    // test it before they come here, so a decided gate costs no further command.
    std::string version;
    if (!ReadVersion(&version))
        return false;  // not cached: asked again next time
    // With bodyTest set, an instrument body is refused for good, whatever its firmware version.
    if (bodyTest && IsMXBodyType()) {
        cache = 0;
        return false;
    }
    cache = IsFWVersionGreaterOrEqualTo(version.c_str(), minimum) ? 1 : 0;
    return cache == 1;
}

bool MXSDK2ProbeImpl::IsWaveformSupported()
{
    Lock lock(m_pConnectionMutex);
    if (m_nWaveformSupported >= 0)
        return m_nWaveformSupported == 1;
    if (IsMX9AType()) {
        m_nWaveformSupported = 1;
        return true;
    }
    return VersionGate(m_nWaveformSupported, "Ver.1.04.0000", true);
}

bool MXSDK2ProbeImpl::IsExpandedSamplingNumberSupported()
{
    Lock lock(m_pConnectionMutex);
    if (m_nExpandedSampling >= 0)
        return m_nExpandedSampling == 1;
    if (IsMX9AType()) {
        m_nExpandedSampling = 1;
        return true;
    }
    return VersionGate(m_nExpandedSampling, "Ver.1.32.0000", false);
}

// Remembers a yes, and the no of a body. A probe of another type or with older firmware stays
// undecided and is judged again on each call, mostly from values already read. It also refreshes
// m_bCMPAutoProbe, which tells the type apart from the firmware condition.
bool MXSDK2ProbeImpl::isCMPAutoSupported()
{
    Lock lock(m_pConnectionMutex);
    if (m_nCMPAutoSupported >= 0)
        return m_nCMPAutoSupported == 1;
    m_bCMPAutoProbe = false;
    std::string version;
    if (!ReadVersion(&version))
        return false;
    if (IsMXBodyType()) {
        m_nCMPAutoSupported = 0;
        return false;
    }
    // The result can be ignored: after a failed read the number is still -1, which IsCMPAutoProbe
    // does not accept.
    if (m_nTypeNo == -1)
        GetTypeNameAndNO();
    m_bCMPAutoProbe = IsCMPAutoProbe(m_nTypeNo);
    if (m_bCMPAutoProbe && IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.45.0000")) {
        m_nCMPAutoSupported = 1;
        return true;
    }
    return false;
}

bool MXSDK2ProbeImpl::IsNewSyncAPISupported()
{
    Lock lock(m_pConnectionMutex);
    if (m_nNewSyncAPISupported >= 0)
        return m_nNewSyncAPISupported == 1;
    return VersionGate(m_nNewSyncAPISupported, "Ver.1.20.0004", true);
}

bool MXSDK2ProbeImpl::IsExtSignalVoltageSupported()
{
    Lock lock(m_pConnectionMutex);
    if (m_nExtSignalVoltageSupported >= 0)
        return m_nExtSignalVoltageSupported == 1;
    return VersionGate(m_nExtSignalVoltageSupported, "Ver.1.25.0000", true);
}

bool MXSDK2ProbeImpl::IsMultiCHSupported()
{
    Lock lock(m_pConnectionMutex);
    if (m_nMultiCHSupported >= 0)
        return m_nMultiCHSupported == 1;
    if (IsMXBodyType())
        return false;  // not cached: asked again next time
    // The minimum depends on the family, so a version between the two limits is enough for an MX-9
    // but not for the others. The body was turned away above, hence no body test here.
    return VersionGate(m_nMultiCHSupported, IsMX9AType() ? "Ver.1.15.0001" : "Ver.1.75.0000", false);
}
