// The instrument set of a root object: every instrument connected through
// it, found by position, instrument number or ID text; simultaneous
// measurement and zero calibration of all of them; settings sent to every
// instrument. The root creates the set, enters and removes its instruments
// and deletes it. Internal to libMXSDK2; the public MXSDK2Mxs handle
// forwards to it.
//
// Locking: the set lock guards the items, the send table and the pending
// flag. It comes after the root lock and before an instrument's connection
// lock. SendMsr holds it while it checks and writes; ReceiveMsr from its
// start until every receive task has ended, so the root's Remove and
// SetapCMx (after a lost port, say) wait for the end of a simultaneous
// receive. Broadcasts take it only to count and to fetch each instrument;
// the instrument operations run outside it. Receive tasks never take it.
//
// Results: 0 success; 211 empty set; 401, 402, 403, 407, 410, 417, 421,
// 422, 436 as each operation says; otherwise the first non-zero result of
// the instruments, in ascending number order.
#ifndef MXSDK2_MXSIMPL_H
#define MXSDK2_MXSIMPL_H

#include <functional>
#include <map>
#include <mutex>

class CMxAliasID;
class MXSDK2MemoryImpl;
class MXSDK2MxImpl;

class MXSDK2MxsImpl {
public:
    // One instrument of the send table and the result of its last send or
    // receive of a simultaneous measurement (0 when entered).
    struct CMx {
        MXSDK2MxImpl* mx = nullptr;
        int result = 0;
    };

    MXSDK2MxsImpl() = default;
    // Deletes every instrument still in the items (under the set lock): how
    // the root's destruction ends the instruments still connected.
    ~MXSDK2MxsImpl();
    MXSDK2MxsImpl(const MXSDK2MxsImpl&) = delete;
    MXSDK2MxsImpl& operator=(const MXSDK2MxsImpl&) = delete;

    // The root's instrument alias table (not owned).
    void SetMxAliasID(CMxAliasID* aliases) { m_pMxAliasID = aliases; }

    // ---- Look-ups (*mx is null after a failure) ---------------------------------
    // The instrument whose alias equals the text exactly; 410 null out, 422
    // when no instrument of the set carries it.
    int get_Item(const char* id, MXSDK2MxImpl** mx);
    // Position 1.. in ascending number order; 410, 402 outside 1..count.
    int get_Item(int position, MXSDK2MxImpl** mx);
    int get_Count(int* count);  // 410 null out
    // 410; 421 when no instrument of the set has that number.
    int get_ItemOfNumber(int number, MXSDK2MxImpl** mx);
    // Gives instrument number `number` the ID text; nothing is sent and the
    // number need not be connected. 417 null or empty text, 407 number < 1,
    // 403 when the text is already somebody's alias.
    int SetMxID(int number, const char* id);

    // ---- Simultaneous measurement ------------------------------------------------
    // Writes the measurement command to every instrument, one after another
    // on this thread (mode -1: normal; with async the waveform sample count).
    // 211 empty; 436 (nothing sent) while an instrument is in external-trigger
    // measurement mode; else the first failed send (216 as 211). After a
    // failed send the replies of the instruments that did get the command are
    // read and discarded, so that none is left on its line.
    int SendMsr(int mode, bool async);
    // Reads every instrument's reply, one task per instrument, all in
    // parallel; returns when every task has ended. 401 with nothing pending;
    // the first non-zero result in number order, send errors included (216
    // as 214); 0 whatever happened with ignoreErrors.
    int ReceiveMsr(bool ignoreErrors);
    int Measure();                 // 211 empty; send result, else receive result
    int Measure(int sampleCount);  // the asynchronous waveform measurement

    // ---- Zero calibration of all instruments ----------------------------------------
    // Shutters closed, the calibration command (first field 0) to every
    // instrument, every reply (an instrument refusing the dated form with
    // ER10 is sent the form without the date and answers again), shutters
    // opened, also after a failure on the way. 211 empty; a position look-up
    // failure; else the first failure of the shutter steps and sends, else
    // the first failed reply.
    int CalZero();
    // As CalZero, the shutter steps only when the flag is false and the
    // command's first field the inverted flag.
    int CalZero(bool withoutShutter);

