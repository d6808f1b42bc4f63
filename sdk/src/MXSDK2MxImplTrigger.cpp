// External trigger: the trigger state of the instrument, trigger
// measurement through the SDK (the results thread that waits for one
// triggered measurement), the trigger-reply listener of the raw-command
// trigger mode, the callbacks that hand their results to the application,
// and the trigger delay.
//
// Both threads are joinable and run in CTriggerWorker: they are stopped and
// joined before the object goes, and a stopped listener fires no callback.
#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2ResultCodes.h"
#include "MXSDK2TriggerRecords.h"
#include "TriggerWorker.h"

namespace {
// Measurement lines that may arrive ahead of the awaited reply: beyond
// this many the instrument is not answering the command.
constexpr int kMaxSkippedLines = 32;
}  // namespace

int MXSDK2MxImpl::ExchangeSkippingProbeLines(Reply& reply, const char* command)
{
    int rc = Exchange(reply, 1, -1, "%s", command);
    // The reply is already cut into tokens (its commas are NULs), but its
    // sixth character stays in place; the buffer is cleared behind the reply.
    for (int skipped = 0; (rc == kMxOk || IsEr(rc)) && reply.text[5] == 'P'; ++skipped) {
        if (skipped == kMaxSkippedLines)
            return kMxErrGeneral;
        // The line is a probe's measurement reply: read the next one.
        reply.count = 0;
        const int written = static_cast<int>(m_pConnectionHandle->Write("", 0));
        if (written != kMxOk)
            return written;
        std::memset(reply.text, 0, sizeof reply.text);
        rc = static_cast<int>(m_pConnectionHandle->Read(reply.text, reply.capacity, 1, 0, -1));
        if (rc != kMxOk)
            return rc;
        reply.Cut(1);
        rc = ReplyResult(reply.text, &reply.status);
    }
    return rc;
}

int MXSDK2MxImpl::GetExternalTriggerStatus(int* mode, int* ready)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    int rc = ExchangeSkippingProbeLines(reply, "STR,18");
    if (rc == kMxOk) {
        const int value = CTextToInt(reply.Token(1));
        m_bExtTrgrMeasMode = value == 1;
        if (mode != nullptr)
            *mode = value;
    } else if (!IsEr(rc)) {
        return rc;
    }
    rc = ExchangeSkippingProbeLines(reply, "TMR");
    if (rc == kMxOk) {
        const int value = CTextToInt(reply.Token(1));
        m_bExtTrgrReady = value == 1;
        if (ready != nullptr)
            *ready = value == 1 ? 1 : 0;
    } else if (!IsEr(rc)) {
        return rc;
    }
    return kMxOk;
}

int MXSDK2MxImpl::FinalizeExternalTriggerMode(bool /*lockHeld*/)
{
    // The lock is recursive: taking it again while it is held costs nothing.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    const int rc = ExchangeSkippingProbeLines(reply, "TMS,0");
    if (rc != kMxOk)
        return rc;
    m_bExtTrgrMeasMode = false;
    m_bExtTrgrReady = false;
    return kMxOk;
}

int MXSDK2MxImpl::get_ExtlTrgrMeasMode(bool* on) const
{
    if (on == nullptr)
        return kMxErrNullPointer;
    *on = m_bExtTrgrMeasMode;
    return kMxOk;
}

int MXSDK2MxImpl::SetExeCalZeroCallback(void (*fn)(void*, void*), void* user)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    m_cbExeCalZero.fn = fn;
    m_cbExeCalZero.user = user;
    return kMxOk;
}

namespace {

// Pauses the instrument needs around the trigger switch.
constexpr std::chrono::milliseconds kTriggerSettle{30};
constexpr std::chrono::milliseconds kTriggerStarted{10};
// The listener lets foreground commands in between two reads.
constexpr std::chrono::milliseconds kListenerPause{50};
// A trigger reply handed to the application is at most this long.
constexpr std::size_t kTriggerReplyBytes = 3000;
constexpr int kTriggerDelayMaxMs = 1000;

// Callback result codes of a triggered measurement.
constexpr int kTriggerMeasured = 0;
constexpr int kTriggerNoTrigger = -1;
constexpr int kTriggerFailed = -2;

}  // namespace

// ---------------------------------------------------------------- callbacks

int MXSDK2MxImpl::SetTrgrMeasReceivedCallback(void (*fn)(void*, void*), void* user)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    m_cbTrgrMeasReceived.fn = fn;
    m_cbTrgrMeasReceived.user = user;
    return kMxOk;
}

int MXSDK2MxImpl::SetLogSaveCallback(void (*fn)(void*, void*), void* user)
{
    std::unique_lock<std::mutex> hold;
    if (m_pCallbackMutex)
        hold = std::unique_lock<std::mutex>(*m_pCallbackMutex);
    m_cbLogSave.fn = fn;
    m_cbLogSave.user = user;
    return kMxOk;
}

