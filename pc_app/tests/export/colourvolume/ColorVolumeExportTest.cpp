// The colour-volume files: the CSV form with its settings header and the
// CGATS.17 text form, written by path; golden files (each reviewed once) in
// both decimal marks, with and without a test catalog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../support/CatalogWith.h"
#include "colourvolume/ColorVolumeProperty.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using exporttest::Utc;
// Saves hand-made colour measurements through DataManager as CSV or CGATS text and checks the
// bytes read back from disk. The fixture installs the settings and the catalog before a test body
// runs, and Tr works out the expected titles from the same entries the catalog is given. The
// layout tests compare with a golden file first and then check single records, so a failure points
// at the cell that moved. The decimal mark and the brightness unit are shared state and have to be
// set before the save that depends on them. The remaining tests look at the path: what is
// replaced, what is refused and what must survive a failed save.
constexpr double kInf = std::numeric_limits<double>::infinity();

const std::map<std::string, std::string>& VolumeEntries()
{
    // Built once, on the first call, and handed out by reference, so the iterators Tr takes from
    // separate calls belong to the same map. The date and time titles are non-ASCII, which makes
    // the catalog goldens cover multi-byte text too.
    static const std::map<std::string, std::string> entries = {
        {"COLORVOLUME_DATA_DATE", "\xE6\x97\xA5\xE4\xBB\x98"},
        {"COLORVOLUME_DATA_TIME", "\xE6\x99\x82\xE5\x88\xBB"},
        {"COLORVOLUME_REFERENCE_LABEL", "Reference"},
        {"COLORVOLUME_REFERENCE_BT2020", "ITU-R BT.2020"},
        {"COLORVOLUME_REFERENCE_DCIP3", "DCI-P3"},
        {"COLORVOLUME_PERCENT_LABEL", "Coverage (%)"},
        {"COLORVOLUME_COLOR_SYSTEM_LABEL", "Colour system"},
        {"COLORVOLUME_COLOR_SYSTEM_LAB", "L*a*b*"},
        {"COLORVOLUME_COLOR_SYSTEM_YXY", "Yxy"},
        {"COLORVOLUME_COLOR_SYSTEM_YUV", "Yu'v'"},
        {"COLORVOLUME_WHITE_POINT_LABEL", "White point"},
        {"COLORVOLUME_WHITE_POINT_D50", "D50"},
        {"COLORVOLUME_WHITE_POINT_D65", "D65"},
        {"COLORVOLUME_NORMALIZATION_LABEL", "Normalisation"},
        {"COLORVOLUME_NORMALIZATION_RELATIVE", "Relative"},
        {"COLORVOLUME_DATA_SYNC_MODE", "Sync"},
        {"COLORVOLUME_DATA_MEAS_SPEED", "Speed"},
        {"COLORVOLUME_DATA_AVE_TIMES", "Avg."},
        {"COLORVOLUME_DATA_NO", "No."},
        {"COLORVOLUME_DATA_RED", "R"},
        {"COLORVOLUME_DATA_GREEN", "G"},
        {"COLORVOLUME_DATA_BLUE", "B"},
        {"COLORVOLUME_DATA_X", "X"},
        {"COLORVOLUME_DATA_Y", "Y"},
        {"COLORVOLUME_DATA_Z", "Z"},
        {"COLORVOLUME_DATA_L", "L*"},
        {"COLORVOLUME_DATA_A", "a*"},
        {"COLORVOLUME_DATA_B", "b*"},
    };
    return entries;
}

// Gives the title a file should show. Without a catalog that is the key itself; with one, the
// entries above win over the shared test entries, and a key found in neither map comes back
// unchanged.
std::string Tr(const char* key, bool catalog)
{
    if (!catalog)
        return key;
    auto it = VolumeEntries().find(key);
    if (it != VolumeEntries().end())
        return it->second;
    auto jt = exporttest::TestCatalogEntries().find(key);
    return jt != exporttest::TestCatalogEntries().end() ? jt->second : key;
}

