// The CSV rules every writer keeps: bare cells quoted only when they need
// it (in a file also for every character a spreadsheet's import could take
// for a separator), outside texts quoted with an apostrophe before a formula start,
// control characters, numbers that are not finite, the decimal mark only in
// the number cells, and the catalog texts that go into cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ListRecords.h"
#include "core/CsvText.h"
#include "export/DataManager.h"

namespace {

using Chroma::CsvText;
using Chroma::DataManager;
using exporttest::Utf8;
using namespace listrecords;

// Cell gets the separator of the row it is meant for. With "," or ";" a comma, semicolon, tab,
// quote or line break makes it quote the text, whichever of the two is in use; with a tab, commas
// and semicolons stay bare. Quotes inside a quoted cell are doubled, so say "x" becomes "say
// ""x""".
TEST(CsvTextRules, BareCellsAreQuotedOnlyWhenTheyNeedIt)
{
    struct Case {
        const char* text;
        const char* separator;
        const char* cell;
    };
    for (const Case& c :
         {Case{"plain", ",", "plain"}, Case{"", ",", ""}, Case{"a,b", ",", "\"a,b\""}, Case{"a,b", ";", "\"a,b\""},
          Case{"a;b", ";", "\"a;b\""}, Case{"a;b", ",", "\"a;b\""}, Case{"say \"x\"", ";", "\"say \"\"x\"\"\""},
          Case{"two\nlines", ",", "\"two\nlines\""}, Case{"cr\r", ",", "\"cr\r\""}, Case{"a\tb", ",", "\"a\tb\""},
          Case{"59.94 Hz", ";", "59.94 Hz"}, Case{"59,94 Hz", ";", "\"59,94 Hz\""},
          // The clipboard's rows split at the tab only.
          Case{"a,b;c", "\t", "a,b;c"}, Case{"a\tb", "\t", "\"a\tb\""}, Case{"say \"x\"", "\t", "\"say \"\"x\"\"\""}})
        EXPECT_EQ(Utf8(CsvText::Cell(c.text, c.separator)), c.cell) << c.text;
}

// Quoted puts quotes around every text here, even the empty one. The apostrophe goes inside the
// quotes and only when the very first character is =, +, - or @: a leading blank before "="
// prevents it, and a text that already starts with an apostrophe gets no second one.
TEST(CsvTextRules, OutsideTextsInTheirQuotedFileForm)
{
    struct Case {
        const char* text;
        const char* quoted;
    };
    for (const Case& c : {Case{"", "\"\""}, Case{"\"word\"", "\"\"\"word\"\"\""}, Case{"a,b;c\nd", "\"a,b;c\nd\""},
                          Case{"=1+1", "\"'=1+1\""}, Case{"+49 30", "\"'+49 30\""}, Case{"-5", "\"'-5\""},
                          Case{"@SUM(A1)", "\"'@SUM(A1)\""}, Case{"=\"x\"", "\"'=\"\"x\"\"\""},
                          Case{" =not first", "\" =not first\""}, Case{"'already", "\"'already\""}}) {
        EXPECT_EQ(Utf8(CsvText::Quoted(c.text)), c.quoted) << c.text;
        // Comments take the same path into a file, so both functions must agree on each case.
        EXPECT_EQ(Utf8(DataManager::FormatCommentCSV(c.text)), c.quoted) << c.text;
    }
}

TEST(CsvTextRules, ControlCharactersBecomeSpaces)
{
    wxString text = "a\tb\rc\nd";
    // The characters 1, 31 and 127 each become one space, which gives the three spaces after "d".
    // Replacement is one for one and runs are not merged. The two bytes of the accented letter are
    // one character above the control range and stay.
    text << wxUniChar(1) << wxUniChar(31) << wxUniChar(127) << wxString::FromUTF8("\xC3\xA9") << "~";
    EXPECT_EQ(Utf8(CsvText::WithoutControlChars(text)), "a b c d   \xC3\xA9~");
}

TEST(CsvTextRules, NumbersThatAreNotFiniteAreDashes)
{
    EXPECT_EQ(Utf8(CsvText::FiniteRaw(0.1)), "0.1");
    EXPECT_EQ(Utf8(CsvText::FiniteRaw(-1e-20)), "-1e-20");
    // Infinity of either sign and NaN share one text, so a number cell never shows "inf" or "nan"
    // for them.
    for (double v : {kInf, -kInf, std::nan("")})
        EXPECT_EQ(Utf8(CsvText::FiniteRaw(v)), "----");
}

TEST(DataManagerHelpers, SplitStrAppendsThePieces)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Empty pieces count at the start and in the middle, but not at the end: ",a" gives two
    // pieces, "a," only one, and an empty text none.
    for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a,b,c", {"a", "b", "c"}}, Case{"a,,b", {"a", "", "b"}},
                          Case{",a", {"", "a"}}, Case{"a,", {"a"}}}) {
        // The piece already in the vector must survive, as split_str appends and does not clear.
        // Callers that want only the new pieces pass an empty vector.
        std::vector<wxString> pieces{"kept"};
        DataManager::split_str(c.text, ',', pieces);
        ASSERT_EQ(pieces.size(), c.pieces.size() + 1) << c.text;
        EXPECT_EQ(Utf8(pieces[0]), "kept");
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(Utf8(pieces[i + 1]), c.pieces[i]) << c.text;
    }
}

