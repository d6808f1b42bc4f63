// Measurement: the choice of the measurement command, reading one reply
// line per output probe and handing its values to the probe, the
// measurement time-outs, package measurement, zero calibration and the
// frequency detections.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MxAliasID.h"
#include "ResultCodes.h"

namespace {

// In milliseconds. The shortest wait for the reply of a measurement, single or package; the
// settings of the probes can lengthen it but not shorten it.
constexpr int kMinReadTimeoutMs = 15000;
constexpr int kZeroCalTimeoutMs = 60000;
// OK-code bits of a measurement line.
constexpr int kBitZeroCalAgain = 2;
// Tested in DetectFrequency alone: when it is set, the value in the reply is not stored and a
// substitute takes its place.
constexpr int kBitNotAFrequency = 8;
// The result of a flicker evaluation whose samples the calculation refused.
constexpr int kNotEvaluated = -99;
// The status of a probe whose reply line was out of form (the code a
// status field without digits gives).
constexpr int kNoReplyCode = 99;

// ER codes after which the instrument measures none of the later probes.
bool IsCarriedCode(int code) { return code == 10 || code == 15 || code == 20 || code == 51; }

// The tokens of one reply line, cut in place.
struct Line {
    // Sizes the offset arrays in CutLines as well and is the limit handed to GetToken, so the
    // three must stay equal.
    static constexpr int kMaxTokens = 150;
    // These point into the reply buffer, not into this object. A Line can be copied freely, but it
    // must not outlive the buffer it was cut from.
    const char* tok[kMaxTokens];
    int count = 0;
    // A Line that was never filled therefore counts as failed with code 99, which is what
    // ReceiveMSR relies on for a line that did not come.
    SCmndStatus status{1, 99};
    const char* T(int i) const { return i >= 0 && i < count ? tok[i] : ""; }
    double D(int i) const { return CTextToDouble(T(i)); }
    int I(int i) const { return CTextToInt(T(i)); }
};

// Cuts the first `lines` CR-ended lines of a reply into their tokens.
std::vector<Line> CutLines(char* text, std::size_t capacity, int lines)
{
    // With the text "AB\rCD\r" the first pass cuts bytes 0 to 2, the CR included, and the second
    // starts at byte 3. The result can be shorter than `lines`, so callers must check the index
    // before they use it.
    std::vector<Line> out;
    std::size_t start = 0;
    for (int i = 0; i < lines && start < capacity; ++i) {
        std::size_t end = start;
        // The NUL ends the scan as well as the CR, so the caller has to clear the buffer before
        // reading into it; otherwise old bytes behind the reply would be cut as further lines.
        while (end < capacity && text[end] != '\r' && text[end] != '\0')
            ++end;
        // Worked out before GetToken runs, because the tokens are cut in place and the CR may be
        // gone from the text afterwards.
        const bool endsLine = end < capacity && text[end] == '\r';
        Line line;
        int offsets[Line::kMaxTokens];
        int starts[Line::kMaxTokens];
        const int length = static_cast<int>(end - start + (endsLine ? 1 : 0));
        line.count = GetToken(text + start, length, 1, offsets, Line::kMaxTokens, starts);
        for (int t = 0; t < line.count; ++t)
            line.tok[t] = text + start + offsets[t];
        GetStatus(line.T(0), &line.status);
        out.push_back(line);
        // A piece without its CR is still cut and kept, but nothing can follow it: the text or the
        // buffer ended there.
        if (!endsLine)
            break;
        start = end + 1;
    }
    return out;
}

// The sensor (1 ADC, 0 AFE) of a flicker display mode.
int CircuitOf(int mode) { return IsDisplayModeAFEMeasType(mode) ? 0 : 1; }

}  // namespace

// ---------------------------------------------------------------- time-outs

void MXSDK2MxImpl::UpdateTimeouts()
{
    // Has to run again after a change of the measurement conditions, as the waits are stored
    // values that ProbeTimeoutMs merely reads. The VRR waits are worked out for the instrument's
    // own status and not for the probes.
    SMxStatus& s = m_sPrptyMxStatus;
    ComputeTimeouts(s, IsMX9OnRs232c());
    if (m_bMX9Series || m_bVRRSupported) {
        // The whole part of the reciprocal: 0.25 gives 4 and 0.3 gives 3. Zero and negative values
        // give 0 instead of a division by zero.
        auto whole = [](double f) { return f > 0.0 ? static_cast<int>(1.0 / f) : 0; };
        const bool flag = s.waveformAfeConditionSwitch == 0;
        s.vrrAdcMeasTimeoutMs = ComputeVRRMeasTimeoutMs(1, s.vrrParam1, whole(s.vrrValue1), s.vrrTrendInterval, flag);
        s.vrrAfeMeasTimeoutMs = ComputeVRRMeasTimeoutMs(0, s.vrrParam0, whole(s.vrrValue0), s.vrrTrendInterval, flag);
    }
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            ComputeTimeouts(entry.second->m_sMxStatus, IsMX9OnRs232c());
}

int MXSDK2MxImpl::ProbeTimeoutMs(MXSDK2ProbeImpl* probe, bool combined) const
{
    // The probe's own display mode picks the wait, not the instrument's, since probes may be set
    // differently. Modes without a case of their own fall back to the colour time.
    const SMxStatus& p = probe->m_sMxStatus;
    const int colour = p.colorMeasTimeoutMs;
    int own = colour;
    switch (p.displayMode) {
        case 6:
            own = p.fmaAdcMeasTimeoutMs;
            break;
        case 8:
            own = p.jeitaAdcMeasTimeoutMs;
            break;
        case 10:
            own = p.waveformAdcMeasTimeoutMs;
            break;
        case 11:
            own = p.fmaAfeMeasTimeoutMs;
            break;
        case 12:
            own = p.jeitaAfeMeasTimeoutMs;
            break;
        case 13:
            own = p.waveformAfeMeasTimeoutMs;
            break;
        // A probe has no VRR conditions of its own: they are the instrument's.
        case 14:
            own = std::max(p.vrrAdcMeasTimeoutMs, m_sPrptyMxStatus.vrrAdcMeasTimeoutMs);
            break;
        case 15:
            own = std::max(p.vrrAfeMeasTimeoutMs, m_sPrptyMxStatus.vrrAfeMeasTimeoutMs);
            break;
        default:
            break;
    }
    if (!combined)
        return own;
    // With the combined reply an AFE mode waits for the colour time alone. Other modes take the
    // longer of the two: 20000 ms for the mode and 3000 ms for colour give 20000.
    if (IsDisplayModeAFEMeasType(p.displayMode))
        return colour;
    return std::max(own, colour);
}

