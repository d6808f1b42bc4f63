// Flicker measurement parameters of the instrument: JEITA (resolution and
// sampling number, or a fixed target frequency), synchronous waveform
// sampling with its condition switch, digital filter and low-pass cut-off,
// and VRR sampling with the trend interval, plus the VRR results that the
// first probe holds.
//
// The values go to the instrument where it has a command for them, and
// always into the property snapshot and every probe, whose evaluations read
// them there; filter and cut-off also go to the calculation object.
#include <string>

#include "CLocaleText.h"
#include "CalcFunctions.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MXSDK2ResultCodes.h"

namespace {

// These codes are both the stored circuit selection and the digit sent in the WCS and VCS
// commands, so their values must not change. Reads of jeitaCircuit and waveformCircuit treat
// anything other than kADC as kAFE.
constexpr int kADC = 1;
constexpr int kAFE = 0;

// JEITA fixed-frequency range (Hz).
constexpr double kJEITAFixedMin = 0.5;
constexpr double kJEITAFixedMax = 240.0;
// Waveform and VRR sampling ranges.
constexpr int kWaveformIntervalMax = 100;
constexpr int kSampleCountMax = 300000;
// At the fixed 3000 Hz of the MX-7, 99000 samples cover 33 seconds of signal.
constexpr int kMX7VRRSampleCountMax = 99000;
constexpr double kADCFrequencyMin = 2747.6;
constexpr double kADCFrequencyMax = 200000.0;
constexpr double kAFEFrequencyMin = 2000.0;
constexpr double kAFEFrequencyMax = 3000.0;
constexpr double kMX7VRRFrequency = 3000.0;
constexpr double kTrendIntervalMin = 0.1;
constexpr double kTrendIntervalMax = 0.5;
constexpr int kCutoffMax = 1500;

// Both bounds are inclusive, and a NaN fails the comparisons and is refused. Any circuit other
// than kADC is measured against the AFE range, so the caller has to check the circuit code first.
// For example, 2500 Hz passes for AFE alone, 2900 Hz for both and 5000 Hz for ADC alone.
bool InFrequencyRange(int circuit, double f)
{
    return circuit == kADC ? (f >= kADCFrequencyMin && f <= kADCFrequencyMax)
                           : (f >= kAFEFrequencyMin && f <= kAFEFrequencyMax);
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

bool MXSDK2MxImpl::IsWithinRange(double x, double low, double high, double tolerance)
{
    return mxrules::IsWithinRange(x, low, high, tolerance);
}

bool MXSDK2MxImpl::isPowerOf2(int n, int* exponent) { return mxrules::isPowerOf2(n, exponent); }

int MXSDK2MxImpl::ConvertWFFilterTypeValue(int type) { return mxrules::ConvertWFFilterTypeValue(type); }

// Turns a place in the probe collection into the number that keys m_mapProbe.
// ForEachCollectionProbe calls this from setters that already took the lock, so TakeLock has to
// allow the same thread to enter again.
int MXSDK2MxImpl::GetProbeNumber(int position, int* number)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_pProbes == nullptr)
        return kMxErrInternal;
    MXSDK2ProbeImpl* probe = nullptr;
    const int rc = m_pProbes->get_Item(position, &probe);
    if (rc != kMxOk)
        return rc;
    return probe->get_Number(number);
}

// Applies a change to the probes of the collection, finding the objects in m_mapProbe by number. A
// number without an object in the map is skipped, while a position that cannot be resolved ends
// the walk with its code; probes handled before that keep the change. An empty collection gives
// kMxOk without a call.
int MXSDK2MxImpl::ForEachCollectionProbe(const std::function<void(MXSDK2ProbeImpl&)>& apply)
{
    int count = 0;
    if (m_pProbes == nullptr || m_pProbes->get_Count(&count) != kMxOk)
        return kMxErrInternal;
    // Positions count from one and are taken from the end: with three probes the order is 3, 2, 1.
    for (int position = count; position >= 1; --position) {
        int number = 0;
        const int rc = GetProbeNumber(position, &number);
        if (rc != kMxOk)
            return rc;
        auto it = m_mapProbe.find(number);
        if (it != m_mapProbe.end() && it->second != nullptr)
            apply(*it->second);
    }
    return kMxOk;
}

