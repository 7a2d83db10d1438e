// A stand-in for the real world builder, until it arrives: a flat lot with 25 short level
// courses, 3 parkour courses, a few pickups, a speed trap, the four event volumes, the
// destruction event's boxes and a fall-off volume. Everything is hard-coded here on purpose;
// nothing outside this file may depend on it beyond GameWorld.h. The lead deletes it at merge.
#include <cmath>
#include <string>

#include "content/world/GameWorld.h"
#include "gameplay/PlayEffects.h"
#include "gameplay/speed_capture.h"
#include "gameplay/woodenboxplayevent.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"

namespace skid {
namespace {

std::shared_ptr<Material> paint(const char* name, Color c, ShaderKind shader = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(name, shader);
    m->setColor(c);
    return m;
}

SceneObject* shape(Engine& e, const std::string& name, SceneObject* parent, std::shared_ptr<const Mesh> mesh,
                   Vec3 at, Vec3 size, const std::shared_ptr<Material>& mat) {
    SceneObject* o = e.createObject(name, parent);
    o->transform().localPosition = at;
    o->transform().localScale = size;
    auto* r = o->addComponent<Renderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(mat);
    return o;
}

SceneObject* marker(Engine& e, const std::string& name, SceneObject* parent, Vec3 at, float headingDeg) {
    SceneObject* o = e.createObject(name, parent);
    o->transform().localPosition = at;
    o->transform().setLocalEulerAngles({0, headingDeg, 0});
    return o;
}

SceneObject* trigger(Engine& e, const std::string& name, const char* tag, SceneObject* parent, Vec3 at,
                     Vec3 size) {
    SceneObject* o = e.createObject(name, parent);
    o->tag = tag;
    o->transform().localPosition = at;
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(true);
    return o;
}

struct Paints {
    std::shared_ptr<Material> ground, lines, post, banner, gem, cash, event, box, hazard, trap;
};

// A gate across the road at `at`, the car driving along `travelDeg`. Part 6.2 returns the
// car to a gate facing the gate's heading less 90 degrees, so a gate is turned a quarter
// further than the road: its width lies along its own z axis.
SceneObject* gate(Engine& e, SceneObject* set, int k, Vec3 at, float travelDeg, const Paints& p) {
    SceneObject* g = trigger(e, "Gate" + std::to_string(k + 1), "checkpoints", set, at, {1.5f, 5, 9});
    g->transform().setLocalEulerAngles({0, travelDeg + 90, 0});
    for (float side : {-1.0f, 1.0f})
        shape(e, "Post", g, Mesh::cylinder(), {0, 2, side * 4.6f}, {0.35f, 4, 0.35f}, p.post);
    shape(e, "Banner", g, Mesh::box(), {0, 4.1f, 0}, {0.2f, 0.7f, 9.6f}, p.banner);
    g->setActive(k == 0);  // only the next gate is shown
    return g;
}

}  // namespace

GameWorld buildGameWorld(Engine& e, const std::string&) {
    GameWorld w;
    Paints p{paint("StubGround", Color::hex(0x454a52)),
             paint("StubLines", Color::hex(0xe9e6da)),
             paint("StubPost", Color::hex(0xf2f2f2)),
             paint("StubBanner", Color::hex(0xff8a1f), ShaderKind::Emissive),
             paint("StubGem", Color::hex(0x55e0ff), ShaderKind::Emissive),
             paint("StubCash", Color::hex(0x3fcf5f), ShaderKind::Emissive),
             paint("StubEvent", Color{1, 0.8f, 0.2f, 0.35f}, ShaderKind::Transparent),
             paint("StubBox", Color::hex(0x9a6a3a)),
             paint("StubHazard", Color{0.1f, 0.3f, 0.8f, 0.6f}, ShaderKind::Transparent),
             paint("StubTrap", Color::hex(0xe5484d))};
    w.root = e.createObject("World");

    // The lot: 1.2 km square, grass round it.
    SceneObject* ground = shape(e, "Ground", w.root, Mesh::box(), {0, -0.5f, 0}, {1200, 1, 1200}, p.ground);
    ground->addComponent<BoxCollider>();
    for (int i = 0; i < 40; ++i)
        shape(e, "LaneLine", w.root, Mesh::box(), {-300.0f + float(i) * 15, 0.005f, -260}, {0.2f, 0.01f, 6},
              p.lines);

    // 25 levels in a row of lanes, each heading north (+z) with 3 to 5 gates.
    for (int i = 0; i < 25; ++i) {
        SceneObject* level = e.createObject("Level" + std::to_string(i + 1), w.root);
        level->setActive(false);
        const float x = -240.0f + float(i) * 20.0f;
        const float z0 = -250.0f;
        w.spawnpoint.push_back(marker(e, "spawnpoint" + std::to_string(i), level, {x, 0.2f, z0}, 0));
        SceneObject* set = e.createObject("checkpoint" + std::to_string(i), level);
        set->setActive(false);
        const int gates = 3 + i % 3;
        for (int k = 0; k < gates; ++k) {
            float z = z0 + 30.0f * float(k + 1);
            float dx = (k % 2 ? 3.0f : -3.0f) * float(i % 2);
            gate(e, set, k, {x + dx, 0, z}, 0, p);
        }
        // Cash and a gem beside the lane, to the right of the first gates.
        for (int k = 0; k < 2; ++k) {
            SceneObject* cash = trigger(e, "dollar" + std::to_string(k + 1), "dollar", level,
                                        {x + 4, 1, z0 + 15.0f + 30.0f * float(k)}, {1.6f, 1.6f, 1.6f});
            shape(e, "CashModel", cash, Mesh::cylinder(), {}, {1.1f, 0.2f, 1.1f}, p.cash);
        }
        SceneObject* gem = trigger(e, "diamond1", "diamond", level, {x - 4, 1, z0 + 45}, {1.6f, 1.6f, 1.6f});
        shape(e, "GemModel", gem, Mesh::sphere(), {}, {0.9f, 1.2f, 0.9f}, p.gem);
        w.levelsObj.push_back(level);
        w.checkpoint.push_back(set);
        CourseData c;
        c.startTime = 25.0f + 8.0f * float(gates);
        bool drift = i == 1 || i == 3 || i == 6 || i == 9 || i == 12;
        c.driftTarget = drift ? 20 : 0;
        c.mission = drift ? "SKID AT HIGH SPEEDS TO PERFORM DRIFT \n REACH THE TARGET DRIFT AND PASS \n "
                            "THROUGH ALL CHECKPOINTS "
                          : "PASS THROUGH ALL " + std::to_string(gates) +
                                " CHECKPOINTS BEFORE THE TIMER \n TURNS ZERO";
        w.levels.push_back(c);
    }

    // Free roam: ten spawn points on a ring, pickups and a speed trap.
    w.freeroam = e.createObject("FreeRoamContent", w.root);
    w.freeroam->setActive(false);
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 36.0f * 3.14159265f / 180.0f;
        SceneObject* s = marker(e, "spawnpoint_freeroam" + std::to_string(i), w.root,
                                {120.0f * std::sin(a), 0.2f, 120.0f * std::cos(a)}, float(i) * 36.0f + 90);
        s->setActive(false);
        w.spawnpoint_freeroam.push_back(s);
    }
    for (int i = 0; i < 4; ++i) {
        SceneObject* gem = trigger(e, "diamond" + std::to_string(i + 1), "diamond", w.freeroam,
                                   {-40.0f + float(i) * 25, 1, 40}, {1.6f, 1.6f, 1.6f});
        shape(e, "GemModel", gem, Mesh::sphere(), {}, {0.9f, 1.2f, 0.9f}, p.gem);
        SceneObject* cash = trigger(e, "dollar" + std::to_string(i + 1), "dollar", w.freeroam,
                                    {-40.0f + float(i) * 25, 1, 60}, {1.6f, 1.6f, 1.6f});
        shape(e, "CashModel", cash, Mesh::cylinder(), {}, {1.1f, 0.2f, 1.1f}, p.cash);
    }
    SceneObject* trap = trigger(e, "SpeedTrap1", "speeddetector", w.freeroam, {60, 2, -20}, {12, 4, 1});
    auto* cap = trap->addComponent<speed_capture>();
    cap->speedvalve = 60;
    cap->speedreward = 500;
    for (float side : {-1.0f, 1.0f}) {
        SceneObject* sign =
            shape(e, "TrapPost", trap, Mesh::box(), {side * 6.5f, 0, 0}, {0.4f, 4, 0.4f}, p.trap);
        SceneObject* label = e.createObject("TrapSign", sign);
        label->transform().localPosition = {0, 0.8f, 0};
        auto* t = label->addComponent<TextLabel>();
        t->size = 1.2f;
        (side < 0 ? cap->speed : cap->speed1) = t;
    }

