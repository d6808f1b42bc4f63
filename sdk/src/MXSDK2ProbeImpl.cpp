// The probe object: life cycle, measured and derived values, their getters,
// and the command pattern that every probe command follows.
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "CommandPattern.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImplInternal.h"

namespace {

// Positive infinity marks a value without data. It fails a plain `< kInf` test, which get_ld_Pe
// uses to see whether there is a measurement to work from.
constexpr double kInf = std::numeric_limits<double>::infinity();
// What the calculation library writes for L*, u*, v*, dE below its threshold.
constexpr double kCalcNoLuv = -999.0;

}  // namespace

// ---------------------------------------------------------------- life cycle

MXSDK2ProbeImpl::MXSDK2ProbeImpl()
{
    // These fields start at values that stand until the snapshot is filled: -1 for the two modes
    // and 4.0 for the frequency.
    m_sMxStatus.displayMode = -1;
    m_sMxStatus.flickerMeasurementKind = -1;
    m_sMxStatus.syncFrequency = 4.0;
    // The colour and flicker result doubles have no initialisers in the class, so this call gives
    // them their first defined value. Without it a getter could hand out indeterminate numbers.
    InitData();
}

// Releases this probe's share of the port and the lock, each of which lives on while another owner
// holds it. The raw pointers are cleared without a delete because the probe does not own their
// targets.
MXSDK2ProbeImpl::~MXSDK2ProbeImpl()
{
    m_pConnectionHandle.reset();
    m_pConnectionMutex.reset();
    m_pProbeAliasID = nullptr;
    m_pCalc = nullptr;
    m_pPrptyMxStatus = nullptr;
    m_pSMSCurrent = nullptr;
    // The flicker records free their arrays in their own destructors.
}

void MXSDK2ProbeImpl::InitData()
{
    X = Y = Z = kInf;
    Lv = LvfL = kInf;
    sx = sy = ud = vd = kInf;
    T = duv = kInf;
    ld = Pe = kInf;
    LsUser = usUser = vsUser = dEUser = kInf;
    R = G = B = kInf;
    fmaValue = kInf;
    jeitaValueAdc = jeitaValueAfe = kInf;
    waveformValueAdc = waveformValueAfe = kInf;
    vrrValueAdc = vrrValueAfe = kInf;
    asyncValue = kInf;

    colorStatus = analogStatus = fmaStatus = -1;
    jeitaStatusAdc = jeitaStatusAfe = -1;
    waveformStatusAdc = waveformStatusAfe = -1;
    asyncWaveformStatus = -1;
    // Asked again after the probe joins the output probes.
    m_nCMPAutoSupported = -1;
    m_nMultiCHSupported = -1;

    // Both slots are emptied: index 0 holds the JEITA samples, index 1 the samples shared by
    // waveform and VRR.
    for (auto& r : adcData)
        r.reset();
    for (auto& r : afeData)
        r.reset();
    asyncData.reset();
    for (auto& r : vrrData)
        r.reset();
    for (auto& r : svmData)
        r.reset();
}

