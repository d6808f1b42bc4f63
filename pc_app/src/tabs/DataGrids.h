// What the result grids of the colour, JEITA/VESA, FMA and VRR tabs share:
// how clicks on cells and labels select, the comment column as the only
// editable one with its text rule, a comment's way into its record, the
// column fits that keep widths set by hand, and the deletion of selected
// lines. The main window owns one; everything runs on the GUI thread.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/grid.h>
#include <wx/string.h>

#include "core/MainTab.h"
#include "core/MeasureData.h"
#include "measurement/ResultList.h"

class wxClipboardTextEvent;
class wxCustomGrid;
class wxMenu;

namespace Chroma {

class TabHost;

// An event handler, so that what the grids bind to it ends with it.
class DataGrids : public wxEvtHandler {
public:
    // The longest comment a record keeps.
    static constexpr int kCommentLength = 50;
    // Items of the data-grid menu.
    static constexpr int ID_COPY_TITLES = 6025;
    static constexpr int ID_COPY_CELLS = 6026;
    static constexpr int ID_DELETE_LINES = 6049;

    explicit DataGrids(TabHost& host);
    ~DataGrids() override;

    // Binds the shared handlers on a tab's result grid; the VRR header grid
    // takes the column-size notice only.
    void BindDataGrid(wxCustomGrid* grid);
    void BindHeaderGrid(wxCustomGrid* grid);

    // ---- Grid events -----------------------------------------------------
    void OnList_LeftClickOnCell(wxGridEvent& event);
    void OnList_RightClickOnCell(wxGridEvent& event);
    void OnList_LeftClickOnLabel(wxGridEvent& event);
    void OnList_RightClickOnLabel(wxGridEvent& event);
    void OnEditorCreated(wxGridEditorCreatedEvent& event);
    void OnLostFocusComment(wxFocusEvent& event);
    void OnCellChanged(wxGridEvent& event);
    // A paste into the open comment editor: always consumed.
    void OnPaste(wxClipboardTextEvent& event);
    // Ctrl+V pastes into the selected comment cells, Ctrl+C copies the
    // selection; every other key goes on.
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyCopy(wxKeyEvent& event);
    void OnList_LeftDoubleClickGridBoundary(wxGridSizeEvent& event);
    void OnList_SizeEvent(wxGridSizeEvent& event);

    // ---- The data-grid menu ---------------------------------------------
    void MakeContextMenuDataGrid();
    void OnSelectDataListContextMenu(wxCommandEvent& event);

    // ---- Operations of the tabs and the runs -----------------------------
    // Fits the shown colour, JEITA or FMA grid's columns not sized by hand.
    void ManualColumnResize();
    // Stores a typed or pasted comment in its record, then widens the column
    // to it. Refused while the lists are busy, and for a row without record.
    void UpdateCommentCell(int row, int col, wxString text);
    // Widens (never narrows) a column to its content; null: nothing.
    void AdjustColumnWidthToContent(wxCustomGrid* grid, int col);
    // Widens (never narrows) the columns not sized by hand to the rows from
    // `from` on, so that rows added during a run show their texts whole;
    // the other rows are not measured again. Null: nothing.
    void WidenToRows(wxCustomGrid* grid, int from);
    // Deletes the lines holding a selected cell of the grid the menu was
    // opened over, once the user agreed.
    void DataGridView_LineClear();
    // Every flag of the three tabs cleared, and skipNextColumnSize.
    void ClearSizedFlags();

    // A comment as a record keeps it: control characters become spaces,
    // characters from code 128 go, and at most kCommentLength remain.
    static wxString CleanComment(const wxString& text);
    // A measurement or a list save is running: no comment is stored and no
    // line deleted then.
    bool ListsBusy() const;
    // The result grid of the shown tab; null on the waveform tab.
    wxCustomGrid* GridOfSelectedTab() const;

    // ---- State -------------------------------------------------------------
    // (Whether the selection was made on a row label is the main window's
    // rowSelectedByLabel, which the list copy reads and clears.)
    // The cell of the last left click on a cell; (-1, -1) for none.
    wxGridCellCoords lastClickedCell{-1, -1};
    // A label was left-clicked last.
    bool labelClicked = false;
    // The next column-size notice comes from an automatic fit.
    bool skipNextColumnSize = false;
    // The grid the data-grid menu was last opened over.
    wxCustomGrid* menuGrid = nullptr;
    std::unique_ptr<wxMenu> dataGridMenu;

private:
    // Pops the data-grid menu up over grid.
    void PopupDataGridMenu(wxCustomGrid* grid);
    // The grid whose event this is.
    static wxCustomGrid* GridOf(wxEvent& event);
    // Stores the text in record row of the tab's list (and of the gamma
    // store for a colour row it holds); false for a row without record.
    bool StoreComment(MainTab tab, int row, const wxString& text);
    // The gamma store's list and index of a colour row; null past its count.
    std::pair<ResultList<MX_SDK::ColorMeasureData>*, size_t> GammaStoreEntry(size_t row);
    // The sized-by-hand flag of a column of the colour, JEITA or FMA grid,
    // set to assign when given; false for another grid or a column past the
    // flags, which keeps none.
    bool SizedByHand(wxCustomGrid* grid, int col, std::optional<bool> assign = std::nullopt);
    // Fits the first count columns not sized by hand.
    void FitColumns(wxCustomGrid* grid, int count);
    // Erases the records of rows (descending) from the grid's list; the
    // VRR selection moves as the rows go.
    void EraseRecords(wxCustomGrid* grid, std::vector<int> rows);

    TabHost& m_host;
};

}  // namespace Chroma
