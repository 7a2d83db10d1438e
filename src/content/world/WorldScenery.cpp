/*
 * Turns the world's plain values into meshes to draw and meshes to collide with. Each step appends
 * triangles to builders that CellCanvas keeps by grid cell and material group, and
 * CellCanvas::build makes scene objects of them, so it has to run after the steps. SceneryBuild's
 * constructor samples and indexes the roads first, because roads() asks about neighbours it has
 * not drawn yet. roads() adds its trees to the shared footprints and town() reads them for the
 * parks, so that order matters. Things set on the ground take their height from Terrain::surface,
 * not from the smooth Terrain::height.
 */
#include "content/world/WorldScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/CullBounds.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace skid::world {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Plan points are Vec2 with the world's z in their y, so p.y goes into z here and the height comes
// in apart.
Vec3 flat(Vec2 p, float y) {
    return {p.x, y, p.y};
}
Vec2 v2(float x, float z) {
    return {x, z};
}
// Two equal points have no direction, so a vector of no length gives +z instead of a division by
// zero; repeated road points pass through here.
Vec2 norm(Vec2 a) {
    float l = a.length();
    return l > 1e-6f ? a * (1 / l) : Vec2{0, 1};
}
// The right-hand side of a heading along `t` (x is right when facing +z).
Vec2 rightOf(Vec2 t) {
    // A quarter turn that keeps the length: {0, 1} gives {1, 0} and {1, 0} gives {0, -1}. A unit
    // direction therefore gives a unit offset that can be scaled in metres.
    return {t.y, -t.x};
}
float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float l = ab.x * ab.x + ab.y * ab.y;
    // The clamp keeps the nearest point between the two ends. A segment of no length takes t = 0
    // and so measures to a.
    float t = l > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / l, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

// The town's dice: 0..1 in steps of 1/100000, as the town was laid out with.
class Rng {
public:
    // The product wraps modulo 2^32, which sets neighbouring seeds far apart. The + 1 makes seed 0
    // start from 1, as a plain xorshift cannot leave a state of 0.
    explicit Rng(uint32_t seed) : bits_(seed * 2654435761u + 1) {}
    // The largest result is 0.99999, so next() * n cut to a whole number stays below n for the
    // small counts used here.
    float next() { return float(bits_.next() % 100000u) / 100000.0f; }
    // One draw a call. Adding, dropping or reordering calls on an Rng changes everything drawn
    // from it afterwards, and with it the look of the town.
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    Xorshift32 bits_;
};

// Road pieces by area, to keep sidewalks, lamps and trees off other roads.
class RoadIndex {
public:
    struct Piece {
        Vec2 a, b;
        float half;  // half the width plus the sidewalk
        // Position in the list of roads, compared with `except` so that a road does not count as
        // crossing itself.
        int road;
    };
    // Files the piece under each 25 m cell that its bounding box touches once grown by its half
    // width and 2 m. With half = 8, a piece from x = 20 to 24 covers 10 to 34 and goes into
    // columns 0 and 1. onRoad looks in the point's own cell alone, hence the growing.
    void add(Piece p) {
        int id = int(pieces_.size());
        pieces_.push_back(p);
        float r = p.half + 2;
        for (int cx = key(std::min(p.a.x, p.b.x) - r); cx <= key(std::max(p.a.x, p.b.x) + r); ++cx)
            for (int cz = key(std::min(p.a.y, p.b.y) - r); cz <= key(std::max(p.a.y, p.b.y) + r); ++cz)
                cells_[{cx, cz}].push_back(id);
    }
    // Whether p is on a road other than `except` (with `margin` metres to spare).
    bool onRoad(Vec2 p, int except, float margin) const {
        auto it = cells_.find({key(p.x), key(p.y)});
        if (it == cells_.end()) return false;
        for (int id : it->second) {
            const Piece& q = pieces_[size_t(id)];
            // Road numbers start at 0, so an `except` of -1 leaves none out; the trees use that to
            // keep off their own road's bends too.
            if (q.road != except && distToSegment(p, q.a, q.b) < q.half + margin) return true;
        }
        return false;
    }

private:
    // floor and not a plain cast: -10 belongs to cell -1, where a cast would put it in cell 0
    // together with +10.
    static int key(float v) { return int(std::floor(v / 25.0f)); }
    std::vector<Piece> pieces_;
    std::map<std::pair<int, int>, std::vector<int>> cells_;
};

// A circle on the ground that lamps, furniture and trees keep out of. The constructor enters
// blocks, props and landmarks, and roads() adds the trees it plants; the town's own buildings are
// not entered.
struct Footprint {
    Vec2 centre;
    float radius;
};

// A linear search through the whole list. An empty list is clear, and so is a point exactly at
// radius + margin.
bool clearOf(const std::vector<Footprint>& fs, Vec2 p, float margin) {
    for (const Footprint& f : fs)
        if ((p - f.centre).length() < f.radius + margin) return false;
    return true;
}

// A negative margin shrinks the box: -2 asks for a point at least 2 m inside the edges. The
// point's y is compared with the area's z.
bool inArea(const Area& a, Vec2 p, float margin = 0) {
    return p.x >= a.min.x - margin && p.x <= a.max.x + margin && p.y >= a.min.z - margin &&
           p.y <= a.max.z + margin;
}

// Splits a straight leg into pieces no longer than `step`.
void densify(std::vector<Vec2>& out, Vec2 a, Vec2 b, float step) {
    // The end point b is left out, so that legs can follow each other without doubled points; the
    // caller adds the last one. A 10 m leg at a step of 4 gives ceil(2.5) = 3 points, at 0, 3.33
    // and 6.67 m. A leg of no length still gives its start.
    int n = std::max(1, int(std::ceil((b - a).length() / step)));
    for (int i = 0; i < n; ++i) out.push_back(a + (b - a) * (float(i) / float(n)));
}

// A triangle wound to face away from `centre`.
void outward(MeshBuilder& m, Vec3 a, Vec3 b, Vec3 c, Vec3 centre) {
    // The cross product is the normal of the order a, b, c. If it points back towards `centre`,
    // two corners are swapped. `centre` only has to lie behind the face, so callers choose it to
    // suit the side they want.
    if ((b - a).cross(c - a).dot((a + b + c) * (1.0f / 3) - centre) >= 0)
        m.triangle(a, b, c);
    else
        m.triangle(a, c, b);
}

// A lumpy ball of leaves: two rings of five round a centre, each point pushed in or out.
void leafBlob(MeshBuilder& m, Vec3 centre, float r, Rng& rng) {
    const int n = 5;
    Vec3 top = centre + Vec3{0, r * rng.range(0.85f, 1.1f), 0}, bottom = centre - Vec3{0, r * 0.6f, 0};
    Vec3 up[n], low[n];
    // The draws run in a fixed order: top, turn, then two for each of the five steps. Changing
    // that order reshapes the crowns drawn later from the same Rng.
    const float turn = rng.range(0, 2 * kPi);
    for (int i = 0; i < n; ++i) {
        // The lower ring is turned half a step, 36 degrees, against the upper one, so the band
        // between them closes with a zigzag of triangles.
        float a = turn + 2 * kPi * float(i) / n, b = a + kPi / n;
        float ru = r * rng.range(0.75f, 1.05f), rl = r * rng.range(0.8f, 1.1f);
        up[i] = centre + Vec3{std::sin(a) * ru, r * 0.35f, std::cos(a) * ru};
        low[i] = centre + Vec3{std::sin(b) * rl, -r * 0.2f, std::cos(b) * rl};
    }
    // Each step adds one triangle of the top cap, two of the band and one of the bottom cap, 20
    // for the whole ball.
    for (int i = 0; i < n; ++i) {
        int k = (i + 1) % n;
        outward(m, top, up[i], up[k], centre);
        outward(m, up[i], low[i], up[k], centre);
        outward(m, up[k], low[i], low[k], centre);
        outward(m, bottom, low[k], low[i], centre);
    }
}

// Trees of two kinds, each a little different: a broadleaf of two or three lumpy crowns on a
// trunk, or a conifer of stacked tiers. The seed comes from where it stands, so the town looks
// the same on every run.
void tree(CellCanvas& c, const Terrain& t, Vec2 at, float scale) {
    Vec3 base = flat(at, t.surface(at.x, at.y));
    // Moving a tree can change its kind as well as its shape, since the kind is the first draw.
    // The factors 7 and 13 cut the position to about 14 and 8 cm, so a smaller shift may leave the
    // seed as it was.
    Rng rng(uint32_t(int(at.x * 7.0f) * 92821 + int(at.y * 13.0f)));
    const bool conifer = rng.next() < 0.3f;
    c.detail("trunk", base)
        .prism(base, (conifer ? 0.22f : 0.26f) * scale, (conifer ? 2.0f : 3.0f) * scale, 4, false);
    MeshBuilder& leaves = c.detail(conifer ? "pine" : "leaves", base);
    Color tone = c.materials().color(conifer ? "pine" : "leaves");
    float shade = rng.range(0.8f, 1.15f), warm = rng.range(-0.06f, 0.08f);
    // Replaces the plain colour that detail() has just set. `warm` raises red while it lowers
    // blue, or the reverse, so trees differ in hue as well as in brightness.
    leaves.setColor({tone.r * shade * (1 + warm), tone.g * shade, tone.b * shade * (1 - warm), 1});
    if (conifer) {
        // At scale 1 the tiers start at 1.4, 3.27 and 4.87 m and are 3.4, 2.9 and 2.4 m high, so
        // each overlaps the one below and the tip comes to about 7.3 m.
        float y = 1.4f * scale, r = 2.3f * scale;
        for (int tier = 0; tier < 3; ++tier) {
            float h = (3.4f - 0.5f * float(tier)) * scale;
            Vec3 ring = base + Vec3{0, y, 0}, tip = ring + Vec3{0, h, 0};
            const int n = 5;
            float turn = rng.range(0, 1);
            for (int i = 0; i < n; ++i) {
                float a0 = 2 * kPi * (float(i) + turn) / n, a1 = 2 * kPi * (float(i + 1) + turn) / n;
                Vec3 p0 = ring + Vec3{std::sin(a0) * r, 0, std::cos(a0) * r},
                     p1 = ring + Vec3{std::sin(a1) * r, 0, std::cos(a1) * r};
                // The reference point sits inside the cone, so the sloping faces look outwards.
                // For the tier's underside it is moved up to the tip, which turns that face down.
                outward(leaves, tip, p0, p1, ring + Vec3{0, h * 0.3f, 0});
                outward(leaves, ring, p1, p0, ring + Vec3{0, h, 0});
            }
            y += h * 0.55f;
            r *= 0.72f;
        }
    } else {
        // The first crown is the large one over the trunk; the others sit 1.5 m out from the axis
        // at random angles, scaled with the tree.
        int blobs = rng.next() < 0.5f ? 2 : 3;
        Vec3 crown = base + Vec3{0, 4.3f * scale, 0};
        leafBlob(leaves, crown + Vec3{0, 0.6f * scale, 0}, 2.3f * scale, rng);
        for (int b = 1; b < blobs; ++b) {
            float a = rng.range(0, 2 * kPi);
            // The braces fix the order of evaluation from left to right, so the height is drawn
            // between the angle and the radius on any compiler.
            Vec3 off{std::sin(a) * 1.5f * scale, rng.range(-0.6f, 0.5f) * scale, std::cos(a) * 1.5f * scale};
            leafBlob(leaves, crown + off, rng.range(1.5f, 1.9f) * scale, rng);
        }
    }
    // Only the trunk stops a car: the box runs from the ground to 3 m whatever the scale, and the
    // leaves have no collider.
    c.solid(base).box(base + Vec3{0, 1.5f, 0}, {0.6f * scale, 3, 0.6f * scale});
}

