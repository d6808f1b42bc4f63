// The readout window's grids: the view filter, the selection, the context
// menu and copying to the clipboard.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "memory/FormReadData.h"
#include "widgets/IconType.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

constexpr int kContextCopy = 1;
// The text in column 0 by which RemoveBlankRowsFromSelection knows a blank row. A blank row
// showing other text there would count as data.
const wxString kBlank = "----";

// Ctrl and Shift act alike: either one adds to the present selection instead of replacing it.
bool ModifierHeld(const wxGridEvent& event) { return event.ControlDown() || event.ShiftDown(); }

}  // namespace

// ---- View filter --------------------------------------------------------------------

void FormReadData::OnRadioBtnClick(wxCommandEvent& event)
{
    auto* radio = dynamic_cast<wxCustomRadioButton*>(event.GetEventObject());
    // Ignores the event of a button that is being switched off, so the grid is rebuilt only for
    // the newly chosen view.
    if (radio == nullptr || !radio->GetValue())
        return;
    if (radio == rbDataNo) {
        spinDataNo->Enable(true);
        rbProbeNo->SetValue(false);
        spinProbeNo->Enable(false);
        // The filter and its number are both set before the rebuild below, because
        // PopulateMeasDataGrid reads both.
        measDataFilter = ID_RB_DATA_NO;
        selDataNo = spinDataNo->GetValue();
    } else if (radio == rbProbeNo) {
        spinProbeNo->Enable(true);
        rbDataNo->SetValue(false);
        spinDataNo->Enable(false);
        measDataFilter = ID_RB_PROBE_NO;
        const int probe = spinProbeNo->GetValue();
        // A value outside 1 to kProbeSlots falls back to probe 1; 0, for example, gives 1.
        selProbeNo = probe >= 1 && probe <= kProbeSlots ? probe : 1;
    } else {
        return;
    }
    ResetMeasDataGrid();
    PopulateMeasDataGrid();
}

void FormReadData::OnSpinTextChange(wxCommandEvent& event)
{
    HandleSpinUpdate(nullptr);
    event.Skip();
}

// Reads both spin controls itself, so the parameter is not used. Text events that leave both
// numbers unchanged return early and do not rebuild the grid, which would lose the selection.
void FormReadData::HandleSpinUpdate(wxCustomSpinCtrl*)
{
    const int dataNo = spinDataNo->GetValue();
    const int probeNo = spinProbeNo->GetValue();
    if (dataNo == selDataNo && probeNo == selProbeNo)
        return;
    selDataNo = dataNo;
    selProbeNo = probeNo;
    ResetMeasDataGrid();
    PopulateMeasDataGrid();
}

// ---- Selection list -----------------------------------------------------------------

void FormReadData::UpdateGridSelection()
{
    // The list gets one (r, r) entry for each row with a selected cell: a block over rows 2 to 4
    // becomes (2, 2), (3, 3), (4, 4). RemoveBlankRowsFromSelection and the log saving read only
    // the first number of an entry, so this form must be kept.
    selectedRows.clear();
    wxCustomGrid* grid = curTab == ID_TAB_LOG_DATA ? gridLogData : gridMeasData;
    if (!grid->IsSelection())
        return;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        for (int c = 0; c < grid->GetNumberCols(); ++c) {
            if (grid->IsInSelection(r, c)) {
                selectedRows.emplace_back(static_cast<unsigned>(r), static_cast<unsigned>(r));
                // One selected cell is enough; going on would list the row once per selected
                // column.
                break;
            }
        }
    }
}

// Works on the list that UpdateGridSelection has just built, so that method must run first. A row
// is judged by the text shown in column 0, not by its record.
void FormReadData::RemoveBlankRowsFromSelection()
{
    wxCustomGrid* grid = curTab == ID_TAB_LOG_DATA ? gridLogData : gridMeasData;
    std::vector<std::pair<unsigned, unsigned>> kept;
    for (const auto& entry : selectedRows) {
        // The row count is tested first, so the grid is never asked for a cell of a row it does
        // not have.
        if (static_cast<int>(entry.first) < grid->GetNumberRows() &&
            grid->GetCellValue(static_cast<int>(entry.first), 0) != kBlank)
            kept.emplace_back(entry.first, entry.first);
    }
    selectedRows = std::move(kept);
}

