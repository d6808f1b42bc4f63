// The colour, FMA and JEITA/VESA list files compared byte for byte with
// golden files (each reviewed once against the file's layout), without a
// catalog (titles are the keys) and with the test catalog, and read back by
// the tests' own CSV reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListRecords.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using exporttest::CheckListFile;
using exporttest::ListShape;
using namespace listrecords;

// These go to CheckListFile with the kind of list, not with its width: kJeitaTail serves JEITA
// rows of 10, 11, 21, 23 and 37 fields alike.
constexpr size_t kColourTail = 8, kFmaTail = 6, kJeitaTail = 5;

// Golden files of one catalog set-up: golden/keys or golden/catalog.
class GoldenListTest : public exporttest::ExportSettingsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the catalog goes on top; TearDown undoes this in
        // reverse. The fatal assertion on IsOk keeps the test body from running without its
        // catalog, which would otherwise show up as a golden file mismatch.
        ExportSettingsTest::SetUp();
        m_catalog = std::make_unique<exporttest::CatalogInUse>(GetParam());
        ASSERT_TRUE(m_catalog->IsOk());
    }
    void TearDown() override
    {
        m_catalog.reset();
        ExportSettingsTest::TearDown();
    }
    void ExpectGolden(const std::string& name, const std::string& bytes)
    {
        // The parameter picks only the directory, so each name a test passes stands for two golden
        // files, one under keys and one under catalog. The call is qualified because this method
        // hides the function of the same name in exporttest.
        exporttest::ExpectGolden(std::string(EXPORT_GOLDEN_DIR) + (GetParam() ? "/catalog" : "/keys"), name, bytes);
    }
    // Held by pointer so that it can be created after the base SetUp and released before the base
    // TearDown, not at the fixture's own construction and destruction.
    std::unique_ptr<exporttest::CatalogInUse> m_catalog;
};

// ---- Colour list ----

TEST_P(GoldenListTest, EmptyColourListIsTheHeaderLine)
{
    for (const char* mark : {".", ","}) {
        // CsvSave takes no decimal mark as an argument, so the mark has to be in force before the
        // list is written.
        SetMark(mark);
        std::vector<MX_SDK::ColorMeasureData> list;
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
        ExpectGolden(std::string("colour_empty_") + (*mark == '.' ? "dot" : "comma") + ".csv", bytes);
        const ListShape shape = CheckListFile(bytes, *mark, kColourTail);
        // The braces make a vector of one element with the value 22, not 22 elements: headerFields
        // has one entry per header line, so this also asserts that there is just one header.
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{22});
        EXPECT_TRUE(shape.rows.empty());
    }
}

TEST_P(GoldenListTest, ColourCasesInBothMarksAndInFootLamberts)
{
    struct Variant {
        const char* mark;
        int unit;
        const char* dateFormat;
        const char* name;
    };
    for (const Variant& v :
         {Variant{".", 1, "%Y/%m/%d", "colour_cases_dot.csv"}, Variant{",", 1, "%d.%m.%Y", "colour_cases_comma.csv"},
          Variant{".", 0, "%m/%d/%Y", "colour_cases_fl.csv"}}) {
        // Colour() stores Lv in the unit in force when the record is built, so the unit goes back
        // to 1 before each build. The last variant leaves 0 behind in this static member.
        MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
        std::vector<MX_SDK::ColorMeasureData> list = ColourCases();
        SetMark(v.mark);
        Settings::DateFormat = v.dateFormat;
        // The unit changes only after the records are built. In the third variant a list built
        // under unit 1 is therefore written under unit 0, which is the case its golden file pins.
        MX_SDK::ColorMeasureData::mBrightnessUnit = v.unit;
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
        ExpectGolden(v.name, bytes);
        const ListShape shape = CheckListFile(bytes, *v.mark, kColourTail);
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{22}) << v.name;
        EXPECT_EQ(shape.rows.size(), list.size()) << v.name;
        // Comments come back as typed (apostrophe before a formula start).
        ASSERT_EQ(shape.rows.size(), list.size());
        // ColourCases() puts one white, one invalid and one complementary record first, then 5
        // limit and 6 sync records: 3 + 5 + 6 = 14, so the comment with quotes is row 14.
        // Inserting a case before it shifts these indices. Field 21 is the last of the 22.
        EXPECT_EQ(shape.rows[14].fields[21], "He said \"hi\"; then, \"bye\"\nsecond line\tafter a tab");
        EXPECT_EQ(shape.rows[15].fields[21], "'=SUM(A1:A2)");
        // Row 1 has an empty comment. Its text alone would not tell an empty quoted cell from a
        // bare one, hence the separate check of the quotes.
        EXPECT_EQ(shape.rows[1].fields[21], "");
        EXPECT_TRUE(shape.rows[1].quoted[21]);
    }
}

