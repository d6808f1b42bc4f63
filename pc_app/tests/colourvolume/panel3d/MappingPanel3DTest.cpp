// What the 3-D panel puts into the canvas and what the canvas then draws:
// the plot-area choice, the heights of each normalisation, the points of
// each colour system, the chromaticity axes moved once, the axes and grid
// flags, the node lists against the mesh, and lists with points that are
// not finite or all at one height.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>

#include "../support/VolumeRecords.h"
#include "Panel3DFixture.h"
#include "colourvolume/ColorVolumeConnectionInfo.h"
#include "colourvolume/SceneView.h"
#include "support/Screenshot.h"

namespace {

using CanvasTest::V3;
using Chroma::SceneNode;
using panel3dtest::CountLines;

// Line tokens expected of one whole frame: the axes counts are compared with the opaque lines, the
// grid counts with the half-transparent ones. They hold only while nothing is clipped, so a change
// to an axis or grid in the canvas must be matched here.
constexpr std::size_t kLabAxes = 35, kXyAxes = 11, kUvAxes = 17, kLabGrid = 68, kChromaticityGrid = 124;
// Multiplied by the height in the normalisation test, so 250 allows 0.25, and used as an absolute
// distance elsewhere.
constexpr float kTolerance = 1e-3f;

// Adds two measurements to the window fixture: one predicts how many polygons a frame should hold,
// the other reads the height a node really spans.
class Panel3DDrawing : public panel3dtest::Panel3D {
protected:
    // Triangles of the node that face the viewer in the canvas's viewport
    // (clockwise on the screen, as the canvas sets front faces), counted
    // from the projected vertices.
    std::size_t FacingTriangles(const SceneNode& node)
    {
        // The projection must use the same size the frame is drawn with, or the signs below could
        // not be compared with the canvas's own culling.
        const wxSize size = m_view->GetClientSize();
        std::size_t facing = 0;
        for (std::size_t i = 0; i + 2 < node.indices.size(); i += 3) {
            wxRealPoint p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = CanvasTest::ProjectedVertex(*m_view, node, node.vertices[node.indices[i + k]], size.x, size.y);
            // Twice the signed area of the projected triangle. With y growing downward, (0,0),
            // (10,0), (0,10) gives 10 * 10 - 0 * 0 = 100, which is positive for a clockwise turn;
            // swapping two corners gives -100.
            const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            // A triangle seen exactly edge-on has area 0 and is not counted.
            if (area > 0)
                ++facing;
        }
        return facing;
    }
    static std::pair<float, float> HeightRange(const SceneNode& node)
    {
        // Starting from the reversed infinities lets the first vertex set both ends. An empty node
        // returns low above high, which fails a check against real heights. A NaN height loses
        // both comparisons and is passed over, while an infinite one is kept.
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (const V3& v : node.vertices) {
            low = std::min(low, v.z);
            high = std::max(high, v.z);
        }
        return {low, high};
    }
};

// Relies on SetUp filling no lists: the window is open, but no run has been put into it.
TEST_F(Panel3DDrawing, BeforeARunOnlyTheLabAxesAreDrawn)
{
    EXPECT_TRUE(m_view->measuredVolumeNode->vertices.empty());
    EXPECT_TRUE(m_view->standardVolumeNode->vertices.empty());
    const CanvasTest::Feedback frame = FeedbackOfFrame();
    EXPECT_TRUE(frame.polygons.empty());
    EXPECT_EQ(CountLines(frame).opaque, kLabAxes);
    EXPECT_EQ(CountLines(frame).halfTransparent, 0u);
    EXPECT_EQ(m_panel->plotAreaChoice->GetSelection(), 0);
    EXPECT_EQ(m_panel->plotAreaChoice->GetString(0), "Both");
}

TEST_F(Panel3DDrawing, ThePlotAreaChoiceShowsTheChosenVolumesAndLeavesTheAxes)
{
    FillDisplayRun(ColorVolume::PATTERN_602);
    ZoomOut();
    // 602 points are 6 * 10 * 10 + 2, a cube surface with 11 levels along each edge. Its 6 faces
    // of 100 cells give 1200 triangles, and three outline edges for each make 3600 lines.
    const std::size_t referenceLines = 36 * 10 * 10;
    struct Case {
        int entry;
        bool measured, reference;
    };
    // Chosen out of order, so that each entry's visibility is set from
    // another entry's.
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(c.entry);
        Choose(m_panel->plotAreaChoice, c.entry);
        const CanvasTest::Feedback frame = FeedbackOfFrame();
        const panel3dtest::LineCounts lines = CountLines(frame);
        if (c.measured) {
            // Back faces are culled, so the frame should hold one polygon for each triangle that
            // the projection finds facing the viewer.
            EXPECT_EQ(frame.polygons.size(), FacingTriangles(*m_view->measuredVolumeNode));
            // Keeps the equality above from passing with both counts near zero.
            EXPECT_GT(frame.polygons.size(), 100u);
            for (const auto& polygon : frame.polygons)
                EXPECT_FLOAT_EQ(polygon[0].a, 1.0f) << "the measured volume is opaque";
        } else {
            EXPECT_TRUE(frame.polygons.empty());
        }
        EXPECT_EQ(lines.halfTransparent, c.reference ? referenceLines : 0u);
        EXPECT_EQ(lines.opaque, kLabAxes);
        EXPECT_EQ(m_view->measuredVolumeNode->visible, c.measured);
        EXPECT_EQ(m_view->standardVolumeNode->visible, c.reference);
    }
    // The choice holds through a settings change that rebuilds both volumes.
    Choose(m_panel->plotAreaChoice, 2);
    Choose(m_window->colorSystemChoice, ColorVolume::YXY);
    EXPECT_EQ(m_panel->plotAreaChoice->GetSelection(), 2);
    const CanvasTest::Feedback frame = FeedbackOfFrame();
    EXPECT_TRUE(frame.polygons.empty());
    // The exact count also shows that no grid lines came in with the change of system, since those
    // are half transparent too.
    EXPECT_EQ(CountLines(frame).halfTransparent, referenceLines);
}

