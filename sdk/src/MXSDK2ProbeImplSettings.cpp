// The probe's measurement settings: its status readout into the settings
// snapshot, the reset of its settings, and the setters of display mode,
// flicker method, colour/flicker switch, sync, averaging and measurement
// range. Each setter writes the probe's snapshot and, through the mirror
// write, the instrument's property snapshot.
#include <climits>
#include <cmath>
#include <cstring>
#include "MXSDK2ResultCodes.h"

#include "CLocaleText.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbeImplInternal.h"
#include "MXSDK2SyncLimits.h"
#include "StatusItems.h"

namespace {

// 2 to the power of a sample exponent as a sample count; 0 for an exponent
// that is not known.
int SampleCountOfExponent(int exponent)
{
    // An exponent that was not read is negative and cannot be used as a shift.
    if (exponent < 0)
        return 0;
    // Shifting 1 by 31 or more does not fit an int, so larger exponents saturate. An exponent of
    // 10 gives 1024 samples, and 30 gives 1073741824, the largest power of two that fits.
    if (exponent > 30)
        return INT_MAX;
    return 1 << exponent;
}

// The fields that the status readout fills: a fresh readout starts from
// their "not read" values, and only they are mirrored into the
// instrument's snapshot after a reset, so that the instrument keeps its
// connection type, VRR conditions and other settings the readout does not
// give.
void CopyReadoutFields(const SMxStatus& from, SMxStatus& to)
{
    // This list must stay in step with what the readout fills. A readout field left out here would
    // keep its value from before a reset and would not reach the instrument's snapshot either.
    to.fmaCircuit = from.fmaCircuit;
    to.jeitaCircuit = from.jeitaCircuit;
    to.waveformCircuit = from.waveformCircuit;
    to.vrrCircuit = from.vrrCircuit;
    to.flickerMeasurementKind = from.flickerMeasurementKind;
    to.displayMode = from.displayMode;
    to.syncMode = from.syncMode;
    to.syncFrequencyText = from.syncFrequencyText;
    to.connectedProbesText = from.connectedProbesText;
    to.displayProbeText = from.displayProbeText;
    to.memoryChannel = from.memoryChannel;
    to.channelIdText = from.channelIdText;
    to.analogRangeText = from.analogRangeText;
    to.analogRangeText2 = from.analogRangeText2;
    to.brightnessUnit = from.brightnessUnit;
    to.luminanceInFL = from.luminanceInFL;
    to.averagingMode = from.averagingMode;
    to.displayDigits = from.displayDigits;
    to.calStandard = from.calStandard;
    to.outputProbesText = from.outputProbesText;
    to.analyzerCalMode = from.analyzerCalMode;
    for (int i = 0; i < 4; ++i)
        to.analyzerCalColorDone[i] = from.analyzerCalColorDone[i];
    to.syncFrequency = from.syncFrequency;
    to.extTriggerDelay = from.extTriggerDelay;
    to.jeitaAdcValue = from.jeitaAdcValue;
    to.jeitaAdcCount = from.jeitaAdcCount;
    to.jeitaAfeValue = from.jeitaAfeValue;
    to.jeitaAfeCount = from.jeitaAfeCount;
    to.waveformAfeConditionSwitch = from.waveformAfeConditionSwitch;
    to.waveformAfeSampleExponent = from.waveformAfeSampleExponent;
    to.waveformAfeInterval = from.waveformAfeInterval;
    to.waveformAfeOption = from.waveformAfeOption;
    to.waveformAdcConditionSwitch = from.waveformAdcConditionSwitch;
    to.waveformAdcSampleExponent = from.waveformAdcSampleExponent;
    to.waveformAdcInterval = from.waveformAdcInterval;
    to.waveformAdcOption = from.waveformAdcOption;
    to.str24Text = from.str24Text;
    to.str25Text = from.str25Text;
    to.colorFlickerMeas = from.colorFlickerMeas;
    to.colorAveragingMeasMode = from.colorAveragingMeasMode;
    to.fmaAveragingMeasMode = from.fmaAveragingMeasMode;
    to.colorMeasTimeoutMs = from.colorMeasTimeoutMs;
    to.fmaAdcMeasTimeoutMs = from.fmaAdcMeasTimeoutMs;
    to.fmaAfeMeasTimeoutMs = from.fmaAfeMeasTimeoutMs;
    to.jeitaAdcMeasTimeoutMs = from.jeitaAdcMeasTimeoutMs;
    to.jeitaAfeMeasTimeoutMs = from.jeitaAfeMeasTimeoutMs;
    to.waveformAdcMeasTimeoutMs = from.waveformAdcMeasTimeoutMs;
    to.waveformAfeMeasTimeoutMs = from.waveformAfeMeasTimeoutMs;
    to.waveformFilterType = from.waveformFilterType;
    to.lpfCutoffFrequency = from.lpfCutoffFrequency;
    to.svmMode = from.svmMode;
    to.integrationMode = from.integrationMode;
    to.externalSignalVoltage = from.externalSignalVoltage;
}

// The waveform conditions of an MX-9 probe, which the instrument's own
// readout has read.
void CopyWaveformConditions(const SMxStatus& from, SMxStatus& to)
{
    // Unlike the list above, this one also carries the sample counts and sampling frequencies, so
    // the probe's snapshot gets complete conditions without a command of its own.
    to.waveformAdcConditionSwitch = from.waveformAdcConditionSwitch;
    to.waveformAdcSampleExponent = from.waveformAdcSampleExponent;
    to.waveformAdcSampleCount = from.waveformAdcSampleCount;
    to.waveformAdcInterval = from.waveformAdcInterval;
    to.waveformAdcOption = from.waveformAdcOption;
    to.waveformAdcSamplingFrequency = from.waveformAdcSamplingFrequency;
    to.waveformAfeConditionSwitch = from.waveformAfeConditionSwitch;
    to.waveformAfeSampleExponent = from.waveformAfeSampleExponent;
    to.waveformAfeSampleCount = from.waveformAfeSampleCount;
    to.waveformAfeInterval = from.waveformAfeInterval;
    to.waveformAfeOption = from.waveformAfeOption;
    to.waveformAfeSamplingFrequency = from.waveformAfeSamplingFrequency;
}

// The time-out functions take the sync setting as a single number: the frequency in mode 5,
// otherwise the mode itself. Mode 5 at 60 gives 60.0, while mode 4 gives 4.0 whatever its
// frequency is.
double SyncArgument(const SMxStatus& s) { return s.syncMode == 5 ? s.syncFrequency : static_cast<double>(s.syncMode); }

}  // namespace

