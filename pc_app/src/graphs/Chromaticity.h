// The CIE 1931 x, y and CIE 1976 u', v' chromaticity diagrams: the spectral
// locus of a standard observer with a colour impression inside it, an
// optional 0.1 grid and wavelength ticks, and measured points as small
// circles, rendered into square bitmaps.
//
// Everything is static. A chart sets the diagram's range and mapping (the
// geometry statics) for the points drawn on it afterwards, so a point is
// drawn on the bitmap of the latest chart of the same size and form. GUI
// thread only; the statics are not locked.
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
    static _ColorSystem CIE, sRGB_D65, sRGB_C, AdobeRGB, NTSC, PAL_SECAM, ITU_BT709, Apple, SE_Origin;

    // The diagram's range: 0.85 for x, y and 0.7 for u'v' on both axes.
    static double _xMax, _yMax;
    static const double _xMin, _yMin;
    // Chart units 0 ... range (left = top = 0, right = bottom = the range).
    static _RealRect _CIE1931xyRect;
    // The chart units and the plot in pixels of the current chart, with the
    // pixels per unit (i over x, j over y) and their inverses.
    static _RealRect _FRealRect;
    static _Rect _FPixelRect;
    static double _FiDeltaOverxDelta, _FjDeltaOveryDelta, _FxDeltaOveriDelta, _FyDeltaOverjDelta;

    // The nine records and the range of the x, y or the u'v' form.
    static void Init(bool uvDiagram);

    // A size x size diagram; the colour system, gamma and draw mode do not
    // change the drawing.
    static wxBitmap CIE1931xyChart(_CIEStandardObserver observer, _ColorSystem& colorSystem, double gamma,
                                   wxColour background, int size, bool drawMode, bool grid, bool wavelengthLabels,
                                   bool uvDiagram);
    // A measured point of the current chart as a small white circle; points
    // outside the diagram's range are not drawn.
    static void DrawPoint(wxBitmap& bitmap, double x, double y);
    // Many points, drawn as DrawPoint draws them one after the other, on one
    // drawing context. A point at the pixel of a later one is covered by it
    // and is left out, so the time follows the pixels the points reach
    // rather than their number; only the antialiased edges of a circle that
    // would have been drawn more than once show lighter.
    static void DrawPoints(wxBitmap& bitmap, const std::vector<wxRealPoint>& points);

    // Chromaticity (x, y or u', v') of a spectral colour; (0, 0) outside the
    // tables.
    static void xyChromaticityCoordinates(_CIEStandardObserver observer, int wavelength, double& x, double& y, bool uv);
    // The table row of a wavelength; all zero outside 360 ... 830 nm or for
    // an unknown observer.
    static _ColorMatch Get_ColorMatch(_CIEStandardObserver observer, int wavelength);
    // Fill colour (R, G, B) of a pixel of the current chart, inside the
    // locus or on its edge.
    static std::vector<int> xytoRGB(_ColorSystem colorSystem, int px, int py, bool inside);

    // Drawing in chart units of the current chart.
    static void LineTo(wxMemoryDC& dc, wxPen pen, double x1, double y1, double x2, double y2);
    // Label centred on x, its top at y, in the context's text colour.
    static void DrawString_H(wxMemoryDC& dc, wxString text, wxFont font, wxBrush brush, double x, double y);
    // Label right-aligned at x, centred on y (raised when y is 0).
    static void DrawString_V(wxMemoryDC& dc, wxString text, wxFont font, wxBrush brush, double x, double y);
    // The wavelength tick from the tick end (x1, y1) to the locus point
    // (x2, y2) and its label beside the tick end, away from the locus.
    static void ShowAnnotation(wxMemoryDC& dc, wxColour colour, wxFont font, double x1, double y1, double x2, double y2,
                               wxString text, bool uv);

    // Mapping of the current chart (rounding down) and its inverse.
    static wxPoint RealToPixel(double x, double y);
    static void PixelToReal(int px, int py, double& x, double& y);
    static void CreateAxis(_Rect pixels, _RealRect units);

    // The sRGB_D65 triangle in magenta, then in cyan once more through its
    // corner pixels mapped back to chart units.
    static void ChromaticityDelta(wxBitmap& bitmap);

    // det P and r, g, b with P (r, g, b) = (X, Y, Z), P's columns the
    // primaries' (x, y, 1 - x - y).
    static std::vector<double> XYZtoRGB(_ColorSystem colorSystem, double X, double Y, double Z);
    // Those r, g, b as a display colour (see RGBtoColor).
    static wxColour XYZtoRGB(_ColorSystem colorSystem, double X, double Y, double Z, double factor);
    // The sRGB colour of a chromaticity at Y = y.
    static wxColour xytoRGB(_ColorSystem colorSystem, double x, double y);
    // r, g, b each clamped to 0..1 and scaled so that the largest is 255,
    // times factor (unless about 1); black when all three are at most 0.
    static wxColour RGBtoColor(double r, double g, double b, double factor);
    static float Clamp(float v, float low, float high);
    static bool InsideGamut(double r, double g, double b);
};

}  // namespace Chroma
