/*
 * Turns a new press into a route point: the press is placed on the camera's near plane, a ray goes
 * straight down from there, and the hit becomes a child of this object.
 */
#include "gameplay/PointsCreator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasSize.h"

namespace skid {

SKID_REGISTER_COMPONENT(PointsCreator)

void PointsCreator::describe(TypeBuilder<PointsCreator>& t) {
    t.field("pathPoint", &PointsCreator::pathPoint).field("points", [](const PointsCreator& p) {
        return FieldValue::ofNumber(double(p.object()->childCount()));
    });
}

// Maps the canvas to -1..1 with y flipped, as canvas y grows downward: on 800 x 600, point (600,
// 150) gives x = 0.5, y = 0.5. These scale the near plane's half sizes.
Vec3 PointsCreator::screenToWorld(const Camera& cam, Vec2 p) {
    const Transform& t = cam.transform();
    const Vec2 size = CanvasSize::of(cam.engine());  // the canvas spans the 3D view
    float x = p.x / size.x * 2 - 1, y = 1 - p.y / size.y * 2;
    float halfH = cam.nearClip * std::tan(radians(cam.verticalFov(size.x / size.y) * 0.5f));
    float halfW = halfH * size.x / size.y;
    Vec3 right = t.transformDirection({1, 0, 0});
    return t.position() + t.forward() * cam.nearClip + right * (x * halfW) + t.up() * (y * halfH);
}

void PointsCreator::update() {
    Camera* cam = Cam.get();
    if (!cam) return;
    for (const Touch& touch : engine().input().touches()) {
        if (touch.fingerId != 0 || touch.phase != TouchPhase::Began) continue;
        RaycastHit hit;
        Vec3 from = screenToWorld(*cam, touch.position);
        // No ground within 1000 units below means no point is made.
        if (!PhysicsWorld::of(engine()).raycast(from, {0, -1, 0}, hit, 1000.0f)) continue;
        if (SceneObject* point = engine().scenes().instantiate(pathPoint, hit.point))
            point->setParent(object());
    }
}

}  // namespace skid
