// Measurement settings of the instrument: display probe, display mode with
// its flicker method and circuit, colour/flicker selection, luminance unit
// read-back, negative-value warning output and the asynchronous waveform
// setting; sync mode and frequency, display digits, averaging (speed)
// mode, luminance unit, calibration standard, power-on settings,
// integration, external signal voltage, LH mode, averaging counts, LED
// display, cut-off frequency mode, analog display ranges, the local
// measurement switches, and the firmware gates of these settings.
//
// A setter changes the property snapshot (and the probes' snapshots where
// they keep the setting) only after the instrument answered OK. A value
// that the command's text cannot carry is refused with 402 before anything
// is sent. The analog-range methods that switch the display mode for their
// command switch it back on every path.
#include <cmath>
#include <cstdlib>
#include <string>

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

namespace {

// The instrument's own display number of an SDK display mode (flicker
// modes are all 6; the flicker method and circuit tell them apart).
int InstrumentDisplayValue(int mode)
{
    // The flicker test comes first, so SDK mode 8 goes out as 6, and an 8 sent to the instrument
    // can only stand for SDK mode 9. get_DisplayMode undoes this mapping.
    if (IsDisplayModeFlickerType(mode))
        return 6;
    return mode == 9 ? 8 : mode;
}

// SDK display mode of a flicker method with its circuit (1 ADC, 0 AFE);
// -1 for a method without a mode.
int FlickerDisplayMode(int method, int circuit)
{
    // Any nonzero circuit counts as ADC. Method 1 with circuit 0 gives mode 12; a method without a
    // row, such as 3, gives -1, and get_DisplayMode then keeps the number it read.
    const bool adc = circuit != 0;
    switch (method) {
        case 0:
            return adc ? 6 : 11;
        case 1:
            return adc ? 8 : 12;
        case 2:
            return adc ? 10 : 13;
        case 4:
            return adc ? 14 : 15;
        default:
            return -1;
    }
}

}  // namespace

int MXSDK2MxImpl::put_NegativeWarningOutputMode(int value)
{
    // Refused before the lock is taken. No snapshot field follows this setting, so the code from
    // Exchange is the whole result.
    if (value != 0 && value != 1)
        return kMxErrInvalidArgument;
    // `hold` keeps the lock until the method returns. Methods here call one another while holding
    // it, as put_DisplayMode does with SetColorFlickerMeas, so TakeLock must let the same thread
    // in again.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    // An ER reply is reported like any other refusal.
    return Exchange(reply, 1, -1, "NOS,%d", value);
}

int MXSDK2MxImpl::SetDisplayProbe(int number)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (number < 1 || number > 10)
        return kMxErrProbeNumber;
    // A number in range still needs a live entry in the probe map; without one the instrument is
    // not asked.
    auto it = m_mapProbe.find(number);
    if (it == m_mapProbe.end() || it->second == nullptr)
        return kMxErrProbeNotConnected;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "DPR,%d", number);
    if (rc != kMxOk)
        return rc;
    // The alias and memory objects may be absent. The instrument has already switched by now, so
    // their absence does not change the result.
    if (m_pProbeAliasID != nullptr)
        m_pProbeAliasID->GetAliasFromID(number, &m_sDisplayProbeID);
    m_sPrptyMxStatus.displayProbeText = std::to_string(number);
    if (m_pMemory != nullptr)
        m_pMemory->SetDisplayProbeNo(number);
    return kMxOk;
}

int MXSDK2MxImpl::SetColorFlickerMeas(int value)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // The MX-9 family takes only 1 and 2; the others also take 0.
    if (m_bMX9Series ? (value != 1 && value != 2) : (value < 0 || value > 2))
        return kMxErrInvalidArgument;
    // The checks below use the mode in the snapshot and do not ask the instrument. A caller that
    // changes the display mode must store the new one before it calls here, as put_DisplayMode
    // does.
    const int mode = m_sPrptyMxStatus.displayMode;
    const bool flicker = IsDisplayModeFlickerType(mode);
    // Value 0 needs a flicker mode of the ADC circuit, 1 a mode that is not flicker, and 2 any
    // flicker mode.
    if (value == 0 && !(flicker && IsDisplayModeADCMeasType(mode)))
        return kMxErrDisplayMode;
    if (value == 1 && flicker)
        return kMxErrDisplayMode;
    if (value == 2 && !flicker)
        return kMxErrDisplayMode;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "MMS,%d", value);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.colorFlickerMeas = value;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_sMxStatus.colorFlickerMeas = value;
    return kMxOk;
}

// Answers from the snapshot without a command, so it tells what was last stored here, not what the
// instrument would report now.
int MXSDK2MxImpl::GetColorFlickerMeas(int* value)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (value == nullptr)
        return kMxErrNullPointer;
    *value = m_sPrptyMxStatus.colorFlickerMeas;
    return kMxOk;
}

// Reads the luminance unit back into the snapshot. Unlike the public setters it takes no lock of
// its own. An ER reply leaves the stored unit as it was and still counts as success; other
// failures are passed on.
int MXSDK2MxImpl::UpdateFLValue()
{
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "STR,6");
    if (IsEr(rc))
        return kMxOk;
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.brightnessUnit = CTextToInt(reply.Token(1));
    // The flag repeats the unit (0 is fL), so the two must change together; put_BrightnessUnit
    // keeps the same pairing.
    m_sPrptyMxStatus.luminanceInFL = m_sPrptyMxStatus.brightnessUnit == 0;
    return kMxOk;
}

