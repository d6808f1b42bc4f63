// Value mirror of the public instrument-set handle: one public instrument
// handle per instrument of the set, kept by mark and sweep, so that the
// handle a client holds stays the same object while its instrument stays in
// the set. Internal to libMXSDK2.
//
// Handle is the public instrument handle. It must offer
//   Handle(MXSDK2MxImpl*)   (allocated with new (std::nothrow)),
//   GetData()               (its own mirror, with update(); null when that
//                            could not be made).
// Destroying a handle here must not reach its instrument: the root keeps
// every instrument that has left the set alive until the sweep is over
// (MXSDK2Mx3Impl::ReleaseRetired), and clears their public-handle
// registration before it.
#ifndef MXSDK2_MXSDATA_H
#define MXSDK2_MXSDATA_H

#include <map>
#include <new>

#include "MXSDK2MxsImpl.h"

class MXSDK2MxImpl;

template <class Handle>
class MXSDK2MxsDataOf {
public:
    // The set implementation is not owned and may be null.
    explicit MXSDK2MxsDataOf(MXSDK2MxsImpl* impl = nullptr) : m_pImpl(impl) {}
    ~MXSDK2MxsDataOf() { clearMap(); }
    MXSDK2MxsDataOf(const MXSDK2MxsDataOf&) = delete;
    MXSDK2MxsDataOf& operator=(const MXSDK2MxsDataOf&) = delete;

    void SetImpl(MXSDK2MxsImpl* impl) { m_pImpl = impl; }
    MXSDK2MxsImpl* GetImpl() const { return m_pImpl; }

    // Instruments still in the set keep their handle; a new instrument gets
    // a new handle whose mirror is refreshed at once (none when the handle
    // or its mirror cannot be allocated); the handles of instruments that
    // have left are destroyed. Without an implementation every handle goes.
    void update()
    {
        for (auto& entry : m_mapMx)
            entry.second.seen = false;
        if (m_pImpl != nullptr) {
            const int count = m_pImpl->getCount();
            for (int position = 1; position <= count; ++position) {
                MXSDK2MxImpl* mx = nullptr;
                if (m_pImpl->get_Item(position, &mx) != 0 || mx == nullptr)
                    continue;
                const auto found = m_mapMx.find(mx);
                if (found != m_mapMx.end()) {
                    found->second.seen = true;
                    continue;
                }
                Handle* handle = new (std::nothrow) Handle(mx);
                if (handle == nullptr)
                    continue;
                auto* data = handle->GetData();
                if (data == nullptr) {
                    delete handle;
                    continue;
                }
                m_mapMx[mx] = Entry{handle, true};
                data->update();
            }
        }
        for (auto it = m_mapMx.begin(); it != m_mapMx.end();) {
            if (it->second.seen) {
                ++it;
            } else {
                delete it->second.handle;
                it = m_mapMx.erase(it);
            }
        }
    }

    // The handle of exactly that instrument object; null when it has none.
    Handle* get_MXSDK2Mx_using_MXSDK2MxImpl(MXSDK2MxImpl* mx) const
    {
        const auto it = m_mapMx.find(mx);
        return it == m_mapMx.end() ? nullptr : it->second.handle;
    }

    void clearMap()
    {
        for (auto& entry : m_mapMx)
            delete entry.second.handle;
        m_mapMx.clear();
    }

private:
    struct Entry {
        Handle* handle;
        bool seen;
    };

    MXSDK2MxsImpl* m_pImpl;
    std::map<MXSDK2MxImpl*, Entry> m_mapMx;
};

class MXSDK2Mx;
using MXSDK2MxsData = MXSDK2MxsDataOf<MXSDK2Mx>;

#endif
