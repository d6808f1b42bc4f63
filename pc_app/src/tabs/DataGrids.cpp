/*
 * Gives the result grids of the colour, JEITA, FMA and VRR tabs one shared set of event handlers.
 * Binding a grid routes its clicks, keys, edits and column drags here; the handlers take the grid
 * from the event or from the selected tab and reach records and tabs through the host. A comment
 * is cleaned and then stored in the record whose index is its row, so grid rows and list entries
 * must stay in step. While the lists are locked, comments and lines are left as they are. A column
 * sized by hand carries a flag, and the fits over a whole grid pass it by.
 */
#include "tabs/DataGrids.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/colour/ColourTab.h"
#include "tabs/fma/FmaTab.h"
#include "tabs/jeita/JeitaTab.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

// The comment rule without the cut: control characters become spaces,
// characters from code 128 go.
wxString AsciiText(const wxString& text)
{
    wxString kept;
    kept.reserve(text.length());
    for (wxUniChar c : text) {
        const unsigned long code = c.GetValue();
        // A tab or line break turns into a space so that the words around it stay apart: "a", tab,
        // "b" gives "a b". A character from 128 up leaves no gap, so "5°C" gives "5C".
        if (code < 32 || code == 127)
            kept += ' ';
        else if (code < 128)
            kept += c;
    }
    return kept;
}

// The text on the clipboard; false when it cannot be opened or holds none.
bool ClipboardText(wxString& text)
{
    // The clipboard object is shared by the whole program. It is closed below only if it was
    // opened here, so a caller that already holds it open keeps it open.
    const bool wasOpen = wxTheClipboard->IsOpened();
    if (!wasOpen && !wxTheClipboard->Open())
        return false;
    bool found = false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        // The text is overwritten even when the read fails, so a caller has to go by the returned
        // flag and not by the text.
        found = wxTheClipboard->GetData(data);
        text = data.GetText();
    }
    if (!wasOpen)
        wxTheClipboard->Close();
    return found;
}

bool ModifierHeld(const wxGridEvent& event) { return event.ControlDown() || event.ShiftDown(); }

}  // namespace

DataGrids::DataGrids(TabHost& host) : m_host(host) {}

DataGrids::~DataGrids() = default;

void DataGrids::BindDataGrid(wxCustomGrid* grid)
{
    if (grid == nullptr)
        return;
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &DataGrids::OnList_LeftClickOnCell, this);
    grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &DataGrids::OnList_RightClickOnCell, this);
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &DataGrids::OnList_LeftClickOnLabel, this);
    grid->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &DataGrids::OnList_RightClickOnLabel, this);
    grid->Bind(wxEVT_GRID_EDITOR_CREATED, &DataGrids::OnEditorCreated, this);
    grid->Bind(wxEVT_GRID_CELL_CHANGED, &DataGrids::OnCellChanged, this);
    // A paste is a command event and climbs from a child control to its parents, so the grid can
    // receive one raised in its cell editor. OnPaste then looks for the text control itself.
    grid->Bind(wxEVT_TEXT_PASTE, &DataGrids::OnPaste, this);
    grid->Bind(wxEVT_KEY_DOWN, &DataGrids::OnKeyDown, this);
    grid->Bind(wxEVT_CHAR, &DataGrids::OnKeyCopy, this);
    grid->Bind(wxEVT_GRID_COL_AUTO_SIZE, &DataGrids::OnList_LeftDoubleClickGridBoundary, this);
    grid->Bind(wxEVT_GRID_COL_SIZE, &DataGrids::OnList_SizeEvent, this);
}

void DataGrids::BindHeaderGrid(wxCustomGrid* grid)
{
    // Column drags are all that is needed from a header grid: OnList_SizeEvent copies the new
    // width to the data grid below it, so the two stay aligned.
    if (grid != nullptr)
        grid->Bind(wxEVT_GRID_COL_SIZE, &DataGrids::OnList_SizeEvent, this);
}

// Gives null when the sender is not a wxCustomGrid, so a handler has to test the result before it
// uses the grid.
wxCustomGrid* DataGrids::GridOf(wxEvent& event) { return dynamic_cast<wxCustomGrid*>(event.GetEventObject()); }

bool DataGrids::ListsBusy() const { return m_host.session().IsListLocked(); }

// Goes by the selected tab and not by an event, for callers that have only a row and a column or a
// key. A tab without a data grid gives null.
wxCustomGrid* DataGrids::GridOfSelectedTab() const
{
    switch (m_host.SelectedTab()) {
        case MainTabColor:
            return m_host.colourTab().colorDataGrid;
        case MainTabJEITA:
            return m_host.jeitaTab().jeitaDataGrid;
        case MainTabFMA:
            return m_host.fmaTab().fmaDataGrid;
        case MainTabVRR:
            return m_host.vrrTab().vrrDataGrid;
        default:
            return nullptr;
    }
}

