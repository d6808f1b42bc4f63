#include "MXSDK2Comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "LineCollector.h"
#include "SerialPortsMap.h"
#include "SerialSettings.h"

namespace mxcomm {

namespace {

constexpr unsigned long kDefaultReadTimeoutMs = 15000;  // a read's "no limit" still ends
constexpr auto kCloseReplyWait = std::chrono::milliseconds(100);
constexpr auto kDtrSettle = std::chrono::milliseconds(300);
constexpr int kSliceMs = 1;
// A discard always has this long to take what waits at once.
constexpr unsigned long kDiscardMinimumMs = 50;

// Raw monotonic clock in milliseconds; 0 when it cannot be read.
unsigned long long GetTickCount64()
{
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &ts) != 0)
        return 0;
    return static_cast<unsigned long long>(ts.tv_sec) * 1000ull +
           static_cast<unsigned long long>(ts.tv_nsec) / 1000000ull;
}

unsigned long long ElapsedSince(unsigned long long start)
{
    const unsigned long long now = GetTickCount64();
    return now > start ? now - start : 0;
}

enum class Wait { Ready, HungUp, Nothing, Failed };

// One slice of waiting for input. HungUp: the line is gone (device removed,
// other end closed); reads then return 0 for ever.
Wait WaitReadable(int fd, int sliceMs = kSliceMs)
{
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, sliceMs);
    if (r > 0)
        return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) ? Wait::HungUp : Wait::Ready;
    if (r == 0)
        return Wait::Nothing;
    return Wait::Failed;
}

bool IsOpen(const tagSerialPort& port) { return port.fd.load() != -1 && port.isOpen.load() != 0; }

// What a single read may take off the line at once.
constexpr std::size_t kReadChunk = 4096;

std::size_t Buffered(const tagSerialPort& port) { return port.input.size() - port.inputStart; }

// The next buffered byte; call only when Buffered(port) > 0.
char TakeBuffered(tagSerialPort& port)
{
    const char c = port.input[port.inputStart++];
    if (port.inputStart == port.input.size()) {
        port.input.clear();
        port.inputStart = 0;
    }
    return c;
}

void DropBuffered(tagSerialPort& port)
{
    port.input.clear();
    port.inputStart = 0;
}

// Takes what the line holds into the port's buffer after a wait that found
// it readable (or hung up): false when the read failed or the line is gone.
bool FillBuffer(tagSerialPort& port, int fd, Wait w)
{
    char chunk[kReadChunk];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if ((n < 0 && errno != EINTR && errno != EAGAIN) || (n == 0 && w == Wait::HungUp))
        return false;
    if (n > 0)
        port.input.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// Reads the modem-control lines and changes nothing: 9 when they could be
// read, 0 when not. A read must never hold the instrument's output back, so
// no line is touched whatever `level` asks.
unsigned int FlowCtrl(const tagSerialPort& port)
{
    if (!IsOpen(port))
        return kCommNotOpen;
    int bits = 0;
    if (ioctl(port.fd.load(), TIOCMGET, &bits) == 0)
        return kCommQueryFailed;
    return kCommOk;
}

// The common entry of the I/O operations: takes the port's lock when the
// port has one and checks the record. The destructor of a read operation's
// access clears the pending-reply flag before it releases the lock.
class PortAccess {
public:
    explicit PortAccess(bool isRead) : isRead_(isRead) {}
    PortAccess(const PortAccess&) = delete;
    PortAccess& operator=(const PortAccess&) = delete;
    ~PortAccess()
    {
        if (held_.owns_lock() && isRead_) {
            snap_.lock->isWriteRead = false;
            snap_.lock->replyRead.notify_all();
        }
    }

    // 0, or kCommNotOpen. `markPending` sets the pending-reply flag once the
    // lock is held; `requireOpen` is false only for the input-queue query.
    unsigned int Enter(const char* path, bool markPending, bool requireOpen)
    {
        auto map = SerialPortsMap::GetInstance();
        if (!map)
            return kCommNotOpen;
        snap_ = map->Snapshot(path);
        if (snap_.lock) {
            held_ = std::unique_lock<std::mutex>(snap_.lock->mutex);
            if (snap_.lock->isClosed)
                return kCommNotOpen;
            if (markPending)
                snap_.lock->isWriteRead = true;
        }
        if (!snap_.port)
            return kCommNotOpen;
        if (requireOpen && !IsOpen(*snap_.port))
            return kCommNotOpen;
        return kCommOk;
    }

    tagSerialPort& Port() { return *snap_.port; }
    int Fd() const { return snap_.port->fd.load(); }
    void MarkWritten()
    {
        if (held_.owns_lock())
            snap_.lock->isWriteRead = true;
    }

private:
    bool isRead_;
    PortSnapshot snap_;
    std::unique_lock<std::mutex> held_;
};

}  // namespace

}  // namespace mxcomm