// Builds the SDK mode from up to three queries: the display number (STR,0), the flicker method
// (STR,20) and, where waveform is supported, the circuits (FCR). An ER reply to one of the first
// two counts as 0; any other failure ends the method before the output is written. The result also
// refreshes the snapshot.
int MXSDK2MxImpl::get_DisplayMode(int* mode)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (mode == nullptr)
        return kMxErrNullPointer;
    SMxStatus& s = m_sPrptyMxStatus;
    // Taken before the snapshot is overwritten further down. On an MX-7,
    // SetFlickerMeasurementMethod does not send the VRR method, so the instrument's answers alone
    // could not bring mode 15 back.
    const bool keepVrrAfe = m_bVRRSupported && s.displayMode == 15;
    Reply reply;
    int rc = Exchange(reply, 1, -1, "STR,0");
    if (rc != kMxOk && !IsEr(rc))
        return rc;
    int m = rc == kMxOk ? CTextToInt(reply.Token(1)) : 0;
    rc = Exchange(reply, 1, -1, "STR,20");
    if (rc != kMxOk && !IsEr(rc))
        return rc;
    int f = rc == kMxOk ? CTextToInt(reply.Token(1)) : 0;
    const bool colourOnly = !m_bMX9Series && MXSDK2ProbeImpl::IsColorOnlyProbe(m_nTypeNo);
    if (IsWaveformSupported()) {
        rc = Exchange(reply, 1, -1, "FCR");
        if (rc != kMxOk && !IsEr(rc))
            return rc;
        // The reply's circuits are used only when it is OK and the probe is not colour-only.
        // Otherwise all three get one value: 1 (ADC) after an ER reply, 0 (AFE) for a colour-only
        // probe that answered OK.
        if (colourOnly || IsEr(rc)) {
            const int all = IsEr(rc) ? 1 : 0;
            s.fmaCircuit = s.jeitaCircuit = s.waveformCircuit = all;
        } else {
            s.fmaCircuit = CTextToInt(reply.Token(2));
            s.jeitaCircuit = CTextToInt(reply.Token(3));
            s.waveformCircuit = CTextToInt(reply.Token(4));
        }
    } else {
        // Without waveform support there is no circuit to ask for: a colour-only probe counts as
        // AFE, any other as ADC.
        const int all = colourOnly ? 0 : 1;
        s.fmaCircuit = s.jeitaCircuit = s.waveformCircuit = all;
    }
    // The mode and method read above are dropped in favour of the stored ones; the mapping below
    // then uses the stored VRR circuit.
    if (keepVrrAfe) {
        m = s.displayMode;
        f = s.flickerMeasurementKind;
    }
    s.displayMode = m;
    s.flickerMeasurementKind = f;
    int sdk = m;
    // The instrument's 8 is handled before the flicker test, because 8 in the SDK's own numbers is
    // a flicker mode.
    if (m == 8) {
        sdk = 9;
    } else if (IsDisplayModeFlickerType(m)) {
        // Each method has its own circuit field. Display 6 with method 1 and an AFE circuit gives
        // mode 12; with method 0 and ADC it stays 6.
        const int circuit = f == 0 ? s.fmaCircuit : f == 1 ? s.jeitaCircuit : f == 2 ? s.waveformCircuit : s.vrrCircuit;
        const int mapped = FlickerDisplayMode(f, circuit);
        if (mapped >= 0)
            sdk = mapped;
    }
    s.displayMode = sdk;
    *mode = sdk;
    return kMxOk;
}

// Checks the mode against family, connection, firmware and probe type, sends MDS, and then brings
// the flicker method and the colour/flicker selection in line with it. The refusals come before
// the first command, so a refused mode leaves instrument and snapshot untouched.
int MXSDK2MxImpl::put_DisplayMode(int mode)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const bool mx7 = !m_bBodyType && m_sModelName == "MX-7";
    if (mode < 0)
        return kMxErrValueTooLow;
    if (m_bMX9Series) {
        if (mode > 15)
            return kMxErrValueTooHigh;
    } else {
        // Outside the MX-9 family, modes 14 and 15 get past this line only on an MX-7, and the
        // tests below then sort them out: 14 is refused, 15 needs USB and recent enough firmware.
        if (mode >= 14 && !mx7)
            return kMxErrValueTooHigh;
        if (mode >= 16)
            return kMxErrValueTooHigh;
    }
    // The ADC VRR mode: the MX-9 family measures it; an MX-7 has no such
    // circuit for VRR.
    if (mode == 14 && mx7)
        return kMxErrMx9Only;
    if (mode == 15 && mx7) {
        if (m_nConfigType != kUsb)
            return kMxErrMx9Only;
        if (!IsFWVersionGreaterOrEqualTo(m_sVersion.c_str(), "Ver.1.40.0000"))
            return kMxErrNoCapability;
    }
    const int value = InstrumentDisplayValue(mode);
    // Either calibration state being 1 blocks the change before anything is sent.
    if (m_sPrptyMxStatus.analyzerCalMode == 1 || m_nLvxyCalMode == 1)
        return kMxErrNotNow;
    const bool colourOnly = !m_bMX9Series && MXSDK2ProbeImpl::IsColorOnlyProbe(m_nTypeNo);
    const bool adcFlicker = IsDisplayModeFlickerType(mode) && IsDisplayModeADCMeasType(mode);
    // A colour-only probe is refused ADC flicker modes in both branches. Without waveform support
    // the waveform modes fall away too, and AFE modes are left to colour-only probes.
    if (IsWaveformSupported()) {
        if (colourOnly && adcFlicker)
            return kMxErrNotNow;
    } else {
        if (IsDisplayModeWVFM(mode))
            return kMxErrNotNow;
        if (IsDisplayModeAFEMeasType(mode) && !colourOnly)
            return kMxErrNotNow;
        if (colourOnly && adcFlicker)
            return kMxErrNotNow;
    }
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "MDS,%1d", value);
    if (rc != kMxOk)
        return rc;
    // Stored before the two calls below, since SetColorFlickerMeas checks its value against this
    // field and would refuse 2 while an earlier non-flicker mode stood here.
    m_sPrptyMxStatus.displayMode = mode;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_sMxStatus.displayMode = mode;
    // This code is what the caller gets; the MMS commands that follow do not change it.
    const int result = SetFlickerMeasurementMethod(mode, true);
    if (IsDisplayModeFlickerType(mode)) {
        // AFE and waveform modes, and all flicker modes of the MX-9 family, take 2. For the other
        // flicker modes only a selection of 1 has to go, and it becomes 0; a stored 0 or 2 stays.
        if (IsDisplayModeAFEMeasType(mode) || IsDisplayModeWVFM(mode) || m_bMX9Series)
            SetColorFlickerMeas(2);
        else if (m_sPrptyMxStatus.colorFlickerMeas == 1)
            SetColorFlickerMeas(0);
    } else if (m_sPrptyMxStatus.colorFlickerMeas != 1) {
        SetColorFlickerMeas(1);
    }
    return result;
}

