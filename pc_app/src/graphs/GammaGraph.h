// The gamma window's two graphs: each channel's measured response,
// normalised to 0..1, against the tone levels 0..255 with a target curve,
// and each channel's deviation from the target within +-range.
//
// The object holds the normalised curves and their tone levels; the gamma
// window fills them on its measurement thread and draws on the GUI thread.
// It holds no lock: its owner keeps a normalising and a drawing of the same
// object from overlapping. A drawing follows its grid on a bitmap of the
// same size.
#pragma once

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "core/CalibrationData.h"
#include "core/MeasureData.h"
#include "graphs/PaintSub.h"
#include "graphs/Rect.h"

namespace Chroma {

class GammaGraph {
public:
    GammaGraph();

    // The red curve from the X values, green and white from Y, blue from Z;
    // each sets the tone levels for its number of measurements.
    void XYZtoR(std::vector<MX_SDK::ColorMeasureData>& tones);
    void XYZtoG(std::vector<MX_SDK::ColorMeasureData>& tones);
    void XYZtoB(std::vector<MX_SDK::ColorMeasureData>& tones);
    void XYZtoW(std::vector<MX_SDK::ColorMeasureData>& tones);
    // The four curves from the lists red, green, blue, white; the tone
    // levels for the longest.
    void XYZtoRGBW(std::vector<std::vector<MX_SDK::ColorMeasureData>>& tones);

    // The empty gamma graph; the flag has no effect.
    wxBitmap Gridline(int width, int height, wxColour background, int scalePercent, bool);
    // One channel's measured points.
    void DrawDotDisplay(wxBitmap& bitmap, MX_SDK::ICIr channel, wxColour background);
    // The target curve in light grey; the int has no effect.
    void DrawSingleLine(wxBitmap& bitmap, int);
    // The empty difference graph; the flag and the last int have no effect.
    wxBitmap Gridline_Difference(int width, int height, wxColour background, double range, int scalePercent, bool, int);
    // One channel's differences, smoothed by a fit (and as points when
    // drawDots).
    void DrawDifferenceLine(wxBitmap& bitmap, std::vector<double>& differences, double range, int channel,
                            wxColour background, bool drawDots);
    // Empties the four curves and the tone levels; the target curve stays.
    void ClearGammaCurveData();
    // The curves from the lists, on an empty gamma graph.
    wxBitmap DrawSmoothLine(int width, int height, std::vector<std::vector<MX_SDK::ColorMeasureData>>& tones,
                            wxColour background);
    // A gamma graph with one channel's points and fitted curve.
    wxBitmap DrawSingleLine(int width, int height, MX_SDK::ICIr channel, wxColour background);
    // A legend of pens and labels, placed from a and b.
    void DrawLegend(wxDC& dc, std::vector<std::wstring> labels, wxString title, std::vector<wxPen>& pens,
                    wxColour background, int a, int b);

    Rect gammaRect;
    Rect diffRect;
    int fontSize;
    wxFont labelFont;
    PaintSub sub;
    std::vector<double> redValues;
    std::vector<double> greenValues;
    std::vector<double> blueValues;
    std::vector<double> whiteValues;
    std::vector<int> toneSteps;
    std::vector<double> targetCurve;

private:
    // The curve of a channel (0 red, 1 green, 2 blue, 3 white, any other red).
    std::vector<double>& Curve(int channel);
    // The channel's colour on the background (white is its inverse).
    wxColour ChannelColour(int channel, const wxColour& background);
    // Grid pen, font size, scale font and label colour of both grids, and
    // the cleared bitmap.
    wxBitmap PrepareGrid(int width, int height, const wxColour& background, int scalePercent);
};

}  // namespace Chroma
