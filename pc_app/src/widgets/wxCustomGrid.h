// The grid of every result list of the program: black cells with white text,
// dark-grey labels, a deep-sky-blue selection, a corner that shows a text or
// an image, an image in the header of column 1, highlighted grid lines, its
// own mouse and Shift-key selection rules and a single-row selection mode.
#pragma once

#include <set>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "widgets/GridTextLine.h"

class CompactGridTable;

class wxCustomGrid : public wxGrid {
public:
    // Horizontal alignment of a cell's text; the text is always centred
    // vertically.
    enum wxCustomGridCellType { CellCentre = 0, CellRight = 1, CellLeft = 2 };

    wxCustomGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                 const wxString& cornerLabel, const wxFont& font, bool ownSelectionHandling, bool editingEnabled);

    // The toolkit's string table, with the read-only rule of
    // SetRowInitialState kept per row rather than per cell. Grids whose
    // table comes from elsewhere mark each cell read-only.
    bool CreateGrid(int numRows, int numCols, wxGridSelectionModes selectionMode = wxGridSelectCells);
    // A long list's table (CompactGridTable): the row formats, text colours
    // and read-only rows below are then kept per row, not per cell.
    bool CreateCompactGrid(int numRows, int numCols, wxGridSelectionModes selectionMode = wxGridSelectCells);

    // The focus goes to the cell window on a later pass of the event loop.
    void SetFocus() override;
    void DrawRowLabel(wxDC& dc, int row) override;
    void DrawColLabel(wxDC& dc, int col) override;
    void DrawCornerLabel(wxDC& dc) override;
    wxPen GetRowGridLinePen(int row) override;
    wxPen GetColGridLinePen(int col) override;

    void SetDefaultCellFormat(wxCustomGridCellType type);
    // Every row that exists now; rows added later keep the default.
    void SetColumnFormat(int col, wxCustomGridCellType type);
    void SetCellFormat(int row, int col, wxCustomGridCellType type);
    // Every cell of the row in that text colour; nothing for a row the grid
    // lacks.
    void SetRowTextColor(int row, const wxColour& colour);

    void SetRowLabelColor(const wxColour& colour);
    void SetColLabelColor(const wxColour& colour);
    // Fill of the row labels in the compatibility drawing; no repaint.
    void setRowLabelBackgroundColor(const wxColour& colour);
    void SetDefaultCellTextColor(const wxColour& colour);
    void SetDefaultGridLinePen(const wxPen& pen);

    void SetCornerLabel(const wxString& text);
    // The third picture is kept but never drawn.
    void SetCornerLabel(const wxBitmap& normal, const wxBitmap& selected, const wxBitmap& third);
    wxString GetCornerLabel() const;
    void SetColumnIconLabel(const wxBitmap& icon);
    void SelectCorner(bool selected);
    // Also the width of the row labels.
    void SetCornerLabelSize(int size);

    void setCornerUpperLeftPressed(bool pressed);
    bool getCornerUpperLeftPressed() const;
    void setCellDragEnabled(bool enabled);
    bool getCellDragEnabled() const;
    void setEnableCustomBackgroundLable(bool enabled);
    bool getEnableCustomBackgroundLable() const;

    // The grid line below this row and right of this column are drawn in dark
    // grey; -1 names none.
    void setTempRowCol(int row, int col);
    // True when the last left press in the cell window fell on a column's
    // right edge.
    bool getResizeGridHeaderEvent() const;

    void SetEditableColumns(int col);
    std::set<int>& GetEditableColumns();
    // Read-only cells for a row, when the grid allows editing at all.
    void SetRowInitialState(int row);

    using wxGrid::SetGridCursor;
    // Moves the cursor and keeps how the next Shift release extends the
    // selection: down to the last row, or across all columns.
    void SetGridCursor(int row, int col, bool toLastRow, bool acrossAllColumns);

    int GetFirstVisibleCol();
    void MakeRowVisible(int row);
    void MakeLastRowVisible();
    void AppendRow();

    // Sizes the column as AutoSizeColumn(col, false) does. A compact grid
    // keeps the widest text of each column: while no row it measured has
    // changed since (nor its font or renderer), only the rows added after
    // are measured. Rows hidden or shown again in between go unnoticed: the
    // lists never hide a row.
    void FitColumn(int col);

    void SingleSelectionMode(bool on);
    bool IsSingleSelectionMode() const { return m_singleSelection; }

    bool IsNearColSeparator(int x);
    int GetLabelPosition(const wxGridSizesInfo& sizes, int col);

private:
    friend class wxCustomGridTable;
    friend class CompactGridTable;

    // The grid's table when it is the compact one, else null.
    CompactGridTable* Compact();
    // The grid owns the table from now on; false, with it deleted, when the
    // grid refuses it.
    bool TakeTable(wxGridTableBase* table, wxGridSelectionModes selectionMode);

    // What FitColumn knows of a column of the compact table: the widest
    // text of its first rows.
    struct ColumnFit {
        int rows = 0;
        int widest = 0;
    };

    void DrawCustomBackgroundColLabel(wxDC& dc, int col);
    // A label's text as the toolkit's default header renderer draws it, in
    // the common case of one line on an enabled grid; false, with nothing
    // drawn, otherwise.
    bool DrawLabelLine(wxDC& dc, const wxString& text, const wxRect& rect, int hAlign, int vAlign, int orientation);

    void OnMouseMove(wxMouseEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnKeyPressed(wxKeyEvent& event);
    void OnKeyReleased(wxKeyEvent& event);
    wxGridCellCoords CellAtPointer(const wxPoint& cellWindowPosition);

    void OnSingleRangeSelected(wxGridRangeSelectEvent& event);
    void OnSingleSelectRow(wxGridEvent& event);
    void OnSingleCellLeftClick(wxGridEvent& event);
    void OnSingleMotion(wxMouseEvent& event);

    int m_highlightPenWidth = 0;
    wxString m_cornerLabel;
    wxBitmap m_cornerBitmap;
    wxBitmap m_cornerBitmapSelected;
    wxBitmap m_cornerBitmapThird;
    wxBitmap m_columnIcon;
    bool m_cornerSelected = false;
    bool m_cellDragEnabled = true;
    int m_cornerLabelSize = 75;
    int m_cornerMargin = 2;
    wxFont m_gridFont;
    wxColour m_labelBorderColour;
    wxColour m_cellTextColour;
    wxColour m_cellBackgroundColour;
    wxColour m_selectionTextColour;
    wxColour m_selectionBgColour;
    bool m_shiftAcrossAllColumns = false;
    bool m_shiftToLastRow = false;
    bool m_shiftAnchorTaken = false;
    int m_shiftAnchorRow = -1;
    int m_shiftAnchorCol = -1;
    bool m_mousePressed = false;
    int m_pressRow = -1;
    int m_pressCol = -1;
    wxPen m_gridLinePen;
    bool m_singleSelection = false;
    bool m_cornerUpperLeftPressed = false;
    wxColour m_rowLabelBackground;
    int m_highlightCol = -1;
    int m_highlightRow = -1;
    bool m_ownSelection;
    std::set<int> m_editableColumns;
    bool m_editingEnabled;
    bool m_customColLabelBackground = false;
    bool m_resizeHeaderPress = false;
    GridTextLine m_labelLine;
    std::vector<ColumnFit> m_fits;
    wxFont m_fitFont;
    const wxGridCellRenderer* m_fitRenderer = nullptr;
};