// All probes answer in one read, so the slowest one sets the wait. A probe time of 9000 ms in mode
// 1 becomes 18000; one of 5000 becomes 10000 and is raised to 15000.
int MXSDK2MxImpl::MeasureReadTimeoutMs(int mode, bool combined) const
{
    // Never below the port's default: a setting not read yet (-1) must not
    // shorten the wait.
    int timeoutMs = kMinReadTimeoutMs;
    // Goes over the connected probes, not just the output probes, so a slow probe that is not in
    // the output still lengthens the wait.
    for (const auto& entry : m_mapProbe) {
        if (entry.second == nullptr)
            continue;
        int t = ProbeTimeoutMs(entry.second, combined);
        if (mode == 1)
            t = std::max(2 * t, kMinReadTimeoutMs);
        timeoutMs = std::max(timeoutMs, t);
    }
    return timeoutMs;
}

// ---------------------------------------------------------------- reply forms

mxrules::MeasureLineForm MXSDK2MxImpl::LineFormOf(MXSDK2ProbeImpl* probe, bool combined)
{
    using Form = mxrules::MeasureLineForm;
    // The form follows from the command SendMSR chose, and the tests here mirror its branches. A
    // new command or condition there needs the matching form here, or ReceiveMSR rejects good
    // replies as out of form.
    const SMxStatus& s = m_sPrptyMxStatus;
    const int mode = probe->m_sMxStatus.displayMode;
    const bool usb = m_nConfigType == kUsb;
    // The replies of the sampling commands ("MWF", "MWI").
    const Form sampling = m_bMX9Series ? Form::RateAndCount : Form::Count;
    const Form synchronous = combined ? Form::Combined : Form::Long;
    // Comes first because the asynchronous command is sent whatever the display mode is; the mode
    // tests below would give the wrong form for it.
    if (s.asyncMeasurement)
        return sampling;
    if (IsDisplayModeAnalogType(mode))
        return synchronous;
    if (IsDisplayModeFMA(mode))
        return combined ? Form::Combined : Form::LongFma;
    if (IsDisplayModeJEITA(mode) || IsDisplayModeWVFM(mode)) {
        if (IsAsyncMeasSupportedAndAFEAndUSB())
            return sampling;
        // Looks at the instrument's display mode, since that is what made SendMSR choose "MWI". A
        // JEITA probe needs mode 8 there; a waveform probe passes with 8 or 10.
        const bool mwi = s.displayMode == 8 || (s.displayMode == 10 && IsDisplayModeWVFM(mode));
        if (m_bMX9Series && usb && mwi)
            return Form::RateAndCount;
        return synchronous;
    }
    if (IsDisplayModeVRR(mode))
        return usb ? sampling : Form::Long;
    return combined ? Form::Combined : Form::Colour;
}

// ---------------------------------------------------------------- measure

int MXSDK2MxImpl::Measure()
{
    // An external trigger measurement has the line to itself, so nothing is sent while one is
    // running.
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    // The lock is held from the command to the end of its reply, so that no other thread's command
    // gets between them. SendMSR and ReceiveMSR lock again on the same thread, which needs a mutex
    // that can be locked repeatedly by its owner.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int rc = SendMSR(0, -1, -1, -1, false);
    if (rc != kMxOk)
        return rc;
    return ReceiveMSR(0, nullptr);
}

int MXSDK2MxImpl::Measure(int sampleCount)
{
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // The last argument selects the asynchronous command. The limits of sampleCount are checked in
    // SendMSR, before anything is written.
    const int rc = SendMSR(0, -1, -1, sampleCount, true);
    if (rc != kMxOk)
        return rc;
    return ReceiveMSR(0, nullptr);
}

