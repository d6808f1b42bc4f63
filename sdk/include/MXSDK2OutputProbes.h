/*
 * MXSDK2OutputProbes: the probes of one instrument whose values a
 * measurement returns. The handle belongs to the SDK: MXSDK2Mx_get_
 * OutputProbes gives it, and it keeps its address for the life of the
 * instrument handle. Its probe handles differ from those of MXSDK2Probes
 * for the same probe; both act on the same probe.
 *
 * Add, AddAll and RemoveAll tell the instrument the new selection ("OPR")
 * and, on success, refresh the probe handles: the handles of probes that
 * left the selection end with that call.
 *
 * A clone is a frozen copy of the selection and of the probes' last values:
 * it keeps them while the instrument measures on. It is the caller's until
 * MXSDK2OutputProbes_DestroyClone.
 *
 * Results: 0 success; 410 null handle or null out pointer; 422 no probe
 * with that ID; 402 a position or number outside 1..10; 416 none there;
 * 401 Add, AddAll, RemoveAll or Clone on a clone; 404 no memory; 500 + nn
 * the instrument's ERnn; 2xx/3xx port failures. On failure an out handle
 * receives null.
 */
#ifndef MXSDK2_OUTPUTPROBES_H
#define MXSDK2_OUTPUTPROBES_H

#include "MXSDK2Handles.h"

#ifdef __cplusplus
class MXSDK2OutputProbesImpl;
template <class Collection, class Handle>
class ProbeCollectionData;

/* The C++ form of the functions below, with the handle as `this`. */
class MXSDK2_API MXSDK2OutputProbes {
public:
    MXSDK2OutputProbes(const MXSDK2OutputProbes&) = delete;
    MXSDK2OutputProbes& operator=(const MXSDK2OutputProbes&) = delete;

    int get_Item(const char* id, MXSDK2Probe** probe);
    int get_Item(int position, MXSDK2Probe** probe);
    int get_Count(int* count);
    int get_ItemOfNumber(int number, MXSDK2Probe** probe);
    int Add(const char* id);
    int AddAll();
    int RemoveAll();
    int Clone(MXSDK2OutputProbes** clone);
    static int DestroyClone(MXSDK2OutputProbes** clone);

    /* Points the handle and its mirror at the instrument's collection (null:
     * none) and refreshes the probe handles. */
    MXSDK2_INTERNAL void Rebind(MXSDK2OutputProbesImpl* impl);
    MXSDK2_INTERNAL MXSDK2OutputProbesImpl* GetImpl() const { return m_pImpl; }
    MXSDK2_INTERNAL ProbeCollectionData<MXSDK2OutputProbesImpl, MXSDK2Probe>* GetData() const { return m_pData; }

private:
    /* Made and destroyed by the SDK's instrument handles (and by Clone); a client never
     * creates or frees one (MXSDK2Handles.h). */
    explicit MXSDK2OutputProbes(MXSDK2OutputProbesImpl* impl);
    ~MXSDK2OutputProbes();
    friend class MXSDK2MxData;
    friend struct MXSDK2HandleTestPeer;

    MXSDK2OutputProbesImpl* m_pImpl;                                   /* not owned, except by a clone handle */
    ProbeCollectionData<MXSDK2OutputProbesImpl, MXSDK2Probe>* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* The output probe whose alias or default ID "P<number>" is `id`. */
MXSDK2_API int MXSDK2OutputProbes_get_Item_ByID(MXSDK2OutputProbes* probes, const char* id, MXSDK2Probe** probe);
/* The output probe at a position 1.. in ascending probe-number order. */
MXSDK2_API int MXSDK2OutputProbes_get_Item_ByNumber(MXSDK2OutputProbes* probes, int position, MXSDK2Probe** probe);
/* The number of output probes. */
MXSDK2_API int MXSDK2OutputProbes_get_Count(MXSDK2OutputProbes* probes, int* count);
/* The output probe with that probe number 1..10. */
MXSDK2_API int MXSDK2OutputProbes_get_ItemOfNumber(MXSDK2OutputProbes* probes, int number, MXSDK2Probe** probe);
/* Makes the probe with that alias or default ID an output probe (0 with
 * nothing sent when it is one already); its values are reset. */
MXSDK2_API int MXSDK2OutputProbes_Add(MXSDK2OutputProbes* probes, const char* id);
/* Makes every probe an output probe. */
MXSDK2_API int MXSDK2OutputProbes_AddAll(MXSDK2OutputProbes* probes);
/* Makes no probe an output probe (nothing is sent). */
MXSDK2_API int MXSDK2OutputProbes_RemoveAll(MXSDK2OutputProbes* probes);
/* A frozen copy of the output probes: *clone receives a new handle, the
 * caller's until DestroyClone. Its get_Item... give the copied probes' own
 * handles. */
MXSDK2_API int MXSDK2OutputProbes_Clone(MXSDK2OutputProbes* probes, MXSDK2OutputProbes** clone);
/* Destroys a clone with its probe handles and sets *clone to null. 402 a
 * null address; 410 a null *clone; 401 a handle that is no clone (it stays
 * intact). */
MXSDK2_API int MXSDK2OutputProbes_DestroyClone(MXSDK2OutputProbes** clone);

MXSDK2_END_C

#endif
