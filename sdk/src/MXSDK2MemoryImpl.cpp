// Memory channels: registration, channel selection, status reads into the
// cache and the reads served from it.
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2ResultCodes.h"

#include <cstring>

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "Connection.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2MemoryText.h"
#include "MXSDK2Other.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"

using memory_text::InRange;
using memory_text::kMaxTokens;
using memory_text::kReplySize;

namespace {

// A status read of one channel may take the instrument this long.
constexpr int kStatusReadTimeoutMs = 30000;

// Reply fields of "TDR": the last date field (42; 45 on the MX-9 series,
// which sends three more fields after the colours).
constexpr int kDateField = 37;
// The nine colours take reply fields 10 to 36, three each, so the date starts at 37. The three
// extra fields of the MX-9 series occupy 37 to 39 and move it to 40.
constexpr int kDateFieldMX9 = 40;

}  // namespace

MXSDK2MemoryImpl::MXSDK2MemoryImpl(std::shared_ptr<CConnectionHandle> port, std::shared_ptr<CConnectionMutex> mutex)
    : m_pPort(std::move(port)), m_pMutex(std::move(mutex))
{
}

MXSDK2MemoryImpl::~MXSDK2MemoryImpl() = default;

// ---------------------------------------------------------------- registration

void MXSDK2MemoryImpl::SetArrayOfCProbe(int probe, MXSDK2ProbeImpl* object)
{
    m_mapCProbe[probe] = object;
    // Registering a probe number again throws its cached records away. Pointers returned earlier
    // by Cached for that probe are invalid from then on.
    Records records(kChannels);
    for (tagMXSDK2MemoryStatus& r : records)
        r.reset();
    m_mapMemoryStatus[probe] = std::move(records);
}

// Stores the pointer without taking ownership, so the record must outlive its use here. Status
// reads write through it and the cache reads answer from it.
void MXSDK2MemoryImpl::SetapSMSCurrent(int probe, tagMXSDK2MemoryStatus* record) { m_apSMSCurrent[probe] = record; }

void MXSDK2MemoryImpl::SetCOutputProbes(MXSDK2OutputProbesImpl* outputProbes) { m_pCOutputProbes = outputProbes; }

void MXSDK2MemoryImpl::SetDisplayProbeNo(int probe)
{
    ScopedConnectionLock lock(m_pMutex);
    MXSDK2ProbeImpl* object = Probe(probe);
    if (probe == m_nDisplayProbeNo || object == nullptr)
        return;
    // The probe number and m_nChannelNO change together because UpdateCalData uses the pair as its
    // cache key. The channel is the one last noted in the probe's status, not a fresh answer from
    // the instrument.
    m_nDisplayProbeNo = probe;
    m_nChannelNO = object->m_sMxStatus.memoryChannel;
}

int MXSDK2MemoryImpl::GetDisplayProbeNo()
{
    ScopedConnectionLock lock(m_pMutex);
    return m_nDisplayProbeNo;
}

void MXSDK2MemoryImpl::SetMemory(int channel, const std::string&)
{
    ScopedConnectionLock lock(m_pMutex);
    // The value is stored unchecked, and the display probe's own memoryChannel is left as it was.
    // With a value outside 0..99, Cached returns null and the next cache lookup misses.
    m_nChannelNO = channel;
}

MXSDK2ProbeImpl* MXSDK2MemoryImpl::Probe(int probe) const
{
    const auto it = m_mapCProbe.find(probe);
    return it == m_mapCProbe.end() ? nullptr : it->second;
}

// A non-null result means that a slot exists, not that it was ever read or is still valid;
// ServeFromCache makes that test. The pointer refers into the probe's vector and holds until the
// probe is registered again.
tagMXSDK2MemoryStatus* MXSDK2MemoryImpl::Cached(int probe, int channel)
{
    if (!InRange(channel, 0, kChannels - 1))
        return nullptr;
    const auto it = m_mapMemoryStatus.find(probe);
    if (it == m_mapMemoryStatus.end() || it->second.size() != kChannels)
        return nullptr;
    return &it->second[static_cast<std::size_t>(channel)];
}