// `facing` is a unit vector towards the road. Lamps set by a prop use the default pool of 0 and so
// throw no light on the ground.
void lamp(CellCanvas& c, const Terrain& t, Vec2 at, Vec2 facing, float pool = 0) {
    Vec3 base = flat(at, t.surface(at.x, at.y));
    c.detail("pole", base).prism(base, 0.12f, 7.0f, 4, false);
    // The arm is 1.8 m long and centred 0.9 m out, so it starts at the pole. The head hangs at 0.9
    // + 0.8 = 1.7 m, the same distance as the centre of the pool below.
    Vec3 arm = base + flat(facing * 0.9f, 6.9f);
    Quat rot = Quat::euler(0, degrees(std::atan2(facing.x, facing.y)), 0);
    c.detail("pole", base).box(arm, {0.12f, 0.12f, 1.8f}, rot, false, 1, false);
    c.detail("lamp", base).box(arm + flat(facing * 0.8f, -0.15f), {0.45f, 0.18f, 0.7f}, rot);
    c.solid(base).box(base + Vec3{0, 2, 0}, {0.35f, 4, 0.35f});
    if (pool > 0) {
        // The lamp's light on the ground under its head, above the walk and the road; shown at night.
        Vec2 o = (at + (facing * 1.7f));
        // The pool is one level square, so it takes the higher of the two ground heights. Its 0.24
        // m lift clears the raised walk at 0.2 m.
        float y = std::max(t.surface(o.x, o.y), base.y) + 0.24f;
        c.detail("lamplight", base)
            .quad({o.x - pool, y, o.y + pool}, {o.x + pool, y, o.y + pool}, {o.x + pool, y, o.y - pool},
                  {o.x - pool, y, o.y - pool}, {0, 1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    }
}

// A square-based pyramid from `base` (its centre) up to `height`, `half` its half width.
void pyramid(MeshBuilder& m, Vec3 base, float half, float height) {
    // `mid` lies inside the solid, which makes outward() turn the four sides the right way. There
    // is no floor, so a pyramid has to stand on something.
    Vec3 tip = base + Vec3{0, height, 0}, mid = base + Vec3{0, height * 0.3f, 0};
    Vec3 k[4] = {base + Vec3{-half, 0, -half}, base + Vec3{half, 0, -half}, base + Vec3{half, 0, half},
                 base + Vec3{-half, 0, half}};
    for (int i = 0; i < 4; ++i) outward(m, tip, k[i], k[(i + 1) % 4], mid);
}

// Street furniture on a walk at `at`, its front facing `facing` (towards the road): 0 a bench,
// 1 a bin, 2 a sign, 3 a bus stop. Each is solid where a car would hit it.
void furniture(CellCanvas& c, const Terrain& t, int kind, Vec2 at, Vec2 facing) {
    // The 0.2 m is the height at which roads() lays the walk; the two have to change together or
    // the furniture floats or sinks.
    Vec3 base = flat(at, t.surface(at.x, at.y) + 0.2f);
    Quat rot = Quat::euler(0, std::atan2(facing.x, facing.y) * 180 / kPi, 0);
    // Places a part in the piece's own frame: x along the walk, y up, z towards the road.
    auto local = [&](float x, float y, float z) { return base + rot.rotate({x, y, z}); };
    switch (kind) {
        case 0: {  // a bench: slats on two iron legs
            // Finished with before "pole" is fetched. Two materials of one group share a builder,
            // and fetching the second sets its colour.
            MeshBuilder& wood = c.detail("bench", base);
            wood.box(local(0, 0.45f, 0), {1.8f, 0.07f, 0.45f}, rot, false, 1, false);
            wood.box(local(0, 0.75f, -0.22f), {1.8f, 0.35f, 0.06f}, rot, false, 1, false);
            MeshBuilder& iron = c.detail("pole", base);
            for (float x : {-0.75f, 0.75f})
                iron.box(local(x, 0.22f, 0), {0.07f, 0.45f, 0.42f}, rot, false, 1, false);
            c.solid(base).box(local(0, 0.5f, -0.05f), {1.8f, 1, 0.5f}, rot);
            break;
        }
        case 1:  // a bin
            c.detail("bin", base).prism(base, 0.3f, 0.95f, 6, true);
            c.solid(base).box(base + Vec3{0, 0.48f, 0}, {0.6f, 0.95f, 0.6f});
            break;
        case 2: {  // a sign on a post, face on to the traffic
            c.detail("pole", base).prism(base, 0.05f, 2.6f, 4, false);
            Quat across = rot * Quat::euler(0, 90, 0);
            c.detail("signplate", base)
                .box(base + Vec3{0, 2.35f, 0}, {0.05f, 0.62f, 0.62f}, across, false, 1, false);
            c.solid(base).box(base + Vec3{0, 1.3f, 0}, {0.12f, 2.6f, 0.12f});
            break;
        }
        // The default case: roads() passes 3 for it, and any other unlisted number would give a
        // bus stop too.
        default: {  // a bus stop: a glazed back and ends under a roof, a bench and its sign
            MeshBuilder& glass = c.detail("shelter", base);
            glass.box(local(0, 1.2f, -0.6f), {3.6f, 2.1f, 0.06f}, rot, false, 1, false);
            for (float x : {-1.8f, 1.8f})
                glass.box(local(x, 1.2f, -0.1f), {0.06f, 2.1f, 1.0f}, rot, false, 1, false);
            c.detail("roofedge", base).box(local(0, 2.32f, -0.15f), {3.9f, 0.12f, 1.5f}, rot);
            c.detail("bench", base).box(local(0, 0.45f, -0.4f), {2.6f, 0.07f, 0.35f}, rot, false, 1, false);
            c.detail("pole", base).prism(local(2.3f, 0, 0.2f), 0.05f, 2.8f, 4, false);
            c.detail("busplate", base)
                .box(local(2.3f, 2.6f, 0.2f), {0.5f, 0.5f, 0.05f}, rot, false, 1, false);
            c.solid(base).box(local(0, 1.2f, -0.35f), {3.8f, 2.4f, 0.6f}, rot);
            break;
        }
    }
}

// A traffic light on a corner: a post, an arm over the road `facing` and the lamps' head.
void trafficLight(CellCanvas& c, const Terrain& t, Vec2 at, Vec2 facing, float reach) {
    Vec3 base = flat(at, t.surface(at.x, at.y) + 0.03f);
    Quat rot = Quat::euler(0, std::atan2(facing.x, facing.y) * 180 / kPi, 0);
    auto local = [&](float x, float y, float z) { return base + rot.rotate({x, y, z}); };
    c.detail("pole", base).prism(base, 0.1f, 5.6f, 4, false);
    c.detail("pole", base).box(local(0, 5.5f, reach / 2), {0.1f, 0.1f, reach}, rot, false, 1, false);
    Vec3 head = local(0, 4.9f, reach - 0.2f);
    c.detail("signal", base).box(head, {0.38f, 1.1f, 0.3f}, rot, false, 1, false);
    // Lit lamps on the side the drivers see: red over dark amber over dark green, or green.
    const bool go = (int(std::floor(at.x)) + int(std::floor(at.y))) % 2 == 0;
    // The side turned away from `facing`. The head is 0.3 m deep, so at 0.16 m the lamps' centres
    // lie 1 cm outside its face and their plates stand out from it.
    const Vec3 toward = rot.rotate({0, 0, -1}) * 0.16f;
    // The state is built into the mesh and does not change during play. It follows the parity of
    // the corner's whole metres: a post at (12.4, 30.4) gives 12 + 30 = 42, which is even, so
    // green.
    const char* lamps[3] = {go ? "signal_off" : "signal_red", "signal_off",
                            go ? "signal_green" : "signal_off"};
    for (int k = 0; k < 3; ++k)
        c.detail(lamps[k], base)
            .box(head + toward + Vec3{0, 0.33f - 0.33f * float(k), 0}, {0.24f, 0.24f, 0.04f}, rot, false, 1,
                 false);
    c.solid(base).box(base + Vec3{0, 2.5f, 0}, {0.25f, 5, 0.25f});
}

// Zebra stripes across a street of `width` just before a junction: the stripes run along the
// street (`along`), spread across it.
void zebra(CellCanvas& c, const Terrain& t, Vec2 centre, Vec2 along, float width) {
    Vec2 across = rightOf(along);
    MeshBuilder& paint = c.detail("line", flat(centre, 0));
    const float stripe = 0.5f, pitch = 1.0f, length = 3.0f;
    // For a 12 m street the stripes start at -5.2 m and go on in 1 m steps while they end by 5.5
    // m: the last runs from 4.8 to 5.3, eleven in all.
    for (float o = -width / 2 + 0.8f; o + stripe <= width / 2 - 0.5f; o += pitch) {
        Vec2 p0 = (centre + (across * o)), p1 = (centre + (across * (o + stripe)));
        Vec2 f = (along * (length / 2));
        // Each corner reads the ground for itself, so the paint follows a slope. The 0.09 m puts
        // it above the carriageway at 0.06 m.
        auto at = [&](Vec2 q) { return flat(q, t.surface(q.x, q.y) + 0.09f); };
        paint.quad(at((p0 - f)), at((p1 - f)), at((p1 + f)), at((p0 + f)), {0, 1, 0});
    }
}

// A landmark that shows over the roofs: a clock tower, a church spire, a radio mast on a hill
// or a lighthouse on the quay, each lit at its top.
void landmark(CellCanvas& c, const Terrain& t, const Landmark& l) {
    Vec3 base = flat(l.at, t.surface(l.at.x, l.at.y));
    const std::string stone = l.material.empty() ? "stone" : l.material;
    const float h = l.height;
    // Fetched anew for each part, because draw() also sets the builder's colour. A reference kept
    // across the clock face or the roof could be left with their colour if the materials share a
    // group.
    auto body = [&]() -> MeshBuilder& { return c.draw(stone, base); };
    if (l.kind == "tower") {
        // The parts add up to h. At 60 m the shaft reaches 48, the clock stage 54 and the roof
        // gets the last 0.2 * 60 - 6 = 6 m, so a tower has to be over 30 m for its roof to have
        // any height.
        body().box(base + Vec3{0, h * 0.4f, 0}, {8, h * 0.8f, 8}, {}, true, 3.2f, false);
        body().box(base + Vec3{0, h * 0.8f + 3, 0}, {9.5f, 6, 9.5f}, {}, true, 3.2f, false);
        MeshBuilder& face = c.draw("clockface", base);
        for (int k = 0; k < 4; ++k) {
            Quat q = Quat::euler(0, 90.0f * float(k), 0);
            face.box(base + Vec3{0, h * 0.8f + 3, 0} + q.rotate({0, 0, 4.8f}), {3.6f, 3.6f, 0.1f}, q, false,
                     1, false);
        }
        pyramid(c.draw("roof", base), base + Vec3{0, h * 0.8f + 6, 0}, 5.2f, h * 0.2f - 6);
        c.solid(base).box(base + Vec3{0, h * 0.5f, 0}, {9.5f, h, 9.5f});
    } else if (l.kind == "spire") {
        body().box(base + Vec3{0, 7, 9}, {12, 14, 22}, {}, true, 3.2f, false);
        pyramid(c.draw("roof", base), base + Vec3{0, 14, 9}, 6.2f, 5);
        body().box(base + Vec3{0, h * 0.25f, -4}, {7, h * 0.5f, 7}, {}, true, 3.2f, false);
        pyramid(c.draw("roof", base), base + Vec3{0, h * 0.5f, -4}, 3.8f, h * 0.5f);
        // One box for nave and tower together, from z = -10 to 20 and up to the nave's 14 m walls;
        // the spire above is not solid.
        c.solid(base).box(base + Vec3{0, 7, 5}, {12, 14, 30});
    } else if (l.kind == "mast") {
        float y = 0, w = 2.4f;
        for (int k = 0; y < h; ++k) {
            // The last section is cut to what is left, so the mast ends at h even when the eighths
            // do not add up exactly. At 60 m a section is 7.5 m, and the width falls from 2.4 m to
            // about 0.83.
            float seg = std::min(h / 8, h - y);
            c.draw(k % 2 ? "mastwhite" : "mast", base)
                .box(base + Vec3{0, y + seg / 2, 0}, {w, seg, w}, {}, false, 1, false);
            y += seg;
            w *= 0.86f;
        }
        for (float a : {0.0f, 120.0f, 240.0f}) {  // guy stays out to the ground
            Quat q = Quat::euler(0, a, 0);
            c.draw("pole", base)
                .box(base + q.rotate({0, h * 0.33f, h * 0.18f}), {0.15f, 0.15f, h * 0.75f},
                     q * Quat::euler(-60, 0, 0), false, 1, false);
        }
        c.draw("beacon_lit", base).box(base + Vec3{0, h + 0.4f, 0}, {0.8f, 0.8f, 0.8f});
        c.solid(base).box(base + Vec3{0, h / 2, 0}, {2.6f, h, 2.6f});
    } else {  // lighthouse
        // Any kind not named above ends here. At 60 m the five rings reach 0.85 * 60 = 51, with
        // the gallery up to 51.4, the lantern to 54 and the roof to 56.4.
        float y = 0;
        for (int k = 0; k < 5; ++k) {
            float seg = h * 0.85f / 5;
            c.draw(k % 2 ? "mast" : "mastwhite", base)
                .prism(base + Vec3{0, y, 0}, 3.4f - 0.25f * float(k), seg, 10, false);
            y += seg;
        }
        c.draw("roofedge", base).prism(base + Vec3{0, y, 0}, 3.4f, 0.4f, 10, true);
        c.draw("beacon_lit", base).prism(base + Vec3{0, y + 0.4f, 0}, 1.8f, 2.6f, 8, false);
        pyramid(c.draw("roof", base), base + Vec3{0, y + 3, 0}, 2.2f, 2.4f);
        c.solid(base).box(base + Vec3{0, h / 2, 0}, {7, h, 7});
    }
}

// A prop's at.y counts from the ground under it. A kind that matches none of the names draws
// nothing and raises no error.
void prop(CellCanvas& c, const Terrain& t, const Prop& p) {
    Vec3 base = p.at + Vec3{0, t.surface(p.at.x, p.at.z), 0};
    Quat rot = Quat::euler(0, p.heading, 0);
    auto mat = [&](const char* fallback) { return p.material.empty() ? std::string(fallback) : p.material; };
    if (p.kind == "tree") {
        tree(c, t, {p.at.x, p.at.z}, 1.0f);
    } else if (p.kind == "lamp") {
        Vec3 f = rot.rotate({0, 0, 1});
        lamp(c, t, {p.at.x, p.at.z}, {f.x, f.z});
    } else if (p.kind == "container") {
        Vec3 size{2.45f, 2.6f, 12.2f};
        c.draw(mat("container"), base).box(base + Vec3{0, 1.3f, 0}, size, rot, true, 2.0f);
        c.solid(base).box(base + Vec3{0, 1.3f, 0}, size, rot);
    } else if (p.kind == "bollard") {
        c.detail(mat("bollard"), base).prism(base, 0.22f, 0.8f, 6, true);
        c.solid(base).box(base + Vec3{0, 0.4f, 0}, {0.44f, 0.8f, 0.44f});
    } else if (p.kind == "cone") {
        // The one kind here with no collider: cars drive through cones.
        c.detail(mat("cone"), base).prism(base, 0.25f, 0.7f, 5, true);
    } else if (p.kind == "barrier") {
        Vec3 size{0.5f, 0.9f, 4.0f};
        c.detail(mat("barrier"), base).box(base + Vec3{0, 0.45f, 0}, size, rot, true, 1.0f);
        c.solid(base).box(base + Vec3{0, 0.45f, 0}, size, rot);
    } else if (p.kind == "crane") {
        // A quay crane: four legs astride the quay, a deck and a jib over the water.
        const std::string m = mat("crane");
        // Holding this builder through the loop is fine, since the calls in between go to solid(),
        // which has builders of its own.
        MeshBuilder& d = c.draw(m, base);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                Vec3 leg = base + rot.rotate({sx * 7, 12, sz * 5});
                d.box(leg, {1.2f, 24, 1.2f}, rot);
                c.solid(base).box(leg, {1.2f, 24, 1.2f}, rot);
            }
        // The deck's underside is at 23.75 m, just under the tops of the 24 m legs. Only the legs
        // are solid, so a car can pass between them, and the jib reaches from 7 m behind the
        // centre to 43 m in front along local -z.
        d.box(base + rot.rotate({0, 25, 0}), {16, 2.5f, 12}, rot);
        d.box(base + rot.rotate({0, 27.5f, -18}), {2.5f, 2, 50}, rot);
        d.box(base + rot.rotate({0, 31, 0}), {3, 5, 3}, rot);
    }
}

// Four upright faces of a band round a box (no top or bottom), the texture laid `tile` metres
// across and once up the band: a row of shop fronts.
void band(MeshBuilder& m, Vec3 centre, Vec3 size, Quat rot, float tile) {
    // Corners are given as -1 or 1 along the box's turned axes, which also serve as the normals of
    // the faces.
    Vec3 h = size * 0.5f;
    Vec3 ax = rot.rotate({1, 0, 0}), ay = rot.rotate({0, 1, 0}), az = rot.rotate({0, 0, 1});
    auto p = [&](float x, float y, float z) {
        return centre + ax * (x * h.x) + ay * (y * h.y) + az * (z * h.z);
    };
    // A 20 m side with a tile of 5 m repeats the texture four times across and once up. `tile` has
    // to be above zero, which WorldMaterials::tile ensures.
    Vec2 sx{size.x / tile, 1}, sz{size.z / tile, 1};
    m.quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), az, sx);
    m.quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), -az, sx);
    m.quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), ax, sz);
    m.quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), -ax, sz);
}