// Derives the chromaticity values from X, Y and Z, so the three must not add up to zero. The red
// point (41.2391, 21.26, 1.93) has the sum 64.4291, which gives x = 0.6401 and y = 0.3300; the
// u'v' divisor is 365.929, which gives u' = 0.4508 and v' = 0.5229.
MX_SDK::ColorVolumeMeasureData Point(int r, int g, int b, double X, double Y, double Z)
{
    MX_SDK::ColorVolumeMeasureData d;
    d.red = r;
    d.green = g;
    d.blue = b;
    d.setX(X);
    d.setY(Y);
    d.setZ(Z);
    d.setsX(X / (X + Y + Z));
    d.setsY(Y / (X + Y + Z));
    d.setLv(Y);
    // The same luminance in the second unit, so that the brightness unit changes the number as
    // well as the title: 21.26 becomes about 6.205.
    d.setLvfL(Y * 0.2918635079604);
    d.setud(4 * X / (X + 15 * Y + 3 * Z));
    d.setvd(9 * Y / (X + 15 * Y + 3 * Z));
    // L*, a* and b* are fixed and do not follow from X, Y and Z, so both points carry the same
    // three values.
    d.L = 53.2408;
    d.a = 80.0925;
    d.b = 67.2032;
    d.setSyncMode(0);
    d.setAveragingMode(0);
    d.setAveragingTimes(1);
    // Late evening in UTC on purpose: the text form is expected to show 08:30:05 on the next day,
    // nine hours on, so a save that wrote UTC would get both the date and the hour wrong.
    d.setDate(Utc(2026, 3, 4, 23, 30, 5));
    // The tab inside the serial number is the column separator of the text form; CgatsTextLayout
    // expects a space in its place.
    d.setSerialNo("MX7\t0042");
    return d;
}

// One ordinary point and one with an infinite X, in this order; the tests address them as the
// first and second data row.
std::vector<MX_SDK::ColorVolumeMeasureData> TwoPoints()
{
    MX_SDK::ColorVolumeMeasureData second = Point(0, 255, 0, 35.76, 71.52, 11.92);
    // Set after Point has done its divisions. Passing infinity into Point would turn x and u' into
    // NaN; this way they stay finite (x = 35.76 / 119.2 = 0.3) and X alone is invalid.
    second.setX(kInf);
    return {Point(255, 0, 0, 41.2391234567, 21.26, 1.93), second};
}

// Runs each test twice, with the parameter choosing between catalog titles and bare keys. Expected
// text must therefore go through T or Tr and not be written out as a literal.
class ColorVolumeExportTest : public exporttest::ExportSettingsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ExportSettingsTest::SetUp();
        m_catalog = std::make_unique<exporttest::CatalogWith>(GetParam(), VolumeEntries());
        // A fatal failure here makes GoogleTest skip the test body, so no golden is compared
        // against titles from a catalog that did not load.
        ASSERT_TRUE(m_catalog->IsOk());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the catalog goes before the base class clears up
        // what was there before it.
        m_catalog.reset();
        ExportSettingsTest::TearDown();
    }
    void ExpectGolden(const std::string& name, const std::string& bytes)
    {
        // Both runs use the same file names, kept apart by directory. The call has to be
        // qualified, because this member hides the free function of the same name.
        exporttest::ExpectGolden(std::string(EXPORT_GOLDEN_DIR) + (GetParam() ? "/catalog" : "/keys"), name, bytes);
    }
    std::string T(const char* key) const { return Tr(key, GetParam()); }
    // Saves to a new path on each call and returns the raw bytes, including the byte-order mark of
    // the CSV form. The check is an EXPECT because the ASSERT macros cannot be used in a function
    // that returns a value.
    std::string Save(std::vector<MX_SDK::ColorVolumeMeasureData> points, ColorVolume::ColorVolumeProperty property,
                     bool csv)
    {
        wxString path = m_dir.Path(std::string("out") + std::to_string(m_count++) + (csv ? ".csv" : ".txt"));
        EXPECT_TRUE(csv ? DataManager::CsvSave(points, property, path) : DataManager::TxtSave(points, property, path));
        return exporttest::ReadFile(exporttest::Utf8(path));
    }

    std::unique_ptr<exporttest::CatalogWith> m_catalog;
    // GoogleTest builds a new fixture object for each test, so the numbering starts at 0 every
    // time: out0.csv, out1.csv and so on.
    int m_count = 0;
};

