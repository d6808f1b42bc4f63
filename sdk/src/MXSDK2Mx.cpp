// The public instrument handle: forwards every method to the instrument
// object, and hands out the handles of its mirror.
#include "MXSDK2Mx.h"
#include "MXSDK2ResultCodes.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2Memory.h"
#include "MXSDK2MxData.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2OutputProbes.h"
#include "MXSDK2Probe.h"
#include "MXSDK2Probes.h"

// ---- Mirror ------------------------------------------------------------------

MXSDK2MxData::MXSDK2MxData(MXSDK2MxImpl* impl)
    : m_pImpl(impl),
      m_pMemory(new (std::nothrow) MXSDK2Memory(nullptr)),
      m_pProbes(new (std::nothrow) MXSDK2Probes(nullptr)),
      m_pOutputProbes(new (std::nothrow) MXSDK2OutputProbes(nullptr))
{
}

// The three collection handles are made in the constructor and end here; the instrument object is
// only borrowed. When the root is released it deletes the instruments before the mirrors, so
// m_pImpl may already point at a destroyed object by now. Nothing in this destructor may call
// through it.
MXSDK2MxData::~MXSDK2MxData()
{
    // The order is the reverse of the constructor's initialiser list. Each pointer can be null,
    // because the constructor allocates with std::nothrow, and delete on a null pointer does
    // nothing, so no test is needed.
    delete m_pOutputProbes;
    delete m_pProbes;
    delete m_pMemory;
    // Only the pointer is cleared. A delete here would destroy an instrument that this mirror does
    // not own.
    m_pImpl = nullptr;
}

// Points the three existing collection handles at whatever the instrument has now. The handle
// objects themselves are kept, not replaced, so a collection pointer that a client fetched earlier
// is still the same object after a reconfiguration; only what stands behind it changes. It has to
// run again whenever the instrument's memory, probes or output probes are created or dropped,
// otherwise the handles keep pointing at the earlier objects.
void MXSDK2MxData::update()
{
    // Without an instrument there is nothing to bind to, and the handles stay as the constructor
    // made them, bound to null.
    if (m_pImpl == nullptr)
        return;
    // Before configuration (or after a reset) the instrument has none: the
    // handles then answer 410.
    MXSDK2MemoryImpl* memory = nullptr;
    // The result code is ignored on purpose of the null start value: if the getter fails and
    // leaves the pointer alone, null is what gets bound. Passing an uninitialised pointer instead
    // would bind the handle to garbage in that case.
    m_pImpl->get_Memory(&memory);
    // The test is for the handle, whose allocation may have failed, and not for the object just
    // fetched. A null object must still reach Rebind, since that is what detaches the handle from
    // an object that has gone.
    if (m_pMemory != nullptr)
        m_pMemory->Rebind(memory);
    // Each collection is fetched and bound on its own, so a handle that could not be allocated, or
    // a getter that fails, does not keep the other two from being refreshed.
    MXSDK2ProbesImpl* probes = nullptr;
    m_pImpl->get_Probes(&probes);
    if (m_pProbes != nullptr)
        m_pProbes->Rebind(probes);
    // Output probes follow the same pattern as the probes above: start from null, ask the
    // instrument, bind the answer even if it is null.
    MXSDK2OutputProbesImpl* outputs = nullptr;
    m_pImpl->get_OutputProbes(&outputs);
    if (m_pOutputProbes != nullptr)
        m_pOutputProbes->Rebind(outputs);
}

// Finds the public handle of the instrument's single probe in two steps: the instrument gives the
// probe's number, and the mirror's probe collection gives the handle for that number. The detour
// by number is needed because the instrument deals in its own probe objects, while the client may
// only be given handles. The lookup goes through m_pProbes and so depends on the binding made by
// the last update(). Null means that there was no instrument, no collection handle, no number or
// no match.
MXSDK2Probe* MXSDK2MxData::get_SingleProbe() const
{
    // The zero is just a defined start value. It never reaches the lookup as a probe number unless
    // the instrument itself reports 0 as the number.
    int number = 0;
    // Stays null on every path that skips the lookup. The lookup's own result code is not
    // examined, so this start value also covers a lookup that fails without writing.
    MXSDK2Probe* probe = nullptr;
    // The order of the conditions matters: both pointers are tested before the instrument is
    // called, and the lookup runs only after the call returned 0, when number holds a real answer.
    if (m_pImpl != nullptr && m_pProbes != nullptr && m_pImpl->GetSingleProbeNumber(&number) == 0)
        m_pProbes->get_ItemOfNumber(number, &probe);
    return probe;
}