// Decides whether the larger sampling numbers may be used. The MX-9 series has them without a
// further look; other instruments need a readable version first, then a body asks its display
// probe and the rest compare firmware with 1.32. The answer is also left in
// m_nExpandedSamplingSupported.
bool MXSDK2MxImpl::IsExpandedSamplingNumberSupported()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_bMX9Series) {
        m_nExpandedSamplingSupported = 1;
        return true;
    }
    std::string version;
    // Without a version the answer is false, but m_nExpandedSamplingSupported keeps its earlier
    // value, so a failed read is not recorded as "not supported".
    if (!ReadVersion(&version))
        return false;
    bool expanded = false;
    if (IsBodyType()) {
        // A body samples with its display probe.
        const int number = m_pMemory != nullptr ? m_pMemory->GetDisplayProbeNo() : -1;
        // A display probe number that is not in the map, or whose entry is null, counts as not
        // supported.
        auto it = m_mapProbe.find(number);
        expanded = it != m_mapProbe.end() && it->second != nullptr && it->second->IsExpandedSamplingNumberSupported();
    } else {
        expanded = IsFWVersionGreaterOrEqualTo(version.c_str(), "Ver.1.32.0000");
    }
    m_nExpandedSamplingSupported = expanded ? 1 : 0;
    return expanded;
}

bool MXSDK2MxImpl::IsValidFreqSampleCombinationAFE(double frequency, int index)
{
    return mxrules::IsValidFreqSampleCombinationAFE(IsExpandedSamplingNumberSupported(), frequency, index);
}

// ---------------------------------------------------------------- JEITA

int MXSDK2MxImpl::SetJEITAFlickerParams(double frequency, int index, int mode, bool newForm)
{
    // The other JEITA setters end here. The order is check, send, read the axis from the reply,
    // then store in the probes and last in the snapshot, so a refused value or a failed exchange
    // leaves the stored parameters as they were.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int circuit = m_sPrptyMxStatus.jeitaCircuit == kADC ? kADC : kAFE;
    // ACS is used just for the AFE circuit on an instrument with waveform support; the ADC
    // circuit, and any instrument without that support, use JCS.
    const char* name = circuit == kADC || !IsWaveformSupported() ? "JCS" : "ACS";
    Reply reply;
    int rc = kMxOk;
    // The fixed target frequency exists on the MX-9 series alone. It is sent with six decimals,
    // and the index takes no part in the command or in the checks of this branch. On other models
    // a nonzero mode goes through the resolution branch below.
    if (mode != 0 && m_bMX9Series) {
        if (frequency < kJEITAFixedMin || frequency > kJEITAFixedMax)
            return kMxErrInvalidArgument;
        rc = Exchange(reply, 1, -1, "%s,2,1,1,%.6f", name, frequency);
    } else {
        if (!mxrules::IsJEITAFrequency(frequency))
            return kMxErrInvalidArgument;
        // AFE takes indexes 6 to 15, ADC 6 to 12: an index of 13 passes here for AFE and is
        // refused for ADC.
        if (index < 6 || index > 15 || (index > 12 && circuit == kADC))
            return kMxErrInvalidArgument;
        // The support query comes second in the condition, so setting the ADC circuit does not
        // cause a version read.
        const bool expanded = circuit == kAFE && IsExpandedSamplingNumberSupported();
        if (!mxrules::IsJEITAIntervalPossible(circuit == kADC, expanded, frequency, index))
            return kMxErrSamplingCombination;
        // AFE has to pass this second table in addition to the interval check above; both failures
        // give the same code, which sets a bad pair apart from a single value out of range.
        if (circuit == kAFE && !IsValidFreqSampleCombinationAFE(frequency, index))
            return kMxErrSamplingCombination;
        int count = 0;
        double first = 0.0;
        double last = 0.0;
        double step = 0.0;
        // What counts here is the return code, which can still refuse the combination. The axis
        // stored further down is taken from the instrument's reply, not from these outputs.
        rc = DeriveJEITAFlickerParams(circuit, frequency, index, &count, &first, &last, &step, mode == 1, m_bMX9Series);
        if (rc != kMxOk)
            return rc;
        // One decimal is enough from 0.1 Hz up; below that a second one is needed, since 0.05
        // could not be written with one.
        const bool wide = frequency >= 0.1;
        // The two command forms differ in more than layout: the new one carries no index, the
        // older one does. With ACS, 0.5 Hz and index 8, the new form sends "ACS,2,1,0,0.5" and the
        // older one "ACS,0.5,8". The MX-9 series gets the new form whatever newForm says.
        if (newForm || m_bMX9Series)
            rc = wide ? Exchange(reply, 1, -1, "%s,%d,1,0,%.1f", name, 2, frequency)
                      : Exchange(reply, 1, -1, "%s,%d,1,0,%.2f", name, 2, frequency);
        else
            rc = wide ? Exchange(reply, 1, -1, "%s,%.1f,%d", name, frequency, index)
                      : Exchange(reply, 1, -1, "%s,%.2f,%d", name, frequency, index);
    }
    if (rc != kMxOk)
        return rc;
    // The instrument answers with the start, end and step of its frequency axis, and the probes
    // are given these values so that their axis matches what the instrument really uses.
    const double start = CTextToDouble(reply.Token(1));
    const double end = CTextToDouble(reply.Token(2));
    const double step = CTextToDouble(reply.Token(3));
    // Timeouts are worked out for both circuits although one is being set, because store() writes
    // both fields. Value and index go just to the fields of the selected circuit, and the other
    // circuit keeps its own.
    const int adcTimeout = ComputeJEITAMeasTimeoutMs(kADC, frequency);
    const int afeTimeout = ComputeJEITAMeasTimeoutMs(kAFE, frequency);
    auto store = [&](SMxStatus& s) {
        s.jeitaAdcMeasTimeoutMs = adcTimeout;
        s.jeitaAfeMeasTimeoutMs = afeTimeout;
        s.jeitaMeasurementMode = mode;
        (circuit == kADC ? s.jeitaAdcValue : s.jeitaAfeValue) = frequency;
        (circuit == kADC ? s.jeitaAdcCount : s.jeitaAfeCount) = index;
    };
    // The snapshot is written after the probes and only if the walk succeeded, so the getters do
    // not report a setting that the walk failed to hand out.
    rc = ForEachCollectionProbe([&](MXSDK2ProbeImpl& probe) {
        store(probe.m_sMxStatus);
        probe.SetJEITAAxis(circuit, start, end, step);
    });
    if (rc != kMxOk)
        return rc;
    store(m_sPrptyMxStatus);
    return kMxOk;
}

