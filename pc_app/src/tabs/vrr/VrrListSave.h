// The VRR list save without windows: the size estimate that decides the
// progress window, the remaining time and percentage shown from the
// writer's count, and the writer run on a thread of its own while the
// caller is called back every poll interval.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "core/FlickerMeasureData.h"
#include "core/WaveformData.h"

class wxFileOutputStream;

namespace Chroma {

// 4 a sample and 20 a record: from 4,000,000 on the save shows progress.
std::uint64_t VRRSaveEstimate(const std::vector<MX_SDK::VRRData>& data);
constexpr std::uint64_t kVRRSaveProgressFrom = 4000000;

struct VRRSaveProgress {
    // Seconds left; -1 while no rate is known.
    long long remaining = -1;
    int percent = 0;
};

// What processed items of estimate after elapsedMs show; last is what was
// shown before. The writer's count may pass the estimate: the time left
// stops at 0 and the percentage at 100.
VRRSaveProgress VRRSaveProgressAt(std::uint64_t processed, std::uint64_t estimate, long long elapsedMs,
                                  const VRRSaveProgress& last);

// Clears the cancel flag, then runs the list writer on its own thread;
// until it ends, poll is called on this thread every interval with the
// progress so far. The writer's result: false for a cancel or a failed
// write (the whole rows written so far stay in out).
bool RunVRRListSave(const std::vector<MX_SDK::VRR_MeasureData>& list, const std::vector<MX_SDK::VRRData>& data,
                    const wxString& separator, wxFileOutputStream& out, std::uint64_t estimate,
                    std::chrono::milliseconds interval, const std::function<void(const VRRSaveProgress&)>& poll);

}  // namespace Chroma
