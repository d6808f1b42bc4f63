/*
 * Renders the power and SVM spectra into bitmaps, plus a transparent overlay for the zoom box.
 * Draw and DrawSVM first cut the data to the zoom with GetScaledData, then let DrawGrid paint the
 * background, then add bars and tick labels on the same bitmap. DrawGrid leaves the plot
 * rectangle, the scale font and the text colour in PixelRect, ScaleFont and Sub, and the later
 * steps read them there, so the grid has to come first. The range drawn is written back to the
 * caller's AxisScale, from which DrawZoomSelection works out its box. The last usable Y range of
 * the power spectrum is kept between calls.
 */
#include "graphs/SpectrumGraph.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "core/CatalogFormat.h"
#include "core/Settings.h"
#include "graphs/GraphFont.h"
#include "graphs/SpectrumGeometry.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

// This function and MakeSub are handed to the constructor's initialisers as the makers of
// ScaleFont and Sub.
wxFont MakeNullFont() { return wxFont(); }

PaintSub MakeSub() { return PaintSub(); }

// Colour of the axis titles.
const wxColour kTitleColour(0, 255, 255);

// Both spectrum grids: the plot (moved left unless the full margin is
// kept), the scale font, dotted grid lines (7 horizontal divisions), the
// two axis titles and the frame over the grid.
wxBitmap DrawGrid(SpectrumGraph& graph, int width, int height, const wxColour& background, bool shiftLeft,
                  int divisions, const wxString& yTitle)
{
    // A control before its first layout may ask for an empty graph.
    width = std::max(width, 1);
    height = std::max(height, 1);
    wxBitmap bitmap(width, height, 24);

    // A reference, so the assignment below updates the graph's own rectangle, which Draw and
    // DrawSVM use for their bars and labels.
    Rect& rect = graph.PixelRect;
    rect = SpectrumGeometry::PlotRect(width, height, shiftLeft);
    // The height is the one fixed when the rectangle was built, so moving the plot left does not
    // change the font size.
    const wxFont font = MakeGraphFont(SpectrumGeometry::FontSize(rect.getHeight()));
    graph.ScaleFont = font;
    PaintSub& sub = graph.Sub;
    sub.setScaleFont(font);
    const wxColour readable = sub.Get_ForeColor(false, background);
    const wxColour inverted = sub.Get_ForeColor(true, background);
    // Kept as a brush in Sub; Draw and DrawSVM take the colour of their tick labels from it.
    sub.setFontColor(wxBrush(readable, wxBRUSHSTYLE_SOLID));

    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // The text measurements below use the context's font, so it must be set before them.
    dc.SetFont(font);

    const wxPen gridPen(inverted, 1, wxPENSTYLE_DOT);
    for (double x : SpectrumGeometry::GridPositions(divisions))
        sub.LineTo(dc, gridPen, rect, x, 0.0, x, 1.0);
    for (double y : SpectrumGeometry::GridPositions(7))
        sub.LineTo(dc, gridPen, rect, 0.0, y, 1.0, y);

    // A negative y lies below the plot: the title's top is 12 % of the plot height under the
    // bottom edge, clear of the tick labels that start at 2 or 4 %.
    sub.DrawString_H(dc, CatalogFormat::Translate("GRAPH_HERTZ_AXIS_LABEL"), rect, 0.5, -0.12, kTitleColour, font);

    // The Y title reads upwards, centred on the plot's height, left of the
    // widest tick label the axis may show; never past the bitmap's left
    // edge, where wxGTK's wider numbers would push it and cut it.
    const wxSize title = dc.GetTextExtent(yTitle);
    const int numberWidth = dc.GetTextExtent("10.0000").GetWidth();
    // With the plot's left edge at 104, a number width of 50, a title height of 16 and a plot
    // width of 790, this is 104 - 66 - 31.6 = 6.4, cut to 6.
    const int titleX = std::max(0, static_cast<int>(static_cast<float>(
                                       rect.getLeft() - (numberWidth + title.GetHeight()) - 0.04 * rect.getWidth())));
    // The text was measured unrotated, so its width is the length it takes upwards from the
    // starting point. With top 20, plot height 312 and a title 100 long it starts at 226 and ends
    // at 126, centred on 176.
    const int titleY = rect.getTop() + title.GetWidth() / 2 + rect.getHeight() / 2;
    dc.SetTextForeground(kTitleColour);
    dc.DrawRotatedText(yTitle, titleX, titleY, 90.0);

    const wxPen framePen(inverted, 1, wxPENSTYLE_SOLID);
    sub.LineTo(dc, framePen, rect, 0.0, 0.0, 0.0, 1.0);
    sub.LineTo(dc, framePen, rect, 1.0, 0.0, 1.0, 1.0);
    sub.LineTo(dc, framePen, rect, 0.0, 0.0, 1.0, 0.0);
    sub.LineTo(dc, framePen, rect, 0.0, 1.0, 1.0, 1.0);

    // A bitmap may be selected into only one memory context at a time, and the callers open their
    // own on the one returned here.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A received Y range narrower than 1 dB (or upside down) gives way to the
// remembered one, which then stands in the scale's custom pair too; a
// usable range is remembered. Before any usable range was drawn the
// memory holds none either: -70 to 0 dB is used and remembered then.
void ApplyYRangeMemory(SpectrumGraph& graph, AxisScale& scale, double& yMax, double& yMin)
{
    if (yMax - yMin < 1) {
        // Written as a negated comparison so that a remembered range holding NaN also counts as
        // unusable.
        if (!(graph.maxY1_pre - graph.minY1_pre >= 1)) {
            graph.maxY1_pre = 0.0;
            graph.minY1_pre = -70.0;
        }
        yMax = graph.maxY1_pre;
        yMin = graph.minY1_pre;
        // The scale is the caller's, so the replaced range outlasts this drawing. A received range
        // of -30.5 to -30, for example, is overwritten here by the remembered one.
        scale.customMaxY1 = yMax;
        scale.customMinY1 = yMin;
    } else {
        graph.maxY1_pre = yMax;
        graph.minY1_pre = yMin;
    }
}

}  // namespace

