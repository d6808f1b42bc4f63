// The VRR graph: luminance, filtered series and flicker trend over time, the
// overlay of the dragged box and the stored ranges, and the conversion of
// pointer positions on the graph to axis values.
#include <algorithm>
#include <cstring>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>

#include "core/Formatter.h"
#include "graphs/GraphGeometry.h"
#include "graphs/PaintSub.h"
#include "graphs/RealRect.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGeometry.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

namespace WG = WaveformGeometry;

// Same red, green and blue as the dragged box below, here marking the stored range that is
// selected.
const wxColour kAccent(43, 144, 169);

wxColour TitleColour() { return wxColour(0, 255, 255); }

wxString Number(double v) { return Formatter::FormatByMaxNumExponential(v, 6); }

// Points of a series at the times (shifted by offset), over their common
// length.
void Points(const std::vector<double>& values, const std::vector<double>& times, double offset, double yMax,
            double yMin, double xMin, double xMax, std::vector<double>& ys, std::vector<double>& xs)
{
    // Lengths may differ, for example after a cut, so surplus entries of the longer vector are
    // dropped instead of being read past the end of the shorter.
    const size_t n = std::min(values.size(), times.size());
    ys.resize(n);
    xs.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Maps the range to 0..1: with yMin 20 and yMax 60 a value of 30 becomes 0.25. Values
        // outside the range fall below 0 or above 1. The limits must differ, because their
        // difference is the divisor.
        ys[i] = (values[i] - yMin) / (yMax - yMin);
        xs[i] = (times[i] + offset - xMin) / (xMax - xMin);
    }
}

// Picks the limits in force, in milliseconds. The automatic ones are whatever the last draw stored
// in the scale, so a graph has to be drawn before its overlay or pointer values make sense.
void ActiveX(const AxisScale& s, double& max, double& min)
{
    max = s.isAutoX ? s.autoMaxX : s.customMaxX;
    min = s.isAutoX ? s.autoMinX : s.customMinX;
}
void ActiveY1(const AxisScale& s, double& max, double& min)
{
    max = s.isAutoY1 ? s.autoMaxY1 : s.customMaxY1;
    min = s.isAutoY1 ? s.autoMinY1 : s.customMinY1;
}
void ActiveY2(const AxisScale& s, double& max, double& min)
{
    max = s.isAutoY2 ? s.autoMaxY2 : s.customMaxY2;
    min = s.isAutoY2 ? s.autoMinY2 : s.customMinY2;
}

}  // namespace

