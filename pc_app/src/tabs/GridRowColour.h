// The text colour of a result row by the class of its error, shared by the
// tabs' lists.
#pragma once

#include <wx/colour.h>

#include "core/MeasureData.h"

class wxGrid;

namespace Chroma {

// Cyan for a warning, yellow for an error, white otherwise.
wxColour GetDataColorByType(MX_SDK::MeasErrorType type);
// Every cell of the row in that colour; nothing for a row the grid lacks.
void ChangeDataGridRowTextColor(wxGrid* grid, int row, MX_SDK::MeasErrorType type);

}  // namespace Chroma
