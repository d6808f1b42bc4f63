// The probe's waveform side: the sampling conditions of a waveform
// measurement (synchronous, or asynchronous on the MX-9 family), the
// waveform evaluation (filter, peak level, spectrum, optional SVM), the
// asynchronous AFE measurement, and the samples, depths and statuses
// served to callers.
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "CalcFunctions.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImplInternal.h"
#include "SampleExponent.h"

namespace {

// Infinity marks a result that has no value. The evaluation puts it wherever the calculation
// reports kNoLevel, so callers of the getters meet infinity and not -999.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNoLevel = -999.0;

// Picks one of the four arrays by unit (fl selects fL over cd/m²) and by stage (raw or filtered).
// The result points into the record itself, so writing through it changes the stored samples, and
// it can be null where the record holds no such array.
double* Unit(const FlickerArraySet& s, bool fl, bool filtered)
{
    if (filtered)
        return fl ? s.filteredFL : s.filteredCd;
    return fl ? s.waveFL : s.waveCd;
}

double* Other(const FlickerArraySet& s, bool fl, bool filtered) { return Unit(s, !fl, filtered); }

// The other filtered array from the unit one: the unit conversion when the
// option asks for it, else a copy.
void FinishFiltered(const FlickerArraySet& s, bool fl, bool convert, int n)
{
    // Expects the filtered array of the current unit to be complete, so it must run after the
    // filter or after CopyWaveToFiltered. A missing array makes it do nothing, and a count of zero
    // or less leaves the other array as it was.
    const double* unit = Unit(s, fl, true);
    double* other = Other(s, fl, true);
    if (unit == nullptr || other == nullptr)
        return;
    for (int i = 0; i < n; ++i)
        other[i] = !convert ? unit[i] : (fl ? convertLvFromFlToCdm2(unit[i]) : convertLvFromCdm2ToFl(unit[i]));
}

// Stands in for the filter when the filter is not run, so that readers of the filtered array still
// find samples. It fills just the current unit; the other unit is left to FinishFiltered.
void CopyWaveToFiltered(const FlickerArraySet& s, bool fl, int n)
{
    const double* wave = Unit(s, fl, false);
    double* filtered = Unit(s, fl, true);
    if (wave != nullptr && filtered != nullptr && n > 0)
        std::memcpy(filtered, wave, sizeof(double) * n);
}

// These adapters give the differently typed records one common shape, which lets a single filter
// or copy routine serve them. A set carries four pointers and no samples. The initializer order
// must follow the member order of FlickerArraySet, or units and stages would be swapped silently.
FlickerArraySet FirstSet(tagMXSDK2ProbeADCFlickerData& r) { return {r.waveFL, r.waveCd, r.filteredFL, r.filteredCd}; }
FlickerArraySet SecondSet(tagMXSDK2ProbeADCFlickerData& r)
{
    return {r.wave2FL, r.wave2Cd, r.filtered2FL, r.filtered2Cd};
}
FlickerArraySet FirstSet(tagMXSDK2ProbeAFEFlickerData& r) { return {r.waveFL, r.waveCd, r.filteredFL, r.filteredCd}; }
FlickerArraySet FirstSet(tagMXSDK2ProbeAsyncAFEFlickerData& r)
{
    return {r.waveFL, r.waveCd, r.filteredFL, r.filteredCd};
}

// The series that the option selects: 1 -> Y, 2 -> Z, anything else X.
int SelectedSeriesIndex(int selected) { return selected == 1 || selected == 2 ? selected : 0; }

// Replaces the -999 marker with infinity in the level and in the first count spectrum lines. The
// exact comparison works because the marker is a fixed value that a double holds exactly. The
// caller must keep count within the length of the spectrum array.
void NoLevelsToInf(double& value, double* spectrum, int count)
{
    if (value == kNoLevel)
        value = kInf;
    if (spectrum == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        if (spectrum[i] == kNoLevel)
            spectrum[i] = kInf;
}

}  // namespace

// ---------------------------------------------------------------- settings

bool MXSDK2ProbeImpl::isPowerOf2(int n, int* exponent)
{
    // The exponent is the floor of log2 and is written even when n is not a power of two: 8 gives
    // 3 and true, 12 gives 3 and false. Zero and negative values give -1 and false.
    if (exponent == nullptr)
        return false;
    if (n <= 0) {
        *exponent = -1;
        return false;
    }
    // Shifting n down, and not 1 up, avoids overflow for the largest int.
    int e = 0;
    while ((n >> (e + 1)) > 0)
        ++e;
    *exponent = e;
    // Clearing the lowest set bit leaves zero just when a single bit was set: 8 & 7 is 0, while 12
    // & 11 is 8.
    return (n & (n - 1)) == 0;
}

// The tolerance is absolute and inclusive. A NaN on either side gives false, and so do two equal
// infinities, because their difference is NaN.
bool MXSDK2ProbeImpl::IsDoubleEqual(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Applies the settings to the circuit currently selected, with condition switch 0. The callee
// takes the connection lock again while it is held here, so the lock has to allow re-entry by the
// same thread.
int MXSDK2ProbeImpl::SetWaveformParams(int exponent, int interval, int option)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    return SetWaveformParams(m_sMxStatus.waveformCircuit, exponent, interval, option, 0);
}

// The type of the third argument separates this overload from the asynchronous one: an int is an
// interval, a double is a frequency. A frequency passed as the integer 2500 would land here and be
// refused, since the interval must lie in 1 to 100.
int MXSDK2ProbeImpl::SetWaveformParams(int sensor, int exponent, int interval, int option, int conditionSwitch)
{
    Lock lock(m_pConnectionMutex);
    const bool mx9 = IsMX9AType();
    // The cast to unsigned turns a negative value into a very large one, so one comparison checks
    // both ends of the range.
    if (static_cast<unsigned>(option) > 3 || static_cast<unsigned>(sensor) > 1 ||
        static_cast<unsigned>(conditionSwitch) > 1)
        return kMxErrInvalidArgument;
    if ((option == 3 && !mx9) || interval < 1 || interval > 100 || (sensor == 1 && option != 1) || exponent > 15)
        return kMxErrInvalidArgument;
    // Exponents 6 to 11 are open to both circuits. 12 and 13 need circuit 0 or expanded sampling,
    // and 14 and 15 need both. For example, 13 on circuit 1 passes just with expanded sampling,
    // and 14 on circuit 1 is refused in either case.
    const bool expanded = IsExpandedSamplingNumberSupported();
    bool valid = exponent >= 6 && exponent <= 11;
    if (exponent == 12 || exponent == 13)
        valid = sensor == 0 || expanded;
    if (exponent == 14 || exponent == 15)
        valid = sensor == 0 && expanded;
    if (!valid)
        return kMxErrInvalidArgument;

    // The checks above keep the exponent between 6 and 15, so the count lies between 64 and 32768
    // and the shift cannot overflow.
    const int n = 1 << exponent;
    const bool rs232 = mx9 && InstrumentConfigType() == 1;
    const int t1 = ComputeWaveformMeasTimeoutMs(1, n, interval, conditionSwitch == 0, rs232);
    const int t0 = ComputeWaveformMeasTimeoutMs(0, n, interval, conditionSwitch == 0, rs232);
    Reply reply;
    // The MX-9 form of the command has no probe number, while the other form puts it first. The
    // remaining fields keep the same order in both.
    const int rc = mx9 ? ExchangeF(reply, Split::Plain, "WCS,%1d,%1d,%d,%d,%1d", sensor, conditionSwitch, exponent,
                                   interval, option)
                       : ExchangeF(reply, Split::Plain, "WCS,%d,%1d,%1d,%d,%d,%1d", m_nNumber, sensor, conditionSwitch,
                                   exponent, interval, option);
    if (rc != 0)
        return rc;
    const int method = SetFlickerMeasurementMethod(m_sMxStatus.displayMode, false);
    if (method != 0)
        return method;

    // Runs after the command and the method change have both returned 0, so a refused setting
    // leaves the stored one in place. Both timeouts are stored whichever circuit is set, but the
    // sampling fields go to the chosen circuit alone. Clearing asyncWaveformSetting tells the
    // getters to read the exponent field as an exponent.
    auto store = [&](SMxStatus& s) {
        s.waveformAdcMeasTimeoutMs = t1;
        s.waveformAfeMeasTimeoutMs = t0;
        s.asyncWaveformSetting = 0;
        if (sensor == 1) {
            s.waveformAdcSampleExponent = exponent;
            s.waveformAdcSampleCount = n;
            s.waveformAdcInterval = interval;
            s.waveformAdcConditionSwitch = conditionSwitch;
            s.waveformAdcOption = option;
        } else {
            s.waveformAfeSampleExponent = exponent;
            s.waveformAfeSampleCount = n;
            s.waveformAfeInterval = interval;
            s.waveformAfeConditionSwitch = conditionSwitch;
            s.waveformAfeOption = option;
        }
    };
    store(m_sMxStatus);
    if (MirrorAllowed())
        store(*m_pPrptyMxStatus);
    // A failure here is ignored because the setting itself has succeeded. CalcFlckrWVFM and
    // CalcAsyncWVFM set the condition again from the measured record's resolution and exponent,
    // and they do check the result.
    if (m_pCalc != nullptr)
        (void)m_pCalc->CalculateSetSamplingCondition(10.0, static_cast<unsigned>(exponent));
    return 0;
}

// The asynchronous counterpart, for the MX-9 family. The circuit is not a parameter: it comes from
// the property status when there is one, else from the local status, and it decides which options
// and frequencies are accepted.
int MXSDK2ProbeImpl::SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch)
{
    Lock lock(m_pConnectionMutex);
    if (!IsMX9AType())
        return kMxErrMx9Only;
    const int sensor = m_pPrptyMxStatus != nullptr ? m_pPrptyMxStatus->waveformCircuit : m_sMxStatus.waveformCircuit;
    if (static_cast<unsigned>(option) > 4 || static_cast<unsigned>(mode) > 1 ||
        static_cast<unsigned>(conditionSwitch) > 1 || (sensor == 1 && option != 1))
        return kMxErrInvalidArgument;
    // The mode gives number its meaning. In mode 1 it is the sample count itself, up to 300000. In
    // mode 0 it is an exponent from 6 to 18, so 10 means 1024 samples and 18 means 262144.
    long n = 0;
    if (mode == 1) {
        if (number < 1 || number > 300000)
            return kMxErrInvalidArgument;
        n = number;
    } else {
        if (number < 6 || number > 18)
            return kMxErrInvalidArgument;
        n = 1L << number;
    }
    // Circuit 1 accepts 2747.6 to 200000 and circuit 0 accepts 2000 to 3000, ends included.
    // Writing the test as "in range" also refuses NaN, for which these comparisons are false.
    const bool inRange =
        sensor == 1 ? frequency >= 2747.6 && frequency <= 200000.0 : frequency >= 2000.0 && frequency <= 3000.0;
    if (!inRange)
        return kMxErrInvalidArgument;
    int interval = static_cast<int>(1.0 / frequency);
    if (interval == 0)
        interval = 1;
    const bool rs232 = InstrumentConfigType() == 1;
    const int t1 = ComputeWaveformMeasTimeoutMs(1, static_cast<int>(n), interval, conditionSwitch == 0, rs232);
    const int t0 = ComputeWaveformMeasTimeoutMs(0, static_cast<int>(n), interval, conditionSwitch == 0, rs232);
    Reply reply;
    // One decimal is sent, and the 0.001 lifts values lying just under a rounding step: 2500.0495
    // is sent as 2500.1 and would otherwise go out as 2500.0. The status keeps the caller's
    // frequency, not the rounded one.
    const int rc = ExchangeF(reply, Split::Plain, "WCS,1,1,%1d,%1d,%.1f,%1d,%1d", sensor, conditionSwitch,
                             frequency + 0.001, mode, number);
    if (rc != 0)
        return rc;
    const int method = SetFlickerMeasurementMethod(m_sMxStatus.displayMode, false);
    if (method != 0)
        return method;

    // In mode 1 the exponent field receives the sample count, because number is stored as given.
    // Readers must therefore look at asyncWaveformSetting before they treat that field as a power
    // of two, as both GetWaveformParams overloads do.
    auto store = [&](SMxStatus& s) {
        s.asyncWaveformSetting = mode;
        s.waveformAdcMeasTimeoutMs = t1;
        s.waveformAfeMeasTimeoutMs = t0;
        if (sensor == 1) {
            s.waveformAdcSampleExponent = number;
            s.waveformAdcSampleCount = static_cast<int>(n);
            s.waveformAdcInterval = interval;
            s.waveformAdcConditionSwitch = conditionSwitch;
            s.waveformAdcOption = option;
            s.waveformAdcSamplingFrequency = frequency;
        } else {
            s.waveformAfeSampleExponent = number;
            s.waveformAfeSampleCount = static_cast<int>(n);
            s.waveformAfeInterval = interval;
            s.waveformAfeConditionSwitch = conditionSwitch;
            s.waveformAfeOption = option;
            s.waveformAfeSamplingFrequency = frequency;
        }
    };
    store(m_sMxStatus);
    if (m_pPrptyMxStatus != nullptr)
        store(*m_pPrptyMxStatus);
    return 0;
}

