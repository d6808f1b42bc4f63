// One measuring head (probe) of a connected instrument: its last measured
// and derived values, the status codes of the last measurement, its
// settings snapshot, identity and capabilities, and the probe commands.
// Internal to libMXSDK2; the public probe object forwards to it.
//
// The instrument object creates and wires its probes (port, connection
// lock, alias table, calculation object, memory-channel record, its own
// property snapshot) and hands them every measurement reply; it owns none
// of the probe's links' targets through the probe.
//
// Conventions:
// - No data: a double value holds +infinity when the last measurement did
//   not produce it or when it lies outside its validity range.
// - Unknown: a cached int holds -1 and a cached text is empty until the
//   instrument was asked.
// - -99999999.0 in a reply's value field means "not measured".
// - Flicker sensors: 1 ADC, 0 AFE.
//
// Locking: getters and commands take the shared recursive connection lock
// for their whole run; the value setters, resets, InitData and SetClone
// take none (their callers hold the lock, or own an object nobody else sees).
#ifndef MXSDK2_PROBEIMPL_H
#define MXSDK2_PROBEIMPL_H

#include <memory>
#include <string>

#include "MXSDK2FlickerData.h"
#include "MXSDK2MemoryStatus.h"
#include "MXSDK2PackageData.h"
#include "MXSDK2ProbeType.h"
#include "SMxStatus.h"

class CConnectionHandle;
class CConnectionMutex;
class CProbeAliasID;
class CalcFunctions;
struct FlickerLineContext;

class MXSDK2ProbeImpl {
public:
    // The reply marker of a value that was not measured.
    static constexpr double kNotMeasured = -99999999.0;

    MXSDK2ProbeImpl();
    ~MXSDK2ProbeImpl();
    MXSDK2ProbeImpl(const MXSDK2ProbeImpl&) = delete;
    MXSDK2ProbeImpl& operator=(const MXSDK2ProbeImpl&) = delete;

    // ---- Wiring and plain stores (no lock) --------------------------------
    void InitData();  // every value "no data", status codes -1, flicker records emptied
    // Makes this freshly constructed object a clone of source: its values,
    // statuses, identity and links (the shared port and lock as further
    // owners); its own copies of the flicker records. False when a flicker
    // record could not be copied for lack of memory (the clone then holds
    // that record without data).
    bool SetClone(MXSDK2ProbeImpl* source);
    void SetNumber(int number);
    void SetID(std::string id);  // the default ID, "P" + number
    void GetDefaultID(std::string* id) const;
    void SetpSMSCurrent(tagMXSDK2MemoryStatus* record);
    void SetOutputProbe(bool output);
    void SetLUnit(int unit);  // then UpdateData and CheckDataRanges
    // The weighting curve of the JEITA evaluation: 0 standard, 1 the user's.
    void SetFlickerWeightProfile(int profile) { flickerWeightProfile = profile; }
    int GetFlickerWeightProfile() const { return flickerWeightProfile; }

    // ---- Value setters (the caller holds the lock) -------------------------
    int SetData(double X, double Y, double Z);   // 0
    int SetAData(double R, double G, double B);  // 0
    int SetFlckrFMAData(double value);           // 1 for the reply marker, else 0
    void ResetData();
    void SetAll0Data();
    void ResetAData();
    void ResetFlckrFMAData();
    void ResetFlckrJEITAData(int sensor);  // 1 ADC, 0 AFE, other: both
    void ResetFlckrWVFMData(int sensor);
    void ResetFlckrAsyncWVFMData();
    void ResetFlckrVRRData(int sensor);
    void UpdateData();
    void CheckDataRanges();

    void SetStatus(int code);
    void SetAStatus(int code);
    void SetFlckrFMAStatus(int code);
    void SetFlckrAsyncWVFMStatus(int code);
    void SetFlckrJEITAStatus(int sensor, int code);  // 1 ADC, 0 AFE, other: both
    void SetFlckrWVFMStatus(int sensor, int code);
    void SetFlckrVRRStatus(int sensor, int code);