SpectrumGraph::SpectrumGraph() : ScaleFont(&MakeNullFont), Sub(&MakeSub) {}

wxBitmap SpectrumGraph::Gridline(int width, int height, std::vector<double>* /*unused*/, wxColour background,
                                 int circuit, bool fixedScale, bool fullLeftMargin)
{
    // Draw asks for the division count with the same arguments; if the two calls differed, labels
    // and bars would not fit the grid.
    const int divisions = SpectrumGeometry::PowerXDivisions(circuit, fixedScale, Settings::IsMX9ADevice);
    // The full left margin needs both flags; with either one off the plot moves left.
    return DrawGrid(*this, width, height, background, !(fixedScale && fullLeftMargin), divisions,
                    CatalogFormat::Translate("GRAPH_DB_AXIS_LABEL"));
}

wxBitmap SpectrumGraph::Gridline(int width, int height, wxColour background, int circuit, bool fixedScale,
                                 bool fullLeftMargin)
{
    return Gridline(width, height, nullptr, background, circuit, fixedScale, fullLeftMargin);
}

wxBitmap SpectrumGraph::GridlineSVM(int width, int height, wxColour background)
{
    // The ten divisions match the eleven labels of SvmXLabels, and the plot is moved left as
    // DrawZoomSelection expects.
    return DrawGrid(*this, width, height, background, true, 10,
                    CatalogFormat::Translate("WAVEFORM_SVM_AMPLITUDE_LABEL"));
}

void SpectrumGraph::GetScaledData(std::vector<double>& values, std::vector<double>& frequencies,
                                  std::vector<double>& outValues, std::vector<double>& outFrequencies, AxisScale scale,
                                  bool fixedScale)
{
    // Without a zoom, or when the two lists cannot be paired, the data passes through whole. The
    // output vectors must not be the input ones, since they are cleared below before the inputs
    // are read.
    if (fixedScale || scale.isAutoX || values.empty() || values.size() != frequencies.size()) {
        outValues = values;
        outFrequencies = frequencies;
        return;
    }
    outValues.clear();
    outFrequencies.clear();
    // The last point left of the range is kept, and the first one right of
    // it, so that the lines reach both edges of the zoom.
    bool below = false;
    std::size_t lastBelow = 0;
    bool started = false;
    // Expects ascending frequencies. With 0, 10, 20, 30, 40 and a zoom from 15 to 25, 10 is
    // remembered, 20 starts the output with 10 put before it, and 30 is added and ends the loop.
    // If no frequency reaches customMinX, both outputs stay empty.
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        if (!started) {
            if (frequencies[i] < scale.customMinX) {
                below = true;
                lastBelow = i;
                continue;
            }
            started = true;
            if (below) {
                outValues.push_back(values[lastBelow]);
                outFrequencies.push_back(frequencies[lastBelow]);
            }
        }
        outValues.push_back(values[i]);
        outFrequencies.push_back(frequencies[i]);
        if (frequencies[i] > scale.customMaxX)
            break;
    }
}

