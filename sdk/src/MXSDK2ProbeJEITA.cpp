// The probe's JEITA flicker side: the JEITA parameters of each sensor, the
// JEITA evaluation of the fetched samples, and the results, spectrum and
// raw data for callers. The spectrum lookup serves the waveform and
// asynchronous data too.
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "CLocaleText.h"
#include "CalcFunctions.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImplInternal.h"

namespace {

// Callers get infinity where a result has no value: it replaces the calculation's -999 and is also
// what GetSpectrum returns for a frequency that has no line.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNoLevel = -999.0;  // the calculation's "no level"
constexpr double kTolerance = 1e-10;

// The JEITA resolutions the instrument takes, in Hz.
constexpr double kResolutions[] = {0.07, 0.08, 0.09, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                   0.9,  1.0,  2.0,  3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};

// A row applies when adc equals the circuit in use and expanded is -1 or equals the probe's
// support flag. Between those rows the first one that contains the resolution wins.
struct Band {
    bool adc;
    int expanded;  // -1 any, 0 not expanded, 1 expanded
    double low, high;
    // Used as a power of two: the sampling rate is resolution * 2^code, so 1.0 Hz with code 10
    // means 1024 samples per second.
    int code;
};

// Sampling-number code from a resolution (closed bands).
constexpr Band kBands[] = {
    {true, -1, 9.0, 10.0, 6},   {true, -1, 5.0, 8.0, 7},   {true, -1, 3.0, 4.0, 8},  {true, -1, 2.0, 2.0, 9},
    {true, -1, 0.6, 1.0, 10},   {true, 1, 0.3, 0.5, 11},   {true, 1, 0.07, 0.2, 12}, {true, 0, 0.07, 0.5, 11},
    {false, -1, 7.0, 10.0, 7},  {false, -1, 4.0, 6.0, 8},  {false, -1, 2.0, 3.0, 9}, {false, -1, 0.9, 1.0, 10},
    {false, -1, 0.5, 0.8, 11},  {false, -1, 0.3, 0.4, 12}, {false, 1, 0.2, 0.2, 13}, {false, 1, 0.1, 0.1, 14},
    {false, 1, 0.07, 0.09, 15}, {false, 0, 0.07, 0.2, 13},
};

// Round half away from zero.
long long RoundAway(double x) { return std::llround(x); }

// Exact comparison is enough here, because -999.0 has an exact double representation and is looked
// for as a marker, not as a computed number.
void NoLevelToInf(double& v)
{
    if (v == kNoLevel)
        v = kInf;
}

// Accepts a null spectrum, and a count of zero or less leaves the array untouched.
void NoLevelsToInf(double* spectrum, int count)
{
    if (spectrum == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        if (spectrum[i] == kNoLevel)
            spectrum[i] = kInf;
}

}  // namespace

bool MXSDK2ProbeImpl::IsWithinRange(double x, double low, double high, double tolerance)
{
    return (low <= x && x <= high) || std::fabs(x - low) <= tolerance || std::fabs(x - high) <= tolerance;
}

// Applies to probes with expanded sampling numbers; others pass here and are limited by the
// sampling interval alone. Each case names resolutions that are refused for that code although the
// interval check in SetJEITAFlickerParams lets them through. For example, 7.0 Hz with code 8 gives
// 1000 / 1792 = 0.558 ms, above the 0.339 ms minimum, and is still refused here.
bool MXSDK2ProbeImpl::IsValidFreqSampleCombinationAFE(double resolution, int code)
{
    if (!IsExpandedSamplingNumberSupported())
        return true;
    switch (code) {
        case 8:
            return !IsWithinRange(resolution, 7.0, 10.0, kTolerance);
        case 9:
            return !IsWithinRange(resolution, 4.0, 5.0, kTolerance);
        case 10:
            return !IsWithinRange(resolution, 2.0, 2.0, kTolerance);
        case 11:
            return !IsWithinRange(resolution, 0.9, 1.0, kTolerance);
        case 12:
            return !IsWithinRange(resolution, 0.5, 0.7, kTolerance);
        case 13:
            return !IsWithinRange(resolution, 0.3, 0.3, kTolerance);
        default:
            return true;
    }
}

// Chooses the sampling code from kBands for the active circuit. On the ADC side 0.1 Hz gets code
// 12 with expanded sampling and 11 without. The four-argument overload takes the same lock again,
// so the mutex must let its holder re-enter; holding it here keeps the circuit from changing
// between the choice of code and the command.
int MXSDK2ProbeImpl::SetJEITAFlickerParams(double resolution)
{
    Lock lock(m_pConnectionMutex);
    const bool adc = m_sMxStatus.jeitaCircuit != 0;
    const int expanded = IsExpandedSamplingNumberSupported() ? 1 : 0;
    // Stays 0 when no band fits, for example 4.5 Hz, and the four-argument overload then answers
    // kMxErrInvalidArgument.
    int code = 0;
    for (const Band& b : kBands) {
        if (b.adc != adc || (b.expanded >= 0 && b.expanded != expanded))
            continue;
        if (IsWithinRange(resolution, b.low, b.high, kTolerance)) {
            code = b.code;
            break;
        }
    }
    return SetJEITAFlickerParams(resolution, code, 0, false);
}

// For callers that choose the sampling code themselves; the code gets the same checks as one
// picked from the bands.
int MXSDK2ProbeImpl::SetJEITAFlickerParams(double resolution, int code)
{
    return SetJEITAFlickerParams(resolution, code, 0, false);
}

// Differs from the overload above just in the order of its argument types, so the literals matter:
// (1, 60.0) selects mode 1 at 60 Hz, while (1.0, 10) sets a 1 Hz resolution with code 10. Two ints
// would be ambiguous.
int MXSDK2ProbeImpl::SetJEITAFlickerParams(int mode, double value)
{
    Lock lock(m_pConnectionMutex);
    if (!IsMX9AType())
        return kMxErrMx9Only;
    // The cast turns a negative mode into a large unsigned number, so one comparison refuses
    // everything but 0 and 1.
    if (static_cast<unsigned>(mode) > 1)
        return kMxErrInvalidArgument;
    // In mode 1 the value is a frequency from 0.5 to 240. In mode 0 it is a resolution, which the
    // call below checks against kResolutions.
    if (mode == 1 && (value < 0.5 || value > 240.0))
        return kMxErrInvalidArgument;
    // Code 6 is a filler, since the commands sent on this path carry no code. It passes the checks
    // for every listed resolution: even 10 Hz gives 1000 / 640 = 1.5625 ms, above each minimum.
    return SetJEITAFlickerParams(value, 6, mode, true);
}

// The other setters end here. The order is validate, send, then store, so a refused argument or a
// failed exchange leaves the status copies and the axis as they were.
int MXSDK2ProbeImpl::SetJEITAFlickerParams(double value, int code, int mode, bool forceTwoForm)
{
    Lock lock(m_pConnectionMutex);
    const int s = m_sMxStatus.jeitaCircuit;
    const bool adc = s != 0;
    const char* mnemonic = adc ? "JCS" : (IsWaveformSupported() ? "ACS" : "JCS");
    const bool mx9 = IsMX9AType();
    Reply reply;
    int rc = 0;
    int t1 = 0, t0 = 0;
    // Mode 1 on an MX9A takes a free frequency, so the resolution list, the sampling code and the
    // derivation are bypassed.
    if (mx9 && mode != 0) {
        if (value < 0.5 || value > 240.0)
            return kMxErrInvalidArgument;
        t1 = ComputeJEITAMeasTimeoutMs(1, value);
        t0 = ComputeJEITAMeasTimeoutMs(0, value);
        rc = ExchangeF(reply, Split::Plain, "%s,2,1,1,%.6f", mnemonic, value);
    } else {
        bool known = false;
        // The bands are continuous but the instrument takes listed values: 0.15 Hz lies inside a
        // band and is still refused here.
        for (double r : kResolutions)
            known = known || std::fabs(value - r) <= kTolerance;
        if (!known)
            return kMxErrInvalidArgument;
        // Codes 13 to 15 exist for circuit 0 alone, matching the rows of kBands.
        if (!((code >= 6 && code <= 12) || (s == 0 && code >= 13 && code <= 15)))
            return kMxErrInvalidArgument;
        // Time between samples in ms. At 1.0 Hz with code 10 it is 1000 / 1024 = 0.9765625,
        // exactly the ADC minimum, and passes because the comparison below is strict; 2.0 Hz with
        // the same code gives 0.488 and is refused on the ADC side.
        const double intervalMs = 1000.0 / std::ldexp(value, code);
        const double minimum =
            adc ? 0.9765625 : (IsExpandedSamplingNumberSupported() ? 0.3390842013888889 : 0.6103515625);
        if (intervalMs < minimum)
            return kMxErrSamplingCombination;
        if (!adc && !IsValidFreqSampleCombinationAFE(value, code))
            return kMxErrSamplingCombination;
        t1 = ComputeJEITAMeasTimeoutMs(1, value);
        t0 = ComputeJEITAMeasTimeoutMs(0, value);
        int count = 0;
        double start = 0, end = 0, step = 0;
        // Run for its return code: a combination that cannot be derived is refused before anything
        // is sent. The derived numbers are not kept, because the axis comes from the instrument's
        // reply.
        const int derived = DeriveJEITAFlickerParams(s, value, code, &count, &start, &end, &step, mode == 1, mx9);
        if (derived != 0)
            return derived;
        // Resolutions below 0.1 need two decimals, as "%.1f" would turn 0.07 into 0.1. The
        // two-form command leaves out the sampling code; the plain form sends it.
        if (forceTwoForm || mx9)
            rc = ExchangeF(reply, Split::Plain, value >= 0.1 ? "%s,%d,1,0,%.1f" : "%s,%d,1,0,%.2f", mnemonic, 2, value);
        else
            rc = ExchangeF(reply, Split::Plain, value >= 0.1 ? "%s,%.1f,%d" : "%s,%.2f,%d", mnemonic, value, code);
    }
    // Must come before the reply is parsed, so that a failed exchange cannot overwrite a valid
    // axis.
    if (rc != 0)
        return rc;

    SpectrumAxis axis;
    axis.start = CTextToDouble(reply.Token(1));
    axis.end = CTextToDouble(reply.Token(2));
    axis.step = CTextToDouble(reply.Token(3));
    // Writes the same settings into either status copy. Both timeouts are refreshed, but value and
    // code go to the active circuit, so the other circuit keeps its own.
    auto store = [&](SMxStatus& st) {
        st.jeitaAdcMeasTimeoutMs = t1;
        st.jeitaAfeMeasTimeoutMs = t0;
        st.jeitaMeasurementMode = mode;
        if (adc) {
            st.jeitaAdcValue = value;
            st.jeitaAdcCount = code;
        } else {
            st.jeitaAfeValue = value;
            st.jeitaAfeCount = code;
        }
    };
    store(m_sMxStatus);
    // The two copies have to agree: CalcFlckrJEITA reads the mode from the property copy when
    // there is one, and the matching value from m_sMxStatus.
    if (m_pPrptyMxStatus != nullptr)
        store(*m_pPrptyMxStatus);
    (adc ? jeitaAdcAxis : jeitaAfeAxis) = axis;
    return 0;
}

// Sensor 1 selects the ADC axis and any other number the AFE axis.
void MXSDK2ProbeImpl::SetJEITAAxis(int sensor, double start, double end, double step)
{
    SpectrumAxis& axis = sensor == 1 ? jeitaAdcAxis : jeitaAfeAxis;
    axis.start = start;
    axis.end = end;
    axis.step = step;
}

// Reports the stored settings of the active circuit without asking the instrument.
int MXSDK2ProbeImpl::GetJEITAFlickerParams(double* value, int* code)
{
    Lock lock(m_pConnectionMutex);
    if (value == nullptr || code == nullptr)
        return kMxErrNullPointer;
    const bool adc = m_sMxStatus.jeitaCircuit != 0;
    *value = adc ? m_sMxStatus.jeitaAdcValue : m_sMxStatus.jeitaAfeValue;
    *code = adc ? m_sMxStatus.jeitaAdcCount : m_sMxStatus.jeitaAfeCount;
    return 0;
}

// Reads the same stored field as the overload above; the mode tells whether the value is a
// resolution (0) or a target frequency (1).
int MXSDK2ProbeImpl::GetJEITAFlickerParams(int* mode, double* value)
{
    Lock lock(m_pConnectionMutex);
    if (!IsMX9AType())
        return kMxErrMx9Only;
    if (mode == nullptr || value == nullptr)
        return kMxErrNullPointer;
    *mode = m_sMxStatus.jeitaMeasurementMode;
    *value = m_sMxStatus.jeitaCircuit != 0 ? m_sMxStatus.jeitaAdcValue : m_sMxStatus.jeitaAfeValue;
    return 0;
}

// Fetches samples for the circuit, runs the calculation directly on the buffers of record 0, then
// replaces the "no level" markers. The getters below read what it leaves behind and do not
// calculate anew.
int MXSDK2ProbeImpl::CalcFlckrJEITA(int circuit, bool binary)
{
    Lock lock(m_pConnectionMutex);
    const bool mx9 = IsMX9AType();
    int fetched = 0;
    if (circuit == 1) {
        fetched = mx9 && InstrumentConfigType() == 0 ? GetFlckrDataADC_MX9A(1) : GetFlckrDataADC(1);
    } else if (circuit == 0) {
        fetched = GetFlckrDataAFE(1, binary);
    } else {
        return 1;
    }
    // Result 4 does not stop the evaluation. It is returned at the end if the calculation
    // succeeds, so a caller can receive 4 together with new values.
    if (fetched != 0 && fetched != 4)
        return fetched;
    if (m_pCalc == nullptr || m_pCalc->CalculateSetCircuit(circuit) != 0)
        return 1;

    // A target of -1.0 means that no fixed frequency is set; the checks further down rely on that
    // marker.
    const SMxStatus& instrument = m_pPrptyMxStatus != nullptr ? *m_pPrptyMxStatus : m_sMxStatus;
    const double target = instrument.jeitaMeasurementMode == 1
                              ? (circuit == 1 ? m_sMxStatus.jeitaAdcValue : m_sMxStatus.jeitaAfeValue)
                              : -1.0;
    // These point into the data record, so the calculation writes peak and spectrum in place and
    // no copy back is needed.
    double* samples = nullptr;
    int count = 0;
    double resolution = 0.0;
    int calcCircuit = 0;
    double* peak = nullptr;
    double* spectrum = nullptr;
    int* spectrumCount = nullptr;
    if (circuit == 1) {
        tagMXSDK2ProbeADCFlickerData& R = adcData[0];
        samples = mx9 ? (m_bLvInFL ? R.wave2FL : R.wave2Cd) : (m_bLvInFL ? R.waveFL : R.waveCd);
        count = R.sampleCount;
        resolution = R.resolution;
        calcCircuit = R.circuitCode;
        peak = &R.peakFrequency;
        spectrum = R.spectrum;
        spectrumCount = &R.spectrumCount;
    } else {
        tagMXSDK2ProbeAFEFlickerData& R = afeData[0];
        // On an MX9A the luminance samples are in series[1], the same series that
        // GetJEITAFlickerData9AAFE returns as luminance.
        samples = mx9 ? (m_bLvInFL ? R.series[1].waveFL : R.series[1].waveCd) : (m_bLvInFL ? R.waveFL : R.waveCd);
        count = R.sampleCount;
        resolution = R.resolution;
        peak = &R.peakFrequency;
        spectrum = R.spectrum;
        spectrumCount = &R.spectrumCount;
    }
    double& value = circuit == 1 ? jeitaValueAdc : jeitaValueAfe;
    unsigned lines = 0;
    // With a target on an MX9A the spacing is the record's resolution divided by its sample count,
    // so 2000 over 4000 samples gives 0.5. The count test avoids dividing by zero.
    const double lineSpacing = mx9 && target != -1.0 && count > 0 ? resolution / count : resolution;
    const int calc = m_pCalc->CalculateFlicker(flickerWeightProfile, calcCircuit, samples, static_cast<unsigned>(count),
                                               0.0, resolution, &value, peak, spectrum, &lines, lineSpacing, target,
                                               mx9 ? m_sMxStatus.flickerSamplingFrequency : -1.0, circuit);
    // After a failed calculation the previous line count stays.
    if (calc == 0)
        *spectrumCount = static_cast<int>(lines);

    if (mx9 && target > -1.0) {
        // With a weighting profile the user's end frequency is capped at 200, so 300 becomes 200
        // and 150 stays; without one the end is 65. GetSpectrum uses spectrumEndOverride as its
        // upper limit in mode 1.
        const double end = flickerWeightProfile != 0 ? std::min(m_pCalc->GetFSFUserEndFrequency(), 200.0) : 65.0;
        spectrumEndOverride = end;
        SpectrumAxis& axis = circuit == 1 ? jeitaAdcAxis : jeitaAfeAxis;
        axis.end = end;
        // Keeps the axis from running backwards after its end has been lowered.
        if (axis.start > end)
            axis.start = end;
    }
    NoLevelToInf(value);
    NoLevelsToInf(spectrum, *spectrumCount);
    return calc != 0 ? 1 : fetched;
}

// The source is decided in a fixed order: asynchronous measurement first, then waveform display,
// then VRR or JEITA. A new mode has to be placed with that precedence in mind.
int MXSDK2ProbeImpl::get_FlckrJEITA(double* value)
{
    Lock lock(m_pConnectionMutex);
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (value == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sMxStatus;
    if (s.asyncMeasurement) {
        *value = asyncValue;
        return 0;
    }
    if (IsDisplayModeWVFM(s.displayMode)) {
        if (!IsWaveformSupported())
            return kMxErrNotNow;
        if (s.waveformCircuit != 0 && s.waveformCircuit != 1)
            return kMxErrInvalidArgument;
        *value = s.waveformCircuit == 1 ? waveformValueAdc : waveformValueAfe;
        return 0;
    }
    // VRR display has its own circuit setting but reads the same two stored values as JEITA.
    const int sensor = IsDisplayModeVRR(s.displayMode) ? s.vrrCircuit : s.jeitaCircuit;
    if (sensor != 0 && sensor != 1)
        return kMxErrInvalidArgument;
    *value = sensor == 1 ? jeitaValueAdc : jeitaValueAfe;
    return 0;
}

// Reads record 0 whatever the display mode, unlike get_FlckrJEITA.
int MXSDK2ProbeImpl::get_PeakFreqJEITA(double* value)
{
    Lock lock(m_pConnectionMutex);
    if (value == nullptr)
        return kMxErrNullPointer;
    const int s = m_sMxStatus.jeitaCircuit;
    if (s != 0 && s != 1)
        return kMxErrInvalidArgument;
    *value = s == 1 ? adcData[0].peakFrequency : afeData[0].peakFrequency;
    return 0;
}

// Picks spectrum and axis by mode, checks the frequency against the axis, then turns it into a
// line index. A frequency outside the axis gives an error code; one inside it without a line gives
// 0 and infinity.
int MXSDK2ProbeImpl::GetSpectrum(double frequency, double* value)
{
    Lock lock(m_pConnectionMutex);
    if (value == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sMxStatus;
    const bool mx9 = IsMX9AType();
    const double* spectrum = nullptr;
    int length = 0;
    SpectrumAxis axis;
    double scale = 100.0;
    bool fixed = false;
    if (s.asyncMeasurement) {
        // The record may not have been allocated yet, so it is allocated here before its spectrum
        // pointer is used.
        if (asyncData.capacity == 0 && !asyncData.allocData(mx9))
            return kMxErrInternal;
        spectrum = asyncData.spectrum;
        length = asyncData.allocatedLength();
        axis = asyncAxis;
        scale = 1000.0;
    } else if (IsDisplayModeWVFM(s.displayMode)) {
        if (!IsWaveformSupported())
            return kMxErrNotNow;
        scale = 1000.0;
        if (s.waveformCircuit == 1) {
            if (adcData[1].capacity == 0 && !adcData[1].allocData(mx9))
                return kMxErrInternal;
            spectrum = adcData[1].spectrum;
            length = adcData[1].capacity;
            axis = waveformAdcAxis;
        } else {
            if (afeData[1].capacity == 0 && !afeData[1].allocData(mx9))
                return kMxErrInternal;
            spectrum = afeData[1].spectrum;
            length = afeData[1].capacity;
            axis = waveformAfeAxis;
        }
    } else {
        if (s.jeitaCircuit == 1) {
            if (adcData[0].capacity == 0 && !adcData[0].allocData(mx9))
                return kMxErrInternal;
            spectrum = adcData[0].spectrum;
            // The index is later checked against the buffer's capacity, not against the number of
            // lines last calculated.
            length = adcData[0].capacity;
            axis = jeitaAdcAxis;
        } else {
            if (afeData[0].capacity == 0 && !afeData[0].allocData(mx9))
                return kMxErrInternal;
            spectrum = afeData[0].spectrum;
            length = afeData[0].capacity;
            axis = jeitaAfeAxis;
        }
        fixed = s.jeitaMeasurementMode == 1;
        if (fixed)
            axis.end = spectrumEndOverride;
    }
    // Limits are compared as rounded integers, to two decimals for JEITA and three for the other
    // sources. With an end of 65.0 in JEITA mode, 65.004 becomes 6500 and is accepted, while 65.01
    // becomes 6501 and is too high.
    const long long f = RoundAway(frequency * scale);
    if (f < RoundAway(axis.start * scale))
        return kMxErrValueTooLow;
    if (f > RoundAway(axis.end * scale))
        return kMxErrValueTooHigh;

    long long index = -1;
    if (!(axis.step > 0.0)) {
        // An axis without a line spacing has no lines.
    } else if (fixed) {
        if (frequency >= axis.start && frequency < axis.step) {
            index = 0;
        } else if (!(frequency - axis.step <= -kTolerance || axis.start <= -1.0)) {
            index = RoundAway((frequency - axis.step) / axis.step) + 1;
        }
    } else if (!(axis.start <= -1.0 || frequency - axis.start <= -kTolerance)) {
        // Lines are counted from the axis start: with start and step 0.5, 1.6 gives round(2.2) =
        // 2, the line at 1.5. A frequency that passed the limit check by rounding alone, such as
        // 0.996 for a start of 1.0, does not get here and yields infinity.
        index = RoundAway((frequency - axis.start) / axis.step);
    }
    // An index the spectrum does not hold has no value either.
    *value = index >= 0 && index < length && spectrum != nullptr ? spectrum[index] : kInf;
    return 0;
}

// Uses the same choice of axis as GetSpectrum but returns the stored end, where GetSpectrum in
// mode 1 takes spectrumEndOverride. CalcFlckrJEITA sets both to the same number.
int MXSDK2ProbeImpl::GetSpectrumParameters(double* start, double* end, double* step)
{
    Lock lock(m_pConnectionMutex);
    if (start == nullptr || end == nullptr || step == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sMxStatus;
    SpectrumAxis axis;
    if (s.asyncMeasurement) {
        axis = asyncAxis;
    } else if (IsDisplayModeWVFM(s.displayMode)) {
        if (!IsWaveformSupported())
            return kMxErrNotNow;
        axis = s.waveformCircuit == 1 ? waveformAdcAxis : waveformAfeAxis;
    } else {
        axis = s.jeitaCircuit == 1 ? jeitaAdcAxis : jeitaAfeAxis;
    }
    *start = axis.start;
    *end = axis.end;
    *step = axis.step;
    return 0;
}

int MXSDK2ProbeImpl::GetFlickerDerivedParams(int* count, double* start, double* end, double* step)
{
    Lock lock(m_pConnectionMutex);
    // The count includes both ends: 0 to 200 in steps of 0.5 gives 400 + 1 = 401. An infinite end
    // or step gives 0, since no finite count could be formed.
    if (m_sMxStatus.asyncMeasurement) {
        if (count == nullptr || start == nullptr || end == nullptr || step == nullptr)
            return kMxErrNullPointer;
        *start = asyncAxis.start;
        *end = asyncAxis.end;
        *step = asyncAxis.step;
        *count = asyncAxis.end < kInf && asyncAxis.step < kInf
                     ? static_cast<int>(std::ceil((asyncAxis.end - asyncAxis.start) / asyncAxis.step)) + 1
                     : 0;
        return 0;
    }
    if (IsDisplayModeWVFM(m_sMxStatus.displayMode))
        return GetWaveformDerivedParams(count, start, end, step);
    return GetJEITAFlickerDerivedParams(count, start, end, step);
}

// Support is tested before the pointers, so an unsupported probe answers kMxErrNotNow even for
// null arguments.
int MXSDK2ProbeImpl::GetWaveformDerivedParams(int* count, double* start, double* end, double* step)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (count == nullptr || start == nullptr || end == nullptr || step == nullptr)
        return kMxErrNullPointer;
    const SpectrumAxis& axis = m_sMxStatus.waveformCircuit == 1 ? waveformAdcAxis : waveformAfeAxis;
    *start = axis.start;
    *end = axis.end;
    *step = axis.step;
    *count = static_cast<int>(std::ceil((axis.end - axis.start) / axis.step)) + 1;
    return 0;
}

// Derives the numbers afresh from the stored value and code, so they do not come from the axis the
// instrument reported.
int MXSDK2ProbeImpl::GetJEITAFlickerDerivedParams(int* count, double* start, double* end, double* step)
{
    Lock lock(m_pConnectionMutex);
    const SMxStatus& s = m_sMxStatus;
    const bool adc = s.jeitaCircuit == 1;
    return DeriveJEITAFlickerParams(s.jeitaCircuit, adc ? s.jeitaAdcValue : s.jeitaAfeValue,
                                    adc ? s.jeitaAdcCount : s.jeitaAfeCount, count, start, end, step,
                                    s.jeitaMeasurementMode == 1, IsMX9AType());
}

// On entry *count is the room in data. If that is too small, nothing is copied and *count receives
// the needed length, so a first call with 0 can ask for the size; data must be non-null even then.
int MXSDK2ProbeImpl::GetJEITAFlickerData(double* data, unsigned long* count)
{
    Lock lock(m_pConnectionMutex);
    if (data == nullptr || count == nullptr)
        return kMxErrNullPointer;
    const bool mx9 = IsMX9AType();
    const double* source = nullptr;
    int n = 0;
    if (m_sMxStatus.jeitaCircuit != 0) {
        const tagMXSDK2ProbeADCFlickerData& R = adcData[0];
        source = mx9 ? (m_bLvInFL ? R.wave2FL : R.wave2Cd) : (m_bLvInFL ? R.waveFL : R.waveCd);
        n = R.sampleCount;
    } else {
        const tagMXSDK2ProbeAFEFlickerData& R = afeData[0];
        source = mx9 ? (m_bLvInFL ? R.series[1].waveFL : R.series[1].waveCd) : (m_bLvInFL ? R.waveFL : R.waveCd);
        n = R.sampleCount;
    }
    // Without a sample buffer the call succeeds and copies nothing.
    if (source == nullptr)
        n = 0;
    // Clamping at zero keeps a negative sample count from turning into a huge unsigned length.
    if (*count < static_cast<unsigned long>(std::max(0, n))) {
        *count = static_cast<unsigned long>(n);
        return kMxErrBufferTooSmall;
    }
    if (n > 0)
        std::memcpy(data, source, sizeof(double) * static_cast<std::size_t>(n));
    return 0;
}

// Returns three parallel arrays of equal length, so each buffer needs room for *count values. It
// works for circuit 0 only and reports a short buffer in the same way as GetJEITAFlickerData.
int MXSDK2ProbeImpl::GetJEITAFlickerData9AAFE(double* x, double* y, double* luminance, unsigned long* count)
{
    if (!IsMX9AType())
        return kMxErrMx9Only;
    if (x == nullptr || y == nullptr || luminance == nullptr || count == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    if (m_sMxStatus.jeitaCircuit != 0)
        return kMxErrGeneral;
    const tagMXSDK2ProbeAFEFlickerData& R = afeData[0];
    // An unallocated record counts as empty, which also keeps the copies below away from its
    // series.
    const int n = R.capacity != 0 ? R.sampleCount : 0;
    if (*count < static_cast<unsigned long>(std::max(0, n))) {
        *count = static_cast<unsigned long>(n);
        return kMxErrBufferTooSmall;
    }
    auto unit = [this](const FlickerArraySet& s) { return m_bLvInFL ? s.waveFL : s.waveCd; };
    if (n > 0) {
        std::memcpy(x, unit(R.series[3]), sizeof(double) * static_cast<std::size_t>(n));
        std::memcpy(y, unit(R.series[4]), sizeof(double) * static_cast<std::size_t>(n));
        std::memcpy(luminance, unit(R.series[1]), sizeof(double) * static_cast<std::size_t>(n));
    }
    return 0;
}

// The time is the reciprocal of the resolution, so 0.1 Hz takes 10 s. The resolution comes from
// the data record, not from the current settings, and a zero there is refused before the division.
int MXSDK2ProbeImpl::GetJEITAMeasureTime(double* seconds)
{
    if (seconds == nullptr)
        return kMxErrNullPointer;
    Lock lock(m_pConnectionMutex);
    const double r = m_sMxStatus.jeitaCircuit == 1 ? adcData[0].resolution : afeData[0].resolution;
    if (r == 0.0)
        return kMxErrInvalidArgument;
    *seconds = 1.0 / r;
    return 0;
}
