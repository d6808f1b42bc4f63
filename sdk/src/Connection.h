// The port abstraction of the SDK: what every user of an instrument
// connection talks through, the port specifications that connections are
// opened from and compared by, and the connection lock.
//
// A port is always owned through a shared pointer (the connection manager
// holds one, the instrument and its probes hold more): the serial port needs
// a weak reference to itself for its USB-unplug listener.
//
// The port operations take no SDK lock. Every caller that writes a command
// and reads its reply holds the connection's CConnectionMutex from before the
// write until after the read; StopRead alone is meant for another thread,
// without that lock, while a read waits.
#ifndef MXSDK2_CONNECTION_H
#define MXSDK2_CONNECTION_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Kind of a port.
enum tagConnectionType : int {
    kConnectionSerial = 0,
    kConnectionEthernet = 1,
};

// Default read time-out of the specifications the SDK makes, in ms.
constexpr int kDefaultPortTimeoutMs = 15000;
// After a fault the line is let settle before the next command: what still
// arrives is dropped until nothing has come for kSettleQuietMs, at most
// kSettleLimitMs in all.
constexpr int kSettleQuietMs = 500;
constexpr int kSettleLimitMs = 3000;
// TCP port of the instruments.
constexpr long long kInstrumentTcpPort = 49152;

// What a port is opened from. Two specifications are equal when they name
// the same device: a second user asking for it gets the open connection,
// with the settings of its first opener.
struct SConnectionSpec {
    virtual ~SConnectionSpec() = default;
    virtual bool operator==(const SConnectionSpec& other) const = 0;
    bool operator!=(const SConnectionSpec& other) const { return !(*this == other); }
};

// A serial device. Equal to another serial specification with the same
// path (byte for byte); nothing else is compared.
struct SCommPortSpec : SConnectionSpec {
    long long locationId = 0;  // USB location id of the device, else the caller's port number
    std::string path;          // device path
    std::string serialNo;      // serial number of the instrument, set by SetSerialNo
    int baudRate = 0;          // bit/s
    int dataBits = 0;          // 5..8
    int parity = 0;            // 0 none, 1 odd, 2 even
    int stopBits = 0;          // 1 or 2
    int flowControl = 0;       // 0 none, 1 RTS/CTS, 2 DTR/DSR, 3 XON/XOFF
    int timeoutMs = 0;         // default read time-out
    bool handshake = false;    // passed to every read and write of the serial library

    // An empty specification (zeros and empty texts).
    SCommPortSpec() = default;
    // The instruments' line: 38400 bit/s, 7 data bits, even parity, 2 stop
    // bits, RTS/CTS, 15000 ms, handshake on.
    SCommPortSpec(std::string devicePath, long long location);

    bool operator==(const SConnectionSpec& other) const override;
};

// A TCP instrument. Equal to another TCP specification with the same
// address text; port and time-out are not compared.
struct SEthPortSpec : SConnectionSpec {
    std::string address;   // dotted IPv4 address
    std::string serialNo;  // serial number of the instrument, set by SetSerialNo
    long long port = kInstrumentTcpPort;
    int timeoutMs = 0;

    SEthPortSpec() = default;
    // Port 49152 and 15000 ms.
    explicit SEthPortSpec(std::string ipAddress);

    bool operator==(const SConnectionSpec& other) const override;
};

// The lock of one connection, shared by everything that talks over it and
// held for whole command transactions. Recursive: a locked operation may call
// another that locks. Meets the Lockable requirements (std::unique_lock).
class CConnectionMutex {
public:
    CConnectionMutex() = default;
    virtual ~CConnectionMutex() = default;
    CConnectionMutex(const CConnectionMutex&) = delete;
    CConnectionMutex& operator=(const CConnectionMutex&) = delete;

