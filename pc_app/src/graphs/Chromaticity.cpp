/*
 * Renders a chromaticity diagram into a bitmap and marks measured points on it. CIE1931xyChart
 * resets the records, sets the axis mapping, draws the spectral locus as a polygon in two key
 * colours, has the fill replace those key pixels with computed colours, then adds grid and labels.
 * The fill works on raw pixels, shared between threads. The drawing methods and pixel conversions
 * use the mapping left by the latest chart call, so a chart must be made before points are placed
 * on it. The colour conversions at the end depend just on their arguments.
 */
#include "graphs/Chromaticity.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include <cairo.h>
#include <wx/graphics.h>
#include <wx/rawbmp.h>

#include "core/CLocalePrintf.h"
#include "graphs/ChromaticityGeometry.h"
#include "graphs/DottedLine.h"
#include "graphs/GraphFont.h"
#include "graphs/WaveLines.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Its first byte in memory is 1 on a little-endian machine, which is how FillLocusOnSurface finds
// the byte order.
constexpr std::uint32_t kOne = 1;

// The records as the diagram has always used them; only SE_Origin colours
// it (see the header).
const ColorSystem kCIE = {0.7374, 0.2653, 0.2738,
                          0.7174, 0.1666, 0.0089,
                          0.3333, 0.3333, {2.3655, -0.5151, 0.0052, -0.8971, 1.4264, -0.0144, -0.4683, 0.0887, 1.0089},
                          1.0,    1.0,    1.0,
                          0.0,    kInf};
// Fields run as x, y of red, green, blue and white, then the matrix, then the transfer curve. The
// matrix is stored by column: 3.2406, -0.9689 and 0.0557 are the shares of X in red, green and
// blue, as xytoRGB reads them.
const ColorSystem kSRGB_D65 = {
    0.64,    0.33,   0.3,
    0.6,     0.15,   0.06,
    0.3127,  0.329,  {3.2406, -0.9689, 0.0557, -1.5372, 1.8758, -0.204, -0.4986, 0.0415, 1.057},
    1 / 2.4, 12.92,  1.055,
    -0.055,  0.00304};
const ColorSystem kSRGB_C = {
    0.64,    0.33,     0.3,
    0.6,     0.15,     0.06,
    0.3101,  0.3162,   {1.9099, -0.9846, 0.0583, -0.5324, 1.9991, -0.1184, -0.2882, -0.0283, 0.8979},
    1 / 2.4, 12.92,    1.055,
    -0.055,  0.0031308};
const ColorSystem kAdobeRGB = {
    0.64,
    0.34,
    0.21,
    0.71,
    0.15,
    0.06,
    0.3127,
    0.329,
    {2.041369, -0.969266, 0.0134474, -0.5649464, 1.8760108, -0.1183897, -0.3446944, 0.041556, 1.0154096},
    1 / 2.2,
    32.0,
    1.0,
    0.0,
    0.00174};
const ColorSystem kNTSC = {0.67,    0.33,  0.21,
                           0.71,    0.14,  0.08,
                           0.31,    0.316, {1.91, -0.985, 0.058, -0.532, 1.999, -0.118, -0.288, -0.028, 0.898},
                           1 / 2.2, 1.0,   1.0,
                           0.0,     0.0};
const ColorSystem kPAL_SECAM = {0.64,    0.33,     0.29,
                                0.6,     0.14,     0.08,
                                0.313,   0.329,    {3.063, -0.969, 0.068, -1.393, 1.876, -0.229, -0.476, 0.042, 1.069},
                                1 / 2.2, 12.92,    1.055,
                                -0.055,  0.0031308};
const ColorSystem kITU_BT709 = {0.64,    0.33,  0.3,
                                0.6,     0.15,  0.06,
                                0.313,   0.329, {3.241, -0.969, 0.056, -1.537, 1.876, -0.204, -0.499, 0.042, 1.057},
                                1 / 2.2, 4.5,   1.055,
                                -0.099,  0.0018};
const ColorSystem kApple = {
    0.625,
    0.34,
    0.28,
    0.595,
    0.155,
    0.07,
    0.3127,
    0.329,
    {2.9515373, -1.0851093, 0.0854934, -1.2894116, 1.9908566, -0.2694964, -0.4738445, 0.0372026, 1.0912975},
    1 / 1.8,
    12.92,
    1.055,
    -0.055,
    0.0031308};
// The CIE record with a gamma, and its u'v' form: the CIE points in u'v'.
const ColorSystem kOriginXy = {
    0.7374,  0.2653, 0.2738,
    0.7174,  0.1666, 0.0089,
    0.3333,  0.3333, {2.3655, -0.5151, 0.0052, -0.8971, 1.4264, -0.0144, -0.4683, 0.0887, 1.0089},
    1 / 2.2, 1.0,    1.0,
    0.0,     kInf};
