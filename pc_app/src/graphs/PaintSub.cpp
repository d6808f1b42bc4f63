#include "graphs/PaintSub.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>

#include <cairo.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

wxString ExceptionText(const std::exception& e)
{
    const char* what = e.what();
    wxString text = wxString::FromUTF8(what);
    if (text.empty() && what != nullptr && *what != '\0')
        text = wxString::From8BitData(what);
    return text;
}

// Rectangles on whole pixels filled in a colour. Through cairo's own calls
// where the context is cairo's: the toolkit's path builds each rectangle on
// a context of its own and copies the whole path over, which cost as much
// as the fill. Without a pen the toolkit's context does not shift them by
// the half pixel of a thin stroke either.
void FillBoxes(wxGraphicsContext& gc, const std::vector<wxRect>& boxes, const wxColour& colour)
{
    if (boxes.empty())
        return;
    if (gc.GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()) {
        if (cairo_t* cr = static_cast<cairo_t*>(gc.GetNativeContext())) {
            cairo_save(cr);
            cairo_new_path(cr);
            for (const wxRect& r : boxes)
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                                  colour.Alpha() / 255.0);
            cairo_fill(cr);
            cairo_restore(cr);
            return;
        }
    }
    wxGraphicsPath path = gc.CreatePath();
    for (const wxRect& r : boxes)
        path.AddRectangle(r.x, r.y, r.width, r.height);
    gc.SetPen(wxNullGraphicsPen);
    gc.SetBrush(wxBrush(colour));
    gc.FillPath(path);
}

// How much of its end pixel the stroke of a pixel's length in a pen one
// pixel wide with round caps covers, of 255: seven eighths.
constexpr unsigned char kEndCover = 223;

// A line of at most two pixels each way.
bool Short(const GraphGeometry::PixelLine& line)
{
    return std::abs(line.to.x - line.from.x) <= 2 && std::abs(line.to.y - line.from.y) <= 2;
}

// The line lies inside the bodies (the strokes without their caps) of two
// vertical lines next to it in the list, one at each of its ends' columns,
// for a pen of the given width: both span its height and half a pen more
// each way, and its columns are close enough for the two bodies to overlap
// (or, in a pen a pixel wide, to meet at the columns' common edge). Its
// stroke, round caps and all, then lies inside theirs.
bool Covered(const GraphGeometry::PixelLine& line, const GraphGeometry::PixelLine& before,
             const GraphGeometry::PixelLine& after, int width)
{
    if (line.from.x == line.to.x || before.from.x != before.to.x || after.from.x != after.to.x ||
        std::abs(line.to.x - line.from.x) > std::max(width - 1, 1))
        return false;
    // In half pixels, so that an odd width is exact.
    const int low = 2 * std::min(line.from.y, line.to.y) - width, high = 2 * std::max(line.from.y, line.to.y) + width;
    auto spans = [&](const GraphGeometry::PixelLine& l, int x) {
        return l.from.x == x && 2 * std::min(l.from.y, l.to.y) <= low && 2 * std::max(l.from.y, l.to.y) >= high;
    };
    return (spans(before, line.from.x) && spans(after, line.to.x)) ||
           (spans(before, line.to.x) && spans(after, line.from.x));
}

