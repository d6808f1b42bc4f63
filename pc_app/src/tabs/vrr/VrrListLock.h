// The results' lock of the VRR tab, taken once: the mutex is not recursive,
// so a second take on the same thread is a fault of the caller (the Held
// forms exist for callers that have it), asserted in debug builds.
#pragma once

#include <wx/debug.h>
#include <wx/thread.h>

namespace Chroma {

class VrrListLock {
public:
    explicit VrrListLock(wxMutex& mutex) : m_mutex(mutex), m_result(mutex.Lock())
    {
        wxASSERT_MSG(m_result != wxMUTEX_DEAD_LOCK, "the VRR results' lock is taken twice");
    }
    ~VrrListLock()
    {
        if (m_result == wxMUTEX_NO_ERROR)
            m_mutex.Unlock();
    }
    VrrListLock(const VrrListLock&) = delete;
    VrrListLock& operator=(const VrrListLock&) = delete;

private:
    wxMutex& m_mutex;
    wxMutexError m_result;
};

}  // namespace Chroma