// Null covers both a probe that was never given a record and one that was given a null pointer, so
// callers need one test.
tagMXSDK2MemoryStatus* MXSDK2MemoryImpl::Current(int probe) const
{
    const auto it = m_apSMSCurrent.find(probe);
    return it == m_apSMSCurrent.end() ? nullptr : it->second;
}

// Takes the channel from the probe's own status rather than from m_nChannelNO, which follows the
// display probe. The -1 for an unregistered probe fails the 0..99 check in GetMemoryStatus.
int MXSDK2MemoryImpl::CurrentChannelOf(int probe) const
{
    const MXSDK2ProbeImpl* object = Probe(probe);
    return object == nullptr ? -1 : object->m_sMxStatus.memoryChannel;
}

int MXSDK2MemoryImpl::Exchange(const std::string& command, char* reply, std::size_t capacity, int timeoutMs)
{
    // No lock is taken here. Command and reply stay paired because the calling operation already
    // holds the connection lock.
    return ExchangeLine(m_pPort.get(), command, reply, capacity, timeoutMs);
}

// ---------------------------------------------------------------- selection

int MXSDK2MemoryImpl::get_ChannelNO(int* channel)
{
    if (channel == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    *channel = m_nChannelNO;
    return 0;
}

int MXSDK2MemoryImpl::put_ChannelNO(int channel)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    MXSDK2ProbeImpl* display = Probe(m_nDisplayProbeNo);
    if (display == nullptr)
        return kMxErrProbeNotConnected;
    char reply[kReplySize];
    const int rc = Exchange(FormatCString("MCH,%2d\r", channel), reply, sizeof reply);
    if (rc != 0)
        return rc;
    // Both copies are set only after the instrument has accepted the command, so a failed exchange
    // leaves the old selection in place. They must be set before UpdateCalData: its cache lookup
    // uses m_nChannelNO, while a read from the instrument takes memoryChannel.
    m_nChannelNO = channel;
    display->m_sMxStatus.memoryChannel = channel;
    // A failure here is returned although the channel has already changed on the instrument and in
    // both members.
    return UpdateCalData(true, false);
}

