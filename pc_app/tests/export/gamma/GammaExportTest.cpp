// The colour-by-tone file and the gamma table in its file and clipboard
// forms: golden files (each reviewed once) in both decimal marks, with and
// without a test catalog, and the layout read back by the tests' CSV reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <wx/datetime.h>

#include "../support/CatalogWith.h"
#include "../support/SpreadsheetReader.h"
#include "core/CLocalePrintf.h"
#include "core/CsvText.h"
#include "export/DataManager.h"
#include "graphs/GammaGraph.h"

namespace {

using Chroma::DataManager;
using exporttest::Utc;
// Exports tone measurements and gamma curves through DataManager and checks the result as raw
// bytes, as parsed records and as a spreadsheet would read it. Tone and Table supply the input,
// with gaps, short lists and non-finite values built in, and Tr supplies the titles expected with
// or without a catalog. The colour-by-tone blocks and the gamma table are tested alone first and
// then joined in one file, whose first part must equal the gamma-only file. The decimal mark and
// the date format are shared settings, so a test sets them before it writes.
constexpr double kInf = std::numeric_limits<double>::infinity();

const std::map<std::string, std::string>& GammaEntries()
{
    // Created on the first call and shared afterwards by the fixture and Tr, so the catalog and
    // the expected titles cannot drift apart. Several titles are non-ASCII and reach the files as
    // multi-byte text.
    static const std::map<std::string, std::string> entries = {
        {"GRAPH_TONE_LABEL", "\xE9\x9A\x8E\xE8\xAA\xBF"},
        {"GRAPH_RED_LABEL", "Red"},
        {"GRAPH_GREEN_LABEL", "Green"},
        {"GRAPH_BLUE_LABEL", "Blue"},
        {"GRAPH_WHITE_LABEL", "White"},
        {"GRAPH_R_LABEL", "R"},
        {"GRAPH_G_LABEL", "G"},
        {"GRAPH_B_LABEL", "B"},
        {"GRAPH_W_LABEL", "W"},
        {"GRAPH_DX_LABEL", "\xCE\x94x"},
        {"GRAPH_DY_LABEL", "\xCE\x94y"},
        {"GRAPH_DZ_LABEL", "\xCE\x94z"},
        {"GRAPH_TARGET_LABEL", "Target"},
        {"GRAPH_RED_GAMMA_VAL_LABEL", "\xCE\xB3 R"},
        {"GRAPH_GREEN_GAMMA_VAL_LABEL", "\xCE\xB3 G"},
        {"GRAPH_BLUE_GAMMA_VAL_LABEL", "\xCE\xB3 B"},
        {"GRAPH_WHITE_GAMMA_VAL_LABEL", "\xCE\xB3 W"},
        {"GRAPH_TARGET_GAMMA_VAL_LABEL", "\xCE\xB3 target"},
        {"GRAPH_DATE_LABEL", "\xE6\x97\xA5\xE4\xBB\x98"},
    };
    return entries;
}

// Expected title for a key: the key itself without a catalog, otherwise the entry above, then the
// shared test entry, and the key again if neither map has it.
std::string Tr(const char* key, bool catalog)
{
    if (!catalog)
        return key;
    auto it = GammaEntries().find(key);
    if (it != GammaEntries().end())
        return it->second;
    auto jt = exporttest::TestCatalogEntries().find(key);
    return jt != exporttest::TestCatalogEntries().end() ? jt->second : key;
}

// Makes a measurement that varies only with its tone, luminance and comment. X and Z are fixed
// shares of Y, so Y = 0.05 gives X = 0.0475, a value the spreadsheet test looks for; the
// chromaticity and the other figures are constants and are not derived from X, Y and Z.
MX_SDK::ColorMeasureData Tone(int tone, double Y, const char* comment)
{
    MX_SDK::ColorMeasureData d;
    d.setX(Y * 0.95);
    d.setY(Y);
    d.setZ(Y * 1.09);
    d.setsX(0.3127);
    d.setsY(0.329);
    d.setLv(Y);
    d.setud(0.1978);
    d.setvd(0.4683);
    d.setT(6504.5);
    d.setduv(0.0032);
    d.setld(478.5);
    d.setPe(2.5);
    d.setdT(0.25);
    // The remainder keeps the seconds valid for levels above 59: tone 127 gives second 7 and tone
    // 255 gives second 15.
    d.setDate(Utc(2026, 3, 4, 23, 30, tone % 60));
    d.setComment(comment);
    d.mTone = tone;
    return d;
}

// The gamma table's cases in one set-up: curves of 4, 2, 0 and 4 entries,
// a difference list of two entries (red, green), a non-finite curve value
// and gamma value, blue without data although its gamma value is set.
struct Table {
    Chroma::GammaGraph graph;
    std::vector<MX_SDK::DifferenceData> differences;
    // In the order red, green, blue, white. Blue has a number but no curve, and white has a curve
    // but no number, so the two reasons for a missing gamma stay distinguishable: an empty cell
    // and dashes.
    std::vector<double> gamma{2.2, 2.0512, 1.9, std::nan("")};
    double target = 2.2;

