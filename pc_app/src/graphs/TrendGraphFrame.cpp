// The frame every trend graph stands on: the empty graph, scale labels,
// legend, axis titles, scale steps and the busy overlay.
#include <algorithm>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"

namespace Chroma {

namespace {

// Axis titles are cyan on every background.
wxColour TitleColour() { return wxColour(0, 255, 255); }

// A bitmap of the toolkit's screen depth filled with one colour.
wxBitmap FilledBitmap(int width, int height, const wxColour& colour)
{
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // Taken out of the DC first, so the finished bitmap can be returned and drawn from elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A graph is drawn anew for each result at one size, and drawing the dots
// of the same grid again was about a tenth of a colour trend's redraw; a few
// are kept for the graphs of other sizes.
constexpr std::size_t kKeptGrids = 4;

// The dotted grid of the plot, xDivisions by yDivisions.
void DrawGrid(wxDC& dc, PaintSub& sub, Rect& plot, int xDivisions, int yDivisions, const wxColour& background)
{
    const wxPen grid(sub.Get_ForeColor(true, background), 1, wxPENSTYLE_DOT);
    // Both ends are included, so n divisions give n + 1 lines: 4 divisions give lines at 0, 0.25,
    // 0.5, 0.75 and 1.
    for (int k = 0; k <= xDivisions; ++k) {
        const double x = static_cast<double>(k) / xDivisions;
        sub.LineTo(dc, grid, plot, x, 0.0, x, 1.0);
    }
    // With 0 divisions no horizontal line is drawn, and the division by yDivisions is not reached.
    for (int k = 0; k <= yDivisions && yDivisions > 0; ++k) {
        const double y = static_cast<double>(k) / yDivisions;
        sub.LineTo(dc, grid, plot, 0.0, y, 1.0, y);
    }
}

}  // namespace

// The kept frame has to go along with the grids, because its bitmap contains a copy of one;
// otherwise Gridline could still return the old dots.
void TrendGraph::ForgetGrids()
{
    m_grids.clear();
    m_frame = Frame();
}

// The list is ordered by last use, the latest in front. PixelRect must already belong to this
// width, height and layout, since the dots are drawn into it and the key does not contain it;
// Gridline sees to that. The reference returned points into the list and holds until the list next
// changes.
const wxBitmap& TrendGraph::KeptGrid(int width, int height, int layout, int xDivisions, int yDivisions,
                                     const wxColour& background)
{
    std::vector<Grid>& grids = m_grids;
    const auto kept = std::find_if(grids.begin(), grids.end(), [&](const Grid& g) {
        return g.width == width && g.height == height && g.layout == layout && g.xDivisions == xDivisions &&
               g.yDivisions == yDivisions && g.background == background;
    });
    if (kept != grids.end()) {
        // Brings the hit to the front and moves those before it back by one: with C found in A, B,
        // C, D the list becomes C, A, B, D.
        std::rotate(grids.begin(), kept, kept + 1);
        return grids.front().bitmap;
    }
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
        dc.Clear();
        DrawGrid(dc, Sub, PixelRect, xDivisions, yDivisions, background);
        dc.SelectObject(wxNullBitmap);
    }
    // The one at the back has gone unused the longest. It goes before the insertion, so the list
    // never exceeds kKeptGrids.
    if (grids.size() >= kKeptGrids)
        grids.pop_back();
    grids.insert(grids.begin(), Grid{width, height, layout, xDivisions, yDivisions, background, bitmap});
    return grids.front().bitmap;
}

Rect TrendGraph::GetGridlineRect(int width, int height, int layout)
{
    return TrendGeometry::PlotRect(width, height, layout);
}

// Besides returning the frame, it leaves PixelRect, ScaleFont and the font of Sub set for the
// curves and labels to come. This happens on every path, also when the kept frame is returned,
// because a graph of another size may have been drawn in between.
wxBitmap TrendGraph::Gridline(int width, int height, int count, int yDivisions, int layout, wxColour background)
{
    const int xDivisions = TrendGeometry::XDivisions(count);
    PixelRect = GetGridlineRect(width, height, layout);
    // The font size is derived from the plot area, so PixelRect must be set before this.
    const wxFont font = MakeGraphFont(TrendGeometry::ScaleFontSize(PixelRect));
    ScaleFont = font;
    Sub->setScaleFont(font);

    // A graph control before its first layout: nothing to draw into.
    if (width < 1 || height < 1) {
        wxBitmap empty(1, 1, 24);
        wxMemoryDC dc(empty);
        dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
        dc.Clear();
        dc.SelectObject(wxNullBitmap);
        return empty;
    }

    // The title is part of the comparison below, so after a change of language the frame is drawn
    // anew with the new text.
    const wxString title = wxGetTranslation("GRAPH_NUMBER_AXIS_LABEL");
    const bool askedBefore = m_frame.width == width && m_frame.height == height && m_frame.count == count &&
                             m_frame.yDivisions == yDivisions && m_frame.layout == layout &&
                             m_frame.background == background && m_frame.title == title;
    // Of three equal requests in a row, the first leaves only its description, the second draws
    // again and keeps the bitmap, and the third returns it here. The result shares its pixels with
    // m_frame, so it must not be drawn on without a copy.
    if (askedBefore && m_frame.bitmap.IsOk())
        return m_frame.bitmap;

    PaintSub& sub = Sub;
    const wxColour inverted = sub.Get_ForeColor(true, background);
    const wxColour readable = sub.Get_ForeColor(false, background);

    // A copy of its own of the kept grid, to draw the texts and frame on.
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.DrawBitmap(KeptGrid(width, height, layout, xDivisions, yDivisions, background), 0, 0);

    // Positions are fractions of the plot area: 0.5 is the middle of its width, and a negative
    // height lies below its bottom edge. The title at -0.1 is therefore further down than the
    // numbers at -0.02.
    sub.DrawString_H(dc, title, PixelRect, 0.5, -0.1, TitleColour(), font);
    for (const TrendGeometry::NumberLabel& n : TrendGeometry::MeasurementNumbers(count))
        sub.DrawString_H(dc, wxString::Format("%d", n.number), PixelRect, n.x, -0.02, readable, font);

    // Drawn after the grid, so the solid lines cover its dotted ones along the four edges.
    const wxPen frame(inverted, 1, wxPENSTYLE_SOLID);
    sub.LineTo(dc, frame, PixelRect, 0.0, 0.0, 0.0, 1.0);
    sub.LineTo(dc, frame, PixelRect, 1.0, 0.0, 1.0, 1.0);
    sub.LineTo(dc, frame, PixelRect, 0.0, 0.0, 1.0, 0.0);
    sub.LineTo(dc, frame, PixelRect, 0.0, 1.0, 1.0, 1.0);

    dc.SelectObject(wxNullBitmap);
    // Kept from the second time it is asked for: one kept at once would cost
    // the caller a copy for each graph of a run, whose count changes each
    // time.
    m_frame = Frame{width, height, count, yDivisions, layout, background, title, askedBefore ? bitmap : wxBitmap()};
    return bitmap;
}

// Must run before a label is measured, since GetTextExtent uses the font the DC holds at that
// moment.
void TrendGraph::PrepareLabels(wxDC& dc, wxColour background)
{
    const wxColour readable = Sub->Get_ForeColor(false, background);
    dc.SetTextForeground(readable);
    dc.SetBrush(wxBrush(readable, wxBRUSHSTYLE_SOLID));
    dc.SetFont(ScaleFont);
}

int TrendGraph::ScaleFontHeight() { return ScaleFont->GetPixelSize().GetHeight(); }

// For a single axis of up to four labels; further ones are not drawn. The index alone tells
// ThreeLabelTopLeft which place a label gets.
void TrendGraph::DrawScale(wxDC& dc, const std::vector<wxString>& labels, wxColour background)
{
    PrepareLabels(dc, background);
    const int fontHeight = ScaleFontHeight();
    for (std::size_t i = 0; i < labels.size() && i < 4; ++i) {
        const wxSize text = dc.GetTextExtent(labels[i]);
        dc.DrawText(labels[i], TrendGeometry::ThreeLabelTopLeft(PixelRect, i, text, fontHeight));
    }
}

// Both sides use the same places by index and are told apart by the flag, true for the right. Each
// side stops at its own number of labels, so the lists may differ in length.
void TrendGraph::DrawScale(wxDC& dc, const std::vector<wxString>& leftLabels, const std::vector<wxString>& rightLabels,
                           wxColour background)
{
    PrepareLabels(dc, background);
    const int fontHeight = ScaleFontHeight();
    for (std::size_t i = 0; i < rightLabels.size() && i < 4; ++i) {
        const wxSize text = dc.GetTextExtent(rightLabels[i]);
        dc.DrawText(rightLabels[i], TrendGeometry::TwoSidedLabelTopLeft(PixelRect, true, i, text, fontHeight));
    }
    for (std::size_t i = 0; i < leftLabels.size() && i < 4; ++i) {
        const wxSize text = dc.GetTextExtent(leftLabels[i]);
        dc.DrawText(leftLabels[i], TrendGeometry::TwoSidedLabelTopLeft(PixelRect, false, i, text, fontHeight));
    }
}

// Places as many labels as it is given, since EvenLabelTopLeft is told their number. The flicker
// graphs use it, with an offset of -10.
void TrendGraph::DrawScale(wxDC& dc, const std::vector<wxString>& labels, wxColour background, double xOffset)
{
    PrepareLabels(dc, background);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const wxSize text = dc.GetTextExtent(labels[i]);
        dc.DrawText(labels[i], TrendGeometry::EvenLabelTopLeft(PixelRect, i, labels.size(), text, xOffset));
    }
}