// Picks the index from the frequency, the selected circuit and the support for larger sampling
// numbers, then follows the same path as a call with an explicit index.
int MXSDK2MxImpl::SetJEITAFlickerParams(double frequency)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const bool adc = m_sPrptyMxStatus.jeitaCircuit == kADC;
    const int index = mxrules::JEITAIndexFor(adc, IsExpandedSamplingNumberSupported(), frequency);
    return SetJEITAFlickerParams(frequency, index, 0, false);
}

int MXSDK2MxImpl::SetJEITAFlickerParams(double frequency, int index)
{
    return SetJEITAFlickerParams(frequency, index, 0, false);
}

// Argument order selects the overload: (1, 60.0) means mode 1 at 60 Hz, while (1.0, 6) means 1 Hz
// with index 6. Two plain integers match neither better and do not compile.
int MXSDK2MxImpl::SetJEITAFlickerParams(int mode, double frequency)
{
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    // The cast turns a negative mode into a large number, so one comparison leaves just 0 and 1.
    if (static_cast<unsigned>(mode) > 1u)
        return kMxErrInvalidArgument;
    if (mode == 1 && (frequency < kJEITAFixedMin || frequency > kJEITAFixedMax))
        return kMxErrInvalidArgument;
    // This form has no index, so 6, the lowest one accepted, stands in. In mode 0 it still has to
    // pass the combination checks, and in both modes it is stored and later returned by the getter
    // that reports an index.
    return SetJEITAFlickerParams(frequency, 6, mode, true);
}

int MXSDK2MxImpl::GetJEITAFlickerParams(double* frequency, int* index)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (frequency == nullptr || index == nullptr)
        return kMxErrNullPointer;
    // The values come from the property snapshot, with no exchange with the instrument, and belong
    // to the circuit selected now. After a change of circuit the same call returns the other pair.
    const SMxStatus& s = m_sPrptyMxStatus;
    const bool adc = s.jeitaCircuit == kADC;
    *frequency = adc ? s.jeitaAdcValue : s.jeitaAfeValue;
    *index = adc ? s.jeitaAdcCount : s.jeitaAfeCount;
    return kMxOk;
}

