/*
 * Puts a Chroma::SceneView into a real window and measures what it draws. SetUp builds the frame,
 * the view and its GL context, and Resize then waits until the drawable has its new size, so that
 * a later draw covers the whole canvas. The feedback methods all go through FeedbackOf, which
 * passes the drawn size to a callback, while the image methods return pixels and Projected tells
 * where in them a vertex should appear. The two free functions prepare nodes before a draw: one
 * fills a node with a cube, the other shifts the chromaticity nodes.
 */
#include "CanvasFixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "colourvolume/ColorVolumeConnectionInfo.h"
#include "core/MeasureData.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

namespace CanvasTest {

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_canvas_test");

// The closing 0 ends the list. The support check and the view both use this one array, so the
// check answers for the canvas that is then created.
int gAttributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

}  // namespace

void Canvas::SetUp()
{
    // A test of the drawing needs a GL visual and context: without one it
    // fails, never skips.
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(gAttributes))
        << "the X server offers no GLX visual with RGBA, double buffer and a 16-bit depth buffer";
    // The frame is stored before the assertions below, so TearDown can destroy it even if one of
    // them leaves SetUp early.
    m_frame = new wxFrame(nullptr, wxID_ANY, "3-D view");
    m_view = new Chroma::SceneView(m_frame, gAttributes);
    ASSERT_NE(m_view->context, nullptr);
    ASSERT_TRUE(m_view->context->IsOK()) << "no GL context could be created on the canvas";
    m_frame->Show();
    Resize(640, 480);
}

void Canvas::TearDown()
{
    // Null when SetUp stopped at the visual check. The view is a child window and goes with its
    // frame.
    if (m_frame != nullptr)
        m_frame->Destroy();
    // Destroy only schedules the deletion of a top-level window; handling the pending events lets
    // it happen before the next test.
    TestSupport::ProcessPendingEvents();
}

namespace {

// The window's size reaches the X server a little after the toolkit reports
// it: the drawable is ready once its far corner takes a clear.
bool DrawableCovers(int width, int height)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadBuffer(GL_BACK);
    // Starts black, so a read that delivers nothing cannot pass for the white clear.
    unsigned char corner[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so this is the top right pixel, the one covered last when a
    // window grows in both directions.
    glReadPixels(width - 1, height - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
    return corner[0] == 255 && corner[1] == 255 && corner[2] == 255;
}

}  // namespace

void Canvas::Resize(int width, int height)
{
    m_frame->SetClientSize(width, height);
    m_view->SetSize(0, 0, width, height);
    // The order of the conditions matters: DrawableCovers issues GL calls and may run only after
    // MakeContextCurrent has succeeded. A timeout leaves only Resize, so a test that called it
    // carries on with the failure recorded.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            return m_view->IsShownOnScreen() && m_frame->GetClientSize() == wxSize(width, height) &&
                   m_view->GetClientSize() == wxSize(width, height) && m_view->MakeContextCurrent() &&
                   DrawableCovers(width, height);
        },
        "the canvas shown at its size with its context current"));
}

Feedback Canvas::FeedbackOf(const std::function<void(int width, int height)>& draw)
{
    return CanvasTest::FeedbackOf(*m_view, draw);
}

Feedback Canvas::FeedbackOfFrame()
{
    return FeedbackOf([&](int width, int height) { m_view->DrawFrame(width, height); });
}

Feedback Canvas::FeedbackOfNode(Chroma::SceneNode& node)
{
    return FeedbackOf([&](int width, int height) {
        m_view->prepare3DViewport(0, 0, width, height);
        // As in a scene without lights: nodes that leave lighting as it is
        // (points) are then unlit.
        glDisable(GL_LIGHTING);
        node.Draw();
    });
}

wxImage Canvas::BackBufferOfFrame()
{
    // A fatal assertion cannot be used in a function that returns a value, so a failure here is
    // recorded and the drawing goes on.
    EXPECT_TRUE(m_view->MakeContextCurrent());
    const wxSize size = m_view->GetClientSize();
    m_view->DrawFrame(size.x, size.y);
    // The read has to come before any swap, after which the content of the back buffer is
    // undefined.
    glReadBuffer(GL_BACK);
    return ReadPixelsUpright(size.x, size.y);
}

wxImage Canvas::FrameBufferOfFrame(int width, int height)
{
    wxImage image = m_view->DrawFrameOffScreen(width, height);
    // The failure is not fatal and the invalid image is still returned, so callers check IsOk
    // before they read pixels.
    if (!image.IsOk())
        ADD_FAILURE() << "no frame-buffer object of " << width << " x " << height << " could be drawn";
    return image;
}

wxRealPoint Canvas::Projected(const Chroma::SceneNode& node, const V3& v, int width, int height)
{
    return ProjectedVertex(*m_view, node, v, width, height);
}

wxRealPoint Canvas::Projected(const Chroma::SceneNode& node, const V3& vertex)
{
    const wxSize size = m_view->GetClientSize();
    return Projected(node, vertex, size.x, size.y);
}

void MakeCubeVolume(Chroma::SceneNode& node)
{
    std::vector<MX_SDK::ColorVolumeMeasureData> records;
    node.vertices.clear();
    node.colors.clear();
    for (int r : {0, 255})
        for (int g : {0, 255})
            for (int b : {0, 255}) {
                // Record, vertex and colour are appended in the same pass, so one index names the
                // same corner in all three lists. Blue runs fastest: index 5 is red 255, green 0,
                // blue 255, at (100, -100, 100).
                MX_SDK::ColorVolumeMeasureData d;
                d.red = r;
                d.green = g;
                d.blue = b;
                records.push_back(d);
                node.vertices.emplace_back(r / 255.0f * 200 - 100, g / 255.0f * 200 - 100, b / 255.0f * 200 - 100);
                node.colors.emplace_back(r / 255.0f, g / 255.0f, b / 255.0f);
            }
    ColorVolume::ColorVolumeConnectionInfo mesh(2, &records);
    node.indices.clear();
    mesh.getTriangleIndices(1, node.indices);
}

void CentreChromaticityNodes(Chroma::SceneView& view)
{
    // The vertices themselves are changed, not the placement, so a second call would shift the
    // nodes by another 128.
    for (Chroma::SceneNode* node : {view.xyAxesNode, view.uvAxesNode, view.chromaticityGridNode})
        for (V3& v : node->vertices) {
            v.x -= 128;
            v.y -= 128;
        }
}

}  // namespace CanvasTest
