// The waveform graphs: the empty time graph that the waveform, JEITA
// waveform and VRR graphs stand on, the series cut to a time range, the
// waveform tab's graph, the JEITA tab's series and the zoom overlay.
#include <algorithm>
#include <cstring>
#include <utility>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>

#include "core/Formatter.h"
#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "graphs/RealRect.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGeometry.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

namespace WG = WaveformGeometry;

wxColour TitleColour() { return wxColour(0, 255, 255); }

bool IsWhite(const wxColour& background) { return background == BackColor::Rev_Spectrum; }

std::vector<wxString> PlaceholderLabels() { return {"10.0000", "", "", "", ""}; }

wxString Number(double v) { return Formatter::FormatByMaxNumExponential(v, 6); }

// A key that is negative or beyond the end of the flags counts as hidden, so a short flag vector
// is no error.
bool Shown(const std::vector<bool>& flags, int key)
{
    return key >= 0 && static_cast<size_t>(key) < flags.size() && flags[key];
}

// Normalised points of a series over its times; the common length of both.
void Normalise(const std::vector<double>& values, const std::vector<double>& times, const WG::Range& y, double xMin,
               double xMax, std::vector<double>& ys, std::vector<double>& xs)
{
    // The shorter vector decides, so a series that does not match its times loses its tail and is
    // not read out of bounds.
    const size_t n = std::min(values.size(), times.size());
    ys.resize(n);
    xs.resize(n);
    for (size_t j = 0; j < n; ++j) {
        // Turns values and times into fractions of the plot: a time of 1.5 between 1 and 3 gives
        // 0.25. Both ranges must have distinct limits, as their widths are the divisors.
        ys[j] = (values[j] - y.lower) / (y.upper - y.lower);
        xs[j] = (times[j] - xMin) / (xMax - xMin);
    }
}

}  // namespace

// Cuts up to three series to the custom X range, along with their times. The cut appends to the
// outputs, so callers must pass them in empty. A series that is missing, or a second one of
// another length than the first, leaves its output empty in the cut.
void TrendGraph::GetScaledData(std::vector<double>& series1, std::vector<double>& series2, std::vector<double>& series3,
                               std::vector<double>& times, std::vector<double>& out1, std::vector<double>& out2,
                               std::vector<double>& out3, std::vector<double>& outTimes, AxisScale scale)
{
    const size_t n = series1.size();
    // With an automatic X range, or when series and times do not pair up one to one, everything is
    // copied whole. The early return also keeps times[i] within bounds in the loop below.
    if (scale.isAutoX || n == 0 || n != times.size()) {
        out1 = series1;
        outTimes = times;
        if (!series2.empty())
            out2 = series2;
        if (!series3.empty())
            out3 = series3;
        return;
    }
    // Custom limits are in milliseconds and the times in seconds, so 1500 becomes 1.5.
    const double min = scale.customMinX / 1000.0;
    const double max = scale.customMaxX / 1000.0;
    const bool withTrend = !series3.empty();
    auto take = [&](size_t j) {
        outTimes.push_back(times[j]);
        out1.push_back(series1[j]);
        if (series2.size() == n)
            out2.push_back(series2[j]);
        // The third series may be shorter than the first. The index check stops at its end while
        // the other series go on.
        if (withTrend && out3.size() < series3.size() && j < series3.size())
            out3.push_back(series3[j]);
    };
    bool taken = false;
    bool remembered = false;
    size_t rememberedIndex = 0;
    for (size_t i = 0; i < n; ++i) {
        // Without a third series, samples before the range are skipped and the latest one is
        // remembered. With one, they are kept too, so the output starts from the beginning of the
        // data.
        if (times[i] < min) {
            remembered = true;
            rememberedIndex = i;
            if (!withTrend)
                continue;
        }
        // The sample just before the range goes in first, so that the line enters from the left
        // edge. For times 0 to 5 and limits 1.5 and 3.5, the cut without a third series is 1, 2,
        // 3, 4.
        if (!taken && remembered)
            take(rememberedIndex);
        take(i);
        taken = true;
        // Tested after the sample is taken, so one point beyond the range is kept and the line
        // runs on to the right edge. The times must ascend, as the loop ends here.
        if (times[i] > max)
            break;
    }
}

