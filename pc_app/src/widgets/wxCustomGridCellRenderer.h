// Cell renderer of the program's grids: paints the background and the
// selection colours itself (dark cells, a light grey selection when the grid
// has no focus, an optional custom background), then the text as the string
// renderer does. The plain form never shows a selection.
#pragma once

#include <unordered_map>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/hashmap.h>
#include <wx/string.h>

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
    static void DrawTextAt(wxDC& dc, const wxString& text, int x, int y);
    // The size of the text in the context's font, measured once for as long
    // as the font and the kind and scale of the context stay the same: a
    // page is painted again and again with the same texts.
    wxSize TextExtent(wxDC& dc, const wxString& text);

    std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> m_extents;
    wxFont m_extentFont;
    const wxClassInfo* m_extentContext = nullptr;
    double m_extentScale = 0.0;

    wxColour m_bgColour;
    bool m_bgColourSet = false;
    bool m_plain;
};
