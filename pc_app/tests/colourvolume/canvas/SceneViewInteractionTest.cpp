// The 3-D view's mouse, wheel and key handling on synthetic events: every
// node of the scene moves together, by fixed steps.
#include <cmath>

#include <gtest/gtest.h>

#include "CanvasFixture.h"

namespace {

using CanvasTest::V3;
using Chroma::SceneNode;

// Allows for the rounding of float sums; it is far below the smallest step tested, 1.5 degrees.
constexpr float kTolerance = 1e-4f;

class Interaction : public CanvasTest::Canvas {
protected:
    // Sends the event straight to the view's handlers, so the real pointer stays where it is.
    // Coordinates are relative to the client area, and the button flags state what is held during
    // this event, with none held by default.
    void Mouse(wxEventType type, int x, int y, bool left = false, bool middle = false)
    {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.SetLeftDown(left);
        event.SetMiddleDown(middle);
        event.SetEventObject(m_view);
        m_view->GetEventHandler()->ProcessEvent(event);
    }
    void Enter(int x, int y) { Mouse(wxEVT_ENTER_WINDOW, x, y); }
    void Move(int x, int y, bool left, bool middle = false) { Mouse(wxEVT_MOTION, x, y, left, middle); }
    // Digit keys are sent with their character as well as their code, function keys with WXK_NONE
    // as the character.
    void Key(int keyCode, wxChar character)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.m_uniChar = character;
        event.SetEventObject(m_view);
        m_view->GetEventHandler()->ProcessEvent(event);
    }
    void Wheel(int rotation, wxMouseWheelAxis axis)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        // The usual value for one notch, so a rotation of 120 is one notch and 1 is a small
        // fraction of it.
        event.m_wheelDelta = 120;
        event.m_wheelAxis = axis;
        event.SetEventObject(m_view);
        m_view->GetEventHandler()->ProcessEvent(event);
    }

    // A double-click puts every node back; a motion without buttons ends a drag.
    void Restore()
    {
        // Both events are needed between cases: the first resets the placements, and the second
        // makes the next left-button motion decide afresh between turning and rolling.
        Mouse(wxEVT_LEFT_DCLICK, 320, 240);
        Move(320, 240, false);
    }

    std::vector<SceneNode*> Nodes() { return m_view->scene->root.children; }

    // Every node's translation and rotation moved by these amounts from
    // where the view placed it.
    void ExpectAllMovedBy(const V3& translation, const V3& rotation)
    {
        // The translation is compared with the starting depth of each node, the rotation with
        // zero. After a step of 10 towards the viewer, the chromaticity nodes are expected at z =
        // -430 and the others at -510. The scale must be 1 throughout, so calls after a drag or a
        // key also show that neither changes it.
        for (SceneNode* node : Nodes()) {
            const bool chromaticity =
                node == m_view->xyAxesNode || node == m_view->uvAxesNode || node == m_view->chromaticityGridNode;
            const float depth = chromaticity ? -440.0f : -520.0f;
            EXPECT_NEAR(node->translation.x, translation.x, kTolerance);
            EXPECT_NEAR(node->translation.y, translation.y, kTolerance);
            EXPECT_NEAR(node->translation.z, depth + translation.z, kTolerance);
            EXPECT_NEAR(node->rotation.x, rotation.x, kTolerance);
            EXPECT_NEAR(node->rotation.y, rotation.y, kTolerance);
            EXPECT_NEAR(node->rotation.z, rotation.z, kTolerance);
            EXPECT_NEAR(node->scale.x, 1, kTolerance);
            EXPECT_NEAR(node->scale.y, 1, kTolerance);
            EXPECT_NEAR(node->scale.z, 1, kTolerance);
        }
    }
};