// Writes the command and leaves the reply on the line: ReceiveMSR must follow before another
// command is sent. outputCount -1 asks the output probes for their number, and colorFlicker -1
// lets the settings decide between the plain and the combined reply.
int MXSDK2MxImpl::SendMSR(int /*unused*/, int outputCount, int colorFlicker, int sampleCount, bool async)
{
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!locked || !m_pConnectionHandle)
        return kMxErrNotNow;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->IsMX9AType();
    int n = outputCount;
    // Another count than -1 is taken as given, and just 0 is refused. ReceiveMSR does not get this
    // number; it counts the output probes anew.
    if (n == -1) {
        if (m_pOutputProbes == nullptr)
            return kMxErrNoOutputProbes;
        n = 0;
        const int rc = m_pOutputProbes->get_Count(&n);
        if (rc != kMxOk)
            return rc;
    }
    if (n == 0)
        return kMxErrNoOutputProbes;
    SMxStatus& s = m_sPrptyMxStatus;
    const int mode = s.displayMode;
    // These checks stand before the first change of state, so a refused SVM measurement leaves the
    // flags of the previous one as they were. For modes 10 and 13 the condition switch of the
    // circuit in use decides.
    if (s.svmMode) {
        if (IsBodyType())
            return kMxErrMx9Only;
        if (!m_bMX9Series) {
            if (mode == 10)
                return kMxErrMx9Only;
            if (s.waveformAfeOption != 1)
                return kMxErrInvalidArgument;
        }
        if (mode == 10 || mode == 13) {
            const int sw = s.waveformCircuit == 1 ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch;
            if (sw == 1)
                return kMxErrInvalidArgument;
        }
    }
    // Cleared for each new command and set again once an asynchronous one is written. ReceiveMSR
    // and LineFormOf read it to tell the two kinds of reply apart, so a leftover true would make
    // them misread the next reply.
    s.asyncMeasurement = false;
    const bool cf = colorFlicker == -1 ? IsDPColorFlickerMeas() : colorFlicker == 1;
    const bool usb = m_nConfigType == kUsb;
    // The sampling commands' reply lines are followed by their samples.
    bool linesOnly = false;
    // The order of the branches matters: several conditions can hold at once, and the first match
    // wins. The sampling and VRR cases must come before the general "MES" and "XYZ" commands.
    int rc;
    if (async) {
        if (sampleCount < 1 || sampleCount > 99999)
            return kMxErrInvalidArgument;
        if (IsBodyType())
            return kMxErrProbeTypeOnly;
        if (!IsAsyncMeasSupported())
            return kMxErrNoCapability;
        if (!usb)
            return kMxErrConnectionType;
        rc = m_bMX9Series ? WriteOnly("MWF,1,0,%f,%d", s.waveformAfeSamplingFrequency, sampleCount)
                          : WriteOnly("MWF,%d", sampleCount);
        // Stored after the write has succeeded, since HandleMeasureLine compares the count in the
        // reply with this one on instruments outside the MX9 series.
        if (rc == kMxOk) {
            s.asyncSampleCount = sampleCount;
            s.asyncMeasurement = true;
        }
    } else if (IsAsyncMeasSupportedAndAFEAndUSB()) {
        // The settings hold the count as a power of two: 11 gives 2048 samples. Exponents outside
        // 0 to 30 give 0, because a larger shift does not fit an int.
        const int e = mode == 12 ? s.jeitaAfeCount : s.waveformAfeSampleExponent;
        s.asyncSampleCount = e >= 0 && e < 31 ? 1 << e : 0;
        rc = m_bMX9Series ? WriteOnly("MWF,1,0") : WriteOnly("MWF");
    } else if (IsVRRSupported() && !usb) {
        rc = WriteOnly("MSD,1");
    } else if (IsVRRSupported() && !m_bMX9Series) {
        // Outside the MX9 series VRR over USB works with circuit 0 alone; the next branch, for the
        // MX9 series, has a command for either circuit.
        if (s.vrrCircuit != 0)
            return kMxErrMx9Only;
        rc = WriteOnly("MWF,%d", s.vrrParam0 + 900);
    } else if (IsVRRSupported()) {
        rc = s.vrrCircuit != 0 ? WriteOnly("MWI") : WriteOnly("MWF,1,2");
    } else if (IsMX9OnRs232c() && (mode == 8 || mode == 10 || mode == 12 || mode == 13)) {
        rc = WriteOnly("MSD,1");
    } else if (m_bMX9Series && usb && (mode == 8 || mode == 10)) {
        rc = WriteOnly("MWI");
    } else if (m_nMesSwitch == 1 || s.colorFlickerMeas == 0 || cf) {
        // With colorFlicker -1 this is the same condition by which ReceiveMSR expects the combined
        // form. Nothing passes the choice on to it, so the two must be changed together.
        rc = WriteOnly("MES,2");
        linesOnly = true;
    } else if (!IsDisplayModeAnalogType(mode) && !IsDisplayModeFlickerType(mode)) {
        rc = WriteOnly("XYZ,1");
        linesOnly = true;
    } else {
        rc = WriteOnly("MES,1");
        linesOnly = true;
    }
    if (rc != kMxOk)
        return rc;
    // Lets ReceiveMSR look for surplus lines. It must be false for the sampling commands: their
    // samples wait behind the reply, and the search would take them off the line. A failed write
    // leaves both flags alone.
    m_bMeasureReplyIsLines = linesOnly;
    m_bMeasureSent = true;
    return kMxOk;
}

void MXSDK2MxImpl::FireZeroCal()
{
    // Without a callback, an alias table or an alias for this instrument nothing is reported, and
    // the measurement goes on as usual.
    if (m_cbExeCalZero.fn == nullptr || m_pMxAliasID == nullptr)
        return;
    std::string alias;
    m_pMxAliasID->GetAliasFromID(m_nNumber, &alias);
    if (alias.empty())
        return;
    // The callback gets the address of this local copy, so a pointer it writes there does not
    // reach m_pParent. It runs at once on the measuring thread, and ReceiveMSR still holds the
    // connection lock meanwhile.
    MXSDK2Mx* instrument = m_pParent;
    m_cbExeCalZero.fn(&instrument, m_cbExeCalZero.user);
}

// Clears the data of the probe's display mode (with the combined reply also
// colour and FMA) and sets their statuses to code.
static void ClearModeData(MXSDK2ProbeImpl* probe, int code, bool combined, bool async)
{
    // Used for lines that bring no values, so that the results of the measurement before cannot be
    // taken for new ones. The probe's mode selects one group of data; the two blocks at the end
    // add theirs to it.
    const int mode = probe->m_sMxStatus.displayMode;
    const int circuit = CircuitOf(mode);
    if (IsDisplayModeAnalogType(mode)) {
        probe->SetAStatus(code);
        probe->ResetAData();
    } else if (IsDisplayModeFMA(mode)) {
        probe->SetFlckrFMAStatus(code);
        probe->ResetFlckrFMAData();
    } else if (IsDisplayModeJEITA(mode)) {
        probe->SetFlckrJEITAStatus(circuit, code);
        probe->ResetFlckrJEITAData(circuit);
    } else if (IsDisplayModeWVFM(mode)) {
        probe->SetFlckrWVFMStatus(circuit, code);
        probe->ResetFlckrWVFMData(circuit);
    } else if (IsDisplayModeVRR(mode)) {
        probe->SetFlckrVRRStatus(circuit, code);
        // The code of a VRR measurement is read as the waveform status: it
        // must not be the one of the measurement before.
        probe->SetFlckrWVFMStatus(circuit, code);
        probe->ResetFlckrVRRData(circuit);
    } else {
        // Modes that match no test above are treated as colour.
        probe->SetStatus(code);
        probe->ResetData();
    }
    if (async) {
        probe->SetFlckrAsyncWVFMStatus(code);
        probe->ResetFlckrAsyncWVFMData();
    }
    if (combined) {
        probe->SetStatus(code);
        probe->ResetData();
        probe->SetFlckrFMAStatus(code);
        probe->ResetFlckrFMAData();
    }
}

