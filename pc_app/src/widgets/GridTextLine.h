// One line of text in a cell or label rectangle of a grid, placed as the
// toolkit's grid places it (wxGrid::DrawTextRectangle) but measured once
// instead of at each of its steps, and a text laid out before not again:
// laying out texts is most of a page's painting.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class GridTextLine {
public:
    GridTextLine();
    ~GridTextLine();
    GridTextLine(const GridTextLine&) = delete;
    GridTextLine& operator=(const GridTextLine&) = delete;

    // Draws the text in the context's font and text colour, clipped to the
    // rectangle. False, with nothing drawn, for what the toolkit places
    // otherwise (several lines, alignments other than left, right or centre
    // across and centre down), which the caller then draws as it does.
    bool Draw(wxDC& dc, const wxString& text, const wxRect& rect, int hAlign, int vAlign);

private:
    class Layouts;

    // The size of the text in the context's font, measured once for as long
    // as the font and the kind and scale of the context stay the same.
    wxSize Extent(wxDC& dc, const wxString& text);
    static void DrawAt(wxDC& dc, const wxString& text, int x, int y);

    std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> m_extents;
    wxFont m_font;
    const wxClassInfo* m_context = nullptr;
    double m_scale = 0.0;
    // The texts laid out for the toolkit's own text drawing, where it has
    // one (GTK); drawn again as they are.
    std::unique_ptr<Layouts> m_layouts;
};