// Puts back a saved display mode with its flicker method, circuit and selection. The commands go
// out in the order MDS, then FCS or FMS for flicker modes, then MMS, and the first failure ends
// the chain. The snapshots change only after the last OK, so after a failure they still hold the
// values from before the call.
int MXSDK2MxImpl::RestoreDisplayMode(const SMxStatus& saved)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int mode = saved.displayMode;
    const bool flicker = IsDisplayModeFlickerType(mode);
    const int method = saved.flickerMeasurementKind;
    // Picks the circuit that belongs to the saved method; any method other than 0, 1 and 2 uses
    // the VRR circuit.
    const int circuit = method == 0   ? saved.fmaCircuit
                        : method == 1 ? saved.jeitaCircuit
                        : method == 2 ? saved.waveformCircuit
                                      : saved.vrrCircuit;
    Reply reply;
    int rc = Exchange(reply, 1, -1, "MDS,%1d", InstrumentDisplayValue(mode));
    // FCS carries method and circuit; without waveform support FMS carries the method alone.
    if (rc == kMxOk && flicker)
        rc = IsWaveformSupported() ? Exchange(reply, 1, -1, "FCS,%1d,%1d", method, circuit != 0 ? 1 : 0)
                                   : Exchange(reply, 1, -1, "FMS,%1d", method);
    if (rc == kMxOk)
        rc = Exchange(reply, 1, -1, "MMS,%d", saved.colorFlickerMeas);
    if (rc != kMxOk)
        return rc;
    // Copies just the seven fields of the display mode, so other settings changed since the save
    // are kept.
    auto put = [&saved](SMxStatus& s) {
        s.displayMode = saved.displayMode;
        s.flickerMeasurementKind = saved.flickerMeasurementKind;
        s.fmaCircuit = saved.fmaCircuit;
        s.jeitaCircuit = saved.jeitaCircuit;
        s.waveformCircuit = saved.waveformCircuit;
        s.vrrCircuit = saved.vrrCircuit;
        s.colorFlickerMeas = saved.colorFlickerMeas;
    };
    put(m_sPrptyMxStatus);
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            put(entry.second->m_sMxStatus);
    return kMxOk;
}

// Derives the flicker method and circuit from an SDK display mode, sends them if asked, and stores
// them. With `send` false only the snapshots change, which SetWaveformParams uses after its own
// command.
int MXSDK2MxImpl::SetFlickerMeasurementMethod(int mode, bool send)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const bool waveform = IsWaveformSupported();
    // A mode that matches no branch keeps -1: nothing is sent or stored and the result is OK.
    // Colour modes get method 0, so leaving flicker also resets the method.
    int method = -1;
    if ((mode >= 0 && mode <= 7) || mode == 9 || mode == 11) {
        method = 0;
    } else if (mode == 8 || mode == 12) {
        method = 1;
    } else if (mode == 10 || mode == 13) {
        if (!waveform)
            return kMxErrProbeTypeOnly;
        method = 2;
    } else if (mode == 14 || mode == 15) {
        if (!m_bMX9Series && !m_bVRRSupported)
            return kMxErrMx9Only;
        // An MX-7 gets no method command for VRR; only the snapshots record it, and
        // get_DisplayMode relies on that record.
        if (!m_bMX9Series && m_bVRRSupported && !m_bBodyType && m_sModelName == "MX-7")
            send = false;
        method = 4;
    }
    // Modes that are not of the AFE type count as ADC, colour modes included.
    const int circuit = IsDisplayModeAFEMeasType(mode) ? 0 : 1;
    if (send && method >= 0) {
        Reply reply;
        const int rc = waveform ? Exchange(reply, 1, -1, "FCS,%1d,%1d", method, circuit)
                                : Exchange(reply, 1, -1, "FMS,%1d", method);
        if (rc != kMxOk)
            return rc;
    }
    // Runs after the instrument accepted the method, or at once when nothing was sent. The probes'
    // copies also lose their asynchronous flag for methods 0 to 2; method 4 leaves it alone.
    auto store = [&](SMxStatus& s, bool probe) {
        switch (method) {
            case 0:
                s.flickerMeasurementKind = 0;
                s.fmaCircuit = circuit;
                if (probe)
                    s.asyncMeasurement = false;
                break;
            case 1:
                s.flickerMeasurementKind = 1;
                s.jeitaCircuit = circuit;
                if (probe)
                    s.asyncMeasurement = false;
                break;
            case 2:
                s.flickerMeasurementKind = 2;
                s.waveformCircuit = circuit;
                if (probe)
                    s.asyncMeasurement = false;
                break;
            case 4:
                s.flickerMeasurementKind = 4;
                // VRR sets the waveform circuit too, so SetWaveformParams, which takes its circuit
                // from that field, follows the VRR mode.
                s.waveformCircuit = circuit;
                s.vrrCircuit = circuit;
                break;
            default:
                break;
        }
    };
    store(m_sPrptyMxStatus, false);
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            store(entry.second->m_sMxStatus, true);
    return kMxOk;
}

