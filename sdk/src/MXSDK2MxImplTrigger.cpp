// External-trigger state of the instrument: reading it, switching trigger
// measurement off, and the zero-calibration callback record.
#include <chrono>
#include <cstring>
#include <thread>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "ResultCodes.h"

namespace {
// Measurement lines that may arrive ahead of the awaited reply: beyond
// this many the instrument is not answering the command.
constexpr int kMaxSkippedLines = 32;
}  // namespace

int MXSDK2MxImpl::ExchangeSkippingProbeLines(Reply& reply, const char* command) {
  int rc = Exchange(reply, 1, -1, "%s", command);
  for (int skipped = 0; (rc == kMxOk || IsEr(rc)) && reply.text[0] != '\0' && std::strlen(reply.text) > 5 &&
                        reply.text[5] == 'P';
       ++skipped) {
    if (skipped == kMaxSkippedLines) return kMxErrGeneral;
    // The line is a probe's measurement reply: read the next one.
    reply.count = 0;
    const int written = static_cast<int>(m_pConnectionHandle->Write("", 0));
    if (written != kMxOk) return written;
    std::memset(reply.text, 0, sizeof reply.text);
    rc = static_cast<int>(m_pConnectionHandle->Read(reply.text, reply.capacity, 1, 0, -1));
    if (rc != kMxOk) return rc;
    reply.Cut(1);
    rc = ReplyResult(reply.text, &reply.status);
  }
  return rc;
}

int MXSDK2MxImpl::GetExternalTriggerStatus(int* mode, int* ready) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  Reply reply;
  int rc = ExchangeSkippingProbeLines(reply, "STR,18");
  if (rc == kMxOk) {
    const int value = CTextToInt(reply.Token(1));
    m_bExtTrgrMeasMode = value == 1;
    if (mode != nullptr) *mode = value;
  } else if (!IsEr(rc)) {
    return rc;
  }
  rc = ExchangeSkippingProbeLines(reply, "TMR");
  if (rc == kMxOk) {
    const int value = CTextToInt(reply.Token(1));
    m_bExtTrgrReady = value == 1;
    if (ready != nullptr) *ready = value == 1 ? 1 : 0;
  } else if (!IsEr(rc)) {
    return rc;
  }
  return kMxOk;
}

int MXSDK2MxImpl::FinalizeExternalTriggerMode(bool /*lockHeld*/) {
  // The lock is recursive: taking it again while it is held costs nothing.
  bool locked = false;
  Lock hold = TakeLock(&locked);
  Reply reply;
  const int rc = ExchangeSkippingProbeLines(reply, "TMS,0");
  if (rc != kMxOk) return rc;
  m_bExtTrgrMeasMode = false;
  m_bExtTrgrReady = false;
  return kMxOk;
}

int MXSDK2MxImpl::EnableExtlTrgrMeas(bool on, bool internalCall) {
  if (m_bExtTrgrMeasMode == on && m_bExtTrgrReady == on) return kMxOk;
  if (m_bMeasureSent) return kMxErrNotNow;
  // Switching on needs the trigger-results thread, which comes with the
  // trigger family; until then it is not possible.
  if (on) return kMxErrNotNow;
  if (!internalCall && m_bBodyType) return kMxErrProbeTypeOnly;
  int rc = FinalizeExternalTriggerMode(false);
  if (rc != kMxOk) return rc;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  int mode = 0;
  int ready = 0;
  rc = GetExternalTriggerStatus(&mode, &ready);
  if (rc != kMxOk) return rc;
  m_bExtTrgrMeasMode = mode == 1;
  m_bExtTrgrReady = ready == 1;
  if (m_bExtTrgrMeasMode || m_bExtTrgrReady) return kMxErrInternal;
  return kMxOk;
}

int MXSDK2MxImpl::get_ExtlTrgrMeasMode(bool* on) const {
  if (on == nullptr) return kMxErrNullPointer;
  *on = m_bExtTrgrMeasMode;
  return kMxOk;
}

int MXSDK2MxImpl::SetExeCalZeroCallback(void (*fn)(void*, void*), void* user) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  m_cbExeCalZero.fn = fn;
  m_cbExeCalZero.user = user;
  return kMxOk;
}