// Flags probe `number` as failed; 10 marks a failure by ER10.
static void FailProbe(int code, std::map<int, int>& failed, int number)
{
    // The first failure of a probe stands, so a later one cannot turn 10 into 1. ReceiveMSR needs
    // the difference in mode 1, where 10 is returned as a read time-out.
    if (failed.count(number) == 0)
        failed[number] = code == 10 ? 10 : 1;
}

// Called for OK lines alone, after ReceiveMSR has checked the form of the whole reply; code is the
// OK code with its warning bits. Asynchronous replies are handled first, then the probe's display
// mode picks one branch. A value that cannot be used is recorded in failed, not returned.
void MXSDK2MxImpl::HandleMeasureLine(int number, MXSDK2ProbeImpl* probe, int code, const char* const* tok, int tokCount,
                                     bool combined, std::map<int, int>& failed)
{
    auto T = [&](int i) { return i >= 0 && i < tokCount ? tok[i] : ""; };
    auto D = [&](int i) { return CTextToDouble(T(i)); };
    auto I = [&](int i) { return CTextToInt(T(i)); };
    // s belongs to the instrument and tells which command was sent; p belongs to the probe and
    // tells what the probe wants from the reply. Both are needed, as their display modes can
    // differ.
    SMxStatus& s = m_sPrptyMxStatus;
    SMxStatus& p = probe->m_sMxStatus;
    const int mode = p.displayMode;
    const int circuit = CircuitOf(mode);
    const bool usb = m_nConfigType == kUsb;
    auto fail = [&]() { FailProbe(code, failed, number); };
    // The colour (tokens 8-10) and FMA (token 7) values of a combined reply.
    auto combinedValues = [&]() {
        probe->SetStatus(code);
        probe->SetData(D(8), D(9), D(10));
        probe->SetFlckrFMAStatus(code);
        probe->SetFlckrFMAData(D(7));
    };
    // The result rules of the flicker evaluations.
    auto evaluated = [&](int result, auto clear, auto setStatus) {
        // 0 leaves the status set before the call. 4 and -99 replace the status but keep the data,
        // and the probe does not fail. Anything else fails the probe and clears its data: 22 is
        // kept as the status, while 7, for example, becomes -99.
        if (result == 0)
            return;
        if (result == 4 || result == kNotEvaluated) {
            setStatus(result);
            return;
        }
        fail();
        clear();
        setStatus(result == 22 ? 22 : kNotEvaluated);
    };
    // The sample count of an asynchronous reply; false when it is not the
    // one asked for.
    auto asyncCount = [&](bool checkCount) {
        // MX9 lines carry the sampling rate in token 1 and the count in token 2; the others have
        // the count in token 1 and no rate. The count asked for is compared for the second kind
        // only, and a count that differs is not stored.
        int count = 0;
        if (m_bMX9Series) {
            s.flickerSamplingFrequency = D(1);
            p.flickerSamplingFrequency = D(1);
            count = I(2);
        } else {
            count = I(1);
            if (checkCount && count != s.asyncSampleCount)
                return false;
        }
        p.asyncSampleCount = count;
        return true;
    };

    if (s.asyncMeasurement) {
        if (!asyncCount(true)) {
            fail();
            probe->ResetFlckrAsyncWVFMData();
            return;
        }
        // The status goes in before the evaluation, because evaluated() touches it just for a
        // result other than 0. The same order is kept in the branches below.
        probe->SetFlckrAsyncWVFMStatus(code);
        evaluated(
            probe->CalcAsyncWVFM(), [&] { probe->ResetFlckrAsyncWVFMData(); },
            [&](int st) { probe->SetFlckrAsyncWVFMStatus(st); });
        return;
    }
    if (IsDisplayModeAnalogType(mode)) {
        probe->SetAStatus(code);
        probe->SetAData(0.0, 0.0, 0.0);
        probe->m_dLastMeasDeltaTemp = D(6);
        if (combined)
            combinedValues();
        return;
    }
    if (IsDisplayModeColorType(mode)) {
        probe->SetStatus(code);
        // The combined line puts colour in tokens 8 to 10 and the temperature difference in token
        // 6; the colour line has them in tokens 2 to 4 and 5.
        if (combined) {
            probe->SetData(D(8), D(9), D(10));
            probe->m_dLastMeasDeltaTemp = D(6);
            probe->SetFlckrFMAStatus(code);
            probe->SetFlckrFMAData(D(7));
        } else {
            probe->SetData(D(2), D(3), D(4));
            probe->m_dLastMeasDeltaTemp = D(5);
        }
        return;
    }
    if (IsDisplayModeFMA(mode)) {
        probe->m_dLastMeasDeltaTemp = D(6);
        if (combined) {
            probe->SetStatus(code);
            probe->SetData(D(8), D(9), D(10));
        }
        // The value can be refused. The probe then fails and its FMA data is cleared, while the
        // colour values of a combined reply stay stored.
        if (probe->SetFlckrFMAData(D(7)) != 0) {
            fail();
            probe->ResetFlckrFMAData();
        }
        probe->SetFlckrFMAStatus(code);
        return;
    }
    auto clearJeita = [&] { probe->ResetFlckrJEITAData(circuit); };
    auto jeitaStatus = [&](int st) { probe->SetFlckrJEITAStatus(circuit, st); };
    auto clearWaveform = [&] { probe->ResetFlckrWVFMData(circuit); };
    auto waveformStatus = [&](int st) { probe->SetFlckrWVFMStatus(circuit, st); };
    if (IsDisplayModeJEITA(mode)) {
        if (!IsAsyncMeasSupportedAndAFEAndUSB()) {
            probe->SetFlckrJEITAStatus(circuit, code);
            // Only lines outside the MX9 series have the temperature difference in token 6. MX9
            // over USB sends rate and count instead, so reading token 6 there would store a value
            // that was never sent.
            if (!m_bMX9Series) {
                probe->m_dLastMeasDeltaTemp = D(6);
            } else if (usb) {
                p.flickerSamplingFrequency = D(1);
                p.adcSampleCount = I(2);
            }
            if (combined)
                combinedValues();
            evaluated(probe->CalcFlckrJEITA(circuit, false), clearJeita, jeitaStatus);
        } else {
            if (!asyncCount(true)) {
                fail();
                clearJeita();
                return;
            }
            probe->SetFlckrJEITAStatus(circuit, code);
            // Needed outside the MX9 series, where asyncCount finds no rate in the line:
            // ReceiveMSR has just set the probe's rate to -1, and the instrument's value replaces
            // it before the calculation.
            p.flickerSamplingFrequency = s.flickerSamplingFrequency;
            evaluated(probe->CalcFlckrJEITA(circuit, true), clearJeita, jeitaStatus);
        }
        return;
    }
    if (IsDisplayModeWVFM(mode)) {
        // The instrument's mode, not the probe's, decided whether "MWI" was sent, so it also
        // decides how the line is read.
        const int instrumentMode = s.displayMode;
        if (!IsAsyncMeasSupportedAndAFEAndUSB()) {
            if (m_bMX9Series && usb && (instrumentMode == 8 || instrumentMode == 10)) {
                probe->SetFlckrWVFMStatus(circuit, code);
                p.flickerSamplingFrequency = D(1);
                p.adcSampleCount = I(2);
                evaluated(probe->CalcFlckrWVFM(circuit, true, false), clearWaveform, waveformStatus);
                return;
            }
            probe->SetFlckrWVFMStatus(circuit, code);
            // SendMSR uses "MSD,1" in these modes on RS-232C; neither the temperature difference
            // nor the combined values are taken from its line.
            if (!(IsMX9OnRs232c() && (instrumentMode == 10 || instrumentMode == 13))) {
                probe->m_dLastMeasDeltaTemp = D(6);
                if (combined)
                    combinedValues();
            }
            // Stricter than evaluated(): results 4 and -99 also fail the probe and clear its data
            // here.
            if (probe->CalcFlckrWVFM(circuit, false, false) != 0) {
                fail();
                clearWaveform();
                probe->SetFlckrWVFMStatus(circuit, kNotEvaluated);
            }
        } else {
            const int sw = s.waveformCircuit == 1 ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch;
            // The argument matters outside the MX9 series alone, where the count is compared if
            // the condition switch is 0. With another switch setting the count in the reply is
            // accepted as it comes and stored for the probe.
            if (!asyncCount(m_bMX9Series || sw == 0)) {
                fail();
                clearWaveform();
                return;
            }
            probe->SetFlckrWVFMStatus(circuit, code);
            evaluated(probe->CalcFlckrWVFM(circuit, true, false), clearWaveform, waveformStatus);
        }
        return;
    }
    if (IsDisplayModeVRR(mode)) {
        if (usb && m_bMX9Series) {
            s.flickerSamplingFrequency = D(1);
            p.flickerSamplingFrequency = D(1);
            (mode == 14 ? p.adcSampleCount : p.asyncSampleCount) = I(2);
        } else if (usb) {
            // These lines carry a count but no rate, so the rate is set to the fixed 3000.0. Mode
            // 14 takes nothing from the line here.
            if (mode == 15) {
                s.flickerSamplingFrequency = 3000.0;
                p.flickerSamplingFrequency = 3000.0;
                p.asyncSampleCount = I(1);
            }
        } else {
            // Without USB the line gives no rate either; it comes from the setting of the VRR
            // circuit in use, vrrValue0 for circuit 0 and vrrValue1 otherwise.
            p.flickerSamplingFrequency = s.vrrCircuit == 0 ? s.vrrValue0 : s.vrrValue1;
        }
        probe->SetFlckrVRRStatus(circuit, code);
        probe->SetFlckrWVFMStatus(circuit, code);
        probe->SetFlckrAsyncWVFMStatus(code);
        const int result = probe->CalcFlckrVRR(circuit, usb);
        if (result != 0) {
            fail();
            probe->ResetFlckrVRRData(circuit);
            probe->SetFlckrVRRStatus(circuit, kNotEvaluated);
            // The result itself goes into the waveform status, where the code of a VRR measurement
            // is read, while the VRR status just says -99. Any result other than 0 counts as a
            // failure.
            probe->SetFlckrWVFMStatus(circuit, result);
        }
    }
}