// How one building looks beyond its size: its colour, shops on its ground floor, what stands
// on its roof.
struct BuildingLook {
    Color tint{1, 1, 1, 1};  // multiplies the facade's colour
    // A wish only: building() grants it when the dressing has a shop height and the building is
    // tall enough.
    bool shops = false;
    int plant = 0;  // boxes of plant on the roof
    // Decides the colour of the shop signs and the layout of the roof, so the same seed gives the
    // same building again.
    uint32_t seed = 1;
};

// Stacks, from the ground up, an optional band of shop fronts, the facade, the parapet and deck
// and the plant on the roof. With the default dressing and look it gives a plain block, which is
// how rest() uses it for hand-placed ones.
void building(CellCanvas& c, const Terrain& t, Vec2 at, Vec2 size, float height, float heading,
              const std::string& facade, float tile, const Dressing& dress = {},
              const BuildingLook& look = {}) {
    Vec3 base = flat(at, t.surface(at.x, at.y));
    Quat rot = Quat::euler(0, heading, 0);
    const WorldMaterials& mats = c.materials();
    Vec3 dims{size.x, height, size.y};
    // At least 3 m of facade has to remain above the shops. With a shop height of 4, a building of
    // 6.4 m gets none, while one of 9.6 m gets shops to 4 m and a facade of 5.6.
    float shop = look.shops && dress.shopHeight > 0 && height > dress.shopHeight + 3 ? dress.shopHeight : 0;
    MeshBuilder& body = c.draw(facade, base);
    Color col = mats.color(facade);
    body.setColor({col.r * look.tint.r, col.g * look.tint.g, col.b * look.tint.b, col.a});
    // The facade begins where the shops end, so wall and shop front do not overlap and the texture
    // starts at the first floor.
    body.box(base + Vec3{0, shop + (height - shop) / 2, 0}, {size.x, height - shop, size.y}, rot, true, tile,
             false);
    if (shop > 0) {
        MeshBuilder& front = c.draw(dress.shopfront, base);
        Rng pick(look.seed);
        // The shops' signs take the colour of the shop; the fronts stand a hand's width proud.
        static const Color signs[] = {Color::hex(0xf2f2f2), Color::hex(0xf5d36b), Color::hex(0x9fd0f0),
                                      Color::hex(0xf0a7a0), Color::hex(0xb8e3a8)};
        front.setColor(signs[size_t(pick.next() * 5) % 5]);
        band(front, base + Vec3{0, shop / 2, 0}, {size.x + 0.2f, shop, size.y + 0.2f}, rot,
             mats.tile(dress.shopfront));
        // Reaches beyond the shop fronts on each side and so covers the open top of the band,
        // which band() leaves without a lid.
        c.draw("roofedge", base)
            .box(base + Vec3{0, shop + 0.15f, 0}, {size.x + 0.8f, 0.3f, size.y + 0.8f}, rot);
    }
    // The roof: a parapet round its edge over a flat deck.
    MeshBuilder& edge = c.draw("roofedge", base);
    edge.box(base + Vec3{0, height + 0.35f, 0}, {size.x + 0.3f, 0.7f, size.y + 0.3f}, rot, false, 1, false);
    // The parapet is a full box up to height + 0.7. The deck's top is 5 cm above it and its edge
    // 0.45 m inside, so the box shows only as a rim round the deck.
    c.draw("roof", base)
        .box(base + Vec3{0, height + 0.72f, 0}, {size.x - 0.6f, 0.06f, size.y - 0.6f}, rot, true, 4, false);
    // A separate sequence from the one for the signs, so a change to the shops leaves the roof as
    // it is.
    Rng rng(look.seed * 31u + 7u);
    for (int k = 0; k < look.plant; ++k) {
        float w = rng.range(1.6f, std::min(5.0f, size.x * 0.3f)),
              d = rng.range(1.6f, std::min(5.0f, size.y * 0.3f));
        float h = rng.range(1.0f, 2.6f);
        // Half of (size - w - 2) is the furthest a box moves from the middle, which keeps 1 m free
        // to the edge of the building.
        Vec3 off{rng.range(-0.5f, 0.5f) * (size.x - w - 2), height + 0.7f + h / 2,
                 rng.range(-0.5f, 0.5f) * (size.y - d - 2)};
        // Only the third box may become a tank, so a roof with one or two has none. The extra draw
        // happens for k == 2 alone.
        if (k == 2 && rng.next() < 0.6f) {  // a water tank on legs
            Vec3 foot = base + rot.rotate({off.x, height + 0.7f, off.z});
            c.draw("plant", base).box(foot + Vec3{0, 0.6f, 0}, {2.2f, 1.2f, 2.2f}, rot, false, 1, false);
            c.draw("tank", base).prism(foot + Vec3{0, 1.2f, 0}, 1.3f, 2.4f, 7, true);
            continue;
        }
        c.draw("plant", base).box(base + rot.rotate(off), {w, h, d}, rot, false, 1, false);
    }
    // A single box from the ground to the full height, with the building's own width. Shop fronts,
    // canopy and plant add nothing to it.
    c.solid(base).box(base + Vec3{0, height / 2, 0}, dims, rot);
}

