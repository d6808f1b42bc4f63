// Every kind of list file the program writes, opened as a spreadsheet's
// first-use import opens it (",", ";" and the tab all separators, quotes
// honoured), with the decimal mark of en_US (".") and of de_DE (","): the
// import reads the same cells as a reader of the file's own separator, each
// cell holds what was written (numbers in the file's mark, titles whose
// numbers only take it, comments with separators, quotes, line breaks and
// non-ASCII text), and each table's title row is as wide as its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/wfstream.h>

#include "../lists/ListRecords.h"
#include "../support/CatalogWith.h"
#include "../support/SpreadsheetReader.h"
#include "../waveform_vrr/WaveformVrrSupport.h"
#include "colourvolume/ColorVolumeProperty.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using sheetreader::Row;
using sheetreader::Sheet;

// Comments that a spreadsheet would split or read as a formula when they
// were not quoted whole.
const std::string kComments[] = {
    "a;b, \"c\"\tTab\nZeile 2: Gr\xC3\xB6\xC3\x9F"
    "e \xE8\xBC\x9D\xE5\xBA\xA6",
    "=1+2; \"x\"",
    "-5,5",
};
// The cells of those comments.
const std::string kCommentCells[] = {kComments[0], "'" + kComments[1], "'" + kComments[2]};

// The catalog of these files, with titles that hold a separator, a tab or a
// quote, and titles with a number in them.
const std::map<std::string, std::string>& Entries()
{
    // Built on the first call and shared by the later ones. The entries here are laid over those
    // of the waveform and VRR tests.
    static const std::map<std::string, std::string> entries = [] {
        std::map<std::string, std::string> e = wvtest::CatalogEntries();
        const std::map<std::string, std::string> more = {
            {"COLOR_MEASUREMENT_TABLE_TCP_COL", "Tcp; K"},
            {"FMA_MEASUREMENT_TABLE_FMA_COL", "FMA, %"},
            {"JEITA_MEASUREMENT_TABLE_WF_COL", "Weighting \"std\""},
            {"GRAPH_TONE_LABEL", "Tone\tlevel"},
            {"GRAPH_WHITE_LABEL", "White"},
            {"COLORVOLUME_DATA_DATE", "\xE6\x97\xA5\xE4\xBB\x98"},
            {"COLORVOLUME_DATA_TIME", "\xE6\x99\x82\xE5\x88\xBB"},
            {"COLORVOLUME_REFERENCE_LABEL", "Reference"},
            {"COLORVOLUME_REFERENCE_DCIP3", "DCI-P3"},
            {"COLORVOLUME_PERCENT_LABEL", "Coverage (%)"},
            {"COLORVOLUME_NORMALIZATION_LABEL", "Normalisation"},
            {"COLORVOLUME_DATA_NO", "No."},
            {"COLORVOLUME_DATA_X", "X, abs."},
            {"COLORVOLUME_DATA_RED", "R"},
            {"COLORVOLUME_DATA_GREEN", "G"},
            {"COLORVOLUME_DATA_BLUE", "B"},
            {"COLORVOLUME_DATA_Y", "Y"},
            {"COLORVOLUME_DATA_Z", "Z"},
        };
        // Assignment through the index replaces a title that is already there, where insert()
        // would keep the old one.
        for (const auto& entry : more)
            e[entry.first] = entry.second;
        return e;
    }();
    return entries;
}

// A key without an entry gives the key itself, so an expected title can be written as T(key)
// whether or not the catalog holds it.
std::string T(const std::string& key)
{
    const auto it = Entries().find(key);
    return it == Entries().end() ? key : it->second;
}

// Rows count from zero in the sheet as read, and `last` is included: {0, 1, 3} means titles in row
// 0 and three data rows. A line break inside a quoted comment does not start a new row.
struct Table {
    size_t titles;       // the title row
    size_t first, last;  // its data rows
};