int MXSDK2MemoryImpl::get_ChannelNO(int probe, int* channel)
{
    if (channel == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    const MXSDK2ProbeImpl* object = Probe(probe);
    if (object == nullptr)
        return kMxErrProbeNumber;
    *channel = object->m_sMxStatus.memoryChannel;
    return 0;
}

int MXSDK2MemoryImpl::put_ChannelNO(int probe, int channel)
{
    ScopedConnectionLock lock(m_pMutex);
    // The range is tested before the lookup so that a number such as 11 gives 421, while an
    // unregistered probe within 1..10 gives 412.
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    MXSDK2ProbeImpl* object = Probe(probe);
    if (object == nullptr)
        return kMxErrProbeNotConnected;
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    char reply[kReplySize];
    const int rc = Exchange(FormatCString("MCH,%d,%2d\r", probe, channel), reply, sizeof reply);
    if (rc != 0)
        return rc;
    object->m_sMxStatus.memoryChannel = channel;
    // m_nChannelNO mirrors the display probe alone, so selecting a channel on another probe must
    // not touch it.
    const bool display = probe == m_nDisplayProbeNo;
    if (display)
        m_nChannelNO = channel;
    return UpdateCalDataCustom(display, probe, channel, false);
}

// ---------------------------------------------------------------- cache use

bool MXSDK2MemoryImpl::ServeFromCache(int probe, int channel)
{
    const tagMXSDK2MemoryStatus* cached = Cached(probe, channel);
    tagMXSDK2MemoryStatus* current = Current(probe);
    // An nCalProbeSNO of -1 marks a record as stale, which is how ResetCalData forces the next
    // selection back to the instrument. A missing destination also counts as a miss, so the caller
    // falls through to a real read.
    if (cached == nullptr || cached->nCalProbeSNO == -1 || current == nullptr)
        return false;
    *current = *cached;
    return true;
}

int MXSDK2MemoryImpl::UpdateCalData(bool useCache, bool displayProbeOnly)
{
    if (useCache && ServeFromCache(m_nDisplayProbeNo, m_nChannelNO))
        return 0;
    // Probe 0 makes a miss refresh the current channel of every registered probe, not just the
    // display probe. With displayProbeOnly set and no display probe chosen, the -1 is rejected as
    // a probe number.
    return GetMemoryStatus(true, displayProbeOnly ? m_nDisplayProbeNo : 0, -1);
}

int MXSDK2MemoryImpl::UpdateCalDataCustom(bool isDisplayProbe, int probe, int channel, bool displayProbeOnly)
{
    if (isDisplayProbe && ServeFromCache(m_nDisplayProbeNo, m_nChannelNO))
        return 0;
    // Serves a probe other than the display probe, for which the first lookup was skipped.
    if (ServeFromCache(probe, channel))
        return 0;
    // The fallback is not given the probe or the channel. With displayProbeOnly false it still
    // covers them, because it reads the current channel of every registered probe and
    // put_ChannelNO has already stored the new one.
    return GetMemoryStatus(true, displayProbeOnly ? m_nDisplayProbeNo : 0, -1);
}

void MXSDK2MemoryImpl::ResetCalData()
{
    // Walks the probes that have a current record. Skipping the others costs nothing, since
    // ServeFromCache cannot serve a probe without one.
    for (const auto& entry : m_apSMSCurrent) {
        if (entry.second == nullptr)
            continue;
        const auto records = m_mapMemoryStatus.find(entry.first);
        if (records == m_mapMemoryStatus.end())
            continue;
        // Only the marker is overwritten. The remaining fields keep their last values, and the
        // current records are not changed.
        for (tagMXSDK2MemoryStatus& r : records->second)
            r.nCalProbeSNO = -1;
    }
}

// ---------------------------------------------------------------- status reads

void MXSDK2MemoryImpl::FillRecord(MXSDK2ProbeImpl* probe, char* reply, const int* tokens, int count,
                                  tagMXSDK2MemoryStatus* record) const
{
    // The tokens are offsets into the reply. An index past the last token reads as empty text
    // instead of using an unset offset.
    const auto field = [&](int i) -> const char* { return i < count ? reply + tokens[i] : ""; };
    // The channel field carries two letters before the number, the probe
    // field one ("CH05", "P1").
    const auto after = [&](int i, std::size_t skip) -> const char* {
        // "CH05" with a skip of 2 gives "05", hence channel 5. A field shorter than its prefix,
        // such as "C", gives empty text, so the pointer never passes the terminator.
        const char* text = field(i);
        return std::strlen(text) >= skip ? text + skip : "";
    };
    record->reset();
    record->nChannelNo = CTextToInt(after(1, 2));
    record->nProbeNo = CTextToInt(after(2, 1));
    record->nCalProbeSNO = CTextToInt(field(3));
    record->nRefProbeSNO = CTextToInt(field(4));
    memory_text::CopyCut(record->szText, sizeof record->szText, field(5));
    record->nCalMode = CTextToInt(field(6));
    memory_text::CopyCut(record->szID, sizeof record->szID, trim(field(7), " ").c_str());
    memory_text::CopyCut(record->szComment, sizeof record->szComment, field(8));
    record->nValue = CTextToInt(field(9));
    // Luminance arrives in the probe's own unit. Without a probe object the values are taken as
    // cd/m2.
    const bool inFL = probe != nullptr && probe->m_bLvInFL;
    // Each colour takes three fields: k = 1 reads 10, 11 and 12, and k = 9 reads 34, 35 and 36.
    for (int k = 1; k <= 9; ++k) {
        tagMXSDK2ColorEntry& entry = record->aColor[k - 1];
        entry.x = CTextToDouble(field(7 + 3 * k));
        entry.y = CTextToDouble(field(8 + 3 * k));
        // The record is packed: its doubles are set by value, never through a pointer.
        double cdm2 = 0.0;
        double fl = 0.0;
        // Both units are stored, so GetReferenceColor can later pick one without converting.
        convertLvFromUnitAndStore(inFL, CTextToDouble(field(9 + 3 * k)), &cdm2, &fl);
        entry.lvCdm2 = cdm2;
        entry.lvFL = fl;
    }
    const int date = m_bMX9 ? kDateFieldMX9 : kDateField;
    memory_text::CopyCut(record->szYear, sizeof record->szYear, field(date));
    memory_text::CopyCut(record->szMonth, sizeof record->szMonth, field(date + 1));
    memory_text::CopyCut(record->szDay, sizeof record->szDay, field(date + 2));
    memory_text::CopyCut(record->szHour, sizeof record->szHour, field(date + 3));
    memory_text::CopyCut(record->szMinute, sizeof record->szMinute, field(date + 4));
    memory_text::CopyCut(record->szSecond, sizeof record->szSecond, field(date + 5));
}

// The command carries no probe number: the instrument answers for the probe that is selected for
// output. Callers must therefore send "OPR" for this probe first; the probe argument serves only
// to find the luminance unit.
int MXSDK2MemoryImpl::ReadChannelStatus(int probe, int channel, tagMXSDK2MemoryStatus* record)
{
    char reply[kReplySize];
    const int rc = Exchange(FormatCString("TDR,%d,%d,%d\r", channel, m_bMX9 ? 2 : 1, 0), reply, sizeof reply,
                            kStatusReadTimeoutMs);
    if (rc != 0)
        return rc;
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    // At least 43 fields are needed (37 + 6), or 46 on the MX-9 series (40 + 6), so that the
    // seconds field at index 42 or 45 exists.
    const int count = GetTokenBlanks(reply, static_cast<int>(sizeof reply), 1, tokens, kMaxTokens, lineStarts);
    // Every field up to the last date field must be there: a short reply
    // would leave a record that looks read but holds nothing.
    if (count < (m_bMX9 ? kDateFieldMX9 : kDateField) + 6)
        return kMxErrInternal;
    // Without a destination the exchange and the field count are still checked, and the result is
    // success with nothing stored.
    if (record == nullptr)
        return 0;
    // The caller's record is replaced in one step after parsing, so a failed exchange or a short
    // reply leaves its previous contents intact.
    tagMXSDK2MemoryStatus filled;
    FillRecord(Probe(probe), reply, tokens, count, &filled);
    *record = filled;
    return 0;
}

int MXSDK2MemoryImpl::RestoreOutputProbes()
{
    if (m_pCOutputProbes == nullptr)
        return 0;
    std::string list;
    m_pCOutputProbes->GetConnectString(&list, '\0');
    // An empty list, or one that starts with '0', sends no command and counts as success.
    if (list.empty() || list[0] == '0')
        return 0;
    char reply[kReplySize];
    return Exchange("OPR," + list + "\r", reply, sizeof reply);
}

// Reads status under one lock in a nested sequence: note the display mode, leave it if it is
// analog or flicker, select each probe in turn and read its channels, then put back the output
// probes and finally the mode. After the first failed read the remaining probes are skipped, but
// the restores still run.
int MXSDK2MemoryImpl::GetMemoryStatus(bool current, int probe, int channel)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(probe, 0, 10))
        return kMxErrProbeNumber;
    if (!InRange(channel, -1, kChannels - 1))
        return kMxErrMemoryChannel;
    // Probe numbers are collected in ascending order. A probe within range but not registered
    // gives an empty list; the mode exchanges still take place, no channel is read and no output
    // probe is switched.
    std::vector<int> targets;
    for (const auto& entry : m_mapCProbe)
        if (entry.second != nullptr && (probe == 0 || entry.first == probe))
            targets.push_back(entry.first);
    // Every target is checked before the first command, so an unknown channel on one probe fails
    // the call with the instrument untouched.
    if (current)
        for (int t : targets)
            if (!InRange(CurrentChannelOf(t), 0, kChannels - 1))
                return kMxErrMemoryChannel;

    char reply[kReplySize];
    int rc = Exchange("STR,0\r", reply, sizeof reply);
    if (rc != 0)
        return rc;
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    if (GetToken(reply, static_cast<int>(sizeof reply), 1, tokens, kMaxTokens, lineStarts) < 2)
        return kMxErrInternal;
    // This value is kept until the end, where it is sent back if the mode was switched.
    const int mode = CTextToInt(reply + tokens[1]);
    // The channel status is read in display mode 0.
    const bool modeSwitched = IsDisplayModeAnalogType(mode) || IsDisplayModeFlickerType(mode);
    if (modeSwitched) {
        rc = Exchange(FormatCString("MDS,%1d\r", 0), reply, sizeof reply);
        if (rc != 0)
            return rc;
    }

    int error = 0;
    bool probesSwitched = false;
    for (int t : targets) {
        // Set before the command goes out, because an exchange that reports an error may still
        // have changed the selection on the instrument.
        probesSwitched = true;
        error = Exchange(FormatCString("OPR,%d\r", t), reply, sizeof reply);
        if (error != 0)
            break;
        const int own = CurrentChannelOf(t);
        const int first = current ? own : 0;
        // A current read covers one channel. Otherwise the range starts at 0: channel 4 reads five
        // channels, 0 to 4, and -1 reads all 100.
        const int last = current ? own : (channel == -1 ? kChannels - 1 : channel);
        for (int ch = first; ch <= last && error == 0; ++ch) {
            tagMXSDK2MemoryStatus* cached = Cached(t, ch);
            tagMXSDK2MemoryStatus* currentRecord = Current(t);
            // A current read goes straight into the instrument's record, or into the cache slot if
            // there is none. A range read goes to the cache slot.
            tagMXSDK2MemoryStatus* target = current && currentRecord != nullptr ? currentRecord : cached;
            error = ReadChannelStatus(t, ch, target);
            // Only the probe's own channel has a second copy to update. After an error this
            // continue also ends the loop, since its condition tests error.
            if (error != 0 || ch != own)
                continue;
            // The current channel's record exists twice.
            if (target == currentRecord && cached != nullptr)
                *cached = *currentRecord;
            else if (target == cached && currentRecord != nullptr && cached != nullptr)
                *currentRecord = *cached;
        }
        if (error != 0)
            break;
    }

    // The probes are restored before the mode, the reverse of the switching order. The results of
    // both restores are checked but do not replace an earlier error.
    if (probesSwitched) {
        rc = RestoreOutputProbes();
        if (error == 0)
            error = rc;
    }
    if (modeSwitched) {
        rc = Exchange(FormatCString("MDS,%1d\r", mode), reply, sizeof reply);
        if (error == 0)
            error = rc;
    }
    return error;
}

