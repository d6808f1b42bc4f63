/*
 * Runs the connection to one instrument over a non-blocking TCP socket: Open connects, Write sends
 * a framed text and arms reading, Read collects the reply through FrameReader, and Discard skips
 * unwanted frames to get back in step. Waits are polls of at most 1 ms, with the time limit
 * checked in between. A negative socket means no connection. Failures that leave the position in
 * the stream unknown go through Drop, so that a later call cannot take the rest of an old frame
 * for a new one.
 */
#include "MXSDK2SocketImpl.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "FrameReader.h"
#include "MXSDK2Socket.h"

namespace {

constexpr long long kConnectLimitMs = 30000;
constexpr long long kSendLimitMs = 30000;
constexpr long long kMinimumReadMs = 30000;
constexpr size_t kFrameBuffer = 8200;
constexpr size_t kMaxText = kFrameBuffer - 4;
constexpr int kSliceMs = 1;
constexpr int kKeepIdleS = 15;
constexpr int kKeepCount = 20;
constexpr int kKeepIntervalS = 6;
// A discard always has this long to take what waits at once.
constexpr long long kDiscardMinimumMs = 50;

// Milliseconds of a monotonic clock, so that setting the time of day can
// neither stretch nor cut a wait; 0 when it cannot be read.
unsigned long long GetTickCount64()
{
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return 0;
    return static_cast<unsigned long long>(ts.tv_sec) * 1000ull +
           static_cast<unsigned long long>(ts.tv_nsec) / 1000000ull;
}

// A reading that is not later than start counts as no time passed, so the unsigned subtraction
// cannot wrap into a huge value.
long long ElapsedSince(unsigned long long start)
{
    const unsigned long long now = GetTickCount64();
    return now > start ? static_cast<long long>(now - start) : 0;
}

bool SetOption(int fd, int level, int name, int value)
{
    return setsockopt(fd, level, name, &value, sizeof value) == 0;
}

// Waits in 1 ms slices until the connection in progress completes; true when
// it has, without error, within the limit.
bool AwaitConnect(int fd)
{
    const unsigned long long start = GetTickCount64();
    while (ElapsedSince(start) <= kConnectLimitMs) {
        pollfd p{fd, POLLOUT, 0};
        const int r = poll(&p, 1, kSliceMs);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            continue;
        // A socket also turns writable when its connect has failed; SO_ERROR tells the two apart,
        // 0 meaning connected.
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            return false;
        return error == 0;
    }
    return false;
}

}  // namespace

MXSDK2SocketImpl::~MXSDK2SocketImpl()
{
    if (socket >= 0)
        ::close(socket);
}

// Releases the descriptor and resets the members that describe the connection. The reading flag is
// left as it is; Close clears it itself.
void MXSDK2SocketImpl::Drop()
{
    if (socket >= 0)
        ::close(socket);
    socket = -1;
    host.clear();
    port = -1;
}

// The members are set only after the connect has succeeded, so a failed Open leaves the object as
// it was. The lookup runs before the test for an existing connection, so an unresolvable name
// gives kSockLookupFailed even on a connected object.
unsigned int MXSDK2SocketImpl::Open(const char* hostText, long long portNumber)
{
    if (!hostText || portNumber < 0 || portNumber > 65535)
        return kSockLookupFailed;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(portNumber);
    if (getaddrinfo(hostText, service.c_str(), &hints, &found) != 0 || !found)
        return kSockLookupFailed;
    // An object holds one connection; a second one would only be dropped again.
    if (socket >= 0) {
        freeaddrinfo(found);
        return kSockConnectFailed;
    }

    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    if (fd < 0) {
        freeaddrinfo(found);
        return kSockConnectFailed;
    }
    auto fail = [&](unsigned int code) {
        ::close(fd);
        freeaddrinfo(found);
        return code;
    };
    // Non-blocking mode must be set before connect, so that AwaitConnect can bound the wait; it
    // also lets the receive loops take what is there and stop at EAGAIN.
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail(kSockConnectFailed);
    // With these values a dead, silent peer is noticed after about 15 + 20 * 6 = 135 s.
    if (!SetOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1) || !SetOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepIdleS) ||
        !SetOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepCount) ||
        !SetOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepIntervalS))
        return fail(kSockOptionFailed);

    if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        // An interrupted connect goes on in the background, so EINTR is awaited like EINPROGRESS.
        if (errno != EINPROGRESS && errno != EAGAIN && errno != EINTR)
            return fail(kSockConnectFailed);
        if (!AwaitConnect(fd))
            return fail(kSockConnectFailed);
    }
    freeaddrinfo(found);
    socket = fd;
    host = hostText;
    port = portNumber;
    return kSockOk;
}