// Sets asynchronous waveform sampling for the circuit stored last, so the display mode has to be
// chosen first. With mode 1 `number` is a sample count; with mode 0 it is an exponent of two. All
// arguments are checked before WCS is sent.
int MXSDK2MxImpl::SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch)
{
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    SMxStatus& s = m_sPrptyMxStatus;
    const int circuit = s.waveformCircuit == 1 ? 1 : 0;
    // The cast turns a negative option into a large number, so one comparison covers both ends of
    // 0 to 4.
    if (static_cast<unsigned>(option) > 4u)
        return kMxErrInvalidArgument;
    if ((mode != 0 && mode != 1) || (conditionSwitch != 0 && conditionSwitch != 1))
        return kMxErrInvalidArgument;
    // The ADC circuit takes option 1 only.
    if (circuit == 1 && option != 1)
        return kMxErrInvalidArgument;
    long samples = 0;
    if (mode == 1) {
        if (number < 1 || number > 300000)
            return kMxErrInvalidArgument;
        samples = number;
    } else {
        if (number < 6 || number > 18)
            return kMxErrInvalidArgument;
        // Exponents 6 to 18 give 64 to 262144 samples, within the 300000 allowed for a direct
        // count.
        samples = 1L << number;
    }
    // The circuits have separate frequency ranges, both ends included: ADC 2747.6 to 200000, AFE
    // 2000 to 3000.
    if (circuit == 1 ? (frequency < 2747.6 || frequency > 200000.0) : (frequency < 2000.0 || frequency > 3000.0))
        return kMxErrInvalidArgument;
    // The cast drops the fraction, so 1 / 2747.6 becomes 0; the time-outs and the stored interval
    // then use 1.
    int interval = static_cast<int>(1.0 / frequency);
    if (interval == 0)
        interval = 1;
    const bool onRs232c = m_nConfigType == kRs232c;
    // The time-outs of both circuits are worked out from the same sample count and interval,
    // whichever circuit is being set.
    const int adcTimeout =
        ComputeWaveformMeasTimeoutMs(1, static_cast<int>(samples), interval, conditionSwitch == 0, onRs232c);
    const int afeTimeout = ComputeWaveformMeasTimeoutMs(0, static_cast<int>(samples), interval, conditionSwitch == 0,
                                                        m_bMX9Series && onRs232c);
    // The frequency goes out with one decimal; a finer one is refused.
    std::string frequencyText;
    // 2747.65 would go out as "2747.7", so it ends here with nothing sent.
    if (!mxrules::OneDecimalFrequencyText(frequency, &frequencyText))
        return kMxErrInvalidArgument;
    Reply reply;
    int rc = Exchange(reply, 1, -1, "WCS,1,1,%1d,%1d,%s,%1d,%1d", circuit, conditionSwitch, frequencyText.c_str(), mode,
                      number);
    if (rc != kMxOk)
        return rc;
    // Refreshes method and circuit in the snapshots without a command. If it fails, the method
    // returns before the sampling values below are stored.
    rc = SetFlickerMeasurementMethod(s.displayMode, false);
    if (rc != kMxOk)
        return rc;
    // Meaningful for a direct count only: 100000 gives 16. In mode 0 `number` is already the
    // exponent and this value is not used.
    const int log2Count = static_cast<int>(std::floor(std::log2(static_cast<double>(number))));
    for (auto& entry : m_mapProbe) {
        if (entry.second == nullptr)
            continue;
        SMxStatus& p = entry.second->m_sMxStatus;
        p.waveformAdcMeasTimeoutMs = adcTimeout;
        p.waveformAfeMeasTimeoutMs = afeTimeout;
        p.asyncWaveformSetting = mode;
        // The choices on `circuit` here and below write the fields of the circuit being set and
        // leave the other circuit's settings alone; only the time-outs are written for both.
        int& exponent = circuit == 1 ? p.waveformAdcSampleExponent : p.waveformAfeSampleExponent;
        (circuit == 1 ? p.waveformAdcInterval : p.waveformAfeInterval) = interval;
        (circuit == 1 ? p.waveformAdcConditionSwitch : p.waveformAfeConditionSwitch) = conditionSwitch;
        (circuit == 1 ? p.waveformAdcOption : p.waveformAfeOption) = option;
        (circuit == 1 ? p.waveformAdcSamplingFrequency : p.waveformAfeSamplingFrequency) = frequency;
        if (mode == 1) {
            (circuit == 1 ? p.waveformAdcSampleCount : p.waveformAfeSampleCount) = number;
            if (number >= 64)
                exponent = log2Count;
        } else {
            exponent = number;
        }
    }
    // Mode 0 with 12 gives 12; mode 1 gives 16 for 100000 and 6 for counts below 64.
    const int exponent = mode == 0 ? number : (number >= 64 ? log2Count : 6);
    s.asyncWaveformSetting = mode;
    s.waveformAdcMeasTimeoutMs = adcTimeout;
    s.waveformAfeMeasTimeoutMs = afeTimeout;
    (circuit == 1 ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent) = exponent;
    (circuit == 1 ? s.waveformAdcSampleCount : s.waveformAfeSampleCount) = static_cast<int>(samples);
    (circuit == 1 ? s.waveformAdcInterval : s.waveformAfeInterval) = interval;
    (circuit == 1 ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch) = conditionSwitch;
    (circuit == 1 ? s.waveformAdcOption : s.waveformAfeOption) = option;
    (circuit == 1 ? s.waveformAdcSamplingFrequency : s.waveformAfeSamplingFrequency) = frequency;
    // The calculation object is optional. It gets the exponent just stored in the instrument's
    // snapshot, so its sampling matches the setting.
    if (m_pCalc != nullptr) {
        m_pCalc->CalculateSetSamplingCondition(10.0, static_cast<unsigned>(exponent));
        m_pCalc->CalculateSetSVMSamplingCondition(frequency, static_cast<unsigned>(exponent));
    }
    return kMxOk;
}

namespace {

// Bounds of the sync setters.
constexpr double SyncMode_INT_MeasFreq_MIN_MX5 = 40.0;
// The one-argument put_SyncMode reads values from 40 to 240 as an internal frequency; the
// two-argument form uses the wider limits that follow.
constexpr double SyncMode_INT_MeasFreq_MAX_MX5 = 240.0;
constexpr double SyncMode_INT_MeasFreq_MIN_MX7 = 0.5;
constexpr double SyncMode_INT_MeasFreq_MAX_MX7 = 240.0;
constexpr double SyncMode_INT_MeasFreq_MAX_MX7_2 = 130.0;
constexpr double SyncMode_MAN_MeasFreq_MIN = 4.0;
constexpr double SyncMode_MAN_MeasFreq_MIN_3 = 7.7;
constexpr double SyncMode_MAN_MeasFreq_MAX = 4000.0;

// Sync modes as the instrument numbers them.
constexpr int kSyncExternal = 2;
constexpr int kSyncInternal = 4;
constexpr int kSyncManual = 5;

// The display mode whose sync bounds are narrower (FMA, ADC circuit), and
// the instrument's display values of the analog-range switch.
constexpr int kDisplayModeFMA = 6;
// Instrument display numbers, not SDK modes. The 6 here covers every flicker mode, while the 6
// above is one SDK mode.
constexpr int kInstrumentColourDisplay = 0;
constexpr int kInstrumentFlickerDisplay = 6;

constexpr double kAnalogRangeMin = 0.1;
constexpr double kAnalogRangeMax = 99.0;

bool IsZeroOrOne(int v) { return v == 0 || v == 1; }

}  // namespace

