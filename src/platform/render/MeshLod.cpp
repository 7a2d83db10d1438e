#include "platform/render/MeshLod.h"

#include <meshoptimizer.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/Mat4.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace {

// The part's object's matrix in `root`'s space.
Mat4 toRoot(const SceneObject& root, const SceneObject* o) {
    Mat4 m = Mat4::identity();
    for (; o && o != &root; o = o->parent()) {
        const Transform& t = o->transform();
        m = Mat4::trs(t.localPosition, t.localRotation, t.localScale) * m;
    }
    return m;
}

}  // namespace

std::shared_ptr<Mesh> MeshLod::merge(const SceneObject& root, const std::vector<const Renderer*>& parts,
                                     const std::function<bool(const Renderer&)>& painted, const char* name) {
    auto out = std::make_shared<Mesh>();
    out->name = name;
    out->paintMask = true;
    for (const Renderer* r : parts) {
        if (!r->mesh || r->mesh->indices.empty()) continue;
        const Mesh& part = *r->mesh;
        const Mat4 m = toRoot(root, r->object());
        const bool paint = painted(*r);
        const Material* material = r->sharedMaterial(0).get();
        Color colour = !paint && material ? material->color() : Color::white();
        // Glass drawn solid stands in as the grey-blue of the sky it would mirror, as bright as
        // the glass looks at the distance the merged levels start (darker, a windscreen blinked
        // dark as a car drove off).
        if (!paint && material && material->shader == ShaderKind::Glass) {
            const Color tint =
                material->block().reflect.a > 0 ? material->block().reflect : Color{0.6f, 0.6f, 0.6f, 1};
            colour = {0.43f * tint.r, 0.46f * tint.g, 0.5f * tint.b, 1};
        }
        colour.a = paint ? 1.0f : 0.0f;
        const auto base = uint32_t(out->vertices.size());
        const bool tinted = part.colors.size() == part.vertices.size();
        for (size_t i = 0; i < part.vertices.size(); ++i) {
            const Vertex& v = part.vertices[i];
            out->vertices.push_back(
                {m.transformPoint(v.position), m.transformDirection(v.normal).normalized(), v.uv});
            const Color& k = tinted ? part.colors[i] : Color::white();
            out->colors.push_back({colour.r * k.r, colour.g * k.g, colour.b * k.b, colour.a});
        }
        for (uint32_t i : part.indices) out->indices.push_back(base + i);
    }
    out->touch();
    return out;
}

std::shared_ptr<Mesh> MeshLod::simplify(const Mesh& mesh, float keep, bool sloppy, const char* name) {
    const size_t count = mesh.indices.size(), vertices = mesh.vertices.size();
    auto out = std::make_shared<Mesh>();
    out->name = name;
    out->paintMask = mesh.paintMask;
    if (count == 0) return out;
    // The simplifier sees one vertex per position; the kept triangles draw the mesh's own.
    std::vector<uint32_t> welded(count);
    meshopt_generateShadowIndexBuffer(welded.data(), mesh.indices.data(), count, &mesh.vertices[0].position,
                                      vertices, sizeof(Vec3), sizeof(Vertex));
    const size_t target = std::max<size_t>(3, size_t(float(count / 3) * std::clamp(keep, 0.0f, 1.0f)) * 3);
    std::vector<uint32_t> kept(count);
    const float* positions = &mesh.vertices[0].position.x;
    size_t n = sloppy ? meshopt_simplifySloppy(kept.data(), welded.data(), count, positions, vertices,
                                               sizeof(Vertex), target, 1.0f, nullptr)
                      : meshopt_simplify(kept.data(), welded.data(), count, positions, vertices,
                                         sizeof(Vertex), target, 0.05f, 0, nullptr);
    kept.resize(n);
    // Each corner was kept as the first vertex at its position; of the vertices there, the one
    // whose normal faces the way its triangle does shades it, so hard edges stay hard.
    std::vector<uint32_t> rep(vertices, ~0u);
    for (size_t k = 0; k < count; ++k) rep[mesh.indices[k]] = welded[k];
    std::vector<std::vector<uint32_t>> at(vertices);
    for (uint32_t v = 0; v < vertices; ++v)
        if (rep[v] != ~0u) at[rep[v]].push_back(v);
    for (size_t k = 0; k + 2 < kept.size(); k += 3) {
        const Vec3 a = mesh.vertices[kept[k]].position, b = mesh.vertices[kept[k + 1]].position,
                   c = mesh.vertices[kept[k + 2]].position;
        Vec3 face = (b - a).cross(c - a);
        Vec3 around;
        for (int j = 0; j < 3; ++j) around = around + mesh.vertices[kept[k + size_t(j)]].normal;
        if (face.dot(around) < 0) face = face * -1.0f;
        face = face.normalized();
        for (int j = 0; j < 3; ++j) {
            uint32_t& corner = kept[k + size_t(j)];
            const std::vector<uint32_t>& same = at[corner];
            float best = -2;
            for (uint32_t v : same) {
                const float d = mesh.vertices[v].normal.dot(face);
                if (d > best) best = d, corner = v;
            }
        }
    }
    meshopt_optimizeVertexCache(kept.data(), kept.data(), kept.size(), vertices);
    // Only the vertices still used, in the order they are first drawn.
    std::vector<uint32_t> remap(vertices);
    const size_t used = meshopt_optimizeVertexFetchRemap(remap.data(), kept.data(), kept.size(), vertices);
    out->vertices.resize(used);
    if (!mesh.colors.empty()) out->colors.resize(used);
    for (size_t i = 0; i < vertices; ++i) {
        if (remap[i] == ~0u) continue;
        out->vertices[remap[i]] = mesh.vertices[i];
        if (!mesh.colors.empty()) out->colors[remap[i]] = mesh.colors[i];
    }
    out->indices.resize(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) out->indices[i] = remap[kept[i]];
    out->touch();
    return out;
}

}  // namespace skid