TEST_P(GoldenListTest, ColourNumbersAtTheirEdgesInBothMarks)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        // The digits themselves are checked by the golden bytes alone; the checks after them cover
        // only the shape of the file and one comment.
        std::vector<MX_SDK::ColorMeasureData> list = ColourNumberCases();
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
        ExpectGolden(std::string("colour_numbers_") + (*mark == '.' ? "dot" : "comma") + ".csv", bytes);
        const ListShape shape = CheckListFile(bytes, *mark, kColourTail);
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{22});
        ASSERT_EQ(shape.rows.size(), list.size());
        // The comment holds both a semicolon and a comma. Unquoted, it would be split into two
        // fields under a separator of either kind, so it must be quoted with both marks.
        EXPECT_EQ(shape.rows[8].fields[21], "a;b,c");
        EXPECT_TRUE(shape.rows[8].quoted[21]);
    }
}

// ---- FMA list ----

TEST_P(GoldenListTest, FmaListInBothMarks)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        std::vector<MX_SDK::FMA_MeasureData> list = FmaCases();
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
        ExpectGolden(std::string("fma_") + (*mark == '.' ? "dot" : "comma") + ".csv", bytes);
        const ListShape shape = CheckListFile(bytes, *mark, kFmaTail);
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{8});
        // Fatal, because the lines below index the rows.
        ASSERT_EQ(shape.rows.size(), 6u);
        EXPECT_EQ(shape.rows[0].fields[1], "0");
        // Both ends of the range 0 to 999.99 are printed as numbers, and the upper one follows the
        // mark. The next two rows lie just outside, at -0.01 and 1000, and give dashes. The last
        // two rows, an infinity and a many-digit value, are left to the golden bytes.
        EXPECT_EQ(shape.rows[1].fields[1], *mark == '.' ? "999.99" : "999,99");
        EXPECT_EQ(shape.rows[2].fields[1], "----");
        EXPECT_EQ(shape.rows[3].fields[1], "----");
    }
    std::vector<MX_SDK::FMA_MeasureData> empty;
    SetMark(".");
    const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(empty, f); });
    ExpectGolden("fma_empty.csv", bytes);
    EXPECT_EQ(CheckListFile(bytes, '.', kFmaTail).headerFields, std::vector<size_t>{8});
}

// ---- JEITA/VESA list ----

TEST_P(GoldenListTest, FixedFrequencyLayoutOfTheFlickerCircuit)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        std::vector<MX_SDK::JEITA_MeasureData> list = FixedCases(1);
        // These are the orders of the first record, whose sync is 10 Hz: 5, 10, 20 and so on to
        // 120. Later records have other sync frequencies, and their cells are checked against
        // their own orders.
        std::vector<double> orders = list.front().getFixedSpectrumFreq();
        // The two numbers are the method and the circuit in force: 1 for fixed frequency, then 1
        // for the flicker circuit.
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, orders, 1, 1, f); });
        ExpectGolden(std::string("jeita_fixed_circuit1_") + (*mark == '.' ? "dot" : "comma") + ".csv", bytes);
        const ListShape shape = CheckListFile(bytes, *mark, kJeitaTail);
        // The 21 fields are 3 leading cells, 13 orders in cells 3 to 15 and 5 more cells at the
        // end.
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{21});
        // Order i stands in cell 3 + i. With 60 Hz sync, cells 3 to 6 hold the values at 30, 60,
        // 120 and 180 Hz, and cell 7 would be 240 Hz, the first one above the limit.
        ASSERT_EQ(shape.rows.size(), list.size());
        // 60 Hz sync: orders 4 to 12 lie above 200 Hz (cells 7 to 15).
        for (size_t cell = 3; cell < 16; ++cell)
            EXPECT_EQ(shape.rows[1].fields[cell] == "----", cell >= 7) << cell;
        // Five values: order cells 6 to 13 of the 13 are "----".
        for (size_t cell = 3; cell < 16; ++cell)
            EXPECT_EQ(shape.rows[2].fields[cell] == "----", cell >= 8) << cell;
        EXPECT_EQ(shape.rows[2].fields[2], "----");  // no sync frequency
        // A user weighting shows its file name in the cell that otherwise names the standard, as
        // row 0 does below. It gets the same treatment as a comment: inner quotes survive the
        // round trip, and a leading equals sign gets an apostrophe.
        EXPECT_EQ(shape.rows[4].fields[17], "my \"flat\" curve.csv");
        EXPECT_TRUE(shape.rows[4].quoted[17]);
        EXPECT_EQ(shape.rows[5].fields[17], "'=cmd.csv");
        EXPECT_EQ(shape.rows[0].fields[17], "JEITA");
    }
}

