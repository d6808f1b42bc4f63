// Value mirrors of the two probe-collection handles: one public probe
// handle per probe of the collection, kept by mark and sweep, so that a
// handle lives as long as its probe stays in the collection. Internal to
// libMXSDK2.
//
// Handle is the public probe handle. It must offer
//   Handle(MXSDK2ProbeImpl*)          (allocated with new (std::nothrow)),
//   MXSDK2ProbeData* GetData() const  (its own mirror; null when that failed).
#ifndef MXSDK2_PROBESDATA_H
#define MXSDK2_PROBESDATA_H

#include <map>
#include <new>

#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"

template <class Collection, class Handle>
class ProbeCollectionData {
public:
    // The collection implementation is not owned and may be null.
    explicit ProbeCollectionData(Collection* impl) : m_pImpl(impl) {}
    ~ProbeCollectionData() { clearMap(); }
    ProbeCollectionData(const ProbeCollectionData&) = delete;
    ProbeCollectionData& operator=(const ProbeCollectionData&) = delete;

    void SetImpl(Collection* impl) { m_pImpl = impl; }
    Collection* GetImpl() const { return m_pImpl; }

    // Entries whose probe is still in the collection keep their handle; a new
    // probe gets a new handle whose mirror is refreshed at once (left out
    // when the handle or its mirror cannot be allocated); entries whose probe
    // is gone are removed with their handles. Without an implementation every
    // entry goes.
    void update()
    {
        for (auto& entry : m_mapProbes)
            entry.second.seen = false;
        if (m_pImpl != nullptr) {
            int count = 0;
            if (m_pImpl->get_Count(&count) != 0)
                count = 0;
            for (int position = 1; position <= count; ++position) {
                MXSDK2ProbeImpl* probe = nullptr;
                if (m_pImpl->get_Item(position, &probe) != 0 || probe == nullptr)
                    continue;
                const auto found = m_mapProbes.find(probe);
                if (found != m_mapProbes.end()) {
                    found->second.seen = true;
                    continue;
                }
                Handle* handle = new (std::nothrow) Handle(probe);
                if (handle == nullptr)
                    continue;
                MXSDK2ProbeData* data = handle->GetData();
                if (data == nullptr) {
                    delete handle;
                    continue;
                }
                m_mapProbes[probe] = Entry{handle, true};
                data->update();
            }
        }
        for (auto it = m_mapProbes.begin(); it != m_mapProbes.end();) {
            if (it->second.seen) {
                ++it;
            } else {
                delete it->second.handle;
                it = m_mapProbes.erase(it);
            }
        }
    }

    // The handle of exactly that probe object; null when there is none. Does
    // not refresh.
    Handle* get_MXSDK2Probe_using_MXSDK2ProbeImpl(MXSDK2ProbeImpl* probe) const
    {
        const auto it = m_mapProbes.find(probe);
        return it == m_mapProbes.end() ? nullptr : it->second.handle;
    }

    // Destroys every handle.
    void clearMap()
    {
        for (auto& entry : m_mapProbes)
            delete entry.second.handle;
        m_mapProbes.clear();
    }

private:
    struct Entry {
        Handle* handle;
        bool seen;
    };

    Collection* m_pImpl;
    std::map<MXSDK2ProbeImpl*, Entry> m_mapProbes;
};

class MXSDK2Probe;
using MXSDK2ProbesData = ProbeCollectionData<MXSDK2ProbesImpl, MXSDK2Probe>;
using MXSDK2OutputProbesData = ProbeCollectionData<MXSDK2OutputProbesImpl, MXSDK2Probe>;

#endif
