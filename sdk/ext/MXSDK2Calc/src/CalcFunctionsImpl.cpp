// Implementation of the calculation facade: settings, result codes and the
// order in which the calculators run.
#include "CalcFunctionsImpl.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "CalcFlicker.h"
#include "CalcVRRFlicker.h"
#include "Coefficient.h"
#include "ColorCalc.h"
#include "DigitalFilter.h"
#include "UserPlugin.h"
#include "WorkBuffers.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kCdToFl = 0.2918635079604;
constexpr double kWhiteLow = 0.2, kWhiteHigh = 0.45, kWhiteTolerance = 1e-10;
// Largest exponent for which CalculateTmInfo builds a real table; 18 gives 2^17 + 1 = 131073
// entries.
constexpr unsigned kMaxTmExponent = 18;

// Turns a null from the non-throwing new into std::bad_alloc, so the members built with it are
// never null once the constructor has finished. Exceptions from T's own constructor pass through
// unchanged.
template <class T, class... A>
std::unique_ptr<T> make(A&&... args)
{
    T* p = new (std::nothrow) T(std::forward<A>(args)...);
    if (!p)
        throw std::bad_alloc();
    return std::unique_ptr<T>(p);
}

// Writes through an optional output pointer. Results delivered with it may be declined by passing
// null.
void put(double* p, double v)
{
    if (p)
        *p = v;
}

}  // namespace

CalcFunctionsImpl::CalcFunctionsImpl(bool loadUserPlugin)
{
    // The order matters: the filter receives the store's raw pointer, and the flicker calculator
    // receives both and throws std::invalid_argument if either is null.
    m_pCoefficient = make<Coefficient>();
    m_pFilter = make<DigitalFilter>(m_pCoefficient.get());
    m_pFlicker = make<CalcFlicker>(m_pCoefficient.get(), m_pFilter.get());
    m_pVRR = make<CalcVRRFlicker>();
    m_pSVM = make<CalcSVM>();
    if (loadUserPlugin)
        LoadSVMUserTm();
}

CalcFunctionsImpl::~CalcFunctionsImpl()
{
    // The flicker calculator goes before the filter and the store, because it holds raw pointers
    // to both. The plug-in is unloaded last, once the calculators and the table are gone.
    m_pFlicker.reset();
    m_pFilter.reset();
    m_pCoefficient.reset();
    m_pVRR.reset();
    m_pSVM.reset();
    delete[] m_tmInfo.pTm;
    m_tmInfo.pTm = nullptr;
    UnloadUserPlugin(m_pluginHandle);
    m_pluginHandle = nullptr;
}

void CalcFunctionsImpl::LoadSVMUserTm()
{
    CalcUserTmFunction function = nullptr;
    m_pluginHandle = LoadUserPlugin(CalcLibraryFolder(), &function);
    // The function pointer is taken only together with a library handle, and the mode flag follows
    // the pointer. CalculateTmInfo relies on this when it calls m_userTm without a null check.
    m_userTm = m_pluginHandle ? function : nullptr;
    m_userTmMode = m_userTm != nullptr;
}

// Replaces the owned Tm table for one SVM type and sampling condition. The old table is released
// first, so a failed allocation leaves a null table with count 0 rather than a stale one. The
// rebuild counter goes up on every call, including those that fail.
void CalcFunctionsImpl::CalculateTmInfo(SVMType type, double samplingFrequency, int exponent)
{
    ++m_tmRebuilds;
    delete[] m_tmInfo.pTm;
    m_tmInfo = tagSVMTmInfo{nullptr, 0, 0};
    m_tmCount = 0;
    // Tables beyond the evaluable sizes stay a single zero entry.
    const bool usable = exponent >= 0 && exponent <= static_cast<int>(kMaxTmExponent);
    // One entry per line from 0 Hz to the Nyquist line of 2^exponent samples: exponent 10 gives
    // 2^9 + 1 = 513. Exponent 0 gives 0.5 + 1 = 1.5, truncated to 1.
    const unsigned entries = usable ? static_cast<unsigned>(std::trunc(std::ldexp(1.0, exponent - 1) + 1)) : 1u;
    // The trailing parentheses zero the table, so an entry that the fill below does not write
    // reads as 0.
    double* table = new (std::nothrow) double[entries]();
    if (!table)
        return;
    m_tmInfo.pTm = table;
    m_tmCount = entries;
    if (!usable)
        return;
    // The plug-in function replaces the built-in calculation for this one type; the other type
    // uses CalcTm even while a plug-in is active.
    if (type == kSVM2022 && m_userTmMode) {
        m_userTm(&m_tmInfo, static_cast<unsigned>(exponent), 1, samplingFrequency);
        // The table stays ours whatever the plug-in did with the pointer.
        m_tmInfo.pTm = table;
    } else {
        m_pSVM->CalcTm(&m_tmInfo, type, samplingFrequency, static_cast<unsigned>(exponent));
    }
}