// The points follow from u' = 4x / (-2x + 12y + 3) and v' = 9y / (-2x + 12y + 3): red 0.7374,
// 0.2653 has the divisor 4.7088 and becomes 0.6264, 0.5071. The matrix and curve numbers are
// separate from those of kOriginXy, so a change to one record does not carry to the other.
const ColorSystem kOriginUv = {0.626401630988787,
                               0.507071865443425,
                               0.09901276534191587,
                               0.5837160525078653,
                               0.24026535910008653,
                               0.028879434669743295,
                               0.2105163429654192,
                               0.47366177167219325,
                               {1.8655, -0.8151, 0.9552, 0.8971, 1.5064, -0.2644, -1.3683, 0.0287, 1.2089},
                               0.9,
                               0.75,
                               1.45,
                               0.65,
                               kInf};

// Key colours of the locus before the fill: red inside, blue on the edge.
wxColour InsideKey() { return wxColour(255, 0, 0); }
// Both keys have no green and exactly one other channel set. KeyAt relies on that, so a new key
// colour needs a matching change there.
wxColour EdgeKey() { return wxColour(0, 0, 255); }

// Rounds towards minus infinity: -0.5 becomes -1, where a plain cast would give 0 and fold two
// pixels into one at the origin.
int Floor(double v) { return static_cast<int>(std::floor(v)); }

// Where a bitmap's pixels are: the first pixel of the fill area, the bytes
// from row to row and from pixel to pixel, and each channel's offset.
struct PixelRows {
    unsigned char* first = nullptr;
    // Signed, because a bitmap stored bottom row first has a negative distance to the row below.
    std::ptrdiff_t stride = 0;
    int step = 0, red = 0, green = 0, blue = 0;
};

// What every row of the fill area shares, per column from column0 on: the
// chart x and the bell's column factors.
struct FillColumns {
    // Both vectors are indexed by column - column0, not by the bitmap's column.
    std::vector<double> x;
    std::vector<ChromaticityGeometry::ColumnBell> bells;
};

FillColumns ColumnsOf(Chromaticity& chart, const ChromaticityGeometry::FillArea& area)
{
    FillColumns columns;
    for (int column = area.column0; column < area.column1; ++column) {
        double x = 0, unused = 0;
        // x depends on the column alone, so one row serves for the whole area.
        chart.PixelToReal(column, area.row0, x, unused);
        columns.x.push_back(x);
        columns.bells.push_back(ChromaticityGeometry::ColumnBellAt(chart.SE_Origin, x));
    }
    return columns;
}

// Whether the pixel is key-coloured (1 inside, 2 on the edge) or not (0).
// With Words the pixel is read as one 32-bit word: the fill area's two
// million pixels are each looked at.
template <bool Words>
int KeyAt(const unsigned char* p, const PixelRows& pixels, std::uint32_t greenMask, std::uint32_t redBlueMask,
          std::uint32_t blueMask)
{
    // Green set, or red and blue both clear, means no key. On a little-endian surface word,
    // 0x00FF0000 is red and gives 1, 0x000000FF is blue and gives 2. The memcpy reads the word
    // without alignment or aliasing trouble.
    if (Words) {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        if ((word & greenMask) != 0 || (word & redBlueMask) == 0)
            return 0;
        return (word & blueMask) == 0 ? 1 : 2;
    }
    if (p[pixels.green] != 0 || (p[pixels.blue] == 0 && p[pixels.red] == 0))
        return 0;
    return p[pixels.blue] == 0 ? 1 : 2;
}

