// Unit changes convert the values the records hold, in full precision,
// never the texts shown; invalid values stay invalid; the cells then show
// the records' texts with "." whatever the process locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Formatter.h"
#include "mainwindow/LuminanceUnitConversion.h"

namespace {

using Chroma::LuminanceUnitConversion;
constexpr int kCd = LuminanceUnitConversion::kUnitCdm2;
constexpr int kFl = LuminanceUnitConversion::kUnitFootLambert;
constexpr double kInf = std::numeric_limits<double>::infinity();
// The factors of the program's conversion (Chroma::Formatter).
constexpr double kFlToCd = 3.426259099632;
// The two factors are rounded, and their product falls short of 1 by about 1.6e-13. A value
// converted there and back is therefore close to the old one but not equal to it, which sets the
// tolerances used below.
constexpr double kCdToFl = 0.2918635079604;

// Turns a cell's text into UTF-8 bytes, so that it can be searched for a decimal comma and printed
// when a check fails.
std::string U8(const wxString& text) { return std::string(text.utf8_str()); }

TEST(LuminanceUnit, TheUnitFollowsTheInstrumentOnlyWhileItCanBeChosen)
{
    // The arguments are whether the unit can be changed, the current unit and the one the
    // instrument reports. With false the current unit stays, whatever was reported.
    EXPECT_EQ(LuminanceUnitConversion::LuminanceUnitAfterQuery(true, kCd, kFl), kFl);
    EXPECT_EQ(LuminanceUnitConversion::LuminanceUnitAfterQuery(true, kFl, kCd), kCd);
    EXPECT_EQ(LuminanceUnitConversion::LuminanceUnitAfterQuery(false, kCd, kFl), kCd);
    EXPECT_EQ(LuminanceUnitConversion::LuminanceUnitAfterQuery(false, kFl, kCd), kFl);
}

TEST(LuminanceUnit, ConversionIsExactBothWays)
{
    // The expected values are formed by the same single multiplication, so exact equality is right
    // here; a conversion that rounds or goes another way round would fail.
    for (double v : {0.0, 1.0, 123.456789012345, 0.000123456789, 98765.4321}) {
        EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(v, kFl, kCd), v * kFlToCd) << v;
        EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(v, kCd, kFl), v * kCdToFl) << v;
        const double back =
            LuminanceUnitConversion::ConvertLuminance(LuminanceUnitConversion::ConvertLuminance(v, kCd, kFl), kFl, kCd);
        // The tolerance is relative, so it suits 0.000123 as well as 98765. For 0.0 it becomes 0
        // and the round trip has to give exactly 0.
        EXPECT_NEAR(back, v, 1e-12 * std::fabs(v)) << v;
        // Same unit: untouched; any unit other than 1 is fL.
        EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(v, kCd, kCd), v);
        // Unit 7 counts as foot-lambert, so going from foot-lambert to 7 is no change.
        EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(v, kFl, 7), v);
    }
}

TEST(LuminanceUnit, InvalidValuesStay)
{
    EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(kInf, kFl, kCd), kInf);
    EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(kInf, kCd, kFl), kInf);
    EXPECT_EQ(LuminanceUnitConversion::ConvertLuminance(-kInf, kCd, kFl), -kInf);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(LuminanceUnitConversion::ConvertLuminance(std::nan(""), kCd, kFl)));
}

// Three records for the conversions, which change them in place: an ordinary one, one with
// infinite values and one with a very small Y. GoogleTest builds a new fixture for each test, so
// no test sees rows another has converted.
class JEITARows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_rows.resize(3);
        m_rows[0].setY(123.456789012345);
        m_rows[0].setLv(45.678901234567);
        m_rows[1].setY(kInf);  // shown as the invalid-value text
        m_rows[1].setLv(kInf);
        m_rows[2].setY(0.0012345678);
        m_rows[2].setLv(7.0);
    }
    std::vector<MX_SDK::JEITA_MeasureData> m_rows;
};

TEST_F(JEITARows, TheFlickerCircuitConvertsYAndShowsItsRecordText)
{
    EXPECT_EQ(LuminanceUnitConversion::JEITALuminanceColumn(true), 0);
    // With true the Y values are converted, column 0 of the table, and the returned cells hold one
    // text per record. Row 0 goes from 123.4568 to about 422.995.
    const std::vector<wxString> cells = LuminanceUnitConversion::ConvertJEITARecords(m_rows, kFl, kCd, true);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(m_rows[0].getY(), 123.456789012345 * kFlToCd);
    EXPECT_EQ(m_rows[0].getLv(), 45.678901234567);  // the other column stays
    EXPECT_EQ(m_rows[1].getY(), kInf);
    EXPECT_EQ(m_rows[2].getY(), 0.0012345678 * kFlToCd);
    for (size_t i = 0; i < cells.size(); ++i) {
        // The formatter reads the record after the conversion, so this holds only if the cell's
        // text was made from the new value.
        EXPECT_EQ(cells[i], Chroma::Formatter::getY(m_rows[i])) << i;
        EXPECT_EQ(U8(cells[i]).find(','), std::string::npos) << U8(cells[i]);
    }
    EXPECT_EQ(cells[1], Chroma::Formatter::InvalidText);
    double shown = 0;
    // ToCDouble reads the text by the rules of the C locale, where the decimal sign is a point.
    // The wide tolerance below allows for the rounding of the digits shown.
    ASSERT_TRUE(cells[0].ToCDouble(&shown)) << U8(cells[0]);
    EXPECT_NEAR(shown, m_rows[0].getY(), 1e-3);
}