// ---------------------------------------------------------------- helpers

int MXSDK2ProbeImpl::InstrumentConfigType() const
{
    // Without an instrument snapshot the answer is -1, which matches neither of the types 0 and 1
    // that the callers test for.
    return m_pPrptyMxStatus != nullptr ? m_pPrptyMxStatus->configType : -1;
}

// Says whether a setter may also write the instrument's snapshot: one must be attached and this
// object must not be the body. The body test may send a command, so setters ask only after their
// own exchange is done.
bool MXSDK2ProbeImpl::MirrorAllowed() { return m_pPrptyMxStatus != nullptr && !IsMXBodyType(); }

// True for an MX-7 probe that can do the VRR mode: configuration type 0 and firmware 1.40 or
// later. The family question comes first because it fills m_bMX7Probe and m_sVersion, which are
// read directly here.
bool MXSDK2ProbeImpl::IsMX7VRRProbe()
{
    if (IsMX9AType() || !m_bMX7Probe)
        return false;
    return InstrumentConfigType() == 0 && IsFWVersionGreaterOrEqualTo(m_sVersion.c_str(), "Ver.1.40.0000");
}

// Relies on m_nTypeNo having been read before. While it is still -1 the probe counts as not
// colour-only, which is why put_DisplayMode calls GetTypeNameAndNO first.
bool MXSDK2ProbeImpl::IsColorOnly() { return !IsMX9AType() && IsColorOnlyProbe(m_nTypeNo); }

// Works on the snapshot it is given, so the new averaging, sync or switch values must be stored
// there before the call. With the colour/flicker switch at 1 the integration mode is left out and
// 0 is passed instead.
void MXSDK2ProbeImpl::RecomputeColorTimeout(SMxStatus& s) const
{
    s.colorMeasTimeoutMs = ComputeColorMeasTimeoutMs(s.averagingMode, SyncArgument(s), s.colorAveragingMeasMode,
                                                     s.colorFlickerMeas != 1 ? s.integrationMode : 0);
}

// A sync change affects colour and FMA measurements alike, so the three time-outs are renewed
// together. The first argument of the FMA calculation is 1 for the ADC and 0 for the AFE circuit.
void MXSDK2ProbeImpl::RecomputeSyncTimeouts(SMxStatus& s) const
{
    RecomputeColorTimeout(s);
    s.fmaAdcMeasTimeoutMs = ComputeFMAMeasTimeoutMs(1, SyncArgument(s), s.fmaAveragingMeasMode);
    s.fmaAfeMeasTimeoutMs = ComputeFMAMeasTimeoutMs(0, SyncArgument(s), s.fmaAveragingMeasMode);
}

// In the reply, token 0 is the status field; the callers take the value of the item from token 1.
int MXSDK2ProbeImpl::ReadStatusItem(int item, Reply& reply)
{
    return ExchangeF(reply, Split::Plain, "STR,%d,%d", m_nNumber, item);
}

// ---------------------------------------------------------------- status readout

