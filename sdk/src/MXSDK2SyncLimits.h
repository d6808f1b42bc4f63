// Bounds of the sync frequencies that the instrument object and its probes
// accept (Hz). INT is the internal sync with a frequency, MANUAL the manual
// sync. Internal to libMXSDK2.
#ifndef MXSDK2_SYNCLIMITS_H
#define MXSDK2_SYNCLIMITS_H

constexpr double SyncMode_INT_MeasFreq_MIN_MX7 = 0.5;
constexpr double SyncMode_INT_MeasFreq_MAX_MX7 = 240.0;
constexpr double SyncMode_INT_MeasFreq_MAX_MX7_2 = 130.0;  // display mode 6
constexpr double SyncMode_MAN_MeasFreq_MIN = 4.0;
constexpr double SyncMode_MAN_MeasFreq_MIN_2 = 4.0;  // display mode 11 and the waveform modes
constexpr double SyncMode_MAN_MeasFreq_MIN_3 = 7.7;  // display mode 6
constexpr double SyncMode_MAN_MeasFreq_MAX = 4000.0;

#endif
