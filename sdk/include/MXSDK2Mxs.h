/*
 * MXSDK2Mxs: every instrument connected through one root. It finds an
 * instrument by ID, position or number, measures with all of them at once,
 * and sends settings to all of them.
 *
 * The handle belongs to the root (MXSDK2Mx3_get_Mxs) and keeps its address
 * for the root's whole life; the instrument handles it gives out live until
 * the structural call that disconnects their instrument.
 *
 * Broadcasts (every function from CalZero on): the instrument function of
 * the same name and arguments (MXSDK2Mx.h) runs on every instrument in
 * ascending number order; a failing instrument does not stop the others,
 * and the first non-zero result is returned. 211 for an empty set. A null
 * handle gives 1 for these, 410 for the others.
 *
 * Results: 0 success; 410 null handle or null pointer; 211 empty set; 401
 * nothing pending (ReceiveMsr); 402 position outside 1..count; 403 an ID in
 * use; 407 instrument number below 1; 417 null or empty ID; 421 no
 * instrument with that number; 422 no instrument with that ID; 436 an
 * instrument is in external-trigger measurement (nothing sent); otherwise
 * an instrument's result.
 */
#ifndef MXSDK2_MXS_H
#define MXSDK2_MXS_H

#include "MXSDK2Handles.h"

#ifdef __cplusplus
class MXSDK2MxsImpl;
template <class Handle>
class MXSDK2MxsDataOf;

/* The C++ form of the functions below, with the handle as `this`. */
class MXSDK2_API MXSDK2Mxs {
public:
    MXSDK2Mxs(const MXSDK2Mxs&) = delete;
    MXSDK2Mxs& operator=(const MXSDK2Mxs&) = delete;

    int get_Item(const char* id, MXSDK2Mx** mx);
    int get_Item(int position, MXSDK2Mx** mx);
    int get_Count(int* count);
    int get_ItemOfNumber(int number, MXSDK2Mx** mx);
    int SendMsr();
    int ReceiveMsr();
    int SetMxID(int number, const char* id);

    int CalZero();
    int CalZero(bool flag);
    int SetCutoffFrequencyMode(int on, int frequency);
    int put_SyncMode(double value);
    int put_DisplayMode(int mode);
    int put_AveragingMode(int mode);
    int put_BrightnessUnit(int unit);
    int put_RemoteMode(int mode);
    int put_ChannelNO(int channel);
    int put_ChannelID(const char* id);
    int SetChannelID(const char* id);
    int Measure();
    int Measure(int sampleCount);
    int put_SyncMode(int mode, double frequency);
    int put_ExtlTrgrMeasDelay(int ms);
    int EnableExtlTrgrMeas(bool on, bool internalCall);
    int SetJEITAFlickerParams(double resolution);
    int SetJEITAFlickerParams(double resolution, int code);
    int SetJEITAFlickerParams(int mode, double value);
    int OpenShutterForProbes(int probe);
    int CloseShutterForProbes(int probe);
    int SetBaudRate(int rate);
    int SetCurrentFlickerSensitivityFactorProfile(int profile);
    int SetFlickerSensitivityFactorAttribs(int profile, double start, double end, double step, unsigned int count);
    int SetFlickerSensitivityFactorData(int profile, unsigned int count, double* gain);
    int LoadFlickerSensitivityFactorFromFile(int profile, const char* path);
    int SetLEDDspMode(int mode);
    int SetColorFlickerMeas(int on);
    int InitSettings();
    int put_NegativeValue(int on);
    int SetMesSwitch(int value);
    int SetWaveformParams(int sampling, int count, int filter);
    int SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch);
    int SetWaveformConditionSwitch(int conditionSwitch);
    int SetWaveformFilterType(int type);
    int SetVRRFlickerParams(int sensor, double frequency, int count);
    int SetVRRFlickerTrendInterval(double seconds);
    int SetLPFCutoffFrequency(int hz);
    int DetectEmissionFrequency();
    int DetectVSync(double frequency);
    int put_IntegrationMode(int mode);
    int put_IntegrationMode(int mode, int half);
    int put_ExternalSignalVoltage(int voltage);
    int SetFlickerSensitivityFactorData(int profile, unsigned int count, int format, double* first, double* second);

    MXSDK2_INTERNAL void SetImpl(MXSDK2MxsImpl* impl) { m_pImpl = impl; }
    MXSDK2_INTERNAL MXSDK2MxsImpl* GetImpl() const { return m_pImpl; }
    MXSDK2_INTERNAL MXSDK2MxsDataOf<MXSDK2Mx>* GetData() const { return m_pData; }

