#include "CommPort.h"

#include "MXSDK2Comm.h"
#include "PortOpenError.h"
#include "ResultCodes.h"
#include "platform/UsbRemovalListener.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The bytes taken off the line at a time while a late reply is dropped,
// and how long one take waits for more.
constexpr std::size_t kOwedChunkBytes = 4096;
constexpr unsigned long kOwedChunkWaitMs = 20;

// The instrument's answer to an empty command, "ERnn" and its CR, ends the
// bytes seen so far (`last` holds the latest five, oldest first). It
// follows the late reply's last line, or its binary samples, directly.
bool EndsWithEmptyCommandAnswer(const char (&last)[5])
{
    return last[0] == 'E' && last[1] == 'R' && std::isdigit(static_cast<unsigned char>(last[2])) &&
           std::isdigit(static_cast<unsigned char>(last[3])) && last[4] == '\r';
}

// The library's code of a read as the SDK's.
unsigned int ReadCode(unsigned int code)
{
    switch (code) {
        case kCommOk:
            return kMxOk;
        case kCommNotOpen:
            return kMxSerialClosed;
        case kCommReadFailed:
        case kCommBufferTooSmall:
            return kMxSerialReadFailed;
        case kCommCancelled:
            return kMxSerialReadCancelled;
        default:  // time-out and whatever else fails a read
            return kMxSerialReadTimeout;
    }
}

// What m_spec holds while the port is not open after an attempt.
SCommPortSpec PlaceholderSpec()
{
    SCommPortSpec spec;
    spec.locationId = -1;
    spec.path = "COM";
    spec.baudRate = spec.dataBits = spec.parity = spec.stopBits = spec.flowControl = spec.timeoutMs = -1;
    spec.handshake = false;
    return spec;
}

}  // namespace

CCommPort::CCommPort() = default;

CCommPort::~CCommPort()
{
    Close();
    // Reclaims the listener thread: joined, or detached when this runs on it.
    m_listener.reset();
}

unsigned int CCommPort::Open(const SConnectionSpec* spec)
{
    int expected = kClosed;
    // Any state but closed refuses: opening or active, and also a port being
    // closed or just lost.
    if (!m_state.compare_exchange_strong(expected, kOpening))
        return kMxSerialOpenFailed;

    const auto* comm = dynamic_cast<const SCommPortSpec*>(spec);
    if (comm == nullptr) {
        m_state = kClosed;
        return kMxErrInvalidArgument;
    }
    std::weak_ptr<CConnectionHandle> self = weak_from_this();
    if (self.expired()) {
        m_state = kClosed;
        return kMxPortUnavailable;
    }
    const SCommPortSpec wanted = *comm;
    SetSpec(PlaceholderSpec());
    if (wanted.timeoutMs < 0) {
        m_state = kClosed;
        return kMxPortInvalidTimeout;
    }
    // The listener of an earlier unplug: reclaimed when it has ended; a port
    // whose unplug is still being handled is not opened again.
    if (m_listener) {
        if (!m_listener->Finished() || m_listener->OnListenerThread()) {
            m_state = kClosed;
            return kMxSerialOpenFailed;
        }
        m_listener.reset();
    }

    errno = 0;
    const unsigned int opened = CommOpen(
        wanted.path.c_str(), static_cast<unsigned long>(wanted.baudRate), static_cast<unsigned char>(wanted.dataBits),
        static_cast<unsigned char>(wanted.parity), static_cast<unsigned char>(wanted.stopBits), wanted.flowControl);
    if (opened != kCommOk) {
        m_state = kClosed;
        // The system's reason (a device node the user may not open) for the
        // caller to tell; the result code stays.
        if (opened == kCommOpenFailed) {
            mxport::RecordOpenError(wanted.path, errno);
            return kMxSerialOpenFailed;
        }
        if (opened == kCommSetSettingsFailed)
            return kMxSerialSetStatusFailed;
        return kMxSerialGetStatusFailed;
    }
    SetSpec(wanted);
    m_forcedClose = false;

    // No USB device with the location id (Bluetooth, plain serial): no
    // listener. The listener holds the port weakly, so that the port's owner
    // decides when it goes and its close can always end the thread.
    m_listener = mxplatform::UsbRemovalListener::Start(m_spec.locationId, [self] {
        std::shared_ptr<CConnectionHandle> port = self.lock();
        if (port)
            static_cast<CCommPort*>(port.get())->OnDeviceRemoved();
    });

    expected = kOpening;
    // An unplug already handled keeps its error state.
    m_state.compare_exchange_strong(expected, kActive);
    return kMxOk;
}