// For measurements this looks at measDataRows, the copies PopulateMeasDataGrid made for the
// current filter, so a probe without data gives false even if other probes have some. Logs have no
// filter and are tested with isValid(), so unlike in HasValidData a log with a memory error does
// not count.
bool FormReadData::HasValidDisplayedData() const
{
    if (curTab == ID_TAB_MEAS_DATA) {
        for (const auto& record : measDataRows)
            if (record->isValid())
                return true;
    } else if (curTab == ID_TAB_LOG_DATA) {
        for (const LogData& log : logDataList)
            if (log.isValid())
                return true;
    }
    return false;
}

// ---- Mouse on the grids ---------------------------------------------------------------

void FormReadData::OnList_LeftClickOnCell(wxGridEvent& event)
{
    gridMeasData->SetFocus();
    gridMeasData->setCornerUpperLeftPressed(false);
    isRowLabelSelection = false;
    const int row = event.GetRow(), col = event.GetCol();
    const bool add = ModifierHeld(event);
    // The selection is made after the current event, because event.Skip() lets the grid handle the
    // click itself first and that would otherwise change the selection again. Row, column and
    // modifier are copied, as the event is gone by the time this runs.
    CallAfter([this, row, col, add] {
        gridMeasData->SetGridCursor(row, col, false, false);
        gridMeasData->SelectBlock(row, col, row, col, add);
    });
    event.Skip();
}

// Negative indices tell the labels apart: both negative is the corner, a negative row alone is a
// column label, anything else is a row label. An empty grid vetoes the click, since there is no
// cell (0, 0) to put the cursor on.
void FormReadData::OnList_LeftClickOnLabel(wxGridEvent& event)
{
    if (gridMeasData->GetNumberRows() == 0) {
        event.Veto();
        return;
    }
    isRowLabelSelection = false;
    gridMeasData->setCornerUpperLeftPressed(false);
    const int row = event.GetRow(), col = event.GetCol();
    const bool add = ModifierHeld(event);
    if (row < 0 && col < 0) {
        gridMeasData->SetGridCursor(0, 0, false, false);
        // CopyDataGrid reads this flag and then puts the row number in front of each line.
        gridMeasData->setCornerUpperLeftPressed(true);
    } else if (row < 0) {
        CallAfter([this, col, add] {
            gridMeasData->SetGridCursor(0, col, true, false);
            gridMeasData->SelectBlock(0, col, gridMeasData->GetNumberRows() - 1, col, add);
        });
    } else {
        CallAfter([this, row] { gridMeasData->SetGridCursor(row, 0, false, true); });
        // Tells CopyDataGrid to use its row layout.
        isRowLabelSelection = true;
    }
    gridMeasData->SetFocus();
    event.Skip();
}

// Selects at once, not through CallAfter, because the menu opens at the end of this method and its
// copy command works on the selection as it then is.
void FormReadData::OnList_RightClickOnLabel(wxGridEvent& event)
{
    gridMeasData->setCornerUpperLeftPressed(false);
    if (gridMeasData->GetNumberRows() == 0) {
        event.Veto();
        return;
    }
    isRowLabelSelection = false;
    const int row = event.GetRow(), col = event.GetCol();
    const int lastRow = gridMeasData->GetNumberRows() - 1;
    const int lastCol = gridMeasData->GetNumberCols() - 1;
    if (row >= 0) {
        // Asked before the cursor moves. If rows 2 to 4 are selected, a right click on label 3
        // adds to that selection, while one on label 7 replaces it. Only the row's first cell is
        // tested.
        const bool add = gridMeasData->IsInSelection(row, 0);
        gridMeasData->SetGridCursor(row, 0, false, true);
        gridMeasData->SelectBlock(row, 0, row, lastCol, add);
        isRowLabelSelection = true;
    } else if (col >= 0) {
        const bool add = gridMeasData->IsInSelection(0, col);
        gridMeasData->SetGridCursor(0, col, true, false);
        gridMeasData->SelectBlock(0, col, lastRow, col, add);
    } else {
        gridMeasData->SetGridCursor(0, 0, false, false);
        gridMeasData->SelectAll();
        gridMeasData->setCornerUpperLeftPressed(true);
    }
    gridMeasData->SetFocus();
    Seams::PopupMenu(gridMeasData, *gridContextMenu, gridMeasData->ScreenToClient(wxGetMousePosition()));
}

