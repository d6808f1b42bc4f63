// The wrapper's functions that need no instrument: the expanded device
// record, result-code predicates, firmware numbers of version texts, the
// model test, error texts and the CSV date order.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <wx/init.h>

#include "core/MXSDK.h"
#include "core/Settings.h"

using MX_SDK::MXSDK;
using MX_SDK::tagMXSDK2DeviceDataExpanded;

namespace {

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// A record with a different value in each number field and a different text in each text field, so
// that a field copied into the wrong place shows up in the comparison.
tagMXSDK2DeviceData ProbeRecord()
{
    tagMXSDK2DeviceData r;
    // Zeroing first leaves no field undefined and ends the texts even where they are shorter than
    // their arrays.
    std::memset(&r, 0, sizeof r);
    r.interfaceType = MXSDK2_INTERFACE_USB;
    std::strcpy(r.portName, "/dev/ttyACM0");
    r.deviceID = 0x7fff1234;
    std::strcpy(r.btAddress, "12-34-56-78-9A-BC");
    std::strcpy(r.serialNo, "87654321");
    std::strcpy(r.parentSerialNo, "12345678");
    r.probeType = 1850;
    r.probeFlag = 1;
    r.reserved = -1;
    r.probeNo = 3;
    std::strcpy(r.version, "1.40.0000");
    std::strcpy(r.reservedText, "text");
    return r;
}

TEST(DeviceRecord, ConversionCopiesEveryFieldAndSetsTheSeriesFlag)
{
    const tagMXSDK2DeviceData r = ProbeRecord();
    // The series flag has no source in the record. Running both values shows that it follows the
    // argument while the other fields stay the same.
    for (bool second : {false, true}) {
        const tagMXSDK2DeviceDataExpanded d = MXSDK::ConvertToDeviceDataExpanded(r, second);
        EXPECT_EQ(d.interfaceType, 0);
        EXPECT_STREQ(d.portName, "/dev/ttyACM0");
        EXPECT_EQ(d.deviceID, 0x7fff1234);
        EXPECT_STREQ(d.btAddress, "12-34-56-78-9A-BC");
        EXPECT_STREQ(d.serialNo, "87654321");
        EXPECT_STREQ(d.parentSerialNo, "12345678");
        EXPECT_EQ(d.probeType, 1850);
        EXPECT_EQ(d.probeFlag, 1);
        EXPECT_EQ(d.reserved, -1);
        EXPECT_EQ(d.probeNo, 3);
        EXPECT_STREQ(d.version, "1.40.0000");
        EXPECT_STREQ(d.reservedText, "text");
        EXPECT_EQ(d.secondSeries, second);
    }
}

TEST(DeviceRecord, TextsWithoutTerminatorStayInsideTheirFields)
{
    tagMXSDK2DeviceData r = ProbeRecord();
    std::memset(r.serialNo, '7', sizeof r.serialNo);  // nine digits, no NUL
    std::memset(r.version, 'V', sizeof r.version);
    std::memset(r.portName, 'p', sizeof r.portName);
    const tagMXSDK2DeviceDataExpanded d = MXSDK::ConvertToDeviceDataExpanded(r, false);
    // Nine bytes without a terminator come out as eight characters, since the last byte of the
    // field is needed for the NUL. The version and port name lose their last character in the same
    // way, to 9 and 63.
    EXPECT_EQ(std::string(d.serialNo), std::string(8, '7'));
    EXPECT_EQ(std::string(d.version), std::string(9, 'V'));
    EXPECT_EQ(std::string(d.portName), std::string(63, 'p'));
    EXPECT_STREQ(d.parentSerialNo, "12345678");  // the neighbour is intact
}

// An absent device is recognised by interface type and device ID, both -1; interface type 0 would
// already mean USB. Probe type 830 and probe flag 1 are filled in even without a device, so they
// say nothing about its presence.
TEST(DeviceRecord, DefaultStandsForNoDevice)
{
    const tagMXSDK2DeviceDataExpanded d = MX_SDK::DeviceData::GetDefaultDeviceData();
    EXPECT_EQ(d.interfaceType, -1);
    EXPECT_EQ(d.deviceID, -1);
    EXPECT_EQ(d.probeType, 830);
    EXPECT_EQ(d.probeFlag, 1);
    EXPECT_EQ(d.reserved, 0);
    EXPECT_EQ(d.probeNo, 0);
    EXPECT_STREQ(d.portName, "");
    EXPECT_STREQ(d.serialNo, "");
    EXPECT_STREQ(d.version, "");
    EXPECT_FALSE(d.secondSeries);
}

TEST(ResultCodes, Predicates)
{
    EXPECT_TRUE(MXSDK::isOK(0));
    EXPECT_FALSE(MXSDK::isOK(426));
    for (int code : {0, 8})
        EXPECT_TRUE(MXSDK::isMeasNormal(code)) << code;
    // Whatever is neither 0 nor 8 in these samples counts as a warning, even -1, which
    // isValidMeasErrorCode rejects below. A caller has to check the range separately.
    for (int code : {1, 5, 9, 20, 87, -1})
        EXPECT_TRUE(MXSDK::isMeasWarning(code)) << code;
    EXPECT_FALSE(MXSDK::isMeasWarning(8));
    // An error needs both a failed result and a measurement code other than 0; each of the two
    // lines below takes one of them away.
    EXPECT_TRUE(MXSDK::isMeasError(426, 8));
    EXPECT_FALSE(MXSDK::isMeasError(426, 0));
    EXPECT_FALSE(MXSDK::isMeasError(0, 8));
    EXPECT_TRUE(MXSDK::isValidMeasErrorCode(0));
    // 87 is the last valid code and 88 the first invalid one.
    EXPECT_TRUE(MXSDK::isValidMeasErrorCode(87));
    EXPECT_FALSE(MXSDK::isValidMeasErrorCode(88));
    EXPECT_FALSE(MXSDK::isValidMeasErrorCode(-1));
    EXPECT_TRUE(MXSDK::isDuplicateIDError(403));
    EXPECT_FALSE(MXSDK::isDuplicateIDError(402));
    EXPECT_TRUE(MXSDK::isLogDataMemoryError(531));
    EXPECT_FALSE(MXSDK::isLogDataMemoryError(530));
}

TEST(ResultCodes, MeasurementErrorType)
{
    // Neither number decides alone. Code 8 is an error with result 426 but normal with result 0,
    // and code 0 is normal even when the result is 426.
    struct Case {
        int result, code;
        MX_SDK::MeasErrorType type;
    };
    const Case cases[] = {
        {426, 8, MX_SDK::MEAS_ERR_TYPE_ERROR}, {0, 8, MX_SDK::MEAS_ERR_TYPE_NORMAL},
        {0, 5, MX_SDK::MEAS_ERR_TYPE_WARNING}, {426, 0, MX_SDK::MEAS_ERR_TYPE_NORMAL},
        {0, 0, MX_SDK::MEAS_ERR_TYPE_NORMAL},  {426, 64, MX_SDK::MEAS_ERR_TYPE_ERROR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MXSDK::GetMeasErrorType(c.result, c.code), c.type) << c.result << "/" << c.code;
}

TEST(Firmware, NumberFromTheFifthCharacter)
{
    // The first four characters are skipped, then the digits are strung together with the dots
    // left out: 1, 40 and 0000 give 1400000. Versions therefore compare correctly only when their
    // parts have the same number of digits; Ver.2 gives 2, which is less than 1399999.
    struct Case {
        const char* text;
        bool readable;
        long long number;
    };
    const Case cases[] = {
        {"Ver.1.40.0000", true, 1400000},
        {"Ver.1.39.9999", true, 1399999},
        {"Ver.1.75.0000", true, 1750000},
        {"Ver.1.40.0000 ", true, 1400000},
        {"Ver.1.4x.0000", true, 14},  // stops at the letter
        {"Ver.2", true, 2},
        {"Ver.A.40.0000", false, 0},
        {"Ver", false, 0},
        {"Ver.", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        long long n = -5;
        EXPECT_EQ(MXSDK::FirmwareNumber(c.text, n), c.readable) << (c.text ? c.text : "null");
        if (c.readable) {
            EXPECT_EQ(n, c.number) << c.text;
        }
    }
}

TEST(Model, SeriesNamesFromTheModelText)
{
    // The series name may stand anywhere in the text, with words before it or blanks after it. The
    // letter behind the 9 matters: plain MX-9 and MX-9B are not accepted.
    for (const char* model : {"MX-9A", "MX-9C", "MX-9CS", "PROBE MX-9A "})
        EXPECT_TRUE(MXSDK::IsMX9ADevice(std::string(model))) << model;
    for (const char* model : {"MX-9", "MX-DP8", "MX-P73", "MX-9B", ""})
        EXPECT_FALSE(MXSDK::IsMX9ADevice(std::string(model))) << model;
}

TEST(Flicker, VesaAddsThreeDecibels)
{
    double v = -40.0;
    // The value is converted in place: -40 dB becomes about -36.99 dB, since 10 times the
    // logarithm of 2 is 3.01. Calling it twice on one variable would add the amount twice.
    MXSDK::ConvertJEITAToVESA(v);
    EXPECT_DOUBLE_EQ(v, -40.0 + 10.0 * std::log10(2.0));
}

class Texts : public ::testing::Test {
protected:
    // wxWidgets is started once for the whole suite and shut down when the object is deleted. The
    // pointer is static because these two functions run without a fixture object.
    static void SetUpTestSuite() { s_init = new wxInitializer; }
    static void TearDownTestSuite()
    {
        delete s_init;
        s_init = nullptr;
    }
    static wxInitializer* s_init;
};
wxInitializer* Texts::s_init = nullptr;

// Without a catalog the keys stand for their texts.
TEST_F(Texts, ErrorTextIsTheCodeLineAndTheSdkText)
{
    // The old content makes sure that the text is replaced and not appended to.
    wxString text = "old";
    EXPECT_EQ(MXSDK::GetSDKErrorMsg(410, text), 0);
    EXPECT_EQ(Utf8(text), "MSG_ERR_APP_ERROR_CODE\n--Null pointer.\n--Check program.");
    EXPECT_EQ(MXSDK::GetSDKErrorMsg(599, text), 0);
    EXPECT_EQ(Utf8(text), "MSG_ERR_APP_ERROR_CODE\n--System error.\n--Restart application and device.");
}

TEST_F(Texts, MeasurementTextUsesItsOwnKey)
{
    wxString text;
    EXPECT_EQ(MXSDK::GetSDKMeasureErrorMsg(20, text), 0);
    EXPECT_EQ(Utf8(text),
              "MSG_ERR_MEASURE_ERROR_CODE\nInvalid synchronization frequency or over the frequency detection range.");
    // One code can stand for several causes: 3 gives two sentences joined by a blank.
    EXPECT_EQ(MXSDK::GetSDKMeasureErrorMsg(3, text), 0);
    EXPECT_EQ(Utf8(text),
              "MSG_ERR_MEASURE_ERROR_CODE\nThe probe for user calibration/target color setting is different from "
              "the probe for measurement. Ambient temperature changed by a certain value since zero calibration.");
}

TEST(CsvDates, DateOrderCode)
{
    const wxString saved = Settings::DateFormat;
    // The format must match exactly. The last case also has the day first, but with dots, and so
    // falls back to 0 like the empty text.
    const std::pair<const char*, int> cases[] = {
        {"%d/%m/%Y", 1}, {"%m/%d/%Y", 2}, {"%Y/%m/%d", 0}, {"", 0}, {"%d.%m.%Y", 0}};
    for (const auto& c : cases) {
        Settings::DateFormat = c.first;
        EXPECT_EQ(MXSDK::getDateFormat(), c.second) << c.first;
    }
    // The setting is static and would otherwise stay changed for tests that run later.
    Settings::DateFormat = saved;
}

}  // namespace
