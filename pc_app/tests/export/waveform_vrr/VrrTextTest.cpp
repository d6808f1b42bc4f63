// The text of one VRR measurement (file and clipboard forms) and its range
// table: golden files in both decimal marks and both catalog set-ups, read
// back by the tests' own CSV reader, and the rules of the cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaveformVrrSupport.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using Chroma::RangeDataSelection;
using exporttest::Utf8;
using wvtest::Lines;
using wvtest::Range;

class VrrGoldenTest : public wvtest::GoldenTest {
protected:
    std::string File(const wxString& text)
    {
        return Written([&](wxFile* f) { return DataManager::CsvSave(text, f); });
    }
};

// Splits a prepared text's file: BOM, then well-formed cells.
csvreader::Parsed Read(const std::string& bytes, char mark, bool lastLineEnds)
{
    EXPECT_EQ(bytes.compare(0, 3, csvreader::kBom), 0) << "no byte-order mark";
    csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), mark == ',' ? ';' : ',', lastLineEnds);
    EXPECT_EQ(parsed.error, "");
    return parsed;
}

TEST_P(VrrGoldenTest, OneMeasurementOfTenSamplesAndFourTrendValues)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    MX_SDK::VRRData store = wvtest::Store(10, 4);
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        const wxString sep = Chroma::Formatter::getLocalizedCsvSeparator();
        const std::string bytes = File(DataManager::PrepareVRRData(record, store, sep, true));
        ExpectGolden(std::string("vrr_measurement_") + MarkName(mark) + ".csv", bytes);

        const csvreader::Parsed file = Read(bytes, *mark, false);
        // Date, time, five lines of conditions and statistics, the empty
        // line, the column titles and ten rows.
        ASSERT_EQ(file.records.size(), 19u);
        for (size_t i = 2; i < 7; ++i)
            EXPECT_EQ(file.records[i].fields.size(), 4u) << i;
        EXPECT_EQ(file.records[4].fields[1], *mark == '.' ? "12.35 %" : "12,35 %");
        for (size_t row = 0; row < 10; ++row) {
            const std::vector<std::string>& f = file.records[9 + row].fields;
            ASSERT_EQ(f.size(), 4u) << row;
            for (size_t c = 0; c < 3; ++c)
                EXPECT_TRUE(csvreader::IsNumber(f[c], *mark)) << row << ": " << f[c];
            // The trend ends with the series: rows 6 to 9.
            EXPECT_EQ(f[3].empty(), row < 6) << row;
        }
        EXPECT_EQ(file.records[15].fields[3], "1" + std::string(mark) + "25");
        EXPECT_EQ(file.records[18].fields[3], "2" + std::string(mark) + "75");
    }
    // The clipboard form: tabs, ".", no BOM and no line end after the last
    // row, whatever the decimal mark.
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        ExpectGolden("vrr_measurement_clipboard.tsv", Utf8(DataManager::PrepareVRRData(record, store, "\t", false)));
    }
}

TEST_P(VrrGoldenTest, RangeTableOfSetAndUnsetRanges)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    MX_SDK::VRRData store = wvtest::Store(10, 4);  // trend values on samples 6 to 9
    // A set range, (3, 3), (-1, 5), one past the series, one ending before
    // the trend.
    std::vector<RangeDataSelection> ranges = {Range(1, 8), Range(3, 3), Range(-1, 5), Range(5, 12), Range(0, 4)};
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        const wxString sep = Chroma::Formatter::getLocalizedCsvSeparator();
        const std::string bytes = File(DataManager::PrepareVRRData(nullptr, record, store, ranges.data(), 0, sep));
        ExpectGolden(std::string("vrr_ranges_") + MarkName(mark) + ".csv", bytes);

        const csvreader::Parsed file = Read(bytes, *mark, true);
        // Six lines of the record, the empty line, the column titles, the
        // whole record, and an empty line before each of the five ranges.
        ASSERT_EQ(file.records.size(), 19u);
        EXPECT_EQ(file.records[0].fields[1], "1");
        EXPECT_EQ(file.records[7].fields.size(), 7u);
        const auto d = [&](const char* text) {
            std::string s = text;
            for (char& c : s)
                if (c == '.')
                    c = *mark;
            return s;
        };
        using Cells = std::vector<std::string>;
        const auto cells = [&](size_t record) {
            Cells c = file.records[record].fields;
            EXPECT_EQ(c.size(), 8u) << record;
            EXPECT_EQ(c.back(), "") << "every cell followed by the separator";
            return Cells(c.begin() + 1, c.end() - 1);
        };
        EXPECT_EQ(cells(8), (Cells{d("0.000000"), d("0.009000"), d("2.47 %"), d("12.35 %"), d("0.50 %"), d("3.14 %")}));
        // Trend values 1 and 2 after the one on sample 1, up to the one on
        // sample 8 (the trend's first three values).
        EXPECT_EQ(cells(10), (Cells{d("0.001000"), d("0.008000"), d("2.47 %"), d("2.25 %"), d("1.25 %"), d("1.75 %")}));
        const Cells unset(6, "----");
        EXPECT_EQ(cells(12), unset);
        EXPECT_EQ(cells(14), unset);
        EXPECT_EQ(cells(16), unset);
        EXPECT_EQ(cells(18), (Cells{d("0.000000"), d("0.004000"), d("2.48 %"), "----", "----", "----"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogs, VrrGoldenTest, ::testing::Bool(), wvtest::CatalogName);

class VrrTextTest : public wvtest::WriterTest {};

TEST_F(VrrTextTest, RecordWithoutResultShowsNoStatistics)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    record.valid = false;
    MX_SDK::VRRData store = wvtest::Store(3, 1);
    const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareVRRData(record, store, ",", true)));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4], "VRR_FLICKER_INDEX_TREND_MAX_LABEL,----,VRR_WEIGHTED_DATA_MAX_LABEL,----");
    EXPECT_EQ(lines[5], "VRR_FLICKER_INDEX_TREND_MIN_LABEL,----,VRR_WEIGHTED_DATA_MIN_LABEL,----");
    EXPECT_EQ(lines[6], "VRR_FLICKER_INDEX_TREND_AVE_LABEL,----,VRR_WEIGHTED_DATA_AVE_LABEL,----");
    // Its samples are written as they are.
    EXPECT_EQ(lines[9], "0,100,10,");
    EXPECT_EQ(lines[11], "0.002,101,10.25,1.25");
}