// ---- Colour ----

int CalcFunctionsImpl::CalculateTcpDuv(double Y, double x, double y, double* Tcp, double* duv)
{
    const double yxy[3] = {Y, x, y};
    const ColorDataDescriptor data{kColorKindYxy, 4, 65, 1, yxy};
    // The first two slots start as kMaxF, so a value that the calculation does not write reaches
    // the caller as that marker. The third slot carries Y in.
    double out[3] = {kMaxF, kMaxF, Y};
    CalcTduv_JIS(0, 0, &data, nullptr, out);
    put(Tcp, out[0]);
    put(duv, out[1]);
    return 0;
}

int CalcFunctionsImpl::CalculateDwPe(double Y, double x, double y, double* wavelength, double* purity, double xw,
                                     double yw, bool checkWhite)
{
    // With checking on, a white point outside 0.2..0.45 in either coordinate ends the call with
    // infinite results but still returns 0, so callers must look at the values, not the code.
    if (checkWhite) {
        // Pulls a coordinate that misses a limit by rounding error back onto it: 0.19999999995
        // becomes 0.2 and passes, while 0.1999 is refused. It changes the local xw and yw, which
        // are then used as the white point. NaN fails the final comparison.
        auto snap = [](double& c) {
            if (c < kWhiteLow && c >= kWhiteLow - kWhiteTolerance)
                c = kWhiteLow;
            if (c > kWhiteHigh && c <= kWhiteHigh + kWhiteTolerance)
                c = kWhiteHigh;
            return c >= kWhiteLow && c <= kWhiteHigh;
        };
        const bool xOk = snap(xw), yOk = snap(yw);
        if (!xOk || !yOk) {
            put(wavelength, kInf);
            put(purity, kInf);
            return 0;
        }
    }
    const double yxy[3] = {Y, x, y};
    const ColorDataDescriptor data{kColorKindYxy, 4, 65, 1, yxy};
    // out[3], out[4]: the white point; 0 counts as 1/3.
    double out[5] = {kMaxF, kMaxF, kMaxF, xw, yw};
    CalcDominantWavelength(0, 0, &data, nullptr, out);
    // The kMaxF marker is passed on without the factor in out[2], so that callers can still
    // recognise it by comparison.
    put(wavelength, out[0] == kMaxF ? kMaxF : out[0] * out[2]);
    put(purity, out[1]);
    return 0;
}

int CalcFunctionsImpl::CalculateColor(double X, double Y, double Z, double* out[17])
{
    // All-zero input would make the ratios below 0/0, so every requested output is set to infinity
    // instead.
    if (X == 0 && Y == 0 && Z == 0) {
        for (int i = 0; i < 17; ++i)
            put(out[i], kInf);
        return 0;
    }
    // Example: X = Y = Z = 683 gives x = y = 1/3 and uvDen = 19 * 683, hence out[7] = 4/19 (about
    // 0.2105) and out[8] = 9/19 (about 0.4737).
    const double sum = X + Y + Z, uvDen = X + 15 * Y + 3 * Z;
    const double x = X / sum, y = Y / sum;
    put(out[0], X / 683);
    put(out[1], Y / 683);
    put(out[2], Z / 683);
    put(out[3], x);
    put(out[4], y);
    put(out[5], Y);
    put(out[6], Y * kCdToFl);
    put(out[7], 4 * X / uvDen);
    put(out[8], 9 * Y / uvDen);
    CalculateTcpDuv(Y, x, y, out[9], out[10]);
    // The white point is the fixed 1/3, 1/3, so the range check is switched off.
    CalculateDwPe(Y, x, y, out[15], out[16], 1.0 / 3, 1.0 / 3, false);
    return 0;
}