    Table()
    {
        // The longest curve decides the number of table rows, here four. The blue curve is left
        // empty on purpose.
        graph.redValues = {0, 0.25, 0.5, 1};
        graph.greenValues = {0, 1};
        graph.whiteValues = {0, 0.2, kInf, 1};
        // The level that belongs to each row; it fills the first column and also picks the entry
        // of the target curve.
        graph.toneSteps = {0, 63, 127, 255};
        // The target has one entry per level and not per row, so row 2, at level 127, needs entry
        // 127 (about 0.216) and not entry 2.
        for (int level = 0; level < 256; ++level)
            graph.targetCurve.push_back(std::pow(level / 255.0, 2.2));
        MX_SDK::DifferenceData red;
        // Each difference list is as long as the curve of its colour: four entries for red, two
        // for green.
        red.diffX = {0.001, -0.0025, 0.5e-3, 0};
        red.diffY = {-0.002, 0.0015, 0.0001, 0};
        red.diffZ = {0.001, 0.001, -0.0006, 0};
        MX_SDK::DifferenceData green;
        green.diffX = {0.01, 0};
        green.diffY = {0.02, 0};
        green.diffZ = {-0.03, 0};
        // The list stops after green. Blue and white have no entry at all, and the writer has to
        // leave their cells empty without reading past the end.
        differences = {red, green};
    }
};

// Each test runs with catalog titles and with bare keys. Tests write through Written or take
// prepared text directly, and look titles up with T so that one expectation serves both runs.
class GammaExportTest : public exporttest::ExportSettingsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ExportSettingsTest::SetUp();
        m_catalog = std::make_unique<exporttest::CatalogWith>(GetParam(), GammaEntries());
        // If the catalog fails to load, this fatal check keeps the test body from running with the
        // wrong titles.
        ASSERT_TRUE(m_catalog->IsOk());
        // A date format without conversions pins the date line of the file
        // form, which holds the moment of writing.
        Settings::DateFormat = "DATE";
    }
    void TearDown() override
    {
        // Released before the base class tears down, the reverse of the order in SetUp.
        m_catalog.reset();
        ExportSettingsTest::TearDown();
    }
    void ExpectGolden(const std::string& name, const std::string& bytes)
    {
        // Keys and catalog results share file names and differ in directory. Without the qualifier
        // the call would find this member and not the helper.
        exporttest::ExpectGolden(std::string(EXPORT_GOLDEN_DIR) + (GetParam() ? "/catalog" : "/keys"), name, bytes);
    }
    std::string T(const char* key) const { return Tr(key, GetParam()); }
    // Turns the mark into a word for the golden file name; whatever is not a point counts as the
    // comma.
    static std::string MarkName(const char* mark) { return *mark == '.' ? "dot" : "comma"; }

    std::unique_ptr<exporttest::CatalogWith> m_catalog;
};

// ---- Colour by tone ----