int MXSDK2MxImpl::GetJEITAFlickerParams(int* mode, double* frequency)
{
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (mode == nullptr || frequency == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sPrptyMxStatus;
    *mode = s.jeitaMeasurementMode;
    *frequency = s.jeitaCircuit == kADC ? s.jeitaAdcValue : s.jeitaAfeValue;
    return kMxOk;
}

// ---------------------------------------------------------------- waveform

int MXSDK2MxImpl::SetWaveformParams(int exponent, int interval, int option)
{
    // Sets the circuit that is selected at the moment and puts its condition switch to 0; a caller
    // that wants to keep the switch needs the five-argument form.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    const int circuit = m_sPrptyMxStatus.waveformCircuit == kADC ? kADC : kAFE;
    return SetWaveformParams(circuit, exponent, interval, option, 0);
}

int MXSDK2MxImpl::SetWaveformParams(int circuit, int exponent, int interval, int option, int conditionSwitch)
{
    // Checks first, then the WCS command, then the measurement method, and only after both
    // succeeded the probes, the snapshot and the calculation object. Keep that order, as later
    // evaluations read the stored values and expect them to match the instrument.
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (static_cast<unsigned>(option) > 2u)
        return kMxErrInvalidArgument;
    if ((circuit != kADC && circuit != kAFE) || (conditionSwitch != 0 && conditionSwitch != 1))
        return kMxErrInvalidArgument;
    // The lower bound also protects the division by interval near the end of this method.
    if (interval < 1 || interval > kWaveformIntervalMax)
        return kMxErrInvalidArgument;
    // ADC accepts option 1 alone, while AFE accepts 0, 1 and 2.
    if (circuit == kADC && option != 1)
        return kMxErrInvalidArgument;
    if (exponent > 15)
        return kMxErrInvalidArgument;
    // Larger sampling numbers start at exponent 12 for ADC and at 14 for AFE. So exponent 13 needs
    // the support query for ADC but not for AFE, and smaller settings are accepted or refused
    // without reading the version.
    const bool needsExpanded = exponent >= 12 && exponent <= 15 && !(circuit == kAFE && exponent <= 13);
    const bool expanded = needsExpanded && IsExpandedSamplingNumberSupported();
    if (!mxrules::IsWaveformExponentAllowed(circuit, exponent, expanded))
        return kMxErrInvalidArgument;
    // The exponent gives the number of samples: 11 stands for 2048 and 15 for 32768.
    const int n = 1 << exponent;
    const bool unitInterval = m_bMX9Series && m_nConfigType == kRs232c;
    const int adcTimeout = ComputeWaveformMeasTimeoutMs(kADC, n, interval, conditionSwitch == 0, unitInterval);
    const int afeTimeout = ComputeWaveformMeasTimeoutMs(kAFE, n, interval, conditionSwitch == 0, unitInterval);
    Reply reply;
    // Circuit 0, switch 0, exponent 11, interval 1 and option 0 are sent as "WCS,0,0,11,1,0".
    int rc = Exchange(reply, 1, -1, "WCS,%1d,%1d,%d,%d,%1d", circuit, conditionSwitch, exponent, interval, option);
    if (rc != kMxOk)
        return rc;
    rc = SetFlickerMeasurementMethod(m_sPrptyMxStatus.displayMode, false);
    if (rc != kMxOk)
        return rc;
    // Exponent and count are written together and must stay a pair, because the getters and
    // SetWaveformConditionSwitch use one or the other depending on the mode. The sampling fields
    // of the circuit not being set are left alone.
    auto store = [&](SMxStatus& s) {
        s.waveformAdcMeasTimeoutMs = adcTimeout;
        s.waveformAfeMeasTimeoutMs = afeTimeout;
        // A synchronous setting: the sampling number is given by its exponent.
        s.asyncWaveformSetting = 0;
        const bool adc = circuit == kADC;
        (adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent) = exponent;
        (adc ? s.waveformAdcSampleCount : s.waveformAfeSampleCount) = n;
        (adc ? s.waveformAdcInterval : s.waveformAfeInterval) = interval;
        (adc ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch) = conditionSwitch;
        (adc ? s.waveformAdcOption : s.waveformAfeOption) = option;
    };
    rc = ForEachCollectionProbe([&](MXSDK2ProbeImpl& probe) { store(probe.m_sMxStatus); });
    if (rc != kMxOk)
        return rc;
    store(m_sPrptyMxStatus);
    // A missing calculation object is not an error here; the setting still counts as made. For AFE
    // the rate passed on is a whole-number division, so interval 7 gives 428.0. The general
    // sampling condition follows for either circuit.
    if (m_pCalc != nullptr) {
        if (circuit == kAFE)
            m_pCalc->CalculateSetSVMSamplingCondition(static_cast<double>(3000 / interval),
                                                      static_cast<unsigned>(exponent));
        m_pCalc->CalculateSetSamplingCondition(10.0, static_cast<unsigned>(exponent));
    }
    return kMxOk;
}

int MXSDK2MxImpl::GetWaveformParams(int* exponent, int* interval, int* option)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (exponent == nullptr || interval == nullptr || option == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sPrptyMxStatus;
    const bool adc = s.waveformCircuit == kADC;
    *exponent = adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent;
    *interval = adc ? s.waveformAdcInterval : s.waveformAfeInterval;
    *option = adc ? s.waveformAdcOption : s.waveformAfeOption;
    return kMxOk;
}

int MXSDK2MxImpl::GetWaveformParams(int* mode, int* number, double* frequency, int* option, int* conditionSwitch)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (mode == nullptr || number == nullptr || frequency == nullptr || option == nullptr || conditionSwitch == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sPrptyMxStatus;
    const bool adc = s.waveformCircuit == kADC;
    *mode = s.asyncWaveformSetting;
    // The meaning of number depends on the mode: in mode 1 it is the count of samples, otherwise
    // the exponent. A synchronous setting of 2048 samples is therefore reported as 11.
    if (*mode == 1)
        *number = adc ? s.waveformAdcSampleCount : s.waveformAfeSampleCount;
    else
        *number = adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent;
    *frequency = adc ? s.waveformAdcSamplingFrequency : s.waveformAfeSamplingFrequency;
    *option = adc ? s.waveformAdcOption : s.waveformAfeOption;
    *conditionSwitch = adc ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch;
    return kMxOk;
}

// The switch has no command of its own here. The stored setting of the selected circuit is read
// back and set again as a whole with the new switch, so the stored fields must be valid when this
// is called.
int MXSDK2MxImpl::SetWaveformConditionSwitch(int conditionSwitch)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    const SMxStatus& s = m_sPrptyMxStatus;
    const bool adc = s.waveformCircuit == kADC;
    const int circuit = adc ? kADC : kAFE;
    const int exponent = adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent;
    const int count = adc ? s.waveformAdcSampleCount : s.waveformAfeSampleCount;
    const int interval = adc ? s.waveformAdcInterval : s.waveformAfeInterval;
    int option = adc ? s.waveformAdcOption : s.waveformAfeOption;
    if (!m_bMX9Series)
        return SetWaveformParams(circuit, exponent, interval, option, conditionSwitch);
    const int mode = s.asyncWaveformSetting != 0 ? 1 : 0;
    // The called overload expects number in the same sense as the matching getter returns it, a
    // count in mode 1 and an exponent in mode 0. The exponent is derived from the stored count.
    const int number = mode != 0 ? count : mxrules::ExponentOfSampleCount(count);
    // A stored option 3 is not passed on: ADC gets 1 and AFE gets 0 in its place.
    if (option == 3)
        option = adc ? 1 : 0;
    const double frequency = adc ? s.waveformAdcSamplingFrequency : s.waveformAfeSamplingFrequency;
    // The double in third place selects the overload that takes a mode and a frequency; with an
    // int there, the same call would reach the one that takes a circuit and an interval.
    return SetWaveformParams(mode, number, frequency, option, conditionSwitch);
}

