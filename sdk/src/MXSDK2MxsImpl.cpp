// The instrument set: look-ups and IDs, the simultaneous measurement with
// one receive task per instrument, the zero calibration of all instruments
// and the memory-channel broadcasts. The settings broadcasts are in
// MXSDK2MxsImplSetters.cpp.
#include "MXSDK2MxsImpl.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MXSDK2ResultCodes.h"
#include "MxAliasID.h"

namespace {

// An empty set answers as a failed serial write, a failed simultaneous
// receive as a failed serial read: the codes the clients know.
constexpr int kEmptySet = kMxSerialWriteFailed;

// An instrument that does not take the dated zero-calibration command.
constexpr int kInvalidCommand = kMxInstrumentErrorBase + 10;

// The pause after a failed send or receive, before the replies are read
// or the failure is returned.
constexpr auto kFailurePause = std::chrono::milliseconds(200);

void Note(int* first, int rc)
{
    if (*first == 0)
        *first = rc;
}

}  // namespace

MXSDK2MxsImpl::~MXSDK2MxsImpl()
{
    Lock lock(m_mutex);
    for (auto& entry : m_mapItems)
        delete entry.second;
    m_mapItems.clear();
    m_mapSend.clear();
}

// ---------------------------------------------------------------- look-ups

int MXSDK2MxsImpl::get_Item(const char* id, MXSDK2MxImpl** mx)
{
    if (mx == nullptr)
        return kMxErrNullPointer;
    *mx = nullptr;
    if (id == nullptr || m_pMxAliasID == nullptr)
        return kMxErrProbeId;
    const int number = m_pMxAliasID->GetIDFromAlias(id);
    if (number == -1)
        return kMxErrProbeId;
    Lock lock(m_mutex);
    const auto found = m_mapItems.find(number);
    if (found != m_mapItems.end()) {
        *mx = found->second;
        return kMxOk;
    }
    // Another number carries the same text too: the first instrument that
    // does is the one.
    for (const auto& entry : m_mapItems) {
        if (entry.second->IsIDEqualTo(id)) {
            *mx = entry.second;
            return kMxOk;
        }
    }
    return kMxErrProbeId;
}

int MXSDK2MxsImpl::get_Item(int position, MXSDK2MxImpl** mx)
{
    if (mx == nullptr)
        return kMxErrNullPointer;
    *mx = nullptr;
    Lock lock(m_mutex);
    if (position < 1 || static_cast<std::size_t>(position) > m_mapItems.size())
        return kMxErrInvalidArgument;
    auto it = m_mapItems.begin();
    std::advance(it, position - 1);
    *mx = it->second;
    return kMxOk;
}

int MXSDK2MxsImpl::get_Count(int* count)
{
    if (count == nullptr)
        return kMxErrNullPointer;
    *count = getCount();
    return kMxOk;
}

int MXSDK2MxsImpl::get_ItemOfNumber(int number, MXSDK2MxImpl** mx)
{
    if (mx == nullptr)
        return kMxErrNullPointer;
    *mx = nullptr;
    Lock lock(m_mutex);
    for (const auto& entry : m_mapItems) {
        int n = -1;
        if (entry.second->get_Number(&n) == kMxOk && n == number) {
            *mx = entry.second;
            return kMxOk;
        }
    }
    return kMxErrProbeNumber;
}

int MXSDK2MxsImpl::SetMxID(int number, const char* id)
{
    if (id == nullptr || *id == '\0')
        return kMxErrEmptyId;
    if (number < 1)
        return kMxErrInstrumentNumber;
    if (m_pMxAliasID == nullptr)
        return kMxErrInternal;
    if (m_pMxAliasID->GetIDFromAlias(id) != -1)
        return kMxErrDuplicateId;
    m_pMxAliasID->SetAliasID(number, id);
    return kMxOk;
}

// ---------------------------------------------------------------- for the root

int MXSDK2MxsImpl::Add(MXSDK2MxImpl* mx)
{
    if (mx == nullptr)
        return kMxErrNullPointer;
    int number = -1;
    mx->get_Number(&number);
    Lock lock(m_mutex);
    m_mapItems[number] = mx;
    return kMxOk;
}

