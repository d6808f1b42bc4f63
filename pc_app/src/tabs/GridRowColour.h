// The text colour of a result row by the class of its error.
#pragma once

#include "core/MeasureData.h"

class wxCustomGrid;

namespace Chroma {

// Cyan for a warning, yellow for an error, white otherwise, in every cell
// of the row.
void ChangeDataGridRowTextColor(wxCustomGrid* grid, int row, MX_SDK::MeasErrorType type);

}  // namespace Chroma