// Cuts the series to the X range, lets Gridline_Waveform set up the plot, then draws luminance and
// filtered against Y1 and the trend against Y2. The limits used go back to the caller through
// scale, where the overlay and the pixel conversions read them.
wxBitmap TrendGraph::DrawVRRTrend(float /*samplingFrequency*/, int width, int height, std::vector<double>& luminance,
                                  std::vector<double>& filtered, std::vector<double>& trend, wxColour background,
                                  AxisScale& scale, bool showLuminance, bool showFiltered, bool showTrend,
                                  std::vector<double> times, int circuit, int sensor, int unit, bool forExport,
                                  double imageScale)
{
    // Computed from the uncut filtered and trend sizes, hence before GetScaledData. It is later
    // added to the trend's times alone.
    const double offset = WG::TrendOffset(times, filtered.size(), trend.size());
    std::vector<double> cutLuminance, cutFiltered, cutTrend, cutTimes;
    GetScaledData(luminance, filtered, trend, times, cutLuminance, cutFiltered, cutTrend, cutTimes, scale);

    // Has to come before any other drawing: it sets PixelRect and ScaleFont, which everything
    // below relies on.
    wxBitmap bitmap = Gridline_Waveform(width, height, static_cast<int>(luminance.size()), 0.0f, 4, 4, background,
                                        scale, true, cutTimes, forExport, imageScale, VRRTrend);
    if (width < 1 || height < 1)
        return bitmap;
    wxMemoryDC dc(bitmap);
    dc.SetFont(ScaleFont);
    // With fewer than two samples no scale is drawn, and this placeholder gives the titles a label
    // width to keep clear of.
    std::vector<wxString> left{"10.0000", "", "", "", ""}, right = left;
    PaintSub& sub = Sub;

    double y1Max = 0.0, y1Min = 0.0, y2Max = 0.0, y2Min = 0.0, xMax = 0.0, xMin = 0.0;
    if (luminance.size() >= 2) {
        // A custom X range can leave no samples at all. The automatic Y ranges then come from the
        // whole series.
        const bool cutEmpty = cutLuminance.empty();
        if (scale.isAutoY1) {
            // Both series share Y1 and count whether or not they are shown, so hiding one does not
            // rescale the axis.
            const WG::Range r =
                WG::VrrAutoRange({cutEmpty ? &luminance : &cutLuminance, cutEmpty ? &filtered : &cutFiltered});
            y1Max = r.upper;
            y1Min = r.lower;
        } else {
            y1Max = scale.customMaxY1;
            y1Min = scale.customMinY1;
        }
        if (scale.isAutoY2) {
            const WG::Range r = WG::VrrAutoRange({cutEmpty ? &trend : &cutTrend});
            y2Max = r.upper;
            y2Min = r.lower;
        } else {
            y2Max = scale.customMaxY2;
            y2Min = scale.customMinY2;
        }
        if (scale.isAutoX) {
            // The X range comes from the times only where there are some.
            xMin = times.empty() ? 0.0 : times.front();
            xMax = times.empty() ? 0.0 : times.back();
        } else {
            // The scale holds milliseconds while the times are in seconds: 500 becomes 0.5 here,
            // and the limits are multiplied by 1000 again when stored.
            xMin = scale.customMinX / 1000.0;
            xMax = scale.customMaxX / 1000.0;
        }
        // The auto fields receive the range actually drawn, even when it was a custom one.
        scale.autoMaxY1 = y1Max;
        scale.autoMinY1 = y1Min;
        scale.autoMaxY2 = y2Max;
        scale.autoMinY2 = y2Min;
        scale.autoMaxX = xMax * 1000.0;
        scale.autoMinX = xMin * 1000.0;

        std::vector<double> ys, xs;
        if (showLuminance) {
            const wxColour colour =
                background == BackColor::Rev_Spectrum ? CustomGraphColor::Black : CustomGraphColor::White;
            Points(cutLuminance, cutTimes, 0.0, y1Max, y1Min, xMin, xMax, ys, xs);
            sub.LineTo(dc, wxPen(colour, 1, wxPENSTYLE_SOLID), PixelRect, ys, xs, false);
        }
        if (showTrend) {
            Points(cutTrend, cutTimes, offset, y2Max, y2Min, xMin, xMax, ys, xs);
            sub.LineTo(dc, wxPen(CustomGraphColor::Malachite, 1, wxPENSTYLE_SOLID), PixelRect, ys, xs, false);
        }
        // This DrawScale overload takes its labels from the upper limit down to the lower, with
        // the middle between them.
        left = {Number(y1Max), Number((y1Max + y1Min) / 2), Number(y1Min), "", ""};
        right = {Number(y2Max), Number((y2Max + y2Min) / 2), Number(y2Min), "", ""};
        DrawScale(dc, left, right, background);
    }

    const Rect& r = PixelRect;
    dc.SetFont(ScaleFont);
    const wxString leftTitle = wxGetTranslation(WG::VrrLeftTitleKey(circuit, sensor, unit));
    const wxSize leftText = dc.GetTextExtent(leftTitle);
    wxSize widest(0, 0);
    GetExtentsOfWidestString(dc, left, widest);
    // The title is turned by 90 degrees, so its text height is the width it takes up. It stands
    // left of the widest label with a further gap of 4% of the plot width.
    const int leftX = static_cast<int>(
        static_cast<float>((r.getLeft() - (leftText.GetHeight() + widest.GetWidth())) + r.getWidth() * -0.04));
    dc.SetTextForeground(TitleColour());
    // Rotated text runs upwards from its origin, so the origin lies half the title's length below
    // the plot's middle. With top 20, plot height 200 and text width 80 it is at 160, and the
    // title covers 160 up to 80, centred on 120.
    dc.DrawRotatedText(leftTitle, leftX, r.getTop() + leftText.GetWidth() / 2 + r.getHeight() / 2, 90);

    const wxString rightTitle = wxGetTranslation("GRAPH_VRRF_TREND_AXIS_LABEL");
    const wxSize rightText = dc.GetTextExtent(rightTitle);
    GetExtentsOfWidestString(dc, right, widest);
    const int k = imageScale < 1.0 ? 3 : 2;
    dc.SetTextForeground(TitleColour());
    dc.DrawRotatedText(rightTitle, r.getRight() + k * rightText.GetHeight() + widest.GetWidth(),
                       r.getTop() + rightText.GetWidth() / 2 + r.getHeight() / 2, 90);

    // Drawn last, so that it lies over the luminance and trend lines. This also runs when the
    // block above was skipped: the limits are then all zero, and the equal-limits branch puts the
    // points at 0 instead of dividing by zero.
    if (showFiltered && !cutFiltered.empty()) {
        std::vector<double> ys, xs;
        if (y1Max != y1Min) {
            Points(cutFiltered, cutTimes, 0.0, y1Max, y1Min, xMin, xMax, ys, xs);
        } else {
            ys.assign(cutFiltered.size(), 0.0);
            xs.assign(cutFiltered.size(), 0.0);
        }
        sub.LineTo(dc, wxPen(CustomGraphColor::DazzleRose, 1, wxPENSTYLE_SOLID), PixelRect, ys, xs, false);
    }
    // The bitmap must be released from the memory DC before it is handed on.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap TrendGraph::DrawVRRTrendRangeSelection(float /*samplingFrequency*/, int width, int height,
                                                std::vector<double>& luminance, std::vector<double>& /*filtered*/,
                                                std::vector<double>& /*trend*/, wxColour /*background*/,
                                                AxisScale& scale, std::vector<double> /*times*/, int /*circuit*/,
                                                int /*sensor*/, int /*unit*/, SelectionBox current,
                                                SelectionBox* ranges, int rangeCount, int, double)
{
    // The same plot as the graph's, so that both bitmaps line up.
    PixelRect = WG::PlotRect(width, height, VRRTrend);
    // Raised to at least 1 because an image needs a positive size. PixelRect above was computed
    // from the size as passed in.
    width = std::max(width, 1);
    height = std::max(height, 1);
    wxImage image(width, height);
    image.InitAlpha();
    // Zero alpha makes the whole image transparent, so that the graph beneath shows wherever
    // nothing is drawn.
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    wxBitmap bitmap(image, -1, 1.0);
    if (luminance.empty())
        return bitmap;
    PaintSub& sub = Sub;
    double xMax = 0, xMin = 0;
    ActiveX(scale, xMax, xMin);

    if (current.isShown) {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        // Kind 0 takes the box's own start and end, and kind 1 spans the full width. With any
        // other kind both ends stay 0.
        if (current.kindX == 0) {
            x1 = GraphGeometry::AxisFraction(xMax, xMin, current.startX);
            x2 = GraphGeometry::AxisFraction(xMax, xMin, current.endX);
        } else if (current.kindX == 1) {
            x2 = 1.0;
        }
        // Kinds 0 and 1 measure the box against Y1 and Y2 respectively, and kind 2 spans the full
        // height.
        if (current.kindY == 0 || current.kindY == 1) {
            double yMax = 0, yMin = 0;
            if (current.kindY == 0)
                ActiveY1(scale, yMax, yMin);
            else
                ActiveY2(scale, yMax, yMin);
            y1 = GraphGeometry::AxisFraction(yMax, yMin, current.startY);
            y2 = GraphGeometry::AxisFraction(yMax, yMin, current.endY);
        } else if (current.kindY == 2) {
            y2 = 1.0;
        }
        RealRect range(x1, y1, x2, y2);
        sub.DrawSelectionRectangle(
            bitmap, PixelRect, range, wxPen(wxColour(43, 144, 169, 255), 2, wxPENSTYLE_SHORT_DASH),
            wxBrush(wxColour(43, 144, 169, 128), wxBRUSHSTYLE_SOLID), current.kindY != 2, current.kindX != 1);
    }

    // A stored range covers the full plot height. Its fill has alpha 10 of 255, which keeps the
    // curves readable through it.
    auto drawRange = [&](const SelectionBox& box, int number, const wxColour& colour) {
        RealRect range(WG::RangeFraction(xMax, xMin, box.startX), 0.0, WG::RangeFraction(xMax, xMin, box.endX), 1.0);
        const wxColour solid(colour.Red(), colour.Green(), colour.Blue(), 255);
        const wxColour faint(colour.Red(), colour.Green(), colour.Blue(), 10);
        sub.DrawRangeRectangle(bitmap, PixelRect, range, wxPen(solid, 2, wxPENSTYLE_SHORT_DASH),
                               wxBrush(faint, wxBRUSHSTYLE_SOLID), wxBrush(solid, wxBRUSHSTYLE_SOLID), number);
    };
    int selected = -1;
    // Numbers follow the array position, so hidden ranges leave gaps: with the first and third
    // shown, the labels are 1 and 3. The selected range is held back and drawn after the loop,
    // over the others.
    for (int i = 0; ranges != nullptr && i < rangeCount; ++i) {
        if (!ranges[i].isShown)
            continue;
        if (ranges[i].isSelected) {
            selected = i;  // one range button is pressed at a time: the last one wins
            continue;
        }
        drawRange(ranges[i], i + 1, wxColour(255, 255, 255));
    }
    if (selected >= 0)
        drawRange(ranges[selected], selected + 1, kAccent);
    return bitmap;
}

// Reads PixelRect, so a draw must have set it for the current size. With limits 1000 and 3000, a
// pixel a quarter of the way across gives 1500.
double TrendGraph::VRRPixelToXValue(AxisScale& scale, std::vector<double> times, int px, bool snap)
{
    double max = 0, min = 0;
    ActiveX(scale, max, min);
    double v = (max - min) * PaintSub::PixelToRealX(PixelRect, px) + min;
    if (snap)
        v = WG::SnapToSample(v, times);
    // Clamped after snapping, since the sample snapped to may lie outside a zoomed range.
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    return v;
}

// Uses the Y1 limits of the last draw, or the custom ones. Unlike the X conversion, nothing is
// snapped to a sample here.
double TrendGraph::VRRPixelToY1Value(AxisScale& scale, int py)
{
    double max = 0, min = 0;
    ActiveY1(scale, max, min);
    return WG::PixelToValue(max, min, PaintSub::PixelToRealY(PixelRect, py));
}

double TrendGraph::VRRPixelToY2Value(AxisScale& scale, int py)
{
    double max = 0, min = 0;
    ActiveY2(scale, max, min);
    return WG::PixelToValue(max, min, PaintSub::PixelToRealY(PixelRect, py));
}

}  // namespace Chroma