private:
    /* Made and destroyed by the root only; a client never
     * creates or frees one (MXSDK2Handles.h). */
    explicit MXSDK2Mxs(MXSDK2MxsImpl* impl);
    ~MXSDK2Mxs();
    template <class>
    friend class MXSDK2Mx3DataOf;
    friend struct MXSDK2HandleTestPeer;

    MXSDK2MxsImpl* m_pImpl;             /* not owned; null while nothing is connected */
    MXSDK2MxsDataOf<MXSDK2Mx>* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* ---- Instruments of the set -------------------------------------------------- */
/* The instrument whose ID (alias, "MX<number>" by default) is `id`. */
MXSDK2_API int MXSDK2Mxs_get_Item_ByID(MXSDK2Mxs* mxs, const char* id, MXSDK2Mx** mx);
/* The instrument at a position 1.. in ascending number order. */
MXSDK2_API int MXSDK2Mxs_get_Item_ByNumber(MXSDK2Mxs* mxs, int position, MXSDK2Mx** mx);
/* The number of instruments. */
MXSDK2_API int MXSDK2Mxs_get_Count(MXSDK2Mxs* mxs, int* count);
/* The instrument with that instrument number. */
MXSDK2_API int MXSDK2Mxs_get_ItemOfNumber(MXSDK2Mxs* mxs, int number, MXSDK2Mx** mx);
/* Gives instrument `number` the ID `id`; nothing is sent. */
MXSDK2_API int MXSDK2Mxs_SetMxID(MXSDK2Mxs* mxs, int number, const char* id);

/* ---- Simultaneous measurement ---------------------------------------------------
 * SendMsr writes the measurement command to every instrument; ReceiveMsr
 * then reads all replies in parallel and returns when every instrument has
 * answered (or failed). After a failed send the replies of the instruments
 * that got the command are still read, so none is left on its line. */
MXSDK2_API int MXSDK2Mxs_SendMsr(MXSDK2Mxs* mxs);
MXSDK2_API int MXSDK2Mxs_ReceiveMsr(MXSDK2Mxs* mxs);
/* Both in one; the sample-count form measures asynchronous waveforms. */
MXSDK2_API int MXSDK2Mxs_Measure(MXSDK2Mxs* mxs);
MXSDK2_API int MXSDK2Mxs_Measure_Overload(MXSDK2Mxs* mxs, int sampleCount);

/* ---- Broadcasts: the MXSDK2Mx function of the same name on every instrument ---- */
MXSDK2_API int MXSDK2Mxs_CalZero(MXSDK2Mxs* mxs);
MXSDK2_API int MXSDK2Mxs_CalZero_Overload(MXSDK2Mxs* mxs, bool flag);
MXSDK2_API int MXSDK2Mxs_SetCutoffFrequencyMode(MXSDK2Mxs* mxs, int on, int frequency);
MXSDK2_API int MXSDK2Mxs_put_SyncMode(MXSDK2Mxs* mxs, double value);
MXSDK2_API int MXSDK2Mxs_put_SyncMode_New(MXSDK2Mxs* mxs, int mode, double frequency);
MXSDK2_API int MXSDK2Mxs_put_DisplayMode(MXSDK2Mxs* mxs, int mode);
MXSDK2_API int MXSDK2Mxs_put_AveragingMode(MXSDK2Mxs* mxs, int mode);
MXSDK2_API int MXSDK2Mxs_put_BrightnessUnit(MXSDK2Mxs* mxs, int unit);
MXSDK2_API int MXSDK2Mxs_put_RemoteMode(MXSDK2Mxs* mxs, int mode);
/* Memory channels of every probe of every instrument (MXSDK2Memory.h). */
MXSDK2_API int MXSDK2Mxs_put_ChannelNO(MXSDK2Mxs* mxs, int channel);
MXSDK2_API int MXSDK2Mxs_put_ChannelID(MXSDK2Mxs* mxs, const char* id);
MXSDK2_API int MXSDK2Mxs_SetChannelID(MXSDK2Mxs* mxs, const char* id);
MXSDK2_API int MXSDK2Mxs_put_ExtlTrgrMeasDelay(MXSDK2Mxs* mxs, int ms);
/* internalCall: leave the trigger threads as they are (false for a client). */
MXSDK2_API int MXSDK2Mxs_EnableExtlTrgrMeas(MXSDK2Mxs* mxs, bool on, bool internalCall);
MXSDK2_API int MXSDK2Mxs_SetJEITAFlickerParams(MXSDK2Mxs* mxs, double resolution);
MXSDK2_API int MXSDK2Mxs_SetJEITAFlickerParams_Overload(MXSDK2Mxs* mxs, double resolution, int code);
MXSDK2_API int MXSDK2Mxs_SetJEITAFlickerParams_Overload2(MXSDK2Mxs* mxs, int mode, double value);
MXSDK2_API int MXSDK2Mxs_OpenShutterForProbes(MXSDK2Mxs* mxs, int probe);
MXSDK2_API int MXSDK2Mxs_CloseShutterForProbes(MXSDK2Mxs* mxs, int probe);
MXSDK2_API int MXSDK2Mxs_SetBaudRate(MXSDK2Mxs* mxs, int rate);
MXSDK2_API int MXSDK2Mxs_SetCurrentFlickerSensitivityFactorProfile(MXSDK2Mxs* mxs, int profile);
MXSDK2_API int MXSDK2Mxs_SetFlickerSensitivityFactorAttribs(MXSDK2Mxs* mxs, int profile, double start, double end,
                                                            double step, unsigned int count);