int MXSDK2MxImpl::SetTrgrMeasReplyCallback(void (*fn)(void*, void*), void* user)
{
    if (m_bBodyType)
        return kMxErrProbeTypeOnly;
    // A listener waiting in a read holds the connection lock: it is stopped
    // first, without the lock.
    if (m_bTrgrReplyListen)
        ModifyReplyListenerThread(false);
    bool locked = false;
    Lock hold = TakeLock(&locked);
    m_cbTrgrMeasReply.fn = fn;
    m_cbTrgrMeasReply.user = user;
    if (fn != nullptr && m_bTrgrReplyListen)
        return ModifyReplyListenerThread(true);
    return kMxOk;
}

void MXSDK2MxImpl::FireExtlTrgrMeasEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, int result, void* user)
{
    if (fn == nullptr)
        return;
    tagMXSDK2TrgrMeasResult record{instrument, result};
    fn(&record, user);
}

void MXSDK2MxImpl::FireExtlTrgrMeasReplyEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, const char* text,
                                              void* user)
{
    if (fn == nullptr || text == nullptr)
        return;
    std::unique_ptr<char[]> copy(new (std::nothrow) char[kTriggerReplyBytes]);
    if (!copy)
        return;
    std::strncpy(copy.get(), text, kTriggerReplyBytes - 1);
    copy[kTriggerReplyBytes - 1] = '\0';
    tagMXSDK2TrgrMeasReply record{instrument, copy.get(), static_cast<int32_t>(std::strlen(copy.get()))};
    fn(&record, user);
}

// ---------------------------------------------------------------- trigger delay

int MXSDK2MxImpl::put_ExtlTrgrMeasDelay(int ms)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (ms < 0 || ms > kTriggerDelayMaxMs)
        return kMxErrInvalidArgument;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "TDS,%d", ms);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.extTriggerDelay = ms;
    return kMxOk;
}

