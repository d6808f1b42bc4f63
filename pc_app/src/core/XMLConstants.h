// Names and value texts of the settings file "vistrel.xml". Every comparison
// with them is exact, letter case included. All texts are UTF-8.
#pragma once

namespace XMLConstants {

// The texts below are the stored format: after a change to one, values saved under the old text no
// longer match.
constexpr const char* kFileName = "vistrel.xml";
constexpr const char* kVersion = "1.0";
// Has to agree with the bytes of the texts below, such as CE BB in kColorSpaceDominant, or a
// parser would misread them.
constexpr const char* kEncoding = "utf-8";
constexpr int kIndentStep = 4;

// SettingsFileReader::Read recovers sections only below a root of this name and otherwise leaves
// no root. A well-formed file comes back as parsed, so its root name still has to be compared.
constexpr const char* kRoot = "settings";

// Sections, in written order.
constexpr const char* kSettingsWindowConfig = "settingsWindowConfig";
constexpr const char* kColorTabConfig = "colorTabConfig";
constexpr const char* kWaveformTabConfig = "waveformTabConfig";
// Begins with the whole of kWaveformTabConfig, so a prefix match would confuse the two sections;
// the same holds for kVRRTabConfig7.
constexpr const char* kWaveformTabConfig9A = "waveformTabConfig9A";
constexpr const char* kVRRTabConfig = "VRRTabConfig";
constexpr const char* kVRRTabConfig7 = "VRRTabConfig7";
constexpr const char* kGammaWindowConfig = "gammaWindowConfig";
constexpr const char* kColorWindowConfig = "colorWindowConfig";

constexpr const char* kParentWindowAttribute = "parentWindow";
constexpr const char* kParentMainWindow = "mainWindow";
constexpr const char* kParentGammaWindow = "gammaWindow";
constexpr const char* kParentUserCalWindow = "userCalWindow";
constexpr const char* kParentSettingsWindow = "settingsWindow";

// settingsWindowConfig
constexpr const char* kCalibMode = "calibmode";
constexpr const char* kFlickerOutputSensor = "flickerOutputSensor";
constexpr const char* kFlickerStandard = "flickerStandard";
constexpr const char* kWeightingFactorSetting = "weightingFactorSetting";
constexpr const char* kWeightingFactorFilepath = "weightingFactorFilepath";
constexpr const char* kDateFormat = "dateFormat";
// As sections share this name, a lookup has to start at the section's own node, not search the
// whole document.
constexpr const char* kSamplingNumber = "samplingNumber";  // also the waveform sections

constexpr const char* kCalibModeManual = "Manual";
constexpr const char* kCalibModeAuto = "Auto";
constexpr const char* kSensorFlicker = "Flicker";
constexpr const char* kSensorXYZ = "XYZ";
constexpr const char* kStandardJEITA = "JEITA";
constexpr const char* kStandardVESA = "VESA";
constexpr const char* kWeightingSettingDefault = "DEFAULT";
constexpr const char* kWeightingSettingUser = "USER";
// These three hold no "%", whereas CsvRowCells.cpp reads Settings::DateFormat as "%" conversions,
// so they have to be mapped to such a format, not used as one.
constexpr const char* kDateYMD = "YYYY/MM/DD";
constexpr const char* kDateDMY = "DD/MM/YYYY";
constexpr const char* kDateMDY = "MM/DD/YYYY";

// colorTabConfig
constexpr const char* kColorSpaceMode = "colorSpaceMode";
// The comma belongs to the value, which is compared whole and not split into parts.
constexpr const char* kColorSpaceLvxy = "Lv,x,y";
constexpr const char* kColorSpaceTcpduv = "Tcp,duv";
constexpr const char* kColorSpaceUV = "u',v'";
constexpr const char* kColorSpaceXYZ = "X,Y,Z";
// The literal is split because a hex escape takes in every hex digit after it: "\xBB" followed
// directly by "d" would be read as \xBBD, too large for a char. Build a wxString from it with
// FromUTF8, since the plain constructor decodes by the current locale.
constexpr const char* kColorSpaceDominant =
    "\xCE\xBB"
    "d,Pe";  // Greek small lambda, "d,Pe"

// waveformTabConfig, waveformTabConfig9A
constexpr const char* kSyncModeCondition = "syncModeCondition";
constexpr const char* kLowPassValue = "lowPassValue";
constexpr const char* kSensor = "sensor";
constexpr const char* kWaveformWeightingFactor = "waveformWeightingFactor";

constexpr const char* kChecked = "Checked";
constexpr const char* kUnchecked = "Unchecked";
constexpr const char* kSensorX = "X";
constexpr const char* kSensorY = "Y";
constexpr const char* kSensorZ = "Z";
constexpr const char* kFilterNone = "NONE";
constexpr const char* kFilterIEC = "IEC";
constexpr const char* kFilterICDM = "ICDM";
constexpr const char* kFilterLowPass = "LOWPASS";
constexpr const char* kFilterUser = "USER";
// The spaces, the colon and the year are part of the stored value.
constexpr const char* kFilterCIE_TN006 = "CIE TN 006:2016";
constexpr const char* kFilterCIE249 = "CIE 249:2022";

// VRRTabConfig, VRRTabConfig7
constexpr const char* kVRRFTrendCalInterval = "VRRFTrendCalInterval";
constexpr const char* kVRRWeightingFactor = "VRRWeightingFactor";
constexpr const char* kMeasureTime = "measureTime";
constexpr const char* kSamplingFrequency = "samplingFrequency";
constexpr const char* kVRRWeightingICDM = "ICDM";
// Differs from kFilterUser ("USER") in letter case, so the two cannot stand in for each other,
// although kVRRWeightingICDM and kFilterICDM hold the same text.
constexpr const char* kVRRWeightingUser = "User";

// gammaWindowConfig
constexpr const char* kTarget = "target";
constexpr const char* kTone = "tone";
constexpr const char* kWaitTime = "waitTime";

// colorWindowConfig
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kXPosition = "xPosition";
constexpr const char* kYPosition = "yPosition";

}  // namespace XMLConstants
