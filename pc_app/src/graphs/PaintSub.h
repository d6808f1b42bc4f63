// The drawing object of every graph: maps normalised coordinates (0 at the
// left or bottom edge of a plot rectangle, 1 at the right or top edge) to
// pixels and draws lines, series with clipping, spectrum bars, axis labels,
// marker circles and selection ranges. The arithmetic lives in
// GraphGeometry; this class only draws what it computed.
//
// Operations on a wxDC draw on the caller's context and leave the pen, font
// and text colour they set in it. Operations on a wxBitmap open their own
// memory context on it. A failure while a line, a series, a bar or the
// circles are drawn is shown in a caution box and ends that call; nothing
// is reported to the caller.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "graphs/RealRect.h"
#include "graphs/Rect.h"

namespace Chroma {

class PaintSub {
public:
    // Scale labels in light Helvetica 12 pt, white text.
    PaintSub();
    ~PaintSub();
    PaintSub(const PaintSub&) = default;
    PaintSub& operator=(const PaintSub&) = default;

    // Unclamped mapping.
    wxPoint RealToPixel(Rect& rect, double x, double y);
    // Mapping kept one pixel inside the rectangle unless allowOutside.
    wxPoint RealToPixel(Rect& rect, double x, double y, bool allowOutside);
    // (px - left) / width and (bottom - py) / height.
    static double PixelToRealX(Rect& rect, int px);
    static double PixelToRealY(Rect& rect, int py);

    // One unclamped line; nothing when a coordinate is not finite.
    void LineTo(wxDC& dc, wxPen pen, Rect& rect, double x1, double y1, double x2, double y2);
    // A series at evenly spaced x.
    void LineTo(wxDC& dc, wxPen pen, Rect& rect, const std::vector<double>& ys, bool allowOutside);
    // A series at xs (evenly spaced unless xs holds one value per y),
    // clipped to the plot, consecutive points of one pixel column merged.
    void LineTo(wxDC& dc, wxPen pen, Rect& rect, const std::vector<double>& ys, const std::vector<double>& xs,
                bool allowOutside);
    // One bar of a spectrum, on an even column, clear of the frame's lines.
    void LineTo_Spectrum(wxDC& dc, wxPen pen, Rect& rect, double x1, double y1, double x2, double y2);
    // The bars of a whole spectrum, bar i from (xs[i], 0) to (xs[i],
    // heights[i]): what one LineTo_Spectrum per bar draws, with the bars that
    // lie inside a longer one of their column left out (many more lines than
    // columns draw about one line per column).
    void LineTo_Spectrum(wxDC& dc, wxPen pen, Rect& rect, const std::vector<double>& xs,
                         const std::vector<double>& heights);

    // Text centred on x with its top at y, in the given font and colour.
    void DrawString_H(wxDC& dc, wxString text, Rect& rect, double x, double y, wxColour colour, wxFont font);
    void DrawString_H(wxDC& dc, wxString text, Rect& rect, double x, double y, wxFont font);
    // Y-axis label in the context's font, its right end at left + xOffset.
    void DrawString_V(wxDC& dc, wxString text, Rect& rect, double xOffset, double y, wxColour colour);
    void DrawString_V(wxDC& dc, wxString text, Rect& rect, double xOffset, double y);
    // Text rotated by angle degrees at (x, y), in the scale font.
    void DrawString_Rotated(wxDC& dc, wxString text, Rect& rect, double x, double y, double angle, wxColour colour);
    void DrawString_Rotated(wxDC& dc, wxString text, Rect& rect, double x, double y, double angle);

    // One filled circle per value, evenly spread over the plot.
    void DrawCircle(wxBitmap& bitmap, Rect& rect, std::vector<double> ys, wxPen pen, wxBrush brush);
    // The range filled (anti-aliased, with the brush's alpha); the
    // horizontal and the vertical edges stroked as chosen.
    void DrawSelectionRectangle(wxBitmap& bitmap, Rect rect, RealRect& range, wxPen pen, wxBrush brush,
                                bool horizontalEdges, bool verticalEdges);
    // The range filled with its side edges, a numbered marker on top of
    // each side.
    void DrawRangeRectangle(wxBitmap& bitmap, Rect rect, RealRect& range, wxPen pen, wxBrush fill, wxBrush marker,
                            int number);

    // y on the line through the two points at x; y is left as it is when
    // (x2 - x1) (x - x1) is 0.
    void GetIntersectionPointY(double x1, double y1, double x2, double y2, double x, double& y);
    // x on the line through the two points at y; x is left as it is for a
    // horizontal line.
    void GetIntersectionPointX(double x1, double y1, double x2, double y2, double y, double& x);

    // With invert, the inverse of the background; else black on a light
    // background and white on a dark one.
    wxColour Get_ForeColor(bool invert, wxColour background);

    // Modal caution box with the text.
    void ShowMessage(wxString text);

    wxFont getScaleFont() { return m_scaleFont; }
    void setScaleFont(wxFont font) { m_scaleFont = font; }
    wxBrush getFontColor() { return m_fontColor; }
    void setFontColor(wxBrush brush) { m_fontColor = brush; }
    Rect get_ScaleRect() { return m_scaleRect; }
    void set_ScaleRect(Rect rect) { m_scaleRect = rect; }

private:
    void DrawSeries(wxDC& dc, const wxPen& pen, const Rect& rect, const std::vector<double>& ys,
                    const std::vector<double>& xs, bool allowOutside);

    wxFont m_scaleFont;
    wxBrush m_fontColor;
    Rect m_scaleRect;
};

}  // namespace Chroma