int MXSDK2MxImpl::get_ExtlTrgrMeasDelay(int* ms)
{
    if (ms == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    *ms = m_sPrptyMxStatus.extTriggerDelay;
    return kMxOk;
}

// ---------------------------------------------------------------- raw-command classification

bool MXSDK2MxImpl::checkCommandHasMES(const char* text) { return mxrules::CommandHasMES(text); }

bool MXSDK2MxImpl::checkCommandHasTMS(const char* text, bool& on) { return mxrules::CommandHasTMS(text, on); }

// ---------------------------------------------------------------- threads

bool MXSDK2MxImpl::CancelOngoingRead()
{
    if (!m_pConnectionHandle)
        return false;
    return m_pConnectionHandle->StopRead() != 0;
}

void MXSDK2MxImpl::StopTriggerThreads()
{
    // From here on neither thread calls back.
    m_bClosing = true;
    m_bListenerStop = true;
    if (m_pReplyListenerThread)
        m_pReplyListenerThread->Stop();
    if (m_pTrgrResultsThread)
        m_pTrgrResultsThread->Stop();
}

int MXSDK2MxImpl::ModifyReplyListenerThread(bool start)
{
    if (m_bBodyType)
        return kMxOk;
    if (!m_pReplyListenerThread)
        return start ? kMxErrInternal : kMxOk;
    if (!start) {
        m_bListenerStop = true;
        m_pReplyListenerThread->Stop();
        return kMxOk;
    }
    // Start stops and joins an earlier listener first.
    m_pReplyListenerThread->Stop();
    m_bListenerStop = false;
    const bool started =
        m_pReplyListenerThread->Start([this](const CTriggerWorker::Run& run) { DoListenForExtlTrgrReply(this, run); });
    return started ? kMxOk : kMxErrInternal;
}

void MXSDK2MxImpl::DoListenForExtlTrgrReply(MXSDK2MxImpl* self, const CTriggerWorker::Run& run)
{
    if (!self->m_pConnectionMutex)
        return;
    int last = kTriggerFailed;
    for (bool first = true;; first = false) {
        std::unique_lock<CConnectionMutex> hold = run.TakeLock(*self->m_pConnectionMutex);
        if (!hold.owns_lock())
            return;
        // The end of the previous cycle, judged under the lock that guards the
        // callback record.
        if (!first && (last == kTriggerFailed || self->m_cbTrgrMeasReply.fn == nullptr))
            return;
        if (self->m_bListenerStop || self->m_bClosing || run.StopRequested() || !self->m_pConnectionHandle)
            return;
        // An empty write arms the read, also after a StopRead.
        self->m_pConnectionHandle->Write("", 0);
        std::string reply;
        run.BeginRead();
        const int r = self->ReceiveMSR(1, &reply);
        run.EndRead();
        last = r == kMxOk ? kTriggerMeasured : IsPortTimeout(r) ? kTriggerNoTrigger : kTriggerFailed;
        const MXSDK2Callback cb = self->m_cbTrgrMeasReply;
        if (r == kMxOk && cb.fn != nullptr && !self->m_bListenerStop && !self->m_bClosing && !run.StopRequested())
            FireExtlTrgrMeasReplyEvent(cb.fn, self->m_pParent, reply.c_str(), cb.user);
        hold.unlock();
        if (!run.Pause(kListenerPause) || self->m_bListenerStop)
            return;
    }
}

void MXSDK2MxImpl::DoListenForExtlTrgrResults(MXSDK2MxImpl* self, const CTriggerWorker::Run& run)
{
    if (!self->m_pConnectionMutex)
        return;
    std::unique_lock<CConnectionMutex> hold = run.TakeLock(*self->m_pConnectionMutex);
    if (!hold.owns_lock())
        return;
    int r = kMxSerialReadCancelled;
    if (!run.StopRequested()) {
        run.BeginRead();
        r = self->ReceiveMSR(1, nullptr);
        run.EndRead();
    }
    const int f = self->FinalizeExternalTriggerMode(true);
    // The object is going: nobody is told.
    if (self->m_bClosing)
        return;
    const MXSDK2Callback cb = self->m_cbTrgrMeasReceived;
    const int result = f != kMxOk         ? kTriggerFailed
                       : r == kMxOk       ? kTriggerMeasured
                       : IsPortTimeout(r) ? kTriggerNoTrigger
                                          : kTriggerFailed;
    FireExtlTrgrMeasEvent(cb.fn, self->m_pParent, result, cb.user);
}

int MXSDK2MxImpl::ReadTriggerFlags(int* mode, int* ready)
{
    *mode = 0;
    *ready = 0;
    const int rc = GetExternalTriggerStatus(mode, ready);
    if (rc != kMxOk)
        return rc;
    m_bExtTrgrMeasMode = *mode == 1;
    m_bExtTrgrReady = *ready == 1;
    return kMxOk;
}

int MXSDK2MxImpl::StopTrgrResultsThread()
{
    if (m_pTrgrResultsThread)
        m_pTrgrResultsThread->Stop();
    return kMxOk;
}

// ---------------------------------------------------------------- trigger measurement

int MXSDK2MxImpl::EnableExtlTrgrMeas(bool on, bool internalCall)
{
    if (m_bExtTrgrMeasMode == on && m_bExtTrgrReady == on)
        return kMxOk;
    // Not under the lock: a results thread holds it while it waits.
    if (m_bMeasureSent)
        return kMxErrNotNow;
    ModifyReplyListenerThread(false);
    if (!on) {
        if (!internalCall && m_bBodyType)
            return kMxErrProbeTypeOnly;
        StopTrgrResultsThread();
        int rc = FinalizeExternalTriggerMode(false);
        if (rc != kMxOk)
            return rc;
        std::this_thread::sleep_for(kTriggerSettle);
        int mode = 0;
        int ready = 0;
        rc = ReadTriggerFlags(&mode, &ready);
        if (rc != kMxOk)
            return rc;
        return m_bExtTrgrMeasMode || m_bExtTrgrReady ? kMxErrInternal : kMxOk;
    }

    // An earlier results thread is stopped before anything is written: its
    // stop disarms reading, which the writes below arm again.
    StopTrgrResultsThread();
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    int rc = Exchange(reply, 1, -1, "TMS,1");
    if (rc != kMxOk)
        return rc;
    std::this_thread::sleep_for(kTriggerSettle);
    int mode = 0;
    int ready = 0;
    rc = ReadTriggerFlags(&mode, &ready);
    if (rc != kMxOk)
        return rc;
    // Trigger measurement must not be left half on: it would block every
    // measurement while no thread waits for the trigger.
    auto switchOff = [this](int code) {
        int m = 0;
        int r = 0;
        if (FinalizeExternalTriggerMode(true) == kMxOk)
            ReadTriggerFlags(&m, &r);
        return code;
    };
    if (ready != 1)
        return switchOff(kMxErrTriggerNotReady);
    if (mode != 1)
        return kMxOk;
    rc = IsBodyType() ? WriteOnly("MES,2") : static_cast<int>(m_pConnectionHandle->Write("", 0));
    if (rc != kMxOk)
        return rc;
    m_bListenerStop = false;
    const bool started = m_pTrgrResultsThread && m_pTrgrResultsThread->Start([this](const CTriggerWorker::Run& run) {
        DoListenForExtlTrgrResults(this, run);
    });
    if (!started) {
        rc = FinalizeExternalTriggerMode(true);
        if (rc != kMxOk)
            return rc;
        rc = ReadTriggerFlags(&mode, &ready);
        return rc != kMxOk ? rc : kMxErrInternal;
    }
    m_bExtTrgrMeasMode = true;
    std::this_thread::sleep_for(kTriggerStarted);
    return kMxOk;
}