TEST_F(Interaction, TheSevenNodesStartInTheirPlaces)
{
    // Fatal, because the checks that follow assume the complete list.
    ASSERT_EQ(Nodes().size(), 7u);
    const std::vector<SceneNode*> expected = {
        m_view->measuredVolumeNode, m_view->standardVolumeNode, m_view->labAxesNode,         m_view->xyAxesNode,
        m_view->uvAxesNode,         m_view->labGridNode,        m_view->chromaticityGridNode};
    // Compares the pointers in order, so the order of the root's children is part of what is fixed
    // here.
    EXPECT_EQ(Nodes(), expected);
    for (SceneNode* node : Nodes())
        EXPECT_EQ(node->parent, &m_view->scene->root);
    ExpectAllMovedBy(V3(0, 0, 0), V3(0, 0, 0));
    EXPECT_EQ(m_view->scene->lights.size(), 6u);
    EXPECT_EQ(m_view->measuredVolumeNode->material.shininess, 121);
    EXPECT_EQ(m_view->measuredVolumeNode->polygonMode, Chroma::POLYGON_FILL);
    // The measured volume starts with one clip plane in place that has no effect until
    // clippingEnabled is set.
    ASSERT_EQ(m_view->measuredVolumeNode->clipPlanes.size(), 1u);
    EXPECT_FALSE(m_view->measuredVolumeNode->clippingEnabled);
    struct Lines {
        SceneNode* node;
        std::size_t segments;
        float alpha;
        bool visible;
    };
    // A line list needs two vertices and two indices per segment: the L*a*b* axes have 70 of each
    // for 35 segments. Only these axes are visible at the start.
    for (const Lines& l : {Lines{m_view->labAxesNode, 35, 1.0f, true}, Lines{m_view->xyAxesNode, 11, 1.0f, false},
                           Lines{m_view->uvAxesNode, 17, 1.0f, false}, Lines{m_view->labGridNode, 68, 0.5f, false},
                           Lines{m_view->chromaticityGridNode, 124, 0.5f, false}}) {
        EXPECT_EQ(l.node->topology, Chroma::LINE_LIST);
        EXPECT_EQ(l.node->vertices.size(), 2 * l.segments);
        EXPECT_EQ(l.node->indices.size(), 2 * l.segments);
        EXPECT_FLOAT_EQ(l.node->material.alpha, l.alpha);
        EXPECT_EQ(l.node->visible, l.visible);
    }
    EXPECT_TRUE(m_view->measuredVolumeNode->visible && m_view->standardVolumeNode->visible);
    // The volumes are switched on from the start but hold no data yet.
    EXPECT_TRUE(m_view->measuredVolumeNode->vertices.empty() && m_view->standardVolumeNode->vertices.empty());
    EXPECT_TRUE(m_view->axesShown && m_view->labMode);
    EXPECT_FALSE(m_view->gridShown || m_view->xyMode || m_view->uvMode);
}

TEST_F(Interaction, EnteringTakesThePointerFromTheEventInScreenCoordinates)
{
    Enter(50, 60);
    // The position is kept in screen coordinates, while the event carries client coordinates,
    // hence the conversion.
    EXPECT_EQ(m_view->lastMousePosition, m_view->ClientToScreen(wxPoint(50, 60)));
    // The first motion inside compares against the entry point: one pixel up pans up.
    Move(50, 59, false, true);
    ExpectAllMovedBy(V3(0, 10, 0), V3(0, 0, 0));
}

struct PanCase {
    const char* what;
    wxPoint to;
    bool leftToo;
    V3 moved;
};

TEST_F(Interaction, TheMiddleButtonPansTenUnitsWhateverTheDistance)
{
    // The sign of the larger difference sets the direction, and its size plays no part: 1 pixel
    // and 100 pixels both give 10 units. When both differences are equal the vertical one wins, so
    // 10 right and 10 up moves up only. Window y grows downwards, so a smaller y means a positive
    // move.
    const PanCase cases[] = {
        {"1 pixel right", {321, 240}, false, V3(10, 0, 0)},
        {"100 pixels right", {420, 240}, false, V3(10, 0, 0)},
        {"left", {300, 240}, false, V3(-10, 0, 0)},
        {"up", {320, 239}, false, V3(0, 10, 0)},
        {"100 pixels down", {320, 340}, false, V3(0, -10, 0)},
        {"as far across as up counts as up", {330, 230}, false, V3(0, 10, 0)},
        {"as far across as down counts as down", {310, 250}, false, V3(0, -10, 0)},
        {"no move", {320, 240}, false, V3(0, 0, 0)},
        {"with the left button down too", {420, 240}, true, V3(10, 0, 0)},
    };
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the original placement; otherwise the moves of earlier cases would
        // add up.
        Restore();
        // Sets the point that the next motion is measured from.
        Enter(320, 240);
        Move(c.to.x, c.to.y, c.leftToo, true);
        ExpectAllMovedBy(c.moved, V3(0, 0, 0));
    }
}

struct TurnCase {
    const char* what;
    wxPoint to;
    V3 turned;
};