TEST_P(GoldenListTest, FixedFrequencyLayoutOfTheXyzCircuitUnderVesa)
{
    // Set before the records are built as well as before they are written, so both steps see the
    // same standard.
    Settings::FlickerStandards = "VESA";
    std::vector<MX_SDK::JEITA_MeasureData> list = FixedCases(0);
    std::vector<double> orders = list.front().getFixedSpectrumFreq();
    const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, orders, 1, 0, f); });
    ExpectGolden("jeita_fixed_circuit0_dot.csv", bytes);
    const ListShape shape = CheckListFile(bytes, '.', kJeitaTail);
    // Circuit 0 has two fields more than circuit 1. They come before the standard's name, which
    // moves from field 17 to field 19.
    EXPECT_EQ(shape.headerFields, std::vector<size_t>{23});
    ASSERT_EQ(shape.rows.size(), list.size());
    EXPECT_EQ(shape.rows[0].fields[19], "VESA");
}

TEST_P(GoldenListTest, ResolutionLayoutAtEachFrequencyFormat)
{
    struct Variant {
        double step;
        const char* mark;
        const char* name;
    };
    for (const Variant& v :
         {Variant{0.05, ".", "jeita_resolution_2dec_dot.csv"}, Variant{0.5, ".", "jeita_resolution_1dec_dot.csv"},
          Variant{0.5, ",", "jeita_resolution_1dec_comma.csv"}, Variant{2, ".", "jeita_resolution_0dec_dot.csv"}}) {
        SetMark(v.mark);
        // The precision follows the step, so it has to be set again for each variant before
        // writing: 0.05 calls for two decimals in the frequencies, 0.5 for one and 2 for none, as
        // the golden names say.
        Chroma::Formatter::SetJEITASpeedPrecision(v.step);
        std::vector<double> freqs = Frequencies(v.step, v.step, 30);
        std::vector<MX_SDK::JEITA_MeasureData> list = ResolutionCases(30);
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, freqs, 0, 1, f); });
        ExpectGolden(v.name, bytes);
        const ListShape shape = CheckListFile(bytes, *v.mark, kJeitaTail);
        // The width is the 30 frequencies plus 7 other cells. The same sum gives 11 for four
        // frequencies and 10 for three in the tests below.
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{37}) << v.name;
        EXPECT_EQ(shape.rowFields, (std::vector<size_t>{37, 37})) << v.name;
    }
}

TEST_P(GoldenListTest, ListOfSeveralLayoutsRepeatsTheHeaderPerBlock)
{
    for (const char* mark : {".", ","}) {
        SetMark(mark);
        // Four frequencies, to match the four spectrum values of the resolution records in
        // MixedCases().
        std::vector<double> freqs = Frequencies(1, 1, 4);
        std::vector<MX_SDK::JEITA_MeasureData> list = MixedCases();
        // The method in force is now frequency resolution; the list still
        // begins with results of the fixed-frequency method.
        const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, freqs, 0, 1, f); });
        ExpectGolden(std::string("jeita_mixed_") + (*mark == '.' ? "dot" : "comma") + ".csv", bytes);
        const ListShape shape = CheckListFile(bytes, *mark, kJeitaTail);
        // One header per run of records with the same layout: 21 fields for circuit 1, 4 + 7 = 11
        // for frequency resolution, 23 for circuit 0. The runs have 2, 2 and 1 rows, as rowFields
        // shows.
        EXPECT_EQ(shape.headerFields, (std::vector<size_t>{21, 11, 23}));
        EXPECT_EQ(shape.rowFields, (std::vector<size_t>{21, 21, 11, 11, 23}));
    }
}

TEST_P(GoldenListTest, EmptyJeitaListTakesTheLayoutInForce)
{
    std::vector<MX_SDK::JEITA_MeasureData> list;
    std::vector<double> freqs = Frequencies(1, 1, 3);
    struct Variant {
        int mode, circuit;
        size_t fields;
    };
    // Without records, the method and circuit passed in choose the header. The three frequencies
    // count only for method 0, giving 3 + 7 = 10 on either circuit; the fixed layouts keep their
    // 21 and 23 fields.
    for (const Variant& v : {Variant{1, 1, 21}, Variant{1, 0, 23}, Variant{0, 1, 10}, Variant{0, 0, 10}}) {
        const std::string bytes =
            Written([&](wxFile* f) { return DataManager::CsvSave(list, freqs, v.mode, v.circuit, f); });
        const ListShape shape = CheckListFile(bytes, '.', kJeitaTail);
        EXPECT_EQ(shape.headerFields, std::vector<size_t>{v.fields}) << v.mode << v.circuit;
        EXPECT_TRUE(shape.rows.empty());
    }
}

// Bool() runs every test of the suite twice, and the lambda gives the two runs readable and
// distinct name endings in place of an index.
INSTANTIATE_TEST_SUITE_P(Catalogs, GoldenListTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WithTestCatalog" : "WithoutCatalog";
});

}  // namespace