// Works in two passes: the first finds the probes and checks all the lines that count, the second
// stores. A stray line far down thus prevents the storing of those above it. Mode 0 is the reply
// to SendMSR; mode 1 doubles the waits and expects the combined form.
int MXSDK2MxImpl::ReceiveMSR(int mode, std::string* rawReply)
{
    if (!m_pConnectionMutex || !m_pConnectionHandle)
        return kMxErrNotNow;
    // Does not wait: while another thread holds the connection the caller is told so at once.
    // Called from Measure, the lock is already this thread's own.
    Lock hold(*m_pConnectionMutex, std::try_to_lock);
    if (!hold.owns_lock())
        return kMxErrMeasurementInProgress;
    int k = 0;
    // An error in the output probes is put aside until the reply has been read. Returning here
    // would leave the reply on the line for the next command to take as its answer.
    int pending = kMxOk;
    if (m_pOutputProbes == nullptr) {
        pending = kMxErrNoOutputProbes;
    } else {
        const int rc = m_pOutputProbes->get_Count(&k);
        if (rc != kMxOk)
            pending = rc;
        else if (k == 0)
            pending = kMxErrNoOutputProbes;
    }
    // Stays true for modes other than 0, with "MES,2" forced by the switch, and with
    // colorFlickerMeas 0.
    bool combined = true;
    if (mode == 0 && m_nMesSwitch != 1 && m_sPrptyMxStatus.colorFlickerMeas != 0)
        combined = IsDPColorFlickerMeas();
    int count = 0;
    if (m_pProbes == nullptr || m_pProbes->get_Count(&count) != kMxOk)
        return kMxErrInternal;
    const int timeoutMs = MeasureReadTimeoutMs(mode, combined);
    char text[Reply::kPlainBytes];
    std::memset(text, 0, sizeof text);
    // At least one line is read even when no output probe is known, which takes the reply off the
    // line.
    const int lines = std::max(k, 1);
    const int rc = static_cast<int>(m_pConnectionHandle->Read(text, sizeof text, lines, 0, timeoutMs));
    if (rc != kMxOk)
        return pending != kMxOk ? pending : rc;
    // Copied before CutLines, which writes into the text; afterwards the copy would end at the
    // first token.
    if (rawReply != nullptr)
        *rawReply = text;
    if (pending != kMxOk)
        return pending;

    std::vector<Line> replyLines = CutLines(text, sizeof text, k);
    std::map<int, int> failed;                            // probe number -> 10 for ER10, else 1
    std::vector<std::pair<int, MXSDK2ProbeImpl*>> order;  // output order of the probes
    // Gives an empty line, failed with code 99, for a position the reply did not reach, so that a
    // short reply needs no check of its own in the loops.
    const auto lineAt = [&replyLines](std::size_t position) -> const Line& {
        static const Line kMissing{};
        return position < replyLines.size() ? replyLines[position] : kMissing;
    };
    // The reply is out of its form when a line is, or when more lines follow
    // it at once than the command asks for: it is not the one of this
    // measurement (or not all of it), and no line of it is taken.
    bool outOfForm = mode == 0 && m_bMeasureReplyIsLines && FollowedByMoreLines();
    bool carrying = false;
    // Output positions count from 1 and lines from 0. The loop goes on after a bad line because
    // the second pass needs the full list of probes, and an unknown probe ends the call here,
    // before any data is changed.
    for (int i = 1; i <= k; ++i) {
        int number = 0;
        const int rcNumber = GetOutputProbeNumber(i, &number);
        if (rcNumber != kMxOk)
            return rcNumber;
        auto it = m_mapProbe.find(number);
        if (it == m_mapProbe.end() || it->second == nullptr)
            return kMxErrProbeNotConnected;
        MXSDK2ProbeImpl* probe = it->second;
        order.emplace_back(number, probe);
        if (outOfForm || carrying)
            continue;
        const Line& line = lineAt(static_cast<std::size_t>(i - 1));
        // An OK line must also be this probe's: a line of another probe (the
        // rest of an earlier reply, say) is never stored for it.
        const mxrules::MeasureLineForm form = LineFormOf(probe, combined);
        // The status field is required of every line looked at, but length and label of OK lines
        // only, as an error line need not carry values.
        outOfForm = !mxrules::IsReplyStatusField(line.T(0)) ||
                    (line.status.status == 0 &&
                     (!mxrules::FitsMeasureLineForm(form, line.count) ||
                      (mxrules::HasProbeLabel(form) && !mxrules::LabelNamesProbe(line.T(1), number))));
        // The lines after a carried code are not looked at.
        carrying = line.status.status != 0 && IsCarriedCode(line.status.code);
    }
    int carried = -1;
    for (std::size_t position = 0; position < order.size(); ++position) {
        const int number = order[position].first;
        MXSDK2ProbeImpl* probe = order[position].second;
        // Cleared for each probe, so that a rate from an earlier measurement cannot enter the
        // evaluation of this one.
        probe->m_sMxStatus.flickerSamplingFrequency = -1.0;
        probe->m_sMxStatus.asyncMeasurement = m_sPrptyMxStatus.asyncMeasurement;
        const bool async = m_sPrptyMxStatus.asyncMeasurement;
        // Every probe of a reply out of form fails: a line that looked like
        // its own may be a stray one.
        if (outOfForm) {
            FailProbe(kNoReplyCode, failed, number);
            ClearModeData(probe, kNoReplyCode, combined, async);
            continue;
        }
        // With three probes and ER10 on the second line, the first keeps its values and the second
        // and third both get code 10, whatever the third line says.
        if (carried >= 0) {
            FailProbe(carried, failed, number);
            ClearModeData(probe, carried, combined, async);
            continue;
        }
        const Line& line = lineAt(position);
        const int code = line.status.code;
        if (line.status.status != 0) {
            FailProbe(code, failed, number);
            ClearModeData(probe, code, combined, async);
            // An FMA probe passes 51 on as 20: its own status stays 51, while the later probes get
            // 20. Elsewhere the code is passed on unchanged.
            if (IsCarriedCode(code))
                carried = IsDisplayModeFMA(probe->m_sMxStatus.displayMode) && (code == 20 || code == 51) ? 20 : code;
            continue;
        }
        // This is a bit of an OK code, so 2, 3 and 6 all raise it. The values of the line are
        // valid and are still stored below.
        if ((code & kBitZeroCalAgain) != 0) {
            probe->m_nZeroCalStatus = 1;
            FireZeroCal();
        }
        if (IsDisplayModeVRR(probe->m_sMxStatus.displayMode) && m_nConfigType == kUsb && !m_bMX9Series &&
            !m_bVRRSupported) {
            if (mode == 0)
                m_bMeasureSent = false;
            return kMxErrMeasurementFailed;
        }
        HandleMeasureLine(number, probe, code, line.tok, line.count, combined, failed);
    }
    if (mode == 0)
        m_bMeasureSent = false;
    // Tells the connection that what it read was not the answer to this command, so that the
    // replies after it are not taken on trust.
    if (outOfForm)
        m_pConnectionHandle->MarkOutOfStep();
    // The first failed probe in output order decides the result. The values of the other probes
    // are already stored, so an error here does not mean that no probe has new data.
    for (const auto& entry : order) {
        auto it = failed.find(entry.first);
        if (it == failed.end())
            continue;
        if (it->second == 10 && mode == 1)
            return kMxSerialReadTimeout;
        return kMxErrMeasurementFailed;
    }
    return kMxOk;
}

