// Display and raw texts of the measurement and device records.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/CalibrationData.h"
#include "core/DeviceDataExpanded.h"
#include "core/FlickerMeasureData.h"
#include "core/Formatter.h"
#include "core/MeasureData.h"

using Chroma::Formatter;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The brightness unit is a static shared by the colour records, so a test that changes it would
// alter the luminance texts of later tests. The fixture saves it, starts each test from unit 1 and
// puts the old value back.
class RecordTextsTest : public FormatterSettingsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so its settings are in place for as
        // long as this class's own change is.
        FormatterSettingsTest::SetUp();
        savedUnit = MX_SDK::ColorMeasureData::mBrightnessUnit;
        // With unit 1 getLv reads the value given to setLvCdm; with 0 it reads the one given to
        // setLvfL.
        MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
    }
    void TearDown() override
    {
        MX_SDK::ColorMeasureData::mBrightnessUnit = savedUnit;
        FormatterSettingsTest::TearDown();
    }

private:
    int savedUnit = 1;
};

// A record that was never filled must not leak "inf" into the table or an exported file, so the
// rounded getters and their _raw twins are both held to four dashes.
TEST_F(RecordTextsTest, InvalidColourValueIsDashesInDisplayAndExport)
{
    const MX_SDK::ColorMeasureData d;  // every colour value +inf
    for (const wxString& text :
         {Formatter::getX(d),      Formatter::getY(d),      Formatter::getZ(d),       Formatter::getsX(d),
          Formatter::getsY(d),     Formatter::getLv(d),     Formatter::getLvfL(d),    Formatter::getud(d),
          Formatter::getvd(d),     Formatter::getT(d),      Formatter::getduv(d),     Formatter::getld(d),
          Formatter::getPe(d),     Formatter::getX_raw(d),  Formatter::getY_raw(d),   Formatter::getZ_raw(d),
          Formatter::getLv_raw(d), Formatter::getsX_raw(d), Formatter::getsY_raw(d),  Formatter::getud_raw(d),
          Formatter::getvd_raw(d), Formatter::getT_raw(d),  Formatter::getduv_raw(d), Formatter::getld_raw(d),
          Formatter::getPe_raw(d)})
        EXPECT_EQ(Utf8(text), "----");
}