// A null source or the object itself gives false before anything is changed. False after a failed
// record copy is different: the object has then become a clone in every other respect.
bool MXSDK2ProbeImpl::SetClone(MXSDK2ProbeImpl* source)
{
    if (source == nullptr || source == this)
        return false;
    const MXSDK2ProbeImpl& s = *source;
    m_bOutputProbe = s.m_bOutputProbe;
    // Copying the shared pointers adds an owner, so the connection and its lock stay alive for the
    // clone even when the source is destroyed first.
    m_pConnectionHandle = s.m_pConnectionHandle;
    m_pConnectionMutex = s.m_pConnectionMutex;
    // From here on raw pointers are copied, which keeps nothing alive: the alias table, memory
    // record and calculation object must outlive the clone too.
    m_pProbeAliasID = s.m_pProbeAliasID;
    m_pSMSCurrent = s.m_pSMSCurrent;
    m_pCalc = s.m_pCalc;
    m_nLUnit = s.m_nLUnit;

    X = s.X;
    Y = s.Y;
    Z = s.Z;
    Lv = s.Lv;
    LvfL = s.LvfL;
    sx = s.sx;
    sy = s.sy;
    ud = s.ud;
    vd = s.vd;
    T = s.T;
    duv = s.duv;
    ld = s.ld;
    Pe = s.Pe;
    LsUser = s.LsUser;
    usUser = s.usUser;
    vsUser = s.vsUser;
    dEUser = s.dEUser;
    R = s.R;
    G = s.G;
    B = s.B;
    fmaValue = s.fmaValue;

    jeitaValueAdc = s.jeitaValueAdc;
    jeitaValueAfe = s.jeitaValueAfe;
    waveformValueAdc = s.waveformValueAdc;
    waveformValueAfe = s.waveformValueAfe;
    vrrValueAdc = s.vrrValueAdc;
    vrrValueAfe = s.vrrValueAfe;
    asyncValue = s.asyncValue;
    jeitaAdcAxis = s.jeitaAdcAxis;
    jeitaAfeAxis = s.jeitaAfeAxis;
    waveformAdcAxis = s.waveformAdcAxis;
    waveformAfeAxis = s.waveformAfeAxis;
    asyncAxis = s.asyncAxis;
    spectrumEndOverride = s.spectrumEndOverride;

    colorStatus = s.colorStatus;
    analogStatus = s.analogStatus;
    fmaStatus = s.fmaStatus;
    jeitaStatusAdc = s.jeitaStatusAdc;
    jeitaStatusAfe = s.jeitaStatusAfe;
    waveformStatusAdc = s.waveformStatusAdc;
    waveformStatusAfe = s.waveformStatusAfe;
    vrrStatusAdc = s.vrrStatusAdc;
    vrrStatusAfe = s.vrrStatusAfe;
    asyncWaveformStatus = s.asyncWaveformStatus;

    m_sDefaultID = s.m_sDefaultID;
    m_sSerialNo = s.m_sSerialNo;
    m_nNumber = s.m_nNumber;
    m_sTypeName = s.m_sTypeName;
    m_nTypeNo = s.m_nTypeNo;
    m_sVersion = s.m_sVersion;
    m_sModelName = s.m_sModelName;
    m_nIdoTypeNo = s.m_nIdoTypeNo;
    m_nWaveformSupported = s.m_nWaveformSupported;
    m_bMX9Series = s.m_bMX9Series;
    // An MX-9 clone knows its model; any other reads the identity again
    // (which also sets its MX-7 probe flag).
    m_bModelChecked = s.m_bMX9Series;

    // Own copies of the arrays, so that clone and source live independently.
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        // The copy stands to the left of && so that it runs even after an earlier one failed.
        // Written as `ok && copyFrom(...)`, the first failure would skip the remaining records.
        ok = adcData[i].copyFrom(s.adcData[i]) && ok;
        ok = afeData[i].copyFrom(s.afeData[i]) && ok;
        ok = vrrData[i].copyFrom(s.vrrData[i]) && ok;
    }
    ok = asyncData.copyFrom(s.asyncData) && ok;

    m_bClone = true;
    return ok;
}

void MXSDK2ProbeImpl::SetNumber(int number) { m_nNumber = number; }
void MXSDK2ProbeImpl::SetID(std::string id) { m_sDefaultID = std::move(id); }
void MXSDK2ProbeImpl::GetDefaultID(std::string* id) const
{
    if (id != nullptr)
        *id = m_sDefaultID;
}
// The record is not owned and must stay valid while it is set, since UpdateData reads the target
// colour from it. Null is allowed and means that there is no target.
void MXSDK2ProbeImpl::SetpSMSCurrent(tagMXSDK2MemoryStatus* record) { m_pSMSCurrent = record; }
void MXSDK2ProbeImpl::SetOutputProbe(bool output) { m_bOutputProbe = output; }