TEST_P(GammaExportTest, OnlyWhiteMeasuredGivesFourBlocks)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        // The field separator gives way when the comma is the decimal mark, and the parser has to
        // be told the same.
        const char sep = *mark == ',' ? ';' : ',';
        // Red, green, blue, white in this order. The three empty lists must still give a block
        // each.
        std::vector<std::vector<MX_SDK::ColorMeasureData>> lists(4);
        // The comments cover the awkward cases: empty, one with a comma and quotes, and one that
        // starts like a spreadsheet formula.
        lists[3] = {Tone(0, 0.05, ""), Tone(127, 21.5, "mid, \"grey\""), Tone(255, 100.25, "=peak")};
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(lists, f); });
        ExpectGolden("colour_by_tone_white_" + MarkName(mark) + ".csv", bytes);

        ASSERT_EQ(bytes.compare(0, 3, csvreader::kBom), 0);
        const csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), sep);
        ASSERT_EQ(parsed.error, "");
        // red, green, blue: colour line, header, empty line; white: colour
        // line, header, three rows, empty line.
        const auto& r = parsed.records;
        ASSERT_EQ(r.size(), 3u * 3u + 6u);
        const char* colours[] = {"GRAPH_RED_LABEL", "GRAPH_GREEN_LABEL", "GRAPH_BLUE_LABEL", "GRAPH_WHITE_LABEL"};
        for (size_t c = 0; c < 4; ++c) {
            // An empty colour takes three records, so the white block starts at 9. Its titles are
            // at 10, its rows at 11 to 13 and its empty line at 14.
            const size_t at = c * 3;
            EXPECT_EQ(r[at].fields, std::vector<std::string>{T(colours[c])});
            ASSERT_EQ(r[at + 1].fields.size(), 22u) << "the comment column has its title";
            EXPECT_EQ(r[at + 1].fields[0], T("GRAPH_TONE_LABEL"));
            EXPECT_EQ(r[at + 1].fields[20], T("COLOR_MEASUREMENT_TABLE_TIME_COL"));
            EXPECT_EQ(r[at + 1].fields[21], T("COLOR_MEASUREMENT_TABLE_COMMENT_COL"));
            // White is left out because its titles are followed by measurements.
            if (c < 3)
                EXPECT_EQ(r[at + 2].fields, std::vector<std::string>{""}) << "empty line after " << colours[c];
        }
        const std::vector<std::string> tones = {"0", "127", "255"};
        // The reader undoes the doubled quotes, so the second comment returns as it was entered.
        // The third keeps an added apostrophe, which stops a spreadsheet from evaluating it.
        const std::vector<std::string> comments = {"", "mid, \"grey\"", "'=peak"};
        for (size_t i = 0; i < 3; ++i) {
            const csvreader::Record& row = r[11 + i];
            ASSERT_EQ(row.fields.size(), 22u) << "as many fields as titles";
            EXPECT_EQ(row.fields[0], tones[i]) << "tone level in the first field";
            EXPECT_EQ(row.fields[21], comments[i]);
            // The comment is quoted even when it is empty, as the first row shows.
            EXPECT_TRUE(row.quoted[21]);
        }
        EXPECT_EQ(r[14].fields, std::vector<std::string>{""});
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\n\n") << "ends with the white block's empty line";
    }
}

TEST_P(GammaExportTest, NullFileWritesNothing)
{
    // Valid data with a null file, for each of the three CsvSave forms that take one: false must
    // come back, without a crash.
    std::vector<std::vector<MX_SDK::ColorMeasureData>> lists(4);
    Table t;
    EXPECT_FALSE(DataManager::CsvSave(lists, nullptr));
    EXPECT_FALSE(DataManager::CsvSave(t.graph, t.differences, t.gamma, t.target, nullptr));
    EXPECT_FALSE(DataManager::CsvSave(t.graph, t.differences, &lists, t.gamma, t.target, nullptr));
}

// ---- Gamma table ----