    // ---- Value getters ----------------------------------------------------
    // Under the lock: 429 when the probe is not an output probe (also for a
    // null pointer), 410 for a null pointer, else 0 with the value.
    int get_X(double* value);
    int get_Y(double* value);
    int get_Z(double* value);
    int get_Lv(double* value);    // in the current unit
    int get_LvfL(double* value);  // in fL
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
    int get_FlckrFMA(double* value);
    int get_ld(double* value);
    int get_Pe(double* value);
    int get_RD(int* code);
    int get_RAD(int* code);
    int get_RFMA(int* code);
    // The status of the sensor selected for JEITA; with no valid selection
    // nothing is written and the result is 0.
    int get_RJEITA(int* code);
    // 410 for a null pointer (before locking), else 0.
    int get_Number(int* number);
    int get_LastMeasDeltaTemp(double* delta);
    int get_ConnectionStatus(bool* connected);

    // Dominant wavelength and purity of the last measurement against a white
    // point (each coordinate 0.2..0.45, 402 otherwise); the stored values do
    // not change. 429, 410 as the getters.
    int get_ld_Pe(double* ld, double* Pe, double whiteX, double whiteY);

    // ---- Probe commands: 0, 410, a port code, or 500 + nn for ERnn --------
    int get_CurrDeltaTemp(double* delta);  // "STR,p,15"
    int get_ZeroCalStatus(int* status);    // "STR,p,23"; also kept in m_nZeroCalStatus

    // ---- Identity, types and firmware gates --------------------------------
    // Text results: 410 for a null argument; 430 with the required size
    // (length + 1) stored in *size when the buffer is too small.
    int get_ID(char* text, unsigned long* size);
    int put_ID(const char* id);  // 0, 422 empty, 403 reserved or used, 401 clone
    bool IsIDEqualTo(const char* id);
    int get_SerialNO(char* text, unsigned long* size);  // asks "RPR,p" every time
    int GetSerialNO();
    int get_TypeName(char* text, unsigned long* size);
    int get_TypeNO(int* type);
    int GetTypeNameAndNO();                              // "IDP,p" once
    int get_MXVersion(char* text, unsigned long* size);  // "IDO,p,1" once
    bool IsMX9AType();                                   // "IDO,1" once
    bool IsMXBodyType();                                 // type 100 by "IDO,1"
    bool IsWaveformSupported();
    bool IsExpandedSamplingNumberSupported();
    bool isCMPAutoSupported();
    bool IsNewSyncAPISupported();
    bool IsExtSignalVoltageSupported();
    bool IsMultiCHSupported();

    // 0 and type for a name of the model table; 1 and type untouched otherwise.
    static int GetTypeNoFromName(const std::string& name, tagProbeType& type);
    // 0 when the table names the number, 1 when name becomes "------".
    static int GetTypeNameFromNo(tagProbeType type, std::string& name, bool mx9);
    static bool IsCMPAutoProbe(tagProbeType type);
    static bool IsColorOnlyProbe(tagProbeType type);

    // ---- Status and measurement settings -----------------------------------
    int GetMxStatus(SMxStatus& status);
    int InitSettings();
    int get_DisplayMode(int* mode);
    int put_DisplayMode(int mode);
    int SetFlickerMeasurementMethod(int mode, bool send);
    int GetSensorOfFlickerType(int mode, int* sensor);
    int SetColorFlickerMeas(int value);  // no lock of its own
    int put_SyncMode(int mode, double frequency);
    int get_SyncMode(int* mode, double* frequency);
    int GetEXTSyncModeMeasFreq(double* frequency);
    int get_AveragingMode(int* mode);
    int put_AveragingMode(int mode);
    int SetMeasurementRange(int kind, int mode, int range);
    int GetMeasurementRange(int kind, int* first, int* second);
    int GetPredictedColorRange(int* range);

    // ---- Package measurement data ------------------------------------------
    // Fills the first n records with the n = m_nPackageCount measurements of
    // the last package measurement. 433 not the body, 401 no data, 410 null,
    // 430 with *count = n when the array is too small, 500 + nn, port codes.
    int GetPackageData(tagMXSDK2PackageData* records, unsigned long* count);

