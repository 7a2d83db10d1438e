#include "content/world/WorldData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/JsonFile.h"

namespace skid::world {
namespace {

using json = nlohmann::json;

// One field being read: knows its path ("levels[3].gates[0].at") for the error message. The
// file itself is parsed by the shared loader, which limits its nesting.
class Field {
public:
    Field(const std::string& file, const json& j, std::string path)
        : file_(file), j_(j), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& expected) const {
        throw DataError(file_ + ": " + path_ + ": expected " + expected + ", got " +
                        (j_.is_null() ? std::string("nothing") : std::string(j_.type_name())));
    }
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    Field operator[](const char* key) const {
        if (!j_.is_object()) fail("an object");
        static const json none;
        auto it = j_.find(key);
        return Field(file_, it == j_.end() ? none : *it, path_.empty() ? key : path_ + "." + key);
    }
    Field at(size_t i) const { return Field(file_, j_[i], path_ + "[" + std::to_string(i) + "]"); }
    size_t size() const {
        if (!j_.is_array()) fail("an array");
        return j_.size();
    }
    float number() const {
        if (!j_.is_number()) fail("a number");
        return j_.get<float>();
    }
    float number(const char* key, float fallback) const {
        return has(key) ? (*this)[key].number() : fallback;
    }
    int integer() const {
        if (!j_.is_number_integer()) fail("a whole number");
        return j_.get<int>();
    }
    int integer(const char* key, int fallback) const { return has(key) ? (*this)[key].integer() : fallback; }
    bool boolean(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        Field f = (*this)[key];
        if (!f.j_.is_boolean()) f.fail("true or false");
        return f.j_.get<bool>();
    }
    std::string text() const {
        if (!j_.is_string()) fail("a text");
        return j_.get<std::string>();
    }
    std::string text(const char* key, const std::string& fallback) const {
        return has(key) ? (*this)[key].text() : fallback;
    }
    std::vector<float> numbers(size_t min, size_t max, const char* what) const {
        if (!j_.is_array() || j_.size() < min || j_.size() > max) fail(what);
        std::vector<float> out;
        for (size_t i = 0; i < j_.size(); ++i) out.push_back(at(i).number());
        return out;
    }
    Vec2 vec2() const {
        auto v = numbers(2, 2, "an array [x, z]");
        return {v[0], v[1]};
    }
    Vec3 vec3() const {
        auto v = numbers(3, 3, "an array [x, y, z]");
        return {v[0], v[1], v[2]};
    }
    Color color() const {
        std::string s = text();
        if (s.size() != 7 || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            fail("a colour \"#rrggbb\"");
        return Color::hex(unsigned(std::stoul(s.substr(1), nullptr, 16)));
    }
    // [x, y, z] or [x, y, z, heading]
    Placement placement() const {
        auto v = numbers(3, 4, "an array [x, y, z, heading]");
        return {{v[0], v[1], v[2]}, v.size() > 3 ? v[3] : 0.0f};
    }
    template <class F>
    void each(F&& f) const {
        size_t n = size();
        for (size_t i = 0; i < n; ++i) f(at(i));
    }
    template <class F>
    void eachOptional(const char* key, F&& f) const {
        if (has(key)) (*this)[key].each(f);
    }
    const json& raw() const { return j_; }

private:
    const std::string& file_;
    const json& j_;
    std::string path_;
};

Area readArea(const Field& f) {
    Area a;
    a.min = f["min"].vec3();
    a.max = f["max"].vec3();
    if (a.max.x < a.min.x || a.max.y < a.min.y || a.max.z < a.min.z)
        f["max"].fail("a corner above min on every axis");
    a.material = f.text("material", "");
    return a;
}

Block readBlock(const Field& f) {
    Block b;
    b.at = f["at"].vec3();
    b.size = f["size"].vec3();
    b.heading = f.number("heading", 0);
    b.material = f.text("material", "warehouse");
    return b;
}

Ramp readRamp(const Field& f) {
    Ramp r;
    r.at = f["at"].vec3();
    r.heading = f.number("heading", 0);
    r.length = f.number("length", 10);
    r.width = f.number("width", 6);
    r.rise = f.number("rise", 1.5f);
    r.material = f.text("material", "ramp");
    if (r.length <= 0 || r.width <= 0) f["length"].fail("a length and width above 0");
    return r;
}

Pickup readPickup(const Field& f) {
    Pickup p;
    p.tag = f["tag"].text();
    if (p.tag != "diamond" && p.tag != "dollar") f["tag"].fail("\"diamond\" or \"dollar\"");
    p.at = f["at"].vec3();
    return p;
}

Course readCourse(const Field& f) {
    Course c;
    c.spawn = f["spawn"].placement();
    c.time = f["time"].number();
    if (c.time <= 0) f["time"].fail("a start time above 0 seconds");
    c.drift = f.integer("drift", 0);
    if (c.drift < 0) f["drift"].fail("a drift target of 0 or more");
    c.mission = f.text("mission", "");
    f["gates"].each([&](const Field& g) {
        Gate gate;
        Placement p = g["at"].placement();
        gate.at = p.at;
        gate.heading = p.heading;
        gate.width = g.number("width", 12);
        if (gate.width <= 0) g["width"].fail("a width above 0");
        gate.speed = g.number("speed", 0);
        if (gate.speed < 0) g["speed"].fail("a speed of 0 or more (m/s)");
        g.eachOptional("line", [&](const Field& l) {
            LinePoint lp;
            if (l.raw().is_array()) {
                auto v = l.numbers(
                    2, 3, "an array [x, z] or [x, y, z], or {\"at\": ..., \"drift\": true, \"speed\": S}");
                lp.at = v.size() == 2 ? Vec3{v[0], 0, v[1]} : Vec3{v[0], v[1], v[2]};
            } else {
                auto v = l["at"].numbers(2, 3, "an array [x, z] or [x, y, z]");
                lp.at = v.size() == 2 ? Vec3{v[0], 0, v[1]} : Vec3{v[0], v[1], v[2]};
                lp.drift = l.boolean("drift", false);
                lp.speed = l.number("speed", 0);
                if (lp.speed < 0) l["speed"].fail("a speed of 0 or more (m/s)");
            }
            gate.line.push_back(lp);
        });
        c.gates.push_back(std::move(gate));
    });
    if (c.gates.empty()) f["gates"].fail("at least one gate");
    f.eachOptional("pickups", [&](const Field& p) { c.pickups.push_back(readPickup(p)); });
    f.eachOptional("platforms", [&](const Field& p) { c.platforms.push_back(readBlock(p)); });
    f.eachOptional("ramps", [&](const Field& p) { c.ramps.push_back(readRamp(p)); });
    f.eachOptional("destroyers", [&](const Field& p) { c.destroyers.push_back(readArea(p)); });
    return c;
}

std::vector<int> readIndices(const Field& f, size_t levels) {
    std::vector<int> out;
    f.each([&](const Field& i) {
        int v = i.integer();
        if (v < 0 || size_t(v) >= levels) i.fail("a level index from 0 to " + std::to_string(levels - 1));
        out.push_back(v);
    });
    if (out.empty()) f.fail("at least one level index");
    return out;
}

}  // namespace

WorldData parseWorldData(const std::string& text, const std::string& file) {
    JsonFile parsed = JsonFile::parse(text, file);
    const json& doc = parsed.root().raw();
    Field root(file, doc, "");
    if (!doc.is_object()) root.fail("an object at the top");
    WorldData w;
    w.cellSize = root.number("cellSize", 100);
    if (w.cellSize < 10) root["cellSize"].fail("a cell size of at least 10 metres");
    Field look = root["look"];
    w.sky = look["sky"].color();
    w.fogColor = look["fogColor"].color();
    w.fogStart = look["fogStart"].number();
    w.fogEnd = look["fogEnd"].number();
    if (w.fogEnd <= w.fogStart) look["fogEnd"].fail("a distance beyond fogStart");
    w.dayStart = look.number("dayStart", 43200);
    if (w.dayStart < 0 || w.dayStart > 86400) look["dayStart"].fail("seconds of the day, 0 to 86400");
    w.daySpeed = look.has("daySpeed") ? look["daySpeed"].integer() : 60;
    if (w.daySpeed < 0 || w.daySpeed > 86400) look["daySpeed"].fail("game seconds per second, 0 to 86400");

    Field mats = root["materials"];
    if (!mats.raw().is_object() || mats.raw().empty()) mats.fail("an object of materials by name");
    for (auto it = mats.raw().begin(); it != mats.raw().end(); ++it) {
        Field m = mats[it.key().c_str()];
        MaterialData s;
        s.name = it.key();
        s.color = m["color"].color();
        s.texture = m.text("texture", "");
        s.tile = m.number("tile", 4);
        s.shader = m.text("shader", "lit");
        if (s.shader != "lit" && s.shader != "unlit" && s.shader != "emissive" && s.shader != "transparent" &&
            s.shader != "glass")
            m["shader"].fail("\"lit\", \"unlit\", \"emissive\", \"transparent\" or \"glass\"");
        if (s.shader == "transparent" || s.shader == "glass" || m.has("alpha")) {
            s.color.a = m.number("alpha", 0.7f);
            if (s.color.a < 0 || s.color.a > 1) m["alpha"].fail("an opacity from 0 to 1");
        }
        s.night = m.boolean("night", false);
        w.materials[s.name] = s;
    }
    auto needMaterial = [&](const Field& f, const std::string& name) {
        if (!name.empty() && !w.materials.count(name))
            f.fail("the name of a material in \"materials\" (not \"" + name + "\")");
    };

    w.land = readArea(root["land"]);
    w.landSurface = root["land"].text("surface", "");
    w.sea = readArea(root["sea"]);
    w.quayHeight = root.number("quayHeight", 0);

    Field kinds = root["roadKinds"];
    if (!kinds.raw().is_object()) kinds.fail("an object of road kinds by name");
    for (auto it = kinds.raw().begin(); it != kinds.raw().end(); ++it) {
        Field k = kinds[it.key().c_str()];
        RoadKind rk;
        rk.material = k.text("material", "asphalt");
        needMaterial(k["material"], rk.material);
        rk.line = k.text("line", "");
        needMaterial(k["line"], rk.line);
        rk.sidewalk = k.number("sidewalk", 0);
        rk.lampSpacing = k.number("lampSpacing", 0);
        rk.treeSpacing = k.number("treeSpacing", 0);
        rk.barrier = k.number("barrier", 0);
        w.roadKinds[it.key()] = rk;
    }
    root["roads"].each([&](const Field& r) {
        Road road;
        road.name = r.text("name", "road");
        road.kind = r["kind"].text();
        if (!w.roadKinds.count(road.kind)) r["kind"].fail("a kind named in \"roadKinds\"");
        road.width = r["width"].number();
        road.closed = r.boolean("closed", false);
        road.smooth = r.boolean("smooth", false);
        r["points"].each([&](const Field& p) { road.points.push_back(p.vec2()); });
        if (road.points.size() < 2) r["points"].fail("at least two points");
        w.roads.push_back(std::move(road));
    });

    Field t = root["town"];
    w.town.origin = t["origin"].vec2();
    w.town.cols = t["cols"].integer();
    w.town.rows = t["rows"].integer();
    if (w.town.cols < 2 || w.town.rows < 2) t["cols"].fail("at least 2 streets each way");
    w.town.pitch = t["pitch"].number();
    w.town.streetWidth = t["streetWidth"].number();
    w.town.seed = t.integer("seed", 1);
    w.town.minHeight = t.number("minHeight", 8);
    w.town.maxHeight = t.number("maxHeight", 40);
    w.town.lotsPerSide = t.integer("lotsPerSide", 3);
    if (w.town.lotsPerSide < 1 || w.town.lotsPerSide > 6) t["lotsPerSide"].fail("a whole number from 1 to 6");
    t["facades"].each([&](const Field& f) {
        w.town.facades.push_back(f.text());
        needMaterial(f, w.town.facades.back());
    });
    if (w.town.facades.empty()) t["facades"].fail("at least one facade material");
    t.eachOptional("parks", [&](const Field& p) { w.town.parks.push_back(p.vec2()); });

    root.eachOptional("blocks", [&](const Field& b) {
        w.blocks.push_back(readBlock(b));
        needMaterial(b["material"], w.blocks.back().material);
    });
    root.eachOptional("paved", [&](const Field& a) {
        w.paved.push_back(readArea(a));
        needMaterial(a["material"], w.paved.back().material);
    });
    root.eachOptional("hills", [&](const Field& h) {
        Hill hill;
        hill.at = h["at"].vec2();
        hill.radius = h["radius"].number();
        hill.height = h["height"].number();
        if (hill.radius <= 0) h["radius"].fail("a radius above 0");
        w.hills.push_back(hill);
    });
    root.eachOptional("ramps", [&](const Field& r) { w.ramps.push_back(readRamp(r)); });
    root.eachOptional("props", [&](const Field& p) {
        Prop prop;
        prop.kind = p["kind"].text();
        static const char* known[] = {"tree", "lamp", "container", "bollard", "crane", "cone", "barrier"};
        bool ok = false;
        for (const char* k : known) ok = ok || prop.kind == k;
        if (!ok) p["kind"].fail("one of tree, lamp, container, bollard, crane, cone, barrier");
        auto v = p["at"].numbers(2, 3, "an array [x, z] or [x, y, z]");
        prop.at = v.size() == 2 ? Vec3{v[0], 0, v[1]} : Vec3{v[0], v[1], v[2]};
        prop.heading = p.number("heading", 0);
        prop.material = p.text("material", "");
        needMaterial(p["material"], prop.material);
        w.props.push_back(prop);
    });
    root["spawns"].each([&](const Field& s) { w.freeroamSpawns.push_back(s.placement()); });
    if (w.freeroamSpawns.size() < 10) root["spawns"].fail("at least 10 free-roam spawn points");
    root.eachOptional("pickups", [&](const Field& p) { w.pickups.push_back(readPickup(p)); });
    root.eachOptional("speedTraps", [&](const Field& s) {
        SpeedTrap trap;
        trap.where = s["at"].placement();
        trap.width = s.number("width", 14);
        trap.speed = s["speed"].integer();
        trap.reward = s["reward"].integer();
        if (trap.speed <= 0 || trap.reward < 0) s["speed"].fail("a speed above 0 and a reward of 0 or more");
        w.speedTraps.push_back(trap);
    });
    root.eachOptional("events", [&](const Field& e) {
        EventVolume v;
        v.tag = e["tag"].text();
        if (v.tag != "driftevent" && v.tag != "timetrail" && v.tag != "parkour" && v.tag != "boxbreak")
            e["tag"].fail("\"driftevent\", \"timetrail\", \"parkour\" or \"boxbreak\"");
        v.at = e["at"].vec3();
        v.size = e["size"].vec3();
        w.events.push_back(v);
    });
    root.eachOptional("destroyers", [&](const Field& a) { w.destroyers.push_back(readArea(a)); });
    root.eachOptional("woodenBoxes", [&](const Field& b) {
        auto v = b.numbers(2, 3, "an array [x, z] or [x, y, z]");
        w.woodenBoxes.push_back(v.size() == 2 ? Vec3{v[0], 0, v[1]} : Vec3{v[0], v[1], v[2]});
    });
    root.eachOptional("clouds", [&](const Field& f) {
        auto v = f.numbers(5, 5, "an array [x, y, z, width, depth]");
        Block c;
        c.at = {v[0], v[1], v[2]};
        c.size = {v[3], 8, v[4]};
        w.clouds.push_back(c);
    });
    root.eachOptional("cranes", [&](const Field& f) {
        CraneSite s;
        s.at = f["at"].vec3();
        s.heading = f.number("heading", 0);
        s.swing = f.number("swing", 5);
        s.swingTime = f.number("swingTime", 1);
        if (s.swingTime <= 0) f["swingTime"].fail("a time above 0");
        s.walkFrom = f["walkFrom"].vec3();
        s.walkTo = f["walkTo"].vec3();
        s.walkTime = f.number("walkTime", 10);
        if (s.walkTime <= 0) f["walkTime"].fail("a time above 0");
        w.cranes.push_back(s);
    });
    if (root.has("edge")) {
        Field f = root["edge"];
        w.edge.fence = f.number("fence", 0);
        w.edge.wall = f.number("wall", 0);
        if (w.edge.fence < 0 || w.edge.fence > 20) f["fence"].fail("a height from 0 to 20 metres");
        if (w.edge.wall < w.edge.fence || w.edge.wall > 500)
            f["wall"].fail("a height from the fence's up to 500 metres");
        w.edge.material = f.text("material", "fence");
        if (w.edge.fence > 0) needMaterial(f["material"], w.edge.material);
        w.edge.below = f.number("below", -40);
        if (w.edge.below > w.land.min.y) f["below"].fail("a height under the land's bottom");
    }
    if (root.has("dressing")) {
        Field f = root["dressing"];
        Dressing& d = w.dressing;
        auto distance = [&](const char* key, float fallback, float max) {
            float v = f.number(key, fallback);
            if (v < 0 || v > max) f[key].fail("a distance from 0 to " + std::to_string(int(max)) + " metres");
            return v;
        };
        auto share = [&](const char* key) {
            float v = f.number(key, 0);
            if (v < 0 || v > 1) f[key].fail("a share from 0 to 1");
            return v;
        };
        d.furnitureSpacing = distance("furnitureSpacing", 0, 1000);
        if (d.furnitureSpacing > 0 && d.furnitureSpacing < 4)
            f["furnitureSpacing"].fail("a spacing of at least 4 metres (or 0 for none)");
        d.busStopEvery = f.integer("busStopEvery", 0);
        if (d.busStopEvery < 0) f["busStopEvery"].fail("a whole number of 0 or more");
        d.trafficLights = f.boolean("trafficLights", false);
        d.crossings = f.boolean("crossings", false);
        d.edgeLines = distance("edgeLines", 0, 5);
        d.lightPool = distance("lightPool", 0, 30);
        d.rooftops = share("rooftops");
        d.shopHeight = distance("shopHeight", 0, 10);
        d.tint = share("tint");
        d.shopfront = f.text("shopfront", "shopfront");
        if (d.shopHeight > 0) needMaterial(f["shopfront"], d.shopfront);
        d.parkedCars = f.integer("parkedCars", 0);
        if (d.parkedCars < 0 || d.parkedCars > 200) f["parkedCars"].fail("a whole number from 0 to 200");
        if (f.has("headlights")) {
            d.headlights = f["headlights"].vec2();
            if (d.headlights.x < 0 || d.headlights.y < 0 || d.headlights.x > 40 || d.headlights.y > 80)
                f["headlights"].fail("[width, length] in metres, up to [40, 80]");
        }
    }
    root.eachOptional("landmarks", [&](const Field& f) {
        Landmark l;
        l.kind = f["kind"].text();
        if (l.kind != "tower" && l.kind != "spire" && l.kind != "mast" && l.kind != "lighthouse")
            f["kind"].fail("\"tower\", \"spire\", \"mast\" or \"lighthouse\"");
        l.at = f["at"].vec2();
        l.height = f.number("height", 60);
        if (l.height < 5 || l.height > 400) f["height"].fail("a height from 5 to 400 metres");
        l.material = f.text("material", "");
        needMaterial(f["material"], l.material);
        w.landmarks.push_back(l);
    });
    root.eachOptional("parking", [&](const Field& f) { w.parking.push_back(f.placement()); });

    root["levels"].each([&](const Field& c) { w.levels.push_back(readCourse(c)); });
    if (w.levels.empty()) root["levels"].fail("at least one level");
    root["parkour"].each([&](const Field& c) { w.parkour.push_back(readCourse(c)); });
    if (w.parkour.empty()) root["parkour"].fail("at least one parkour course");
    w.driftlevels = readIndices(root["driftlevels"], w.levels.size());
    w.tt_levels = readIndices(root["tt_levels"], w.levels.size());
    return w;
}

WorldData readWorldData(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read; reinstall the game's assets");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseWorldData(ss.str(), path);
}

}  // namespace skid::world
