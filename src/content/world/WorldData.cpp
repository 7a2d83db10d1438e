/*
 * Reads a world's JSON into a WorldData value, reporting a number out of range or an unknown name
 * against the JSON value concerned. parseWorldData and readWorldData differ only in where the text
 * comes from; both end in readWorld, which fills the result section by section. The order of
 * sections matters: materials come before what names them, land and sea before the positions they
 * limit, road kinds before roads, and levels before the lists that index them. Reader carries the
 * bounds through this and turns small JSON shapes such as points, areas and ramps into values.
 */
#include "content/world/WorldData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/JsonFile.h"

namespace skid::world {
namespace {

// The largest world the builder is made for. Past these a number is damage, not design: a
// gate at 1e308 or a lamp every 1e-30 metres would have the build eat memory or never end.
constexpr float kReach = 5000;      // metres from the origin each way, for the land and the sea
constexpr float kHeight = 1000;     // metres below and above sea level
constexpr size_t kMaxItems = 5000;  // elements in any one list
constexpr float kMaxHeading = 720;  // degrees either way

// %g prints a bound as a person would write it, 0.5 and not the 0.500000 of std::to_string. It
// keeps six significant digits, so 32 characters hold any float.
std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Reads one world file. Every number is read with its range; every position must lie inside
// the world's bounds (the land and the sea together), which the file gives first. A new field
// is one line: `x.y = v.optionalField<float>("y", fallback, lo, hi);`, or point()/place() for
// a position.
class Reader {
public:
    // A list of at most kMaxItems elements; `min` elements at least.
    static std::vector<JsonValue> list(const JsonValue& v, size_t min = 0, const char* what = "element") {
        std::vector<JsonValue> items = v.items();
        if (items.size() > kMaxItems)
            v.fail("expected at most " + std::to_string(kMaxItems) + " elements, got " +
                   std::to_string(items.size()));
        // `what` is given in the singular and gets its s here: 10 and "free-roam spawn point" read
        // as "expected at least 10 free-roam spawn points".
        if (items.size() < min)
            v.fail("expected at least " + std::to_string(min) + " " + what + (min == 1 ? "" : "s"));
        return items;
    }
    static std::vector<JsonValue> optionalList(const JsonValue& v, const std::string& key) {
        return v.has(key) ? list(v.at(key)) : std::vector<JsonValue>{};
    }
    // An array of min..max elements, or an error saying what was expected.
    static void shape(const JsonValue& v, size_t min, size_t max, const std::string& what) {
        // The type comes first because other JSON values have a size too: an object's would count
        // its members.
        if (!v.isArray()) v.expected(what);
        const size_t n = v.raw().size();
        if (n < min || n > max) v.fail("expected " + what + ", got " + std::to_string(n) + " elements");
    }
    // Numbers from lo[i] to hi[i] (the last bounds hold for the rest), min..max of them.
    static std::vector<float> numbers(const JsonValue& v, size_t min, size_t max, const std::string& what,
                                      const float* lo, const float* hi) {
        shape(v, min, max, what);
        std::vector<float> out;
        std::vector<JsonValue> items = v.items();
        // Index 2 of the bounds is touched only for a third number, so callers that read pairs may
        // pass arrays of two. place and cloud need more than three different bounds and therefore
        // run loops of their own.
        for (size_t i = 0; i < items.size(); ++i)
            out.push_back(rangeOf(items[i], lo[std::min(i, size_t(2))], hi[std::min(i, size_t(2))]));
        return out;
    }
    static float rangeOf(const JsonValue& v, float lo, float hi) {
        float x = v.as<float>();
        // Written as a negation so that NaN, which fails both comparisons, is refused along with
        // numbers out of range.
        if (!(x >= lo && x <= hi))
            v.fail("expected a number from " + num(lo) + " to " + num(hi) + ", got " + num(x));
        return x;
    }
    static float heading(const JsonValue& v, const std::string& key) {
        return v.optionalField<float>(key, 0, -kMaxHeading, kMaxHeading);
    }

