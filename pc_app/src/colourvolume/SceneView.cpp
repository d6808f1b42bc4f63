// The frame-buffer object calls are declared only with prototypes asked for,
// before the first GL header.
#define GL_GLEXT_PROTOTYPES 1

#include "colourvolume/SceneView.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>

#include "colourvolume/SceneViewNodes.h"

namespace Chroma {

namespace {

// Pan and zoom steps are in scene units, turn steps in degrees. They apply per event, whatever
// distance the mouse covered, so the speed of a drag follows the number of motion events and not
// the pixels moved.
constexpr float kPanStep = 10.0f;
constexpr float kTurnStep = 1.5f;
constexpr float kKeyTurnStep = 3.0f;
constexpr float kZoomStep = 10.0f;

float Wrapped(float angle) { return std::fmod(angle, 360.0f); }

SceneLight DirectionalLight(float x, float y, float z, float diffuse)
{
    // With w = 0 the position is a direction towards the light. Ambient terms of several lights
    // add up: the six lights of BuildScene bring 6 x 0.05 = 0.3 together, before the material
    // colour is applied.
    SceneLight light;
    const Vector3<float> d = SceneNode::UnitLength(Vector3<float>(x, y, z));
    light.position = Vector4<float>(d.x, d.y, d.z, 0);
    light.ambient = Vector4<float>(0.05f, 0.05f, 0.05f, 1);
    light.diffuse = Vector4<float>(diffuse, diffuse, diffuse, 1);
    light.specular = Vector4<float>(1, 1, 1, 1);
    return light;
}

}  // namespace

// The middle button has no entry because mouseMoved reads its state from the motion event. The
// handlers with an empty body still consume their event, since they do not call Skip.
wxBEGIN_EVENT_TABLE(SceneView, wxGLCanvas) EVT_MOTION(SceneView::mouseMoved) EVT_LEFT_DOWN(SceneView::mouseDown)
    EVT_LEFT_UP(SceneView::mouseReleased) EVT_RIGHT_DOWN(SceneView::rightClick)
        EVT_ENTER_WINDOW(SceneView::mouseEnterWindow) EVT_LEAVE_WINDOW(SceneView::mouseLeftWindow)
            EVT_SIZE(SceneView::resized) EVT_KEY_DOWN(SceneView::keyPressed) EVT_KEY_UP(SceneView::keyReleased)
                EVT_MOUSEWHEEL(SceneView::mouseWheelMoved) EVT_PAINT(SceneView::render)
                    EVT_LEFT_DCLICK(SceneView::leftDoubleClick) wxEND_EVENT_TABLE()

