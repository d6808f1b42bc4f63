// The spectrum texts of a waveform measurement (flicker and SVM) in their
// file and clipboard forms, and the spectrum file: golden files in both
// decimal marks and both catalog set-ups, read back by the tests' own CSV
// reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaveformVrrSupport.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using csvreader::IsNumber;
using exporttest::Utf8;
using wvtest::Lines;

// Reads a spectrum file: BOM, "\n" line ends, well-formed cells.
csvreader::Parsed ReadSpectrumFile(const std::string& bytes, char mark, bool lastLineEnds = true)
{
    EXPECT_EQ(bytes.compare(0, 3, csvreader::kBom), 0) << "no byte-order mark";
    // The SVM text ends without a line end, so its callers pass false for lastLineEnds; the
    // flicker form ends its last line.
    csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), mark == ',' ? ';' : ',', lastLineEnds);
    EXPECT_EQ(parsed.error, "");
    // A spreadsheet would run a cell that starts like a formula. Negative numbers such as -35.5
    // and the placeholder "----" are the permitted exceptions; any other text has to be defused by
    // the writer.
    for (const csvreader::Record& r : parsed.records)
        for (const std::string& f : r.fields)
            EXPECT_TRUE(!csvreader::StartsFormula(f) || f == "----" || IsNumber(f, mark)) << "formula start: " << f;
    return parsed;
}

class SpectrumGoldenTest : public wvtest::GoldenTest {};

TEST_P(SpectrumGoldenTest, FlickerSpectrumOfThreeFrequenciesOverTwoValues)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        // Two values stand against three frequencies, so the row for 30.25 has to appear with an
        // empty value cell.
        MX_SDK::Waveform_MeasureData record = wvtest::Waveform(-32.25, {-35.5, -40.125});
        std::vector<double> freqs = {10, 20.5, 30.25};
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(record, freqs, f); });
        ExpectGolden(std::string("spectrum_flicker_") + MarkName(mark) + ".csv", bytes);

        const csvreader::Parsed file = ReadSpectrumFile(bytes, *mark);
        // Flicker line, three rows, error, weighting, date and time.
        ASSERT_EQ(file.records.size(), 8u);
        for (const csvreader::Record& r : file.records)
            EXPECT_EQ(r.fields.size(), 2u);
        EXPECT_EQ(file.records[1].fields[1], *mark == '.' ? "-35.5" : "-35,5");
        EXPECT_EQ(file.records[2].fields[1], *mark == '.' ? "-40.125" : "-40,125");
        EXPECT_EQ(file.records[3].fields[1], "");  // no value of its own
        // Only the number is compared, printed with three decimals, because the text behind it
        // depends on the catalog set-up.
        EXPECT_EQ(file.records[3].fields[0].substr(0, 6), *mark == '.' ? "30.250" : "30,250");
        // The time comes from the record, not from the clock, so these golden files need no
        // masking.
        EXPECT_EQ(file.records[7].fields[1], "08:30:00");
    }
}

TEST_P(SpectrumGoldenTest, SvmSpectrumFileOnTheMx9aAndTheFlickerSpectrumElsewhere)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        std::vector<double> freqs = {0.5, 1, 1.5};
        // The arguments of Svm are the weighting filter, the error code and the number of values
        // in each series.
        MX_SDK::Waveform_MeasureData record = wvtest::Svm(6, 0, 3);

        // The same record and the same call give either file; this global setting alone decides,
        // so it must be set before the writer runs.
        Settings::IsMX9ADevice = true;
        const std::string svm = Written([&](wxFile* f) { return DataManager::CsvSave(record, freqs, f); });
        ExpectGolden(std::string("spectrum_svm_mx9a_") + MarkName(mark) + ".csv", svm);
        const csvreader::Parsed svmFile = ReadSpectrumFile(svm, *mark, false);
        // Titles, maxima, empty line, column titles, three rows, error,
        // weighting, date, time and SVM lines.
        ASSERT_EQ(svmFile.records.size(), 12u);
        // The SVM text begins with a separator, which leaves the first title cell empty.
        EXPECT_EQ(svmFile.records[0].fields[0], "");
        // Record 4 is the first data row: the frequency and one value from each of the two series.
        EXPECT_EQ(svmFile.records[4].fields.size(), 3u);
        EXPECT_EQ(svmFile.records[11].fields[1], *mark == '.' ? "0.875" : "0,875");

        Settings::IsMX9ADevice = false;
        const std::string flicker = Written([&](wxFile* f) { return DataManager::CsvSave(record, freqs, f); });
        ExpectGolden(std::string("spectrum_filter6_other_model_") + MarkName(mark) + ".csv", flicker);
        const csvreader::Parsed flickerFile = ReadSpectrumFile(flicker, *mark);
        ASSERT_EQ(flickerFile.records.size(), 8u);
        // Record 5 is the weighting line: the flicker line and three rows come first, then the
        // error line. Without a catalog the text's key is shown in place of its translation.
        EXPECT_EQ(flickerFile.records[5].fields[1],
                  GetParam() ? "CIE TN 006:2016" : "WAVEFORM_DATA_CIE_TN_006_2016_LABEL");
    }
}

