// Helpers of the export writer tests: the settings that shape a file (pinned
// and restored), a test catalog, files in a folder of the test's own, golden
// files and the checks that the tests' own CSV reader makes of a list file.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/file.h>
#include <wx/string.h>
#include <wx/translation.h>

#include "../../support/TestCatalog.h"
#include "CsvReader.h"
#include "core/Formatter.h"
#include "core/MeasureData.h"
#include "core/Settings.h"

namespace exporttest {

inline std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process may write at most `bytes` into any file while the object
// lives; a write beyond fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsOk() const { return m_ok; }

private:
    rlimit m_saved{};
    sighandler_t m_handler = SIG_DFL;
    bool m_ok = false;
};

// Runs `work` on a thread and gives whether it returned within the deadline.
// When it did not (a write blocked on the FIFO at fifoPath), the FIFO's
// reading end is opened so that the write can end, and the test goes on.
inline bool ReturnsWithin(std::chrono::seconds deadline, const std::string& fifoPath, std::function<void()> work)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([done, work] {
        work();
        done->set_value();
    });
    const bool inTime = finished.wait_for(deadline) == std::future_status::ready;
    if (!inTime) {
        const int reader = ::open(fifoPath.c_str(), O_RDONLY | O_NONBLOCK);
        finished.wait();
        if (reader >= 0)
            ::close(reader);
    }
    worker.join();
    return inTime;
}

// A folder of the test's own, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/export-test-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            m_dir = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

// The test catalog: non-ASCII titles, titles with ".", an error text with a
// comma, sync texts with their number formats, and a spectrum-column text
// holding a conversion that must be shown as it stands.
inline const std::map<std::string, std::string>& TestCatalogEntries()
{
    static const std::map<std::string, std::string> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"TABLE_NUM_COL", "No."},
        {"COLOR_MEASUREMENT_TABLE_X_COL", "X"},
        {"COLOR_MEASUREMENT_TABLE_Y_COL", "Y"},
        {"COLOR_MEASUREMENT_TABLE_Z_COL", "Z"},
        {"COLOR_MEASUREMENT_TABLE_LVX_COL", "x"},
        {"COLOR_MEASUREMENT_TABLE_LVY_COL", "y"},
        {"COLOR_MEASUREMENT_TABLE_LV_COL", "\xE8\xBC\x9D\xE5\xBA\xA6 Lv"},
        {"COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD", "(cd/m\xC2\xB2)"},
        {"COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL", "(fL)"},
        {"COLOR_MEASUREMENT_TABLE_U_COL", "u'"},
        {"COLOR_MEASUREMENT_TABLE_V_COL", "v'"},
        {"COLOR_MEASUREMENT_TABLE_TCP_COL", "Tcp (K)"},
        {"COLOR_MEASUREMENT_TABLE_DUV_COL", "duv"},
        {"COLOR_MEASUREMENT_TABLE_D_COL",
         "\xCE\xBB"
         "d (nm)"},
        {"COLOR_MEASUREMENT_TABLE_PE_COL", "Pe (%)"},
        {"COLOR_MEASUREMENT_TABLE_T_COL",
         "\xCE\x94T (\xC2\xB0"
         "C)"},
        {"COLOR_MEASUREMENT_TABLE_ERR_COL", "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"},
        {"COLOR_MEASUREMENT_TABLE_SYNC_MODE_COL", "Sync"},
        {"COLOR_MEASUREMENT_TABLE_MEAS_SPEED_COL", "Speed"},
        {"COLOR_MEASUREMENT_TABLE_AVE_TIMES_COL", "Avg."},
        {"COLOR_MEASUREMENT_TABLE_INTEGRATION_TIME_COL", "Int. time"},
        {"COLOR_MEASUREMENT_TABLE_DATE_COL", "\xE6\x97\xA5\xE4\xBB\x98"},
        {"COLOR_MEASUREMENT_TABLE_TIME_COL", "\xE6\x99\x82\xE5\x88\xBB"},
        {"COLOR_MEASUREMENT_TABLE_COMMENT_COL", "\xE3\x82\xB3\xE3\x83\xA1\xE3\x83\xB3\xE3\x83\x88"},
        {"COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_HALF", "Half"},
        {"COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_FULL", "Full"},
        {"COLOR_MEAS_TABLE_ERR_CODE_1", "Low luminance"},
        {"COLOR_MEAS_TABLE_ERR_CODE_20", "Sync out of range, check EXT"},
        {"COLOR_MEAS_TABLE_ERR_CODE_51", "No sync signal"},
        {"STATUS_SYNC_LABEL_NTSC", "NTSC"},
        {"STATUS_SYNC_LABEL_NTSC_NUM", " (59.94 Hz)"},
        {"STATUS_SYNC_LABEL_PAL", "PAL"},
        {"STATUS_SYNC_LABEL_PAL_NUM", " (50 Hz)"},
        {"STATUS_SYNC_LABEL_EXT_2", "EXT "},
        {"STATUS_SYNC_LABEL_EXT_NUM", "%.2f Hz"},
        {"STATUS_SYNC_LABEL_UNIV", "UNIV"},
        {"STATUS_SYNC_LABEL_INT", "INT "},
        {"STATUS_SYNC_LABEL_INT_NUM", "%.2f Hz"},
        {"STATUS_SYNC_LABEL_MANUAL", "MANUAL "},
        {"STATUS_SYNC_LABEL_MANUAL_NUM", "%.1f ms"},
        {"STATUS_SPEED_LABEL_SLOW", "Slow"},
        {"STATUS_SPEED_LABEL_FAST", "Fast"},
        {"STATUS_SPEED_LABEL_LTD_AUTO", "Ltd. auto"},
        {"STATUS_SPEED_LABEL_AUTO", "Auto"},
        {"FMA_MEASUREMENT_TABLE_FMA_COL", "FMA (%)"},
        {"FMA_MEASUREMENT_TABLE_ERR_COL", "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"},
        {"FMA_MEASUREMENT_TABLE_SYNC_MODE_COL", "Sync"},
        {"FMA_MEASUREMENT_TABLE_AVE_TIMES_COL", "Avg."},
        {"FMA_MEASUREMENT_TABLE_DATE_COL", "\xE6\x97\xA5\xE4\xBB\x98"},
        {"FMA_MEASUREMENT_TABLE_TIME_COL", "\xE6\x99\x82\xE5\x88\xBB"},
        {"FMA_MEASUREMENT_TABLE_COMMENT_COL", "\xE3\x82\xB3\xE3\x83\xA1\xE3\x83\xB3\xE3\x83\x88"},
        {"JEITA_MEASUREMENT_TABLE_JEITA_COL", "JEITA (dB)"},
        {"JEITA_MEASUREMENT_TABLE_SAMPLE_COL", " Hz %s"},
        {"JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL", "Sync freq. (Hz)"},
        {"JEITA_MEASUREMENT_TABLE_MEAS_ORDER_HALF_COL", "0.5\xE6\xAC\xA1"},
        {"JEITA_MEASUREMENT_TABLE_MEAS_ORDER_1_COL", "1\xE6\xAC\xA1"},
        {"JEITA_MEASUREMENT_TABLE_MEAS_ORDER_2_COL", "2\xE6\xAC\xA1"},
        {"JEITA_MEASUREMENT_TABLE_MEAS_ORDER_12_COL", "12\xE6\xAC\xA1"},
        {"JEITA_MEASUREMENT_TABLE_ERR_COL", "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"},
        {"JEITA_MEASUREMENT_TABLE_WF_COL", "Weighting"},
        {"JEITA_MEASUREMENT_TABLE_DATE_COL", "\xE6\x97\xA5\xE4\xBB\x98"},
        {"JEITA_MEASUREMENT_TABLE_TIME_COL", "\xE6\x99\x82\xE5\x88\xBB"},
        {"JEITA_MEASUREMENT_TABLE_COMMENT_COL", "\xE3\x82\xB3\xE3\x83\xA1\xE3\x83\xB3\xE3\x83\x88"},
    };
    return entries;
}

