// Measurement settings of the instrument that its start-up and measurement
// rely on: display probe, display mode with its flicker method and circuit,
// colour/flicker selection, luminance unit read-back, negative-value
// warning output and the asynchronous waveform setting.
#include <cmath>
#include <cstdlib>

#include "CLocaleText.h"
#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2ProbeImpl.h"
#include "ResultCodes.h"

namespace {

// The instrument's own display number of an SDK display mode (flicker
// modes are all 6; the flicker method and circuit tell them apart).
int InstrumentDisplayValue(int mode) {
  if (IsDisplayModeFlickerType(mode)) return 6;
  return mode == 9 ? 8 : mode;
}

// SDK display mode of a flicker method with its circuit (1 ADC, 0 AFE);
// -1 for a method without a mode.
int FlickerDisplayMode(int method, int circuit) {
  const bool adc = circuit != 0;
  switch (method) {
    case 0: return adc ? 6 : 11;
    case 1: return adc ? 8 : 12;
    case 2: return adc ? 10 : 13;
    case 4: return adc ? 14 : 15;
    default: return -1;
  }
}

}  // namespace

int MXSDK2MxImpl::put_NegativeWarningOutputMode(int value) {
  if (value != 0 && value != 1) return kMxErrInvalidArgument;
  bool locked = false;
  Lock hold = TakeLock(&locked);
  Reply reply;
  // An ER reply is reported like any other refusal.
  return Exchange(reply, 1, -1, "NOS,%d", value);
}

int MXSDK2MxImpl::SetDisplayProbe(int number) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  if (number < 1 || number > 10) return kMxErrProbeNumber;
  auto it = m_mapProbe.find(number);
  if (it == m_mapProbe.end() || it->second == nullptr) return kMxErrProbeNotConnected;
  Reply reply;
  const int rc = Exchange(reply, 1, -1, "DPR,%d", number);
  if (rc != kMxOk) return rc;
  if (m_pProbeAliasID != nullptr) m_pProbeAliasID->GetAliasFromID(number, &m_sDisplayProbeID);
  m_sPrptyMxStatus.displayProbeText = std::to_string(number);
  if (m_pMemory != nullptr) m_pMemory->SetDisplayProbeNo(number);
  return kMxOk;
}

int MXSDK2MxImpl::SetColorFlickerMeas(int value) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  if (m_bMX9Series ? (value != 1 && value != 2) : (value < 0 || value > 2)) return kMxErrInvalidArgument;
  const int mode = m_sPrptyMxStatus.displayMode;
  const bool flicker = IsDisplayModeFlickerType(mode);
  if (value == 0 && !(flicker && IsDisplayModeADCMeasType(mode))) return kMxErrDisplayMode;
  if (value == 1 && flicker) return kMxErrDisplayMode;
  if (value == 2 && !flicker) return kMxErrDisplayMode;
  Reply reply;
  const int rc = Exchange(reply, 1, -1, "MMS,%d", value);
  if (rc != kMxOk) return rc;
  m_sPrptyMxStatus.colorFlickerMeas = value;
  for (auto& entry : m_mapProbe)
    if (entry.second != nullptr) entry.second->m_sMxStatus.colorFlickerMeas = value;
  return kMxOk;
}

int MXSDK2MxImpl::GetColorFlickerMeas(int* value) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  if (value == nullptr) return kMxErrNullPointer;
  *value = m_sPrptyMxStatus.colorFlickerMeas;
  return kMxOk;
}

int MXSDK2MxImpl::UpdateFLValue() {
  Reply reply;
  const int rc = Exchange(reply, 1, -1, "STR,6");
  if (IsEr(rc)) return kMxOk;
  if (rc != kMxOk) return rc;
  m_sPrptyMxStatus.brightnessUnit = CTextToInt(reply.Token(1));
  m_sPrptyMxStatus.luminanceInFL = m_sPrptyMxStatus.brightnessUnit == 0;
  return kMxOk;
}