// The parameter is the decimal mark as a one-character string. Expected cells are written with "."
// and passed through N or NT, so one set of expectations serves both marks.
class SpreadsheetImportTest : public wvtest::WriterTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        SetMark(GetParam());
        // Created after the base set-up and the mark. Without the catalog the titles would not
        // hold the separators, tabs and quotes these tests are about.
        m_catalog = std::make_unique<exporttest::CatalogWith>(true, Entries());
        ASSERT_TRUE(m_catalog->IsOk());
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, the reverse of the order in SetUp.
        m_catalog.reset();
        WriterTest::TearDown();
    }

    // A number text of the C locale in the file's decimal mark.
    static std::string N(std::string text)
    {
        // Replaces each "." in the text, so it suits numbers and labels whose points are all
        // decimal ones: "12.5" becomes "12,5" under ",". For a title such as "Norm. FFT" use NT.
        for (char& c : text)
            if (c == '.')
                c = *GetParam();
        return text;
    }
    // A title in the file: the mark only in a "." between two digits.
    static std::string NT(std::string text)
    {
        // Starting at 1 and stopping before the last character gives each tested point a neighbour
        // on both sides, and i + 1 < size() also holds up for an empty text, where size() - 1
        // would wrap around. "Weighted^3.7" becomes "Weighted^3,7", while "No." is unchanged. The
        // casts are needed because isdigit is undefined for negative values, which UTF-8 bytes can
        // be as plain char.
        for (size_t i = 1; i + 1 < text.size(); ++i)
            if (text[i] == '.' && isdigit(static_cast<unsigned char>(text[i - 1])) &&
                isdigit(static_cast<unsigned char>(text[i + 1])))
                text[i] = *GetParam();
        return text;
    }
    // A comma as the mark cannot also separate the cells, so those files use ";".
    static std::string Separator() { return *GetParam() == ',' ? ";" : ","; }

    // Reads the file (BOM first) both ways and checks that they agree and
    // that each table's title row is as wide as its widest row and no row is
    // wider. The sheet of the import.
    Sheet Import(const std::string& bytes, const std::vector<Table>& tables)
    {
        // A missing mark is reported but does not end the check: the text is then read from its
        // first byte. When present it is cut off, as it would otherwise become part of the first
        // cell.
        EXPECT_EQ(bytes.compare(0, 3, csvreader::kBom), 0) << "no byte-order mark";
        const std::string text = bytes.substr(bytes.compare(0, 3, csvreader::kBom) == 0 ? 3 : 0);
        // The first reading splits at any of the import's separators, the second at the file's
        // own. They differ as soon as a cell holding one of the other separators is left unquoted.
        const Sheet sheet = sheetreader::Read(text, sheetreader::kImportSeparators);
        const Sheet own = sheetreader::Read(text, Separator());
        EXPECT_EQ(sheet.size(), own.size()) << text;
        // Runs over the shorter of the two sheets, as a difference in the number of rows has been
        // reported already and must not lead to an index past the end.
        for (size_t r = 0; r < sheet.size() && r < own.size(); ++r)
            EXPECT_EQ(sheet[r], own[r]) << "the import splits row " << r << " otherwise than the file's separator";
        for (const Table& t : tables) {
            // Checking the last row is enough, since the title row and the first data row come
            // before it. A file that is too short fails here without stopping the other tables.
            if (t.last >= sheet.size()) {
                ADD_FAILURE() << "no row " << t.last << " in\n" << text;
                continue;
            }
            const size_t titles = sheetreader::Width(sheet[t.titles]);
            size_t widest = 0;
            for (size_t r = t.first; r <= t.last; ++r) {
                EXPECT_LE(sheetreader::Width(sheet[r]), titles) << "row " << r << " has cells without a title";
                widest = std::max(widest, sheetreader::Width(sheet[r]));
            }
            // Together with the check in the loop this works both ways: no cell without a title,
            // and no title column that stays unused in all rows.
            EXPECT_EQ(widest, titles) << "titles of row " << t.titles;
        }
        return sheet;
    }

    // The assertion ends this helper and not the calling test, so the caller goes on to its next
    // row. ASSERT macros need a function that returns void.
    static void ExpectRow(const Sheet& sheet, size_t r, const Row& cells)
    {
        ASSERT_LT(r, sheet.size());
        EXPECT_EQ(sheet[r], cells) << "row " << r;
    }
    static void ExpectCell(const Sheet& sheet, size_t r, size_t c, const std::string& cell)
    {
        ASSERT_LT(r, sheet.size());
        ASSERT_LT(c, sheet[r].size()) << "row " << r;
        EXPECT_EQ(sheet[r][c], cell) << "row " << r << " cell " << c;
    }

    // The colour titles after the first (X to time, then the comment).
    static Row ColourTitles()
    {
        // Gives 21 titles. The first column is left to the caller, because the list file starts
        // with the row number and the tone file with the tone.
        Row titles;
        for (const char* key :
             {"COLOR_MEASUREMENT_TABLE_X_COL", "COLOR_MEASUREMENT_TABLE_Y_COL", "COLOR_MEASUREMENT_TABLE_Z_COL",
              "COLOR_MEASUREMENT_TABLE_LVX_COL", "COLOR_MEASUREMENT_TABLE_LVY_COL"})
            titles.push_back(T(key));
        // The luminance title is built from two entries, the name and the unit with a space
        // between, so it cannot be part of the loops.
        titles.push_back(T("COLOR_MEASUREMENT_TABLE_LV_COL") + " " + T("COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD"));
        for (const char* key :
             {"COLOR_MEASUREMENT_TABLE_U_COL", "COLOR_MEASUREMENT_TABLE_V_COL", "COLOR_MEASUREMENT_TABLE_TCP_COL",
              "COLOR_MEASUREMENT_TABLE_DUV_COL", "COLOR_MEASUREMENT_TABLE_D_COL", "COLOR_MEASUREMENT_TABLE_PE_COL",
              "COLOR_MEASUREMENT_TABLE_T_COL", "COLOR_MEASUREMENT_TABLE_ERR_COL",
              "COLOR_MEASUREMENT_TABLE_SYNC_MODE_COL", "COLOR_MEASUREMENT_TABLE_MEAS_SPEED_COL",
              "COLOR_MEASUREMENT_TABLE_AVE_TIMES_COL", "COLOR_MEASUREMENT_TABLE_INTEGRATION_TIME_COL",
              "COLOR_MEASUREMENT_TABLE_DATE_COL", "COLOR_MEASUREMENT_TABLE_TIME_COL",
              "COLOR_MEASUREMENT_TABLE_COMMENT_COL"})
            titles.push_back(T(key));
        return titles;
    }
    // The cells after the first of a colour row of Colour(i).
    static Row ColourCells(int i)
    {
        // The cells that match Colour(i), in the order of ColourTitles. The sync label takes the
        // mark too, as it holds the number 59.94. The index must be 0 to 2, the extent of
        // kCommentCells.
        return {N("41.24"),   N("21.26"),  N("1.93"),
                N("0.64"),    N("0.33"),   N("21.26"),
                N("0.4508"),  N("0.5229"), N("6503.61234"),
                N("0.00321"), N("478.5"),  N("2.5"),
                N("+0.12"),   "0",         N(T("STATUS_SYNC_LABEL_NTSC") + T("STATUS_SYNC_LABEL_NTSC_NUM")),
                "Slow",       "1",         "Full",
                Date(i),      Time(i),     kCommentCells[i]};
    }
    // A colour record whose values all print short.
    static MX_SDK::ColorMeasureData Colour(int i)
    {
        // The four chromaticities are overwritten with short values: 41.24 / (41.24 + 21.26 +
        // 1.93) would print as 0.64007 and more digits, where the expected cell is simply 0.64.
        MX_SDK::ColorMeasureData d = listrecords::Colour(41.24, 21.26, 1.93);
        d.setsX(0.64);
        d.setsY(0.33);
        d.setud(0.4508);
        d.setvd(0.5229);
        d.setComment(wxString::FromUTF8(kComments[i]));
        d.setDate(listrecords::Stamp(i));
        return d;
    }
    // The local date and time of listrecords::Stamp(i), nine hours ahead.
    static std::string Date(int) { return "2026/03/05"; }
    // Record i is stamped i hours and i seconds after the first: 0 gives "08:30:00", 2 gives
    // "10:30:02". The zero before the seconds is fixed, so i has to stay below 10.
    static std::string Time(int i)
    {
        const int hour = 8 + i;
        return (hour < 10 ? "0" : "") + std::to_string(hour) + ":30:0" + std::to_string(i);
    }

    // Held by pointer because it is created in SetUp and has to go before the base TearDown runs.
    std::unique_ptr<exporttest::CatalogWith> m_catalog;
};