TEST_F(RecordTextsTest, ColourValuesDisplayAndRaw)
{
    MX_SDK::ColorMeasureData d;
    d.setX(123.456789);
    // Near the edge of the accepted range. Its eight integer digits exceed the six of the display,
    // yet none may be dropped.
    d.setY(-99999999);
    // Finite but out of range, so it reads as dashes just like an infinite value.
    d.setZ(1e9);
    d.setsX(0.31234567);
    // NaN compares false with every bound, so a check written as "below minimum or above maximum"
    // alone would let it through.
    d.setsY(std::nan(""));
    d.setud(0.1978);
    d.setvd(0.4683);
    d.setduv(0.0032);
    EXPECT_EQ(Utf8(Formatter::getX(d)), "123.457");
    EXPECT_EQ(Utf8(Formatter::getX_raw(d)), "123.456789");
    EXPECT_EQ(Utf8(Formatter::getY(d)), "-99999999");
    EXPECT_EQ(Utf8(Formatter::getY_raw(d)), "-99999999");
    EXPECT_EQ(Utf8(Formatter::getZ(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getsX(d)), "0.31235");
    EXPECT_EQ(Utf8(Formatter::getsX_raw(d)), "0.31234567");
    EXPECT_EQ(Utf8(Formatter::getsY(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getud(d)), "0.19780");
    EXPECT_EQ(Utf8(Formatter::getvd_raw(d)), "0.4683");
    EXPECT_EQ(Utf8(Formatter::getduv(d)), "0.00320");
    // The limit for duv is much tighter than for the other values: 0.0032 passes and 0.2 does not,
    // in the raw text as well.
    d.setduv(0.2);
    EXPECT_EQ(Utf8(Formatter::getduv(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getduv_raw(d)), "----");
}

TEST_F(RecordTextsTest, TemperatureWavelengthPurity)
{
    MX_SDK::ColorMeasureData d;
    // The range is checked on the unrounded value: 1562.9 would round to the accepted 1563 but
    // must still give dashes. 6504.5 is an exact half and goes up to 6505, where printf's
    // half-to-even would give 6504.
    struct {
        double T;
        const char* text;
        const char* raw;
    } temperatures[] = {{6504.5, "6505", "6504.5"},
                        {999.7, "----", "----"},
                        {1563, "1563", "1563"},
                        {99999, "99999", "99999"},
                        {1562.9, "----", "----"}};
    for (const auto& c : temperatures) {
        d.setT(c.T);
        EXPECT_EQ(Utf8(Formatter::getT(d)), c.text) << c.T;
        EXPECT_EQ(Utf8(Formatter::getT_raw(d)), c.raw) << c.T;
    }
    // A negative wavelength is legal and keeps its sign, while the positive 250 is rejected, so
    // the check is more than a single lower bound.
    d.setld(-450);
    EXPECT_EQ(Utf8(Formatter::getld(d)), "-450.0");
    d.setld(250);
    EXPECT_EQ(Utf8(Formatter::getld(d)), "----");
    d.setld(450.25);  // a binary half: rounded away from zero first
    EXPECT_EQ(Utf8(Formatter::getld(d)), "450.3");
    EXPECT_EQ(Utf8(Formatter::getld_raw(d)), "450.25");
    // 12.25 is exact in binary, so this too depends on rounding halves away from zero;
    // half-to-even would give 12.2.
    d.setPe(12.25);
    EXPECT_EQ(Utf8(Formatter::getPe(d)), "12.3");
    d.setPe(120.5);
    EXPECT_EQ(Utf8(Formatter::getPe(d)), "----");
}

TEST_F(RecordTextsTest, TemperatureChangeSignChosenBeforeRounding)
{
    MX_SDK::ColorMeasureData d;
    // The plus sign depends on the value before rounding. 0.04 rounds to zero but keeps its plus,
    // while -0.04 rounds to zero and shows no sign at all. Negative zero is not below zero, so it
    // reads as +0.0. The raw text keeps the digits but writes zero with two decimals.
    struct {
        double dT;
        const char* text;
        const char* raw;
    } cases[] = {{-0.04, "0.0", "-0.04"},  {0, "+0.0", "+0.00"},    {-0.0, "+0.0", "+0.00"},
                 {-1.25, "-1.3", "-1.25"}, {1.25, "+1.3", "+1.25"}, {0.04, "+0.0", "+0.04"}};
    for (const auto& c : cases) {
        d.setdT(c.dT);
        EXPECT_EQ(Utf8(Formatter::getdT(d)), c.text) << c.dT;
        EXPECT_EQ(Utf8(Formatter::getdT_raw(d)), c.raw) << c.dT;
    }
}

TEST_F(RecordTextsTest, LuminanceFollowsTheBrightnessUnit)
{
    MX_SDK::ColorMeasureData d;
    // The two luminances are stored separately; setting both to the same brightness lets the
    // checks below show which one getLv picked.
    d.setLvCdm(100);
    d.setLvfL(29.1864);
    EXPECT_EQ(Utf8(Formatter::getLv(d)), "100.000");
    EXPECT_EQ(Utf8(Formatter::getLv_raw(d)), "100");
    EXPECT_EQ(Utf8(Formatter::getLvfL(d)), "29.1864");
    // Only the static changes, not the record: the same data must now read in the other unit, in
    // both the display and the raw text.
    MX_SDK::ColorMeasureData::mBrightnessUnit = 0;
    EXPECT_EQ(Utf8(Formatter::getLv(d)), "29.1864");
    EXPECT_EQ(Utf8(Formatter::getLv_raw(d)), "29.1864");
    // The cd/m² value is still a valid 100, so dashes here mean the range check looks at the value
    // of the selected unit and does not fall back to the other.
    d.setLvfL(1e9);
    EXPECT_EQ(Utf8(Formatter::getLv(d)), "----");
}

TEST_F(RecordTextsTest, BaseFieldTexts)
{
    MX_SDK::ColorMeasureData d;
    // The expected texts are message keys, because no catalog is loaded; the error code becomes
    // part of the key.
    d.setErrCode(87);
    EXPECT_EQ(Utf8(Formatter::getErrCode(d)), "COLOR_MEAS_TABLE_ERR_CODE_87");
    d.setErrCode(20);
    d.setSyncMode(2);
    d.setSyncModeVal(60.0);
    EXPECT_EQ(Utf8(Formatter::getSyncMode(d)), "STATUS_SYNC_LABEL_EXT_2----");
    // Averaging mode 1 stays set from here on and reads as FAST once the sync mode is 0, so the
    // dashes for it come from sync mode 5 and not from a missing value.
    d.setSyncMode(5);
    d.setAveragingMode(1);
    EXPECT_EQ(Utf8(Formatter::getAveragingMode(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getIntegrationTime(d)), "----");
    d.setSyncMode(3);
    EXPECT_EQ(Utf8(Formatter::getIntegrationTime(d)), "----");
    d.setSyncMode(0);
    EXPECT_EQ(Utf8(Formatter::getAveragingMode(d)), "STATUS_SPEED_LABEL_FAST");
    d.setIntegrationTime(1);
    EXPECT_EQ(Utf8(Formatter::getIntegrationTime(d)), "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_HALF");
    d.setIntegrationTime(2);
    EXPECT_EQ(Utf8(Formatter::getIntegrationTime(d)), "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_FULL");
    // 0 and 21 lie just outside the accepted counts; 20, checked below, is the largest one
    // allowed.
    for (int n : {0, 21, -1}) {
        d.setAveragingTimes(n);
        EXPECT_EQ(Utf8(Formatter::getAveragingTimes(d)), "----") << n;
    }
    d.setAveragingTimes(20);
    EXPECT_EQ(Utf8(Formatter::getAveragingTimes(d)), "20");
}

TEST_F(RecordTextsTest, JEITARecord)
{
    MX_SDK::JEITA_MeasureData d(4);
    EXPECT_EQ(Utf8(Formatter::getJEITA(d)), "----");
    // 12.125 is an exact binary half: it must become 12.13, where printf alone would give 12.12.
    d.setJEITA(12.125);
    EXPECT_EQ(Utf8(Formatter::getJEITA(d)), "12.13");
    EXPECT_EQ(Utf8(Formatter::getJEITA_raw(d)), "12.125");
    // -999 marks a missing result, so it must not appear as a number even in the raw text.
    d.setJEITA(-999);
    EXPECT_EQ(Utf8(Formatter::getJEITA(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getJEITA_raw(d)), "----");
    d.setJEITA(999.99);
    EXPECT_EQ(Utf8(Formatter::getJEITA(d)), "999.99");

    // A detected frequency must be above 0 and at most 1500; 1500.01 is just past the limit and
    // 1500 itself is accepted below.
    for (double f : {0.0, -1.0, 1500.01, kInf}) {
        d.setDetectedFreq(f);
        EXPECT_EQ(Utf8(Formatter::getJEITADetectedFreq(d)), "----") << f;
    }
    d.setDetectedFreq(1500);
    EXPECT_EQ(Utf8(Formatter::getJEITADetectedFreq(d)), "1500.00");
    d.setDetectedFreq(59.625);  // a binary half: printf alone would give 59.62
    EXPECT_EQ(Utf8(Formatter::getJEITADetectedFreq(d)), "59.63");

    d.setX(0.3);
    d.setY(1e9);
    d.setLv(250.5);
    EXPECT_EQ(Utf8(Formatter::getX(d)), "0.30000");
    EXPECT_EQ(Utf8(Formatter::getY(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getY_raw(d)), "1000000000");  // raw x, y are tested for finiteness only
    EXPECT_EQ(Utf8(Formatter::getLv(d)), "250.500");
    EXPECT_EQ(Utf8(Formatter::getLv_raw(d)), "250.5");
}

TEST_F(RecordTextsTest, JEITASpectrumIndexBeyondTheSpectrum)
{
    // Three entries, so 2 is the last valid index. It is left unset on purpose to show what a new
    // record holds.
    MX_SDK::JEITA_MeasureData d(3);
    d.getSpectrum()[0] = -12.5;
    d.getSpectrum()[1] = -999;
    EXPECT_EQ(Utf8(Formatter::getJEITASpectrum_raw(d, 0)), "-12.5");
    EXPECT_EQ(Utf8(Formatter::getJEITASpectrum_raw(d, 1)), "----");
    EXPECT_EQ(Utf8(Formatter::getJEITASpectrum_raw(d, 2)), "----");  // preset invalid
    EXPECT_EQ(Utf8(Formatter::getJEITASpectrum_raw(d, 3)), "----");  // i == length
    // Too large for a signed 32-bit int: converted to one it would turn negative and slip past a
    // plain "i < length" check.
    EXPECT_EQ(Utf8(Formatter::getJEITASpectrum_raw(d, 4000000000u)), "----");
}

TEST_F(RecordTextsTest, JEITAWeightingFactor)
{
    MX_SDK::JEITA_MeasureData d;
    Settings::FlickerStandards = "VESA";
    // The second argument asks for the CSV form. The name of a standard stays unquoted there; only
    // the user's file name below is turned into a quoted field.
    EXPECT_EQ(Utf8(Formatter::getWeightingFactor(d, true)), "VESA");  // code 2: the current standard
    d.setWeightingProfileCode(5);
    d.setWeightingFileName("my\"file.csv");
    EXPECT_EQ(Utf8(Formatter::getWeightingFactor(d, false)), "my\"file.csv");
    // A CSV field of its own: the quote inside is doubled.
    EXPECT_EQ(Utf8(Formatter::getWeightingFactor(d, true)), "\"my\"\"file.csv\"");
}

TEST_F(RecordTextsTest, FMARecord)
{
    MX_SDK::FMA_MeasureData d;
    EXPECT_EQ(Utf8(Formatter::getFMA(d)), "----");
    d.setFMA(12.125);
    EXPECT_EQ(Utf8(Formatter::getFMA(d)), "12.13");
    EXPECT_EQ(Utf8(Formatter::getFMA_raw(d)), "12.125");
    // Unlike JEITA, where -12.5 is a legal spectrum value, an FMA result may not be negative,
    // however small.
    d.setFMA(-0.01);
    EXPECT_EQ(Utf8(Formatter::getFMA_raw(d)), "----");
    // Just past the upper limit. The display text is refused and not cut to fit.
    d.setFMA(1000);
    EXPECT_EQ(Utf8(Formatter::getFMA(d)), "----");
    d.setAveragingTimes(3);
    EXPECT_EQ(Utf8(Formatter::getAveragingTimes(d)), "3");
}

TEST_F(RecordTextsTest, WaveformFlickerNeedsAValidFrequencyForItsCircuit)
{
    MX_SDK::Waveform_MeasureData d;
    d.flickerValue = 12.3456;
    // The upper frequency limit depends on the circuit: 2000 is accepted for circuit 1 but not for
    // 0, while 1200 suits both. The flicker value never changes in this table, so its dashes come
    // from the frequency alone.
    struct {
        double frequency;
        int circuit;
        const char* flicker;
        const char* freq;
    } cases[] = {{0, 1, "----", "----"},
                 {1200, 1, "12.346", "1200.000"},
                 {1200, 0, "12.346", "1200.000"},
                 {2000, 1, "12.346", "2000.000"},
                 {2000, 0, "----", "----"}};
    for (const auto& c : cases) {
        d.detectedFreq = c.frequency;
        d.circuit = c.circuit;
        EXPECT_EQ(Utf8(Formatter::getFlicker(d)), c.flicker) << c.frequency << " " << c.circuit;
        EXPECT_EQ(Utf8(Formatter::getDetectedFreq(d)), c.freq) << c.frequency << " " << c.circuit;
    }
    d.flickerValue = -999;
    EXPECT_EQ(Utf8(Formatter::getDetectedFreq(d)), "----");
}

TEST_F(RecordTextsTest, WaveformStatistics)
{
    MX_SDK::Waveform_MeasureData d;
    EXPECT_EQ(Utf8(Formatter::getMax(d, 1)), "----");
    d.maximum[1] = 123.456789;
    // Seven integer digits leave no room for decimals, and the plain text drops the fraction
    // without rounding: 1234567, not 1234568.
    d.minimum[0] = 1234567.8;
    // Too small for six digits, so the plain text shows only zeros. The exponential variant
    // switches to 1.23E-6 here, but leaves a value that fits, such as 123.457, in plain notation.
    d.average[4] = 0.00000123;
    EXPECT_EQ(Utf8(Formatter::getMax(d, 1)), "123.457");
    EXPECT_EQ(Utf8(Formatter::getMaxExponential(d, 1)), "123.457");
    EXPECT_EQ(Utf8(Formatter::getMin(d, 0)), "1234567");
    EXPECT_EQ(Utf8(Formatter::getMinExponential(d, 0)), "1.23E+6");
    EXPECT_EQ(Utf8(Formatter::getAve(d, 4)), "0.00000");
    EXPECT_EQ(Utf8(Formatter::getAveExponential(d, 4)), "1.23E-6");
    // Keys outside the five series have no value.
    EXPECT_EQ(Utf8(Formatter::getMax(d, 5)), "----");
    EXPECT_EQ(Utf8(Formatter::getAve(d, -1)), "----");
}

TEST_F(RecordTextsTest, WaveformSVM)
{
    MX_SDK::Waveform_MeasureData d;
    EXPECT_EQ(Utf8(Formatter::getSVMvalue(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getAmplitude(d, 0)), "----");
    d.svm.SVMvalue = 0.5;
    // Index 0 reads the first amplitude and frequency pair, index 1 the second. The first
    // amplitude is tiny, which shows that amplitudes use the exponential variant.
    d.svmAmplitudeMax1 = 0.00000123;
    d.svmAmplitudeFreq1 = 100;
    d.svmAmplitudeMax2 = 2.5;
    d.svmAmplitudeFreq2 = 80;
    EXPECT_EQ(Utf8(Formatter::getSVMvalue(d)), "0.50000");
    EXPECT_EQ(Utf8(Formatter::getSVMvalue_raw(d)), "0.5");
    EXPECT_EQ(Utf8(Formatter::getAmplitude(d, 0)), "1.23E-6");
    EXPECT_EQ(Utf8(Formatter::getAmplitudeFrequency(d, 0)), "100.000");
    EXPECT_EQ(Utf8(Formatter::getAmplitude(d, 1)), "2.50000");
    EXPECT_EQ(Utf8(Formatter::getAmplitudeFrequency(d, 1)), "80.0000");
    EXPECT_EQ(Utf8(Formatter::getAmplitude(d, 7)), "1.23E-6");  // any other index: the first pair
    // The frequency is still 80, but a frequency without a valid amplitude has no meaning, so the
    // whole pair is hidden.
    d.svmAmplitudeMax2 = kInf;
    EXPECT_EQ(Utf8(Formatter::getAmplitudeFrequency(d, 1)), "----");
    // The error flag outranks the stored numbers: the value and the first pair are still valid,
    // yet all their texts must be dashes.
    d.svmError = true;
    for (const wxString& text : {Formatter::getSVMvalue(d), Formatter::getSVMvalue_raw(d),
                                 Formatter::getAmplitude(d, 0), Formatter::getAmplitudeFrequency(d, 0)})
        EXPECT_EQ(Utf8(text), "----");
}

TEST_F(RecordTextsTest, WaveformWeightingFactorByFilter)
{
    Settings::FlickerStandards = "VESA";
    MX_SDK::Waveform_MeasureData d;  // keeps the standard of its construction
    // Changed after the record was built. If the getter read the setting at display time, filter 2
    // below would give JEITA.
    Settings::FlickerStandards = "JEITA";
    d.weightingFileName = "a\"b.csv";
    d.lowPassCutoff = 200;
    const char* expected[] = {"WAVEFORM_DATA_NONE_LABEL",
                              "WAVEFORM_DATA_IEC_LABEL",
                              "VESA",
                              "WAVEFORM_DATA_ICDM_LABEL",
                              "WAVEFORM_DATA_LOWPASS_VALUE_LABEL",
                              "a\"b.csv",
                              "WAVEFORM_DATA_CIE_TN_006_2016_LABEL",
                              "WAVEFORM_DATA_CIE_249_2022_LABEL",
                              "WAVEFORM_DATA_NONE_LABEL"};
    // The filter number indexes the expected texts. 8 is past the last named filter and falls back
    // to the same label as 0. The low-pass label is a bare key, so the cutoff of 200 does not show
    // in it.
    for (int filter = 0; filter <= 8; ++filter) {
        d.weightingFilter = filter;
        EXPECT_EQ(Utf8(Formatter::getWeightingFactor(d, false)), expected[filter]) << filter;
    }
    d.weightingFilter = 5;
    EXPECT_EQ(Utf8(Formatter::getWeightingFactor(d, true)), "\"a\"\"b.csv\"");
}

TEST_F(RecordTextsTest, VRRRecord)
{
    MX_SDK::VRR_MeasureData d;
    // The VRR getters read series 1 of the waveform, so only that slot is filled.
    d.waveform.maximum[1] = 5.5;
    d.waveform.minimum[1] = 1.25;
    d.waveform.average[1] = 3;
    // The statistics are already filled in, so the dashes come from the flag alone; the same
    // numbers appear once it is set.
    d.valid = false;
    EXPECT_EQ(Utf8(Formatter::getVRRMax(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getVRRMin(d)), "----");
    EXPECT_EQ(Utf8(Formatter::getVRRAve(d)), "----");
    d.valid = true;
    EXPECT_EQ(Utf8(Formatter::getVRRMax(d)), "5.50000");
    EXPECT_EQ(Utf8(Formatter::getVRRMin(d)), "1.25000");
    EXPECT_EQ(Utf8(Formatter::getVRRAve(d)), "3.00000");

    // As with the detected frequency, the limits depend on the circuit: 4000 is valid for circuit
    // 1 and refused for 0, which still accepts 3000.
    d.samplingFreq = 4000;
    d.waveform.circuit = 1;
    EXPECT_EQ(Utf8(Formatter::getSamplingFreq(d)), "4000.0");
    d.samplingFreq = 2747.5;
    EXPECT_EQ(Utf8(Formatter::getSamplingFreq(d)), "----");
    d.samplingFreq = 3000;
    d.waveform.circuit = 0;
    EXPECT_EQ(Utf8(Formatter::getSamplingFreq(d)), "3000.0");
    d.samplingFreq = 4000;
    EXPECT_EQ(Utf8(Formatter::getSamplingFreq(d)), "----");

    // Times are shown with three fixed decimals, not six digits: 1.23456 gives 1.235 and 0.15
    // gives 0.150.
    d.measureTime = 1.23456;
    d.trendInterval = 0.15;
    EXPECT_EQ(Utf8(Formatter::getMeasureTime(d)), "1.235");
    EXPECT_EQ(Utf8(Formatter::getVRRFWindow(d)), "0.150");
}

TEST_F(RecordTextsTest, CalibrationAndColourVolumeRecords)
{
    // Calibration records have their own overloads, which must follow the same digits and validity
    // rules as measurements.
    MX_SDK::CalibData c;
    c.sx = 0.3127;
    c.sy = std::nan("");
    c.Lv = 50;
    EXPECT_EQ(Utf8(Formatter::getsX(c)), "0.31270");
    EXPECT_EQ(Utf8(Formatter::getsY(c)), "----");
    EXPECT_EQ(Utf8(Formatter::getLv(c)), "50.0000");
    c.Lv = 1e10;
    EXPECT_EQ(Utf8(Formatter::getLv(c)), "----");

    MX_SDK::ColorVolumeMeasureData v;
    v.red = 255;
    v.green = 0;
    v.blue = 17;
    v.L = 53.2;
    // Finite, but beyond the accepted range; the raw text of a and b checks the range and not just
    // finiteness, unlike the raw x and y of a JEITA record.
    v.a = -1e9;
    v.b = kInf;
    EXPECT_EQ(Utf8(Formatter::getRed(v)), "255");
    EXPECT_EQ(Utf8(Formatter::getGreen(v)), "0");
    EXPECT_EQ(Utf8(Formatter::getBlue(v)), "17");
    EXPECT_EQ(Utf8(Formatter::getL_raw(v)), "53.2");
    EXPECT_EQ(Utf8(Formatter::geta_raw(v)), "----");
    EXPECT_EQ(Utf8(Formatter::getb_raw(v)), "----");
    // A colour-volume point is a colour record too.
    EXPECT_EQ(Utf8(Formatter::getX(v)), "----");
}

// ---- Device record ----

MX_SDK::tagMXSDK2DeviceDataExpanded Device(int type, bool secondSeries)
{
    // A type code means something only together with the series flag: 830 is an MP70 in the first
    // series and has no name in the second.
    MX_SDK::tagMXSDK2DeviceDataExpanded d;
    d.probeType = type;
    d.secondSeries = secondSeries;
    return d;
}

TEST_F(RecordTextsTest, ModelNamesOfFirstSeriesTypes)
{
    // Several codes share one name, such as 810 and 812. Codes from 800 to 899 without a name,
    // here 802 and 899, still get the key prefix, with the number as its suffix.
    const struct {
        int code;
        const char* suffix;
    } table[] = {{800, "VP73A"}, {801, "VP70A"}, {808, "P61B"}, {809, "P62B"},  {810, "P73"},  {812, "P73"},
                 {811, "P73H"},  {813, "P73H"},  {814, "P73C"}, {820, "VP70H"}, {830, "MP70"}, {832, "MP70"},
                 {831, "MP70H"}, {833, "MP70H"}, {840, "VP73"}, {842, "VP73"},  {841, "VP60"}, {850, "VP70"},
                 {852, "VP70"},  {851, "VP70T"}, {860, "VP64"}, {890, "P70"},   {892, "P70"},  {891, "P70H"},
                 {893, "P70H"},  {894, "P70C"},  {802, "802"},  {899, "899"}};
    for (const auto& row : table) {
        EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(row.code, false))),
                  std::string("SETTINGS_PROBE_TYPE_") + row.suffix)
            << row.code;
        EXPECT_EQ(Utf8(Formatter::getProbeTypeName(row.code, false)),
                  std::string("SETTINGS_PROBE_TYPE_NAME_") + row.suffix)
            << row.code;
    }
    // 100 has a model name but no type name, so the second getter falls back to the bare number.
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(100, false))), "SETTINGS_PROBE_TYPE_DP8");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeName(100, false)), "100");
    // 799 and 900 sit just outside the first series. 1830 is a known code, but only when the
    // second-series flag is set.
    for (int code : {799, 900, 0, 1830})
        EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(code, false))), std::to_string(code));
}