int MXSDK2MxImpl::get_DisplayMode(int* mode) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  if (mode == nullptr) return kMxErrNullPointer;
  SMxStatus& s = m_sPrptyMxStatus;
  const bool keepVrrAfe = m_bVRRSupported && s.displayMode == 15;
  Reply reply;
  int rc = Exchange(reply, 1, -1, "STR,0");
  if (rc != kMxOk && !IsEr(rc)) return rc;
  int m = rc == kMxOk ? CTextToInt(reply.Token(1)) : 0;
  rc = Exchange(reply, 1, -1, "STR,20");
  if (rc != kMxOk && !IsEr(rc)) return rc;
  int f = rc == kMxOk ? CTextToInt(reply.Token(1)) : 0;
  const bool colourOnly = !m_bMX9Series && MXSDK2ProbeImpl::IsColorOnlyProbe(m_nTypeNo);
  if (IsWaveformSupported()) {
    rc = Exchange(reply, 1, -1, "FCR");
    if (rc != kMxOk && !IsEr(rc)) return rc;
    if (colourOnly || IsEr(rc)) {
      const int all = IsEr(rc) ? 1 : 0;
      s.fmaCircuit = s.jeitaCircuit = s.waveformCircuit = all;
    } else {
      s.fmaCircuit = CTextToInt(reply.Token(2));
      s.jeitaCircuit = CTextToInt(reply.Token(3));
      s.waveformCircuit = CTextToInt(reply.Token(4));
    }
  } else {
    const int all = colourOnly ? 0 : 1;
    s.fmaCircuit = s.jeitaCircuit = s.waveformCircuit = all;
  }
  if (keepVrrAfe) {
    m = s.displayMode;
    f = s.flickerMeasurementKind;
  }
  s.displayMode = m;
  s.flickerMeasurementKind = f;
  int sdk = m;
  if (m == 8) {
    sdk = 9;
  } else if (IsDisplayModeFlickerType(m)) {
    const int circuit = f == 0 ? s.fmaCircuit : f == 1 ? s.jeitaCircuit : f == 2 ? s.waveformCircuit : s.vrrCircuit;
    const int mapped = FlickerDisplayMode(f, circuit);
    if (mapped >= 0) sdk = mapped;
  }
  s.displayMode = sdk;
  *mode = sdk;
  return kMxOk;
}

int MXSDK2MxImpl::put_DisplayMode(int mode) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  const bool mx7 = !m_bBodyType && m_sModelName == "MX-7";
  if (mode < 0) return kMxErrValueTooLow;
  if (m_bMX9Series) {
    if (mode > 15) return kMxErrValueTooHigh;
  } else {
    if (mode >= 14 && !mx7) return kMxErrValueTooHigh;
    if (mode >= 16) return kMxErrValueTooHigh;
  }
  if (mode == 14 && !mx7) return kMxErrMx9Only;
  if (mode == 15 && mx7) {
    if (m_nConfigType != kUsb) return kMxErrMx9Only;
    if (!IsFWVersionGreaterOrEqualTo(m_sVersion.c_str(), "Ver.1.40.0000")) return kMxErrNoCapability;
  }
  const int value = InstrumentDisplayValue(mode);
  if (m_sPrptyMxStatus.analyzerCalMode == 1 || m_nLvxyCalMode == 1) return kMxErrNotNow;
  const bool colourOnly = !m_bMX9Series && MXSDK2ProbeImpl::IsColorOnlyProbe(m_nTypeNo);
  const bool adcFlicker = IsDisplayModeFlickerType(mode) && IsDisplayModeADCMeasType(mode);
  if (IsWaveformSupported()) {
    if (colourOnly && adcFlicker) return kMxErrNotNow;
  } else {
    if (IsDisplayModeWVFM(mode)) return kMxErrNotNow;
    if (IsDisplayModeAFEMeasType(mode) && !colourOnly) return kMxErrNotNow;
    if (colourOnly && adcFlicker) return kMxErrNotNow;
  }
  Reply reply;
  const int rc = Exchange(reply, 1, -1, "MDS,%1d", value);
  if (rc != kMxOk) return rc;
  m_sPrptyMxStatus.displayMode = mode;
  for (auto& entry : m_mapProbe)
    if (entry.second != nullptr) entry.second->m_sMxStatus.displayMode = mode;
  const int result = SetFlickerMeasurementMethod(mode, true);
  if (IsDisplayModeFlickerType(mode)) {
    if (IsDisplayModeAFEMeasType(mode) || IsDisplayModeWVFM(mode) || m_bMX9Series)
      SetColorFlickerMeas(2);
    else if (m_sPrptyMxStatus.colorFlickerMeas == 1)
      SetColorFlickerMeas(0);
  } else if (m_sPrptyMxStatus.colorFlickerMeas != 1) {
    SetColorFlickerMeas(1);
  }
  return result;
}