int CalcFunctionsImpl::CalculateUpdateData(double Y, double uPrime, double vPrime, double Yn, double xn, double yn,
                                           double* L, double* u, double* v, double* dE)
{
    double out[4];
    CalculateLuvDifference(Y, uPrime, vPrime, Yn, xn, yn, out);
    put(L, out[0]);
    put(u, out[1]);
    put(v, out[2]);
    put(dE, out[3]);
    return 0;
}

// ---- Flicker ----

int CalcFunctionsImpl::CalculateFlicker(int weightType, int circuit, double* samples, unsigned count, double offset,
                                        double /*reserved*/, double* flicker, double* peakFrequency, double* spectrum,
                                        unsigned* spectrumCount, double resolution, double extractStep,
                                        double samplingFrequency, int dataType)
{
    if (weightType < 0 || weightType > 1 || dataType < 0 || dataType > 1)
        return 1;
    // Raw data is evaluated up to 200 Hz. Offset data reaches 200 Hz only for series 1 and stops
    // at 65 Hz otherwise.
    const double end = dataType != 0 ? (m_series == 1 ? 200.0 : 65.0) : 200.0;
    const bool extract = extractStep > 0;
    // With extraction the evaluation runs at the transform's own line spacing, for example 2048 Hz
    // / 4096 samples = 0.5 Hz, and the resampling then produces the requested step. Without it the
    // caller's resolution is used directly.
    const double spacing = extract ? samplingFrequency / count : resolution;
    // Resampling refuses a first line above half its step, so extraction starts at 0 Hz. Direct
    // evaluation starts at the sixth line above DC: 3 Hz for a resolution of 0.5 Hz.
    const double start = extract ? 0.0 : 6 * resolution;
    tagResultJEITA result{};
    int rc =
        m_pFlicker->CalcFlicker_JEITA(&result, static_cast<eWeightType>(weightType),
                                      static_cast<unsigned char>(circuit & 0xFF), static_cast<eDataType>(dataType),
                                      m_series == 1, samples, count, offset, spacing, start, end, samplingFrequency);
    // The resampling needs a record; a rejected evaluation made none.
    if (extract && rc != 0)
        rc = m_pFlicker->CalcFlicker_ExtructJEITASpectrum(&result, extractStep);
    // Without extraction, a zero DC component (-2) is reported as failure here. With extraction,
    // the resampling's own result has already replaced that code.
    if (rc != 1)
        return 1;
    put(flicker, result.peakLevel);
    put(peakFrequency, result.peakFrequency);
    if (spectrumCount)
        *spectrumCount = result.count;
    // The levels are copied because result.spectrum points into the calculator's buffer, which the
    // next evaluation overwrites. The caller's array must hold result.count values.
    if (spectrum && result.count != 0)
        for (unsigned i = 0; i < result.count; ++i)
            spectrum[i] = result.spectrum[i];
    return 0;
}

int CalcFunctionsImpl::CalculateFilterWaveform(int circuit, double resolution, unsigned count, double* samples,
                                               double* filtered, double* peakLevel, double* peakFrequency,
                                               double* spectrum, unsigned* spectrumCount, double* reserved,
                                               double* endFrequency, double* outResolution)
{
    if (!spectrum)
        return -1;
    if (!samples || !filtered || (circuit & 0xFF) > 4)
        return 1;
    // The filter processes the count of its sampling condition.
    if (count != m_pFilter->SampleCount())
        return 1;
    // The exponent comes from the filter, so CalculateSetSamplingCondition has to be called before
    // this method with a matching sample count.
    const unsigned exponent = m_pFilter->Exponent();
    tagResultWVFM result{};
    // The calculator writes straight into the caller's array, which therefore needs room up to the
    // Nyquist line (513 values for 1024 samples), even if fewer lines are reported in
    // spectrumCount.
    result.spectrum = spectrum;
    if (!m_pFlicker->CalcFlicker_Waveform(&result, samples, filtered, resolution, exponent,
                                          static_cast<unsigned short>(circuit & 0xFFFF), m_series == 1, m_filterType,
                                          m_cutoff, m_userEndFrequency))
        return 1;
    put(peakLevel, result.peakLevel);
    put(peakFrequency, result.peakFrequency);
    put(reserved, 0.0);
    put(endFrequency, result.end);
    if (spectrumCount)
        *spectrumCount = result.count;
    put(outResolution, result.spacing);
    return 0;
}