// The probe's rows of the status table (StatusItems.h), with its own three
// steps: the calibration standard on channel 00, the waveform conditions
// of the MX-9 family and the time-outs.
int MXSDK2ProbeImpl::GetMxStatus(SMxStatus& status)
{
    if (!m_bModelChecked)
        IsMX9AType();
    Lock lock(m_pConnectionMutex);
    mxstatus::Context context;
    context.reader = mxstatus::Reader::Probe;
    context.probeNumber = m_nNumber;
    // The capabilities are settled before the walk starts, because each of these questions may
    // send commands of its own when its answer is not yet cached.
    context.waveform = IsWaveformSupported();
    context.mx9 = IsMX9AType();
    context.colourOnly = IsColorOnly();
    context.newSync = IsNewSyncAPISupported();
    context.extVoltage = IsExtSignalVoltageSupported();
    Reply r;
    // Sends one row's command into the shared reply. The returned fields only point into r, so
    // they hold until the next exchange, including those made by ReadCalStandard. The command is
    // passed through "%s" so that its text is not taken as a format.
    auto exchange = [&](const std::string& command, mxstatus::Split split, mxstatus::Fields* fields) {
        const int rc =
            ExchangeF(r, split == mxstatus::Split::Special ? Split::Special : Split::Plain, "%s", command.c_str());
        *fields = mxstatus::Fields{r.text, r.tokens, r.count};
        return rc;
    };
    auto own = [&](mxstatus::Own step) {
        switch (step) {
            case mxstatus::Own::CalStandard:
                return ReadCalStandard(status, r);
            case mxstatus::Own::Mx9WaveformConditions:
                // There is nothing to copy without an instrument snapshot, or when the caller
                // reads straight into that snapshot.
                if (m_pPrptyMxStatus != nullptr && m_pPrptyMxStatus != &status)
                    CopyWaveformConditions(*m_pPrptyMxStatus, status);
                return 0;
            case mxstatus::Own::Timeouts:
                StatusTimeouts(status, context.mx9);
                return 0;
            default:
                return 0;
        }
    };
    // The multi-channel question is handed over as a callable, so its commands are sent only if
    // the walk asks it.
    return mxstatus::Walk(status, context, exchange, own, [this] { return IsMultiCHSupported(); });
}

// The calibration standard is read on channel 00; the current channel is
// selected again afterwards, also when the read failed, and the restore's
// reply is checked. Without a known current channel there is nothing to
// restore, so channel 00 is not selected.
int MXSDK2ProbeImpl::ReadCalStandard(SMxStatus& status, Reply& r)
{
    if (status.memoryChannel < 0)
        return 0;
    int first = 0;
    const int selected = ExchangeF(r, Split::Plain, "MCH,%d,00", m_nNumber);
    // An error reply from the instrument, to the channel selection or to the item, is not fatal:
    // calStandard keeps its value and the readout goes on. Other failures are kept in first.
    if (selected == 0) {
        first = ReadStatusItem(9, r);
        if (first == 0)
            status.calStandard = CTextToInt(r.Token(1));
        else if (IsEr(first))
            first = 0;
    } else if (!IsEr(selected)) {
        first = selected;
    }
    // The channel is padded with a blank to two places: 5 goes out as " 5" and 12 as "12".
    const int restore = ExchangeF(r, Split::Plain, "MCH,%d,%2d", m_nNumber, status.memoryChannel);
    // A failure of the read is reported ahead of one of the restore, since it came first.
    if (first != 0)
        return first;
    return restore;
}

// Time-outs, with the integration mode as it was before this readout.
void MXSDK2ProbeImpl::StatusTimeouts(SMxStatus& status, bool mx9) const
{
    // This step needs the sync, averaging and waveform fields of the same snapshot, so it has to
    // come after the rows that fill them.
    RecomputeSyncTimeouts(status);
    status.jeitaAdcMeasTimeoutMs = ComputeJEITAMeasTimeoutMs(1, status.jeitaAdcValue);
    status.jeitaAfeMeasTimeoutMs = ComputeJEITAMeasTimeoutMs(0, status.jeitaAfeValue);
    // The interval is treated differently only for an MX-9 in configuration type 1; the flag goes
    // unchanged into both waveform calculations.
    const bool unitInterval = mx9 && InstrumentConfigType() == 1;
    // The snapshot holds the sample number as an exponent and the calculation wants a count. An
    // exponent that was not read becomes a count of 0.
    status.waveformAdcMeasTimeoutMs =
        ComputeWaveformMeasTimeoutMs(1, SampleCountOfExponent(status.waveformAdcSampleExponent),
                                     status.waveformAdcInterval, status.waveformAdcConditionSwitch == 0, unitInterval);
    status.waveformAfeMeasTimeoutMs =
        ComputeWaveformMeasTimeoutMs(0, SampleCountOfExponent(status.waveformAfeSampleExponent),
                                     status.waveformAfeInterval, status.waveformAfeConditionSwitch == 0, unitInterval);
    // These three do not come from the instrument. Each readout sets them to fixed values, so an
    // earlier filter or SVM setting in this snapshot does not survive it.
    status.waveformFilterType = 0;
    status.lpfCutoffFrequency = 200;
    status.svmMode = false;
}