// The lines in the pen already set. Where the context draws through a
// graphics context they are stroked as one path: a plot of many points has
// thousands of them, and one stroke each made a quarter of a redraw. One
// path covers the same pixels; only where two lines overlap is an
// antialiased edge not drawn twice over.
//
// With a solid pen of round caps and joins, short lines that meet end to
// start (one turned round where that makes them meet) are joined in the
// path: a dense series is mostly lines of a pixel or two, and the round caps
// at both ends of each were most of the stroke's work. Joined they cover the
// same disc at each end. Longer lines keep their caps, as cairo edges a long
// joined line a shade differently. A line that the lines beside it cover
// (a noisy series' step from one column's run into the next) is left out:
// the path covers the same pixels without it, and the many long edges of
// such steps made the stroke of a noisy series slow.
//
// With fillRunMiddles, a vertical line of more than two pixels in an opaque
// pen one pixel wide is stroked only a pixel at each end, and the pixels
// between, which its stroke covers whole, are filled as one rectangle after
// the stroke: cairo steps every edge of a stroke through each pixel row in
// sub-rows, and the tall runs of a waveform made most of that work. The
// pixels are the same: the ends keep their caps, the rectangle paints the
// pen's colour where the stroke would have, and a pixel covered whole takes
// that colour whatever else crosses it.
//
// An end that nothing else drawn comes near is not stroked either: the
// stroke of a pixel's length with its round caps covers the end pixel by
// seven eighths, and the pixel filled with the pen's colour at seven eighths
// opacity paints it the same. The strokes of the ends were most of the work
// left in a dense series. An end that another line may reach stays in the
// stroke, where the two are covered as one shape (painted one over the
// other, the shared pixels came out lighter); the lines that can reach a
// column are found beside it in the list, when each line starts in or right
// of the column where the one before ended.
void StrokeAll(wxDC& dc, const std::vector<GraphGeometry::PixelLine>& lines, bool fillRunMiddles = false)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || dc.GetLogicalFunction() != wxCOPY || lines.size() < 2) {
        for (const GraphGeometry::PixelLine& line : lines)
            dc.DrawLine(line.from, line.to);
        return;
    }
    const wxPen& pen = dc.GetPen();
    const bool joinable =
        pen.GetStyle() == wxPENSTYLE_SOLID && pen.GetCap() == wxCAP_ROUND && pen.GetJoin() == wxJOIN_ROUND;
    const int width = joinable ? pen.GetWidth() : 0;
    const bool fillMiddles =
        fillRunMiddles && width == 1 && pen.GetColour().Alpha() == wxALPHA_OPAQUE && gc->GetTransform().IsIdentity();

    enum class Kind : unsigned char { Stroked, Left, Run };
    std::vector<Kind> kinds(lines.size(), Kind::Stroked);
    bool ordered = true;  // each line starts in or right of the last one's end column
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GraphGeometry::PixelLine& line = lines[i];
        if (width >= 1 && i > 0 && i + 1 < lines.size() && Covered(line, lines[i - 1], lines[i + 1], width))
            kinds[i] = Kind::Left;
        else if (fillMiddles && line.from.x == line.to.x && !Short(line))
            kinds[i] = Kind::Run;
        ordered = ordered && line.from.x <= line.to.x && (i == 0 || line.from.x >= lines[i - 1].to.x);
    }
    // Whether a line drawn other than run i may reach row y of its column.
    auto nearStroke = [&](std::size_t i, int y) {
        if (!ordered)
            return true;
        const int column = lines[i].from.x;
        auto reaches = [&](std::size_t j) {
            const GraphGeometry::PixelLine& l = lines[j];
            return kinds[j] != Kind::Left && y >= std::min(l.from.y, l.to.y) - 1 && y <= std::max(l.from.y, l.to.y) + 1;
        };
        for (std::size_t j = i; j-- > 0 && lines[j].to.x >= column;)
            if (reaches(j))
                return true;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].from.x <= column; ++j)
            if (reaches(j))
                return true;
        return false;
    };

    wxGraphicsPath path = gc->CreatePath();
    // The ends apart from the middles: each on whole pixels, so that
    // cairo fills both as boxes.
    std::vector<wxRect> middles, ends;
    wxPoint end;              // where the path stands
    bool afterShort = false;  // the last line was short and may be joined
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GraphGeometry::PixelLine& line = lines[i];
        if (kinds[i] == Kind::Left) {
            afterShort = false;
            continue;
        }
        if (kinds[i] == Kind::Run) {
            // Each end in its own direction, so that its cap is the one the
            // whole line had there; neither is joined to its neighbours.
            const int step = line.to.y > line.from.y ? 1 : -1;
            for (const wxPoint& at : {line.from, line.to}) {
                const int inwards = at == line.from ? step : -step;
                if (nearStroke(i, at.y)) {
                    if (inwards == step) {
                        path.MoveToPoint(at.x, at.y);
                        path.AddLineToPoint(at.x, at.y + inwards);
                    } else {
                        path.MoveToPoint(at.x, at.y + inwards);
                        path.AddLineToPoint(at.x, at.y);
                    }
                } else {
                    ends.emplace_back(at.x, at.y, 1, 1);
                }
            }
            const int top = std::min(line.from.y, line.to.y) + 1;
            middles.emplace_back(line.from.x, top, 1, std::abs(line.to.y - line.from.y) - 1);
            afterShort = false;
            continue;
        }
        const bool joins = afterShort && Short(line);
        if (joins && line.from == end) {
            end = line.to;
        } else if (joins && line.to == end) {
            end = line.from;
        } else {
            path.MoveToPoint(line.from.x, line.from.y);
            end = line.to;
        }
        path.AddLineToPoint(end.x, end.y);
        afterShort = joinable && Short(line);
    }
    gc->SetPen(pen);
    gc->StrokePath(path);
    if (!middles.empty()) {
        const wxColour c = pen.GetColour();
        FillBoxes(*gc, middles, c);
        FillBoxes(*gc, ends, wxColour(c.Red(), c.Green(), c.Blue(), kEndCover));
        // The context's pen and brush are the DC's again afterwards.
        gc->SetBrush(dc.GetBrush());
        gc->SetPen(pen);
    }
}