// ---- Handle ------------------------------------------------------------------

// The handle is registered with its instrument (whose callbacks then give
// it to the client) only once it has its mirror, that is once the set's
// mirror will keep it; a handle that the set throws away again is never
// handed to a callback.
MXSDK2Mx::MXSDK2Mx(MXSDK2MxImpl* impl) : m_pImpl(impl), m_pData(new (std::nothrow) MXSDK2MxData(impl))
{
    // This runs after both member initialisers, so m_pData is already final. If the mirror's
    // allocation failed, the instrument is left without this handle as its parent, and the
    // collection getters below answer kMxErrInternal.
    if (m_pImpl != nullptr && m_pData != nullptr)
        m_pImpl->SetParent(this);
}

// The root clears the registration of every instrument that leaves before
// the handle goes, and never lets the instrument outlive the sweep that
// destroys it: the destructor does not reach the instrument.
MXSDK2Mx::~MXSDK2Mx() { MXSDK2ReleaseHandle(m_pImpl, m_pData); }

namespace {
// A collection handle of the mirror: not asked of the instrument.
template <class Handle>
int MirrorHandle(MXSDK2MxImpl* impl, MXSDK2MxData* data, Handle* (MXSDK2MxData::*which)() const, Handle** out)
{
    // The instrument pointer is tested but never followed: it only decides whether the handle
    // counts as live. A handle with no instrument gives the same code as a null out pointer, even
    // if its mirror exists. Nothing is written to *out here or on the internal error below, so a
    // caller must look at the result before using the pointer; get_SingleProbe differs and sets
    // its pointer to null when the instrument refuses.
    if (out == nullptr || impl == nullptr)
        return kMxErrNullPointer;
    // The member pointer selects which getter of the mirror to call, which lets one body serve all
    // three collections. Handle is deduced from both the getter and the out parameter, so pairing
    // a getter with the wrong kind of pointer does not compile.
    Handle* handle = data != nullptr ? (data->*which)() : nullptr;
    // Two cases end here: the whole mirror is absent, or the mirror exists but this one collection
    // is. An instrument that is not configured yet does not, because its collection handles exist
    // from construction on.
    if (handle == nullptr)
        return kMxErrInternal;  // its allocation failed
    *out = handle;
    // Success says that the handle exists, not that the instrument has anything behind it. Before
    // configuration the client gets 0 and a valid handle here, and then 410 from the calls on that
    // handle. The handle belongs to the mirror, which deletes it in its destructor, so the client
    // must neither delete it nor keep it beyond the instrument handle.
    return 0;
}
}  // namespace

// Can be called at any time in the life of the handle, also before configuration, and gives the
// same pointer each time, since update() rebinds the collection instead of making a new one.
int MXSDK2Mx::get_Probes(MXSDK2Probes** probes)
{
    return MirrorHandle(m_pImpl, m_pData, &MXSDK2MxData::Probes, probes);
}
// The 410 is what the C function returns for a null handle, the same code the method gives for a
// null argument. The parameters appear twice, once with types for the signature and once as bare
// names for the call, and the two lists must keep the same order. The C name is spelled out
// separately because overloads such as Measure share one method name but need distinct C names.
MXSDK2_C_FUNCTION(MXSDK2Mx, get_Probes, MXSDK2Mx_get_Probes, 410, (MXSDK2Probes * *probes), (probes))

int MXSDK2Mx::get_OutputProbes(MXSDK2OutputProbes** probes)
{
    // Only the getter differs from get_Probes; the checks and result codes are those of
    // MirrorHandle.
    return MirrorHandle(m_pImpl, m_pData, &MXSDK2MxData::OutputProbes, probes);
}
MXSDK2_C_FUNCTION(MXSDK2Mx, get_OutputProbes, MXSDK2Mx_get_OutputProbes, 410, (MXSDK2OutputProbes * *probes), (probes))

int MXSDK2Mx::get_Memory(MXSDK2Memory** memory)
{
    // The memory handle, too, comes from the mirror without a question to the instrument, so a
    // result of 0 does not show that stored data can be reached.
    return MirrorHandle(m_pImpl, m_pData, &MXSDK2MxData::Memory, memory);
}
MXSDK2_C_FUNCTION(MXSDK2Mx, get_Memory, MXSDK2Mx_get_Memory, 410, (MXSDK2Memory * *memory), (memory))

