// One time range of a VRR measurement, marked on the VRR graph with one of
// the five range buttons: the sample indexes of its first and last sample
// on the measurement's time axis. Every graph-history entry of the VRR tab
// owns five, created cleared.
#pragma once

namespace Chroma {

struct RangeDataSelection {
    int start = -1;  // index of the range's first sample; -1 none
    int end = -1;    // index of the range's last sample; -1 none

    // Marked: both indexes given and not the same sample.
    bool IsSet() const { return start >= 0 && end >= 0 && start != end; }
    void Clear() { start = end = -1; }
};

}  // namespace Chroma
