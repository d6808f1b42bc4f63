// The VRR list's header and corner grids as column pickers: a click selects
// a column, a group heading its three columns, the corner everything; a
// drag over the header selects the columns it spans. The header follows the
// data grid sideways after each.
#include <wx/grid.h>

#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

// The first columns of the two three-column headings.
bool IsGroupHeading(int row, int col) { return row == 0 && (col == 3 || col == 6); }

// The data grid's single-selection mode off while the header picks columns:
// its cursor moves would otherwise select a row in their place.
class ColumnPicking {
public:
    // m_single takes the mode as it stood before the body switches it off, and the destructor puts
    // exactly that value back. Each way out of a handler therefore leaves the grid as it was
    // found, whether the mode was on or off.
    explicit ColumnPicking(wxCustomGrid* grid) : m_grid(grid), m_single(grid->IsSingleSelectionMode())
    {
        m_grid->SingleSelectionMode(false);
    }
    ~ColumnPicking() { m_grid->SingleSelectionMode(m_single); }
    // A copy would write the mode back a second time when destroyed, possibly while the first is
    // still picking.
    ColumnPicking(const ColumnPicking&) = delete;
    ColumnPicking& operator=(const ColumnPicking&) = delete;

private:
    wxCustomGrid* m_grid;
    bool m_single;
};

}  // namespace

// Hands a made-up horizontal scroll event straight to the scroll handler, which only posts the
// header's move. The flag is needed just for the length of that call and makes the handler act
// whatever the event's orientation.
void VrrTab::ForceVRRHeaderSync()
{
    m_headerSyncForced = true;
    wxScrollWinEvent sideways(wxEVT_SCROLLWIN_THUMBTRACK, 0, wxHORIZONTAL);
    OnList_VRR_Scroll_Horizontal(sideways);
    m_headerSyncForced = false;
}

// Selects whole columns as one block from row 0 to the last row. An empty grid is left alone,
// since its last row would come out as -1.
void VrrTab::SelectVRRColumns(int first, int last, bool add)
{
    const int rows = vrrDataGrid->GetNumberRows();
    if (rows == 0)
        return;
    vrrDataGrid->SelectBlock(0, first, rows - 1, last, add);
}

// Brings back the last choice after a column was resized by dragging in the header, because the
// click that came with the drag may have cleared it. A clicked cell comes first, then a single
// column, then a span of three: a vrrLastSpanStart of 3 selects columns 3 to 5.
void VrrTab::RestoreVRRHeaderSelection()
{
    const wxGridCellCoords cell = m_host.dataGrids().lastClickedCell;
    if (cell.GetRow() >= 0 && cell.GetCol() >= 0) {
        vrrDataGrid->SetGridCursor(cell.GetRow(), cell.GetCol());
        vrrDataGrid->SelectBlock(cell, cell, false);
    } else if (vrrLastColumn != -1) {
        SelectVRRColumns(vrrLastColumn, vrrLastColumn, true);
    } else {
        SelectVRRColumns(vrrLastSpanStart, vrrLastSpanStart + 2, true);
    }
}