TEST_P(GammaExportTest, TableOfCurvesOfDifferentLengths)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        const char sep = *mark == ',' ? ';' : ',';
        Table t;
        const std::string bytes =
            Written([&](wxFile* f) { return DataManager::CsvSave(t.graph, t.differences, t.gamma, t.target, f); });
        ExpectGolden("gamma_table_" + MarkName(mark) + ".csv", bytes);

        ASSERT_EQ(bytes.compare(0, 3, csvreader::kBom), 0);
        // The last argument lets the reader accept text whose final record has no line end.
        const csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), sep, false);
        ASSERT_EQ(parsed.error, "") << "the gamma-only file ends without a line end";
        const auto& r = parsed.records;
        ASSERT_EQ(r.size(), 2u + 4u) << "date line, header, one row per entry of the longest curve";
        EXPECT_EQ(r[0].fields, (std::vector<std::string>{T("GRAPH_DATE_LABEL"), "DATE"}));
        // Column plan used by the checks below: level at 0, curves at 1 to 4, differences at 5 to
        // 16 (three per colour), target curve at 17, gamma values at 18 to 21 and the target gamma
        // at 22.
        ASSERT_EQ(r[1].fields.size(), 23u);
        EXPECT_EQ(r[1].fields[5], T("GRAPH_R_LABEL") + "_" + T("GRAPH_DX_LABEL"));
        EXPECT_EQ(r[1].fields[16], T("GRAPH_W_LABEL") + "_" + T("GRAPH_DZ_LABEL"));
        const std::string dec = mark;
        const auto& row0 = r[2].fields;
        ASSERT_EQ(row0.size(), 23u);
        EXPECT_EQ(row0[0], "0");
        EXPECT_EQ(row0[3], "") << "blue has no curve";
        EXPECT_EQ(row0[17], "0") << "target of level 0";
        // Measured gamma values are cut to two decimals, so 2.2 is padded to 2.20 and 2.0512
        // becomes 2.05; the target gamma in the last column stays 2.2.
        EXPECT_EQ(row0[18], "2" + dec + "20");
        EXPECT_EQ(row0[19], "2" + dec + "05");
        EXPECT_EQ(row0[20], "") << "a colour without data has no gamma cell";
        EXPECT_EQ(row0[21], "----") << "a gamma value that is not finite";
        EXPECT_EQ(row0[22], "2" + dec + "2");
        // The gamma values stand in the first data row alone. The later rows stop after the target
        // curve with a separator, which parses as an empty 19th field.
        for (size_t i = 1; i < 4; ++i)
            EXPECT_EQ(r[2 + i].fields.size(), 19u) << "18 fields and a separator";
        // The third data row, level 127: the green curve has already ended, and white holds
        // infinity here.
        const auto& row2 = r[4].fields;
        EXPECT_EQ(row2[1], "0" + dec + "5");
        EXPECT_EQ(row2[2], "") << "beyond the shorter green curve";
        EXPECT_EQ(row2[4], "----") << "a curve value that is not finite";
        EXPECT_EQ(row2[5], "0" + dec + "0005");
        for (size_t f = 8; f < 17; ++f)
            EXPECT_EQ(row2[f], "") << "green beyond its curve, blue and white without differences: field " << f;
        // The expected text is made with the program's own formatting helpers, so this line checks
        // which target entry was chosen and not how a number is written.
        EXPECT_EQ(
            row2[17],
            Chroma::Formatter::getLocalizedString(Chroma::CsvText::FiniteRaw(t.graph.targetCurve[127])).utf8_string());
    }
}

// The gamma table with the colour blocks, opened as a spreadsheet's
// first-use import opens it (",", ";" and the tab all separators): the same
// cells as the file's own separator gives, numbers whole in either mark, and
// titles as wide as the rows below them.
TEST_P(GammaExportTest, TableWithColoursReadsTheSameInASpreadsheetImport)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        Table t;
        std::vector<std::vector<MX_SDK::ColorMeasureData>> lists(4);
        // Holds both possible field separators, quotes, a tab and a line break, all of which must
        // stay inside one cell. The literal is split because a hex escape takes in every hex digit
        // that follows, and the letter e is one.
        const std::string comment =
            "a;b, \"c\"\tTab\nZeile 2: Gr\xC3\xB6\xC3\x9F"
            "e";
        lists[3] = {Tone(0, 0.05, ""), Tone(255, 100.25, "=peak")};
        // Set separately because the text is not ASCII and has to be decoded explicitly as UTF-8.
        lists[3][0].setComment(wxString::FromUTF8(comment));
        const std::string bytes = Written(
            [&](wxFile* f) { return DataManager::CsvSave(t.graph, t.differences, &lists, t.gamma, t.target, f); });
        ASSERT_EQ(bytes.compare(0, 3, csvreader::kBom), 0);
        const std::string text = bytes.substr(3);
        const sheetreader::Sheet sheet = sheetreader::Read(text, sheetreader::kImportSeparators);
        // Reading with all the separators active must give the same cells as reading with the
        // file's own one. This fails if a decimal comma or a comment is left unquoted.
        EXPECT_EQ(sheet, sheetreader::Read(text, *mark == ',' ? ";" : ",")) << text;
        // Date at 0, titles at 1, rows at 2 to 5 and an empty line at 6; red, green and blue take
        // three rows each from 7. White follows with its name at 16, titles at 17, rows at 18 and
        // 19 and an empty line at 20.
        ASSERT_EQ(sheet.size(), 21u) << "date, titles, 4 rows, empty line, 4 blocks";
        const std::string dec = mark;
        EXPECT_EQ(sheet[2][18], "2" + dec + "20");
        EXPECT_EQ(sheet[4][5], "0" + dec + "0005");
        EXPECT_EQ(sheet[18][1], "0" + dec + "0475");
        // The whole comment is back in a single cell. As the next measurement is still found in
        // row 19, the line break inside it did not start a new row.
        EXPECT_EQ(sheet[18][21], comment);
        EXPECT_EQ(sheet[19][21], "'=peak");
        // Each table: no row wider than its titles, the widest as wide.
        for (const auto& table : {std::vector<size_t>{1, 2, 3, 4, 5}, std::vector<size_t>{17, 18, 19}}) {
            // The first index of each list is the title row. A wider data row would leave values
            // without a title, and titles wider than the widest row would name a column that is
            // never filled.
            const size_t titles = sheetreader::Width(sheet[table[0]]);
            size_t widest = 0;
            for (size_t r = 1; r < table.size(); ++r) {
                EXPECT_LE(sheetreader::Width(sheet[table[r]]), titles) << "row " << table[r];
                widest = std::max(widest, sheetreader::Width(sheet[table[r]]));
            }
            EXPECT_EQ(widest, titles) << "titles of row " << table[0];
        }
    }
}

