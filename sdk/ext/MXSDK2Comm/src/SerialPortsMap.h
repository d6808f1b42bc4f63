// The library's process-wide table of ports, keyed by device path.
//
// Each successful CommOpen creates a fresh record and a fresh lock, both held
// by shared pointers: a thread that looked a port up keeps what it uses alive,
// and a close from another thread can never free it under that thread. A
// late waiter for the lock of a closed port finds `isClosed` and gives up.
#pragma once

#include <termios.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace mxcomm {

// One open (or, after its close, formerly open) port.
struct tagSerialPort {
    std::atomic<int> fd{-1};
    std::atomic<int> isOpen{0};
    int flowControl = -1;
    // Armed by every successful write, disarmed by CommCancelRead; the read
    // loops poll it and stop as cancelled when it is 0.
    std::atomic<int> readEnabled{0};
    // Bytes taken off the line but not yet handed out: a read takes all the
    // line has at once and hands out its reply from here, the rest staying
    // for the next read. Guarded by the port's lock.
    std::string input;
    std::size_t inputStart = 0;
    termios currentSettings{};
    termios savedSettings{};
};

// The lock of one port, from a successful open to the following close, and
// the flags it guards.
struct CommLock {
    std::mutex mutex;
    std::condition_variable replyRead;  // signalled when isWriteRead turns false
    bool isWriteRead = false;           // a written command awaits its reply
    bool isClosed = false;              // the port was closed while this lock existed
};

struct PortSnapshot {
    std::shared_ptr<tagSerialPort> port;  // null: the path was never opened
    std::shared_ptr<CommLock> lock;       // null: the port is not open
};

class SerialPortsMap {
public:
    // Per path; never removed, so that opens and closes of one path can be
    // serialised on `openClose` without holding the table's lock.
    struct Entry {
        std::mutex openClose;
        std::shared_ptr<tagSerialPort> port;  // guarded by the table's lock
        std::shared_ptr<CommLock> lock;       // guarded by the table's lock
    };

    static std::shared_ptr<SerialPortsMap> GetInstance();

    // The entry of `path`, or null when it has none (and `create` is false, or
    // memory ran out).
    std::shared_ptr<Entry> Find(const char* path, bool create);

    PortSnapshot Snapshot(const char* path);
    PortSnapshot Snapshot(Entry& entry);
    void Install(Entry& entry, std::shared_ptr<tagSerialPort> port, std::shared_ptr<CommLock> lock);
    void DropLock(Entry& entry);

private:
    static std::shared_ptr<SerialPortsMap> s_pInstance;

    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Entry>> entries_;
};

}  // namespace mxcomm
