// Fixed rules of the instruments: reply time-outs, flicker spectrum axes,
// display-mode classes, firmware versions, luminance units and the initial
// settings snapshot.
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include "MXSDK2ResultCodes.h"

#include "MXSDK2Other.h"
#include "SMxStatus.h"

namespace {

// Lower limit that FinishTimeout applies to all the time-outs computed here, so short measurements
// share the same 15 seconds.
constexpr int kMinTimeoutMs = 15000;
constexpr int kFlickerCircuit = 1;  // ADC; 0 is the AFE (XYZ) circuit

// r in ms rounded half away from zero, at least the minimum; an infinite r
// (for example from a zero resolution) gives the largest time-out there is.
int FinishTimeout(double r)
{
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(r))
        return kMinTimeoutMs;
    const double rounded = std::round(r);
    if (rounded <= kMinTimeoutMs)
        return kMinTimeoutMs;
    // Must come before the cast, because converting a double outside the range of int is
    // undefined.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(rounded);
}

// Integration time in ms of one sync value; any other value is taken as the
// time itself.
double IntegrationTime(double sync, double at0, double at1, double at3)
{
    // The selectors are compared exactly, which works because small whole numbers have exact
    // double values. A sync of 0 picks at0, whereas 2.5 matches no selector and is taken as 2.5
    // ms.
    if (sync == 0.0)
        return at0;
    if (sync == 1.0)
        return at1;
    if (sync == 3.0)
        return at3;
    if (sync == 2.0 || sync == 4.0)
        return 4000.0;
    return sync;
}

// Steps 2 and 3 of the waveform and VRR time-outs, from the acquisition time.
int AcquisitionTimeout(int circuit, double acquisitionMs)
{
    // u is in seconds. For 4000 ms the flicker circuit gives 4 * 4 + 0.31 = 16.31 and the other
    // one (4 + 0.01) * 4 = 16.04. With the 1.5 s added below, the time-outs are 17810 and 17540
    // ms.
    const double u = circuit == kFlickerCircuit ? (acquisitionMs / 1000.0 * 4.0 + 0.3 + 0.01) * 1.0
                                                : (acquisitionMs / 1000.0 * 1.0 + 0.01) * 4.0;
    return FinishTimeout((u + 1.5) * 1000.0);
}

// Both bounds belong to the range. NaN fails the comparisons, so the callers reject it as out of
// range.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns 0 on success. On a malformed version it returns 1 and leaves the weight unwritten, so
// the callers check the result before they compare.
int Weight(const char* version, long long* weight)
{
    int major = 0, tens = 0, units = 0, build = 0;
    if (GetVersionComponents(version, &major, &tens, &units, &build) != 0)
        return 1;
    *weight = major * 1000000LL + tens * 100000LL + units * 10000LL + build;
    return 0;
}

}  // namespace

// --- display modes ---------------------------------------------------------

namespace {
bool ModeIn(int mode, std::initializer_list<int> modes)
{
    for (int m : modes)
        if (m == mode)
            return true;
    return false;
}
}  // namespace

// The colour, analog and flicker classes don't overlap and together cover modes 0 to 15. The
// flicker class is in turn the union of the ADC and AFE classes, so a new mode has to be entered
// in several of these lists. The value -1 that InitMxStatus sets belongs to no class.
bool IsDisplayModeColorType(int mode) { return ModeIn(mode, {0, 1, 5, 7, 9}); }
bool IsDisplayModeAnalogType(int mode) { return ModeIn(mode, {2, 3, 4}); }
bool IsDisplayModeFlickerType(int mode) { return ModeIn(mode, {6, 8, 10, 11, 12, 13, 14, 15}); }
bool IsDisplayModeADCMeasType(int mode) { return ModeIn(mode, {6, 8, 10, 14}); }
bool IsDisplayModeAFEMeasType(int mode) { return ModeIn(mode, {11, 12, 13, 15}); }
// FMA, JEITA, VRR and WVFM each pair one ADC mode with one AFE mode, here 6 and 11, and together
// they make up the flicker class.
bool IsDisplayModeFMA(int mode) { return ModeIn(mode, {6, 11}); }
bool IsDisplayModeJEITA(int mode) { return ModeIn(mode, {8, 12}); }
bool IsDisplayModeVRR(int mode) { return ModeIn(mode, {14, 15}); }
bool IsDisplayModeWVFM(int mode) { return ModeIn(mode, {10, 13}); }
bool IsDisplayModeAsyncAFE(int mode) { return ModeIn(mode, {12, 13}); }