int MXSDK2MxImpl::RestoreDisplayMode(const SMxStatus& saved) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  const int mode = saved.displayMode;
  const bool flicker = IsDisplayModeFlickerType(mode);
  const int method = saved.flickerMeasurementKind;
  const int circuit = method == 0 ? saved.fmaCircuit : method == 1 ? saved.jeitaCircuit
                    : method == 2 ? saved.waveformCircuit : saved.vrrCircuit;
  Reply reply;
  int rc = Exchange(reply, 1, -1, "MDS,%1d", InstrumentDisplayValue(mode));
  if (rc == kMxOk && flicker)
    rc = IsWaveformSupported() ? Exchange(reply, 1, -1, "FCS,%1d,%1d", method, circuit != 0 ? 1 : 0)
                               : Exchange(reply, 1, -1, "FMS,%1d", method);
  if (rc == kMxOk) rc = Exchange(reply, 1, -1, "MMS,%d", saved.colorFlickerMeas);
  if (rc != kMxOk) return rc;
  auto put = [&saved](SMxStatus& s) {
    s.displayMode = saved.displayMode;
    s.flickerMeasurementKind = saved.flickerMeasurementKind;
    s.fmaCircuit = saved.fmaCircuit;
    s.jeitaCircuit = saved.jeitaCircuit;
    s.waveformCircuit = saved.waveformCircuit;
    s.vrrCircuit = saved.vrrCircuit;
    s.colorFlickerMeas = saved.colorFlickerMeas;
  };
  put(m_sPrptyMxStatus);
  for (auto& entry : m_mapProbe)
    if (entry.second != nullptr) put(entry.second->m_sMxStatus);
  return kMxOk;
}

int MXSDK2MxImpl::SetFlickerMeasurementMethod(int mode, bool send) {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  const bool waveform = IsWaveformSupported();
  int method = -1;
  if ((mode >= 0 && mode <= 7) || mode == 9 || mode == 11) {
    method = 0;
  } else if (mode == 8 || mode == 12) {
    method = 1;
  } else if (mode == 10 || mode == 13) {
    if (!waveform) return kMxErrProbeTypeOnly;
    method = 2;
  } else if (mode == 14 || mode == 15) {
    if (!m_bMX9Series && !m_bVRRSupported) return kMxErrMx9Only;
    if (!m_bMX9Series && m_bVRRSupported && !m_bBodyType && m_sModelName == "MX-7") send = false;
    method = 4;
  }
  const int circuit = IsDisplayModeAFEMeasType(mode) ? 0 : 1;
  if (send && method >= 0) {
    Reply reply;
    const int rc = waveform ? Exchange(reply, 1, -1, "FCS,%1d,%1d", method, circuit)
                            : Exchange(reply, 1, -1, "FMS,%1d", method);
    if (rc != kMxOk) return rc;
  }
  auto store = [&](SMxStatus& s, bool probe) {
    switch (method) {
      case 0:
        s.flickerMeasurementKind = 0;
        s.fmaCircuit = circuit;
        if (probe) s.asyncMeasurement = false;
        break;
      case 1:
        s.flickerMeasurementKind = 1;
        s.jeitaCircuit = circuit;
        if (probe) s.asyncMeasurement = false;
        break;
      case 2:
        s.flickerMeasurementKind = 2;
        s.waveformCircuit = circuit;
        if (probe) s.asyncMeasurement = false;
        break;
      case 4:
        s.flickerMeasurementKind = 4;
        s.waveformCircuit = circuit;
        s.vrrCircuit = circuit;
        break;
      default:
        break;
    }
  };
  store(m_sPrptyMxStatus, false);
  for (auto& entry : m_mapProbe)
    if (entry.second != nullptr) store(entry.second->m_sMxStatus, true);
  return kMxOk;
}