int CalcFunctionsImpl::CalculateSetFilterType(int type)
{
    if (type < 0 || type > 7)
        return 1;
    // Types 0 to 5 are digital filters. A refusal returns before m_filterType changes, so the
    // previous selection stays recorded.
    if (type <= 5) {
        const int rc = m_pFilter->DigitalFilter_SetFilterType(static_cast<eFilter>(type));
        if (rc == -1)
            return -1;
        if (rc != 1)
            return 1;
    } else {
        // Types 6 and 7 select SVM evaluation, mapped to SVM types 0 and 1. The digital filter is
        // switched off, and the table is rebuilt only on a change of type;
        // CalculateSetSVMSamplingCondition covers later changes of condition.
        m_pFilter->DigitalFilter_SetFilterType(kFilterNone);
        if (type != m_filterType)
            CalculateTmInfo(static_cast<SVMType>(type - 6), m_svmSamplingFrequency, static_cast<int>(m_svmExponent));
    }
    m_filterType = type;
    return 0;
}

int CalcFunctionsImpl::CalculateSetSamplingCondition(double resolution, unsigned exponent)
{
    return m_pFilter->DigitalFilter_SetSamplingCondition(resolution, exponent) == 1 ? 0 : 1;
}

int CalcFunctionsImpl::CalculateSetSVMSamplingCondition(double samplingFrequency, unsigned exponent)
{
    // Compared before the members are overwritten. While a filter type below 6 is selected the
    // condition is only stored, and the table is built from it when type 6 or 7 is next chosen.
    if ((m_filterType == 6 || m_filterType == 7) &&
        (samplingFrequency != m_svmSamplingFrequency || static_cast<double>(exponent) != m_svmExponent))
        CalculateTmInfo(static_cast<SVMType>(m_filterType - 6), samplingFrequency, static_cast<int>(exponent));
    m_svmSamplingFrequency = samplingFrequency;
    m_svmExponent = exponent;
    return 0;
}

int CalcFunctionsImpl::CalculateSetCutoffFrequency(double hz)
{
    // Written as a negated range so that NaN is refused as well; both limits are accepted.
    if (!(hz >= 1 && hz <= 1500))
        return 1;
    m_pFilter->DigitalFilter_SetCutoffFrequency(hz);
    m_cutoff = hz;
    return 0;
}

int CalcFunctionsImpl::CalculateSetCircuit(int circuit)
{
    m_pFlicker->CalcFlicker_SetCircuit(static_cast<unsigned short>(circuit & 0xFFFF));
    return 0;
}

int CalcFunctionsImpl::CalculateSetFlickerWeights(int weightType, double* gain, double* phase, unsigned start,
                                                  unsigned end, unsigned step)
{
    if (weightType == 0)
        return -1;
    // start >= end is tested before end - start is formed, so the unsigned subtraction cannot
    // wrap.
    if (!gain || step == 0 || start >= end || end > Coefficient::kMaxUserEnd || step > end - start)
        return 1;
    // Both ends count: 100 to 6500 in steps of 50 gives 6400 / 50 + 1 = 129 points. The gain
    // array, and phase if given, must hold that many.
    const unsigned count = (end - start) / step + 1;
    std::unique_ptr<double[]> sin, cos;
    if (!AllocateAll({{&sin, count}, {&cos, count}}))
        return 1;
    if (phase) {
        Coefficient::Coefficient_ConvPhaseToSinCos(sin.get(), cos.get(), count, phase);
    } else {
        // Without phases each point gets cosine 1, the value for phase 0.
        for (unsigned i = 0; i < count; ++i)
            cos[i] = 1.0;
    }
    if (m_pFlicker->CalcFlicker_SetUserWeight(gain, sin.get(), cos.get(), start, end, step) != 1)
        return 1;
    // Updated only after the curve was accepted, converting 0.01 Hz units to Hz (6500 becomes 65).
    // CalculateFilterWaveform passes it on as the user end frequency.
    m_userEndFrequency = end / 100.0;
    return 0;
}

