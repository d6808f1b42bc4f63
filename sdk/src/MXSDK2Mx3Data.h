// Value mirror of the public root handle: it owns the one public
// instrument-set handle that the root hands out, so that the pointer a
// client receives stays the same for the whole life of the root. Internal
// to libMXSDK2.
//
// SetHandle is the public instrument-set handle. It must offer
//   SetHandle(MXSDK2MxsImpl*)        (allocated with new (std::nothrow)),
//   void SetImpl(MXSDK2MxsImpl*),
//   GetData()                        (its MXSDK2MxsData; null when that
//                                     could not be made).
#ifndef MXSDK2_MX3DATA_H
#define MXSDK2_MX3DATA_H

#include <new>

#include "MXSDK2Mx3Impl.h"
#include "MXSDK2MxsImpl.h"

template <class SetHandle>
class MXSDK2Mx3DataOf {
public:
    // The root implementation is not owned. The set handle is made at once,
    // with no set behind it (null when it cannot be allocated).
    explicit MXSDK2Mx3DataOf(MXSDK2Mx3Impl* root) : m_pImpl(root), m_pMxs(new (std::nothrow) SetHandle(nullptr)) {}
    ~MXSDK2Mx3DataOf() { delete m_pMxs; }
    MXSDK2Mx3DataOf(const MXSDK2Mx3DataOf&) = delete;
    MXSDK2Mx3DataOf& operator=(const MXSDK2Mx3DataOf&) = delete;

    MXSDK2Mx3Impl* GetImpl() const { return m_pImpl; }
    SetHandle* GetMxs() const { return m_pMxs; }

    // Points the set handle and its mirror at the root's current set (or at
    // none) and refreshes the instrument handles; then the objects that left
    // the tree, which no handle reaches any more, are deleted.
    void update()
    {
        if (m_pImpl == nullptr)
            return;
        MXSDK2MxsImpl* set = nullptr;
        m_pImpl->get_Mxs(&set);
        if (m_pMxs != nullptr) {
            m_pMxs->SetImpl(set);
            if (auto* data = m_pMxs->GetData()) {
                data->SetImpl(set);
                m_pImpl->DetachRemovedInstruments();
                data->update();
            }
        }
        m_pImpl->ReleaseRetired();
    }

    // The public handle of the instrument that AutoConnect connected; null
    // when there is none. Does not refresh.
    auto get_SingleMx() const
    {
        auto* data = m_pMxs != nullptr ? m_pMxs->GetData() : nullptr;
        MXSDK2MxImpl* mx = nullptr;
        decltype(data->get_MXSDK2Mx_using_MXSDK2MxImpl(mx)) handle = nullptr;
        if (data != nullptr && m_pImpl != nullptr && m_pImpl->get_SingleMx(&mx) == 0)
            handle = data->get_MXSDK2Mx_using_MXSDK2MxImpl(mx);
        return handle;
    }

private:
    MXSDK2Mx3Impl* m_pImpl;
    SetHandle* m_pMxs;
};

class MXSDK2Mxs;
using MXSDK2Mx3Data = MXSDK2Mx3DataOf<MXSDK2Mxs>;

#endif
