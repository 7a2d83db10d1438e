/*
 * Generates the built-in unit shapes and keeps the bounds and version of a mesh up to date. Each
 * maker fills the vertex and index lists, then calls touch(), which has to come last because it
 * measures the finished vertices. The public getters build their shape on first use and hand out
 * the same constant mesh from then on. Triangles are wound so that (b - a) x (c - a) points out of
 * the visible side.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skid {

// Call this after editing vertices or other mesh data; until then the bounds and version describe
// the old contents.
void Mesh::touch() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
    } else {
        // Starting from a real vertex matters: starting from zero would stretch the bounds of a
        // distant mesh back to the origin.
        boundsMin = boundsMax = vertices[0].position;
        for (const Vertex& v : vertices) {
            boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                         std::min(boundsMin.z, v.position.z)};
            boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                         std::max(boundsMax.z, v.position.z)};
        }
    }
    ++version;
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Steps round a full circle for the cylinder and sphere; the ring uses twice as many.
constexpr int kSegments = 24;

// Corners go round the edge, in an order whose winding agrees with n, because nothing here
// corrects it. The four vertices are not shared with neighbouring faces, which keeps edges between
// flat faces sharp.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Six faces with four vertices each make 24 vertices and 36 indices, since a cube corner needs a
// different normal for each face it touches.
std::shared_ptr<Mesh> makeBox() {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    m->shape = MeshShape::Box;
    const float h = 0.5f;
    quad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    quad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    m->touch();
    return m;
}

std::shared_ptr<Mesh> makeCylinder() {
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    m->shape = MeshShape::Cylinder;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2 * kPi * float(i) / kSegments, a1 = 2 * kPi * float(i + 1) / kSegments;
        Vec3 p0{r * std::cos(a0), 0, r * std::sin(a0)}, p1{r * std::cos(a1), 0, r * std::sin(a1)};
        uint32_t base = uint32_t(m->vertices.size());
        // Normals point straight out from the axis at each edge, so neighbouring sides shade as
        // one round surface.
        Vec3 n0 = p0.normalized(), n1 = p1.normalized();
        m->vertices.push_back({{p0.x, -h, p0.z}, n0, {float(i) / kSegments, 0}});
        m->vertices.push_back({{p1.x, -h, p1.z}, n1, {float(i + 1) / kSegments, 0}});
        m->vertices.push_back({{p1.x, h, p1.z}, n1, {float(i + 1) / kSegments, 1}});
        m->vertices.push_back({{p0.x, h, p0.z}, n0, {float(i) / kSegments, 1}});
        // The angle runs from +x towards +z, so taking the corners in plain order would face the
        // side inwards; the last two of each triangle are swapped.
        m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        // caps
        uint32_t c = uint32_t(m->vertices.size());
        m->vertices.push_back({{0, h, 0}, {0, 1, 0}, {0.5f, 0.5f}});
        // Cap positions run from -0.5 to 0.5, so adding 0.5 maps the disc into the 0 to 1 texture
        // square.
        m->vertices.push_back({{p0.x, h, p0.z}, {0, 1, 0}, {0.5f + p0.x, 0.5f + p0.z}});
        m->vertices.push_back({{p1.x, h, p1.z}, {0, 1, 0}, {0.5f + p1.x, 0.5f + p1.z}});
        m->indices.insert(m->indices.end(), {c, c + 2, c + 1});
        uint32_t d = uint32_t(m->vertices.size());
        m->vertices.push_back({{0, -h, 0}, {0, -1, 0}, {0.5f, 0.5f}});
        m->vertices.push_back({{p0.x, -h, p0.z}, {0, -1, 0}, {0.5f + p0.x, 0.5f + p0.z}});
        m->vertices.push_back({{p1.x, -h, p1.z}, {0, -1, 0}, {0.5f + p1.x, 0.5f + p1.z}});
        // Wound opposite to the top cap so that it faces down.
        m->indices.insert(m->indices.end(), {d, d + 1, d + 2});
    }
    m->touch();
    return m;
}

std::shared_ptr<Mesh> makePlane() {
    auto m = std::make_shared<Mesh>();
    m->name = "plane";
    m->shape = MeshShape::Plane;
    quad(*m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    m->touch();
    return m;
}

std::shared_ptr<Mesh> makeRing() {
    auto m = std::make_shared<Mesh>();
    m->name = "ring";
    m->shape = MeshShape::Ring;
    const float ro = 0.5f, ri = 0.4f;
    for (int i = 0; i < kSegments * 2; ++i) {
        // Half a turn is divided by 24 and the loop runs 48 times, giving steps of 7.5 degrees and
        // one full circle.
        float a0 = kPi * float(i) / kSegments, a1 = kPi * float(i + 1) / kSegments;
        Vec3 o0{ro * std::cos(a0), 0, ro * std::sin(a0)}, o1{ro * std::cos(a1), 0, ro * std::sin(a1)};
        Vec3 i0{ri * std::cos(a0), 0, ri * std::sin(a0)}, i1{ri * std::cos(a1), 0, ri * std::sin(a1)};
        // Each segment carries the whole texture, u along the arc and v from the inner edge to the
        // outer.
        quad(*m, i0, i1, o1, o0, {0, 1, 0});
    }
    m->touch();
    return m;
}

std::shared_ptr<Mesh> makeSphere() {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    m->shape = MeshShape::Sphere;
    const int rings = 12, segs = kSegments;
    for (int y = 0; y <= rings; ++y) {
        float v = float(y) / rings, phi = v * kPi;
        // The last column repeats the first one's positions with u = 1; sharing them would squeeze
        // the whole texture backwards into the final segment. That gives 13 rows of 25, or 325
        // vertices.
        for (int x = 0; x <= segs; ++x) {
            float u = float(x) / segs, th = u * 2 * kPi;
            Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            m->vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    for (int y = 0; y < rings; ++y)
        for (int x = 0; x < segs; ++x) {
            // b lies one row below a, and rows are segs + 1 long because of the repeated column.
            // At the poles a row shrinks to a point, so one triangle of each pair there has
            // practically no area.
            uint32_t a = uint32_t(y * (segs + 1) + x), b = a + uint32_t(segs + 1);
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    m->touch();
    return m;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box() {
    // Built once, even if several threads ask first at the same moment, and constant because all
    // callers share it.
    static const auto m = makeBox();
    return m;
}
std::shared_ptr<const Mesh> Mesh::cylinder() {
    static const auto m = makeCylinder();
    return m;
}
std::shared_ptr<const Mesh> Mesh::plane() {
    static const auto m = makePlane();
    return m;
}
std::shared_ptr<const Mesh> Mesh::ring() {
    static const auto m = makeRing();
    return m;
}
std::shared_ptr<const Mesh> Mesh::sphere() {
    static const auto m = makeSphere();
    return m;
}

}  // namespace skid
