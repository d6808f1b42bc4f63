// The VRR list save without windows: the estimate that decides the
// progress window, the time left and percentage shown, a whole run polled
// to its end, and a cancel from the poll keeping whole rows only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include "export/DataManager.h"
#include "tabs/vrr/VrrListSave.h"

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(VrrListSave, TheEstimateDecidesTheProgressWindow)
{
    const struct {
        int fullRecords, shortSamples;
        std::uint64_t estimate;
        bool window;
    } cases[] = {{99, 9994, 3999996, false}, {100, 0, 4000000, true}};
    for (const auto& c : cases) {
        std::vector<MX_SDK::VRRData> data(static_cast<size_t>(c.fullRecords));
        for (MX_SDK::VRRData& entry : data)
            entry.time.assign(9995, 0.0);
        if (c.shortSamples > 0) {
            data.emplace_back();
            data.back().time.assign(static_cast<size_t>(c.shortSamples), 0.0);
        }
        EXPECT_EQ(Chroma::VRRSaveEstimate(data), c.estimate);
        EXPECT_EQ(Chroma::VRRSaveEstimate(data) >= Chroma::kVRRSaveProgressFrom, c.window);
    }
}

TEST(VrrListSave, TheRemainingTimeAndPercentageStayInRange)
{
    const struct {
        std::uint64_t processed, estimate;
        long long elapsed;
        long long remaining;
        int percent;
    } cases[] = {
        {0, 1000, 500, -1, 0},       // no rate yet: nothing new
        {500, 1000, 500, 0, 50},     // 1000 a second, 500 left
        {100, 1000, 1000, 9, 10},    // 100 a second
        {1200, 1000, 1000, 0, 100},  // the count passed the estimate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.processed);
        const Chroma::VRRSaveProgress now =
            Chroma::VRRSaveProgressAt(c.processed, c.estimate, c.elapsed, Chroma::VRRSaveProgress());
        EXPECT_EQ(now.remaining, c.remaining);
        EXPECT_EQ(now.percent, c.percent);
    }
}

// Ten records of 2000 samples in the list file's form.
void TenRecords(std::vector<MX_SDK::VRR_MeasureData>& list, std::vector<MX_SDK::VRRData>& data)
{
    list.assign(10, MX_SDK::VRR_MeasureData());
    data.assign(10, MX_SDK::VRRData());
    for (MX_SDK::VRRData& entry : data)
        for (int i = 0; i < 2000; ++i) {
            entry.time.push_back(i / 4000.0);
            entry.raw.data[1].push_back(100.0 + i % 3);
            entry.filtered.data[1].push_back(90.0);
        }
}

// The rows of a file after its header lines, and whether each holds as
// many cells as the first.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(VrrListSave, AWholeRunPollsAndWritesEveryRow)
{
    std::vector<MX_SDK::VRR_MeasureData> list;
    std::vector<MX_SDK::VRRData> data;
    TenRecords(list, data);
    const std::string path = std::string(wxFileName::CreateTempFileName("vrr_list").utf8_str());
    bool written = false;
    std::vector<Chroma::VRRSaveProgress> polls;
    {
        wxFileOutputStream out(path);
        Chroma::DataManager::csvSaveProgress_ProcessedItems = 0;
        written =
            Chroma::RunVRRListSave(list, data, ",", out, Chroma::VRRSaveEstimate(data), std::chrono::milliseconds(1),
                                   [&](const Chroma::VRRSaveProgress& now) { polls.push_back(now); });
    }
    EXPECT_TRUE(written);
    for (const Chroma::VRRSaveProgress& p : polls) {
        EXPECT_GE(p.percent, 0);
        EXPECT_LE(p.percent, 100);
        EXPECT_GE(p.remaining, -1);
    }
    const std::vector<std::string> lines = Lines(FileBytes(path));
    ASSERT_GE(lines.size(), 2000u);
    const auto cells = [](const std::string& line) { return std::count(line.begin(), line.end(), ','); };
    EXPECT_EQ(cells(lines.back()), cells(lines[lines.size() - 2]));
    std::remove(path.c_str());
}

// The whole save of the ten records, as the file holds it.
std::string WholeSave(const std::vector<MX_SDK::VRR_MeasureData>& list, const std::vector<MX_SDK::VRRData>& data)
{
    const std::string path = std::string(wxFileName::CreateTempFileName("vrr_list").utf8_str());
    {
        wxFileOutputStream out(path);
        Chroma::DataManager::csvSaveProgress_ProcessedItems = 0;
        Chroma::DataManager::sIsThreadCancelled = false;
        EXPECT_TRUE(Chroma::RunVRRListSave(list, data, ",", out, Chroma::VRRSaveEstimate(data),
                                           std::chrono::milliseconds(1), [](const Chroma::VRRSaveProgress&) {}));
    }
    std::string bytes = FileBytes(path);
    std::remove(path.c_str());
    return bytes;
}

TEST(VrrListSave, ACancelStopsAtAWholeRowAndReportsNoSave)
{
    std::vector<MX_SDK::VRR_MeasureData> list;
    std::vector<MX_SDK::VRRData> data;
    TenRecords(list, data);
    const std::string whole = WholeSave(list, data);
    ASSERT_FALSE(whole.empty());
    const std::string path = std::string(wxFileName::CreateTempFileName("vrr_list").utf8_str());
    bool written = true;
    {
        wxFileOutputStream out(path);
        Chroma::DataManager::csvSaveProgress_ProcessedItems = 0;
        // The cancel flag of an earlier save does not stop this one.
        Chroma::DataManager::sIsThreadCancelled = true;
        written = Chroma::RunVRRListSave(list, data, ",", out, Chroma::VRRSaveEstimate(data),
                                         std::chrono::milliseconds(1), [](const Chroma::VRRSaveProgress&) {
                                             wxMouseEvent click(wxEVT_LEFT_DOWN);
                                             Chroma::DataManager::OnCancelSaveClick(click);
                                         });
    }
    const std::string bytes = FileBytes(path);
    EXPECT_FALSE(written);
    // Wherever the cancel lands (in the header lines, their blank line or
    // the rows), what was written is the whole save's beginning, cut where a
    // line ends: header lines end with their line break, and a data row
    // begins with the break before it (the last row has none).
    EXPECT_LT(bytes.size(), whole.size()) << "the cancel stopped nothing";
    EXPECT_EQ(whole.compare(0, bytes.size(), bytes), 0) << "the file is not the save's beginning";
    const bool atLineEnd =
        bytes.empty() || bytes.back() == '\n' || (bytes.size() < whole.size() && whole[bytes.size()] == '\n');
    EXPECT_TRUE(atLineEnd) << "a line cut in the middle: ..."
                           << bytes.substr(bytes.size() - std::min<size_t>(bytes.size(), 40));
    std::remove(path.c_str());
}

}  // namespace
