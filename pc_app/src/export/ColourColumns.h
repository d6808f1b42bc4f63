// The columns of the colour list after the row number, left to right.
#pragma once

#include <array>
#include <cstddef>

#include "ListColumn.h"
#include "core/MeasureData.h"

namespace Chroma {
namespace ColourColumns {

constexpr size_t kCount = 21;
constexpr int kCommentColumn = 20;

const std::array<ListColumn<MX_SDK::ColorMeasureData>, kCount>& All();

}  // namespace ColourColumns
}  // namespace Chroma