// The filter runs before the cut, so characters that are dropped do not use up the allowed length.
wxString DataGrids::CleanComment(const wxString& text) { return AsciiText(text).Left(kCommentLength); }

// ---- Clicks --------------------------------------------------------------------

void DataGrids::OnList_LeftClickOnCell(wxGridEvent& event)
{
    wxCustomGrid* grid = GridOf(event);
    // The veto stops the grid's own handling too, so a click during a lock moves neither the
    // cursor nor the selection.
    if (grid == nullptr || ListsBusy() || m_host.SelectedTab() == MainTabWaveform) {
        event.Veto();
        return;
    }
    grid->SetFocus();
    const int row = event.GetRow();
    const int col = event.GetCol();
    lastClickedCell = wxGridCellCoords(row, col);
    const bool add = ModifierHeld(event);
    // After the grid's own handling of the click, which would otherwise
    // undo it.
    grid->CallAfter([grid, row, col, add] {
        // This runs after the handler has returned, and lines may have been deleted by then, so
        // the position is checked against the grid's present size.
        if (row < 0 || col < 0 || row >= grid->GetNumberRows() || col >= grid->GetNumberCols())
            return;
        grid->SetGridCursor(row, col);
        // With Ctrl or Shift held the cell joins the present selection; without them it replaces
        // it.
        grid->SelectBlock(row, col, row, col, add);
        // Whether a cell can be edited is settled as it is clicked: a cell outside the editable
        // columns becomes read-only, one inside them is opened for typing.
        grid->SetReadOnly(row, col, grid->GetEditableColumns().count(col) == 0);
    });
    m_host.RowSelectedByLabel() = false;
    grid->setCornerUpperLeftPressed(false);
    if (m_host.ListTrendRightPanel() != nullptr)
        m_host.ListTrendRightPanel()->Layout();
    event.Skip();
}

void DataGrids::OnList_RightClickOnCell(wxGridEvent& event)
{
    wxCustomGrid* grid = GridOf(event);
    if (grid != nullptr && !ListsBusy() && m_host.SelectedTab() != MainTabWaveform) {
        const int row = event.GetRow();
        const int col = event.GetCol();
        // Asked before the cursor and the selection change. A right click inside the selection
        // adds the cell and so keeps the other cells for the menu; a click outside starts a new
        // selection with this cell alone.
        const bool wasSelected = grid->IsInSelection(row, col);
        grid->SetGridCursor(row, col);
        grid->SelectBlock(row, col, row, col, wasSelected);
        grid->SetFocus();
        m_host.RowSelectedByLabel() = false;
        grid->setCornerUpperLeftPressed(false);
        // The menu comes last because its commands work on the selection and the grid's state as
        // they are set above.
        PopupDataGridMenu(grid);
    }
    event.Skip();
}

void DataGrids::OnList_LeftClickOnLabel(wxGridEvent& event)
{
    wxCustomGrid* grid = GridOf(event);
    // With no rows there is no cell (0, 0) for the cursor to go to, so label clicks on an empty
    // grid are refused as they are during a lock.
    if (grid == nullptr || grid->GetNumberRows() == 0 || ListsBusy()) {
        event.Veto();
        return;
    }
    m_host.RowSelectedByLabel() = false;
    grid->setCornerUpperLeftPressed(false);
    const int row = event.GetRow();
    const int col = event.GetCol();
    // wxGrid reports a row label with column -1, a column label with row -1 and the corner with
    // both at -1; the three branches follow from that.
    if (row >= 0) {
        grid->CallAfter([grid, row] {
            if (row < grid->GetNumberRows())
                grid->SetGridCursor(row, 0, false, true);
        });
        m_host.RowSelectedByLabel() = true;
        grid->setCornerUpperLeftPressed(true);
        if (m_host.SelectedTab() == MainTabVRR && grid == m_host.vrrTab().vrrDataGrid) {
            VrrTab& vrr = m_host.vrrTab();
            // Kept in the session because it outlives the click: EraseRecords shifts it when lines
            // are deleted, so that it goes on naming the same record.
            m_host.session()._currentVRRSelection = row;
            vrr.UpdateVRRRangeButton();
            vrr.RedrawVRRGraphs(false, false);
            vrr.DataDisplay_VRR(row);
        }
    } else if (col < 0) {
        grid->SetGridCursor(0, 0);
        grid->setCornerUpperLeftPressed(true);
    } else {
        grid->setCornerUpperLeftPressed(true);
        const bool add = ModifierHeld(event);
        grid->CallAfter([grid, col, add] {
            // Checked again for the same reason as a cell click: the grid may have lost its rows
            // or columns before the deferred call runs.
            if (col >= grid->GetNumberCols() || grid->GetNumberRows() == 0)
                return;
            grid->SetGridCursor(0, col, true, false);
            grid->SelectCol(col, add);
        });
    }
    labelClicked = true;
    grid->SetFocus();
    event.Skip();
}

