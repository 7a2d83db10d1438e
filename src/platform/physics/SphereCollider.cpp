/*
 * Turns a radius and an object's scale into a Bullet sphere shape, calling changed() whenever the
 * radius is set.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace skid {

SKID_REGISTER_COMPONENT(SphereCollider)

void SphereCollider::setRadius(float r) {
    radius_ = std::fabs(r);
    changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale, bool) {
    float s = std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
    // At scale (1, -3, 2) a radius of 0.5 gives 1.5; the floor keeps a zero scale from making an
    // empty ball.
    return std::make_unique<btSphereShape>(std::fmax(radius_ * s, 0.005f));
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("radius", [](const SphereCollider& c) { return FieldValue::ofNumber(c.radius()); });
}

}  // namespace skid
