// The value mirror of the public instrument handle: the instrument's
// memory, probe-collection and output-probe handles, made once with the
// mirror so that their addresses stay the same for the instrument handle's
// life, and pointed at the instrument's current collections by update().
// Internal to libMXSDK2.
#ifndef MXSDK2_MXDATA_H
#define MXSDK2_MXDATA_H

class MXSDK2Memory;
class MXSDK2MxImpl;
class MXSDK2OutputProbes;
class MXSDK2Probe;
class MXSDK2Probes;

class MXSDK2MxData {
public:
    // The instrument is not owned. Each handle is made without
    // implementation (null when it cannot be allocated).
    explicit MXSDK2MxData(MXSDK2MxImpl* impl);
    // Destroys the output-probe, probe and memory handles, in that order.
    ~MXSDK2MxData();
    MXSDK2MxData(const MXSDK2MxData&) = delete;
    MXSDK2MxData& operator=(const MXSDK2MxData&) = delete;

    MXSDK2MxImpl* GetImpl() const { return m_pImpl; }
    // Points the three handles (and their mirrors) at the instrument's
    // memory object and collections, and refreshes their mirrors.
    void update();
    // The probe handle of the instrument's single-probe number; null when
    // there is none.
    MXSDK2Probe* get_SingleProbe() const;

    MXSDK2Memory* Memory() const { return m_pMemory; }
    MXSDK2Probes* Probes() const { return m_pProbes; }
    MXSDK2OutputProbes* OutputProbes() const { return m_pOutputProbes; }

private:
    MXSDK2MxImpl* m_pImpl;
    MXSDK2Memory* m_pMemory;
    MXSDK2Probes* m_pProbes;
    MXSDK2OutputProbes* m_pOutputProbes;
};

#endif
