// The geometry behind the colour-volume 2-D cross-section view: points
// brought into drawing units, a triangulated volume cut at a height, the
// convex outline of plane points, and the clipping and projection of one
// outline segment. The 2-D panel holds one of these; it reads only the
// evaluation settings and the clip range that each transform sets, so it
// runs without a window.
//
// Invalid values (infinities, not-a-number) never reach a sort, a division
// or a conversion to int: such points are left out of the extents, the cut
// and the outline, and a triangle with such a vertex is left out.
//
// GUI thread only, like the panel.
#pragma once

#include <array>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "colourvolume/ColorVolumeProperty.h"
#include "colourvolume/SceneGraph.h"
#include "core/MeasureData.h"

namespace Chroma {

struct Vector2 {
    Vector2() = default;
    Vector2(double x0, double y0) : x(x0), y(y0) {}
    double x = 0;
    double y = 0;
};

// By x, then by y: the order the outline sorts in.
bool operator<(const Vector2& a, const Vector2& b);
bool operator==(const Vector2& a, const Vector2& b);

// (x, y, height) of one point of a cut, and three indices into such a list.
using CutPoint = std::array<double, 3>;
using CutTriangle = std::array<int, 3>;

// min(a, b) <= v <= max(a, b).
bool isValueInside(double a, double b, double v);
// The point of the segment p-q at height level; p and q at different heights.
void getNewValue(const CutPoint& p, const CutPoint& q, CutPoint& out, double level);

class CrossSectionGeometry {
public:
    // A level that the first cut of a redraw fixes.
    static constexpr double kLevelNotFixed = -1.0;

    // The settings stay the caller's and must outlive this object.
    void SetCVProps(const ColorVolume::ColorVolumeProperty& props) { cvProps = &props; }

    // Scales the points in place into plane units and heights into the
    // normalisation span, and sets the clip range. Requires the settings.
    void TransformPointsForDrawing(std::vector<Vector3<float>>& points);
    // The nominal axis range of the colour system (Lab without settings).
    void getScale(double& xLow, double& xHigh, double& yLow, double& yHigh) const;
    // Replaces points by the crossings of the triangles with the height that
    // percent gives, fixing level when it is kLevelNotFixed. An edge lying in
    // the cut plane adds its two ends; a list whose heights are all equal
    // has no cross-section.
    void getIntersectionPoints(std::vector<CutPoint>& points, std::vector<CutTriangle> triangles, double percent,
                               double& level) const;
    // The closed convex outline, counter-clockwise with y up, starting and
    // ending at the smallest point.
    static std::vector<Vector2> convex_hull2d(std::vector<Vector2> points);
    // Positive for a left turn o -> a -> b.
    static double crossProduct(const Vector2& o, const Vector2& a, const Vector2& b);

    bool isPointOutside(const wxPoint& p) const;
    // The point where the segment from inside to outside leaves the clip
    // range, on the border it reaches first (a tie: the vertical one).
    wxPoint getBorderPoint(const wxPoint& inside, const wxPoint& outside) const;
    wxPoint getBorderPointX(const wxPoint& inside, const wxPoint& outside) const;
    wxPoint getBorderPointY(const wxPoint& inside, const wxPoint& outside) const;
    // The pixel of a plane point; scale is the pixel length of the range.
    wxPoint getProjectedPoint(double x, double y, double scale, wxPoint origin) const;

    // The pixel ends of one outline segment after clipping, false when it is
    // not drawn (both ends outside). An outside `to` is moved to the border.
    bool ProjectSegment(wxPoint from, wxPoint& to, double scale, wxPoint origin, wxPoint& a, wxPoint& b) const;
    // Draws at most one line: the clipped, projected segment.
    void drawGraphPoints(wxMemoryDC& dc, wxPoint from, wxPoint& to, wxPen pen, double scale, wxPoint origin) const;

    // One volume's outlines for a redraw: the records' points (scaled), the
    // footprint of the mesh's points, and above 0 % the cross-section at the
    // level (fixed by the first list cut). Above 99 % the points are emptied
    // and both outlines keep what they held. Returns whether points remain.
    // The list must hold the settings' whole pattern.
    bool ComputeOutlines(const std::vector<MX_SDK::ColorVolumeMeasureData>& list, int percent, double& level,
                         std::vector<Vector3<float>>& points, std::vector<Vector2>& footprint,
                         std::vector<Vector2>& crossSection);
    // The plane point and height of a record in the settings' colour system.
    Vector3<float> PointOfRecord(const MX_SDK::ColorVolumeMeasureData& record) const;

    // Truncated toward zero, into the int range (not-a-number gives 0).
    static int TruncateToInt(double v);

    const ColorVolume::ColorVolumeProperty* cvProps = nullptr;
    double xMin = -150;
    double xMax = 150;
    double yMin = -150;
    double yMax = 150;

private:
    ColorVolume::ColorSystemType SystemType() const;
};

}  // namespace Chroma