// The range's corners: (left, top) and (right, bottom), unclamped.
void RangeCorners(const Rect& rect, const RealRect& range, wxPoint& p1, wxPoint& p2)
{
    p1 = GraphGeometry::Map(rect, range.getLeft(), range.getTop());
    p2 = GraphGeometry::Map(rect, range.getRight(), range.getBottom());
}

void FillRange(wxGraphicsContext& gc, const wxBrush& brush, const wxPoint& p1, const wxPoint& p2)
{
    gc.SetBrush(brush);
    wxGraphicsPath area = gc.CreatePath();
    area.AddRectangle(p1.x, p1.y, p2.x - p1.x, p2.y - p1.y);
    gc.FillPath(area);
}

}  // namespace

PaintSub::PaintSub() : m_scaleFont(MakeGraphFont(12)), m_fontColor(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID) {}

PaintSub::~PaintSub() = default;

wxPoint PaintSub::RealToPixel(Rect& rect, double x, double y) { return GraphGeometry::Map(rect, x, y); }

wxPoint PaintSub::RealToPixel(Rect& rect, double x, double y, bool allowOutside)
{
    return GraphGeometry::MapClamped(rect, x, y, allowOutside);
}

double PaintSub::PixelToRealX(Rect& rect, int px) { return static_cast<double>(px - rect.getLeft()) / rect.getWidth(); }

double PaintSub::PixelToRealY(Rect& rect, int py)
{
    return static_cast<double>(rect.getBottom() - py) / rect.getHeight();
}

void PaintSub::LineTo(wxDC& dc, wxPen pen, Rect& rect, double x1, double y1, double x2, double y2)
{
    try {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return;
        const wxPoint p1 = GraphGeometry::Map(rect, x1, y1);
        const wxPoint p2 = GraphGeometry::Map(rect, x2, y2);
        dc.SetPen(pen);
        dc.DrawLine(p1, p2);
    } catch (const std::exception& e) {
        ShowMessage(ExceptionText(e));
    }
}

void PaintSub::LineTo(wxDC& dc, wxPen pen, Rect& rect, const std::vector<double>& ys, bool allowOutside)
{
    DrawSeries(dc, pen, rect, ys, std::vector<double>(), allowOutside);
}

void PaintSub::LineTo(wxDC& dc, wxPen pen, Rect& rect, const std::vector<double>& ys, const std::vector<double>& xs,
                      bool allowOutside)
{
    DrawSeries(dc, pen, rect, ys, xs, allowOutside);
}

