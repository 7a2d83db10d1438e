/*
 * Turns the world data into scene objects and colliders, in a fixed sequence of parts that can run
 * all at once or as separate build steps. Both entry points share one WorldParts, which carries
 * the data, terrain, materials and half-built scenery from part to part, while forEachPart sets
 * the order. The data must be read first, since the later parts dereference what that makes. The
 * scenery is then drawn into a canvas of cells, the canvas is turned into objects, and the
 * colliders are prepared. Courses, events and props come last, placed through Builder, with
 * pointers to them recorded in the caller's GameWorld.
 */
#include "content/world/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/world/CourseHint.h"
#include "content/world/PavedGround.h"
#include "content/world/RoadNetwork.h"
#include "content/world/WorldData.h"
#include "content/world/WorldScenery.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/vehicle/GroundSurface.h"

namespace skid {
namespace {

using namespace world;

// Holds references only, so the engine, data, terrain and materials must outlive it.
struct Builder {
    Engine& e;
    const WorldData& data;
    const Terrain& terrain;
    const WorldMaterials& mats;

    // A placement in the data stands on the ground: its y is height above the land there.
    Vec3 ground(Vec3 p) const { return p + Vec3{0, terrain.surface(p.x, p.z), 0}; }

    // The position and heading (in degrees) are world values even under a parent: crane() passes a
    // world point for a child of the turned crane. Use shape() or localPosition for offsets from
    // the parent.
    SceneObject* object(const std::string& name, SceneObject* parent, Vec3 at, float heading = 0) {
        SceneObject* o = e.createObject(name, parent);
        o->transform().setPosition(at);
        o->transform().setRotation(Quat::euler(0, heading, 0));
        return o;
    }

    // Position, scale and rotation are relative to the parent. The mesh sits on a child of its own
    // so that its scale does not touch the parent, whose collider sizes are given in metres.
    void shape(SceneObject* parent, const std::string& name, const std::shared_ptr<const Mesh>& mesh, Vec3 at,
               Vec3 scale, const std::string& material, Quat rot = {}) {
        SceneObject* o = e.createObject(name, parent);
        o->transform().localPosition = at;
        o->transform().localScale = scale;
        o->transform().localRotation = rot;
        auto* r = o->addComponent<Renderer>();
        r->mesh = mesh;
        r->setSharedMaterial(mats.get(material));
    }

    // A trigger box on `o`, `size` wide, standing on the object's origin.
    static void trigger(SceneObject* o, Vec3 size, const std::string& tag) {
        o->tag = tag;
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        // The box is raised by half its height so that it starts at the origin: a gate's 5 m
        // trigger spans 0 to 5 m above the object.
        c->setCenter({0, size.y / 2, 0});
        c->setTrigger(true);
    }

    // Pickups are numbered per kind within their holder: "dollar1", "dollar2", "diamond1".
    SceneObject* pickup(const Pickup& p, SceneObject* parent) {
        int n = 1;
        // Counts the siblings that already carry this tag, so it must run before the new object is
        // made and tagged. With two dollars and one diamond in the holder, the next dollar is
        // "dollar3" and the next diamond "diamond2".
        for (const auto& c : parent->children()) n += c->tag == p.tag;
        SceneObject* o = object(p.tag + std::to_string(n), parent, ground(p.at));
        trigger(o, {1.8f, 2.2f, 1.8f}, p.tag);
        if (p.tag == "diamond")
            shape(o, "Gem", Mesh::sphere(), {0, 1.1f, 0}, {0.8f, 1.1f, 0.8f}, "gem");
        else
            shape(o, "Note", Mesh::box(), {0, 1.1f, 0}, {1.3f, 0.7f, 0.12f}, "cash");
        return o;
    }

    // The corners are absolute, with no ground height added. The origin goes to the middle in x
    // and z but to the bottom in y, because trigger() raises the box by half its height.
    SceneObject* area(const Area& a, const std::string& name, const std::string& tag, SceneObject* parent) {
        SceneObject* o = object(name, parent, {(a.min.x + a.max.x) / 2, a.min.y, (a.min.z + a.max.z) / 2});
        trigger(o, a.max - a.min, tag);
        return o;
    }