using namespace mxcomm;

unsigned int CommOpen(const char* path, unsigned long speed, unsigned char dataBits, unsigned char parity,
                      unsigned char stopBits, int flowControl)
{
    if (!path)
        return kCommOpenFailed;
    auto map = SerialPortsMap::GetInstance();
    if (!map)
        return kCommOpenFailed;
    auto entry = map->Find(path, true);
    if (!entry)
        return kCommOpenFailed;
    std::lock_guard<std::mutex> serial(entry->openClose);

    const PortSnapshot current = map->Snapshot(*entry);
    if (current.port && current.port->isOpen.load())
        return kCommAlreadyOpen;

    std::shared_ptr<tagSerialPort> port;
    std::shared_ptr<CommLock> lock;
    try {
        port = std::make_shared<tagSerialPort>();
        lock = std::make_shared<CommLock>();
    } catch (...) {
        return kCommOpenFailed;
    }

    // Without O_NONBLOCK the open would wait for carrier detect; the callout
    // behaviour wanted here never does. Blocking I/O is set right after.
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return kCommOpenFailed;
    auto fail = [fd](unsigned int code) {
        close(fd);
        return code;
    };
    if (ioctl(fd, TIOCEXCL) != 0)
        return fail(kCommOpenFailed);
    if (fcntl(fd, F_SETFL, 0) != 0)
        return fail(kCommOpenFailed);
    if (tcgetattr(fd, &port->savedSettings) != 0)
        return fail(kCommGetSettingsFailed);
    if (BuildSerialSettings(port->savedSettings, speed, dataBits, parity, stopBits, flowControl,
                            &port->currentSettings) != kCommOk)
        return fail(kCommSetSettingsFailed);
    if (tcsetattr(fd, TCSANOW, &port->currentSettings) != 0)
        return fail(kCommSetSettingsFailed);

    // Pulse DTR; a pty has no modem lines, which is no error.
    int dtr = TIOCM_DTR;
    (void)ioctl(fd, TIOCMBIS, &dtr);
    (void)ioctl(fd, TIOCMBIC, &dtr);
    std::this_thread::sleep_for(kDtrSettle);
    tcflush(fd, TCIOFLUSH);

    port->fd = fd;
    port->isOpen = 1;
    port->flowControl = flowControl;
    map->Install(*entry, std::move(port), std::move(lock));
    return kCommOk;
}

unsigned int CommClose(const char* path)
{
    if (!path)
        return kCommReadFailed;
    auto map = SerialPortsMap::GetInstance();
    if (!map)
        return kCommNotOpen;
    auto entry = map->Find(path, false);
    if (!entry)
        return kCommNotOpen;
    std::lock_guard<std::mutex> serial(entry->openClose);

    const PortSnapshot snap = map->Snapshot(*entry);
    if (snap.port && IsOpen(*snap.port))
        snap.port->readEnabled = 0;  // a read in progress stops

    std::unique_lock<std::mutex> held;
    if (snap.lock) {
        held = std::unique_lock<std::mutex>(snap.lock->mutex);
        // Let a reply that is being read finish; a command whose reply nobody
        // reads does not keep the port open.
        snap.lock->replyRead.wait_for(held, kCloseReplyWait, [&] { return !snap.lock->isWriteRead; });
    }
    if (!snap.port || !IsOpen(*snap.port))
        return kCommNotOpen;

    tagSerialPort& port = *snap.port;
    const int fd = port.fd.load();
    tcflush(fd, TCIOFLUSH);
    (void)tcsetattr(fd, TCSANOW, &port.savedSettings);
    // The descriptor is gone even when close reports an error; keeping it in
    // the record would hand a recycled number to the next call.
    const int closed = close(fd);
    port.fd = -1;
    port.isOpen = 0;
    if (snap.lock) {
        snap.lock->isClosed = true;
        map->DropLock(*entry);
    }
    return closed == 0 ? kCommOk : kCommCloseFailed;
}