    // The land and the sea set the bounds that every other position must keep to.
    void setBounds(const Area& land, const Area& sea) {
        // Takes the smallest rectangle round both areas: land from -100 to 200 and sea from -500
        // to 100 on x allow -500 to 200. The y bounds stay at 1000 either way, so a position may
        // lie above or below both boxes.
        lo_[0] = std::min(land.min.x, sea.min.x);
        lo_[2] = std::min(land.min.z, sea.min.z);
        hi_[0] = std::max(land.max.x, sea.max.x);
        hi_[2] = std::max(land.max.z, sea.max.z);
    }
    // [x, y, z] inside the world.
    Vec3 point(const JsonValue& v) const {
        auto p = numbers(v, 3, 3, "an array [x, y, z]", lo_, hi_);
        return {p[0], p[1], p[2]};
    }
    // [x, z] or [x, y, z] inside the world; y is 0 when left out.
    Vec3 groundPoint(const JsonValue& v, const std::string& what = "an array [x, z] or [x, y, z]") const {
        // Only an array of exactly two takes the short form; anything else goes on to the
        // three-number check, whose error then names the accepted forms through `what`.
        if (v.isArray() && v.raw().size() == 2) {
            Vec2 p = flat(v);
            return {p.x, 0, p.y};
        }
        auto p = numbers(v, 3, 3, what, lo_, hi_);
        return {p[0], p[1], p[2]};
    }
    // [x, z] inside the world.
    Vec2 flat(const JsonValue& v) const {
        // Picks x and z out of the three-axis bounds. In the result the world's z is held in
        // Vec2::y.
        const float lo[] = {lo_[0], lo_[2]}, hi[] = {hi_[0], hi_[2]};
        auto p = numbers(v, 2, 2, "an array [x, z]", lo, hi);
        return {p[0], p[1]};
    }
    // [x, y, z] or [x, y, z, heading] inside the world.
    Placement place(const JsonValue& v) const {
        // A heading left out stays 0. The four bounds are applied here because numbers would reuse
        // the third for the fourth value and so hold a heading to the range of z.
        const float lo[] = {lo_[0], lo_[1], lo_[2], -kMaxHeading},
                    hi[] = {hi_[0], hi_[1], hi_[2], kMaxHeading};
        shape(v, 3, 4, "an array [x, y, z, heading]");
        std::vector<JsonValue> items = v.items();
        float p[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < items.size(); ++i) p[i] = rangeOf(items[i], lo[i], hi[i]);
        return {{p[0], p[1], p[2]}, p[3]};
    }
    // A size on each axis, above 0 and at most the world's width.
    static Vec3 size(const JsonValue& v) {
        const float lo[] = {0.01f, 0.01f, 0.01f}, hi[] = {2 * kReach, 2 * kHeight, 2 * kReach};
        auto s = numbers(v, 3, 3, "an array [x, y, z] of sizes", lo, hi);
        return {s[0], s[1], s[2]};
    }

    // [x, y, z, width, depth]: a flat shape drifting in the sky.
    Block cloud(const JsonValue& v) const {
        const float lo[] = {lo_[0], lo_[1], lo_[2], 1, 1},
                    hi[] = {hi_[0], hi_[1], hi_[2], 2 * kReach, 2 * kReach};
        shape(v, 5, 5, "an array [x, y, z, width, depth]");
        std::vector<JsonValue> items = v.items();
        float c[5];
        for (size_t i = 0; i < 5; ++i) c[i] = rangeOf(items[i], lo[i], hi[i]);
        Block b;
        b.at = {c[0], c[1], c[2]};
        b.size = {c[3], 8, c[4]};
        return b;
    }

    Area area(const JsonValue& v) const { return box(v, lo_, hi_); }
    // The land and the sea themselves, within the builder's reach.
    static Area outerArea(const JsonValue& v) {
        // These limits are the constants and not lo_ and hi_, because the areas read here are what
        // setBounds derives those from.
        const float lo[] = {-kReach, -kHeight, -kReach}, hi[] = {kReach, kHeight, kReach};
        return box(v, lo, hi);
    }

    Block block(const JsonValue& v) const {
        Block b;
        b.at = point(v.at("at"));
        b.size = size(v.at("size"));
        b.heading = heading(v, "heading");
        // The fallback is a name like any other: in the top-level blocks list readWorld looks it
        // up, so a file that leaves the key out there must define a "warehouse" material.
        b.material = v.optionalField<std::string>("material", "warehouse");
        return b;
    }