int MXSDK2Mx::get_SingleProbe(MXSDK2Probe** probe)
{
    // Both tests come before any write, as the out pointer may itself be null. On this path *probe
    // keeps the value the caller had in it.
    if (probe == nullptr || m_pImpl == nullptr)
        return kMxErrNullPointer;
    // Receives the instrument's own probe object, which is not passed on: the client gets the
    // mirror's handle instead. Only the result code of the call is used.
    MXSDK2ProbeImpl* single = nullptr;
    // Unlike the collection getters, this one does ask the instrument, because whether a single
    // probe exists depends on its present state and not on an allocation.
    const int result = m_pImpl->get_SingleProbe(&single);
    *probe = result == 0 && m_pData != nullptr ? m_pData->get_SingleProbe() : nullptr;
    // The code is the instrument's own, passed on unchanged. With any code but 0 the pointer has
    // been set to null, so no handle from an earlier call is left in the caller's variable.
    return result;
}
MXSDK2_C_FUNCTION(MXSDK2Mx, get_SingleProbe, MXSDK2Mx_get_SingleProbe, 410, (MXSDK2Probe * *probe), (probe))

// The two capability questions answer 0 for yes and 1 for no.
int MXSDK2Mx::IsExpandedSamplingNumberSupported()
{
    // The missing instrument has to be reported apart from the answer: with 0 and 1 taken for yes
    // and no, the error code is a third outcome that a caller can tell from "no".
    if (m_pImpl == nullptr)
        return kMxErrNullPointer;
    // The instrument's yes or no is turned round to fit the convention that 0 is success: true
    // gives 0, false gives 1. A caller that uses the result directly as a condition reads it the
    // wrong way round.
    return m_pImpl->IsExpandedSamplingNumberSupported() ? 0 : 1;
}
// The variant for methods without parameters, which therefore takes no parameter and argument
// lists; 410 again answers a null handle.
MXSDK2_C_FUNCTION0(MXSDK2Mx, IsExpandedSamplingNumberSupported, MXSDK2Mx_IsExpandedSamplingNumberSupported, 410)

int MXSDK2Mx::IsWaveformSupported()
{
    // Same three outcomes as the question above, so the two can be handled alike by a caller: 0, 1
    // or the null pointer code.
    if (m_pImpl == nullptr)
        return kMxErrNullPointer;
    return m_pImpl->IsWaveformSupported() ? 0 : 1;
}

// The client's switch of the external trigger is never the internal one.
MXSDK2_MEMBER(MXSDK2Mx, EnableExtlTrgrMeas, EnableExtlTrgrMeas, 410, (bool on), (on, false))
MXSDK2_C_FUNCTION(MXSDK2Mx, EnableExtlTrgrMeas, MXSDK2Mx_EnableExtlTrgrMeas, 410, (bool on), (on))
// The client reads interval data without the progress events of an export.
MXSDK2_MEMBER(MXSDK2Mx, GetIntervalData, GetIntervalData, 410,
              (int log, int probe, int first, tagMXSDK2IntervalData* records, unsigned long* count),
              (log, probe, first, records, count, false))
MXSDK2_C_FUNCTION(MXSDK2Mx, GetIntervalData, MXSDK2Mx_GetIntervalData, 410,
                  (int log, int probe, int first, tagMXSDK2IntervalData* records, unsigned long* count),
                  (log, probe, first, records, count))

#define MX_FORWARD(method, cname, params, args) MXSDK2_FORWARD(MXSDK2Mx, method, cname, 410, params, args)
#define MX_FORWARD0(method, cname) MXSDK2_FORWARD0(MXSDK2Mx, method, cname, 410)
// Methods whose C function gives 1 for a null handle.
#define MX_FORWARD_1(method, cname, params, args) MXSDK2_FORWARD(MXSDK2Mx, method, cname, 1, params, args)