TEST_F(Interaction, ALeftDragFromTheMiddleTurnsOneAndAHalfDegreesAfterItsFirstMotion)
{
    // A sideways motion turns about the y axis and a vertical one about the x axis, by one fixed
    // step per motion event. As with panning, a tie counts as vertical.
    const TurnCase cases[] = {
        {"1 pixel right", {321, 240}, V3(0, 1.5f, 0)},
        {"100 pixels right", {420, 240}, V3(0, 1.5f, 0)},
        {"left", {319, 240}, V3(0, -1.5f, 0)},
        {"up", {320, 200}, V3(-1.5f, 0, 0)},
        {"down", {320, 241}, V3(1.5f, 0, 0)},
        {"as far across as up counts as up", {330, 230}, V3(-1.5f, 0, 0)},
        {"no move", {320, 240}, V3(0, 0, 0)},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restore();
        Enter(320, 240);
        // The first motion only decides between turning and rolling.
        Move(320, 240, true);
        // The middle of the canvas lies outside the corner zones, so the drag is one that turns.
        EXPECT_TRUE(m_view->dragStarted);
        EXPECT_FALSE(m_view->rollMode);
        ExpectAllMovedBy(V3(0, 0, 0), V3(0, 0, 0));
        Move(c.to.x, c.to.y, true);
        ExpectAllMovedBy(V3(0, 0, 0), c.turned);
    }
}

TEST_F(Interaction, ADragBegunInACornerRollsForItsWholeLength)
{
    // 640 x 480: the corner zones lie left of 192 or right of 448, and above
    // 144 or below 336.
    Enter(20, 20);
    // 20 is less than both 192 and 144, so the drag begins in the upper left corner zone. This
    // motion only selects rolling and does not turn anything yet.
    Move(20, 20, true);
    ASSERT_TRUE(m_view->rollMode);
    ExpectAllMovedBy(V3(0, 0, 0), V3(0, 0, 0));

    struct Step {
        const char* what;
        wxPoint to;
        float roll;
    };
    // Each position is compared with the one before it. From (110, 10) to (310, 250) the
    // differences are 200 and 240, so the step counts as vertical. The half of the window is that
    // of the new position: the step from (300, 250) to (350, 400) follows the rule for the right
    // half although it starts in the left.
    const Step steps[] = {
        {"upper half, right: clockwise", {120, 20}, -1.5f},
        {"upper half, left: counter-clockwise", {110, 20}, 1.5f},
        {"left half, up: clockwise", {110, 10}, -1.5f},
        {"left half, down, into the middle: counter-clockwise", {310, 250}, 1.5f},
        {"lower half, left, out of the corner: clockwise", {300, 250}, -1.5f},
        {"right half, down: clockwise", {350, 400}, -1.5f},
        {"right half, up: counter-clockwise", {350, 300}, 1.5f},
    };
    // The expected roll is a running total: -1.5, 0, -1.5, 0, -1.5, -3, -1.5.
    float roll = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Move(s.to.x, s.to.y, true);
        roll += s.roll;
        // Several steps leave the corner zone or cross the middle, and the mode must survive them
        // until the drag ends.
        EXPECT_TRUE(m_view->rollMode);
        ExpectAllMovedBy(V3(0, 0, 0), V3(0, 0, roll));
    }
}

TEST_F(Interaction, AMotionWithoutButtonsEndsTheDragAndTheNextOneDecidesAgain)
{
    Enter(20, 20);
    Move(20, 20, true);
    ASSERT_TRUE(m_view->rollMode);
    // The pointer travels from the corner to the middle with no button held, which ends the drag
    // and, as the final check shows, turns nothing.
    Move(320, 240, false);
    EXPECT_FALSE(m_view->dragStarted);
    // This motion decides the mode for the new drag from its own position, now outside the corner
    // zones.
    Move(320, 240, true);
    EXPECT_FALSE(m_view->rollMode);
    Move(420, 240, true);
    ExpectAllMovedBy(V3(0, 0, 0), V3(0, 1.5f, 0));
}

struct KeyCase {
    wxChar key;
    V3 translation;
    V3 rotation;
};

