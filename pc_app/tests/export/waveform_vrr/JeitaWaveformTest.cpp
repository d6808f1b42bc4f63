// The JEITA tab's luminance waveform files (frequency-resolution and
// fixed-frequency forms) and the sync texts of the fixed form: golden files
// in both decimal marks and both catalog set-ups, with the moment of export
// checked against two clock reads around the call and then masked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaveformVrrSupport.h"
#include "core/Formatter.h"
#include "export/DataManager.h"
#include "export/JeitaWaveformSyncTexts.h"

namespace {

using Chroma::DataManager;
using exporttest::Utf8;

// The one value without a fraction, 100, sits beside three with decimals. Four samples make the
// steps easy to work out: 0.025 s at a resolution of 10 Hz and 0.25 s over one second.
const std::vector<double> kSamples = {100.5, 101.25, 99.75, 100};

// The clock is read once, so date and time belong to the same moment even at midnight.
// CheckMomentAndMask compares the result as text, with a blank between date and time, and must
// join the file's cells the same way.
std::string Now()
{
    const wxDateTime now = wxDateTime::Now();
    return Utf8(Chroma::Formatter::FormatDate(now) + " " + Chroma::Formatter::FormatTime(now));
}

// Reads a waveform file as a spreadsheet program would: BOM, two fields on
// every line but the empty one and the sync line; the time and sample cells
// are numbers in the file's convention.
csvreader::Parsed ReadWaveformFile(const std::string& bytes, char mark, size_t syncFields)
{
    // The checks here are EXPECT_ macros because ASSERT_ can only be used in a function that
    // returns void.
    EXPECT_EQ(bytes.compare(0, 3, csvreader::kBom), 0) << "no byte-order mark";
    // With a decimal comma the cells are separated by semicolons; otherwise "100,5" would fall
    // apart into two fields.
    csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), mark == ',' ? ';' : ',');
    EXPECT_EQ(parsed.error, "");
    const std::vector<csvreader::Record>& r = parsed.records;
    EXPECT_GE(r.size(), 5u);
    // The fixed indexes below need five records. A shorter file has already failed above and is
    // handed back as it is, so callers assert the record count before they index.
    if (r.size() < 5)
        return parsed;
    // The sync line has two fields in the resolution form (label and resolution) and four in the
    // fixed form (label, name, value and unit).
    EXPECT_EQ(r[2].fields.size(), syncFields);
    // The reader gives an empty line as one record with a single empty field, not as a record
    // without fields.
    EXPECT_EQ(r[3].fields, std::vector<std::string>{""});
    for (size_t i = 0; i < r.size(); ++i) {
        if (i == 2 || i == 3)
            continue;
        EXPECT_EQ(r[i].fields.size(), 2u) << "line " << i;
        // Records 0, 1 and 4 hold text and are checked for their width only; the samples begin at
        // record 5.
        if (i <= 4)
            continue;
        for (const std::string& cell : r[i].fields)
            EXPECT_TRUE(cell == "----" || csvreader::IsNumber(cell, mark)) << cell;
    }
    return parsed;
}

// The date and time cells of the first two lines lie between the two clock
// reads; they are masked for the golden file.
std::string CheckMomentAndMask(const std::string& bytes, const std::string& before, const std::string& after,
                               char separator)
{
    const size_t dateAt = bytes.find(separator) + 1, dateEnd = bytes.find('\n', dateAt);
    const size_t timeAt = bytes.find(separator, dateEnd) + 1, timeEnd = bytes.find('\n', timeAt);
    const std::string moment = bytes.substr(dateAt, dateEnd - dateAt) + " " + bytes.substr(timeAt, timeEnd - timeAt);
    // Both bounds are inclusive, since an export within one tick of the printed time gives three
    // equal texts.
    EXPECT_LE(before, moment);
    EXPECT_LE(moment, after);
    // Only the two cells are replaced. Labels, separators and line ends around them stay and are
    // compared with the golden file.
    return bytes.substr(0, dateAt) + "<date>" + bytes.substr(dateEnd, timeAt - dateEnd) + "<time>" +
           bytes.substr(timeEnd);
}

class JeitaWaveformGoldenTest : public wvtest::GoldenTest {};