// Identity.
MX_FORWARD(get_DisplayProbe, MXSDK2Mx_get_DisplayProbe, (char* text, unsigned long* length), (text, length))
MX_FORWARD(put_DisplayProbe, MXSDK2Mx_put_DisplayProbe, (const char* probe), (probe))
MX_FORWARD(SetDisplayProbe, MXSDK2Mx_SetDisplayProbe, (int number), (number))
MX_FORWARD(get_MXType, MXSDK2Mx_get_MXType, (char* text, unsigned long* length), (text, length))
MX_FORWARD(get_MXVersion, MXSDK2Mx_get_MXVersion, (char* text, unsigned long* length), (text, length))
MX_FORWARD(get_Number, MXSDK2Mx_get_Number, (int* number), (number))
MX_FORWARD(get_PortID, MXSDK2Mx_get_PortID, (char* text, unsigned long* length), (text, length))
MX_FORWARD(get_ID, MXSDK2Mx_get_ID, (char* text, unsigned long* length), (text, length))
MX_FORWARD(put_ID, MXSDK2Mx_put_ID, (const char* id), (id))
MX_FORWARD(get_SerialNO, MXSDK2Mx_get_SerialNO, (char* text, unsigned long* length), (text, length))
MXSDK2_MEMBER(MXSDK2Mx, get_TypeNO, get_TypeNO, 410, (int* type), (type))
MXSDK2_MEMBER(MXSDK2Mx, get_RemoteMode, get_RemoteMode, 410, (int* mode), (mode))
MX_FORWARD(put_RemoteMode, MXSDK2Mx_put_RemoteMode, (int mode), (mode))
MX_FORWARD(GetConnectionAddress, MXSDK2Mx_GetConnectionAddress, (char* text, unsigned long* length), (text, length))

// Measurement.
MX_FORWARD0(Measure, MXSDK2Mx_Measure)
MX_FORWARD(Measure, MXSDK2Mx_Measure_Overload, (int sampleCount), (sampleCount))
MX_FORWARD(PackageMeasure, MXSDK2Mx_PackageMeasure, (int count), (count))
MX_FORWARD0(CalZero, MXSDK2Mx_CalZero)
MX_FORWARD_1(CalZero, MXSDK2Mx_CalZero_Overload, (bool flag), (flag))
MXSDK2_FORWARD0(MXSDK2Mx, DetectEmissionFrequency, MXSDK2Mx_DetectEmissionFrequency, 1)
MX_FORWARD_1(DetectVSync, MXSDK2Mx_DetectVSync, (double frequency), (frequency))
MX_FORWARD_1(GetExtSyncFrequency, MXSDK2Mx_GetExtSyncFrequency, (double* frequency), (frequency))
MX_FORWARD0(GetDeviceStatus, MXSDK2Mx_GetDeviceStatus)
MX_FORWARD0(InitSettings, MXSDK2Mx_InitSettings)

