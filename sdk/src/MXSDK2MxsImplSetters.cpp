// The settings that the instrument set sends to every instrument: each runs
// the instrument operation of the same name with the same arguments on
// every instrument in ascending number order (MXSDK2MxsImpl::Broadcast).
#include "MXSDK2MxsImpl.h"

#include "MXSDK2MxImpl.h"

namespace {

// The call of exactly the instrument operation with these parameter types:
// an overload with other types does not compile, rather than being reached
// through a conversion.
template <class... A>
std::function<int(MXSDK2MxImpl*)> Call(int (MXSDK2MxImpl::*op)(A...), A... args)
{
    // The lambda copies the member pointer and the arguments, so every instrument gets the same
    // values. Pointer arguments are copied as pointers only: what they point to must stay valid
    // and unchanged until Broadcast returns. The types in A must fit both the operation and the
    // wrapper's parameters, so a parameter type has to change in both classes together; a const
    // instrument operation does not match either.
    return [=](MXSDK2MxImpl* mx) { return (mx->*op)(args...); };
}

}  // namespace

// Also takes a call with one integer, as no other overload has one parameter: put_SyncMode(1)
// arrives here as 1.0.
int MXSDK2MxsImpl::put_SyncMode(double value) { return Broadcast(Call(&MXSDK2MxImpl::put_SyncMode, value)); }

int MXSDK2MxsImpl::put_SyncMode(int mode, double frequency)
{
    return Broadcast(Call(&MXSDK2MxImpl::put_SyncMode, mode, frequency));
}

int MXSDK2MxsImpl::put_DisplayMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::put_DisplayMode, mode)); }

int MXSDK2MxsImpl::put_AveragingMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::put_AveragingMode, mode)); }

// A failing instrument does not stop the others: with results 0, 5, 7 in number order the caller
// gets 5, and the third instrument was still called. After a non-zero result the instruments may
// therefore hold different settings.
int MXSDK2MxsImpl::put_BrightnessUnit(int unit) { return Broadcast(Call(&MXSDK2MxImpl::put_BrightnessUnit, unit)); }

int MXSDK2MxsImpl::put_RemoteMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::put_RemoteMode, mode)); }

int MXSDK2MxsImpl::put_ExtlTrgrMeasDelay(int ms) { return Broadcast(Call(&MXSDK2MxImpl::put_ExtlTrgrMeasDelay, ms)); }

int MXSDK2MxsImpl::EnableExtlTrgrMeas(bool on, bool internalCall)
{
    return Broadcast(Call(&MXSDK2MxImpl::EnableExtlTrgrMeas, on, internalCall));
}

int MXSDK2MxsImpl::SetJEITAFlickerParams(double frequency)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetJEITAFlickerParams, frequency));
}

// Only the order of the types separates this overload from the (int, double) one: (60.0, 1) comes
// here and (1, 60.0) goes there, while two ints or two doubles are ambiguous and do not compile.
int MXSDK2MxsImpl::SetJEITAFlickerParams(double frequency, int index)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetJEITAFlickerParams, frequency, index));
}

int MXSDK2MxsImpl::SetJEITAFlickerParams(int mode, double frequency)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetJEITAFlickerParams, mode, frequency));
}

int MXSDK2MxsImpl::OpenShutterForProbes(int probe)
{
    return Broadcast(Call(&MXSDK2MxImpl::OpenShutterForProbes, probe));
}

int MXSDK2MxsImpl::CloseShutterForProbes(int probe)
{
    return Broadcast(Call(&MXSDK2MxImpl::CloseShutterForProbes, probe));
}

int MXSDK2MxsImpl::SetBaudRate(int rate) { return Broadcast(Call(&MXSDK2MxImpl::SetBaudRate, rate)); }

int MXSDK2MxsImpl::SetCurrentFlickerSensitivityFactorProfile(int profile)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetCurrentFlickerSensitivityFactorProfile, profile));
}

// start, end and step share one type, so the type check in Call cannot notice two of them being
// swapped; their order here has to follow the instrument operation.
int MXSDK2MxsImpl::SetFlickerSensitivityFactorAttribs(int profile, double start, double end, double step,
                                                      unsigned count)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetFlickerSensitivityFactorAttribs, profile, start, end, step, count));
}