// Recalculates the differences to the target colour from the stored Y, u' and v', without a new
// measurement. The range check has to come second, because UpdateData can leave -999 markers that
// it turns into infinity.
void MXSDK2ProbeImpl::SetLUnit(int unit)
{
    m_nLUnit = unit;
    UpdateData();
    CheckDataRanges();
}

// ---------------------------------------------------------------- value setters

int MXSDK2ProbeImpl::SetData(double x, double y, double z)
{
    // The "not measured" marker is recognised before negative values are
    // clamped, so that it never turns into a valid reading of 0.
    if (x == kNotMeasured || y == kNotMeasured || z == kNotMeasured)
        return 0;
    // With the setting at 0, a reading of (-0.02, 0.5, 0.3) is stored as (0, 0.5, 0.3). The
    // argument order matters for a NaN: std::max(0.0, x) returns its first argument when the
    // comparison fails, so a NaN becomes 0 here.
    if (m_nNegativeValue == 0) {
        x = std::max(0.0, x);
        y = std::max(0.0, y);
        z = std::max(0.0, z);
    }
    // Tested after the clamp, so a reading with three small negative values also counts as black.
    // It has to leave here, because the divisions below would be 0/0.
    if (x == 0.0 && y == 0.0 && z == 0.0) {
        SetAll0Data();
        return 0;
    }
    X = x;
    Y = y;
    Z = z;
    const double s = x + y + z;
    // Chromaticity is each value's share of the sum: (95, 100, 105) gives s = 300, x = 0.3167 and
    // y = 0.3333.
    sx = x / s;
    sy = y / s;
    // The unit of Lv is chosen at the moment of storing, while LvfL is in fL whatever the flag
    // says.
    Lv = m_bLvInFL ? convertLvFromCdm2ToFl(y) : y;
    LvfL = convertLvFromCdm2ToFl(y);
    // The CIE 1976 u', v' denominator X + 15Y + 3Z. For (95, 100, 105) it is 1910, which gives u'
    // = 380/1910 = 0.199 and v' = 900/1910 = 0.471.
    const double d = 3.0 * z + (15.0 * y + x);
    ud = 4.0 * x / d;
    vd = 9.0 * y / d;
    if (m_pCalc != nullptr) {
        m_pCalc->CalculateTcpDuv(Y, sx, sy, &T, &duv);
        // White point (0, 0) without the check: measured against (1/3, 1/3).
        m_pCalc->CalculateDwPe(Y, sx, sy, &ld, &Pe, 0.0, 0.0, false);
    } else {
        T = duv = ld = Pe = kInf;
    }
    // UpdateData needs the Y, u' and v' stored above, and the range check comes last because it
    // cleans the results of both calculations.
    UpdateData();
    CheckDataRanges();
    return 0;
}

// Black is a valid reading, so the values become 0 rather than infinity. Colour temperature and
// duv have no meaning without a chromaticity, and the differences to the target are set to "no
// data" directly, without going through UpdateData.
void MXSDK2ProbeImpl::SetAll0Data()
{
    sx = sy = vd = ud = 0.0;
    Lv = 0.0;
    Z = Y = X = 0.0;
    LvfL = 0.0;
    ld = Pe = 0.0;
    duv = T = kInf;
    LsUser = usUser = vsUser = dEUser = kInf;
}

int MXSDK2ProbeImpl::SetAData(double r, double g, double b)
{
    R = r;
    G = g;
    B = b;
    return 0;
}

int MXSDK2ProbeImpl::SetFlckrFMAData(double value)
{
    // The marker leaves the previous value in place and is reported by 1. A value that is merely
    // out of range, such as -0.5, is replaced by infinity and still returns 0.
    if (value == kNotMeasured)
        return 1;
    fmaValue = (value < 0.0 || value > 999999999.0) ? kInf : value;
    return 0;
}