TEST_P(SpectrumGoldenTest, ClipboardFormsUseTabsPointsAndTheBareFileName)
{
    MX_SDK::Waveform_MeasureData record = wvtest::Waveform(-32.25, {-35.5, -40.125});
    record.weightingFilter = 5;
    // Each odd character tests one rule: "=" starts a formula, the quotes need escaping in CSV,
    // and the tab is the clipboard's own separator.
    record.weightingFileName = "=my \"flat\"\tcurve.csv";
    // Code 80 brings in the warning text, and two values for three frequencies leave the last row
    // incomplete.
    MX_SDK::Waveform_MeasureData svm = wvtest::Svm(7, 80, 2);
    std::vector<double> freqs = {10, 20.5, 30.25};
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        const std::string flicker = Utf8(DataManager::PrepareSpectrumData(record, freqs, false, "\t"));
        const std::string svmText = Utf8(DataManager::PrepareSVMSpectrumData(svm, freqs, false, "\t"));
        // The clipboard never follows the decimal mark.
        ExpectGolden("spectrum_flicker_clipboard.tsv", flicker);
        ExpectGolden("spectrum_svm_clipboard.tsv", svmText);
        // The user's file name bare, its tab as a space.
        const std::vector<std::string> lines = Lines(flicker);
        const std::string name = "\t=my \"flat\" curve.csv";
        // The sizes are unsigned; without this check a line shorter than the name would make the
        // difference below wrap round.
        ASSERT_GE(lines[5].size(), name.size());
        EXPECT_EQ(lines[5].substr(lines[5].size() - name.size()), name);
        // With a decimal comma the file form would separate by semicolons, so one in this text
        // would show that the mark had leaked into the clipboard form.
        EXPECT_EQ(svmText.find(';'), std::string::npos);
    }
    // The file form quotes the name, with an apostrophe before the formula
    // start.
    SetMark(".");
    const std::string file = Written([&](wxFile* f) { return DataManager::CsvSave(record, freqs, f); });
    const csvreader::Parsed parsed = ReadSpectrumFile(file, '.');
    ASSERT_EQ(parsed.records.size(), 8u);
    // The tab survives in the file form, since it separates nothing there.
    EXPECT_EQ(parsed.records[5].fields[1], "'=my \"flat\"\tcurve.csv");
    EXPECT_TRUE(parsed.records[5].quoted[1]);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, SpectrumGoldenTest, ::testing::Bool(), wvtest::CatalogName);

// No catalog is in use unless a test sets one up, so the expected texts are mostly the bare keys.
class SpectrumTextTest : public wvtest::WriterTest {};

// The flicker value and the spectrum values share one validity rule.
TEST_F(SpectrumTextTest, ValidityOfFlickerAndSpectrumValues)
{
    struct Case {
        double value;
        const char* text;
    };
    // The values sit close to the limits: 999.99 is still shown and 999.991 is not, while -999 is
    // already invalid and -998.9 is shown.
    const std::vector<Case> cases = {{999.99, "999.99"},     {999.991, "----"},      {-999, "----"},
                                     {-998.9, "-998.9"},     {wvtest::kInf, "----"}, {wvtest::kNaN, "----"},
                                     {-wvtest::kInf, "----"}};
    std::vector<double> values, freqs;
    for (const Case& c : cases) {
        values.push_back(c.value);
        // The size is read before the value is added, so the frequencies run 1, 2, 3 and so on,
        // one for each case.
        freqs.push_back(1.0 + static_cast<double>(freqs.size()));
    }
    for (const Case& c : cases) {
        MX_SDK::Waveform_MeasureData record = wvtest::Waveform(c.value, values);
        const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareSpectrumData(record, freqs, true, "\t")));
        EXPECT_EQ(lines[0], std::string("WAVEFORM_FLICKER_LABEL,") + c.text) << c.value;
    }
    MX_SDK::Waveform_MeasureData record = wvtest::Waveform(0, values);
    const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareSpectrumData(record, freqs, true, "\t")));
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string& row = lines[1 + i];
        EXPECT_EQ(row.substr(row.find(',') + 1), cases[i].text) << cases[i].value;
    }
}

