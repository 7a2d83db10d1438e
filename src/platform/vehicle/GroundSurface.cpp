/*
 * Resolves the name of the surface under a point. The returned view borrows its characters from
 * the component or the object, so it must not outlive them.
 */
#include "platform/vehicle/GroundSurface.h"

#include "platform/core/SceneObject.h"

namespace skid {

SKID_REGISTER_COMPONENT(GroundSurface)

void GroundSurface::describe(TypeBuilder<GroundSurface>& t) {
    t.field("paved", &GroundSurface::paved);
    t.field("unpaved", &GroundSurface::unpaved);
}

std::string_view surfaceAt(const SceneObject* ground, Vec3 point) {
    if (!ground) return {};
    if (const GroundSurface* s = ground->getComponent<GroundSurface>()) return s->at(point);
    return ground->tag;
}

}  // namespace skid
