#include "content/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace skid {
namespace {

// A grid of (su + 1) x (sv + 1) vertices at f(u, v), u and v in 0..1, with triangles wound so
// that their normals point along `outward`.
void grid(Mesh& m, int su, int sv, const std::function<Vec3(float, float)>& f, Vec3 outward) {
    uint32_t base = uint32_t(m.vertices.size());
    for (int j = 0; j <= sv; ++j)
        for (int i = 0; i <= su; ++i) {
            float u = float(i) / float(su), v = float(j) / float(sv);
            m.vertices.push_back({f(u, v), outward, {u, v}});
        }
    auto at = [&](int i, int j) { return base + uint32_t(j * (su + 1) + i); };
    Vec3 a = f(0, 0), b = f(1, 0), c = f(0, 1);
    bool flip = (b - a).cross(c - a).dot(outward) < 0;
    for (int j = 0; j < sv; ++j)
        for (int i = 0; i < su; ++i) {
            uint32_t p = at(i, j), q = at(i + 1, j), r = at(i + 1, j + 1), s = at(i, j + 1);
            if (flip)
                m.indices.insert(m.indices.end(), {p, s, r, p, r, q});
            else
                m.indices.insert(m.indices.end(), {p, q, r, p, r, s});
        }
}

void normals(Mesh& m) {
    for (Vertex& v : m.vertices) v.normal = {};
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
               &c = m.vertices[m.indices[i + 2]];
        Vec3 n = (b.position - a.position).cross(c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : m.vertices) v.normal = v.normal.normalized();
}

}  // namespace

std::shared_ptr<Mesh> CarMeshes::panel(float L, float W, float H, float noseDrop, float noseLength,
                                       float tailDrop, float tailLength) {
    auto m = std::make_shared<Mesh>();
    m->name = "panel";
    const float zf = L * 0.5f, zb = -L * 0.5f, x = W * 0.5f;
    auto top = [=](float z) {
        float y = H;
        if (noseLength > 0 && z > zf - noseLength) y -= noseDrop * (z - (zf - noseLength)) / noseLength;
        if (tailLength > 0 && z < zb + tailLength) y -= tailDrop * ((zb + tailLength) - z) / tailLength;
        return std::max(y, H * 0.15f);
    };
    const int sl = 10, sw = 4, sh = 2;
    auto zAt = [=](float u) { return zb + (zf - zb) * u; };
    grid(*m, sl, sw,
         [=](float u, float v) {
             float z = zAt(u);
             return Vec3{-x + 2 * x * v, top(z), z};
         },
         {0, 1, 0});
    grid(*m, sl, sw, [=](float u, float v) { return Vec3{-x + 2 * x * v, 0, zAt(u)}; }, {0, -1, 0});
    grid(*m, sl, sh,
         [=](float u, float v) {
             float z = zAt(u);
             return Vec3{x, top(z) * v, z};
         },
         {1, 0, 0});
    grid(*m, sl, sh,
         [=](float u, float v) {
             float z = zAt(u);
             return Vec3{-x, top(z) * v, z};
         },
         {-1, 0, 0});
    grid(*m, sw, sh, [=](float u, float v) { return Vec3{-x + 2 * x * u, top(zf) * v, zf}; }, {0, 0, 1});
    grid(*m, sw, sh, [=](float u, float v) { return Vec3{-x + 2 * x * u, top(zb) * v, zb}; }, {0, 0, -1});
    normals(*m);
    m->touch();
    return m;
}

std::shared_ptr<Mesh> CarMeshes::cabin(float L, float W, float tl, float tw, float off, float H) {
    auto m = std::make_shared<Mesh>();
    m->name = "cabin";
    Vec3 b[4] = {{-W / 2, 0, L / 2}, {W / 2, 0, L / 2}, {W / 2, 0, -L / 2}, {-W / 2, 0, -L / 2}};
    Vec3 t[4] = {{-tw / 2, H, off + tl / 2},
                 {tw / 2, H, off + tl / 2},
                 {tw / 2, H, off - tl / 2},
                 {-tw / 2, H, off - tl / 2}};
    auto quad = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward) {
        grid(
            *m, 1, 1, [=](float u, float v) { return lerp(lerp(p0, p1, u), lerp(p3, p2, u), v); }, outward);
    };
    quad(b[0], b[1], t[1], t[0], {0, 0.4f, 1});   // windscreen
    quad(b[2], b[3], t[3], t[2], {0, 0.4f, -1});  // rear window
    quad(b[1], b[2], t[2], t[1], {1, 0.2f, 0});   // right side
    quad(b[3], b[0], t[0], t[3], {-1, 0.2f, 0});  // left side
    quad(t[0], t[1], t[2], t[3], {0, 1, 0});      // top (under the roof panel)
    normals(*m);
    m->touch();
    return m;
}

std::shared_ptr<const Mesh> CarMeshes::cone() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "cone";
        const int n = 20;
        const float pi = std::numbers::pi_v<float>;
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * pi * float(i) / n, a1 = 2 * pi * float(i + 1) / n;
            Vec3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)},
                p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
            Vec3 tip{0, 1, 0};
            uint32_t v = uint32_t(m->vertices.size());
            Vec3 nrm = (p1 - p0).cross(tip - p0).normalized();
            if (nrm.dot(p0 + p1) < 0) nrm = -nrm;
            m->vertices.push_back({p0, nrm, {0, 0}});
            m->vertices.push_back({p1, nrm, {1, 0}});
            m->vertices.push_back({tip, nrm, {0.5f, 1}});
            bool out = (p1 - p0).cross(tip - p0).dot(nrm) > 0;
            if (out)
                m->indices.insert(m->indices.end(), {v, v + 1, v + 2});
            else
                m->indices.insert(m->indices.end(), {v, v + 2, v + 1});
            uint32_t c = uint32_t(m->vertices.size());
            m->vertices.push_back({{0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f}});
            m->vertices.push_back({p0, {0, -1, 0}, {0, 0}});
            m->vertices.push_back({p1, {0, -1, 0}, {1, 0}});
            bool down = (p0 - Vec3{}).cross(p1 - Vec3{}).y < 0;
            if (down)
                m->indices.insert(m->indices.end(), {c, c + 1, c + 2});
            else
                m->indices.insert(m->indices.end(), {c, c + 2, c + 1});
        }
        m->touch();
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

}  // namespace skid
