// Renderer of the trend graphs: operations that draw measurement trends
// into new bitmaps, and the drawing state of one renderer (the plot
// rectangle, the scale font and the drawing object).
//
// A renderer first makes the empty graph with Gridline, which sets its
// state; it then draws its series, scale labels, legend and axis titles on
// that bitmap with the operations below, which read that state. So one
// graph is finished before the next is started on the same renderer. The
// values of the last Gridline stay until the next one; a view that converts
// pointer positions on its graph keeps its own renderer.
//
// The font and the drawing object are made on first use (after the toolkit
// has started): the scale font is light Helvetica 10 pt until a Gridline
// sets its own, the drawing object a default PaintSub. The static draws of
// the waveform graphs use a renderer of their own for each call. GUI thread
// only; a renderer is not locked.
#pragma once

#include <map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "core/ConfigEnums.h"
#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"
#include "graphs/AxisScale.h"
#include "graphs/FirstUse.h"
#include "graphs/PaintSub.h"
#include "graphs/Rect.h"
#include "graphs/SelectionBox.h"
#include "graphs/WaveformGraphType.h"

namespace Chroma {

class TrendGraph {
public:
    TrendGraph();
    TrendGraph(const TrendGraph&) = delete;
    TrendGraph& operator=(const TrendGraph&) = delete;

    // Texts of the times of count samples that span 1 / frequencyResolution s.
    static void GetWaveformXLabels(int count, float frequencyResolution, std::vector<wxString>& labels,
                                   bool threeDecimals);
    // Appends the times in seconds of count samples that span
    // 1 / frequencyResolution s (single precision, as the graphs place them).
    static void GetWaveformTimeArray(int count, float frequencyResolution, std::vector<double>& times);
    // One text per value, "%f" or "%.3f"; count is not used.
    static void GetWaveformTimeLabels(int count, std::vector<double> values, std::vector<wxString>& labels,
                                      bool threeDecimals);
    // Two neighbouring labels are equal (the last one is not compared).
    static bool HasSameLabel(std::vector<wxString>& labels);
    static bool IsEqual(double a, double b, double tolerance);
    // The series cut to the scale's custom X range (milliseconds) with one
    // sample beyond each end; copied whole when X is automatic or the times
    // do not match. With a trend (series3) every sample from the first on is
    // kept, so that the trend stays aligned with the sample index.
    static void GetScaledData(std::vector<double>& series1, std::vector<double>& series2, std::vector<double>& series3,
                              std::vector<double>& times, std::vector<double>& out1, std::vector<double>& out2,
                              std::vector<double>& out3, std::vector<double>& outTimes, AxisScale scale);
    static void GetScaledData(std::vector<double>& values, std::vector<double>& times, std::vector<double>& outValues,
                              std::vector<double>& outTimes, AxisScale scale);
    // The empty time graph: background, dotted grid with the time ticks,
    // time labels and title, frame and, for export, a legend right of it.
    // Sets PixelRect and the scale fonts.
    wxBitmap Gridline_Waveform(int width, int height, int count, float unused, int horizontalDivisions, int layout,
                               wxColour background, AxisScale& scale, bool scaleTimeUnit, std::vector<double> times,
                               bool forExport, double imageScale, WaveformGraphType graphType);
    // The waveform tab: the unfiltered and weighted series of channels 0 to
    // 4 (0 to 2 on the left axis, 3 and 4 on the right). Writes every
    // automatic pair it uses. Drawn on a renderer of its own.
    static wxBitmap DrawWaveformTrend(float unused, int width, int height,
                                      std::map<int, std::vector<double>>& unfiltered,
                                      std::map<int, std::vector<double>>& weighted, wxColour background,
                                      AxisScale& scale, std::vector<bool> showUnfiltered,
                                      std::vector<bool> showWeighted, std::vector<double> times, int circuit,
                                      int sensor, int luminanceUnit, bool forExport, double imageScale,
                                      WaveformGraphType graphType);
    // The JEITA tab's luminance waveform, drawn on a renderer of its own.
    static wxBitmap Draw(float frequencyResolution, int width, int height, std::vector<double>& values,
                         wxColour background, AxisScale& scale, int circuit, int luminanceUnit,
                         WaveformGraphType graphType);
    // The VRR graph: luminance and filtered series on the left axis, the
    // flicker trend on the right one, shifted by the time of the trend's
    // first sample. Writes the ranges it used into the automatic pairs.
    wxBitmap DrawVRRTrend(float samplingFrequency, int width, int height, std::vector<double>& luminance,
                          std::vector<double>& filtered, std::vector<double>& trend, wxColour background,
                          AxisScale& scale, bool showLuminance, bool showFiltered, bool showTrend,
                          std::vector<double> times, int circuit, int sensor, int unit, bool forExport,
                          double imageScale);
    // Transparent overlay of the VRR graph: the box being dragged and the
    // stored ranges, the selected one last in the accent colour.
    wxBitmap DrawVRRTrendRangeSelection(float samplingFrequency, int width, int height, std::vector<double>& luminance,
                                        std::vector<double>& filtered, std::vector<double>& trend, wxColour background,
                                        AxisScale& scale, std::vector<double> times, int circuit, int sensor, int unit,
                                        SelectionBox current, SelectionBox* ranges, int rangeCount, int, double);
    // A pointer position on the last VRR graph this renderer drew as axis
    // values, within the active pairs; X in milliseconds, snapped to a
    // sample when asked.
    double VRRPixelToXValue(AxisScale& scale, std::vector<double> times, int px, bool snap);
    double VRRPixelToY1Value(AxisScale& scale, int py);
    double VRRPixelToY2Value(AxisScale& scale, int py);
    // Transparent overlay with the zoom box over a waveform tab graph of
    // width x height (its plot computed as the graph computes it).
    static wxBitmap DrawWaveformTrendZoomSelection(int width, int height,
                                                   std::map<int, std::vector<double>>& unfiltered,
                                                   std::map<int, std::vector<double>>& weighted, AxisScale& scale,
                                                   std::vector<double> times, SelectionBox box);
    // Plot rectangle of the graph being drawn.
    Rect PixelRect;
    // Font of the scale labels, numbers, legends and titles.
    FirstUse<wxFont> ScaleFont;
    FirstUse<PaintSub> Sub;

