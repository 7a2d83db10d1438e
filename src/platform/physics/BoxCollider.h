#pragma once
#include "platform/physics/Collider.h"

namespace skid {

// A box of `size` (in its object's units) centred on `center`.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
    SKID_COMPONENT(BoxCollider)
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, bool forBody) override;
    static void describe(TypeBuilder<BoxCollider>& t);

private:
    Vec3 size_ = Vec3::one();
};

}  // namespace skid