int MXSDK2MxImpl::GetWaveformConditionSwitch(int* conditionSwitch)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (conditionSwitch == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sPrptyMxStatus;
    *conditionSwitch = s.waveformCircuit == kADC ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch;
    return kMxOk;
}

// The filter works in the calculation object, so nothing is sent to the instrument. That object
// must exist and accept the type before the snapshot and the probes are changed.
int MXSDK2MxImpl::SetWaveformFilterType(int type)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (static_cast<unsigned>(type) > 7u)
        return kMxErrInvalidArgument;
    if (m_pCalc == nullptr)
        return kMxErrInternal;
    if (m_pCalc->CalculateSetFilterType(ConvertWFFilterTypeValue(type)) != 0)
        return kMxErrDataMissing;
    // The type is stored as the caller gave it, not in the converted form handed to the
    // calculation object, so the getter returns the same number. Types 6 and 7 also turn on
    // svmMode, and any other type turns it off.
    auto store = [type](SMxStatus& s) {
        s.waveformFilterType = type;
        s.svmMode = type == 6 || type == 7;
    };
    store(m_sPrptyMxStatus);
    // This goes through the map directly instead of the collection, so there is no position to
    // resolve and the walk cannot fail halfway.
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            store(entry.second->m_sMxStatus);
    return kMxOk;
}