TEST_F(JEITARows, TheXYZCircuitConvertsLv)
{
    EXPECT_EQ(LuminanceUnitConversion::JEITALuminanceColumn(false), 2);
    // With false the conversion moves to Lv, column 2, and Y stays. Row 0 goes from 45.6789 to
    // about 13.332.
    const std::vector<wxString> cells = LuminanceUnitConversion::ConvertJEITARecords(m_rows, kCd, kFl, false);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(m_rows[0].getLv(), 45.678901234567 * kCdToFl);
    EXPECT_EQ(m_rows[0].getY(), 123.456789012345);
    EXPECT_EQ(m_rows[1].getLv(), kInf);
    EXPECT_EQ(m_rows[2].getLv(), 7.0 * kCdToFl);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i], Chroma::Formatter::getLv(m_rows[i])) << i;
    EXPECT_EQ(cells[1], Chroma::Formatter::InvalidText);
}

TEST_F(JEITARows, RepeatedChangesKeepFullPrecision)
{
    // Back and forth ten times: each change multiplies the record's own
    // value; a conversion through the shown digits would drift by their
    // rounding.
    double y0 = 123.456789012345, y2 = 0.0012345678;
    // The expected values repeat the two multiplications in the same order as the records go
    // through them. Multiplying by a ready-made product of the factors would round differently and
    // break the exact comparison after the loop.
    for (int i = 0; i < 10; ++i) {
        LuminanceUnitConversion::ConvertJEITARecords(m_rows, kCd, kFl, true);
        LuminanceUnitConversion::ConvertJEITARecords(m_rows, kFl, kCd, true);
        y0 = y0 * kCdToFl * kFlToCd;
        y2 = y2 * kCdToFl * kFlToCd;
    }
    EXPECT_EQ(m_rows[0].getY(), y0);
    EXPECT_EQ(m_rows[2].getY(), y2);
    // Ten round trips add up to a relative shift of about 1.6e-12, which is inside this limit.
    EXPECT_NEAR(m_rows[0].getY(), 123.456789012345, 1e-11 * 123.456789012345);
    EXPECT_NEAR(m_rows[2].getY(), 0.0012345678, 1e-11 * 0.0012345678);
    EXPECT_EQ(m_rows[1].getY(), kInf);
}

TEST_F(JEITARows, NoChangeOfUnitConvertsNothing)
{
    const std::vector<wxString> cells = LuminanceUnitConversion::ConvertJEITARecords(m_rows, kCd, kCd, true);
    EXPECT_EQ(m_rows[0].getY(), 123.456789012345);
    EXPECT_EQ(m_rows[2].getY(), 0.0012345678);
    EXPECT_EQ(cells[0], Chroma::Formatter::getY(m_rows[0]));
}

// Builds an acquisition in cd/m2 with only the luminance series filled, raw and filtered apart.
// The tests read that series back as index 1.
MX_SDK::VRRData Acquisition(const std::vector<double>& raw, const std::vector<double>& filtered)
{
    MX_SDK::VRRData data;
    data.raw.luminanceUnit = kCd;
    data.filtered.luminanceUnit = kCd;
    data.raw.data[MX_SDK::kLuminanceSeries] = raw;
    data.filtered.data[MX_SDK::kLuminanceSeries] = filtered;
    return data;
}