// Rows row0 ... row1 of the fill area: only key-coloured pixels are
// computed, the rest stay. A row's key pixels come in runs of neighbours;
// each run is coloured together, a stretch at a time.
template <bool Words>
void FillRowsOf(Chromaticity& chart, const ChromaticityGeometry::FillArea& area, const FillColumns& columns,
                const PixelRows& pixels, int row0, int row1)
{
    // Sizes both buffers below, so the run loop must stop at this length.
    constexpr int kStretch = 256;
    const ColorSystem& record = chart.SE_Origin;
    // A channel's shift is eight times its byte offset, as in a little-endian word: red at offset
    // 2 has shift 16 and mask 0x00FF0000.
    const int redShift = 8 * pixels.red, greenShift = 8 * pixels.green, blueShift = 8 * pixels.blue;
    const std::uint32_t greenMask = 0xFFu << greenShift, blueMask = 0xFFu << blueShift;
    const std::uint32_t redBlueMask = (0xFFu << redShift) | blueMask;
    unsigned char inside[kStretch], rgb[3 * kStretch];
    for (int row = row0; row < row1; ++row) {
        unsigned char* const rowStart = pixels.first + static_cast<std::ptrdiff_t>(row - area.row0) * pixels.stride;
        double unused = 0, y = 0;
        // y depends on the row alone, so it and the bell's row factor are computed once per row.
        chart.PixelToReal(area.column0, row, unused, y);
        const ChromaticityGeometry::RowBell rowBell = ChromaticityGeometry::RowBellAt(record, y);
        const int columnCount = area.column1 - area.column0;
        int c = 0;
        while (c < columnCount) {
            unsigned char* const start = rowStart + static_cast<std::ptrdiff_t>(c) * pixels.step;
            int key = KeyAt<Words>(start, pixels, greenMask, redBlueMask, blueMask);
            if (key == 0) {
                ++c;
                continue;
            }
            int n = 0;
            // Collects keys before anything is overwritten, since the colours written later would
            // no longer show them. The next pixel is read only while it lies in the row. A run of
            // 600 key pixels is handled as 256, 256 and 88; the outer loop picks up the remainder
            // by testing its first pixel again.
            for (unsigned char* p = start; key != 0 && n < kStretch && c + n < columnCount;) {
                // Records inside as 1 and edge as 0, the form FillColours takes, not KeyAt's 1 and
                // 2.
                inside[n++] = key == 1 ? 1 : 0;
                p += pixels.step;
                key = c + n < columnCount ? KeyAt<Words>(p, pixels, greenMask, redBlueMask, blueMask) : 0;
            }
            const std::size_t from = static_cast<std::size_t>(c);
            // The column arrays are entered at the run's first column so that element i belongs to
            // pixel c + i.
            ChromaticityGeometry::FillColours(record, &columns.x[from], &columns.bells[from], y, rowBell, inside, n,
                                              rgb);
            unsigned char* p = start;
            if (Words) {
                // The fourth byte stays as it is.
                const std::uint32_t rest = ~(redBlueMask | greenMask);
                for (int i = 0; i < n; ++i, p += 4) {
                    std::uint32_t word;
                    std::memcpy(&word, p, sizeof word);
                    // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a
                    // value of 255 shifted by 24 would overflow.
                    word = (word & rest) | (std::uint32_t{rgb[3 * i]} << redShift) |
                           (std::uint32_t{rgb[3 * i + 1]} << greenShift) | (std::uint32_t{rgb[3 * i + 2]} << blueShift);
                    std::memcpy(p, &word, sizeof word);
                }
            } else {
                for (int i = 0; i < n; ++i, p += pixels.step) {
                    p[pixels.red] = rgb[3 * i];
                    p[pixels.green] = rgb[3 * i + 1];
                    p[pixels.blue] = rgb[3 * i + 2];
                }
            }
            // n is at least 1 here because the first pixel had a key, so the loop always advances.
            c += n;
        }
    }
}

// Picks the pixel access once per block of rows, which keeps the format test out of the pixel
// loop. Three-byte pixels take the byte-wise form, as a word read there would reach into the
// neighbouring pixel.
void FillRows(Chromaticity& chart, const ChromaticityGeometry::FillArea& area, const FillColumns& columns,
              const PixelRows& pixels, int row0, int row1)
{
    // Four bytes a pixel, each channel one of its first three bytes.
    if (pixels.step == 4 && std::max({pixels.red, pixels.green, pixels.blue}) < 4)
        FillRowsOf<true>(chart, area, columns, pixels, row0, row1);
    else
        FillRowsOf<false>(chart, area, columns, pixels, row0, row1);
}

// Every pixel's colour depends on that pixel alone: a zoomed chart's
// million pixels are shared out over up to one thread per core. The rows
// are taken a few at a time from a shared counter, so that a thread that
// the system runs late leaves its part to the others rather than keeping
// the chart waiting.
void FillInBands(Chromaticity& chart, const ChromaticityGeometry::FillArea& area, const PixelRows& pixels)
{
    constexpr int kRowsPerThread = 64, kRowsPerTake = 16;
    const int rows = area.row1 - area.row0;
    const int cores = static_cast<int>(std::min(std::thread::hardware_concurrency(), 8u));
    // One thread per 64 rows, at least one and at most eight. With 16 cores, 200 rows get 3
    // threads and 1000 rows get 8. hardware_concurrency may report 0, so the upper bound is raised
    // to 1; std::clamp needs it no lower than the lower bound.
    const int threads = std::clamp(rows / kRowsPerThread, 1, std::max(cores, 1));
    // Built before any thread starts and just read afterwards, so the threads share it without a
    // lock.
    const FillColumns columns = ColumnsOf(chart, area);
    std::atomic<int> next{area.row0};
    const auto work = [&] {
        for (;;) {
            // The atomic step hands each block to one thread, so no two write the same row. For
            // rows 10 to 50 the blocks start at 10, 26 and 42, the last cut off at 50; later takes
            // start at 58 or beyond and end their thread.
            const int row0 = next.fetch_add(kRowsPerTake);
            if (row0 >= area.row1)
                return;
            FillRows(chart, area, columns, pixels, row0, std::min(row0 + kRowsPerTake, area.row1));
        }
    };
    std::vector<std::thread> others;
    // Reserved ahead so that the vector need not grow while threads are already running.
    others.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            others.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: those there are take every row.
            break;
        }
    }
    // The calling thread works too, which completes the fill even if no other thread could be
    // started.
    work();
    // The threads use this function's locals by reference, so it must not return before they have
    // ended.
    for (std::thread& t : others)
        t.join();
}

