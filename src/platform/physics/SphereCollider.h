#pragma once
#include "platform/physics/Collider.h"

namespace skid {

// A ball of `radius` centred on `center`; scaled by the largest axis of its object's scale.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
    SKID_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, bool forBody) override;
    static void describe(TypeBuilder<SphereCollider>& t);

private:
    float radius_ = 0.5f;
};

}  // namespace skid