// Resets the probe in two commands, then rebuilds the snapshot from a new readout, brings the
// colour/flicker switch in line and mirrors the result. If the first command fails, the second is
// not sent and the snapshot stays as it was.
int MXSDK2ProbeImpl::InitSettings()
{
    Lock lock(m_pConnectionMutex);
    const bool mx9 = IsMX9AType();
    Reply r;
    int rc = mx9 ? Exchange("RST,2\r", r) : ExchangeF(r, Split::Plain, "RST,%d,2", m_nNumber);
    if (rc != 0)
        return rc;
    rc = mx9 ? Exchange("RST,3\r", r) : ExchangeF(r, Split::Plain, "RST,%d,3", m_nNumber);
    // The reply arrived (whatever its status): the waveform setting form is reset.
    if ((rc == 0 || IsEr(rc)) && m_pPrptyMxStatus != nullptr)
        m_pPrptyMxStatus->asyncWaveformSetting = 0;
    if (rc != 0)
        return rc;

    // The fields the readout fills start "not read"; the others keep their values.
    SMxStatus unknown;
    InitMxStatus(unknown);
    // The readout works on a copy, so m_sMxStatus is replaced in one step. The result of
    // GetMxStatus is not passed on: after a partial readout the rows it did not reach stay "not
    // read" and the reset still counts as done.
    SMxStatus fresh = m_sMxStatus;
    CopyReadoutFields(unknown, fresh);
    GetMxStatus(fresh);
    m_sMxStatus = fresh;

    // The switch must suit the display mode: 1 for a colour display, another value for a flicker
    // display. SetColorFlickerMeas checks against m_sMxStatus.displayMode, so the new snapshot has
    // to be in place first.
    const bool flicker = IsDisplayModeFlickerType(m_sMxStatus.displayMode);
    if (!flicker && m_sMxStatus.colorFlickerMeas != 1)
        SetColorFlickerMeas(1);
    else if (flicker && m_sMxStatus.colorFlickerMeas == 1)
        SetColorFlickerMeas(0);
    m_nLvxyCalMode = 0;
    // Mirrored last, so that the instrument's snapshot also gets the switch value corrected just
    // above.
    if (MirrorAllowed())
        CopyReadoutFields(m_sMxStatus, *m_pPrptyMxStatus);
    return 0;
}

// ---------------------------------------------------------------- display mode

int MXSDK2ProbeImpl::get_DisplayMode(int* mode)
{
    Lock lock(m_pConnectionMutex);
    if (mode == nullptr)
        return kMxErrNullPointer;
    // An MX-7 probe in VRR mode was sent display mode 6, so its reply cannot tell mode 15 from a
    // plain flicker display. The snapshot is the only place that knows, and its mode is kept.
    const bool keep = IsMX7VRRProbe() && m_sMxStatus.displayMode == 15;
    Reply r;
    int rc = ReadStatusItem(0, r);
    // An error reply counts as the value 0, here and for item 20. Any other failure returns before
    // the snapshot is touched.
    if (rc != 0 && !IsEr(rc))
        return rc;
    int raw = rc == 0 ? CTextToInt(r.Token(1)) : 0;
    rc = ReadStatusItem(20, r);
    if (rc != 0 && !IsEr(rc))
        return rc;
    int kind = rc == 0 ? CTextToInt(r.Token(1)) : 0;

    // The circuits default to 1 (ADC), for probes that do not report them and for an error reply
    // to FCR. A colour-only probe gets 0 (AFE) for FMA, JEITA and waveform, except when FCR is
    // answered with an error.
    int fma = 1, jeita = 1, wave = 1, vrr = 1;
    const bool colorOnly = IsColorOnly();
    if (IsWaveformSupported()) {
        rc = ExchangeF(r, Split::Plain, "FCR,%d", m_nNumber);
        if (rc != 0 && !IsEr(rc))
            return rc;
        if (rc == 0) {
            if (colorOnly) {
                fma = jeita = wave = 0;
            } else {
                fma = CTextToInt(r.Token(2));
                jeita = CTextToInt(r.Token(3));
                wave = CTextToInt(r.Token(4));
                vrr = IsMX9AType() ? CTextToInt(r.Token(5)) : 1;
            }
        }
    } else if (colorOnly) {
        fma = jeita = wave = 0;
    }
    // Overrides what the replies gave with the remembered mode and method, and sets the VRR
    // circuit to 0.
    if (keep) {
        raw = m_sMxStatus.displayMode;
        kind = m_sMxStatus.flickerMeasurementKind;
        vrr = 0;
    }
    SMxStatus& s = m_sMxStatus;
    // The method and circuits are stored first because DisplayModeOfReply receives this snapshot
    // when it works out the exact mode.
    s.displayMode = raw;
    s.flickerMeasurementKind = kind;
    s.fmaCircuit = fma;
    s.jeitaCircuit = jeita;
    s.waveformCircuit = wave;
    s.vrrCircuit = vrr;
    // The instrument's display 8 is mode 9 of this interface, the reverse of the mapping in
    // put_DisplayMode. A flicker display is narrowed down by its method; 0, 1, 2 and 4 are the
    // methods that SetFlickerMeasurementMethod knows.
    if (raw == 8) {
        s.displayMode = 9;
    } else if (IsDisplayModeFlickerType(raw) && (kind == 0 || kind == 1 || kind == 2 || kind == 4)) {
        s.displayMode = mxstatus::DisplayModeOfReply(6, kind, s, raw);
    }
    *mode = s.displayMode;
    return 0;
}