void FormReadData::OnList_RightClickOnCell(wxGridEvent& event)
{
    isRowLabelSelection = false;
    const int row = event.GetRow(), col = event.GetCol();
    // The same rule as for labels: a click inside the selection keeps it, a click outside replaces
    // it.
    const bool add = gridMeasData->IsInSelection(row, col);
    gridMeasData->SetGridCursor(row, col, false, false);
    gridMeasData->SelectBlock(row, col, row, col, add);
    gridMeasData->SetFocus();
    Seams::PopupMenu(gridMeasData, *gridContextMenu, gridMeasData->ScreenToClient(wxGetMousePosition()));
}

// While AlertConfDelete has its box open, the measurement grid takes the focus straight back and
// the event goes no further. At other times the loss of focus is handled as usual.
void FormReadData::OnGridLostFocus(wxFocusEvent& event)
{
    if (isAlertShown) {
        gridMeasData->SetFocus();
        return;
    }
    event.Skip();
}

void FormReadData::OnGridRightClick(wxGridEvent& event)
{
    // The log grid has no menu: it pops only over the measurement grid.
    if (curTab == ID_TAB_MEAS_DATA)
        Seams::PopupMenu(gridMeasData, *gridContextMenu, gridMeasData->ScreenToClient(wxGetMousePosition()));
    event.Skip();
}

void FormReadData::OnGridLabelLeftClick(wxGridEvent& event)
{
    gridLogData->SetFocus();
    const int row = event.GetRow(), col = event.GetCol();
    // A column label needs at least one row, since the cursor goes to row 0 of that column.
    if (row >= 0)
        gridLogData->SetGridCursor(row, 0, false, true);
    else if (col >= 0 && gridLogData->GetNumberRows() > 0)
        gridLogData->SetGridCursor(0, col, true, false);
    else if (row < 0 && col < 0)
        gridLogData->SetGridCursor(0, 0, false, false);
    gridLogData->SelectCorner(row < 0 && col < 0);
    event.Skip();
}

// ---- Context menu and copying ---------------------------------------------------------

void FormReadData::PrepareContextMenu(ID_TABS tab)
{
    // The menu is made for the measurement tab alone. Calling this again replaces the old menu,
    // and the first call may find a null pointer, which delete accepts.
    if (tab != ID_TAB_MEAS_DATA)
        return;
    delete gridContextMenu;
    gridContextMenu = new wxMenu();
    gridContextMenu->Append(kContextCopy, Tr("READDATA_CONTEXT_CLIPBOARD"), wxString(), wxITEM_NORMAL);
    gridContextMenu->Bind(wxEVT_MENU, &FormReadData::OnGridContextMenuClick, this);
}

void FormReadData::OnGridContextMenuClick(wxCommandEvent& event)
{
    if (event.GetId() == kContextCopy)
        DoCopyToClipboard(false);
}

// Ctrl+C in key-down: the character event does not carry it on every
// toolkit.
void FormReadData::OnKeyCopy(wxKeyEvent& event)
{
    // Either sign of the Ctrl key is enough: the one carried by the event or the current state of
    // the keyboard.
    if (event.GetKeyCode() == 'C' && (event.ControlDown() || wxGetKeyState(WXK_CONTROL)))
        DoCopyToClipboard(true);
    event.Skip();
}