int MXSDK2ProbeImpl::GetWaveformParams(int* exponent, int* interval, int* option)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (exponent == nullptr || interval == nullptr || option == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sMxStatus;
    const bool adc = s.waveformCircuit == 1;
    *exponent = adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent;
    *interval = adc ? s.waveformAdcInterval : s.waveformAfeInterval;
    *option = adc ? s.waveformAdcOption : s.waveformAfeOption;
    // With a free sample count the exponent field holds that count, so the exponent reported here
    // is derived from the count instead.
    if (IsMX9AType() && s.asyncWaveformSetting == 1)
        *exponent = mxrules::FloorLog2AtLeast6(adc ? s.waveformAdcSampleCount : s.waveformAfeSampleCount);
    return 0;
}

int MXSDK2ProbeImpl::GetWaveformParams(int* mode, int* number, double* frequency, int* option, int* conditionSwitch)
{
    Lock lock(m_pConnectionMutex);
    if (!IsMX9AType())
        return kMxErrMx9Only;
    if (mode == nullptr || number == nullptr || frequency == nullptr || option == nullptr || conditionSwitch == nullptr)
        return kMxErrNullPointer;
    // The number returned follows the returned mode, as in the setter: a sample count for mode 1,
    // an exponent otherwise. A caller has to read the two together.
    const SMxStatus& s = m_sMxStatus;
    const bool adc = s.waveformCircuit == 1;
    *mode = s.asyncWaveformSetting;
    if (s.asyncWaveformSetting == 1)
        *number = adc ? s.waveformAdcSampleCount : s.waveformAfeSampleCount;
    else
        *number = adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent;
    *frequency = adc ? s.waveformAdcSamplingFrequency : s.waveformAfeSamplingFrequency;
    *option = adc ? s.waveformAdcOption : s.waveformAfeOption;
    *conditionSwitch = adc ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch;
    return 0;
}