// --- luminance units -------------------------------------------------------

double convertLvFromFlToCdm2(double lv) { return lv * 3.426259099632; }

// The factor is the rounded reciprocal of the one above, so converting there and back may change
// the last digits.
double convertLvFromCdm2ToFl(double lv) { return lv * 0.2918635079604; }

// The unit that was given is stored as it came and only the other one is computed, so the input
// suffers no rounding. For example, 10 fL stores 10 and 34.26259. Either pointer may be null if
// that unit isn't wanted.
void convertLvFromUnitAndStore(bool valueIsFL, double value, double* cdm2, double* fl)
{
    const double inCdm2 = valueIsFL ? convertLvFromFlToCdm2(value) : value;
    const double inFl = valueIsFL ? value : convertLvFromCdm2ToFl(value);
    if (cdm2)
        *cdm2 = inCdm2;
    if (fl)
        *fl = inFl;
}

// --- time-outs -------------------------------------------------------------

int ComputeColorMeasTimeoutMs(int averagingMode, double sync, int averagingCount, int halve)
{
    // Maps the averaging mode to a column of the tables below: modes 0 and 2 use the middle one, 1
    // the first and 3 the last. A mode outside 0 to 3 falls back to the first column, which keeps
    // the index in range.
    static const int kColumnOfMode[4] = {1, 0, 1, 2};
    const int column = averagingMode >= 0 && averagingMode <= 3 ? kColumnOfMode[averagingMode] : 0;
    static const double kAt0[3] = {33.37, 166.83, 834.17};
    static const double kAt1[3] = {40.0, 200.0, 1000.0};
    static const double kAt3[3] = {100.0, 200.0, 2000.0};
    double t = IntegrationTime(sync, kAt0[column], kAt1[column], kAt3[column]);
    // Sync 3 and directly given times are exempt from halving.
    const bool halvable = sync == 0.0 || sync == 1.0 || sync == 2.0 || sync == 4.0;
    if (halve == 1 && halvable)
        t /= 2.0;
    // For example, mode 0 with sync 0 and a count of 20 has t = 166.83 ms. One pass takes (0.16683
    // + 0.01) * 7 = 1.23781 s, and 20 passes plus 1.5 s give 26256 ms. A single pass would stay
    // below the minimum and give 15000.
    return FinishTimeout((averagingCount * ((t / 1000.0 + 0.01) * 7.0) + 1.5) * 1000.0);
}

int ComputeFMAMeasTimeoutMs(int circuit, double sync, int averagingCount)
{
    const double t = IntegrationTime(sync, 33.37, 40.0, 100.0);
    const double u =
        circuit == kFlickerCircuit ? (t / 1000.0 * 7.0 + 0.6 + 0.01) * 1.0 : (t / 1000.0 * 1.0 + 0.01) * 4.0;
    // The averaging count multiplies the measurement but not the fixed 1.5 s. With sync 3 and a
    // count of 20, the flicker circuit gives 20 * 1.31 + 1.5 = 27.7 s, while the other one gets
    // 10.3 s and is raised to the minimum.
    return FinishTimeout((averagingCount * u + 1.5) * 1000.0);
}

int ComputeJEITAMeasTimeoutMs(int circuit, double resolution)
{
    // A finer resolution takes longer: 0.1 gives 10 * 5 + 1.4 = 51.4 s on the flicker circuit, so
    // 52900 ms in the end, and 41540 ms on the other one.
    const double u =
        circuit == kFlickerCircuit ? (1.0 / resolution * 5.0 + 0.4 + 1.0) * 1.0 : (1.0 / resolution * 1.0 + 0.01) * 4.0;
    return FinishTimeout((u + 1.5) * 1000.0);
}

