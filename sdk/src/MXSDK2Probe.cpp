// The public probe handle: forwards every method to the probe object.
#include "MXSDK2Probe.h"
#include "MXSDK2ResultCodes.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2ProbeImpl.h"

// The handle is built around an existing probe object and creates none. The same pointer goes to
// m_pData, whose allocation does not throw: when memory runs out, m_pData is null and the
// constructor still completes. Whoever creates a handle has to check for that. A null impl is
// possible too, which is why the methods written out by hand below test m_pImpl before using it.
MXSDK2Probe::MXSDK2Probe(MXSDK2ProbeImpl* impl) : m_pImpl(impl), m_pData(new (std::nothrow) MXSDK2ProbeData(impl)) {}

// Both members are handed over together, as in the destructor of MXSDK2OutputProbes, so the
// release of a handle follows one shared routine. A change to how m_pData is allocated in the
// constructor has to fit that routine as well.
MXSDK2Probe::~MXSDK2Probe() { MXSDK2ReleaseHandle(m_pImpl, m_pData); }

// Fixes the class and the null-pointer code 410, so that a line below gives just the method, its C
// name, the parameters with types and the arguments without. Both lists need their own parentheses
// because they contain commas. C has no overloading, so each overload needs a C name of its own:
// the two GetSpectrum forms become _Overload and _Overload2. The suffixes follow no common order:
// for GetJEITAFlickerParams the plain name takes (double*, int*) and _Overload takes (int*,
// double*). A C symbol carries no parameter types, so the linker would not notice a swapped pair.
#define PROBE_FORWARD(method, cname, params, args) MXSDK2_FORWARD(MXSDK2Probe, method, cname, 410, params, args)

// Values of the last measurement.
PROBE_FORWARD(get_X, MXSDK2Probe_get_X, (double* value), (value))
PROBE_FORWARD(get_Y, MXSDK2Probe_get_Y, (double* value), (value))
PROBE_FORWARD(get_Z, MXSDK2Probe_get_Z, (double* value), (value))
PROBE_FORWARD(get_Lv, MXSDK2Probe_get_Lv, (double* value), (value))
PROBE_FORWARD(get_LvfL, MXSDK2Probe_get_LvfL, (double* value), (value))
PROBE_FORWARD(get_sx, MXSDK2Probe_get_sx, (double* value), (value))
PROBE_FORWARD(get_sy, MXSDK2Probe_get_sy, (double* value), (value))
PROBE_FORWARD(get_ud, MXSDK2Probe_get_ud, (double* value), (value))
PROBE_FORWARD(get_vd, MXSDK2Probe_get_vd, (double* value), (value))
PROBE_FORWARD(get_T, MXSDK2Probe_get_T, (double* value), (value))
PROBE_FORWARD(get_duv, MXSDK2Probe_get_duv, (double* value), (value))
PROBE_FORWARD(get_R, MXSDK2Probe_get_R, (double* value), (value))
PROBE_FORWARD(get_G, MXSDK2Probe_get_G, (double* value), (value))
PROBE_FORWARD(get_B, MXSDK2Probe_get_B, (double* value), (value))
PROBE_FORWARD(get_LsUser, MXSDK2Probe_get_LsUser, (double* value), (value))
PROBE_FORWARD(get_usUser, MXSDK2Probe_get_usUser, (double* value), (value))
PROBE_FORWARD(get_vsUser, MXSDK2Probe_get_vsUser, (double* value), (value))
PROBE_FORWARD(get_dEUser, MXSDK2Probe_get_dEUser, (double* value), (value))
PROBE_FORWARD(get_FlckrJEITA, MXSDK2Probe_get_FlckrJEITA, (double* value), (value))
PROBE_FORWARD(get_FlckrFMA, MXSDK2Probe_get_FlckrFMA, (double* value), (value))
PROBE_FORWARD(get_ld, MXSDK2Probe_get_ld, (double* value), (value))
PROBE_FORWARD(get_Pe, MXSDK2Probe_get_Pe, (double* value), (value))
PROBE_FORWARD(get_ld_Pe, MXSDK2Probe_get_ld_Pe, (double* ld, double* Pe, double whiteX, double whiteY),
              (ld, Pe, whiteX, whiteY))