int MXSDK2MxImpl::GetWaveformFilterType(int* type)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (type == nullptr)
        return kMxErrNullPointer;
    *type = m_sPrptyMxStatus.waveformFilterType;
    return kMxOk;
}

int MXSDK2MxImpl::SetLPFCutoffFrequency(int hz)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (hz < 1 || hz > kCutoffMax)
        return kMxErrInvalidArgument;
    if (m_pCalc == nullptr)
        return kMxErrInternal;
    // The calculation object has to accept the cut-off first; on a refusal the snapshot and the
    // probes keep the earlier frequency.
    if (m_pCalc->CalculateSetCutoffFrequency(hz) != 0)
        return kMxErrGeneral;
    m_sPrptyMxStatus.lpfCutoffFrequency = hz;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_sMxStatus.lpfCutoffFrequency = hz;
    return kMxOk;
}

int MXSDK2MxImpl::GetLPFCutoffFrequency(int* hz)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (hz == nullptr)
        return kMxErrNullPointer;
    *hz = m_sPrptyMxStatus.lpfCutoffFrequency;
    return kMxOk;
}

// ---------------------------------------------------------------- VRR

int MXSDK2MxImpl::VRRFamilyGate() const
{
    // Lets through the MX-9 series and an MX-7 that is not a body. It looks at the model alone;
    // connection and firmware are left to VRRMX7Gate().
    if (m_bMX9Series)
        return kMxOk;
    return !m_bBodyType && m_sModelName == "MX-7" ? kMxOk : kMxErrMx9Only;
}

int MXSDK2MxImpl::VRRMX7Gate() const
{
    // Meant to run after VRRFamilyGate(), since it does not check the model itself. An MX-7 needs
    // USB and firmware 1.40 or later, and the two failures have different codes.
    if (m_bMX9Series)
        return kMxOk;
    if (m_nConfigType != kUsb)
        return kMxErrMx9Only;
    return IsFWVersionGreaterOrEqualTo(m_sVersion.c_str(), "Ver.1.40.0000") ? kMxOk : kMxErrNoCapability;
}

int MXSDK2MxImpl::VRRGate() const
{
    // The model is checked first so that an unsuitable model gets the model error. In the other
    // order, one connected by USB with a version below 1.40 would be told that a capability is
    // missing.
    const int rc = VRRFamilyGate();
    return rc != kMxOk ? rc : VRRMX7Gate();
}

// Returns the first entry in map order that is not null. The result is null when there is none,
// which the callers report as kMxErrNoCode.
MXSDK2ProbeImpl* MXSDK2MxImpl::FirstProbe() const
{
    for (const auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            return entry.second;
    return nullptr;
}

int MXSDK2MxImpl::SetVRRFlickerParams(int sensor, double frequency, int count)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    int rc = VRRFamilyGate();
    if (rc != kMxOk)
        return rc;
    if (m_bMX9Series) {
        // This has to come before the range check, which would treat an unknown sensor as AFE.
        if (static_cast<unsigned>(sensor) > 1u)
            return kMxErrInvalidArgument;
        if (!InFrequencyRange(sensor, frequency))
            return kMxErrInvalidArgument;
        if (count < 1 || count > kSampleCountMax)
            return kMxErrInvalidArgument;
        std::string text;
        // A frequency that cannot be given as text with one decimal is refused before anything is
        // sent.
        if (!mxrules::OneDecimalFrequencyText(frequency, &text))
            return kMxErrInvalidArgument;
        Reply reply;
        rc = Exchange(reply, 1, -1, "VCS,1,%d,%s,%d", sensor, text.c_str(), count);
        if (rc != kMxOk)
            return rc;
    } else {
        rc = VRRMX7Gate();
        if (rc != kMxOk)
            return rc;
        // The MX-7 samples VRR with its AFE sensor at a fixed rate: nothing to send.
        if (sensor != kAFE || frequency != kMX7VRRFrequency)
            return kMxErrInvalidArgument;
        if (count < 1 || count > kMX7VRRSampleCountMax)
            return kMxErrInvalidArgument;
    }
    // Count and frequency are kept separately for each sensor, so setting one leaves the values of
    // the other in place.
    auto store = [&](SMxStatus& s) {
        (sensor == kADC ? s.vrrParam1 : s.vrrParam0) = count;
        (sensor == kADC ? s.vrrValue1 : s.vrrValue0) = frequency;
    };
    store(m_sPrptyMxStatus);
    for (auto& entry : m_mapProbe) {
        if (entry.second == nullptr)
            continue;
        // Besides the VRR values, the probes get waveform option 1 for this sensor. The snapshot
        // keeps its own option, which is the one the waveform getters return.
        store(entry.second->m_sMxStatus);
        (sensor == kADC ? entry.second->m_sMxStatus.waveformAdcOption : entry.second->m_sMxStatus.waveformAfeOption) =
            1;
    }
    // The VRR sampling sets how long its measurement takes.
    UpdateTimeouts();
    return kMxOk;
}

