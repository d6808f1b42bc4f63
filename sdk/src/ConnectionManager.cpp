/*
 * Keeps a table of instrument connections, each an id with a port specification, a port and the
 * lock for talking over it, so that users of one device share one port. Opening first clears out
 * ports in the error state, then reuses a matching entry or adds one under the next id. A command
 * transaction looks up its id, then writes, reads, purges and checks the status under the
 * connection lock. Where both locks are held together, the table lock is taken first and the
 * connection lock second; the opposite order can deadlock.
 */
#include "ConnectionManager.h"

#include "CommPort.h"
#include "EthernetPort.h"
#include "MXSDK2Other.h"
#include "MXSDK2ResultCodes.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int kMaxHandleId = 65535;
// Room for 98 characters, the CR and the NUL.
constexpr std::size_t kLineBufferSize = 100;
constexpr std::size_t kReplyBufferSize = 1200;
// A silent instrument is taken to have accepted "COM,0" after this long.
constexpr int kLocalModeWaitMs = 500;

std::atomic<bool> g_isEmulator{false};

std::mutex& InstanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Weak, so the manager lives only while some caller holds it. When the last one lets go, its
// destructor closes the ports, and the next GetInstance starts with an empty table.
std::weak_ptr<MXSDK2ConnectionManager>& WeakInstance()
{
    static std::weak_ptr<MXSDK2ConnectionManager> instance;
    return instance;
}

// Shared ownership of a new object, or null when memory runs out.
template <class T>
std::shared_ptr<T> MakeShared(T* object)
{
    if (object == nullptr)
        return nullptr;
    try {
        return std::shared_ptr<T>(object);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the constructor has deleted the object
    }
}

}  // namespace

std::shared_ptr<MXSDK2ConnectionManager> MXSDK2ConnectionManager::GetInstance()
{
    // Covers both the look-up and the creation, so two threads arriving together cannot each make
    // a manager. When memory runs out the result is null and the next call tries again.
    std::lock_guard<std::mutex> lock(InstanceMutex());
    std::shared_ptr<MXSDK2ConnectionManager> instance = WeakInstance().lock();
    if (!instance) {
        instance = MakeShared(new (std::nothrow) MXSDK2ConnectionManager);
        WeakInstance() = instance;
    }
    return instance;
}

void MXSDK2ConnectionManager::SetIsEmulator(bool emulator) { g_isEmulator = emulator; }

bool MXSDK2ConnectionManager::GetIsEmulator() { return g_isEmulator; }

MXSDK2ConnectionManager::MXSDK2ConnectionManager() = default;

MXSDK2ConnectionManager::~MXSDK2ConnectionManager()
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    // An entry is erased once both its port and its lock are gone, so each round removes one entry
    // and the loop ends. The port goes first because closing it still needs the lock.
    while (!m_connections.empty()) {
        const int id = m_connections.begin()->first;
        DestroyHandle(id);
        DestroyMutex(id);
    }
}

// The caller holds m_tableMutex. A true result also means that m_connections[id] finds an entry
// and does not insert an empty one.
bool MXSDK2ConnectionManager::IsValidLocked(int id) const
{
    return id >= 0 && id <= kMaxHandleId && m_connections.count(id) != 0;
}

bool MXSDK2ConnectionManager::IsValidHandleID(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    return IsValidLocked(id);
}

bool MXSDK2ConnectionManager::FindConnectionLocked(const SConnectionSpec& spec, int* id) const
{
    for (const auto& entry : m_connections) {
        const tagConnectionStruct& c = entry.second;
        // Entries that DestroyHandle or DestroyMutex has half emptied are passed over. The
        // comparison is the stored specification's own, so a serial one never matches a TCP one.
        // Without a match *id stays as it was.
        if (c.spec && c.handle && c.mutex && *c.spec == spec) {
            if (id != nullptr)
                *id = entry.first;
            return true;
        }
    }
    return false;
}

bool MXSDK2ConnectionManager::FindConnection(const SConnectionSpec& spec, int* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    return FindConnectionLocked(spec, id);
}

