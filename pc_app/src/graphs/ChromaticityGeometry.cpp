#include "graphs/ChromaticityGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphs/Chromaticity.h"

namespace Chroma {

namespace ChromaticityGeometry {

Rect PlotRect(int size) { return Rect(size / 10, size / 20, size * 95 / 100, size * 90 / 100); }

int GridFontSize(int size) { return std::max(10, size / 25); }

// A chart under 34 pixels would ask for a font of 0 points.
int WavelengthFontSize(int size) { return std::max(1, size * 3 / 100); }

std::vector<double> GridValues(double range)
{
    std::vector<double> values;
    for (double v = 0.0; v < range; v += 0.1)
        values.push_back(v);
    return values;
}

bool IsLabelledWavelength(int nm, bool uv)
{
    static const int labelled[] = {420, 460, 470, 480, 490, 510, 520, 530, 540,
                                   550, 560, 570, 580, 590, 600, 610, 630, 680};
    if (uv && (nm == 520 || nm == 540 || nm == 560))
        return false;
    return std::find(std::begin(labelled), std::end(labelled), nm) != std::end(labelled);
}

std::vector<WavelengthTick> WavelengthTicks(CIEStandardObserver observer, bool uv, double range)
{
    std::vector<WavelengthTick> ticks;
    const double unit = 0.02 * range;
    double previousX = 0, previousY = 0;
    Chromaticity::xyChromaticityCoordinates(observer, 419, previousX, previousY, uv);
    for (int nm = 420; nm <= 680; nm += 5) {
        double x = 0, y = 0;
        Chromaticity::xyChromaticityCoordinates(observer, nm, x, y, uv);
        const bool none = (nm >= 421 && nm <= 449) || (nm >= 631 && nm <= 679);
        const double m = none ? 0.0 : (nm % 10 == 0 ? 1.0 : 0.5);
        if (m > 0) {
            double dx = x - previousX, dy = y - previousY;
            const double length = std::hypot(dx, dy);
            if (length > 0) {
                dx /= length;
                dy /= length;
            }
            // To the left of the direction of increasing wavelength: outwards.
            ticks.push_back({nm, x, y, x - m * unit * dy, y + m * unit * dx, IsLabelledWavelength(nm, uv)});
        }
        previousX = x;
        previousY = y;
    }
    return ticks;
}

int AnnotationOctant(double x1, double y1, double x2, double y2)
{
    const double b = std::fmod((std::atan2(y2 - y1, x2 - x1) / M_PI + 1) * 180.0, 360.0);
    return static_cast<int>((b + 22.5) / 45.0);
}

wxPoint AnnotationTopLeft(int octant, const wxPoint& at, const wxSize& text)
{
    const int w = text.GetWidth(), h = text.GetHeight();
    switch (octant) {
        case 1:
            return wxPoint(at.x, at.y - h);
        case 2:
            return wxPoint(at.x - w / 2, at.y - h);
        case 3:
            return wxPoint(at.x - w, at.y - h);
        case 4:
            return wxPoint(at.x - w, at.y - h / 2);
        case 5:
            return wxPoint(at.x - w, at.y);
        case 6:
            return wxPoint(at.x - w / 2, at.y);
        case 7:
            return wxPoint(at.x, at.y);
        default:  // 0 and 8: raised by half the width, as the chart has always drawn it
            return wxPoint(at.x, at.y - w / 2);
    }
}

FillArea FillPass(const Rect& plot, double range, double iPerX, double jPerY, int bitmapWidth, int bitmapHeight)
{
    FillArea area;
    // Rounding can put the first row one above the plot; on the smallest
    // charts that row is outside the bitmap.
    area.row0 = std::max(0, static_cast<int>(std::floor(plot.getBottom() - range * jPerY)));
    area.row1 = std::min(bitmapHeight, plot.getBottom());
    area.column0 = std::max(0, plot.getLeft());
    area.column1 = std::min(bitmapWidth, static_cast<int>(std::floor(range * iPerX + plot.getLeft())));
    return area;
}

namespace {

// 255 v^2 (3 - 2 v) of v clamped to 0 ... 1 first, NaN to 0: 1 and above
// give 255, 0 and below give 0.
double Curve255(double v)
{
    double c = v > 0 ? v : 0.0;
    c = c < 1 ? c : 1.0;
    return 255 * c * c * (3 - 2 * c);
}

// Halves away from zero, as lround, for 0 <= t <= 255: the fraction t - i
// is exact.
int RoundHalfAway(double t)
{
    const int i = static_cast<int>(t);
    return t - i >= 0.5 ? i + 1 : i;
}

}  // namespace

int ChannelTo255(double v) { return RoundHalfAway(Curve255(v)); }

void FillColour(const ColorSystem& record, double x, double y, bool inside, int rgb[3])
{
    const unsigned char in = inside ? 1 : 0;
    unsigned char out[3];
    FillColours(record, &x, y, &in, 1, out);
    for (int c = 0; c < 3; ++c)
        rgb[c] = out[c];
}

namespace {

// The bell's widths inside the locus and on its edge.
constexpr double kInsideWidth = 0.02645, kEdgeWidth = 0.0008;

}  // namespace

RowBell RowBellAt(const ColorSystem& record, double y)
{
    const double dy = y - record.yWhite;
    return {std::exp(-(dy * dy) / kInsideWidth), std::exp(-(dy * dy) / kEdgeWidth)};
}

ColumnBell ColumnBellAt(const ColorSystem& record, double x)
{
    const double dx = x - record.xWhite;
    return {std::exp(-(dx * dx) / kInsideWidth), std::exp(-(dx * dx) / kEdgeWidth)};
}

void FillColours(const ColorSystem& record, const double* x, double y, const unsigned char* inside, int n,
                 unsigned char* rgb)
{
    constexpr int kStretch = 256;
    ColumnBell bells[kStretch];
    for (int first = 0; first < n; first += kStretch) {
        const int count = std::min(kStretch, n - first);
        for (int i = 0; i < count; ++i)
            bells[i] = ColumnBellAt(record, x[first + i]);
        FillColours(record, x + first, bells, y, RowBellAt(record, y), inside + first, count, rgb + 3 * first);
    }
}

void FillColours(const ColorSystem& record, const double* x, const ColumnBell* columnBells, double y, RowBell rowBell,
                 const unsigned char* inside, int n, unsigned char* rgb)
{
    // Each step is a loop of its own over a stretch of points, so that they
    // run on several points at once; every value is computed as one point
    // at a time would compute it.
    constexpr int kStretch = 256;
    const double* m = record.xyzToRgb;
    // v > threshold never holds for +infinity: every channel is linear.
    const bool allLinear = record.linearThreshold == std::numeric_limits<double>::infinity();
    // With X = x / y Y and Z = (1 - x - y) / y Y, channel c is
    // Y / y (m[c] x + m[3 + c] y + m[6 + c] (1 - x - y)): the bracket is
    // linear in x along a row, and Y / y the one factor of the bell.
    const double perY = 1 / y;
    double slope[3], offset[3];
    for (int c = 0; c < 3; ++c) {
        slope[c] = m[c] - m[6 + c];
        offset[c] = (m[3 + c] - m[6 + c]) * y + m[6 + c];
    }
    double channels[3][kStretch];
    unsigned char bytes[3][kStretch];
    for (int first = 0; first < n; first += kStretch) {
        const int count = std::min(kStretch, n - first);
        const double* xs = x + first;
        const ColumnBell* bell = columnBells + first;
        const unsigned char* ins = inside + first;
        int i = 0;
#if defined(__SSE2__)
        // The loop below two points at a time, each choice a mask.
        const __m128d rowIn = _mm_set1_pd(rowBell.inside), rowEdge = _mm_set1_pd(rowBell.edge);
        const __m128d ys = _mm_set1_pd(y), perYs = _mm_set1_pd(perY);
        for (; i + 2 <= count; i += 2) {
            const __m128d in = _mm_castsi128_pd(_mm_set_epi64x(ins[i + 1] != 0 ? -1 : 0, ins[i] != 0 ? -1 : 0));
            auto choose = [&](__m128d inside, __m128d edge) {
                return _mm_or_pd(_mm_and_pd(in, inside), _mm_andnot_pd(in, edge));
            };
            const __m128d first = _mm_loadu_pd(&bell[i].inside), second = _mm_loadu_pd(&bell[i + 1].inside);
            const __m128d e = choose(_mm_mul_pd(_mm_unpacklo_pd(first, second), rowIn),
                                     _mm_mul_pd(_mm_unpackhi_pd(first, second), rowEdge));
            const __m128d g = choose(_mm_set1_pd(1.25), _mm_set1_pd(0.5)),
                          a = choose(_mm_set1_pd(0.33), _mm_set1_pd(0.05));
            const __m128d q = _mm_mul_pd(_mm_mul_pd(g, _mm_add_pd(_mm_mul_pd(a, e), ys)), perYs);
            const __m128d xv = _mm_loadu_pd(xs + i);
            for (int c = 0; c < 3; ++c)
                _mm_storeu_pd(channels[c] + i,
                              _mm_mul_pd(q, _mm_add_pd(_mm_mul_pd(_mm_set1_pd(slope[c]), xv), _mm_set1_pd(offset[c]))));
        }
#endif
        for (; i < count; ++i) {
            const bool in = ins[i] != 0;
            const double g = in ? 1.25 : 0.5, a = in ? 0.33 : 0.05;
            const double e = in ? bell[i].inside * rowBell.inside : bell[i].edge * rowBell.edge;
            const double q = g * (a * e + y) * perY;
            channels[0][i] = q * (slope[0] * xs[i] + offset[0]);
            channels[1][i] = q * (slope[1] * xs[i] + offset[1]);
            channels[2][i] = q * (slope[2] * xs[i] + offset[2]);
        }
        for (int c = 0; c < 3; ++c) {
            double* v = channels[c];
            if (allLinear) {
                for (int i = 0; i < count; ++i)
                    v[i] = v[i] * record.linearSlope;
            } else {
                for (int i = 0; i < count; ++i)
                    v[i] = v[i] > record.linearThreshold
                               ? record.gammaScale * std::pow(v[i], record.gamma) - record.gammaOffset
                               : v[i] * record.linearSlope;
            }
            // ChannelTo255 in two loops that run on several points at once:
            // maxpd and minpd are v > 0 ? v : 0 and c < 1 ? c : 1, NaN
            // included.
            i = 0;
#if defined(__SSE2__)
            const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
            for (; i + 2 <= count; i += 2) {
                const __m128d clamped = _mm_min_pd(_mm_max_pd(_mm_loadu_pd(v + i), zero), one);
                _mm_storeu_pd(v + i, _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(_mm_set1_pd(255.0), clamped), clamped),
                                                _mm_sub_pd(_mm_set1_pd(3.0), _mm_mul_pd(_mm_set1_pd(2.0), clamped))));
            }
#endif
            for (; i < count; ++i)
                v[i] = Curve255(v[i]);
            for (i = 0; i < count; ++i)
                bytes[c][i] = static_cast<unsigned char>(RoundHalfAway(v[i]));
        }
        unsigned char* out = rgb + 3 * first;
        for (int i = 0; i < count; ++i) {
            out[3 * i] = bytes[0][i];
            out[3 * i + 1] = bytes[1][i];
            out[3 * i + 2] = bytes[2][i];
        }
    }
}

}  // namespace ChromaticityGeometry

}  // namespace Chroma