// Clears the colour values only; the status codes, the analog R, G, B and the flicker results have
// their own setters and resets.
void MXSDK2ProbeImpl::ResetData()
{
    sx = sy = duv = T = vd = ud = kInf;
    Lv = Z = Y = X = kInf;
    LsUser = usUser = vsUser = dEUser = kInf;
    LvfL = ld = Pe = kInf;
}

void MXSDK2ProbeImpl::ResetAData() { R = G = B = kInf; }
void MXSDK2ProbeImpl::ResetFlckrFMAData() { fmaValue = kInf; }

void MXSDK2ProbeImpl::ResetFlckrJEITAData(int sensor)
{
    // The tests are negated so that one argument can address both sensors: 1 passes only this
    // test, 0 only the next one, and a value such as -1 passes both.
    if (sensor != 0) {
        jeitaValueAdc = kInf;
        adcData[0].reset();
    }
    if (sensor != 1) {
        jeitaValueAfe = kInf;
        afeData[0].reset();
    }
}

void MXSDK2ProbeImpl::ResetFlckrWVFMData(int sensor)
{
    if (sensor != 0) {
        waveformValueAdc = kInf;
        // Slot 1 also serves VRR, so the raw samples of a VRR measurement go as well, while the
        // evaluated VRR results stay until ResetFlckrVRRData.
        adcData[1].reset();
        svmData[0].reset();
    }
    if (sensor != 1) {
        waveformValueAfe = kInf;
        afeData[1].reset();
        svmData[1].reset();
    }
}

void MXSDK2ProbeImpl::ResetFlckrAsyncWVFMData()
{
    asyncValue = kInf;
    asyncData.reset();
}

void MXSDK2ProbeImpl::ResetFlckrVRRData(int sensor)
{
    // Drops the VRR value and its evaluated record; the raw samples in slot 1 of adcData and
    // afeData are not touched.
    if (sensor != 0) {
        vrrValueAdc = kInf;
        vrrData[0].reset();
    }
    if (sensor != 1) {
        vrrValueAfe = kInf;
        vrrData[1].reset();
    }
}

void MXSDK2ProbeImpl::UpdateData()
{
    if (m_pCalc == nullptr || m_pSMSCurrent == nullptr) {
        // Without a target colour there is no difference to give.
        LsUser = usUser = vsUser = dEUser = kCalcNoLuv;
        return;
    }
    const tagMXSDK2ColorEntry& target = m_pSMSCurrent->aColor[0];
    // Y is passed rather than Lv because the target luminance is in cd/m2 and Lv may hold fL. The
    // results can contain the -999 marker, so CheckDataRanges must run before they are read.
    m_pCalc->CalculateUpdateData(Y, ud, vd, target.lvCdm2, target.x, target.y, &LsUser, &usUser, &vsUser, &dEUser);
}

void MXSDK2ProbeImpl::CheckDataRanges()
{
    // Written so that a NaN passes every test and stays.
    auto outsideLarge = [](double v) { return v <= -999999999.0 || v > 999999999.0; };
    // The limits have nine nines, the "not measured" marker only eight, so the marker would pass
    // as a number here. That is why SetData has to catch it first. Negative infinity is caught and
    // becomes the positive "no data" value.
    if (outsideLarge(X))
        X = kInf;
    if (outsideLarge(Y))
        Y = kInf;
    if (outsideLarge(Z))
        Z = kInf;
    // LvfL has no test of its own; it follows Lv, so that the two never disagree on whether there
    // is a luminance.
    if (outsideLarge(Lv)) {
        Lv = kInf;
        LvfL = kInf;
    }
    // The lower bound is inclusive and the upper one is not: 1563 and 99999.4 stay, 99999.5
    // becomes "no data".
    if (T < 1563.0 || T >= 99999.5)
        T = kInf;
    if (duv < -0.1 || duv > 0.1)
        duv = kInf;
    // Two bands are valid, since a negative wavelength denotes a complementary one. 550 fails the
    // first bracket and stays, -500 passes the first but fails the second and stays, 0 passes both
    // and is dropped.
    if ((ld < 300.0 || ld > 900.0) && (ld < -900.0 || ld > -300.0))
        ld = kInf;
    if (Pe < 0.0 || Pe > 120.0)
        Pe = kInf;
    // An exact comparison works because the marker is a written constant, not a calculated result.
    // One marker discards all four values, so a partial difference is not shown.
    if (LsUser == kCalcNoLuv || usUser == kCalcNoLuv || vsUser == kCalcNoLuv || dEUser == kCalcNoLuv)
        LsUser = usUser = vsUser = dEUser = kInf;
}

