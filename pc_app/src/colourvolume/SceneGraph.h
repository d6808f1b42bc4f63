// The small retained scene behind the colour-volume 3-D view: vector types,
// nodes that hold vertex, colour and index lists and draw themselves in
// immediate mode with the fixed-function pipeline, a material, lights, a
// camera record and the scene that owns its root and lights.
//
// GUI thread only; Draw needs a current GL context. A scene or node never
// owns the nodes hanging below it: whoever creates a node deletes it.
#pragma once

#include <cstddef>
#include <vector>

namespace Chroma {

template <typename T>
struct Vector3 {
    Vector3() = default;
    Vector3(T x0, T y0, T z0) : x(x0), y(y0), z(z0) {}
    T x{};
    T y{};
    T z{};
};

// RGBA colours, homogeneous light positions (w 0: directional) and plane
// equations (a, b, c, d of ax + by + cz + d >= 0).
template <typename T>
struct Vector4 {
    Vector4() = default;
    Vector4(T x0, T y0, T z0, T w0) : x(x0), y(y0), z(z0), w(w0) {}
    T x{};
    T y{};
    T z{};
    T w{};
};

enum ScenePrimitiveTopology : int {
    TRIANGLE_LIST = 0,
    TRIANGLE_STRIP = 1,
    LINE_LIST = 2,
    LINE_STRIP = 3,
    POINT_LIST = 4,
    TETRA_MARKERS = 5,
    CUBE_MARKERS = 6
};

enum ScenePolygonMode : int { POLYGON_POINT = 0, POLYGON_LINE = 1, POLYGON_FILL = 2 };

class SceneMaterial {
public:
    SceneMaterial();
    virtual ~SceneMaterial() = default;

    float alpha;
    int shininess;
    // Not sent: colour tracking supplies ambient and diffuse.
    Vector4<float> ambient;
    Vector4<float> diffuse;
    Vector4<float> specular;
    Vector4<float> emission;
};

class SceneNode {
public:
    SceneNode();
    virtual ~SceneNode() = default;

    // Draws the node and then its children; leaves the matrix stack and the
    // attribute state as it found them. Primitives that reach a vertex that
    // is missing or not finite are left out; the rest is drawn.
    void Draw();
    void SetVisible(bool visible);

    // (b - a) x (c - a), not normalised.
    static Vector3<float> ComputeNormalOfTriangle(Vector3<float>& a, Vector3<float>& b, Vector3<float>& c);
    // The vector scaled to unit length; (0, 0, 0) when it has no length (a
    // degenerate triangle's normal) or is not finite.
    static Vector3<float> UnitLength(const Vector3<float>& v);
    // One marker's triangles; only between glBegin(GL_TRIANGLES) and glEnd.
    void DrawDebugMarkAt(Vector3<float>& position, Vector4<float>& colour, ScenePrimitiveTopology topology, int size);

    SceneNode* parent;
    std::vector<SceneNode*> children;
    std::vector<Vector3<float>> vertices;
    std::vector<Vector3<float>> colors;
    std::vector<std::size_t> indices;
    ScenePrimitiveTopology topology;
    int polygonMode;
    bool lightingEnabled;
    SceneMaterial material;
    bool useVertexColors;
    Vector3<float> color;
    Vector3<float> translation;
    // Degrees about X, Y and Z, applied to the vertices in that order.
    Vector3<float> rotation;
    Vector3<float> scale;
    bool visible;
    bool clippingEnabled;
    std::vector<Vector4<float>> clipPlanes;

private:
    bool Drawable(std::size_t index, bool needsColour) const;
    void DrawIndexed(int step);
    void DrawMarkers();
    void DrawPoints();
};

class SceneCamera {
public:
    SceneCamera() = default;
    virtual ~SceneCamera() = default;

    // Stored only: each node's own transform places the view.
    Vector3<float> position;
    Vector3<float> direction;
};

class SceneLight {
public:
    SceneLight();
    virtual ~SceneLight() = default;

    Vector4<float> position;
    Vector4<float> ambient;
    Vector4<float> diffuse;
    Vector4<float> specular;
    int spotExponent;
    int spotCutoff;
    Vector3<float> spotDirection;
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
};

class Scene {
public:
    Scene();
    virtual ~Scene() = default;

    // Clears the frame, sets up the lights (with the model-view matrix as
    // the caller left it) and draws the root.
    void Draw();

    SceneNode root;
    SceneCamera camera;
    std::vector<SceneLight> lights;
    bool lightingEnabled;
};

// The reference volume's node: a half-transparent unlit wireframe that can
// switch to a single solid colour and back.
class StandardVolume : public SceneNode {
public:
    StandardVolume();
    ~StandardVolume() override = default;

    void changeToWireframe();
    void changeToSolidColor(const Vector4<float>& rgba);

    Vector3<float> wireframeColor;
    SceneMaterial wireframeMaterial;
};

}  // namespace Chroma