TEST_P(SpreadsheetImportTest, ColourAndFmaListsReadCellByCell)
{
    std::vector<MX_SDK::ColorMeasureData> colours = {Colour(0), Colour(1), Colour(2)};
    colours[1].setErrCode(20);  // its text holds a ","
    const Sheet colourSheet = Import(Written([&](wxFile* f) { return DataManager::CsvSave(colours, f); }), {{0, 1, 3}});
    Row titles = ColourTitles();
    titles.insert(titles.begin(), T("TABLE_NUM_COL"));
    ExpectRow(colourSheet, 0, titles);
    // Row 1 is left out, since its error code changes cells that ColourCells expects to be plain;
    // two of its cells are checked below.
    for (int i : {0, 2}) {
        Row row = ColourCells(i);
        row.insert(row.begin(), std::to_string(i + 1));
        ExpectRow(colourSheet, static_cast<size_t>(i) + 1, row);
    }
    // With the row number in front, the error is cell 14 and the comment cell 21, one more than
    // their raw columns.
    ExpectCell(colourSheet, 2, 14, T("COLOR_MEAS_TABLE_ERR_CODE_20"));
    // The comment starts with "=", so the file puts an apostrophe before it to keep a spreadsheet
    // from taking it as a formula.
    ExpectCell(colourSheet, 2, 21, kCommentCells[1]);

    std::vector<MX_SDK::FMA_MeasureData> fma(3);
    for (int i = 0; i < 3; ++i) {
        fma[i].setFMA(12.5);
        fma[i].setSyncMode(0);
        fma[i].setAveragingTimes(4);
        fma[i].setComment(wxString::FromUTF8(kComments[i]));
        fma[i].setDate(listrecords::Stamp(i));
    }
    const Sheet fmaSheet = Import(Written([&](wxFile* f) { return DataManager::CsvSave(fma, f); }), {{0, 1, 3}});
    ExpectRow(fmaSheet, 0,
              {"No.", T("FMA_MEASUREMENT_TABLE_FMA_COL"), T("FMA_MEASUREMENT_TABLE_ERR_COL"),
               T("FMA_MEASUREMENT_TABLE_SYNC_MODE_COL"), T("FMA_MEASUREMENT_TABLE_AVE_TIMES_COL"),
               T("FMA_MEASUREMENT_TABLE_DATE_COL"), T("FMA_MEASUREMENT_TABLE_TIME_COL"),
               T("FMA_MEASUREMENT_TABLE_COMMENT_COL")});
    // The comments of the three records cover line breaks and quotes, a leading "=" and a leading
    // "-" with a comma in it.
    for (int i = 0; i < 3; ++i)
        ExpectRow(
            fmaSheet, static_cast<size_t>(i) + 1,
            {std::to_string(i + 1), N("12.5"), "0", N("NTSC (59.94 Hz)"), "4", Date(i), Time(i), kCommentCells[i]});
}