    // A checkpoint gate: the trigger, two posts and a banner, and the racing-line hints
    // leading to it as plain child objects the autopilot reads.
    SceneObject* gate(const Gate& g, int index, SceneObject* set) {
        SceneObject* o = object("Gate" + std::to_string(index), set, ground(g.at), g.heading);
        trigger(o, {g.width, 5, 2.5f}, "checkpoints");
        // Posts are 0.6 m wide and centred 0.35 m outside the opening, which leaves them 0.05 m
        // clear of the trigger. For a width of 10 they span 5.05 to 5.65 m on either side, and the
        // 11.3 m banner ends flush with their outer faces.
        float half = g.width / 2 + 0.35f;
        for (float side : {-1.0f, 1.0f})
            shape(o, side < 0 ? "PostL" : "PostR", Mesh::box(), {side * half, 2.6f, 0}, {0.6f, 5.2f, 0.6f},
                  "gate");
        shape(o, "Banner", Mesh::box(), {0, 5.5f, 0}, {g.width + 1.3f, 0.9f, 0.35f}, "gateBanner");
        // The component is added only for a speed above zero, so a gate without one has no speed
        // advice, as opposed to a speed of 0.
        if (g.speed > 0) o->addComponent<CourseHint>()->speed = g.speed;
        for (const LinePoint& lp : g.line) {
            SceneObject* h = e.createObject(lp.drift ? "DriftTurn" : "RacingLine", o);
            // Line points are world positions in the data, so they are set as such; a local
            // position would be turned and shifted by the gate.
            h->transform().setPosition(ground(lp.at));
            h->tag = lp.drift ? "DriftTurn" : "RacingLine";
            if (lp.speed > 0) h->addComponent<CourseHint>()->speed = lp.speed;
        }
        o->setActive(index == 1);  // only the next gate to pass is shown
        return o;
    }

    void solidBlock(const Block& b, SceneObject* parent) {
        SceneObject* o = object("Platform", parent, ground(b.at), b.heading);
        shape(o, "Deck", Mesh::box(), {0, b.size.y / 2, 0}, b.size, b.material);
        // The collider goes on the unscaled parent with the deck's size and centre, so what is
        // seen and what is hit match.
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(b.size);
        c->setCenter({0, b.size.y / 2, 0});
    }

    void ramp(const Ramp& r, SceneObject* parent) {
        // The object is given no position or heading of its own, so the vertices from rampGeometry
        // have to carry the ramp's placement, fitted to the terrain passed in.
        SceneObject* o = e.createObject("Ramp", parent);
        MeshBuilder mb;
        rampGeometry(r, terrain, mb, mats.tile(r.material));
        auto* rend = o->addComponent<Renderer>();
        rend->mesh = mb.finish("ramp");
        rend->setSharedMaterial(mats.get(r.material));
        o->addComponent<MeshCollider>();
    }

    // One course: its level object (pickups, ramps, platforms, fall-off volumes), its gate set
    // and its spawn point.
    void course(const Course& c, const std::string& objName, const std::string& setName,
                const std::string& spawnName, SceneObject* holder, std::vector<SceneObject*>& objs,
                std::vector<SceneObject*>& sets, std::vector<SceneObject*>& spawns,
                std::vector<CourseData>& rules) {
        // Level, gate set and spawn point are siblings under the holder, so each can be switched
        // on its own. The first two start inactive, while the spawn point stays active.
        SceneObject* lvl = e.createObject(objName, holder);
        for (const Pickup& p : c.pickups) pickup(p, lvl);
        for (const Block& b : c.platforms) solidBlock(b, lvl);
        for (const Ramp& r : c.ramps) ramp(r, lvl);
        for (const Area& a : c.destroyers) area(a, "Destroyer", "Destroyer", lvl);
        lvl->setActive(false);
        SceneObject* set = e.createObject(setName, holder);
        for (size_t i = 0; i < c.gates.size(); ++i) gate(c.gates[i], int(i) + 1, set);
        set->setActive(false);
        SceneObject* spawn = object(spawnName, holder, ground(c.spawn.at), c.spawn.heading);
        // One entry goes into each of the four lists per course, so the same index finds a
        // course's level, gates, spawn point and rules. Skipping one of these would shift every
        // later course.
        objs.push_back(lvl);
        sets.push_back(set);
        spawns.push_back(spawn);
        // Filled by position: the order must stay that of CourseData's fields, which are start
        // time, drift target and mission.
        rules.push_back({c.time, c.drift, c.mission});
    }