bool MXSDK2ConnectionManager::CreateAndOpenPortConnection(const SConnectionSpec& spec, int* id, tagConnectionTypes type)
{
    // Held through the opening as well: a second thread asking for the same device waits here and
    // then finds the finished entry, instead of trying to open the device again.
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    // Must come before the search. A port left in the error state, by an unplug for example, still
    // has its specification in the table and would otherwise be handed out as the open connection.
    CloseAndRemoveInvalidConnections();
    int found = -1;
    if (FindConnectionLocked(spec, &found)) {
        if (id != nullptr)
            *id = found;
        return true;
    }
    // Ids are never reused; past the last valid one nothing more is made.
    if (m_nextHandleId >= kMaxHandleId)
        return false;

    // The specification is copied, so the entry does not depend on the caller's object. One that
    // does not fit the requested type is refused before anything is created.
    tagConnectionStruct connection;
    if (type == kConnectionTypeEthernet) {
        const auto* eth = dynamic_cast<const SEthPortSpec*>(&spec);
        if (eth == nullptr)
            return false;
        connection.spec = MakeShared<SConnectionSpec>(new (std::nothrow) SEthPortSpec(*eth));
        connection.handle = MakeShared<CConnectionHandle>(new (std::nothrow) CEthernetPort);
    } else {
        const auto* comm = dynamic_cast<const SCommPortSpec*>(&spec);
        if (comm == nullptr)
            return false;
        connection.spec = MakeShared<SConnectionSpec>(new (std::nothrow) SCommPortSpec(*comm));
        connection.handle = MakeShared<CConnectionHandle>(new (std::nothrow) CCommPort);
    }
    connection.mutex = MakeShared(new (std::nothrow) CConnectionMutex);
    if (!connection.spec || !connection.handle || !connection.mutex)
        return false;
    // The port is already owned by a shared pointer here, which the serial port's Open requires
    // (299 otherwise). On failure the local struct releases everything and no id is used up.
    if (connection.handle->Open(connection.spec.get()) != 0)
        return false;

    // The counter moves only after the entry is stored. With m_nextHandleId at 4 the entry gets id
    // 5 and the counter follows to 5; if storing fails, the port just opened is closed and 5 stays
    // free.
    try {
        m_connections.emplace(m_nextHandleId + 1, connection);
    } catch (const std::bad_alloc&) {
        connection.handle->Close();
        return false;
    }
    ++m_nextHandleId;
    if (id != nullptr)
        *id = m_nextHandleId;
    return true;
}

bool MXSDK2ConnectionManager::CreateAndOpenCommPortConnection(const SCommPortSpec& spec, int* id)
{
    return CreateAndOpenPortConnection(spec, id, kConnectionTypeSerial);
}

bool MXSDK2ConnectionManager::CreateAndOpenEthernetPortConnection(const SEthPortSpec& spec, int* id)
{
    return CreateAndOpenPortConnection(spec, id, kConnectionTypeEthernet);
}

// Waits for a transaction in progress on the connection, and keeps the table locked meanwhile. The
// entry goes whatever Close returns; others that still hold the port keep the object, but closed.
bool MXSDK2ConnectionManager::CloseAndRemoveConnection(int id, bool force)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    if (!IsValidLocked(id))
        return false;
    // A copy, so that the port and its lock outlive the unlocking below and the erasing of the
    // entry.
    const tagConnectionStruct connection = m_connections[id];
    if (connection.handle) {
        std::unique_lock<CConnectionMutex> hold;
        if (connection.mutex)
            hold = std::unique_lock<CConnectionMutex>(*connection.mutex);
        // Has to precede Close: when this runs on the serial port's unplug listener thread, an
        // unforced close would wait for that same thread.
        if (force)
            connection.handle->SetForcedClose(true);
        connection.handle->Close();
    }
    return RemoveLocked(id);
}

bool MXSDK2ConnectionManager::RemoveLocked(int id)
{
    auto it = m_connections.find(id);
    if (it == m_connections.end())
        return false;
    m_connections.erase(it);
    return true;
}

// Takes the entry out without closing the port. Whoever still shares the port goes on using it,
// but a later search for the device no longer finds it.
bool MXSDK2ConnectionManager::RemoveConnection(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    if (!IsValidLocked(id) || !m_connections[id].spec)
        return false;
    return RemoveLocked(id);
}

