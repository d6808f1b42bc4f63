// The columns of the JEITA/VESA list. Its layouts differ in the block after
// the row number (the JEITA value and a column per spectrum frequency, or
// the colour values, the sync frequency and the order columns); every
// layout ends with the same tail.
#pragma once

#include <array>
#include <cstddef>

#include <wx/string.h>

#include "ListColumn.h"
#include "core/FlickerMeasureData.h"

namespace Chroma {
namespace JeitaColumns {

// The error, weighting, date, time and comment columns.
constexpr size_t kTailCount = 5;
const std::array<ListColumn<MX_SDK::JEITA_MeasureData>, kTailCount>& Tail();

// The JEITA value's column of the frequency-resolution layout.
constexpr const char* kValueKey = "JEITA_MEASUREMENT_TABLE_JEITA_COL";

// The fixed-frequency layout's order columns: the half order, then orders
// 1 to 12.
constexpr int kOrderColumns = 13;
wxString OrderKey(int column);

// A spectrum frequency's title: the frequency in the JEITA frequency format
// (a format that does not take one number gives it without decimals; a
// frequency that is not finite "----"), then the catalog's text as it
// stands, never used as a format.
wxString FrequencyTitle(double frequency);

}  // namespace JeitaColumns
}  // namespace Chroma