    SceneObject* speedTrap(const world::SpeedTrap& t, int index, SceneObject* parent) {
        SceneObject* o =
            object("speedtrap" + std::to_string(index), parent, ground(t.where.at), t.where.heading);
        trigger(o, {t.width, 5, 2}, "speeddetector");
        float half = t.width / 2 + 0.4f;
        for (float side : {-1.0f, 1.0f}) {
            shape(o, "Pole", Mesh::box(), {side * half, 3, 0}, {0.3f, 6, 0.3f}, "pole");
            shape(o, "Camera", Mesh::box(), {side * half, 5.6f, 0.3f}, {0.5f, 0.4f, 0.7f}, "trap");
        }
        shape(o, "Gantry", Mesh::box(), {0, 6.2f, 0}, {t.width + 1.2f, 0.5f, 0.5f}, "trap");
        std::string sign = std::to_string(t.speed) + " KMPH";
        int n = 0;
        for (const char* name : {"speed", "speed1"}) {
            SceneObject* s = e.createObject(name, o);
            // The first label goes left of centre and the second right, each halfway to its pole:
            // for a width of 12, half is 6.4 and they sit at -3.2 and 3.2.
            s->transform().localPosition = {n++ == 0 ? -half * 0.5f : half * 0.5f, 7.2f, 0};
            auto* l = s->addComponent<TextLabel>();
            l->text = sign;
            l->size = 1.2f;
            l->color = Color::hex(0xffe14a);
        }
        return o;
    }