void MXSDK2ProbeImpl::SetStatus(int code) { colorStatus = code; }
void MXSDK2ProbeImpl::SetAStatus(int code) { analogStatus = code; }
void MXSDK2ProbeImpl::SetFlckrFMAStatus(int code) { fmaStatus = code; }
void MXSDK2ProbeImpl::SetFlckrAsyncWVFMStatus(int code) { asyncWaveformStatus = code; }

void MXSDK2ProbeImpl::SetFlckrJEITAStatus(int sensor, int code)
{
    // Same selection as in the resets: 1 sets the ADC code, 0 the AFE code, any other value both.
    if (sensor != 0)
        jeitaStatusAdc = code;
    if (sensor != 1)
        jeitaStatusAfe = code;
}

void MXSDK2ProbeImpl::SetFlckrWVFMStatus(int sensor, int code)
{
    if (sensor != 0)
        waveformStatusAdc = code;
    if (sensor != 1)
        waveformStatusAfe = code;
}

void MXSDK2ProbeImpl::SetFlckrVRRStatus(int sensor, int code)
{
    if (sensor != 0)
        vrrStatusAdc = code;
    if (sensor != 1)
        vrrStatusAfe = code;
}

// ---------------------------------------------------------------- getters

#define MXSDK2_PROBE_VALUE_GETTER(name, member) \
    int MXSDK2ProbeImpl::name(double* value)    \
    {                                           \
        Lock lock(m_pConnectionMutex);          \
        if (!m_bOutputProbe)                    \
            return kMxErrNoOutputProbes;        \
        if (value == nullptr)                   \
            return kMxErrNullPointer;           \
        *value = member;                        \
        return 0;                               \
    }

// Each getter copies one member while holding the lock. A missing value is not an error: the
// caller gets 0 together with infinity and has to test the value itself.
MXSDK2_PROBE_VALUE_GETTER(get_X, X)
MXSDK2_PROBE_VALUE_GETTER(get_Y, Y)
MXSDK2_PROBE_VALUE_GETTER(get_Z, Z)
MXSDK2_PROBE_VALUE_GETTER(get_Lv, Lv)
MXSDK2_PROBE_VALUE_GETTER(get_LvfL, LvfL)
MXSDK2_PROBE_VALUE_GETTER(get_sx, sx)
MXSDK2_PROBE_VALUE_GETTER(get_sy, sy)
MXSDK2_PROBE_VALUE_GETTER(get_ud, ud)
MXSDK2_PROBE_VALUE_GETTER(get_vd, vd)
MXSDK2_PROBE_VALUE_GETTER(get_T, T)
MXSDK2_PROBE_VALUE_GETTER(get_duv, duv)
MXSDK2_PROBE_VALUE_GETTER(get_R, R)
MXSDK2_PROBE_VALUE_GETTER(get_G, G)
MXSDK2_PROBE_VALUE_GETTER(get_B, B)
MXSDK2_PROBE_VALUE_GETTER(get_LsUser, LsUser)
MXSDK2_PROBE_VALUE_GETTER(get_usUser, usUser)
MXSDK2_PROBE_VALUE_GETTER(get_vsUser, vsUser)
MXSDK2_PROBE_VALUE_GETTER(get_dEUser, dEUser)
MXSDK2_PROBE_VALUE_GETTER(get_FlckrFMA, fmaValue)
MXSDK2_PROBE_VALUE_GETTER(get_ld, ld)
MXSDK2_PROBE_VALUE_GETTER(get_Pe, Pe)