// The same run is filled under each normalisation, and both nodes must be stretched to the full
// height, whatever the luminance of the data.
TEST_F(Panel3DDrawing, EveryVolumeRunsFromZeroToItsHeight)
{
    struct Case {
        const char* what;
        int normType;
        double normValue;
        float height;
    };
    // A user value is the height itself, except that 0.5 is expected to give a height of 1.
    const Case cases[] = {{"relative", 0, 1.0, 100.0f}, {"user 250", 1, 250.0, 250.0f}, {"user 0.5", 1, 0.5, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the fill, because the fill ends with the recalculation and redraw that build
        // the nodes from these settings.
        m_window->cvProps.normType = c.normType;
        m_window->cvProps.normValue = c.normValue;
        FillDisplayRun(ColorVolume::PATTERN_98);
        for (const SceneNode* node :
             {m_view->measuredVolumeNode, static_cast<SceneNode*>(m_view->standardVolumeNode)}) {
            const auto [low, high] = HeightRange(*node);
            EXPECT_NEAR(low, 0.0f, kTolerance * c.height);
            EXPECT_NEAR(high, c.height, kTolerance * c.height);
        }
    }
}

TEST_F(Panel3DDrawing, PointsLieAtTheirColourCoordinates)
{
    // The eight corners, each at its own height; the white one carries the
    // coordinates under test.
    m_window->cvProps.colorPattern = ColorVolume::ColorPatternData(ColorVolume::PATTERN_8, 0, 255);
    m_window->measData = volumetest::Records(m_window->cvProps.colorPattern.mColorList);
    // Heights run 0, 10, ... 70 in both L and Y, so the same order holds whether the system takes
    // its height from L* or from luminance. The last record is the highest.
    for (std::size_t i = 0; i < m_window->measData.size(); ++i) {
        MX_SDK::ColorVolumeMeasureData& d = m_window->measData[i];
        d.L = double(i) * 10;
        d.setY(double(i) * 10);
        d.setsX(0.3);
        d.setsY(0.3);
        d.setud(0.2);
        d.setvd(0.4);
    }
    // A node has its vertices in list order, so the last record is also the last vertex read
    // below.
    MX_SDK::ColorVolumeMeasureData& white = m_window->measData.back();
    ASSERT_EQ(white.red + white.green + white.blue, 3 * 255);
    white.a = 20;
    white.b = -10;
    white.setsX(0.3127);
    white.setsY(0.329);
    white.setud(0.5);
    white.setvd(0.25);
    struct Case {
        ColorVolume::ColorSystemType system;
        float x, y;
    };
    // L*a*b* takes a* and b* as they are. The chromaticity systems scale by 256 and shift by -128:
    // x 0.3127 gives 80.05 - 128 = -47.95, y 0.329 gives 84.22 - 128 = -43.78, u' 0.5 gives 0 and
    // v' 0.25 gives -64.
    const Case cases[] = {
        {ColorVolume::LAB, 20.0f, -10.0f}, {ColorVolume::YXY, -47.95f, -43.78f}, {ColorVolume::YUV, 0.0f, -64.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.system));
        m_window->cvProps.colorSystem.SetType(c.system);
        // Called directly, with no RecalculateData first, so the node is built from the
        // coordinates written by hand above.
        m_panel->UpdateMeasVolumeData();
        const V3& v = m_view->measuredVolumeNode->vertices.back();
        EXPECT_NEAR(v.x, c.x, 0.01f);
        EXPECT_NEAR(v.y, c.y, 0.01f);
        // White has the largest height, 70, and the lowest record is at 0, so the stretch puts
        // white at 100.
        EXPECT_NEAR(v.z, 100.0f, kTolerance) << "the highest point";
    }
}