TEST_P(GammaExportTest, ClipboardFormKeepsPointAndTabs)
{
    // A decimal comma is set, yet the clipboard text must keep the point and the tab it was asked
    // for.
    SetMark(",");
    Table t;
    const wxString text = DataManager::PrepareGammaData(t.graph, t.differences, t.gamma, t.target, false, "\t");
    const std::string bytes = exporttest::Utf8(text);
    ExpectGolden("gamma_clipboard.txt", bytes);
    const csvreader::Parsed parsed = csvreader::Split(bytes, '\t', false);
    ASSERT_EQ(parsed.error, "");
    // The titles and four rows; the false argument above leaves the date line out, so the titles
    // are record 0 here and not record 1.
    ASSERT_EQ(parsed.records.size(), 5u) << "no date line";
    EXPECT_EQ(parsed.records[0].fields[0], T("GRAPH_TONE_LABEL"));
    EXPECT_EQ(parsed.records[1].fields[18], "2.20");
    EXPECT_EQ(parsed.records[3].fields[1], "0.5");
    EXPECT_EQ(bytes.find(';'), std::string::npos);
}

TEST_P(GammaExportTest, SixteenStepsIndexTheTargetByLevel)
{
    Table t;
    // Sixteen red values make sixteen rows; the other curves are emptied so that nothing else
    // affects the table.
    t.graph.redValues.assign(16, 0.5);
    t.graph.greenValues.clear();
    t.graph.whiteValues.clear();
    t.graph.toneSteps.clear();
    // Gives 0, 31, 47 and so on up to 255. The second step is then replaced by 15, so the levels
    // under test begin 0, 15, 47.
    for (int i = 0; i < 16; ++i)
        t.graph.toneSteps.push_back(i == 0 ? 0 : 16 * i + 15);
    t.graph.toneSteps[1] = 15;
    const std::string bytes =
        exporttest::Utf8(DataManager::PrepareGammaData(t.graph, t.differences, t.gamma, t.target, false, "\t"));
    const csvreader::Parsed parsed = csvreader::Split(bytes, '\t', false);
    ASSERT_EQ(parsed.records.size(), 17u);
    EXPECT_EQ(parsed.records[2].fields[0], "15");
    // Row 1 is at level 15, where the target is about 0.00196; taking the row number as index
    // would give about 0.000005. The second check rules that mistake out explicitly.
    EXPECT_EQ(parsed.records[2].fields[17], Chroma::CLocalePrintf("%.15g", t.graph.targetCurve[15]).utf8_string());
    EXPECT_NE(parsed.records[2].fields[17], Chroma::CLocalePrintf("%.15g", t.graph.targetCurve[1]).utf8_string());

    // Without a target curve every target cell is empty.
    t.graph.targetCurve.clear();
    const csvreader::Parsed empty = csvreader::Split(
        exporttest::Utf8(DataManager::PrepareGammaData(t.graph, t.differences, t.gamma, t.target, false, "\t")), '\t',
        false);
    // Starts at 1 to pass over the titles. The column itself stays, so the cells behind it do not
    // move.
    for (size_t i = 1; i < empty.records.size(); ++i)
        EXPECT_EQ(empty.records[i].fields[17], "") << "row " << i;
}