unsigned int MXSDK2SocketImpl::Close()
{
    if (socket < 0)
        return kSockCloseFailed;
    const int down = ::shutdown(socket, SHUT_WR);
    // Released whatever the shutdown says: nothing else would ever close it.
    Drop();
    reading = false;
    return down == 0 ? kSockOk : kSockCloseFailed;
}

unsigned int MXSDK2SocketImpl::Write(const char* text)
{
    const size_t size = text ? std::strlen(text) : 0;
    if (size > kMaxText)
        return kSockTextTooLong;
    // Armed before sending, so that a CancelRead arriving during the send is not overwritten
    // afterwards. A text that is too long returns above without arming.
    reading = true;
    if (socket < 0)
        return kSockSendFailed;

    unsigned char frame[kFrameBuffer];
    frame[0] = 0x00;
    frame[1] = 0x00;
    // Low byte first: a text of 300 bytes (0x012C) gives 2C 01. The 4 header bytes are not
    // counted.
    frame[2] = static_cast<unsigned char>(size & 0xFF);
    frame[3] = static_cast<unsigned char>(size >> 8);
    if (size > 0)
        std::memcpy(frame + 4, text, size);
    const size_t total = size + 4;

    // The whole frame or nothing usable: a frame cut short would garble every
    // later one, so a send that cannot finish drops the connection.
    const unsigned long long start = GetTickCount64();
    size_t sent = 0;
    while (sent < total) {
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error; otherwise SIGPIPE would by
        // default end the process.
        const ssize_t n = ::send(socket, frame + sent, total - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ElapsedSince(start) <= kSendLimitMs) {
            pollfd p{socket, POLLOUT, 0};
            (void)poll(&p, 1, kSliceMs);
            continue;
        }
        Drop();
        return kSockSendFailed;
    }
    return kSockOk;
}

// Loops over a 1 ms poll, taking bytes until FrameReader reports an end, the limit passes or
// reading is disarmed. If reading is not armed on entry, it takes nothing, closes the connection
// and returns kSockNotReading.
unsigned int MXSDK2SocketImpl::Read(char* buffer, unsigned long capacity, unsigned int lineCount, int timeoutMs)
{
    if (!buffer || capacity == 0)
        return kSockBufferTooSmall;
    buffer[0] = '\0';
    if (socket < 0)
        return kSockFrameError;

    const bool everyFrame = lineCount == UINT_MAX;
    const long long limit = timeoutMs < 0 ? -1 : (timeoutMs > kMinimumReadMs ? timeoutMs : kMinimumReadMs);
    const unsigned long long start = GetTickCount64();
    auto expired = [&] { return limit >= 0 && ElapsedSince(start) > limit; };

    mxsock::FrameReader frames(buffer, capacity, lineCount);
    unsigned int error = kSockOk;
    bool complete = false, timedOut = false;

    for (;;) {
        pollfd p{socket, POLLIN, 0};
        const int r = poll(&p, 1, kSliceMs);
        if (r < 0 && errno != EINTR) {
            error = kSockFrameError;
        } else if (r > 0) {
            // Take what has arrived, never more than the rest of the current frame.
            while (reading.load() && error == kSockOk && !complete) {
                unsigned char chunk[1024];
                // Header bytes are taken one by one, since the payload length is not yet known;
                // then at most the rest of the payload. A payload of 1500 bytes is asked for as 1,
                // 1, 1, 1, 1024 and 476 when the data is already there.
                size_t want = frames.Wanted();
                if (want > sizeof chunk)
                    want = sizeof chunk;
                const ssize_t n = ::recv(socket, chunk, want, 0);
                if (n == 0) {
                    error = kSockPeerClosed;
                } else if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    if (errno != EAGAIN && errno != EWOULDBLOCK)
                        error = kSockFrameError;
                    break;
                } else {
                    switch (frames.Feed(chunk, static_cast<size_t>(n))) {
                        case mxsock::FrameReader::Status::More:
                            break;
                        case mxsock::FrameReader::Status::Complete:
                            complete = true;
                            break;
                        case mxsock::FrameReader::Status::ShortReply:
                            error = kSockShortReply;
                            break;
                        case mxsock::FrameReader::Status::FramingError:
                            error = kSockFrameError;
                            break;
                        case mxsock::FrameReader::Status::Overflow:
                            error = kSockBufferTooSmall;
                            break;
                    }
                }
                // An instrument that keeps sending might never bring this loop to EAGAIN, so the
                // limit is tested here too.
                if (expired())
                    break;
            }
        }
        if (complete || error != kSockOk)
            break;
        if (expired()) {
            timedOut = true;
            break;
        }
        if (!reading.load()) {
            Drop();
            return kSockNotReading;
        }
    }

    // Collecting frames until the limit succeeds if the last frame is whole or none came; a limit
    // reached inside a frame is a timeout. Otherwise a cancel outranks the reply: if reading was
    // disarmed just after the last byte, the result is kSockNotReading and the connection is
    // dropped.
    unsigned int result;
    if (timedOut && !(everyFrame && frames.BetweenFrames()))
        result = kSockTimeout;
    else if (!reading.load())
        result = kSockNotReading;
    else
        result = error;
    // A shorter reply was taken whole: the stream is still in step with the
    // instrument, and the connection stays.
    if (result != kSockOk && result != kSockShortReply)
        Drop();
    return result;
}