// The frequency label prints the number and appends the catalog's text;
// a "%s" in it is shown, never used as a conversion.
TEST_F(SpectrumTextTest, FrequencyLabelAppendsTheCatalogText)
{
    wvtest::CatalogInUse catalog(true);
    MX_SDK::Waveform_MeasureData record = wvtest::Waveform(-30, {-40});
    std::vector<double> freqs = {10};
    const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareSpectrumData(record, freqs, false, "\t")));
    // The "%s" belongs to the catalog's text. Used as a format it would read an argument that was
    // never passed.
    EXPECT_EQ(lines[1], "10.000 Hz %s\t-40");
}

TEST_F(SpectrumTextTest, SvmTextBeginsWithTheSeparatorInBothForms)
{
    std::vector<double> freqs = {1, 2};
    MX_SDK::Waveform_MeasureData record = wvtest::Svm(6, 0, 2);
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        // The file form takes its separator from the decimal mark and ignores the tab passed in;
        // only the clipboard form uses that argument.
        EXPECT_EQ(DataManager::PrepareSVMSpectrumData(record, freqs, true, "\t")[0], *mark == '.' ? ',' : ';');
        EXPECT_EQ(DataManager::PrepareSVMSpectrumData(record, freqs, false, "\t")[0], '\t');
    }
}

TEST_F(SpectrumTextTest, SvmStarsForThePlugInCurveAndForPeakSearchOff)
{
    std::vector<double> freqs = {1};
    struct Case {
        bool userCurve, peakSearch;
        int filter;
        bool weightingStar, svmStar;
    };
    // The weighting star needs the user curve and filter 7 together: the curve with filter 6, or
    // filter 7 without the curve, gives none. The SVM star depends on the peak search alone, and
    // the last case shows both at once.
    for (const Case& c :
         {Case{true, true, 6, false, false}, Case{true, true, 7, true, false}, Case{false, true, 7, false, false},
          Case{false, false, 6, false, true}, Case{true, false, 7, true, true}}) {
        Settings::IsSVMUserTmModeEnabled = c.userCurve;
        Settings::IsSVMFindPeakModeEnabled = c.peakSearch;
        MX_SDK::Waveform_MeasureData record = wvtest::Svm(c.filter, 0, 1);
        const std::vector<std::string> lines =
            Lines(Utf8(DataManager::PrepareSVMSpectrumData(record, freqs, true, "\t")));
        // Four lines above the data, one row and five lines below it make ten; the weighting line
        // is therefore at index 6 and the SVM line at index 9.
        ASSERT_EQ(lines.size(), 10u);
        const std::string filterName =
            c.filter == 7 ? "WAVEFORM_DATA_CIE_249_2022_LABEL" : "WAVEFORM_DATA_CIE_TN_006_2016_LABEL";
        EXPECT_EQ(lines[6],
                  std::string("JEITA_MEASUREMENT_TABLE_WF_COL") + (c.weightingStar ? "*" : "") + "," + filterName)
            << c.userCurve << c.peakSearch << c.filter;
        EXPECT_EQ(lines[9], std::string("WAVEFORM_SVM_LABEL") + (c.svmStar ? "*" : "") + ",0.875")
            << c.userCurve << c.peakSearch << c.filter;
    }
}

TEST_F(SpectrumTextTest, SvmWarningOnlyForCodes80To87)
{
    wvtest::CatalogInUse catalog(true);
    std::vector<double> freqs = {1};
    struct Case {
        int code;
        const char* tail;  // what follows the SVM value
    };
    // 79 and 88 are the nearest codes outside the range, 80 and 87 its two ends.
    for (const Case& c : {Case{79, ""}, Case{80, ",SVM value may be inaccurate.\n"},
                          Case{87, ",SVM value may be inaccurate.\n"}, Case{88, ""}}) {
        MX_SDK::Waveform_MeasureData record = wvtest::Svm(7, c.code, 1);
        const std::string text = Utf8(DataManager::PrepareSVMSpectrumData(record, freqs, true, "\t"));
        // The leading line end ties the match to the start of a line, so "SVM" inside another
        // label cannot be taken for it.
        const std::string svmLine = "\nSVM,0.875";
        const size_t at = text.rfind(svmLine);
        ASSERT_NE(at, std::string::npos) << c.code;
        // The whole remainder is compared. An empty tail also proves that the text stops right
        // after the value, whereas the warning adds a cell and a line end.
        EXPECT_EQ(text.substr(at + svmLine.size()), c.tail) << c.code;
    }
}