    // The value's position on the axis' active pair (automatic when the
    // axis' flag is set, custom otherwise) as a fraction in 0..1.
    static double XValueToPixel(AxisScale& scale, double value);
    static double Y1ValueToPixel(AxisScale& scale, double value);
    static double Y2ValueToPixel(AxisScale& scale, double value);

    // The empty graph of count measurements: background, dotted grid of
    // X divisions by yDivisions, frame, the measurement numbers and the X
    // title. Sets PixelRect to the layout's plot and the scale font to 8 %
    // of its height. A width or height below 1 gives a 1 x 1 bitmap of the
    // background with nothing drawn (the state still set).
    wxBitmap Gridline(int width, int height, int count, int yDivisions, int layout, wxColour background);
    // Gridline keeps the last few background-and-dots grids it drew and
    // draws the next graph of the same size, layout, divisions and
    // background on a copy; an empty graph asked for twice running with the
    // same arguments and title it keeps whole and gives again (the caller's
    // drawing lands on a copy). This forgets them.
    void ForgetGrids();
    // Plot rectangle of a layout (0 to 4; any other value is 0).
    static Rect GetGridlineRect(int width, int height, int layout);

    // The operations on a wxDC draw on a memory context opened on a Gridline
    // bitmap and leave in it the font, text colour, brush and pen they set.
    //
    // Top, middle and bottom label left of the plot (and a fourth above the
    // top when the list has one).
    void DrawScale(wxDC& dc, const std::vector<wxString>& labels, wxColour background);
    // The same on both sides of the plot.
    void DrawScale(wxDC& dc, const std::vector<wxString>& leftLabels, const std::vector<wxString>& rightLabels,
                   wxColour background);
    // Labels from the bottom edge (first) to the top edge (last), evenly
    // spaced, their right ends xOffset pixels right of the plot's left edge.
    void DrawScale(wxDC& dc, const std::vector<wxString>& labels, wxColour background, double xOffset);
    // Grows size to the width and height of the widest label (in the scale
    // font, which it sets on the context).
    void GetExtentsOfWidestString(wxDC& dc, const std::vector<wxString>& labels, wxSize& size);
    // One short line in pens[i] and labels[i] per entry, right of the plot.
    void DrawLegend(wxDC& dc, const std::vector<wxString>& labels, std::vector<wxPen>& pens, wxColour background);
    // The axis title, rotated to read upwards, in cyan: centred on the plot's
    // vertical middle outside the widest of the side's labels (measured in
    // the scale font, so placeholder labels place it as real ones would).
    void DrawLeftAxisTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels);
    void DrawRightAxisTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels);

    // Step to which an automatic maximum is rounded up (0.001 to 10000).
    static double GetMagnification(double value);
    static int GetMagnification(int value);
    // Widens (*min, *max), which the caller sets, to take in every value.
    static void AdjustMinMaxRange(std::vector<double>& values, double* max, double* min);
    // The graph with a centred black box and the text in white over it;
    // a bitmap without pixels is returned unchanged.
    static wxBitmap Placeholder(wxBitmap& graph, wxString text);

    // JEITA/VESA levels on the fixed -70 ... 0 dB scale; levels below it and
    // invalid ones at the bottom edge, levels above it clipped at the top.
    wxBitmap Draw(int width, int height, const std::vector<MX_SDK::JEITA_MeasureData>& results, wxColour background);
    // FMA values on a scale from 0 to the greatest value rounded up to a
    // multiple of 5 (at least 5); invalid values at the bottom edge.
    wxBitmap Draw(int width, int height, const std::vector<MX_SDK::FMA_MeasureData>& results, wxColour background);

    // The colour results of one display mode against the measurement number:
    // 0 Lv, x, y; 1 Tcp, duv; 5 Lv, u', v'; 7 X, Y, Z; 9 dominant wavelength,
    // purity; any other mode as 0. unit (1 cd/m2, 0 fL) names the Lv axis.
    // The left axis uses the scale's X slot and the right axis its Y1 slot;
    // the automatic pairs of the axes drawn are written back when there is at
    // least one result.
    wxBitmap Draw(int width, int height, const std::vector<MX_SDK::ColorMeasureData>& results, wxColour background,
                  tagDisplayModes mode, int unit, AxisScale& scale);

    // The gain of a user weighting factor over frequency (point i at
    // start + i * step Hz, up to 2000 Hz) on an axis of 0 ... 2.2, 5.5 or
    // 11.0; an empty series, or a step that is not positive, gives the grid
    // and the titles only.
    wxBitmap Draw_Sensitivity(int width, int height, std::vector<double>& gains, double start, double end, double step);
    wxBitmap Gridline_Sensitivity(int width, int height);
    // Top of the gain axis for the largest gain drawn.
    static double GetWFAdjustedMax(double maxGain);
    // Its phase in degrees, on -180 ... 180, or -1080 ... 180 when a phase
    // lies below -180.
    wxBitmap Draw_Phase(int width, int height, std::vector<double>& phases, double start, double end, double step);
    wxBitmap Gridline_Phase(int width, int height, bool extended);
    // The values of a sync-assist scan (spreads in %, newest last) against
    // the measurement number, on 0 ... the largest value rounded up to 0.1.
    wxBitmap Draw_SyncAssist(int width, int height, std::vector<double>& values);

