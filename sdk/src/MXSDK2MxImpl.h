// One connected instrument (a main unit with up to ten probes, or an
// instrument body): the shared port and lock of its connection, its probe
// objects and the collections over them, the calculation object the probes
// use, two snapshots of its settings and its callbacks. Every instrument
// command of the SDK goes through this object. Internal to libMXSDK2; the
// public MXSDK2Mx handle and the root object forward to it.
//
// Snapshots: m_sMxStatus is what the last status readout read from the
// instrument; m_sPrptyMxStatus holds the settings every getter returns and
// every setter updates after an OK reply (copied from the read snapshot by
// SetMxStatus).
//
// Locking: every command method holds the connection's recursive lock
// (CConnectionMutex) from before its write until its reply is parsed, so
// command methods may call each other. ReceiveMSR only tries the lock
// (436 when another thread holds it). The collection getters and the
// fast paths of get_TypeNO / get_RemoteMode read fields that change only
// during configuration or under the lock.
//
// Results: 0 success; 2xx serial and 3xx TCP port codes passed through;
// 4xx SDK codes (MXSDK2ResultCodes.h); 500 + nn for an "ERnn" reply.
#ifndef MXSDK2_MXIMPL_H
#define MXSDK2_MXIMPL_H

#include <atomic>
#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "MXSDK2FlickerSensitivityFactor.h"
#include "MXSDK2MemoryStatus.h"
#include "MXSDK2ResultCodes.h"
#include "SMxStatus.h"
#include "StoredDataReader.h"
#include "TriggerWorker.h"

namespace mxrules {
enum class MeasureLineForm;
}

class CConnectionHandle;
class CConnectionMutex;
class CMxAliasID;
class CProbeAliasID;
class CalcFunctions;
class MXSDK2ConnectionManager;
class MXSDK2MemoryImpl;
class MXSDK2Mx;
class MXSDK2Mx3Impl;
class MXSDK2OutputProbesImpl;
class MXSDK2ProbeImpl;
class MXSDK2ProbesImpl;
struct SConnectionSpec;
struct SBodyLinks;
namespace flicker_profile {
struct SProfiles;
}

// A callback the application registers: fn(first, user).
struct MXSDK2Callback {
    void (*fn)(void*, void*) = nullptr;
    void* user = nullptr;
};

class MXSDK2MxImpl {
public:
    // Connection types of SetConfiguration.
    enum ConfigType : int { kUsb = 0, kRs232c = 1, kEthernet = 2, kBluetooth = 3 };

    explicit MXSDK2MxImpl(MXSDK2Mx3Impl* root);
    // Stops the object's worker threads and closes the port under the lock,
    // then releases everything (sends nothing for an object never configured).
    ~MXSDK2MxImpl();
    MXSDK2MxImpl(const MXSDK2MxImpl&) = delete;
    MXSDK2MxImpl& operator=(const MXSDK2MxImpl&) = delete;

    // ---- Life cycle and wiring ------------------------------------------------
    // Releases what configuration built (remote mode off first when a port and
    // lock exist). A second call does nothing.
    void ResetMx();
    void SetParent(MXSDK2Mx* parent) { m_pParent = parent; }
    MXSDK2Mx* GetParent() const { return m_pParent; }
    void SetConnectionManager(std::shared_ptr<MXSDK2ConnectionManager> manager);
    // The root's instrument alias table (not owned).
    void SetMxAliasID(CMxAliasID* aliases) { m_pMxAliasID = aliases; }
    // Called by DisconnectDevice with the instrument number, on the unplug
    // listener's thread; the root object records the instrument as gone.
    void SetRootDisconnectHandler(std::function<void(int)> handler);
    void SetMxStatus();  // read snapshot -> property snapshot
    void SetAutoConfig(int autoConfig) { m_nAutoConfig = autoConfig; }
    int GetAutoConfig(int* autoConfig) const;
    int SetSingleProbeNumber();
    int GetSingleProbeNumber(int* number) const;

