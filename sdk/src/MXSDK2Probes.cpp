// The public probe-collection handle: forwards to the instrument's probe
// collection and hands out the probe handles of its mirror.
#include "MXSDK2Probes.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2Probe.h"
#include "MXSDK2ProbesData.h"

// The mirror starts empty and is allocated with nothrow, so m_pData can be null and whatever uses
// it must allow for that.
MXSDK2Probes::MXSDK2Probes(MXSDK2ProbesImpl* impl) : m_pImpl(impl), m_pData(new (std::nothrow) MXSDK2ProbesData(impl))
{
}

// Destroying a mirror runs its clearMap, which deletes the probe handles it gave out, so a client
// must not keep those past this object.
MXSDK2Probes::~MXSDK2Probes() { MXSDK2ReleaseHandle(m_pImpl, m_pData); }

void MXSDK2Probes::Rebind(MXSDK2ProbesImpl* impl) { MXSDK2RebindHandle(m_pImpl, m_pData, impl); }

int MXSDK2Probes::get_Item(const char* id, MXSDK2Probe** probe)
{
    // The implementation finds the probe object, and the mirror then turns that pointer into the
    // public handle. The mirror compares addresses and does not refresh itself, so a probe that
    // update() has not entered yet has no handle.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2ProbesImpl::get_Item, id, probe,
                            &MXSDK2ProbesData::get_MXSDK2Probe_using_MXSDK2ProbeImpl);
}
MXSDK2_C_FUNCTION(MXSDK2Probes, get_Item, MXSDK2Probes_get_Item_ByID, 410, (const char* id, MXSDK2Probe** probe),
                  (id, probe))

int MXSDK2Probes::get_Item(int position, MXSDK2Probe** probe)
{
    // Positions count the probes present, so with only P1 and P3 in the collection position 2 is
    // P3.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2ProbesImpl::get_Item, position, probe,
                            &MXSDK2ProbesData::get_MXSDK2Probe_using_MXSDK2ProbeImpl);
}
MXSDK2_C_FUNCTION(MXSDK2Probes, get_Item, MXSDK2Probes_get_Item_ByNumber, 410, (int position, MXSDK2Probe** probe),
                  (position, probe))

int MXSDK2Probes::get_ItemOfNumber(int number, MXSDK2Probe** probe)
{
    // Here the number in the probe's ID counts: with P1 and P3, number 3 finds P3 while position 3
    // fails with 416.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2ProbesImpl::get_ItemOfNumber, number, probe,
                            &MXSDK2ProbesData::get_MXSDK2Probe_using_MXSDK2ProbeImpl);
}
MXSDK2_C_FUNCTION(MXSDK2Probes, get_ItemOfNumber, MXSDK2Probes_get_ItemOfNumber, 410, (int number, MXSDK2Probe** probe),
                  (number, probe))

MXSDK2_FORWARD(MXSDK2Probes, get_Count, MXSDK2Probes_get_Count, 410, (int* count), (count))
MXSDK2_FORWARD(MXSDK2Probes, SetProbeID, MXSDK2Probes_SetProbeID, 410, (int number, const char* id), (number, id))