MXSDK2_API int MXSDK2Mxs_SetFlickerSensitivityFactorData(MXSDK2Mxs* mxs, int profile, unsigned int count, double* gain);
MXSDK2_API int MXSDK2Mxs_SetFlickerSensitivityFactorData_Overload(MXSDK2Mxs* mxs, int profile, unsigned int count,
                                                                  int format, double* first, double* second);
MXSDK2_API int MXSDK2Mxs_LoadFlickerSensitivityFactorFromFile(MXSDK2Mxs* mxs, int profile, const char* path);
MXSDK2_API int MXSDK2Mxs_SetLEDDspMode(MXSDK2Mxs* mxs, int mode);
MXSDK2_API int MXSDK2Mxs_SetColorFlickerMeas(MXSDK2Mxs* mxs, int on);
MXSDK2_API int MXSDK2Mxs_InitSettings(MXSDK2Mxs* mxs);
MXSDK2_API int MXSDK2Mxs_put_NegativeValue(MXSDK2Mxs* mxs, int on);
/* The instruments' measurement switch (1: colour and flicker in one reply). */
MXSDK2_API int MXSDK2Mxs_SetMesSwitch(MXSDK2Mxs* mxs, int value);
MXSDK2_API int MXSDK2Mxs_SetWaveformParams(MXSDK2Mxs* mxs, int sampling, int count, int filter);
MXSDK2_API int MXSDK2Mxs_SetWaveformParams_Overload(MXSDK2Mxs* mxs, int mode, int number, double frequency, int option,
                                                    int conditionSwitch);
MXSDK2_API int MXSDK2Mxs_SetWaveformConditionSwitch(MXSDK2Mxs* mxs, int conditionSwitch);
MXSDK2_API int MXSDK2Mxs_SetWaveformFilterType(MXSDK2Mxs* mxs, int type);
MXSDK2_API int MXSDK2Mxs_SetVRRFlickerParams(MXSDK2Mxs* mxs, int sensor, double frequency, int count);
MXSDK2_API int MXSDK2Mxs_SetVRRFlickerTrendInterval(MXSDK2Mxs* mxs, double seconds);
MXSDK2_API int MXSDK2Mxs_SetLPFCutoffFrequency(MXSDK2Mxs* mxs, int hz);
MXSDK2_API int MXSDK2Mxs_DetectEmissionFrequency(MXSDK2Mxs* mxs);
MXSDK2_API int MXSDK2Mxs_DetectVSync(MXSDK2Mxs* mxs, double frequency);
MXSDK2_API int MXSDK2Mxs_put_IntegrationMode_Overload(MXSDK2Mxs* mxs, int mode);
MXSDK2_API int MXSDK2Mxs_put_IntegrationMode(MXSDK2Mxs* mxs, int mode, int half);
MXSDK2_API int MXSDK2Mxs_put_ExternalSignalVoltage(MXSDK2Mxs* mxs, int voltage);

MXSDK2_END_C

#endif