    // ---- Memory channels of every probe of every instrument ----------------------
    int put_ChannelNO(int channel);
    int put_ChannelID(const char* id);
    int SetChannelID(const char* id);

    // ---- Settings sent to every instrument (see the broadcast rule) -------------------
    // Each runs the instrument operation of the same name with the same
    // arguments (MXSDK2MxImpl).
    int put_SyncMode(double value);
    int put_SyncMode(int mode, double frequency);
    int put_DisplayMode(int mode);
    int put_AveragingMode(int mode);
    int put_BrightnessUnit(int unit);
    int put_RemoteMode(int mode);
    int put_ExtlTrgrMeasDelay(int ms);
    int EnableExtlTrgrMeas(bool on, bool internalCall);
    int SetJEITAFlickerParams(double frequency);
    int SetJEITAFlickerParams(double frequency, int index);
    int SetJEITAFlickerParams(int mode, double frequency);
    int OpenShutterForProbes(int probe);
    int CloseShutterForProbes(int probe);
    int SetBaudRate(int rate);
    int SetCurrentFlickerSensitivityFactorProfile(int profile);
    int SetFlickerSensitivityFactorAttribs(int profile, double start, double end, double step, unsigned count);
    int SetFlickerSensitivityFactorData(int profile, unsigned count, double* gain);
    int SetFlickerSensitivityFactorData(int profile, unsigned count, int format, double* a, double* b);
    int LoadFlickerSensitivityFactorFromFile(int profile, const char* path);
    int SetLEDDspMode(int mode);
    int SetColorFlickerMeas(int value);
    int InitSettings();
    int put_NegativeValue(int value);
    int SetMesSwitch(int value);
    int SetWaveformParams(int exponent, int interval, int option);
    int SetWaveformParams(int circuit, int exponent, int interval, int option, int conditionSwitch);
    int SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int SetWaveformFilterType(int type);
    int SetLPFCutoffFrequency(int hz);
    int SetCutoffFrequencyMode(int on, int frequency);
    int DetectEmissionFrequency();
    int DetectVSync(double frequency);
    int put_IntegrationMode(int mode);
    int put_IntegrationMode(int mode, int half);
    int put_ExternalSignalVoltage(int value);
    int SetVRRFlickerParams(int sensor, double frequency, int count);
    int SetVRRFlickerTrendInterval(double seconds);

    // ---- For the root -------------------------------------------------------------
    // Enters the instrument under its number; 0.
    int Add(MXSDK2MxImpl* mx);
    // Removes the instrument from the items and the send table; 0.
    int Remove(MXSDK2MxImpl* mx);
    // Sets the send-table entry of the number to {mx, 0}; with null removes it.
    void SetapCMx(int number, MXSDK2MxImpl* mx);
    int getCount();

private:
    friend struct MXSDK2MxsImplTestPeer;
    using Lock = std::unique_lock<std::mutex>;
    using Operation = std::function<int(MXSDK2MxImpl*)>;

    // Runs op on every instrument in ascending number order; 211 empty, a
    // position look-up failure at once, else the first non-zero result.
    int Broadcast(const Operation& op);
    // Runs op(memory, probe number) for every probe of every instrument.
    int BroadcastToProbes(const std::function<int(MXSDK2MemoryImpl*, int)>& op);
    // ReceiveMsr with the set lock already held by `lock`; releases it.
    int ReceiveLocked(Lock& lock, bool ignoreErrors);
    // The zero calibration's passes; see CalZero.
    int CalZeroPasses(bool shutters, bool commandFlag);

    CMxAliasID* m_pMxAliasID = nullptr;
    std::mutex m_mutex;
    std::map<int, MXSDK2MxImpl*> m_mapItems;
    std::map<int, CMx> m_mapSend;
    bool m_bPending = false;
};

#endif
