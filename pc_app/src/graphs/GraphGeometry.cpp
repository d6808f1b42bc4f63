#include "graphs/GraphGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Chroma {

namespace GraphGeometry {

namespace {

// Far outside any bitmap, yet well inside what int and the cairo backend
// (24.8 fixed point) carry.
constexpr double kFar = 1 << 22;

// The pending vertical run of the column being drawn.
struct Run {
    int column = 0;
    int lowest = 0;
    int highest = 0;

    void Start(int x, int y)
    {
        column = x;
        lowest = highest = y;
    }
    void Take(int y)
    {
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    void Flush(std::vector<PixelLine>& lines) const
    {
        if (lowest != highest)
            lines.push_back({wxPoint(column, lowest), wxPoint(column, highest)});
    }
};

bool Inside(double x, double y) { return x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0; }

// The bodies of RoundToPixel, Map and MapClamped, here so that a series of
// tens of thousands of points maps them without a call each.

// Round for a value well inside int's range, such as a point of the plot.
// Exact: v - whole carries no rounding error at these magnitudes. The step
// is taken without a branch: the fractions of a plot's points are as good
// as random, and a mispredicted branch per coordinate cost more than the
// rest of the mapping.
inline int RoundInside(double v)
{
    const long long whole = static_cast<long long>(v);  // towards zero
    const double rest = v - static_cast<double>(whole);
    return static_cast<int>(whole + static_cast<long long>(rest >= 0.5) - static_cast<long long>(rest <= -0.5));
}

inline int Round(double v)
{
    if (std::isnan(v) || v < -kFar)
        return static_cast<int>(-kFar);
    if (v > kFar)
        return static_cast<int>(kFar);
    return RoundInside(v);
}

inline wxPoint Pixel(const Rect& rect, double x, double y)
{
    return wxPoint(Round(rect.getLeft() + rect.getWidth() * x), Round(rect.getBottom() - rect.getHeight() * y));
}

// A pixel moved inside the plot's frame (left, right, bottom, top), off its
// edges. The edges come as values, so that a loop over many points keeps
// them in registers.
inline void ClampInside(int left, int right, int bottom, int top, int& x, int& y)
{
    if (x <= left)
        x = left + 1;
    else if (x >= right)
        x = right - 1;
    if (y >= bottom)
        y = bottom - 1;
    else if (y <= top)
        y = top + 1;
}

inline wxPoint ClampedPixel(const Rect& rect, double x, double y, bool allowOutside)
{
    wxPoint p = Pixel(rect, x, y);
    if (!allowOutside)
        ClampInside(rect.getLeft(), rect.getRight(), rect.getBottom(), rect.getTop(), p.x, p.y);
    return p;
}

}  // namespace

int RoundToPixel(double v) { return Round(v); }

wxPoint Map(const Rect& rect, double x, double y) { return Pixel(rect, x, y); }

wxPoint MapClamped(const Rect& rect, double x, double y, bool allowOutside)
{
    return ClampedPixel(rect, x, y, allowOutside);
}

void BuildSeries(const Rect& rect, const std::vector<double>& ys, const std::vector<double>& xs, bool allowOutside,
                 Series& out)
{
    out.lines.clear();
    out.hasDot = false;
    const std::size_t n = ys.size();
    if (n == 0)
        return;
    const bool ownX = xs.size() == n;
    auto xAt = [&](std::size_t i) {
        if (ownX)
            return xs[i];
        return n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1);
    };
    auto finiteAt = [&](std::size_t i) { return std::isfinite(xAt(i)) && std::isfinite(ys[i]); };

    Run run;
    wxPoint previous;
    bool previousOutside = false;
    bool previousDrawable = false;  // finite, so lines may start from it
    double xp = 0.0, yp = 0.0;      // raw previous point

