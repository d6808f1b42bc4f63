// A panel that draws one polygon (fill and outline colours, odd-even rule)
// at an offset, over whatever is already there: it never clears. The
// window is one pixel taller than the size given.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/panel.h>

class wxShapeDrawnPanel : public wxPanel {
public:
    wxShapeDrawnPanel(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, long style,
                      const wxString& name);

    // The panel keeps copies of the points: the caller's list may go.
    void setShapePoints(const wxPointList& points);
    // Background of the context (never cleared with), fill and outline.
    void setColors(wxColour background, wxColour fill, wxColour outline);
    // Added to every point; shows at the next repaint.
    void setOffsets(int x, int y);

    // Takes the window's size as the drawing size and repaints.
    bool Layout() override;

    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);

    std::vector<wxPoint> m_points;
    wxColour m_background;
    wxColour m_fill;
    wxColour m_outline;
    int m_offsetX;
    int m_offsetY;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
