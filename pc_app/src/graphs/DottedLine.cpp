#include "graphs/DottedLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <cairo.h>
#include <wx/graphics.h>

namespace Chroma {

namespace {

// The pen's dashes are 1 pixel on, 3 off, from the line's start. With the
// line on pixel centres and round caps, a dash covers the two pixels whose
// centres it joins, each to 223/255 as cairo rasterises it; a dash that
// the line's end cuts to no length is a round dot over one pixel, 192/255.
constexpr int kDashCoverage = 223, kEndDotCoverage = 192;

// Cairo's rounded product of two 8-bit values over 255.
unsigned Mul8(unsigned a, unsigned b)
{
    const unsigned t = a * b + 0x7f;
    return ((t >> 8) + t) >> 8;
}

// The source over the pixel at the coverage, channel by channel, as cairo
// blends a solid colour into a span (the unused top byte included).
std::uint32_t Blend(std::uint32_t source, std::uint32_t pixel, unsigned coverage)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned s = (source >> shift) & 0xffu, d = (pixel >> shift) & 0xffu;
        out |= static_cast<std::uint32_t>(std::min(255u, Mul8(s, coverage) + Mul8(d, 255 - coverage))) << shift;
    }
    return out;
}

// The context's cairo image where nothing lies between the line and its
// pixels; null otherwise.
cairo_surface_t* PlainImage(wxDC& dc, const wxPen& pen)
{
    if (pen.GetStyle() != wxPENSTYLE_DOT || pen.GetWidth() != 1 || pen.GetCap() != wxCAP_ROUND ||
        pen.GetColour().Alpha() != wxALPHA_OPAQUE || dc.GetLogicalFunction() != wxCOPY)
        return nullptr;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() ||
        gc->GetAntialiasMode() != wxANTIALIAS_DEFAULT || gc->GetCompositionMode() != wxCOMPOSITION_OVER ||
        !gc->ShouldOffset() || gc->GetContentScaleFactor() != 1)
        return nullptr;
    cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    if (cr == nullptr || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT)
        return nullptr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
        return nullptr;
    cairo_surface_t* surface = cairo_get_target(cr);
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24)
        return nullptr;
    double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    if (scaleX != 1 || scaleY != 1 || offsetX != 0 || offsetY != 0)
        return nullptr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    if (x1 > 0 || y1 > 0 || x2 < cairo_image_surface_get_width(surface) || y2 < cairo_image_surface_get_height(surface))
        return nullptr;
    return surface;
}

bool WriteDots(wxDC& dc, const wxPen& pen, const wxPoint& from, const wxPoint& to)
{
    if (from.x != to.x && from.y != to.y)
        return false;
    cairo_surface_t* surface = PlainImage(dc, pen);
    if (surface == nullptr)
        return false;
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int left = std::min(from.x, to.x), right = std::max(from.x, to.x);
    const int top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
    if (left < 0 || top < 0 || right >= width || bottom >= height)
        return false;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr)
        return false;
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface);
    const wxColour colour = pen.GetColour();
    const std::uint32_t source = 0xff000000u | static_cast<std::uint32_t>(colour.Red()) << 16 |
                                 static_cast<std::uint32_t>(colour.Green()) << 8 | colour.Blue();
    const int dx = to.x > from.x ? 1 : to.x < from.x ? -1 : 0;
    const int dy = to.y > from.y ? 1 : to.y < from.y ? -1 : 0;
    const int length = std::abs(to.x - from.x) + std::abs(to.y - from.y);
    for (int k = 0; k <= length; ++k) {
        const int phase = k % 4;
        if (phase > 1)
            continue;
        const unsigned coverage = phase == 0 && k == length ? kEndDotCoverage : kDashCoverage;
        auto* p = reinterpret_cast<std::uint32_t*>(data + (from.y + k * dy) * stride) + (from.x + k * dx);
        *p = Blend(source, *p, coverage);
    }
    cairo_surface_mark_dirty_rectangle(surface, left, top, right - left + 1, bottom - top + 1);
    // As the context's own line would.
    dc.CalcBoundingBox(from.x, from.y);
    dc.CalcBoundingBox(to.x, to.y);
    return true;
}

}  // namespace

bool DrawDottedLine(wxDC& dc, const wxPen& pen, const wxPoint& from, const wxPoint& to)
{
    dc.SetPen(pen);
    if (WriteDots(dc, pen, from, to))
        return true;
    dc.DrawLine(from, to);
    return false;
}

}  // namespace Chroma
