/*
 * Draws a tree of nodes through fixed-function OpenGL; a context must be current throughout. A
 * scene clears the buffers, sets up its lights and starts at the root. A node then sets its own
 * transform and state, opens a primitive, streams the vertices that pass a validity check,
 * restores the state and goes on to its children. Blending makes the order of nodes matter, as a
 * translucent surface mixes with what is already in the buffer.
 */
#include "colourvolume/SceneGraph.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Chroma {

namespace {

bool IsFinite(const Vector3<float>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void SendVertex(const Vector3<float>& v) { glVertex3d(v.x, v.y, v.z); }

bool IsTriangleKind(ScenePrimitiveTopology topology)
{
    return topology == TRIANGLE_LIST || topology == TRIANGLE_STRIP || topology == TETRA_MARKERS ||
           topology == CUBE_MARKERS;
}

GLenum PolygonModeOf(int mode)
{
    if (mode == POLYGON_LINE)
        return GL_LINE;
    if (mode == POLYGON_FILL)
        return GL_FILL;
    return GL_POINT;
}

}  // namespace

SceneMaterial::SceneMaterial()
    : alpha(1.0f),
      shininess(0),
      ambient(1, 1, 1, 1),
      diffuse(1, 1, 1, 1),
      specular(0.01f, 0.01f, 0.01f, 1),
      emission(0, 0, 0, 1)
{
}

SceneNode::SceneNode()
    : parent(nullptr),
      topology(TRIANGLE_LIST),
      polygonMode(POLYGON_POINT),
      lightingEnabled(true),
      useVertexColors(true),
      color(1, 1, 1),
      scale(1, 1, 1),
      visible(true),
      clippingEnabled(false)
{
}

void SceneNode::SetVisible(bool show) { visible = show; }

// Cross product (b - a) x (c - a), not normalised: it is zero for collinear corners, and swapping
// a and c flips it.
Vector3<float> SceneNode::ComputeNormalOfTriangle(Vector3<float>& a, Vector3<float>& b, Vector3<float>& c)
{
    return Vector3<float>((b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y),
                          (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z),
                          (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

Vector3<float> SceneNode::UnitLength(const Vector3<float>& v)
{
    // Squares are summed in double because 1e30 squared would overflow a float. The negated test
    // also catches NaN, so a degenerate triangle gets a zero normal instead of a division by zero.
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (!(length > 0.0) || !std::isfinite(length))
        return Vector3<float>(0, 0, 0);
    return Vector3<float>(float(v.x / length), float(v.y / length), float(v.z / length));
}

// The bounds test comes first, so the vertex is read only for a valid index. The colour list may
// be shorter than the vertex list.
bool SceneNode::Drawable(std::size_t index, bool needsColour) const
{
    return index < vertices.size() && IsFinite(vertices[index]) && (!needsColour || index < colors.size());
}

void SceneNode::Draw()
{
    // Returning here hides the whole subtree, as the children are drawn at the end of this method.
    if (!visible)
        return;
    // The matrix mode is chosen before the attributes are saved, so the later glPopAttrib leaves
    // modelview selected and glPopMatrix takes from the right stack.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // The identity drops any modelview matrix already set, so a viewing transform has to sit in
    // the projection matrix, and a parent's placement is not inherited. GL applies the last call
    // first: rotate about x, y, z, then move, then scale, so a translation of 10 with scale 2
    // lands at 20.
    glLoadIdentity();
    glScaled(scale.x, scale.y, scale.z);
    glTranslated(translation.x, translation.y, translation.z);
    glRotated(rotation.z, 0, 0, 1);
    glRotated(rotation.y, 0, 1, 0);
    glRotated(rotation.x, 1, 0, 0);

    if (topology == TRIANGLE_LIST) {
        // Clockwise counts as front, matching the normal that DrawIndexed computes. Back faces are
        // dropped for an uncut filled mesh; clipping, lines or points can expose the inside, so
        // there both sides stay.
        glFrontFace(GL_CW);
        if (!clippingEnabled && polygonMode == POLYGON_FILL) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    } else {
        glDisable(GL_CULL_FACE);
    }

    bool begun = true;
    if (IsTriangleKind(topology)) {
        if (lightingEnabled)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        for (std::size_t i = 0; i < clipPlanes.size(); ++i) {
            const GLenum plane = GLenum(GL_CLIP_PLANE0 + i);
            if (clippingEnabled) {
                const Vector4<float>& p = clipPlanes[i];
                const GLdouble equation[4] = {p.x, p.y, p.z, p.w};
                // GL converts the equation with the current modelview matrix, so planes are in the
                // node's own coordinates and must follow the transform calls. The non-negative
                // side is kept: (0, 0, 1, -5) keeps z of 5 and up.
                glClipPlane(plane, equation);
                glEnable(plane);
            } else {
                glDisable(plane);
            }
        }
        glPolygonMode(GL_FRONT_AND_BACK, PolygonModeOf(polygonMode));
        glBegin(topology == TRIANGLE_STRIP ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
        if (lightingEnabled) {
            const GLfloat emission[4] = {material.emission.x, material.emission.y, material.emission.z,
                                         material.emission.w};
            const GLfloat specular[4] = {material.specular.x, material.specular.y, material.specular.z,
                                         material.specular.w};
            glMateriali(GL_FRONT, GL_SHININESS, material.shininess);
            glMaterialfv(GL_FRONT, GL_EMISSION, emission);
            glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        }
    } else if (topology == LINE_LIST || topology == LINE_STRIP) {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBegin(topology == LINE_STRIP ? GL_LINE_STRIP : GL_LINES);
    } else if (topology == POINT_LIST) {
        glPointSize(1.0f);
        glBegin(GL_POINTS);
    } else {
        // No primitive was opened, so neither vertices nor glEnd may follow.
        begun = false;
    }

    if (begun) {
        switch (topology) {
            case TRIANGLE_LIST:
                DrawIndexed(3);
                break;
            case LINE_LIST:
                DrawIndexed(2);
                break;
            case TRIANGLE_STRIP:
            case LINE_STRIP:
                DrawIndexed(1);
                break;
            case TETRA_MARKERS:
            case CUBE_MARKERS:
                DrawMarkers();
                break;
            case POINT_LIST:
                DrawPoints();
                break;
        }
        glEnd();
    }
    // State and matrix are restored before the children run, so they start from the caller's state
    // and a deep tree does not use up GL's limited stacks.
    glPopAttrib();
    glPopMatrix();
    glFlush();

    for (SceneNode* child : children)
        if (child != nullptr)
            child->Draw();
}

void SceneNode::DrawIndexed(int step)
{
    const double alpha = material.alpha;
    auto sendColour = [alpha](const Vector3<float>& c) { glColor4d(c.x, c.y, c.z, alpha); };
    const std::size_t count = indices.size();
    if (step == 3) {
        // Written as i + 3 <= count because count - 3 would wrap for an unsigned count below 3.
        // Leftover indices are ignored: 7 indices give two triangles.
        for (std::size_t i = 0; i + 3 <= count; i += 3) {
            const std::size_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
            // The triangle is skipped as a whole: sending just its good corners would shift the
            // grouping of the vertices after it.
            if (!Drawable(i0, useVertexColors) || !Drawable(i1, useVertexColors) || !Drawable(i2, useVertexColors))
                continue;
            // The corners go in reversed, so the normal points to the side from which they run
            // clockwise. For (0, 0, 0), (1, 0, 0), (0, 1, 0) it is (0, 0, -1).
            const Vector3<float> n = UnitLength(ComputeNormalOfTriangle(vertices[i2], vertices[i1], vertices[i0]));
            glNormal3d(n.x, n.y, n.z);
            for (const std::size_t k : {i0, i1, i2}) {
                sendColour(useVertexColors ? colors[k] : color);
                SendVertex(vertices[k]);
            }
        }
    } else if (step == 2) {
        for (std::size_t i = 0; i + 2 <= count; i += 2) {
            const std::size_t a = indices[i], b = indices[i + 1];
            if (!Drawable(a, true) || !Drawable(b, true))
                continue;
            sendColour(colors[a]);
            SendVertex(vertices[a]);
            sendColour(colors[b]);
            SendVertex(vertices[b]);
        }
    } else {
        // A vertex that cannot be drawn breaks the strip; it goes on after it.
        const GLenum mode = topology == TRIANGLE_STRIP ? GL_TRIANGLE_STRIP : GL_LINE_STRIP;
        for (const std::size_t k : indices) {
            if (!Drawable(k, true)) {
                // For 0, 1, bad, 2, 3 a line strip gives the segments 0-1 and 2-3. The last run is
                // closed by Draw's glEnd.
                glEnd();
                glBegin(mode);
                continue;
            }
            sendColour(colors[k]);
            SendVertex(vertices[k]);
        }
    }
}

void SceneNode::DrawMarkers()
{
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        if (!Drawable(k, true))
            continue;
        const Vector3<float>& c = colors[k];
        // A floor of 0.2 per channel keeps dark markers visible: (0, 0.1, 0.9) becomes (0.2, 0.2,
        // 0.9). Markers are opaque whatever the material's alpha.
        Vector4<float> colour(std::max(0.2f, c.x), std::max(0.2f, c.y), std::max(0.2f, c.z), 1.0f);
        DrawDebugMarkAt(vertices[k], colour, topology, 2);
    }
}

void SceneNode::DrawPoints()
{
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        if (!Drawable(k, true))
            continue;
        glColor4d(colors[k].x, colors[k].y, colors[k].z, material.alpha);
        SendVertex(vertices[k]);
    }
}

// Must run between glBegin(GL_TRIANGLES) and glEnd. The position is a corner of the tetrahedron
// but the centre of the cube, so size 2 gives edges of 2 along the axes and a cube 4 wide.
void SceneNode::DrawDebugMarkAt(Vector3<float>& position, Vector4<float>& colour, ScenePrimitiveTopology kind, int size)
{
    const float s = float(size);
    if (kind == TETRA_MARKERS) {
        Vector3<float> p[4] = {position, Vector3<float>(position.x + s, position.y, position.z),
                               Vector3<float>(position.x, position.y + s, position.z),
                               Vector3<float>(position.x, position.y, position.z + s)};
        static constexpr int kFaces[4][3] = {{0, 2, 1}, {0, 3, 1}, {0, 3, 2}, {1, 3, 2}};
        for (const auto& face : kFaces) {
            const Vector3<float> n = UnitLength(ComputeNormalOfTriangle(p[face[0]], p[face[1]], p[face[2]]));
            glNormal3f(n.x, n.y, n.z);
            glColor4d(colour.x, colour.y, colour.z, colour.w);
            for (const int corner : face)
                SendVertex(p[corner]);
        }
    } else if (kind == CUBE_MARKERS) {
        static constexpr float v[8][3] = {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1},
                                          {1, -1, 1},  {1, -1, -1},  {1, 1, -1},  {1, 1, 1}};
        static constexpr int faces[12][3] = {{0, 1, 2}, {2, 3, 0}, {3, 2, 6}, {6, 7, 3}, {7, 6, 5}, {5, 4, 7},
                                             {4, 5, 1}, {1, 0, 4}, {5, 6, 2}, {2, 1, 5}, {7, 4, 0}, {0, 3, 7}};
        static constexpr float normals[6][3] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
        glColor4d(colour.x, colour.y, colour.z, colour.w);
        // Triangles come in pairs per face, in the order of the normals: t = 4 and 5 both take
        // normal 2, which faces +x.
        for (int t = 0; t < 12; ++t) {
            glNormal3f(normals[t / 2][0], normals[t / 2][1], normals[t / 2][2]);
            for (const int corner : faces[t])
                glVertex3f(v[corner][0] * s + position.x, v[corner][1] * s + position.y, v[corner][2] * s + position.z);
        }
    }
}

// The defaults describe a directional light from +z: w = 0 puts it at infinity, a cutoff of 180
// means no spot cone, and attenuation 1, 0, 0 means no loss with distance.
SceneLight::SceneLight()
    : position(0, 0, 1, 0),
      ambient(1, 1, 1, 1),
      diffuse(1, 1, 1, 1),
      specular(1, 1, 1, 1),
      spotExponent(0),
      spotCutoff(180),
      spotDirection(0, 0, -1),
      constantAttenuation(1.0f),
      linearAttenuation(0.0f),
      quadraticAttenuation(0.0f)
{
}

Scene::Scene() : lightingEnabled(true) {}

void Scene::Draw()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (lightingEnabled && !lights.empty()) {
        glShadeModel(GL_SMOOTH);
        const GLfloat globalAmbient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        auto four = [](const Vector4<float>& v) { return std::array<GLfloat, 4>{v.x, v.y, v.z, v.w}; };
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const SceneLight& light = lights[i];
            const GLenum id = GLenum(GL_LIGHT0 + i);
            // GL transforms the position and spot direction by the modelview matrix in force now,
            // so lights are set before the nodes and do not move with a node's transform.
            glLightfv(id, GL_POSITION, four(light.position).data());
            glLightfv(id, GL_AMBIENT, four(light.ambient).data());
            glLightfv(id, GL_DIFFUSE, four(light.diffuse).data());
            glLightfv(id, GL_SPECULAR, four(light.specular).data());
            glLightf(id, GL_SPOT_EXPONENT, float(light.spotExponent));
            glLightf(id, GL_SPOT_CUTOFF, float(light.spotCutoff));
            const GLfloat direction[3] = {light.spotDirection.x, light.spotDirection.y, light.spotDirection.z};
            glLightfv(id, GL_SPOT_DIRECTION, direction);
            glLightf(id, GL_CONSTANT_ATTENUATION, light.constantAttenuation);
            glLightf(id, GL_LINEAR_ATTENUATION, light.linearAttenuation);
            glLightf(id, GL_QUADRATIC_ATTENUATION, light.quadraticAttenuation);
            glEnable(id);
        }
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
    root.Draw();
    glFlush();
}

StandardVolume::StandardVolume()
{
    material.alpha = 0.5f;
    lightingEnabled = false;
    polygonMode = POLYGON_LINE;
    // Copied after alpha is set, so changeToWireframe brings back 0.5.
    wireframeColor = color;
    wireframeMaterial = material;
}

void StandardVolume::changeToWireframe()
{
    useVertexColors = true;
    polygonMode = POLYGON_LINE;
    color = wireframeColor;
    material.alpha = wireframeMaterial.alpha;
    material.shininess = wireframeMaterial.shininess;
    material.ambient = wireframeMaterial.ambient;
    material.diffuse = wireframeMaterial.diffuse;
    material.specular = wireframeMaterial.specular;
    material.emission = wireframeMaterial.emission;
}

// Paints the mesh in one colour, so it draws even without vertex colours; rgba.w becomes the
// opacity. The saved wireframe values stay untouched for the way back.
void StandardVolume::changeToSolidColor(const Vector4<float>& rgba)
{
    useVertexColors = false;
    polygonMode = POLYGON_FILL;
    color = Vector3<float>(rgba.x, rgba.y, rgba.z);
    material.shininess = 0;
    material.alpha = rgba.w;
}

}  // namespace Chroma
