// Raw command pass-through: any command line to the instrument and its
// reply back, the number of reply lines chosen from the command's first
// three characters. A raw "TMS" that switches trigger mode is noticed; while
// that trigger mode is on, every raw command is wrapped in switching it off
// and on again, with the reply listener stopped for the exchange.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2ResultCodes.h"

namespace {

// Time the instrument gets after its listener stopped, before "TMS,0".
constexpr std::chrono::milliseconds kListenerStopped{100};
constexpr std::chrono::milliseconds kTriggerSwitched{30};
// "TMS,0" is sent again while the instrument answers anything but "OK00"
// (measurement lines that were on their way): at most this often.
constexpr int kTriggerOffTries = 32;

}  // namespace

// Switches the raw trigger mode off for a raw exchange: "TMS,0" until the
// instrument answers exactly "OK00". 0; the port's code; 401 when it never
// did.
int MXSDK2MxImpl::SendRawTriggerOff()
{
    char line[Reply::kPlainBytes];
    for (int i = 0; i < kTriggerOffTries; ++i) {
        const unsigned written = m_pConnectionHandle->Write("TMS,0\r", 0);
        if (written != kMxOk)
            return static_cast<int>(written);
        std::memset(line, 0, sizeof line);
        const unsigned read = m_pConnectionHandle->Read(line, sizeof line, 1, 0, 0);
        if (read != kMxOk)
            return static_cast<int>(read);
        if (std::strcmp(line, "OK00\r") == 0)
            return kMxOk;
    }
    return kMxErrNotNow;
}

int MXSDK2MxImpl::Command(const char* text, char* reply, std::size_t* size)
{
    if (text == nullptr || reply == nullptr || size == nullptr)
        return kMxErrNullPointer;
    const std::size_t length = std::strlen(text);
    if (length < 3 || length >= static_cast<std::size_t>(mxrules::kRawCommandBytes))
        return kMxErrNotNow;
    // One command per call: a CR or LF inside would send more than the reply
    // is read for, past the trigger bookkeeping.
    if (std::strpbrk(text, "\r\n") != nullptr)
        return kMxErrInvalidArgument;

    const bool body = IsBodyType();
    // A listener waiting in a read holds the lock: it is stopped first.
    if (m_bTrgrReplyMode && !body)
        ModifyReplyListenerThread(false);

    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!locked || !m_pConnectionHandle)
        return kMxErrNotNow;
    if (m_bTrgrReplyMode && !body) {
        ModifyReplyListenerThread(false);
        m_bTrgrReplyListen = false;
        std::this_thread::sleep_for(kListenerStopped);
        const int rc = SendRawTriggerOff();
        if (rc != kMxOk)
            return rc;
    }

    const std::string line = std::string(text) + "\r";
    mxrules::RawReadPlan plan = mxrules::PlanRawRead(line.c_str());
    if (plan.perProbe) {
        std::string list = m_sMxStatus.outputProbesText;
        if (list == "0") {
            Reply probes;
            unsigned rc = m_pConnectionHandle->Write("STR,12\r", 0);
            if (rc != kMxOk)
                return static_cast<int>(rc);
            std::memset(probes.text, 0, sizeof probes.text);
            rc = m_pConnectionHandle->Read(probes.text, probes.capacity, 1, 0, m_nRemoteMode != 0 ? 0 : -1);
            if (rc != kMxOk)
                return static_cast<int>(rc);
            probes.Cut(1);
            if (ReplyResult(probes.text, &probes.status) == kMxOk && probes.count >= 2)
                list = probes.Token(1);
        }
        // No list yet: the reply has at least its first line.
        plan.lines = std::max(1, mxrules::ProbeListCount(list));
    }
    bool switchOn = false;
    const bool triggerSwitch = mxrules::CommandHasTMS(line.c_str(), switchOn);

    char area[mxrules::kRawReplyBytes];
    std::memset(area, 0, sizeof area);
    unsigned rc = m_pConnectionHandle->Write(line.c_str(), 0);
    if (rc != kMxOk)
        return static_cast<int>(rc);
    rc = m_pConnectionHandle->Read(area, sizeof area, plan.lines, 0, plan.timeoutMs);
    if (rc != kMxOk)
        return static_cast<int>(rc);

    const std::size_t received = std::strlen(area);
    if (*size < received) {
        *size = received;
        return kMxErrBufferTooSmall;
    }
    SCmndStatus status{1, 99};
    GetStatus(area, &status);
    for (char& c : area)
        if (c == '\r')
            c = '\0';
    std::memcpy(reply, area, std::min(*size, sizeof area));
    *size = received;

    if (status.status == 0 && triggerSwitch) {
        m_bTrgrReplyMode = switchOn;
        m_bTrgrReplyListen = switchOn;
        if (!switchOn && !body)
            ModifyReplyListenerThread(false);
    }
    if (!m_bTrgrReplyMode)
        return kMxOk;
    m_bTrgrReplyListen = true;
    if (!body) {
        char ignored[Reply::kPlainBytes];
        if (m_pConnectionHandle->Write("TMS,1\r", 0) == kMxOk) {
            std::memset(ignored, 0, sizeof ignored);
            m_pConnectionHandle->Read(ignored, sizeof ignored, 1, 0, 0);
        }
        ModifyReplyListenerThread(true);
    } else if (triggerSwitch) {
        std::this_thread::sleep_for(kTriggerSwitched);
    }
    return kMxOk;
}
