/*
 * Turns the traffic table's JSON into checked entries and builds a drivable car from each one.
 * TrafficTable::all() loads the table once; parse() walks it and parseCar() fills one entry at a
 * time, so a bad value is reported against its field at load and not during a build.
 * TrafficCars::build() then assembles the object tree under one root: body first, then extras,
 * lamps, wheels, sounds and the ray's origin. Detail levels follow once those parts exist, because
 * they merge what is already under the car, and the layer is set last so that it reaches every
 * object made before. The parts struct carries the pointers the driver needs, and several of them
 * may be null.
 */
#include "content/TrafficCars.h"

#include <algorithm>
#include <cstdlib>

#include "content/CarBodyBuilder.h"
#include "content/CarFamilies.h"
#include "content/CarMeshes.h"
#include "content/DataFiles.h"
#include "content/SoundCues.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLod.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace {

// One test rejects both kinds of bad text. A wrong length or a missing '#' skips strtoul and
// leaves end null; a bad digit stops strtoul before the terminator, so "#12345g" fails with end on
// the 'g'.
Color colour(const JsonValue& v) {
    std::string s = v.as<std::string>();
    char* end = nullptr;
    unsigned long x = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
    if (!end || *end != '\0') v.fail("expected a colour \"#rrggbb\"");
    return Color::hex(unsigned(x));
}

// The fallback covers an absent key only; a key that is present but malformed still fails.
Color colourOr(const JsonValue& t, const char* key, Color fallback) {
    return t.has(key) ? colour(t.at(key)) : fallback;
}

Vec3 vec3(const JsonValue& v) {
    std::vector<JsonValue> xs = v.items();
    if (xs.size() != 3) v.fail("expected [x, y, z]");
    return {xs[0].as<float>(), xs[1].as<float>(), xs[2].as<float>()};
}

// Fills the shape in place, each number with its own permitted range. The checks that span fields
// come last, since they need values read earlier.
void parseShape(const JsonValue& s, CarShape& sh) {
    auto num = [&](const char* key, float& out, float lo, float hi) { out = s.field(key, lo, hi); };
    sh.type = s.field<std::string>("type");
    num("length", sh.length, 2.5f, 14);
    num("width", sh.width, 1.3f, 2.6f);
    num("bodyHeight", sh.bodyHeight, 0.25f, 2);
    num("clearance", sh.clearance, 0.05f, 0.6f);
    num("noseDrop", sh.noseDrop, 0, 0.6f);
    num("tailDrop", sh.tailDrop, 0, 0.6f);
    num("cabinLength", sh.cabinLength, 0.6f, 13);
    num("roofLength", sh.roofLength, 0.3f, 13);
    num("roofOffset", sh.roofOffset, -3, 3);
    num("cabinHeight", sh.cabinHeight, 0.2f, 2);
    num("cabinAt", sh.cabinAt, -5, 5);
    num("wheelbase", sh.wheelbase, 1.5f, 9);
    num("wheelsAt", sh.wheelsAt, -2, 2);
    // The first element spells out std::pair, which fixes the type the braced ones after it take.
    // A flag the table leaves out is false.
    for (auto [key, flag] : {std::pair{"spoiler", &sh.spoiler},
                             {"scoop", &sh.scoop},
                             {"bed", &sh.bed},
                             {"lightPod", &sh.lightPod},
                             {"roofRack", &sh.roofRack},
                             {"stripe", &sh.stripe}})
        *flag = s.optionalField(key, false);
    // A car 4 m long may have a wheelbase of at most 3.6 m.
    if (sh.wheelbase > sh.length - 0.4f)
        s.at("wheelbase").fail("must be at least 0.4 m shorter than the car");
    // build() fetches the family by this name, so an unknown one is stopped here, where the
    // message can still point at the table.
    if (!CarFamilies::find(sh.type)) s.at("type").fail("names no family of carfamilies.json; add it there");
}