    CraneParts crane(const CraneSite& site, int index, SceneObject* parent) {
        CraneParts c;
        c.crane = object("Crane" + std::to_string(index), parent, ground(site.at), site.heading);
        shape(c.crane, "Mast", Mesh::box(), {0, 7, 0}, {1.2f, 14, 1.2f}, "crane");
        shape(c.crane, "Foot", Mesh::box(), {0, 0.3f, 0}, {4, 0.6f, 4}, "crane");
        // The warning light on the mast top; its local z axis stands upright so it spins flat.
        SceneObject* light = e.createObject("WarningLight", c.crane);
        light->transform().localPosition = {0, 15.6f, 0};
        light->transform().localRotation = Quat::euler(-90, 0, 0);
        shape(light, "Lamp", Mesh::box(), {}, {1.2f, 0.25f, 0.25f}, "beacon");
        // The arm's origin is at 14 m, the top of the mast, so turning the arm swings the jib,
        // rope and load about the mast. The jib is 16 m long and centred at 4, so it reaches from
        // -4 to 12, past the load at 10.
        c.arm = e.createObject("Arm", c.crane);
        c.arm->transform().localPosition = {0, 14, 0};
        shape(c.arm, "Jib", Mesh::box(), {4, 0.4f, 0}, {16, 0.8f, 0.9f}, "crane");
        shape(c.arm, "Counterweight", Mesh::box(), {-3.5f, 0, 0}, {2, 1.6f, 1.6f}, "pole");
        // Rope and load are siblings under the arm: both follow its swing, yet the load can be
        // moved without the rope.
        c.rope = e.createObject("Rope", c.arm);
        shape(c.rope, "Cable", Mesh::box(), {10, -4, 0}, {0.08f, 8, 0.08f}, "pole");
        c.load = e.createObject("CraneLoad", c.arm);
        // The cable hangs from 0 to -8 below the arm; the 1.4 m pallet centred at -8.8 has its top
        // at -8.1, just under the cable's end.
        c.load->transform().localPosition = {10, -8.8f, 0};
        shape(c.load, "Pallet", Mesh::box(), {0, 0, 0}, {1.8f, 1.4f, 1.8f}, "crate");
        c.load->addComponent<BoxCollider>()->setSize({1.8f, 1.4f, 1.8f});
        // The spot below the load at rest: 10 m along the crane's own x axis, turned by its
        // heading, at the height of the crane's base. The trigger hangs on the crane and not on
        // the arm, so it stays put while the arm swings.
        Vec3 under = c.crane->transform().position() + c.crane->transform().rotation().rotate({10, 0, 0});
        c.trigger = object("BreakTrigger", c.crane, under);
        trigger(c.trigger, {3, 3, 3}, "Untagged");
        // The figure hangs under the yard and not the crane, so its walk is not tied to the
        // crane's heading. Both ends of the walk are raised by the land height at their own spots.
        c.figure = object("char_anim", parent, ground(site.walkFrom));
        shape(c.figure, "Legs", Mesh::box(), {0, 0.45f, 0}, {0.4f, 0.9f, 0.25f}, "pole");
        shape(c.figure, "Vest", Mesh::box(), {0, 1.2f, 0}, {0.5f, 0.6f, 0.3f}, "event_boxbreak");
        shape(c.figure, "Head", Mesh::box(), {0, 1.65f, 0}, {0.26f, 0.26f, 0.26f}, "crate");
        c.figure->addComponent<BoxCollider>()->setSize({0.5f, 1.8f, 0.4f});
        c.swing = site.swing;
        c.swingTime = site.swingTime;
        c.walkFrom = ground(site.walkFrom);
        c.walkTo = ground(site.walkTo);
        c.walkTime = site.walkTime;
        return c;
    }

    void woodenBox(Vec3 at, int index, SceneObject* parent) {
        // The heading varies with the index but is the same on each build: boxes 1, 2 and 3 are
        // turned 37, 74 and 21 degrees (111 % 90). A square crate looks the same after a quarter
        // turn, so 0 to 89 covers it.
        SceneObject* o =
            object("woodenbox" + std::to_string(index), parent, ground(at), float(index * 37 % 90));
        trigger(o, {1.6f, 1.6f, 1.6f}, "woodenbox");
        shape(o, "Crate", Mesh::box(), {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, "crate");
        // Six splinters lie in two rows of three: i % 3 gives x of -0.6, 0 or 0.6 and i / 3 gives
        // z of -0.35 or 0.35. Splinter 4 is at x 0, z 0.35, turned 220 degrees. They stay hidden
        // under their own object until it is activated.
        SceneObject* fx = e.createObject("woodeneffect", o);
        for (int i = 0; i < 6; ++i)
            shape(fx, "Splinter", Mesh::box(),
                  {float(i % 3) * 0.6f - 0.6f, 0.1f, float(i / 3) * 0.7f - 0.35f}, {0.7f, 0.08f, 0.18f},
                  "crate", Quat::euler(0, float(i) * 55, 0));
        fx->setActive(false);
    }
};

// The world's build in parts, with what they hand on to each other.
struct WorldParts {
    // Keeps a reference to `out` but its own copy of the path, since the parts may run long after
    // the caller's string is gone.
    WorldParts(Engine& engine, std::string dir, GameWorld& out)
        : e(engine), dataDir(std::move(dir)), w(out) {}
    Engine& e;
    std::string dataDir;
    GameWorld& w;
    // Empty until read() fills them. Members are destroyed in reverse order, so the builder and
    // the scenery go before the data, terrain and materials they were made from; keep this order
    // of declaration.
    std::unique_ptr<WorldData> data;
    std::unique_ptr<Terrain> terrain;
    std::unique_ptr<WorldMaterials> mats;
    std::vector<Road> roads;
    std::unique_ptr<CellCanvas> canvas;
    std::unique_ptr<SceneryBuild> scenery;
    std::unique_ptr<Builder> b;
    std::vector<std::pair<size_t, size_t>> runs;  // the roads in runs [from, to)
    // Handles rather than raw pointers, because the shapes are made in later steps and a collider
    // may be gone by then.
    std::vector<Handle<MeshCollider>> solids;     // the cells' colliders, their shapes to make

