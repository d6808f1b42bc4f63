/*
 * Turns measured records into the outlines of the 2-D view, and clips and projects the outline
 * segments to pixels. ComputeOutlines leads one volume through the steps: a plane point and height
 * per record, scaling, the hull of the mesh's points, then a cut of the mesh and the hull of its
 * crossings. The scaling also stores the clip range that the clipping and projection functions
 * read, so a volume has to be transformed before its segments are projected. The cut level belongs
 * to the caller: the first list cut fixes it, and later lists given the same variable are cut at
 * the same height.
 */
#include "colourvolume/CrossSectionGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "colourvolume/ColorVolumeConnectionInfo.h"

namespace Chroma {

namespace {

bool Finite(const Vector3<float>& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool Finite(const CutPoint& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// A value beyond single precision becomes an infinity of its sign, which
// the extents and the outline then leave out.
float ToFloat(double v)
{
    // Casting a finite double outside float's range is undefined behaviour, so a value such as
    // 1e39 is caught before the cast. Infinities and not-a-number go through the cast unchanged.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), v);
    return static_cast<float>(v);
}

// How far along one axis from the inside coordinate a to the outside one b
// the segment meets the border (low when b lies below it, else high).
double ExitFraction(double a, double b, double low, double high)
{
    // With a inside and b strictly outside, the divisor cannot be zero. Example: a = 100, b = 200,
    // high = 150 gives 50 / 100 = 0.5, so the border is met halfway.
    return b < low ? (a - low) / (a - b) : (high - a) / (b - a);
}

}  // namespace

bool operator<(const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

bool isValueInside(double a, double b, double v) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Interpolates linearly along p-q. Heights 20 and 60 with level 30 give t = 0.25, a quarter of the
// way from p. Equal heights would divide by zero, so the caller has to handle level edges itself.
void getNewValue(const CutPoint& p, const CutPoint& q, CutPoint& out, double level)
{
    const double t = (level - p[2]) / (q[2] - p[2]);
    out[0] = p[0] + t * (q[0] - p[0]);
    out[1] = p[1] + t * (q[1] - p[1]);
    // Stores the level itself rather than an interpolated height, which could differ by rounding.
    out[2] = level;
}

ColorVolume::ColorSystemType CrossSectionGeometry::SystemType() const
{
    return cvProps ? cvProps->colorSystem.GetType() : ColorVolume::LAB;
}

// Works in two passes: the first finds the extents of the finite points, the second rewrites every
// point with the offsets and factors derived from them.
void CrossSectionGeometry::TransformPointsForDrawing(std::vector<Vector3<float>>& points)
{
    const bool lab = SystemType() == ColorVolume::LAB;
    double low = 0, high = 0;
    // Both axes have the same nominal range, so one pair of variables takes the x and the y
    // result.
    getScale(low, high, low, high);
    xMin = yMin = low;
    xMax = yMax = high;

    const double largest = std::numeric_limits<double>::max();
    // Only the lower extents of x and y are needed, because the plane is shifted only to lift
    // negative coordinates. If no point is finite, the start values remain, the offsets come out
    // as 0 and the volume counts as flat.
    double minX = largest, minY = largest, zmin = largest, zmax = -largest;
    for (const Vector3<float>& p : points) {
        if (!Finite(p))
            continue;
        minX = std::min(minX, static_cast<double>(p.x));
        minY = std::min(minY, static_cast<double>(p.y));
        zmin = std::min(zmin, static_cast<double>(p.z));
        zmax = std::max(zmax, static_cast<double>(p.z));
    }

    double span = 100;
    // The lower bound of 1 keeps a zero or negative user value from collapsing or turning over the
    // heights.
    if (cvProps && cvProps->normType == 1)
        span = std::max(cvProps->normValue, 1.0);
    const double offX = minX < 0 ? -minX : 0;
    const double offY = minY < 0 ? -minY : 0;
    const double offZ = zmin < 0 ? -zmin : 0;
    // Chromaticities lie around 0 to 1, while the clipping works on wxPoint, which holds ints.
    // Scaled by 256 they survive the truncation; unscaled, nearly all of them would become 0.
    const double k = lab ? 1 : 256;
    // All heights equal: the volume lies flat at height 0.
    const bool flat = !(zmax > zmin);
    // Lab example: heights 10 to 90 with a span of 100 give a factor of 1.25, so a height of 30
    // becomes (30 - 10) * 1.25 = 25. The flat case has to be split off because its divisor would
    // be 0.
    const double factor = flat ? 0 : span / (zmax - zmin);

    const float invalid = std::numeric_limits<float>::infinity();
    for (Vector3<float>& p : points) {
        // A point with an invalid coordinate stays out of everything below.
        if (!Finite(p)) {
            p = Vector3<float>(invalid, invalid, invalid);
            continue;
        }
        const double x = p.x, y = p.y, z = p.z;
        if (lab) {
            p.z = ToFloat(flat ? 0 : (z - zmin) * factor);
        } else {
            p.x = ToFloat((x + offX) * k);
            p.y = ToFloat((y + offY) * k);
            p.z = ToFloat(flat ? 0 : (z + offZ) * factor);
        }
    }

    // One shift serves both axes, so the clip range stays square. Without negative coordinates it
    // is 0 to 256 for chromaticities; for Lab it is -150 to 150.
    const double c = lab ? 0 : (offX + offY) / 2;
    xMin = yMin = (low - c) * k;
    xMax = yMax = (high - c) * k;
}

void CrossSectionGeometry::getScale(double& xLow, double& xHigh, double& yLow, double& yHigh) const
{
    if (SystemType() == ColorVolume::LAB) {
        xLow = yLow = -150;
        xHigh = yHigh = 150;
    } else {
        xLow = yLow = 0;
        xHigh = yHigh = 1;
    }
}

void CrossSectionGeometry::getIntersectionPoints(std::vector<CutPoint>& points, std::vector<CutTriangle> triangles,
                                                 double percent, double& level) const
{
    // Below 1 % there is a cut only if an earlier list has already fixed the level.
    if (percent >= 100 || (percent < 1 && level == kLevelNotFixed)) {
        points.clear();
        return;
    }
    if (points.empty())
        return;

    const double largest = std::numeric_limits<double>::max();
    double zmin = largest, zmax = -largest;
    for (const CutPoint& p : points) {
        if (!Finite(p))
            continue;
        zmin = std::min(zmin, p[2]);
        zmax = std::max(zmax, p[2]);
    }
    // No finite point, or a flat volume: no cross-section, and the level
    // stays for the next list.
    if (!(zmax > zmin)) {
        points.clear();
        return;
    }
    // Example: 25 % of heights 0 to 80 fixes the level at 20. Once fixed, the level alone decides
    // the cut and percent no longer moves it.
    if (level == kLevelNotFixed)
        level = percent * 0.01 * (zmax - zmin) + zmin;

    const int count = static_cast<int>(points.size());
    std::vector<CutPoint> found;
    for (const CutTriangle& t : triangles) {
        bool usable = true;
        // The range test stands before Finite, so a bad index is never used to read the list.
        for (int i : t)
            usable = usable && i >= 0 && i < count && Finite(points[i]);
        if (!usable)
            continue;
        const CutPoint& p0 = points[t[0]];
        const CutPoint& p1 = points[t[1]];
        const CutPoint& p2 = points[t[2]];
        // The comparisons are strict, so a triangle that only touches the plane with a corner is
        // still examined.
        if ((level > p0[2] && level > p1[2] && level > p2[2]) || (level < p0[2] && level < p1[2] && level < p2[2]))
            continue;
        const CutPoint* edges[3][2] = {{&p0, &p1}, {&p1, &p2}, {&p0, &p2}};
        for (const auto& edge : edges) {
            const CutPoint& p = *edge[0];
            const CutPoint& q = *edge[1];
            // The test includes both ends, so a corner exactly on the level is found by each edge
            // that meets there. The hull drops such duplicates.
            if (!isValueInside(p[2], q[2], level))
                continue;
            // Equal heights must not reach getNewValue, which would divide by zero. Since the
            // level lies between the two, it equals both.
            if (p[2] == q[2]) {
                // The edge lies in the cut plane.
                found.push_back({p[0], p[1], level});
                found.push_back({q[0], q[1], level});
                continue;
            }
            CutPoint out{};
            getNewValue(p, q, out, level);
            found.push_back(out);
        }
    }
    // Replaced only after the loop, because the references to the triangle corners point into this
    // list.
    points = std::move(found);
}

// Sorts the points and builds the lower chain from left to right, then the upper chain back from
// right to left. In both, the middle point is popped whenever the last three do not turn left.
// Example: (0,0), (1,1), (2,0) gives (0,0), (2,0), (1,1), (0,0).
std::vector<Vector2> CrossSectionGeometry::convex_hull2d(std::vector<Vector2> points)
{
    // Must come before the sort: not-a-number breaks the strict ordering that std::sort requires.
    points.erase(std::remove_if(points.begin(), points.end(),
                                [](const Vector2& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
                 points.end());
    const size_t n = points.size();
    std::vector<Vector2> hull;
    hull.reserve(2 * n);
    std::sort(points.begin(), points.end());
    for (size_t i = 0; i < n; ++i) {
        // A result of 0 pops as well, which removes duplicates and points in the middle of a
        // straight edge.
        while (hull.size() >= 2 && crossProduct(hull[hull.size() - 2], hull.back(), points[i]) <= 0)
            hull.pop_back();
        hull.push_back(points[i]);
    }
    if (n >= 2) {
        // Marks the end of the lower chain, so that the upper pass cannot pop points belonging to
        // it.
        const size_t lower = hull.size();
        // The rightmost point is already in the hull, so the walk starts at index n - 2. It ends
        // at index 0, which repeats the first point and closes the outline.
        for (size_t i = n - 1; i-- > 0;) {
            while (hull.size() > lower && crossProduct(hull[hull.size() - 2], hull.back(), points[i]) <= 0)
                hull.pop_back();
            hull.push_back(points[i]);
        }
    }
    return hull;
}

double CrossSectionGeometry::crossProduct(const Vector2& o, const Vector2& a, const Vector2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool CrossSectionGeometry::isPointOutside(const wxPoint& p) const
{
    // A point exactly on the border counts as inside.
    return p.x < xMin || p.x > xMax || p.y < yMin || p.y > yMax;
}

wxPoint CrossSectionGeometry::getBorderPoint(const wxPoint& inside, const wxPoint& outside) const
{
    const bool outX = outside.x < xMin || outside.x > xMax;
    const bool outY = outside.y < yMin || outside.y > yMax;
    if (outX && !outY)
        return getBorderPointX(inside, outside);
    if (outY && !outX)
        return getBorderPointY(inside, outside);
    if (!outX)
        return outside;
    // Outside on both axes: the smaller fraction is the border met first. Example with -150 to
    // 150: from (0,0) to (300,200) the fractions are 0.5 and 0.75, so the x border wins and the
    // result is (150,100).
    const double tX = ExitFraction(inside.x, outside.x, xMin, xMax);
    const double tY = ExitFraction(inside.y, outside.y, yMin, yMax);
    return tY >= tX ? getBorderPointX(inside, outside) : getBorderPointY(inside, outside);
}

wxPoint CrossSectionGeometry::getBorderPointX(const wxPoint& inside, const wxPoint& outside) const
{
    const double t = ExitFraction(inside.x, outside.x, xMin, xMax);
    const double y = inside.y + static_cast<double>(outside.y - inside.y) * t;
    return wxPoint(TruncateToInt(outside.x < xMin ? xMin : xMax), TruncateToInt(y));
}

wxPoint CrossSectionGeometry::getBorderPointY(const wxPoint& inside, const wxPoint& outside) const
{
    const double t = ExitFraction(inside.y, outside.y, yMin, yMax);
    const double x = inside.x + static_cast<double>(outside.x - inside.x) * t;
    return wxPoint(TruncateToInt(x), TruncateToInt(outside.y < yMin ? yMin : yMax));
}

// Measures the distance from the base point as a share of the half range (Lab) or of the range
// above the base. Lab example: x = 75 of 150 with scale 200 lies 100 pixels right of the origin.
// Pixel rows grow downward, so a positive y is subtracted.
wxPoint CrossSectionGeometry::getProjectedPoint(double x, double y, double scale, wxPoint origin) const
{
    double bx = 0, by = 0;
    if (SystemType() == ColorVolume::LAB) {
        bx = (xMin + xMax) / 2;
        by = (yMin + yMax) / 2;
    } else {
        bx = std::fabs(xMin);
        by = std::fabs(yMin);
    }
    const double u = std::fabs(x - bx) / (xMax - bx) * scale;
    const double v = std::fabs(y - by) / (yMax - by) * scale;
    const double px = x < 0 ? origin.x - u : origin.x + u;
    const double py = y < 0 ? origin.y + v : origin.y - v;
    return wxPoint(TruncateToInt(px), TruncateToInt(py));
}

bool CrossSectionGeometry::ProjectSegment(wxPoint from, wxPoint& to, double scale, wxPoint origin, wxPoint& a,
                                          wxPoint& b) const
{
    const bool fromOut = isPointOutside(from);
    const bool toOut = isPointOutside(to);
    if (fromOut && toOut)
        return false;
    // At most one end is outside here, so getBorderPoint gets the inside end it requires as its
    // first argument.
    if (fromOut)
        from = getBorderPoint(to, from);
    else if (toOut)
        to = getBorderPoint(from, to);
    a = getProjectedPoint(from.x, from.y, scale, origin);
    b = getProjectedPoint(to.x, to.y, scale, origin);
    return true;
}

void CrossSectionGeometry::drawGraphPoints(wxMemoryDC& dc, wxPoint from, wxPoint& to, wxPen pen, double scale,
                                           wxPoint origin) const
{
    wxPoint a, b;
    if (!ProjectSegment(from, to, scale, origin, a, b))
        return;
    dc.SetPen(pen);
    dc.DrawLine(a, b);
}

Vector3<float> CrossSectionGeometry::PointOfRecord(const MX_SDK::ColorVolumeMeasureData& record) const
{
    switch (SystemType()) {
        case ColorVolume::YXY:
            return {ToFloat(record.getsX()), ToFloat(record.getsY()), ToFloat(record.getY())};
        case ColorVolume::YUV:
            return {ToFloat(record.getud()), ToFloat(record.getvd()), ToFloat(record.getY())};
        default:
            return {ToFloat(record.a), ToFloat(record.b), ToFloat(record.L)};
    }
}

bool CrossSectionGeometry::ComputeOutlines(const std::vector<MX_SDK::ColorVolumeMeasureData>& list, int percent,
                                           double& level, std::vector<Vector3<float>>& points,
                                           std::vector<Vector2>& footprint, std::vector<Vector2>& crossSection)
{
    points.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        points[i] = PointOfRecord(list[i]);
    // Emptying the points makes the next test return false before either outline is touched.
    if (percent > 99)
        points.clear();
    if (points.empty() || !cvProps)
        return !points.empty();

    TransformPointsForDrawing(points);
    const int n = cvProps->colorPattern.GetColorPatternN();
    ColorVolume::ColorVolumeConnectionInfo mesh(static_cast<unsigned>(n), &list);
    std::vector<size_t> indices;
    mesh.getTriangleIndices(1, indices);

    std::vector<Vector2> named;
    named.reserve(indices.size());
    for (size_t i : indices) {
        // Only points that the mesh names enter the footprint, and an index beyond the list is
        // skipped.
        if (i < points.size())
            named.emplace_back(points[i].x, points[i].y);
    }
    footprint = convex_hull2d(std::move(named));

    // At 0 % the level is left as it was, so this call does not fix it for other lists.
    if (percent == 0) {
        crossSection.clear();
        return true;
    }
    std::vector<CutPoint> cut(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        cut[i] = {points[i].x, points[i].y, points[i].z};
    std::vector<CutTriangle> triangles;
    triangles.reserve(indices.size() / 3);
    // Stops before an incomplete last triple.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        triangles.push_back(
            {static_cast<int>(indices[t]), static_cast<int>(indices[t + 1]), static_cast<int>(indices[t + 2])});
    getIntersectionPoints(cut, std::move(triangles), percent, level);
    std::vector<Vector2> plane;
    plane.reserve(cut.size());
    for (const CutPoint& p : cut)
        plane.emplace_back(p[0], p[1]);
    crossSection = convex_hull2d(std::move(plane));
    return true;
}

int CrossSectionGeometry::TruncateToInt(double v)
{
    // Not-a-number fails both comparisons below and would reach the cast, which is undefined for
    // it as it is for values beyond int.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace Chroma