TrafficCarEntry parseCar(const JsonValue& c) {
    TrafficCarEntry t;
    CarEntry& car = t.car;
    car.name = c.field<std::string>("name");
    car.templatePath = c.field<std::string>("template");
    t.cruise = c.field("cruise", 1.0f, 25.0f);
    car.params.mass = c.field("mass", 300.0f, 40000.0f);
    car.params.wheelRadius = c.field("wheelRadius", 0.2f, 0.8f);
    car.params.wheelWidth = c.field("wheelWidth", 0.1f, 0.5f);
    t.steeringSharpness = c.optionalField("steeringSharpness", 12.0f, 1.0f, 45.0f);
    t.siren = c.optionalField("siren", false);
    JsonValue k = c.object("colours");
    CarColours& col = car.colours;
    // The body colour must be read before the roof and the bonnet, which fall back to it. A table
    // giving only "body" therefore paints all three alike.
    col.body = colourOr(k, "body", Color::white());
    col.roof = colourOr(k, "roof", col.body);
    col.bonnet = colourOr(k, "bonnet", col.body);
    col.glass = colourOr(k, "glass", Color::hex(0x1d2a36));
    col.led = colourOr(k, "led", Color::hex(0x101010));
    col.trim = colourOr(k, "trim", Color::hex(0x1e2024));
    col.stripe = colourOr(k, "stripe", Color::white());
    parseShape(c.object("shape"), car.shape);
    for (const JsonValue& p : c.array("paints")) t.paints.push_back(colour(p));
    if (t.paints.empty()) c.at("paints").fail("needs at least one paint");
    // Extras may be missing altogether, but each one listed needs a name, place, size and colour;
    // only "glow" has a default.
    if (c.has("extras"))
        for (const JsonValue& x : c.array("extras"))
            t.extras.push_back({x.field<std::string>("name"), vec3(x.at("at")), vec3(x.at("size")),
                                colour(x.at("colour")), x.optionalField("glow", false)});
    return t;
}

// Makes a new material on every call. Parts meant to share one must be handed the same pointer, as
// the two brake lights are.
std::shared_ptr<Material> paint(const std::string& name, Color c, ShaderKind kind = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(name, kind);
    m->setColor(c);
    return m;
}

// The size goes into the object's scale and the position is relative to the parent, so extras and
// brake lights move with the car.
Renderer* box(Engine& e, SceneObject& parent, const std::string& name, std::shared_ptr<Material> m, Vec3 at,
              Vec3 size) {
    SceneObject* o = e.createObject(name, &parent);
    o->transform().localPosition = at;
    o->transform().localScale = size;
    auto* r = o->addComponent<Renderer>();
    r->mesh = Mesh::box();
    r->setSharedMaterial(std::move(m));
    return r;
}

// The headlights' wedge of light on the road ahead, the texture the player's car throws. One
// quad and one material for every traffic car, sized by the car's scale, so the near cars'
// wedges draw together; off by default (the day-night cycle shows them after dark).
SceneObject* headlightThrow(Engine& e, SceneObject& car, float width, float front) {
    // The quad is one unit wide, centred on x, and runs from z = 0 to z = 1. Scaling therefore
    // gives its width and length directly, and its near edge stays at the object's position.
    static const std::shared_ptr<const Mesh> quad = [] {
        MeshBuilder mb;
        mb.quad({-0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 1, 0}, {0, 1}, {1, 1}, {1, 0},
                {0, 0});
        return std::shared_ptr<const Mesh>(mb.finish("traffic headlight throw"));
    }();
    static const std::shared_ptr<Material> light = [] {
        auto m = std::make_shared<Material>("TrafficHeadlightThrow", ShaderKind::Emissive);
        m->setColor(Color{1.0f, 0.93f, 0.78f, 0.6f});
        m->setTexture("_MainTex", "headlights");
        m->renderQueue = 3000;
        return m;
    }();
    SceneObject* o = e.createObject("HeadlightThrow", &car);
    // The near edge sits at the car's nose, 0.1 m above the car's origin. A car 1.8 m wide throws
    // a wedge 1.8 × 3.6 = 6.48 m wide and 20 m long.
    o->transform().localPosition = {0, 0.1f, front};
    o->transform().localScale = {width * TrafficCars::kThrowWidths, 1, TrafficCars::kThrowLength};
    auto* r = o->addComponent<Renderer>();
    r->mesh = quad;
    r->setSharedMaterial(light);
    r->castShadows = false;
    // With the car and its first two far levels (to about 110 m): past that the wedge is a
    // streak a few pixels tall, and it does not blink out nearer, where a player would see it.
    r->lodLevels = 0b111;
    o->setActive(false);
    return o;
}