// A TCP frame that holds more lines than were asked for is refused by the
// socket; on a serial line, a whole line that came in right behind the
// reply is found here. What waits is taken off the line.
bool MXSDK2MxImpl::FollowedByMoreLines()
{
    unsigned long waiting = 0;
    if (m_pConnectionHandle->ReadSize(&waiting) != kMxOk || waiting == 0)
        return false;
    char rest[Reply::kPlainBytes];
    // At most 1199 bytes are taken. The text is handled by its length below and needs no ending
    // NUL.
    const unsigned long wanted = std::min<unsigned long>(waiting, sizeof rest - 1);
    int received = 0;
    m_pConnectionHandle->ReadBytes(rest, sizeof rest, static_cast<int>(wanted), &received, 1);
    // A negative count would become a huge one as std::size_t, so it is taken as nothing received.
    const std::size_t got = received > 0 ? static_cast<std::size_t>(received) : 0;
    // A line end alone is no line; anything else is the start of one, whose
    // rest the next command must not take for its answer.
    if (std::find_if(rest, rest + got, [](char c) { return c != '\n'; }) != rest + got)
        m_pConnectionHandle->MarkOutOfStep();
    // "\n" alone gives false and leaves the connection in step; "OK" without a CR marks it out of
    // step but still gives false; "OK\r" does both, marks it and gives true.
    return std::memchr(rest, '\r', got) != nullptr;
}