    bool lock()
    {
        m_mutex.lock();
        return true;
    }
    bool unlock()
    {
        m_mutex.unlock();
        return true;
    }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

// One port. Results are SDK result codes: 0 success, 2xx serial port,
// 3xx TCP port, 402 for a specification of the wrong kind.
//
// Reads store into the caller's buffer of `capacity` bytes, at most
// capacity - 1 of them followed by a NUL; a reply that does not fit fails
// with the port's read error (214 serial, 306 TCP).
class CConnectionHandle : public std::enable_shared_from_this<CConnectionHandle> {
public:
    enum State : int { kClosed = 0, kOpening = 1, kActive = 2, kClosing = 3, kError = 4 };

    CConnectionHandle() = default;
    virtual ~CConnectionHandle() = default;
    CConnectionHandle(const CConnectionHandle&) = delete;
    CConnectionHandle& operator=(const CConnectionHandle&) = delete;

    // Opens the port a specification of the port's own kind describes; 207
    // while the port is opening or open.
    virtual unsigned int Open(const SConnectionSpec* spec) = 0;
    // 212 for a port that is closed or closing.
    virtual unsigned int Close() = 0;
    // Reads a reply of lineCount CR-ended lines (-1: everything until the
    // time-out). `unused` is not used. A time-out below the port's threshold
    // (serial: negative, TCP: below 1) means the specification's.
    virtual unsigned int Read(char* buffer, std::size_t capacity, int lineCount, int unused, int timeoutMs) = 0;
    // Reads exactly `count` data bytes (capacity must leave room for a NUL).
    virtual unsigned int ReadBytes(char* buffer, std::size_t capacity, int count, int timeoutMs) = 0;
    // The same; *received (when not null) gets the number of bytes read.
    virtual unsigned int ReadBytes(char* buffer, std::size_t capacity, int count, int* received, int timeoutMs) = 0;
    // Sends `text` up to its NUL; `length` is not used. A command (a text
    // that is not empty) is preceded by Purge(), so that a late, extra or
    // stray reply is never taken for its answer; an empty text only arms
    // reading and discards nothing.
    virtual unsigned int Write(const char* text, int length) = 0;
    // Bytes waiting to be read.
    virtual unsigned int ReadSize(unsigned long* size) = 0;
    // Makes a read in progress on another thread return at once (cancelled).
    virtual unsigned int StopRead() = 0;
    // Discards the input that waits; on a line out of step (below), also
    // what arrives until the line has settled. 0, or the port's code.
    virtual unsigned int Purge() = 0;
    virtual unsigned int SetSerialNo(std::string serialNo) = 0;
    // Device path (serial) or IP address (TCP).
    virtual unsigned int GetPortID(std::string* id) = 0;
    virtual unsigned int GetPortNo(long long* number) = 0;
    virtual unsigned int GetType(tagConnectionType* type) = 0;

    bool IsClosed() const { return m_state.load() == kClosed; }
    bool IsOpening() const { return m_state.load() == kOpening; }
    bool IsActive() const { return m_state.load() == kActive; }
    bool IsClosing() const { return m_state.load() == kClosing; }
    bool IsError() const { return m_state.load() == kError; }

    // The replies on the line may no longer match the commands: a reply was
    // cut off by a time-out or a cancel, or overflowed the buffer (the ports
    // mark that themselves), or a caller found a reply that is not of its
    // form. The next Purge() lets the line settle first.
    void MarkOutOfStep() { m_outOfStep = true; }
    bool IsOutOfStep() const { return m_outOfStep.load(); }

    // Serial only (nothing for TCP): closes the device without the orderly
    // close and reports the loss; flags the port as force-closed; sets the
    // function called when the device is unplugged.
    virtual void ForceClosePort() = 0;
    virtual void SetForcedClose(bool forced) = 0;
    virtual void SetDeviceDisconnectCallback(std::function<void()> callback) = 0;

protected:
    // Written by the implementations only; the unplug listener changes it
    // from its own thread.
    std::atomic<int> m_state{kClosed};
    std::atomic<bool> m_outOfStep{false};
};

#endif