// Changes the switch by sending the complete current setting again with the new value, since the
// command carries all conditions at once. The values are copied into locals first, because the
// setter overwrites the status they come from.
int MXSDK2ProbeImpl::SetWaveformConditionSwitch(int conditionSwitch)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    const SMxStatus& s = m_sMxStatus;
    const bool adc = s.waveformCircuit == 1;
    const int exponent = adc ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent;
    const int interval = adc ? s.waveformAdcInterval : s.waveformAfeInterval;
    int option = adc ? s.waveformAdcOption : s.waveformAfeOption;
    if (!IsMX9AType())
        return SetWaveformParams(s.waveformCircuit, exponent, interval, option, conditionSwitch);
    const int mode = s.asyncWaveformSetting;
    const int count = adc ? s.waveformAdcSampleCount : s.waveformAfeSampleCount;
    // Rebuilds the number in the form the setter expects for this mode: the count itself when the
    // mode is set, otherwise an exponent worked out from the count.
    const int number = mode != 0 ? count : mxrules::FloorLog2AtLeast6(count);
    const double frequency = adc ? s.waveformAdcSamplingFrequency : s.waveformAfeSamplingFrequency;
    // Option 3 is not passed on: it becomes 1 on circuit 1 and 0 elsewhere. The circuit is read
    // from the same source that the setter uses, because the setter refuses any option but 1 on
    // circuit 1.
    if (option == 3) {
        const int instrumentCircuit =
            m_pPrptyMxStatus != nullptr ? m_pPrptyMxStatus->waveformCircuit : s.waveformCircuit;
        option = instrumentCircuit == 1 ? 1 : 0;
    }
    // The double frequency selects the asynchronous overload.
    return SetWaveformParams(mode, number, frequency, option, conditionSwitch);
}

