// A raw test client of the simulator: termios on a PTY slave, plain sockets.
// It knows the wire formats only, nothing of the simulator's insides.
#pragma once

#include <cstdint>
#include <string>

namespace mxsim_test {

// "\r" -> "\\r" and so on, for readable failure messages.
std::string Visible(const std::string& bytes);

// A serial line opened as the SDK opens it: O_NOCTTY, raw, 7E2 with RTS/CTS.
class SerialClient {
public:
    explicit SerialClient(const std::string& path, int speed = 38400, int stopBits = 2);
    ~SerialClient();
    bool Ok() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    bool SetSpeed(int speed, int stopBits = 2);
    bool Write(const std::string& bytes);
    // Reads until `lines` CRs have arrived or the time-out; returns what came.
    std::string ReadLines(int lines, int timeoutMs);
    // Reads whatever arrives within the time.
    std::string ReadFor(int ms);
    // Waits for the other side to hang up (read gives EIO or 0, or POLLHUP).
    bool WaitHangup(int timeoutMs);
    // Write + ReadLines(1).
    std::string Ask(const std::string& command, int timeoutMs = 2000);

private:
    int fd_ = -1;
};

class TcpClient {
public:
    TcpClient(const std::string& address, std::uint16_t port);
    ~TcpClient();
    bool Ok() const { return fd_ >= 0; }
    // Host frame 00 00 lenLo lenHi + text.
    bool SendFrame(const std::string& text);
    bool SendRaw(const std::string& bytes);
    // Reads exactly n bytes (fewer on close or time-out).
    std::string ReadBytes(std::size_t n, int timeoutMs);
    // One reply frame: the 4 header bytes and the payload, as they came.
    std::string ReadFrame(int timeoutMs);
    std::string ReadFor(int ms);
    bool WaitClosed(int timeoutMs);
    std::string Ask(const std::string& command, int timeoutMs = 2000);  // payload of the reply

private:
    int fd_ = -1;
};

// Host frame bytes, written out by hand in the tests where it matters.
std::string HostFrame(const std::string& text);

}  // namespace mxsim_test
