#pragma once
// The ground probe of a car's wheels: the world's ray cast, passing through the car's own
// body and through trigger volumes, and seeing only the layers the car collides with.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace skid {

class Collider;

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(PhysicsWorld& world, const Rigidbody& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // A new step: the rays of the last one are forgotten, and with them what they hit.
    void beginStep() { count_ = 0; }
    // The collider this step's newest ray from `from` hit (the vehicle keeps only that it hit
    // something), or null. The vehicle casts one ray a wheel, in order: `wheel` is looked at first.
    Collider* hitFrom(const btVector3& from, int wheel) const {
        if (wheel >= 0 && wheel < count_ && hits_[wheel].from == from) return hits_[wheel].collider;
        return newestFrom(from);
    }

private:
    Collider* newestFrom(const btVector3& from) const;
    struct Hit {
        btVector3 from{0, 0, 0};
        Collider* collider = nullptr;
    };
    static constexpr int kRays = 8;
    Hit hits_[kRays];  // this step's rays in the order cast; more than fit share the last
    int count_ = 0;
    PhysicsWorld& world_;
    const Rigidbody& chassis_;
};

}  // namespace skid
