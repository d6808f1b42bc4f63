/*
 * Draws and drives a dark grid on top of the toolkit's wxGrid. CreateGrid or CreateCompactGrid
 * supplies the table; the format and read-only setters then ask Compact() which kind it is and
 * store the state in the table or in cell attributes. While painting, the toolkit calls the label
 * and line-pen functions, which read the colours and pictures left by the setters. Handlers on the
 * cell window share the press position and the Shift anchor, and SingleSelectionMode adds or
 * removes a second set that holds the selection to one row.
 */
#include "widgets/wxCustomGrid.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include <wx/dc.h>
#include <wx/dcclient.h>

#include "widgets/CompactGridTable.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"

using Chroma::CustomBrush;
using Chroma::CustomColor;

namespace {

// The highlighted grid line.
const wxColour kHighlightedLine(50, 50, 50);

// Types other than right and left are centred.
int HorizontalAlignment(wxCustomGrid::wxCustomGridCellType type)
{
    switch (type) {
        case wxCustomGrid::CellRight:
            return wxALIGN_RIGHT;
        case wxCustomGrid::CellLeft:
            return wxALIGN_LEFT;
        default:
            return wxALIGN_CENTRE;
    }
}

}  // namespace

// A string table whose rows can be read-only as a whole: a full list would
// otherwise hold an attribute for each of its cells. A cell's own explicit
// read-only or read-write state wins over its row's, as it does when each
// cell of the row is marked.
class wxCustomGridTable : public wxGridStringTable {
public:
    // One attribute serves the read-only cells that have no other, so marking a row creates no
    // object per cell. It is shared between rows and must not be changed for a single cell.
    wxCustomGridTable(int rows, int cols) : wxGridStringTable(rows, cols), m_readOnly(new wxGridCellAttr)
    {
        m_readOnly->SetReadOnly(true);
        m_readOnly->SetKind(wxGridCellAttr::Merged);
    }

    void SetRowReadOnly(int row)
    {
        if (row < 0 || row >= GetNumberRows())
            return;
        // The flags grow only as far as the highest marked row: marking row 4 first gives five
        // entries, of which 0 to 3 are false.
        if (static_cast<std::size_t>(row) >= m_readOnlyRows.size())
            m_readOnlyRows.resize(static_cast<std::size_t>(row) + 1, false);
        m_readOnlyRows[static_cast<std::size_t>(row)] = true;
        // The cells' own attributes take the state too, as when each cell
        // is marked.
        for (int col = 0; col < GetNumberCols(); ++col) {
            // The base's look-up returns a counted reference, which the pointer releases at the
            // end of each pass.
            wxGridCellAttrPtr own(wxGridStringTable::GetAttr(row, col, wxGridCellAttr::Cell));
            if (own)
                own->SetReadOnly(true);
        }
    }

    // Adds the row's read-only state to the attribute that the base finds. The caller receives a
    // reference that it releases itself, so each path has to return one reference and no more.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override
    {
        wxGridCellAttr* attr = wxGridStringTable::GetAttr(row, col, kind);
        // Only the combined look-up shows the row's state; a request for one kind gets what is
        // stored.
        if (kind != wxGridCellAttr::Any || !IsRowReadOnly(row))
            return attr;
        if (attr == nullptr) {
            // The caller's release is balanced here; without it the shared attribute would be
            // deleted while m_readOnly still points to it.
            m_readOnly->IncRef();
            return m_readOnly.get();
        }
        switch (attr->GetKind()) {
            case wxGridCellAttr::Cell:
                // The cell's own attribute, marked now as it would have been
                // with its row unless it has a state of its own.
                if (!attr->HasReadWriteMode())
                    attr->SetReadOnly(true);
                return attr;
            case wxGridCellAttr::Merged: {
                // A copy made for this look-up.
                wxGridCellAttrPtr own(wxGridStringTable::GetAttr(row, col, wxGridCellAttr::Cell));
                // The cell's own attribute is asked, not the merged copy, because a state in the
                // copy may have come from the row or column, and that does not win over the
                // read-only row.
                if (!own || !own->HasReadWriteMode())
                    attr->SetReadOnly(true);
                return attr;
            }
            default: {
                // A row's or column's attribute serves other rows too.
                wxGridCellAttr* merged = new wxGridCellAttr;
                merged->SetKind(wxGridCellAttr::Merged);
                // Takes over what the shared attribute sets, while the read-only mark goes on the
                // new object alone.
                merged->MergeWith(attr);
                merged->SetReadOnly(true);
                // The new object is returned in place of attr, so the reference obtained above is
                // given back.
                attr->DecRef();
                return merged;
            }
        }
    }