TEST_P(ColorVolumeExportTest, CsvByColourSystemAndMark)
{
    struct Case {
        const char* name;
        ColorVolume::ColorSystemType system;
        const char* mark;
        // A unit of 1 goes with the cd title and 0 with the fL title. A normType of 0 is written
        // as the word for relative, while 1 is written as a number.
        int unit, normType;
        std::vector<std::string> titles;  // titles 8 to 10
        std::vector<size_t> cells;        // which getter gives cells 8 to 10: checked by value below
    };
    // The luminance title is two catalog entries joined with nothing between them, name first and
    // unit second.
    const std::string lvCd = T("COLOR_MEASUREMENT_TABLE_LV_COL") + T("COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD");
    const std::string lvFl = T("COLOR_MEASUREMENT_TABLE_LV_COL") + T("COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL");
    const std::vector<Case> cases = {
        {"cv_lab_dot.csv",
         ColorVolume::LAB,
         ".",
         1,
         0,
         {T("COLORVOLUME_DATA_L"), T("COLORVOLUME_DATA_A"), T("COLORVOLUME_DATA_B")},
         {}},
        {"cv_yxy_comma.csv",
         ColorVolume::YXY,
         ",",
         1,
         1,
         {lvCd, T("COLOR_MEASUREMENT_TABLE_LVX_COL"), T("COLOR_MEASUREMENT_TABLE_LVY_COL")},
         {}},
        {"cv_yuv_fl_dot.csv",
         ColorVolume::YUV,
         ".",
         0,
         0,
         {lvFl, T("COLOR_MEASUREMENT_TABLE_U_COL"), T("COLOR_MEASUREMENT_TABLE_V_COL")},
         {}},
    };
    for (const Case& c : cases) {
        SetMark(c.mark);
        // A static member, so it outlives the loop pass; each case sets it again and does not
        // inherit the unit of the case before.
        MX_SDK::ColorMeasureData::mBrightnessUnit = c.unit;
        ColorVolume::ColorVolumeProperty property;
        property.colorSystem.SetType(c.system);
        property.normType = c.normType;
        property.standard.SetType(ColorVolume::DCI_P3);
        property.whitePoint.SetType(ColorVolume::D65);
        const std::string bytes = Save(TwoPoints(), property, true);
        ExpectGolden(c.name, bytes);

        // The mark is checked and then cut off before parsing; left in place, its three bytes
        // would become part of the first field.
        ASSERT_EQ(bytes.compare(0, 3, csvreader::kBom), 0) << c.name;
        // With a decimal comma the fields are split at semicolons; otherwise a number such as
        // 41,2391 would fall into two cells.
        const char sep = *c.mark == ',' ? ';' : ',';
        const csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), sep);
        ASSERT_EQ(parsed.error, "") << c.name;
        const auto& r = parsed.records;
        // Nine settings records, an empty line, the titles and two points make 13, which fixes the
        // indexes used below: titles at 10, points at 11 and 12.
        ASSERT_EQ(r.size(), 9u + 1u + 1u + 2u) << c.name;
        // No coverage figure is set on the property in this test, and the cell for it shows the
        // same dashes as an invalid measurement.
        EXPECT_EQ(r[2].fields, (std::vector<std::string>{T("COLORVOLUME_REFERENCE_LABEL"),
                                                         Tr("COLORVOLUME_REFERENCE_DCIP3", GetParam()),
                                                         T("COLORVOLUME_PERCENT_LABEL"), "----"}));
        EXPECT_EQ(r[4].fields[1], T("COLORVOLUME_WHITE_POINT_D65"));
        // The number takes the decimal mark of the case, so the comma case with normType 1 has to
        // read 1,0000.
        EXPECT_EQ(r[5].fields[1],
                  c.normType ? std::string("1") + c.mark + "0000" : T("COLORVOLUME_NORMALIZATION_RELATIVE"));
        EXPECT_EQ(r[9].fields, std::vector<std::string>{""}) << "empty line before the titles";
        ASSERT_EQ(r[10].fields.size(), 10u) << c.name;
        // The first seven titles are the same in each case; the last three change with the colour
        // system and are compared here.
        EXPECT_EQ(std::vector<std::string>(r[10].fields.begin() + 7, r[10].fields.end()), c.titles) << c.name;
        for (size_t i = 0; i < 2; ++i) {
            const auto& row = r[11 + i].fields;
            // A data row ends in a separator and the title row does not, so a row parses into 11
            // fields against 10 titles, the last one empty.
            ASSERT_EQ(row.size(), 11u) << "ten cells and a trailing separator";
            EXPECT_EQ(row[0], std::to_string(i + 1));
            EXPECT_EQ(row[10], "");
            // Fields 0 to 3 hold the number and the RGB levels. Fields 4 to 9 are the measured
            // values, which must be either dashes or a number that uses the mark of this case.
            for (size_t f = 4; f < 10; ++f)
                EXPECT_TRUE(row[f] == "----" || csvreader::IsNumber(row[f], *c.mark)) << c.name << " " << row[f];
        }
        EXPECT_EQ(r[12].fields[4], "----") << "an invalid X";
        EXPECT_EQ(r[11].fields[1], "255");
    }
}