bool MXSDK2ConnectionManager::CloseAndRemoveInvalidConnections()
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    bool removed = false;
    bool again = true;
    while (again) {
        again = false;
        // Erasing invalidates the iterator, so the scan starts again from the end after each
        // removal. It finishes because an entry chosen here has a specification, without which
        // RemoveConnection would refuse it and the same entry would come up again.
        for (auto it = m_connections.rbegin(); it != m_connections.rend(); ++it) {
            const tagConnectionStruct connection = it->second;
            if (!connection.spec || !connection.handle || !connection.mutex || !connection.handle->IsError())
                continue;
            const int id = it->first;
            {
                std::lock_guard<CConnectionMutex> hold(*connection.mutex);
                connection.handle->Close();
            }
            RemoveConnection(id);
            removed = true;
            again = true;
            break;
        }
    }
    return removed;
}

// The pointers are copied under the table lock, which is released before the wait for the
// connection lock. A long transaction on this connection therefore does not hold up users of other
// ids through this call, and the copies stay valid if the entry is removed meanwhile.
bool MXSDK2ConnectionManager::IsConnectionActive(int id)
{
    std::shared_ptr<CConnectionHandle> handle;
    std::shared_ptr<CConnectionMutex> mutex;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
        if (!IsValidLocked(id))
            return false;
        handle = m_connections[id].handle;
        mutex = m_connections[id].mutex;
    }
    if (!handle)
        return false;
    if (!mutex)
        return handle->IsActive();
    std::lock_guard<CConnectionMutex> hold(*mutex);
    return handle->IsActive();
}

// An unknown id gives the same answer as a serial port, so the result does not show that the id
// exists.
tagConnectionType MXSDK2ConnectionManager::GetConnectionType(int id)
{
    std::shared_ptr<CConnectionHandle> handle;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
        if (!IsValidLocked(id))
            return kConnectionSerial;
        handle = m_connections[id].handle;
    }
    tagConnectionType type = kConnectionSerial;
    if (handle)
        handle->GetType(&type);
    return type;
}

// Returns true for an unknown id too and leaves the argument as it was. Callers pass in an empty
// pointer and test that, as SendCommandViaHandle does; GetMutex and GetSpec work the same way.
bool MXSDK2ConnectionManager::GetHandle(int id, std::shared_ptr<CConnectionHandle>& handle)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_connections.find(id);
    if (it != m_connections.end())
        handle = it->second.handle;
    return true;
}

bool MXSDK2ConnectionManager::GetMutex(int id, std::shared_ptr<CConnectionMutex>& mutex)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_connections.find(id);
    if (it != m_connections.end())
        mutex = it->second.mutex;
    return true;
}

bool MXSDK2ConnectionManager::GetSpec(int id, std::shared_ptr<SConnectionSpec>& spec)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_connections.find(id);
    if (it != m_connections.end())
        spec = it->second.spec;
    return true;
}

// Drops the table's share of the port, closing it first if it is active. The entry stays while it
// still has its lock, and DestroyMutex then erases it; called in the other order, this method does
// the erasing.
bool MXSDK2ConnectionManager::DestroyHandle(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_connections.find(id);
    if (it == m_connections.end())
        return false;
    tagConnectionStruct& connection = it->second;
    if (connection.handle && connection.handle->IsActive()) {
        std::unique_lock<CConnectionMutex> hold;
        if (connection.mutex)
            hold = std::unique_lock<CConnectionMutex>(*connection.mutex);
        connection.handle->Close();
    }
    connection.handle.reset();
    if (!connection.mutex)
        m_connections.erase(it);
    return true;
}

bool MXSDK2ConnectionManager::DestroyMutex(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_connections.find(id);
    if (it == m_connections.end())
        return false;
    it->second.mutex.reset();
    if (!it->second.handle)
        m_connections.erase(it);
    return true;
}

