/*
 * Turns the class of a measurement error into a text colour and gives a whole result row that
 * colour, by one call on a wxCustomGrid and cell by cell on a plain wxGrid.
 */
#include "tabs/GridRowColour.h"

#include <wx/grid.h>

#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

wxColour GetDataColorByType(MX_SDK::MeasErrorType type)
{
    switch (type) {
        case MX_SDK::MEAS_ERR_TYPE_WARNING:
            return CustomColor::Cyan;
        case MX_SDK::MEAS_ERR_TYPE_ERROR:
            return CustomColor::Yellow;
        default:
            return CustomColor::White;
    }
}

void ChangeDataGridRowTextColor(wxGrid* grid, int row, MX_SDK::MeasErrorType type)
{
    // With 3 rows only 0 to 2 pass; a null grid changes nothing.
    if (grid == nullptr || row < 0 || row >= grid->GetNumberRows())
        return;
    const wxColour colour = GetDataColorByType(type);
    if (auto* custom = dynamic_cast<wxCustomGrid*>(grid)) {
        custom->SetRowTextColor(row, colour);
        return;
    }
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        grid->SetCellTextColour(row, col, colour);
}

}  // namespace Chroma