TEST_P(ColorVolumeExportTest, CgatsTextLayout)
{
    // The comma is set so that the points expected in the numbers below prove the setting is
    // ignored.
    SetMark(",");  // the text form never takes the decimal mark
    ColorVolume::ColorVolumeProperty property;
    const std::string bytes = Save(TwoPoints(), property, false);
    ExpectGolden("cv_cgats.txt", bytes);
    EXPECT_EQ(bytes.compare(0, 9, "CGATS.17\t"), 0) << "no byte-order mark";
    std::vector<std::string> lines;
    std::stringstream in(bytes);
    // getline drops the line ends and gives no extra entry for the last one, so the final newline
    // needs its own check further down.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Thirteen lines before the data, two sets and the closing line; the sets are therefore at
    // index 13 and 14.
    ASSERT_EQ(lines.size(), 13u + 2u + 1u);
    EXPECT_EQ(bytes.back(), '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        // Short lines are padded with tabs to the width of the data, so each line must hold six
        // tabs. END_DATA, for example, is one word followed by all six.
        const size_t fields = static_cast<size_t>(std::count(lines[i].begin(), lines[i].end(), '\t')) + 1;
        EXPECT_EQ(fields, 7u) << "line " << i + 1 << ": " << lines[i];
        // These three lines fill all seven columns themselves, so a tab at their end would mean a
        // missing last value.
        if (i == 9 || i == 13 || i == 14) {
            EXPECT_EQ(lines[i].back() == '\t', false) << "no padding on line " << i + 1;
        }
    }
    EXPECT_EQ(lines[6], "SERIAL\tMX7 0042\t\t\t\t\t") << "a tab in the serial would break the line";
    EXPECT_EQ(lines[11], "NUMBER_OF_SETS\t2\t\t\t\t\t");
    EXPECT_EQ(lines[3], "CREATED\t2026/03/05 08:30:05\t\t\t\t\t");
    // Numbers have six significant digits, trailing zeros included: 41.2391234567 becomes 41.2391,
    // 21.26 becomes 21.2600 and 1.93 becomes 1.93000.
    EXPECT_EQ(lines[13], "1\t255\t0\t0\t41.2391\t21.2600\t1.93000");
    EXPECT_EQ(lines[14], "2\t0\t255\t0\t----\t71.5200\t11.9200");
    EXPECT_EQ(lines[15], "END_DATA\t\t\t\t\t\t");
}

TEST_P(ColorVolumeExportTest, ExistingFileIsReplaced)
{
    ColorVolume::ColorVolumeProperty property;
    std::vector<MX_SDK::ColorVolumeMeasureData> points = TwoPoints();
    for (bool csv : {true, false}) {
        wxString path = m_dir.Path(csv ? "old.csv" : "old.txt");
        // Much longer than an export, so overwriting without truncating would leave a tail of x.
        // The unnamed stream closes at the end of the statement, before the save starts. The
        // search below relies on the export having no lower-case x of its own.
        std::ofstream(exporttest::Utf8(path)) << std::string(100000, 'x');
        ASSERT_TRUE(csv ? DataManager::CsvSave(points, property, path) : DataManager::TxtSave(points, property, path));
        const std::string bytes = exporttest::ReadFile(exporttest::Utf8(path));
        EXPECT_EQ(bytes.find('x'), std::string::npos);
        // The prepared text and the saved file must agree; the byte-order mark is the one
        // difference, and belongs to the CSV file alone.
        EXPECT_EQ(exporttest::Utf8(DataManager::PrepareColorVolumeData(points, property, csv)),
                  csv ? bytes.substr(3) : bytes);
    }
}

TEST_P(ColorVolumeExportTest, EmptyListIsRefusedAndWritesNothing)
{
    ColorVolume::ColorVolumeProperty property;
    std::vector<MX_SDK::ColorVolumeMeasureData> none;
    // An empty list must be refused before the path is touched: here no file may appear, and below
    // an existing one must keep its content.
    wxString fresh = m_dir.Path("none.csv");
    EXPECT_FALSE(DataManager::CsvSave(none, property, fresh));
    EXPECT_FALSE(DataManager::TxtSave(none, property, fresh));
    EXPECT_FALSE(std::filesystem::exists(exporttest::Utf8(fresh)));
    wxString kept = m_dir.Path("kept.txt");
    std::ofstream(exporttest::Utf8(kept)) << "earlier";
    EXPECT_FALSE(DataManager::TxtSave(none, property, kept));
    EXPECT_EQ(exporttest::ReadFile(exporttest::Utf8(kept)), "earlier");
    EXPECT_TRUE(DataManager::PrepareColorVolumeData(none, property, true).empty());
}