    Ramp ramp(const JsonValue& v) const {
        Ramp r;
        r.at = point(v.at("at"));
        r.heading = heading(v, "heading");
        r.length = v.optionalField<float>("length", 10, 0.5f, 500);
        r.width = v.optionalField<float>("width", 6, 0.5f, 200);
        r.rise = v.optionalField<float>("rise", 1.5f, 0, 100);
        r.material = v.optionalField<std::string>("material", "ramp");
        return r;
    }

    Pickup pickup(const JsonValue& v) const {
        Pickup p;
        // No choice maps to an empty text, so an empty tag means that the key was left out, and
        // the call to at() then reports that. Props, events and landmarks use the same pattern.
        p.tag = v.optionalChoice<std::string>("tag", "", {{"diamond", "diamond"}, {"dollar", "dollar"}});
        if (p.tag.empty()) v.at("tag");  // required: says it is missing
        p.at = point(v.at("at"));
        return p;
    }

    LinePoint linePoint(const JsonValue& v) const {
        LinePoint lp;
        // The bare array is the short form and keeps LinePoint's own defaults for drift and speed.
        if (v.isArray()) {
            lp.at = groundPoint(
                v, "an array [x, z] or [x, y, z], or {\"at\": ..., \"drift\": true, \"speed\": S}");
            return lp;
        }
        lp.at = groundPoint(v.at("at"));
        lp.drift = v.optionalField<bool>("drift", false);
        lp.speed = v.optionalField<float>("speed", 0, 0, 200);
        return lp;
    }

    // Levels and parkour courses share this form. Spawn, time and at least one gate must be given;
    // pickups, platforms, ramps, destroyers and a gate's line may be left out and stay empty.
    // Positions go through the member readers, so the world's bounds must be set before a course
    // is read.
    Course course(const JsonValue& v) const {
        Course c;
        c.spawn = place(v.at("spawn"));
        c.time = v.field<float>("time", 1, 3600);
        c.drift = v.optionalField<int>("drift", 0, 0, 1000000);
        c.mission = v.optionalField<std::string>("mission", "");
        for (const JsonValue& g : list(v.at("gates"), 1, "gate")) {
            Gate gate;
            Placement p = place(g.at("at"));
            gate.at = p.at;
            gate.heading = p.heading;
            gate.width = g.optionalField<float>("width", 12, 0.5f, 200);
            gate.speed = g.optionalField<float>("speed", 0, 0, 200);
            for (const JsonValue& l : optionalList(g, "line")) gate.line.push_back(linePoint(l));
            c.gates.push_back(std::move(gate));
        }
        for (const JsonValue& p : optionalList(v, "pickups")) c.pickups.push_back(pickup(p));
        for (const JsonValue& p : optionalList(v, "platforms")) c.platforms.push_back(block(p));
        for (const JsonValue& r : optionalList(v, "ramps")) c.ramps.push_back(ramp(r));
        for (const JsonValue& a : optionalList(v, "destroyers")) c.destroyers.push_back(area(a));
        return c;
    }

private:
    static Area box(const JsonValue& v, const float* lo, const float* hi) {
        Area a;
        auto mn = numbers(v.at("min"), 3, 3, "an array [x, y, z]", lo, hi);
        auto mx = numbers(v.at("max"), 3, 3, "an array [x, y, z]", lo, hi);
        a.min = {mn[0], mn[1], mn[2]};
        a.max = {mx[0], mx[1], mx[2]};
        // Equal corners pass, so an area may have no extent on an axis; only a max below min is
        // refused. The error is put on max, which has been read by then and so is known to exist.
        if (a.max.x < a.min.x || a.max.y < a.min.y || a.max.z < a.min.z)
            v.at("max").fail("expected a corner above min on every axis");
        a.material = v.optionalField<std::string>("material", "");
        return a;
    }

