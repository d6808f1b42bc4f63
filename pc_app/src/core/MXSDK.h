// The program's single way to the instrument SDK.
//
// One object per process: the application creates it at start-up, every
// window receives it, and nothing else in the program calls the SDK. The
// object owns the SDK's root handle; every other SDK handle it keeps is
// borrowed from the SDK and lives only while an instrument is open.
//
// Unless a method says otherwise it checks that an instrument is open and
// that the SDK object it needs is there, returns 599 when either is
// missing, and otherwise returns the SDK's result code unchanged (0 =
// success). Output arguments hold their preset (1 for counts and units,
// -999 for analog ranges, -1 for probe numbers, empty texts) when a call
// fails, so that they can be shown after a failure.
//
// Threads: the methods are called from the GUI thread, from measurement
// worker threads and from tasks the GUI thread waits for. The SDK serialises
// the traffic of one instrument. A disconnect (Close, also on its own
// background thread) waits for the calls that use the instrument to end and
// keeps new ones waiting until it is done, so that no call reaches an SDK
// object that the disconnect removes; the flags are safe to read from any
// thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "CalibrationData.h"
#include "ConfigEnums.h"
#include "ConnectionLock.h"
#include "DeviceDataExpanded.h"
#include "FlickerMeasureData.h"
#include "MXSDK2DeviceData.h"
#include "MeasureData.h"
#include "WaveformData.h"

class MXSDK2Mx3;
class MXSDK2Mxs;
class MXSDK2Mx;
class MXSDK2Memory;
class MXSDK2Probe;
class MXSDK2Probes;
class MXSDK2OutputProbes;
struct tagMXSDK2MeasData;
struct tagMXSDK2IntervalMetadata;
struct tagMXSDK2PackageData;
class wxEvtHandler;

namespace MX_SDK {

// Thread event the wrapper queues to the main window when the instrument
// has left remote mode (long value 437, int -1, empty text).
constexpr int ID_MSG_DEVICE_DISCONNECTED = 6108;

class DeviceData {
public:
    DeviceData() = delete;
    // The record that stands for no device: everything zero or empty, then
    // connection type -1, location id -1, type number 830, status byte 1.
    static tagMXSDK2DeviceDataExpanded GetDefaultDeviceData();
};

class MXSDK {
public:
    // What saveMeasurementData selects.
    enum MeasDataType {
        MEAS_DATA_BY_DATA_NUMBER = 0,
        MEAS_DATA_BY_PROBE_NUMBER = 1,
    };

    // A callback of the SDK: (event record, user pointer).
    using Callback = void (*)(void* event, void* user);

    // Tests put a fake in place of the wrapper by deriving from it: the
    // methods a fake answers are virtual.
    MXSDK();
    virtual ~MXSDK();
    MXSDK(const MXSDK&) = delete;
    MXSDK& operator=(const MXSDK&) = delete;

    // The main window that receives the wrapper's thread events; null until
    // it has loaded.
    static std::atomic<wxEvtHandler*> _pFrame;

    // Written and read only by the main window: an instrument arrived while
    // one was open / while none was open.
    bool m_bConnectedWhileOpen = false;
    bool m_bArrivalPending = false;

    // ---- Connection ---------------------------------------------------------
    // Opens the instrument with that device id (the location id of a USB
    // search record; -1 connects the first USB instrument automatically and
    // ignores probeNo) and selects the probe (-1: the first listed probe).
    // 0, or the first failing SDK code; the open flag then stays false and
    // only a forced Close releases what the SDK may hold.
    virtual int Open(long long deviceId, int probeNo);
    // Disconnects when an instrument is open or force is set, inline or on a
    // background thread that the next Open or Close joins; unless
    // keepChannelIds, the cached channel IDs are emptied and the weighting
    // profile code goes back to 2 (also when nothing was disconnected).
    virtual void Close(bool inBackground, bool force, bool keepChannelIds);
    void JoinDisconnectThreads();
    // Bodies of the background disconnect threads.
    static void AutoDisconnectInstance(MXSDK* wrapper, MXSDK2Mx3* root);
    static void DisconnectAllInstances(MXSDK* wrapper, MXSDK2Mx3* root);
    // After a lost connection.
    void CloseCleanup();
    bool getIsOpen() const { return m_bIsOpen.load(); }
    // Clearing the flag also forgets the SDK handles.
    void setIsOpen(bool open);
    bool isDeviceConnected() const { return m_bDeviceConnected.load(); }
    void setDeviceConnected(bool connected) { m_bDeviceConnected = connected; }
    // Makes the probe the display probe, the current probe and the only
    // output probe; 1 when the instrument refuses the display probe.
    int SelectBodyProbe(unsigned probeNo);
    // -1 when there is no probe list or it cannot tell.
    virtual int getProbesCount();
    int DisableTriggerCallback();

