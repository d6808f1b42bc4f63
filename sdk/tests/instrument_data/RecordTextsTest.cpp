// The texts of the stored-data CSV files, of the calibration commands and of
// the Ethernet addresses, and the stored-data records themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "BodySettings.h"
#include "CalibrationText.h"
#include "MXSDK2StoredData.h"
#include "StoredDataReader.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Unary plus turns each member into a promoted temporary. EXPECT_EQ then binds its references to a
// value instead of the member, and small integers print as numbers.
TEST(StoredRecords, NewRecordsAreUnset)
{
    tagMXSDK2MeasData r;
    EXPECT_EQ(-1, +r.date.year);
    EXPECT_EQ(-1, +r.date.second);
    EXPECT_EQ(-1, +r.probeNo);
    EXPECT_EQ(-1, +r.calibType);
    EXPECT_EQ(-1.0, +r.x);
    EXPECT_EQ(-1.0, +r.JEITAFreq);
    for (char c : r.calibCh)
        EXPECT_EQ(0, c);
    for (char c : r.serialNo)
        EXPECT_EQ(0, c);
    tagMXSDK2IntervalData d;
    EXPECT_EQ(-1, +d.data.trigger);
}

TEST(CsvTexts, ValuesSyncSpeedAndCalibrationType)
{
    using namespace stored_csv;
    EXPECT_EQ("----", getValidatedMeasDataString(kInf));
    // The value -99999999 itself means no data, just like infinity and NaN. The next check,
    // -99999998.9, lies just above it and is printed as a number.
    EXPECT_EQ("----", getValidatedMeasDataString(-99999999.0));
    EXPECT_EQ("----", getValidatedMeasDataString(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ("-99999998.9", getValidatedMeasDataString(-99999998.9));
    EXPECT_EQ("0.3127", getValidatedMeasDataString(0.3127));
    // Numbers keep at most 15 significant digits, so 3.4028234663852886e38 loses its last two.
    EXPECT_EQ("3.40282346638529e+38", getValidatedMeasDataString(3.4028234663852886e38));
    const char* syncs[] = {"NTSC", "PAL", "EXT", "UNIV", "INT", "MANUAL", "MANUAL"};
    for (int m = 0; m <= 5; ++m)
        EXPECT_STREQ(syncs[m], getSyncModeString(m));
    // Modes without a name of their own fall back to MANUAL.
    EXPECT_STREQ("MANUAL", getSyncModeString(-1));
    EXPECT_STREQ("LTD.AUTO", getMeasSpeedString(2));
    EXPECT_STREQ("AUTO", getMeasSpeedString(3));
    EXPECT_STREQ("Zavrik", getCalibTypeString(0));
    EXPECT_STREQ("RGB+W Matrix", getCalibTypeString(2));
    // An unset calibration type, -1, reads as User Custom and not as an error.
    EXPECT_STREQ("User Custom", getCalibTypeString(-1));

    // All three timing fields are filled, so each case below shows which one its mode picks: mode
    // 2 the external frequency, mode 4 the internal one, mode 7 the manual time. NTSC and PAL
    // print fixed rates and UNIV prints none. Frequencies get two decimals and the manual time
    // one, so 16.67 becomes 16.7.
    tagMXSDK2MeasData r;
    r.extSyncFreq = 48.0;
    r.intSyncFreq = 120.5;
    r.manualSyncTime = 16.67;
    const struct {
        int mode;
        const char* text;
    } freq[] = {{0, "NTSC : 59.94[Hz]"}, {1, "PAL : 50.00[Hz]"},    {2, "EXT : 48.00[Hz]"}, {3, "UNIV"},
                {4, "INT : 120.50[Hz]"}, {7, "MANUAL : 16.7[msec]"}};
    for (const auto& f : freq) {
        r.syncMode = f.mode;
        EXPECT_EQ(f.text, getFreqTimeValue(r)) << f.mode;
    }
}

TEST(CsvTexts, DateOrderByFormat)
{
    using stored_csv::swapDateByFormat;
    // The row is the format: 0 keeps year, month, day; 1 gives day, month, year; 2 gives month,
    // day, year.
    const int expected[3][3] = {{2023, 4, 5}, {5, 4, 2023}, {4, 5, 2023}};
    for (int format = 0; format < 3; ++format) {
        int a = 2023, b = 4, c = 5;
        swapDateByFormat(format, &a, &b, &c);
        EXPECT_EQ(expected[format][0], a);
        EXPECT_EQ(expected[format][1], b);
        EXPECT_EQ(expected[format][2], c);
    }
    int a = 1, b = 2;
    // With a null pointer nothing is swapped, not even the two values that are present.
    swapDateByFormat(1, &a, &b, nullptr);
    EXPECT_EQ(1, a);
}

// The record is printed twice, with changes in between, to show the fields that depend on one
// another or on the unit flag.
TEST(CsvTexts, CommonFieldsOfARecord)
{
    tagMXSDK2MeasData r;
    r.X = kInf;
    r.Y = 100.0;
    r.Z = 108.9;
    r.x = 0.3127;
    r.y = 0.329;
    r.Lv = 100.0;
    r.LvfL = 29.18635079604;
    r.ud = 0.1978;
    r.vd = 0.4683;
    r.T = 6504.0;
    r.duv = 0.0032;
    r.ld = -500.5;
    r.Pe = 0.1;
    r.dT = -1.0;
    r.syncMode = 7;
    r.manualSyncTime = 16.67;
    r.measSpeed = 1;
    r.trigger = -1;
    r.FMA = 1.25;
    r.JEITA = -99999999.0;
    r.JEITAFreq = 30.0;
    std::strcpy(r.calibCh, "05");
    std::strcpy(r.calibChID, "PANEL A");
    r.calibType = 1;
    std::strcpy(r.modelName, "MX-P73");
    std::strcpy(r.serialNo, "00000001");
    // Manual sync (mode 7) blanks the speed even though measSpeed is 1. A JEITA value without data
    // also blanks its frequency, although 30.0 is set. A trigger of -1 counts as ON, and dT gets
    // two decimals.
    EXPECT_EQ(
        "----,100,108.9,0.3127,0.329,100,0.1978,0.4683,6504,0.0032,-500.5,0.1,-1.00,MANUAL : 16.7[msec],----,ON,1.25,"
        "----,----,05,PANEL A,Single-point,MX-P73,00000001",
        stored_csv::CommonFields(r, false));
    r.syncMode = 0;
    r.trigger = 0;
    r.JEITA = -45.5;
    // With NTSC sync the speed appears as FAST, and with a valid JEITA value its frequency appears
    // as 30.00. The flag true takes LvfL, 29.18635079604, in place of the Lv of 100.
    EXPECT_EQ(
        "----,100,108.9,0.3127,0.329,29.18635079604,0.1978,0.4683,6504,0.0032,-500.5,0.1,-1.00,NTSC : 59.94[Hz],FAST,"
        "OFF,1.25,-45.5,30.00,05,PANEL A,Single-point,MX-P73,00000001",
        stored_csv::CommonFields(r, true));
    // The literal is split after \xBB because d and c are hexadecimal digits: written together,
    // they would be read as part of the escape.
    EXPECT_EQ(
        "X,Y,Z,x,y,Lv [fL],u',v',Tcp,duv,\xCE\xBB"
        "d/\xCE\xBB"
        "c,Pe,\xCE\x94t,Sync-Mode,Meas-Speed,Trigger,FMA Flicker Value,JEITA Flicker Value,JEITA Flicker Frequency,"
        "Calibration Channel,Calibration Channel ID,Calibration Type,Model Name,Serial No.",
        stored_csv::CommonTitles(true));
}

TEST(CsvFiles, WriteFailuresAreReported)
{
    EXPECT_EQ(406, stored_csv::saveToCsv("a,b\n", "/nonexistent-dir/x.csv"));
    // On Linux /dev/full opens normally and fails only when data is written out. A short text may
    // stay in a buffer until the flush or close, so the failure must be noticed there too.
    EXPECT_EQ(406, stored_csv::saveToCsv("a,b\n", "/dev/full"));
}

TEST(CalibrationTexts, TargetFieldsAreNineCharacters)
{
    using namespace calibration;
    // The sign and the decimal point count towards the nine characters, so the decimals shrink as
    // the whole part grows: 0.3127 gets seven, 123.456 five and 999999999 none.
    EXPECT_EQ("0.3127000", TargetField(0.3127));
    EXPECT_EQ("123.45600", TargetField(123.456));
    EXPECT_EQ("-0.500000", TargetField(-0.5));
    EXPECT_EQ("999999999", TargetField(999999999.0));
    // The limits are the widest whole numbers that fit nine characters: a minus sign with eight
    // digits, or nine digits.
    EXPECT_TRUE(IsTargetInRange(-99999999.0));
    EXPECT_FALSE(IsTargetInRange(-99999999.5));
    EXPECT_TRUE(IsTargetInRange(999999999.0));
    EXPECT_FALSE(IsTargetInRange(kInf));
    EXPECT_FALSE(IsTargetInRange(std::numeric_limits<double>::quiet_NaN()));
    // A std::tm counts years from 1900 and months from 0, so tm_mon 2 is sent as 03.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    // Red and blue send only the first of the two numbers and no date. White sends the second
    // number, then the first, and adds the date and time: 1 and 5 become UWT,5,1.
    EXPECT_EQ("URD,0,0.6400000,0.3300000,20.000000\r", TargetCommand(kRed, 0, 5, 0.64, 0.33, 20.0, when));
    EXPECT_EQ("UBL,8,0.1500000,0.0600000,7.2000000\r", TargetCommand(kBlue, 8, 5, 0.15, 0.06, 7.2, when));
    EXPECT_EQ("UWT,5,1,0.3127000,0.3290000,123.45600,2024,03,07,09,05,03\r",
              TargetCommand(kWhite, 1, 5, 0.3127, 0.329, 123.456, when));
    EXPECT_EQ("ETR,12,2023,01,01,00,00,00\r", EnterCommand(12, FallbackDate()));
    // Pairs of display mode and expected code. 0, 1, 5 and 7 keep their number, 9 becomes 8, and
    // the other modes tried here become 0.
    const int codes[][2] = {{0, 0}, {1, 1}, {5, 5}, {7, 7}, {9, 8}, {6, 0}, {2, 0}, {15, 0}, {-1, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(c[1], DisplayModeCode(c[0])) << c[0];
}

TEST(CalibrationTexts, NDJudgmentAndStates)
{
    using namespace calibration;
    // Each colour is judged by its own value, and white by the second one. Red fails with 1 at
    // 22.9 and passes at 23.0; white fails at 79.9 and passes at 80.0. A last argument above 100
    // gives 2, and three values near zero give 3.
    EXPECT_EQ(3, NDJudgment(kRed, 0.05, 0.05, 0.05, 100.0));
    EXPECT_EQ(1, NDJudgment(kRed, 22.9, 50.0, 50.0, 100.0));
    EXPECT_EQ(0, NDJudgment(kRed, 23.0, 50.0, 50.0, 100.0));
    EXPECT_EQ(2, NDJudgment(kRed, 23.0, 50.0, 50.0, 100.1));
    EXPECT_EQ(1, NDJudgment(kGreen, 50.0, 41.9, 50.0, 100.0));
    EXPECT_EQ(1, NDJudgment(kBlue, 50.0, 50.0, 42.9, 100.0));
    EXPECT_EQ(1, NDJudgment(kWhite, 50.0, 79.9, 50.0, 100.0));
    EXPECT_EQ(0, NDJudgment(kWhite, 50.0, 80.0, 50.0, 99.0));
    EXPECT_DOUBLE_EQ(98.5, NDPercentage("98.5pct"));
    EXPECT_DOUBLE_EQ(12.0, NDPercentage("12"));
    EXPECT_DOUBLE_EQ(1.0, NDPercentage("1000"));
    int r = -1, g = -1, b = -1, w = -1;
    // The status is read by decimal digit, from the units up: red, green, blue, white. Digits 2
    // and 3 give 1, digits 0 and 1 give 0. So 2120 sets green and white.
    NDCalibStatus(2120, &r, &g, &b, &w);
    EXPECT_EQ(0, r);
    EXPECT_EQ(1, g);
    EXPECT_EQ(0, b);
    EXPECT_EQ(1, w);
    // With only three digits the white digit counts as 0, so white is not set.
    NDCalibStatus(322, &r, &g, &b, &w);
    EXPECT_EQ(1, r);
    EXPECT_EQ(1, g);
    EXPECT_EQ(1, b);
    EXPECT_EQ(0, w);
}

TEST(EthernetAddresses, DottedAndInstrumentForms)
{
    using namespace body_settings;
    char text[16] = "192168000005";
    tokenizeIpAddr(text);
    EXPECT_STREQ("192.168.000.005", text);
    // An incomplete last group is kept as it is, and no dot follows it.
    char shortText[16] = "1921680";
    tokenizeIpAddr(shortText);
    EXPECT_STREQ("192.168.0", shortText);
    struct Case {
        const char* dotted;
        const char* form;
    } cases[] = {{"192.168.0.5", "192168000005"},
                 {"001.2.30.255", "001002030255"},
                 {"0.0.0.0", "000000000000"},
                 {"256.1.1.1", nullptr},
                 {"1.1.1", nullptr},
                 {"1.1.1.1.1", nullptr},
                 {"1..1.1", nullptr},
                 {"1.1.1.1 ", nullptr},
                 {"0001.1.1.1", nullptr},
                 {"a.1.1.1", nullptr},
                 {"", nullptr}};
    // A null form marks an address that must be refused. Accepted parts have one to three digits
    // and a value up to 255, and are padded to three digits. Spaces, letters, empty parts and a
    // wrong number of parts are refused.
    for (const Case& c : cases) {
        // Twelve digits and the terminator.
        char out[13] = {};
        EXPECT_EQ(c.form != nullptr, IpAddrToInstrumentForm(c.dotted, out)) << c.dotted;
        if (c.form != nullptr) {
            EXPECT_STREQ(c.form, out) << c.dotted;
        }
    }
}

}  // namespace