// The plot's key-coloured pixels filled in place on the drawing context's
// own image, so that the bitmap is not converted to the toolkit's pixel
// buffer and back; false where the context draws on something else.
bool FillLocusOnSurface(Chromaticity& chart, wxMemoryDC& dc, int width, int height)
{
    // On a Cairo-based renderer the native context is a cairo_t. The fill goes ahead only on a
    // memory image with four bytes a pixel and the bitmap's exact size; otherwise the caller falls
    // back to FillLocus.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = gc != nullptr ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    cairo_surface_t* surface = cr != nullptr ? cairo_get_target(cr) : nullptr;
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24 ||
        cairo_image_surface_get_width(surface) != width || cairo_image_surface_get_height(surface) != height)
        return false;
    // Finishes pending drawing, so that the polygon is in memory before its pixels are read.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr)
        return false;
    const ChromaticityGeometry::FillArea area = ChromaticityGeometry::FillPass(
        chart.FPixelRect, chart._xMax, chart.FiDeltaOverxDelta, chart.FjDeltaOveryDelta, width, height);
    // An empty area still ends in true: there is nothing to fill, and the fallback would find
    // nothing either.
    if (area.row0 < area.row1 && area.column0 < area.column1) {
        PixelRows pixels;
        pixels.stride = cairo_image_surface_get_stride(surface);
        // The stride is in bytes and may exceed four times the width. With a stride of 2000, row
        // 10 and column 5 start at byte 20020.
        pixels.first = data + area.row0 * pixels.stride + area.column0 * 4;
        pixels.step = 4;
        // A native-endian 32-bit word 0x00RRGGBB.
        const bool little = *reinterpret_cast<const unsigned char*>(&kOne) == 1;
        // On a little-endian machine the lowest byte, blue, comes first in memory, then green,
        // then red.
        pixels.red = little ? 2 : 1;
        pixels.green = little ? 1 : 2;
        pixels.blue = little ? 0 : 3;
        FillInBands(chart, area, pixels);
    }
    // Cairo must be told of pixels changed behind its back before it draws on the surface again,
    // as the grid and labels do.
    cairo_surface_mark_dirty(surface);
    return true;
}

// The same on the bitmap's pixel buffer, where there is no such image.
void FillLocus(Chromaticity& chart, wxBitmap& bitmap)
{
    // The bitmap must not be selected into a device context here; the caller releases it first.
    const ChromaticityGeometry::FillArea area =
        ChromaticityGeometry::FillPass(chart.FPixelRect, chart._xMax, chart.FiDeltaOverxDelta, chart.FjDeltaOveryDelta,
                                       bitmap.GetWidth(), bitmap.GetHeight());
    if (area.row0 >= area.row1 || area.column0 >= area.column1)
        return;
    // This object holds the raw access open, so it has to outlive the fill that uses its pointers.
    wxNativePixelData data(bitmap);
    if (!data)
        return;
    wxNativePixelData::Iterator start(data);
    start.MoveTo(data, area.column0, area.row0);
    // Layout is measured rather than assumed: one step right gives the pixel size, one step down
    // the row distance. Neither neighbour is read, so they may lie outside the fill area.
    wxNativePixelData::Iterator next = start;
    ++next;
    wxNativePixelData::Iterator below = start;
    below.OffsetY(data, 1);
    PixelRows pixels;
    pixels.first = start.m_ptr;
    pixels.step = static_cast<int>(next.m_ptr - start.m_ptr);
    pixels.stride = below.m_ptr - start.m_ptr;
    // Red() refers to the byte itself, so its address less the pixel's start is the channel
    // offset; a blue-green-red layout gives 2, 1, 0.
    pixels.red = static_cast<int>(&start.Red() - start.m_ptr);
    pixels.green = static_cast<int>(&start.Green() - start.m_ptr);
    pixels.blue = static_cast<int>(&start.Blue() - start.m_ptr);
    FillInBands(chart, area, pixels);
}