// Single-series form. The empty second and third series make the cut skip early samples down to
// the last one before the range, and their outputs are thrown away.
void TrendGraph::GetScaledData(std::vector<double>& values, std::vector<double>& times, std::vector<double>& outValues,
                               std::vector<double>& outTimes, AxisScale scale)
{
    std::vector<double> none2, none3, scratch2, scratch3;
    GetScaledData(values, none2, none3, times, outValues, scratch2, scratch3, outTimes, scale);
}

// Prepares the plot for the render methods, which must call it before drawing: it sets PixelRect,
// ScaleFont and the font in Sub, then draws background, grid, time labels, frame and, for export,
// the legend. The scale is read here but not changed. The times are expected in seconds.
wxBitmap TrendGraph::Gridline_Waveform(int width, int height, int count, float /*unused*/, int horizontalDivisions,
                                       int /*layout*/, wxColour background, AxisScale& scale, bool scaleTimeUnit,
                                       std::vector<double> times, bool forExport, double imageScale,
                                       WaveformGraphType graphType)
{
    // Every caller passes layout 4, the time graphs' layout.
    PixelRect = WG::PlotRect(width, height, graphType);
    const wxFont font = MakeGraphFont(WG::ScaleFontSize(PixelRect, graphType, imageScale));
    ScaleFont = font;
    // Sub gets the font at full size. Only afterwards is ScaleFont reduced to 0.8 for small
    // images, so the two differ there: a 10 point font leaves ScaleFont at 8.
    Sub->setScaleFont(font);
    if (imageScale < 1.0)
        ScaleFont = font.Scaled(0.8f);

    // A graph control before its first layout: nothing to draw into.
    if (width < 1 || height < 1) {
        // Callers test the same width and height and return this one-pixel bitmap as it is.
        // PixelRect and the fonts have already been set by then.
        wxBitmap empty(1, 1, 24);
        wxMemoryDC dc(empty);
        dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
        dc.Clear();
        dc.SelectObject(wxNullBitmap);
        return empty;
    }

    // The legend gets extra width on the right. PixelRect was derived from the plain width, so the
    // plot stays where it is on screen.
    const int fullWidth = forExport ? width + WG::LegendWidth(width, imageScale) : width;
    wxBitmap bitmap(std::max(fullWidth, 1), height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(ScaleFont);
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();

    PaintSub& sub = Sub;
    const wxColour inverted = sub.Get_ForeColor(true, background);
    const wxColour readable = sub.Get_ForeColor(false, background);
    const wxPen grid(inverted, 1, wxPENSTYLE_DOT);

    WG::TimeTicks ticks;
    // An automatic range needs times to read its ends from, while a custom range can be ticked
    // without any.
    if (count > 0 && (!scale.isAutoX || !times.empty())) {
        const double xMin = scale.isAutoX ? times.front() : scale.customMinX / 1000.0;
        const double xMax = scale.isAutoX ? times.back() : scale.customMaxX / 1000.0;
        ticks = WG::Ticks(xMin, xMax);
    }

    // Without ticks the grid falls back to five evenly spaced vertical lines, and no time labels
    // are drawn.
    if (ticks.Empty()) {
        for (double x : {0.0, 0.25, 0.5, 0.75, 1.0})
            sub.LineTo(dc, grid, PixelRect, x, 0.0, x, 1.0);
    } else {
        // Lines are placed between the first and last major tick: for ticks 2, 3 and 4 the middle
        // one is at 0.5. The curves are placed by the X limits instead, so the two agree where the
        // outer ticks lie on those limits.
        const double first = ticks.major.front();
        const double span = ticks.major.back() - first;
        for (double t : ticks.major) {
            const double x = (t - first) / span;
            sub.LineTo(dc, grid, PixelRect, x, 0.0, x, 1.0);
        }
        for (double t : ticks.minor) {
            const double x = (t - first) / span;
            // Minor ticks at or past the last major tick would land on or outside the right edge,
            // which gets its own line below.
            if (x < 1.0)
                sub.LineTo(dc, grid, PixelRect, x, 0.0, x, 1.0);
        }
        sub.LineTo(dc, grid, PixelRect, 1.0, 0.0, 1.0, 1.0);
    }

    // Seconds is the unit named in the axis title when there are no ticks. Otherwise TimeLabels
    // chooses it, which is why the title is drawn after the labels.
    WG::TimeUnit unit = WG::TimeUnit::Seconds;
    if (!ticks.Empty()) {
        const WG::TimeAxis axis = WG::TimeLabels(ticks.major, scaleTimeUnit, graphType);
        unit = axis.unit;
        // Labels not marked as drawn are left out. The negative heights here and in the title put
        // the text below the plot, at 2% and 12% of its height.
        for (const WG::TimeLabel& label : axis.labels)
            if (label.drawn)
                sub.DrawString_H(dc, label.text, PixelRect, label.x, -0.02, readable, ScaleFont);
    }
    sub.DrawString_H(dc, wxGetTranslation(WG::TimeTitleKey(unit)), PixelRect, 0.5, -0.12, TitleColour(), ScaleFont);

    // Both ends are included, so 4 divisions give 5 lines, at 0, 0.25, 0.5, 0.75 and 1. The check
    // also keeps zero from becoming the divisor.
    if (horizontalDivisions > 0)
        for (int k = 0; k <= horizontalDivisions; ++k) {
            const double y = static_cast<double>(k) / horizontalDivisions;
            sub.LineTo(dc, grid, PixelRect, 0.0, y, 1.0, y);
        }

    // The solid frame comes after the dotted grid and covers the grid lines that run along the
    // edges.
    const wxPen frame(inverted, 1, wxPENSTYLE_SOLID);
    sub.LineTo(dc, frame, PixelRect, 0.0, 0.0, 0.0, 1.0);
    sub.LineTo(dc, frame, PixelRect, 1.0, 0.0, 1.0, 1.0);
    sub.LineTo(dc, frame, PixelRect, 0.0, 0.0, 1.0, 0.0);
    sub.LineTo(dc, frame, PixelRect, 0.0, 1.0, 1.0, 1.0);

    if (forExport) {
        dc.SetFont(ScaleFont);
        dc.SetTextForeground(readable);
        // The translated texts can differ in height, and the taller one sets the legend's layout.
        const int h = std::max(dc.GetTextExtent(wxGetTranslation("WAVEFORM_ORIGINAL_DATA_CHECK")).GetHeight(),
                               dc.GetTextExtent(wxGetTranslation("WAVEFORM_WEIGHTED_DATA_CHECK")).GetHeight());
        const WG::Legend legend = WG::ExportLegend(width, imageScale, h, graphType, IsWhite(background));
        size_t line = 0, text = 0;
        for (bool isText : legend.order) {
            if (isText) {
                dc.DrawText(wxGetTranslation(legend.texts[text].key), legend.texts[text].topLeft);
                ++text;
            } else {
                const WG::LegendLine& l = legend.lines[line++];
                dc.SetPen(wxPen(l.colour, l.width, wxPENSTYLE_SOLID));
                dc.DrawLine(l.from, l.to);
            }
        }
    }

    // Callers select this bitmap into a DC of their own, so it has to be released here first.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Places the title left of the widest label, so it needs the labels that were really drawn. The
// rotated text grows upwards from its origin, which therefore lies half the text's length below
// the plot's middle.
void TrendGraph::DrawWaveformLeftTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels)
{
    wxSize widest(0, 0);
    GetExtentsOfWidestString(dc, labels, widest);
    const wxSize text = dc.GetTextExtent(title);
    const Rect& r = PixelRect;
    const double x = r.getLeft() - (text.GetHeight() + widest.GetWidth()) - 0.04 * r.getWidth();
    const int y = r.getTop() + text.GetWidth() / 2 + r.getHeight() / 2;
    // The position passes through single precision before it is truncated, so a value a hair below
    // a whole pixel can still land on that pixel.
    dc.SetTextForeground(TitleColour());
    dc.DrawRotatedText(title, static_cast<int>(static_cast<float>(x)), y, 90);
}

// Mirrors the left title on the other side, measuring both label lists. Small images use a gap of
// 2.5 text heights instead of 1.
void TrendGraph::DrawWaveformRightTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& left,
                                        const std::vector<wxString>& right, double imageScale)
{
    wxSize widest(0, 0);
    GetExtentsOfWidestString(dc, left, widest);
    GetExtentsOfWidestString(dc, right, widest);
    const wxSize text = dc.GetTextExtent(title);
    const Rect& r = PixelRect;
    const double gap = imageScale < 1.0 ? 2.5 * text.GetHeight() : text.GetHeight();
    const int x = static_cast<int>(r.getRight() + gap + widest.GetWidth());
    const int y = r.getTop() + text.GetWidth() / 2 + r.getHeight() / 2;
    dc.SetTextForeground(TitleColour());
    dc.DrawRotatedText(title, x, y, 90);
}