void DataGrids::OnList_RightClickOnLabel(wxGridEvent& event)
{
    wxCustomGrid* grid = GridOf(event);
    if (grid == nullptr || ListsBusy() || grid->GetNumberRows() == 0) {
        event.Veto();
        return;
    }
    grid->setCornerUpperLeftPressed(false);
    m_host.RowSelectedByLabel() = false;
    const int row = event.GetRow();
    const int col = event.GetCol();
    // The corner takes the whole grid, so that a copy or a delete from the menu covers each line.
    if (row < 0 && col < 0) {
        grid->SetGridCursor(0, 0);
        grid->SelectAll();
    } else if (row < 0) {
        // The first cell stands for the whole column. If it is selected, the column is added and
        // other selected columns stay for the menu; if not, the column replaces the selection. The
        // row branch below does the same with the row's first cell.
        const bool add = grid->IsInSelection(0, col);
        grid->SetGridCursor(0, col, true, false);
        grid->SelectCol(col, add);
    } else {
        const bool add = grid->IsInSelection(row, 0);
        grid->SetGridCursor(row, 0, false, true);
        grid->SelectRow(row, add);
        m_host.RowSelectedByLabel() = true;
    }
    grid->setCornerUpperLeftPressed(true);
    grid->SetFocus();
    PopupDataGridMenu(grid);
    event.Skip();
}

// ---- Comments ------------------------------------------------------------------

void DataGrids::OnEditorCreated(wxGridEditorCreatedEvent& event)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(event.GetControl())) {
        // Limits what the user can type. Pasted text is put in by OnPaste, which makes its own cut
        // to the same length.
        text->SetMaxLength(kCommentLength);
        // The length limit does not keep out characters from code 128, so the text is cleaned when
        // the editor loses the focus.
        text->Bind(wxEVT_KILL_FOCUS, &DataGrids::OnLostFocusComment, this);
        text->Bind(wxEVT_TEXT_PASTE, &DataGrids::OnPaste, this);
    }
    event.Skip();
}

void DataGrids::OnLostFocusComment(wxFocusEvent& event)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        const wxString clean = CleanComment(text->GetValue());
        // Written back only when cleaning changed something, so that an unchanged text keeps its
        // cursor. ChangeValue, unlike SetValue, sends no text event that other handlers would take
        // for typing.
        if (clean != text->GetValue())
            text->ChangeValue(clean);
    }
    event.Skip();
}

void DataGrids::OnCellChanged(wxGridEvent& event)
{
    wxCustomGrid* grid = GridOf(event);
    if (grid == nullptr) {
        event.Skip();
        return;
    }
    if (ListsBusy()) {
        // The record cannot take it now: the cell keeps what it showed.
        event.Veto();
        return;
    }
    const int row = event.GetRow();
    const int col = event.GetCol();
    // By the time of this event the grid already holds the new value, while the event's own string
    // is the old one, so the text is read from the cell.
    const wxString typed = grid->GetCellValue(row, col);
    const wxString clean = CleanComment(typed);
    if (clean != typed)
        grid->SetCellValue(row, col, clean);
    // Called for each edited column; UpdateCommentCell itself decides whether the column is the
    // comment column and stores nothing for the others.
    UpdateCommentCell(row, col, clean);
    event.Skip();
}

void DataGrids::OnPaste(wxClipboardTextEvent& event)
{
    // Consumed on every path: the control's own paste never runs.
    auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    // The event may have come through the grid's own binding, where its object need not be the
    // text control; the focused control is then the one being edited.
    if (text == nullptr)
        text = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (text == nullptr || ListsBusy())
        return;
    // With nothing selected both ends equal the cursor position, and the replacement below becomes
    // a plain insertion.
    long from = 0, to = 0;
    text->GetSelection(&from, &to);
    wxString pasted;
    if (!ClipboardText(pasted))
        return;
    pasted = AsciiText(pasted);
    if (pasted.empty())
        return;
    wxString value = text->GetValue();
    from = std::clamp(from, 0L, static_cast<long>(value.length()));
    // Held at or above the start, so the length to replace cannot go negative and turn into a huge
    // size_t.
    to = std::clamp(to, from, static_cast<long>(value.length()));
    value.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), pasted);
    // Cut after the insertion, so a long paste pushes the old tail out. For "abcdef" with 2 to 4
    // selected, pasting "XYZ" gives "abXYZef" and leaves the cursor at 2 + 3 = 5, as long as the
    // limit allows it.
    text->ChangeValue(value.Left(kCommentLength));
    text->SetInsertionPoint(std::min(from + static_cast<long>(pasted.length()), static_cast<long>(kCommentLength)));
}