int CalcFunctionsImpl::CalculateGetFlickerWeightsAttribs(int weightType, unsigned* start, unsigned* end, unsigned* step)
{
    if (weightType != 0 && weightType != 1)
        return 1;
    m_pFlicker->CalcFlicker_GetWeightsAttribs(static_cast<eWeightType>(weightType), start, end, step);
    return 0;
}

int CalcFunctionsImpl::CalculateGetFlickerWeightsData(int weightType, double* gain)
{
    if (weightType != 0 || !gain)
        return 1;
    m_pFlicker->CalcFlicker_GetWeightsData(kWeightStandard, gain);
    return 0;
}

bool CalcFunctionsImpl::PreProcessVRRRawData(DATA* out, const DATA* in, int count, int index)
{
    return CalcVRRFlicker::PreProcessRawData(out, in, count, index);
}

int CalcFunctionsImpl::CalculateVRR(double samplingFrequency, int totalSamples, double windowWidth, double* samples,
                                    unsigned* sourceCount, double* index, double* trend, double* trendMin,
                                    double* trendMax, double* trendAverage, unsigned* trendCount, double* weighted,
                                    double* weightedMin, double* weightedMax, double* weightedAverage,
                                    unsigned* weightedCount)
{
    // Unlike the other calculations, this one has no optional outputs.
    if (!samples || !sourceCount || !index || !trend || !trendMin || !trendMax || !trendAverage || !trendCount ||
        !weighted || !weightedMin || !weightedMax || !weightedAverage || !weightedCount)
        return -1;
    if (!(windowWidth >= 0.1 && windowWidth <= 0.5) || totalSamples <= 0 || !(samplingFrequency > 0))
        return -1;
    const int n = totalSamples;
    // The source is the caller's whole record.
    if (*sourceCount != static_cast<unsigned>(n))
        return -1;
    // The weighting uses up m samples and the sliding window another window - 1. With n = 1000, m
    // = 200 and window = 100, there are k = 800 weighted values and t = 701 trend values.
    const int m = static_cast<int>(std::trunc(CalcVRRFlicker::kWeightSeconds * samplingFrequency));
    int dataCount = 0, weightCount = 0, window = 0;
    if (!m_pVRR->CalcVRRDataCount(&dataCount, &weightCount, samplingFrequency, n - m))
        return -1;
    if (!m_pVRR->CalcVRRWindowCount(&window, windowWidth))
        return -1;
    const int k = n - m;
    const int t = k - window + 1;
    if (t < 1 || window < 1)
        return -1;

    std::unique_ptr<double[]> inTime, srcTime, srcValue, weights, weightedValues, trendValues;
    if (!AllocateAll({{&inTime, size_t(n)},
                      {&srcTime, size_t(n)},
                      {&srcValue, size_t(n)},
                      {&weights, size_t(m)},
                      {&weightedValues, size_t(k)},
                      {&trendValues, size_t(t)}}))
        return -1;
    const double pitch = m_pVRR->TimePitch();
    for (int i = 0; i < n; ++i)
        inTime[i] = i * pitch;
    DATA in{inTime.get(), samples, n, 0, 0, 0};
    DATA src{srcTime.get(), srcValue.get(), 0, 0, 0, 0};
    if (!PreProcessVRRRawData(&src, &in, n, 1))
        return -1;
    if (!m_pVRR->CalcVRRWeightFactor(weights.get(), m))
        return -1;
    DATA w{nullptr, weightedValues.get(), 0, 0, 0, 0};
    if (!m_pVRR->CalcVRRWeightedData(&w, &src, n - 1, weights.get(), m, 0))
        return -1;
    double flickerIndex = 0;
    if (!CalcVRRFlicker::CalCVRRFlickerIndex(&flickerIndex, &w, k))
        return 50;
    // An index at or beyond 999.95 percent in either direction gets its own code, 50, and so does
    // NaN because the range is negated.
    if (!(flickerIndex * 100 < 999.95 && flickerIndex * 100 > -999.95))
        return 50;
    DATA tr{nullptr, trendValues.get(), 0, 0, 0, 0};
    STAT stat{};
    if (!CalcVRRFlicker::CalCVRRFlickerTrend(&tr, t, &stat, &w, window))
        return -1;

    *index = flickerIndex;
    // The outputs are written only after every stage has succeeded, so a failed call leaves them
    // as they were. The caller's arrays must hold t trend values and k weighted values.
    for (int i = 0; i < t; ++i)
        trend[i] = trendValues[i];
    *trendMin = stat.min;
    *trendMax = stat.max;
    *trendAverage = stat.mean;
    *trendCount = static_cast<unsigned>(t);
    for (int i = 0; i < k; ++i)
        weighted[i] = weightedValues[i];
    *weightedMin = w.min;
    *weightedMax = w.max;
    *weightedAverage = w.mean;
    *weightedCount = static_cast<unsigned>(k);
    return 0;
}

