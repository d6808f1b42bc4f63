// Access to the probe object's private state for the tests.
#pragma once

#include "MXSDK2ProbeImpl.h"

// The accessors hand out references to the live members, so a test can plant a value that no
// setter would store and then run the probe's own checks on it. The probe class has to befriend
// this struct by its exact name, or none of them compile. A reference is valid only as long as its
// probe.
struct MXSDK2ProbeImplTestPeer {
    static double& X(MXSDK2ProbeImpl& p) { return p.X; }
    static double& Y(MXSDK2ProbeImpl& p) { return p.Y; }
    static double& Lv(MXSDK2ProbeImpl& p) { return p.Lv; }
    static double& LvfL(MXSDK2ProbeImpl& p) { return p.LvfL; }
    static double& T(MXSDK2ProbeImpl& p) { return p.T; }
    static double& duv(MXSDK2ProbeImpl& p) { return p.duv; }
    static double& ld(MXSDK2ProbeImpl& p) { return p.ld; }
    static double& Pe(MXSDK2ProbeImpl& p) { return p.Pe; }
    static double& LsUser(MXSDK2ProbeImpl& p) { return p.LsUser; }
    static double& dEUser(MXSDK2ProbeImpl& p) { return p.dEUser; }
    static double& jeitaValueAdc(MXSDK2ProbeImpl& p) { return p.jeitaValueAdc; }
    static int& vrrStatusAdc(MXSDK2ProbeImpl& p) { return p.vrrStatusAdc; }
    static int& vrrStatusAfe(MXSDK2ProbeImpl& p) { return p.vrrStatusAfe; }
    static int& waveformStatusAdc(MXSDK2ProbeImpl& p) { return p.waveformStatusAdc; }
    static int& waveformStatusAfe(MXSDK2ProbeImpl& p) { return p.waveformStatusAfe; }
    // The index goes straight to the member array without a bounds check, so the caller must keep
    // it in range.
    static tagMXSDK2ProbeADCFlickerData& adc(MXSDK2ProbeImpl& p, int i) { return p.adcData[i]; }
    static tagMXSDK2ProbeAFEFlickerData& afe(MXSDK2ProbeImpl& p, int i) { return p.afeData[i]; }
    static tagMXSDK2ProbeSVMData& svm(MXSDK2ProbeImpl& p, int i) { return p.svmData[i]; }
    static SpectrumAxis& jeitaAdcAxis(MXSDK2ProbeImpl& p) { return p.jeitaAdcAxis; }
    // This flag and the next are returned by value because tests only read them.
    static bool IsClone(const MXSDK2ProbeImpl& p) { return p.m_bClone; }
    static bool ModelChecked(const MXSDK2ProbeImpl& p) { return p.m_bModelChecked; }
    static int& TypeNo(MXSDK2ProbeImpl& p) { return p.m_nTypeNo; }
};
