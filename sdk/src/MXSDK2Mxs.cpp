// The public instrument-set handle: forwards to the root's set and hands
// out the instrument handles of its mirror.
#include "MXSDK2Mxs.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2Mx.h"
#include "MXSDK2MxData.h"
#include "MXSDK2MxsData.h"
#include "MXSDK2MxsImpl.h"

// The mirror is built from the parameter and not from m_pImpl, so the declaration order of the two
// members does not matter. With std::nothrow a failed allocation leaves m_pData null instead of
// throwing, so code that uses the mirror has to expect null. A new mirror holds no instrument
// handles; they are added when its update() walks the set.
MXSDK2Mxs::MXSDK2Mxs(MXSDK2MxsImpl* impl) : m_pImpl(impl), m_pData(new (std::nothrow) MXSDK2MxsData(impl)) {}

// The mirror owns the instrument handles it has given out: its destructor deletes them through
// clearMap, so an MXSDK2Mx pointer obtained from get_Item is dead once the mirror is gone. The
// mirror does not own the set implementation and leaves it alone.
MXSDK2Mxs::~MXSDK2Mxs() { MXSDK2ReleaseHandle(m_pImpl, m_pData); }

// Works in two steps: the set resolves the ID to an instrument object, and the mirror translates
// that object into its public handle. The set first tries the number registered for the ID, then
// the first instrument whose own ID equals the text. A null or unregistered ID gives kMxErrProbeId
// there.
int MXSDK2Mxs::get_Item(const char* id, MXSDK2Mx** mx)
{
    // The set's get_Item is overloaded, so the helper's parameter type has to select the form
    // taking const char*. The mirror looks up by object address and yields null for an instrument
    // added since its last update(). The caller must not delete the handle, because the mirror
    // deletes it later.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2MxsImpl::get_Item, id, mx,
                            &MXSDK2MxsData::get_MXSDK2Mx_using_MXSDK2MxImpl);
}
// The parentheses keep each list a single macro argument despite its commas. The second list must
// name the parameters in the order of the first. C has no overloading, so each get_Item form needs
// its own exported name.
MXSDK2_C_FUNCTION(MXSDK2Mxs, get_Item, MXSDK2Mxs_get_Item_ByID, 410, (const char* id, MXSDK2Mx** mx), (id, mx))

int MXSDK2Mxs::get_Item(int position, MXSDK2Mx** mx)
{
    // Position counts entries of the set from 1 and is not the instrument's number. With three
    // instruments, position 3 steps two entries past the first, while 0 and 4 give
    // kMxErrInvalidArgument. Positions can shift when an instrument is removed, so a stored one
    // may later mean another instrument.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2MxsImpl::get_Item, position, mx,
                            &MXSDK2MxsData::get_MXSDK2Mx_using_MXSDK2MxImpl);
}
// Despite ByNumber in the exported name, the argument is a position from 1 to the count. Callers
// that have an instrument number need MXSDK2Mxs_get_ItemOfNumber instead.
MXSDK2_C_FUNCTION(MXSDK2Mxs, get_Item, MXSDK2Mxs_get_Item_ByNumber, 410, (int position, MXSDK2Mx** mx), (position, mx))

int MXSDK2Mxs::get_ItemOfNumber(int number, MXSDK2Mx** mx)
{
    // The set asks its instruments for their number in turn and takes the first match, so gaps in
    // the numbering do no harm. One that fails to report its number is passed over, and no match
    // gives kMxErrProbeNumber. Asking can wait for an instrument's connection lock, so the call
    // may block during a long exchange.
    return MXSDK2ItemHandle(m_pImpl, m_pData, &MXSDK2MxsImpl::get_ItemOfNumber, number, mx,
                            &MXSDK2MxsData::get_MXSDK2Mx_using_MXSDK2MxImpl);
}
// If instruments 2 and 5 are the whole set, 5 finds the second of them here, whereas the
// position-based function rejects 5 as out of range.
MXSDK2_C_FUNCTION(MXSDK2Mxs, get_ItemOfNumber, MXSDK2Mxs_get_ItemOfNumber, 410, (int number, MXSDK2Mx** mx),
                  (number, mx))