TEST_F(VrrTextTest, RecordWithoutSamplesEndsWithTheColumnTitles)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    for (MX_SDK::VRRData store : {wvtest::Store(0, 0), MX_SDK::VRRData()}) {
        const std::string text = Utf8(DataManager::PrepareVRRData(record, store, ",", true));
        const std::string titles =
            "GRAPH_SEC_AXIS_LABEL,WAVEFORM_ORIGINAL_DATA_LABEL,WAVEFORM_WEIGHTED_DATA_LABEL,VRR_TREND_CHECK\n";
        ASSERT_GE(text.size(), titles.size());
        EXPECT_EQ(text.substr(text.size() - titles.size()), titles);
    }
}

// A store whose time axis or weighted series is shorter than its samples
// leaves those cells empty; values that are not finite are "----".
TEST_F(VrrTextTest, ShortSeriesLeaveCellsEmpty)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    record.measureTime = wvtest::kInf;
    record.trendInterval = wvtest::kNaN;
    record.vrrMax = wvtest::kInf;
    MX_SDK::VRRData store = wvtest::Store(4, 2);
    store.time.resize(2);
    store.filtered.data[MX_SDK::kLuminanceSeries].resize(3);
    store.raw.data[MX_SDK::kLuminanceSeries][1] = wvtest::kNaN;
    const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareVRRData(record, store, ",", true)));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "VRR_SAMPLING_FREQ_LABEL,3000.0,VRR_MEASURE_TIME_LABEL,----");
    EXPECT_EQ(lines[3], "VRR_WEIGHTING_FACTOR_LABEL,JEITA,VRR_WINDOW_VRRF_LABEL,----");
    EXPECT_EQ(lines[4], "VRR_FLICKER_INDEX_TREND_MAX_LABEL,----,VRR_WEIGHTED_DATA_MAX_LABEL,10.2500");
    EXPECT_EQ(lines[9], "0,100,10,");
    EXPECT_EQ(lines[10], "0.001,----,10.125,");
    EXPECT_EQ(lines[11], ",101,10.25,1.25");
    EXPECT_EQ(lines[12], ",101.5,,1.75");
}

// The file form quotes a user weighting file's name; the clipboard form
// gives it bare, with its control characters as spaces.
TEST_F(VrrTextTest, UserWeightingFileNameQuotedOnlyInTheFile)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    record.waveform.weightingFilter = 5;
    record.waveform.weightingFileName = "+my\tcurve.csv";
    MX_SDK::VRRData store = wvtest::Store(1, 1);
    EXPECT_EQ(Lines(Utf8(DataManager::PrepareVRRData(record, store, ",", true)))[3],
              "VRR_WEIGHTING_FACTOR_LABEL,\"'+my\tcurve.csv\",VRR_WINDOW_VRRF_LABEL,0.150");
    EXPECT_EQ(Lines(Utf8(DataManager::PrepareVRRData(record, store, "\t", false)))[3],
              "VRR_WEIGHTING_FACTOR_LABEL\t+my curve.csv\tVRR_WINDOW_VRRF_LABEL\t0.150");
}

// The six value cells of range row r (1 to 5) of a range table.
std::vector<std::string> RangeCells(const std::string& table, int r)
{
    const std::vector<std::string> lines = Lines(table);
    const std::string& row = lines.at(static_cast<size_t>(8 + 2 * r));
    const csvreader::Parsed parsed = csvreader::Split(row + "\n", ',');
    std::vector<std::string> cells = parsed.records.at(0).fields;
    EXPECT_EQ(cells.size(), 8u) << row;
    return std::vector<std::string>(cells.begin() + 1, cells.end() - 1);
}