    // ---- Collections and probes (no lock) ---------------------------------------
    // 410 null; 425 before configuration or after a reset.
    int get_Probes(MXSDK2ProbesImpl** probes) const;
    int get_OutputProbes(MXSDK2OutputProbesImpl** probes) const;
    int get_Memory(MXSDK2MemoryImpl** memory) const;
    // 410 null; 401 not configured for a single probe; 425 no such probe.
    int get_SingleProbe(MXSDK2ProbeImpl** probe) const;
    // Under the lock: the probe number at output position index (1..).
    int GetOutputProbeNumber(int index, int* number);

    // ---- Display probe ---------------------------------------------------------------
    // Text results: 410 for a null pointer; 430 with the required size
    // (length + 1) in *size when the buffer is too small.
    int get_DisplayProbe(char* buffer, unsigned long* size);
    // By number (a text of digits) or by ID; 422 for a null text or an
    // unprintable character before the first non-digit.
    int put_DisplayProbe(const char* probe);

    // ---- Sync mode getters -------------------------------------------------------
    int get_SyncMode(double* value);
    int get_SyncMode(int* mode, double* frequency);
    int GetEXTSyncModeMeasFreq(double* frequency);  // "STR,16"

    // ---- Identity ------------------------------------------------------------------
    int GetSerialNO();  // "RPR"
    int get_SerialNO(char* buffer, unsigned long* size);
    bool IsIDEqualTo(const char* id);
    int GetConfigType() const { return m_nConfigType; }
    static bool IsDoubleEqual(double a, double b, double tolerance);
    int get_MXType(char* buffer, unsigned long* size);     // "IDO,1" every call
    int get_MXVersion(char* buffer, unsigned long* size);  // "IDO,1" until known
    int get_TypeNO(int* type);                             // "IDP" once
    int get_Number(int* number) const;
    int get_PortID(char* buffer, unsigned long* size);
    int get_ID(char* buffer, unsigned long* size);
    int put_ID(const char* id);  // 417 null or empty, 403 reserved or in use

    // ---- Remote mode --------------------------------------------------------------
    int put_RemoteMode(int mode);  // "COM,%d"; 423 below 0, 424 above 2
    int get_RemoteMode(int* mode);
    bool LockRemote();    // true when it failed
    bool UnlockRemote();  // true when it failed

    // ---- Connection ------------------------------------------------------------------
    // The port's unplug callback: closes and removes the connection, then
    // tells the root.
    void DisconnectDevice();

    // ---- Type and capability predicates ----------------------------------------------
    bool IsBodyType();
    bool IsNewSyncAPISupported();
    bool IsAsyncMeasSupported();
    bool IsAsyncMeasSupportedAndAFEAndUSB();
    bool NeedsEthernetWorkaround();
    bool IsSVMSupported();
    bool IsSVMAsyncSupported() const;
    bool IsWaveformDSPMode() const;
    bool IsVRRSupported();
    bool IsMWISupported() const;
    bool IsColorFlickerMeas() const;
    bool IsDPColorFlickerMeas() const;
    bool IsWaveformSupported();
    bool IsExtSignalVoltageSupported();
    bool IsMultiCHSupported();

    // ---- Connection start-up and status readout -------------------------------------
    // configType 0 USB, 1 RS-232C, 2 Ethernet (portName host, portNo TCP
    // port), 3 Bluetooth. probeList "0" (every connected probe) or probe
    // numbers separated by blanks.
    int SetConfiguration(int number, const char* probeList, long long portNo, int baudRate, int configType,
                         const char* portName);
    int InitSettings();
    int GetMxStatus();
    int GetProbeStatus();
    int RunImproveInitializationSequence();
    int GetDeviceStatus();