int MXSDK2ProbeImpl::GetWaveformConditionSwitch(int* conditionSwitch)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (conditionSwitch == nullptr)
        return kMxErrNullPointer;
    *conditionSwitch = m_sMxStatus.waveformCircuit == 1 ? m_sMxStatus.waveformAdcConditionSwitch
                                                        : m_sMxStatus.waveformAfeConditionSwitch;
    return 0;
}

// ---------------------------------------------------------------- evaluations

int MXSDK2ProbeImpl::CalcFlckrWVFM(int circuit, bool binary, bool vrr)
{
    // Fetches the samples for the circuit, then filters them and stores level, peak and spectrum
    // next to them. The lock spans both steps, so the getters, which take the same lock, cannot
    // see new samples with old results.
    Lock lock(m_pConnectionMutex);
    const bool mx9 = IsMX9AType();
    const int kind = vrr ? 4 : 2;
    int fetched = 0;
    if (circuit == 1) {
        fetched = mx9 && InstrumentConfigType() == 0 ? GetFlckrDataADC_MX9A(kind) : GetFlckrDataADC(kind);
    } else if (circuit == 0) {
        fetched = GetFlckrDataAFE(kind, binary);
    } else {
        return 1;
    }
    // Code 4 does not stop the evaluation. It is kept and returned at the end, unless the filter
    // fails.
    if (fetched != 0 && fetched != 4)
        return fetched;
    // Index 1 of both arrays is the waveform record. Index 0 belongs to the JEITA measurement, as
    // get_WaveformDataNumber shows.
    tagMXSDK2ProbeADCFlickerData& adc = adcData[1];
    tagMXSDK2ProbeAFEFlickerData& afe = afeData[1];
    // The VRR case ends here without filtering. On circuit 0 it marks series 1 as filled and
    // selected, so that the later readers pick luminance.
    if (vrr) {
        if (circuit == 0) {
            afe.seriesCount[1] = afe.sampleCount;
            afe.selectedSeries = 1;
        }
        return 0;
    }
    const SMxStatus& s = m_sMxStatus;
    if (circuit == 0)
        afe.selectedSeries = s.waveformAfeOption;
    // The unit conversion applies with option 1. With other options the filtered values are copied
    // unchanged into the other unit's array.
    const bool convert = (circuit == 1 ? s.waveformAdcOption : s.waveformAfeOption) == 1;
    const bool fl = m_bLvInFL;

    // The references bind the outputs to the circuit's own fields, so the code below writes to the
    // right record without asking for the circuit again.
    const double resolution = circuit == 1 ? adc.resolution : afe.resolution;
    const int exponent = circuit == 1 ? adc.exponent : afe.exponent;
    const int count = circuit == 1 ? adc.sampleCount : afe.sampleCount;
    double* spectrum = circuit == 1 ? adc.spectrum : afe.spectrum;
    int& spectrumCount = circuit == 1 ? adc.spectrumCount : afe.spectrumCount;
    double& peak = circuit == 1 ? adc.peakFrequency : afe.peakFrequency;
    double& value = circuit == 1 ? waveformValueAdc : waveformValueAfe;
    SpectrumAxis& axis = circuit == 1 ? waveformAdcAxis : waveformAfeAxis;
    // The sampling condition and the circuit must be set before the SVM and filter calls below.
    // The null test comes first, so the calculator is not touched when it is absent.
    if (m_pCalc == nullptr ||
        m_pCalc->CalculateSetSamplingCondition(resolution, static_cast<unsigned>(exponent)) != 0 ||
        m_pCalc->CalculateSetCircuit(circuit) != 0)
        return 1;

    const bool svm = m_pPrptyMxStatus != nullptr ? m_pPrptyMxStatus->svmMode : s.svmMode;
    // The evaluated signal: the luminance.
    const FlickerArraySet signal =
        circuit == 1 ? (mx9 ? SecondSet(adc) : FirstSet(adc)) : (mx9 ? afe.series[1] : FirstSet(afe));
    // The index runs opposite to the circuit number: 0 is circuit 1 and 1 is circuit 0. vrrData is
    // indexed the same way.
    tagMXSDK2ProbeSVMData& S = svmData[circuit == 1 ? 0 : 1];
    if (svm) {
        if (S.lineCount == 0 && !S.allocData())
            return kMxErrInternal;
        unsigned lines = 0;
        // The SVM works on the unfiltered samples in the current unit. Its result code does not
        // end the evaluation; it is kept in the record, where get_RWaveform reads it.
        S.result =
            m_pCalc->CalculateSVM(&S.svm, S.amplitude, S.ratio, S.contribution, &S.startFrequency, &S.fMax, &lines,
                                  &S.resolution, static_cast<unsigned>(s.waveformFilterType - 6),
                                  Unit(signal, fl, false), s.flickerSamplingFrequency, static_cast<unsigned>(exponent));
        S.lineCount = static_cast<int>(lines);
    }

    int filterResult = 0;
    // Each call overwrites the same level, peak, spectrum, axis and result code, so the last set
    // filtered decides what remains. The line count changes on success alone.
    auto filter = [&](const FlickerArraySet& set) {
        unsigned lines = 0;
        filterResult = m_pCalc->CalculateFilterWaveform(
            circuit == 1 ? adc.circuitCode : 0, resolution, static_cast<unsigned>(count), Unit(set, fl, false),
            Unit(set, fl, true), &value, &peak, spectrum, &lines, &axis.start, &axis.end, &axis.step);
        if (filterResult == 0)
            spectrumCount = static_cast<int>(lines);
    };
    if (!mx9) {
        filter(signal);
    } else if (circuit == 1) {
        if (svm)
            CopyWaveToFiltered(signal, fl, count);
        else
            filter(signal);
    } else {
        // Luminance, series 1, comes last so that the shared level, peak and spectrum end up being
        // its own. The order of X and Z does not matter.
        for (int i : {0, 2, 1}) {
            if (svm)
                CopyWaveToFiltered(afe.series[i], fl, count);
            else
                filter(afe.series[i]);
            FinishFiltered(afe.series[i], fl, convert, count);
            afe.seriesCount[i] = count;
        }
        // Chromaticity of the filtered channels, in both units.
        for (bool unitFl : {true, false}) {
            // Needs the loop above to be finished, since it divides filtered channels in both
            // units. With X = 30, Y = 40 and Z = 30 the sum is 100, which gives x = 0.3 and y =
            // 0.4. A unit that lacks one of the arrays is skipped.
            const double* X = Unit(afe.series[0], unitFl, true);
            const double* Y = Unit(afe.series[1], unitFl, true);
            const double* Z = Unit(afe.series[2], unitFl, true);
            double* x = Unit(afe.series[3], unitFl, true);
            double* y = Unit(afe.series[4], unitFl, true);
            if (!X || !Y || !Z || !x || !y)
                continue;
            for (int i = 0; i < count; ++i) {
                const double sum = X[i] + Y[i] + Z[i];
                x[i] = X[i] / sum;
                y[i] = Y[i] / sum;
            }
        }
        afe.seriesCount[3] = afe.seriesCount[4] = count;
    }
    // In SVM mode the axis and the line count describe the SVM lines, so they replace whatever the
    // filter may have left there.
    if (svm) {
        axis.start = S.startFrequency;
        axis.end = S.fMax;
        axis.step = S.resolution;
        spectrumCount = S.lineCount;
    }
    // The line count comes from the calculation, so it is capped by the record's capacity before
    // the spectrum is walked.
    NoLevelsToInf(value, spectrum, std::min(spectrumCount, circuit == 1 ? adc.capacity : afe.capacity));
    // Fills the second unit for the cases that have a single signal. For the MX-9 on circuit 0 it
    // repeats the work done for series 1 and gives the same values.
    FinishFiltered(signal, fl, convert, count);
    // A failed filter gives 1 even when the fetch returned 4.
    return filterResult != 0 ? 1 : fetched;
}

