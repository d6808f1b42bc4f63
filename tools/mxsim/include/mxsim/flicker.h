// Flicker measurements of the simulated instrument: the samples a probe
// takes of its light, the line-by-line transfers ("FDR", "WDR"), the binary
// ADC and AFE streams that follow a measurement reply on USB, the flicker
// settings commands ("JCS", "ACS", "WCS") and the measurement commands that
// start them ("MES", "MSD", "MWI", "MWF").
//
// Settings are kept in Probe::settings (values as decimal texts):
//   "display"          instrument display number; 6 = a flicker mode
//   "kind"             flicker method: 0 FMA, 1 JEITA, 2 waveform, 4 VRR
//   "jeitaCircuit", "waveformCircuit", "vrrCircuit"   sensor: 1 ADC, 0 AFE
//   "jeitaAdcRes", "jeitaAdcCode", "jeitaAfeRes", "jeitaAfeCode"
//                      JEITA resolution (Hz) and sampling code (2^code samples)
//   "jeitaMode"        MX-9 family: 1 = fixed-frequency JEITA (the target in ...Res)
//   "wcr0", "wcr1"     synchronous waveform condition of the AFE / ADC sensor:
//                      "switch,exponent,interval,option"
//   "asyncMode"        MX-9 family: asynchronous waveform setting 0 / 1; absent = synchronous
//   "wcrAsync0", "wcrAsync1"  its condition: "switch,frequency,count"
//   "vrr0", "vrr1"     VRR condition of the AFE / ADC sensor: "frequency,count"
//   "unit"             luminance unit: 0 fL, 1 cd/m2
//   "deltaTemp"        temperature change since zero calibration
//
// Sampling: JEITA at resolution x 2^code Hz; synchronous waveform at
// 30000 Hz (ADC) or 3000 Hz (AFE) divided by the interval; VRR and
// asynchronous sampling at the frequency of their condition (3000 Hz for an
// asynchronous sampling of the MX-7 family); sample i at t = i / frequency.
#pragma once

#include "mxsim/engine.h"
#include "mxsim/flicker_data.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mxsim {

// Bit patterns of the binary ADC stream.
constexpr std::uint32_t kAdcBlockSplit = 0x7FFFFFFFu;
constexpr std::uint32_t kAdcSwitchOrEnd = 0xFFFF0000u;

// cd/m2 -> fL.
constexpr double kCdToFl = 0.2918635079604;

// Sampling conditions of one flicker measurement.
struct FlickerConditions {
    int kind = FlickerCapture::kNone;
    int sensor = kSensorAdc;
    int count = 0;
    int exponent = -1;  // -1 when the condition gives a count that is not 2^exponent
    double samplingFrequency = 0.0;
};

// The conditions of a measurement of `kind` (JEITA, waveform or VRR) with
// `sensor`, from the probe's settings; false when the settings give none.
bool FlickerConditionsFor(const Instrument& in, const Probe& probe, int kind, int sensor, FlickerConditions* out);

// The VRR condition of a sensor, "frequency,count": what "VCR,s" reports
// and what a VRR measurement samples with ("vrr0"/"vrr1"; unset: 3000
// samples at 3000 Hz for the AFE sensor, 30000 at 30000 Hz for the ADC).
std::string VrrConditionText(const Probe& probe, int sensor);

// The sensor the probe's settings choose for a flicker method; -1 for FMA
// or an unknown method.
int FlickerSensorFor(const Probe& probe, int kind);

// Samples the probe's light under the conditions (fl: values in fL).
FlickerCapture SampleLight(const Probe& probe, const FlickerConditions& conditions, bool fl);

// FMA contrast in % of a light: (max - min) / ((max + min) / 2) x 100 of its
// luminance over one second.
double FmaContrast(const LightSource& light);

// The binary ADC stream of a capture: header (f64 dark offset, k1, k2, k3),
// u32 samples, u32 0xFFFF0000, trailer (f64 check, 4 bytes, f32 status,
// u32 words, u32 0xFFFF0000), little-endian, with the options' faults.
std::string AdcStream(const FlickerCapture& capture, const FlickerTransferOptions& options);

// The three forms of the binary AFE stream.
enum class AfeStreamForm {
    kSingle,     // MX-7 family: one luminance value per sample; trailer with dt
    kTriples,    // MX-9 family: X, Y, Z per sample; three check values
    kLuminance,  // MX-9 family, VRR: Y per sample
};

// f64 DBL_MAX, the values, f64 -inf, the trailer (check per channel, dT,
// dt (kSingle), status) and f64 +inf, little-endian, with the options' faults.
std::string AfeStream(const FlickerCapture& capture, AfeStreamForm form, const FlickerTransferOptions& options);

// Offsets that cut bytes [start, end) into pieces of the given sizes
// (cycled); none for no sizes.
std::vector<std::size_t> ChunkOffsets(std::size_t start, std::size_t end, const std::vector<std::size_t>& sizes);

// Registers the flicker transfer, settings and measurement commands.
void InstallFlickerCommands(Simulator& sim);

}  // namespace mxsim
