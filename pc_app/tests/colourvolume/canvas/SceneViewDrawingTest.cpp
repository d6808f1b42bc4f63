// What the 3-D view draws: primitives counted in GL feedback mode, and
// pixels of the back buffer, of the swapped canvas on the screen and of a
// frame-buffer object at positions projected from the nodes' vertices.
#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"

namespace {

using CanvasTest::FedVertex;
using CanvasTest::Feedback;
using CanvasTest::V3;
using Chroma::SceneNode;

constexpr float kColourTolerance = 1e-3f;

class Drawing : public CanvasTest::Canvas {
protected:
    void HideAxes() { m_view->labAxesNode->visible = false; }
    void TurnAll(const V3& rotation)
    {
        // Sets the rotation rather than adding to it, so successive calls do not build up.
        for (SceneNode* node : m_view->scene->root.children)
            node->rotation = rotation;
    }
    void Key(int keyCode)
    {
        // ProcessEvent runs the handler before it returns, so the next line of a test already sees
        // the new state.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.m_uniChar = WXK_NONE;
        event.SetEventObject(m_view);
        m_view->GetEventHandler()->ProcessEvent(event);
    }
    // Triangles of the node that face the viewer (clockwise on the screen),
    // from its vertices projected with the canvas's own matrices.
    int FrontFacing(const SceneNode& node)
    {
        int count = 0;
        // Written as i + 3 <= size, the condition skips an unfinished last triangle and cannot
        // underflow on an empty list.
        for (std::size_t i = 0; i + 3 <= node.indices.size(); i += 3) {
            // Window y grows downwards here, which turns clockwise into counter-clockwise.
            const wxRealPoint a = Projected(node, node.vertices[node.indices[i]]);
            const wxRealPoint b = Projected(node, node.vertices[node.indices[i + 1]]);
            const wxRealPoint c = Projected(node, node.vertices[node.indices[i + 2]]);
            // Twice the signed area. With y downwards, (0,0), (10,0), (0,10) gives 10 * 10 - 0 * 0
            // = 100, a positive value for a triangle that looks clockwise on the screen. One seen
            // edge-on gives 0 and is not counted.
            const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if (area > 0)
                ++count;
        }
        return count;
    }
};

void ExpectAlpha(const Feedback& f, float alpha)
{
    // Passes when there are no lines at all, so callers check the number of lines as well.
    for (const auto& line : f.lines)
        for (const FedVertex& v : line)
            EXPECT_NEAR(v.a, alpha, kColourTolerance);
}

TEST_F(Drawing, AtStartTheLabAxesGiveThirtyFiveOpaqueLines)
{
    // Both volume nodes are visible at the start but hold no vertices, which is why no polygon is
    // expected.
    const Feedback f = FeedbackOfFrame();
    EXPECT_EQ(f.lines.size(), 35u);
    EXPECT_TRUE(f.polygons.empty());
    EXPECT_TRUE(f.points.empty());
    ExpectAlpha(f, 1.0f);
}

TEST_F(Drawing, SwitchingAxesGridsAndSystemsChangesTheLinesByTheNodesSegments)
{
    // Feedback reports what is left after clipping, while the counts below are those of whole
    // nodes, so the chromaticity nodes are first centred in the view.
    CanvasTest::CentreChromaticityNodes(*m_view);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t lines;
    };
    Chroma::SceneView& v = *m_view;
    // The steps build on each other and their order matters. Each count is the total on the
    // screen, including nodes of a system that is no longer current: 11 + 124 + 17 is the Yxy
    // axes, the shared chromaticity grid and the Yu'v' axes.
    const Step steps[] = {
        {"F5 shows the L*a*b* grid", [&] { Key(WXK_F5); }, 35 + 68},
        {"F4 hides the L*a*b* axes", [&] { Key(WXK_F4); }, 68},
        {"F5 hides the grid again", [&] { Key(WXK_F5); }, 0},
        {"Yxy: F4 shows its axes",
         [&] {
             v.labMode = false;
             v.xyMode = true;
             Key(WXK_F4);
         },
         11},
        {"Yxy: F5 shows the chromaticity grid", [&] { Key(WXK_F5); }, 11 + 124},
        {"Yu'v': F4 shows its axes beside",
         [&] {
             v.xyMode = false;
             v.uvMode = true;
             Key(WXK_F4);
         },
         11 + 124 + 17},
        {"Yu'v': F5 hides the grid", [&] { Key(WXK_F5); }, 11 + 17},
        {"back to L*a*b*: F4 sets its axes from the flag, now shown",
         [&] {
             // uvMode stays set here. The 17 lines still in the expected count mean that labMode
             // takes precedence and F4 leaves the Yu'v' axes alone.
             v.labMode = true;
             Key(WXK_F4);
         },
         11 + 17 + 35},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(FeedbackOfFrame().lines.size(), s.lines);
    }
}