int MXSDK2ProbeImpl::CalcAsyncWVFM()
{
    Lock lock(m_pConnectionMutex);
    const int fetched = GetFlckrDataAsyncAFE();
    if (fetched != 0 && fetched != 4)
        return fetched;
    tagMXSDK2ProbeAsyncAFEFlickerData& A = asyncData;
    // Records the option in force at evaluation, so later reads of the data follow this
    // measurement and not a setting changed afterwards.
    A.selectedSeries = m_sMxStatus.waveformAfeOption;
    const bool fl = m_bLvInFL;
    const int n = A.sampleCount;
    if (m_pCalc == nullptr ||
        m_pCalc->CalculateSetSamplingCondition(A.resolution, static_cast<unsigned>(A.exponent)) != 0 ||
        m_pCalc->CalculateSetCircuit(0) != 0) {
        // Without a usable calculator the level, peak, axis and spectrum become infinity, so
        // values of an earlier measurement cannot pass for new ones. The raw samples are still
        // offered as the filtered ones in the current unit.
        asyncValue = kInf;
        A.peakFrequency = kInf;
        asyncAxis.start = asyncAxis.end = asyncAxis.step = kInf;
        if (A.spectrum)
            std::fill(A.spectrum, A.spectrum + std::min(A.allocatedLength(), 50000), kInf);
        CopyWaveToFiltered(FirstSet(A), fl, n);
        A.capacity = 0;
        return -99;
    }
    // The level, peak, spectrum and axis are shared by the calls, so the order of the calls below
    // decides whose results stay. Each set keeps its own filtered samples.
    auto filter = [&](const FlickerArraySet& set) {
        unsigned lines = 0;
        if (m_pCalc->CalculateFilterWaveform(0, A.resolution, static_cast<unsigned>(n), Unit(set, fl, false),
                                             Unit(set, fl, true), &asyncValue, &A.peakFrequency, A.spectrum, &lines,
                                             &asyncAxis.start, &asyncAxis.end, &asyncAxis.step) == 0)
            A.spectrumCount = static_cast<int>(lines);
        FinishFiltered(set, fl, true, n);
    };
    if (IsMX9AType()) {
        constexpr int kCodes[5] = {0, 2, 3, 4, 1};  // option code of series X, Y, Z, x, y
        int last = -1;
        for (int i = 0; i < 5; ++i) {
            if (kCodes[i] == A.selectedSeries)
                last = i;
            else
                filter(A.series[i]);
        }
        // The selected series last, so that the results are its own.
        if (last >= 0)
            filter(A.series[last]);
        A.capacity = n;
    } else {
        filter(FirstSet(A));
    }
    NoLevelsToInf(asyncValue, A.spectrum, A.spectrumCount);
    return fetched;
}