wxBitmap SpectrumGraph::Draw(int width, int height, std::vector<double>& values, std::vector<double>& frequencies,
                             wxColour background, int circuit, bool weighted, AxisScale& scale, double sizeFactor,
                             bool fixedScale, bool fullLeftMargin)
{
    std::vector<double> outValues, outFrequencies;
    GetScaledData(values, frequencies, outValues, outFrequencies, scale, fixedScale);
    wxBitmap bitmap = Gridline(static_cast<int>(width * sizeFactor), static_cast<int>(height * sizeFactor), background,
                               circuit, fixedScale, fullLeftMargin);
    // The two lists may differ in length when GetScaledData copied them unchanged; only complete
    // pairs are drawn.
    const std::size_t n = std::min(outValues.size(), outFrequencies.size());
    // Without values the bare grid is returned and the scale and the remembered Y range stay as
    // they were.
    if (values.empty())
        return bitmap;

    double yMax = 0.0, yMin = -70.0;
    if (!scale.isAutoY1 && !fixedScale) {
        yMax = scale.customMaxY1;
        yMin = scale.customMinY1;
    }
    double xMax, xMin;
    // An empty cut must take this branch too, because back() below needs at least one frequency.
    if ((!scale.isAutoX && !fixedScale) || outFrequencies.empty()) {
        xMax = scale.customMaxX;
        xMin = scale.customMinX;
    } else {
        xMax = outFrequencies.back();
        xMin = 0.0;
    }
    // ApplyYRangeMemory may replace the range, so it has to run before the values are stored and
    // before heights and labels are computed. The automatic pairs are where ZoomRange looks for an
    // automatic axis. With the fixed scale the caller's scale is not changed.
    if (!fixedScale) {
        ApplyYRangeMemory(*this, scale, yMax, yMin);
        scale.autoMaxY1 = yMax;
        scale.autoMinY1 = yMin;
        scale.autoMaxX = xMax;
        scale.autoMinX = xMin;
    }

    // Weighting decides first, whatever the background; black is used only for an unweighted
    // spectrum on the reversed background.
    const wxColour lineColour = weighted                                ? CustomGraphColor::DazzleRose
                                : background == BackColor::Rev_Spectrum ? CustomGraphColor::Black
                                                                        : CustomGraphColor::White;
    const wxPen pen(lineColour, 1, wxPENSTYLE_SOLID);
    const int divisions = SpectrumGeometry::PowerXDivisions(circuit, fixedScale, Settings::IsMX9ADevice);
    // With the fixed scale the lines follow the axis as labelled.
    const double span = (fixedScale ? SpectrumGeometry::FixedSpan(divisions) : xMax) - xMin;

    PaintSub& sub = Sub;
    std::vector<double> xs, heights;
    xs.reserve(n);
    heights.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = outFrequencies[i];
        if (f < xMin)
            continue;
        // Leaving the loop here relies on ascending frequencies; a smaller one further on would
        // not be drawn.
        if (f > xMax)
            break;
        // With xMin 20 and a span of 80, 60 Hz lies at 40 / 80 = 0.5.
        xs.push_back((f - xMin) / span);
        heights.push_back(SpectrumGeometry::PowerLineHeight(outValues[i], yMin, yMax, fixedScale));
    }
    wxMemoryDC dc(bitmap);
    sub.LineTo_Spectrum(dc, pen, PixelRect, xs, heights);

    const wxColour readable = sub.getFontColor().GetColour();
    // The X labels come first for a reason: DrawString_H leaves ScaleFont set in this new context,
    // and DrawString_V below draws in whatever font the context holds.
    for (const SpectrumGeometry::Label& label : SpectrumGeometry::PowerXLabels(divisions, fixedScale, xMin, xMax))
        sub.DrawString_H(dc, label.text, PixelRect, label.position, -0.04, readable, ScaleFont);
    for (const SpectrumGeometry::Label& label : SpectrumGeometry::PowerYLabels(fixedScale, yMin, yMax))
        sub.DrawString_V(dc, label.text, PixelRect, -5.0, label.position, readable);

    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap SpectrumGraph::DrawSVM(int width, int height, std::vector<double>& amplitudes,
                                std::vector<double>& frequencies, wxColour background, int /*unused*/, AxisScale& scale,
                                double sizeFactor)
{
    std::vector<double> outAmplitudes, outFrequencies;
    GetScaledData(amplitudes, frequencies, outAmplitudes, outFrequencies, scale, false);
    wxBitmap bitmap =
        GridlineSVM(static_cast<int>(width * sizeFactor), static_cast<int>(height * sizeFactor), background);
    // No measurement: no frequency to end the automatic axis at.
    if (amplitudes.empty() || frequencies.empty())
        return bitmap;
    const std::size_t n = std::min(outAmplitudes.size(), outFrequencies.size());

    double yMax, yMin;
    if (scale.isAutoY1) {
        // The maximum is passed before the minimum; both are plain double references, so a swap
        // would compile unnoticed.
        SpectrumGeometry::SvmAutoYRange(outAmplitudes, n, yMax, yMin);
    } else {
        yMax = scale.customMaxY1;
        yMin = scale.customMinY1;
    }
    double xMax, xMin;
    if (scale.isAutoX) {
        // back() has an element here: with an automatic X axis GetScaledData copies the
        // frequencies whole, and empty input has already returned.
        xMax = SpectrumGeometry::SvmAutoXMax(outFrequencies.back());
        xMin = 0.0;
    } else {
        xMax = scale.customMaxX;
        xMin = scale.customMinX;
    }
    // Stored for automatic and custom axes alike, so that ZoomRange can place a box on the range
    // just drawn.
    scale.autoMaxY1 = yMax;
    scale.autoMinY1 = yMin;
    scale.autoMaxX = xMax;
    scale.autoMinX = xMin;

    PaintSub& sub = Sub;
    wxMemoryDC dc(bitmap);
    const wxPen pen(CustomGraphColor::DazzleRose, 1, wxPENSTYLE_SOLID);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = outFrequencies[i];
        if (f > xMax)
            break;
        if (f < xMin)
            continue;
        // Limiting keeps the line inside the plot: on an axis from 18 to 32, an amplitude of 25
        // reaches 7 / 14 = 0.5 and one of 40 stops at 1. NaN passes through both calls, and LineTo
        // then draws nothing.
        const double a = std::min(std::max(outAmplitudes[i], yMin), yMax);
        const double x = (f - xMin) / (xMax - xMin);
        sub.LineTo(dc, pen, PixelRect, x, 0.0, x, (a - yMin) / (yMax - yMin));
    }

    // The Y labels come first here and use the context's font, so it has to be set explicitly.
    dc.SetFont(ScaleFont);
    const wxColour readable = sub.getFontColor().GetColour();
    for (const SpectrumGeometry::Label& label : SpectrumGeometry::SvmYLabels(yMin, yMax))
        sub.DrawString_V(dc, label.text, PixelRect, -5.0, label.position, readable);
    for (const SpectrumGeometry::Label& label : SpectrumGeometry::SvmXLabels(xMin, xMax))
        sub.DrawString_H(dc, label.text, PixelRect, label.position, -0.02, readable, ScaleFont);

    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap SpectrumGraph::DrawZoomSelection(int width, int height, std::vector<double>& /*values*/,
                                          std::vector<double>& /*frequencies*/, AxisScale scale, SelectionBox selection)
{
    // The size is used as given, without a size factor, so it must be the final pixel size of the
    // spectrum for the box to fit over it.
    width = std::max(width, 1);
    height = std::max(height, 1);
    wxImage image(width, height);
    image.InitAlpha();
    // Alpha holds one byte per pixel; zeroing it makes the whole overlay transparent. The casts
    // come before the product so that it is not computed in int.
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    wxBitmap bitmap(image, -1, 1.0);
    // A hidden box still yields a bitmap of the full size, entirely transparent.
    if (!selection.isShown)
        return bitmap;

    RealRect range = SpectrumGeometry::ZoomRange(scale, selection);
    const wxPen pen(wxColour(43, 144, 169, 255), 2, wxPENSTYLE_SHORT_DASH);
    const wxBrush brush(wxColour(43, 144, 169, 128), wxBRUSHSTYLE_SOLID);
    // Zoomed spectra keep the moved plot; the box does not depend on what
    // was drawn last.
    Rect plot = SpectrumGeometry::PlotRect(width, height, true);
    // A temporary PaintSub leaves the graph's font and colour untouched. A box of the full height
    // gets no horizontal edges and one of the full width no vertical edges.
    PaintSub().DrawSelectionRectangle(bitmap, plot, range, pen, brush, selection.kindY != 2, selection.kindX != 1);
    return bitmap;
}

void SpectrumGraph::setDefaultYAxisValue()
{
    // A remembered span of 0 is unusable to ApplyYRangeMemory, so the next range that is too
    // narrow falls back to -70 to 0 dB.
    minY1_pre = 0.0;
    maxY1_pre = 0.0;
}

void SpectrumGraph::GetExtentsOfWidestString(wxDC& dc, const std::vector<wxString>& texts, wxSize& size)
{
    // ScaleFont stays set in the caller's context afterwards.
    dc.SetFont(ScaleFont);
    for (const wxString& text : texts) {
        const wxSize extent = dc.GetTextExtent(text);
        // The size passed in is the starting point: it survives unless a text is wider, so start
        // from zero to measure the texts alone. The height returned belongs to the widest text and
        // need not be the greatest.
        if (extent.GetWidth() > size.GetWidth())
            size = extent;
    }
}

}  // namespace Chroma