void PaintSub::DrawSeries(wxDC& dc, const wxPen& pen, const Rect& rect, const std::vector<double>& ys,
                          const std::vector<double>& xs, bool allowOutside)
{
    try {
        dc.SetPen(pen);
        GraphGeometry::Series series;
        GraphGeometry::BuildSeries(rect, ys, xs, allowOutside, series);
        if (series.hasDot) {
            dc.SetBrush(wxBrush(pen.GetColour(), wxBRUSHSTYLE_SOLID));
            dc.DrawEllipse(series.dot.x - 2, series.dot.y - 2, 4, 4);
        }
        StrokeAll(dc, series.lines, true);
    } catch (const std::exception& e) {
        ShowMessage(ExceptionText(e));
    }
}

void PaintSub::LineTo_Spectrum(wxDC& dc, wxPen pen, Rect& rect, double x1, double y1, double x2, double y2)
{
    try {
        GraphGeometry::PixelLine bar;
        if (!GraphGeometry::SpectrumBar(rect, x1, y1, x2, y2, bar))
            return;
        dc.SetPen(pen);
        dc.DrawLine(bar.from, bar.to);
    } catch (const std::exception& e) {
        ShowMessage(ExceptionText(e));
    }
}

void PaintSub::LineTo_Spectrum(wxDC& dc, wxPen pen, Rect& rect, const std::vector<double>& xs,
                               const std::vector<double>& heights)
{
    try {
        std::vector<GraphGeometry::PixelLine> bars;
        const std::size_t n = std::min(xs.size(), heights.size());
        bars.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            GraphGeometry::PixelLine bar;
            if (GraphGeometry::SpectrumBar(rect, xs[i], 0.0, xs[i], heights[i], bar))
                bars.push_back(bar);
        }
        dc.SetPen(pen);
        StrokeAll(dc, GraphGeometry::MergeBars(bars));
    } catch (const std::exception& e) {
        ShowMessage(ExceptionText(e));
    }
}

void PaintSub::DrawString_H(wxDC& dc, wxString text, Rect& rect, double x, double y, wxColour colour, wxFont font)
{
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint at = GraphGeometry::CentredTextTopLeft(rect, x, y, extent.GetWidth());
    dc.SetTextForeground(colour);
    dc.DrawText(text, at);
}

void PaintSub::DrawString_H(wxDC& dc, wxString text, Rect& rect, double x, double y, wxFont font)
{
    DrawString_H(dc, text, rect, x, y, m_fontColor.GetColour(), font);
}

void PaintSub::DrawString_V(wxDC& dc, wxString text, Rect& rect, double xOffset, double y, wxColour colour)
{
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint at = GraphGeometry::AxisLabelTopLeft(rect, xOffset, y, extent.GetWidth(), extent.GetHeight());
    dc.SetTextForeground(colour);
    dc.DrawText(text, at);
}

void PaintSub::DrawString_V(wxDC& dc, wxString text, Rect& rect, double xOffset, double y)
{
    DrawString_V(dc, text, rect, xOffset, y, m_fontColor.GetColour());
}

void PaintSub::DrawString_Rotated(wxDC& dc, wxString text, Rect& rect, double x, double y, double angle,
                                  wxColour colour)
{
    dc.SetFont(m_scaleFont);
    const wxPoint at = GraphGeometry::Map(rect, x, y);
    dc.SetTextForeground(colour);
    dc.DrawRotatedText(text, at, angle);
}

void PaintSub::DrawString_Rotated(wxDC& dc, wxString text, Rect& rect, double x, double y, double angle)
{
    DrawString_Rotated(dc, text, rect, x, y, angle, m_fontColor.GetColour());
}

void PaintSub::DrawCircle(wxBitmap& bitmap, Rect& rect, std::vector<double> ys, wxPen pen, wxBrush brush)
{
    if (!bitmap.IsOk())
        return;
    try {
        const int r = GraphGeometry::CircleRadius(bitmap.GetWidth());
        const std::vector<wxPoint> centres = GraphGeometry::CircleCentres(rect, ys);
        wxMemoryDC dc(bitmap);
        dc.SetBrush(brush);
        dc.SetPen(pen);
        for (const wxPoint& c : centres)
            dc.DrawEllipse(c.x - r, c.y - r, 2 * r, 2 * r);
        dc.SelectObject(wxNullBitmap);
    } catch (const std::exception& e) {
        ShowMessage(ExceptionText(e));
    }
}

