/*
 * Gathers quads, triangles, boxes, prisms and copies of other meshes into one mesh, which finish()
 * hands over. Colour and contact shade are settings that apply to what is added after them, the
 * shade to boxes and prisms alone. Each added vertex gets a colour entry at the same index, and
 * shading and copying rely on the two lists staying equally long. After finish() the builder holds
 * a fresh mesh and can be used again.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skid {

void MeshBuilder::setColor(Color c) {
    color_ = c;
    // Records that a colour was asked for, even white, so that finish() keeps the colour list.
    colored_ = true;
}

void MeshBuilder::setContactShade(float depth, float reach) {
    shadeDepth_ = std::clamp(depth, 0.0f, 1.0f);
    // The reach is a divisor in shadeBase, so it must stay above zero.
    shadeReach_ = std::max(reach, 0.01f);
}

// Darkens the vertices from first to the end, strongest at the lowest of them. Callers note the
// vertex count before adding a shape and pass it here afterwards, so earlier shapes keep their
// colours.
void MeshBuilder::shadeBase(size_t first) {
    Mesh& m = *mesh_;
    if (shadeDepth_ <= 0 || first >= m.vertices.size()) return;
    float lo = m.vertices[first].position.y, hi = lo;
    for (size_t i = first; i < m.vertices.size(); ++i) {
        lo = std::min(lo, m.vertices[i].position.y);
        hi = std::max(hi, m.vertices[i].position.y);
    }
    // Colour is blended between vertices, so on a tall wall the shade would spread far above the
    // reach; it is weakened to make up for that. Depth 0.5 and reach 0.6 on a height of 3 leave
    // 0.5 * 0.2 = 0.1 at the foot.
    const float depth = shadeDepth_ * std::min(1.0f, shadeReach_ / std::max(hi - lo, 1e-3f));
    for (size_t i = first; i < m.vertices.size(); ++i) {
        // Falls from 1 at the lowest point to 0 at the reach: with a reach of 0.6, a vertex 0.3 up
        // gets half the shade.
        float t = std::clamp(1 - (m.vertices[i].position.y - lo) / shadeReach_, 0.0f, 1.0f);
        float k = 1 - depth * t;
        Color& c = m.colors[i];
        c = {c.r * k, c.g * k, c.b * k, c.a};
    }
}

void MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv) {
    mesh_->vertices.push_back({p, n, uv});
    mesh_->colors.push_back(color_);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 uvScale) {
    quad(a, b, c, d, normal, {0, 0}, {uvScale.x, 0}, {uvScale.x, uvScale.y}, {0, uvScale.y});
}

// Corners must follow the edge, since both triangles share the a to c diagonal, but may run either
// way round: the given normal decides which side is the front.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    Mesh& m = *mesh_;
    uint32_t base = uint32_t(m.vertices.size());
    vertex(a, n, ua);
    vertex(b, n, ub);
    vertex(c, n, uc);
    vertex(d, n, ud);
    // The engine's front faces wind so that (b - a) x (c - a) points out of them.
    if ((b - a).cross(c - a).dot(n) >= 0)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    Mesh& m = *mesh_;
    // Here the corner order decides the front, unlike a quad, where the normal is given.
    Vec3 n = (b - a).cross(c - a).normalized();
    uint32_t base = uint32_t(m.vertices.size());
    vertex(a, n, ua);
    vertex(b, n, ub);
    vertex(c, n, uc);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::box(Vec3 centre, Vec3 size, Quat rot, bool worldUv, float uvTile, bool bottom) {
    const size_t first = mesh_->vertices.size();
    Vec3 h = size * 0.5f;
    Vec3 ax = rot.rotate({1, 0, 0}), ay = rot.rotate({0, 1, 0}), az = rot.rotate({0, 0, 1});
    // Maps corner signs of -1 or 1 to points of the rotated box, so the faces below can be written
    // as for an unrotated one.
    auto p = [&](float x, float y, float z) {
        return centre + ax * (x * h.x) + ay * (y * h.y) + az * (z * h.z);
    };
    float t = uvTile > 0 ? uvTile : 1;
    // With world UVs a face 4 wide and 2 high at a tile of 2 repeats the texture 2 by 1 times;
    // otherwise it is stretched over the face once.
    Vec2 sx{worldUv ? size.x / t : 1, worldUv ? size.y / t : 1};  // faces across x, up y
    Vec2 sz{worldUv ? size.z / t : 1, worldUv ? size.y / t : 1};
    Vec2 top{worldUv ? size.x / t : 1, worldUv ? size.z / t : 1};
    quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), az, sx);
    quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), -az, sx);
    quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), ax, sz);
    quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), -ax, sz);
    quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), ay, top);
    if (bottom) quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), -ay, top);
    shadeBase(first);
}

// Stands on base, the centre of its foot, with its corners at distance r. The flats lie closer:
// with 4 sides and r = 1 they are about 0.707 from the axis. Asking for caps closes the top and
// leaves the foot open.
void MeshBuilder::prism(Vec3 base, float r, float height, int sides, bool caps) {
    const float pi = std::numbers::pi_v<float>;
    const size_t first = mesh_->vertices.size();
    // Two sides would also break the normal below, as opposite directions add up to zero.
    sides = sides < 3 ? 3 : sides;
    Vec3 top = base + Vec3{0, height, 0};
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * pi * float(i) / float(sides), a1 = 2 * pi * float(i + 1) / float(sides);
        Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        // One normal halfway between the two edges gives each side a flat, faceted look.
        Vec3 n = (d0 + d1).normalized();
        quad(base + d0 * r, base + d1 * r, top + d1 * r, top + d0 * r, n);
        if (caps) {
            Mesh& m = *mesh_;
            uint32_t b = uint32_t(m.vertices.size());
            vertex(top, {0, 1, 0}, {0.5f, 0.5f});
            vertex(top + d0 * r, {0, 1, 0}, {0, 0});
            vertex(top + d1 * r, {0, 1, 0}, {1, 0});
            Vec3 a = m.vertices[b].position, bb = m.vertices[b + 1].position, c = m.vertices[b + 2].position;
            if ((bb - a).cross(c - a).y >= 0)
                m.indices.insert(m.indices.end(), {b, b + 1, b + 2});
            else
                m.indices.insert(m.indices.end(), {b, b + 2, b + 1});
        }
    }
    shadeBase(first);
}

// Copies a mesh in at the given placement, tinting its own colours with the current one, or using
// the current one alone if it has none.
void MeshBuilder::append(const Mesh& src, const Mat4& placement) {
    Mesh& m = *mesh_;
    uint32_t base = uint32_t(m.vertices.size());
    const bool ownColors = src.colors.size() == src.vertices.size();
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        const Vertex& v = src.vertices[i];
        m.vertices.push_back({placement.transformPoint(v.position),
                              placement.transformDirection(v.normal).normalized(), v.uv});
        // Keep the colours in step with the vertices, or the whole mesh would lose them.
        Color c = color_;
        if (ownColors)
            c = {c.r * src.colors[i].r, c.g * src.colors[i].g, c.b * src.colors[i].b, c.a * src.colors[i].a};
        m.colors.push_back(c);
    }
    // Source indices count from its own first vertex: with 8 vertices already here, index 2
    // becomes 10.
    for (uint32_t i : src.indices) m.indices.push_back(base + i);
}

std::shared_ptr<Mesh> MeshBuilder::finish(std::string name) {
    auto out = std::move(mesh_);
    // The old mesh now belongs to the caller, so a new one is needed before anything else is
    // added.
    mesh_ = std::make_shared<Mesh>();
    if (!colored_) out->colors.clear();
    // Colour goes back to its start for the next mesh, while the contact shade settings carry
    // over.
    colored_ = false;
    color_ = Color::white();
    out->name = std::move(name);
    out->touch();
    return out;
}

}  // namespace skid