TEST_F(RecordTextsTest, ModelNamesOfSecondSeriesTypes)
{
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(1830, true))), "SETTINGS_PROBE_TYPE_MX9CS");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(1840, true))), "SETTINGS_PROBE_TYPE_MX9C");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(1850, true))), "SETTINGS_PROBE_TYPE_MX9A");
    // First-series codes, and 100 as well, must not pick up their names when the flag says second
    // series; they fall back to the number.
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(830, true))), "830");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(Device(100, true))), "100");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeName(1830, true)), "SETTINGS_PROBE_TYPE_NAME_MX9_9CS");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeName(1840, true)), "SETTINGS_PROBE_TYPE_NAME_MX9_9C");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeName(1850, true)), "SETTINGS_PROBE_TYPE_NAME_MX9_9A");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeName(810, true)), "810");
}

TEST_F(RecordTextsTest, SerialNumberProbeNumberAndVersion)
{
    MX_SDK::tagMXSDK2DeviceDataExpanded d;
    std::memcpy(d.serialNo, "123456789", 9);  // no terminator: only 8 characters count
    std::memcpy(d.version, "1.40.00001", 10);
    d.probeNo = 3;
    EXPECT_EQ(Utf8(Formatter::getProbeSerialNumber(d)), "12345678");
    // One-digit probe numbers are padded to two places.
    EXPECT_EQ(Utf8(Formatter::getProbeNumber(d)), "03");
    d.probeNo = 10;
    EXPECT_EQ(Utf8(Formatter::getProbeNumber(d)), "10");
    // The old digits after the new terminator are still in the buffer, so this shows that the text
    // ends at the terminator when it comes before the eighth character.
    std::strcpy(d.serialNo, "1234");
    EXPECT_EQ(Utf8(Formatter::getProbeSerialNumber(d)), "1234");
    // No catalog: the key itself, which takes no argument.
    EXPECT_EQ(Utf8(Formatter::getProbeVersionNumber(d)), "SETTINGS_DEVICE_VERSION_FORMAT");
}

}  // namespace
