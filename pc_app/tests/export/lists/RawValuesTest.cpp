// Raw cell texts of the four lists for the clipboard: every column of a
// record and the cells outside them, full precision with "." whatever the
// decimal mark, comments and file names as stored (control characters as
// spaces).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListRecords.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using exporttest::Utf8;
using namespace listrecords;

// One expected cell: the column counted from zero and its text in UTF-8. The tables may skip
// columns, so an unlisted column goes unchecked.
struct Cell {
    int col;
    const char* text;
};

// Adds two checks that are templates on the record type, so the overload of GetRawDataValue is
// picked by the list passed in and the four record kinds share the same sweeps.
class RawValuesTest : public exporttest::ExportSettingsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the mark is changed. With "," in force, a cell that
        // followed the setting would read "95,0470001234567" and fail, which a mark of "." could
        // not show.
        ExportSettingsTest::SetUp();
        SetMark(",");  // the clipboard keeps "." in every locale
    }
    template <typename Record>
    void ExpectCells(std::vector<Record>& list, int row, const std::vector<Cell>& cells)
    {
        for (const Cell& c : cells)
            EXPECT_EQ(Utf8(DataManager::GetRawDataValue(list, row, c.col)), c.text)
                << "row " << row << " col " << c.col;
    }
    // `columns` is the number of columns, so the last valid index is `columns` - 1. The first
    // sweep takes rows outside the list with valid and invalid columns, the second takes valid
    // rows with invalid columns.
    template <typename Record>
    void ExpectOutside(std::vector<Record>& list, int columns)
    {
        // As an int the size fits in one braced list with -1, and the rows tried can be negative.
        // An empty list gives the rows -1, 0 and 1, and the second sweep then has nothing to do.
        const int size = static_cast<int>(list.size());
        for (int row : {-1, size, size + 1})
            for (int col = -1; col <= columns; ++col)
                EXPECT_EQ(Utf8(DataManager::GetRawDataValue(list, row, col)), "----") << row << " " << col;
        for (int row = 0; row < size; ++row)
            for (int col : {-1, columns, columns + 1, 1000})
                EXPECT_EQ(Utf8(DataManager::GetRawDataValue(list, row, col)), "----") << row << " " << col;
    }
};

TEST_F(RawValuesTest, ColourColumns)
{
    std::vector<MX_SDK::ColorMeasureData> list = ColourCases();
    list[0].setComment("a \"quoted\" word");
    list[1].setComment("tab\there\r\nand a line");
    list[1].setT(1500);
    // Numbers carry up to 15 significant digits. x is X / (X + Y + Z) = 95.047 / 303.93 = 0.3127,
    // and u' is 4X / (X + 15Y + 3Z) = 380.188 / 1921.696 = 0.1978. Label cells hold the bare
    // catalog keys, and column 14 joins two of them without a space.
    ExpectCells(list, 0,
                {{0, "95.0470001234567"},
                 {1, "100"},
                 {2, "108.883"},
                 {3, "0.312726614960183"},
                 {4, "0.329023130192412"},
                 {5, "100"},
                 {6, "0.197839825065672"},
                 {7, "0.468336302902322"},
                 {8, "6503.61234"},
                 {9, "0.00321"},
                 {10, "478.5"},
                 {11, "2.5"},
                 {12, "+0.12"},
                 {13, "0"},
                 {14, "STATUS_SYNC_LABEL_NTSCSTATUS_SYNC_LABEL_NTSC_NUM"},
                 {15, "STATUS_SPEED_LABEL_SLOW"},
                 {16, "1"},
                 {17, "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_FULL"},
                 {18, "2026/03/05"},
                 {19, "08:30:00"},
                 {20, "a \"quoted\" word"}});
    // Control characters are replaced one for one: the tab gives one space, the CR and LF together
    // give two. Row 1 expects "----" in column 8 although a T of 1500 was set above.
    ExpectCells(list, 1, {{0, "----"}, {8, "----"}, {11, "----"}, {12, "+0.00"}, {20, "tab here  and a line"}});
    ExpectCells(list, 2, {{10, "-520.3"}, {12, "-0.50"}, {19, "10:30:02"}});
    ExpectCells(list, 15, {{20, "=SUM(A1:A2)"}});  // as typed: no apostrophe on the clipboard
    // The luminance follows the unit in use.
    MX_SDK::ColorMeasureData::mBrightnessUnit = 0;
    // The unit is a static of the record class, so one assignment changes the text of column 5
    // while the stored value stays 100.
    ExpectCells(list, 0, {{5, "29.18635079604"}});
    ExpectOutside(list, 21);
    std::vector<MX_SDK::ColorMeasureData> empty;
    // On an empty list even row 0 is outside.
    ExpectOutside(empty, 21);
}

TEST_F(RawValuesTest, FmaColumns)
{
    std::vector<MX_SDK::FMA_MeasureData> list = FmaCases();
    ExpectCells(list, 1,
                {{0, "999.99"},
                 {1, "0"},
                 {2, "STATUS_SYNC_LABEL_PALSTATUS_SYNC_LABEL_PAL_NUM"},
                 {3, "20"},
                 {4, "2026/03/05"},
                 {5, "09:30:01"},
                 {6, "highest"}});
    ExpectCells(list, 2, {{0, "----"}, {3, "----"}});
    // The quotes and the comma of the comment come back as they are, without the quoting a list
    // file would need.
    ExpectCells(list, 5, {{0, "12.3456789012346"}, {6, "manual, \"quoted\""}});
    ExpectOutside(list, 7);
}