    // A cell given its own attribute now no longer shows the one the grid
    // may have kept from an earlier look-up.
    void SetAttr(wxGridCellAttr* attr, int row, int col) override
    {
        wxGridStringTable::SetAttr(attr, row, col);
        // The cast gives null while no grid shows the table, and then there is no cache to clear.
        if (auto* grid = dynamic_cast<wxCustomGrid*>(GetView()))
            grid->ClearAttrCache();
    }

    bool InsertRows(size_t pos, size_t numRows) override
    {
        // The base goes first, so a refused insertion leaves the flags matching the rows.
        if (!wxGridStringTable::InsertRows(pos, numRows))
            return false;
        // The marks move down with their rows: two rows inserted at 1 turn false, true into false,
        // false, false, true. Beyond the last flag nothing has to move, as rows without a flag
        // count as not read-only.
        if (pos < m_readOnlyRows.size())
            m_readOnlyRows.insert(m_readOnlyRows.begin() + static_cast<std::ptrdiff_t>(pos), numRows, false);
        return true;
    }

    bool DeleteRows(size_t pos, size_t numRows) override
    {
        if (!wxGridStringTable::DeleteRows(pos, numRows))
            return false;
        if (pos < m_readOnlyRows.size()) {
            // The flags may end before the deleted rows do: with four flags, deleting ten rows
            // from 2 erases flags 2 and 3.
            const std::size_t end = std::min(m_readOnlyRows.size(), pos + numRows);
            m_readOnlyRows.erase(m_readOnlyRows.begin() + static_cast<std::ptrdiff_t>(pos),
                                 m_readOnlyRows.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return true;
    }

private:
    bool IsRowReadOnly(int row) const
    {
        return row >= 0 && static_cast<std::size_t>(row) < m_readOnlyRows.size() &&
               m_readOnlyRows[static_cast<std::size_t>(row)];
    }

    // Indexed by row and often shorter than the table; a missing entry means that the row is not
    // marked.
    std::vector<bool> m_readOnlyRows;
    wxGridCellAttrPtr m_readOnly;
};

wxCustomGrid::wxCustomGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, const wxString& cornerLabel, const wxFont& font,
                           bool ownSelectionHandling, bool editingEnabled)
    : wxGrid(parent, id, pos, size, style, name),
      m_cornerLabel(cornerLabel),
      m_gridFont(font),
      m_labelBorderColour(160, 160, 160),
      m_cellTextColour(255, 255, 255),
      m_cellBackgroundColour(0, 0, 0),
      m_selectionTextColour(CustomColor::Black),
      m_selectionBgColour(CustomColor::DeepSkyBlue),
      m_rowLabelBackground(0, 0, 0),
      m_ownSelection(ownSelectionHandling),
      m_editingEnabled(editingEnabled)
{
    SetDefaultCellTextColour(m_cellTextColour);
    SetDefaultCellBackgroundColour(m_cellBackgroundColour);
    SetSelectionBackground(m_selectionBgColour);
    SetSelectionForeground(m_selectionTextColour);
    SetLabelTextColour(*wxWHITE);
    SetLabelBackgroundColour(CustomColor::CustomGray);

    SetDefaultCellFormat(CellCentre);
    SetRowLabelSize(m_cornerLabelSize);
    GetGridRowLabelWindow()->SetBackgroundColour(CustomColor::Black);
    GetGridRowLabelWindow()->Refresh();

    // False leaves rows that have a size of their own as they are.
    SetDefaultRowSize(31, false);
    SetRowMinimalAcceptableHeight(23);
    SetCellHighlightPenWidth(m_highlightPenWidth);
    SetGridLineColour(CustomColor::CustomGray2);
    // Taken after the line colour is set, so the ordinary grid lines get that colour.
    m_gridLinePen = GetDefaultGridLinePen();

    DisableDragRowSize();
    EnableEditing(m_editingEnabled);

    wxWindow* cells = GetGridWindow();
    // Mouse and key events reach the cell window and not the grid, so the handlers are bound
    // there. They run before the toolkit's own, which see an event only if it is skipped.
    cells->Bind(wxEVT_MOTION, &wxCustomGrid::OnMouseMove, this);
    // Presses are recorded only with own selection; without it OnMouseMove decides by focus and
    // the drag flag.
    if (m_ownSelection) {
        cells->Bind(wxEVT_LEFT_UP, &wxCustomGrid::OnMouseUp, this);
        cells->Bind(wxEVT_LEFT_DOWN, &wxCustomGrid::OnMouseDown, this);
    }
    cells->Bind(wxEVT_KEY_DOWN, &wxCustomGrid::OnKeyPressed, this);
    cells->Bind(wxEVT_KEY_UP, &wxCustomGrid::OnKeyReleased, this);
    m_cornerUpperLeftPressed = false;
}

bool wxCustomGrid::CreateGrid(int numRows, int numCols, wxGridSelectionModes selectionMode)
{
    return TakeTable(new wxCustomGridTable(numRows, numCols), selectionMode);
}

bool wxCustomGrid::CreateCompactGrid(int numRows, int numCols, wxGridSelectionModes selectionMode)
{
    return TakeTable(new CompactGridTable(numRows, numCols), selectionMode);
}

// On success the grid owns the table and deletes it later; on refusal it is freed here, so callers
// can pass a new table without keeping the pointer.
bool wxCustomGrid::TakeTable(wxGridTableBase* table, wxGridSelectionModes selectionMode)
{
    if (SetTable(table, true, selectionMode))
        return true;
    delete table;
    return false;
}

// Null for the string table and before a table is set, so callers use the result both as a test
// and as the table.
CompactGridTable* wxCustomGrid::Compact() { return dynamic_cast<CompactGridTable*>(GetTable()); }

// Passes the focus to the cell window, which receives the keys. The change waits until the present
// event has been handled, so code that reads the focus right after this call still finds the old
// one.
void wxCustomGrid::SetFocus()
{
    wxWindow* cells = GetGridWindow();
    CallAfter([cells]() {
        if (cells != nullptr)
            cells->SetFocus();
    });
}

void wxCustomGrid::DrawCornerLabel(wxDC& dc)
{
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(m_labelBorderColour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, m_cornerLabelSize, m_cornerLabelSize);
    dc.SetBrush(CustomBrush::CustomGray);
    dc.SetPen(wxPen(CustomColor::CustomGray, 1, wxPENSTYLE_SOLID));
    // Painted inside the first rectangle so that the border colour stays visible at its edge.
    dc.DrawRectangle(m_cornerMargin, m_cornerMargin, w - 3, h - 3);

    if (m_cornerBitmap.IsOk()) {
        // The selected picture is used only if a third picture was given as well; otherwise the
        // normal one stays even when the corner is selected.
        const bool selected = m_cornerSelected && m_cornerBitmapThird.IsOk() && m_cornerBitmapSelected.IsOk();
        const wxBitmap& picture = selected ? m_cornerBitmapSelected : m_cornerBitmap;
        // Centres the picture: in a corner 60 wide, one 24 wide starts at 18.
        dc.DrawBitmap(picture, w / 2 - picture.GetWidth() / 2, h / 2 - picture.GetHeight() / 2, true);
    } else {
        dc.SetFont(m_gridFont);
        dc.SetTextForeground(*wxWHITE);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(m_cornerLabel, &tw, &th);
        dc.DrawText(m_cornerLabel, w / 2 - tw / 2, h / 2 - th / 2);
    }
    // Brings the row label width back to the corner size if it was changed other than through
    // SetCornerLabelSize.
    SetRowLabelSize(m_cornerLabelSize);
}

// Picks one of four ways to draw, in this order: the icon for column 1, the custom background, the
// toolkit's plain drawing, or the toolkit's drawing over a border and fill made here.
void wxCustomGrid::DrawColLabel(wxDC& dc, int col)
{
    const int lh = GetColLabelSize();
    if (col == 1 && m_columnIcon.IsOk()) {
        // Column 1 starts where column 0 ends, so the width of column 0 is its left edge.
        const int x0 = GetColSize(0);
        const int cw = GetColSize(1);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(wxPen(m_labelBorderColour, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(x0 - 1, 0, cw + 1, lh);
        dc.SetBrush(CustomBrush::CustomGray);
        dc.SetPen(wxPen(CustomColor::CustomGray, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(x0 + 1, 2, cw - 2, lh - 3);
        dc.DrawBitmap(m_columnIcon, x0 + cw / 2 - m_columnIcon.GetWidth() / 2, lh / 2 - m_columnIcon.GetHeight() / 2,
                      true);
        return;
    }
    if (m_customColLabelBackground) {
        DrawCustomBackgroundColLabel(dc, col);
        return;
    }
    if (!wxCustomControlUtils::NeedsCompatibilityFix()) {
        wxGrid::DrawColLabel(dc, col);
        return;
    }
    const int cw = GetColSize(col);
    if (cw < 1)
        return;
    // Starting at -1 puts the light edge on the last pixel of the column before: after widths of
    // 50 and 60, column 2 has it at 109 and its fill starts at 110.
    int x = -1;
    for (int c = 0; c < col; ++c)
        x += GetColSize(c);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(m_labelBorderColour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, 0, cw - 5, lh);
    // The toolkit's label no longer fills its background, so it is filled
    // here as it used to: the label shows grey with a light left edge.
    dc.SetBrush(wxBrush(GetGridColLabelWindow()->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x + 1, 0, cw, lh);
    wxGrid::DrawColLabel(dc, col);
}

void wxCustomGrid::DrawCustomBackgroundColLabel(wxDC& dc, int col)
{
    const int cw = GetColSize(col);
    const int lh = GetColLabelSize();
    if (cw < 1 || lh < 1)
        return;
    wxRect rect(GetColLeft(col), 0, cw, lh);
    dc.SetBrush(wxBrush(CustomColor::CustomGray, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);

    static const wxGridColumnHeaderRendererDefault defaultRenderer;
    // Without a table or provider the static default renderer is used, so a grid can be painted
    // before it has a table.
    wxGridCellAttrProvider* const provider = GetTable() ? GetTable()->GetAttrProvider() : nullptr;
    const wxGridColumnHeaderRenderer& renderer = provider
                                                     ? provider->GetColumnHeaderRenderer(col)
                                                     : static_cast<const wxGridColumnHeaderRenderer&>(defaultRenderer);
    renderer.DrawBorder(*this, dc, rect);
    int hAlign = wxALIGN_CENTRE, vAlign = wxALIGN_CENTRE;
    GetColLabelAlignment(&hAlign, &vAlign);
    const wxString label = GetColLabelValue(col);
    // Only the toolkit's exact default class may be replaced by DrawLabelLine; a renderer derived
    // from it may draw differently and has to do its own work.
    const bool plain = typeid(renderer) == typeid(wxGridColumnHeaderRendererDefault);
    if (!plain || !DrawLabelLine(dc, label, rect, hAlign, vAlign, GetColLabelTextOrientation()))
        renderer.DrawLabel(*this, dc, label, rect, hAlign, vAlign, GetColLabelTextOrientation());
}

// Draws a label through m_labelLine and tells whether it did. On false the callers let the
// renderer draw the label, so a false result must not be ignored.
bool wxCustomGrid::DrawLabelLine(wxDC& dc, const wxString& text, const wxRect& rect, int hAlign, int vAlign,
                                 int orientation)
{
    // Disabled grids and vertical texts are left to the renderer, which has its own look for them.
    if (!IsThisEnabled() || orientation != wxHORIZONTAL)
        return false;
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetLabelFont());
    dc.SetTextForeground(GetLabelTextColour());
    return m_labelLine.Draw(dc, text, rect, hAlign, vAlign);
}

void wxCustomGrid::DrawRowLabel(wxDC& dc, int row)
{
    if (!wxCustomControlUtils::NeedsCompatibilityFix()) {
        wxGrid::DrawRowLabel(dc, row);
        return;
    }
    const int rh = GetRowSize(row);
    const int lw = GetRowLabelSize();
    if (rh < 1 || lw < 1)
        return;
    const int top = GetRowTop(row);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(m_labelBorderColour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, top, lw, rh);
    dc.SetBrush(wxBrush(m_rowLabelBackground, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(m_rowLabelBackground, 1, wxPENSTYLE_SOLID));
    // One pixel smaller on each side: a row of 31 pixels gets a fill of 29, and the rest shows as
    // a frame in the border colour.
    dc.DrawRectangle(1, top + 1, lw - 2, rh - 2);

    static const wxGridRowHeaderRendererDefault defaultRenderer;
    wxGridCellAttrProvider* const provider = GetTable() ? GetTable()->GetAttrProvider() : nullptr;
    const wxGridRowHeaderRenderer& renderer =
        provider ? provider->GetRowHeaderRenderer(row) : static_cast<const wxGridRowHeaderRenderer&>(defaultRenderer);
    int hAlign = wxALIGN_CENTRE, vAlign = wxALIGN_CENTRE;
    GetRowLabelAlignment(&hAlign, &vAlign);
    const wxString label = GetRowLabelValue(row);
    const wxRect rect(0, top, lw, rh);
    const bool plain = typeid(renderer) == typeid(wxGridRowHeaderRendererDefault);
    // No DrawBorder call here, unlike for the column labels, since the frame is already drawn
    // above.
    if (!plain || !DrawLabelLine(dc, label, rect, hAlign, vAlign, wxHORIZONTAL))
        renderer.DrawLabel(*this, dc, label, rect, hAlign, vAlign, wxHORIZONTAL);
}

// The highlighted line keeps its own colour whatever pen SetDefaultGridLinePen stores.
wxPen wxCustomGrid::GetRowGridLinePen(int row)
{
    return row == m_highlightRow ? wxPen(kHighlightedLine, 1, wxPENSTYLE_SOLID) : m_gridLinePen;
}

wxPen wxCustomGrid::GetColGridLinePen(int col)
{
    return col == m_highlightCol ? wxPen(kHighlightedLine, 1, wxPENSTYLE_SOLID) : m_gridLinePen;
}

// Sets the grid's font for cells and labels too, not just the alignment.
void wxCustomGrid::SetDefaultCellFormat(wxCustomGridCellType type)
{
    SetDefaultCellFont(m_gridFont);
    SetLabelFont(m_gridFont);
    SetDefaultCellAlignment(HorizontalAlignment(type), wxALIGN_CENTRE);
}

void wxCustomGrid::SetColumnFormat(int col, wxCustomGridCellType type)
{
    if (CompactGridTable* table = Compact()) {
        table->SetColumnAlignment(col, HorizontalAlignment(type));
        return;
    }
    // Marks the cells that exist now, so rows added later start with the default alignment and
    // need another call.
    for (int row = 0; row < GetNumberRows(); ++row)
        SetCellAlignment(row, col, HorizontalAlignment(type), wxALIGN_CENTRE);
}

void wxCustomGrid::SetCellFormat(int row, int col, wxCustomGridCellType type)
{
    if (CompactGridTable* table = Compact()) {
        table->SetCellAlignment(row, col, HorizontalAlignment(type));
        return;
    }
    SetCellAlignment(row, col, HorizontalAlignment(type), wxALIGN_CENTRE);
}

void wxCustomGrid::SetRowTextColor(int row, const wxColour& colour)
{
    // Callers may pass a row that is already gone; nothing happens then.
    if (row < 0 || row >= GetNumberRows())
        return;
    if (CompactGridTable* table = Compact()) {
        table->SetRowTextColour(row, colour);
        return;
    }
    for (int col = 0; col < GetNumberCols(); ++col)
        SetCellTextColour(row, col, colour);
}

// Colours the window behind the row labels. The fill that DrawRowLabel paints inside each label
// comes from setRowLabelBackgroundColor instead, which asks for no repaint.
void wxCustomGrid::SetRowLabelColor(const wxColour& colour)
{
    GetGridRowLabelWindow()->SetBackgroundColour(colour);
    GetGridRowLabelWindow()->Refresh();
}

void wxCustomGrid::SetColLabelColor(const wxColour& colour)
{
    GetGridColLabelWindow()->SetBackgroundColour(colour);
    GetGridColLabelWindow()->Refresh();
}

void wxCustomGrid::setRowLabelBackgroundColor(const wxColour& colour) { m_rowLabelBackground = colour; }

void wxCustomGrid::SetDefaultCellTextColor(const wxColour& colour)
{
    m_cellTextColour = colour;
    SetDefaultCellTextColour(colour);
    Refresh();
}

void wxCustomGrid::SetDefaultGridLinePen(const wxPen& pen)
{
    m_gridLinePen = pen;
    Refresh();
}

void wxCustomGrid::SetCornerLabel(const wxString& text)
{
    m_cornerLabel = text;
    // DrawCornerLabel prefers a picture to the text, so an old picture would hide the new label.
    m_cornerBitmap = wxNullBitmap;
    m_cornerBitmapSelected = wxNullBitmap;
    m_cornerBitmapThird = wxNullBitmap;
    Refresh();
}

void wxCustomGrid::SetCornerLabel(const wxBitmap& normal, const wxBitmap& selected, const wxBitmap& third)
{
    // GetCornerLabel returns an empty text from now on.
    m_cornerLabel.clear();
    m_cornerBitmap = normal;
    m_cornerBitmapSelected = selected;
    m_cornerBitmapThird = third;
    Refresh();
}

wxString wxCustomGrid::GetCornerLabel() const { return m_cornerLabel; }

void wxCustomGrid::SetColumnIconLabel(const wxBitmap& icon)
{
    m_columnIcon = icon;
    Refresh();
}

void wxCustomGrid::SelectCorner(bool selected)
{
    m_cornerSelected = selected;
    Refresh();
}

void wxCustomGrid::SetCornerLabelSize(int size)
{
    // Stored as well as applied, because DrawCornerLabel sets the label width from this member at
    // each paint.
    m_cornerLabelSize = size;
    SetRowLabelSize(size);
    Refresh();
}

void wxCustomGrid::setCornerUpperLeftPressed(bool pressed) { m_cornerUpperLeftPressed = pressed; }

bool wxCustomGrid::getCornerUpperLeftPressed() const { return m_cornerUpperLeftPressed; }

// Consulted only in a grid without own selection handling.
void wxCustomGrid::setCellDragEnabled(bool enabled) { m_cellDragEnabled = enabled; }

bool wxCustomGrid::getCellDragEnabled() const { return m_cellDragEnabled; }

void wxCustomGrid::setEnableCustomBackgroundLable(bool enabled) { m_customColLabelBackground = enabled; }

bool wxCustomGrid::getEnableCustomBackgroundLable() const { return m_customColLabelBackground; }

// Only stores the pair; the lines change at the next paint, which the caller has to ask for.
void wxCustomGrid::setTempRowCol(int row, int col)
{
    m_highlightRow = row;
    m_highlightCol = col;
}

// True from a press close to a column's right edge until the button is released, so an owner can
// tell a resize from a selection.
bool wxCustomGrid::getResizeGridHeaderEvent() const { return m_resizeHeaderPress; }

void wxCustomGrid::SetEditableColumns(int col) { m_editableColumns.insert(col); }

// Gives out the set itself, so changes made by the caller stay.
std::set<int>& wxCustomGrid::GetEditableColumns() { return m_editableColumns; }

void wxCustomGrid::SetRowInitialState(int row)
{
    // With editing off for the whole grid, a mark per row would add nothing.
    if (!m_editingEnabled)
        return;
    if (CompactGridTable* table = Compact()) {
        table->SetRowReadOnly(row);
        return;
    }
    if (auto* table = dynamic_cast<wxCustomGridTable*>(GetTable())) {
        table->SetRowReadOnly(row);
        // The grid may still hold an attribute looked up before the row was marked, and that one
        // would leave the cell writable.
        ClearAttrCache();
        return;
    }
    for (int col = 0; col < GetNumberCols(); ++col)
        SetReadOnly(row, col, true);
}

void wxCustomGrid::SetGridCursor(int row, int col, bool toLastRow, bool acrossAllColumns)
{
    // Both flags stay until the next call and are read when Shift is released. They shape that
    // block and not the cursor move itself.
    m_shiftToLastRow = toLastRow;
    m_shiftAcrossAllColumns = acrossAllColumns;
    wxGrid::SetGridCursor(row, col);
}

// The column after the one under the left edge of the view, but never past
// the last column.
int wxCustomGrid::GetFirstVisibleCol()
{
    const int cols = GetNumberCols();
    if (cols <= 0)
        return -1;
    int viewX = 0, viewY = 0, unitX = 0, unitY = 0;
    GetViewStart(&viewX, &viewY);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // The view start counts scroll units. With units of 15 pixels a start of 4 is pixel 60, which
    // lies in column 1 if columns are 50 wide, so the result is 2. The lower bound covers a
    // position that belongs to no column.
    const int col = std::max(0, XToCol(viewX * unitX, true));
    return std::min(col + 1, cols - 1);
}

void wxCustomGrid::MakeRowVisible(int row)
{
    if (row < 0 || row >= GetNumberRows() || GetNumberCols() <= 0)
        return;
    // MakeCellVisible can scroll sideways too, so a column near the left edge of the view is
    // passed to hold the horizontal position.
    MakeCellVisible(row, GetFirstVisibleCol());
}

// An empty grid gives row -1, which MakeRowVisible ignores.
void wxCustomGrid::MakeLastRowVisible() { MakeRowVisible(GetNumberRows() - 1); }

void wxCustomGrid::AppendRow()
{
    AppendRows(1, true);
    MakeLastRowVisible();
}

// Sizes a column to its widest cell or its label. For a compact table it remembers per column how
// many rows were measured and the widest so far, so a growing list costs only its new rows; other
// tables are measured in full by the toolkit.
void wxCustomGrid::FitColumn(int col)
{
    CompactGridTable* table = Compact();
    if (table == nullptr || col < 0 || col >= GetNumberCols()) {
        AutoSizeColumn(col, false);
        return;
    }
    // A hidden column is not sized, as the toolkit leaves it.
    if (GetColSize(col) == 0)
        return;
    const int rows = GetNumberRows();
    // Columns measured earlier keep their entries; new ones start empty.
    m_fits.resize(static_cast<std::size_t>(GetNumberCols()));
    wxGridCellRendererPtr defaultRenderer(GetDefaultRenderer());
    const int changed = table->TakeLowestChangedRow();
    // Widths measured with another font or renderer are worthless, so all columns start again. The
    // renderer's address is kept only for this comparison.
    if (!(GetDefaultCellFont() == m_fitFont) || defaultRenderer.get() != m_fitRenderer) {
        m_fitFont = GetDefaultCellFont();
        m_fitRenderer = defaultRenderer.get();
        std::fill(m_fits.begin(), m_fits.end(), ColumnFit{});
    }
    for (ColumnFit& fit : m_fits) {
        // After 100 measured rows, a change in row 40 discards the measurement, while a change in
        // row 100 does not, as that row is still to be measured. A table that has shrunk also
        // starts again, since its widest row may be gone.
        if (changed < fit.rows || fit.rows > rows)
            fit = ColumnFit{};
    }
    ColumnFit& fit = m_fits[static_cast<std::size_t>(col)];

    // The toolkit's steps for a column, the rows already measured left out.
    wxClientDC dc(GetGridWindow());
    HideCellEditControl();
    SaveEditControlValue();
    for (int row = fit.rows; row < rows; ++row) {
        // Hidden rows do not widen the column.
        if (!IsRowShown(row))
            continue;
        int spanRows = 1, spanCols = 1;
        if (GetCellSize(row, col, &spanRows, &spanCols) != CellSpan_None) {
            // A cell joined with others cannot be measured by itself, so the toolkit sizes the
            // column and the remembered width is dropped.
            fit = ColumnFit{};
            AutoSizeColumn(col, false);
            return;
        }
        wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
        wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
        if (renderer)
            fit.widest = std::max(fit.widest, renderer->GetBestWidth(*this, *attr, dc, row, col, GetRowHeight(row)));
    }
    // Set after the loop, so the next call starts at the first row not yet seen.
    fit.rows = rows;
    wxCoord labelWidth = 0, labelHeight = 0;
    dc.SetFont(GetLabelFont());
    dc.GetMultiLineTextExtent(GetColLabelValue(col), &labelWidth, &labelHeight);
    // A label written vertically takes up its text height across the column.
    if (GetColLabelTextOrientation() == wxVERTICAL)
        labelWidth = labelHeight;
    int width = std::max(fit.widest, labelWidth);
    // A widest cell of 84 and a label of 60 give 94; with nothing to measure the default width is
    // used.
    width = width == 0 ? GetDefaultColSize() : width + 10;
    SetColSize(col, std::max(width, GetColMinimalWidth(col)));
}

void wxCustomGrid::SingleSelectionMode(bool on)
{
    // Without this test a repeated call would bind the handlers twice, and one Unbind would leave
    // a set behind. Each Bind below needs its matching Unbind in the other branch.
    if (on == m_singleSelection)
        return;
    m_singleSelection = on;
    if (on) {
        Bind(wxEVT_GRID_RANGE_SELECTED, &wxCustomGrid::OnSingleRangeSelected, this);
        Bind(wxEVT_GRID_SELECT_CELL, &wxCustomGrid::OnSingleSelectRow, this);
        Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &wxCustomGrid::OnSingleSelectRow, this);
        Bind(wxEVT_GRID_CELL_LEFT_CLICK, &wxCustomGrid::OnSingleCellLeftClick, this);
        GetGridWindow()->Bind(wxEVT_MOTION, &wxCustomGrid::OnSingleMotion, this);
        GetGridRowLabelWindow()->Bind(wxEVT_MOTION, &wxCustomGrid::OnSingleMotion, this);
    } else {
        Unbind(wxEVT_GRID_RANGE_SELECTED, &wxCustomGrid::OnSingleRangeSelected, this);
        Unbind(wxEVT_GRID_SELECT_CELL, &wxCustomGrid::OnSingleSelectRow, this);
        Unbind(wxEVT_GRID_LABEL_LEFT_CLICK, &wxCustomGrid::OnSingleSelectRow, this);
        Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &wxCustomGrid::OnSingleCellLeftClick, this);
        GetGridWindow()->Unbind(wxEVT_MOTION, &wxCustomGrid::OnSingleMotion, this);
        GetGridRowLabelWindow()->Unbind(wxEVT_MOTION, &wxCustomGrid::OnSingleMotion, this);
    }
}

// Takes x in grid coordinates, not window coordinates. With an edge at 100, positions 97 to 103
// count as near.
bool wxCustomGrid::IsNearColSeparator(int x)
{
    int edge = 0;
    for (int col = 0; col < GetNumberCols(); ++col) {
        edge += GetColSize(col);
        if (std::abs(x - edge) < 4)
            return true;
    }
    return false;
}

// Adds up the widths before col: after 50 and 60, column 2 starts at 110.
int wxCustomGrid::GetLabelPosition(const wxGridSizesInfo& sizes, int col)
{
    int position = 0;
    for (int c = 0; c < col; ++c)
        position += sizes.GetSize(c);
    return position;
}

// The cell under a point of the cell window, in grid coordinates (the view may
// be scrolled), clipped to the grid.
wxGridCellCoords wxCustomGrid::CellAtPointer(const wxPoint& cellWindowPosition)
{
    const wxPoint p = CalcUnscrolledPosition(cellWindowPosition);
    return wxGridCellCoords(YToRow(p.y, true), XToCol(p.x, true));
}

void wxCustomGrid::OnMouseMove(wxMouseEvent& event)
{
    // Plain movement is left to the toolkit.
    if (!event.LeftIsDown()) {
        event.Skip();
        return;
    }
    if (!m_ownSelection) {
        // A drag selects cells only where the owner allows it. The toolkit
        // counts the focus of the cell window as the grid's.
        if (HasFocus() && m_cellDragEnabled)
            event.Skip();
        return;
    }
    // The button is down but no press was recorded in the cells, so the drag began elsewhere. It
    // is held to one row until the next press in the cells.
    if (!m_mousePressed) {
        SingleSelectionMode(true);
        event.Skip();
        return;
    }
    const wxGridCellCoords here = CellAtPointer(event.GetPosition());
    if (here.GetRow() >= 0 && here.GetCol() >= 0 && m_pressRow >= 0 && m_pressCol >= 0) {
        // Sorting the corners lets a drag go in any direction: a press at row 5, column 3 with the
        // pointer at row 2, column 4 gives the block from 2, 3 to 5, 4.
        const wxGridCellCoords topLeft(std::min(m_pressRow, here.GetRow()), std::min(m_pressCol, here.GetCol()));
        const wxGridCellCoords bottomRight(std::max(m_pressRow, here.GetRow()), std::max(m_pressCol, here.GetCol()));
        wxGridRangeSelectEvent notice(-1, wxEVT_GRID_RANGE_SELECTED, this, topLeft, bottomRight, true);
        // Handled at once, so listeners follow the block while the button is still held. The
        // notice selects nothing itself.
        GetEventHandler()->ProcessEvent(notice);
    }
    event.Skip();
}

void wxCustomGrid::OnMouseDown(wxMouseEvent& event)
{
    m_resizeHeaderPress = false;
    // A press that arrives before the release of the last one keeps the first starting cell.
    if (!m_mousePressed) {
        const wxGridCellCoords cell = CellAtPointer(event.GetPosition());
        m_pressRow = cell.GetRow();
        m_pressCol = cell.GetCol();
        m_mousePressed = true;
        // Lifted before the toolkit sees the press, so the drag that follows can cover several
        // rows.
        SingleSelectionMode(false);
    }
    m_resizeHeaderPress = IsNearColSeparator(CalcUnscrolledPosition(event.GetPosition()).x);
    event.Skip();
}

void wxCustomGrid::OnMouseUp(wxMouseEvent& event)
{
    // -1 means no starting cell, which OnMouseMove tests before it reports a block.
    m_pressRow = -1;
    m_pressCol = -1;
    m_mousePressed = false;
    m_resizeHeaderPress = false;
    event.Skip();
}

// Keys other than Shift go on to the toolkit's grid handling, which the cell
// window hands them to next.
void wxCustomGrid::OnKeyPressed(wxKeyEvent& event)
{
    // A held key repeats its key-down event; the flag keeps the cell where Shift was first pressed
    // as the anchor.
    if (event.GetKeyCode() == WXK_SHIFT && !m_shiftAnchorTaken) {
        m_shiftAnchorRow = GetGridCursorRow();
        m_shiftAnchorCol = GetGridCursorCol();
        m_shiftAnchorTaken = true;
    }
    event.Skip();
}

void wxCustomGrid::OnKeyReleased(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SHIFT && m_shiftAnchorTaken) {
        m_shiftAnchorTaken = false;
        const int row = GetGridCursorRow();
        const int col = GetGridCursorCol();
        const int lastRow = GetNumberRows() - 1;
        const int lastCol = GetNumberCols() - 1;
        // Without a cell under the cursor or the anchor there is no block.
        if (m_shiftAnchorRow >= 0 && m_shiftAnchorCol >= 0 && row >= 0 && col >= 0) {
            // From anchor row 2, column 1 to cursor row 6, column 3 there are three results: rows
            // 2 to the last in columns 1 to 3, rows 2 to 6 in all columns, or just the block
            // between the two cells. The last-row flag wins if both are set.
            if (m_shiftToLastRow)
                SelectBlock(m_shiftAnchorRow, m_shiftAnchorCol, lastRow, col, false);
            else if (m_shiftAcrossAllColumns)
                SelectBlock(m_shiftAnchorRow, 0, row, lastCol, false);
            else
                SelectBlock(m_shiftAnchorRow, m_shiftAnchorCol, row, col, false);
        }
    }
    event.Skip();
}

void wxCustomGrid::OnSingleRangeSelected(wxGridRangeSelectEvent& event)
{
    // A range within one row passes, as does a deselection; a taller one is kept from later
    // handlers and parent windows.
    if (event.Selecting() && event.GetTopRow() != event.GetBottomRow()) {
        event.Veto();
        event.StopPropagation();
        return;
    }
    event.Skip();
}

void wxCustomGrid::OnSingleSelectRow(wxGridEvent& event)
{
    // A column label or the corner names no row.
    if (event.GetRow() >= 0)
        SelectRow(event.GetRow(), false);
    event.Skip();
}

void wxCustomGrid::OnSingleCellLeftClick(wxGridEvent& event)
{
    // Ctrl and Shift clicks would add to the selection, so the toolkit is not allowed to act on
    // them.
    if (event.ControlDown() || event.ShiftDown()) {
        event.Veto();
        return;
    }
    event.Skip();
}

// Left empty on purpose: without Skip the motion goes no further, so no drag selection starts.
// Bound later than OnMouseMove, it runs first and keeps that handler from running in this mode.
void wxCustomGrid::OnSingleMotion(wxMouseEvent&) {}