TEST_P(JeitaWaveformGoldenTest, ResolutionFormOfFourSamplesAt10Hz)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        // The clock reads must enclose the export directly; a read on the wrong side of it would
        // make the bounds meaningless.
        const std::string before = Now();
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(kSamples, 10.0f, f); });
        const std::string after = Now();
        const char separator = *mark == '.' ? ',' : ';';
        ExpectGolden(std::string("jeita_waveform_resolution_") + MarkName(mark) + ".csv",
                     CheckMomentAndMask(bytes, before, after, separator));

        const csvreader::Parsed file = ReadWaveformFile(bytes, *mark, 2);
        ASSERT_EQ(file.records.size(), 9u);
        // Four samples share one period of the resolution: 1 / (10 Hz * 4) = 0.025 s a step. The
        // last one starts at 0.075, so 0.1 does not appear.
        const std::vector<std::string> times = {"0.000000", "0.025000", "0.050000", "0.075000"};
        for (size_t i = 0; i < times.size(); ++i) {
            std::string time = times[i];
            // Each time has one digit before the point, so the mark is at index 1.
            if (*mark == ',')
                time[1] = ',';
            EXPECT_EQ(file.records[5 + i].fields[0], time);
        }
        EXPECT_EQ(file.records[2].fields[1], "10");
    }
}

TEST_P(JeitaWaveformGoldenTest, FixedFormOfFourSamplesOverOneSecond)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        MX_SDK::JEITA_MeasureData last;
        last.setSyncMode(5);
        last.setFreqFromSync(62.1118);  // a period of 16.1 ms
        // The sync texts keep the decimal point under either mark; CsvSave puts the comma into the
        // value when it writes the line.
        const Chroma::JeitaWaveformSyncTexts sync = Chroma::JeitaWaveformSyncTexts::Of(last);
        const std::string before = Now();
        const std::string bytes = Written(
            [&](wxFile* f) { return DataManager::CsvSave(kSamples, 1.0, sync.name, sync.value, sync.unit, f); });
        const std::string after = Now();
        const char separator = *mark == '.' ? ',' : ';';
        ExpectGolden(std::string("jeita_waveform_fixed_") + MarkName(mark) + ".csv",
                     CheckMomentAndMask(bytes, before, after, separator));

        const csvreader::Parsed file = ReadWaveformFile(bytes, *mark, 4);
        ASSERT_EQ(file.records.size(), 9u);
        // One second over four samples gives steps of 0.25 s, printed here without the padding to
        // six decimals that the resolution form uses.
        const std::vector<std::string> times = {"0", "0.25", "0.5", "0.75"};
        for (size_t i = 0; i < times.size(); ++i) {
            std::string time = times[i];
            // "0" has no mark to replace, hence the check of the length.
            if (*mark == ',' && time.size() > 1)
                time[1] = ',';
            EXPECT_EQ(file.records[5 + i].fields[0], time);
        }
        // 1000 / 62.1118 is 16.1 ms, shown with two decimals.
        EXPECT_EQ(file.records[2].fields[2], *mark == '.' ? "16.10" : "16,10");
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogs, JeitaWaveformGoldenTest, ::testing::Bool(), wvtest::CatalogName);

class JeitaWaveformTest : public wvtest::WriterTest {};