int ComputeWaveformMeasTimeoutMs(int circuit, int sampleCount, int multiplier, bool samplingGiven, bool unitInterval)
{
    // Used as the acquisition time, in ms, when the caller gives no sampling.
    double acquisition = 4000.0;
    if (samplingGiven) {
        const double d = unitInterval ? 1.0 : circuit == kFlickerCircuit ? 1.0 / 30.0 : 1.0 / 3.0;
        // The cast makes the whole product a double, so large counts can't overflow an int. For
        // example, 8192 samples with multiplier 30 on the flicker circuit take 8192 ms, which
        // leads to a time-out of 34578 ms.
        acquisition = static_cast<double>(multiplier) * sampleCount * d;
    }
    return AcquisitionTimeout(circuit, acquisition);
}

int ComputeVRRMeasTimeoutMs(int circuit, int sampleCount, int multiplier, double interval, bool samplingGiven)
{
    double acquisition = 4000.0;
    if (samplingGiven) {
        const double d = circuit == kFlickerCircuit ? 1.0 / 30.0 : 1.0 / 3.0;
        // The interval lies between samples, so it counts once less than they do. With circuit 0,
        // 10 samples, multiplier 300 and an interval of 500, this is 1000 + 9 * 500 = 5500 ms and
        // the time-out becomes 23540 ms.
        acquisition =
            static_cast<double>(multiplier) * sampleCount * d + (static_cast<double>(sampleCount) - 1.0) * interval;
    }
    return AcquisitionTimeout(circuit, acquisition);
}

// --- flicker spectrum axes -------------------------------------------------

int DeriveFlickerParams(int circuit, double step, int sampleExponent, int* count, double* first, double* last,
                        double* stepOut, int /*modeCode*/, bool sensor1, bool mx9a)
{
    // The four outputs are written together at the very end, so after any error return they still
    // hold the caller's values.
    if (!count || !first || !last || !stepOut)
        return kMxErrNullPointer;
    if (circuit != 0 && circuit != 1)
        return kMxErrInvalidArgument;
    if (sampleExponent < 6 || sampleExponent > 18)
        return kMxErrGeneral;
    // Together with the next check, this leaves exponents 6 to 15 with mx9a. Without it, circuit 0
    // takes 6 to 18 and circuit 1 takes 6 to 12 and 16 to 18.
    if (sampleExponent >= 13 && sampleExponent <= 15 && !(circuit == 0 || mx9a))
        return kMxErrGeneral;
    if (sampleExponent >= 16 && mx9a)
        return kMxErrGeneral;
    // A step that is not a positive finite number has no axis (and would make
    // the point search below endless).
    if (!(step > 0.0) || std::isinf(step))
        return kMxErrInvalidArgument;

    int n = 0;
    double f0 = 0.0, fl = 0.0;
    if (sensor1) {
        // The smallest k >= 1 with k * step > 200, multiples by multiplication.
        const double estimate = std::floor(200.0 / step);
        // A tiny step would need more points than an int can count, so it is refused before the
        // conversion.
        if (estimate >= INT_MAX - 2)
            return kMxErrInvalidArgument;
        long long k = estimate < 1.0 ? 1 : static_cast<long long>(estimate);
        // The division may round to either side of the true quotient, so the estimate is corrected
        // down here and up in the next loop, using the product itself as the test. For a step of
        // 0.5 the estimate is 400, but 400 * 0.5 isn't above 200, so k becomes 401.
        while (k > 1 && static_cast<double>(k - 1) * step > 200.0)
            --k;
        while (!(static_cast<double>(k) * step > 200.0))
            ++k;
        n = static_cast<int>(k);
        // The last point is the highest multiple that doesn't exceed 200, except that a step above
        // 200 is itself the only multiple. A step of 0.5 runs from 0.25 to 200 with 401 points; a
        // step of 240 has one point, with first 120 and last 240.
        fl = n == 1 ? step : static_cast<double>(n - 1) * step;
        f0 = std::fmin(fl, step / 2.0);
    } else {
        // Half the span of 2^sampleExponent steps, which caps the axis when it lies at or below
        // the fixed limit.
        const double half = std::ldexp(1.0, sampleExponent) * step / 2.0;
        const double limit = circuit == 1 && !mx9a ? 65.0 : 200.0;
        fl = limit < half ? std::floor(limit / step) * step : half;
        // Starts at the sixth multiple unless the axis ends earlier. With circuit 1, no mx9a,
        // exponent 10 and a step of 1, the axis runs from 6 to 65 and has 60 points. With a step
        // of 20 it ends at 60, before 120, and shrinks to one point.
        f0 = std::fmin(fl, 6.0 * step);
        n = static_cast<int>(std::ceil((fl - f0) / step)) + 1;
    }
    *count = n;
    *first = f0;
    *last = fl;
    *stepOut = step;
    return 0;
}