unsigned int CommWrite(const char* path, const char* text, unsigned long /*length*/, int handshake)
{
    if (!path)
        return kCommWriteFailed;
    PortAccess access(false);
    if (unsigned int rc = access.Enter(path, false, true))
        return rc;
    if (handshake)
        (void)FlowCtrl(access.Port());

    const size_t size = text ? std::strlen(text) : 0;
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = write(access.Fd(), text + sent, size - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return kCommWriteFailed;
        }
    }
    if (size > 0) {
        while (tcdrain(access.Fd()) != 0 && errno == EINTR) {
        }
        access.MarkWritten();
    }
    access.Port().readEnabled = 1;  // also for an empty text: the next read may go on
    return kCommOk;
}

unsigned int CommRead(const char* path, char* buffer, unsigned long capacity, unsigned long lineCount,
                      unsigned long timeoutMs, int handshake)
{
    if (!path)
        return kCommReadFailed;
    if (!buffer || capacity == 0)
        return kCommBufferTooSmall;
    buffer[0] = '\0';
    PortAccess access(true);
    if (unsigned int rc = access.Enter(path, false, true))
        return rc;

    tagSerialPort& port = access.Port();
    const int fd = access.Fd();
    const unsigned long long limit = timeoutMs == 0 ? kDefaultReadTimeoutMs : timeoutMs;
    const unsigned long long start = GetTickCount64();
    LineCollector lines(buffer, capacity, lineCount);
    bool complete = false, failed = false, overflow = false, timedOut = false, cancelled = false;

    for (;;) {
        // What an earlier read left comes first; the line is waited for only
        // when nothing is left.
        const Wait w = Buffered(port) > 0 ? Wait::Ready : WaitReadable(fd);
        // A disarmed port hands nothing out: the bytes stay for the next read.
        if (port.readEnabled.load() == 0) {
            cancelled = true;
            break;
        }
        if (Buffered(port) == 0 && w != Wait::Nothing && !FillBuffer(port, fd, w))
            failed = true;
        while (!complete && Buffered(port) > 0) {
            const char c = TakeBuffered(port);
            if (overflow || lines.Full()) {
                overflow = true;  // the reply goes on beyond the caller's buffer: read it to its end
                complete = lines.Discard(c) == LineCollector::Step::Complete;
            } else {
                complete = lines.Push(c) == LineCollector::Step::Complete;
            }
        }
        if (!complete && !failed && ElapsedSince(start) > limit)
            timedOut = true;
        if (port.readEnabled.load() == 0)
            cancelled = true;  // also when the reply has just completed
        if (complete || failed || timedOut || cancelled)
            break;
    }

    if (handshake)
        (void)FlowCtrl(port);
    if (cancelled)
        return kCommCancelled;
    if (failed)
        return kCommReadFailed;
    if (overflow)
        return kCommBufferTooSmall;
    if (timedOut)
        return lineCount == ULONG_MAX ? kCommOk : kCommTimeout;
    return kCommOk;
}