// ---------------------------------------------------------------- sync mode

void MXSDK2MxImpl::StoreSync(int mode, const std::string* internalText, const double* manual)
{
    // A null pointer leaves its field alone, so the internal frequency text outlives a change to
    // manual sync and the manual frequency outlives a change to internal.
    auto store = [&](SMxStatus& s) {
        s.syncMode = mode;
        if (internalText != nullptr)
            s.syncFrequencyText = *internalText;
        if (manual != nullptr)
            s.syncFrequency = *manual;
    };
    store(m_sPrptyMxStatus);
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            store(entry.second->m_sMxStatus);
    // Comes last, since it takes no arguments and can only work from what has been stored.
    UpdateTimeouts();
}

// One number carries either a sync mode or a frequency: values up to 5 are read as modes, 40 to
// 240 as an internal sync frequency. Manual sync chosen this way starts at the lowest manual
// frequency, 4.0.
int MXSDK2MxImpl::put_SyncMode(double value)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (value < 0.0)
        return kMxErrValueTooLow;
    // The gap between the modes and the frequencies is refused: 5 passes as manual sync, 5.5 and
    // 39.9 do not.
    if (value > kSyncManual && value < SyncMode_INT_MeasFreq_MIN_MX5)
        return kMxErrInvalidArgument;
    if (value > SyncMode_INT_MeasFreq_MAX_MX5)
        return kMxErrValueTooHigh;
    const bool mx9 = m_bMX9Series;
    Reply reply;
    std::string text;
    int mode = 0;
    int rc = kMxOk;
    if (value >= SyncMode_INT_MeasFreq_MIN_MX5) {
        mode = kSyncInternal;
        // For families other than MX-9, 59.94 goes out as "59.94" and 59.945 is refused before
        // anything is sent.
        if (!mxrules::InternalSyncText(mx9, value, &text))
            return kMxErrInvalidArgument;
        rc = mx9 ? Exchange(reply, 1, -1, "SCS,%1d,%s", mode, text.c_str())
                 : Exchange(reply, 1, -1, "SCS,0,%1d,%s", mode, text.c_str());
    } else if (value == kSyncManual) {
        mode = kSyncManual;
        rc = mx9 ? Exchange(reply, 1, -1, "SCS,%1d,%.6f", mode, SyncMode_MAN_MeasFreq_MIN)
                 : Exchange(reply, 1, -1, "SCS,%1d,%.1f", mode, SyncMode_MAN_MeasFreq_MIN);
    } else if (value == kSyncExternal) {
        mode = kSyncExternal;
        rc = Exchange(reply, 1, -1, "SCS,%1d", mode);
    } else {
        // MX-9 instruments get the bare mode; the others get a frequency field as well, filled
        // with 4.00.
        mode = static_cast<int>(value);
        rc = mx9 ? Exchange(reply, 1, -1, "SCS,%1d", mode)
                 : Exchange(reply, 1, -1, "SCS,0,%1d,%.2f", mode, SyncMode_MAN_MeasFreq_MIN);
        // Mode 4 reached as a mode number: the frequency it carried.
        if (mode == kSyncInternal)
            mxrules::InternalSyncText(mx9, SyncMode_MAN_MeasFreq_MIN, &text);
    }
    if (rc != kMxOk)
        return rc;
    const double manual = SyncMode_MAN_MeasFreq_MIN;
    // Only the frequency that belongs to the new mode is handed over; a null pointer keeps the
    // other one.
    StoreSync(mode, mode == kSyncInternal ? &text : nullptr, mode == kSyncManual ? &manual : nullptr);
    return kMxOk;
}

// Takes mode and frequency separately. The frequency is checked and used only for internal and
// manual sync and is ignored for the other modes.
int MXSDK2MxImpl::put_SyncMode(int mode, double frequency)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (mode < 0)
        return kMxErrValueTooLow;
    if (mode > kSyncManual)
        return kMxErrInvalidArgument;
    // Only SDK mode 6 narrows the bounds: internal sync then ends at 130 instead of 240, and
    // manual sync starts at 7.7 instead of 4.0. FMA on the AFE circuit, mode 11, keeps the wide
    // ones. The mode comes from the snapshot.
    const bool fma = m_sPrptyMxStatus.displayMode == kDisplayModeFMA;
    const double manualMin = fma ? SyncMode_MAN_MeasFreq_MIN_3 : SyncMode_MAN_MeasFreq_MIN;
    if (mode == kSyncInternal) {
        if (frequency > (fma ? SyncMode_INT_MeasFreq_MAX_MX7_2 : SyncMode_INT_MeasFreq_MAX_MX7))
            return kMxErrValueTooHigh;
        if (frequency < SyncMode_INT_MeasFreq_MIN_MX7)
            return kMxErrValueTooLow;
    } else if (mode == kSyncManual) {
        if (frequency > SyncMode_MAN_MeasFreq_MAX)
            return kMxErrValueTooHigh;
        if (frequency < manualMin)
            return kMxErrValueTooLow;
    }
    const bool mx9 = m_bMX9Series;
    Reply reply;
    std::string text;
    int rc = kMxOk;
    if (mode == kSyncInternal || mode == kSyncManual) {
        // A frequency within the bounds can still have more decimals than the command keeps.
        // Outside the MX-9 family, internal sync keeps two and manual sync one, so 59.94 works for
        // internal and is refused for manual.
        const bool carried = mode == kSyncInternal ? mxrules::InternalSyncText(mx9, frequency, &text)
                                                   : mxrules::ManualSyncText(mx9, frequency, &text);
        if (!carried)
            return kMxErrInvalidArgument;
        rc = mx9 ? Exchange(reply, 1, -1, "SCS,%1d,%s", mode, text.c_str())
                 : Exchange(reply, 1, -1, "SCS,0,%1d,%s", mode, text.c_str());
    } else if (mode == kSyncExternal || mx9) {
        rc = Exchange(reply, 1, -1, "SCS,%1d", mode);
    } else {
        // The remaining modes of the other families carry a frequency field, filled with the lower
        // manual bound of the current display mode.
        rc = Exchange(reply, 1, -1, "SCS,0,%1d,%.2f", mode, manualMin);
    }
    if (rc != kMxOk)
        return rc;
    // Read back from the text that was sent, so the snapshot holds the instrument's value. It is
    // stored for manual sync only.
    const double manual = CTextToDouble(text.c_str());
    StoreSync(mode, mode == kSyncInternal ? &text : nullptr, mode == kSyncManual ? &manual : nullptr);
    return kMxOk;
}