#undef MXSDK2_PROBE_VALUE_GETTER

#define MXSDK2_PROBE_STATUS_GETTER(name, member) \
    int MXSDK2ProbeImpl::name(int* code)         \
    {                                            \
        Lock lock(m_pConnectionMutex);           \
        if (!m_bOutputProbe)                     \
            return kMxErrNoOutputProbes;         \
        if (code == nullptr)                     \
            return kMxErrNullPointer;            \
        *code = member;                          \
        return 0;                                \
    }

MXSDK2_PROBE_STATUS_GETTER(get_RD, colorStatus)
MXSDK2_PROBE_STATUS_GETTER(get_RAD, analogStatus)
MXSDK2_PROBE_STATUS_GETTER(get_RFMA, fmaStatus)

#undef MXSDK2_PROBE_STATUS_GETTER

int MXSDK2ProbeImpl::get_RJEITA(int* code)
{
    Lock lock(m_pConnectionMutex);
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (code == nullptr)
        return kMxErrNullPointer;
    // The selection comes from the probe's own snapshot, not from the instrument's. With any value
    // other than 0 or 1, *code keeps what the caller put there, so callers should preset it.
    if (m_sMxStatus.jeitaCircuit == 1)
        *code = jeitaStatusAdc;
    else if (m_sMxStatus.jeitaCircuit == 0)
        *code = jeitaStatusAfe;
    return 0;
}

