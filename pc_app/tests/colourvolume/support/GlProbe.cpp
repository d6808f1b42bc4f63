/*
 * Reads back what fixed-function OpenGL draws, either as primitives through feedback mode or as
 * pixels through glReadPixels. FeedbackOf runs a drawing callback and hands the raw floats to
 * Parse, which sorts them into lines, polygons and points, while ReadPixelsUpright flips the rows
 * so that row 0 is the top. ProjectedVertex gives positions in that same top-down system, so its
 * result can go straight to Around or Brightest. FeedbackOf and ProjectedVertex make the view's
 * context current themselves; a pixel read relies on it being current already.
 */
#include "GlProbe.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace CanvasTest {

namespace {

// 2,097,152 floats; a triangle takes 2 + 3 x 7 = 23 of them, so about 91,000 triangles fit before
// the buffer overflows.
constexpr int kFeedbackFloats = 1 << 21;
constexpr int kFloatsPerVertex = 7;  // GL_3D_COLOR in RGBA mode

FedVertex ReadVertex(const std::vector<GLfloat>& buffer, int& at)
{
    FedVertex v{buffer[at],     buffer[at + 1], buffer[at + 2], buffer[at + 3],
                buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    at += kFloatsPerVertex;
    return v;
}

// A record is a token followed by a payload whose length depends on it, so each case must consume
// exactly its own floats: a line takes 1 + 2 x 7 = 15. One float too few and a coordinate would be
// read as the next token. A negative count skips the loop and gives empty lists.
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
                // Clipping can change the number of corners, so it is read from the record: a
                // drawn triangle may arrive with four.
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

}  // namespace

wxImage ReadPixelsUpright(int width, int height)
{
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    // The default alignment of 4 pads rows: at width 5 a row of 15 bytes would take 16 and overrun
    // the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return Upright(rgb, width, height);
}

Feedback FeedbackOf(Chroma::SceneView& view, const std::function<void(int width, int height)>& draw)
{
    EXPECT_TRUE(view.MakeContextCurrent());
    std::vector<GLfloat> buffer(kFeedbackFloats);
    glFeedbackBuffer(kFeedbackFloats, GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    const wxSize size = view.GetClientSize();
    draw(size.x, size.y);
    // Leaving feedback mode returns the number of floats written, or a negative value on overflow;
    // the buffer has to live until here.
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "the feedback buffer overflowed";
    return Parse(buffer, count);
}

wxRealPoint ProjectedVertex(Chroma::SceneView& view, const Chroma::SceneNode& node, const V3& v, int width, int height)
{
    EXPECT_TRUE(view.MakeContextCurrent());
    view.prepare3DViewport(0, 0, width, height);
    GLdouble projection[16], modelView[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushMatrix();
    // GL applies the last call first: the vertex turns about x, y, then z, is moved, and is scaled
    // last, so the scale also stretches the translation.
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

wxImage::RGBValue Around(const wxImage& image, wxRealPoint at)
{
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    // The whole 3 x 3 block must fit: at width 100, cx may run from 1 to 98.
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
            // Brightness is the plain channel sum; on a tie the first pixel found stays, and black
            // is returned when the block lies wholly outside.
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
