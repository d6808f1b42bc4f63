/*
 * MXSDK2Mx: one connected instrument (an instrument body or a main unit
 * with up to ten probes). It carries every instrument setting, measurement,
 * calibration, stored-data and CSV operation; the measured values are read
 * through the probes (MXSDK2Probe.h) of its output-probe collection.
 *
 * The handle belongs to the SDK (MXSDK2Handles.h): MXSDK2Mx3_get_SingleMx
 * and the MXSDK2Mxs_get_Item... functions give it, and it lives until the
 * structural call that disconnects its instrument. An instrument whose port
 * was lost keeps answering through its handle (with port errors) until the
 * next structural call of the root removes it.
 *
 * Results of every function: 0 success; 410 null handle or null pointer
 * (1 for the functions marked "null handle: 1"); 401 not possible now (for
 * example not connected, or a mode that excludes it); 402 an argument out
 * of range or one the command cannot carry (nothing is sent); 404 a
 * malformed reply or no memory; 423/424 below/above a range; 426 the
 * measurement failed (the probes' status codes tell why); 433 only on an
 * instrument body; 436 another thread is talking to the instrument; 440 not
 * on a body; 444 firmware too old; 446 MX-9 family only; 500 + nn the
 * instrument's ERnn; 2xx serial and 3xx TCP port failures.
 *
 * Text outputs and in/out counts follow MXSDK2Handles.h. Calibration
 * colours are 0 red, 1 green, 2 blue, 3 white.
 */
#ifndef MXSDK2_MX_H
#define MXSDK2_MX_H

#include "MXSDK2Handles.h"
#include "MXSDK2StoredData.h"
#include "MXSDK2TriggerRecords.h"

/* A callback of the instrument: called with the event's record (see each
 * setter; MXSDK2TriggerRecords.h) and the user pointer given with it, on a
 * thread of the SDK. */
typedef void (*MXSDK2CallbackFunction)(void* event, void* user);

#ifdef __cplusplus
class MXSDK2MxImpl;
class MXSDK2MxData;

/* The C++ form: each method is the C function MXSDK2Mx_<name> below (the
 * overloads as named there), with the handle as `this`. */
class MXSDK2_API MXSDK2Mx {
public:
    MXSDK2Mx(const MXSDK2Mx&) = delete;
    MXSDK2Mx& operator=(const MXSDK2Mx&) = delete;

    /* Collections and identity. */
    int get_Probes(MXSDK2Probes** probes);
    int get_OutputProbes(MXSDK2OutputProbes** probes);
    int get_Memory(MXSDK2Memory** memory);
    int get_SingleProbe(MXSDK2Probe** probe);
    int get_DisplayProbe(char* text, unsigned long* length);
    int put_DisplayProbe(const char* probe);
    int SetDisplayProbe(int number);
    int get_MXType(char* text, unsigned long* length);
    int get_MXVersion(char* text, unsigned long* length);
    int get_Number(int* number);
    int get_PortID(char* text, unsigned long* length);
    int get_ID(char* text, unsigned long* length);
    int put_ID(const char* id);
    int get_SerialNO(char* text, unsigned long* length);
    int get_TypeNO(int* type);
    int get_RemoteMode(int* mode);
    int put_RemoteMode(int mode);
    int IsExpandedSamplingNumberSupported();
    int IsWaveformSupported();
    int GetConnectionAddress(char* text, unsigned long* length);

    /* Measurement. */
    int Measure();
    int Measure(int sampleCount);
    int PackageMeasure(int count);
    int CalZero();
    int CalZero(bool flag);
    int DetectEmissionFrequency();
    int DetectVSync(double frequency);
    int GetExtSyncFrequency(double* frequency);
    int GetDeviceStatus();
    int InitSettings();

    /* Display, sync, speed and unit settings. */
    int get_SyncMode(double* value);
    int get_SyncMode(int* mode, double* frequency);
    int put_SyncMode(double value);
    int put_SyncMode(int mode, double frequency);
    int get_DisplayMode(int* mode);
    int put_DisplayMode(int mode);
    int get_DisplayDigits(int* digits);
    int put_DisplayDigits(int digits);
    int get_AveragingMode(int* mode);
    int put_AveragingMode(int mode);
    int get_BrightnessUnit(int* unit);
    int put_BrightnessUnit(int unit);
    int get_CalStandard(int* standard);
    int put_CalStandard(int standard);
    int SetAnalogRange(double plus, double minus);
    int GetAnalogRange(double* plus, double* minus);
    int SetFMAAnalogRange(double range);
    int GetFMAAnalogRange(double* range);
    int SetPWROnStatus();
    int GetAveragingMeasMode(int* colour, int* fma);
    int SetAveragingMeasMode(int colour, int fma);
    int SetLEDDspMode(int mode);
    int GetLEDDspMode(int* mode);
    int SetColorFlickerMeas(int on);
    int GetColorFlickerMeas(int* on);
    int put_NegativeValue(int on);
    int get_NegativeValue(int* on);
    int SetMesSwitch(int value);
    int GetMesSwitch(int* value);
    int put_IntegrationMode(int mode);
    int put_IntegrationMode(int mode, int half);
    int get_IntegrationMode(int* mode);
    int get_IntegrationMode(int* mode, int* half);
    int put_ExternalSignalVoltage(int voltage);
    int get_ExternalSignalVoltage(int* voltage);
    int SetLHMode(int mode);
    int GetLHMode(int* mode);
    int SetCutoffFrequencyMode(int on, int frequency);
    int GetCutoffFrequencyMode(int* on, int* frequency);