void PaintSub::DrawSelectionRectangle(wxBitmap& bitmap, Rect rect, RealRect& range, wxPen pen, wxBrush brush,
                                      bool horizontalEdges, bool verticalEdges)
{
    if (!bitmap.IsOk())
        return;
    wxMemoryDC dc(bitmap);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc)
            return;
        wxPoint p1, p2;
        RangeCorners(rect, range, p1, p2);
        FillRange(*gc, brush, p1, p2);
        gc->SetPen(pen);
        wxGraphicsPath edges = gc->CreatePath();
        if (horizontalEdges) {
            edges.MoveToPoint(p1.x, p1.y);
            edges.AddLineToPoint(p2.x, p1.y);
            edges.MoveToPoint(p1.x, p2.y);
            edges.AddLineToPoint(p2.x, p2.y);
        }
        if (verticalEdges) {
            edges.MoveToPoint(p1.x, p1.y);
            edges.AddLineToPoint(p1.x, p2.y);
            edges.MoveToPoint(p2.x, p1.y);
            edges.AddLineToPoint(p2.x, p2.y);
        }
        gc->StrokePath(edges);
    }
    dc.SelectObject(wxNullBitmap);
}

void PaintSub::DrawRangeRectangle(wxBitmap& bitmap, Rect rect, RealRect& range, wxPen pen, wxBrush fill, wxBrush marker,
                                  int number)
{
    if (!bitmap.IsOk())
        return;
    wxMemoryDC dc(bitmap);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc)
            return;
        wxPoint p1, p2;
        RangeCorners(rect, range, p1, p2);
        FillRange(*gc, fill, p1, p2);
        gc->SetPen(pen);
        wxGraphicsPath edges = gc->CreatePath();
        edges.MoveToPoint(p1.x, p1.y);
        edges.AddLineToPoint(p1.x, p2.y);
        edges.MoveToPoint(p2.x, p1.y);
        edges.AddLineToPoint(p2.x, p2.y);
        gc->StrokePath(edges);

        // Markers on top of the bitmap above each side, with the range's number.
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(marker);
        gc->DrawRectangle(p1.x - 6, 0, 12, 12);
        gc->DrawRectangle(p2.x - 6, 0, 12, 12);
        // Ten pixels, as the other graph fonts, so the digits fit their 12-pixel markers.
        const double points = MakeGraphFont(10).GetFractionalPointSize();
        gc->SetFont(wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold()), wxColour(0, 0, 0));
        const wxString digits = wxString::Format("%d", number);
        gc->DrawText(digits, p1.x - 3, 1);
        gc->DrawText(digits, p2.x - 3, 1);
    }
    dc.SelectObject(wxNullBitmap);
}

void PaintSub::GetIntersectionPointY(double x1, double y1, double x2, double y2, double x, double& y)
{
    if ((x2 - x1) * (x - x1) != 0.0)
        y = (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

void PaintSub::GetIntersectionPointX(double x1, double y1, double x2, double y2, double y, double& x)
{
    if (y2 != y1)
        x = (x2 - x1) * (y - y1) / (y2 - y1) + x1;
}

wxColour PaintSub::Get_ForeColor(bool invert, wxColour background)
{
    const int red = background.Red(), green = background.Green(), blue = background.Blue();
    if (invert)
        return wxColour(255 - red, 255 - green, 255 - blue, 255);
    const float brightness = static_cast<float>(299 * red + 587 * green + 114 * blue) / 1000.0f;
    return brightness > 127.5f ? wxColour(0, 0, 0) : wxColour(255, 255, 255);
}

void PaintSub::ShowMessage(wxString text)
{
    wxCustomMessageBox box(nullptr, text, wxGetTranslation("MSG_TITLE_APP"), IconType::Caution,
                           wxGetTranslation("MSG_CONF_OK"), wxEmptyString, wxSize(400, 190), wxCAPTION);
    box.ShowModal();
}

}  // namespace Chroma