// Lays a rectangle of ground `y` above the terrain. `land` turns on the tinting by height and
// slope, which applies only over hills.
void groundPatch(CellCanvas& c, const Terrain& t, float x0, float z0, float x1, float z1,
                 const std::string& material, float tile, float y, bool land = false) {
    // Callers cut patches to an area's bounds, which can leave nothing; such a patch is dropped.
    if (x1 <= x0 || z1 <= z0) return;
    Vec3 centre{(x0 + x1) / 2, y, (z0 + z1) / 2};
    // Flat ground needs one quad, which is drawn but not added to the solid mesh. The texture is
    // laid by world position, so neighbouring patches join without a seam.
    if (!t.hilly(x0, z0, x1, z1)) {
        c.draw(material, centre)
            .quad({x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, {0, 1, 0}, {x0 / tile, z1 / tile},
                  {x1 / tile, z1 / tile}, {x1 / tile, z0 / tile}, {x0 / tile, z0 / tile});
        return;
    }
    // Over a hill: a grid that follows the slope, drawn and solid (the hills are gentle, so
    // 10 m squares follow them within a few centimetres).
    const float step = Terrain::kGrid;
    // Rounded up, so that no square is larger than the grid step, and at least one each way for a
    // narrow strip.
    int nx = std::max(1, int(std::ceil((x1 - x0) / step))),
        nz = std::max(1, int(std::ceil((z1 - z0) / step)));
    MeshBuilder& d = c.draw(material, centre);
    MeshBuilder& s = c.solid(centre);
    auto p = [&](int i, int k) {
        float x = x0 + (x1 - x0) * float(i) / float(nx), z = z0 + (z1 - z0) * float(k) / float(nz);
        return Vec3{x, t.height(x, z) + y, z};
    };
    // The slope comes from heights 1 m to either side, 2 m apart, hence the halving. It reads the
    // smooth hill, so shading stays even from square to square.
    auto normal = [&](Vec3 q) {
        float hx = t.height(q.x + 1, q.z) - t.height(q.x - 1, q.z),
              hz = t.height(q.x, q.z + 1) - t.height(q.x, q.z - 1);
        return Vec3{-hx / 2, 1, -hz / 2}.normalized();
    };
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            Vec3 a = p(i, k + 1), b = p(i + 1, k + 1), cc = p(i + 1, k), dd = p(i, k);
            Vec3 n = normal((a + cc) * 0.5f);
            if (land) {
                // The land by height and slope: lush low down, drier and paler up high, bare
                // earth and rock where it is steep.
                Color grass = c.materials().color(material);
                // The patch's own lift is taken off again to get the height of the land. `steep`
                // reaches 1 once n.y falls to about 0.89, a slope near 27 degrees.
                float h = (a.y + b.y + cc.y + dd.y) * 0.25f - y,
                      steep = std::clamp((1 - n.y) * 9, 0.0f, 1.0f);
                Color high = Color::hex(0xb9b168), rock = Color::hex(0x9a8466);
                // The shift to the dry colour stops at 0.75, reached at 26.25 m, so some green is
                // left on the highest ground. Rock is mixed in last and covers it by up to 0.8.
                Color col = lerp(grass, high, std::clamp(h / 35.0f, 0.0f, 0.75f));
                d.setColor(lerp(col, rock, steep * 0.8f));
            }
            d.quad(a, b, cc, dd, n, {a.x / tile, a.z / tile}, {b.x / tile, b.z / tile},
                   {cc.x / tile, cc.z / tile}, {dd.x / tile, dd.z / tile});
            // The same four corners go into the solid mesh, so that wheels meet the ground that is
            // drawn.
            s.quad(a, b, cc, dd, n);
        }
}

}  // namespace

// ---------------------------------------------------------------- terrain and materials

float Terrain::height(float x, float z) const {
    // Hills add up where they overlap. Each is a cosine bell: full height at the centre, half at
    // half the radius, and zero with no slope at the rim, so it leaves no crease. The test against
    // the radius also keeps a radius of 0 out of the division.
    float h = 0;
    for (const Hill& hill : hills_) {
        float d = (v2(x, z) - hill.at).length();
        if (d < hill.radius) h += hill.height * 0.5f * (1 + std::cos(kPi * d / hill.radius));
    }
    return h;
}

float Terrain::surface(float x, float z) const {
    // The ground grid's triangles: each square split along the diagonal from its (x0, z1)
    // corner to its (x1, z0) corner.
    float x0 = std::floor(x / kGrid) * kGrid, z0 = std::floor(z / kGrid) * kGrid;
    float u = (x - x0) / kGrid, v = (z - z0) / kGrid;
    float a = height(x0, z0 + kGrid), c = height(x0 + kGrid, z0);
    // The plane through the corners at (0, 0), (1, 0) and (0, 1). With d = 0, c = 2 and a = 4, the
    // point u = 0.25, v = 0.5 gives 0.5 + 2 = 2.5.
    if (u + v <= 1) {
        float d = height(x0, z0);
        return d + u * (c - d) + v * (a - d);
    }
    // The other triangle, measured back from its corner b. On the diagonal, where u + v = 1, both
    // formulas give u * c + v * a, so the surface has no step there.
    float b = height(x0 + kGrid, z0 + kGrid);
    return b + (1 - u) * (a - b) + (1 - v) * (c - b);
}

bool Terrain::hilly(float x0, float z0, float x1, float z1) const {
    for (const Hill& h : hills_) {
        // The rectangle's point nearest to the hill's centre, or the centre itself if it lies
        // inside. A hill that only touches with its rim does not count. The clamp needs x0 <= x1
        // and z0 <= z1.
        float cx = std::clamp(h.at.x, x0, x1), cz = std::clamp(h.at.y, z0, z1);
        if ((v2(cx, cz) - h.at).length() < h.radius) return true;
    }
    return false;
}

