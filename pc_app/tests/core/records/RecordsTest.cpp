// Measurement records: defaults, unit rules, validity of the external sync
// frequency, package records, calibration dates, series and parameters.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/CalibrationData.h"
#include "core/ColorVolumePattern.h"
#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"
#include "core/PackageData.h"
#include "core/WaveformData.h"

namespace {

// The records use infinity for a value that has not been measured. Unlike NaN it compares equal to
// itself, so EXPECT_EQ works on it.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The brightness unit is a static member shared by all colour records. Tests that change it use
// this fixture, so that the old unit returns even when an assertion ends the test early.
class BrightnessUnitTest : public ::testing::Test {
protected:
    void SetUp() override { saved = MX_SDK::ColorMeasureData::mBrightnessUnit; }
    void TearDown() override { MX_SDK::ColorMeasureData::mBrightnessUnit = saved; }

private:
    int saved = 1;
};

// Collects the thirteen values that invalidateData sets to infinity. The temperature change is
// left out because it survives that call.
std::vector<double> ColourValues(const MX_SDK::ColorMeasureData& d)
{
    return {d.getX(),  d.getY(),  d.getZ(), d.getsX(),  d.getsY(), d.getLvCdm(), d.getLvfL(),
            d.getud(), d.getvd(), d.getT(), d.getduv(), d.getld(), d.getPe()};
}

TEST(MeasureDataDefaults, BaseRecord)
{
    // Taken before the record is built, so the record's own date can't be earlier. One second of
    // slack allows for times kept at a coarser resolution.
    const wxDateTime before = wxDateTime::Now();
    const MX_SDK::FMA_MeasureData d;
    EXPECT_EQ(d.getErrCode(), 0);
    EXPECT_EQ(d.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
    EXPECT_TRUE(d.getDate().IsValid());
    EXPECT_FALSE(d.getDate().IsEarlierThan(before - wxTimeSpan::Seconds(1)));
    EXPECT_FALSE(d.getStartMeasureTime().IsValid());
    EXPECT_FALSE(d.getEndMeasureTime().IsValid());
    // Modes and counts use -1 for not set, while the sync value next to them starts at 0, so the
    // value alone doesn't show whether a sync mode was chosen.
    EXPECT_EQ(d.getSyncMode(), -1);
    EXPECT_EQ(d.getSyncModeVal(), 0);
    EXPECT_EQ(d.getAveragingMode(), -1);
    EXPECT_EQ(d.getAveragingTimes(), -1);
    EXPECT_TRUE(d.getSerialNo().empty());
    EXPECT_EQ(d.getIntegrationTime(), -1);
    EXPECT_TRUE(d.getComment().empty());
}

TEST(MeasureDataDefaults, ColourRecordAndInvalidate)
{
    MX_SDK::ColorMeasureData d;
    for (double v : ColourValues(d))
        EXPECT_EQ(v, kInf);
    EXPECT_EQ(d.getdT(), 0);
    EXPECT_EQ(d.mTone, 0);

    // A few fields get real values first; on a new record the check after invalidateData would
    // pass even if the call did nothing.
    d.setX(1);
    d.setsX(0.3);
    d.setLvfL(5);
    d.setPe(50);
    d.setdT(1.5);
    d.invalidateData();
    for (double v : ColourValues(d))
        EXPECT_EQ(v, kInf);
    EXPECT_EQ(d.getdT(), 1.5);  // the temperature change stays

    // The two constructor arguments don't reach the sync mode, which keeps its -1, and the values
    // still start at infinity.
    const MX_SDK::ColorMeasureData moded(3, 7);
    EXPECT_EQ(moded.getSyncMode(), -1);
    EXPECT_EQ(moded.getX(), kInf);

    const MX_SDK::ColorVolumeMeasureData cv;
    EXPECT_EQ(cv.red + cv.green + cv.blue, 0);
    EXPECT_EQ(cv.L, 0);
    EXPECT_EQ(cv.a, 0);
    EXPECT_EQ(cv.b, 0);
    EXPECT_EQ(cv.getZ(), kInf);
}

TEST_F(BrightnessUnitTest, LuminanceSlotsFollowTheProcessUnit)
{
    MX_SDK::ColorMeasureData d;
    MX_SDK::ColorMeasureData::mBrightnessUnit = 0;  // fL
    // With unit 0 the argument is taken as fL and stored as cd/m2: 10 × 3.426259099632 =
    // 34.26259099632.
    d.setLvCdm(10);
    EXPECT_DOUBLE_EQ(d.getLvCdm(), 34.26259099632);
    d.setLvfL(7);
    EXPECT_EQ(d.getLv(), 7);  // the fL field
    // setLv and getLv work on the field of the current unit without converting. The 8 replaces the
    // 7 in the fL field, and the cd/m2 field keeps its 34.26.
    d.setLv(8);
    EXPECT_EQ(d.getLvfL(), 8);
    EXPECT_DOUBLE_EQ(d.getLvCdm(), 34.26259099632);

    MX_SDK::ColorMeasureData::mBrightnessUnit = 1;  // cd/m2
    // With unit 1 the same setter stores its argument as it is.
    d.setLvCdm(10);
    EXPECT_EQ(d.getLvCdm(), 10);
    EXPECT_EQ(d.getLv(), 10);
    d.setLv(12);
    EXPECT_EQ(d.getLvCdm(), 12);
    // The two fields are independent: neither the change of unit nor setLv(12) brings the fL value
    // into line, so it is still the 8 from before.
    EXPECT_EQ(d.getLvfL(), 8);
}

TEST(MeasureDataSync, ColourExternalSyncRange)
{
    MX_SDK::ColorMeasureData d;
    // The range applies to sync mode 2 only. In mode 1 the value 1000 is ignored and the result is
    // valid with frequency 0.
    d.setSyncMode(1);
    d.setSyncModeVal(1000);
    EXPECT_EQ(d.isEXTSyncModeFreqValid(), std::make_pair(true, 0.0));
    d.setSyncMode(2);
    // Both bounds, 0.5 and 240, are included. The second part of the result is the tested
    // frequency itself, even when it is rejected.
    const std::pair<double, bool> cases[] = {{0.5, true}, {240, true}, {0.49, false}, {240.01, false}, {60, true}};
    for (const auto& c : cases) {
        d.setSyncModeVal(c.first);
        EXPECT_EQ(d.isEXTSyncModeFreqValid(), std::make_pair(c.second, c.first)) << c.first;
    }
}

TEST(MeasureDataSync, FMAExternalSyncRangeByMode)
{
    MX_SDK::FMA_MeasureData d;
    EXPECT_EQ(d.getFMA(), kInf);
    EXPECT_EQ(d.getFMAMode(), 1);
    d.setSyncMode(2);
    // The upper bound depends on the FMA mode: 400 in mode 0 and 130 in mode 1, with 0.5 as the
    // lower bound in both. The same 400 is therefore valid in one mode and invalid in the other.
    struct {
        double f;
        int mode;
        bool valid;
    } cases[] = {{400, 0, true}, {400, 1, false},   {0.5, 0, true},    {0.5, 1, true},
                 {130, 1, true}, {130.1, 1, false}, {400.1, 0, false}, {0.4, 0, false}};
    for (const auto& c : cases) {
        d.setFMAMode(c.mode);
        d.setSyncModeVal(c.f);
        EXPECT_EQ(d.isEXTSyncModeFreqValid(), std::make_pair(c.valid, c.f)) << c.f << " mode " << c.mode;
    }
    // Mode 2 has no range to check. The record still holds 0.4 from the last case, which mode 0
    // refused, and now the result is valid with frequency 0.
    d.setFMAMode(2);
    EXPECT_EQ(d.isEXTSyncModeFreqValid(), std::make_pair(true, 0.0));
    d.setSyncMode(0);
    d.setFMAMode(1);
    d.setSyncModeVal(1000);
    EXPECT_EQ(d.isEXTSyncModeFreqValid(), std::make_pair(true, 0.0));
    d.setFMA(3);
    d.invalidateData();
    EXPECT_EQ(d.getFMA(), kInf);
}

TEST(MeasureDataDefaults, FlickerRecords)
{
    const MX_SDK::JEITA_MeasureData j(66);
    EXPECT_EQ(j.getSpectrum(), std::vector<double>(66, kInf));
    EXPECT_TRUE(j.getSpectrumFreq().empty());
    // This list has a fixed length of 13 and starts with zeros, unlike the spectrum, whose length
    // comes from the constructor and whose values start at infinity.
    EXPECT_EQ(j.getFixedSpectrumFreq(), std::vector<double>(13, 0.0));
    EXPECT_EQ(j.getWeightingProfileCode(), 2);
    EXPECT_EQ(j.getListMode(), 0);
    EXPECT_EQ(j.getCircuit(), 1);
    EXPECT_EQ(j.getSyncMode(), 0);  // its own field, not the base's -1
    for (double v : {j.getJEITA(), j.getDetectedFreq(), j.getFreqFromSync(), j.getX(), j.getY(), j.getLv()})
        EXPECT_EQ(v, kInf);
    // A negative length must give an empty spectrum. Converted straight to a vector size it would
    // turn into a huge number.
    EXPECT_TRUE(MX_SDK::JEITA_MeasureData(-3).getSpectrum().empty());

    const MX_SDK::Waveform_MeasureData w;
    for (const auto* series : {&w.maximum, &w.minimum, &w.average})
        EXPECT_EQ(*series, std::vector<double>(5, kInf));
    EXPECT_EQ(w.detectedFreq, kInf);
    EXPECT_EQ(w.flickerValue, kInf);
    EXPECT_EQ(w.svm.SVMvalue, kInf);
    EXPECT_EQ(w.svmAmplitudeMax1, kInf);
    EXPECT_FALSE(w.svmError);
    EXPECT_EQ(w.lowPassCutoff, 1);
    EXPECT_EQ(w.weightingFilter, 0);
    EXPECT_EQ(w.circuit, 1);
    EXPECT_EQ(w.spectrumPoints, 0);
    // The JEITA record inside a waveform record is built with 66 points, although the waveform's
    // own point count starts at 0.
    EXPECT_EQ(w.jeita.getSpectrum().size(), 66u);

    const MX_SDK::VRR_MeasureData v;
    for (double d : {v.vrrMax, v.vrrMin, v.vrrAve, v.samplingFreq, v.measureTime, v.trendInterval})
        EXPECT_EQ(d, kInf);
    // The flag starts as true while the values are still infinity, so it doesn't mean that a
    // measurement has been made.
    EXPECT_TRUE(v.valid);
}

TEST(MeasureDataDefaults, WaveformRecordCopiesTheFlickerStandardOfItsTime)
{
    const wxString saved = Settings::FlickerStandards;
    // The setting is global, so the record has to take its copy when it is built. It is changed
    // right afterwards to show that the record doesn't read it again.
    Settings::FlickerStandards = "VESA";
    MX_SDK::Waveform_MeasureData w;
    Settings::FlickerStandards = "JEITA";
    EXPECT_EQ(Utf8(w.flickerStandard), "VESA");
    // A copied record takes the standard of its source, not the one in the settings at that
    // moment, which is JEITA here.
    MX_SDK::Waveform_MeasureData copy = w;
    EXPECT_EQ(Utf8(copy.flickerStandard), "VESA");
    Settings::FlickerStandards = saved;
}

// ---- Package records ----

MX_SDK::tagMXSDK2PackageData Package(const char* status, size_t length)
{
    MX_SDK::tagMXSDK2PackageData r;
    // Zeroing the record first means that status bytes beyond the copied length are zero, as the
    // short status texts need.
    std::memset(&r, 0, sizeof r);
    // The length includes the terminator where there is one: "OK00" is passed with 5. It must not
    // exceed the size of the status field.
    std::memcpy(r.status, status, length);
    r.x = 0.31;
    r.y = 0.33;
    r.Lv = 10;
    r.LvfL = 2.918635079604;
    r.T = 6500;
    r.duv = 0.003;
    r.ud = 0.19;
    r.vd = 0.47;
    r.X = 95;
    r.Y = 100;
    r.Z = 108;
    r.ld = -500;
    r.Pe = 12;
    r.dT = 0.2;
    r.FMA = 4.5;
    return r;
}

TEST(PackageDataTest, StatusCodes)
{
    const struct {
        const char* status;
        size_t length;
        int result, code;
    } cases[] = {
        {"OK00", 5, 0, 0},    {"ER20", 5, 426, 20}, {"OK0", 4, 0, 0},     {"ER1", 4, 0, 0}, {"OK04", 5, 0, 4},
        {"ER12", 5, 426, 12}, {"", 1, 0, 0},        {"ER123", 5, 426, 12}};  // no terminator: only the five bytes count
    for (const auto& c : cases) {
        const MX_SDK::tagMXSDK2PackageData r = Package(c.status, c.length);
        MX_SDK::PackageData::t_error e;
        // Both fields start at -7, a value no case expects, so a field that the call doesn't write
        // shows up as a failure.
        e.result = e.code = -7;
        MX_SDK::PackageData::GetPackageErrorCodes(e, r);
        // An ER status gives result 426 and an OK status 0, with the code in the third and fourth
        // characters: "ER20" gives 20. A text too short for two digits, such as "ER1", gives 0 for
        // both.
        EXPECT_EQ(e.result, c.result) << c.status;
        EXPECT_EQ(e.code, c.code) << c.status;
    }
}

TEST_F(BrightnessUnitTest, PackageToColourAndFMARecords)
{
    MX_SDK::ColorMeasureData::mBrightnessUnit = 0;
    MX_SDK::ColorMeasureData d;
    // The package is read under the current brightness unit, so its Lv of 10 counts as fL here and
    // is converted. The value in the fL field is copied unchanged.
    MX_SDK::PackageData::GetColorMeasureData(d, Package("ER20", 5));
    EXPECT_EQ(d.getErrCode(), 20);
    EXPECT_EQ(d.getErrType(), MX_SDK::MEAS_ERR_TYPE_ERROR);
    EXPECT_DOUBLE_EQ(d.getLvCdm(), 34.26259099632);  // the record's Lv was in fL
    EXPECT_EQ(d.getLvfL(), 2.918635079604);
    EXPECT_EQ(d.getsX(), 0.31);
    EXPECT_EQ(d.getsY(), 0.33);
    EXPECT_EQ(d.getX(), 95);
    EXPECT_EQ(d.getY(), 100);
    EXPECT_EQ(d.getZ(), 108);
    EXPECT_EQ(d.getud(), 0.19);
    EXPECT_EQ(d.getvd(), 0.47);
    EXPECT_EQ(d.getT(), 6500);
    EXPECT_EQ(d.getduv(), 0.003);
    EXPECT_EQ(d.getld(), -500);
    EXPECT_EQ(d.getPe(), 12);
    EXPECT_EQ(d.getdT(), 0.2);

    MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
    MX_SDK::PackageData::GetColorMeasureData(d, Package("OK04", 5));
    // The same package under unit 1 keeps its 10, which shows that the unit is applied when the
    // package is read.
    EXPECT_EQ(d.getLvCdm(), 10);
    EXPECT_EQ(d.getErrType(), MX_SDK::MEAS_ERR_TYPE_WARNING);
    // An OK status with code 8 is classed as normal, while code 4 just before gave a warning.
    MX_SDK::PackageData::GetColorMeasureData(d, Package("OK08", 5));
    EXPECT_EQ(d.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);

    MX_SDK::FMA_MeasureData f;
    MX_SDK::PackageData::GetFmaMeasureData(f, Package("ER05", 5));
    EXPECT_EQ(f.getFMA(), 4.5);
    EXPECT_EQ(f.getErrCode(), 5);
    EXPECT_EQ(f.getErrType(), MX_SDK::MEAS_ERR_TYPE_ERROR);
}

TEST(PackageDataTest, ErrorClass)
{
    // Code 0 is normal even with result 426. Code 8 is excused only when the result is 0; together
    // with 426 it is an error.
    EXPECT_EQ(MX_SDK::ClassifyMeasError(426, 0), MX_SDK::MEAS_ERR_TYPE_NORMAL);
    EXPECT_EQ(MX_SDK::ClassifyMeasError(426, 8), MX_SDK::MEAS_ERR_TYPE_ERROR);
    EXPECT_EQ(MX_SDK::ClassifyMeasError(0, 8), MX_SDK::MEAS_ERR_TYPE_NORMAL);
    EXPECT_EQ(MX_SDK::ClassifyMeasError(0, 20), MX_SDK::MEAS_ERR_TYPE_WARNING);
}

// ---- Calibration date ----

TEST(CalibDateTimeTest, RepairsOutOfRangeFieldsBeforeFormatting)
{
    MX_SDK::CalibDateTime t;
    t.year = 2023;
    t.month = 2;
    t.day = 30;
    t.hour = 10;
    t.minute = 61;
    t.second = -5;
    // Format writes its repairs back into the object. A field that is out of range goes to its
    // lowest value and not to the nearest one: 30 February becomes the 1st, and minute 61 becomes
    // 0.
    EXPECT_EQ(Utf8(t.Format("%Y-%m-%d %H:%M:%S")), "2023-02-01 10:00:00");
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.month, 2);

    t.month = 13;  // January for this call only
    EXPECT_EQ(Utf8(t.Format("%Y-%m-%d")), "2023-01-01");
    EXPECT_EQ(t.month, 13);

    MX_SDK::CalibDateTime leap;
    leap.year = 2024;
    leap.month = 2;
    leap.day = 29;
    EXPECT_EQ(Utf8(leap.Format("%Y/%m/%d")), "2024/02/29");
    // The day is checked against the month's length in the given year. Changing only the year
    // makes the 29th invalid, and it is reset to 1.
    leap.year = 2023;
    EXPECT_EQ(Utf8(leap.Format("%Y/%m/%d")), "2023/02/01");
    EXPECT_EQ(leap.day, 1);

    // The month is left at its default of 0, which is printed as January.
    MX_SDK::CalibDateTime zero;
    zero.year = 0;
    zero.hour = 25;
    EXPECT_EQ(Utf8(zero.Format("%Y-%m-%d %H:%M:%S")), "1970-01-01 00:00:00");
    EXPECT_EQ(zero.year, 1970);
    EXPECT_EQ(zero.hour, 0);
}

TEST(CalibDateTimeTest, TimesThatMakeNoDateGiveTheEpochDay)
{
    MX_SDK::CalibDateTime t;
    t.year = 2022;
    t.month = 6;
    t.day = 15;
    t.hour = 24;  // kept: within 0..24, but no time of day
    EXPECT_EQ(Utf8(t.Format("%Y-%m-%d %H:%M:%S")), "1970-01-01 00:00:00");
    EXPECT_EQ(t.hour, 24);
    t.hour = 8;
    // Minute 60 passes the range check but makes no valid time, so the whole date falls back to
    // the epoch. Minute 61 in the test above is out of range and is repaired alone, with the date
    // kept.
    t.minute = 60;
    EXPECT_EQ(Utf8(t.Format("%Y-%m-%d %H:%M:%S")), "1970-01-01 00:00:00");
    t.minute = 30;
    t.second = 59;
    EXPECT_EQ(Utf8(t.Format("%Y-%m-%d %H:%M:%S")), "2022-06-15 08:30:59");
    EXPECT_EQ(Utf8(MX_SDK::CalibDateTime().Format("%Y-%m-%d %H:%M:%S")), "1970-01-01 00:00:00");
}

TEST(CalibrationRecords, Defaults)
{
    const MX_SDK::CalibData c;
    EXPECT_EQ(c.sx + c.sy + c.Lv, 0);
    EXPECT_EQ(c.code, 0);
    const MX_SDK::CalibMemoryData m;
    EXPECT_TRUE(m.channelID.empty());
    EXPECT_EQ(m.calProbeSerialNo, 0);
    EXPECT_EQ(m.calibrationMode, 0);
    EXPECT_EQ(m.ndCalibrationKind, 0);
    EXPECT_EQ(m.targetX + m.targetY + m.targetLv, 0);
    EXPECT_EQ(m.calibDate.year, 1970);
    // The default month is 0, which is no calendar month; Format prints it as January without
    // changing the field.
    EXPECT_EQ(m.calibDate.month, 0);
    EXPECT_EQ(m.calibDate.day, 1);
    EXPECT_FALSE(m.isRead);
    const MX_SDK::DifferenceData diff;
    EXPECT_TRUE(diff.diffX.empty() && diff.diffY.empty() && diff.diffZ.empty());
    EXPECT_EQ(diff.maxAbsDifference, 0);

    MX_SDK::ProbeData p;
    // The overload with one argument takes a fraction and cuts it to a whole mode, so 2.7 gives 2.
    // The overload with two arguments sets the sync value as well.
    p.setSyncMode(2.7);
    EXPECT_EQ(p.getSyncMode(), 2);
    p.setSyncMode(3, 59.94);
    EXPECT_EQ(p.getSyncMode(), 3);
    EXPECT_EQ(p.getSyncVal(), 59.94);

    // Fixes the numbers behind the names, so that a reordering of the enum is noticed.
    EXPECT_EQ(MX_SDK::ICIr_Red, 0);
    EXPECT_EQ(MX_SDK::ICIr_Green, 1);
    EXPECT_EQ(MX_SDK::ICIr_Blue, 2);
    EXPECT_EQ(MX_SDK::ICIr_White, 3);
}

// ---- Series and parameters ----

TEST(WaveformDataTest, LuminanceSeriesConversion)
{
    MX_SDK::WaveformData w;
    EXPECT_EQ(w.luminanceUnit, 1);
    EXPECT_EQ(w.conversionFlag, 1);
    EXPECT_EQ(w.circuit, 1);
    w.data[0] = {1, 2};
    w.data[1] = {1, 2, kInf};
    // Converting to unit 0 multiplies series 1 by 0.2918635079604, so 2 becomes 0.5837270159208.
    // Infinity stays infinity, which keeps the mark for missing values intact.
    w.ConvertDataTo(0);
    EXPECT_EQ(w.luminanceUnit, 0);
    EXPECT_DOUBLE_EQ(w.data[1][0], 0.2918635079604);
    EXPECT_DOUBLE_EQ(w.data[1][1], 0.5837270159208);
    EXPECT_EQ(w.data[1][2], kInf);
    EXPECT_EQ(w.data[0], (std::vector<double>{1, 2}));  // other series untouched
    w.ConvertDataTo(0);                                 // same unit: nothing
    EXPECT_DOUBLE_EQ(w.data[1][0], 0.2918635079604);
    w.ConvertDataTo(1);
    // The way there and back rounds twice, so the result is compared with a small tolerance.
    EXPECT_NEAR(w.data[1][0], 1, 1e-12);
    EXPECT_EQ(w.luminanceUnit, 1);

    w.conversionFlag = 0;  // conversion not allowed: unit and series stay
    w.ConvertDataTo(0);
    EXPECT_EQ(w.luminanceUnit, 1);
    EXPECT_NEAR(w.data[1][0], 1, 1e-12);

    MX_SDK::WaveformData empty;
    empty.ConvertDataTo(0);  // no luminance series: the unit is still recorded
    EXPECT_EQ(empty.luminanceUnit, 0);
    // The conversion must not create an empty luminance series while looking for one.
    EXPECT_TRUE(empty.data.empty());
}

TEST(WaveformDataTest, VRRDataClearKeepsUnitsAndFlags)
{
    MX_SDK::VRRData v;
    v.trend = {1, 2};
    v.time = {0, 1};
    v.raw.data[1] = {3};
    v.filtered.data[1] = {4};
    // Unit and flag are set to 0 because both start at 1; a Clear that reset them would otherwise
    // go unnoticed.
    v.raw.luminanceUnit = 0;
    v.filtered.conversionFlag = 0;
    v.Clear();
    EXPECT_TRUE(v.trend.empty() && v.time.empty() && v.raw.data.empty() && v.filtered.data.empty());
    EXPECT_EQ(v.raw.luminanceUnit, 0);
    EXPECT_EQ(v.filtered.conversionFlag, 0);
}

TEST(WaveformDataTest, AcquisitionParameters)
{
    MX_SDK::WaveformParams w;
    EXPECT_EQ(w.GetCircuit(), 1);
    // A new object reports circuit 1 but holds the interval of circuit 0. Only a call to
    // SetCircuit brings the two together, as the change to 1/30 below shows.
    EXPECT_DOUBLE_EQ(w.GetSamplingInterval(), 1.0 / 3.0);  // the circuit-0 interval
    EXPECT_EQ(w.samplingNumber, 64);
    EXPECT_EQ(w.repetitionFactor, 1);
    EXPECT_EQ(w.syncSamplingIndex, 0);
    EXPECT_DOUBLE_EQ(w.syncFrequency, 59.94);
    EXPECT_EQ(w.frequencyResolution, 0);
    EXPECT_EQ(w.syncMode, 0);
    // The check passes although the sync mode, the sampling index and the frequency resolution are
    // 0. The lines below show that the repetition factor and the sampling interval do count.
    EXPECT_TRUE(w.isParamsNotZero());
    w.SetCircuit(1);
    EXPECT_DOUBLE_EQ(w.GetSamplingInterval(), 1.0 / 30.0);
    w.SetCircuit(0);
    EXPECT_DOUBLE_EQ(w.GetSamplingInterval(), 1.0 / 3.0);
    w.repetitionFactor = 0;
    EXPECT_FALSE(w.isParamsNotZero());
    w.repetitionFactor = 1;
    w.SetSamplingInterval(0);
    EXPECT_FALSE(w.isParamsNotZero());

    MX_SDK::VRRParams v;
    EXPECT_EQ(v.GetCircuit(), 1);
    EXPECT_EQ(v.samplingNumber, 64);
    // As with the waveform parameters, the default frequency belongs to circuit 0 although circuit
    // 1 is reported. SetCircuit(1) changes it to 4000.0.
    EXPECT_EQ(v.samplingFrequency, 3000.0);
    EXPECT_EQ(v.trendInterval, 0.15);
    EXPECT_EQ(v.measureTime, 1.0);
    v.SetCircuit(1);
    EXPECT_EQ(v.samplingFrequency, 4000.0);
    v.SetCircuit(0);
    EXPECT_EQ(v.samplingFrequency, 3000.0);
    EXPECT_EQ(v.GetCircuit(), 0);

    MX_SDK::WeightingFactorData f;
    EXPECT_FALSE(f.IsWFUserDefined());
    f.flag = 1;
    EXPECT_TRUE(f.IsWFUserDefined());
    // Only the value 1 means user defined; the flag isn't a plain test for non-zero.
    f.flag = 2;
    EXPECT_FALSE(f.IsWFUserDefined());
}

TEST(ColorVolumePatternTest, SurfacePointsOfTheRgbCube)
{
    const int points[] = {3752, 3458, 3176, 2906, 2648, 2402, 2168, 1946, 1736, 1538, 1352, 1178, 1016,
                          866,  728,  602,  488,  386,  296,  218,  152,  98,   56,   26,   8};
    // The size is asserted first because the loop indexes the table up to 24.
    ASSERT_EQ(ColorVolume::aMeasColorPattern.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        // The entries run from 26 steps per edge down to 2.
        const int n = 26 - i;
        EXPECT_EQ(ColorVolume::aMeasColorPattern[i], std::make_pair(points[i], n)) << i;
        // Checks the expected list against its formula, the whole cube less its inner cube: 26³ −
        // 24³ = 17576 − 13824 = 3752. With 2 steps nothing lies inside, so all 8 points are on the
        // surface.
        EXPECT_EQ(points[i], n * n * n - (n - 2) * (n - 2) * (n - 2));
    }
}

}  // namespace