    // A jump east of the ring: a run-up marker, a ramp rising to 1.6 m, a landing slope.
    marker(e, "RampRunUp", w.freeroam, {200, 0.2f, -230}, 0);
    {
        const float len = 10, angle = 9.5f;
        const float rise = len * std::sin(angle * 3.14159265f / 180);
        SceneObject* up = shape(e, "RampUp", w.freeroam, Mesh::box(), {200, rise * 0.5f - 0.15f, -160},
                                {6, 0.3f, len}, p.banner);
        up->transform().setLocalEulerAngles({-angle, 0, 0});
        up->addComponent<BoxCollider>();
        SceneObject* down = shape(e, "RampDown", w.freeroam, Mesh::box(), {200, rise * 0.5f - 0.15f, -138},
                                  {6, 0.3f, len}, p.banner);
        down->transform().setLocalEulerAngles({angle, 0, 0});
        down->addComponent<BoxCollider>();
    }

    // The four event volumes.
    w.allevents_freeroam = e.createObject("allevents_freeroam", w.root);
    w.allevents_freeroam->setActive(false);
    const char* tags[] = {"driftevent", "timetrail", "parkour", "boxbreak"};
    for (int i = 0; i < 4; ++i) {
        SceneObject* v = trigger(e, std::string(tags[i]) + "Volume", tags[i], w.allevents_freeroam,
                                 {-60.0f + float(i) * 40, 2, -60}, {10, 4, 10});
        shape(e, "EventPad", v, Mesh::cylinder(), {0, -1.95f, 0}, {10, 0.1f, 10}, p.event);
    }