// ---------------------------------------------------------------- package measurement

int MXSDK2MxImpl::PackageMeasure(int count)
{
    // The order is fixed: ask for the probes, refuse modes a package cannot hold, send the
    // command, then wait for one reply that covers all the measurements.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsBodyType())
        return kMxErrBodyOnly;
    if (count < 1 || count > 20)
        return kMxErrInvalidArgument;
    Reply reply;
    int rc = Exchange(reply, 1, -1, "STR,10");
    if (rc != kMxOk)
        return rc;
    for (int n : mxrules::ProbeNumbersOfText(reply.Token(1))) {
        rc = Exchange(reply, 1, -1, "STR,%d,20", n);
        if (rc == kMxOk) {
            const int kind = CTextToInt(reply.Token(1));
            // JEITA and waveform measurements are not kept in a package.
            if (kind == 1 || kind == 2)
                return kMxErrMeasurementFailed;
        } else if (!IsEr(rc)) {
            // An ER reply concerns that one probe, and the loop goes on to the next. Other errors
            // come from the connection and end the call before "DTM" is sent.
            return rc;
        }
    }
    // Sent without Exchange because the reply can take far longer than that of a setting; the wait
    // is worked out below and given to Read directly.
    rc = WriteOnly("DTM,%d", count);
    if (rc != kMxOk)
        return rc;
    int probeCount = 0;
    if (m_pProbes == nullptr || m_pProbes->get_Count(&probeCount) != kMxOk)
        return kMxErrInternal;
    // Wider than int because the products can pass its range: 120000 ms, 20 measurements and an
    // averaging count of 1000 make 2400000000. Read takes an int, so the sum is cut to 0x7fffffff
    // at the end.
    long long timeoutMs = 0;
    for (int position = 1; position <= probeCount; ++position) {
        MXSDK2ProbeImpl* probe = nullptr;
        if (m_pProbes->get_Item(position, &probe) != kMxOk || probe == nullptr)
            continue;
        const SMxStatus& p = probe->m_sMxStatus;
        // The longest probe counts: 2000 ms with 10 measurements and averaging over 2 gives 40000
        // ms.
        timeoutMs = std::max(timeoutMs, 1LL * p.colorMeasTimeoutMs * count * p.colorAveragingMeasMode);
        if (p.displayMode == 6 || p.displayMode == 11) {
            const int fma = p.fmaCircuit == 1 ? p.fmaAdcMeasTimeoutMs : p.fmaAfeMeasTimeoutMs;
            timeoutMs = std::max(timeoutMs, 1LL * fma * count * p.fmaAveragingMeasMode);
        }
    }
    // An averaging count of 0 (not read) or no probe would give no bound at all.
    timeoutMs = std::min<long long>(std::max<long long>(timeoutMs, kMinReadTimeoutMs), 0x7fffffff);
    Reply package(Reply::Split::Plain, Reply::kMaxBytes, Reply::kMaxTokens);
    std::memset(package.text, 0, sizeof package.text);
    rc = static_cast<int>(m_pConnectionHandle->Read(package.text, Reply::kMaxBytes, 1, 0, static_cast<int>(timeoutMs)));
    if (rc != kMxOk)
        return rc;
    package.Cut(1);
    rc = ReplyResult(package.text, &package.status);
    if (rc != kMxOk)
        return rc;
    // Reached when the whole package succeeded; after a failure the probes keep the count of the
    // package before.
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_nPackageCount = count;
    return kMxOk;
}

// ---------------------------------------------------------------- zero calibration