// Makes two sorts of material: one for each name with its own colour, and one for each group,
// shared by everything in the group. The group's is white because the colours of the single
// materials go into the mesh through setColor.
WorldMaterials::WorldMaterials(const WorldData& data) {
    for (const auto& [name, m] : data.materials) {
        // A shader name that is not listed falls back to Lit.
        ShaderKind kind = m.shader == "unlit"         ? ShaderKind::Unlit
                          : m.shader == "emissive"    ? ShaderKind::Emissive
                          : m.shader == "transparent" ? ShaderKind::Transparent
                          : m.shader == "glass"       ? ShaderKind::Glass
                                                      : ShaderKind::Lit;
        // See-through: blended after the opaque world (a glow with an alpha too, like a pool of light).
        const bool blended = kind == ShaderKind::Transparent || kind == ShaderKind::Glass || m.color.a < 1;
        auto make = [&](Color c, const std::string& materialName) {
            auto made = std::make_shared<Material>(materialName, kind);
            made->setColor(c);
            if (!m.texture.empty()) made->setTexture("_MainTex", m.texture);
            if (blended) made->renderQueue = 3000;
            return made;
        };
        Entry e;
        e.material = make(m.color, name);
        // A repeat of zero or less becomes 4, since callers divide by this value.
        e.tile = m.tile > 0 ? m.tile : 4;
        e.color = m.color;
        // The key holds what materials have to share to be drawn together. A lit one with the
        // texture "brick" gives "lit_brick", and with an alpha below 1 "lit_brick_blend", so
        // see-through parts do not land in an opaque mesh. Night materials get a group of their
        // own that can be hidden as a whole.
        e.group = m.shader + (m.texture.empty() ? "" : "_" + m.texture) +
                  (m.color.a < 1 && !m.night ? "_blend" : "") + (m.night ? "_night" : "");
        if (!groups_.count(e.group)) groups_[e.group] = make(Color::white(), e.group);
        if (m.night) night_.insert(e.group);
        entries_[name] = e;
    }
}

const std::shared_ptr<Material>& WorldMaterials::get(const std::string& name) const {
    // Unknown names share one grey material, made on first use. It is static because the function
    // returns a reference.
    static const std::shared_ptr<Material> fallback = [] {
        auto m = std::make_shared<Material>("Unnamed");
        m->setColor(Color::hex(0x909090));
        return m;
    }();
    auto it = entries_.find(name);
    return it == entries_.end() ? fallback : it->second.material;
}

float WorldMaterials::tile(const std::string& name) const {
    // The fallback repeat is the same 4 m that the constructor uses, so it is never zero.
    auto it = entries_.find(name);
    return it == entries_.end() ? 4.0f : it->second.tile;
}

Color WorldMaterials::color(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? Color::hex(0x909090) : it->second.color;
}

const std::string& WorldMaterials::group(const std::string& name) const {
    static const std::string lit = "lit";
    auto it = entries_.find(name);
    return it == entries_.end() ? lit : it->second.group;
}

const std::shared_ptr<Material>& WorldMaterials::groupMaterial(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? get("") : it->second;
}

// ---------------------------------------------------------------- cells

CellCanvas::Cell& CellCanvas::cellAt(Vec3 at) {
    // Creates the cell on first use. What is drawn goes whole into the cell of the `at` given,
    // even where it sticks out over the border, so callers pass one base or centre point for an
    // object.
    return cells_[{int(std::floor(at.x / cell_)), int(std::floor(at.z / cell_))}];
}

// Materials of one group share a builder within a cell, and the call sets its current colour. Add
// the geometry before asking for another material, or it may come out in that one's colour.
MeshBuilder& CellCanvas::draw(const std::string& material, Vec3 at) {
    MeshBuilder& b = cellAt(at).draw[materials_.group(material)];
    b.setColor(materials_.color(material));
    b.setContactShade(0.4f, 1.2f);
    return b;
}

// Small things go into cells half as wide, four to a coarse cell, which build() puts on a layer of
// their own. The rule about the shared colour is the same as for draw().
MeshBuilder& CellCanvas::detail(const std::string& material, Vec3 at) {
    const float fine = cell_ / 2;
    MeshBuilder& b =
        details_[{int(std::floor(at.x / fine)), int(std::floor(at.z / fine))}][materials_.group(material)];
    b.setColor(materials_.color(material));
    b.setContactShade(0.4f, 1.2f);
    return b;
}

// One collision mesh for each coarse cell. Details use it too, as their fine cells carry no
// colliders.
MeshBuilder& CellCanvas::solid(Vec3 at) {
    return cellAt(at).solid;
}

// Turns the collected builders into scene objects: one for each cell, with a child for each group
// and one for the solid mesh. Geometry added after this call does not reach the objects made here.
void CellCanvas::build(Engine& e, SceneObject* parent) {
    for (auto& [key, cell] : cells_) {
        std::string name = "Cell_" + std::to_string(key.first) + "_" + std::to_string(key.second);
        SceneObject* o = e.createObject(name, parent);
        for (auto& [group, builder] : cell.draw) {
            // Asking for a builder creates it, even if the caller then adds nothing.
            if (builder.empty()) continue;
            SceneObject* part = e.createObject(group, o);
            auto* r = part->addComponent<Renderer>();
            r->mesh = builder.finish(name + "/" + group);
            r->setSharedMaterial(materials_.groupMaterial(group));
            // Parts are remembered by group, so that a whole group, such as the lights of the
            // night, can be found again later.
            parts_[group].push_back(part);
            if (materials_.night(group)) part->setActive(false);  // until the day-night cycle says night
        }
        if (!cell.solid.empty()) {
            SceneObject* s = e.createObject("Solid", o);
            s->addComponent<MeshCollider>()->setMesh(cell.solid.finish(name + "/solid"));
        }
        // A cell out of view or past the fog is left out whole, its parts unvisited.
        o->addComponent<CullBounds>()->fit();
    }
    for (auto& [key, groups] : details_) {
        std::string name = "Detail_" + std::to_string(key.first) + "_" + std::to_string(key.second);
        SceneObject* o = e.createObject(name, parent);
        for (auto& [group, builder] : groups) {
            if (builder.empty()) continue;
            SceneObject* part = e.createObject(group, o);
            part->layer = kSceneryDetailLayer;
            auto* r = part->addComponent<Renderer>();
            r->mesh = builder.finish(name + "/" + group);
            r->setSharedMaterial(materials_.groupMaterial(group));
            parts_[group].push_back(part);
            if (materials_.night(group)) part->setActive(false);  // until the day-night cycle says night
        }
        // Fitted after the loop, when the cell's parts exist.
        o->addComponent<CullBounds>()->fit();
    }
}

// ---------------------------------------------------------------- roads

void addTownStreets(const WorldData& data, std::vector<Road>& roads) {
    // cols and rows count the streets, so there is one block fewer each way: four columns at a
    // pitch of 100 stand at 0, 100, 200 and 300 and enclose three blocks. The streets use the road
    // kind "street", which the data has to define, and have to be added before SceneryBuild
    // samples the roads.
    const Town& t = data.town;
    float x1 = t.origin.x + t.pitch * float(t.cols - 1), z1 = t.origin.y + t.pitch * float(t.rows - 1);
    for (int i = 0; i < t.cols; ++i) {
        float x = t.origin.x + t.pitch * float(i);
        roads.push_back({"Street_NS" + std::to_string(i),
                         "street",
                         t.streetWidth,
                         false,
                         false,
                         {{x, t.origin.y}, {x, z1}}});
    }
    for (int k = 0; k < t.rows; ++k) {
        float z = t.origin.y + t.pitch * float(k);
        roads.push_back({"Street_EW" + std::to_string(k),
                         "street",
                         t.streetWidth,
                         false,
                         false,
                         {{t.origin.x, z}, {x1, z}}});
    }
}