TEST(DataManagerHelpers, DisplayStringOfAColourValue)
{
    struct Case {
        int index;
        double value;
        const char* text;
    };
    // The index chooses the number of decimals: four for 0 and 12, none for 8, one for 10 and 11.
    // The tie -2.25 goes away from zero to -2.3, where rounding to even would give -2.2. A
    // negative value that rounds to zero loses its sign. An index outside 0 to 12 gives dashes, as
    // a value that is not finite does.
    for (const Case& c :
         {Case{0, 95.04705, "95.0471"}, Case{0, -0.00004, "0.0000"}, Case{8, 6503.5, "6504"}, Case{10, 478.45, "478.5"},
          Case{11, -2.25, "-2.3"}, Case{12, 1.5, "1.5000"}, Case{3, kInf, "----"}, Case{3, std::nan(""), "----"},
          Case{-1, 1.0, "----"}, Case{13, 1.0, "----"}})
        EXPECT_EQ(Utf8(DataManager::GetDisplayString(c.index, c.value)), c.text) << c.index << " " << c.value;
}

// Adds nothing to its base class; the name of its own groups the tests of the list rows.
class ListRowRules : public exporttest::ExportSettingsTest {};

// With decimal mark ",": the number cells and the sync text take it, and
// are quoted for it; the other texts keep their points, and a point in the
// date format stays.
TEST_F(ListRowRules, DecimalMarkOnlyInTheNumberCellsAndTheSyncText)
{
    // With this catalog the cells hold real texts such as "Ltd. auto" and "Full". Tests without it
    // see the keys instead.
    exporttest::CatalogInUse catalog(true);
    // The mark also decides the separator: "," goes with ";" between cells, and "." goes with ",".
    SetMark(",");
    Settings::DateFormat = "%d.%m.%Y";
    MX_SDK::ColorMeasureData d = Colour(0.5, 0.5, 0.5);
    d.setSyncMode(4);
    d.setSyncModeVal(120.5);
    d.setAveragingMode(2);
    d.setDate(Stamp(0));
    // With X = Y = Z = 0.5 the chromaticities can be checked by hand: x = 0.5 / 1.5 = 0.333, u' =
    // 4 * 0.5 / 9.5 = 0.2105 and v' = 9 * 0.5 / 9.5 = 0.4737. The record number 7 and the error
    // code 0 have no mark and stay bare. The empty comment is still written as a pair of quotes.
    EXPECT_EQ(
        Utf8(DataManager::MakeDataString(7, d)),
        "7;\"0,5\";\"0,5\";\"0,5\";\"0,333333333333333\";\"0,333333333333333\";\"0,5\";\"0,210526315789474\";"
        "\"0,473684210526316\";\"6503,61234\";\"0,00321\";\"478,5\";\"2,5\";\"+0,12\";0;\"INT 120,50 Hz\";Ltd. auto;1;"
        "Full;05.03.2026;08:30:00;\"\"\n");
    SetMark(".");
    // The same record again: the number cells lose their quotes along with the comma, while the
    // date is unchanged because its points come from the date format.
    EXPECT_EQ(Utf8(DataManager::MakeDataString(7, d)),
              "7,0.5,0.5,0.5,0.333333333333333,0.333333333333333,0.5,0.210526315789474,0.473684210526316,"
              "6503.61234,0.00321,478.5,2.5,+0.12,0,INT 120.50 Hz,Ltd. auto,1,Full,05.03.2026,08:30:00,\"\"\n");
}

