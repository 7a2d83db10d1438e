/*
 * Fits a box and a layer mask to the meshes under an object. fit() clears both, then grow() walks
 * the subtree depth first, carrying the matrix into the root's space and widening the box in
 * place.
 */
#include "platform/render/CullBounds.h"

#include <algorithm>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace {

void grow(const SceneObject& o, const Mat4& toRoot, bool root, CullBounds& b, bool& any) {
    const Transform& t = o.transform();
    // The root's own transform is left out, since the box lives in the root's space.
    const Mat4 m = root ? toRoot : toRoot * Mat4::trs(t.localPosition, t.localRotation, t.localScale);
    for (const auto& c : o.components()) {
        const auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r || !r->mesh || r->mesh->vertices.empty()) continue;
        const Mesh& mesh = *r->mesh;
        const Vec3 centre = m.transformPoint((mesh.boundsMin + mesh.boundsMax) * 0.5f);
        // Half the diagonal times the largest scale: a 2x2x2 mesh scaled (1, 3, 1) gets 1.73 * 3 =
        // 5.2.
        const float radius = (mesh.boundsMax - mesh.boundsMin).length() * 0.5f * m.maxScale();
        const Vec3 reach{radius, radius, radius};
        // The first sphere replaces the zeroed box; merging with it would drag the origin in.
        b.min = any ? Vec3{std::min(b.min.x, centre.x - radius), std::min(b.min.y, centre.y - radius),
                           std::min(b.min.z, centre.z - radius)}
                    : centre - reach;
        b.max = any ? Vec3{std::max(b.max.x, centre.x + radius), std::max(b.max.y, centre.y + radius),
                           std::max(b.max.z, centre.z + radius)}
                    : centre + reach;
        // Clamped because shifting by a negative count or by 32 is undefined.
        b.layers |= 1u << std::clamp(o.layer, 0, 31);
        any = true;
    }
    for (const auto& ch : o.children()) grow(*ch, m, false, b, any);
}

}  // namespace

SKID_REGISTER_COMPONENT(CullBounds)

bool CullBounds::fit() {
    bool any = false;
    layers = 0;
    min = max = Vec3{};
    grow(*object(), Mat4::identity(), true, *this, any);
    return any;
}

void CullBounds::describe(TypeBuilder<CullBounds>& t) {
    t.field("min", &CullBounds::min).field("max", &CullBounds::max);
}

}  // namespace skid
