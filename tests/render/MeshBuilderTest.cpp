// Merged geometry: faces wind towards their normals (the renderer culls back faces), vertex
// colours come only with a colour set, and many merged meshes draw nearest first.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace {

// The outward normal of triangle t as the engine winds front faces.
Vec3 facing(const Mesh& m, size_t t) {
    Vec3 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
         c = m.vertices[m.indices[t * 3 + 2]].position;
    return (b - a).cross(c - a);
}

TEST(MeshBuilderTest, QuadsAndBoxesFaceTheirNormalsWhicheverWayTheCornersGo) {
    MeshBuilder b;
    b.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0});  // corners one way round
    b.quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 1, 0});  // and the other
    b.box({10, 0, 0}, {2, 4, 6}, Quat::euler(0, 30, 0));
    auto m = b.finish("test");
    ASSERT_EQ(m->indices.size(), size_t(2 * 6 + 36));
    for (size_t t = 0; t < 4; ++t) EXPECT_GT(facing(*m, t).y, 0) << "quad triangle " << t;
    for (size_t t = 4; t < m->indices.size() / 3; ++t) {
        Vec3 centre = (m->vertices[m->indices[t * 3]].position + m->vertices[m->indices[t * 3 + 1]].position +
                       m->vertices[m->indices[t * 3 + 2]].position) *
                      (1.0f / 3);
        EXPECT_GT(facing(*m, t).dot(centre - Vec3{10, 0, 0}), 0) << "box triangle " << t << " faces inwards";
    }
    EXPECT_TRUE(m->colors.empty());
    EXPECT_FLOAT_EQ(m->boundsMax.y, 2);
}

TEST(MeshBuilderTest, VertexColoursFollowTheLastColourSet) {
    MeshBuilder b;
    b.triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    b.setColor(Color::hex(0xff0000));
    b.triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    auto m = b.finish();
    ASSERT_EQ(m->colors.size(), m->vertices.size());
    EXPECT_EQ(m->colors.front(), Color::white());
    EXPECT_EQ(m->colors.back(), Color::hex(0xff0000));
    EXPECT_TRUE(b.empty());  // finishing starts afresh, colours and all
    b.triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(b.finish()->colors.empty());
}

TEST(MeshBuilderTest, OpaqueMeshesDrawNearestFirst) {
    Engine engine;
    engine.createObject("Camera")->addComponent<Camera>()->farClip = 500;
    auto paint = std::make_shared<Material>("Paint");
    for (float z : {300.0f, 20.0f, 150.0f}) {
        MeshBuilder b;
        b.box({0, 0, z}, {4, 4, 4});
        SceneObject* o = engine.createObject("Block" + std::to_string(int(z)));
        auto* r = o->addComponent<Renderer>();
        r->mesh = b.finish();
        r->setSharedMaterial(paint);
    }
    RenderList list;
    list.build(engine, 16.0f / 9.0f);
    std::vector<std::string> order;
    for (const DrawBatch& batch : list.batches())
        order.push_back(list.items()[batch.first].renderer->object()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Block20", "Block150", "Block300"}));
}

}  // namespace
}  // namespace skid

namespace skid {
namespace {

TEST(MeshBuilderContactShadeTest, PropsDarkenTowardsTheirBaseAndAppendedMeshesKeepColours) {
    MeshBuilder b;
    b.setColor(Color::white());
    b.setContactShade(0.5f, 1.0f);
    b.box({0, 0.5f, 0}, {1, 1, 1});  // a crate on the ground: full depth at its foot
    b.box({5, 10, 0}, {2, 20, 2});   // a tower: its colour only changes corner to corner
    b.prism({9, 0, 0}, 0.2f, 4, 6);
    b.append(*Mesh::box(), Mat4::identity());  // appended meshes are never shaded
    auto m = b.finish();
    ASSERT_EQ(m->colors.size(), m->vertices.size());
    const size_t boxVerts = 24;
    float crateFoot = 1, crateTop = 0, towerFoot = 1, prismFoot = 1;
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        float y = m->vertices[i].position.y, c = m->colors[i].r;
        if (i < boxVerts)
            (y < 0.01f ? crateFoot : crateTop) = c;
        else if (i < 2 * boxVerts && y < 0.01f)
            towerFoot = c;
        else if (m->vertices[i].position.x > 8 && y < 0.01f)
            prismFoot = c;
    }
    EXPECT_NEAR(crateFoot, 0.5f, 1e-4);
    EXPECT_NEAR(crateTop, 1.0f, 1e-4);
    EXPECT_NEAR(towerFoot, 1 - 0.5f / 20, 1e-4);
    EXPECT_NEAR(prismFoot, 1 - 0.5f / 4, 1e-4);
    EXPECT_EQ(m->colors.back(), Color::white());
}

}  // namespace
}  // namespace skid
