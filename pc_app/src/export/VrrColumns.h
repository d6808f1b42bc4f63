// The columns of the VRR list after the row number, left to right, and the
// two rows of its header: a column's own title spans both rows, except in
// the two groups, whose title stands over their columns' titles. (The VRR
// list file writes each measurement whole and has no such columns.)
#pragma once

#include <array>
#include <cstddef>

#include "ListColumn.h"
#include "core/FlickerMeasureData.h"

namespace Chroma {
namespace VrrColumns {

constexpr size_t kCount = 12;
constexpr int kCommentColumn = 11;

const std::array<ListColumn<MX_SDK::VRR_MeasureData>, kCount>& All();

// The widths the columns start at, before a wider title widens them.
constexpr std::array<int, kCount> kStartWidths = {128, 128, 128, 128, 128, 128, 128, 128, 128, 120, 120, 128};

struct Group {
    int first;
    int count;
    // A catalog key, or the text itself when not `translated`.
    const char* title;
    bool translated;
};
constexpr std::array<Group, 2> kGroups = {
    {{3, 3, "VRR Flicker Trend", false}, {6, 3, "VRR_WINDOW_HISTORY_WEIGHTED_DATA", true}}};

// The group that a column belongs to; null for a column of its own.
const Group* GroupOf(int col);

}  // namespace VrrColumns
}  // namespace Chroma
