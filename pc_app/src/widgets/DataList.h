// Renderer base that outlines each cell in blue over the usual background.
// Abstract: a list that uses it supplies the measuring and the copy.
#pragma once

#include <wx/grid.h>

class DataList : public wxGridCellRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
};
