/*
 * MXSDK2Probe: one measuring probe of a connected instrument. It gives the
 * values of the last measurement (tristimulus values, chromaticity,
 * luminance, colour temperature, dominant wavelength, flicker values,
 * waveforms and spectra) with their status codes, and the probe's own
 * settings and identity.
 *
 * The handle belongs to the SDK (see MXSDK2Handles.h): the probe
 * collections hand it out (MXSDK2Probes_get_Item..., MXSDK2OutputProbes_
 * get_Item...). A probe that is also an output probe has two handles, one
 * from each collection; both act on the same probe and give the same values.
 *
 * The last measurement is the one that MXSDK2Mx_Measure or MXSDK2Mxs_
 * ReceiveMsr stored in the probe. Value getters give 429 when the probe is
 * not an output probe, and store +infinity for a value that the measurement
 * did not give or that lies outside its range (Tcp outside 1563..99999.5 K,
 * duv outside -0.1..0.1). A getter writes its outputs only when it returns 0.
 *
 * Results of every function: 0 success; 410 null handle (or a handle whose
 * probe is gone) or a null pointer; the other codes named below, and
 * 500 + nn when the instrument answers ERnn, 2xx/3xx for port failures.
 * Text outputs and in/out counts follow MXSDK2Handles.h (430 with the size
 * needed when the caller's buffer is too small).
 */
#ifndef MXSDK2_PROBE_H
#define MXSDK2_PROBE_H

#include "MXSDK2Handles.h"
#include "MXSDK2PackageData.h"

#ifdef __cplusplus
class MXSDK2ProbeImpl;
class MXSDK2ProbeData;

/* The C++ form: each method is the C function MXSDK2Probe_<name> below
 * (the overloads as named there), with the handle as `this`. */
class MXSDK2_API MXSDK2Probe {
public:
    MXSDK2Probe(const MXSDK2Probe&) = delete;
    MXSDK2Probe& operator=(const MXSDK2Probe&) = delete;

    /* Values of the last measurement. */
    int get_X(double* value);
    int get_Y(double* value);
    int get_Z(double* value);
    int get_Lv(double* value);
    int get_LvfL(double* value);
    int get_sx(double* value);
    int get_sy(double* value);
    int get_ud(double* value);
    int get_vd(double* value);
    int get_T(double* value);
    int get_duv(double* value);
    int get_R(double* value);
    int get_G(double* value);
    int get_B(double* value);
    int get_LsUser(double* value);
    int get_usUser(double* value);
    int get_vsUser(double* value);
    int get_dEUser(double* value);
    int get_FlckrJEITA(double* value);
    int get_FlckrFMA(double* value);
    int get_ld(double* value);
    int get_Pe(double* value);
    int get_ld_Pe(double* ld, double* Pe, double whiteX, double whiteY);
    int get_RD(int* code);
    int get_RJEITA(int* code);
    int get_RFMA(int* code);
    int get_RAD(int* code);

    /* Identity. */
    int get_Number(int* number);
    int get_ID(char* text, unsigned long* length);
    int put_ID(const char* id);
    int get_SerialNO(char* text, unsigned long* length);
    int get_TypeName(char* text, unsigned long* length);
    int get_TypeNO(int* type);
    int get_MXVersion(char* text, unsigned long* length);
    int IsExpandedSamplingNumberSupported();
    int IsWaveformSupported();

    /* Status and settings. */
    int SetMeasurementRange(int kind, int mode, int range);
    int GetMeasurementRange(int kind, int* first, int* second);
    int get_CurrDeltaTemp(double* delta);
    int get_LastMeasDeltaTemp(double* delta);
    int get_ConnectionStatus(bool* connected);
    int get_ZeroCalStatus(int* status);
    int get_DisplayMode(int* mode);
    int put_DisplayMode(int mode);
    int put_SyncMode(int mode, double frequency);
    int get_SyncMode(int* mode, double* frequency);
    int get_AveragingMode(int* mode);
    int put_AveragingMode(int mode);
    int InitSettings();
    int GetPackageData(tagMXSDK2PackageData* records, unsigned long* count);
    int GetSensorOfFlickerType(int mode, int* sensor);
    int GetPredictedColorRange(int* range);