// All instruments read the caller's one array in turn, through a non-const pointer: a change made
// by one instrument's operation would be seen by the next.
int MXSDK2MxsImpl::SetFlickerSensitivityFactorData(int profile, unsigned count, double* gain)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetFlickerSensitivityFactorData, profile, count, gain));
}

int MXSDK2MxsImpl::SetFlickerSensitivityFactorData(int profile, unsigned count, int format, double* a, double* b)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetFlickerSensitivityFactorData, profile, count, format, a, b));
}

// The path is passed on to each instrument's operation in turn; nothing is loaded once here and
// shared.
int MXSDK2MxsImpl::LoadFlickerSensitivityFactorFromFile(int profile, const char* path)
{
    return Broadcast(Call(&MXSDK2MxImpl::LoadFlickerSensitivityFactorFromFile, profile, path));
}

int MXSDK2MxsImpl::SetLEDDspMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::SetLEDDspMode, mode)); }

int MXSDK2MxsImpl::SetColorFlickerMeas(int value) { return Broadcast(Call(&MXSDK2MxImpl::SetColorFlickerMeas, value)); }

// With no arguments the pack is empty and the callable holds just the member pointer.
int MXSDK2MxsImpl::InitSettings() { return Broadcast(Call(&MXSDK2MxImpl::InitSettings)); }

int MXSDK2MxsImpl::put_NegativeValue(int value) { return Broadcast(Call(&MXSDK2MxImpl::put_NegativeValue, value)); }

int MXSDK2MxsImpl::SetMesSwitch(int value) { return Broadcast(Call(&MXSDK2MxImpl::SetMesSwitch, value)); }

int MXSDK2MxsImpl::SetWaveformParams(int exponent, int interval, int option)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetWaveformParams, exponent, interval, option));
}

int MXSDK2MxsImpl::SetWaveformParams(int circuit, int exponent, int interval, int option, int conditionSwitch)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetWaveformParams, circuit, exponent, interval, option, conditionSwitch));
}

// Differs from the five-int overload only in its third parameter. A caller must write the
// frequency as a double: 60.0 comes here, but a plain 60 silently selects the circuit form, where
// it is taken as the interval.
int MXSDK2MxsImpl::SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetWaveformParams, mode, number, frequency, option, conditionSwitch));
}

int MXSDK2MxsImpl::SetWaveformConditionSwitch(int conditionSwitch)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetWaveformConditionSwitch, conditionSwitch));
}

int MXSDK2MxsImpl::SetWaveformFilterType(int type)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetWaveformFilterType, type));
}

int MXSDK2MxsImpl::SetLPFCutoffFrequency(int hz) { return Broadcast(Call(&MXSDK2MxImpl::SetLPFCutoffFrequency, hz)); }

// `on` is an int as in the instrument operation; declared bool here, it would no longer compile in
// Call.
int MXSDK2MxsImpl::SetCutoffFrequencyMode(int on, int frequency)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetCutoffFrequencyMode, on, frequency));
}

// The caller learns only the combined result code, not what each instrument detected.
int MXSDK2MxsImpl::DetectEmissionFrequency() { return Broadcast(Call(&MXSDK2MxImpl::DetectEmissionFrequency)); }

int MXSDK2MxsImpl::DetectVSync(double frequency) { return Broadcast(Call(&MXSDK2MxImpl::DetectVSync, frequency)); }

int MXSDK2MxsImpl::put_IntegrationMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::put_IntegrationMode, mode)); }

int MXSDK2MxsImpl::put_IntegrationMode(int mode, int half)
{
    return Broadcast(Call(&MXSDK2MxImpl::put_IntegrationMode, mode, half));
}

int MXSDK2MxsImpl::put_ExternalSignalVoltage(int value)
{
    return Broadcast(Call(&MXSDK2MxImpl::put_ExternalSignalVoltage, value));
}

int MXSDK2MxsImpl::SetVRRFlickerParams(int sensor, double frequency, int count)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetVRRFlickerParams, sensor, frequency, count));
}

// The set keeps no copy of the value, so an instrument added later does not receive it until the
// setting is sent again.
int MXSDK2MxsImpl::SetVRRFlickerTrendInterval(double seconds)
{
    return Broadcast(Call(&MXSDK2MxImpl::SetVRRFlickerTrendInterval, seconds));
}
