// Writes that cannot reach the file are reported by the spectrum, JEITA
// waveform and VRR list writers, never taken for success: no file, a file
// that is not open, a file opened for reading only, and a file-size limit
// reached half-way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/wfstream.h>

#include "WaveformVrrSupport.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;

struct Writer {
    const char* name;
    std::function<bool(wxFile*)> write;
};

// One writer of each kind, each with about `size` values.
std::vector<Writer> Writers(size_t size)
{
    auto freqs = std::make_shared<std::vector<double>>();
    std::vector<double> spectrum;
    for (size_t i = 0; i < size; ++i) {
        freqs->push_back(0.5 * static_cast<double>(i + 1));
        spectrum.push_back(-40.0 - 1e-3 * static_cast<double>(i));
    }
    auto flicker = std::make_shared<MX_SDK::Waveform_MeasureData>(wvtest::Waveform(-30.5, spectrum));
    auto svm = std::make_shared<MX_SDK::Waveform_MeasureData>(wvtest::Svm(7, 0, size));
    auto samples = std::make_shared<std::vector<double>>(spectrum);
    auto list = std::make_shared<std::vector<MX_SDK::VRR_MeasureData>>(3, wvtest::Vrr());
    auto data = std::make_shared<std::vector<MX_SDK::VRRData>>(3, wvtest::Store(size, size / 2));
    return {
        {"flicker spectrum", [=](wxFile* f) { return DataManager::CsvSave(*flicker, *freqs, f); }},
        {"SVM spectrum",
         [=](wxFile* f) {
             Settings::IsMX9ADevice = true;
             const bool ok = DataManager::CsvSave(*svm, *freqs, f);
             Settings::IsMX9ADevice = false;
             return ok;
         }},
        {"JEITA waveform", [=](wxFile* f) { return DataManager::CsvSave(*samples, 0.5f, f); }},
        {"JEITA fixed waveform",
         [=](wxFile* f) { return DataManager::CsvSave(*samples, 2.0, "EXT", "60.00", "Hz", f); }},
        {"VRR list",
         [=](wxFile* f) {
             if (f == nullptr)
                 return false;  // the list writer takes a stream, never a null one
             wxFileOutputStream out(*f);
             return DataManager::CsvSave(*list, *data, ",", out);
         }},
    };
}

class WaveformWriteFailureTest : public wvtest::WriterTest {};

TEST_F(WaveformWriteFailureTest, NoFileOrAClosedFileWritesNothingAndIsReported)
{
    for (const Writer& w : Writers(3)) {
        EXPECT_FALSE(w.write(nullptr)) << w.name;
        wxFile closed;
        EXPECT_FALSE(w.write(&closed)) << w.name;
        EXPECT_FALSE(closed.IsOpened()) << w.name;
    }
}

TEST_F(WaveformWriteFailureTest, FileOpenedForReadingIsReported)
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

TEST_F(WaveformWriteFailureTest, FileSizeLimitReachedHalfWayIsReported)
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
        // The same without the limit is written whole.
        wxFile again(path, wxFile::write);
        EXPECT_TRUE(w.write(&again)) << w.name;
        again.Close();
        EXPECT_GT(std::filesystem::file_size(path), kLimit) << w.name;
    }
}

}  // namespace