// The file form puts the decimal mark into every number: rows, maxima and
// the SVM value.
TEST_F(SpectrumTextTest, SvmFileFormCarriesTheCommaOnEveryNumber)
{
    SetMark(",");
    std::vector<double> freqs = {0.5, 1.5};
    MX_SDK::Waveform_MeasureData record = wvtest::Svm(6, 0, 2);
    const std::string text = Utf8(DataManager::PrepareSVMSpectrumData(record, freqs, true, "\t"));
    const csvreader::Parsed parsed = csvreader::Split(text, ';', false);
    ASSERT_EQ(parsed.error, "");
    // Four lines above the data, two rows and five lines below it.
    ASSERT_EQ(parsed.records.size(), 11u);
    EXPECT_EQ(parsed.records[1].fields,
              (std::vector<std::string>{"WAVEFORM_SVM_AMPLITUDE_MAX_LABEL", "0,0123456789", "1,5"}));
    EXPECT_EQ(parsed.records[4].fields,
              (std::vector<std::string>{"0,500JEITA_MEASUREMENT_TABLE_SAMPLE_COL", "0,0010005", "0,125"}));
    EXPECT_EQ(parsed.records[10].fields, (std::vector<std::string>{"WAVEFORM_SVM_LABEL", "0,875"}));
    // This covers the cells not compared above. It relies on the bare keys, which contain no
    // point; a catalog text with a full stop would fail here.
    EXPECT_EQ(text.find('.'), std::string::npos) << text;
}

// Maxima and series values that are not finite are "----"; a frequency
// without series values ends with the separator, a missing weighted value
// leaves its cell empty.
TEST_F(SpectrumTextTest, SvmValuesThatAreNotFiniteOrMissing)
{
    std::vector<double> freqs = {1, 2, 3};
    MX_SDK::Waveform_MeasureData record = wvtest::Svm(6, 0, 2);
    record.svmAmplitudeMax1 = wvtest::kInf;
    record.svmAmplitudeMax2 = wvtest::kNaN;
    record.svm.spectrum1[0] = -wvtest::kInf;
    // Series 1 keeps two values and series 2 now has one: frequency 1 has both, frequency 2 only
    // the first, and frequency 3 none.
    record.svm.spectrum2.pop_back();
    // The error flag replaces the SVM value by "----", although the code passed to Svm is 0.
    record.svmError = true;
    const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareSVMSpectrumData(record, freqs, true, "\t")));
    EXPECT_EQ(lines[1], "WAVEFORM_SVM_AMPLITUDE_MAX_LABEL,----,----");
    EXPECT_EQ(lines[4], "1.000JEITA_MEASUREMENT_TABLE_SAMPLE_COL,----,0.125");
    EXPECT_EQ(lines[5], "2.000JEITA_MEASUREMENT_TABLE_SAMPLE_COL,0.0020005,");
    // There is one separator here, not two: a row without values has two cells where the others
    // have three.
    EXPECT_EQ(lines[6], "3.000JEITA_MEASUREMENT_TABLE_SAMPLE_COL,");
    EXPECT_EQ(lines.back(), "WAVEFORM_SVM_LABEL,----");
}

// A spectrum longer than the frequency list: the surplus is left out.
TEST_F(SpectrumTextTest, SurplusSpectrumValuesAreLeftOut)
{
    std::vector<double> freqs = {1};
    MX_SDK::Waveform_MeasureData record = wvtest::Waveform(-30, {-40, -41, -42});
    const std::vector<std::string> lines = Lines(Utf8(DataManager::PrepareSpectrumData(record, freqs, true, "\t")));
    // Flicker line, one row and the four closing lines make six; the seventh entry is the empty
    // text behind the last line end.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "1.000JEITA_MEASUREMENT_TABLE_SAMPLE_COL,-40");
    // The error line follows the single row directly, so -41 and -42 have no rows. Searching
    // backwards from position 0 tests only the start of the line.
    EXPECT_EQ(lines[2].rfind("JEITA_MEASUREMENT_TABLE_ERR_COL,", 0), 0u);
}

}  // namespace
