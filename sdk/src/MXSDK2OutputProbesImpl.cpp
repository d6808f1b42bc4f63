/*
 * Works on two maps: every registered probe by number with an output flag, and the current output
 * probes by default ID. A change enters the probe in the output map first, because the list sent
 * to the instrument is built from that map, and then writes the list into the status of each
 * registered probe. SetArrayOfCProbe has to run before a selection, since Add, AddAll and
 * SetOutputProbes search only registered probes. Several operations call one another with the
 * connection lock held, so the same thread must be able to take it again. A clone fills only the
 * output map, with its own probe copies, and refuses changes.
 */
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ResultCodes.h"

#include <new>
#include <set>

#include "CProbeAliasID.h"
#include "Connection.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2ProbeImpl.h"

namespace {
// The "OPR" reply is one short status line.
constexpr std::size_t kReplySize = 1200;
}  // namespace

// The port and the lock are shared pointers and last at least as long as this collection. The
// alias table is a plain pointer that Add reads, so it must still exist whenever Add is called.
MXSDK2OutputProbesImpl::MXSDK2OutputProbesImpl(CProbeAliasID* aliases, std::shared_ptr<CConnectionHandle> port,
                                               std::shared_ptr<CConnectionMutex> mutex)
    : m_pProbeAliasID(aliases), m_pPort(std::move(port)), m_pMutex(std::move(mutex))
{
}

MXSDK2OutputProbesImpl::~MXSDK2OutputProbesImpl()
{
    // The flag alone decides ownership, so Clone sets it before it adds the first probe copy.
    if (m_bClone)
        for (auto& entry : m_mapOutputProbes)
            delete entry.second;
}

int MXSDK2OutputProbesImpl::get_Item(const char* id, MXSDK2ProbeImpl** probe)
{
    ScopedConnectionLock lock(m_pMutex);
    return probe_lookup::ByID(m_mapOutputProbes, id, probe);
}

int MXSDK2OutputProbesImpl::get_Item(int position, MXSDK2ProbeImpl** probe)
{
    ScopedConnectionLock lock(m_pMutex);
    return probe_lookup::ByPosition(m_mapOutputProbes, position, probe);
}

int MXSDK2OutputProbesImpl::get_ItemOfNumber(int number, MXSDK2ProbeImpl** probe)
{
    ScopedConnectionLock lock(m_pMutex);
    return probe_lookup::ByNumber(m_mapOutputProbes, number, probe);
}