    // ---- Discovery ----------------------------------------------------------
    // One USB search: bodies (records without parent serial, counted in
    // bodyCount) and the probes attached to them.
    virtual int GetAllDevices(std::vector<tagMXSDK2DeviceDataExpanded>& bodies,
                              std::vector<tagMXSDK2DeviceDataExpanded>& probes, size_t& bodyCount);
    static tagMXSDK2DeviceDataExpanded ConvertToDeviceDataExpanded(tagMXSDK2DeviceData record, bool secondSeries);

    // ---- Instrument state -----------------------------------------------------
    // 0 when the instrument has left remote mode (the main window has then
    // been told), 1 in every other case.
    virtual int CheckRemoteMode();
    // False when the status cannot be read: the user is then asked for a
    // zero calibration rather than have it skipped.
    bool isProbeZeroCalibrated();
    virtual bool IsDPDevice();
    // Asks the instrument ("IDO,1") on every call.
    virtual bool IsMX9ADevice();
    // Whether a model name is one of the MX-9 series; sends nothing.
    static bool IsMX9ADevice(const std::string& modelText);
    // Capability gates; false when nothing is open and when the firmware
    // version cannot be read.
    virtual bool IsWaveformSupported();
    bool IsExpandedSamplingNumberSupported();
    virtual bool IsVRRSupported();
    bool IsEXTVoltageSupported();
    bool IsSyncAssistScanSupported();
    bool IsIntegrationTimeSupported();
    bool IsVersionFirmwareMultiCHSupported();
    // The number a firmware version text ("Ver.1.40.0000") stands for: its
    // digits from the fifth character on, up to the first character that is
    // neither a digit nor a full stop. False when the text is too short or
    // holds no digit there.
    static bool FirmwareNumber(const char* versionText, long long& number);

    // ---- Result codes and texts ---------------------------------------------
    // A text for the code in the program's language (the SDK's own, else the
    // program's fallback), always; returns the SDK text call's result. When
    // the last connection or device search could not open an instrument's
    // port for want of permission, the text of a failed connection or search
    // says so and names the udev rule that gives the user access.
    static int GetSDKErrorMsg(int code, wxString& text);
    // The udev rule installed with the program and the SDK.
    static constexpr const char* kUdevRuleName = "60-mxsdk2-instruments.rules";
    static int GetSDKMeasureErrorMsg(int code, wxString& text);
    static bool isOK(int code) { return code == 0; }
    static bool isMeasNormal(int code) { return code == 0 || code == 8; }
    static bool isMeasWarning(int code) { return !isMeasNormal(code); }
    static bool isMeasError(int result, int code) { return result != 0 && code != 0; }
    static bool isValidMeasErrorCode(int code) { return static_cast<unsigned>(code) <= 87u; }
    static bool isDuplicateIDError(int code) { return code == 403; }
    static bool isLogDataMemoryError(int code) { return code == 531; }
    static MeasErrorType GetMeasErrorType(int result, int code) { return ClassifyMeasError(result, code); }
    int GetLastMeasureErrorCode() const { return m_nLastMeasureErrorCode.load(); }
    void ResetLastMeasureErrorCode() { m_nLastMeasureErrorCode = 0; }