// size is input as well as output: a label replaces it only when it is wider, so the caller starts
// from 0 by 0. An empty list leaves it as it was.
void TrendGraph::GetExtentsOfWidestString(wxDC& dc, const std::vector<wxString>& labels, wxSize& size)
{
    // The font stays set on the DC afterwards, and DrawAxisTitle counts on that when it measures
    // and draws the title.
    dc.SetFont(ScaleFont);
    for (const wxString& label : labels) {
        const wxSize text = dc.GetTextExtent(label);
        if (text.GetWidth() > size.GetWidth())
            size = text;
    }
}

// Text and pen are paired by index, and the shorter list ends the legend.
void TrendGraph::DrawLegend(wxDC& dc, const std::vector<wxString>& labels, std::vector<wxPen>& pens,
                            wxColour background)
{
    PrepareLabels(dc, background);
    const int fontHeight = ScaleFontHeight();
    for (std::size_t i = 0; i < labels.size() && i < pens.size(); ++i) {
        const TrendGeometry::LegendEntry entry = TrendGeometry::Legend(PixelRect, i, fontHeight);
        dc.SetPen(pens[i]);
        dc.DrawLine(entry.lineFrom, entry.lineTo);
        dc.DrawText(labels[i], entry.textTopLeft);
    }
}