    void read() {
        data = std::make_unique<WorldData>(readWorldData(dataDir + "/world.json"));
        // The low-quality values overwrite the data itself, so this has to come before the fog
        // settings, the scenery and the headlights take their values from it.
        if (renderQuality(e) == RenderQuality::Low) {
            data->fogStart = data->low.fogStart;
            data->fogEnd = data->low.fogEnd;
            data->dressing = data->low.dressing;
        }
        terrain = std::make_unique<Terrain>(data->hills);
        mats = std::make_unique<WorldMaterials>(*data);
        b = std::make_unique<Builder>(Builder{e, *data, *terrain, *mats});

        // Starts from the defaults and replaces the engine's settings whole, so a field not set
        // here goes back to its default.
        RenderSettings look;
        look.sky = data->sky;
        look.fog = true;
        look.fogColor = data->fogColor;
        look.fogStart = data->fogStart;
        look.fogEnd = data->fogEnd;
        renderSettings(e) = look;

        w.root = e.createObject("World");
        // The network's lines come from the data before the town streets are added to `roads`
        // below.
        w.root->addComponent<RoadNetwork>()->lines = roadLines(*data);
        // Static scenery, merged per cell and material.
        roads = data->roads;
        addTownStreets(*data, roads);
        canvas = std::make_unique<CellCanvas>(data->cellSize, *mats);
        scenery = std::make_unique<SceneryBuild>(*data, roads, *terrain, *mats, *canvas);
    }

    void sceneryObjects() {
        w.scenery = e.createObject("Scenery", w.root);
        // The canvas makes its objects here; the part lists below are gathered afterwards and
        // copied out before the canvas is dropped.
        canvas->build(e, w.scenery);
        w.nightLights.clear();
        for (const std::string& g : mats->nightGroups())
            for (SceneObject* part : canvas->parts(g)) w.nightLights.push_back(part);
        w.water = canvas->parts(mats->group(data->sea.material.empty() ? "water" : data->sea.material));
        // Every texture a building wears that has a lit twin for the night.
        w.facadeTextures.clear();
        // Several materials can share a texture, so it is listed once: two materials with
        // "facade_a" give one entry, and a material with "facade_a_night" gives none.
        for (const auto& [name, m] : data->materials)
            if (m.texture.starts_with("facade") && !m.texture.ends_with("_night") &&
                std::find(w.facadeTextures.begin(), w.facadeTextures.end(), m.texture) ==
                    w.facadeTextures.end())
                w.facadeTextures.push_back(m.texture);
        // The scenery was built on the canvas, so it is released first. No drawing part may run
        // after this point.
        scenery.reset();
        canvas.reset();
        std::vector<MeshCollider*> all;
        w.scenery->getComponentsInChildren<MeshCollider>(all, true);
        solids.assign(all.begin(), all.end());
        w.headlights = data->dressing.headlights;
        w.dayStart = data->dayStart;
        w.daySpeed = data->daySpeed;
    }

