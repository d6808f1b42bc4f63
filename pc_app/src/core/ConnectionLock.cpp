/*
 * Makes a shared mutex re-entrant by keeping a list, per thread, of the locks that thread holds. A
 * guard that finds its lock already listed leaves the mutex alone and m_taken false, so only the
 * outermost guard releases it.
 */
#include "ConnectionLock.h"

#include <algorithm>
#include <vector>

namespace MX_SDK {

namespace {
// The locks the calling thread holds, innermost last.
std::vector<const ConnectionLock*>& HeldLocks()
{
    thread_local std::vector<const ConnectionLock*> held;
    return held;
}
}  // namespace

bool ConnectionLock::HeldByThisThread() const
{
    const auto& held = HeldLocks();
    return std::find(held.begin(), held.end(), this) != held.end();
}

void ConnectionLock::Enter() const { HeldLocks().push_back(this); }

void ConnectionLock::Leave() const
{
    auto& held = HeldLocks();
    const auto it = std::find(held.rbegin(), held.rend(), this);
    // A reverse iterator's base() lies one element further on, so stepping once first gives the
    // forward position of the entry found.
    if (it != held.rend())
        held.erase(std::next(it).base());
}

ConnectionLock::Shared::Shared(const ConnectionLock& lock) : m_lock(lock)
{
    // Locking a std::shared_mutex again on a thread that already owns it is undefined behaviour.
    if (m_lock.HeldByThisThread())
        return;
    m_lock.m_mutex.lock_shared();
    m_lock.Enter();
    m_taken = true;
}

ConnectionLock::Shared::~Shared()
{
    if (!m_taken)
        return;
    m_lock.Leave();
    m_lock.m_mutex.unlock_shared();
}

ConnectionLock::Sole::Sole(ConnectionLock& lock) : m_lock(lock)
{
    if (m_lock.HeldByThisThread())
        return;
    m_lock.m_mutex.lock();
    m_lock.Enter();
    m_taken = true;
}

ConnectionLock::Sole::~Sole()
{
    if (!m_taken)
        return;
    m_lock.Leave();
    m_lock.m_mutex.unlock();
}

}  // namespace MX_SDK
