// The value rules of the main window's settings-file sections, without
// windows: what ApplyAppConfig takes from the stored records for Settings
// and the window's controls, and the records SaveAppConfig makes of what
// the controls show. Number texts are written and read in the C locale, so
// a field reads back what it shows in a decimal-comma locale.
//
// How Chroma::FormMain uses them:
// - ApplyAppConfig copies the sections (AppConfig::Get...), then in its order:
//   ApplyWeightingFactor (Settings::IsWeightingFactorPath, ...Startup,
//   ...StartupDone; AppConfig::SetSettingsWindowConfig when storeBack),
//   DateFormatForIndex into Settings::DateFormat, ApplyCircuit (running
//   UpdateDeviceCircuitState once per entry of circuitStateUpdates with
//   _circuit set to it, and rebuilding the waveform choices when changed),
//   WaveformFrequencyLabel on the MX-9 series, FlickerStandardAfterApply
//   (UpdateForFlickerStandard when IsVESAStored), ColorModeButtonId for the
//   simulated click, WaveformSensorRadio, and ApplyVRR for the VRR fields.
// - SaveAppConfig stores ColorTabConfig with colorMode, WaveformSectionToSave,
//   SettingsSectionToSave and, with VRR, VRRSectionToSave into the sections
//   of the connected series.
// - UpdateDeviceState uses WaveformFrequencyLabel, VRRSamplingFrequencyRange,
//   VRRRangeLabel and VRRMeasurementTimeUpper the same way after a circuit
//   or series change.
#pragma once

#include <vector>

#include <wx/string.h>

#include "core/AppConfigRecords.h"
#include "core/ConfigEnums.h"

namespace Chroma {

class MainWindowConfig {
public:
    MainWindowConfig() = delete;

    // Settings::DateFormat for the stored index 0, 1, 2; current for any
    // other index.
    static wxString DateFormatForIndex(int index, const wxString& current);
    // The index of a date format; stored for a format that is none of the
    // three.
    static tagCSVDateFormat DateIndexForFormat(const wxString& format, tagCSVDateFormat stored);

    struct WeightingFactorStartup {
        wxString path;                 // Settings::IsWeightingFactorPath
        bool startup = false;          // Settings::IsWeightingFactorStartup
        bool startupDone = false;      // Settings::IsWeightingFactorStartupDone
        bool storeBack = false;        // the section changed: store it back
        SettingsWindowConfig section;  // the section as it is to be kept
    };
    // The stored path and whether "USER" asks for the file at the first
    // tab that needs it; a body without probes never loads it and stores
    // "DEFAULT" (which empties the path) back.
    static WeightingFactorStartup ApplyWeightingFactor(const SettingsWindowConfig& section, bool bodyWithoutProbe);

    struct CircuitAfterApply {
        int circuit = 1;
        // The circuits, in order, with which the circuit state is updated.
        std::vector<int> circuitStateUpdates;
        // The circuit differs from the one before: rebuild the waveform
        // sampling-number and trend-zoom choices.
        bool changed = false;
    };
    // A normal probe-type instrument with the XYZ circuit stored takes the
    // XYZ circuit; then a box-type instrument takes the flicker circuit, or
    // the XYZ circuit for a colour-only probe.
    static CircuitAfterApply ApplyCircuit(int current, tagMeasurementCircuit storedSensor, bool normalProbeType,
                                          bool boxType, bool colorOnlyProbe);

    struct FrequencyLabel {
        const char* key;  // catalog key of the label
        wxString value;   // "%.1f"
    };
    // The waveform tab's frequency label: 20000 on the flicker circuit (not
    // 0), 3000 on the XYZ circuit.
    static FrequencyLabel WaveformFrequencyLabel(int circuit);

    // Whether the stored flicker standard makes the program's standard VESA
    // (any text but "JEITA"), and the standard after applying it.
    static bool IsVESAStored(const wxString& stored);
    static wxString FlickerStandardAfterApply(const wxString& stored, const wxString& current);

    // Window id of the colour display-mode button of a stored colour-space
    // mode: 1 -> 11004, 5 -> 11003, 7 -> 11002, 9 -> 11005, any other -> 11001.
    static int ColorModeButtonId(int colorSpaceMode);
    // The sensor radio button to tick (0 X, 1 Y, 2 Z), -1 for none.
    static int WaveformSensorRadio(int storedSensor);

    // ---- VRR tab ----
    struct Range {
        double lower;
        double upper;
    };
    // Flicker circuit (1) 2747.6 to 200000 Hz, else 2000 to 3000 Hz; bounds
    // belong to the range.
    static Range VRRSamplingFrequencyRange(int circuit);
    // "(%0.1f ~ %0.1f)" of that range.
    static wxString VRRRangeLabel(int circuit);
    // 4000 Hz on the flicker circuit, else 3000 Hz.
    static double VRRDefaultSamplingFrequency(int circuit);
    // The stored frequency when inside the circuit's range, else the default.
    static double VRRSamplingFrequencyFromStored(double stored, int circuit);
    // floor(300000 / frequency x 1000) / 1000: the longest measuring time
    // in seconds at that sampling frequency.
    static double VRRMeasurementTimeUpper(double frequency);
    // The weighting choice's index of a stored weighting factor (5 user
    // file -> 1, else 0), and the factor stored for an index (1 -> 5, else 3).
    static int VRRWeightingIndex(WaveformFilter stored);
    static WaveformFilter VRRWeightingFactorForIndex(int index);

    struct VRRApplied {
        // MX-9 series: the frequency field with its range label; other
        // series: the fixed-frequency label and the observation-time label.
        bool frequencyFieldShown = false;
        wxString rangeLabel;
        wxString observationTimeLabel;   // other series only
        double samplingFrequency = 0;    // VRRSamplingFrequency
        wxString samplingFrequencyText;  // "%.1F", MX-9 series only
        double measureTimeUpper = 0;     // MX-9 series only, lower bound 0.1
        wxString measureTimeText;        // "%.3F"
        int weightingIndex = 0;
        bool userFileEnabled = false;
        wxString trendIntervalText;  // "%.3F"
    };
    static VRRApplied ApplyVRR(const VRRTabConfig& section, bool mx9Series, int circuit);

    // ---- SaveAppConfig ----
    // From the present copy: date index, "DEFAULT" for a body without
    // probes, the circuit as flicker output sensor, the flicker standard.
    static SettingsWindowConfig SettingsSectionToSave(SettingsWindowConfig present, const wxString& dateFormat,
                                                      bool bodyWithoutProbe, int circuit,
                                                      const wxString& flickerStandard);
    // From the present copy: the sync check box, the low-pass text (0..9999,
    // else 200; a text that is no number keeps the stored value), the sensor
    // (outside the MX-9 series only), the weighting choice's index and the
    // sampling number.
    static WaveformTabConfig WaveformSectionToSave(WaveformTabConfig present, bool syncChecked,
                                                   const wxString& lowPassText, tagWaveformSensor sensor,
                                                   bool mx9Series, int weightingIndex, int samplingNumber);
    // A fresh section from the three texts and the weighting choice's index.
    static VRRTabConfig VRRSectionToSave(const wxString& samplingFrequencyText, const wxString& measureTimeText,
                                         const wxString& trendIntervalText, int weightingIndex);
};

}  // namespace Chroma
