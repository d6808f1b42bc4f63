// The readout's records: which slots hold data, texts read within their
// fields, dates the toolkit could not show, and the logs a failed read
// leaves.
#include <cstring>

#include <gtest/gtest.h>

#include "MXSDK2StoredData.h"
#include "core/Settings.h"
#include "memory/FormReadData.h"

namespace {

using Chroma::FormReadData;
using Fmt = FormReadData::ReadDataFormatter;

// Fills a fixed-size char field the way a record holds text: zero padded when short, with no
// terminator when the text is N bytes or longer, since the copy stops at N.
template <std::size_t N>
void Put(char (&field)[N], const char* text)
{
    // Clearing first matters when a field is refilled: putting "" over "05" must leave no old
    // characters behind.
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

// Baseline for the slot tests: a record that counts as holding data as long as probe isn't 0. Each
// test then spoils or overwrites the fields it is about.
tagMXSDK2MeasData StoredSlot(int probe)
{
    tagMXSDK2MeasData r;
    r.date = {2023, 4, 5, 10, 20, 30};
    r.probeNo = probe;
    // Lv and LvfL differ so that a test can tell which of the two a conversion picked.
    r.Lv = 100.0;
    r.LvfL = 29.19;
    Put(r.calibCh, "05");
    Put(r.calibChID, "PANEL A");
    Put(r.modelName, "MX-P73");
    Put(r.serialNo, "00000001");
    r.calibType = 2;
    return r;
}

TEST(ReadDataFormatter, IntegersAndDates)
{
    EXPECT_EQ(Fmt::FormatIntAsStr(7, 3), "007");
    EXPECT_EQ(Fmt::FormatIntAsStr(1234, 3), "1234");
    // A width of zero or less means no padding, just as a number wider than the width is kept
    // whole rather than cut.
    EXPECT_EQ(Fmt::FormatIntAsStr(5, 0), "5");
    EXPECT_EQ(Fmt::FormatIntAsStr(5, -2), "5");

    struct Case {
        const char* name;
        tagMXSDK2Date date;
        bool valid;
    };
    // Range checks on single fields aren't enough: day 29 of month 2 passes for 2024 but must fail
    // for 2023, so the day is judged against its month and year.
    const Case cases[] = {
        {"a stored date", {2023, 4, 5, 10, 20, 30}, true},
        {"29 February of a leap year", {2024, 2, 29, 23, 59, 59}, true},
        {"a field the instrument left unset", {2023, 4, -1, 10, 20, 30}, false},
        {"month 13", {2023, 13, 1, 0, 0, 0}, false},
        {"month 0", {2023, 0, 1, 0, 0, 0}, false},
        {"day 0", {2023, 4, 0, 0, 0, 0}, false},
        {"31 February", {2023, 2, 31, 0, 0, 0}, false},
        {"29 February of another year", {2023, 2, 29, 0, 0, 0}, false},
        {"hour 24", {2023, 4, 5, 24, 0, 0}, false},
        {"minute 60", {2023, 4, 5, 10, 60, 0}, false},
        {"second 60", {2023, 4, 5, 10, 0, 60}, false},
    };
    Settings::DateFormat = "%Y/%m/%d";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagMXSDK2Date d = c.date;
        // Starts out valid on purpose: a rejected date passes the check only if the conversion
        // actively invalidates t instead of leaving it untouched.
        wxDateTime t = wxDateTime::Now();
        Fmt::ConvertToWxDateTime(d, t);
        EXPECT_EQ(t.IsValid(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(Fmt::FormatDateAsStr(t), "----");
            EXPECT_EQ(Fmt::FormatTimeAsStr(t), "----");
            EXPECT_EQ(Fmt::FormatDateTimeAsStr(t, FormReadData::DT_FORMAT_DISPLAY), "----");
            EXPECT_EQ(Fmt::FormatDateTimeAsStr(t, FormReadData::DT_FORMAT_COMPACT), "----");
        }
    }
    tagMXSDK2Date d{2023, 4, 5, 10, 20, 30};
    wxDateTime t;
    Fmt::ConvertToWxDateTime(d, t);
    EXPECT_EQ(Fmt::FormatDateTimeAsStr(t, FormReadData::DT_FORMAT_DISPLAY), "2023/04/05 10:20:30");
    EXPECT_EQ(Fmt::FormatDateTimeAsStr(t, FormReadData::DT_FORMAT_COMPACT), "20230405-102030");
    // The value 2 matches neither format above, so even a valid time gives the dashes.
    EXPECT_EQ(Fmt::FormatDateTimeAsStr(t, static_cast<FormReadData::DT_FORMAT>(2)), "----");
    // The date text follows this setting at the time of the call, so the same t now reads day
    // first while its time text keeps its form.
    Settings::DateFormat = "%d/%m/%Y";
    EXPECT_EQ(Fmt::FormatDateAsStr(t), "05/04/2023");
    EXPECT_EQ(Fmt::FormatTimeAsStr(t), "10:20:30");
    // The setting is static and outlives this test, so it goes back to the format chosen before
    // the loop. The EXPECT checks don't stop the test on failure, so this line is still reached.
    Settings::DateFormat = "%Y/%m/%d";
}

TEST(ReadDataRecords, WhichSlotsHoldData)
{
    struct Case {
        const char* name;
        tagMXSDK2MeasData slot;
        int probeNo;
        bool valid;
    };
    // Still has its model name and serial number, yet must count as empty: a blank channel field
    // decides by itself, and so does probe number 0.
    tagMXSDK2MeasData noChannel = StoredSlot(3);
    Put(noChannel.calibCh, "");
    tagMXSDK2MeasData noProbe = StoredSlot(0);
    // A channel text that is not UTF-8 converts to nothing; the model name
    // still counts.
    tagMXSDK2MeasData badChannel = StoredSlot(4);
    Put(badChannel.calibCh, "\xff\xfe");
    // The raw channel byte isn't zero, so the record's own probe number 5 is kept, but no channel,
    // model or serial text comes out of it. The calibration name "PANEL A" is still there and must
    // not make the slot valid.
    tagMXSDK2MeasData empty = StoredSlot(5);
    Put(empty.calibCh, "\xff");
    Put(empty.modelName, "");
    Put(empty.serialNo, "");
    empty.calibType = -1;
    const Case cases[] = {
        {"a stored slot", StoredSlot(3), 3, true},       {"an empty channel text", noChannel, 7, false},
        {"probe number 0", noProbe, 7, false},           {"a channel text that does not convert", badChannel, 4, true},
        {"nothing but a channel byte", empty, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 is the slot asked for, used as the probe number when the record is empty:
        // noChannel stores 3 but reports 7, while badChannel keeps its own 4. The 42 comes back as
        // the data number.
        const FormReadData::MeasData m = FormReadData::MakeMeasData(c.slot, 7, 42, 1);
        EXPECT_EQ(m.probeNo, c.probeNo) << "slot 7";
        EXPECT_EQ(m.dataNo, 42);
        EXPECT_EQ(m.isValid(), c.valid);
    }
}

TEST(ReadDataRecords, ValuesUnitsAndFullFields)
{
    tagMXSDK2MeasData r = StoredSlot(2);
    // Every text fills its field: nothing is read past it.
    std::memset(r.calibCh, '1', sizeof r.calibCh);
    std::memset(r.calibChID, 'I', sizeof r.calibChID);
    std::memset(r.modelName, 'M', sizeof r.modelName);
    std::memset(r.serialNo, '9', sizeof r.serialNo);
    // The three sync values below differ, so a mix-up between their members would show; all of
    // them are expected to come through alongside this one mode.
    r.syncMode = 4;
    r.intSyncFreq = 60;
    r.extSyncFreq = 59.94;
    r.manualSyncTime = 16.67;
    r.X = 95.05;
    // Lower-case x ends up in sX, apart from the upper-case X set just above.
    r.x = 0.3127;
    // Expected to come through unchanged, with no clamping or blanking at this stage.
    r.FMA = -99999999;
    const FormReadData::MeasData cd = FormReadData::MakeMeasData(r, 2, 4, 1);
    // The expected text is exactly as long as the field, so reserving the last byte for a
    // terminator would fail here as surely as reading too far.
    EXPECT_EQ(cd.calibCh, wxString(sizeof r.calibCh, '1'));
    EXPECT_EQ(cd.calibChID, wxString(sizeof r.calibChID, 'I'));
    EXPECT_EQ(cd.modelName, wxString(sizeof r.modelName, 'M'));
    EXPECT_EQ(cd.serialNo, wxString(sizeof r.serialNo, '9'));
    EXPECT_DOUBLE_EQ(cd.Lv, 100.0) << "cd/m2";
    EXPECT_DOUBLE_EQ(cd.X, 95.05);
    EXPECT_DOUBLE_EQ(cd.sX, 0.3127);
    EXPECT_DOUBLE_EQ(cd.syncValInt, 60);
    EXPECT_DOUBLE_EQ(cd.syncValExt, 59.94);
    EXPECT_DOUBLE_EQ(cd.syncValManual, 16.67);
    EXPECT_DOUBLE_EQ(cd.FMA, -99999999);
    EXPECT_TRUE(cd.dateTime.IsValid());
    // The last argument picks the luminance unit: 1 takes Lv (100.0), 0 takes LvfL (29.19) from
    // the same record.
    EXPECT_DOUBLE_EQ(FormReadData::MakeMeasData(r, 2, 4, 0).Lv, 29.19) << "fL";
}

TEST(ReadDataRecords, LogsFromTheirMetadata)
{
    tagMXSDK2IntervalMetadata meta{};
    meta.logNo = 3;
    meta.dataCount = 12;
    meta.start = {2023, 4, 5, 10, 0, 0};
    meta.end = {2023, 4, 5, 11, 0, 0};
    const FormReadData::LogData read = FormReadData::MakeLogData(meta, 3, 0);
    EXPECT_TRUE(read.isValid());
    EXPECT_EQ(read.logNo, 3);
    EXPECT_EQ(read.dataCount, 12);
    EXPECT_TRUE(read.startTime.IsValid());
    EXPECT_TRUE(read.stopTime.IsValid());

    // The dates and log number stay as they were, so the count alone turns the log invalid.
    meta.dataCount = 0;
    EXPECT_FALSE(FormReadData::MakeLogData(meta, 3, 0).isValid()) << "an empty log";

    tagMXSDK2IntervalMetadata unset;
    std::memset(&unset, 0xff, sizeof unset);  // every int -1
    // Nothing from the metadata may leak into the row: the log number is 17 and the count 0, where
    // the struct holds -1 for both. The result code 531 is kept with the row.
    const FormReadData::LogData failed = FormReadData::MakeLogData(unset, 17, 531);
    EXPECT_FALSE(failed.isValid());
    EXPECT_EQ(failed.logNo, 17) << "the number asked for labels its row";
    EXPECT_EQ(failed.sdkResult, 531);
    EXPECT_EQ(failed.dataCount, 0);
    EXPECT_FALSE(failed.startTime.IsValid());
    EXPECT_TRUE(failed.isBlank);
}

TEST(ReadDataRecords, SpeedAndCalibrationTexts)
{
    // No catalog: the keys come back.
    EXPECT_EQ(FormReadData::getMeasSpeedString(0, 5), "----") << "manual sync";
    EXPECT_EQ(FormReadData::getMeasSpeedString(1, 6), "SETTINGS_AVE_FAST_RADIO") << "mode 6 has a speed";
    EXPECT_EQ(FormReadData::getMeasSpeedString(0, 0), "SETTINGS_AVE_SLOW_RADIO");
    EXPECT_EQ(FormReadData::getMeasSpeedString(2, 4), "SETTINGS_AVE_LTD_AUTO_RADIO");
    // A speed outside the known ones falls back to the auto text instead of dashes.
    EXPECT_EQ(FormReadData::getMeasSpeedString(7, 4), "SETTINGS_AVE_AUTO_RADIO");
    EXPECT_EQ(FormReadData::getCalibTypeString(0), "USERCAL_TABLE_CALMODE_ZV");
    EXPECT_EQ(FormReadData::getCalibTypeString(1), "USERCAL_TABLE_CALMODE_SINGLE_POINT");
    EXPECT_EQ(FormReadData::getCalibTypeString(2), "USERCAL_TABLE_CALMODE_RGBW_MATRIX");
    // Both -1 and 9 fall outside types 0 to 2 and share the custom text, so a negative type must
    // not be used as an index.
    EXPECT_EQ(FormReadData::getCalibTypeString(-1), "USERCAL_TABLE_CALMODE_USER_CUSTOM");
    EXPECT_EQ(FormReadData::getCalibTypeString(9), "USERCAL_TABLE_CALMODE_USER_CUSTOM");
}

}  // namespace