// Only clears the flag and leaves the socket to the thread in Read, which tests the flag between
// its short polls and closes the connection itself.
unsigned int MXSDK2SocketImpl::CancelRead()
{
    reading = false;
    return kSockOk;
}

// Unlike Read, it receives in chunks without regard to frame ends, as whatever comes is dropped;
// headerSeen and payloadLeft carry the position from one chunk to the next, so a header or payload
// may be split anywhere.
unsigned int MXSDK2SocketImpl::Discard(int quietMs, int limitMs)
{
    if (socket < 0)
        return kSockFrameError;
    const long long limit = limitMs > kDiscardMinimumMs ? limitMs : kDiscardMinimumMs;
    const long long quiet = quietMs > 0 ? quietMs : 0;
    const unsigned long long start = GetTickCount64();
    unsigned long long lastByte = start;
    // Where the skipped stream stands: header bytes seen of the frame being
    // dropped, then the payload bytes still to come.
    int headerSeen = 0;
    unsigned char header[4] = {0};
    size_t payloadLeft = 0;
    auto betweenFrames = [&] { return headerSeen == 0 && payloadLeft == 0; };
    auto fail = [&](unsigned int code) {
        Drop();
        return code;
    };

    for (;;) {
        pollfd p{socket, POLLIN, 0};
        // Without a quiet time (and between frames) nothing is waited for.
        const int r = poll(&p, 1, quiet > 0 || !betweenFrames() ? kSliceMs : 0);
        if (r < 0 && errno != EINTR)
            return fail(kSockFrameError);
        bool took = false;
        while (r > 0 && ElapsedSince(start) < limit) {
            unsigned char chunk[1024];
            const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
            if (n == 0)
                return fail(kSockPeerClosed);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    return fail(kSockFrameError);
                break;
            }
            took = true;
            for (ssize_t i = 0; i < n; ++i) {
                if (payloadLeft > 0) {
                    // The rest of this frame's payload, or as much of it as came.
                    const size_t skip = std::min(payloadLeft, static_cast<size_t>(n - i));
                    payloadLeft -= skip;
                    // The loop's own ++i adds the last step. With a 4-byte payload starting at i =
                    // 4, i becomes 7 and then 8, the first header byte of the next frame.
                    i += static_cast<ssize_t>(skip) - 1;
                    continue;
                }
                header[headerSeen++] = chunk[i];
                if (headerSeen == 1 && header[0] != 0x01)
                    return fail(kSockFrameError);
                if (headerSeen == 2 && header[1] != 0x00)
                    return fail(kSockFrameError);
                if (headerSeen == 4) {
                    payloadLeft = header[2] + 256u * header[3];
                    headerSeen = 0;
                    if (payloadLeft == 0)
                        return fail(kSockFrameError);
                }
            }
        }
        // The quiet time ends the discard only between frames; inside one, only the limit, an
        // error or a close does. With quiet at 0, the first round between frames that takes
        // nothing returns.
        if (took)
            lastByte = GetTickCount64();
        else if (betweenFrames() && ElapsedSince(lastByte) >= quiet)
            return kSockOk;
        if (ElapsedSince(start) >= limit)
            return betweenFrames() ? kSockOk : fail(kSockFrameError);
    }
}