TEST_F(Drawing, TheReferenceVolumeIsAHalfTransparentWireframeOfThreeLinesPerTriangle)
{
    HideAxes();
    CanvasTest::MakeCubeVolume(*m_view->standardVolumeNode);
    TurnAll(V3(30, 40, 0));
    const Feedback f = FeedbackOfFrame();
    // Evaluated from the left, this is the number of indices: 36 for the 12 triangles of the cube.
    // An edge shared by two triangles therefore counts twice, and triangles facing away count too.
    EXPECT_EQ(f.lines.size(), 3 * m_view->standardVolumeNode->indices.size() / 3);
    EXPECT_TRUE(f.polygons.empty());
    ExpectAlpha(f, 0.5f);
}

TEST_F(Drawing, AFilledVolumeDrawsTheTrianglesFacingTheViewerAndAllOfThemWhenClipping)
{
    HideAxes();
    SceneNode& measured = *m_view->measuredVolumeNode;
    CanvasTest::MakeCubeVolume(measured);
    // The expected number comes from projecting the vertices and testing their winding,
    // independently of GL's own culling.
    for (const V3& rotation : {V3(0, 0, 0), V3(30, 40, 0), V3(-20, 200, 10)}) {
        SCOPED_TRACE(::testing::Message() << "rotation " << rotation.x << ", " << rotation.y << ", " << rotation.z);
        TurnAll(rotation);
        const int facing = FrontFacing(measured);
        // Some triangles must face the viewer and some must not; otherwise the comparison below
        // would not show that culling takes place.
        EXPECT_GT(facing, 0);
        EXPECT_LT(facing, 12);
        EXPECT_EQ(int(FeedbackOfFrame().polygons.size()), facing);
    }
    // A plane that keeps the whole cube: with clipping on nothing is culled.
    measured.clipPlanes = {Chroma::Vector4<float>(0, 1, 0, 1000)};
    // The plane keeps points where y + 1000 is not negative. Even when turned, a corner of the
    // cube lies at most about 174 from its centre, so nothing is cut and all 12 triangles must
    // come through.
    measured.clippingEnabled = true;
    EXPECT_EQ(FeedbackOfFrame().polygons.size(), 12u);
}

TEST_F(Drawing, F3MarkersAreTwelveOpaqueTrianglesPerVertexNoDarkerThanTwoTenths)
{
    HideAxes();
    SceneNode& measured = *m_view->measuredVolumeNode;
    CanvasTest::MakeCubeVolume(measured);
    // Set well below 1 so that the alpha check in the loop shows that markers ignore the
    // material's transparency.
    measured.material.alpha = 0.3f;
    TurnAll(V3(30, 40, 0));
    Key(WXK_F3);
    const Feedback f = FeedbackOfFrame();
    // 12 * 8 = 96 for the cube, so the far sides of the markers are not culled either.
    EXPECT_EQ(f.polygons.size(), 12 * measured.vertices.size());
    for (const auto& polygon : f.polygons)
        for (const FedVertex& v : polygon) {
            // The cube has a black corner and fully saturated ones, so the lower limit is tested
            // on components stored as 0.
            EXPECT_GE(v.r, 0.2f - kColourTolerance);
            EXPECT_GE(v.g, 0.2f - kColourTolerance);
            EXPECT_GE(v.b, 0.2f - kColourTolerance);
            EXPECT_NEAR(v.a, 1.0f, kColourTolerance);
        }
    // The second press returns to the triangle list, where culling applies again and fewer than
    // the cube's 12 triangles remain.
    Key(WXK_F3);
    EXPECT_LT(FeedbackOfFrame().polygons.size(), 12u);
}

// A small line node at the view's depth.
void MakeLines(SceneNode& node, int segments)
{
    node.topology = Chroma::LINE_LIST;
    node.translation = V3(0, 0, -520);
    // Segment i is vertical at x = -50 + 10 * i, from y = 0 to y = 40, and uses vertices 2i and 2i
    // + 1.
    for (int i = 0; i < segments; ++i) {
        node.vertices.emplace_back(float(-50 + 10 * i), 0, 0);
        node.vertices.emplace_back(float(-50 + 10 * i), 40, 0);
        node.colors.emplace_back(1, 1, 1);
        node.colors.emplace_back(1, 1, 1);
        // The size is taken before the element is added, so the indices run 0, 1, 2 and so on.
        // They match the vertices only if the node was empty beforehand.
        node.indices.push_back(node.indices.size());
        node.indices.push_back(node.indices.size());
    }
}

