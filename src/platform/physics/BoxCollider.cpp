/*
 * Turns a box size and its object's scale into a Bullet box shape; setSize stores the new size and
 * flags the collider for a rebuild through changed().
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace skid {

SKID_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::setSize(Vec3 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale, bool) {
    // btBoxShape takes half extents. Absolute values let a mirrored object work: size 2 at scale
    // -3 gives 3.
    Vec3 half = size_.scaled({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
    // Bullet keeps a collision margin inside the box; a sliver of a box would be all margin.
    const float kMin = 0.005f;
    half = {std::fmax(half.x, kMin), std::fmax(half.y, kMin), std::fmax(half.z, kMin)};
    auto shape = std::make_unique<btBoxShape>(bt::vec(half));
    // The margin shrinks with the thinnest side: half extent 0.005 gives 0.001, and from 0.2 up it
    // stays 0.04.
    float m = std::fmin(0.04f, 0.2f * std::fmin(half.x, std::fmin(half.y, half.z)));
    shape->setMargin(m);
    return shape;
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", [](const BoxCollider& c) { return fieldOf(c.size()); });
    t.field("isTrigger", [](const BoxCollider& c) { return FieldValue::ofBool(c.isTrigger()); });
}

}  // namespace skid