    for (std::size_t i = 0; i < n; ++i) {
        const double x = xAt(i);
        const double y = ys[i];
        if (previousDrawable && !previousOutside && Inside(x, y)) {
            // The common stretch of points inside after one inside: nothing
            // to clip, and the run stands in the previous point's column.
            // It is what the steps below do for such points, in a loop of
            // its own (with the run in locals) for the tens of thousands of
            // points of a long measurement. The plot's edges are taken into
            // locals: the lines pushed on the way hold ints too, so the
            // compiler reloaded the rect's at every point.
            const double left = rect.getLeft(), width = rect.getWidth();
            const double bottom = rect.getBottom(), height = rect.getHeight();
            const int leftEdge = rect.getLeft(), rightEdge = rect.getRight();
            const int bottomEdge = rect.getBottom(), topEdge = rect.getTop();
            const double* const yv = ys.data();
            const double* const xv = ownX ? xs.data() : nullptr;
            const double last = static_cast<double>(n - 1);
            // ClampedPixel, for a point inside (finite, in range), apart for
            // x and y.
            auto columnOf = [&](double v) {
                int px = RoundInside(left + width * v);
                if (!allowOutside)
                    px = px <= leftEdge ? leftEdge + 1 : (px >= rightEdge ? rightEdge - 1 : px);
                return px;
            };
            auto rowOf = [&](double v) {
                int py = RoundInside(bottom - height * v);
                if (!allowOutside)
                    py = py >= bottomEdge ? bottomEdge - 1 : (py <= topEdge ? topEdge + 1 : py);
                return py;
            };
            int lowest = run.lowest, highest = run.highest;
            wxPoint at = previous;
            // The points taken into the column since: their row is found
            // when the column is left, from the least and the greatest y
            // (a row falls as y grows, or rises as it grows: either way one
            // of the two gives the lowest row and the other the highest)
            // and from the last point's, which the step starts from.
            double least = 0, greatest = 0;
            bool taken = false;
            auto settle = [&] {
                if (!taken)
                    return;
                const int a = rowOf(least), b = rowOf(greatest);
                lowest = std::min({lowest, a, b});
                highest = std::max({highest, a, b});
                at.y = rowOf(yp);
                taken = false;
            };
            double xi = x, yi = y;
            std::size_t j = i;
            for (;;) {
                const int px = columnOf(xi);
                if (px == at.x) {
                    if (!taken) {
                        least = greatest = yi;
                        taken = true;
                    } else {
                        least = std::min(least, yi);
                        greatest = std::max(greatest, yi);
                    }
                } else {
                    settle();
                    const int py = rowOf(yi);
                    if (lowest != highest)
                        out.lines.push_back({wxPoint(at.x, lowest), wxPoint(at.x, highest)});
                    out.lines.push_back({at, wxPoint(px, py)});
                    lowest = highest = py;
                    at = wxPoint(px, py);
                }
                xp = xi;
                yp = yi;
                if (++j == n)
                    break;
                xi = xv != nullptr ? xv[j] : static_cast<double>(j) / last;
                yi = yv[j];
                if (!Inside(xi, yi))
                    break;
            }
            settle();
            previous = at;
            run.column = previous.x;
            run.lowest = lowest;
            run.highest = highest;
            i = j - 1;
            continue;
        }
        const bool outside = !Inside(x, y);  // NaN and infinities too
        const bool hasPrevious = i > 0 && previousDrawable;

        // Clip x, then y, to the unit square along the line to a neighbour.
        double cx = x, cy = y;
        if (x > 1.0) {
            cx = 1.0;
            if (hasPrevious && xp != x)
                cy = y + (yp - y) * (1.0 - x) / (xp - x);
        } else if (x < 0.0) {
            cx = 0.0;
            if (i + 1 < n && finiteAt(i + 1) && xAt(i + 1) != x)
                cy = y + (ys[i + 1] - y) * (0.0 - x) / (xAt(i + 1) - x);
        }
        double dx = cx, dy = cy;
        if (cy > 1.0 || cy < 0.0) {
            const double bound = cy > 1.0 ? 1.0 : 0.0;
            dy = bound;
            if (hasPrevious && yp != y)
                dx = cx + (xp - cx) * (bound - y) / (yp - y);
        }

        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(dx) || !std::isfinite(dy)) {
            // A gap: nothing is drawn to or from this point.
            previousDrawable = false;
            continue;
        }
        const wxPoint p = MapClamped(rect, dx, dy, allowOutside);

        if (!hasPrevious) {
            if (n == 1 && !outside) {
                out.hasDot = true;
                out.dot = p;
            }
            // The first point, or the first after a gap, opens a run.
            if (i > 0)
                run.Flush(out.lines);
            run.Start(p.x, p.y);
        } else if (!(previousOutside && outside)) {
            wxPoint start = previous;
            if (previousOutside) {
                // Entering the square: start where the line crosses its
                // border, the top or bottom edge, else the side.
                double sx, sy;
                if (yp > 1.0 || yp < 0.0) {
                    const double bound = yp > 1.0 ? 1.0 : 0.0;
                    sy = bound;
                    sx = x + (xp - x) * (bound - y) / (yp - y);
                } else {
                    const double bound = xp > 1.0 ? 1.0 : 0.0;
                    sx = bound;
                    sy = y + (yp - y) * (bound - x) / (xp - x);
                }
                start = MapClamped(rect, sx, sy, allowOutside);
            }
            if (p.x == start.x) {
                // Same column: widen the run instead of drawing. A run left
                // in another column (before the series went outside) is
                // drawn first, so that it never spans two columns.
                if (run.column != p.x) {
                    run.Flush(out.lines);
                    run.Start(start.x, start.y);
                }
                run.Take(start.y);
                run.Take(p.y);
            } else {
                run.Flush(out.lines);
                out.lines.push_back({start, p});
                run.Start(p.x, p.y);
            }
        }
        previous = p;
        previousOutside = outside;
        previousDrawable = true;
        xp = x;
        yp = y;
    }
    run.Flush(out.lines);
}