int MXSDK2ConnectionManager::SendCommandViaHandle(int id, const std::string& command, std::string& reply, int timeoutMs,
                                                  int writeLength)
{
    // An empty command is allowed and goes out as a lone CR; one or two characters are refused.
    const std::size_t length = command.size();
    // The line buffer holds the command, its CR and a NUL: a longer command
    // would go out without its CR.
    if (length == 1 || length == 2 || length > kMaxCommandLength)
        return kMxErrNotNow;

    std::shared_ptr<SConnectionSpec> spec;
    std::shared_ptr<CConnectionHandle> port;
    std::shared_ptr<CConnectionMutex> mutex;
    GetSpec(id, spec);
    GetHandle(id, port);
    GetMutex(id, mutex);
    if (!spec || !port)
        return kMxPortUnavailable;
    if (!mutex)
        return kMxErrNoConnectionLock;

    // Held from the opening to the closing, so no other user's command can come between this one
    // and its reply. The lock is recursive, so a caller that already holds it may call this.
    std::lock_guard<CConnectionMutex> hold(*mutex);
    // A port this transaction did not open is never closed by it: its other
    // users still talk over it.
    const bool openedHere = port->IsClosed();
    if (openedHere && port->Open(spec.get()) != 0)
        return kMxPortUnavailable;
    // Every failure after the opening leaves through here, so a port opened for this command is
    // not left open.
    auto fail = [&](int code) {
        if (openedHere)
            port->Close();
        return code;
    };

    char line[kLineBufferSize];
    std::snprintf(line, sizeof line, "%s\r", command.c_str());
    const unsigned int written = port->Write(line, writeLength);
    if (written != 0)
        return fail(static_cast<int>(written));

    char buffer[kReplyBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    const bool localMode = command == "COM,0";
    // Only the default is shortened: "COM,0" with -1 waits 500 ms, while with 2000 it waits the
    // full 2000 ms.
    const int timeout = localMode && timeoutMs == -1 ? kLocalModeWaitMs : timeoutMs;
    const unsigned int read = port->Read(buffer, sizeof buffer, 1, 100, timeout);
    if (read != 0) {
        tagConnectionType type = kConnectionSerial;
        port->GetType(&type);
        // Each kind of port has its own time-out code, so the kind decides which one counts as
        // silence. Any other read error fails even for "COM,0".
        const unsigned int timedOut =
            type == kConnectionEthernet ? unsigned{kMxEthReadTimeout} : unsigned{kMxSerialReadTimeout};
        if (!(localMode && read == timedOut))
            return fail(static_cast<int>(read));
        // An instrument that leaves remote mode may not answer at all.
        std::snprintf(buffer, sizeof buffer, "OK00\r");
    }
    // Only one line was read, so anything sent after it is dropped here. A failure is returned
    // although the reply has already arrived.
    const unsigned int purged = port->Purge();
    if (purged != 0)
        return fail(static_cast<int>(purged));

    // The caller gets the line without its CR: "OK00\r" becomes "OK00".
    if (char* cr = static_cast<char*>(std::memchr(buffer, '\r', sizeof buffer)))
        *cr = '\0';
    buffer[sizeof buffer - 1] = '\0';
    SCmndStatus status{1, 99};
    GetStatus(buffer, &status);
    // "ER10" gives 510. After an empty command the status is ignored, and whatever line came back
    // is handed over as the reply.
    if (status.status != 0 && length != 0)
        return fail(kMxInstrumentErrorBase + status.code);

    // The reply is stored only after this succeeds, so on any error the caller's string keeps its
    // old content.
    if (openedHere && port->Close() != 0)
        return kMxPortCloseFailed;
    reply = buffer;
    return kMxOk;
}

// The connection stays open and in the table afterwards, since SendCommandViaHandle finds the port
// already open and does not close it. A second call with the same path reuses it, even with
// another portNo, because only the path is compared.
int MXSDK2ConnectionManager::SendCommandViaPathNameAndPortNo(const std::string& path, int portNo,
                                                             const std::string& command, std::string& reply, int* id)
{
    int handleId = -1;
    if (!CreateAndOpenCommPortConnection(SCommPortSpec(path, portNo), &handleId))
        return kMxPortUnavailable;
    // Set before the command is sent, so the caller can still use or close the connection when the
    // command fails.
    if (id != nullptr)
        *id = handleId;
    return SendCommandViaHandle(handleId, command, reply, -1, 0);
}

// The TCP counterpart: the address text selects the connection, which likewise stays open. The -1
// passed on means the 15000 ms of the specification made here, or the first opener's time-out when
// the connection already existed.
int MXSDK2ConnectionManager::SendCommandViaEthIPAddress(const std::string& address, const std::string& command,
                                                        std::string& reply, int* id)
{
    int handleId = -1;
    if (!CreateAndOpenEthernetPortConnection(SEthPortSpec(address), &handleId))
        return kMxPortUnavailable;
    if (id != nullptr)
        *id = handleId;
    return SendCommandViaHandle(handleId, command, reply, -1, 0);
}