// ---------------------------------------------------------------- simple settings

int MXSDK2MxImpl::put_DisplayDigits(int n)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Only 0 and 1 are accepted, with separate codes for too low and too high. The value is kept
    // in the instrument's snapshot, not in the probes'.
    if (n < 0)
        return kMxErrValueTooLow;
    if (n >= 2)
        return kMxErrValueTooHigh;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "SNF,%d", n);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.displayDigits = n;
    return kMxOk;
}

// Answers from the snapshot; the pointer is checked before the lock is taken.
int MXSDK2MxImpl::get_DisplayDigits(int* n)
{
    if (n == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    *n = m_sPrptyMxStatus.displayDigits;
    return kMxOk;
}

int MXSDK2MxImpl::put_AveragingMode(int m)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m < 0)
        return kMxErrValueTooLow;
    // A request for 4 may be sent as 3, and the snapshot then holds 3, so get_AveragingMode can
    // return a number other than the one asked for. The support check may itself query the
    // instrument before FSC goes out.
    if (m == 4) {
        if (IsBodyType())
            return kMxErrInvalidArgument;
        // The automatic mode is 4 only where the instrument has it, else 3.
        m = 3 + (isCMPAutoSupported() ? 1 : 0);
    }
    if (m > 4)
        return kMxErrValueTooHigh;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "FSC,%d", m);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.averagingMode = m;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_sMxStatus.averagingMode = m;
    // The averaging mode is stored everywhere first, so the time-outs are worked out from the new
    // one.
    UpdateTimeouts();
    return kMxOk;
}

int MXSDK2MxImpl::get_AveragingMode(int* m)
{
    if (m == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    *m = m_sPrptyMxStatus.averagingMode;
    return kMxOk;
}

int MXSDK2MxImpl::put_BrightnessUnit(int u)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (u < 0)
        return kMxErrValueTooLow;
    if (u >= 2)
        return kMxErrValueTooHigh;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "LUS,%d", u);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.brightnessUnit = u;
    // Unit 0 is fL. The flag repeats the unit and is handed to each probe as well, so all three
    // places have to change together.
    m_sPrptyMxStatus.luminanceInFL = u == 0;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_bLvInFL = u == 0;
    return kMxOk;
}

int MXSDK2MxImpl::get_BrightnessUnit(int* u)
{
    if (u == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    *u = m_sPrptyMxStatus.brightnessUnit;
    return kMxOk;
}

int MXSDK2MxImpl::put_CalStandard(int s)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Repeating the current standard returns at once, so the calibration data are not dropped and
    // read again. This comes before the range check.
    if (s == m_sPrptyMxStatus.calStandard)
        return kMxOk;
    if (s != 1 && s != 2)
        return kMxErrInvalidArgument;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "MSS,%d", s);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.calStandard = s;
    if (m_pMemory == nullptr)
        return kMxErrInternal;
    // The calibration data of the channels belong to the standard.
    m_pMemory->ResetCalData();
    // The old data are dropped before this reload, and its code becomes the result: the call can
    // fail although the instrument accepted the standard.
    return m_pMemory->UpdateCalData(false, false);
}

int MXSDK2MxImpl::get_CalStandard(int* s)
{
    if (s == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    *s = m_sPrptyMxStatus.calStandard;
    return kMxOk;
}

int MXSDK2MxImpl::SetPWROnStatus()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    // Sends INI and passes its code on; the snapshot does not change.
    return Exchange(reply, 1, -1, "INI");
}

// The short form leaves half integration off.
int MXSDK2MxImpl::put_IntegrationMode(int m) { return put_IntegrationMode(m, 0); }

int MXSDK2MxImpl::put_IntegrationMode(int m, int half)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // The OR of both values exceeds 1 as soon as either is something other than 0 or 1; negative
    // values turn large through the casts.
    if ((static_cast<unsigned>(m) | static_cast<unsigned>(half)) > 1u)
        return kMxErrInvalidArgument;
    if (IsBodyType())
        return kMxErrProbeTypeOnly;
    // The instrument's value: 1 integration on, 2 off.
    const int value = m != 0 ? 1 : 2;
    Reply reply;
    // Older firmware gets the form without the half value, so `half` has no effect there. The test
    // reads the version, so a query can go out before VSN.
    const int rc = IsHalfIntegrationUsingOldFW() ? Exchange(reply, 1, -1, "VSN,%d", value)
                                                 : Exchange(reply, 1, -1, "VSN,%d,%d", value, half);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.integrationMode = m;
    return kMxOk;
}

int MXSDK2MxImpl::get_IntegrationMode(int* m)
{
    // The half value is read and dropped; the two-value form still needs somewhere to put it.
    int half = 0;
    return get_IntegrationMode(m, &half);
}

int MXSDK2MxImpl::get_IntegrationMode(int* m, int* half)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m == nullptr || half == nullptr)
        return kMxErrNullPointer;
    if (IsBodyType())
        return kMxErrProbeTypeOnly;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "STR,31");
    if (rc != kMxOk)
        return rc;
    // Undoes the mapping of the setter: the instrument's 2 comes back as 0, other values as they
    // are. The outputs are written only after an OK reply.
    const int value = CTextToInt(reply.Token(1));
    *m = value == 2 ? 0 : value;
    *half = CTextToInt(reply.Token(2));
    m_sPrptyMxStatus.integrationMode = *m;
    return kMxOk;
}

int MXSDK2MxImpl::put_ExternalSignalVoltage(int v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsZeroOrOne(v))
        return kMxErrInvalidArgument;
    // Body types are refused before any command, here and in the matching getter.
    if (IsBodyType())
        return kMxErrProbeTypeOnly;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "VSV,%d", v);
    if (rc == kMxInstrumentErrorBase + 10 && IsExtSignalVoltageSupported())
        return kMxErrNoCapability;
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.externalSignalVoltage = v;
    return kMxOk;
}

