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
std::function<int(MXSDK2MxImpl*)> Call(int (MXSDK2MxImpl::*op)(A...), A... args) {
  return [=](MXSDK2MxImpl* mx) { return (mx->*op)(args...); };
}

}  // namespace

int MXSDK2MxsImpl::put_DisplayMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::put_DisplayMode, mode)); }

int MXSDK2MxsImpl::put_RemoteMode(int mode) { return Broadcast(Call(&MXSDK2MxImpl::put_RemoteMode, mode)); }

int MXSDK2MxsImpl::EnableExtlTrgrMeas(bool on, bool internalCall) {
  return Broadcast(Call(&MXSDK2MxImpl::EnableExtlTrgrMeas, on, internalCall));
}

int MXSDK2MxsImpl::SetColorFlickerMeas(int value) {
  return Broadcast(Call(&MXSDK2MxImpl::SetColorFlickerMeas, value));
}

int MXSDK2MxsImpl::InitSettings() { return Broadcast(Call(&MXSDK2MxImpl::InitSettings)); }

int MXSDK2MxsImpl::SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch) {
  return Broadcast(Call(&MXSDK2MxImpl::SetWaveformParams, mode, number, frequency, option, conditionSwitch));
}

int MXSDK2MxsImpl::DetectEmissionFrequency() { return Broadcast(Call(&MXSDK2MxImpl::DetectEmissionFrequency)); }

int MXSDK2MxsImpl::DetectVSync(double frequency) {
  return Broadcast(Call(&MXSDK2MxImpl::DetectVSync, frequency));
}