// A catalog text that holds a "," is quoted in both files: a spreadsheet's
// import splits at "," also where the separator is ";".
TEST_F(ListRowRules, CatalogTextWithTheSeparatorIsQuoted)
{
    exporttest::CatalogInUse catalog(true);
    MX_SDK::FMA_MeasureData d = FmaCases()[0];
    // Code 20 has a catalog text with a comma in it, which this test needs.
    d.setErrCode(20);
    const std::string dot = Utf8(DataManager::MakeDataString(1, d));
    // The separators on both sides belong to the search, so the quotes must enclose the whole
    // cell.
    EXPECT_NE(dot.find(",\"Sync out of range, check EXT\","), std::string::npos) << dot;
    SetMark(",");
    const std::string comma = Utf8(DataManager::MakeDataString(1, d));
    EXPECT_NE(comma.find(";\"Sync out of range, check EXT\";"), std::string::npos) << comma;
}

TEST_F(ListRowRules, DeltaTKeepsItsSignAndIsDashesOnlyWhenNotFinite)
{
    // The sign shown follows the value before rounding: -0.004 rounds to zero yet stays "-0.00".
    // Negative zero is not below zero and counts as positive, "+0.00".
    std::vector<MX_SDK::ColorMeasureData> list(5);
    list[0].setdT(0);
    list[1].setdT(-0.004);
    list[2].setdT(12.346);
    list[3].setdT(kInf);
    list[4].setdT(-0.0);
    const char* expected[] = {"+0.00", "-0.00", "+12.35", "----", "+0.00"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Utf8(DataManager::GetRawDataValue(list, i, 12)), expected[i]);
        std::vector<wxString> cells;
        DataManager::split_str(DataManager::MakeDataString(i + 1, list[i]), ',', cells);
        ASSERT_GE(cells.size(), 14u);
        // Column 12 of GetRawDataValue is cell 13 of the line, because MakeDataString puts the
        // record number in front.
        EXPECT_EQ(Utf8(cells[13]), expected[i]);
    }
}

TEST_F(ListRowRules, JeitaSyncFrequencyThatIsNotFiniteIsDashes)
{
    for (double sync : {kInf, -kInf, std::nan("")}) {
        MX_SDK::JEITA_MeasureData d = Fixed(1, 10.0, Orders());
        d.setFreqFromSync(sync);
        std::vector<wxString> cells;
        DataManager::split_str(DataManager::MakeDataString(1, d), ',', cells);
        ASSERT_EQ(cells.size(), 21u);
        // Here too the record number shifts the cells by one: cell 2 of the line is column 1 of
        // GetRawDataValue.
        EXPECT_EQ(Utf8(cells[2]), "----");
        std::vector<MX_SDK::JEITA_MeasureData> list{d};
        EXPECT_EQ(Utf8(DataManager::GetRawDataValue(list, 0, 1)), "----");
    }
}

TEST_F(ListRowRules, ColourFileSwitchesWithTheLuminanceUnit)
{
    std::vector<MX_SDK::ColorMeasureData> list{Colour(95.047, 100, 108.883)};
    const std::string cd = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
    // The unit is static and is read while writing, so the same list gives the first text in cd
    // and the second in fL. The first text has to be written before this line.
    MX_SDK::ColorMeasureData::mBrightnessUnit = 0;
    const std::string fl = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
    EXPECT_NE(cd.find("COLOR_MEASUREMENT_TABLE_LV_COL COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD,"), std::string::npos);
    EXPECT_NE(fl.find("COLOR_MEASUREMENT_TABLE_LV_COL COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL,"), std::string::npos);
    EXPECT_NE(cd.find(",100,"), std::string::npos);
    // 100 cd/m2 divided by about 3.42626 is 29.186 fL. The value itself is converted, not just the
    // label in the header.
    EXPECT_NE(fl.find(",29.18635079604,"), std::string::npos);
    EXPECT_EQ(cd.find("29.186"), std::string::npos);
}

