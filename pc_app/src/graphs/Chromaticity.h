// The CIE 1931 x, y and CIE 1976 u', v' chromaticity diagrams: the spectral
// locus of a standard observer with a colour impression inside it, an
// optional 0.1 grid and wavelength ticks, and measured points as small
// circles, rendered into square bitmaps.
//
// One object is one diagram: its chart sets its range, mapping and records
// for the points drawn on it afterwards, so a point is drawn on the bitmap of
// that object's latest chart. A view keeps its own, and a chart drawn on
// another object moves none of them. The colour conversions and the
// spectral tables keep no state and are static. GUI thread only; an object
// is not locked.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "graphs/CIEStandardObserver.h"
#include "graphs/ColorMatch.h"
#include "graphs/ColorSystem.h"
#include "graphs/RealRect.h"
#include "graphs/Rect.h"

namespace Chroma {

class Chromaticity {
public:
    // Runs Init(false).
    Chromaticity();

    // The colour systems, filled by Init. SE_Origin colours the diagram (its
    // x, y or its u'v' form); sRGB_D65 is the triangle of
    // ChromaticityDelta. The others are reference records only.
    ColorSystem CIE, sRGB_D65, sRGB_C, AdobeRGB, NTSC, PAL_SECAM, ITU_BT709, Apple, SE_Origin;

    // The diagram's range: 0.85 for x, y and 0.7 for u'v' on both axes.
    double _xMax = 0.85, _yMax = 0.85;
    static const double _xMin, _yMin;
    // Chart units 0 ... range (left = top = 0, right = bottom = the range).
    RealRect CIE1931xyRect;
    // The chart units and the plot in pixels of the current chart, with the
    // pixels per unit (i over x, j over y) and their inverses.
    RealRect FRealRect;
    Rect FPixelRect;
    double FiDeltaOverxDelta = 0, FjDeltaOveryDelta = 0, FxDeltaOveriDelta = 0, FyDeltaOverjDelta = 0;

    // The nine records and the range of the x, y or the u'v' form.
    void Init(bool uvDiagram);

    // A size x size diagram; the colour system, gamma and draw mode do not
    // change the drawing. A chart asked for twice running is kept: the same
    // chart again after that (a list's points plotted anew at one zoom) is
    // that bitmap, shared until a drawing context selects it, which copies
    // it.
    wxBitmap CIE1931xyChart(CIEStandardObserver observer, ColorSystem& colorSystem, double gamma, wxColour background,
                            int size, bool drawMode, bool grid, bool wavelengthLabels, bool uvDiagram);
    // A measured point of the current chart as a small white circle; points
    // outside the diagram's range are not drawn.
    void DrawPoint(wxBitmap& bitmap, double x, double y);
    // Many points, drawn as DrawPoint draws them one after the other, on one
    // drawing context. A point at the pixel of a later one is covered by it
    // and is left out, so the time follows the pixels the points reach
    // rather than their number; only the antialiased edges of a circle that
    // would have been drawn more than once show lighter.
    void DrawPoints(wxBitmap& bitmap, const std::vector<wxRealPoint>& points);

    // Chromaticity (x, y or u', v') of a spectral colour; (0, 0) outside the
    // tables.
    static void xyChromaticityCoordinates(CIEStandardObserver observer, int wavelength, double& x, double& y, bool uv);
    // The table row of a wavelength; all zero outside 360 ... 830 nm or for
    // an unknown observer.
    static ColorMatch Get_ColorMatch(CIEStandardObserver observer, int wavelength);
    // Fill colour (R, G, B) of a pixel of the current chart, inside the
    // locus or on its edge.
    std::vector<int> xytoRGB(ColorSystem colorSystem, int px, int py, bool inside);

    // Drawing in chart units of the current chart.
    void LineTo(wxMemoryDC& dc, wxPen pen, double x1, double y1, double x2, double y2);
    // Label centred on x, its top at y, in the context's text colour.
    void DrawString_H(wxMemoryDC& dc, wxString text, wxFont font, wxBrush brush, double x, double y);
    // Label right-aligned at x, centred on y (raised when y is 0).
    void DrawString_V(wxMemoryDC& dc, wxString text, wxFont font, wxBrush brush, double x, double y);
    // The wavelength tick from the tick end (x1, y1) to the locus point
    // (x2, y2) and its label beside the tick end, away from the locus.
    void ShowAnnotation(wxMemoryDC& dc, wxColour colour, wxFont font, double x1, double y1, double x2, double y2,
                        wxString text, bool uv);

    // Mapping of the current chart (rounding down) and its inverse.
    wxPoint RealToPixel(double x, double y);
    void PixelToReal(int px, int py, double& x, double& y);
    void CreateAxis(Rect pixels, RealRect units);

    // The sRGB_D65 triangle in magenta, then in cyan once more through its
    // corner pixels mapped back to chart units.
    void ChromaticityDelta(wxBitmap& bitmap);

    // det P and r, g, b with P (r, g, b) = (X, Y, Z), P's columns the
    // primaries' (x, y, 1 - x - y).
    static std::vector<double> XYZtoRGB(ColorSystem colorSystem, double X, double Y, double Z);
    // Those r, g, b as a display colour (see RGBtoColor).
    static wxColour XYZtoRGB(ColorSystem colorSystem, double X, double Y, double Z, double factor);
    // The sRGB colour of a chromaticity at Y = y.
    static wxColour xytoRGB(ColorSystem colorSystem, double x, double y);
    // r, g, b each clamped to 0..1 and scaled so that the largest is 255,
    // times factor (unless about 1); black when all three are at most 0.
    static wxColour RGBtoColor(double r, double g, double b, double factor);
    static float Clamp(float v, float low, float high);
    static bool InsideGamut(double r, double g, double b);

private:
    // What a chart's pixels depend on.
    struct ChartKey {
        CIEStandardObserver observer = CIE1931_2Degree;
        wxUint32 background = 0;
        int size = 0;
        bool grid = false, wavelengthLabels = false, uvDiagram = false;
        bool operator==(const ChartKey& o) const
        {
            return observer == o.observer && background == o.background && size == o.size && grid == o.grid &&
                   wavelengthLabels == o.wavelengthLabels && uvDiagram == o.uvDiagram;
        }
    };
    // The chart last drawn, and the one kept to be given again.
    ChartKey m_lastDrawnKey;
    bool m_drawnBefore = false;
    ChartKey m_keptChartKey;
    wxBitmap m_keptChart;
};

}  // namespace Chroma