    // The destruction event: its timer and 30 boxes.
    w.woodenboxevent = e.createObject("woodenboxevent", w.root);
    w.woodenboxevent->addComponent<woodenboxplayevent>();
    w.woodenboxevent->setActive(false);
    for (int i = 0; i < 30; ++i) {
        SceneObject* b =
            trigger(e, "woodenbox" + std::to_string(i + 1), "woodenbox", w.woodenboxevent,
                    {-100.0f + float(i % 10) * 12, 0.8f, 150.0f + float(i / 10) * 12}, {1.6f, 1.6f, 1.6f});
        shape(e, "Crate", b, Mesh::box(), {}, {1.4f, 1.4f, 1.4f}, p.box);
        SceneObject* fx = shape(e, "BreakEffect", b, Mesh::sphere(), {}, {2, 0.5f, 2}, p.banner);
        fx->setActive(false);
        b->addComponent<PlayEffects>()->woodeneffect = fx;
    }

    // Water beyond the east edge of the lot: falling in fails the run in any mode.
    SceneObject* water = trigger(e, "Destroyer", "Destroyer", w.root, {400, 0.5f, 0}, {60, 3, 200});
    shape(e, "Water", water, Mesh::box(), {0, -1.2f, 0}, {60, 0.2f, 200}, p.hazard);

    w.trafficMode = e.createObject("TrafficSystem", w.root);
    w.trafficMode->setActive(false);

    // Three parkour courses west of the levels.
    for (int i = 0; i < 3; ++i) {
        SceneObject* course = e.createObject("Parkour" + std::to_string(i + 1), w.root);
        course->setActive(false);
        const float x = -380.0f - float(i) * 30;
        w.spawnpoint_parkour.push_back(
            marker(e, "spawnpoint_parkour" + std::to_string(i), course, {x, 0.2f, -100}, 0));
        SceneObject* set = e.createObject("parkourcheckpoint" + std::to_string(i), w.root);
        set->setActive(false);
        for (int k = 0; k < 3; ++k) gate(e, set, k, {x, 0, -100.0f + 30.0f * float(k + 1)}, 0, p);
        w.ParkourlvlObj.push_back(course);
        w.parkourcheckpoint.push_back(set);
        CourseData c;
        c.startTime = 60;
        c.mission = "COMPLETE THE PARKOUR TRACK SAFELY AND PASS THROUGH ALL CHECKPOINTS";
        w.parkour.push_back(c);
    }

    w.driftlevels = {1, 3, 6, 9, 12};
    w.tt_levels = {0, 4, 7, 10};
    return w;
}

}  // namespace skid