MXSDK2_FORWARD(MXSDK2Mxs, get_Count, MXSDK2Mxs_get_Count, 410, (int* count), (count))
// The client's simultaneous measurement: the normal measurement command,
// and every instrument's error reported.
MXSDK2_MEMBER(MXSDK2Mxs, SendMsr, SendMsr, 410, (), (-1, false))
MXSDK2_C_FUNCTION0(MXSDK2Mxs, SendMsr, MXSDK2Mxs_SendMsr, 410)
MXSDK2_MEMBER(MXSDK2Mxs, ReceiveMsr, ReceiveMsr, 410, (), (false))
MXSDK2_C_FUNCTION0(MXSDK2Mxs, ReceiveMsr, MXSDK2Mxs_ReceiveMsr, 410)
MXSDK2_FORWARD(MXSDK2Mxs, SetMxID, MXSDK2Mxs_SetMxID, 410, (int number, const char* id), (number, id))

// Broadcasts give 1 without a set.
#define MXS_BROADCAST(method, cname, params, args) MXSDK2_FORWARD(MXSDK2Mxs, method, cname, 1, params, args)
#define MXS_BROADCAST0(method, cname) MXSDK2_FORWARD0(MXSDK2Mxs, method, cname, 1)

MXS_BROADCAST0(CalZero, MXSDK2Mxs_CalZero)
MXS_BROADCAST(CalZero, MXSDK2Mxs_CalZero_Overload, (bool flag), (flag))
MXS_BROADCAST(SetCutoffFrequencyMode, MXSDK2Mxs_SetCutoffFrequencyMode, (int on, int frequency), (on, frequency))
MXS_BROADCAST(put_SyncMode, MXSDK2Mxs_put_SyncMode, (double value), (value))
MXS_BROADCAST(put_DisplayMode, MXSDK2Mxs_put_DisplayMode, (int mode), (mode))
MXS_BROADCAST(put_AveragingMode, MXSDK2Mxs_put_AveragingMode, (int mode), (mode))
MXS_BROADCAST(put_BrightnessUnit, MXSDK2Mxs_put_BrightnessUnit, (int unit), (unit))
MXS_BROADCAST(put_RemoteMode, MXSDK2Mxs_put_RemoteMode, (int mode), (mode))
MXS_BROADCAST(put_ChannelNO, MXSDK2Mxs_put_ChannelNO, (int channel), (channel))
MXS_BROADCAST(put_ChannelID, MXSDK2Mxs_put_ChannelID, (const char* id), (id))
MXS_BROADCAST(SetChannelID, MXSDK2Mxs_SetChannelID, (const char* id), (id))
MXS_BROADCAST0(Measure, MXSDK2Mxs_Measure)
MXS_BROADCAST(Measure, MXSDK2Mxs_Measure_Overload, (int sampleCount), (sampleCount))
MXS_BROADCAST(put_SyncMode, MXSDK2Mxs_put_SyncMode_New, (int mode, double frequency), (mode, frequency))
MXS_BROADCAST(put_ExtlTrgrMeasDelay, MXSDK2Mxs_put_ExtlTrgrMeasDelay, (int ms), (ms))
MXS_BROADCAST(EnableExtlTrgrMeas, MXSDK2Mxs_EnableExtlTrgrMeas, (bool on, bool internalCall), (on, internalCall))
MXS_BROADCAST(SetJEITAFlickerParams, MXSDK2Mxs_SetJEITAFlickerParams, (double resolution), (resolution))
MXS_BROADCAST(SetJEITAFlickerParams, MXSDK2Mxs_SetJEITAFlickerParams_Overload, (double resolution, int code),
              (resolution, code))
