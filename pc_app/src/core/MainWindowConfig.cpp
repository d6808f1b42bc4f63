/*
 * Turns stored settings into what the main window shows, and the window's state back into sections
 * to save. The functions work on their arguments and return results without touching a window or a
 * file, so the caller applies them, including flags such as storeBack. The Apply functions serve
 * the way in and the SectionToSave functions the way out. Small conversions for date format, VRR
 * weighting and sampling range sit between them and must agree in both directions, or a setting
 * would change by being loaded and saved.
 */
#include "core/MainWindowConfig.h"

#include <cmath>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"

namespace Chroma {

namespace {

// The position is the date index in both directions and is cast to tagCSVDateFormat, so the order
// must match that enum and new formats also need the limits 2 and 3 below raised.
const char* const kDateFormats[] = {"%Y/%m/%d", "%d/%m/%Y", "%m/%d/%Y"};

}  // namespace

wxString MainWindowConfig::DateFormatForIndex(int index, const wxString& current)
{
    if (index < 0 || index > 2)
        return current;
    return kDateFormats[index];
}

// A format that is not in the table keeps the stored index, so saving does not overwrite it with a
// guess.
tagCSVDateFormat MainWindowConfig::DateIndexForFormat(const wxString& format, tagCSVDateFormat stored)
{
    for (int index = 0; index < 3; ++index) {
        if (format == kDateFormats[index])
            return static_cast<tagCSVDateFormat>(index);
    }
    return stored;
}

MainWindowConfig::WeightingFactorStartup MainWindowConfig::ApplyWeightingFactor(const SettingsWindowConfig& section,
                                                                                bool bodyWithoutProbe)
{
    WeightingFactorStartup result;
    result.section = section;
    result.path = section.GetWeightingFactorFilepath();
    result.startup = section.GetWeightingFactorSetting() == "USER";
    result.startupDone = false;
    // Without a probe the startup work counts as done and the setting falls back to DEFAULT, to be
    // stored by the caller. The startup flag was taken before that, so it still tells whether USER
    // had been stored.
    if (bodyWithoutProbe) {
        result.startupDone = true;
        result.section.SetWeightingFactorSetting("DEFAULT");
        result.storeBack = true;
    }
    return result;
}

// The two rules run in order and the box rule wins. Every step is recorded, so the list can hold
// two entries: from circuit 1, a normal probe with XYZ stored gives 0, then a box whose probe is
// not colour-only gives 1. The updates are 0 and 1, yet changed is false because start and end are
// equal.
MainWindowConfig::CircuitAfterApply MainWindowConfig::ApplyCircuit(int current, tagMeasurementCircuit storedSensor,
                                                                   bool normalProbeType, bool boxType,
                                                                   bool colorOnlyProbe)
{
    CircuitAfterApply result;
    result.circuit = current;
    if (normalProbeType && storedSensor == MeasurementCircuit_XYZ) {
        result.circuit = 0;
        result.circuitStateUpdates.push_back(result.circuit);
    }
    if (boxType) {
        result.circuit = colorOnlyProbe ? 0 : 1;
        result.circuitStateUpdates.push_back(result.circuit);
    }
    result.changed = result.circuit != current;
    return result;
}

MainWindowConfig::FrequencyLabel MainWindowConfig::WaveformFrequencyLabel(int circuit)
{
    if (circuit != 0)
        return {"WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL", CLocalePrintf("%.1f", 20000.0)};
    return {"WAVEFORM_DATA_FREQUENCY_XYZ_LABEL", CLocalePrintf("%.1f", 3000.0)};
}

// Anything but the exact text "JEITA" counts as VESA, an empty or unknown entry included.
bool MainWindowConfig::IsVESAStored(const wxString& stored) { return stored != "JEITA"; }

wxString MainWindowConfig::FlickerStandardAfterApply(const wxString& stored, const wxString& current)
{
    return IsVESAStored(stored) ? wxString("VESA") : current;
}

int MainWindowConfig::ColorModeButtonId(int colorSpaceMode)
{
    switch (colorSpaceMode) {
        case DisplayMode_TcpDuv:
            return 11004;
        case DisplayMode_UV:
            return 11003;
        case DisplayMode_XYZ:
            return 11002;
        case DisplayMode_DominantWavelength:
            return 11005;
        default:
            return 11001;
    }
}

int MainWindowConfig::WaveformSensorRadio(int storedSensor)
{
    // Relies on the X, Y and Z sensors having consecutive enum values; -1 means that no radio
    // button matches.
    return storedSensor >= WaveformSensor_X && storedSensor <= WaveformSensor_Z ? storedSensor : -1;
}

MainWindowConfig::Range MainWindowConfig::VRRSamplingFrequencyRange(int circuit)
{
    if (circuit == 1)
        return {2747.6, 200000.0};
    return {2000.0, 3000.0};
}

wxString MainWindowConfig::VRRRangeLabel(int circuit)
{
    const Range range = VRRSamplingFrequencyRange(circuit);
    return CLocalePrintf("(%0.1f ~ %0.1f)", range.lower, range.upper);
}

double MainWindowConfig::VRRDefaultSamplingFrequency(int circuit) { return circuit == 1 ? 4000.0 : 3000.0; }

double MainWindowConfig::VRRSamplingFrequencyFromStored(double stored, int circuit)
{
    const Range range = VRRSamplingFrequencyRange(circuit);
    // Both limits are allowed. A stored 5000 is kept for circuit 1 but becomes 3000 for the
    // others; a value that is not a number fails the comparison and gets the default too.
    if (stored >= range.lower && stored <= range.upper)
        return stored;
    return VRRDefaultSamplingFrequency(circuit);
}

double MainWindowConfig::VRRMeasurementTimeUpper(double frequency)
{
    // Rounded down to three decimals so that time multiplied by frequency stays within 300000:
    // 7000 gives 42.857, not 42.858. The frequency must not be zero; ApplyVRR passes one already
    // checked against the range.
    return std::floor(300000.0 / frequency * 1000.0) / 1000.0;
}

int MainWindowConfig::VRRWeightingIndex(WaveformFilter stored) { return stored == WaveformFilter_User ? 1 : 0; }

WaveformFilter MainWindowConfig::VRRWeightingFactorForIndex(int index)
{
    // Not a full inverse of VRRWeightingIndex: each stored filter other than the user one shows as
    // index 0 and is saved as WaveformFilter_ICDM.
    return index == 1 ? WaveformFilter_User : WaveformFilter_ICDM;
}

MainWindowConfig::VRRApplied MainWindowConfig::ApplyVRR(const VRRTabConfig& section, bool mx9Series, int circuit)
{
    VRRApplied result;
    if (mx9Series) {
        result.frequencyFieldShown = true;
        result.rangeLabel = VRRRangeLabel(circuit);
        // The corrected frequency, not the stored one, feeds both the text and the upper time
        // limit, so it has to be worked out first.
        result.samplingFrequency = VRRSamplingFrequencyFromStored(section.GetSamplingFrequency(), circuit);
        result.samplingFrequencyText = CLocalePrintf("%.1F", result.samplingFrequency);
        result.measureTimeUpper = VRRMeasurementTimeUpper(result.samplingFrequency);
    } else {
        result.frequencyFieldShown = false;
        result.rangeLabel = CatalogFormat::Translate("VRR_7_DEVICE_SAMPLING_FREQUENCY");
        result.observationTimeLabel = CatalogFormat::Translate("VRR_7_DEVICE_OBSERVATION_TIME_RANGE");
        result.samplingFrequency = 3000.0;
    }
    result.measureTimeText = CLocalePrintf("%.3F", section.GetMeasureTime());
    result.weightingIndex = VRRWeightingIndex(section.GetWeightingFactor());
    result.userFileEnabled = result.weightingIndex == 1;
    result.trendIntervalText = CLocalePrintf("%.3F", section.GetVRRFTrendCalInterval());
    return result;
}

// Takes the stored section by value and changes only the fields the window owns, so the others are
// saved as they were. The DEFAULT rule repeats that of ApplyWeightingFactor.
SettingsWindowConfig MainWindowConfig::SettingsSectionToSave(SettingsWindowConfig present, const wxString& dateFormat,
                                                             bool bodyWithoutProbe, int circuit,
                                                             const wxString& flickerStandard)
{
    present.SetSWDateFormat(DateIndexForFormat(dateFormat, present.GetSWDateFormat()));
    if (bodyWithoutProbe)
        present.SetWeightingFactorSetting("DEFAULT");
    present.SetFlickerOutputSensor(static_cast<tagMeasurementCircuit>(circuit));
    present.SetFlickerStandard(flickerStandard);
    return present;
}

WaveformTabConfig MainWindowConfig::WaveformSectionToSave(WaveformTabConfig present, bool syncChecked,
                                                          const wxString& lowPassText, tagWaveformSensor sensor,
                                                          bool mx9Series, int weightingIndex, int samplingNumber)
{
    present.SetSyncModeCondition(syncChecked);
    present.SetLowPass(lowPassText);
    // For the MX-9 series the stored sensor is kept and the argument ignored.
    if (!mx9Series)
        present.SetSensor(sensor);
    // Here the index is the filter's enum value itself, unlike the 0 or 1 of the VRR tab, which
    // goes through VRRWeightingFactorForIndex.
    present.SetWeightingFactor(static_cast<WaveformFilter>(weightingIndex));
    present.SetSamplingNumber(samplingNumber);
    return present;
}

VRRTabConfig MainWindowConfig::VRRSectionToSave(const wxString& samplingFrequencyText, const wxString& measureTimeText,
                                                const wxString& trendIntervalText, int weightingIndex)
{
    // Starts from a new section rather than the stored one, so a field added to VRRTabConfig must
    // be set here as well or it is saved with its default.
    VRRTabConfig section;
    section.SetSamplingFrequency(samplingFrequencyText);
    section.SetMeasureTime(measureTimeText);
    section.SetVRRFTrendCalInterval(trendIntervalText);
    section.SetWeightingFactor(VRRWeightingFactorForIndex(weightingIndex));
    return section;
}

}  // namespace Chroma