// Display, sync, speed and unit settings.
MX_FORWARD(get_SyncMode, MXSDK2Mx_get_SyncMode, (double* value), (value))
MX_FORWARD(get_SyncMode, MXSDK2Mx_get_SyncMode_New, (int* mode, double* frequency), (mode, frequency))
MX_FORWARD(put_SyncMode, MXSDK2Mx_put_SyncMode, (double value), (value))
MX_FORWARD(put_SyncMode, MXSDK2Mx_put_SyncMode_New, (int mode, double frequency), (mode, frequency))
MX_FORWARD(get_DisplayMode, MXSDK2Mx_get_DisplayMode, (int* mode), (mode))
MX_FORWARD(put_DisplayMode, MXSDK2Mx_put_DisplayMode, (int mode), (mode))
MX_FORWARD(get_DisplayDigits, MXSDK2Mx_get_DisplayDigits, (int* digits), (digits))
MX_FORWARD(put_DisplayDigits, MXSDK2Mx_put_DisplayDigits, (int digits), (digits))
MX_FORWARD(get_AveragingMode, MXSDK2Mx_get_AveragingMode, (int* mode), (mode))
MX_FORWARD(put_AveragingMode, MXSDK2Mx_put_AveragingMode, (int mode), (mode))
MX_FORWARD(get_BrightnessUnit, MXSDK2Mx_get_BrightnessUnit, (int* unit), (unit))
MX_FORWARD(put_BrightnessUnit, MXSDK2Mx_put_BrightnessUnit, (int unit), (unit))
MX_FORWARD(get_CalStandard, MXSDK2Mx_get_CalStandard, (int* standard), (standard))
MX_FORWARD(put_CalStandard, MXSDK2Mx_put_CalStandard, (int standard), (standard))
MX_FORWARD(SetAnalogRange, MXSDK2Mx_SetAnalogRange, (double plus, double minus), (plus, minus))
MX_FORWARD(GetAnalogRange, MXSDK2Mx_GetAnalogRange, (double* plus, double* minus), (plus, minus))
MX_FORWARD(SetFMAAnalogRange, MXSDK2Mx_SetFMAAnalogRange, (double range), (range))
MX_FORWARD(GetFMAAnalogRange, MXSDK2Mx_GetFMAAnalogRange, (double* range), (range))
MX_FORWARD0(SetPWROnStatus, MXSDK2Mx_SetPWROnStatus)
MX_FORWARD(GetAveragingMeasMode, MXSDK2Mx_GetAveragingMeasMode, (int* colour, int* fma), (colour, fma))
MX_FORWARD(SetAveragingMeasMode, MXSDK2Mx_SetAveragingMeasMode, (int colour, int fma), (colour, fma))
MX_FORWARD(SetLEDDspMode, MXSDK2Mx_SetLEDDspMode, (int mode), (mode))
MX_FORWARD(GetLEDDspMode, MXSDK2Mx_GetLEDDspMode, (int* mode), (mode))
MX_FORWARD(SetColorFlickerMeas, MXSDK2Mx_SetColorFlickerMeas, (int on), (on))
MX_FORWARD(GetColorFlickerMeas, MXSDK2Mx_GetColorFlickerMeas, (int* on), (on))
MX_FORWARD(put_NegativeValue, MXSDK2Mx_put_NegativeValue, (int on), (on))
MX_FORWARD(get_NegativeValue, MXSDK2Mx_get_NegativeValue, (int* on), (on))
MXSDK2_MEMBER(MXSDK2Mx, SetMesSwitch, SetMesSwitch, 410, (int value), (value))
MXSDK2_MEMBER(MXSDK2Mx, GetMesSwitch, GetMesSwitch, 410, (int* value), (value))
MX_FORWARD(put_IntegrationMode, MXSDK2Mx_put_IntegrationMode_Overload, (int mode), (mode))
MX_FORWARD(put_IntegrationMode, MXSDK2Mx_put_IntegrationMode, (int mode, int half), (mode, half))
MX_FORWARD(get_IntegrationMode, MXSDK2Mx_get_IntegrationMode_Overload, (int* mode), (mode))
MX_FORWARD(get_IntegrationMode, MXSDK2Mx_get_IntegrationMode, (int* mode, int* half), (mode, half))
MX_FORWARD_1(put_ExternalSignalVoltage, MXSDK2Mx_put_ExternalSignalVoltage, (int voltage), (voltage))
MX_FORWARD_1(get_ExternalSignalVoltage, MXSDK2Mx_get_ExternalSignalVoltage, (int* voltage), (voltage))
MX_FORWARD_1(SetLHMode, MXSDK2Mx_SetLHMode, (int mode), (mode))
MX_FORWARD_1(GetLHMode, MXSDK2Mx_GetLHMode, (int* mode), (mode))
MX_FORWARD_1(SetCutoffFrequencyMode, MXSDK2Mx_SetCutoffFrequencyMode, (int on, int frequency), (on, frequency))
MX_FORWARD_1(GetCutoffFrequencyMode, MXSDK2Mx_GetCutoffFrequencyMode, (int* on, int* frequency), (on, frequency))

// Calibration.
MX_FORWARD0(SetAnalyzerCalMode, MXSDK2Mx_SetAnalyzerCalMode)
MX_FORWARD0(ResetAnalyzerCalMode, MXSDK2Mx_ResetAnalyzerCalMode)
MX_FORWARD(SetAnalyzerCalData, MXSDK2Mx_SetAnalyzerCalData, (int colour), (colour))
MX_FORWARD0(Enter, MXSDK2Mx_Enter)
MX_FORWARD0(SetLvxyCalMode, MXSDK2Mx_SetLvxyCalMode)
MX_FORWARD_1(SetLvxyCalMode, MXSDK2Mx_SetLvxyCalMode_Overload, (bool on), (on))
MX_FORWARD0(ResetLvxyCalMode, MXSDK2Mx_ResetLvxyCalMode)
MX_FORWARD(SetLvxyCalData, MXSDK2Mx_SetLvxyCalData, (int colour, double x, double y, double Lv), (colour, x, y, Lv))
MX_FORWARD(CalibMeasure, MXSDK2Mx_CalibMeasure, (int colour), (colour))
MX_FORWARD(CalibMeasure, MXSDK2Mx_CalibMeasure_Overload2, (int colour, int level), (colour, level))
MX_FORWARD(CalibMeasure, MXSDK2Mx_CalibMeasure_Overload3, (int mode, int colour, int level, int count, int* warning),
           (mode, colour, level, count, warning))
MX_FORWARD_1(CalibMeasure, MXSDK2Mx_CalibMeasure_Overload,
             (int ndMode, int colour, int count, int* judgment, double* Lv, double* ratio),
             (ndMode, colour, count, judgment, Lv, ratio))