int MXSDK2MxImpl::get_ExternalSignalVoltage(int* v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (v == nullptr)
        return kMxErrNullPointer;
    if (IsBodyType())
        return kMxErrProbeTypeOnly;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "STR,32");
    if (rc != kMxOk)
        return rc;
    *v = CTextToInt(reply.Token(1));
    // The getter asks the instrument, so the snapshot is brought up to date along with the output.
    m_sPrptyMxStatus.externalSignalVoltage = *v;
    return kMxOk;
}

int MXSDK2MxImpl::SetLHMode(int v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // The family is checked first: on other instruments even a bad value is answered with the MX-9
    // code.
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (!IsZeroOrOne(v))
        return kMxErrInvalidArgument;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "LHS,%d", v);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.lhMode = v;
    return kMxOk;
}

int MXSDK2MxImpl::GetLHMode(int* v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (v == nullptr)
        return kMxErrNullPointer;
    *v = m_sPrptyMxStatus.lhMode;
    // Comes from the snapshot; no command is sent.
    return kMxOk;
}

int MXSDK2MxImpl::SetAveragingMeasMode(int colour, int fma)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Both counts must lie in 1 to 20, and one bad count refuses both, since a single MTS command
    // carries the pair.
    if (colour < 1 || colour > 20 || fma < 1 || fma > 20)
        return kMxErrInvalidArgument;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "MTS,%d,%d", colour, fma);
    if (rc != kMxOk)
        return rc;
    auto store = [&](SMxStatus& s) {
        s.colorAveragingMeasMode = colour;
        s.fmaAveragingMeasMode = fma;
    };
    store(m_sPrptyMxStatus);
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            store(entry.second->m_sMxStatus);
    // Both counts are stored in every snapshot first, so the time-outs are worked out from the new
    // ones.
    UpdateTimeouts();
    return kMxOk;
}

int MXSDK2MxImpl::GetAveragingMeasMode(int* colour, int* fma)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (colour == nullptr || fma == nullptr)
        return kMxErrNullPointer;
    *colour = m_sPrptyMxStatus.colorAveragingMeasMode;
    *fma = m_sPrptyMxStatus.fmaAveragingMeasMode;
    return kMxOk;
}

int MXSDK2MxImpl::SetLEDDspMode(int v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsZeroOrOne(v))
        return kMxErrInvalidArgument;
    Reply reply;
    // No copy is kept, which is why GetLEDDspMode has to ask the instrument each time.
    return Exchange(reply, 1, -1, "LDS,%d", v);
}

int MXSDK2MxImpl::GetLEDDspMode(int* v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (v == nullptr)
        return kMxErrNullPointer;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "LDR");
    if (rc != kMxOk)
        return rc;
    *v = CTextToInt(reply.Token(1));
    return kMxOk;
}

int MXSDK2MxImpl::SetCutoffFrequencyMode(int on, int frequency)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (!IsZeroOrOne(on))
        return kMxErrInvalidArgument;
    // Checked even when the mode is switched off, so a caller that only wants it off must still
    // pass 0, 1, 5 or 20.
    if (frequency != 1 && frequency != 5 && frequency != 20 && frequency != 0)
        return kMxErrInvalidArgument;
    Reply reply;
    // Switching off sends no frequency. The one passed in is still stored below, and
    // GetCutoffFrequencyMode returns it.
    const int rc = on != 0 ? Exchange(reply, 1, -1, "CMS,%d,%d", 1, frequency) : Exchange(reply, 1, -1, "CMS,%d", 0);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.cutoffFrequencyMode = on;
    m_sPrptyMxStatus.cutoffFrequencyMode2 = frequency;
    return kMxOk;
}

int MXSDK2MxImpl::GetCutoffFrequencyMode(int* on, int* frequency)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (on == nullptr || frequency == nullptr)
        return kMxErrNullPointer;
    *on = m_sPrptyMxStatus.cutoffFrequencyMode;
    *frequency = m_sPrptyMxStatus.cutoffFrequencyMode2;
    return kMxOk;
}

// ---------------------------------------------------------------- local settings

int MXSDK2MxImpl::SetMesSwitch(int v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsZeroOrOne(v))
        return kMxErrInvalidArgument;
    // Kept in this object only; the instrument is not told.
    m_nMesSwitch = v;
    return kMxOk;
}

int MXSDK2MxImpl::GetMesSwitch(int* v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (v == nullptr)
        return kMxErrNullPointer;
    *v = m_nMesSwitch;
    return kMxOk;
}

int MXSDK2MxImpl::put_NegativeValue(int v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsZeroOrOne(v))
        return kMxErrInvalidArgument;
    // No command is sent. Each connected probe gets its own copy, which has to follow this one.
    m_nNegativeValue = v;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_nNegativeValue = v;
    return kMxOk;
}

int MXSDK2MxImpl::get_NegativeValue(int* v)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (v == nullptr)
        return kMxErrNullPointer;
    *v = m_nNegativeValue;
    return kMxOk;
}

// ---------------------------------------------------------------- analog display ranges

int MXSDK2MxImpl::SwitchDisplayForRange(bool fmaRange, int* shown, bool* switched)
{
    *switched = false;
    Reply reply;
    // An ER reply counts as display 0, the colour display. On any other failure `shown` is left
    // unwritten, so the callers start it at 0.
    int rc = Exchange(reply, 1, -1, "STR,0");
    if (rc != kMxOk && !IsEr(rc))
        return rc;
    *shown = rc == kMxOk ? CTextToInt(reply.Token(1)) : 0;
    // If the instrument already shows the right kind of display, `switched` stays false and the
    // restore sends nothing.
    if (IsDisplayModeFMA(*shown) == fmaRange)
        return kMxOk;
    // Once the switch was asked for it is undone, whatever its answer.
    *switched = true;
    // Only the instrument's display changes. The display mode in the snapshot stays, since
    // RestoreDisplayAfterRange brings the instrument back to it.
    return Exchange(reply, 1, -1, "MDS,%1d", fmaRange ? kInstrumentFlickerDisplay : kInstrumentColourDisplay);
}

int MXSDK2MxImpl::RestoreDisplayAfterRange(bool switched, int shown, int result)
{
    if (!switched)
        return result;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "MDS,%1d", shown);
    // The first failure wins; the restore's own code is returned only when everything before it
    // went well.
    return result != kMxOk ? result : rc;
}