// Installs the test catalog for the life of the object (none: titles are
// the keys).
class CatalogInUse {
public:
    explicit CatalogInUse(bool withCatalog)
    {
        if (!withCatalog) {
            wxTranslations::Set(nullptr);
            return;
        }
        m_mo = testcatalog::BuildMo(TestCatalogEntries());
        auto* translations = new wxTranslations;
        translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        m_ok = translations->AddCatalog("Vistrel");
        wxTranslations::Set(translations);
    }
    ~CatalogInUse() { wxTranslations::Set(nullptr); }
    CatalogInUse(const CatalogInUse&) = delete;
    CatalogInUse& operator=(const CatalogInUse&) = delete;
    bool IsOk() const { return m_ok; }

private:
    std::string m_mo;
    bool m_ok = true;
};

// Pins what shapes a file (decimal mark ".", date format "%Y/%m/%d", flicker
// standard JEITA, cd/m2, JEITA frequency format "%.0F", local time nine hours
// ahead of UTC) and restores it afterwards.
class ExportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_mark = Settings::LocalizedDecimalMark;
        m_date = Settings::DateFormat;
        m_standard = Settings::FlickerStandards;
        m_unit = MX_SDK::ColorMeasureData::mBrightnessUnit;
        m_precision = Chroma::Formatter::GetJEITASpeedPrecision();
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz)
            m_tz = tz;
        setenv("TZ", "JST-9", 1);
        tzset();
        SetMark(".");
        Settings::DateFormat = "%Y/%m/%d";
        Settings::FlickerStandards = "JEITA";
        MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
        Chroma::Formatter::SetJEITASpeedPrecision(1.0);
    }
    void TearDown() override
    {
        Settings::LocalizedDecimalMark = m_mark;
        Settings::DateFormat = m_date;
        Settings::FlickerStandards = m_standard;
        MX_SDK::ColorMeasureData::mBrightnessUnit = m_unit;
        const double step = m_precision == "%.2F" ? 0.05 : m_precision == "%.1F" ? 0.5 : 1.0;
        Chroma::Formatter::SetJEITASpeedPrecision(step);
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void SetMark(const char* mark) { Settings::LocalizedDecimalMark = mark; }

    // Opens a new file for writing, runs the writer on it, closes it and
    // returns what the file holds; `result` is the writer's answer.
    std::string Written(const std::function<bool(wxFile*)>& writer, bool* result = nullptr)
    {
        const std::string path = m_dir.Path("out" + std::to_string(m_count++) + ".csv");
        wxFile file(path, wxFile::write);
        EXPECT_TRUE(file.IsOpened());
        const bool ok = writer(&file);
        EXPECT_TRUE(file.IsOpened()) << "the writer closed the caller's file";
        file.Close();
        if (result)
            *result = ok;
        else
            EXPECT_TRUE(ok) << "the writer reported a failure";
        return ReadFile(path);
    }

    TempDir m_dir;

private:
    wxString m_mark, m_date, m_standard, m_precision;
    int m_unit = 1;
    bool m_hadTz = false;
    std::string m_tz;
    int m_count = 0;
};