PROBE_FORWARD(get_RD, MXSDK2Probe_get_RD, (int* code), (code))
PROBE_FORWARD(get_RJEITA, MXSDK2Probe_get_RJEITA, (int* code), (code))
PROBE_FORWARD(get_RFMA, MXSDK2Probe_get_RFMA, (int* code), (code))
PROBE_FORWARD(get_RAD, MXSDK2Probe_get_RAD, (int* code), (code))

// Identity.
PROBE_FORWARD(get_Number, MXSDK2Probe_get_Number, (int* number), (number))
PROBE_FORWARD(get_ID, MXSDK2Probe_get_ID, (char* text, unsigned long* length), (text, length))
PROBE_FORWARD(put_ID, MXSDK2Probe_put_ID, (const char* id), (id))
PROBE_FORWARD(get_SerialNO, MXSDK2Probe_get_SerialNO, (char* text, unsigned long* length), (text, length))
PROBE_FORWARD(get_TypeName, MXSDK2Probe_get_TypeName, (char* text, unsigned long* length), (text, length))
PROBE_FORWARD(get_TypeNO, MXSDK2Probe_get_TypeNO, (int* type), (type))
PROBE_FORWARD(get_MXVersion, MXSDK2Probe_get_MXVersion, (char* text, unsigned long* length), (text, length))

// The two capability questions answer 0 for yes and 1 for no.
int MXSDK2Probe::IsExpandedSamplingNumberSupported()
{
    // A handle without a probe object can answer neither yes nor no, so it returns an error code
    // that differs from both. Callers therefore have three outcomes to tell apart: 0, 1 and the
    // error.
    if (m_pImpl == nullptr)
        return kMxErrNullPointer;
    // Written out instead of using PROBE_FORWARD because the answer has to be turned round: the
    // probe object's true becomes 0 and its false becomes 1. This matches the other calls, where 0
    // is the good result. A caller that tests the result as a boolean would read it the wrong way,
    // and a 1 here means "not supported", not that the call failed.
    return m_pImpl->IsExpandedSamplingNumberSupported() ? 0 : 1;
}
// The member function is written by hand above, so only the C function is still needed;
// PROBE_FORWARD would define the member a second time. The form ending in 0 is the one for methods
// without parameters. It calls the member, so C callers get the same turned-round 0 and 1.
MXSDK2_C_FUNCTION0(MXSDK2Probe, IsExpandedSamplingNumberSupported, MXSDK2Probe_IsExpandedSamplingNumberSupported, 410)

int MXSDK2Probe::IsWaveformSupported()
{
    // The same rule as for the sampling question: the test comes before the call because m_pImpl
    // is dereferenced in the next statement, and the error code cannot be mistaken for an answer.
    if (m_pImpl == nullptr)
        return kMxErrNullPointer;
    // Yes is 0 and no is 1, as above, so the two questions can be checked in the same way. Keep
    // both conversions alike if one of them is changed.
    return m_pImpl->IsWaveformSupported() ? 0 : 1;
}

// Status and settings.
PROBE_FORWARD(SetMeasurementRange, MXSDK2Probe_SetMeasurementRange, (int kind, int mode, int range),
              (kind, mode, range))
PROBE_FORWARD(GetMeasurementRange, MXSDK2Probe_GetMeasurementRange, (int kind, int* first, int* second),
              (kind, first, second))
