/*
 * Moves a car back onto the closest road, combining the stored centre lines with a downward ray
 * that finds the height of the surface. The checks that can refuse come before the first change to
 * the body, so a failed attempt leaves the car as it was.
 */
#include "content/world/RoadNetwork.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(RoadNetwork)

Handle<RoadNetwork> RoadNetwork::instance;

void RoadNetwork::describe(TypeBuilder<RoadNetwork>& t) {
    t.field("roads", [](const RoadNetwork& r) { return FieldValue::ofNumber(double(r.lines.size())); });
    t.instance(&RoadNetwork::instance);
}

void RoadNetwork::onDestroy() {
    // A newer component may have taken the handle in awake, so only its current holder clears it.
    if (instance.get() == this) instance.reset();
}

bool RoadNetwork::placeOnRoad(VehicleController& car) const {
    Rigidbody* body = car.body();
    if (!body) return false;
    const Vec3 from = car.transform().position();
    const world::RoadPoint road = world::nearestRoad(lines, {from.x, from.z});
    // The negated test refuses a NaN distance too, which a plain > would let through.
    if (!(road.distance <= kReach)) return false;
    // The road's surface under the point: the first solid thing down from well above it.
    RaycastHit hit;
    const Vec3 above{road.at.x, std::max(from.y, 0.0f) + 40, road.at.y};
    if (!PhysicsWorld::of(engine()).raycast(above, {0, -1, 0}, hit, 200, PhysicsWorld::kDefaultRaycastLayers,
                                            false, body))
        return false;
    Vec3 f = car.transform().forward();
    Vec2 along = road.along;
    if (f.x * along.x + f.z * along.y < 0) along = along * -1;
    // With x first, atan2 gives 0 for a road along +z and 90 for one along +x.
    const float heading = std::atan2(along.x, along.y) * 57.29578f;
    body->teleport(hit.point + Vec3{0, 0.6f, 0}, Quat::euler(0, heading, 0));
    body->setVelocity({});
    body->setAngularVelocity({});
    if (VehicleCamera* cam = VehicleCamera::instance.get())
        if (cam->target.get() == &car) cam->snap();
    return true;
}

}  // namespace skid
