// The gain and phase graphs of a user flicker weighting factor.
#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "graphs/GraphFont.h"
#include "graphs/TrendGraph.h"
#include "graphs/WeightingFactorGraph.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

wxColour TitleColour() { return wxColour(0, 255, 255); }

}  // namespace

namespace WF = WeightingFactorGeometry;

// Sets PixelRect and the scale fonts and paints an empty grid. The curve and title methods read
// these members afterwards, so a grid must be made first for each graph. rowHeight is a fraction
// of the plot height and must be above 0, or the row loop would not end.
wxBitmap TrendGraph::WeightingGrid(int width, int height, double rowHeight)
{
    const wxColour background = BackColor::HumanSensitivity;
    PixelRect = WF::PlotRect(width, height);
    const int fontSize = WF::ScaleFontSize(PixelRect);
    ScaleFont = MakeGraphFont(fontSize);
    Sub->setScaleFont(MakeGraphFont(fontSize));

    // At least one pixel each way, so an empty size still yields a bitmap; it is returned below
    // with the background alone.
    wxBitmap bitmap(std::max(width, 1), std::max(height, 1), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    if (width < 1 || height < 1) {
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }

    PaintSub& sub = Sub;
    const wxColour inverted = sub.Get_ForeColor(true, background);
    const wxPen grid(inverted, 1, wxPENSTYLE_DOT);
    const wxPen frame(inverted, 1, wxPENSTYLE_SOLID);
    // Accumulated steps, as the labels are placed: eleven lines up to
    // 0.9999999999999999, then the right edge.
    for (double x = 0; x <= 1; x += 0.1)
        sub.LineTo(dc, grid, PixelRect, x, 0.0, x, 1.0);
    sub.LineTo(dc, grid, PixelRect, 1.0, 0.0, 1.0, 1.0);
    for (double y = 0; y <= 1; y += rowHeight)
        sub.LineTo(dc, grid, PixelRect, 0.0, y, 1.0, y);

    // Drawn last, over the dotted edges; it also supplies the line at 1 when the accumulated rows
    // step just past it.
    sub.LineTo(dc, frame, PixelRect, 0.0, 0.0, 0.0, 1.0);
    sub.LineTo(dc, frame, PixelRect, 1.0, 0.0, 1.0, 1.0);
    sub.LineTo(dc, frame, PixelRect, 0.0, 0.0, 1.0, 0.0);
    sub.LineTo(dc, frame, PixelRect, 0.0, 1.0, 1.0, 1.0);
    // A bitmap can be selected into one memory DC at a time, and the callers open their own on
    // this one.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Eleven rows, matching the 2.2, 5.5 and 11 of AdjustedMax: a row is 0.2, 0.5 or 1.
wxBitmap TrendGraph::Gridline_Sensitivity(int width, int height) { return WeightingGrid(width, height, 1.0 / 11); }

wxBitmap TrendGraph::Gridline_Phase(int width, int height, bool extended)
{
    return WeightingGrid(width, height, extended ? 1.0 / 7 : 0.125);
}

double TrendGraph::GetWFAdjustedMax(double maxGain) { return WF::AdjustedMax(maxGain); }

// Takes values already scaled to fractions of the axis height. count must not exceed their number,
// because the copy below may read up to count elements from the front. The frequency labels are
// drawn even when the curve has no points.
void TrendGraph::DrawWeightingCurve(wxDC& dc, const std::vector<double>& scaled, int count, double start, double end,
                                    double step)
{
    const wxColour readable = Sub->Get_ForeColor(false, BackColor::HumanSensitivity);
    WF::Curve curve = WF::CurvePlacement(PixelRect, static_cast<std::size_t>(count), start, end, step);
    if (curve.count > 0) {
        const std::vector<double> drawn(scaled.begin(), scaled.begin() + curve.count);
        Sub->LineTo(dc, wxPen(*wxWHITE, 2, wxPENSTYLE_SOLID), curve.rect, drawn, false);
    }
    const std::vector<wxString> labels = WF::FrequencyLabels(WF::FrequencyRange(end));
    const wxFont font = ScaleFont;
    double x = 0;
    for (const wxString& label : labels) {
        Sub->DrawString_H(dc, label, PixelRect, x, -0.02, readable, font);
        x += 0.1;
    }
}

// Call it last and once per grid: it enlarges the stored font, 14 to 16 for example, and a second
// call would enlarge it again.
void TrendGraph::DrawWeightingTitles(wxDC& dc, const wxString& yTitle)
{
    // The enlarged font stays for the rest of the drawing; the next grid
    // sets its own.
    const int enlarged = static_cast<int>(GraphFontSize(ScaleFont) * 1.2f);
    ScaleFont = MakeGraphFont(enlarged);
    Sub->DrawString_H(dc, wxGetTranslation("SETTINGS_JEITA_GRID_HZ_LABEL"), PixelRect, 0.5, -0.1, TitleColour(),
                      ScaleFont);
    // The extents below are measured in the font set on the DC.
    dc.SetFont(ScaleFont);
    const int wn = dc.GetTextExtent("10.0").GetWidth();
    const wxSize title = dc.GetTextExtent(yTitle);
    // Turned by 90 degrees, the title takes its text height across and its text width upwards, so
    // it starts half its width below the middle. Top 30, height 220 and a title 60 wide give y =
    // 30 + 30 + 110 = 170.
    const int x = static_cast<int>(static_cast<float>(PixelRect.getLeft() - wn - title.GetHeight() - 5));
    const int y =
        static_cast<int>(static_cast<float>(PixelRect.getTop() + title.GetWidth() / 2 + PixelRect.getHeight() / 2));
    dc.SetTextForeground(TitleColour());
    dc.DrawRotatedText(yTitle, x, y, 90);
}

wxBitmap TrendGraph::Draw_Sensitivity(int width, int height, std::vector<double>& gains, double start, double end,
                                      double step)
{
    wxBitmap graph = Gridline_Sensitivity(width, height);
    if (width < 1 || height < 1)
        return graph;
    wxMemoryDC dc(graph);
    const wxColour readable = Sub->Get_ForeColor(false, BackColor::HumanSensitivity);

    const WF::Curve placement = WF::CurvePlacement(PixelRect, gains.size(), start, end, step);
    if (!gains.empty()) {
        double maxGain = 0;
        bool first = true;
        // The top follows the drawn points; later gains do not count. With no drawn point maxGain
        // stays 0 and the axis takes 2.2.
        for (int i = 0; i < placement.count; ++i) {
            const double g = gains[static_cast<std::size_t>(i)];
            if (first || g > maxGain)
                maxGain = g;
            first = false;
        }
        const double top = GetWFAdjustedMax(maxGain);
        std::vector<double> scaled;
        scaled.reserve(gains.size());
        // A top of 5.5 puts a gain of 2.75 at 0.5.
        for (double g : gains)
            scaled.push_back(g / top);
        DrawWeightingCurve(dc, scaled, static_cast<int>(scaled.size()), start, end, step);

        dc.SetTextForeground(readable);
        const std::vector<wxString> labels = WF::GainLabels(top);
        double y = 0;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            Sub->DrawString_V(dc, labels[k], PixelRect, -5, k == 0 ? -0.007 : y - 0.002, readable);
            y += 1.0 / 11;
        }
    }
    DrawWeightingTitles(dc, wxGetTranslation("SETTINGS_JEITA_GRID_GAIN_LABEL"));
    dc.SelectObject(wxNullBitmap);
    return graph;
}

wxBitmap TrendGraph::Draw_Phase(int width, int height, std::vector<double>& phases, double start, double end,
                                double step)
{
    // The placement needs PixelRect, which the grid sets, so the plain grid comes first. If a
    // drawn phase is below -180 it is replaced by the extended one; the size is the same, so the
    // placement still holds.
    wxBitmap graph = Gridline_Phase(width, height, false);
    if (width < 1 || height < 1)
        return graph;
    if (phases.empty()) {
        wxMemoryDC dc(graph);
        DrawWeightingTitles(dc, wxGetTranslation("SETTINGS_JEITA_GRID_PHASE_LABEL"));
        dc.SelectObject(wxNullBitmap);
        return graph;
    }

    const WF::Curve placement = WF::CurvePlacement(PixelRect, phases.size(), start, end, step);
    const WF::PhaseAxis axis = WF::PhaseAxisFor(phases, placement.count);
    if (axis.extended)
        graph = Gridline_Phase(width, height, true);
    wxMemoryDC dc(graph);
    const wxColour readable = Sub->Get_ForeColor(false, BackColor::HumanSensitivity);

    std::vector<double> scaled;
    scaled.reserve(phases.size());
    // 0 lies at 180 / 360 = 0.5 on the plain axis; on the extended one -450 lies at 630 / 1260 =
    // 0.5.
    for (double p : phases)
        scaled.push_back((p - axis.min) / (180 - axis.min));
    DrawWeightingCurve(dc, scaled, static_cast<int>(scaled.size()), start, end, step);

    const std::vector<wxString> labels = WF::PhaseLabels(axis);
    double y = 0;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const double at = k > 0 ? y - 0.002 : (axis.extended ? -0.001 : -0.007);
        Sub->DrawString_V(dc, labels[k], PixelRect, -5, at, readable);
        y += axis.row;
    }
    DrawWeightingTitles(dc, wxGetTranslation("SETTINGS_JEITA_GRID_PHASE_LABEL"));
    dc.SelectObject(wxNullBitmap);
    return graph;
}

}  // namespace Chroma