void CCommPort::SetSpec(const SCommPortSpec& spec)
{
    std::lock_guard<std::mutex> lock(m_pathMutex);
    m_spec = spec;
}

unsigned int CCommPort::CancelRead()
{
    std::lock_guard<std::mutex> lock(m_pathMutex);
    return CommCancelRead(IsClosed() ? nullptr : m_spec.path.c_str());
}

void CCommPort::OnDeviceRemoved()
{
    std::lock_guard<std::mutex> lock(m_unplugMutex);
    // A port that its owner is closing, or has closed, reports nothing.
    int state = m_state.load();
    do {
        if (state != kOpening && state != kActive)
            return;
    } while (!m_state.compare_exchange_weak(state, kError));
    CancelRead();
    ForceClosePort();
}

void CCommPort::StopListener()
{
    if (!m_listener || m_forcedClose)
        return;
    // Joined unless it runs the unplug handler right now (which may wait for
    // a lock held by this caller); the destructor or the next Open reclaims
    // it then.
    if (m_listener->Stop())
        m_listener.reset();
}

unsigned int CCommPort::Close()
{
    int state = m_state.load();
    do {
        if (state == kClosed || state == kClosing)
            return kMxSerialClosed;
    } while (!m_state.compare_exchange_weak(state, kClosing));
    StopListener();
    const unsigned int code = CommClose(m_spec.path.c_str());
    m_state = kClosed;
    return code;
}

// A closed port answers as the library does for a path it does not have
// open, also when another port has opened the same path since.
unsigned int CCommPort::Read(char* buffer, std::size_t capacity, int lineCount, int, int timeoutMs)
{
    if (IsClosed())
        return kMxSerialClosed;
    const int timeout = timeoutMs < 0 ? m_spec.timeoutMs : timeoutMs;
    // -1 widens to all bits set: read until the time-out.
    const unsigned long lines = static_cast<unsigned long>(static_cast<long>(lineCount));
    const unsigned int code = CommRead(m_spec.path.c_str(), buffer, capacity, lines,
                                       static_cast<unsigned long>(timeout), m_spec.handshake ? 1 : 0);
    // A reply cut off by the time-out or a cancel may still be arriving, one
    // longer than the buffer may be followed by more: the next command waits
    // for the line to settle first. After a read that got nothing the next
    // command waits for the instrument to catch up (Purge).
    const bool cut = (code == kCommTimeout || code == kCommCancelled) && buffer != nullptr && buffer[0] != '\0';
    if (cut || code == kCommBufferTooSmall)
        MarkOutOfStep();
    // A command the instrument had long to answer and did not: its reply may
    // still come, after the next command has gone out. (Short reads that
    // time out ask whether anybody is there; their silence is an answer.)
    if (code == kCommTimeout && !cut && (timeout == 0 || timeout >= kDefaultPortTimeoutMs))
        m_replyOwed = true;
    return ReadCode(code);
}

unsigned int CCommPort::ReadBytes(char* buffer, std::size_t capacity, int count, int timeoutMs)
{
    return ReadBytes(buffer, capacity, count, nullptr, timeoutMs);
}

unsigned int CCommPort::ReadBytes(char* buffer, std::size_t capacity, int count, int* received, int timeoutMs)
{
    const int timeout = timeoutMs <= 0 ? m_spec.timeoutMs : timeoutMs;
    unsigned long n = 0;
    const unsigned int code =
        IsClosed() ? static_cast<unsigned int>(kCommNotOpen)
        : count < 0
            ? static_cast<unsigned int>(kCommBufferTooSmall)
            : CommReadBytes(m_spec.path.c_str(), buffer, capacity, static_cast<unsigned long>(count),
                            static_cast<unsigned long>(timeout < 0 ? 0 : timeout), &n, m_spec.handshake ? 1 : 0);
    if (received != nullptr)
        *received = static_cast<int>(n);
    return ReadCode(code);
}

unsigned int CCommPort::Write(const char* text, int length)
{
    if (IsClosed())
        return kMxSerialClosed;
    // An instrument still owing a reply that has not caught up gets no new
    // command: its answer would be taken for the owed one's. A line that
    // cannot be purged otherwise fails the write below with its own code.
    if (text != nullptr && text[0] != '\0') {
        const bool owed = m_replyOwed.load();
        const unsigned int purged = Purge();
        if (owed && purged != kMxOk)
            return purged;
    }
    const unsigned int code = CommWrite(m_spec.path.c_str(), text, static_cast<unsigned long>(length < 0 ? 0 : length),
                                        m_spec.handshake ? 1 : 0);
    if (code == kCommOk)
        return kMxOk;
    return code == kCommNotOpen ? kMxSerialClosed : kMxSerialWriteFailed;
}

