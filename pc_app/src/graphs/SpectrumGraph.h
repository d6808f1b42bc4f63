// Renderer of the two frequency graphs: the flicker power spectrum (one
// vertical line per frequency, its height in dB) and the SVM amplitude
// spectrum of a waveform measurement (its height in the amplitude's unit),
// each as an empty grid or drawn with its lines and tick labels, and the
// spectrum's zoom box as a transparent overlay.
//
// Every operation returns a new 24-bit bitmap and keeps no reference to its
// arguments. The draws of one renderer share its state: the grids leave the
// plot rectangle, the scale font and the font and colour of the drawing
// object set for the draw that follows, and the power spectrum remembers its
// last usable Y range. A view keeps its own renderer, so that one graph's
// draw moves no other graph's plot or Y range. The zoom overlay computes the
// plot of the zoomable spectrum of its size itself. GUI thread only; a
// renderer is not locked.
//
// The font and the drawing object are made on first use (after the toolkit
// has started); the scale font is a null font until a grid assigns one.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "graphs/AxisScale.h"
#include "graphs/FirstUse.h"
#include "graphs/PaintSub.h"
#include "graphs/Rect.h"
#include "graphs/SelectionBox.h"

namespace Chroma {

class SpectrumGraph {
public:
    SpectrumGraph();
    SpectrumGraph(const SpectrumGraph&) = delete;
    SpectrumGraph& operator=(const SpectrumGraph&) = delete;

    // Plot rectangle of the graph drawn last.
    Rect PixelRect;
    // Font of the titles and tick labels.
    FirstUse<wxFont> ScaleFont;
    FirstUse<PaintSub> Sub;
    // The last usable Y range of the power spectrum (dB), 0 and 0 at start.
    double minY1_pre = 0.0;
    double maxY1_pre = 0.0;

    // The power spectrum of width x height pixels times sizeFactor: values in
    // dB at the ascending frequencies in Hz (parallel vectors). circuit is
    // the measurement circuit (1 flicker, 0 XYZ), weighted draws the lines in
    // the accent colour. fixedScale: no zoom, -70 to 0 dB, 0 to 70 or 0 to
    // 200 Hz, nothing written into the scale or the Y-range memory;
    // fullLeftMargin keeps the full left margin then. Otherwise the scale's
    // active pairs give the ranges, a Y range narrower than 1 dB is replaced
    // by the remembered one (also written into the custom Y1 pair), and the
    // ranges drawn are written into the automatic pairs. No values: the grid
    // alone.
    wxBitmap Draw(int width, int height, std::vector<double>& values, std::vector<double>& frequencies,
                  wxColour background, int circuit, bool weighted, AxisScale& scale, double sizeFactor, bool fixedScale,
                  bool fullLeftMargin);

    // The empty power spectrum: grid, frame and axis titles. The vector is
    // not read.
    wxBitmap Gridline(int width, int height, std::vector<double>* unused, wxColour background, int circuit,
                      bool fixedScale, bool fullLeftMargin);
    wxBitmap Gridline(int width, int height, wxColour background, int circuit, bool fixedScale, bool fullLeftMargin);

    // The SVM amplitude spectrum; the ranges drawn are written into the
    // scale's automatic pairs. The automatic amplitude range takes in finite
    // values only. No amplitudes or no frequencies: the grid alone, and the
    // scale is left as it is. The int is not read.
    wxBitmap DrawSVM(int width, int height, std::vector<double>& amplitudes, std::vector<double>& frequencies,
                     wxColour background, int unused, AxisScale& scale, double sizeFactor);

    // The empty SVM spectrum.
    wxBitmap GridlineSVM(int width, int height, wxColour background);

    // A fully transparent bitmap of width x height with the zoom box drawn
    // in the plot of a zoomable spectrum of that size (when it is shown):
    // a half-transparent fill with dashed edges, on the scale's active X and
    // Y1 pairs. The vectors are not read.
    static wxBitmap DrawZoomSelection(int width, int height, std::vector<double>& values,
                                      std::vector<double>& frequencies, AxisScale scale, SelectionBox selection);

    // The points to draw: all of them with the fixed scale, the automatic X
    // axis, no values or vectors of unequal length; else the points within
    // the custom X range and the nearest one on each side of it. The outputs
    // are replaced.
    static void GetScaledData(std::vector<double>& values, std::vector<double>& frequencies,
                              std::vector<double>& outValues, std::vector<double>& outFrequencies, AxisScale scale,
                              bool fixedScale);

    // Forgets the remembered Y range (both ends 0).
    void setDefaultYAxisValue();

    // The extent of the widest text in the scale font (the first of equal
    // widths), stored into size when it is wider than size already is.
    void GetExtentsOfWidestString(wxDC& dc, const std::vector<wxString>& texts, wxSize& size);
};

}  // namespace Chroma