TEST_P(GammaExportTest, NoCurveIsTheHeaderLineAlone)
{
    Chroma::GammaGraph graph;
    std::vector<MX_SDK::DifferenceData> differences;
    // Gamma values are present, but without any curve there is no data row to carry them.
    std::vector<double> gamma{0, 0, 0, 0};
    const std::string bytes =
        Written([&](wxFile* f) { return DataManager::CsvSave(graph, differences, gamma, 2.2, f); });
    ExpectGolden("gamma_no_curve.csv", bytes);
    const std::string clip =
        exporttest::Utf8(DataManager::PrepareGammaData(graph, differences, gamma, 2.2, false, ","));
    EXPECT_EQ(std::count(clip.begin(), clip.end(), '\n'), 1);
    EXPECT_EQ(clip.back(), '\n');
    // The file is the byte-order mark, the date line and then the same titles as the clipboard
    // text. Unlike a table with rows, it ends with a line end.
    EXPECT_EQ(bytes, csvreader::kBom + T("GRAPH_DATE_LABEL") + ",DATE\n" + clip.substr(0, clip.size() - 1) + "\n");
}

TEST_P(GammaExportTest, CombinedFileHasOneEmptyLineBeforeTheColours)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        Table t;
        std::vector<std::vector<MX_SDK::ColorMeasureData>> lists(4);
        // Lists of four, two, none and four entries, so that full, short and empty blocks all
        // follow the table.
        lists[0] = {Tone(0, 0.1, "r0"), Tone(63, 5, ""), Tone(127, 20, ""), Tone(255, 90, "")};
        lists[1] = {Tone(0, 0.2, ""), Tone(255, 95, "g")};
        lists[3] = {Tone(0, 0.3, ""), Tone(63, 6, ""), Tone(127, 22, ""), Tone(255, 100, "w")};
        const std::string bytes = Written(
            [&](wxFile* f) { return DataManager::CsvSave(t.graph, t.differences, &lists, t.gamma, t.target, f); });
        ExpectGolden("gamma_with_colours_" + MarkName(mark) + ".csv", bytes);
        const std::string red = "\n" + T("GRAPH_RED_LABEL") + "\n";
        // Looks for the line end of the last table row, directly followed by an empty line and the
        // red title. The match starts at the first of those line ends.
        const size_t at = bytes.find("\n" + red);
        // Has to be fatal, because the next line uses the position as an index.
        ASSERT_NE(at, std::string::npos);
        EXPECT_NE(bytes[at - 1], '\n') << "exactly one empty line before the red block";
        // The table part is the gamma-only file.
        const std::string alone =
            Written([&](wxFile* f) { return DataManager::CsvSave(t.graph, t.differences, t.gamma, t.target, f); });
        // The gamma-only file has no final line end, so the combined file must add two: one closes
        // the last row and one makes the empty line.
        EXPECT_EQ(bytes.substr(0, alone.size()), alone);
        EXPECT_EQ(bytes.substr(alone.size(), 2), "\n\n");
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\n\n");
    }
}

TEST_P(GammaExportTest, DateLineHoldsTheDateOfWriting)
{
    // Replaces the fixed text from SetUp with a real format, so the current date appears.
    Settings::DateFormat = "%Y/%m/%d";
    Table t;
    // The date is taken before and after the export and either is accepted, so a run across
    // midnight does not fail.
    const wxString before = wxDateTime::Now().Format("%Y/%m/%d");
    const std::string text =
        exporttest::Utf8(DataManager::PrepareGammaData(t.graph, t.differences, t.gamma, t.target, true, ""));
    const wxString after = wxDateTime::Now().Format("%Y/%m/%d");
    const std::string line = text.substr(0, text.find('\n'));
    EXPECT_TRUE(line == T("GRAPH_DATE_LABEL") + "," + exporttest::Utf8(before) ||
                line == T("GRAPH_DATE_LABEL") + "," + exporttest::Utf8(after))
        << line;
}

// One run with false and one with true, named Keys and Catalog in the test output.
INSTANTIATE_TEST_SUITE_P(Catalogs, GammaExportTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Catalog" : "Keys"; });

}  // namespace