PROBE_FORWARD(get_CurrDeltaTemp, MXSDK2Probe_get_CurrDeltaTemp, (double* delta), (delta))
PROBE_FORWARD(get_LastMeasDeltaTemp, MXSDK2Probe_get_LastMeasDeltaTemp, (double* delta), (delta))
PROBE_FORWARD(get_ConnectionStatus, MXSDK2Probe_get_ConnectionStatus, (bool* connected), (connected))
PROBE_FORWARD(get_ZeroCalStatus, MXSDK2Probe_get_ZeroCalStatus, (int* status), (status))
PROBE_FORWARD(get_DisplayMode, MXSDK2Probe_get_DisplayMode, (int* mode), (mode))
PROBE_FORWARD(put_DisplayMode, MXSDK2Probe_put_DisplayMode, (int mode), (mode))
PROBE_FORWARD(put_SyncMode, MXSDK2Probe_put_SyncMode_New, (int mode, double frequency), (mode, frequency))
PROBE_FORWARD(get_SyncMode, MXSDK2Probe_get_SyncMode_New, (int* mode, double* frequency), (mode, frequency))
PROBE_FORWARD(get_AveragingMode, MXSDK2Probe_get_AveragingMode, (int* mode), (mode))
PROBE_FORWARD(put_AveragingMode, MXSDK2Probe_put_AveragingMode, (int mode), (mode))
MXSDK2_FORWARD0(MXSDK2Probe, InitSettings, MXSDK2Probe_InitSettings, 410)
PROBE_FORWARD(GetPackageData, MXSDK2Probe_GetPackageData, (tagMXSDK2PackageData * records, unsigned long* count),
              (records, count))
PROBE_FORWARD(GetSensorOfFlickerType, MXSDK2Probe_GetSensorOfFlickerType, (int mode, int* sensor), (mode, sensor))
PROBE_FORWARD(GetPredictedColorRange, MXSDK2Probe_GetPredictedColorRange, (int* range), (range))

// JEITA flicker.
PROBE_FORWARD(GetSpectrum, MXSDK2Probe_GetSpectrum_Overload, (double frequency, double* value), (frequency, value))
PROBE_FORWARD(GetSpectrum, MXSDK2Probe_GetSpectrum_Overload2,
              (double frequency, double* amplitude, double* contribution), (frequency, amplitude, contribution))
PROBE_FORWARD(GetSpectrumParameters, MXSDK2Probe_GetSpectrumParameters, (double* start, double* end, double* step),
              (start, end, step))
PROBE_FORWARD(GetJEITAFlickerData, MXSDK2Probe_GetJEITAFlickerData, (double* data, unsigned long* count), (data, count))
PROBE_FORWARD(GetJEITAFlickerData9AAFE, MXSDK2Probe_GetJEITAFlickerData9AAFE,
              (double* x, double* y, double* luminance, unsigned long* count), (x, y, luminance, count))
PROBE_FORWARD(GetJEITAMeasureTime, MXSDK2Probe_GetJEITAMeasureTime, (double* seconds), (seconds))
PROBE_FORWARD(SetJEITAFlickerParams, MXSDK2Probe_SetJEITAFlickerParams, (double resolution), (resolution))
PROBE_FORWARD(SetJEITAFlickerParams, MXSDK2Probe_SetJEITAFlickerParams_Overload, (double resolution, int code),
              (resolution, code))
PROBE_FORWARD(SetJEITAFlickerParams, MXSDK2Probe_SetJEITAFlickerParams_Overload2, (int mode, double value),
              (mode, value))
PROBE_FORWARD(GetJEITAFlickerParams, MXSDK2Probe_GetJEITAFlickerParams_Overload, (int* mode, double* value),
              (mode, value))
PROBE_FORWARD(GetJEITAFlickerParams, MXSDK2Probe_GetJEITAFlickerParams, (double* resolution, int* code),
              (resolution, code))

// Waveforms.
PROBE_FORWARD(SetWaveformParams, MXSDK2Probe_SetWaveformParams, (int sampling, int count, int filter),
              (sampling, count, filter))
PROBE_FORWARD(SetWaveformParams, MXSDK2Probe_SetWaveformParams_Overload,
              (int mode, int number, double frequency, int option, int conditionSwitch),
              (mode, number, frequency, option, conditionSwitch))
PROBE_FORWARD(GetWaveformParams, MXSDK2Probe_GetWaveformParams, (int* sampling, int* count, int* filter),
              (sampling, count, filter))