MX_FORWARD_1(GetNDCalibKind, MXSDK2Mx_GetNDCalibKind, (int channel, int* calibrationKind, int* ndKind),
             (channel, calibrationKind, ndKind))
MX_FORWARD_1(GetNDCalibStatus, MXSDK2Mx_GetNDCalibStatus, (int* colour0, int* colour1, int* colour2, int* colour3),
             (colour0, colour1, colour2, colour3))

// Flicker measurement parameters.
MX_FORWARD(SetJEITAFlickerParams, MXSDK2Mx_SetJEITAFlickerParams, (double resolution), (resolution))
MX_FORWARD(SetJEITAFlickerParams, MXSDK2Mx_SetJEITAFlickerParams_Overload, (double resolution, int code),
           (resolution, code))
MX_FORWARD(GetJEITAFlickerParams, MXSDK2Mx_GetJEITAFlickerParams, (double* resolution, int* code), (resolution, code))
MX_FORWARD_1(SetJEITAFlickerParams, MXSDK2Mx_SetJEITAFlickerParams_Overload2, (int mode, double value), (mode, value))
MX_FORWARD_1(GetJEITAFlickerParams, MXSDK2Mx_GetJEITAFlickerParams_Overload, (int* mode, double* value), (mode, value))
MX_FORWARD(SetWaveformParams, MXSDK2Mx_SetWaveformParams, (int sampling, int count, int filter),
           (sampling, count, filter))
MX_FORWARD(GetWaveformParams, MXSDK2Mx_GetWaveformParams, (int* sampling, int* count, int* filter),
           (sampling, count, filter))
MX_FORWARD_1(SetWaveformParams, MXSDK2Mx_SetWaveformParams_Overload,
             (int mode, int number, double frequency, int option, int conditionSwitch),
             (mode, number, frequency, option, conditionSwitch))
MX_FORWARD_1(GetWaveformParams, MXSDK2Mx_GetWaveformParams_Overload,
             (int* mode, int* number, double* frequency, int* option, int* conditionSwitch),
             (mode, number, frequency, option, conditionSwitch))
MX_FORWARD(SetWaveformConditionSwitch, MXSDK2Mx_SetWaveformConditionSwitch, (int conditionSwitch), (conditionSwitch))
MX_FORWARD(GetWaveformConditionSwitch, MXSDK2Mx_GetWaveformConditionSwitch, (int* conditionSwitch), (conditionSwitch))
MX_FORWARD(SetWaveformFilterType, MXSDK2Mx_SetWaveformFilterType, (int type), (type))
MX_FORWARD(GetWaveformFilterType, MXSDK2Mx_GetWaveformFilterType, (int* type), (type))
MX_FORWARD(SetLPFCutoffFrequency, MXSDK2Mx_SetLPFCutoffFrequency, (int hz), (hz))
MX_FORWARD(GetLPFCutoffFrequency, MXSDK2Mx_GetLPFCutoffFrequency, (int* hz), (hz))
MX_FORWARD_1(SetVRRFlickerParams, MXSDK2Mx_SetVRRFlickerParams, (int sensor, double frequency, int count),
             (sensor, frequency, count))
MX_FORWARD_1(GetVRRFlickerParams, MXSDK2Mx_GetVRRFlickerParams, (int sensor, double* frequency, int* count),
             (sensor, frequency, count))
MX_FORWARD_1(SetVRRFlickerTrendInterval, MXSDK2Mx_SetVRRFlickerTrendInterval, (double seconds), (seconds))
MX_FORWARD_1(GetVRRFlickerTrendInterval, MXSDK2Mx_GetVRRFlickerTrendInterval, (double* seconds), (seconds))
MX_FORWARD_1(GetVRRFlickerValue, MXSDK2Mx_GetVRRFlickerValue, (double* value), (value))
MX_FORWARD_1(get_VRRFTrendDataNumber, MXSDK2Mx_get_VRRFTrendDataNumber, (unsigned long* count), (count))
MX_FORWARD_1(GetVRRFlickerTrend, MXSDK2Mx_GetVRRFlickerTrend, (double* trend, unsigned long* count), (trend, count))

// Flicker sensitivity profiles.
MX_FORWARD(GetCurrentFlickerSensitivityFactorProfile, MXSDK2Mx_GetCurrentFlickerSensitivityFactorProfile,
           (int* profile), (profile))
