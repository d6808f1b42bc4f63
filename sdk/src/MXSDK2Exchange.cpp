/*
 * Turns a command and its reply line into one result code, and supplies the scoped lock and the
 * text copy that go with it. ExchangeLine takes no lock itself. Its caller therefore keeps a lock
 * object alive around the call.
 */
#include "MXSDK2Exchange.h"
#include "MXSDK2ResultCodes.h"

#include <cstring>

#include "Connection.h"
#include "MXSDK2Other.h"

int ExchangeLine(CConnectionHandle* port, const std::string& command, char* reply, std::size_t capacity, int timeoutMs)
{
    if (port == nullptr)
        return kMxErrNoSuchObject;
    if (reply == nullptr || capacity == 0)
        return kMxErrInternal;
    const unsigned int written = port->Write(command.c_str(), 0);
    if (written != 0)
        return static_cast<int>(written);
    std::memset(reply, 0, capacity);
    const unsigned int read = port->Read(reply, capacity, 1, 0, timeoutMs);
    reply[capacity - 1] = '\0';
    if (read != 0)
        return static_cast<int>(read);
    SCmndStatus status;
    GetStatus(reply, &status);
    // A failing status with code 12 comes back as 512.
    return status.status == 0 ? 0 : 500 + status.code;
}

// Only the raw pointer is kept, so the caller's shared_ptr has to keep the mutex alive until the
// destructor unlocks it.
ScopedConnectionLock::ScopedConnectionLock(const std::shared_ptr<CConnectionMutex>& mutex) : m_pMutex(mutex.get())
{
    if (m_pMutex)
        m_pMutex->lock();
}

ScopedConnectionLock::~ScopedConnectionLock()
{
    if (m_pMutex)
        m_pMutex->unlock();
}

int CopyTextResult(const std::string& text, char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    // For the text abc, a *size of 3 is raised to 4 and the call can be repeated.
    if (*size < text.size() + 1) {
        *size = static_cast<unsigned long>(text.size() + 1);
        return kMxErrBufferTooSmall;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}