MXS_BROADCAST(SetJEITAFlickerParams, MXSDK2Mxs_SetJEITAFlickerParams_Overload2, (int mode, double value), (mode, value))
MXS_BROADCAST(OpenShutterForProbes, MXSDK2Mxs_OpenShutterForProbes, (int probe), (probe))
MXS_BROADCAST(CloseShutterForProbes, MXSDK2Mxs_CloseShutterForProbes, (int probe), (probe))
MXS_BROADCAST(SetBaudRate, MXSDK2Mxs_SetBaudRate, (int rate), (rate))
MXS_BROADCAST(SetCurrentFlickerSensitivityFactorProfile, MXSDK2Mxs_SetCurrentFlickerSensitivityFactorProfile,
              (int profile), (profile))
MXS_BROADCAST(SetFlickerSensitivityFactorAttribs, MXSDK2Mxs_SetFlickerSensitivityFactorAttribs,
              (int profile, double start, double end, double step, unsigned int count),
              (profile, start, end, step, count))
MXS_BROADCAST(SetFlickerSensitivityFactorData, MXSDK2Mxs_SetFlickerSensitivityFactorData,
              (int profile, unsigned int count, double* gain), (profile, count, gain))
MXS_BROADCAST(LoadFlickerSensitivityFactorFromFile, MXSDK2Mxs_LoadFlickerSensitivityFactorFromFile,
              (int profile, const char* path), (profile, path))
MXS_BROADCAST(SetLEDDspMode, MXSDK2Mxs_SetLEDDspMode, (int mode), (mode))
MXS_BROADCAST(SetColorFlickerMeas, MXSDK2Mxs_SetColorFlickerMeas, (int on), (on))
MXS_BROADCAST0(InitSettings, MXSDK2Mxs_InitSettings)
MXS_BROADCAST(put_NegativeValue, MXSDK2Mxs_put_NegativeValue, (int on), (on))
MXS_BROADCAST(SetMesSwitch, MXSDK2Mxs_SetMesSwitch, (int value), (value))
MXS_BROADCAST(SetWaveformParams, MXSDK2Mxs_SetWaveformParams, (int sampling, int count, int filter),
              (sampling, count, filter))
MXS_BROADCAST(SetWaveformParams, MXSDK2Mxs_SetWaveformParams_Overload,
              (int mode, int number, double frequency, int option, int conditionSwitch),
              (mode, number, frequency, option, conditionSwitch))
MXS_BROADCAST(SetWaveformConditionSwitch, MXSDK2Mxs_SetWaveformConditionSwitch, (int conditionSwitch),
              (conditionSwitch))
MXS_BROADCAST(SetWaveformFilterType, MXSDK2Mxs_SetWaveformFilterType, (int type), (type))
MXS_BROADCAST(SetVRRFlickerParams, MXSDK2Mxs_SetVRRFlickerParams, (int sensor, double frequency, int count),
              (sensor, frequency, count))
MXS_BROADCAST(SetVRRFlickerTrendInterval, MXSDK2Mxs_SetVRRFlickerTrendInterval, (double seconds), (seconds))
MXS_BROADCAST(SetLPFCutoffFrequency, MXSDK2Mxs_SetLPFCutoffFrequency, (int hz), (hz))
MXS_BROADCAST0(DetectEmissionFrequency, MXSDK2Mxs_DetectEmissionFrequency)
MXS_BROADCAST(DetectVSync, MXSDK2Mxs_DetectVSync, (double frequency), (frequency))
MXS_BROADCAST(put_IntegrationMode, MXSDK2Mxs_put_IntegrationMode_Overload, (int mode), (mode))
MXS_BROADCAST(put_IntegrationMode, MXSDK2Mxs_put_IntegrationMode, (int mode, int half), (mode, half))
MXS_BROADCAST(put_ExternalSignalVoltage, MXSDK2Mxs_put_ExternalSignalVoltage, (int voltage), (voltage))
MXS_BROADCAST(SetFlickerSensitivityFactorData, MXSDK2Mxs_SetFlickerSensitivityFactorData_Overload,
              (int profile, unsigned int count, int format, double* first, double* second),
              (profile, count, format, first, second))
