// Cancelling the VRR list save from another thread while the writer runs on
// its own: the file keeps the BOM and whole lines only, the writer returns
// false, and the progress count matches what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <wx/wfstream.h>

#include "WaveformVrrSupport.h"
#include "export/DataManager.h"
#include "mxtest/Wait.h"

namespace {

using namespace std::chrono_literals;
using Chroma::DataManager;

constexpr std::uint64_t kHeaderUnits = 30;  // a record's units above the data
constexpr std::uint64_t kSampleUnits = 4;
constexpr size_t kLinesAboveData = 10;  // nine lines and the empty one

// A file stream that stops the writer's thread at the start of its n-th
// write (1 = the BOM) until the test lets it go on.
class GatedStream : public wxFileOutputStream {
public:
    GatedStream(wxFile& file, int gate) : wxFileOutputStream(file), m_gate(gate) {}

    // Waits until the writer stands at the gate.
    bool WaitAtGate()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, 10s, [&] { return m_atGate; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (++m_writes == m_gate) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_atGate = true;
            m_cv.notify_all();
            m_cv.wait_for(lock, 10s, [&] { return m_open; });
        }
        return wxFileOutputStream::OnSysWrite(buffer, size);
    }

private:
    const int m_gate;
    int m_writes = 0;  // the writer's thread only
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_atGate = false, m_open = false;
};

class VrrCancelTest : public wvtest::WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        DataManager::sIsThreadCancelled = false;
        DataManager::csvSaveProgress_ProcessedItems = 0;
    }
    void TearDown() override
    {
        DataManager::sIsThreadCancelled = false;
        WriterTest::TearDown();
    }

    // `records` records of `samples` samples each.
    void MakeList(size_t records, size_t samples)
    {
        m_list.assign(records, wvtest::Vrr());
        m_data.assign(records, wvtest::Store(samples, samples / 3));
    }

    // Lines of the file after its BOM; each must be whole: the empty line
    // after the eighth line, or 7 separators per record.
    std::vector<std::string> WholeLines(const std::string& bytes)
    {
        EXPECT_EQ(bytes.compare(0, 3, csvreader::kBom), 0);
        std::vector<std::string> lines = wvtest::Lines(bytes.substr(3));
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();  // the file ended with a line end
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i == 8)
                EXPECT_EQ(lines[i], "") << "line " << i;
            else
                EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), static_cast<long>(7 * m_list.size()))
                    << "line " << i << " is not whole";
        }
        return lines;
    }

    std::vector<MX_SDK::VRR_MeasureData> m_list;
    std::vector<MX_SDK::VRRData> m_data;
};

// Cancel pressed while data row 5 is being written: the row is finished,
// nothing follows it.
TEST_F(VrrCancelTest, CancelDuringADataRowEndsAfterThatRow)
{
    MakeList(3, 50);
    const std::string path = m_dir.Path("cancel-row.csv");
    wxFile file(path, wxFile::write);
    constexpr int kRow = 5;
    GatedStream out(file, 11 + kRow);  // BOM, nine lines, then the rows
    std::future<bool> writer =
        std::async(std::launch::async, [&] { return DataManager::CsvSave(m_list, m_data, ",", out); });
    ASSERT_TRUE(out.WaitAtGate()) << "the writer never reached row " << kRow;
    wxMouseEvent click(wxEVT_LEFT_UP);
    DataManager::OnCancelSaveClick(click);
    out.Open();
    ASSERT_EQ(writer.wait_for(10s), std::future_status::ready) << "the writer did not stop";
    EXPECT_FALSE(writer.get());
    EXPECT_TRUE(file.IsOpened()) << "a cancelled save leaves the file to its command";
    file.Close();

    const std::vector<std::string> lines = WholeLines(exporttest::ReadFile(path));
    EXPECT_EQ(lines.size(), kLinesAboveData + kRow + 1);
    EXPECT_EQ(DataManager::csvSaveProgress_ProcessedItems.load(),
              m_list.size() * (kHeaderUnits + kSampleUnits * (kRow + 1)));
}

// Cancel pressed while the fourth line is written: the file ends with it.
TEST_F(VrrCancelTest, CancelDuringALineAboveTheDataEndsAfterThatLine)
{
    MakeList(2, 10);
    const std::string path = m_dir.Path("cancel-line.csv");
    wxFile file(path, wxFile::write);
    GatedStream out(file, 5);
    std::future<bool> writer =
        std::async(std::launch::async, [&] { return DataManager::CsvSave(m_list, m_data, ",", out); });
    ASSERT_TRUE(out.WaitAtGate());
    DataManager::sIsThreadCancelled = true;
    out.Open();
    ASSERT_EQ(writer.wait_for(10s), std::future_status::ready) << "the writer did not stop";
    EXPECT_FALSE(writer.get());
    file.Close();
    const std::string bytes = exporttest::ReadFile(path);
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(WholeLines(bytes).size(), 4u);
    EXPECT_EQ(DataManager::csvSaveProgress_ProcessedItems.load(), m_list.size() * (2 + 2 + 2 + 4));
}

// A flag left set from an earlier save stops the writer after line 1 (the
// command clears it before every save).
TEST_F(VrrCancelTest, FlagAlreadySetStopsAfterTheFirstLine)
{
    MakeList(2, 10);
    DataManager::sIsThreadCancelled = true;
    bool result = true;
    const std::string bytes = Written(
        [&](wxFile* f) {
            wxFileOutputStream out(*f);
            return DataManager::CsvSave(m_list, m_data, ",", out);
        },
        &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(bytes, csvreader::kBom + "TABLE_NUM_COL,1,,,,,,TABLE_NUM_COL,2,,,,,,\n");
}

// Cancel pressed at a moment the test does not choose, while the rows of a
// large list are written.
TEST_F(VrrCancelTest, CancelFromAnotherThreadLeavesWholeLines)
{
    MakeList(40, 25000);
    const std::string path = m_dir.Path("cancel-race.csv");
    wxFile file(path, wxFile::write);
    wxFileOutputStream out(file);
    std::future<bool> writer =
        std::async(std::launch::async, [&] { return DataManager::CsvSave(m_list, m_data, ",", out); });
    ASSERT_TRUE(mxtest::WaitUntil("the writer to reach the data rows", 10s, [&] {
        return DataManager::csvSaveProgress_ProcessedItems.load() > m_list.size() * kHeaderUnits;
    }));
    wxMouseEvent click(wxEVT_LEFT_UP);
    DataManager::OnCancelSaveClick(click);
    ASSERT_EQ(writer.wait_for(30s), std::future_status::ready) << "the writer did not stop";
    EXPECT_FALSE(writer.get());
    file.Close();

    const std::vector<std::string> lines = WholeLines(exporttest::ReadFile(path));
    ASSERT_GT(lines.size(), kLinesAboveData);
    const size_t rows = lines.size() - kLinesAboveData;
    EXPECT_LT(rows, 25000u) << "the save ran to its end";
    EXPECT_EQ(DataManager::csvSaveProgress_ProcessedItems.load(), m_list.size() * (kHeaderUnits + kSampleUnits * rows));
}

}  // namespace
