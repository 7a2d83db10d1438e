/*
 * Builds car geometry by lofting: cross-sections placed along z are turned into outlines with
 * equal point counts, joined into a skin and closed with flat caps. slab() and cabin() make their
 * sections directly, while BodyProfile computes width, top and underside as functions of z and
 * samples them at chosen stations. Its endZ() and endYaw() give the position and heading of the
 * nose or tail surface, for parts that must sit on it. In BodyProfile y is 0 at the body's
 * underside, not at the ground. The cone is built on its own, without a loft.
 */
#include "content/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/CarFamilies.h"
#include "content/CarTable.h"

namespace skid {
namespace {

// Smooth normals for the vertices from index from on. The cross product is left unnormalised while
// summing, so larger triangles weigh more. A triangle is skipped by its first index alone, so its
// three corners must lie on the same side of from.
void normals(Mesh& m, size_t from) {
    for (size_t i = from; i < m.vertices.size(); ++i) m.vertices[i].normal = {};
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (m.indices[i] < from) continue;
        Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
               &c = m.vertices[m.indices[i + 2]];
        Vec3 n = (b.position - a.position).cross(c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (size_t i = from; i < m.vertices.size(); ++i)
        m.vertices[i].normal = m.vertices[i].normal.normalized();
}

// The outline of a section, anticlockwise seen from +z, from the middle of the underside
// round to it again.
std::vector<Vec2> outline(const LoftSection& s, int arcSegments) {
    // Each outline has 2 * arcSegments + 8 points whatever its size, and loft() relies on that to
    // join rings point by point. Even with no bevel the arc points remain, all on the corner. The
    // small minimums keep a flattened section from giving a zero chamfer or radius limit.
    const float h = std::max(0.004f, s.top - s.bottom);
    const float w = std::max(0.004f, s.halfWidth);
    const float chamfer = std::min({0.025f, h * 0.2f, w * 0.2f});
    const float wt = std::max(w * 0.3f, w - s.tumble);
    // The radius is held below the top's half width and the side's height, so the two arcs cannot
    // cross each other or reach the chamfer. With half width 0.9, tumble 0.05 and bevel 0.1, the
    // right arc is centred at x 0.75 and runs from x 0.85 up to the flat top.
    const float r = std::clamp(s.bevel, 0.0f, std::min(wt * 0.95f, (h - chamfer) * 0.95f));
    const float pi = std::numbers::pi_v<float>;
    std::vector<Vec2> p;
    p.push_back({0, s.bottom});
    p.push_back({w - chamfer, s.bottom});
    p.push_back({w, s.bottom + chamfer});
    for (int side : {1, -1})
        for (int i = 0; i <= arcSegments; ++i) {
            // The right side sweeps 0 to 90 degrees and the left 90 to 180, which keeps the points
            // in anticlockwise order.
            float a = pi * 0.5f * float(side > 0 ? i : arcSegments + i) / float(arcSegments);
            float cx = float(side) * (wt - r);
            p.push_back({cx + r * std::cos(a), s.top - r + r * std::sin(a)});
        }
    p.push_back({-w, s.bottom + chamfer});
    p.push_back({-(w - chamfer), s.bottom});
    p.push_back({0, s.bottom});
    return p;
}

// The setback of a quarter circle: 0.6 of the way along gives 1 - 0.8 = 0.2. The clamp makes it 0
// before the rounded part, so callers can subtract it at any z.
float roundOff(float s) {  // 0 at the start of a rounded end, 1 at its very end
    s = std::clamp(s, 0.0f, 1.0f);
    return 1 - std::sqrt(1 - s * s);
}

}  // namespace

// Sections may come in any order, as they are sorted here. Fewer than two cannot span a surface
// and give a mesh with a name but no vertices. Texture u runs along z and v around the outline by
// distance, both from 0 to 1.
std::shared_ptr<Mesh> CarMeshes::loft(std::vector<LoftSection> sections, const char* name, int arcSegments) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    std::sort(sections.begin(), sections.end(),
              [](const LoftSection& a, const LoftSection& b) { return a.z < b.z; });
    if (sections.size() < 2) return m;
    const float z0 = sections.front().z, z1 = sections.back().z, span = std::max(1e-4f, z1 - z0);
    std::vector<std::vector<Vec2>> rings;
    for (const LoftSection& s : sections) rings.push_back(outline(s, std::max(1, arcSegments)));
    const uint32_t n = uint32_t(rings.front().size());
    for (size_t i = 0; i < rings.size(); ++i) {
        const auto& ring = rings[i];
        float total = 0;
        for (uint32_t k = 1; k < n; ++k) total += (ring[k] - ring[k - 1]).length();
        float run = 0;
        for (uint32_t k = 0; k < n; ++k) {
            if (k > 0) run += (ring[k] - ring[k - 1]).length();
            m->vertices.push_back({{ring[k].x, ring[k].y, sections[i].z},
                                   {},
                                   {(sections[i].z - z0) / span, total > 0 ? run / total : 0}});
        }
    }
    for (uint32_t i = 0; i + 1 < uint32_t(rings.size()); ++i)
        for (uint32_t k = 0; k + 1 < n; ++k) {
            // Corners of the quad between this ring and the next. Since outlines run anticlockwise
            // and rings go towards +z, the order a, b, c makes the cross product in normals()
            // point outwards; swapping it would turn the skin inside out.
            uint32_t a = i * n + k, b = a + 1, c = b + n, d = a + n;
            m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
        }
    // Must run before the caps are added: they have their own copies of the end rings with fixed
    // normals, which keeps the rim a hard edge.
    normals(*m, 0);
    // Flat caps, fanned from the middle of each end's outline.
    for (int end : {0, 1}) {
        const LoftSection& s = end ? sections.back() : sections.front();
        const auto& ring = end ? rings.back() : rings.front();
        const Vec3 nrm{0, 0, end ? 1.0f : -1.0f};
        uint32_t c = uint32_t(m->vertices.size());
        m->vertices.push_back({{0, (s.bottom + s.top) * 0.5f, s.z}, nrm, {float(end), 0.5f}});
        for (uint32_t k = 0; k < n; ++k)
            m->vertices.push_back({{ring[k].x, ring[k].y, s.z}, nrm, {float(end), float(k) / float(n - 1)}});
        for (uint32_t k = 0; k + 1 < n; ++k) {
            // The fan follows the outline at the +z end and runs against it at the other, so both
            // caps face outwards.
            if (end)
                m->indices.insert(m->indices.end(), {c, c + 1 + k, c + 2 + k});
            else
                m->indices.insert(m->indices.end(), {c, c + 2 + k, c + 1 + k});
        }
    }
    m->touch();
    return m;
}

std::shared_ptr<Mesh> CarMeshes::slab(Vec3 size, float bevel) {
    const float hz = size.z * 0.5f, hx = size.x * 0.5f, hy = size.y * 0.5f;
    std::vector<LoftSection> s;
    // Rounded ends too: the outline shrinks over the last bevel's length.
    const float r = std::min(bevel, hz * 0.9f);
    // Two sections per end: full size where the rounding starts, shrunk at the very end. For
    // size.z 0.4 and bevel 0.1 they lie at z 0.1 and 0.2 either side, the outer ones 0.06 narrower
    // per side, 0.06 lower on top and 0.03 higher underneath.
    for (float t : {0.0f, 1.0f}) {
        float in = r * 0.6f * t;
        for (float side : {-1.0f, 1.0f})
            s.push_back({side * (hz - r + r * t), hx - in, -hy + in * 0.5f, hy - in, bevel});
    }
    return loft(std::move(s), "slab", 2);
}

std::shared_ptr<Mesh> CarMeshes::cabin(float L, float W, float tl, float tw, float off, float H,
                                       float bevel) {
    // The side view: the roof flat over its length, the screens sloping down to the waist.
    const float front = L * 0.5f, back = -L * 0.5f;
    // The roof ends at least 0.05 inside the waist at front and back, so the screens keep some
    // length and height() does not divide by zero.
    const float roofFront = std::min(front - 0.05f, off + tl * 0.5f),
                roofBack = std::max(back + 0.05f, off - tl * 0.5f);
    // The exponent bows the screens slightly outwards: halfway down, the height is H * (1 -
    // 0.5^1.15), about 0.55 H instead of 0.5 H.
    auto height = [&](float z) {
        if (z > roofFront) return H * (1 - std::pow((z - roofFront) / (front - roofFront), 1.15f));
        if (z < roofBack) return H * (1 - std::pow((roofBack - z) / (roofBack - back), 1.15f));
        return H;
    };
    std::vector<LoftSection> s;
    const int perScreen = 4;
    for (int i = 0; i <= perScreen; ++i) {
        float t = float(i) / float(perScreen);
        for (float z : {roofFront + (front - roofFront) * t, roofBack - (roofBack - back) * t}) {
            float h = std::max(0.03f, height(z));
            // Bevel and lean shrink with the height, so the side glass keeps one slope from roof
            // to waist instead of leaning in fully where the screen is low.
            s.push_back({z, W * 0.5f, 0, h, bevel * std::min(1.0f, h / H), (W - tw) * 0.5f * (h / H)});
        }
    }
    s.push_back({(roofFront + roofBack) * 0.5f, W * 0.5f, 0, H, bevel, (W - tw) * 0.5f});
    return loft(std::move(s), "cabin", 3);
}

BodyProfile::BodyProfile(const CarShape& s, const CarFamily& f, float wheelRadius)
    : length_(s.length),
      width_(s.width),
      height_(s.bodyHeight),
      noseDrop_(s.noseDrop),
      tailDrop_(s.tailDrop),
      bevel_(f.bevel),
      tumble_(f.tumble),
      flare_(f.flare) {
    const float zf = s.length * 0.5f, zb = -s.length * 0.5f;
    const float cabinFront = s.cabinAt + s.cabinLength * 0.5f, cabinBack = s.cabinAt - s.cabinLength * 0.5f;
    // The nose slopes from the cabin's front edge to the bumper end, the tail likewise from its
    // back edge; the minimums keep a slope when the cabin reaches the end, and the tail's takes at
    // most a quarter of the length.
    noseLength_ = std::max(0.3f, zf - cabinFront);
    tailLength_ = std::min(std::max(0.25f, cabinBack - zb), s.length * 0.25f);
    corner_ = std::min({f.corner, s.width * 0.4f, s.length * 0.2f});
    tip_ = std::min(f.tip, s.bodyHeight * 0.3f);
    const float radius = wheelRadius + f.archGap;
    // Ground height less clearance, because y starts at the underside: a wheel radius of 0.33 and
    // a clearance of 0.15 put the hub at 0.18.
    const float hubY = wheelRadius - s.clearance;
    arches_[0] = {s.wheelsAt + s.wheelbase * 0.5f, hubY, radius};
    arches_[1] = {s.wheelsAt - s.wheelbase * 0.5f, hubY, radius};
}

float BodyProfile::halfWidth(float z) const {
    float w = width_ * 0.5f;
    if (corner_ > 0) {
        // Each corner follows a quarter circle seen from above and takes the full corner_ off at
        // the very end: half width 0.9 with corner 0.3 ends at 0.6.
        w -= corner_ * roundOff((z - (front() - corner_)) / corner_);
        w -= corner_ * roundOff(((back() + corner_) - z) / corner_);
    }
    for (const Arch& a : arches_) {
        float d = (z - a.z) / (a.radius * 1.5f);
        // The bulge is full at the hub and fades to nothing, with no kink, at 1.5 arch radii;
        // halfway there it is 0.5625 of flare_.
        if (d > -1 && d < 1) w += flare_ * (1 - d * d) * (1 - d * d);
    }
    return w;
}

float BodyProfile::top(float z) const {
    const float zf = front(), zb = back();
    float y = height_;
    if (noseLength_ > 0 && z > zf - noseLength_) y -= noseDrop_ * (z - (zf - noseLength_)) / noseLength_;
    if (tailLength_ > 0 && z < zb + tailLength_) y -= tailDrop_ * ((zb + tailLength_) - z) / tailLength_;
    if (tip_ > 0) {
        y -= tip_ * 0.7f * roundOff((z - (zf - tip_ * 2)) / (tip_ * 2));
        y -= tip_ * 0.7f * roundOff(((zb + tip_ * 2) - z) / (tip_ * 2));
    }
    y = std::max(y, height_ * 0.15f);
    // Over a wheel the wing rises as far as it must to cover the tyre: the arch and the
    // shoulder's rounding above it.
    for (const Arch& a : arches_) {
        const float wide = a.radius * 1.35f, dz = z - a.z;
        // A stretched arc that lies on or above the arch's circle. With hub 0.18, arch radius 0.38
        // and bevel 0.1 the wing peaks at 0.72. The 0.06 exceeds the 0.05 in bottom() on purpose
        // of order: the limit there then never cuts into the arch.
        if (std::abs(dz) < wide)
            y = std::max(y, a.hubY + std::sqrt(wide * wide - dz * dz) * (a.radius / wide) + bevel_ + 0.06f);
    }
    return y;
}

float BodyProfile::bottom(float z) const {
    float y = 0;
    if (tip_ > 0) {
        y += tip_ * 0.4f * roundOff((z - (front() - tip_)) / tip_);
        y += tip_ * 0.4f * roundOff(((back() + tip_) - z) / tip_);
    }
    for (const Arch& a : arches_) {
        float dz = z - a.z;
        // The underside follows the arch's circle, so the opening is part of the loft and needs no
        // cutting; at the hub it reaches hubY plus the radius.
        if (std::abs(dz) < a.radius) y = std::max(y, a.hubY + std::sqrt(a.radius * a.radius - dz * dz));
    }
    // The arch stops short of the shoulder's rounding, so the top edge runs unbroken.
    return std::min(y, top(z) - bevel_ - 0.05f);
}

LoftSection BodyProfile::at(float z) const {
    return {z, halfWidth(z), bottom(z), top(z), bevel_, tumble_};
}

// The end's surface at sideways position x, with end above 0 for the nose and below for the tail.
// It counts the corner rounding only. With width 1.8 and corner 0.3 the end is straight up to x
// 0.6; at 0.78, d is 0.6 and the surface sits 0.06 back.
float BodyProfile::endZ(float x, float end) const {
    const float straight = width_ * 0.5f - corner_;
    const float edge = end > 0 ? front() : back();
    if (corner_ <= 0 || std::abs(x) <= straight) return edge;
    float d = std::min(1.0f, (std::abs(x) - straight) / corner_);
    return edge - end * corner_ * (1 - std::sqrt(1 - d * d));
}

// Heading in degrees of the same surface: 0 on the straight nose, 180 on the straight tail. In the
// example of endZ(), x 0.78 turns it 36.9 degrees at the nose, and negative x mirrors that.
float BodyProfile::endYaw(float x, float end) const {
    const float straight = width_ * 0.5f - corner_;
    float a = 0;
    if (corner_ > 0 && std::abs(x) > straight)
        a = std::asin(std::min(1.0f, (std::abs(x) - straight) / corner_)) * 57.2958f;
    a = x < 0 ? -a : a;
    return end > 0 ? a : 180 - a;
}

std::vector<float> BodyProfile::stations(float from, float to, float spacing) const {
    std::vector<float> z;
    const int even = std::max(2, int(std::ceil((to - from) / spacing)));
    for (int i = 0; i <= even; ++i) z.push_back(from + (to - from) * float(i) / float(even));
    // Closer together towards the ends, where the corner curves fastest; even spacing alone would
    // cut it into a few flat faces.
    for (float t : {0.35f, 0.6f, 0.8f, 0.92f, 0.98f}) {
        z.push_back(front() - corner_ + corner_ * t);
        z.push_back(back() + corner_ - corner_ * t);
    }
    for (const Arch& a : arches_) {
        for (int i = -3; i <= 3; ++i)
            z.push_back(a.z + a.radius * std::sin(float(i) / 3.0f * 1.5708f) * 0.98f);
        // The arch meets the sill in a wall: stations just outside and just inside its edge.
        for (float side : {-1.0f, 1.0f})
            for (float k : {1.01f, 0.995f}) z.push_back(a.z + side * a.radius * k);
        for (float k : {1.25f, 1.35f}) z.push_back(a.z - a.radius * k), z.push_back(a.z + a.radius * k);
    }
    std::sort(z.begin(), z.end());
    std::vector<float> out;
    // Drops stations outside the range and those within 0.002 of the last one kept, which would
    // make sliver triangles. The wall pair survives this: for radius 0.38 it is 0.0057 apart.
    for (float v : z)
        if (v >= from - 1e-4f && v <= to + 1e-4f && (out.empty() || v - out.back() > 0.002f))
            out.push_back(v);
    return out;
}

std::shared_ptr<Mesh> BodyProfile::mesh() const {
    std::vector<LoftSection> s;
    for (float z : stations(back(), front(), 0.25f)) s.push_back(at(z));
    return CarMeshes::loft(std::move(s), "body", 3);
}

// A unit cone to be scaled: radius 0.5, base at y 0, tip at y 1. It is built on the first call and
// shared afterwards, hence const. Each of the 20 sides has its own vertices, so the sides are flat
// shaded.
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
            // p0 + p1 points away from the axis, so this turns the normal outwards; the winding
            // below is then chosen to agree with it.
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