    /* Flicker: JEITA. */
    int GetSpectrum(double frequency, double* value);
    int GetSpectrum(double frequency, double* amplitude, double* contribution);
    int GetSpectrumParameters(double* start, double* end, double* step);
    int GetJEITAFlickerData(double* data, unsigned long* count);
    int GetJEITAFlickerData9AAFE(double* x, double* y, double* luminance, unsigned long* count);
    int GetJEITAMeasureTime(double* seconds);
    int SetJEITAFlickerParams(double resolution);
    int SetJEITAFlickerParams(double resolution, int code);
    int SetJEITAFlickerParams(int mode, double value);
    int GetJEITAFlickerParams(int* mode, double* value);
    int GetJEITAFlickerParams(double* resolution, int* code);

    /* Flicker: waveforms. */
    int SetWaveformParams(int sampling, int count, int filter);
    int SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch);
    int GetWaveformParams(int* sampling, int* count, int* filter);
    int GetWaveformParams(int* mode, int* number, double* frequency, int* option, int* conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int GetWaveformConditionSwitch(int* conditionSwitch);
    int get_RWaveform(int* status);
    int get_WaveformDataNumber(unsigned long* count);
    int GetWaveformData(double* wave, double* filtered, unsigned long* count, double* seconds);
    int GetWaveformData(int series, double* wave, double* filtered, unsigned long* count, double* seconds);
    int GetWaveformData(double* X, double* Xf, double* Y, double* Yf, double* Z, double* Zf, double* x, double* xf,
                        double* y, double* yf, unsigned long* count, double* seconds);
    int get_PeakFrequency(double* frequency);
    int GetFlickerDerivedParams(int* count, double* start, double* end, double* step);
    int GetDetectedEmissionFrequency(double* frequency);
    int GetDetectedVSync(double* frequency);
    int GetModulationDepth(double* percent);
    int GetWaveformDepth(double* percent);

    /* Flicker: VRR and SVM. */
    int GetVRRFlickerTrendStatistics(double* max, double* min, double* average);
    int GetVRRFTrendTimeRangeStatistics(double start, double end, double* max, double* min, double* average);
    int GetVRRFTrendSpecifiedFrequencyStatistics(double frequency, double* max, double* min, double* average);
    int GetVRRFlickerWeightedDataStatistics(double* max, double* min, double* average);
    int GetSVMValue(double* svm);
    int SetSVMFindPeakMode(bool on);
    int GetSVMFindPeakMode(bool* on);
    int GetUserTmMode(bool* on);

    MXSDK2_INTERNAL MXSDK2ProbeImpl* GetImpl() const { return m_pImpl; }
    MXSDK2_INTERNAL MXSDK2ProbeData* GetData() const { return m_pData; }

private:
    /* Made and destroyed by the SDK's probe collections only; a client never
     * creates or frees one (MXSDK2Handles.h). */
    explicit MXSDK2Probe(MXSDK2ProbeImpl* impl);
    ~MXSDK2Probe();
    template <class, class>
    friend class ProbeCollectionData;
    friend struct MXSDK2HandleTestPeer;

    MXSDK2ProbeImpl* m_pImpl; /* the probe object; not owned */
    MXSDK2ProbeData* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* ---- Values of the last measurement (out: the caller's variable) ----------
 * 429: not an output probe.  Luminances in cd/m2 unless the instrument's
 * unit is fL (MXSDK2Mx_put_BrightnessUnit); get_LvfL always in fL. */
MXSDK2_API int MXSDK2Probe_get_X(MXSDK2Probe* probe, double* value);    /* tristimulus X */
MXSDK2_API int MXSDK2Probe_get_Y(MXSDK2Probe* probe, double* value);    /* tristimulus Y */
MXSDK2_API int MXSDK2Probe_get_Z(MXSDK2Probe* probe, double* value);    /* tristimulus Z */
MXSDK2_API int MXSDK2Probe_get_Lv(MXSDK2Probe* probe, double* value);   /* luminance, current unit */
MXSDK2_API int MXSDK2Probe_get_LvfL(MXSDK2Probe* probe, double* value); /* luminance in fL */
MXSDK2_API int MXSDK2Probe_get_sx(MXSDK2Probe* probe, double* value);   /* x = X/(X+Y+Z) */
MXSDK2_API int MXSDK2Probe_get_sy(MXSDK2Probe* probe, double* value);   /* y = Y/(X+Y+Z) */
MXSDK2_API int MXSDK2Probe_get_ud(MXSDK2Probe* probe, double* value);   /* u' = 4X/(X+15Y+3Z) */
MXSDK2_API int MXSDK2Probe_get_vd(MXSDK2Probe* probe, double* value);   /* v' = 9Y/(X+15Y+3Z) */
MXSDK2_API int MXSDK2Probe_get_T(MXSDK2Probe* probe, double* value);    /* correlated colour temperature, K */
MXSDK2_API int MXSDK2Probe_get_duv(MXSDK2Probe* probe, double* value);  /* distance from the Planckian locus */
/* Analog R, G, B values (analyzer display modes). */
MXSDK2_API int MXSDK2Probe_get_R(MXSDK2Probe* probe, double* value);
MXSDK2_API int MXSDK2Probe_get_G(MXSDK2Probe* probe, double* value);
MXSDK2_API int MXSDK2Probe_get_B(MXSDK2Probe* probe, double* value);
/* CIE 1976 L*, u*, v* and the difference dE against the target colour of
 * the probe's current memory channel. */
MXSDK2_API int MXSDK2Probe_get_LsUser(MXSDK2Probe* probe, double* value);
MXSDK2_API int MXSDK2Probe_get_usUser(MXSDK2Probe* probe, double* value);
MXSDK2_API int MXSDK2Probe_get_vsUser(MXSDK2Probe* probe, double* value);
MXSDK2_API int MXSDK2Probe_get_dEUser(MXSDK2Probe* probe, double* value);
/* JEITA flicker value (dB) of the sensor the display mode selects. */
MXSDK2_API int MXSDK2Probe_get_FlckrJEITA(MXSDK2Probe* probe, double* value);
/* FMA (contrast) flicker value, %. */
MXSDK2_API int MXSDK2Probe_get_FlckrFMA(MXSDK2Probe* probe, double* value);
/* Dominant wavelength (nm; negative: complementary wavelength) and
 * excitation purity (%) against the instrument's white point. */
MXSDK2_API int MXSDK2Probe_get_ld(MXSDK2Probe* probe, double* value);
MXSDK2_API int MXSDK2Probe_get_Pe(MXSDK2Probe* probe, double* value);
/* Both against the white point (whiteX, whiteY), each within 0.2..0.45,
 * else 402; the stored values do not change. */
MXSDK2_API int MXSDK2Probe_get_ld_Pe(MXSDK2Probe* probe, double* ld, double* Pe, double whiteX, double whiteY);
/* Status codes of the last measurement: colour (RD), JEITA flicker of the
 * selected sensor, FMA flicker, analog values. 0 = normal; the text of a
 * code comes from MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode; -1
 * before any measurement. */
MXSDK2_API int MXSDK2Probe_get_RD(MXSDK2Probe* probe, int* code);
MXSDK2_API int MXSDK2Probe_get_RJEITA(MXSDK2Probe* probe, int* code);
MXSDK2_API int MXSDK2Probe_get_RFMA(MXSDK2Probe* probe, int* code);
MXSDK2_API int MXSDK2Probe_get_RAD(MXSDK2Probe* probe, int* code);

/* ---- Identity ----------------------------------------------------------- */
/* Probe number 1..10 (its place on the instrument). */
MXSDK2_API int MXSDK2Probe_get_Number(MXSDK2Probe* probe, int* number);
/* The probe's ID: its alias, or "P<number>" when it has none. */
MXSDK2_API int MXSDK2Probe_get_ID(MXSDK2Probe* probe, char* text, unsigned long* length);
/* Gives the probe an alias. 422 empty text; 403 a default name P1..P10 or
 * the alias of another probe; 401 on a probe of a clone. */
MXSDK2_API int MXSDK2Probe_put_ID(MXSDK2Probe* probe, const char* id);
/* Serial number, asked from the instrument ("RPR") on every call. */
MXSDK2_API int MXSDK2Probe_get_SerialNO(MXSDK2Probe* probe, char* text, unsigned long* length);
/* Model name and type number (tagProbeType), asked once ("IDP"). */
MXSDK2_API int MXSDK2Probe_get_TypeName(MXSDK2Probe* probe, char* text, unsigned long* length);
MXSDK2_API int MXSDK2Probe_get_TypeNO(MXSDK2Probe* probe, int* type);
/* Firmware version "Ver.a.bb.cccc", asked once ("IDO"). */
MXSDK2_API int MXSDK2Probe_get_MXVersion(MXSDK2Probe* probe, char* text, unsigned long* length);
/* 0 when the expanded flicker sampling counts are available (MX-9 family,
 * or firmware Ver.1.32.0000 or later), 1 when not; 410 null handle. */
MXSDK2_API int MXSDK2Probe_IsExpandedSamplingNumberSupported(MXSDK2Probe* probe);

/* ---- Status and measurement settings -------------------------------------
 * Sent to the instrument; 402 for a value outside its range, 446 for an
 * operation of the MX-9 family only, 444 firmware too old. */
/* Measurement range of a kind 0..2 ("RGS"; fields by family and mode). */
MXSDK2_API int MXSDK2Probe_SetMeasurementRange(MXSDK2Probe* probe, int kind, int mode, int range);
/* The two numbers the instrument reports for a kind 0..2 ("RGR"). */
MXSDK2_API int MXSDK2Probe_GetMeasurementRange(MXSDK2Probe* probe, int kind, int* first, int* second);
/* Temperature change since the zero calibration: now ("STR,p,15") and as
 * recorded with the last measurement. */
MXSDK2_API int MXSDK2Probe_get_CurrDeltaTemp(MXSDK2Probe* probe, double* delta);
MXSDK2_API int MXSDK2Probe_get_LastMeasDeltaTemp(MXSDK2Probe* probe, double* delta);
/* Whether the probe was connected when the instrument was configured. */
MXSDK2_API int MXSDK2Probe_get_ConnectionStatus(MXSDK2Probe* probe, bool* connected);
/* Zero-calibration status ("STR,p,23"). */
MXSDK2_API int MXSDK2Probe_get_ZeroCalStatus(MXSDK2Probe* probe, int* status);
/* Display mode of the probe (SDK numbers 0..15). put: 14 and 15 need the
 * MX-9 family (446) or MX-7 firmware Ver.1.40.0000 (444). */
MXSDK2_API int MXSDK2Probe_get_DisplayMode(MXSDK2Probe* probe, int* mode);
MXSDK2_API int MXSDK2Probe_put_DisplayMode(MXSDK2Probe* probe, int mode);
/* Sync mode 0..5 (not 2: 402) with its frequency (Hz); 423/424 below/above
 * the mode's frequency range. get: the cached mode and frequency. */
MXSDK2_API int MXSDK2Probe_put_SyncMode_New(MXSDK2Probe* probe, int mode, double frequency);
MXSDK2_API int MXSDK2Probe_get_SyncMode_New(MXSDK2Probe* probe, int* mode, double* frequency);
/* Averaging (measurement speed) mode 0..4; 4 = automatic (402 on a body). */
MXSDK2_API int MXSDK2Probe_get_AveragingMode(MXSDK2Probe* probe, int* mode);
MXSDK2_API int MXSDK2Probe_put_AveragingMode(MXSDK2Probe* probe, int mode);
/* Resets the probe's settings on the instrument and reloads its status. */
MXSDK2_API int MXSDK2Probe_InitSettings(MXSDK2Probe* probe);
/* The stored package measurements of a body: the caller's array of *count
 * records; *count receives the number filled (or, with 430, needed). 433
 * not a body; 401 no data. */
MXSDK2_API int MXSDK2Probe_GetPackageData(MXSDK2Probe* probe, tagMXSDK2PackageData* records, unsigned long* count);
/* The flicker sensor (1 ADC, 0 AFE) selected for a flicker display mode. */
MXSDK2_API int MXSDK2Probe_GetSensorOfFlickerType(MXSDK2Probe* probe, int mode, int* sensor);
/* Predicted colour range number ("CRP"; MX-9 family, else 446). */
MXSDK2_API int MXSDK2Probe_GetPredictedColorRange(MXSDK2Probe* probe, int* range);

/* ---- JEITA flicker ---------------------------------------------------------
 * 423/424 a frequency below/above the spectrum axis; 426 the measurement
 * failed; 432 an invalid sampling combination. */
/* Spectrum level at a frequency (Hz) of the last JEITA, waveform or
 * asynchronous data of the selected sensor. */
MXSDK2_API int MXSDK2Probe_GetSpectrum_Overload(MXSDK2Probe* probe, double frequency, double* value);
/* The two SVM spectrum values (amplitude, contribution) at a frequency. */
MXSDK2_API int MXSDK2Probe_GetSpectrum_Overload2(MXSDK2Probe* probe, double frequency, double* amplitude,
                                                 double* contribution);
/* Start, end and step frequency (Hz) of the current spectrum. */
MXSDK2_API int MXSDK2Probe_GetSpectrumParameters(MXSDK2Probe* probe, double* start, double* end, double* step);
/* The JEITA flicker data of the selected sensor into the caller's array of
 * *count doubles. */
MXSDK2_API int MXSDK2Probe_GetJEITAFlickerData(MXSDK2Probe* probe, double* data, unsigned long* count);
/* The three AFE JEITA arrays (x, y, luminance) of the MX-9 family, each of
 * *count doubles. */
MXSDK2_API int MXSDK2Probe_GetJEITAFlickerData9AAFE(MXSDK2Probe* probe, double* x, double* y, double* luminance,
                                                    unsigned long* count);
/* JEITA measurement time, s (1 / frequency resolution). */
MXSDK2_API int MXSDK2Probe_GetJEITAMeasureTime(MXSDK2Probe* probe, double* seconds);
/* Frequency resolution (Hz); the sampling-count code is chosen from it. */
MXSDK2_API int MXSDK2Probe_SetJEITAFlickerParams(MXSDK2Probe* probe, double resolution);
/* Frequency resolution with an explicit sampling-count code. */
MXSDK2_API int MXSDK2Probe_SetJEITAFlickerParams_Overload(MXSDK2Probe* probe, double resolution, int code);
/* MX-9 family (446): JEITA measurement mode 0 (value = frequency
 * resolution) or 1 (value = fixed frequency, 0.5..240 Hz); 402 otherwise. */
MXSDK2_API int MXSDK2Probe_SetJEITAFlickerParams_Overload2(MXSDK2Probe* probe, int mode, double value);
/* MX-9 family (446): the JEITA measurement mode and its value. */
MXSDK2_API int MXSDK2Probe_GetJEITAFlickerParams_Overload(MXSDK2Probe* probe, int* mode, double* value);
/* Resolution and sampling-count code of the sensor selected for JEITA. */
MXSDK2_API int MXSDK2Probe_GetJEITAFlickerParams(MXSDK2Probe* probe, double* resolution, int* code);

/* ---- Waveforms -------------------------------------------------------------- */
/* Sampling, count and filter of the selected waveform sensor. */
MXSDK2_API int MXSDK2Probe_SetWaveformParams(MXSDK2Probe* probe, int sampling, int count, int filter);
MXSDK2_API int MXSDK2Probe_GetWaveformParams(MXSDK2Probe* probe, int* sampling, int* count, int* filter);
/* The full waveform condition ("WCS,1,1,..."): mode, number, sampling
 * frequency (Hz), option, condition switch. Get: MX-9 family (446). */
MXSDK2_API int MXSDK2Probe_SetWaveformParams_Overload(MXSDK2Probe* probe, int mode, int number, double frequency,
                                                      int option, int conditionSwitch);
MXSDK2_API int MXSDK2Probe_GetWaveformParams_Overload(MXSDK2Probe* probe, int* mode, int* number, double* frequency,
                                                      int* option, int* conditionSwitch);
/* How the sampling condition is given; set re-sends the parameters. */
MXSDK2_API int MXSDK2Probe_SetWaveformConditionSwitch(MXSDK2Probe* probe, int conditionSwitch);
MXSDK2_API int MXSDK2Probe_GetWaveformConditionSwitch(MXSDK2Probe* probe, int* conditionSwitch);
/* Waveform measurement status of the selected sensor. */
MXSDK2_API int MXSDK2Probe_get_RWaveform(MXSDK2Probe* probe, int* status);
/* Number of samples of the current waveform, VRR or asynchronous data. */
MXSDK2_API int MXSDK2Probe_get_WaveformDataNumber(MXSDK2Probe* probe, unsigned long* count);
/* The last waveform (selected sensor, VRR or asynchronous data): the
 * samples and the filtered samples, each into the caller's array of *count
 * doubles, and the sampling interval (s). 401 without waveform support. */
MXSDK2_API int MXSDK2Probe_GetWaveformData(MXSDK2Probe* probe, double* wave, double* filtered, unsigned long* count,
                                           double* seconds);
/* MX-9 family (446): one of the series 0..4 (the ADC sensor: series 1). */
MXSDK2_API int MXSDK2Probe_GetWaveformData_Overload(MXSDK2Probe* probe, int series, double* wave, double* filtered,
                                                    unsigned long* count, double* seconds);
/* MX-9 family (446): all five AFE series at once, each as samples and
 * filtered samples, ten arrays of *count doubles (402 when the series
 * differ in length). */
MXSDK2_API int MXSDK2Probe_GetWaveformData_Overload2(MXSDK2Probe* probe, double* X, double* Xf, double* Y, double* Yf,
                                                     double* Z, double* Zf, double* x, double* xf, double* y,
                                                     double* yf, unsigned long* count, double* seconds);
/* Peak frequency (Hz) of the last JEITA or waveform spectrum. */
MXSDK2_API int MXSDK2Probe_get_PeakFrequency(MXSDK2Probe* probe, double* frequency);
/* Point count and start, end, step frequency (Hz) of the current flicker
 * conditions. */
MXSDK2_API int MXSDK2Probe_GetFlickerDerivedParams(MXSDK2Probe* probe, int* count, double* start, double* end,
                                                   double* step);
/* Emission and V-sync frequency (Hz) detected by the last detection
 * (MXSDK2Mx_DetectEmissionFrequency, MXSDK2Mx_DetectVSync); nothing is
 * written when none was detected. */
MXSDK2_API int MXSDK2Probe_GetDetectedEmissionFrequency(MXSDK2Probe* probe, double* frequency);
MXSDK2_API int MXSDK2Probe_GetDetectedVSync(MXSDK2Probe* probe, double* frequency);
/* (max-min)/(max+min) x 100 and (max-min)/mean x 100 of the last waveform, %;
 * 438 no waveform. */
MXSDK2_API int MXSDK2Probe_GetModulationDepth(MXSDK2Probe* probe, double* percent);
MXSDK2_API int MXSDK2Probe_GetWaveformDepth(MXSDK2Probe* probe, double* percent);

/* ---- SVM ---------------------------------------------------------------------- */
/* Peak-search mode of the SVM evaluation, and whether the SVM threshold
 * curve of the user plug-in is in use. */
MXSDK2_API int MXSDK2Probe_SetSVMFindPeakMode(MXSDK2Probe* probe, bool on);
MXSDK2_API int MXSDK2Probe_GetSVMFindPeakMode(MXSDK2Probe* probe, bool* on);
MXSDK2_API int MXSDK2Probe_GetUserTmMode(MXSDK2Probe* probe, bool* on);

MXSDK2_END_C

#endif