TEST_F(Panel3DDrawing, ChromaticityAxesMoveOnceAndEverySystemShowsItsAxes)
{
    ZoomOut();
    // Copies taken before the first change of system, while the nodes still have their unshifted
    // positions; each later step is compared with these.
    const std::vector<V3> xyAxes = m_view->xyAxesNode->vertices;
    const std::vector<V3> uvAxes = m_view->uvAxesNode->vertices;
    const std::vector<V3> grid = m_view->chromaticityGridNode->vertices;
    auto movedOnce = [](const std::vector<V3>& before, const std::vector<V3>& now) {
        // Checked first, so that the loop cannot index past the end of the earlier list.
        if (before.size() != now.size())
            return false;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i].x != before[i].x - 128 || now[i].y != before[i].y - 128 || now[i].z != before[i].z)
                return false;
        return true;
    };
    struct Step {
        int system;
        std::size_t axes;
    };
    // xyY comes twice, and L*a*b* last: a shift repeated on each change would leave the points at
    // -256 instead of -128 by then.
    for (const Step& s : {Step{1, kXyAxes}, Step{2, kUvAxes}, Step{1, kXyAxes}, Step{0, kLabAxes}}) {
        SCOPED_TRACE(s.system);
        Choose(m_window->colorSystemChoice, s.system);
        // All three chromaticity nodes are checked in every step, also those the current system
        // does not show, because the first change must shift them together.
        EXPECT_TRUE(movedOnce(xyAxes, m_view->xyAxesNode->vertices));
        EXPECT_TRUE(movedOnce(uvAxes, m_view->uvAxesNode->vertices));
        EXPECT_TRUE(movedOnce(grid, m_view->chromaticityGridNode->vertices));
        EXPECT_TRUE(m_panel->chromaticityAxesCentred);
        EXPECT_EQ(m_view->labMode, s.system == 0);
        EXPECT_EQ(m_view->xyMode, s.system == 1);
        EXPECT_EQ(m_view->uvMode, s.system == 2);
        const panel3dtest::LineCounts lines = CountLines(FeedbackOfFrame());
        EXPECT_EQ(lines.opaque, s.axes);
        EXPECT_EQ(lines.halfTransparent, 0u) << "no grid";
    }
}

