// The process-wide registry of open instrument connections.
//
// A connection is the specification it was opened with, its port and its
// connection lock, all shared: the instrument object, its probes and the
// discovery object hold copies while they use it. Connections are named by
// handle ids 0, 1, 2, ... in order of creation, never reused within one
// manager. Two users of one device path (serial) or address (TCP) share one
// connection.
//
// Locks, always in this order: the table lock, then a connection lock.
// Every look-up of the table takes the table lock; SendCommandViaHandle and
// IsConnectionActive copy what they need under it and then take only the
// connection lock.
#ifndef MXSDK2_CONNECTIONMANAGER_H
#define MXSDK2_CONNECTIONMANAGER_H

#include "Connection.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The kind of port to create: 1 TCP; 0 and any other value serial.
enum tagConnectionTypes : int {
    kConnectionTypeSerial = 0,
    kConnectionTypeEthernet = 1,
};

struct tagConnectionStruct {
    std::shared_ptr<SConnectionSpec> spec;
    std::shared_ptr<CConnectionHandle> handle;
    std::shared_ptr<CConnectionMutex> mutex;
};

class MXSDK2ConnectionManager {
public:
    // Longest command a transaction sends: with its CR and the NUL it fills
    // the 100-byte line buffer.
    static constexpr std::size_t kMaxCommandLength = 98;

    // The current manager while anyone holds it; otherwise a new one with an
    // empty table. Safe to call from several threads at once.
    static std::shared_ptr<MXSDK2ConnectionManager> GetInstance();

    MXSDK2ConnectionManager();
    // Closes and drops every connection.
    ~MXSDK2ConnectionManager();
    MXSDK2ConnectionManager(const MXSDK2ConnectionManager&) = delete;
    MXSDK2ConnectionManager& operator=(const MXSDK2ConnectionManager&) = delete;

    // Finds the connection whose specification equals spec, or creates and
    // opens a new one (a port of kind `type` for a specification of that
    // kind). Ports in the error state are swept out first. A found port is
    // not opened here, even when closed. True with *id set on success; a
    // failed open changes nothing and uses up no id.
    bool CreateAndOpenPortConnection(const SConnectionSpec& spec, int* id, tagConnectionTypes type);
    bool CreateAndOpenCommPortConnection(const SCommPortSpec& spec, int* id);
    bool CreateAndOpenEthernetPortConnection(const SEthPortSpec& spec, int* id);

    // The lowest id whose specification equals spec.
    bool FindConnection(const SConnectionSpec& spec, int* id);
    // Under the connection lock: SetForcedClose(true) when forced, Close();
    // then the connection is removed. False for an invalid id.
    bool CloseAndRemoveConnection(int id, bool force);
    // Drops the connection without closing its port; false for an invalid id
    // or one without specification.
    bool RemoveConnection(int id);
    // Closes and removes every connection whose port lost its device (error
    // state); true when any was removed.
    bool CloseAndRemoveInvalidConnections();
    // Valid: 0..65535 and in the table.
    bool IsValidHandleID(int id);
    bool IsConnectionActive(int id);
    // The port's kind; serial (0) for an invalid id.
    tagConnectionType GetConnectionType(int id);
    // Copy the connection's port, lock or specification into the out pointer
    // when the id is in the table (else it is left as it was); always true.
    bool GetHandle(int id, std::shared_ptr<CConnectionHandle>& handle);
    bool GetMutex(int id, std::shared_ptr<CConnectionMutex>& mutex);
    bool GetSpec(int id, std::shared_ptr<SConnectionSpec>& spec);
    // Drop the port (closing it when active) or the lock; the connection
    // goes when both are gone. False for an id not in the table.
    bool DestroyHandle(int id);
    bool DestroyMutex(int id);

    // One command and one reply line under the connection lock: the command
    // and a CR are written, one line read (timeoutMs -1: the port's default;
    // "COM,0" with -1 waits 500 ms and takes silence for "OK00"), its status
    // judged. A port that was closed is opened for the transaction and closed
    // again after it, also when it fails; a port that was open stays open
    // whatever happens. On success `reply` gets the line without its CR (an
    // empty command sends a bare CR and accepts any reply).
    // 0; 200 the port opened here could not be closed again; 299 no such
    // connection or the port cannot be opened; 401 a command of 1, 2 or more
    // than 98 characters (nothing is sent); 405 the connection has no lock;
    // the port's 2xx/3xx code; 500 + nn for an ERnn reply (599 without code).
    int SendCommandViaHandle(int id, const std::string& command, std::string& reply, int timeoutMs, int writeLength);
    // A serial connection to `path` with the instruments' line settings and
    // locationId = portNo (found or opened; 299 when that fails), then
    // SendCommandViaHandle(id, command, reply, -1, 0). *id (when given) gets
    // the handle id.
    int SendCommandViaPathNameAndPortNo(const std::string& path, int portNo, const std::string& command,
                                        std::string& reply, int* id);
    // The same for a TCP connection to address:49152.
    int SendCommandViaEthIPAddress(const std::string& address, const std::string& command, std::string& reply, int* id);

    // Process-wide flag kept for the program; nothing in the SDK reads it.
    static void SetIsEmulator(bool emulator);
    static bool GetIsEmulator();

private:
    bool FindConnectionLocked(const SConnectionSpec& spec, int* id) const;
    bool IsValidLocked(int id) const;
    bool RemoveLocked(int id);

    std::map<int, tagConnectionStruct> m_connections;
    mutable std::recursive_mutex m_tableMutex;
    int m_nextHandleId = -1;
};

#endif