int MXSDK2ProbeImpl::DisplayModeGate(int mode)
{
    if (mode < 0)
        return kMxErrValueTooLow;
    const bool mx9 = IsMX9AType();
    const bool mx7Probe = !mx9 && m_bMX7Probe;
    if (mode >= 14 && !mx9 && !mx7Probe)
        return kMxErrValueTooHigh;
    if (mx9 && mode > 15)
        return kMxErrValueTooHigh;
    if (mx7Probe && mode >= 16)
        return kMxErrValueTooHigh;
    if (mx7Probe && mode == 14)
        return kMxErrMx9Only;
    if (mx7Probe && mode == 15) {
        if (InstrumentConfigType() != 0)
            return kMxErrMx9Only;
        if (!IsFWVersionGreaterOrEqualTo(m_sVersion.c_str(), "Ver.1.40.0000"))
            return kMxErrNoCapability;
    }
    return 0;
}

// Works in a fixed order: check the mode, send the display command, store the mode, then set the
// flicker method and the colour/flicker switch. The refusals come before MDS is sent, so a refused
// mode changes neither the instrument nor the snapshot.
int MXSDK2ProbeImpl::put_DisplayMode(int mode)
{
    Lock lock(m_pConnectionMutex);
    const int gate = DisplayModeGate(mode);
    if (gate != 0)
        return gate;

    // The MX-7 VRR mode goes out as the flicker display with the ADC flag.
    int value = mode;
    // The display command has one value, 6, for the ADC and AFE flicker modes; which method and
    // circuit is meant follows in SetFlickerMeasurementMethod. The flag remembers the circuit for
    // the capability checks below.
    bool adc = true;
    if (mode == 15 && !IsMX9AType()) {
        value = 6;
    } else if (IsDisplayModeADCMeasType(mode)) {
        value = 6;
    } else if (IsDisplayModeAFEMeasType(mode)) {
        value = 6;
        adc = false;
    } else if (mode == 9) {
        value = 8;
    }
    // The display may not change while either calibration mode is on.
    if (m_nAnalyzerCalMode == 1 || m_nLvxyCalMode == 1)
        return kMxErrNotNow;

    // Fills m_nTypeNo for IsColorOnly. If the read fails, the number stays as it was and -1 counts
    // as not colour-only.
    GetTypeNameAndNO();
    const bool colorOnly = IsColorOnly();
    const bool flicker = IsDisplayModeFlickerType(mode);
    // A colour-only probe cannot take an ADC flicker mode in either case. Without waveform support
    // the waveform modes 10 and 13 are also refused, as are AFE modes on a probe that is not
    // colour-only.
    if (IsWaveformSupported()) {
        if (colorOnly && adc && flicker)
            return kMxErrNotNow;
    } else {
        if (mode == 10 || mode == 13)
            return kMxErrNotNow;
        if (!adc && !colorOnly)
            return kMxErrNotNow;
        if (colorOnly && adc && flicker)
            return kMxErrNotNow;
    }

    Reply r;
    const int rc = ExchangeF(r, Split::Plain, "MDS,%d,%1d", m_nNumber, value);
    if (rc != 0)
        return rc;
    // Stored as soon as the instrument has accepted the display, even if the method command below
    // fails. SetColorFlickerMeas tests its value against this field, so with the old mode still
    // here it could refuse the switch.
    m_sMxStatus.displayMode = mode;
    if (MirrorAllowed())
        m_pPrptyMxStatus->displayMode = mode;

    const int result = SetFlickerMeasurementMethod(mode, true);
    // Modes 10 to 13 and 15 select 2. Modes 6, 8 and 14 leave a switch of 0 or 2 alone and ask for
    // 0 only when it stands at 1. Other modes go back to 1: after mode 6 with switch 0, choosing
    // mode 3 sends 1. The results of these calls are not returned; the caller gets that of the
    // method command.
    if (mode == 10 || mode == 11 || mode == 12 || mode == 13 || mode == 15) {
        SetColorFlickerMeas(2);
    } else if (mode == 6 || mode == 8 || mode == 14) {
        if (m_sMxStatus.colorFlickerMeas == 1)
            SetColorFlickerMeas(0);
    } else if (m_sMxStatus.colorFlickerMeas != 1) {
        SetColorFlickerMeas(1);
    }
    return result;
}