bool SpectrumBar(const Rect& rect, double x1, double y1, double x2, double y2, PixelLine& out)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    wxPoint p1 = Map(rect, x1, y1);
    wxPoint p2 = Map(rect, x2, y2);
    if (p1 == p2)
        return false;
    // Bars stand on even columns (towards zero).
    p1.x -= p1.x % 2;
    p2.x -= p2.x % 2;
    if (p1.x < rect.getLeft() || p2.x < rect.getLeft())
        p1.x = p2.x = rect.getLeft();
    else if (p1.x > rect.getRight() || p2.x > rect.getRight())
        p1.x = p2.x = rect.getRight();
    // Keep the frame's own lines free.
    if (p1.y == rect.getBottom())
        p1.y -= 1;
    if (p2.y == rect.getTop())
        p2.y += 1;
    out = {p1, p2};
    return true;
}

std::vector<PixelLine> MergeBars(const std::vector<PixelLine>& bars)
{
    std::vector<PixelLine> out;
    std::size_t i = 0;
    while (i < bars.size()) {
        const wxPoint start = bars[i].from;
        // The longest bar each way from the start, by the far end's distance.
        const PixelLine* up = nullptr;
        const PixelLine* down = nullptr;
        const PixelLine* dot = nullptr;
        long long upLength = 0, downLength = 0;
        for (; i < bars.size() && bars[i].from == start; ++i) {
            const PixelLine& bar = bars[i];
            const long long dx = bar.to.x - start.x, dy = bar.to.y - start.y;
            const long long length = dx * dx + dy * dy;
            if (length == 0) {
                dot = dot ? dot : &bar;
            } else if (dx == 0 && dy < 0) {
                if (length > upLength) {
                    up = &bar;
                    upLength = length;
                }
            } else if (dx == 0 && dy > 0) {
                if (length > downLength) {
                    down = &bar;
                    downLength = length;
                }
            } else {
                // A slanting bar is no spectrum bar; it stays as it is.
                out.push_back(bar);
            }
        }
        if (up)
            out.push_back(*up);
        if (down)
            out.push_back(*down);
        if (!up && !down && dot)
            out.push_back(*dot);
    }
    return out;
}

wxPoint CentredTextTopLeft(const Rect& rect, double x, double y, int textWidth)
{
    const wxPoint p = Map(rect, x, y);
    return wxPoint(p.x - textWidth / 2, p.y);
}

wxPoint AxisLabelTopLeft(const Rect& rect, double xOffset, double y, int textWidth, int textHeight)
{
    const wxPoint p = Map(rect, 0.0, y);
    const int left = RoundToPixel(std::trunc(p.x + xOffset - textWidth));
    const int top = y == 0.0 ? p.y - RoundToPixel(0.75 * textHeight) : p.y - textHeight / 2;
    return wxPoint(left, top);
}

int CircleRadius(int bitmapWidth) { return std::min(bitmapWidth / 100, 8); }

std::vector<wxPoint> CircleCentres(const Rect& rect, const std::vector<double>& values)
{
    std::vector<wxPoint> centres;
    const long long n = static_cast<long long>(values.size());
    centres.reserve(values.size());
    for (long long i = 0; i < n; ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        if (!std::isfinite(v))
            continue;
        const long long x = n == 1 ? rect.getLeft() : rect.getLeft() + rect.getWidth() * i / (n - 1);
        centres.emplace_back(static_cast<int>(x), RoundToPixel(rect.getBottom() - v * rect.getHeight()));
    }
    return centres;
}

double AxisFraction(double max, double min, double value)
{
    if (std::isnan(value))
        return 1.0;
    if (max == min)
        return value >= max ? 1.0 : 0.0;
    const double f = (value - min) / (max - min);
    if (std::isnan(f))
        return 1.0;
    return std::clamp(f, 0.0, 1.0);
}

}  // namespace GraphGeometry

}  // namespace Chroma
