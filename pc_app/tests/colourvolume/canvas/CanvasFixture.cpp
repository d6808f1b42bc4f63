#include "CanvasFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>

#include "colourvolume/ColorVolumeConnectionInfo.h"
#include "core/MeasureData.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

namespace CanvasTest {

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_canvas_test");

int gAttributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

constexpr int kFeedbackFloats = 1 << 21;
constexpr int kFloatsPerVertex = 7;  // GL_3D_COLOR in RGBA mode

FedVertex ReadVertex(const std::vector<GLfloat>& buffer, int& at)
{
    FedVertex v{buffer[at],     buffer[at + 1], buffer[at + 2], buffer[at + 3],
                buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    at += kFloatsPerVertex;
    return v;
}

Feedback Parse(const std::vector<GLfloat>& buffer, int count)
{
    Feedback out;
    int at = 0;
    while (at < count) {
        const int token = int(buffer[at++]);
        switch (token) {
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN: {
                std::vector<FedVertex> line;
                line.push_back(ReadVertex(buffer, at));
                line.push_back(ReadVertex(buffer, at));
                out.lines.push_back(line);
                break;
            }
            case GL_POLYGON_TOKEN: {
                const int n = int(buffer[at++]);
                std::vector<FedVertex> polygon;
                for (int i = 0; i < n; ++i)
                    polygon.push_back(ReadVertex(buffer, at));
                out.polygons.push_back(polygon);
                break;
            }
            case GL_POINT_TOKEN:
                out.points.push_back(ReadVertex(buffer, at));
                break;
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                ReadVertex(buffer, at);
                break;
            case GL_PASS_THROUGH_TOKEN:
                ++at;
                break;
            default:
                ADD_FAILURE() << "unknown feedback token " << token;
                return out;
        }
    }
    return out;
}

// Rows of a GL read come bottom first.
wxImage Upright(const std::vector<unsigned char>& rgb, int width, int height)
{
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int row = 0; row < height; ++row)
        std::copy_n(&rgb[std::size_t(height - 1 - row) * width * 3], width * 3, out + std::size_t(row) * width * 3);
    return image;
}

wxImage ReadPixels(int width, int height)
{
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return Upright(rgb, width, height);
}

}  // namespace

void Canvas::SetUp()
{
    // A test of the drawing needs a GL visual and context: without one it
    // fails, never skips.
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(gAttributes))
        << "the X server offers no GLX visual with RGBA, double buffer and a 16-bit depth buffer";
    m_frame = new wxFrame(nullptr, wxID_ANY, "3-D view");
    m_view = new Chroma::SceneView(m_frame, gAttributes);
    ASSERT_NE(m_view->context, nullptr);
    ASSERT_TRUE(m_view->context->IsOK()) << "no GL context could be created on the canvas";
    m_frame->Show();
    Resize(640, 480);
}

void Canvas::TearDown()
{
    if (m_frame != nullptr)
        m_frame->Destroy();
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
    unsigned char corner[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(width - 1, height - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
    return corner[0] == 255 && corner[1] == 255 && corner[2] == 255;
}

}  // namespace

void Canvas::Resize(int width, int height)
{
    m_frame->SetClientSize(width, height);
    m_view->SetSize(0, 0, width, height);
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
    EXPECT_TRUE(m_view->MakeContextCurrent());
    std::vector<GLfloat> buffer(kFeedbackFloats);
    glFeedbackBuffer(kFeedbackFloats, GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    const wxSize size = m_view->GetClientSize();
    draw(size.x, size.y);
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "the feedback buffer overflowed";
    return Parse(buffer, count);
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
    EXPECT_TRUE(m_view->MakeContextCurrent());
    const wxSize size = m_view->GetClientSize();
    m_view->DrawFrame(size.x, size.y);
    glReadBuffer(GL_BACK);
    return ReadPixels(size.x, size.y);
}

wxImage Canvas::FrameBufferOfFrame(int width, int height)
{
    wxImage image = m_view->DrawFrameOffScreen(width, height);
    if (!image.IsOk())
        ADD_FAILURE() << "no frame-buffer object of " << width << " x " << height << " could be drawn";
    return image;
}

wxRealPoint Canvas::Projected(const Chroma::SceneNode& node, const V3& v, int width, int height)
{
    EXPECT_TRUE(m_view->MakeContextCurrent());
    m_view->prepare3DViewport(0, 0, width, height);
    GLdouble projection[16], modelView[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushMatrix();
    glScaled(node.scale.x, node.scale.y, node.scale.z);
    glTranslated(node.translation.x, node.translation.y, node.translation.z);
    glRotated(node.rotation.z, 0, 0, 1);
    glRotated(node.rotation.y, 0, 1, 0);
    glRotated(node.rotation.x, 1, 0, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glPopMatrix();
    GLdouble x = 0, y = 0, z = 0;
    gluProject(v.x, v.y, v.z, modelView, projection, viewport, &x, &y, &z);
    return wxRealPoint(x, height - y);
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
    for (Chroma::SceneNode* node : {view.xyAxesNode, view.uvAxesNode, view.chromaticityGridNode})
        for (V3& v : node->vertices) {
            v.x -= 128;
            v.y -= 128;
        }
}

wxImage::RGBValue Around(const wxImage& image, wxRealPoint at)
{
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    if (cx < 1 || cy < 1 || cx + 1 >= image.GetWidth() || cy + 1 >= image.GetHeight()) {
        ADD_FAILURE() << "(" << at.x << ", " << at.y << ") lies outside the " << image.GetWidth() << " x "
                      << image.GetHeight() << " image";
        return wxImage::RGBValue(0, 0, 0);
    }
    int r = 0, g = 0, b = 0;
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x) {
            r += image.GetRed(x, y);
            g += image.GetGreen(x, y);
            b += image.GetBlue(x, y);
        }
    return wxImage::RGBValue(r / 9, g / 9, b / 9);
}

wxImage::RGBValue Brightest(const wxImage& image, wxRealPoint at)
{
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    wxImage::RGBValue best(0, 0, 0);
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
                continue;
            const wxImage::RGBValue c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            if (c.red + c.green + c.blue > best.red + best.green + best.blue)
                best = c;
        }
    return best;
}

::testing::AssertionResult ColourNear(const wxImage::RGBValue& c, int r, int g, int b, int tolerance)
{
    if (std::abs(c.red - r) <= tolerance && std::abs(c.green - g) <= tolerance && std::abs(c.blue - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue)
                                         << ") is not (" << r << ", " << g << ", " << b << ") within " << tolerance;
}

}  // namespace CanvasTest