// Translates a display mode into method 0 (FMA), 1 (JEITA), 2 (waveform) or 4 (VRR) and a circuit,
// tells the instrument if send is set, and stores both. With send false only the snapshots change.
int MXSDK2ProbeImpl::SetFlickerMeasurementMethod(int mode, bool send)
{
    Lock lock(m_pConnectionMutex);
    int method = -1;
    // The colour modes take method 0 too, so leaving a JEITA or waveform display puts the method
    // back to FMA.
    if ((mode >= 0 && mode <= 7) || mode == 9 || mode == 11) {
        method = 0;
    } else if (mode == 8 || mode == 12) {
        method = 1;
    } else if (mode == 10 || mode == 13) {
        if (!IsWaveformSupported())
            return kMxErrNotNow;
        method = 2;
    } else if (mode == 14 || mode == 15) {
        const bool mx9 = IsMX9AType();
        const bool mx7Vrr = !mx9 && IsMX7VRRProbe();
        if (!mx9 && !mx7Vrr)
            return kMxErrNotNow;
        if (mx7Vrr)
            send = false;  // the MX-7 probe takes the VRR method with its display mode
        method = 4;
    }
    const int sensor = IsDisplayModeAFEMeasType(mode) ? 0 : 1;

    // A mode without a method has nothing to tell the instrument.
    if (send && method != -1) {
        // There are three forms of the command. With waveform support it is FCS with method and
        // circuit, without the probe number on an MX-9. Without that support it is FMS, which
        // carries no circuit: mode 8 on probe 2 gives "FMS,2,1".
        Reply r;
        int rc;
        if (IsWaveformSupported()) {
            rc = IsMX9AType() ? ExchangeF(r, Split::Plain, "FCS,%1d,%1d", method, sensor)
                              : ExchangeF(r, Split::Plain, "FCS,%d,%1d,%1d", m_nNumber, method, sensor);
        } else {
            rc = ExchangeF(r, Split::Plain, "FMS,%d,%1d", m_nNumber, method);
        }
        if (rc != 0)
            return rc;
    }

    // Reached only if the command was accepted or none was due, so a failure leaves both snapshots
    // as they were. One function writes both, which keeps them equal. Each method has its own
    // circuit field, so the choice made for the other methods is kept.
    if (method != -1) {
        auto store = [&](SMxStatus& s) {
            s.flickerMeasurementKind = method;
            switch (method) {
                case 0:
                    s.fmaCircuit = sensor;
                    break;
                case 1:
                    s.jeitaCircuit = sensor;
                    break;
                case 2:
                    s.waveformCircuit = sensor;
                    break;
                default:
                    s.vrrCircuit = sensor;
                    break;
            }
        };
        store(m_sMxStatus);
        if (MirrorAllowed())
            store(*m_pPrptyMxStatus);
    }
    // Cleared in the probe's own snapshot alone, also for a mode that has no method.
    m_sMxStatus.asyncMeasurement = false;
    return 0;
}

int MXSDK2ProbeImpl::GetSensorOfFlickerType(int mode, int* sensor)
{
    Lock lock(m_pConnectionMutex);
    if (sensor == nullptr)
        return kMxErrNullPointer;
    // The same gate as in put_DisplayMode, so a mode that the instrument does not have gives the
    // same error here. The circuit itself comes from the snapshot. A mode that passes the gate but
    // has no circuit, such as 3, ends in the default case.
    const int gate = DisplayModeGate(mode);
    if (gate != 0)
        return gate;
    const SMxStatus& s = m_sMxStatus;
    switch (mode) {
        case 6:
        case 11:
            *sensor = s.fmaCircuit;
            break;
        case 8:
        case 12:
            *sensor = s.jeitaCircuit;
            break;
        case 10:
        case 13:
            *sensor = s.waveformCircuit;
            break;
        case 14:
        case 15:
            *sensor = s.vrrCircuit;
            break;
        default:
            return kMxErrInvalidArgument;
    }
    return 0;
}

int MXSDK2ProbeImpl::SetColorFlickerMeas(int value)
{
    Lock lock(m_pConnectionMutex);  // recursive: the callers usually hold it already
    // The cast makes a negative value very large, so this one test keeps the value within 0 to 2.
    if (static_cast<unsigned int>(value) > 2)
        return kMxErrInvalidArgument;
    if (value == 0 && IsMX9AType())
        return kMxErrInvalidArgument;
    const int mode = m_sMxStatus.displayMode;
    const bool flicker = IsDisplayModeFlickerType(mode);
    // The switch must agree with the stored display mode: 1 needs a colour display, 2 a flicker
    // display, and 0 a flicker display that does not use the AFE circuit. The MX-9 family does not
    // take 0 at all.
    if (value == 0 && (!flicker || IsDisplayModeAFEMeasType(mode)))
        return kMxErrDisplayMode;
    if (value == 2 && !flicker)
        return kMxErrDisplayMode;
    if (value == 1 && flicker)
        return kMxErrDisplayMode;
    Reply r;
    const int rc = ExchangeF(r, Split::Plain, "MMS,%d,%d", m_nNumber, value);
    if (rc != 0)
        return rc;
    m_sMxStatus.colorFlickerMeas = value;
    if (MirrorAllowed())
        m_pPrptyMxStatus->colorFlickerMeas = value;
    return 0;
}

// ---------------------------------------------------------------- sync