// Gives points about 4 m apart or less along a straight leg. Expects at least one point. For a
// closed road the first point is repeated at the end, so consecutive pairs cover the whole loop;
// roads() relies on that repeat.
std::vector<Vec2> roadCentreLine(const Road& road) {
    std::vector<Vec2> pts = road.points;
    std::vector<Vec2> out;
    size_t n = pts.size();
    size_t legs = road.closed ? n : n - 1;
    if (!road.smooth) {
        for (size_t i = 0; i < legs; ++i) densify(out, pts[i], pts[(i + 1) % n], 4.0f);
        out.push_back(road.closed ? pts[0] : pts.back());
        return out;
    }
    // Catmull-Rom through the points, sampled about every 4 m.
    auto at = [&](long i) {
        // The double modulo brings a negative index back into range: with five points, -1 becomes
        // 4.
        if (road.closed) return pts[size_t(((i % long(n)) + long(n)) % long(n))];
        // An open road has no neighbours beyond its ends, so the end point stands in for them.
        return pts[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    for (size_t i = 0; i < legs; ++i) {
        Vec2 p0 = at(long(i) - 1), p1 = at(long(i)), p2 = at(long(i) + 1), p3 = at(long(i) + 2);
        // Counted along the straight line between the points, so pieces in a bulging curve come
        // out somewhat longer than 4 m. For points 30 m apart it gives 8 steps.
        int steps = std::max(1, int(std::ceil((p2 - p1).length() / 4.0f)));
        for (int s = 0; s < steps; ++s) {
            // u starts at 0, which gives p1 exactly, so the road passes through its points. It
            // stops short of 1, because p2 is the first sample of the next leg.
            float u = float(s) / float(steps), u2 = u * u, u3 = u2 * u;
            Vec2 p{0.5f * (2 * p1.x + (-p0.x + p2.x) * u + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * u2 +
                           (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * u3),
                   0.5f * (2 * p1.y + (-p0.y + p2.y) * u + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * u2 +
                           (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * u3)};
            out.push_back(p);
        }
    }
    out.push_back(road.closed ? pts[0] : pts.back());
    return out;
}

// Writes into whichever builder it is given, so the drawn and the solid ramp have the same shape.
// The whole ramp stands on the ground height at its foot; the underside is left open.
void rampGeometry(const Ramp& r, const Terrain& terrain, MeshBuilder& out, float tile) {
    Vec3 foot = r.at + Vec3{0, terrain.surface(r.at.x, r.at.z), 0};
    Quat rot = Quat::euler(0, r.heading, 0);
    Vec3 f = rot.rotate({0, 0, 1}), s = rot.rotate({1, 0, 0}) * (r.width / 2), up{0, 1, 0};
    Vec3 a0 = foot - s, a1 = foot + s;                                 // the foot edge
    Vec3 b0 = foot - s + f * r.length + up * r.rise, b1 = b0 + s * 2;  // the lip
    Vec3 c0 = foot - s + f * r.length, c1 = c0 + s * 2;                // under the lip
    // At right angles to the slope: along f * length + up * rise the products -rise * length and
    // length * rise cancel.
    Vec3 slopeN = (f * -r.rise + up * r.length).normalized();
    out.quad(a0, a1, b1, b0, slopeN, {0, 0}, {r.width / tile, 0}, {r.width / tile, r.length / tile},
             {0, r.length / tile});
    out.quad(c0, c1, b1, b0, f, {r.width / tile, r.rise / tile});
    // The side triangles wound so that they face outwards.
    auto side = [&](Vec3 p, Vec3 q, Vec3 w, Vec3 outward) {
        if ((q - p).cross(w - p).dot(outward) >= 0)
            out.triangle(p, q, w);
        else
            out.triangle(p, w, q);
    };
    side(a0, b0, c0, -s);
    side(a1, b1, c1, s);
}

// ---------------------------------------------------------------- the whole scenery

// What the parts of the scenery share: the roads' centre lines and their index, and the
// footprints that keep trees off buildings and props.
struct SceneryBuild::State {
    // The references borrow the caller's objects, which have to outlive the build. The list of
    // roads must not change meanwhile either, as `lines` and the index go by position in it.
    const WorldData& data;
    const std::vector<Road>& roads;
    const Terrain& terrain;
    const WorldMaterials& mats;
    CellCanvas& canvas;
    std::vector<Footprint> footprints;
    RoadIndex index;
    std::vector<std::vector<Vec2>> lines;
};

SceneryBuild::SceneryBuild(const WorldData& data, const std::vector<Road>& roads, const Terrain& terrain,
                           const WorldMaterials& mats, CellCanvas& canvas)
    : s_(new State{data, roads, terrain, mats, canvas, {}, {}, {}}) {
    // A block counts as the circle round its corners, half the diagonal, which holds for any
    // heading: 30 by 40 m gives a radius of 25.
    auto& footprints = s_->footprints;
    for (const Block& b : data.blocks)
        footprints.push_back({{b.at.x, b.at.z}, 0.5f * std::sqrt(b.size.x * b.size.x + b.size.z * b.size.z)});
    for (const Prop& p : data.props)
        footprints.push_back({{p.at.x, p.at.z}, p.kind == "crane" ? 10.0f : 7.0f});
    for (const Landmark& l : data.landmarks) footprints.push_back({l.at, 12});

    // Roads: carriageway, centre dashes, raised walks, lamps and trees, kept off each other.
    auto& index = s_->index;
    auto& lines = s_->lines;
    // All roads are entered before any is drawn, so the first one already finds its junctions with
    // the last.
    for (size_t r = 0; r < roads.size(); ++r) {
        lines.push_back(roadCentreLine(roads[r]));
        // at() throws for a road whose kind is not in the data, so a bad name stops the build
        // here, before anything is drawn.
        const RoadKind& kind = data.roadKinds.at(roads[r].kind);
        const auto& pts = lines.back();
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            index.add({pts[i], pts[i + 1], roads[r].width / 2 + kind.sidewalk, int(r)});
    }
}

// Defaulted here and not in the header, because State is a complete type only in this file.
SceneryBuild::~SceneryBuild() = default;

size_t SceneryBuild::roadCount() const {
    return s_->roads.size();
}

// One more than the number of pieces roads() draws for a road that has points, and 0 for an index
// past the end.
size_t SceneryBuild::roadPoints(size_t road) const {
    return road < s_->lines.size() ? s_->lines[road].size() : 0;
}

void SceneryBuild::ground() {
    const WorldData& data = s_->data;
    const Terrain& terrain = s_->terrain;
    const WorldMaterials& mats = s_->mats;
    CellCanvas& canvas = s_->canvas;
    const float cell = data.cellSize;
    // Ground in patches of a quarter cell; none under a lot or square that covers it whole.
    const Area& land = data.land;
    const float patch = cell / 4;
    // Starts on a multiple of the patch size, so patches line up with the cells, and is then cut
    // to the land. With an edge at -130 and patches of 25 m the first begins at -150 and is cut to
    // -130..-125.
    for (float x = std::floor(land.min.x / patch) * patch; x < land.max.x; x += patch)
        for (float z = std::floor(land.min.z / patch) * patch; z < land.max.z; z += patch) {
            float x0 = std::max(x, land.min.x), z0 = std::max(z, land.min.z);
            float x1 = std::min(x + patch, land.max.x), z1 = std::min(z + patch, land.max.z);
            // One area has to cover the patch by itself. Where two lots share it, the grass stays
            // underneath, 0.03 m below them.
            bool covered = false;
            for (const Area& a : data.paved)
                covered = covered || (x0 >= a.min.x && x1 <= a.max.x && z0 >= a.min.z && z1 <= a.max.z);
            if (!covered)
                groundPatch(canvas, terrain, x0, z0, x1, z1, land.material.empty() ? "grass" : land.material,
                            mats.tile("grass"), 0, true);
        }
    // Lots and squares, a little above the ground.
    for (const Area& a : data.paved)
        for (float x = std::floor(a.min.x / cell) * cell; x < a.max.x; x += cell)
            for (float z = std::floor(a.min.z / cell) * cell; z < a.max.z; z += cell)
                groundPatch(canvas, terrain, std::max(x, a.min.x), std::max(z, a.min.z),
                            std::min(x + cell, a.max.x), std::min(z + cell, a.max.z), a.material,
                            mats.tile(a.material), 0.03f);

    // The sea: a surface in patches, and the quay wall down to the sea bed.
    const Area& sea = data.sea;
    const std::string water = sea.material.empty() ? "water" : sea.material;
    for (float x = std::floor(sea.min.x / cell) * cell; x < sea.max.x; x += cell)
        for (float z = std::floor(sea.min.z / cell) * cell; z < sea.max.z; z += cell) {
            float x0 = std::max(x, sea.min.x), x1 = std::min(x + cell, sea.max.x);
            float z0 = std::max(z, sea.min.z), z1 = std::min(z + cell, sea.max.z);
            float y = sea.max.y;
            canvas.draw(water, {(x0 + x1) / 2, y, (z0 + z1) / 2})
                .quad({x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, {0, 1, 0}, {x0 / 8, z1 / 8},
                      {x1 / 8, z1 / 8}, {x1 / 8, z0 / 8}, {x0 / 8, z0 / 8});
            canvas.draw("seabed", {(x0 + x1) / 2, sea.min.y, (z0 + z1) / 2})
                .quad({x0, sea.min.y, z1}, {x1, sea.min.y, z1}, {x1, sea.min.y, z0}, {x0, sea.min.y, z0},
                      {0, 1, 0});
        }
    // The wall stands along the land's min.z side only and faces -z, in pieces of 20 m from the
    // ground at 0 down to the sea bed. The cell is chosen 1 m inside the land.
    for (float x = land.min.x; x < land.max.x; x += 20) {
        float x1 = std::min(x + 20, land.max.x), z = land.min.z;
        canvas.draw("quay", {x + 10, 0, z + 1})
            .quad({x, 0, z}, {x1, 0, z}, {x1, sea.min.y, z}, {x, sea.min.y, z}, {0, 0, -1},
                  {(x1 - x) / 4, -sea.min.y / 4});
        canvas.draw("kerb", {x + 10, 0, z + 1}).box({(x + x1) / 2, 0.15f, z + 0.4f}, {x1 - x, 0.3f, 0.8f});
    }
    edge();
}

// The world's edge wherever the land meets no sea: a fence along it and, over it, a wall as
// solid as the fence and far taller, so that nothing drives or jumps off the map.
void SceneryBuild::edge() {
    const WorldData& data = s_->data;
    const WorldEdge& edge = data.edge;
    // Without a fence there is no wall either, whatever its height says.
    if (edge.fence <= 0) return;
    const Terrain& terrain = s_->terrain;
    CellCanvas& canvas = s_->canvas;
    const Area& land = data.land;
    const Area& sea = data.sea;
    struct Side {
        Vec2 a, b, out;  // along the edge from a to b; `out` points off the land
    };
    const Side sides[] = {{{land.min.x, land.min.z}, {land.min.x, land.max.z}, {-1, 0}},
                          {{land.max.x, land.min.z}, {land.max.x, land.max.z}, {1, 0}},
                          {{land.min.x, land.max.z}, {land.max.x, land.max.z}, {0, 1}},
                          {{land.min.x, land.min.z}, {land.max.x, land.min.z}, {0, -1}}};
    const float step = 8, solidStep = 20;  // the rim hills are smooth: 8 m of fence follow them
    for (const Side& side : sides) {
        // The side is judged by one point, 1 m out from its middle. If the sea is there, the whole
        // side stays open, so the sea should run along all of it.
        Vec2 outside = (((side.a + side.b) * 0.5f) + side.out);
        if (inArea(sea, outside)) continue;  // the sea closes this side, and catches what falls in
        const float length = ((side.b - side.a)).length();
        const Vec2 dir = norm((side.b - side.a));
        const Vec3 facing = flat((side.out * -1), 0);
        // Drawn a hand's width inside the line, so the land's last strip meets it.
        auto at = [&](float u) { return ((side.a + (dir * u)) - (side.out * 0.3f)); };
        for (float u = 0; u < length; u += step) {
            float u1 = std::min(u + step, length);
            Vec2 p0 = at(u), p1 = at(u1);
            float y0 = terrain.surface(p0.x, p0.y), y1 = terrain.surface(p1.x, p1.y);
            // The panel goes half a metre into the ground, to leave no gap under it where the
            // ground dips between its ends.
            Vec3 a0 = flat(p0, y0 - 0.5f), b0 = flat(p1, y1 - 0.5f);
            Vec3 a1 = flat(p0, y0 + edge.fence), b1 = flat(p1, y1 + edge.fence);
            MeshBuilder& wall = canvas.draw(edge.material, a0);
            wall.quad(a0, b0, b1, a1, facing, {(u1 - u) / 4, (edge.fence + 0.5f) / 4});
            wall.quad(a0, b0, b1, a1, flat(side.out, 0), {(u1 - u) / 4, (edge.fence + 0.5f) / 4});
            if (int(u / step) % 2 == 0)  // a post every 16 m
                canvas.draw("pole", a0)
                    .box(flat(p0, y0 + edge.fence * 0.5f + 0.3f), {0.3f, edge.fence + 0.6f, 0.3f}, {}, false,
                         1, false);
        }
        for (float u = 0; u < length; u += solidStep) {
            float u1 = std::min(u + solidStep, length);
            Vec2 mid = (side.a + (dir * (u + u1) * 0.5f));
            // The ground is read at both ends of the piece, on the land's edge. The box then goes
            // 5 m below the lower end and edge.wall above the higher one.
            float lo = std::min({terrain.surface(side.a.x + dir.x * u, side.a.y + dir.y * u),
                                 terrain.surface(side.a.x + dir.x * u1, side.a.y + dir.y * u1)}),
                  hi = std::max(terrain.surface(side.a.x + dir.x * u, side.a.y + dir.y * u),
                                terrain.surface(side.a.x + dir.x * u1, side.a.y + dir.y * u1));
            float bottom = lo - 5, top = hi + edge.wall;
            // The wall is 1 m thick, so shifting it half a metre out puts its inner face on the
            // land's edge.
            Vec2 centre = (mid + (side.out * 0.5f));
            // The extra metre lets neighbouring pieces overlap by half a metre at each end and
            // closes the corners between two sides. Boxes are not turned, so the long axis depends
            // on the way the side runs.
            Vec3 size =
                side.out.x != 0 ? Vec3{1, top - bottom, u1 - u + 1} : Vec3{u1 - u + 1, top - bottom, 1};
            canvas.solid(flat(mid, 0)).box(flat(centre, (top + bottom) / 2), size);
        }
    }
}

// Draws roads from..to-1, and a `to` past the end is cut. The work can be split over several
// calls, but they should go in order, since trees planted by earlier roads decide where later ones
// find room.
void SceneryBuild::roads(size_t from, size_t to) {
    const WorldData& data = s_->data;
    const Dressing& dress = data.dressing;
    const std::vector<Road>& roads = s_->roads;
    const Terrain& terrain = s_->terrain;
    const WorldMaterials& mats = s_->mats;
    CellCanvas& canvas = s_->canvas;
    const Area& land = data.land;
    auto& footprints = s_->footprints;
    const RoadIndex& index = s_->index;
    const auto& lines = s_->lines;
    for (size_t r = from; r < to && r < roads.size(); ++r) {
        const Road& road = roads[r];
        const RoadKind& kind = data.roadKinds.at(road.kind);
        const auto& pts = lines[r];
        const float half = road.width / 2, tile = mats.tile(kind.material);
        std::vector<Vec2> rights(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            // The direction at a point comes from its two neighbours, so pieces that meet share
            // the same edge and leave no crack in a bend. On a closed road the last point repeats
            // the first, hence size - 2 and 1: both copies get the same direction. At an open end
            // only one neighbour exists.
            Vec2 prev = i > 0 ? pts[i - 1] : (road.closed ? pts[pts.size() - 2] : pts[i]);
            Vec2 next = i + 1 < pts.size() ? pts[i + 1] : (road.closed ? pts[1] : pts[i]);
            rights[i] = rightOf(norm(next - prev));
        }
        // Distances from the road's start. With a lamp spacing of 30 the lamps come at 15, 45 and
        // 75 m; furniture and trees start at other fractions.
        float along = 0, nextLamp = kind.lampSpacing * 0.5f, nextTree = kind.treeSpacing * 0.3f;
        float nextThing = dress.furnitureSpacing * 0.7f;
        bool edgeLineDrawn = false;  // the last piece's edge line also covered this one
        // Starts from the road's number, so that parallel streets do not begin with the same piece
        // of furniture.
        int things = int(r);
        bool lampSide = false;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vec2 a = pts[i], b = pts[i + 1];
            float seg = (b - a).length();
            Vec2 mid = (a + b) * 0.5f;
            // A point `off` metres to the right of sample k and `lift` above the ground there. The
            // lifts keep flat layers from flickering through each other: lots 0.03, park grass
            // 0.05, carriageway 0.06, paint 0.09, walks 0.2.
            auto edge = [&](size_t k, float off, float lift) {
                Vec2 p = pts[k] + rights[k] * off;
                return flat(p, terrain.surface(p.x, p.y) + lift);
            };
            Vec3 at = flat(mid, 0);
            float v0 = along / tile, v1 = (along + seg) / tile;
            // Over a hill the road is cut into strips across, so that it follows the ground's
            // grid instead of bridging its bumps.
            int strips = terrain.hilly(mid.x - half, mid.y - half, mid.x + half, mid.y + half)
                             ? std::max(1, int(std::ceil(road.width / 4.0f)))
                             : 1;
            MeshBuilder& surface = canvas.draw(kind.material, at);
            // A 10 m road over a hill becomes ceil(2.5) = 3 strips; on the flat the one strip is
            // the whole width.
            for (int k = 0; k < strips; ++k) {
                float o0 = -half + road.width * float(k) / float(strips);
                float o1 = -half + road.width * float(k + 1) / float(strips);
                float u0 = (o0 + half) / tile, u1 = (o1 + half) / tile;
                surface.quad(edge(i, o0, 0.06f), edge(i, o1, 0.06f), edge(i + 1, o1, 0.06f),
                             edge(i + 1, o0, 0.06f), {0, 1, 0}, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
            }
            // Judged at the middle of the piece, so a piece counts as part of a junction whole or
            // not at all.
            bool crossing = index.onRoad(mid, int(r), 0.5f);
            // Dashes: 4 m of paint every 10 m, none across a junction.
            if (!kind.line.empty() && !crossing && std::fmod(along, 10.0f) < 4.0f)
                canvas.detail(kind.line, at)
                    .quad(edge(i, -0.13f, 0.09f), edge(i, 0.13f, 0.09f), edge(i + 1, 0.13f, 0.09f),
                          edge(i + 1, -0.13f, 0.09f), {0, 1, 0});
            // Solid edge lines a little in from each side, broken at junctions; on the flat one
            // quad spans two pieces of the road (half the triangles, the curve is as good).
            if (dress.edgeLines > 0 && !crossing && !kind.line.empty() && !edgeLineDrawn) {
                size_t end = i + 1;
                if (strips == 1 && i + 2 < pts.size() &&
                    !index.onRoad(((pts[i + 1] + pts[i + 2]) * 0.5f), int(r), 0.5f) &&
                    !terrain.hilly(b.x - half, b.y - half, b.x + half, b.y + half))
                    end = i + 2;
                for (float s : {-1.0f, 1.0f}) {
                    float o = s * (half - dress.edgeLines);
                    canvas.detail("line", at)
                        .quad(edge(i, o - 0.09f, 0.09f), edge(i, o + 0.09f, 0.09f),
                              edge(end, o + 0.09f, 0.09f), edge(end, o - 0.09f, 0.09f), {0, 1, 0});
                }
                // When the line covered two pieces, the next one goes to the else branch, which
                // clears the flag again: pieces 0 and 2 draw, and piece 1 is skipped.
                edgeLineDrawn = end == i + 2;
            } else {
                edgeLineDrawn = false;
            }
            // Out of town the grass beside the tarmac is worn to earth.
            if (kind.sidewalk <= 0 && dress.verges && mats.has("verge"))
                for (float s : {-1.0f, 1.0f}) {
                    // The middle of the 1.6 m strip. It is left out on a lot, on another road or
                    // within 1 m of the land's edge.
                    Vec2 probe = (mid + (rights[i] * s * (half + 0.8f)));
                    bool paved = false;
                    for (const Area& ar : data.paved) paved = paved || inArea(ar, probe, 0);
                    if (paved || index.onRoad(probe, int(r), 0.2f) || !inArea(land, probe, -1)) continue;
                    float in = s * half, out = s * (half + 1.6f);
                    canvas.draw("verge", at)
                        .quad(edge(i, in, 0.04f), edge(i, out, 0.02f), edge(i + 1, out, 0.02f),
                              edge(i + 1, in, 0.04f), {0, 1, 0}, {0, v0 * 2}, {0.4f, v0 * 2}, {0.4f, v1 * 2},
                              {0, v1 * 2});
                }
            if (kind.sidewalk > 0)
                for (float side : {-1.0f, 1.0f}) {
                    // The middle of the walk. Where it falls on another road, neither walk nor
                    // kerb is drawn, which opens the junction.
                    Vec2 probe = mid + rights[i] * (side * (half + kind.sidewalk * 0.5f));
                    if (index.onRoad(probe, int(r), 0.2f)) continue;
                    float in = side * half, out = side * (half + kind.sidewalk);
                    canvas.draw("sidewalk", at)
                        .quad(edge(i, in, 0.2f), edge(i, out, 0.2f), edge(i + 1, out, 0.2f),
                              edge(i + 1, in, 0.2f), {0, 1, 0}, {kind.sidewalk / 2, seg / 2});
                    // Points at the carriageway, as the kerb is an upright face from the walk's
                    // edge down to the ground.
                    Vec3 n = flat(rights[i] * -side, 0);
                    canvas.draw("kerb", at)
                        .quad(edge(i, in, 0.2f), edge(i + 1, in, 0.2f), edge(i + 1, in, 0.0f),
                              edge(i, in, 0.0f), n);
                }
            float side = lampSide ? 1.0f : -1.0f;
            // A loop and not a single test, since one piece may be longer than the spacing.
            while (kind.lampSpacing > 0 && along + seg >= nextLamp) {
                // The share of the piece at which the lamp stands: from 12 m, with a 4 m piece and
                // a lamp due at 15, u is 0.75. The lower bound keeps a piece of no length from
                // dividing by zero.
                float u = (nextLamp - along) / std::max(seg, 1e-3f);
                Vec2 c = a + (b - a) * u;
                // 0.6 m inside the walk's outer edge, or 0.6 m off the tarmac where there is no
                // walk or a narrow one.
                Vec2 p = c + rights[i] * (side * (half + std::max(0.6f, kind.sidewalk - 0.6f)));
                if (!index.onRoad(p, int(r), 1.5f) && inArea(land, p, -2) && clearOf(footprints, p, 0.5f))
                    lamp(canvas, terrain, p, rights[i] * -side, dress.lightPool);
                // The count and the side move on even when the spot was refused, so the lamps
                // after a gap keep their places.
                nextLamp += kind.lampSpacing;
                lampSide = !lampSide;
                side = -side;
            }
            // Street furniture on the walks, on alternate sides, a bus stop every so often.
            while (dress.furnitureSpacing > 0 && kind.sidewalk >= 2 && along + seg >= nextThing) {
                float u = (nextThing - along) / std::max(seg, 1e-3f);
                Vec2 c = (a + ((b - a) * u));
                float fs = (things % 2) ? 1.0f : -1.0f;
                Vec2 p = (c + (rights[i] * fs * (half + kind.sidewalk - 0.55f)));
                if (!index.onRoad(p, int(r), 2.5f) && inArea(land, p, -2) && clearOf(footprints, p, 0.3f)) {
                    // With busStopEvery = 5 the things numbered 4, 9 and 14 are bus stops; the
                    // others go through bench, bin and sign.
                    int kindOf =
                        dress.busStopEvery > 0 && things % dress.busStopEvery == dress.busStopEvery - 1
                            ? 3
                            : things % 3;
                    furniture(canvas, terrain, kindOf, p, (rights[i] * -fs));
                }
                ++things;
                nextThing += dress.furnitureSpacing;
            }
            while (kind.treeSpacing > 0 && along + seg >= nextTree) {
                float u = (nextTree - along) / std::max(seg, 1e-3f);
                Vec2 c = a + (b - a) * u;
                for (float s : {-1.0f, 1.0f}) {
                    Vec2 p = c + rights[i] * (s * (half + kind.sidewalk + 4.5f));
                    bool paved = false;
                    // A tree keeps 3 m from lots, 3.5 m from any road including its own, 4 m
                    // inside the land and 2 m from other footprints. The comma joins two steps
                    // under the one condition: entering the footprint and planting. The footprint
                    // has to be entered, or later trees, lamps and furniture would not keep clear.
                    for (const Area& ar : data.paved) paved = paved || inArea(ar, p, 3);
                    if (!paved && !index.onRoad(p, -1, 3.5f) && inArea(land, p, -4) &&
                        clearOf(footprints, p, 2))
                        footprints.push_back({p, 2.5f}),
                            tree(canvas, terrain, p, 0.9f + 0.25f * std::fmod(along * 0.37f, 1.0f));
                }
                nextTree += kind.treeSpacing;
            }
            // Added last, since the marks and the texture above count from the start of the piece.
            along += seg;
        }
    }
}

void SceneryBuild::town() {
    const WorldData& data = s_->data;
    const Terrain& terrain = s_->terrain;
    const WorldMaterials& mats = s_->mats;
    CellCanvas& canvas = s_->canvas;
    // The town: the blocks between its streets, filled with buildings or kept as parks.
    const Town& town = data.town;
    // The conditional yields a temporary copy, and binding it to the reference keeps it alive to
    // the end of the method. Without a "street" kind the defaults apply, with no walk.
    const RoadKind& street = data.roadKinds.count("street") ? data.roadKinds.at("street") : RoadKind{};
    const Dressing& dress = data.dressing;
    // One sequence for the whole town, with three draws for each building: gap, height and facade.
    // Parks draw nothing, so turning a block into a park changes the buildings of the blocks after
    // it.
    Rng rng(uint32_t(town.seed));
    // The junctions inside the town: zebra crossings on their four arms and traffic lights on
    // two opposite corners.
    const float half = town.streetWidth / 2;
    // Only streets with a neighbour on both sides count: with five columns these are 1, 2 and 3.
    // Junctions on the town's rim stay plain.
    for (int i = 1; i + 1 < town.cols; ++i)
        for (int k = 1; k + 1 < town.rows; ++k) {
            Vec2 j{town.origin.x + town.pitch * float(i), town.origin.y + town.pitch * float(k)};
            // The middle of the crossing. For a 12 m street with 3 m walks it lies 11 m out, so
            // the 3 m stripes begin half a metre beyond the crossing street's walk.
            const float out = half + street.sidewalk + 2.0f;
            if (dress.crossings)
                for (Vec2 arm : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
                    zebra(canvas, terrain, (j + (arm * out)), arm, town.streetWidth);
            if (dress.trafficLights)
                for (float c : {-1.0f, 1.0f}) {
                    // The same sign in x and z gives the two corners of one diagonal, each 0.6 m
                    // inside the outer edge of the walks.
                    Vec2 corner =
                        (j + Vec2{c * (half + street.sidewalk - 0.6f), c * (half + street.sidewalk - 0.6f)});
                    trafficLight(canvas, terrain, corner, Vec2{-c, 0}, 3.5f);
                }
        }
    for (int i = 0; i + 1 < town.cols; ++i)
        for (int k = 0; k + 1 < town.rows; ++k) {
            // Building land starts 1.5 m behind the walk. With a pitch of 100, 12 m streets and 3
            // m walks, the inset is 10.5 and 79 m remain.
            float inset = town.streetWidth / 2 + street.sidewalk + 1.5f;
            float x0 = town.origin.x + town.pitch * float(i) + inset,
                  x1 = town.origin.x + town.pitch * float(i + 1) - inset;
            float z0 = town.origin.y + town.pitch * float(k) + inset,
                  z1 = town.origin.y + town.pitch * float(k + 1) - inset;
            bool park = false;
            for (Vec2 p : town.parks) park = park || (int(p.x) == i && int(p.y) == k);
            if (park) {
                // The grass takes back the 1.5 m, so it meets the walk.
                groundPatch(canvas, terrain, x0 - 1.5f, z0 - 1.5f, x1 + 1.5f, z1 + 1.5f, "grass",
                            mats.tile("grass"), 0.05f);
                // Nine trees at 20, 50 and 80 percent of each side, less those too close to a
                // footprint, such as a street tree or a prop.
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) {
                        Vec2 p{x0 + (x1 - x0) * (0.2f + 0.3f * float(a)),
                               z0 + (z1 - z0) * (0.2f + 0.3f * float(b))};
                        if (clearOf(s_->footprints, p, 2)) tree(canvas, terrain, p, 1.1f);
                    }
                continue;
            }
            int n = town.lotsPerSide;
            float lx = (x1 - x0) / float(n), lz = (z1 - z0) / float(n);
            // Taller towers towards the middle of town.
            float cx = (float(i) + 0.5f) / float(town.cols - 1) - 0.5f,
                  cz = (float(k) + 0.5f) / float(town.rows - 1) - 0.5f;
            // 1 in the middle of town, falling to 0 at about 0.45 of its width. With five streets
            // each way, a block next to the middle gets about 0.61 and a corner block 0.
            float central = 1 - std::min(1.0f, 2.2f * std::sqrt(cx * cx + cz * cz));
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    // Skipped before any draw. Three lots a side leave eight buildings round one
                    // yard.
                    if (n > 2 && a > 0 && a < n - 1 && b > 0 && b < n - 1) continue;  // a courtyard inside
                    float gap = rng.range(1.5f, 4.0f);
                    // With heights from 8 to 40 m, a block on the outskirts draws up to about 27
                    // m, as its share stays under 0.6; in the centre the sum can reach the clamp
                    // at 1.
                    float h = lerp(town.minHeight, town.maxHeight,
                                   std::clamp(rng.next() * 0.6f + central * 0.6f, 0.0f, 1.0f));
                    // Needs at least one facade, as the size is also the divisor. The modulo
                    // guards the index should the product round up to the size.
                    const std::string& facade =
                        town.facades[size_t(rng.next() * float(town.facades.size())) % town.facades.size()];
                    Vec2 c{x0 + lx * (float(a) + 0.5f), z0 + lz * (float(b) + 0.5f)};
                    BuildingLook look;
                    // The look has a seed of its own, made from block and lot, so changes to tint,
                    // shops or roof do not disturb the town's main sequence.
                    look.seed = uint32_t(i * 997 + k * 131 + a * 17 + b * 3 + 1);
                    Rng vary(look.seed);
                    // With a tint of 0.2 the brightness goes from 0.8 to 1.2, and red and blue
                    // move by up to 0.1 in opposite directions.
                    float lift = 1 + dress.tint * vary.range(-1, 1),
                          hue = dress.tint * 0.5f * vary.range(-1, 1);
                    look.tint = {lift * (1 + hue), lift, lift * (1 - hue), 1};
                    look.shops = vary.next() < 0.65f;
                    // A share of 0 gives no plant, since no draw is below 0. Otherwise the count
                    // is 1 to 3, and only a 3 can bring a water tank.
                    look.plant = vary.next() < dress.rooftops ? 1 + int(vary.next() * 3) : 0;
                    // The gap is split between both sides of the lot. The height is rounded to
                    // steps of 3.2 m, so 20 becomes 6 * 3.2 = 19.2.
                    building(canvas, terrain, c, {lx - gap, lz - gap}, std::round(h / 3.2f) * 3.2f, 0, facade,
                             mats.tile(facade), dress, look);
                }
        }
}

// Can come last although other things keep clear of these, because the constructor has already
// entered the footprints of blocks, props and landmarks.
void SceneryBuild::rest() {
    const WorldData& data = s_->data;
    const Terrain& terrain = s_->terrain;
    const WorldMaterials& mats = s_->mats;
    CellCanvas& canvas = s_->canvas;
    for (const Block& b : data.blocks)
        building(canvas, terrain, {b.at.x, b.at.z}, {b.size.x, b.size.z}, b.size.y, b.heading, b.material,
                 mats.tile(b.material));
    for (const Ramp& r : data.ramps) {
        // Only picks the cell: rampGeometry works out the foot's height again from the ramp
        // itself.
        Vec3 at = r.at + Vec3{0, terrain.surface(r.at.x, r.at.z), 0};
        rampGeometry(r, terrain, canvas.draw(r.material, at), mats.tile(r.material));
        rampGeometry(r, terrain, canvas.solid(at), 1);
    }
    for (const Prop& p : data.props) prop(canvas, terrain, p);
    for (const Landmark& l : data.landmarks) landmark(canvas, terrain, l);
}

// Does the whole scenery in one go. A caller that spreads the work should keep this order. The
// objects themselves come only with CellCanvas::build, which is left to the caller.
void buildScenery(const WorldData& data, const std::vector<Road>& roads, const Terrain& terrain,
                  const WorldMaterials& mats, CellCanvas& canvas) {
    SceneryBuild b(data, roads, terrain, mats, canvas);
    b.ground();
    b.roads(0, roads.size());
    b.town();
    b.rest();
}

}  // namespace skid::world
