// The VRR list file: records side by side, seven cells each, every cell
// followed by the separator, no line end after the last row; its progress
// count; golden files in both decimal marks and both catalog set-ups, read
// back by the tests' own CSV reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/wfstream.h>

#include "WaveformVrrSupport.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;

// Two records of 3 and 5 samples (2 and 3 trend values), the second with a
// comment that starts a formula and a user weighting file.
struct TwoRecords {
    std::vector<MX_SDK::VRR_MeasureData> list;
    std::vector<MX_SDK::VRRData> data;
};

TwoRecords ThreeAndFiveSamples()
{
    TwoRecords t;
    t.list.push_back(wvtest::Vrr("first \"one\""));
    MX_SDK::VRR_MeasureData second = wvtest::Vrr("=1+1");
    second.valid = false;
    second.waveform.weightingFilter = 5;
    second.waveform.weightingFileName = "my;file.csv";
    second.waveform.setDate(wvtest::Moment() + wxTimeSpan(1, 2, 3));
    t.list.push_back(second);
    t.data.push_back(wvtest::Store(3, 2));
    t.data.push_back(wvtest::Store(5, 3, 200));
    return t;
}

class VrrListGoldenTest : public wvtest::GoldenTest {
protected:
    std::string WriteList(const TwoRecords& t, bool* result = nullptr)
    {
        return Written(
            [&](wxFile* f) {
                wxFileOutputStream out(*f);
                return DataManager::CsvSave(t.list, t.data, Chroma::Formatter::getLocalizedCsvSeparator(), out);
            },
            result);
    }
};

TEST_P(VrrListGoldenTest, ListOfThreeAndFiveSamples)
{
    const TwoRecords t = ThreeAndFiveSamples();
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        DataManager::csvSaveProgress_ProcessedItems = 0;
        const std::string bytes = WriteList(t);
        ExpectGolden(std::string("vrr_list_") + MarkName(mark) + ".csv", bytes);
        // 30 units a record, 4 a sample.
        EXPECT_EQ(DataManager::csvSaveProgress_ProcessedItems.load(), 2u * 30 + 4 * 8);

        ASSERT_EQ(bytes.compare(0, 3, csvreader::kBom), 0);
        ASSERT_NE(bytes.back(), '\n') << "a line end after the last row";
        const char separator = *mark == '.' ? ',' : ';';
        const csvreader::Parsed file = csvreader::Split(bytes.substr(3), separator, false);
        ASSERT_EQ(file.error, "");
        // Nine lines above the data with the empty line after the eighth,
        // then rows 0 to 4.
        ASSERT_EQ(file.records.size(), 15u);
        for (size_t i = 0; i < file.records.size(); ++i) {
            const std::vector<std::string>& f = file.records[i].fields;
            if (i == 8) {
                EXPECT_EQ(f, std::vector<std::string>{""});
                continue;
            }
            // Every cell, the last included, is followed by the separator.
            ASSERT_EQ(f.size(), 15u) << "line " << i;
            EXPECT_EQ(f[14], "") << "line " << i;
        }
        EXPECT_EQ(file.records[0].fields[1], "1");
        EXPECT_EQ(file.records[0].fields[8], "2");
        EXPECT_EQ(file.records[2].fields[3], "first \"one\"");
        EXPECT_EQ(file.records[2].fields[10], "'=1+1");
        EXPECT_EQ(file.records[4].fields[8], "my;file.csv");
        EXPECT_TRUE(file.records[4].quoted[8]);
        // The second record has no result: its statistics are "----".
        EXPECT_EQ(file.records[5].fields[8], "----");
        EXPECT_EQ(file.records[5].fields[10], "----");
        for (size_t row = 0; row < 5; ++row) {
            const std::vector<std::string>& f = file.records[10 + row].fields;
            // The first record: numbers on its rows, the trend from row 1,
            // seven empty cells past its samples (rows 3 and 4).
            for (size_t c = 0; c < 7; ++c) {
                if (row >= 3 || c > 3) {
                    EXPECT_EQ(f[c], "") << row << " " << c;
                } else if (c == 3) {
                    EXPECT_EQ(f[c].empty(), row < 1) << row;
                } else {
                    EXPECT_TRUE(csvreader::IsNumber(f[c], *mark)) << row << " " << c << ": " << f[c];
                }
            }
            for (size_t c = 7; c < 10; ++c)
                EXPECT_TRUE(csvreader::IsNumber(f[c], *mark)) << row << " " << c << ": " << f[c];
            EXPECT_EQ(f[10].empty(), row < 2) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogs, VrrListGoldenTest, ::testing::Bool(), wvtest::CatalogName);

class VrrListTest : public wvtest::WriterTest {};

// A record whose store lacks a series, or has a short one, leaves cells
// empty; a list longer than its stores gives empty records.
TEST_F(VrrListTest, ShortAndMissingSeriesLeaveCellsEmpty)
{
    std::vector<MX_SDK::VRR_MeasureData> list = {wvtest::Vrr(), wvtest::Vrr(), wvtest::Vrr()};
    std::vector<MX_SDK::VRRData> data = {wvtest::Store(3, 1), MX_SDK::VRRData()};
    data[0].filtered.data.clear();
    data[0].time.resize(2);
    data[0].raw.data[MX_SDK::kLuminanceSeries][1] = wvtest::kInf;
    DataManager::csvSaveProgress_ProcessedItems = 0;
    const std::string bytes = Written([&](wxFile* f) {
        wxFileOutputStream out(*f);
        return DataManager::CsvSave(list, data, ",", out);
    });
    EXPECT_EQ(DataManager::csvSaveProgress_ProcessedItems.load(), 3u * 30 + 4 * 3);
    const std::vector<std::string> lines = wvtest::Lines(bytes);
    ASSERT_EQ(lines.size(), 13u);
    const std::string empty(14, ',');
    EXPECT_EQ(lines[10], "0,100,,,,,," + empty);
    EXPECT_EQ(lines[11], "0.001,----,,,,,," + empty);
    EXPECT_EQ(lines[12], ",101,,1.25,,,," + empty);
}

// A stream that owns its file is closed by the writer.
TEST_F(VrrListTest, StreamThatOwnsItsFileIsClosed)
{
    const TwoRecords t = ThreeAndFiveSamples();
    const std::string path = m_dir.Path("owned.csv");
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(out.IsOk());
        EXPECT_TRUE(DataManager::CsvSave(t.list, t.data, ",", out));
        EXPECT_FALSE(out.GetFile()->IsOpened());
    }
    EXPECT_EQ(exporttest::ReadFile(path).substr(0, 3), csvreader::kBom);
}

TEST_F(VrrListTest, CancelButtonSetsTheFlag)
{
    DataManager::sIsThreadCancelled = false;
    wxMouseEvent click(wxEVT_LEFT_UP);
    DataManager::OnCancelSaveClick(click);
    EXPECT_TRUE(DataManager::sIsThreadCancelled.load());
    DataManager::sIsThreadCancelled = false;
}

}  // namespace