void TrendGraph::DrawAxisTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels, bool rightSide)
{
    wxSize widest(0, 0);
    // The widest label decides how far the title stands from the plot, so the same labels must be
    // passed here as were drawn on that side.
    GetExtentsOfWidestString(dc, labels, widest);
    const wxSize text = dc.GetTextExtent(title);
    const wxPoint at = rightSide ? TrendGeometry::RightTitleAnchor(PixelRect, text, widest.GetWidth())
                                 : TrendGeometry::LeftTitleAnchor(PixelRect, text, widest.GetWidth());
    dc.SetTextForeground(TitleColour());
    // Turned by 90 degrees, the title reads upwards. Its extent was measured unturned, so the
    // width in text runs along the height of the graph.
    dc.DrawRotatedText(title, at, 90);
}

void TrendGraph::DrawLeftAxisTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels)
{
    DrawAxisTitle(dc, title, labels, false);
}

void TrendGraph::DrawRightAxisTitle(wxDC& dc, const wxString& title, const std::vector<wxString>& labels)
{
    DrawAxisTitle(dc, title, labels, true);
}

double TrendGraph::GetMagnification(double value) { return TrendGeometry::Magnification(value); }

int TrendGraph::GetMagnification(int value) { return TrendGeometry::Magnification(value); }

// Only widens the range the caller has put into max and min: starting from 0 and 0, the values -2
// and 5 give 5 and -2. An empty list changes nothing.
void TrendGraph::AdjustMinMaxRange(std::vector<double>& values, double* max, double* min)
{
    for (double v : values) {
        if (v > *max)
            *max = v;
        if (v < *min)
            *min = v;
    }
}

// Draws on the caller's own graph, which is also what it returns. A bitmap that is not valid comes
// back untouched.
wxBitmap TrendGraph::Placeholder(wxBitmap& graph, wxString text)
{
    if (!graph.IsOk() || graph.GetWidth() <= 0 || graph.GetHeight() <= 0)
        return graph;
    wxMemoryDC dc(graph);
    // Centring in 95 % of the width puts the box a little to the left: on a graph 400 wide the
    // target is 380, and the middle lies at 190 instead of 200.
    const wxRect target(0, 0, static_cast<int>(graph.GetWidth() * 0.95), graph.GetHeight());
    // The grey box one pixel larger on each side: a thin border round the black.
    dc.DrawLabel(wxEmptyString, FilledBitmap(152, 52, wxColour(127, 127, 127)), target, wxALIGN_CENTRE);
    dc.DrawLabel(wxEmptyString, FilledBitmap(150, 50, wxColour(0, 0, 0)), target, wxALIGN_CENTRE);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(wxColour(255, 255, 255));
    dc.SetFont(MakeGraphFont(12));
    // Drawn last and centred in the same target as the boxes, so the text lies over the black one.
    dc.DrawLabel(text, target, wxALIGN_CENTRE);
    dc.SelectObject(wxNullBitmap);
    return graph;
}

}  // namespace Chroma
