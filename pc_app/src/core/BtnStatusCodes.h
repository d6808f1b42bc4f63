// The UI-state codes of FormMain::BtnStatus(enable, code, force): the
// operation around which the main window greys and restores its controls
// (one row each of the table in ButtonStates.cpp).
#pragma once

namespace Chroma {

// Zero calibration, a long remote-mode check, opening the settings window,
// reconnection.
constexpr int kBtnZeroCalibration = 1;
// A single or package measurement.
constexpr int kBtnSingleMeasurement = 2;
constexpr int kBtnContinuousMeasurement = 3;
constexpr int kBtnIntervalMeasurement = 4;
constexpr int kBtnUserCalibrationWindow = 5;
constexpr int kBtnMemoryWindow = 6;
constexpr int kBtnGammaWindow = 7;
constexpr int kBtnColorVolumeWindow = 8;
constexpr int kBtnSettingsWindow = 9;
// The instrument was lost (disable) or is back (enable).
constexpr int kBtnInstrumentLost = 10;
// The previous probe settings are applied (also during a continuous run).
constexpr int kBtnPreviousProbeSettings = 11;
// Tab buttons and list controls only: the memory-readout window closes while
// a box-type body has no probe.
constexpr int kBtnTabsAndListsOnly = 12;
constexpr int kBtnProbeSelectionWindow = 13;
// A message box or a save dialog.
constexpr int kBtnMessageBox = 14;
// A tab switch, a probe selection, a reconnection.
constexpr int kBtnTabSwitch = 15;

}  // namespace Chroma