// ---------------------------------------------------------------- results

int MXSDK2ProbeImpl::LuminanceFiltered(const double** data, int* count)
{
    // Takes no lock itself; Depth calls it with the lock held. An asynchronous measurement goes
    // before the circuit setting, and the count is limited to the allocated length. The outputs
    // may already be written when an error is returned.
    const bool mx9 = IsMX9AType();
    const bool fl = m_bLvInFL;
    if (m_sMxStatus.asyncMeasurement) {
        tagMXSDK2ProbeAsyncAFEFlickerData& A = asyncData;
        // Other than on the MX-9, the record has one set, which holds the selected series. It is
        // luminance just when that selection is 1.
        if (!mx9 && A.selectedSeries != 1)
            return kMxErrNoData;
        *data = Unit(mx9 ? A.series[1] : FirstSet(A), fl, true);
        *count = std::min(A.sampleCount, A.allocatedLength());
    } else if (m_sMxStatus.waveformCircuit == 1) {
        tagMXSDK2ProbeADCFlickerData& R = adcData[1];
        *data = Unit(mx9 ? SecondSet(R) : FirstSet(R), fl, true);
        *count = std::min(R.sampleCount, R.capacity);
    } else {
        tagMXSDK2ProbeAFEFlickerData& R = afeData[1];
        if (!mx9 && R.selectedSeries != 1)
            return kMxErrNoData;
        *data = Unit(mx9 ? R.series[1] : FirstSet(R), fl, true);
        *count = std::min(R.sampleCount, R.capacity);
    }
    // Success guarantees at least one sample, which Depth relies on when it reads the first one
    // and divides by the count.
    if (*data == nullptr || *count <= 0)
        return kMxErrNoData;
    return 0;
}

// Both depths share the spread, maximum minus minimum, and differ in the divisor: the mean, or
// maximum plus minimum. For the samples 80, 100 and 120 the spread is 40, so GetModulationDepth
// gives 40 / 200 = 20 % and GetWaveformDepth gives 40 / 100 = 40 %.
int MXSDK2ProbeImpl::Depth(double* percent, bool aroundMean)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (percent == nullptr)
        return kMxErrNullPointer;
    const double* data = nullptr;
    int n = 0;
    const int rc = LuminanceFiltered(&data, &n);
    if (rc != 0)
        return rc;
    double lo = data[0], hi = data[0], sum = 0.0;
    for (int i = 0; i < n; ++i) {
        lo = std::min(lo, data[i]);
        hi = std::max(hi, data[i]);
        sum += data[i];
    }
    const double denominator = aroundMean ? sum / n : hi + lo;
    // With a zero divisor the caller's variable is left untouched.
    if (denominator == 0.0)
        return kMxErrFlickerValue;
    const double v = (hi - lo) / denominator * 100.0;
    *percent = v;
    // The value has already been stored at this point, so the caller can read it even when the
    // range check reports an error.
    return v >= 999.95 || v <= -999.95 ? kMxErrFlickerValue : kMxOk;
}

int MXSDK2ProbeImpl::GetModulationDepth(double* percent) { return Depth(percent, false); }

int MXSDK2ProbeImpl::GetWaveformDepth(double* percent) { return Depth(percent, true); }

int MXSDK2ProbeImpl::GetWaveformData(double* wave, double* filtered, unsigned long* count, double* seconds)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (wave == nullptr || filtered == nullptr || count == nullptr || seconds == nullptr)
        return kMxErrNullPointer;
    // Chooses the record in the same order as LuminanceFiltered, but serves the selected series
    // and not always luminance.
    const bool mx9 = IsMX9AType();
    const bool fl = m_bLvInFL;
    const SMxStatus& s = m_sMxStatus;
    FlickerArraySet source{};
    int total = 0;
    int length = 0;
    double resolution = 0.0;
    if (s.asyncMeasurement) {
        tagMXSDK2ProbeAsyncAFEFlickerData& A = asyncData;
        source = mx9 ? A.series[SelectedSeriesIndex(A.selectedSeries)] : FirstSet(A);
        total = A.sampleCount;
        length = A.allocatedLength();
        resolution = A.resolution;
    } else if (s.waveformCircuit == 1) {
        tagMXSDK2ProbeADCFlickerData& R = adcData[1];
        source = mx9 ? SecondSet(R) : FirstSet(R);
        total = R.sampleCount;
        length = R.capacity;
        resolution = R.resolution;
    } else {
        tagMXSDK2ProbeAFEFlickerData& R = afeData[1];
        source = mx9 ? R.series[SelectedSeriesIndex(R.selectedSeries)] : FirstSet(R);
        total = R.sampleCount;
        length = R.capacity;
        resolution = R.resolution;
    }
    // Missing arrays count as no samples: the call then succeeds, copies nothing and still sets
    // the time.
    if (Unit(source, fl, false) == nullptr || Unit(source, fl, true) == nullptr)
        total = 0;
    total = std::max(0, std::min(total, length));
    // For a VRR measurement the wave is served from the last weightedCount samples. With 1000
    // samples and a weighted count of 900, the first 100 are skipped and 900 remain. The clamps
    // keep the skip between 0 and the total, even if the weighted count is larger than the total
    // or negative.
    const bool vrrKind = s.flickerMeasurementKind == 4 && !s.asyncMeasurement;
    int skip = 0;
    if (vrrKind) {
        const int weighted = vrrData[s.waveformCircuit == 1 ? 0 : 1].weightedCount;
        skip = std::max(0, std::min(total, total - weighted));
    }
    const int n = total - skip;
    // The count comes in as the capacity of the caller's buffers and is rewritten just when they
    // are too small. The number of samples is available from get_WaveformDataNumber.
    if (*count < static_cast<unsigned long>(n)) {
        *count = static_cast<unsigned long>(total);
        return kMxErrBufferTooSmall;
    }
    if (n > 0) {
        std::memcpy(wave, Unit(source, fl, false) + skip, sizeof(double) * n);
        std::memcpy(filtered, Unit(source, fl, true), sizeof(double) * n);
    }
    // The measuring time is the reciprocal of the frequency resolution, so 0.5 Hz gives 2 s. A
    // zero resolution gives 0 here and not an error. For VRR, 0.3 is taken off, down to 0 at the
    // least.
    double t = resolution == 0.0 ? 0.0 : 1.0 / resolution;
    if (vrrKind)
        t = t - 0.3 >= 0.0 ? t - 0.3 : 0.0;
    *seconds = t;
    return 0;
}