TEST_F(Panel3DDrawing, AxesAndGridSwitchedInTheCanvasHoldForTheNextSystem)
{
    ZoomOut();
    Key(WXK_F4);  // axes off
    Key(WXK_F5);  // grid on
    // Asserted before the steps, since the counts below mean nothing if the keys did not reach the
    // canvas.
    ASSERT_FALSE(m_view->axesShown);
    ASSERT_TRUE(m_view->gridShown);
    struct Step {
        int system;
        std::size_t opaque, halfTransparent;
    };
    // Zero opaque lines shows that the new system did not switch its own axes back on.
    for (const Step& s : {Step{1, 0, kChromaticityGrid}, Step{2, 0, kChromaticityGrid}}) {
        SCOPED_TRACE(s.system);
        Choose(m_window->colorSystemChoice, s.system);
        const panel3dtest::LineCounts lines = CountLines(FeedbackOfFrame());
        EXPECT_EQ(lines.opaque, s.opaque);
        EXPECT_EQ(lines.halfTransparent, s.halfTransparent);
        EXPECT_FALSE(m_view->labGridNode->visible);
        EXPECT_TRUE(m_view->chromaticityGridNode->visible);
    }
    // Both flags belong to the canvas and not to a system: axes switched on here must appear as
    // the L*a*b* axes after the change, with the L*a*b* grid still on.
    Key(WXK_F4);  // axes on again, in Yu'v'
    Choose(m_window->colorSystemChoice, 0);
    const panel3dtest::LineCounts lines = CountLines(FeedbackOfFrame());
    EXPECT_EQ(lines.opaque, kLabAxes);
    EXPECT_EQ(lines.halfTransparent, kLabGrid);
    EXPECT_FALSE(m_view->chromaticityGridNode->visible);
    EXPECT_FALSE(m_view->xyAxesNode->visible);
    EXPECT_FALSE(m_view->uvAxesNode->visible);
}

TEST_F(Panel3DDrawing, NodeListsFollowTheListsAndTheMesh)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    // Levels along one edge of the cube: 6 * (5 - 1) * (5 - 1) + 2 = 98 points.
    const unsigned n = 5;
    struct Case {
        const char* what;
        const std::vector<MX_SDK::ColorVolumeMeasureData>* list;
        const SceneNode* node;
    };
    for (const Case& c : {Case{"measured", &m_window->measData, m_view->measuredVolumeNode},
                          Case{"reference", &m_window->stdData, m_view->standardVolumeNode}}) {
        SCOPED_TRACE(c.what);
        // Asserted, not expected, because the loop below indexes the list, the vertices and the
        // colours with the same i.
        ASSERT_EQ(c.list->size(), 98u);
        ASSERT_EQ(c.node->vertices.size(), c.list->size());
        ASSERT_EQ(c.node->colors.size(), c.list->size());
        for (std::size_t i = 0; i < c.list->size(); ++i) {
            const MX_SDK::ColorVolumeMeasureData& d = (*c.list)[i];
            EXPECT_NEAR(c.node->colors[i].x, d.red / 255.0f, 1e-6f);
            EXPECT_NEAR(c.node->colors[i].y, d.green / 255.0f, 1e-6f);
            EXPECT_NEAR(c.node->colors[i].z, d.blue / 255.0f, 1e-6f);
            // L*a*b*: a* across, b* up, L* stretched to 0..100.
            EXPECT_NEAR(c.node->vertices[i].x, d.a, 1e-3);
            EXPECT_NEAR(c.node->vertices[i].y, d.b, 1e-3);
        }
        std::vector<std::size_t> expected;
        ColorVolume::ColorVolumeConnectionInfo(n, c.list).getTriangleIndices(1, expected);
        // 6 faces of 16 cells, two triangles to a cell and three indices to a triangle: 576.
        EXPECT_EQ(expected.size(), 36u * (n - 1) * (n - 1));
        // Compares the order as well as the content, so the winding that decides the front faces
        // is covered too.
        EXPECT_EQ(c.node->indices, expected);
    }
}