// A list of both JEITA methods: the fixed-frequency block keeps "No." and
// gives the half order's title the mark; the frequency titles take it.
TEST_P(SpreadsheetImportTest, JeitaListOfBothLayoutsReadsCellByCell)
{
    // Has to be set before the file is written, as the writer forms the frequency titles with this
    // precision.
    Chroma::Formatter::SetJEITASpeedPrecision(0.5);  // frequency titles "%.1F"
    // One record of each method, so the file holds two tables with different titles: rows 0 and 1
    // for the fixed frequencies, rows 2 and 3 for the resolution method.
    std::vector<MX_SDK::JEITA_MeasureData> list = {listrecords::Fixed(1, 10.0, listrecords::Orders(-40.5)),
                                                   listrecords::Resolution(3, -35.25)};
    // One short value for each of the three frequencies below, replacing those that Resolution
    // made.
    list[1].setSpectrum({-59.5, -59.75, -60.125});
    for (int i = 0; i < 2; ++i) {
        list[i].setComment(wxString::FromUTF8(kComments[i]));
        list[i].setDate(listrecords::Stamp(i));
    }
    std::vector<double> freqs = {0.5, 1.0, 1.5};
    const Sheet sheet =
        Import(Written([&](wxFile* f) { return DataManager::CsvSave(list, freqs, 1, 1, f); }), {{0, 1, 1}, {2, 3, 3}});
    // Both layouts end in the same five titles.
    const Row tail = {T("JEITA_MEASUREMENT_TABLE_ERR_COL"), T("JEITA_MEASUREMENT_TABLE_WF_COL"),
                      T("JEITA_MEASUREMENT_TABLE_DATE_COL"), T("JEITA_MEASUREMENT_TABLE_TIME_COL"),
                      T("JEITA_MEASUREMENT_TABLE_COMMENT_COL")};
    Row fixedTitles = {"No.", "Y", "Sync freq. (Hz)", NT(T("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_HALF_COL"))};
    // Twelve whole orders follow the half order, which makes 13 order columns and 21 titles in
    // all.
    for (int order = 1; order <= 12; ++order)
        fixedTitles.push_back(T("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_" + std::to_string(order) + "_COL"));
    fixedTitles.insert(fixedTitles.end(), tail.begin(), tail.end());
    ExpectRow(sheet, 0, fixedTitles);
    Row fixed = {"1", N("0.329012345678"), "10"};
    // The orders start at -40.5 and fall by 1.25, so the thirteenth is -40.5 - 12 * 1.25 = -55.5.
    for (const char* order : {"-40.5", "-41.75", "-43", "-44.25", "-45.5", "-46.75", "-48", "-49.25", "-50.5", "-51.75",
                              "-53", "-54.25", "-55.5"})
        fixed.push_back(N(order));
    fixed.insert(fixed.end(), {"0", "JEITA", Date(0), Time(0), kCommentCells[0]});
    ExpectRow(sheet, 1, fixed);

    Row resolutionTitles = {"No.", "JEITA (dB)", NT("0.5 Hz %s"), NT("1.0 Hz %s"), NT("1.5 Hz %s")};
    resolutionTitles.insert(resolutionTitles.end(), tail.begin(), tail.end());
    ExpectRow(sheet, 2, resolutionTitles);
    // The row number runs on across the tables: the second record is "2" although it is the first
    // row of its own table.
    ExpectRow(
        sheet, 3,
        {"2", N("-35.25"), N("-59.5"), N("-59.75"), N("-60.125"), "0", "JEITA", Date(1), Time(1), kCommentCells[1]});
}