// Halves away from zero, clamped to a channel.
int ToChannel(double v)
{
    // Tested first because std::clamp lets a NaN through and std::lround has no defined result for
    // it.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

const double Chromaticity::_xMin = 0.0;
const double Chromaticity::_yMin = 0.0;

Chromaticity::Chromaticity() { Init(false); }

// Puts back the built-in records, so changes made to them from outside last only until the next
// chart. It sets the unit range but not the pixel mapping; CreateAxis has to follow before
// coordinates are converted.
void Chromaticity::Init(bool uvDiagram)
{
    CIE = kCIE;
    sRGB_D65 = kSRGB_D65;
    sRGB_C = kSRGB_C;
    AdobeRGB = kAdobeRGB;
    NTSC = kNTSC;
    PAL_SECAM = kPAL_SECAM;
    ITU_BT709 = kITU_BT709;
    Apple = kApple;
    // The u'v' record's threshold is +infinity as well, whatever ran before.
    SE_Origin = uvDiagram ? kOriginUv : kOriginXy;
    _xMax = _yMax = uvDiagram ? 0.7 : 0.85;
    CIE1931xyRect = RealRect(0.0, 0.0, _xMax, _yMax);
}

// The tables are read as one row per nanometre from FirstWaveLine. A wavelength beyond them or an
// unknown observer gives zeros.
ColorMatch Chromaticity::Get_ColorMatch(CIEStandardObserver observer, int wavelength)
{
    if (wavelength < WaveLines::FirstWaveLine || wavelength > WaveLines::LastWaveLine)
        return ColorMatch(0, 0, 0, 0);
    const std::size_t i = static_cast<std::size_t>(wavelength - WaveLines::FirstWaveLine);
    switch (observer) {
        case CIE1931_2Degree:
            return WaveLines::ColorMatch1931[i];
        case CIE1964_10Degree:
            return WaveLines::ColorMatch1964[i];
        default:
            return ColorMatch(0, 0, 0, 0);
    }
}

void Chromaticity::xyChromaticityCoordinates(CIEStandardObserver observer, int wavelength, double& x, double& y,
                                             bool uv)
{
    const ColorMatch row = Get_ColorMatch(observer, wavelength);
    const double xBar = row.getxBar(), yBar = row.getyBar(), zBar = row.getzBar();
    // With all three functions at 1, the xy sum is 3 and gives 1/3, 1/3; the u'v' sum is 19 and
    // gives 4/19 = 0.2105, 9/19 = 0.4737, the white point of kOriginUv.
    const double s = uv ? xBar + 15 * yBar + 3 * zBar : xBar + yBar + zBar;
    // Wavelengths without data reach this as zeros and become the origin instead of a division by
    // zero.
    if (s == 0) {
        x = y = 0;
        return;
    }
    x = uv ? 4 * xBar / s : xBar / s;
    y = uv ? 9 * yBar / s : yBar / s;
}

// Keeps pixels per unit and the inverse for both directions of conversion. A plot 850 pixels wide
// over 0.85 units has 1000 pixels per unit and 0.001 units per pixel.
void Chromaticity::CreateAxis(Rect pixels, RealRect units)
{
    FPixelRect = pixels;
    FRealRect = units;
    FiDeltaOverxDelta = pixels.getWidth() / units.getWidth();
    FjDeltaOveryDelta = pixels.getHeight() / units.getHeight();
    FxDeltaOveriDelta = 1 / FiDeltaOverxDelta;
    FyDeltaOverjDelta = 1 / FjDeltaOveryDelta;
}

wxPoint Chromaticity::RealToPixel(double x, double y)
{
    return wxPoint(Floor((x - FRealRect.getLeft()) * FiDeltaOverxDelta + FPixelRect.getLeft()),
                   Floor(FPixelRect.getBottom() - (y - FRealRect.getTop()) * FjDeltaOveryDelta));
}

void Chromaticity::PixelToReal(int px, int py, double& x, double& y)
{
    x = FRealRect.getLeft() + (px - FPixelRect.getLeft()) * FxDeltaOveriDelta;
    y = FRealRect.getBottom() - (py - FPixelRect.getTop()) * FyDeltaOverjDelta;
}

// Whether the pixel lies inside the locus is the caller's statement and is not checked here. The
// record is also the caller's, where the chart's own fill uses SE_Origin.
std::vector<int> Chromaticity::xytoRGB(ColorSystem colorSystem, int px, int py, bool inside)
{
    double x = 0, y = 0;
    PixelToReal(px, py, x, y);
    int rgb[3];
    ChromaticityGeometry::FillColour(colorSystem, x, y, inside, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

void Chromaticity::LineTo(wxMemoryDC& dc, wxPen pen, double x1, double y1, double x2, double y2)
{
    dc.SetPen(pen);
    dc.DrawLine(RealToPixel(x1, y1), RealToPixel(x2, y2));
}

// Centres the text on x with its top at y. The brush does not colour text; DrawText uses the
// context's text foreground, which the caller must set beforehand.
void Chromaticity::DrawString_H(wxMemoryDC& dc, wxString text, wxFont font, wxBrush brush, double x, double y)
{
    dc.SetFont(font);
    dc.SetBrush(brush);
    const wxSize size = dc.GetTextExtent(text);
    const wxPoint p = RealToPixel(x, y);
    dc.DrawText(text, p.x - size.GetWidth() / 2, p.y);
}

void Chromaticity::DrawString_V(wxMemoryDC& dc, wxString text, wxFont font, wxBrush brush, double x, double y)
{
    dc.SetFont(font);
    dc.SetBrush(brush);
    const wxSize size = dc.GetTextExtent(text);
    const wxPoint p = RealToPixel(x, y);
    const int h = size.GetHeight();
    // The text ends at x and is centred on y, but at y 0 it is raised: a height of 20 starts 15
    // pixels above the point instead of 10.
    dc.DrawText(text, p.x - size.GetWidth(), y == 0 ? p.y - 3 * h / 4 : p.y - h / 2);
}

// Draws the line and puts the text at its first end, x1, y1. The line's direction decides on which
// side of that end the text goes, which keeps the two apart; swapping the ends would move the
// label.
void Chromaticity::ShowAnnotation(wxMemoryDC& dc, wxColour colour, wxFont font, double x1, double y1, double x2,
                                  double y2, wxString text, bool uv)
{
    dc.SetTextForeground(colour);
    dc.SetFont(font);
    const wxSize size = dc.GetTextExtent(text);
    LineTo(dc, wxPen(colour, 1, wxPENSTYLE_SOLID), x1, y1, x2, y2);
    const int octant = ChromaticityGeometry::AnnotationOctant(x1, y1, x2, y2);
    wxPoint at = ChromaticityGeometry::AnnotationTopLeft(octant, RealToPixel(x1, y1), size);
    // A fixed shift of 5 pixels, whatever the chart's size, and for the xy diagram alone.
    if (!uv && text == "680")
        at.y += 5;
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawText(text, at);
}

wxBitmap Chromaticity::CIE1931xyChart(CIEStandardObserver observer, ColorSystem& /*colorSystem*/, double /*gamma*/,
                                      wxColour background, int size, bool /*drawMode*/, bool grid,
                                      bool wavelengthLabels, bool uvDiagram)
{
    // This and CreateAxis run even when the kept picture is returned, because points drawn on it
    // afterwards need the mapping of this size and diagram.
    Init(uvDiagram);
    const double range = _xMax;
    CreateAxis(ChromaticityGeometry::PlotRect(size), CIE1931xyRect);
    // Holds each argument that changes the picture; the three unnamed ones have no effect and are
    // left out. A new argument that alters the drawing has to be added here, or an outdated
    // picture would be returned.
    ChartKey key;
    key.observer = observer;
    key.background = background.GetRGBA();
    key.size = size;
    key.grid = grid;
    key.wavelengthLabels = wavelengthLabels;
    key.uvDiagram = uvDiagram;
    if (m_keptChart.IsOk() && key == m_keptChartKey)
        return m_keptChart;
    // Without a size there is nothing to draw: one pixel of background.
    wxBitmap bitmap(std::max(size, 1), std::max(size, 1), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // Returns before the kept chart and the last key are touched, so a window shrunk to nothing
    // does not lose them.
    if (size < 1) {
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }

    // The locus in exact key colours (no smoothing, which would blend them
    // into colours the fill does not recognise).
    std::vector<wxPoint> locus;
    // One corner per nanometre, 371 in all. DrawPolygon joins the last to the first, which draws
    // the straight line between the two ends of the spectrum.
    for (int nm = 360; nm <= 730; ++nm) {
        double x = 0, y = 0;
        xyChromaticityCoordinates(observer, nm, x, y, uvDiagram);
        locus.push_back(RealToPixel(x, y));
    }
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetPen(wxPen(EdgeKey(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(InsideKey(), wxBRUSHSTYLE_SOLID));
    dc.DrawPolygon(static_cast<int>(locus.size()), locus.data(), 0, 0, wxODDEVEN_RULE);
    // Smoothing comes back for the grid lines and labels that follow.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // The fill has to come before grid and labels, which would otherwise cover key pixels or be
    // taken for them. The fallback opens the bitmap's raw pixels, so the bitmap is released from
    // the context for that time and selected again for the rest.
    if (!FillLocusOnSurface(*this, dc, bitmap.GetWidth(), bitmap.GetHeight())) {
        dc.SelectObject(wxNullBitmap);
        FillLocus(*this, bitmap);
        dc.SelectObject(bitmap);
    }
    if (grid) {
        const wxColour gray = CustomColor::CustomGray2;
        const wxFont font = MakeGraphFont(ChromaticityGeometry::GridFontSize(size));
        const wxBrush brush(gray, wxBRUSHSTYLE_SOLID);
        const wxPen dotted(gray, 1, wxPENSTYLE_DOT);
        dc.SetTextForeground(gray);
        for (double x : ChromaticityGeometry::GridValues(range)) {
            DrawDottedLine(dc, dotted, RealToPixel(x, 0), RealToPixel(x, range));
            // The negative y puts the number below the axis: at 1000 pixels per unit, 15 pixels in
            // the u'v' diagram and 20 in the xy one.
            DrawString_H(dc, CLocalePrintf("%.1f", x), font, brush, x, uvDiagram ? -0.015 : -0.02);
        }
        for (double y : ChromaticityGeometry::GridValues(range)) {
            DrawDottedLine(dc, dotted, RealToPixel(0, y), RealToPixel(range, y));
            // A value of 0 is left to the numbers along the x axis, so the origin is not labelled
            // twice.
            if (y > 0)
                DrawString_V(dc, CLocalePrintf("%.1f", y), font, brush, 0, y);
        }
        // Drawn after the dotted lines, so the frame stays solid where a grid line runs along it.
        const wxPen solid(gray, 1, wxPENSTYLE_SOLID);
        LineTo(dc, solid, 0, 0, range, 0);
        LineTo(dc, solid, 0, 0, 0, range);
        LineTo(dc, solid, 0, range, range, range);
        LineTo(dc, solid, range, 0, range, range);
    }
    if (wavelengthLabels) {
        // The background's complement, for instance black on white.
        const wxColour colour(255 - background.Red(), 255 - background.Green(), 255 - background.Blue());
        const wxFont font = MakeGraphFont(ChromaticityGeometry::WavelengthFontSize(size));
        const wxPen pen(colour, 1, wxPENSTYLE_SOLID);
        for (const ChromaticityGeometry::WavelengthTick& t :
             ChromaticityGeometry::WavelengthTicks(observer, uvDiagram, range)) {
            if (t.labelled)
                ShowAnnotation(dc, colour, font, t.tx, t.ty, t.px, t.py, wxString::Format("%d", t.nm), uvDiagram);
            else
                LineTo(dc, pen, t.tx, t.ty, t.px, t.py);
        }
    }
    // Released before it is handed out, since a bitmap can be selected into one context at a time.
    dc.SelectObject(wxNullBitmap);
    // Kept from the second time running that it is asked for: one kept at
    // once is copied when its points are drawn on it, and after a zoom step
    // that copy of the whole bitmap is never used again.
    if (m_drawnBefore && key == m_lastDrawnKey) {
        m_keptChart = bitmap;
        m_keptChartKey = key;
    } else {
        m_keptChart = wxBitmap();
    }
    m_lastDrawnKey = key;
    m_drawnBefore = true;
    return bitmap;
}

void Chromaticity::DrawPoint(wxBitmap& bitmap, double x, double y)
{
    // Points outside the plotted range are skipped, not moved to its border.
    if (x < 0 || y < 0 || x > _xMax || y > _yMax || !bitmap.IsOk())
        return;
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(CustomColor::CustomGray3, 1, wxPENSTYLE_SOLID));
    // The radius is a hundredth of the width, at most 5: 3 pixels at a width of 300, 5 from 500
    // on.
    const int r = std::min(bitmap.GetWidth() / 100, 5);
    const wxPoint p = RealToPixel(x, y);
    dc.DrawEllipse(p.x - r, p.y - r, 2 * r, 2 * r);
    dc.SelectObject(wxNullBitmap);
}

// Gives the picture that drawing the points one after another would give, but draws at most one
// circle per pixel, so a long measurement with many equal points stays quick.
void Chromaticity::DrawPoints(wxBitmap& bitmap, const std::vector<wxRealPoint>& points)
{
    if (!bitmap.IsOk())
        return;
    const int r = std::min(bitmap.GetWidth() / 100, 5);
    // Centres from which a circle can reach the bitmap; a circle further out
    // draws nothing on it.
    const int margin = r + 1;
    // The grid of cells is wider than the bitmap by the margin on each side. At a width of 500 the
    // radius is 5 and the margin 6, giving 512 columns, with pixel -6 in column 0.
    const int columns = bitmap.GetWidth() + 2 * margin, rows = bitmap.GetHeight() + 2 * margin;
    std::vector<bool> taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
    // The last point at each pixel, newest first.
    std::vector<wxPoint> centres;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        // One that is not finite lands far outside any chart.
        if (!std::isfinite(it->x) || !std::isfinite(it->y) || it->x < 0 || it->y < 0 || it->x > _xMax || it->y > _yMax)
            continue;
        const wxPoint p = RealToPixel(it->x, it->y);
        const int column = p.x + margin, row = p.y + margin;
        if (column < 0 || row < 0 || column >= columns || row >= rows)
            continue;
        const std::size_t cell =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
        // A newer point already has this pixel, and its equal circle would cover this one
        // completely.
        if (taken[cell])
            continue;
        taken[cell] = true;
        centres.push_back(p);
    }
    if (centres.empty())
        return;
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(CustomColor::CustomGray3, 1, wxPENSTYLE_SOLID));
    // Reversed again, so that newer circles lie on top. For points A, B and a later one on A's
    // pixel, the list holds the later one, then B; B is drawn first.
    for (auto it = centres.rbegin(); it != centres.rend(); ++it)
        dc.DrawEllipse(it->x - r, it->y - r, 2 * r, 2 * r);
    dc.SelectObject(wxNullBitmap);
}

// Draws the sRGB triangle twice: in magenta from its exact corners, then in cyan from the corners
// after a trip to pixels and back. Where the two part, the rounding of the mapping shows.
void Chromaticity::ChromaticityDelta(wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return;
    const ColorSystem& s = sRGB_D65;
    const double corners[3][2] = {{s.xRed, s.yRed}, {s.xGreen, s.yGreen}, {s.xBlue, s.yBlue}};
    wxMemoryDC dc(bitmap);
    const wxPen magenta(wxColour(255, 0, 255), 1, wxPENSTYLE_SOLID);
    // The remainder leads from the third corner back to the first and closes the triangle.
    for (int i = 0; i < 3; ++i)
        LineTo(dc, magenta, corners[i][0], corners[i][1], corners[(i + 1) % 3][0], corners[(i + 1) % 3][1]);
    double back[3][2];
    for (int i = 0; i < 3; ++i) {
        const wxPoint p = RealToPixel(corners[i][0], corners[i][1]);
        PixelToReal(p.x, p.y, back[i][0], back[i][1]);
    }
    const wxPen cyan(wxColour(0, 255, 255), 1, wxPENSTYLE_SOLID);
    for (int i = 0; i < 3; ++i)
        LineTo(dc, cyan, back[i][0], back[i][1], back[(i + 1) % 3][0], back[(i + 1) % 3][1]);
    dc.SelectObject(wxNullBitmap);
}

// Solves by Cramer's rule for the amounts of the three primaries that add up to X, Y, Z. The
// result is the determinant followed by red, green and blue. A colour equal to the red primary,
// xRed, yRed, 1 - xRed - yRed, gives 1, 0, 0; the record's white point plays no part.
std::vector<double> Chromaticity::XYZtoRGB(ColorSystem c, double X, double Y, double Z)
{
    // Columns: red, green, blue primaries as (x, y, 1 - x - y).
    const double a = c.xRed, b = c.xGreen, d = c.xBlue;
    const double e = c.yRed, f = c.yGreen, g = c.yBlue;
    const double h = 1 - c.xRed - c.yRed, i = 1 - c.xGreen - c.yGreen, j = 1 - c.xBlue - c.yBlue;
    auto det3 = [](double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
                   double m33) {
        return m11 * (m22 * m33 - m23 * m32) - m12 * (m21 * m33 - m23 * m31) + m13 * (m21 * m32 - m22 * m31);
    };
    // Zero when the three primaries lie on one line; the divisions below then give infinities or
    // NaN, not an exception.
    const double det = det3(a, b, d, e, f, g, h, i, j);
    const double r = det3(X, b, d, Y, f, g, Z, i, j) / det;
    const double gr = det3(a, X, d, e, Y, g, h, Z, j) / det;
    const double bl = det3(a, b, X, e, f, Y, h, i, Z) / det;
    return {det, r, gr, bl};
}

wxColour Chromaticity::XYZtoRGB(ColorSystem colorSystem, double X, double Y, double Z, double factor)
{
    const std::vector<double> rgb = XYZtoRGB(colorSystem, X, Y, Z);
    // Element 0 is the determinant, so the channels start at 1.
    return RGBtoColor(rgb[1], rgb[2], rgb[3], factor);
}

// Scales the largest channel to 255, so brightness is dropped and the ratio of the clamped
// channels kept. 0.2, 0.1, 0 becomes 255, 128, 0; with a factor of 0.5 it becomes 128, 64, 0.
wxColour Chromaticity::RGBtoColor(double r, double g, double b, double factor)
{
    double v[3] = {std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0)};
    // std::clamp lets NaN through, and a NaN would make the search for the largest channel
    // unreliable.
    for (double& c : v)
        if (std::isnan(c))
            c = 0;
    const double largest = std::max({v[0], v[1], v[2]});
    // Also keeps the division below from dividing by zero; black has no ratio to keep.
    if (!(largest > 0))
        return wxColour(0, 0, 0);
    int out[3];
    for (int c = 0; c < 3; ++c) {
        double w = v[c] / largest * 255;
        if (std::fabs(factor - 1) >= 0.0001)
            w = std::clamp(w * factor, 0.0, 255.0);
        out[c] = ToChannel(w);
    }
    return wxColour(out[0], out[1], out[2]);
}

wxColour Chromaticity::xytoRGB(ColorSystem c, double x, double y)
{
    // The sum X + Y + Z is fixed at 1, so the result shows the chromaticity and carries no
    // measured luminance.
    const double X = x, Y = y, Z = 1 - x - y;
    const double* m = c.xyzToRgb;
    const double linear[3] = {m[0] * X + m[3] * Y + m[6] * Z, m[1] * X + m[4] * Y + m[7] * Z,
                              m[2] * X + m[5] * Y + m[8] * Z};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const double v = linear[i];
        // The sRGB curve applies whichever record is passed; its own gamma fields are not read. A
        // linear 0.5 encodes to about 0.735, channel 188. Negative values take the straight part,
        // so std::pow does not get them, and end at 0 in ToChannel.
        const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        out[i] = ToChannel(encoded * 255);
    }
    return wxColour(out[0], out[1], out[2]);
}

// A NaN fails both comparisons and is returned as it is.
float Chromaticity::Clamp(float v, float low, float high)
{
    if (v < low)
        return low;
    if (v > high)
        return high;
    return v;
}

// A negative amount means the colour lies outside the triangle of primaries. There is no upper
// limit, so brightness does not count; zero is inside and NaN outside.
bool Chromaticity::InsideGamut(double r, double g, double b) { return r >= 0 && g >= 0 && b >= 0; }

}  // namespace Chroma