// Turns a header or corner click into a column selection and remembers it for
// RestoreVRRHeaderSelection. During a run, or with no rows, the event is only passed on.
void VrrTab::OnList_VRR_Header_ClickOnCell(wxGridEvent& event)
{
    MeasurementSession& session = m_host.session();
    if (session.SingleFlg || session.IntervalFlg || session.ContinueFlg) {
        event.Skip();
        return;
    }
    vrrDataGrid->setCornerUpperLeftPressed(false);
    if (vrrDataGrid->GetNumberRows() == 0) {
        event.Skip();
        return;
    }
    ColumnPicking picking(vrrDataGrid);
    const bool right = event.GetEventType() == wxEVT_GRID_CELL_RIGHT_CLICK;
    const bool ctrl = event.ControlDown();
    // A plain left click starts afresh, and so does a right click with Ctrl. A plain right click
    // keeps the selection, so that clicking a column that is already selected does not lose the
    // others.
    if ((!right && !ctrl) || (right && ctrl))
        vrrDataGrid->ClearSelection();

    const int row = event.GetRow(), col = event.GetCol();
    const bool resized = vrrHeaderGrid->getResizeGridHeaderEvent();
    // Added to what is selected when the block's top cell already is, or
    // with Ctrl.
    auto adds = [&](int first) { return ctrl || vrrDataGrid->IsInSelection(0, first); };
    if (event.GetEventObject() == vrrCornerGrid) {
        vrrDataGrid->SetGridCursor(0, 0);
        vrrDataGrid->SelectAll();
        vrrAllColumnsSelected = true;
    } else if (!IsGroupHeading(row, col)) {
        // The corner click remembers no column, so a resize straight after it is taken as a click
        // on the column instead of being restored.
        if (!resized || vrrAllColumnsSelected) {
            // Asked before the cursor moves, so the answer rests on the selection as the click
            // found it.
            const bool add = adds(col);
            vrrDataGrid->SetGridCursor(0, col, true, false);
            SelectVRRColumns(col, col, add);
            vrrLastColumn = col;
            // An invalid cell makes the restore pass over the cell and use the column or span
            // remembered here.
            m_host.dataGrids().lastClickedCell = wxGridCellCoords(-1, -1);
            vrrAllColumnsSelected = false;
        } else {
            RestoreVRRHeaderSelection();
        }
    } else if (!resized) {
        const bool add = adds(col);
        vrrDataGrid->SetGridCursor(0, col + 2, true, false);
        SelectVRRColumns(col, col + 2, add);
        vrrLastSpanStart = col;
        // -1 tells the restore that the last choice was a span, not one column.
        vrrLastColumn = -1;
        m_host.dataGrids().lastClickedCell = wxGridCellCoords(-1, -1);
        vrrAllColumnsSelected = false;
    } else {
        const wxGridCellCoords& clicked = m_host.dataGrids().lastClickedCell;
        const bool cellRestored = clicked.GetRow() >= 0 && clicked.GetCol() >= 0;
        RestoreVRRHeaderSelection();
        if (cellRestored)
            vrrLastColumn = -1;
    }
    vrrDataGrid->setCornerUpperLeftPressed(true);
    vrrDataGrid->SetFocus();
    ForceVRRHeaderSync();
    event.Skip();
}

// Handles a drag across the header. A block of a single cell is left to the click handler, and
// deselection and Ctrl are passed on untouched.
void VrrTab::OnList_VRR_Header_RangeSelected(wxGridRangeSelectEvent& event)
{
    MeasurementSession& session = m_host.session();
    const int r1 = event.GetTopRow(), c1 = event.GetLeftCol(), r2 = event.GetBottomRow(), c2 = event.GetRightCol();
    if (!event.Selecting() || session.SingleFlg || session.IntervalFlg || session.ContinueFlg ||
        vrrDataGrid->GetNumberRows() == 0 || event.ControlDown() || (r1 == r2 && c1 == c2)) {
        event.Skip();
        return;
    }
    const bool resized = vrrHeaderGrid->getResizeGridHeaderEvent();
    ColumnPicking picking(vrrDataGrid);
    // A drag along the top row that ends inside a group is widened to the group's last column:
    // from 1 to 4 selects 1 to 5, and from 2 to 7 selects 2 to 8.
    if (r2 == 0 && !resized) {
        if (c2 >= 3 && c2 <= 5)
            SelectVRRColumns(c1, 5, false);
        else if (c2 >= 6 && c2 <= 8)
            SelectVRRColumns(c1, 8, false);
        else if (c1 <= 6)
            SelectVRRColumns(c1, c2, false);
    }
    vrrDataGrid->setCornerUpperLeftPressed(true);
    ForceVRRHeaderSync();
    event.Skip();
}

}  // namespace Chroma
