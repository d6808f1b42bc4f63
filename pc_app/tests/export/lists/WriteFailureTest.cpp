// Writes that cannot reach the file are reported by every writer, never
// taken for success and never a crash: no file, a file that is not open, a
// file opened for reading only, and a file-size limit reached half-way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ListRecords.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using namespace listrecords;

struct Writer {
    const char* name;
    std::function<bool(wxFile*)> write;
};

// One writer of each kind, each with a list of `rows` records.
std::vector<Writer> Writers(int rows)
{
    auto colour = std::make_shared<std::vector<MX_SDK::ColorMeasureData>>();
    auto fma = std::make_shared<std::vector<MX_SDK::FMA_MeasureData>>();
    auto jeita = std::make_shared<std::vector<MX_SDK::JEITA_MeasureData>>();
    auto freqs = std::make_shared<std::vector<double>>(Frequencies(1, 1, 30));
    for (int i = 0; i < rows; ++i) {
        colour->push_back(Colour(95.047, 100, 108.883));
        fma->push_back(FmaCases()[1]);
        jeita->push_back(Resolution(30, -30));
    }
    auto text = std::make_shared<wxString>();
    for (int i = 0; i < rows; ++i)
        *text << "prepared line " << i << "\n";
    return {
        {"colour", [=](wxFile* f) { return DataManager::CsvSave(*colour, f); }},
        {"fma", [=](wxFile* f) { return DataManager::CsvSave(*fma, f); }},
        {"jeita", [=](wxFile* f) { return DataManager::CsvSave(*jeita, *freqs, 0, 1, f); }},
        {"text", [=](wxFile* f) { return DataManager::CsvSave(*text, f); }},
    };
}

class WriteFailureTest : public exporttest::ExportSettingsTest {};

TEST_F(WriteFailureTest, NoFileOrAClosedFileWritesNothingAndIsReported)
{
    for (const Writer& w : Writers(3)) {
        EXPECT_FALSE(w.write(nullptr)) << w.name;
        wxFile closed;
        EXPECT_FALSE(w.write(&closed)) << w.name;
        EXPECT_FALSE(closed.IsOpened()) << w.name;
    }
}

TEST_F(WriteFailureTest, FileOpenedForReadingIsReported)
{
    const std::string path = m_dir.Path("read-only.csv");
    {
        wxFile create(path, wxFile::write);
        create.Write("old", 3);
    }
    for (const Writer& w : Writers(3)) {
        wxFile file(path, wxFile::read);
        ASSERT_TRUE(file.IsOpened());
        EXPECT_FALSE(w.write(&file)) << w.name;
        EXPECT_TRUE(file.IsOpened()) << w.name;  // still the caller's to close
        EXPECT_EQ(exporttest::ReadFile(path), "old") << w.name;
    }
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

TEST_F(WriteFailureTest, FileSizeLimitReachedHalfWayIsReported)
{
    constexpr rlim_t kLimit = 1000;
    for (const Writer& w : Writers(200)) {
        const std::string path = m_dir.Path(std::string(w.name) + ".csv");
        bool ok = true;
        {
            wxFile file(path, wxFile::write);
            ASSERT_TRUE(file.IsOpened());
            FileSizeLimit limit(kLimit);
            ASSERT_TRUE(limit.IsOk());
            ok = w.write(&file);
        }
        EXPECT_FALSE(ok) << w.name;
        // What fitted stays: the file is cut at the limit.
        EXPECT_EQ(std::filesystem::file_size(path), kLimit) << w.name;
        // The same list without the limit is written whole.
        wxFile again(path, wxFile::write);
        EXPECT_TRUE(w.write(&again)) << w.name;
        again.Close();
        EXPECT_GT(std::filesystem::file_size(path), kLimit) << w.name;
    }
}

}  // namespace
