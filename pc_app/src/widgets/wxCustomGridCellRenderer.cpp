#include "widgets/wxCustomGridCellRenderer.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace {

// Selected cells of a grid without the focus.
const wxColour kUnfocusedSelection(192, 192, 192);

// Whether the cell (row, col) of the grid's table is empty for the
// overflow of a text from its left, as the string renderer tests it.
bool EmptyForOverflow(wxGrid& grid, int row, int col)
{
    int spanRows = 0, spanCols = 0;
    grid.GetCellSize(row, col, &spanRows, &spanCols);
    if (spanRows > 0)
        spanRows = 0;
    return grid.GetTable()->IsEmptyCell(row + spanRows, col);
}

// A text can run on only over an empty neighbour, or past the last column;
// anything else needs no measuring of the text for the overflow.
bool MayOverflow(wxGrid& grid, int row, int col, int cellRows, int cellCols)
{
    const int next = col + cellCols;
    if (next >= grid.GetNumberCols() || grid.GetTable() == nullptr)
        return true;
    for (int j = row; j < row + cellRows; ++j)
        if (!EmptyForOverflow(grid, j, next))
            return false;
    return true;
}

}  // namespace

// A one-line text as the toolkit's grid places it, measured once; false
// for what the toolkit does differently (shortened texts among them).
bool wxCustomGridCellRenderer::DrawOneLine(wxDC& dc, const wxString& text, const wxRect& rect,
                                           const wxGridCellAttr& attr, int hAlign, int vAlign)
{
    attr.GetNonDefaultAlignment(&hAlign, &vAlign);
    if (attr.GetFitMode().GetEllipsizeMode() != wxELLIPSIZE_NONE)
        return false;
    return m_line.Draw(dc, text, rect, hAlign, vAlign);
}

wxCustomGridCellRenderer::wxCustomGridCellRenderer(bool plain) : m_plain(plain) {}

void wxCustomGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                                    bool isSelected)
{
    if (m_plain) {
        wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, false);
        return;
    }
    wxColour background;
    if (!grid.IsThisEnabled())
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    else if (isSelected)
        background = grid.HasFocus() ? grid.GetSelectionBackground() : kUnfocusedSelection;
    else
        background = m_bgColourSet ? m_bgColour : attr.GetBackgroundColour();
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    DrawText(grid, attr, dc, rect, row, col, isSelected);
}

// The string renderer's text drawing without its background: a text too long
// for its cell runs on over empty cells to the right, left-aligned.
void wxCustomGridCellRenderer::DrawText(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell, int row,
                                        int col, bool isSelected)
{
    wxRect rect = rectCell;
    rect.Inflate(-1);
    int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_TOP;
    attr.GetAlignment(&hAlign, &vAlign);

    int cellRows = 1, cellCols = 1;
    attr.GetSize(&cellRows, &cellCols);
    if (attr.GetOverflow() && MayOverflow(grid, row, col, cellRows, cellCols)) {
        int overflowCols = 0;
        const int cols = grid.GetNumberCols();
        const int bestWidth = GetBestSize(grid, attr, dc, row, col).GetWidth();
        if (bestWidth > rectCell.width && col < cols && grid.GetTable()) {
            int i = col + cellCols;
            for (; i < cols; ++i) {
                bool empty = true;
                for (int j = row; j < row + cellRows; ++j) {
                    if (!EmptyForOverflow(grid, j, i)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) {
                    --i;
                    break;
                }
                rect.width += grid.GetColSize(i);
                if (rect.width >= bestWidth)
                    break;
            }
            overflowCols = i - col - cellCols + 1;
            if (overflowCols >= cols)
                overflowCols = cols - 1;
        }
        if (overflowCols > 0) {
            hAlign = wxALIGN_LEFT;
            wxRect clip = rect;
            clip.x += rectCell.width;
            int lastCol = col + cellCols + overflowCols;
            if (lastCol >= cols)
                lastCol = cols - 1;
            for (int i = col + cellCols; i <= lastCol; ++i) {
                grid.DrawCell(dc, wxGridCellCoords(row, i));
                clip.width = grid.GetColSize(i) - 1;
                wxDCClipper clipper(dc, clip);
                SetTextColoursAndFont(grid, attr, dc, grid.IsInSelection(row, i));
                grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), rect, hAlign, vAlign);
                clip.x += grid.GetColSize(i) - 1;
            }
            rect = rectCell;
            rect.Inflate(-1);
            rect.width++;
        }
    }

    SetTextColoursAndFont(grid, attr, dc, isSelected);
    const wxString text = grid.GetCellValue(row, col);
    if (!DrawOneLine(dc, text, rect, attr, hAlign, vAlign))
        grid.DrawTextRectangle(dc, text, rect, attr, hAlign, vAlign);
}

wxSize wxCustomGridCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    return wxGridCellStringRenderer::GetBestSize(grid, attr, dc, row, col);
}

wxGridCellRenderer* wxCustomGridCellRenderer::Clone() const { return new wxCustomGridCellRenderer(false); }

void wxCustomGridCellRenderer::SetBGCellColor(const wxColour& colour, bool useDefault)
{
    if (useDefault) {
        m_bgColourSet = false;
        return;
    }
    m_bgColour = colour;
    m_bgColourSet = true;
}

wxColour wxCustomGridCellRenderer::GetBGCellColor() const { return m_bgColour; }

bool wxCustomGridCellRenderer::GetBGCellColorSet() const { return m_bgColourSet; }
