// The columns of the FMA list after the row number, left to right.
#pragma once

#include <array>
#include <cstddef>

#include "ListColumn.h"
#include "core/FlickerMeasureData.h"

namespace Chroma {
namespace FmaColumns {

constexpr size_t kCount = 7;
constexpr int kDateColumn = 4;
constexpr int kCommentColumn = 6;

const std::array<ListColumn<MX_SDK::FMA_MeasureData>, kCount>& All();

}  // namespace FmaColumns
}  // namespace Chroma