// The spectrum of the flicker filters and of an SVM filter on the MX-9A,
// each with a user weighting file whose name holds separators.
TEST_P(SpreadsheetImportTest, SpectrumFilesReadCellByCell)
{
    std::vector<double> freqs = {0.5, 1.0, 1.5};
    const std::string userFile = "my;file, \"v2\".csv";

    // Two values against three frequencies: the last frequency keeps its row, with an empty cell
    // beside it.
    MX_SDK::Waveform_MeasureData flicker = wvtest::Waveform(-31.5, {-40.25, -41.5});
    // Code 5 makes the weighting cell show the file name, here one with a semicolon, a comma and
    // quotes.
    flicker.weightingFilter = 5;
    flicker.weightingFileName = wxString::FromUTF8(userFile);
    // These rows are pairs of title and value without a title row, so there is no table width to
    // check.
    const Sheet sheet = Import(Written([&](wxFile* f) { return DataManager::CsvSave(flicker, freqs, f); }), {});
    ExpectRow(sheet, 0, {NT(T("WAVEFORM_FLICKER_LABEL")), N("-31.5")});
    ExpectRow(sheet, 1, {NT("0.500 Hz %s"), N("-40.25")});
    ExpectRow(sheet, 2, {NT("1.000 Hz %s"), N("-41.5")});
    ExpectRow(sheet, 3, {NT("1.500 Hz %s"), ""});
    ExpectRow(sheet, 4, {T("JEITA_MEASUREMENT_TABLE_ERR_COL"), "0"});
    ExpectRow(sheet, 5, {T("JEITA_MEASUREMENT_TABLE_WF_COL"), userFile});
    ExpectRow(sheet, 6, {T("JEITA_MEASUREMENT_TABLE_DATE_COL"), Date(0)});
    ExpectRow(sheet, 7, {T("JEITA_MEASUREMENT_TABLE_TIME_COL"), Time(0)});

    // A static switch that applies to what is written from here on; the flicker file above was
    // written before it was set.
    Settings::IsMX9ADevice = true;
    MX_SDK::Waveform_MeasureData svm = wvtest::Svm(6, 0, 3);
    // Two tables in one file: the maximum amplitudes in rows 0 and 1, then the spectrum with its
    // titles in row 3 and one row per frequency in 4 to 6.
    const Sheet svmSheet =
        Import(Written([&](wxFile* f) { return DataManager::CsvSave(svm, freqs, f); }), {{0, 1, 1}, {3, 4, 6}});
    // The exponent takes the mark, while the point in "Norm. FFT" stays, as no digits surround it.
    const std::string weighted = NT("Weighted^3.7");
    ExpectRow(svmSheet, 0, {"", "Norm. FFT", weighted});
    ExpectRow(svmSheet, 1, {"Max. amplitude", N("0.0123456789"), N("1.5")});
    ExpectRow(svmSheet, 3, {"Freq. (Hz)", "Norm. FFT", weighted});
    ExpectRow(svmSheet, 4, {NT("0.500 Hz %s"), N("0.0010005"), N("0.125")});
    ExpectRow(svmSheet, 6, {NT("1.500 Hz %s"), N("0.0030005"), N("0.625")});
    ExpectRow(svmSheet, 11, {"SVM", N("0.875")});
}