void DataGrids::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Other keys are passed on, because without the skip no char event would follow and typing
    // into a cell would stop working.
    if (!event.ControlDown() || (key != 'V' && key != 'C')) {
        event.Skip();
        return;
    }
    if (key == 'C') {
        // Handled here, so that the key's char code (3 on GTK) cannot lose
        // it; not passed on, so no char event copies it twice.
        m_host.DataGridView_Clipboard(true, false);
        return;
    }
    wxCustomGrid* grid = GridOfSelectedTab();
    wxString pasted;
    if (grid != nullptr && !ListsBusy() && ClipboardText(pasted)) {
        // The clipboard text is one comment for all the selected cells. Line breaks in it have
        // become spaces, so several copied lines are not spread over several rows.
        const wxString clean = CleanComment(pasted);
        const std::set<int> editable = grid->GetEditableColumns();
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            for (int col : editable) {
                if (col < grid->GetNumberCols() && grid->IsInSelection(row, col)) {
                    // Setting a cell from code raises no cell-changed event, so the record has to
                    // be updated by the call that follows.
                    grid->SetCellValue(row, col, clean);
                    UpdateCommentCell(row, col, clean);
                }
            }
        }
    }
    event.Skip();
}

void DataGrids::OnKeyCopy(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'C' && event.ControlDown())
        m_host.DataGridView_Clipboard(true, false);
    event.Skip();
}

void DataGrids::UpdateCommentCell(int row, int col, wxString text)
{
    // A negative row must not get further: StoreComment casts it to size_t, which would make it a
    // huge index.
    if (ListsBusy() || row < 0)
        return;
    // Some callers have cleaned the text already. Cleaning it twice changes nothing, and doing it
    // here covers a caller that has not.
    text = CleanComment(text);
    const MainTab tab = m_host.SelectedTab();
    wxCustomGrid* grid = GridOfSelectedTab();
    if (grid == nullptr)
        return;
    bool commentColumn = false;
    switch (tab) {
        case MainTabColor:
            commentColumn = col == ColourTab::kCommentColumn;
            break;
        case MainTabJEITA:
            // The comment is the last column here, found from the present column count; the other
            // three grids have it at a fixed index.
            commentColumn = col == grid->GetNumberCols() - 1;
            break;
        case MainTabFMA:
            commentColumn = col == FmaTab::kCommentColumn;
            break;
        case MainTabVRR:
            commentColumn = col == VrrTab::kCommentColumn;
            break;
        default:
            break;
    }
    // The test stops at the first failure: nothing is stored for another column, and the column is
    // not widened for a text that no record took.
    if (commentColumn && StoreComment(tab, row, text))
        AdjustColumnWidthToContent(grid, col);
}

std::pair<ResultList<MX_SDK::ColorMeasureData>*, size_t> DataGrids::GammaStoreEntry(size_t row)
{
    // A gamma run fills the store and the list alike: red, green, blue,
    // white.
    for (auto& colour : m_host.session().gammaLists) {
        // The four lists count as one long list. With 10 records in each, row 23 passes two lists,
        // 23 - 10 - 10 = 3, and gives entry 3 of the third. The sizes are read at each call, so
        // the answer holds only until a record is added or erased.
        const size_t size = colour.Size();
        if (row < size)
            return {&colour, row};
        row -= size;
    }
    // The row lies past the last gamma record, or the store is empty; callers take the null
    // pointer as no gamma copy to update.
    return {nullptr, 0};
}

bool DataGrids::StoreComment(MainTab tab, int row, const wxString& text)
{
    MeasurementSession& session = m_host.session();
    const auto index = static_cast<size_t>(row);
    // The four lists hold different record types, so the record type is left to the generic
    // lambda; what Modify returns is handed on to tell the caller whether a record took the text.
    auto store = [index](auto& list, auto&& set) { return list.Modify(index, set); };
    auto comment = [&text](MX_SDK::MeasureData& record) { record.setComment(text); };
    switch (tab) {
        case MainTabColor:
            return store(session.MeasList, [&](MX_SDK::ColorMeasureData& record) {
                record.setComment(text);
                // The saved file is the store's while it holds the run.
                const auto entry = GammaStoreEntry(index);
                // The row's gamma copy gets the same text, so that the list and the store do not
                // come to disagree about one measurement.
                if (entry.first != nullptr)
                    entry.first->Modify(entry.second,
                                        [&text](MX_SDK::ColorMeasureData& gamma) { gamma.setComment(text); });
            });
        case MainTabJEITA:
            return store(session.JEITAList, comment);
        case MainTabFMA:
            return store(session.FMAList, comment);
        case MainTabVRR:
            return store(session.VRRList, [&text](MX_SDK::VRR_MeasureData& record) { record.text = text; });
        default:
            return false;
    }
}

