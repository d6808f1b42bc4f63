// The lock between the SDK wrapper's calls and its connection changes.
//
// Calls that use the SDK's instrument, probe and memory handles hold it
// shared; opening and closing (inline or on a background disconnect thread)
// hold it alone, because a disconnect removes the objects behind those
// handles. A thread that already holds the lock, in either form, passes
// through again without waiting, so that wrapper methods may call each
// other. A thread holding it shared must not ask for it alone.
#pragma once

#include <shared_mutex>

namespace MX_SDK {

class ConnectionLock {
public:
    ConnectionLock() = default;
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

    // Whether the calling thread holds the lock (in either form).
    bool HeldByThisThread() const;

    // Held for the life of the object, shared with other users.
    class Shared {
    public:
        explicit Shared(const ConnectionLock& lock);
        ~Shared();
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

    private:
        const ConnectionLock& m_lock;
        bool m_taken = false;
    };

    // Held for the life of the object, by this thread alone.
    class Sole {
    public:
        explicit Sole(ConnectionLock& lock);
        ~Sole();
        Sole(const Sole&) = delete;
        Sole& operator=(const Sole&) = delete;

    private:
        ConnectionLock& m_lock;
        bool m_taken = false;
    };

private:
    void Enter() const;
    void Leave() const;

    mutable std::shared_mutex m_mutex;
};

}  // namespace MX_SDK