    float lo_[3] = {-kReach, -kHeight, -kReach};
    float hi_[3] = {kReach, kHeight, kReach};
};

Color colour(const JsonValue& v) {
    std::string s = v.as<std::string>();
    // The length is tested first, so s[0] is read only from a text that has it. Six hex digits fit
    // std::stoul with room to spare: "#ff8000" becomes 0xff8000.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        v.fail("expected a colour \"#rrggbb\", got \"" + s + "\"");
    return Color::hex(unsigned(std::stoul(s.substr(1), nullptr, 16)));
}

// 0 for none, or a spacing the builder can walk: from 5 m.
float spacing(const JsonValue& v, const std::string& key) {
    float s = v.optionalField<float>(key, 0, 0, 2 * kReach);
    // One range cannot leave out the gap between 0 and 5, so it is tested here: 3 is refused, 0
    // and 5 pass. As the fallback is 0, the key exists whenever s is above 0, and at(key) has a
    // value to point at.
    if (s > 0 && s < 5) v.at(key).fail("expected 0 (none) or a spacing from 5 metres, got " + num(s));
    return s;
}

// Needs at least one level, or `levels - 1` in the message would wrap round; readWorld makes sure
// by reading the levels with a minimum of one. The order of the file is kept and a repeated index
// is not removed.
std::vector<int> indices(const JsonValue& v, size_t levels) {
    std::vector<int> out;
    for (const JsonValue& i : Reader::list(v, 1, "level index")) {
        const int n = i.as<int>();
        if (n < 0 || size_t(n) >= levels)
            i.fail("expected a level index from 0 to " + std::to_string(levels - 1) + ", got " +
                   std::to_string(n));
        out.push_back(n);
    }
    return out;
}

}  // namespace

WorldData parseWorldData(const std::string& text, const std::string& file) {
    return readWorld(JsonFile::parse(text, file));
}

WorldData readWorldData(const std::string& path) {
    return readWorld(JsonFile::load(path));
}

WorldData readWorld(const JsonFile& parsed) {
    const JsonValue root = parsed.root();
    if (!root.isObject()) root.expected("an object at the top");
    Reader in;
    WorldData w;
    // A cell is merged into one mesh per material: from 50 m, so a world is at most 200 cells across.
    w.cellSize = root.optionalField<float>("cellSize", 100, 50, 2000);
    const JsonValue look = root.object("look");
    w.sky = colour(look.at("sky"));
    w.fogColor = colour(look.at("fogColor"));
    w.fogStart = look.field<float>("fogStart", 0, 100000);
    w.fogEnd = look.field<float>("fogEnd", 0, 100000);
    if (w.fogEnd <= w.fogStart) look.at("fogEnd").fail("expected a distance beyond fogStart");
    w.dayStart = look.optionalField<float>("dayStart", 43200, 0, 86400);
    w.daySpeed = look.optionalField<int>("daySpeed", 60, 0, 86400);

    const JsonValue mats = root.object("materials");
    if (mats.raw().empty()) mats.fail("expected an object of materials by name");
    for (const auto& [name, m] : mats.members()) {
        MaterialData s;
        s.name = name;
        s.color = colour(m.at("color"));
        s.texture = m.optionalField<std::string>("texture", "");
        s.tile = m.optionalField<float>("tile", 4, 0.1f, 1000);
        s.shader = m.optionalChoice<std::string>("shader", "lit",
                                                 {{"lit", "lit"},
                                                  {"unlit", "unlit"},
                                                  {"emissive", "emissive"},
                                                  {"transparent", "transparent"},
                                                  {"glass", "glass"}});
        // See-through kinds default to 0.7; any other may be given an alpha (a pool of light).
        if (s.shader == "transparent" || s.shader == "glass" || m.has("alpha"))
            s.color.a = m.optionalField<float>("alpha", 0.7f, 0, 1);
        s.night = m.optionalField<bool>("night", false);
        w.materials[s.name] = s;
    }
    // Checks a name against the materials read above, so it can be used only from here on. An
    // empty name means no material and passes. When the name came from a fallback the file has no
    // such key, and the error is put on the enclosing object instead.
    auto needMaterial = [&](const JsonValue& v, const std::string& key, const std::string& name) {
        if (!name.empty() && !w.materials.count(name))
            (v.has(key) ? v.at(key) : v)
                .fail("expected the name of a material in \"materials\" (not \"" + name + "\")");
    };

    const JsonValue land = root.object("land");
    w.land = Reader::outerArea(land);
    w.landSurface = land.optionalField<std::string>("surface", "");
    w.sea = Reader::outerArea(root.object("sea"));
    // Has to come before the first position is read: until then Reader would accept anything
    // within the builder's full reach.
    in.setBounds(w.land, w.sea);
    w.quayHeight = root.optionalField<float>("quayHeight", 0, -kHeight, kHeight);

    for (const auto& [name, k] : root.object("roadKinds").members()) {
        RoadKind rk;
        // A kind that names no material gets "asphalt", which must then be defined. The line's
        // material differs: left out it is empty, which the check takes as none.
        rk.material = k.optionalField<std::string>("material", "asphalt");
        needMaterial(k, "material", rk.material);
        rk.line = k.optionalField<std::string>("line", "");
        needMaterial(k, "line", rk.line);
        rk.sidewalk = k.optionalField<float>("sidewalk", 0, 0, 50);
        rk.lampSpacing = spacing(k, "lampSpacing");
        rk.treeSpacing = spacing(k, "treeSpacing");
        rk.barrier = k.optionalField<float>("barrier", 0, 0, 20);
        w.roadKinds[name] = rk;
    }
    for (const JsonValue& r : Reader::list(root.at("roads"))) {
        Road road;
        // Names need not be unique, and roads without one are all called "road"; trafficRoutes
        // looks a road up by name and takes the first match.
        road.name = r.optionalField<std::string>("name", "road");
        road.kind = r.field<std::string>("kind");
        if (!w.roadKinds.count(road.kind))
            r.at("kind").fail("expected a kind named in \"roadKinds\" (not \"" + road.kind + "\")");
        road.width = r.field<float>("width", 1, 200);
        road.closed = r.optionalField<bool>("closed", false);
        road.smooth = r.optionalField<bool>("smooth", false);
        for (const JsonValue& p : Reader::list(r.at("points"), 2, "point")) road.points.push_back(in.flat(p));
        w.roads.push_back(std::move(road));
    }

    const JsonValue t = root.object("town");
    w.town.origin = in.flat(t.at("origin"));
    // Counts street lines, not blocks: 2 lines bound a single block, and 5 by 4 lines give 4 by 3
    // blocks.
    w.town.cols = t.field<int>("cols", 2, 64);
    w.town.rows = t.field<int>("rows", 2, 64);
    w.town.pitch = t.field<float>("pitch", 20, 1000);
    // A street takes at most half the pitch and no more than 100: a pitch of 60 allows 30, a pitch
    // of 300 allows 100. The least pitch of 20 still leaves the range 2 to 10.
    w.town.streetWidth = t.field<float>("streetWidth", 2, std::min(100.0f, w.town.pitch / 2));
    // The far corner is derived, so no range has covered it yet. With an origin at 100, 5 columns
    // and a pitch of 80 it lies at 100 + 80 * 4 = 420. The near side needs no test, because the
    // origin is already inside the bounds and the pitch is positive.
    const float farX = w.town.origin.x + w.town.pitch * float(w.town.cols - 1);
    const float farZ = w.town.origin.y + w.town.pitch * float(w.town.rows - 1);
    if (farX > std::max(w.land.max.x, w.sea.max.x) || farZ > std::max(w.land.max.z, w.sea.max.z))
        t.at("pitch").fail("expected a town that ends inside the world, but its far corner is at " +
                           num(farX) + ", " + num(farZ));
    w.town.seed = t.optionalField<int>("seed", 1);
    w.town.minHeight = t.optionalField<float>("minHeight", 8, 1, 500);
    // Uses minHeight as its lower bound, so it must be read after it; that keeps the two in order.
    w.town.maxHeight = t.optionalField<float>("maxHeight", 40, w.town.minHeight, 500);
    w.town.lotsPerSide = t.optionalField<int>("lotsPerSide", 3, 1, 6);
    for (const JsonValue& f : Reader::list(t.at("facades"), 1, "facade material")) {
        // A facade is a plain text in a list, with no key for needMaterial to point at, so it is
        // checked here by hand.
        w.town.facades.push_back(f.as<std::string>());
        if (!w.materials.count(w.town.facades.back()))
            f.fail("expected the name of a material in \"materials\" (not \"" + w.town.facades.back() +
                   "\")");
    }
    for (const JsonValue& p : Reader::optionalList(t, "parks")) {
        // Blocks count from 0 and there is one fewer than street lines each way, so with 5 columns
        // the last valid one is 3.
        const float lo[] = {0, 0}, hi[] = {float(w.town.cols - 2), float(w.town.rows - 2)};
        auto v = Reader::numbers(p, 2, 2, "an array [col, row]", lo, hi);
        w.town.parks.push_back({v[0], v[1]});
    }

    for (const JsonValue& b : Reader::optionalList(root, "blocks")) {
        w.blocks.push_back(in.block(b));
        needMaterial(b, "material", w.blocks.back().material);
    }
    for (const JsonValue& a : Reader::optionalList(root, "paved")) {
        w.paved.push_back(in.area(a));
        needMaterial(a, "material", w.paved.back().material);
    }
    for (const JsonValue& h : Reader::optionalList(root, "hills")) {
        Hill hill;
        hill.at = in.flat(h.at("at"));
        hill.radius = h.field<float>("radius", 1, 2 * kReach);
        hill.height = h.field<float>("height", -kHeight / 2, kHeight / 2);
        w.hills.push_back(hill);
    }
    for (const JsonValue& r : Reader::optionalList(root, "ramps")) w.ramps.push_back(in.ramp(r));
    for (const JsonValue& p : Reader::optionalList(root, "props")) {
        Prop prop;
        prop.kind = p.optionalChoice<std::string>("kind", "",
                                                  {{"tree", "tree"},
                                                   {"lamp", "lamp"},
                                                   {"container", "container"},
                                                   {"bollard", "bollard"},
                                                   {"crane", "crane"},
                                                   {"cone", "cone"},
                                                   {"barrier", "barrier"}});
        if (prop.kind.empty()) p.at("kind");
        prop.at = in.groundPoint(p.at("at"));
        prop.heading = Reader::heading(p, "heading");
        prop.material = p.optionalField<std::string>("material", "");
        needMaterial(p, "material", prop.material);
        w.props.push_back(prop);
    }
    for (const JsonValue& s : Reader::list(root.at("spawns"), 10, "free-roam spawn point"))
        w.freeroamSpawns.push_back(in.place(s));
    for (const JsonValue& p : Reader::optionalList(root, "pickups")) w.pickups.push_back(in.pickup(p));
    for (const JsonValue& s : Reader::optionalList(root, "speedTraps")) {
        SpeedTrap trap;
        trap.where = in.place(s.at("at"));
        trap.width = s.optionalField<float>("width", 14, 1, 200);
        trap.speed = s.field<int>("speed", 1, 1000);
        trap.reward = s.field<int>("reward", 0, 1000000);
        w.speedTraps.push_back(trap);
    }
    for (const JsonValue& e : Reader::optionalList(root, "events")) {
        EventVolume v;
        v.tag = e.optionalChoice<std::string>("tag", "",
                                              {{"driftevent", "driftevent"},
                                               {"timetrail", "timetrail"},
                                               {"parkour", "parkour"},
                                               {"boxbreak", "boxbreak"}});
        if (v.tag.empty()) e.at("tag");
        v.at = in.point(e.at("at"));
        v.size = Reader::size(e.at("size"));
        w.events.push_back(v);
    }
    for (const JsonValue& a : Reader::optionalList(root, "destroyers")) w.destroyers.push_back(in.area(a));
    for (const JsonValue& b : Reader::optionalList(root, "woodenBoxes"))
        w.woodenBoxes.push_back(in.groundPoint(b));
    for (const JsonValue& f : Reader::optionalList(root, "clouds")) {
        w.clouds.push_back(in.cloud(f));
    }
    for (const JsonValue& f : Reader::optionalList(root, "cranes")) {
        CraneSite s;
        s.at = in.point(f.at("at"));
        s.heading = Reader::heading(f, "heading");
        s.swing = f.optionalField<float>("swing", 5, 0, 90);
        s.swingTime = f.optionalField<float>("swingTime", 1, 0.05f, 600);
        s.walkFrom = in.point(f.at("walkFrom"));
        s.walkTo = in.point(f.at("walkTo"));
        s.walkTime = f.optionalField<float>("walkTime", 10, 0.1f, 3600);
        w.cranes.push_back(s);
    }
    // The edge and dressing sections may be left out, and WorldData's own defaults then stay.
    if (root.has("edge")) {
        const JsonValue f = root.object("edge");
        w.edge.fence = f.optionalField<float>("fence", 0, 0, 20);
        // The fence's height serves as both fallback and lower limit, so a wall is never lower
        // than the fence: with a fence of 3 and no wall given, wall is 3.
        w.edge.wall = f.optionalField<float>("wall", w.edge.fence, w.edge.fence, 500);
        w.edge.material = f.optionalField<std::string>("material", "fence");
        // Checked only when there is a fence, so a file without one need not define the fallback
        // "fence" material. The shopfront below follows the same rule through shopHeight.
        if (w.edge.fence > 0) needMaterial(f, "material", w.edge.material);
        w.edge.below = f.optionalField<float>("below", -40, -kHeight, w.land.min.y);
    }
    if (root.has("dressing")) {
        const JsonValue f = root.object("dressing");
        Dressing& d = w.dressing;
        d.furnitureSpacing = spacing(f, "furnitureSpacing");
        d.busStopEvery = f.optionalField<int>("busStopEvery", 0, 0, 1000);
        d.trafficLights = f.optionalField<bool>("trafficLights", false);
        d.crossings = f.optionalField<bool>("crossings", false);
        d.edgeLines = f.optionalField<float>("edgeLines", 0, 0, 5);
        d.lightPool = f.optionalField<float>("lightPool", 0, 0, 30);
        d.rooftops = f.optionalField<float>("rooftops", 0, 0, 1);
        d.shopHeight = f.optionalField<float>("shopHeight", 0, 0, 10);
        d.tint = f.optionalField<float>("tint", 0, 0, 1);
        d.shopfront = f.optionalField<std::string>("shopfront", "shopfront");
        if (d.shopHeight > 0) needMaterial(f, "shopfront", d.shopfront);
        d.parkedCars = f.optionalField<int>("parkedCars", 0, 0, 200);
        d.verges = f.optionalField<bool>("verges", true);
        if (f.has("headlights")) {
            const float lo[] = {0, 0}, hi[] = {40, 80};
            auto v = Reader::numbers(f.at("headlights"), 2, 2, "an array [width, length] in metres", lo, hi);
            d.headlights = {v[0], v[1]};
        }
    }
    // Low quality starts as a copy of the full one, so this has to follow the look and dressing
    // sections. The block below then changes the fields it reads and leaves the rest equal to full
    // quality; without it the two levels are the same.
    w.low = {w.fogStart, w.fogEnd, w.dressing};
    if (root.has("lowQuality")) {
        // Only what has no collider may go, so the world drives the same at every level.
        const JsonValue f = root.object("lowQuality");
        w.low.fogStart = f.optionalField<float>("fogStart", w.fogStart, 0, 100000);
        w.low.fogEnd = f.optionalField<float>("fogEnd", w.fogEnd, 0, 100000);
        // The pair is tested again because one half may be inherited: with a full fogStart of 300,
        // a low fogEnd of 200 on its own is refused.
        if (w.low.fogEnd <= w.low.fogStart) f.at("fogEnd").fail("expected a distance beyond fogStart");
        Dressing& d = w.low.dressing;
        d.rooftops = f.optionalField<float>("rooftops", d.rooftops, 0, 1);
        d.crossings = f.optionalField<bool>("crossings", d.crossings);
        d.edgeLines = f.optionalField<float>("edgeLines", d.edgeLines, 0, 5);
        d.verges = f.optionalField<bool>("verges", d.verges);
    }
    for (const JsonValue& f : Reader::optionalList(root, "landmarks")) {
        Landmark l;
        l.kind = f.optionalChoice<std::string>(
            "kind", "",
            {{"tower", "tower"}, {"spire", "spire"}, {"mast", "mast"}, {"lighthouse", "lighthouse"}});
        if (l.kind.empty()) f.at("kind");  // required: says it is missing
        l.at = in.flat(f.at("at"));
        l.height = f.optionalField<float>("height", 60, 5, 400);
        l.material = f.optionalField<std::string>("material", "");
        needMaterial(f, "material", l.material);
        w.landmarks.push_back(l);
    }
    for (const JsonValue& b : Reader::optionalList(root, "parking")) w.parking.push_back(in.place(b));

    for (const JsonValue& c : Reader::list(root.at("levels"), 1, "level")) w.levels.push_back(in.course(c));
    for (const JsonValue& c : Reader::list(root.at("parkour"), 1, "parkour course"))
        w.parkour.push_back(in.course(c));
    // Both lists index w.levels, not the parkour courses, and need its final size. An index may
    // appear in both.
    w.driftlevels = indices(root.at("driftlevels"), w.levels.size());
    w.tt_levels = indices(root.at("tt_levels"), w.levels.size());
    return w;
}

}  // namespace skid::world