int MXSDK2MxImpl::SendCalZero(bool withFlag)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 are sent as 2000 and 01. The time
    // is the computer's local time.
    return WriteOnly("ZRC,%d,%04d,%02d,%02d,%02d,%02d,%02d", withFlag ? 1 : 0, t.tm_year + 1900, t.tm_mon + 1,
                     t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

int MXSDK2MxImpl::SendCalZeroNoDayTime(bool withFlag)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    return WriteOnly("ZRC,%d", withFlag ? 1 : 0);
}

int MXSDK2MxImpl::ReceiveCalZero()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_pConnectionHandle)
        return kMxErrNotNow;
    Reply reply;
    std::memset(reply.text, 0, sizeof reply.text);
    // Zero calibration has its own wait of 60 seconds, longer than the shortest wait of a
    // measurement.
    const int rc = static_cast<int>(m_pConnectionHandle->Read(reply.text, reply.capacity, 1, 0, kZeroCalTimeoutMs));
    if (rc != kMxOk)
        return rc;
    reply.Cut(1);
    return ReplyResult(reply.text, &reply.status);
}

// The flag is turned round on its way to the instrument: this call sends "ZRC,1", and
// CalZero(true) sends "ZRC,0".
int MXSDK2MxImpl::CalZero() { return CalZero(false); }

int MXSDK2MxImpl::CalZero(bool flag)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int written = SendCalZero(!flag);
    const int rc = ReceiveCalZero();
    // A failed write outranks whatever the read returned, since that cannot be an answer to this
    // command.
    if (written != kMxOk)
        return written;
    // ER codes are returned as kMxInstrumentErrorBase plus the code. Success and other errors end
    // here; ER10 alone leads to one more try, whose result is final.
    if (rc != kMxInstrumentErrorBase + 10)
        return rc;
    // ER10: the instrument does not take the date.
    const int again = SendCalZeroNoDayTime(!flag);
    if (again != kMxOk)
        return again;
    return ReceiveCalZero();
}

// ---------------------------------------------------------------- frequency detection

int MXSDK2MxImpl::DetectFrequency(bool vsync, double frequency)
{
    // Shared by both detections: with vsync the frequency is checked and sent along, without it
    // the argument is ignored. The result goes into the probe, not back to the caller.
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (IsBodyType())
        return kMxErrProbeTypeOnly;
    // Both ends are allowed: 10.0 and 240.0 pass.
    if (vsync) {
        if (frequency < 10.0)
            return kMxErrValueTooLow;
        if (frequency > 240.0)
            return kMxErrValueTooHigh;
    }
    Reply reply;
    const int rc = vsync ? Exchange(reply, 1, -1, "MVS,%.2f", frequency) : Exchange(reply, 1, -1, "MLS");
    // An ER reply is handled further down because its code and value still go into the probe; a
    // failed connection leaves the probe as it was.
    if (rc != kMxOk && !IsEr(rc))
        return rc;
    MXSDK2ProbeImpl* probe = nullptr;
    // The probe is found by the number in the display probe setting. If it is not connected, the
    // command's result is still returned, but nothing is stored.
    auto it = m_mapProbe.find(CTextToInt(m_sPrptyMxStatus.displayProbeText.c_str()));
    if (it != m_mapProbe.end())
        probe = it->second;
    const int code = reply.status.code;
    if (rc == kMxOk) {
        if ((code & kBitZeroCalAgain) != 0) {
            if (probe != nullptr)
                probe->m_nZeroCalStatus = 1;
            FireZeroCal();
        }
        if (probe != nullptr) {
            // 10 means that bits 2 and 8 are both set; it is stored as 9, other codes unchanged.
            // The bit tests use the code of the reply, not the stored status.
            probe->SetStatus(code == 10 ? 9 : code);
            // With bit 8 set the V-sync detection keeps the frequency it was given, such as 60.0,
            // and the emission detection stores 20.0.
            double detected = CTextToDouble(reply.Token(1));
            if ((code & kBitNotAFrequency) != 0)
                detected = vsync ? frequency : 20.0;
            (vsync ? probe->m_dDetectedVSync : probe->m_dDetectedEmissionFrequency) = detected;
        }
        return kMxOk;
    }
    if (probe != nullptr)
        probe->SetStatus(code);
    // ER20 still brings a value, but in token 2 instead of token 1. It is stored although the
    // caller gets a range error.
    if (code == 20) {
        if (probe != nullptr)
            (vsync ? probe->m_dDetectedVSync : probe->m_dDetectedEmissionFrequency) = CTextToDouble(reply.Token(2));
        return kMxErrFrequencyRange;
    }
    return rc;
}

// The 0.0 is a filler: range check and sending apply to V-sync alone.
int MXSDK2MxImpl::DetectEmissionFrequency() { return DetectFrequency(false, 0.0); }

int MXSDK2MxImpl::DetectVSync(double frequency) { return DetectFrequency(true, frequency); }

int MXSDK2MxImpl::GetExtSyncFrequency(double* frequency)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (frequency == nullptr)
        return kMxErrNullPointer;
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    // The frequency can be asked for in sync mode 2 alone; in other modes nothing is sent. On
    // every error *frequency keeps its old value.
    if (m_sPrptyMxStatus.syncMode != 2)
        return kMxErrInvalidArgument;
    Reply reply(Reply::Split::KeepBlanksBrackets);
    const int rc = Exchange(reply, 1, -1, "EXF");
    if (rc != kMxOk)
        return rc;
    // This way of splitting leaves blanks in the token, so they are removed before the first
    // character is tested.
    const std::string value = trim(reply.Token(1), " ");
    // A field that is not a number is not taken for 0 Hz.
    std::size_t i = (!value.empty() && (value[0] == '-' || value[0] == '+')) ? 1 : 0;
    if (i < value.size() && value[i] == '.')
        ++i;
    // After an optional sign and an optional point a digit must follow: "59.94" and "-.5" pass,
    // while an empty field, "-" and "---" are reported as missing data.
    if (i >= value.size() || value[i] < '0' || value[i] > '9')
        return kMxErrDataMissing;
    *frequency = CTextToDouble(value.c_str());
    return kMxOk;
}
