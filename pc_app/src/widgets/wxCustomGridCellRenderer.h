// Cell renderer of the program's grids: paints the background and the
// selection colours itself (dark cells, a light grey selection when the grid
// has no focus, an optional custom background), then the text as the string
// renderer does. The plain form never shows a selection.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/string.h>

#include "widgets/GridTextLine.h"

class wxCustomGridCellRenderer : public wxGridCellStringRenderer {
public:
    explicit wxCustomGridCellRenderer(bool plain);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    // A renderer in the default state: neither the colour nor the plain flag
    // is copied.
    wxGridCellRenderer* Clone() const override;

    // Puts the colour in force as the background of unselected cells; with
    // useDefault true the attribute's background is used again instead (the
    // stored colour stays).
    void SetBGCellColor(const wxColour& colour, bool useDefault);
    wxColour GetBGCellColor() const;
    bool GetBGCellColorSet() const;

private:
    void DrawText(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell, int row, int col,
                  bool isSelected);
    bool DrawOneLine(wxDC& dc, const wxString& text, const wxRect& rect, const wxGridCellAttr& attr, int hAlign,
                     int vAlign);

    GridTextLine m_line;
    wxColour m_bgColour;
    bool m_bgColourSet = false;
    bool m_plain;
};