int MXSDK2ProbeImpl::GetWaveformData(int series, double* wave, double* filtered, unsigned long* count, double* seconds)
{
    Lock lock(m_pConnectionMutex);  // the records change under a measurement on another thread
    const bool mx9 = IsMX9AType();
    if (!mx9)
        return kMxErrMx9Only;
    if (wave == nullptr || filtered == nullptr || count == nullptr || seconds == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sMxStatus;
    // Series 0 to 4 are X, Y, Z, x and y. Circuit 1 supplies luminance alone, so it accepts just
    // series 1.
    if (static_cast<unsigned>(series) > 4 || (s.waveformCircuit == 1 && series != 1))
        return kMxErrInvalidArgument;
    FlickerArraySet source{};
    int n = 0;
    int length = 0;
    double resolution = 0.0;
    // The asynchronous record is used just when circuit 1 is not selected; otherwise the normal
    // records serve the call.
    if (s.asyncMeasurement && s.waveformCircuit != 1) {
        tagMXSDK2ProbeAsyncAFEFlickerData& A = asyncData;
        if (A.capacity == 0 && !A.allocData(mx9))
            return kMxErrInternal;
        source = A.series[series];
        n = A.sampleCount;
        length = A.allocatedLength();
        resolution = A.resolution;
    } else {
        if (adcData[1].capacity == 0 && !adcData[1].allocData(mx9))
            return kMxErrInternal;
        if (afeData[1].capacity == 0 && !afeData[1].allocData(mx9))
            return kMxErrInternal;
        if (s.waveformCircuit != 0) {
            source = SecondSet(adcData[1]);
            n = adcData[1].sampleCount;
            length = adcData[1].capacity;
            resolution = adcData[1].resolution;
        } else {
            source = afeData[1].series[series];
            n = afeData[1].sampleCount;
            length = afeData[1].capacity;
            resolution = afeData[1].resolution;
        }
    }
    n = std::max(0, std::min(n, length));
    // The size check comes before the resolution check, so a caller can learn the needed length by
    // passing a count of 0 when samples exist.
    if (static_cast<unsigned long>(n) > *count) {
        *count = static_cast<unsigned long>(n);
        return kMxErrBufferTooSmall;
    }
    // A zero resolution is an error here, unlike in the overload without a series, and nothing has
    // been copied yet.
    if (resolution == 0.0)
        return kMxErrInvalidArgument;
    *seconds = 1.0 / resolution;
    if (n > 0) {
        std::memcpy(wave, Unit(source, m_bLvInFL, false), sizeof(double) * n);
        std::memcpy(filtered, source.filteredCd, sizeof(double) * n);
    }
    return 0;
}

int MXSDK2ProbeImpl::GetWaveformData(double* X, double* Xf, double* Y, double* Yf, double* Z, double* Zf, double* x,
                                     double* xf, double* y, double* yf, unsigned long* count, double* seconds)
{
    Lock lock(m_pConnectionMutex);
    const bool mx9 = IsMX9AType();
    if (!mx9)
        return kMxErrMx9Only;
    // The order matters: series i goes to entry 2i for the raw samples and 2i + 1 for the filtered
    // ones, which the copy loop below relies on.
    double* outputs[10] = {X, Xf, Y, Yf, Z, Zf, x, xf, y, yf};
    for (double* o : outputs)
        if (o == nullptr)
            return kMxErrNullPointer;
    if (count == nullptr || seconds == nullptr)
        return kMxErrNullPointer;
    const FlickerArraySet* series = nullptr;
    const int* seriesCount = nullptr;
    int total = 0;
    int length = 0;
    double resolution = 0.0;
    const bool async = m_sMxStatus.asyncMeasurement;
    if (async) {
        tagMXSDK2ProbeAsyncAFEFlickerData& A = asyncData;
        if (A.capacity == 0 && !A.allocData(mx9))
            return kMxErrInternal;
        series = A.series;
        seriesCount = A.seriesCount;
        total = A.sampleCount;
        length = A.allocatedLength();
        resolution = A.resolution;
    } else {
        tagMXSDK2ProbeAFEFlickerData& R = afeData[1];
        if (R.capacity == 0 && !R.allocData(mx9))
            return kMxErrInternal;
        // Five series exist for circuit 0, so other circuits are refused.
        if (m_sMxStatus.waveformCircuit != 0)
            return kMxErrInvalidArgument;
        series = R.series;
        seriesCount = R.seriesCount;
        total = R.sampleCount;
        length = R.capacity;
        resolution = R.resolution;
    }
    // The five series are copied with one common length, so their counts must agree. CalcFlckrWVFM
    // sets them all to the sample count for the MX-9 on circuit 0, but its VRR path sets series 1
    // alone. The waveFL pointer serves as the sign that a series has storage.
    const int n = seriesCount[0];
    for (int i = 0; i < 5; ++i)
        if (seriesCount[i] != n || series[i].waveFL == nullptr)
            return kMxErrInvalidArgument;
    // Keeps the copy from reading past the allocated arrays and refuses an empty record.
    if (n < 1 || n > length)
        return kMxErrInvalidArgument;
    // Both counts bound the copy: the record's and the series'.
    const int required = std::max(total, n);
    if (static_cast<unsigned long>(required) > *count) {
        *count = static_cast<unsigned long>(required);
        return kMxErrBufferTooSmall;
    }
    for (int i = 0; i < 5; ++i) {
        std::memcpy(outputs[2 * i], Unit(series[i], m_bLvInFL, false), sizeof(double) * n);
        std::memcpy(outputs[2 * i + 1], Unit(series[i], m_bLvInFL, true), sizeof(double) * n);
    }
    if (resolution == 0.0)
        return kMxErrInvalidArgument;
    *seconds = 1.0 / resolution;
    return 0;
}

int MXSDK2ProbeImpl::get_RWaveform(int* status)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (status == nullptr)
        return kMxErrNullPointer;
    const SMxStatus& s = m_sMxStatus;
    // An asynchronous measurement has a status of its own, and the SVM adjustment below does not
    // apply to it.
    if (s.asyncMeasurement) {
        *status = asyncWaveformStatus;
        return 0;
    }
    if (s.waveformCircuit != 0 && s.waveformCircuit != 1)
        return 0;
    int v = s.waveformCircuit == 1 ? waveformStatusAdc : waveformStatusAfe;
    // An SVM result of 1 is folded into the status by adding 80, but just for statuses under 8: 2
    // becomes 82, while 8 or more is reported unchanged.
    if (s.svmMode && v < 8 && svmData[s.waveformCircuit == 1 ? 0 : 1].result == 1)
        v += 80;
    *status = v;
    return 0;
}

