#pragma once
#include "platform/physics/Collider.h"

namespace skid {

// A capsule of `radius` and total `height` (end to end) along one axis of its object.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
    SKID_COMPONENT(CapsuleCollider)
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    float height() const { return height_; }
    Axis direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(Axis a);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, bool forBody) override;
    static void describe(TypeBuilder<CapsuleCollider>& t);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace skid