int MXSDK2ProbeImpl::put_SyncMode(int mode, double frequency)
{
    if (!m_bModelChecked)
        IsMX9AType();
    Lock lock(m_pConnectionMutex);
    const int display = m_sMxStatus.displayMode;
    // The limits follow the display mode that is set now, so the display has to be chosen before
    // the sync frequency. A later change of display mode does not check the frequency again.
    const double intMax = display == 6 ? SyncMode_INT_MeasFreq_MAX_MX7_2 : SyncMode_INT_MeasFreq_MAX_MX7;
    const double manMin = display == 6                                    ? SyncMode_MAN_MeasFreq_MIN_3
                          : (display == 11 || IsDisplayModeWVFM(display)) ? SyncMode_MAN_MeasFreq_MIN_2
                                                                          : SyncMode_MAN_MeasFreq_MIN;
    if (mode < 0)
        return kMxErrValueTooLow;
    // Mode 2 cannot be set here, although get_SyncMode has a case for it.
    if (mode > 5 || mode == 2)
        return kMxErrInvalidArgument;
    // A frequency that is not a number cannot be written as one.
    if ((mode == 4 || mode == 5) && std::isnan(frequency))
        return kMxErrInvalidArgument;
    // NaN compares false with every limit and would slip through these four tests, so it has to be
    // sorted out before them.
    if (mode == 4 && frequency > intMax)
        return kMxErrValueTooHigh;
    if (mode == 5 && frequency > SyncMode_MAN_MeasFreq_MAX)
        return kMxErrValueTooHigh;
    if (mode == 4 && frequency < SyncMode_INT_MeasFreq_MIN_MX7)
        return kMxErrValueTooLow;
    if (mode == 5 && frequency < manMin)
        return kMxErrValueTooLow;

    const bool mx9 = IsMX9AType();
    Reply r;
    int rc;
    // An MX-9 takes six decimals and no probe number. The others take two decimals in mode 4 and
    // one in mode 5, so 59.94 in mode 5 goes out as 59.9.
    if (mode == 4) {
        rc = mx9 ? ExchangeF(r, Split::Plain, "SCS,%1d,%.6f", 4, frequency)
                 : ExchangeF(r, Split::Plain, "SCS,%d,%1d,%.2f", m_nNumber, 4, frequency);
    } else if (mode == 5) {
        rc = mx9 ? ExchangeF(r, Split::Plain, "SCS,%1d,%.6f", 5, frequency)
                 : ExchangeF(r, Split::Plain, "SCS,%d,%1d,%.1f", m_nNumber, 5, frequency);
    } else {
        // Other modes have no frequency, and the caller's value is ignored. The form with a probe
        // number still has a field for it, which is filled with the lower limit of mode 5.
        rc = mx9 ? ExchangeF(r, Split::Plain, "SCS,%1d", mode)
                 : ExchangeF(r, Split::Plain, "SCS,%d,%1d,%.2f", m_nNumber, mode, manMin);
    }
    if (rc != 0)
        return rc;

    SMxStatus& s = m_sMxStatus;
    s.syncMode = mode;
    // Mode 4 keeps the frequency as the text that was sent, mode 5 as the caller's unrounded
    // number; get_SyncMode has a separate case for each. In the remaining modes both keep their
    // earlier values.
    if (mode == 4)
        s.syncFrequencyText = FormatCString(mx9 ? "%.6f" : "%.2f", frequency);
    if (mode == 5)
        s.syncFrequency = frequency;
    // Must follow the two assignments above, because the time-outs are worked out from the stored
    // mode and frequency.
    RecomputeSyncTimeouts(s);
    if (MirrorAllowed()) {
        // Only the sync fields and the time-outs that depend on them are copied, so the
        // instrument's other settings stay untouched.
        SMxStatus& i = *m_pPrptyMxStatus;
        i.syncMode = mode;
        if (mode == 4)
            i.syncFrequencyText = s.syncFrequencyText;
        if (mode == 5)
            i.syncFrequency = s.syncFrequency;
        i.colorMeasTimeoutMs = s.colorMeasTimeoutMs;
        i.fmaAdcMeasTimeoutMs = s.fmaAdcMeasTimeoutMs;
        i.fmaAfeMeasTimeoutMs = s.fmaAfeMeasTimeoutMs;
    }
    return 0;
}

int MXSDK2ProbeImpl::get_SyncMode(int* mode, double* frequency)
{
    Lock lock(m_pConnectionMutex);
    if (mode == nullptr || frequency == nullptr)
        return kMxErrNullPointer;
    *mode = m_sMxStatus.syncMode;
    // In mode 2 the frequency is asked from the instrument, and the mode is already written if
    // that fails. Modes 4 and 5 are answered from the snapshot, and the rest give 0.
    switch (m_sMxStatus.syncMode) {
        case 2:
            return GetEXTSyncModeMeasFreq(frequency);
        case 5: {
            // Printed with one decimal more than kept, the last one dropped.
            std::string text = FormatCString(m_bMX9Series ? "%.7f" : "%.3f", m_sMxStatus.syncFrequency);
            // Dropping the last digit cuts the number instead of rounding it at the kept place:
            // 59.999 prints as "59.999" and gives 59.99, where two decimals would have given
            // 60.00.
            if (!text.empty())
                text.pop_back();
            *frequency = CTextToDouble(text.c_str());
            break;
        }
        case 4:
            *frequency = CTextToDouble(m_sMxStatus.syncFrequencyText.c_str());
            break;
        default:
            *frequency = 0.0;
            break;
    }
    return 0;
}

// Status item 16 is read anew on each call and not stored. The output is written only after a good
// reply.
int MXSDK2ProbeImpl::GetEXTSyncModeMeasFreq(double* frequency)
{
    Lock lock(m_pConnectionMutex);
    if (frequency == nullptr)
        return kMxErrNullPointer;
    Reply r;
    const int rc = ReadStatusItem(16, r);
    if (rc != 0)
        return rc;
    *frequency = CTextToDouble(r.Token(1));
    return 0;
}

// ---------------------------------------------------------------- averaging and ranges

