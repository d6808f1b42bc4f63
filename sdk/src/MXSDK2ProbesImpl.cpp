/*
 * Keeps an instrument's probes in a map sorted by the number in their default ID and finds them by
 * text, position or number. Add fills the map; the class methods take the connection lock and hand
 * the map to the probe_lookup functions, which do no locking, so their caller must hold the lock.
 * SetProbeID changes the alias table alone, never a map key, and ByID reaches aliases by asking
 * each probe.
 */
#include "MXSDK2ProbesImpl.h"
#include "MXSDK2ResultCodes.h"

#include <climits>

#include "CProbeAliasID.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2ProbeImpl.h"

int BSTRNumber(const std::string& text)
{
    if (text.size() < 2)
        return 0;
    // Index 0 is skipped whatever it holds, so "P12x" and "Q 12" both give 12.
    std::size_t i = 1;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps a long run of digits from overflowing. The limit is one
        // above INT_MAX so that negation can still reach INT_MIN: "P-9999999999" gives
        // -2147483648, while "P9999999999" is cut to 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

namespace probe_lookup {

int ByID(const ProbeMap& probes, const char* id, MXSDK2ProbeImpl** probe)
{
    if (probe == nullptr)
        return kMxErrNullPointer;
    *probe = nullptr;
    if (id == nullptr || id[0] == '\0')
        return kMxErrProbeId;
    // The map compares numbers only, so "A3" finds the probe keyed "P3" before any alias is looked
    // at. A text without digits counts as 0 and normally falls through to the aliases.
    const auto it = probes.find(id);
    if (it != probes.end() && it->second != nullptr) {
        *probe = it->second;
        return 0;
    }
    for (const auto& entry : probes) {
        if (entry.second != nullptr && entry.second->IsIDEqualTo(id)) {
            *probe = entry.second;
            return 0;
        }
    }
    return kMxErrProbeId;
}

int ByPosition(const ProbeMap& probes, int position, MXSDK2ProbeImpl** probe)
{
    if (probe == nullptr)
        return kMxErrNullPointer;
    *probe = nullptr;
    if (position < 1 || position > 10)
        return kMxErrInvalidArgument;
    if (probes.empty() || static_cast<std::size_t>(position) > probes.size())
        return kMxErrInvalidIndex;
    // Map order is number order, so position 1 is the lowest number and needs no step.
    auto it = probes.begin();
    std::advance(it, position - 1);
    *probe = it->second;
    return *probe != nullptr ? kMxOk : kMxErrInvalidIndex;
}

int ByNumber(const ProbeMap& probes, int number, MXSDK2ProbeImpl** probe)
{
    if (probe == nullptr)
        return kMxErrNullPointer;
    *probe = nullptr;
    if (number < 1 || number > 10)
        return kMxErrInvalidArgument;
    for (const auto& entry : probes) {
        if (BSTRNumber(entry.first) == number && entry.second != nullptr) {
            *probe = entry.second;
            return 0;
        }
    }
    return kMxErrInvalidIndex;
}

}  // namespace probe_lookup

MXSDK2ProbesImpl::MXSDK2ProbesImpl(CProbeAliasID* aliases, std::shared_ptr<CConnectionMutex> mutex)
    : m_pProbeAliasID(aliases), m_pMutex(std::move(mutex))
{
}

MXSDK2ProbesImpl::~MXSDK2ProbesImpl() = default;

int MXSDK2ProbesImpl::get_Item(const char* id, MXSDK2ProbeImpl** probe)
{
    ScopedConnectionLock lock(m_pMutex);
    return probe_lookup::ByID(m_mapProbes, id, probe);
}

int MXSDK2ProbesImpl::get_Item(int position, MXSDK2ProbeImpl** probe)
{
    ScopedConnectionLock lock(m_pMutex);
    return probe_lookup::ByPosition(m_mapProbes, position, probe);
}

int MXSDK2ProbesImpl::get_ItemOfNumber(int number, MXSDK2ProbeImpl** probe)
{
    ScopedConnectionLock lock(m_pMutex);
    return probe_lookup::ByNumber(m_mapProbes, number, probe);
}

int MXSDK2ProbesImpl::get_Count(int* count)
{
    if (count == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    *count = static_cast<int>(m_mapProbes.size());
    return 0;
}

int MXSDK2ProbesImpl::SetProbeID(int number, const char* id)
{
    ScopedConnectionLock lock(m_pMutex);
    if (id == nullptr || id[0] == '\0')
        return kMxErrProbeId;
    if (number < 1 || number > 10)
        return kMxErrProbeNumber;
    if (m_pProbeAliasID == nullptr)
        return kMxErrInternal;
    // -1 means the alias is free. The check does not exempt `number` itself, so giving a probe the
    // alias it already has also returns 403.
    if (m_pProbeAliasID->GetIDFromAlias(id) != -1)
        return kMxErrDuplicateId;
    m_pProbeAliasID->SetAliasID(number, id);
    return 0;
}

int MXSDK2ProbesImpl::Add(MXSDK2ProbeImpl* probe)
{
    if (probe == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    std::string id;
    probe->GetDefaultID(&id);
    // A probe whose number is already present replaces the pointer but keeps the first key text.
    // The replaced object is not deleted, because the map does not own it.
    m_mapProbes[id] = probe;
    return 0;
}