    void objects();
};

// Needs sceneryObjects() to have run, as it looks through the cells under w.scenery. Most lists
// are appended to without being cleared, so the GameWorld must arrive empty for its indices to
// match the data's.
void WorldParts::objects() {
    const WorldData& d = *data;
    Builder& b = *this->b;
    // The ground and the sea bed as two big boxes; the hills are in the cells' colliders.
    SceneObject* ground = e.createObject("Ground", w.root);
    Vec3 lc = (d.land.min + d.land.max) * 0.5f, ls = d.land.max - d.land.min;
    // The box is 20 m thick and centred at -10, so its top face lies at height 0, the level of the
    // flat land.
    ground->transform().localPosition = {lc.x, -10, lc.z};
    ground->addComponent<BoxCollider>()->setSize({ls.x, 20, ls.z});
    // Off the roads and lots the land is its own surface: it grips less and throws dust. The
    // flat land is the ground box; the hills are in the cells' colliders, with what stands on
    // them (a contact above the land's level is on something built: a ramp, a roof).
    if (!d.landSurface.empty()) {
        auto paved = std::make_shared<PavedGround>(d);
        // The component keeps this test after the build's own data and terrain are released, so it
        // owns a shared paved map and a terrain of its own.
        auto isPaved = [paved, land = std::make_shared<const Terrain>(d.hills)](Vec3 p) {
            // The 0.3 m margin keeps contacts slightly above the land from counting as built.
            // Where the land is at 4 m, a contact at 4.2 off the paving is unpaved, and one at 4.5
            // counts as paved.
            return paved->contains(p.x, p.z) || p.y > land->surface(p.x, p.z) + 0.3f;
        };
        std::vector<SceneObject*> grounds{ground};
        // Cells without a "Solid" child are skipped.
        for (const auto& cell : w.scenery->children())
            if (SceneObject* solid = cell->findChild("Solid")) grounds.push_back(solid);
        for (SceneObject* g : grounds) {
            auto* surface = g->addComponent<GroundSurface>();
            surface->unpaved = d.landSurface;
            surface->isPaved = isPaved;
        }
    }
    SceneObject* bed = e.createObject("SeaBed", w.root);
    Vec3 sc = (d.sea.min + d.sea.max) * 0.5f, ss = d.sea.max - d.sea.min;
    // The box is 10 m thick, so centring it 5 m below the sea's lowest level puts its top face
    // exactly there.
    bed->transform().localPosition = {sc.x, d.sea.min.y - 5, sc.z};
    bed->addComponent<BoxCollider>()->setSize({ss.x, 10, ss.z});

    SceneObject* destroyers = e.createObject("Destroyers", w.root);
    for (const Area& a : d.destroyers) b.area(a, "Destroyer", "Destroyer", destroyers);
    // A floor far under the whole world: whatever gets past the edge comes back as from a fall-off.
    const float reach = 2000;
    // Reaches 2000 m past the land on every side and 40 m down from the edge level: with that
    // level at -30, it fills -70 to -30.
    b.area({{d.land.min.x - reach, d.edge.below - 40, d.land.min.z - reach},
            {d.land.max.x + reach, d.edge.below, d.land.max.z + reach},
            ""},
           "Destroyer", "Destroyer", destroyers);

    // A run-up mark 70 m before each open-world ramp, facing it: where a jump starts.
    SceneObject* runUps = e.createObject("RampRunUps", w.root);
    for (size_t i = 0; i < d.ramps.size(); ++i) {
        const Ramp& r = d.ramps[i];
        const float h = radians(r.heading);
        // Heading 0 faces +z and 90 faces +x, so subtracting this direction steps back from the
        // ramp. A ramp at x 100, z 200 with heading 90 gets its mark at x 30, z 200. The land
        // height is then taken at the mark, not at the ramp.
        Vec3 at = r.at - Vec3{std::sin(h), 0, std::cos(h)} * 70;
        b.object("RampRunUp" + std::to_string(i + 1), runUps, b.ground(at), r.heading);
    }

    // Spawn points of free roam: shown by the mode that uses them.
    SceneObject* spawns = e.createObject("Spawns", w.root);
    for (size_t i = 0; i < d.freeroamSpawns.size(); ++i) {
        const Placement& p = d.freeroamSpawns[i];
        // These names count from 0, unlike the gates, traps, boxes and courses, which count from
        // 1.
        SceneObject* s =
            b.object("spawnpoint_freeroam" + std::to_string(i), spawns, b.ground(p.at), p.heading);
        s->setActive(false);
        w.spawnpoint_freeroam.push_back(s);
    }

    // Free-roam content: pickups and speed traps.
    w.freeroam = e.createObject("freeroam", w.root);
    // Numbering is per holder, so these names start again from 1 and can repeat those inside a
    // course.
    for (const Pickup& p : d.pickups) b.pickup(p, w.freeroam);
    for (size_t i = 0; i < d.speedTraps.size(); ++i) {
        const world::SpeedTrap& t = d.speedTraps[i];
        w.speedTraps.push_back({b.speedTrap(t, int(i) + 1, w.freeroam), t.speed, t.reward});
    }
    w.freeroam->setActive(false);

    w.trafficMode = e.createObject("trafficMode", w.root);
    w.trafficMode->setActive(false);

    w.allevents_freeroam = e.createObject("allevents_freeroam", w.root);
    for (const EventVolume& v : d.events) {
        // The event's tag serves as object name, trigger tag and, after "event_", material name,
        // so a new kind of event needs a material under that name too.
        SceneObject* o = b.object(v.tag, w.allevents_freeroam, b.ground(v.at));
        Builder::trigger(o, v.size, v.tag);
        b.shape(o, "Marker", Mesh::cylinder(), {0, 0.1f, 0}, {v.size.x, 0.2f, v.size.z}, "event_" + v.tag);
        b.shape(o, "Beacon", Mesh::cylinder(), {0, v.size.y / 2, 0}, {0.6f, v.size.y, 0.6f},
                "event_" + v.tag);
        w.events.push_back(o);
    }
    w.allevents_freeroam->setActive(false);

    w.woodenboxevent = e.createObject("woodenboxevent", w.root);
    for (size_t i = 0; i < d.woodenBoxes.size(); ++i)
        b.woodenBox(d.woodenBoxes[i], int(i) + 1, w.woodenboxevent);
    w.woodenboxevent->setActive(false);

    SceneObject* sky = e.createObject("Clouds", w.root);
    for (const Block& c : d.clouds) {
        // Clouds use their height as given, without the land height added. Only position and size
        // are used: no heading and no collider.
        SceneObject* cloud = b.object("cloud", sky, c.at);
        b.shape(cloud, "CloudBody", Mesh::cylinder(), {}, c.size, "cloud");
        b.shape(cloud, "CloudTop", Mesh::cylinder(), {c.size.x * 0.15f, 5, 0}, c.size * 0.6f, "cloud");
        w.clouds.push_back(cloud);
    }

    SceneObject* yard = e.createObject("Cranes", w.root);
    for (size_t i = 0; i < d.cranes.size(); ++i) w.cranes.push_back(b.crane(d.cranes[i], int(i) + 1, yard));

    SceneObject* levels = e.createObject("Levels", w.root);
    for (size_t i = 0; i < d.levels.size(); ++i) {
        std::string n = std::to_string(i + 1);
        // Names count from 1 but the lists from 0: index 4 holds "Level5", "checkpoint5" and
        // "spawnpoint5".
        b.course(d.levels[i], "Level" + n, "checkpoint" + n, "spawnpoint" + n, levels, w.levelsObj,
                 w.checkpoint, w.spawnpoint, w.levels);
    }
    SceneObject* parkour = e.createObject("Parkour", w.root);
    for (size_t i = 0; i < d.parkour.size(); ++i) {
        std::string n = std::to_string(i + 1);
        b.course(d.parkour[i], "ParkourlvlObj" + n, "parkourcheckpoint" + n, "spawnpoint_parkour" + n,
                 parkour, w.ParkourlvlObj, w.parkourcheckpoint, w.spawnpoint_parkour, w.parkour);
    }
    w.driftlevels = d.driftlevels;
    w.tt_levels = d.tt_levels;
}

// The parts in build order, each with its rough cost (in ms on a desktop). The roads, the bulk of the
// scenery, go in runs of about a fifth of their points each.
void forEachPart(const std::shared_ptr<WorldParts>& parts,
                 const std::function<void(const char*, float, std::function<void()>)>& part) {
    // Each closure holds the shared pointer, so the WorldParts lives until the last of them is
    // dropped, even if the function that registered them has long returned.
    part("world data", 10, [parts] { parts->read(); });
    part("ground", 7, [parts] {
        parts->scenery->ground();
        // Now that the roads' lines are known, their runs can be cut.
        SceneryBuild& s = *parts->scenery;
        size_t total = 0;
        for (size_t r = 0; r < s.roadCount(); ++r) total += s.roadPoints(r);
        // At least 1, so that fewer than five points in total do not give a threshold of zero.
        const size_t run = std::max<size_t>(1, total / 5);
        size_t from = 0, points = 0;
        auto& runs = parts->runs;
        runs.clear();
        for (size_t r = 0; r < s.roadCount(); ++r) {
            points += s.roadPoints(r);
            // A run closes once it has its share, or at the last road so that none is left over.
            // With roads of 40, 10, 30 and 20 points the share is 20 and the runs are [0, 1), [1,
            // 3) and [3, 4).
            if (points >= run || r + 1 == s.roadCount()) {
                runs.push_back({from, r + 1});
                from = r + 1;
                points = 0;
            }
        }
    });
    // The number of steps is fixed because they may be registered before the data is read, when
    // the number of roads is not yet known.
    for (size_t k = 0; k < 5; ++k)
        part("roads", 7, [parts, k] {
            // The runs past the last one (few roads) are empty; the last takes what is left.
            if (k < parts->runs.size()) {
                auto [from, to] = parts->runs[k];
                // Rounding down can give more than five runs: seven roads of 2 points total 14,
                // the share is 2, and there are seven runs. The fifth step then takes roads 4 to 6
                // together.
                if (k == 4) to = parts->scenery->roadCount();
                parts->scenery->roads(from, to);
            }
        });
    part("town", 3, [parts] { parts->scenery->town(); });
    part("props", 1.5f, [parts] { parts->scenery->rest(); });
    part("scenery objects", 10, [parts] { parts->sceneryObjects(); });
    // The cells' collision shapes, made here rather than in the scene's first frame.
    for (size_t k = 0; k < 4; ++k)
        part("colliders", 5, [parts, k] {
            const auto& all = parts->solids;
            // The integer bounds meet without gaps or overlap: ten colliders are split as 0-2,
            // 2-5, 5-7 and 7-10, upper ends excluded. A collider that no longer exists is passed
            // over.
            for (size_t i = all.size() * k / 4; i < all.size() * (k + 1) / 4; ++i)
                if (MeshCollider* c = all[i].get()) c->prepare();
        });
    part("courses and props", 4, [parts] { parts->objects(); });
}

}  // namespace

GameWorld buildGameWorld(Engine& e, const std::string& dataDir) {
    Engine::Batch batch(e);
    GameWorld w;
    auto parts = std::make_shared<WorldParts>(e, dataDir, w);
    // Runs each part as it is handed over, so an exception from any of them leaves this function
    // and no world is returned.
    forEachPart(parts, [](const char*, float, std::function<void()> fn) { fn(); });
    return w;
}

void addGameWorldSteps(Engine& e, const std::string& dataDir, GameWorld& out,
                       std::function<void(const std::string&)> failed) {
    auto parts = std::make_shared<WorldParts>(e, dataDir, out);
    // Shared by all the steps, so that a failure in one is seen by those after it.
    auto broken = std::make_shared<bool>(false);
    // This outer function is called only while forEachPart runs, so it may capture by reference.
    // The step inside runs later and therefore copies all it uses.
    forEachPart(parts, [&](const char* name, float weight, std::function<void()> fn) {
        e.scenes().buildStep(name, weight, [fn, broken, failed] {
            // Steps already registered are still called after a failure; they return at once,
            // since they would use data that was not made. Objects built before the failure stay
            // in the scene, and `out` stays partly filled.
            if (*broken) return;
            try {
                fn();
            } catch (const std::exception& err) {
                *broken = true;
                // The callback may be empty. It is called at most once, because the flag set above
                // stops the later steps.
                if (failed) failed(err.what());
            }
        });
    });
}

}  // namespace skid
