#pragma once
// Base of the collider components: a shape at its object (offset by `center`), solid or a
// trigger volume. A solid collider under a Rigidbody (on its object or a parent's) becomes
// part of that body; one without a body is static scenery. A trigger is always its own
// volume that follows its object and reports what enters, stays and leaves.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace skid {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body this collider moves with (null for static scenery), as of the last physics step.
    Rigidbody* attachedRigidbody() const { return attached_; }

    // The Bullet shape for this collider's size at the given world scale (without `center`).
    // `forBody`: the shape goes into a moving body, so it must be convex.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, bool forBody) = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Shape parameters changed: the world rebuilds this collider before the next step.
    void changed();

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    Vec3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    bool dirty_ = true;
    Rigidbody* attached_ = nullptr;            // nearest enabled body above, or on, this object
    bool inCompound_ = false;                  // part of attached_'s shape (solid colliders under a body)
    std::unique_ptr<btCollisionShape> shape_;  // own shape: static scenery and triggers
    std::unique_ptr<btCollisionObject> standalone_;  // own collision object: same
    Vec3 builtPosition_, builtScale_;
    Quat builtRotation_;
    int builtLayer_ = -1;
};

}  // namespace skid