    // ---- JEITA flicker parameters and data ---------------------------------
    // Results: 0; 401 not now; 402 invalid; 410 null; 423/424 below/above the
    // spectrum axis; 426 measurement failed; 429 not an output probe; 430
    // buffer too small (the count needed stored); 432 invalid sampling
    // combination; 446 MX-9 family only; port codes; 500 + nn.
    int SetJEITAFlickerParams(double resolution);  // sampling code from the resolution
    int SetJEITAFlickerParams(double resolution, int code);
    int SetJEITAFlickerParams(int mode, double value);                               // MX-9 family: 1 = fixed frequency
    int SetJEITAFlickerParams(double value, int code, int mode, bool forceTwoForm);  // "JCS" / "ACS"
    int GetJEITAFlickerParams(double* value, int* code);
    int GetJEITAFlickerParams(int* mode, double* value);
    bool IsValidFreqSampleCombinationAFE(double resolution, int code);
    static bool IsWithinRange(double x, double low, double high, double tolerance);
    int CalcFlckrJEITA(int circuit, bool binary);  // fetch and evaluate; 1 for another circuit
    // The spectrum axis of a JEITA setting that the instrument sent for this
    // probe (sensor 1 ADC, else AFE); no lock (the caller holds it).
    void SetJEITAAxis(int sensor, double start, double end, double step);
    int get_FlckrJEITA(double* value);
    int get_PeakFreqJEITA(double* value);
    int GetSpectrum(double frequency, double* value);  // of the current flicker data
    int GetSpectrumParameters(double* start, double* end, double* step);
    int GetFlickerDerivedParams(int* count, double* start, double* end, double* step);
    int GetWaveformDerivedParams(int* count, double* start, double* end, double* step);
    int GetJEITAFlickerDerivedParams(int* count, double* start, double* end, double* step);
    int GetJEITAFlickerData(double* data, unsigned long* count);
    int GetJEITAFlickerData9AAFE(double* x, double* y, double* luminance, unsigned long* count);
    int GetJEITAMeasureTime(double* seconds);