int MXSDK2MxImpl::GetVRRFlickerParams(int sensor, double* frequency, int* count)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    int rc = VRRFamilyGate();
    if (rc != kMxOk)
        return rc;
    // The pointers are checked between the two gates: a wrong model is reported before a null
    // pointer, and a null pointer before an unsuitable connection or firmware.
    if (frequency == nullptr || count == nullptr)
        return kMxErrNullPointer;
    rc = VRRMX7Gate();
    if (rc != kMxOk)
        return rc;
    const SMxStatus& s = m_sPrptyMxStatus;
    *frequency = sensor == kADC ? s.vrrValue1 : s.vrrValue0;
    *count = sensor == kADC ? s.vrrParam1 : s.vrrParam0;
    return kMxOk;
}

int MXSDK2MxImpl::SetVRRFlickerTrendInterval(double seconds)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int rc = VRRGate();
    if (rc != kMxOk)
        return rc;
    // Written as a negated range so that a NaN is refused too; 0.1 and 0.5 themselves are
    // accepted.
    if (!(seconds >= kTrendIntervalMin && seconds <= kTrendIntervalMax))
        return kMxErrInvalidArgument;
    m_sPrptyMxStatus.vrrTrendInterval = seconds;
    for (auto& entry : m_mapProbe)
        if (entry.second != nullptr)
            entry.second->m_sMxStatus.vrrTrendInterval = seconds;
    // The call takes no arguments and can see the new interval only through the stored fields, so
    // it has to stay after the assignments.
    UpdateTimeouts();
    return kMxOk;
}

int MXSDK2MxImpl::GetVRRFlickerTrendInterval(double* seconds)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int rc = VRRGate();
    if (rc != kMxOk)
        return rc;
    if (seconds == nullptr)
        return kMxErrNullPointer;
    *seconds = m_sPrptyMxStatus.vrrTrendInterval;
    return kMxOk;
}

int MXSDK2MxImpl::GetVRRFlickerValue(double* value)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    int rc = VRRFamilyGate();
    if (rc != kMxOk)
        return rc;
    if (value == nullptr)
        return kMxErrNullPointer;
    rc = VRRMX7Gate();
    if (rc != kMxOk)
        return rc;
    // With several probes connected, the result is still that of the first one alone.
    MXSDK2ProbeImpl* probe = FirstProbe();
    return probe != nullptr ? probe->Get_VRRFlickerValue(value) : kMxErrNoCode;
}

int MXSDK2MxImpl::get_VRRFTrendDataNumber(unsigned long* count)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int rc = VRRGate();
    if (rc != kMxOk)
        return rc;
    MXSDK2ProbeImpl* probe = FirstProbe();
    return probe != nullptr ? probe->get_VRRFTrendDataNumber(count) : kMxErrNoCode;
}

int MXSDK2MxImpl::GetVRRFlickerTrend(double* data, unsigned long* count)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int rc = VRRGate();
    if (rc != kMxOk)
        return rc;
    // Uses the same probe choice as get_VRRFTrendDataNumber, so a number obtained there refers to
    // the same trend as long as the probe map has not changed in between.
    MXSDK2ProbeImpl* probe = FirstProbe();
    return probe != nullptr ? probe->GetVRRFlickerTrend(data, count) : kMxErrNoCode;
}