// Recurses through the children that exist at the time of the call; an object added afterwards
// keeps its own layer.
void setLayer(SceneObject& o, int layer) {
    o.layer = layer;
    for (const auto& c : o.children()) setLayer(*c, layer);
}

}  // namespace

// At least one vehicle is required. Roads and stops have no such check, so code using the table
// must cope with either list being empty.
TrafficTable TrafficTable::parse(const JsonValue& root) {
    TrafficTable t;
    for (const JsonValue& v : root.array("vehicles")) t.vehicles.push_back(parseCar(v));
    if (t.vehicles.empty()) root.at("vehicles").fail("needs at least one vehicle");
    JsonValue town = root.object("town");
    t.town.lane = town.field("lane", 0.0f, 10.0f);
    t.town.spacing = town.field("spacing", 5.0f, 100.0f);
    t.town.corner = town.field("corner", 0.0f, 30.0f);
    t.town.carsPerLoop = town.field("carsPerLoop", 0, 8);
    for (const JsonValue& r : root.array("roads"))
        t.roads.push_back({r.field<std::string>("road"), r.field("lane", 0.0f, 10.0f),
                           r.field("spacing", 5.0f, 200.0f), r.field("ahead", 0, 64), r.field("back", 0, 64),
                           r.optionalField("drive", 1.0f, 0.1f, 10.0f),
                           r.optionalField("steering", 0.0f, 0.0f, 45.0f)});
    for (const JsonValue& s : root.array("stops")) {
        TrafficStop stop{s.field<std::string>("name"), s.optionalField<std::string>("tag", "Untagged"),
                         vec3(s.at("at")), vec3(s.at("size")), Color::hex(0xe8732a)};
        if (s.has("colour")) stop.colour = colour(s.at("colour"));
        t.stops.push_back(stop);
    }
    return t;
}

// The static is initialised on the first call. If loading throws, it stays uninitialised and the
// next call tries again.
const TrafficTable& TrafficTable::all() {
    static const TrafficTable table = [] {
        JsonFile f = JsonFile::load(assetsDir() + "/data/traffic.json");
        return parse(f.root());
    }();
    return table;
}