TEST_F(ListRowRules, PreparedTextIsWrittenAfterTheMarkAsItStands)
{
    const wxString text = wxString::FromUTF8("a;b\n\xE6\x97\xA5\xE4\xBB\x98;\"q\"");
    // CsvSave for a prepared text adds only the UTF-8 byte order mark and quotes nothing. The
    // expected text is split into two literals because the "a" after \xBF is a hex digit and would
    // be taken into the escape.
    EXPECT_EQ(Written([&](wxFile* f) { return DataManager::CsvSave(text, f); }),
              "\xEF\xBB\xBF"
              "a;b\n\xE6\x97\xA5\xE4\xBB\x98;\"q\"");
    // An empty text still gives a file with the mark.
    EXPECT_EQ(Written([&](wxFile* f) { return DataManager::CsvSave(wxString(), f); }), "\xEF\xBB\xBF");
}

// ---- Catalog texts written into cells ----

// The keys whose texts the list files write as cells.
std::vector<std::string> CellKeys()
{
    // This list is kept by hand. A text that is newly written into a cell is checked in the
    // catalogs only once its key is added here.
    std::vector<std::string> keys = {"TABLE_NUM_COL",
                                     "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD",
                                     "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL",
                                     "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_HALF",
                                     "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_FULL",
                                     "STATUS_SYNC_LABEL_NTSC",
                                     "STATUS_SYNC_LABEL_NTSC_NUM",
                                     "STATUS_SYNC_LABEL_PAL",
                                     "STATUS_SYNC_LABEL_PAL_NUM",
                                     "STATUS_SYNC_LABEL_EXT_2",
                                     "STATUS_SYNC_LABEL_EXT_NUM",
                                     "STATUS_SYNC_LABEL_UNIV",
                                     "STATUS_SYNC_LABEL_INT",
                                     "STATUS_SYNC_LABEL_INT_NUM",
                                     "STATUS_SYNC_LABEL_MANUAL",
                                     "STATUS_SYNC_LABEL_MANUAL_NUM",
                                     "STATUS_SPEED_LABEL_SLOW",
                                     "STATUS_SPEED_LABEL_FAST",
                                     "STATUS_SPEED_LABEL_LTD_AUTO",
                                     "STATUS_SPEED_LABEL_AUTO",
                                     "JEITA_MEASUREMENT_TABLE_JEITA_COL",
                                     "JEITA_MEASUREMENT_TABLE_SAMPLE_COL",
                                     "JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL",
                                     "JEITA_MEASUREMENT_TABLE_MEAS_ORDER_HALF_COL"};
    // Only the middle part is listed; "DATE" becomes COLOR_MEASUREMENT_TABLE_DATE_COL. The two
    // loops after it work the same way for the FMA and JEITA lists.
    for (const char* column :
         {"X",    "Y",    "Z",      "LVX", "LVY", "LV",        "U",          "V",         "TCP",
          "DUV",  "D",    "PE",     "T",   "ERR", "SYNC_MODE", "MEAS_SPEED", "AVE_TIMES", "INTEGRATION_TIME",
          "DATE", "TIME", "COMMENT"})
        keys.push_back(std::string("COLOR_MEASUREMENT_TABLE_") + column + "_COL");
    for (const char* column : {"FMA", "ERR", "SYNC_MODE", "AVE_TIMES", "DATE", "TIME", "COMMENT"})
        keys.push_back(std::string("FMA_MEASUREMENT_TABLE_") + column + "_COL");
    for (const char* column : {"ERR", "WF", "DATE", "TIME", "COMMENT"})
        keys.push_back(std::string("JEITA_MEASUREMENT_TABLE_") + column + "_COL");
    for (int order = 1; order <= 12; ++order)
        keys.push_back("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_" + std::to_string(order) + "_COL");
    // The spectrum, JEITA waveform and VRR files ("WAVEFORM_SVM_WARNING"
    // has its line breaks replaced when it is written).
    for (const char* key : {"WAVEFORM_FLICKER_LABEL",
                            "GRAPH_HERTZ_AXIS_LABEL",
                            "GRAPH_SEC_AXIS_LABEL",
                            "TABLE_DATA_COL",
                            "WAVEFORM_SVM_NORMALIZED_FFT_LABEL",
                            "WAVEFORM_SVM_WEIGHTED_LABEL",
                            "WAVEFORM_SVM_WEIGHTED_LABEL_POW",
                            "WAVEFORM_SVM_AMPLITUDE_MAX_LABEL",
                            "WAVEFORM_SVM_LABEL",
                            "WAVEFORM_DATA_IEC_LABEL",
                            "WAVEFORM_DATA_ICDM_LABEL",
                            "WAVEFORM_DATA_LOWPASS_VALUE_LABEL",
                            "WAVEFORM_DATA_CIE_TN_006_2016_LABEL",
                            "WAVEFORM_DATA_CIE_249_2022_LABEL",
                            "WAVEFORM_DATA_NONE_LABEL",
                            "WAVEFORM_ORIGINAL_DATA_LABEL",
                            "WAVEFORM_WEIGHTED_DATA_LABEL",
                            "JEITA_DATA_FREQ_RESOLUTION",
                            "JEITA_DATA_FIXED_FREQ",
                            "JEITA_DATA_FREQ_UNIT_LABEL",
                            "JEITA_DATA_SYNC_INT_FREQ_UNIT",
                            "SETTINGS_SYNC_NTSC_RADIO",
                            "SETTINGS_SYNC_PAL_RADIO",
                            "SETTINGS_SYNC_EXT_RADIO",
                            "SETTINGS_SYNC_UNIV_RADIO",
                            "SETTINGS_SYNC_INT_RADIO",
                            "SETTINGS_SYNC_MANUAL_RADIO",
                            "SETTINGS_SYNC_MANUAL_MSEC_LABEL",
                            "VRR_SAMPLING_FREQ_LABEL",
                            "VRR_MEASURE_TIME_LABEL",
                            "VRR_WEIGHTING_FACTOR_LABEL",
                            "VRR_WINDOW_VRRF_LABEL",
                            "VRR_FLICKER_INDEX_TREND_MAX_LABEL",
                            "VRR_FLICKER_INDEX_TREND_MIN_LABEL",
                            "VRR_FLICKER_INDEX_TREND_AVE_LABEL",
                            "VRR_WEIGHTED_DATA_MAX_LABEL",
                            "VRR_WEIGHTED_DATA_MIN_LABEL",
                            "VRR_WEIGHTED_DATA_AVE_LABEL",
                            "VRR_TREND_CHECK",
                            "VRR_TABLE_NO_LABEL",
                            "VRR_RANGE_CSV_START_DATA",
                            "VRR_RANGE_CSV_END_DATA",
                            "VRR_RANGE_CSV_VRRF",
                            "VRR_RANGE_CSV_TREND_MAX",
                            "VRR_RANGE_CSV_TREND_MIN",
                            "VRR_RANGE_CSV_TREND_AVE",
                            "VRR_RANGE_CSV_ALL_RANGE",
                            "VRR_RANGE_LABEL"})
        keys.push_back(key);
    // Error codes have gaps, so they are listed one by one and not counted through.
    for (int code :
         {1, 2, 3, 4, 5, 6, 7, 10, 20, 22, 50, 51, 53, 64, 65, 66, 67, 68, 69, 70, 71, 80, 81, 82, 83, 84, 85, 86, 87})
        keys.push_back("COLOR_MEAS_TABLE_ERR_CODE_" + std::to_string(code));
    return keys;
}