// A moment given as UTC.
inline wxDateTime Utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return wxDateTime(static_cast<time_t>(timegm(&t)));
}

// Compares the bytes with the golden file `name` of the folder GOLDEN_DIR;
// with MX_UPDATE_GOLDEN set in the environment the file is written instead
// (each new golden file is reviewed by hand before it is committed).
inline void ExpectGolden(const std::string& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir + "/" + name;
    if (std::getenv("MX_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "no golden file " << path;
    const std::string golden = ReadFile(path);
    if (golden == bytes)
        return;
    // The first line that differs, for the message.
    size_t at = 0;
    while (at < golden.size() && at < bytes.size() && golden[at] == bytes[at])
        ++at;
    const size_t from = golden.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    ADD_FAILURE() << name << " differs from its golden file at byte " << at
                  << "\n  golden: " << golden.substr(start, golden.find('\n', at) - start)
                  << "\n  written: " << bytes.substr(start, bytes.find('\n', at) - start);
}

// What the reader found in a list file.
struct ListShape {
    std::vector<size_t> headerFields;  // field count of each header line, in order
    std::vector<size_t> rowFields;     // field count of each data row
    std::vector<csvreader::Record> rows;
};

// Reads a list file as a spreadsheet program would and checks it: the BOM,
// "\n" line ends only, every line split into whole fields; header lines
// (their first field is no number) set the field count of the rows below
// them; every data row has that count, is numbered from 1 in order, and has
// numbers in the file's decimal convention (or "----") in its leading cells
// (all but the `tail` text cells at its end); no field but a number or
// "----" begins with a formula character.
inline ListShape CheckListFile(const std::string& bytes, char mark, size_t tail)
{
    ListShape shape;
    const char separator = mark == ',' ? ';' : ',';
    EXPECT_EQ(bytes.compare(0, 3, csvreader::kBom), 0) << "no byte-order mark";
    const csvreader::Parsed parsed = csvreader::Split(bytes.substr(3), separator);
    EXPECT_EQ(parsed.error, "");
    size_t expected = 0;
    long number = 0;
    for (const csvreader::Record& r : parsed.records) {
        const std::vector<std::string>& f = r.fields;
        for (size_t i = 0; i < f.size(); ++i) {
            if (csvreader::StartsFormula(f[i])) {
                EXPECT_TRUE(f[i] == "----" || csvreader::IsNumber(f[i], mark)) << "formula start: " << f[i];
            }
        }
        if (f.empty() || !csvreader::IsNumber(f[0], mark)) {
            expected = f.size();
            shape.headerFields.push_back(f.size());
            continue;
        }
        EXPECT_FALSE(shape.headerFields.empty()) << "a row before the first header";
        EXPECT_EQ(f.size(), expected) << "row " << f[0];
        EXPECT_EQ(f[0], std::to_string(++number));
        for (size_t i = 1; i + tail < f.size(); ++i)
            EXPECT_TRUE(f[i] == "----" || csvreader::IsNumber(f[i], mark))
                << "row " << f[0] << " cell " << i + 1 << ": " << f[i];
        shape.rowFields.push_back(f.size());
        shape.rows.push_back(r);
    }
    return shape;
}

}  // namespace exporttest