TEST_F(Drawing, AHiddenParentHidesItsChildren)
{
    SceneNode parent, child;
    MakeLines(parent, 1);
    MakeLines(child, 2);
    parent.children.push_back(&child);
    // One segment of the parent and two of the child.
    EXPECT_EQ(FeedbackOfNode(parent).lines.size(), 3u);
    child.visible = false;
    EXPECT_EQ(FeedbackOfNode(parent).lines.size(), 1u);
    child.visible = true;
    // The child has just been made visible again, so a count of 0 means that hiding the parent
    // takes the child's lines away too.
    parent.SetVisible(false);
    EXPECT_EQ(FeedbackOfNode(parent).lines.size(), 0u);
}

TEST_F(Drawing, APointListDrawsEveryVertexWhateverItsIndices)
{
    SceneNode node;
    node.topology = Chroma::POINT_LIST;
    node.translation = V3(0, 0, -520);
    for (int i = 0; i < 5; ++i) {
        node.vertices.emplace_back(float(10 * i), 0, 0);
        node.colors.emplace_back(0, 1, 0);
    }
    // These indices name only vertices 0 and 3, yet all five points are expected, and the same
    // five with no indices at all.
    node.indices = {0, 0, 3};
    EXPECT_EQ(FeedbackOfNode(node).points.size(), 5u);
    node.indices.clear();
    EXPECT_EQ(FeedbackOfNode(node).points.size(), 5u);
}

TEST_F(Drawing, OnlyTriangleListsTakeTheSingleColour)
{
    struct Case {
        Chroma::ScenePrimitiveTopology topology;
        std::vector<std::size_t> indices;
        bool single;
    };
    const Case cases[] = {
        {Chroma::TRIANGLE_LIST, {0, 1, 2}, true}, {Chroma::TRIANGLE_STRIP, {0, 1, 2}, false},
        {Chroma::LINE_LIST, {0, 1}, false},       {Chroma::LINE_STRIP, {0, 1, 2}, false},
        {Chroma::POINT_LIST, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "topology " << int(c.topology));
        SceneNode node;
        node.topology = c.topology;
        node.polygonMode = Chroma::POLYGON_FILL;
        node.lightingEnabled = false;
        node.clippingEnabled = true;  // no culling, whichever way the triangle runs
        node.translation = V3(0, 0, -520);
        node.vertices = {V3(-50, -50, 0), V3(50, -50, 0), V3(0, 50, 0)};
        // The vertex colour and the single colour below differ in every component, so the colour
        // that comes back tells which of the two was used.
        node.colors.assign(3, V3(0, 0.5f, 0));
        node.indices = c.indices;
        node.useVertexColors = false;
        node.color = V3(0.25f, 0, 0.75f);
        const Feedback f = FeedbackOfNode(node);
        // The topology decides which feedback list is filled, so the vertices of all three are
        // gathered and checked alike.
        std::vector<FedVertex> drawn;
        for (const auto& p : f.polygons)
            drawn.insert(drawn.end(), p.begin(), p.end());
        for (const auto& l : f.lines)
            drawn.insert(drawn.end(), l.begin(), l.end());
        drawn.insert(drawn.end(), f.points.begin(), f.points.end());
        // Without this, a case that drew nothing would pass, since the loop below would have no
        // vertex to check.
        ASSERT_FALSE(drawn.empty());
        const V3 expected = c.single ? node.color : node.colors[0];
        for (const FedVertex& v : drawn) {
            EXPECT_NEAR(v.r, expected.x, kColourTolerance);
            EXPECT_NEAR(v.g, expected.y, kColourTolerance);
            EXPECT_NEAR(v.b, expected.z, kColourTolerance);
        }
    }
}