void DataGrids::AdjustColumnWidthToContent(wxCustomGrid* grid, int col)
{
    if (grid == nullptr || col < 0 || col >= grid->GetNumberCols())
        return;
    VrrTab& vrr = m_host.vrrTab();
    const bool vrrList = grid == vrr.vrrDataGrid;
    // The width for a grid without rows; with rows it is replaced by the widest text plus the same
    // 20 pixels of margin.
    int needed = 20;
    if (grid->GetNumberRows() > 0) {
        wxClientDC dc(grid);
        // The text extent depends on the font, so the VRR list is measured in its own one; the
        // other font would give a wrong width.
        dc.SetFont(vrrList ? Fonts::font_labels : Fonts::font_grid);
        int widest = 0;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            widest = std::max(widest, dc.GetTextExtent(grid->GetCellValue(row, col)).GetWidth());
        needed = widest + 20;
    }
    // The column only grows. With a widest text of 85 pixels 105 are needed: a column of 120 stays
    // as it is, one of 80 is widened to 105.
    if (grid->GetColSize(col) >= needed)
        return;
    grid->SetColSize(col, needed);
    if (grid->GetNumberRows() > 0)
        grid->MakeCellVisible(0, col);
    // The VRR list has its headings in a second grid, so the heading column takes the same width;
    // otherwise it would no longer stand above its data.
    if (vrrList && vrr.vrrHeaderGrid != nullptr && col < vrr.vrrHeaderGrid->GetNumberCols()) {
        vrr.vrrHeaderGrid->SetColSize(col, needed);
        if (vrr.vrrHeaderGrid->GetNumberRows() > 0)
            vrr.vrrHeaderGrid->MakeCellVisible(0, col);
        if (vrr.vrrListPanel != nullptr)
            vrr.vrrListPanel->Layout();
    }
}

// ---- Column widths ---------------------------------------------------------------

bool DataGrids::SizedByHand(wxCustomGrid* grid, int col, std::optional<bool> assign)
{
    // Columns past the flags are never flagged.
    auto apply = [col, assign](auto& flags, int count) {
        if (col < 0 || col >= count)
            return false;
        // The forwarding reference takes a plain element as well as the proxy object a vector of
        // bool would return, so one lambda serves each kind of flag container.
        auto&& flag = flags[static_cast<size_t>(col)];
        // Without a value the call only reads. With one it writes first, so the result is the new
        // state.
        if (assign)
            flag = *assign;
        return static_cast<bool>(flag);
    };
    if (grid == nullptr)
        return false;
    if (grid == m_host.colourTab().colorDataGrid)
        return apply(m_host.colourTab().colorColumnSized, ColourTab::kColumns);
    if (grid == m_host.jeitaTab().jeitaDataGrid)
        return apply(m_host.jeitaTab().jeitaColumnSized, JeitaTab::kSizedColumnFlags);
    if (grid == m_host.fmaTab().fmaDataGrid)
        return apply(m_host.fmaTab().fmaColumnSized, FmaTab::kCommentColumn + 1);
    // Other grids, the VRR list among them, have no flags and count as not sized by hand.
    return false;
}

void DataGrids::ClearSizedFlags()
{
    m_host.colourTab().ResetSizeChanged_ColorDataList();
    m_host.jeitaTab().ResetSizeChanged_JeitaDataList();
    m_host.fmaTab().ResetSizeChanged_FMADataList();
    // A skip still pending from a double click would otherwise swallow the next drag after the
    // flags were cleared.
    skipNextColumnSize = false;
}

void DataGrids::OnList_SizeEvent(wxGridSizeEvent& event)
{
    // Good for one notice: it is cleared as it is used, so the size change after that is taken as
    // a drag again.
    if (skipNextColumnSize) {
        skipNextColumnSize = false;
        event.Skip();
        return;
    }
    wxCustomGrid* grid = GridOf(event);
    const int col = event.GetRowOrCol();
    VrrTab& vrr = m_host.vrrTab();
    if (m_host.SelectedTab() == MainTabVRR) {
        // Finds the partner of the dragged VRR grid, in either direction. It is null for another
        // sender, and then nothing is copied.
        wxCustomGrid* other = grid == vrr.vrrDataGrid     ? vrr.vrrHeaderGrid
                              : grid == vrr.vrrHeaderGrid ? vrr.vrrDataGrid
                                                          : nullptr;
        if (other != nullptr && col >= 0 && col < other->GetNumberCols()) {
            other->SetColSize(col, grid->GetColSize(col));
            if (m_host.ListTrendRightPanel() != nullptr)
                m_host.ListTrendRightPanel()->Layout();
            vrr.AdjustVRRListSize();
        }
    } else if (m_host.SelectedTab() != MainTabWaveform) {
        // A drag marks the column as the user's own; FitColumns and WidenToRows leave it alone
        // until the flag is cleared.
        SizedByHand(grid, col, true);
    }
    event.Skip();
}