TEST_F(Interaction, DigitKeysTurnThreeDegreesOrMoveTenUnits)
{
    // Keys 1 to 6 turn about x, y and z in pairs, with the negative step first for x and y but the
    // positive one first for z. Keys 7 and 8 move along z, and 9 must do nothing.
    const KeyCase cases[] = {
        {'1', V3(0, 0, 0), V3(-3, 0, 0)}, {'2', V3(0, 0, 0), V3(3, 0, 0)},   {'3', V3(0, 0, 0), V3(0, -3, 0)},
        {'4', V3(0, 0, 0), V3(0, 3, 0)},  {'5', V3(0, 0, 0), V3(0, 0, 3)},   {'6', V3(0, 0, 0), V3(0, 0, -3)},
        {'7', V3(0, 0, 10), V3(0, 0, 0)}, {'8', V3(0, 0, -10), V3(0, 0, 0)}, {'9', V3(0, 0, 0), V3(0, 0, 0)},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << char(c.key));
        Restore();
        Key(c.key, c.key);
        ExpectAllMovedBy(c.translation, c.rotation);
    }
}

TEST_F(Interaction, AnglesWrapAtAFullTurnKeepingTheirSign)
{
    struct Wrap {
        float start;
        wxChar key;
        float expected;
    };
    // 358 + 3 = 361 becomes 1, and -358 - 3 = -361 becomes -1 rather than 359. Exactly 360 becomes
    // 0, and passing from -3 to 0 needs no wrap.
    for (const Wrap& w : {Wrap{358, '2', 1}, Wrap{-358, '1', -1}, Wrap{357, '2', 0}, Wrap{-3, '2', 0}}) {
        SCOPED_TRACE(::testing::Message() << w.start << " with key " << char(w.key));
        // Every node keeps its own angle, so all of them are given the starting value and all are
        // checked.
        for (SceneNode* node : Nodes())
            node->rotation.x = w.start;
        Key(w.key, w.key);
        for (SceneNode* node : Nodes())
            EXPECT_NEAR(node->rotation.x, w.expected, kTolerance);
    }
    // A drag wraps as well.
    Restore();
    // 359.5 plus one drag step of 1.5 is 361, which wraps to 1.
    for (SceneNode* node : Nodes())
        node->rotation.y = 359.5f;
    Enter(320, 240);
    // Uses up the first motion, which only selects the mode, so that the next one makes exactly
    // one step.
    Move(320, 240, true);
    Move(330, 240, true);
    for (SceneNode* node : Nodes())
        EXPECT_NEAR(node->rotation.y, 1.0f, kTolerance);
}

TEST_F(Interaction, TheWheelLooksOnlyAtTheSignOfItsRotation)
{
    struct WheelCase {
        const char* what;
        int rotation;
        wxMouseWheelAxis axis;
        float dz;
    };
    // The size of the rotation is ignored: 1 and 120 move by the same 10 units, and -600 by one
    // step, not five. Anything not above zero goes away from the viewer, which includes 0.
    const WheelCase cases[] = {
        {"one notch towards", 120, wxMOUSE_WHEEL_VERTICAL, 10},
        {"a fraction towards", 1, wxMOUSE_WHEEL_VERTICAL, 10},
        {"five notches away", -600, wxMOUSE_WHEEL_VERTICAL, -10},
        {"no rotation counts as away", 0, wxMOUSE_WHEEL_VERTICAL, -10},
        {"a sideways scroll zooms too", 120, wxMOUSE_WHEEL_HORIZONTAL, 10},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restore();
        Wheel(c.rotation, c.axis);
        ExpectAllMovedBy(V3(0, 0, c.dz), V3(0, 0, 0));
    }
}