// Copies the selection of the measurement grid by way of clipboardText. The parameter matters only
// for an empty grid: a key press is then ignored silently, while the menu command shows a box.
void FormReadData::DoCopyToClipboard(bool fromKey)
{
    if (curTab == ID_TAB_LOG_DATA)
        return;
    if (gridMeasData->GetNumberRows() == 0) {
        if (fromKey)
            return;
        wxCustomMessageBox box(this, Tr("MSG_ERR_NO_DATA"), Tr("MSG_TITLE_APP"), IconType::Caution, Tr("MSG_CONF_OK"),
                               wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        ShowMessage(box);
        return;
    }
    if (!gridMeasData->IsSelection())
        return;
    wxString text;
    CopyDataGrid(gridMeasData, &text);
    AddToClipboardStringBuffer(text, true);
    SetClipboardTextData();
}

// Writes one line per row with a selected cell, in one of two layouts. For a third row with cells
// A, B, C fully selected, the row layout gives 3, A, B, C parted by tabs. The cell layout with
// only B and C selected gives B, tab, C, and puts the row number in front only if the corner is
// pressed.
void FormReadData::CopyDataGrid(wxCustomGrid* grid, wxString* out)
{
    out->clear();
    const bool corner = grid->getCornerUpperLeftPressed();
    // Either sign chooses the row layout: rows the grid itself reports as selected, or a last
    // click on a row label.
    const bool rowMode = !grid->GetSelectedRows().IsEmpty() || isRowLabelSelection;
    const int rows = grid->GetNumberRows(), cols = grid->GetNumberCols();
    const auto copyText = [&](int r, int c) -> wxString {
        // Takes the text stored by PopulateMeasDataGrid when there is one, and the cell's value
        // otherwise. This needs measGridRowTexts to have exactly one entry per grid row, in the
        // same order.
        if (r < static_cast<int>(measGridRowTexts.size()) && c < static_cast<int>(measGridRowTexts[r].size()))
            return measGridRowTexts[r][c];
        return grid->GetCellValue(r, c);
    };
    for (int r = 0; r < rows; ++r) {
        wxString line;
        bool any = false;
        if (rowMode) {
            for (int c = 0; c < cols; ++c) {
                if (grid->IsInSelection(r, c)) {
                    if (c == 0)
                        line << wxString::Format("%i", r + 1);
                    line << "\t" << copyText(r, c);
                    any = true;
                } else {
                    // An unselected column still gets its tab, so the columns stay aligned between
                    // lines.
                    line << "\t";
                }
            }
        } else {
            if (corner)
                line << wxString::Format("%i", r + 1) << "\t";
            bool first = true;
            for (int c = 0; c < cols; ++c) {
                if (!grid->IsInSelection(r, c))
                    continue;
                if (!first)
                    line << "\t";
                line << copyText(r, c);
                first = false;
                any = true;
            }
        }
        // In the row layout an unselected row has already gathered tabs, so the flag decides, not
        // the length of the line.
        if (any)
            *out << line << "\n";
    }
    // Drops the last line break; without the test there would be no character to remove when
    // nothing was selected.
    if (!out->empty())
        out->RemoveLast();
    // The flag holds for one copy. The next copy goes by what the grid reports, unless a row label
    // is clicked again.
    isRowLabelSelection = false;
}

// Makes the buffer on first use and keeps it for later calls. With reset false, the text is added
// to what is already there.
void FormReadData::AddToClipboardStringBuffer(wxString& text, bool reset)
{
    if (clipboardText == nullptr)
        clipboardText = new wxString();
    else if (reset)
        clipboardText->clear();
    *clipboardText << text;
}

void FormReadData::SetClipboardTextData()
{
    if (clipboardText == nullptr || !wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(*clipboardText));
    wxTheClipboard->Close();
}

// ---- Fixed boxes ----------------------------------------------------------------------

int FormReadData::AlertConfDelete(wxString message)
{
    // Raised only while the box is open, because OnGridLostFocus holds the focus in the grid as
    // long as it is set. The delete handlers go ahead only on a result of 4.
    isAlertShown = true;
    const int result = Alert(ALERT_TYPE_CONFIRM, Tr("MSG_READDATA_DELETE_DATA_TITLE"), message);
    isAlertShown = false;
    return result;
}

void FormReadData::AlertErrNoAvailableData(wxString title) { Alert(ALERT_TYPE_ERROR, title, Tr("MSG_ERR_NO_DATA")); }

void FormReadData::AlertErrNoAvailableDataToDelete(wxString title)
{
    Alert(ALERT_TYPE_ERROR, title, Tr("MSG_ERR_NO_DATA_TO_DELETE"));
}

void FormReadData::AlertErrNoSelectedData(wxString title)
{
    Alert(ALERT_TYPE_ERROR, title, Tr("MSG_READDATA_NO_SELECTED_DATA"));
}

}  // namespace Chroma