    // ---- Measurements ---------------------------------------------------------
    // Each returns 0 when the instrument measured and the record was filled,
    // also when it reported a per-measurement error (then in the record as
    // errCode with errType 2). A per-measurement code the instrument cannot
    // give (above 87) returns 426 with the record's values left invalid.
    // ms: the time of the instrument call alone.
    virtual int Measure(ColorMeasureData& data, long& ms);
    virtual int FlickerJEITA(JEITA_MeasureData& data, long& ms);
    virtual int FlickerFMA(FMA_MeasureData& data, long& ms);
    virtual int MeasureWaveform(Waveform_MeasureData& data);
    virtual int MeasureVRR(VRR_MeasureData& data, int& code);
    // n records (1..20) appended to out.
    int ColorPackageMeasure(std::vector<ColorMeasureData>& out, int n, long& ms);
    int FlickerFMAPackageMeasure(std::vector<FMA_MeasureData>& out, int n, long& ms);
    // A measurement with error counts as failure here.
    int Measure_Lvxy(double& x, double& y, double& Lv);
    int getDetectedEmissionFrequency(double& frequency, int& code);
    // Rounded to two decimals, halves away from zero.
    virtual int GetExternalFreq(double& frequency);
    int getSVMvalue(double& value);
    static void ConvertJEITAToVESA(double& value);
    // 0 (XYZ circuit) for display modes 11 to 13, else 1 (flicker circuit).
    int GetFlickerOutputSensor();
    // New records for the callers, who delete them.
    JEITA_MeasureData* FlickerJEITA();
    FMA_MeasureData* FlickerFMA();

    // ---- Identity (outputs cleared first) -------------------------------------
    virtual int getMxType(wxString& text);
    int getMxVersion(wxString& text);
    virtual int getMxSerialNo(wxString& text);
    int getDeviceName(std::string& text);
    int getProbeType(wxString& text);
    virtual int getProbeSerialNo(wxString& text);
    virtual int getProbeNumber(int& number);
    virtual int getProbeTypeNo(int& type);

    // ---- Settings -------------------------------------------------------------
    virtual int getDisplayMode(tagDisplayModes& mode);
    virtual int setDisplayMode(tagDisplayModes mode);
    virtual int getAveragingMode(int& mode);
    int setAveragingMode(int mode);
    virtual int getAveragingTimes(int& times);
    int setAveragingTimes(int times);
    // 1 cd/m2, 0 fL; on success also the unit of every colour record.
    virtual int getBrightnessUnit(int& unit);
    virtual int setBrightnessUnit(int unit);
    int getCalStandard(int& standard);
    int setCalStandard(int standard);
    int getDisplayDigits(int& digits);
    int setDisplayDigits(int digits);
    int getColorFlickerMeas(int& selection);
    virtual int setColorFlickerMeas(int selection);
    int getExtVoltage(int& index);
    int setExtVoltage(int index);
    virtual int getIntegrationMode(int& mode);
    int setIntegrationMode(int mode);
    // On the MX-9 the value is read back to two decimals.
    virtual int getSyncMode(int& mode, double& value);
    int setSyncMode(int mode, double value);
    int getAnalogRange(double& plus, double& minus);
    int getFmaAnalogRange(double& range);
    // The instrument is always asked for kind 0.
    int getMeasurementRange(int kind, int& mode, int& range);
    int setMeasurementRange(int kind, int mode, int range);
    // Needs only the current probe; 410 without one.
    int SetProbeWaveformSync(int& conditionSwitch);
    // The MX-9's shutter (0 and nothing done on other instruments).
    virtual int setShutterMode(int close, int probes);

    // ---- Raw command ------------------------------------------------------------
    // The reply of several lines comes back as one text with a carriage
    // return between the lines.
    virtual int IMx_Command(const wxString& command, wxString& reply);