TEST_F(Interaction, FunctionKeysSwitchTheVolumesAndTheCurrentSystemsAxesAndGrid)
{
    Chroma::SceneView& v = *m_view;
    // The volumes start visible, so the first press hides and the second shows again.
    Key(WXK_F1, WXK_NONE);
    EXPECT_FALSE(v.measuredVolumeNode->visible);
    Key(WXK_F1, WXK_NONE);
    EXPECT_TRUE(v.measuredVolumeNode->visible);
    Key(WXK_F2, WXK_NONE);
    EXPECT_FALSE(v.standardVolumeNode->visible);

    Key(WXK_F3, WXK_NONE);
    EXPECT_EQ(v.measuredVolumeNode->topology, Chroma::CUBE_MARKERS);
    Key(WXK_F3, WXK_NONE);
    EXPECT_EQ(v.measuredVolumeNode->topology, Chroma::TRIANGLE_LIST);
    // F3 is not a plain swap of two states: markers become a triangle list, and any other topology
    // tried here, this one included, becomes markers.
    v.measuredVolumeNode->topology = Chroma::LINE_LIST;
    Key(WXK_F3, WXK_NONE);
    EXPECT_EQ(v.measuredVolumeNode->topology, Chroma::CUBE_MARKERS);

    // L*a*b*: F4 and F5 set the L*a*b* nodes from the flags.
    Key(WXK_F4, WXK_NONE);
    EXPECT_FALSE(v.axesShown);
    EXPECT_FALSE(v.labAxesNode->visible);
    Key(WXK_F5, WXK_NONE);
    EXPECT_TRUE(v.gridShown);
    EXPECT_TRUE(v.labGridNode->visible);
    EXPECT_FALSE(v.xyAxesNode->visible || v.uvAxesNode->visible || v.chromaticityGridNode->visible);

    // Yxy as the 3-D panel sets it: F4 toggles its axes, F5 its grid.
    v.labMode = false;
    v.xyMode = true;
    // The panel hides the grid of the system it leaves; F5 handles only the grid of the current
    // one, so the test has to do it here.
    v.labGridNode->visible = false;
    Key(WXK_F4, WXK_NONE);
    EXPECT_TRUE(v.xyAxesNode->visible);
    // gridShown is still true from the L*a*b* part, so the first press turns the flag off while
    // the chromaticity grid was hidden anyway. Only the second press shows it.
    Key(WXK_F5, WXK_NONE);
    EXPECT_FALSE(v.gridShown);
    EXPECT_FALSE(v.chromaticityGridNode->visible);
    Key(WXK_F5, WXK_NONE);
    EXPECT_TRUE(v.chromaticityGridNode->visible);
    EXPECT_FALSE(v.labAxesNode->visible || v.uvAxesNode->visible || v.labGridNode->visible);

    // Yu'v'.
    v.xyMode = false;
    v.uvMode = true;
    v.xyAxesNode->visible = false;
    // F4 has now shown the axes of both Yxy and Yu'v' at its first press in each system, without a
    // press to hide them in between. One flag flipped by both presses could not give that; each
    // axes node toggles by its own visibility.
    Key(WXK_F4, WXK_NONE);
    EXPECT_TRUE(v.uvAxesNode->visible);
    EXPECT_FALSE(v.xyAxesNode->visible || v.labAxesNode->visible);
    // Function keys move nothing.
    ExpectAllMovedBy(V3(0, 0, 0), V3(0, 0, 0));
}

TEST_F(Interaction, ADoubleClickRestoresThePlacementAndNothingElse)
{
    Chroma::SceneView& v = *m_view;
    // Up to the double-click, every kind of state is disturbed: rotation, translation, scale,
    // camera, visibility, topology and vertices. The checks afterwards then separate what is put
    // back from what is kept.
    Key('1', '1');
    Key('7', '7');
    Wheel(120, wxMOUSE_WHEEL_VERTICAL);
    Enter(320, 240);
    Move(400, 240, false, true);
    for (SceneNode* node : Nodes())
        node->scale = V3(2, 2, 2);
    // The camera belongs to the placement, so it is moved here too and expected back at z = 340.
    v.scene->camera.position = V3(1, 2, 3);
    Key(WXK_F2, WXK_NONE);
    Key(WXK_F3, WXK_NONE);
    Key(WXK_F5, WXK_NONE);
    v.measuredVolumeNode->vertices.assign(3, V3(1, 1, 1));

    // Away from the centre and from the last pointer position, since the place of the double-click
    // should not matter.
    Mouse(wxEVT_LEFT_DCLICK, 100, 100);
    ExpectAllMovedBy(V3(0, 0, 0), V3(0, 0, 0));
    EXPECT_NEAR(v.scene->camera.position.z, 340, kTolerance);
    EXPECT_NEAR(v.scene->camera.direction.z, -1, kTolerance);
    // From here on, the effects of F2, F3 and F5 and the vertices assigned above must have
    // survived the double-click.
    EXPECT_FALSE(v.standardVolumeNode->visible);
    EXPECT_EQ(v.measuredVolumeNode->topology, Chroma::CUBE_MARKERS);
    EXPECT_TRUE(v.gridShown);
    EXPECT_TRUE(v.labGridNode->visible);
    EXPECT_EQ(v.measuredVolumeNode->vertices.size(), 3u);
}

}  // namespace