int MXSDK2OutputProbesImpl::get_Count(int* count)
{
    if (count == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    *count = static_cast<int>(m_mapOutputProbes.size());
    return 0;
}

// Takes no lock itself; both callers hold it. For probes 1 and 3 the result is "13" with '\0' and
// "1 3 " with a blank, including the blank at the end, which SetOutputProbes skips when it reads
// such a text back.
std::string MXSDK2OutputProbesImpl::ConnectString(char separator) const
{
    std::string text;
    for (const auto& entry : m_mapOutputProbes) {
        text += std::to_string(BSTRNumber(entry.first));
        if (separator != '\0')
            text += separator;
    }
    return text.empty() ? std::string("0") : text;
}

void MXSDK2OutputProbesImpl::GetConnectString(std::string* text, char separator) const
{
    if (text == nullptr)
        return;
    ScopedConnectionLock lock(m_pMutex);
    *text = ConnectString(separator);
}

int MXSDK2OutputProbesImpl::SetOutputprobesToMX()
{
    ScopedConnectionLock lock(m_pMutex);
    const std::string list = ConnectString('\0');
    if (list != "0") {
        char reply[kReplySize];
        // For output probes 1 and 3 the line sent is "OPR,13" and a carriage return. If the
        // exchange fails, the function returns before the loop below, so the probes keep their
        // previous list text.
        const int rc = ExchangeLine(m_pPort.get(), "OPR," + list + "\r", reply, sizeof reply);
        if (rc != 0)
            return rc;
    }
    for (auto& entry : m_mapAllProbes) {
        MXSDK2ProbeImpl* probe = entry.second.probe;
        if (probe == nullptr)
            continue;
        probe->m_sMxStatus.outputProbesText = list;
        // A probe can hold a second status behind a pointer that may be null. Both get the same
        // text, so that they agree on the list.
        if (probe->m_pPrptyMxStatus != nullptr)
            probe->m_pPrptyMxStatus->outputProbesText = list;
    }
    return 0;
}

int MXSDK2OutputProbesImpl::EnterAndSend(Entry& entry)
{
    std::string id;
    entry.probe->GetDefaultID(&id);
    // The probe must be in the map before the send, because the list is built from the map.
    // Callers check entry.probe for null beforehand. Entering a probe again just overwrites the
    // same key, so the list gets no duplicates.
    m_mapOutputProbes[id] = entry.probe;
    entry.output = true;
    return SetOutputprobesToMX();
}

int MXSDK2OutputProbesImpl::Add(const char* id)
{
    ScopedConnectionLock lock(m_pMutex);
    if (id == nullptr)
        return kMxErrProbeId;
    if (m_bClone)
        return kMxErrNotNow;
    if (m_mapAllProbes.empty())
        return kMxErrProbeId;
    const std::string wanted(id);
    for (auto& item : m_mapAllProbes) {
        Entry& entry = item.second;
        if (entry.probe == nullptr)
            continue;
        // Without an alias table the alias stays empty and the default ID is what identifies the
        // probe. Either text has to match exactly, including case. Probes are tried in number
        // order and the first match wins.
        std::string alias;
        if (m_pProbeAliasID != nullptr)
            m_pProbeAliasID->GetAliasFromID(item.first, &alias);
        std::string defaultId;
        entry.probe->GetDefaultID(&defaultId);
        if (alias != wanted && defaultId != wanted)
            continue;
        if (entry.output)
            return 0;
        const int rc = EnterAndSend(entry);
        if (rc != 0)
            return rc;
        // Old values are cleared and the probe is told of its new role only after the send has
        // succeeded.
        entry.probe->InitData();
        entry.probe->SetOutputProbe(true);
        return 0;
    }
    return kMxErrProbeId;
}

int MXSDK2OutputProbesImpl::AddAll()
{
    ScopedConnectionLock lock(m_pMutex);
    if (m_bClone)
        return kMxErrNotNow;
    for (auto& item : m_mapAllProbes) {
        Entry& entry = item.second;
        if (entry.probe == nullptr)
            continue;
        // Probes that are already selected are entered and sent again, and their values are reset
        // too, unlike in Add. Starting from no selection, probes 1, 2 and 3 send "OPR,1", "OPR,12"
        // and "OPR,123". A failure at the second leaves the first selected and the third
        // untouched.
        const int rc = EnterAndSend(entry);
        if (rc != 0)
            return rc;
        entry.probe->InitData();
        entry.probe->SetOutputProbe(true);
    }
    return 0;
}

int MXSDK2OutputProbesImpl::RemoveAll()
{
    ScopedConnectionLock lock(m_pMutex);
    if (m_bClone)
        return kMxErrNotNow;
    for (auto& item : m_mapAllProbes) {
        Entry& entry = item.second;
        if (entry.output && entry.probe != nullptr)
            entry.probe->SetOutputProbe(false);
        entry.output = false;
    }
    // The map must be empty before the next call, which then finds the list "0", sends nothing and
    // only updates the probes' list texts.
    m_mapOutputProbes.clear();
    return SetOutputprobesToMX();
}

int MXSDK2OutputProbesImpl::SetOutputProbes(const std::string& numbers)
{
    ScopedConnectionLock lock(m_pMutex);
    // Also rejects a clone, with RemoveAll's code, before the text is read.
    const int removed = RemoveAll();
    if (removed != 0)
        return removed;
    // The set drops repeated numbers, and the order in the text has no effect: "3 1 3" becomes 1
    // and 3, which send "OPR,1" and then "OPR,13". Only blanks separate tokens, and each must be
    // written as std::to_string writes the number, so "01" does not select probe 1.
    std::set<std::string> tokens;
    std::size_t pos = 0;
    while (pos < numbers.size()) {
        const std::size_t start = numbers.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        const std::size_t end = numbers.find(' ', start);
        tokens.insert(numbers.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? numbers.size() : end;
    }
    for (auto& item : m_mapAllProbes) {
        if (tokens.count(std::to_string(item.first)) == 0)
            continue;
        Entry& entry = item.second;
        // A number can be registered with a null probe. The call stops here, and probes with lower
        // numbers that were already entered stay selected.
        if (entry.probe == nullptr)
            return kMxErrProbeNotConnected;
        const int rc = EnterAndSend(entry);
        if (rc != 0)
            return rc;
        entry.probe->SetOutputProbe(true);
    }
    return 0;
}

int MXSDK2OutputProbesImpl::Clone(MXSDK2OutputProbesImpl** clone)
{
    if (clone == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (m_bClone)
        return kMxErrNotNow;
    // The copy gets no port, since it never sends, but shares the lock.
    MXSDK2OutputProbesImpl* copy = new (std::nothrow) MXSDK2OutputProbesImpl(m_pProbeAliasID, nullptr, m_pMutex);
    if (copy == nullptr)
        return kMxErrInternal;
    // Marks the copy before any probe is added, so that deleting it on a failure below also
    // deletes the probe copies made so far.
    copy->SetClone();
    for (const auto& entry : m_mapOutputProbes) {
        if (entry.second == nullptr)
            continue;
        MXSDK2ProbeImpl* probe = new (std::nothrow) MXSDK2ProbeImpl();
        if (probe == nullptr) {
            delete copy;
            return kMxErrInternal;
        }
        // A copy that lacks some data would not be the frozen copy asked for.
        const bool complete = probe->SetClone(entry.second);
        // Added even when incomplete: the map then owns the probe, and deleting the copy frees it
        // with the rest.
        copy->AddProbe(probe);
        if (!complete) {
            delete copy;
            return kMxErrInternal;
        }
    }
    *clone = copy;
    return 0;
}

int MXSDK2OutputProbesImpl::DestroyClone(MXSDK2OutputProbesImpl** clone)
{
    if (clone == nullptr || *clone == nullptr)
        return kMxErrNullPointer;
    // A live collection belongs to the instrument object, so it must not be deleted through this
    // call.
    if (!(*clone)->m_bClone)
        return kMxErrNotNow;
    delete *clone;
    *clone = nullptr;
    return 0;
}

int MXSDK2OutputProbesImpl::AddProbe(MXSDK2ProbeImpl* probe)
{
    if (probe == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    std::string id;
    probe->GetDefaultID(&id);
    m_mapOutputProbes[id] = probe;
    return 0;
}

void MXSDK2OutputProbesImpl::SetArrayOfCProbe(int number, MXSDK2ProbeImpl* probe)
{
    ScopedConnectionLock lock(m_pMutex);
    // Creates the entry if the number is new, otherwise replaces its probe. A null probe is
    // accepted: AddAll and Add pass over it, while SetOutputProbes reports it when its number is
    // listed.
    Entry& entry = m_mapAllProbes[number];
    entry.probe = probe;
    entry.output = false;
}
