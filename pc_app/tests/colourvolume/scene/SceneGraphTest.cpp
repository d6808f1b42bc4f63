// The scene graph's plain parts: triangle normals (degenerate ones too) and
// the state every class is constructed in.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "colourvolume/SceneGraph.h"

namespace {

using Chroma::SceneNode;
using V3 = Chroma::Vector3<float>;
using V4 = Chroma::Vector4<float>;

constexpr float kTolerance = 1e-5f;

// A NaN in either vector fails the check, because its difference is never within the tolerance.
void ExpectNear(const V3& actual, const V3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

void ExpectNear(const V4& actual, const V4& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
    EXPECT_NEAR(actual.w, expected.w, kTolerance);
}

// The cross member is the raw product, as long as twice the triangle's area; unit is its direction
// at length 1, or zero when the area is zero.
struct NormalCase {
    const char* what;
    V3 a, b, c;
    V3 cross;
    V3 unit;
};

// Swapping the last two corners flips the sign, as the first two cases show. In the slanted case
// the edges from a are (2, 0, 0) and (0, 3, 4), so the product is (0, -8, 6), its length 10 and
// the unit vector (0, -0.8, 0.6).
TEST(SceneNodeNormal, IsTheCrossProductOfTheEdgesFromTheFirstCorner)
{
    const NormalCase cases[] = {
        {"counter-clockwise in xy", V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(0, 0, 1)},
        {"clockwise in xy", V3(0, 0, 0), V3(0, 1, 0), V3(1, 0, 0), V3(0, 0, -1), V3(0, 0, -1)},
        {"off the origin, scaled", V3(1, 1, 1), V3(4, 1, 1), V3(1, 1, 3), V3(0, -6, 0), V3(0, -1, 0)},
        {"slanted", V3(0, 0, 0), V3(2, 0, 0), V3(0, 3, 4), V3(0, -8, 6), V3(0, -0.8f, 0.6f)},
        {"collinear", V3(0, 0, 0), V3(1, 1, 1), V3(2, 2, 2), V3(0, 0, 0), V3(0, 0, 0)},
        {"two corners on one point", V3(5, 5, 5), V3(5, 5, 5), V3(1, 2, 3), V3(0, 0, 0), V3(0, 0, 0)},
        {"all on one point", V3(7, -2, 1), V3(7, -2, 1), V3(7, -2, 1), V3(0, 0, 0), V3(0, 0, 0)},
    };
    for (NormalCase c : cases) {
        SCOPED_TRACE(c.what);
        const V3 cross = SceneNode::ComputeNormalOfTriangle(c.a, c.b, c.c);
        ExpectNear(cross, c.cross);
        // The computed product is passed on, not the tabulated one, so the collinear cases also
        // check that a zero product gets through normalising.
        ExpectNear(SceneNode::UnitLength(cross), c.unit);
    }
}

TEST(SceneNodeNormal, UnitLengthOfNothingOrOfANonFiniteVectorIsZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const V3& v : {V3(0, 0, 0), V3(inf, 0, 0), V3(0, nan, 1), V3(-inf, inf, 0)}) {
        const V3 unit = SceneNode::UnitLength(v);
        // Dividing (inf, 0, 0) by its own infinite length would put a NaN in x, which equals
        // nothing, so these exact comparisons would fail.
        EXPECT_EQ(unit.x, 0.0f);
        EXPECT_EQ(unit.y, 0.0f);
        EXPECT_EQ(unit.z, 0.0f);
    }
    // Tiny but real triangles keep their direction.
    ExpectNear(SceneNode::UnitLength(V3(0, 0, 1e-30f)), V3(0, 0, 1));
    // 4e20 squared is 1.6e41, beyond the float maximum of about 3.4e38, and 1e-30 squared would
    // round to zero as a float. The length has to be worked out in a wider type or after scaling
    // for both vectors to keep their direction.
    ExpectNear(SceneNode::UnitLength(V3(3e20f, 4e20f, 0)), V3(0.6f, 0.8f, 0));
}

TEST(SceneDefaults, NodeMaterialLightCameraAndScene)
{
    // A const object without an initialiser compiles only while the class supplies its own
    // defaults, so dropping them can break the build here before a check fails.
    const SceneNode node;
    EXPECT_EQ(node.parent, nullptr);
    EXPECT_TRUE(node.children.empty() && node.vertices.empty() && node.colors.empty() && node.indices.empty());
    EXPECT_EQ(node.topology, Chroma::TRIANGLE_LIST);
    EXPECT_EQ(node.polygonMode, Chroma::POLYGON_POINT);
    EXPECT_TRUE(node.lightingEnabled);
    EXPECT_TRUE(node.useVertexColors);
    ExpectNear(node.color, V3(1, 1, 1));
    ExpectNear(node.translation, V3(0, 0, 0));
    ExpectNear(node.rotation, V3(0, 0, 0));
    ExpectNear(node.scale, V3(1, 1, 1));
    EXPECT_TRUE(node.visible);
    EXPECT_FALSE(node.clippingEnabled);
    EXPECT_TRUE(node.clipPlanes.empty());

    const Chroma::SceneMaterial& m = node.material;
    EXPECT_FLOAT_EQ(m.alpha, 1.0f);
    EXPECT_EQ(m.shininess, 0);
    ExpectNear(m.ambient, V4(1, 1, 1, 1));
    ExpectNear(m.diffuse, V4(1, 1, 1, 1));
    ExpectNear(m.specular, V4(0.01f, 0.01f, 0.01f, 1));
    ExpectNear(m.emission, V4(0, 0, 0, 1));

    const Chroma::SceneLight light;
    ExpectNear(light.position, V4(0, 0, 1, 0));
    ExpectNear(light.ambient, V4(1, 1, 1, 1));
    ExpectNear(light.diffuse, V4(1, 1, 1, 1));
    ExpectNear(light.specular, V4(1, 1, 1, 1));
    EXPECT_EQ(light.spotExponent, 0);
    EXPECT_EQ(light.spotCutoff, 180);
    ExpectNear(light.spotDirection, V3(0, 0, -1));
    EXPECT_FLOAT_EQ(light.constantAttenuation, 1.0f);
    EXPECT_FLOAT_EQ(light.linearAttenuation, 0.0f);
    EXPECT_FLOAT_EQ(light.quadraticAttenuation, 0.0f);

    const Chroma::Scene scene;
    EXPECT_TRUE(scene.lightingEnabled);
    EXPECT_TRUE(scene.lights.empty());
    EXPECT_TRUE(scene.root.children.empty());
    ExpectNear(scene.camera.position, V3(0, 0, 0));
    // A new camera has no viewing direction: a zero vector cannot be normalised, so one has to be
    // set first.
    ExpectNear(scene.camera.direction, V3(0, 0, 0));
}

TEST(StandardVolume, StartsAsAHalfTransparentWireframeAndComesBackToIt)
{
    Chroma::StandardVolume volume;
    EXPECT_FLOAT_EQ(volume.material.alpha, 0.5f);
    EXPECT_FALSE(volume.lightingEnabled);
    EXPECT_EQ(volume.polygonMode, Chroma::POLYGON_LINE);
    EXPECT_TRUE(volume.useVertexColors);
    EXPECT_EQ(volume.topology, Chroma::TRIANGLE_LIST);
    ExpectNear(volume.wireframeColor, V3(1, 1, 1));
    EXPECT_FLOAT_EQ(volume.wireframeMaterial.alpha, 0.5f);

    // Both materials get 40, a value that differs from the 0 expected after the solid colour, so
    // the later checks can tell a reset from a restore.
    volume.material.shininess = 40;
    volume.wireframeMaterial.shininess = 40;
    volume.changeToSolidColor(V4(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_FALSE(volume.useVertexColors);
    EXPECT_EQ(volume.polygonMode, Chroma::POLYGON_FILL);
    ExpectNear(volume.color, V3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(volume.material.shininess, 0);
    EXPECT_FLOAT_EQ(volume.material.alpha, 0.8f);

    volume.changeToWireframe();
    EXPECT_TRUE(volume.useVertexColors);
    EXPECT_EQ(volume.polygonMode, Chroma::POLYGON_LINE);
    ExpectNear(volume.color, V3(1, 1, 1));
    // The solid colour left shininess 0 and alpha 0.8 in the material, so 40 and 0.5 can only come
    // from values kept outside it.
    EXPECT_EQ(volume.material.shininess, 40);
    EXPECT_FLOAT_EQ(volume.material.alpha, 0.5f);
}

}  // namespace
