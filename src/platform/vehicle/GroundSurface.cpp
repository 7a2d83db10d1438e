/*
 * Turns the ground under a wheel into a surface number or name. A WheelGround resolves its ground
 * once and then asks for a number at each point, while surfaceAt looks the component up on every
 * call.
 */
#include "platform/vehicle/GroundSurface.h"

#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

SKID_REGISTER_COMPONENT(GroundSurface)

void GroundSurface::describe(TypeBuilder<GroundSurface>& t) {
    t.field("paved", &GroundSurface::paved);
    t.field("unpaved", &GroundSurface::unpaved);
}

int GroundSurface::idAt(Vec3 point) const {
    if (isPaved && isPaved(point)) {
        // Below zero means not looked up yet; once a number is stored, renaming the surface no
        // longer changes it.
        if (pavedId_ < 0) pavedId_ = VehicleSettings::surfaceId(paved);
        return pavedId_;
    }
    if (unpavedId_ < 0) unpavedId_ = VehicleSettings::surfaceId(unpaved);
    return unpavedId_;
}

void WheelGround::resolve(const SceneObject* ground) {
    varying = ground ? ground->getComponent<GroundSurface>() : nullptr;
    plain = ground && !varying ? VehicleSettings::surfaceId(ground->tag) : 0;
}

std::string_view surfaceAt(const SceneObject* ground, Vec3 point) {
    if (!ground) return {};
    if (const GroundSurface* s = ground->getComponent<GroundSurface>()) return s->at(point);
    return ground->tag;
}

}  // namespace skid