TEST_P(SpreadsheetImportTest, JeitaWaveformFilesReadCellByCell)
{
    const std::vector<double> samples = {100.5, 101.25, 99.75, 100};
    // The float argument selects the overload for the resolution method; the call further down
    // passes the sync texts instead.
    const Sheet resolution =
        Import(Written([&](wxFile* f) { return DataManager::CsvSave(samples, 0.5f, f); }), {{4, 5, 8}});
    ExpectRow(resolution, 2, {T("JEITA_DATA_FREQ_RESOLUTION"), N("0.5")});
    ExpectRow(resolution, 4, {T("GRAPH_SEC_AXIS_LABEL"), T("TABLE_DATA_COL")});
    for (size_t i = 0; i < samples.size(); ++i) {
        // Stops the test before a missing cell is indexed. The times are checked only for being
        // numbers in the file's mark, the samples by value.
        ASSERT_EQ(resolution[5 + i].size(), 2u);
        EXPECT_TRUE(csvreader::IsNumber(resolution[5 + i][0], *GetParam())) << resolution[5 + i][0];
    }
    EXPECT_EQ(resolution[5][1], N("100.5"));
    EXPECT_EQ(resolution[6][1], N("101.25"));

    // Four samples over a length of 1.0 are 0.25 apart, so sample i stands at i / 4: 0, 0.25, 0.5
    // and 0.75.
    const Sheet fixed =
        Import(Written([&](wxFile* f) { return DataManager::CsvSave(samples, 1.0, "NTSC; 59.94", "59.94", "Hz", f); }),
               {{4, 5, 8}});
    // The sync name is written as passed, with its semicolon and its point under either mark; the
    // separate frequency text takes the mark.
    ExpectRow(fixed, 2, {T("JEITA_DATA_FIXED_FREQ"), "NTSC; 59.94", N("59.94"), "Hz"});
    ExpectRow(fixed, 5, {"0", N("100.5")});
    ExpectRow(fixed, 6, {N("0.25"), N("101.25")});
    ExpectRow(fixed, 7, {N("0.5"), N("99.75")});
    ExpectRow(fixed, 8, {N("0.75"), "100"});
}