unsigned int CommReadBytes(const char* path, char* buffer, unsigned long capacity, unsigned long count,
                           unsigned long timeoutMs, unsigned long* received, int handshake)
{
    if (!path)
        return kCommReadFailed;
    if (received)
        *received = 0;
    if (!buffer || capacity == 0 || count > capacity - 1)
        return kCommBufferTooSmall;
    PortAccess access(true);
    if (unsigned int rc = access.Enter(path, true, true))
        return rc;

    tagSerialPort& port = access.Port();
    const int fd = access.Fd();
    const unsigned long long start = GetTickCount64();
    buffer[0] = '\0';
    unsigned long total = 0;
    bool failed = false, timedOut = false, cancelled = false;

    // What an earlier line read took off the line beyond its reply.
    while (total < count && Buffered(port) > 0 && port.readEnabled.load() != 0)
        buffer[total++] = TakeBuffered(port);
    for (;;) {
        const Wait w = total < count ? WaitReadable(fd) : Wait::Nothing;
        if (port.readEnabled.load() == 0) {
            cancelled = true;
            break;
        }
        if (w == Wait::Ready || w == Wait::HungUp) {
            const ssize_t n = read(fd, buffer + total, count - total);
            if (n < 0) {
                if (errno != EINTR && errno != EAGAIN)
                    failed = true;
            } else if (n == 0 && w == Wait::HungUp) {
                failed = true;
            } else {
                total += static_cast<unsigned long>(n);
            }
        }
        const bool complete = total >= count;
        if (!complete && !failed && ElapsedSince(start) > timeoutMs)
            timedOut = true;
        if (port.readEnabled.load() == 0)
            cancelled = true;
        if (complete || failed || timedOut || cancelled)
            break;
    }

    if (received)
        *received = total;
    if (handshake)
        (void)FlowCtrl(port);
    buffer[total] = '\0';
    if (cancelled)
        return kCommCancelled;
    if (timedOut)
        return kCommTimeout;
    if (total == count)
        return kCommOk;
    return kCommReadFailed;
}

unsigned int CommReadBytes(const char* path, char* buffer, unsigned long capacity, unsigned long count,
                           unsigned long timeoutMs, int handshake)
{
    return CommReadBytes(path, buffer, capacity, count, timeoutMs, nullptr, handshake);
}

unsigned int CommReadSize(const char* path, unsigned long* size)
{
    if (!path || !size)
        return kCommReadFailed;
    PortAccess access(true);
    if (unsigned int rc = access.Enter(path, true, false))
        return rc;
    int waiting = 0;
    if (ioctl(access.Fd(), FIONREAD, &waiting) != 0)
        return kCommQueryFailed;
    *size = static_cast<unsigned long>(waiting) + static_cast<unsigned long>(Buffered(access.Port()));
    return kCommOk;
}

unsigned int CommCancelRead(const char* path)
{
    if (!path)
        return kCommReadFailed;
    auto map = SerialPortsMap::GetInstance();
    if (!map)
        return kCommNotOpen;
    const PortSnapshot snap = map->Snapshot(path);
    if (!snap.port || !IsOpen(*snap.port))
        return kCommNotOpen;
    snap.port->readEnabled = 0;
    return kCommOk;
}

unsigned int CommPurge(const char* /*path*/) { return kCommOk; }

unsigned int CommDiscardInput(const char* path, unsigned long quietMs, unsigned long limitMs)
{
    if (!path)
        return kCommReadFailed;
    PortAccess access(false);
    if (unsigned int rc = access.Enter(path, false, true))
        return rc;
    const int fd = access.Fd();
    DropBuffered(access.Port());
    // Answered by the tty; an emulated device may not know the request, and
    // the reads below take what it holds all the same.
    (void)tcflush(fd, TCIFLUSH);
    const unsigned long long limit = limitMs > kDiscardMinimumMs ? limitMs : kDiscardMinimumMs;
    const unsigned long long start = GetTickCount64();
    unsigned long long lastByte = start;
    for (;;) {
        // Without a quiet time nothing is waited for: what waits now is dropped.
        const Wait w = WaitReadable(fd, quietMs > 0 ? kSliceMs : 0);
        if (w == Wait::Ready) {
            char chunk[4096];
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n > 0)
                lastByte = GetTickCount64();
            else if (n < 0 && errno != EINTR && errno != EAGAIN)
                return kCommReadFailed;
        } else if (w == Wait::HungUp || (w == Wait::Failed && errno != EINTR)) {
            return kCommReadFailed;
        } else if (w == Wait::Nothing && ElapsedSince(lastByte) >= quietMs) {
            return kCommOk;  // quiet: at once when nothing waits and no quiet time is asked for
        }
        if (ElapsedSince(start) >= limit)
            return kCommOk;
    }
}

unsigned int CommFlowCtrl(const char* path, int /*level*/)
{
    if (!path)
        return kCommNotOpen;
    auto map = SerialPortsMap::GetInstance();
    if (!map)
        return kCommNotOpen;
    const PortSnapshot snap = map->Snapshot(path);
    if (!snap.port)
        return kCommNotOpen;
    return FlowCtrl(*snap.port);
}
