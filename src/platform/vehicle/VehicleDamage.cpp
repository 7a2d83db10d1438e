/*
 * Dents panel meshes in place and can undo it from saved positions. addPanel() stores a copy of
 * the vertex positions beside the shared mesh, hit() pushes nearby vertices and raises the damage
 * total, and repair() writes the copies back and clears the total. Normals are recomputed and
 * touch() is called only on meshes that changed.
 */
#include "platform/vehicle/VehicleDamage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"

namespace skid {

// The positions at this call become the undamaged shape, so add a panel before its first dent. The
// mesh must not gain vertices afterwards, because hit() looks up an original for each one.
void VehicleDamage::addPanel(SceneObject& part, std::shared_ptr<Mesh> mesh) {
    if (!mesh) return;
    Panel p{&part, mesh, {}};
    p.original.reserve(mesh->vertices.size());
    for (const Vertex& v : mesh->vertices) p.original.push_back(v.position);
    panels_.push_back(std::move(p));
}

bool VehicleDamage::hit(Vec3 point, Vec3 direction, float deltaV) {
    if (deltaV < kThreshold) return false;
    // At 5 m/s the depth is 0.11 and the reach 0.85 m; a vertex halfway out has k = 0.5 and takes
    // a quarter of the depth, 0.0275.
    float depth = std::min(kMaxDent, (deltaV - kThreshold) * 0.03f + 0.02f);
    float reach = std::min(1.4f, 0.45f + deltaV * 0.08f);
    bool dented = false;
    for (Panel& p : panels_) {
        SceneObject* part = p.part.get();
        if (!part) continue;
        const Transform& t = part->transform();
        Vec3 local = t.inverseTransformPoint(point);
        Vec3 dir = t.inverseTransformDirection(direction).normalized();
        Vec3 s = t.lossyScale();
        bool moved = false;
        for (size_t i = 0; i < p.mesh->vertices.size(); ++i) {
            Vec3& v = p.mesh->vertices[i].position;
            // Distances in metres, whatever the panel's scale.
            float d = (v - local).scaled(s).length();
            if (d >= reach) continue;
            float k = 1.0f - d / reach;
            Vec3 next = v + dir * (depth * k * k);
            Vec3 off = (next - p.original[i]).scaled(s);
            // The cap applies to the total offset from the original, so repeated hits cannot add
            // up past it. An axis scaled to almost zero gets no offset, which avoids dividing by
            // zero.
            if (off.length() > kMaxDent) {
                Vec3 capped = off.normalized() * kMaxDent;
                auto back = [](float m, float scale) { return std::fabs(scale) > 1e-6f ? m / scale : 0.0f; };
                next = p.original[i] + Vec3{back(capped.x, s.x), back(capped.y, s.y), back(capped.z, s.z)};
            }
            v = next;
            moved = true;
        }
        if (moved) {
            recomputeNormals(*p.mesh);
            p.mesh->touch();
            dented = true;
        }
    }
    // Counted once per hit, however many panels moved; a full-depth hit adds 1/6.
    if (dented) amount_ = std::min(1.0f, amount_ + depth / (kMaxDent * 6));
    return dented;
}

void VehicleDamage::repair() {
    for (Panel& p : panels_) {
        bool changed = false;
        for (size_t i = 0; i < p.mesh->vertices.size() && i < p.original.size(); ++i) {
            if (!(p.mesh->vertices[i].position == p.original[i])) changed = true;
            p.mesh->vertices[i].position = p.original[i];
        }
        if (changed) {
            recomputeNormals(*p.mesh);
            p.mesh->touch();
        }
    }
    amount_ = 0;
}

// Cross products are summed unnormalised, so larger triangles weigh more at a shared vertex.
void VehicleDamage::recomputeNormals(Mesh& m) {
    for (Vertex& v : m.vertices) v.normal = {};
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (a >= m.vertices.size() || b >= m.vertices.size() || c >= m.vertices.size()) continue;
        Vec3 n = (m.vertices[b].position - m.vertices[a].position)
                     .cross(m.vertices[c].position - m.vertices[a].position);
        m.vertices[a].normal += n;
        m.vertices[b].normal += n;
        m.vertices[c].normal += n;
    }
    for (Vertex& v : m.vertices) v.normal = v.normal.normalized();
}

}  // namespace skid
