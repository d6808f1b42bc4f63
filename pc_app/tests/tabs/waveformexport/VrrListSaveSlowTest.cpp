// The VRR list save of 100 records of 9,995 samples with its progress
// window, on the window of a simulated MX-9A: the writer is held at a
// quarter, a half, three quarters and past the estimate until the window
// has shown each, every shown percentage and time left stays in range, and
// the file read back by the tests' own CSV reader holds every sample.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/timer.h>

#include "../../export/support/CsvReader.h"
#include "CommandsKit.h"
#include "core/CatalogFormat.h"
#include "export/DataManager.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "tabs/vrr/VrrListSave.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_vrr_list_save_slow_test");

using commandskit::Commands;
using commandskit::FileBytes;
using commandskit::ShownProgress;
using commandskit::Tr;

wxString Percent(int percent) { return Chroma::CatalogFormat::FormatInt("MSG_READDATA_READING_PERCENTAGE", percent); }

TEST_F(Commands, AHundredRecordsOf9995SamplesAreSavedWholeWithTheProgressInRange)
{
    constexpr int kRecords = 100, kSamples = 9995;
    ClickTab(m_window->vrrTabButton);
    StoreVRR(kRecords, kSamples);
    Chroma::VrrTab& tab = m_window->vrrTab();
    tab.Update_DataGrid_VRR();
    const std::uint64_t estimate = Chroma::VRRSaveEstimate(m_window->session().VRRList.CopyCompanion().trends);
    ASSERT_EQ(estimate, Chroma::kVRRSaveProgressFrom);

    // The writer waits at each mark until the window shows its percentage;
    // the last mark lies past the estimate, where the writer's count ends.
    const std::vector<std::uint64_t> marks = {estimate / 4, estimate / 2, estimate / 4 * 3, estimate + 1};
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;
    bool held = false;
    std::uint64_t heldAt = 0;
    Chroma::DataManager::SetCsvSaveProgressObserverForTesting([&](std::uint64_t units) {
        std::unique_lock<std::mutex> lock(mutex);
        if (next >= marks.size() || units < marks[next])
            return;
        held = true;
        heldAt = units;
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return !held; });
        held = false;
        ++next;
    });

    // Every text the window shows, read every 20 ms while the save runs.
    std::vector<wxString> percentages, counters;
    std::vector<int> shownAtMark;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const FormProgress* progress = ShownProgress();
        if (progress == nullptr)
            return;
        const wxString percentage = progress->GetPercentageText()->GetLabel();
        const wxString counter = progress->GetCounterText()->GetLabel();
        if (percentages.empty() || percentages.back() != percentage)
            percentages.push_back(percentage);
        if (counters.empty() || counters.back() != counter)
            counters.push_back(counter);
        std::lock_guard<std::mutex> lock(mutex);
        if (!held)
            return;
        const int expected = static_cast<int>(std::min<std::uint64_t>(100, heldAt * 100 / estimate));
        if (percentage == Percent(expected)) {
            shownAtMark.push_back(expected);
            if (heldAt > estimate) {
                EXPECT_EQ(counter, Chroma::CatalogFormat::FormatTwoInts("SAVE_CSV_PROGRESS_BAR_REMAINING_TIME", 0, 0))
                    << "past the estimate no time is left";
            }
            held = false;
            changed.notify_all();
        }
    });

    const wxString path = Path("list.csv");
    TestSupport::AnsweredFiles files({path});
    ZeroCalKit::RunInMainLoop([&] {
        watch.Start(20);
        tab.vrrSaveButton->SetPressed(true);
        Press(tab.vrrSaveButton);
        watch.Stop();
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        held = false;
        changed.notify_all();
    }
    Chroma::DataManager::SetCsvSaveProgressObserverForTesting(nullptr);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(shownAtMark, (std::vector<int>{25, 50, 75, 100}));
    for (const wxString& percentage : percentages) {
        bool inRange = percentage == Tr("MSG_READDATA_READING_PERCENTAGE_DEFAULT");
        for (int p = 0; p <= 100 && !inRange; ++p)
            inRange = percentage == Percent(p);
        EXPECT_TRUE(inRange) << percentage;
    }
    for (const wxString& counter : counters)
        EXPECT_TRUE(counter == Tr("MSG_READDATA_READING_REMAINING_TIME_ESTIMATING") ||
                    commandskit::IsRemainingTime(counter))
            << counter;
    EXPECT_TRUE(TestSupport::WaitUntil(
        [] {
            wxTheApp->ProcessIdle();
            return ShownProgress() == nullptr;
        },
        "the progress window closed"));

    // Read back: ten lines above the data (the ninth empty), then one row
    // a sample, seven cells a record each followed by the separator.
    const std::string bytes = FileBytes(path);
    ASSERT_EQ(bytes.compare(0, 3, csvreader::kBom), 0);
    const csvreader::Parsed file = csvreader::Split(bytes.substr(3), ',', false);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.records.size(), 10u + kSamples);
    const size_t fields = kRecords * 7 + 1;
    for (int i = 0; i < kSamples; ++i) {
        const std::vector<std::string>& f = file.records[10 + static_cast<size_t>(i)].fields;
        ASSERT_EQ(f.size(), fields) << "row " << i;
        for (int r = 0; r < kRecords; ++r) {
            const size_t at = static_cast<size_t>(r) * 7;
            ASSERT_NEAR(std::stod(f[at]), i / 4000.0, 1e-12) << "row " << i << " record " << r;
            ASSERT_EQ(f[at + 1], std::to_string(100 + i % 7)) << "row " << i << " record " << r;
            ASSERT_EQ(f[at + 2], std::to_string(90 + i % 5)) << "row " << i << " record " << r;
        }
    }
    EXPECT_FALSE(wxFileExists(path + "_LCK"));
    EXPECT_TRUE(tab.vrrSaveButton->IsEnabled());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

}  // namespace