int MXSDK2MxImpl::SetAnalogRange(double plus, double minus)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Both ends are allowed, 0.1 and 99.0. All checks and both texts come before the display
    // switch, so a refused range never touches the display.
    if (plus < kAnalogRangeMin || minus < kAnalogRangeMin)
        return kMxErrValueTooLow;
    if (plus > kAnalogRangeMax)
        return kMxErrValueTooHigh;
    if (minus > kAnalogRangeMax)
        return kMxErrValueTooHigh;
    if (!mxrules::HasOneDecimal(plus) || !mxrules::HasOneDecimal(minus))
        return kMxErrInvalidArgument;
    std::string plusText;
    std::string minusText;
    // From 10 up only whole numbers fit the form: 12.5 passes the one-decimal test above and is
    // refused here.
    if (!mxrules::AnalogRangeText(plus, &plusText) || !mxrules::AnalogRangeText(minus, &minusText))
        return kMxErrInvalidArgument;
    int shown = 0;
    bool switched = false;
    int rc = SwitchDisplayForRange(false, &shown, &switched);
    if (rc == kMxOk) {
        Reply reply;
        rc = Exchange(reply, 1, -1, "ARS,%s,%s", plusText.c_str(), minusText.c_str());
        // The instrument holds the range from here on, also when the restore fails.
        if (rc == kMxOk) {
            // Stores the texts as they were sent, not the numbers passed in.
            auto store = [&](SMxStatus& s) {
                s.analogRangeText = plusText;
                s.analogRangeText2 = minusText;
            };
            store(m_sPrptyMxStatus);
            for (auto& entry : m_mapProbe)
                if (entry.second != nullptr)
                    store(entry.second->m_sMxStatus);
        }
    }
    // Reached on success and failure alike. It can return an error although the range was set and
    // stored.
    return RestoreDisplayAfterRange(switched, shown, rc);
}

int MXSDK2MxImpl::GetAnalogRange(double* plus, double* minus)
{
    // Checked before the display is switched, so a bad call sends nothing.
    if (plus == nullptr || minus == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    int shown = 0;
    bool switched = false;
    int rc = SwitchDisplayForRange(false, &shown, &switched);
    if (rc == kMxOk) {
        Reply reply(Reply::Split::Special);
        rc = Exchange(reply, 1, -1, "STR,5");
        if (rc == kMxOk) {
            *plus = CTextToDouble(reply.Token(1));
            *minus = CTextToDouble(reply.Token(2));
        } else if (IsEr(rc)) {
            // An ER reply counts as success and leaves both outputs as the caller had them, so a
            // caller that needs to notice this should preset them.
            rc = kMxOk;
        }
    }
    return RestoreDisplayAfterRange(switched, shown, rc);
}

int MXSDK2MxImpl::SetFMAAnalogRange(double range)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (range < kAnalogRangeMin)
        return kMxErrValueTooLow;
    if (range > kAnalogRangeMax)
        return kMxErrValueTooHigh;
    std::string text;
    // 9.5 goes out as "9.5" and 12 as "12"; 12.5 does not fit the whole-number form and is refused
    // before the display is switched.
    if (!mxrules::FMAAnalogRangeText(range, &text))
        return kMxErrInvalidArgument;
    int shown = 0;
    bool switched = false;
    // `true` asks for the flicker display, since ARS with a single value is the FMA range.
    int rc = SwitchDisplayForRange(true, &shown, &switched);
    if (rc == kMxOk) {
        Reply reply;
        rc = Exchange(reply, 1, -1, "ARS,%s", text.c_str());
        if (rc == kMxOk) {
            m_sPrptyMxStatus.analogRangeText = text;
            for (auto& entry : m_mapProbe)
                if (entry.second != nullptr)
                    entry.second->m_sMxStatus.analogRangeText = text;
        }
    }
    return RestoreDisplayAfterRange(switched, shown, rc);
}

int MXSDK2MxImpl::GetFMAAnalogRange(double* range)
{
    if (range == nullptr)
        return kMxErrNullPointer;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    int shown = 0;
    bool switched = false;
    int rc = SwitchDisplayForRange(true, &shown, &switched);
    if (rc == kMxOk) {
        Reply reply(Reply::Split::Special);
        rc = Exchange(reply, 1, -1, "STR,5");
        if (rc == kMxOk)
            *range = CTextToDouble(reply.Token(1));
        else if (IsEr(rc))
            rc = kMxOk;
    }
    // As with the colour ranges, an ER reply to the query ends as success with the output
    // unwritten; the display is restored either way.
    return RestoreDisplayAfterRange(switched, shown, rc);
}

// ---------------------------------------------------------------- firmware gates

bool MXSDK2MxImpl::isCMPAutoSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // -1 means not known yet. A stored answer is returned without any query; only a yes, or a no
    // for a body type, is stored.
    if (m_nCMPAutoSupported != -1)
        return m_nCMPAutoSupported == 1;
    std::string version;
    // A failed version read gives false for this call only; nothing is stored, so the next call
    // tries again.
    if (!ReadVersion(&version))
        return false;
    if (IsBodyType()) {
        m_nCMPAutoSupported = 0;
        return false;
    }
    int type = m_nTypeNo;
    // The type number is asked for only while it is unknown (-1); if that fails, the answer is
    // false and is not kept.
    if (type == -1 && get_TypeNO(&type) != kMxOk)
        return false;
    const bool cmpAutoProbe = MXSDK2ProbeImpl::IsCMPAutoProbe(type);
    // Both the probe type and the firmware have to fit.
    if (cmpAutoProbe && IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.45.0000")) {
        m_nCMPAutoSupported = 1;
        return true;
    }
    // Not kept: asked again next time.
    return false;
}

// Tells put_IntegrationMode whether to use the VSN form without the half value. Nothing is cached,
// so outside the MX-9 family each call reads the version.
bool MXSDK2MxImpl::IsHalfIntegrationUsingOldFW()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_bMX9Series)
        return false;
    std::string version;
    // When the version cannot be read the answer is false, so the caller sends the newer form with
    // both values.
    if (!ReadVersion(&version))
        return false;
    if (IsBodyType())
        return false;
    // Ver.1.20.0002 itself already counts as new; only versions before it use the old form.
    return !IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.20.0002");
}