void DataGrids::OnList_LeftDoubleClickGridBoundary(wxGridSizeEvent& event)
{
    // Consumed: the grid's own fit to the label does not run.
    wxCustomGrid* grid = GridOf(event);
    const int col = event.GetRowOrCol();
    const MainTab tab = m_host.SelectedTab();
    if (grid == nullptr || col < 0 || col >= grid->GetNumberCols() ||
        (tab != MainTabColor && tab != MainTabJEITA && tab != MainTabFMA))
        return;
    // A double click gives the column back to automatic sizing, so later fits of the whole grid
    // include it again.
    SizedByHand(grid, col, false);
    grid->FitColumn(col);
    // Only the notice this fit may bring is skipped: a drag after it counts.
    skipNextColumnSize = true;
    // The fit may bring no notice at all. The deferred call then drops the flag once control is
    // back in the event loop.
    CallAfter([this] { skipNextColumnSize = false; });
}

void DataGrids::WidenToRows(wxCustomGrid* grid, int from)
{
    // Only the rows from this one on are measured, so adding lines to a long list stays cheap:
    // with 203 rows and a start of 200, three cells are read in each column. Earlier rows need no
    // second look, because a column is not made narrower here.
    if (grid == nullptr || from < 0 || from >= grid->GetNumberRows())
        return;
    wxClientDC dc(grid);
    dc.SetFont(grid->GetDefaultCellFont());
    grid->BeginBatch();
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        if (SizedByHand(grid, col))
            continue;
        int widest = 0;
        for (int row = from; row < grid->GetNumberRows(); ++row)
            widest = std::max(widest, dc.GetTextExtent(grid->GetCellValue(row, col)).GetWidth());
        // The margin of the fit to the content.
        if (grid->GetColSize(col) < widest + 20)
            grid->SetColSize(col, widest + 20);
    }
    grid->EndBatch();
}