    // ---- Waveform and asynchronous waveform data ----------------------------
    int SetWaveformParams(int exponent, int interval, int option);
    int SetWaveformParams(int sensor, int exponent, int interval, int option, int conditionSwitch);
    // Asynchronous sampling, MX-9 family: mode 1 number = sample count, 0 = exponent.
    int SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch);
    int GetWaveformParams(int* exponent, int* interval, int* option);
    int GetWaveformParams(int* mode, int* number, double* frequency, int* option, int* conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int GetWaveformConditionSwitch(int* conditionSwitch);
    static bool isPowerOf2(int n, int* exponent);
    static bool IsDoubleEqual(double a, double b, double tolerance);
    int GetFlckrDataAsyncAFE();
    int CalcFlckrWVFM(int circuit, bool binary, bool vrr);
    int CalcAsyncWVFM();  // -99 when the calculation refuses the sampling condition
    int GetWaveformData(double* wave, double* filtered, unsigned long* count, double* seconds);
    int GetWaveformData(int series, double* wave, double* filtered, unsigned long* count, double* seconds);
    int GetWaveformData(double* X, double* Xf, double* Y, double* Yf, double* Z, double* Zf, double* x, double* xf,
                        double* y, double* yf, unsigned long* count, double* seconds);
    int GetModulationDepth(double* percent);  // 438 no data, 550 out of range
    int GetWaveformDepth(double* percent);
    int get_RWaveform(int* status);
    int get_WaveformDataNumber(unsigned long* count);
    int get_PeakFrequency(double* value);
    int get_PeakFreqWaveform(double* value);
    int GetDetectedEmissionFrequency(double* hz);
    int GetDetectedVSync(double* hz);

    // ---- VRR and SVM results -------------------------------------------------
    int CalcFlckrVRR(int circuit, bool binary);
    int GetFlckrDataVRR(int circuit, bool binary);
    int Get_VRRFlickerValue(double* value);
    int get_VRRFTrendDataNumber(unsigned long* count);
    int GetVRRFlickerTrend(double* trend, unsigned long* count);
    int GetVRRFlickerTrendStatistics(double* max, double* min, double* average);
    int GetVRRFTrendTimeRangeStatistics(double start, double end, double* max, double* min, double* average);
    int GetVRRFTrendSpecifiedFrequencyStatistics(double frequency, double* max, double* min, double* average);
    int GetVRRFlickerWeightedDataStatistics(double* max, double* min, double* average);
    static int CalculateStatistics(double* data, unsigned long first, unsigned long last, double& max, double& min,
                                   double& average);
    int GetSVMValue(double* svm);
    int GetSpectrum(double frequency, double* amplitude, double* contribution);  // SVM spectrum
    int SetSVMFindPeakMode(bool on);
    int GetSVMFindPeakMode(bool* on);
    int GetUserTmMode(bool* on);

    // ---- Flicker sample transfers -------------------------------------------
    // 0; 1 inconsistent header or kind; 4 outside the measurement range (data
    // kept); 22 over range or no samples; 426 stream failure; port codes;
    // 500 + nn. `capacity` bounds what the streams store per array.
    int GetFlckrDataADC(int kind);       // "FDR"
    int GetFlckrDataADC_MX9A(int kind);  // binary ADC stream (MX-9 family, USB)
    int GetFlckrDataAFE(int kind, bool binary);
    int GetAsyncWaveformData(double* data, int count, double& resolution, unsigned& exponent, double& deltaT,
                             double* series1, double* series2, double* series3, double* series4, bool vrr,
                             unsigned long capacity);
    int GetAsyncWaveformDataOverload(double* data, int count, double& resolution, unsigned& exponent, double& deltaT,
                                     double* series1, double* series2, double* series3, double* series4, bool vrr,
                                     unsigned long capacity);

    // ---- Links and mirrors that the instrument object assigns directly -----
    std::shared_ptr<CConnectionHandle> m_pConnectionHandle;
    std::shared_ptr<CConnectionMutex> m_pConnectionMutex;
    CProbeAliasID* m_pProbeAliasID = nullptr;
    CalcFunctions* m_pCalc = nullptr;
    SMxStatus* m_pPrptyMxStatus = nullptr;  // the instrument's property snapshot
    SMxStatus m_sMxStatus;                  // the probe's own snapshot
    int m_nNegativeValue = 0;               // 0: negative X, Y, Z are stored as 0
    bool m_bLvInFL = false;                 // Lv in fL instead of cd/m2
    int m_nAnalyzerCalMode = 0;
    int m_nLvxyCalMode = 0;
    bool m_bConnected = false;
    int m_nZeroCalStatus = -1;
    double m_dLastMeasDeltaTemp = 0.0;
    int m_nPackageCount = 0;
    double m_dDetectedEmissionFrequency = -1.0;  // Hz; -1.0 none detected
    double m_dDetectedVSync = -1.0;

private:
    friend struct MXSDK2ProbeImplTestPeer;
    struct Reply;
    class Lock;

    // The command pattern: write the command, read `lines` reply lines into
    // the reply, split it and read the status of the first line. 0, a port
    // code, or 500 + nn for an ER reply (the tokens are there also then).
    enum class Split { Plain, Special, KeepBlanksBrackets, CountEmpty };
    int Exchange(const char* command, Reply& reply, Split split = Split::Plain, int lines = 1, int timeoutMs = -1);
    // Formats and exchanges; a command that does not fit the 50-byte
    // command buffer is refused with 402 and nothing is sent.
    int ExchangeF(Reply& reply, Split split, const char* format, ...) __attribute__((format(printf, 4, 5)));

    bool ReadVersion(std::string* version);  // the gates' version read (14-byte buffer)
    // The version part of a gate: no readable version -> false, not cached;
    // with bodyTest the body -> 0; else version >= minimum into the cache.
    bool VersionGate(int& cache, const char* minimum, bool bodyTest);
    bool IsMX7VRRProbe();
    // The bounds of a display mode for this family and probe: 0, 423, 424,
    // 446 (not for this family or connection), 444 (firmware too old).
    int DisplayModeGate(int mode);
    bool IsColorOnly();
    int InstrumentConfigType() const;  // -1 without an instrument snapshot
    bool MirrorAllowed();              // an instrument snapshot to write, and not the body
    void RecomputeColorTimeout(SMxStatus& s) const;
    void RecomputeSyncTimeouts(SMxStatus& s) const;
    int ReadStatusItem(int item, Reply& reply);            // "STR,p,k"
    int ReadCalStandard(SMxStatus& status, Reply& reply);  // "STR,p,9" on channel 00
    void StatusTimeouts(SMxStatus& status, bool mx9) const;
    static bool IsEr(int rc) { return rc >= 500 && rc < 600; }

    // Flicker helpers.
    void DropReplyLine();
    FlickerLineContext LineContext(int kind, bool convert);
    int ReceiveAfeSamples(bool async, double* data, int count, double& resolution, unsigned& exponent, double& deltaT,
                          double* series1, double* series2, double* series3, double* series4, bool vrr,
                          unsigned long capacity);
    int LuminanceFiltered(const double** data, int* count);
    int Depth(double* percent, bool aroundMean);
    int DetectedFrequency(const double& stored, double* hz);
    tagMXSDK2ProbeVRRFlickerData& VrrRecord(int sensor);  // 1 ADC, else AFE
    int VrrFamilyGate();
    int VrrMx7Gate();
    int VrrStatisticsGate(const double* max, const double* min, const double* average);
    int TrendStatistics(unsigned long first, unsigned long last, unsigned long trendCount, double* max, double* min,
                        double* average);
    int SvmModeGate();

    // Identity and capabilities.
    int m_nNumber = -1;
    std::string m_sDefaultID;
    std::string m_sSerialNo;
    std::string m_sTypeName;
    int m_nTypeNo = -1;
    std::string m_sVersion;
    std::string m_sModelName;
    int m_nIdoTypeNo = -1;
    bool m_bModelChecked = false;
    bool m_bMX9Series = false;
    bool m_bMX7Probe = false;
    bool m_bCMPAutoProbe = false;
    int m_nWaveformSupported = -1;
    int m_nExpandedSampling = -1;
    int m_nCMPAutoSupported = -1;
    int m_nMultiCHSupported = -1;
    int m_nNewSyncAPISupported = -1;
    int m_nExtSignalVoltageSupported = -1;

    // Modes and state.
    tagMXSDK2MemoryStatus* m_pSMSCurrent = nullptr;
    int m_nLUnit = -1;
    bool m_bOutputProbe = false;
    bool m_bClone = false;

    // Measured and derived colour values.
    double X, Y, Z;
    double Lv, LvfL;
    double sx, sy, ud, vd;
    double T, duv;
    double ld, Pe;
    double LsUser, usUser, vsUser, dEUser;
    double R, G, B;
    double fmaValue;

    // Status codes of the last measurement; -1 = none.
    int colorStatus = -1;
    int analogStatus = -1;
    int fmaStatus = -1;
    int jeitaStatusAdc = -1, jeitaStatusAfe = -1;
    int waveformStatusAdc = -1, waveformStatusAfe = -1;
    int vrrStatusAdc = -1, vrrStatusAfe = -1;
    int asyncWaveformStatus = -1;

    // Flicker results, axes and records.
    double jeitaValueAdc, jeitaValueAfe;
    double waveformValueAdc, waveformValueAfe;
    double vrrValueAdc, vrrValueAfe;
    double asyncValue;
    SpectrumAxis jeitaAdcAxis, jeitaAfeAxis, waveformAdcAxis, waveformAfeAxis, asyncAxis;
    double spectrumEndOverride = -1.0;
    int flickerWeightProfile = 0;             // 0 standard curve, 1 user curve
    tagMXSDK2ProbeADCFlickerData adcData[2];  // JEITA; waveform and VRR
    tagMXSDK2ProbeAFEFlickerData afeData[2];  // JEITA; waveform and VRR
    tagMXSDK2ProbeAsyncAFEFlickerData asyncData;
    tagMXSDK2ProbeVRRFlickerData vrrData[2];  // ADC, AFE
    tagMXSDK2ProbeSVMData svmData[2];         // ADC, AFE
};

// The data mirror that the public probe object keeps: only the
// implementation it belongs to (not owned).
class MXSDK2ProbeData {
public:
    explicit MXSDK2ProbeData(MXSDK2ProbeImpl* impl) : m_pImpl(impl) {}
    ~MXSDK2ProbeData() { m_pImpl = nullptr; }
    void update() {}  // a probe has no sub-objects to mirror
    MXSDK2ProbeImpl* impl() const { return m_pImpl; }

private:
    MXSDK2ProbeImpl* m_pImpl;
};

#endif
