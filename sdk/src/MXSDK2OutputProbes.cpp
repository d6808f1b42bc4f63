// The public output-probe handle: forwards to the instrument's output-probe
// collection, hands out the probe handles of its mirror, refreshes that
// mirror after every change of the selection, and wraps clones.
#include "MXSDK2OutputProbes.h"
#include "MXSDK2ResultCodes.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2Probe.h"
#include "MXSDK2ProbesData.h"

// Memory running out does not throw here: m_pData simply stays null and the handle still exists.
// Code that uses the mirror therefore has to test it first, as ChangeSelection does, and Clone
// treats such a handle as a failure.
MXSDK2OutputProbes::MXSDK2OutputProbes(MXSDK2OutputProbesImpl* impl)
    : m_pImpl(impl), m_pData(new (std::nothrow) MXSDK2OutputProbesData(impl))
{
}

MXSDK2OutputProbes::~MXSDK2OutputProbes() { MXSDK2ReleaseHandle(m_pImpl, m_pData); }

void MXSDK2OutputProbes::Rebind(MXSDK2OutputProbesImpl* impl) { MXSDK2RebindHandle(m_pImpl, m_pData, impl); }

int MXSDK2OutputProbes::get_Item(const char* id, MXSDK2Probe** probe)
{
    // The text form of get_Item is taken on the implementation because id is a const char*. The
    // last argument names the mirror's method that turns the probe object found into the public
    // handle, so the caller never receives the internal object.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2OutputProbesImpl::get_Item, id, probe,
                            &MXSDK2OutputProbesData::get_MXSDK2Probe_using_MXSDK2ProbeImpl);
}
MXSDK2_C_FUNCTION(MXSDK2OutputProbes, get_Item, MXSDK2OutputProbes_get_Item_ByID, 410,
                  (const char* id, MXSDK2Probe** probe), (id, probe))

int MXSDK2OutputProbes::get_Item(int position, MXSDK2Probe** probe)
{
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2OutputProbesImpl::get_Item, position, probe,
                            &MXSDK2OutputProbesData::get_MXSDK2Probe_using_MXSDK2ProbeImpl);
}
// Despite its name, this C function looks up by position in the collection, not by probe number.
// With only probes 2 and 5 selected the two differ; MXSDK2OutputProbes_get_ItemOfNumber is the one
// that takes a probe number.
MXSDK2_C_FUNCTION(MXSDK2OutputProbes, get_Item, MXSDK2OutputProbes_get_Item_ByNumber, 410,
                  (int position, MXSDK2Probe** probe), (position, probe))

int MXSDK2OutputProbes::get_ItemOfNumber(int number, MXSDK2Probe** probe)
{
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2OutputProbesImpl::get_ItemOfNumber, number, probe,
                            &MXSDK2OutputProbesData::get_MXSDK2Probe_using_MXSDK2ProbeImpl);
}
MXSDK2_C_FUNCTION(MXSDK2OutputProbes, get_ItemOfNumber, MXSDK2OutputProbes_get_ItemOfNumber, 410,
                  (int number, MXSDK2Probe** probe), (number, probe))

MXSDK2_FORWARD(MXSDK2OutputProbes, get_Count, MXSDK2OutputProbes_get_Count, 410, (int* count), (count))

namespace {
// A change of the selection: on success the mirror follows, so that the
// handles of probes that left end here.
template <class Change>
int ChangeSelection(MXSDK2OutputProbesImpl* impl, MXSDK2OutputProbesData* data, Change change)
{
    if (impl == nullptr)
        return kMxErrNullPointer;
    // The mirror is refreshed only after a result of 0. Any other code goes back to the caller as
    // it is and the mirror is left alone. A missing mirror does not turn a successful change into
    // an error.
    const int result = change(impl);
    if (result == 0 && data != nullptr)
        data->update();
    return result;
}
}  // namespace

int MXSDK2OutputProbes::Add(const char* id)
{
    return ChangeSelection(m_pImpl, m_pData, [id](MXSDK2OutputProbesImpl* impl) { return impl->Add(id); });
}
MXSDK2_C_FUNCTION(MXSDK2OutputProbes, Add, MXSDK2OutputProbes_Add, 410, (const char* id), (id))

int MXSDK2OutputProbes::AddAll()
{
    return ChangeSelection(m_pImpl, m_pData, [](MXSDK2OutputProbesImpl* impl) { return impl->AddAll(); });
}
MXSDK2_C_FUNCTION0(MXSDK2OutputProbes, AddAll, MXSDK2OutputProbes_AddAll, 410)

int MXSDK2OutputProbes::RemoveAll()
{
    return ChangeSelection(m_pImpl, m_pData, [](MXSDK2OutputProbesImpl* impl) { return impl->RemoveAll(); });
}
MXSDK2_C_FUNCTION0(MXSDK2OutputProbes, RemoveAll, MXSDK2OutputProbes_RemoveAll, 410)

int MXSDK2OutputProbes::Clone(MXSDK2OutputProbes** clone)
{
    if (m_pImpl == nullptr)
        return kMxErrNullPointer;
    MXSDK2OutputProbesImpl* copy = nullptr;
    // A null clone is passed on as null, so that the implementation rejects it with its own code.
    // The early return below then guarantees that the later writes to *clone have a valid target.
    const int result = m_pImpl->Clone(clone != nullptr ? &copy : nullptr);
    if (result != 0)
        return result;
    // A clone without its handle could never be given back: it goes again,
    // and the caller learns that memory ran out.
    MXSDK2OutputProbes* handle = new (std::nothrow) MXSDK2OutputProbes(copy);
    if (handle == nullptr || handle->m_pData == nullptr) {
        delete handle;
        // Deleting the handle does not delete the collection copy behind it, so the copy needs
        // this second step. The handle goes first because its mirror was built on that copy.
        MXSDK2OutputProbesImpl::DestroyClone(&copy);
        *clone = nullptr;
        return kMxErrInternal;
    }
    // The mirror is filled before the handle is given out. A clone refuses Add, AddAll and
    // RemoveAll, so ChangeSelection never refreshes it later.
    handle->m_pData->update();
    *clone = handle;
    return 0;
}
MXSDK2_C_FUNCTION(MXSDK2OutputProbes, Clone, MXSDK2OutputProbes_Clone, 410, (MXSDK2OutputProbes * *clone), (clone))

int MXSDK2OutputProbes::DestroyClone(MXSDK2OutputProbes** clone)
{
    if (clone == nullptr)
        return kMxErrInvalidArgument;
    // The collection is remembered in a local variable because the handle that holds it is deleted
    // before the collection itself. A null handle and a handle without a collection both end up as
    // null here, and the implementation answers both with 410.
    MXSDK2OutputProbesImpl* impl = *clone != nullptr ? (*clone)->m_pImpl : nullptr;
    if (impl == nullptr)
        return MXSDK2OutputProbesImpl::DestroyClone(&impl);  // 410
    // This test has to come before the delete: a live collection's handle must survive a mistaken
    // call, with the caller's pointer unchanged.
    if (!impl->IsClone())
        return kMxErrNotNow;
    // The probe handles go before the probe copies they point at.
    delete *clone;
    *clone = nullptr;
    return MXSDK2OutputProbesImpl::DestroyClone(&impl);
}

extern "C" MXSDK2_API int MXSDK2OutputProbes_DestroyClone(MXSDK2OutputProbes** clone)
{
    // The method is static and takes the address of the caller's handle pointer, so it is called
    // directly instead of through the macro for member functions. That address lets it set the
    // caller's pointer to null.
    return MXSDK2OutputProbes::DestroyClone(clone);
}
