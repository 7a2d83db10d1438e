/*
 * Checks how a scene becomes a flat list for drawing: which camera is used, what is culled, how
 * items are ordered and batched, and which lights, labels and blob shadows go along. Each test
 * places objects through the fixture, builds the list for a given aspect ratio and reads the
 * result. The list is a snapshot, so a change to the scene or a material shows only after another
 * build, and picking works on the last one built.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"

namespace skid {
namespace {

// Holds a scene with one camera and one opaque material, which put() gives to its renderers unless
// a test replaces it. Changing that material therefore affects all the objects still using it.
class RenderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A camera at the origin looking along +z.
        camera = engine.createObject("Camera")->addComponent<Camera>();
        camera->farClip = 500;
    }
    // Creates an object with a renderer whose slot 0 holds the shared material. The position is
    // local, so it is relative to the parent when one is given, and a null mesh makes a renderer
    // with nothing to draw.
    Renderer* put(const char* name, Vec3 at, std::shared_ptr<const Mesh> mesh = Mesh::box(),
                  SceneObject* parent = nullptr) {
        SceneObject* o = engine.createObject(name, parent);
        o->transform().localPosition = at;
        auto* r = o->addComponent<Renderer>();
        r->mesh = std::move(mesh);
        r->setSharedMaterial(shared);
        return r;
    }
    // Builds the list afresh at 16:9 and returns its items in draw order as name:slot, so an
    // object with two materials appears twice.
    std::vector<std::string> drawnNames() {
        list.build(engine, 16.0f / 9.0f);
        std::vector<std::string> out;
        for (const DrawItem& it : list.items())
            out.push_back(it.renderer->object()->name() + ":" + std::to_string(it.slot));
        return out;
    }

    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Paint");
    RenderList list;
};

TEST_F(RenderListTest, OpaqueFirstThenOverlaysThenTransparentBackToFront) {
    auto glass = std::make_shared<Material>("Glass", ShaderKind::Glass);
    glass->setColor("_ReflectColor", Color{0.2f, 0.4f, 1, 1});
    put("NearGlass", {0, 0, 10})->setSharedMaterial(glass);
    put("FarGlass", {1, 0, 40})->setSharedMaterial(glass);
    Renderer* car = put("Car", {0, 0, 20});
    // Slot 1 is added on top of the paint in slot 0, so the car yields two items: an opaque one
    // and an overlay drawn after all the opaque ones.
    car->setSharedMaterial(std::make_shared<Material>("Vinyl", ShaderKind::Overlay), 1);
    put("Wall", {0, 0, 30});

    EXPECT_EQ(drawnNames(),
              (std::vector<std::string>{"Car:0", "Wall:0", "Car:1", "FarGlass:0", "NearGlass:0"}));
    const DrawItem& near = list.items().back();
    EXPECT_EQ(near.pass, RenderPass::Transparent);
    EXPECT_EQ(near.reflect, (Color{0.2f, 0.4f, 1, 1}));
    EXPECT_EQ(list.items()[2].pass, RenderPass::Overlay);
}

TEST_F(RenderListTest, LayerCullDistancesFarClipAndTheViewHideObjects) {
    put("NearProp", {0, 0, 50})->object()->layer = 8;
    put("FarProp", {0, 0, 150})->object()->layer = 8;
    // At the same distance as FarProp but on the default layer, this shows that the limit of 100
    // applies to layer 8 alone.
    put("FarWall", {0, 0, 150});
    put("BeyondFar", {0, 0, 600});
    put("Behind", {0, 0, -20});
    put("Aside", {200, 0, 20});
    camera->layerCullDistances[8] = 100;
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"NearProp:0", "FarWall:0"}));
    // The four are FarProp beyond its layer's limit, BeyondFar past the far clip of 500, Behind,
    // and Aside, which at depth 20 lies far outside a half width of about 20.5.
    EXPECT_EQ(list.culledCount(), 4);

    // Hidden things: an inactive parent, an invisible or disabled renderer, no mesh.
    SceneObject* group = engine.createObject("Group");
    put("InGroup", {0, 0, 20}, Mesh::box(), group);
    group->setActive(false);
    put("Invisible", {0, 0, 20})->visible = false;
    put("Disabled", {0, 0, 20})->setEnabled(false);
    put("NoMesh", {0, 0, 20}, nullptr);
    // Still NearProp and FarWall: none of the four additions may appear.
    EXPECT_EQ(drawnNames().size(), 2u);

    // With no active camera left, a build must also clear the items of the one before it.
    camera->object()->setActive(false);
    list.build(engine, 1.5f);
    EXPECT_FALSE(list.hasCamera());
    EXPECT_TRUE(list.items().empty());
}

// At depth 20 a 60 degree view is 11.5 high from centre to edge. That makes the half width 20.5 at
// 16:9 but only 15.4 at 4:3, so a box at x = 19 drops out of the narrower view. Keeping the 16:9
// width at 4:3 takes a vertical angle of about 75 degrees, hence the check for more than 60.
TEST_F(RenderListTest, ACameraWithAMinimumShapeKeepsItsSidesInANarrowView) {
    // Just inside the right edge of a 16:9 view with a 60 degree vertical angle.
    put("AtTheSide", {19, 0, 20});
    auto drawnAt = [&](float aspect) {
        list.build(engine, aspect);
        return list.items().size();
    };
    EXPECT_EQ(drawnAt(16.0f / 9.0f), 1u);
    EXPECT_EQ(drawnAt(4.0f / 3.0f), 0u);
    camera->minAspect = 16.0f / 9.0f;
    EXPECT_EQ(drawnAt(4.0f / 3.0f), 1u);
    EXPECT_GT(list.view().fieldOfView, 60.0f);
    EXPECT_EQ(drawnAt(21.0f / 9.0f), 1u);  // wider views keep their angle
    EXPECT_FLOAT_EQ(list.view().fieldOfView, 60.0f);
}

TEST_F(RenderListTest, ThousandsOfPaintedBoxesShareOneBatchPerMeshAndTexture) {
    for (int i = 0; i < 1000; ++i) {
        // Integer division lays the boxes out in 25 rows of 40. At depth 60 the whole grid is in
        // view, so culling cannot lower the item count.
        Renderer* r = put("Box", {float(i % 40) - 20, float(i / 40) - 12, 60});
        // Asking for material() gives this renderer a copy of its own, so the colours differ while
        // mesh and texture stay the same. Colour must not split the batch.
        r->material().setColor(Color{float(i % 7) / 7, 0.5f, 0.5f, 1});  // each its own copy
    }
    for (int i = 0; i < 10; ++i) put("Post", {float(i), 0, 30}, Mesh::cylinder());
    auto checker = std::make_shared<Material>("Road");
    checker->setTexture("_MainTex", "tiles");
    // The same box mesh as the painted ones, so only the texture sets these five apart.
    for (int i = 0; i < 5; ++i) put("Road", {float(i), -2, 30})->setSharedMaterial(checker);

    list.build(engine, 16.0f / 9.0f);
    ASSERT_EQ(list.items().size(), 1015u);
    ASSERT_EQ(list.batches().size(), 3u);
    size_t sizes[3] = {list.batches()[0].count, list.batches()[1].count, list.batches()[2].count};
    // Sorted because the test fixes the batch sizes, not the order in which batches are drawn.
    std::sort(std::begin(sizes), std::end(sizes));
    EXPECT_EQ(sizes[0], 5u);
    EXPECT_EQ(sizes[1], 10u);
    EXPECT_EQ(sizes[2], 1000u);
}

TEST_F(RenderListTest, WorldMatricesFollowParentsAndPickFindsTheNearest) {
    SceneObject* car = engine.createObject("Car");
    car->transform().localPosition = {0, 0, 20};
    car->transform().setLocalEulerAngles({0, 90, 0});
    car->transform().localScale = {2, 2, 2};
    // The local offset of 1 is doubled by the car's scale and turned from +z to +x by its yaw,
    // which puts the wheel at (2, 0, 20) in the world.
    Renderer* wheel =
        put("Wheel", {0, 0, 1}, Mesh::cylinder(), car);  // 2 units ahead of the car, turned to +x
    put("Wall", {0, 0, 40})->object()->transform().localScale = {30, 30, 1};

    list.build(engine, 16.0f / 9.0f);
    const DrawItem* w = nullptr;
    for (const DrawItem& it : list.items())
        if (it.renderer == wheel) w = &it;
    ASSERT_NE(w, nullptr);
    Vec3 p = w->model.translation();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.z, 20, 1e-4);

    EXPECT_EQ(list.pick({0.0f, 0.0f})->name(), "Wall");  // the wheel sits right of the centre line
    // Projecting the wheel's world position gives the screen point to pick, with x about 0.1. The
    // wall also covers that point, so the hit depends on choosing the nearer object.
    Vec3 ndc = list.view().viewProjection.transformPoint({2, 0, 20});
    EXPECT_EQ(list.pick({ndc.x, ndc.y})->name(), "Wheel");  // nearer than the wall behind it
    EXPECT_EQ(list.pick({0.99f, 0.99f}), nullptr);
}

TEST_F(RenderListTest, SunAndLabels) {
    SceneObject* sun = engine.createObject("Sun");
    sun->transform().setLocalEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->addComponent<Light>();
    light->intensity = 0.5f;
    SceneObject* sign = engine.createObject("Sign");
    sign->transform().localPosition = {0, 2, 30};
    sign->addComponent<TextLabel>()->text = "120";
    SceneObject* far = engine.createObject("FarSign");
    far->transform().localPosition = {0, 2, 80};
    far->addComponent<TextLabel>()->text = "200";
    far->layer = 3;
    // FarSign stands 80 away on a layer cut off at 50, so labels must obey layer distances just as
    // meshes do.
    camera->layerCullDistances[3] = 50;

    list.build(engine, 1.0f);
    EXPECT_NEAR(list.sunDirection().y, -1, 1e-4);
    EXPECT_NEAR(list.sunColor().r, 0.5f, 1e-4);
    ASSERT_EQ(list.labels().size(), 1u);
    EXPECT_EQ(list.labels()[0].position, (Vec3{0, 2, 30}));
}

// The switched-off cameras have depths 5 and 4, above the 2 of the side camera, so ignoring their
// state would pick the wrong view. In the same way the hidden sun, at intensity 3, would outshine
// the real one at 0.5.
TEST_F(RenderListTest, OnlyActiveEnabledCamerasAndLightsCount) {
    // A deeper camera and a brighter sun that are switched off, directly or by a parent.
    SceneObject* off = engine.createObject("Off");
    auto* hidden = engine.createObject("HiddenCamera", off)->addComponent<Camera>();
    hidden->depth = 5;
    auto* hiddenSun = engine.createObject("HiddenSun", off)->addComponent<Light>();
    hiddenSun->intensity = 3;
    auto* disabled = engine.createObject("DisabledCamera")->addComponent<Camera>();
    disabled->depth = 4;
    disabled->setEnabled(false);
    off->setActive(false);
    auto* side = engine.createObject("SideCamera")->addComponent<Camera>();
    side->depth = 2;
    side->transform().setLocalEulerAngles({0, 90, 0});  // looking along +x
    SceneObject* sun = engine.createObject("Sun");
    sun->transform().setLocalEulerAngles({90, 0, 0});
    sun->addComponent<Light>()->intensity = 0.5f;
    // Each block is in view of only one of the two working cameras, so the name that gets drawn
    // tells which camera was chosen.
    put("Ahead", {10, 0, 0});
    put("Behind", {0, 0, 10});

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Ahead:0"}));
    EXPECT_NEAR(list.view().forward.x, 1, 1e-4);
    EXPECT_NEAR(list.sunColor().r, 0.5f, 1e-4);

    side->setEnabled(false);  // the first camera made, at depth 0, is left
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Behind:0"}));
}

// Covers how material values reach the draw items. The overlay in slot 1 keeps its own texture but
// takes clear coat and metallic from the paint beneath it in slot 0.
TEST_F(RenderListTest, PaintIsResolvedOnceAndFollowsItsVersion) {
    shared->setNumber("_ClearCoat", 1);
    shared->setNumber("_Metallic", 0.5f);
    Renderer* car = put("Car", {0, 0, 20});
    auto vinyl = std::make_shared<Material>("Vinyl", ShaderKind::Overlay);
    vinyl->setTexture("_MainTex", "stripes");
    car->setSharedMaterial(vinyl, 1);
    put("Wall", {3, 0, 20})->setSharedMaterial(std::make_shared<Material>("Plaster"));

    list.build(engine, 1.0f);
    ASSERT_EQ(list.items().size(), 3u);
    // The plain wall and the painted car draw in separate batches; the vinyl is lacquered too.
    EXPECT_EQ(list.items()[0].renderer->object()->name(), "Wall");
    EXPECT_FALSE(list.items()[0].paint);
    EXPECT_TRUE(list.items()[1].paint);
    const DrawItem& overlay = list.items()[2];
    EXPECT_EQ(overlay.slot, 1);
    EXPECT_FLOAT_EQ(overlay.clearCoat, 1);
    EXPECT_FLOAT_EQ(overlay.metallic, 0.5f);
    EXPECT_EQ(*overlay.texture, "stripes");
    EXPECT_NE(overlay.textureId, 0);
    // One batch each for the plain wall, the painted car and the vinyl.
    EXPECT_EQ(list.batches().size(), 3u);

    // A change shows in the next frame; a copy keeps its own values.
    auto copy = shared->clone();
    shared->setColor(Color{0, 1, 0, 1});
    shared->setNumber("_Metallic", 7);  // clamped to 1
    list.build(engine, 1.0f);
    EXPECT_EQ(list.items()[1].color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(list.items()[1].metallic, 1);
    EXPECT_EQ(copy->block().color, Color::white());
    EXPECT_FLOAT_EQ(copy->block().metallic, 0.5f);
}

TEST_F(RenderListTest, TheFourPointLightsNearestTheCameraShine) {
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = engine.createObject("Lamp" + std::to_string(i));
        o->transform().localPosition = {0, 3, float(60 - i * 10)};  // lamp 5 is the nearest
        auto* l = o->addComponent<Light>();
        l->type = LightType::Point;
        l->intensity = 2;
        l->range = 8;
    }
    // Five lamps stay lit, at depths 10, 30, 40, 50 and 60. Only four fit, so the one at 60 is
    // dropped, and the lamp at 20 must not take a place while inactive.
    engine.find("Lamp4")->setActive(false);
    list.build(engine, 1.0f);
    ASSERT_EQ(list.pointLights().size(), RenderList::kMaxPointLights);
    const float expected[] = {10, 30, 40, 50};  // lamps 5, 3, 2, 1
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(list.pointLights()[i].position.z, expected[i], 1e-4) << i;
    // Intensity multiplies the colour and the product is not clamped to 1.
    EXPECT_NEAR(list.pointLights()[0].color.r, 2, 1e-4);
    EXPECT_EQ(list.sunColor(), Color::black());  // point lights are never the sun
}

TEST_F(RenderListTest, BlobShadowsLieFlatAndFadeAsTheCarTips) {
    SceneObject* car = engine.createObject("Car");
    car->transform().localPosition = {0, 0.5f, 15};
    car->transform().setLocalEulerAngles({0, 90, 0});
    auto* blob = car->addComponent<BlobShadow>();
    blob->size = {2, 4};
    blob->opacity = 0.6f;
    list.build(engine, 1.0f);
    ASSERT_EQ(list.blobs().size(), 1u);
    // Refers into the list, so it must not be read after the next build.
    const BlobItem& b = list.blobs()[0];
    EXPECT_NEAR(b.opacity, 0.6f, 1e-4);
    // The long axis follows the heading (now along x), and the patch stays flat.
    Vec3 along = b.model.transformDirection({0, 0, 1});
    // The model's z axis carries the length, 4 from size {2, 4}. Only its magnitude matters, since
    // the patch may point either way along x.
    EXPECT_NEAR(std::fabs(along.x), 4, 1e-3);
    EXPECT_NEAR(along.y, 0, 1e-4);
    // The patch sits 0.02 above the car's origin at 0.5.
    EXPECT_NEAR(b.model.translation().y, 0.52f, 1e-4);

    car->transform().setLocalEulerAngles({0, 90, 60});  // on its side: a faint patch
    list.build(engine, 1.0f);
    ASSERT_EQ(list.blobs().size(), 1u);
    // At 60 degrees the cosine is 0.5, which alone would leave 0.6 * 0.5 = 0.3. The bound of 0.2
    // asks for a steeper fade than that.
    EXPECT_LT(list.blobs()[0].opacity, 0.2f);
    car->transform().setLocalEulerAngles({0, 90, 180});  // on its roof: none
    list.build(engine, 1.0f);
    // A fully faded shadow is left out of the list instead of being kept with zero opacity.
    EXPECT_TRUE(list.blobs().empty());
}

}  // namespace
}  // namespace skid