private:
    // A grid as Gridline draws it before its texts and frame, the background
    // and the dotted lines, with what it was drawn for.
    struct Grid {
        int width, height, layout, xDivisions, yDivisions;
        wxColour background;
        wxBitmap bitmap;
    };
    // The last grids drawn, the newest first.
    std::vector<Grid> m_grids;
    // What Gridline was last asked for, and from the second time running
    // the graph it gave: a view repainted without new results asks for the
    // same one again.
    struct Frame {
        int width = 0, height = 0, count = 0, yDivisions = 0, layout = 0;
        wxColour background;
        wxString title;
        wxBitmap bitmap;
    };
    Frame m_frame;
    // The last pictures the colour graph gave, kept to be drawn on again
    // once nothing else holds them (the control shows the newest).
    std::vector<wxBitmap> m_spareCanvases;
    // Has graph, when others hold it too, drawn on a spare canvas of its
    // size that no one else holds, and replaced by that canvas; else the
    // drawing context copies it to a new bitmap of its own.
    void UseSpareCanvas(wxBitmap& graph);
    void KeepCanvas(const wxBitmap& graph);
    // The grid for the arguments, drawn or kept, as the first of the kept
    // ones.
    const wxBitmap& KeptGrid(int width, int height, int layout, int xDivisions, int yDivisions,
                             const wxColour& background);

    // The two waveform graphs on this renderer.
    wxBitmap RenderWaveformTrend(int width, int height, std::map<int, std::vector<double>>& unfiltered,
                                 std::map<int, std::vector<double>>& weighted, wxColour background, AxisScale& scale,
                                 std::vector<bool> showUnfiltered, std::vector<bool> showWeighted,
                                 std::vector<double> times, int circuit, int sensor, int luminanceUnit, bool forExport,
                                 double imageScale, WaveformGraphType graphType);
    wxBitmap RenderWaveform(float frequencyResolution, int width, int height, std::vector<double>& values,
                            wxColour background, AxisScale& scale, int circuit, int luminanceUnit,
                            WaveformGraphType graphType);
    // The series of each mode, drawn on a Draw bitmap.
    void XYZ(const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
             AxisScale& scale);
    void _xyLv(int unit, const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
               AxisScale& scale);
    void _uv(int unit, const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
             AxisScale& scale);
    void _duvT(const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
               AxisScale& scale);
    void _ldPe(const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
               AxisScale& scale);

    // The readable colour as the context's text colour and solid brush, the
    // scale font as its font.
    void PrepareLabels(wxDC& dc, wxColour background);
    int ScaleFontHeight();
    void DrawAxisTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels, bool rightSide);
    // Grid of the gain and phase graphs with rowHeight between horizontal
    // lines.
    wxBitmap WeightingGrid(int width, int height, double rowHeight);
    // The series and frequency labels of a gain or phase graph.
    void DrawWeightingCurve(wxDC& dc, const std::vector<double>& scaled, int count, double start, double end,
                            double step);
    void DrawWeightingTitles(wxDC& dc, const wxString& yTitle);
    // White on any background but the white one, where it is black.
    static wxColour FlickerSeriesColour(const wxColour& background);
    // A waveform graph's left and right axis titles.
    void DrawWaveformLeftTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels);
    void DrawWaveformRightTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& left,
                                const std::vector<wxString>& right, double imageScale);
};

}  // namespace Chroma
