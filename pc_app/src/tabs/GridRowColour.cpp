#include "tabs/GridRowColour.h"

#include "widgets/wxCustomGrid.h"

namespace Chroma {

void ChangeDataGridRowTextColor(wxCustomGrid* grid, int row, MX_SDK::MeasErrorType type)
{
    const wxColour colour = type == MX_SDK::MEAS_ERR_TYPE_WARNING ? wxColour(0, 255, 255)
                            : type == MX_SDK::MEAS_ERR_TYPE_ERROR ? wxColour(255, 255, 0)
                                                                  : *wxWHITE;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        grid->SetCellTextColour(row, col, colour);
}

}  // namespace Chroma