TEST_P(SpreadsheetImportTest, VrrFilesReadCellByCell)
{
    const std::string userFile = "curve; v1, \"flat\".csv";
    MX_SDK::VRR_MeasureData record = wvtest::Vrr(wxString::FromUTF8(kComments[0]));
    record.waveform.weightingFilter = 5;
    record.waveform.weightingFileName = wxString::FromUTF8(userFile);
    MX_SDK::VRRData store = wvtest::Store(4, 2);
    // Follows the mark set in SetUp. The VRR texts are joined with it before they are written, so
    // it has to match the separator Import reads with.
    const wxString sep = Chroma::Formatter::getLocalizedCsvSeparator();

    // The whole file is prepared as one text and CsvSave then writes that text, so the quoting of
    // comments and file names has to happen in this call.
    const wxString measurement = DataManager::PrepareVRRData(record, store, sep, true);
    const Sheet one = Import(Written([&](wxFile* f) { return DataManager::CsvSave(measurement, f); }), {{8, 9, 12}});
    ExpectRow(one, 3, {"Weighting", userFile, "VRRF window", N("0.150")});
    ExpectRow(one, 4, {"Trend max.", N("12.35 %"), "Weighted max.", N("10.2500")});
    ExpectRow(one, 8, {T("GRAPH_SEC_AXIS_LABEL"), "Original", "Weighted", "VRR trend"});
    // Row 9 is the first sample, so this is the second, at 0.001. It has no trend value and keeps
    // an empty cell in that column.
    ExpectRow(one, 10, {N("0.001"), N("100.5"), N("10.125"), ""});
    ExpectRow(one, 12, {N("0.003"), N("101.5"), "10", N("1.75")});

    std::vector<Chroma::RangeDataSelection> ranges = wvtest::NoRanges();
    const wxString table = DataManager::PrepareVRRData(nullptr, record, store, ranges.data(), 0, sep);
    const Sheet rangeSheet = Import(Written([&](wxFile* f) { return DataManager::CsvSave(table, f); }), {{7, 8, 8}});
    ExpectRow(rangeSheet, 0, {"No.", "1"});
    ExpectRow(rangeSheet, 4, {T("VRR_MEASURE_TIME_LABEL") + "[sec]", N("1.235")});
    // The whole range ends at 0.003000, the time of the last of four samples that are 0.001 apart.
    // The empty cell at the end is part of the row.
    ExpectRow(rangeSheet, 8,
              {T("VRR_RANGE_CSV_ALL_RANGE"), N("0.000000"), N("0.003000"), N("2.47 %"), N("12.35 %"), N("0.50 %"),
               N("3.14 %"), ""});

    // The two vectors go together by index: the first record belongs to the store of three
    // samples, the second to that of two.
    const std::vector<MX_SDK::VRR_MeasureData> list = {record, wvtest::Vrr(wxString::FromUTF8(kComments[1]))};
    const std::vector<MX_SDK::VRRData> data = {wvtest::Store(3, 1), wvtest::Store(2, 2)};
    // This overload writes to a stream, so the file is wrapped for the length of the call.
    const Sheet listSheet = Import(Written([&](wxFile* f) {
                                       wxFileOutputStream out(*f);
                                       return DataManager::CsvSave(list, data, sep, out);
                                   }),
                                   {{9, 10, 12}});
    // Records stand side by side, seven cells each: the comment is cell 3 for the first and 3 + 7
    // = 10 for the second.
    ExpectCell(listSheet, 2, 3, kCommentCells[0]);
    ExpectCell(listSheet, 2, 10, kCommentCells[1]);
    ExpectCell(listSheet, 4, 1, userFile);
    ExpectRow(listSheet, 10, {"0", "100", "10", "", "", "", "", "0", "100", "10", N("1.25"), "", "", "", ""});
    // The third sample exists only for the first record, so the cells of the second are empty but
    // still present, which keeps the row at 15 cells.
    ExpectRow(listSheet, 12, {N("0.002"), "101", N("10.25"), N("1.25"), "", "", "", "", "", "", "", "", "", "", ""});
}

