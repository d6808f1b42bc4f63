// One value record per section of the settings file: typed values with their
// defaults, the range rules of their numbers, and the conversions between
// each value and its text in the file. Plain values, copied member-wise.
//
// Text setters take the file's text; number texts that do not convert
// (base-10 integer, or floating-point number with "." as decimal point,
// optional leading white space and sign, nothing after the number) leave the
// value unchanged; a floating-point number that is not finite, or outside the
// range the windows hold the value to (VRR sampling frequency 2000..200000,
// measurement time 0.1..150, target gamma 0.01..9.99), gives the value's
// default. Text getters give the file's text.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ConfigEnums.h"

class SettingsWindowConfig {
public:
    tagMeasurementCircuit GetFlickerOutputSensor() const { return m_flickerOutputSensor; }
    void SetFlickerOutputSensor(tagMeasurementCircuit circuit) { m_flickerOutputSensor = circuit; }
    // "XYZ" gives the XYZ circuit, any other text the flicker circuit.
    void SetFlickerOutputSensor(const wxString& text);
    wxString GetFlickerOutputSensorStringValue() const;

    wxString GetFlickerStandard() const { return m_flickerStandard; }
    // Stores "VESA" for "VESA" and "JEITA" for any other text.
    void SetFlickerStandard(const wxString& text);

    wxString GetWeightingFactorFilepath() const { return m_weightingFactorFilepath; }
    void SetWeightingFactorFilepath(const wxString& path) { m_weightingFactorFilepath = path; }

    wxString GetWeightingFactorSetting() const { return m_weightingFactorSetting; }
    // Stores "USER" for "USER"; any other text stores "DEFAULT" and empties
    // the file path.
    void SetWeightingFactorSetting(const wxString& text);

    tagCSVDateFormat GetSWDateFormat() const { return m_dateFormat; }
    void SetSWDateFormat(tagCSVDateFormat format) { m_dateFormat = format; }
    void SetSWDateFormat(const wxString& text);
    // Empty for a value outside 0..2.
    wxString GetSWDateFormatStringValue() const;

    int GetSamplingNumber() const { return m_samplingNumber; }
    // Values outside 0..99 store 10.
    void SetSamplingNumber(int value) { m_samplingNumber = GetValidSamplingNumberContent(value); }
    static int GetValidSamplingNumberContent(int value);
    void SetSamplingNumber(const wxString& text);
    wxString GetSamplingNumberStringValue() const;

    // false manual, true auto.
    bool GetCalibMode() const { return m_calibMode; }
    void SetCalibMode(bool automatic) { m_calibMode = automatic; }
    // "Manual" gives manual, any other text auto.
    void SetCalibMode(const wxString& text);
    void SetCalibMode(const char* text) { SetCalibMode(wxString::FromUTF8(text)); }
    wxString GetCalibModeStringValue() const;

private:
    tagMeasurementCircuit m_flickerOutputSensor = MeasurementCircuit_Flicker;
    wxString m_flickerStandard = "JEITA";
    wxString m_weightingFactorFilepath;
    wxString m_weightingFactorSetting = "DEFAULT";
    tagCSVDateFormat m_dateFormat = CSVDateFormat_YYYYMMDD;
    int m_samplingNumber = 10;
    bool m_calibMode = false;
};

class ColorTabConfig {
public:
    tagDisplayModes GetColorSpace() const { return m_colorSpace; }
    void SetColorSpace(tagDisplayModes mode) { m_colorSpace = mode; }
    // The texts of modes 0, 1, 5, 7 and 9; any other text gives 0.
    void SetColorSpace(const wxString& text);
    // "Lv,x,y" for every value other than 1, 5, 7 and 9.
    wxString GetColorSpaceStringValue() const;

private:
    tagDisplayModes m_colorSpace = DisplayMode_LvXY;
};

// Also the record of the MX-9A waveform section.
class WaveformTabConfig {
public:
    bool GetSyncModeCondition() const { return m_syncModeCondition; }
    void SetSyncModeCondition(bool on) { m_syncModeCondition = on; }
    // "Checked" gives on, any other text off.
    void SetSyncModeCondition(const wxString& text);
    void SetSyncModeCondition(const char* text) { SetSyncModeCondition(wxString::FromUTF8(text)); }
    wxString GetSyncModeConditionStringValue() const;

    int GetLowPassValue() const { return m_lowPassValue; }
    // Values outside 0..9999 store 200.
    void SetLowPass(int value) { m_lowPassValue = GetValidLowPassValueContent(value); }
    static int GetValidLowPassValueContent(int value);
    void SetLowPass(const wxString& text);
    wxString GetLowPassStringValue() const;

    int GetSamplingNumberValue() const { return m_samplingNumber; }
    void SetSamplingNumber(int value) { m_samplingNumber = value; }
    void SetSamplingNumber(const wxString& text);
    wxString GetSamplingNumberStringValue() const;

    tagWaveformSensor GetSensor() const { return m_sensor; }
    void SetSensor(tagWaveformSensor sensor) { m_sensor = sensor; }
    // "Y" gives Y, "Z" gives Z, any other text X.
    void SetSensor(const wxString& text);
    // "X" for every value other than 1 and 2.
    wxString GetSensorStringValue() const;