// What makes a catalog text unfit for a CSV cell: a quote, tab or line
// break, or a formula start. Empty when the text is fit.
std::string CellTextFault(const std::string& text)
{
    // A comma or semicolon is no fault, since such a text is quoted when it is written, as
    // CatalogTextWithTheSeparatorIsQuoted shows.
    if (text.find_first_of("\"\t\r\n") != std::string::npos)
        return "holds a quote, tab or line break";
    // Only the first character matters: "1%" or a minus further on is fit.
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        return "starts a formula";
    return "";
}

// The msgid/msgstr pairs of a .po file (escapes \" \\ \n \t).
std::map<std::string, std::string> ReadPo(const std::string& path)
{
    std::map<std::string, std::string> entries;
    // A file that cannot be opened gives an empty map and no error.
    std::ifstream in(path);
    // target points to the string that the following continuation lines extend, either id or text.
    // It is null until the first msgid or msgstr, so a quoted line before that is ignored.
    std::string line, id, text, *target = nullptr;
    auto unquote = [](const std::string& s) {
        std::string out;
        // The content lies between the first and the last quote of the line, which skips the
        // keyword in front. Without a quote a is npos, the loop does not run and the result is
        // empty.
        const size_t a = s.find('"'), b = s.rfind('"');
        for (size_t i = a + 1; a != std::string::npos && i < b; ++i) {
            // A backslash takes the next character with it, so \" inside the text gives a plain
            // quote. The test against b keeps the closing quote from being read as the escaped
            // character.
            if (s[i] == '\\' && i + 1 < b) {
                const char e = s[++i];
                // Any other escaped character stands for itself, which covers \" and \\.
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    auto flush = [&]() {
        // The header of a .po file has an empty msgid, so it is not stored. The same test makes
        // the first call harmless, when nothing has been read yet. A repeated id keeps its last
        // text.
        if (!id.empty())
            entries[id] = text;
        id.clear();
        text.clear();
    };
    while (std::getline(in, line)) {
        // rfind at position 0 tests for a prefix. The blank in "msgid " keeps msgid_plural lines
        // out, and the one in "msgstr " does the same for msgstr[0]. Comment lines match no
        // branch.
        if (line.rfind("msgid ", 0) == 0) {
            // A new msgid ends the entry before it, which must be stored before id is overwritten.
            flush();
            id = unquote(line);
            target = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            text = unquote(line);
            target = &text;
        } else if (!line.empty() && line[0] == '"' && target) {
            *target += unquote(line);
        }
    }
    // The last entry has no msgid after it that would store it.
    flush();
    return entries;
}

void ExpectFitForCells(const std::map<std::string, std::string>& catalog, const std::string& name)
{
    for (const std::string& key : CellKeys()) {
        const auto it = catalog.find(key);
        // A key missing from the catalog or left untranslated is passed over: gettext then shows
        // the key itself, and the keys listed here consist of letters, digits and underscores,
        // which are fit for a cell.
        if (it != catalog.end() && !it->second.empty()) {
            EXPECT_EQ(CellTextFault(it->second), "") << name << ": " << key << " = \"" << it->second << "\"";
        }
    }
}

// Tests the check itself with one text or more for each fault. If it missed them, the catalog test
// below would pass whatever the catalogs hold.
TEST(CatalogCellTexts, CheckFindsUnfitTexts)
{
    for (const char* bad : {"a\"b", "tab\t", "line\n", "=1", "+1", "-1", "@x"})
        EXPECT_NE(CellTextFault(bad), "") << bad;
    // A comma, an opening bracket, a percent sign and characters outside ASCII must all be
    // accepted.
    for (const char* good : {"Error, check", "59.94 Hz", "(fL)", "\xE6\x97\xA5\xE4\xBB\x98", "1%"})
        EXPECT_EQ(CellTextFault(good), "") << good;
}

// Every catalog of the program's sources, and the catalog of these tests.
TEST(CatalogCellTexts, EveryCatalogIsFitForCsvCells)
{
    ExpectFitForCells(exporttest::TestCatalogEntries(), "test catalog");
    size_t walked = 0;
    // The path comes from a macro set outside this source. The walk enters all subfolders, so a
    // new catalog is checked without being named here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EXPORT_PROGRAM_SOURCES)) {
        if (entry.is_regular_file() && entry.path().extension() == ".po") {
            ExpectFitForCells(ReadPo(entry.path().string()), entry.path().string());
            ++walked;
        }
    }
    // A walk that finds nothing checks nothing: the program has its English
    // and Japanese catalogs.
    EXPECT_GE(walked, 2u) << "no catalog of the program found under " << EXPORT_PROGRAM_SOURCES;
    // Puts the number of catalogs into the test report, where a drop can be seen even while the
    // minimum of two is still met.
    RecordProperty("program_catalogs", static_cast<int>(walked));
}

}  // namespace