    /* Calibration. */
    int SetAnalyzerCalMode();
    int ResetAnalyzerCalMode();
    int SetAnalyzerCalData(int colour);
    int Enter();
    int SetLvxyCalMode();
    int SetLvxyCalMode(bool on);
    int ResetLvxyCalMode();
    int SetLvxyCalData(int colour, double x, double y, double Lv);
    int CalibMeasure(int colour);
    int CalibMeasure(int colour, int level);
    int CalibMeasure(int ndMode, int colour, int count, int* judgment, double* Lv, double* ratio);
    int CalibMeasure(int mode, int colour, int level, int count, int* warning);
    int GetNDCalibKind(int channel, int* calibrationKind, int* ndKind);
    int GetNDCalibStatus(int* colour0, int* colour1, int* colour2, int* colour3);

    /* Flicker measurement parameters. */
    int SetJEITAFlickerParams(double resolution);
    int SetJEITAFlickerParams(double resolution, int code);
    int SetJEITAFlickerParams(int mode, double value);
    int GetJEITAFlickerParams(double* resolution, int* code);
    int GetJEITAFlickerParams(int* mode, double* value);
    int SetWaveformParams(int sampling, int count, int filter);
    int SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch);
    int GetWaveformParams(int* sampling, int* count, int* filter);
    int GetWaveformParams(int* mode, int* number, double* frequency, int* option, int* conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int GetWaveformConditionSwitch(int* conditionSwitch);
    int SetWaveformFilterType(int type);
    int GetWaveformFilterType(int* type);
    int SetLPFCutoffFrequency(int hz);
    int GetLPFCutoffFrequency(int* hz);
    int SetVRRFlickerParams(int sensor, double frequency, int count);
    int GetVRRFlickerParams(int sensor, double* frequency, int* count);
    int SetVRRFlickerTrendInterval(double seconds);
    int GetVRRFlickerTrendInterval(double* seconds);
    int GetVRRFlickerValue(double* value);
    int get_VRRFTrendDataNumber(unsigned long* count);
    int GetVRRFlickerTrend(double* trend, unsigned long* count);

    /* Flicker sensitivity profiles. */
    int GetCurrentFlickerSensitivityFactorProfile(int* profile);
    int SetCurrentFlickerSensitivityFactorProfile(int profile);
    int GetFlickerSensitivityFactorAttribs(int profile, double* start, double* end, double* step, unsigned int* count);
    int SetFlickerSensitivityFactorAttribs(int profile, double start, double end, double step, unsigned int count);
    int GetFlickerSensitivityFactorData(int profile, unsigned int count, double* gain);
    int SetFlickerSensitivityFactorData(int profile, unsigned int count, double* gain);
    int GetFlickerSensitivityFactorData(int profile, unsigned int count, int* format, double* first, double* second);
    int SetFlickerSensitivityFactorData(int profile, unsigned int count, int format, double* first, double* second);
    int SaveFlickerSensitivityFactorToFile(int profile, const char* path);
    int LoadFlickerSensitivityFactorFromFile(int profile, const char* path);

    /* External trigger and callbacks. */
    int EnableExtlTrgrMeas(bool on);
    int put_ExtlTrgrMeasDelay(int ms);
    int get_ExtlTrgrMeasDelay(int* ms);
    int get_ExtlTrgrMeasMode(bool* on);
    int SetExeCalZeroCallback(MXSDK2CallbackFunction callback, void* user);
    int SetTrgrMeasReceivedCallback(MXSDK2CallbackFunction callback, void* user);
    int SetTrgrMeasReplyCallback(MXSDK2CallbackFunction callback, void* user);
    int SetLogSaveCallback(MXSDK2CallbackFunction callback, void* user);

    /* Raw commands. */
    int Command(const char* command, char* reply, unsigned long* length);

    /* Interval measurement and stored data. */
    int GetIntervalLogNum(int* count);
    int GetIntervalMeasMode(int* mode);
    int SetIntervalMeasMode(int mode);
    int GetIntervalMeasParams(int* interval, int* count, int* averaging, double* value);
    int SetIntervalMeasParams(int interval, int count, int averaging, double value);
    int GetMeasurementData(int number, tagMXSDK2MeasData* records, unsigned long* count);
    int GetIntervalMetadata(int log, tagMXSDK2IntervalMetadata* metadata);
    int GetIntervalData(int log, int probe, int first, tagMXSDK2IntervalData* records, unsigned long* count);
    int DeleteMeasurementData(int number);
    int DeleteIntervalData();
    int SaveMeasurementDataToCsv(int number, int type, const char* path);
    int SaveMeasurementDataToCsv(int number, int type, const char* path, int dateFormat);
    int SaveIntervalDataToCsv(int log, const char* path);
    int SaveIntervalDataToCsv(int log, const char* path, int dateFormat);
    int CancelSaveIntervalDataToCsv();

    /* Body settings. */
    int GetAutoZeroCal(int* on);
    int SetAutoZeroCal(int on);
    int GetBodyDate(int* year, int* month, int* day, int* hour, int* minute, int* second, int* format);
    int SetBodyDate(int format);
    int GetLCDBrightness(int* mode, int* level);
    int SetLCDBrightness(int mode, int level);
    int GetLanguage(int* language);
    int SetLanguage(int language);
    int GetBuzzerMode(int* mode);
    int SetBuzzerMode(int mode);
    int GetBaudRate(int* rate);
    int SetBaudRate(int rate);
    int GetAutoPowerSavingMode(int* on, int* time);
    int SetAutoPowerSavingMode(int on, int time);
    int GetAutoStoreMeasData(int* on);
    int SetAutoStoreMeasData(int on);
    int GetBatteryStatus(int* status);
    int GetPowerSupplyStatus(int* external);
    int OpenShutterForProbes(int probe);
    int CloseShutterForProbes(int probe);
    int GetEthConnParams(int* mode, char* address, char* mask, char* gateway);
    int SetEthConnParams(int mode, const char* address, const char* mask, const char* gateway);
    int GetBluetoothConnMode(int* mode);
    int SetBluetoothConnMode(int mode);

    MXSDK2_INTERNAL MXSDK2MxImpl* GetImpl() const { return m_pImpl; }
    MXSDK2_INTERNAL MXSDK2MxData* GetData() const { return m_pData; }

private:
    /* Made and destroyed by the SDK's instrument set only; a client never
     * creates or frees one (MXSDK2Handles.h). */
    explicit MXSDK2Mx(MXSDK2MxImpl* impl);
    ~MXSDK2Mx();
    template <class>
    friend class MXSDK2MxsDataOf;
    friend struct MXSDK2HandleTestPeer;

    MXSDK2MxImpl* m_pImpl; /* the instrument object; not owned */
    MXSDK2MxData* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* ---- Collections and identity -----------------------------------------------
 * The three collection handles belong to the instrument handle and keep
 * their addresses while it lives; getting them sends nothing. */
MXSDK2_API int MXSDK2Mx_get_Probes(MXSDK2Mx* mx, MXSDK2Probes** probes);
MXSDK2_API int MXSDK2Mx_get_OutputProbes(MXSDK2Mx* mx, MXSDK2OutputProbes** probes);
MXSDK2_API int MXSDK2Mx_get_Memory(MXSDK2Mx* mx, MXSDK2Memory** memory);
/* The probe of a single-probe configuration (MXSDK2Mx3_AutoConnect): 401
 * when the instrument was not configured for a single probe. */
MXSDK2_API int MXSDK2Mx_get_SingleProbe(MXSDK2Mx* mx, MXSDK2Probe** probe);
/* ID of the display probe (the one whose values the instrument shows). */
MXSDK2_API int MXSDK2Mx_get_DisplayProbe(MXSDK2Mx* mx, char* text, unsigned long* length);
/* Selects the display probe by its ID or number text ("DPR"); 422 no such
 * probe. By number 1..10: */
MXSDK2_API int MXSDK2Mx_put_DisplayProbe(MXSDK2Mx* mx, const char* probe);
MXSDK2_API int MXSDK2Mx_SetDisplayProbe(MXSDK2Mx* mx, int number);
/* Model name and firmware version ("IDO,1"). */
MXSDK2_API int MXSDK2Mx_get_MXType(MXSDK2Mx* mx, char* text, unsigned long* length);
MXSDK2_API int MXSDK2Mx_get_MXVersion(MXSDK2Mx* mx, char* text, unsigned long* length);
/* The instrument number given when connecting. */
MXSDK2_API int MXSDK2Mx_get_Number(MXSDK2Mx* mx, int* number);
/* "USB", "ETHERNET", "BLUETOOTH", or for RS-232C the serial device path. */
MXSDK2_API int MXSDK2Mx_get_PortID(MXSDK2Mx* mx, char* text, unsigned long* length);
/* The instrument's ID: its alias, "MX<number>" by default. put: 417 null or
 * empty; 403 a default name or the alias of another instrument. */
MXSDK2_API int MXSDK2Mx_get_ID(MXSDK2Mx* mx, char* text, unsigned long* length);
MXSDK2_API int MXSDK2Mx_put_ID(MXSDK2Mx* mx, const char* id);
/* Serial number ("RPR"). */
MXSDK2_API int MXSDK2Mx_get_SerialNO(MXSDK2Mx* mx, char* text, unsigned long* length);
/* Remote mode ("COM"): 0 off, 1 on, 2 on and the keys locked. */
MXSDK2_API int MXSDK2Mx_put_RemoteMode(MXSDK2Mx* mx, int mode);
/* 0 when the expanded JEITA sampling counts are available (firmware
 * Ver.1.32.0000 or later), 1 when not. */
MXSDK2_API int MXSDK2Mx_IsExpandedSamplingNumberSupported(MXSDK2Mx* mx);
/* The port's device path or IP address; 425 when the port cannot tell. */
MXSDK2_API int MXSDK2Mx_GetConnectionAddress(MXSDK2Mx* mx, char* text, unsigned long* length);

/* ---- Measurement --------------------------------------------------------------
 * The values go to the output probes; read them there. */
/* One measurement with every output probe. */
MXSDK2_API int MXSDK2Mx_Measure(MXSDK2Mx* mx);
/* Asynchronous sampling of sampleCount 1..99999 samples (USB only). */
MXSDK2_API int MXSDK2Mx_Measure_Overload(MXSDK2Mx* mx, int sampleCount);
/* Package measurement of `count` measurements, kept in the body; read them
 * with MXSDK2Probe_GetPackageData. */
MXSDK2_API int MXSDK2Mx_PackageMeasure(MXSDK2Mx* mx, int count);
/* Zero calibration ("ZRC" with the date and time, once more without the
 * date when the instrument answers ER10). The flag form inverts the flag
 * into the command. Null handle: 1 for the flag form. */
MXSDK2_API int MXSDK2Mx_CalZero(MXSDK2Mx* mx);
MXSDK2_API int MXSDK2Mx_CalZero_Overload(MXSDK2Mx* mx, bool flag);
/* Emission-frequency detection of every probe ("MLS") and V-sync detection
 * near a frequency, 10..240 Hz ("MVS"); read the results with MXSDK2Probe_
 * GetDetectedEmissionFrequency / GetDetectedVSync. Null handle: 1. */
MXSDK2_API int MXSDK2Mx_DetectEmissionFrequency(MXSDK2Mx* mx);
MXSDK2_API int MXSDK2Mx_DetectVSync(MXSDK2Mx* mx, double frequency);
/* The external sync frequency, Hz ("EXF"; MX-9 family). Null handle: 1. */
MXSDK2_API int MXSDK2Mx_GetExtSyncFrequency(MXSDK2Mx* mx, double* frequency);
/* Reads the device status of the display probe ("STR,p,23"). */
MXSDK2_API int MXSDK2Mx_GetDeviceStatus(MXSDK2Mx* mx);
/* Restores the initial settings ("RST"), then the display probe, memory
 * channel and output probes, and reads the status again. */
MXSDK2_API int MXSDK2Mx_InitSettings(MXSDK2Mx* mx);

/* ---- Display, sync, speed and unit settings -----------------------------------
 * A get returns the value of the last successful set or status read. */
/* Sync mode as one number: a mode 0..5, or an internal-sync frequency. */
MXSDK2_API int MXSDK2Mx_get_SyncMode(MXSDK2Mx* mx, double* value);
MXSDK2_API int MXSDK2Mx_put_SyncMode(MXSDK2Mx* mx, double value);
/* Sync mode 0..5 with its frequency, Hz ("SCS"); mode 2 (external) gives
 * the frequency the instrument measured. */
MXSDK2_API int MXSDK2Mx_get_SyncMode_New(MXSDK2Mx* mx, int* mode, double* frequency);
MXSDK2_API int MXSDK2Mx_put_SyncMode_New(MXSDK2Mx* mx, int mode, double frequency);
/* Display mode (SDK numbers 0..15; "MDS"); get asks the instrument. */
MXSDK2_API int MXSDK2Mx_get_DisplayMode(MXSDK2Mx* mx, int* mode);
MXSDK2_API int MXSDK2Mx_put_DisplayMode(MXSDK2Mx* mx, int mode);
/* Number of display digits ("SNF"). */
MXSDK2_API int MXSDK2Mx_get_DisplayDigits(MXSDK2Mx* mx, int* digits);
MXSDK2_API int MXSDK2Mx_put_DisplayDigits(MXSDK2Mx* mx, int digits);
/* Averaging (measurement speed) mode ("FSC"). */
MXSDK2_API int MXSDK2Mx_get_AveragingMode(MXSDK2Mx* mx, int* mode);
MXSDK2_API int MXSDK2Mx_put_AveragingMode(MXSDK2Mx* mx, int mode);
/* Luminance unit ("LUS"): 0 fL, 1 cd/m2. */
MXSDK2_API int MXSDK2Mx_get_BrightnessUnit(MXSDK2Mx* mx, int* unit);
MXSDK2_API int MXSDK2Mx_put_BrightnessUnit(MXSDK2Mx* mx, int unit);
/* Calibration standard ("MSS"): 1 or 2. */
MXSDK2_API int MXSDK2Mx_get_CalStandard(MXSDK2Mx* mx, int* standard);
MXSDK2_API int MXSDK2Mx_put_CalStandard(MXSDK2Mx* mx, int standard);
/* Analog display range of the current display mode, and the FMA analog
 * range ("ARS", "STR,5"). */
MXSDK2_API int MXSDK2Mx_SetAnalogRange(MXSDK2Mx* mx, double plus, double minus);
MXSDK2_API int MXSDK2Mx_GetAnalogRange(MXSDK2Mx* mx, double* plus, double* minus);
MXSDK2_API int MXSDK2Mx_SetFMAAnalogRange(MXSDK2Mx* mx, double range);
MXSDK2_API int MXSDK2Mx_GetFMAAnalogRange(MXSDK2Mx* mx, double* range);
/* Makes the current settings the power-on settings ("INI"). */
MXSDK2_API int MXSDK2Mx_SetPWROnStatus(MXSDK2Mx* mx);
/* Averaging counts of colour and FMA measurements, 1..20 each ("MTS"). */
MXSDK2_API int MXSDK2Mx_GetAveragingMeasMode(MXSDK2Mx* mx, int* colour, int* fma);
MXSDK2_API int MXSDK2Mx_SetAveragingMeasMode(MXSDK2Mx* mx, int colour, int fma);
/* LED display mode ("LDS", "LDR"). */
MXSDK2_API int MXSDK2Mx_SetLEDDspMode(MXSDK2Mx* mx, int mode);
MXSDK2_API int MXSDK2Mx_GetLEDDspMode(MXSDK2Mx* mx, int* mode);
/* Colour and flicker measured together ("MMS"), where the display mode
 * allows it. */
MXSDK2_API int MXSDK2Mx_SetColorFlickerMeas(MXSDK2Mx* mx, int on);
MXSDK2_API int MXSDK2Mx_GetColorFlickerMeas(MXSDK2Mx* mx, int* on);
/* 1: negative X, Y, Z are kept; 0: they are stored as 0. */
MXSDK2_API int MXSDK2Mx_put_NegativeValue(MXSDK2Mx* mx, int on);
MXSDK2_API int MXSDK2Mx_get_NegativeValue(MXSDK2Mx* mx, int* on);
/* Integration mode ("VSN"); the one-value forms leave the second value at
 * its default. */
MXSDK2_API int MXSDK2Mx_put_IntegrationMode_Overload(MXSDK2Mx* mx, int mode);
MXSDK2_API int MXSDK2Mx_put_IntegrationMode(MXSDK2Mx* mx, int mode, int half);
MXSDK2_API int MXSDK2Mx_get_IntegrationMode_Overload(MXSDK2Mx* mx, int* mode);
MXSDK2_API int MXSDK2Mx_get_IntegrationMode(MXSDK2Mx* mx, int* mode, int* half);
/* External signal voltage ("VSV"; a body with firmware Ver.1.25.0000 or
 * later). Null handle: 1. */
MXSDK2_API int MXSDK2Mx_put_ExternalSignalVoltage(MXSDK2Mx* mx, int voltage);
MXSDK2_API int MXSDK2Mx_get_ExternalSignalVoltage(MXSDK2Mx* mx, int* voltage);
/* LH mode ("LHS"; MX-9 family). Null handle: 1. */
MXSDK2_API int MXSDK2Mx_SetLHMode(MXSDK2Mx* mx, int mode);
MXSDK2_API int MXSDK2Mx_GetLHMode(MXSDK2Mx* mx, int* mode);
/* Cut-off frequency mode ("CMS"; MX-9 family). Null handle: 1. */
MXSDK2_API int MXSDK2Mx_SetCutoffFrequencyMode(MXSDK2Mx* mx, int on, int frequency);
MXSDK2_API int MXSDK2Mx_GetCutoffFrequencyMode(MXSDK2Mx* mx, int* on, int* frequency);

/* ---- Calibration ------------------------------------------------------------- */
/* Analyzer (RGB) calibration mode of the display probe ("CAL,1"/"CAL,0");
 * SetAnalyzerCalData measures one colour in it. */
MXSDK2_API int MXSDK2Mx_SetAnalyzerCalMode(MXSDK2Mx* mx);
MXSDK2_API int MXSDK2Mx_ResetAnalyzerCalMode(MXSDK2Mx* mx);
MXSDK2_API int MXSDK2Mx_SetAnalyzerCalData(MXSDK2Mx* mx, int colour);
/* Finishes a calibration into the current memory channel ("ETR"). */
MXSDK2_API int MXSDK2Mx_Enter(MXSDK2Mx* mx);
/* User (Lvxy) calibration mode ("UCS"); the flag form: null handle 1. */
MXSDK2_API int MXSDK2Mx_SetLvxyCalMode(MXSDK2Mx* mx);
MXSDK2_API int MXSDK2Mx_SetLvxyCalMode_Overload(MXSDK2Mx* mx, bool on);
MXSDK2_API int MXSDK2Mx_ResetLvxyCalMode(MXSDK2Mx* mx);
/* One target colour of the user calibration: x, y and Lv. */
MXSDK2_API int MXSDK2Mx_SetLvxyCalData(MXSDK2Mx* mx, int colour, double x, double y, double Lv);
/* Measurements while a user calibration is open (the values go to the
 * display probe; 436 during external-trigger measurement): one colour; one
 * colour at a tone level 0..255 (multi-channel calibration); mode 3 with a
 * level and an averaging count 1..25, returning a warning. */
MXSDK2_API int MXSDK2Mx_CalibMeasure(MXSDK2Mx* mx, int colour);
MXSDK2_API int MXSDK2Mx_CalibMeasure_Overload2(MXSDK2Mx* mx, int colour, int level);
MXSDK2_API int MXSDK2Mx_CalibMeasure_Overload3(MXSDK2Mx* mx, int mode, int colour, int level, int count, int* warning);
/* The ND-filter measurement of the MX-9 family: ND mode 0 or 1, colour,
 * count 1..25; returns the judgment, Lv and the ratio. Null handle: 1. */
MXSDK2_API int MXSDK2Mx_CalibMeasure_Overload(MXSDK2Mx* mx, int ndMode, int colour, int count, int* judgment,
                                              double* Lv, double* ratio);
/* MX-9 family: the calibration kind and the ND kind of a channel 0..99
 * ("CMR", "TDR"); the ND-measured flags (0/1) of the four calibration
 * colours of the open calibration. Null handle: 1. */
MXSDK2_API int MXSDK2Mx_GetNDCalibKind(MXSDK2Mx* mx, int channel, int* calibrationKind, int* ndKind);
MXSDK2_API int MXSDK2Mx_GetNDCalibStatus(MXSDK2Mx* mx, int* colour0, int* colour1, int* colour2, int* colour3);

/* ---- Flicker measurement parameters --------------------------------------------- */
/* JEITA frequency resolution (Hz) for every probe; the sampling-count code
 * is chosen from it, or given. */
MXSDK2_API int MXSDK2Mx_SetJEITAFlickerParams(MXSDK2Mx* mx, double resolution);
MXSDK2_API int MXSDK2Mx_SetJEITAFlickerParams_Overload(MXSDK2Mx* mx, double resolution, int code);
MXSDK2_API int MXSDK2Mx_GetJEITAFlickerParams(MXSDK2Mx* mx, double* resolution, int* code);
/* MX-9 family: JEITA mode 0 (value = resolution) or 1 (value = a fixed
 * frequency, 0.5..240 Hz). Null handle: 1. */
MXSDK2_API int MXSDK2Mx_SetJEITAFlickerParams_Overload2(MXSDK2Mx* mx, int mode, double value);
MXSDK2_API int MXSDK2Mx_GetJEITAFlickerParams_Overload(MXSDK2Mx* mx, int* mode, double* value);
/* Waveform sampling, count and filter ("WCS"; needs waveform support). */
MXSDK2_API int MXSDK2Mx_SetWaveformParams(MXSDK2Mx* mx, int sampling, int count, int filter);
MXSDK2_API int MXSDK2Mx_GetWaveformParams(MXSDK2Mx* mx, int* sampling, int* count, int* filter);
/* Asynchronous waveform condition: mode, number, sampling frequency (Hz),
 * option and condition switch. Null handle: 1. */
MXSDK2_API int MXSDK2Mx_SetWaveformParams_Overload(MXSDK2Mx* mx, int mode, int number, double frequency, int option,
                                                   int conditionSwitch);
MXSDK2_API int MXSDK2Mx_GetWaveformParams_Overload(MXSDK2Mx* mx, int* mode, int* number, double* frequency, int* option,
                                                   int* conditionSwitch);
/* Which waveform parameter set is used; set re-sends the parameters. */
MXSDK2_API int MXSDK2Mx_SetWaveformConditionSwitch(MXSDK2Mx* mx, int conditionSwitch);
MXSDK2_API int MXSDK2Mx_GetWaveformConditionSwitch(MXSDK2Mx* mx, int* conditionSwitch);
/* Digital filter 0..7 and low-pass cut-off 1..1500 Hz of the waveform
 * evaluation of every probe. */
MXSDK2_API int MXSDK2Mx_SetWaveformFilterType(MXSDK2Mx* mx, int type);
MXSDK2_API int MXSDK2Mx_GetWaveformFilterType(MXSDK2Mx* mx, int* type);
MXSDK2_API int MXSDK2Mx_SetLPFCutoffFrequency(MXSDK2Mx* mx, int hz);
MXSDK2_API int MXSDK2Mx_GetLPFCutoffFrequency(MXSDK2Mx* mx, int* hz);
/* VRR flicker of one sensor (1 ADC, 0 AFE): sampling frequency (Hz) and
 * sample count ("VCS"); the trend interval 0.1..0.5 s; the VRR value of
 * the display probe; the trend (the caller's array of *count doubles).
 * Null handle: 1. */
MXSDK2_API int MXSDK2Mx_SetVRRFlickerParams(MXSDK2Mx* mx, int sensor, double frequency, int count);
MXSDK2_API int MXSDK2Mx_GetVRRFlickerParams(MXSDK2Mx* mx, int sensor, double* frequency, int* count);
MXSDK2_API int MXSDK2Mx_SetVRRFlickerTrendInterval(MXSDK2Mx* mx, double seconds);
MXSDK2_API int MXSDK2Mx_GetVRRFlickerTrendInterval(MXSDK2Mx* mx, double* seconds);
MXSDK2_API int MXSDK2Mx_GetVRRFlickerValue(MXSDK2Mx* mx, double* value);
MXSDK2_API int MXSDK2Mx_get_VRRFTrendDataNumber(MXSDK2Mx* mx, unsigned long* count);
MXSDK2_API int MXSDK2Mx_GetVRRFlickerTrend(MXSDK2Mx* mx, double* trend, unsigned long* count);

/* ---- Flicker sensitivity profiles ------------------------------------------------
 * Profile 0 is the standard curve, profile 1 the user's; frequencies in Hz.
 * Arrays are the caller's, `count` values each. */
MXSDK2_API int MXSDK2Mx_GetCurrentFlickerSensitivityFactorProfile(MXSDK2Mx* mx, int* profile);
/* Selects the profile for every probe; 443 for profile 1 without data. */
MXSDK2_API int MXSDK2Mx_SetCurrentFlickerSensitivityFactorProfile(MXSDK2Mx* mx, int profile);
/* Start, end and step frequency and the point count of a profile; set
 * replaces the user profile by a flat curve over the new range. */
MXSDK2_API int MXSDK2Mx_GetFlickerSensitivityFactorAttribs(MXSDK2Mx* mx, int profile, double* start, double* end,
                                                           double* step, unsigned int* count);
MXSDK2_API int MXSDK2Mx_SetFlickerSensitivityFactorAttribs(MXSDK2Mx* mx, int profile, double start, double end,
                                                           double step, unsigned int count);
/* The gains of a profile. */
MXSDK2_API int MXSDK2Mx_GetFlickerSensitivityFactorData(MXSDK2Mx* mx, int profile, unsigned int count, double* gain);
MXSDK2_API int MXSDK2Mx_SetFlickerSensitivityFactorData(MXSDK2Mx* mx, int profile, unsigned int count, double* gain);
/* The data as gain and phase (format 1) or real and imaginary parts
 * (format 2). */
MXSDK2_API int MXSDK2Mx_GetFlickerSensitivityFactorData_Overload(MXSDK2Mx* mx, int profile, unsigned int count,
                                                                 int* format, double* first, double* second);
MXSDK2_API int MXSDK2Mx_SetFlickerSensitivityFactorData_Overload(MXSDK2Mx* mx, int profile, unsigned int count,
                                                                 int format, double* first, double* second);
/* A tab-separated weighting-factor file (path in UTF-8); writing: profile
 * 1 only, 406 when it cannot be written whole. Loading selects the
 * profile. */
MXSDK2_API int MXSDK2Mx_SaveFlickerSensitivityFactorToFile(MXSDK2Mx* mx, int profile, const char* path);
MXSDK2_API int MXSDK2Mx_LoadFlickerSensitivityFactorFromFile(MXSDK2Mx* mx, int profile, const char* path);

/* ---- External trigger and callbacks --------------------------------------------
 * A callback is stored with its user pointer (a null function removes it)
 * and called on a thread of the SDK while the SDK holds the instrument's
 * lock: it may call this instrument's functions, and must not wait for
 * another thread that does. */
/* External-trigger measurement on ("MES,2", "TMS") or off. */
MXSDK2_API int MXSDK2Mx_EnableExtlTrgrMeas(MXSDK2Mx* mx, bool on);
/* Delay between trigger and measurement, 0..1000 ms ("TDS"). */
MXSDK2_API int MXSDK2Mx_put_ExtlTrgrMeasDelay(MXSDK2Mx* mx, int ms);
MXSDK2_API int MXSDK2Mx_get_ExtlTrgrMeasDelay(MXSDK2Mx* mx, int* ms);
/* When a measurement reply asks for a zero calibration again: event = the
 * address of a variable holding this instrument's handle (MXSDK2Mx**). */
MXSDK2_API int MXSDK2Mx_SetExeCalZeroCallback(MXSDK2Mx* mx, MXSDK2CallbackFunction callback, void* user);
/* When a triggered measurement ended: event = tagMXSDK2TrgrMeasResult*. */
MXSDK2_API int MXSDK2Mx_SetTrgrMeasReceivedCallback(MXSDK2Mx* mx, MXSDK2CallbackFunction callback, void* user);
/* For each reply in the trigger mode that a raw "TMS,1" switched on: event
 * = tagMXSDK2TrgrMeasReply*. Starts or stops the reply listener; 440 on a
 * body. */
MXSDK2_API int MXSDK2Mx_SetTrgrMeasReplyCallback(MXSDK2Mx* mx, MXSDK2CallbackFunction callback, void* user);
/* Progress while interval data are read and saved. */
MXSDK2_API int MXSDK2Mx_SetLogSaveCallback(MXSDK2Mx* mx, MXSDK2CallbackFunction callback, void* user);

/* ---- Raw commands ------------------------------------------------------------------ */
/* Sends one command line (3..2999 characters, no CR or LF; the SDK adds
 * the CR) and waits for the reply lines that its mnemonic implies. reply
 * receives them with each CR turned into NUL, *length their length. An ER
 * reply is returned as text with the result 0. */
MXSDK2_API int MXSDK2Mx_Command(MXSDK2Mx* mx, const char* command, char* reply, unsigned long* length);

/* ---- Interval measurement and stored data --------------------------------------- */
/* Number of interval logs in the body ("LIR,0"). */
MXSDK2_API int MXSDK2Mx_GetIntervalLogNum(MXSDK2Mx* mx, int* count);
/* Interval measurement mode ("IMR", "IMS"). */
MXSDK2_API int MXSDK2Mx_GetIntervalMeasMode(MXSDK2Mx* mx, int* mode);
MXSDK2_API int MXSDK2Mx_SetIntervalMeasMode(MXSDK2Mx* mx, int mode);
/* Interval 10..3600 s, count 1..9999, averaging 0/1, value 0.1..100.0. */
MXSDK2_API int MXSDK2Mx_GetIntervalMeasParams(MXSDK2Mx* mx, int* interval, int* count, int* averaging, double* value);
MXSDK2_API int MXSDK2Mx_SetIntervalMeasParams(MXSDK2Mx* mx, int interval, int count, int averaging, double value);
/* Stored measurement 1..100 ("SDR") into the caller's array of *count
 * records (at least 10: one per probe slot); 418 bad number, 438 nothing
 * stored under it. */
MXSDK2_API int MXSDK2Mx_GetMeasurementData(MXSDK2Mx* mx, int number, tagMXSDK2MeasData* records, unsigned long* count);
/* The metadata of interval log 1..100 into the caller's record; 438 the
 * body holds fewer logs. */
MXSDK2_API int MXSDK2Mx_GetIntervalMetadata(MXSDK2Mx* mx, int log, tagMXSDK2IntervalMetadata* metadata);
/* Records of one probe for up to ten measurements of a log from `first`
 * on, into the caller's array of *count records. */
MXSDK2_API int MXSDK2Mx_GetIntervalData(MXSDK2Mx* mx, int log, int probe, int first, tagMXSDK2IntervalData* records,
                                        unsigned long* count);
/* Deletes stored measurement `number` (0: all) / all interval data. */
MXSDK2_API int MXSDK2Mx_DeleteMeasurementData(MXSDK2Mx* mx, int number);
MXSDK2_API int MXSDK2Mx_DeleteIntervalData(MXSDK2Mx* mx);
/* Stored measurements to a CSV file (path in UTF-8): type 1 every probe of
 * measurement `number`, type 2 probe `number` across all measurements.
 * dateFormat 0 year/month/day (the default), 1 day/month/year, 2
 * month/day/year. 406 when the file cannot be written whole. */
MXSDK2_API int MXSDK2Mx_SaveMeasurementDataToCsv(MXSDK2Mx* mx, int number, int type, const char* path);
MXSDK2_API int MXSDK2Mx_SaveMeasurementDataToCsv_Overload(MXSDK2Mx* mx, int number, int type, const char* path,
                                                          int dateFormat);
/* One interval log to a CSV file; 435 when cancelled (no file written). */
MXSDK2_API int MXSDK2Mx_SaveIntervalDataToCsv(MXSDK2Mx* mx, int log, const char* path);
MXSDK2_API int MXSDK2Mx_SaveIntervalDataToCsv_Overload(MXSDK2Mx* mx, int log, const char* path, int dateFormat);
/* Ends a running interval export; may be called from any thread. */
MXSDK2_API int MXSDK2Mx_CancelSaveIntervalDataToCsv(MXSDK2Mx* mx);

/* ---- Body settings (433 on an instrument that is no body) ------------------------- */
MXSDK2_API int MXSDK2Mx_GetAutoZeroCal(MXSDK2Mx* mx, int* on);
MXSDK2_API int MXSDK2Mx_SetAutoZeroCal(MXSDK2Mx* mx, int on);
/* The body's clock and its date format 0..2; set puts the local time now. */
MXSDK2_API int MXSDK2Mx_GetBodyDate(MXSDK2Mx* mx, int* year, int* month, int* day, int* hour, int* minute, int* second,
                                    int* format);
MXSDK2_API int MXSDK2Mx_SetBodyDate(MXSDK2Mx* mx, int format);
/* LCD brightness: mode 0/1, level 1..5. */
MXSDK2_API int MXSDK2Mx_GetLCDBrightness(MXSDK2Mx* mx, int* mode, int* level);
MXSDK2_API int MXSDK2Mx_SetLCDBrightness(MXSDK2Mx* mx, int mode, int level);
/* Display language 0..4. */
MXSDK2_API int MXSDK2Mx_GetLanguage(MXSDK2Mx* mx, int* language);
MXSDK2_API int MXSDK2Mx_SetLanguage(MXSDK2Mx* mx, int language);
MXSDK2_API int MXSDK2Mx_GetBuzzerMode(MXSDK2Mx* mx, int* mode);
MXSDK2_API int MXSDK2Mx_SetBuzzerMode(MXSDK2Mx* mx, int mode);
/* Serial line speed; on a serial connection the port is opened again at
 * the new rate. 409 a rate the instrument does not take. */
MXSDK2_API int MXSDK2Mx_GetBaudRate(MXSDK2Mx* mx, int* rate);
MXSDK2_API int MXSDK2Mx_SetBaudRate(MXSDK2Mx* mx, int rate);
/* Auto power saving on/off and its time 0..2. */
MXSDK2_API int MXSDK2Mx_GetAutoPowerSavingMode(MXSDK2Mx* mx, int* on, int* time);
MXSDK2_API int MXSDK2Mx_SetAutoPowerSavingMode(MXSDK2Mx* mx, int on, int time);
MXSDK2_API int MXSDK2Mx_GetAutoStoreMeasData(MXSDK2Mx* mx, int* on);
MXSDK2_API int MXSDK2Mx_SetAutoStoreMeasData(MXSDK2Mx* mx, int on);
/* Battery status ("BSR"); power supply 1 when on external power. */
MXSDK2_API int MXSDK2Mx_GetBatteryStatus(MXSDK2Mx* mx, int* status);
MXSDK2_API int MXSDK2Mx_GetPowerSupplyStatus(MXSDK2Mx* mx, int* external);
/* Shutter of probe 1..10, or 0 for every probe. */
MXSDK2_API int MXSDK2Mx_OpenShutterForProbes(MXSDK2Mx* mx, int probe);
MXSDK2_API int MXSDK2Mx_CloseShutterForProbes(MXSDK2Mx* mx, int probe);
/* Ethernet settings of the body: mode (0 fixed, 1 DHCP) and the dotted
 * address, mask and gateway, each in a caller's buffer of at least 16
 * bytes; set checks each address (mode 0). */
MXSDK2_API int MXSDK2Mx_GetEthConnParams(MXSDK2Mx* mx, int* mode, char* address, char* mask, char* gateway);
MXSDK2_API int MXSDK2Mx_SetEthConnParams(MXSDK2Mx* mx, int mode, const char* address, const char* mask,
                                         const char* gateway);
MXSDK2_API int MXSDK2Mx_GetBluetoothConnMode(MXSDK2Mx* mx, int* mode);
MXSDK2_API int MXSDK2Mx_SetBluetoothConnMode(MXSDK2Mx* mx, int mode);

MXSDK2_END_C

#endif