MX_FORWARD(SetCurrentFlickerSensitivityFactorProfile, MXSDK2Mx_SetCurrentFlickerSensitivityFactorProfile, (int profile),
           (profile))
MX_FORWARD(GetFlickerSensitivityFactorAttribs, MXSDK2Mx_GetFlickerSensitivityFactorAttribs,
           (int profile, double* start, double* end, double* step, unsigned int* count),
           (profile, start, end, step, count))
MX_FORWARD(SetFlickerSensitivityFactorAttribs, MXSDK2Mx_SetFlickerSensitivityFactorAttribs,
           (int profile, double start, double end, double step, unsigned int count), (profile, start, end, step, count))
MX_FORWARD(GetFlickerSensitivityFactorData, MXSDK2Mx_GetFlickerSensitivityFactorData,
           (int profile, unsigned int count, double* gain), (profile, count, gain))
MX_FORWARD(SetFlickerSensitivityFactorData, MXSDK2Mx_SetFlickerSensitivityFactorData,
           (int profile, unsigned int count, double* gain), (profile, count, gain))
MX_FORWARD(GetFlickerSensitivityFactorData, MXSDK2Mx_GetFlickerSensitivityFactorData_Overload,
           (int profile, unsigned int count, int* format, double* first, double* second),
           (profile, count, format, first, second))
MX_FORWARD(SetFlickerSensitivityFactorData, MXSDK2Mx_SetFlickerSensitivityFactorData_Overload,
           (int profile, unsigned int count, int format, double* first, double* second),
           (profile, count, format, first, second))
MX_FORWARD(SaveFlickerSensitivityFactorToFile, MXSDK2Mx_SaveFlickerSensitivityFactorToFile,
           (int profile, const char* path), (profile, path))
MX_FORWARD(LoadFlickerSensitivityFactorFromFile, MXSDK2Mx_LoadFlickerSensitivityFactorFromFile,
           (int profile, const char* path), (profile, path))

// External trigger and callbacks.
MX_FORWARD(put_ExtlTrgrMeasDelay, MXSDK2Mx_put_ExtlTrgrMeasDelay, (int ms), (ms))
MX_FORWARD(get_ExtlTrgrMeasDelay, MXSDK2Mx_get_ExtlTrgrMeasDelay, (int* ms), (ms))
MXSDK2_MEMBER(MXSDK2Mx, get_ExtlTrgrMeasMode, get_ExtlTrgrMeasMode, 410, (bool* on), (on))
MX_FORWARD(SetExeCalZeroCallback, MXSDK2Mx_SetExeCalZeroCallback, (MXSDK2CallbackFunction callback, void* user),
           (callback, user))
MX_FORWARD(SetTrgrMeasReceivedCallback, MXSDK2Mx_SetTrgrMeasReceivedCallback,
           (MXSDK2CallbackFunction callback, void* user), (callback, user))
MX_FORWARD(SetTrgrMeasReplyCallback, MXSDK2Mx_SetTrgrMeasReplyCallback, (MXSDK2CallbackFunction callback, void* user),
           (callback, user))
MX_FORWARD(SetLogSaveCallback, MXSDK2Mx_SetLogSaveCallback, (MXSDK2CallbackFunction callback, void* user),
           (callback, user))

// Raw commands.
MX_FORWARD(Command, MXSDK2Mx_Command, (const char* command, char* reply, unsigned long* length),
           (command, reply, length))

// Interval measurement and stored data.
MX_FORWARD(GetIntervalLogNum, MXSDK2Mx_GetIntervalLogNum, (int* count), (count))
MX_FORWARD(GetIntervalMeasMode, MXSDK2Mx_GetIntervalMeasMode, (int* mode), (mode))
MX_FORWARD(SetIntervalMeasMode, MXSDK2Mx_SetIntervalMeasMode, (int mode), (mode))
MX_FORWARD(GetIntervalMeasParams, MXSDK2Mx_GetIntervalMeasParams,
           (int* interval, int* count, int* averaging, double* value), (interval, count, averaging, value))
MX_FORWARD(SetIntervalMeasParams, MXSDK2Mx_SetIntervalMeasParams,
           (int interval, int count, int averaging, double value), (interval, count, averaging, value))
MX_FORWARD(GetMeasurementData, MXSDK2Mx_GetMeasurementData,
           (int number, tagMXSDK2MeasData* records, unsigned long* count), (number, records, count))
MX_FORWARD(GetIntervalMetadata, MXSDK2Mx_GetIntervalMetadata, (int log, tagMXSDK2IntervalMetadata* metadata),
           (log, metadata))
