/*
 * Converts the values of the settings records to and from their text in the file. On load, a text
 * setter matches a name from XMLConstants or parses a number through ConfigText, then stores the
 * value or a fallback; on save, the string getter writes the name or number again. Integers with a
 * limited range pass from the text setter to the int overload, so both entries share one rule,
 * while ReadInRange checks floating-point fields for text only. Fields are independent, except
 * that the weighting setting can clear its file path and the waveform weighting needs the flicker
 * standard from its caller.
 */
#include "AppConfigRecords.h"

#include <climits>
#include <cmath>
#include <limits>

#include "DisplayUtils.h"
#include "XMLConstants.h"

namespace {

wxString U8(const char* text) { return wxString::FromUTF8(text); }

// The comparison is exact: case and surrounding spaces count, so a near miss ends in the caller's
// fallback branch.
bool Is(const wxString& text, const char* constant) { return text == wxString::FromUTF8(constant); }

// Used as -kUnbounded..kUnbounded, this admits every finite double, so only the test for infinity
// and NaN in ReadInRange still has an effect.
constexpr double kUnbounded = std::numeric_limits<double>::max();

// A number of the file for a field with the range low..high: a text that is
// no number leaves the field as it is; a number that is not finite or lies
// outside the range gives the field's default, as a missing one does.
void ReadInRange(const wxString& text, double& field, double low, double high, double fallback)
{
    double value = 0.0;
    if (!ConfigText::ToDouble(text, value))
        return;
    // Both ends belong to the range. For the sampling frequency, "2000" is kept and "1999" gives
    // the fallback 4000, while "abc" has already returned above with the old value in place.
    field = std::isfinite(value) && value >= low && value <= high ? value : fallback;
}

// The ranges that the windows hold these values to: the sampling frequency
// of either circuit, the measurement time for the lowest frequency, the
// target gamma control's.
constexpr double kLowestSamplingFrequency = 2000.0;
constexpr double kHighestSamplingFrequency = 200000.0;
constexpr double kShortestMeasureTime = 0.1;
// 300000 / 2000 = 150, so a change of the lowest sampling frequency moves this limit as well.
constexpr double kLongestMeasureTime = 300000.0 / kLowestSamplingFrequency;
constexpr double kLowestTargetGamma = 0.01;
constexpr double kHighestTargetGamma = 9.99;

}  // namespace

