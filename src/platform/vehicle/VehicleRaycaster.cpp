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
    if (len <= 0) return nullptr;
    uint32_t mask = world_.layers().maskOf(chassis_.object()->layer);
    RaycastHit hit;
    if (!world_.raycast(a, d, hit, len, mask, false, &chassis_)) return nullptr;
    result.m_hitPointInWorld = bt::vec(hit.point);
    result.m_hitNormalInWorld = bt::vec(hit.normal);
    result.m_distFraction = hit.distance / len;
    // The vehicle only needs something that is not null; it treats the ground as fixed.
    return hit.collider;
}

}  // namespace skid