MX_FORWARD(DeleteMeasurementData, MXSDK2Mx_DeleteMeasurementData, (int number), (number))
MX_FORWARD0(DeleteIntervalData, MXSDK2Mx_DeleteIntervalData)
MX_FORWARD(SaveMeasurementDataToCsv, MXSDK2Mx_SaveMeasurementDataToCsv, (int number, int type, const char* path),
           (number, type, path))
MX_FORWARD(SaveMeasurementDataToCsv, MXSDK2Mx_SaveMeasurementDataToCsv_Overload,
           (int number, int type, const char* path, int dateFormat), (number, type, path, dateFormat))
MX_FORWARD(SaveIntervalDataToCsv, MXSDK2Mx_SaveIntervalDataToCsv, (int log, const char* path), (log, path))
MX_FORWARD(SaveIntervalDataToCsv, MXSDK2Mx_SaveIntervalDataToCsv_Overload, (int log, const char* path, int dateFormat),
           (log, path, dateFormat))
MX_FORWARD0(CancelSaveIntervalDataToCsv, MXSDK2Mx_CancelSaveIntervalDataToCsv)

// Body settings.
MX_FORWARD(GetAutoZeroCal, MXSDK2Mx_GetAutoZeroCal, (int* on), (on))
MX_FORWARD(SetAutoZeroCal, MXSDK2Mx_SetAutoZeroCal, (int on), (on))
MX_FORWARD(GetBodyDate, MXSDK2Mx_GetBodyDate,
           (int* year, int* month, int* day, int* hour, int* minute, int* second, int* format),
           (year, month, day, hour, minute, second, format))
MX_FORWARD(SetBodyDate, MXSDK2Mx_SetBodyDate, (int format), (format))
MX_FORWARD(GetLCDBrightness, MXSDK2Mx_GetLCDBrightness, (int* mode, int* level), (mode, level))
MX_FORWARD(SetLCDBrightness, MXSDK2Mx_SetLCDBrightness, (int mode, int level), (mode, level))
MX_FORWARD(GetLanguage, MXSDK2Mx_GetLanguage, (int* language), (language))
MX_FORWARD(SetLanguage, MXSDK2Mx_SetLanguage, (int language), (language))
MX_FORWARD(GetBuzzerMode, MXSDK2Mx_GetBuzzerMode, (int* mode), (mode))
MX_FORWARD(SetBuzzerMode, MXSDK2Mx_SetBuzzerMode, (int mode), (mode))
MX_FORWARD(GetBaudRate, MXSDK2Mx_GetBaudRate, (int* rate), (rate))
MX_FORWARD(SetBaudRate, MXSDK2Mx_SetBaudRate, (int rate), (rate))
MX_FORWARD(GetAutoPowerSavingMode, MXSDK2Mx_GetAutoPowerSavingMode, (int* on, int* time), (on, time))
MX_FORWARD(SetAutoPowerSavingMode, MXSDK2Mx_SetAutoPowerSavingMode, (int on, int time), (on, time))
MX_FORWARD(GetAutoStoreMeasData, MXSDK2Mx_GetAutoStoreMeasData, (int* on), (on))
MX_FORWARD(SetAutoStoreMeasData, MXSDK2Mx_SetAutoStoreMeasData, (int on), (on))
MX_FORWARD(GetBatteryStatus, MXSDK2Mx_GetBatteryStatus, (int* status), (status))
MX_FORWARD(GetPowerSupplyStatus, MXSDK2Mx_GetPowerSupplyStatus, (int* external), (external))
MX_FORWARD(OpenShutterForProbes, MXSDK2Mx_OpenShutterForProbes, (int probe), (probe))
MX_FORWARD(CloseShutterForProbes, MXSDK2Mx_CloseShutterForProbes, (int probe), (probe))
MX_FORWARD(GetEthConnParams, MXSDK2Mx_GetEthConnParams, (int* mode, char* address, char* mask, char* gateway),
           (mode, address, mask, gateway))
MX_FORWARD(SetEthConnParams, MXSDK2Mx_SetEthConnParams,
           (int mode, const char* address, const char* mask, const char* gateway), (mode, address, mask, gateway))
MX_FORWARD(GetBluetoothConnMode, MXSDK2Mx_GetBluetoothConnMode, (int* mode), (mode))
MX_FORWARD(SetBluetoothConnMode, MXSDK2Mx_SetBluetoothConnMode, (int mode), (mode))
