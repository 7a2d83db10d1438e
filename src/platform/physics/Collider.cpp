/*
 * Holds the settings shared by all colliders and tells the physics world when they change.
 * Enabling registers with the world, while disabling and destruction report back only if world_ is
 * set.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace skid {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->colliderDisabled(*this);
}

void Collider::setTrigger(bool trigger) {
    // An unchanged value returns early and so avoids a needless rebuild.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    changed();
}

void Collider::setCenter(Vec3 center) {
    if (center_ == center) return;
    center_ = center;
    changed();
}

void Collider::setFriction(float f) {
    friction_ = f < 0 ? 0 : f;
    changed();
}

void Collider::setBounciness(float b) {
    // Kept within 0 to 1: 1.5 becomes 1.
    bounciness_ = b < 0 ? 0 : (b > 1 ? 1 : b);
    changed();
}

void Collider::onEnable() {
    PhysicsWorld::of(engine()).colliderEnabled(*this);
}

void Collider::onDisable() {
    if (world_) world_->colliderDisabled(*this);
}

void Collider::changed() {
    dirty_ = true;
    if (world_) world_->structureChanged();
}

}  // namespace skid