int MXSDK2ProbeImpl::get_Number(int* number)
{
    // Unlike the value getters, this and the next two work on a probe that is not an output probe.
    if (number == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    *number = m_nNumber;
    return 0;
}

int MXSDK2ProbeImpl::get_LastMeasDeltaTemp(double* delta)
{
    if (delta == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    *delta = m_dLastMeasDeltaTemp;
    return 0;
}

int MXSDK2ProbeImpl::get_ConnectionStatus(bool* connected)
{
    if (connected == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    *connected = m_bConnected;
    return 0;
}

int MXSDK2ProbeImpl::get_ld_Pe(double* ldOut, double* PeOut, double whiteX, double whiteY)
{
    Lock lock(m_pConnectionMutex);
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (ldOut == nullptr || PeOut == nullptr)
        return kMxErrNullPointer;
    // A coordinate within 1e-10 outside a bound is taken as the bound.
    auto snap = [](double w) {
        // Scaling by 1e10 turns the tolerance into one unit: 0.19999999995 gives -0.5 and becomes
        // 0.2, while 0.1999 gives -1000000 and is left to be refused below.
        const double below = 1e10 * w - 2e9;
        if (below >= -1.0 && below < 0.0)
            return 0.2;
        const double above = 1e10 * w - 4.5e9;
        if (above > 0.0 && above <= 1.0)
            return 0.45;
        return w;
    };
    const double wx = snap(whiteX);
    const double wy = snap(whiteY);
    // Written as negated "inside" tests so that a NaN coordinate is refused as well.
    if (!(wx >= 0.2 && wx <= 0.45) || !(wy >= 0.2 && wy <= 0.45))
        return kMxErrInvalidArgument;
    double l = kInf;
    double p = kInf;
    // Without a complete measurement or a calculation object the call still succeeds, and both
    // outputs are infinity.
    if (sx < kInf && sy < kInf && Y < kInf && m_pCalc != nullptr)
        m_pCalc->CalculateDwPe(Y, sx, sy, &l, &p, wx, wy, false);
    // The same bands as in CheckDataRanges, applied to local results. Here the test asks for
    // "inside", so a NaN wavelength also becomes infinity.
    const bool keep = (l >= 300.0 && l <= 900.0) || (l >= -900.0 && l <= -300.0);
    if (!keep)
        l = kInf;
    if (p < 0.0 || p > 120.0)
        p = kInf;
    *ldOut = l;
    *PeOut = p;
    return 0;
}

// ---------------------------------------------------------------- command pattern

int MXSDK2ProbeImpl::Exchange(const char* command, Reply& reply, Split split, int lines, int timeoutMs)
{
    // Emptied first, so that an early return does not leave the text or token count of a previous
    // exchange behind.
    reply.count = 0;
    reply.text[0] = '\0';
    if (!m_pConnectionHandle)
        return kMxErrInternal;
    // Multi-line replies (the package data) get the large buffer.
    const bool large = split == Split::CountEmpty;
    const int bytes = large ? Reply::kMaxBytes : Reply::kLineBytes;
    const int maxTokens = large ? Reply::kMaxTokens : Reply::kLineTokens;
    // The size passed includes one byte for the closing NUL; the splitters below get the limit
    // without it.
    const int rc = ExchangeCommand(*m_pConnectionHandle, command, reply.text, static_cast<std::size_t>(bytes) + 1,
                                   lines, timeoutMs);
    // After a port failure there is no reply to split, and the token count stays 0.
    if (rc != 0)
        return rc;

    switch (split) {
        case Split::Plain:
            reply.count = GetToken(reply.text, bytes, lines, reply.tokens, maxTokens, reply.lineStarts);
            break;
        case Split::Special:
            reply.count = GetTokenSpecial(reply.text, bytes, lines, reply.tokens, maxTokens, reply.lineStarts);
            break;
        case Split::KeepBlanksBrackets:
            reply.count =
                GetTokenUsingExcludedDelims(reply.text, bytes, lines, reply.tokens, maxTokens, reply.lineStarts, " []");
            break;
        case Split::CountEmpty:
            reply.count = GetTokenCountEmpty(reply.text, bytes, lines, reply.tokens, maxTokens, reply.lineStarts);
            break;
    }
    // The status is read after the split, so a caller that gets an ER result can still look at the
    // tokens.
    return ReplyResult(reply.text, nullptr);
}

int MXSDK2ProbeImpl::ExchangeF(Reply& reply, Split split, const char* format, ...)
{
    char command[kCommandBufferSize];
    va_list args;
    va_start(args, format);
    const int n = VFormatCText(command, sizeof command, format, args);
    va_end(args);
    // Room for the text, its CR and the NUL; a cut command is never sent.
    if (n < 0 || static_cast<std::size_t>(n) + 2 > sizeof command) {
        reply.count = 0;
        reply.text[0] = '\0';
        return kMxErrInvalidArgument;
    }
    // For "STR,3,15" n is 8, so the CR goes to index 8 over the NUL and the new NUL to index 9.
    // The check above guarantees both positions.
    command[n] = '\r';
    command[n + 1] = '\0';
    // Uses the default of one reply line and the default timeout; a command with a longer reply
    // has to call Exchange itself.
    return Exchange(command, reply, split);
}

// ---------------------------------------------------------------- probe commands

int MXSDK2ProbeImpl::get_CurrDeltaTemp(double* delta)
{
    Lock lock(m_pConnectionMutex);
    if (delta == nullptr)
        return kMxErrNullPointer;
    Reply reply;
    // Asks the instrument on every call. The value kept from the last measurement is not changed,
    // and *delta is written only on success.
    const int rc = ExchangeF(reply, Split::Plain, "STR,%d,15", m_nNumber);
    if (rc != 0)
        return rc;
    *delta = CTextToDouble(reply.Token(1));
    return 0;
}

int MXSDK2ProbeImpl::get_ZeroCalStatus(int* status)
{
    Lock lock(m_pConnectionMutex);
    if (status == nullptr)
        return kMxErrNullPointer;
    Reply reply;
    const int rc = ExchangeF(reply, Split::Plain, "STR,%d,23", m_nNumber);
    if (rc != 0)
        return rc;
    // Stored only after a good reply, so a failed query keeps the last known status in the member
    // and leaves the caller's variable alone.
    m_nZeroCalStatus = CTextToInt(reply.Token(1));
    *status = m_nZeroCalStatus;
    return 0;
}