int CalcFunctionsImpl::CalculateSVM(double* svm, double* amplitude, double* ratio, double* contribution,
                                    double* reserved, double* fMax, unsigned* lineCount, double* resolution,
                                    double* samples, double samplingFrequency, unsigned exponent)
{
    if (exponent < CalcSVM::kMinExponent || exponent > CalcSVM::kMaxExponent)
        return 2;
    if (!samples)
        return -1;
    // The same line count that CalculateTmInfo uses for its table: exponent 12 gives 2049.
    const unsigned size = (1u << (exponent - 1)) + 1;
    std::unique_ptr<double[]> c, r, g;
    if (!AllocateAll({{&c, size}, {&r, size}, {&g, size}}))
        return 3;
    tagResultSVM result{};
    result.amplitude = c.get();
    result.ratio = r.get();
    result.contribution = g.get();
    const tagSVMCalcCondition condition{m_svmPeakMode};
    // Works with the table that CalculateTmInfo built last, so filter type 6 or 7 and the SVM
    // sampling condition have to be set beforehand.
    const int rc =
        m_pSVM->CalcFlicker_SVM(&result, samples, samplingFrequency, exponent, m_tmInfo, m_tmCount, condition);
    // Codes 0 and 1 both come with results and are passed on to the caller; with any other code
    // the outputs stay untouched.
    if (rc != 0 && rc != 1)
        return rc;
    put(svm, result.svm);
    // Copies all lines up to Nyquist, not just the number reported in lineCount, so each array
    // supplied needs size entries.
    for (unsigned i = 0; i < size; ++i) {
        if (amplitude)
            amplitude[i] = c[i];
        if (ratio)
            ratio[i] = r[i];
        if (contribution)
            contribution[i] = g[i];
    }
    put(reserved, 0.0);
    put(fMax, result.fMax);
    if (lineCount)
        *lineCount = static_cast<unsigned>(result.count);
    put(resolution, result.spacing);
    return rc;
}

int CalcFunctionsImpl::SetMXSeries(int series)
{
    // Other values are ignored and the current series is kept, yet the call still returns 0.
    if (series == 0 || series == 1)
        m_series = series;
    return 0;
}

int CalcFunctionsImpl::SetSVMFindPeakMode(bool on)
{
    m_svmPeakMode = on;
    return 0;
}

int CalcFunctionsImpl::GetSVMFindPeakMode(bool* on)
{
    if (on)
        *on = m_svmPeakMode;
    return 0;
}

int CalcFunctionsImpl::GetUserTmMode(bool* on)
{
    if (on)
        *on = m_userTmMode;
    return 0;
}