TrafficCarParts TrafficCars::build(Engine& e, const TrafficCarEntry& entry, int bodyLayer,
                                   CarMeshMemo* memo) {
    TrafficCarParts p;
    const CarShape& s = entry.car.shape;
    const VehicleParams& h = entry.car.params;
    // The root is named after the last part of the template path: "cars/Van" gives "Van". Without
    // a slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    std::string name = entry.car.templatePath.substr(entry.car.templatePath.find_last_of('/') + 1);
    p.root = e.createObject(name);
    p.car = e.createObject("Car", p.root);
    auto* rb = p.car->addComponent<Rigidbody>();
    rb->setMass(h.mass);
    rb->neverSleep = true;
    // Must come before the findChild calls below, which look up the body, the painted parts and
    // the wheels by name.
    CarBodyBuilder::build(*p.car, entry.car, nullptr, memo);
    if (SceneObject* b = p.car->findChild("Car_body")) p.body = b->getComponent<Renderer>();
    for (const char* part : {"Car_EngineDoor", "Car_Top"})
        if (SceneObject* o = p.car->findChild(part))
            if (auto* r = o->getComponent<Renderer>()) p.paintedParts.push_back(r);
    // The paints are only prepared here, one material per table colour, named like "VanPaint0".
    // None is put on the body in this method.
    for (size_t i = 0; i < entry.paints.size(); ++i)
        p.paints.push_back(paint(entry.car.name + "Paint" + std::to_string(i), entry.paints[i]));

    // Extras are attached before the detail levels are made, so the plain ones are merged into the
    // far meshes. Glowing ones are Emissive, which keeps them out of the merge.
    for (const TrafficExtra& x : entry.extras)
        box(e, *p.car, x.name,
            paint(x.name + "Mat", x.colour, x.glow ? ShaderKind::Emissive : ShaderKind::Lit), x.at, x.size);
    // The brake lights sit on the tail lamps, on the rounded tail where the body has it.
    const CarFamily& family = CarFamilies::of(s.type);
    const BodyProfile profile(s, family, h.wheelRadius);
    // The lamps sit 0.1 m below the body's top near the tail, but at least 0.08 m above the bumper
    // height. With a bumper height of 0.4 and a top of 0.9 this is max(0.48, 0.8) = 0.8, and the
    // clearance is added when they are placed.
    const float lampY = std::max(family.bumperHeight + 0.08f, profile.top(profile.back() + 0.08f) - 0.1f);
    // Both lamps of a car share this material, while each car gets its own, so changing it lights
    // the pair without touching other cars.
    auto brake = paint("BrakeLight", Color::hex(0xff2a1a), ShaderKind::Emissive);
    for (int i = 0; i < 2; ++i) {
        // On a car 1.8 m wide the lamps are centred at x = ±0.594 and are 0.36 m wide.
        float x = (i == 0 ? -1.0f : 1.0f) * s.width * 0.33f;
        p.brakeLights[i] =
            box(e, *p.car, i == 0 ? "BrakeLightL" : "BrakeLightR", brake,
                {x, s.clearance + lampY, profile.endZ(x, -1) - 0.005f}, {s.width * 0.2f, 0.1f, 0.03f});
        p.brakeLights[i]->object()->transform().localRotation = Quat::euler(0, profile.endYaw(x, -1), 0);
    }

    // Wheel colliders on the wheel objects (at the hubs): springs stiff for the car's mass, so
    // a bus rests as high on its wheels as a hatchback.
    const char* wheelNames[4] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
    // The order of the names is the order of p.wheels. A wheel the body lacks leaves its slot
    // null.
    for (int i = 0; i < 4; ++i) {
        SceneObject* w = p.car->findChild(wheelNames[i]);
        if (!w) continue;
        auto* wc = w->addComponent<WheelCollider>();
        wc->radius = h.wheelRadius;
        wc->suspensionDistance = 0.3f;
        wc->center = {0, 0.23f, 0};
        // Stiffness and damping grow with mass: a 1200 kg car gets 42000 and 4800. For a linear
        // spring under gravity of 9.81, a quarter of the car's weight compresses it by 9.81 / (4 ×
        // 35), about 0.07. That is the travel of 0.3 less the 0.23 the centre is raised, which
        // leaves the wheel at its hub.
        wc->spring = h.mass * 35;
        wc->damper = h.mass * 4;
        p.wheels[i] = wc;
    }

    p.engine = p.car->addComponent<AudioSource>();
    p.engine->clip = cues::kEngine;
    if (entry.siren) {
        p.siren = e.createObject("Siren", p.car)->addComponent<AudioSource>();
        p.siren->clip = cues::kSiren;
    }
    p.headlights = headlightThrow(e, *p.car, s.width, profile.endZ(0, 1));
    // The ray's origin is half way up the body and 0.3 m beyond half the car's length, so it
    // starts ahead of the nose and not inside the body.
    p.ray = e.createObject("Raycastobj", p.car);
    p.ray->transform().localPosition = {0, s.clearance + s.bodyHeight * 0.5f, s.length * 0.5f + 0.3f};

    // The height is only handed on in the parts and not applied to the rigidbody here. The drive
    // after it is the balance solved for drive, where 2000 is 100 × 4 × 5: cruising at 10 m/s on
    // 0.3 m wheels with 1200 kg gives 100 × 0.3 × 1200 / 2000 = 18.
    p.centerOfMass = s.clearance + s.bodyHeight * 0.3f;
    // At the cruising speed the drive balances the drag the traffic driver sets (speed / 100
    // per second): v^2 / 100 = 4 wheels x 5 x drive / (radius x mass).
    p.drive = entry.cruise * entry.cruise * h.wheelRadius * h.mass / 2000;
    // Runs after every part is attached and before setLayer(), so that the far meshes it adds
    // under the car get the layer as well.
    addDetailLevels(e, p, memo);
    setLayer(*p.root, bodyLayer);
    return p;
}