TEST_F(RawValuesTest, JeitaResolutionRecordOfThirtyValues)
{
    std::vector<MX_SDK::JEITA_MeasureData> list = ResolutionCases(30);
    list[0].setWeightingProfileCode(5);
    list[0].setWeightingFileName("user\tcurve.csv");
    list[0].setErrCode(87);
    // With n values the columns are the JEITA value, n spectrum values, error, weighting, date,
    // time and comment, n + 6 in all. For n = 30 the error is column 31 and 36 is the first one
    // outside.
    ExpectCells(list, 0,
                {{0, "-35.4567890123"},
                 {1, "-59.6666666666667"},
                 {30, "-59.96875"},
                 {31, "COLOR_MEAS_TABLE_ERR_CODE_87"},
                 {32, "user curve.csv"},
                 {33, "2026/03/05"},
                 {34, "08:30:00"},
                 {35, "first"},
                 {36, "----"}});
    // Row 1 has no values to show, yet its weighting cell is still filled.
    ExpectCells(list, 1, {{0, "----"}, {1, "----"}, {32, "JEITA"}});
    ExpectOutside(list, 36);
}

TEST_F(RawValuesTest, JeitaFixedRecordsOfBothCircuits)
{
    // Flicker circuit, 13 values at 10 Hz sync: y, the sync frequency, the
    // orders, then the tail.
    std::vector<MX_SDK::JEITA_MeasureData> list = FixedCases(1);
    // The 13 orders take columns 2 to 14, so the error is column 15 and the table has 20 columns.
    ExpectCells(list, 0,
                {{0, "0.329012345678"},
                 {1, "10"},
                 {2, "-40.123456789"},
                 {14, "-55.123456789"},
                 {15, "0"},
                 {16, "JEITA"},
                 {17, "2026/03/05"},
                 {18, "08:30:00"},
                 {19, "10 Hz sync"},
                 {20, "----"}});
    // 60 Hz sync: from the order at 240 Hz on, "----".
    ExpectCells(list, 1, {{4, "-23"}, {5, "-24.25"}, {6, "----"}, {14, "----"}});
    // Five values and no sync frequency.
    ExpectCells(list, 2, {{1, "----"}, {6, "-34.5"}, {7, "----"}, {14, "----"}, {15, "0"}});
    // The user file's name without quotes.
    ExpectCells(list, 4, {{16, "my \"flat\" curve.csv"}});
    ExpectCells(list, 5, {{16, "=cmd.csv"}});
    ExpectOutside(list, 20);

    // XYZ circuit with more than 13 values: the fixed columns win.
    std::vector<MX_SDK::JEITA_MeasureData> xyz = FixedCases(0);
    // Two values more than the 13 orders. If they were given columns, -70 would stand in column
    // 17, where the error is expected.
    std::vector<double> many = Orders();
    many.push_back(-70);
    many.push_back(-71);
    xyz[0].setSpectrum(many);
    // This circuit puts three values before the sync frequency instead of one, which moves the
    // later columns by two: the error from 15 to 17, the width from 20 to 22.
    ExpectCells(xyz, 0,
                {{0, "0.312712345678"},
                 {1, "0.329012345678"},
                 {2, "123.456789012345"},
                 {3, "10"},
                 {4, "-40.123456789"},
                 {16, "-55.123456789"},
                 {17, "0"},
                 {18, "JEITA"},
                 {21, "10 Hz sync"},
                 {22, "----"}});
    ExpectCells(xyz, 3, {{0, "----"}, {2, "----"}, {17, "COLOR_MEAS_TABLE_ERR_CODE_20"}});
    ExpectOutside(xyz, 22);
}

TEST_F(RawValuesTest, VrrColumns)
{
    MX_SDK::VRR_MeasureData d;
    d.samplingFreq = 3000;
    d.measureTime = 1.23456;
    d.trendInterval = 0.5;
    d.vrrMax = 12.3456;
    d.vrrMin = 0.5;
    d.vrrAve = 3.14159;
    // Columns 6 to 8 show index 1 of these arrays.
    d.waveform.maximum[1] = 105.5;
    d.waveform.minimum[1] = 95.25;
    d.waveform.average[1] = 100.0;
    d.waveform.setDate(Stamp(2));
    d.text = "vrr\tcomment";
    // Both variants are copied from the valid record, so `nan` differs from it in vrrAve alone and
    // does not inherit the cleared flag of `none`.
    MX_SDK::VRR_MeasureData none = d;
    none.valid = false;
    MX_SDK::VRR_MeasureData nan = d;
    nan.vrrAve = std::nan("");
    std::vector<MX_SDK::VRR_MeasureData> list{d, none, nan};
    // Unlike the other lists, these cells have fixed formats: 1.23456 gives "1.235", percentages
    // have two decimals, and columns 6 to 8 show six significant digits, so 95.25 becomes
    // "95.2500".
    ExpectCells(list, 0,
                {{0, "3000.0"},
                 {1, "1.235"},
                 {2, "0.500"},
                 {3, "12.35 %"},
                 {4, "0.50 %"},
                 {5, "3.14 %"},
                 {6, "105.500"},
                 {7, "95.2500"},
                 {8, "100.000"},
                 {9, "2026/03/05"},
                 {10, "10:30:02"},
                 {11, "vrr comment"}});
    // An invalid record loses its results but keeps the sampling frequency, date, time and
    // comment.
    ExpectCells(list, 1,
                {{0, "3000.0"},
                 {3, "----"},
                 {4, "----"},
                 {5, "----"},
                 {6, "----"},
                 {9, "2026/03/05"},
                 {10, "10:30:02"},
                 {11, "vrr comment"}});
    ExpectCells(list, 2, {{5, "----"}});
    ExpectOutside(list, 12);
}

}  // namespace
