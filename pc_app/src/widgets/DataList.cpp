/*
 * Paints the cell background first, then outlines it in blue with a transparent brush that leaves
 * it visible.
 */
#include "widgets/DataList.h"

#include <wx/dc.h>

void DataList::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col, bool isSelected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    dc.SetPen(wxPen(*wxBLUE, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}