TEST_F(Panel3DDrawing, APointThatIsNotFiniteLeavesOnlyItsTrianglesOut)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    std::vector<MX_SDK::ColorVolumeMeasureData>& list = m_window->measData;
    // An invalid measurement on the red face, with the heights of the rest.
    const auto bad = std::find_if(list.begin(), list.end(),
                                  [](const auto& d) { return d.red == 255 && d.green == 128 && d.blue == 64; });
    ASSERT_NE(bad, list.end());
    // Serves as the index into the list, the vertices and the mesh alike, which holds because a
    // bad record still gets its vertex.
    const std::size_t k = std::size_t(bad - list.begin());
    // Covers both kinds of value that are not finite, an infinite height and a NaN coordinate.
    bad->L = std::numeric_limits<double>::infinity();
    bad->a = std::numeric_limits<double>::quiet_NaN();
    m_panel->UpdateMeasVolumeData();

    const SceneNode& node = *m_view->measuredVolumeNode;
    ASSERT_EQ(node.vertices.size(), list.size()) << "one vertex per record";
    std::vector<std::size_t> all, expected;
    ColorVolume::ColorVolumeConnectionInfo(5, &list).getTriangleIndices(1, all);
    // Builds the expected list by dropping whole triangles that touch the bad point, keeping the
    // others in their mesh order.
    for (std::size_t t = 0; t + 2 < all.size(); t += 3)
        if (all[t] != k && all[t + 1] != k && all[t + 2] != k)
            expected.insert(expected.end(), {all[t], all[t + 1], all[t + 2]});
    // Shows that the point really is part of the mesh; otherwise the comparison below would prove
    // nothing.
    EXPECT_LT(expected.size(), all.size());
    EXPECT_EQ(node.indices, expected);
    const auto [low, high] = HeightRange(node);
    EXPECT_TRUE(std::isinf(high)) << "the bad point keeps its value";
    float finiteHigh = 0;
    // The bad vertex is left out by hand, because its infinity would hide the highest finite one.
    for (std::size_t i = 0; i < node.vertices.size(); ++i)
        if (i != k)
            finiteHigh = std::max(finiteHigh, node.vertices[i].z);
    EXPECT_NEAR(low, 0.0f, kTolerance);
    EXPECT_NEAR(finiteHigh, 100.0f, 0.1f) << "the rest keeps its height scale";

    Choose(m_panel->plotAreaChoice, 1);
    const CanvasTest::Feedback frame = FeedbackOfFrame();
    EXPECT_GT(frame.polygons.size(), 10u) << "the rest of the volume is drawn";
    // A frame may draw the node only if the bad vertex is reached by no index, so each vertex fed
    // back must be finite.
    for (const auto& polygon : frame.polygons)
        for (const CanvasTest::FedVertex& v : polygon)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

// With equal heights the range is zero, and a stretch over it would be 0 / 0. The exact comparison
// with 0 also fails on a NaN.
TEST_F(Panel3DDrawing, AListAtOneHeightIsDrawnFlat)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    for (MX_SDK::ColorVolumeMeasureData& d : m_window->measData)
        d.L = 50;
    m_panel->UpdateMeasVolumeData();
    const SceneNode& node = *m_view->measuredVolumeNode;
    ASSERT_EQ(node.vertices.size(), 98u);
    for (const V3& v : node.vertices)
        EXPECT_EQ(v.z, 0.0f);
    // The mesh is still whole, 576 indices as for a normal run; only the heights collapse.
    EXPECT_EQ(node.indices.size(), 36u * 16);
}

TEST_F(Panel3DDrawing, WithoutTheDrawingFlagTheVolumesKeepWhatTheyHad)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    const std::vector<V3> before = m_view->measuredVolumeNode->vertices;
    // With the flag off, UpdateGraph must leave the nodes alone even though the measured list is
    // then emptied.
    m_panel->SetDrawData(false);
    m_window->measData.clear();
    m_window->UpdateGraph();
    ASSERT_EQ(m_view->measuredVolumeNode->vertices.size(), before.size());
    // Emptied while the flag is still set, the nodes are empty.
    m_panel->SetDrawData(true);
    // The measured list is still empty from above, so this redraw finds both lists empty.
    m_window->stdData.clear();
    m_window->UpdateGraph();
    EXPECT_TRUE(m_view->measuredVolumeNode->vertices.empty());
    EXPECT_TRUE(m_view->measuredVolumeNode->indices.empty());
    EXPECT_TRUE(m_view->standardVolumeNode->vertices.empty());
}

// Checks only that the pictures could be captured and written; their content is not compared.
TEST_F(Panel3DDrawing, Screenshots)
{
    // Chosen before the fill, so that the recalculation at its end already uses this white point.
    Choose(m_window->whitePointChoice, ColorVolume::D65);
    FillDisplayRun(ColorVolume::PATTERN_602);
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_panel), "colourvolume_3d_run"));
    Choose(m_panel->plotAreaChoice, 2);
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_panel), "colourvolume_3d_reference_only"));
}

}  // namespace