PROBE_FORWARD(GetWaveformParams, MXSDK2Probe_GetWaveformParams_Overload,
              (int* mode, int* number, double* frequency, int* option, int* conditionSwitch),
              (mode, number, frequency, option, conditionSwitch))
PROBE_FORWARD(SetWaveformConditionSwitch, MXSDK2Probe_SetWaveformConditionSwitch, (int conditionSwitch),
              (conditionSwitch))
PROBE_FORWARD(GetWaveformConditionSwitch, MXSDK2Probe_GetWaveformConditionSwitch, (int* conditionSwitch),
              (conditionSwitch))
PROBE_FORWARD(get_RWaveform, MXSDK2Probe_get_RWaveform, (int* status), (status))
PROBE_FORWARD(get_WaveformDataNumber, MXSDK2Probe_get_WaveformDataNumber, (unsigned long* count), (count))
PROBE_FORWARD(GetWaveformData, MXSDK2Probe_GetWaveformData,
              (double* wave, double* filtered, unsigned long* count, double* seconds), (wave, filtered, count, seconds))
PROBE_FORWARD(GetWaveformData, MXSDK2Probe_GetWaveformData_Overload,
              (int series, double* wave, double* filtered, unsigned long* count, double* seconds),
              (series, wave, filtered, count, seconds))
PROBE_FORWARD(GetWaveformData, MXSDK2Probe_GetWaveformData_Overload2,
              (double* X, double* Xf, double* Y, double* Yf, double* Z, double* Zf, double* x, double* xf, double* y,
               double* yf, unsigned long* count, double* seconds),
              (X, Xf, Y, Yf, Z, Zf, x, xf, y, yf, count, seconds))
PROBE_FORWARD(get_PeakFrequency, MXSDK2Probe_get_PeakFrequency, (double* frequency), (frequency))
PROBE_FORWARD(GetFlickerDerivedParams, MXSDK2Probe_GetFlickerDerivedParams,
              (int* count, double* start, double* end, double* step), (count, start, end, step))
PROBE_FORWARD(GetDetectedEmissionFrequency, MXSDK2Probe_GetDetectedEmissionFrequency, (double* frequency), (frequency))
PROBE_FORWARD(GetDetectedVSync, MXSDK2Probe_GetDetectedVSync, (double* frequency), (frequency))
PROBE_FORWARD(GetModulationDepth, MXSDK2Probe_GetModulationDepth, (double* percent), (percent))
PROBE_FORWARD(GetWaveformDepth, MXSDK2Probe_GetWaveformDepth, (double* percent), (percent))

// VRR and SVM; the statistics and the SVM value have no C function.
MXSDK2_MEMBER(MXSDK2Probe, GetVRRFlickerTrendStatistics, GetVRRFlickerTrendStatistics, 410,
              (double* max, double* min, double* average), (max, min, average))
MXSDK2_MEMBER(MXSDK2Probe, GetVRRFTrendTimeRangeStatistics, GetVRRFTrendTimeRangeStatistics, 410,
              (double start, double end, double* max, double* min, double* average), (start, end, max, min, average))
MXSDK2_MEMBER(MXSDK2Probe, GetVRRFTrendSpecifiedFrequencyStatistics, GetVRRFTrendSpecifiedFrequencyStatistics, 410,
              (double frequency, double* max, double* min, double* average), (frequency, max, min, average))
MXSDK2_MEMBER(MXSDK2Probe, GetVRRFlickerWeightedDataStatistics, GetVRRFlickerWeightedDataStatistics, 410,
              (double* max, double* min, double* average), (max, min, average))
MXSDK2_MEMBER(MXSDK2Probe, GetSVMValue, GetSVMValue, 410, (double* svm), (svm))
PROBE_FORWARD(SetSVMFindPeakMode, MXSDK2Probe_SetSVMFindPeakMode, (bool on), (on))
PROBE_FORWARD(GetSVMFindPeakMode, MXSDK2Probe_GetSVMFindPeakMode, (bool* on), (on))
PROBE_FORWARD(GetUserTmMode, MXSDK2Probe_GetUserTmMode, (bool* on), (on))