int MXSDK2ProbeImpl::get_WaveformDataNumber(unsigned long* count)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (count == nullptr)
        return kMxErrNullPointer;
    // The source follows the last kind of measurement: asynchronous first, then kind 1 from the
    // JEITA records at index 0, then kind 4 from the weighted VRR count, and otherwise the
    // waveform record. The weighted count is the number that GetWaveformData aims to serve for
    // VRR.
    const SMxStatus& s = m_sMxStatus;
    int n = 0;
    if (s.asyncMeasurement)
        n = asyncData.sampleCount;
    else if (s.flickerMeasurementKind == 1)
        n = s.jeitaCircuit == 1 ? adcData[0].sampleCount : afeData[0].sampleCount;
    else if (s.flickerMeasurementKind == 4)
        n = vrrData[s.waveformCircuit == 1 ? 0 : 1].weightedCount;
    else
        n = s.waveformCircuit == 1 ? adcData[1].sampleCount : afeData[1].sampleCount;
    *count = static_cast<unsigned long>(std::max(0, n));
    return 0;
}

int MXSDK2ProbeImpl::get_PeakFrequency(double* value)
{
    Lock lock(m_pConnectionMutex);
    if (value == nullptr)
        return kMxErrNullPointer;
    // The asynchronous test must come before the display mode tests, since the mode alone does not
    // tell that the latest data is asynchronous. The value can be infinity after a failed
    // evaluation.
    if (m_sMxStatus.asyncMeasurement) {
        *value = asyncData.peakFrequency;
        return 0;
    }
    if (IsDisplayModeJEITA(m_sMxStatus.displayMode))
        return get_PeakFreqJEITA(value);
    if (IsDisplayModeWVFM(m_sMxStatus.displayMode))
        return get_PeakFreqWaveform(value);
    return kMxErrNotNow;
}

int MXSDK2ProbeImpl::get_PeakFreqWaveform(double* value)
{
    Lock lock(m_pConnectionMutex);
    if (!IsWaveformSupported())
        return kMxErrNotNow;
    if (value == nullptr)
        return kMxErrNullPointer;
    // The peak is the one stored by the last evaluation; nothing is calculated here.
    const int c = m_sMxStatus.waveformCircuit;
    if (c != 0 && c != 1)
        return kMxErrInvalidArgument;
    *value = c == 1 ? adcData[1].peakFrequency : afeData[1].peakFrequency;
    return 0;
}

// The stored value comes in by reference so that it is read after the lock is taken. By value, the
// callers would read the member before locking.
int MXSDK2ProbeImpl::DetectedFrequency(const double& stored, double* hz)
{
    Lock lock(m_pConnectionMutex);
    if (!m_bOutputProbe)
        return kMxErrNoOutputProbes;
    if (hz == nullptr)
        return kMxErrNullPointer;
    if (IsMXBodyType())
        return kMxErrProbeTypeOnly;
    // The value -1 means that no frequency is stored. The call then still returns 0 and leaves the
    // caller's variable alone, so a caller can tell the cases apart by presetting it.
    if (stored != -1.0)
        *hz = stored;
    return 0;
}

int MXSDK2ProbeImpl::GetDetectedEmissionFrequency(double* hz)
{
    return DetectedFrequency(m_dDetectedEmissionFrequency, hz);
}

int MXSDK2ProbeImpl::GetDetectedVSync(double* hz) { return DetectedFrequency(m_dDetectedVSync, hz); }