unsigned int CCommPort::ReadSize(unsigned long* size)
{
    if (IsClosed())
        return kMxSerialClosed;
    const unsigned int code = CommReadSize(m_spec.path.c_str(), size);
    if (code == kCommOk)
        return kMxOk;
    if (code == kCommNotOpen)
        return kMxSerialClosed;
    if (code == kCommReadFailed)
        return kMxSerialReadFailed;
    return kMxSerialReadTimeout;
}

unsigned int CCommPort::StopRead() { return CancelRead(); }

unsigned int CCommPort::Purge()
{
    if (IsClosed())
        return kMxOk;  // nothing waits on a closed port
    if (m_replyOwed.load()) {
        const unsigned int caughtUp = SkipOwedReply();
        if (caughtUp != kMxOk)
            return caughtUp;
        m_replyOwed = false;
    }
    const bool settle = m_outOfStep.exchange(false);
    const unsigned int code =
        CommDiscardInput(m_spec.path.c_str(), settle ? kSettleQuietMs : 0, settle ? kSettleLimitMs : 0);
    if (code == kCommOk)
        return kMxOk;
    return code == kCommNotOpen ? kMxSerialClosed : kMxSerialReadFailed;
}

// The instrument answers in order and refuses an empty line with an error
// line: what comes before that answer to a lone CR is the late reply, and
// is dropped, however late it comes within the port's time-out. Then the
// line settles, so that the answers to earlier lone CRs that were never
// awaited to their end go too. An instrument that does not answer in that
// time still owes the reply; the next command asks again.
unsigned int CCommPort::SkipOwedReply()
{
    const char* path = m_spec.path.c_str();
    (void)CommDiscardInput(path, 0, 0);
    if (CommWrite(path, "\r", 1, m_spec.handshake ? 1 : 0) != kCommOk)
        return kMxSerialWriteFailed;
    const int waitMs = m_spec.timeoutMs > 0 ? m_spec.timeoutMs : kDefaultPortTimeoutMs;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    char chunk[kOwedChunkBytes + 1];
    char last[5] = {0, 0, 0, 0, 0};
    for (;;) {
        if (std::chrono::steady_clock::now() >= end)
            return kMxSerialReadTimeout;
        unsigned long got = 0;
        const unsigned int code =
            CommReadBytes(path, chunk, sizeof chunk, kOwedChunkBytes, kOwedChunkWaitMs, &got, m_spec.handshake ? 1 : 0);
        if (code != kCommOk && code != kCommTimeout)
            return ReadCode(code);
        bool answered = false;
        for (unsigned long i = 0; i < got && !answered; ++i) {
            std::memmove(last, last + 1, sizeof last - 1);
            last[sizeof last - 1] = chunk[i];
            answered = EndsWithEmptyCommandAnswer(last);
        }
        if (answered)
            break;
    }
    MarkOutOfStep();
    return kMxOk;
}

unsigned int CCommPort::SetSerialNo(std::string serialNo)
{
    std::lock_guard<std::mutex> lock(m_pathMutex);
    m_spec.serialNo = std::move(serialNo);
    return 0;
}

unsigned int CCommPort::GetPortID(std::string* id)
{
    if (id != nullptr)
        *id = m_spec.path;
    return 0;
}

unsigned int CCommPort::GetPortNo(long long* number)
{
    if (number == nullptr)
        return 0;
    const std::string& path = m_spec.path;
    *number = path.size() > 3 && std::isdigit(static_cast<unsigned char>(path[3]))
                  ? std::strtoll(path.c_str() + 3, nullptr, 10)
                  : 0;
    return 0;
}

unsigned int CCommPort::GetType(tagConnectionType* type)
{
    if (type != nullptr)
        *type = kConnectionSerial;
    return 0;
}

void CCommPort::ForceClosePort()
{
    CommClose(m_spec.path.c_str());
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        callback = m_disconnectCallback;
    }
    if (callback)
        callback();
}

void CCommPort::SetForcedClose(bool forced) { m_forcedClose = forced; }

void CCommPort::SetDeviceDisconnectCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_disconnectCallback = std::move(callback);
}

bool CCommPort::HasUnplugListener() const { return m_listener != nullptr; }