int MXSDK2ProbeImpl::get_AveragingMode(int* mode)
{
    if (mode == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    *mode = m_sMxStatus.averagingMode;
    return 0;
}

int MXSDK2ProbeImpl::put_AveragingMode(int mode)
{
    Lock lock(m_pConnectionMutex);
    if (mode < 0)
        return kMxErrValueTooLow;
    // Mode 4 depends on CMP auto support. A probe without it silently gets mode 3, which is also
    // what is stored, so get_AveragingMode then returns 3 although 4 was asked for. A body refuses
    // mode 4.
    if (mode == 4) {
        if (IsMXBodyType())
            return kMxErrInvalidArgument;
        mode = isCMPAutoSupported() ? 4 : 3;
    }
    if (mode > 4)
        return kMxErrValueTooHigh;
    Reply r;
    const int rc = ExchangeF(r, Split::Plain, "FSC,%d,%d", m_nNumber, mode);
    if (rc != 0)
        return rc;
    m_sMxStatus.averagingMode = mode;
    // The colour time-out depends on the averaging mode, so it is renewed after the new mode is
    // stored and then mirrored together with it.
    RecomputeColorTimeout(m_sMxStatus);
    if (MirrorAllowed()) {
        m_pPrptyMxStatus->averagingMode = mode;
        m_pPrptyMxStatus->colorMeasTimeoutMs = m_sMxStatus.colorMeasTimeoutMs;
    }
    return 0;
}

// Sends a range setting for one of three kinds; nothing is kept in the snapshot, and
// GetMeasurementRange asks the instrument again. The range is checked in every mode, so a caller
// must pass a valid one even where it is not sent.
int MXSDK2ProbeImpl::SetMeasurementRange(int kind, int mode, int range)
{
    Lock lock(m_pConnectionMutex);
    const bool mx9 = IsMX9AType();
    int max0 = 6;
    int max2;
    if (mx9) {
        if (static_cast<unsigned int>(mode) > 2)
            return kMxErrInvalidArgument;
        max2 = 4;
    } else {
        if (static_cast<unsigned int>(mode) > 1)
            return kMxErrInvalidArgument;
        // Kind 0 has six ranges, or seven on a probe with CMP auto support. The upper limit for
        // kind 2 is four on an MX-9 and three elsewhere.
        if (isCMPAutoSupported())
            max0 = 7;
        max2 = 3;
    }
    if (static_cast<unsigned int>(kind) > 2)
        return kMxErrInvalidArgument;
    if (kind == 0 && (range < 1 || range > max0))
        return kMxErrInvalidArgument;
    if (kind == 1 && (range < 1 || range > 4))
        return kMxErrInvalidArgument;
    if (kind == 2) {
        if (IsMXBodyType())
            return kMxErrNotNow;
        if (range < 1 || range > max2)
            return kMxErrInvalidArgument;
        if (!IsWaveformSupported())
            return kMxErrNotNow;
    }
    Reply r;
    // Only mode 1 carries a range. On probe 2, kind 0 with mode 1 and range 5 gives "RGS,2,0,1,5",
    // and with mode 0 "RGS,2,0,0". An MX-9 gets the same without the probe number.
    if (mx9) {
        return mode == 1 ? ExchangeF(r, Split::Plain, "RGS,%d,%d,%d", kind, mode, range)
                         : ExchangeF(r, Split::Plain, "RGS,%d,%d", kind, mode);
    }
    return mode == 1 ? ExchangeF(r, Split::Plain, "RGS,%d,%d,%d,%d", m_nNumber, kind, mode, range)
                     : ExchangeF(r, Split::Plain, "RGS,%d,%d,%d", m_nNumber, kind, mode);
}

int MXSDK2ProbeImpl::GetMeasurementRange(int kind, int* first, int* second)
{
    Lock lock(m_pConnectionMutex);
    if (first == nullptr || second == nullptr)
        return kMxErrNullPointer;
    if (static_cast<unsigned int>(kind) > 2)
        return kMxErrInvalidArgument;
    // Kind 2 needs waveform support, as in SetMeasurementRange, and is refused before a range
    // command is sent.
    if (kind == 2 && !IsWaveformSupported())
        return kMxErrNotNow;
    Reply r;
    const int rc = IsMX9AType() ? ExchangeF(r, Split::Plain, "RGR,%d", kind)
                                : ExchangeF(r, Split::Plain, "RGR,%d,%d", m_nNumber, kind);
    // Both outputs stay untouched unless the reply was good.
    if (rc != 0)
        return rc;
    *first = CTextToInt(r.Token(1));
    *second = CTextToInt(r.Token(2));
    return 0;
}

int MXSDK2ProbeImpl::GetPredictedColorRange(int* range)
{
    Lock lock(m_pConnectionMutex);
    // The family is tested before the pointer, so another instrument gets the MX-9 error even with
    // a null pointer.
    if (!IsMX9AType())
        return kMxErrMx9Only;
    if (range == nullptr)
        return kMxErrNullPointer;
    Reply r;
    const int rc = Exchange("CRP\r", r);
    if (rc != 0)
        return rc;
    *range = CTextToInt(r.Token(1));
    return 0;
}