int MXSDK2MxImpl::SetWaveformParams(int mode, int number, double frequency, int option, int conditionSwitch) {
  if (!m_bMX9Series) return kMxErrMx9Only;
  bool locked = false;
  Lock hold = TakeLock(&locked);
  SMxStatus& s = m_sPrptyMxStatus;
  const int circuit = s.waveformCircuit == 1 ? 1 : 0;
  if (static_cast<unsigned>(option) > 4u) return kMxErrInvalidArgument;
  if ((mode != 0 && mode != 1) || (conditionSwitch != 0 && conditionSwitch != 1)) return kMxErrInvalidArgument;
  if (circuit == 1 && option != 1) return kMxErrInvalidArgument;
  long samples = 0;
  if (mode == 1) {
    if (number < 1 || number > 300000) return kMxErrInvalidArgument;
    samples = number;
  } else {
    if (number < 6 || number > 18) return kMxErrInvalidArgument;
    samples = 1L << number;
  }
  if (circuit == 1 ? (frequency < 2747.6 || frequency > 200000.0) : (frequency < 2000.0 || frequency > 3000.0))
    return kMxErrInvalidArgument;
  int interval = static_cast<int>(1.0 / frequency);
  if (interval == 0) interval = 1;
  const bool onRs232c = m_nConfigType == kRs232c;
  const int adcTimeout = ComputeWaveformMeasTimeoutMs(1, static_cast<int>(samples), interval, conditionSwitch == 0,
                                                      onRs232c);
  const int afeTimeout = ComputeWaveformMeasTimeoutMs(0, static_cast<int>(samples), interval, conditionSwitch == 0,
                                                      m_bMX9Series && onRs232c);
  Reply reply;
  int rc = Exchange(reply, 1, -1, "WCS,1,1,%1d,%1d,%.1f,%1d,%1d", circuit, conditionSwitch, frequency + 0.001, mode,
                    number);
  if (rc != kMxOk) return rc;
  rc = SetFlickerMeasurementMethod(s.displayMode, false);
  if (rc != kMxOk) return rc;
  const int log2Count = static_cast<int>(std::floor(std::log2(static_cast<double>(number))));
  for (auto& entry : m_mapProbe) {
    if (entry.second == nullptr) continue;
    SMxStatus& p = entry.second->m_sMxStatus;
    p.waveformAdcMeasTimeoutMs = adcTimeout;
    p.waveformAfeMeasTimeoutMs = afeTimeout;
    p.asyncWaveformSetting = mode;
    int& exponent = circuit == 1 ? p.waveformAdcSampleExponent : p.waveformAfeSampleExponent;
    (circuit == 1 ? p.waveformAdcInterval : p.waveformAfeInterval) = interval;
    (circuit == 1 ? p.waveformAdcConditionSwitch : p.waveformAfeConditionSwitch) = conditionSwitch;
    (circuit == 1 ? p.waveformAdcOption : p.waveformAfeOption) = option;
    (circuit == 1 ? p.waveformAdcSamplingFrequency : p.waveformAfeSamplingFrequency) = frequency;
    if (mode == 1) {
      (circuit == 1 ? p.waveformAdcSampleCount : p.waveformAfeSampleCount) = number;
      if (number >= 64) exponent = log2Count;
    } else {
      exponent = number;
    }
  }
  const int exponent = mode == 0 ? number : (number >= 64 ? log2Count : 6);
  s.asyncWaveformSetting = mode;
  s.waveformAdcMeasTimeoutMs = adcTimeout;
  s.waveformAfeMeasTimeoutMs = afeTimeout;
  (circuit == 1 ? s.waveformAdcSampleExponent : s.waveformAfeSampleExponent) = exponent;
  (circuit == 1 ? s.waveformAdcSampleCount : s.waveformAfeSampleCount) = static_cast<int>(samples);
  (circuit == 1 ? s.waveformAdcInterval : s.waveformAfeInterval) = interval;
  (circuit == 1 ? s.waveformAdcConditionSwitch : s.waveformAfeConditionSwitch) = conditionSwitch;
  (circuit == 1 ? s.waveformAdcOption : s.waveformAfeOption) = option;
  (circuit == 1 ? s.waveformAdcSamplingFrequency : s.waveformAfeSamplingFrequency) = frequency;
  if (m_pCalc != nullptr) {
    m_pCalc->CalculateSetSamplingCondition(10.0, static_cast<unsigned>(exponent));
    m_pCalc->CalculateSetSVMSamplingCondition(frequency, static_cast<unsigned>(exponent));
  }
  return kMxOk;
}
