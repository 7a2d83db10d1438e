// Culling never drops what is in view: in each scene, for camera poses round the scene, the
// renderers the render list draws (whole cells left out at once, by their bounds) are exactly
// those whose own bounds meet the view and lie within the camera's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "main/PlayLaunch.h"
#include "platform/render/Camera.h"
#include "platform/render/CullBounds.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "scenes/BuildList.h"
#include "scenes/DriveTestScene.h"
#include "shell/GameFixture.h"

namespace skid::test {
namespace {

// The enabled camera with the greatest depth, or null when there is none. The comparison is
// strict, so of two cameras at equal depth the one found first stays.
const Camera* activeCamera(const Engine& e) {
    const Camera* best = nullptr;
    for (const Camera* c : e.findComponents<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

// Every renderer whose bounding sphere meets the view of `list`, found by walking everything.
struct Expected {
    // View and camera are held by reference, so the list and the camera must outlive this object.
    const RenderView& view;
    const Camera& camera;
    float reach;
    float planes[6][4];
    std::set<const Renderer*> seen;

    // Reads the view and draw distance out of a list that has already been built, so both sides
    // are judged from the same pose. The planes come from the view-projection matrix: row 3 plus
    // or minus row p / 2, so p = 0 and 1 use row 0 with opposite signs, 2 and 3 use row 1, and 4
    // and 5 use row 2.
    Expected(const RenderList& list, const Camera& c)
        : view(list.view()), camera(c), reach(list.drawDistance()) {
        const Mat4& vp = view.viewProjection;
        for (int p = 0; p < 6; ++p) {
            float sign = p % 2 == 0 ? 1.0f : -1.0f, len = 0;
            for (int k = 0; k < 4; ++k) planes[p][k] = vp.at(3, k) + sign * vp.at(p / 2, k);
            len = std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] +
                            planes[p][2] * planes[p][2]);
            // Scaling the normal to length one turns the plane's value at a point into a distance
            // in world units, which can then be compared with a radius.
            for (float& v : planes[p]) v /= len;
        }
    }
    // Builds each world matrix from its parent's on the way down. An inactive object ends the walk
    // for its whole subtree, while a disabled or hidden renderer drops only itself and its
    // children are still visited.
    void walk(const SceneObject& o, const Mat4& parent) {
        if (!o.activeSelf() || o.destroying()) return;
        const Transform& t = o.transform();
        const Mat4 world = parent * Mat4::trs(t.localPosition, t.localRotation, t.localScale);
        const Renderer* r = o.getComponent<Renderer>();
        if (r && r->isActiveAndEnabled() && r->visible && r->mesh && !r->mesh->vertices.empty() &&
            !o.getComponent<ParticleSystem>()) {
            const Mesh& m = *r->mesh;
            Vec3 c = world.transformPoint((m.boundsMin + m.boundsMax) * 0.5f);
            // Half the box's diagonal, scaled by the largest axis so that uneven scaling cannot
            // shrink the sphere below the mesh. A 2 x 2 x 1 box has a diagonal of 3, so at scale 3
            // the radius is 4.5.
            float radius = (m.boundsMax - m.boundsMin).length() * 0.5f * world.maxScale();
            // A layer distance above zero can only shorten the reach: with a draw distance of 300,
            // a layer value of 50 gives 50, 400 gives 300 and 0 gives 300. The clamp keeps the
            // index inside 0 to 31.
            float layerReach = camera.layerCullDistances[size_t(std::clamp(o.layer, 0, 31))];
            bool in =
                (c - view.eye).length() - radius <= (layerReach > 0 ? std::min(layerReach, reach) : reach);
            // A sphere is out only when it lies wholly behind some plane. With radius 2, a centre
            // 1.5 behind still counts as seen and one 2.5 behind does not.
            for (const auto& p : planes) in = in && p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] >= -radius;
            if (in) seen.insert(r);
        }
        for (const auto& ch : o.children()) walk(*ch, world);
    }
};

// Tries eight directions from each spot, so seven spots make 56 poses. The engine is left changed,
// with its detail groups off and the camera detached and moved, so callers give each scene a
// fixture of its own.
void expectCullingKeepsWhatIsSeen(Engine& e, const std::vector<Vec3>& spots, const char* scene) {
    const Camera* camera = activeCamera(e);
    ASSERT_NE(camera, nullptr) << scene;
    // Levels of detail aside: with their groups off, every level's renderers are candidates.
    for (LodGroup* g : e.findComponents<LodGroup>()) g->setEnabled(false);
    SceneObject* eye = camera->object();
    eye->setParent(nullptr);  // placed in the world as is
    RenderList list;
    size_t poses = 0, groupsLeftOut = 0, biggest = 0;
    for (Vec3 at : spots)
        for (float yaw : {0.0f, 75.0f, 160.0f, 250.0f})
            for (float pitch : {4.0f, 28.0f}) {
                eye->transform().localPosition = at;
                eye->transform().setLocalEulerAngles({pitch, yaw, 0});
                // No frame runs between placing the camera and building the list, so no script can
                // move the camera away from the pose under test.
                list.build(e, 16.0f / 9.0f);
                ASSERT_TRUE(list.hasCamera());
                // A set, because one renderer may put several items in the list. Particle systems
                // are left out here and in the walk alike.
                std::set<const Renderer*> drawn;
                for (const DrawItem& it : list.items())
                    if (!it.renderer->object()->getComponent<ParticleSystem>()) drawn.insert(it.renderer);
                Expected expected(list, *camera);
                for (const auto& root : e.roots()) expected.walk(*root, Mat4::identity());
                // Equality checks both directions: a renderer missing from the drawn set was
                // culled while in view, and an extra one was drawn although out of view or reach.
                ASSERT_EQ(drawn, expected.seen) << scene << " from " << at.x << ", " << at.y << ", " << at.z
                                                << " yaw " << yaw << " pitch " << pitch;
                ++poses;
                groupsLeftOut += size_t(list.culledGroups());
                biggest = std::max(biggest, drawn.size());
            }
    std::printf("%s: %zu poses, up to %zu renderers drawn, %zu cells left out in all\n", scene, poses,
                biggest, groupsLeftOut);
}

TEST(ViewCulling, TheWorldDrawsWhatTheViewMeetsInEveryMode) {
    for (auto mode :
         {AppOptions::PlayMode::Traffic, AppOptions::PlayMode::FreeRoam, AppOptions::PlayMode::Levels}) {
        GameFixture f(false);
        AppOptions options;
        options.play = mode;
        options.playLevel = 1;
        f.engine.seed(7);
        ASSERT_TRUE(PlayLaunch::start(f.engine, options));
        f.frames(2);
        // Without cells the comparison could pass while whole-cell culling was never exercised, so
        // their presence is required first.
        ASSERT_FALSE(f.engine.findComponents<CullBounds>().empty()) << "the world's cells carry bounds";
        // The town, the ring road, the hills and the quay, at street and roof height.
        const Camera* camera = activeCamera(f.engine);
        ASSERT_NE(camera, nullptr);
        // Copied before the helper detaches the camera, so the first spot is where the game itself
        // placed it.
        Vec3 start = camera->transform().position();
        expectCullingKeepsWhatIsSeen(
            f.engine,
            {start, {0, 2, 0}, {-300, 2, -40}, {250, 40, 300}, {-600, 15, 500}, {600, 3, -600}, {0, 120, 0}},
            mode == AppOptions::PlayMode::Traffic    ? "traffic"
            : mode == AppOptions::PlayMode::FreeRoam ? "free roam"
                                                     : "level 1");
    }
}

// Each scene has its own block, so the first engine is gone before the second is made.
TEST(ViewCulling, TheGarageAndTestLotDrawWhatTheViewMeet) {
    {
        GameFixture f(false);
        f.engine.scenes().loadNow(f.engine.scenes().indexOf(scenes::kCarSelection));
        f.frames(2);
        Vec3 at = activeCamera(f.engine)->transform().position();
        expectCullingKeepsWhatIsSeen(f.engine, {at, {0, 1.5f, 0}}, "garage");
    }
    {
        GameFixture f(false);
        f.engine.scenes().addScene(DriveTestScene::kName, [](Engine& e) { DriveTestScene::build(e, 3); });
        f.engine.scenes().loadNow(f.engine.scenes().indexOf(DriveTestScene::kName));
        f.frames(2);
        Vec3 at = activeCamera(f.engine)->transform().position();
        expectCullingKeepsWhatIsSeen(f.engine, {at, {0, 2, 30}, {20, 10, 80}}, "drive-test lot");
    }
}

}  // namespace
}  // namespace skid::test
