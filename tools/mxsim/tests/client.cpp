/*
 * Gives the tests blocking-style calls with time-outs over a serial line and a TCP socket. Each
 * client opens its descriptor in the constructor and holds -1 after a failure, so a test checks
 * Ok() before it talks. Ask sends a command ending in CR and collects one reply: up to a CR on the
 * serial line, one length-prefixed frame on TCP. The reads wait in poll against a steady-clock
 * deadline and return whatever arrived, so a time-out shows up as short text, not as an error.
 */
#include "client.h"

#include "mxsim/engine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace mxsim_test {

namespace {

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

speed_t SpeedCode(int speed)
{
    // termios takes symbolic constants, which need not equal the baud number, hence the table.
    switch (speed) {
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        case 460800:
            return B460800;
        case 921600:
            return B921600;
        default:
            return B0;
    }
}

// Reads into out until `done` or time-out; returns false on EOF/error.
template <class Done>
bool ReadUntil(int fd, std::string* out, int timeoutMs, Done done)
{
    // The deadline is fixed once, so a peer that trickles bytes can't extend the wait; each pass
    // polls only for the time left.
    const long long end = NowMs() + timeoutMs;
    while (!done(*out)) {
        const long long left = end - NowMs();
        if (left <= 0)
            return true;
        pollfd p = {fd, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return true;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        out->append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string Visible(const std::string& bytes) { return mxsim::Printable(bytes); }

SerialClient::SerialClient(const std::string& path, int speed, int stopBits)
{
    // O_NONBLOCK keeps open from waiting for a carrier and makes a read with nothing to fetch give
    // EAGAIN, which ReadUntil answers by polling again.
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return;
    if (!SetSpeed(speed, stopBits)) {
        close(fd_);
        fd_ = -1;
    }
}

SerialClient::~SerialClient()
{
    if (fd_ >= 0)
        close(fd_);
}

bool SerialClient::SetSpeed(int speed, int stopBits)
{
    termios t{};
    if (tcgetattr(fd_, &t) != 0)
        return false;
    // Must come before the flags below: cfmakeraw itself selects 8 data bits and no parity and
    // would undo CS7 and PARENB.
    cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARODD | CSTOPB);
    t.c_cflag |= CS7 | PARENB | CRTSCTS | CLOCAL | CREAD;
    if (stopBits == 2)
        t.c_cflag |= CSTOPB;
    cfsetispeed(&t, SpeedCode(speed));
    cfsetospeed(&t, SpeedCode(speed));
    // On a pseudo-terminal the kernel keeps 8 data bits and no parity, and
    // glibc then reports EINVAL although the speed and stop bits were set: so
    // check what the line holds instead of the result.
    tcsetattr(fd_, TCSANOW, &t);
    termios now{};
    return tcgetattr(fd_, &now) == 0 && cfgetospeed(&now) == SpeedCode(speed) &&
           ((now.c_cflag & CSTOPB) != 0) == (stopBits == 2);
}

bool SerialClient::Write(const std::string& bytes)
{
    // A partial write counts as a failure, so true means the descriptor took every byte.
    return write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string SerialClient::ReadLines(int lines, int timeoutMs)
{
    std::string out;
    // The CRs are counted over the whole buffer after each chunk. Bytes that arrive in the same
    // chunk after the last wanted CR stay in the result, so it can hold more than `lines` lines.
    ReadUntil(fd_, &out, timeoutMs, [&](const std::string& s) {
        int crs = 0;
        for (char c : s)
            crs += c == '\r';
        return crs >= lines;
    });
    return out;
}

std::string SerialClient::ReadFor(int ms)
{
    std::string out;
    ReadUntil(fd_, &out, ms, [](const std::string&) { return false; });
    return out;
}

bool SerialClient::WaitHangup(int timeoutMs)
{
    const long long end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        pollfd p = {fd_, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            if (p.revents & (POLLHUP | POLLERR))
                return true;
            // Pending data is read and dropped; left in place, it would make poll return at once
            // on every pass and the loop would spin until the deadline.
            char buf[256];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n == 0 || (n < 0 && errno == EIO))
                return true;
        }
    }
    return false;
}

std::string SerialClient::Ask(const std::string& command, int timeoutMs)
{
    if (!Write(command + "\r"))
        return "<write failed>";
    return ReadLines(1, timeoutMs);
}

std::string HostFrame(const std::string& text)
{
    // The length goes low byte first after two zero bytes: "XYZ,1\r" has 6 bytes and gets 00 00 06
    // 00, while 300 bytes (0x12c) would get 00 00 2c 01.
    std::string f(4, '\0');
    f[2] = static_cast<char>(text.size() & 0xff);
    f[3] = static_cast<char>((text.size() >> 8) & 0xff);
    return f + text;
}

TcpClient::TcpClient(const std::string& address, std::uint16_t port)
{
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

TcpClient::~TcpClient()
{
    if (fd_ >= 0)
        close(fd_);
}

bool TcpClient::SendFrame(const std::string& text) { return SendRaw(HostFrame(text)); }

bool TcpClient::SendRaw(const std::string& bytes)
{
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; the default SIGPIPE
    // would end the whole test process.
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string TcpClient::ReadBytes(std::size_t n, int timeoutMs)
{
    std::string out;
    const long long end = NowMs() + timeoutMs;
    while (out.size() < n) {
        const long long left = end - NowMs();
        if (left <= 0)
            break;
        pollfd p = {fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buf[4096];
        // Never asks for more than is still missing, so the bytes of a following frame stay in the
        // socket for the next call. ReadFrame depends on this.
        const ssize_t r = recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
        if (r <= 0)
            break;
        out.append(buf, static_cast<std::size_t>(r));
    }
    return out;
}

std::string TcpClient::ReadFrame(int timeoutMs)
{
    // Header and payload each get the full time-out, so a call can last up to twice timeoutMs. A
    // short header is returned as it came, and Ask shows it in its "no frame" text.
    std::string h = ReadBytes(4, timeoutMs);
    if (h.size() < 4)
        return h;
    // The casts matter where char is signed: a length byte of 0x90 would otherwise be extended to
    // a negative number and spoil the sum.
    const std::size_t len = static_cast<unsigned char>(h[2]) | (static_cast<unsigned char>(h[3]) << 8);
    return h + ReadBytes(len, timeoutMs);
}

std::string TcpClient::ReadFor(int ms)
{
    std::string out;
    ReadUntil(fd_, &out, ms, [](const std::string&) { return false; });
    return out;
}

bool TcpClient::WaitClosed(int timeoutMs)
{
    const long long end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        pollfd p = {fd_, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char buf[256];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0)
                return true;
        }
    }
    return false;
}

std::string TcpClient::Ask(const std::string& command, int timeoutMs)
{
    if (!SendFrame(command + "\r"))
        return "<send failed>";
    const std::string f = ReadFrame(timeoutMs);
    return f.size() >= 4 ? f.substr(4) : "<no frame: " + Visible(f) + ">";
}

}  // namespace mxsim_test