                        SceneView::SceneView(wxWindow* parent, int* attribList)
    : wxGLCanvas(parent, wxID_ANY, attribList, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "GLCanvas")
{
    context = new wxGLContext(this);
    BuildScene();
    // Tells wxWidgets not to erase the background before a paint event. The frame is cleared by
    // the scene itself, and an erase in between would show as flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

SceneView::~SceneView()
{
    // This list has to name the same seven nodes that BuildScene creates. The cast gives the
    // braces a single element type; without it the mix of StandardVolume* and SceneNode* does not
    // compile. Deleting through the base pointer works because the destructor is virtual.
    for (SceneNode* node : {static_cast<SceneNode*>(standardVolumeNode), measuredVolumeNode, labAxesNode, xyAxesNode,
                            uvAxesNode, labGridNode, chromaticityGridNode})
        delete node;
    delete scene;
    delete context;
}

void SceneView::BuildScene()
{
    // Runs once, from the constructor: a second call would overwrite the pointers and leak the
    // first set of nodes.
    scene = new Scene;
    measuredVolumeNode = new SceneNode;
    standardVolumeNode = new StandardVolume;
    labAxesNode = new SceneNode;
    xyAxesNode = new SceneNode;
    uvAxesNode = new SceneNode;
    labGridNode = new SceneNode;
    chromaticityGridNode = new SceneNode;

    measuredVolumeNode->polygonMode = POLYGON_FILL;
    measuredVolumeNode->lightingEnabled = false;
    // GL reads shininess and specular colour during lighting, so these values have no effect on
    // this node until its lightingEnabled is turned on.
    measuredVolumeNode->material.alpha = 1.0f;
    measuredVolumeNode->material.shininess = 121;
    measuredVolumeNode->material.specular = Vector4<float>(0.6f, 0.6f, 0.6f, 1);
    // The plane keeps the half with y >= 0: a point at y = 5 gives 5 and stays, one at y = -1
    // gives -1 and is cut. It is stored ready for use while clipping is off.
    measuredVolumeNode->clipPlanes.push_back(Vector4<float>(0, 1, 0, 0));
    measuredVolumeNode->clippingEnabled = false;

    FillLineNode(*labAxesNode, LabAxesSegments());
    FillLineNode(*xyAxesNode, XyAxesSegments());
    FillLineNode(*uvAxesNode, UvAxesSegments());
    FillLineNode(*labGridNode, LabGridSegments());
    FillLineNode(*chromaticityGridNode, ChromaticityGridSegments());
    labGridNode->material.alpha = 0.5f;
    chromaticityGridNode->material.alpha = 0.5f;
    // The hidden nodes agree with the start values of the mode flags: labMode is true, so the
    // other two axes are off, and gridShown is false, so both grids are off. Change the two places
    // together.
    xyAxesNode->visible = false;
    uvAxesNode->visible = false;
    labGridNode->visible = false;
    chromaticityGridNode->visible = false;

    for (SceneNode* node : {measuredVolumeNode, static_cast<SceneNode*>(standardVolumeNode), labAxesNode, xyAxesNode,
                            uvAxesNode, labGridNode, chromaticityGridNode}) {
        // The root's child list is what placement, mouse, wheel and keys walk. A node left out of
        // it would neither be drawn nor move along with the others.
        node->parent = &scene->root;
        scene->root.children.push_back(node);
    }
    // Has to follow the loop above, because it places the nodes it finds in the root's child list.
    RestorePlacement();

    scene->lightingEnabled = true;
    // Opposite lights differ, 0.4 against 0.3, so that opposite faces of a lit body get different
    // shades. Six lights stay within the eight that fixed-function GL guarantees.
    scene->lights = {DirectionalLight(0, 0, 1, 0.4f), DirectionalLight(0, 0, -1, 0.3f),
                     DirectionalLight(0, 1, 0, 0.4f), DirectionalLight(0, -1, 0, 0.3f),
                     DirectionalLight(1, 0, 0, 0.4f), DirectionalLight(-1, 0, 0, 0.3f)};
}

void SceneView::RestorePlacement()
{
    scene->camera.position = Vector3<float>(0, 0, 340);
    scene->camera.direction = Vector3<float>(0, 0, -1);
    for (std::size_t i = 0; i < scene->root.children.size(); ++i) {
        SceneNode* node = scene->root.children[i];
        const bool chromaticity = node == xyAxesNode || node == uvAxesNode || node == chromaticityGridNode;
        // The eye looks along negative z, so both depths lie in front of it. The chromaticity axes
        // and grid stand 80 units nearer than the other nodes.
        node->translation = Vector3<float>(0, 0, chromaticity ? kChromaticityDepth : kVolumeDepth);
        node->rotation = Vector3<float>(0, 0, 0);
        node->scale = Vector3<float>(1, 1, 1);
    }
}

void SceneView::WrapAngles()
{
    for (SceneNode* node : scene->root.children) {
        node->rotation.x = Wrapped(node->rotation.x);
        node->rotation.y = Wrapped(node->rotation.y);
        node->rotation.z = Wrapped(node->rotation.z);
    }
}

int SceneView::getWidth() { return GetSize().GetWidth(); }

int SceneView::getHeight() { return GetSize().GetHeight(); }

void SceneView::prepare3DViewport(int x0, int y0, int x1, int y1)
{
    // A zero or negative extent (a collapsed panel) has no aspect ratio.
    const int width = std::max(1, x1 - x0);
    const int height = std::max(1, y1 - y0);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL lets a later fragment of equal depth win, so a line drawn after a surface at the
    // same depth still shows. GL_LESS would drop it.
    glDepthFunc(GL_LEQUAL);
    glViewport(x0, y0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The 45 degrees are vertical, so widening the canvas shows more at the sides without changing
    // the height. At the volume depth of 520 the visible height is 2 x 520 x tan(22.5 degrees),
    // about 431 units, enough for the a*b* axes, which span 332.8.
    gluPerspective(45.0, double(width) / double(height), 0.1, 20000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool SceneView::MakeContextCurrent()
{
    // The null test has to stand before IsOK. SetCurrent needs a window that is really on the
    // screen, hence the first test.
    if (!IsShownOnScreen() || context == nullptr || !context->IsOK())
        return false;
    return SetCurrent(*context);
}

void SceneView::DrawFrame(int width, int height)
{
    // The viewport call leaves an identity model-view matrix, and the scene places its lights with
    // that matrix. The lights therefore stay fixed to the viewer while the nodes turn under them.
    // The caller must have made the context current.
    prepare3DViewport(0, 0, width, height);
    scene->Draw();
}

wxImage SceneView::DrawFrameOffScreen(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (!MakeContextCurrent())
        return wxImage();
    GLint previous = 0;
    // The binding found here is restored at the end, so nothing assumes that the canvas draws to
    // frame buffer 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint frameBuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // The depth attachment is needed although only colour is read back: without one the depth test
    // passes for every fragment, and far parts drawn late would cover near ones.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    wxImage image;
    // A size the driver refuses ends up here as an incomplete frame buffer. The image then stays
    // invalid, and the clean-up below still runs.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        DrawFrame(width, height);
        image.Create(width, height, false);
        // wxImage packs its rows without gaps, while GL pads them to 4 bytes by default. At a
        // width of 5 a row has 15 bytes but would advance by 16, skewing the picture and writing
        // past the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
        // GL rows run bottom-up.
        image = image.Mirror(false);
    }
    // The viewport still has the size of the capture; that does no harm, as render sets its own
    // for each frame.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &frameBuffer);
    return image;
}

void SceneView::render(wxPaintEvent&)
{
    if (!IsShownOnScreen())
        return;
    {
        // A paint handler has to create a wxPaintDC even when it draws nothing with it; otherwise
        // the area can stay marked as damaged and paint events keep coming. It is gone again
        // before GL starts drawing.
        wxPaintDC dc(this);
    }
    if (!MakeContextCurrent())
        return;
    const wxSize size = GetSize();
    DrawFrame(size.GetWidth(), size.GetHeight());
    SwapBuffers();
}

void SceneView::mouseMoved(wxMouseEvent& event)
{
    const wxSize client = GetClientSize();
    const int cw = client.GetWidth(), ch = client.GetHeight();
    const wxPoint e = event.GetPosition();
    // From the event, not a pointer query, so that a synthetic event acts
    // as a real one.
    const wxPoint m = ClientToScreen(e);
    // The distances only choose the axis, the larger one winning and a tie going to the vertical.
    // A move of 6 right and 2 down turns by 1.5 degrees about Y, and the 2 are ignored.
    const int dx = std::abs(lastMousePosition.x - m.x);
    const int dy = std::abs(lastMousePosition.y - m.y);
    bool changed = false;
    std::vector<SceneNode*>& nodes = scene->root.children;

    if (event.MiddleIsDown()) {
        float moveX = 0, moveY = 0;
        if (dx > dy) {
            if (lastMousePosition.x > m.x)
                moveX = -kPanStep;
            else if (lastMousePosition.x < m.x)
                moveX = kPanStep;
        } else {
            // Screen y grows downwards and scene y upwards, so moving the mouse up adds to
            // translation.y.
            if (lastMousePosition.y > m.y)
                moveY = kPanStep;
            else if (lastMousePosition.y < m.y)
                moveY = -kPanStep;
        }
        if (moveX != 0 || moveY != 0) {
            for (SceneNode* node : nodes) {
                node->translation.x += moveX;
                node->translation.y += moveY;
            }
            changed = true;
        }
    } else if (event.LeftIsDown()) {
        if (!dragStarted) {
            dragStarted = true;
            // Roll mode needs both conditions, which leaves the four corners. On a 400 x 300
            // canvas these are x below 120 or above 280 together with y below 90 or above 210. The
            // first motion event of a drag makes this choice and turns nothing.
            const bool nearTopOrBottom = e.y < int(std::floor(0.3 * ch)) || e.y > int(std::floor(0.7 * ch));
            const bool nearSide = e.x < int(std::floor(0.3 * cw)) || e.x > int(std::floor(0.7 * cw));
            rollMode = nearTopOrBottom && nearSide;
        } else if (!rollMode) {
            float turnX = 0, turnY = 0;
            if (dx > dy) {
                if (m.x > lastMousePosition.x)
                    turnY = kTurnStep;
                else if (m.x < lastMousePosition.x)
                    turnY = -kTurnStep;
            } else {
                if (m.y < lastMousePosition.y)
                    turnX = -kTurnStep;
                else if (m.y > lastMousePosition.y)
                    turnX = kTurnStep;
            }
            if (turnX != 0 || turnY != 0) {
                for (SceneNode* node : nodes) {
                    node->rotation.x += turnX;
                    node->rotation.y += turnY;
                }
                changed = true;
            }
        } else {
            // The nodes follow the hand around the canvas centre: moving right in the upper half
            // or up in the left half is clockwise. A positive Z angle turns counter-clockwise,
            // hence the minus sign for clockwise.
            bool clockwise = false;
            if (dx > dy) {
                const bool upper = e.y < ch / 2;
                clockwise = (upper && m.x > lastMousePosition.x) || (!upper && m.x < lastMousePosition.x);
            } else {
                const bool left = e.x < cw / 2;
                clockwise = (left && m.y < lastMousePosition.y) || (!left && m.y > lastMousePosition.y);
            }
            for (SceneNode* node : nodes)
                node->rotation.z += clockwise ? -kTurnStep : kTurnStep;
            changed = true;
        }
    } else {
        // A motion event with neither button down ends the drag, so the next one picks its mode
        // anew.
        dragStarted = false;
    }

    WrapAngles();
    if (changed)
        Refresh(true);
    // Updated while hovering too, so that a drag measures from the event just before it and not
    // from the end of the previous drag.
    lastMousePosition = m;
    event.Skip();
}

void SceneView::mouseDown(wxMouseEvent& event)
{
    // Key events go to the focused window, so a click is what makes the keys work here.
    SetFocus();
    event.Skip();
}

void SceneView::mouseReleased(wxMouseEvent&) {}

void SceneView::rightClick(wxMouseEvent&) {}

void SceneView::mouseEnterWindow(wxMouseEvent& event)
{
    // Without this the first motion after entering would be compared with the point where the
    // cursor last left.
    lastMousePosition = ClientToScreen(event.GetPosition());
    event.Skip();
}

void SceneView::mouseLeftWindow(wxMouseEvent&) {}

void SceneView::resized(wxSizeEvent&) { Refresh(true); }

void SceneView::keyPressed(wxKeyEvent& event)
{
    std::vector<SceneNode*>& nodes = scene->root.children;
    const wxChar character = event.GetUnicodeKey();
    for (SceneNode* node : nodes) {
        switch (character) {
            case '1':
                node->rotation.x -= kKeyTurnStep;
                break;
            case '2':
                node->rotation.x += kKeyTurnStep;
                break;
            case '3':
                node->rotation.y -= kKeyTurnStep;
                break;
            case '4':
                node->rotation.y += kKeyTurnStep;
                break;
            case '5':
                node->rotation.z += kKeyTurnStep;
                break;
            case '6':
                node->rotation.z -= kKeyTurnStep;
                break;
            case '7':
                node->translation.z += kZoomStep;
                break;
            case '8':
                node->translation.z -= kZoomStep;
                break;
            default:
                break;
        }
    }
    WrapAngles();

    // Function keys carry no Unicode character, so they need this second switch on the key code.
    switch (event.GetKeyCode()) {
        case WXK_F1:
            measuredVolumeNode->visible = !measuredVolumeNode->visible;
            break;
        case WXK_F2:
            standardVolumeNode->visible = !standardVolumeNode->visible;
            break;
        case WXK_F3:
            // Toggles between two fixed values: a topology other than these two turns into markers
            // first and comes back as TRIANGLE_LIST.
            measuredVolumeNode->topology = measuredVolumeNode->topology == CUBE_MARKERS ? TRIANGLE_LIST : CUBE_MARKERS;
            break;
        case WXK_F4:
            axesShown = !axesShown;
            if (labMode)
                labAxesNode->visible = axesShown;
            else if (xyMode)
                xyAxesNode->visible = !xyAxesNode->visible;
            else
                uvAxesNode->visible = !uvAxesNode->visible;
            break;
        case WXK_F5:
            gridShown = !gridShown;
            (labMode ? labGridNode : chromaticityGridNode)->visible = gridShown;
            break;
        default:
            break;
    }
    Refresh(true);
    event.Skip();
}

void SceneView::keyReleased(wxKeyEvent&) {}

void SceneView::mouseWheelMoved(wxMouseEvent& event)
{
    // Only the sign of the rotation counts. One event forward brings the nodes from -520 to -510,
    // nearer to the eye.
    const float step = event.GetWheelRotation() > 0 ? kZoomStep : -kZoomStep;
    for (SceneNode* node : scene->root.children)
        node->translation.z += step;
    Refresh(true);
    event.Skip();
}

void SceneView::leftDoubleClick(wxMouseEvent&)
{
    // Resets translation, rotation and scale, also of hidden nodes. Visibility, topology and the
    // mode flags stay as they are.
    RestorePlacement();
    Refresh(true);
}

}  // namespace Chroma