int MXSDK2MemoryImpl::GetMemoryStatusOfCurrentCHOfProbe(int probe) { return GetMemoryStatus(true, probe, -1); }

int MXSDK2MemoryImpl::GetMemoryStatusOfCurrentCHOfAllProbes() { return GetMemoryStatus(true, 0, -1); }

int MXSDK2MemoryImpl::GetMemoryStatusOfAllCHOfProbe(int probe) { return GetMemoryStatus(false, probe, -1); }

int MXSDK2MemoryImpl::GetMemoryStatusOfAllCHOfProbe(int probe, int channel)
{
    if (channel > kChannels - 1)
        return kMxErrMemoryChannel;
    // The channel is the last one read, not the only one. A value of -1 still means all channels,
    // and smaller ones are rejected by the call.
    return GetMemoryStatus(false, probe, channel);
}

int MXSDK2MemoryImpl::GetChannelData(int channel, int probe)
{
    char reply[kReplySize];
    int error = Exchange(FormatCString("OPR,%d\r", probe), reply, sizeof reply);
    if (error == 0) {
        // Null for an unregistered probe or a channel outside 0..99; the status is then requested
        // but not stored.
        tagMXSDK2MemoryStatus* cached = Cached(probe, channel);
        error = ReadChannelStatus(probe, channel, cached);
        tagMXSDK2MemoryStatus* current = Current(probe);
        if (error == 0 && cached != nullptr && current != nullptr && channel == CurrentChannelOf(probe))
            *current = *cached;
    }
    // Runs even when the first command failed, since the output selection may have changed by
    // then. The earlier error takes precedence over a failed restore.
    const int restored = RestoreOutputProbes();
    return error != 0 ? error : restored;
}