int DeriveJEITAFlickerParams(int circuit, double resolution, int sampleExponent, int* count, double* first,
                             double* last, double* stepOut, bool sensor1, bool mx9a)
{
    // Without sensor1 the three ranges leave gaps, so 0.95 and 0.095 are refused.
    const bool allowed =
        sensor1 ? InRange(resolution, 0.5, 240.0)
                : InRange(resolution, 1.0, 10.0) || InRange(resolution, 0.1, 0.9) || InRange(resolution, 0.07, 0.09);
    if (!allowed)
        return kMxErrInvalidArgument;
    return DeriveFlickerParams(circuit, resolution, sampleExponent, count, first, last, stepOut, 0, sensor1, mx9a);
}

int DeriveWaveformFlickerParams(int circuit, double step, int sampleExponent, int* count, double* first, double* last,
                                double* stepOut, bool mx9a)
{
    // Both bounds are exact binary fractions, so a step equal to either of them passes.
    if (!InRange(step, 0.003662109375, 46.875))
        return kMxErrInvalidArgument;
    return DeriveFlickerParams(circuit, step, sampleExponent, count, first, last, stepOut, 0, false, mx9a);
}

// --- firmware versions -----------------------------------------------------

int GetVersionComponents(const char* version, int* major, int* minorTens, int* minorUnits, int* build)
{
    // "Ver.a.bb.cccc": 13 characters; only the first 13 are looked at.
    if (!version || !major || !minorTens || !minorUnits || !build)
        return 1;
    // strnlen stops at the 13th character, so a shorter text is rejected without reading past its
    // terminator, and whatever follows the 13th character has no influence.
    if (strnlen(version, 13) < 13 || std::strncmp(version, "Ver.", 4) != 0)
        return 1;
    // A text that is not numeric where a number stands gates nothing on.
    static const int kDigitPositions[] = {4, 6, 7, 9, 10, 11, 12};
    for (int pos : kDigitPositions)
        if (!IsDigit(version[pos]))
            return 1;
    *major = version[4] - '0';
    *minorTens = version[6] - '0';
    *minorUnits = version[7] - '0';
    *build = (version[9] - '0') * 1000 + (version[10] - '0') * 100 + (version[11] - '0') * 10 + (version[12] - '0');
    return 0;
}

bool IsFWVersionGreaterOrEqualTo(const char* version, const char* reference)
{
    // A malformed version on either side makes the result false. This holds for all three
    // comparisons, so a false result from one doesn't prove that the opposite relation holds.
    long long a = 0, b = 0;
    return Weight(version, &a) == 0 && Weight(reference, &b) == 0 && a >= b;
}

bool IsFWVersionGreaterThan(const char* version, const char* reference)
{
    long long a = 0, b = 0;
    return Weight(version, &a) == 0 && Weight(reference, &b) == 0 && a > b;
}

