/*
 * Runs the CSV writer on a second thread while the calling thread wakes at every interval, turns
 * the writer's count into a percentage and a time left, and passes both to a callback. Each
 * progress value starts from the one before it, so a figure that cannot be worked out keeps its
 * last value.
 */
#include "tabs/vrr/VrrListSave.h"

#include <algorithm>
#include <future>

#include "export/DataManager.h"

namespace Chroma {

std::uint64_t VRRSaveEstimate(const std::vector<MX_SDK::VRRData>& data)
{
    std::uint64_t estimate = 0;
    for (const MX_SDK::VRRData& entry : data)
        estimate += 4 * static_cast<std::uint64_t>(entry.time.size()) + 20;
    return estimate;
}

VRRSaveProgress VRRSaveProgressAt(std::uint64_t processed, std::uint64_t estimate, long long elapsedMs,
                                  const VRRSaveProgress& last)
{
    VRRSaveProgress now = last;
    // Ensures a rate of at least 1, so the division below is never by zero. With 5000 of 20000
    // after 2000 ms the rate is 2500 a second, leaving 6 seconds.
    if (elapsedMs > 0 && processed * 1000 >= static_cast<std::uint64_t>(elapsedMs)) {
        const std::uint64_t rate = processed * 1000 / static_cast<std::uint64_t>(elapsedMs);
        const std::uint64_t left = estimate > processed ? estimate - processed : 0;
        now.remaining = static_cast<long long>(left / rate);
    }
    if (estimate > 0)
        now.percent = static_cast<int>(std::min<std::uint64_t>(100, processed * 100 / estimate));
    return now;
}

bool RunVRRListSave(const std::vector<MX_SDK::VRR_MeasureData>& list, const std::vector<MX_SDK::VRRData>& data,
                    const wxString& separator, wxFileOutputStream& out, std::uint64_t estimate,
                    std::chrono::milliseconds interval, const std::function<void(const VRRSaveProgress&)>& poll)
{
    DataManager::sIsThreadCancelled = false;
    const auto start = std::chrono::steady_clock::now();
    // The references stay valid because the future is waited for before this function returns.
    auto task = std::async(std::launch::async, [&list, &data, separator, &out] {
        return DataManager::CsvSave(list, data, separator, out);
    });
    VRRSaveProgress shown;
    while (task.wait_for(interval) != std::future_status::ready) {
        const long long elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        shown = VRRSaveProgressAt(DataManager::csvSaveProgress_ProcessedItems.load(), estimate, elapsed, shown);
        poll(shown);
    }
    return task.get();
}

}  // namespace Chroma