    // ---- Measurement -------------------------------------------------------------------
    int Measure();
    int Measure(int sampleCount);  // asynchronous sampling, 1..99999, USB only
    // outputCount -1: the number of output probes; colorFlicker -1: decide
    // from the probes, 1: combined reply. The first argument is not read.
    int SendMSR(int unused, int outputCount, int colorFlicker, int sampleCount, bool async);
    // mode 0 foreground, 1 reply listener; rawReply (when given) gets the
    // reply as read.
    int ReceiveMSR(int mode, std::string* rawReply);
    void UpdateTimeouts();  // its callers hold the lock
    int PackageMeasure(int count);
    int CalZero();
    int CalZero(bool flag);
    int SendCalZero(bool withFlag);
    int SendCalZeroNoDayTime(bool withFlag);
    int ReceiveCalZero();
    int DetectEmissionFrequency();               // "MLS"
    int DetectVSync(double frequency);           // "MVS,%.2f", 10..240 Hz
    int GetExtSyncFrequency(double* frequency);  // "EXF", MX-9 family

    // ---- Settings used by the start-up --------------------------------------------------
    int put_NegativeWarningOutputMode(int value);  // "NOS,%d"
    int SetDisplayProbe(int number);               // "DPR,%d"
    int SetColorFlickerMeas(int value);            // "MMS,%d"
    int GetColorFlickerMeas(int* value);
    int UpdateFLValue();  // "STR,6"; its callers hold the lock
    int get_DisplayMode(int* mode);
    int put_DisplayMode(int mode);
    int SetFlickerMeasurementMethod(int mode, bool send);
    // The asynchronous waveform setting (MX-9 family).
    int SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch);

    // ---- Sync, display, speed and unit settings ------------------------------------------
    // Setters store into the property snapshot (and the probes) after an OK
    // reply; a value the command text cannot carry is refused with 402.
    int put_SyncMode(double value);                // a mode 0..5 or an internal-sync frequency 40..240 Hz
    int put_SyncMode(int mode, double frequency);  // "SCS"
    int put_DisplayDigits(int n);                  // "SNF,%d"
    int get_DisplayDigits(int* n);
    int put_AveragingMode(int m);  // "FSC,%d"
    int get_AveragingMode(int* m);
    int put_BrightnessUnit(int u);  // "LUS,%d": 0 fL, 1 cd/m2
    int get_BrightnessUnit(int* u);
    int put_CalStandard(int s);  // "MSS,%d": 1 or 2
    int get_CalStandard(int* s);
    int SetPWROnStatus();  // "INI"
    int put_IntegrationMode(int m);
    int put_IntegrationMode(int m, int half);  // "VSN"
    int get_IntegrationMode(int* m);
    int get_IntegrationMode(int* m, int* half);  // "STR,31"
    int put_ExternalSignalVoltage(int v);        // "VSV,%d"
    int get_ExternalSignalVoltage(int* v);       // "STR,32"
    int SetLHMode(int v);                        // "LHS,%d", MX-9 family
    int GetLHMode(int* v);
    int SetAveragingMeasMode(int colour, int fma);  // "MTS,%d,%d", 1..20 each
    int GetAveragingMeasMode(int* colour, int* fma);
    int SetLEDDspMode(int v);                           // "LDS,%d"
    int GetLEDDspMode(int* v);                          // "LDR"
    int SetCutoffFrequencyMode(int on, int frequency);  // "CMS", MX-9 family
    int GetCutoffFrequencyMode(int* on, int* frequency);
    // Analog display ranges ("ARS"): the display mode is switched for the
    // command where it must be, and back on every path.
    int SetAnalogRange(double plus, double minus);
    int GetAnalogRange(double* plus, double* minus);
    int SetFMAAnalogRange(double range);
    int GetFMAAnalogRange(double* range);
    int SetMesSwitch(int v);  // 1: the combined colour-and-flicker reply
    int GetMesSwitch(int* v);
    int put_NegativeValue(int v);  // 0: the probes store negative X, Y, Z as 0
    int get_NegativeValue(int* v);
    bool isCMPAutoSupported();
    bool IsHalfIntegrationUsingOldFW();

    // ---- Flicker measurement parameters -----------------------------------------------
    int SetJEITAFlickerParams(double frequency, int index, int mode, bool newForm);  // "JCS" / "ACS"
    int SetJEITAFlickerParams(double frequency);  // the sampling index from the resolution
    int SetJEITAFlickerParams(double frequency, int index);
    int SetJEITAFlickerParams(int mode, double frequency);  // MX-9 family; mode 1 a fixed frequency
    int GetJEITAFlickerParams(double* frequency, int* index);
    int GetJEITAFlickerParams(int* mode, double* frequency);  // MX-9 family
    bool IsExpandedSamplingNumberSupported();
    bool IsValidFreqSampleCombinationAFE(double frequency, int index);
    static bool IsWithinRange(double x, double low, double high, double tolerance);
    int GetProbeNumber(int position, int* number);                  // position 1.. of the probe collection
    int SetWaveformParams(int exponent, int interval, int option);  // the selected circuit
    int SetWaveformParams(int circuit, int exponent, int interval, int option, int conditionSwitch);  // "WCS"
    int GetWaveformParams(int* exponent, int* interval, int* option);
    int GetWaveformParams(int* mode, int* number, double* frequency, int* option, int* conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int GetWaveformConditionSwitch(int* conditionSwitch);
    int SetWaveformFilterType(int type);  // 0..7, also to the calculation object
    int GetWaveformFilterType(int* type);
    int SetLPFCutoffFrequency(int hz);  // 1..1500, also to the calculation object
    int GetLPFCutoffFrequency(int* hz);
    static bool isPowerOf2(int n, int* exponent);
    static int ConvertWFFilterTypeValue(int type);
    int SetVRRFlickerParams(int sensor, double frequency, int count);  // "VCS" (MX-9 family)
    int GetVRRFlickerParams(int sensor, double* frequency, int* count);
    int SetVRRFlickerTrendInterval(double seconds);  // 0.1..0.5 s
    int GetVRRFlickerTrendInterval(double* seconds);
    int GetVRRFlickerValue(double* value);  // of the first probe; 599 without one
    int get_VRRFTrendDataNumber(unsigned long* count);
    int GetVRRFlickerTrend(double* data, unsigned long* count);

    // ---- External trigger --------------------------------------------------------------
    int EnableExtlTrgrMeas(bool on, bool internalCall);
    int GetExternalTriggerStatus(int* mode, int* ready);  // "STR,18", "TMR"
    int FinalizeExternalTriggerMode(bool lockHeld);       // "TMS,0"
    int get_ExtlTrgrMeasMode(bool* on) const;
    int SetExeCalZeroCallback(void (*fn)(void*, void*), void* user);

    // ---- External-trigger threads, reply listener and callbacks ------------------------
    // The trigger callbacks receive the records of MXSDK2TriggerRecords.h on
    // the SDK's own threads, with the connection lock held.
    int SetTrgrMeasReceivedCallback(void (*fn)(void*, void*), void* user);
    int SetTrgrMeasReplyCallback(void (*fn)(void*, void*), void* user);  // 440 on a body
    int SetLogSaveCallback(void (*fn)(void*, void*), void* user);        // under the callback mutex
    int put_ExtlTrgrMeasDelay(int ms);                                   // "TDS,%d", 0..1000 ms
    int get_ExtlTrgrMeasDelay(int* ms);
    // Starts (after stopping an earlier one) or stops the trigger-reply
    // listener; nothing on a body. 404 when the thread cannot be made.
    int ModifyReplyListenerThread(bool start);
    // The port's StopRead; true when it reported a failure, false without a port.
    bool CancelOngoingRead();
    static bool checkCommandHasMES(const char* text);
    static bool checkCommandHasTMS(const char* text, bool& on);
    static void FireExtlTrgrMeasEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, int result, void* user);
    static void FireExtlTrgrMeasReplyEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, const char* text,
                                           void* user);

    // ---- Raw command pass-through ----------------------------------------------------
    // text: one command line without its CR (3..2999 characters, no CR or LF).
    // reply gets the reply lines with each CR turned into NUL, *size its
    // length (430 with the length when *size is smaller). An ER reply is
    // returned as text with result 0.
    int Command(const char* text, char* reply, std::size_t* size);

    // ---- Calibration modes ------------------------------------------------------------
    int ResetAnalyzerCalMode();  // "CAL,0"
    int ResetLvxyCalMode();      // "UCS,0"

    // ---- Flicker sensitivity profiles -------------------------------------------------
    void InitializeDefaultFlickerMap();
    const tagMXSDK2FlickerSensitivityFactor& DefaultFlickerProfile() const { return m_sDefaultFlickerProfile; }