// The colour-by-tone blocks: the comment column has its title.
TEST_P(SpreadsheetImportTest, ColourByToneBlocksReadCellByCell)
{
    // Only the last of the four lists has records. The others still get their name and titles, so
    // this covers empty blocks as well.
    std::vector<std::vector<MX_SDK::ColorMeasureData>> lists(4);
    lists[3] = {Colour(0), Colour(1)};
    lists[3][1].mTone = 255;
    const Sheet sheet = Import(Written([&](wxFile* f) { return DataManager::CsvSave(lists, f); }), {{10, 11, 12}});
    Row titles = ColourTitles();
    titles.insert(titles.begin(), T("GRAPH_TONE_LABEL"));
    // An empty block takes three rows, which puts the titles at 1, 4, 7 and 10 and the name of the
    // last block at row 9.
    for (size_t block : {1u, 4u, 7u, 10u})
        ExpectRow(sheet, block, titles);
    ExpectRow(sheet, 9, {"White"});
    for (int i = 0; i < 2; ++i) {
        Row row = ColourCells(i);
        // The tone takes the place of the row number. The first record keeps its initial tone,
        // expected as "0".
        row.insert(row.begin(), i == 0 ? "0" : "255");
        ExpectRow(sheet, 11 + static_cast<size_t>(i), row);
    }
}

TEST_P(SpreadsheetImportTest, ColourVolumeFileReadsCellByCell)
{
    MX_SDK::ColorVolumeMeasureData point;
    // Green and blue are left at their initial values and are expected as "0".
    point.red = 255;
    point.setX(41.24);
    point.setY(21.26);
    point.setZ(1.93);
    point.setsX(0.64);
    point.setsY(0.33);
    point.setLv(21.26);
    point.setDate(listrecords::Stamp(0));
    std::vector<MX_SDK::ColorVolumeMeasureData> points = {point};
    ColorVolume::ColorVolumeProperty property;
    property.colorSystem.SetType(ColorVolume::YXY);
    property.standard.SetType(ColorVolume::DCI_P3);
    property.normType = 1;
    // This writer takes a path instead of an open file, so the result is read back from the test's
    // directory.
    wxString path = m_dir.Path("volume.csv");
    ASSERT_TRUE(DataManager::CsvSave(points, property, path));
    const Sheet sheet = Import(exporttest::ReadFile(exporttest::Utf8(path)), {{10, 11, 11}});
    ExpectRow(sheet, 0, {T("COLORVOLUME_DATA_DATE"), Date(0)});
    ExpectRow(sheet, 2, {"Reference", "DCI-P3", "Coverage (%)", "----"});
    ExpectRow(sheet, 5, {"Normalisation", N("1.0000")});
    // Here the luminance title joins name and unit without a space, unlike in ColourTitles.
    ExpectRow(sheet, 10,
              {"No.", "R", "G", "B", "X, abs.", "Y", "Z",
               T("COLOR_MEASUREMENT_TABLE_LV_COL") + T("COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD"), "x", "y"});
    // Eleven cells under ten titles: the row ends with a separator, which reads as one more, empty
    // cell.
    ExpectRow(sheet, 11,
              {"1", "255", "0", "0", N("41.24"), N("21.26"), N("1.93"), N("21.26"), N("0.64"), N("0.33"), ""});
}

// Runs each test once per mark. The names are spelled out because a test name may hold only
// letters, digits and underscores, so "." and "," cannot serve.
INSTANTIATE_TEST_SUITE_P(Marks, SpreadsheetImportTest, ::testing::Values(".", ","),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param == '.' ? "EnUsPoint" : "DeDeComma");
                         });

}  // namespace