    WaveformFilter GetWeightingFactor() const { return m_weightingFactor; }
    void SetWeightingFactor(WaveformFilter filter) { m_weightingFactor = filter; }
    // `vesa`: the flicker standard is VESA. The standard's own weighting is
    // written under the standard's name; the other standard's name reads as
    // NONE, so it is remembered only under the standard it was saved with.
    void SetWeightingFactor(const wxString& text, bool vesa);
    wxString GetWeightingFactorStringValue(bool vesa) const;

private:
    bool m_syncModeCondition = false;
    int m_lowPassValue = 200;
    int m_samplingNumber = 64;
    tagWaveformSensor m_sensor = WaveformSensor_Y;
    WaveformFilter m_weightingFactor = WaveformFilter_None;
};

// Also the record of the MX-7 VRR section.
class VRRTabConfig {
public:
    double GetSamplingFrequency() const { return m_samplingFrequency; }
    void SetSamplingFrequency(double value) { m_samplingFrequency = value; }
    void SetSamplingFrequency(const wxString& text);
    wxString GetSamplingFrequencyString() const;  // "%.1F"

    double GetMeasureTime() const { return m_measureTime; }
    void SetMeasureTime(double value) { m_measureTime = value; }
    void SetMeasureTime(const wxString& text);
    wxString GetMeasureTimeString() const;  // "%.3F"

    WaveformFilter GetWeightingFactor() const { return m_weightingFactor; }
    void SetWeightingFactor(WaveformFilter filter) { m_weightingFactor = filter; }
    // "User" gives the user weighting (5), any other text ICDM (3).
    void SetWeightingFactor(const wxString& text);
    // "User" for 5, "ICDM" for every other value.
    wxString GetWeightingFactorString() const;

    double GetVRRFTrendCalInterval() const { return m_trendCalInterval; }
    void SetVRRFTrendCalInterval(double value) { m_trendCalInterval = value; }
    void SetVRRFTrendCalInterval(const wxString& text);
    wxString GetVRRFTrendCalIntervalString() const;  // "%.3F"

private:
    double m_samplingFrequency = 4000.0;
    double m_measureTime = 1.0;
    WaveformFilter m_weightingFactor = WaveformFilter_ICDM;
    double m_trendCalInterval = 0.15;
};

class GammaWindowConfig {
public:
    int GetTone() const { return m_tone; }
    void SetTone(int value) { m_tone = value; }
    void SetTone(const wxString& text);
    wxString GetToneStringValue() const;

    int GetWaitTime() const { return m_waitTime; }
    // Values outside 0..999 store 10.
    void SetWaitTime(int value) { m_waitTime = GetValidWaitTimeContent(value); }
    static int GetValidWaitTimeContent(int value);
    void SetWaitTime(const wxString& text);
    wxString GetWaitTimeStringValue() const;

    double GetTarget() const { return m_target; }
    void SetTarget(double value) { m_target = value; }
    void SetTarget(const wxString& text);
    wxString GetTargetStringValue() const;  // "%.2f"

private:
    int m_tone = 16;
    int m_waitTime = 10;
    double m_target = 2.2;
};

// Size and position of the colour patch window opened from one parent
// window. The defaults depend on the displays at the time of Init.
class ColorWindowConfig {
public:
    static constexpr int kDefaultWidth = 690;
    static constexpr int kDefaultHeight = 548;

    ColorWindowConfig() { Init(ColorWindowParent_None); }
    explicit ColorWindowConfig(ColorWindowParentWindowTag tag) { Init(tag); }

    // Parent = tag, 690 x 548; the main window's centred on the primary
    // display's client area, every other at its top-left corner.
    void Init(ColorWindowParentWindowTag tag);

    ColorWindowParentWindowTag GetParentWindow() const { return m_parentWindow; }
    void SetParentWindow(ColorWindowParentWindowTag tag) { m_parentWindow = tag; }
    void SetParentWindow(const wxString& text) { m_parentWindow = GetParentWindowFromExternalString(text); }
    // Empty for a tag that names no parent.
    wxString GetParentWindowStringValue() const;
    // "mainWindow" 0, "gammaWindow" 1, "userCalWindow" 2, "settingsWindow" 3,
    // any other text -1.
    static ColorWindowParentWindowTag GetParentWindowFromExternalString(const wxString& text);

    int GetWidth() const { return m_width; }
    void SetWidth(int value) { m_width = value; }
    void SetWidth(const wxString& text);
    wxString GetWidthStringValue() const;

    int GetHeight() const { return m_height; }
    void SetHeight(int value) { m_height = value; }
    void SetHeight(const wxString& text);
    wxString GetHeightStringValue() const;

    void SetXPosition(int value) { m_xPosition = value; }
    void SetXPosition(const wxString& text);
    wxString GetXPositionStringValue() const;

    void SetYPosition(int value) { m_yPosition = value; }
    void SetYPosition(const wxString& text);
    wxString GetYPositionStringValue() const;

    wxSize GetSize() const { return wxSize(m_width, m_height); }
    void SetSize(const wxSize& size);
    wxPoint GetPosition() const { return wxPoint(m_xPosition, m_yPosition); }
    void SetPosition(const wxPoint& pos);

private:
    ColorWindowParentWindowTag m_parentWindow = ColorWindowParent_None;
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    int m_xPosition = 0;
    int m_yPosition = 0;
};

namespace ConfigText {

// Base-10 integer text that fits an int; false leaves `value` unchanged.
bool ToInt(const wxString& text, int& value);
// Floating-point text with "." as decimal point; false leaves `value`
// unchanged.
bool ToDouble(const wxString& text, double& value);
// "%d" of the value.
wxString FromInt(int value);
// Fixed-point text with `decimals` digits after ".", whatever the locale
// ("%.3F" of the value for 3).
wxString FromDouble(double value, int decimals);

}  // namespace ConfigText
