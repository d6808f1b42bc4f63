// Access to the instrument object's private state for the tests.
#pragma once

#include "MXSDK2MxImpl.h"
#include "MXSDK2ProbeImpl.h"

// Gives the tests static accessors to the private members of the MXSDK2MxImpl they pass in, and
// holds no state of its own. Accessors that return a reference let a test write the member
// directly, so it can set up a state without sending a command; those that return a value only
// read. A reference is tied to the object it came from and must not be used once that object is
// destroyed.
struct MXSDK2MxImplTestPeer {
    static SMxStatus& Read(MXSDK2MxImpl& mx) { return mx.m_sMxStatus; }
    static SMxStatus& Property(MXSDK2MxImpl& mx) { return mx.m_sPrptyMxStatus; }
    static std::map<int, MXSDK2ProbeImpl*>& Probes(MXSDK2MxImpl& mx) { return mx.m_mapProbe; }
    // Looks the number up with find because operator[] would insert a null entry for an unknown
    // number and so change the map under test. An unknown number gives nullptr.
    static MXSDK2ProbeImpl* Probe(MXSDK2MxImpl& mx, int n)
    {
        auto it = mx.m_mapProbe.find(n);
        return it == mx.m_mapProbe.end() ? nullptr : it->second;
    }
    static int MesSwitch(MXSDK2MxImpl& mx) { return mx.m_nMesSwitch; }
    static bool MX9(MXSDK2MxImpl& mx) { return mx.m_bMX9Series; }
    static bool MeasureSent(MXSDK2MxImpl& mx) { return mx.m_bMeasureSent; }
    static std::string DisplayProbeID(MXSDK2MxImpl& mx) { return mx.m_sDisplayProbeID; }
    static int ReadTimeoutMs(MXSDK2MxImpl& mx, int mode, bool combined)
    {
        return mx.MeasureReadTimeoutMs(mode, combined);
    }
    static int& AutoConfig(MXSDK2MxImpl& mx) { return mx.m_nAutoConfig; }
    static std::atomic<bool>& ExtTrigger(MXSDK2MxImpl& mx) { return mx.m_bExtTrgrMeasMode; }
    // Trigger family.
    static bool ExtTriggerReady(MXSDK2MxImpl& mx) { return mx.m_bExtTrgrReady; }
    static bool TrgrReplyMode(MXSDK2MxImpl& mx) { return mx.m_bTrgrReplyMode; }
    static bool TrgrReplyListen(MXSDK2MxImpl& mx) { return mx.m_bTrgrReplyListen; }
    // The pointer is tested first, so an object that holds no listener thread reads as not
    // running.
    static bool ListenerRunning(MXSDK2MxImpl& mx)
    {
        return mx.m_pReplyListenerThread && mx.m_pReplyListenerThread->Running();
    }
    static bool ResultsThreadRunning(MXSDK2MxImpl& mx)
    {
        return mx.m_pTrgrResultsThread && mx.m_pTrgrResultsThread->Running();
    }
    static int& TypeNo(MXSDK2MxImpl& mx) { return mx.m_nTypeNo; }
    static int ConnectionId(MXSDK2MxImpl& mx) { return mx.m_nConnectionId; }
    static std::string& Version(MXSDK2MxImpl& mx) { return mx.m_sVersion; }
    // The family, connection type and body flag that the field-only
    // predicates read.
    static bool& MX9Series(MXSDK2MxImpl& mx) { return mx.m_bMX9Series; }
    static int& ConfigType(MXSDK2MxImpl& mx) { return mx.m_nConfigType; }
    static bool& BodyType(MXSDK2MxImpl& mx) { return mx.m_bBodyType; }
};