TEST_F(Drawing, WhatIsNotFiniteOrOutsideTheListsIsLeftOutAndTheRestDrawn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SceneNode triangles;
    triangles.polygonMode = Chroma::POLYGON_FILL;
    triangles.lightingEnabled = false;
    triangles.clippingEnabled = true;
    triangles.translation = V3(0, 0, -520);
    // Six vertices, so index 9 in the list below lies outside, and vertex 4 carries the NaN.
    triangles.vertices = {V3(-50, -50, 0), V3(50, -50, 0), V3(0, 50, 0), V3(-50, 0, 0), V3(nan, 0, 0), V3(0, 0, 9)};
    triangles.colors.assign(6, V3(1, 1, 1));
    // One good triangle, one through the NaN, one past the list's end and an unfinished one.
    triangles.indices = {0, 1, 2, 3, 4, 5, 0, 1, 9, 0, 1};
    EXPECT_EQ(FeedbackOfNode(triangles).polygons.size(), 1u);
    // A degenerate triangle lit: its normal is nothing, not a division by zero.
    triangles.lightingEnabled = true;
    // Vertex 5 now equals vertex 0, so the triangle 0, 0, 5 has no extent and the cross product of
    // its edges is zero. The NaN vertex is no longer referenced.
    triangles.vertices[5] = V3(-50, -50, 0);
    triangles.indices = {0, 1, 2, 0, 0, 5};
    for (const auto& polygon : FeedbackOfNode(triangles).polygons)
        for (const FedVertex& v : polygon)
            EXPECT_TRUE(std::isfinite(v.r) && std::isfinite(v.g) && std::isfinite(v.b));

    SceneNode lines;
    MakeLines(lines, 3);
    // Vertex 3 is the far end of the second segment; the first and the third remain.
    lines.vertices[3].y = inf;
    EXPECT_EQ(FeedbackOfNode(lines).lines.size(), 2u);
    // Vertices 4 and 5 lose their colours, which takes out the third segment as well. The second
    // is still infinite, so only the first is left.
    lines.colors.resize(4);
    EXPECT_EQ(FeedbackOfNode(lines).lines.size(), 1u);

    SceneNode strip;
    MakeLines(strip, 3);
    // MakeLines numbers its vertices 0 to 5 in order, so as a strip the same indices join all six
    // into one line.
    strip.topology = Chroma::LINE_STRIP;
    strip.vertices[2].x = nan;
    // 0-1 and, after the gap, 3-4-5.
    EXPECT_EQ(FeedbackOfNode(strip).lines.size(), 3u);
}

TEST_F(Drawing, AnExtentBelowOnePixelStillGivesAProjection)
{
    // The GL queries below read whichever context is current, and no helper of the fixture makes
    // it current here.
    ASSERT_TRUE(m_view->MakeContextCurrent());
    // A height of 0 would make the aspect ratio a division by zero. The viewport height of 1
    // expected below shows that the extent is raised to one pixel.
    m_view->prepare3DViewport(0, 0, 100, 0);
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (const double value : projection)
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 1);
    const wxImage one = FrameBufferOfFrame(1, 1);
    ASSERT_TRUE(one.IsOk());
    EXPECT_EQ(one.GetSize(), wxSize(1, 1));
}

// Each axis shades from black at the origin to its end colour (the stored
// 255 is clamped to 1 at the vertex); probed 90 % along, in the plane z = 0
// where the shading is linear on the screen.
void ExpectAxesAndBlackCorners(const wxImage& image, const std::function<wxRealPoint(const V3&)>& project)
{
    struct AxisCase {
        const char* what;
        V3 end;
        int r, g, b;
    };
    const AxisCase axes[] = {{"+a* magenta", V3(166.4f, 0, 0), 1, 0, 1},
                             {"-a* cyan", V3(-166.4f, 0, 0), 0, 1, 1},
                             {"+b* yellow", V3(0, 166.4f, 0), 1, 1, 0},
                             {"-b* blue", V3(0, -166.4f, 0), 0, 0, 1}};
    const float t = 0.9f;
    // Nine tenths of 255 is 229.5, so the level on either side of it is well within the tolerance
    // of 4 used below.
    const int level = int(std::lround(255 * t));
    for (const AxisCase& a : axes) {
        SCOPED_TRACE(a.what);
        const wxImage::RGBValue seen = CanvasTest::Brightest(image, project(V3(a.end.x * t, a.end.y * t, 0)));
        EXPECT_TRUE(CanvasTest::ColourNear(seen, a.r * level, a.g * level, a.b * level, 4));
    }
    // The probes sit one pixel in from each edge, the last column being w - 1. Their tolerance is
    // 0: only the clear colour may be there.
    const int w = image.GetWidth(), h = image.GetHeight();
    for (const wxRealPoint corner :
         {wxRealPoint(1, 1), wxRealPoint(w - 2, 1), wxRealPoint(1, h - 2), wxRealPoint(w - 2, h - 2)})
        EXPECT_TRUE(CanvasTest::ColourNear(CanvasTest::Around(image, corner), 0, 0, 0, 0));
}