bool IsFWVersionWithinMinAndMax(const char* version, const char* minimum, const char* maximum)
{
    // Both limits are included. If the minimum lies above the maximum, no version qualifies.
    long long v = 0, lo = 0, hi = 0;
    return Weight(version, &v) == 0 && Weight(minimum, &lo) == 0 && Weight(maximum, &hi) == 0 && lo <= v && v <= hi;
}

// --- settings snapshot -----------------------------------------------------

void InitMxStatus(SMxStatus& s)
{
    // Everything is assigned in place, so a snapshot that is used again loses its earlier values
    // and texts, apart from the fields named at the end.
    s.displayMode = -1;
    s.syncMode = -1;
    s.syncFrequencyText.clear();
    s.memoryChannel = -1;
    s.channelIdText.clear();
    s.analogRangeText.clear();
    s.analogRangeText2.clear();
    s.brightnessUnit = -1;
    s.averagingMode = -1;
    s.displayDigits = -1;
    s.calStandard = -1;
    s.connectedProbesText.clear();
    s.displayProbeText.clear();
    s.outputProbesText.clear();
    s.analyzerCalMode = 0;
    // Bound by reference, so the array in the snapshot is cleared and not a copy of each element.
    for (int& done : s.analyzerCalColorDone)
        done = 0;
    s.syncFrequency = 4.0;
    s.extTriggerDelay = -1;
    s.flickerMeasurementKind = -1;
    s.str24Text.clear();
    s.str25Text.clear();
    s.luminanceInFL = false;
    s.colorMeasTimeoutMs = -1;
    s.fmaAdcMeasTimeoutMs = -1;
    s.jeitaAdcMeasTimeoutMs = -1;
    s.waveformAdcMeasTimeoutMs = -1;
    s.fmaAfeMeasTimeoutMs = -1;
    s.jeitaAfeMeasTimeoutMs = -1;
    s.jeitaMeasurementMode = -1;
    s.waveformAfeMeasTimeoutMs = -1;
    s.vrrAdcMeasTimeoutMs = -1;
    s.vrrAfeMeasTimeoutMs = -1;
    s.colorFlickerMeas = -1;
    s.colorAveragingMeasMode = 0;
    s.fmaAveragingMeasMode = 0;
    s.jeitaCircuit = -1;
    s.jeitaAdcValue = -1.0;
    s.jeitaAdcCount = -1;
    s.jeitaAfeValue = -1.0;
    s.jeitaAfeCount = -1;
    s.fmaCircuit = -1;
    s.vrrCircuit = -1;
    // The first parameter and its double counterpart below start with the same 3000, while the
    // second of each pair starts at -1.
    s.vrrParam0 = 3000;
    s.vrrParam1 = -1;
    s.vrrValue0 = 3000.0;
    s.vrrValue1 = -1.0;
    s.vrrTrendInterval = 0.15;
    s.vrrConditionSwitch = -1;
    s.waveformCircuit = -1;
    s.waveformAdcSampleExponent = -1;
    s.waveformAdcInterval = -1;
    s.waveformAdcConditionSwitch = -1;
    s.waveformAdcOption = -1;
    s.waveformAfeSampleExponent = -1;
    s.waveformAfeInterval = -1;
    s.waveformAfeConditionSwitch = -1;
    s.waveformAfeOption = -1;
    s.asyncWaveformSetting = -1;
    s.waveformAdcSamplingFrequency = -1.0;
    s.waveformAfeSamplingFrequency = -1.0;
    s.waveformFilterType = 0;
    s.lpfCutoffFrequency = 200;
    s.integrationMode = 0;
    s.externalSignalVoltage = 0;
    s.asyncSampleCount = -1;
    s.flickerSamplingFrequency = -1.0;
    s.adcSampleCount = -1;
    s.lhMode = -1;
    s.asyncMeasurement = false;
    s.configType = -1;
    s.svmMode = false;
    // The two waveform sample counts and the two cut-off modes are left as
    // they are.
}