// The texts of every sync mode, as the fixed form's file line shows them:
// the value takes the decimal mark, name and unit do not.
TEST_F(JeitaWaveformTest, SyncTextsOfEachMode)
{
    wvtest::CatalogInUse catalog(true);
    struct Case {
        int mode;
        double frequency;
        const char *name, *value, *unit;
    };
    // Modes 0, 1 and 3 ignore the frequency. Modes 2 and 4 round it to two decimals, so 59.999
    // becomes 60.00. Mode 5 shows the period: zero and negative frequencies have none and leave
    // the value empty, while infinity gives "----". 6 and -1 lie outside the known modes and leave
    // all three texts empty.
    const std::vector<Case> cases = {
        {0, 59.94, "NTSC", "", ""},
        {1, 50, "PAL", "", ""},
        {2, 59.994, "EXT", "59.99", "Hz"},
        {2, 120.005, "EXT", "120.01", "Hz"},
        {2, wvtest::kInf, "EXT", "----", "Hz"},
        {3, 60, "UNIV", "", ""},
        {4, 59.999, "INT", "60.00", "Hz (int.)"},
        {5, 62.1118, "MANUAL", "16.10", "ms"},
        {5, 0, "MANUAL", "", "ms"},
        {5, -60, "MANUAL", "", "ms"},
        {5, wvtest::kInf, "MANUAL", "----", "ms"},
        {6, 60, "", "", ""},
        {-1, 60, "", "", ""},
    };
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        for (const Case& c : cases) {
            MX_SDK::JEITA_MeasureData last;
            last.setSyncMode(c.mode);
            last.setFreqFromSync(c.frequency);
            const Chroma::JeitaWaveformSyncTexts texts = Chroma::JeitaWaveformSyncTexts::Of(last);
            EXPECT_EQ(Utf8(texts.name), c.name) << c.mode << " " << c.frequency;
            EXPECT_EQ(Utf8(texts.value), c.value) << c.mode << " " << c.frequency;
            EXPECT_EQ(Utf8(texts.unit), c.unit) << c.mode << " " << c.frequency;

            const std::string bytes = Written(
                [&](wxFile* f) { return DataManager::CsvSave(kSamples, 1.0, texts.name, texts.value, texts.unit, f); });
            const csvreader::Parsed file = ReadWaveformFile(bytes, *mark, 4);
            ASSERT_GE(file.records.size(), 3u);
            // "16.10" is expected as "16,10" in the file; an empty value and "----" contain no
            // point and stay as they are.
            std::string value = c.value;
            if (*mark == ',' && value.find('.') != std::string::npos)
                value[value.find('.')] = ',';
            EXPECT_EQ(file.records[2].fields,
                      (std::vector<std::string>{"\xE5\x9B\xBA\xE5\xAE\x9A", c.name, value, c.unit}))
                << c.mode << " " << c.frequency;
        }
    }
}

// The frequency resolution takes the decimal mark.
TEST_F(JeitaWaveformTest, ResolutionCellTakesTheDecimalMark)
{
    SetMark(",");
    const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(kSamples, 0.5f, f); });
    const csvreader::Parsed file = ReadWaveformFile(bytes, ',', 2);
    ASSERT_EQ(file.records.size(), 9u);
    EXPECT_EQ(file.records[2].fields[1], "0,5");
    // The step is 1 / (0.5 Hz * 4) = 0.5 s, and record 6 is the second sample.
    EXPECT_EQ(file.records[6].fields[0], "0,500000");
}

// No samples: nothing is written and nothing is reported as saved.
TEST_F(JeitaWaveformTest, EmptySeriesWritesNothing)
{
    // The flag starts as true, so it can only be false afterwards if the writer's result was
    // stored in it.
    bool ok = true;
    // An empty text means that not even the byte-order mark was written.
    EXPECT_EQ(Written([&](wxFile* f) { return DataManager::CsvSave(std::vector<double>(), 10.0f, f); }, &ok), "");
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(
        Written([&](wxFile* f) { return DataManager::CsvSave(std::vector<double>(), 1.0, "EXT", "60.00", "Hz", f); },
                &ok),
        "");
    EXPECT_FALSE(ok);
}

// Samples and times that are not finite are "----", never "inf" or "nan".
TEST_F(JeitaWaveformTest, ValuesThatAreNotFinite)
{
    const std::vector<double> samples = {wvtest::kInf, wvtest::kNaN, 1.5};
    // A resolution of zero makes the step infinite and NaN makes it NaN, so no row has a usable
    // time, not even the first, where zero times infinity is NaN.
    for (float resolution : {0.0f, static_cast<float>(wvtest::kNaN)}) {
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(samples, resolution, f); });
        const csvreader::Parsed file = ReadWaveformFile(bytes, '.', 2);
        ASSERT_EQ(file.records.size(), 8u);
        // Zero is itself a finite number and is printed; only the times derived from it are lost.
        EXPECT_EQ(file.records[2].fields[1], resolution == 0.0f ? "0.00" : "----");
        EXPECT_EQ(file.records[5].fields, (std::vector<std::string>{"----", "----"}));
        // Time and sample are judged separately: 1.5 is kept beside a time that is not finite.
        EXPECT_EQ(file.records[7].fields, (std::vector<std::string>{"----", "1.5"}));
    }
    const std::string bytes =
        Written([&](wxFile* f) { return DataManager::CsvSave(samples, wvtest::kInf, "NTSC", "", "", f); });
    const csvreader::Parsed file = ReadWaveformFile(bytes, '.', 4);
    ASSERT_EQ(file.records.size(), 8u);
    EXPECT_EQ(file.records[5].fields, (std::vector<std::string>{"----", "----"}));
}

}  // namespace