TEST_F(Drawing, TheBackBufferShowsTheAxisColoursOverTheClearColour)
{
    const SceneNode& axes = *m_view->labAxesNode;
    // The back buffer is read before the window capture, which relies on the canvas having painted
    // and swapped.
    const wxImage back = BackBufferOfFrame();
    {
        SCOPED_TRACE("back buffer");
        ExpectAxesAndBlackCorners(back, [&](const V3& v) { return Projected(axes, v); });
    }

    // The same on the screen once the canvas has painted and swapped.
    const TestSupport::EnglishCatalog english;
    const wxImage shown = TestSupport::CaptureWindow(m_view);
    // The positions are projected for the canvas's client size, so they hold for the captured
    // image only if it has that size too.
    ASSERT_EQ(shown.GetSize(), back.GetSize());
    ExpectAxesAndBlackCorners(shown, [&](const V3& v) { return Projected(axes, v); });
    EXPECT_TRUE(TestSupport::WriteScreenshot(shown, "colourvolume_canvas_axes"));
}

TEST_F(Drawing, ColoursAreSentUnscaledSoSixtyFourDrawsAsOne)
{
    HideAxes();
    SceneNode& node = *m_view->measuredVolumeNode;
    node.clippingEnabled = true;  // and no plane: nothing culled, nothing clipped
    node.clipPlanes.clear();
    node.vertices = {V3(-100, -80, 0), V3(100, -80, 0), V3(0, 100, 0)};
    node.indices = {0, 1, 2};
    struct Case {
        float stored;
        int reads;
    };
    // Values above 1 are clamped, so 64 reads as 255 just as 255 itself does. Scaling by 1/255
    // would give 64 for it instead. A stored 0.5 gives 127.5, hence 128 with a tolerance of 2.
    for (const Case c : {Case{255, 255}, Case{64, 255}, Case{1.0f, 255}, Case{0.5f, 128}, Case{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored);
        node.colors.assign(3, V3(c.stored, 0, c.stored));
        const wxImage back = BackBufferOfFrame();
        // The mean of the three corners: x is 0 and y is (-80 - 80 + 100) / 3 = -20. The corners
        // share one colour, so any inner point would read the same.
        const wxRealPoint centroid = Projected(node, V3(0, -20, 0));
        EXPECT_TRUE(CanvasTest::ColourNear(CanvasTest::Around(back, centroid), c.reads, 0, c.reads, 2));
    }
}

// Works out the rotation without GL, to give a position to compare the drawing with. For (120, 40,
// 0) turned by (30, 60, 90), x first gives about (-34.6, 77.3, -93.9), and z first about (-20,
// 86.6, 90).
V3 RotatedXYZ(V3 v, const V3& degrees, bool xFirst)
{
    const double k = M_PI / 180.0;
    auto rx = [&](V3 p) {
        const double a = degrees.x * k;
        return V3(p.x, float(p.y * std::cos(a) - p.z * std::sin(a)), float(p.y * std::sin(a) + p.z * std::cos(a)));
    };
    auto ry = [&](V3 p) {
        const double a = degrees.y * k;
        return V3(float(p.x * std::cos(a) + p.z * std::sin(a)), p.y, float(-p.x * std::sin(a) + p.z * std::cos(a)));
    };
    auto rz = [&](V3 p) {
        const double a = degrees.z * k;
        return V3(float(p.x * std::cos(a) - p.y * std::sin(a)), float(p.x * std::sin(a) + p.y * std::cos(a)), p.z);
    };
    // The innermost call acts first, so the first form turns about x, then y, then z.
    return xFirst ? rz(ry(rx(v))) : rx(ry(rz(v)));
}

TEST_F(Drawing, RotationTurnsAboutXThenYThenZBeforeTheTranslation)
{
    HideAxes();
    SceneNode& node = *m_view->measuredVolumeNode;
    // Markers give the single vertex a visible body that can be probed for its colour.
    node.topology = Chroma::CUBE_MARKERS;
    const V3 vertex(120, 40, 0);
    node.vertices = {vertex};
    // Green and blue are stored as 0 and raised to the marker minimum of 0.2, which reads as 0.2 *
    // 255 = 51.
    node.colors = {V3(1, 0, 0)};
    const V3 rotation(30, 60, 90);
    node.rotation = rotation;

    // Left at its default placement, because the points passed with it are already rotated and
    // moved.
    SceneNode unplaced;
    auto place = [&](bool xFirst) {
        V3 p = RotatedXYZ(vertex, rotation, xFirst);
        // The depth at which the view places the volume nodes. It is added after the rotation, the
        // order the test expects of the drawing.
        p.z += -520;
        return Projected(unplaced, p);
    };
    const wxRealPoint expected = place(true), otherOrder = place(false);
    // Makes sure the two candidate positions lie more than 10 pixels apart; if they met, the
    // probes below could not tell the orders apart.
    ASSERT_GT(std::hypot(expected.x - otherOrder.x, expected.y - otherOrder.y), 10.0);
    const wxImage back = BackBufferOfFrame();
    // A marker's colour components are at least 0.2.
    EXPECT_TRUE(CanvasTest::ColourNear(CanvasTest::Around(back, expected), 255, 51, 51, 2));
    EXPECT_TRUE(CanvasTest::ColourNear(CanvasTest::Around(back, otherOrder), 0, 0, 0, 0));
}

TEST_F(Drawing, AFrameBufferLargerThanTheCanvasHoldsTheFilledCubeWithItsWireframe)
{
    HideAxes();
    SceneNode& measured = *m_view->measuredVolumeNode;
    CanvasTest::MakeCubeVolume(measured);
    CanvasTest::MakeCubeVolume(*m_view->standardVolumeNode);
    TurnAll(V3(30, 40, 0));
    // Larger than the 640 x 480 canvas in both directions, so the picture cannot simply be what
    // the window's own buffer holds.
    const int w = 800, h = 600;
    const wxImage picture = FrameBufferOfFrame(w, h);
    ASSERT_TRUE(picture.IsOk());
    ASSERT_EQ(picture.GetSize(), wxSize(w, h));

    // Every triangle facing the viewer shows the mean of its corners' colours
    // where its centroid projects (colours are interpolated in perspective).
    int probed = 0;
    for (std::size_t i = 0; i + 3 <= measured.indices.size(); i += 3) {
        wxRealPoint corner[3];
        V3 centroid(0, 0, 0), mean(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            const std::size_t index = measured.indices[i + k];
            const V3& v = measured.vertices[index];
            const V3& c = measured.colors[index];
            // The overload that takes a size is needed here; the other one would project into the
            // canvas's client area instead of the 800 x 600 picture.
            corner[k] = Projected(measured, v, w, h);
            centroid = V3(centroid.x + v.x / 3, centroid.y + v.y / 3, centroid.z + v.z / 3);
            // For corners black, red and yellow the mean is (2/3, 1/3, 0), expected as 170, 85, 0.
            mean = V3(mean.x + c.x / 3, mean.y + c.y / 3, mean.z + c.z / 3);
        }
        // The same signed area as in FrontFacing: zero or less means edge-on or facing away, and
        // such a triangle's centroid is not probed.
        const double area = (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) -
                            (corner[2].x - corner[0].x) * (corner[1].y - corner[0].y);
        if (area <= 0)
            continue;
        SCOPED_TRACE(::testing::Message() << "triangle " << i / 3);
        EXPECT_TRUE(CanvasTest::ColourNear(CanvasTest::Around(picture, Projected(measured, centroid, w, h)),
                                           int(std::lround(mean.x * 255)), int(std::lround(mean.y * 255)),
                                           int(std::lround(mean.z * 255)), 4));
        ++probed;
    }
    // Guards against a loop that skipped every triangle and so checked nothing.
    EXPECT_GT(probed, 0);
    EXPECT_TRUE(CanvasTest::ColourNear(CanvasTest::Around(picture, wxRealPoint(2, 2)), 0, 0, 0, 0));
    const TestSupport::EnglishCatalog english;
    EXPECT_TRUE(TestSupport::WriteScreenshot(picture, "colourvolume_canvas_cube"));
}

TEST_F(Drawing, AOnePixelCanvasStillDrawsItsAxes)
{
    // All 35 segments are still expected: clipping works on the view volume, not on pixels, so a
    // tiny window must not lose lines.
    Resize(1, 1);
    EXPECT_EQ(FeedbackOfFrame().lines.size(), 35u);
    // An aspect ratio of 640 to 1, the opposite extreme to the square single pixel.
    Resize(640, 1);
    EXPECT_EQ(FeedbackOfFrame().lines.size(), 35u);
}

}  // namespace
