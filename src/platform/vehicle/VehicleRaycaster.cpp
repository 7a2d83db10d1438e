#include "platform/vehicle/VehicleRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"

namespace skid {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    Vec3 a = bt::vec(from), d = bt::vec(to) - a;
    float len = d.length();
    Hit& record = hits_[count_ < kRays ? count_++ : kRays - 1];
    record = {from, nullptr};
    if (!(len > 1e-12f)) return nullptr;  // no direction to cast in
    // The ray as the world's raycast makes it from a start, a direction and a length.
    const btVector3 end = bt::vec(a + d / len * len);
    uint32_t mask = world_.layers().maskOf(chassis_.object()->layer);
    float fraction;
    Vec3 normal;
    Collider* hit = world_.raycastSegment(from, end, mask, false, &chassis_, fraction, normal);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(end, fraction);
    result.m_hitNormalInWorld = bt::vec(normal.normalized());
    result.m_distFraction = fraction * len / len;  // the raycast's distance over the length
    record.collider = hit;
    // The vehicle only needs something that is not null; it treats the ground as fixed.
    return hit;
}

Collider* VehicleRaycaster::newestFrom(const btVector3& from) const {
    for (int i = count_; i-- > 0;)
        if (hits_[i].from == from) return hits_[i].collider;
    return nullptr;
}

}  // namespace skid
