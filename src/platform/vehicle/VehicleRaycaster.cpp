#include "platform/vehicle/VehicleRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"

namespace skid {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    Vec3 a = bt::vec(from), b = bt::vec(to);
    Vec3 d = b - a;
    float len = d.length();
    Hit& record = hits_[next_++ % 8];
    record = {from, nullptr};
    if (len <= 0) return nullptr;
    uint32_t mask = world_.layers().maskOf(chassis_.object()->layer);
    RaycastHit hit;
    if (!world_.raycast(a, d, hit, len, mask, false, &chassis_)) return nullptr;
    result.m_hitPointInWorld = bt::vec(hit.point);
    result.m_hitNormalInWorld = bt::vec(hit.normal);
    result.m_distFraction = hit.distance / len;
    record.collider = hit.collider;
    // The vehicle only needs something that is not null; it treats the ground as fixed.
    return hit.collider;
}

Collider* VehicleRaycaster::hitFrom(const btVector3& from) const {
    for (const Hit& h : hits_)
        if (h.from == from) return h.collider;
    return nullptr;
}

}  // namespace skid