    // ---- Stored measurements and interval logs ------------------------------------
    int getMeasurementData(int number, tagMXSDK2MeasData* records, size_t* count);
    int deleteAllMeasurementData();
    int deleteMeasurementData(int number);
    // 599 for a type other than the two.
    int saveMeasurementData(int number, MeasDataType type, const wxString& path);
    int getIntervalMetadata(int index, tagMXSDK2IntervalMetadata* metadata);
    int deleteIntervalData();
    int saveIntervalData(int index, const wxString& path);
    // From another thread while saveIntervalData runs.
    int cancelSaveIntervalData();
    int setLogSaveCallback(Callback callback, void* user);
    // Called on the SDK's reply-listener thread.
    int SetTrgrMeasReplyCallback(Callback callback, void* user);
    // Date order of the SDK's CSV files: 1 "%d/%m/%Y", 2 "%m/%d/%Y", else 0.
    static int getDateFormat();

    // ---- Flicker parameters and weighting ---------------------------------------
    virtual int SetJEITAFlickerParam(double resolution);
    int SetJEITAFlickerParam(double resolution, int code);
    // A resolution of 0 or less (also one a failed call left) comes back as 1.
    virtual int GetJEITAFlickerParam(double& resolution, int& code);
    // The MX-9's form: method 0 (value = resolution) or 1 (fixed frequency).
    virtual int SetJEITAFlickerParamMX9A(int method, double value);
    virtual int GetJEITAFlickerParamMX9A(int& method, double& value);
    // Not offered by the instrument: each returns 599 and changes nothing.
    int GetJEITAFrequency(double& frequency);
    int SetFMAFlickerParams(int value);
    int GetFMAFlickerParams(int& value);
    int SetJEITANumOfCulls(int count);
    int GetJEITANumOfCulls(int& count);
    // The instrument takes sampling numbers as powers of two: a number
    // travels as the count of halvings down to 1 (100 -> 6, i.e. 64), and
    // comes back as 2 to that power.
    virtual int GetWaveformParams(int& samplingNumber, int& interval, int& option);
    int SetWaveformParams(int samplingNumber, int interval, int option);
    // The MX-9's full condition; with a mode other than 0 the sampling
    // number travels as it is.
    virtual int GetWaveformParams(int& samplingNumber, double& frequency, int& option, int& conditionSwitch);
    int SetWaveformParams(int mode, int samplingNumber, double frequency, int option, int conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int GetWaveformConditionSwitch(int& conditionSwitch);
    int SetCutoffFrequencyMode(int on, int frequency);
    // filter: WaveformFilter; the cut-off is set only for the low pass and
    // read back for every filter.
    virtual int SetWaveformFilter(int filter, int cutoff);
    virtual int GetWaveformFilter(int& filter, int& cutoff);
    // The program's filter numbers and the SDK's (unknown SDK types read as
    // the user filter, unknown program filters go out as SDK type 3).
    static int ConvertPCAppWFFilterToSDKWFFilter(int filter);
    static int ConvertSDKWFFilterToPCAppWFFilter(int type);
    int GetVRRFlickerParams(int sensor, double* frequency, int* count);
    int SetVRRFlickerParams(int sensor, double frequency, int count);
    int SetVRRFlickerTrendInterval(double seconds);
    int GetVRRFlickerTrendInterval(double* seconds);
    // Whether the user weighting profile is in use; *custom is written only
    // on success.
    int IsFSFCustom(bool* custom);
    bool IsWeightingFactorCustom();
    // The user profile's start, end and step (Hz) and point count.
    virtual int GetFSFCustomAttribs(double* start, double* end, double* step, unsigned* count);
    // count points of the user profile as gain and phase (degrees); the
    // lists are replaced only on success.
    virtual int GetFSFCustomData(unsigned count, std::vector<double>& gain, std::vector<double>& phase);
    // Modulus and argument in degrees; nothing is written unless both
    // outputs are given.
    static void GetGainPhaseFromComplex(double re, double im, double* gain, double* phase);
    // Flag 0 for the standard profile (nothing else touched), else 1 with
    // the user profile's attributes and points; the file path stays.
    virtual int GetWeightingFactorData(WeightingFactorData& data);
    // Flag 1 loads the record's file, flag 0 selects the standard profile,
    // any other flag gives 599.
    int SetWeightingFactorData(WeightingFactorData data);
    // The standard profile; the remembered file stays remembered.
    int SetOriginalFSF();
    // Loads a weighting-factor file as the user profile, selects it and
    // remembers the file.
    int SetCustomFSF(const wxString& path);
    // Writes a user profile of count points (gain and phase in degrees) and
    // selects it; 599 for an empty gain list, 402 when either list holds
    // fewer than count values. The remembered file stays.
    int SetCustomFSF(double start, double end, double step, unsigned count, const std::vector<double>& gain,
                     const std::vector<double>& phase);
    // Only remembers the file's name and path; sends nothing.
    void SetCustomFSFFilenames(const std::wstring& path);
    // The remembered file's full path while a user profile is in use, else
    // empty.
    wxString GetLoadedWFFilename();

    // ---- Spectrum and waveform series -------------------------------------------
    // Readouts of what the probe keeps of its last JEITA, waveform or VRR
    // measurement. Sample series end at the first invalid (+inf) sample.
    // The frequencies of the JEITA spectrum list; mode 1 is the fixed-
    // frequency method (up to 13 orders with spectrumParameters).
    int getValidJEITASpectrumFrequency(std::vector<double>& frequencies, int mode, bool spectrumParameters);
    // The spectrum at each frequency (up to 1000 Hz; -inf for one at or
    // below 0) and the frequency of its highest valid value.
    virtual int getSpectrum(JEITA_MeasureData& data, const std::vector<double>& frequencies);
    // Rebuilds the frequency list from the probe's spectrum axis and reads
    // the spectrum (two SVM series for the SVM filters) with its peaks.
    virtual int getWaveformSpectrum(Waveform_MeasureData& data, std::vector<double>& frequencies);
    static bool IsWaveformSVM(int filter) { return filter == 6 || filter == 7; }
    int GetWaveformDerivedParams(int& count, double& start, double& end, double& step);
    int getValidWaveformSpectrumFrequency(std::vector<double>& frequencies);
    // The JEITA samples: series 1 (luminance), with listMode 1 on the XYZ
    // circuit also series 3 and 4; *measureTime on the MX-9 (0 for an empty
    // readout). sampleCount is not used.
    virtual int getWaveformData(WaveformData& data, int sampleCount, double* measureTime, int listMode);
    // The waveform samples, raw and filtered, series 0 to 4 (+inf where the
    // instrument gives none), and their times.
    virtual int getWVFMWaveformData(WaveformData& raw, WaveformData& filtered, std::vector<double>& time,
                                    WaveformParams params);
    // The VRR samples (series 1), their times and the flicker trend.
    virtual int getVRRFlickerData(WaveformData& raw, WaveformData& filtered, std::vector<double>& time,
                                  std::vector<double>& trend, VRRParams params);
    // 599 with the outputs untouched for no values.
    static int getWaveformMetadata(const std::vector<double>& values, double& min, double& max, double& mean);
    // Seconds.
    static double GetWaveformTotalTime(const WaveformParams& params);
    static double GetWaveformExpectedSamplingNumber(const WaveformParams& params);

protected:
    // The connection defaults handed to the SDK by Open.
    int m_nConfigMxNumber = 1;
    std::string m_sConfigProbeList = "0";
    int m_nConfigBaudRate = 38400;
    int m_nConfigConnectionType = 0;  // USB

    MXSDK2Mx3* Root() const { return m_pMx3; }

private:
    // Forgets the SDK handles and clears the open flag (lock held alone).
    void ForgetConnection();
    // Keeps, for the error texts, why the SDK call just made on this thread
    // could not open a port (the SDK tells it per thread).
    static void RememberPortOpenError();
    // Run a call on the instrument / the current probe with the lock held
    // shared: 599 when nothing is open or the object is missing.
    int WithInstrument(const std::function<int(MXSDK2Mx&)>& call);
    int WithProbe(const std::function<int(MXSDK2Probe&)>& call);
    // Texts read into a 20-byte buffer, from the instrument or the probe.
    int ReadText(const std::function<int(char*, unsigned long*)>& call, std::string& text);
    int InstrumentText(int (MXSDK2Mx::*get)(char*, unsigned long*), std::string& text);
    int ProbeText(int (MXSDK2Probe::*get)(char*, unsigned long*), std::string& text);
    // The single measurement's common part: the instrument call with its
    // times, then the per-measurement code read with readCode. Returns -1
    // to go on with the values, else the method's result.
    int MeasureAndReadCode(MeasureData& data, long* ms, const std::function<int(MXSDK2Probe&, int*)>& readCode,
                           int* codeOut);
    // A package measurement of n records appended to out, with what every
    // record carries (time, sync and averaging settings, the external-sync
    // check); prepare reads what only its kind needs before the measurement,
    // read gives a record its values and its kind's settings.
    template <class Record>
    int PackageMeasure(std::vector<Record>& out, int n, long& ms, const std::function<void()>& prepare,
                       const std::function<void(Record&, const tagMXSDK2PackageData&)>& read);
    // Read with 14 bytes; false when the call fails.
    bool ReadFirmwareNumber(long long& number);
    // Firmware gates after the open, MX-DP8 and MX-9 checks.
    bool FirmwareGate(long long above);

    std::atomic<bool> m_bIsOpen{false};
    std::atomic<bool> m_bAutoConnected{false};
    int m_nSessionMemoryChannelNo = 0;
    std::vector<wxString> m_vMemoryChannelIDs;
    std::atomic<bool> m_bDeviceConnected{false};
    std::atomic<int> m_nZeroCalStatus{-1};

    MXSDK2Mx3* m_pMx3 = nullptr;  // owned
    MXSDK2Mx* m_pMx = nullptr;    // the rest borrowed from the SDK
    MXSDK2Mxs* m_pMxs = nullptr;
    MXSDK2Memory* m_pMemory = nullptr;
    MXSDK2Probe* m_pProbe = nullptr;
    MXSDK2Probes* m_pProbes = nullptr;
    MXSDK2OutputProbes* m_pOutputProbes = nullptr;  // not cleared by Close

    std::atomic<int> m_nLastMeasureErrorCode{0};
    std::atomic<int> m_nWeightingProfileCode{WaveformFilter_Standard};
    // The weighting-factor file in use (name without folder, full path):
    // written and read under m_weightingMutex, since measurement threads
    // copy the name into their records.
    mutable std::mutex m_weightingMutex;
    wxString m_sWeightingFileName;
    wxString m_sWeightingFilePath;

    std::mutex m_threadMutex;  // the two thread members
    std::unique_ptr<std::thread> m_pAutoDisconnectThread;
    std::unique_ptr<std::thread> m_pDisconnectAllThread;

    // Shared by the calls that use the handles above, alone by Open and by
    // the disconnects.
    ConnectionLock m_connectionLock;

    // ---- Memory channels and user calibration --------------------------------
    // Channels 0..99 of the display probe (the current probe). The cached
    // channel IDs and the remembered channel are guarded by
    // m_memoryChannelMutex, taken after the connection lock, never before.
public:
    // Preset 1.
    virtual int getMemoryChannelNo(int& channel);
    int setMemoryChannelNo(int channel);
    // Remembers the current channel (1 when it cannot be read) to return to
    // when the work that changes it ends; 599 when nothing is open.
    int saveSessionMemoryChannelNo();
    // Selects the remembered channel again; does nothing when nothing is
    // open, and a refusal changes nothing the caller could act on.
    void restoreSessionMemoryChannelNo();
    int getSessionMemoryChannelNo() const;
    // ID of the current channel / of a channel of the current probe.
    int getMemoryChannelID(wxString& id);
    int getMemoryChannelID(wxString& id, int channel);
    // Writes the current channel's ID (403: another channel has it) and,
    // when the cache holds that channel, its entry; 402 for a text the C
    // library's character set cannot carry.
    int setMemoryChannelID(const wxString& id);
    // The comment comes blank-padded to 50 characters.
    int getMemoryChannelComment(int probe, int channel, wxString& comment);
    int setMemoryChannelComment(int probe, int channel, const wxString& comment);
    // Of the probe's current channel; outputs preset 0.
    int getCalibDateTime(int probe, int& year, int& month, int& day, int& hour, int& minute, int& second);
    int getMemoryStatus(int probe, int& calProbeSerialNo, int& refProbeSerialNo, int& calMode);
    // Has the SDK read all 100 channels of the probe into its cache.
    void initializeMemoryStatus(int probe);
    int getChannelTone(ICIr colour, int channel, int* tone);
    int getChannelTone(int colour, int channel, int* tone);
    // Target colour of the current channel; presets 0.
    int getReferenceColor(double& x, double& y, double& Lv);
    // One channel from the SDK's cache; 599 also for a channel whose status
    // the instrument did not deliver. A channel whose calibration date is
    // missing or not a number is read all the same, without a date
    // (hasCalibDate false).
    int getCalibrationMemoryData(CalibMemoryData& data, int probe, int channel);
    // Select the channel, then copy its data to / from the file (UTF-8 path).
    int WriteMemData(int channel, int probe, const wxString& path);
    int ReadMemData(int channel, int probe, const wxString& path);

    // Cache of channel IDs for this connection: entries are appended in the
    // order asked, so an entry's index is its channel only when the cache
    // was filled from channel 0 upwards.
    bool hasStoredMemoryChannelID(size_t channel) const;
    // Appends the ID of the channel (empty when it cannot be read) unless
    // the cache already reaches that index; always true.
    bool setStoredMemoryChannelID(size_t channel);
    wxString getStoredMemoryChannelID(size_t channel) const;
    void clearMemoryChannelIDs();

    // Multi-channel calibration; 599 also without a current probe.
    int GetMultiStatus(int* channels, int* colour, int* selector, char* list, size_t* length);
    int GetCalibMode(int* mode);
    int GetChannelInterpolation(int* on);
    int SetMultiChannel(int first, int last);
    int SetMultiChannel(const char* list);
    int SetMultiCalibColor(int colour, int selector);
    int SetChannelInterpolation(int on);

    // User calibration of the current channel.
    int LvxyCalMode(bool on);
    int DisableND(bool disable);
    int CalZero(bool shutterClosed);
    int Enter();
    int LvxyCalib(ICIr colour, double x, double y, double Lv);
    // The calibration measurements: 0 with the result's Lv, x and y from
    // the current probe; on failure those are 0 and the result's code is the
    // returned one. A null result gives 599 and nothing is measured.
    int getCurrentCalibMeasure(ICIr colour, CalibData* result);
    int getCurrentCalibNoneAutoMeasure(ICIr colour, int tone, CalibData* result);
    // The instrument uses its selected channel (the channel is not sent).
    // 525 leaves the result untouched.
    int getCurrentCalibMeasureAutoCalib(ICIr colour, int channel, int tone, int* warning, CalibData* result);
    // Waits 0.5 s before the measurement and 0.5 s more after a failure,
    // which sets reference 0 and judgment 2 (luminance untouched).
    int getCurrentCalibNDMeasure(ICIr colour, NDLuminanceJudgment* judgment, double* luminance, double* reference,
                                 bool preMeasurement, int count);
    // All four colours, 0 after a failure.
    int GetNDCalibStatus(std::map<ICIr, NDCalibStatus>& status);

    // The settings dialog's snapshot of the current probe. Unless flag is
    // 1 the channel is selected first; a box-type instrument without probe
    // gives only averaging mode and display digits.
    int GetProbeSetting(ProbeData& data, int channel, int flag);
    int SetProbeSetting(ProbeData* data);

private:
    // 599 when nothing is open or the instrument, the memory (or, for the
    // second, the current probe) is missing; lock held shared.
    int WithMemory(const std::function<int(MXSDK2Memory&)>& call);
    int WithProbeMemory(const std::function<int(MXSDK2Probe&, MXSDK2Memory&)>& call);
    // The common part of the three calibration measurements.
    int CalibMeasureResult(const std::function<int(MXSDK2Mx&)>& measure, bool onlyBusyIsFinal, CalibData* result);

    mutable std::mutex m_memoryChannelMutex;  // m_vMemoryChannelIDs, m_nSessionMemoryChannelNo
};

}  // namespace MX_SDK
