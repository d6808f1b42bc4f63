// The section records of the settings file: defaults, range rules and the
// conversions between values and file texts.
#include <gtest/gtest.h>

#include "core/AppConfigRecords.h"
#include "core2_support.h"

namespace {

using core2::MakeDisplay;
using core2::ScopedDisplays;

class Records : public ::testing::Test {
protected:
    // Runs before each test, so it has to bear repeated calls in one process.
    void SetUp() override { core2::StartToolkitBase(); }
};

TEST_F(Records, Defaults)
{
    // Const records that no setter has touched: what is read here comes from construction alone.
    // Several of these values return below as the fallback for input out of range, such as 10 for
    // the sampling number and 200 for the low pass.
    const SettingsWindowConfig s;
    EXPECT_EQ(s.GetFlickerOutputSensor(), MeasurementCircuit_Flicker);
    EXPECT_EQ(s.GetFlickerStandard(), "JEITA");
    EXPECT_EQ(s.GetWeightingFactorFilepath(), "");
    EXPECT_EQ(s.GetWeightingFactorSetting(), "DEFAULT");
    EXPECT_EQ(s.GetSWDateFormat(), CSVDateFormat_YYYYMMDD);
    EXPECT_EQ(s.GetSamplingNumber(), 10);
    EXPECT_FALSE(s.GetCalibMode());

    EXPECT_EQ(ColorTabConfig().GetColorSpace(), DisplayMode_LvXY);

    const WaveformTabConfig w;
    EXPECT_FALSE(w.GetSyncModeCondition());
    EXPECT_EQ(w.GetLowPassValue(), 200);
    EXPECT_EQ(w.GetSamplingNumberValue(), 64);
    EXPECT_EQ(w.GetSensor(), WaveformSensor_Y);
    EXPECT_EQ(w.GetWeightingFactor(), WaveformFilter_None);

    const VRRTabConfig v;
    EXPECT_EQ(v.GetSamplingFrequency(), 4000.0);
    EXPECT_EQ(v.GetMeasureTime(), 1.0);
    // Differs from the waveform tab, which starts without a weighting.
    EXPECT_EQ(v.GetWeightingFactor(), WaveformFilter_ICDM);
    EXPECT_EQ(v.GetVRRFTrendCalInterval(), 0.15);

    const GammaWindowConfig g;
    EXPECT_EQ(g.GetTone(), 16);
    EXPECT_EQ(g.GetWaitTime(), 10);
    EXPECT_EQ(g.GetTarget(), 2.2);
}

struct RangeCase {
    int given;
    // The given number if it is in range, otherwise the record's default.
    int stored;
};

// A number out of range is replaced by the default, not moved to the nearest limit: a sampling
// number of 100 becomes 10, not 99. The static GetValid...Content() functions must give the same
// answer as setting and reading back.
TEST_F(Records, TypedSettersApplyTheirRanges)
{
    // Accepted from 0 to 99. The first entry names its type because the list's element type is
    // deduced from it; the bare braces after it could not supply one.
    for (const RangeCase c : {RangeCase{-1, 10}, {0, 0}, {99, 99}, {100, 10}, {120, 10}}) {
        SettingsWindowConfig s;
        s.SetSamplingNumber(c.given);
        EXPECT_EQ(s.GetSamplingNumber(), c.stored) << "sampling number " << c.given;
        EXPECT_EQ(SettingsWindowConfig::GetValidSamplingNumberContent(c.given), c.stored);
    }
    // Accepted from 0 to 9999; both limits and their outer neighbours are tried.
    for (const RangeCase c : {RangeCase{-1, 200}, {0, 0}, {9999, 9999}, {10000, 200}}) {
        WaveformTabConfig w;
        w.SetLowPass(c.given);
        EXPECT_EQ(w.GetLowPassValue(), c.stored) << "low pass " << c.given;
        EXPECT_EQ(WaveformTabConfig::GetValidLowPassValueContent(c.given), c.stored);
    }
    // Accepted from 0 to 999, otherwise 10.
    for (const RangeCase c : {RangeCase{-1, 10}, {0, 0}, {999, 999}, {1000, 10}}) {
        GammaWindowConfig g;
        g.SetWaitTime(c.given);
        EXPECT_EQ(g.GetWaitTime(), c.stored) << "wait time " << c.given;
        EXPECT_EQ(GammaWindowConfig::GetValidWaitTimeContent(c.given), c.stored);
    }
    // No range on these.
    GammaWindowConfig g;
    g.SetTone(0);
    EXPECT_EQ(g.GetTone(), 0);
    g.SetTone(-5);
    EXPECT_EQ(g.GetTone(), -5);
    WaveformTabConfig w;
    // Kept as given, although the settings window's sampling number turns the same 120 into 10.
    w.SetSamplingNumber(120);
    EXPECT_EQ(w.GetSamplingNumberValue(), 120);
}

struct IntTextCase {
    const char* text;
    int expected;  // from a start value of 7
};

TEST_F(Records, IntegerTextsConvertWholeOrNotAtAll)
{
    // A leading blank or sign is accepted, but the number must reach the end of the text, so "42 "
    // fails on its last character. Only decimal digits count: "0x10" stops at the x and is refused
    // as a whole.
    const IntTextCase cases[] = {
        {"42", 42}, {" 42", 42}, {"+42", 42}, {"-3", -3},         {"42 ", 7}, {"4.2", 7},
        {"abc", 7}, {"", 7},     {"0x10", 7}, {"99999999999", 7},  // beyond an int: no value rather than a cut one
    };
    for (const IntTextCase& c : cases) {
        GammaWindowConfig g;
        // The start value differs from the default tone of 16, so a failed conversion that keeps
        // the value can be told from one that resets it.
        g.SetTone(7);
        g.SetTone(wxString(c.text));
        EXPECT_EQ(g.GetTone(), c.expected) << '"' << c.text << '"';
    }
    // A range rule applies to a converted text, not to one that fails.
    SettingsWindowConfig s;
    // Shows the two outcomes side by side: "abc" does not convert and leaves 55, while "120"
    // converts, is over 99 and so becomes the default 10.
    s.SetSamplingNumber(55);
    s.SetSamplingNumber(wxString("abc"));
    EXPECT_EQ(s.GetSamplingNumber(), 55);
    s.SetSamplingNumber(wxString("120"));
    EXPECT_EQ(s.GetSamplingNumber(), 10);
}

TEST_F(Records, FloatingPointTextsAndTheirWrittenForms)
{
    // Each value has a fixed number of decimals in its written form: three for interval and
    // measuring time, one for the frequency, two for the target.
    VRRTabConfig v;
    EXPECT_EQ(v.GetVRRFTrendCalIntervalString(), "0.150");
    EXPECT_EQ(v.GetMeasureTimeString(), "1.000");
    EXPECT_EQ(v.GetSamplingFrequencyString(), "4000.0");
    EXPECT_EQ(GammaWindowConfig().GetTargetStringValue(), "2.20");

    v.SetSamplingFrequency(wxString("2747.6"));
    EXPECT_EQ(v.GetSamplingFrequency(), 2747.6);
    // A leading blank and an exponent are both accepted.
    v.SetMeasureTime(wxString(" 1e-1"));
    EXPECT_EQ(v.GetMeasureTime(), 0.1);
    v.SetMeasureTime(wxString("0,5"));  // not a number with "." as decimal point
    EXPECT_EQ(v.GetMeasureTime(), 0.1);
    // The interval has not been set before, so the value left in place is its default.
    v.SetVRRFTrendCalInterval(wxString("fast"));
    EXPECT_EQ(v.GetVRRFTrendCalInterval(), 0.15);
    EXPECT_EQ(v.GetMeasureTimeString(), "0.100");
    // Rounding to one decimal carries through all digits: 199999.96 is written as 200000.0. That
    // is the upper limit of the frequency, which is still accepted when read.
    v.SetSamplingFrequency(199999.96);
    EXPECT_EQ(v.GetSamplingFrequencyString(), "200000.0");

    GammaWindowConfig g;
    g.SetTarget(wxString("1.8"));
    EXPECT_EQ(g.GetTargetStringValue(), "1.80");
}

// Numbers that are not finite, or outside the range the windows hold the
// value to, read as the value's default; a text that is no number still
// leaves the value as it was.
TEST_F(Records, NumbersOutsideTheirRangeOrNotFiniteGiveTheDefault)
{
    struct Case {
        const char* text;
        double frequency, time, interval, target;  // after reading over 3000, 2.5, 0.25, 1.8
    };
    // The rows mark out the ranges: frequency 2000 to 200000 and time 0.1 to 150, limits included.
    // The target takes 0.01 and 9.99 but refuses 0 and 9.995. The interval has no range, so -3
    // stays, yet it must be finite. For example "150" is too low for the frequency, which gives
    // 4000, fits the time, and is too high for the target, which gives 2.2.
    const Case cases[] = {
        {"nan", 4000.0, 1.0, 0.15, 2.2},          {"-inf", 4000.0, 1.0, 0.15, 2.2},
        {"inf", 4000.0, 1.0, 0.15, 2.2},          {"0", 4000.0, 1.0, 0.0, 2.2},
        {"-3", 4000.0, 1.0, -3.0, 2.2},           {"1999.9", 4000.0, 1.0, 1999.9, 2.2},
        {"200000.1", 4000.0, 1.0, 200000.1, 2.2}, {"150.001", 4000.0, 1.0, 150.001, 2.2},
        {"9.995", 4000.0, 9.995, 9.995, 2.2},     {"0.01", 4000.0, 1.0, 0.01, 0.01},
        {"2000", 2000.0, 1.0, 2000.0, 2.2},       {"200000", 200000.0, 1.0, 200000.0, 2.2},
        {"150", 4000.0, 150.0, 150.0, 2.2},       {"0.1", 4000.0, 0.1, 0.1, 0.1},
        {"9.99", 4000.0, 9.99, 9.99, 9.99},       {"fast", 3000.0, 2.5, 0.25, 1.8},
    };
    for (const Case& c : cases) {
        VRRTabConfig v;
        // The four start values are in range and differ from the defaults. That is how the "fast"
        // row, which keeps them, is told from the rows that fall back to the default.
        v.SetSamplingFrequency(3000.0);
        v.SetMeasureTime(2.5);
        v.SetVRRFTrendCalInterval(0.25);
        GammaWindowConfig g;
        g.SetTarget(1.8);
        const wxString text = wxString::FromUTF8(c.text);
        v.SetSamplingFrequency(text);
        v.SetMeasureTime(text);
        v.SetVRRFTrendCalInterval(text);
        g.SetTarget(text);
        EXPECT_DOUBLE_EQ(v.GetSamplingFrequency(), c.frequency) << c.text;
        EXPECT_DOUBLE_EQ(v.GetMeasureTime(), c.time) << c.text;
        EXPECT_DOUBLE_EQ(v.GetVRRFTrendCalInterval(), c.interval) << c.text;
        EXPECT_DOUBLE_EQ(g.GetTarget(), c.target) << c.text;
    }
}

TEST_F(Records, SettingsWindowTexts)
{
    SettingsWindowConfig s;
    s.SetFlickerStandard("VESA");
    EXPECT_EQ(s.GetFlickerStandard(), "VESA");
    // Texts are compared with their case; an unknown standard becomes JEITA rather than leaving
    // VESA in place.
    s.SetFlickerStandard("vesa");
    EXPECT_EQ(s.GetFlickerStandard(), "JEITA");

    s.SetFlickerOutputSensor(wxString("XYZ"));
    EXPECT_EQ(s.GetFlickerOutputSensor(), MeasurementCircuit_XYZ);
    EXPECT_EQ(s.GetFlickerOutputSensorStringValue(), "XYZ");
    // Falls back to Flicker although XYZ was stored: unlike a number that fails to convert, an
    // unknown name replaces the value.
    s.SetFlickerOutputSensor(wxString("xyz"));
    EXPECT_EQ(s.GetFlickerOutputSensor(), MeasurementCircuit_Flicker);
    EXPECT_EQ(s.GetFlickerOutputSensorStringValue(), "Flicker");

    s.SetCalibMode("Auto");
    EXPECT_TRUE(s.GetCalibMode());
    EXPECT_EQ(s.GetCalibModeStringValue(), "Auto");
    s.SetCalibMode("Manual");
    EXPECT_FALSE(s.GetCalibMode());
    EXPECT_EQ(s.GetCalibModeStringValue(), "Manual");
    s.SetCalibMode("manual");  // any text other than "Manual" is auto
    EXPECT_TRUE(s.GetCalibMode());

    const struct {
        const char* text;
        tagCSVDateFormat format;
    } dates[] = {{"YYYY/MM/DD", CSVDateFormat_YYYYMMDD},
                 {"DD/MM/YYYY", CSVDateFormat_DDMMYYYY},
                 {"MM/DD/YYYY", CSVDateFormat_MMDDYYYY}};
    for (const auto& d : dates) {
        // Puts each row on the same start value, so no row depends on the one before.
        s.SetSWDateFormat(CSVDateFormat_MMDDYYYY);
        s.SetSWDateFormat(wxString(d.text));
        EXPECT_EQ(s.GetSWDateFormat(), d.format) << d.text;
        EXPECT_EQ(s.GetSWDateFormatStringValue(), d.text);
    }
    // The loop left MM/DD/YYYY stored, so this shows the fallback to YYYY/MM/DD and not a kept
    // value.
    s.SetSWDateFormat(wxString("dd/mm/yyyy"));
    EXPECT_EQ(s.GetSWDateFormat(), CSVDateFormat_YYYYMMDD);
    // The typed setter takes a value beyond the three formats as it is; there is no text for it,
    // so an empty one is written.
    s.SetSWDateFormat(static_cast<tagCSVDateFormat>(3));
    EXPECT_EQ(s.GetSWDateFormatStringValue(), "");
}

TEST_F(Records, WeightingFactorSettingOtherThanUserEmptiesThePath)
{
    // "USER" has to match exactly; "User" and "user" count as the default setting like any other
    // text.
    for (const char* text : {"DEFAULT", "User", "user", ""}) {
        SettingsWindowConfig s;
        // The path goes in first, because it is the setting call after it that has to empty the
        // path.
        s.SetWeightingFactorFilepath("/home/u/weights.csv");
        s.SetWeightingFactorSetting(text);
        EXPECT_EQ(s.GetWeightingFactorSetting(), "DEFAULT") << text;
        EXPECT_EQ(s.GetWeightingFactorFilepath(), "") << text;
    }
    SettingsWindowConfig s;
    s.SetWeightingFactorFilepath("/home/u/weights.csv");
    s.SetWeightingFactorSetting("USER");
    EXPECT_EQ(s.GetWeightingFactorSetting(), "USER");
    EXPECT_EQ(s.GetWeightingFactorFilepath(), "/home/u/weights.csv");
}

TEST_F(Records, ColorSpaceTexts)
{
    // UTF-8 bytes of the Greek small lambda. The literal is split because a hex escape takes in
    // all hex digits that follow, and the "d" would be read as part of \xBB.
    const wxString lambda = wxString::FromUTF8(
        "\xCE\xBB"
        "d,Pe");
    const struct {
        wxString text;
        int mode;
    } modes[] = {{"Lv,x,y", 0}, {"Tcp,duv", 1}, {"u',v'", 5}, {"X,Y,Z", 7}, {lambda, 9}};
    for (const auto& m : modes) {
        ColorTabConfig c;
        c.SetColorSpace(DisplayMode_XYZ);
        c.SetColorSpace(m.text);
        EXPECT_EQ(c.GetColorSpace(), m.mode) << m.text;
        EXPECT_EQ(c.GetColorSpaceStringValue(), m.text);
    }
    // Five characters, not six bytes: the two lambda bytes were decoded into one character.
    EXPECT_EQ(lambda.length(), 5u);
    ColorTabConfig c;
    c.SetColorSpace(DisplayMode_XYZ);
    // Starts from XYZ, so the result shows the fallback to Lv,x,y rather than a kept value.
    c.SetColorSpace(wxString("x,y,z"));
    EXPECT_EQ(c.GetColorSpace(), DisplayMode_LvXY);
    // A mode without a text of its own is written as "Lv,x,y".
    c.SetColorSpace(static_cast<tagDisplayModes>(3));
    EXPECT_EQ(c.GetColorSpaceStringValue(), "Lv,x,y");
}

TEST_F(Records, WaveformTexts)
{
    WaveformTabConfig w;
    w.SetSyncModeCondition("Checked");
    EXPECT_TRUE(w.GetSyncModeCondition());
    EXPECT_EQ(w.GetSyncModeConditionStringValue(), "Checked");
    // Any spelling other than "Checked" switches the condition off, even when it was on before.
    w.SetSyncModeCondition("checked");
    EXPECT_FALSE(w.GetSyncModeCondition());
    EXPECT_EQ(w.GetSyncModeConditionStringValue(), "Unchecked");

    const struct {
        const char* text;
        tagWaveformSensor sensor;
        const char* written;
    } sensors[] = {{"X", WaveformSensor_X, "X"},
                   {"Y", WaveformSensor_Y, "Y"},
                   {"Z", WaveformSensor_Z, "Z"},
                   {"y", WaveformSensor_X, "X"}};
    // The last row is the odd one: an unknown text gives X, not the default Y and not the value
    // held before.
    for (const auto& s : sensors) {
        w.SetSensor(WaveformSensor_Y);
        w.SetSensor(wxString(s.text));
        EXPECT_EQ(w.GetSensor(), s.sensor) << s.text;
        EXPECT_EQ(w.GetSensorStringValue(), s.written);
    }
    w.SetSensor(static_cast<tagWaveformSensor>(9));
    EXPECT_EQ(w.GetSensorStringValue(), "X");
}

struct WeightingCase {
    const char* text;
    // Expected value when the second argument is false.
    int underJeita;
    // Expected value when the second argument is true.
    int underVesa;
};

TEST_F(Records, WaveformWeightingFollowsTheFlickerStandard)
{
    // JEITA and VESA share the value 2, and the flag decides which of the two names leads to it.
    // Under VESA the text "JEITA" therefore gives 0, and the other way round. The remaining names
    // do not depend on the flag.
    const WeightingCase cases[] = {
        {"NONE", 0, 0},         {"IEC", 1, 1},  {"JEITA", 2, 0},  // the other standard's name reads as NONE
        {"VESA", 0, 2},         {"ICDM", 3, 3}, {"LOWPASS", 4, 4}, {"USER", 5, 5}, {"CIE TN 006:2016", 6, 6},
        {"CIE 249:2022", 7, 7}, {"icdm", 0, 0}, {"", 0, 0},
    };
    for (const WeightingCase& c : cases) {
        WaveformTabConfig w;
        // Low pass is 4, so a row expecting 0 shows that an unknown name is stored as NONE and
        // does not leave the old value.
        w.SetWeightingFactor(WaveformFilter_LowPass);
        w.SetWeightingFactor(wxString(c.text), false);
        EXPECT_EQ(w.GetWeightingFactor(), c.underJeita) << c.text << " under JEITA";
        w.SetWeightingFactor(WaveformFilter_LowPass);
        w.SetWeightingFactor(wxString(c.text), true);
        EXPECT_EQ(w.GetWeightingFactor(), c.underVesa) << c.text << " under VESA";
    }

    // Indexed by the filter value. Entry 2 is null because its name depends on the standard, and
    // the checks below fill in JEITA or VESA.
    const char* const written[] = {"NONE",    "IEC",  nullptr,           "ICDM",
                                   "LOWPASS", "USER", "CIE TN 006:2016", "CIE 249:2022"};
    for (int value = 0; value <= 7; ++value) {
        WaveformTabConfig w;
        w.SetWeightingFactor(static_cast<WaveformFilter>(value));
        const wxString jeita = w.GetWeightingFactorStringValue(false);
        const wxString vesa = w.GetWeightingFactorStringValue(true);
        EXPECT_EQ(jeita, written[value] ? written[value] : "JEITA") << value;
        EXPECT_EQ(vesa, written[value] ? written[value] : "VESA") << value;
        // Written and read under the same standard, every value comes back.
        WaveformTabConfig back;
        back.SetWeightingFactor(jeita, false);
        EXPECT_EQ(back.GetWeightingFactor(), value);
        back.SetWeightingFactor(vesa, true);
        EXPECT_EQ(back.GetWeightingFactor(), value);
    }
    WaveformTabConfig w;
    // A value past the last name is written as "USER", whereas an unknown text is read as NONE.
    w.SetWeightingFactor(static_cast<WaveformFilter>(12));
    EXPECT_EQ(w.GetWeightingFactorStringValue(false), "USER");
}

TEST_F(Records, VRRWeightingHasTwoChoices)
{
    // The text here is "User" in mixed case, unlike the waveform tab's "USER". Everything else,
    // the waveform spelling included, is read as ICDM.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"User", 5}, {"ICDM", 3}, {"user", 3}, {"USER", 3}, {"NONE", 3}};
    for (const auto& c : cases) {
        VRRTabConfig v;
        v.SetWeightingFactor(WaveformFilter_LowPass);
        v.SetWeightingFactor(wxString(c.text));
        EXPECT_EQ(v.GetWeightingFactor(), c.value) << c.text;
    }
    VRRTabConfig v;
    v.SetWeightingFactor(WaveformFilter_ICDM);
    EXPECT_EQ(v.GetWeightingFactorString(), "ICDM");
    VRRTabConfig back;
    back.SetWeightingFactor(v.GetWeightingFactorString());
    EXPECT_EQ(back.GetWeightingFactor(), WaveformFilter_ICDM);
    v.SetWeightingFactor(WaveformFilter_User);
    EXPECT_EQ(v.GetWeightingFactorString(), "User");
    // The setter accepts a filter outside the two choices, but it is written as ICDM, so it would
    // not come back as IEC.
    v.SetWeightingFactor(WaveformFilter_IEC);
    EXPECT_EQ(v.GetWeightingFactorString(), "ICDM");
}

TEST_F(Records, ColorWindowParentTexts)
{
    // A color window record takes its start position from the displays, so they have to be in
    // place before one is constructed.
    ScopedDisplays displays(core2::SingleDisplay());
    const struct {
        const char* text;
        int tag;
    } cases[] = {{"mainWindow", 0},     {"gammaWindow", 1}, {"userCalWindow", 2},
                 {"settingsWindow", 3}, {"MainWindow", -1}, {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorWindowConfig::GetParentWindowFromExternalString(c.text), c.tag) << c.text;
        ColorWindowConfig config;
        config.SetParentWindow(wxString(c.text));
        EXPECT_EQ(config.GetParentWindow(), c.tag);
        // A known parent is written back as the text it was read from; the tag -1 has no name and
        // gives an empty text.
        EXPECT_EQ(config.GetParentWindowStringValue(), c.tag < 0 ? "" : c.text);
    }
}

// The primary display is the second in the list and does not start at the origin, so neither
// taking the first display nor leaving out the offset or the top bar would give the expected
// positions.
TEST_F(Records, ColorWindowDefaultsFollowThePrimaryDisplay)
{
    // Display 1 is primary and has a top bar of 30 pixels.
    ScopedDisplays displays({MakeDisplay(wxRect(0, 0, 1920, 1080), wxRect(0, 0, 1920, 1080), false),
                             MakeDisplay(wxRect(1920, 0, 1280, 1024), wxRect(1920, 30, 1280, 994), true)});
    const ColorWindowConfig main(ColorWindowParent_Main);
    EXPECT_EQ(main.GetParentWindow(), ColorWindowParent_Main);
    EXPECT_EQ(main.GetSize(), wxSize(690, 548));
    // Centred in the area below the bar, with half of 690 by 548 taken off: x is 1920 + 640 - 345
    // = 2215 and y is 30 + 497 - 274 = 253.
    EXPECT_EQ(main.GetPosition(), wxPoint(1920 + 640 - 345, 30 + 497 - 274));

    for (ColorWindowParentWindowTag tag :
         {ColorWindowParent_None, ColorWindowParent_Gamma, ColorWindowParent_UserCal, ColorWindowParent_Settings}) {
        ColorWindowConfig config(tag);
        EXPECT_EQ(config.GetParentWindow(), tag);
        EXPECT_EQ(config.GetSize(), wxSize(690, 548));
        // Windows other than the main one start at the top left corner of the usable area, below
        // the bar.
        EXPECT_EQ(config.GetPosition(), wxPoint(1920, 30)) << tag;
    }
    EXPECT_EQ(ColorWindowConfig().GetParentWindow(), ColorWindowParent_None);
    EXPECT_EQ(ColorWindowConfig().GetPosition(), wxPoint(1920, 30));
}

TEST_F(Records, ColorWindowValuesHaveNoRangesOfTheirOwn)
{
    ScopedDisplays displays(core2::SingleDisplay());
    ColorWindowConfig c(ColorWindowParent_Gamma);
    // A negative height and a position far off the screen are stored as they are, so whoever uses
    // the record has to check them against the displays.
    c.SetWidth(wxString("100"));
    c.SetHeight(wxString("-4"));
    c.SetXPosition(wxString("-20000"));
    // Not a number, so the start value from the display stays; the 27 expected below is that
    // value.
    c.SetYPosition(wxString("y"));
    EXPECT_EQ(c.GetSize(), wxSize(100, -4));
    EXPECT_EQ(c.GetPosition(), wxPoint(-20000, 27));
    EXPECT_EQ(c.GetWidthStringValue(), "100");
    EXPECT_EQ(c.GetHeightStringValue(), "-4");
    EXPECT_EQ(c.GetXPositionStringValue(), "-20000");
    EXPECT_EQ(c.GetYPositionStringValue(), "27");
}

}  // namespace