TEST(LuminanceUnitVRR, SamplesAndStatisticsFollowTheUnit)
{
    // The filtered samples differ from the raw ones so that the source of the statistics shows.
    // Filtered gives minimum 12 and average 84 / 4 = 21, raw would give 10 and 20. The maximum is
    // 30 in both and tells nothing about the source.
    MX_SDK::VRRData data = Acquisition({10.0, 20.0, 30.0}, {12.0, 18.0, 24.0, 30.0});
    MX_SDK::VRR_MeasureData result;
    EXPECT_TRUE(LuminanceUnitConversion::ConvertVRRAcquisition(data, result, kFl));
    EXPECT_EQ(data.raw.luminanceUnit, kFl);
    EXPECT_EQ(data.filtered.luminanceUnit, kFl);
    EXPECT_EQ(data.raw.data[1][2], 30.0 * kCdToFl);
    EXPECT_EQ(data.filtered.data[1][0], 12.0 * kCdToFl);
    // The statistics may be scaled after the averaging or taken from scaled samples, and the last
    // bits can differ, so these are compared with a small tolerance.
    EXPECT_DOUBLE_EQ(result.waveform.minimum[1], 12.0 * kCdToFl);
    EXPECT_DOUBLE_EQ(result.waveform.maximum[1], 30.0 * kCdToFl);
    EXPECT_DOUBLE_EQ(result.waveform.average[1], 21.0 * kCdToFl);

    // The texts come in the order maximum, minimum, average.
    const auto texts = LuminanceUnitConversion::VRRColumnTexts(result);
    EXPECT_EQ(texts[0], Chroma::Formatter::getVRRMax(result));
    EXPECT_EQ(texts[1], Chroma::Formatter::getVRRMin(result));
    EXPECT_EQ(texts[2], Chroma::Formatter::getVRRAve(result));
    EXPECT_NE(texts[0], Chroma::Formatter::InvalidText);
    EXPECT_EQ(U8(texts[0]).find(','), std::string::npos) << U8(texts[0]);

    // The same unit again: nothing changes.
    EXPECT_FALSE(LuminanceUnitConversion::ConvertVRRAcquisition(data, result, kFl));
    EXPECT_EQ(data.raw.data[1][2], 30.0 * kCdToFl);
    EXPECT_DOUBLE_EQ(result.waveform.maximum[1], 30.0 * kCdToFl);
}

TEST(LuminanceUnitVRR, AnEmptyAcquisitionKeepsItsInvalidResult)
{
    MX_SDK::VRRData data = Acquisition({}, {});
    MX_SDK::VRR_MeasureData result;
    // The unit changes even with no samples, so the call still reports a change. There is nothing
    // to average, and the statistics must stay infinite, not become 0.
    EXPECT_TRUE(LuminanceUnitConversion::ConvertVRRAcquisition(data, result, kFl));
    EXPECT_EQ(result.waveform.maximum[1], kInf);
    EXPECT_EQ(result.waveform.minimum[1], kInf);
    EXPECT_EQ(result.waveform.average[1], kInf);
    EXPECT_EQ(LuminanceUnitConversion::VRRColumnTexts(result)[0], Chroma::Formatter::InvalidText);
}

TEST(LuminanceUnitWaveform, WithoutAResultTheShownValuesAreInvalid)
{
    const MX_SDK::WaveformData empty;
    // A null result stands for no measurement yet. The record then takes its weighting filter from
    // the second argument, and all its values are infinite.
    const MX_SDK::Waveform_MeasureData record =
        LuminanceUnitConversion::WaveformRecordForUnit(nullptr, 3, empty, empty);
    EXPECT_EQ(record.weightingFilter, 3);
    for (int key = 0; key <= 4; ++key) {
        EXPECT_EQ(record.maximum[key], kInf) << key;
        EXPECT_EQ(record.minimum[key], kInf) << key;
        EXPECT_EQ(record.average[key], kInf) << key;
    }
    EXPECT_EQ(record.flickerValue, kInf);
    EXPECT_EQ(Chroma::Formatter::getMax(record, 1), Chroma::Formatter::InvalidText);
}

// The second argument picks the series: 0 takes raw, 1 takes filtered. The first sample sets give
// (1 + 2 + 6) / 3 = 3 and (4 + 8) / 2 = 6. The record keeps the weighting filter of the newest
// result, 1, even when 0 is passed.
TEST(LuminanceUnitWaveform, StatisticsComeFromTheWeightedSeriesOnlyWithAFilter)
{
    MX_SDK::WaveformData raw, filtered;
    raw.data[1] = {1.0, 2.0, 6.0};
    raw.data[0] = {4.0, 8.0};
    filtered.data[1] = {10.0, 30.0};

    MX_SDK::Waveform_MeasureData newest;
    newest.flickerValue = -12.5;
    newest.weightingFilter = 1;

    const auto unweighted = LuminanceUnitConversion::WaveformRecordForUnit(&newest, 0, raw, filtered);
    EXPECT_EQ(unweighted.flickerValue, -12.5);  // the newest result's own values stay
    EXPECT_EQ(unweighted.weightingFilter, 1);
    EXPECT_DOUBLE_EQ(unweighted.minimum[1], 1.0);
    EXPECT_DOUBLE_EQ(unweighted.maximum[1], 6.0);
    EXPECT_DOUBLE_EQ(unweighted.average[1], 3.0);
    EXPECT_DOUBLE_EQ(unweighted.average[0], 6.0);
    // Key 2 has no samples in either set, so its statistics are infinite.
    EXPECT_EQ(unweighted.maximum[2], kInf);

    const auto weighted = LuminanceUnitConversion::WaveformRecordForUnit(&newest, 1, raw, filtered);
    EXPECT_DOUBLE_EQ(weighted.minimum[1], 10.0);
    EXPECT_DOUBLE_EQ(weighted.maximum[1], 30.0);
    EXPECT_DOUBLE_EQ(weighted.average[1], 20.0);
    // Raw has samples for key 0 but filtered has none. The result is invalid and does not fall
    // back to the raw maximum of 8.
    EXPECT_EQ(weighted.maximum[0], kInf);  // no weighted X series
}

}  // namespace