int MXSDK2MxsImpl::Remove(MXSDK2MxImpl* mx)
{
    // Found by the object, not by asking its number: that would wait for
    // its connection lock, which a long exchange may hold.
    Lock lock(m_mutex);
    for (auto it = m_mapItems.begin(); it != m_mapItems.end();) {
        if (it->second == mx) {
            m_mapSend.erase(it->first);
            it = m_mapItems.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_mapSend.begin(); it != m_mapSend.end();) {
        if (it->second.mx == mx)
            it = m_mapSend.erase(it);
        else
            ++it;
    }
    return kMxOk;
}

void MXSDK2MxsImpl::SetapCMx(int number, MXSDK2MxImpl* mx)
{
    Lock lock(m_mutex);
    if (mx == nullptr)
        m_mapSend.erase(number);
    else
        m_mapSend[number] = CMx{mx, 0};
}

int MXSDK2MxsImpl::getCount()
{
    Lock lock(m_mutex);
    return static_cast<int>(m_mapItems.size());
}

// ---------------------------------------------------------------- broadcasts

int MXSDK2MxsImpl::Broadcast(const Operation& op)
{
    const int count = getCount();
    if (count < 1)
        return kEmptySet;
    int first = 0;
    for (int position = 1; position <= count; ++position) {
        MXSDK2MxImpl* mx = nullptr;
        const int rc = get_Item(position, &mx);
        if (rc != kMxOk)
            return rc;
        Note(&first, op(mx));
    }
    return first;
}

int MXSDK2MxsImpl::BroadcastToProbes(const std::function<int(MXSDK2MemoryImpl*, int)>& op)
{
    return Broadcast([&op](MXSDK2MxImpl* mx) {
        MXSDK2MemoryImpl* memory = nullptr;
        MXSDK2ProbesImpl* probes = nullptr;
        int count = 0;
        int rc = mx->get_Memory(&memory);
        if (rc == kMxOk)
            rc = mx->get_Probes(&probes);
        if (rc == kMxOk)
            rc = probes->get_Count(&count);
        if (rc != kMxOk)
            return rc;
        int first = 0;
        for (int position = 1; position <= count; ++position) {
            MXSDK2ProbeImpl* probe = nullptr;
            int number = 0;
            rc = probes->get_Item(position, &probe);
            if (rc == kMxOk)
                rc = probe->get_Number(&number);
            if (rc == kMxOk)
                rc = op(memory, number);
            Note(&first, rc);
        }
        return first;
    });
}

int MXSDK2MxsImpl::put_ChannelNO(int channel)
{
    return BroadcastToProbes(
        [channel](MXSDK2MemoryImpl* memory, int probe) { return memory->put_ChannelNO(probe, channel); });
}

int MXSDK2MxsImpl::put_ChannelID(const char* id)
{
    return BroadcastToProbes([id](MXSDK2MemoryImpl* memory, int probe) { return memory->put_ChannelID(probe, id); });
}

int MXSDK2MxsImpl::SetChannelID(const char* id)
{
    return BroadcastToProbes([id](MXSDK2MemoryImpl* memory, int probe) {
        int channel = 0;
        const int rc = memory->get_ChannelNO(&channel);
        if (rc != kMxOk)
            return rc;
        return memory->SetChannelID(probe, channel, id);
    });
}

// ---------------------------------------------------------------- simultaneous measurement

int MXSDK2MxsImpl::SendMsr(int mode, bool async)
{
    Lock lock(m_mutex);
    if (m_mapSend.empty())
        return kEmptySet;
    for (const auto& entry : m_mapSend) {
        bool triggerMode = false;
        if (entry.second.mx != nullptr && entry.second.mx->get_ExtlTrgrMeasMode(&triggerMode) == kMxOk && triggerMode)
            return kMxErrMeasurementInProgress;
    }
    // What each instrument measures with, collected before the first write
    // so that the commands go out back to back.
    struct Plan {
        int outputCount = -1;  // -1: the instrument counts them itself
        int colorFlicker = 0;
    };
    std::map<int, Plan> plans;
    for (const auto& entry : m_mapSend) {
        MXSDK2MxImpl* mx = entry.second.mx;
        if (mx == nullptr)
            continue;
        Plan& plan = plans[entry.first];
        MXSDK2OutputProbesImpl* outputs = nullptr;
        int count = 0;
        if (mx->get_OutputProbes(&outputs) == kMxOk && outputs != nullptr && outputs->get_Count(&count) == kMxOk)
            plan.outputCount = count;
        plan.colorFlicker = mx->IsDPColorFlickerMeas() ? 1 : 0;
    }
    int first = 0;
    for (auto& entry : m_mapSend) {
        CMx& item = entry.second;
        if (item.mx == nullptr) {
            item.result = kMxOk;
            continue;
        }
        const Plan& plan = plans[entry.first];
        item.result = item.mx->SendMSR(0, plan.outputCount, plan.colorFlicker, mode, async);
        Note(&first, item.result);
    }
    if (first == kMxOk) {
        m_bPending = true;
        return kMxOk;
    }
    lock.unlock();
    std::this_thread::sleep_for(kFailurePause);
    // The instruments that got the command answer it: their replies are read
    // and dropped, or each would be taken for the answer to its next command.
    lock.lock();
    m_bPending = true;
    ReceiveLocked(lock, true);
    return first == kMxSerialReadCancelled ? kEmptySet : first;
}

int MXSDK2MxsImpl::ReceiveMsr(bool ignoreErrors)
{
    Lock lock(m_mutex);
    return ReceiveLocked(lock, ignoreErrors);
}

int MXSDK2MxsImpl::ReceiveLocked(Lock& lock, bool ignoreErrors)
{
    if (!m_bPending)
        return kMxErrNotNow;
    if (m_mapSend.empty()) {
        m_bPending = false;
        return kMxErrNotNow;
    }
    const std::size_t total = m_mapSend.size();
    std::atomic<std::size_t> done{0};
    std::vector<std::future<void>> tasks;
    bool reserved = true;
    try {
        tasks.reserve(total);
    } catch (const std::exception&) {
        reserved = false;
    }
    for (auto& entry : m_mapSend) {
        CMx& item = entry.second;
        if (item.mx != nullptr && item.result == kMxOk) {
            if (!reserved) {
                item.result = kMxErrInternal;
            } else {
                try {
                    // Each task writes only its own entry; the map does not change
                    // while the set lock is held.
                    tasks.push_back(std::async(std::launch::async, [&item, &done] {
                        item.result = item.mx->ReceiveMSR(0, nullptr);
                        done.fetch_add(1);
                    }));
                    continue;
                } catch (const std::exception&) {
                    item.result = kMxErrInternal;  // no thread for it
                }
            }
        }
        done.fetch_add(1);
    }
    const auto pollPause = std::chrono::milliseconds(static_cast<long>(total + tasks.size()));
    while (done.load() < total)
        std::this_thread::sleep_for(pollPause);
    for (auto& task : tasks)
        task.wait();  // every thread has ended

    int first = 0;
    for (const auto& entry : m_mapSend)
        Note(&first, entry.second.result);
    m_bPending = false;
    lock.unlock();
    if (ignoreErrors)
        return kMxOk;
    if (first != kMxOk) {
        std::this_thread::sleep_for(kFailurePause);
        if (first == kMxSerialReadCancelled)
            return kMxSerialReadFailed;
    }
    return first;
}

int MXSDK2MxsImpl::Measure()
{
    if (getCount() < 1)
        return kEmptySet;
    const int rc = SendMsr(-1, false);
    return rc != kMxOk ? rc : ReceiveMsr(false);
}

int MXSDK2MxsImpl::Measure(int sampleCount)
{
    if (getCount() < 1)
        return kEmptySet;
    const int rc = SendMsr(sampleCount, true);
    return rc != kMxOk ? rc : ReceiveMsr(false);
}

// ---------------------------------------------------------------- zero calibration

int MXSDK2MxsImpl::CalZero() { return CalZeroPasses(true, false); }

int MXSDK2MxsImpl::CalZero(bool withoutShutter) { return CalZeroPasses(!withoutShutter, !withoutShutter); }

int MXSDK2MxsImpl::CalZeroPasses(bool shutters, bool commandFlag)
{
    const int count = getCount();
    if (count < 1)
        return kEmptySet;
    // One pass over positions 1..count. A look-up failure ends it, unless the
    // pass restores what earlier passes changed: that one goes on.
    auto pass = [this, count](bool restoring, const std::function<void(MXSDK2MxImpl*)>& op) {
        int lookup = 0;
        for (int position = 1; position <= count; ++position) {
            MXSDK2MxImpl* mx = nullptr;
            const int rc = get_Item(position, &mx);
            if (rc != kMxOk) {
                Note(&lookup, rc);
                if (restoring)
                    continue;
                break;
            }
            op(mx);
        }
        return lookup;
    };
    int firstStep = 0;   // shutters, sends and retry sends, in their order
    int firstReply = 0;  // the calibration replies
    int lookup = 0;
    if (shutters)
        lookup = pass(false, [&](MXSDK2MxImpl* mx) { Note(&firstStep, mx->CloseShutterForProbes(0)); });
    std::map<MXSDK2MxImpl*, int> sent;
    if (lookup == 0) {
        lookup = pass(false, [&](MXSDK2MxImpl* mx) {
            const int rc = mx->SendCalZero(commandFlag);
            sent[mx] = rc;
            Note(&firstStep, rc);
        });
    }
    if (lookup == 0) {
        lookup = pass(false, [&](MXSDK2MxImpl* mx) {
            // An instrument whose send failed has no reply to wait 60 s for.
            const auto it = sent.find(mx);
            if (it == sent.end() || it->second != kMxOk)
                return;
            int rc = mx->ReceiveCalZero();
            if (rc == kInvalidCommand) {
                const int retry = mx->SendCalZeroNoDayTime(commandFlag);
                Note(&firstStep, retry);
                if (retry == kMxOk)
                    rc = mx->ReceiveCalZero();
            }
            Note(&firstReply, rc);
        });
    }
    if (shutters) {
        const int reopen = pass(true, [&](MXSDK2MxImpl* mx) { Note(&firstStep, mx->OpenShutterForProbes(0)); });
        Note(&lookup, reopen);
    }
    if (lookup != 0)
        return lookup;
    return firstStep != 0 ? firstStep : firstReply;
}