void TrafficCars::addDetailLevels(Engine& e, TrafficCarParts& p, CarMeshMemo* memo) {
    // Near, the car as built; farther, its opaque parts merged into one mesh in the body's
    // paint, simpler at each level. The lamps that glow stay at every level: they share one
    // mesh across the traffic, so all of them together are one draw.
    std::vector<Renderer*> all;
    p.car->getComponentsInChildren<Renderer>(all, true);
    std::vector<const Renderer*> parts;
    for (Renderer* r : all) {
        const Material* m = r->sharedMaterial(0).get();
        // Hidden and meshless renderers are left out along with the glowing ones, and all of these
        // keep the levels they had. A part without a material counts as opaque.
        if (!r->visible || !r->mesh || (m && m->shader == ShaderKind::Emissive)) continue;
        // Bit n of lodLevels stands for level n, so 1 shows the separate parts only on the near
        // car.
        r->lodLevels = 1;
        parts.push_back(r);
    }
    // Cached levels are taken without comparing them with this car, so one memo must serve cars of
    // a single model.
    std::vector<std::shared_ptr<const Mesh>> levels =
        memo ? memo->levels_ : std::vector<std::shared_ptr<const Mesh>>{};
    if (levels.empty()) {
        // Tells the merge which parts wear the body's paint. It reads paintedParts before the far
        // renderers are added to that list below.
        auto painted = [&p](const Renderer& r) {
            return &r == p.body ||
                   std::find(p.paintedParts.begin(), p.paintedParts.end(), &r) != p.paintedParts.end();
        };
        auto merged = MeshLod::merge(*p.car, parts, painted, "traffic lod");
        levels = {MeshLod::simplify(*merged, 0.4f, false, "traffic lod 1"),
                  MeshLod::simplify(*merged, 0.15f, false, "traffic lod 2"),
                  MeshLod::simplify(*merged, 0.05f, true, "traffic lod 3")};
        if (memo) memo->levels_ = levels;
    }
    // Without a body there is no paint for the far meshes to wear, so neither they nor the
    // LodGroup are added.
    if (!p.body) return;
    const std::shared_ptr<Material> paint = p.body->sharedMaterial(0);
    for (size_t i = 0; i < levels.size(); ++i) {
        SceneObject* o = e.createObject("Lod" + std::to_string(i + 1), p.car);
        auto* r = o->addComponent<Renderer>();
        r->mesh = levels[i];
        r->castShadows = false;
        // Lod1 to Lod3 take bits 1 to 3, the values 2, 4 and 8. The headlight throw's mask of
        // 0b111 thus covers the near car, Lod1 and Lod2.
        r->lodLevels = uint8_t(1u << (i + 1));
        r->setSharedMaterial(paint);
        // Listed with the painted parts so that whoever repaints the car through that list
        // recolours its far meshes too.
        p.paintedParts.push_back(r);
    }
    auto* group = p.car->addComponent<LodGroup>();
    const Mesh& near = *levels.front();
    group->centre = (near.boundsMin + near.boundsMax) * 0.5f;
    // The sphere reaches the corners of the first far mesh's bounds. A box of 1.8 × 1.4 × 4.5 m
    // has a diagonal of about 5.04, so the radius is about 2.52.
    group->radius = (near.boundsMax - near.boundsMin).length() * 0.5f;
    group->screenSizes.assign(std::begin(kLevelSizes), std::end(kLevelSizes));
}

}  // namespace skid