private:
    friend struct MXSDK2MxImplTestPeer;
    struct Reply;

    using Lock = std::unique_lock<CConnectionMutex>;
    // The connection lock, held; an object without one (never configured)
    // gets an empty lock and `ok` false.
    Lock TakeLock(bool* ok);

    // The command pattern: format, write, read `lines` lines, GetToken, the
    // status of the first line. 0, 401 without a port, 402 for a command that
    // does not fit, a port code, or 500 + nn (tokens are there then too).
    int Exchange(Reply& reply, int lines, int timeoutMs, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Writes a formatted command without reading.
    int WriteOnly(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Exchange of a one-line command whose reply may come after measurement
    // lines of probes (their sixth character is 'P'): those are skipped.
    int ExchangeSkippingProbeLines(Reply& reply, const char* command);
    // The firmware version for the gates: false when it cannot be read.
    bool ReadVersion(std::string* version);
    static bool IsPortTimeout(int rc) { return rc == kMxSerialReadTimeout || rc == kMxEthReadTimeout; }
    static bool IsEr(int rc) { return rc >= 500 && rc < 600; }

    // Start-up pieces.
    int OpenPort(long long portNo, int baudRate, int configType, const char* portName);
    int BuildProbes(const std::vector<std::string>& items);
    int ReadStatusTable(bool colourOnly, bool waveform, bool newSync, bool extVoltage);
    int CheckDisplayProbe(SMxStatus& s);
    void ComputeReadTimeouts(SMxStatus& s) const;
    static void ComputeTimeouts(SMxStatus& s, bool mx9OnRs232c);
    bool IsMX9OnRs232c() const { return m_bMX9Series && m_nConfigType == kRs232c; }
    int SendProbeJeitaConditions(MXSDK2ProbeImpl* probe, int number, bool afe);
    void ApplyColorFlickerRule();
    // Puts the display mode, flicker method, circuits and colour/flicker
    // selection of `saved` back on the instrument and into the snapshots,
    // without the guards of put_DisplayMode (a mode the setter refuses, such
    // as VRR on the ADC circuit of the MX-9 family, can still be restored).
    int RestoreDisplayMode(const SMxStatus& saved);

    // Measurement pieces.
    int ProbeTimeoutMs(MXSDK2ProbeImpl* probe, bool combined) const;
    // The read time-out of a measurement reply: the largest over all probes.
    int MeasureReadTimeoutMs(int mode, bool combined) const;
    // The form the measurement reply line of a probe must have.
    mxrules::MeasureLineForm LineFormOf(MXSDK2ProbeImpl* probe, bool combined);
    void HandleMeasureLine(int number, MXSDK2ProbeImpl* probe, int code, const char* const* tok, int tokCount,
                           bool combined, std::map<int, int>& failed);
    void FireZeroCal();
    // After a measurement reply: a further line waits behind it.
    bool FollowedByMoreLines();
    int DetectFrequency(bool vsync, double frequency);
    MXSDK2ProbeImpl* DisplayProbe();

    // Trigger threads: the results thread waits for one triggered
    // measurement; the listener hands the raw trigger mode's replies over.
    static void DoListenForExtlTrgrResults(MXSDK2MxImpl* self, const CTriggerWorker::Run& run);
    static void DoListenForExtlTrgrReply(MXSDK2MxImpl* self, const CTriggerWorker::Run& run);
    int StopTrgrResultsThread();
    // Both trigger states ("STR,18", "TMR") into the flags.
    int ReadTriggerFlags(int* mode, int* ready);
    // Stops and joins both threads, after which neither calls back; the
    // destructor and ResetMx call it first.
    void StopTriggerThreads();

    // Raw commands: "TMS,0" until the instrument answers "OK00" (bounded).
    int SendRawTriggerOff();

    // Settings pieces.
    void StoreSync(int mode, const std::string* internalText, const double* manual);
    // Reads the instrument's display ("STR,0") and switches it to the
    // flicker display (fmaRange) or to colour where it shows the other.
    int SwitchDisplayForRange(bool fmaRange, int* shown, bool* switched);
    // Switches back when it was switched; the first failure wins.
    int RestoreDisplayAfterRange(bool switched, int shown, int result);

    // Flicker parameter pieces.
    // Applies to each probe of the collection, from the last position to the
    // first; the first failing position lookup is returned.
    int ForEachCollectionProbe(const std::function<void(MXSDK2ProbeImpl&)>& apply);
    int VRRFamilyGate() const;  // 446 outside the MX-9 family and the MX-7
    int VRRMX7Gate() const;     // the MX-7 on USB (446) with Ver.1.40.0000 (444)
    int VRRGate() const;
    MXSDK2ProbeImpl* FirstProbe() const;  // lowest probe number with an object

    // ---- Fields, in the order of the instrument object ---------------------------------
    int m_nConnectionId = -1;
    std::shared_ptr<CConnectionHandle> m_pConnectionHandle;
    std::shared_ptr<CConnectionMutex> m_pConnectionMutex;
    std::shared_ptr<std::mutex> m_pCallbackMutex;
    std::shared_ptr<SConnectionSpec> m_pConnectionSpec;
    std::shared_ptr<MXSDK2ConnectionManager> m_pConnectionManager;
    CMxAliasID* m_pMxAliasID = nullptr;
    CProbeAliasID* m_pProbeAliasID = nullptr;
    CalcFunctions* m_pCalc = nullptr;
    MXSDK2Mx* m_pParent = nullptr;
    bool m_bMX5 = false;
    bool m_bMX9Series = false;
    bool m_bVRRSupported = false;
    tagMXSDK2FlickerSensitivityFactor m_sDefaultFlickerProfile;
    tagMXSDK2FlickerSensitivityFactor m_sUserFlickerProfile;
    int m_nFlickerProfile = 0;
    std::string m_sSerialNo;
    int m_nMesSwitch = 1;
    SMxStatus m_sMxStatus;
    SMxStatus m_sPrptyMxStatus;
    std::string m_sDisplayProbeID;
    std::string m_sModelName;
    std::string m_sDefaultID;
    int m_nNumber = -1;
    std::string m_sVersion;
    int m_nWaveformSupported = -1;
    int m_nCMPAutoSupported = -1;
    int m_nExpandedSamplingSupported = -1;
    MXSDK2ProbesImpl* m_pProbes = nullptr;
    MXSDK2OutputProbesImpl* m_pOutputProbes = nullptr;
    MXSDK2MemoryImpl* m_pMemory = nullptr;
    std::map<int, MXSDK2ProbeImpl*> m_mapProbe;
    std::map<int, tagMXSDK2MemoryStatus*> m_mapMemoryStatus;
    int m_nAnalyzerCalMode = 0;
    int m_nLvxyCalMode = 0;
    int m_aLvxyCalDone[4] = {0, 0, 0, 0};
    int m_aNDMeasured[4] = {0, 0, 0, 0};
    int m_nAutoConfig = 0;
    int m_nSingleProbeNumber = 0;
    int m_nConfigType = -1;
    bool m_bBodyType = false;
    // External trigger (the results thread and listener come with the
    // trigger family).
    // The flags are read without the lock by other threads.
    std::atomic<bool> m_bExtTrgrMeasMode{false};
    std::atomic<bool> m_bExtTrgrReady{false};
    std::atomic<bool> m_bTrgrReplyMode{false};
    std::atomic<bool> m_bTrgrReplyListen{false};
    std::atomic<bool> m_bListenerStop{false};
    std::atomic<bool> m_bClosing{false};  // the object is going: no thread calls back
    // Joinable worker threads; empty when they could not be allocated.
    std::unique_ptr<CTriggerWorker> m_pTrgrResultsThread{new (std::nothrow)
                                                             CTriggerWorker([this] { CancelOngoingRead(); })};
    std::unique_ptr<CTriggerWorker> m_pReplyListenerThread{new (std::nothrow)
                                                               CTriggerWorker([this] { CancelOngoingRead(); })};
    MXSDK2Callback m_cbExeCalZero;
    MXSDK2Callback m_cbTrgrMeasReceived;
    MXSDK2Callback m_cbTrgrMeasReply;
    MXSDK2Callback m_cbLogSave;
    std::function<void()> m_fnDisconnect;
    // What the port's unplug callback reaches this object through. The
    // destructor cuts it under its mutex, so it waits for a handler that is
    // running, and a handler that starts later finds no object.
    struct UnplugLink {
        std::mutex mutex;
        MXSDK2MxImpl* mx = nullptr;
    };
    std::shared_ptr<UnplugLink> m_pUnplugLink;
    std::atomic<bool> m_bMeasureSent{false};  // read by EnableExtlTrgrMeas without the lock
    bool m_bMeasureReplyIsLines = false;      // the last SendMSR's reply is its lines alone
    int m_nRemoteMode = 0;
    int m_nTypeNo = -1;
    int m_nNegativeValue = 1;
    int m_nNewSyncAPISupported = -1;
    int m_nExtSignalVoltageSupported = -1;
    int m_nMultiCHSupported = -1;
    int m_nAsyncMeasSupported = -1;
    MXSDK2Mx3Impl* m_pRoot = nullptr;
    std::function<void(int)> m_fnRootDisconnected;

    // ==== Flicker weighting-factor profiles and files (MXSDK2MxImplWeighting.cpp) ====
    // Host memory and files only, under the connection lock (when there is
    // one). Profile 0 is the standard curve, profile 1 the user curve; only
    // profile 1 is written, saved, loaded or read point by point.
public:
    int GetCurrentFlickerSensitivityFactorProfile(int* profile);
    int SetCurrentFlickerSensitivityFactorProfile(int profile);  // 443: profile 1 without points
    int GetFlickerSensitivityFactorAttribs(int profile, double* start, double* end, double* step, unsigned* count);
    int SetFlickerSensitivityFactorAttribs(int profile, double start, double end, double step, unsigned count);
    int GetFlickerSensitivityFactorData(int profile, unsigned count, double* gain);
    int GetFlickerSensitivityFactorData(int profile, unsigned count, int* format, double* a, double* b);
    int SetFlickerSensitivityFactorData(int profile, unsigned count, double* gain);
    int SetFlickerSensitivityFactorData(int profile, unsigned count, int format, double* a, double* b);
    int SaveFlickerSensitivityFactorToFile(int profile, const char* path);
    int LoadFlickerSensitivityFactorFromFile(int profile, const char* path);

private:
    flicker_profile::SProfiles FlickerProfiles();
    // The complete text of the weighting-factor file last read (its only
    // element); empty once the user profile changed.
    std::vector<std::string> m_vecFlickerFileText;

    // ==== Calibration (MXSDK2MxImplCalibration.cpp) ====
    // Colours: 0 red, 1 green, 2 blue, 3 white. The flags of m_aLvxyCalDone,
    // m_aNDMeasured and the analyzer flags are kept white, red, green, blue.
public:
    int SetAnalyzerCalMode();                                            // "CAL,1", analog display modes
    int SetAnalyzerCalData(int colour);                                  // "RED" / "GRN" / "BLU" / "WHT"
    int Enter();                                                         // "ETR": stores the open calibration
    int GetNDCalibKind(int channel, int* calibrationKind, int* ndKind);  // MX-9 family
    int SetLvxyCalMode();
    int SetLvxyCalMode(bool disableND);  // MX-9 family
    int SetLvxyCalMode(bool disableND, bool ndCapable);
    int SetLvxyCalData(int colour, double x, double y, double lv);  // "URD" / "UGR" / "UBL" / "UWT"
    int CalibMeasure(int colour);
    int CalibMeasure(int colour, int level);
    int CalibMeasure(int mode, int colour, int level, int count, int* warning);
    int CalibMeasure(int ndMode, int colour, int count, int* judgment, double* lv, double* ratio);  // MX-9
    int GetNDCalibStatus(int* red, int* green, int* blue, int* white);  // "STR,14", MX-9 family
    static void TmBuild(std::tm* when, int year, int month, int day, int hour, int minute, int second, int dst);
    static void FireExeCalZeroEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, void* user);

private:
    static int CalFlag(int colour);  // index of a colour in the flag arrays
    int CurrentChannel(int* channel);
    // One calibration measurement of the display probe; form 3 the averaged
    // one, 4 the ND one. xyz gets X, Y, Z, percentage the ND ratio field.
    int CalibMeasureReply(const std::string& command, int form, int timeoutMs, int* warning, double* xyz,
                          double* percentage);
    int ColourMeasTimeoutMs();
    bool m_bNDEnabled = false;

    // ==== Body settings (MXSDK2MxImplBody.cpp) ====
    // Refused with 433 unless the instrument is a body (but for the baud
    // rate, the shutters and the connection address).
public:
    int GetAutoZeroCal(int* on);
    int SetAutoZeroCal(int on);
    int GetBodyDate(int* year, int* month, int* day, int* hour, int* minute, int* second, int* format);
    int SetBodyDate(int format);  // the local time now, date format 0..2
    int GetLCDBrightness(int* mode, int* level);
    int SetLCDBrightness(int mode, int level);
    int GetLanguage(int* language);
    int SetLanguage(int language);
    int GetBuzzerMode(int* mode);
    int SetBuzzerMode(int mode);
    int GetBaudRate(int* rate);
    int SetBaudRate(int rate);  // 409 for a rate the instrument does not take
    int GetAutoPowerSavingMode(int* on, int* time);
    int SetAutoPowerSavingMode(int on, int time);
    int GetAutoStoreMeasData(int* on);
    int SetAutoStoreMeasData(int on);
    int GetBatteryStatus(int* status);
    int GetPowerSupplyStatus(int* external);
    int OpenShutterForProbes(int probe);  // 0: every probe of a body
    int CloseShutterForProbes(int probe);
    int GetConnectionAddress(char* text, unsigned long* size);
    int GetEthConnParams(int* mode, char* address, char* mask, char* gateway);  // 16-character buffers
    int SetEthConnParams(int mode, const char* address, const char* mask, const char* gateway);
    int GetBluetoothConnMode(int* mode);
    int SetBluetoothConnMode(int mode);
    static void tokenizeIpAddr(char* text);

private:
    SBodyLinks BodyLinks();

    // ==== Interval measurement, stored data and their CSV export ====
    // (MXSDK2MxImplStoredData.cpp) Body only; the records are those of
    // MXSDK2StoredData.h.
public:
    int GetIntervalLogNum(int* count);
    int GetIntervalMeasMode(int* mode);
    int SetIntervalMeasMode(int mode);
    int GetIntervalMeasParams(int* interval, int* count, int* averaging, double* value);
    int SetIntervalMeasParams(int interval, int count, int averaging, double value);
    int GetMeasurementData(int number, tagMXSDK2MeasData* records, std::size_t* count);
    int GetIntervalMetadata(int log, tagMXSDK2IntervalMetadata* meta);
    int GetIntervalData(int log, int probe, int first, tagMXSDK2IntervalData* records, std::size_t* count,
                        bool progress);
    int DeleteMeasurementData(int number);
    int DeleteIntervalData();
    static void FireLogSaveEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, int count, void* user);
    int SaveMeasurementDataToCsv(int number, int type, const char* path, int dateFormat = 0);
    int SaveIntervalDataToCsv(int log, const char* path, int dateFormat = 0);
    int CancelSaveIntervalDataToCsv();  // from any thread, without a lock

private:
    SStoredDataLinks StoredLinks();
    // The interval-data cache and the log-save flag.
    CStoredDataReader m_storedData;
};

#endif
