// The measurement conditions that the window and several tab views share:
// the instrument's circuit and colour settings, the JEITA mode, the waveform
// and VRR settings as the controls last took them, and the circuits the
// newest results were measured with. Owned by the session, one set per
// window, so that a new window starts from the defaults. GUI thread only: a
// worker reads its copy in MeasurementRun.
#pragma once

#include "core/WaveformData.h"

namespace Chroma {

struct MeasurementConditions {
    // 1 flicker, 0 XYZ.
    int _circuit = 1;
    int _integrationMode = 0;
    int ColorShutterMode = 0;
    // 0 frequency resolution, 1 fixed frequency.
    int JEITAModeSelected = 0;

    // ---- Waveform tab ----
    int WaveformLowPassFilter = 0;
    int WaveformSamplingNumber = 0;
    int WaveformFilterSelected = 0;
    int WaveformSyncMode = 0;
    double WaveformSamplingFreq = 0;
    int _curWaveformSamplingNumber = 64;
    MX_SDK::WaveformParams _currentWaveformParams;

    // ---- VRR tab ----
    double VRRSamplingFrequency = 3000.0;
    double VRRMeasureTime = 1.0;
    double VRRTrendInterval = 0.15;
    double VRRSamplingInterval = 1.0 / 3.0;
    int VRRFilterSelected = 5;
    int VRRSamplingNumber = 0;
    MX_SDK::VRRParams _currentVRRParams;

    // ---- What the newest results were measured with ----
    int _waveform_last_filter = 0;
    int _waveform_last_circuit = 0;
    int _waveform_last_sensor = 0;
    int _vrr_last_circuit = 0;
    int _jeita_last_circuit = 0;
};

}  // namespace Chroma