TEST_F(VrrTextTest, RangeTrendStatisticsAndRangesOutsideTheRecord)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    MX_SDK::VRRData store = wvtest::Store(10, 4);  // trend 1.25, 1.75, 2.25, 2.75 on samples 6 to 9
    std::vector<RangeDataSelection> ranges = {Range(6, 9), Range(7, 9), Range(0, 6), Range(8, 2), Range(0, 5)};
    const std::string table = Utf8(DataManager::PrepareVRRData(nullptr, record, store, ranges.data(), 4, ","));
    EXPECT_EQ(Lines(table)[0], "VRR_TABLE_NO_LABEL,5");
    using Cells = std::vector<std::string>;
    EXPECT_EQ(RangeCells(table, 1), (Cells{"0.006000", "0.009000", "2.48 %", "2.75 %", "1.75 %", "2.25 %"}));
    EXPECT_EQ(RangeCells(table, 2), (Cells{"0.007000", "0.009000", "2.47 %", "2.75 %", "2.25 %", "2.50 %"}));
    // The trend value on its last sample only.
    EXPECT_EQ(RangeCells(table, 3), (Cells{"0.000000", "0.006000", "2.47 %", "1.25 %", "1.25 %", "1.25 %"}));
    // A start after the end counts as not set.
    EXPECT_EQ(RangeCells(table, 4), Cells(6, "----"));
    // Ends on the sample before the trend's first.
    EXPECT_EQ(RangeCells(table, 5), (Cells{"0.000000", "0.005000", "2.47 %", "----", "----", "----"}));
    EXPECT_EQ(table.substr(table.size() - 2), ",\n");
}

TEST_F(VrrTextTest, RangeTableOfARecordWithoutResultOrSamples)
{
    std::vector<RangeDataSelection> ranges = {Range(0, 2), Range(1, 2), Range(-1, -1), Range(0, 1), Range(2, 0)};
    MX_SDK::VRR_MeasureData invalid = wvtest::Vrr();
    invalid.valid = false;
    MX_SDK::VRRData store = wvtest::Store(3, 0);
    std::string table = Utf8(DataManager::PrepareVRRData(nullptr, invalid, store, ranges.data(), 0, ","));
    EXPECT_EQ(Lines(table)[8], "VRR_RANGE_CSV_ALL_RANGE,----,----,----,----,----,----,");
    // Ranges are still shown; no trend gives "----".
    EXPECT_EQ(RangeCells(table, 1),
              (std::vector<std::string>{"0.000000", "0.002000", "2.47 %", "----", "----", "----"}));

    // A valid record whose store is empty: no times, no range inside it.
    MX_SDK::VRR_MeasureData valid = wvtest::Vrr();
    MX_SDK::VRRData empty;
    table = Utf8(DataManager::PrepareVRRData(nullptr, valid, empty, ranges.data(), 0, ","));
    EXPECT_EQ(Lines(table)[8], "VRR_RANGE_CSV_ALL_RANGE,----,----,2.47 %,12.35 %,0.50 %,3.14 %,");
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(RangeCells(table, r), std::vector<std::string>(6, "----")) << r;
}

// A flicker index over a zero mean is "----", never "inf" or "nan".
TEST_F(VrrTextTest, FlickerIndexOverAZeroMean)
{
    MX_SDK::VRR_MeasureData record = wvtest::Vrr();
    record.waveform.average[MX_SDK::kLuminanceSeries] = 0;
    MX_SDK::VRRData store = wvtest::Store(4, 0);
    store.filtered.data[MX_SDK::kLuminanceSeries].assign(4, 0.0);
    std::vector<RangeDataSelection> ranges = {Range(0, 3), RangeDataSelection(), RangeDataSelection(),
                                              RangeDataSelection(), RangeDataSelection()};
    const std::string table = Utf8(DataManager::PrepareVRRData(nullptr, record, store, ranges.data(), 0, ","));
    EXPECT_EQ(Lines(table)[8], "VRR_RANGE_CSV_ALL_RANGE,0.000000,0.003000,----,12.35 %,0.50 %,3.14 %,");
    EXPECT_EQ(RangeCells(table, 1), (std::vector<std::string>{"0.000000", "0.003000", "----", "----", "----", "----"}));
}

TEST(RangeDataSelection, SetOnlyWithTwoDifferentIndexes)
{
    RangeDataSelection r;
    EXPECT_EQ(r.start, -1);
    EXPECT_EQ(r.end, -1);
    EXPECT_FALSE(r.IsSet());
    EXPECT_TRUE(Range(0, 1).IsSet());
    EXPECT_TRUE(Range(5, 2).IsSet());
    EXPECT_FALSE(Range(3, 3).IsSet());
    EXPECT_FALSE(Range(-1, 5).IsSet());
    EXPECT_FALSE(Range(5, -1).IsSet());
    r = Range(2, 7);
    r.Clear();
    EXPECT_EQ(r.start, -1);
    EXPECT_EQ(r.end, -1);
}

}  // namespace