void DataGrids::FitColumns(wxCustomGrid* grid, int count)
{
    if (grid == nullptr)
        return;
    // The count comes from the number of flags, which may be larger than the number of columns the
    // grid has at present.
    count = std::min(count, grid->GetNumberCols());
    // In one batch: each sizing alone would repaint from its column to the
    // view's right edge, a rectangle of negative width for a column
    // scrolled out of view.
    grid->BeginBatch();
    for (int col = 0; col < count; ++col) {
        if (!SizedByHand(grid, col))
            grid->FitColumn(col);
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

void DataGrids::ManualColumnResize()
{
    switch (m_host.GetSelectedTab()) {
        case MainTabColor:
            FitColumns(m_host.colourTab().colorDataGrid, ColourTab::kColumns);
            break;
        case MainTabJEITA:
            FitColumns(m_host.jeitaTab().jeitaDataGrid, JeitaTab::kSizedColumnFlags);
            break;
        case MainTabFMA:
            FitColumns(m_host.fmaTab().fmaDataGrid, FmaTab::kCommentColumn + 1);
            break;
        // The VRR list is not fitted here: its columns follow drags and grow with their comments.
        default:
            break;
    }
}

// ---- The data-grid menu -------------------------------------------------------------

void DataGrids::MakeContextMenuDataGrid()
{
    // Building the menu again replaces the former one, which the unique pointer then frees
    // together with its binding.
    dataGridMenu = std::make_unique<wxMenu>();
    dataGridMenu->Append(ID_COPY_TITLES, wxGetTranslation("GRAPH_CONTEXT_TITLE_CLIPBOARD"));
    dataGridMenu->Append(ID_COPY_CELLS, wxGetTranslation("GRAPH_CONTEXT_CLIPBOARD"));
    dataGridMenu->Append(ID_DELETE_LINES, wxGetTranslation("GRAPH_CONTEXT_CLEAR"));
    dataGridMenu->Bind(wxEVT_MENU, &DataGrids::OnSelectDataListContextMenu, this);
}

void DataGrids::PopupDataGridMenu(wxCustomGrid* grid)
{
    // A menu command's event does not name the grid, so it is remembered here for
    // DataGridView_LineClear, which runs after the choice.
    menuGrid = grid;
    if (dataGridMenu != nullptr)
        Seams::PopupMenu(grid, *dataGridMenu);
}

void DataGrids::OnSelectDataListContextMenu(wxCommandEvent& event)
{
    switch (event.GetId()) {
        case ID_COPY_TITLES:
            // Both copy commands go through one call; its second argument alone tells them apart.
            m_host.DataGridView_Clipboard(false, true);
            break;
        case ID_COPY_CELLS:
            m_host.DataGridView_Clipboard(false, false);
            break;
        case ID_DELETE_LINES:
            DataGridView_LineClear();
            break;
        default:
            event.Skip();
            break;
    }
}

// ---- Deleting lines -------------------------------------------------------------------

void DataGrids::DataGridView_LineClear()
{
    // Checked before the question is put, so nobody confirms a deletion that a lock would then
    // refuse.
    if (ListsBusy())
        return;
    const MainTab tab = m_host.SelectedTab();
    const wxString title = tab == MainTabColor   ? wxGetTranslation("MSG_TITLE_COLOR_MEASUREMENT")
                           : tab == MainTabJEITA ? m_host.jeitaTab().GetFlickerTabDialogTitle()
                           : tab == MainTabVRR   ? wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT")
                                                 : wxGetTranslation("MSG_TITLE_FMA_MEASUREMENT");
    int answer = 0;
    {
        // The inner block destroys the box before any line goes, so it is off the screen while the
        // grid and the graphs are updated.
        wxCustomMessageBox box(m_host.HostWindow(), wxGetTranslation("MSG_CONF_DELETE_SELECTED_LINES"), title,
                               IconType::Warning, wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL"),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        answer = m_host.ShowMessageWithDisable(box);
    }
    // Only the first button deletes; the second, Escape and a closed box
    // keep everything.
    if (answer != 4)
        return;

    wxCustomGrid* grid = menuGrid;
    // wxID_NONE stands for no grid at all and matches none of the four ids below, so one test
    // refuses both a null and a foreign grid.
    const int id = grid == nullptr ? wxID_NONE : grid->GetId();
    if (id != ColourTab::ID_GRID && id != JeitaTab::ID_DATA_GRID && id != FmaTab::ID_DATA_GRID &&
        id != VrrTab::ID_DATA_GRID)
        return;
    // EraseRecords goes by the grid's id and the comments by the tab, so the grid the menu was
    // opened on must still be the selected tab's.
    if (grid != GridOfSelectedTab() || grid->GetNumberRows() == 0 || !grid->IsSelection())
        return;

    // Rows holding a selected cell, from the selection's blocks.
    std::vector<char> marked(static_cast<size_t>(grid->GetNumberRows()), 0);
    // Blocks may share rows or cover only some of the cells in a row. Marking rows first counts
    // each once: blocks over rows 2 to 4 and 4 to 5 give 5, 4, 3, 2.
    for (const wxGridBlockCoords& block : grid->GetSelectedBlocks()) {
        const int top = std::max(0, block.GetTopRow());
        const int bottom = std::min(grid->GetNumberRows() - 1, block.GetBottomRow());
        for (int row = top; row <= bottom; ++row)
            marked[static_cast<size_t>(row)] = 1;
    }
    std::vector<int> rows;
    // Collected from the bottom up. EraseIndices, DeleteGridRows, the gamma lookup and the counter
    // below all depend on this descending order.
    for (int row = grid->GetNumberRows() - 1; row >= 0; --row) {
        if (marked[static_cast<size_t>(row)])
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    EraseRecords(grid, rows);

    grid->BeginBatch();
    grid->ClearSelection();
    // The labels are numbered afresh from 1, which closes the gaps the deleted lines would leave
    // in the numbering.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        grid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
    grid->EndBatch();
    grid->ForceRefresh();

    MeasurementSession& session = m_host.session();
    if (id == ColourTab::ID_GRID) {
        if (session._continueColorCurrentCount > 0) {
            // Takes off one for each deleted row below the count, and needs the descending order.
            // With a count of 5 and rows 6, 4, 1, row 6 is passed over, 4 lowers it to 4 and 1
            // lowers it to 3. In ascending order row 4 would meet a count of 4 and be missed.
            for (int row : rows) {
                if (row < session._continueColorCurrentCount)
                    --session._continueColorCurrentCount;
            }
        }
        m_host.colourTab().RedrawColorGraphs(true);
        m_host.colourTab().UpdateCurrentData_Color();
    } else if (id == JeitaTab::ID_DATA_GRID) {
        m_host.jeitaTab().RedrawJeitaGraphs();
        m_host.jeitaTab().UpdateCurrentData_Jeita();
    } else if (id == FmaTab::ID_DATA_GRID) {
        m_host.fmaTab().RedrawFmaGraphs();
        m_host.fmaTab().UpdateCurrentData_Fma();
    } else {
        VrrTab& vrr = m_host.vrrTab();
        // Read only now, because EraseRecords has moved it to fit the shortened list. It is -1
        // once the list is empty, and then no row is selected.
        const int selection = session._currentVRRSelection;
        if (selection >= 0 && grid->GetNumberRows() > selection)
            grid->SelectRow(selection);
        vrr.RedrawVRRGraphs(false, false);
        vrr.DataDisplay_VRR(selection);
        Settings::IsMX9ADevice = m_host.Sdk()->IsMX9ADevice();
        Settings::IsVRRSupported = m_host.Sdk()->IsVRRSupported();
        vrr.updateVRRControlState(!Settings::IsVRRSupported);
    }
}

namespace {

// Removes the entries at rows (descending) in one pass over the list.
template <class List>
void EraseIndices(List& list, const std::vector<int>& rows)
{
    // Read backwards, the descending rows come in ascending order, in step with the walk through
    // the list.
    auto next = rows.rbegin();
    size_t write = 0;
    for (size_t read = 0; read < list.size(); ++read) {
        // Entries to keep close up over those to drop: for a, b, c, d, e and rows 3, 1 the front
        // becomes a, c, e with write at 3, and the last two places are cut off. A row past the
        // list's end matches no entry and changes nothing.
        if (next != rows.rend() && static_cast<size_t>(*next) == read) {
            ++next;
            continue;
        }
        // Until the first dropped entry both positions are equal, and moving an entry onto itself
        // could leave it empty.
        if (write != read)
            list[write] = std::move(list[read]);
        ++write;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(write), list.end());
}

// Deletes the grid's rows (descending), each run of neighbours in one call.
void DeleteGridRows(wxCustomGrid* grid, const std::vector<int>& rows)
{
    grid->BeginBatch();
    size_t i = 0;
    while (i < rows.size()) {
        size_t j = i;
        // Extends the run while the next row is the direct neighbour above. Rows 7, 6, 5, 2 give
        // two calls: three rows from 5, then one row from 2. Working from the bottom keeps the
        // numbers of the rows still to go valid.
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] - 1)
            ++j;
        grid->DeleteRows(rows[j], rows[i] - rows[j] + 1);
        i = j + 1;
    }
    grid->EndBatch();
}

}  // namespace

void DataGrids::EraseRecords(wxCustomGrid* grid, std::vector<int> rows)
{
    MeasurementSession& session = m_host.session();
    const int id = grid->GetId();
    // A row without a record is left alone.
    auto deleteWithin = [&rows, grid](size_t records) {
        // The row list is captured by reference, so the filtered rows are also what the erasures
        // after this call use. Grid and list then lose the same lines.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [records](int row) { return static_cast<size_t>(row) >= records; }),
                   rows.end());
        DeleteGridRows(grid, rows);
    };

    if (id == ColourTab::ID_GRID) {
        bool emptied = false;
        session.MeasList.Update([&](auto& colours) {
            deleteWithin(colours.size());
            EraseIndices(colours, rows);
            // The gamma store's records of these rows go too.
            for (int row : rows) {
                // Each entry is looked up just before it is erased. The descending order makes
                // this work: taking out a later record leaves the positions of the earlier ones as
                // they were.
                const auto entry = GammaStoreEntry(static_cast<size_t>(row));
                if (entry.first != nullptr)
                    entry.first->Erase(entry.second);
            }
            emptied = colours.empty();
        });
        // The store may hold more records than the list had rows, so some can be left when the
        // list is empty; the tab then clears them.
        const bool gammaHeld = !session.IsGammaListEmpty();
        if (emptied && gammaHeld)
            m_host.colourTab().ClearColorGammaData();
    } else if (id == JeitaTab::ID_DATA_GRID) {
        bool emptied = false;
        session.JEITAList.Update([&](auto& jeitas, auto&) {
            deleteWithin(jeitas.size());
            EraseIndices(jeitas, rows);
            emptied = jeitas.empty();
        });
        // With the last line gone, the luminance samples kept outside the list have no record left
        // to belong to.
        if (emptied) {
            session.jeitaSamples.Update([&](auto& jeita) { jeita.series.data[MX_SDK::kLuminanceSeries].clear(); });
        }
    } else if (id == FmaTab::ID_DATA_GRID) {
        session.FMAList.Update([&](auto& fmas) {
            deleteWithin(fmas.size());
            EraseIndices(fmas, rows);
        });
    } else {
        int selection = session._currentVRRSelection;
        session.VRRList.Update([&](auto& vrrs, VrrStores& vrrStores) {
            deleteWithin(vrrs.size());
            EraseIndices(vrrs, rows);
            // Records, trends and graph history are matched by index, so the same rows have to
            // leave all three, or a line would show another line's graph.
            EraseIndices(vrrStores.trends, rows);
            EraseIndices(m_host.vrrTab().VRRGraphHistory, rows);
            // When the selected line itself goes, the last remaining one takes its place, or -1 if
            // none is left. Otherwise it keeps its record: with 5 selected and rows 7, 3, 1
            // deleted, two lay in front of it and it becomes 3.
            if (std::find(rows.begin(), rows.end(), selection) != rows.end()) {
                selection = static_cast<int>(vrrs.size()) - 1;
            } else {
                // The selection moves up by the rows deleted in front of it.
                selection -= static_cast<int>(
                    std::count_if(rows.begin(), rows.end(), [selection](int row) { return row < selection; }));
            }
        });
        session._currentVRRSelection = selection;
        m_host.vrrTab().AdjustVRRListSize();
    }
}

}  // namespace Chroma