namespace ConfigText {

bool ToInt(const wxString& text, int& value)
{
    // Parsing into a local keeps `value` untouched on failure. Setters that ignore the result and
    // pass their member directly depend on this.
    long parsed = 0;
    // A number that does not fit an int is no value of these fields rather
    // than a truncated one.
    if (!text.ToLong(&parsed, 10) || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ToDouble(const wxString& text, double& value)
{
    double parsed = 0.0;
    // ToCDouble expects "." in every locale, which matches what FromDouble writes. A text such as
    // "inf" can convert to a number that is not finite; ReadInRange deals with that, not this
    // function.
    if (!text.ToCDouble(&parsed))
        return false;
    value = parsed;
    return true;
}

wxString FromInt(int value) { return wxString::Format("%d", value); }

wxString FromDouble(double value, int decimals) { return wxString::FromCDouble(value, decimals); }

}  // namespace ConfigText

// --- SettingsWindowConfig ---------------------------------------------------

void SettingsWindowConfig::SetFlickerOutputSensor(const wxString& text)
{
    m_flickerOutputSensor = Is(text, XMLConstants::kSensorXYZ) ? MeasurementCircuit_XYZ : MeasurementCircuit_Flicker;
}

wxString SettingsWindowConfig::GetFlickerOutputSensorStringValue() const
{
    return U8(m_flickerOutputSensor == MeasurementCircuit_XYZ ? XMLConstants::kSensorXYZ
                                                              : XMLConstants::kSensorFlicker);
}

void SettingsWindowConfig::SetFlickerStandard(const wxString& text)
{
    // Storing one of the two constants, not the text itself, lets GetFlickerStandard return the
    // member without checking it.
    m_flickerStandard =
        U8(Is(text, XMLConstants::kStandardVESA) ? XMLConstants::kStandardVESA : XMLConstants::kStandardJEITA);
}

void SettingsWindowConfig::SetWeightingFactorSetting(const wxString& text)
{
    if (Is(text, XMLConstants::kWeightingSettingUser)) {
        m_weightingFactorSetting = U8(XMLConstants::kWeightingSettingUser);
        return;
    }
    m_weightingFactorSetting = U8(XMLConstants::kWeightingSettingDefault);
    // The path belongs to the user setting only. A path set before this call is lost here, while
    // one set afterwards stays, because SetWeightingFactorFilepath does not look at the setting.
    m_weightingFactorFilepath.clear();
}

void SettingsWindowConfig::SetSWDateFormat(const wxString& text)
{
    if (Is(text, XMLConstants::kDateDMY))
        m_dateFormat = CSVDateFormat_DDMMYYYY;
    else if (Is(text, XMLConstants::kDateMDY))
        m_dateFormat = CSVDateFormat_MMDDYYYY;
    else
        m_dateFormat = CSVDateFormat_YYYYMMDD;
}

wxString SettingsWindowConfig::GetSWDateFormatStringValue() const
{
    switch (m_dateFormat) {
        case CSVDateFormat_YYYYMMDD:
            return U8(XMLConstants::kDateYMD);
        case CSVDateFormat_DDMMYYYY:
            return U8(XMLConstants::kDateDMY);
        case CSVDateFormat_MMDDYYYY:
            return U8(XMLConstants::kDateMDY);
    }
    // Reached only when the member holds none of the three formats, for example after an integer
    // was cast and passed to the typed setter.
    return wxString();
}

// An invalid number is replaced, not clamped to the nearest end: 99 stays 99, but 100 and -1 both
// become 10.
int SettingsWindowConfig::GetValidSamplingNumberContent(int value) { return value < 0 || value > 99 ? 10 : value; }

void SettingsWindowConfig::SetSamplingNumber(const wxString& text)
{
    int value = 0;
    // The int overload applies the range rule, so "100" stores 10, whereas "ten" does not convert
    // and leaves the field as it was.
    if (ConfigText::ToInt(text, value))
        SetSamplingNumber(value);
}

wxString SettingsWindowConfig::GetSamplingNumberStringValue() const { return ConfigText::FromInt(m_samplingNumber); }

void SettingsWindowConfig::SetCalibMode(const wxString& text)
{
    // A new record starts as manual, yet an unknown text selects auto. Passing an unrecognised
    // text is therefore not the same as leaving the call out.
    m_calibMode = !Is(text, XMLConstants::kCalibModeManual);
}

wxString SettingsWindowConfig::GetCalibModeStringValue() const
{
    return U8(m_calibMode ? XMLConstants::kCalibModeAuto : XMLConstants::kCalibModeManual);
}

// --- ColorTabConfig ----------------------------------------------------------

namespace {

struct ColorSpaceText {
    tagDisplayModes mode;
    const char* text;
};

// Both directions of the conversion read this table, so a new mode needs just one row. A mode
// without a row can be held by the record but has no text of its own.
const ColorSpaceText kColorSpaceTexts[] = {
    {DisplayMode_LvXY, XMLConstants::kColorSpaceLvxy},
    {DisplayMode_TcpDuv, XMLConstants::kColorSpaceTcpduv},
    {DisplayMode_UV, XMLConstants::kColorSpaceUV},
    {DisplayMode_XYZ, XMLConstants::kColorSpaceXYZ},
    {DisplayMode_DominantWavelength, XMLConstants::kColorSpaceDominant},
};

}  // namespace

void ColorTabConfig::SetColorSpace(const wxString& text)
{
    // The fallback is stored first and overwritten by a match. The loop runs to the end, so if two
    // rows had the same text the later one would win here, while the getter returns the first row
    // for a mode.
    m_colorSpace = DisplayMode_LvXY;
    for (const ColorSpaceText& entry : kColorSpaceTexts) {
        if (Is(text, entry.text))
            m_colorSpace = entry.mode;
    }
}

wxString ColorTabConfig::GetColorSpaceStringValue() const
{
    for (const ColorSpaceText& entry : kColorSpaceTexts) {
        if (entry.mode == m_colorSpace)
            return U8(entry.text);
    }
    // A mode missing from the table is written as the Lv,x,y text, and so reads back as
    // DisplayMode_LvXY, not as the mode that was held.
    return U8(XMLConstants::kColorSpaceLvxy);
}

// --- WaveformTabConfig -------------------------------------------------------

void WaveformTabConfig::SetSyncModeCondition(const wxString& text)
{
    m_syncModeCondition = Is(text, XMLConstants::kChecked);
}

wxString WaveformTabConfig::GetSyncModeConditionStringValue() const
{
    return U8(m_syncModeCondition ? XMLConstants::kChecked : XMLConstants::kUnchecked);
}

// Both ends are valid: 0 and 9999 are kept, while 10000 becomes 200, not 9999.
int WaveformTabConfig::GetValidLowPassValueContent(int value) { return value < 0 || value > 9999 ? 200 : value; }

void WaveformTabConfig::SetLowPass(const wxString& text)
{
    int value = 0;
    if (ConfigText::ToInt(text, value))
        SetLowPass(value);
}

wxString WaveformTabConfig::GetLowPassStringValue() const { return ConfigText::FromInt(m_lowPassValue); }

// ToInt may write straight to the member because it leaves it alone on failure. Unlike the
// sampling number of SettingsWindowConfig, this one has no range rule, so any int is accepted.
void WaveformTabConfig::SetSamplingNumber(const wxString& text) { ConfigText::ToInt(text, m_samplingNumber); }

wxString WaveformTabConfig::GetSamplingNumberStringValue() const { return ConfigText::FromInt(m_samplingNumber); }

void WaveformTabConfig::SetSensor(const wxString& text)
{
    // An unrecognised text selects X, although a new record starts with Y.
    if (Is(text, XMLConstants::kSensorY))
        m_sensor = WaveformSensor_Y;
    else if (Is(text, XMLConstants::kSensorZ))
        m_sensor = WaveformSensor_Z;
    else
        m_sensor = WaveformSensor_X;
}

wxString WaveformTabConfig::GetSensorStringValue() const
{
    if (m_sensor == WaveformSensor_Y)
        return U8(XMLConstants::kSensorY);
    if (m_sensor == WaveformSensor_Z)
        return U8(XMLConstants::kSensorZ);
    return U8(XMLConstants::kSensorX);
}

void WaveformTabConfig::SetWeightingFactor(const wxString& text, bool vesa)
{
    // The order of the tests matters: the other standard's name must not
    // reach the test for the standard's own weighting.
    const char* otherStandard = vesa ? XMLConstants::kStandardJEITA : XMLConstants::kStandardVESA;
    // With `vesa` false, the text "VESA" stops here and gives no filter. Without this test it
    // would match the next branch and silently become the JEITA weighting.
    if (Is(text, otherStandard))
        m_weightingFactor = WaveformFilter_None;
    else if (Is(text, XMLConstants::kStandardJEITA) || Is(text, XMLConstants::kStandardVESA))
        m_weightingFactor = WaveformFilter_Standard;
    else if (Is(text, XMLConstants::kFilterLowPass))
        m_weightingFactor = WaveformFilter_LowPass;
    else if (Is(text, XMLConstants::kFilterUser))
        m_weightingFactor = WaveformFilter_User;
    else if (Is(text, XMLConstants::kFilterICDM))
        m_weightingFactor = WaveformFilter_ICDM;
    else if (Is(text, XMLConstants::kFilterIEC))
        m_weightingFactor = WaveformFilter_IEC;
    else if (Is(text, XMLConstants::kFilterCIE_TN006))
        m_weightingFactor = WaveformFilter_CIE_TN006;
    else if (Is(text, XMLConstants::kFilterCIE249))
        m_weightingFactor = WaveformFilter_CIE249;
    else
        m_weightingFactor = WaveformFilter_None;
}

wxString WaveformTabConfig::GetWeightingFactorStringValue(bool vesa) const
{
    // The same `vesa` must be used for writing and reading. A standard weighting written with
    // `vesa` true is stored as "VESA", and reading that with `vesa` false yields
    // WaveformFilter_None.
    switch (m_weightingFactor) {
        case WaveformFilter_None:
            return U8(XMLConstants::kFilterNone);
        case WaveformFilter_IEC:
            return U8(XMLConstants::kFilterIEC);
        case WaveformFilter_Standard:
            return U8(vesa ? XMLConstants::kStandardVESA : XMLConstants::kStandardJEITA);
        case WaveformFilter_ICDM:
            return U8(XMLConstants::kFilterICDM);
        case WaveformFilter_LowPass:
            return U8(XMLConstants::kFilterLowPass);
        case WaveformFilter_CIE_TN006:
            return U8(XMLConstants::kFilterCIE_TN006);
        case WaveformFilter_CIE249:
            return U8(XMLConstants::kFilterCIE249);
        case WaveformFilter_User:
            // The user filter shares the return below with any value outside the enumerators.
            break;
    }
    return U8(XMLConstants::kFilterUser);
}

// --- VRRTabConfig ------------------------------------------------------------

void VRRTabConfig::SetSamplingFrequency(const wxString& text)
{
    // The temporary record supplies the default from the member initialiser, here 4000, so the
    // fallback follows any change made in the header.
    ReadInRange(text, m_samplingFrequency, kLowestSamplingFrequency, kHighestSamplingFrequency,
                VRRTabConfig().m_samplingFrequency);
}

wxString VRRTabConfig::GetSamplingFrequencyString() const { return ConfigText::FromDouble(m_samplingFrequency, 1); }

void VRRTabConfig::SetMeasureTime(const wxString& text)
{
    // "0.05" and "151" both lie outside 0.1..150 and give the default 1.0.
    ReadInRange(text, m_measureTime, kShortestMeasureTime, kLongestMeasureTime, VRRTabConfig().m_measureTime);
}

wxString VRRTabConfig::GetMeasureTimeString() const { return ConfigText::FromDouble(m_measureTime, 3); }

void VRRTabConfig::SetWeightingFactor(const wxString& text)
{
    m_weightingFactor = Is(text, XMLConstants::kVRRWeightingUser) ? WaveformFilter_User : WaveformFilter_ICDM;
}

wxString VRRTabConfig::GetWeightingFactorString() const
{
    return U8(m_weightingFactor == WaveformFilter_User ? XMLConstants::kVRRWeightingUser
                                                       : XMLConstants::kVRRWeightingICDM);
}

void VRRTabConfig::SetVRRFTrendCalInterval(const wxString& text)
{
    // Negative intervals and zero are accepted. Only an infinite or NaN number is replaced, by the
    // default 0.15.
    ReadInRange(text, m_trendCalInterval, -kUnbounded, kUnbounded, VRRTabConfig().m_trendCalInterval);
}

wxString VRRTabConfig::GetVRRFTrendCalIntervalString() const { return ConfigText::FromDouble(m_trendCalInterval, 3); }

// --- GammaWindowConfig -------------------------------------------------------

void GammaWindowConfig::SetTone(const wxString& text) { ConfigText::ToInt(text, m_tone); }

wxString GammaWindowConfig::GetToneStringValue() const { return ConfigText::FromInt(m_tone); }

int GammaWindowConfig::GetValidWaitTimeContent(int value) { return value < 0 || value > 999 ? 10 : value; }

void GammaWindowConfig::SetWaitTime(const wxString& text)
{
    int value = 0;
    // "1000" converts but is outside 0..999, so the int overload stores 10; a text that is no
    // number keeps the current wait time.
    if (ConfigText::ToInt(text, value))
        SetWaitTime(value);
}

wxString GammaWindowConfig::GetWaitTimeStringValue() const { return ConfigText::FromInt(m_waitTime); }

void GammaWindowConfig::SetTarget(const wxString& text)
{
    // "0" is below 0.01 and gives the default 2.2. SetTarget(double) makes no such check, so a
    // value outside the range can be held and written, then replaced by the default on the next
    // load.
    ReadInRange(text, m_target, kLowestTargetGamma, kHighestTargetGamma, GammaWindowConfig().m_target);
}

wxString GammaWindowConfig::GetTargetStringValue() const { return ConfigText::FromDouble(m_target, 2); }

// --- ColorWindowConfig -------------------------------------------------------

void ColorWindowConfig::Init(ColorWindowParentWindowTag tag)
{
    // All five fields are set, so a repeated call resets the record completely. The displays are
    // queried each time, and since both constructors come through here, creating a record queries
    // them too.
    m_parentWindow = tag;
    m_width = kDefaultWidth;
    m_height = kDefaultHeight;
    const int primary = DisplayUtils::GetPrimaryDisplay();
    // The centring uses the default size, because a size read from the file is set only after
    // Init. The position is not recomputed when the size changes later.
    const wxPoint pos = tag == ColorWindowParent_Main
                            ? DisplayUtils::GetPositionToCenterWindow(wxSize(kDefaultWidth, kDefaultHeight), primary)
                            : DisplayUtils::GetClientTopLeftOfDisplay(primary);
    m_xPosition = pos.x;
    m_yPosition = pos.y;
}

namespace {

struct ParentText {
    ColorWindowParentWindowTag tag;
    const char* text;
};

// ColorWindowParent_None has no row: the getter finds nothing and returns an empty text, and an
// unknown text maps back to that tag.
const ParentText kParentTexts[] = {
    {ColorWindowParent_Main, XMLConstants::kParentMainWindow},
    {ColorWindowParent_Gamma, XMLConstants::kParentGammaWindow},
    {ColorWindowParent_UserCal, XMLConstants::kParentUserCalWindow},
    {ColorWindowParent_Settings, XMLConstants::kParentSettingsWindow},
};

}  // namespace

wxString ColorWindowConfig::GetParentWindowStringValue() const
{
    for (const ParentText& entry : kParentTexts) {
        if (entry.tag == m_parentWindow)
            return U8(entry.text);
    }
    return wxString();
}

ColorWindowParentWindowTag ColorWindowConfig::GetParentWindowFromExternalString(const wxString& text)
{
    for (const ParentText& entry : kParentTexts) {
        if (Is(text, entry.text))
            return entry.tag;
    }
    return ColorWindowParent_None;
}

// Sizes and positions from the file have no range rule: zero and negative numbers are stored, and
// a text that does not convert keeps what Init set.
void ColorWindowConfig::SetWidth(const wxString& text) { ConfigText::ToInt(text, m_width); }

wxString ColorWindowConfig::GetWidthStringValue() const { return ConfigText::FromInt(m_width); }

void ColorWindowConfig::SetHeight(const wxString& text) { ConfigText::ToInt(text, m_height); }

wxString ColorWindowConfig::GetHeightStringValue() const { return ConfigText::FromInt(m_height); }

void ColorWindowConfig::SetXPosition(const wxString& text) { ConfigText::ToInt(text, m_xPosition); }

wxString ColorWindowConfig::GetXPositionStringValue() const { return ConfigText::FromInt(m_xPosition); }

void ColorWindowConfig::SetYPosition(const wxString& text) { ConfigText::ToInt(text, m_yPosition); }

wxString ColorWindowConfig::GetYPositionStringValue() const { return ConfigText::FromInt(m_yPosition); }

void ColorWindowConfig::SetSize(const wxSize& size)
{
    m_width = size.GetWidth();
    m_height = size.GetHeight();
}

void ColorWindowConfig::SetPosition(const wxPoint& pos)
{
    m_xPosition = pos.x;
    m_yPosition = pos.y;
}
