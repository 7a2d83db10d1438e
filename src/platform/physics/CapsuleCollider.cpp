/*
 * Turns a radius, a total height and an axis into one of Bullet's three capsule shapes. The
 * setters store their value and call changed(), so the new shape appears when the collider is next
 * rebuilt.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace skid {

SKID_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::setRadius(float r) {
    radius_ = std::fabs(r);
    changed();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::fabs(h);
    changed();
}

void CapsuleCollider::setDirection(Axis a) {
    direction_ = a;
    changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale, bool) {
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float along = direction_ == Axis::X ? s.x : direction_ == Axis::Y ? s.y : s.z;
    // A capsule's cross-section must stay round, so under uneven scale the larger of the two
    // sideways factors sets the radius.
    float across = direction_ == Axis::X   ? std::fmax(s.y, s.z)
                   : direction_ == Axis::Y ? std::fmax(s.x, s.z)
                                           : std::fmax(s.x, s.y);
    // Bullet's height leaves out the round ends: radius 0.5 and height 2 at scale 1 give a
    // straight part of 1.
    float r = std::fmax(radius_ * across, 0.005f);
    // The straight part between the two half balls; a capsule shorter than its width is a ball.
    float straight = std::fmax(height_ * along - 2 * r, 0.0f);
    switch (direction_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case Axis::Y:
            return std::make_unique<btCapsuleShape>(r, straight);
        case Axis::Z:
            // Z leaves the switch for the return below, so every path returns a shape.
            break;
    }
    return std::make_unique<btCapsuleShapeZ>(r, straight);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", [](const CapsuleCollider& c) { return FieldValue::ofNumber(c.radius()); });
    t.field("height", [](const CapsuleCollider& c) { return FieldValue::ofNumber(c.height()); });
}

}  // namespace skid