// Renders on a temporary TrendGraph, so the PixelRect and fonts set while drawing do not reach any
// other graph object. The limits used come back through scale.
wxBitmap TrendGraph::DrawWaveformTrend(float /*unused*/, int width, int height,
                                       std::map<int, std::vector<double>>& unfiltered,
                                       std::map<int, std::vector<double>>& weighted, wxColour background,
                                       AxisScale& scale, std::vector<bool> showUnfiltered,
                                       std::vector<bool> showWeighted, std::vector<double> times, int circuit,
                                       int sensor, int luminanceUnit, bool forExport, double imageScale,
                                       WaveformGraphType graphType)
{
    TrendGraph graph;
    return graph.RenderWaveformTrend(width, height, unfiltered, weighted, background, scale, std::move(showUnfiltered),
                                     std::move(showWeighted), std::move(times), circuit, sensor, luminanceUnit,
                                     forExport, imageScale, graphType);
}

// Draws up to five series per map, under keys 0 to 4. Keys 0 to 2 use Y1, and 3 and 4 use Y2. Key
// 1 is the reference: its size decides whether anything is plotted, and its cut supplies the times
// for all five.
wxBitmap TrendGraph::RenderWaveformTrend(int width, int height, std::map<int, std::vector<double>>& unfiltered,
                                         std::map<int, std::vector<double>>& weighted, wxColour background,
                                         AxisScale& scale, std::vector<bool> showUnfiltered,
                                         std::vector<bool> showWeighted, std::vector<double> times, int circuit,
                                         int sensor, int luminanceUnit, bool forExport, double imageScale,
                                         WaveformGraphType graphType)
{
    std::vector<double> cutUnfiltered[5], cutWeighted[5], cutTimes;
    for (int k = 0; k < 5; ++k) {
        std::vector<double> none, scratch, keyTimes;
        // Looking up a missing key inserts an empty series into the caller's map. The scratch
        // vectors are new for each key because GetScaledData appends to its outputs.
        GetScaledData(unfiltered[k], weighted[k], none, times, cutUnfiltered[k], cutWeighted[k], scratch, keyTimes,
                      scale);
        // An empty series would bring back the times uncut, so those of key 1 are kept and not
        // those of whichever key came last.
        if (k == 1)
            cutTimes = keyTimes;
    }
    const size_t n = unfiltered[1].size();
    const size_t m = cutUnfiltered[1].size();

    wxBitmap bitmap = Gridline_Waveform(width, height, static_cast<int>(n), 0.0f, 4, 4, background, scale, true,
                                        cutTimes, forExport, imageScale, graphType);
    if (width < 1 || height < 1)
        return bitmap;
    wxMemoryDC dc(bitmap);
    dc.SetFont(ScaleFont);
    std::vector<wxString> left = PlaceholderLabels(), right = PlaceholderLabels();
    PaintSub& sub = Sub;
    const bool xyz = graphType == WaveformTrendXYZ;

    WG::Range y1, y2;
    double xMin = 0.0, xMax = 0.0;
    // A lone sample has no range: neither series is drawn.
    const bool drawn = n >= 2;
    if (drawn) {
        // Hidden series do not count, so showing or hiding one can change an automatic range. If
        // the cut of key 1 is empty, the uncut data is measured instead, though a weighted series
        // still needs a non-empty cut of its own.
        auto autoRange = [&](int from, int to, bool raise) {
            WG::AutoRange range;
            for (int i = from; i <= to; ++i) {
                const std::vector<double>& o = m == 0 ? unfiltered[i] : cutUnfiltered[i];
                const std::vector<double>& f = m == 0 ? weighted[i] : cutWeighted[i];
                if (Shown(showUnfiltered, i))
                    range.TakeIn(o);
                if (Shown(showWeighted, i) && !cutWeighted[i].empty())
                    range.TakeIn(f);
            }
            return range.Result(raise);
        };
        if (scale.isAutoY1)
            y1 = autoRange(0, 2, true);
        else
            y1 = {scale.customMaxY1, scale.customMinY1};
        // Y2 is measured in the XYZ graph alone. Elsewhere its custom limits are used and copied
        // into the auto fields below.
        if (xyz && scale.isAutoY2)
            y2 = autoRange(3, 4, false);
        else
            y2 = {scale.customMaxY2, scale.customMinY2};
        if (scale.isAutoX) {
            xMin = times.empty() ? 0.0 : times.front();
            xMax = times.empty() ? 0.0 : times.back();
        } else {
            xMin = scale.customMinX / 1000.0;
            xMax = scale.customMaxX / 1000.0;
        }
        // Stores the limits in use, custom or measured, for the zoom overlay to read. X goes back
        // to milliseconds: 2.5 seconds is stored as 2500.
        scale.autoMaxY1 = y1.upper;
        scale.autoMinY1 = y1.lower;
        scale.autoMaxY2 = y2.upper;
        scale.autoMinY2 = y2.lower;
        scale.autoMaxX = xMax * 1000.0;
        scale.autoMinX = xMin * 1000.0;

        std::vector<double> ys, xs;
        for (int i = 0; i < 5; ++i) {
            if (!Shown(showUnfiltered, i))
                continue;
            // The plain waveform graph contrasts its line with the background, while the other
            // graph types have a colour per key.
            const wxColour colour = graphType == WaveformTrend
                                        ? (IsWhite(background) ? CustomGraphColor::Black : CustomGraphColor::White)
                                        : ConstData::waveformDataGraphColor[i];
            Normalise(cutUnfiltered[i], cutTimes, i <= 2 ? y1 : y2, xMin, xMax, ys, xs);
            sub.LineTo(dc, wxPen(colour, 1, wxPENSTYLE_SOLID), PixelRect, ys, xs, false);
        }

        if (xyz) {
            // The two DrawScale overloads want opposite orders: the two-sided one from upper to
            // lower, the one-sided one from lower to upper with blanks between.
            left = {Number(y1.upper), Number(y1.Middle()), Number(y1.lower), "", ""};
            right = {Number(y2.upper), Number(y2.Middle()), Number(y2.lower), "", ""};
            DrawScale(dc, left, right, background);
        } else {
            left = {Number(y1.lower), "", Number(y1.Middle()), "", Number(y1.upper)};
            DrawScale(dc, left, background, -5.0);
        }
    }

    const wxString key = WG::LeftTitleKey(circuit, sensor, luminanceUnit, graphType);
    // The titles follow the scale because their distance from the plot depends on the final label
    // widths.
    DrawWaveformLeftTitle(dc, wxGetTranslation(key), left);
    if (xyz)
        DrawWaveformRightTitle(dc, wxGetTranslation("GRAPH_WVFM_XY_R_LABEL"), left, right, imageScale);

    if (drawn) {
        std::vector<double> ys, xs;
        // A second pass puts the weighted lines on top of all the unfiltered ones.
        for (int i = 0; i < 5; ++i) {
            if (cutWeighted[i].empty() || !Shown(showWeighted, i))
                continue;
            const wxColour colour =
                graphType == WaveformTrend ? CustomGraphColor::DazzleRose : ConstData::waveformFilterDataGraphColor[i];
            Normalise(cutWeighted[i], cutTimes, i <= 2 ? y1 : y2, xMin, xMax, ys, xs);
            // A weighted series may be longer than the unfiltered one of key 1. Its line ends at
            // that series' length.
            if (ys.size() > m) {
                ys.resize(m);
                xs.resize(m);
            }
            sub.LineTo(dc, wxPen(colour, 1, wxPENSTYLE_SOLID), PixelRect, ys, xs, false);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// As with DrawWaveformTrend, a temporary graph does the work and scale carries the limits back.
wxBitmap TrendGraph::Draw(float frequencyResolution, int width, int height, std::vector<double>& values,
                          wxColour background, AxisScale& scale, int circuit, int luminanceUnit,
                          WaveformGraphType graphType)
{
    TrendGraph graph;
    return graph.RenderWaveform(frequencyResolution, width, height, values, background, scale, circuit, luminanceUnit,
                                graphType);
}

// Draws a single series that comes without times: they are generated from the sample count and
// frequencyResolution, then cut together with the values.
wxBitmap TrendGraph::RenderWaveform(float frequencyResolution, int width, int height, std::vector<double>& values,
                                    wxColour background, AxisScale& scale, int circuit, int luminanceUnit,
                                    WaveformGraphType graphType)
{
    const int count = static_cast<int>(values.size());
    std::vector<double> times, cutValues, cutTimes;
    GetWaveformTimeArray(count, frequencyResolution, times);
    GetScaledData(values, times, cutValues, cutTimes, scale);

    wxBitmap bitmap =
        Gridline_Waveform(width, height, count, 0.0f, 4, 4, background, scale, true, cutTimes, false, 1.0, graphType);
    if (width < 1 || height < 1)
        return bitmap;
    wxMemoryDC dc(bitmap);
    dc.SetFont(ScaleFont);
    std::vector<wxString> labels = PlaceholderLabels();

    if (count >= 2) {
        const wxPen pen(IsWhite(background) ? CustomGraphColor::Black : CustomGraphColor::White, 2, wxPENSTYLE_SOLID);
        WG::Range y1;
        if (scale.isAutoY1) {
            WG::AutoRange range;
            // A custom X range that keeps no sample leaves the cut empty, and the range is then
            // taken from all values.
            range.TakeIn(cutValues.empty() ? values : cutValues);
            y1 = range.Result(true);
        } else {
            y1 = {scale.customMaxY1, scale.customMinY1};
        }
        const double xMin = scale.isAutoX ? times.front() : scale.customMinX / 1000.0;
        const double xMax = scale.isAutoX ? times.back() : scale.customMaxX / 1000.0;
        // Y1 and X limits are stored for later use, while the Y2 fields keep what they held.
        scale.autoMaxY1 = y1.upper;
        scale.autoMinY1 = y1.lower;
        scale.autoMaxX = xMax * 1000.0;
        scale.autoMinX = xMin * 1000.0;
        std::vector<double> ys, xs;
        Normalise(cutValues, cutTimes, y1, xMin, xMax, ys, xs);
        Sub->LineTo(dc, pen, PixelRect, ys, xs, false);
        labels = {Number(y1.lower), "", Number(y1.Middle()), "", Number(y1.upper)};
        DrawScale(dc, labels, background, -2.0);
    }

    wxString key;
    // The unit picks the label for circuit 0 only. Other circuits share one luminance label.
    if (circuit == 0)
        key = luminanceUnit == 1 ? "GRAPH_WVFM_Y_CDM_LABEL" : "GRAPH_WVFM_Y_FL_LABEL";
    else
        key = "GRAPH_LUMINANCE_AXIS_LABEL";
    DrawWaveformLeftTitle(dc, wxGetTranslation(key), labels);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Draws the dragged zoom box on a transparent bitmap of the graph's size. It relies on limits that
// an earlier draw stored in scale.
wxBitmap TrendGraph::DrawWaveformTrendZoomSelection(int width, int height,
                                                    std::map<int, std::vector<double>>& unfiltered,
                                                    std::map<int, std::vector<double>>& weighted, AxisScale& scale,
                                                    std::vector<double> /*times*/, SelectionBox box)
{
    // The bare lookups insert an empty series for each missing key, so both maps hold keys 0 to 4
    // afterwards.
    for (int k = 0; k < 5; ++k) {
        unfiltered[k];
        weighted[k];
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    wxImage image(width, height);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    wxBitmap bitmap(image, -1, 1.0);
    // Without data under key 1, or with the box hidden, the overlay stays fully transparent.
    if (unfiltered[1].empty() || !box.isShown)
        return bitmap;

    double x1 = 0.0, x2 = 0.0;
    // Kind 0 measures the box on the X axis in milliseconds, the unit of the scale. Kind 1 covers
    // the full width.
    if (box.kindX == 0) {
        const double max = scale.isAutoX ? scale.autoMaxX : scale.customMaxX;
        const double min = scale.isAutoX ? scale.autoMinX : scale.customMinX;
        x1 = GraphGeometry::AxisFraction(max, min, box.startX);
        x2 = GraphGeometry::AxisFraction(max, min, box.endX);
    } else if (box.kindX == 1) {
        x2 = 1.0;
    }
    double y1 = 0.0, y2 = 0.0;
    if (box.kindY == 0 || box.kindY == 1) {
        // Kinds 0 and 1 select the Y1 or Y2 limits, each automatic or custom by its own flag. Kind
        // 2 covers the full height.
        const bool onY1 = box.kindY == 0;
        const bool isAuto = onY1 ? scale.isAutoY1 : scale.isAutoY2;
        const double max =
            onY1 ? (isAuto ? scale.autoMaxY1 : scale.customMaxY1) : (isAuto ? scale.autoMaxY2 : scale.customMaxY2);
        const double min =
            onY1 ? (isAuto ? scale.autoMinY1 : scale.customMinY1) : (isAuto ? scale.autoMinY2 : scale.customMinY2);
        y1 = GraphGeometry::AxisFraction(max, min, box.startY);
        y2 = GraphGeometry::AxisFraction(max, min, box.endY);
    } else if (box.kindY == 2) {
        y2 = 1.0;
    }
    // Lowered a little, so that the box's edges clear the frame's lines.
    RealRect range(x1, y1 - 0.01, x2, y2 - 0.01);
    const wxPen pen(wxColour(43, 144, 169, 255), 2, wxPENSTYLE_SHORT_DASH);
    // Alpha 128 of 255 makes the fill about half transparent, so the curves under the box stay
    // visible.
    const wxBrush brush(wxColour(43, 144, 169, 128), wxBRUSHSTYLE_SOLID);
    // Every waveform tab graph type has the same plot.
    Rect plot = WG::PlotRect(width, height, WaveformTrend);
    // A temporary PaintSub and the local plot leave the graph's own Sub and PixelRect untouched.
    // The last two arguments are false where the box spans the full height or width.
    PaintSub().DrawSelectionRectangle(bitmap, plot, range, pen, brush, box.kindY != 2, box.kindX != 1);
    return bitmap;
}

}  // namespace Chroma