int MXSDK2MemoryImpl::ClearChannel(const char* mnemonic, int channel, int probe)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    if (Probe(probe) == nullptr)
        return kMxErrProbeNotConnected;
    char reply[kReplySize];
    // The command puts the probe before the channel, the reverse of the parameter order: "MDD"
    // with channel 5 and probe 1 sends "MDD,1,5".
    const int rc = Exchange(FormatCString("%s,%d,%d\r", mnemonic, probe, channel), reply, sizeof reply);
    if (rc != 0)
        return rc;
    // The cache still holds the values from before the clear, so the channel is read again. An
    // error from this step does not mean that the clear was refused.
    return GetChannelData(channel, probe);
}

int MXSDK2MemoryImpl::InitMemChannelData(int channel, int probe) { return ClearChannel("MDD", channel, probe); }

int MXSDK2MemoryImpl::InitColorRefData(int channel, int probe) { return ClearChannel("TDD", channel, probe); }

// ---------------------------------------------------------------- cache reads

int MXSDK2MemoryImpl::GetMemoryStatus(int probe, int* calProbeSNO, int* refProbeSNO, int* calMode)
{
    if (calProbeSNO == nullptr || refProbeSNO == nullptr || calMode == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    // The answer comes from the current record, so it is as fresh as the last status read or cache
    // copy for this probe. The outputs are written only after all checks have passed.
    const tagMXSDK2MemoryStatus* current = Current(probe);
    if (Probe(probe) == nullptr || current == nullptr)
        return kMxErrProbeNotConnected;
    *calProbeSNO = current->nCalProbeSNO;
    *refProbeSNO = current->nRefProbeSNO;
    *calMode = current->nCalMode;
    return 0;
}

int MXSDK2MemoryImpl::get_ChannelDateTime(int probe, int* year, int* month, int* day, int* hour, int* minute,
                                          int* second)
{
    // All six pointers are tested before any is written, so a null one leaves the others
    // unchanged.
    if (!year || !month || !day || !hour || !minute || !second)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    const tagMXSDK2MemoryStatus* current = Current(probe);
    if (Probe(probe) == nullptr || current == nullptr)
        return kMxErrProbeNotConnected;
    *year = CTextToInt(current->szYear);
    *month = CTextToInt(current->szMonth);
    *day = CTextToInt(current->szDay);
    *hour = CTextToInt(current->szHour);
    *minute = CTextToInt(current->szMinute);
    *second = CTextToInt(current->szSecond);
    return 0;
}

int MXSDK2MemoryImpl::GetMemoryCHData(int probe, int channel, tagMXSDK2MemoryStatus* record)
{
    if (record == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    // A probe outside 1..10 and one that is not registered both end in the same probe-number
    // error. The record is handed out as it stands, without testing the stale marker.
    const tagMXSDK2MemoryStatus* cached = InRange(probe, 1, 10) ? Cached(probe, channel) : nullptr;
    if (cached == nullptr)
        return kMxErrProbeNumber;
    *record = *cached;
    return 0;
}

int MXSDK2MemoryImpl::GetReferenceColor(const char* probeID, double* x, double* y, double* Lv)
{
    if (probeID == nullptr)
        return kMxErrProbeId;
    if (x == nullptr || y == nullptr || Lv == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    const std::string wanted(probeID);
    // Probes are visited in ascending number and the first match ends the search. If one probe's
    // alias equals another's default ID, the lower number wins.
    for (const auto& entry : m_mapCProbe) {
        MXSDK2ProbeImpl* object = entry.second;
        if (object == nullptr)
            continue;
        std::string alias;
        if (object->m_pProbeAliasID != nullptr)
            object->m_pProbeAliasID->GetAliasFromID(entry.first, &alias);
        std::string defaultId;
        object->GetDefaultID(&defaultId);
        // A probe without an alias has none to match.
        if (!((!alias.empty() && alias == wanted) || defaultId == wanted))
            continue;
        const tagMXSDK2MemoryStatus* current = Current(entry.first);
        if (current == nullptr)
            return kMxErrProbeNotConnected;
        // Entry 0 was filled from reply fields 10 to 12. Its luminance is returned in the unit the
        // matching probe uses now.
        const tagMXSDK2ColorEntry& reference = current->aColor[0];
        *x = reference.x;
        *y = reference.y;
        *Lv = object->m_bLvInFL ? reference.lvFL : reference.lvCdm2;
        return 0;
    }
    return kMxErrProbeNotConnected;
}
