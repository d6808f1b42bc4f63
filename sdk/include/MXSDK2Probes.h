/*
 * MXSDK2Probes: every probe of one instrument, found by ID, position or
 * probe number. The handle belongs to the SDK: MXSDK2Mx_get_Probes gives it,
 * and it keeps its address for the life of the instrument handle.
 *
 * The probe handles it gives out belong to the SDK as well and live as long
 * as their probe stays connected (see MXSDK2Handles.h). On failure the out
 * handle receives null.
 *
 * Results: 0 success; 410 null handle or null out pointer; 422 no probe
 * with that ID; 402 a position or number outside 1..10; 416 none there.
 */
#ifndef MXSDK2_PROBES_H
#define MXSDK2_PROBES_H

#include "MXSDK2Handles.h"

#ifdef __cplusplus
class MXSDK2ProbesImpl;
template <class Collection, class Handle>
class ProbeCollectionData;

/* The C++ form of the functions below, with the handle as `this`. */
class MXSDK2_API MXSDK2Probes {
public:
    MXSDK2Probes(const MXSDK2Probes&) = delete;
    MXSDK2Probes& operator=(const MXSDK2Probes&) = delete;

    int get_Item(const char* id, MXSDK2Probe** probe);
    int get_Item(int position, MXSDK2Probe** probe);
    int get_ItemOfNumber(int number, MXSDK2Probe** probe);
    int get_Count(int* count);
    int SetProbeID(int number, const char* id);

    /* Points the handle and its mirror at the instrument's collection (null:
     * none) and refreshes the probe handles. */
    MXSDK2_INTERNAL void Rebind(MXSDK2ProbesImpl* impl);
    MXSDK2_INTERNAL MXSDK2ProbesImpl* GetImpl() const { return m_pImpl; }
    MXSDK2_INTERNAL ProbeCollectionData<MXSDK2ProbesImpl, MXSDK2Probe>* GetData() const { return m_pData; }

private:
    /* Made and destroyed by the SDK's instrument handles only; a client never
     * creates or frees one (MXSDK2Handles.h). */
    explicit MXSDK2Probes(MXSDK2ProbesImpl* impl);
    ~MXSDK2Probes();
    friend class MXSDK2MxData;
    friend struct MXSDK2HandleTestPeer;

    MXSDK2ProbesImpl* m_pImpl;                                   /* not owned */
    ProbeCollectionData<MXSDK2ProbesImpl, MXSDK2Probe>* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* The probe whose ID is `id`: its alias, or its default ID "P<number>". */
MXSDK2_API int MXSDK2Probes_get_Item_ByID(MXSDK2Probes* probes, const char* id, MXSDK2Probe** probe);
/* The probe at a position 1.. in ascending probe-number order. */
MXSDK2_API int MXSDK2Probes_get_Item_ByNumber(MXSDK2Probes* probes, int position, MXSDK2Probe** probe);
/* The probe with that probe number 1..10. */
MXSDK2_API int MXSDK2Probes_get_ItemOfNumber(MXSDK2Probes* probes, int number, MXSDK2Probe** probe);
/* The number of probes. */
MXSDK2_API int MXSDK2Probes_get_Count(MXSDK2Probes* probes, int* count);
/* Gives probe `number` the alias `id`; nothing is sent. 422 null or empty
 * text; 421 number outside 1..10; 403 another probe has that alias. */
MXSDK2_API int MXSDK2Probes_SetProbeID(MXSDK2Probes* probes, int number, const char* id);

MXSDK2_END_C

#endif
