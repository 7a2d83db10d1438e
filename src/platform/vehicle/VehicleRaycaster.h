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
    // The collider the last ray from `from` hit (the vehicle keeps only that it hit something),
    // or null. Valid until the end of the frame.
    Collider* hitFrom(const btVector3& from) const;

private:
    struct Hit {
        btVector3 from{0, 0, 0};
        Collider* collider = nullptr;
    };
    Hit hits_[8];  // one per wheel, the newest over the oldest
    unsigned next_ = 0;
    PhysicsWorld& world_;
    const Rigidbody& chassis_;
};

}  // namespace skid