TEST_P(ColorVolumeExportTest, FileThatCannotBeCreatedIsReported)
{
    ColorVolume::ColorVolumeProperty property;
    std::vector<MX_SDK::ColorVolumeMeasureData> points = TwoPoints();
    // The parent folders do not exist, and the save is expected to fail instead of creating them.
    wxString missing = m_dir.Path("no/such/folder/out.csv");
    EXPECT_FALSE(DataManager::CsvSave(points, property, missing));
    EXPECT_FALSE(DataManager::TxtSave(points, property, missing));
    // Linux offers this device, on which writes fail for lack of space; the check is skipped on
    // systems without it.
    if (std::filesystem::exists("/dev/full")) {
        wxString full = "/dev/full";
        EXPECT_FALSE(DataManager::CsvSave(points, property, full)) << "a full disk";
    }
}

// What the user finds at the path after a save that cannot complete, or
// at a path that names no plain file: the old file whole, a FIFO or device
// refused at once, a link replaced rather than written through.
TEST_P(ColorVolumeExportTest, AFailedOrRefusedSaveLeavesWhatWasThere)
{
    ColorVolume::ColorVolumeProperty property;
    std::vector<MX_SDK::ColorVolumeMeasureData> points = TwoPoints();
    const std::string old(5000, 'o');
    for (bool csv : {true, false}) {
        auto save = [&](wxString path) {
            return csv ? DataManager::CsvSave(points, property, path) : DataManager::TxtSave(points, property, path);
        };
        // A full disk half way through the new file.
        const std::string kept = m_dir.Path(csv ? "kept.csv" : "kept.txt");
        std::ofstream(kept) << old;
        // Starts as true so that the check below passes only if the save ran and reported failure
        // itself.
        bool saved = true;
        {
            // One hundred bytes is less than either form needs, so the write breaks off part way.
            // The inner block ends the limit before the test writes its next files.
            exporttest::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.IsOk());
            saved = save(wxString::FromUTF8(kept));
        }
        EXPECT_FALSE(saved) << "full disk";
        EXPECT_EQ(exporttest::ReadFile(kept), old) << "full disk";
        // The folder of the target is searched for names starting with a dot, as a leftover of the
        // broken save would lie beside the file it was to replace.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(kept).parent_path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left: " << entry.path();

        // A FIFO: refused without waiting for a reader, and left in place.
        const std::string fifo = m_dir.Path(csv ? "pipe.csv" : "pipe.txt");
        // mkfifo fails on a name that exists, which is why the two passes of the loop use
        // different names.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        saved = true;
        // Opening a FIFO for writing normally blocks until a reader opens it. The time limit turns
        // such a hang into a failed check.
        EXPECT_TRUE(exporttest::ReturnsWithin(std::chrono::seconds(20), fifo, [&] {
            saved = save(wxString::FromUTF8(fifo));
        })) << "the save waited for a reader of the FIFO";
        EXPECT_FALSE(saved);
        struct stat info {};
        // lstat looks at the name itself and does not follow links, which matters for the second
        // use of info below.
        ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));

        // A link: replaced by the new file, the file it named untouched.
        const std::string target = m_dir.Path(csv ? "target.csv" : "target.txt");
        const std::string link = m_dir.Path(csv ? "link.csv" : "link.txt");
        std::ofstream(target) << old;
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        EXPECT_TRUE(save(wxString::FromUTF8(link)));
        EXPECT_EQ(exporttest::ReadFile(target), old);
        // A regular file at the link's own name shows that the link was replaced; stat would have
        // followed a surviving link and reported a regular file as well.
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(exporttest::Utf8(DataManager::PrepareColorVolumeData(points, property, csv)),
                  exporttest::ReadFile(link).substr(csv ? 3 : 0));
    }
}

// Bool supplies false and then true, and the lambda turns them into the readable test name endings
// Keys and Catalog.
INSTANTIATE_TEST_SUITE_P(Catalogs, ColorVolumeExportTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Catalog" : "Keys"; });

}  // namespace
