// One command and its one-line reply over an instrument's port, for the
// probe collections and the memory object. The caller holds the
// connection lock.
#ifndef MXSDK2_EXCHANGE_H
#define MXSDK2_EXCHANGE_H

#include <cstddef>
#include <memory>
#include <string>

class CConnectionHandle;
class CConnectionMutex;

// The port's default read time-out.
constexpr int kDefaultReplyTimeout = -1;

// Writes `command` (it must end with its CR), clears the reply buffer and
// reads one line into it; the line stays NUL-terminated within `capacity`.
// Returns 0 when the reply begins with "OK", 500 + nn for any other status
// (nn: the number after its two letters, 99 when none), a port code when
// writing or reading fails, and 425 without a port.
int ExchangeLine(CConnectionHandle* port, const std::string& command, char* reply, std::size_t capacity,
                 int timeoutMs = kDefaultReplyTimeout);

// Locks a connection lock for a scope; nothing without one.
class ScopedConnectionLock {
public:
    explicit ScopedConnectionLock(const std::shared_ptr<CConnectionMutex>& mutex);
    ~ScopedConnectionLock();
    ScopedConnectionLock(const ScopedConnectionLock&) = delete;
    ScopedConnectionLock& operator=(const ScopedConnectionLock&) = delete;

private:
    CConnectionMutex* m_pMutex;
};

// The text-result convention: 410 for a null buffer or size; 430 with
// *size = length + 1 when it is smaller than that (nothing copied); else
// the text and its NUL are copied and the result is 0.
int CopyTextResult(const std::string& text, char* buffer, unsigned long* size);

#endif
